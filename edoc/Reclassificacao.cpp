/*
 * Turns one stock reclassification into a JSON document and posts it to the integration API. The
 * kind picks a pair of SQL texts: the first gives the header row and decides whether there is
 * anything to send, the second gives the items. Each row becomes a JSON object keyed by its column
 * aliases, the items are hung under the header, and the whole is wrapped in an envelope and sent
 * through TConexao. Results and failures alike go back to the caller as text, with "OK" also
 * standing for nothing to send.
 */
#include "edoc/Reclassificacao.h"

#include "framework/api/TConexao.h"
#include "platform/db/Session.h"

#include <QDateTime>

#include <cmath>
#include <exception>

namespace trelm::edoc {

namespace {

const QString kApi = QStringLiteral("TolvemarWebhooks");
const QString kRecurso = QStringLiteral("Reclassificacao");

// The header (company, date, document reference) and the items of one kind. Both take :ID (the
// reclassification as a number). Items whose origin and destination codes are equal are left out.
struct Consultas {
    // The column aliases of both texts become the JSON keys, so renaming one changes the document
    // the API receives. The four kinds keep the same aliases.
    const char* cabecalho;
    const char* itens;
};

// The origin is the production order's product and the destination the table's item product, taken
// from the entry lots of that item. The items query does not test OPERACAO = 'C'; it relies on the
// header having been found first. Each origin, destination and warehouse gives one item, where
// QUANTIDADE counts joined rows: three lots of 10.5, 12 and 11 for one order and item give 3 and
// 33.5. The warehouse is the same on both sides and the addresses are a single blank.
const Consultas kOP = {
    "SELECT T.CODIGO_EMPRESA, T.DATA_CRIACAO DATA, 'OP' || T.ID_TABELA_PCP DOCUMENTO"
    "  FROM TRELM_PCP.TABELA_PCP T"
    " WHERE T.ID_TABELA_PCP = :ID"
    "   AND T.OPERACAO = 'C'"
    "   AND EXISTS (SELECT 1"
    "                 FROM TRELM_PCP.ORDEM_PRODUCAO O, TRELM_PCP.ITEM_TABELA_PCP I, TRELM_PCP.LOTE_ENTRADA L,"
    "                      TRELM_VEN.PRODUTO P"
    "                WHERE O.ID_TABELA_PCP = T.ID_TABELA_PCP"
    "                  AND I.ID_TABELA_PCP = T.ID_TABELA_PCP"
    "                  AND L.ID_TABELA_PCP = T.ID_TABELA_PCP"
    "                  AND L.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "                  AND P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
    "                  AND P.TIPO_ITEM_EFD IS NOT NULL)",
    "SELECT TO_CHAR(PO.CODIGO_PRODUTO) CODIGO_PRODUTO_ORIGEM, L.CODIGO_ALMOXARIFADO CODIGO_ALMOXARIFADO_ORIGEM,"
    "       ' ' ID_ENDERECO_ORIGEM, TO_CHAR(PI.CODIGO_PRODUTO) CODIGO_PRODUTO_DESTINO,"
    "       L.CODIGO_ALMOXARIFADO CODIGO_ALMOXARIFADO_DESTINO, ' ' ID_ENDERECO_DESTINO,"
    "       COUNT(*) QUANTIDADE, SUM(L.PESO) PESO"
    "  FROM TRELM_PCP.ORDEM_PRODUCAO O, TRELM_VEN.PRODUTO PO, TRELM_PCP.ITEM_TABELA_PCP I, TRELM_VEN.PRODUTO PI,"
    "       TRELM_PCP.LOTE_ENTRADA L"
    " WHERE O.ID_TABELA_PCP = :ID"
    "   AND PO.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO"
    "   AND I.ID_TABELA_PCP = O.ID_TABELA_PCP"
    "   AND PI.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "   AND PI.TIPO_ITEM_EFD IS NOT NULL"
    "   AND L.ID_TABELA_PCP = O.ID_TABELA_PCP"
    "   AND L.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "   AND PO.CODIGO_PRODUTO <> PI.CODIGO_PRODUTO"
    " GROUP BY PO.CODIGO_PRODUTO, PI.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO"
    " ORDER BY PO.CODIGO_PRODUTO, PI.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO"};

// The invoice reaches its receipt by supplier, number and series together. The origin is the
// invoiced material and the destination the component of it that was received. QUANTIDADE sums the
// composition's quantities, a null one counting as 1: rows with null and 3 give 4.
const Consultas kNF = {
    "SELECT N.CODIGO_EMPRESA, N.DATA_ENTRADA DATA, 'NE' || N.SEQUENCIAL_NOTA_ENTRADA DOCUMENTO"
    "  FROM TRELM_MAT.NOTA_ENTRADA N"
    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :ID"
    "   AND EXISTS (SELECT 1"
    "                 FROM TRELM_MAT.ITEM_ENTRADA IE, TRELM_MAT.COMPOSICAO_MATERIAL C, TRELM_VEN.RECEPCAO_PRODUTO R,"
    "                      TRELM_VEN.ITEM_RECEPCAO_PRODUTO IR"
    "                WHERE IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
    "                  AND C.CODIGO_MATERIAL = IE.CODIGO_MATERIAL"
    "                  AND R.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
    "                  AND R.NUMERO_NOTA = N.NOTA_ENTRADA"
    "                  AND R.SERIE_NOTA = N.SERIE"
    "                  AND IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO"
    "                  AND IR.CODIGO_MATERIAL = C.CODIGO_MATERIAL_COMPOSICAO)",
    "SELECT TO_CHAR(IE.CODIGO_MATERIAL) CODIGO_PRODUTO_ORIGEM, IR.CODIGO_ALMOXARIFADO CODIGO_ALMOXARIFADO_ORIGEM,"
    "       ' ' ID_ENDERECO_ORIGEM, TO_CHAR(IR.CODIGO_MATERIAL) CODIGO_PRODUTO_DESTINO,"
    "       IR.CODIGO_ALMOXARIFADO CODIGO_ALMOXARIFADO_DESTINO, ' ' ID_ENDERECO_DESTINO,"
    "       SUM(NVL(C.QUANTIDADE, 1)) QUANTIDADE, SUM(IR.PESO) PESO"
    "  FROM TRELM_MAT.NOTA_ENTRADA N, TRELM_MAT.ITEM_ENTRADA IE, TRELM_MAT.COMPOSICAO_MATERIAL C,"
    "       TRELM_VEN.RECEPCAO_PRODUTO R, TRELM_VEN.ITEM_RECEPCAO_PRODUTO IR"
    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :ID"
    "   AND IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
    "   AND C.CODIGO_MATERIAL = IE.CODIGO_MATERIAL"
    "   AND R.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
    "   AND R.NUMERO_NOTA = N.NOTA_ENTRADA"
    "   AND R.SERIE_NOTA = N.SERIE"
    "   AND IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO"
    "   AND IR.CODIGO_MATERIAL = C.CODIGO_MATERIAL_COMPOSICAO"
    "   AND IE.CODIGO_MATERIAL <> IR.CODIGO_MATERIAL"
    " GROUP BY IE.CODIGO_MATERIAL, IR.CODIGO_MATERIAL, IR.CODIGO_ALMOXARIFADO"
    " ORDER BY IE.CODIGO_MATERIAL, IR.CODIGO_MATERIAL, IR.CODIGO_ALMOXARIFADO"};

// :ID is the loading list here, so the header may return a row for each of its orders. The caller
// reads the first alone, and the ORDER BY makes that the lowest SEQUENCIAL_PEDIDO, whose company
// and date go out. The items span all the orders of the list, from the lot's product to the
// product ordered.
const Consultas kFAT = {
    "SELECT P.CODIGO_EMPRESA, P.DATA_EMISSAO DATA, 'ROM' || P.SEQUENCIAL_ROMANEIO DOCUMENTO"
    "  FROM TRELM_VEN.PEDIDO P"
    " WHERE P.SEQUENCIAL_ROMANEIO = :ID"
    "   AND EXISTS (SELECT 1"
    "                 FROM TRELM_VEN.ITEM_PEDIDO IP, TRELM_VEN.ITEM_PEDIDO_LOTE L, TRELM_VEN.PRODUTO PR"
    "                WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    "                  AND L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO"
    "                  AND PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
    "                  AND PR.TIPO_ITEM_EFD IS NOT NULL)"
    " ORDER BY P.SEQUENCIAL_PEDIDO",
    "SELECT TO_CHAR(PL.CODIGO_PRODUTO) CODIGO_PRODUTO_ORIGEM, L.CODIGO_ALMOXARIFADO CODIGO_ALMOXARIFADO_ORIGEM,"
    "       ' ' ID_ENDERECO_ORIGEM, TO_CHAR(PD.CODIGO_PRODUTO) CODIGO_PRODUTO_DESTINO,"
    "       L.CODIGO_ALMOXARIFADO CODIGO_ALMOXARIFADO_DESTINO, ' ' ID_ENDERECO_DESTINO,"
    "       COUNT(*) QUANTIDADE, SUM(L.PESO) PESO"
    "  FROM TRELM_VEN.PEDIDO P, TRELM_VEN.ITEM_PEDIDO IP, TRELM_VEN.ITEM_PEDIDO_LOTE L, TRELM_VEN.PRODUTO PL,"
    "       TRELM_VEN.PRODUTO PD"
    " WHERE P.SEQUENCIAL_ROMANEIO = :ID"
    "   AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    "   AND L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO"
    "   AND PL.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
    "   AND PL.TIPO_ITEM_EFD IS NOT NULL"
    "   AND PD.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
    "   AND PL.CODIGO_PRODUTO <> PD.CODIGO_PRODUTO"
    " GROUP BY PL.CODIGO_PRODUTO, PD.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO"
    " ORDER BY PL.CODIGO_PRODUTO, PD.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO"};

// The header only asks that a weighed product has a composition; the items also need stock
// movements of that weighing, of class 'R' and operation 'S', with positive quantity and weight.
// The component moved is the origin and the weighed product the destination, and both sides use
// the product's own warehouse. QUANTIDADE counts movements and does not add up M.QUANTIDADE.
const Consultas kEP = {
    "SELECT T.CODIGO_EMPRESA, T.DATA_CRIACAO DATA, 'EP' || T.ID_TABELA_PCP DOCUMENTO"
    "  FROM TRELM_PCP.TABELA_PCP T"
    " WHERE T.ID_TABELA_PCP = :ID"
    "   AND EXISTS (SELECT 1"
    "                 FROM TRELM_PCP.ORDEM_PRODUCAO O, TRELM_PCP.PESAGEM_DESOSSA D, TRELM_VEN.PRODUTO P,"
    "                      TRELM_MAT.COMPOSICAO_MATERIAL C"
    "                WHERE O.ID_TABELA_PCP = T.ID_TABELA_PCP"
    "                  AND D.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO"
    "                  AND P.SEQUENCIAL_PRODUTO = D.SEQUENCIAL_PRODUTO"
    "                  AND C.CODIGO_MATERIAL = P.CODIGO_MATERIAL)",
    "SELECT TO_CHAR(M.CODIGO_MATERIAL) CODIGO_PRODUTO_ORIGEM, P.CODIGO_ALMOXARIFADO CODIGO_ALMOXARIFADO_ORIGEM,"
    "       ' ' ID_ENDERECO_ORIGEM, TO_CHAR(P.CODIGO_PRODUTO) CODIGO_PRODUTO_DESTINO,"
    "       P.CODIGO_ALMOXARIFADO CODIGO_ALMOXARIFADO_DESTINO, ' ' ID_ENDERECO_DESTINO,"
    "       COUNT(*) QUANTIDADE, SUM(M.PESO) PESO"
    "  FROM TRELM_PCP.ORDEM_PRODUCAO O, TRELM_PCP.PESAGEM_DESOSSA D, TRELM_VEN.PRODUTO P,"
    "       TRELM_MAT.COMPOSICAO_MATERIAL C, TRELM_PCP.MOVIMENTO_ESTOQUE M"
    " WHERE O.ID_TABELA_PCP = :ID"
    "   AND D.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO"
    "   AND P.SEQUENCIAL_PRODUTO = D.SEQUENCIAL_PRODUTO"
    "   AND C.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
    "   AND M.ID_PESAGEM_DESOSSA = D.ID_PESAGEM_DESOSSA"
    "   AND M.CODIGO_MATERIAL = C.CODIGO_MATERIAL_COMPOSICAO"
    "   AND M.CLASSIFICACAO = 'R'"
    "   AND M.OPERACAO = 'S'"
    "   AND M.QUANTIDADE > 0"
    "   AND M.PESO > 0"
    "   AND TO_CHAR(M.CODIGO_MATERIAL) <> TO_CHAR(P.CODIGO_PRODUTO)"
    " GROUP BY M.CODIGO_MATERIAL, P.CODIGO_PRODUTO, P.CODIGO_ALMOXARIFADO"
    " ORDER BY M.CODIGO_MATERIAL, P.CODIGO_PRODUTO, P.CODIGO_ALMOXARIFADO"};

// The match is exact and case-sensitive: "OP" is found, "op" gives nullptr. The pointers lead to
// constants of this file, so the caller frees nothing.
const Consultas* ConsultasDo(const QString& tipo)
{
    if (tipo == QLatin1String("OP"))
        return &kOP;
    if (tipo == QLatin1String("NF"))
        return &kNF;
    if (tipo == QLatin1String("FAT"))
        return &kFAT;
    if (tipo == QLatin1String("EP"))
        return &kEP;
    return nullptr;
}

// One row as a JSON object keyed by the column names in lower case: numbers as numbers, dates
// as "yyyy-mm-dd hh:nn:ss", the rest as text.
nlohmann::ordered_json Objeto(const db::Result& r, int linha)
{
    // An ordered object keeps the keys in the order of the SELECT's columns.
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    for (int c = 0; c < r.columnCount(); ++c) {
        const std::string chave = r.column(c).name.toLower().toStdString();
        const QVariant& v = r.value(linha, c);
        if (v.isNull()) {
            // A null column keeps its key with a JSON null, so every row of a query has the same
            // keys.
            o[chave] = nullptr;
            continue;
        }
        switch (r.column(c).type) {
        case db::FieldType::Integer:
            o[chave] = v.toLongLong();
            break;
        case db::FieldType::Float: {
            // Numeric columns without a scale come as floating point: whole values go as integers.
            const double d = v.toDouble();
            // Below 1e15 a double holds each whole number exactly and the cast fits a long long;
            // the bound also keeps infinity away from the cast, and NaN fails the first test. So
            // 12.0 goes as 12, while 12.5 and 1e15 stay floating point.
            if (d == std::trunc(d) && std::fabs(d) < 1e15)
                o[chave] = static_cast<long long>(d);
            else
                o[chave] = d;
            break;
        }
        case db::FieldType::DateTime:
            o[chave] = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
            break;
        default:
            // toStdString gives UTF-8, the encoding the JSON library expects in its strings.
            o[chave] = v.toString().toStdString();
        }
    }
    return o;
}

} // namespace

// The checks run from cheap to costly: resource, kind, header, items, and only then the request.
// Whatever is thrown on the way is turned into the returned text by the handlers at the end.
QString TReclassificacao::Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                               const QString& ATipoReclassificacao, const QString& AJsonRetorno)
{
    try {
        // Built inside the try so that a failure here also comes back as text.
        TConexao conexao(dataBase_);
        if (!conexao.RecursoHabilitado(kApi, kRecurso))
            return QStringLiteral("OK");
        const Consultas* consultas = ConsultasDo(ATipoReclassificacao);
        if (!consultas)
            return QStringLiteral("OK"); // no such kind: nothing to send, as for a missing header

        bool numero = false;
        // " 125 " is read as 125. An id that is not a number is bound as 0 in both queries and
        // goes as 0 in the envelope, while the request below still gets the text as it came.
        const double id = AId_Reclassificacao.trimmed().toDouble(&numero);
        const db::Params parametros = db::Params().set("ID", numero ? id : 0.0);
        const db::Result cabecalho = dataBase_.execute(QString::fromLatin1(consultas->cabecalho), parametros,
                                                       QStringLiteral("TReclassificacao"));
        // This also covers a record that exists but misses the header's conditions, such as an
        // "OP" table whose OPERACAO is not 'C'.
        if (!cabecalho.rowCount())
            return QStringLiteral("OK");
        const db::Result itens = dataBase_.execute(QString::fromLatin1(consultas->itens), parametros,
                                                   QStringLiteral("TItemReclassificacao"));
        // Can happen with a header present: the header's EXISTS does not compare codes, so a
        // reclassification whose items all keep their code passes there and has no rows here.
        // Unlike a missing header, this is reported.
        if (!itens.rowCount())
            return QStringLiteral("Não foi encontrado o item para a Reclassificacao informada: ") + AId_Reclassificacao;

        // Just the first header row is used, which matters for "FAT".
        nlohmann::ordered_json dados = Objeto(cabecalho, 0);
        nlohmann::ordered_json lista = nlohmann::ordered_json::array();
        for (int i = 0; i < itens.rowCount(); ++i)
            lista.push_back(Objeto(itens, i));
        // Added after the header's columns, so "itens" is the last key of the object.
        dados["itens"] = std::move(lista);
        const nlohmann::ordered_json documento =
            MontaEnvelope(kRecurso, TConexao::RetornaOperacao(AOperacao), numero ? static_cast<long long>(id) : 0,
                          std::move(dados));

        // Filled for RequestJson's sake; the outcome is taken from the returned text.
        int status = 0;
        // Always inserted on the API's side: the operation travels in the document and the log.
        return conexao.RequestJson(kApi, QStringLiteral("I"), conexao.RetornaNomeServico(kApi, kRecurso),
                                   AId_Reclassificacao, documento, status, AOperacao, AJsonRetorno);
    } catch (const EIntegracaoAPI& e) {
        // This handler has to stay ahead of the general one, so that an integration error gives
        // its own message().
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace trelm::edoc
