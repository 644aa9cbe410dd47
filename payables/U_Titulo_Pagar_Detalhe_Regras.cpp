// The payable editor: showing (the edit rules applied to the controls), saving, installments,
// closing, the origin group and the calls of the payables list.
#include "payables/U_Titulo_Pagar_Detalhe.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/ConsultasTituloPagarDetalhe.h"
#include "payables/CustoTituloPagar.h"
#include "payables/HistoricoPagamentoTitulo.h"
#include "payables/ModalidadesTituloPagar.h"
#include "payables/JanelasNotaEntrada.h"
#include "payables/U_Titulo_Pagar.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QScopeGuard>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace trelm {

using payables::CorControle;
using payables::EstadoRegistro;

namespace {

// The switch has no default branch; a value outside its three cases falls through to the white
// returned at the end.
QColor corDe(CorControle c)
{
    switch (c) {
    case CorControle::Janela:
        return QColor(Qt::white);
    case CorControle::Botao:
        return QColor(0xF0, 0xF0, 0xF0);
    case CorControle::Menu:
        return QColor(0xE8, 0xE8, 0xE8);
    }
    return QColor(Qt::white);
}

// Read-only exists on text, memo and spin-type editors (date edits included, as they derive from
// QAbstractSpinBox). Anything else, such as a combo box or a button, passes through unchanged, so
// rules for those must use the enabled state instead.
void defineLeitura(QObject* o, bool sim)
{
    if (auto* l = qobject_cast<QLineEdit*>(o))
        l->setReadOnly(sim);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(o))
        p->setReadOnly(sim);
    else if (auto* d = qobject_cast<QAbstractSpinBox*>(o))
        d->setReadOnly(sim);
}

} // namespace

bool TF_Titulo_Pagar_Detalhe::emEdicao() const { return EmEdicao(); }

// A window without a dataset counts as a view, which spares callers a null test before asking.
bool TF_Titulo_Pagar_Detalhe::ehConsulta() const
{
    return !MainTable || MainTable->state() == dataset::State::Browse;
}

// MainTable is dereferenced without a test, so it must already be set; handlers that may run
// earlier check it before calling this.
dataset::Field& TF_Titulo_Pagar_Detalhe::campo(const char* nome) const { return MainTable->fieldByName(QLatin1String(nome)); }

void TF_Titulo_Pagar_Detalhe::poeEmEdicao()
{
    if (!emEdicao())
        MainTable->edit();
}

// ---- the edit rules ---------------------------------------------------------------------

payables::EntradaRegrasEdicao TF_Titulo_Pagar_Detalhe::EntradaRegras() const
{
    // Takes a snapshot of the record, the settings, the list and the window's own flags, so that
    // the rule functions work on plain data and never touch a control. MainTable and Q_Baixa must
    // exist before the call.
    payables::EntradaRegrasEdicao e;
    const dataset::State estado = MainTable->state();
    // Any dataset state other than Insert or Edit is treated as a view.
    e.estado = estado == dataset::State::Insert ? EstadoRegistro::Insercao
        : estado == dataset::State::Edit       ? EstadoRegistro::Edicao
                                               : EstadoRegistro::Consulta;
    e.origem = campo("ORIGEM").asString();
    e.situacaoAprovacao = campo("SITUACAO_APROVACAO").asString();
    e.aprovacaoPagamento = BuscaConfig("APROVACAO_PAGAMENTO").toInt() == 1;
    e.replicacao = BuscaConfig("utiliza_replicacao_dados").toInt() == 1;
    e.academico = academico_;
    e.metodoC = BuscaConfig("CALCULO_FATURAMENTO").toString() == QLatin1String("METODO_C");
    e.planoContasUnificado = plano_contas_unificado == 1;
    e.ativaOuDesativa = AtivaOuDesativa != 0;
    e.notaEntradaFechada = v_nota_entrada_fechado;
    e.adiantamentoFornecedorDetalhe = AdiantamentoFornecedorDetalhe;
    e.listaNaTela = lista_.isVisible();
    e.listaTitulo = lista_.titulo;
    e.devolucao = lista_.utiliza_devolucao == 1;
    e.alteraTituloAprovado = lista_.AlteraTituloAprovado(campo("CODIGO_EMPRESA").value());
    // When the query returns no row, alteraDistribuicaoFuncionario keeps the default given by its
    // struct.
    const db::Result funcionario = Database1().execute(payables::SqlAlteraDistribuicao());
    if (funcionario.rowCount() > 0)
        e.alteraDistribuicaoFuncionario = funcionario.value(0, 0).toInt() != 0;
    e.alteraDistribuicao = altera_distribuicao;
    // Both halves are required: a payable with an integration date but a record number of 0 is not
    // integrated.
    e.integrado = !campo("DATA_INTEGRACAO").isNull() && campo("NUMERO_RECNO_DATAFLEX").asFloat() != 0;
    // The integration data is queried just for METODO_C; under other methods these three inputs
    // keep their defaults and the round trip is saved.
    if (e.metodoC) {
        const db::Result r = Database1().execute(
            payables::SqlDadosIntegracao(), db::Params()
                                                .set(QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_PAGAR").value())
                                                .set(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"), campo("DATA_VENCIMENTO_ORIGINAL").value(),
                                                     db::FieldType::DateTime));
        if (r.rowCount() > 0) {
            e.diasAteVencimentoOriginal = r.value(0, 0).toInt();
            e.recnoDataflex = !r.value(0, 1).isNull();
            e.situacaoGravada = r.value(0, 3).toString();
        }
    }
    e.tributacao = !campo("SEQUENCIAL_TRIBUTACAO_ENTRADA").isNull();
    // isActive() comes first so that a closed payment query reads as a payable without payments.
    e.historicoComPagamentos = Q_Baixa->isActive() && !Q_Baixa->isEmpty();
    e.localCobrancaPadrao = localCobrancaPadrao_;
    // A null index means national currency. With moeda_nacional at 1, an index of 3 gives true,
    // while an index of 1 or null gives false.
    e.moedaEstrangeira = !campo("CODIGO_INDICE").isNull()
        && campo("CODIGO_INDICE").asFloat() != BuscaConfig("moeda_nacional").toDouble();
    e.habilitarDataEmissao = lista_.habilitarDataEmissao(*MainTable);
    // Offers the rules the named controls of the header and the tabs, at any depth. The flag is
    // true for line edits alone, which can be made read-only. Radio buttons are left out because
    // RG_Origem stands for the whole group, and it is matched by pointer since its type is not in
    // the list.
    for (QWidget* raiz : {PanelCabecalho, static_cast<QWidget*>(PageControl1)})
        for (QWidget* w : raiz->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || qobject_cast<QRadioButton*>(w))
                continue;
            if (qobject_cast<QLineEdit*>(w))
                e.bloqueaveis.push_back({w->objectName(), true});
            else if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w)
                     || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<ui::DataGrid*>(w) || w == RG_Origem)
                e.bloqueaveis.push_back({w->objectName(), false});
        }
    return e;
}

