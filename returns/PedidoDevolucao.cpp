/*
 * Reads, creates and checks the order made for returned goods, held as a single record in a
 * dataset with cached updates. ConfiguraPedido gives the dataset its SELECT and its write
 * statements, NovoPedido fills a freshly inserted record with key and defaults, and VerificaPedido
 * runs before the record is posted. The check also completes the record: it turns the typed codes
 * into keys and writes them into the same fields that its later steps and the update statements
 * read, so the order of its steps matters. A refusal shows its message and aborts, leaving the
 * fields set by earlier steps as they are. The lookups run on the dataset's own session.
 */
#include "returns/PedidoDevolucao.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "returns/ParametrosNumericos.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QDate>

namespace trelm::returns {

namespace {

// One branch of Q_Pedido: `equipe` joins the sales team (or leaves its columns empty).
QString ramo(bool equipe)
{
    // The value and weight totals are subqueries and not joins, so an order stays one row however
    // many items it has, and one without items gets 0. VALOR_TOTAL turns units into weight first:
    // 10 units ('U') of 2.5 net weight at 4.00 give 10 * 2.5 * 4.00 = 100.00, while 10 sold by
    // weight at 4.00 give 40.00. A unit item whose product has no net weight adds 0.
    QString s = QStringLiteral(
        "SELECT P.*, TRUNC(P.DATA_EMISSAO) EMISSAO, RV.NOME REGIAO_VENDA,\n"
        "       EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, C.CGC CGC_CLIENTE, C.NOME_FANTAZIA NOME_FANTASIA_CLIENTE,\n"
        "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.SEQUENCIAL_SITUACAO_CLIENTE, SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,\n"
        "       C.SEQUENCIAL_TABELA_PRECO TABELA_CLIENTE, TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO,\n"
        "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,\n"
        "       ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE, ER.NOME RAZAO_SOCIAL_REPRESENTANTE,\n"
        "       ER.FANTASIA NOME_FANTASIA_REPRESENTANTE, ESP.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
        "       CAT.DESCRICAO DESCRICAO_CATEGORIA,\n"
        "       NVL((SELECT SUM(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE * NVL(PR.PESO_LIQUIDO, 0) * I.VALOR_UNITARIO,\n"
        "                              I.QUANTIDADE * I.VALOR_UNITARIO))\n"
        "              FROM TRELM_VEN.ITEM_PEDIDO I LEFT JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "             WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) VALOR_TOTAL,\n"
        "       NVL((SELECT MAX(ECR.PEDIDO_MINIMO) FROM TRELM_FIN.ESPECIE_COBRANCA_REPRES ECR\n"
        "             WHERE ECR.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "               AND ECR.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,\n"
        "       (SELECT COUNT(*) FROM TRELM_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,\n"
        "       (SELECT COUNT(*) FROM TRELM_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NOTA_SAIDA,\n"
        "       NVL((SELECT SUM(DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', I.QUANTIDADE, NVL(PR.PESO_LIQUIDO, 0) * I.QUANTIDADE))\n"
        "              FROM TRELM_VEN.ITEM_PEDIDO I LEFT JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "             WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) PESO,\n"
        "       RO.NUMERO_LACRE, EMP.RAZAO_SOCIAL, SEC.DESCRICAO DESCRICAO_SECAO_COMERCIAL, R.PERCENTUAL_LIMITE_PEDIDO,\n");
    // Both branches must list the same columns in the same order with matching types for the UNION
    // ALL, so the branch without a team supplies typed nulls and not bare ones. A column added to
    // one side has to be added to the other.
    s += equipe ? QStringLiteral("       EV.CODIGO_EQUIPE_VENDA, EV.DESCRICAO DESCRICAO_EQUIPE_VENDA\n")
                : QStringLiteral("       TO_NUMBER(NULL) CODIGO_EQUIPE_VENDA, TO_CHAR(NULL) DESCRICAO_EQUIPE_VENDA\n");
    // Left joins keep the order visible when a lookup row is absent, for example an order without
    // a shipment or a commercial section; the columns of that lookup then come back null.
    s += QStringLiteral(
        "  FROM TRELM_VEN.PEDIDO P\n"
        "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "  LEFT JOIN TRELM_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "  LEFT JOIN TRELM_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\n"
        "  LEFT JOIN TRELM_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO\n"
        "  LEFT JOIN TRELM_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "  LEFT JOIN TRELM_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "  LEFT JOIN TRELM_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE\n"
        "  LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA ESP ON ESP.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN TRELM_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN TRELM_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA\n"
        "  LEFT JOIN TRELM_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        "  LEFT JOIN TRELM_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        "  LEFT JOIN TRELM_VEN.SECAO_COMERCIAL SEC ON SEC.ID_SECAO_COMERCIAL = P.ID_SECAO_COMERCIAL\n");
    // An inner join is enough here, because orders without a team are the other branch's work. An
    // order whose team key has no row in EQUIPE_VENDA comes out of neither branch.
    if (equipe)
        s += QStringLiteral("  JOIN TRELM_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA\n");
    // An order with SITUACAO 'C' is not returned, and a null SITUACAO counts as 'A', so it is. The
    // NVL is needed because NULL <> 'C' is not true in SQL and would drop the row.
    s += QStringLiteral(" WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                        "   AND P.SEQUENCIAL_PEDIDO > 0\n"
                        "   AND NVL(P.SITUACAO, 'A') <> 'C'\n");
    // Keeps the two branches disjoint: without this condition an order with a team would come out
    // of both, and UNION ALL does not remove the duplicate.
    if (!equipe)
        s += QStringLiteral("   AND P.ID_EQUIPE_VENDA IS NULL\n");
    return s;
}

