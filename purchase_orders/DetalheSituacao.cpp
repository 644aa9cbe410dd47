// The order editor's state actions: close, cancel, calculate and approve with their undoing,
// the situation read back after each call of the order package, the buttons and locks by
// situation, and the modification of an approved order.

#include "framework/login/U_LoginOrdemCompra.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridModel.h"
#include "purchase_orders/RelatorioOrdemCompra.h"
#include "purchase_orders/SituacaoOrdem.h"
#include "purchase_orders/U_JustificativaOrdemCompraGado.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

#include <memory>

namespace trelm {

using namespace purchase_orders;

namespace {

// Moves a purchase order between its situations and sets the editor's controls to match. A click
// handler saves pending edits where needed, then calls the state method, which confirms with the
// user, runs a procedure of the database package and lets atualizarSituacao copy the resulting
// situation into the open record. The same button does and undoes an action: the current situation
// code decides the direction. Closing, approving and reopening for modification run inside
// emTransacao, so a failure rolls the database back and has the order read again. AtivaBotoes
// comes after a successful change, because it derives the controls from the refreshed record.
QString u(const char* s) { return QString::fromUtf8(s); }


// Runs one package procedure in an anonymous PL/SQL block with bound arguments. The company is
// added only when a valid QVariant is passed: "FECHAR" with an order alone gives
// FECHAR(:ID_ORDEM_COMPRA_GADO), while "CALCULAR" with a company gives
// CALCULAR(:ID_ORDEM_COMPRA_GADO, :CODIGO_EMPRESA). The procedure name is concatenated into the
// text, so it must be a literal from this code and not user input.
void chamaPacote(const char* procedimento, const QVariant& ordem, const QVariant& empresa = QVariant())
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, db::FieldType::Integer);
    QString argumentos = QStringLiteral(":ID_ORDEM_COMPRA_GADO");
    if (empresa.isValid()) {
        p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Integer);
        argumentos += QStringLiteral(", :CODIGO_EMPRESA");
    }
    Database1().execute(QStringLiteral("BEGIN\n  TRELM_PEC.PKG_ORDEM_COMPRA_GADO.") + QString::fromLatin1(procedimento) +
                            QLatin1Char('(') + argumentos + QStringLiteral(");\nEND;"),
                        p, QStringLiteral("PKG_ORDEM_COMPRA_GADO"));
}

} // namespace

// Runs the steps and commits only if they all return. When a step or the commit throws, the scope
// object is destroyed before the handler body runs, so DescartaOrdem reads the order after the
// rollback. Changes the steps made to C++ members are not undone here; the caller has to reset
// those.
void TF_OrdemCompraDetalhe::emTransacao(const QVariant& numero, const std::function<void()>& passos)
{
    try {
        db::TransactionScope transacao(Database1());
        passos();
        transacao.commit();
    } catch (...) {
        // Rolled back by now: the order is read again as the database has it.
        lista_.DescartaOrdem(numero);
        // Rethrown so that the caller stops too and does not refresh its buttons as if the change
        // had succeeded.
        throw;
    }
}

QString TF_OrdemCompraDetalhe::situacao_ordem_compra(const QVariant& v_id_ordem_comrpa)
{
    return SituacaoOrdemCompra(v_id_ordem_comrpa);
}

// Brings the record in line with the database after a package call: reads the situation, writes it
// to the field, saves, reopens the order and leaves it in edit mode. It has to follow the package
// call, since the value it stores is whatever the database reports at that moment.
void TF_OrdemCompraDetalhe::atualizarSituacao()
{
    dataset::Query& q = ordem();
    q.disableControls();
    // Enables the bound controls again on every way out, including an exception from the save or
    // the reopening.
    struct Reativa {
        dataset::Query& q;
        ~Reativa() { q.enableControls(); }
    } reativa{q};
    // Taken before the save and the reopening, which need the number of the order that was current
    // at the start.
    const QVariant numero = valor("Número Ordem Compra");
    colocaEmEdicao();
    {
        // The inner block limits the flag to the field change and the save; the reopening below
        // happens outside it.
        Sinaliza sinal(lista_.Editor.v_atualizando_situacao);
        campo("Situação").setValue(situacao_ordem_compra(numero));
        lista_.GravaOrdem();
    }
    lista_.ReabreOrdem(numero);
    q.edit();
}

