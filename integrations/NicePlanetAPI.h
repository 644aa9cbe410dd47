#pragma once
// Client of the socio-environmental monitoring service of cattle suppliers (a JSON REST API whose
// address, account and resource paths are rows of the integration console: the API named "SMGEO"
// or the one chosen in the cattle-purchase parameters, and one resource per operation). Each
// operation authenticates first, sends its request with the token in "X-Token" and writes one
// row of the integration log per request.

#include "purchase_orders/MonitoramentoPropriedade.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace trelm::db {
class Session;
}

namespace trelm::integrations {

class tNicePlanetAPI {
public:
    // One log row.
    struct TResultado {
        QString jsonEnvio, jsonRetorno, mensagemRetorno, situacaoIntegracao, chave;
    };
    struct TAutenticacao {
        QString status, smessage, token, jsonEnviado, jsonRetorno;
    };
    struct TPecuarista {
        QString idPecuarista, status;
    };
    struct TPropriedade {
        QString idPropriedade;
        TPecuarista pecuarista;
        QString idVinculo, status, jsonEnvio, jsonRetorno;
    };
    struct TArquivo {
        QString idArquivo, url, status;
    };
    struct TNFe {
        QString idNFe, status;
    };
    struct TGTA {
        QString idGTA, status;
    };
    struct TVinculo {
        QString idVinculo, status;
    };
    // The answer of a monitoring request: the request's situation and, once answered, the result.
    struct TMonitoramento {
        QString idSolicitacao;
        QDateTime data_solicitacao;
        QString observacoes, parecer, status_solicitacao, status_solicitacao_descricao;
        QDateTime data_conclusao;
        QString status_compra, status_servico, status_monitoramento, status_monitoramento_descricao, smessage;
        QString monitoramento, bioma, latitude, longitude, coordenadas_alteradas, tipo_monitoramento;
        QDateTime data_monitoramento;
        QString analista, anotacoes, status, latitudeDecimal, longitudeDecimal, id_smba, nao_teve_comercializacao;
        QDateTime data_cadastro_partida;
        QString user_alteracao_partida, blockChainHash, analise_cartografica_complemento, analise_cartografica_parecer,
            pdf;
    };
    enum class tMetodo { POST, GET, PUT };

    // Every statement runs on dataBase; the "SMGEO" API is loaded at once.
    explicit tNicePlanetAPI(db::Session& dataBase);

    TAutenticacao autenticacao(const QString& chave, const QString& prefixo);

    // Registers at the service: the key names the record here; json is what is sent; resposta
    // receives the service's answer. They never raise: a failure ends in the record's status (its
    // id empty) and a log row "Falha". A record without key is refused before anything is sent.
    TPecuarista inserirPecuarista(const QString& idPecuarista, const QString& json, QString& resposta);
    TPecuarista alterarPecuarista(const QString& idPecuarista, const QString& json, QString& resposta);
    TPropriedade inserirPropriedade(const QString& idPropriedade, const QString& json, QString& resposta);
    TPropriedade alterarPropriedade(const QString& idPropriedade, const QString& json, QString& resposta);
    TVinculo inserirVinculo(const QString& idVinculo, const QString& json, QString& resposta);
    TVinculo alterarVinculo(const QString& idVinculo, const QString& json, QString& resposta);
    // The file inserts upload the local file named by the member "file" as a multipart form.
    TArquivo inserirArquivoPecuarista(const QString& idArquivo, const QString& json, QString& resposta);
    TArquivo alterarArquivoPecuarista(const QString& idArquivo, const QString& json, QString& resposta);
    TArquivo inserirArquivoPropriedade(const QString& idArquivo, const QString& json, QString& resposta);
    TArquivo alterarArquivoPropriedade(const QString& idArquivo, const QString& json, QString& resposta);
    TGTA inserirGTA(const QString& idGTA, const QString& json, QString& resposta);
    TNFe inserirNFe(const QString& idNFe, const QString& json, QString& resposta);
    TNFe alterarNFe(const QString& idNFE, const QString& json, QString& resposta);

    // The service's rancher by its tax id and property by its CAR (the latter with its rancher:
    // from this system's owner of the order, else from the service's links). A CAR the service
    // does not know raises.
    TPecuarista listarPecuarista(const QString& cpf, const QString& id_ordem_compra_gado);
    TPropriedade listarPropriedade(const QString& car, const QString& id_ordem_compra_gado,
                                   const QString& tokenMonitoramento);

    // A new request (no idSolicitacao) or the consultation of one. Never raises for a failure of the
    // service: it ends in the record (and, with exibirMensagem, a warning box).
    TMonitoramento obterMonitoramento(const QString& car, const QString& unidade_origem,
                                      const QString& id_ordem_compra_gado, const QString& idSolicitacao,
                                      bool exibirMensagem, const QString& prioridade, const QString& observacao,
                                      const QString& id_propriedade_rural);
    // The service's ids of the order's (or the given) property and rancher, as stored here.
    TPropriedade listarPropriedadeOffline(const QString& id_ordem_compra_gado, const QString& id_propriedade_rural);
    TPecuarista listarPecuaristaOffline(const QString& id_ordem_compra_gado, const QString& id_propriedade_rural);

    static QString DescricaoSituacaoSolicitacao(const QString& codigo);
    static QString DescricaoSituacaoMonitoramento(const QString& codigo);
    static QString RecortaJSON(const QString& resposta);
    static int UltimaPosicao(const QString& texto, QChar caractere);
    static QString ConverteDataAPI(const QString& data);
    static QString JSONErro(const QString& mensagem);

    // The current request (for tests and the log).
    QString servicoHost() const { return FServicoHost; }
    int servicoIdRecurso() const { return FServicoIdRecurso; }

private:
    void CarregaAPI(const QVariant& idApi = {});
    bool BuscaRecurso(const QString& nomeRecurso);
    void EnviaRequisicao(const QString& url, const QString& json, QString& resposta, tMetodo metodo,
                         const QString& token);
    void EnviaArquivo(const QString& url, const QString& json, QString& resposta, tMetodo metodo, const QString& token);
    struct Membro;
    struct Registro {
        QString id, url, status;
    };
    Registro envia(const Membro& m, const QString& chave, const QString& json, QString& resposta);
    void RegistraLog(const QString& chave, const QString& identificador, const TResultado& resultado,
                     int idRecurso);

    db::Session& FDataBase;
    QString FHost, FPorta, FUsuario, FSenha, FDominio, FServico, FServicoHost;
    int FServicoIdRecurso = 0;
};

// The order editor's monitoring request: a client on the shared session for this one request,
// its answer as the editor stores it (the result by the request row's column names).
purchase_orders::TMonitoramento ObterMonitoramentoPropriedade(const purchase_orders::ParametrosMonitoramento& p);

} // namespace trelm::integrations
