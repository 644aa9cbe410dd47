// The slip rules of bank 341 (Banco Itaú S.A.).
#include "bank_slips/gbArquivosCnab.h"
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Builds the digit, free field and printed texts of a bank 341 slip and ties them to the Itaú CNAB
// 400 file functions. One helper joins agency, account, portfolio and number in 20 places, and
// both the digit rule and the free field run M10 over that text. Changing the helper therefore
// changes the printed digit and the bar code together.
QString AgenciaContaCarteiraNossoNumero(const TgbTitulo& ATitulo, const TgbContaBancaria& conta)
{
    using bank_slips::gbcampos::Z;
    // Agency 0123, account 45678, portfolio 109 and number 00000042 give 01234567810900000042.
    return Z(conta.CodigoAgencia, 4) + Z(conta.NumeroConta, 5) + Z(ATitulo.Carteira, 3)
           + Z(ATitulo.NossoNumero, 8);
}

QString digitoNossoNumero(const TgbTitulo& ATitulo)
{
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    return bank_slips::gbcampos::M10(AgenciaContaCarteiraNossoNumero(ATitulo, conta));
}

QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const QString agConta = Z(conta.CodigoAgencia, 4) + Z(conta.NumeroConta, 5);
    // Two digits sit inside the field: one over the 20-place text and one over agency and account
    // alone. The total is 3 + 8 + 1 + 9 + 1 + 3 = 25.
    return Z(ATitulo.Carteira, 3) + Z(ATitulo.NossoNumero, 8)
           + M10(AgenciaContaCarteiraNossoNumero(ATitulo, conta)) + agConta + M10(agConta)
           + QStringLiteral("000");
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'/' + Z(ced.CodigoCedente, 5) + u'-'
                            + ced.DigitoCodigoCedente;
    ANossoNumero = Z(ATitulo.Carteira, 3) + u'/' + Z(ATitulo.NossoNumero, 8) + u'-'
                   + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = Z(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = conta.UsoBanco.trimmed();
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco341()
{
    // The nullptr keeps the date function's slot, since the two file functions must follow it.
    static const TgbRegrasBanco regras{u"341", u"Banco Itaú S.A.", TgbArquivosBanco::Proprios,
                                       &digitoNossoNumero, &campoLivre, &formatarBoleto,
                                       nullptr, &bank_slips::GerarRemessaCnab400Itau, &bank_slips::LerRetornoCnab400Itau};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
