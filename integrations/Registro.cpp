#include "integrations/Registro.h"

#include "edoc/JanelasEdoc.h"
#include "integrations/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/ViagemMonitoramento.h"

#include <QTextEdit>

namespace trelm::integrations {

void Registra()
{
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
