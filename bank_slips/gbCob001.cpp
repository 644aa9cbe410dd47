// The slip rules of bank 001 (Banco do Brasil SA).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// An agreement code of exactly 7 characters selects the 17-digit number, any other length the
// 11-digit one. campoLivre and formatarBoleto repeat this test, and all three must agree or the
// digit would belong to a different number.
QString digitoNossoNumero(const TgbTitulo& ATitulo)
{
    return ATitulo.Cedente.CodigoConvenio.size() == 7 ? M11(Z(ATitulo.NossoNumero, 17), 9)
                                                       : M11(Z(ATitulo.NossoNumero, 11), 9);
}

// Both forms ask for 25 characters in all: 6 + 17 + 2 with a 7-character agreement, 11 + 4 + 8 + 2
// otherwise. The long form leaves out branch and cedente code.
QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    if (ced.CodigoConvenio.size() == 7)
        return QStringLiteral("000000") + Z(ATitulo.NossoNumero, 17) + Z(ATitulo.Carteira, 2);
    return Z(ATitulo.NossoNumero, 11) + Z(conta.CodigoAgencia, 4) + Z(ced.CodigoCedente, 8)
           + Z(ATitulo.Carteira, 2);
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = AgenciaECedente(ced, Z(ced.CodigoCedente, 8));
    ANossoNumero = ced.CodigoConvenio.size() == 7 ? Z(ATitulo.NossoNumero, 17)
                                                  : Z(ATitulo.NossoNumero, 11);
    // The digit is printed only when the setting is exactly 1.
    if (conta.ImprimirDigitoBoleto == 1)
        ANossoNumero += u'-' + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = Z(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = conta.UsoBanco.trimmed();
}

} // namespace

// The rules are static, built on the first call and shared by later ones, so they outlive this
// call.
std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco001()
{
    static const TgbRegrasBanco regras{u"001", u"Banco do Brasil SA", TgbArquivosBanco::Recusa,
                                       &digitoNossoNumero, &campoLivre, &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
