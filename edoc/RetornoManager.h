#pragma once
// The answers of the e-document manager server and how they are read: the record of one answer,
// the consult line, the situation words, contingency registrations, exception answers, the
// status text, the configuration text and the progress-log line of a result. Pure text work; the
// one database look-up (the description of a situation letter) is handed in by the caller.

#include <QColor>
#include <QString>

#include <functional>
#include <stdexcept>

namespace trelm::edoc {

// An error the manager reported or that reading its answer found; the text goes to the user.
class ErroManager : public std::runtime_error {
public:
    explicit ErroManager(const QString& texto) : std::runtime_error(texto.toStdString()) {}
    QString texto() const { return QString::fromStdString(what()); }
};

// The manager did not answer (refused, timed out, host not found): the transport's text.
class ErroComunicacao : public ErroManager {
public:
    using ErroManager::ErroManager;
};

// The record of one manager answer.
struct TRetornoManager {
    double id_documento = 0;
    QString protocolo;
    QString chaveAcesso;
    QString digitoChaveAcesso;   // last character of the key
    QString formaEmissao;        // character 35 of the key
    QString modeloDocumento;     // characters 21 and 22 of the key
    QString codigoRetorno;
    QString descricaoRetorno;
    QString situacao;            // the system's letter, or the manager's word when none applies
    QString descricaoSituacao;
    QString eMailEnviado;
    QString destinatariosEmail;
    QString descricaoFormaEmissao; // contingency mode of a registration in contingency
    QString dataCancelamento;
    QString dataAutorizacao;
    QString numero_documento;
    QString serie_documento;
    QString protocoloCancelamento;
    QString xmlDestinatario;
    QString dataEncerramento;
    QString protocoloEncerramento;
    QString retorno_completo;
    bool EPEC = false;
};

// The kind of document of the tab that is showing, as the readers need it.
enum class TipoAba { NFe, CTe, NFSe, MDFe };

// How a consult line is read: the delimiter of the answers, the showing tab's kind and the
// description of a situation letter (the database's, first 100 characters).
struct LeituraRetorno {
    QString delimitador;
    TipoAba aba = TipoAba::NFe;
    std::function<QString(const QString& letra)> descricaoSituacao;
};

// The text up to the next delimiter, taken off the line; the whole rest when there is none.
QString proximoCampo(QString& linha, const QString& delimitador);

// Reads one consult line into `retorno`. An error is raised again with the manager's warning in
// front; what was read so far stays in `retorno`.
void validarRetornoConsulta(const QString& linha, TRetornoManager& retorno, double idDocumento,
                            const LeituraRetorno& leitura);

// The steps every consult line shares once its fields are read: the situation letter, the
// reasons that keep the document in processing, the situation's description.
void aplicaSituacaoConsulta(TRetornoManager& retorno, const LeituraRetorno& leitura);
// An NFS-e consult line (protocol, integration id, reason, situation, e-mail sent, addresses,
// cancellation and authorisation dates, RPS number and series, cancellation protocol) read into
// the record; "REGISTRADA" and "PENDENTE" send the note back to typing ("D").
TRetornoManager validarRetornoConsultaNFSe(const QString& linha, const LeituraRetorno& leitura);
// The contingency registration an answer reports for the emission-mode description ("FS-DA",
// "CONTINGENCIA", "DPEC", "EPEC"); false for any other description.
bool registradaEmContingencia(const QString& descricaoForma, const QString& resposta);

// Turns a send, resolve or consult answer into the record the kind's flow applies. With
// `consultarNovamente` the answer is not read: `consulta` gives the document consulted anew by
// its key (the caller's consult of the tab).
TRetornoManager tratarRetornoManager(double idDocumento, const QString& chaveAcesso, bool consultarNovamente,
                                     const QString& descricaoForma, const QString& resposta,
                                     const LeituraRetorno& leitura,
                                     const std::function<TRetornoManager(const QString& chave)>& consulta = {});

// Exception answers: "EXCEPTION" anywhere (upper-cased) makes the answer an error.
bool validaExceptionSemRetornarExcecao(const QString& resposta);
// Raises ErroManager with "<exception name> <message>" for an exception answer; else nothing.
void validaException(const QString& resposta, const QString& delimitador);

// The line of a result for the progress log, and its colour.
struct LinhaLog {
    QString texto;
    QColor cor;
};
LinhaLog exibirResultadoRetorno(const TRetornoManager& retorno, const QString& rotulo);

// The message of a mode answer: everything after the first delimiter, trimmed.
QString textoModo(const QString& resposta, const QString& delimitador);

// The status answer read into its parts.
struct StatusManager {
    QString ambiente;
    QString modoAtual;  // the manager's current mode word
    QString scan;
    QString sefaz;
    int itemModo = -1;  // item of the mode combo the word selects; -1 leaves it unchanged
};
StatusManager validarStatus(const QString& resposta);

// A value of a configuration answer (name=value lines); empty when absent.
QString valorConfiguracao(const QString& resposta, const QString& nome);

// "Atenção! " and the 43 characters from "CERTIFICADO VENCIDO EM" of a status answer; empty when
// the answer does not say the certificate expired.
QString avisoCertificadoVencido(const QString& resposta);

// The warning of a certificate that expires in `dias` days (N = days of notice); empty when no
// warning is due.
QString avisoVencimentoCertificado(int dias, int diasNotificacao);

} // namespace trelm::edoc
