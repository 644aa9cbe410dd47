// The Ravex REST platform's fleet registers: the vehicle's type, its owner (the carrier) and the
// vehicle, sent by "Envia Carga" for the vehicle chosen by the caller.

#include "integrations/ChamadaRavex.h"

#include "integrations/MonitoramentoRegras.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"

#include <nlohmann/json.hpp>

namespace trelm::integrations {

using namespace ravex;

// Common path of the Ravex calls: the caller describes the request in c, and this method opens the
// resource, builds the address, sends, checks the answer, stores the id and writes the log row.
// Flags in c decide whether a failure aborts, returns false or also sets vErro, so callers must be
// ready for both an abort and a false result.
bool MonitoramentoViagens::chamaRavex(const ChamadaRavex& c, const QString& recurso, int idApi)
{
    // The start message appears once at most: here, even if a guard then stops the call, or after
    // the guards, so that it is shown only for a request about to be sent.
    if (!c.inicio.isEmpty() && !c.inicioAposGuardas)
        log_(c.inicio, kPreto);
    // A resource that does not open normally aborts the whole operation. With guardaMarcaErro, it
    // sets vErro and returns false instead, which lets the caller continue with its other work.
    if (!abreRecurso(idApi, recurso, recurso, false, !c.guardaMarcaErro)) {
        if (!c.guardaMarcaErro)
            platform::silentAbort();
        vErro = true;
        return false;
    }
    // vErro is shared between calls, so a request marked this way is skipped without a message
    // once an earlier one has set it.
    if (c.enviaSoSemErro && vErro)
        return false;
    if (!c.inicio.isEmpty() && c.inicioAposGuardas)
        log_(c.inicio, kPreto);
    // Runs only after every guard has passed, so its effects do not happen for a request that is
    // skipped.
    if (c.antesDoEnvio)
        c.antesDoEnvio();
    // The suffix is joined as it stands, so callers must encode it themselves; marker values are
    // encoded here. Markers are replaced after the joining, so one inside the suffix is filled
    // too.
    QString url = campoRecurso(QStringLiteral("RECURSO")) + c.sufixo;
    for (const auto& [marcador, valor] : c.marcadores)
        url.replace(marcador, CodificaURL(valor));
    // Emptied so that a call that raises before getting an answer does not report the previous
    // request's status and text.
    resposta_ = Resposta{};
    try {
        chama(c.metodo, url, c.corpo);
        ExigeObjetoJson(resposta_.texto);
        // Both conditions are required: a 200 whose "success" is false is a refusal, and so is a
        // "success" of true under another HTTP code.
        const bool aceito = resposta_.status == 200
                            && getCamposJsonString(resposta_.texto, QStringLiteral("success")) == QLatin1String("true");
        if (!aceito) {
            // A caller may treat a refusal as an ordinary outcome: its handler's result is
            // returned at once, with nothing stored and no log row written. Without a handler, the
            // refusal becomes a failure like any other.
            if (c.rejeitado)
                return c.rejeitado();
            throw ErroMonitoramento(resposta_.texto);
        }
        const QString id = getCamposJsonString(resposta_.texto, QString::fromLatin1(c.campoId));
        vStatusCode = resposta_.status;
        // What is stored may send requests of its own (a route's cancellation cancels its
        // orders): the log row keeps this call's answer.
        const auto resposta = resposta_;
        // The platform's id is stored before the success message and the log row, so neither is
        // produced if the storing raises.
        c.grava(id);
        if (!c.sucesso.isEmpty())
            log_(c.sucesso, kVerde);
        RegistraLogIntegracao(recurso, 0, c.identificador(id), resposta.texto, c.corpo, c.chave(id), resposta.status,
                              idApi);
        return true;
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception&) {
        // Keeps the details of the failed call in the shared members before the flags choose how
        // it ends.
        vStatusCode = resposta_.status;
        vRecurso = recurso;
        vJsonEnvio = c.corpo;
        vIdentificador = c.identificadorFalha;
        if (c.mostraFalha)
            log_(c.falhaInicio + resposta_.texto + c.falhaFim, kVermelho);
        // Marking and returning are independent: a call may set vErro and still abort, or return
        // false without setting it. With neither flag, the abort below is the outcome.
        if (c.falhaMarcaErro)
            vErro = true;
        if (c.falhaDevolveFalso)
            return false;
        platform::silentAbort();
    }
}

// The vehicle chosen by the caller wins; otherwise the romaneio's vehicle is read from the
// database. The result is an empty QVariant when the romaneio is not found.
QVariant MonitoramentoViagens::VeiculoEnviaCarga()
{
    if (vCodigoEquipamento.isValid() && !vCodigoEquipamento.isNull())
        return vCodigoEquipamento;
    // None chosen: the romaneio's own vehicle.
    const db::Result r = db_.execute(
        QStringLiteral("SELECT CODIGO_VEICULO FROM TRELM_VEN.ROMANEIO WHERE CODIGO_EMPRESA = :EMPRESA "
                       "AND SEQUENCIAL_ROMANEIO = :ROMANEIO"),
        db::Params().set(QStringLiteral("EMPRESA"), vCodigoEmpresa).set(QStringLiteral("ROMANEIO"), vSequencialRomaneio),
        QStringLiteral("Q_VeiculoRomaneio"));
    return r.rowCount() ? r.value(0, 0) : QVariant();
}

// Fills Q_TipoVeiculo and Q_Veiculo for the same vehicle through one shared FROM and WHERE. Both
// are snapshots: ids stored by a later call do not show in them until this method runs again.
void MonitoramentoViagens::abreVeiculoRavex()
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EQUIPAMENTO"), VeiculoEnviaCarga());
    // The inner join drops a vehicle without a registered fleet type, which leaves both results
    // empty; OperacaoEnviaCarga tests for that. The outer join keeps a vehicle without an owner,
    // with its owner columns null.
    const QString base = QStringLiteral(
        "FROM TRELM_FRO.V_EQUIPAMENTO E "
        "INNER JOIN TRELM_FRO.TIPO_FROTA T ON T.CODIGO_TIPO = E.CODIGO_TIPO "
        "LEFT OUTER JOIN TRELM_FRO.PROPRIETARIO P ON P.CODIGO_PROPRIETARIO = E.CODIGO_PROPRIETARIO "
        "WHERE E.CODIGO_EQUIPAMENTO = :CODIGO_EQUIPAMENTO");
    // The tare of the type is the largest among all vehicles of that type: tares of 7000 and 7500
    // kg give 7500. The vehicle's own tare is read by the second query.
    Q_TipoVeiculo = db_.execute(QStringLiteral(
        "SELECT P.CNPJ_CPF, P.DESCRICAO NOME, E.CODIGO_TIPO, "
        "(SELECT MAX(X.TARA_KG) FROM TRELM_FRO.EQUIPAMENTO X WHERE X.CODIGO_TIPO = E.CODIGO_TIPO) TARA, "
        "T.CAPACIDADE_KG, T.CAPACIDADE_M3, T.ID_INTEGRACAO_RAVEX ") + base, p, QStringLiteral("Q_TipoVeiculo"));
    // The wheel codes '02' and '05' become 2 and everything else, null included, becomes 3;
    // enviarVeiculoRavex sends this number as "eixos".
    Q_Veiculo = db_.execute(QStringLiteral(
        "SELECT P.ID_INTEGRACAO_RAVEX TRANSPORTADORID, T.ID_INTEGRACAO_RAVEX TIPOVEICULOID, E.NUMERO_PATRIMONIO FROTA, "
        "E.NUMERO_PLACA PLACA, T.CAPACIDADE_KG, T.CAPACIDADE_M3, E.TARA_KG TARA, "
        "CASE WHEN E.TIPO_RODADO IN ('02', '05') THEN 2 ELSE 3 END TIPO_RODADO, E.CODIGO_PROPRIETARIO, P.CNPJ_CPF, "
        "E.CODIGO_EQUIPAMENTO, E.ID_INTEGRACAO_RAVEX EQUIPAMENTOID ") + base, p, QStringLiteral("Q_Veiculo"));
}

