/*
 * Splits a utility or tax barcode into its value, due date and four typed blocks, and joins four
 * typed blocks back into the barcode. Both directions choose modulo 10 or 11 from the third digit
 * of the code, which is also the third digit of block 1, so the blocks written by one are accepted
 * by the other. Errors travel in the result's text for the window to show. The last part is a
 * fixed table of window pages, searched by bank; apart from that table no state is kept between
 * calls.
 */
#include "payment_methods/ContasTributos.h"

#include "framework/utils/CheckDigits.h"

namespace trelm::payment_methods {

namespace {

// Modulo 10 when the value kind (third digit) is 6 or 7, else 11.
int modulo(const QString& codigo)
{
    // A code of fewer than three characters yields a null character here, which falls to modulo
    // 11.
    const QChar tipo = codigo.size() > 2 ? codigo.at(2) : QChar();
    return tipo == u'6' || tipo == u'7' ? 10 : 11;
}

// Reads eight characters as year, month and day, so "20240315" is 15 March 2024. An invalid date
// is the answer for "no due date": too few characters, a non-digit, an impossible day such as
// "20240230", or a day before the issue date.
QDate vencimento(const QString& codigo, const QDate& emissao)
{
    // The start is counted from 1 and mid() from 0, hence the minus one below: start 20 reads
    // indexes 19 to 26, start 24 reads 23 to 30.
    const int inicio = codigo.mid(1, 1) == u"6" ? 24 : 20;
    const QString texto = codigo.mid(inicio - 1, 8);
    bool ok = texto.size() == 8;
    for (const QChar c : texto)
        ok = ok && c.isDigit();
    if (!ok)
        return {};
    const QDate d(texto.left(4).toInt(), texto.mid(4, 2).toInt(), texto.mid(6, 2).toInt());
    // A due date on the issue date itself is accepted. Without a valid issue date there is no
    // lower limit.
    if (!d.isValid() || (emissao.isValid() && d < emissao))
        return {};
    return d;
}

QString comDigito(const QString& bloco, int m) { return bloco + QString::number(utils::CalculaModulo(bloco, m)); }

} // namespace

DecomposicaoFEBRABAN DecompoeCodBarFEBRABAN(const QString& codigoBarra, const QDate& emissao)
{
    DecomposicaoFEBRABAN r;
    if (codigoBarra.size() > 44) {
        r.erro = QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
        return r;
    }
    TCodBarFEBRABAN& c = r.codigo;
    c.codigoBarra = codigoBarra;
    bool ok = false;
    // Indexes 4 to 14 hold the value in cents: "00000012345" becomes 123.45. Text that is not a
    // number gives 0.
    const qlonglong centavos = codigoBarra.mid(4, 11).toLongLong(&ok);
    c.Valor = ok ? double(centavos) / 100.0 : 0;
    c.DataVencimento = vencimento(codigoBarra, emissao);
    const int m = modulo(codigoBarra);
    // The digit at index 3 is the general check digit, so it is left out of its own calculation;
    // the other 43 digits of a full code take part.
    const int geral = utils::CalculaModulo(QString(codigoBarra.left(3) + codigoBarra.mid(4)), m);
    // On a mismatch the value and due date are already filled in but the blocks stay empty, so
    // callers must look at erro first.
    if (codigoBarra.mid(3, 1) != QString::number(geral)) {
        r.erro = kDigitoNaoConfere;
        return r;
    }
    // Four slices of 11 cover the 44 digits. Each gets its own check digit under the modulus of
    // the whole code, making 12 per block.
    c.linhaDigitavelBloco1 = comDigito(codigoBarra.mid(0, 11), m);
    c.linhaDigitavelBloco2 = comDigito(codigoBarra.mid(11, 11), m);
    c.linhaDigitavelBloco3 = comDigito(codigoBarra.mid(22, 11), m);
    c.linhaDigitavelBloco4 = comDigito(codigoBarra.mid(33, 11), m);
    return r;
}

// Needs the full 44 digits but does not verify any check digit.
bool CodBarTemVencimento(const QString& codigoBarra, const QDate& emissao)
{
    return codigoBarra.size() == 44 && vencimento(codigoBarra, emissao).isValid();
}

// The order of the tests matters: an empty block is no error, then come its length, the presence
// of block 1 and last the check digit.
SaidaBloco VerificaBloco(const std::array<QString, 4>& blocos, int bloco)
{
    SaidaBloco s;
    const QString& b = blocos.at(size_t(bloco));
    if (b.isEmpty())
        return s;
    if (b.size() != 12) {
        s.erro = QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.");
        s.aviso = true;
        return s;
    }
    // Block 1 carries the digit that selects the modulus, so no other block can be verified before
    // it is filled.
    if (blocos[0].size() < 12) {
        s.erro = QStringLiteral("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.");
        s.aviso = true;
        s.focoNoCodigo = true;
        return s;
    }
    const int m = modulo(blocos[0]);
    const int digito = b.at(11).isDigit() ? b.at(11).digitValue() : 0;
    if (digito != utils::CalculaModulo(b.left(11), m)) {
        s.erro = QStringLiteral("Atenção! Dígito Verificardo não confere!");
        s.focoNoBloco1 = true;
        return s;
    }
    // Four blocks of 12 make 48. Dropping each twelfth digit leaves 4 x 11 = 44, the barcode.
    // Until all are filled codigoBarra stays empty, without an error.
    if ((blocos[0] + blocos[1] + blocos[2] + blocos[3]).size() == 48)
        s.codigoBarra = blocos[0].left(11) + blocos[1].left(11) + blocos[2].left(11) + blocos[3].left(11);
    return s;
}

} // namespace trelm::payment_methods

