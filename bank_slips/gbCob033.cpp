// The slip rules of bank 033 (Santander).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Builds the check digit, the free field of the bar code and the printed texts of a bank 033 slip.
// The three functions go as pointers into the rule table, and the last two ask the title for the
// digit instead of calling digitoNossoNumero. All three switch width when NossoNumero has more
// than seven characters, so that limit must stay the same in each.
QString digitoNossoNumero(const TgbTitulo& ATitulo)
{
    return ATitulo.NossoNumero.size() > 7 ? M11(Z(ATitulo.NossoNumero, 12), 9)
                                          : M11(Z(ATitulo.NossoNumero, 7), 9);
}

QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbCedente& ced = ATitulo.Cedente;
    // Both branches fill twelve places: 1234567 has seven characters and becomes 000001234567,
    // while an eighth character selects width 12.
    const QString nn = ATitulo.NossoNumero.size() > 7
                           ? Z(ATitulo.NossoNumero, 12)
                           : QStringLiteral("00000") + Z(ATitulo.NossoNumero, 7);
    // The parts take 1 + 7 + 12 + 1 + 1 + 3 = 25 places, the fixed length of the free field.
    return u'9' + Z(ced.CodigoCedente, 7) + nn + ATitulo.CalcularDigitoNossoNumero() + u'0'
           + Z(ATitulo.Carteira, 3);
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'/'
                            + (ced.CodigoCedente.size() > 7 ? Z(ced.CodigoCedente, 9)
                                                            : Z(ced.CodigoCedente, 7));
    ANossoNumero = (ATitulo.NossoNumero.size() > 7 ? Z(ATitulo.NossoNumero, 12)
                                                   : Z(ATitulo.NossoNumero, 7))
                   + u'-' + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = Z(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = conta.UsoBanco.trimmed();
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco033()
{
    static const TgbRegrasBanco regras{u"033", u"Santander", TgbArquivosBanco::Recusa,
                                       &digitoNossoNumero, &campoLivre, &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
