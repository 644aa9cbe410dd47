/*
 * Drives the window in which a cattle purchase settlement is built and corrected: rancher and
 * property are chosen, batches are added and removed, totals are shown and amounts are checked
 * before closing. The settlement row is the header window's Q_Acerto, which acerto() reads and
 * poe() writes. FormShow loads or zeroes the working totals and may fill in rancher, property and
 * batch without asking. SpeedButton4Click picks a batch and calculaEGrava computes and saves the
 * step; SpeedButton6Click unlinks a batch and then re-enters SpeedButton4Click with
 * cabecalho_->exclusao at 1. The header's exclusao and situacao_acerto carry the mode from one
 * step to the next, so they must be set before the call that reads them.
 */
#include "invoicing/U_ItemFaturamentoDetalhe.h"

#include "framework/login/U_LoginFaturamento.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/AbaDevolucoes.h"
#include "invoicing/CalculoAcerto.h"
#include "invoicing/ConsultaDetalhe.h"
#include "invoicing/ItemAcertoSQL.h"
#include "invoicing/JanelasAcerto.h"
#include "invoicing/NotaAcertoSQL.h"
#include "invoicing/RegrasAcerto.h"
#include "invoicing/SubTotalAcerto.h"
#include "invoicing/U_FaturamentoDetalhe.h"
#include "invoicing/U_FaturamentoEntrada.h"
#include "invoicing/U_FaturamentoEntradaAtalhos.h"
#include "invoicing/U_ItemFaturamentoDetalheJustificativaAdiantamento.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/format/Format.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace trelm {

namespace sql = invoicing::item_acerto_sql;
using invoicing::Redonda;

using invoicing::detalhe::executa;
using invoicing::detalhe::numeros;
using invoicing::detalhe::primeiro;

namespace {

// Numbers only go into the pick lists' statements, which take no parameters.
QString numero(const QVariant& v) { return QString::number(qlonglong(v.toDouble())); }

} // namespace

// One slot shared by all windows of this class. It is returned by reference so that another unit
// can assign the step; until then it is an empty function, and OnCommit tests for that before
// calling it.
std::function<void(TF_ItemFaturamentoDetalhe&)>& TF_ItemFaturamentoDetalhe::GeracaoNotaEntrada()
{
    // A function-local static is built on first use, so a unit that assigns the step during its
    // own static initialisation still finds a constructed object.
    static std::function<void(TF_ItemFaturamentoDetalhe&)> passo;
    return passo;
}

// Binds the editors to the header's row and wires the handlers. The header pointer is used at once
// and for the whole life of the window, so it must not be null and must outlive the window.
TF_ItemFaturamentoDetalhe::TF_ItemFaturamentoDetalhe(TF_FaturamentoDetalhe* cabecalho)
    : TCF_ItemFaturamentoDetalhe(cabecalho)
    , cabecalho_(cabecalho)
{
    // The window opens no settlement query of its own: MainTable and the bound editors share the
    // header's dataset, so whatever the header does to its current row or edit state is seen here
    // at once.
    dataset::Query* q = cabecalho_->Q_Acerto;
    MainTable = q;
    // The header reads the legal-entity invoice typed here (its list and the value return's remark).
    cabecalho_->NotaPJ = [self = QPointer<TF_ItemFaturamentoDetalhe>(this)] {
        // The callback lives in the header and can be called after this window is gone. The
        // QPointer then reads null and an empty structure is returned, where a plain captured
        // pointer would dangle.
        NotaPessoaJuridica nf;
        if (!self)
            return nf;
        nf.nota = self->E_NotaEntrada->text();
        nf.especie = self->E_EspecieNota->text();
        nf.serie = self->E_SerieNota->text();
        nf.valor = self->E_ValorNota->text();
        nf.valorComplemento = self->E_ValorComplemento->text();
        nf.complemento = self->CheckBox2->isChecked();
        nf.notaComplemento = self->E_NotaComplemento->text();
        nf.especieComplemento = self->E_EspecieComplemento->text();
        nf.serieComplemento = self->E_SerieComplemento->text();
        return nf;
    };
    ui::FieldBinding::dateEdit(DBDateEdit1, q, QStringLiteral("DATA"));
    ui::FieldBinding::lineEdit(DBEdit1, q, QStringLiteral("CODIGO_ENTIDADE"));
    ui::FieldBinding::lineEdit(DBEdit2, q, QStringLiteral("ID_PROPRIEDADE_RURAL"));
    ui::FieldBinding::dateEdit(E_DataIcms, q, QStringLiteral("DATA_ICMS"));
    ui::FieldBinding::lineEdit(E_CidadeIcms, q, QStringLiteral("CIDADE_ICMS"));
    ui::FieldBinding::lineEdit(E_EspecieIcms, q, QStringLiteral("ESPECIE_ICMS"));
    ui::FieldBinding::lineEdit(E_SerieIcms, q, QStringLiteral("SERIE_ICMS"));
    ui::FieldBinding::memo(M_DocumentoIcms, q, QStringLiteral("DOCUMENTO_ICMS"));
    // Forces capitals while typing. setText moves the cursor to the end, so its position is saved
    // and put back; without that, a letter typed in the middle of a word would throw the cursor to
    // the end. textEdited fires only for user input, so the setText inside does not call this slot
    // again.
    for (QLineEdit* e : {E_CidadeIcms, E_EspecieIcms, E_SerieIcms})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int c = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(c);
        });
    // eventFilter watches these four for focus: entering one of them sets situacao_acerto to D,
    // which turns the next save into one of the ICMS statement only.
    for (QWidget* w : std::initializer_list<QWidget*>{E_DataIcms, E_CidadeIcms, E_EspecieIcms, E_SerieIcms})
        w->installEventFilter(this);

    // The button and its menu action share one handler. The handlers refuse or fail by throwing,
    // and ui::guarded stands between them and Qt, whose event delivery must not be crossed by an
    // exception.
    connect(SpeedButton4, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton4Click(); }));
    connect(AdicionaLote1, &QAction::triggered, this, ui::guarded([this] { SpeedButton4Click(); }));
    connect(SpeedButton6, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton6Click(); }));
    connect(ExcluiLote1, &QAction::triggered, this, ui::guarded([this] { SpeedButton6Click(); }));
    // The payment-line handler, which edits nothing for this sender.
    connect(ModificaLote1, &QAction::triggered, this, ui::guarded([this] { SpeedButton1Click(AcaoPagamento::Nenhuma); }));
    connect(SpeedButton12, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton12Click(); }));
    connect(SpeedButton9, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton9Click(); }));
    // editingFinished comes from Return or from leaving the editor, not from values written into
    // the row by code. Code that fills in the rancher or the property therefore calls DBEdit1Exit
    // or DBEdit2Exit itself.
    connect(DBEdit1, &QLineEdit::editingFinished, this, ui::guarded([this] { DBEdit1Exit(); }));
    connect(DBEdit2, &QLineEdit::editingFinished, this, ui::guarded([this] { DBEdit2Exit(); }));
    connect(CheckBox2, &QCheckBox::clicked, this, ui::guarded([this] { CheckBox2Click(); }));
    connect(Atalhos1, &QAction::triggered, this, ui::guarded([this] { Atalhos1Click(); }));
    connect(B_CalcularTFSA, &QPushButton::clicked, this, ui::guarded([this] { B_CalcularTFSAClick(); }));
    connect(btnFundepec, &QPushButton::clicked, this, ui::guarded([this] { btnFundepecClick(); }));
    connect(btnDisponibilidadeCaixa, &QPushButton::clicked, this, ui::guarded([this] { btnDisponibilidadeCaixaClick(); }));
    connect(SpeedButton17, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton17Click(); }));
    connect(SpeedButton19, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton19Click(); }));
    connect(SpeedButton18, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton18Click(); }));
    connect(SpeedButton20, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton20Click(); }));
    ligaNotasFiscais();
    ligaPagamentos();
    // The widget context limits each F3 to its own editor, which lets the same key open two
    // different pick lists. The key clicks the button instead of calling the handler, so when
    // travaIdentificacao has disabled the button the key does nothing either.
    auto* f3Pecuarista = new QShortcut(QKeySequence(Qt::Key_F3), DBEdit1, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f3Pecuarista, &QShortcut::activated, SpeedButton12, &QToolButton::click);
    auto* f3Propriedade = new QShortcut(QKeySequence(Qt::Key_F3), DBEdit2, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f3Propriedade, &QShortcut::activated, SpeedButton9, &QToolButton::click);
    auto* ctrlF12 = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12), this);
    connect(ctrlF12, &QShortcut::activated, this, [this] {
        // isHidden tells whether this button was itself hidden. isVisible would also be false
        // while the button merely sits on a tab that is not in front, and the toggle would then
        // show it again instead of hiding it.
        const bool mostra = btnFundepec->isHidden();
        btnFundepec->setVisible(mostra);
        btnFundepec->setEnabled(mostra);
    });
    AbaDevolucoes = new TF_AbaDevolucoes(*this, TS_Devolucoes);
    // A saved or deleted return changes the settlement's payment lines and occurrences.
    connect(AbaDevolucoes, &TF_AbaDevolucoes::devolucoesAlteradas, this, [this] {
        // Returns can change while no invoice list is open; there is then no selected invoice
        // whose payment lines could be read again.
        if (Q_AcertoNotaFiscal->isActive())
            Q_AcertoNotaFiscalAfterScroll();
    });
    // Saving the settlement: the incoming invoice's generation joins the save when it exists.
    OnCommit = [this](bool exclusao) {
        // calculaEGrava calls this inside its transaction, so a failure in the generated step
        // undoes the settlement row as well. A deletion never generates an invoice.
        if (!exclusao && GeracaoNotaEntrada())
            GeracaoNotaEntrada()(*this);
    };
}

// --- small helpers ---------------------------------------------------------------------------

