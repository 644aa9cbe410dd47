/*
 * Lays out promissory notes, rural notes and receipts as a banded report, with two copies of the
 * document in the band of each instalment. MontaDocumentosFinanceiros moves the data into the
 * returned object, adds one table row per instalment and calls the chosen drawing function twice
 * with different vertical offsets. The drawing functions place their elements through Desenho:
 * fixed text is settled while building, row-dependent text is a callback that looks up the
 * instalment when the row is evaluated. Those callbacks point into the returned object, so it must
 * outlive any printing of its report. The second rural model can add a contract band fed from the
 * same row.
 */
#include "invoicing/RelatorioDocumentosFinanceiros.h"

#include <QHash>

#include <functional>

namespace trelm::invoicing {

namespace {

using report::Band;
using report::BandContext;
using report::Element;
using report::FontSpec;

// The margins and the height of one copy: two copies fill an A4 page.
constexpr double kMargem = 6.35;
// 297 less two margins of 6.35 leaves 284.3 mm of usable height.
constexpr double kAlturaPagina = 297.0 - 2 * kMargem;
// The drawing functions reach at most 133 mm below their offset (the copy mark at 128, 5 high).
// The second copy therefore ends at 142 + 133 = 275, inside the 284.3 available; content added
// lower in a copy must respect both limits.
constexpr double kSegundaVia = 142.0;
constexpr double kLargura = 190.0;

FontSpec fonte(double pontos, bool negrito = false)
{
    FontSpec f;
    f.pointSize = pontos;
    f.bold = negrito;
    return f;
}

using Texto = std::function<QString(const ParcelaDocumento&)>;

// Lays out one kind of document; `p` is the instalment of the row being printed.
class Desenho {
public:
    Desenho(Band& banda, const DocumentosFinanceiros& d) : b_(banda), d_(d) {}

    // Adds a label whose text depends on the instalment. The element starts with an empty text and
    // gets a callback, so `t` runs once per evaluated row and not during layout.
    void texto(const QString& nome, double x, double y, double w, double h, Texto t, FontSpec f = fonte(9),
               int alinhamento = 0x0001 | 0x0080)
    {
        Element e = Element::label(nome, QRectF(x, y, w, h), QString(), f, alinhamento);
        e.wordWrap = true;
        // The callback captures a pointer to the data and not `this`, because the Desenho is a
        // local of MontaDocumentosFinanceiros and no longer exists when the report is printed.
        const DocumentosFinanceiros* d = &d_;
        e.compute = [d, t](const BandContext& ctx) {
            const int i = ctx.row();
            // The sign is tested before the conversion to size_t, where a negative row would turn
            // into a huge index. A row outside the list prints as empty text.
            return i >= 0 && i < static_cast<int>(d->parcelas.size()) ? t(d->parcelas[static_cast<size_t>(i)]) : QString();
        };
        b_.add(std::move(e));
    }
    // Adds a label whose text is already known at build time, so it is the same for each
    // instalment. Anything that varies by row belongs in texto().
    void fixo(const QString& nome, double x, double y, double w, double h, const QString& t, FontSpec f = fonte(9))
    {
        Element e = Element::label(nome, QRectF(x, y, w, h), t, f);
        e.wordWrap = true;
        b_.add(std::move(e));
    }
    void caixa(double x, double y, double w, double h) { b_.add(Element::box(QRectF(x, y, w, h))); }
    void linha(double x1, double x2, double y) { b_.add(Element::hline(x1, x2, y)); }
    void logo(const QString& nome, double x, double y)
    {
        // Without an image no element is added, and the space reserved for it stays blank.
        if (!d_.logotipo.isNull())
            b_.add(Element::picture(nome, QRectF(x, y, 30, 14), d_.logotipo, true));
    }

