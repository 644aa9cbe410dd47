#include "integrations/MonitoramentoRegras.h"

#include "framework/api/TConexao.h"
#include "platform/format/Format.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>
#include <QStringList>

#include <string>

namespace trelm::integrations {

namespace {

using Json = nlohmann::ordered_json;

struct ArrayInvalido {};

// Objects and arrays inside one another in a platform's answer: the search goes down one level
// of the stack per level, so deeper answers are refused while they are read, before any search.
constexpr int kMaxNiveis = 64;

template <typename J>
J leJson(const char* inicio, const char* fim)
{
    return J::parse(inicio, fim, [](int nivel, typename J::parse_event_t evento, J&) {
        if ((evento == J::parse_event_t::object_start || evento == J::parse_event_t::array_start) && nivel >= kMaxNiveis)
            throw ErroMonitoramento(
                QStringLiteral("Resposta da plataforma passa de %1 níveis de objetos aninhados").arg(kMaxNiveis));
        return true;
    });
}

// The same JSON text with every number outside strings turned into a string of its own digits,
// so that the value found reads as the platform wrote it ("1.50" stays "1.50", "1E2" stays "1E2",
// an integer past 64 bits keeps all its digits). Only called on a text already parsed as valid.
std::string numerosComoTexto(const QByteArray& json)
{
    const auto parteDeNumero = [](char x) {
        return (x >= '0' && x <= '9') || x == '-' || x == '+' || x == '.' || x == 'e' || x == 'E';
    };
    std::string r;
    r.reserve(std::size_t(json.size()) + 16);
    bool emTexto = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (emTexto) {
            r += c;
            if (c == '\\' && i + 1 < json.size())
                r += json[++i];
            else if (c == '"')
                emTexto = false;
        } else if (c == '"') {
            emTexto = true;
            r += c;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            r += '"';
            while (i < json.size() && parteDeNumero(json[i]))
                r += json[i++];
            r += '"';
            --i;
        } else {
            r += c;
        }
    }
    return r;
}

QString textoDoValor(const Json& v)
{
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    return QString::fromStdString(v.dump());
}

// Searches one object; returns true when the search must stop (a non-empty value was found).
bool procura(const Json& objeto, const QString& chave, QString& resultado)
{
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        const Json& v = it.value();
        if (v.is_object()) {
            if (procura(v, chave, resultado))
                return true;
        } else if (v.is_array()) {
            if (v.empty() || !v.front().is_object())
                throw ArrayInvalido{};
            if (procura(v.front(), chave, resultado))
                return true;
        } else if (QString::fromStdString(it.key()).trimmed().compare(chave, Qt::CaseInsensitive) == 0) {
            resultado = textoDoValor(v);
            return !resultado.isEmpty();
        }
    }
    return false;
}

} // namespace

QString getCamposJsonString(const QString& json, const QString& chave)
{
    QByteArray ascii;
    ascii.reserve(json.size());
    for (const QChar c : json)
        ascii.append(c.unicode() < 128 ? char(c.unicode()) : '?');
    try {
        if (!leJson<Json>(ascii.constData(), ascii.constData() + ascii.size()).is_object())
            return {};
        const std::string comTextos = numerosComoTexto(ascii);
        const Json objeto = leJson<Json>(comTextos.data(), comTextos.data() + comTextos.size());
        QString resultado;
        procura(objeto, chave, resultado);
        return resultado;
    } catch (const ArrayInvalido&) {
        return {};
    } catch (const Json::exception&) {
        return {};
    }
}

QString PalavraOperacao(int tipo)
{
    switch (tipo) {
    case 0: return QStringLiteral("INCLUSÃO");
    case 1: return QStringLiteral("ALTERAÇÃO");
    case 2: return QStringLiteral("CONSULTA");
    case 3: return QStringLiteral("EXCLUSÃO");
    case 4: return QStringLiteral("PATCH");
    default: return {};
    }
}

QString IdentificadorLog(const QString& identificador, int tipo)
{
    const QString palavra = PalavraOperacao(tipo);
    return identificador.isEmpty() ? palavra : identificador + QLatin1Char(' ') + palavra;
}

