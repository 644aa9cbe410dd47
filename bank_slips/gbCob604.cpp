// The slip rules of bank 604 (BANCO INDUSTRIAL DO BRASIL).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace gbcampos;

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    // Printed as banks 212 and 246 print, but for the agency and payee code.
    gbfamilias::FormatarOriginalAbc(ATitulo, AAgenciaCodigoCedente, ANossoNumero, ACarteira,
                                    AEspecieDocumento, AUsoBanco);
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + Z(conta.DigitoAgencia, 1) + u'/'
                            + Z(ced.CodigoCedente, 8) + Z(ced.DigitoCodigoCedente, 1);
}

} // namespace

std::unique_ptr<TgbBancoModulo> CriarTgbBanco604()
{
    static const TgbRegrasBanco regras{u"604", u"BANCO INDUSTRIAL DO BRASIL",
                                       TgbArquivosBanco::RecusaRetornoComoRemessa,
                                       &gbfamilias::DigitoAgenciaCarteira,
                                       &gbfamilias::CampoLivreAgenciaCarteiraConvenio,
                                       &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