QVariant TF_ItemFaturamentoDetalhe::acerto(const char* campo) const
{
    // Gives a null value when the query is closed, has no row or lacks the column. Callers rely on
    // this: a null converts to 0 or to empty text, so a test such as SEQUENCIAL_NOTA_ENTRADA <= 0
    // also covers a settlement that has no invoice yet. A row being inserted is let through
    // although the query may still count as empty.
    dataset::Query* q = cabecalho_->Q_Acerto;
    if (!q->isActive() || (q->isEmpty() && q->state() != dataset::State::Insert))
        return QVariant();
    dataset::Field* f = q->findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

// Writes one column of the settlement, opening the row for editing first when needed, so callers
// need not look at the dataset's state. The value is only in the row being edited; it reaches the
// database with the next save.
void TF_ItemFaturamentoDetalhe::poe(const char* campo, const QVariant& valor)
{
    dataset::Query* q = cabecalho_->Q_Acerto;
    if (q->state() != dataset::State::Insert && q->state() != dataset::State::Edit)
        q->edit();
    q->fieldByName(QString::fromLatin1(campo)).setValue(valor);
}

// Q_Entidade has to be reopened to follow the rancher code now in the row. Call this before
// idEntidadeAtual or before reading TIPO_ENTIDADE, otherwise the previous rancher's data is used.
void TF_ItemFaturamentoDetalhe::abreEntidade()
{
    Q_Entidade->close();
    Q_Entidade->setParam(QStringLiteral("CODIGO_ENTIDADE"), acerto("CODIGO_ENTIDADE"), db::FieldType::Float);
    Q_Entidade->open();
}

// Reads the rancher that abreEntidade last opened. No rancher gives 0 and not null, so the value
// can go into a statement's parameter or text as a number.
QVariant TF_ItemFaturamentoDetalhe::idEntidadeAtual() const
{
    return Q_Entidade->isEmpty() ? QVariant(0) : Q_Entidade->fieldByName(QStringLiteral("ID_ENTIDADE")).value();
}

// gravadoAntesDasNotas_ is raised by VinculaNotaFiscalProdutor when it stores the row early, and
// lowered by calculaEGrava once a step has been committed. Testing only the dataset's Insert state
// would cut short the automatic choice of a batch in that interval.
bool TF_ItemFaturamentoDetalhe::inserindo() const
{
    // Stored before its producer invoices were linked, the settlement is still the new one the
    // window is building until its first batch is posted.
    return cabecalho_->Q_Acerto->state() == dataset::State::Insert || gravadoAntesDasNotas_;
}

double TF_ItemFaturamentoDetalhe::empresa() const { return cabecalho_->EmpresaOrdem().toDouble(); }

// A parameter that cannot be read counts as 0. Switches are compared with 1 and so read as off,
// while rates and amounts become 0.
double TF_ItemFaturamentoDetalhe::parametro(const char* campo) const
{
    dataset::Query* p = cabecalho_->Q_Parametros;
    if (!p->isActive() || p->isEmpty())
        return 0;
    dataset::Field* f = p->findField(QString::fromLatin1(campo));
    return f ? f->asFloat() : 0;
}

// Shows the message first and then brings the given tab to the front, so the user lands where the
// correction is made.
void TF_ItemFaturamentoDetalhe::aviso(const QString& texto, QWidget* aba)
{
    ui::warning(texto, QStringLiteral("Atenção"));
    if (aba) {
        // A page of a QTabWidget is a child of the internal stacked widget, whose parent is the
        // tab widget; hence the two steps up. If the page is not placed like that, the cast gives
        // null and only the message is shown.
        if (auto* abas = qobject_cast<QTabWidget*>(aba->parentWidget() ? aba->parentWidget()->parentWidget() : nullptr))
            abas->setCurrentWidget(aba);
    }
}

// Null means that no batch is selected or the settlement has none. SpeedButton6Click stops on it,
// while SpeedButton4Click converts it to 0 to recompute an emptied settlement.
QVariant TF_ItemFaturamentoDetalhe::LoteAtual() const
{
    if (!Q_LotesAbatidos->isActive() || Q_LotesAbatidos->isEmpty())
        return QVariant();
    return Q_LotesAbatidos->fieldByName(QStringLiteral("ID_LOTE_ABATE")).value();
}

// Compares the state of the property with that of the company. It also leaves Q_Estado open on the
// current property, and calculaEGrava reads CODIGO_REGIAO_UF from it; some callers want only this
// effect and ignore the result. A property without a row reads as an empty state, which differs
// from any state the company has.
bool TF_ItemFaturamentoDetalhe::foraDoEstado()
{
    Q_Estado->close();
    Q_Estado->setParam(QStringLiteral("ID_PROPRIEDADE_RURAL"), acerto("ID_PROPRIEDADE_RURAL"), db::FieldType::Float);
    Q_Estado->open();
    const QString uf = Q_Estado->isEmpty() ? QString() : Q_Estado->fieldByName(QStringLiteral("UF")).asString();
    const QString ufEmpresa = executa(sql::Empresa(), numeros({{"codigo_empresa", empresa()}})).value(0, 0).toString();
    return uf != ufEmpresa;
}

// --- show ------------------------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::FormShow()
{
    // The order matters: lists and locks first, then the working totals, then the automatic
    // choices for a new settlement, which use those lists and can already save a batch. What
    // depends on the result, such as rates, visible amounts and mostradoComLotes_, is settled
    // after that.
    TCF_ItemFaturamentoDetalhe::FormShow();
    // Cleared here and set again near the end from the batch list. FormClose uses it to recognise
    // a settlement that had batches when shown and has none when closed.
    mostradoComLotes_ = false;
    const bool pessoaJuridica = acerto("ACERTO_PESSOA_JURIDICA").toDouble() == 1;
    TF_FaturamentoEntrada* principal = cabecalho_->Principal();

    // 3. TFSA.
    const bool tfsa = parametro("TFSA_UTILIZA") == 1;
    B_CalcularTFSA->setVisible(tfsa);
    if (tfsa) {
        const double desconto = primeiro(executa(sql::NotaEntradaTfsa(), numeros({{"sequencial_nota_entrada", acerto("SEQUENCIAL_NOTA_ENTRADA")}})));
        // The caption doubles as state: B_CalcularTFSAClick compares it to decide between
        // calculating and undoing. Both texts must stay identical in the two places, the ampersand
        // included.
        B_CalcularTFSA->setText(desconto <= 0 ? QStringLiteral("Calcular &TFSA") : QStringLiteral("Desfazer &TFSA"));
    }
    // 4.
    cabecalho_->conta_lotes = primeiro(executa(sql::ContaLotesAbatidos(), numeros({{"ID_ACERTO", acerto("ID_ACERTO")}})));
    gravouJustificativa = false;
    if (principal && principal->Q_Parametros->isActive() && !principal->Q_Parametros->isEmpty())
        if (dataset::Field* f = principal->Q_Parametros->findField(QStringLiteral("FUNCAO")))
            Atalhos1->setShortcut(QKeySequence(f->asString()));
    // 5. The lists.
    AbreNotasFiscais();
    Q_NotaFiscalProdutor->close();
    Q_NotaFiscalProdutor->setParam(QStringLiteral("ID_ACERTO"), acerto("ID_ACERTO"), db::FieldType::Float);
    Q_NotaFiscalProdutor->open();
    // 6.
    PageControl1->setTabVisible(PageControl1->indexOf(TS_Documentos), !pessoaJuridica);
    // 7. Editing state.
    const bool editavel = (acerto("ENCERRADO").toDouble() != 1 || inserindo()) && acerto("SITUACAO").toString() != QLatin1String("C");
    AtivaQuery();
    // Editable means still open, or still being built, and in no case with SITUACAO at C. The call
    // follows AtivaQuery, which has just reloaded the batches and set the locks on rancher,
    // property and date.
    HabilitaBotoes(editavel);
    // 8.
    PageControl2->setCurrentIndex(0);
    if (principal && principal->F_FaturamentoEntradaAtalhos)
        principal->F_FaturamentoEntradaAtalhos->HabilitaBotoes(false, true);
    // 9.
    HabilitaNotaTerceiros(cabecalho_->CB_NFTerceiros->isChecked());
    L_AliquotaPecuarista->setText(QString::number(BuscaAliquotaFunrural()));
    // 10.
    if (inserindo()) {
        // These members keep their values between openings of the window, so a new settlement must
        // clear them or it would start with the previous one's amounts.
        valor_bruto = despesas_acessorias = subtotal = subtotal_nota = desconto = aliquota_funrural = adiantamento =
            total_liquido = bonus_fidelidade = bonus_qualidade = perc_bonus_fidelidade = perc_bonus_qualidade = 0;
        cabecalho_->exclusao = 0;
    } else {
        subtotal = acerto("VALOR_BRUTO").toDouble();
        // Rebuilds the working totals from the stored row. With a gross value of 10,000 and
        // ICMS_ORIGEM of 700, subtotal is 10,000 and subtotal_nota 9,300.
        subtotal_nota = subtotal - acerto("ICMS_ORIGEM").toDouble();
        aliquota_funrural = acerto("ALIQUOTA_FUNRURAL").toDouble();
        desconto = acerto("VALOR_FUNRURAL").toDouble();
        total_liquido = acerto("VALOR_LIQUIDO").toDouble();
    }
    // 11.
    Q_Adiantamentos->close();
    Q_Adiantamentos->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), cabecalho_->OrdemCompra(), db::FieldType::Float);
    Q_Adiantamentos->open();
    // Together with Q_Adiantamentos, opened just above, this decides adiantamentoDeduzido. Both
    // must be loaded before the first habilitaTxtTotais or calculaEGrava of this opening.
    deduz_adiantamento = primeiro(executa(sql::TempAdiantamentoDeduz(), numeros({{"id_ordem_compra_gado", cabecalho_->OrdemCompra()}})));
    // 12. The automatic road of a new settlement.
    if (inserindo()) {
        const QVariant tipo = executa(sql::TipoEntidade(), numeros({{"CODIGO_TIPO_POPRIETARIO", 5}})).value(0, 0);
        const db::Result entidades =
            executa(sql::ContaEntidade(), numeros({{"id_ordem_compra_gado", cabecalho_->OrdemCompra()}, {"id_tipo_entidade", tipo}}));
        // Only an order with exactly one rancher is filled in automatically. With none or several
        // the editor is left for the user.
        if (entidades.rowCount() == 1) {
            poe("CODIGO_ENTIDADE", entidades.value(0, 0));
            DBEdit1Exit();
        }
        // Must follow the writing of CODIGO_ENTIDADE, because the properties are counted for the
        // rancher that this opens.
        abreEntidade();
        const QVariant idEntidade = idEntidadeAtual();
        const db::Result propriedades =
            executa(sql::ContaPropriedade(), numeros({{"id_entidade", idEntidade}, {"id_ordem_compra_gado", cabecalho_->OrdemCompra()}}));
        if (propriedades.rowCount() == 1) {
            poe("ID_PROPRIEDADE_RURAL", propriedades.value(0, 0));
            // DBEdit2Exit links the producer invoices only when the rancher has more than one
            // property in the order. With a single one the link is made here, and it has to come
            // before DBEdit2Exit, whose automatic batch requires the invoices to be there.
            if (!pessoaJuridica)
                VinculaNotaFiscalProdutor(acerto("ID_PROPRIEDADE_RURAL"), 0, acerto("ID_ACERTO"), cabecalho_->OrdemCompra());
            PageControl1->setCurrentWidget(TS_Lotes);
            // Can go as far as choosing and saving the only open batch, so inserindo() may change
            // from true to false during this call.
            DBEdit2Exit();
        }
    } else {
        // 13.
        abreEntidade();
    }
    // 14.
    foraDoEstado();
    // Asked again because the automatic road above may have saved the settlement. calculaEGrava
    // takes expenses and advance from these two header members and not from the row, so for an
    // existing settlement they must be loaded before any batch is added or removed.
    if (!inserindo()) {
        cabecalho_->desconto_pf = acerto("VALOR_DESPESAS").toDouble();
        cabecalho_->adiantamento = acerto("VALOR_ADIANTAMENTO").toDouble();
    }
    // Worked out a second time because the rancher code may have been filled in since the first.
    L_AliquotaPecuarista->setText(QString::number(BuscaAliquotaFunrural()));
    // 15. The invoice issued by others is typed in the settlement invoice editors.
    for (QWidget* w : CamposNotaTerceiros)
        w->setVisible(false);
    GB_NotaTerceiros->setVisible(pessoaJuridica);
    // 16.
    mostradoComLotes_ = Q_LotesAbatidos->isActive() && !Q_LotesAbatidos->isEmpty();
    // 17. Financial generation of the entry category.
    const db::Result gera = executa(sql::GeraFinanceiro(), numeros({{"CODIGO_EMPRESA", empresa()},
                                                                    {"SEQUENCIAL_CATEGORIA_ENTRADA", cabecalho_->Categoria()}}));
    // An entry category without a configuration row counts as one that generates financial
    // records. Only a row with a value other than 1 disables the tabs and shows the notice panel.
    const bool financeiro = gera.rowCount() == 0 || gera.value(0, 0).toDouble() == 1;
    P_SemFinanceiro->setVisible(!financeiro);
    for (int i = 0; i < PageControl2->count(); ++i)
        PageControl2->setTabEnabled(i, financeiro);
    // 18.
    habilitaTxtTotais();
    // 19., 20.
    const bool alcada = parametro("ATIVA_ALCADA_COMPRA") == 1;
    btnDisponibilidadeCaixa->setVisible(alcada);
    // Columns are looked up by field name, so the grid's column order can change without touching
    // this. The widths are adjusted only after the columns have been shown or hidden.
    for (const char* c : {"CAIXA_DISPONIVEL", "STATUS_CX"})
        DBGrid2->view()->setColumnHidden(DBGrid2->model()->columnOf(QString::fromLatin1(c)), !alcada);
    AjustaColunasGrid(DBGrid2);
    QString ressarcimento;
    if (principal && principal->Q_Parametros->isActive() && !principal->Q_Parametros->isEmpty())
        if (dataset::Field* f = principal->Q_Parametros->findField(QStringLiteral("RESSARCIMENTO_AUTOMATICO")))
            ressarcimento = f->asString();
    // Only an explicit N hides the refund. If the parameter cannot be read, the label and the
    // column stay visible.
    L_Ressarcimento->setVisible(ressarcimento != QLatin1String("N"));
    DBGrid3->view()->setColumnHidden(DBGrid3->model()->columnOf(QStringLiteral("VALOR_RESSARCIMENTO")),
                                     ressarcimento == QLatin1String("N"));
    // Repeated on purpose: the refund amount follows the visibility of L_Ressarcimento, which was
    // decided only after the previous call.
    habilitaTxtTotais();
}

