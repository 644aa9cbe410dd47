/*
 * Talks to the e-document manager over HTTP: it turns a company's stored settings into a base
 * address and a cookie, then sends request records and hands back the answer as text. The
 * functions in req only build a Requisicao and touch no network; executa adds address, headers and
 * time-outs, and espera runs the exchange. configura (or aplica, for settings read elsewhere) has
 * to succeed before executa, since both address and cookie come from it. The two form encodings
 * are not interchangeable, so a builder fixes the one its request uses, while posta lets the
 * caller choose.
 */
#include "edoc/ManagerEdoc.h"

#include "edoc/ConsultasEdoc.h"
#include "framework/api/TConexao.h"
#include "framework/trelm/Database1.h"
#include "framework/utils/Utils.h"
#include "platform/db/Session.h"
#include "platform/http/HttpTransport.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Wait.h"

#include <QFile>
#include <QStringList>
#include <QUrl>

namespace trelm::edoc {

namespace {

const QString kBase = QStringLiteral("/ManagerAPIWeb/");
// A lone carriage return, not CR LF: it separates the fields inside formularioCodificado and
// breaks lines in the error box.
const QChar kQuebra = QChar(13);

// Names go out as they stand and only the values are encoded, so an "&" or "=" inside a value
// cannot split the query. Two fields a=1 and b=2 give "a=1&b=2"; no leading "?" is added, that is
// the caller's part.
QString consultaDe(const CamposForm& chaves)
{
    QStringList partes;
    for (const auto& [nome, valor] : chaves)
        partes << nome + QLatin1Char('=') + utils::CodificaURL(valor);
    return partes.join(QLatin1Char('&'));
}

// No row and a NULL column both end as an empty string, so callers cannot tell them apart.
QString texto(const db::Result& r, const char* coluna)
{
    return r.rowCount() == 0 ? QString() : r.value(0, QString::fromLatin1(coluna)).toString();
}

// The default stands in for a missing row or a NULL only. A stored 0 stays 0, and text that is no
// number also gives 0, not the default.
int inteiro(const db::Result& r, const char* coluna, int padrao)
{
    if (r.rowCount() == 0)
        return padrao;
    const QVariant v = r.value(0, QString::fromLatin1(coluna));
    return v.isNull() ? padrao : v.toInt();
}

} // namespace

QString EnderecoManager(const QString& host, const QString& porta)
{
    const QString h = host.trimmed();
    const bool comEsquema = h.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
                            || h.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
    QString base = comEsquema ? h : QStringLiteral("http://") + h;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char(':') + porta.trimmed();
}

QByteArray CookieManager(const QString& cnpj, const QString& grupo, const QString& usuario, const QString& senha)
{
    const auto proibido = [](const QString& v) {
        return v.contains(QLatin1Char('&')) || v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('='))
               || v.contains(QLatin1Char('\r')) || v.contains(QLatin1Char('\n'));
    };
    // The order here decides which field is reported when several are refused. The message names
    // the field but never shows its value, since one of them is the password.
    const std::pair<const QString*, const char*> campos[] = {
        {&grupo, "O grupo"}, {&usuario, "O usuário"}, {&senha, "A senha"}};
    for (const auto& [valor, nome] : campos)
        if (proibido(*valor))
            throw ErroManager(QStringLiteral("Atenção! %1 do Manager eDoc contém &, ;, = ou quebra de linha, que o "
                                             "Manager não lê no cookie de acesso. Corrija o cadastro do Manager eDoc.")
                                  .arg(QString::fromUtf8(nome)));
    // The result is the whole header line, name included, because cabecalhos puts it among the
    // headers without adding anything.
    return (QStringLiteral("Cookie: ManagerAPIWeb=cnpj=") + cnpj + QStringLiteral("&grupo=") + grupo
            + QStringLiteral("&usuario=") + usuario + QStringLiteral("&senha=") + senha + QLatin1Char(';'))
        .toUtf8();
}

void ExigeCredenciaisProtegidas(const QString& endereco)
{
    if (!CredenciaisEmClaroPermitidas(QUrl(endereco)))
        throw ErroManager(QStringLiteral("Atenção! A senha do Manager eDoc não foi enviada. ")
                          + MensagemCredenciaisEmClaro(endereco));
}

