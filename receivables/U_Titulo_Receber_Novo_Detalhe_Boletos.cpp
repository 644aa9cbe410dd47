// The receivable editor's "Boleto" tab: the receivable's stored slips and the slip actions
// (view, first, complementary and substitute slip) through the slip windows' seam. While shown
// the editor is the receivable detail the slip dialogs read.
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "bank_slips/JanelasBoleto.h"
#include "bank_slips/JanelasReceber.h"
#include "framework/trelm/Controles.h"
#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/BoletosTituloReceber.h"
#include "receivables/ConsultasTituloReceberDetalhe.h"
#include "receivables/GradeLeitura.h"
#include "receivables/HistoricoTituloReceber.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/UltimaMensagem.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace trelm {

// The editor as the slip dialogs see it.
class DetalheBoletosJanela final : public bank_slips::DetalheTituloReceber {
public:
    // Keeps only a reference, so this object must not outlive the editor; the editor owns it
    // through detalheBoletos_.
    explicit DetalheBoletosJanela(TF_Titulo_Receber_Novo_Detalhe& e) : e_(e) {}
    // Hands out the list's query, so the dialogs read whichever row that query stands on.
    dataset::Query& MainTable() override { return *e_.lista_.Q_Titulo_Receber; }
    dataset::Query& Q_ParametrosVenda() override { return *e_.Q_ParametrosVenda; }
    dataset::Query& qryTituloReceberBoleto() override { return *e_.qryTituloReceberBoleto; }
    void verifica_conta_contabil(double codigo_empenho) override { e_.verifica_conta_contabil(codigo_empenho); }

private:
    TF_Titulo_Receber_Novo_Detalhe& e_;
};

// Creates the tab's queries, grid and buttons without reading any data; AbreBoletos sets the
// parameters and opens the queries. The page is taken by its position, so the tab order matters
// here as it does for the comments tab.
void TF_Titulo_Receber_Novo_Detalhe::criaBoletos()
{
    tsBoleto = PageControl1->widget(2);
    db::Session* s = lista_.Q_Titulo_Receber->session();
    qryTituloReceberBoleto = new dataset::Query(s, this);
    qryTituloReceberBoleto->setObjectName(QStringLiteral("qryTituloReceberBoleto"));
    qryTituloReceberBoleto->setSql(QStringList{receivables::SqlBoletosTitulo()});
    Q_ParametrosVenda = new dataset::Query(s, this);
    Q_ParametrosVenda->setObjectName(QStringLiteral("Q_ParametrosVenda"));
    Q_ParametrosVenda->setSql(QStringList{receivables::SqlParametrosVendaTitulo()});
    auto* v = new QVBoxLayout(tsBoleto);
    auto* grade = receivables::GradeLeitura(qryTituloReceberBoleto, tsBoleto, "gridBoleto",
                                            {{"DESCRICAO_ORIGEM", "Origem", 90}, {"DATA_CRIACAO", "Criação", 120, "dd/mm/yyyy hh:nn"},
                                             {"USUARIO_CRIACAO", "Usuário", 90}, {"VALOR_BOLETO", "Valor Boleto", 100, ",0.00"},
                                             {"JUSTIFICATIVA", "Justificativa", 300}});
    receivables::ColunaMemo(grade, "JUSTIFICATIVA");
    v->addWidget(grade, 1);
    // The buttons get a panel of their own so that HabilitaBotoesBoleto can switch the whole group
    // off with one call.
    pnlBotoesBoleto = new QWidget(tsBoleto);
    pnlBotoesBoleto->setObjectName(QStringLiteral("pnlBotoesBoleto"));
    auto* l = new QHBoxLayout(pnlBotoesBoleto);
    // The object name is kept apart from the visible text, and they can differ: btnNovoBoleto
    // reads "Atualizar".
    const auto botao = [&](const char* nome, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), pnlBotoesBoleto);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        l->addWidget(b);
        return b;
    };
    btnVisualizaBoleto = botao("btnVisualizaBoleto", "Visualiza");
    btnEnvia = botao("btnEnvia", "Envia");
    btnNovoBoleto = botao("btnNovoBoleto", "Atualizar");
    btnComplementar = botao("btnComplementar", "Complementar");
    btnSubstituirBoleto = botao("btnSubstituirBoleto", "Substituir");
    l->addStretch(1);
    v->addWidget(pnlBotoesBoleto);
    connect(btnVisualizaBoleto, &QPushButton::clicked, this, ui::guarded([this] { btnVisualizaBoletoClick(); }));
    connect(btnEnvia, &QPushButton::clicked, this, ui::guarded([this] { btnEnviaClick(); }));
    connect(btnNovoBoleto, &QPushButton::clicked, this, ui::guarded([this] { btnNovoBoletoClick(); }));
    // This button and the next share one method; the action passed in decides the checks, the
    // dialog mode and the handling of errors.
    connect(btnComplementar, &QPushButton::clicked, this,
            ui::guarded([this] { boletoComplementar(receivables::AcaoBoleto::Complementar); }));
    connect(btnSubstituirBoleto, &QPushButton::clicked, this,
            ui::guarded([this] { boletoComplementar(receivables::AcaoBoleto::Substituir); }));
    // Created once here but not yet visible to the slip dialogs; AbreBoletos publishes it and
    // LiberaDetalheBoletos withdraws it.
    detalheBoletos_ = std::make_unique<DetalheBoletosJanela>(*this);
}

