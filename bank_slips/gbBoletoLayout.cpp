// The designed slip layouts: the fixed captions, frames and data fields of the four parts of each
// layout, in layout pixels (96 per inch) from the part's top-left corner, and the drawing of a
// filled layout as a band report.
#include "bank_slips/gbBoleto.h"

#include "bank_slips/SlipErrors.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <map>

namespace trelm {

namespace {

// At 96 pixels per inch, 190 mm / 25.4 * 96 gives 718.1, rounded down so that the frames stay
// inside the margins set in Relatorio.
constexpr double kLargura = 718; // 190 mm: A4 less 10 mm on each side
// It leaves 718 - 540 = 178 pixels for the column. The grid, the delivery receipt and the
// mechanical authentication caption align on this value.
constexpr double kColunaDireita = 540; // the right column (due date, values)
constexpr double kFonteLegenda = 6;
// Texts stand in the middle of their line's height.
constexpr int kEsquerda = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kDireitaMeio = Qt::AlignRight | Qt::AlignVCenter;
constexpr int kCentro = Qt::AlignHCenter | Qt::AlignVCenter;
// Where the header's right-hand text starts (after the logo and the code box).
constexpr double kDireitaCabecalho = 202;
// With the present values 718 - 202 = 516 pixels; right-aligned texts in this width end at the
// frame's right edge.
constexpr double kLarguraCabecalho = kLargura - kDireitaCabecalho;

// The captions a layout prints in its boxes: the standard vocabulary and the variations of the
// other layouts.
struct Vocabulario {
    // These defaults are the standard layout's words. The functions below start from them and
    // replace just what differs, so a change here reaches the layouts that do not override that
    // caption.
    QString beneficiario = QStringLiteral("Beneficiário");
    QString agenciaCodigo = QStringLiteral("Agência/Código Beneficiário");
    QString pagador = QStringLiteral("Pagador");
    QString cpfCnpjPagador = QStringLiteral("CPF/CNPJ do Pagador");
    QString dataDocumento = QStringLiteral("Data do Documento");
    QString usoBanco = QStringLiteral("Uso do Banco");
    QString especie = QStringLiteral("Espécie");
    QString quantidade = QStringLiteral("Quantidade");
    QString valor = QStringLiteral("Valor");
    QString desconto = QStringLiteral("(-) Desconto/Abatimento");
    QString outrasDeducoes = QStringLiteral("(-) Outras Deduções");
    QString moraMulta = QStringLiteral("(+) Mora/Multa");
    QString outrosAcrescimos = QStringLiteral("(+) Outros Acréscimos");
    QString recibo = QStringLiteral("Recibo do Pagador");
    QString bancoPagador = QStringLiteral("banco pagador.");
    QString localPagamento = QStringLiteral("Local de Pagamento");
    // Kept apart from localPagamento so that a layout can lengthen the caption of the large parts
    // while the delivery receipt keeps the short one; localEVencimento chooses between the two.
    QString localPagamentoEntrega = QStringLiteral("Local de Pagamento");
    QString instrucoes = QStringLiteral(
        "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
        "beneficiário.)");
};

Vocabulario vocabulario104()
{
    Vocabulario v;
    v.desconto = QStringLiteral("(-) Desconto");
    v.outrasDeducoes = QStringLiteral("(-) Outras Deduções/Abatimentos");
    v.moraMulta = QStringLiteral("(+) Mora/Multa/Juros");
    v.especie = QStringLiteral("Espécie Moeda");
    v.quantidade = QStringLiteral("Quantidade Moeda ");
    v.valor = QStringLiteral("xValor");
    v.instrucoes = QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)");
    return v;
}

Vocabulario vocabulario021()
{
    Vocabulario v;
    // The long caption goes to the three parts drawn by grade. localPagamentoEntrega is not
    // touched, so the delivery receipt still prints the short text.
    v.localPagamento = QStringLiteral(
        "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)");
    return v;
}

Vocabulario vocabularioSemRegistro()
{
    Vocabulario v;
    // This layout keeps the older pair Cedente and Sacado. Only the printed words change: the
    // field names, such as txtNomeCedente and txtSacadoNome, are the same in the layouts, so
    // filling code can address them alike.
    v.beneficiario = QStringLiteral("Cedente");
    v.agenciaCodigo = QStringLiteral("Agência/Código Cedente");
    v.pagador = QStringLiteral("Sacado");
    v.cpfCnpjPagador = QStringLiteral("CPF/CNPJ do Sacado");
    v.dataDocumento = QStringLiteral("Data de Emissão");
    v.usoBanco = QStringLiteral("Para Uso do Banco");
    v.recibo = QStringLiteral("Recibo do Sacado");
    v.bancoPagador = QStringLiteral("banco sacado.");
    return v;
}

// What a layout's parts carry besides the common grid.
struct Desenho {
    TTipoLayoutBoleto tipo;
    Vocabulario voc;
};

// The designer's hand: adds fields and frames to one part.
class Prancheta {
public:
    // Holds a reference, so the part must outlive the board. Use one board for each part: a second
    // one would count its captions from lbl1 again, and adicionar would replace the captions
    // already there.
    explicit Prancheta(TParteLayoutBoleto& p) : p_(p) {}