// The dataset must already have its session, since the pointer is dereferenced unchecked.
db::Session& sessao(dataset::Query& q) { return *q.session(); }

db::Result consulta(dataset::Query& q, const QString& sql, const db::Params& p = {})
{
    return sessao(q).execute(sql, p);
}

QVariant campo(dataset::Query& q, const char* nome) { return q.fieldByName(QLatin1String(nome)).value(); }
void define(dataset::Query& q, const char* nome, const QVariant& v) { q.fieldByName(QLatin1String(nome)).setValue(v); }
// Null, empty and blank-only text count as empty, but 0 does not, so callers for whom key 0 also
// means "none" test for it separately.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Shows the message first, because the abort itself is silent. The callers depend on it not
// returning: several read row 0 of a result right after refusing the empty case.
[[noreturn]] void recusa(const QString& texto, bool erro = false)
{
    if (erro)
        ui::error(texto);
    else
        ui::information(texto);
    platform::silentAbort();
}

// Reads one column of the parameters of the order's company, so CODIGO_EMPRESA must be set in the
// record. The answer is null both when the company has no row and when the column is null. A
// column name cannot be a bind value and goes into the text as it is, so pass only literals.
QVariant parametroVenda(dataset::Query& q, const char* coluna)
{
    const db::Result r = consulta(q, QStringLiteral("SELECT %1 VALOR FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa")
                                         .arg(QLatin1String(coluna)),
                                  numeros({{"empresa", campo(q, "CODIGO_EMPRESA")}}));
    return r.rowCount() ? r.value(0, "VALOR") : QVariant();
}

} // namespace

// Wraps the two branches in an outer SELECT, because the derived columns use aliases such as
// VALOR_TOTAL and NOTA_SAIDA that cannot be referenced in the SELECT that defines them.
QStringList SqlPedido()
{
    // SITUACAO_PEDIDO is 'C' only when the order has items and reaches the minimum. With a minimum
    // of 100, a total of 80 gives SIGN -1 and so 'E', while exactly 100 gives SIGN 0 and so 'C';
    // without items it is 'E' whatever the minimum. In CONDICAO_PEDIDO an existing invoice wins
    // over the shipment test.
    QString s = QStringLiteral("SELECT /* PRG #5123 */ X.*,\n"
                               "       DECODE(SIGN(X.QUANTIA_ITENS), 1, DECODE(SIGN(X.VALOR_TOTAL - X.PEDIDO_MINIMO), -1, 'E', 'C'), 'E') SITUACAO_PEDIDO,\n"
                               "       CASE WHEN X.NOTA_SAIDA > 0 THEN 'FATURADO' WHEN X.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO'\n"
                               "            ELSE 'EXPEDIDO' END CONDICAO_PEDIDO,\n"
                               "       SUM(X.VALOR_TOTAL) OVER () VALOR_TOTAL_GERAL, SUM(X.PESO) OVER () TOTAL_PESO,\n"
                               "       COUNT(*) OVER () TOTAL_PEDIDO\n"
                               "  FROM (\n");
    // Both branches use the same parameter name, so the one SEQUENCIAL_PEDIDO value selects the
    // order in whichever branch holds it.
    s += ramo(false) + QStringLiteral("UNION ALL\n") + ramo(true) + QStringLiteral(") X");
    return s.split(QLatin1Char('\n'));
}

