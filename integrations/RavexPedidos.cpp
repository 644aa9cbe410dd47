// The Ravex REST platform's order registers: customer type, state, city, reference point
// (customer), products, the order and its items, sent by "Envia Pedidos".

#include "integrations/ChamadaRavex.h"

#include "integrations/MonitoramentoRegras.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"

#include <nlohmann/json.hpp>

namespace trelm::integrations {

using namespace ravex;

namespace {

// A stored date and time; null is the calendar's zero date.
QString dataZ(const QVariant& v)
{
    // The call is qualified because the unqualified name would find this helper itself: the
    // QDateTime would convert back to a QVariant and the function would recurse without end. A
    // null is replaced by 1899-12-30 00:00 first, since toDateTime on it would give an invalid
    // date.
    return ravex::dataZ(v.isNull() ? QDateTime(QDate(1899, 12, 30), QTime(0, 0)) : v.toDateTime());
}

// The customer as a reference point, from the order's dataset (the registration adds its city).
nlohmann::ordered_json corpoPontoReferencia(const db::Result& Q_Pedido)
{
    // An ordered_json keeps the members in the order they are assigned, so the body goes out in
    // the order written here. Both the registration and the alteration of a reference point start
    // from this body.
    nlohmann::ordered_json corpo;
    corpo["codigo"] = s(campo(Q_Pedido, "CODIGO_CLIENTE"));
    corpo["tipoPessoa"] = "F";
    corpo["cnPjCpf"] = s(campo(Q_Pedido, "CGC"));
    corpo["numeroIdentificacao"] = s(campo(Q_Pedido, "INSCRICAO_ESTADUAL"));
    corpo["nome"] = s(campo(Q_Pedido, "RAZAO_SOCIAL"));
    corpo["telefone"] = s(campo(Q_Pedido, "TELEFONE"));
    corpo["email"] = s(campo(Q_Pedido, "E_MAIL"));
    corpo["contato"] = s(campo(Q_Pedido, "CONTATO"));
    // The street number is already part of ENDERECO: the order's query joins it, so "Rua A" with
    // number 10 arrives as "Rua A, 10". When the order has a delivery place this is that place's
    // address, not the customer's.
    corpo["endereco"] = s(campo(Q_Pedido, "ENDERECO"));
    corpo["complemento"] = "";
    corpo["bairro"] = s(campo(Q_Pedido, "BAIRRO"));
    corpo["cep"] = s(campo(Q_Pedido, "CEP"));
    corpo["latitude"] = s(campo(Q_Pedido, "LATITUDE"));
    corpo["longitude"] = s(campo(Q_Pedido, "LONGITUDE"));
    // This is the id that enviarGrupoReferencia stores on the customer type, so Q_Pedido has to be
    // read again after that call for the group to be present here.
    corpo["grupoReferenciaId"] = s(campo(Q_Pedido, "GRUPOREFERENCIAID"));
    return corpo;
}

} // namespace

// Loads the order (Q_Pedido) and its customer's registration state (Q_ValidaClienteRavex) for the
// current vCodigoEmpresa and vSequencialPedido. The sending methods write the platform's ids to
// the tables, not to these result sets, so the caller runs this again whenever a later step needs
// an id just stored. With another layout or an unknown process nothing is read and the earlier
// results stay.
void MonitoramentoViagens::openQuerys(const QString& processo)
{
    if (Layout() != QLatin1String("X"))
        return;
    if (processo == QLatin1String("MonitoramentoRavex")) {
        abreViagemRavex();
        return;
    }
    if (processo != QLatin1String("EnviaPedidoRavex"))
        return;
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa);
    p.set(QStringLiteral("SEQUENCIAL_PEDIDO"), vSequencialPedido);
    // The customer is the remessa customer when the order has one. The delivery place takes over
    // in two ways: address, district and CEP come from it whenever it exists, while state, city
    // and coordinates fall back column by column. The Ravex state and city ids follow L.UF alone.
    // So a place with no UF gives its own address, but the customer's UF, the customer's Ravex ids
    // and IDENTIFICAUF 'cliente'.
    Q_Pedido = db_.execute(QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO, C.CODIGO_CLIENTE, C.CGC, C.INSCRICAO_ESTADUAL, C.RAZAO_SOCIAL, "
        "SUBSTR(TRELM.SO_NUMERO(TRELM_VEN.PKG_ENTIDADE.TELEFONE_ENTIDADE(C.ID_ENTIDADE)), 1, 20) TELEFONE, "
        "C.E_MAIL, C.CONTATO, "
        "CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL "
        "THEN CONCAT(C.ENDERECO, CASE WHEN C.NUMERO IS NULL THEN NULL ELSE CONCAT(', ', C.NUMERO) END) "
        "ELSE CONCAT(L.ENDERECO, CASE WHEN L.NUMERO IS NULL THEN NULL ELSE CONCAT(', ', L.NUMERO) END) END ENDERECO, "
        "NVL(CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.BAIRRO ELSE L.BAIRRO END, ' ') BAIRRO, "
        "SUBSTR(TRELM.SO_NUMERO(CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CEP ELSE L.CEP END), 1, 10) CEP, "
        "NVL(NVL(L.LATITUDE, C.LATITUDE), '0') LATITUDE, NVL(NVL(L.LONGITUDE, C.LONGITUDE), '0') LONGITUDE, "
        "NVL(L.UF, C.UF) UF, NVL(L.CIDADE, C.CIDADE) CIDADE, "
        "CASE WHEN L.UF IS NOT NULL THEN 'localEntrega' ELSE 'cliente' END IDENTIFICAUF, L.SEQUENCIAL_LOCAL_ENTREGA, "
        "CASE WHEN L.UF IS NOT NULL THEN L.ID_UF_RAVEX ELSE C.ID_UF_RAVEX END ID_UF_RAVEX, "
        "CASE WHEN L.UF IS NOT NULL THEN L.ID_CIDADE_RAVEX ELSE C.ID_CIDADE_RAVEX END ID_CIDADE_RAVEX, "
        "T.ID_INTEGRACAO_RAVEX GRUPOREFERENCIAID, C.ID_INTEGRACAO_RAVEX PONTOREFERENCIAID, "
        "P.DATA_ENTREGA, P.DATA_EMISSAO, P.VALOR, P.OBSERVACAO, P.ID_INTEGRACAO_RAVEX PED_INTEGRACAO_RAVEX "
        "FROM TRELM_VEN.PEDIDO P "
        "INNER JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE) "
        "LEFT OUTER JOIN TRELM_FIN.TIPO_CLIENTE T ON T.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE "
        "LEFT OUTER JOIN TRELM_FIN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA "
        "WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
        p, QStringLiteral("Q_Pedido"));
    db::Params c;
    // If the order was not found the parameter is null; an SQL comparison with null matches no
    // row, so the customer query comes back empty and both keys below become 0.
    c.set(QStringLiteral("CODIGO_CLIENTE"), Q_Pedido.rowCount() ? Q_Pedido.value(0, QStringLiteral("CODIGO_CLIENTE")) : QVariant());
    Q_ValidaClienteRavex = db_.execute(QStringLiteral(
        "SELECT C.CODIGO_CLIENTE, C.SEQUENCIAL_TIPO_CLIENTE, C.ID_INTEGRACAO_RAVEX CLIENTE_INTEGRACAO_RAVEX, "
        "T.ID_INTEGRACAO_RAVEX TIPO_CLIENTE_INTEGRACAO_RAVEX FROM TRELM_FIN.CLIENTE C "
        "LEFT OUTER JOIN TRELM_FIN.TIPO_CLIENTE T ON T.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE "
        "WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE"), c, QStringLiteral("Q_ValidaClienteRavex"));
    // Both keys are read by column position, 0 for the customer and 1 for its type, so the SELECT
    // list above must keep that order. The UPDATE statements in enviarGrupoReferencia,
    // enviarPontoReferencia and alterarPontoReferencia use these members to pick their row.
    vCodigoCliente = Q_ValidaClienteRavex.rowCount() ? Q_ValidaClienteRavex.value(0, 0).toDouble() : 0;
    vSequencialTipoCliente = Q_ValidaClienteRavex.rowCount() ? Q_ValidaClienteRavex.value(0, 1).toDouble() : 0;
}

