#pragma once
// Socio-environmental monitoring of the rural property an order buys from: what the order editor
// needs of the monitoring service's client (a seam: the integrations register the client; until
// then a request answers a failure) and the request rows of trelm_pec.ordem_compra_monitoramento.

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>

namespace trelm::purchase_orders {

struct ParametrosMonitoramento {
    QString car, unidade_origem, id_ordem_compra_gado, idSolicitacao;
    bool exibirMensagem = true;
    QString prioridade, observacao, id_propriedade_rural;
};

// The service's answer. `resultado`: the monitoring result's columns of the request row, by the
// row's column names (BIOMA, LATITUDE, ..., LINK_PDF_RESULTADO).
struct TMonitoramento {
    QString idSolicitacao, status_solicitacao, status_solicitacao_descricao, smessage;
    QString monitoramento, status_monitoramento, status_monitoramento_descricao;
    QDateTime data_conclusao;
    QMap<QString, QVariant> resultado;
};

using ObterMonitoramento = std::function<TMonitoramento(const ParametrosMonitoramento&)>;
// Returns the previous client.
ObterMonitoramento RegistraClienteMonitoramento(ObterMonitoramento cliente);
// The registered client (the integrations register it at start-up); with none (a test that
// empties the seam), an answer in "Dados Insuficientes" with no request id and a plain error.
TMonitoramento obterMonitoramento(const ParametrosMonitoramento& p);

// The result columns a refresh stores.
const QStringList& ColunasResultadoMonitoramento();

QString DescricaoSituacaoSolicitacao(int situacao);
QString DescricaoSituacaoMonitoramento(int situacao);

// A request waits for the service while it has no monitoring id; a request the service refused
// (no request id, "Dados Insuficientes") does not wait for anything.
bool SolicitacaoPendente(const QVariant& idMonitoramento, const QVariant& situacaoSolicitacao,
                         const QVariant& idSolicitacao);

// Only web addresses are opened from the result link.
bool LinkResultadoAbrivel(const QString& link);

} // namespace trelm::purchase_orders