    // The company block of the rural notes and the receipt (narrower without frame in Spanish).
    void empresa(double y, const QString& via, const EmpresaDocumento& e)
    {
        // The text starts at 34 and is `largura` - 36 wide, so it ends 2 mm before the block's
        // right edge: at 123 of 125, or at 108 of 110 in the Spanish layout.
        const double largura = d_.espanhol ? 110 : 125;
        if (!d_.espanhol)
            caixa(0, y, largura, 32);
        logo(QStringLiteral("Logo") + via, 2, y + 2);
        const QString cnpj = d_.espanhol ? NumeroComDigito(e.cgc) : e.cgc;
        // The six values go into one arg() call, which substitutes them in a single pass; a "%1"
        // inside a company name or address is then not taken for a placeholder.
        fixo(QStringLiteral("Empresa") + via, 34, y + 2, largura - 36, 28,
             QString::fromUtf8("Fone/Fax %1\nEmpresa %2\nFilial %3\nEndereço %4\nInscr. Est. %5\nCNPJ %6")
                 .arg(e.fone, e.razaoSocial, e.filial, e.endereco, e.inscricao, cnpj),
             fonte(8));
    }

    // The copy marks: "1ª Via"; the second copy "Cópia" and "2ª Via", with the payable's key
    // when `chave`.
    void vias(double y, bool segunda, bool chave)
    {
        if (!segunda) {
            fixo(QStringLiteral("Via1"), 160, y + 128, 30, 5, QString::fromUtf8("1ª Via"), fonte(8));
            return;
        }
        fixo(QStringLiteral("Copia"), 75, y + 58, 50, 14, QString::fromUtf8("Cópia"), fonte(28, true));
        fixo(QStringLiteral("Via2"), 160, y + 128, 30, 5, QString::fromUtf8("2ª Via"), fonte(8));
        // Both conditions are settled at build time: the caller's `chave` says whether this kind
        // of document shows the key, `d_.chave` whether this set of data does. The key itself is
        // read per row.
        if (chave && d_.chave)
            texto(QStringLiteral("Chave"), 2, y + 128, 60, 5,
                  [](const ParcelaDocumento& p) { return QStringLiteral("Chave: ") + p.sequencialTituloPagar.toString(); },
                  fonte(8));
    }

private:
    Band& b_;
    const DocumentosFinanceiros& d_;
};

QString valorDe(const ParcelaDocumento& p) { return p.sifrao + QStringLiteral(" ") + Dinheiro(p.valor); }

// The value in words of the rural note and the receipt: Spanish in Paraguay.
QString extensoNota(const DocumentosFinanceiros& d, const ParcelaDocumento& p)
{
    // The Spanish text is used when it is filled; an empty one falls back to valorExtenso so that
    // the amount in words does not vanish from the document.
    return d.espanhol && !p.valorTotalExtenso.isEmpty() ? p.valorTotalExtenso : p.valorExtenso;
}

bool espanholNasDatas(const DocumentosFinanceiros& d) { return d.espanhol; }

// --- the promissory notes --------------------------------------------------------------------

void notaPromissoria(Desenho& x, const DocumentosFinanceiros& d, double y, bool segunda)
{
    const bool es = espanholNasDatas(d);
    // Both copies go into the same band, so the suffix keeps their element names apart: "Titulo1"
    // and "Titulo2".
    const QString via = segunda ? QStringLiteral("2") : QStringLiteral("1");
    // This frame and the one at 97 share the 190 mm width: 95, a gap of 2, then 93.
    x.caixa(0, y, 95, 22);
    x.fixo(QStringLiteral("Titulo") + via, 2, y + 2, 90, 7, QString::fromUtf8("Nota Promissória "), fonte(12, true));
    x.fixo(QStringLiteral("Numero") + via, 2, y + 12, 90, 6, QString::fromUtf8("Número Não Negociável"), fonte(9));
    x.caixa(97, y, 93, 22);
    x.texto(QStringLiteral("Vencimento") + via, 99, y + 2, 90, 6,
            [es](const ParcelaDocumento& p) { return QStringLiteral("Vencimento ") + DataPorExtenso(p.vencimento, es); });
    x.texto(QStringLiteral("Valor") + via, 99, y + 11, 90, 7, valorDe, fonte(11, true));
    // Local copies that the callbacks below can capture by value, so they do not depend on this
    // function's variables after it returns.
    const EmpresaDocumento e = d.empresa;
    const EmitenteDocumento em = d.emitente;
    x.texto(QStringLiteral("Corpo") + via, 2, y + 26, 186, 30,
            [es](const ParcelaDocumento& p) {
                // The amount in words is taken directly from valorExtenso, not through extensoNota
                // as in the first rural model and the receipt; the Spanish setting affects just
                // the dates here.
                return QStringLiteral("Aos ") + VencimentoDocumento(p.vencimento, es) +
                       QString::fromUtf8(" pagarei por esta única via de NOTA PROMISSÓRIA a ") + p.nome +
                       QString::fromUtf8(" CNPJ/CPF Nº ") + p.cpfCnpj + QString::fromUtf8(" ou à sua ordem, a quantia de (") +
                       p.valorExtenso + QString::fromUtf8(") em moeda corrente deste País.");
            },
            fonte(10));
    x.fixo(QStringLiteral("Pagavel") + via, 2, y + 60, 186, 6, QString::fromUtf8("Pagável em ") + e.cidade, fonte(10));
    x.caixa(0, y + 90, 110, 30);
    // The address is appended after arg() has run, so a percent sign in it is printed as it
    // stands.
    x.fixo(QStringLiteral("Emitente") + via, 2, y + 92, 106, 26,
           QStringLiteral("Emitente %1\nCPF/CNPJ %2\n").arg(em.nome, em.cpfCnpj) + QString::fromUtf8("Endereço ") + em.endereco,
           fonte(8));
    x.texto(QStringLiteral("Local") + via, 114, y + 92, 76, 6,
            [e, es](const ParcelaDocumento& p) { return e.cidade + QStringLiteral(", ") + DataPorExtenso(p.emissao, es); });
    x.linha(118, 186, y + 114);
    x.vias(y, segunda, false);
}

// First model of the rural note: the company comes from the document's common data, while
// supplier, amounts and dates come from the instalment. notaRural2 takes most of these from the
// instalment's `recibo` instead.
void notaRural1(Desenho& x, const DocumentosFinanceiros& d, double y, bool segunda)
{
    const bool es = espanholNasDatas(d);
    const QString via = segunda ? QStringLiteral("2") : QStringLiteral("1");
    const EmpresaDocumento e = d.empresa;
    x.empresa(y, via, e);
    x.caixa(127, y, 63, 32);
    x.fixo(QStringLiteral("Titulo") + via, 129, y + 2, 60, 7, QString::fromUtf8("   Nota Promissória Rural "), fonte(11, true));
    x.texto(QStringLiteral("Vencimento") + via, 129, y + 12, 60, 6,
            [es](const ParcelaDocumento& p) { return QStringLiteral("Vencimento ") + DataPorExtenso(p.vencimento, es); });
    x.texto(QStringLiteral("Valor") + via, 129, y + 21, 60, 7, valorDe, fonte(11, true));
    const QString grupo = d.grupoEspecie + QStringLiteral(" para abate conforme Nota(s) Fiscal(is)");
    // extensoNota needs the whole document data. Capturing a pointer avoids copying the list of
    // instalments and the logo into the callback.
    const DocumentosFinanceiros* dd = &d;
    x.texto(QStringLiteral("Corpo") + via, 2, y + 36, 186, 40,
            [dd, e, es, grupo](const ParcelaDocumento& p) {
                // The text is joined piece by piece, so the parentheses around the amount in words
                // are opened and closed in separate literals. The head count is printed without
                // decimals: 18 appears as "18".
                return QStringLiteral("Aos ") + VencimentoDocumento(p.vencimento, es) +
                       QString::fromUtf8(" por esta NOTA PROMISSÓRIA RURAL pagaremos à ") + p.nome +
                       QString::fromUtf8(" CNPJ/CPF Nº ") + p.cpfCnpj + QString::fromUtf8(" ou à sua ordem na praça de ") +
                       e.cidadeUf() + QStringLiteral("- a quantia de (") + extensoNota(*dd, p) +
                       QStringLiteral(") pelo valor da compra que lhe fizemos de ") + QString::number(p.cabecas, 'f', 0) +
                       QStringLiteral(" ") + grupo + QString::fromUtf8(" Fatura Nº(s) ") + p.notaEntrada;
            },
            fonte(10));
    x.caixa(0, y + 90, 95, 24);
    // The note of a settlement without producer invoice (no payable key) keeps its own wording.
    x.fixo(QStringLiteral("Aviso") + via, 2, y + 92, 91, 20,
           d.chave ? QString::fromUtf8("Não tendo sido descontada ou colocada em\ncobrança em Banco, esta N.P.R. será liquidada\n"
                                       "em escritório na praça de sua emissão.")
                   : QString::fromUtf8("Não tendo sido descontada ou colocada em\ncobrança em Banco, esta N.P.R. será liquidada \n"
                                       "em escritório na praça de sua emissão "),
           fonte(8));
    x.texto(QStringLiteral("Local") + via, 100, y + 92, 88, 6,
            [e, es](const ParcelaDocumento& p) { return e.cidadeUf() + QStringLiteral(", ") + DataPorExtenso(p.emissao, es); });
    x.linha(105, 185, y + 112);
    x.fixo(QStringLiteral("Assina") + via, 105, y + 113, 80, 5, e.razaoSocial, fonte(8));
    x.vias(y, segunda, true);
}

// Second model of the rural note. Supplier, amount, due date and company come from the
// instalment's `recibo`; head count and invoice numbers come from the instalment itself. The
// company block and the signature are fixed text taken from the first instalment, whereas the body
// and the place line read the company of their own row.
void notaRural2(Desenho& x, const DocumentosFinanceiros& d, double y, bool segunda)
{
    const QString via = segunda ? QStringLiteral("2") : QStringLiteral("1");
    // The company of the payable (every row is the first instalment's payable).
    const EmpresaDocumento e = d.parcelas.empty() ? d.empresa : d.parcelas.front().recibo.empresa;
    x.empresa(y, via, e);
    x.caixa(127, y, 63, 32);
    x.fixo(QStringLiteral("Titulo") + via, 129, y + 2, 60, 7, QString::fromUtf8("   Nota Promissória Rural "), fonte(11, true));
    x.texto(QStringLiteral("Vencimento") + via, 129, y + 12, 60, 6,
            [](const ParcelaDocumento& p) { return QStringLiteral("Vencimento ") + DataPorExtenso(p.recibo.vencimento, false); });
    x.texto(QStringLiteral("Valor") + via, 129, y + 21, 60, 7,
            [](const ParcelaDocumento& p) { return QStringLiteral("R$ ") + Dinheiro(p.recibo.valor); }, fonte(11, true));
    const QString grupo = d.grupoEspecie + QStringLiteral(" para abate");
    // This piece closes the parenthesis opened before the city and opens the one for the amount.
    // The first copy carries a dash after the closing parenthesis and the second does not, so the
    // two copies differ on purpose-built text and not in data.
    const QString praca = segunda ? QStringLiteral(") a quantia de (") : QStringLiteral(")- a quantia de (");
    x.texto(QStringLiteral("Corpo") + via, 2, y + 36, 186, 44,
            [grupo, praca](const ParcelaDocumento& p) {
                const ReciboNpr& r = p.recibo;
                // The due date is composed here from the day in words and the month with year,
                // always with the Spanish flag off; this model does not consult `d.espanhol` for
                // its dates.
                return QStringLiteral("Aos ") + DiaExtenso(r.vencimento.day()) + QString::fromUtf8(" dia(s) do mês de ") +
                       MesAnoPorExtenso(r.vencimento, false) +
                       QString::fromUtf8(" por esta NOTA PROMISSÓRIA RURAL pagaremos à ") + r.fornecedor +
                       QString::fromUtf8(" CNPJ/CPF Nº ") + r.cpfCnpj + QString::fromUtf8(" na praça de (") +
                       r.empresa.cidadeUf() + praca + r.valorExtenso +
                       QStringLiteral(") pelo valor da compra que lhe fizemos de ") + QString::number(p.cabecas, 'f', 0) +
                       QStringLiteral(" (") + p.cabecasExtenso + QStringLiteral(") ") + grupo +
                       QString::fromUtf8(" conforme Nota(s) Fiscal(is) Fatura Nº(s) ") + p.notaEntrada;
            },
            fonte(10));
    // The vertical slots adjoin: the body runs from 36 to 80, this note from 80 to 88, and the
    // frame starts at 90. A taller body or note would have to move what follows it.
    x.texto(QStringLiteral("Observacao") + via, 2, y + 80, 186, 8, [](const ParcelaDocumento& p) { return p.recibo.observacaoNpr; },
            fonte(8));
    x.caixa(0, y + 90, 95, 24);
    x.fixo(QStringLiteral("Aviso") + via, 2, y + 92, 91, 20,
           QString::fromUtf8("Não tendo sido descontada ou colocada em\ncobrança em Banco, esta N.P.R. será liquidada\n"
                             "em escritório na praça de sua emissão."),
           fonte(8));
    x.texto(QStringLiteral("Local") + via, 100, y + 92, 88, 6, [](const ParcelaDocumento& p) {
        return p.recibo.empresa.cidade + QStringLiteral(", ") + DataPorExtenso(p.recibo.emissao, false);
    });
    x.linha(105, 185, y + 112);
    x.fixo(QStringLiteral("Assina") + via, 105, y + 113, 80, 5, e.razaoSocial, fonte(8));
    x.vias(y, segunda, true);
}

// The contract of purchase and sale that follows the second model's note.
const char* const kContrato =
    "<p align=\"center\"><b>INSTRUMENTO PARTICULAR DE CONTRATO DE COMPRA E VENDA DE GADO PARA ABATE "
    "QUE ENTRE SI FAZEM {{RAZAO_SOCIAL_EMPRESA}} E {{RAZAO_SOCIAL_FORNECEDOR}}</b></p>"
    "<p>Pelo presente instrumento particular, de um lado <b>{{RAZAO_SOCIAL_FORNECEDOR}}</b>, brasileiro(a), pecuarista, "
    "inscrição estadual nº {{RG_INSCRICAO}}, CPF/CNPJ nº {{CPF_CNPJ}}, domiciliado(a) em {{ENDERECO}}, doravante "
    "denominado(a) <b>VENDEDOR</b>, e de outro lado <b>{{RAZAO_SOCIAL_EMPRESA}}</b>, pessoa jurídica de direito privado, "
    "inscrita no CNPJ sob o nº {{CGC_EMPRESA}}, estabelecida em {{FILIAL_EMPRESA}}, na cidade de {{CIDADE_EMPRESA}}, "
    "estado de {{UF_EMPRESA}}, neste ato por seu representante legal, doravante denominada <b>COMPRADORA</b>, têm "
    "entre si justo e contratado o seguinte:</p>"
    "<p><b>CAPÍTULO I - DO OBJETO</b></p>"
    "<p>Cláusula 1ª - O VENDEDOR vende à COMPRADORA {{CABECAS}} ({{CABECAS_EXTENSO}}) cabeças de gado de sua "
    "propriedade, vacinadas e livres de doenças, conforme atestado firmado por médico veterinário, que acompanha este "
    "instrumento.</p>"
    "<p><b>CAPÍTULO II - DO PREÇO E DA FORMA DE PAGAMENTO</b></p>"
    "<p>Cláusula 2ª - O preço certo e ajustado é de {{VALOR_VENCIMENTOS}} ({{VALOR_CONTRATO_EXTENSO}}), representado "
    "pela(s) nota(s) fiscal(is) {{NOTA_ENTRADA_CONTRATO}}, que a COMPRADORA se obriga a pagar ao VENDEDOR.</p>"
    "<p>Cláusula 3ª - O pagamento será feito por nota promissória rural vinculada a transferência eletrônica "
    "bancária para a conta corrente do VENDEDOR nº {{CONTA_CORRENTE_FORNECEDOR}}, agência {{CODIGO_AGENCIA}}, banco "
    "{{DESCRICAO_BANCO}}, servindo o comprovante da transferência como quitação.</p>"
    "<p><b>CAPÍTULO III - DO PRAZO DE PAGAMENTO</b></p>"
    "<p>Cláusula 4ª - Os vencimentos são: {{VENCIMENTO_CONTRATO}}.</p>"
    "<p><b>CAPÍTULO IV - DAS DISPOSIÇÕES FINAIS</b></p>"
    "<p>Cláusula 5ª - Nenhuma das partes poderá endossar, transferir ou ceder a nota promissória, nem os direitos e "
    "obrigações deste contrato, sem o consentimento expresso da outra.</p>"
    "<p>Cláusula 6ª - As partes elegem o foro da comarca de {{CIDADE_EMPRESA}}/{{UF_EMPRESA}}.</p>"
    "<p>E, por estarem justas e contratadas, as partes assinam o presente em duas vias de igual teor e forma.</p>"
    "<p align=\"right\">{{CIDADE_EMPRESA}} - {{UF_EMPRESA}}, {{EMISSAO}}</p>"
    "<br><p>______________________________________<br>{{RAZAO_SOCIAL_EMPRESA}}<br>COMPRADORA</p>"
    "<p>______________________________________<br>{{RAZAO_SOCIAL_FORNECEDOR}}<br>VENDEDOR</p>"
    "<p>Testemunhas:</p>"
    "<p>1) Nome:<br>CPF:<br>RG:</p><p>2) Nome:<br>CPF:<br>RG:</p>";

// Gives the text for one placeholder of kContrato. A name without an entry yields empty text, so a
// placeholder added to the contract also needs an entry here with exactly the same spelling.
QString campoContrato(const ParcelaDocumento& p, const QString& campo)
{
    // Built at the first call and reused afterwards. The entries capture nothing and receive the
    // instalment as an argument, which is what lets one table serve different rows.
    static const QHash<QString, std::function<QString(const ParcelaDocumento&)>> campos = {
        {QStringLiteral("RAZAO_SOCIAL_EMPRESA"), [](const ParcelaDocumento& p) { return p.recibo.empresa.razaoSocial; }},
        {QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), [](const ParcelaDocumento& p) { return p.recibo.fornecedor; }},
        {QStringLiteral("RG_INSCRICAO"), [](const ParcelaDocumento& p) { return p.rgInscricao; }},
        {QStringLiteral("CPF_CNPJ"), [](const ParcelaDocumento& p) { return p.recibo.cpfCnpj; }},
        {QStringLiteral("ENDERECO"), [](const ParcelaDocumento& p) { return p.endereco; }},
        {QStringLiteral("CGC_EMPRESA"), [](const ParcelaDocumento& p) { return p.recibo.empresa.cgc; }},
        {QStringLiteral("FILIAL_EMPRESA"), [](const ParcelaDocumento& p) { return p.recibo.empresa.filial; }},
        {QStringLiteral("CIDADE_EMPRESA"), [](const ParcelaDocumento& p) { return p.recibo.empresa.cidade; }},
        {QStringLiteral("UF_EMPRESA"), [](const ParcelaDocumento& p) { return p.recibo.empresa.uf; }},
        {QStringLiteral("CABECAS"), [](const ParcelaDocumento& p) { return QString::number(p.cabecas, 'f', 0); }},
        {QStringLiteral("CABECAS_EXTENSO"), [](const ParcelaDocumento& p) { return p.cabecasExtenso; }},
        {QStringLiteral("VALOR_VENCIMENTOS"),
         [](const ParcelaDocumento& p) { return QStringLiteral("R$ ") + Dinheiro(p.recibo.valorVencimentos); }},
        {QStringLiteral("VALOR_CONTRATO_EXTENSO"), [](const ParcelaDocumento& p) { return p.recibo.valorContratoExtenso; }},
        {QStringLiteral("NOTA_ENTRADA_CONTRATO"), [](const ParcelaDocumento& p) { return p.notaEntradaContrato; }},
        {QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), [](const ParcelaDocumento& p) { return p.recibo.conta; }},
        {QStringLiteral("CODIGO_AGENCIA"), [](const ParcelaDocumento& p) { return p.recibo.agencia; }},
        {QStringLiteral("DESCRICAO_BANCO"), [](const ParcelaDocumento& p) { return p.recibo.banco; }},
        {QStringLiteral("VENCIMENTO_CONTRATO"), [](const ParcelaDocumento& p) { return p.vencimentoContrato; }},
        {QStringLiteral("EMISSAO"), [](const ParcelaDocumento& p) { return DataPorExtenso(p.emissao, false); }},
    };
    const auto it = campos.find(campo);
    return it == campos.end() ? QString() : it.value()(p);
}

