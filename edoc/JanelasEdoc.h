#pragma once
// The neighbour windows and clients that the e-document window opens. Their own units register
// them here at start-up; a test that empties one gets a plain "not registered" message from the
// button that would open it (invoicing::JanelaIndisponivel).

#include <QDialog>
#include <QString>
#include <QVariant>

#include <functional>

class QColor;
class QTextEdit;

namespace trelm::edoc {

// What the trip-monitoring window hands back after sending a romaneio: its progress text and
// whether the trip was sent.
struct EnvioMonitoramento {
    QString texto;
    bool viagemFaturada = false;
};
using LogManager = std::function<void(const QString& texto, const QColor& cor)>;

struct JanelasEdoc {
    using Fabrica = std::function<QDialog*(QWidget* dono)>;
    // The cancellation window (TF_eDocCancelamento).
    Fabrica cancelamento;
    // The number-voiding window of NF-e and NFS-e (TF_Inutilizacao_eDoc); `tipoDocumento` 0 NF-e,
    // 1 NFS-e.
    std::function<QDialog*(QWidget* dono, int tipoDocumento)> inutilizacao;
    // The number-voiding window of CT-e (TF_Inutilizacao_CTe).
    Fabrica inutilizacaoCTe;
    // The observations window (TF_eDocObservacao).
    Fabrica observacao;
    // The EPEC documents not authorised (TF_eDocContingenciaEPEC).
    Fabrica contingenciaEPEC;
    // The NFS-e key entry (TF_eDocSetaChaveNFSe); the opener fills its edit named
    // kCampoNumeroNFSe with the number of the NFS-e.
    Fabrica setaChaveNFSe;
    // The CT-e documents dialog (TF_eDocImpressaoDocumentos).
    Fabrica impressaoDocumentos;
    // The receipts options dialog (TF_eDoc_Impressao_Comprovantes).
    Fabrica impressaoComprovantes;
    // The number confirmation (TF_eDocValidaNumeroNota).
    Fabrica validaNumeroNota;
    // The shipped-box transfer window of the returns of goods: moves the boxes of the origin
    // sales order to the destination order, shown modally (true when the transfer was finished),
    // and undoes it (true when nothing is left to undo; false after it said why).
    std::function<bool(QWidget* dono, double origem, double destino)> transferirExpedicao;
    std::function<bool(QWidget* dono, double origem, double destino)> desfazerTransferenciaExpedicao;
    // The inspection certificate and transit guide of one selected note (its e-document id, and
    // CIDADE and NOME_EMPRESA of the manager's row), shown modally and released.
    std::function<void(QWidget* dono, const QVariant& idNotaFiscal, const QString& cidade, const QString& nomeEmpresa)>
        certificadoInspecao;
    // The module's print routine registered under a configured name (the duplicate layouts of
    // the documents button); it receives the window to print from. Empty when none is.
    std::function<std::function<void(QObject* alvo)>(const QString& nome)> rotinaImpressao;
    // The traceability remittance of a loading (EnviarRemessaSafeTrace): stores (`gerar`) and sends
    // the XML of each order; a failure leaves as std::runtime_error. And its progress-log line.
    std::function<void(QString& texto, bool gerar, const QVariant& codigoEmpresa, double sequencialRomaneio)> enviarRemessaSafeTrace;
    std::function<void(QTextEdit* log, const QString& linha, const QColor& cor)> adicionaLogSafeTrace;
    // The trip-monitoring window (TF_IntegracaoMonitoramentoViagens), created owned by `dono`
    // (the manager, which frees it) and driven unshown: it sends the company's romaneio to the
    // company's monitoring platform. While `dono` is visible its progress lines go to
    // `logManager` and the returned text stays empty.
    std::function<EnvioMonitoramento(QWidget* dono, const QVariant& codigoEmpresa, const QVariant& sequencialRomaneio,
                                     const LogManager& logManager)>
        monitoramentoViagem;
    // The trip SOAP service of layout "R": sends the company's romaneio as a trip (protocolo > 0
    // when the service accepted it; mensagem: its answer or why not) and cancels a trip
    // (id > 0 when cancelled). Both store the outcome on the romaneio.
    std::function<void(double empresa, double romaneio, int& protocolo, QString& mensagem)> enviarViagemMonitoramento;
    std::function<void(int idViagem, const QString& identificador, double empresa, int& id, QString& mensagem)>
        cancelarViagemMonitoramento;
    // The card checkout of a sales order (its number as text): the payment read by checkout order
    // number, stored in the order's card history, and the capture of the pre-authorised amount.
    // Each answers "OK" or the error's text (`json`: the service's answer).
    std::function<QString(const QString& pedido, QString& json)> consultarPagamentoCartao;
    std::function<QString(const QString& pedido, QString& json)> capturarTransacaoCartao;
};

// The registered windows (one set for the library's lifetime).
JanelasEdoc& Janelas_Edoc();

// The object name of the NFS-e number in the key entry.
inline constexpr const char* kCampoNumeroNFSe = "edNFSe";

// Captions of the windows, for the message of a window not registered.
inline constexpr const char* kTituloCancelamento = "Cancelamento de Documento Eletrônico";
inline constexpr const char* kTituloInutilizacao = "Inutilização de Numeração";
inline constexpr const char* kTituloObservacao = "Observações";
inline constexpr const char* kTituloTransferenciaExpedicao = "Exportação de Produtos Expedidos";
inline constexpr const char* kTituloCertificadoInspecao = "Parâmetros de Impressão do Certificado / Guia";
inline constexpr const char* kTituloContingenciaEPEC = "Documentos EPEC não Autorizados";

} // namespace trelm::edoc