// Registers the vehicle's fleet type and stores the returned id in TIPO_FROTA, so later vehicles
// of the same type need no new registration. Q_TipoVeiculo must hold a row.
bool MonitoramentoViagens::enviarTipoVeiculo(const QString& recurso, int idApi)
{
    nlohmann::ordered_json corpo;
    corpo["nome"] = campo(Q_TipoVeiculo, "NOME").toStdString();
    corpo["peso"] = campo(Q_TipoVeiculo, "CAPACIDADE_KG").toStdString();
    corpo["cubagem"] = campo(Q_TipoVeiculo, "CAPACIDADE_M3").toStdString();
    corpo["tara"] = campo(Q_TipoVeiculo, "TARA").toStdString();
    corpo["descricao"] = "";
    corpo["ehCavalo"] = false;
    const QString tipo = campo(Q_TipoVeiculo, "CODIGO_TIPO");
    ChamadaRavex c;
    c.inicio = QStringLiteral("Enviando Tipo Veículo...");
    c.corpo = QString::fromStdString(corpo.dump());
    // Capturing by reference is sound here because chamaRavex runs these functions before it
    // returns, while the local values still exist.
    c.grava = [&](const QString& id) {
        db_.execute(QStringLiteral("UPDATE TRELM_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = :ID WHERE CODIGO_TIPO = :TIPO"),
                    db::Params().set(QStringLiteral("ID"), id).set(QStringLiteral("TIPO"), tipo));
    };
    c.sucesso = QStringLiteral("Tipo Veículo enviado com sucesso...");
    c.identificador = [](const QString&) { return QStringLiteral("Envio de Tipo Veículo Concluído"); };
    c.chave = [&](const QString&) { return tipo; };
    c.falhaInicio = QStringLiteral("Atenção! Falha no Envio do Tipo Veículo - ");
    c.identificadorFalha = QStringLiteral("Envio de Tipo Veículo Pendente");
    return chamaRavex(c, recurso, idApi);
}

