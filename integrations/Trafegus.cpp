// The Trafegus platform's registers (vehicle, driver, helper, carrier) and trip (insertion,
// status changes), as operations of the trip-monitoring logic.

#include "integrations/MonitoramentoViagens.h"

#include "integrations/MonitoramentoRegras.h"
#include "platform/clock/Clock.h"
#include "platform/db/Session.h"
#include "platform/format/Format.h"
#include "platform/ui/Abort.h"

#include <nlohmann/json.hpp>

namespace trelm::integrations {

namespace {

using Json = nlohmann::ordered_json;

QString texto(const QVariant& v) { return TextoCampo(v); }

enum Registro { Veiculo = 0, Motorista = 1, Ajudante = 2, Transportador = 3 };

// The JSON text of a top-level member; "" when there is none.
QString membroJson(const QString& texto, const char* chave)
{
    const auto j = nlohmann::ordered_json::parse(texto.toStdString(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains(chave))
        return {};
    return QString::fromStdString(j[chave].dump());
}

std::string s(const QVariant& v) { return texto(v).toStdString(); }
std::string s(const QString& v) { return v.toStdString(); }

QString campo(const db::Result& r, const char* coluna, int linha = 0)
{
    if (linha >= r.rowCount())
        return {};
    return texto(r.value(linha, QString::fromLatin1(coluna)));
}

} // namespace

void MonitoramentoViagens::trafegusFalhaServidor()
{
    if (resposta_.status >= 500)
        throw ErroMonitoramento(resposta_.texto);
}

void MonitoramentoViagens::gravaCodigo(int qual, const QString& codigo)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO"), codigo);
    if (qual == Veiculo) {
        p.set(QStringLiteral("CHAVE"), romaneioCampo(QStringLiteral("CODIGO_VEICULO")));
        db_.execute(QStringLiteral("UPDATE TRELM_FRO.EQUIPAMENTO SET ID_INTEGRACAO_TRAFEGUS = :CODIGO "
                                   "WHERE CODIGO_EQUIPAMENTO = :CHAVE"), p);
        return;
    }
    const QVariant entidade = qual == Motorista
                                  ? romaneioCampo(QStringLiteral("ID_ENTIDADE_MOTORISTA"))
                                  : (Q_BuscaAjudanteRomaneio.rowCount()
                                         ? Q_BuscaAjudanteRomaneio.value(0, QStringLiteral("ID_ENTIDADE_ENTREGADOR"))
                                         : QVariant());
    p.set(QStringLiteral("CHAVE"), entidade);
    db_.execute(QStringLiteral("UPDATE TRELM_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = :CODIGO WHERE ID_ENTIDADE = :CHAVE"), p);
}

// ---- searches ---------------------------------------------------------------------------------

bool MonitoramentoViagens::buscaTrafegus(int qual, const QString& recurso, int idApi)
{
    struct Busca {
        const char* nome;
        const char* progresso;
        const char* achou;
        const char* naoAchou;
        const char* falha;
        bool verdeAchou, verdeNaoAchou;
    };
    static const Busca buscas[] = {
        {"BuscarVeiculo", "Buscando veículo", "Veículo encontrado, iniciando atualização do veículo",
         "Veículo não encontrado, iniciando inclusão do veículo", "Atenção! Falha na Busca de Veículo - ", true, false},
        {"BuscarMotorista", "Buscando motorista", "Motorista encontrado, iniciando atualização do motorista",
         "Motorista não encontrado, iniciando inclusão do motorista", "Atenção! Falha na Busca de Motorista - ", true,
         false},
        {"BuscarAjudante", "Buscando Ajudante", "Ajudante encontrado, iniciando atualização do ajudante",
         "Ajudante não encontrado, iniciando inclusão do ajudante", "Atenção! Falha na Busca do Ajudante - ", false,
         true},
        {"BuscarTransportador", "Buscando Transportador", "Transportador encontrado",
         "Transportador não encontrado, iniciando inclusão do transportador",
         "Atenção! Falha na Busca do Transportador - ", true, true},
    };
    const Busca& b = buscas[qual];
    const QString nome = QString::fromLatin1(b.nome);
    const QString rom = romaneio();
    if (qual == Transportador)
        abreInserirViagem();
    log_(QString::fromUtf8(b.progresso), kPreto);
    // The driver search alone lets a missing resource reach the button handler as its error.
    if (!abreRecurso(idApi, recurso, nome, qual == Motorista))
        platform::silentAbort();

    QString chave, identificador, chaveLog;
    switch (qual) {
    case Veiculo:
        chave = texto(romaneioCampo(QStringLiteral("PLACA_VEICULO")));
        identificador = QStringLiteral("BuscarVeiculo Placa: ") + chave;
        chaveLog = rom;
        break;
    case Motorista:
        chave = texto(romaneioCampo(QStringLiteral("CPF_CNPJ_MOTORISTA")));
        identificador = QStringLiteral("BuscarMotorista Romaneio: ") + rom;
        chaveLog = texto(romaneioCampo(QStringLiteral("ID_ENTIDADE_MOTORISTA")));
        break;
    case Ajudante:
        chave = campo(Q_BuscaAjudanteRomaneio, "CPF_CNPJ_ENTREGADOR");
        identificador = QStringLiteral("BuscarAjudante Romaneio:") + rom;
        chaveLog = campo(Q_BuscaAjudanteRomaneio, "ID_ENTIDADE_ENTREGADOR");
        break;
    default:
        chave = campo(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR");
        identificador = QStringLiteral("BuscarTransportador Romaneio: ") + rom;
        chaveLog = chave;
        break;
    }
    // The key is a path segment of its own, whatever characters it holds.
    const QString url = campoRecurso(QStringLiteral("RECURSO")) + CodificaURL(chave);
    if (qual == Motorista || qual == Transportador)
        vMsgRetorno.clear();
    resposta_ = Resposta{};
    try {
        chama("GET", url, QString());
        trafegusFalhaServidor();
        if (qual == Veiculo) {
            ValidaStatusHTTP(resposta_.status);
            vMsgRetorno.clear();
            ExigeObjetoJson(resposta_.texto);
        } else {
            ExigeObjetoJson(resposta_.texto);
            ValidaStatusHTTP(resposta_.status);
        }
        if (qual == Ajudante)
            RegistraLogIntegracao(recurso, 2, identificador, resposta_.texto, url, chaveLog, resposta_.status, idApi);
        const QString codigo = getCamposJsonString(resposta_.texto, QStringLiteral("codigo"));
        if (codigo.isEmpty()) {
            log_(QString::fromUtf8(b.naoAchou), b.verdeNaoAchou ? kVerde : kPreto);
            static const char* const insercoes[] = {"EnviarVeiculo", "EnviarMotorista", "EnviarAjudante",
                                                    "EnviarTransportador"};
            const bool resultado = enviaTrafegus(qual, QString::fromLatin1(insercoes[qual]), idApi);
            return qual == Veiculo ? resultado : true;
        }
        log_(QString::fromUtf8(b.achou), b.verdeAchou ? kVerde : kPreto);
        if (qual != Ajudante) {
            vMsgRetorno = QStringLiteral("Sucesso");
            RegistraLogIntegracao(recurso, 2, identificador, resposta_.texto, url, chaveLog, resposta_.status, idApi);
        }
        if (qual != Transportador)
            gravaCodigo(qual, codigo);
        return true;
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception&) {
        vStatusCode = resposta_.status;
        vRecurso = nome;
        vJsonEnvio = (qual == Ajudante || qual == Transportador) ? QStringLiteral("{}") : QString();
        vIdentificador = identificador;
        if (qual != Ajudante)
            vMsgRetorno = QStringLiteral("Falha");
        log_(QString::fromUtf8(b.falha) + resposta_.texto, kVermelho);
        throw;
    }
}

bool MonitoramentoViagens::BuscarVeiculoTrafegus(const QString& r, int id) { return buscaTrafegus(Veiculo, r, id); }
bool MonitoramentoViagens::BuscarMotorista(const QString& r, int id) { return buscaTrafegus(Motorista, r, id); }
bool MonitoramentoViagens::BuscarAjudante(const QString& r, int id) { return buscaTrafegus(Ajudante, r, id); }
bool MonitoramentoViagens::BuscarTransportador(const QString& r, int id) { return buscaTrafegus(Transportador, r, id); }

// ---- insertions -------------------------------------------------------------------------------

bool MonitoramentoViagens::enviaTrafegus(int qual, const QString& recurso, int idApi)
{
    struct Envio {
        const char* nome;
        const char* progresso;
        const char* raiz;
        const char* codigo;
        const char* sucesso;
        const char* falha;
    };
    static const Envio envios[] = {
        {"EnviarVeiculo", "Enviando veículo", "veiculo", "codigo_veiculo", "Veículo enviado com sucesso!",
         "Atenção! Falha no Envio de Veículo - "},
        {"EnviarMotorista", "Enviando Motorista", "motorista", "codigo_motorista", "Motorista enviado com sucesso!",
         "Atenção! Falha no Envio do Motorista - "},
        {"EnviarAjudante", "Enviando ajudante", "ajudante", "codigo_rariridoza", "Ajudante enviado com sucesso!",
         "Atenção! Falha no Envio do Ajudante - "},
        {"EnviarTransportador", "Enviando Transportador", "transportador", "codigo_transportador",
         "Transportador enviado com sucesso!", "Atenção! Falha no Envio do Transportador - "},
    };
    const Envio& e = envios[qual];
    const QString nome = QString::fromLatin1(e.nome);
    const QString rom = romaneio();
    log_(QString::fromUtf8(e.progresso), kPreto);
    if (!abreRecurso(idApi, recurso, nome))
        platform::silentAbort();

    Json objeto = Json::object();
    QString identificador, chaveLog;
    switch (qual) {
    case Veiculo: {
        const QString placa = texto(romaneioCampo(QStringLiteral("PLACA_VEICULO")));
        objeto["placa"] = s(placa);
        objeto["tipo_veiculo"] = s(romaneioCampo(QStringLiteral("TIPO_RODADO")));
        identificador = QStringLiteral("EnviarVeiculo Placa: ") + placa;
        chaveLog = rom;
        break;
    }
    case Motorista:
        objeto["cpf_motorista"] = s(romaneioCampo(QStringLiteral("CPF_CNPJ_MOTORISTA")));
        objeto["nome"] = s(romaneioCampo(QStringLiteral("NOME")));
        identificador = QStringLiteral("EnviarMotorista Romaneio: ") + rom;
        chaveLog = texto(romaneioCampo(QStringLiteral("ID_ENTIDADE_MOTORISTA")));
        break;
    case Ajudante:
        objeto["cpf_ajudante"] = s(campo(Q_BuscaAjudanteRomaneio, "CPF_CNPJ_ENTREGADOR"));
        objeto["nome"] = s(campo(Q_BuscaAjudanteRomaneio, "ENTREGADOR_NOME"));
        identificador = QStringLiteral("EnviarAjudante Romaneio: ") + rom;
        chaveLog = campo(Q_BuscaAjudanteRomaneio, "ID_ENTIDADE_ENTREGADOR");
        break;
    default: {
        const QString razao = campo(Q_InserirViagemTrafegus, "RAZAO_SOCIAL");
        objeto["documento_transportador"] = s(campo(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR"));
        objeto["tipo_pessoa"] = "pjur";
        objeto["nome"] = s(razao);
        objeto["razao_social"] = s(razao);
        identificador = QStringLiteral("EnviarTransportador Romaneio: ") + rom;
        chaveLog = campo(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR");
        break;
    }
    }
    const QString corpo = QStringLiteral("{\"%1\":[").arg(QString::fromLatin1(e.raiz))
                          + QString::fromStdString(objeto.dump()) + QStringLiteral("]}");
    const QString url = campoRecurso(QStringLiteral("RECURSO"));
    if (qual == Motorista || qual == Transportador)
        vMsgRetorno.clear();
    resposta_ = Resposta{};
    QString erro;
    try {
        chama("POST", url, corpo);
        trafegusFalhaServidor();
        ExigeObjetoJson(resposta_.texto);
        if (qual == Veiculo)
            vMsgRetorno.clear();
        erro = (qual == Veiculo || qual == Motorista) ? membroJson(resposta_.texto, "error")
                                                       : getCamposJsonString(resposta_.texto, QStringLiteral("error"));
        if (qual == Ajudante)
            RegistraLogIntegracao(recurso, 0, identificador, resposta_.texto, corpo, chaveLog, resposta_.status, idApi);
        const QString codigo = getCamposJsonString(resposta_.texto, QString::fromLatin1(e.codigo));
        if (!codigo.isEmpty()) {
            if (qual != Transportador)
                gravaCodigo(qual, codigo);
            log_(QString::fromUtf8(e.sucesso), kVerde);
            if (qual != Ajudante) {
                vMsgRetorno = QStringLiteral("Sucesso");
                RegistraLogIntegracao(recurso, 0, identificador, resposta_.texto, corpo, chaveLog, resposta_.status, idApi);
            }
            return true;
        }
        log_(QStringLiteral("Falha! ") + erro, kVermelho);
        if (qual != Ajudante) {
            vErro = true;
            vMsgRetorno = QStringLiteral("Falha");
        }
        RegistraLogIntegracao(recurso, 0, identificador, resposta_.texto, corpo, chaveLog, 999, idApi);
        return true;
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception&) {
        vStatusCode = resposta_.status;
        vRecurso = nome;
        vJsonEnvio = corpo;
        vIdentificador = identificador;
        if (qual != Ajudante)
            vMsgRetorno = QStringLiteral("Falha");
        log_(QString::fromUtf8(e.falha) + erro, kVermelho);
        platform::silentAbort();
    }
}

bool MonitoramentoViagens::EnviarVeiculoTrafegus(const QString& r, int id) { return enviaTrafegus(Veiculo, r, id); }
bool MonitoramentoViagens::EnviarMotorista(const QString& r, int id) { return enviaTrafegus(Motorista, r, id); }
bool MonitoramentoViagens::EnviarAjudante(const QString& r, int id) { return enviaTrafegus(Ajudante, r, id); }
bool MonitoramentoViagens::EnviarTransportador(const QString& r, int id) { return enviaTrafegus(Transportador, r, id); }

// ---- updates (no operation of the module calls them) ---------------------------------------

bool MonitoramentoViagens::atualizaTrafegus(int qual, const QString& recurso, int idApi)
{
    static const char* const nomes[] = {"AtualizarVeiculo", "AtualizarMotorista", "AtualizarAjudante"};
    static const char* const progresso[] = {"Atualizando veículo", "Atualizando motorista", "Atualizando judante"};
    static const char* const falhas[] = {"Atenção! Falha na Atualização do Veículo - ",
                                         "Atenção! Falha na Atualização do Motorista - ",
                                         "Atenção! Falha na Atualização do Ajudante - "};
    const QString nome = QString::fromLatin1(nomes[qual]);
    const QString rom = romaneio();
    log_(QString::fromUtf8(progresso[qual]), kPreto);
    if (!abreRecurso(idApi, recurso, nome))
        platform::silentAbort();
    Json objeto = Json::object();
    QString chave, identificador, chaveLog;
    const char* campoCodigo = "codigo";
    if (qual == Veiculo) {
        chave = texto(romaneioCampo(QStringLiteral("PLACA_VEICULO")));
        objeto["placa"] = s(chave);
        objeto["tipo_veiculo"] = s(romaneioCampo(QStringLiteral("TIPO_RODADO")));
        identificador = chave;
        chaveLog = rom;
    } else if (qual == Motorista) {
        chave = texto(romaneioCampo(QStringLiteral("ID_MOTORISTA_TRAFEGUS")));
        objeto["cpf_motorista"] = s(romaneioCampo(QStringLiteral("CPF_CNPJ_MOTORISTA")));
        objeto["nome"] = s(romaneioCampo(QStringLiteral("NOME")));
        identificador = rom;
        chaveLog = texto(romaneioCampo(QStringLiteral("ID_ENTIDADE_MOTORISTA")));
    } else {
        chave = campo(Q_BuscaAjudanteRomaneio, "CPF_CNPJ_ENTREGADOR");
        objeto["cpf_ajudante"] = s(chave);
        objeto["nome"] = s(campo(Q_BuscaAjudanteRomaneio, "ENTREGADOR_NOME"));
        identificador = rom;
        chaveLog = campo(Q_BuscaAjudanteRomaneio, "ID_ENTIDADE_ENTREGADOR");
        campoCodigo = "codigo_rariridoza";
    }
    const QString corpo = QString::fromStdString(objeto.dump());
    resposta_ = Resposta{};
    try {
        chama("PUT", campoRecurso(QStringLiteral("RECURSO")) + CodificaURL(chave), corpo);
        trafegusFalhaServidor();
        ExigeObjetoJson(resposta_.texto);
        if (resposta_.status != 200)
            return true;
        log_(QString::fromUtf8(progresso[qual]), kPreto);
        QString codigo = qual == Veiculo ? getCamposJsonString(resposta_.texto, QStringLiteral("codigo"))
                                         : membroJson(resposta_.texto, campoCodigo);
        codigo.remove(QLatin1Char('"'));
        if (!codigo.isEmpty())
            gravaCodigo(qual, codigo);
        RegistraLogIntegracao(recurso, 1, identificador, resposta_.texto, corpo, chaveLog, resposta_.status, idApi);
        return true;
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception&) {
        vStatusCode = resposta_.status;
        vRecurso = nome;
        vJsonEnvio = corpo;
        vIdentificador = rom;
        log_(QString::fromUtf8(falhas[qual]) + resposta_.texto, kVermelho);
        platform::silentAbort();
    }
}

bool MonitoramentoViagens::AtualizarVeiculo(const QString& r, int id) { return atualizaTrafegus(Veiculo, r, id); }
bool MonitoramentoViagens::AtualizarMotorista(const QString& r, int id) { return atualizaTrafegus(Motorista, r, id); }
bool MonitoramentoViagens::AtualizarAjudante(const QString& r, int id) { return atualizaTrafegus(Ajudante, r, id); }


} // namespace trelm::integrations
