/*
 * Shows the rows of the inconsistency table in a read-only grid and prints them as an A4 report.
 * The constructor builds the window and fixes the company name and period for the report header.
 * AbreInconsistencias runs the query and keeps its rows in Q_Inconsistencia; the grid, the footer
 * count and the report all draw on that one result, so it has to run before anything is printed.
 * The print button builds the report afresh from those rows and sends it to the printer.
 */
#include "framework/errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/report/Renderer.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

// The grid shows the alias descricao, cut to 250 characters, while i.* still brings the whole
// descricao_erro that the report prints.
const char* const TF_ProcessarContabilizacaoInconsistencia::kSqlInconsistencia =
    "select i.*,"
    "substr(i.descricao_erro, 1, 250) descricao"
    " from trelm_fis.inconsistencia_contabilizacao i"
    " order by i.data,"
    "i.especie";

namespace {
struct Coluna {
    const char* titulo;
    const char* campo;
};
// The order here is the order of the grid's columns. The column count, the headings and the
// filling loop all follow this table, so a new column needs only a new entry, with a campo that
// the query returns.
const Coluna kColunas[] = {{"Empresa", "CODIGO_EMPRESA"}, {"Data", "DATA"},         {"Chave", "CHAVE"},
                           {"Espécie", "ESPECIE"},        {"Documento", "DOCUMENTO"}, {"Descrição", "DESCRICAO"}};

// A null becomes an empty text and a date-time loses its time of day: 2024-03-05 14:30 reads
// "05/03/2024".
QString texto(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}
} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(900, 500);

    B_Imprime = NovoBotao(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                          QStringLiteral("Imprimir o relatório"), [this] { B_ImprimeClick(); });

    cxGrid1 = new QTableWidget(Corpo);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumnCount(int(std::size(kColunas)));
    QStringList titulos;
    for (const auto& c : kColunas)
        titulos << QString::fromUtf8(c.titulo);
    cxGrid1->setHorizontalHeaderLabels(titulos);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    Rodape = new QLabel(Corpo);
    Rodape->setObjectName(QStringLiteral("Rodape"));

    auto* layout = new QVBoxLayout(Corpo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(Rodape);
    FormCreate();
}

// The period is a single day, with the same date at both ends, such as "05/03/2024 a 05/03/2024".
// It is set once, when the window is built, and reopening the query does not renew it.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    const QString hoje = DataServidor().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::AbreInconsistencias()
{
    // The old rows are let go before the query runs, so if execute throws, the report cannot print
    // rows of an earlier run as if they were current.
    Q_Inconsistencia = db::Result();
    Q_Inconsistencia = Database1().execute(QString::fromUtf8(kSqlInconsistencia), db::Params(),
                                           QStringLiteral("Q_Inconsistencia"));
    // The rows must exist before the cells are set, because QTableWidget ignores an item placed
    // outside its range.
    cxGrid1->setRowCount(Q_Inconsistencia.rowCount());
    for (int c = 0; c < int(std::size(kColunas)); ++c) {
        // A column that the result lacks gives a negative index and leaves its cells blank instead
        // of stopping the listing.
        const int col = Q_Inconsistencia.indexOf(QString::fromLatin1(kColunas[c].campo));
        for (int r = 0; r < Q_Inconsistencia.rowCount(); ++r)
            cxGrid1->setItem(r, c, new QTableWidgetItem(col >= 0 ? texto(Q_Inconsistencia.value(r, col)) : QString()));
    }
    // Footer count, format "Total:,0".
    Rodape->setText(QStringLiteral("Total:") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Q_Inconsistencia.rowCount()));
}

// The elements are found by name, so these names must match the labels that Relatorio adds to the
// page header.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::BandReport& relatorio) const
{
    relatorio.pageHeader.element(QStringLiteral("lblEmpresa"))->text = sEmpresaContabil;
    relatorio.pageHeader.element(QStringLiteral("lblPeriodo"))->text = sPeriodoContabil;
}

