/*
 * Prints promissory notes for receivable titles, each followed by a list of the settled titles it
 * refers to. The notes come from the titles whose numbers stand in TRELM.CLAUSULA_IN under key 0,
 * so those rows must be in place before Abre runs the query. While rendering, the note band's
 * beforePrint reopens the second query for the current title and fills the lines written in words;
 * the sub-report band that follows reads that same query. Documento returns the rendered document
 * and Preview shows it on screen; neither calls Abre, so it has to come first.
 */
#include "receivables/U_RRelatorioNotaPromissoria.h"

#include "framework/reports/U_Preview.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/report/BandReport.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>

#include <cmath>
#include <tuple>

namespace trelm {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

using report::Element;
using report::FontSpec;

// The notes of the titles under key 0, with their client and company.
const char* const kSqlNotas =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, TO_CHAR(T.DATA_VENCIMENTO, 'DD') DIA_VENCIMENTO,\n"
    "       DECODE(TO_CHAR(T.DATA_VENCIMENTO, 'MM'), '01', 'Janeiro', '02', 'Fevereiro', '03', 'Março', '04', 'Abril',\n"
    "              '05', 'Maio', '06', 'Junho', '07', 'Julho', '08', 'Agosto', '09', 'Setembro', '10', 'Outubro',\n"
    "              '11', 'Novembro', 'Dezembro') MES_VENCIMENTO,\n"
    "       TO_CHAR(T.DATA_VENCIMENTO, 'YYYY') ANO_VENCIMENTO, T.DATA_VENCIMENTO, T.NUMERO_TITULO, T.VALOR,\n"
    "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CGC CGC_EMPRESA, E.CIDADE || '/' || E.UF CIDADE_UF,\n"
    "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE, 'RG: ' || C.INSCRICAO_ESTADUAL RG_CLIENTE,\n"
    "       C.ENDERECO || ' ' || C.NUMERO || ' - ' || C.BAIRRO || ' - ' || C.CIDADE || '/' || C.ESTADO ENDERECO_CLIENTE,\n"
    "       E.CIDADE || '/' || E.UF || ', ' || TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO\n"
    "  FROM TRELM_FIN.TITULO_RECEBER T, TRELM_FIN.CLIENTE C, TRELM_FIS.EMPRESA E\n"
    " WHERE C.CODIGO_CLIENTE = T.CODIGO_CLIENTE AND E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
    "   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 0)\n"
    " ORDER BY T.SEQUENCIAL_TITULO_RECEBER";

// The settled titles a note refers to.
const char* const kSqlTitulos =
    "SELECT T.NUMERO_TITULO, T.VALOR, R.VALOR_LIQUIDO\n"
    "  FROM TRELM_FIN.LINK_RECEBIMENTO_NOTA L, TRELM_FIN.RECEBIMENTO_TITULO R, TRELM_FIN.TITULO_RECEBER T\n"
    " WHERE L.SEQUENCIAL_TITULO_RECEBER = :TITULO AND R.SEQUENCIAL_RECEBIMENTO_TITULO = L.ID_RECEBIMENTO_TITULO\n"
    "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
    " ORDER BY T.NUMERO_TITULO";

// A count of zero or less gives an empty string.
QString repete(const char* marca, int vezes)
{
    QString r;
    for (int i = 0; i < vezes; ++i)
        r += QString::fromLatin1(marca);
    return r;
}

// Brazilian format with two decimals: 1234.5 becomes "1.234,50". A null value converts to zero and
// prints as "0,00".
QString valor(const QVariant& v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2); }

// The font and width are used both to measure the text in DuasLinhas and to build the labels that
// show it. They must stay shared, or lines would break at a point that doesn't match the printed
// label.
const FontSpec kExtenso{QStringLiteral("Arial"), 10};
constexpr double kLarguraExtenso = 160; // mm, the labels of the texts in words

} // namespace

// Turns a number into words through database functions. With both currency names blank it asks for
// a plain integer, dropping the sign and the decimals: -10.75 is sent as 10. With either name
// filled it sends the value unchanged to the currency function. The names only choose the branch;
// their text isn't sent.
QString receivables::TExtenso::Extenso(db::Session& s, double v) const
{
    if (moedaSingular.trimmed().isEmpty() && moedaPlural.trimmed().isEmpty())
        return s.execute(QStringLiteral("SELECT TRELM.EXTENSO_INTEIRO(:VALOR) FROM DUAL"),
                         db::Params().set(QStringLiteral("VALOR"), qlonglong(std::floor(std::fabs(v))), db::FieldType::Integer))
            .value(0, 0)
            .toString();
    // Index 1 is the national currency, whose words the notes use.
    return s.execute(QStringLiteral("SELECT TRELM.EXTENSO(:VALOR, 1) FROM DUAL"),
                     db::Params().set(QStringLiteral("VALOR"), v, db::FieldType::Float))
        .value(0, 0)
        .toString();
}