// Closes the order, or undoes the closing when it is already "FE". Returns false only when the
// user declines the confirmation; a failed check aborts instead, so the caller's remaining steps
// are skipped. True does not prove the order is closed, because the package may leave it at "PE",
// so callers read the situation again.
bool TF_OrdemCompraDetalhe::Fechar(dataset::Query& M_Table)
{
    const QVariant numero = M_Table.fieldByName(u("Número Ordem Compra")).value();
    if (M_Table.fieldByName(u("Situação")).asString() == QLatin1String("FE")) {
        if (!ui::confirm(u("Deseja desfazer o fechamento?")))
            return false;
        chamaPacote("DESFAZER_FECHAR", numero);
        atualizarSituacao();
        return true;
    }
    if (!ui::confirm(u("Deseja fechar a ordem selecionada?")))
        return false;
    // The percentages are counted and summed in the database, so payment rows must be posted
    // before this point. Rows of 60 and 40 give 2 and 100. With no rows SUM is null and NVL turns
    // it into 0, giving 0 and 0.
    const db::Result formas = Database1().execute(
        QStringLiteral("SELECT COUNT(*), NVL(SUM(PORCENTAGEM), 0) FROM TRELM_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA"
                       " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
        [&] {
            db::Params p;
            p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), numero, db::FieldType::Integer);
            return p;
        }(),
        QStringLiteral("Q_FormaPagamento"));
    const QString erro = ValidaPercentuaisFormaPagamento(formas.value(0, 0).toInt(), formas.value(0, 1).toDouble());
    if (!erro.isEmpty()) {
        ui::error(erro);
        platform::silentAbort();
    }
    if (!ValidaNumeroMonitoramentoTAC()) {
        // The field takes the focus only while it is visible and enabled; the closing is aborted
        // either way.
        if (DBEdit_MonitTac->isVisible() && DBEdit_MonitTac->isEnabled())
            DBEdit_MonitTac->setFocus();
        platform::silentAbort();
    }
    // The settings and the justification are asked before the package closes the order: a
    // refusal here leaves it pending, never closed without its justification or closing date.
    if (!lista_.validarParametrizacaoAprovacaoPrecoAcimaTabela())
        platform::silentAbort();
    // Asked outside the transaction, so no transaction started here stays open while the user
    // types.
    const std::optional<QString> justificativa = lista_.PedeJustificativaPreco(numero);
    emTransacao(numero, [&] {
        chamaPacote("FECHAR", numero);
        atualizarSituacao();
        // The situation is read from the database again because the procedure can return without
        // closing the order. If it is still "PE", the closing record, the approval attachment and
        // the PDF are skipped, and the transaction still commits.
        if (SituacaoOrdemCompra(numero) != QLatin1String("PE")) {
            // The optional keeps the flag raised until the end of this block, and only when the
            // action came from the list.
            std::optional<Sinaliza> sinal;
            if (acaoDaLista)
                sinal.emplace(lista_.Editor.v_atualizando_situacao);
            lista_.fecharOrdemCompraGado(justificativa);
            GerarAnexoParaAprovacao(numero);
            if (parametroCompra("ACEITE_NEGOCIACAO_FUTURA") == 1 &&
                valor("NEGOCIACAO_MERCADO_FUTURO").toInt() == 1)
                GravaPDFOrdemCompra(numero);
        }
    });
    return true;
}