// Each attribute in the map is optional, and an unset one leaves the control as it stands, so
// several maps can be applied in turn, each adding to the last. Names missing from porNome_ are
// skipped without notice.
void TF_Titulo_Pagar_Detalhe::AplicaRegras(const payables::MapaControles& mapa)
{
    for (const auto& [nome, estado] : mapa.itens()) {
        const auto i = porNome_.find(nome);
        if (i == porNome_.end())
            continue;
        QObject* o = i->second;
        // A QAction is not a QWidget, so menu items are handled here, before the cast below would
        // drop them.
        if (auto* item = qobject_cast<QAction*>(o)) {
            if (estado.habilitado)
                item->setEnabled(*estado.habilitado);
            if (estado.visivel)
                item->setVisible(*estado.visivel);
            continue;
        }
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            continue;
        // indexOf() gives -1 for a widget that is not a page. Pages must be switched through their
        // tab, because the tab widget itself manages the visibility of the page widget.
        const int pagina = PageControl1->indexOf(w);
        if (estado.habilitado) {
            if (pagina >= 0)
                PageControl1->setTabEnabled(pagina, *estado.habilitado);
            else
                w->setEnabled(*estado.habilitado);
        }
        if (estado.visivel) {
            if (pagina >= 0)
                PageControl1->setTabVisible(pagina, *estado.visivel);
            else
                w->setVisible(*estado.visivel);
        }
        if (estado.somenteLeitura) {
            if (w == RG_Origem) {
                // A read-only group shows its choice and takes no click.
                for (QRadioButton* r : ItensOrigem) {
                    r->setAttribute(Qt::WA_TransparentForMouseEvents, *estado.somenteLeitura);
                    // Letting the mouse through still leaves the keyboard able to change the
                    // choice, so focus is taken away as well and given back when the lock is
                    // lifted.
                    r->setFocusPolicy(*estado.somenteLeitura ? Qt::NoFocus : Qt::StrongFocus);
                }
            } else {
                defineLeitura(w, *estado.somenteLeitura);
            }
        }
        // The palette is copied and just its Base role changed, which keeps the control's other
        // colours.
        if (estado.cor) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, corDe(*estado.cor));
            w->setPalette(p);
        }
    }
    // A value or a supplier fixed by the caller stays fixed whatever rule ran last.
    if (travaValor_)
        defineLeitura(DBEdit7, true);
    // The supplier is locked by disabling both the field and its search button; a read-only field
    // alone would still let the button choose another one.
    if (travaFornecedor_) {
        DBEdit2->setEnabled(false);
        b_Fornecedor->setEnabled(false);
    }
}

