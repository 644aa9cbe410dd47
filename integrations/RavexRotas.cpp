// The Ravex REST route plans: "Processa Retorno" imports the routes planned since the last import
// (one answer row and one new romaneio per route, the route's orders linked to it) and
// "Cancelar Rotas" cancels a route plan and its orders on the platform.
//
// Each route is one unit of work: its answer row, its romaneio, its order links and their log
// rows are committed together once its orders are through, or undone together on a failure, so
// no order points to an answer row or romaneio that was undone and no transaction stays open.
// A route already imported (a romaneio of the company carries its id) is passed over, so pressing
// again never makes a second romaneio of it; a route that linked no order is not kept.
//
// An order refused by the checks (another company's, or already on a romaneio) stays out of its
// route and ends the import once that route is through: its linked orders are kept, the later
// routes wait, and neither the final log row nor the pointer is written. The next import asks
// for the same period again, so a route held back by a refused order comes back once the order
// is freed, and the routes kept are passed over. A cancelled order only stays out. The pointer
// moves once every route was gone through; a failure of the platform or an unknown vehicle also
// stops the import and leaves the pointer in place.

#include "integrations/ChamadaRavex.h"

#include "integrations/MonitoramentoRegras.h"
#include "platform/clock/Clock.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"

#include <nlohmann/json.hpp>

