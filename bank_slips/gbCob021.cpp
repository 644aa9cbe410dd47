// The slip rules of bank 021 (BANESTES).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Modulo 10 of the key: weights 2, 1 from the right, a product over 9 less 9.
int Modulo10Asbace(QStringView texto)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        int produto = bank_slips::ValorDigito(texto[i]) * peso;
        if (produto > 9)
            produto -= 9;
        soma += produto;
        peso = 3 - peso;
    }
    const int r = soma % 10;
    return r == 0 ? 0 : 10 - r;
}

// The two key digits appended to the first 23 characters of the free field: while the
// modulo-11 remainder (weights 2..7) of the text and the first digit is 1, the first digit
// steps up (9 becomes 0).
QString CalcularChaveAsbace(QStringView texto)
{
    int d1 = Modulo10Asbace(texto);
    for (;;) {
        const int r = bank_slips::SomaModulo11(texto.toString() + QString::number(d1), 7) % 11;
        if (r == 1) {
            d1 = (d1 + 1) % 10;
            continue;
        }
        return QString::number(d1) + QString::number(r == 0 ? 0 : 11 - r);
    }
}

QString digitoNossoNumero(const TgbTitulo& ATitulo)
{
    const QString nn = Z(ATitulo.NossoNumero, 8);
    const QString d1 = M11(nn, 9);
    return d1 + M11(nn + d1, 10);
}

QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const QString t = Z(ATitulo.NossoNumero, 8)
                      + Z(Copy(conta.NumeroConta + conta.DigitoConta, 1, 11), 11)
                      + QStringLiteral("4021");
    return t + CalcularChaveAsbace(t);
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'/' + Z(ced.CodigoCedente, 11) + u'-'
                            + ced.DigitoCodigoCedente;
    ANossoNumero = Z(ATitulo.NossoNumero, 8) + u'-' + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = Z(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = conta.UsoBanco.trimmed();
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco021()
{
    static const TgbRegrasBanco regras{u"021", u"BANESTES", TgbArquivosBanco::Recusa,
                                       &digitoNossoNumero, &campoLivre, &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
