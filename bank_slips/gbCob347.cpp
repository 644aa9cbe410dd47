// The slip rules of bank 347 (SUDAMERIS).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Provides the digit, free field and printed texts of a bank 347 slip. The free field and the
// printed agency text share a second digit, an M10 over number, agency and beneficiary code. The
// result of digitoNossoNumero appears in neither; it is only passed on in the rule table.
QString digitoNossoNumero(const TgbTitulo& ATitulo)
{
    return M11(Z(ATitulo.Carteira, 2) + Z(ATitulo.NossoNumero, 6), 9);
}

QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    const QString ag = Z(conta.CodigoAgencia, 4);
    const QString cedente = Z(ced.CodigoCedente, 7);
    const QString nn = Z(ATitulo.NossoNumero, 13);
    // The digit is taken with the number first, but the field places the number last. Its length
    // is 4 + 7 + 1 + 13 = 25.
    return ag + cedente + M10(nn + ag + cedente) + nn;
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    const QString ag = Z(conta.CodigoAgencia, 4);
    const QString cedente = Z(ced.CodigoCedente, 7);
    const QString nn = Z(ATitulo.NossoNumero, 13);
    // This digit must come from the same joined text as in campoLivre, or the slip and its bar
    // code disagree.
    AAgenciaCodigoCedente = ag + u'.' + cedente + u'.' + M10(nn + ag + cedente);
    ANossoNumero = nn;
    ACarteira = R(ATitulo.Carteira, 2);
    switch (ATitulo.EspecieDocumento) {
    case edDuplicataMercantil:
    // Both forms of the trade bill share 01, just as both service forms share 08 below.
    case edDuplicataMercantialIndicacao:
        AEspecieDocumento = QStringLiteral("01");
        break;
    case edDuplicataServico:
    case edDuplicataServicoIndicacao:
        AEspecieDocumento = QStringLiteral("08");
        break;
    case edNotaSeguro:
        AEspecieDocumento = QStringLiteral("03");
        break;
    case edRecibo:
        AEspecieDocumento = QStringLiteral("05");
        break;
    default:
        // Other kinds print an empty text and replace whatever the caller had set.
        AEspecieDocumento = QString();
    }
    AUsoBanco = conta.UsoBanco.trimmed();
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco347()
{
    static const TgbRegrasBanco regras{u"347", u"SUDAMERIS",
                                       TgbArquivosBanco::RecusaRetornoComoRemessa,
                                       &digitoNossoNumero, &campoLivre, &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
