#include "framework/errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "framework/trelm/U_TRELM.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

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
const Coluna kColunas[] = {{"Empresa", "CODIGO_EMPRESA"}, {"Data", "DATA"},         {"Chave", "CHAVE"},
                           {"Espécie", "ESPECIE"},        {"Documento", "DOCUMENTO"}, {"Descrição", "DESCRICAO"}};

QString texto(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}
} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(900, 500);

    auto* barra = new QToolBar(this);
    B_Imprime = new QToolButton(this);
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    B_Imprime->setText(QStringLiteral("&Imprime"));
    B_Imprime->setToolTip(QStringLiteral("Imprimir o relatório"));
    barra->addWidget(B_Imprime);
    connect(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });

    cxGrid1 = new QTableWidget(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumnCount(int(std::size(kColunas)));
    QStringList titulos;
    for (const auto& c : kColunas)
        titulos << QString::fromUtf8(c.titulo);
    cxGrid1->setHorizontalHeaderLabels(titulos);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    Rodape = new QLabel(this);
    Rodape->setObjectName(QStringLiteral("Rodape"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(barra);
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(Rodape);
    FormCreate();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    const QString hoje = DataServidor().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::AbreInconsistencias()
{
    Q_Inconsistencia = db::Result();
    Q_Inconsistencia = Database1().execute(QString::fromUtf8(kSqlInconsistencia), db::Params(),
                                           QStringLiteral("Q_Inconsistencia"));
    cxGrid1->setRowCount(Q_Inconsistencia.rowCount());
    for (int c = 0; c < int(std::size(kColunas)); ++c) {
        const int col = Q_Inconsistencia.indexOf(QString::fromLatin1(kColunas[c].campo));
        for (int r = 0; r < Q_Inconsistencia.rowCount(); ++r)
            cxGrid1->setItem(r, c, new QTableWidgetItem(col >= 0 ? texto(Q_Inconsistencia.value(r, col)) : QString()));
    }
    // Footer count, format "Total:,0".
    Rodape->setText(QStringLiteral("Total:") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Q_Inconsistencia.rowCount()));
}

QString TF_ProcessarContabilizacaoInconsistencia::RelatorioHtml() const
{
    auto esc = [](const QString& s) { return s.toHtmlEscaped(); };
    const db::Result& q = Q_Inconsistencia;
    auto campo = [&q](int r, const char* nome) {
        const int c = q.indexOf(QString::fromLatin1(nome));
        return c >= 0 ? texto(q.value(r, c)) : QString();
    };
    QString h = QStringLiteral("<html><body><h3>Relação Inconsistências Contabilização</h3>");
    h += QStringLiteral("<p>Empresa: ") + esc(sEmpresaContabil) + QStringLiteral("<br/>Período: ")
        + esc(sPeriodoContabil) + QStringLiteral("</p>");
    h += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr>"
                        "<th>Empresa</th><th>Espécie</th><th>Documento</th><th>Descrição</th><th>Data</th><th>Chave</th></tr>");
    for (int r = 0; r < q.rowCount(); ++r) {
        h += QStringLiteral("<tr><td>") + esc(campo(r, "CODIGO_EMPRESA")) + QStringLiteral("</td><td>")
            + esc(campo(r, "ESPECIE")) + QStringLiteral("</td><td>") + esc(campo(r, "DOCUMENTO"))
            + QStringLiteral("</td><td>") + esc(campo(r, "DESCRICAO_ERRO")) + QStringLiteral("</td><td>")
            + esc(campo(r, "DATA")) + QStringLiteral("</td><td>") + esc(campo(r, "CHAVE"))
            + QStringLiteral("</td></tr>");
    }
    h += QStringLiteral("</table><p>Trelm - Sistemas Corporativos - TR&nbsp;&nbsp; Emissão: ")
        + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("</p></body></html>");
    return h;
}

void TF_ProcessarContabilizacaoInconsistencia::ImprimeRelatorio(QPrinter& printer) const
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 19.05), QPageLayout::Millimeter);
    QTextDocument doc;
    doc.setHtml(RelatorioHtml());
    doc.print(&printer);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // Straight to the printer, without preview.
    QPrinter printer(QPrinter::HighResolution);
    ImprimeRelatorio(printer);
}

} // namespace trelm
