/*
 * Builds a printable A4 listing from a titles query and a table of column descriptions. The same
 * descriptions place the headings, the detail fields and the totals, so the three bands line up.
 * The result owns both the row source and the report that points at it, and the two must stay
 * together while the report is in use. Totals are computed by callbacks when the summary is
 * produced, not while the layout is built.
 */
#include "framework/reports/ListagemTitulos.h"

#include "platform/dataset/Query.h"

#include <QLocale>

namespace trelm {

namespace {

using report::BandContext;
using report::Element;

report::FontSpec fonte(double pontos, bool negrito = false)
{
    report::FontSpec f;
    f.pointSize = pontos;
    f.bold = negrito;
    return f;
}

// Brazilian format with two decimals: 1234.5 becomes 1.234,50.
QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

} // namespace

std::unique_ptr<ListagemDeTitulos> MontaListagemDeTitulos(const dataset::Query& titulos, const CabecalhoListagem& c,
                                                          const std::vector<ColunaListagemTitulos>& colunas)
{
    auto l = std::make_unique<ListagemDeTitulos>();
    l->dados = std::make_unique<report::QueryData>(titulos);
    auto& r = l->relatorio;
    r.title = c.titulo;
    r.setup = report::PageSetup::a4();
    // Margins of 6.35 on each side leave 197.3 of A4's 210 mm width, which is why the rules end at
    // 197.
    r.setup.marginLeft = r.setup.marginRight = r.setup.marginTop = r.setup.marginBottom = 6.35;
    r.data = l->dados.get();

    r.pageHeader.height = 30;
    r.pageHeader.add(Element::picture(QStringLiteral("Logo"), QRectF(0, 0, 30, 14), c.logotipo, true));
    r.pageHeader.add(Element::label(QStringLiteral("Titulo"), QRectF(40, 0, 120, 8), r.title, fonte(14, true), 0x0004 | 0x0080));
    // Each mark is 28 wide and starts 30 after the last, so the third begins at 100.
    double x = 40;
    for (const auto& [texto, marcada] : c.marcas) {
        r.pageHeader.add(Element::label(texto, QRectF(x, 10, 28, 5), (marcada ? QStringLiteral("[X] ") : QStringLiteral("[  ] ")) + texto, fonte(8)));
        x += 30;
    }
    r.pageHeader.add(Element::label(QStringLiteral("Empresa"), QRectF(40, 16, 150, 5), QStringLiteral("Empresa: ") + c.empresa, fonte(8)));
    for (const ColunaListagemTitulos& k : colunas)
        r.pageHeader.add(Element::label(QStringLiteral("T_") + QString::fromLatin1(k.campo), QRectF(k.x, 24, k.largura, 5),
                                        QString::fromUtf8(k.titulo), fonte(7, true), k.dinheiro ? 0x0002 | 0x0080 : 0x0001 | 0x0080));
    r.pageHeader.add(Element::hline(0, 197, 29.5));

    report::Band& d = r.detail();
    d.height = 4.5;
    // Ends as the x of the leftmost money column, where the total rule starts. Money columns at
    // 140 and 168 give 140, with the "Total" label from 110 to 138. Without money columns it stays
    // at 197.
    double primeiroValor = 197;
    for (const ColunaListagemTitulos& k : colunas) {
        Element e = Element::dataField(QString::fromLatin1(k.campo), QRectF(k.x, 0, k.largura, 4.5), QString::fromLatin1(k.campo),
                                       fonte(7), k.dinheiro ? 0x0002 | 0x0080 : 0x0001 | 0x0080);
        e.clip = true;
        if (k.dinheiro) {
            // A null amount prints as blank, not as 0,00; in the total it adds zero.
            e.format = [](const QVariant& v) { return v.isNull() ? QString() : dinheiro(v.toDouble()); };
            primeiroValor = std::min(primeiroValor, k.x);
        } else if (QByteArray(k.campo).startsWith("DATA_")) {
            e.format = [](const QVariant& v) { return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); };
        }
        d.add(e);
    }

    report::Band total;
    total.height = 7;
    total.add(Element::hline(primeiroValor, 197, 0.5));
    total.add(Element::label(QStringLiteral("Total"), QRectF(primeiroValor - 30, 1.5, 28, 5), QStringLiteral("Total"), fonte(8, true)));
    for (const ColunaListagemTitulos& k : colunas) {
        if (!k.dinheiro)
            continue;
        Element e = Element::label(QStringLiteral("S_") + QString::fromLatin1(k.campo), QRectF(k.x, 1.5, k.largura, 5), QString(),
                                   fonte(7, true), 0x0002 | 0x0080);
        const QString campo = QString::fromLatin1(k.campo);
        // The field name is captured by value because the callback runs after this function has
        // returned. It sums all rows of the data source, whatever the page, and gives 0,00 when
        // there is no source or no row.
        e.compute = [campo](const BandContext& ctx) {
            double soma = 0;
            const report::DataSource* ds = ctx.data();
            for (int i = 0; ds && i < ds->rowCount(); ++i)
                soma += ds->value(i, campo).toDouble();
            return dinheiro(soma);
        };
        total.add(e);
    }
    r.summary.push_back(total);

    r.pageFooter.height = 8;
    r.pageFooter.add(Element::hline(0, 197, 0.5));
    r.pageFooter.add(Element::label(QStringLiteral("Sistema"), QRectF(0, 2, 60, 5), QStringLiteral("TRELM - Sistemas Corporativos"), fonte(7)));
    r.pageFooter.add(Element::label(QStringLiteral("Emissao"), QRectF(62, 2, 55, 5),
                                    QString::fromUtf8("Emissão: ") + c.emissao.toString(QStringLiteral("MM/dd/yyyy h:mm:ss")), fonte(7)));
    r.pageFooter.add(Element::label(QStringLiteral("Pagina"), QRectF(118, 2, 25, 5), QString::fromUtf8("Página ") + report::pageNumberMark(), fonte(7)));
    r.pageFooter.add(Element::label(QStringLiteral("Usuario"), QRectF(145, 2, 52, 5), QString::fromUtf8("Usuário: ") + c.usuario, fonte(7)));
    return l;
}

} // namespace trelm
