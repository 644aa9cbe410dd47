// The order list's state buttons under the calendar and the steps of the state actions that
// the list owns: the payment and cash check, the transport planning check, the approval
// settings check, the closing step, the approval history, the second login of approvers.

#include "framework/login/U_LoginOrdemCompra.h"
#include "framework/reports/U_Preview.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/RelatorioOrdemCompra.h"
#include "purchase_orders/SituacaoOrdem.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"
#include "purchase_orders/U_OrdemCompraJustificativaPreco.h"
#include "purchase_orders/WebhookOrdemCompra.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <memory>

namespace trelm {

using namespace purchase_orders;

namespace {

// Decodes a literal as UTF-8. Field names such as "Situação" have accents and would not match the
// dataset's columns if they were read as Latin-1.
QString u(const char* s) { return QString::fromUtf8(s); }

// Reads an integer setting from the first rows of a parameter query without demanding that it be
// ready. A null pointer, a closed or empty query and an unknown field all give 0, so a test such
// as "== 1" treats a missing setting as switched off.
int inteiro(const dataset::Query* q, const char* nome)
{
    if (!q || !q->isActive() || q->isEmpty())
        return 0;
    // The name goes through Latin-1, so callers may pass only plain ASCII column names here;
    // accented ones need u().
    const dataset::Field* f = q->findField(QString::fromLatin1(nome));
    return f ? f->asInteger() : 0;
}

// An editor that is never shown, for one click of a state button, over the list's dataset.
std::unique_ptr<TF_OrdemCompraDetalhe> editorOculto(TF_OrdemCompra& lista)
{
    // The caller owns the editor and keeps it in an inner block, so that it is destroyed before
    // the handler cancels a leftover edit or refreshes the buttons.
    auto editor = std::make_unique<TF_OrdemCompraDetalhe>(lista);
    editor->acaoDaLista = true;
    return editor;
}


} // namespace

// Puts one computed state on one button. Icon and hint are replaced on each call, while the
// enabled flag changes only if the state carries one.
void TF_OrdemCompra::AplicaBotao(QToolButton* botao, const EstadoBotao& estado)
{
    // An empty optional means "leave as it is", which differs from false: the button keeps
    // whatever an earlier call set.
    if (estado.habilitado)
        botao->setEnabled(*estado.habilitado);
    switch (estado.figura) {
    case Figura::Fechar: botao->setIcon(ImageFechar); break;
    case Figura::Cancelar: botao->setIcon(ImageCancelar); break;
    case Figura::Calcular: botao->setIcon(ImageCalcular); break;
    case Figura::Aprovar: botao->setIcon(ImageAprovar); break;
    case Figura::Retorna: botao->setIcon(ImageRetorna); break;
    }
    botao->setToolTip(estado.dica);
}

void TF_OrdemCompra::AtivaBotoes(dataset::Query& M_Table)
{
    // With no order listed the buttons would keep the last order's state and act on nothing.
    if (!M_Table.isActive() || M_Table.isEmpty()) {
        for (QToolButton* botao : {B_Fechar, B_Cancelar, B_Calcular, B_Aprovar})
            botao->setEnabled(false);
        return;
    }
    // Approval rights need both the company setting and at least one row in Q_Permissao. With the
    // setting at 0, a permission row alone does not make the user an approver.
    const bool aprovador = inteiro(Q_Parametros, "APROVACAO_ORDEM_COMPRA") == 1 && Q_Permissao->isActive() &&
                           !Q_Permissao->isEmpty();
    const std::optional<BotoesLista> b = BotoesEstadoLista(M_Table.fieldByName(u("Situação")).asString().trimmed(), aprovador);
    // A situation for which BotoesEstadoLista has no answer leaves the four buttons untouched.
    if (!b)
        return;
    AplicaBotao(B_Fechar, b->fechar);
    AplicaBotao(B_Cancelar, b->cancelar);
    AplicaBotao(B_Calcular, b->calcular);
    AplicaBotao(B_Aprovar, b->aprovar);
}

// Saves the current row through the dataset's cached updates. It expects a row being edited, and
// on return the row is no longer in edit, so a caller that has more to change must call edit()
// again.
void TF_OrdemCompra::GravaOrdem()
{
    {
        db::TransactionScope transacao(*MainTable->session());
        MainTable->post();
        MainTable->applyUpdates();
        transacao.commit();
    }
    // The cached changes are marked as done only after the database commit. If post, applyUpdates
    // or commit throws, this line is not reached and the changes are still pending, which is what
    // DescartaOrdem can then throw away.
    MainTable->commitUpdates();
}

// Rereads the list from the database and returns to the given order. The caller must take the
// order number before the call, because closing the dataset loses the current row.
void TF_OrdemCompra::ReabreOrdem(const QVariant& ordem)
{
    MainTable->close();
    MainTable->open();
    MainTable->locate(u("Número Ordem Compra"), ordem);
}

// Undoes an unsaved change in two layers: first the row still being edited, then the changes
// already posted to the cache. The reopening then shows what the database holds.
void TF_OrdemCompra::DescartaOrdem(const QVariant& ordem)
{
    if (MainTable->state() == dataset::State::Edit || MainTable->state() == dataset::State::Insert)
        MainTable->cancel();
    MainTable->cancelUpdates();
    ReabreOrdem(ordem);
}

void TF_OrdemCompra::InsereLog(const QString& tipo, const QVariant& ordem_compra) { InsereLogAprovacao(tipo, ordem_compra); }

void TF_OrdemCompra::validaFormaPagamento(const QVariant& id_ordem_compra)
{
    ValidaFormaPagamento(id_ordem_compra, EmpresaSelecionada(), inteiro(Q_Parametros, "ATIVA_ALCADA_COMPRA"));
}

bool TF_OrdemCompra::ValidaPlanejamentos()
{
    // The namespace is needed: inside this method the plain name finds the method itself, not the
    // free function that takes an order number.
    return purchase_orders::ValidaPlanejamentos(MainTable->fieldByName(u("Número Ordem Compra")).value());
}

// Checks that the automatic approval settings agree with the general approval switch. The values
// come from two queries, and one that is not open counts as 0. On a conflict the user is warned
// and false is returned, leaving it to the caller to stop.
bool TF_OrdemCompra::validarParametrizacaoAprovacaoPrecoAcimaTabela()
{
    if (ParametrizacaoAprovacaoCoerente(inteiro(Q_Parametro_Compra, "APROVACAO_PRECO_ACIMA_WF"),
                                        inteiro(Q_Parametro_Compra, "VALIDAR_COTA_OC"),
                                        inteiro(Q_Parametros, "APROVACAO_ORDEM_COMPRA")))
        return true;
    ui::warning(u("Atenção! Está configurada Aprovar Automaticamente O.C. com Preços dentro da Tolerância. É ncessário "
                  "habilitar \"Utiliza Aprovação de Ordens de Compra\" nos Parâmetros de Compra de Matéria-Prima"));
    return false;
}

// Returns nullopt when the order needs no justification, and the typed text when it does. A
// refusal is not a return value: it leaves through silentAbort, so a caller must not read nullopt
// as "cancelled".
std::optional<QString> TF_OrdemCompra::PedeJustificativaPreco(const QVariant& ordem)
{
    if (!PrecisaJustificativaPreco(ordem))
        return std::nullopt;
    std::unique_ptr<TF_OrdemCompraJustificativaPreco> janela(new TF_OrdemCompraJustificativaPreco(this));
    ui::showModal(*janela);
    const QString texto = janela->MemoJustificativa->toPlainText().trimmed();
    // "C&ancelar" stops the closing as a blank text does.
    if (!janela->confirmou || texto.isEmpty()) {
        ui::warning(u("Atenção Informe a Justificativa da Negociação Acima da Tabela de Preços"));
        platform::silentAbort();
    }
    // Only the emptiness test uses the trimmed text; what is stored keeps the user's own spacing
    // and line breaks.
    return janela->MemoJustificativa->toPlainText();
}

// Closes the order, or approves it at once when the settings allow it. A given justification rules
// out automatic approval, so such an order goes to FE and waits. On return the row is saved and in
// edit again.
void TF_OrdemCompra::fecharOrdemCompraGado(const std::optional<QString>& justificativa)
{
    dataset::Query& q = *MainTable;
    const QVariant ordem = q.fieldByName(u("Número Ordem Compra")).value();
    // Pending changes are saved first, so that the change of situation is written as a separate
    // save.
    if (q.state() == dataset::State::Edit || q.state() == dataset::State::Insert)
        GravaOrdem();
    q.edit();
    const bool automatica = !justificativa && AprovaAutomaticamente(inteiro(Q_Parametro_Compra, "VALIDAR_COTA_OC"),
                                                                    inteiro(Q_Parametro_Compra, "APROVACAO_PRECO_ACIMA_WF"));
    if (automatica) {
        q.fieldByName(u("Situação")).setValue(QStringLiteral("AP"));
        q.fieldByName(u("Descrição Situação")).setValue(QStringLiteral("Aprovada"));
    } else {
        if (justificativa)
            q.fieldByName(QStringLiteral("JUSTIFICATIVA_ACIMA_TABELA")).setValue(*justificativa);
        q.fieldByName(u("Situação")).setValue(QStringLiteral("FE"));
        q.fieldByName(u("Descrição Situação")).setValue(QStringLiteral("Fechada"));
        // The day comes from the server, not from the workstation's clock, and the empty QTime
        // makes the stored time midnight.
        q.fieldByName(QStringLiteral("DATA_FECHAMENTO")).setValue(QDateTime(DataServidor().date(), QTime()));
        q.fieldByName(QStringLiteral("USUARIO_FECHAMENTO")).setValue(UsuarioAtual());
    }
    GravaOrdem();
    q.edit();
    // The approval is logged only after the save has succeeded; a plain closing writes no history
    // here.
    if (automatica)
        InsereLog(QStringLiteral("AP"), ordem);
}

// Asks the user to log in again before an approval. The login must succeed and belong to the user
// already in session, ignoring case: "ADMIN" matches "admin", but another valid user is refused.
// Only then is the permission looked at.
bool TF_OrdemCompra::ConfirmaAprovador()
{
    TF_LoginOrdemCompra login(this);
    login.Edit1->setText(UsuarioAtual());
    ui::showModal(login);
    if (!login.conectou || login.current_user.compare(UsuarioAtual(), Qt::CaseInsensitive) != 0) {
        ui::warning(u("Usuário e Senha não conferem!"));
        return false;
    }
    if (!Q_Permissao->isActive() || Q_Permissao->isEmpty()) {
        ui::warning(u("Usuário sem permissão para esta operação!"));
        return false;
    }
    return true;
}

// Brings the list's row in line with the situation SituacaoOrdemCompra reports for the order after
// the editor's step. AP is logged as AP; FE gets a new closing date and user and is logged as CA.
// Other situations change nothing and log nothing. The row must already be in edit, and the caller
// saves it.
void TF_OrdemCompra::ConcluiAprovacao(const QVariant& ordem)
{
    dataset::Query& q = *MainTable;
    const QString situacao = SituacaoOrdemCompra(ordem);
    if (situacao == QLatin1String("AP")) {
        q.fieldByName(u("Situação")).setValue(QStringLiteral("AP"));
        q.fieldByName(u("Descrição Situação")).setValue(QStringLiteral("Aprovada"));
        InsereLog(QStringLiteral("AP"), ordem);
    } else if (situacao == QLatin1String("FE")) {
        q.fieldByName(u("Situação")).setValue(QStringLiteral("FE"));
        q.fieldByName(u("Descrição Situação")).setValue(QStringLiteral("Fechada"));
        q.fieldByName(QStringLiteral("DATA_FECHAMENTO")).setValue(QDateTime(DataServidor().date(), QTime()));
        q.fieldByName(QStringLiteral("USUARIO_FECHAMENTO")).setValue(UsuarioAtual());
        InsereLog(QStringLiteral("CA"), ordem);
    }
}

// Puts the answer to a futures negotiation back to pending and clears the old answer and refusal
// text. It acts only if the company uses this acceptance and the order is a futures one. It
// changes the row without saving, so the caller needs edit() before and GravaOrdem() after.
void TF_OrdemCompra::ReiniciaRespostaFuturo()
{
    dataset::Query& q = *MainTable;
    if (inteiro(Q_Parametro_Compra, "ACEITE_NEGOCIACAO_FUTURA") != 1 ||
        q.fieldByName(QStringLiteral("NEGOCIACAO_MERCADO_FUTURO")).asInteger() != 1)
        return;
    q.fieldByName(QStringLiteral("SITUACAO_NEGOCIACAO_M_FUTURO")).setValue(QStringLiteral("P"));
    q.fieldByName(QStringLiteral("DESCR_SIT_NEGOCIACAO_M_FUTURO")).setValue(QStringLiteral("Pendente"));
    q.fieldByName(QStringLiteral("RESPOSTA_NEGOCIACAO_M_FUTURO")).clear();
    q.fieldByName(QStringLiteral("JUSTIFICA_RECUSA_NEGOCIACAO")).clear();
}

// Tells whether a lot of this order belongs to a settlement that is still valid. A null CANCELADO
// counts as 0, so only settlements marked as cancelled are ignored.
bool TF_OrdemCompra::ExisteAcerto(const QVariant& ordem)
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, db::FieldType::Integer);
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT 1 FROM TRELM_PEC.ACERTO_LOTE AL JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE"
                       "  JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO"
                       " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND NVL(A.CANCELADO, 0) = 0"),
        p, QStringLiteral("existe_acerto"));
    return r.rowCount() > 0;
}