// Undoes what AplicaRegras() and the caller's restrictions did, so that the next record shown in
// this same window starts from the recorded design instead of the previous record's rules.
// FormClose() calls it.
void TF_Titulo_Pagar_Detalhe::restauraDesenho()
{
    for (const auto& [o, d] : desenho_) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            continue;
        const int pagina = PageControl1->indexOf(w);
        // Pages return to visible and enabled whatever was recorded for them; FormShow() then
        // hides those that do not apply.
        if (pagina >= 0) {
            PageControl1->setTabVisible(pagina, true);
            PageControl1->setTabEnabled(pagina, true);
            continue;
        }
        w->setEnabled(d.habilitado);
        w->setVisible(d.visivel);
        defineLeitura(w, d.somenteLeitura);
        // An empty palette drops the colour set by the rules and lets the control inherit again.
        w->setPalette(QPalette());
    }
    for (QRadioButton* r : ItensOrigem) {
        r->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        r->setFocusPolicy(Qt::StrongFocus);
    }
    // Set after the loop, so that the advance flag has the last word over the recorded state of
    // this item.
    ItensOrigem[2]->setEnabled(AdiantamentoFornecedorDetalhe);
    for (QAction* a : {Novo1, Adiciona1, Modifica1, Exclui1}) {
        a->setEnabled(true);
        a->setVisible(true);
    }
    lbMoedaNacional->setText(QStringLiteral("Moeda Nacional"));
    LbNacional->setText(QStringLiteral("Liquidado"));
    LbEstrangeira1->setText(QStringLiteral("Liquidado"));
    // The caller's restrictions last for one showing: whoever opens the window must ask for them
    // again each time.
    restringeNovo_ = false;
    fixaOrigem_ = false;
    travaValor_ = false;
    travaFornecedor_ = false;
}

// Gathers fresh inputs, runs the rule function of the same name in payables and applies the
// outcome. The distribution flag is stored back because EntradaRegras() feeds it into the next
// run.
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle()
{
    payables::ResultadoRegrasEdicao r;
    payables::AtivaDesativaControle(EntradaRegras(), r);
    if (r.alteraDistribuicao)
        altera_distribuicao = *r.alteraDistribuicao;
    AplicaRegras(r.controles);
}

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso()
{
    // The field reads below need an open dataset with a record, so an empty or closed one ends the
    // call here.
    if (!MainTable || !MainTable->isActive() || MainTable->isEmpty())
        return;
    payables::MapaControles m;
    payables::DesabilitaOrigemAvulso(lista_.isVisible(), campo("ORIGEM").asString(), academico_, m);
    AplicaRegras(m);
}

void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao()
{
    // checkedId() is -1 when nothing is chosen, and the range test below then turns it into an
    // empty origin. MainTable must be open, as no test is made here.
    const int id = GrupoOrigem->checkedId();
    const QStringList valores = ValoresOrigem(academico_);
    payables::MapaControles m;
    payables::HabilitaOrigemPrevisao(MainTable->state() == dataset::State::Edit ? EstadoRegistro::Edicao : EstadoRegistro::Consulta,
                                     id >= 0 && id < valores.size() ? valores[id] : QString(),
                                     campo("SITUACAO_APROVACAO").asString(), academico_, m);
    AplicaRegras(m);
}

// ---- showing ----------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::ajustaAbaNotaEntrada()
{
    // An advance shows how it was compensated below its invoices.
    const bool adiantamento = campo("ORIGEM").asString() == QLatin1String("A");
    p_Total->setVisible(adiantamento);
    gbTipoBaixa->setVisible(adiantamento);
    if (adiantamento)
        gbNotaEntrada->setFixedHeight(132 * 2);
    else
        gbNotaEntrada->setMaximumHeight(QWIDGETSIZE_MAX);
    PageControl1->setTabText(PageControl1->indexOf(TabSheet6),
                             adiantamento ? QStringLiteral("Compensação") : QStringLiteral("Nota Entrada"));
}

// Closing first makes open() run the query again with the new value instead of keeping the rows of
// the previous payable. The parameter is bound as Float, so the value must be numeric.
void TF_Titulo_Pagar_Detalhe::abreConsulta(dataset::Query* q, const char* parametro, const QVariant& valor)
{
    q->close();
    q->setParam(QLatin1String(parametro), valor, db::FieldType::Float);
    q->open();
}

