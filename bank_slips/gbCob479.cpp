// The slip rules of bank 479 (Bank Boston).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Supplies the check digit, free field and printed texts as three free functions, which a static
// rule table hands to the TgbBancoPorRegras made at the end of the file.
QString digitoNossoNumero(const TgbTitulo& ATitulo)
{
    return M11(Z(ATitulo.NossoNumero, 8), 9);
}

QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbCedente& ced = ATitulo.Cedente;
    // The widths 9 and 14, a one-character digit and the closing "8" add up to 25, the length of
    // barcode positions 20-44. The digit is asked from the slip, which looks the module up by the
    // account's bank code.
    return Z(ced.CodigoCedente, 9) + Z(ATitulo.NossoNumero, 14)
           + ATitulo.CalcularDigitoNossoNumero() + u'8';
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = conta.CodigoAgencia + u'/' + ced.CodigoCedente;
    ANossoNumero = B(ATitulo.NossoNumero, 14) + u'-' + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = R(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = conta.UsoBanco.trimmed();
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco479()
{
    // Built once, on the first call, and shared by the modules made here.
    static const TgbRegrasBanco regras{u"479", u"Bank Boston", TgbArquivosBanco::Recusa,
                                       &digitoNossoNumero, &campoLivre, &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