// Reloads what hangs on the settlement. The locks are worked out from the batch list, so
// travaIdentificacao must run after the list has been reopened.
void TF_ItemFaturamentoDetalhe::AtivaQuery()
{
    Q_LotesAbatidos->close();
    Q_LotesAbatidos->setParam(QStringLiteral("ID_ACERTO"), acerto("ID_ACERTO"), db::FieldType::Float);
    Q_LotesAbatidos->open();
    travaIdentificacao();
    AbaDevolucoes->AtivaDevolucoes();
}

void TF_ItemFaturamentoDetalhe::travaIdentificacao()
{
    // Rancher, property and date change only while nothing hangs on them.
    const bool livre = Q_LotesAbatidos->isEmpty() && acerto("SEQUENCIAL_NOTA_ENTRADA").toDouble() <= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{DBDateEdit1, DBEdit1, DBEdit2, SpeedButton12, SpeedButton9})
        w->setEnabled(livre);
}

// Redraws the totals panel from the stored columns and from what CalculaPainel derives from them.
// It only reads the settlement, so it can be called after any change; amounts not yet written with
// poe() do not appear.
void TF_ItemFaturamentoDetalhe::habilitaTxtTotais()
{
    const bool comLotes = Q_LotesAbatidos->isActive() && !Q_LotesAbatidos->isEmpty();
    auto valor = [this](const char* campo) { return acerto(campo).toDouble(); };
    invoicing::EntradaPainel e;
    e.valorNegociado = valor("TOTAL_PRECO_OC");
    e.icmsOrigem = valor("ICMS_ORIGEM");
    e.icmsFrete = valor("ICMS_ORIGEM_FRETE");
    e.bonusQualidade = valor("VALOR_BONUS_QUALIDADE");
    e.bonusFidelidade = valor("VALOR_BONUS_FIDELIDADE");
    e.incentivo = valor("VALOR_INCENTIVO");
    e.funrural = valor("VALOR_FUNRURAL");
    e.fundeinfra = valor("VALOR_FUNDEINFRA");
    e.fundesa = valor("VALOR_FUNDESA");
    // The header's FUNDEPEC column stands for whichever fund the settlement holds; the panel
    // takes each fund on its own line.
    const QVariant id = acerto("ID_ACERTO");
    // A settlement without an id has no retention to look up, so the query is skipped and 0 is
    // used.
    e.fundepec = id.isNull() ? 0 : primeiro(executa(sql::ValorFundepecGravado(), numeros({{"ID_ACERTO", id}})));
    e.despesas = valor("VALOR_DESPESAS");
    e.adiantamento = valor("VALOR_ADIANTAMENTO");
    e.deduzAdiantamento = adiantamentoDeduzido();
    e.valorLiquido = valor("VALOR_LIQUIDO");
    const invoicing::Painel painel = invoicing::CalculaPainel(e);
    const std::map<QString, double> calculados{{QStringLiteral("CUSTO_TOTAL"), painel.custoTotal},
                                               {QStringLiteral("VALOR_FUNDEPEC"), e.fundepec},
                                               {QStringLiteral("OUTROS_AJUSTES"), painel.outros},
                                               {QStringLiteral("CUSTO_LIQUIDO"), painel.totalLiquido},
                                               {QStringLiteral("VALOR_LIQUIDO_TELA"), painel.totalPagar}};
    // The two lists run in parallel: caption i belongs to value i. The size checks allow a value
    // that has no caption.
    for (int i = 0; i < ValoresTotais.size(); ++i) {
        QLabel* l = ValoresTotais[i];
        const QString campo = l->property("campo").toString();
        const auto calculado = calculados.find(campo);
        // Each label carries the name of its column in the property "campo". A name found among
        // the derived values takes that value; any other is read straight from the settlement, so
        // a new plain column needs only a label with that property.
        const double v = calculado != calculados.end() ? calculado->second : acerto(campo.toLatin1().constData()).toDouble();
        // What no other line explains shows only when there is some (the panel's last line).
        const bool eventual = campo == QLatin1String("OUTROS_AJUSTES");
        // Without batches no value shows, though the ordinary captions stay. With batches, an
        // ordinary line at 0 is shown as 0.00, while OUTROS_AJUSTES at 0 disappears together with
        // its caption.
        const bool visivel = comLotes && (!eventual || v != 0);
        l->setVisible(visivel);
        if (i < RotulosTotais.size())
            RotulosTotais[i]->setVisible(!eventual || visivel);
        // The rate as it is stored, with its four decimals: the Funrural shown is worked out on it.
        l->setText(format::formatFloat(campo == QLatin1String("ALIQUOTA_FUNRURAL") ? QStringLiteral("##,###,##0.0000")
                                                                                    : QStringLiteral("##,###,##0.00"),
                                       v));
        // The caption changes with the decision taken in CalculaPainel, so the reader can see
        // whether the advance was subtracted from the total to pay.
        if (campo == QLatin1String("VALOR_ADIANTAMENTO") && i < RotulosTotais.size())
            RotulosTotais[i]->setText(painel.deduzido ? QStringLiteral("Adiantamento (-)") : QStringLiteral("Adiantamento (não deduzido)"));
    }
    V_Ressarcimento->setVisible(comLotes && L_Ressarcimento->isVisible());
    V_Ressarcimento->setText(format::formatFloat(QStringLiteral("##,###,##0.00"), acerto("VALOR_RESSARCIMENTO").toDouble()));
    DBText1->setText(acerto("PROPRIETARIO").toString());
    DBText2->setText(acerto("DESCRICAO").toString());
}

// Either source is enough. Both were loaded by FormShow, so the answer comes from memory and
// causes no query.
bool TF_ItemFaturamentoDetalhe::adiantamentoDeduzido() const
{
    // The order's first advance decides, or a pending advance marked to deduct.
    const bool deduzPrimeiro = Q_Adiantamentos->isActive() && !Q_Adiantamentos->isEmpty() &&
                               Q_Adiantamentos->findField(QStringLiteral("DEDUZ_ACERTO_FINAL")) &&
                               Q_Adiantamentos->fieldByName(QStringLiteral("DEDUZ_ACERTO_FINAL")).asFloat() != 0;
    return deduzPrimeiro || deduz_adiantamento != 0;
}

// Turning the fields off also empties them. Turning them on is refused while the settlement
// already has a stored complement invoice, so its number, kind and series cannot be typed over.
void TF_ItemFaturamentoDetalhe::HabilitaNotaComplemento(bool ligado)
{
    if (ligado && acerto("SEQUENCIAL_NOTA_COMPLEMENTO").toDouble() > 0)
        return;
    for (QLineEdit* e : {E_NotaComplemento, E_EspecieComplemento, E_SerieComplemento}) {
        e->setEnabled(ligado);
        if (!ligado)
            e->clear();
    }
}

