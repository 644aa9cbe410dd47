/*
 * Browses a company's outgoing notes by period and situation and starts the work done on them:
 * editing, deletion, cancelling, the eDoc windows and the printing of slips and duplicatas. The
 * filters are read in Q_Nota_SaidaBeforeOpen, so closing and reopening the list is what applies
 * them, and the commands that change data end that way. The defaults and checks of a note live in
 * sales_invoices functions, which receive the company, the NFe settings and the editor through
 * Contexto. Several windows come from registered factories and may be absent, so commands test for
 * them first.
 */
#include "sales_invoices/U_Nota_Avulsa.h"

#include "sales_invoices/Auxiliares.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/LegendaSituacao.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/ConsultasNotaAvulsa.h"
#include "sales_invoices/ConsultasNotaFaturada.h"
#include "sales_invoices/RotinasImpressao.h"
#include "sales_invoices/U_Nota_Avulsa_Cancela.h"
#include "sales_invoices/U_Nota_Faturada.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace trelm {

using sales_invoices::param;

namespace {


// A lookup that finds no row gives a null variant, which its callers then read as 0 or as empty
// text without a test of their own.
QVariant primeiro(const db::Result& r) { return r.rowCount() == 0 ? QVariant() : r.value(0, 0); }

} // namespace

