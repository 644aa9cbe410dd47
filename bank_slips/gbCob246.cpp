// The slip rules of bank 246 (ABC do Brasil).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

// Creates the bank 246 module from the same three shared family functions as bank 212, passing
// only its own code and name. Formatting changes for one of these banks therefore affect the
// other.
std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco246()
{
    static const TgbRegrasBanco regras{u"246", u"ABC do Brasil", TgbArquivosBanco::Recusa,
                                       &bank_slips::gbfamilias::DigitoAgenciaCarteira,
                                       &bank_slips::gbfamilias::CampoLivreAgenciaCarteiraConvenio,
                                       &bank_slips::gbfamilias::FormatarOriginalAbc};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