void TF_ItemFaturamentoDetalhe::HabilitaNotaTerceiros(bool ligado)
{
    // The complement fields are emptied and locked first; only the first branch below fills them
    // again, from the stored complement.
    HabilitaNotaComplemento(false);
    const bool pessoaJuridica = acerto("ACERTO_PESSOA_JURIDICA").toDouble() == 1;
    // Three cases. A legal-entity settlement with a stored invoice shows its data locked. Switched
    // on without such an invoice, the fields open for typing. Switched off, everything is locked,
    // the texts are emptied and the amounts return to 0.
    if (ligado && pessoaJuridica && acerto("SEQUENCIAL_NOTA_ENTRADA").toDouble() > 0) {
        for (QLineEdit* e : {E_NotaEntrada, E_EspecieNota, E_SerieNota, E_ValorNota})
            e->setEnabled(false);
        E_NotaEntrada->setText(acerto("NOTA_ENTRADA").toString());
        E_EspecieNota->setText(acerto("ESPECIE_NOTA_ENTRADA").toString());
        E_SerieNota->setText(acerto("SERIE_NOTA_ENTRADA").toString());
        E_ValorNota->setText(format::formatFloat(QStringLiteral("##,###,##0.00"),
                                                 invoicing::TotalNotasPessoaJuridica(acerto("ID_ACERTO"))));
        if (acerto("SEQUENCIAL_NOTA_COMPLEMENTO").toDouble() > 0) {
            // setChecked does not emit clicked, so CheckBox2Click does not run and the complement
            // fields stay locked while the stored values are put into them.
            CheckBox2->setChecked(true);
            E_NotaComplemento->setText(acerto("NOTA_ENTRADA_COMPLEMENTO").toString());
            E_EspecieComplemento->setText(acerto("ESPECIE_NOTA_COMPLEMENTO").toString());
            E_SerieComplemento->setText(acerto("SERIE_NOTA_COMPLEMENTO").toString());
            E_ValorComplemento->setText(format::formatFloat(QStringLiteral("##,###,##0.00"),
                                                            acerto("VALOR_TOTAL_NOTA_COMPLEMENTO").toDouble()));
        }
    } else if (ligado) {
        for (QWidget* w : std::initializer_list<QWidget*>{E_NotaEntrada, E_EspecieNota, E_SerieNota, CheckBox2, E_ValorNota})
            w->setEnabled(true);
        // The complement's amount is never typed: SpeedButton6Click works it out from the gross
        // value, the invoices and the returns.
        E_ValorComplemento->setEnabled(false);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{E_NotaEntrada, E_EspecieNota, E_SerieNota, CheckBox2})
            w->setEnabled(false);
        CheckBox2->setChecked(false);
        for (QLineEdit* e : {E_NotaEntrada, E_EspecieNota, E_SerieNota, E_NotaComplemento, E_EspecieComplemento,
                             E_SerieComplemento})
            e->clear();
        for (QLineEdit* e : {E_ValorNota, E_ValorComplemento}) {
            e->setText(QStringLiteral("0"));
            e->setEnabled(false);
        }
    }
}

void TF_ItemFaturamentoDetalhe::CheckBox2Click() { HabilitaNotaComplemento(CheckBox2->isChecked()); }

// --- rancher and property --------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::DBEdit1Exit()
{
    // Copies the rancher's name into the settlement so that the panel can show it. An empty or
    // zero code leaves the name as it was.
    const QVariant codigo = acerto("CODIGO_ENTIDADE");
    if (codigo.isNull() || codigo.toDouble() == 0)
        return;
    poe("PROPRIETARIO", BuscaCampo("TRELM_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", codigo));
    habilitaTxtTotais();
}

void TF_ItemFaturamentoDetalhe::SpeedButton12Click()
{
    DBEdit1->setFocus();
    const QVariant tipo = executa(sql::TipoEntidade(), numeros({{"CODIGO_TIPO_POPRIETARIO", 5}})).value(0, 0);
    QString texto = sql::PesquisaPecuarista();
    // The pick list takes finished text, so the values are written into it. numero() reduces each
    // to a whole number: 12.0 becomes 12, and null or text that is not a number becomes 0, so
    // nothing but digits and a sign enters the statement.
    texto.replace(QStringLiteral(":ID_TIPO_ENTIDADE"), numero(tipo));
    texto.replace(QStringLiteral(":ID_ORDEM_COMPRA_GADO"), numero(cabecalho_->OrdemCompra()));
    const QVariant escolhido = F_PesquisaGlobal5().Open(texto, 1, 2, 3, pgWordSearch);
    // Closing the list without choosing returns here before anything is written, so the settlement
    // keeps its rancher.
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    poe("CODIGO_ENTIDADE", escolhido);
    DBEdit1Exit();
}

void TF_ItemFaturamentoDetalhe::SpeedButton9Click()
{
    // The list is limited to the current rancher, so the rancher query has to be brought up to
    // date before its id is put into the text.
    abreEntidade();
    DBEdit2->setFocus();
    QString texto = sql::PesquisaPropriedade();
    // The replacement works on plain text, so a placeholder whose name begins with another
    // placeholder's name would be damaged by it. Keep the names distinct from their first letters
    // on.
    texto.replace(QStringLiteral(":ID_ENTIDADE"),
                  numero(idEntidadeAtual()));
    texto.replace(QStringLiteral(":ID_ORDEM_COMPRA_GADO"), numero(cabecalho_->OrdemCompra()));
    const QVariant escolhido = F_PesquisaGlobal5().Open(texto, 1, 2, 1, pgWordSearch);
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    poe("ID_PROPRIEDADE_RURAL", escolhido);
    DBEdit2Exit();
}

// Follows a change of property: description, state and producer invoices are brought up to date
// and, for a new settlement, the batch step is started when there is nothing left to choose.
void TF_ItemFaturamentoDetalhe::DBEdit2Exit()
{
    const QVariant propriedade = acerto("ID_PROPRIEDADE_RURAL");
    poe("DESCRICAO", BuscaCampo("TRELM_PEC.PROPRIEDADE_RURAL", "DESCRICAO", "ID_PROPRIEDADE_RURAL", "", propriedade));
    SpeedButton4->setEnabled(true);
    SpeedButton6->setEnabled(true);
    abreEntidade();
    const QVariant idEntidade = idEntidadeAtual();
    const db::Result propriedades =
        executa(sql::ContaPropriedade(), numeros({{"id_entidade", idEntidade}, {"id_ordem_compra_gado", cabecalho_->OrdemCompra()}}));
    const bool pessoaJuridica = acerto("ACERTO_PESSOA_JURIDICA").toDouble() == 1;
    // With one property there is nothing to choose, and FormShow has already linked the invoices
    // of a new settlement. Legal-entity settlements do not use producer invoices.
    if (propriedades.rowCount() > 1 && !pessoaJuridica)
        VinculaNotaFiscalProdutor(propriedade, 0, acerto("ID_ACERTO"), cabecalho_->OrdemCompra());
    // Called for its effect: Q_Estado is left on the property just chosen.
    foraDoEstado();
    habilitaTxtTotais();
    if (!inserindo())
        return;
    const double abertos = primeiro(executa(sql::ContaLotes(), numeros({{"ID_PROPRIEDADE_RURAL", propriedade},
                                                                        {"ID_ORDEM_COMPRA_GADO", cabecalho_->OrdemCompra()}})));
    // Asks whether the tab itself was removed from view. The page's own visibility would also be
    // false when another tab is merely in front.
    const bool documentosOcultos = !PageControl1->isTabVisible(PageControl1->indexOf(TS_Documentos));
    // The single open batch is taken without asking only if third-party invoices are off and the
    // producer invoices are either not required or already linked. It goes through the button, so
    // a disabled button stops it and the handler stays guarded.
    if (abertos == 1 && !cabecalho_->CB_NFTerceiros->isChecked() && (documentosOcultos || !Q_NotaFiscalProdutor->isEmpty()))
        SpeedButton4->click();
}

// Links one producer invoice when idNota is not 0; with 0 it links those of the property within
// the order. Afterwards the list is reopened, and callers test whether it is empty to learn if
// anything was linked.
void TF_ItemFaturamentoDetalhe::VinculaNotaFiscalProdutor(const QVariant& propriedade, const QVariant& idNota,
                                                         const QVariant& acertoId, const QVariant& ordem)
{
    // A settlement still being typed is stored first (its save writes only the row), so that the
    // producer invoices never point at a settlement that is not there.
    if (cabecalho_->Q_Acerto->state() == dataset::State::Insert) {
        // The status has to be in place before Grava, which reads it to save only the row. The row
        // is then put back into editing, since the user is still building the settlement.
        cabecalho_->situacao_acerto = QStringLiteral("NFP");
        Grava();
        cabecalho_->Q_Acerto->edit();
        // The dataset has now left Insert for good; from here on this flag alone makes inserindo()
        // answer true.
        gravadoAntesDasNotas_ = true;
    }
    if (idNota.toDouble() != 0)
        executa(sql::VinculaNotaFiscalProdutor(), numeros({{"ID_ACERTO", acertoId}, {"ID_NOTA_FISCAL_PRODUTOR", idNota}}));
    else
        executa(sql::VinculaNotasFiscaisPropriedade(),
                numeros({{"ID_ACERTO", acertoId}, {"ID_PROPRIEDADE_RURAL", propriedade}, {"ID_ORDEM_COMPRA_GADO", ordem}}));
    Q_NotaFiscalProdutor->close();
    Q_NotaFiscalProdutor->setParam(QStringLiteral("ID_ACERTO"), acertoId, db::FieldType::Float);
    Q_NotaFiscalProdutor->open();
}

// Gathers the rancher's registration and the two general rates and leaves the choice to
// AliquotaFunruralPecuarista. A rancher that is not found is passed on as unregistered, not as a
// rate of 0.
double TF_ItemFaturamentoDetalhe::BuscaAliquotaFunrural()
{
    const db::Result r = executa(sql::AliquotaFunrural(), numeros({{"CODIGO_ENTIDADE", acerto("CODIGO_ENTIDADE")}}));
    invoicing::PecuaristaFunrural p;
    p.cadastrado = r.rowCount() > 0;
    if (p.cadastrado) {
        p.incidencia = r.value(0, 0).toString();
        p.tipoEntidade = r.value(0, 1).toString();
        // Kept as a QVariant so that a null in the database reaches the rule as null and is not
        // turned into 0 here.
        p.aliquotaPropria = r.value(0, 2);
    }
    p.funruralPessoaFisica = parametro("FUNRURAL_PESSOA_FISICA");
    p.funruralPessoaJuridica = parametro("FUNRURAL_PESSOA_JURIDICA");
    return invoicing::AliquotaFunruralPecuarista(p);
}

invoicing::Incentivo TF_ItemFaturamentoDetalhe::BuscaValorIncentivoPrecoce(const QVariant& codigoEmpresa, const QVariant& idAcerto,
                                                                           const QVariant& idLoteAbate)
{
    return invoicing::Incentivo::deValor(primeiro(
        executa(sql::IncentivoPrecoce(), numeros({{"CODIGO_EMPRESA", codigoEmpresa}, {"ID_ACERTO", idAcerto}, {"ID_LOTE_ABATE", idLoteAbate}}))));
}

double TF_ItemFaturamentoDetalhe::ValorDevolucaoAcerto()
{
    return primeiro(executa(sql::ValorDevolucaoAcerto(), numeros({{"ID_ACERTO", acerto("ID_ACERTO")}})));
}