    // For captions that no other code needs to find. They are named lbl1, lbl2 and so on in
    // drawing order, so a caption inserted earlier shifts the later numbers; give a caption a
    // fixed name through the other overload if the filling must reach it.
    TCampoBoleto& legenda(const QString& texto, double x, double y, double w, double fonte = kFonteLegenda,
                          int alinhamento = kEsquerda)
    {
        return legenda(QStringLiteral("lbl%1").arg(++n_), texto, x, y, w, fonte, alinhamento);
    }
    TCampoBoleto& legenda(const QString& nome, const QString& texto, double x, double y, double w,
                          double fonte, int alinhamento = kEsquerda)
    {
        TCampoBoleto c;
        c.texto = texto;
        c.fonte = fonte;
        // The height follows from the font: 8 points are about 10.7 pixels at 96 per inch and the
        // box gets 8 * 1.9 = 15.2, which leaves room for accents and descenders, since banda clips
        // texts to their box.
        c.posicao = QRectF(x, y, w, fonte * 1.9);
        c.alinhamento = alinhamento;
        return p_.adicionar(nome, c);
    }
    // Creates a data field with an empty text for the filling to write. The returned reference
    // points into the part's vector, so use it before the next field is added, which may move the
    // elements.
    TCampoBoleto& dado(const QString& nome, double x, double y, double w, double fonte = 8,
                       int alinhamento = kEsquerda, bool negrito = false)
    {
        TCampoBoleto c;
        c.fonte = fonte;
        c.negrito = negrito;
        c.posicao = QRectF(x, y, w, fonte * 1.9);
        c.alinhamento = alinhamento;
        return p_.adicionar(nome, c);
    }
    TCampoBoleto& figura(const QString& nome, const QRectF& r, const QImage& imagem)
    {
        TCampoBoleto c;
        c.figura = true;
        c.posicao = r;
        c.imagem = imagem;
        // A picture has no text, and banda does not read the font of a picture field.
        c.fonte = 0;
        return p_.adicionar(nome, c);
    }
    // Lines carry no name and go straight into the part's lists, so they cannot be hidden or moved
    // one by one through campo().
    void h(double y, double x1 = 0, double x2 = kLargura) { p_.linhas.emplace_back(x1, y, x2, y); }
    void v(double x, double y1, double y2) { p_.linhas.emplace_back(x, y1, x, y2); }
    void corte(double y) { p_.linhasTracejadas.emplace_back(0, y, kLargura, y); }

private:
    TParteLayoutBoleto& p_;
    int n_ = 0;
};

// The header of a part: the bank's pictures and name at the left, the code box, and what stands
// at the right (filled by the caller).
void cabecalho(Prancheta& d, const Desenho& desenho, TParteBoleto parte, double altura)
{
    // For the delivery receipt's header of 30 pixels this is a box of 130 by 24, which ends just
    // left of the vertical line at 132.
    const QRectF areaLogo(0, 3, 130, altura - 6);
    switch (desenho.tipo) {
    case TTipoLayoutBoleto::Padrao:
        // One picture per bank with a logo; the delivery receipt has none of banks 707 and 224.
        d.figura(QStringLiteral("imgNomeBanco"), areaLogo, bank_slips::LogoBanco(QStringLiteral("399")));
        // The pictures share one rectangle and start visible; nothing here hides any of them, so
        // which logo shows depends on the visibility set later. A code added to BancosComLogo gets
        // its imgBanco field here without further change.
        for (const QString& banco : bank_slips::BancosComLogo()) {
            // Bank 399 is already there as imgNomeBanco, so no field imgBanco399 exists and asking
            // for one raises SlipError.
            if (banco == u"399")
                continue;
            // The delivery receipt therefore gets 14 pictures where the other parts get 16. Code
            // that loops over the banks has to ask tem() first or skip these two, as campo()
            // raises on a missing name.
            if (parte == pbEntrega && (banco == u"707" || banco == u"224"))
                continue;
            d.figura(QStringLiteral("imgBanco") + banco, areaLogo, bank_slips::LogoBanco(banco));
        }
        break;
    case TTipoLayoutBoleto::Banco104:
        d.figura(QStringLiteral("imgNomeBanco"), areaLogo, bank_slips::LogoBanco(QStringLiteral("104")));
        break;
    case TTipoLayoutBoleto::Banco021:
        // The picture has its own name in this layout, so imgNomeBanco cannot be asked for here.
        d.figura(QStringLiteral("imgNomeBancoBanestes"), areaLogo, bank_slips::LogoBanco(QStringLiteral("021")));
        break;
    case TTipoLayoutBoleto::SemRegistro:
        d.figura(QStringLiteral("imgNomeBanco"), areaLogo, bank_slips::LogoBanco(QStringLiteral("399")));
        // Added second on the same rectangle, so it covers the first picture while both are
        // visible, because banda keeps the order of insertion within a layer.
        d.figura(QStringLiteral("imgBanco356"), areaLogo, bank_slips::LogoBanco(QStringLiteral("356")));
        break;
    }
    // The layout of 021 has no txtNomeBanco in any part; filling code shared between layouts must
    // not ask it for that field.
    if (desenho.tipo != TTipoLayoutBoleto::Banco021)
        d.dado(QStringLiteral("txtNomeBanco"), 0, altura / 2 - 8, 130, 10, kDireitaMeio, true);
    d.v(132, 4, altura);
    d.dado(QStringLiteral("txtCodigoBanco"), 134, altura / 2 - 12, 64, 15, kCentro, true);
    d.v(200, 4, altura);
    d.h(altura);
}

// The two rows under the header: payment place and due date.
void localEVencimento(Prancheta& d, const Desenho& desenho, double y, double largura, bool entrega)
{
    // Named, unlike most captions, so that it can be found and changed after the layout is made.
    d.legenda(QStringLiteral("lblLocalPagamento"),
              entrega ? desenho.voc.localPagamentoEntrega : desenho.voc.localPagamento, 2, y + 1, largura - 4,
              kFonteLegenda);
    d.dado(QStringLiteral("txtLocalPagamento"), 4, y + 10, largura - 8, 9);
    d.v(largura, y, y + 23);
    d.legenda(QStringLiteral("Vencimento"), largura + 2, y + 1, 100);
    // The width is what remains right of the dividing line less a small margin: with largura 540
    // it is 718 - 540 - 6 = 172 pixels.
    d.dado(QStringLiteral("txtDataVencimento"), largura + 2, y + 10, kLargura - largura - 6, 9, kDireitaMeio, true);
    d.h(y + 23);
}

// The row begins where localEVencimento ends, 23 pixels under the header: 34 + 23 = 57 in the
// payer's receipt, 32 + 23 = 55 in the registration form and 36 + 23 = 59 in the compensation
// form. The callers write these sums out as numbers, so a new header height needs a new topo as
// well.
struct PosicoesCedente {
    double topo;        // the payee row's top
    double alturaLinha; // its height
};

// The classic slip grid of the payer's receipt, the registration form and the compensation form.
// Returns the top of the area under the payer block.
double grade(Prancheta& d, const Desenho& desenho, TParteBoleto parte, double alturaCabecalho, PosicoesCedente pc)
{
    // From here y walks down the part, and each row adds its height after drawing. Under the
    // payee's top these are 31, 24, 24, 100 and 54, together 233, so the payer's receipt returns
    // 57 + 233 = 290.
    const Vocabulario& voc = desenho.voc;
    const double direita = kColunaDireita;
    const double larguraDireita = kLargura - direita - 4;
    localEVencimento(d, desenho, alturaCabecalho, direita, false);

    // Payee: caption, name and address move with the address (see the fill).
    double y = pc.topo;
    // Narrow enough to stand left of the name when the address is printed.
    d.legenda(QStringLiteral("lblCedente"), voc.beneficiario, 2, y + 4, 46, 5.5);
    d.dado(QStringLiteral("txtNomeCedente"), 48, y + 2, direita - 50, 8);
    d.dado(QStringLiteral("txtEnderecoCedente"), 48, y + 15, direita - 50, 7);
    d.v(direita, y - 2, y + pc.alturaLinha);
    d.legenda(voc.agenciaCodigo, direita + 2, y, larguraDireita);
    d.dado(QStringLiteral("txtAgenciaCodigoCedente"), direita + 2, y + 11, larguraDireita, 8, kDireitaMeio);
    y += pc.alturaLinha;
    d.h(y);

    // Document row.
    const double r3[] = {0, 110, 250, 330, 390, direita};
    d.legenda(voc.dataDocumento, r3[0] + 2, y + 1, 100);
    d.dado(QStringLiteral("txtDataDocumento"), r3[0] + 4, y + 10, 100);
    d.legenda(QStringLiteral("Número do Documento"), r3[1] + 2, y + 1, 130);
    d.dado(QStringLiteral("txtNumeroDocumento"), r3[1] + 4, y + 10, 130);
    d.legenda(QStringLiteral("Espécie Doc."), r3[2] + 2, y + 1, 76);
    d.dado(QStringLiteral("txtEspecieDocumento"), r3[2] + 4, y + 10, 72);
    d.legenda(QStringLiteral("Aceite"), r3[3] + 2, y + 1, 56);
    d.dado(QStringLiteral("txtAceite"), r3[3] + 4, y + 10, 52);
    d.legenda(QStringLiteral("Data do Processamento"), r3[4] + 2, y + 1, 146);
    d.dado(QStringLiteral("txtDataProcessamento"), r3[4] + 4, y + 10, 142);
    // Starts at 1 because the outer left side of the slip has no frame line; the last pass draws
    // the border to the right column.
    for (int i = 1; i < 6; ++i)
        d.v(r3[i], y, y + 24);
    d.legenda(QStringLiteral("Nosso Número"), direita + 2, y + 1, larguraDireita);
    d.dado(QStringLiteral("txtNossoNumero"), direita + 2, y + 10, larguraDireita, 8, kDireitaMeio);
    y += 24;
    d.h(y);

    // Bank's row.
    const double r4[] = {0, 110, 170, 250, 330, 430, direita};
    d.legenda(voc.usoBanco, r4[0] + 2, y + 1, 106);
    d.dado(QStringLiteral("txtUsoBanco"), r4[0] + 4, y + 10, 102);
    d.legenda(QStringLiteral("CIP"), r4[1] + 2, y + 1, 56);
    // The registration form spells this name differently, and names are compared with case. Code
    // that fills the parts in one loop must choose the spelling in the same way, or campo()
    // raises.
    d.dado(parte == pbRegistro ? QStringLiteral("txtCip") : QStringLiteral("txtCIP"), r4[1] + 4, y + 10, 52);
    d.legenda(QStringLiteral("Carteira"), r4[2] + 2, y + 1, 76);
    d.dado(QStringLiteral("txtCarteira"), r4[2] + 4, y + 10, 72);
    d.legenda(voc.especie, r4[3] + 2, y + 1, 76);
    d.dado(QStringLiteral("txtEspecieMoeda"), r4[3] + 4, y + 10, 72);
    d.legenda(voc.quantidade, r4[4] + 2, y + 1, 96);
    d.dado(QStringLiteral("txtQuantidadeMoeda"), r4[4] + 4, y + 10, 92);
    d.legenda(voc.valor, r4[5] + 2, y + 1, 106);
    d.dado(QStringLiteral("txtValorMoeda"), r4[5] + 4, y + 10, 102);
    // One pass more than in the row above, since this row has seven edges.
    for (int i = 1; i < 7; ++i)
        d.v(r4[i], y, y + 24);
    d.legenda(QStringLiteral("(=) Valor do Documento"), direita + 2, y + 1, larguraDireita);
    d.dado(QStringLiteral("txtValorDocumento"), direita + 2, y + 10, larguraDireita, 9, kDireitaMeio, true);
    y += 24;
    d.h(y);

    // Instructions at the left, the value boxes at the right.
    const double alturaInstrucoes = 100;
    d.legenda(QStringLiteral("lblInstrucoes"), voc.instrucoes, 2, y + 1, direita - 4, kFonteLegenda);
    // The only multi-line text: it is aligned to the top here, and banda turns word wrap on for
    // exactly this name.
    TCampoBoleto& instr = d.dado(QStringLiteral("txtInstrucoes"), 4, y + 13, direita - 8, 7,
                                 Qt::AlignLeft | Qt::AlignTop);
    // Replaces the one-line height of 7 * 1.9 = 13.3 by 85 pixels. The reference is still valid
    // because no field has been added since.
    instr.posicao.setHeight(alturaInstrucoes - 15);
    d.v(direita, y, y + alturaInstrucoes);
    const struct {
        QString legenda;
        QString nomeLegenda;
        QString campo;
    } caixas[] = {
        {voc.desconto, QString(), QStringLiteral("txtValorDescontoAbatimento")},
        {voc.outrasDeducoes, QStringLiteral("lblOutrasDeducoes"), QStringLiteral("txtValorDescontoAbatimentoB")},
        {voc.moraMulta, QString(), QStringLiteral("txtValorMoraMulta")},
        {voc.outrosAcrescimos, QStringLiteral("lblOutrosAcrescimos"), QStringLiteral("txtValorMoraMultaB")},
        {QStringLiteral("(=) Valor Cobrado"), QString(), QStringLiteral("txtValorCobrado")},
    };
    for (int i = 0; i < 5; ++i) {
        const double yc = y + i * 20;
        // An empty name means that nobody needs to find the caption, so it takes the next lbl
        // number. The two named ones can be reached later through campo().
        if (caixas[i].nomeLegenda.isEmpty())
            d.legenda(caixas[i].legenda, direita + 2, yc + 1, larguraDireita);
        else
            d.legenda(caixas[i].nomeLegenda, caixas[i].legenda, direita + 2, yc + 1, larguraDireita, kFonteLegenda);
        d.dado(caixas[i].campo, direita + 2, yc + 8, larguraDireita, 8, kDireitaMeio);
        // The first box is skipped because the row above already drew the line at its top.
        if (i > 0)
            d.h(yc, direita, kLargura);
    }
    y += alturaInstrucoes;
    d.h(y);

    // Payer block and write-off code.
    d.legenda(voc.pagador, 2, y + 3, 46);
    d.dado(QStringLiteral("txtSacadoNome"), 50, y + 2, 380, 8, kEsquerda, true);
    d.legenda(voc.cpfCnpjPagador, 440, y + 3, 96);
    d.dado(QStringLiteral("txtSacadoCPFCGC"), 440, y + 12, 176, 8);
    d.dado(QStringLiteral("txtSacadoRuaNumeroComplemento"), 50, y + 15, 380, 7);
    d.dado(QStringLiteral("txtSacadoCEPBairroCidadeEstado"), 50, y + 27, 380, 7);
    // The registration form has no guarantor line at all, so these three fields exist only in the
    // payer's receipt and the compensation form.
    if (parte != pbRegistro) {
        d.legenda(QStringLiteral("lblSacadoAvalista"), QStringLiteral("Sacador / Avalista "), 2, y + 41, 70,
                  kFonteLegenda);
        d.dado(QStringLiteral("txtSacadoAvalistaNome"), 76, y + 40, 300, 7);
        d.dado(QStringLiteral("txtSacadoAvalistaCPFCGC"), 380, y + 40, 150, 7);
    }
    d.legenda(QStringLiteral("Código de Baixa"), direita + 2, y + 30, larguraDireita);
    d.dado(QStringLiteral("txtCodigoBaixa"), direita + 2, y + 39, larguraDireita, 7, kDireitaMeio);
    y += 54;
    d.h(y);
    // Callers place what belongs to their own part relative to this value and not to fixed
    // heights.
    return y;
}

// The delivery receipt: who received the slip, or why it could not be delivered.
void comprovanteEntrega(TParteLayoutBoleto& p, const Desenho& desenho)
{
    // The rows are laid out here and not by grade, so a field of grade such as txtCarteira or
    // txtInstrucoes does not exist in this part. Its content ends at 30 + 3 * 23 + 78 = 177
    // pixels.
    Prancheta d(p);
    const double altura = 30;
    cabecalho(d, desenho, pbEntrega, altura);
    d.legenda(QStringLiteral("Comprovante de Entrega"), kDireitaCabecalho, 8, kLarguraCabecalho, 10, kDireitaMeio).negrito = true;
    localEVencimento(d, desenho, altura, kColunaDireita, true);

    double y = altura + 23;
    const Vocabulario& voc = desenho.voc;
    d.legenda(voc.beneficiario, 2, y + 1, 200);
    d.dado(QStringLiteral("txtNomeCedente"), 4, y + 10, 326, 8);
    d.v(330, y, y + 23);
    d.legenda(voc.agenciaCodigo, 332, y + 1, 200);
    d.dado(QStringLiteral("txtAgenciaCodigoCedente"), 334, y + 10, 202, 8);
    d.v(kColunaDireita, y, y + 23);
    d.legenda(QStringLiteral("Nosso Número"), kColunaDireita + 2, y + 1, 170);
    d.dado(QStringLiteral("txtNossoNumero"), kColunaDireita + 2, y + 10, 174, 8, kDireitaMeio);
    y += 23;
    d.h(y);
    d.legenda(voc.pagador, 2, y + 1, 200);
    d.dado(QStringLiteral("txtSacadoNome"), 4, y + 10, 326, 8);
    d.v(330, y, y + 23);
    d.legenda(QStringLiteral("N. do Documento"), 332, y + 1, 100);
    d.dado(QStringLiteral("txtNumeroDocumento"), 334, y + 10, 96, 8);
    d.v(434, y, y + 23);
    d.legenda(QStringLiteral("Espécie Moeda"), 436, y + 1, 100);
    d.dado(QStringLiteral("txtEspecieMoeda"), 438, y + 10, 96, 8);
    d.v(kColunaDireita, y, y + 23);
    d.legenda(QStringLiteral("Valor do Documento"), kColunaDireita + 2, y + 1, 170);
    d.dado(QStringLiteral("txtValorDocumento"), kColunaDireita + 2, y + 10, 174, 8, kDireitaMeio, true);
    y += 23;
    d.h(y);

    // Receipt at the left, reasons for no delivery at the right.
    const double motivos = 400;
    // The left side has two rows of 26 pixels to be written by hand, except for the processing
    // date, which is a data field. The right side holds the reasons and runs the full 78 pixels.
    d.legenda(QStringLiteral("Recebi(emos) o bloqueto"), 2, y + 1, 150);
    d.v(160, y, y + 26);
    d.legenda(QStringLiteral("Data"), 162, y + 1, 80);
    d.v(250, y, y + 52);
    d.legenda(QStringLiteral("Data Processamento"), 252, y + 1, 140);
    d.dado(QStringLiteral("txtDataProcessamento"), 254, y + 12, 140, 8);
    d.h(y + 26, 0, motivos);
    d.legenda(QStringLiteral("Assinatura"), 2, y + 27, 150);
    d.v(160, y + 26, y + 52);
    d.legenda(QStringLiteral("Data"), 162, y + 27, 80);
    d.legenda(QStringLiteral("Entregador"), 252, y + 27, 140);
    d.v(motivos, y, y + 78);
    d.legenda(QStringLiteral("Motivos de não entrega(para uso da empresa entregadora)"), motivos + 4, y + 1,
              kLargura - motivos - 8);
    const QString escolhas[] = {
        QStringLiteral("(  ) Mudou-se"), QStringLiteral("(  ) Recusado"), QStringLiteral("(  ) Desconhecido"),
        QStringLiteral("(  ) Ausente"), QStringLiteral("(  ) Não Procurado"),
        QStringLiteral("(  ) Endereço insuficiente"), QStringLiteral("(  ) Não existe n. indicado"),
        QStringLiteral("(  ) Falecido"), QStringLiteral("(  ) Outros(anotar no verso)")};
    const double coluna = (kLargura - motivos - 8) / 3;
    // Fills three columns row by row. The columns are (718 - 400 - 8) / 3 = 103.3 pixels wide;
    // entry 5, the insufficient address, has column 5 % 3 = 2 and row 5 / 3 = 1, so it stands at x
    // = 404 + 206.7 and y + 34.
    for (int i = 0; i < 9; ++i)
        d.legenda(escolhas[i], motivos + 4 + (i % 3) * coluna, y + 16 + (i / 3) * 18, coluna);
    y += 78;
    d.h(y);
    // Measured from the part's bottom, so alturaPx has to be set before drawing: 187 - 4 = 183,
    // below the last frame line at 177.
    d.corte(p.alturaPx - 4);
}

void reciboPagador(TParteLayoutBoleto& p, const Desenho& desenho)
{
    Prancheta d(p);
    const double altura = 34;
    cabecalho(d, desenho, pbRecibo, altura);
    const Vocabulario& voc = desenho.voc;
    // The three branches create different fields: txtLinhaDigitavel4 for 104, no typed line for
    // the unregistered slip, and txtLinhaDigitavel for the other two layouts. The filling must
    // know its layout, since a name from another branch raises.
    if (desenho.tipo == TTipoLayoutBoleto::Banco104) {
        // The typed line always, under the receipt's caption.
        d.legenda(QStringLiteral("lblReciboSacado"), voc.recibo, kDireitaCabecalho, 2, kLarguraCabecalho, 7, kDireitaMeio);
        d.dado(QStringLiteral("txtLinhaDigitavel4"), kDireitaCabecalho, 13, kLarguraCabecalho, 10, kDireitaMeio, true);
    } else if (desenho.tipo == TTipoLayoutBoleto::SemRegistro) {
        d.legenda(QStringLiteral("lblReciboSacado"), voc.recibo, kDireitaCabecalho, 9, kLarguraCabecalho, 10, kDireitaMeio)
            .negrito = true;
    } else {
        // The typed line and the caption lblReciboSacado occupy the same rectangle, so one of them
        // has to be hidden or they print over each other. The small lblReciboPagador above them
        // starts with no text.
        d.dado(QStringLiteral("txtLinhaDigitavel"), kDireitaCabecalho, 9, kLarguraCabecalho, 10, kDireitaMeio, true);
        d.legenda(QStringLiteral("lblReciboSacado"), voc.recibo, kDireitaCabecalho, 9, kLarguraCabecalho, 10, kDireitaMeio)
            .negrito = true;
        d.legenda(QStringLiteral("lblReciboPagador"), QString(), kDireitaCabecalho, 2, kLarguraCabecalho, 7, kDireitaMeio);
    }
    double y = grade(d, desenho, pbRecibo, altura, {57, 31});
    if (desenho.tipo == TTipoLayoutBoleto::SemRegistro) {
        d.legenda(QStringLiteral("CNR - COBRANÇA NÃO REGISTRADA"), 2, y + 2, 300, 7).negrito = true;
        d.legenda(QStringLiteral("Parcela"), 440, y + 2, 60);
        d.dado(QStringLiteral("txtParcela"), 440, y + 11, 60, 8);
        d.legenda(QStringLiteral("RUA / NÚMERO / COMPLEMENTO / BAIRRO"), 2, y + 16, 300);
        d.dado(QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), 4, y + 24, 420, 7);
        d.legenda(QStringLiteral("CEP    CIDADE    ESTADO"), 2, y + 36, 300);
        d.dado(QStringLiteral("txtCedenteCEPEstado"), 4, y + 44, 420, 7);
        d.figura(QStringLiteral("imgFixaRecibo"), QRectF(440, y + 26, 70, 30), bank_slips::LogoBanco(QStringLiteral("399")));
        y += 20;
    }
    if (desenho.tipo == TTipoLayoutBoleto::Banco104) {
        // The notices start at 34 to stay clear of the cheque lines, which this layout prints at
        // 4, 13 and 22 pixels under the grid.
        d.dado(QStringLiteral("txtAviso1"), 2, y + 34, 420, 6);
        d.dado(QStringLiteral("txtAviso2"), 2, y + 44, 420, 6);
        d.dado(QStringLiteral("txtAviso3"), 2, y + 54, 420, 6);
        d.figura(QStringLiteral("imgFixaRecibo"), QRectF(440, y + 34, 70, 30), bank_slips::LogoBanco(QStringLiteral("104")));
    }
    d.legenda(QStringLiteral("Autenticação mecânica"), kColunaDireita + 2, y + 2, 170);
    d.legenda(QStringLiteral("Recebimento através do cheque núm.                             do banco"), 2,
              y + (desenho.tipo == TTipoLayoutBoleto::SemRegistro ? 56 : 4), 420, 6);
    d.legenda(QStringLiteral("Esta quitação só terá validade após o pagamento do cheque pelo"), 2,
              y + (desenho.tipo == TTipoLayoutBoleto::SemRegistro ? 64 : 13), 420, 6);
    d.legenda(voc.bancoPagador, 2, y + (desenho.tipo == TTipoLayoutBoleto::SemRegistro ? 72 : 22), 420, 6);
    if (desenho.tipo == TTipoLayoutBoleto::Banco021) {
        // The key has a differently numbered field in each of the three large parts, ending in 1,
        // 2 and 3; the part's suffix is added to that again when the element is named.
        d.dado(QStringLiteral("txtChaveASBACE1"), 2, y + 34, 420, 7);
    }
    d.corte(p.alturaPx - 4);
}