// Cancels the order, or undoes the cancellation when it is "CA". Receipts and producer invoices
// block only the cancelling direction, and they are checked before the question so that the user
// is not asked in vain. As in Fechar, false means the user declined and a blocked operation
// aborts.
bool TF_OrdemCompraDetalhe::Cancelar(dataset::Query& M_Table)
{
    const QVariant numero = M_Table.fieldByName(u("Número Ordem Compra")).value();
    if (M_Table.fieldByName(u("Situação")).asString() == QLatin1String("CA")) {
        if (!ui::confirm(u("Deseja desfazer o cancelamento?")))
            return false;
        chamaPacote("DESFAZER_CANCELAR", numero);
        atualizarSituacao();
        return true;
    }
    if (TemRecebimentoOuNotaProdutor(numero)) {
        ui::information(u("Atenção! Existe Recebimento Gado e/ou Nota Fiscal do Produtor lançados para esta Ordem de "
                          "Compra,antes de Cancelar a Ordem de Compra é necessário que o Recebimento e/ou Notas Fiscais "
                          "sejam excluídos!"));
        platform::silentAbort();
    }
    if (!ui::confirm(u("Deseja cancelar a ordem selecionada?")))
        return false;
    {
        // However the dialog is closed the user has already said yes: the typed text stays in the
        // record and is saved with the new situation.
        std::unique_ptr<TF_JustificativaOrdemCompraGado> janela(new TF_JustificativaOrdemCompraGado(M_Table, this));
        ui::showModal(*janela);
    }
    // Called after the dialog has closed, so the justification is already in the record when
    // atualizarSituacao saves it.
    chamaPacote("CANCELAR", numero);
    atualizarSituacao();
    return true;
}

// Calculates the settlement, or undoes it when the order is "AC". Only the calculation passes the
// company; the undoing needs just the order number. Both directions share the refresh at the end.
bool TF_OrdemCompraDetalhe::Calcular(dataset::Query& M_Table)
{
    const QVariant numero = M_Table.fieldByName(u("Número Ordem Compra")).value();
    if (M_Table.fieldByName(u("Situação")).asString() == QLatin1String("AC")) {
        if (!ui::confirm(u("Deseja desfazer o calculo de acerto?")))
            return false;
        chamaPacote("DESFAZER_CALCULAR", numero);
    } else {
        if (!ui::confirm(u("Deseja calcular a ordem selecionada?")))
            return false;
        chamaPacote("CALCULAR", numero, M_Table.fieldByName(QStringLiteral("Empresa")).value());
    }
    atualizarSituacao();
    return true;
}

// Approves the order, or undoes the approval when it is "AP". The direction is fixed once at the
// start because atualizarSituacao changes the field midway: an "AP" order runs DESFAZER_APROVAR
// and sends "D", while an "FE" order runs APROVAR and sends "I". An exception from any of the
// three steps rolls back the approval.
bool TF_OrdemCompraDetalhe::Aprovar(dataset::Query& M_Table)
{
    const QVariant numero = M_Table.fieldByName(u("Número Ordem Compra")).value();
    const bool desfaz = M_Table.fieldByName(u("Situação")).asString() == QLatin1String("AP");
    if (!ui::confirm(desfaz ? u("Deseja desfazer aprovação?") : u("Deseja aprovar a ordem selecionada?")))
        return false;
    emTransacao(numero, [&] {
        chamaPacote(desfaz ? "DESFAZER_APROVAR" : "APROVAR", numero);
        atualizarSituacao();
        lista_.EnviaWebhook(numero, desfaz ? QStringLiteral("D") : QStringLiteral("I"));
    });
    return true;
}

// The number is demanded only when both parameters are 1; otherwise the result is true without
// looking at the field. A value of blanks counts as missing. The warning is shown here, so a
// caller only has to stop.
bool TF_OrdemCompraDetalhe::ValidaNumeroMonitoramentoTAC()
{
    if (parametroCompra("UTILIZA_INTEGRACAO_NICEPLANET") != 1 || parametroCompra("OBRIGAT_NUMERO_MONITORAMENTO") != 1)
        return true;
    if (!valor("NUMERO_MONITORAMENTO_TAC").toString().trimmed().isEmpty())
        return true;
    ui::warning(u("Atenção! É necessário informar o campo \"Nº. Monitoramento TAC\" "));
    return false;
}

