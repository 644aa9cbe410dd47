#pragma once

#include "bank_slips/gbBancoModulo.h"

#include <QStringList>

// The remittance and return file layouts of the banks that have them.
namespace trelm::bank_slips {

// CNAB 400 of banks 341 and 653: one layout, the bank's code and name its parameters.
bool GerarRemessaCnab400Itau(const TgbRegrasBanco& ABanco, TgbCobranca& ACobranca,
                             QStringList& Remessa);
bool LerRetornoCnab400Itau(const TgbRegrasBanco& ABanco, TgbCobranca& ACobranca,
                           const QStringList& Retorno);

// The amounts and the payer's name of a CNAB 400 return detail, at the same positions in the
// layouts of 341, 653 and 104.
namespace cnab {
class LinhaLida;
}
void LerValoresRetornoCnab400(const cnab::LinhaLida& linha, TgbTitulo& t);

// Bank 104: CNAB 240 or CNAB 400 by the component's layout (remittance) or by the length of
// the first line (return).
bool GerarRemessa104(const TgbRegrasBanco& ABanco, TgbCobranca& ACobranca, QStringList& Remessa);
bool LerRetorno104(const TgbRegrasBanco& ABanco, TgbCobranca& ACobranca, const QStringList& Retorno);
namespace banco104 {
bool GerarRemessaCNAB240(TgbCobranca& ACobranca, QStringList& Remessa);
bool GerarRemessaCNAB400(TgbCobranca& ACobranca, QStringList& Remessa);
bool LerRetornoCNAB240(TgbCobranca& ACobranca, const QStringList& Retorno);
bool LerRetornoCNAB400(TgbCobranca& ACobranca, const QStringList& Retorno);
} // namespace banco104

} // namespace trelm::bank_slips