// --- batches ---------------------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::SpeedButton4Click()
{
    // 1.
    if (AcertoJaEncerrado())
        return;
    // Adds a batch or, with exclusao at 1, recomputes the settlement after SpeedButton6Click has
    // unlinked one. Refusals come first, then the choice of the batch, the save in calculaEGrava,
    // and last the fund retentions, which need the saved row and its invoices.
    const bool pessoaJuridica = acerto("ACERTO_PESSOA_JURIDICA").toDouble() == 1;
    const QVariant ordem = cabecalho_->OrdemCompra();
    // 2.
    if (!pessoaJuridica && Q_NotaFiscalProdutor->isEmpty()) {
        // Before refusing, one attempt is made to link the property's invoices, since they may
        // have been entered after the property was chosen.
        VinculaNotaFiscalProdutor(acerto("ID_PROPRIEDADE_RURAL"), 0, acerto("ID_ACERTO"), ordem);
        if (Q_NotaFiscalProdutor->isEmpty()) {
            aviso(QStringLiteral("Operação não permitida! \rInforme as notas ficais do produtor"), TS_Documentos);
            return;
        }
    }
    // 3.
    if (acerto("SEQUENCIAL_NOTA_ENTRADA").toDouble() <= 0) {
        // The row in memory may be older than the database: an invoice can already be stored for
        // this settlement. The row is then cancelled and read again, so that the step works with
        // that invoice. A settlement still being built is not reloaded.
        if (!inserindo() && primeiro(executa(sql::NotaEntradaGravada(), numeros({{"ID_ACERTO", acerto("ID_ACERTO")}}))) > 0) {
            const QVariant id = acerto("ID_ACERTO");
            cabecalho_->Q_Acerto->cancel();
            cabecalho_->AtivaQueryAcerto();
            cabecalho_->Q_Acerto->locate(QStringLiteral("ID_ACERTO"), id);
            cabecalho_->Q_Acerto->edit();
        }
        // Still no invoice after the reload. calculaEGrava passes this status to the rule that
        // chooses the Funrural rate.
        if (acerto("SEQUENCIAL_NOTA_ENTRADA").toDouble() <= 0)
            cabecalho_->situacao_acerto = QStringLiteral("N");
    }
    // 4.
    if (cabecalho_->Q_Acerto->state() == dataset::State::Browse)
        cabecalho_->Q_Acerto->edit();
    // 6. Legal-entity settlements change their batches only without invoices.
    if (pessoaJuridica && recusaComNotasRelacionadas())
        return;
    // 7. Advances deducted on the invoice are computed over the batches it has now.
    if (recusaComAdiantamentos(notaAtual("SEQUENCIAL_NOTA_ENTRADA")))
        return;
    // 8., 9. The batch of the step.
    DBGrid1->setFocus();
    // 0 stands for no batch. An addition then saves nothing, while a removal still goes on to
    // save.
    double lote = 0;
    if (cabecalho_->exclusao == 1) {
        // SpeedButton6Click has already unlinked the batch and reopened the list, so this is one
        // of the remaining batches and not the removed one. With none left it becomes 0, and
        // calculaEGrava writes zero totals.
        lote = LoteAtual().toDouble();
        valor_bruto = despesas_acessorias = subtotal = subtotal_nota = desconto = aliquota_funrural = adiantamento =
            total_liquido = bonus_fidelidade = bonus_qualidade = perc_bonus_fidelidade = perc_bonus_qualidade = 0;
    } else {
        if (!pessoaJuridica) {
            // Reads the linked invoices again, so the check rests on the database and not on the
            // list as last loaded.
            Q_NotaFiscalProdutor->refresh();
            if (Q_NotaFiscalProdutor->isEmpty()) {
                aviso(QStringLiteral("Operação não permitida! \r Nota Fiscal do produtor não informada!"), TS_Documentos);
                return;
            }
        }
        cabecalho_->gerando_acerto = true;
        const db::Params abertos = numeros({{"ID_PROPRIEDADE_RURAL", acerto("ID_PROPRIEDADE_RURAL")}, {"ID_ORDEM_COMPRA_GADO", ordem}});
        // A new settlement whose property has exactly one open batch takes it without showing the
        // list. In every other case the user chooses, and a ticked complement must first have its
        // number, kind and series.
        if (inserindo() && primeiro(executa(sql::ContaLotes(), abertos)) == 1 && !cabecalho_->CB_NFTerceiros->isChecked()) {
            lote = primeiro(executa(sql::LoteAberto(), abertos));
        } else {
            if (CheckBox2->isChecked()) {
                const char* falta = E_NotaComplemento->text().trimmed().isEmpty() ? "O número da nota fiscal de complemento precisa ser informado!"
                                    : E_EspecieComplemento->text().trimmed().isEmpty() ? "A espécie da nota fiscal de complemento precisa ser informada!"
                                    : E_SerieComplemento->text().trimmed().isEmpty() ? "A série da nota fiscal de complemento precisa ser informada!"
                                                                                      : nullptr;
                if (falta) {
                    ui::information(QString::fromUtf8(falta));
                    return;
                }
            }
            QString texto = sql::PesquisaLote();
            texto.replace(QStringLiteral(":ID_ORDEM_COMPRA_GADO"), numero(ordem));
            texto.replace(QStringLiteral(":ID_PROPRIEDADE_RURAL"), numero(acerto("ID_PROPRIEDADE_RURAL")));
            const QVariant escolhido = F_PesquisaGlobal5().Open(texto, 1, 1, 4, pgWordSearch);
            // Closing the list gives 0: nothing is saved, but the refresh below still runs.
            lote = escolhido.toString().isEmpty() ? 0 : escolhido.toDouble();
        }
    }
    // 10.
    if (Q_LotesAbatidos->isActive() && !Q_LotesAbatidos->isEmpty() &&
        Q_LotesAbatidos->fieldByName(QStringLiteral("INTEGRAL")).asFloat() == 0)
        valor_bruto = despesas_acessorias = subtotal = subtotal_nota = desconto = aliquota_funrural = adiantamento =
            total_liquido = bonus_fidelidade = bonus_qualidade = perc_bonus_fidelidade = perc_bonus_qualidade = 0;
    // 11. to 15.
    if (lote != 0 || cabecalho_->exclusao == 1)
        calculaEGrava(lote);
    // 16.
    cabecalho_->exclusao = 0;
    // 17. Final refresh: the invoices the save wrote, with their payment lines.
    AbreNotasFiscais(true);
    // Read after the save, which reopened the list, so a batch just added counts and an emptied
    // settlement skips the retentions.
    const bool comLotes = !Q_LotesAbatidos->isEmpty();
    B_CalcularTFSA->setEnabled(comLotes);
    if (!cabecalho_->CB_NFTerceiros->isChecked() && comLotes) {
        auto retencao = [this](const char* proc) {
            try {
                // The retentions run after the step was committed or, in a removal, inside the
                // transaction of SpeedButton6Click. On failure the header and payment lines are
                // read again so that the window shows what the database holds, and the error goes
                // on to the caller.
                executa(sql::Retencao(QString::fromLatin1(proc)), numeros({{"ID_ACERTO", acerto("ID_ACERTO")}, {"CODIGO_EMPRESA", empresa()}}));
            } catch (...) {
                recarregaCabecalho();
                Q_AcertoNotaFiscalAfterScroll();
                throw;
            }
        };
        if (parametro("DESCONTAR_FUNDEPEC") == 1)
            retencao("CALCULAR_FUNDEPEC");
        if (parametro("DESCONTAR_FUNDEINFRA") == 1)
            retencao("CALCULAR_FUNDEINFRA");
        if (FundesaCalculavel())
            retencao("CALCULAR_FUNDESA");
        const QVariant id = acerto("ID_ACERTO");
        // The procedures write to the database behind the dataset. The id is kept before the
        // reload, the row is found again by it and put back into editing; without this the next
        // save would start from amounts that are no longer current.
        cabecalho_->AtivaQueryAcerto();
        cabecalho_->Q_Acerto->locate(QStringLiteral("ID_ACERTO"), id);
        cabecalho_->Q_Acerto->edit();
        // The retentions take their share from the payment lines.
        Q_AcertoNotaFiscalAfterScroll();
    }
    // How returns are paid back, when the settlement has not said it yet.
    if (acerto("DEVOLUCAO_FINANCEIRA").toString().isEmpty()) {
        TF_FaturamentoEntrada* principal = cabecalho_->Principal();
        dataset::Query* materiais = principal ? principal->Q_ParametrosMateriais : nullptr;
        // The default is only placed in the row being edited; it is stored with the next save. If
        // the parameters cannot be read, the field stays empty and is tried again in the next
        // step.
        if (materiais && materiais->isActive() && !materiais->isEmpty())
            poe("DEVOLUCAO_FINANCEIRA", materiais->fieldByName(QStringLiteral("DEVOLUCAO_FINANCEIRA_DEFAULT")).value());
    }
    habilitaTxtTotais();
}

