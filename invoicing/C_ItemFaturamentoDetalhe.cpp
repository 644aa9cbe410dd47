/*
 * Builds the settlement detail window's static structure: the queries, the tabs and grids, the
 * totals panel, the entry fields and the buttons, created hidden or disabled where that is their
 * starting state. The constructor makes the queries first, because the grid models are then built
 * on those pointers, and fills the body from top to bottom: identification, referenced documents
 * and batches, then the billing group. No button click is connected here; widgets and queries are
 * left in members for other code to use. Besides the layout there is one piece of behaviour, a
 * check that refuses an operation while a given query still holds rows and can bring the related
 * tab forward.
 */
#include "invoicing/C_ItemFaturamentoDetalhe.h"

#include "invoicing/Desenho.h"
#include "invoicing/ItemAcertoSQL.h"
#include "invoicing/PagamentoAcertoSQL.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridModel.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

// Creates a tool button whose caption and tooltip are the same text. The object name goes through
// Latin-1 because those names are plain ASCII, while the text goes through UTF-8 so that accented
// captions such as "Inclui Ocorrência" survive. The parent owns the button, so callers keep only a
// plain pointer.
QToolButton* botao(QWidget* pai, const char* nome, const char* dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QString::fromUtf8(dica));
    b->setToolTip(QString::fromUtf8(dica));
    return b;
}

// Creates a named line edit. A width of 0, the default, leaves the size to the layout, as for
// E_CidadeIcms; any other value fixes the width in pixels, so the layout can neither stretch nor
// shrink the field.
QLineEdit* campo(QWidget* pai, const char* nome, int largura = 0)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    // The designed width: a code is not squeezed out of sight by the names beside it.
    if (largura)
        e->setFixedWidth(largura);
    return e;
}

} // namespace

