/*
 * Calls REST resources registered in the console tables and records each outcome there.
 * RequestJson reads the API's address and credentials, sends one HTTP request, then hands the
 * answer or an error object to GravaLogIntegracao, which finds the resource by name, inserts a log
 * row and updates the resource's pointer. Both work through Conexao, which opens one lazily
 * created session and reuses it for the lookups too. The caller normally obtains the service path
 * from RetornaNomeServico first, since RequestJson takes it as an argument and does not look it
 * up.
 */
#include "integrations/TolvemarCheckoutConn.h"

#include "framework/api/TConexao.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"

#include <QTimeZone>

namespace trelm::integrations {

namespace {

// Trims before taking the letter, so " insert" gives "I"; empty or blank text gives an empty
// string, which metodo turns into PATCH.
QString primeiraLetra(const QString& t) { return t.trimmed().left(1).toUpper(); }

QByteArray metodo(const QString& operacao)
{
    const QString l = primeiraLetra(operacao);
    if (l == u"I")
        return "POST";
    if (l == u"U")
        return "PUT";
    if (l == u"G")
        return "GET";
    if (l == u"D")
        return "DELETE";
    return "PATCH";
}

// A failure of a call: its message becomes the error object.
struct Falha {
    // Falha does not derive from std::exception, so RequestJson's inner handler catches it and
    // logs the call, while database errors pass on to the outer handler and are returned unlogged.
    QString mensagem;
};

struct Api {
    bool achou = false;
    QString url, usuario, senha, token;
};

} // namespace

// Opens no connection here. The shared session is kept by reference, so it must outlive this
// object. The clock is a replaceable function because it stamps both the log rows and the
// synthetic expired answer.
TTolvemarCheckoutConn::TTolvemarCheckoutConn(db::Session& dataBase)
    : dataBase_(dataBase), clock_([] { return QDateTime::currentDateTime(); })
{
}

// Defined here, where Session is a complete type: the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
TTolvemarCheckoutConn::~TTolvemarCheckoutConn() = default;

db::Session& TTolvemarCheckoutConn::Conexao()
{
    // conexao_ is assigned only once ConexaoPropria has returned, so an attempt that throws leaves
    // it null and the next call tries again from the start.
    if (!conexao_)
        conexao_ = ConexaoPropria(dataBase_,
                                  {QStringLiteral("SERVER NAME"), QStringLiteral("USER NAME"), QStringLiteral("PASSWORD")},
                                  [](db::Session& s) { s.execute(QStringLiteral(" BEGIN TRELM.SET_NLS_PARAMETERS; END;")); });
    // The connector's own link reconnects by itself when it dropped (a server restart, an idle
    // time-out), unless a transaction was open on it: that work is lost and must be seen failing.
    else if (!conexao_->isConnected() && !conexao_->inTransaction()) {
        conexao_->close();
        conexao_->open();
    }
    // The reference stays owned by this object; callers must not keep it beyond the connector's
    // life.
    return *conexao_;
}

// Unlike RequestJson, this has no handler of its own: a database error reaches the caller instead
// of reading as false.
bool TTolvemarCheckoutConn::RecursoHabilitado(const QVariant& idApi, const QString& nomeRecurso)
{
    db::Params p;
    p.set(QStringLiteral("ID_API"), idApi, db::FieldType::Integer).set(QStringLiteral("RECURSO"), nomeRecurso);
    return Conexao()
               .execute(QStringLiteral("SELECT R.ID_INTEGRACAO_RECURSO FROM TRELM_MAT.INTEGRACAO_RECURSO R "
                                       "INNER JOIN TRELM_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API "
                                       "WHERE R.ID_INTEGRACAO_API = :ID_API AND UPPER(R.NOME_RECURSO) = UPPER(:RECURSO) "
                                       "AND A.URL IS NOT NULL"),
                        p, QStringLiteral("RecursoHabilitado"))
               .rowCount()
           > 0;
}

QString TTolvemarCheckoutConn::RetornaNomeServico(const QVariant& idApi, const QString& nomeRecurso)
{
    db::Params p;
    p.set(QStringLiteral("ID_API"), idApi, db::FieldType::Integer).set(QStringLiteral("RECURSO"), nomeRecurso);
    const db::Result r = Conexao().execute(
        QStringLiteral("SELECT STORED_PROCEDURE FROM TRELM_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_API = :ID_API "
                       "AND UPPER(NOME_RECURSO) = UPPER(:RECURSO) ORDER BY ID_INTEGRACAO_RECURSO"),
        p, QStringLiteral("TIntegracaoRecurso"));
    // The fallback covers a missing row only: a registered resource with a null STORED_PROCEDURE
    // does not fall back to its name. If the name is registered twice, the lowest
    // ID_INTEGRACAO_RECURSO wins, the same row GravaLogIntegracao picks.
    return r.rowCount() ? r.value(0, 0).toString() : nomeRecurso;
}

QString TTolvemarCheckoutConn::RetornaOperacao(const QString& operacao)
{
    return TConexao::RetornaOperacao(operacao);
}

nlohmann::ordered_json TTolvemarCheckoutConn::RetornaHeadJson(const QString& documento, const QString& operacao,
                                                              long long idIntegracao)
{
    // Reuses the full envelope so the header fields are built in one place; the null payload is
    // only a placeholder and its "dados" key is removed afterwards.
    nlohmann::ordered_json j = MontaEnvelope(documento, operacao, idIntegracao, nullptr);
    j.erase("dados");
    return j;
}

QString TTolvemarCheckoutConn::RespostaExpirada(const QDateTime& agora)
{
    // One UTC text serves all three createdDate fields, so they agree exactly. A clock reading
    // 09:00 at UTC-3 is written as 12:00:00.000Z.
    const std::string criado = agora.toUTC().toString(Qt::ISODateWithMs).toStdString();
    nlohmann::ordered_json pagamento;
    // The objects are built from the inside out because each is copied into its parent: the
    // payment must be complete before the order takes it, and the order before the root does. The
    // "$id" values number them from the outside: root 1, order 2, payment 3. Amounts and counts
    // are strings here, not numbers.
    pagamento["$id"] = "3";
    pagamento["price"] = "0";
    pagamento["numberOfPayments"] = "1";
    pagamento["createdDate"] = criado;
    pagamento["status"] = "EXPIRED";
    nlohmann::ordered_json pedido;
    pedido["$id"] = "2";
    pedido["orderNumber"] = "";
    pedido["createdDate"] = criado;
    pedido["payment"] = pagamento;
    nlohmann::ordered_json r;
    r["$id"] = "1";
    r["productId"] = "";
    r["createdDate"] = criado;
    r["orders"] = nlohmann::ordered_json::array({pedido});
    return QString::fromStdString(r.dump());
}

QString TTolvemarCheckoutConn::RequestJson(const QVariant& idApi, const QString& operacao, const QString& servico,
                                           const QString& recurso, const QString& idIntegracao, const QString& json,
                                           const QString& parametro, int& statusCode, QString& jsonRetorno,
                                           const QString& metodoLog, TAutenticacao autenticacao,
                                           bool verificaVigencia, bool dataVigente)
{
    // Cleared before anything can fail, so a call that ends without an answer does not leave the
    // previous call's text with the caller. statusCode is not reset: it keeps the value passed in
    // until an answer or the missing-address case sets it.
    jsonRetorno.clear();
    try {
        try {
            const QByteArray verbo = metodo(operacao);
            db::Params p;
            p.set(QStringLiteral("ID_API"), idApi, db::FieldType::Integer);
            const db::Result a = Conexao().execute(
                QStringLiteral("SELECT ID_INTEGRACAO_API, NOME, URL, TRIM(USUARIO) USUARIO, TRIM(SENHA) SENHA, "
                               "TRIM(TOKEN) TOKEN FROM TRELM_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :ID_API"),
                p, QStringLiteral("TDadosAPI"));
            QString base = a.rowCount() ? a.value(0, QStringLiteral("URL")).toString() : QString();
            // Covers both an unknown API id and a row without an address. Past this point the row
            // is known to exist, so the credential reads below may use row 0. Setting 500 makes
            // the caller and the log see a failure status rather than the value passed in.
            if (base.isEmpty()) {
                statusCode = 500;
                jsonRetorno = ObjetoErro(QStringLiteral("URL API não informado."));
                throw Falha{QStringLiteral("URL API não informado.")};
            }
            // Avoids a doubled slash in the join below. A base of "base/" with servico "orders"
            // and parametro "15" gives "base/orders/15"; without parametro it gives "base/orders",
            // with no slash at the end. Only one trailing slash is removed.
            if (base.endsWith(u'/'))
                base.chop(1);
            HttpExchange x;
            x.method = verbo;
            x.url = base + u'/' + servico + (parametro.isEmpty() ? QString() : u'/' + parametro);
            x.connectTimeoutMs = 30000;
            x.timeoutMs = 30000;
            x.followRedirects = true;
            // Credentials come from the API's row: BASIC uses the user and password columns, any
            // other value the stored token as a bearer header. The token is read on each call, so
            // an updated one takes effect at the next request.
            if (autenticacao == TAutenticacao::BASIC) {
                x.user = a.value(0, QStringLiteral("USUARIO")).toString();
                x.password = a.value(0, QStringLiteral("SENHA")).toString();
            } else {
                x.headers.append("Authorization: Bearer " + a.value(0, QStringLiteral("TOKEN")).toString().toUtf8());
            }
            // Credentials go in the clear over plain http only to the hosts the installation allows.
            if (!CredenciaisEmClaroPermitidas(QUrl(x.url)))
                throw Falha{QStringLiteral("Erro ao executar: o endereço %1 usa http:// sem criptografia e as "
                                           "credenciais da API iriam em texto claro. Use https:// ou libere o endereço "
                                           "interno em TRELM_HTTP_PLAIN_HOSTS.")
                                .arg(base)};
            // Every method carries the caller's JSON, a read too: the checkout's reads send "{}".
            x.body = json.toUtf8();
            x.bodyWithGet = true;
            x.headers.append("Content-Type: application/json");
            const HttpOutcome out = http_.perform(x);
            if (!out.answered) // no answer: the status stays the caller's (normally 0)
                throw Falha{QStringLiteral("Erro ao executar ")};
            const QString conteudo = QString::fromUtf8(out.body);
            // Body and status are handed over before the status is judged, so on a rejected call
            // the caller still gets the server's raw text here, while the return value is the
            // error object wrapping it.
            jsonRetorno = conteudo;
            statusCode = int(out.status);
            if (statusCode >= 300) {
                // All four conditions must hold. A 404 with an empty body and dataVigente false
                // returns "OK" with the expired payment, yet statusCode stays 404; the same 404
                // with any text in its body is a failure.
                if (verificaVigencia && conteudo.isEmpty() && statusCode == 404 && !dataVigente)
                    jsonRetorno = RespostaExpirada(clock_());
                else
                    throw Falha{QStringLiteral("Erro ao executar ") + conteudo};
            }
            // Logs what the server really sent: for an expired link that is the empty body with
            // status 404, not the synthetic answer. The log swallows its own exceptions, so a
            // failed insert cannot turn this "OK" into an error.
            GravaLogIntegracao(idApi, recurso, QString(), conteudo, json, idIntegracao, statusCode, metodoLog);
            return QStringLiteral("OK");
        } catch (const Falha& f) {
            const QString erro = ObjetoErro(f.mensagem);
            // The log receives the error object, not the raw body alone. When no answer came, the
            // status logged is the one the caller passed in.
            GravaLogIntegracao(idApi, recurso, QString(), erro, json, idIntegracao, statusCode, metodoLog);
            return erro;
        }
    } catch (const std::exception& e) {
        // Reached by failures outside the HTTP outcome, such as a connection that cannot open or a
        // failing address query.
        return ObjetoErro(QString::fromUtf8(e.what()));
    }
}

void TTolvemarCheckoutConn::GravaLogIntegracao(const QVariant& idApi, const QString& recurso,
                                               const QString& identificador, const QString& resposta,
                                               const QString& requisicao, const QString& chave, int status,
                                               const QString& metodoLog)
{
    try {
        db::Session& s = Conexao();
        db::Params p;
        p.set(QStringLiteral("ID_API"), idApi, db::FieldType::Integer).set(QStringLiteral("RECURSO"), recurso);
        const db::Result r = s.execute(
            QStringLiteral("SELECT ID_INTEGRACAO_RECURSO FROM TRELM_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_API = :ID_API "
                           "AND UPPER(NOME_RECURSO) = UPPER(:RECURSO) ORDER BY ID_INTEGRACAO_RECURSO"),
            p, QStringLiteral("TIntegracaoRecurso"));
        // Returns before NEXTVAL, so an unregistered resource uses up no log number.
        if (r.rowCount() == 0)
            return;
        const QVariant idRecurso = r.value(0, 0);
        const db::Result seq = s.execute(QStringLiteral("SELECT TRELM_MAT.SQ_INTEGRACAO_LOG.NEXTVAL SEQUENCIAL FROM DUAL"));
        // The outcome depends on the status alone, not on the response text.
        const DesfechoIntegracao d = DesfechoPorStatus(status);
        const QString palavra = IdentificadorOperacao(metodoLog);
        // Read once, so the log row's timestamp and the resource's pointer carry the same moment.
        const QDateTime agora = clock_();
        db::Params l;
        // RequestJson passes an empty identificador, so its rows hold just the operation word; a
        // direct caller's identifier goes before that word, separated by a space.
        l.set(QStringLiteral("ID"), seq.value(0, 0))
            .set(QStringLiteral("RECURSO"), idRecurso)
            .set(QStringLiteral("AGORA"), agora, db::FieldType::DateTime)
            .set(QStringLiteral("IDENT"), identificador.isEmpty() ? palavra : identificador + u' ' + palavra)
            .set(QStringLiteral("CHAVE"), chave)
            .set(QStringLiteral("SITUACAO"), d.situacao)
            .set(QStringLiteral("RESOLVE"), d.resolveIntegracao)
            .set(QStringLiteral("ENVIO"), requisicao, db::FieldType::Memo)
            .set(QStringLiteral("RETORNO"), resposta, db::FieldType::Memo);
        // RETORNO is bound once and used twice: the response fills both JSON_RETORNO and
        // MENSAGEM_RETORNO.
        s.execute(QStringLiteral(
            "INSERT INTO TRELM_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG, IDENTIFICADOR, "
            "CHAVE, SITUACAO, RESOLVE_INTEGRACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO) VALUES (:ID, :RECURSO, "
            ":AGORA, :IDENT, :CHAVE, :SITUACAO, :RESOLVE, :ENVIO, :RETORNO, :RETORNO)"), l, QStringLiteral("TIntegracaoLog"));
        // Runs after failed calls as well, so the pointer marks the last logged attempt, not the
        // last success.
        db::Params u;
        u.set(QStringLiteral("AGORA"), agora, db::FieldType::DateTime)
            .set(QStringLiteral("MENSAGEM"), d.ultimaMensagem)
            .set(QStringLiteral("RECURSO"), idRecurso);
        s.execute(QStringLiteral("UPDATE TRELM_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :AGORA, "
                                 "ULTIMA_MENSAGEM = :MENSAGEM WHERE ID_INTEGRACAO_RECURSO = :RECURSO"),
                  u, QStringLiteral("TIntegracaoRecurso"));
    } catch (const std::exception&) {
        // The log never makes a call fail.
    }
}

} // namespace trelm::integrations
