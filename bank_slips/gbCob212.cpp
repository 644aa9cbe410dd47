// The slip rules of bank 212 (Banco Original S/A).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

// Creates the bank 212 module entirely from shared family functions for the digit, free field and
// printed texts. Bank 246 uses the same three, so a change to any of them reaches both banks.
std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco212()
{
    static const TgbRegrasBanco regras{u"212", u" Banco Original S/A", TgbArquivosBanco::Recusa,
                                       &bank_slips::gbfamilias::DigitoAgenciaCarteira,
                                       &bank_slips::gbfamilias::CampoLivreAgenciaCarteiraConvenio,
                                       &bank_slips::gbfamilias::FormatarOriginalAbc};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