void fichaRegistro(TParteLayoutBoleto& p, const Desenho& desenho)
{
    Prancheta d(p);
    const double altura = 32;
    cabecalho(d, desenho, pbRegistro, altura);
    d.legenda(QStringLiteral("Ficha de Registro"), kDireitaCabecalho, 8, kLarguraCabecalho, 10, kDireitaMeio).negrito = true;
    // Returns 55 + 233 = 288, which leaves 51 pixels in a part 339 high, with the cut line at 335.
    const double y = grade(d, desenho, pbRegistro, altura, {55, 31});
    if (desenho.tipo == TTipoLayoutBoleto::SemRegistro) {
        d.legenda(QStringLiteral("Parcela"), 440, y + 2, 60);
        d.dado(QStringLiteral("txtParcela"), 440, y + 11, 60, 8);
    }
    if (desenho.tipo == TTipoLayoutBoleto::Banco021)
        d.dado(QStringLiteral("txtChaveASBACE2"), 2, y + 4, 420, 7);
    d.legenda(QStringLiteral("Autenticação mecânica"), kColunaDireita + 2, y + 2, 170);
    d.corte(p.alturaPx - 4);
}

void fichaCompensacao(TParteLayoutBoleto& p, const Desenho& desenho)
{
    Prancheta d(p);
    const double altura = 36;
    cabecalho(d, desenho, pbCompensacao, altura);
    d.dado(QStringLiteral("txtLinhaDigitavel3"), kDireitaCabecalho, 9, kLarguraCabecalho, 10.5, kDireitaMeio, true);
    const double y = grade(d, desenho, pbCompensacao, altura, {59, 31});
    if (desenho.tipo == TTipoLayoutBoleto::SemRegistro) {
        d.legenda(QStringLiteral("Parcela"), 440, y + 2, 60);
        d.dado(QStringLiteral("txtParcela"), 440, y + 11, 60, 8);
    }
    if (desenho.tipo == TTipoLayoutBoleto::Banco021)
        d.dado(QStringLiteral("txtChaveASBACE3"), 2, y + 4, 420, 7);
    // Starts at 430, to the right of the area that ends at 415 and is kept for the bars.
    d.legenda(QStringLiteral("Autenticação mecânica - Ficha de Compensação"), 430, y + 2, kLargura - 430, 6,
              kDireitaMeio);
    // The bars at the band's lower left.
    d.figura(QStringLiteral("imgCodigoBarras"), QRectF(0, p.alturaPx - 49 - 8, 415, 49), QImage());
}

