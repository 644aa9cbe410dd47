#pragma once
// The trip-monitoring operations of one romaneio of one company, off the window: the company's
// parameters and the romaneio's data, the guards, the platform's authentication and call log,
// the button handlers and the dispatch to the platform's routines. Progress lines go to the
// sink the owner gives (the window's memo, or the e-document manager's log while it shows).
//
// The platform is the company's `layout_integracao`: "T", "P", "X" and "A" (the SMP service,
// Apisul.cpp) are served here.

#include "platform/http/HttpTransport.h"

#include "platform/db/Result.h"

#include <QHash>
#include <QList>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace trelm::db {
class Session;
}

namespace trelm::integrations {

// Colours of the progress lines.
extern const QColor kPreto;
extern const QColor kVermelho;
extern const QColor kVerde;
extern const QColor kAzul;
QColor CorDestaque(); // the system highlight colour: an item the platform already had

class MonitoramentoViagens {
public:
    using Log = std::function<void(const QString& texto, const QColor& cor)>;
    // Yes/No question of "Cancela"; true on Yes.
    using Confirmacao = std::function<bool(const QString& texto)>;

    MonitoramentoViagens(db::Session& dataBase, Log log, Confirmacao confirma);
    ~MonitoramentoViagens();
    MonitoramentoViagens(const MonitoramentoViagens&) = delete;
    MonitoramentoViagens& operator=(const MonitoramentoViagens&) = delete;

    // --- set by the caller before FormShow ---
    QVariant vCodigoEmpresa;
    double vSequencialRomaneio = 0;

    // --- the operation's state ---
    int vIdApi = 0;
    int vStatusCode = 0;
    QString vRecurso, vJsonEnvio, vIdentificador, vJsonRetorno, vMsgRetorno;
    QString actionButton;
    QString accessToken;
    bool vErro = false;
    bool vViagemFaturada = false;

    // The company's parameters (kept from FormShow on) and the romaneio's data.
    db::Result Q_Parametros, Q_Romaneio, Q_BuscaAjudanteRomaneio, Q_InserirViagemTrafegus, Q_ValidaStatusRomaneio;
    // The route's points of the romaneio's orders (read by the guards).
    db::Result Q_ValidaRotaMonitoramentoPOI;
    // The integration console's resource row last opened (the failure row reads its name).
    db::Result Q_ParametrosIntegracao;

    // Reopens the parameters, sets vIdApi and returns the caption for the layout (empty when
    // the layout has no platform), then loads the romaneio.
    QString FormShow();
    void CarregaDadosRomaneio();
    QString Layout() const;

    bool ValidaParametrizacao(int idApi, const QString& integracao);
    bool Autenticacao(int idApi, const QString& recurso);
    // releRecurso false: the caller has just read the resource's row (only its id is needed).
    void RegistraLogIntegracao(const QString& recurso, int tipo, const QString& identificador, const QString& resposta,
                               const QString& requisicao, const QString& chave, int status, int idApi,
                               bool releRecurso = true);

    // The buttons. While one runs, another press is refused.
    void btn_EnviaClick();
    void btnCorrigeClick();
    void btnCancelaClick();
    void btnEnviaCargaClick();
    void btnEnviaPedidosClick();
    void btnProcessaRetornoClick();
    void btnCancelaRotaClick();
    bool emOperacao() const { return emOperacao_; }

    // --- PathFind load confirmation and trip release ---
    bool ConfirmarCarregamento(const QString& recurso, int idApi);
    bool LiberarViagem(const QString& recurso, int idApi);
    bool ConsultarLiberacaoViagem(const QString& recurso, int idApi);
    bool ReverterLiberacaoViagem(const QString& recurso, int idApi);

    // --- Ravex REST fleet registers ("Envia Carga") ---
    // The vehicle that "Envia Carga" registers (TRELM_FRO.EQUIPAMENTO.CODIGO_EQUIPAMENTO), when
    // the caller chose one; null: the romaneio's own vehicle (VeiculoEnviaCarga).
    QVariant vCodigoEquipamento;
    QVariant VeiculoEnviaCarga();
    bool vExisteTransportadora = false;
    db::Result Q_TipoVeiculo, Q_Veiculo;
    bool enviarTipoVeiculo(const QString& recurso, int idApi);
    bool localizarTransportadora(const QString& recurso, int idApi);
    bool enviarVeiculoRavex(const QString& recurso, int idApi);
    // Offered for an alteration of the vehicle; no operation calls it.
    bool alterarVeiculoRavex(const QString& recurso, int idApi);

