/*
 * Builds a receipt report whose detail band repeats once per receipt. MontaRelatorioRecibo moves
 * the receipts and company data into a holder, adds one table row per receipt, then has
 * reciboLayoutA or copiaRecibo place the elements a single time. Text that varies by receipt is a
 * closure that uses the current row number as an index into the holder's receipts. These closures
 * and the report's data pointer refer into the holder, so it must outlive the printing.
 */
#include "payables/ImpressaoRecibo.h"

#include <QLocale>

namespace trelm::payables {

namespace {

using report::BandContext;
using report::Element;
using report::FontSpec;

// Brazilian format with two decimals, whatever the system locale: 1234.5 gives 1.234,50.
QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

FontSpec fonte(double pontos, bool negrito = false)
{
    FontSpec f;
    pontos > 0 ? f.pointSize = pontos : f.pointSize = 10;
    f.bold = negrito;
    return f;
}

// One copy of a receipt of layouts B to F, from `y` down.
void copiaRecibo(report::Band& b, RelatorioRecibo& r, double y, const QString& via, const QImage& logo)
{
    const LayoutRecibo l = r.layout;
    const EmpresaRecibo& e = r.empresa;
    // Looks the receipt up when the text is computed, not while the band is built. This relies on
    // the table having one row per receipt in the same order: row 0 reads recibos[0].
    auto rec = [&r](const BandContext& c) -> const Recibo& { return r.recibos[size_t(c.row())]; };
    // Here yy counts from the top of this copy: 38 lands at 38 in the first copy and at 176 in the
    // second, where y is 138. The closure stores its own copies of rec and f, since both locals
    // are gone by the time it runs.
    auto texto = [&](const QString& nome, double x, double yy, double w, double h, std::function<QString(const Recibo&)> f,
                     FontSpec fs = fonte(10)) {
        Element el = Element::label(nome, QRectF(x, y + yy, w, h), QString(), fs);
        el.wordWrap = true;
        el.compute = [rec, f](const BandContext& c) { return f(rec(c)); };
        b.add(el);
    };
    // Everything below has to fit this frame of 132; the lowest text ends at 122 + 9 = 131.
    // Appending via to the element names keeps those of two copies distinct within the band.
    b.add(Element::box(QRectF(0, y, 190, 132)));
    b.add(Element::picture(QStringLiteral("Logo") + via, QRectF(2, y + 2, 30, 14), logo, true));
    b.add(Element::label(QStringLiteral("Titulo") + via, QRectF(70, y + 2, 50, 8), QStringLiteral("  Recibo"), fonte(16, true)));
    b.add(Element::label(QStringLiteral("Via") + via, QRectF(160, y + 2, 28, 6), via, fonte(9)));
    const bool f = l == LayoutRecibo::F;
    QString bloco = QStringLiteral("Empresa: %1\n").arg(e.razaoSocial);
    // Layout F joins branch and address on one line, uses the formatted registration numbers and
    // omits the phone. Each template is filled before it is appended, so a percent sign in the
    // company name is not taken for a placeholder.
    if (f)
        bloco += QString::fromUtf8("Endereço: %1 %2\nInscrição Estadual: %3    CNPJ: %4\n")
                     .arg(e.filial, e.endereco, e.inscricaoFormatada, e.cgcFormatado);
    else
        bloco += QString::fromUtf8("Filial: %1\nEndereço: %2\nInscr. Est.: %3    CNPJ: %4    Fone/Fax: %5\n")
                     .arg(e.filial, e.endereco, e.inscricao, e.cgc, e.fone);
    Element emp = Element::label(QStringLiteral("Empresa") + via, QRectF(2, y + 17, 130, 20), bloco, fonte(8));
    emp.wordWrap = true;
    b.add(emp);
    texto(QStringLiteral("ValorRecebido") + via, 135, 17, 53, 8,
          [](const Recibo& x) { return QStringLiteral("Valor Recebido R$ ") + dinheiro(x.valor); }, fonte(10, true));
    const QString declaro = f ? QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da empresa ")
                              : QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma");
    texto(QStringLiteral("Declaracao") + via, 2, 38, 186, 12, [declaro, e](const Recibo& x) {
        return declaro + QLatin1Char(' ') + e.razaoSocial + QString::fromUtf8(" a importância líquida de R$ ") + dinheiro(x.valor);
    });
    texto(QStringLiteral("Extenso") + via, 2, 50, 186, 8, [](const Recibo& x) { return QStringLiteral("(") + x.valorExtenso + QStringLiteral(")"); });
    texto(QStringLiteral("Referente") + via, 2, 58, 186, 5, [](const Recibo& x) { return x.referente; });
    texto(QStringLiteral("Titulos") + via, 2, 63, 186, 9, [](const Recibo& x) { return QStringLiteral("Título(s): ") + x.titulos; });
    texto(QStringLiteral("Emissoes") + via, 2, 72, 186, 5, [f](const Recibo& x) {
        return (f ? QStringLiteral("Data de Emissão: ") : QString::fromUtf8("Emissão(ões): ")) + x.emissoes;
    });
    // Optional texts have fixed slots, so leaving one out opens a gap and moves nothing below it.
    // Layout B has none of them.
    if (l == LayoutRecibo::E)
        texto(QStringLiteral("Vencimentos") + via, 2, 77, 186, 5, [](const Recibo& x) { return QStringLiteral("Vencimento(s): ") + x.vencimentos; });
    // One payment method per line, from 82 to 100, just above the remarks. C and F can share the
    // slot at 100 because a report has a single layout.
    if (l == LayoutRecibo::C || l == LayoutRecibo::D || f)
        texto(QStringLiteral("Formas") + via, 2, 82, 186, 18, [f](const Recibo& x) {
            return (f ? QStringLiteral("Através das formas de Pagamento:\n") : QStringLiteral("Através das formas de pagamento:\n")) +
                   x.formasPagamento.join(QLatin1Char('\n'));
        }, fonte(8));
    if (l == LayoutRecibo::C)
        texto(QStringLiteral("Observacoes") + via, 2, 100, 186, 8,
              [](const Recibo& x) { return QString::fromUtf8("Observações: ") + x.observacoes.join(QLatin1Char(' ')); }, fonte(8));
    if (f)
        texto(QStringLiteral("Observacao") + via, 2, 100, 186, 8, [](const Recibo& x) { return QString::fromUtf8("Observação: ") + x.observacao; }, fonte(8));
    texto(QStringLiteral("Fecho") + via, 2, 108, 186, 8, [](const Recibo& x) { return x.fecho; }, fonte(9));
    const QString cidade = f ? e.cidadeUf : e.cidade;
    // Ends at x 92, which leaves the right side free for the signature line at about the same
    // height.
    texto(QStringLiteral("Local") + via, 2, 116, 90, 5, [cidade](const Recibo& x) { return cidade + QStringLiteral(", ") + x.dataExtenso; });
    b.add(Element::hline(110, 186, y + 118));
    b.add(Element::label(QStringLiteral("Assinatura") + via, QRectF(135, y + 118.5, 30, 4), QStringLiteral("Assinatura"), fonte(7)));
    texto(QStringLiteral("Fornecedor") + via, 2, 122, 186, 9, [](const Recibo& x) {
        return QStringLiteral("Nome: %1   Endereço: %2\nCidade: %3   CPF/CNPJ: %4").arg(x.razaoSocial, x.endereco, x.cidade, x.cgc);
    }, fonte(8));
}

// Positions count from the band top, as this layout has a single copy. Company data and logo are
// not used, and the amounts are valorTitulo, acrescimos, descontos and liquido instead of valor;
// liquido is printed as stored, not calculated from the others.
void reciboLayoutA(report::Band& b, RelatorioRecibo& r)
{
    auto rec = [&r](const BandContext& c) -> const Recibo& { return r.recibos[size_t(c.row())]; };
    auto texto = [&](const QString& nome, double x, double y, double w, double h, std::function<QString(const Recibo&)> f,
                     FontSpec fs = fonte(10)) {
        Element el = Element::label(nome, QRectF(x, y, w, h), QString(), fs);
        el.wordWrap = true;
        el.compute = [rec, f](const BandContext& c) { return f(rec(c)); };
        b.add(el);
    };
    b.add(Element::box(QRectF(0, 0, 190, 120)));
    b.add(Element::label(QStringLiteral("Titulo"), QRectF(70, 3, 60, 9), QStringLiteral("R E C I B O"), fonte(16, true)));
    texto(QStringLiteral("Valor"), 120, 14, 68, 5, [](const Recibo& x) { return QStringLiteral("VALOR ..................... R$ ") + dinheiro(x.valorTitulo); });
    texto(QStringLiteral("Acrescimos"), 120, 19, 68, 5, [](const Recibo& x) { return QString::fromUtf8("ACRÉSCIMOS.......... R$ ") + dinheiro(x.acrescimos); });
    texto(QStringLiteral("Descontos"), 120, 24, 68, 5, [](const Recibo& x) { return QStringLiteral("DESCONTOS........... R$ ") + dinheiro(x.descontos); });
    texto(QStringLiteral("Liquido"), 120, 29, 68, 5, [](const Recibo& x) { return QString::fromUtf8("LÍQUIDO................... R$ ") + dinheiro(x.liquido); });
    texto(QStringLiteral("RecebemosDe"), 2, 38, 186, 6, [](const Recibo& x) { return x.recebemosDe; }, fonte(10, true));
    texto(QStringLiteral("Extenso"), 2, 45, 186, 10, [](const Recibo& x) {
        return QStringLiteral("A Importância de : (") + x.valorExtenso + QStringLiteral(")");
    });
    texto(QStringLiteral("Referente"), 2, 56, 186, 6, [](const Recibo& x) { return QStringLiteral("Referente a: ") + x.titulos; });
    texto(QStringLiteral("DataVencimento"), 2, 64, 186, 6, [](const Recibo& x) { return x.dataVencimentoDesc; });
    texto(QStringLiteral("Banco"), 2, 72, 186, 6, [](const Recibo& x) {
        return QStringLiteral("BANCO %1    AGENCIA %2    C/ CORRENTE %3").arg(x.banco, x.agencia, x.conta);
    });
    b.add(Element::hline(100, 186, 88));
    texto(QStringLiteral("Fornecedor"), 2, 92, 186, 20, [](const Recibo& x) {
        return QStringLiteral("%1\n%2\n%3 - %4\nCNPJ/CPF: %5    FONE: %6").arg(x.razaoSocial, x.endereco, x.cidade, x.uf, x.cgc, x.fone);
    }, fonte(9));
}

} // namespace

std::unique_ptr<RelatorioRecibo> MontaRelatorioRecibo(std::vector<Recibo> recibos, const EmpresaRecibo& empresa,
                                                      LayoutRecibo layout, const QImage& logotipo)
{
    // Allocated before anything is wired up: handing on the unique_ptr keeps the inner addresses
    // valid, whereas moving the struct itself would not.
    auto r = std::make_unique<RelatorioRecibo>();
    r->recibos = std::move(recibos);
    r->empresa = empresa;
    r->layout = layout;
    // The table is there to make the detail band repeat; the elements use the row number and do
    // not read its column.
    r->linhas = report::TableData(QStringList{QStringLiteral("RECIBO")});
    for (size_t i = 0; i < r->recibos.size(); ++i)
        r->linhas.addRow({QVariant(qlonglong(i))});
    auto& rel = r->relatorio;
    rel.title = QStringLiteral("Recibo");
    rel.setup = report::PageSetup::a4();
    rel.data = &r->linhas;
    rel.printIfEmpty = false;
    report::Band& b = rel.detail();
    if (layout == LayoutRecibo::A) {
        b.height = 130;
        reciboLayoutA(b, *r);
    } else {
        const int vias = ViasDoRecibo(layout);
        // Two copies give 272, enough for a second frame that runs from 138 to 270; one copy gives
        // 136 for a frame of 132.
        b.height = 136.0 * vias;
        copiaRecibo(b, *r, 0, QString::fromUtf8("1ª Via"), logotipo);
        if (vias == 2)
            copiaRecibo(b, *r, 138, QString::fromUtf8("2ª Via"), logotipo);
    }
    b.keepTogether = true;
    return r;
}

} // namespace trelm::payables