// Runs in a fixed order: base settings, queries, then widgets. A grid model built before its query
// was assigned would receive whatever the member held at that moment, so a new query belongs in
// the first block. Widgets are parented to their tab or group box, which means that hiding or
// disabling the container affects all its contents.
TCF_ItemFaturamentoDetalhe::TCF_ItemFaturamentoDetalhe(QWidget* parent)
    : TF_DetailGrid5(parent)
{
    using namespace trelm::invoicing;
    namespace sql = trelm::invoicing::item_acerto_sql;
    setObjectName(QStringLiteral("F_ItemFaturamentoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe do Acerto"));
    resize(1040, 760);
    // The batches and invoices are added by their own buttons: no new or save button.
    for (QToolButton* b : {B_Novo, B_Grava})
        b->setVisible(false);
    Atalhos1 = NovaEntradaOculta(this, QStringLiteral("Atalhos1"), QStringLiteral("Atalhos"));

    // Each query gets its SQL text from item_acerto_sql and a name equal to its member. Not all of
    // them feed a grid: Q_Estado, Q_Entidade and Q_Adiantamentos are only created here and have no
    // model in this constructor.
    Q_LotesAbatidos = NovaConsulta(this, "Q_LotesAbatidos", sql::LotesAbatidos());
    Q_NotaFiscalProdutor = NovaConsulta(this, "Q_NotaFiscalProdutor", sql::NotaFiscalProdutor());
    Q_Estado = NovaConsulta(this, "Q_Estado", sql::Estado());
    Q_Entidade = NovaConsulta(this, "Q_Entidade", sql::Entidade());
    Q_Adiantamentos = NovaConsulta(this, "Q_Adiantamentos", sql::Adiantamentos());
    Q_AcertoNotaFiscal = NovaConsulta(this, "Q_AcertoNotaFiscal", sql::AcertoNotaFiscal());
    // This query works with cached updates, so it is given its own insert, modify and delete
    // statements below. A field added to the select has to be added to those statements as well if
    // it must be written back.
    Q_AcertoNotaFiscal->setCachedUpdates(true);
    {
        dataset::UpdateSql u;
        // UpdateSql takes each statement as a list of lines, so the text is cut at the newlines.
        // The order of the lines matters, since together they form one statement.
        u.insertSql = sql::InsereAcertoNotaFiscal().split(QLatin1Char('\n'));
        u.modifySql = sql::AtualizaAcertoNotaFiscal().split(QLatin1Char('\n'));
        u.deleteSql = sql::ExcluiAcertoNotaFiscal().split(QLatin1Char('\n'));
        Q_AcertoNotaFiscal->setUpdateSql(u);
    }
    Q_FormaPagamento = NovaConsulta(this, "Q_FormaPagamento", sql::FormaPagamento());
    Q_AdiantamentosNotaEntrada = NovaConsulta(this, "Q_AdiantamentosNotaEntrada", sql::AdiantamentosNotaEntrada());
    Q_OcorrenciaAcerto = NovaConsulta(this, "Q_OcorrenciaAcerto", sql::OcorrenciaAcerto());
    {
        namespace psql = trelm::invoicing::pagamento_acerto_sql;
        // Gives a payment-side query the same treatment as Q_AcertoNotaFiscal: cached updates plus
        // three statements split into lines. The arguments are positional and all three are
        // strings, so swapping insert, modify and delete would compile without complaint.
        auto atualiza = [](dataset::Query* q, const QString& insere, const QString& altera, const QString& exclui) {
            q->setCachedUpdates(true);
            dataset::UpdateSql u;
            u.insertSql = insere.split(QLatin1Char('\n'));
            u.modifySql = altera.split(QLatin1Char('\n'));
            u.deleteSql = exclui.split(QLatin1Char('\n'));
            q->setUpdateSql(u);
        };
        // The select of these three queries comes from item_acerto_sql but their write statements
        // come from pagamento_acerto_sql, so a column change has to be made in both places.
        atualiza(Q_FormaPagamento, psql::InsereFormaPagamento(), psql::AtualizaFormaPagamento(), psql::ExcluiFormaPagamento());
        atualiza(Q_AdiantamentosNotaEntrada, psql::InsereAdiantamento(), psql::AtualizaAdiantamento(), psql::ExcluiAdiantamento());
        atualiza(Q_OcorrenciaAcerto, psql::InsereOcorrencia(), psql::AtualizaOcorrencia(), psql::ExcluiOcorrencia());
    }

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);

    // Identification.
    auto* id = new QHBoxLayout;
    DBDateEdit1 = new QDateEdit(Corpo);
    DBDateEdit1->setObjectName(QStringLiteral("DBDateEdit1"));
    // In Qt's date format MM is the month and mm would be the minutes. The grid columns in this
    // constructor are written with "dd/mm/yyyy", so a format string should not be copied from one
    // to the other.
    DBDateEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DBEdit1 = campo(Corpo, "DBEdit1", 80);
    SpeedButton12 = botao(Corpo, "SpeedButton12", "Pesquisa Pecuarista");
    DBText1 = NovoRotulo(Corpo, QStringLiteral("DBText1"), QString(), QColor(0, 0, 128), true);
    DBEdit2 = campo(Corpo, "DBEdit2", 80);
    SpeedButton9 = botao(Corpo, "SpeedButton9", "Pesquisa Propriedade Rural");
    DBText2 = new QLabel(Corpo);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    id->addWidget(new QLabel(QStringLiteral("Data"), Corpo));
    id->addWidget(DBDateEdit1);
    id->addWidget(new QLabel(QStringLiteral("Pecuarista"), Corpo));
    id->addWidget(DBEdit1);
    id->addWidget(SpeedButton12);
    // The two name labels carry stretch 1 and share the spare width of the row equally, while the
    // code fields keep their fixed 80 pixels.
    id->addWidget(DBText1, 1);
    id->addWidget(new QLabel(QStringLiteral("Propriedade Rural"), Corpo));
    id->addWidget(DBEdit2);
    id->addWidget(SpeedButton9);
    id->addWidget(DBText2, 1);
    // The row layout was created without a parent; adding it here hands its ownership to corpo.
    corpo->addLayout(id);

    // Producer invoices and batches.
    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TS_Documentos = new QWidget(PageControl1);
    TS_Documentos->setObjectName(QStringLiteral("TS_Documentos"));
    {
        auto* l = new QHBoxLayout(TS_Documentos);
        auto* m = new ui::GridModel(Q_NotaFiscalProdutor, TS_Documentos);
        m->addColumn({.fieldName = "NUMERO_NOTA_FISCAL_PRODUTOR", .title = "Nota", .readOnly = true, .width = 80});
        m->addColumn({.fieldName = "SERIE", .title = "Série", .readOnly = true, .width = 40});
        m->addColumn({.fieldName = "DATA_EMISSAO", .title = "Data Emissão", .readOnly = true, .width = 90, .displayFormat = "dd/mm/yyyy"});
        m->addColumn({.fieldName = "BASE_CALCULO_ICMS", .title = "Base ICMS", .readOnly = true, .width = 110});
        m->addColumn({.fieldName = "VALOR_ICMS", .title = "ICMS", .readOnly = true, .width = 90});
        m->addColumn({.fieldName = "VALOR_TOTAL", .title = "Valor Total", .readOnly = true, .width = 110});
        // Columns are addressed by the order in which they were added, counting from 0: 3 is
        // BASE_CALCULO_ICMS, 4 is VALOR_ICMS and 5 is VALOR_TOTAL. Inserting a column before them
        // shifts the sums onto the wrong fields unless these bounds move too.
        for (int c = 3; c <= 5; ++c)
            m->setFooter(c, ui::FooterKind::Sum, QStringLiteral("#,##0.00"));
        m->setReadOnly(true);
        DBGridNFP = new ui::DataGrid(m, TS_Documentos);
        DBGridNFP->setObjectName(QStringLiteral("DBGridNFP"));
        auto* b = new QVBoxLayout;
        SpeedButton18 = botao(TS_Documentos, "SpeedButton18", "Inclui Item na Oferta");
        SpeedButton20 = botao(TS_Documentos, "SpeedButton20", "Exclui Item da Oferta");
        b->addWidget(SpeedButton18);
        b->addWidget(SpeedButton20);
        b->addStretch(1);
        l->addWidget(DBGridNFP, 1);
        l->addLayout(b);
    }
    PageControl1->addTab(TS_Documentos, QStringLiteral("Documentos Referenciados"));
    TS_Lotes = new QWidget(PageControl1);
    TS_Lotes->setObjectName(QStringLiteral("TS_Lotes"));
    {
        auto* l = new QHBoxLayout(TS_Lotes);
        auto* m = new ui::GridModel(Q_LotesAbatidos, TS_Lotes);
        m->addColumn({.fieldName = "NUMERO_LOTE", .title = "Lote", .readOnly = true, .width = 60});
        m->addColumn({.fieldName = "DATA_ABATE", .title = "Data Abate", .readOnly = true, .width = 90, .displayFormat = "dd/mm/yyyy"});
        m->addColumn({.fieldName = "ESPECIE", .title = "Espécie(s)", .readOnly = true, .width = 360});
        m->addColumn({.fieldName = "QUANTIDADE", .title = "Quantidade", .readOnly = true, .width = 90, .displayFormat = "##,###"});
        m->setReadOnly(true);
        DBGrid1 = new ui::DataGrid(m, TS_Lotes);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        auto* b = new QVBoxLayout;
        SpeedButton4 = botao(TS_Lotes, "SpeedButton4", "Inclui Item na Oferta");
        SpeedButton6 = botao(TS_Lotes, "SpeedButton6", "Exclui Item da Oferta");
        b->addWidget(SpeedButton4);
        b->addWidget(SpeedButton6);
        b->addStretch(1);
        l->addWidget(DBGrid1, 1);
        l->addLayout(b);
        AdicionaLote1 = new QAction(QStringLiteral("&Adiciona"), DBGrid1);
        AdicionaLote1->setObjectName(QStringLiteral("AdicionaLote1"));
        AdicionaLote1->setShortcut(QKeySequence(Qt::Key_Insert));
        // The shortcut acts only while the focus is in the grid or one of its children. With the
        // default window-wide context, Insert, Ctrl+Delete or Return pressed in another field of
        // the window would reach the batch actions.
        AdicionaLote1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        ExcluiLote1 = new QAction(QStringLiteral("&Exclui"), DBGrid1);
        ExcluiLote1->setObjectName(QStringLiteral("ExcluiLote1"));
        ExcluiLote1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        ExcluiLote1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        ModificaLote1 = new QAction(QStringLiteral("&Modifica"), DBGrid1);
        ModificaLote1->setObjectName(QStringLiteral("ModificaLote1"));
        ModificaLote1->setShortcut(QKeySequence(Qt::Key_Return));
        ModificaLote1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // A disabled action does not answer to its shortcut, so Return does not trigger it, and
        // its menu entry appears greyed until other code enables it.
        ModificaLote1->setEnabled(false);
        // The context menu is built from the grid's own action list, so the order of these calls
        // is the order of the menu: add, modify, delete.
        DBGrid1->addAction(AdicionaLote1);
        DBGrid1->addAction(ModificaLote1);
        DBGrid1->addAction(ExcluiLote1);
        DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    PageControl1->addTab(TS_Lotes, QStringLiteral("Lotes Abatidos"));
    // The documents tab was added first and would be the one shown, so the batches tab is selected
    // explicitly.
    PageControl1->setCurrentWidget(TS_Lotes);
    // Stretch 2 here against 3 for the billing group below: spare height is divided between them
    // in that proportion.
    corpo->addWidget(PageControl1, 2);

    // "Faturamento".
    GB_Faturamento = new QGroupBox(QStringLiteral("Faturamento"), Corpo);
    GB_Faturamento->setObjectName(QStringLiteral("GB_Faturamento"));
    auto* fat = new QVBoxLayout(GB_Faturamento);
    auto* totais = new QGridLayout;
    // One entry per amount in the totals panel: the visual column (0 to 2), the caption and the
    // field name. Within a column, the order of the entries is the order from top to bottom. The
    // field name also forms the object names, so it must stay unique in the table.
    const struct {
        int coluna;
        const char* titulo;
        const char* campo;
    } valores[] = {
        {0, "Valor Negociado (+)", "total_preco_oc"}, {0, "ICMS Origem (+)", "ICMS_ORIGEM"},
        {0, "ICMS Frete Origem (+)", "ICMS_ORIGEM_FRETE"},
        {0, "Bônus Qualidade (+)", "VALOR_BONUS_QUALIDADE"}, {0, "Bônus Fidelidade (+)", "VALOR_BONUS_FIDELIDADE"},
        {0, "Incentivo Precoce (+)", "VALOR_INCENTIVO"}, {0, "Custo Total", "CUSTO_TOTAL"},
        {1, "Funrural (-)", "VALOR_FUNRURAL"}, {1, "Alíquota Funrural", "ALIQUOTA_FUNRURAL"},
        {1, "Fundeinfra (-)", "VALOR_FUNDEINFRA"}, {1, "Alíquota Fundeinfra", "ALIQUOTA_FUNDEINFRA"},
        {1, "Fundesa (-)", "VALOR_FUNDESA"}, {1, "Fundepec (-)", "VALOR_FUNDEPEC"},
        {1, "Despesas (-)", "VALOR_DESPESAS"}, {1, "Outros Ajustes (-)", "OUTROS_AJUSTES"},
        {2, "Total Líquido", "CUSTO_LIQUIDO"}, {2, "Adiantamento (-)", "VALOR_ADIANTAMENTO"},
        {2, "Total Pagar", "VALOR_LIQUIDO_TELA"},
    };
    // Headings indexed by the same column number as the table above; a fourth column would need a
    // heading here, a counter in linhas and a wider loop.
    const char* titulos[] = {"Valor Negociado", "Retenções", "Acerto"};
    // Next free row of each visual column. They start at 1 because row 0 holds the headings, and
    // each advances on its own since the columns differ in length. After the loop below they stand
    // at 8, 9 and 4.
    int linhas[3] = {1, 1, 1};
    for (int c = 0; c < 3; ++c)
        totais->addWidget(NovoRotulo(GB_Faturamento, QStringLiteral("L_Coluna%1").arg(c), QString::fromUtf8(titulos[c]),
                                     QColor(0, 0, 128), true, true),
                          0, c * 2, 1, 2);
    // Each visual column takes two grid columns, the caption at coluna * 2 and the value beside
    // it. For example, "Fundesa (-)" is the fifth entry of column 1, so its caption lands at row
    // 5, grid column 2, and its value at row 5, grid column 3.
    for (const auto& v : valores) {
        auto* valor = new QLabel(GB_Faturamento);
        valor->setObjectName(QStringLiteral("V_") + QString::fromLatin1(v.campo));
        // Keeps the field name on the label itself, so code that walks ValoresTotais can tell
        // which field each label shows without a second table.
        valor->setProperty("campo", QString::fromLatin1(v.campo));
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ValoresTotais << valor;
        auto* rotulo = new QLabel(QString::fromUtf8(v.titulo), GB_Faturamento);
        rotulo->setObjectName(QStringLiteral("L_") + QString::fromLatin1(v.campo));
        // Both lists grow once per entry, so the same index gives a value and its caption: 0 to 6
        // for the first column, 7 to 14 for the second and 15 to 17 for the third.
        RotulosTotais << rotulo;
        totais->addWidget(rotulo, linhas[v.coluna], v.coluna * 2);
        // The row counter moves only here, after the caption has been placed, so that both widgets
        // share a row.
        totais->addWidget(valor, linhas[v.coluna]++, v.coluna * 2 + 1);
    }
    L_Ressarcimento = new QLabel(QStringLiteral("Ressarcimento"), GB_Faturamento);
    L_Ressarcimento->setObjectName(QStringLiteral("L_Ressarcimento"));
    // Follows the naming and the "campo" property of the table's values but is not appended to
    // ValoresTotais or RotulosTotais. Code that loops over those lists does not touch it, so it
    // has to be filled, shown or hidden by itself.
    V_Ressarcimento = new QLabel(GB_Faturamento);
    V_Ressarcimento->setObjectName(QStringLiteral("V_VALOR_RESSARCIMENTO"));
    V_Ressarcimento->setProperty("campo", QStringLiteral("VALOR_RESSARCIMENTO"));
    V_Ressarcimento->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totais->addWidget(L_Ressarcimento, linhas[2], 4);
    // Placed at row 4 of the third column, just under "Total Pagar"; the counter then moves to 5.
    totais->addWidget(V_Ressarcimento, linhas[2]++, 5);
    L_AliquotaPecuarista = new QLabel(QStringLiteral("2.3"), GB_Faturamento);
    L_AliquotaPecuarista->setObjectName(QStringLiteral("L_AliquotaPecuarista"));
    // This label is added to no layout and starts hidden, so it only carries its text.
    L_AliquotaPecuarista->setVisible(false);
    B_CalcularTFSA = new QPushButton(QStringLiteral("Calcular &TFSA"), GB_Faturamento);
    B_CalcularTFSA->setObjectName(QStringLiteral("B_CalcularTFSA"));
    btnFundepec = new QPushButton(QStringLiteral("Calc. FUNDEPEC"), GB_Faturamento);
    btnFundepec->setObjectName(QStringLiteral("btnFundepec"));
    btnFundepec->setVisible(false);
    btnFundepec->setEnabled(false);
    // linhas[1] is 9 at this point, so the two buttons fall in rows 9 and 10 under the deductions.
    // The counter is not advanced, so anything added to that column later must allow for both
    // rows.
    totais->addWidget(B_CalcularTFSA, linhas[1], 2);
    totais->addWidget(btnFundepec, linhas[1] + 1, 2);
    fat->addLayout(totais);

    GB_NotaTerceiros = new QGroupBox(QStringLiteral("NF de Terceiros (NFe, NF Modelo 1, NFPe) / NFe Própria"), GB_Faturamento);
    GB_NotaTerceiros->setObjectName(QStringLiteral("GB_NotaTerceiros"));
    {
        auto* g = new QGridLayout(GB_NotaTerceiros);
        SpeedButton17 = botao(GB_NotaTerceiros, "SpeedButton17", "Inclui NF PJ / NFe");
        SpeedButton19 = botao(GB_NotaTerceiros, "SpeedButton19", "Exclui NF PJ / NFe");
        auto* m = new ui::GridModel(Q_AcertoNotaFiscal, GB_NotaTerceiros);
        m->addColumn({.fieldName = "TIPO_NOTA_DESCRICAO", .title = "Tipo Nota", .readOnly = true, .width = 130});
        m->addColumn({.fieldName = "NUMERO_NOTA", .title = "Nota Fiscal", .readOnly = true, .width = 90});
        m->addColumn({.fieldName = "ESPECIE", .title = "Espécie", .readOnly = true, .width = 60});
        m->addColumn({.fieldName = "SERIE", .title = "Série", .readOnly = true, .width = 50});
        m->addColumn({.fieldName = "SITUACAO", .title = "Situação", .readOnly = true, .width = 100});
        m->addColumn({.fieldName = "ALIQUOTA_ICMS", .title = "% ICMS", .readOnly = true, .width = 60});
        m->addColumn({.fieldName = "BASE_ICMS", .title = "Base de Cálculo", .readOnly = true, .width = 110});
        m->addColumn({.fieldName = "VALOR", .title = "Valor Total", .readOnly = true, .width = 110});
        m->setReadOnly(true);
        DBGridNotas = new ui::DataGrid(m, GB_NotaTerceiros);
        DBGridNotas->setObjectName(QStringLiteral("DBGridNotas"));
        DBGridNotas->setMinimumHeight(90);
        // The grid spans two rows so that the include and exclude buttons can be stacked beside
        // it, one per row.
        g->addWidget(DBGridNotas, 0, 0, 2, 1);
        g->addWidget(SpeedButton17, 0, 1);
        g->addWidget(SpeedButton19, 1, 1);
        g->setColumnStretch(0, 1);
        fat->addWidget(GB_NotaTerceiros);
    }
    auto* terceiros = new QGridLayout;
    E_NotaEntrada = campo(GB_Faturamento, "E_NotaEntrada", 100);
    E_EspecieNota = campo(GB_Faturamento, "E_EspecieNota", 60);
    E_SerieNota = campo(GB_Faturamento, "E_SerieNota", 50);
    E_ValorNota = campo(GB_Faturamento, "E_ValorNota", 110);
    CheckBox2 = new QCheckBox(QStringLiteral("Complemento"), GB_Faturamento);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    E_NotaComplemento = campo(GB_Faturamento, "E_NotaComplemento", 100);
    E_EspecieComplemento = campo(GB_Faturamento, "E_EspecieComplemento", 60);
    E_SerieComplemento = campo(GB_Faturamento, "E_SerieComplemento", 50);
    E_ValorComplemento = campo(GB_Faturamento, "E_ValorComplemento", 110);
    int coluna = 0;
    // Label and field take two grid columns per pair: "Nota" at 0 and 1, "Espécie" at 2 and 3,
    // "Série" at 4 and 5, "Valor" at 6 and 7. Labels go into CamposNotaTerceiros along with the
    // fields, so that the block can be handled as a whole.
    for (auto [rotulo, e] : std::initializer_list<std::pair<const char*, QLineEdit*>>{
             {"Nota", E_NotaEntrada}, {"Espécie", E_EspecieNota}, {"Série", E_SerieNota}, {"Valor", E_ValorNota}}) {
        auto* l = new QLabel(QString::fromUtf8(rotulo), GB_Faturamento);
        terceiros->addWidget(l, 0, coluna);
        terceiros->addWidget(e, 0, coluna + 1);
        CamposNotaTerceiros << l << e;
        coluna += 2;
    }
    terceiros->addWidget(CheckBox2, 1, 0);
    CamposNotaTerceiros << CheckBox2;
    // Restarts at 1 and steps by 2, which puts the complement fields at columns 1, 3, 5 and 7,
    // exactly under their counterparts. They have no captions of their own and rely on that
    // alignment.
    coluna = 1;
    for (QLineEdit* e : {E_NotaComplemento, E_EspecieComplemento, E_SerieComplemento, E_ValorComplemento}) {
        terceiros->addWidget(e, 1, coluna);
        CamposNotaTerceiros << e;
        coluna += 2;
    }
    fat->addLayout(terceiros);

    PageControl2 = new QTabWidget(GB_Faturamento);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // Builds one detail tab: a read-only grid over the given query with a column of buttons at its
    // right. The grid and the buttons need the new page as their parent, so they cannot exist
    // before the call; the caller passes the members to fill, the grid by reference and each
    // button by address. Until the call returns, those members must not be used.
    auto abaDoDetalhe = [&](const char* nome, const char* titulo, dataset::Query* lista, ui::DataGrid*& grade,
                            std::initializer_list<std::pair<QToolButton**, std::pair<const char*, const char*>>> botoes,
                            std::initializer_list<ui::GridColumn> colunas) {
        auto* aba = new QWidget(PageControl2);
        aba->setObjectName(QString::fromLatin1(nome));
        auto* l = new QHBoxLayout(aba);
        auto* modelo = new ui::GridModel(lista, aba);
        for (const ui::GridColumn& c : colunas)
            modelo->addColumn(c);
        modelo->setReadOnly(true);
        grade = new ui::DataGrid(modelo, aba);
        auto* b = new QVBoxLayout;
        for (const auto& [destino, nomeDica] : botoes) {
            *destino = botao(aba, nomeDica.first, nomeDica.second);
            b->addWidget(*destino);
        }
        b->addStretch(1);
        l->addWidget(grade, 1);
        l->addLayout(b);
        PageControl2->addTab(aba, QString::fromUtf8(titulo));
        return aba;
    };
    const QString dinheiro = QStringLiteral("##,###,##0.00");
    // Tabs appear in the order of these calls: payments, advances, occurrences, then returns.
    TS_Pagamento = abaDoDetalhe(
        "TS_Pagamento", "Pagamento", Q_FormaPagamento, DBGrid2,
        {{&SpeedButton1, {"SpeedButton1", "Inclui Pagamento"}}, {&SpeedButton5, {"SpeedButton5", "Altera Pagamento"}},
         {&SpeedButton2, {"SpeedButton2", "Exclui Pagamento"}}},
        {{.fieldName = "Forma Pagamento", .title = "Forma", .readOnly = true, .width = 120},
         {.fieldName = "Descrição Espécie Titulo", .title = "Espécie", .readOnly = true, .width = 200},
         {.fieldName = "PERCENTAGEM", .title = "Porcentagem", .readOnly = true, .width = 100, .displayFormat = dinheiro},
         {.fieldName = "DATA", .title = "Vencimento", .readOnly = true, .width = 100, .displayFormat = "dd/mm/yyyy"},
         {.fieldName = "VALOR_BRUTO", .title = "Valor Bruto", .readOnly = true, .width = 74, .displayFormat = dinheiro},
         {.fieldName = "VALOR_ADIANTAMENTO", .title = "Adiantamento", .readOnly = true, .width = 95, .displayFormat = dinheiro},
         {.fieldName = "VALOR_OCORRENCIA", .title = "Ocorrências", .readOnly = true, .width = 80, .displayFormat = dinheiro},
         {.fieldName = "VALOR_ABATIMENTO_DEV", .title = "Devolução", .readOnly = true, .width = 130, .displayFormat = dinheiro},
         {.fieldName = "VALOR_LIQUIDO", .title = "Valor Líquido", .readOnly = true, .width = 90, .displayFormat = dinheiro},
         {.fieldName = "CAIXA_DISPONIVEL", .title = "Caixa Disponível", .readOnly = true, .width = 100, .displayFormat = dinheiro},
         {.fieldName = "STATUS_CX", .title = "Status Cx", .readOnly = true, .width = 70}});
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    TS_Adiantamentos = abaDoDetalhe(
        "TS_Adiantamentos", "Adiantamentos", Q_AdiantamentosNotaEntrada, DBGrid3,
        {{&SpeedButton3, {"SpeedButton3", "Inclui Adiantamento"}}, {&SpeedButton8, {"SpeedButton8", "Exclui Adiantamentos"}}},
        {{.fieldName = "TIPO", .title = "Tipo", .readOnly = true, .width = 120},
         {.fieldName = "EMPENHO", .title = "Conta Contábil", .readOnly = true, .width = 260},
         {.fieldName = "VALOR", .title = "Valor Adiantamento", .readOnly = true, .width = 120, .displayFormat = dinheiro},
         {.fieldName = "VALOR_RESSARCIMENTO", .title = "Valor Ressarcimento", .readOnly = true, .width = 120, .displayFormat = dinheiro}});
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    TS_Ocorrencias = abaDoDetalhe(
        "TS_Ocorrencias", "Ocorrências", Q_OcorrenciaAcerto, DBGrid4,
        {{&SpeedButton7, {"SpeedButton7", "Inclui Ocorrência"}}, {&SpeedButton11, {"SpeedButton11", "Altera Item da Oferta"}},
         {&SpeedButton10, {"SpeedButton10", "Exclui Ocorrência"}}},
        {{.fieldName = "DATA", .title = "Data", .width = 90, .displayFormat = "dd/mm/yyyy"},
         {.fieldName = "CODIGO_OCORRENCIA", .title = "Código", .width = 60},
         {.fieldName = "DESCRICAO", .title = "Descrição", .readOnly = true, .width = 200},
         {.fieldName = "DESCRICAO_TIPO", .title = "Tipo", .readOnly = true, .width = 100},
         {.fieldName = "OBSERVACAO", .title = "Observação", .width = 260},
         {.fieldName = "VALOR", .title = "Valor", .width = 100, .displayFormat = dinheiro}});
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    SpeedButton11->setVisible(false);
    // The helper leaves its model read-only, and this lifts that for the occurrences alone.
    // DESCRICAO and DESCRICAO_TIPO stay locked by their own column flag, while date, code, note
    // and amount are declared without it. It must come after the helper has assigned DBGrid4.
    DBGrid4->model()->setReadOnly(false);
    TS_Devolucoes = new QWidget(PageControl2);
    TS_Devolucoes->setObjectName(QStringLiteral("TS_Devolucoes"));
    PageControl2->addTab(TS_Devolucoes, QStringLiteral("Devoluções"));
    btnDisponibilidadeCaixa = new QPushButton(QStringLiteral("Disponibilidade Caixa"), GB_Faturamento);
    btnDisponibilidadeCaixa->setObjectName(QStringLiteral("btnDisponibilidadeCaixa"));
    btnDisponibilidadeCaixa->setVisible(false);
    fat->addWidget(PageControl2, 1);
    // Left alignment keeps the button at its natural width; without it the vertical layout would
    // stretch it across the group box.
    fat->addWidget(btnDisponibilidadeCaixa, 0, Qt::AlignLeft);

    GB_ICMS = new QGroupBox(QStringLiteral("Demonstrativo de ICMS"), GB_Faturamento);
    GB_ICMS->setObjectName(QStringLiteral("GB_ICMS"));
    {
        auto* g = new QGridLayout(GB_ICMS);
        E_DataIcms = new QDateEdit(GB_ICMS);
        E_DataIcms->setObjectName(QStringLiteral("E_DataIcms"));
        E_DataIcms->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        E_CidadeIcms = campo(GB_ICMS, "E_CidadeIcms");
        E_EspecieIcms = campo(GB_ICMS, "E_EspecieIcms");
        E_SerieIcms = campo(GB_ICMS, "E_SerieIcms", 60);
        M_DocumentoIcms = new QPlainTextEdit(GB_ICMS);
        M_DocumentoIcms->setObjectName(QStringLiteral("M_DocumentoIcms"));
        M_DocumentoIcms->setMaximumHeight(50);
        g->addWidget(new QLabel(QStringLiteral("Data"), GB_ICMS), 0, 0);
        g->addWidget(E_DataIcms, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Cidade"), GB_ICMS), 0, 2);
        g->addWidget(E_CidadeIcms, 0, 3);
        g->addWidget(new QLabel(QStringLiteral("Espécie"), GB_ICMS), 0, 4);
        g->addWidget(E_EspecieIcms, 0, 5);
        g->addWidget(new QLabel(QStringLiteral("Série"), GB_ICMS), 0, 6);
        g->addWidget(E_SerieIcms, 0, 7);
        g->addWidget(new QLabel(QStringLiteral("Documentos"), GB_ICMS), 1, 0);
        // Spans columns 1 to 7, so the text box runs under the four caption and field pairs of the
        // row above.
        g->addWidget(M_DocumentoIcms, 1, 1, 1, 7);
    }
    fat->addWidget(GB_ICMS);
    P_SemFinanceiro = NovoRotulo(GB_Faturamento, QStringLiteral("P_SemFinanceiro"),
                                 QStringLiteral("Operação configurada para não gerar Financeiro"), Qt::red, true);
    // Starts hidden, and a hidden widget takes no room in the layout, so the notice leaves no gap
    // until it is shown.
    P_SemFinanceiro->setVisible(false);
    fat->addWidget(P_SemFinanceiro);
    corpo->addWidget(GB_Faturamento, 3);
}

// Returns true when the operation must be refused, so a caller stops on true. The text in oQue is
// inserted after "Exclua" and names what the user has to delete first; aba is the tab to bring
// forward and may be null.
bool TCF_ItemFaturamentoDetalhe::RecusaComLancamentos(const dataset::Query& lancados, const QString& oQue, QWidget* aba)
{
    // A query that is not open counts as having no entries, so the caller must open it for the
    // current settlement beforehand or the operation is let through. The order also means that
    // isEmpty is asked only of an active query.
    if (!lancados.isActive() || lancados.isEmpty())
        return false;
    ui::messageBox(QStringLiteral("Operação não Permitida!\rPara Prosseguir Exclua ") + oQue + QStringLiteral(" neste Acerto."),
                   QStringLiteral("Atenção"), ui::Icon::Warning, ui::Ok);
    // The tab changes after the message, taking the user to the entries to be deleted. The page
    // has to belong to PageControl2; a null page leaves the current tab as it is, and the refusal
    // stands either way.
    if (aba)
        PageControl2->setCurrentWidget(aba);
    return true;
}

} // namespace trelm