TF_Nota_Avulsa::TF_Nota_Avulsa(QWidget* parent)
    : TF_EntryGrid2(parent)
{
    setObjectName(QStringLiteral("F_Nota_Avulsa"));
    setWindowTitle(QString::fromUtf8(sales_invoices::kTituloNotaAvulsa));
    resize(1100, 620);

    // The base's print button and its menu item are hidden together; the printing done here has
    // its own items in the menu below.
    B_Print->setVisible(false);
    B_Localiza->setVisible(true);
    Imprime1->setVisible(false);
    Permissoes1->setVisible(false);
    b_eDoc = NovoBotao(ToolBar1, QStringLiteral("b_eDoc"), QStringLiteral("e&Doc"), QStringLiteral("Abrir gerenciador eDoc"),
                       [this] { b_eDocClick(); });
    Localiza1 = NovoItem(PopupMenu1, QStringLiteral("Localiza1"), QStringLiteral("Localiza"), QKeySequence(Qt::CTRL | Qt::Key_L),
                         B_Localiza);
    eDoc1 = NovoItem(PopupMenu1, QStringLiteral("eDoc1"), QStringLiteral("eDoc"), QKeySequence(Qt::CTRL | Qt::Key_D), b_eDoc);
    PopupMenu1->addSeparator();
    // The four commands no toolbar button shows.
    Cancelar1 = NovoItem(PopupMenu1, QStringLiteral("Cancelar1"), QStringLiteral("Cancelar"), QKeySequence(),
                         [this] { b_cancelaClick(); });
    Boletos1 = NovoItem(PopupMenu1, QStringLiteral("Boletos1"), QStringLiteral("Boletos"), QKeySequence(),
                        [this] { b_imprime_boletoClick(); });
    Duplicatas1 = NovoItem(PopupMenu1, QStringLiteral("Duplicatas1"), QStringLiteral("Duplicatas"), QKeySequence(),
                           [this] { b_imprime_duplicataClick(); });
    LiberarImpressao1 = NovoItem(PopupMenu1, QStringLiteral("LiberarImpressao1"), QString::fromUtf8("Liberar Impressão"),
                                 QKeySequence(), [this] { SpeedButton1Click(); });

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);
    auto* filtro = new QHBoxLayout;
    auto* rotuloEmpresa = new QLabel(QStringLiteral("Empresa"), Corpo);
    combo_empresas = new QComboBox(Corpo);
    combo_empresas->setObjectName(QStringLiteral("combo_empresas"));
    combo_empresas->setMinimumWidth(260);
    rotuloEmpresa->setBuddy(combo_empresas);
    ADTDataInicial = sales_invoices::DataFiltro(Corpo, "ADTDataInicial");
    ADTDataFinal = sales_invoices::DataFiltro(Corpo, "ADTDataFinal");
    // The browse opens on the notes still in work: open, divergent and being issued.
    CkbAbertas = sales_invoices::CaixaFiltro(Corpo, "CkbAbertas", "* Abertas", true);
    CkbDivergentes = sales_invoices::CaixaFiltro(Corpo, "CkbDivergentes", "* Divergente", true);
    CkbEmEmissao = sales_invoices::CaixaFiltro(Corpo, "CkbEmEmissao", "* Em Emissão", true);
    CkbEmitidas = sales_invoices::CaixaFiltro(Corpo, "CkbEmitidas", "* Emitida", false);
    CkbCanceladas = sales_invoices::CaixaFiltro(Corpo, "CkbCanceladas", "* Cancelada", false);
    CkbDenegadas = sales_invoices::CaixaFiltro(Corpo, "CkbDenegadas", "* Denegada", false);
    filtro->addWidget(rotuloEmpresa);
    filtro->addWidget(combo_empresas);
    filtro->addWidget(new QLabel(QString::fromUtf8("Período"), Corpo));
    filtro->addWidget(ADTDataInicial);
    filtro->addWidget(new QLabel(QStringLiteral("a"), Corpo));
    filtro->addWidget(ADTDataFinal);
    for (QWidget* w : std::initializer_list<QWidget*>{CkbAbertas, CkbDivergentes, CkbEmEmissao, CkbEmitidas, CkbCanceladas,
                                                      CkbDenegadas})
        filtro->addWidget(w);
    filtro->addStretch(1);
    corpo->addLayout(filtro);

    Q_Nota_Saida = MainTable;
    Q_Nota_Saida->setObjectName(QStringLiteral("Q_Nota_Saida"));
    Q_Nota_Saida->setSql(sales_invoices::SqlNotaSaida());
    Q_Nota_Saida->setUpdateSql(sales_invoices::UpdateNotaSaida());
    // Posted changes wait in the query until applyUpdates sends them, which is why B_ExcluiClick
    // applies and commits in separate steps.
    Q_Nota_Saida->setCachedUpdates(true);
    Q_Empresa = new dataset::Query(&Database1(), this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setSql(sales_invoices::SqlEmpresa());
    auto consulta = [this](const char* nome, const QString& sql) {
        auto* q = new dataset::Query(&Database1(), this);
        q->setObjectName(QString::fromLatin1(nome));
        q->setSql(sql);
        return q;
    };
    Q_NotaSaida = consulta("Q_NotaSaida", sales_invoices::SqlImpressaoNotaSaida());
    Q_Itens = consulta("Q_Itens", sales_invoices::SqlImpressaoItens());
    Q_Tributacao = consulta("Q_Tributacao", sales_invoices::SqlImpressaoTributacao());
    // Keeps the items and the taxation on the note under the cursor of the print query. Both are
    // closed before the empty test, so an empty result leaves no rows of an earlier note behind.
    Q_NotaSaida->afterScroll = [this](dataset::Query& notas) {
        for (dataset::Query* detalhe : {Q_Itens, Q_Tributacao}) {
            detalhe->close();
            if (notas.isEmpty())
                continue;
            detalhe->setParam(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), notas.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value(),
                              db::FieldType::Float);
            detalhe->open();
        }
    };

    Modelo = new ui::GridModel(Q_Nota_Saida, this);
    auto coluna = [&](const char* campo, const char* titulo, int largura, const QString& formato = QString()) {
        Modelo->addColumn({.fieldName = QString::fromLatin1(campo), .title = QString::fromUtf8(titulo), .readOnly = true,
                           .width = largura, .displayFormat = formato});
    };
    coluna("MODELO_DOCUMENTO", "Mod.", 35);
    coluna("ESPECIE", "Esp.", 40);
    coluna("SERIE", "Série", 40);
    coluna("NOTA_SAIDA", "Documento", 75);
    coluna("DESC_SITUACAO", "Situação", 100);
    coluna("DESC_FORMA_EMISSAO", "Modo", 90);
    coluna("SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", 60);
    coluna("CODIGO_CLIENTE", "Destinatário", 75);
    coluna("RAZAO_SOCIAL_CLIENTE", "Razão Social", 220);
    coluna("DATA_EMISSAO", "Emissão", 75, QStringLiteral("dd/mm/yyyy"));
    coluna("DATA_SAIDA", "Saída", 75, QStringLiteral("dd/mm/yyyy"));
    coluna("VALOR_TOTAL", "Valor Total", 95);
    coluna("CRIACAO", "Criação", 150);
    Modelo->setReadOnly(true);
    DBGrid1 = new ui::DataGrid(Modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several notes can be marked at once. b_eDocClick reads the marked rows through
    // linhasSelecionadas, while the commands that read fields with fieldByName act on the cursor's
    // note.
    DBGrid1->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->applyWidths();
    Grid = DBGrid1;
    corpo->addWidget(DBGrid1, 1);
    LigaCliqueTitulo(DBGrid1);

    // A selected row of the focused grid in white; any other in its situation's colour.
    Modelo->foreground = [this](int linha, int) -> std::optional<QColor> {
        // White is meant for the highlighted row of a focused grid. When the focus goes elsewhere,
        // the selected row returns to the colour of its situation.
        if (DBGrid1->view()->hasFocus() && DBGrid1->view()->selectionModel()->isRowSelected(linha, QModelIndex()))
            return QColor(Qt::white);
        // valueAt reads by row number and does not move the cursor, so painting the grid does not
        // set off the scroll event.
        return CorSituacao(Q_Nota_Saida->valueAt(linha, QStringLiteral("SITUACAO_NOTA")).toString());
    };
    connect(DBGrid1->view(), &QTableView::doubleClicked, this, ui::guarded([this] {
                if (B_Altera->isEnabled())
                    B_AlteraClick();
            }));

    Q_Nota_Saida->beforeOpen = [this](dataset::Query&) { Q_Nota_SaidaBeforeOpen(); };
    Q_Nota_Saida->afterOpen = [this](dataset::Query& q) {
        MainTableAfterOpen();
        // Formats are set after each open, and a field that is not in the result is skipped. The
        // zeros in the mask keep the decimals visible: zero shows two of them in this group and
        // three in the next.
        for (const char* c : {"TOTAL_PRODUTOS", "DESCONTO", "VALOR_TOTAL", "VALOR_IPI", "ALIQUOTA_FRETE", "DESPESAS_ACESSORIAS",
                              "VALOR_ICMS_ST"})
            if (auto* f = q.findField(QString::fromLatin1(c)))
                f->displayFormat = QStringLiteral("##,###,##0.00");
        for (const char* c : {"PESO_LIQUIDO", "PESO_BRUTO", "FRETE"})
            if (auto* f = q.findField(QString::fromLatin1(c)))
                f->displayFormat = QStringLiteral("##,###,##0.000");
        // The buttons are set for the first row too, without waiting for the user to move the
        // cursor.
        Q_Nota_SaidaAfterScroll();
    };
    Q_Nota_Saida->afterScroll = [this](dataset::Query&) { Q_Nota_SaidaAfterScroll(); };
    // Contexto is built when the event fires, not now, so the defaults and the checks see the
    // company and NFe settings of that moment.
    Q_Nota_Saida->afterInsert = [this](dataset::Query& q) { sales_invoices::PadroesNovaNota(Database1(), Contexto(), q); };
    Q_Nota_Saida->beforePost = [this](dataset::Query& q) { sales_invoices::AntesDeGravarNota(Database1(), Contexto(), q); };
    // The database's own message ends the save.
    Q_Nota_Saida->onUpdateError = [](dataset::Query&, const std::exception& e, dataset::UpdateKind, dataset::UpdateAction&) {
        // Only the text of the error goes on, in a plain runtime_error. The throw leaves
        // applyUpdates, and for a deletion it lands in the catch of B_ExcluiClick, which puts the
        // row back.
        throw std::runtime_error(e.what());
    };
    // Before a note goes, its related receivables go with it, in the same transaction.
    Q_Nota_Saida->beforeDelete = [](dataset::Query& q) {
        // Run through the query's own session, the one on which B_ExcluiClick opens its
        // transaction, so a rollback there also brings the receivables back.
        q.session()->execute(
            QStringLiteral("DELETE FROM TRELM_FIN.TITULO_RECEBER T\n"
                           " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER\n"
                           "                                         FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                           "                                        WHERE R.SEQUENCIAL_NOTA_SAIDA = :NOTA)"),
            param({{"NOTA", q.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value()}}));
    };

    // The factories are asked once, here, so they must be registered before this window is built.
    // One that is missing leaves its pointer empty, and the commands have to cope with that.
    if (auto fabrica = sales_invoices::Janelas_NotaAvulsa().notaAvulsaDetalhe)
        F_Nota_Avulsa_Detalhe = fabrica(*this);
    if (auto fabrica = sales_invoices::Janelas_NotaAvulsa().notaFaturada)
        F_Nota_Faturada = fabrica(*this);
}

