#pragma once
// The manager's answers about a point-of-sale receipt read into the answer record: the consult
// line, a contingency registration after a send, the cancellation and voiding answers, and the
// XML wrapper. Pure text work; the situation's description is the caller's.

#include "edoc/PontoVenda.h"
#include "edoc/RetornoManager.h"

namespace trelm::edoc {

// The 13 fields of a receipt's consult line (protocol, key, code, reason, situation, e-mail sent,
// addresses, cancellation and authorisation dates, number, series, cancellation protocol, XML),
// the situation word turned into its letter, and the reasons that keep the receipt in processing.
TRetornoManager lerConsultaNFCe(const QString& linha, const QString& delimitador, double idCupom);

// The consult's reason of an authorised receipt ("100", or codes "100" and "150").
void descreveAutorizacaoNFCe(TRetornoManager& retorno, TTipoEnvioNFCe tipo);

// A send answered with a registration in the contingency mode `descricaoForma`: code, situation
// and reason as the receipt's flow needs them. False (the record untouched) when the answer is
// not such a registration.
bool aplicaRegistroContingenciaNFCe(TRetornoManager& retorno, const QString& descricaoForma, const QString& resposta,
                                    TTipoEnvioNFCe tipo);

// The cancellation answer: cancellation protocol, code, reason.
TRetornoManager lerCancelamentoNFCe(const QString& resposta, const QString& delimitador);
// The voiding answer: protocol, code, reason and the whole answer. With `mostrarExcecao` a
// refusal ("EXCEPTION", "REJEICAO"/"Rejeição" in any case, "|102|") raises the manager's text.
TRetornoManager lerInutilizacaoNFCe(const QString& resposta, const QString& delimitador, bool mostrarExcecao);

// The XML without the manager's CDATA wrapper.
QString removerCDATA(const QString& xml);

} // namespace trelm::edoc
