#pragma once
// The integration-console REST connector of the card checkout: one REST resource of an API
// registered in the console (TRELM_MAT.INTEGRACAO_API by id, its resources by name), called and
// logged. It has a database connection of its own (the product role, the session's NLS settings,
// no company): its reads, the checkout's token updates and the log rows go through it. Nothing
// here raises to the caller: RequestJson answers "OK" or the error object's text.

#include "platform/http/HttpTransport.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace trelm::db {
class Session;
}

namespace trelm::integrations {

enum class TAutenticacao { BASIC, OAUTH2 };

class TTolvemarCheckoutConn {
public:
    // dataBase: the module's shared session; its "SERVER NAME", "USER NAME" and "PASSWORD" open
    // the connector's own connection, on first use. A failure to connect makes the calls fail.
    explicit TTolvemarCheckoutConn(db::Session& dataBase);
    ~TTolvemarCheckoutConn();
    TTolvemarCheckoutConn(const TTolvemarCheckoutConn&) = delete;
    TTolvemarCheckoutConn& operator=(const TTolvemarCheckoutConn&) = delete;

    // A resource of that name (ignoring case) for the API, and the API has an address.
    bool RecursoHabilitado(const QVariant& idApi, const QString& nomeRecurso);
    // The resource's service path; the name itself when the API has no such resource. The API id
    // must be a whole number.
    QString RetornaNomeServico(const QVariant& idApi, const QString& nomeRecurso);

    // Calls servico (+ "/" + parametro) of the API with the method of operacao's first letter
    // (I POST, U PUT, G GET, D DELETE, any other PATCH), json as the body of every method (a GET's
    // too) with the content type "application/json", and logs the call under recurso.
    // statusCode and jsonRetorno receive the answer. With verificaVigencia, a 404 with an empty
    // body for a link no longer valid (dataVigente false) answers the synthetic "EXPIRED" payment
    // and succeeds. Returns "OK" or the error object's text; never raises.
    QString RequestJson(const QVariant& idApi, const QString& operacao, const QString& servico, const QString& recurso,
                        const QString& idIntegracao, const QString& json, const QString& parametro, int& statusCode,
                        QString& jsonRetorno, const QString& metodoLog, TAutenticacao autenticacao,
                        bool verificaVigencia = false, bool dataVigente = true);

    // One row of trelm_mat.integracao_log for the resource, and the resource's pointer and last
    // message; a resource not registered writes nothing and an error is ignored.
    void GravaLogIntegracao(const QVariant& idApi, const QString& recurso, const QString& identificador,
                            const QString& resposta, const QString& requisicao, const QString& chave, int status,
                            const QString& metodoLog);

    // {"documento", "operacao", "id_integracao" (a number)}.
    static nlohmann::ordered_json RetornaHeadJson(const QString& documento, const QString& operacao,
                                                  long long idIntegracao);
    static QString RetornaOperacao(const QString& operacao);
    // The synthetic answer of a payment link no longer valid, created at `agora`.
    static QString RespostaExpirada(const QDateTime& agora);

    // The connector's own connection (opened on first use).
    db::Session& Conexao();
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

private:
    db::Session& dataBase_;
    std::unique_ptr<db::Session> conexao_;
    HttpTransport http_;
    std::function<QDateTime()> clock_;
};

} // namespace trelm::integrations