// Computes the whole settlement again and saves it with the link to the batch in one transaction.
// lote is the batch of the step, or 0 when the last one was removed. The caller sets exclusao and
// situacao_acerto beforehand. recalculo keeps to the stored Funrural rate and treats the advance
// as deducted. On success the row is reloaded and left in editing; on failure an exception leaves
// and nothing is committed.
void TF_ItemFaturamentoDetalhe::calculaEGrava(double lote, bool recalculo)
{
    const QVariant ordem = cabecalho_->OrdemCompra();
    const double idAcerto = acerto("ID_ACERTO").toDouble();
    const bool pessoaJuridica = acerto("ACERTO_PESSOA_JURIDICA").toDouble() == 1;
    db::Session& sessao = Database1();
    // Starts from the stored incentive, to which an added batch contributes its own: 300 stored
    // and 120 for the batch give 420. In a removal nothing is added, because SpeedButton6Click has
    // already subtracted the batch's share from the row.
    invoicing::Incentivo incentivo = invoicing::Incentivo::deValor(acerto("VALOR_INCENTIVO").toDouble());
    try {
        db::TransactionScope transacao(sessao);
        cabecalho_->NumeroLote = lote;
        // The rate.
        const db::Result dadosOrdem = executa(sql::DadosOrdem(), numeros({{"ID_ORDEM_COMPRA_GADO", ordem}, {"CODIGO_EMPRESA", empresa()}}));
        const bool funruralLivre = primeiro(executa(sql::FunruralLivre(), numeros({{"ID_ORDEM_COMPRA_GADO", ordem}}))) == 1;
        const QString unidade = dadosOrdem.value(0, 3).toString();
        const bool despesasAcessorias = dadosOrdem.value(0, 4).toDouble() == 1;
        // TIPO_ENTIDADE is read from this query a few lines below, so it has to be on the
        // settlement's rancher.
        abreEntidade();
        invoicing::EntradaAliquota taxa;
        taxa.utilizaAliquotaDesconto = parametro("UTILIZA_ALIQUOTA_DESCONTO") != 0;
        // The configured rate costs a query and is looked up only when the parameter says that it
        // is used.
        if (taxa.utilizaAliquotaDesconto)
            taxa.aliquotaConfigurada = BuscaAliquotaFunrural();
        taxa.tipoEntidade = Q_Entidade->isEmpty() ? QString() : Q_Entidade->fieldByName(QStringLiteral("TIPO_ENTIDADE")).asString();
        taxa.situacaoAcerto = cabecalho_->situacao_acerto;
        TF_FaturamentoEntrada* principal = cabecalho_->Principal();
        taxa.utilizar23 = principal && principal->F_FaturamentoEntradaAtalhos &&
                          principal->F_FaturamentoEntradaAtalhos->CB_UtilizaAliquota->isChecked();
        taxa.valorRandomico = int(cabecalho_->ValorRandomico);
        taxa.aliquotaGravada = acerto("ALIQUOTA_FUNRURAL").toDouble();
        taxa.funruralLivre = funruralLivre;
        taxa.somenteGravada = recalculo;
        cabecalho_->ValorCalculado = invoicing::AliquotaFunrural(taxa);
        const double aliquota = cabecalho_->ValorCalculado;
        // The incentive.
        if (cabecalho_->exclusao != 1)
            incentivo = incentivo + BuscaValorIncentivoPrecoce(empresa(), idAcerto, lote);
        const db::Result situacaoLote = executa(sql::SituacaoLote(), numeros({{"ID_LOTE_ABATE", lote}}));
        // Cleared first, so that a batch that is not found does not leave the previous batch's
        // value in the header.
        cabecalho_->integralSituacaoLote.reset();
        if (situacaoLote.rowCount() > 0)
            cabecalho_->integralSituacaoLote = situacaoLote.value(0, 1).toInt();
        // Must come before the region is read, since this call is what opens Q_Estado for the
        // property.
        const bool fora = foraDoEstado();
        const QString regiao = Q_Estado->isEmpty() ? QString() : Q_Estado->fieldByName(QStringLiteral("CODIGO_REGIAO_UF")).asString();
        // These keep their initial values when the batch has no row, as after removing the last
        // one. The same code then carries on and writes a settlement without amounts.
        invoicing::SubTotal subtotalCalc;
        invoicing::Bonus bonus;
        double icmsOrigem = 0, icmsFrete = 0;
        if (situacaoLote.rowCount() > 0) {
            // The items of every batch of the settlement and of the step's batch.
            invoicing::EntradaSubTotalAcerto entrada;
            entrada.idAcerto = idAcerto;
            entrada.lote = lote;
            entrada.unidade = unidade;
            entrada.integral = situacaoLote.value(0, 1).toDouble() == 1;
            entrada.despesa = cabecalho_->desconto_pf;
            // For a property outside the company's state the ICMS comes from the linked producer
            // invoices: 500 of origin and 80 of freight give 580. Inside the state the header's
            // advance is used. Either way it counts only when the order has accessory expenses;
            // otherwise it is 0.
            if (fora) {
                const db::Result icms = executa(sql::IcmsNotasProdutor(), numeros({{"ID_ACERTO", idAcerto}}));
                icmsOrigem = icms.value(0, 0).toDouble();
                icmsFrete = icms.value(0, 1).toDouble();
                entrada.adiantamentoIcms = despesasAcessorias ? icmsOrigem + icmsFrete : 0;
            } else {
                entrada.adiantamentoIcms = despesasAcessorias ? cabecalho_->adiantamento : 0;
            }
            entrada.regiaoDE = regiao == QLatin1String("DE");
            entrada.aliquota = aliquota;
            entrada.funruralLivre = funruralLivre;
            entrada.incentivo = incentivo.valor();
            entrada.porLinha = parametro("AGRUPAR_ITENS_VALOR_UNITARIO") == 1;
            // The returns, for a natural-person settlement that adds them to the invoice.
            entrada.somaDevolucoes = !pessoaJuridica && parametro("SOMA_DEVOLUCAO_NOTA_ENTRADA") == 1;
            const invoicing::SubTotalAcerto calculado = invoicing::CalculaSubTotalAcerto(entrada);
            subtotalCalc = calculado.subtotal;
            const invoicing::EntradaItens& itens = calculado.itens;
            const double devolucoes = calculado.devolucoes;
            // The bonus of the batch.
            const bool programaBonus = cabecalho_->Q_Parametro->isActive() && !cabecalho_->Q_Parametro->isEmpty() &&
                                       cabecalho_->Q_Parametro->findField(QStringLiteral("PROGRAMA_BONUS")) &&
                                       cabecalho_->Q_Parametro->fieldByName(QStringLiteral("PROGRAMA_BONUS")).asFloat() == 1;
            if (programaBonus) {
                // A copy is changed so that the items used for the subtotal stay as they are. The
                // bonus base takes the header's advance even for a property outside the state,
                // where the subtotal takes the ICMS of the invoices.
                invoicing::EntradaItens base = itens;
                base.adiantamentoIcms = despesasAcessorias ? cabecalho_->adiantamento : 0;
                // Every batch of the settlement pays the bonus of its own items, worked out again on
                // each step, and the returns pay theirs once, at the rates of the step's batch. A
                // carried-over stored bonus would keep a removed batch's bonus, or pay the returns
                // again with each batch added after them.
                const std::map<qint64, double> bases = invoicing::CalculaSubTotalBonusPorLote(base);
                auto bonusDoLote = [&](double idLote, double valorBase) {
                    const db::Result b = executa(sql::Bonus(), numeros({{"ID_LOTE_ABATE", idLote}}));
                    invoicing::EntradaBonus e;
                    e.base = valorBase;
                    // A batch without a bonus row keeps the default rates of the structure, and
                    // only its base is filled in.
                    if (b.rowCount()) {
                        e.fidelidade = b.value(0, 0).toDouble();
                        e.ue = b.value(0, 1).toDouble();
                        e.peso = b.value(0, 2).toDouble();
                        e.acabamento = b.value(0, 3).toDouble();
                        e.idade = b.value(0, 4).toDouble();
                        e.habilitadoUE = b.value(0, 5).toDouble() == 1;
                        e.participa = b.value(0, 6).toDouble() == 1;
                    }
                    return invoicing::CalculaBonus(e);
                };
                auto baseDe = [&bases](double idLote) {
                    const auto it = bases.find(qint64(idLote));
                    return it == bases.end() ? 0.0 : it->second;
                };
                // With bases of 5,000 for batch 10 and 3,000 for batch 11, returns of 200 and 11
                // as the step's batch, batch 11 is worked out on 3,200 and batch 10 on 5,000. A
                // batch missing from the map has a base of 0.
                bonus = bonusDoLote(lote, baseDe(lote) + devolucoes);
                for (const auto& [outro, valorBase] : bases) {
                    // The step's batch is already in the sum; adding it here would pay its bonus
                    // twice.
                    if (double(outro) == lote)
                        continue;
                    const invoicing::Bonus b = bonusDoLote(double(outro), valorBase);
                    // Only the amounts are added up. The two percentages stay those of the step's
                    // batch, and they are what is stored in BONUS_FIDELIDADE and BONUS_QUALIDADE.
                    bonus.fidelidade += b.fidelidade;
                    bonus.qualidade += b.qualidade;
                }
            }
        }
        // The totals.
        invoicing::EntradaTotais t;
        t.foraEstado = fora;
        t.subtotal = subtotalCalc;
        // Without a batch the totals statement finds no row: every value, the advances too, reads 0.
        t.adiantamento = situacaoLote.rowCount() > 0 ? cabecalho_->adiantamento + cabecalho_->adiantamento_compra : 0;
        t.bonusFidelidade = bonus.fidelidade;
        t.bonusQualidade = bonus.qualidade;
        // A recalculation always deducts the advance; otherwise the advances loaded when the
        // window was shown decide.
        t.deduzAdiantamento = recalculo || adiantamentoDeduzido();
        t.icmsOrigem = icmsOrigem;
        t.icmsFrete = icmsFrete;
        const invoicing::Totais r = invoicing::CalculaTotais(t);
        valor_bruto = r.valorBruto;
        subtotal_nota = r.subtotalNota;
        subtotal = r.subtotal;
        aliquota_funrural = aliquota;
        desconto = r.desconto;
        adiantamento = r.adiantamento;
        despesas_acessorias = r.despesasAcessorias;
        total_liquido = r.totalLiquido;
        bonus_fidelidade = bonus.fidelidade;
        bonus_qualidade = bonus.qualidade;
        perc_bonus_fidelidade = bonus.percFidelidade;
        perc_bonus_qualidade = bonus.percQualidade;

        // Everything the row must hold is written before the post below. Gross, net and Funrural
        // values are rounded to two places; the rate is passed on unrounded, as it is shown with
        // four.
        poe("VALOR_BRUTO", Redonda(2, subtotal));
        poe("VALOR_LIQUIDO", Redonda(2, total_liquido));
        poe("ICMS_ORIGEM", despesas_acessorias);
        poe("ICMS_ORIGEM_FRETE", r.icmsOrigemFrete);
        poe("ALIQUOTA_FUNRURAL", aliquota_funrural);
        poe("VALOR_FUNRURAL", Redonda(2, desconto));
        poe("VALOR_ADIANTAMENTO", adiantamento);
        poe("ADIANTAMENTO_COMPRA", cabecalho_->adiantamento_compra);
        poe("VALOR_DESPESAS", cabecalho_->desconto_pf);
        poe("VALOR_BONUS_FIDELIDADE", bonus_fidelidade);
        poe("VALOR_BONUS_QUALIDADE", bonus_qualidade);
        poe("BONUS_FIDELIDADE", perc_bonus_fidelidade);
        poe("BONUS_QUALIDADE", perc_bonus_qualidade);
        poe("VALOR_INCENTIVO", incentivo.valor());
        if (parametro("DESCONTAR_FUNDEPEC") == 1)
            poe("ALIQUOTA_FUNDEPEC", parametro("ALIQUOTA_FUNDEPEC"));
        cabecalho_->conta_lotes += 1;
        // The post: the header's checks before saving, the row, the after-save step.
        dataset::Query* q = cabecalho_->Q_Acerto;
        // post closes the edit in the dataset and applyUpdates sends it to the database within the
        // open transaction. commitUpdates waits until that transaction has been committed, so a
        // failure in between reaches the handlers without it.
        q->post();
        q->applyUpdates();
        // Retentions of the previous state of the batches are cleared here, before the invoice is
        // generated; SpeedButton4Click has them calculated again after the save.
        executa(sql::ZeraRetencoes(), numeros({{"ID_ACERTO", idAcerto}}));
        // Generates the incoming invoice when that step is present. It needs the settlement row
        // already written, and an exception from it undoes the row too.
        OnCommit(false);
        executa(sql::AtualizaCategoria(), numeros({{"SEQUENCIAL_CATEGORIA_ENTRADA", cabecalho_->Categoria()}, {"ID_ACERTO", idAcerto}}));
        // Whole or split: the first price row of the batch decides.
        if (lote != 0) {
            const db::Result linha = executa(sql::PrimeiraLinhaPreco(), numeros({{"ID_LOTE_ABATE", lote}}));
            // No price row, or equal values in the two columns, marks the batch as whole: 20
            // against 20 gives 1, 12 against 20 gives 0.
            const int integral = linha.rowCount() == 0 || linha.value(0, 1).toDouble() == linha.value(0, 2).toDouble() ? 1 : 0;
            executa(sql::AtualizaIntegral(), numeros({{"INTEGRAL", integral}, {"ID_LOTE_ABATE", lote}}));
        }
        // Only an addition creates the link. In a removal lote is a batch that remains and is
        // already linked, so inserting here would link it twice.
        if (cabecalho_->exclusao == 0 && lote != 0) {
            executa(sql::InsereAcertoLote(), numeros({{"ID_ACERTO_LOTE", ProximoSequencial("TRELM_PEC.SQ_ACERTO_LOTE")},
                                                      {"ID_ACERTO", idAcerto}, {"ID_LOTE_ABATE", lote}}));
            // Read after OnCommit, in which the invoice is generated. The items are created only
            // with third-party invoices off and with invoice, company and settlement all known,
            // and after the batch has been linked.
            const double nota = cabecalho_->nota_entrada;
            if (!cabecalho_->CB_NFTerceiros->isChecked() && nota != 0 && empresa() != 0 && idAcerto != 0)
                executa(sql::GeraItemPrecoce(), numeros({{"CODIGO_EMPRESA", empresa()}, {"ID_ACERTO", idAcerto},
                                                         {"SEQUENCIAL_NOTA_ENTRADA", nota}, {"ID_LOTE_ABATE", lote}}));
        }
        transacao.commit();
        q->commitUpdates();
    } catch (const platform::Abort&) {
        // A refusal of the checks before saving: its message was shown; nothing of the step stays.
        cabecalho_->Q_Acerto->edit();
        // Passed on unchanged, so that no second message is built from it and an enclosing
        // transaction in SpeedButton6Click is abandoned as well.
        throw;
    } catch (const std::exception& e) {
        // Everything of the step was rolled back: the invoice that existed before it, with its
        // payables, stays as it was.
        if (cabecalho_->Q_Acerto->state() == dataset::State::Browse)
            cabecalho_->Q_Acerto->edit();
        // The row returns to editing only if the post had already closed it; a failure before the
        // post leaves it open. The original message is kept at the end of the new one.
        throw std::runtime_error(("Problemas ao gerar o Acerto, por favor exclua o acerto e refaça o processo.\rErro: " +
                                  std::string(e.what())));
    }
    // Changed only after the commit, so a failed step keeps its status and its standing as a new
    // settlement and can be tried again.
    cabecalho_->situacao_acerto = QStringLiteral("A");
    gravadoAntesDasNotas_ = false;
    // The save may have changed the row, so it is reloaded. The id was taken before the step began
    // and does not depend on where the reopened query stands.
    const QVariant id = idAcerto;
    cabecalho_->AtivaQueryAcerto();
    cabecalho_->Q_Acerto->locate(QStringLiteral("ID_ACERTO"), id);
    cabecalho_->Q_Acerto->edit();
    AtivaQuery();
}