namespace trelm::integrations {

using namespace ravex;

namespace {

double numero(const nlohmann::json& v)
{
    if (v.is_number())
        return v.get<double>();
    if (v.is_string())
        return ponto(QString::fromStdString(v.get<std::string>())).toDouble();
    return 0;
}

} // namespace

bool MonitoramentoViagens::RotaImportada(const QString& idRota)
{
    return db_.execute(QStringLiteral("SELECT COUNT(*) FROM TRELM_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = :ROTA "
                                      "AND CODIGO_EMPRESA = :EMPRESA"),
                       db::Params().set(QStringLiteral("ROTA"), idRota).set(QStringLiteral("EMPRESA"), vCodigoEmpresa),
                       QStringLiteral("Q_RotaImportada"))
               .value(0, 0)
               .toInt()
           > 0;
}

double MonitoramentoViagens::Sequence(const QString& nome)
{
    try {
        return db_.execute(QStringLiteral("SELECT ") + nome.trimmed() + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"))
            .value(0, 0)
            .toDouble();
    } catch (const std::exception&) {
        throw ErroMonitoramento(QStringLiteral("Sequence ") + nome.trimmed() + QStringLiteral(" não existe!"));
    }
}

QHash<qint64, MonitoramentoViagens::SituacaoPedido> MonitoramentoViagens::SituacoesPedidosRota(const QVariant& empresa,
                                                                                         const QList<double>& pedidos)
{
    // One round trip for the three checks of every order of a route.
    QHash<qint64, SituacaoPedido> situacoes;
    if (pedidos.isEmpty())
        return situacoes;
    db::Params p;
    p.set(QStringLiteral("EMPRESA"), empresa);
    QStringList marcadores;
    for (qsizetype i = 0; i < pedidos.size(); ++i) {
        const QString nome = QStringLiteral("P") + QString::number(i);
        marcadores << QLatin1Char(':') + nome;
        p.set(nome, pedidos[i]);
    }
    const db::Result r = db_.execute(
        QStringLiteral("SELECT SEQUENCIAL_PEDIDO, COUNT(*) N, COUNT(SEQUENCIAL_ROMANEIO) VINCULADOS,\n"
                       "       SUM(CASE WHEN SITUACAO IN ('C', 'R') THEN 1 ELSE 0 END) CANCELADOS\n"
                       "  FROM TRELM_VEN.PEDIDO WHERE CODIGO_EMPRESA = :EMPRESA AND SEQUENCIAL_PEDIDO IN (")
            + marcadores.join(QStringLiteral(", ")) + QStringLiteral(")\n GROUP BY SEQUENCIAL_PEDIDO"),
        p);
    for (int i = 0; i < r.rowCount(); ++i) {
        const double pedido = r.value(i, 0).toDouble();
        situacoes.insert(static_cast<qint64>(pedido), {pedido, r.value(i, 1).toInt(), r.value(i, 2).toInt(), r.value(i, 3).toInt()});
    }
    return situacoes;
}

bool MonitoramentoViagens::PedidoOutraEmpresa(const SituacaoPedido& situacao)
{
    if (situacao.daEmpresa > 0)
        return true;
    log_(QStringLiteral("Pedido não é da empresa corrente"), kVermelho);
    return false;
}

bool MonitoramentoViagens::PedidoVinculadoRomaneio(const SituacaoPedido& situacao)
{
    if (situacao.vinculados == 0)
        return true;
    log_(QStringLiteral("Pedido já está vinculado a um romaneio"), kVermelho);
    return false;
}

bool MonitoramentoViagens::PedidoCancelado(const SituacaoPedido& situacao, double romaneio)
{
    if (situacao.cancelados == 0)
        return true;
    log_(QStringLiteral("O Pedido ") + inteiro(situacao.pedido) + QStringLiteral(" está cancelado e não será vinculado ao Romaneio ")
             + inteiro(romaneio),
         kVermelho);
    return false;
}

QVariant MonitoramentoViagens::localizarVeiculoPlaca(const QString& placa, const QVariant& empresa, double romaneio)
{
    const db::Result r = db_.execute(
        QStringLiteral("SELECT CODIGO_EQUIPAMENTO FROM TRELM_FRO.EQUIPAMENTO WHERE ATIVO_INATIVO = 'A' "
                       "AND TRANSLATE(NUMERO_PLACA, 'X -', 'X') = TRANSLATE(:PLACA, 'X -', 'X') ORDER BY CODIGO_EQUIPAMENTO"),
        db::Params().set(QStringLiteral("PLACA"), placa), QStringLiteral("Q_LocalizaVeiculo"));
    if (r.rowCount() > 0)
        return r.value(0, 0);
    db::Params p;
    p.set(QStringLiteral("ID"), Sequence(QStringLiteral("TRELM_VEN.SQ_RETORNO_ROTEIRIZADOR_INCON")));
    p.set(QStringLiteral("ROMANEIO"), romaneio);
    p.set(QStringLiteral("EMPRESA"), empresa);
    p.set(QStringLiteral("PLACA"), placa);
    db_.execute(QStringLiteral(
        "INSERT INTO TRELM_VEN.RETORNO_ROTEIRIZADOR_INCONSIS (ID_INCONSISTENCIA, SEQUENCIAL_ROMANEIO, DESCRICAO_INCONSISTENCIA, "
        "CODIGO_EMPRESA, DATA_IMPORTACAO, SEQUENCIAL_PEDIDO, PLACA) VALUES (:ID, :ROMANEIO, 'Veículo não cadastrado.', "
        ":EMPRESA, SYSDATE, 0, :PLACA)"), p);
    log_(QStringLiteral("Atenção! Veículo não cadastrado, verifique no console de integração"), kVermelho);
    platform::silentAbort();
}

MonitoramentoViagens::ItensRota MonitoramentoViagens::obterItensRota(const QString& recurso, int idApi,
                                                                    const QString& placa, double idRetornoRoterizador)
{
    log_(QStringLiteral("Localizando Ítens Rotas..."), kPreto);
    if (!abreRecurso(idApi, recurso, recurso, false, true))
        platform::silentAbort();
    const QString url = campoRecurso(QStringLiteral("RECURSO")).replace(QStringLiteral(":id_rota"), CodificaURL(vIdRota));
    const QString corpo = QStringLiteral("{}");
    resposta_ = Resposta{};
    try {
        chama("GET", url, corpo);
        ExigeObjetoJson(resposta_.texto);
        if (resposta_.status != 200
            || getCamposJsonString(resposta_.texto, QStringLiteral("success")) != QLatin1String("true"))
            throw ErroMonitoramento(resposta_.texto);
        vStatusCode = resposta_.status;
        ItensRota resultado;
        resultado.texto = resposta_.texto;
        resultado.status = vStatusCode;
        const QString& texto = resultado.texto;
        resultado.chave = getCamposJsonString(texto, QStringLiteral("id"));
        const auto doc = nlohmann::json::parse(texto.toStdString());
        if (!doc.contains("data") || !doc["data"].is_array())
            throw ErroMonitoramento(texto);
        // The resource was read just above; each log row needs only its id. The rows of orders
        // left out are written by the caller once the route's work is settled (kept or undone).
        const auto registra = [&](const QString& identificador) {
            RegistraLogIntegracao(recurso, 0, identificador, texto, corpo, resultado.chave, vStatusCode, idApi, false);
        };
        struct Item {
            double pedido = 0;
            double ordem = 0;
        };
        QList<Item> itens;
        QList<double> pedidos;
        double ordem = 0; // a null loading order keeps the one before it
        for (const auto& e : doc["data"]) {
            const nlohmann::json pedidoJson = e.is_object() && e.contains("pedido") ? e["pedido"] : nlohmann::json::object();
            const double pedido = pedidoJson.is_object() && pedidoJson.contains("numero") ? numero(pedidoJson["numero"]) : 0;
            if (pedidoJson.is_object() && pedidoJson.contains("ordemCarregamento") && !pedidoJson["ordemCarregamento"].is_null())
                ordem = numero(pedidoJson["ordemCarregamento"]);
            itens.append({pedido, ordem});
            pedidos.append(pedido);
        }
        QHash<qint64, SituacaoPedido> situacoes = SituacoesPedidosRota(vCodigoEmpresa, pedidos);
        for (const Item& item : itens) {
            const double pedido = item.pedido;
            const double ordem = item.ordem;
            SituacaoPedido situacao = situacoes.value(static_cast<qint64>(pedido), SituacaoPedido{pedido, 0, 0, 0});
            situacao.pedido = pedido;
            if (!PedidoOutraEmpresa(situacao) || !PedidoVinculadoRomaneio(situacao)) {
                resultado.recusados << inteiro(pedido);
                resultado.logsPendentes << QStringLiteral("Atualização de Ítens Rotas Pendente");
                continue;
            }
            if (!PedidoCancelado(situacao, vSequencialRomaneio)) {
                resultado.logsPendentes << QStringLiteral("O Pedido ") + inteiro(pedido)
                                               + QStringLiteral(" está cancelado e não será vinculado ao Romaneio ")
                                               + inteiro(vSequencialRomaneio);
                continue;
            }
            db::Params p;
            p.set(QStringLiteral("RETORNO"), idRetornoRoterizador);
            p.set(QStringLiteral("EMPRESA"), vCodigoEmpresa);
            p.set(QStringLiteral("PLACA"), placa);
            p.set(QStringLiteral("ORDEM"), ordem);
            p.set(QStringLiteral("PEDIDO"), pedido);
            db_.execute(QStringLiteral(
                "INSERT INTO TRELM_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR_PEDIDO, ID_RETORNO_ROTEIRIZADOR, "
                "CODIGO_EMPRESA, PLACA, ORDEM_CARREGAMENTO, SEQUENCIAL_PEDIDO) VALUES (TRELM_VEN.SQ_RETORNO_ROTEIRIZADOR_PEDIDO.NEXTVAL, :RETORNO, :EMPRESA, :PLACA, :ORDEM, "
                ":PEDIDO)"), p);
            db_.execute(QStringLiteral(
                "UPDATE TRELM_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :ROMANEIO, USUARIO_INCLUSAO_ROMANEIO = USER, "
                "DATA_INCLUSAO_ROMANEIO = SYSDATE WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                db::Params().set(QStringLiteral("ROMANEIO"), vSequencialRomaneio).set(QStringLiteral("PEDIDO"), pedido));
            // The same order listed again further down the route is now linked.
            situacoes[static_cast<qint64>(pedido)].vinculados += 1;
            ++resultado.vinculados;
            registra(QStringLiteral("Atualização de Ítens Rotas Concluído"));
        }
        return resultado;
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception&) {
        vStatusCode = resposta_.status;
        vRecurso = recurso;
        vJsonEnvio = corpo;
        vIdentificador = QStringLiteral("Atualização de Ítens Rotas Pendente");
        log_(QStringLiteral("Atenção! Falha na Atualização de Ítens Rotas - ") + resposta_.texto
                 + QStringLiteral(", verifique no console de integração"),
             kVermelho);
        platform::silentAbort();
    }
}

bool MonitoramentoViagens::obterRotas(const QString& recurso, int idApi)
{
    log_(QStringLiteral("Localizando Rotas"), kPreto);
    if (!abreRecurso(idApi, recurso, recurso, false, true))
        platform::silentAbort();
    // Kept now: every log row reopens the resource row.
    const QVariant idRecurso = Q_ParametrosIntegracao.value(0, QStringLiteral("ID_INTEGRACAO_RECURSO"));
    const QDateTime inicio = Q_ParametrosIntegracao.value(0, QStringLiteral("DATAINICIAL")).toDateTime();
    const QString url = campoRecurso(QStringLiteral("RECURSO")) + QStringLiteral("pDataInicial=") + CodificaURL(dataZ(inicio))
                        + QStringLiteral("&pDataFinal=") + CodificaURL(dataZ(inicio.addDays(1)));
    const QString corpo = QStringLiteral("{}");
    resposta_ = Resposta{};
    try {
        chama("GET", url, corpo);
        ExigeObjetoJson(resposta_.texto);
        const QString texto = resposta_.texto;
        const int status = resposta_.status;
        const QString chave = getCamposJsonString(texto, QStringLiteral("id"));
        if (status != 200 || getCamposJsonString(texto, QStringLiteral("success")) != QLatin1String("true")) {
            RegistraLogIntegracao(recurso, 0, QStringLiteral("Rotas Pendente"), texto, corpo, chave, status, idApi);
            throw ErroMonitoramento(texto);
        }
        vStatusCode = status;
        // Document order kept: a route's members are read by the first of their name, nested
        // ones included, so a sorted copy would take a nested "id" for the route's own.
        const auto doc = nlohmann::ordered_json::parse(texto.toStdString());
        if (!doc.contains("data") || !doc["data"].is_array())
            throw ErroMonitoramento(texto);
        QString identificador = QStringLiteral("Roteirização id: ") + vIdRota + QStringLiteral(" concluída...");
        if (doc["data"].empty()) {
            log_(QStringLiteral("Nenhuma Roteirização Disponível..."), CorDestaque());
        } else {
            log_(QStringLiteral("Rotas Localizadas"), kPreto);
            const db::Result parametros = db_.execute(
                QStringLiteral("SELECT FRETE_PADRAO FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                db::Params().set(QStringLiteral("EMPRESA"), vCodigoEmpresa));
            QString frete = parametros.rowCount() ? TextoCampo(parametros.value(0, 0)).trimmed() : QString();
            if (frete.isEmpty())
                frete = QStringLiteral("0");
            double ultimoRomaneio = vSequencialRomaneio; // the last romaneio kept
            for (const auto& rota : doc["data"]) {
                log_(QStringLiteral("Iniciando Roteirização"), kPreto);
                const QString rotaTexto = QString::fromStdString(rota.dump());
                const QString idRota = getCamposJsonString(rotaTexto, QStringLiteral("id"));
                if (!idRota.isEmpty() && RotaImportada(idRota)) {
                    log_(QStringLiteral("Roteirização id: ") + idRota + QStringLiteral(" já importada..."), CorDestaque());
                    continue;
                }
                // "veiculo" is taken by its exact name; its plate is read like any other member
                // (name without regard to case, a number as its text).
                QString placa;
                if (rota.is_object() && rota.contains("veiculo") && rota["veiculo"].is_object())
                    placa = getCamposJsonString(QString::fromStdString(rota["veiculo"].dump()), QStringLiteral("Placa"));
                vSequencialRomaneio = Sequence(QStringLiteral("TRELM_VEN.SQ_ROMANEIO"));
                const double km =
                    getCamposJsonString(rotaTexto, QStringLiteral("distanciaAjustadaemMetros")).replace(QLatin1Char(','), QLatin1Char('.')).toDouble()
                    / 1000;
                // Outside the route's unit of work: an unknown plate's inconsistency stays.
                const QVariant veiculo = localizarVeiculoPlaca(placa, vCodigoEmpresa, vSequencialRomaneio);
                vIdRota = idRota;

                ItensRota itensRota;
                {
                    db::TransactionScope rotaTx(db_);
                    const double idRetorno = Sequence(QStringLiteral("TRELM_VEN.SQ_RETORNO_ROTEIRIZADOR"));
                    db::Params r;
                    r.set(QStringLiteral("ID"), idRetorno);
                    r.set(QStringLiteral("EMPRESA"), vCodigoEmpresa);
                    db_.execute(QStringLiteral(
                        "INSERT INTO TRELM_VEN.RETORNO_ROTEIRIZADOR (ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA, DATA_IMPORTACAO, "
                        "NOME_ARQUIVO, SITUACAO) VALUES (:ID, :EMPRESA, SYSDATE, 'Retorno Integração RAVEX', 'F')"), r);
                    db::Params m;
                    m.set(QStringLiteral("ROTA"), vIdRota);
                    m.set(QStringLiteral("RETORNO"), idRetorno);
                    m.set(QStringLiteral("ROMANEIO"), vSequencialRomaneio);
                    m.set(QStringLiteral("EMPRESA"), vCodigoEmpresa);
                    m.set(QStringLiteral("FRETE"), frete);
                    m.set(QStringLiteral("KM"), km);
                    m.set(QStringLiteral("VEICULO"), veiculo);
                    db_.execute(QStringLiteral(
                        "INSERT INTO TRELM_VEN.ROMANEIO (ID_INTEGRACAO_RAVEX, ID_RETORNO_ROTEIRIZADOR, SEQUENCIAL_ROMANEIO, "
                        "CODIGO_EMPRESA, EXPORTACAO, EXPEDIDO, VALOR_FRETE, POSSUI_ROMANEIO_TRANSBORDO, KM_INICIAL, VALE, SOBRA, "
                        "EM_EXPEDICAO, IMPRESSO_FATURAMENTO, IMPRESSO_ESTOQUE, NAO_POSSUI_BO, NAO_POSSUI_CHEQUE, PAGAR_DESCARGA, "
                        "PAGAR_ENTREGA, DESPESA_ADICIONAL_FRETE, EXPEDICAO_PALM, VALOR_PEDAGIO, LIBERADO, TIPO_TRANSPORTE, "
                        "LOCAL_EXPEDICAO, FRETE, CODIGO_MODALIDADE_FRETE, DATA, DATA_SAIDA, KM_FINAL, KM_TOTAL_VIAGEM_ROTEIRIZACAO, "
                        "USUARIO_VISTO, CODIGO_VEICULO) VALUES (:ROTA, :RETORNO, :ROMANEIO, :EMPRESA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                        "0, 0, 0, 0, 0, 0, 0, 1, 'PR', 'L', 'E', :FRETE, SYSDATE, SYSDATE, :KM, :KM, USER, :VEICULO)"), m);
                    itensRota = obterItensRota(QStringLiteral("obterItensRota"), idApi, placa, idRetorno);
                    // The route's orders are through: kept with its answer row and romaneio when it
                    // linked any; else undone whole as the scope ends.
                    if (itensRota.vinculados > 0)
                        rotaTx.commit();
                }
                for (const QString& pendente : itensRota.logsPendentes)
                    RegistraLogIntegracao(QStringLiteral("obterItensRota"), 0, pendente, itensRota.texto, corpo,
                                          itensRota.chave, itensRota.status, idApi);
                if (itensRota.vinculados == 0) {
                    vSequencialRomaneio = ultimoRomaneio;
                    log_(QStringLiteral("Roteirização id: ") + vIdRota
                             + QStringLiteral(" não importada: nenhum pedido foi vinculado."),
                         kVermelho);
                } else {
                    ultimoRomaneio = vSequencialRomaneio;
                }
                // An order refused by the checks: the import ends after this route, the pointer
                // stays, and the next import asks for the same period again.
                if (!itensRota.recusados.isEmpty())
                    return true;
                if (itensRota.vinculados == 0)
                    continue;
                identificador = QStringLiteral("Roteirização id: ") + vIdRota + QStringLiteral(" concluída...");
                log_(identificador, kVerde);
            }
        }
        RegistraLogIntegracao(recurso, 0, identificador, texto, corpo, chave, status, idApi);
        db_.execute(QStringLiteral(
            "UPDATE TRELM_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :AGORA WHERE ID_INTEGRACAO_RECURSO = :RECURSO"),
            db::Params().set(QStringLiteral("AGORA"), platform::clock::now()).set(QStringLiteral("RECURSO"), idRecurso));
        return true;
    } catch (const std::exception&) {
        vStatusCode = resposta_.status;
        vRecurso = recurso;
        vJsonEnvio = corpo;
        vIdentificador = QStringLiteral("Atualização de Rotas Pendente");
        log_(QStringLiteral("Atenção! Falha na Atualização de Rotas"), kVermelho);
        platform::silentAbort();
    }
}

bool MonitoramentoViagens::cancelarPedido(const QString& recurso, int idApi)
{
    ChamadaRavex c;
    c.inicio = QStringLiteral("Cancelando Pedidos...");
    c.metodo = "PUT";
    c.marcadores = {{QStringLiteral(":roteiro_integracao_ravex"), inteiro(vidRetornoRoteirizador)}};
    c.grava = [](const QString&) {};
    c.sucesso = QStringLiteral("Roteirização Cancelada com sucesso...");
    c.identificador = [](const QString& id) { return id; };
    c.chave = [this](const QString&) { return inteiro(vidRetornoRoteirizador); };
    c.falhaInicio = QStringLiteral("Atenção! Falha no Cancelamento da Roteirização - ");
    c.identificadorFalha = QStringLiteral("Cancelamento da Roteirização Pendente");
    return chamaRavex(c, recurso, idApi);
}

bool MonitoramentoViagens::cancelarRota(const QString& recurso, int idApi)
{
    ChamadaRavex c;
    c.inicio = QStringLiteral("Cancelando Rota...");
    c.metodo = "PUT";
    c.marcadores = {{QStringLiteral(":roteiro_integracao_ravex"), inteiro(vidRetornoRoteirizador)}};
    bool pedidos = false;
    c.grava = [&](const QString&) {
        try {
            pedidos = cancelarPedido(QStringLiteral("cancelarPedido"), idApi);
        } catch (const platform::Abort&) {
            // Reported as this routine's failure.
            throw ErroMonitoramento(resposta_.texto);
        }
    };
    c.identificador = [](const QString& id) { return id; };
    c.chave = [this](const QString&) { return inteiro(vidRetornoRoteirizador); };
    c.falhaInicio = QStringLiteral("Atenção! Falha no Cancelamento da Roteirização - ");
    c.identificadorFalha = QStringLiteral("Cancelamento da Roteirização Pendente");
    // chamaRavex writes the log row after grava; the row is written only when the orders' cancellation succeeded.
    return chamaRavex(c, recurso, idApi) && pedidos;
}

void MonitoramentoViagens::OperacaoRoteirizadorRetorno(int idApi, const QString& integracao)
{
    if (!ValidaParametrizacao(idApi, integracao))
        return;
    if (!Autenticacao(idApi, QStringLiteral("Authenticate")))
        return;
    if (integracao == QLatin1String("X"))
        obterRotas(QStringLiteral("obterRotas"), idApi);
}

void MonitoramentoViagens::OperacaoRoteirizadorCancelaRotas(int idApi, const QString& integracao)
{
    if (!ValidaParametrizacao(idApi, integracao))
        return;
    if (!Autenticacao(idApi, QStringLiteral("Authenticate")))
        return;
    if (integracao == QLatin1String("X"))
        cancelarRota(QStringLiteral("cancelarRota"), idApi);
}

} // namespace trelm::integrations