// The separators "=" and "&" stay literal and only the values are encoded, so the receiver can
// split the body first and decode afterwards.
QByteArray camposCodificados(const CamposForm& campos)
{
    QStringList linhas;
    for (const auto& [nome, valor] : campos)
        linhas << nome + QLatin1Char('=') + utils::CodificaURL(valor);
    return linhas.join(QLatin1Char('&')).toUtf8();
}

// Here the separators are encoded together with the values: a=1 and b=2 become "a=1", a carriage
// return and "b=2", and that text is encoded as one. A value holding a line break would therefore
// read as the start of another field once decoded.
QByteArray formularioCodificado(const CamposForm& campos)
{
    QStringList linhas;
    for (const auto& [nome, valor] : campos)
        linhas << nome + QLatin1Char('=') + valor;
    return utils::CodificaURL(linhas.join(kQuebra)).toUtf8();
}

namespace req {

Requisicao envia(const QString& tipo, const QString& tx2)
{
    return {"POST", kBase + tipo + QStringLiteral("/envia"), camposCodificados({{QStringLiteral("arquivo"), tx2}})};
}

// The second "=" in "Filtro=lote=" belongs to the filter expression: batch 15 ends the path with
// "Filtro=lote=15". Only the batch value is encoded; the field list is sent literally.
Requisicao consultaLoteNFe(const QString& lote)
{
    return {"GET",
            kBase + QStringLiteral("nfe/consulta?Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,"
                                   "dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario&Visao=TspdNFe"
                                   "&Filtro=lote=")
                + utils::CodificaURL(lote),
            {}};
}

// Asks for at most one record and without Visao, and some columns carry other names than in the
// batch query: motivo and numero here, xmotivo and nnf there. Code reading the answers cannot swap
// the two lists.
Requisicao consultaChaveNFe(const QString& chave)
{
    return {"GET",
            kBase + QStringLiteral("nfe/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,"
                                   "dtCancelamento,dtAutorizacao,numero,serie,nprotcanc&Filtro=chave=")
                + utils::CodificaURL(chave),
            {}};
}

Requisicao consultaXmlCancelamentoNFe(const QString& chave)
{
    return {"GET",
            kBase + QStringLiteral("nfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdNFe&Filtro=chave=")
                + utils::CodificaURL(chave),
            {}};
}

Requisicao resolve(const QString& tipo, const QString& chave)
{
    return {"POST", kBase + tipo + QStringLiteral("/resolve"), camposCodificados({{QStringLiteral("chaveNota"), chave}})};
}

Requisicao descarta(const QString& tipo, const QString& chave)
{
    return {"POST", kBase + tipo + QStringLiteral("/descarta"), camposCodificados({{QStringLiteral("chaveNota"), chave}})};
}

Requisicao email(const QString& tipo, const CamposForm& campos)
{
    return {"POST", kBase + tipo + QStringLiteral("/email"), formularioCodificado(campos)};
}

Requisicao xml(const QString& tipo, const QString& chave)
{
    return {"GET", kBase + tipo + QStringLiteral("/xml?ChaveNota=") + utils::CodificaURL(chave), {}};
}

Requisicao cancela(const QString& tipo, const CamposForm& campos)
{
    return {"POST", kBase + tipo + QStringLiteral("/cancela"), camposCodificados(campos)};
}

Requisicao inutiliza(const QString& tipo, const CamposForm& campos)
{
    return {"POST", kBase + tipo + QStringLiteral("/inutiliza"), camposCodificados(campos)};
}

Requisicao status(const QString& tipo) { return {"GET", kBase + tipo + QStringLiteral("/status"), {}}; }

Requisicao modoGetConfig(const QString& tipo) { return {"GET", kBase + tipo + QStringLiteral("/modo?getconfig"), {}}; }

Requisicao modoGetConfig1(const QString& tipo)
{
    return {"GET", kBase + tipo + QStringLiteral("/modo?GetConfig=1"), {}};
}

Requisicao modo(const QString& tipo, const QString& palavra)
{
    return {"GET", kBase + tipo + QStringLiteral("/modo?Modo=") + utils::CodificaURL(palavra), {}};
}

Requisicao vencimentoCertificado(const QString& tipo, const QString& grupo, const QString& cnpj, const QString& cidade)
{
    QString caminho = kBase + tipo + QStringLiteral("/modo?GETVENCIMENTOCERTIFICADO");
    // Only the "nfse" kind sends the city, and the test is case-sensitive, so `tipo` must arrive
    // in lower case as in the other paths.
    if (tipo == QLatin1String("nfse"))
        caminho += QStringLiteral("&nomecidade=") + utils::CodificaURL(cidade);
    caminho += QStringLiteral("&Grupo=") + utils::CodificaURL(grupo) + QStringLiteral("&CNPJ=") + utils::CodificaURL(cnpj);
    return {"GET", caminho, {}};
}

Requisicao imprimirUnidadeTributada(const QString& valor)
{
    return {"GET", kBase + QStringLiteral("nfe/modo?ImprimirUnidadeTributada=") + utils::CodificaURL(valor), {}};
}

Requisicao imprime(const QString& tipo, const CamposForm& chaves)
{
    return {"GET", kBase + tipo + QStringLiteral("/imprime?") + consultaDe(chaves), {}};
}

Requisicao printManager(const CamposForm& campos)
{
    return {"POST", kBase + QStringLiteral("printmanager"), camposCodificados(campos)};
}

Requisicao exportaXmlNFSe(const CamposForm& campos)
{
    return {"POST", kBase + QStringLiteral("nfse/exportaxml"), formularioCodificado(campos)};
}

Requisicao consulta(const QString& tipo, const CamposForm& chaves)
{
    QString caminho = kBase + tipo + QStringLiteral("/consulta");
    // Without keys the "?" is left out too, so the path ends at "/consulta".
    if (!chaves.isEmpty())
        caminho += QLatin1Char('?') + consultaDe(chaves);
    return {"GET", caminho, {}};
}

Requisicao posta(const QString& tipo, const QString& acao, const CamposForm& campos, bool formularioInteiro)
{
    return {"POST", kBase + tipo + QLatin1Char('/') + acao,
            formularioInteiro ? formularioCodificado(campos) : camposCodificados(campos)};
}

} // namespace req