void TF_OrdemCompra::EnviaWebhook(const QVariant& ordem, const QString& operacao)
{
    EnviaOrdemCompraWebhook(ordem.toString(), operacao);
}

void TF_OrdemCompra::B_PrintClick()
{
    if (!MainTable->isActive() || MainTable->isEmpty())
        return;
    // The lambda below holds this data by reference. Declaring it before the preview makes it
    // outlive the preview.
    const DadosRelatorioOrdem dados = CarregaDadosRelatorio(MainTable->fieldByName(u("Número Ordem Compra")).value());
    TF_Preview previa(this);
    previa.Execute([&dados] { return ImpressaoOrdemCompra(dados); });
}

// --- the buttons under the calendar --------------------------------------------------------

void TF_OrdemCompra::B_FecharClick()
{
    dataset::Query& q = *MainTable;
    if (!q.isActive() || q.isEmpty())
        return;
    // The transport planning is checked only when the click starts from a closed order; from other
    // situations it does not hold the user back.
    if (q.fieldByName(u("Situação")).asString() == QLatin1String("FE") && !ValidaPlanejamentos())
        return;
    {
        auto editor = editorOculto(*this);
        validaFormaPagamento(q.fieldByName(u("Número Ordem Compra")).value());
        // The situation is read again after Fechar. If the order has ended in PE, an answer
        // already given to its futures negotiation no longer holds and has to be asked for anew.
        if (editor->Fechar(q) && q.fieldByName(u("Situação")).asString() == QLatin1String("PE") &&
            inteiro(Q_Parametro_Compra, "ACEITE_NEGOCIACAO_FUTURA") == 1 &&
            q.fieldByName(QStringLiteral("NEGOCIACAO_MERCADO_FUTURO")).asInteger() == 1) {
            if (q.state() != dataset::State::Edit)
                q.edit();
            ReiniciaRespostaFuturo();
            // The signal lives to the end of this block and so covers the save.
            Sinaliza sinal(Editor.v_atualizando_situacao);
            GravaOrdem();
        }
    }
    // An edit may still be open here, as fecharOrdemCompraGado ends in one after its save.
    // Cancelling it drops only what was not saved.
    if (q.state() == dataset::State::Edit)
        q.cancel();
    AtivaBotoes(q);
}