void desenhar(std::array<TParteLayoutBoleto, 4>& partes, const Desenho& desenho)
{
    // The entries follow the order of TParteBoleto, because the loop uses the same index for both.
    // The last three heights add up to 1084 pixels, about 287 mm, within the 292 mm that A4 leaves
    // under its top margin of 5 mm, so there is little room to make them taller.
    const struct {
        const char16_t* sufixo;
        double altura;
    } bandas[] = {{u"Entrega", 187}, {u"", 367}, {u"2", 339}, {u"3", 378}};
    // Suffix and height must be in place before the four drawing calls, which work out the cut
    // lines and the position of the bars from alturaPx.
    for (int i = 0; i < 4; ++i) {
        partes[size_t(i)].sufixo = QString::fromUtf16(bandas[i].sufixo);
        partes[size_t(i)].alturaPx = bandas[i].altura;
    }
    comprovanteEntrega(partes[pbEntrega], desenho);
    reciboPagador(partes[pbRecibo], desenho);
    fichaRegistro(partes[pbRegistro], desenho);
    fichaCompensacao(partes[pbCompensacao], desenho);
}

// The bars of a bar picture (black and white columns from the left, starting with black) as
// relative widths, so that they are drawn as sharp rectangles at any resolution. Empty when
// the picture does not start with a bar (the "Erro" picture).
std::vector<double> barrasDaImagem(const QImage& imagem)
{
    std::vector<double> larguras;
    if (imagem.isNull())
        return larguras;
    // One row is enough because the picture consists of upright columns. The grey format has one
    // byte per pixel, so px[x] is column x directly.
    const QImage linha = imagem.copy(0, 0, imagem.width(), 1).convertToFormat(QImage::Format_Grayscale8);
    const uchar* px = linha.constScanLine(0);
    if (px[0] >= 128)
        return larguras;
    bool preto = true;
    double corrida = 0;
    // Measures runs of equal colour. The columns black, black, white, black give 2, 1, 1: even
    // positions are bars and odd ones gaps, which is why the picture must begin with black.
    for (int x = 0; x < linha.width(); ++x) {
        const bool p = px[x] < 128;
        if (p != preto) {
            larguras.push_back(corrida);
            corrida = 0;
            preto = p;
        }
        ++corrida;
    }
    // The last run has no change of colour after it, so it is stored here; without this the final
    // bar would be missing.
    larguras.push_back(corrida);
    return larguras;
}