// Constructor and destructor are defined here because the header only forward-declares
// HttpTransport, and unique_ptr needs the complete type to delete it.
ManagerEdoc::ManagerEdoc() : http_(std::make_unique<HttpTransport>()) {}
ManagerEdoc::~ManagerEdoc() = default;

void ManagerEdoc::configura(const QVariant& codigoEmpresa, const QVariant& cnpj, bool exigeDelimitador)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa, db::FieldType::Float);
    const db::Result r = Database1().execute(SqlParametros().join('\n'), p, QStringLiteral("Q_Parametros"));

    // The order of this table is the order of the checks, so the first missing setting gives the
    // message. With no row at all the host's message is the one raised.
    const struct {
        const char* coluna;
        const char* mensagem;
    } exigidos[] = {
        {"EDOC_HOST", "Atenção! Host não configurado!"},
        {"EDOC_PORTA", "Atenção! Porta não configurada!"},
        {"EDOC_GRUPO", "Atenção! Grupo não configurado!"},
        {"EDOC_USUARIO", "Atenção! Usuario não configurado!"},
        {"EDOC_SENHA", "Atenção! Senha não configurada!"},
        {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"},
    };
    for (const auto& e : exigidos) {
        if (!exigeDelimitador && qstrcmp(e.coluna, "EDOC_DELIMITADOR") == 0)
            continue;
        if (r.rowCount() == 0 || r.value(0, QString::fromLatin1(e.coluna)).isNull())
            throw ErroManager(QString::fromUtf8(e.mensagem));
    }

    ParametrosEdoc novo;
    novo.codigoEmpresa = codigoEmpresa;
    novo.usuario = texto(r, "EDOC_USUARIO");
    novo.host = texto(r, "EDOC_HOST");
    novo.porta = texto(r, "EDOC_PORTA");
    novo.grupo = texto(r, "EDOC_GRUPO");
    novo.senha = texto(r, "EDOC_SENHA");
    novo.delimitador = texto(r, "EDOC_DELIMITADOR");
    novo.serieScan = texto(r, "EDOC_SERIE_SCAN");
    novo.motivosContingencia = texto(r, "EDOC_MOTIVOS_CONTINGENCIA");
    novo.cnpj = texto(r, "CNPJ");
    novo.impressoras = texto(r, "IMPRESSORAS_EDOC");
    novo.versaoCteModal = texto(r, "VERSAO_CTE_MODAL");
    novo.svc = texto(r, "SVC");
    novo.cidade = texto(r, "CIDADE");
    // These defaults apply when the column is NULL: 50 days of notice, environment 2, and 0 for
    // the switches. They match the initial values in ParametrosEdoc and should change together
    // with them.
    novo.qtdDiasNotificacao = inteiro(r, "QTD_DIAS_NOTIFICACAO", 50);
    novo.enviarEmailBoleto = inteiro(r, "ENVIAR_EMAIL_BOLETO", 0);
    novo.identificacaoAmbiente = inteiro(r, "IDENTIFICACAO_AMBIENTE_NFE", 2);
    novo.idCsrtRespTecnico = texto(r, "ID_CSRT_RESP_TECNICO");
    novo.enviaHashRespTecnico = inteiro(r, "ENVIA_HASH_RESP_TECNICO", 0);
    novo.ativaControleEpec = inteiro(r, "ATIVA_CONTROLE_EPEC", 0);
    novo.controleEpecIntervalo = inteiro(r, "CONTROLE_EPEC_INTERVALO", 0);

    // A null or invalid `cnpj` falls back to the company's own. Only the cookie takes the given
    // number; parametros_.cnpj keeps the company's, and the certificate query uses that one.
    aplica(novo, cnpj.isNull() || !cnpj.isValid() ? novo.cnpj : cnpj.toString());
}

