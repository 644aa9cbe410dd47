// The Ravex REST invoiced trip of an invoiced romaneio: the trip, one delivery per order (from the
// last loaded down), one invoice per authorised NF-e and its items. Every record keeps the
// platform's id, so an interrupted "Envia" resumes where it stopped; "Cancela" forgets them all.

#include "integrations/ChamadaRavex.h"

#include "integrations/MonitoramentoRegras.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"

#include <nlohmann/json.hpp>

namespace trelm::integrations {

using namespace ravex;

namespace {

// Reads one cell as text and hands it to ravex::ponto, then converts to std::string because the
// request bodies are nlohmann JSON, which does not take a QString. The row defaults to 0, which
// suits the trip result; deliveries, invoices and items pass their own row.
std::string ponto(const db::Result& r, const char* coluna, int linha = 0)
{
    // The qualified name is needed: inside this unnamed namespace a plain ponto would find this
    // function first and hide the one in ravex.
    return ravex::ponto(campo(r, coluna, linha)).toStdString();
}

// Tail of the failure messages for the sending and cancelling calls; the two lookups leave it out.
// It is a narrow literal with accented letters, hence the fromUtf8 at each use.
const char* const kFalhaFim = ", verique no console de integração";

} // namespace

// Loads the trip, its deliveries and its invoices into three member results that the other methods
// read by row number. These are snapshots: an id written by a later UPDATE shows up in them only
// after the queries run again, so whoever needs a fresh id must reopen first.
void MonitoramentoViagens::abreViagemRavex()
{
    db::Params p;
    // A null company is bound as 0, and the filter reads 0 as "any company", so the romaneio
    // number alone then picks the rows.
    p.set(QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa.isNull() ? QVariant(0) : vCodigoEmpresa);
    p.set(QStringLiteral("SEQUENCIAL_ROMANEIO"), vSequencialRomaneio);
    // Shared by all three queries, so they agree on which romaneio is meant. NVL matters here: in
    // SQL a null SITUACAO compared with 'C' is neither true nor false, and the row would drop out;
    // turned into a blank, it passes. The trailing space keeps the clause apart from the text
    // appended after it.
    const QString romaneioValido = QStringLiteral(
        "R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND (R.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0) "
        "AND NVL(R.SITUACAO, ' ') <> 'C' ");
    // Builds a scalar subquery that totals one column over the romaneio's outgoing notes. Being a
    // subquery and not a join, it leaves the trip at one row however many notes there are: two
    // notes of 120.5 and 79.5 give 200. With no notes the sum is null, not zero. The column alias
    // follows directly, so the closing space is required.
    const auto soma = [](const char* coluna) {
        return QStringLiteral("(SELECT SUM(NS.%1) FROM TRELM_MAT.NOTA_SAIDA NS "
                              "WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) ").arg(QLatin1String(coluna));
    };
    // One row describes the whole trip. Vehicle, cooperative and carrier ids come from the
    // romaneio's vehicle and that vehicle's owner, the owner supplying both of the last two.
    // ID_MONITORAMENTO turns a null stored id into '0', the value cadeiaViagemRavex tests to
    // decide whether the trip must be sent. Two conditions apply to this query alone: no cargo
    // transshipment, and no order with a returned note.
    Q_ViagemFaturada = db_.execute(
        QStringLiteral("SELECT R.SEQUENCIAL_ROMANEIO IDENTIFICADOR, 'DIS' TIPO, ") + soma("PESO_BRUTO")
            + QStringLiteral("PESOBRUTOTOTAL, ") + soma("PESO_LIQUIDO") + QStringLiteral("PESOLIQUIDOTOTAL, ")
            + soma("VALOR_TOTAL") + QStringLiteral("VALOR, ") + soma("QUANTIDADE_VOLUMES")
            + QStringLiteral(
                "QUANTIDADECAIXAS, R.KM_FINAL KMESTIMADO, 0 TEMPERATURAMINIMA, 0 TEMPERATURAMAXIMA, "
                "0 DIVISAOEMPRESARIAL, 0 ORIGEMID, 0 DESTINOID, 0 TABELAFRETEID, 0 MOTORISTAID, 0 VIAGEMPLANEJADAID, "
                "0 PROJETOID, PA.ID_RARIRIDOZA_RAVEX, PA.ID_EMPRESA_RAVEX UNIDADEID, PR.ID_INTEGRACAO_RAVEX COOPERATIVAID, "
                "PR.ID_INTEGRACAO_RAVEX TRANSPORTADORAID, E.ID_INTEGRACAO_RAVEX VEICULOID, "
                "NVL(R.ID_VIAGEM_MONITORAMENTO, '0') ID_MONITORAMENTO "
                "FROM TRELM_VEN.ROMANEIO R "
                "LEFT OUTER JOIN TRELM_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
                "LEFT OUTER JOIN TRELM_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO "
                "LEFT OUTER JOIN TRELM_FRO.PROPRIETARIO PR ON PR.CODIGO_PROPRIETARIO = E.CODIGO_PROPRIETARIO "
                "WHERE ") + romaneioValido + QStringLiteral(
                "AND NVL(R.TRANSBORDO_CARGA, 0) = 0 "
                "AND NOT EXISTS (SELECT 1 FROM TRELM_VEN.PEDIDO PD "
                "INNER JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO "
                "INNER JOIN TRELM_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
                "WHERE PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)"),
        p, QStringLiteral("Q_ViagemFaturada"));
    // The last order loaded is the first one delivered: loading orders 1, 2 and 3 get SEQUENCIA 3,
    // 2 and 1, with the order number breaking ties. Sorting by column 1 makes row i carry
    // SEQUENCIA i + 1. Position, district and city come from the delivery location when the order
    // has one, otherwise from the customer. The test is on the location's key, so the two
    // addresses are never mixed, even if a location column is null.
    Q_Entregas = db_.execute(QStringLiteral(
        "SELECT ROW_NUMBER() OVER (ORDER BY P.ORDEM_CARREGAMENTO DESC, P.SEQUENCIAL_PEDIDO) SEQUENCIA, "
        "1 QUANTIDADEESTIMADANOTASFISCAIS, "
        "CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.LATITUDE ELSE L.LATITUDE END LATITUDE, "
        "CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.LONGITUDE ELSE L.LONGITUDE END LONGITUDE, "
        "CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.BAIRRO ELSE L.BAIRRO END BAIRRO, "
        "CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CONCAT(CONCAT(C.CIDADE, '/'), C.UF) "
        "ELSE CONCAT(CONCAT(L.CIDADE, '/'), L.UF) END CIDADE, "
        "(SELECT SUM(NS.PESO_BRUTO) FROM TRELM_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) PESO_BRUTO, "
        "(SELECT SUM(NS.PESO_LIQUIDO) FROM TRELM_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) PESO_LIQUIDO, "
        "T.DESCRICAO TIPOCLIENTE, C.ID_INTEGRACAO_RAVEX PONTOREFERENCIAID, P.SEQUENCIAL_PEDIDO, P.ID_ENTREGA_MONITORAMENTO "
        "FROM TRELM_VEN.PEDIDO P "
        "INNER JOIN TRELM_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
        "INNER JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        "LEFT OUTER JOIN TRELM_FIN.TIPO_CLIENTE T ON T.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE "
        "LEFT OUTER JOIN TRELM_FIN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA "
        "WHERE ") + romaneioValido + QStringLiteral("ORDER BY 1"), p, QStringLiteral("Q_Entregas"));
    // Only invoices in situation 'A' qualify. The transport document is joined from the outside,
    // with its own 'A' filter kept inside the subquery, so an invoice without one still appears
    // with null CT columns. NUMEROPEDIDO is not an order number: it holds the platform's id of the
    // delivery, which the invoice URL needs. The full ORDER BY keeps row numbers steady when the
    // query is run again while a loop is walking it.
    Q_NotasFiscais = db_.execute(QStringLiteral(
        "SELECT 1 SEQUENCIA, 'E' TIPOOCORRENCIA, NF.NUMERO_DOCUMENTO NUMERO, NF.SERIE, NF.PESO_BRUTO PESOBRUTO, "
        "NF.PESO_LIQUIDO PESOLIQUIDO, NF.VALOR_TOTAL VALOR, NF.QUANTIDADE_VOLUMES QUANTIDADECAIXAS, "
        "CT.NUMERO_DOCUMENTO NUMEROCTE, CT.DATA_EMISSAO DATAEMISSAOCTE, NVL(CT.VALOR_TOTAL_CARGA, 0) VALORCTE, "
        "PA.ID_RARIRIDOZA_RAVEX REMETENDEID, NF.QUANTIDADE_VOLUMES QUANTIDADEESTIMADAITENS, R.ID_VIAGEM_MONITORAMENTO, "
        "NS.SEQUENCIAL_NOTA_SAIDA, P.ID_ENTREGA_MONITORAMENTO NUMEROPEDIDO, "
        "NF.ID_INTEGRACAO_MONITORAMENTO ID_MONITORAMENTO_NOTA, NF.ID_NOTA_FISCAL "
        "FROM TRELM_MAT.NOTA_SAIDA NS "
        "INNER JOIN TRELM_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO "
        "INNER JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
        "AND P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
        "INNER JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND NF.SITUACAO = 'A' "
        "LEFT OUTER JOIN TRELM_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
        "LEFT OUTER JOIN (SELECT VP.SEQUENCIAL_NOTA_SAIDA, X.NUMERO_DOCUMENTO, X.DATA_EMISSAO, X.VALOR_TOTAL_CARGA, X.ID_CTE "
        "FROM TRELM_FIS.CTE_VIAGEM_PEDIDO VP "
        "INNER JOIN TRELM_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM "
        "INNER JOIN TRELM_FIS.CTE X ON X.ID_CTE = VP.ID_CTE AND X.SITUACAO = 'A') CT "
        "ON CT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
        "WHERE ") + romaneioValido + QStringLiteral("ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, NF.ID_NOTA_FISCAL, CT.ID_CTE"),
        p, QStringLiteral("Q_NotasFiscais"));
}

// Loads the items of a single invoice, the one in vSequencialNota, so the caller must set that
// member first. Each call replaces the previous invoice's items.
void MonitoramentoViagens::abreItensNotasFiscais()
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa.isNull() ? QVariant(0) : vCodigoEmpresa);
    p.set(QStringLiteral("SEQUENCIAL_ROMANEIO"), vSequencialRomaneio);
    p.set(QStringLiteral("ID_NOTA_FISCAL"), vSequencialNota);
    // The sequence follows the items' own order, so the platform sees them as listed.
    Q_ItensNotasFiscais = db_.execute(QStringLiteral(
        "SELECT ROW_NUMBER() OVER (ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, I.ID_ITEM_NOTA) SEQUENCIA, "
        "ROW_NUMBER() OVER (ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, I.ID_ITEM_NOTA) PRIORIDADE, "
        "I.CODIGO_PRODUTO REFERENCIAITEM, I.DESCRICAO DESCRICAOITEM, I.UNIDADE_MEDIDA UNIDADE, I.VALOR_UNITARIO VALORUNITARIO, "
        "I.QUANTIDADE_VOLUMES QUANTIDADE, "
        "CASE WHEN I.UNIDADE_MEDIDA = 'KG' THEN I.QUANTIDADE ELSE I.QUANTIDADE * PR.PESO_BRUTO END PESOBRUTO, "
        "CASE WHEN I.UNIDADE_MEDIDA = 'KG' THEN I.QUANTIDADE ELSE I.QUANTIDADE * PR.PESO_LIQUIDO END PESOLIQUIDO, "
        "I.ID_ITEM_NOTA, I.ID_INTEGRACAO_MONITORAMENTO, I.ID_NOTA_FISCAL, PR.ID_INTEGRACAO_RAVEX PRODUTOID "
        "FROM TRELM_NFE.ITEM_NOTA I "
        "INNER JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL "
        "INNER JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA "
        "INNER JOIN TRELM_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO "
        "LEFT OUTER JOIN TRELM_VEN.PRODUTO PR ON TO_CHAR(PR.CODIGO_PRODUTO) = I.CODIGO_PRODUTO "
        "WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
        "AND (R.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0) AND NVL(R.SITUACAO, ' ') <> 'C' "
        "ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, I.ID_ITEM_NOTA"), p, QStringLiteral("Q_ItensNotasFiscais"));
}