QRectF emMm(const QRectF& px)
{
    return QRectF(report::pxToMm(px.x()), report::pxToMm(px.y()), report::pxToMm(px.width()),
                  report::pxToMm(px.height()));
}

report::Band banda(const TParteLayoutBoleto& p)
{
    using report::Element;
    // Copies the model into report elements in millimetres. A part that is not enabled still
    // yields a complete band, just an invisible one, so the number of bands does not depend on
    // habilitada.
    report::Band b;
    b.height = report::pxToMm(p.alturaPx);
    b.visible = p.habilitada;
    for (const QLineF& l : p.linhas)
        b.add(Element::line(emMm(QRectF(l.p1(), QSizeF())).topLeft(), emMm(QRectF(l.p2(), QSizeF())).topLeft(),
                            0.2));
    for (const QLineF& l : p.linhasTracejadas)
        for (double x = l.x1(); x < l.x2(); x += 8)
            b.add(Element::line(QPointF(report::pxToMm(x), report::pxToMm(l.y1())),
                                QPointF(report::pxToMm(std::min(x + 4, l.x2())), report::pxToMm(l.y1())), 0.15));
    // Pictures behind, texts, then what was brought to the front.
    for (int camada = 0; camada < 3; ++camada) {
        for (const auto& [nome, c] : p.campos()) {
            // The front flag wins over the kind of field: a logo with naFrente set goes to layer 2
            // and no longer to 0.
            const int sua = c.naFrente ? 2 : c.figura ? 0 : 1;
            if (sua != camada)
                continue;
            // The suffix keeps equal base names apart on the page: imgCodigoBarras of the
            // compensation form becomes imgCodigoBarras3, and txtSacadoNome of the registration
            // form becomes txtSacadoNome2.
            const QString nomeElemento = nome + p.sufixo;
            if (c.figura) {
                if (c.imagem.isNull())
                    continue;
                // Only the bar field is turned into widths. If the result is empty, as for a
                // picture that begins with a light column, the image itself is printed as a
                // picture, so an error picture still shows.
                std::vector<double> barras =
                    nome == u"imgCodigoBarras" ? barrasDaImagem(c.imagem) : std::vector<double>();
                Element& e = barras.empty()
                                 ? b.add(Element::picture(nomeElemento, emMm(c.posicao), c.imagem,
                                                          nome != u"imgCodigoBarras"))
                                 : b.add(Element::barcode(nomeElemento, emMm(c.posicao), std::move(barras)));
                // Hidden fields are added too and only marked invisible, so the element is there
                // under its name.
                e.visible = c.visivel;
                continue;
            }
            Element& e = b.add(Element::label(nomeElemento, emMm(c.posicao), c.texto,
                                              report::FontSpec{QStringLiteral("Arial"), c.fonte, c.negrito},
                                              c.alinhamento));
            e.visible = c.visivel;
            e.clip = true;
            e.wordWrap = nome == u"txtInstrucoes";
        }
    }
    return b;
}

} // namespace