TF_Nota_Avulsa::~TF_Nota_Avulsa()
{
    FormDestroy();
    // The editor was built on this window, so it is released while the window's members still
    // exist.
    F_Nota_Avulsa_Detalhe.reset();
}

// A snapshot made anew for each call. The editor is passed as a plain pointer without ownership,
// and it is null when no factory supplied one.
sales_invoices::ContextoNotaAvulsa TF_Nota_Avulsa::Contexto() const
{
    return {.empresa = EmpresaEscolhida(), .utiliza_nfe = utiliza_nfe, .tipo_ambiente = tipo_ambiente,
            .editor = F_Nota_Avulsa_Detalhe.get()};
}

QVariant TF_Nota_Avulsa::EmpresaEscolhida() const
{
    // With no company selected the query gets a null, not a zero.
    return combo_empresas->currentIndex() >= 0 ? combo_empresas->currentData() : QVariant();
}

void TF_Nota_Avulsa::AbreEmpresas(const QVariant& empresa)
{
    Q_Empresa->close();
    Q_Empresa->open();
    combo_empresas->clear();
    for (int i = 0; i < Q_Empresa->recordCount(); ++i)
        combo_empresas->addItem(Q_Empresa->valueAt(i, QStringLiteral("DESCRICAO")).toString(),
                                Q_Empresa->valueAt(i, QStringLiteral("CODIGO_EMPRESA")));
    // Codes are compared as doubles because the two variants may hold different types. When none
    // matches, the box stays on its first company, which Qt selects as soon as an entry is added
    // to an empty box.
    for (int i = 0; i < combo_empresas->count(); ++i)
        if (combo_empresas->itemData(i).toDouble() == empresa.toDouble())
            combo_empresas->setCurrentIndex(i);
}