// --- the receipt -----------------------------------------------------------------------------

void recibo(Desenho& x, const DocumentosFinanceiros& d, double y, bool segunda)
{
    const bool es = espanholNasDatas(d);
    const QString via = segunda ? QStringLiteral("2") : QStringLiteral("1");
    const EmpresaDocumento e = d.empresa;
    x.empresa(y, via, e);
    x.caixa(127, y, 63, 32);
    x.fixo(QStringLiteral("Titulo") + via, 129, y + 2, 60, 7, QStringLiteral("  Recibo"), fonte(12, true));
    x.texto(QStringLiteral("Valor") + via, 129, y + 14, 60, 12,
            [](const ParcelaDocumento& p) { return QStringLiteral("Valor Recebido ") + valorDe(p); }, fonte(11, true));
    const DocumentosFinanceiros* dd = &d;
    x.texto(QStringLiteral("Corpo") + via, 2, y + 36, 186, 40,
            [dd, e, segunda](const ParcelaDocumento& p) {
                // In the Spanish layout the registration is regrouped with its check digit, as the
                // company's number is in empresa(); otherwise it is printed as stored.
                const QString rg = dd->espanhol ? NumeroComDigito(p.rgInscricao) : p.rgInscricao;
                // The copies differ in one piece of data: the first names the payment by
                // referencia1, the second by referencia2. `segunda` is captured by value, so each
                // copy's callback keeps its own choice.
                return QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma ") + e.razaoSocial +
                       QString::fromUtf8(" a importância líquida de ") + valorDe(p) + QStringLiteral(" (") + extensoNota(*dd, p) +
                       QStringLiteral(") referente ao pagamento de ") + (segunda ? p.referencia2 : p.referencia1) +
                       QString::fromUtf8(" relativo ao negócio de compra de gado de ") + p.nome + QString::fromUtf8(" .E.Nº ") + rg +
                       QStringLiteral(" UF ") + p.uf;
            },
            fonte(10));
    x.fixo(QStringLiteral("Quitacao") + via, 2, y + 78, 186, 10,
           QString::fromUtf8("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais "
                             "tendo a receber. "),
           fonte(10));
    x.texto(QStringLiteral("Local") + via, 100, y + 90, 88, 6,
            [e, es](const ParcelaDocumento& p) { return e.cidade + QStringLiteral(" ,") + DataPorExtenso(p.emissao, es); });
    x.linha(100, 186, y + 104);
    x.fixo(QStringLiteral("Assinatura") + via, 130, y + 105, 40, 5, QStringLiteral("Assinatura"), fonte(8));
    // The supplier block ends at x 97, before the signature line that starts at 100, and at 122 in
    // height, above the copy marks at 128.
    x.texto(QStringLiteral("Pecuarista") + via, 2, y + 92, 95, 30,
            [](const ParcelaDocumento& p) {
                // Each piece is formatted separately before joining, and the last two values share
                // one arg() call, so text already inserted is not searched again for placeholders.
                return QStringLiteral("Nome %1\n").arg(p.nome) + QString::fromUtf8("Endereço %1\n").arg(p.endereco) +
                       QStringLiteral("Cidade %1\nCPF/CNPJ: %2").arg(p.cidade, p.cpfCnpj);
            },
            fonte(8));
    x.vias(y, segunda, true);
}

} // namespace

