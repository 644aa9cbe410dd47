/*
 * Sends documents to an integration API over HTTP and records the outcome in the integration log
 * tables. RequestJson reads the API's address and credentials, performs the call, judges the
 * answer, has logCall store it, and then returns text or raises EIntegracaoAPI. Resource lookups
 * run on the module's session, while the API data and the log use a second connection opened in
 * the constructor. The free functions at the top supply the credential rule, the status outcomes,
 * the error object and the envelope that these steps or other callers use.
 */
#include "framework/api/TConexao.h"

#include "framework/trelm/Database1.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/Settings.h"

#include <QStringList>
#include <QUrl>

namespace trelm {

namespace {

const QString kOutOfPattern = QStringLiteral(
    "Atenção Json fora do padrão esperado pelo Tolvemar ERP! Campos esperados: status e message, por favor verifique!");

// Status under which the log records a document that the API answered but did not accept
// (refused, or an answer out of pattern): a pending client-side integration.
constexpr int kStatusNaoAceito = 404;
// The same number as the literal 10061 tested in DesfechoPorStatus; change both together, or a
// refused connection is logged under another outcome.
constexpr int kStatusRecusada = 10061;

// Trimmed and upper-cased, so " insert" gives "I". Empty text gives an empty string, which matches
// none of the letters the callers test and so takes their fallback.
QString firstLetter(const QString& text)
{
    return text.trimmed().left(1).toUpper();
}

// Compact, on one line, with accented letters left as UTF-8. Invalid UTF-8 is replaced instead of
// making dump throw, so a bad byte in a database text does not stop the sending.
QString jsonText(const nlohmann::ordered_json& value)
{
    return QString::fromStdString(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace

// Credentials over plain HTTP travel in the clear: allowed only to the in-house hosts the
// installation names (TRELM_HTTP_PLAIN_HOSTS, comma-separated). An address without its scheme
// would be sent as plain HTTP too: it is taken as such.
bool CredenciaisEmClaroPermitidas(const QUrl& url)
{
    if (url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0)
        return true;
    if (url.scheme().compare(QStringLiteral("http"), Qt::CaseInsensitive) != 0)
        return false;
    const QString hosts = QString::fromStdString(platform::Settings::instance().value("TRELM_HTTP_PLAIN_HOSTS", ""));
    for (const QString& h : hosts.split(u',', Qt::SkipEmptyParts))
        if (h.trimmed().compare(url.host(), Qt::CaseInsensitive) == 0 && !url.host().isEmpty())
            return true;
    return false;
}

QString MensagemCredenciaisEmClaro(const QString& endereco)
{
    return QStringLiteral("O endereço %1 usa http:// sem criptografia e as credenciais iriam em texto claro. "
                          "Use https:// ou libere o endereço interno em TRELM_HTTP_PLAIN_HOSTS.")
        .arg(endereco);
}

// The third value becomes resolve_integracao in the log and is 0 for the 2xx band alone. For
// example 201 is concluded, 404 is pending on the client, 503 is pending on the server, and 10061
// is a refused connection. A number outside the bands, such as 0, takes the last line and also
// stays pending.
DesfechoIntegracao DesfechoPorStatus(int status)
{
    if (status >= 200 && status <= 299)
        return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0};
    if (status >= 300 && status <= 414)
        return {QStringLiteral("Integração Pendente (Cliente)"), QStringLiteral("Integração com pendências"), 1};
    if (status >= 500 && status <= 511)
        return {QStringLiteral("Integração Pendente (Servidor)"), QStringLiteral("Integração com pendências"), 1};
    if (status == 10061)
        return {QStringLiteral("Conexão Recusada (Servidor não está online)"), QStringLiteral("Não Houve Integração"), 1};
    return {QStringLiteral("ERRO DESCONHECIDO"), QStringLiteral("Integração com pendências"), 1};
}

// The word is stored in the log and is part of the match by which logCall finds earlier pending
// rows. Changing one would leave the rows already stored under the old word unresolved. Other
// letters, and empty text, give "PATCH".
QString IdentificadorOperacao(const QString& metodoLog)
{
    const QString l = firstLetter(metodoLog);
    if (l == u"I")
        return QStringLiteral("INCLUSÃO");
    if (l == u"U")
        return QStringLiteral("ALTERAÇÃO");
    if (l == u"G")
        return QStringLiteral("CONSULTA");
    if (l == u"D")
        return QStringLiteral("EXCLUSÃO");
    return QStringLiteral("PATCH");
}

// The errorCode is the text "404" whatever the failure was; the status that is logged travels
// separately.
QString ObjetoErro(const QString& message)
{
    nlohmann::ordered_json o;
    o["errorCode"] = "404";
    o["status"] = "Erro";
    o["message"] = message.toStdString();
    return jsonText(o);
}

// The keys are written in the order they are set here. dados is taken by value and moved in, so a
// caller that passes a temporary or uses std::move avoids copying a large document.
nlohmann::ordered_json MontaEnvelope(const QString& documento, const QString& operacao, long long idIntegracao,
                                     nlohmann::ordered_json dados)
{
    nlohmann::ordered_json e;
    e["documento"] = documento.toStdString();
    e["operacao"] = operacao.toStdString();
    e["id_integracao"] = idIntegracao;
    e["dados"] = std::move(dados);
    return e;
}

// What readApi found for one API. With found false the other members keep their defaults, and
// RequestJson stops before sending.
struct TConexao::Api {
    bool found = false;
    long long id = 0;
    QString nome;
    QString url; // without a trailing "/"
    QString usuario;
    QString senha;
};

// A failure handled by RequestJson's error branch: logged, then raised to the sender.
struct TConexao::Failure {
    int status;      // the status the log records
    QString message;
    bool transport;  // no answer came: statusCode receives the error number
};

std::unique_ptr<db::Session> ConexaoPropria(db::Session& dataBase, const QStringList& chaves,
                                            std::function<void(db::Session&)> depois)
{
    auto conexao = std::make_unique<db::Session>();
    QStringList params;
    // Each parameter is copied as "KEY=value" from the source session, so a name left out of
    // chaves is not carried over to the new connection.
    for (const QString& key : chaves)
        params << key + u'=' + dataBase.param(key);
    conexao->setParams(params);
    // Registered before open(), because it has to be in place when the connection is made. The
    // role is enabled first so that depois can already use objects granted through it. depois is
    // moved into the callback, so what it captures by reference must stay valid as long as the
    // session may connect.
    conexao->setAfterConnect([depois = std::move(depois)](db::Session& s) {
        HabilitaPapelProduto(s);
        if (depois)
            depois(s);
    });
    conexao->open();
    return conexao;
}

// The module session is held by reference and must outlive this object. If opening the second
// connection throws, construction ends there and the caller gets no client.
TConexao::TConexao(db::Session& dataBase)
    : dataBase_(dataBase),
      conexao_(ConexaoPropria(dataBase, {QStringLiteral("SERVER NAME"), QStringLiteral("USER NAME"),
                                         QStringLiteral("PASSWORD"), QStringLiteral("DEFAULT COMPANY")})),
      clock_([] { return QDateTime::currentDateTime(); })
{
}

// Defined here because the header only forward-declares db::Session, and unique_ptr needs the
// complete type to delete it.
TConexao::~TConexao() = default;

db::Session& TConexao::Conexao()
{
    return *conexao_;
}

void TConexao::setTimeouts(int connectMs, int totalMs)
{
    connectTimeoutMs_ = connectMs;
    timeoutMs_ = totalMs;
}

// Must not be empty: logCall calls it after drawing the log number, and an empty std::function
// throws there.
void TConexao::setClock(std::function<QDateTime()> clock)
{
    clock_ = std::move(clock);
}

// The resources of that name (ignoring case) under an API whose name contains nomeApi (ignoring
// case) and that has an address, first one first; on the module's session.
static db::Result enabledResources(db::Session& dataBase, const QString& nomeApi, const QString& nomeRecurso,
                                   const QString& origin)
{
    // The resource name must match whole, while the API name may be a fragment: "ERP" also finds
    // resources under "ERP Filial". Callers rely on the order by id when they take row 0.
    db::Params p;
    p.set(QStringLiteral("nome_recurso"), nomeRecurso).set(QStringLiteral("nome_api"), nomeApi);
    return dataBase.execute(QStringLiteral(
        "SELECT rec.stored_procedure"
        "  FROM trelm_mat.integracao_recurso rec"
        "  JOIN trelm_mat.integracao_api api ON api.id_integracao_api = rec.id_integracao_api"
        " WHERE UPPER(rec.nome_recurso) = UPPER(:nome_recurso)"
        "   AND INSTR(UPPER(api.nome), UPPER(:nome_api)) > 0"
        "   AND api.url IS NOT NULL"
        " ORDER BY rec.id_integracao_recurso"), p, origin);
}

bool TConexao::RecursoHabilitado(const QString& nomeApi, const QString& nomeRecurso)
{
    return enabledResources(dataBase_, nomeApi, nomeRecurso, QStringLiteral("RecursoHabilitado")).rowCount() > 0;
}

// The lowest resource id wins when several match. The resource's own name is the fallback both
// when no row is found and when the first row has no path.
QString TConexao::RetornaNomeServico(const QString& nomeApi, const QString& nomeRecurso)
{
    const db::Result r = enabledResources(dataBase_, nomeApi, nomeRecurso, QStringLiteral("RetornaNomeServico"));
    if (r.rowCount() == 0 || r.value(0, 0).toString().isEmpty())
        return nomeRecurso;
    return r.value(0, 0).toString();
}

QString TConexao::RetornaOperacao(const QString& operacao)
{
    const QString l = firstLetter(operacao);
    if (l == u"D")
        return QStringLiteral("delete");
    if (l == u"I")
        return QStringLiteral("insert");
    return QStringLiteral("update");
}

// Here the API name must match whole, ignoring case, unlike the fragment match in
// enabledResources. With duplicate names the lowest id is used.
TConexao::Api TConexao::readApi(const QString& nomeApi)
{
    db::Params p;
    p.set(QStringLiteral("nome_api"), nomeApi.toUpper());
    const db::Result r = conexao_->execute(QStringLiteral(
        "SELECT api.id_integracao_api, api.nome, api.url,"
        " trim(api.usuario) usuario, trim(api.senha) senha"
        " FROM trelm_mat.integracao_api api"
        " WHERE UPPER(nome) = :nome_api"
        " ORDER BY api.id_integracao_api"), p, QStringLiteral("TDadosAPI"));
    Api api;
    if (r.rowCount() == 0)
        return api;
    api.found = true;
    api.id = r.value(0, 0).toLongLong();
    api.nome = r.value(0, 1).toString();
    api.url = r.value(0, 2).toString();
    if (api.url.endsWith(u'/'))
        api.url.chop(1);
    api.usuario = r.value(0, 3).toString();
    api.senha = r.value(0, 4).toString();
    return api;
}

QString TConexao::RequestJson(const QString& nomeApi, const QString& operacao, const QString& servico,
                              const QString& idIntegracao, const nlohmann::ordered_json& json, int& statusCode,
                              const QString& metodoLog, const QString& jsonRetorno)
{
    // Cleared first, so the caller reads 0 when the call ends before anything was sent.
    statusCode = 0;
    const QString jsonEnvio = jsonText(json);

    // Any letter but I, U or D leaves the method empty: nothing is sent, and the empty answer then
    // fails the pattern check below and is logged and raised as such.
    QByteArray method;
    const QString letter = firstLetter(operacao);
    if (letter == u"I")
        method = "POST";
    else if (letter == u"U")
        method = "PUT";
    else if (letter == u"D")
        method = "DELETE";

    // A missing API or address is not raised or logged: the caller receives an error object as
    // text and must look at it.
    const Api api = readApi(nomeApi);
    if (!api.found || api.url.isEmpty())
        return ObjetoErro(QStringLiteral("URL API não informado."));

    // Exactly "N", in upper case, asks for the short answer; with any other value a refused
    // document is returned and not raised.
    const bool somenteStatus = jsonRetorno == u"N";
    QString answer;
    try {
        if (!method.isEmpty()) {
            HttpExchange x;
            x.method = method;
            x.url = api.url + u'/' + servico;
            x.body = jsonEnvio.toUtf8();
            x.user = api.usuario;
            x.password = api.senha;
            // Tested before perform, so no credential leaves. The exception is not a Failure, so
            // it passes the catch below without being logged.
            if ((!x.user.isEmpty() || !x.password.isEmpty()) && !CredenciaisEmClaroPermitidas(QUrl(x.url)))
                throw EIntegracaoAPI(
                    QStringLiteral("O recurso %1 da API %2 não foi chamado: o endereço %3 usa http:// sem criptografia "
                                   "e o usuário e a senha da API iriam em texto claro. Use https:// ou, para um "
                                   "endereço interno, libere-o na configuração TRELM_HTTP_PLAIN_HOSTS.")
                        .arg(servico, api.nome, api.url));
            x.headers = {"Content-Type: application/json",
                         "Content-Encoding: UTF-8",
                         "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
                         "User-Agent: Mozilla/3.0 (compatible; Indy Library)"};
            x.connectTimeoutMs = connectTimeoutMs_;
            x.timeoutMs = timeoutMs_;
            const HttpOutcome out = http_.perform(x);
            // No HTTP answer at all. The transport flag makes the catch below hand the error
            // number to the caller in statusCode.
            if (!out.answered)
                throw Failure{out.errorCode, out.errorMessage, true};
            statusCode = int(out.status);
            // An HTTP error status still counts as an answer: its body is returned as it came,
            // without the pattern check. A 403 with a blank body is given an error object, so the
            // caller has a text to show.
            if (out.status < 200 || out.status > 299) {
                const QString body = QString::fromUtf8(out.body);
                const QString result = out.status == 403 && body.trimmed().isEmpty()
                    ? ObjetoErro(QStringLiteral("403 : Permissão negada"))
                    : body;
                logCall(api, servico, metodoLog, idIntegracao, statusCode, jsonEnvio, QString(), QString());
                return result;
            }
            answer = QString::fromUtf8(out.body);
        }

        // The 10 is the length of the key with its two quotes. Including the quotes keeps a longer
        // key such as "mensagem_erro" from matching, and only the first occurrence is renamed.
        const qsizetype at = answer.indexOf(u"\"mensagem\"");
        if (at >= 0)
            answer.replace(at, 10, QStringLiteral("\"message\""));
        // A plain text search, so the words may sit anywhere, even inside a value. That is why the
        // code below still handles a document without a top-level status or message.
        if (!answer.contains(u"status") || !answer.contains(u"message"))
            throw Failure{kStatusNaoAceito, kOutOfPattern, false};
        // Parsing with exceptions off gives a discarded value for bad JSON; a parse exception
        // would not be a Failure and would leave without a log row.
        const auto doc = nlohmann::ordered_json::parse(answer.toStdString(), nullptr, false);
        if (doc.is_discarded() || !doc.is_object())
            throw Failure{kStatusNaoAceito, kOutOfPattern, false};

        const auto status = doc.find("status");
        // Just the string "OK" is acceptance: "ok", 200 or true count as refusals. A document
        // without a status key is not treated as refused.
        if (status != doc.end() && !(status->is_string() && status->get<std::string>() == "OK")) {
            // Refused by the API: pending, never concluded.
            const auto message = doc.find("message");
            // A string message is taken without its quotes, any other type as its JSON text, and
            // with no message the whole answer serves.
            const QString text = message == doc.end() ? answer
                : message->is_string() ? QString::fromStdString(message->get<std::string>())
                                       : QString::fromStdString(message->dump());
            // With "N" the catch below does the logging, otherwise the next line does, so a
            // refusal is logged once. The log gets 404 while statusCode keeps the HTTP status, for
            // example 200.
            if (somenteStatus)
                throw Failure{kStatusNaoAceito, text, false};
            logCall(api, servico, metodoLog, idIntegracao, kStatusNaoAceito, jsonEnvio, answer, text);
            return answer;
        }

        // logCall may throw inside this try, but what it throws is not a Failure, so it goes
        // straight to the caller and the call is not logged a second time.
        logCall(api, servico, metodoLog, idIntegracao, statusCode, jsonEnvio, answer, QString());
        if (!somenteStatus || status == doc.end())
            return answer;
        return QStringLiteral("OK");
    } catch (const Failure& f) {
        // A refused connection keeps its number; any other failure (timeout, unreachable host,
        // reset, a certificate, an answer out of pattern) is pending on the client's side.
        const int status = f.status == kStatusRecusada ? kStatusRecusada : kStatusNaoAceito;
        // After an answered call the caller keeps the real HTTP status. After a transport failure
        // it receives 10061 or, for any other error number, 404.
        if (f.transport)
            statusCode = status;
        // If an answer arrived it is logged as it came, with the failure text as the message.
        // Otherwise the log stores an error object built from the failure, and logCall repeats it
        // as the message.
        const bool kept = !answer.isEmpty();
        const QString result = kept ? answer : ObjetoErro(f.message);
        logCall(api, servico, metodoLog, idIntegracao, status, jsonEnvio, result, kept ? f.message : QString());
        throw EIntegracaoAPI(f.message);
    }
}

// Finds the resource, inserts the log row, closes earlier pending rows and, when there were none,
// updates the resource. The order matters: the second step needs the resource id, and the third
// needs the new row's number.
void TConexao::logCall(const Api& api, const QString& servico, const QString& metodoLog, const QString& chave,
                       int status, const QString& jsonEnvio, const QString& jsonRetorno, const QString& mensagem)
{
    const QString identificador = IdentificadorOperacao(metodoLog);
    const DesfechoIntegracao desfecho = DesfechoPorStatus(status);
    const QString mensagemRetorno = mensagem.isEmpty() ? jsonRetorno : mensagem;
    db::Session& s = *conexao_;

    // The resource: named by the resource of the API whose path is this service, else the
    // service itself; then the first resource of that name whose path holds the service.
    db::Params p;
    p.set(QStringLiteral("id_api"), api.id).set(QStringLiteral("servico"), servico);
    db::Result r = s.execute(QStringLiteral(
        "SELECT rec.nome_recurso FROM trelm_mat.integracao_recurso rec"
        " WHERE rec.id_integracao_api = :id_api AND UPPER(rec.stored_procedure) = UPPER(:servico)"
        " ORDER BY rec.id_integracao_recurso FETCH FIRST 1 ROWS ONLY"), p, QStringLiteral("TIntegracaoRecurso"));
    const QString nomeRecurso = r.rowCount() > 0 && !r.value(0, 0).toString().isEmpty()
        ? r.value(0, 0).toString() : servico;

    p.clear();
    p.set(QStringLiteral("nome_recurso"), nomeRecurso).set(QStringLiteral("stored_procedure"), servico.toUpper());
    r = s.execute(QStringLiteral(
        "SELECT rec.id_integracao_recurso FROM trelm_mat.integracao_recurso rec"
        " WHERE UPPER(rec.nome_recurso) = UPPER(:nome_recurso)"
        "   AND INSTR(UPPER(rec.stored_procedure), :stored_procedure) > 0"
        " ORDER BY rec.id_integracao_recurso FETCH FIRST 1 ROWS ONLY"), p, QStringLiteral("TIntegracaoRecurso"));
    // A service that matches no registered resource leaves no log row, and the call's result is
    // not affected.
    if (r.rowCount() == 0)
        return;
    const long long idRecurso = r.value(0, 0).toLongLong();

    // The number is drawn before the insert because it is used twice: as the new row's id and as
    // the reference written into the rows it resolves.
    long long idLog = 0;
    try {
        idLog = s.execute(QStringLiteral("SELECT trelm_mat.sq_integracao_log.NEXTVAL FROM dual")).value(0, 0).toLongLong();
    } catch (const db::DatabaseError&) {
        throw EIntegracaoAPI(QStringLiteral("Sequence trelm_mat.sq_integracao_log não existe!"));
    }
    // Read once, so the log row and the resource's ponteiro_integracao carry the same moment.
    const QDateTime agora = clock_();

    p.clear();
    p.set(QStringLiteral("id"), idLog)
        .set(QStringLiteral("recurso"), idRecurso)
        .set(QStringLiteral("momento"), agora, db::FieldType::DateTime)
        .set(QStringLiteral("identificador"), identificador)
        .set(QStringLiteral("chave"), chave)
        .set(QStringLiteral("situacao"), desfecho.situacao)
        .set(QStringLiteral("envio"), jsonEnvio, db::FieldType::Memo)
        .set(QStringLiteral("retorno"), jsonRetorno, db::FieldType::Memo)
        .set(QStringLiteral("mensagem"), mensagemRetorno, db::FieldType::Memo)
        .set(QStringLiteral("resolve"), desfecho.resolveIntegracao);
    s.execute(QStringLiteral(
        "INSERT INTO trelm_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log,"
        " identificador, chave, situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao)"
        " VALUES (:id, :recurso, :momento, :identificador, :chave, :situacao, :envio, :retorno, :mensagem,"
        " :resolve)"), p, QStringLiteral("TIntegracaoLog"));

    // Earlier pending calls of the same resource, operation and key are resolved by this one
    // (written after the new row, which they then refer to).
    p.clear();
    // Say row 50 is pending for key 123 and a retry becomes row 57: row 50 gets
    // id_resolve_integracao 57 and resolve_integracao 0. This happens even if the retry failed,
    // since row 57 is then itself pending. The test on the lower id keeps the new row from
    // resolving itself.
    p.set(QStringLiteral("novo"), idLog)
        .set(QStringLiteral("recurso"), idRecurso)
        .set(QStringLiteral("identificador"), identificador)
        .set(QStringLiteral("chave"), chave);
    const long long resolvidas = s.execute(QStringLiteral(
        "UPDATE trelm_mat.integracao_log"
        "   SET id_resolve_integracao = :novo, resolve_integracao = 0"
        " WHERE id_integracao_recurso = :recurso AND id_integracao_log < :novo"
        "   AND identificador = :identificador AND chave = :chave AND resolve_integracao = 1"),
        p, QStringLiteral("TIntegracaoLog")).rowsAffected();

    // The resource's moment and last message move only when no earlier row was closed; in the
    // example above the retry leaves both as they were.
    if (resolvidas == 0) {
        p.clear();
        p.set(QStringLiteral("momento"), agora, db::FieldType::DateTime)
            .set(QStringLiteral("mensagem"), desfecho.ultimaMensagem)
            .set(QStringLiteral("recurso"), idRecurso);
        s.execute(QStringLiteral(
            "UPDATE trelm_mat.integracao_recurso SET ponteiro_integracao = :momento, ultima_mensagem = :mensagem"
            " WHERE id_integracao_recurso = :recurso"), p, QStringLiteral("TIntegracaoRecurso"));
    }
}

} // namespace trelm