// Opened twice per order by OperacaoEnviaPedido: first to find products without a Ravex id, then,
// once products and order are registered, to pick up the ids which the item requests need.
void MonitoramentoViagens::abreItensPedido()
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa);
    p.set(QStringLiteral("SEQUENCIAL_PEDIDO"), vSequencialPedido);
    // TOTAL_REGISTRO counts the order's items without the join to PRODUTO, so it can exceed the
    // rows returned. With 3 items, one of them without a product row, 2 rows come back with a
    // total of 3, and the caller does not mark the order as integrated. The fixed sort keeps row
    // numbers meaningful between the loop and the methods that take a linha.
    Q_ItemPedido = db_.execute(QStringLiteral(
        "SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.UNIDADE_MEDIDA_INDEA, "
        "PR.PESO_LIQUIDO, PR.PESO_BRUTO, PR.ID_INTEGRACAO_RAVEX PROD_INTEGRACAO_RAVEX, I.QUANTIDADE, I.VALOR_UNITARIO, "
        "I.ID_INTEGRACAO_RAVEX ITEM_INTEGRACAO_RAVEX, P.ID_INTEGRACAO_RAVEX PED_INTEGRACAO_RAVEX, "
        "(SELECT COUNT(*) FROM TRELM_VEN.ITEM_PEDIDO X WHERE X.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO) TOTAL_REGISTRO "
        "FROM TRELM_VEN.ITEM_PEDIDO I "
        "INNER JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
        "INNER JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "
        "ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"), p, QStringLiteral("Q_ItemPedido"));
}