void TF_ItemFaturamentoDetalhe::SpeedButton6Click()
{
    // 1.
    if (AcertoJaEncerrado())
        return;
    // Removes the selected batch: refusals first, then unlinking and recomputing in one
    // transaction, then a reload. The batch id is taken now because the list is reopened along the
    // way.
    const QVariant lote = LoteAtual();
    if (lote.isNull())
        return;
    // 2.
    if (acerto("ACERTO_PESSOA_JURIDICA").toDouble() == 1 && recusaComNotasRelacionadas())
        return;
    // 3., 4. What was deducted or returned over the batches goes first.
    if (recusaComAdiantamentos(acerto("SEQUENCIAL_NOTA_ENTRADA")))
        return;
    // Reloaded before the check, so that returns already stored are found even if their tab has
    // not been opened.
    AbaDevolucoes->AtivaDevolucoes();
    if (RecusaComLancamentos(*AbaDevolucoes->Q_Devolucao, QStringLiteral("as Devoluções Lançadas"), TS_Devolucoes))
        return;
    // 5.
    HabilitaNotaTerceiros(cabecalho_->CB_NFTerceiros->isChecked());
    cabecalho_->gerando_acerto = true;
    // Switches SpeedButton4Click and calculaEGrava to removal. SpeedButton4Click sets it back to 0
    // at its end and the handler below does so on failure; left at 1, the next addition would be
    // treated as a removal.
    cabecalho_->exclusao = 1;
    const double idAcerto = acerto("ID_ACERTO").toDouble();
    // The unlink and the recalculation stand or fall together: a refusal of the save leaves the
    // batch in the settlement and the settlement's invoice as they were.
    try {
        // calculaEGrava opens its own scope inside this one.
        db::TransactionScope transacao(Database1());
        // 6. The batch goes back whole, with its incentive.
        if (Q_LotesAbatidos->fieldByName(QStringLiteral("INTEGRAL")).asFloat() == 0)
            executa(sql::AtualizaIntegral(), numeros({{"INTEGRAL", 1}, {"ID_LOTE_ABATE", lote}}));
        const invoicing::Incentivo doLote =
            invoicing::Incentivo::deValor(primeiro(executa(sql::IncentivoLote(), numeros({{"ID_LOTE_ABATE", lote}}))));
        // The batch's incentive was read just before because this releases it; in the opposite
        // order there might be nothing left to subtract.
        executa(sql::LiberaIncentivoLote(), numeros({{"ID_LOTE_ABATE", lote}}));
        const invoicing::Incentivo doAcerto = invoicing::Incentivo::deValor(acerto("VALOR_INCENTIVO").toDouble());
        // With 420 in the settlement and 120 in the batch, 300 remains. If either is not positive
        // the stored amount is left alone, so the subtraction cannot start from nothing.
        if (doLote.valor() > 0 && doAcerto.valor() > 0)
            poe("VALOR_INCENTIVO", (doAcerto - doLote).valor());
        executa(sql::ExcluiAcertoLote(), numeros({{"ID_ACERTO", idAcerto}, {"ID_LOTE_ABATE", lote}}));
        // 7. Recompute over what is left.
        AtivaQuery();
        // The link is gone and the list reopened, so this call finds a remaining batch, or none,
        // and saves the totals anew. It may also calculate fund retentions, which the DESFAZER
        // procedures undo further down.
        SpeedButton4Click();
        // 8.
        if (Q_LotesAbatidos->isEmpty())
            executa(sql::ExcluiOcorrencias(), numeros({{"ID_ACERTO", idAcerto}}));
        // 10. The retentions undone.
        for (const char* proc : {"DESFAZER_FUNDEPEC", "DESFAZER_FUNDEINFRA", "DESFAZER_FUNDESA"})
            executa(sql::Retencao(QString::fromLatin1(proc)), numeros({{"ID_ACERTO", idAcerto}, {"CODIGO_EMPRESA", empresa()}}));
        transacao.commit();
    } catch (...) {
        // The dataset and the lists already show the step that was undone. They are all read again
        // before the error is passed on, so that the user sees the batch back in place.
        cabecalho_->exclusao = 0;
        cabecalho_->AtivaQueryAcerto();
        cabecalho_->Q_Acerto->locate(QStringLiteral("ID_ACERTO"), idAcerto);
        cabecalho_->Q_Acerto->edit();
        AtivaQuery();
        habilitaTxtTotais();
        AbreNotasFiscais(true);
        throw;
    }
    // The retentions were undone after the last reload, so the row is read once more before the
    // amounts below are worked out from it.
    cabecalho_->AtivaQueryAcerto();
    cabecalho_->Q_Acerto->locate(QStringLiteral("ID_ACERTO"), idAcerto);
    cabecalho_->Q_Acerto->edit();
    AtivaQuery();
    // 9. The complement covers what the recomputed gross value holds beyond the invoices typed.
    E_ValorComplemento->setText(format::formatFloat(
        QStringLiteral("##,###,##0.00"), invoicing::ValorComplementoNota(acerto("VALOR_BRUTO").toDouble(),
                                                                         invoicing::TotalNotasPessoaJuridica(idAcerto), ValorDevolucaoAcerto())));
    habilitaTxtTotais();
    // What the save left of the payment lines over the remaining batches.
    AbreNotasFiscais(true);
}

// The invoice is a parameter because the callers ask about different ones: an addition checks the
// invoice selected in the list, a removal the one recorded in the settlement. True means that the
// user has been warned and the step must stop.
bool TF_ItemFaturamentoDetalhe::recusaComAdiantamentos(const QVariant& notaEntrada)
{
    Q_AdiantamentosNotaEntrada->close();
    Q_AdiantamentosNotaEntrada->setParam(QStringLiteral("sequencial_nota_entrada"), notaEntrada, db::FieldType::Float);
    Q_AdiantamentosNotaEntrada->open();
    return RecusaComLancamentos(*Q_AdiantamentosNotaEntrada, QStringLiteral("os Adiantamentos Lançados"), TS_Adiantamentos);
}

bool TF_ItemFaturamentoDetalhe::recusaComNotasRelacionadas()
{
    // Any invoice typed for a legal entity stands on the batches it has now, whatever its value
    // or the state of its electronic document.
    if (!Q_AcertoNotaFiscal->isActive() || Q_AcertoNotaFiscal->isEmpty())
        AbreNotasFiscais(true);
    // Counts in the database and not in the list on screen, so the answer does not depend on which
    // rows are loaded.
    if (primeiro(executa(sql::ContaNotasRelacionadas(), numeros({{"ID_ACERTO", acerto("ID_ACERTO")}}))) == 0)
        return false;
    aviso(QStringLiteral("Atenção! Antes de remover/adicionar Lotes no Acerto é preciso excluir as Notas relacionadas no grupo NF PJ / NFe."));
    return true;
}

// --- TFSA, FUNDEPEC, cash -------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::B_CalcularTFSAClick()
{
    // The discount goes on the incoming invoice of the invoice selected in the list.
    const db::Params p = numeros({{"SEQUENCIAL_NOTA_ENTRADA", notaAtual("SEQUENCIAL_NOTA_ENTRADA")}, {"CODIGO_EMPRESA", empresa()}});
    // The caption decides which way to go. It is changed only after the procedure was committed,
    // so a refusal or an error leaves the button offering the same action.
    if (B_CalcularTFSA->text() == QLatin1String("Calcular &TFSA")) {
        if (!ui::confirm(QStringLiteral("Deseja calcular o Desconto TFSA para a Nota de Entrada gerara no Acerto? "), QString(), ui::No))
            return;
        {
            // The inner block ends the transaction before the lists are read again and the buttons
            // change.
            db::TransactionScope transacao(Database1());
            executa(sql::CalculaTfsa(), p);
            transacao.commit();
        }
        // The discount is an occurrence taken from the payment lines.
        AbreNotasFiscais();
        // Once the discount is calculated the settlement is locked. The TFSA button is enabled
        // again right after, because undoing the discount is the way back; in the opposite order
        // HabilitaBotoes could take it away too.
        HabilitaBotoes(false);
        B_CalcularTFSA->setEnabled(true);
        poe("ENCERRADO", 1);
        cabecalho_->HabilitaLiberaAcerto();
        B_CalcularTFSA->setText(QStringLiteral("Desfazer &TFSA"));
    } else {
        if (!ui::confirm(QStringLiteral("Deseja desfazer o Cálculo do Desconto TFSA para a Nota de Entrada gerara no Acerto? "), QString(),
                         ui::No))
            return;
        {
            db::TransactionScope transacao(Database1());
            executa(sql::DesfazTfsa(), p);
            transacao.commit();
        }
        AbreNotasFiscais();
        B_CalcularTFSA->setText(QStringLiteral("Calcular &TFSA"));
        HabilitaBotoes(true);
    }
}

