// The sales duplicate of the slip printing window: for every receivable title of the notes
// listed under key 8, one A4 page holding two identical copies ("1ª Via" and "2ª Via").
#include "bank_slips/U_EdocImpressaoBoleto.h"
#include "framework/reports/U_Preview.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/format/Format.h"
#include "platform/report/QueryData.h"

namespace trelm {

namespace {

using report::Element;
using report::FontSpec;

constexpr int kCentro = 0x0004 | 0x0080;  // centred, top
constexpr int kDireita = 0x0002 | 0x0080; // right, top
// A copy's outer box runs from 0.5 to 134.1 mm. Moved by 140.5 it runs from 141.0 to 274.6, which
// leaves 6.9 mm between the copies and stays inside the band height of 278.871.
constexpr double kSegundaVia = 140.5;

QString data(const QVariant& v)
{
    return v.isNull() ? QString() : format::dateToStr(v.toDate());
}

// Null leaves the field empty, while a zero amount is still printed.
QString valor(const QVariant& v)
{
    return v.isNull() ? QString() : format::formatFloat(QStringLiteral("#,0.00;-#,0.00"), v.toDouble());
}

// One copy of the duplicate, `dy` millimetres down the band.
void copia(report::Band& b, double dy, const QString& via)
{
    // Adds dy to the y position, so the rectangles below are written with the first copy's
    // measures. Lines take points or a plain y instead and must add dy themselves.
    const auto r = [dy](double x, double y, double w, double h) { return QRectF(x, y + dy, w, h); };
    const auto rotulo = [&](const QString& nome, const QRectF& ret, const QString& texto, FontSpec f = {}, int al = 0x0001 | 0x0080) {
        b.add(Element::label(nome, ret, texto, f, al));
    };
    const auto campo = [&](const QString& campo, const QRectF& ret, FontSpec f = {}, int al = 0x0001 | 0x0080,
                           std::function<QString(const QVariant&)> fmt = {}) {
        // The second copy's fields get the suffix "_2" to tell them apart in the shared band,
        // while the column read keeps its plain name, so both copies show the same value.
        Element e = Element::dataField(campo + (dy > 0 ? QStringLiteral("_2") : QString()), ret, campo, f, al);
        e.format = std::move(fmt);
        b.add(e);
    };
    const FontSpec negrito10{.pointSize = 10, .bold = true};
    const FontSpec pequeno{.pointSize = 8};

    b.add(Element::box(r(0, 0.5, 197.3, 133.6)));
    b.add(Element::box(r(0.8, 1.6, 54.8, 31.0)));
    // Tied to no column: beforePrint in montaDuplicata puts the image in by these two names, so a
    // rename has to be made in both places.
    b.add(Element::picture(dy > 0 ? QStringLiteral("LOGOTIPO_2") : QStringLiteral("LOGOTIPO"), r(2.1, 3.2, 51.9, 28.0)));
    b.add(Element::box(r(56.1, 1.6, 140.5, 23.5)));
    campo(QStringLiteral("EMPRESA"), r(61.4, 3.4, 129.9, 6), FontSpec{.pointSize = 12, .bold = true, .italic = true}, kCentro);
    for (const auto& [nome, topo] : {std::pair{"ENDERECO_EMPRESA", 10.1}, {"CIDADE_FONE_EMPRESA", 15.1}, {"CNPJ_INSC_EMPRESA", 19.6}})
        campo(QString::fromLatin1(nome), r(61.4, topo, 129.9, 4.5), FontSpec{.pointSize = 10, .italic = true}, kCentro);
    b.add(Element::box(r(56.1, 25.7, 140.5, 6.9)));
    rotulo(QStringLiteral("lblDataEmissao"), r(61.4, 27.0, 34, 4.5), QStringLiteral("DATA DE EMISSÃO:"), negrito10);
    campo(QStringLiteral("DATA_EMISSAO"), r(96.3, 27.0, 59.3, 5), FontSpec{.pointSize = 12, .bold = true}, kDireita, data);

    b.add(Element::box(r(0.8, 33.1, 129.4, 18.3)));
    rotulo(QStringLiteral("lblFatura"), r(1.6, 34.0, 45, 4.5), QStringLiteral("F A T U R A"), negrito10, kCentro);
    rotulo(QStringLiteral("lblDuplicata"), r(46.3, 34.0, 45, 4.5), QStringLiteral("D U P L I C A T A"), negrito10, kCentro);
    // The three arrays run in parallel, one entry per column. A column is 22.5 mm wide; the last
    // ends at 68.8 + 22.5 = 91.3, just before the due-date box at 91.5.
    const double colunas[] = {1.6, 23.8, 46.3, 68.8};
    const char* titulos[] = {"Valor R$", "Número", "Valor R$", "N° Ordem"};
    const char* campos[] = {"VALOR_FATURA", "NUMERO_FATURA", "VALOR_DUPLICATA", "NUMERO_DUPLICATA"};
    for (int i = 0; i < 4; ++i) {
        rotulo(QStringLiteral("lblColuna%1").arg(i), r(colunas[i], 39.7, 22.5, 4.5), QString::fromUtf8(titulos[i]), {}, kCentro);
        // Columns 0 and 2 hold amounts and go through valor; 1 and 3 hold numbers of documents and
        // get no formatter.
        campo(QString::fromLatin1(campos[i]), r(colunas[i], 45.8, 22.5, 4.5), {}, kCentro,
              i % 2 == 0 ? std::function<QString(const QVariant&)>(valor) : nullptr);
        // Column 0 needs no line at its left, since the box edge is there. The other lines reach
        // down to 51.4, the lower edge of the box (33.1 + 18.3).
        if (i > 0)
            b.add(Element::line(QPointF(colunas[i], 38.5 + dy), QPointF(colunas[i], 51.4 + dy)));
    }
    b.add(Element::box(r(91.5, 33.1, 38.6, 9.8)));
    rotulo(QStringLiteral("lblVencimento"), r(98.7, 35.5, 30, 4.5), QStringLiteral("VENCIMENTO"), negrito10);
    campo(QStringLiteral("DATA_VENCIMENTO"), r(92.1, 45.8, 37.4, 5), FontSpec{.pointSize = 11, .bold = true}, kCentro, data);
    b.add(Element::box(r(130.7, 33.1, 65.9, 25.4)));
    rotulo(QStringLiteral("lblUsoBanco"), r(136.3, 34.1, 58, 4.5), QStringLiteral("Para uso da Instituição Financeira"));

    b.add(Element::box(r(0.8, 51.1, 129.4, 7.4)));
    rotulo(QStringLiteral("lblDesconto"), r(1.9, 53.7, 21, 4.5), QStringLiteral("Desconto de "));
    campo(QStringLiteral("DESCONTO"), r(23.5, 53.7, 54, 4.5), {}, 0x0001 | 0x0080, valor);
    rotulo(QStringLiteral("lblAte"), r(78.3, 53.7, 5, 4.5), QStringLiteral("até"));
    campo(QStringLiteral("DATA_DESCONTO"), r(83.6, 53.7, 40, 4.5), {}, 0x0001 | 0x0080, data);

    b.add(Element::box(r(0.8, 59.3, 195.8, 24.1)));
    // Divides captions from values: captions end at 25.5, values begin at 27.3, and the line stops
    // at the box bottom, 59.3 + 24.1 = 83.4.
    b.add(Element::line(QPointF(25.9, 59.3 + dy), QPointF(25.9, 83.4 + dy)));
    const FontSpec valorNegrito{.bold = true};
    // One caption and its value in the payer box. Captions carry accents and are read as UTF-8;
    // the column name also names the caption element, as in "lblSACADO".
    const auto linhaSacado = [&](const char* rotuloTexto, const char* campoNome, double topo) {
        rotulo(QStringLiteral("lbl") + QString::fromLatin1(campoNome), r(1.0, topo, 24.5, 4.5), QString::fromUtf8(rotuloTexto), {}, kDireita);
        campo(QString::fromLatin1(campoNome), r(27.3, topo, 75, 4.5), valorNegrito);
    };
    linhaSacado("Nome Sacado:", "SACADO", 59.8);
    linhaSacado("Endereço:", "ENDERECO", 64.6);
    linhaSacado("Município:", "CIDADE", 69.3);
    rotulo(QStringLiteral("lblEstado"), r(112.4, 69.3, 14, 4.5), QStringLiteral("Estado:"));
    campo(QStringLiteral("UF"), r(127.0, 69.3, 20, 4.5), valorNegrito);
    rotulo(QStringLiteral("lblCep"), r(149.8, 69.3, 10, 4.5), QStringLiteral("Cep:"));
    campo(QStringLiteral("CEP"), r(160.0, 69.3, 35, 4.5), valorNegrito);
    rotulo(QStringLiteral("lblPraca"), r(1.0, 74.1, 24.5, 4.5), QStringLiteral("Praça Pagto.:"), {}, kDireita);
    {
        // Shows CIDADE a second time. campo would name the element after the column, the same name
        // as the one beside "Município:", so this one is built by hand.
        Element e = Element::dataField(dy > 0 ? QStringLiteral("PRACA_2") : QStringLiteral("PRACA"), r(27.3, 74.1, 75, 4.5),
                                       QStringLiteral("CIDADE"), valorNegrito);
        b.add(e);
    }
    linhaSacado("Insc. CNPJ N°:", "CNPJ", 78.8);
    rotulo(QStringLiteral("lblInscricao"), r(103.2, 78.8, 26, 4.5), QStringLiteral("Inscr. Est. N°:"));
    campo(QStringLiteral("INSCRICAO_ESTADUAL"), r(130.0, 78.8, 60, 4.5), valorNegrito);

    b.add(Element::box(r(0.8, 83.9, 195.8, 11.9)));
    b.add(Element::box(r(0.8, 83.9, 34.1, 11.9)));
    rotulo(QStringLiteral("lblValorPor"), r(1.5, 85.0, 33, 4.5), QStringLiteral("VALOR POR"), negrito10, kCentro);
    rotulo(QStringLiteral("lblExtenso"), r(1.5, 89.5, 33, 4.5), QStringLiteral("EXTENSO"), negrito10, kCentro);
    {
        // Built by hand because campo adds its element at once and offers no way to turn on
        // wrapping, which a long amount in words needs.
        Element e = Element::dataField(dy > 0 ? QStringLiteral("VALOR_EXTENSO_2") : QStringLiteral("VALOR_EXTENSO"),
                                       r(36.5, 86.0, 157.7, 7.7), QStringLiteral("VALOR_EXTENSO"), {}, kCentro);
        e.wordWrap = true;
        b.add(e);
    }

    b.add(Element::box(r(0.8, 96.3, 195.8, 21.2)));
    {
        Element e = Element::dataField(dy > 0 ? QStringLiteral("MENSAGEM_2") : QStringLiteral("MENSAGEM"), r(1.6, 97.1, 193.9, 8.2),
                                       QStringLiteral("MENSAGEM"));
        e.wordWrap = true;
        b.add(e);
    }
    rotulo(QStringLiteral("lblAceite"), r(4.0, 109.3, 60, 4), QStringLiteral("Em ______/_______/_______"), pequeno);
    rotulo(QStringLiteral("lblDataAceite"), r(4.0, 113.5, 60, 4), QStringLiteral("Data do Aceite"), pequeno);
    b.add(Element::hline(110.1, 190.0, 112.8 + dy));
    rotulo(QStringLiteral("lblAssinaturaSacado"), r(110.1, 113.5, 80, 4), QStringLiteral("Assinatura do Sacado"), pequeno);

    b.add(Element::box(r(0.8, 118.0, 195.8, 15.6)));
    {
        // The company name once more, under a name of its own because the heading already has an
        // EMPRESA element.
        Element e = Element::dataField(dy > 0 ? QStringLiteral("EMITENTE_2") : QStringLiteral("EMITENTE"), r(2.1, 118.8, 193, 5.5),
                                       QStringLiteral("EMPRESA"), FontSpec{.pointSize = 12, .bold = true}, kCentro);
        b.add(e);
    }
    b.add(Element::hline(27.3, 170.0, 129.2 + dy));
    rotulo(QStringLiteral("lblAssinaturaEmitente"), r(27.3, 129.9, 80, 3.5), QStringLiteral("Assinatura do emitente"), pequeno);
    rotulo(QStringLiteral("lblVia"), r(190.2, 130.4, 7, 3), via, FontSpec{.pointSize = 6, .bold = true});
}

} // namespace

// Binds the report to Q_Duplicata and lays out the band without reading data. The query object
// must exist already; VisualizaDuplicata opens it later.
void TF_eDocImpressaoBoleto::montaDuplicata()
{
    report::BandReport& r = ppRpDuplicata;
    r.setup = report::PageSetup::a4();
    // A4 is 210 by 297 mm, so 197.3 by 284.3 remain. 197.3 is the width of a copy's outer box, and
    // the band takes 278.871 of the height, so a second title does not fit on the same page.
    r.setup.marginLeft = r.setup.marginRight = r.setup.marginTop = r.setup.marginBottom = 6.35;
    dadosDuplicata_ = std::make_unique<report::QueryData>(*Q_Duplicata);
    // The report gets a bare pointer; dadosDuplicata_ owns the adapter and has to live as long as
    // the report is used.
    r.data = dadosDuplicata_.get();
    r.title = QStringLiteral("Duplicata");
    report::Band& det = r.detail();
    det.height = 278.871;
    copia(det, 0, QStringLiteral("1ª Via"));
    copia(det, kSegundaVia, QStringLiteral("2ª Via"));
    det.beforePrint = [](report::BandContext& c) {
        // Starting from an empty image, and setting it even when the logo is null or unreadable,
        // keeps the previous title's logo off this page.
        QImage logo;
        const QVariant bytes = c.value(QStringLiteral("LOGOTIPO"));
        if (!bytes.isNull())
            logo.loadFromData(bytes.toByteArray());
        c.setImage(QStringLiteral("LOGOTIPO"), logo);
        c.setImage(QStringLiteral("LOGOTIPO_2"), logo);
    };
}

// Reopens the query to read fresh rows and previews them; when there are none it returns without a
// message.
void TF_eDocImpressaoBoleto::VisualizaDuplicata()
{
    Q_Duplicata->close();
    Q_Duplicata->open();
    // Closes the query on each way out from here, an exception in the preview included. It is
    // declared before preview, so preview is destroyed first, while the query is still open.
    struct Fecha {
        dataset::Query* q;
        ~Fecha() { q->close(); }
    } fecha{Q_Duplicata};
    if (Q_Duplicata->isEmpty())
        return;
    TF_Preview preview(this);
    preview.Execute(ppRpDuplicata);
}

} // namespace trelm
