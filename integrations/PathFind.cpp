// The PathFind route platform: the loading of the route's orders confirmed, the trip's release
// requested, queried and reverted.

#include "integrations/MonitoramentoViagens.h"

#include "integrations/MonitoramentoRegras.h"
#include "platform/ui/Abort.h"

#include <nlohmann/json.hpp>

namespace trelm::integrations {

// The resource's address with the route of the romaneio's first order in place of ":idRoute".
QString MonitoramentoViagens::enderecoRota()
{
    // The address is read from the resource that is open at the moment, so abreRecurso has to
    // succeed before this is called; the three trip methods below follow that order.
    QString url = campoRecurso(QStringLiteral("RECURSO"));
    const QVariant rota = romaneioCampo(QStringLiteral("ROTA_MONITORAMENTO_ID"));
    // With route 15, an address part "/:idRoute/" becomes "/15/"; a romaneio without a route gives
    // "/0/" instead of leaving the marker in the address. An address that lacks the marker stays
    // as it is.
    url.replace(QStringLiteral(":idRoute"), CodificaURL(rota.isNull() ? QStringLiteral("0") : TextoCampo(rota)));
    return url;
}

namespace {

// The answer's "status" field; an answer without it, or not a JSON object, is a failure.
QString statusDaResposta(const QString& resposta)
{
    // Parsing with exceptions off turns malformed text into a discarded value, so bad JSON, a
    // non-object and a missing "status" all end in the same error, which carries the raw answer.
    const auto j = nlohmann::json::parse(resposta.toStdString(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("status"))
        throw ErroMonitoramento(resposta);
    // A text status is taken without its JSON quotes, which the comparisons with "DONE" and
    // "REVERTED" rely on. Other types keep their JSON form: the number 5 gives "5" and null gives
    // "null", so neither can match.
    return j["status"].is_string() ? QString::fromStdString(j["status"].get<std::string>())
                                   : QString::fromStdString(j["status"].dump());
}

} // namespace

// Sends one route with its orders as read earlier into Q_ValidaRotaMonitoramentoPOI, so that query
// must already be filled for the current romaneio. True is the only value returned: a resource
// that does not open and a failed request both end in a silent abort.
bool MonitoramentoViagens::ConfirmarCarregamento(const QString& recurso, int idApi)
{
    log_(QStringLiteral("Enviando Carregamento dos Pedidos"), kPreto);
    if (!abreRecurso(idApi, recurso, QStringLiteral("confirmarCarregamento")))
        platform::silentAbort();
    nlohmann::ordered_json rota;
    const db::Result& pois = Q_ValidaRotaMonitoramentoPOI;
    // Column 1 holds the route and column 0 the order; the route is taken from the first row only,
    // so the rows are expected to share it. Rows (101, 7) and (102, 7) give
    // [{"idRoute":"7","pois":["101","102"]}]. Without rows, an empty route and an empty list are
    // still sent.
    rota["idRoute"] = pois.rowCount() ? TextoCampo(pois.value(0, 1)).toStdString() : std::string();
    rota["pois"] = nlohmann::ordered_json::array();
    for (int i = 0; i < pois.rowCount(); ++i)
        rota["pois"].push_back(TextoCampo(pois.value(i, 0)).toStdString());
    const QString corpo = QStringLiteral("[") + QString::fromStdString(rota.dump()) + QStringLiteral("]");
    // Cleared before the call so that, if it raises before an answer arrives, the handler below
    // does not report the status and text of an earlier request.
    resposta_ = Resposta{};
    try {
        chama("POST", campoRecurso(QStringLiteral("RECURSO")), corpo);
        ExigeObjetoJson(resposta_.texto);
        // Only 200 counts as confirmation; another success code, such as 201, is handled as a
        // failure.
        if (resposta_.status != 200)
            throw ErroMonitoramento(resposta_.texto);
        vStatusCode = 200;
        statusRomaneio(1);
        RegistraLogIntegracao(recurso, 0, QStringLiteral("Confirmação de Careregamento Concluído"), resposta_.texto,
                              corpo, romaneio(), 200, idApi);
        log_(QStringLiteral("Carregamento de Pedidos confirmado"), kVerde);
        return true;
    } catch (const platform::Abort&) {
        // Handlers are tried in order, so this one stands first: an abort raised inside the block
        // leaves unchanged and is not recorded as a failed confirmation.
        throw;
    } catch (const std::exception&) {
        // The failure is left in these shared members before the abort, with the body that was
        // sent; unlike the success path, no integration log row is written here.
        vStatusCode = resposta_.status;
        vRecurso = QStringLiteral("confirmarCarregamento");
        vJsonEnvio = corpo;
        vIdentificador = QStringLiteral("Confirmação de Careregamento Pendente");
        log_(QStringLiteral("Atenção! Falha na Confirmação do Carregamento de Pedidos - ") + resposta_.texto
                 + QStringLiteral(", verique no console de integração"),
             kVermelho);
        platform::silentAbort();
    }
}

// The release is only requested here. The platform finishes it later, and ConsultarLiberacaoViagem
// has to be run to learn the outcome. Like the loading confirmation, it returns true or aborts.
bool MonitoramentoViagens::LiberarViagem(const QString& recurso, int idApi)
{
    log_(QStringLiteral("Enviando Liberação de Viagem"), kPreto);
    if (!abreRecurso(idApi, recurso, QStringLiteral("liberarViagem")))
        platform::silentAbort();
    const QString url = enderecoRota();
    resposta_ = Resposta{};
    try {
        // The route travels in the address, so the body is an empty object. This is also why the
        // log row and the failure details record the address in place of a body.
        chama("POST", url, QStringLiteral("{}"));
        ExigeObjetoJson(resposta_.texto);
        // 202 means accepted for later processing, the only answer taken as success here; even a
        // 200 goes to the failure handler.
        if (resposta_.status != 202)
            throw ErroMonitoramento(resposta_.texto);
        vStatusCode = 202;
        // The romaneio's status follows the trip: 1 for loading confirmed, 2 for release
        // requested, 3 for release done and 0 after a reversal.
        statusRomaneio(2);
        log_(QStringLiteral("Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi "
                            "Liberada pelo sistema de monitoramento"),
             CorDestaque());
        RegistraLogIntegracao(recurso, 0, QStringLiteral("Liberação de Viagem Concluído"), resposta_.texto, url,
                              romaneio(), 202, idApi);
        return true;
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception&) {
        vStatusCode = resposta_.status;
        vRecurso = QStringLiteral("liberarViagem");
        vJsonEnvio = QStringLiteral("Apenas url: ") + url;
        vIdentificador = QStringLiteral("Liberação de Viagem Pendente");
        log_(QStringLiteral("Atenção! Falha na Liberação da Viagem - ") + resposta_.texto, kVermelho);
        platform::silentAbort();
    }
}

// Judges the release by the "status" field of the answer, not by the HTTP code. True is returned
// both for a finished and for a pending release, so the caller must look at the romaneio's status
// to tell them apart.
bool MonitoramentoViagens::ConsultarLiberacaoViagem(const QString& recurso, int idApi)
{
    log_(QStringLiteral("Consultando Liberação de Viagem"), kPreto);
    if (!abreRecurso(idApi, recurso, QStringLiteral("ConsultarLiberacaoViagem")))
        platform::silentAbort();
    const QString url = enderecoRota();
    resposta_ = Resposta{};
    try {
        chama("GET", url, QString());
        // Any readable status other than "DONE" counts as still pending: nothing is stored or
        // written to the integration log, and the query can be repeated. An answer without a
        // status raises and goes to the failure handler.
        if (statusDaResposta(resposta_.texto) != QLatin1String("DONE")) {
            log_(QStringLiteral("Processo de Liberação Viagem pendente no Pathfind"), CorDestaque());
            return true;
        }
        vStatusCode = resposta_.status;
        statusRomaneio(3);
        log_(QStringLiteral("Processo de Liberação de Viagem Concluído"), kVerde);
        RegistraLogIntegracao(recurso, 0, QStringLiteral("Processo de Liberação de Viagem Concluído"), resposta_.texto,
                              url, romaneio(), resposta_.status, idApi);
        return true;
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception&) {
        vStatusCode = resposta_.status;
        vJsonEnvio = QStringLiteral("Apenas url: ") + url;
        vIdentificador = QStringLiteral("Processo de Liberação de Viagem Pendente");
        log_(QStringLiteral("Atenção! Falha na Liberação da Viagem - ") + resposta_.texto, kVermelho);
        platform::silentAbort();
    }
}

// Unlike the other operations, a failed request here returns false and does not abort, so the
// caller goes on; only a resource that does not open aborts.
bool MonitoramentoViagens::ReverterLiberacaoViagem(const QString& recurso, int idApi)
{
    log_(QStringLiteral("Cancelando Liberação de Viagem"), kPreto);
    if (!abreRecurso(idApi, recurso, QStringLiteral("ReverterLiberacaoViagem")))
        platform::silentAbort();
    const QString url = enderecoRota();
    resposta_ = Resposta{};
    try {
        chama("POST", url, QStringLiteral("{}"));
        // A readable status other than "REVERTED" is shown in red with the HTTP code and leaves
        // the romaneio's status untouched. The method still returns true, so true does not prove
        // that the release was reverted.
        if (statusDaResposta(resposta_.texto) != QLatin1String("REVERTED")) {
            log_(QStringLiteral("statuscode: ") + QString::number(resposta_.status) + QStringLiteral(" error: ")
                     + resposta_.texto,
                 kVermelho);
            return true;
        }
        vStatusCode = resposta_.status;
        statusRomaneio(0);
        log_(QStringLiteral("Liberação de Viagem Cancelada"), kVerde);
        RegistraLogIntegracao(recurso, 0, QStringLiteral("Processo de Cancelamento da Liberação de Viagem Concluído"),
                              resposta_.texto, url, romaneio(), resposta_.status, idApi);
        return true;
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception&) {
        // The failure is only shown on screen; the shared failure members keep what they held
        // before the call.
        log_(QStringLiteral("Atenção! Falha no Cancelamento da Liberação da Viagem - ") + resposta_.texto, kVermelho);
        return false;
    }
}

} // namespace trelm::integrations
