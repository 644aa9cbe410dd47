#pragma once

#include "platform/http/HttpTransport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <stdexcept>

namespace trelm::db {
class Session;
}

namespace trelm {

// A failure of a call to the integration API that the client raises to the document sender
// (answer out of pattern, document refused, no connection). The message is meant for the user.
class EIntegracaoAPI : public std::runtime_error {
public:
    explicit EIntegracaoAPI(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// How a call ends up in the integration log, by its status (HTTP status or socket error number).
struct DesfechoIntegracao {
    QString situacao;        // integracao_log.situacao
    QString ultimaMensagem;  // integracao_recurso.ultima_mensagem
    int resolveIntegracao;   // 1 = still pending
};
DesfechoIntegracao DesfechoPorStatus(int status);

// Operation word of the log from the first letter of the log's method ("INCLUSÃO" ...).
QString IdentificadorOperacao(const QString& metodoLog);

// Whether credentials (a user and password, a token, a password in a cookie or a message) may go
// to `url`: always over https://; over plain http:// only to the in-house hosts the installation
// names (TRELM_HTTP_PLAIN_HOSTS); never to an address without a scheme or with another one. Every
// client of the module that sends a credential asks here first.
bool CredenciaisEmClaroPermitidas(const QUrl& url);
// The refusal of a client that did not send its credentials to `endereco` (plain http to a host
// the installation does not name).
QString MensagemCredenciaisEmClaro(const QString& endereco);

// {"errorCode":"404","status":"Erro","message": text}, as text.
QString ObjetoErro(const QString& message);

// The common envelope of a document sent to the integration API.
nlohmann::ordered_json MontaEnvelope(const QString& documento, const QString& operacao,
                                     long long idIntegracao, nlohmann::ordered_json dados);

// A database connection of the caller's own, from the module session's connection parameters
// named in `chaves` ("SERVER NAME", "USER NAME", "PASSWORD" and, for a company, "DEFAULT
// COMPANY"); after connecting, the product role is enabled and then `depois` runs. Opened here;
// a failure to connect is raised (trelm::db::DatabaseError).
std::unique_ptr<db::Session> ConexaoPropria(db::Session& dataBase, const QStringList& chaves,
                                            std::function<void(db::Session&)> depois = {});

// Client of the company's integration API. A document sender creates it for one sending (it opens
// a database connection of its own from the parameters of the module's session), asks whether its
// resource is enabled, posts the document with RequestJson and frees it. Every call is logged in
// trelm_mat.integracao_log through the client's own connection, committed at once, so the log
// stays whatever the caller's transaction does.
class TConexao {
public:
    // dataBase: the module's shared session ("Data_Base"); its "SERVER NAME", "USER NAME",
    // "PASSWORD" and "DEFAULT COMPANY" open the client's own connection, which then enables the
    // product role. A failure to connect is raised (trelm::db::DatabaseError).
    explicit TConexao(db::Session& dataBase);
    ~TConexao();
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    // On the module's session: a resource of that name (ignoring case) under an API whose name
    // contains nomeApi (ignoring case) and that has an address.
    bool RecursoHabilitado(const QString& nomeApi, const QString& nomeRecurso);
    // The resource's service path under those conditions; nomeRecurso when there is none.
    QString RetornaNomeServico(const QString& nomeApi, const QString& nomeRecurso);
    // "delete" for "D...", "insert" for "I...", "update" otherwise.
    static QString RetornaOperacao(const QString& operacao);

    // Sends json to the API's address + "/" + servico with the method of operacao's first letter
    // (I POST, U PUT, D DELETE), logs the call, and returns the answer (jsonRetorno "N": "OK"
    // when the API accepted the document). statusCode receives the HTTP status or the error
    // number. Throws EIntegracaoAPI for an answer out of pattern, a refused document (with "N")
    // and transport failures; HTTP error statuses are returned as text. An API with a user or
    // password on a plain http:// address is not called (EIntegracaoAPI, nothing logged) unless
    // the installation names its host in TRELM_HTTP_PLAIN_HOSTS.
    QString RequestJson(const QString& nomeApi, const QString& operacao, const QString& servico,
                        const QString& idIntegracao, const nlohmann::ordered_json& json, int& statusCode,
                        const QString& metodoLog, const QString& jsonRetorno);

    // The client's own connection.
    db::Session& Conexao();

    void setTimeouts(int connectMs, int totalMs);
    void setClock(std::function<QDateTime()> clock);

private:
    struct Api;
    struct Failure;
    Api readApi(const QString& nomeApi);
    void logCall(const Api& api, const QString& servico, const QString& metodoLog, const QString& chave,
                 int status, const QString& jsonEnvio, const QString& jsonRetorno, const QString& mensagem);

    db::Session& dataBase_;
    std::unique_ptr<db::Session> conexao_;
    HttpTransport http_;
    int connectTimeoutMs_ = 15000;
    int timeoutMs_ = 60000;
    std::function<QDateTime()> clock_;
};

} // namespace trelm