// Does nothing unless approval is in use, so callers can call it without testing the parameter
// themselves.
void TF_OrdemCompraDetalhe::habilitaCamposIdentificacao(bool habilita)
{
    if (parametroLista("APROVACAO_ORDEM_COMPRA") != 1)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, SpeedButton12, DBEdit2, SpeedButton9, DBEdit3, SpeedButton10,
                                                      DBEDT_ResponsavelAbate, BTN_ResponsavelAbate})
        w->setEnabled(habilita);
}

// --- buttons -----------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::AtivaBotoes(dataset::Query& M_Table)
{
    // The controls are set in layers and the order matters, since later layers override earlier
    // ones: first the rules for the situation, then the approval lock, then the freeze of the
    // discount rows, and last the settlement button.
    ConfiguraMonitoramento();
    lista_.Editor.habilitaBotaoInclui = habilitaBotaoInclui();
    const QString situacao = M_Table.fieldByName(u("Situação")).asString().trimmed();
    DireitosEditor direitos;
    // An approver needs both the approval parameter and a row in the permission query; a closed
    // query counts as no permission.
    direitos.aprovador = parametroLista("APROVACAO_ORDEM_COMPRA") == 1 && lista_.Q_Permissao->isActive() &&
                         !lista_.Q_Permissao->isEmpty();
    direitos.cancelar = DireitoFuncionario("CANCELAR_ORDEM_COMPRA_GADO");
    direitos.alteraTabelaDesconto = DireitoFuncionario("ALTERA_TAB_DESCONTO_GADO");
    const std::optional<BotoesEditor> b =
        BotoesEstadoEditor(situacao, M_Table.fieldByName(QStringLiteral("ID_MODIFICA_OC")).value(), direitos);
    const bool inclui = lista_.Editor.habilitaBotaoInclui;
    // Without a rule set for the situation these controls keep their present state, and only the
    // layers below apply.
    if (b) {
        lista_.AplicaBotao(B_Fechar, b->fechar);
        lista_.AplicaBotao(B_Cancelar, b->cancelar);
        lista_.AplicaBotao(B_Aprovar, b->aprovar);
        // This one is optional by itself: no value leaves the button as it was, which differs from
        // false.
        if (b->modificar)
            B_Modificar->setEnabled(*b->modificar);
        btnIncluirTabelaDesconto->setEnabled(b->tabelaDesconto);
        btnAlterarTabelaDesconto->setEnabled(b->tabelaDesconto);
        CB_MercadoFuturo->setEnabled(b->mercadoFuturo);
        switch (b->negociacao) {
        case Negociacao::Liberada:
        case Negociacao::Modificacao:
            for (QToolButton* w : {SpeedButton15, SpeedButton16, SpeedButton6, SpeedButton11, SpeedButton13,
                                   cxButtonAlteraPrecoNegociado})
                w->setEnabled(true);
            // An order under modification gets the same buttons, but its payment grid keeps the
            // read-only state it already had.
            if (b->negociacao == Negociacao::Liberada)
                ModeloFormaPagamento->setReadOnly(false);
            colunaNegociadoSomenteLeitura(false);
            break;
        case Negociacao::Recebida:
            // Once received, adding depends on the flag computed at the top, and the negotiated
            // price can no longer be edited.
            SpeedButton6->setEnabled(inclui);
            colunaNegociadoSomenteLeitura(true);
            cxButtonAlteraPrecoNegociado->setEnabled(false);
            SpeedButton11->setEnabled(true);
            SpeedButton13->setEnabled(true);
            break;
        case Negociacao::Inalterada:
            break;
        }
    }
    // The approval lock.
    if (parametroLista("APROVACAO_ORDEM_COMPRA") == 1 &&
        (situacao == QLatin1String("AP") || situacao == QLatin1String("RE") || situacao == QLatin1String("FE"))) {
        // The lock overrides the rules above for "AP", "RE" and "FE". An order that those rules
        // left editable therefore ends with its price column read-only and its identification
        // fields disabled.
        SpeedButton6->setEnabled(inclui);
        colunaNegociadoSomenteLeitura(true);
        for (QWidget* w : std::initializer_list<QWidget*>{cxButtonAlteraPrecoNegociado, SpeedButton11, SpeedButton13})
            w->setEnabled(false);
        habilitaCamposIdentificacao(false);
        if (situacao == QLatin1String("RE") || situacao == QLatin1String("AP")) {
            SpeedButton15->setEnabled(false);
            SpeedButton16->setEnabled(false);
        }
        DBDate_Embarque->setEnabled(false);
        DBDate_Abate->setEnabled(false);
        ModeloFormaPagamento->setReadOnly(true);
        const bool bloqueia = parametroLista("BLOQ_NEGOCIACAO_OC_APROVADA") == 1;
        for (QWidget* w : std::initializer_list<QWidget*>{RG_TipoAbate, CB_PesarBalanca, RG_Negociacao, DBEdit4, b_moeda,
                                                          SpeedButton15, SpeedButton16})
            w->setEnabled(!bloqueia);
        ModeloFormaPagamento->setReadOnly(bloqueia);
        if (bloqueia) {
            DBDate_Embarque->setEnabled(true);
            DBDate_Abate->setEnabled(true);
        }
    }
    // A first batch released for invoicing freezes the discount rows; the batches are read afresh
    // (opened here when the editor has not opened them yet).
    if (Q_LoteAbate->isActive()) {
        Q_LoteAbate->refresh();
    } else {
        Q_LoteAbate->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), M_Table.fieldByName(u("Número Ordem Compra")).value(),
                              db::FieldType::Integer);
        Q_LoteAbate->open();
    }
    // Row 0 is tested rather than the current row, so the result does not depend on which batch
    // the user has selected.
    if (!Q_LoteAbate->isEmpty() && !Q_LoteAbate->valueAt(0, QStringLiteral("DATA_LIBERACAO_FAT")).isNull()) {
        btnIncluirTabelaDesconto->setEnabled(false);
        btnAlterarTabelaDesconto->setEnabled(false);
    }
    // The settlement list of a calculated order whose invoicing the installation generates here.
    bool acerto = false;
    // The button stays disabled unless this parameter is 1. The existing settlement is looked up
    // only when complete price lines exist; otherwise nullopt is passed on.
    if (gera_faturamento_ordem_compra == 1) {
        const QVariant numero = M_Table.fieldByName(u("Número Ordem Compra")).value();
        const bool linhas = TemLinhasPrecoCompletas(numero);
        acerto = HabilitaAcertoOrdem(gera_faturamento_ordem_compra, linhas,
                                     linhas ? PrimeiroAcertoComNotaOrdem(numero) : std::nullopt, situacao);
    }
    btnAcerto->setEnabled(acerto);
}

