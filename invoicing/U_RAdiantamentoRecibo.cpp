/*
 * Builds the advance receipt as a ready-made report page and shows it in the preview. The
 * constructor does all the work: it turns the value into words, sets up the page and calls copia
 * twice on the detail band, so every text is already composed when Preview hands the report over.
 * MostraReciboAdiantamento wraps both steps for callers that only want the window.
 */
#include "invoicing/U_RAdiantamentoRecibo.h"

#include "framework/reports/U_Preview.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/DocumentosFinanceiros.h"

#include <memory>

namespace trelm {

using namespace invoicing;
using report::Element;
using report::FontSpec;

namespace {

FontSpec fonte(double pontos, bool negrito = false)
{
    FontSpec f;
    f.pointSize = pontos;
    f.bold = negrito;
    return f;
}

Element texto(const QString& nome, double x, double y, double w, double h, const QString& t, FontSpec f = fonte(9))
{
    Element e = Element::label(nome, QRectF(x, y, w, h), t, f);
    // Needed because the address blocks and the declaration are longer than one line of their
    // boxes.
    e.wordWrap = true;
    return e;
}

// One copy of the receipt from `y` down.
void copia(report::Band& b, const ReciboAdiantamentoOrdem& r, const QString& extenso, const QImage& logo, double y, bool segunda)
{
    // The suffix keeps element names apart on the shared band: the first copy adds "Valor1", the
    // second "Valor2".
    const QString via = segunda ? QStringLiteral("2") : QStringLiteral("1");
    b.add(Element::box(QRectF(0, y, 125, 32)));
    if (!logo.isNull())
        b.add(Element::picture(QStringLiteral("Logo") + via, QRectF(2, y + 2, 30, 14), logo, true));
    // One arg call with six values fills the markers in a single pass, so a "%1" inside a company
    // name is printed as it is and not replaced by a later value.
    b.add(texto(QStringLiteral("Empresa") + via, 34, y + 2, 89, 28,
                QString::fromUtf8("Fone/Fax %1\nEmpresa: %2\nFilial: %3\nEndereço %4\nInscr. Est. %5\nCNPJ %6")
                    .arg(r.fax, r.razaoSocial, r.filial, r.endereco, r.inscricaoEstadual, r.cgc),
                fonte(8)));
    b.add(Element::box(QRectF(127, y, 63, 32)));
    b.add(texto(QStringLiteral("Titulo") + via, 129, y + 2, 60, 7, QStringLiteral("Recibo"), fonte(12, true)));
    b.add(texto(QStringLiteral("Valor") + via, 129, y + 14, 60, 12, QStringLiteral("Valor Recebido R$ ") + Dinheiro(r.valor),
                fonte(11, true)));
    b.add(texto(QStringLiteral("Corpo") + via, 2, y + 36, 186, 36,
                QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma ") + r.razaoSocial +
                    QString::fromUtf8(" a importância líquida de R$ ") + Dinheiro(r.valor) + QStringLiteral(" ") + extenso +
                    QStringLiteral(" referente ao pagamento de: adiantamento para compras futuras") +
                    QString::fromUtf8(" relativo ao negócio de compra de gado de ") + r.pecuarista + QString::fromUtf8(" I.E. Nº ") +
                    r.rgInscricao + QStringLiteral(" UF ") + r.uf,
                fonte(10)));
    b.add(texto(QStringLiteral("Quitacao") + via, 2, y + 74, 186, 10,
                QString::fromUtf8("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada "
                                  "mais tendo a receber."),
                fonte(10)));
    b.add(texto(QStringLiteral("Local") + via, 100, y + 88, 88, 6, r.cidade + QStringLiteral(", ") + r.emissao));
    b.add(Element::hline(100, 186, y + 104));
    b.add(texto(QStringLiteral("Assinatura") + via, 130, y + 105, 40, 5, QStringLiteral("Assinatura"), fonte(8)));
    // Each fragment has its own arg call before the pieces are joined, so a percent sign in the
    // rancher's name can't take in the address or the city.
    b.add(texto(QStringLiteral("Pecuarista") + via, 2, y + 90, 95, 30,
                QStringLiteral("Nome: %1\n").arg(r.pecuarista) + QString::fromUtf8("Endereço: %1\n").arg(r.propriedadeRural) +
                    QStringLiteral("Cidade: %1\nCPF/CNPJ: %2").arg(r.cidadePropriedade, r.cpfCnpj),
                fonte(8)));
    if (segunda) {
        // Lies across the lower part of the declaration, which runs from y + 36 to y + 72, and
        // marks the second copy only.
        b.add(texto(QStringLiteral("Copia"), 75, y + 58, 50, 14, QString::fromUtf8("Cópia"), fonte(28, true)));
        b.add(texto(QStringLiteral("Via2"), 160, y + 128, 30, 5, QString::fromUtf8("2ª Via"), fonte(8)));
    } else {
        b.add(texto(QStringLiteral("Via1"), 160, y + 128, 30, 5, QString::fromUtf8("1ª Via"), fonte(8)));
    }
}

} // namespace

TF_RAdiantamentoRecibo::TF_RAdiantamentoRecibo(ReciboAdiantamentoOrdem recibo, const QImage& logotipo)
    : recibo_(std::move(recibo))
{
    // Reads the member, because the parameter was moved from in the initializer list. It must be
    // set before the copia calls, which print it.
    extenso_ = QStringLiteral("(") + ValorPorExtenso(recibo_.valor) + QStringLiteral(")");
    relatorio_.title = QStringLiteral("Recibo");
    relatorio_.setup = report::PageSetup::a4();
    relatorio_.setup.marginLeft = relatorio_.setup.marginRight = relatorio_.setup.marginTop = relatorio_.setup.marginBottom = 6.35;
    // No data set of its own: the two copies print once.
    report::Band& b = relatorio_.detail();
    // Both copies must fit this height. The lowest element of a copy ends at y + 133, so the first
    // ends at 133, above the dividing line at 138, and the second, starting at 142, ends at 275.
    b.height = 283;
    copia(b, recibo_, extenso_, logotipo, 0, false);
    b.add(Element::hline(0, 190, 138));
    copia(b, recibo_, extenso_, logotipo, 142, true);
}

void TF_RAdiantamentoRecibo::Preview(QWidget* dono) const
{
    auto preview = std::make_unique<TF_Preview>(dono);
    preview->Execute(relatorio_);
}

void MostraReciboAdiantamento(QWidget* dono, const ReciboAdiantamentoOrdem& recibo)
{
    // The temporary lives until the end of this statement, which covers the whole Preview call
    // that uses its report.
    TF_RAdiantamentoRecibo(recibo, LogotipoEmpresa()).Preview(dono);
}

} // namespace trelm