// Looks the carrier up by tax id. True means that the platform answered, not that the carrier
// exists: vExisteTransportadora tells which, and it must be read after the call.
bool MonitoramentoViagens::localizarTransportadora(const QString& recurso, int idApi)
{
    const QString proprietario = campo(Q_Veiculo, "CODIGO_PROPRIETARIO");
    ChamadaRavex c;
    c.inicio = QStringLiteral("Localizando Transportadora...");
    c.metodo = "GET";
    // Encoded here because chamaRavex appends the suffix unchanged. The caller checks beforehand
    // that the tax id is not null.
    c.sufixo = CodificaURL(campo(Q_TipoVeiculo, "CNPJ_CPF"));
    c.campoId = "id";
    c.grava = [&](const QString& id) {
        vExisteTransportadora = true;
        db_.execute(QStringLiteral("UPDATE TRELM_FRO.PROPRIETARIO SET ID_INTEGRACAO_RAVEX = :ID "
                                   "WHERE CODIGO_PROPRIETARIO = :PROPRIETARIO"),
                    db::Params().set(QStringLiteral("ID"), id).set(QStringLiteral("PROPRIETARIO"), proprietario));
    };
    c.sucesso = QStringLiteral("Atualização Transportadora enviado com sucesso...");
    c.identificador = [](const QString& id) { return id; };
    c.chave = [&](const QString&) { return proprietario; };
    c.falhaInicio = QStringLiteral("Atenção! Falha na Consulta da Transportadora - ");
    c.identificadorFalha = QStringLiteral("Consulta de Transportadora Pendente");
    // A refusal is read as "carrier unknown" and returns true, so the operation goes on. It covers
    // any answer that is not a 200 with "success" true, so another HTTP code also ends here.
    c.rejeitado = [this] {
        vExisteTransportadora = false;
        return true;
    };
    return chamaRavex(c, recurso, idApi);
}

// Holds what registering and updating a vehicle share: storing the id, the success message and the
// log key. The caller still has to add the body, the start message and the failure texts.
MonitoramentoViagens::ChamadaRavex MonitoramentoViagens::chamadaVeiculo(const QString& equipamento)
{
    ChamadaRavex c;
    // The vehicle code is captured by value because the returned description outlives this
    // method's parameter; a reference could be left dangling.
    c.grava = [this, equipamento](const QString& id) {
        db_.execute(QStringLiteral("UPDATE TRELM_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = :ID "
                                   "WHERE CODIGO_EQUIPAMENTO = :EQUIPAMENTO"),
                    db::Params().set(QStringLiteral("ID"), id).set(QStringLiteral("EQUIPAMENTO"), equipamento));
    };
    c.sucesso = QStringLiteral("Veículo enviado com sucesso...");
    c.identificador = [](const QString& id) { return id; };
    c.chave = [equipamento](const QString&) { return equipamento; };
    return c;
}

// Registers the vehicle from Q_Veiculo. The ids of carrier and type are those stored here when
// abreVeiculoRavex last ran, so it has to run after the type is registered.
bool MonitoramentoViagens::enviarVeiculoRavex(const QString& recurso, int idApi)
{
    nlohmann::ordered_json corpo;
    corpo["transportadoraId"] = campo(Q_Veiculo, "TRANSPORTADORID").toStdString();
    corpo["tipoVeiculoId"] = campo(Q_Veiculo, "TIPOVEICULOID").toStdString();
    corpo["frota"] = campo(Q_Veiculo, "FROTA").toStdString();
    corpo["placa"] = campo(Q_Veiculo, "PLACA").toStdString();
    corpo["peso"] = ponto(campo(Q_Veiculo, "CAPACIDADE_KG")).toStdString();
    corpo["cubagem"] = campo(Q_Veiculo, "CAPACIDADE_M3").toStdString();
    corpo["tara"] = ponto(campo(Q_Veiculo, "TARA")).toStdString();
    corpo["eixos"] = campo(Q_Veiculo, "TIPO_RODADO").toStdString();
    corpo["spot"] = false;
    corpo["estrangeiro"] = false;
    const QString equipamento = campo(Q_Veiculo, "CODIGO_EQUIPAMENTO");
    ChamadaRavex c = chamadaVeiculo(equipamento);
    c.inicio = QStringLiteral("Enviando Veículo");
    c.corpo = QString::fromStdString(corpo.dump());
    c.falhaInicio = QStringLiteral("Atenção! Falha no Envio do Veículo - ");
    c.identificadorFalha = QStringLiteral("Envio de Veículo Pendente");
    return chamaRavex(c, recurso, idApi);
}

