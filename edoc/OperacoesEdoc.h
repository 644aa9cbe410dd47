#pragma once
// The operations of the e-document window per document kind. The window's buttons dispatch by the
// tab that is showing (MDF-e, CT-e or trip, NFS-e, otherwise NF-e) to the operation registered
// for that kind; each kind's unit registers its own. A kind without the operation writes one red
// line to the progress log. The emission-mode steps of the window are hooks too.

#include <QString>

#include <functional>

namespace trelm {
class TF_eDoc;
namespace dataset {
class Query;
}
}

namespace trelm::edoc {

enum class TipoDocumento { NFe, CTe, NFSe, MDFe };
enum class Operacao { Envia, Resolve, Cancela, ReenviaEmail, ExportaXml, AtualizaStatus };

using OperacaoEdoc = std::function<void(TF_eDoc& janela)>;

// Registers (or, with an empty function, removes) the operation of a kind; returns the previous.
OperacaoEdoc RegistraOperacao(TipoDocumento tipo, Operacao operacao, OperacaoEdoc funcao);
OperacaoEdoc OperacaoRegistrada(TipoDocumento tipo, Operacao operacao);

// Texts of the log line of an operation not registered for a kind.
const char* NomeOperacao(Operacao operacao);
const char* NomeTipo(TipoDocumento tipo);

// The steps of the emission modes and of the loading tab that belong to other kinds' units (the
// CT-e mode, the trips and manifests of a loading); empty ones are skipped.
struct GanchosModo {
    // Changes the manager's CT-e mode to the window's choice.
    OperacaoEdoc alterarModoCTe;
    // The manager's CT-e mode: "NORMAL" or "CONTINGENCIA".
    std::function<QString(TF_eDoc& janela)> retornaModoCTe;
    // Puts the CT-e of the loading's trip on the "Viagem" tab.
    std::function<void(TF_eDoc& janela, int romaneio)> habilitaEdocNfeCte;
    // Enables the manifest view of the loading's (or the trip's) MDF-e.
    std::function<void(TF_eDoc& janela, int romaneio, int viagem)> verificarViagemMDFe;
};
GanchosModo& Ganchos_Modo();

// The follow-ups of an NF-e send and resolve that other units carry out (payments, cards and
// slips of the selection, the pallet voucher's preview, trip monitoring, the slips' e-mail).
struct GanchosNFe {
    using Etapa = std::function<void(TF_eDoc& janela, dataset::Query* selecionadas)>;
    Etapa antesDoEnvio;   // loading tab: pre-authorisations
    Etapa depoisDoEnvio;  // loading tab: invoicing, slips and card capture
    Etapa boletos;        // the slips of the authorised notes, after every send
    Etapa valePallet;     // its failure never stops the send
    Etapa monitoramento;  // trip monitoring and traceability
    Etapa depoisDoResolve;
    Etapa emailBoletos;
};
GanchosNFe& Ganchos_NFe();

// The cargo-insurance endorsement that follows a CT-e send, resolve and cancellation.
struct GanchosCTe {
    std::function<void(TF_eDoc& janela, dataset::Query* selecionadas)> averbar;
};
GanchosCTe& Ganchos_CTe();

} // namespace trelm::edoc