namespace trelm::payment_methods {

const std::vector<PaginaContas>& PaginasContas()
{
    // Values follow the field order of PaginaContas. The spelling of the barcode edit matters: its
    // first letter and the text after its first 11 characters build the names of the page's other
    // edits.
    static const std::vector<PaginaContas> t{
        {33, QStringLiteral("TabContasTributosComCodigoBarrasSantander"), QStringLiteral("rgTipoLayoutSantanderCtaTriComCodigoBarra"),
         QStringLiteral("edtCodBarraSantanderCtaTriComCodigoBarra"), false, true, QStringLiteral("SpeedButton24"),
         QStringLiteral("SpeedButton28")},
        {41, QStringLiteral("tabBanrisulContasTributosComCodigoBarras"),
         QStringLiteral("RdGTipoLayoutTributosBanrisul"),
         QStringLiteral("EdtCodBarraBanrisulCtaTriComCodigoBarra"), true, false, QStringLiteral("SpeedButton39"),
         QStringLiteral("btnBanrisulCodBrrasLimpaLinhaDigitavel")},
        {237, QStringLiteral("TabContasTributosComCodigoBarras"), QStringLiteral("rgTipoLayoutBradescoCtaTriComCodigoBarra"),
         QStringLiteral("edtCodBarraBradescoCtaTriComCodigoBarra"), false, false, QStringLiteral("SpeedButton27"),
         QStringLiteral("SpeedButton13")},
        {637, QStringLiteral("tabSofisaContasTributosComCodigoBarras"), QStringLiteral("RdGTipoLayoutTributosSofisa"),
         QStringLiteral("EdtCodBarraSofisaCtaTriComCodigoBarra"), true, false,
         QStringLiteral("btnCodBarraSofisaCtaTriComCodigoBarra"), QStringLiteral("btnSofisaCodBrrasLimpaLinhaDigitavel")},
        {756, QStringLiteral("TbSContasTributosComCodigoBarrasSicoob"), QStringLiteral("RdGTipoLayoutTributosSicoob"),
         QStringLiteral("EdtCodBarraSicoobCtaTriComCodigoBarra"), false, false, QStringLiteral("SpeedButton30"),
         QStringLiteral("SpeedButton32")},
    };
    return t;
}

// The pointer leads into the static table, so it stays valid and must not be deleted. The layout
// text counts for bank 237 alone.
const PaginaContas* PaginaContasDoBanco(int banco, const QString& leiautePagfor)
{
    if (banco == 237 && leiautePagfor != u"CNAB 240")
        return nullptr;
    for (const PaginaContas& p : PaginasContas())
        if (p.banco == banco)
            return &p;
    return nullptr;
}

} // namespace trelm::payment_methods