report::Document TF_ProcessarContabilizacaoInconsistencia::Relatorio() const
{
    using report::Element;
    // The rows of the query, every column (the report prints the whole DESCRICAO_ERRO).
    QStringList campos;
    for (const auto& c : Q_Inconsistencia.columns())
        campos << c.name;
    // The rows go in by position, so the names in campos must keep the order of the result's own
    // columns.
    report::TableData dados(campos);
    for (int r = 0; r < Q_Inconsistencia.rowCount(); ++r)
        dados.addRow(Q_Inconsistencia.row(r));

    report::BandReport rel;
    rel.title = QStringLiteral("Relação Inconsistências Contabilização");
    rel.setup = report::PageSetup::a4();
    // A4 is 210 mm wide; 210 - 2 x 6.35 leaves 197.3, just enough for the 197 that the lines and
    // columns below take up.
    rel.setup.marginLeft = rel.setup.marginTop = rel.setup.marginRight = 6.35;
    rel.setup.marginBottom = 19.05;
    // Only a pointer is kept here, so the report has to be rendered while dados still exists, that
    // is, before this method returns.
    rel.data = &dados;

    report::FontSpec titulo;
    titulo.pointSize = 12;
    titulo.bold = true;
    report::FontSpec negrito;
    negrito.bold = true;
    report::FontSpec normal;
    normal.pointSize = 8;

    rel.pageHeader.height = 24;
    rel.pageHeader.add(Element::label(QStringLiteral("lblTitulo"), {0, 0, 197, 6},
                                      QStringLiteral("Relação Inconsistências Contabilização"), titulo));
    rel.pageHeader.add(Element::label(QStringLiteral("lblEmpresaTitulo"), {0, 8, 20, 5}, QStringLiteral("Empresa:"), negrito));
    rel.pageHeader.add(Element::label(QStringLiteral("lblEmpresa"), {20, 8, 120, 5}, QString()));
    rel.pageHeader.add(Element::label(QStringLiteral("lblPeriodoTitulo"), {140, 8, 18, 5}, QStringLiteral("Período:"), negrito));
    rel.pageHeader.add(Element::label(QStringLiteral("lblPeriodo"), {158, 8, 39, 5}, QString()));
    struct Col { const char* titulo; const char* campo; double x, w; };
    // Each column starts where the one before it ends: 0 + 15 = 15, 15 + 17 = 32, and so on to 170
    // + 27 = 197. Widening one means moving those after it and taking the space from another.
    const Col cols[] = {{"Empresa", "CODIGO_EMPRESA", 0, 15},   {"Espécie", "ESPECIE", 15, 17},
                        {"Documento", "DOCUMENTO", 32, 23},     {"Descrição", "DESCRICAO_ERRO", 55, 97},
                        {"Data", "DATA", 152, 18},              {"Chave", "CHAVE", 170, 27}};
    for (const Col& c : cols)
        rel.pageHeader.add(Element::label(QStringLiteral("tit") + QString::fromLatin1(c.campo), {c.x, 17, c.w, 5},
                                          QString::fromUtf8(c.titulo), negrito));
    rel.pageHeader.add(Element::hline(0, 197, 23));

    report::Band& detalhe = rel.detail();
    detalhe.height = 5;
    detalhe.stretch = true;
    for (const Col& c : cols) {
        Element& e = detalhe.add(Element::dataField(QString::fromLatin1(c.campo), {c.x, 0, c.w, 5}, QString::fromLatin1(c.campo), normal));
        // Only the description wraps and grows. The band's stretch lets the row become taller with
        // it; the other fields stay one line high.
        if (QLatin1String(c.campo) == QLatin1String("DESCRICAO_ERRO")) {
            e.wordWrap = true;
            e.autoHeight = true;
        }
    }

    rel.pageFooter.height = 8;
    rel.pageFooter.add(Element::hline(0, 197, 0));
    rel.pageFooter.add(Element::label(QStringLiteral("lblProduto"), {0, 1, 100, 5},
                                      QStringLiteral("Trelm - Sistemas Corporativos - TR"), normal));
    rel.pageFooter.add(Element::label(QStringLiteral("lblEmissao"), {110, 1, 50, 5},
                                      QStringLiteral("Emissão: ") + DataServidor().toString(QStringLiteral("dd/MM/yyyy")), normal));
    rel.pageFooter.add(Element::label(QStringLiteral("lblPagina"), {165, 1, 32, 5},
                                      QStringLiteral("Pag.: ") + report::pageNumberMark(), normal));

    // This must come after the header labels are added, since it looks them up, and before render,
    // which would otherwise print the company and period empty.
    RelatorioBeforePrint(rel);
    return rel.render();
}

// A QPrinter built without a name uses the system's default printer.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // Straight to the printer, without preview.
    QPrinter printer(QPrinter::HighResolution);
    report::printDocument(Relatorio(), printer);
}

} // namespace trelm