// The order matters: the dataset and the key come first, then the base showing, the detail
// queries, the values filled in for a return, the rules computed from all of that, and last the
// restrictions that must outlive the rules.
void TF_Titulo_Pagar_Detalhe::FormShow()
{
    mostrando_ = true;
    // The guard clears the flag on every way out, including an exception from one of the queries.
    const auto fim = qScopeGuard([this] { mostrando_ = false; });
    if (!MainTable)
        MainTable = lista_.Q_TituloPagar;
    const QVariant chave = campo("SEQUENCIAL_TITULO_PAGAR").value();
    desvincularNotas_ = false;
    pgcObservacao->setCurrentIndex(0);
    abreConsulta(Q_Total, "CHAVE", chave);
    ajustaAbaNotaEntrada();
    // Keeps the query text as it stands before AbreHistorico() runs further down.
    sql_baixa = Q_Baixa->sql();
    Label6->setText(BuscaConfig("CALCULO_FATURAMENTO").toString() == QLatin1String("METODO_C") ? QStringLiteral("Movimento")
                                                                                            : QStringLiteral("Emissão"));
    // Chosen before the base FormShow() runs. The preference is the checked origin, then DBEdit13,
    // then DBEdit20; DBEdit15 is the last resort and is taken without testing whether it is
    // enabled.
    FirstTabField = RG_Origem->isEnabled() && GrupoOrigem->checkedButton() ? static_cast<QWidget*>(GrupoOrigem->checkedButton())
        : DBEdit13->isEnabled()                                             ? static_cast<QWidget*>(DBEdit13)
        : DBEdit20->isEnabled()                                             ? static_cast<QWidget*>(DBEdit20)
                                                                            : static_cast<QWidget*>(DBEdit15);
    TF_DetailGrid2::FormShow();
    // The origin shown is the record's: its rows (contract, enrolment) follow it even when the
    // group already held that value, when no change of value is signalled.
    RG_OrigemChange();
    plano_contas_unificado = BuscaConfig("plano_contas_unificado").toInt();
    PageControl1->setCurrentWidget(TabSheet1);

    // Summary labels, the day's rate and the payment history.
    RotulosResumo();
    mostraCotacaoDia(false);
    AbreHistorico();
    abreConsulta(Q_HistoricoCancelamentoPagFor, "CHAVE", chave);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet7), !Q_HistoricoCancelamentoPagFor->isEmpty());
    abreConsulta(Q_Parametros, "CODIGO_EMPRESA", campo("CODIGO_EMPRESA").value());
    abreConsulta(Q_HistoricoAprovacao, "CHAVE", chave);
    // The approval history has a tab just when the company asks for more than one financial
    // approval: 1 hides it, 2 shows it. Q_Parametros has to be opened for the payable's company
    // first.
    PageControl1->setTabVisible(PageControl1->indexOf(tbsHistoricoAprovacao),
                                Q_Parametros->fieldByName(QStringLiteral("QTDE_APROVACAO_FINANCEIRA")).asInteger() > 1);
    abreConsulta(Q_NotaEntrada, "SEQUENCIAL_TITULO_PAGAR", chave);
    abreConsulta(Q_HistoricoOcorrencia, "SEQUENCIAL_TITULO_PAGAR", chave);
    abreConsulta(Q_TituloPagarAnexos, "SEQUENCIAL_TITULO_PAGAR", chave);
    abreConsulta(Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR", chave);
    AbreTotalCusto();
    AbreModalidades();
    Edit2->clear();
    Label44->clear();

    // A record being edited without an origin gets "M" before the rules are computed, since they
    // read the origin.
    if (emEdicao() && campo("ORIGEM").asString().isEmpty())
        campo("ORIGEM").setValue(QStringLiteral("M"));
    const db::Result cheque = Database1().execute(payables::SqlPedidoCheque(), db::Params().set(QStringLiteral("CHAVE"), chave));
    if (cheque.rowCount() > 0 && cheque.value(0, 0).toInt() == 1)
        ui::information(QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"));

    // The edit rules, from the record as it stands.
    gerou_parcela = 0;
    LocalCobrancaPadrao();
    // The return's company, supplier, value and issue date are written before EntradaRegras() is
    // called, because it reads the company to decide whether an approved payable may be changed.
    if (lista_.utiliza_devolucao == 1 && emEdicao()) {
        campo("CODIGO_EMPRESA").setValue(lista_.v_EmpresaDevolucao);
        campo("CODIGO_FORNECEDOR").setValue(lista_.v_ClienteDevolucao);
        campo("RAZAO_SOCIAL_FORNECEDOR")
            .setValue(BuscaCampo("TRELM_MAT.Fornecedor", "Razao_Social", "Codigo_Fornecedor", "", lista_.v_ClienteDevolucao));
        campo("VALOR").setValue(lista_.v_ValorDevolucao);
        campo("DATA_EMISSAO").setValue(DataServidor());
    }
    AtualizaFechamentoCambio();
    const payables::ResultadoRegrasEdicao regras = payables::RegrasAoMostrar(EntradaRegras());
    // The rules may leave this flag unset, and the current value then stays.
    if (regras.alteraDistribuicao)
        altera_distribuicao = *regras.alteraDistribuicao;
    AplicaRegras(regras.controles);
    // The cost grid names the commitment column after the chart in use.
    DBGrid2->model()->setColumnTitle(2, regras.tituloColunaCusto);
    // The caller's payable starts no other one: the button stays on the tool bar, greyed; its
    // menu item goes.
    if (restringeNovo_) {
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
        Novo1->setVisible(false);
    }
    // Comes after AplicaRegras(), which could otherwise enable the group again.
    if (restringeNovo_ || fixaOrigem_)
        RG_Origem->setEnabled(false);
    if (lista_.utiliza_devolucao == 1)
        DBEdit1->setFocus();

    // Related documents.
    AbreDocumentos();
    exibeOrdemVenda();
    // Without a discount there is nothing for its date and type to describe, so both are disabled
    // after the rules, whatever those decided.
    const bool comDesconto = campo("DESCONTO").asFloat() != 0;
    if (!comDesconto) {
        DBDateEdit4->setEnabled(false);
        DBComboBox1->setEnabled(false);
    }

    // A payable opened for change takes the wallet value its lines give now (what was paid
    // outside the lines since its last save counts), stored when it moved.
    guardaCarteiraAoMostrar();
}

void TF_Titulo_Pagar_Detalhe::exibeOrdemVenda()
{
    const db::Result r = Database1().execute(payables::SqlOrdemVendaCompensada(),
                                             db::Params().set(QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_PAGAR").value()));
    // The panel needs a count above 0; no row counts as none.
    pnlOrdemVenda->setVisible(r.rowCount() > 0 && r.value(0, 0).toInt() > 0);
}

// ---- saving -----------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::desvinculaNotas()
{
    // Removes the link to the payable first and then the link of the invoice's due dates, both by
    // the payable's key. Grava() calls it from OnCommit so that both share the save's transaction.
    const db::Params p = db::Params().set(QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_PAGAR").value());
    Database1().execute(payables::SqlDesvinculaNotaTitulo(), p);
    Database1().execute(payables::SqlDesvinculaVencimentosNota(), p);
}

void TF_Titulo_Pagar_Detalhe::Grava()
{
    // The invoices are unlinked in the payable's own transaction, so a cancelled or failed save
    // keeps them.
    OnCommit = [this](bool exclusao) {
        // The same callback is told of deletions, which must neither unlink invoices nor generate
        // cost lines here.
        if (exclusao)
            return;
        if (desvincularNotas_)
            desvinculaNotas();
        // The invoice's cost lines, now that the payable's row is written.
        if (custoPendente_) {
            // The request is cleared before the lines are generated, so a failure does not leave
            // it standing, and gerandoCusto_ marks the time during which they are being written.
            custoPendente_ = false;
            gerandoCusto_ = true;
            try {
                payables::GeraCustoTituloPagar(Database1(), campo("SEQUENCIAL_NOTA_ENTRADA").value(),
                                               campo("SEQUENCIAL_TITULO_PAGAR").value(), DBDateEdit3->date());
            } catch (...) {
                // The flag must come down on failure too; the exception goes on so that the save
                // fails as a whole.
                gerandoCusto_ = false;
                throw;
            }
            gerandoCusto_ = false;
        }
    };
    // The wallet follows the payable's values whether or not the payment-method tab was visited.
    if (AtivaOuDesativa && emEdicao() && campo("DATA_BAIXA").isNull() && Q_Titulo_Modalidade->isActive()) {
        // Reached just for a payable being edited that has no settlement date and whose
        // payment-method lines are open. An empty optional means that the stored wallet value can
        // stay, which avoids a needless write.
        if (const std::optional<double> carteira = carteiraMovida(carteiraDasLinhas()))
            campo("VALOR_CARTEIRA").setAsFloat(*carteira);
    }
    gravando_ = true;
    // Drops any earlier request, so that the callback acts just on one raised during this save.
    custoPendente_ = false;
    try {
        TF_DetailGrid2::Grava();
    } catch (...) {
        // Both flags are reset before the exception goes on; otherwise the window would still
        // believe it was saving.
        gravando_ = false;
        custoPendente_ = false;
        throw;
    }
    gravando_ = false;
    // Counts completed saves: a failed one has already left through the exception.
    ++gravacoes_;
    if (Q_Custo_Titulo_Pagar->isActive())
        abreConsulta(Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR", campo("SEQUENCIAL_TITULO_PAGAR").value());
    if (desvincularNotas_) {
        // Cleared after a successful save only. If the save fails, the user's confirmation still
        // stands and the next attempt unlinks the invoices.
        desvincularNotas_ = false;
        abreConsulta(Q_NotaEntrada, "SEQUENCIAL_TITULO_PAGAR", campo("SEQUENCIAL_TITULO_PAGAR").value());
    }
}

// Saves and then calls Altera() to go on with the record, unlike Grava(), which ends with the
// save.
void TF_Titulo_Pagar_Detalhe::Gravar()
{
    Grava();
    Altera();
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick()
{
    // Runs before the checks, so that they see the fields after the exit handling.
    ExecutaOnExit();
    // The text is trimmed first, so a number made of spaces is refused like an empty one. The type
    // below follows the same rule.
    if (campo("NUMERO_TITULO").asString().trimmed().isEmpty()) {
        ui::error(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"));
        return;
    }
    if (campo("CODIGO_ESPECIE").asString().trimmed().isEmpty()) {
        ui::error(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"));
        return;
    }
    poeEmEdicao();
    // A return is saved and the window closed at once, without passing through the base class's
    // button handler.
    if (lista_.utiliza_devolucao == 1) {
        Gravar();
        close();
        return;
    }
    TF_DetailGrid2::B_GravaClick();
}

// Finishes the current payable before starting another: its cost lines are generated and its
// apportionment checked first. Verifica_Rateio() can abort, and then no new record is begun.
void TF_Titulo_Pagar_Detalhe::B_NovoClick()
{
    GeraCustoTituloPagar();
    Verifica_Rateio();
    poeEmEdicao();
    TF_DetailGrid2::B_NovoClick();
    b_parcela->setEnabled(true);
    if (B_Novo->isEnabled() && GrupoOrigem->checkedButton())
        GrupoOrigem->checkedButton()->setFocus();
    // The previous payable's rules may have left the company disabled, read-only or coloured, so
    // all three are undone for the new one.
    DBEdit20->setEnabled(true);
    DBEdit20->setReadOnly(false);
    DBEdit20->setPalette(QPalette());
    b_Empresa->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{AdrockDBCalcEdit4, DBDateEdit4, edmObservacao, edmObservacaoPagEletronico})
        w->setEnabled(true);
}

// Saves the payable, hands it to the installment generator and then reopens the payable that the
// generator names, in edit mode.
void TF_Titulo_Pagar_Detalhe::b_parcelaClick()
{
    ExecutaOnExit();
    // The test is for null, so a typed value of 0 passes.
    if (campo("VALOR").isNull()) {
        ui::error(QStringLiteral("Valor deve ser digitado !"));
        DBEdit4->setFocus();
        return;
    }
    GeraCustoTituloPagar();
    // Saves first, so that the generator works from the stored record; a payable that is settled
    // or merely viewed is not written.
    if (AtivaOuDesativa && campo("DATA_BAIXA").isNull() && emEdicao()) {
        if (lista_.utiliza_devolucao == 1)
            Gravar();
        else
            Grava();
    }
    if (!GeradorParcelas) {
        payables::JanelaIndisponivel(QStringLiteral("Gerar Parcelas Contas Pagar"));
        return;
    }
    // The key is read before the generator runs, as the dataset may be moved by it.
    const double atual = campo("SEQUENCIAL_TITULO_PAGAR").asFloat();
    const std::optional<double> novo = GeradorParcelas(*this);
    if (!novo)
        return;
    // No result means that the generator ended without installments to show, and the method has
    // already returned. A result of 0 stays on the current payable: with key 500, a 0 reopens 500
    // and a 731 opens 731.
    const double chave = *novo != 0 ? *novo : atual;
    dataset::Query& q = *MainTable;
    // The dataset is closed before its text and parameters change. The parameters are set after
    // setSql() because they belong to the text then in force.
    q.close();
    if (!lista_.sql_titulo_pagar.isEmpty())
        q.setSql(lista_.sql_titulo_pagar);
    q.setParam(QStringLiteral("EMPRESA"), 0, db::FieldType::Float);
    q.setParam(QStringLiteral("USUARIO"), UsuarioAtual(), db::FieldType::String);
    q.setParam(QStringLiteral("CHAVE"), chave, db::FieldType::Float);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.setParam(QLatin1String(p), QStringLiteral("S"), db::FieldType::String);
    lista_.AbreTitulos(false);
    q.edit();
    // The cost lines and their total follow the payable now shown.
    abreConsulta(Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR", chave);
    AbreTotalCusto();
    PageControl1->setCurrentWidget(TabSheet1);
    if (DBDateEdit2->isEnabled())
        DBDateEdit2->setFocus();
    // Makes FormCloseQuery() refresh the list when this window closes.
    gerou_parcela = 1;
}

// ---- closing ----------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::atualizaListaAposParcelas()
{
    // The key goes back to 0 so that the list is no longer tied to the single payable opened by
    // b_parcelaClick().
    lista_.Q_TituloPagar->close();
    lista_.Q_TituloPagar->setParam(QStringLiteral("CHAVE"), 0, db::FieldType::Float);
    // findData() gives -1 when no entry holds 0; max() then selects the first entry instead of
    // none.
    lista_.Combo_Empresa->setCurrentIndex(std::max(0, lista_.Combo_Empresa->findData(0)));
    lista_.CheckBox1->setChecked(true);
    lista_.CheckBox2->setChecked(false);
    lista_.CheckBox3->setChecked(false);
    lista_.ComboBox1->setCurrentIndex(0);
    lista_.ComboBox2->setCurrentIndex(0);
    lista_.Word_Search->setText(numero);
    // The click comes last, since the search it starts has to find the filters and the text
    // already in place.
    lista_.B_Pesquisa->click();
}

// Stops the closing, by means of an abort, when the due date falls short of the minimum term. The
// caller must catch platform::Abort, as FormCloseQuery() does.
void TF_Titulo_Pagar_Detalhe::verificaPrazoMinimo(bool pendente)
{
    const db::Result r = Database1().execute(
        payables::SqlPrazoMinimo(), db::Params()
                                        .set(QStringLiteral("CODIGO_EMPRESA_LOCAL"), campo("CODIGO_EMPRESA_LOCAL").value())
                                        .set(QStringLiteral("DATA_VENCIMENTO"), campo("DATA_VENCIMENTO").value(), db::FieldType::DateTime)
                                        .set(QStringLiteral("DATA_EMISSAO"), campo("DATA_EMISSAO").value(), db::FieldType::DateTime));
    int minimo = r.rowCount() > 0 ? r.value(0, 0).toInt() : 0;
    const int diferenca = r.rowCount() > 0 ? r.value(0, 1).toInt() : 0;
    if (pendente) {
        const db::Result e = Database1().execute(
            payables::SqlPrazoMinimoEmpenho(), db::Params()
                                                   .set(QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_PAGAR").value())
                                                   .set(QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value()));
        // Here -1 means that no row was found. A 0 is a real answer and replaces the general
        // minimum, so a general 10 with a commitment term of 0 turns the check off.
        const int empenho = e.rowCount() > 0 ? e.value(0, 0).toInt() : -1;
        if (empenho >= 0)
            minimo = empenho;
    }
    abreConsulta(Q_Conversao, "CHAVE", campo("SEQUENCIAL_TITULO_PAGAR").value());
    const bool alterado = emEdicao() && RegistroAlterado(MainTable);
    // With a minimum of 10, a difference of 7 is refused and 10 is accepted. A payable with rows
    // in Q_Conversao, or with changes still unsaved, is not held back.
    if (minimo > 0 && diferenca < minimo && Q_Conversao->isEmpty() && !alterado) {
        ui::information(QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo));
        PageControl1->setCurrentWidget(TabSheet1);
        if (DBDateEdit2->isEnabled())
            DBDateEdit2->setFocus();
        platform::silentAbort();
    }
}

// Returning false keeps the window open. Pending changes are settled first, and the apportionment
// and the minimum term are then checked on what remains.
bool TF_Titulo_Pagar_Detalhe::FormCloseQuery()
{
    if (!MainTable)
        return true;
    // A view never writes, whatever its controls show.
    if (AtivaOuDesativa == 0 && !MainTable->updatesPending() && ehConsulta())
        return true;
    AntesDePerguntar();
    // A lambda, because the answer is needed twice: before the question, and again for the term
    // check once the save or the cancellation may have changed it.
    const auto pendente = [this] {
        return (MainTable->cachedUpdates() && MainTable->updatesPending()) || RegistroAlterado(MainTable);
    };
    if (pendente()) {
        // For a return, answering No just skips the save; the edit is dropped by the cancel in
        // FormClose().
        if (lista_.utiliza_devolucao == 1) {
            if (ui::messageBox(QStringLiteral("Dados alterados. Deseja gravar o registro?"), QString(), ui::Icon::Question,
                               ui::Yes | ui::No) == ui::mrYes)
                Grava();
        } else if (!NO_Update) {
            switch (PerguntaGravar()) {
            case ui::mrCancel:
                return false;
            case ui::mrYes:
                Grava();
                break;
            // Any answer other than Yes or Cancel discards the changes and records in nao_gravou
            // that nothing was saved.
            default:
                Cancela();
                nao_gravou = true;
                break;
            }
        }
    }
    if (AtivaOuDesativa) {
        try {
            // An abort here means that the apportionment was not accepted, and it is turned into a
            // refusal to close.
            Verifica_Rateio();
        } catch (const platform::Abort&) {
            return false;
        }
        if (gerou_parcela == 1)
            atualizaListaAposParcelas();
        if (MainTable->isActive() && !MainTable->isEmpty()) {
            try {
                verificaPrazoMinimo(pendente());
            } catch (const platform::Abort&) {
                return false;
            }
        }
    }
    return true;
}

// Puts the design back for the next showing and cancels an edit still open, so that the shared
// dataset is not left in edit state.
void TF_Titulo_Pagar_Detalhe::FormClose()
{
    restauraDesenho();
    if (EmEdicao())
        MainTable->cancel();
}

// ---- the origin group -------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter() { oldOrigem = GrupoOrigem->checkedId(); }

void TF_Titulo_Pagar_Detalhe::RG_OrigemExit()
{
    // An exchange-rate payable without its contract goes on to the contract field.
    if (!MainTable || !MainTable->isActive() || MainTable->isEmpty())
        return;
    const QStringList valores = ValoresOrigem(academico_);
    const int indice = GrupoOrigem->checkedId();
    const QString origem = indice >= 0 && indice < valores.size() ? valores[indice] : QString();
    // Focus moves just when the field is visible and enabled.
    if (origem == QLatin1String("T") && campo("CONTRATO_CAMBIO").asInteger() == 0 && DBEdit18->isVisible()
        && DBEdit18->isEnabled())
        DBEdit18->setFocus();
}

// Follows a change of the origin's value, also when it comes from the record and not from a click.
// FormShow() calls it directly after the base showing.
void TF_Titulo_Pagar_Detalhe::RG_OrigemChange()
{
    if (!MainTable || !MainTable->isActive() || MainTable->isEmpty())
        return;
    payables::EntradaOrigemEscolhida e;
    e.indice = GrupoOrigem->checkedId();
    const QStringList valores = ValoresOrigem(academico_);
    e.origem = e.indice >= 0 && e.indice < valores.size() ? valores[e.indice] : QString();
    e.contratoCambio = campo("CONTRATO_CAMBIO").asInteger() != 0;
    // The full rule set is computed, but just the visibility of the eight controls named below is
    // taken from it; enabled states and colours stay for RG_OrigemClick() and the edit rules.
    const payables::MapaControles completo = payables::RegrasOrigemEscolhida(e);
    payables::MapaControles visiveis;
    for (const char* n : {"Label32", "TabSheet6", "Label40", "DBEdit18", "B_Contrato", "dbdtDocumento", "lblDocumento", "b_Matricula"})
        visiveis[QLatin1String(n)].visivel = completo.visivel(QLatin1String(n));
    // The value change shows or hides rows; which tab follows the click.
    visiveis[QStringLiteral("TabSheet6")].visivel = completo.visivel(QStringLiteral("Label32"));
    AplicaRegras(visiveis);
}

// Follows the user's choice: applies the full rules for the origin and, where invoices are linked,
// asks before letting them go.
void TF_Titulo_Pagar_Detalhe::RG_OrigemClick(int indice)
{
    if (!MainTable || !MainTable->isActive())
        return;
    const QStringList valores = ValoresOrigem(academico_);
    payables::EntradaOrigemEscolhida e;
    e.indice = indice;
    e.origem = indice >= 0 && indice < valores.size() ? valores[indice] : QString();
    e.estado = MainTable->state() == dataset::State::Edit ? EstadoRegistro::Edicao
        : MainTable->state() == dataset::State::Insert   ? EstadoRegistro::Insercao
                                                         : EstadoRegistro::Consulta;
    e.replicacao = BuscaConfig("utiliza_replicacao_dados").toInt() == 1;
    e.contratoCambio = campo("CONTRATO_CAMBIO").asInteger() != 0;
    e.fornecedorHabilitado = DBEdit2->isEnabled();
    AplicaRegras(payables::RegrasOrigemEscolhida(e));
    if (indice == 0 && emEdicao())
        campo("ORIGEM").setValue(QStringLiteral("M"));
    LocalCobrancaPadrao();
    // Positions 0 to 2 may keep linked invoices; from 3 on they must be given up.
    if (indice > 2 && Q_NotaEntrada->isActive() && !Q_NotaEntrada->isEmpty()) {
        if (ui::messageBox(QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?"), QString(),
                           ui::Icon::Warning, ui::Yes | ui::No) == ui::mrYes) {
            // Nothing is deleted yet: the flag makes the next Grava() unlink the invoices inside
            // its transaction, so cancelling the edit keeps them.
            desvincularNotas_ = true;
        } else if (oldOrigem >= 0 && oldOrigem < valores.size()) {
            // Refusal returns to the origin held on entering the group, and the field is rewritten
            // to match. setChecked() emits no click, and a position of -1, with nothing chosen
            // before, is skipped.
            GrupoOrigem->button(oldOrigem)->setChecked(true);
            poeEmEdicao();
            campo("ORIGEM").setValue(valores[oldOrigem]);
            RG_Origem->update();
            GrupoOrigem->button(oldOrigem)->setFocus();
        }
    }
}

// ---- the list's calls -------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::NovoRegistro(dataset::Query& titulo) { TF_DetailGrid2::NovoRegistro(titulo); }

void TF_Titulo_Pagar_Detalhe::AlteraRegistro(dataset::Query& titulo) { TF_DetailGrid2::AlteraRegistro(titulo); }

void TF_Titulo_Pagar_Detalhe::Visualiza(dataset::Query& titulo)
{
    // The dataset is adopted before the base class shows it for viewing.
    Adota(titulo);
    TF_DetailGrid2::ConsultaRegistro(titulo);
}

void TF_Titulo_Pagar_Detalhe::ExcluiRegistro(dataset::Query& titulo) { TF_DetailGrid2::ExcluiRegistro(titulo); }

void TF_Titulo_Pagar_Detalhe::MostraNovo(dataset::Query& titulo) { MostraRegistro(titulo); }

void TF_Titulo_Pagar_Detalhe::habilitaParcela(bool habilitado) { b_parcela->setEnabled(habilitado); }

void TF_Titulo_Pagar_Detalhe::mostraOrdemVenda(const QString& descricao) { lblOrdemVenda->setText(descricao); }

// Stores the wish alone; FormShow() acts on it, so this must be called before the window is shown.
// fixaOrigem() works the same way.
void TF_Titulo_Pagar_Detalhe::restringeNovo() { restringeNovo_ = true; }

void TF_Titulo_Pagar_Detalhe::fixaOrigem() { fixaOrigem_ = true; }

void TF_Titulo_Pagar_Detalhe::atualizaTotais(double chave) { abreConsulta(Q_Total, "CHAVE", chave); }

// Takes effect the next time AplicaRegras() runs, which puts the lock back after each set of
// rules, and lasts until restauraDesenho(). travaFornecedor() behaves alike.
void TF_Titulo_Pagar_Detalhe::travaValor() { travaValor_ = true; }

void TF_Titulo_Pagar_Detalhe::travaFornecedor() { travaFornecedor_ = true; }

void TF_Titulo_Pagar_Detalhe::focaDataDesconto()
{
    // A disabled control cannot take the focus, so the call then does nothing.
    if (DBDateEdit4->isEnabled())
        DBDateEdit4->setFocus();
}

void TF_Titulo_Pagar_Detalhe::focaEspecie()
{
    if (DBEdit15->isEnabled())
        DBEdit15->setFocus();
}

void TF_Titulo_Pagar_Detalhe::desabilitaDataEmissao() { DBDateEdit1->setEnabled(false); }

// Locks the company through the replication rule with its condition forced to true, then gives the
// field the colour of a button to show that it is closed.
void TF_Titulo_Pagar_Detalhe::bloqueiaEmpresa()
{
    payables::MapaControles m;
    payables::EmpresaPorReplicacao(true, m);
    m.pinta({"DBEdit20"}, CorControle::Botao);
    AplicaRegras(m);
}

void TF_Titulo_Pagar_Detalhe::habilitaOrigens(bool grupo) { RG_Origem->setEnabled(grupo); }

void TF_Titulo_Pagar_Detalhe::habilitaOrigem(payables::OrigemTitulo origem, bool habilitada)
{
    // The letters are indexed by the enum's numeric value, so their order must follow
    // OrigemTitulo: value 2 gives "A". A new origin needs its letter at the matching place.
    static const char* const valores = "MTADPCOL";
    const int posicao = payables::PosicaoOrigem(QString(QLatin1Char(valores[static_cast<int>(origem)])), academico_);
    // A negative position means that this origin has no button in the group in use, which depends
    // on academico_.
    if (posicao >= 0)
        ItensOrigem[posicao]->setEnabled(habilitada);
}

} // namespace trelm