// Posts what is pending, closes or reopens the order through Fechar, and resets the fields and
// controls for the resulting situation. CongelaAlcada also runs when the planning check stops the
// action, but not when the user declines.
void TF_OrdemCompraDetalhe::B_FecharClick()
{
    dataset::Query& f = *Q_Forma_Pagamento;
    // Posted first because Fechar adds up the percentages with a query, which cannot see a row
    // still being edited.
    if (f.isActive() && (f.state() == dataset::State::Edit || f.state() == dataset::State::Insert))
        f.post();
    if (editando()) {
        Grava();
        ordem().edit();
    }
    const QVariant numero = valor("Número Ordem Compra");
    // At this point "FE" means the click is about to undo a closing, so the planning check applies
    // to that direction only.
    if (valor("Situação").toString() == QLatin1String("FE") && !ValidaPlanejamentos(numero)) {
        CongelaAlcada();
        return;
    }
    lista_.validaFormaPagamento(numero);
    if (Q_LoteAbate->isActive() && Q_LoteAbate->state() == dataset::State::Edit)
        Q_LoteAbate->post();
    if (!Fechar(ordem()))
        return;
    colocaEmEdicao();
    // The situation after Fechar tells the outcome. At "PE" the closing date and user no longer
    // apply and are cleared, and the identification fields are released; any other situation locks
    // them.
    if (valor("Situação").toString() == QLatin1String("PE")) {
        campo("Descrição Situação").setValue(QStringLiteral("Pendente"));
        campo("DATA_FECHAMENTO").clear();
        campo("USUARIO_FECHAMENTO").clear();
        lista_.ReiniciaRespostaFuturo();
        AtivaBotoes(ordem());
        // Comes after AtivaBotoes, which may also set these fields, so that this call decides.
        habilitaCamposIdentificacao(true);
    } else {
        AtivaBotoes(ordem());
        habilitaCamposIdentificacao(false);
    }
    CongelaAlcada();
}