// Asks the platform for the trip by the romaneio number, which is URL-encoded into the end of the
// address. The answer is used for the log only; whether the trip gets sent is decided later from
// the id stored in the romaneio.
bool MonitoramentoViagens::localizarViagemFaturadaIdentificador(const QString& recurso, int idApi)
{
    const QString identificador = campo(Q_ViagemFaturada, "IDENTIFICADOR");
    ChamadaRavex c;
    c.inicio = QStringLiteral("Localizando Viagem Faturada");
    c.metodo = "GET";
    c.sufixo = CodificaURL(identificador);
    c.guardaMarcaErro = true;
    // A lookup stores nothing, so the callback that receives the id is deliberately empty.
    c.grava = [](const QString&) {};
    c.sucesso = QStringLiteral("Viagem Faturada encontrada");
    c.identificador = [](const QString&) { return QStringLiteral("Localiza Viagem Faturada"); };
    c.chave = [identificador](const QString&) { return identificador; };
    // Not finding the trip is normal before its first sending, so this handler only logs it and
    // leaves vErro alone. Setting vErro here would stop cadeiaViagemRavex before anything was
    // sent.
    c.rejeitado = [this] {
        log_(QStringLiteral("Viagem Faturada não encontrada"), CorDestaque());
        return true;
    };
    c.falhaInicio = QStringLiteral("Atenção! Falha no Localiza Viagem Faturada - ");
    c.identificadorFalha = QStringLiteral("Localiza Viagem Faturada Pendente");
    c.falhaDevolveFalso = c.falhaMarcaErro = true;
    return chamaRavex(c, recurso, idApi);
}

