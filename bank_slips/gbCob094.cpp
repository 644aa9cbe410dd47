// The slip rules of bank 094 (Banco FINAXIS).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Supplies the check digit, free field and printed texts of a bank 094 slip through one rule
// table. The digit covers the portfolio followed by the number, whereas the free field puts the
// number first and leaves the digit out. Only the printed number shows the digit, which it gets
// from the title.
QString digitoNossoNumero(const TgbTitulo& ATitulo)
{
    return DigitoP(Z(ATitulo.Carteira, 2) + Z(ATitulo.NossoNumero, 10));
}

QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbCedente& ced = ATitulo.Cedente;
    // Widths 12, 10 and 2 plus the closing 3 fill the 25 places of the free field.
    return Z(ced.CodigoCedente, 12) + Z(ATitulo.NossoNumero, 10) + Z(ATitulo.Carteira, 2)
           + u'3';
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = AgenciaECedente(ced, CedV(ced.CodigoCedente));
    // Copy counts from 1, so the printed number starts from the first ten characters of
    // NossoNumero.
    ANossoNumero = Z(Copy(ATitulo.NossoNumero, 1, 10), 10) + u'-'
                   + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = Z(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    UsoOpcional(conta.UsoBanco, AUsoBanco);
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco094()
{
    static const TgbRegrasBanco regras{u"094", u"Banco FINAXIS", TgbArquivosBanco::Ignora,
                                       &digitoNossoNumero, &campoLivre, &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
