#pragma once

#include "bank_slips/gbBancoModulo.h"
#include "bank_slips/gbCobranca.h"

// Rules that several banks share.
namespace trelm::bank_slips::gbfamilias {

// Banks 212, 246, 224, 604, 643 and 707: the digit over agency, portfolio and nosso número,
// and the free field of agency, portfolio, agreement, nosso número and digit.
QString DigitoAgenciaCarteira(const TgbTitulo& ATitulo);
QString CampoLivreAgenciaCarteiraConvenio(const TgbTitulo& ATitulo);
// Banks 212 and 246 also print alike (604 too, but for its agency and payee code).
void FormatarOriginalAbc(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                         QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                         QString& AUsoBanco);

// Banks 329 and 457: the "P" digit over portfolio and nosso número, and the free field of
// agency, portfolio, nosso número and account.
QString DigitoCarteiraP(const TgbTitulo& ATitulo);
QString CampoLivreCarteiraConta(const TgbTitulo& ATitulo);

// Banks 275 and 356: the digit over nosso número, agency and account.
QString DigitoNossoNumeroAgenciaConta(const TgbTitulo& ATitulo);

} // namespace trelm::bank_slips::gbfamilias
