// The slip rules of bank 457 (UY3).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Formats the printed texts of a bank 457 slip and leaves the digit and free field to the family
// functions that bank 329 also uses. A change to those functions reaches both banks, while this
// layout belongs to bank 457 alone.
void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = AgenciaECedente(ced, CedV(ced.CodigoCedente));
    // Portfolio 09, number 00000000123 and digit 4 print as 09/00000000123-4, the digit coming
    // from the title.
    ANossoNumero = Z(ATitulo.Carteira, 2) + u'/' + Z(ATitulo.NossoNumero, 11) + u'-'
                   + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = Z(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = conta.UsoBanco;
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco457()
{
    // The table is static, so it is built on the first call and stays valid for modules created
    // later.
    static const TgbRegrasBanco regras{u"457", u"UY3", TgbArquivosBanco::Ignora,
                                       &bank_slips::gbfamilias::DigitoCarteiraP,
                                       &bank_slips::gbfamilias::CampoLivreCarteiraConta,
                                       &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