// Keeps the digits, pads them on the left to nine and puts a dash before the last: "1234567"
// becomes "00123456-7". Longer numbers are not cut, so ten digits give nine, the dash and one. A
// text without digits returns empty instead of a row of zeros.
QString NumeroComDigito(const QString& numero)
{
    QString digitos;
    for (const QChar c : numero)
        if (c.isDigit())
            digitos += c;
    if (digitos.isEmpty())
        return QString();
    digitos = digitos.rightJustified(9, QLatin1Char('0'));
    return digitos.left(digitos.size() - 1) + QStringLiteral("-") + digitos.right(1);
}

// Builds the report inside a heap object that holds the data, the row table and the layout
// together. The layout keeps pointers to the other two; handing over the unique_ptr leaves them
// valid, whereas copying or moving the object's contents elsewhere would not redirect them.
std::unique_ptr<RelatorioDocumentos> MontaDocumentosFinanceiros(DocumentosFinanceiros dados)
{
    auto r = std::make_unique<RelatorioDocumentos>();
    r->dados = std::move(dados);
    // From here on the data is reached through the stored object, since `dados` has been moved
    // from and the callbacks need the lasting address.
    DocumentosFinanceiros& d = r->dados;
    // The table supplies one row per instalment. The cell repeats the position, but the drawing
    // callbacks find their instalment through ctx.row(), so rows must stay in the order of
    // `parcelas`.
    r->linhas = report::TableData(QStringList{QStringLiteral("PARCELA")});
    for (size_t i = 0; i < d.parcelas.size(); ++i)
        r->linhas.addRow({QVariant(static_cast<int>(i))});

    report::BandReport& rel = r->relatorio;
    rel.setup = report::PageSetup::a4();
    rel.setup.marginLeft = rel.setup.marginRight = rel.setup.marginTop = rel.setup.marginBottom = kMargem;
    rel.data = &r->linhas;
    rel.printIfEmpty = false;

    // The drawing functions share this signature: offset of the copy, then whether it is the
    // second. A new Documento value needs its own case, because calling an empty std::function
    // throws std::bad_function_call.
    std::function<void(Desenho&, const DocumentosFinanceiros&, double, bool)> copia;
    switch (d.documento) {
    case Documento::NotaPromissoria:
        rel.title = QString::fromUtf8("Nota Promissória");
        copia = notaPromissoria;
        d.logotipo = QImage(); // the plain note carries no logo
        break;
    case Documento::NotaPromissoriaRural:
        rel.title = QString::fromUtf8("Nota Promissória Rural");
        copia = d.modelo2 ? notaRural2 : notaRural1;
        break;
    case Documento::Recibo:
        rel.title = QStringLiteral("Recibo");
        copia = recibo;
        break;
    }

    Band& b = rel.detail();
    // The band is 283.3 mm high, 1 mm less than the usable page, so two such bands cannot share a
    // page.
    b.height = kAlturaPagina - 1;
    b.keepTogether = true;
    // A helper for the build phase; the elements it adds do not refer back to it.
    Desenho x(b, d);
    copia(x, d, 0, false);
    // The dividing line falls at 138: 5 mm below the lowest element of the first copy and 4 mm
    // above the start of the second.
    x.linha(0, kLargura, kSegundaVia - 4);
    copia(x, d, kSegundaVia, true);

    // The contract belongs to the second rural model and also has to be requested; for the other
    // documents the flag has no effect.
    if (d.documento == Documento::NotaPromissoriaRural && d.modelo2 && d.contrato) {
        Band contrato;
        contrato.height = kAlturaPagina - 1;
        contrato.keepTogether = true;
        Element e = Element::richText(QStringLiteral("Contrato"), QRectF(0, 0, kLargura, kAlturaPagina - 2),
                                      QString::fromUtf8(kContrato), fonte(10));
        const DocumentosFinanceiros* dd = &d;
        // The merge callback must be set before the element is moved into the band below. It uses
        // the same row check as texto(), so the contract and the note in front of it describe the
        // same instalment.
        e.merge = [dd](const QString& campo, const BandContext& ctx) {
            const int i = ctx.row();
            return i >= 0 && i < static_cast<int>(dd->parcelas.size()) ? campoContrato(dd->parcelas[static_cast<size_t>(i)], campo)
                                                                       : QString();
        };
        contrato.add(std::move(e));
        rel.details.push_back(std::move(contrato));
    }
    return r;
}

} // namespace trelm::invoicing
