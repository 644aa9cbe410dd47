#pragma once
// The statements of the follow-ups of an NF-e (supplier pay, card sales, trips, traceability, the
// carrier e-mail). The selected notes are key 1 of TRELM.CLAUSULA_IN; the carrier e-mail's notes
// key 15; the loadings of the loading tab key 14.

#include <QString>
#include <QStringList>

namespace trelm::edoc {

// The red lines of a follow-up whose client is not part of this installation.
inline constexpr const char* kCartaoIndisponivel = "A integração de vendas com cartão não está registrada.";
inline constexpr const char* kMonitoramentoIndisponivel =
    "A integração de monitoramento de viagens não está registrada.";
inline constexpr const char* kRastreabilidadeIndisponivel =
    "A integração de rastreabilidade não está registrada.";

// :FILTRARAUTORIZADA 0 every selected note of a supplier-pay customer; 1 the ones the credit
// service is told of (authorised; FS-DA by the analysis type's switch). ID_NOTA_FISCAL, DOCUMENTO.
QStringList SqlSupplierPayClientes();
// One routine of the package for :P_ID_NOTA_FISCAL.
QString SqlSupplierPay(const char* rotina);
// The note (:ID_NOTA_FISCAL) when its invoicing at the credit service is to be cancelled.
QStringList SqlSupplierNotaCancelamento();
// Selected notes in A sold by card through the checkout.
QStringList SqlVendasCartao();
// The order's (:SEQUENCIAL_PEDIDO) card history of the payment, newest first.
QStringList SqlHistoricoTransacaoCartao();
// Per loading of the selected notes (the master of a transshipment), its trip state.
QStringList SqlRomaneioEnvioXMLMonitoramento();
// The same per loading under key 14 of companies that send trips to the monitoring platforms.
QStringList SqlRomaneioEnvioMonitoramentoViagem();
// Loadings of the selected notes in I of customers active in traceability.
QStringList SqlRomaneioXMLSafeTrace();
// The carrier e-mail: the notes of the loadings of key 15 whose carrier wants it; the template
// (:ID_AUTO_TEXTO); the carrier's addresses and the company's sender (:SEQUENCIAL_TRANSPORTADORA,
// :CODIGO_EMPRESA); the notification block (commits).
QStringList SqlTransportadora();
QStringList SqlAutoTexto();
QStringList SqlDadosEmailTransp();
QStringList SqlInserirNotificacao();

} // namespace trelm::edoc
