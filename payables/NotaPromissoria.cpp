/*
 * Draws promissory notes by placing fixed text, boxes and rules at millimetre positions in a
 * single report band. The two public builders pass a drawing callback to monta, which creates the
 * report, stores a copy of the note in it and lets the callback fill the band twice, once per
 * copy. The drawing code does not query the database: the amount in words and the quantity must
 * already be in the note, and ValorExtensoNota and QuantidadeNota produce those texts. The
 * returned object holds the table its report points to, so it has to outlive any use of the
 * report.
 */
#include "payables/NotaPromissoria.h"

#include "framework/trelm/TextoSQL.h"
#include "platform/db/Session.h"

#include <QLocale>

namespace trelm::payables {

namespace {

using report::Element;
using report::FontSpec;

FontSpec fonte(double pontos, bool negrito = false)
{
    FontSpec f;
    f.pointSize = pontos;
    f.bold = negrito;
    return f;
}

// The locale is fixed, so 1234.5 prints as "1.234,50" whatever the machine's settings.
QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Does not check the date; both callers return early on an invalid one.
QString mesAno(const QDate& d) { return NomeMes(d.month()).toUpper() + QStringLiteral(" de ") + QString::number(d.year()); }

// Wrapping is on for every text, so a long name continues on the next line of its box. The box
// height is fixed, and callers must leave room for the lines they expect.
Element texto(const QString& nome, double x, double y, double w, double h, const QString& t, FontSpec f = fonte(10))
{
    Element e = Element::label(nome, QRectF(x, y, w, h), t, f);
    e.wordWrap = true;
    return e;
}

// The lowest element of a copy ends at y + 126 + 5 = y + 131, which sets how closely two copies
// can be stacked. The large "Cópia" mark is added last, across the middle of the copy.
void rodape(report::Band& b, double y, const QString& via, bool copia)
{
    b.add(texto(QStringLiteral("Via") + via, 160, y + 126, 28, 5, via, fonte(8)));
    if (copia)
        b.add(texto(QStringLiteral("Copia"), 75, y + 55, 50, 14, QString::fromUtf8("Cópia"), fonte(28, true)));
}

// One copy of the rural note from `y` down.
void copiaRural(report::Band& b, const NotaPromissoria& n, double y, const QString& via, const QImage& logo, bool copia)
{
    // All positions below are offsets from y, and the via text is appended to the element names,
    // which keeps the names of the two copies apart.
    const EmpresaRecibo& e = n.empresa;
    b.add(Element::box(QRectF(0, y, 125, 32)));
    b.add(Element::picture(QStringLiteral("Logo") + via, QRectF(2, y + 2, 30, 14), logo, true));
    // Passing all six values in one arg call replaces them together, so a "%" followed by a digit
    // inside a company name or address is not taken as a placeholder.
    b.add(texto(QStringLiteral("Empresa") + via, 34, y + 2, 90, 28,
                QString::fromUtf8("Empresa: %1\nFilial: %2\n%3\nInscr. Est. %4\nCNPJ %5\nFone/Fax %6")
                    .arg(e.razaoSocial, e.filial, e.endereco, e.inscricao, e.cgc, e.fone),
                fonte(8)));
    b.add(Element::box(QRectF(127, y, 63, 32)));
    b.add(texto(QStringLiteral("Titulo") + via, 129, y + 2, 60, 7, QString::fromUtf8("   Nota Promissória Rural "),
                fonte(11, true)));
    b.add(texto(QStringLiteral("Vencimento") + via, 129, y + 12, 60, 6,
                QStringLiteral("Vencimento ") + DataNotaPromissoria(n.vencimento), fonte(9)));
    b.add(texto(QStringLiteral("Valor") + via, 129, y + 20, 60, 7, QStringLiteral("R$ ") + dinheiro(n.valor), fonte(11, true)));
    // The promise is one sentence spread over several elements: this body stops at "a quantia de",
    // the amount in words follows in bold, then come the purchase and invoice lines. Changing the
    // wording of one part means rereading the others.
    QString corpo = QStringLiteral("Aos ") + VencimentoPorExtenso(n.vencimento) + QString::fromUtf8(" por esta ") +
                    QString::fromUtf8("NOTA PROMISSÓRIA RURAL, ");
    corpo += QString::fromUtf8("pagaremos à ") + n.razaoSocialFornecedor + QStringLiteral(" ");
    corpo += QString::fromUtf8("CNPJ/CPF Nº ") + n.cgcFornecedor + QString::fromUtf8(" ou à sua ordem na praça de ") +
             e.cidadeUf + QStringLiteral(", ") + QStringLiteral("- a quantia de ");
    b.add(texto(QStringLiteral("Corpo") + via, 2, y + 35, 186, 12, corpo));
    b.add(texto(QStringLiteral("Extenso") + via, 2, y + 47, 186, 8, n.valorExtenso, fonte(10, true)));
    b.add(texto(QStringLiteral("Compra") + via, 2, y + 56, 186, 8,
                QStringLiteral("pelo valor da compra que lhe fizemos de ") + n.quantidade + QStringLiteral(" de ") + n.compraRef +
                    QStringLiteral(" conforme Nota(s) Fiscal(is)")));
    b.add(texto(QStringLiteral("Fatura") + via, 2, y + 64, 186, 6, QString::fromUtf8("Fatura Nº (s) ") + n.notaEntrada));
    b.add(Element::box(QRectF(0, y + 75, 95, 24)));
    b.add(texto(QStringLiteral("Aviso") + via, 2, y + 77, 91, 20,
                QString::fromUtf8("Não tendo sido descontada ou colocada em\ncobrança em Banco, esta N.P.R. será liquidada\n"
                                  "em escritório na praça de sua emissão."),
                fonte(8)));
    b.add(texto(QStringLiteral("Local") + via, 100, y + 77, 88, 6, e.cidade + QStringLiteral(", ") + DataNotaPromissoria(n.emissao)));
    // Signature rule, with the company's name printed just below it, since the company is the one
    // that promises to pay.
    b.add(Element::hline(105, 185, y + 94));
    b.add(texto(QStringLiteral("Assina") + via, 105, y + 95, 80, 5, e.razaoSocial, fonte(8)));
    rodape(b, y, via, copia);
}

// One copy of the plain note from `y` down.
void copiaSimples(report::Band& b, const NotaPromissoria& n, double y, const QString& via, bool copia)
{
    const EmpresaRecibo& e = n.empresa;
    b.add(Element::box(QRectF(0, y, 95, 20)));
    b.add(texto(QStringLiteral("Titulo") + via, 2, y + 2, 90, 7, QString::fromUtf8("Nota Promissória "), fonte(12, true)));
    b.add(texto(QStringLiteral("Numero") + via, 2, y + 11, 90, 6, QString::fromUtf8("Número Não Negociável"), fonte(9)));
    b.add(Element::box(QRectF(97, y, 93, 20)));
    b.add(texto(QStringLiteral("Vencimento") + via, 99, y + 2, 90, 6,
                QStringLiteral("Vencimento ") + DataNotaPromissoria(n.vencimento), fonte(9)));
    b.add(texto(QStringLiteral("Valor") + via, 99, y + 10, 90, 7, QStringLiteral("R$ ") + dinheiro(n.valor), fonte(11, true)));
    // Here too the sentence runs on through the bold amount and the currency line that follow. The
    // wording is in the first person because the issuer is the person chosen by the user, not the
    // company.
    QString corpo = QStringLiteral("Aos ") + VencimentoPorExtenso(n.vencimento) +
                    QString::fromUtf8(" pagarei por esta única via de NOTA PROMISSÓRIA ");
    corpo += QStringLiteral("a ") + n.razaoSocialFornecedor + QString::fromUtf8(" CNPJ/CPF Nº ") + n.cgcFornecedor;
    corpo += QString::fromUtf8(" ou à sua ordem, a quantia de");
    b.add(texto(QStringLiteral("Corpo") + via, 2, y + 24, 186, 12, corpo));
    b.add(texto(QStringLiteral("Extenso") + via, 2, y + 37, 186, 8, n.valorExtenso, fonte(10, true)));
    b.add(texto(QStringLiteral("Moeda") + via, 2, y + 46, 186, 6, QString::fromUtf8("em moeda corrente deste País.")));
    b.add(texto(QStringLiteral("Pagavel") + via, 2, y + 53, 186, 6, QString::fromUtf8("Pagável em ") + e.cidade));
    b.add(Element::box(QRectF(0, y + 75, 110, 24)));
    // The address is appended after arg has run, so its text is not searched for placeholders.
    b.add(texto(QStringLiteral("Emitente") + via, 2, y + 77, 106, 20,
                QStringLiteral("Emitente %1\nCPF/CNPJ %2\n").arg(n.emitenteNome, n.emitenteCpfCnpj) +
                    QString::fromUtf8("Endereço ") + n.emitenteEndereco,
                fonte(8)));
    b.add(texto(QStringLiteral("Local") + via, 114, y + 77, 76, 6, e.cidade + QStringLiteral(", ") + DataNotaPromissoria(n.emissao)));
    // No name goes under this rule; the issuer is identified in the box to its left.
    b.add(Element::hline(118, 186, y + 94));
    rodape(b, y, via, copia);
}

std::unique_ptr<RelatorioNotaPromissoria> monta(const NotaPromissoria& nota, const QString& titulo,
                                                const std::function<void(report::Band&, const NotaPromissoria&)>& copias)
{
    // Allocated first so that the note and the table have their final addresses before the report
    // refers to them.
    auto r = std::make_unique<RelatorioNotaPromissoria>();
    r->nota = nota;
    // The table exists only to give the detail band one row to print. Its 0 is not shown by either
    // layout; a second row would print the whole page again.
    r->linhas = report::TableData(QStringList{QStringLiteral("NOTA")});
    r->linhas.addRow({QVariant(0)});
    report::BandReport& rel = r->relatorio;
    rel.title = titulo;
    rel.setup = report::PageSetup::a4();
    rel.setup.marginLeft = rel.setup.marginRight = rel.setup.marginTop = rel.setup.marginBottom = 6.35;
    // Points into the same object. A copy of the structure would still have its report reading the
    // original's table.
    rel.data = &r->linhas;
    report::Band& b = rel.detail();
    // A4 is 297 high, less two margins of 6.35 leaves 284.3, so a band of 272 fits one page. The
    // second copy starts at 138 and ends at 138 + 131 = 269, inside the band.
    b.height = 272;
    b.keepTogether = true;
    copias(b, r->nota);
    return r;
}

} // namespace

QString DiaExtenso(int dia)
{
    static const char* const nomes[] = {
        "Um", "Dois", "Três", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove", "Dez", "Onze", "Doze", "Treze",
        "Quatorze", "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove", "Vinte", "Vinte e Um", "Vinte e Dois",
        "Vinte e Três", "Vinte e Quatro", "Vinte e Cinco", "Vinte e Seis", "Vinte e Sete", "Vinte e Oito", "Vinte e Nove",
        "Trinta", "Trinta e Um"};
    // The range test guards the array: day 21 reads nomes[20], "Vinte e Um", while 0 or 32 gives
    // an empty string.
    return dia >= 1 && dia <= 31 ? QString::fromUtf8(nomes[dia - 1]) : QString();
}

QString DataNotaPromissoria(const QDate& data)
{
    if (!data.isValid())
        return QString();
    // Two digits, base 10, filled with zeros: day 5 becomes "05". The month and year are joined on
    // afterwards.
    return QStringLiteral("%1 de ").arg(data.day(), 2, 10, QLatin1Char('0')) + mesAno(data);
}

QString VencimentoPorExtenso(const QDate& vencimento)
{
    if (!vencimento.isValid())
        return QString();
    // An invalid date has already returned empty, so the note then prints its surrounding words
    // with no due day between them.
    return DiaExtenso(vencimento.day()) + QStringLiteral(" ") + QStringLiteral("dia(s) do mes de ") + mesAno(vencimento);
}

QString ValorExtensoNota(db::Session& sessao, double valor)
{
    db::Params p;
    p.set(QStringLiteral("VALOR"), valor, db::FieldType::Float);
    const db::Result r = sessao.execute(QStringLiteral("SELECT TRELM.EXTENSO(:VALOR) FROM DUAL"), p);
    // With no row or a null result the text stays empty and the note shows "()".
    const QString t = r.rowCount() ? r.value(0, 0).toString() : QString();
    return QStringLiteral("(") + t.toUpper() + QStringLiteral(")");
}

// Items decide first and species lines are only read when there are none. Two items of 5 and 7 in
// KG give "12 KG"; no items and species lines adding up to 40 give "40 Cabeça(s)"; neither gives
// "0 Cabeça(s)".
QString QuantidadeNota(db::Session& sessao, const QVariant& sequencialNotaEntrada)
{
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencialNotaEntrada, db::FieldType::Float);
    // An aggregate without GROUP BY returns a row even when nothing matches, so COUNT(*) is what
    // tells whether items exist. MAX picks a single unit: with mixed units the quantities are
    // still added together and one unit name is printed.
    const db::Result itens = sessao.execute(
        QStringLiteral("SELECT SUM(NVL(QUANTIDADE, 0)), MAX(CODIGO_UNIDADE_MEDIDA), COUNT(*)\n"
                       "  FROM TRELM_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        p);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    if (itens.rowCount() && itens.value(0, 2).toInt() > 0)
        return br.toString(itens.value(0, 0).toDouble()) + QStringLiteral(" ") + itens.value(0, 1).toString();
    const db::Result especies = sessao.execute(
        QStringLiteral("SELECT NVL(SUM(QUANTIDADE), 0) FROM TRELM_PEC.ITEM_ESPECIE_NOTA\n"
                       " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        p);
    return br.toString(especies.rowCount() ? especies.value(0, 0).toDouble() : 0) + QString::fromUtf8(" Cabeça(s)");
}

std::unique_ptr<RelatorioNotaPromissoria> MontaNotaPromissoriaRural(const NotaPromissoria& nota, const QImage& logotipo)
{
    return monta(nota, QString::fromUtf8("Nota Promissória Rural"), [logotipo](report::Band& b, const NotaPromissoria& n) {
        copiaRural(b, n, 0, QString::fromUtf8("1º Via"), logotipo, false);
        // The dividing rule at 134 lies between the end of the first copy (131) and the start of
        // the second (138). Moving either copy means moving this too.
        b.add(Element::hline(0, 190, 134));
        copiaRural(b, n, 138, QString::fromUtf8("2º Via"), logotipo, true);
    });
}

std::unique_ptr<RelatorioNotaPromissoria> MontaNotaPromissoria(const NotaPromissoria& nota)
{
    // Same stacking as the rural note, so both layouts must keep within the same height per copy.
    // Only the second copy carries the "Cópia" mark.
    return monta(nota, QString::fromUtf8("Nota Promissória"), [](report::Band& b, const NotaPromissoria& n) {
        copiaSimples(b, n, 0, QString::fromUtf8("1º Via"), false);
        b.add(Element::hline(0, 190, 134));
        copiaSimples(b, n, 138, QString::fromUtf8("2º Via"), true);
    });
}

} // namespace trelm::payables