void TF_Nota_Avulsa::descricoesSituacao()
{
    // These are the codes DescricaoSituacaoTelas takes, not the letters of the list's filter:
    // CkbAbertas is D here but P in Q_Nota_SaidaBeforeOpen. Changing one table does not call for
    // the same change in the other.
    const std::pair<QCheckBox*, const char*> caixas[] = {{CkbAbertas, "D"},   {CkbDivergentes, "I"}, {CkbEmEmissao, "E"},
                                                         {CkbEmitidas, "A"},  {CkbCanceladas, "C"},  {CkbDenegadas, "R"}};
    for (const auto& [caixa, codigo] : caixas) {
        const LegendaSituacao legenda = DescricaoSituacaoTelas(QString::fromLatin1(codigo));
        // No text from the database keeps the design caption.
        if (!legenda.texto.trimmed().isEmpty())
            caixa->setText(legenda.texto);
        QPalette p = caixa->palette();
        // The box's palette is also where CorSituacao finds the colour for the grid's rows, so the
        // legend and the list cannot differ.
        p.setColor(QPalette::WindowText, legenda.cor);
        caixa->setPalette(p);
    }
}

// Takes the letters of the list's filter and returns the colour of the matching box. Whatever is
// not named, C and an empty text included, gets the colour of the cancelled notes. The boxes have
// their legend colours only after descricoesSituacao has run.
QColor TF_Nota_Avulsa::CorSituacao(const QString& s) const
{
    QCheckBox* caixa = s == QLatin1String("I")   ? CkbEmitidas
                       : s == QLatin1String("P") ? CkbAbertas
                       : s == QLatin1String("D") ? CkbDivergentes
                       : s == QLatin1String("G") ? CkbEmEmissao
                       : s == QLatin1String("R") ? CkbDenegadas
                                                 : CkbCanceladas;
    return caixa->palette().color(QPalette::WindowText);
}

// Everything the first open depends on is prepared before the base's FormShow: the captions and
// colours, the NFe settings, the company and the period. If the base ran first, the list would
// open with an unset company and dates.
void TF_Nota_Avulsa::FormShow()
{
    descricoesSituacao();
    const db::Result nfe = Database1().execute(sales_invoices::SqlNFeEmpresa(), param({{"EMPRESA", EmpresaAtual()}}));
    // A company without a row here leaves the three settings as they were.
    if (nfe.rowCount() > 0) {
        utiliza_nfe = nfe.value(0, 0).toInt();
        tipo_ambiente = nfe.value(0, 1).toInt();
        tipo_emissor = nfe.value(0, 2).toInt();
    }
    AbreEmpresas(EmpresaAtual());
    // The period is counted from the server's date, so a wrong clock on the workstation does not
    // shift it. On 31 March it runs from 1 March to 31 March.
    const QDate hoje = DataServidor().date();
    ADTDataInicial->setDate(hoje.addDays(-30));
    ADTDataFinal->setDate(hoje);
    TF_EntryGrid2::FormShow();
}

