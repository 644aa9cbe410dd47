// The slip rules of bank 453 (BANCO RURAL).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Contract kind, number and digit of the collection contract.
QString Contrato(const TgbContaBancaria& conta)
{
    using bank_slips::gbcampos::Z;
    // These ten places go unchanged into both the digit and the free field, so their widths affect
    // both.
    return Z(conta.TipoContrato, 2) + Z(conta.NumeroContrato, 7) + Z(conta.DigitoContrato, 1);
}

QString digitoNossoNumero(const TgbTitulo& ATitulo)
{
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    // The input has 21 places: agency 4, contract 10 and number 7. Text that is not a number would
    // make toInt return 0 and so give digit 0.
    const int s = bank_slips::Modulo10Pesos(Z(conta.CodigoAgencia, 4) + Contrato(conta)
                                       + Z(ATitulo.NossoNumero, 7))
                      .toInt();
    // Zero is handled apart because 10 - 0 would give two characters; a result of 3 gives 7.
    return QString::number(s == 0 ? 0 : 10 - s);
}

QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    // The agency takes three places here but four in the digit. That keeps the field at 1 + 3 + 10
    // + 7 + 1 + 3 = 25.
    return u'0' + Z(conta.CodigoAgencia, 3) + Contrato(conta) + Z(ATitulo.NossoNumero, 7)
           + Z(ATitulo.CalcularDigitoNossoNumero(), 1) + QStringLiteral("000");
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u' ' + Z(conta.TipoConta, 2) + u'.'
                            + Z(conta.NumeroConta, 7) + u'-' + conta.DigitoConta;
    ANossoNumero = Z(ATitulo.NossoNumero, 7) + u'-' + ATitulo.CalcularDigitoNossoNumero();
    // The portfolio text is fixed; the title's Carteira is not read.
    ACarteira = QStringLiteral("CV");
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = Z(conta.UsoBanco, 10);
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco453()
{
    static const TgbRegrasBanco regras{u"453", u"BANCO RURAL", TgbArquivosBanco::Recusa,
                                       &digitoNossoNumero, &campoLivre, &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