void TF_OrdemCompra::B_CancelarClick()
{
    dataset::Query& q = *MainTable;
    if (!q.isActive() || q.isEmpty())
        return;
    // Taken before the editor runs, because the row may change or be reread and the checks below
    // still need this order.
    const QVariant ordem = q.fieldByName(u("Número Ordem Compra")).value();
    {
        auto editor = editorOculto(*this);
        Sinaliza sinal(Editor.v_atualizando_situacao);
        editor->Cancelar(q);
    }
    if (q.state() == dataset::State::Edit)
        q.cancel();
    // The outcome is judged by SituacaoOrdemCompra, not by the list's row. If the order did not
    // end as cancelled, a cancellation text must not stay on it. The UPDATE goes past the dataset,
    // so the list is reread to show the same values.
    if (SituacaoOrdemCompra(ordem) != QLatin1String("CA")) {
        db::Params p;
        p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, db::FieldType::Integer);
        Database1().execute(QStringLiteral("UPDATE TRELM_PEC.ORDEM_COMPRA_GADO SET JUSTIFICATIVA_CANCELAMENTO = NULL"
                                           " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
                            p, QStringLiteral("B_CancelarClick"));
        ReabreOrdem(ordem);
    }
    AtivaBotoes(q);
}

void TF_OrdemCompra::B_CalcularClick()
{
    dataset::Query& q = *MainTable;
    if (!q.isActive() || q.isEmpty())
        return;
    bool feito = false;
    {
        auto editor = editorOculto(*this);
        feito = editor->Calcular(q);
    }
    if (feito) {
        if (q.state() != dataset::State::Edit)
            q.edit();
        // The situation is read after the calculation, and the description is set to match: AC
        // gives "Calculada" and RE gives "Recebida". In other situations the description stays,
        // but the row is still saved.
        const QString s = q.fieldByName(u("Situação")).asString();
        if (s == QLatin1String("AC"))
            q.fieldByName(u("Descrição Situação")).setValue(QStringLiteral("Calculada"));
        else if (s == QLatin1String("RE"))
            q.fieldByName(u("Descrição Situação")).setValue(QStringLiteral("Recebida"));
        GravaOrdem();
    }
    if (q.state() == dataset::State::Edit)
        q.cancel();
    AtivaBotoes(q);
}

void TF_OrdemCompra::B_AprovarClick()
{
    dataset::Query& q = *MainTable;
    if (!q.isActive() || q.isEmpty())
        return;
    // The second login comes before the editor is created, so a refused user leaves the order
    // untouched.
    if (!ConfirmaAprovador())
        return;
    const QVariant ordem = q.fieldByName(u("Número Ordem Compra")).value();
    bool feito = false;
    {
        auto editor = editorOculto(*this);
        feito = editor->Aprovar(q);
    }
    if (feito) {
        if (q.state() != dataset::State::Edit)
            q.edit();
        // This order matters: ConcluiAprovacao fills the row, GravaOrdem writes it, and the
        // reopening then rereads the list and finds the order again.
        ConcluiAprovacao(ordem);
        GravaOrdem();
        ReabreOrdem(ordem);
    }
    if (q.state() == dataset::State::Edit)
        q.cancel();
    AtivaBotoes(q);
}

} // namespace trelm