// Breaks a text into two lines by whole words and fills the rest with asterisks, so that nothing
// can be written in after the words. The width is in millimetres. Words that don't fit in the
// second line are dropped.
std::pair<QString, QString> receivables::DuasLinhas(const QString& texto, const report::FontSpec& fonte, double larguraMm)
{
    // Measured in points on a 72 dpi surface: one pixel is one point.
    QImage superficie(1, 1, QImage::Format_RGB32);
    // 72 dots per inch is about 2835 per metre, which makes the font metrics come out in points.
    superficie.setDotsPerMeterX(2835);
    superficie.setDotsPerMeterY(2835);
    const QFontMetricsF m(report::toQFont(fonte), &superficie);
    // Millimetres to points: 160 mm gives about 453.5.
    const double largura = larguraMm * 72.0 / 25.4;
    // The asterisks join the text as ordinary words, so they wrap with it and push a short text on
    // into a second line. An empty text yields two lines of asterisks.
    const QStringList palavras = (texto + repete(" *", 300)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList linhas;
    QString linha;
    for (const QString& p : palavras) {
        const QString candidata = linha.isEmpty() ? p : linha + QLatin1Char(' ') + p;
        // A word wider than the whole line is still accepted when the line is empty; otherwise it
        // would leave an empty line behind.
        if (!linha.isEmpty() && m.horizontalAdvance(candidata) > largura) {
            linhas << linha;
            // Two lines are complete, so the remaining words, usually spare asterisks, are left
            // out.
            if (linhas.size() == 2)
                break;
            linha = p;
        } else {
            linha = candidata;
        }
    }
    // Reached with fewer than two lines when the words ran out first; the line still being built
    // is kept here.
    if (linhas.size() < 2)
        linhas << linha;
    while (linhas.size() < 2)
        linhas << QString();
    // Each line is made longer than its label on purpose, so the asterisks run right up to the
    // edge. The labels must clip, as the four that receive these lines do.
    return {linhas[0] + repete(" *", 80), linhas[1] + repete(" *", 80)};
}

// Lays out the whole report once; the data comes later, through Abre and the band callbacks. The
// reports keep pointers to dados_ and titulos_, and a callback captures this, so the object must
// stay in place for as long as its report can render.
TF_RRelatorioNotaPromissoria::TF_RRelatorioNotaPromissoria(db::Session& sessao)
    : Q_Relatorio(&sessao)
    , Q_Titulos(&sessao)
    , sessao_(sessao)
    , dados_(Q_Relatorio)
    , titulos_(Q_Titulos)
{
    // Filling the currency names is what sends Extenso1 to the currency function, for the note's
    // amount.
    Extenso1.moedaSingular = QStringLiteral("real");
    Extenso1.moedaPlural = QStringLiteral("reais");
    Extenso1.centavoSingular = QStringLiteral("centavo");
    Extenso1.centavoPlural = QStringLiteral("centavos");
    Q_Relatorio.setSql(u(kSqlNotas));
    Q_Titulos.setSql(u(kSqlTitulos));
    setTitle(u("Nota Promissória"));
    report.title = u("Nota Promissória");
    report.titleBand.visible = false;
    report.pageFooter.visible = false;
    report.printIfEmpty = true;
    report.data = &dados_;

    const FontSpec normal{QStringLiteral("Arial"), 10};
    const FontSpec negrito{QStringLiteral("Arial"), 10, true};
    report::Band& d = report.detail();
    // The frame is 112 mm high, which leaves 6 mm between it and the list of titles.
    d.height = 118;
    // Positions and widths are in millimetres, and each field or label made by these two helpers
    // is 5 mm high.
    auto campo = [&](const char* nome, double x, double y, double w, const char* f, const FontSpec& fonte = FontSpec{"Arial", 10}) {
        d.add(Element::dataField(QString::fromLatin1(nome), QRectF(x, y, w, 5), QString::fromLatin1(f), fonte));
    };
    auto rotulo = [&](const char* nome, double x, double y, double w, const char* t, const FontSpec& fonte = FontSpec{"Arial", 10}) {
        d.add(Element::label(QString::fromLatin1(nome), QRectF(x, y, w, 5), u(t), fonte));
    };
    d.add(Element::box(QRectF(0, 0, 190, 112)));
    rotulo("LbTitulo", 5, 3, 80, "NOTA PROMISSÓRIA", FontSpec{QStringLiteral("Arial"), 14, true});
    rotulo("LbVencimento", 100, 3, 22, "Vencimento", negrito);
    Element venc = Element::label(QStringLiteral("Vencimento"), QRectF(122, 3, 66, 5), QString(), normal);
    // Joins three columns into one text, for instance "05 de Março de 2024".
    venc.compute = [](const report::BandContext& c) {
        return c.text(QStringLiteral("DIA_VENCIMENTO")) + u(" de ") + c.text(QStringLiteral("MES_VENCIMENTO")) + u(" de ")
               + c.text(QStringLiteral("ANO_VENCIMENTO"));
    };
    d.add(venc);
    rotulo("LbNumero", 5, 12, 8, "Nº", negrito);
    campo("NUMERO_TITULO", 13, 12, 60, "NUMERO_TITULO");
    Element v = Element::dataField(QStringLiteral("VALOR"), QRectF(130, 12, 58, 6), QStringLiteral("VALOR"), FontSpec{"Arial", 12, true});
    v.format = [](const QVariant& x) { return QStringLiteral("R$") + valor(x); };
    d.add(v);
    rotulo("LbAos", 5, 21, 15, "Ao (s)", negrito);
    // Both labels start empty. DetailBand1BeforePrint finds them by name, so a name changed here
    // must change there too.
    for (const char* nome : {"Linha1ExtensoData", "Linha2ExtensoData"}) {
        Element e = Element::label(QString::fromLatin1(nome), QRectF(20, QByteArray(nome).startsWith("Linha1") ? 21 : 26,
                                                                      kLarguraExtenso, 5),
                                   QString(), kExtenso);
        // Cuts off the surplus asterisks that DuasLinhas adds past the label's width.
        e.clip = true;
        d.add(e);
    }
    rotulo("LbPagarei", 5, 33, 120, "pagarei por esta única via de NOTA PROMISSÓRIA a");
    campo("RAZAO_SOCIAL_EMPRESA", 5, 39, 120, "RAZAO_SOCIAL_EMPRESA", negrito);
    rotulo("LbCnpjEmpresa", 128, 39, 20, "CPF/CNPJ");
    campo("CGC_EMPRESA", 148, 39, 40, "CGC_EMPRESA");
    rotulo("LbQuantia", 5, 45, 120, "ou à sua ordem, a quantia de");
    // Same arrangement as the due date: two empty, clipped labels, filled by name before the band
    // prints.
    for (const char* nome : {"Linha1ValorExtenso", "Linha2ValorExtenso"}) {
        Element e = Element::label(QString::fromLatin1(nome), QRectF(20, QByteArray(nome).startsWith("Linha1") ? 51 : 56,
                                                                      kLarguraExtenso, 5),
                                   QString(), kExtenso);
        e.clip = true;
        d.add(e);
    }
    rotulo("LbMoeda", 5, 63, 80, "em moeda corrente deste país, pagável em ");
    campo("CIDADE_UF", 85, 63, 100, "CIDADE_UF");
    rotulo("LbEmitente", 5, 72, 22, "Emitente:", negrito);
    campo("RAZAO_SOCIAL_CLIENTE", 27, 72, 100, "RAZAO_SOCIAL_CLIENTE");
    rotulo("LbCnpjCliente", 5, 78, 22, "CPF/CNPJ:", negrito);
    campo("CGC_CLIENTE", 27, 78, 60, "CGC_CLIENTE");
    campo("RG_CLIENTE", 100, 78, 80, "RG_CLIENTE");
    rotulo("LbEndereco", 5, 84, 22, "Endereço:", negrito);
    campo("ENDERECO_CLIENTE", 27, 84, 160, "ENDERECO_CLIENTE");
    campo("DATA_EMISSAO", 5, 93, 100, "DATA_EMISSAO");
    d.add(Element::hline(110, 185, 104));
    rotulo("LbAssinatura", 110, 105, 75, "Assinatura do Emitente");
    // Runs for each note before its band prints, which is when the title list has to be loaded for
    // the sub-report.
    d.beforePrint = [this](report::BandContext& c) { DetailBand1BeforePrint(c); };

    // The settled titles of the note, under it.
    auto lista = std::make_shared<report::BandReport>();
    lista->data = &titulos_;
    lista->printIfEmpty = true;
    lista->setup = report.setup;
    lista->columnHeader.height = 6;
    lista->columnHeader.add(Element::label(QStringLiteral("LbNumeroTitulo"), QRectF(60, 0, 40, 5), u("Número Título"), negrito));
    lista->columnHeader.add(Element::label(QStringLiteral("LbValorTitulo"), QRectF(100, 0, 40, 5), u("Valor Título"), negrito, 0x0002));
    lista->columnHeader.add(Element::label(QStringLiteral("LbValorLiquidado"), QRectF(140, 0, 45, 5), u("Valor Liquidado"), negrito, 0x0002));
    report::Band& linha = lista->detail();
    linha.height = 5;
    linha.add(Element::label(QStringLiteral("LbReferente"), QRectF(0, 0, 60, 5), u("Nota Promissória referente ao(s) Título(s) :"),
                             FontSpec{QStringLiteral("Arial"), 8}));
    linha.add(Element::dataField(QStringLiteral("NUMERO_TITULO"), QRectF(60, 0, 40, 5), QStringLiteral("NUMERO_TITULO"), normal));
    // Both amounts share the Brazilian number format; the tuples hold the column name, the left
    // position and the width.
    for (const auto& [nome, x, w] : {std::tuple{"VALOR", 100.0, 40.0}, std::tuple{"VALOR_LIQUIDO", 140.0, 45.0}}) {
        Element e = Element::dataField(QString::fromLatin1(nome), QRectF(x, 0, w, 5), QString::fromLatin1(nome), normal, 0x0002);
        e.format = valor;
        linha.add(e);
    }
    // The caption shows on the first title only.
    linha.beforePrint = [](report::BandContext& c) { c.setVisible(QStringLiteral("LbReferente"), c.row() == 0); };
    // An empty 8 mm summary band, which leaves space after the list.
    lista->summary.emplace_back();
    lista->summary.back().height = 8;
    report::Band titulos;
    titulos.subReport = std::move(lista);
    // The sub-report goes in as a further detail band after the note's own, so it prints once the
    // callback has opened Q_Titulos for that note.
    report.details.push_back(std::move(titulos));
}

// Closing first makes the query run again, so a new set of titles under key 0 is picked up.
void TF_RRelatorioNotaPromissoria::Abre()
{
    Q_Relatorio.close();
    Q_Relatorio.open();
}

// Prepares one note: loads its settled titles, then writes the due date and the amount in words
// into the four empty labels.
void TF_RRelatorioNotaPromissoria::DetailBand1BeforePrint(report::BandContext& c)
{
    // Reopened for each note with its own title number; without this the list would still show the
    // previous note's titles.
    Q_Titulos.close();
    Q_Titulos.setParam(QStringLiteral("TITULO"), c.value(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")), db::FieldType::Float);
    Q_Titulos.open();
    // The day and year arrive as text, so "05" becomes 5 before it is put into words. The month is
    // already a name: the words for 5, " dia(s) do mês de Março do ano de ", then the words for
    // 2024.
    const QString data = Extenso2.Extenso(sessao_, c.value(QStringLiteral("DIA_VENCIMENTO")).toString().toInt())
                         + u(" dia(s) do mês de ") + c.value(QStringLiteral("MES_VENCIMENTO")).toString() + u(" do ano de ")
                         + Extenso2.Extenso(sessao_, c.value(QStringLiteral("ANO_VENCIMENTO")).toString().toInt());
    const auto [d1, d2] = receivables::DuasLinhas(data, kExtenso, kLarguraExtenso);
    c.setText(QStringLiteral("Linha1ExtensoData"), d1);
    c.setText(QStringLiteral("Linha2ExtensoData"), d2);
    // The amount goes through Extenso1, which has the currency names, while the date's numbers go
    // through Extenso2.
    const auto [v1, v2] = receivables::DuasLinhas(Extenso1.Extenso(sessao_, c.value(QStringLiteral("VALOR")).toDouble()), kExtenso,
                                                  kLarguraExtenso);
    c.setText(QStringLiteral("Linha1ValorExtenso"), v1);
    c.setText(QStringLiteral("Linha2ValorExtenso"), v2);
}

report::Document TF_RRelatorioNotaPromissoria::Documento() const { return report.render(); }

void TF_RRelatorioNotaPromissoria::Preview()
{
    TF_Preview preview;
    preview.Execute(report);
}

} // namespace trelm
