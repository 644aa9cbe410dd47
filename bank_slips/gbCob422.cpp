// The slip rules of bank 422 (Banco Safra).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Builds the digit, free field and printed texts of a bank 422 slip. DigitoV over the eight-place
// number gives the digit, the function bank 237 also uses when 422 is its correspondent. The free
// field and the printed number both obtain it through the title.
QString digitoNossoNumero(const TgbTitulo& ATitulo)
{
    return DigitoV(Z(ATitulo.NossoNumero, 8));
}

QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    // The account number is followed by the digit of the beneficiary code, not by one of the
    // account. With the fixed 7 and 2 at the ends, 1 + 5 + 8 + 1 + 8 + 1 + 1 makes 25.
    return u'7' + Z(conta.CodigoAgencia, 5) + Z(conta.NumeroConta, 8)
           + Z(ced.DigitoCodigoCedente, 1) + Z(ATitulo.NossoNumero, 8)
           + Z(ATitulo.CalcularDigitoNossoNumero(), 1) + u'2';
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 5) + u'/' + Z(ced.CodigoCedente, 8) + u'-'
                            + Z(ced.DigitoCodigoCedente, 1);
    ANossoNumero = Z(ATitulo.NossoNumero, 8) + u'-' + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = Z(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = conta.UsoBanco.trimmed();
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco422()
{
    static const TgbRegrasBanco regras{u"422", u"Banco Safra", TgbArquivosBanco::Recusa,
                                       &digitoNossoNumero, &campoLivre, &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
