#pragma once
// The settlement document for the company's integration API: posted when a settlement is closed
// ("insert") or released ("delete"). Built from four statements on the module's session, so it
// sees the caller's open work, and sent through the integration API client, which logs the call.

#include <QString>

#include <nlohmann/json.hpp>

namespace trelm::db {
class Session;
}

namespace trelm::invoicing {

inline constexpr const char* kApiWebhooks = "TolvemarWebhooks";
inline constexpr const char* kRecursoAcertoPecuarista = "AcertoPecuarista";

class TAcertoPecuarista {
public:
    explicit TAcertoPecuarista(db::Session& dataBase);

    // "OK" when the document was accepted or the resource is not enabled (nothing is read or
    // sent then); otherwise the message of what went wrong. Raises nothing.
    QString Post_AcertoPecuarista(const QString& AId_Acerto, const QString& AOperacao, const QString& AJsonRetorno);

    // The "dados" object of a settlement (throws the document's own refusals as
    // std::runtime_error with their texts).
    nlohmann::ordered_json DadosAcerto(long long idAcerto);

private:
    db::Session& dataBase_;
};

// Sends the settlement's document when the webhook resource is active; a result other than "OK"
// raises "Erro ao comunicar com o WebHooks \r" + the result (std::runtime_error).
void EnviaWebhookAcertoPecuarista(const QString& idAcerto, const QString& operacao);

} // namespace trelm::invoicing