// The vehicle's own platform id ends the address and the type's id fills "tipoVeiculoId".
bool MonitoramentoViagens::alterarVeiculoRavex(const QString& recurso, int idApi)
{
    nlohmann::ordered_json corpo;
    // The plate and the carrier are not part of an update, so changes to them here do not reach
    // the platform through this call.
    corpo["tipoVeiculoId"] = campo(Q_Veiculo, "TIPOVEICULOID").toStdString();
    corpo["frota"] = campo(Q_Veiculo, "FROTA").toStdString();
    corpo["peso"] = campo(Q_Veiculo, "CAPACIDADE_KG").toStdString();
    corpo["cubagem"] = campo(Q_Veiculo, "CAPACIDADE_M3").toStdString();
    corpo["tara"] = campo(Q_Veiculo, "TARA").toStdString();
    corpo["spot"] = true;
    const QString equipamento = campo(Q_Veiculo, "CODIGO_EQUIPAMENTO");
    ChamadaRavex c = chamadaVeiculo(equipamento);
    c.inicio = QStringLiteral("Enviando Atualização Veículo...");
    c.metodo = "PUT";
    // This id is stored by an earlier successful call, so the vehicle must already be registered
    // for the address to name it. The id in the answer is then written over the stored one by the
    // shared description.
    c.sufixo = CodificaURL(campo(Q_Veiculo, "EQUIPAMENTOID"));
    c.corpo = QString::fromStdString(corpo.dump());
    c.falhaInicio = QStringLiteral("Atenção! Falha na Atualização do Veículo - ");
    c.identificadorFalha = QStringLiteral("Atualização de Veículo Pendente");
    return chamaRavex(c, recurso, idApi);
}

// Runs the steps in order of dependence: parameters, authentication, the vehicle's data, its type,
// its carrier and last the vehicle. Each step that returns false ends the operation, and a step
// may also abort it.
void MonitoramentoViagens::OperacaoEnviaCarga(int idApi, const QString& integracao)
{
    if (!ValidaParametrizacao(idApi, integracao))
        return;
    if (!Autenticacao(idApi, QStringLiteral("Authenticate")))
        return;
    // Other integrations stop here, with only their parameters checked and the authentication
    // done.
    if (integracao != QLatin1String("X"))
        return;
    abreVeiculoRavex();
    if (Q_TipoVeiculo.rowCount() == 0) {
        log_(QStringLiteral("Veículo não informado ou sem tipo de frota cadastrado."), kVermelho);
        return;
    }
    // The type is sent only while it has no platform id; thanks to the short-circuit, a stored id
    // skips the request altogether.
    if (Q_TipoVeiculo.value(0, QStringLiteral("ID_INTEGRACAO_RAVEX")).isNull()
        && !enviarTipoVeiculo(QStringLiteral("enviarTipoVeiculo"), idApi))
        return;
    // Read again because the type's id may just have been stored: the earlier Q_Veiculo would
    // still carry a null TIPOVEICULOID into the vehicle's request.
    abreVeiculoRavex();
    // Reset because the lookup is skipped for an owner without a tax id, and the value left by a
    // previous vehicle would otherwise decide the last step.
    vExisteTransportadora = false;
    if (!Q_TipoVeiculo.value(0, QStringLiteral("CNPJ_CPF")).isNull()) {
        if (!localizarTransportadora(QStringLiteral("localizarTransportadora"), idApi))
            return;
        // Said only when the platform does not know the carrier.
        if (!vExisteTransportadora)
            log_(QStringLiteral("Transportadora não localizada"), CorDestaque());
    }
    if (!vExisteTransportadora && Q_Veiculo.value(0, QStringLiteral("EQUIPAMENTOID")).isNull())
        enviarVeiculoRavex(QStringLiteral("enviarVeiculo"), idApi);
}

} // namespace trelm::integrations
