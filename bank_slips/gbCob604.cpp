// The slip rules of bank 604 (BANCO INDUSTRIAL DO BRASIL).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Supplies only the printed texts; the check digit and the free field are the shared functions of
// gbfamilias, named beside formatarBoleto in the static rule table.
void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    // Printed as banks 212 and 246 print, but for the agency and payee code.
    bank_slips::gbfamilias::FormatarOriginalAbc(ATitulo, AAgenciaCodigoCedente, ANossoNumero, ACarteira,
                                    AEspecieDocumento, AUsoBanco);
    // Has to follow the shared call, which writes this text too, with a five-wide agency and no
    // agency digit; placed before it, this value would be lost. Agency "0001", digit "9", payee
    // code "00001234" and digit "5" print as "00019/000012345".
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + Z(conta.DigitoAgencia, 1) + u'/'
                            + Z(ced.CodigoCedente, 8) + Z(ced.DigitoCodigoCedente, 1);
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco604()
{
    static const TgbRegrasBanco regras{u"604", u"BANCO INDUSTRIAL DO BRASIL",
                                       TgbArquivosBanco::RecusaRetornoComoRemessa,
                                       &bank_slips::gbfamilias::DigitoAgenciaCarteira,
                                       &bank_slips::gbfamilias::CampoLivreAgenciaCarteiraConvenio,
                                       &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
