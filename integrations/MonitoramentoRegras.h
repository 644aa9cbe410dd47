#pragma once
// The rules of the trip-monitoring calls that need no window: reading a field of a platform's
// answer, the call log's words and situations, the HTTP status check, address pieces, the
// trip document's texts and the token's reuse.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <stdexcept>

namespace trelm::integrations {

// A failure the operation reports to the user with this text (the button handler logs it).
class ErroMonitoramento : public std::runtime_error {
public:
    explicit ErroMonitoramento(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// The value, as text, of the first pair with that key (trimmed, case ignored) in a JSON object:
// nested objects are searched before the next pair, an array through its first element; ""
// when there is none or the text is not a JSON object.
QString getCamposJsonString(const QString& json, const QString& chave);

// The kind words of the call log: 0 "INCLUSÃO", 1 "ALTERAÇÃO", 2 "CONSULTA", 3 "EXCLUSÃO",
// 4 "PATCH"; the identifier followed by a blank and the word, or the word alone.
QString PalavraOperacao(int tipo);
QString IdentificadorLog(const QString& identificador, int tipo);

struct SituacaoLog {
    QString situacao;
    int resolveIntegracao = 1;
};
// 2xx concluded, 300-414 client side, 500-511 server side, 999 a failure found here, any other
// unknown.
SituacaoLog SituacaoPorStatus(int status);

// The failure text of a 4xx status; "" for any other.
QString FalhaStatusHTTP(int status);
// Raises ErroMonitoramento with FalhaStatusHTTP when there is one.
void ValidaStatusHTTP(int status);

// A value put into an address: every character outside the unreserved set percent-encoded, so
// a plate, a document or an id can change nothing but its own segment or value.
QString CodificaURL(const QString& valor);

// The time as given, to the millisecond, with its offset from UTC ("2026-03-05T14:30:00.000-03:00"; a
// zero offset is written "Z").
QString DataIso(const QDateTime& momento);

// Street and number in at most 50 characters: the street cut so that "," and the number fit.
QString EnderecoComNumero(const QString& rua, const QString& numero);

// A stored bearer token is reused while `agora` is not later than the "Authenticate" resource's
// pointer plus 120 minutes.
bool TokenReutilizavel(const QString& token, const QDateTime& ponteiro, const QDateTime& agora);

// An answer that is JSON but not an object raises ErroMonitoramento; one that is not JSON at
// all passes (it has no fields).
void ExigeObjetoJson(const QString& resposta);

// A column's value as the workstation writes it: numbers with the decimal comma, null as "".
QString TextoCampo(const QVariant& valor);

// A request or answer as the call log may keep it: the values of password and token keys
// ("uuid", "password", "senha", "token", "access_token", "refresh_token") of a JSON object or a
// form body are blanked.
QString SemSegredos(const QString& texto);

} // namespace trelm::integrations
