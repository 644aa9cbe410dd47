// The slip rules of bank 004 (BANCO DO NORDESTE).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// The width 7 is repeated in campoLivre and formatarBoleto; change all three together, or the
// digit will not match the number shown.
QString digitoNossoNumero(const TgbTitulo& ATitulo)
{
    return M11(Z(ATitulo.NossoNumero, 7), 9);
}

// The widths asked for add up to 25: 4 + 7 + 1 + 7 + 1 + 2, plus the three fixed zeros. The check
// digit directly follows the number it belongs to.
QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    return Z(conta.CodigoAgencia, 4) + Z(conta.NumeroConta, 7) + Z(conta.DigitoConta, 1)
           + Z(ATitulo.NossoNumero, 7) + Z(ATitulo.CalcularDigitoNossoNumero(), 1)
           + Z(ATitulo.Carteira, 2) + QStringLiteral("000");
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = AgenciaECedente(ced, Z(ced.CodigoCedente, 7));
    // The digit is appended without looking at ImprimirDigitoBoleto, and comes from the same call
    // that campoLivre uses, so slip and free field agree.
    ANossoNumero = Z(ATitulo.NossoNumero, 7) + u'-' + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = Z(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = conta.UsoBanco.trimmed();
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco004()
{
    static const TgbRegrasBanco regras{u"004", u"BANCO DO NORDESTE", TgbArquivosBanco::Recusa,
                                       &digitoNossoNumero, &campoLivre, &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
