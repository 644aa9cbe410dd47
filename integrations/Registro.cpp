/*
 * Connects integration code to the purchase-order and e-document modules through callbacks.
 * Registra hands one function to the purchase-order side and stores the others in the object
 * returned by edoc::Janelas_Edoc(); the real work happens later, when those modules call them.
 * Each callback builds what it needs for that one call, converts arguments and results between the
 * two sides, and passes back only what the caller's signature has room for. Registra therefore has
 * to run before either module uses its hooks.
 */
#include "integrations/Registro.h"

#include "edoc/JanelasEdoc.h"
#include "framework/Registro.h"
#include "framework/trelm/Database1.h"
#include "integrations/CieloCheckout.h"
#include "integrations/EnvioSafeTrace.h"
#include "integrations/LeitorCarnesWS.h"
#include "integrations/NicePlanetAPI.h"
#include "integrations/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/ViagemMonitoramento.h"
#include "platform/soap/Runtime.h"
#include "purchase_orders/MonitoramentoPropriedade.h"

#include <QTextEdit>

namespace trelm::integrations {

namespace {

// The monitoring answer as the order editor stores it: the result by the request row's columns.
purchase_orders::TMonitoramento ParaSolicitacao(const tNicePlanetAPI::TMonitoramento& m)
{
    purchase_orders::TMonitoramento r;
    r.idSolicitacao = m.idSolicitacao;
    r.status_solicitacao = m.status_solicitacao;
    r.status_solicitacao_descricao = m.status_solicitacao_descricao;
    r.smessage = m.smessage;
    r.monitoramento = m.monitoramento;
    r.status_monitoramento = m.status_monitoramento;
    r.status_monitoramento_descricao = m.status_monitoramento_descricao;
    r.data_conclusao = m.data_conclusao;
    // An invalid date becomes an empty QVariant, so the receiver sees no value instead of a
    // QVariant that holds an unusable QDateTime.
    const auto data = [](const QDateTime& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    // The keys are column names, so their spelling must follow the table and not the member on the
    // right, which often differs. Only the two dates need the conversion above.
    r.resultado = {{"BIOMA", m.bioma},
                   {"LATITUDE", m.latitude},
                   {"LONGITUDE", m.longitude},
                   {"COORDENADAS_ALTERADAS", m.coordenadas_alteradas},
                   {"PARECER", m.parecer},
                   {"TIPO_MONITORAMENTO", m.tipo_monitoramento},
                   {"DATA_MONITORAMENTO", data(m.data_monitoramento)},
                   {"ANOTACOES", m.anotacoes},
                   {"STATUS", m.status},
                   {"LATITUDE_DECIMAL", m.latitudeDecimal},
                   {"LONGITUDE_DECIMAL", m.longitudeDecimal},
                   {"ID_SMBA", m.id_smba},
                   {"COMERCIALIZACAO", m.nao_teve_comercializacao},
                   {"DATA_CADASTRO_PARTIDA", data(m.data_cadastro_partida)},
                   {"USUARIO_ALTERACAO_PERTIDA", m.user_alteracao_partida},
                   {"BLOCKCHAINHASH", m.blockChainHash},
                   {"ANALISE_CARTOGRAFICA_COMPL", m.analise_cartografica_complemento},
                   {"ANALISE_CARTOGRAFICA_PARECER", m.analise_cartografica_parecer},
                   {"LINK_PDF_RESULTADO", m.pdf}};
    return r;
}

} // namespace

purchase_orders::TMonitoramento ObterMonitoramentoPropriedade(const purchase_orders::ParametrosMonitoramento& p)
{
    // One client per request, freed afterwards.
    tNicePlanetAPI cliente(Database1());
    // The arguments are matched by position, so a change to the order in obterMonitoramento has to
    // be repeated here. The answer is converted before the client goes out of scope.
    return ParaSolicitacao(cliente.obterMonitoramento(p.car, p.unidade_origem, p.id_ordem_compra_gado,
                                                      p.idSolicitacao, p.exibirMensagem, p.prioridade, p.observacao,
                                                      p.id_propriedade_rural));
}

void Registra()
{
    // Registered with the service proxies at start-up (and released with them at exit).
    RegistraObjetoCompartilhado({QStringLiteral("integrations_safetrace"), [] { RegistraLeitorCarnesWS(soap::Runtime::global()); },
                                 [] {}});
    purchase_orders::RegistraClienteMonitoramento(&ObterMonitoramentoPropriedade);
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
        // The send is started from code, as if the button had been pressed, and the answer is read
        // from the window's own controls straight afterwards.
        janela->btn_EnviaClick();
        return edoc::EnvioMonitoramento{janela->memoRetorno->toPlainText(), janela->vViagemFaturada()};
    };
    edoc::Janelas_Edoc().enviarViagemMonitoramento = [](double empresa, double romaneio, int& protocolo,
                                                        QString& mensagem) {
        // The sent and returned texts are required by the call but dropped here; the caller gets
        // only protocolo and mensagem.
        QString envio, retorno;
        EnviarViagemMonitoramento(envio, retorno, protocolo, empresa, romaneio, true, mensagem);
    };
    edoc::Janelas_Edoc().cancelarViagemMonitoramento = [](int idViagem, const QString& identificador, double empresa,
                                                          int& id, QString& mensagem) {
        // The returned text is dropped again, and the third argument is passed empty because the
        // hook has no parameter for it.
        QString retorno;
        CancelarViagemMonitoramento(idViagem, identificador, QString(), empresa, retorno, id, true, mensagem);
    };
    // The manager checks and captures the card pre-authorisations of the notes it authorises.
    edoc::Janelas_Edoc().consultarPagamentoCartao = [](const QString& pedido, QString& json) {
        // Each lookup gets its own client on the shared database object, so no client state
        // carries over from a lookup to the later capture.
        TCieloCheckout cliente(Database1());
        return cliente.ConsultarPagamentoCheckoutOrderNumber(pedido, json);
    };
    edoc::Janelas_Edoc().capturarTransacaoCartao = [](const QString& pedido, QString& json) {
        TCieloCheckout cliente(Database1());
        return cliente.CapturarTransacao(pedido, json);
    };
}

} // namespace trelm::integrations