void TF_Titulo_Receber_Novo_Detalhe::AbreBoletos()
{
    // Both queries are closed and opened again with fresh parameters, so the slips follow the
    // current receivable and the sales parameters follow its company.
    qryTituloReceberBoleto->close();
    qryTituloReceberBoleto->setParam(QStringLiteral("CHAVE"), valor("CHAVE"), db::FieldType::Float);
    qryTituloReceberBoleto->open();
    Q_ParametrosVenda->close();
    Q_ParametrosVenda->setParam(QStringLiteral("CODIGO_EMPRESA"), valor("CODIGO_EMPRESA"), db::FieldType::Float);
    Q_ParametrosVenda->open();
    // The slip dialogs read this editor while it is shown.
    bank_slips::Janelas_Receber().detalhe = detalheBoletos_.get();
}

// The shared pointer is cleared only if it still refers to this editor, so another detail
// registered in the meantime keeps its place. It has to run before the editor is destroyed, since
// the pointer would otherwise refer to a freed object.
void TF_Titulo_Receber_Novo_Detalhe::LiberaDetalheBoletos()
{
    if (bank_slips::Janelas_Receber().detalhe == detalheBoletos_.get())
        bank_slips::Janelas_Receber().detalhe = nullptr;
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaBotoesBoleto()
{
    const QVariant especie = valor("ID_ESPECIE_COBRANCA");
    // Without a collection kind the lookup is skipped and the type stays empty.
    const QString tipo = especie.isNull() ? QString()
                                          : BuscaCampo("TRELM_FIN.ESPECIE_COBRANCA", "TIPO", "ID_ESPECIE_COBRANCA", "", especie.toDouble())
                                                .toString();
    // Null and 0 both count as not set, for the collection kind and for SEQUENCIAL_NOTA_SAIDA
    // alike. The decision itself lies in BotoesBoletoHabilitados, and all five buttons get the
    // same answer.
    const bool livres = receivables::BotoesBoletoHabilitados(!especie.isNull() && especie.toDouble() != 0,
                                                             !valor("SEQUENCIAL_NOTA_SAIDA").isNull()
                                                                 && valor("SEQUENCIAL_NOTA_SAIDA").toDouble() != 0,
                                                             lista_.CALCULO_FATURAMENTO, tipo, valor("ORIGEM").toString());
    for (QPushButton* b : {btnVisualizaBoleto, btnEnvia, btnNovoBoleto, btnComplementar, btnSubstituirBoleto})
        b->setEnabled(livres);
    // A supplier-authorised receivable only shows and sends its slip.
    if (!valor("SUPPLIER_CODIGO_AUTORIZACAO").toString().isEmpty()) {
        // This comes after the loop because it overrides its result: the group is switched off and
        // then two buttons are set enabled, even where livres was false.
        HabilitaControles(pnlBotoesBoleto, false);
        btnVisualizaBoleto->setEnabled(true);
        btnEnvia->setEnabled(true);
    }
}

// Gathers the facts that RecusaAcaoBoleto judges, partly from the open queries and partly straight
// from the database. AbreBoletos must have run before, and unsaved edits should be saved first, or
// the two sources may describe different states.
receivables::SituacaoBoleto TF_Titulo_Receber_Novo_Detalhe::situacaoBoleto()
{
    receivables::SituacaoBoleto s;
    db::Session& sessao = *qryTituloReceberBoleto->session();
    const QVariant chave = valor("CHAVE");
    s.temBoleto = !qryTituloReceberBoleto->isEmpty();
    const db::Result nota = sessao.execute(receivables::SqlSituacaoNotaTitulo(), db::Params().set(QStringLiteral("CHAVE"), chave));
    // No row means there is nothing to object to and the field keeps its initial value. With a
    // status other than "A", the second column's text is kept for the refusal message.
    if (nota.rowCount() > 0 && nota.value(0, 0).toString() != QLatin1String("A"))
        s.notaNaoAutorizada = nota.value(0, 1).toString();
    // A receipts query that is not open counts as no history.
    s.temHistorico = Q_Baixa->isActive() && !Q_Baixa->isEmpty();
    // The columns are read by position: changed value, slip origin, then bank withdrawal. A change
    // to the SQL must keep this order, and only the value 1 counts as true.
    const db::Result r = sessao.execute(receivables::SqlSituacaoBoletoTitulo(), db::Params().set(QStringLiteral("CHAVE"), chave));
    s.valorModificado = r.value(0, 0).toInt() == 1;
    s.origemBoleto = r.value(0, 1).toInt() == 1;
    s.retiradaBanco = r.value(0, 2).toInt() == 1;
    s.valorAtualizado = valor("VALOR_ATUALIZADO").toDouble();
    // A company without sales parameters gives an empty cancellation instruction.
    s.instrucaoCancelamento = Q_ParametrosVenda->isEmpty()
                                  ? QString()
                                  : Q_ParametrosVenda->fieldByName(QStringLiteral("CODIGO_INSTRUCAO_CANCELAMENTO")).asString();
    return s;
}

namespace {
// Does not come back to its caller: after the message it aborts by exception. Code after a call to
// it can therefore assume the action was accepted.
void recusa(const receivables::RecusaBoleto& r)
{
    if (r.erro)
        ui::error(r.mensagem);
    else
        ui::information(r.mensagem);
    platform::silentAbort();
}
bank_slips::JanelasBoleto& janelas()
{
    bank_slips::JanelasBoleto& j = bank_slips::Janelas_Boleto();
    // Only the printing function is tested here; boletoComplementar tests its own entry before
    // using it.
    if (!j.impressaoBoleto)
        throw std::runtime_error("A impressão de boletos não está registrada.");
    return j;
}
} // namespace

// Returns true when there was no slip, whatever the user answered, and the caller then stops.
// After a yes the slip is generated but the interrupted view does not go on by itself.
bool TF_Titulo_Receber_Novo_Detalhe::perguntaGerarBoleto()
{
    if (!qryTituloReceberBoleto->isEmpty())
        return false;
    if (ui::messageBox(QString::fromUtf8("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"), QString(), ui::Icon::Warning,
                       ui::Yes | ui::No)
        == ui::mrYes)
        btnNovoBoletoClick();
    return true;
}

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick()
{
    // The order matters: a disabled button must not even ask the question, and the question must
    // come before any attempt to show a slip that does not exist.
    if (!btnVisualizaBoleto->isEnabled() || perguntaGerarBoleto())
        return;
    VerificaSituacaoNota(valor("CHAVE").toDouble());
    janelas().visualizaBoletoGerado(this, valor("CODIGO_EMPRESA"), valor("CHAVE").toDouble());
}

void TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick()
{
    // This method is also called from perguntaGerarBoleto, where no click on this button has taken
    // place, so the enabled state is tested here.
    if (!btnNovoBoleto->isEnabled())
        return;
    dataset::Query& t = *MainTable;
    // The slip is made from the key, so open edits are saved before the checks below query the
    // database. The table then goes back to edit if saving left it in browse.
    if (t.state() == dataset::State::Edit || t.state() == dataset::State::Insert) {
        Grava();
        if (t.state() == dataset::State::Browse)
            t.edit();
    }
    if (const auto r = receivables::RecusaAcaoBoleto(receivables::AcaoBoleto::Atualizar, situacaoBoleto()))
        recusa(*r);
    // The slip goes through the correspondent's account when the receivable has one.
    const double contaBoleto = valor("SEQ_CONTA_CORRESPONDENTE").toDouble() != 0 ? valor("SEQ_CONTA_CORRESPONDENTE").toDouble()
                                                                                : valor("SEQUENCIAL_CONTA_CORRENTE").toDouble();
    // A negative answer ends the action here with no further message from this method.
    if (!BoletoHomologado(valor("NUMERO_CONTA").toString(), true, contaBoleto, valor("ID_ESPECIE_COBRANCA").toDouble()))
        platform::silentAbort();
    // Missing parameters or a null setting give false; only the value 1 turns it on.
    const bool valorDocumento = !Q_ParametrosVenda->isEmpty()
                                && Q_ParametrosVenda->fieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")).value().toInt() == 1;
    // The dialog sees the adapter and not the editor, so the editor's flags are copied over before
    // the call and the approval error is copied back after it.
    detalheBoletos_->ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
    detalheBoletos_->plano_contas_unificado = plano_contas_unificado;
    // The grid is reloaded only when the dialog reports success. The parameter set by AbreBoletos
    // is still in place, so closing and opening is enough.
    if (janelas().impressaoBoleto(this, valor("CHAVE").toDouble(), valorDocumento)) {
        qryTituloReceberBoleto->close();
        qryTituloReceberBoleto->open();
    }
    vErroHomologacao = detalheBoletos_->vErroHomologacao;
}

void TF_Titulo_Receber_Novo_Detalhe::boletoComplementar(receivables::AcaoBoleto acao)
{
    QPushButton* b = acao == receivables::AcaoBoleto::Complementar ? btnComplementar : btnSubstituirBoleto;
    if (!b->isEnabled())
        return;
    // The same gathered facts are judged for the chosen action, so complementary and substitute
    // slips can be refused for different reasons.
    if (const auto r = receivables::RecusaAcaoBoleto(acao, situacaoBoleto()))
        recusa(*r);
    if (!janelas().boletoComplementar)
        throw std::runtime_error("A janela do boleto complementar não está registrada.");
    // The dialog may have changed the amounts, so the open value is computed again by the database
    // and put into the row before the editor is shown afresh. The table must be in edit state for
    // that, and a query without VALOR_ABERTO is left alone.
    const auto depois = [this] {
        dataset::Query& t = *MainTable;
        if (t.state() == dataset::State::Browse)
            t.edit();
        if (auto* f = t.findField(QStringLiteral("VALOR_ABERTO")))
            f->setValue(BuscaCampo("TRELM_FIN.TITULO_RECEBER", "TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER)",
                                   "SEQUENCIAL_TITULO_RECEBER", "", valor("CHAVE").toDouble()));
        FormShow();
    };
    if (acao == receivables::AcaoBoleto::Substituir) {
        // The follow-up runs also when the dialog ends with an error.
        try {
            janelas().boletoComplementar(this, QStringLiteral("S"));
        } catch (...) {
            // The error goes on to the caller after the refresh. For a complementary slip an error
            // skips the refresh and leaves the method directly.
            depois();
            throw;
        }
    } else {
        janelas().boletoComplementar(this, QStringLiteral("C"));
    }
    depois();
}

// Goes through the list's titles one by one and records each refusal against its title instead of
// stopping. mostrou and erroHomologacao belong to the caller and are only ever raised here, so
// their values carry over from one call to the next.
void TF_Titulo_Receber_Novo_Detalhe::GeraBoletosNovos(dataset::Query& titulos, int boletosNovos, bool& mostrou, bool& erroHomologacao)
{
    // The editor's show step prepares its slip queries without showing the window.
    ImpressaoBoletoPelaTelaTituloReceber = true;
    // Runs on every way out, including an exception from FormShow, so the flag and the published
    // adapter do not stay behind after the batch.
    const auto fim = qScopeGuard([this] {
        ImpressaoBoletoPelaTelaTituloReceber = false;
        LiberaDetalheBoletos();
    });
    FormShow();
    vErroHomologacao = false;
    bank_slips::JanelasBoleto& j = bank_slips::Janelas_Boleto();
    db::Session& s = *titulos.session();
    const auto guarda = [this](const QString& msg, double chave) { lista_.InsereInconsistencia(msg, chave); };
    // Rows are read by index through valueAt, so the loop does not depend on the query's current
    // row, which is moved further down for the dialog.
    for (int linha = 0; linha < titulos.recordCount(); ++linha) {
        const auto campo = [&](const char* c) { return titulos.valueAt(linha, QString::fromLatin1(c)); };
        // Only ticked titles without any slip take part: CHECK "1" with QTDE_BOLETOS "2" is
        // skipped silently, and so is an empty count, because the text must be exactly "0".
        if (campo("CHECK").toString() != QLatin1String("1") || campo("QTDE_BOLETOS").toString() != QLatin1String("0"))
            continue;
        const double chave = campo("CHAVE").toDouble();
        // Declared outside the try block so that the text it holds can still be read in the abort
        // handler.
        receivables::UltimaMensagem mensagem;
        try {
            // Old entries of this title are removed before any test, so what remains afterwards
            // comes from this run, and a title that now passes ends up with none.
            s.execute(QStringLiteral("DELETE FROM TRELM_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"),
                      db::Params().set(QStringLiteral("CHAVE"), chave, db::FieldType::Float));
            // This refusal and the one for settled titles end the title at once. The later tests
            // add to a list instead, so that one run can report several reasons together.
            if (campo("TIPO_COBRANCA").toString() != QLatin1String("CO")) {
                guarda(QString::fromUtf8("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!"), chave);
                continue;
            }
            if (!campo("DATA_BAIXA").isNull()) {
                guarda(QString::fromUtf8("Não é permitido gerar boleto de títulos liquidados!"), chave);
                continue;
            }
            // Each of this title's refusals is recorded; the receipts and the changed value are
            // tested for the title itself, and the batch goes on.
            QStringList recusas;
            const db::Params pc = db::Params().set(QStringLiteral("CHAVE"), chave, db::FieldType::Float);
            const db::Result nota = s.execute(receivables::SqlSituacaoNotaTitulo(), pc);
            if (nota.rowCount() > 0 && nota.value(0, 0).toString() != QLatin1String("A"))
                recusas << QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal ") + nota.value(0, 1).toString()
                               + QStringLiteral(" estiver Autorizada!");
            // The receipts are queried by key here, since the editor's own Q_Baixa need not hold
            // this title's rows.
            if (s.execute(receivables::SqlHistoricoRecebimento().join(QLatin1Char('\n')), pc).rowCount() > 0)
                recusas << QString::fromUtf8("Operação não permitida porque o título já possui histórico de recebimento. Por favor "
                                             "utilize a opção Complementar!");
            // The first column is the same one that situacaoBoleto reads as valorModificado.
            if (s.execute(receivables::SqlSituacaoBoletoTitulo(), pc).value(0, 0).toInt() == 1)
                recusas << QString::fromUtf8("Operação não permitida porque o valor original do título já foi modificado. Por favor "
                                             "utilize a opção Substituir ou Complementar!");
            // A null account converts to 0 and is refused here, so the approval test below runs
            // only with a real account number.
            if (campo("SEQUENCIAL_CONTA_CORRENTE").toDouble() <= 0) {
                recusas << QString::fromUtf8("Não foi informado a Conta Corrente no Título a Receber!");
                vErroHomologacao = false;
            } else if (!BoletoHomologado(campo("NUMERO_CONTA").toString(), false, campo("SEQUENCIAL_CONTA_CORRENTE").toDouble(),
                                         campo("ID_ESPECIE_COBRANCA").toDouble())) {
                // The collection kind is padded to five digits, so 7 appears as "00007".
                recusas << QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta \" ")
                               + campo("NUMERO_CONTA").toString() + QStringLiteral(" \", espécie de cobrança ")
                               + QStringLiteral("%1").arg(campo("ID_ESPECIE_COBRANCA").toLongLong(), 5, 10, QLatin1Char('0'))
                               + QStringLiteral(" e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
                // The member tells about the title being handled, while the reference parameter
                // stays true for the rest of the batch once it has been set.
                vErroHomologacao = true;
                erroHomologacao = true;
            }
            for (const QString& r : recusas)
                guarda(r, chave);
            // Every reason has been recorded by now, so the title is left out and the next one
            // starts.
            if (!recusas.isEmpty())
                continue;
            detalheBoletos_->ImpressaoBoletoPelaTelaTituloReceber = true;
            detalheBoletos_->vMostrouTelaImpressaoBoleto = mostrou;
            // The slip dialog reads the list's current title.
            titulos.locate(QStringLiteral("CHAVE"), chave);
            // Only the first title to reach the dialog passes true, and only if the caller came in
            // with mostrou false. The flag is raised before the call, so when that first title
            // fails the next one is still not treated as the first.
            const bool primeiro = !mostrou;
            mostrou = true;
            j.boletoLote(this, chave, primeiro, boletosNovos > 0);
            // Joined with "or", so a later title without an error does not wipe out an earlier
            // one.
            erroHomologacao = erroHomologacao || detalheBoletos_->vErroHomologacao;
        } catch (const platform::Abort& e) {
            // Refused with its own message, already shown: that message is the reason.
            guarda(mensagem.texto.isEmpty() ? QString::fromUtf8(e.what()) : mensagem.texto, chave);
        } catch (const std::exception& e) {
            // Any other error is recorded with its own text as well, and the loop carries on with
            // the next title.
            guarda(QString::fromUtf8(e.what()), chave);
        }
    }
}

} // namespace trelm