void TF_ItemFaturamentoDetalhe::btnFundepecClick()
{
    // Kept apart from the row because the reloads below move the dataset, and the id is needed to
    // find the settlement again.
    const double id = acerto("ID_ACERTO").toDouble();
    auto retencao = [&](const char* proc) {
        try {
            executa(sql::Retencao(QString::fromLatin1(proc)), numeros({{"ID_ACERTO", id}, {"CODIGO_EMPRESA", empresa()}}));
        } catch (...) {
            cabecalho_->AtivaQueryAcerto();
            cabecalho_->Q_Acerto->locate(QStringLiteral("ID_ACERTO"), id);
            Q_AcertoNotaFiscalAfterScroll();
            throw;
        }
    };
    // Undone before it is calculated, so that pressing the button again replaces the retention and
    // does not add a second one.
    retencao("DESFAZER_FUNDEPEC");
    retencao("CALCULAR_FUNDEPEC");
    cabecalho_->AtivaQueryAcerto();
    cabecalho_->Q_Acerto->locate(QStringLiteral("ID_ACERTO"), id);
    // The reload leaves the row in browse, while the rest of the window works on a row being
    // edited.
    if (cabecalho_->Q_Acerto->state() == dataset::State::Browse)
        cabecalho_->Q_Acerto->edit();
    Q_AcertoNotaFiscalAfterScroll();
    habilitaTxtTotais();
}

void TF_ItemFaturamentoDetalhe::btnDisponibilidadeCaixaClick()
{
    // The cash availability window belongs to the purchase orders.
    if (!invoicing::Janelas_Acerto().disponibilidadeCaixa) {
        invoicing::JanelaIndisponivel(QStringLiteral("Disponibilidade Caixa"));
        return;
    }
    // From the due date of the selected payment line; without one, from the server's date.
    QDate vencimento;
    // Without a selected payment line the date stays invalid, which is how the other window is
    // told to use its own starting date.
    if (Q_FormaPagamento->isActive() && !Q_FormaPagamento->isEmpty())
        vencimento = Q_FormaPagamento->fieldByName(QStringLiteral("DATA")).asDateTime().date();
    invoicing::Janelas_Acerto().disponibilidadeCaixa(this, empresa(), vencimento);
}

double TF_ItemFaturamentoDetalhe::ValorFunruralDestacado()
{
    return primeiro(executa(sql::ValorFunruralDestacado(), numeros({{"ID_ACERTO", acerto("ID_ACERTO")}})));
}

double TF_ItemFaturamentoDetalhe::ValorFundeinfra()
{
    return primeiro(executa(sql::ValorFundeinfra(), numeros({{"ID_ACERTO", acerto("ID_ACERTO")}, {"CODIGO_EMPRESA", empresa()}})));
}

// --- closing ---------------------------------------------------------------------------------

bool TF_ItemFaturamentoDetalhe::FormCloseQuery()
{
    if (!TCF_ItemFaturamentoDetalhe::FormCloseQuery())
        return false;
    const QVariant id = acerto("ID_ACERTO");
    // 1. A legal-entity settlement's gross value must meet its invoices less the returns.
    const double bruto = acerto("VALOR_BRUTO").toDouble();
    const double notas = invoicing::TotalNotasPessoaJuridica(id);
    // The comparison is made only when the gross value is below the invoices, that is, when
    // something should have been returned. A gross value of 0, as in an empty settlement, does not
    // block closing.
    if (acerto("ACERTO_PESSOA_JURIDICA").toDouble() == 1 && bruto > 0 && bruto < notas) {
        const double devolucao = ValorDevolucaoAcerto();
        const double esperado = Redonda(2, notas - devolucao);
        const double destacado = ValorFunruralDestacado();
        // With invoices of 10,000 and returns of 600, 9,400 is expected. A gross value of 9,000,
        // Funrural shown on the invoice of 300 and FUNDEINFRA of 100 give 9,400, and the check
        // passes.
        const double real = Redonda(2, bruto + destacado + ValorFundeinfra());
        // Both sides were rounded to two places by the same function, so equal amounts compare as
        // equal and leftover fractions do not cause a refusal.
        if (esperado != real) {
            auto n = [](double v) { return format::formatFloat(QStringLiteral("#,0.00"), v); };
            ui::warning(QStringLiteral("Atenção!\rValor da Devolução Divergente!\r\rValor NF Pessoa Jurídica(+): ") + n(notas) +
                            QStringLiteral("\rValor Bruto do Acerto(-):") + n(bruto + destacado) + QStringLiteral("\rValor Devolvido(-): ") +
                            n(devolucao) + QStringLiteral("\rValor Divergente:") + n(notas - devolucao - bruto - destacado) +
                            QStringLiteral("\r\rPor favor ajuste o valor da Devolução."),
                        QStringLiteral("Atenção"));
            // Closing is refused, so the row is made editable again for the correction.
            if (cabecalho_->Q_Acerto->state() == dataset::State::Browse)
                cabecalho_->Q_Acerto->edit();
            return false;
        }
    }
    // 2.
    if (!inserindo() && !cabecalho_->ValidaValorTitulosPagar(true, id))
        return false;
    // 3.
    return verificaAdiantamentosPendentes();
}

// Returns true when the window may close. The question is asked only for an open settlement with a
// positive net value; in the other cases pending advances do not matter here.
bool TF_ItemFaturamentoDetalhe::verificaAdiantamentosPendentes()
{
    db::Params p;
    p.set("ID_ORDEM_COMPRA_GADO", cabecalho_->OrdemCompra(), db::FieldType::Float);
    p.set("codigo_fornecedor", cabecalho_->CampoOrdem(QStringLiteral("Código Pecuarista")), db::FieldType::Float);
    p.set("codigo_empresa", cabecalho_->CampoOrdem(QStringLiteral("Empresa")), db::FieldType::Float);
    p.set("DATA_ENTRADA_NOTA", acerto("DATA_ENTRADA"), db::FieldType::DateTime);
    const db::Result pendentes = executa(sql::VerificaAdiantamento(), p);
    if (pendentes.rowCount() == 0 || acerto("VALOR_LIQUIDO").toDouble() <= 0 || acerto("ENCERRADO").toDouble() != 0)
        return true;
    if (ui::messageBox(QStringLiteral("Atenção!\r\nExistem adiantamentos pendentes que não foram incluídos no acerto. Deseja continuar?"),
                       QStringLiteral("Atenção!"), ui::Icon::Warning, ui::Yes | ui::No) == ui::mrYes) {
        TF_ItemFaturamentoDetalheJustificativaAdiantamento justificativa(this);
        ui::showModal(justificativa);
        // Answering yes is not enough: gravouJustificativa, cleared when the window was shown,
        // must have become true while the dialog was open. Leaving the dialog without recording a
        // justification keeps the window open.
        return gravouJustificativa;
    }
    if (cabecalho_->Q_Acerto->state() == dataset::State::Browse)
        cabecalho_->Q_Acerto->edit();
    return false;
}

void TF_ItemFaturamentoDetalhe::FormClose()
{
    TCF_ItemFaturamentoDetalhe::FormClose();
    // FormShow loads the advance only for a settlement that already exists. Without this reset, a
    // new one opened next would be computed with the advances of the one just closed.
    cabecalho_->adiantamento = 0;
    cabecalho_->adiantamento_compra = 0;
    // An occurrence still being edited is posted now, since closing the window need not pass
    // through the focus change that normally does it.
    if (Q_OcorrenciaAcerto->isActive())
        Q_OcorrenciaAcerto->checkBrowseMode();
    // A return line still being typed is saved as leaving its grid would.
    AbaDevolucoes->SaiDaGrade();
    if (mostradoComLotes_ && Q_LotesAbatidos->isActive() && Q_LotesAbatidos->isEmpty()) {
        // Lowered before the call so that a second close does not offer the deletion again. The
        // click is queued and therefore runs after this close has finished, not in the middle of
        // it.
        mostradoComLotes_ = false;
        // The empty settlement: the header offers to delete it.
        QMetaObject::invokeMethod(cabecalho_->B_ExcluiAcerto, "click", Qt::QueuedConnection);
    }
}

void TF_ItemFaturamentoDetalhe::Atalhos1Click()
{
    TF_LoginFaturamento login(this);
    // Both conditions count: the dialog was accepted and the login succeeded. The settlement is
    // reloaded at the end in either case.
    const bool conectou = ui::showModal(login) && login.conectou;
    TF_FaturamentoEntrada* principal = cabecalho_->Principal();
    if (conectou && principal) {
        principal->MostraAtalhos();
        if (principal->F_FaturamentoEntradaAtalhos)
            principal->F_FaturamentoEntradaAtalhos->HabilitaBotoes(false, true);
    }
    cabecalho_->AtivaQueryAcerto();
}

void TF_ItemFaturamentoDetalhe::resizeEvent(QResizeEvent* evento)
{
    TCF_ItemFaturamentoDetalhe::resizeEvent(evento);
    AjustaColunasGrid(DBGrid2);
}

// Three kinds of watched objects arrive here. The two grids are handled first and return, so that
// focus moving within them does not reach the last test and change the status of the save.
bool TF_ItemFaturamentoDetalhe::eventFilter(QObject* objeto, QEvent* evento)
{
    // Leaving the occurrence grid posts what was typed there.
    if (objeto == DBGrid4->view()) {
        // The post can fail in the database, and an exception must not leave an event filter; it
        // is therefore wrapped and called on the spot.
        if (evento->type() == QEvent::FocusOut && Q_OcorrenciaAcerto->isActive())
            ui::guarded([this] { Q_OcorrenciaAcerto->checkBrowseMode(); })();
        return TCF_ItemFaturamentoDetalhe::eventFilter(objeto, evento);
    }
    if (objeto == DBGrid2->view()->viewport()) {
        // Watching the viewport also catches changes the window's resize does not report, such as
        // a scroll bar appearing and narrowing the columns' space.
        if (evento->type() == QEvent::Resize)
            AjustaColunasGrid(DBGrid2);
        return TCF_ItemFaturamentoDetalhe::eventFilter(objeto, evento);
    }
    // Entering a field of the ICMS statement: the save then keeps only the statement.
    if (evento->type() == QEvent::FocusIn)
        cabecalho_->situacao_acerto = QStringLiteral("D");
    return TCF_ItemFaturamentoDetalhe::eventFilter(objeto, evento);
}

} // namespace trelm