// ---- the model ------------------------------------------------------------------------------

bool TParteLayoutBoleto::tem(const QString& nome) const
{
    for (const auto& [n, c] : campos_)
        if (n == nome)
            return true;
    return false;
}

TCampoBoleto& TParteLayoutBoleto::campo(const QString& nome)
{
    // Reuses the search and the error of the const version. Removing const is allowed because this
    // object is not const itself.
    return const_cast<TCampoBoleto&>(static_cast<const TParteLayoutBoleto&>(*this).campo(nome));
}

const TCampoBoleto& TParteLayoutBoleto::campo(const QString& nome) const
{
    for (const auto& [n, c] : campos_)
        if (n == nome)
            return c;
    // The message joins the name and the suffix, so it shows the name of the printed element and
    // with it which part was asked.
    throw bank_slips::SlipError(QStringLiteral("O campo %1%2 não existe no layout do boleto.").arg(nome, sufixo));
}

TCampoBoleto& TParteLayoutBoleto::adicionar(const QString& nome, const TCampoBoleto& campo)
{
    // A name already present is overwritten in place and keeps its position in the drawing order,
    // so names stay unique within a part.
    for (auto& [n, c] : campos_)
        if (n == nome) {
            c = campo;
            return c;
        }
    campos_.emplace_back(nome, campo);
    // The reference lasts until the vector grows again; do not keep it across another call.
    return campos_.back().second;
}