SituacaoLog SituacaoPorStatus(int status)
{
    if (status == 999)
        return {QStringLiteral("Integração Pendente (Falha)"), 1};
    // The integration API client's ranges; its own socket-error situations do not apply here.
    if ((status >= 200 && status <= 414) || (status >= 500 && status <= 511)) {
        const DesfechoIntegracao d = DesfechoPorStatus(status);
        return {d.situacao, d.resolveIntegracao};
    }
    return {QStringLiteral("ERRO DESCONHECIDO"), 1};
}

QString FalhaStatusHTTP(int status)
{
    if (status == 400 || status == 404)
        return QStringLiteral("Falha de Comunicação, verifique a URL no Cadastro de API");
    if (status == 401)
        return QStringLiteral("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
    if (status == 403)
        return QStringLiteral("Falha de Comunicação, verifique as regras de Acesso a Internet");
    if (status >= 400 && status <= 499)
        return QStringLiteral("Falha de Comunicação");
    return {};
}

void ValidaStatusHTTP(int status)
{
    const QString falha = FalhaStatusHTTP(status);
    if (!falha.isEmpty())
        throw ErroMonitoramento(falha);
}

QString CodificaURL(const QString& valor)
{
    return QString::fromLatin1(valor.toUtf8().toPercentEncoding());
}

QString DataIso(const QDateTime& momento)
{
    const QDateTime& local = momento;
    QString texto = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const int offset = local.offsetFromUtc();
    if (offset == 0)
        return texto + QLatin1Char('Z');
    const int minutos = std::abs(offset) / 60;
    return texto + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
           + QStringLiteral("%1:%2").arg(minutos / 60, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

QString EnderecoComNumero(const QString& rua, const QString& numero)
{
    const QString r = rua.trimmed();
    const QString n = numero.trimmed();
    if (r.size() + 1 + n.size() > 50)
        return r.left(std::max<qsizetype>(0, std::min<qsizetype>(r.size(), 49) - n.size())) + QLatin1Char(',') + n;
    return r + QLatin1Char(',') + n;
}

bool TokenReutilizavel(const QString& token, const QDateTime& ponteiro, const QDateTime& agora)
{
    return !token.trimmed().isEmpty() && ponteiro.isValid() && agora <= ponteiro.addSecs(120 * 60);
}

QString SemSegredos(const QString& texto)
{
    // Compiled once: every request and answer of a run passes through here, and building the
    // expressions per call cost more than the whole import's database work.
    static const QString chaves = QStringLiteral("uuid|password|senha|token|access_token|refresh_token");
    static const auto opcoes = QRegularExpression::CaseInsensitiveOption;
    // JSON: "key": "value", also a value cut before its closing quote (the rest of the text is it)
    static const QRegularExpression json(
        QStringLiteral("(\"(?:%1)\"\\s*:\\s*)\"(?:[^\"\\\\]|\\\\.)*(?:\"|\\\\?$)").arg(chaves), opcoes);
    // form body: key=value
    static const QRegularExpression form(QStringLiteral("(^|&)((?:%1)=)[^&]*").arg(chaves), opcoes);
    // XML (a SOAP request): <key>value</key>, with or without a prefix
    static const QRegularExpression xml(QStringLiteral("(<(?:[\\w.-]+:)?(?:%1)(?:\\s[^>]*)?>)[^<]*(</|$)").arg(chaves), opcoes);
    // An unpaired surrogate (a character cut in two) makes the text invalid UTF-16, on which no
    // expression matches at all: it becomes U+FFFD first, so the secrets go whatever else is there.
    QString t = texto;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            t[i] = QChar::ReplacementCharacter;
    }
    t.replace(json, QStringLiteral("\\1\"\""));
    t.replace(form, QStringLiteral("\\1\\2"));
    t.replace(xml, QStringLiteral("\\1\\2"));
    return t;
}

void ExigeObjetoJson(const QString& resposta)
{
    const std::string texto = resposta.toStdString();
    nlohmann::json j;
    try {
        j = leJson<nlohmann::json>(texto.data(), texto.data() + texto.size());
    } catch (const nlohmann::json::exception&) {
        return;  // not JSON: it has no fields
    }
    if (!j.is_object())
        throw ErroMonitoramento(QStringLiteral("Resposta da plataforma fora do padrão: ") + resposta);
}

QString TextoCampo(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return {};
    if (valor.typeId() == QMetaType::Double)
        return format::floatToStr(valor.toDouble());
    return valor.toString();
}

} // namespace trelm::integrations
