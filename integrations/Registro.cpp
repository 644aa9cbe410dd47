#include "integrations/Registro.h"

#include "edoc/JanelasEdoc.h"
#include "framework/Registro.h"
#include "integrations/EnvioSafeTrace.h"
#include "integrations/LeitorCarnesWS.h"
#include "integrations/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/ViagemMonitoramento.h"
#include "platform/soap/Runtime.h"

#include <QTextEdit>

namespace trelm::integrations {

void Registra()
{
    // Registered with the service proxies at start-up (and released with them at exit).
    RegistraObjetoCompartilhado({QStringLiteral("integrations_safetrace"), [] { RegistraLeitorCarnesWS(soap::Runtime::global()); },
                                 [] {}});
    edoc::Janelas_Edoc().enviarRemessaSafeTrace = &EnviarRemessaSafeTrace;
    edoc::Janelas_Edoc().adicionaLogSafeTrace = &AdicionaLogSafeTrace;
    edoc::Janelas_Edoc().monitoramentoViagem = [](QWidget* dono, const QVariant& codigoEmpresa,
                                                  const QVariant& sequencialRomaneio,
                                                  const edoc::LogManager& logManager) {
        // Owned by the manager, which frees it with itself.
        auto* janela = new TF_IntegracaoMonitoramentoViagens(dono, dono, logManager);
        janela->vCodigoEmpresa() = codigoEmpresa;
        janela->vSequencialRomaneio() = sequencialRomaneio.toDouble();
        janela->FormShow();
        janela->btn_EnviaClick();
        return edoc::EnvioMonitoramento{janela->memoRetorno->toPlainText(), janela->vViagemFaturada()};
    };
    edoc::Janelas_Edoc().enviarViagemMonitoramento = [](double empresa, double romaneio, int& protocolo,
                                                        QString& mensagem) {
        QString envio, retorno;
        EnviarViagemMonitoramento(envio, retorno, protocolo, empresa, romaneio, true, mensagem);
    };
    edoc::Janelas_Edoc().cancelarViagemMonitoramento = [](int idViagem, const QString& identificador, double empresa,
                                                          int& id, QString& mensagem) {
        QString retorno;
        CancelarViagemMonitoramento(idViagem, identificador, QString(), empresa, retorno, id, true, mensagem);
    };
}

} // namespace trelm::integrations
