/*
 * Prints the differences recorded between the old and new values of bank-slip fields, one line per
 * changed field, under a header with company, bank, branch, account and collection type. The
 * constructor prepares the query and lays out the bands once, without opening the dataset.
 * Pr_ImprimeDivergenciaHomologacao then opens the query, fills in the texts that depend on the
 * moment of printing and hands the report to the preview. While the pages are made, the header's
 * callback supplies the company logo, which is kept for later pages and later runs.
 */
#include "bank_slips/U_Rel_DivergenciaHomologacao.h"

#include "framework/reports/U_Preview.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/format/Format.h"
#include "platform/report/QueryData.h"

#include <QDateTime>

namespace trelm {

using report::Element;
using report::FontSpec;

TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao(QWidget* parent)
    : TFilter(parent)
{
    setObjectName(QStringLiteral("F_Rel_DivergenciaHomologacao"));
    setWindowTitle(QStringLiteral("Divergências Homologação Boleto"));
    Q_DivergenciaHomologacaoBoleto = new dataset::Query(&Database1(), this);
    Q_DivergenciaHomologacaoBoleto->setObjectName(QStringLiteral("Q_DivergenciaHomologacaoBoleto"));
    Q_DivergenciaHomologacaoBoleto->setSql(SqlDivergencias());
    // The adapter refers to the query, so it is made after it, and before montaRelatorio, which
    // stores its raw pointer in the report. On destruction the member goes first and the query, a
    // child of the window, afterwards.
    dados_ = std::make_unique<report::QueryData>(*Q_DivergenciaHomologacaoBoleto);
    montaRelatorio();
}

TF_Rel_DivergenciaHomologacao::~TF_Rel_DivergenciaHomologacao() = default;

// The column aliases are the names the report's fields look up, so renaming one here means
// changing montaRelatorio too. All joins are inner: a difference whose account, title, company,
// collection type, branch or bank has no match is left out. Company 3 comes out as "(03)" directly
// followed by its name. Sorting by the changed field puts the differences of one field together.
QString TF_Rel_DivergenciaHomologacao::SqlDivergencias()
{
    return QStringLiteral(
        "SELECT D.SEQUENCIAL_CONTA_CORRENTE, D.SEQUENCIAL_TITULO_RECEBER, "
        "       E.ID_ESPECIE_COBRANCA || ' - ' || E.DESCRICAO ESPECIE_COBRANCA_DESCRICAO, "
        "       '(' || LPAD(T.CODIGO_EMPRESA, 2, '0') || ')' || EMP.RAZAO_SOCIAL RAZAO_SOCIAL, "
        "       T.CODIGO_BANCO || ' - ' || B.NOME BANCO_DESCRICAO, "
        "       A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA_DESCRICAO, "
        "       C.NUMERO_CONTA || '-' || C.DIGITO || ' - ' || C.NOME CONTA_DESCRICAO, "
        "       D.CAMPO_ALTERADO, D.VALOR_ANTIGO, D.VALOR_NOVO "
        "  FROM TRELM_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO D, TRELM_FIN.CONTA_CORRENTE C, TRELM_FIN.TITULO_RECEBER T, "
        "       TRELM_FIS.EMPRESA EMP, TRELM_FIN.ESPECIE_COBRANCA E, TRELM_FIN.AGENCIA A, TRELM_FIN.BANCO B "
        " WHERE C.SEQUENCIAL_CONTA_CORRENTE = D.SEQUENCIAL_CONTA_CORRENTE "
        "   AND T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER "
        "   AND EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
        "   AND E.ID_ESPECIE_COBRANCA = D.ID_ESPECIE_COBRANCA "
        "   AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
        "   AND B.CODIGO_BANCO = A.CODIGO_BANCO "
        " ORDER BY D.CAMPO_ALTERADO");
}

// Positions and sizes are in millimetres, relative to the band. The layout is built only once,
// since each call would add the elements again to the same bands.
void TF_Rel_DivergenciaHomologacao::montaRelatorio()
{
    report::BandReport& r = ppR_DivergenciaHomologacao;
    r.setup = report::PageSetup::letter();
    r.setup.marginLeft = r.setup.marginRight = r.setup.marginTop = r.setup.marginBottom = 6.35;
    r.data = dados_.get();
    const double largura = r.setup.printableMm().width();
    const FontSpec rotulo{.pointSize = 7, .italic = true};
    const FontSpec valor{.pointSize = 8};
    const FontSpec titulo{.pointSize = 7, .bold = true};

    report::Band& cab = r.pageHeader;
    cab.height = 58;
    // The picture starts empty; the band's callback finds it by this name to set the logo.
    Element logo = Element::picture(QStringLiteral("ppLogoEmpresa"), QRectF(0, 0, 45, 16), {}, true);
    cab.add(logo);
    cab.add(Element::label(QStringLiteral("lblTitulo"), QRectF(50, 4, largura - 50, 8), QString(),
                           FontSpec{.pointSize = 11, .bold = true}, 0x0002 | 0x0080));
    cab.add(Element::hline(0, largura, 18));
    // Each pair is a caption and its column. The column name serves both as element name and as
    // data field; captions are read as UTF-8 because of their accents.
    const char* campos[][2] = {{"Empresa:", "RAZAO_SOCIAL"},
                               {"Banco:", "BANCO_DESCRICAO"},
                               {"Agência:", "AGENCIA_DESCRICAO"},
                               {"Conta Corrente:", "CONTA_DESCRICAO"},
                               {"Espécie Cobrança:", "ESPECIE_COBRANCA_DESCRICAO"}};
    // Five rows, 5 mm apart, start at 20, 25, 30, 35 and 40; the last ends at 44.5, just above the
    // rule at 46. A sixth would cross that rule and reach the column headings at 48.
    double y = 20;
    for (const auto& c : campos) {
        cab.add(Element::label(QString::fromUtf8(c[0]), QRectF(0, y, 25, 4.5), QString::fromUtf8(c[0]), rotulo));
        cab.add(Element::dataField(QString::fromLatin1(c[1]), QRectF(26, y, largura - 26, 4.5), QString::fromLatin1(c[1]), valor));
        y += 5;
    }
    cab.add(Element::hline(0, largura, 46));
    // The two value columns share what the field name leaves: with 203.2 mm printable, each gets
    // 71.6 mm and the new value starts at 131.6.
    const double col1 = 60, col2 = (largura - col1) / 2;
    cab.add(Element::label(QStringLiteral("lblCampo"), QRectF(0, 48, col1, 4.5), QStringLiteral("Campo Alterado"), titulo));
    cab.add(Element::label(QStringLiteral("lblAntigo"), QRectF(col1, 48, col2, 4.5), QStringLiteral("Valor Antigo"), titulo));
    cab.add(Element::label(QStringLiteral("lblNovo"), QRectF(col1 + col2, 48, col2, 4.5), QStringLiteral("Valor Novo"), titulo));
    cab.add(Element::hline(0, largura, 54));
    cab.beforePrint = [this](report::BandContext& c) { ppR_DivergenciaHomologacaoBeforePrint(c); };

    report::Band& det = r.detail();
    det.height = 5;
    det.stretch = true;
    det.add(Element::dataField(QStringLiteral("CAMPO_ALTERADO"), QRectF(0, 0.5, col1 - 1, 4), QStringLiteral("CAMPO_ALTERADO"), valor));
    // Old and new values can be long, so both wrap and grow, and the stretching band grows with
    // them. The 1 mm taken off the width keeps neighbouring columns apart.
    for (const auto& [nome, x] : {std::pair{QStringLiteral("VALOR_ANTIGO"), col1}, std::pair{QStringLiteral("VALOR_NOVO"), col1 + col2}}) {
        Element memo = Element::dataField(nome, QRectF(x, 0.5, col2 - 1, 4), nome, valor);
        memo.wordWrap = true;
        memo.autoHeight = true;
        det.add(memo);
    }

    report::Band& rod = r.pageFooter;
    rod.height = 8;
    rod.add(Element::hline(0, largura, 1));
    rod.add(Element::label(QStringLiteral("lblUsuario"), QRectF(0, 2, 70, 4.5), QStringLiteral("Usuário:"), rotulo));
    rod.add(Element::label(QStringLiteral("lblEmissao"), QRectF(70, 2, 60, 4.5), QString(), rotulo));
    rod.add(Element::label(QStringLiteral("lblPagina"), QRectF(largura - 50, 2, 50, 4.5),
                           QStringLiteral("Página ") + report::pageNumberMark() + QStringLiteral(" de ") + report::pageCountMark(),
                           rotulo, 0x0002 | 0x0080));
}

void TF_Rel_DivergenciaHomologacao::ppR_DivergenciaHomologacaoBeforePrint(report::BandContext& contexto)
{
    // The flag is set before the load, so a failed attempt isn't repeated on each page; a logo
    // changed meanwhile shows only in a new window.
    if (logoTag_ == 0) {
        logoTag_ = 1;
        try {
            logo_ = LogotipoEmpresa();
        } catch (const std::exception&) {
            logo_ = QImage(); // the report goes without a logo
        }
    }
    if (!logo_.isNull())
        contexto.setImage(QStringLiteral("ppLogoEmpresa"), logo_);
}

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao()
{
    // Closing first makes a query left open run again, so the report shows current rows.
    Q_DivergenciaHomologacaoBoleto->close();
    Q_DivergenciaHomologacaoBoleto->open();
    // Closes the query on every way out, also when the preview throws. It is declared before the
    // preview, so the preview is destroyed while the dataset is still open.
    struct Fecha {
        dataset::Query* q;
        ~Fecha() { q->close(); }
    } fecha{Q_DivergenciaHomologacaoBoleto};
    report::BandReport& r = ppR_DivergenciaHomologacao;
    // Only the user and issue-time labels are rewritten, found by name, on each run; the page
    // label keeps its marks.
    for (report::Element& e : r.pageFooter.elements) {
        if (e.name == QLatin1String("lblUsuario"))
            e.text = QStringLiteral("Usuário: ") + UsuarioAtual();
        else if (e.name == QLatin1String("lblEmissao"))
            e.text = QStringLiteral("Emissão: ") + format::formatDateTime(QStringLiteral("dd/mm/yyyy h:nn"), QDateTime::currentDateTime());
    }
    if (report::Element* t = r.pageHeader.element(QStringLiteral("lblTitulo")))
        t->text = QStringLiteral("Divergências Homologação Boleto");
    r.title = QStringLiteral("Divergências Homologação Boleto");
    TF_Preview preview(this);
    preview.Execute(r);
}

} // namespace trelm
