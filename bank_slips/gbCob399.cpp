// The slip rules of bank 399 (HSBC).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// The account with its digit: six and one when the correspondent bank is 637 and the digit
// has one character, five and two otherwise.
QString ContaComDigito(const TgbContaBancaria& conta, const QString& separador = QString())
{
    using bank_slips::gbcampos::Z;
    if (conta.BancoCorrespondente == u"637" && conta.DigitoConta.size() == 1)
        return Z(conta.NumeroConta, 6) + separador + conta.DigitoConta;
    return Z(conta.NumeroConta, 5) + separador + Z(conta.DigitoConta, 2);
}

QString digitoNossoNumero(const TgbTitulo& ATitulo)
{
    if (ATitulo.CobrancaRegistrada == 0)
        return M11(ATitulo.NossoNumero, 9);
    return M11(Z(ATitulo.NossoNumero, 10), 7);
}

QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    if (ATitulo.CobrancaRegistrada != 0) {
        const QString nn = Z(ATitulo.NossoNumero, 10);
        return nn + M11(nn, 7) + Z(conta.CodigoAgencia, 4) + ContaComDigito(conta)
               + QStringLiteral("001");
    }
    return Z(ced.CodigoCedente, 7)
           + Z(Copy(ATitulo.NossoNumero, 1, ATitulo.NossoNumero.size() - 3), 13)
           + Z(ATitulo.DataJuliana, 4) + u'2';
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    Q_UNUSED(ACarteira); // the portfolio prints as the caller set it
    AEspecieDocumento = QString();
    if (ATitulo.CobrancaRegistrada != 1)
        return;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'/' + ContaComDigito(conta, QStringLiteral("-"));
    ANossoNumero = Z(ATitulo.NossoNumero, 10) + u'-' + ATitulo.CalcularDigitoNossoNumero();
    AUsoBanco = conta.UsoBanco.trimmed();
}

// The day of the year in three digits followed by the last digit of the year
// (15 February 2026 gives 0466, that is 466).
int dataJuliano(const QDate& DT)
{
    return DT.dayOfYear() * 10 + DT.year() % 10;
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco399()
{
    static const TgbRegrasBanco regras{u"399", u"HSBC", TgbArquivosBanco::Recusa,
                                       &digitoNossoNumero,
                                       &campoLivre,
                                       &formatarBoleto, &dataJuliano};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