// Builds the trip from the single row of Q_ViagemFaturada and stores the returned id in the
// romaneio. The row in memory still says '0' afterwards, so the queries must be reopened before
// anything that puts the trip id in its URL.
bool MonitoramentoViagens::enviarViagemFaturada(const QString& recurso, int idApi)
{
    // The time comes from the database server, so the estimate does not depend on the
    // workstation's clock. The trip is estimated to last one day: a start on the 10th at 14:00
    // gives an end on the 11th at 14:00.
    const QDateTime agora =
        db_.execute(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")).value(0, 0).toDateTime();
    const db::Result& v = Q_ViagemFaturada;
    // ordered_json writes the keys in the order they are assigned below; the plain json type would
    // sort them by name.
    nlohmann::ordered_json corpo;
    corpo["identificador"] = s(campo(v, "IDENTIFICADOR"));
    corpo["estimativaInicio"] = s(dataZ(agora));
    corpo["estimativaFim"] = s(dataZ(agora.addDays(1)));
    corpo["temperaturaMinima"] = s(campo(v, "TEMPERATURAMINIMA"));
    corpo["temperaturaMaxima"] = s(campo(v, "TEMPERATURAMAXIMA"));
    corpo["produto"] = "";
    corpo["observacoes"] = "";
    corpo["tipo"] = s(campo(v, "TIPO"));
    corpo["pesoBrutoTotal"] = ponto(v, "PESOBRUTOTOTAL");
    corpo["pesoLiquidoTotal"] = ponto(v, "PESOLIQUIDOTOTAL");
    corpo["valor"] = ponto(v, "VALOR");
    corpo["numeroOrdemCarregamento"] = "";
    corpo["kmEstimado"] = s(campo(v, "KMESTIMADO"));
    corpo["quantidadeCaixas"] = s(campo(v, "QUANTIDADECAIXAS"));
    corpo["possuiOrdemEspecial"] = false;
    corpo["divisaoEmpresarial"] = s(campo(v, "DIVISAOEMPRESARIAL"));
    corpo["computarIndicador"] = true;
    corpo["origemId"] = s(campo(v, "ORIGEMID"));
    corpo["destinoId"] = s(campo(v, "DESTINOID"));
    corpo["tabelaFreteId"] = s(campo(v, "TABELAFRETEID"));
    corpo["motoristaId"] = s(campo(v, "MOTORISTAID"));
    corpo["rariridozaId"] = s(campo(v, "ID_RARIRIDOZA_RAVEX"));
    corpo["unidadeId"] = s(campo(v, "UNIDADEID"));
    corpo["cooperativaId"] = s(campo(v, "COOPERATIVAID"));
    corpo["transportadoraId"] = s(campo(v, "TRANSPORTADORAID"));
    corpo["veiculoId"] = s(campo(v, "VEICULOID"));
    corpo["viagemPlanejadaId"] = s(campo(v, "VIAGEMPLANEJADAID"));
    corpo["projetoId"] = s(campo(v, "PROJETOID"));
    ChamadaRavex c;
    c.inicio = QStringLiteral("Enviando Viagem Faturada");
    c.corpo = QString::fromStdString(corpo.dump());
    c.guardaMarcaErro = true;
    // Storing the id is what makes the sending resumable: on the next run the trip no longer reads
    // as '0' and is not created again.
    c.grava = [this](const QString& id) {
        db_.execute(QStringLiteral("UPDATE TRELM_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = :ID "
                                   "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
                    db::Params().set(QStringLiteral("ID"), id).set(QStringLiteral("SEQUENCIAL_ROMANEIO"),
                                                                  vSequencialRomaneio));
    };
    c.sucesso = QStringLiteral("Viagem Faturada enviada com sucesso");
    c.identificador = [](const QString&) { return QStringLiteral("Confirmação de Envio de Viagem Faturada Concluído"); };
    c.chave = [](const QString&) { return QString(); };
    // A refusal is logged and flagged in vErro while the handler still returns true, so the return
    // value of the call is not enough: cadeiaViagemRavex also checks vErro before going on to the
    // deliveries.
    c.rejeitado = [this] {
        log_(resposta_.texto, kVermelho);
        vErro = true;
        return true;
    };
    c.falhaInicio = QStringLiteral("Atenção! Falha no Envio de Viagem Faturada - ");
    c.falhaFim = QString::fromUtf8(kFalhaFim);
    c.identificadorFalha = QStringLiteral("Envio de Viagem Faturada Pendente");
    c.falhaDevolveFalso = c.falhaMarcaErro = true;
    return chamaRavex(c, recurso, idApi);
}

// Looks a delivery up by trip id and the customer's reference point on the platform, so the trip
// must already have its id in Q_ViagemFaturada. As with the trip lookup, the result is only
// logged; the order's own stored id decides whether the delivery is sent.
bool MonitoramentoViagens::localizarEntrega(const QString& recurso, int idApi, int linhaEntrega)
{
    const QString identificador = campo(Q_ViagemFaturada, "IDENTIFICADOR");
    ChamadaRavex c;
    c.metodo = "GET";
    c.marcadores = {{QStringLiteral(":id_viagem_monitoramento"), campo(Q_ViagemFaturada, "ID_MONITORAMENTO")},
                    {QStringLiteral(":id_integracao_ravex_pedido"), campo(Q_Entregas, "PONTOREFERENCIAID", linhaEntrega)}};
    c.guardaMarcaErro = true;
    c.grava = [](const QString&) {};
    c.sucesso = QStringLiteral("Entrega encontrada");
    c.identificador = [](const QString&) { return QStringLiteral("Localiza Entrega"); };
    c.chave = [identificador](const QString&) { return identificador; };
    c.rejeitado = [this] {
        log_(QStringLiteral("Entrega não encontrada"), CorDestaque());
        return true;
    };
    c.falhaInicio = QStringLiteral("Atenção! Falha no Localiza Entrega - ");
    c.identificadorFalha = QStringLiteral("Localiza Entrega Pendente");
    c.falhaDevolveFalso = c.falhaMarcaErro = true;
    return chamaRavex(c, recurso, idApi);
}

// Sends the delivery at row linhaEntrega. The body is read from that row, but the log key and the
// UPDATE use vSequencialPedido, so the caller must set that member to the order of the same row;
// otherwise the id would be stored against another order.
bool MonitoramentoViagens::enviarEntrega(const QString& recurso, int idApi, int linhaEntrega)
{
    const db::Result& e = Q_Entregas;
    const int l = linhaEntrega;
    nlohmann::ordered_json corpo;
    corpo["sequencia"] = s(campo(e, "SEQUENCIA", l));
    corpo["quantidadeEstimadaNotasFiscais"] = s(campo(e, "QUANTIDADEESTIMADANOTASFISCAIS", l));
    corpo["latitude"] = s(campo(e, "LATITUDE", l));
    corpo["longitude"] = s(campo(e, "LONGITUDE", l));
    corpo["dataEstimadaInicioEntrega"] = nullptr;
    corpo["dataEstimadaFimEntrega"] = nullptr;
    corpo["pesoBruto"] = ponto(e, "PESO_BRUTO", l);
    corpo["pesoLiquido"] = ponto(e, "PESO_LIQUIDO", l);
    corpo["cubagem"] = 0;
    corpo["tipoCliente"] = s(campo(e, "TIPOCLIENTE", l));
    corpo["cidade"] = s(campo(e, "CIDADE", l));
    corpo["bairro"] = s(campo(e, "BAIRRO", l));
    corpo["pontoReferenciaId"] = s(campo(e, "PONTOREFERENCIAID", l));
    corpo["agendamentoDataHora"] = nullptr;
    const QString pedido = inteiro(vSequencialPedido);
    ChamadaRavex c;
    c.marcadores = {{QStringLiteral(":id_viagem_monitoramento"), campo(Q_ViagemFaturada, "ID_MONITORAMENTO")}};
    c.corpo = QString::fromStdString(corpo.dump());
    c.guardaMarcaErro = true;
    // The id goes to the order, from where Q_NotasFiscais later reads it as NUMEROPEDIDO. Invoices
    // can therefore be addressed only after the queries are reopened.
    c.grava = [this](const QString& id) {
        db_.execute(QStringLiteral("UPDATE TRELM_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = :ID "
                                   "WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                    db::Params().set(QStringLiteral("ID"), id).set(QStringLiteral("SEQUENCIAL_PEDIDO"), vSequencialPedido));
    };
    c.sucesso = QStringLiteral("Entrega enviada com sucesso");
    c.identificador = [](const QString&) { return QStringLiteral("Confirmação de Envio de Entrega Concluído"); };
    c.chave = [pedido](const QString&) { return pedido; };
    // Same contract as for the trip: the handler returns true and vErro carries the refusal, which
    // the caller has to check after each delivery.
    c.rejeitado = [this] {
        log_(resposta_.texto, kVermelho);
        vErro = true;
        return true;
    };
    c.falhaInicio = QStringLiteral("Atenção! Falha no Envio de Entrega - ");
    c.falhaFim = QString::fromUtf8(kFalhaFim);
    c.identificadorFalha = QStringLiteral("Envio de Entrega Pendente");
    c.falhaDevolveFalso = c.falhaMarcaErro = true;
    return chamaRavex(c, recurso, idApi);
}

// Sends the invoice at row linhaNota and then its items. The caller must have set vSequencialNota
// to the same invoice, since the id is stored and the items are loaded through it. It returns
// false when the invoice call itself does; trouble with an item does not change the result.
bool MonitoramentoViagens::enviarNotasFiscais(const QString& recurso, int idApi, int linhaNota)
{
    const db::Result& n = Q_NotasFiscais;
    const int l = linhaNota;
    nlohmann::ordered_json corpo;
    corpo["sequencia"] = s(campo(n, "SEQUENCIA", l));
    corpo["numero"] = s(campo(n, "NUMERO", l));
    corpo["serie"] = s(campo(n, "SERIE", l));
    corpo["tipoOperacao"] = s(campo(n, "TIPOOCORRENCIA", l));
    corpo["estimativaInicio"] = nullptr;
    corpo["estimativaFim"] = nullptr;
    corpo["pesoBruto"] = ponto(n, "PESOBRUTO", l);
    corpo["pesoLiquido"] = ponto(n, "PESOLIQUIDO", l);
    corpo["cubagem"] = 0;
    corpo["valor"] = ponto(n, "VALOR", l);
    corpo["quantidadeCaixas"] = ponto(n, "QUANTIDADECAIXAS", l);
    corpo["observacoes"] = nullptr;
    corpo["numeroOrdem"] = nullptr;
    corpo["ordemEspecial"] = false;
    // The three transport document fields go in together or not at all; without a document the
    // keys are absent from the body, not sent as null.
    if (!nulo(n, "NUMEROCTE", l)) {
        corpo["numeroCte"] = s(campo(n, "NUMEROCTE", l));
        corpo["dataEmissaoCte"] = s(dataZ(n.value(l, QStringLiteral("DATAEMISSAOCTE")).toDateTime()));
        corpo["valorCte"] = ponto(n, "VALORCTE", l);
    }
    corpo["remetenteId"] = s(campo(n, "REMETENDEID", l));
    corpo["quantidadeEstimadaItens"] = ponto(n, "QUANTIDADEESTIMADAITENS", l);
    corpo["gerenteId"] = 0;
    corpo["supervisorId"] = 0;
    corpo["vendedorId"] = 0;
    corpo["numeroPedido"] = s(campo(n, "NUMEROPEDIDO", l));
    const QString nota = inteiro(vSequencialNota);
    ChamadaRavex c;
    // Trip and delivery ids come from the invoice's own row, so both must have been stored before
    // Q_NotasFiscais was last opened.
    c.marcadores = {{QStringLiteral(":id_viagem_monitoramento"), campo(n, "ID_VIAGEM_MONITORAMENTO", l)},
                    {QStringLiteral(":id_entrega_monitoramento"), campo(n, "NUMEROPEDIDO", l)}};
    c.corpo = QString::fromStdString(corpo.dump());
    c.grava = [this](const QString& id) {
        db_.execute(QStringLiteral("UPDATE TRELM_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = :ID "
                                   "WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
                    db::Params().set(QStringLiteral("ID"), id).set(QStringLiteral("ID_NOTA_FISCAL"), vSequencialNota));
    };
    c.sucesso = QStringLiteral("Nota Fiscal enviada com sucesso");
    c.identificador = [](const QString&) { return QStringLiteral("Confirmação de Envio de Nota Fiscal Concluído"); };
    c.chave = [nota](const QString&) { return nota; };
    c.falhaInicio = QStringLiteral("Atenção! Falha no Envio de Notas Fiscais - ");
    c.falhaFim = QString::fromUtf8(kFalhaFim);
    c.identificadorFalha = QStringLiteral("Envio de Notas Fiscais Pendente");
    c.falhaDevolveFalso = true;
    if (!chamaRavex(c, recurso, idApi))
        return false;

    // From here on the row reference n must not be read, because Q_NotasFiscais may have been
    // refilled. The items are then loaded for the invoice just sent.
    openQuerys(QStringLiteral("MonitoramentoRavex"));
    abreItensNotasFiscais();
    log_(QStringLiteral("Enviando Itens da Nota Fiscal"), kPreto);
    for (int i = 0; i < Q_ItensNotasFiscais.rowCount(); ++i) {
        const QString item = campo(Q_ItensNotasFiscais, "ID_ITEM_NOTA", i);
        // Items that already hold a platform id are only logged, so repeating the step sends just
        // the missing ones.
        if (nulo(Q_ItensNotasFiscais, "ID_INTEGRACAO_MONITORAMENTO", i)) {
            vSequencialItemNota = Q_ItensNotasFiscais.value(i, QStringLiteral("ID_ITEM_NOTA")).toDouble();
            log_(QStringLiteral("Item Nota Fiscal: ") + item, kPreto);
            // A failed item ends this invoice's items, yet the method still returns true and the
            // chain moves on to the next invoice. Unsent items keep a null id, and the next run
            // picks them up in the pending items loop of cadeiaViagemRavex.
            if (!enviarItensNotasFiscais(QStringLiteral("enviarItensNotasFiscais"), idApi, i))
                break;
        } else {
            log_(QStringLiteral("Item Nota Fiscal: ") + item + QStringLiteral(" já está integrado com Ravex"), CorDestaque());
        }
    }
    return true;
}

// Sends one item of the current invoice. Two members must be set beforehand: vSequencialNota,
// which finds the invoice, and vSequencialItemNota, which receives the id. It is called both right
// after an invoice is sent and when resuming one whose items are incomplete.
bool MonitoramentoViagens::enviarItensNotasFiscais(const QString& recurso, int idApi, int linhaItem)
{
    const db::Result& it = Q_ItensNotasFiscais;
    const int l = linhaItem;
    nlohmann::ordered_json corpo;
    corpo["sequencia"] = s(campo(it, "SEQUENCIA", l));
    corpo["referenciaItem"] = s(campo(it, "REFERENCIAITEM", l));
    corpo["descricaoItem"] = s(campo(it, "DESCRICAOITEM", l));
    corpo["unidade"] = s(campo(it, "UNIDADE", l));
    corpo["valorUnitario"] = ponto(it, "VALORUNITARIO", l);
    corpo["quantidade"] = ponto(it, "QUANTIDADE", l);
    corpo["pesoBruto"] = ponto(it, "PESOBRUTO", l);
    corpo["pesoLiquido"] = ponto(it, "PESOLIQUIDO", l);
    corpo["prioridade"] = s(campo(it, "PRIORIDADE", l));
    corpo["validoAte"] = nullptr;
    corpo["dataFabricacao"] = nullptr;
    corpo["produtoId"] = s(campo(it, "PRODUTOID", l));
    // The invoice's platform id as stored now: it was written just before its items are sent.
    const db::Result nota = db_.execute(
        QStringLiteral("SELECT ID_INTEGRACAO_MONITORAMENTO FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
        db::Params().set(QStringLiteral("ID"), vSequencialNota));
    int linhaNota = 0;
    // linhaItem counts rows of the items result, so the invoice's row has to be searched by id. An
    // invoice may fill several rows when it has several transport documents; any of them will do,
    // since trip and delivery ids are the same in each. Comparing doubles is exact here because
    // both sides come from the same conversion of the same key.
    for (int i = 0; i < Q_NotasFiscais.rowCount(); ++i)
        if (Q_NotasFiscais.value(i, QStringLiteral("ID_NOTA_FISCAL")).toDouble() == vSequencialNota)
            linhaNota = i;
    const QString item = inteiro(vSequencialItemNota);
    ChamadaRavex c;
    // The item's address nests all three levels, trip, delivery and invoice. The first two come
    // from the loaded row, the last from the fresh query above, since the row may predate the
    // invoice's id.
    c.marcadores = {{QStringLiteral(":id_viagem_monitoramento"), campo(Q_NotasFiscais, "ID_VIAGEM_MONITORAMENTO", linhaNota)},
                    {QStringLiteral(":id_entrega_monitoramento"), campo(Q_NotasFiscais, "NUMEROPEDIDO", linhaNota)},
                    {QStringLiteral(":id_integracao_monitoramento_nota"), campo(nota, "ID_INTEGRACAO_MONITORAMENTO")}};
    c.corpo = QString::fromStdString(corpo.dump());
    c.grava = [this](const QString& id) {
        db_.execute(QStringLiteral("UPDATE TRELM_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = :ID "
                                   "WHERE ID_ITEM_NOTA = :ID_ITEM_NOTA"),
                    db::Params().set(QStringLiteral("ID"), id).set(QStringLiteral("ID_ITEM_NOTA"), vSequencialItemNota));
    };
    c.sucesso = QStringLiteral("Itens da Nota Fiscal enviado com sucesso...");
    c.identificador = [](const QString&) { return QStringLiteral("Envio Itens da Nota Fiscal Concluído"); };
    c.chave = [item](const QString&) { return item; };
    // A refused item is logged without setting vErro, unlike a refused trip or delivery, so one
    // bad item does not flag the whole sending as failed.
    c.rejeitado = [this] {
        log_(resposta_.texto, kVermelho);
        return true;
    };
    c.falhaInicio = QStringLiteral("Atenção! Falha no Envio de Itens da Nota Fiscal - ");
    c.falhaFim = QString::fromUtf8(kFalhaFim);
    c.identificadorFalha = QStringLiteral("Envio de Itens da Nota Fiscal Pendente");
    c.falhaDevolveFalso = true;
    return chamaRavex(c, recurso, idApi);
}

// Cancels the trip on the platform and then clears every stored id below it, so that a later
// sending starts from nothing.
bool MonitoramentoViagens::cancelarViagemFaturada(const QString& recurso, int idApi)
{
    // The trip id for the URL is read from the database first, as this method can be called
    // without the queries being open. The URL is filled in before the callback below erases that
    // id.
    abreViagemRavex();
    ChamadaRavex c;
    c.inicio = QStringLiteral("Cancelando Viagem Faturada");
    c.metodo = "PUT";
    c.marcadores = {{QStringLiteral(":id_viagem_monitoramento"), campo(Q_ViagemFaturada, "ID_MONITORAMENTO")}};
    c.corpo = QStringLiteral("{\"motivoId\":20020}");
    // All levels have to be cleared together. If only the trip's id went, the next sending would
    // create a new trip but skip the deliveries and invoices as already integrated, leaving them
    // tied to the cancelled one.
    c.grava = [this](const QString&) {
        db_.execute(QStringLiteral("UPDATE TRELM_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = NULL "
                                   "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
                    db::Params().set(QStringLiteral("SEQUENCIAL_ROMANEIO"), vSequencialRomaneio));
        // Reopened so that the trip reads as '0' again and the loops below work on current rows.
        abreViagemRavex();
        for (int i = 0; i < Q_Entregas.rowCount(); ++i)
            db_.execute(QStringLiteral("UPDATE TRELM_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = NULL "
                                       "WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                        db::Params().set(QStringLiteral("SEQUENCIAL_PEDIDO"),
                                         Q_Entregas.value(i, QStringLiteral("SEQUENCIAL_PEDIDO"))));
        for (int i = 0; i < Q_NotasFiscais.rowCount(); ++i) {
            // abreItensNotasFiscais takes the invoice from this member, so it is set before the
            // items are loaded. That call replaces only the items result, which leaves the outer
            // loop over invoices undisturbed.
            vSequencialNota = Q_NotasFiscais.value(i, QStringLiteral("ID_NOTA_FISCAL")).toDouble();
            db_.execute(QStringLiteral("UPDATE TRELM_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = NULL "
                                       "WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
                        db::Params().set(QStringLiteral("ID_NOTA_FISCAL"), vSequencialNota));
            abreItensNotasFiscais();
            for (int j = 0; j < Q_ItensNotasFiscais.rowCount(); ++j)
                db_.execute(QStringLiteral("UPDATE TRELM_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = NULL "
                                           "WHERE ID_ITEM_NOTA = :ID_ITEM_NOTA"),
                            db::Params().set(QStringLiteral("ID_ITEM_NOTA"),
                                             Q_ItensNotasFiscais.value(j, QStringLiteral("ID_ITEM_NOTA"))));
        }
    };
    c.sucesso = QStringLiteral("Viagem Faturada cancelada com sucesso");
    c.identificador = [](const QString&) { return QStringLiteral("Cancelamento Viagem Faturada Concluído"); };
    c.chave = [](const QString&) { return QString(); };
    // The response text is logged only when it says success is false. No id is cleared in this
    // handler, so it leaves the stored ids as they were.
    c.rejeitado = [this] {
        if (getCamposJsonString(resposta_.texto, QStringLiteral("success")) == QLatin1String("false"))
            log_(resposta_.texto, kVermelho);
        return true;
    };
    c.falhaInicio = QStringLiteral("Atenção! Falha no Cancelamento da Viagem Faturada - ");
    c.falhaFim = QString::fromUtf8(kFalhaFim);
    c.identificadorFalha = QStringLiteral("Cancelamento Viagem Faturada Pendente");
    c.falhaDevolveFalso = true;
    return chamaRavex(c, recurso, idApi);
}

// Runs the whole sending in order: trip, deliveries, invoices with their items. Each level needs
// the id of the one above in its URL, so the order cannot change. At each level a stored id means
// "already sent", which lets a repeated run skip finished records and continue with the first
// missing one.
void MonitoramentoViagens::cadeiaViagemRavex(int idApi)
{
    abreViagemRavex();
    if (!localizarViagemFaturadaIdentificador(QStringLiteral("localizarViagemFaturadaIdentificador"), idApi))
        return;
    // '0' is what the query gives for a romaneio with no stored id, so only then is the trip
    // created.
    if (campo(Q_ViagemFaturada, "ID_MONITORAMENTO") == QLatin1String("0")) {
        if (!enviarViagemFaturada(QStringLiteral("enviarViagemFaturada"), idApi))
            return;
    } else {
        log_(QStringLiteral("Viagem já está integrado com Ravex"), CorDestaque());
    }
    // Catches a refused trip, for which the sending method reports true and sets vErro. This
    // method does not reset vErro itself.
    if (vErro)
        return;
    // The delivery URLs take the trip id from Q_ViagemFaturada, which was loaded before the id was
    // stored; the queries have to be refreshed between the two steps.
    openQuerys(QStringLiteral("MonitoramentoRavex"));
    for (int i = 0; i < Q_Entregas.rowCount(); ++i) {
        // Set before the calls below because enviarEntrega stores the new id through this member,
        // not through the row number.
        vSequencialPedido = Q_Entregas.value(i, QStringLiteral("SEQUENCIAL_PEDIDO")).toDouble();
        const QString pedido = inteiro(vSequencialPedido);
        log_(QStringLiteral("Localizando Entrega: ") + pedido, kPreto);
        if (!localizarEntrega(QStringLiteral("localizarEntrega"), idApi, i))
            return;
        log_(QStringLiteral("Enviando Entrega"), kPreto);
        // The null test uses the snapshot taken before the loop. That is enough, since each order
        // is visited once and its new id is not needed until the invoices.
        if (nulo(Q_Entregas, "ID_ENTREGA_MONITORAMENTO", i) && !vErro) {
            log_(QStringLiteral("Entrega do pedido: ") + pedido, kPreto);
            if (!enviarEntrega(QStringLiteral("enviarEntregas"), idApi, i))
                return;
            // A refused delivery ends the deliveries: the rest were not sent.
            if (vErro)
                return;
        } else {
            log_(vSequencialPedido != 0 ? QStringLiteral("Entrega do pedido: ") + pedido
                                              + QStringLiteral(" já está integrado com Ravex")
                                        : QStringLiteral("Entrega já está integrado com Ravex"),
                 CorDestaque());
        }
    }
    if (vErro)
        return;
    // Needed again after the deliveries: each invoice row carries its delivery's platform id, and
    // those stored in the loop above are not in the earlier snapshot.
    openQuerys(QStringLiteral("MonitoramentoRavex"));
    log_(QStringLiteral("Enviando Notas Fiscais"), kPreto);
    for (int i = 0; i < Q_NotasFiscais.rowCount(); ++i) {
        const QString documento = QStringLiteral("Nota Fiscal Documento: ") + campo(Q_NotasFiscais, "NUMERO", i)
                                  + QStringLiteral(" Série: ") + campo(Q_NotasFiscais, "SERIE", i);
        // Set ahead of both branches, since sending the invoice and loading the items of one
        // already sent both depend on it.
        vSequencialNota = Q_NotasFiscais.value(i, QStringLiteral("ID_NOTA_FISCAL")).toDouble();
        if (nulo(Q_NotasFiscais, "ID_MONITORAMENTO_NOTA", i)) {
            log_(documento, kPreto);
            if (!enviarNotasFiscais(QStringLiteral("enviarNotasFiscais"), idApi, i))
                return;
            // enviarNotasFiscais has already gone through this invoice's items, so the pending
            // items check below is skipped.
            continue;
        }
        log_(documento + QStringLiteral(" já está integrado com Ravex"), CorDestaque());
        // Resumes an invoice that reached the platform while some items did not. With five items
        // and three stored ids, three are logged as integrated and the other two are sent.
        abreItensNotasFiscais();
        log_(QStringLiteral("Verificando Itens Pendentes de Nota Fiscal Integrada"), kPreto);
        for (int j = 0; j < Q_ItensNotasFiscais.rowCount(); ++j) {
            const QString item = campo(Q_ItensNotasFiscais, "ID_ITEM_NOTA", j);
            if (nulo(Q_ItensNotasFiscais, "ID_INTEGRACAO_MONITORAMENTO", j)) {
                vSequencialItemNota = Q_ItensNotasFiscais.value(j, QStringLiteral("ID_ITEM_NOTA")).toDouble();
                log_(QStringLiteral("Item Nota Fiscal: ") + item, kPreto);
                // Here a failed item ends the whole chain, whereas inside enviarNotasFiscais it
                // ends only that invoice's items. The closing message is then not logged, and the
                // remaining invoices wait for the next run.
                if (!enviarItensNotasFiscais(QStringLiteral("enviarItensNotasFiscais"), idApi, j))
                    return;
            } else {
                log_(QStringLiteral("Item Nota Fiscal: ") + item + QStringLiteral(" já está integrado com Ravex"),
                     CorDestaque());
            }
        }
    }
    log_(QStringLiteral("Notas Fiscal Concluída"), kVerde);
}

} // namespace trelm::integrations