    // --- Ravex REST orders ("Envia Pedidos": the orders under key 1 of TRELM.CLAUSULA_IN) ---
    double vSequencialPedido = 0, vSequencialItemPedido = 0, vSequencialProduto = 0;
    double vCodigoCliente = 0, vSequencialTipoCliente = 0;
    db::Result Q_Pedido, Q_ValidaClienteRavex, Q_ItemPedido;
    void openQuerys(const QString& processo);
    bool enviarGrupoReferencia(const QString& recurso, int idApi);
    bool ObterEstado(const QString& recurso, int idApi);
    bool ObterCidade(const QString& recurso, int idApi);
    bool enviarPontoReferencia(const QString& recurso, int idApi);
    // Offered for an alteration of the customer; no operation calls it.
    bool alterarPontoReferencia(const QString& recurso, int idApi);
    bool enviarProdutos(const QString& recurso, int idApi, int linhaItem);
    bool enviarPedido(const QString& recurso, int idApi);
    bool enviarItensPedido(const QString& recurso, int idApi, int linhaItem);

    // --- Ravex REST invoiced trip: the trip, one delivery per order, the invoices and their items ---
    // openQuerys("MonitoramentoRavex") reopens the trip, the deliveries and the invoices.
    double vSequencialNota = 0, vSequencialItemNota = 0;
    db::Result Q_ViagemFaturada, Q_Entregas, Q_NotasFiscais, Q_ItensNotasFiscais;
    void abreItensNotasFiscais();
    bool localizarViagemFaturadaIdentificador(const QString& recurso, int idApi);
    bool enviarViagemFaturada(const QString& recurso, int idApi);
    bool localizarEntrega(const QString& recurso, int idApi, int linhaEntrega);
    bool enviarEntrega(const QString& recurso, int idApi, int linhaEntrega);
    bool enviarNotasFiscais(const QString& recurso, int idApi, int linhaNota);
    bool enviarItensNotasFiscais(const QString& recurso, int idApi, int linhaItem);
    bool cancelarViagemFaturada(const QString& recurso, int idApi);

    // --- Ravex REST route import ("Processa Retorno") and its cancellation ("Cancelar Rotas") ---
    // vidRetornoRoteirizador is the route-planning answer to cancel: the caller sets it.
    QString vIdRota;
    double vidRetornoRoteirizador = 0;
    // The order checks of the import: true when the order passes (a failure shows its message).
    // The three read the order's row; a route's orders are fetched in one statement
    // (SituacoesPedidosRota), an order not found gives zero counts.
    struct SituacaoPedido {
        double pedido = -1;
        int daEmpresa = 0, vinculados = 0, cancelados = 0;
    };
    QHash<qint64, SituacaoPedido> SituacoesPedidosRota(const QVariant& empresa, const QList<double>& pedidos);
    bool PedidoOutraEmpresa(const SituacaoPedido& situacao);
    bool PedidoVinculadoRomaneio(const SituacaoPedido& situacao);
    bool PedidoCancelado(const SituacaoPedido& situacao, double romaneio);
    // The next value of a sequence of the module's database.
    double Sequence(const QString& nome);
    bool obterRotas(const QString& recurso, int idApi);
    // What the import of one route's orders did: the orders linked, those the checks refused
    // (any of them ends the import after this route), and the log rows of the orders left out (written by the caller once the route's work is
    // kept or undone), with the answer they carry.
    struct ItensRota {
        int vinculados = 0;
        QStringList recusados;
        QStringList logsPendentes;
        QString texto, chave;
        int status = 0;
    };
    ItensRota obterItensRota(const QString& recurso, int idApi, const QString& placa, double idRetornoRoterizador);
    // Whether a romaneio of the company already carries the route's platform id.
    bool RotaImportada(const QString& idRota);
    // The active vehicle of the plate (dashes and blanks ignored on both sides); an unknown plate
    // is recorded as an inconsistency of the import and ends in the silent abort.
    QVariant localizarVeiculoPlaca(const QString& placa, const QVariant& empresa, double romaneio);
    bool cancelarRota(const QString& recurso, int idApi);
    bool cancelarPedido(const QString& recurso, int idApi);

    // --- Trafegus registers and trip ---
    bool BuscarVeiculoTrafegus(const QString& recurso, int idApi);
    bool EnviarVeiculoTrafegus(const QString& recurso, int idApi);
    bool BuscarMotorista(const QString& recurso, int idApi);
    bool EnviarMotorista(const QString& recurso, int idApi);
    bool BuscarAjudante(const QString& recurso, int idApi);
    bool EnviarAjudante(const QString& recurso, int idApi);
    bool BuscarTransportador(const QString& recurso, int idApi);
    bool EnviarTransportador(const QString& recurso, int idApi);
    bool AtualizarVeiculo(const QString& recurso, int idApi);
    bool AtualizarMotorista(const QString& recurso, int idApi);
    bool AtualizarAjudante(const QString& recurso, int idApi);
    bool InserirViagem(const QString& recurso, int idApi);
    bool AtualizarViagem(const QString& recurso, int idApi);
    bool CancelarViagem(const QString& recurso, int idApi);
    // The trip document of the romaneio (indented JSON), as InserirViagem posts it.
    QString DocumentoViagem();

