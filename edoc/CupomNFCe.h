#pragma once
// What the receipt operations of the e-document window share: the receipt's key parameter, the
// fields of `Q_NFCe` and the field list of the manager's receipt consults.

#include "platform/db/Params.h"

#include <QString>

namespace trelm::db {
class Session;
}

namespace trelm::edoc {

// `ID_CUPOM` bound as a number.
db::Params paramsCupom(double idCupom);

// "nprotenvio,chave,...,xmldestinatario": the 13 fields a receipt's consult asks for.
QString camposConsultaNFCe();

// The receipt as `Q_NFCe` reads it (all empty when there is no such receipt).
struct CupomNFCe {
    QString situacao, chave, tipoEmissao, ignorado;
};
CupomNFCe lerCupomNFCe(db::Session& pdv, double idCupom);

} // namespace trelm::edoc