void ManagerEdoc::aplica(const ParametrosEdoc& novo, const QString& cnpjCookie)
{
    // The cookie goes with every request: it is made, and the address checked, before anything
    // of the new settings is taken.
    QByteArray cookie = CookieManager(cnpjCookie, novo.grupo, novo.usuario, novo.senha);
    const QString endereco = EnderecoManager(novo.host, novo.porta);
    ExigeCredenciaisProtegidas(endereco);

    parametros_ = novo;
    serverUrl_ = endereco;
    cookie_ = std::move(cookie);
    delimitador_ = novo.delimitador;
}

bool ManagerEdoc::setarParametrosEDoc(const QVariant& codigoEmpresa, const QVariant& cnpj, const QString& titulo)
{
    // Database errors raised as std::exception are shown as well as the refusals. After false the
    // object still holds the previous connection, so the caller must stop and not send with it.
    try {
        configura(codigoEmpresa, cnpj);
        return true;
    } catch (const std::exception& e) {
        ui::error(QStringLiteral("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.")
                      + kQuebra + QString::fromStdString(e.what()),
                  titulo);
        return false;
    }
}

// Before any settings are taken the cookie is empty and left out, so no blank header line is sent.
QList<QByteArray> ManagerEdoc::cabecalhos() const
{
    QList<QByteArray> h;
    if (!cookie_.isEmpty())
        h << cookie_;
    h << QByteArray("Accept: */*") << QByteArray("Content-Language: pt-br");
    return h;
}

HttpOutcome ManagerEdoc::espera(const HttpExchange& x)
{
    // The window keeps painting while the manager answers; its input is held, so requests stay
    // one at a time. Only a step that the wait itself runs (a timer) could ask again meanwhile.
    if (emCurso_)
        throw ErroManager(QStringLiteral("Aguarde a resposta do Manager eDoc à requisição em andamento."));
    emCurso_ = true;
    // Clears the flag on every way out, an exception from the wait included. Without it one failed
    // exchange would leave emCurso_ set and refuse all later requests.
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{emCurso_};
    HttpOutcome o;
    HttpTransport& http = *http_;
    ui::waitFor(QStringLiteral("Aguardando a resposta do Manager eDoc (%1)...").arg(serverUrl_),
                [&http, &x, &o] { o = http.perform(x); });
    return o;
}

