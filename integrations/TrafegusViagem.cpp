// The Trafegus trip: its document, its insertion and its status changes.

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


std::string campo(const db::Result& r, int linha, const char* coluna)
{
    return texto(r.value(linha, QString::fromLatin1(coluna))).toStdString();
}

// The customer and place of each order: the delivery customer when set, the order's place when
// it has one, else the customer's own address; export places and those without state left out.
const char* const kLocais =
    "SELECT DISTINCT C.CODIGO_CLIENTE, P.ORDEM_CARREGAMENTO, C.SEQUENCIAL_TIPO_CLIENTE, L.SEQUENCIAL_LOCAL_ENTREGA, "
    "SUBSTR(REPLACE(REPLACE(REPLACE(C.NOME_FANTAZIA, 'Ç', 'C'), 'Ã', 'A'), 'Õ', 'O'), 1, 30) NOME_FANTASIA, "
    "REPLACE(REPLACE(REPLACE(CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.ENDERECO ELSE L.ENDERECO END, "
    "'Ç', 'C'), 'Ã', 'A'), 'Õ', 'O') RUA, "
    "CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.NUMERO ELSE L.NUMERO END NUMERO, "
    "SUBSTR(CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CIDADE ELSE L.CIDADE END, 1, 30) MUNICIPIO, "
    "SUBSTR(CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.BAIRRO ELSE L.BAIRRO END, 1, 30) BAIRRO, "
    "CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.UF ELSE L.UF END ESTADO, "
    "TRELM.SO_NUMERO(CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CEP ELSE L.CEP END) CEP, "
    "SUBSTR(CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.LATITUDE ELSE L.LATITUDE END, 1, 10) LATITUDE, "
    "SUBSTR(CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.LONGITUDE ELSE L.LONGITUDE END, 1, 10) LONGITUDE, "
    "SUBSTR(TRANSLATE(C.CGC, 'X./-', 'X'), 1, 14) CNPJ, "
    "CI.CODIGO_MUNICIPIO_IBGE "
    "FROM TRELM_VEN.PEDIDO P "
    "INNER JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE) "
    "LEFT OUTER JOIN TRELM_FIN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA "
    "LEFT OUTER JOIN TRELM_FIN.CIDADE CI ON CI.CODIGO_CIDADE = "
    "CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CODIGO_CIDADE ELSE L.CODIGO_CIDADE END "
    "WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA "
    "AND UPPER(NVL(CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.UF ELSE L.UF END, 'EX')) <> 'EX'";

const char* const kCteNotas =
    "FROM TRELM_FIS.CTE CT "
    "INNER JOIN TRELM_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE = CT.ID_CTE "
    "INNER JOIN TRELM_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM "
    "INNER JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA ";

} // namespace