TBoletoLayout::TBoletoLayout(TTipoLayoutBoleto tipo) : tipo_(tipo)
{
    // The vocabulary starts as the standard one, so the standard layout needs nothing more. After
    // desenhar the layout has its captions, frames and empty data fields, ready to be filled.
    Desenho desenho{tipo, {}};
    switch (tipo) {
    case TTipoLayoutBoleto::Padrao: break;
    case TTipoLayoutBoleto::Banco104: desenho.voc = vocabulario104(); break;
    case TTipoLayoutBoleto::Banco021: desenho.voc = vocabulario021(); break;
    case TTipoLayoutBoleto::SemRegistro: desenho.voc = vocabularioSemRegistro(); break;
    }
    desenhar(partes_, desenho);
}

TBoletoLayout::~TBoletoLayout() = default;

TBoleto::TBoleto() : TBoletoLayout(TTipoLayoutBoleto::Padrao) {}
TBoleto104::TBoleto104() : TBoletoLayout(TTipoLayoutBoleto::Banco104) {}
TBoleto021::TBoleto021() : TBoletoLayout(TTipoLayoutBoleto::Banco021) {}
TBoletoSemRegistro::TBoletoSemRegistro() : TBoletoLayout(TTipoLayoutBoleto::SemRegistro) {}

