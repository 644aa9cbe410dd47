/*
 * Sends cattle-purchase records to an external HTTP service, queries it for property monitoring,
 * and writes log rows of the exchanges through a database procedure. A call authenticates for a
 * token, looks up the address of the wanted resource in the database, sends JSON or a form, and
 * turns the answer into a small result record. BuscaRecurso keeps the current address, credentials
 * and resource id in shared fields, and authentication calls it too, so the lookup for the real
 * request must come after authentication and right before sending. The insert and edit methods
 * differ just in a Membro row handed to envia, which turns failures into the record's status. The
 * listar methods have no such handler and let exceptions through, while obterMonitoramento catches
 * them itself.
 */
#include "integrations/NicePlanetAPI.h"

#include "framework/api/TConexao.h"
#include "platform/http/HttpTransport.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUuid>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace trelm::integrations {

namespace {

using json = nlohmann::ordered_json;

// A failure of an operation: its text ends in the record and the log row.
struct Falha : std::runtime_error {
    // The text is held as UTF-8, and the handlers below read what() back with fromUtf8, so
    // accented messages survive the trip through std::exception.
    explicit Falha(const QString& m) : std::runtime_error(m.toStdString()) {}
    QString texto() const { return QString::fromStdString(what()); }
};

// Accepts any valid JSON, not just objects: arrays and bare values pass too, so callers test the
// type before reading members.
json objeto(const QString& texto)
{
    // With exceptions switched off, bad text yields a discarded value instead of a throw. Empty
    // text is not JSON either, so an empty answer also ends in the failure below.
    json j = json::parse(texto.toStdString(), nullptr, false);
    if (j.is_discarded())
        throw Falha(QStringLiteral("Resposta inválida do serviço: ") + texto.left(200));
    // Reached with valid JSON only; the 200-character cut above keeps a long HTML or text answer
    // from filling the message.
    return j;
}

// A member as text whatever its JSON type; empty when absent or null.
QString texto(const json& j, const char* membro)
{
    // The type test comes first because indexing a value that is not an object would throw; with
    // it, an answer of another shape simply reads as empty text.
    if (!j.is_object() || !j.contains(membro))
        return {};
    const json& v = j[membro];
    if (v.is_null())
        return {};
    // A string is taken by value because dump would wrap it in quotes. Other types go through
    // dump: 5 gives "5", true gives "true", and a nested object gives its JSON text.
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    return QString::fromStdString(v.dump());
}

// "insert_id" and other ids as decimal text.
QString decimal(const json& j, const char* membro)
{
    // The id may come as a number or as a string; both are brought to one form so that ids can be
    // compared as text.
    const QString t = texto(j, membro);
    bool ok = false;
    const double d = t.toDouble(&ok);
    // Whole values lose any decimal or exponent form: 12.0 and "12" both give "12", and "1e3"
    // gives "1000". A fraction such as 12.5, or text that is no number, is returned unchanged, and
    // so is empty text.
    return ok && d == double(qint64(d)) ? QString::number(qint64(d)) : t;
}

// A date-time of the service (year-month-day hour:minute:second); empty or unreadable: null.
QDateTime dataHora(const json& j, const char* membro)
{
    // ConverteDataAPI reorders the text to day/month/year first, which is why both patterns below
    // are in that order and not in the service's.
    const QString t = tNicePlanetAPI::ConverteDataAPI(texto(j, membro));
    if (t.trimmed().isEmpty())
        return {};
    QDateTime d = QDateTime::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // Without a readable time the date alone is kept, at midnight: "2024-03-05" becomes
    // "05/03/2024", fails the full pattern, and gives 5 March 2024 00:00.
    if (!d.isValid())
        d = QDateTime(QDate::fromString(t.trimmed().left(10), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
    return d.isValid() ? d : QDateTime();
}

// Runs on text the JSON parser has already decoded, so what it removes are backslashes that belong
// to the value itself, not JSON escapes.
QString semBarraInvertida(QString t) { return t.remove(u'\\'); }

// Every method other than POST and PUT falls to GET, so a new value in the enum needs its own case
// here or it would be sent as a GET.
const char* verbo(tNicePlanetAPI::tMetodo m)
{
    switch (m) {
    case tNicePlanetAPI::tMetodo::POST: return "POST";
    case tNicePlanetAPI::tMetodo::PUT: return "PUT";
    default: return "GET";
    }
}

// One request; its answer, or a failure with the request's text (no connection, an HTTP error).
// Each request has a client of its own, so nothing the service set (a cookie of the
// authentication's answer) goes out with the next one, and goes straight to the service, whatever
// proxy the environment names.
QString executa(HttpExchange x)
{
    // The account and the token go in the clear over plain http only to the hosts the
    // installation allows.
    if (!CredenciaisEmClaroPermitidas(QUrl(x.url)))
        throw Falha(MensagemCredenciaisEmClaro(x.url));
    x.noProxy = true;
    HttpTransport http;
    // An unanswered exchange carries its own error text, and a status of 400 or more becomes a
    // failure quoting at most 500 characters of the body. Any lower status counts as an answer, so
    // refusals sent with status 200 must be found in the JSON by the callers.
    const HttpOutcome out = http.perform(x);
    if (!out.answered)
        throw Falha(out.errorMessage);
    const QString resposta = QString::fromUtf8(out.body);
    if (out.status >= 400)
        throw Falha(QStringLiteral("HTTP %1: %2").arg(out.status).arg(resposta.left(500)));
    return resposta;
}

// The array parameter has a fixed size of four, so a table of another length does not compile and
// the range test below stays in step with it. Codes outside 0 to 3, empty text and text that is no
// number give an empty description.
QString descricao(const QString& codigo, const char* const (&nomes)[4])
{
    bool ok = false;
    const int c = codigo.trimmed().toInt(&ok);
    return ok && c >= 0 && c <= 3 ? QString::fromUtf8(nomes[c]) : QString();
}

} // namespace

// Loads the default API row at once, so host and credentials are filled before any resource is
// looked up, provided that row exists.
tNicePlanetAPI::tNicePlanetAPI(db::Session& dataBase) : FDataBase(dataBase)
{
    CarregaAPI();
}

// Without an id it takes the row named SMGEO; with one, the row of that id. When no row matches,
// the fields keep what they held before.
void tNicePlanetAPI::CarregaAPI(const QVariant& idApi)
{
    db::Params p;
    QString filtro;
    // Both tests are needed: an invalid variant means the argument was not given, and a null one
    // can come from an empty database column.
    if (idApi.isValid() && !idApi.isNull()) {
        p.set(QStringLiteral("ID_API"), idApi, db::FieldType::Integer);
        filtro = QStringLiteral("ID_INTEGRACAO_API = :ID_API");
    } else {
        filtro = QStringLiteral("NOME = 'SMGEO'");
    }
    const db::Result r = FDataBase.execute(
        QStringLiteral("SELECT URL, USUARIO, SENHA, DOMINIO FROM TRELM_MAT.INTEGRACAO_API WHERE ") + filtro, p,
        QStringLiteral("QBuscaAPI"));
    if (r.rowCount() == 0)
        return;
    FHost = r.value(0, QStringLiteral("URL")).toString();
    // Splitting at colons, a URL with scheme, host and port 8080 gives three pieces, and
    // everything from the third on is the port. Without a port there are two pieces and FPorta is
    // empty.
    const QStringList partes = FHost.split(u':');
    FPorta = partes.size() > 2 ? partes.mid(2).join(u':') : QString();
    FUsuario = r.value(0, QStringLiteral("USUARIO")).toString();
    FSenha = r.value(0, QStringLiteral("SENHA")).toString();
    FDominio = r.value(0, QStringLiteral("DOMINIO")).toString();
}

// Points the object at one resource: host and credentials of its API, then its path and id. It
// either returns true or throws, so callers need not test the result. The fields stay in force
// until the next lookup, which replaces them.
bool tNicePlanetAPI::BuscaRecurso(const QString& nomeRecurso)
{
    db::Params p;
    p.set(QStringLiteral("NOME_RECURSO"), nomeRecurso);
    // A resource qualifies when its API, or that API's principal when it has one, is the API set
    // in the purchase parameters; MIN keeps the subquery to a single value. The name is compared
    // without regard to case, and with several matches the lowest resource id wins.
    const db::Result r = FDataBase.execute(
        QStringLiteral("SELECT R.ID_INTEGRACAO_RECURSO, R.ID_INTEGRACAO_API, R.NOME_RECURSO, R.STORED_PROCEDURE "
                       "FROM TRELM_MAT.INTEGRACAO_RECURSO R "
                       "INNER JOIN TRELM_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API "
                       "WHERE UPPER(R.NOME_RECURSO) = UPPER(:NOME_RECURSO) "
                       "AND NVL(A.ID_INTEGRACAO_API_PRINCIPAL, A.ID_INTEGRACAO_API) = "
                       "(SELECT MIN(NICEPLANET_ID_API) FROM TRELM_PEC.PARAMETRO_ORDEM_COMPRA_GADO) "
                       "ORDER BY R.ID_INTEGRACAO_RECURSO"),
        p, QStringLiteral("QBuscaRecurso"));
    if (r.rowCount() > 0) {
        // Must run before the address is joined below, since it replaces FHost; a resource may
        // belong to another API than the one loaded before.
        CarregaAPI(r.value(0, QStringLiteral("ID_INTEGRACAO_API")));
        FServicoIdRecurso = r.value(0, QStringLiteral("ID_INTEGRACAO_RECURSO")).toInt();
        FServico = r.value(0, QStringLiteral("STORED_PROCEDURE")).toString();
        FServicoHost = FHost + FServico;
        return true;
    }
    // A missing resource never sends the request to the previous resource's address.
    FServico.clear();
    FServicoHost.clear();
    // Zero means no resource: envia and obterMonitoramento test for it and then write no log row,
    // as there is no resource id to file it under.
    FServicoIdRecurso = 0;
    throw Falha(QStringLiteral("Recurso ") + nomeRecurso +
                QStringLiteral(" não parametrizado na TolvemarAPI! Por farvor verifique"));
}

// resposta is assigned only after executa returns. When the request fails, the exception leaves
// the caller's text as it was, so a caller that reuses the variable must clear it first.
void tNicePlanetAPI::EnviaRequisicao(const QString& url, const QString& json, QString& resposta, tMetodo metodo,
                                     const QString& token)
{
    HttpExchange x;
    x.method = verbo(metodo);
    x.url = url;
    x.headers.append("Content-Type: application/json");
    // The authentication request passes an empty token, since it is the one that obtains it, and
    // goes without the header.
    if (!token.isEmpty())
        x.headers.append("X-Token: " + token.toUtf8());
    // A GET carries its arguments in the address, so any JSON passed with it is ignored.
    if (metodo != tMetodo::GET)
        x.body = json.toUtf8();
    resposta = executa(x);
}

// Turns a flat JSON object into a multipart form: each member becomes a field, except the one
// named file in any letter case, whose value is a local path and whose content is attached. Apart
// from GET, which is handed to EnviaRequisicao, the form goes as POST whatever metodo says.
void tNicePlanetAPI::EnviaArquivo(const QString& url, const QString& json, QString& resposta, tMetodo metodo,
                                  const QString& token)
{
    if (metodo == tMetodo::GET) {
        EnviaRequisicao(url, QString(), resposta, metodo, token);
        return;
    }
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(json.toStdString(), nullptr, false);
    // Parsing does not throw here, so unreadable text arrives as a discarded value, which is not
    // an object and is refused along with arrays and bare values.
    if (json.trimmed().isEmpty() || !j.is_object())
        throw Falha(QStringLiteral("JSON de Envio está vazio."));
    // A fresh random boundary for each form makes it practically impossible for the file's bytes
    // to contain it, which would cut the part short.
    const QByteArray limite = "----trelm" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray corpo;
    QString arquivo;
    // The ordered JSON type keeps members in the order they were written, so the form fields
    // follow that order.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const QString nome = QString::fromStdString(it.key());
        const QString valor = it.value().is_string() ? QString::fromStdString(it.value().get<std::string>())
                                                     : QString::fromStdString(it.value().dump());
        // Only the path is noted here; the file part is added after the loop, so it comes last
        // wherever the member stood. With several such members the last one counts.
        if (nome.toUpper() == QLatin1String("FILE")) {
            arquivo = valor;
            continue;
        }
        corpo += "--" + limite + "\r\nContent-Disposition: form-data; name=\"" + nome.toUtf8() + "\"\r\n\r\n" +
                 valor.toUtf8() + "\r\n";
    }
    // A file that cannot be read is left out; the form goes without it.
    QFile f(arquivo);
    if (!arquivo.isEmpty() && f.open(QIODevice::ReadOnly)) {
        // The type is derived from the file's extension alone, without opening the content; an
        // unknown extension gives the generic binary type.
        const QString tipo = QMimeDatabase().mimeTypeForFile(arquivo, QMimeDatabase::MatchExtension).name();
        corpo += "--" + limite + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" +
                 QFileInfo(arquivo).fileName().toUtf8() + "\"\r\nContent-Type: " + tipo.toUtf8() + "\r\n\r\n" +
                 f.readAll() + "\r\n";
    }
    // The closing delimiter has two more dashes than the ones between parts; without it the
    // receiver cannot tell that the form is complete.
    corpo += "--" + limite + "--\r\n";
    HttpExchange x;
    x.method = "POST";
    x.url = url;
    x.body = corpo;
    // The header names the boundary without the two leading dashes that each delimiter in the body
    // adds. Both must come from the same variable or the parts cannot be separated.
    x.headers.append("Content-Type: multipart/form-data; boundary=" + limite);
    if (!token.isEmpty())
        x.headers.append("X-Token: " + token.toUtf8());
    resposta = executa(x);
}

// One member of the register family: how it is sent and how its answer is read.
struct tNicePlanetAPI::Membro {
    // Nenhuma reads no member of a successful answer. Arquivo takes insert_id and url, from inside
    // dados when that is an object. Simples takes insert_id alone. ComDados takes id and status
    // from the first entry of dados, or insert_id when there is no dados.
    enum Leitura { Nenhuma, Arquivo, Simples, ComDados };
    // Begins the log key, as in "PEC 15" for record 15, and is also passed to autenticacao so that
    // the authentication's row carries the same key.
    const char* prefixo;
    // The name BuscaRecurso looks up; it must exist in the resource table, or the call fails with
    // nothing sent for the record.
    const char* recurso;
    // Selects EnviaArquivo over EnviaRequisicao, for records that carry a file.
    bool multipart;
    // Cuts whatever follows the last closing brace before the answer is parsed, because trailing
    // text would make it invalid JSON.
    bool corta;
    tMetodo metodo;
    const char* descricao;
    Leitura leitura;
    // Marks an edit: the caller's own key is handed back as the id, since the edit rows read
    // nothing from the answer.
    bool atualiza;
};

// Common path of all insert and edit methods: check the input, authenticate, look up the resource,
// send, read the answer, write the log row. Failures derived from std::exception do not leave the
// try block: they come back as an empty id with the error text in status, so an empty id is the
// caller's sign of failure.
tNicePlanetAPI::Registro tNicePlanetAPI::envia(const Membro& m, const QString& chave, const QString& envio,
                                               QString& resposta)
{
    Registro r;
    TResultado log;
    bool temResposta = false;
    // The answer handed back is this call's: never what the caller's variable held before.
    resposta.clear();
    try {
        if (envio.trimmed().isEmpty())
            throw Falha(QStringLiteral("JSON de Envio está vazio."));
        if (m.atualiza)
            r.id = chave;
        // A record without key would be reported as registered with nothing sent.
        if (chave.trimmed().isEmpty())
            throw Falha(QStringLiteral("Identificador do registro não informado; nada foi enviado ao serviço."));
        // Authentication moves the shared address to its own resource, so the lookup of m.recurso
        // has to follow it and not precede it.
        const TAutenticacao a = autenticacao(chave, QString::fromLatin1(m.prefixo));
        if (a.token.isEmpty()) {
            // A refused authentication is logged with the authentication's own exchange, whose
            // secrets are already blanked. Setting temResposta keeps the handler from replacing
            // that answer with the error text.
            log.jsonEnvio = a.jsonEnviado;
            log.jsonRetorno = a.jsonRetorno;
            temResposta = true;
            throw Falha(a.smessage);
        }
        BuscaRecurso(QString::fromLatin1(m.recurso));
        log.jsonEnvio = envio;
        if (m.multipart)
            EnviaArquivo(FServicoHost, envio, resposta, m.metodo, a.token);
        else
            EnviaRequisicao(FServicoHost, envio, resposta, m.metodo, a.token);
        if (m.corta)
            resposta = RecortaJSON(resposta);
        // Stored before parsing, so an answer that turns out unreadable still reaches the log as
        // it was received, after the cut if the row asks for one.
        log.jsonRetorno = resposta;
        temResposta = true;
        const nlohmann::ordered_json j = objeto(resposta);
        const bool comDados = j.is_object() && j.contains("dados");
        // An error flag is a failure unless the row reads dados and the answer has it: with error
        // true and dados holding id 7, the call succeeds with id "7". A flag that is not a boolean
        // makes value throw, which also ends as a failure.
        if (j.is_object() && j.value("error", false) == true && !(m.leitura == Membro::ComDados && comDados))
            throw Falha(texto(j, "message"));
        switch (m.leitura) {
        case Membro::Arquivo: {
            const auto& origem = comDados && j["dados"].is_object() ? j["dados"] : j;
            r.id = decimal(origem, "insert_id");
            r.url = semBarraInvertida(texto(origem, "url"));
            break;
        }
        case Membro::Simples: r.id = decimal(j, "insert_id"); break;
        case Membro::ComDados:
            if (!comDados) {
                r.id = decimal(j, "insert_id");
            } else {
                const auto& dados = j["dados"];
                // An empty or non-array dados gives an empty object, so id and status read as
                // empty text instead of indexing past the end.
                const auto& primeiro = dados.is_array() && !dados.empty() ? dados[0] : nlohmann::ordered_json::object();
                r.id = decimal(primeiro, "id");
                r.status = texto(primeiro, "status");
            }
            break;
        case Membro::Nenhuma: break;
        }
        log.situacaoIntegracao = QStringLiteral("Executada");
        log.mensagemRetorno = QStringLiteral("Operação realizada com sucesso!");
    } catch (const std::exception& e) {
        const QString erro = QString::fromUtf8(e.what());
        // Clears the id that an edit set at the start; otherwise a failed edit would look like a
        // successful one.
        r.id.clear();
        r.url.clear();
        r.status = erro;
        log.situacaoIntegracao = QStringLiteral("Falha");
        log.mensagemRetorno = erro;
        // The caller gets the service's answer when there was one, even a refusal, and otherwise a
        // small JSON object with the error.
        if (resposta.isEmpty())
            resposta = JSONErro(erro);
        // Runs when the failure came before any answer, so the log row shows the same error JSON
        // the caller receives and not an empty field.
        if (!temResposta && log.jsonRetorno.isEmpty())
            log.jsonRetorno = resposta;
    }
    // Stands outside the try, so success and failure are both logged, and an exception from the
    // log insert itself would reach the caller. After a failed resource lookup the id is 0 and the
    // row is skipped.
    if (FServicoIdRecurso != 0)
        RegistraLog(QString::fromLatin1(m.prefixo) + u' ' + chave,
                    QString::fromLatin1(m.descricao) + QStringLiteral(" - ") + chave, log, FServicoIdRecurso);
    return r;
}

// Declares the calling method's own row, built once as a static constant. It supplies the enum
// scopes, so the rows below give just the bare names of the method and the reading. The argument
// order must follow the fields of Membro.
#define TRELM_MEMBRO(prefixo, recurso, multipart, corta, metodo, descricao, leitura, atualiza)                     \
    static const Membro m{prefixo, recurso, multipart, corta, tMetodo::metodo, descricao, Membro::leitura, atualiza}

// The status comes from dados on success and holds the error text on failure, so callers must
// judge by the id and not by whether status is empty.
tNicePlanetAPI::TPecuarista tNicePlanetAPI::inserirPecuarista(const QString& id, const QString& json, QString& resposta)
{
    TRELM_MEMBRO("PEC", "pecuarista_novo", false, false, POST, "Pecuarista", ComDados, false);
    const Registro r = envia(m, id, json, resposta);
    return {r.id, r.status};
}

// On success the returned id is the one passed in and status is empty, because the edit's answer
// is checked for an error but not read further.
tNicePlanetAPI::TPecuarista tNicePlanetAPI::alterarPecuarista(const QString& id, const QString& json, QString& resposta)
{
    TRELM_MEMBRO("PEC", "pecuarista_editar", false, false, PUT, "Pecuarista", Nenhuma, true);
    const Registro r = envia(m, id, json, resposta);
    return {r.id, r.status};
}

tNicePlanetAPI::TPropriedade tNicePlanetAPI::inserirPropriedade(const QString& id, const QString& json, QString& resposta)
{
    TRELM_MEMBRO("PRO", "propriedade_nova", false, false, POST, "Propriedade", ComDados, false);
    const Registro r = envia(m, id, json, resposta);
    // Filled by member name because TPropriedade also carries the rancher, the link id and the
    // exchanged JSON, which these methods leave at their defaults.
    TPropriedade p;
    p.idPropriedade = r.id;
    p.status = r.status;
    return p;
}

tNicePlanetAPI::TPropriedade tNicePlanetAPI::alterarPropriedade(const QString& id, const QString& json, QString& resposta)
{
    TRELM_MEMBRO("PRO", "propriedade_editar", false, false, PUT, "Propriedade", Nenhuma, true);
    const Registro r = envia(m, id, json, resposta);
    TPropriedade p;
    p.idPropriedade = r.id;
    p.status = r.status;
    return p;
}

tNicePlanetAPI::TVinculo tNicePlanetAPI::inserirVinculo(const QString& id, const QString& json, QString& resposta)
{
    TRELM_MEMBRO("VCL", "vinculo_novo", false, false, POST, "Vinculo", ComDados, false);
    const Registro r = envia(m, id, json, resposta);
    return {r.id, r.status};
}

tNicePlanetAPI::TVinculo tNicePlanetAPI::alterarVinculo(const QString& id, const QString& json, QString& resposta)
{
    TRELM_MEMBRO("VCL", "vinculo_editar", false, false, PUT, "Vinculo", Nenhuma, true);
    const Registro r = envia(m, id, json, resposta);
    return {r.id, r.status};
}

// The JSON must name the local file in its file member; the new id and the url of the stored file
// come from the answer.
tNicePlanetAPI::TArquivo tNicePlanetAPI::inserirArquivoPecuarista(const QString& id, const QString& json,
                                                                  QString& resposta)
{
    TRELM_MEMBRO("APC", "pecuarista_files_novo", true, false, POST, "Arquivo Pecuarista", Arquivo, false);
    const Registro r = envia(m, id, json, resposta);
    return {r.id, r.url, r.status};
}

// Goes as plain JSON by PUT, not as a form, so a file path in it would be sent as text and no
// content attached.
tNicePlanetAPI::TArquivo tNicePlanetAPI::alterarArquivoPecuarista(const QString& id, const QString& json,
                                                                  QString& resposta)
{
    TRELM_MEMBRO("APC", "pecuarista_files_editar", false, false, PUT, "Arquivo Pecuarista", Nenhuma, true);
    const Registro r = envia(m, id, json, resposta);
    return {r.id, r.url, r.status};
}

tNicePlanetAPI::TArquivo tNicePlanetAPI::inserirArquivoPropriedade(const QString& id, const QString& json,
                                                                   QString& resposta)
{
    TRELM_MEMBRO("APR", "propriedade_files_novo", true, false, POST, "Arquivo Propriedade", Arquivo, false);
    const Registro r = envia(m, id, json, resposta);
    return {r.id, r.url, r.status};
}

tNicePlanetAPI::TArquivo tNicePlanetAPI::alterarArquivoPropriedade(const QString& id, const QString& json,
                                                                   QString& resposta)
{
    TRELM_MEMBRO("APR", "propriedade_files_editar", false, false, PUT, "Arquivo Proprietario", Nenhuma, true);
    const Registro r = envia(m, id, json, resposta);
    return {r.id, r.url, r.status};
}

// The answer is cut after its last brace before parsing, and the id is its insert_id; status stays
// empty on success.
tNicePlanetAPI::TGTA tNicePlanetAPI::inserirGTA(const QString& id, const QString& json, QString& resposta)
{
    TRELM_MEMBRO("GTA", "gta_nova", false, true, POST, "GTA", Simples, false);
    const Registro r = envia(m, id, json, resposta);
    return {r.id, r.status};
}

tNicePlanetAPI::TNFe tNicePlanetAPI::inserirNFe(const QString& id, const QString& json, QString& resposta)
{
    TRELM_MEMBRO("NFe", "nfe_nova", false, true, POST, "NFe", Simples, false);
    const Registro r = envia(m, id, json, resposta);
    return {r.id, r.status};
}

// The cut applies to edits here as well, so an answer with no closing brace becomes empty and is
// reported as invalid, even though nothing would be read from it.
tNicePlanetAPI::TNFe tNicePlanetAPI::alterarNFe(const QString& id, const QString& json, QString& resposta)
{
    TRELM_MEMBRO("NFe", "nfe_editar", false, true, PUT, "NFe", Nenhuma, true);
    const Registro r = envia(m, id, json, resposta);
    return {r.id, r.status};
}

#undef TRELM_MEMBRO

// Writes one exchange as one log row. For record 15 of the PEC family, chave is "PEC 15" and
// identificador is "Pecuarista - 15". The resource id is passed in by value because the shared one
// changes with each lookup, so callers must log before looking up the next resource.
void tNicePlanetAPI::RegistraLog(const QString& chave, const QString& identificador, const TResultado& r,
                                 int idRecurso)
{
    db::Params p;
    p.set(QStringLiteral("p_id_integracao_recurso"), idRecurso, db::FieldType::Integer)
        .set(QStringLiteral("p_identificador"), identificador)
        .set(QStringLiteral("p_chave"), chave)
        .set(QStringLiteral("p_situacao"), r.situacaoIntegracao)
        .set(QStringLiteral("p_jsonenvio"), r.jsonEnvio, db::FieldType::Memo)
        .set(QStringLiteral("p_jsonretorno"), r.jsonRetorno, db::FieldType::Memo)
        .set(QStringLiteral("p_mensagemretorno"), r.mensagemRetorno, db::FieldType::Memo)
        .set(QStringLiteral("p_resolve_pendencia"), 0, db::FieldType::Integer)
        .set(QStringLiteral("p_id_tolvemarapi_contingencia"), 0, db::FieldType::Integer);
    FDataBase.execute(QStringLiteral(
                          "BEGIN trelm_mat.pkg_integracao_log.inserir_log(:p_id_integracao_recurso, :p_identificador, "
                          ":p_chave, :p_situacao, :p_jsonenvio, :p_jsonretorno, :p_mensagemretorno, "
                          ":p_resolve_pendencia, :p_id_tolvemarapi_contingencia); END;"),
                      p, QStringLiteral("Q_InsereLog"));
}

// Has two kinds of failure. A service that answers without a token gives a record with empty token
// and its message in smessage, already logged. A missing resource, a failed request or unreadable
// JSON throws, with a prefix naming the authentication. Callers must therefore test the token as
// well as expect exceptions.
tNicePlanetAPI::TAutenticacao tNicePlanetAPI::autenticacao(const QString& chave, const QString& prefixo)
{
    TAutenticacao a;
    try {
        // Also loads the credentials of the API that owns this resource, which is why FUsuario,
        // FSenha and FDominio are read after it. The shared address stays on this resource when
        // the method returns.
        BuscaRecurso(QStringLiteral("autenticacao"));
        json envio;
        envio["email"] = FUsuario.toStdString();
        envio["senha"] = FSenha.toStdString();
        envio["dominio"] = FDominio.toStdString();
        QString resposta;
        EnviaRequisicao(FServicoHost, QString::fromStdString(envio.dump()), resposta, tMetodo::POST, QString());
        json j = objeto(resposta);
        // The token is copied out before the answer is blanked for the log further down; the order
        // of the two steps matters.
        const QString token = texto(j, "X-Token");
        if (!token.isEmpty()) {
            a.status = QStringLiteral("Autenticado");
            a.token = token;
        } else {
            a.smessage = texto(j, "message");
        }
        // The secrets never reach the log.
        envio["senha"] = "";
        // The member is emptied and not removed, so the log still shows that a token was received.
        // Testing first avoids adding the member to a refusal that had none.
        if (j.is_object() && j.contains("X-Token"))
            j["X-Token"] = "";
        // Both texts are produced after the blanking, and callers that log them again rely on
        // that. The e-mail and domain remain in the sent text.
        a.jsonEnviado = QString::fromStdString(envio.dump());
        a.jsonRetorno = QString::fromStdString(j.dump());
        TResultado r;
        r.jsonEnvio = a.jsonEnviado;
        r.jsonRetorno = a.jsonRetorno;
        r.situacaoIntegracao = a.token.isEmpty() ? QStringLiteral("Falha na Execução") : QStringLiteral("Executada");
        r.mensagemRetorno = a.token.isEmpty() ? a.smessage : QString();
        RegistraLog(prefixo + u' ' + chave, prefixo + QStringLiteral(" - ") + chave, r, FServicoIdRecurso);
    } catch (const std::exception& e) {
        // Gathers database, transport and JSON errors into one type with a common prefix, so the
        // status seen by the user tells that authentication failed and not the operation itself.
        throw Falha(QStringLiteral("Autenticação SMGEO - ") + QString::fromUtf8(e.what()));
    }
    return a;
}

// Turns the request's status code into its label: "2" gives "Respondida", while "7" or empty text
// gives an empty label.
QString tNicePlanetAPI::DescricaoSituacaoSolicitacao(const QString& codigo)
{
    static const char* const nomes[4]{"Em Aberto", "Em Análise", "Respondida", "Dados Insuficientes"};
    return descricao(codigo, nomes);
}

// Uses the monitoring result's own labels for the same range of codes: "3" is "Bloqueado" here but
// "Dados Insuficientes" for a request, so the two must not be swapped.
QString tNicePlanetAPI::DescricaoSituacaoMonitoramento(const QString& codigo)
{
    static const char* const nomes[4]{"Em Aberto", "Liberado", "Alerta", "Bloqueado"};
    return descricao(codigo, nomes);
}

// Works in two modes. With an empty idSolicitacao it creates a monitoring request for the order's
// property and returns its new id. With an id it asks for that request's state and then for its
// monitoring result. Errors derived from std::exception are placed in the returned record, and the
// final log row is written in both cases.
tNicePlanetAPI::TMonitoramento tNicePlanetAPI::obterMonitoramento(
    const QString& car, const QString& unidade_origem, const QString& id_ordem_compra_gado,
    const QString& idSolicitacao, bool exibirMensagem, const QString& prioridade, const QString& observacao,
    const QString& id_propriedade_rural)
{
    TMonitoramento m;
    TResultado log;
    QString envio, resposta;
    try {
        if (car.trimmed().isEmpty()) {
            m.status_servico = QStringLiteral("Monitoramento Propriedade Rural - CAR não Informado");
            throw Falha(m.status_servico);
        }
        const TAutenticacao a = autenticacao(id_ordem_compra_gado, QStringLiteral("OC"));
        if (a.token.isEmpty()) {
            m.status_servico = a.smessage;
            // Hands the authentication's exchange to the final log row, since no request of this
            // operation was made.
            envio = a.jsonEnviado;
            resposta = a.jsonRetorno;
            throw Falha(a.smessage);
        }
        if (idSolicitacao.isEmpty()) {
            // Takes the property and rancher codes from the local database and not from the
            // service, so both must have been registered there before a request can be created.
            const TPropriedade prop = listarPropriedadeOffline(id_ordem_compra_gado, id_propriedade_rural);
            // The property is tested first because its status explains the lack; the rancher's
            // absence is reported separately with the CAR.
            if (prop.idPropriedade.isEmpty())
                throw Falha(prop.status);
            if (prop.pecuarista.idPecuarista.isEmpty())
                throw Falha(QStringLiteral("Vínculo não localizado para a propriedade CAR ") + car);
            BuscaRecurso(QStringLiteral("solicitacao"));
            json j;
            j["pecuarista"] = prop.pecuarista.idPecuarista.toStdString();
            j["propriedade"] = prop.idPropriedade.toStdString();
            j["unidade_origem"] = unidade_origem.toStdString();
            j["prioridade"] = prioridade.toStdString();
            j["observacoes"] = observacao.toStdString();
            envio = QString::fromStdString(j.dump());
            EnviaRequisicao(FServicoHost, envio, resposta, tMetodo::POST, a.token);
            const json r = objeto(resposta);
            // The service can refuse with a normal HTTP status, so the flag in the body decides. A
            // flag of another type than boolean throws a JSON error, handled below.
            if (r.is_object() && r.value("error", false) == true) {
                m.smessage = texto(r, "message");
                throw Falha(m.smessage);
            }
            m.status_solicitacao = texto(r, "status_solicitacao");
            m.idSolicitacao = decimal(r, "insert_id");
            m.data_solicitacao = dataHora(r, "data_solicitacao");
            m.data_conclusao = dataHora(r, "data_conclusao");
            m.status_servico = texto(r, "status");
        } else {
            // A GET has no body, so this text stands in the log as what was sent, and it also
            // serves as the key of the first log row.
            envio = QStringLiteral("idSolicitacao: ") + idSolicitacao;
            BuscaRecurso(QStringLiteral("solicitacao_consulta"));
            EnviaRequisicao(FServicoHost + u'/' + idSolicitacao, QString(), resposta, tMetodo::GET, a.token);
            const json lista = objeto(resposta);
            // An answer with no entries reads as an empty object, leaving the fields empty instead
            // of failing; the monitoring query still follows.
            const json s = lista.is_array() && !lista.empty() ? lista[0] : json::object();
            m.status_servico = texto(s, "status");
            m.status_solicitacao = texto(s, "status_solicitacao");
            m.parecer = texto(s, "parecer");
            m.data_conclusao = dataHora(s, "data_conclusao");
            m.idSolicitacao = idSolicitacao;
            // Logged now because the shared resource id changes with the next lookup. The final
            // row at the end of the method covers the monitoring query, so this mode can leave two
            // rows besides the authentication's.
            if (FServicoIdRecurso != 0) {
                TResultado c;
                c.jsonEnvio = envio;
                c.jsonRetorno = resposta;
                c.situacaoIntegracao = QStringLiteral("Executada");
                c.mensagemRetorno = QStringLiteral("Operação realizada com sucesso!");
                RegistraLog(envio, QStringLiteral("Ordem Compra Gado - ") + id_ordem_compra_gado, c, FServicoIdRecurso);
            }
            BuscaRecurso(QStringLiteral("monitoramento"));
            // The variable still holds the first answer; if the second request fails, the log
            // would otherwise show it as the answer of the monitoring resource.
            resposta.clear();
            EnviaRequisicao(FServicoHost + u'/' + idSolicitacao, QString(), resposta, tMetodo::GET, a.token);
            const json monit = objeto(resposta);
            // No result yet counts as a failure of the call. With request status "3", labelled
            // "Dados Insuficientes", and an opinion given, that opinion is the message; otherwise
            // a fixed text says that no monitoring was found.
            if (!monit.is_array() || monit.empty()) {
                m.status_monitoramento = QStringLiteral("0");
                if (m.status_solicitacao == QLatin1String("3") && !m.parecer.isEmpty())
                    throw Falha(m.parecer);
                throw Falha(QStringLiteral("Monitoramento não localizado!"));
            }
            const json& r = monit[0];
            // The code is kept as text in the record and translated to its label once all members
            // are read.
            m.status_monitoramento = texto(r, "situacao");
            m.monitoramento = texto(r, "id");
            m.bioma = texto(r, "biomas");
            m.latitude = texto(r, "latitude");
            m.longitude = texto(r, "longitude");
            m.coordenadas_alteradas = texto(r, "coordenadas_alteradas");
            m.tipo_monitoramento = texto(r, "tipo_monitoramento");
            m.data_monitoramento = dataHora(r, "data_monitoramento");
            m.analista = texto(r, "analista");
            m.anotacoes = texto(r, "anotacoes");
            m.status = texto(r, "status");
            m.latitudeDecimal = texto(r, "latitudeDecimal");
            m.longitudeDecimal = texto(r, "longitudeDecimal");
            m.id_smba = texto(r, "id_smba");
            m.nao_teve_comercializacao = texto(r, "nao_teve_comercializacao");
            m.data_cadastro_partida = dataHora(r, "data_cadastro_partida");
            m.user_alteracao_partida = texto(r, "user_alteracao_partida");
            m.blockChainHash = texto(r, "blockChainHash");
            m.analise_cartografica_complemento = texto(r, "analise_cartografica_complemento");
            m.analise_cartografica_parecer = texto(r, "analise_cartografica_parecer");
            m.pdf = semBarraInvertida(texto(r, "PDF"));
            // Replaces the request's opinion read earlier with that of the monitoring, and becomes
            // empty when the monitoring has none.
            m.parecer = texto(r, "parecer");
            m.status_monitoramento_descricao = DescricaoSituacaoMonitoramento(m.status_monitoramento);
        }
        // Shared by both modes: a missing request status becomes "0", so its label is "Em Aberto"
        // and not empty.
        if (m.status_solicitacao.isEmpty())
            m.status_solicitacao = QStringLiteral("0");
        m.status_solicitacao_descricao = DescricaoSituacaoSolicitacao(m.status_solicitacao);
        log.situacaoIntegracao = QStringLiteral("Executada");
        log.mensagemRetorno = QStringLiteral("Operação realizada com sucesso!");
        // Inside the try and before the log row is written, so the row waits until the dialog call
        // returns.
        if (exibirMensagem)
            ui::information(log.mensagemRetorno);
    } catch (const std::exception& e) {
        // Every failure ends in the record: the service's refusals (Falha) with their own text, a
        // database error with the session's, an answer of unexpected shape named as such.
        QString texto = QString::fromUtf8(e.what());
        // JSON errors carry the library's technical text, so they get a prefix that tells the user
        // where it comes from. Falha and database errors are left as they are.
        if (dynamic_cast<const json::exception*>(&e))
            texto = QStringLiteral("Resposta inválida do serviço de monitoramento: ") + texto;
        m.status_servico = texto;
        m.status_monitoramento = QStringLiteral("0");
        m.smessage = texto;
        // A request that could not be created is marked "3". When an existing request was queried,
        // the status already read is kept, because a failed query does not change that request.
        if (idSolicitacao.isEmpty())
            m.status_solicitacao = QStringLiteral("3");
        // Labels are cleared so that none remains beside the codes set above or beside the error
        // text.
        m.status_solicitacao_descricao.clear();
        m.status_monitoramento_descricao.clear();
        log.situacaoIntegracao = QStringLiteral("Falha");
        log.mensagemRetorno = texto;
        if (exibirMensagem)
            ui::warning(texto);
    }
    log.jsonEnvio = envio;
    log.jsonRetorno = resposta;
    if (FServicoIdRecurso != 0) {
        // The key is the request's id as soon as one is known, as in "idSolicitacao: 42", and
        // falls back to the order, as in "OC 15", when none was obtained.
        const QString chave = !m.idSolicitacao.isEmpty() ? QStringLiteral("idSolicitacao: ") + m.idSolicitacao
                                                          : QStringLiteral("OC ") + id_ordem_compra_gado;
        RegistraLog(chave, QStringLiteral("Ordem Compra Gado - ") + id_ordem_compra_gado, log, FServicoIdRecurso);
    }
    return m;
}

namespace {

// The service reports no match as a bare false. Surrounding blanks and letter case are ignored, so
// "False" followed by a line break matches too.
bool respondeFalso(const QString& resposta) { return resposta.trimmed().toUpper() == QLatin1String("FALSE"); }

} // namespace

// Finds a rancher by document number. An empty number or a refused authentication returns with the
// reason in status and no id; transport, lookup and parsing errors are thrown to the caller.
tNicePlanetAPI::TPecuarista tNicePlanetAPI::listarPecuarista(const QString& cpf, const QString& id_ordem_compra_gado)
{
    TPecuarista p;
    if (cpf.trimmed().isEmpty()) {
        p.status = QStringLiteral("CPF não Informado");
        return p;
    }
    const TAutenticacao a = autenticacao(id_ordem_compra_gado, QStringLiteral("OC"));
    if (a.token.isEmpty()) {
        p.status = a.smessage;
        return p;
    }
    BuscaRecurso(QStringLiteral("pecuarista"));
    json envio;
    envio["cpf"] = cpf.toStdString();
    TResultado log;
    log.jsonEnvio = QString::fromStdString(envio.dump());
    EnviaRequisicao(FServicoHost, log.jsonEnvio, log.jsonRetorno, tMetodo::POST, a.token);
    log.situacaoIntegracao = QStringLiteral("Executada");
    // Must come before parsing: a bare false is valid JSON, so it would otherwise pass as an
    // answer with a message to show.
    if (respondeFalso(log.jsonRetorno)) {
        log.situacaoIntegracao = QStringLiteral("Falha na Execução");
        log.mensagemRetorno = QStringLiteral("Pecuarista não localizado!");
    } else {
        const json j = objeto(log.jsonRetorno);
        if (j.is_array()) {
            // An empty list is no error here: id and status stay empty and the log row says the
            // query was executed.
            if (!j.empty()) {
                p.idPecuarista = decimal(j[0], "id");
                p.status = texto(j[0], "status");
            }
        } else {
            p.status = QStringLiteral("Listar Pecuarista - ") + texto(j, "message") + QStringLiteral(" - CPF: ") + cpf;
            log.situacaoIntegracao = QStringLiteral("Falha na Execução");
        }
    }
    RegistraLog(QStringLiteral("OC ") + id_ordem_compra_gado, QStringLiteral("Ordem Compra Gado - ") + id_ordem_compra_gado,
                log, FServicoIdRecurso);
    return p;
}

// Finds a property by its CAR and then its rancher, first through the order's owner in the local
// database and, failing that, through the service's links. A property reported as not found throws
// before its log row is written. A caller that already holds a token can pass it to avoid a new
// authentication.
tNicePlanetAPI::TPropriedade tNicePlanetAPI::listarPropriedade(const QString& car, const QString& id_ordem_compra_gado,
                                                               const QString& tokenMonitoramento)
{
    TPropriedade p;
    QString token = tokenMonitoramento;
    if (token.isEmpty()) {
        const TAutenticacao a = autenticacao(id_ordem_compra_gado, QStringLiteral("OC"));
        if (a.token.isEmpty()) {
            p.status = a.smessage;
            return p;
        }
        token = a.token;
    }
    const QString chave = QStringLiteral("OC ") + id_ordem_compra_gado;
    const QString identificador = QStringLiteral("Ordem Compra Gado - ") + id_ordem_compra_gado;
    BuscaRecurso(QStringLiteral("propriedade"));
    json envio;
    envio["car"] = car.toStdString();
    TResultado log;
    log.jsonEnvio = QString::fromStdString(envio.dump());
    EnviaRequisicao(FServicoHost, log.jsonEnvio, log.jsonRetorno, tMetodo::POST, token);
    if (respondeFalso(log.jsonRetorno))
        throw Falha(QStringLiteral("Propriedade não encontrada para o car ") + car +
                    QStringLiteral("! Por forvor verifique"));
    const json j = objeto(log.jsonRetorno);
    if (j.is_array() && !j.empty()) {
        // The first entry is taken when the service returns several; an empty list leaves the id
        // empty without a failure.
        p.idPropriedade = decimal(j[0], "id");
        p.status = texto(j[0], "status");
    }
    p.jsonEnvio = log.jsonEnvio;
    p.jsonRetorno = log.jsonRetorno;
    log.situacaoIntegracao = QStringLiteral("Executada");
    // Written before the rancher is searched, because listarPecuarista and the links lookup move
    // the shared resource id and the row would land under the wrong resource.
    RegistraLog(chave, identificador, log, FServicoIdRecurso);

    // The rancher: the order's owner when it owns the property of this CAR and is a rancher here.
    db::Params q;
    q.set(QStringLiteral("ID_ORDEM"), id_ordem_compra_gado.trimmed().toLongLong(), db::FieldType::Integer)
        .set(QStringLiteral("CAR"), car);
    // The joins give a row only when the order's owner has this CAR among its properties and is a
    // registered rancher. The document comes from the rancher's own record, or from the general
    // entity when that one is null.
    const db::Result dono = FDataBase.execute(
        QStringLiteral("SELECT NVL(PE.CPF_CNPJ, E.CPF_CNPJ) CPF_CNPJ FROM TRELM_PEC.ORDEM_COMPRA_GADO O "
                       "INNER JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
                       "  AND PR.NUMERO_CAR = :CAR "
                       "INNER JOIN TRELM_PEC.PECUARISTA PE ON PE.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
                       "LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
                       "WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM"),
        q, QStringLiteral("QCpfPecuarista"));
    if (dono.rowCount() > 0) {
        QString digitos = dono.value(0, 0).toString();
        // Stored numbers may or may not hold punctuation, so it is stripped before counting
        // digits; the database functions then put the standard punctuation back for the query.
        digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        // A CNPJ has more than 11 digits, a CPF 11 or fewer.
        const db::Result f = FDataBase.execute(
            digitos.size() > 11 ? QStringLiteral("SELECT TRELM.FORMATA_CNPJ(:DOCUMENTO) FROM DUAL")
                                : QStringLiteral("SELECT TRELM.FORMATA_CPF(:DOCUMENTO) FROM DUAL"),
            db::Params().set(QStringLiteral("DOCUMENTO"), digitos), QStringLiteral("QFormataCpf"));
        const QString documento = f.rowCount() ? f.value(0, 0).toString() : QString();
        if (!documento.isEmpty())
            p.pecuarista = listarPecuarista(documento, id_ordem_compra_gado);
    }
    // Reached when the owner did not match, had no document, or is unknown to the service.
    if (p.pecuarista.idPecuarista.isEmpty()) {
        BuscaRecurso(QStringLiteral("vinculos"));
        TResultado v;
        v.jsonEnvio = u'/' + p.idPropriedade;
        // The id is appended to the shared address itself, so another request needs BuscaRecurso
        // first to rebuild it.
        FServicoHost += v.jsonEnvio;
        EnviaRequisicao(FServicoHost, QString(), v.jsonRetorno, tMetodo::GET, token);
        v.situacaoIntegracao = v.jsonRetorno.trimmed().isEmpty() ? QStringLiteral("Falha na Execução")
                                                                 : QStringLiteral("Executada");
        // A blank answer is treated as no links, because objeto would throw on empty text and the
        // log row below would be lost.
        const json vinculos = v.jsonRetorno.trimmed().isEmpty() ? json::array() : objeto(v.jsonRetorno);
        if (vinculos.is_array())
            for (const json& l : vinculos)
                if (decimal(l, "propriedade") == p.idPropriedade) {
                    p.pecuarista.idPecuarista = decimal(l, "pecuarista");
                    break;
                }
        RegistraLog(chave, identificador, v, FServicoIdRecurso);
    }
    return p;
}

namespace {

// The order and property of an offline lookup, read as whole numbers and bound.
db::Params idsOffline(const QString& id_ordem_compra_gado, const QString& id_propriedade_rural)
{
    bool okOrdem = false, okProp = false;
    const qlonglong ordem = id_ordem_compra_gado.trimmed().toLongLong(&okOrdem);
    const qlonglong propriedade = id_propriedade_rural.trimmed().toLongLong(&okProp);
    // Without this check, text such as "12a" or an empty id would be bound as 0 and look like a
    // property that does not exist. Both ids are required, though one may be enough for a match.
    if (!okOrdem || !okProp)
        throw Falha(QStringLiteral("Identificador inválido da ordem de compra ou da propriedade rural."));
    db::Params p;
    p.set(QStringLiteral("ORDEM"), ordem, db::FieldType::Integer)
        .set(QStringLiteral("PROPRIEDADE"), propriedade, db::FieldType::Integer);
    return p;
}

} // namespace

// Reads the integration codes from the local database without contacting the service. A missing
// property is reported in status, not thrown, and the rancher is looked up either way; the caller
// tests both ids.
tNicePlanetAPI::TPropriedade tNicePlanetAPI::listarPropriedadeOffline(const QString& id_ordem_compra_gado,
                                                                      const QString& id_propriedade_rural)
{
    const db::Params p = idsOffline(id_ordem_compra_gado, id_propriedade_rural);
    // The constant 1 or 2 ranks the sources: the order's own property comes before the one passed
    // in. If the order leads to code 100 and the argument to 200, the result is 100. Rows without
    // a code are filtered out, so the second source can step in.
    const db::Result r = FDataBase.execute(
        QStringLiteral("SELECT CODIGO_FAZENDA_INTEGRACAO, ID_INTEGRACAO_VINCULO FROM ("
                       "SELECT 1 ORDEM, P.CODIGO_FAZENDA_INTEGRACAO, P.ID_INTEGRACAO_VINCULO "
                       "FROM TRELM_PEC.ORDEM_COMPRA_GADO O "
                       "INNER JOIN TRELM_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL "
                       "WHERE O.ID_ORDEM_COMPRA_GADO = :ORDEM AND P.CODIGO_FAZENDA_INTEGRACAO IS NOT NULL "
                       "UNION ALL "
                       "SELECT 2 ORDEM, P.CODIGO_FAZENDA_INTEGRACAO, P.ID_INTEGRACAO_VINCULO "
                       "FROM TRELM_PEC.PROPRIEDADE_RURAL P WHERE P.ID_PROPRIEDADE_RURAL = :PROPRIEDADE "
                       "AND P.CODIGO_FAZENDA_INTEGRACAO IS NOT NULL) ORDER BY ORDEM"),
        p, QStringLiteral("QPropriedadeOffline"));
    TPropriedade t;
    if (r.rowCount() > 0) {
        t.idPropriedade = r.value(0, 0).toString();
        t.idVinculo = r.value(0, 1).toString();
    } else {
        t.status = QStringLiteral("Propriedade Rural não encontrado para este domínio!");
    }
    t.pecuarista = listarPecuaristaOffline(id_ordem_compra_gado, id_propriedade_rural);
    return t;
}

tNicePlanetAPI::TPecuarista tNicePlanetAPI::listarPecuaristaOffline(const QString& id_ordem_compra_gado,
                                                                    const QString& id_propriedade_rural)
{
    const db::Params p = idsOffline(id_ordem_compra_gado, id_propriedade_rural);
    // The same ranking applies: the order's owner first, then the owner of the given property,
    // each only if registered as a rancher with an integration id.
    const db::Result r = FDataBase.execute(
        QStringLiteral("SELECT ID_INTEGRACAO FROM ("
                       "SELECT 1 ORDEM, C.ID_INTEGRACAO FROM TRELM_PEC.ORDEM_COMPRA_GADO O "
                       "INNER JOIN TRELM_PEC.PECUARISTA C ON C.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
                       "WHERE O.ID_ORDEM_COMPRA_GADO = :ORDEM AND C.ID_INTEGRACAO IS NOT NULL "
                       "UNION ALL "
                       "SELECT 2 ORDEM, C.ID_INTEGRACAO FROM TRELM_PEC.PROPRIEDADE_RURAL P "
                       "INNER JOIN TRELM_PEC.PECUARISTA C ON C.ID_ENTIDADE = P.ID_ENTIDADE "
                       "WHERE P.ID_PROPRIEDADE_RURAL = :PROPRIEDADE AND C.ID_INTEGRACAO IS NOT NULL) ORDER BY ORDEM"),
        p, QStringLiteral("QPecuaristaOffline"));
    TPecuarista t;
    if (r.rowCount() > 0)
        t.idPecuarista = r.value(0, 0).toString();
    else
        t.status = QStringLiteral("Pecuarista não encontrado para este domínio!");
    return t;
}

// Keeps the text up to and including the last closing brace: {"id":1} followed by a warning gives
// {"id":1}. Without a brace the result is empty, which objeto then rejects as an invalid answer.
QString tNicePlanetAPI::RecortaJSON(const QString& resposta)
{
    const int p = UltimaPosicao(resposta, u'}');
    return p > 0 ? resposta.left(p) : QString();
}

// Counts from 1, so 0 means not found and the result can be used directly as a length: in "a}b"
// the brace gives 2, and left(2) keeps "a}".
int tNicePlanetAPI::UltimaPosicao(const QString& texto, QChar caractere)
{
    return int(texto.lastIndexOf(caractere)) + 1;
}

// Works by fixed positions, not by parsing: "2024-03-05 14:07:09" gives "05/03/2024 14:07:09". The
// last nine characters include the blank before the time, so a date alone yields no trailing
// blank. The input is not validated here; dataHora does that on the result.
QString tNicePlanetAPI::ConverteDataAPI(const QString& data)
{
    if (data.trimmed().isEmpty())
        return {};
    return data.mid(8, 2) + u'/' + data.mid(5, 2) + u'/' + data.mid(0, 4) + data.mid(10, 9);
}

// Stands in for the answer in envia when the service gave none: a message of "timeout" gives
// {"Erro":"timeout"}.
QString tNicePlanetAPI::JSONErro(const QString& mensagem)
{
    return QStringLiteral("{\"Erro\":\"") + mensagem + QStringLiteral("\"}");
}

} // namespace trelm::integrations
