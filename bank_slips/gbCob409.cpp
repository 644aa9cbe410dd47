// The slip rules of bank 409 (UNIBANCO).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Computes the digit, free field and printed texts of a bank 409 slip. The number and its digit
// form an eleven-place block, over which a second digit is taken with a 1 in front. The free field
// and the printed number both carry block and second digit, so they must be built alike.
QString digitoNossoNumero(const TgbTitulo& ATitulo)
{
    return M11(Z(ATitulo.NossoNumero, 10), 9);
}

QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const QString nnDv = Z(ATitulo.NossoNumero, 10) + ATitulo.CalcularDigitoNossoNumero();
    // The due date takes six places, 15 March 2026 giving 260315. An invalid QDate would format as
    // empty text and shorten the field, so DataOuDiaZero goes first. The total is 2 + 6 + 4 + 1 +
    // 11 + 1 = 25.
    return QStringLiteral("04") + bank_slips::DataOuDiaZero(ATitulo.DataVencimento).toString(u"yyMMdd")
           + Z(conta.CodigoAgencia, 4) + Z(conta.DigitoAgencia, 1) + nnDv + M11(u'1' + nnDv, 9);
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = B(conta.CodigoAgencia, 4) + u'-' + Z(conta.DigitoAgencia, 1) + u'/'
                            + Z(ced.CodigoCedente, 6) + u'-' + Z(ced.DigitoCodigoCedente, 1);
    const QString nnDv = Z(ATitulo.NossoNumero, 10) + ATitulo.CalcularDigitoNossoNumero();
    // The printed 1 is the same 1 that enters the second digit.
    ANossoNumero = QStringLiteral("1/") + nnDv + u'/' + M11(u'1' + nnDv, 9);
    ACarteira = R(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = conta.UsoBanco.trimmed();
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco409()
{
    static const TgbRegrasBanco regras{u"409", u"UNIBANCO", TgbArquivosBanco::Recusa,
                                       &digitoNossoNumero, &campoLivre, &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
