#pragma once
// What a cancellation carries from the cancellation window to the routines that cancel each
// document (one set for the module: the window writes it, the NF-e, NFS-e and CT-e cancellations
// read it), and the statements of those routines. The routines themselves are members of the
// e-document window (edoc/U_eDoc.h) and live in CancelamentoEdoc.cpp.

#include <QString>
#include <QStringList>

namespace trelm::edoc {

struct DadosCancelamento {
    QString justificativa;
    QString motivo;            // "D" Desistência da Venda, "N" Novo Faturamento
    int reimprime = 0;
    int recepcao = 0;          // physical reception, 0 when none
    int pedidoDestino = 0;     // destination sales order, 0 when none
    bool confirmado = false;   // the window was confirmed with "&OK"
    // The window handled several documents with barcode-reader items: each document's own
    // reception and destination count, not the window's.
    bool variosDocumentosComLeitor = false;
    QString mensagem;          // message of the last NF-e/NFS-e cancellation answer
    QString mensagemCTe;       // message of the last CT-e cancellation answer
};

DadosCancelamento& Dados_Cancelamento();

// The note being cancelled (Q_cancelamento). :ID_NOTA_FISCAL.
QStringList SqlCancelamentoNFe();
// The CT-e being cancelled with its issuer's CNPJ and time zone (Q_cancelamentoCTe). :ID_CTE.
QStringList SqlCancelamentoCTe();
// Situation P and the transmitting user. :ID_NOTA_FISCAL / :ID_CTE.
QStringList SqlNFeProcessamento();
QStringList SqlCTeProcessamento();
// The database cancellation of a note / a CT-e (blocks). Binds named in the text.
QStringList SqlRegistraCancelamentoNFe();
QStringList SqlRegistraCancelamentoCTe();
// The cancelled note / CT-e stored with its XML, protocol and date, replication mode on.
QStringList SqlNFeCancelada();
QStringList SqlCTeCancelado();
// The CT-e's cancellation answer stored (caller's transaction). :PROTOCOLO, :JUSTIFICATIVA, :ID_CTE.
QStringList SqlRetornoCancelamentoCTe();
// The manifests that carry a note (:ID_CTE 0) or a CT-e (:ID_NOTA_FISCAL 0) (Q_MDFeDocumentos).
QStringList SqlMDFeDocumentos();
// Whether a receivable of the CT-e has anything received (QTD). :ID_CTE.
QStringList SqlTituloBaixadoCTe();
// DOCUMENTO_EMITIDO_FORA_SISTEMA of the CT-e's category, Null as 0. :ID_CTE.
QStringList SqlEmitidoForaSistema();

} // namespace trelm::edoc
