// The slip rules of bank 756 (SICOOB).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Agency (4) + client code (10) + nosso número (7), weighted from the left by 3, 1, 9, 7
// repeated; r = sum mod 11; 0 when r is 0 or 1, else 11 - r. A nosso número of exactly "."
// stands for itself.
QString CalcularDigito(QStringView agencia, QStringView cliente, QStringView nossoNumero)
{
    if (nossoNumero == u".")
        return QStringLiteral(".");
    // Widths of 4, 10 and 7 give 21 digits. The order matters, since a digit's weight depends on
    // its position from the left.
    const QString texto = agencia.toString() + cliente.toString() + bank_slips::gbcampos::Z(nossoNumero, 7);
    static constexpr int pesos[4] = {3, 1, 9, 7};
    // Agency "0001", client "0000000019" and number "0000021" give 1*7 + 1*3 + 9*1 + 2*7 + 1*3 =
    // 36; 36 mod 11 is 3, so the digit is 8.
    int soma = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
        soma += bank_slips::ValorDigito(texto[i]) * pesos[i % 4];
    const int r = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, two characters where the free field has room for
    // one.
    return QString::number(r <= 1 ? 0 : 11 - r);
}

QString digitoNossoNumero(const TgbTitulo& ATitulo)
{
    const TgbCedente& ced = ATitulo.Cedente;
    // The ten-character client code is the payee code in 9 and its digit. The views passed point
    // into temporaries that live until the call has returned.
    return CalcularDigito(Z(ced.ContaBancaria.CodigoAgencia, 4),
                          Z(ced.CodigoCedente, 9) + Z(ced.DigitoCodigoCedente, 1),
                          ATitulo.NossoNumero);
}

QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    // The widths 1 + 4 + 2 + 6 + 1 + 7 + 1 + 3 make 25; the portfolio goes in twice, in one and in
    // two positions. Leading zeros leave the payee code first, so that "000123456" reaches its
    // six-wide field as "123456".
    return Z(ATitulo.Carteira, 1) + Z(conta.CodigoAgencia, 4) + Z(ATitulo.Carteira, 2)
           + Z(bank_slips::RemoverZerosEsquerda(ced.CodigoCedente), 6) + Z(ced.DigitoCodigoCedente, 1)
           + Z(ATitulo.NossoNumero, 7) + Z(ATitulo.CalcularDigitoNossoNumero(), 1)
           + R0(ATitulo.Parcela, 3);
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'/'
                            + Z(bank_slips::RemoverZerosEsquerda(ced.CodigoCedente), 6)
                            + ced.DigitoCodigoCedente;
    ANossoNumero = Z(ATitulo.NossoNumero, 7);
    // With the switch at its default 0 the number prints alone, "0000021" rather than "0000021-8".
    if (conta.ImprimirDigitoBoleto == 1)
        ANossoNumero += u'-' + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = Z(ATitulo.Carteira, 1);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = conta.UsoBanco.trimmed();
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco756()
{
    static const TgbRegrasBanco regras{u"756", u"SICOOB", TgbArquivosBanco::Ignora,
                                       &digitoNossoNumero, &campoLivre, &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