QString ManagerEdoc::executa(const Requisicao& r)
{
    HttpExchange x;
    x.method = r.metodo;
    x.url = serverUrl_ + r.caminho;
    x.body = r.corpo;
    x.headers = cabecalhos();
    if (r.metodo == "POST")
        x.headers << QByteArray("Content-Type: application/x-www-form-urlencoded");
    x.connectTimeoutMs = connectTimeoutMs;
    x.timeoutMs = timeoutMs;
    const HttpOutcome o = espera(x);
    // No answer and a refusal raise different types: ErroComunicacao when the manager gave no
    // answer, ErroManager when it answered with status 400 or more. In the second case the message
    // quotes at most 500 characters of the body.
    if (!o.answered)
        throw ErroComunicacao(o.errorMessage);
    if (o.status >= 400)
        throw ErroManager(QStringLiteral("HTTP/1.1 %1 %2").arg(o.status).arg(QString::fromUtf8(o.body).left(500)));
    // The text may still be an exception reported by the manager under a good status; callers here
    // pass it to validaException before using it.
    return QString::fromUtf8(o.body);
}

void ManagerEdoc::baixaArquivo(const QString& url, const QString& arquivo)
{
    // The address is complete, so serverUrl_ is not put before it, and the manager's headers,
    // cookie included, are not sent with it.
    HttpExchange x;
    x.method = "GET";
    x.url = url;
    x.connectTimeoutMs = connectTimeoutMs;
    x.timeoutMs = timeoutMs;
    const HttpOutcome o = espera(x);
    if (!o.answered)
        throw ErroManager(o.errorMessage);
    if (o.status >= 400)
        throw ErroManager(QStringLiteral("Não foi possível baixar o arquivo (HTTP %1).").arg(o.status));
    // Opening for writing empties an existing file, so it waits until the download has succeeded.
    // A failed download leaves the old file as it was.
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(o.body) != o.body.size())
        throw ErroManager(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
}

QString ManagerEdoc::consultarConfiguracaoManager(const QString& tipo)
{
    // Kinds are compared in upper case but sent in lower case, as the path wants. A kind outside
    // the four, such as "NFSE", gives an empty string without any request.
    const QString t = tipo.toUpper();
    if (t != QLatin1String("NFE") && t != QLatin1String("NFCE") && t != QLatin1String("MDFE") && t != QLatin1String("CTE"))
        return QString();
    const QString resposta = executa(req::modoGetConfig1(t.toLower()));
    validaException(resposta, delimitador_);
    return valorConfiguracao(resposta, QStringLiteral("NumeroAutomatico"));
}

ManagerEdoc::Certificado ManagerEdoc::vencimentoCertificado(const QString& tipo)
{
    Certificado c;
    // Group, company number and city come from the settings last taken, so the connection must
    // already be configured.
    const QString resposta =
        executa(req::vencimentoCertificado(tipo, parametros_.grupo, parametros_.cnpj, parametros_.cidade)).trimmed();
    validaException(resposta, delimitador_);
    // This early return sets the warning but leaves dataVermelha false and dias 0: there is no
    // date to paint red.
    if (resposta.isEmpty()) {
        c.aviso = QStringLiteral("Data de Validade do Certificado não encontrada!");
        return c;
    }
    c.data = resposta;
    db::Params p;
    p.set(QStringLiteral("DATA"), resposta, db::FieldType::String);
    // The database works out the days from the date text exactly as the manager gave it; an answer
    // without rows counts as 0 days.
    const db::Result r = Database1().execute(SqlDiasAte().join('\n'), p, QStringLiteral("Q_Certificado"));
    c.dias = r.rowCount() ? r.value(0, 0).toInt() : 0;
    c.aviso = avisoVencimentoCertificado(c.dias, parametros_.qtdDiasNotificacao);
    // The red mark follows the warning, so avisoVencimentoCertificado alone decides when a date
    // counts as near its end.
    c.dataVermelha = !c.aviso.isEmpty();
    return c;
}

} // namespace trelm::edoc
