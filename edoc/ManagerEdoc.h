#pragma once
// The client of the e-document manager server: its connection settings per company, the base
// address and the cookie that names company, group, user and password, the requests of every
// document kind, and the configuration and certificate queries. Each request returns only when
// the manager answered, one at a time, in the order the flows make them; meanwhile the window
// keeps painting and says that it waits, with the user's input held (platform/ui/Wait.h). A
// manager that cannot be reached or does not answer in time raises ErroManager with the
// transport's text, which never holds the settings.

#include "edoc/RetornoManager.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>

namespace trelm {
class HttpTransport;
struct HttpExchange;
struct HttpOutcome;
}

namespace trelm::edoc {

// One row of the company's manager settings, with the defaults applied.
struct ParametrosEdoc {
    QVariant codigoEmpresa;
    QString usuario, host, porta, grupo, senha, delimitador;
    QString serieScan, motivosContingencia, cnpj, impressoras, versaoCteModal, svc, cidade;
    int qtdDiasNotificacao = 50;
    int enviarEmailBoleto = 0;
    int identificacaoAmbiente = 2;
    QString idCsrtRespTecnico;
    int enviaHashRespTecnico = 0;
    int ativaControleEpec = 0;
    int controleEpecIntervalo = 0;
};

using CamposForm = QList<QPair<QString, QString>>;

// The manager's base address: its host and port. The host may name its scheme
// ("https://manager.example"); without one the address is plain http.
QString EnderecoManager(const QString& host, const QString& porta);
// The cookie that names company, group, user and password to the manager, its values as they
// stand (the manager reads them unencoded). A group, user or password that holds "&", ";", "="
// or a line break would change what the manager reads: refused (ErroManager).
QByteArray CookieManager(const QString& cnpj, const QString& grupo, const QString& usuario, const QString& senha);
// Refuses (ErroManager) a manager address whose credentials would travel in the clear: plain
// http to a host the installation does not name in TRELM_HTTP_PLAIN_HOSTS.
void ExigeCredenciaisProtegidas(const QString& endereco);

// A request of the manager: method, path (with its query) under the base address, and body.
struct Requisicao {
    QByteArray metodo;
    QString caminho;
    QByteArray corpo;
};

// The two ways a form is sent: each value encoded ("name=" + encoded value, joined by "&"), or
// the whole form (name=value lines joined by line breaks) encoded as one text.
QByteArray camposCodificados(const CamposForm& campos);
QByteArray formularioCodificado(const CamposForm& campos);

// The requests, one builder per kind of request. `tipo` is the kind's path word ("nfe", "cte",
// "mdfe", "nfse", "nfce"). Values in a query are URL-encoded.
namespace req {
Requisicao envia(const QString& tipo, const QString& tx2);
Requisicao consultaLoteNFe(const QString& lote);
Requisicao consultaChaveNFe(const QString& chave);
Requisicao consultaXmlCancelamentoNFe(const QString& chave);
Requisicao resolve(const QString& tipo, const QString& chave);
Requisicao descarta(const QString& tipo, const QString& chave);
Requisicao email(const QString& tipo, const CamposForm& campos);     // whole form encoded
Requisicao xml(const QString& tipo, const QString& chave);
Requisicao cancela(const QString& tipo, const CamposForm& campos);   // each value encoded
Requisicao inutiliza(const QString& tipo, const CamposForm& campos); // each value encoded
Requisicao status(const QString& tipo);
Requisicao modoGetConfig(const QString& tipo);       // "modo?getconfig" (ModoOperacao)
Requisicao modoGetConfig1(const QString& tipo);      // "modo?GetConfig=1" (NumeroAutomatico)
Requisicao modo(const QString& tipo, const QString& palavra);
Requisicao vencimentoCertificado(const QString& tipo, const QString& grupo, const QString& cnpj,
                                 const QString& cidade);
Requisicao imprimirUnidadeTributada(const QString& valor);
Requisicao imprime(const QString& tipo, const CamposForm& chaves);   // ChaveNota and the print keys
Requisicao printManager(const CamposForm& campos);
Requisicao exportaXmlNFSe(const CamposForm& campos);                 // whole form encoded
// The requests whose fields come with their kinds: GET with a query, POST of a form.
Requisicao consulta(const QString& tipo, const CamposForm& chaves);
Requisicao posta(const QString& tipo, const QString& acao, const CamposForm& campos, bool formularioInteiro);
} // namespace req

class ManagerEdoc {
public:
    ManagerEdoc();
    ~ManagerEdoc();
    ManagerEdoc(const ManagerEdoc&) = delete;
    ManagerEdoc& operator=(const ManagerEdoc&) = delete;

    // Prepares the connection for the company: reads its settings, checks the required ones in
    // order, and sets the base address, the cookie (with `cnpj`, or the company's own when null)
    // and the delimiter. A failure raises ErroManager and leaves the previous state untouched.
    // A request whose answer is read without the delimiter (the voiding of numbers) passes
    // `exigeDelimitador` false: a company without one is then not refused for it.
    void configura(const QVariant& codigoEmpresa, const QVariant& cnpj, bool exigeDelimitador = true);
    // The same, with a failure shown in an error box titled `titulo`; false after a failure.
    bool setarParametrosEDoc(const QVariant& codigoEmpresa, const QVariant& cnpj, const QString& titulo);

    // Takes settings read elsewhere (a point of sale's): base address, cookie with `cnpjCookie`,
    // delimiter. Only what keeps the credentials safe is checked here (CookieManager,
    // ExigeCredenciaisProtegidas); a failure leaves the previous state untouched.
    void aplica(const ParametrosEdoc& parametros, const QString& cnpjCookie);

    const QString& ServerURL() const { return serverUrl_; }
    const QString& delimitador() const { return delimitador_; }
    const ParametrosEdoc& parametros() const { return parametros_; }
    bool configurado() const { return !serverUrl_.isEmpty(); }

    // Sends a request and returns the answer's text. Raises ErroManager when the manager does not
    // answer or answers with an HTTP error.
    QString executa(const Requisicao& requisicao);
    QString get(const QString& caminho) { return executa({"GET", caminho, {}}); }
    // Downloads the file at an address the manager gave into `arquivo`.
    void baixaArquivo(const QString& url, const QString& arquivo);

    // The value of NumeroAutomatico in the kind's configuration ("NFE", "NFCE", "MDFE", "CTE").
    QString consultarConfiguracaoManager(const QString& tipo);

    // The certificate's expiry as the manager gives it and the warning due.
    struct Certificado {
        QString data;        // empty when the manager gave none
        QString aviso;       // empty when no warning is due
        bool dataVermelha = false;
        int dias = 0;
    };
    // Raises ErroManager (exception answer, no answer) or a database error.
    Certificado vencimentoCertificado(const QString& tipo);

    // Time-outs of every request (milliseconds): a connection that cannot be made fails within
    // a few seconds; the answer may take its time.
    int connectTimeoutMs = 5000;
    int timeoutMs = 60000;

private:
    QList<QByteArray> cabecalhos() const;
    // One exchange, the window kept alive meanwhile (platform/ui/Wait.h).
    HttpOutcome espera(const HttpExchange& x);

    std::unique_ptr<HttpTransport> http_;
    ParametrosEdoc parametros_;
    QString serverUrl_;
    QString delimitador_;
    QByteArray cookie_;
    bool emCurso_ = false;
};

} // namespace trelm::edoc
