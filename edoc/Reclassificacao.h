#pragma once
// The stock reclassification document: products that change code through a reclassification
// production table ("OP"), a reclassifying incoming invoice ("NF"), the lots of a loading list
// ("FAT") or the deboning of composed products ("EP"), posted as JSON to the company's
// integration API (API "TolvemarWebhooks", resource "Reclassificacao").

#include <QString>

namespace trelm::db {
class Session;
}

namespace trelm::edoc {

class TReclassificacao {
public:
    explicit TReclassificacao(db::Session& dataBase) : dataBase_(dataBase) {}

    // Sends the reclassification `AId_Reclassificacao` of kind `ATipoReclassificacao` with the
    // operation letter `AOperacao` ("I", "U", "D"; always an HTTP POST). Returns "OK" when the
    // API accepted it or when there was nothing to send (resource disabled, no such
    // reclassification); otherwise the error text. Never throws. `AJsonRetorno` "N": the answer's
    // "status" is read; anything else returns the whole answer.
    QString Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                 const QString& ATipoReclassificacao, const QString& AJsonRetorno = QStringLiteral("N"));

private:
    db::Session& dataBase_;
};

} // namespace trelm::edoc