// Registers the customer's type as a reference group. It works on vSequencialTipoCliente and
// Q_ValidaClienteRavex, so openQuerys must have run for the current order.
bool MonitoramentoViagens::enviarGrupoReferencia(const QString& recurso, int idApi)
{
    const db::Result tipo = db_.execute(
        QStringLiteral("SELECT DESCRICAO FROM TRELM_FIN.TIPO_CLIENTE WHERE SEQUENCIAL_TIPO_CLIENTE = :TIPO"),
        db::Params().set(QStringLiteral("TIPO"), vSequencialTipoCliente));
    nlohmann::ordered_json corpo;
    corpo["nome"] = s(campo(tipo, "DESCRICAO"));
    const QString chave = campo(Q_ValidaClienteRavex, "TIPO_CLIENTE_INTEGRACAO_RAVEX");
    ChamadaRavex c;
    c.inicio = QStringLiteral("Enviando Tipo de Cliente...");
    c.corpo = QString::fromStdString(corpo.dump());
    // The id is kept on the type, not on the customer, so the next customer of the same type
    // already has its group and the caller skips this request.
    c.grava = [this](const QString& id) {
        db_.execute(QStringLiteral("UPDATE TRELM_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = :ID "
                                   "WHERE SEQUENCIAL_TIPO_CLIENTE = :TIPO"),
                    db::Params().set(QStringLiteral("ID"), id).set(QStringLiteral("TIPO"), vSequencialTipoCliente));
    };
    c.sucesso = QStringLiteral("Tipo de Cliente enviado com sucesso...");
    c.identificador = [](const QString&) { return QStringLiteral("Confirmação de Envio do Grupo de Referência Concluído"); };
    c.chave = [chave](const QString&) { return chave; };
    c.falhaInicio = QStringLiteral("Atenção! Falha no Envio do Grupo de Referência - ");
    c.identificadorFalha = QStringLiteral("Envio de Grupo de Referência Pendente");
    return chamaRavex(c, recurso, idApi);
}