void TF_OrdemCompraDetalhe::B_CancelarClick()
{
    // Edits are saved and the record put back in edit mode before the cancellation, which writes
    // the typed justification into the same record.
    if (editando()) {
        Grava();
        ordem().edit();
    }
    if (!Cancelar(ordem()))
        return;
    AtivaBotoes(ordem());
    CongelaAlcada();
}

// Requires the approver's confirmation before Aprovar asks its own question. After AtivaBotoes it
// sets part of the controls again from the new situation, so these assignments override that
// method's when approval is in use.
void TF_OrdemCompraDetalhe::B_AprovarClick()
{
    if (!lista_.ConfirmaAprovador())
        return;
    if (!Aprovar(ordem()))
        return;
    colocaEmEdicao();
    lista_.ConcluiAprovacao(valor("Número Ordem Compra"));
    AtivaBotoes(ordem());
    if (parametroLista("APROVACAO_ORDEM_COMPRA") == 1) {
        const QString s = valor("Situação").toString();
        // Pending, cancelled and calculated orders count as open. An order that has just become
        // "AP" gives false: the price buttons, dates and identification fields are disabled, and
        // SpeedButton6 depends on habilitaBotaoInclui() alone.
        const bool aberta = s == QLatin1String("PE") || s == QLatin1String("CA") || s == QLatin1String("AC");
        for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton11, SpeedButton13, cxButtonAlteraPrecoNegociado})
            w->setEnabled(aberta);
        SpeedButton6->setEnabled(aberta || habilitaBotaoInclui());
        colunaNegociadoSomenteLeitura(!aberta);
        habilitaCamposIdentificacao(aberta);
        DBDate_Embarque->setEnabled(aberta);
        DBDate_Abate->setEnabled(aberta);
        ModeloFormaPagamento->setReadOnly(true);
        // An "AP" order loses both buttons at once; an "RE" order loses them only if a settlement
        // exists, and the settlement lookup runs only in that case.
        if (!aberta && (s == QLatin1String("AP") || (s == QLatin1String("RE") && lista_.ExisteAcerto(valor("Número Ordem Compra"))))) {
            SpeedButton15->setEnabled(false);
            SpeedButton16->setEnabled(false);
        }
    }
}

// --- modification of an approved order ---------------------------------------------------

