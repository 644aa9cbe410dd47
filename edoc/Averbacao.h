#pragma once
// The cargo-insurance endorsement's answer: the record of what the insurer's service answered
// and its reading. The request side (the CT-e's insurance row and the SOAP call) is not here yet.

#include <QString>

namespace trelm::edoc {

enum class TTipoRetorno { trAverbado, trErroAverbacao, trTeste, trNaoUtilizaWebService, trNaoPossuiSeguradora };

struct TXMLAverbacao {
    QString XML, NumDoc, SerieDoc, FilialDoc, CNPJEmissor, DataAverbacao, HoraAverbacao, ProtocoloAverbacao,
        CodigoErro, ValorEnviado, ValorEsperado, Limite, DescCompletaErro;
    TTipoRetorno tipoRetorno = TTipoRetorno::trErroAverbacao;
};

// Reads the service's XML answer. Element names are compared without regard to case. Throws
// std::runtime_error for an answer that is not well-formed XML or has no element of its kind;
// a missing child leaves its field empty. A refusal with code "001" is an endorsement.
TXMLAverbacao LerRetornoAverbacao(const QString& resposta);

} // namespace trelm::edoc