// Runs before each open and turns the controls into the query's filter. Closing and reopening the
// list is thus enough to apply a change in them, and no command has to set these parameters
// itself.
void TF_Nota_Avulsa::Q_Nota_SaidaBeforeOpen()
{
    // The list must be emptied first, or letters from the previous open would add up. It is also
    // shared: b_imprime_duplicataClick puts a note's key in the same list 0, so it has to be
    // refilled at every open.
    LimpaClausulaIn(0);
    const std::pair<QCheckBox*, const char*> caixas[] = {{CkbAbertas, "P"},  {CkbDivergentes, "D"}, {CkbEmEmissao, "G"},
                                                         {CkbEmitidas, "I"}, {CkbCanceladas, "C"},  {CkbDenegadas, "R"}};
    // With the boxes as the constructor sets them, the list receives P, D and G.
    for (const auto& [caixa, letra] : caixas)
        if (caixa->isChecked())
            InsereClausulaIn(0, QString::fromLatin1(letra));
    Q_Nota_Saida->setParam(QStringLiteral("EMPRESA"), EmpresaEscolhida(), db::FieldType::Float);
    // Unshown, the period edits were never set: they bind as they are (empty).
    auto dia = [](QDateEdit* e) { return e->date() == e->minimumDate() ? QVariant() : QVariant(QDateTime(e->date(), QTime(0, 0))); };
    Q_Nota_Saida->setParam(QStringLiteral("DATA_INICIAL"), dia(ADTDataInicial), db::FieldType::DateTime);
    Q_Nota_Saida->setParam(QStringLiteral("DATA_FINAL"), dia(ADTDataFinal), db::FieldType::DateTime);
}

void TF_Nota_Avulsa::Q_Nota_SaidaAfterScroll()
{
    if (!Q_Nota_Saida->isActive() || Q_Nota_Saida->isEmpty())
        return;
    const QString situacao = Q_Nota_Saida->fieldByName(QStringLiteral("SITUACAO")).asString();
    bool altera = true;
    bool exclui = true;
    if (situacao == QLatin1String("C") || situacao == QLatin1String("R")) {
        altera = false;
        exclui = false;
    } else if (situacao == QLatin1String("I")) {
        exclui = Q_Nota_Saida->fieldByName(QStringLiteral("NOTA_MANUAL")).asInteger() == 1;
    }
    B_Altera->setEnabled(altera);
    Altera1->setEnabled(altera);
    B_Exclui->setEnabled(exclui);
    Exclui1->setEnabled(exclui);
    Incide_ISS = Q_Nota_Saida->fieldByName(QStringLiteral("INCIDE_ISS")).asFloat();
}

// Turns the browse into a list of a single note for a caller that already knows its key. The
// changed SQL stays in the query, so later reopenings, such as the one after the eDoc window, show
// that same note.
void TF_Nota_Avulsa::preparaNota(const QVariant& empresa, const QVariant& sequencialNotaSaida)
{
    AbreEmpresas(empresa);
    // The note alone restricts the list, whatever its situation: the change button's own rule then
    // edits it or, once issued, only shows it.
    for (QCheckBox* c : {CkbAbertas, CkbDivergentes, CkbEmEmissao, CkbEmitidas, CkbCanceladas, CkbDenegadas})
        c->setChecked(true);
    // Starts from the full text again, so a second call with another note still finds the period
    // line to replace. That line must match the one in SqlNotaSaida character by character, or the
    // replacement does nothing.
    QStringList sql = sales_invoices::SqlNotaSaida();
    // The whole period: the note alone restricts the list.
    sql.replaceInStrings(QStringLiteral("   AND NS.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL"),
                         QStringLiteral("   AND NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"));
    Q_Nota_Saida->close();
    Q_Nota_Saida->setSql(sql);
    // Bound after setSql because this parameter exists only in the changed text.
    Q_Nota_Saida->setParam(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), sequencialNotaSaida, db::FieldType::Float);
    Q_Nota_Saida->open();
}

// The boxes, dates and company of this window are not connected to a refresh, so this is how the
// user applies a changed filter; the reopening goes through Q_Nota_SaidaBeforeOpen.
void TF_Nota_Avulsa::B_LocalizaClick()
{
    Q_Nota_Saida->close();
    Q_Nota_Saida->open();
}

void TF_Nota_Avulsa::B_NovoClick()
{
    if (!F_Nota_Avulsa_Detalhe) {
        sales_invoices::JanelaIndisponivel(QString::fromUtf8(sales_invoices::kTituloNotaAvulsaDetalhe));
        return;
    }
    // The same editor serves every note, and viewing an issued one leaves its controls off. They
    // are switched on again before each new note.
    F_Nota_Avulsa_Detalhe->HabilitaControles(true);
    F_Nota_Avulsa_Detalhe->habilitaComandos(true);
    F_Nota_Avulsa_Detalhe->NovoRegistro(*Q_Nota_Saida);
}