QString MonitoramentoViagens::DocumentoViagem()
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa);
    p.set(QStringLiteral("SEQUENCIAL_ROMANEIO"), vSequencialRomaneio);
    abreInserirViagem();
    const db::Result veiculos = db_.execute(QStringLiteral(
        "SELECT E.NUMERO_PLACA PLACA, E.UF_PLACA FROM TRELM_VEN.ROMANEIO R "
        "INNER JOIN TRELM_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO "
        "WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        p, QStringLiteral("Q_VeiculoTrafegus"));
    const db::Result motoristas = db_.execute(QStringLiteral(
        "SELECT F.NOME MOTORISTA_NOME, EN.CPF_CNPJ CPF_MOTO FROM TRELM_VEN.ROMANEIO R "
        "INNER JOIN TRELM_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA "
        "LEFT OUTER JOIN TRELM_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE "
        "WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        p, QStringLiteral("Q_MotoristaTrafegus"));
    const db::Result origem = db_.execute(QStringLiteral(
        "SELECT EM.NOME_FANTASIA, EM.ENDERECO, EM.CEP, EM.NUMERO, EM.BAIRRO, EM.CIDADE, EM.UF, "
        "C.LATITUDE REFE_LATITUDE, C.LONGITUDE REFE_LONGITUDE, C.CODIGO_CLIENTE "
        "FROM TRELM_VEN.ROMANEIO R INNER JOIN TRELM_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
        "LEFT OUTER JOIN TRELM_FIN.CLIENTE C ON C.CGC = EM.CGC "
        "WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA "
        "ORDER BY C.CODIGO_CLIENTE"), p, QStringLiteral("Q_OrigemEmpresaTrafegus"));
    const db::Result locais = db_.execute(QString::fromUtf8(kLocais) + QStringLiteral(" ORDER BY 2, 1"), p,
                                          QStringLiteral("Q_LocalEntregaTrafegus"));
    const db::Result ultima = db_.execute(QString::fromUtf8(kLocais) + QStringLiteral(" ORDER BY 2, 1"), p,
                                          QStringLiteral("Q_ClienteUltimaEntregaTrafegus"));
    const db::Result cteUltima = db_.execute(QStringLiteral(
        "SELECT CT.NUMERO_DOCUMENTO, CT.VALOR_PRESTACAO_SERVICO_TOTAL, CT.ID_CTE, P.ORDEM_CARREGAMENTO ")
        + QString::fromUtf8(kCteNotas) + QStringLiteral(
        "INNER JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
        "LEFT OUTER JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
        "WHERE CT.SITUACAO = 'A' AND NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
        "AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY P.ORDEM_CARREGAMENTO, CT.ID_CTE"),
        p, QStringLiteral("Q_ConhecimentoUltimaEntregaTrafegus"));

    auto notasDoCte = [&](const QVariant& idCte) {
        db::Params pc = p;
        pc.set(QStringLiteral("ID_CTE"), idCte);
        const db::Result notas = db_.execute(QStringLiteral(
            "SELECT NF.NUMERO_DOCUMENTO VNFI_NUMERO, NS.SEQUENCIAL_PEDIDO VNFI_PEDIDO, NF.VALOR_TOTAL VNFI_VALOR ")
            + QString::fromUtf8(kCteNotas) + QStringLiteral(
            "INNER JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
            "WHERE CT.ID_CTE = :ID_CTE AND CT.SITUACAO = 'A' AND NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
            "AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY NF.NUMERO_DOCUMENTO"),
            pc, QStringLiteral("Q_NFeConhecimentosTrafegus"));
        Json lista = Json::array();
        for (int i = 0; i < notas.rowCount(); ++i) {
            Json n;
            n["vnfi_numero"] = campo(notas, i, "VNFI_NUMERO");
            n["vnfi_pedido"] = campo(notas, i, "VNFI_PEDIDO");
            n["vnfi_valor"] = campo(notas, i, "VNFI_VALOR");
            lista.push_back(std::move(n));
        }
        return lista;
    };
    auto conhecimento = [&](const db::Result& r, int i) {
        Json c;
        c["vlco_numero"] = campo(r, i, "NUMERO_DOCUMENTO");
        c["vlco_valor"] = campo(r, i, "VALOR_PRESTACAO_SERVICO_TOTAL");
        c["notas_fiscais"] = notasDoCte(r.value(i, QStringLiteral("ID_CTE")));
        return c;
    };
    auto local = [&](const db::Result& r, int i, bool comNumero) {
        Json l;
        l["vloc_descricao"] = campo(r, i, "NOME_FANTASIA");
        const QString rua = texto(r.value(i, QStringLiteral("RUA")));
        l["logradouro"] = (comNumero ? EnderecoComNumero(rua, texto(r.value(i, QStringLiteral("NUMERO")))) : rua)
                              .toStdString();
        l["complemento"] = "";
        l["cep"] = campo(r, i, "CEP");
        l["numero"] = campo(r, i, "NUMERO");
        l["bairro"] = campo(r, i, "BAIRRO");
        l["cida_descricao_ibge"] = campo(r, i, "CODIGO_MUNICIPIO_IBGE");
        l["sigla_estado"] = campo(r, i, "ESTADO");
        l["pais"] = "";
        l["refe_latitude"] = campo(r, i, "LATITUDE");
        l["refe_longitude"] = campo(r, i, "LONGITUDE");
        return l;
    };

    Json viagem = Json::object();
    const db::Result& h = Q_InserirViagemTrafegus;
    for (int k = 0; k < h.rowCount(); ++k) {
        viagem["viag_codigo_externo"] = campo(h, k, "VIAG_CODIGO_EXTERNO");
        viagem["viag_ttra_codigo"] = campo(h, k, "VIAG_TTRA_CODIGO");
        viagem["viag_pgpg_codigo"] = campo(h, k, "VIAG_PGPG_CODIGO");
        viagem["documento_transportador"] = campo(h, k, "DOCUMENTO_TRANSPORTADOR");
        // The load value travels with a decimal point whatever the workstation writes.
        QString valor = texto(h.value(k, QStringLiteral("VIAG_VALOR_CARGA")));
        const qsizetype virgula = valor.indexOf(QLatin1Char(','));
        if (virgula >= 0)
            valor[virgula] = QLatin1Char('.');
        viagem["viag_valor_carga"] = valor.toStdString();
        Json lv = Json::array();
        for (int i = 0; i < veiculos.rowCount(); ++i)
            lv.push_back(Json{{"placa", campo(veiculos, i, "PLACA")}});
        viagem["veiculos"] = std::move(lv);
        Json lm = Json::array();
        for (int i = 0; i < motoristas.rowCount(); ++i)
            lm.push_back(Json{{"cpf_moto", campo(motoristas, i, "CPF_MOTO")}});
        viagem["motoristas"] = std::move(lm);
        const QDateTime agora = platform::clock::now();
        viagem["viag_previsao_inicio"] = DataIso(agora.addSecs(600)).toStdString();
        viagem["viag_previsao_fim"] = DataIso(agora.addSecs(24 * 3600)).toStdString();
        viagem["coordenadas"] = texto(romaneioCampo(QStringLiteral("POLYLINE_ROTEIRIZADOR"))).toStdString();
        Json o;
        if (origem.rowCount() > 0) {
            o["vloc_descricao"] = campo(origem, 0, "NOME_FANTASIA");
            o["logradouro"] = campo(origem, 0, "ENDERECO");
            o["complemento"] = "";
            o["cep"] = campo(origem, 0, "CEP");
            o["numero"] = campo(origem, 0, "NUMERO");
            o["bairro"] = campo(origem, 0, "BAIRRO");
            o["cida_descricao_ibge"] = campo(origem, 0, "CIDADE");
            o["sigla_estado"] = campo(origem, 0, "UF");
            o["pais"] = "";
            o["refe_latitude"] = campo(origem, 0, "REFE_LATITUDE");
            o["refe_longitude"] = campo(origem, 0, "REFE_LONGITUDE");
        } else {
            o = Json::object();
        }
        viagem["origem"] = std::move(o);
        Json ll = Json::array();
        for (int i = 0; i < locais.rowCount(); ++i) {
            Json l = local(locais, i, true);
            db::Params pc = p;
            pc.set(QStringLiteral("CODIGO_CLIENTE"), locais.value(i, QStringLiteral("CODIGO_CLIENTE")));
            // One entry per freight document of the customer, its invoices beneath it.
            const db::Result ctes = db_.execute(QStringLiteral(
                "SELECT DISTINCT CT.NUMERO_DOCUMENTO, CT.VALOR_PRESTACAO_SERVICO_TOTAL, CT.ID_CTE ")
                + QString::fromUtf8(kCteNotas) + QStringLiteral(
                "WHERE CT.SITUACAO = 'A' AND NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
                "AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NS.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY 3"),
                pc, QStringLiteral("Q_ConhecimentosTrafegus"));
            if (ctes.rowCount() > 0) {
                Json lc = Json::array();
                for (int c = 0; c < ctes.rowCount(); ++c)
                    lc.push_back(conhecimento(ctes, c));
                l["conhecimentos"] = std::move(lc);
            }
            ll.push_back(std::move(l));
        }
        viagem["locais"] = std::move(ll);
        Json d = ultima.rowCount() > 0 ? local(ultima, 0, false) : Json::object();
        if (cteUltima.rowCount() > 0)
            d["conhecimentos"] = Json::array({conhecimento(cteUltima, 0)});
        viagem["destino"] = std::move(d);
    }
    Json raiz;
    raiz["viagem"] = Json::array({std::move(viagem)});
    return QString::fromStdString(raiz.dump(2));
}

bool MonitoramentoViagens::InserirViagem(const QString& recurso, int idApi)
{
    const QString rom = romaneio();
    log_(QStringLiteral("Enviando Viagem"), kPreto);
    if (!abreRecurso(idApi, recurso, QStringLiteral("InserirViagem")))
        platform::silentAbort();
    const QString url = campoRecurso(QStringLiteral("RECURSO"));
    const QString documento = DocumentoViagem();
    vMsgRetorno.clear();
    resposta_ = Resposta{};
    QString mensagens;
    try {
        chama("POST", url, documento);
        trafegusFalhaServidor();
        const auto j = nlohmann::ordered_json::parse(resposta_.texto.toStdString(), nullptr, false);
        if (!j.is_discarded() && !j.is_object())
            throw ErroMonitoramento(resposta_.texto);
        if (j.is_object()) {
            if (j.contains("mensagem") && j["mensagem"].is_array())
                mensagens = QString::fromStdString(j["mensagem"].dump());
            else if (j.contains("error") && j["error"].is_array())
                mensagens = QString::fromStdString(j["error"].dump());
        }
        ValidaStatusHTTP(resposta_.status);
        const QString codViagem = getCamposJsonString(resposta_.texto, QStringLiteral("cod_viagem"));
        const QString ident = QStringLiteral("InserirViagem Romaneio: ") + rom;
        if (!codViagem.isEmpty()) {
            vStatusCode = resposta_.status;
            bool numero = false;
            const qlonglong id = codViagem.toLongLong(&numero);
            statusRomaneio(1, numero ? QVariant(id) : QVariant(codViagem));
            log_(QStringLiteral("Viagem enviado com sucesso!"), kVerde);
            vMsgRetorno = QStringLiteral("Sucesso");
            vViagemFaturada = true;
            RegistraLogIntegracao(recurso, 0, ident, resposta_.texto, documento, rom, resposta_.status, idApi);
        } else {
            log_(mensagens, kVermelho);
            vErro = true;
            vMsgRetorno = QStringLiteral("Falha");
            RegistraLogIntegracao(recurso, 0, ident, resposta_.texto, documento, rom, 999, idApi);
        }
        return true;
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception&) {
        vStatusCode = resposta_.status;
        vRecurso = QStringLiteral("enviarViagem");
        vJsonEnvio = documento;
        vIdentificador = QStringLiteral("InserirViagem Romaneio: ") + rom;
        vMsgRetorno = QStringLiteral("Falha");
        log_(QStringLiteral("Atenção! Falha no Envio de Viagem - ") + mensagens, kVermelho);
        throw;
    }
}

bool MonitoramentoViagens::AtualizarViagem(const QString& recurso, int idApi)
{
    const QString rom = romaneio();
    log_(QStringLiteral("Efetivando Viagem"), kPreto);
    abreRomaneio();
    if (!abreRecurso(idApi, recurso, QStringLiteral("AtualizarViagem")))
        platform::silentAbort();
    QString url = campoRecurso(QStringLiteral("RECURSO"));
    url.replace(QStringLiteral(":id_viagem"), CodificaURL(texto(romaneioCampo(QStringLiteral("ID_VIAGEM_TRAFEGUS")))));
    vMsgRetorno.clear();
    resposta_ = Resposta{};
    try {
        chama("PUT", url, QStringLiteral(" {\"status_viagem\": {\"id_novo_status\": 1}}"));
        trafegusFalhaServidor();
        ExigeObjetoJson(resposta_.texto);
        if (resposta_.status == 201) {
            vStatusCode = 201;
            statusRomaneio(2);
            log_(QStringLiteral("Viagem Efetivada com sucesso!"), kVerde);
            vMsgRetorno = QStringLiteral("Sucesso");
        } else {
            log_(resposta_.texto, kVermelho);
            vMsgRetorno = QStringLiteral("Falha");
        }
        RegistraLogIntegracao(recurso, 0, QStringLiteral("Efetivando viagem"), resposta_.texto, QStringLiteral("{}"), rom,
                              resposta_.status, idApi);
        return true;
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception&) {
        vStatusCode = resposta_.status;
        vRecurso = QStringLiteral("efetivarviagem");
        vJsonEnvio = QStringLiteral("{}");
        vIdentificador = QStringLiteral("Efetivando viagem Pendente");
        vMsgRetorno = QStringLiteral("Falha");
        log_(QStringLiteral("Atenção! Falha na efetivação da viagem - ") + resposta_.texto, kVermelho);
        platform::silentAbort();
    }
}

bool MonitoramentoViagens::CancelarViagem(const QString& recurso, int idApi)
{
    const QString rom = romaneio();
    log_(QStringLiteral("CancelarViagem"), kPreto);
    abreRomaneio();
    if (!abreRecurso(idApi, recurso, QStringLiteral("CancelarViagem")))
        platform::silentAbort();
    QString url = campoRecurso(QStringLiteral("RECURSO"));
    url.replace(QStringLiteral(":id_viagem"), CodificaURL(texto(romaneioCampo(QStringLiteral("ID_VIAGEM_TRAFEGUS")))));
    resposta_ = Resposta{};
    try {
        chama("PUT", url, QStringLiteral(" {\"status_viagem\": {\"id_novo_status\": 2}}"));
        trafegusFalhaServidor();
        ExigeObjetoJson(resposta_.texto);
        if (resposta_.status == 201) {
            vStatusCode = 201;
            statusRomaneio(3);
            log_(QStringLiteral("Viagem Cancelada com sucesso!"), kVerde);
            vMsgRetorno = QStringLiteral("Sucesso");
            RegistraLogIntegracao(recurso, 0, QStringLiteral("Cancelamento viagem"), resposta_.texto,
                                  QStringLiteral("{}"), rom, 201, idApi);
        } else {
            log_(resposta_.texto, kVermelho);
        }
        return true;
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception&) {
        vStatusCode = resposta_.status;
        vRecurso = QStringLiteral("CancelarViagem");
        vJsonEnvio = QStringLiteral("{}");
        vIdentificador = QStringLiteral("Cancelamento viagem Pendente");
        log_(QStringLiteral("Atenção! Falha no cancelamento da viagem - ") + resposta_.texto
                 + QStringLiteral(", verique no console de integração"),
             kVermelho);
        return false;
    }
}

} // namespace trelm::integrations
