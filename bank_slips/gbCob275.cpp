// The slip rules of bank 275 (Banco Real S.A.).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Lays out the free field and printed texts of a bank 275 slip, leaving the digit to a family
// function that bank 356 also uses. The free field is agency, account, account digit and number,
// without the number's check digit. That digit appears only on the printed slip, taken from the
// title.
QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    // 4 + 7 + 1 + 13 places make the required 25.
    return Z(conta.CodigoAgencia, 4) + Z(conta.NumeroConta, 7) + Z(conta.DigitoConta, 1)
           + Z(ATitulo.NossoNumero, 13);
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'/' + Z(conta.NumeroConta, 7) + u'-'
                            + conta.DigitoConta;
    // The printed number asks for 15 places, against 13 in the free field.
    ANossoNumero = Z(ATitulo.NossoNumero, 15) + u'-' + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = Z(ATitulo.Carteira, 1);
    // The document kind is cleared on purpose, so a value set by the caller does not survive.
    AEspecieDocumento = QString();
    AUsoBanco = conta.UsoBanco.trimmed();
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco275()
{
    static const TgbRegrasBanco regras{u"275", u"Banco Real S.A.", TgbArquivosBanco::Recusa,
                                       &bank_slips::gbfamilias::DigitoNossoNumeroAgenciaConta,
                                       &campoLivre,
                                       &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