void TF_Nota_Avulsa::B_AlteraClick()
{
    if (!Q_Nota_Saida->isActive() || Q_Nota_Saida->isEmpty())
        return;
    if (!F_Nota_Avulsa_Detalhe) {
        sales_invoices::JanelaIndisponivel(QString::fromUtf8(sales_invoices::kTituloNotaAvulsaDetalhe));
        return;
    }
    auto& editor = *F_Nota_Avulsa_Detalhe;
    // An issued note is opened only to be looked at: controls and commands go off first, and the
    // editor gets it through Visualiza, so no edit begins.
    if (Q_Nota_Saida->fieldByName(QStringLiteral("SITUACAO")).asString() == QLatin1String("I")) {
        editor.HabilitaControles(false);
        editor.habilitaComandos(false);
        editor.Visualiza(*Q_Nota_Saida);
        return;
    }
    // A transfer note has its own set of enabled controls, which modoTransferencia applies; the
    // rest get all of them back in case the last note was only viewed.
    if (Q_Nota_Saida->fieldByName(QStringLiteral("TRANSFERENCIA")).asInteger() != 1) {
        editor.HabilitaControles(true);
        editor.habilitaComandos(true);
    } else {
        editor.modoTransferencia();
    }
    // The method can also be called with the button disabled, as on a note in situation C. The
    // note is then consulted, not edited.
    if (B_Altera->isEnabled())
        editor.AlteraRegistro(*Q_Nota_Saida);
    else
        editor.ConsultaRegistro(*Q_Nota_Saida);
}

// Refuses a note that still has service items or receivables, asks for confirmation, and then
// deletes in one transaction. Both counts are asked of the database at that moment, not of the
// rows loaded in the list.
void TF_Nota_Avulsa::B_ExcluiClick()
{
    if (!Q_Nota_Saida->isActive() || Q_Nota_Saida->isEmpty())
        return;
    const db::Params nota = param({{"NOTA", Q_Nota_Saida->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value()}});
    // A COUNT without grouping gives exactly one row, so the first value can be read without
    // testing for an empty result.
    auto conta = [&](const QString& sql) { return Database1().execute(sql, nota).value(0, 0).toInt(); };
    if (conta(QStringLiteral("SELECT COUNT(*) FROM TRELM_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA")) > 0) {
        ui::information(QString::fromUtf8("Atenção. A nota possui item(ns), é necessário excluir ele(s) primeiro e depois excluir a nota."));
        return;
    }
    if (conta(QStringLiteral("SELECT COUNT(*) FROM TRELM_FIN.TITULO_RECEBER T\n"
                             "  JOIN TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
                             " WHERE R.SEQUENCIAL_NOTA_SAIDA = :NOTA")) > 0) {
        ui::information(QString::fromUtf8("Atenção. A nota possui Título(s) a Receber, é necessário excluir ele(s) primeiro e depois "
                                          "excluir a nota."));
        return;
    }
    if (!ui::confirm(QStringLiteral("Deseja excluir registro?")))
        return;
    try {
        // Must be open before remove, because beforeDelete already runs its own DELETE at that
        // point. Everything up to commit then stands or falls together.
        db::TransactionScope transacao(*Q_Nota_Saida->session());
        Q_Nota_Saida->remove();
        Q_Nota_Saida->applyUpdates();
        transacao.commit();
    } catch (...) {
        // Drops the pending deletion so that the row comes back in the list; otherwise the cache
        // would hold a deletion the database did not accept.
        Q_Nota_Saida->cancelUpdates();
        throw;
    }
    // The cache is cleared only after the database has committed, since until then a failure still
    // needs it to restore the row.
    Q_Nota_Saida->commitUpdates();
}

QList<int> TF_Nota_Avulsa::linhasSelecionadas() const
{
    QList<int> r;
    for (const QModelIndex& i : DBGrid1->view()->selectionModel()->selectedRows())
        r << i.row();
    // Qt returns the rows in the order they were selected. Sorted, a selection made as 7, 2, 5 is
    // handled in the list's order: 2, 5, 7.
    std::sort(r.begin(), r.end());
    return r;
}

