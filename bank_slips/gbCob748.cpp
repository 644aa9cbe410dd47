// The slip rules of bank 748 (SICREDI).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// The payee code in five digits, or the account when that code is "00000".
QString CedenteOuConta(const TgbTitulo& ATitulo)
{
    using bank_slips::gbcampos::Z;
    // The test is made on the five-wide text, not on the stored code. The check digit and the free
    // field both take the number from here, so they agree on what identifies the payee.
    const QString cedente = Z(ATitulo.Cedente.CodigoCedente, 5);
    return cedente != u"00000" ? cedente : Z(ATitulo.Cedente.ContaBancaria.NumeroConta, 5);
}

QString digitoNossoNumero(const TgbTitulo& ATitulo)
{
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    // Agency, post, payee and nosso número, in widths 4 + 2 + 5 + 8.
    return M11(Z(conta.CodigoAgencia, 4) + Z(conta.PostoAgencia, 2) + CedenteOuConta(ATitulo)
                   + Z(ATitulo.NossoNumero, 8),
               9);
}

QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    // The first 24 characters, 1 + 1 + 9 + 4 + 2 + 5 + 2; the 9 holds an eight-digit number and
    // its check digit. A CobrancaRegistrada other than 1 gives "3".
    const QString t = QString(ATitulo.CobrancaRegistrada == 1 ? u'1' : u'3')
                      + Z(ATitulo.Carteira, 1)
                      + Z(ATitulo.NossoNumero + ATitulo.CalcularDigitoNossoNumero(), 9)
                      + Z(conta.CodigoAgencia, 4) + Z(conta.PostoAgencia, 2)
                      + CedenteOuConta(ATitulo) + QStringLiteral("10");
    // Comes last because this digit covers everything before it, the nosso número's own digit
    // included; it is the 25th character.
    return t + M11(t, 9);
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'.' + conta.PostoAgencia + u'.'
                            + Z(ced.CodigoCedente, 5);
    // The number is split after its second character: "07200003" prints as "07/200003-" and the
    // digit.
    ANossoNumero = Z(Copy(ATitulo.NossoNumero, 1, 2), 2) + u'/'
                   + Z(Copy(ATitulo.NossoNumero, 3, 6), 6) + u'-'
                   + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = Z(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    UsoOpcional(conta.UsoBanco, AUsoBanco);
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco748()
{
    static const TgbRegrasBanco regras{u"748", u"SICREDI", TgbArquivosBanco::Ignora,
                                       &digitoNossoNumero, &campoLivre, &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