// Builds a new report from the model as it stands, so fill the layout first: texts changed
// afterwards do not reach a report already made.
report::BandReport TBoletoLayout::Relatorio() const
{
    report::BandReport r;
    r.title = Titulo;
    r.setup = report::PageSetup::a4();
    // The margins are in millimetres, unlike the model's pixels; 210 mm less 10 on each side gives
    // the 190 mm of kLargura.
    r.setup.marginTop = 5;
    r.setup.marginBottom = 0;
    r.setup.marginLeft = 10;
    r.setup.marginRight = 10;
    r.titleBand = banda(Parte(pbEntrega));
    r.details.push_back(banda(Parte(pbRecibo)));
    r.details.push_back(banda(Parte(pbRegistro)));
    report::Band compensacao = banda(Parte(pbCompensacao));
    compensacao.atPageBottom = true;
    // The lambda keeps a pointer to this layout, so the layout must live until the report has been
    // rendered. Preparar meets this by rendering at once.
    compensacao.beforePrint = [this](report::BandContext& ctx) { bandDetalheBeforePrint(ctx); };
    r.summary.push_back(std::move(compensacao));
    return r;
}

void TBoletoLayout::bandDetalheBeforePrint(report::BandContext& ctx) const
{
    // The bars are drawn from the picture the fill assigned, at every rendering of the band.
    const TParteLayoutBoleto& p = Parte(pbCompensacao);
    const TCampoBoleto& barras = p.campo(QStringLiteral("imgCodigoBarras"));
    // The suffix has to be added here because banda named the element that way. Visibility is read
    // from the layout at this moment, so hiding the bars after Relatorio still takes effect.
    ctx.setVisible(QStringLiteral("imgCodigoBarras") + p.sufixo, barras.visivel && !barras.imagem.isNull());
}

// ---- logos ----------------------------------------------------------------------------------

namespace bank_slips {

const QStringList& BancosComLogo()
{
    // The order is that in which cabecalho adds the pictures. Banks 104 and 021 are not listed;
    // their layouts fetch their own logo by code.
    static const QStringList bancos = {
        QStringLiteral("033"), QStringLiteral("246"), QStringLiteral("212"), QStringLiteral("399"),
        QStringLiteral("356"), QStringLiteral("748"), QStringLiteral("341"), QStringLiteral("653"),
        QStringLiteral("756"), QStringLiteral("707"), QStringLiteral("224"), QStringLiteral("643"),
        QStringLiteral("329"), QStringLiteral("604"), QStringLiteral("457"), QStringLiteral("094")};
    return bancos;
}

QImage LogoBanco(const QString& codigoBanco)
{
    // Each code is drawn once and kept for the life of the program. Every new layout asks for many
    // logos in four parts, and a QImage copy shares its pixels, so the later requests are cheap.
    static std::map<QString, QImage> feitos;
    auto it = feitos.find(codigoBanco);
    if (it != feitos.end())
        return it->second;
    // Drawn at twice the layout's size so that it stays clear on paper.
    QImage imagem(300, 60, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels. The frame covers only the left 124 of the 300 columns,
    // and the rest must stay transparent.
    imagem.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is stored and returned, so that all
        // drawing is finished when the copies are made.
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        QPen caneta(Qt::black);
        caneta.setWidthF(4);
        p.setPen(caneta);
        // The 4 pixel inset leaves room for the pen, which is 4 wide and draws half of that
        // outside the rectangle.
        const QRectF moldura(4, 4, 120, 52);
        p.setBrush(Qt::white);
        p.drawRoundedRect(moldura, 10, 10);
        QFont fonte(QStringLiteral("Arial"));
        // A size in pixels ties the digits to the 52 pixel frame, whatever resolution the image
        // reports.
        fonte.setPixelSize(36);
        fonte.setBold(true);
        p.setFont(fonte);
        p.drawText(moldura, Qt::AlignCenter, codigoBanco);
    }
    feitos.emplace(codigoBanco, imagem);
    return imagem;
}

} // namespace bank_slips

} // namespace trelm