// State and city share this lookup: both are GET requests whose answered id is saved in one column
// of one row. The flag estado picks the column, the URL markers and the messages; the row depends
// on where the order's state came from.
bool MonitoramentoViagens::localizaUfCidade(bool estado, const QString& recurso, int idApi)
{
    const QString coluna = estado ? QStringLiteral("ID_UF_RAVEX") : QStringLiteral("ID_CIDADE_RAVEX");
    // This has to agree with the order query, which takes the Ravex ids from the delivery place
    // only when that place has a UF. For a place without UF the ids are read from the customer, so
    // they must be written to the customer too; otherwise the next reading would still find them
    // null.
    const bool local = campo(Q_Pedido, "IDENTIFICAUF") == QLatin1String("localEntrega")
                       && !nulo(Q_Pedido, "SEQUENCIAL_LOCAL_ENTREGA");
    const QVariant chaveLocal = local ? Q_Pedido.value(0, QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))
                                      : Q_Pedido.value(0, QStringLiteral("CODIGO_CLIENTE"));
    // Only the column name goes in through %1, and it is one of the two constants above; the id
    // and the row key are bound as parameters.
    const QString tabela = local ? QStringLiteral("TRELM_FIN.LOCAL_ENTREGA SET %1 = :ID WHERE SEQUENCIAL_LOCAL_ENTREGA = :CHAVE")
                                 : QStringLiteral("TRELM_FIN.CLIENTE SET %1 = :ID WHERE CODIGO_CLIENTE = :CHAVE");
    ChamadaRavex c;
    c.metodo = "GET";
    c.campoId = "id";
    c.guardaMarcaErro = true;
    c.falhaDevolveFalso = true;
    c.falhaMarcaErro = true;
    const QString pedido = campo(Q_Pedido, "SEQUENCIAL_PEDIDO");
    // The key is the order's own number, whatever id the platform answers.
    c.chave = [pedido](const QString&) { return pedido; };
    // Captured by reference, tabela, coluna and chaveLocal live only as long as this method. That
    // holds because chamaRavex is called before returning; the callback must not be kept for
    // later.
    c.grava = [&](const QString& id) {
        db_.execute(QStringLiteral("UPDATE ") + tabela.arg(coluna),
                    db::Params().set(QStringLiteral("ID"), id).set(QStringLiteral("CHAVE"), chaveLocal));
    };
    if (estado) {
        c.inicio = QStringLiteral("Buscando Estado...");
        c.enviaSoSemErro = true;
        // The country is fixed, so the search by UF is made only among Brazilian states.
        c.marcadores = {{QStringLiteral(":sigla"), campo(Q_Pedido, "UF")}, {QStringLiteral(":pais"), QStringLiteral("Brasil")}};
        c.sucesso = QStringLiteral("Estado encontrado com sucesso...");
        c.identificador = [](const QString&) { return QStringLiteral("ObterEstado"); };
        c.falhaInicio = QStringLiteral("Atenção! Falha no ObterEstado - ");
        c.identificadorFalha = QStringLiteral("Localiza ObterEstado Pendente");
        // A state that is not found is reported and answered with true, unlike a refused item,
        // whose handler answers false. No id is stored in this case, and a customer still to be
        // registered is stopped later by the city check in enviarPontoReferencia.
        c.rejeitado = [this] {
            log_(QStringLiteral("Estado não encontrada"), CorDestaque());
            return true;
        };
    } else {
        // The state's id as stored now: ObterEstado may just have written it.
        const db::Result uf = db_.execute(QStringLiteral("SELECT ID_UF_RAVEX FROM ")
                                              + (local ? QStringLiteral("TRELM_FIN.LOCAL_ENTREGA WHERE SEQUENCIAL_LOCAL_ENTREGA = :CHAVE")
                                                       : QStringLiteral("TRELM_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CHAVE")),
                                          db::Params().set(QStringLiteral("CHAVE"), chaveLocal));
        c.inicio = QStringLiteral("Buscando Cidade...");
        c.inicioAposGuardas = true;
        c.marcadores = {{QStringLiteral(":estadoId"), campo(uf, "ID_UF_RAVEX")}, {QStringLiteral(":nome"), campo(Q_Pedido, "CIDADE")}};
        c.sucesso = QStringLiteral("Cidade encontrado com sucesso...");
        c.identificador = [](const QString&) { return QStringLiteral("ObterCidade"); };
        c.falhaInicio = QStringLiteral("Atenção! Falha no Localiza Entrega - ");
        c.identificadorFalha = QStringLiteral("Localiza Entrega Pendente");
        c.rejeitado = [this] {
            log_(QStringLiteral("Cidade não encontrada"), CorDestaque());
            return true;
        };
    }
    // The city's lookup does not even start after an earlier failure; the state's shows its
    // start line and runs the guards first.
    if (!estado && vErro)
        return false;
    return chamaRavex(c, recurso, idApi);
}

// The state must be looked up before the city, because the city search takes the state's id from
// the table, where this call stores it.
bool MonitoramentoViagens::ObterEstado(const QString& recurso, int idApi) { return localizaUfCidade(true, recurso, idApi); }
bool MonitoramentoViagens::ObterCidade(const QString& recurso, int idApi) { return localizaUfCidade(false, recurso, idApi); }