// The SELECT is a union over many joins, so the dataset needs explicit statements that write to
// PEDIDO alone; the looked-up names and totals in the record are not stored.
dataset::UpdateSql AtualizacaoPedido()
{
    dataset::UpdateSql u;
    // Number, company, SITUACAO and ORDEM_CARREGAMENTO are absent here, so changing those fields
    // in an existing order does not reach the table. The row is found by the OLD_ value of the
    // key. The NVLs turn cleared fields into stored defaults: discounts and commission into 0, the
    // customer's order number into 'S/N', the market into 'I'.
    u.modifySql = QStringLiteral(
        "UPDATE TRELM_VEN.PEDIDO SET DATA_EMISSAO = :DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO,\n"
        "  CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO,\n"
        "  SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE,\n"
        "  COMISSAO = NVL(:COMISSAO, 0), DATA_CHEGADA = :DATA_CHEGADA, SEQUENCIAL_COTA = :SEQUENCIAL_COTA,\n"
        "  SEQUENCIAL_REDESPACHO = :SEQUENCIAL_REDESPACHO, DESCONTO_PROMOCIONAL = NVL(:DESCONTO_PROMOCIONAL, 0),\n"
        "  DESCONTO_CONCEDIDO = NVL(:DESCONTO_CONCEDIDO, 0), DESCONTO_DUPLICATA = NVL(:DESCONTO_DUPLICATA, 0),\n"
        "  DESCONTO_ESPECIAL = NVL(:DESCONTO_ESPECIAL, 0), PEDIDO_CLIENTE = NVL(:PEDIDO_CLIENTE, 'S/N'),\n"
        "  PREFERENCIA_FATURAMENTO = :PREFERENCIA_FATURAMENTO, MERCADO = NVL(:MERCADO, 'I'), OBSERVACAO = :OBSERVACAO,\n"
        "  OBSERVACAO_NOTA = :OBSERVACAO_NOTA, VALOR_FRETE = :VALOR_FRETE, CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,\n"
        "  CODIGO_NATUREZA_REMESSA = :CODIGO_NATUREZA_REMESSA, USUARIO_DIGITACAO = :USUARIO_DIGITACAO,\n"
        "  FORMA_PEDIDO = :FORMA_PEDIDO, ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA,\n"
        "  SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO = :DATA_CANCELAMENTO,\n"
        "  DATA_ENTREGA = :DATA_ENTREGA, ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL, ID_EQUIPE_VENDA = :ID_EQUIPE_VENDA\n"
        " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO").split(QLatin1Char('\n'));
    // Unlike the update, this binds MERCADO without a default and relies on the value NovoPedido
    // sets. Commission, quota, redispatch, freight, billing preference and the two operation codes
    // are not in the list, so the inserted row does not take them from the record.
    u.insertSql = QStringLiteral(
        "INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO,\n"
        "  SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
        "  CODIGO_REPRESENTANTE, DATA_CHEGADA, DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, DESCONTO_DUPLICATA,\n"
        "  DESCONTO_ESPECIAL, PEDIDO_CLIENTE, OBSERVACAO, OBSERVACAO_NOTA, USUARIO_DIGITACAO, FORMA_PEDIDO,\n"
        "  ID_ESPECIE_COBRANCA, SITUACAO, MERCADO, ORDEM_CARREGAMENTO, SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO,\n"
        "  DATA_ENTREGA, ID_SECAO_COMERCIAL, ID_EQUIPE_VENDA)\n"
        "VALUES (:SEQUENCIAL_PEDIDO, :NUMERO_PEDIDO, :CODIGO_EMPRESA, :DATA_EMISSAO, :SEQUENCIAL_CATEGORIA_PEDIDO,\n"
        "  :CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_REPRESENTANTE, :DATA_CHEGADA,\n"
        "  NVL(:DESCONTO_PROMOCIONAL, 0), NVL(:DESCONTO_CONCEDIDO, 0), NVL(:DESCONTO_DUPLICATA, 0), NVL(:DESCONTO_ESPECIAL, 0),\n"
        "  NVL(:PEDIDO_CLIENTE, 'S/N'), :OBSERVACAO, :OBSERVACAO_NOTA, :USUARIO_DIGITACAO, :FORMA_PEDIDO,\n"
        "  :ID_ESPECIE_COBRANCA, :SITUACAO, :MERCADO, :ORDEM_CARREGAMENTO, :SEQUENCIAL_REGIAO_VENDA, :DATA_CANCELAMENTO,\n"
        "  :DATA_ENTREGA, :ID_SECAO_COMERCIAL, :ID_EQUIPE_VENDA)").split(QLatin1Char('\n'));
    u.deleteSql = {QStringLiteral("DELETE FROM TRELM_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO")};
    return u;
}