void TF_Nota_Avulsa::b_eDocClick()
{
    if (!Q_Nota_Saida->isActive() || Q_Nota_Saida->isEmpty() ||
        Q_Nota_Saida->fieldByName(QStringLiteral("ID_NOTA_FISCAL")).isNull()) {
        ui::information(QString::fromUtf8("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"));
        return;
    }
    // A note whose category is missing, or whose flag is null, gives 0 here and goes on; only a
    // flag of 1 stops the command.
    const QVariant transmiteFora = primeiro(Database1()
                                       .execute(QStringLiteral("SELECT NFE_TRANSMITIDA_FORA_SISTEMA FROM TRELM_VEN.CATEGORIA_PEDIDO\n"
                                                               " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQ"),
                                                param({{"SEQ", Q_Nota_Saida->fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).value()}})));
    if (transmiteFora.toInt() == 1) {
        ui::information(QString::fromUtf8("ATENÇÃO: Essa Nota Fiscal pertence a uma categoria que não transmite pelo Emissor Tolvemar (eDoc)."));
        return;
    }
    const auto& janelas = sales_invoices::Janelas_NotaAvulsa();
    // An NFe opens its manager for the cursor's note alone. Other kinds go to the NFSe manager
    // with every marked row.
    if (Q_Nota_Saida->fieldByName(QStringLiteral("ESPECIE")).asString() == QLatin1String("NFe")) {
        if (!janelas.gerenciarNFe) {
            sales_invoices::JanelaIndisponivel(QString::fromUtf8(sales_invoices::kTituloEdoc));
            return;
        }
        janelas.gerenciarNFe(this, Q_Nota_Saida->fieldByName(QStringLiteral("ID_NOTA_FISCAL")).value());
    } else {
        // The keys travel through the shared list 10, and the window receives only that number.
        // List 0 would not do, since the list refills it with situation letters each time it
        // opens.
        LimpaClausulaIn(10);
        for (int linha : linhasSelecionadas())
            InsereClausulaIn(10, Q_Nota_Saida->valueAt(linha, QStringLiteral("ID_NOTA_FISCAL")));
        if (!janelas.gerenciarNFSe) {
            sales_invoices::JanelaIndisponivel(QString::fromUtf8(sales_invoices::kTituloEdoc));
            return;
        }
        janelas.gerenciarNFSe(this, 10);
    }
    // The manager may have changed the notes, so they are read again. The cursor is not brought
    // back to the earlier note.
    Q_Nota_Saida->close();
    Q_Nota_Saida->open();
}

void TF_Nota_Avulsa::b_cancelaClick()
{
    if (!Q_Nota_Saida->isActive() || Q_Nota_Saida->isEmpty())
        return;
    // The database package decides whether this note is one issued on paper, and its answer is
    // used in the test below.
    const QVariant papel = Database1()
                               .execute(QStringLiteral("SELECT /*PRG #4486*/ TRELM_MAT.PKG_NOTA_SAIDA.IMPRIME_NOTA_AVULSA_PAPEL(:NOTA) FROM DUAL"),
                                        param({{"NOTA", Q_Nota_Saida->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value()}}))
                               .value(0, 0);
    // All four conditions must hold to send the user to the issuer. If the package returns 1, for
    // instance, the dialog below opens even with the three settings at 1.
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1 && papel.toInt() == 0) {
        ui::information(QString::fromUtf8("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Trelm."));
        return;
    }
    TF_Nota_Avulsa_Cancela dialogo(*this);
    ui::showModal(dialogo);
    // Runs after the dialog closes, whatever was done in it, and returns to the same note when it
    // is still listed.
    atualizaMantendoPosicao();
}

void TF_Nota_Avulsa::b_imprime_boletoClick()
{
    if (!Q_Nota_Saida->isActive() || Q_Nota_Saida->isEmpty())
        return;
    const auto& janelas = sales_invoices::Janelas_NotaAvulsa();
    if (!janelas.impressaoBoletos) {
        sales_invoices::JanelaIndisponivel(QString::fromUtf8(sales_invoices::kTituloImpressaoBoletos));
        return;
    }
    // Only the cursor's note is passed, even when several are marked.
    janelas.impressaoBoletos(this, EmpresaEscolhida(), Q_Nota_Saida->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value());
}

