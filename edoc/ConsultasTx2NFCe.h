#pragma once
// The tag queries of a receipt's TX2 on the point-of-sale schema. Every column but the last is a
// TX2 line named as the column; the last is the receipt's id and never written. Parameters:
// P_ID_CUPOM, PTIPO_ENVIO ("NFCE" or "NFE"), PVERSAO_XML (the NFC-e layout), PVERSAO_XML_NFE (the
// NF-e layout), EMPRESA, MODELO_DOC, AMBIENTE (letter), PEXISTECST900, and for the payments
// ENVIOU_B25C and CNPJ_INTERMED.

#include <QString>

namespace trelm::edoc {

QString SqlExisteCST900NFCe();
QString SqlTagsNFCe();
QString SqlTagsNFCeSomaTotais();
QString SqlTagsNFCeItem();
QString SqlParteNFCe();
QString SqlTagsNFCeExtra();
// What the builder reads of the receipt besides its tags: company, model, order category with
// its intermediary, e-mail, and its terminal's printing.
QString SqlDadosCupomNFCe();

} // namespace trelm::edoc
