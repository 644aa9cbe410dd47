#pragma once
// The "OrdemCompraAnimais" document: an approved order (or one whose approval was undone) posted
// to the company's integration API with its header, payment forms and items. It is read on the
// module's session, so it sees the approval being written in the caller's transaction.

#include <QString>
#include <QVariant>

#include <nlohmann/json.hpp>

namespace trelm::purchase_orders {

inline constexpr const char* kApiWebhooks = "TolvemarWebhooks";
inline constexpr const char* kRecursoOrdemCompraAnimais = "OrdemCompraAnimais";

// The document of the order (`operacao` already the API's word: "insert", "delete", ...).
// Throws the message "Ordem de Compra Animais não foi encontrada, Verifique." when there is no
// such order.
nlohmann::ordered_json DocumentoOrdemCompraAnimais(const QString& idOrdem, const QString& operacao);

// Builds and posts the document: "OK" when the API accepted it or the resource is not enabled,
// otherwise the error's text.
QString Post_OrdemCompraAnimais(const QString& AId_OrdemCompraAnimais, const QString& AOperacao,
                                const QString& AJsonRetorno);

// The order's document posted after an approval ("I") or its undoing ("D"); raises "Erro ao
// comunicar com o WebHooks " with the cause when it was not accepted. Nothing when the resource
// is not configured.
void EnviaOrdemCompraWebhook(const QString& ordem, const QString& operacao);

} // namespace trelm::purchase_orders