bool TF_OrdemCompraDetalhe::PermiteModificarNegociacao()
{
    // Passes three gates in turn: no settlement that is not cancelled, a fresh login by the
    // current user, and the right to change negotiated values. A failed gate aborts, so the method
    // returns only with true and callers need not test the result.
    if (TemAcertoNaoCancelado(valor("Número Ordem Compra"))) {
        ui::warning(u("Operação não permitida! Já existe(m) acerto(s) relacionado(s) a esta Ordem de Compra!"));
        platform::silentAbort();
    }
    TF_LoginOrdemCompra login(this);
    login.Edit1->setText(UsuarioAtual());
    ui::showModal(login);
    // The user name is prefilled but can be replaced in the dialog, so a login that succeeded for
    // somebody else is refused here. Case is ignored: "USER1" matches "user1".
    if (!login.conectou || login.current_user.compare(UsuarioAtual(), Qt::CaseInsensitive) != 0)
        platform::silentAbort();
    if (!DireitoFuncionario("ALTERAR_VALOR_NEGOCIADO")) {
        ui::warning(u("Usuário sem permissão para alterar o Valor e Prazo Negociado! Verifique as permissões no cadastro "
                      "de funcionário."));
        platform::silentAbort();
    }
    return true;
}

// Opens an approved order for modification. Pending edits are saved first, a receipt ends the
// action with a message, and PermiteModificarNegociacao must pass before the transaction starts,
// so its dialogs stay outside it.
void TF_OrdemCompraDetalhe::btnModificarClick()
{
    if (editando()) {
        Grava();
        ordem().edit();
    }
    const QVariant numero = valor("Número Ordem Compra");
    if (TemRecebimento(numero)) {
        ui::messageBox(u("Operação não permitida. A ordem de compra já possui recebimento, exclua o recebimento para "
                         "modificar!"),
                       windowTitle(), ui::Icon::Error);
        return;
    }
    PermiteModificarNegociacao();
    // The request, the order back to closed and its history row go together: a failure leaves
    // the approved order without an open request.
    try {
        emTransacao(numero, [&] {
            db::Params p;
            p.set(QStringLiteral("id_ordem_compra_gado"), numero, db::FieldType::Integer);
            Database1().execute(QStringLiteral("BEGIN\n  trelm_pec.pkg_ordem_compra_gado.gera_log_modificao_oc("
                                               ":id_ordem_compra_gado);\nEND;"),
                                p, QStringLiteral("/*PRG# 3362*/"));
            // Both copies of the flag are raised before the record is changed and saved. The
            // rollback does not touch them, which is why each handler below lowers them again.
            v_modifica = true;
            lista_.Editor.v_modifica = true;
            colocaEmEdicao();
            // Read after the package call, so the record takes the request id that the table holds
            // at that point.
            const QVariant pedido = BuscaCampo("trelm_pec.ordem_compra_gado", "id_modifica_oc", "id_ordem_compra_gado", "", numero);
            campo("ID_MODIFICA_OC").setValue(pedido);
            // Only an approved order goes back to closed; in another situation the record just
            // receives the request id.
            if (valor("Situação").toString() == QLatin1String("AP")) {
                campo("Situação").setValue(QStringLiteral("FE"));
                campo("Descrição Situação").setValue(QStringLiteral("Fechada"));
                // An empty QTime with a valid date gives midnight, so only the server's day is
                // stored.
                campo("DATA_FECHAMENTO").setValue(QDateTime(DataServidor().date(), QTime()));
                campo("USUARIO_FECHAMENTO").setValue(UsuarioAtual());
                if (editando()) {
                    Grava();
                    ordem().edit();
                }
                // Inside the transaction, so the history row is undone together with the change of
                // situation.
                InsereLogAprovacao(QStringLiteral("CA"), numero);
            }
        });
    } catch (const platform::Abort&) {
        // An abort has already been explained to the user, so it passes on without a second
        // message. The order was read again during the rollback, hence the return to edit mode.
        v_modifica = lista_.Editor.v_modifica = false;
        ordem().edit();
        throw;
    } catch (...) {
        v_modifica = lista_.Editor.v_modifica = false;
        ordem().edit();
        // Other failures are reported with this general message and turned into an abort, so the
        // original exception goes no further.
        ui::error(u("Operação Cancelada! Falha ao habilitar Ordem de Compra para modificação."));
        platform::silentAbort();
    }
    AtivaBotoes(ordem());
}

} // namespace trelm
