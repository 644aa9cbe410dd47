// The slip rules of bank 356 (Banco Real ABN AMRO).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Lays out the free field and printed texts of a bank 356 slip, with a family function shared with
// bank 275 for the number's digit. Both functions here compute an M10 digit over number, agency
// and account. The number prints without a check digit; the one shown after the account is that
// M10.
QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const QString ag = Z(conta.CodigoAgencia, 4);
    const QString numeroConta = Z(conta.NumeroConta, 7);
    const QString nn = Z(ATitulo.NossoNumero, 13);
    // The digit's input starts with the number, while the field ends with it. The parts take 4 + 7
    // + 1 + 13 = 25 places.
    return ag + numeroConta + M10(nn + ag + numeroConta) + nn;
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const QString ag = Z(conta.CodigoAgencia, 4);
    const QString numeroConta = Z(conta.NumeroConta, 7);
    // The number enters this digit at width 7, the same width at which it is printed below.
    AAgenciaCodigoCedente = ag + u'/' + numeroConta + u'-'
                            + M10(Z(ATitulo.NossoNumero, 7) + ag + numeroConta);
    ANossoNumero = Z(ATitulo.NossoNumero, 7);
    ACarteira = Z(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = conta.UsoBanco.trimmed();
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco356()
{
    static const TgbRegrasBanco regras{u"356", u"Banco Real ABN AMRO", TgbArquivosBanco::Recusa,
                                       &bank_slips::gbfamilias::DigitoNossoNumeroAgenciaConta,
                                       &campoLivre,
                                       &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