    // --- ApisulLog monitoring request (SMP): the hidden buttons "Envia Apisul", "Busca Apisul"
    // and "Cancela Apisul", pressed by Envia, Resolve and Cancela for layout "A" ---
    // The service's token (the API's TOKEN, a whole number), loaded by each handler.
    int token = 0;
    // The text of the last request the send posted (it holds the token: the log row's copy
    // carries the token element empty).
    QString mmRequest;
    // The progress text the log rows of the SMP calls carry (null: empty).
    std::function<QString()> textoProgresso;
    db::Result Q_RomaneioApisul, Q_VeiculoApisul, Q_MotoristaApisul, Q_LocalEntregaApisul;
    void btnApisulEnviaClick();
    void btnApisulBuscaClick();
    void btnApisulCancelaClick();

    // The answer of the last platform call.
    struct Resposta {
        bool respondeu = false;
        int status = 0;
        QString texto;
    };
    const Resposta& UltimaResposta() const { return resposta_; }

private:
    enum class Operacao { Envia, Resolve, Cancela, EnviaCarga, EnviaPedido, ProcessaRetorno, CancelaRota };
    void executaBotao(Operacao operacao);
    void OperacaoEnvia(int idApi, const QString& integracao);
    void OperacaoResolve(int idApi, const QString& integracao);
    void OperacaoCancela(int idApi, const QString& integracao);
    void OperacaoComGuardas(int idApi, const QString& integracao);
    void OperacaoEnviaCarga(int idApi, const QString& integracao);
    void OperacaoEnviaPedido(int idApi, const QString& integracao);
    void OperacaoRoteirizadorRetorno(int idApi, const QString& integracao);
    void OperacaoRoteirizadorCancelaRotas(int idApi, const QString& integracao);
    void abreItensPedido();
    bool localizaUfCidade(bool estado, const QString& recurso, int idApi);
    void abreVeiculoRavex();
    void abreViagemRavex();
    void cadeiaViagemRavex(int idApi);
    struct ChamadaRavex;
    // The vehicle's registration and alteration: the id stored and the log rows.
    ChamadaRavex chamadaVeiculo(const QString& equipamento);
    bool chamaRavex(const ChamadaRavex& c, const QString& recurso, int idApi);

    // Reopens the resource row and runs the console guards; false (fields set, line shown) when
    // one fails.
    // The resource row and its two guards. With `recursoPendenteComoErro` a missing resource is
    // raised as the error it names instead of being shown (the caller's handler shows and logs it).
    bool abreRecurso(int idApi, const QString& recurso, const QString& rotulo, bool recursoPendenteComoErro = false,
                     bool recursoSoComLogin = false);
    // Reopens Q_ParametrosIntegracao for the API and the resource (name compared ignoring case).
    void leRecurso(int idApi, const QString& recurso);
    QString campoRecurso(const QString& coluna) const;
    // One call of the platform: the client's state reset (30000 ms, redirects followed), the
    // authentication of the operation, "X-App-Trafegus" for Trafegus. A transport failure is
    // raised; the answer is kept in UltimaResposta().
    const Resposta& chama(const QByteArray& metodo, const QString& url, const QString& corpo,
                          const QByteArray& tipoConteudo = "application/json");
    void trafegusFalhaServidor();
    QString romaneio() const;
    QVariant romaneioCampo(const QString& coluna) const;
    void abreRomaneio();
    void abreInserirViagem();
    bool buscaTrafegus(int qual, const QString& recurso, int idApi);
    bool enviaTrafegus(int qual, const QString& recurso, int idApi);
    bool atualizaTrafegus(int qual, const QString& recurso, int idApi);
    void gravaCodigo(int qual, const QString& codigo);
    void statusRomaneio(int status, const QVariant& idViagem = {});
    QString enderecoRota();
    // Q_ValidaStatusRomaneio with the request's identity split into NUMEROSMP and ANOSMP.
    void abreValidaStatusApisul();
    void carregaToken();
    void abreApisul(db::Result& q, const QString& nome, const QString& sql);
    void registraLogSMP(const QString& identificador, const QString& resposta, const QString& requisicao, int status);

    db::Session& db_;
    Log log_;
    Confirmacao confirma_;
    HttpTransport http_;
    Resposta resposta_;
    // Authentication of the operation: basic (Trafegus) or bearer.
    QString usuario_, senha_;
    bool bearer_ = false;
    bool emOperacao_ = false;
};

} // namespace trelm::integrations