// Call it before opening the query. The parameter SEQUENCIAL_PEDIDO is left for the caller to set.
void ConfiguraPedido(dataset::Query& q)
{
    q.setSql(SqlPedido());
    q.setCachedUpdates(true);
    q.setUpdateSql(AtualizacaoPedido());
    // The formats are applied by the hook at each opening, through the dataset it is handed and
    // not through a captured one.
    q.afterOpen = [](dataset::Query& p) {
        p.fieldByName(QStringLiteral("VALOR_TOTAL")).displayFormat = QStringLiteral(",0.00");
        p.fieldByName(QStringLiteral("VALOR_TOTAL_GERAL")).displayFormat = QStringLiteral(",0.00");
        p.fieldByName(QStringLiteral("TOTAL_PESO")).displayFormat = QStringLiteral(",0.0");
    };
}

// The dataset must already be in a state that accepts field values, since this only fills the
// current record and does not post it. Returns the new key, and passes out through
// controlaNumeracao the setting that decided whether an occurrence was recorded.
double NovoPedido(dataset::Query& q, qlonglong empresa, int& controlaNumeracao)
{
    const db::Result seq = consulta(q, QStringLiteral("SELECT SQ_PEDIDO FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"),
                                    numeros({{"empresa", empresa}}));
    // A company without a parameter row, or with a blank name, falls back to the common sequence.
    // Trimming makes a name of spaces count as blank.
    QString sequencia = seq.rowCount() ? seq.value(0, "SQ_PEDIDO").toString().trimmed() : QString();
    if (sequencia.isEmpty())
        sequencia = QStringLiteral("Trelm_Ven.SQ_Pedido");
    // The sequence's name is the company's own setting, never the user's typing.
    const double pedido = ProximoSequencial(TrechoSQL::doPrograma(sequencia));
    // The key is drawn from the sequence before anything is saved, so an abandoned order leaves a
    // gap in the numbering. A double holds whole numbers exactly up to 2^53.
    define(q, "SEQUENCIAL_PEDIDO", pedido);
    define(q, "CODIGO_EMPRESA", empresa);
    define(q, "USUARIO_DIGITACAO", UsuarioAtual());
    define(q, "MERCADO", QStringLiteral("I"));
    define(q, "SITUACAO", QStringLiteral("A"));
    // Both dates are set to midnight, so they carry a day and no time of day.
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    define(q, "DATA_CHEGADA", hoje);
    define(q, "DATA_EMISSAO", hoje);
    // The conversion to an integer matters: QString::number on the double 1234567 would give
    // "1.23457e+06", while the integer gives "1234567".
    define(q, "NUMERO_PEDIDO", QString::number(qlonglong(pedido)));
    define(q, "ORDEM_CARREGAMENTO", 0);
    const QVariant controla = BuscaConfig("controla_numeracao_pedido");
    // A setting that is not there counts as 0, which means no occurrence row.
    controlaNumeracao = controla.isNull() ? 0 : controla.toInt();
    if (controlaNumeracao == 1) {
        // numeros binds every value as a number, so the user name, which is text, has to be added
        // separately with its own type.
        db::Params p = numeros({{"id_ocorrencia_pedido", ProximoSequencial("TRELM_VEN.SQ_OCORRENCIA_PEDIDO")},
                               {"sequencial_pedido", pedido},
                               {"codigo_empresa", empresa}});
        p.set(QStringLiteral("usuario_ult_alt_pedido"), UsuarioAtual(), db::FieldType::String);
        // This insert runs at once on the session, while the order itself is still only a record
        // in the dataset. If the order is then given up, the occurrence goes away only when the
        // caller rolls the transaction back.
        sessao(q).execute(QStringLiteral(
            "begin\n"
            "  insert into trelm_ven.ocorrencia_pedido (id_ocorrencia_pedido, sequencial_pedido, codigo_empresa,\n"
            "    data_ult_alteracao, status_pedido, usuario_ult_alt_pedido, status_faturamento, DATA_PEDIDO)\n"
            "  values (:id_ocorrencia_pedido, :sequencial_pedido, :codigo_empresa, SysDate, 0, :usuario_ult_alt_pedido, 0, SysDate);\n"
            "end;"), p, QStringLiteral("I_OcorrenciaPedido"));
    }
    return pedido;
}

