#pragma once
// Card payments of sales orders through the card-checkout API of the integration console: the
// payment link's creation, change, reading and deletion, the payment read by link or by checkout order number, and the capture
// and void of the pre-authorised amount. Each operation reads the order on a connector of its own
// (TTolvemarCheckoutConn), renews the API's access token when it has expired, calls the API and
// stores the outcome on the order and in its card history. No operation raises: each answers "OK"
// or the error's text.

#include <QString>

namespace trelm::db {
class Session;
}

namespace trelm::integrations {

class TCieloCheckout {
public:
    explicit TCieloCheckout(db::Session& dataBase) : dataBase_(dataBase) {}

    QString CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno);
    QString CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno);
    QString CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno);

    // The payment status code of a status name the API returns (0: a name it does not know).
    static int RetornaStatusPagamento(const QString& nome);

private:
    struct Operacao;
    QString executa(const QString& AIdPedido, QString& AJsonRetorno, const Operacao& op);

    db::Session& dataBase_;
};

} // namespace trelm::integrations