void TF_Nota_Avulsa::b_imprime_duplicataClick()
{
    // Empty text stands for "no note" from here on. It is tested after list 0 is cleared, so the
    // command leaves no old keys there even when it has nothing to print.
    const QString clausula = Q_Nota_Saida->isActive() && !Q_Nota_Saida->isEmpty()
                                 ? Q_Nota_Saida->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).asString()
                                 : QString();
    // This replaces the situation letters of the list's filter. They are not needed until the next
    // open, which writes them again.
    LimpaClausulaIn(0);
    if (!clausula.isEmpty())
        InsereClausulaIn(0, Q_Nota_Saida->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value());
    if (clausula.isEmpty()) {
        ui::information(QString::fromUtf8("Não há duplicatas a serem impressas !"));
        return;
    }
    // The cast gives null both when there is no such window and when it is of another class; the
    // settings for the print are then skipped.
    if (auto* faturada = qobject_cast<TF_Nota_Faturada*>(F_Nota_Faturada)) {
        faturada->clausula_in = clausula;
        faturada->sql_impressao_duplicata = sales_invoices::SqlImpressaoDuplicataMetodoC();
        faturada->VerificouCondEspeciais = false;
    }
    // The routine is run by name against an object: the invoice window when there is one,
    // otherwise this browse.
    QObject* alvo = F_Nota_Faturada ? static_cast<QObject*>(F_Nota_Faturada) : static_cast<QObject*>(this);
    sales_invoices::ImprimeRotinaConfig(QStringLiteral("imprime_duplicata"), alvo,
                                        QString::fromUtf8("Não foi possível executar a impressão da(s) duplicata(s)!"));
}

void TF_Nota_Avulsa::SpeedButton1Click()
{
    if (!Q_Nota_Saida->isActive() || Q_Nota_Saida->isEmpty())
        return;
    if (!ui::confirm(QString::fromUtf8("Deseja liberar as Notas Selecionadas para uma nova impressão? ")))
        return;
    Database1().execute(QStringLiteral("UPDATE /*PRG #4486*/ TRELM_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                        param({{"NOTA", Q_Nota_Saida->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value()}}));
    ui::information(QString::fromUtf8("Processo concluído com sucesso!"));
    // The UPDATE went past the cached query, so the new situation appears only after a reread.
    atualizaMantendoPosicao();
}

void TF_Nota_Avulsa::atualizaMantendoPosicao()
{
    // The key must be read before the close, while there is still a current row. If the note no
    // longer fits the filters, locate does not find it and the cursor stays where the open left
    // it.
    const QVariant chave = Q_Nota_Saida->isEmpty() ? QVariant() : Q_Nota_Saida->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value();
    Q_Nota_Saida->close();
    Q_Nota_Saida->open();
    if (!chave.isNull())
        Q_Nota_Saida->locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), chave);
}

void TF_Nota_Avulsa::ValidarCategoria_ComValidacao()
{
    // Contexto is taken at the call, so the check works with the company and the editor of the
    // moment; the same goes for the variant below.
    sales_invoices::ValidarCategoria_ComValidacao(Database1(), Contexto(), *Q_Nota_Saida);
}

void TF_Nota_Avulsa::ValidarCategoria_SemValidacao()
{
    sales_invoices::ValidarCategoria_SemValidacao(Database1(), Contexto(), *Q_Nota_Saida);
}

// Creates the note's taxation in the database only when it has none, so calling it again does not
// create it twice. With no rows and country 55 it runs the package; with three rows, or another
// country, it does nothing.
void TF_Nota_Avulsa::geraTributacaoQueFalta()
{
    if (!Q_Nota_Saida->isActive() || Q_Nota_Saida->isEmpty())
        return;
    const QVariant nota = Q_Nota_Saida->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value();
    const db::Params p = param({{"sequencial_nota_saida", nota}});
    const int linhas = Database1()
                           .execute(QStringLiteral("SELECT COUNT(*) FROM TRELM_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"), p)
                           .value(0, 0)
                           .toInt();
    // A company without a linked country gives empty text, which does not match and so skips the
    // generation. The trim keeps padding blanks from spoiling the comparison.
    const QString pais = primeiro(Database1()
                             .execute(QStringLiteral("SELECT P.CODIGO_PAIS FROM TRELM_FIS.PAIS P\n"
                                                     "  JOIN TRELM_FIS.EMPRESA E ON E.ID_PAIS = P.ID_PAIS\n"
                                                     " WHERE E.CODIGO_EMPRESA = :empresa"),
                                      param({{"empresa", Q_Nota_Saida->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()}})))
                             .toString()
                             .trimmed();
    if (pais == QLatin1String("55") && linhas == 0)
        Database1().execute(QStringLiteral("BEGIN TRELM_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(:sequencial_nota_saida); END;"), p);
}

void TF_Nota_Avulsa::AbreImpressao()
{
    // Only the note query is opened here; the items and the taxation are opened by its afterScroll
    // handler, for the note it stands on.
    Q_NotaSaida->close();
    Q_NotaSaida->open();
}

void TF_Nota_Avulsa::FormClose()
{
    // Must come before the base closes the window, because it reads the note under the list's
    // cursor and does nothing when the list is closed.
    geraTributacaoQueFalta();
    TF_EntryGrid2::FormClose();
}

} // namespace trelm