// Call it while the record can still be changed, before posting, because several steps write
// fields. The steps stop at the first refusal, so the user sees one message at a time. Codes typed
// by the user (team, price table, payment condition) are the input; the matching keys are
// recomputed from them on each call.
void VerificaPedido(dataset::Query& q, EntradaPedido& entrada)
{
    // Read once for all the steps, which is sound because none of them changes these two fields.
    const QVariant cliente = campo(q, "CODIGO_CLIENTE");
    const QVariant representante = campo(q, "CODIGO_REPRESENTANTE");

    // 1. The representative's usual sales form.
    {
        const db::Result r = consulta(q, QStringLiteral("SELECT VENDA_PADRAO FROM TRELM_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :rep"),
                                      numeros({{"rep", representante}}));
        // Replaces whatever FORMA_PEDIDO held, on an edit as well as on a new order; it becomes
        // null when the representative is not found.
        define(q, "FORMA_PEDIDO", r.rowCount() ? r.value(0, "VENDA_PADRAO") : QVariant());
    }
    // 2. Another order of the customer today.
    if (q.state() == dataset::State::Insert) {
        // Asked only for a new order, since a saved order of today would count itself. The day
        // comes from DataServidor and is bound as a date and time, with TRUNC on both sides so
        // that the hour plays no part. The count has no condition on SITUACAO.
        db::Params p = numeros({{"cliente", cliente}});
        p.set(QStringLiteral("hoje"), DataServidor(), db::FieldType::DateTime);
        const db::Result r = consulta(q, QStringLiteral(
            "SELECT COUNT(*) N FROM TRELM_VEN.PEDIDO WHERE CODIGO_CLIENTE = :cliente AND TRUNC(DATA_EMISSAO) = TRUNC(:hoje)"), p);
        // COUNT(*) yields one row even when nothing matches, so row 0 can be read without a
        // rowCount test. Declining the question aborts without a further message.
        if (r.value(0, "N").toInt() > 0
            && !ui::confirm(QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?")))
            platform::silentAbort();
    }
    // 3. Blocked customer: the latest row of its history.
    {
        // Row 0 is the current state: the latest date first, and for equal dates the highest id. A
        // 'B' followed by a later row of another type therefore no longer blocks, and a customer
        // without history passes.
        const db::Result r = consulta(q, QStringLiteral(
            "SELECT TIPO FROM TRELM_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :cliente\n"
            " ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC"), numeros({{"cliente", cliente}}));
        if (r.rowCount() && r.value(0, "TIPO").toString() == QLatin1String("B"))
            recusa(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"), true);
    }
    // 4. The customer must be the representative's.
    if (consulta(q, QStringLiteral("SELECT 1 FROM TRELM_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :cliente"
                                   " AND CODIGO_REPRESENTANTE = :rep"),
                 numeros({{"cliente", cliente}, {"rep", representante}})).rowCount() == 0)
        recusa(QStringLiteral("Esse Cliente não é desse Representante!"), true);
    // 5. Sales region, the customer's when the order has none.
    {
        // Null, blank and 0 all mean that the order has no region. A region already in the order
        // is kept and not compared with the customer's.
        const QVariant regiao = campo(q, "SEQUENCIAL_REGIAO_VENDA");
        if (vazio(regiao) || regiao.toDouble() == 0) {
            const db::Result r = consulta(q, QStringLiteral("SELECT SEQUENCIAL_REGIAO_VENDA FROM TRELM_FIN.CLIENTE WHERE CODIGO_CLIENTE = :cliente"),
                                          numeros({{"cliente", cliente}}));
            const QVariant doCliente = r.rowCount() ? r.value(0, "SEQUENCIAL_REGIAO_VENDA") : QVariant();
            if (vazio(doCliente) || doCliente.toDouble() == 0)
                recusa(QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou"
                                      " informe uma região \r na tela de seleção de pedidos."));
            // Step 11 reads this field again, so the fallback has to be written before the region
            // filter runs.
            define(q, "SEQUENCIAL_REGIAO_VENDA", doCliente);
        }
    }
    // 6. Sales team.
    const QString filtro = entrada.vFiltro_digitacao_pedido();
    // The filter value steers two steps: "E" requires a team here, "R" requires a region match in
    // step 11, and other values do neither. Outside "E" the team key is cleared, so the order is
    // later read through the branch without a team.
    if (filtro != QLatin1String("E")) {
        define(q, "ID_EQUIPE_VENDA", QVariant());
    } else {
        const QString usuario = QStringLiteral("O usuário \"%1\"").arg(UsuarioAtual());
        const QVariant codigo = campo(q, "CODIGO_EQUIPE_VENDA");
        // USER is the account of the database session, compared without regard to case. The text
        // ends inside an open WHERE, so that a further AND can be appended to it.
        const QString equipesDoUsuario = QStringLiteral(
            "SELECT EV.ID_EQUIPE_VENDA, EV.CODIGO_EQUIPE_VENDA, EV.DESCRICAO FROM TRELM_VEN.EQUIPE_VENDA EV\n"
            " WHERE EXISTS (SELECT 1 FROM TRELM_VEN.EQUIPE_VENDA_USUARIO U\n"
            "                WHERE U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND UPPER(U.USERNAME) = UPPER(USER))\n");
        if (!vazio(codigo) && codigo.toDouble() != 0) {
            // The typed code is looked up only among the user's own teams, so an unknown code and
            // another user's team give the same empty result and share one message.
            const db::Result r = consulta(q, equipesDoUsuario + QStringLiteral("   AND EV.CODIGO_EQUIPE_VENDA = :codigo"),
                                          numeros({{"codigo", codigo}}));
            if (r.rowCount() == 0) {
                // The focus has to move before the refusal, because recusa does not return.
                entrada.focaEquipeVenda();
                recusa(usuario + QStringLiteral(" não possui permissão de cadastro de pedidos\r"
                                                "na Equipe de Venda informada ou a equipe de venda não existe.\r\r"
                                                "Informe uma Equipe de Venda válida!"));
            }
            define(q, "ID_EQUIPE_VENDA", r.value(0, "ID_EQUIPE_VENDA"));
            define(q, "DESCRICAO_EQUIPE_VENDA", r.value(0, "DESCRICAO"));
        } else {
            // Without a typed code the team is taken over only when the choice is unique: no team
            // refuses, exactly one is used, and two or more ask the user to name one.
            const db::Result r = consulta(q, equipesDoUsuario);
            if (r.rowCount() == 0)
                recusa(usuario + QStringLiteral(" não possui permissão de cadastro de pedidos\r"
                                                "em nenhuma Equipe de Venda. Complemente o cadastro de Equipe de Vendas por usuários."));
            if (r.rowCount() > 1) {
                entrada.focaEquipeVenda();
                recusa(usuario + QStringLiteral(" possui permissão de cadastro de pedidos \r"
                                                "em várias Equipes de Vendas. Informe a Equipe de Vendas para continuar."));
            }
            define(q, "ID_EQUIPE_VENDA", r.value(0, "ID_EQUIPE_VENDA"));
            // The code is filled in as well, so the record shows the chosen team and the next
            // check takes the typed-code path with it.
            define(q, "CODIGO_EQUIPE_VENDA", r.value(0, "CODIGO_EQUIPE_VENDA"));
            define(q, "DESCRICAO_EQUIPE_VENDA", r.value(0, "DESCRICAO"));
        }
    }
    // 7. Category of the agent, the customer or either, allowed for the order's company.
    {
        // A parameter that is not set counts as 0, the agent's list.
        const QVariant f = parametroVenda(q, "FILTRO_CATEGORIA_PEDIDO");
        const int filtroCategoria = f.isNull() ? 0 : f.toInt();
        // Both fragments refer to the outer alias C and to binds supplied by the statement below,
        // so they are usable only inside it.
        const QString doAgente = QStringLiteral("EXISTS (SELECT 1 FROM TRELM_VEN.CATEGORIA_PEDIDO_REPRESENTANTE X WHERE"
                                                " X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND X.CODIGO_REPRESENTANTE = :rep)");
        const QString doCliente = QStringLiteral("EXISTS (SELECT 1 FROM TRELM_VEN.CATEGORIA_PEDIDO_CLIENTE X WHERE"
                                                 " X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND X.CODIGO_CLIENTE = :cliente)");
        QString lista;
        QString mensagem;
        switch (filtroCategoria) {
        case 0:
            lista = doAgente;
            mensagem = QStringLiteral("Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!");
            break;
        case 1:
            lista = doCliente;
            mensagem = QStringLiteral("Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!");
            break;
        // The parentheses around the OR are required: the fragment is placed between ANDs, which
        // bind tighter, and without them a match on one list would skip the category or the
        // company condition.
        default:
            // 2 and 3, and any other value, accept either list.
            lista = QStringLiteral("(") + doAgente + QStringLiteral(" OR ") + doCliente + QStringLiteral(")");
            mensagem = QStringLiteral("Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!");
            break;
        }
        // A category with PERMISSAO_EMPRESA null or 0 is open to all companies; with 1 it needs a
        // row for the order's company; any other value matches neither side and is refused.
        const db::Result r = consulta(q, QStringLiteral(
            "SELECT /*PRG# 0263*/ 1 FROM TRELM_VEN.CATEGORIA_PEDIDO C\n"
            " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria\n"
            "   AND ") + lista + QStringLiteral("\n"
            "   AND (NVL(C.PERMISSAO_EMPRESA, 0) = 0\n"
            "        OR (C.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM TRELM_VEN.CATEGORIA_PEDIDO_EMPRESA E\n"
            "             WHERE E.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND E.CODIGO_EMPRESA = :empresa)))"),
            numeros({{"categoria", campo(q, "SEQUENCIAL_CATEGORIA_PEDIDO")}, {"rep", representante}, {"cliente", cliente},
                    {"empresa", campo(q, "CODIGO_EMPRESA")}}));
        if (r.rowCount() == 0)
            recusa(mensagem);
    }
    // 8. Price table: the order's number, of the company when tables are per company.
    {
        // An unset parameter converts to 0, so tables are shared between companies unless the
        // value is exactly 1.
        const bool descentralizada = parametroVenda(q, "TABELA_PRECO_DESCENTRALIZADA").toInt() == 1;
        const QString daEmpresa = descentralizada ? QStringLiteral(" AND CODIGO_EMPRESA = :empresa") : QString();
        const db::Params p = numeros({{"numero", campo(q, "NUMERO_TABELA")}, {"empresa", campo(q, "CODIGO_EMPRESA")}, {"rep", representante}});
        // The company condition matters when tables are per company, since the same number may
        // then belong to a table of another one.
        const db::Result t = consulta(q, QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO FROM TRELM_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :numero")
                                             + daEmpresa, p);
        // An unknown number leaves the key null instead of refusing here, and replaces the key the
        // record had.
        define(q, "SEQUENCIAL_TABELA_PRECO", t.rowCount() ? t.value(0, "SEQUENCIAL_TABELA_PRECO") : QVariant());
        const bool editando = q.state() == dataset::State::Insert || q.state() == dataset::State::Edit;
        // The ownership check applies only where the user can choose the table and the record is
        // being inserted or edited. A null key from an unknown number equals no row in SQL, so it
        // is refused here with the same message as another representative's table.
        if (entrada.tabelaPrecoHabilitada() && editando) {
            db::Params pr = p;
            pr.set(QStringLiteral("tabela"), campo(q, "SEQUENCIAL_TABELA_PRECO"), db::FieldType::Float);
            const db::Result r = consulta(q, QStringLiteral(
                "SELECT 1 FROM TRELM_VEN.TABELA_PRECO_REPRESENTANTE TR, TRELM_VEN.TABELA_PRECO T\n"
                " WHERE T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO AND TR.SEQUENCIAL_TABELA_PRECO = :tabela\n"
                "   AND TR.CODIGO_REPRESENTANTE = :rep") + (descentralizada ? QStringLiteral(" AND T.CODIGO_EMPRESA = :empresa") : QString()),
                pr);
            if (r.rowCount() == 0)
                recusa(QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"), true);
        }
    }
    // 9. Payment condition allowed for the customer's situation.
    {
        const db::Result c = consulta(q, QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM TRELM_VEN.CONDICAO_PAGAMENTO"
                                                        " WHERE CODIGO_CONDICAO_PAGAMENTO = :codigo"),
                                      numeros({{"codigo", campo(q, "CODIGO_CONDICAO_PAGAMENTO")}}));
        // An unknown code gives a null key. The next query compares with it, finds nothing and
        // refuses, so the unknown code needs no message of its own.
        const QVariant condicao = c.rowCount() ? c.value(0, "SEQUENCIAL_CONDICAO_PAGAMENTO") : QVariant();
        define(q, "SEQUENCIAL_CONDICAO_PAGAMENTO", condicao);
        const db::Result r = consulta(q, QStringLiteral(
            "SELECT 1 FROM TRELM_FIN.CONDICAO_SITUACAO CS, TRELM_FIN.CLIENTE C\n"
            " WHERE CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE AND C.CODIGO_CLIENTE = :cliente\n"
            "   AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :condicao"), numeros({{"cliente", cliente}, {"condicao", condicao}}));
        if (r.rowCount() == 0)
            recusa(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"), true);
    }
    // 10. Billing species of the customer or of the representative.
    if (entrada.especie_pagamento_cliente()) {
        // The setting chooses one list and ignores the other: a species allowed for the
        // representative does not help when the customer's list is in force, nor the reverse.
        if (consulta(q, QStringLiteral("SELECT 1 FROM TRELM_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = :especie"
                                       " AND CODIGO_CLIENTE = :cliente"),
                     numeros({{"especie", campo(q, "ID_ESPECIE_COBRANCA")}, {"cliente", cliente}})).rowCount() == 0)
            recusa(QStringLiteral("Essa Espécie de Pagamento não é autorizada para este Cliente!"), true);
    } else if (consulta(q, QStringLiteral("SELECT 1 FROM TRELM_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :especie"
                                          " AND CODIGO_REPRESENTANTE = :rep"),
                        numeros({{"especie", campo(q, "ID_ESPECIE_COBRANCA")}, {"rep", representante}})).rowCount() == 0) {
        recusa(QStringLiteral("Essa Espécie de Pagamento não é desse Representante!"), true);
    }
    // 11. Region filtering: the agent must serve the order's region (one of the user's, unless
    // the user sees every order).
    if (filtro == QLatin1String("R")) {
        // When the user sees all orders, the condition on the user name is left out, but the
        // EXISTS remains: the region must still be assigned to at least one user.
        const QString doUsuario = entrada.visualizarPedidos() == 0 ? QStringLiteral(" AND UPPER(RU.USUARIO) = UPPER(USER)") : QString();
        // The agent is matched by the entity code shown in the record, not by
        // CODIGO_REPRESENTANTE, and the region is the one step 5 may have filled in.
        const db::Result r = consulta(q, QStringLiteral(
            "SELECT 1 FROM TRELM_FIN.REGIAO_REPRESENTANTE RR, TRELM_FIN.REPRESENTANTE R, TRELM_VEN.ENTIDADE E\n"
            " WHERE R.CODIGO_REPRESENTANTE = RR.CODIGO_REPRESENTANTE AND E.ID_ENTIDADE = R.ID_ENTIDADE\n"
            "   AND E.CODIGO_ENTIDADE = :entidade AND RR.SEQUENCIAL_REGIAO_VENDA = :regiao\n"
            "   AND EXISTS (SELECT 1 FROM TRELM_FIN.REGIAO_USUARIO RU WHERE RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA")
            + doUsuario + QStringLiteral(")"),
            numeros({{"entidade", campo(q, "CODIGO_ENTIDADE_REPRESENTANTE")}, {"regiao", campo(q, "SEQUENCIAL_REGIAO_VENDA")}}));
        if (r.rowCount() == 0)
            recusa(QStringLiteral("Este não é um agente válido! "));
    }
    // 12. The customer's entity must be the representative's customer.
    if (consulta(q, QStringLiteral(
            "SELECT 1 FROM TRELM_FIN.CLIENTE_REPRESENTANTE CR, TRELM_FIN.CLIENTE C, TRELM_VEN.ENTIDADE E\n"
            " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE\n"
            "   AND E.CODIGO_ENTIDADE = :entidade AND CR.CODIGO_REPRESENTANTE = :rep"),
                 numeros({{"entidade", campo(q, "CODIGO_ENTIDADE_CLIENTE")}, {"rep", representante}})).rowCount() == 0)
        recusa(QStringLiteral("Este Cliente não pertence ao Agente informado! "));
    // 13. The new order under key 0, where the manual shipped quantities find it.
    InsereClausulaIn(0, campo(q, "SEQUENCIAL_PEDIDO"));
    // 14. Commercial section: one of the customer's, or none.
    {
        // The section is enforced only when the customer has sections and the order names one.
        // With sections 3 and 5, an order with 5 passes and one with 4 is refused; for a customer
        // without sections, the 4 is cleared without a message.
        const db::Result s = consulta(q, QStringLiteral("SELECT ID_SECAO_COMERCIAL FROM TRELM_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :cliente"),
                                      numeros({{"cliente", cliente}}));
        const QVariant secao = campo(q, "ID_SECAO_COMERCIAL");
        if (s.rowCount() > 0 && !vazio(secao)) {
            bool achou = false;
            // Compared as numbers, so the two values match even if the field and the result hold
            // the key in different types. The loop ends at the first match.
            for (int i = 0; i < s.rowCount() && !achou; ++i)
                achou = s.value(i, "ID_SECAO_COMERCIAL").toDouble() == secao.toDouble();
            if (!achou)
                recusa(QStringLiteral("Seção inválida para o cliente informado !"), true);
        } else {
            // Reached too when the order's section is blank, which stores a true null in place of
            // blank text.
            define(q, "ID_SECAO_COMERCIAL", QVariant());
        }
    }
}

} // namespace trelm::returns