// Registers the order's customer as a reference point and saves the answered id on the customer.
// It expects Q_Pedido to have been read after the state and city lookups.
bool MonitoramentoViagens::enviarPontoReferencia(const QString& recurso, int idApi)
{
    nlohmann::ordered_json corpo = corpoPontoReferencia(Q_Pedido);
    // The city is added only here, after the shared body, so alterarPontoReferencia sends its body
    // without cidadeId.
    corpo["cidadeId"] = s(campo(Q_Pedido, "ID_CIDADE_RAVEX"));
    ChamadaRavex c;
    c.inicio = QStringLiteral("Enviando Ponto de Referencia...");
    // A point without the platform's city is not sent; the failure fields stay as they are.
    c.antesDoEnvio = [this] {
        if (!nulo(Q_Pedido, "ID_CIDADE_RAVEX"))
            return;
        log_(QStringLiteral("cidadeId não encontrada, verifique se a cidade informada do cliente possui cadastro na "
                            "plataforma Ravex e envie novamente."),
             kVermelho);
        // silentAbort does not come back: it leaves this method and, since OperacaoEnviaPedido
        // catches nothing, the whole sending. The orders after this one are not tried in the same
        // run.
        platform::silentAbort();
    };
    c.corpo = QString::fromStdString(corpo.dump());
    c.grava = [this](const QString& id) {
        // The id belongs to the customer, so its other orders find CLIENTE_INTEGRACAO_RAVEX filled
        // and do not register the point again.
        db_.execute(QStringLiteral("UPDATE TRELM_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = :ID WHERE CODIGO_CLIENTE = :CLIENTE"),
                    db::Params().set(QStringLiteral("ID"), id).set(QStringLiteral("CLIENTE"), vCodigoCliente));
    };
    c.sucesso = QStringLiteral("Ponto de Referência enviado com sucesso...");
    c.identificador = [](const QString&) { return QStringLiteral("Envio de Ponto de Referência Concluído"); };
    c.chave = [](const QString& id) { return id; };
    c.falhaInicio = QStringLiteral("Atenção! Falha no Envio do Ponto de Referência - ");
    c.identificadorFalha = QStringLiteral("Envio de Ponto de Referência Pendente");
    return chamaRavex(c, recurso, idApi);
}

// The row linha of Q_ItemPedido supplies the body, while vSequencialProduto names the product to
// update. The caller must set both from the same item, or the answered id would land on another
// product.
bool MonitoramentoViagens::enviarProdutos(const QString& recurso, int idApi, int linha)
{
    // The key is held as a double; printed directly, Qt's default of 6 significant digits would
    // turn 1234567 into "1.23457e+06". Going through qlonglong gives "1234567".
    const QString produto = QString::number(qlonglong(vSequencialProduto));
    nlohmann::ordered_json corpo;
    corpo["codigo"] = s(campo(Q_ItemPedido, "CODIGO_PRODUTO", linha));
    corpo["descricao"] = s(campo(Q_ItemPedido, "DESCRICAO", linha));
    corpo["unidade"] = s(campo(Q_ItemPedido, "UNIDADE_MEDIDA_INDEA", linha));
    corpo["pesoLiquido"] = s(campo(Q_ItemPedido, "PESO_LIQUIDO", linha));
    corpo["pesoBruto"] = s(campo(Q_ItemPedido, "PESO_BRUTO", linha));
    ChamadaRavex c;
    c.inicio = QStringLiteral("Enviando Produto: ") + produto;
    c.corpo = QString::fromStdString(corpo.dump());
    c.grava = [&](const QString& id) {
        db_.execute(QStringLiteral("UPDATE TRELM_VEN.PRODUTO SET ID_INTEGRACAO_RAVEX = :ID WHERE SEQUENCIAL_PRODUTO = :PRODUTO"),
                    db::Params().set(QStringLiteral("ID"), id).set(QStringLiteral("PRODUTO"), vSequencialProduto));
    };
    c.sucesso = QStringLiteral("Produto: ") + produto + QStringLiteral(" enviado com sucesso!");
    c.identificador = [](const QString&) { return QStringLiteral("Envio de Produto Concluído"); };
    c.chave = [produto](const QString&) { return produto; };
    c.falhaInicio = QStringLiteral("Atenção! Falha no Envio do Produto - ");
    c.identificadorFalha = QStringLiteral("Envio de Produto Pendente");
    c.falhaDevolveFalso = true;
    return chamaRavex(c, recurso, idApi);
}

