#pragma once
// The statements of the service invoices (NFS-e): the tab's list over a key of the selection
// table, and the RPS text's tags in the generic city layout and in the municipal layout of
// Birigui, with its invoices and service items, and the print data.
#include <QString>

namespace trelm::edoc {

QString SqlNFSe();               // :CHAVE
QString SqlDadosImpressaoNFSe(); // :ID_NOTA_FISCAL; no row without receivables
QString SqlTagsNFSe();           // :ID_NOTA_FISCAL, :DADOS_IMPRESSAO
QString SqlTagsNFSeBirigui();    // :ID_NOTA_FISCAL, :DADOS_IMPRESSAO
QString SqlFaturaNFSe();         // :ID_NOTA_FISCAL
QString SqlItensNFSeBirigui();   // :ID_NOTA_FISCAL

} // namespace trelm::edoc