// Registers the order itself. The reference point's id must already be in Q_Pedido, which is why
// the caller reloads it after registering the customer.
bool MonitoramentoViagens::enviarPedido(const QString& recurso, int idApi)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa);
    p.set(QStringLiteral("SEQUENCIAL_PEDIDO"), vSequencialPedido);
    // The order's weight: shipped items by their shipped weight, unit items by their average
    // stock weight (else the product's net weight), the others by their quantity.
    const db::Result peso = db_.execute(QStringLiteral(
        "SELECT SUM(CASE WHEN NVL(I.EXPEDIDO, 0) = 1 AND NVL(I.MODO_EMBARQUE, 'X') <> 'B' "
        "THEN CASE WHEN NVL(I.QUANTIDADE_PESO, 0) = 0 THEN I.QUANTIDADE ELSE I.QUANTIDADE_PESO END "
        "WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0)) "
        "ELSE I.QUANTIDADE END) PESO "
        "FROM TRELM_VEN.ITEM_PEDIDO I INNER JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
        "INNER JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"), p, QStringLiteral("Q_Peso"));
    // Two examples: a unit item of quantity 10 with no average stock weight and a net weight of
    // 2.5 adds 25; a shipped item of quantity 7 whose shipped weight is 0 adds 7. The total is
    // sent as "32.00", both as gross and as net weight. An order without items gives a null sum,
    // which becomes "0.00". Shipped items with MODO_EMBARQUE 'B' are left out of the first rule
    // and follow the other two.
    const QString total = QString::number(peso.rowCount() ? peso.value(0, 0).toDouble() : 0.0, 'f', 2);
    nlohmann::ordered_json corpo;
    corpo["numero"] = s(campo(Q_Pedido, "SEQUENCIAL_PEDIDO"));
    // An order without a delivery date is sent with the zero date of the helper above, not with an
    // empty text.
    corpo["estimativaEntrega"] = s(dataZ(Q_Pedido.value(0, QStringLiteral("DATA_ENTREGA"))));
    corpo["dataPedido"] = s(dataZ(Q_Pedido.value(0, QStringLiteral("DATA_EMISSAO"))));
    corpo["pesoBruto"] = s(total);
    corpo["pesoLiquido"] = s(total);
    corpo["valorPedido"] = s(ponto(campo(Q_Pedido, "VALOR")));
    corpo["observacoes"] = s(campo(Q_Pedido, "OBSERVACAO"));
    // Q_Parametros is not read by openQuerys or abreItensPedido, so it must already be loaded when
    // the order is sent.
    corpo["unidadeId"] = s(campo(Q_Parametros, "ID_EMPRESA_RAVEX"));
    corpo["pontoReferenciaId"] = s(campo(Q_Pedido, "PONTOREFERENCIAID"));
    ChamadaRavex c;
    c.inicio = QStringLiteral("Enviando Pedido");
    c.corpo = QString::fromStdString(corpo.dump());
    // Storing the id on the order lets a later run pass over this request and go on with the items
    // that are still missing.
    c.grava = [this](const QString& id) {
        db_.execute(QStringLiteral("UPDATE TRELM_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = :ID WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                    db::Params().set(QStringLiteral("ID"), id).set(QStringLiteral("PEDIDO"), vSequencialPedido));
    };
    c.identificador = [](const QString&) { return QStringLiteral("Confirmação de Envio do Pedido Concluído"); };
    c.chave = [](const QString& id) { return id; };
    c.falhaInicio = QStringLiteral("Atenção! Falha no Envio do Pedido - ");
    c.falhaFim = QStringLiteral(", verique no console de integração");
    c.identificadorFalha = QStringLiteral("Envio de Pedido Pendente");
    c.falhaDevolveFalso = true;
    return chamaRavex(c, recurso, idApi);
}

// Sends one item under an order already registered. As with products, linha and
// vSequencialItemPedido must refer to the same item: one supplies the body, the other the row that
// receives the id.
bool MonitoramentoViagens::enviarItensPedido(const QString& recurso, int idApi, int linha)
{
    const QString item = QString::number(qlonglong(vSequencialItemPedido));
    nlohmann::ordered_json corpo;
    corpo["quantidade"] = s(campo(Q_ItemPedido, "QUANTIDADE", linha));
    corpo["valorUnitario"] = s(ponto(campo(Q_ItemPedido, "VALOR_UNITARIO", linha)));
    // The product is named by its Ravex id, not by the local key. For a product registered in this
    // same run, that id is in Q_ItemPedido only after the second abreItensPedido.
    corpo["produtoId"] = s(campo(Q_ItemPedido, "PROD_INTEGRACAO_RAVEX", linha));
    ChamadaRavex c;
    c.inicio = QStringLiteral("Enviando Item: ") + item;
    // The order's Ravex id goes into the address of the request, so the order has to be
    // registered, and the items read again, before this call.
    c.marcadores = {{QStringLiteral(":id_pedido"), campo(Q_ItemPedido, "PED_INTEGRACAO_RAVEX", linha)}};
    c.corpo = QString::fromStdString(corpo.dump());
    c.grava = [this](const QString& id) {
        db_.execute(QStringLiteral("UPDATE TRELM_VEN.ITEM_PEDIDO SET ID_INTEGRACAO_RAVEX = :ID "
                                   "WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
                    db::Params().set(QStringLiteral("ID"), id).set(QStringLiteral("ITEM"), vSequencialItemPedido));
    };
    c.sucesso = QStringLiteral("Itens do Pedido: ") + item + QStringLiteral(" enviado com sucesso...");
    c.identificador = [](const QString&) { return QStringLiteral("Confirmação de Envio de Itens do Pedido Concluído"); };
    c.chave = [item](const QString&) { return item; };
    c.falhaInicio = QStringLiteral("Atenção! Falha no Envio de Itens do Pedido - ");
    c.identificadorFalha = QStringLiteral("Envio de Itens do Pedido Pendente");
    c.falhaDevolveFalso = true;
    c.rejeitado = [] { return false; }; // a refused item ends the operation without a word
    return chamaRavex(c, recurso, idApi);
}

// Sends the selected orders one by one in the sequence the platform's ids require: customer type,
// state, city, reference point, products, order, items. Each step is skipped when its id is
// already stored, so an interrupted run can be repeated and goes on where it stopped. A step that
// answers false ends the whole operation, not just the current order.
void MonitoramentoViagens::OperacaoEnviaPedido(int idApi, const QString& integracao)
{
    if (!ValidaParametrizacao(idApi, integracao))
        return;
    if (!Autenticacao(idApi, QStringLiteral("Authenticate")))
        return;
    if (integracao != QLatin1String("X"))
        return;
    // The selection is read from CLAUSULA_IN under key 1, which must be filled before this
    // operation starts. The query has no sort, so the orders may be handled in any sequence.
    const db::Result pedidos = db_.execute(QStringLiteral(
        "SELECT SEQUENCIAL_PEDIDO FROM TRELM_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN "
        "(SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 1)"));
    for (int n = 0; n < pedidos.rowCount(); ++n) {
        // Everything below works on this member: the parameters of both queries and the UPDATE
        // that stores the order's id. It must be set before openQuerys.
        vSequencialPedido = pedidos.value(n, 0).toDouble();
        const QString pedido = QString::number(qlonglong(vSequencialPedido));
        log_(QStringLiteral("Integrando Pedido ") + pedido + QStringLiteral("..."), kPreto);
        openQuerys(QStringLiteral("EnviaPedidoRavex"));
        if (nulo(Q_ValidaClienteRavex, "TIPO_CLIENTE_INTEGRACAO_RAVEX")
            && !enviarGrupoReferencia(QStringLiteral("enviarGrupoReferencia"), idApi))
            return;
        // Brings the group's id, if it was just stored, into GRUPOREFERENCIAID for the reference
        // point's body.
        openQuerys(QStringLiteral("EnviaPedidoRavex"));
        // A stored city id is enough to skip both lookups, since the state's id is used only to
        // search for the city.
        if (nulo(Q_Pedido, "ID_CIDADE_RAVEX")) {
            if (nulo(Q_Pedido, "ID_UF_RAVEX") && !ObterEstado(QStringLiteral("obterEstado"), idApi))
                return;
            openQuerys(QStringLiteral("EnviaPedidoRavex"));
            if (nulo(Q_Pedido, "ID_CIDADE_RAVEX") && !ObterCidade(QStringLiteral("obterCidade"), idApi))
                return;
        } else {
            log_(QStringLiteral("Cidade e Estado já parametrizados..."), kPreto);
        }
        if (nulo(Q_ValidaClienteRavex, "CLIENTE_INTEGRACAO_RAVEX")) {
            // The city's id may have been written a moment ago; without this reading,
            // enviarPontoReferencia would still see it as null and abort.
            openQuerys(QStringLiteral("EnviaPedidoRavex"));
            if (!enviarPontoReferencia(QStringLiteral("enviarPontoReferencia"), idApi))
                return;
        }
        abreItensPedido();
        for (int i = 0; i < Q_ItemPedido.rowCount(); ++i) {
            vSequencialProduto = Q_ItemPedido.value(i, QStringLiteral("SEQUENCIAL_PRODUTO")).toDouble();
            if (nulo(Q_ItemPedido, "PROD_INTEGRACAO_RAVEX", i) && !enviarProdutos(QStringLiteral("enviarProdutos"), idApi, i))
                return;
        }
        // Fills PONTOREFERENCIAID for a customer registered just above, so that the order goes out
        // tied to its reference point.
        openQuerys(QStringLiteral("EnviaPedidoRavex"));
        if (nulo(Q_Pedido, "PED_INTEGRACAO_RAVEX") && !enviarPedido(QStringLiteral("enviarPedido"), idApi))
            return;
        // The second reading brings the order's id and the ids of the new products, both needed by
        // each item's request.
        abreItensPedido();
        int enviados = 0;
        for (int i = 0; i < Q_ItemPedido.rowCount(); ++i) {
            vSequencialItemPedido = Q_ItemPedido.value(i, QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).toDouble();
            if (nulo(Q_ItemPedido, "ITEM_INTEGRACAO_RAVEX", i)
                && !enviarItensPedido(QStringLiteral("enviarItensPedido"), idApi, i))
                return;
            // Items that already had an id count too. If a run stops at the third of 5 items, the
            // next one sends items 3 to 5 and still reaches 5, the total needed for the mark
            // below.
            ++enviados;
        }
        // The row count is tested first, because an order without items has no row 0 to read
        // TOTAL_REGISTRO from. Such an order gets neither the integration mark nor the success
        // message.
        if (Q_ItemPedido.rowCount() > 0 && enviados == Q_ItemPedido.value(0, QStringLiteral("TOTAL_REGISTRO")).toInt()) {
            db::Params mp;
            mp.set(QStringLiteral("PEDIDO"), vSequencialPedido);
            const db::Result marca = db_.execute(QStringLiteral(
                "SELECT SITUACAO_INTEGRACAO FROM TRELM_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"), mp);
            if (marca.rowCount() == 0) {
                db_.execute(QStringLiteral(
                    "INSERT INTO TRELM_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO, SITUACAO_PEDIDO, "
                    "SITUACAO_INTEGRACAO, NOME_ARQUIVO) VALUES (TRELM_VEN.SQ_PEDIDO_INTEGRACAO.NEXTVAL, :PEDIDO, 'F', 'E', "
                    "'API')"), mp);
            } else if (marca.value(0, 0).toString() != QLatin1String("E")) {
                // An existing mark is changed only when its situation is not yet 'E', so repeating
                // the run on an integrated order writes nothing here.
                db_.execute(QStringLiteral("UPDATE TRELM_VEN.PEDIDO_INTEGRACAO SET SITUACAO_INTEGRACAO = 'E' "
                                           "WHERE SEQUENCIAL_PEDIDO = :PEDIDO"), mp);
            }
            log_(QStringLiteral("Pedido ") + pedido + QStringLiteral(" integrado com sucesso..."), kVerde);
        }
        log_(QStringLiteral("...................................."), kPreto);
    }
}

} // namespace trelm::integrations

namespace trelm::integrations {

// Updates a reference point that already exists on the platform, using the customer and address of
// the order in Q_Pedido. openQuerys must have run before, as it supplies both the point's id and
// vCodigoCliente.
bool MonitoramentoViagens::alterarPontoReferencia(const QString& recurso, int idApi)
{
    ChamadaRavex c;
    c.inicio = QStringLiteral("Alterando Ponto de Referência...");
    c.metodo = "PUT";
    // The point's id is added to the end of the address, encoded for a URL. The customer must
    // therefore already be registered, since this id exists only after enviarPontoReferencia has
    // stored it.
    c.sufixo = CodificaURL(campo(Q_Pedido, "PONTOREFERENCIAID"));
    c.corpo = QString::fromStdString(corpoPontoReferencia(Q_Pedido).dump());
    c.campoId = "id";
    // The answered id is written to the same customer column as at registration, so later orders
    // refer to the id the platform last returned.
    c.grava = [this](const QString& id) {
        db_.execute(QStringLiteral("UPDATE TRELM_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = :ID WHERE CODIGO_CLIENTE = :CLIENTE"),
                    db::Params().set(QStringLiteral("ID"), id).set(QStringLiteral("CLIENTE"), vCodigoCliente));
    };
    c.sucesso = QStringLiteral("Ponto de Referência alterado com sucesso...");
    c.identificador = [](const QString&) { return QStringLiteral("Update de Ponto de Referência Concluído"); };
    c.chave = [](const QString& id) { return id; };
    c.falhaInicio = QStringLiteral("Atenção! Falha na Alteração do Ponto de Referência - ");
    c.falhaFim.clear();
    c.identificadorFalha = romaneio();
    return chamaRavex(c, recurso, idApi);
}

} // namespace trelm::integrations
