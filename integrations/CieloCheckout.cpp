/*
 * Runs an order's payment-link and card operations against the Cielo Checkout API and records
 * their outcome in the database. Each public operation fills an Operacao with its resource, method
 * letter, checks, address and recorder, and executa then reads the order, checks it, renews the
 * token, sends the request and lets the recorder write. Errors travel inside as exceptions and
 * leave executa as the returned text, "OK" meaning success. The operations depend on each other
 * through the order's row: creating a link stores the ID_LINK that the later link calls need, and
 * reading that link's payments stores the ORDER_NUMBER_LINK from which capture, void and the
 * order-number query build their address.
 */
#include "integrations/CieloCheckout.h"

#include "integrations/MonitoramentoRegras.h"
#include "integrations/TolvemarCheckoutConn.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"

#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>

namespace trelm::integrations {

namespace {

using json = nlohmann::json;

// Carries a message for the caller as UTF-8; executa turns it back with fromUtf8 and returns it as
// the operation's result.
struct Falha : std::runtime_error {
    explicit Falha(const QString& m) : std::runtime_error(m.toStdString()) {}
};

// Shared by le and by GravaLinkPagamento, which reads its fields without going through le.
const QString kVazio = QStringLiteral("Retorno da API vazio. Por favor verifique.");

// The order as the operations read it; amounts in whole cents.
struct Pedido {
    qlonglong sequencial = 0;
    // idLink is empty until a link is saved and again after its deletion. Of the card situations
    // only C is tested here, to refuse a second void.
    QString numeroPedido, idLink, orderNumberLink, cartaoSituacao;
    // Kept as a variant so that a null from the left join is passed on as null and not as 0.
    QVariant idApi;
    // valorEnviado is the amount of the order's newest history row, 0 when there is none;
    // valorTotalNota is the sum of the receivable titles tied to the order.
    qlonglong valorEnviado = 0, valorTotalNota = 0;
    // The link's amount (cents) and weight (thousandths) as digits, and its item list.
    QString valorTotal, peso, descricaoProdutos;
};

// Rounds instead of truncating, because a decimal amount is seldom exact in a double: 19.99 * 100
// gives 1998.9999999999998, which must become 1999. A null value gives 0.
qlonglong centavos(const QVariant& v) { return qRound64(v.toDouble() * 100.0); }

// Reads all that the checks, addresses, bodies and recorders need in one query, so they work on
// the same state of the order. Throws when the order does not exist or its collection kind is not
// of integration type 1.
Pedido lePedido(db::Session& s, qlonglong sequencial)
{
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_PEDIDO"), sequencial, db::FieldType::Integer);
    // The leading '0' in TRANSLATE maps to itself and is there because Oracle returns null for an
    // empty replacement list. An amount of 1234.5 is written with two decimals and becomes 123450,
    // and 0.5 becomes 050; a weight of 12.5 becomes 12500. The item list is cut to 512 characters
    // before its '|,' joins shrink to '|'. VALOR_NOTA has no NVL on purpose of the null test
    // further down.
    const db::Result r = s.execute(QStringLiteral(
        "SELECT P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, P.ID_LINK, P.ORDER_NUMBER_LINK, P.CARTAO_SITUACAO, "
        "E.TIPO_INTEGRACAO_API, E.ID_INTEGRACAO_API, "
        // Cents and thousandths as digits alone: the separators dropped.
        "TRANSLATE(TO_CHAR(NVL(TRELM_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(P.SEQUENCIAL_PEDIDO), 0), "
        "  'FM999999999999990D00'), '0.,', '0') VALOR_TOTAL, "
        // Shipped items weigh what was weighed, unit items their average weight, the rest their quantity.
        "(SELECT TRANSLATE(TO_CHAR(NVL(SUM(CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN NVL(I.QUANTIDADE_PESO, I.QUANTIDADE) "
        "     WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO) "
        "     ELSE I.QUANTIDADE END), 0), 'FM999999999999990D000'), '0.,', '0') "
        "   FROM TRELM_VEN.ITEM_PEDIDO I INNER JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "  WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) PESO, "
        // One line per item for the link's description: product, kilograms and amount.
        "(SELECT REPLACE(SUBSTR(LISTAGG(RPAD(PR.DESCRICAO, 20) || ' - ' || "
        "     TO_CHAR(CASE WHEN NVL(I.EXPEDIDO, 0) = 1 AND I.EMBALAGEM = 'L' THEN NVL(I.QUANTIDADE_PESO, I.QUANTIDADE) "
        "       WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO) "
        "       ELSE I.QUANTIDADE END, '9G999D000') || '(KG) - ' || "
        "     TO_CHAR(ROUND(I.VALOR_UNITARIO * CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN "
        "         CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG' "
        "                THEN NVL(I.QUANTIDADE_PESO, I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)) "
        "              WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE) "
        "              ELSE NVL(I.QUANTIDADE_PESO, I.QUANTIDADE) END "
        "       WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG' "
        "         THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO) "
        "       ELSE I.QUANTIDADE END, 2), 'L999G999D00') || '|', ',') "
        "     WITHIN GROUP (ORDER BY I.SEQUENCIAL_ITEM_PEDIDO), 1, 512), '|,', '|') "
        "   FROM TRELM_VEN.ITEM_PEDIDO I INNER JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "  WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) DESCRICAO_PRODUTOS, "
        "NVL((SELECT H.VALOR FROM TRELM_VEN.HISTORICO_TRANSACAO_CARTAO H "
        "      WHERE H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(H2.ID_HISTORICO_TRANSACAO_CARTAO) "
        "        FROM TRELM_VEN.HISTORICO_TRANSACAO_CARTAO H2 WHERE H2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)), 0) VALOR_ENVIADO, "
        "(SELECT SUM(T.VALOR) FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R "
        "   INNER JOIN TRELM_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
        "  WHERE R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR_NOTA "
        "FROM TRELM_VEN.PEDIDO P "
        "LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA "
        "WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                                   p, QStringLiteral("TPedido"));
    if (r.rowCount() == 0)
        throw Falha(QStringLiteral("Pedido não foi encontrado, Verifique."));
    // An order without a collection kind still yields a row through the left join; its null type
    // reads as 0 and is refused here.
    if (r.value(0, QStringLiteral("TIPO_INTEGRACAO_API")).toInt() != 1)
        throw Falha(QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique."));
    Pedido d;
    d.sequencial = sequencial;
    d.numeroPedido = r.value(0, QStringLiteral("NUMERO_PEDIDO")).toString();
    d.valorTotal = r.value(0, QStringLiteral("VALOR_TOTAL")).toString();
    d.peso = r.value(0, QStringLiteral("PESO")).toString();
    d.descricaoProdutos = r.value(0, QStringLiteral("DESCRICAO_PRODUTOS")).toString();
    d.idLink = r.value(0, QStringLiteral("ID_LINK")).toString();
    d.orderNumberLink = r.value(0, QStringLiteral("ORDER_NUMBER_LINK")).toString();
    d.cartaoSituacao = r.value(0, QStringLiteral("CARTAO_SITUACAO")).toString();
    d.idApi = r.value(0, QStringLiteral("ID_INTEGRACAO_API"));
    d.valorEnviado = centavos(r.value(0, QStringLiteral("VALOR_ENVIADO")));
    const QVariant nota = r.value(0, QStringLiteral("VALOR_NOTA"));
    // Without titles the SUM is null and the amount sent stands in for it. The two are then equal,
    // so enderecoTransacao accepts the order and adds no amount to the address.
    d.valorTotalNota = nota.isNull() ? d.valorEnviado : centavos(nota);
    return d;
}

// Renews the API's access token when it has expired (an empty validity counts as expired).
void ObterToken(TTolvemarCheckoutConn& conn, const QVariant& idApi)
{
    // Whatever fails in this block, from the query to a missing JSON member, ends in the one
    // message of the catch below; this is why the Falha objects thrown inside carry no text.
    try {
        db::Session& s = conn.Conexao();
        db::Params p;
        p.set(QStringLiteral("ID_API"), idApi, db::FieldType::Integer);
        const db::Result a = s.execute(QStringLiteral("SELECT VALIDADE_TOKEN FROM TRELM_MAT.INTEGRACAO_API "
                                                      "WHERE ID_INTEGRACAO_API = :ID_API"),
                                       p, QStringLiteral("TDadosAPI"));
        // A missing API row leaves the date invalid, which leads to a renewal just as an empty
        // validity does.
        const QDateTime validade = a.rowCount() ? a.value(0, 0).toDateTime() : QDateTime();
        // Taken before the request and used again for the new validity, so the time the call takes
        // shortens the stored validity and cannot stretch it past the real expiry.
        const QDateTime agora = QDateTime::currentDateTime();
        if (validade.isValid() && agora < validade)
            return;
        if (!conn.RecursoHabilitado(idApi, QStringLiteral("Token")))
            throw Falha(QString());
        int status = 0;
        QString resposta;
        // BASIC, as there is no valid token at this point; the requests of executa go out with
        // OAUTH2 after this has run.
        const QString r = conn.RequestJson(idApi, QStringLiteral("I"), conn.RetornaNomeServico(idApi, QStringLiteral("Token")),
                                           QString(), QString(), QStringLiteral("{}"), QString(), status, resposta,
                                           QStringLiteral("I"), TAutenticacao::BASIC);
        // Both the connection's own result and a 2xx status are required before the body is read
        // as a token.
        if (r != QLatin1String("OK") || status < 200 || status > 299)
            throw Falha(QString());
        const json j = json::parse(resposta.toStdString());
        const std::string token = j.at("access_token").get<std::string>();
        // The lifetime in seconds is accepted as a number or as text, so 1200 and "1200" both move
        // the validity 20 minutes past agora. Text that does not start with a number makes stoll
        // throw and ends in the catch.
        const qlonglong expira = j.at("expires_in").is_string() ? std::stoll(j.at("expires_in").get<std::string>())
                                                                : j.at("expires_in").get<qlonglong>();
        db::Params u;
        u.set(QStringLiteral("TOKEN"), QString::fromStdString(token))
            .set(QStringLiteral("VALIDADE"), agora.addSecs(expira), db::FieldType::DateTime)
            .set(QStringLiteral("ID_API"), idApi, db::FieldType::Integer);
        // Token and validity change in one statement, so a new token never stands beside the
        // validity of the old one.
        s.execute(QStringLiteral("UPDATE TRELM_MAT.INTEGRACAO_API SET TOKEN = :TOKEN, VALIDADE_TOKEN = :VALIDADE "
                                 "WHERE ID_INTEGRACAO_API = :ID_API"),
                  u, QStringLiteral("TDadosAPI"));
    } catch (const std::exception&) {
        throw Falha(QStringLiteral("Falha ao gerar novo token."));
    }
}

// Parses an answer or throws. A blank one gives kVazio, and text that is not JSON gives a message
// with at most its first 200 characters. The result may be any JSON type, so callers still have to
// test for the members they want.
json le(const QString& resposta)
{
    if (resposta.trimmed().isEmpty())
        throw Falha(kVazio);
    // With exceptions turned off a syntax error comes back as a discarded value, which lets the
    // message quote the answer instead of the parser's own text.
    json j = json::parse(resposta.toStdString(), nullptr, false);
    if (j.is_discarded())
        throw Falha(QStringLiteral("Retorno da API inválido: ") + resposta.left(200));
    return j;
}

// A member as text: strings as they are, other values in their JSON form, so 7 and "7" both give
// 7. An absent or null member, or a j that is no object, gives an empty text, which spares the
// callers these tests.
QString texto(const json& j, const char* membro)
{
    if (!j.is_object() || !j.contains(membro) || j[membro].is_null())
        return {};
    const json& v = j[membro];
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString::fromStdString(v.dump());
}

// An ISO 8601 date of the API, taken as UTC when it names no zone, in local time.
QDateTime dataIso(const QString& t)
{
    // Empty or unreadable text ends as an invalid date; insereHistorico then writes the current
    // time for the event or null for the validity.
    QDateTime d = QDateTime::fromString(t.trimmed(), Qt::ISODateWithMs);
    if (!d.isValid())
        return {};
    // Text without a zone is parsed as local time. Setting the zone keeps the clock reading and
    // changes the instant: 12:00 stays 12:00, now in UTC, and the conversion below makes it 09:00
    // on a machine at UTC-3.
    if (d.timeSpec() == Qt::LocalTime)
        d.setTimeZone(QTimeZone::utc());
    return d.toLocalTime();
}

// One row for the card history. The operation letters written here are A for a saved link, P for
// an approved payment found through the link, F for one found through the order number, V for a
// capture, and C for a deletion, a void, or a denied, expired, cancelled or charged-back payment.
struct Historico {
    QString operacao;
    // Either may stay invalid: dataEvento then falls back to the time of writing, and vigencia is
    // stored as null.
    QDateTime dataEvento, vigencia;
    QVariant valor; // currency units
    int status = 0;
    QString bandeira, codigoAutorizacao, link;
};

// Adds a row and opens no transaction of its own; callers hold a TransactionScope so that the row
// is committed together with the order's change. The row with the highest id supplies the amount
// sent in the next lePedido, so each row added here also affects later captures and voids.
void insereHistorico(db::Session& s, qlonglong pedido, const Historico& h)
{
    // Read once, so that DATA and a defaulted DATA_EVENTO hold the same instant.
    const QDateTime agora = QDateTime::currentDateTime();
    db::Params p;
    p.set(QStringLiteral("PEDIDO"), pedido, db::FieldType::Integer)
        .set(QStringLiteral("OPERACAO"), h.operacao)
        .set(QStringLiteral("DATA"), agora, db::FieldType::DateTime)
        .set(QStringLiteral("EVENTO"), h.dataEvento.isValid() ? h.dataEvento : agora, db::FieldType::DateTime)
        .set(QStringLiteral("VIGENCIA"), h.vigencia.isValid() ? QVariant(h.vigencia) : QVariant(), db::FieldType::DateTime)
        .set(QStringLiteral("VALOR"), h.valor, db::FieldType::Float)
        .set(QStringLiteral("STATUS"), h.status, db::FieldType::Integer)
        .set(QStringLiteral("BANDEIRA"), h.bandeira)
        .set(QStringLiteral("AUTORIZACAO"), h.codigoAutorizacao)
        .set(QStringLiteral("LINK"), h.link);
    s.execute(QStringLiteral(
                  "INSERT INTO TRELM_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, "
                  "OPERACAO, DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, BANDEIRA, CODIGO_AUTORIZACAO, "
                  "LINK_PREAUTORIZACAO) VALUES (TRELM_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :PEDIDO, :OPERACAO, "
                  ":DATA, :EVENTO, :VIGENCIA, :VALOR, :STATUS, :BANDEIRA, :AUTORIZACAO, :LINK)"),
              p, QStringLiteral("THistoricoTransacaoCartao"));
}

// The situations a payment status leaves: the order's, its card's and the history operation's.
struct Desfecho {
    // False tells the caller to leave both the order and the history untouched.
    bool grava = false;
    QString situacao, cartao, operacao;
};

// Works on the codes of RetornaStatusPagamento. 2 and 7 count as approved, 3 as denied, and 4, 5
// and 8 as cancelled; 1, 6 and the unknown 0 have no final result and give grava false. The caller
// supplies the history letter for an approval, since the two payment queries record it
// differently.
Desfecho desfecho(int status, const char* operacaoAprovada)
{
    switch (status) {
    case 2:
    case 7: return {true, QStringLiteral("A"), QStringLiteral("A"), QString::fromLatin1(operacaoAprovada)};
    case 3: return {true, QStringLiteral("C"), QStringLiteral("R"), QStringLiteral("C")};
    case 4:
    case 5:
    case 8: return {true, QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C")};
    default: return {};
    }
}

// The link made, changed or read: the order points to it and waits for its payment, the history
// keeps its amount and validity, and the client is sent the link.
void GravaLinkPagamento(db::Session& s, const Pedido& d, const QString& resposta)
{
    if (resposta.trimmed().isEmpty())
        throw Falha(kVazio);
    const QString id = getCamposJsonString(resposta, QStringLiteral("id"));
    const QString url = getCamposJsonString(resposta, QStringLiteral("shortUrl"));
    const QString preco = getCamposJsonString(resposta, QStringLiteral("price"));
    const QString expira = getCamposJsonString(resposta, QStringLiteral("expirationDate"));
    Historico h;
    // LinkPagamentoVigente looks for rows with this letter; status 1 is the pending code of
    // RetornaStatusPagamento.
    h.operacao = QStringLiteral("A");
    h.status = 1;
    // The API's price is in cents: 12345 is stored as 123.45. Text that is not a number gives 0.
    h.valor = preco.toDouble() / 100.0;
    // Without an expiration date the link counts as valid for 360 hours, that is 15 days from now.
    // A date that is present but unreadable leaves the validity null.
    h.vigencia = expira.isEmpty() ? QDateTime::currentDateTime().addSecs(360 * 3600) : dataIso(expira);
    h.link = url;
    // The order, its history row and the notification are committed together.
    db::TransactionScope tx(s);
    db::Params p;
    p.set(QStringLiteral("ID_LINK"), id)
        .set(QStringLiteral("URL_LINK"), url)
        .set(QStringLiteral("PEDIDO"), d.sequencial, db::FieldType::Integer);
    s.execute(QStringLiteral("UPDATE TRELM_VEN.PEDIDO SET ID_LINK = :ID_LINK, URL_LINK = :URL_LINK, SITUACAO = 'E', "
                             "CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
              p, QStringLiteral("GravaLinkPagamento"));
    insereHistorico(s, d.sequencial, h);
    // Called after the update, so that within this transaction the order already holds the link
    // when the procedure runs.
    s.execute(QStringLiteral("BEGIN TRELM_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:PEDIDO); END;"),
              db::Params().set(QStringLiteral("PEDIDO"), d.sequencial, db::FieldType::Integer),
              QStringLiteral("GravaLinkPagamento"));
    tx.commit();
}

// The link's body: every value a text, in the order the API documents them.
QString corpoLink(const Pedido& d, bool mostraDescricao)
{
    // ordered_json keeps the members as inserted; the plain json type would sort them by name.
    nlohmann::ordered_json j;
    j["Type"] = "Asset";
    j["name"] = QStringLiteral("Pedido (%1)").arg(d.numeroPedido).toStdString();
    j["description"] = d.descricaoProdutos.toStdString();
    // Sent as the text "true", not as a boolean, and only when the link is created.
    if (mostraDescricao)
        j["showDescription"] = "true";
    // Price and weight go as the digits the query prepared: 123.45 is sent as "12345" and a weight
    // of 12.5 as "12500".
    j["price"] = d.valorTotal.toStdString();
    j["weight"] = d.peso.toStdString();
    j["shipping"] = {{"type", "Free"}};
    j["SoftDescriptor"] = (QStringLiteral("Pedido") + d.numeroPedido).toStdString();
    return QString::fromStdString(j.dump());
}

// Clearing ID_LINK makes exigeLink refuse further link calls until a new link is created. SITUACAO
// and ORDER_NUMBER_LINK stay as they are. The history row carries no amount, so the next lePedido
// reads the amount sent as 0.
void GravaExclusaoLink(db::Session& s, const Pedido& d)
{
    db::TransactionScope tx(s);
    db::Params p;
    p.set(QStringLiteral("PEDIDO"), d.sequencial, db::FieldType::Integer);
    s.execute(QStringLiteral("UPDATE TRELM_VEN.PEDIDO SET ID_LINK = NULL, URL_LINK = NULL, CARTAO_SITUACAO = 'C' "
                             "WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
              p, QStringLiteral("GravaLinkPagamento"));
    Historico h;
    h.operacao = QStringLiteral("C");
    h.status = 5;
    insereHistorico(s, d.sequencial, h);
    tx.commit();
}

// Records a payment found by its order number. Unlike GravaPagamentoIDLink it changes only the
// card's situation, not SITUACAO, and takes the validity from the payment's own finish date.
void GravaPagamentoOrderNumber(db::Session& s, const Pedido& d, const QString& resposta)
{
    const json j = le(resposta);
    // The amount comes from the first cart item, as corpoLink sends the whole order under one
    // price. It stays 0 when the cart, its items or the unit price are absent.
    QString preco = QStringLiteral("0");
    if (j.contains("cart") && j["cart"].contains("items") && j["cart"]["items"].is_array() && !j["cart"]["items"].empty()) {
        const QString t = texto(j["cart"]["items"][0], "unitPrice");
        if (!t.isEmpty())
            preco = t;
    }
    const json pagamento = j.contains("payment") ? j["payment"] : json::object();
    const int status = TCieloCheckout::RetornaStatusPagamento(texto(pagamento, "status"));
    // A pending, unfinished or unknown status writes nothing, and the operation still returns OK.
    const Desfecho f = desfecho(status, "F");
    if (!f.grava)
        return;
    Historico h;
    h.operacao = f.operacao;
    h.dataEvento = dataIso(texto(pagamento, "createdDate"));
    const QDateTime fim = dataIso(texto(pagamento, "finishedDate"));
    // 360 hours after the payment finished: one finished on 1 March at 10:00 is valid until 16
    // March at 10:00. Without a finish date the validity is stored as null.
    h.vigencia = fim.isValid() ? fim.addSecs(360 * 3600) : QDateTime();
    h.valor = preco.toDouble() / 100.0;
    h.status = status;
    h.codigoAutorizacao = texto(pagamento, "authorizationCode");
    h.bandeira = texto(pagamento, "brand");
    db::TransactionScope tx(s);
    db::Params p;
    p.set(QStringLiteral("CARTAO"), f.cartao).set(QStringLiteral("PEDIDO"), d.sequencial, db::FieldType::Integer);
    // An order without card situation keeps it: only a different one is replaced.
    s.execute(QStringLiteral("UPDATE TRELM_VEN.PEDIDO SET CARTAO_SITUACAO = :CARTAO WHERE SEQUENCIAL_PEDIDO = :PEDIDO "
                             "AND CARTAO_SITUACAO <> :CARTAO"),
              p, QStringLiteral("GravaPagamentoOrderNumber"));
    // Added even when the update above matched no row, so querying an approved payment again adds
    // another row.
    insereHistorico(s, d.sequencial, h);
    tx.commit();
}

// Records the payment found through the link, reading only the first order of the answer. Besides
// the card's situation it sets SITUACAO and stores the order number that capture and void use
// later.
void GravaPagamentoIDLink(db::Session& s, const Pedido& d, const QString& resposta)
{
    const json j = le(resposta);
    // An answer without orders leaves the database as it was, and the operation still returns OK.
    if (!j.contains("orders") || !j["orders"].is_array() || j["orders"].empty())
        return;
    const json& pedido = j["orders"][0];
    const json pagamento = pedido.contains("payment") ? pedido["payment"] : json::object();
    const int status = TCieloCheckout::RetornaStatusPagamento(texto(pagamento, "status"));
    const Desfecho f = desfecho(status, "P");
    if (!f.grava)
        return;
    Historico h;
    h.operacao = f.operacao;
    h.dataEvento = dataIso(texto(pagamento, "createdDate"));
    // Counted from the moment of the query, not from a date in the payment.
    h.vigencia = QDateTime::currentDateTime().addSecs(360 * 3600);
    h.valor = texto(pagamento, "price").toDouble() / 100.0;
    h.status = status;
    db::TransactionScope tx(s);
    // The order's own follow-up work (its payables) must not react to this update.
    s.execute(QStringLiteral("BEGIN TRELM.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
    // Turns the replication mode off on each way out of the function, exceptions included. Being
    // declared after tx, it is destroyed first: on success that is after the commit, on an
    // exception before the transaction's own cleanup.
    struct Desliga {
        db::Session& s;
        ~Desliga()
        {
            // An exception leaving a destructor would end the program, so a failure to turn the
            // mode off is swallowed.
            try {
                s.execute(QStringLiteral("BEGIN TRELM.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
            } catch (...) {
            }
        }
    } desliga{s};
    const QString numero = texto(pedido, "orderNumber");
    db::Params p;
    // An empty number is bound as null so that the NVL in the update keeps the number already
    // stored. The type is given explicitly because a null value carries none.
    p.set(QStringLiteral("NUMERO"), numero.isEmpty() ? QVariant() : QVariant(numero), db::FieldType::String)
        .set(QStringLiteral("SITUACAO"), f.situacao)
        .set(QStringLiteral("CARTAO"), f.cartao)
        .set(QStringLiteral("AGORA"), QDateTime::currentDateTime(), db::FieldType::DateTime)
        .set(QStringLiteral("PEDIDO"), d.sequencial, db::FieldType::Integer);
    s.execute(QStringLiteral("UPDATE TRELM_VEN.PEDIDO SET ORDER_NUMBER_LINK = NVL(:NUMERO, ORDER_NUMBER_LINK), "
                             "SITUACAO = :SITUACAO, CARTAO_SITUACAO = :CARTAO, DATA_ALTERACAO = :AGORA "
                             "WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
              p, QStringLiteral("GravaPagamentoIDLink"));
    insereHistorico(s, d.sequencial, h);
    tx.commit();
}

// Records a capture or a void. The status comes as a number here, not as a name, and uses the same
// codes as RetornaStatusPagamento.
void GravaTransacaoCartao(db::Session& s, const Pedido& d, const QString& resposta, bool captura)
{
    const json j = le(resposta);
    const int status = texto(j, "status").toInt();
    // For a capture, 1, 3, 4, 5, 6 and 8 throw, so only 2 and 7 are recorded as captured. A void
    // passes this block and is recorded as cancelled for any code from 1 to 8.
    if (captura) {
        QString motivo;
        switch (status) {
        case 1:
        case 6: motivo = QStringLiteral("Transação em processamento"); break;
        case 3: motivo = QStringLiteral("Transação não autorizada"); break;
        case 4: motivo = QStringLiteral("Transação expirada"); break;
        case 5: motivo = QStringLiteral("Transação cancelada pelo logista"); break;
        case 8: motivo = QStringLiteral("Transação cancelada pelo cliente"); break;
        default: break;
        }
        if (!motivo.isEmpty())
            throw Falha(QStringLiteral("Erro ao capturar a transação: ") + motivo);
    }
    // A missing or non-numeric status reads as 0 and returns here with nothing written.
    if (status < 1 || status > 8)
        return;
    db::TransactionScope tx(s);
    db::Params p;
    p.set(QStringLiteral("CARTAO"), captura ? QStringLiteral("A") : QStringLiteral("C"))
        .set(QStringLiteral("PEDIDO"), d.sequencial, db::FieldType::Integer);
    s.execute(QStringLiteral("UPDATE TRELM_VEN.PEDIDO SET CARTAO_SITUACAO = :CARTAO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"), p,
              QStringLiteral("GravaTransacaoCartao"));
    Historico h;
    h.operacao = captura ? QStringLiteral("V") : QStringLiteral("C");
    // The invoice total, which enderecoTransacao has already limited to the amount sent. With
    // 100.00 sent and an invoice of 80.00 the row holds 80.00, and the next lePedido takes that as
    // the amount sent.
    h.valor = double(d.valorTotalNota) / 100.0;
    h.status = status;
    insereHistorico(s, d.sequencial, h);
    tx.commit();
}

// Tells whether the latest validity among the order's link rows has not passed by the database's
// clock; if none of them has a validity, the delivery date decides. Without link rows the
// aggregates still return one row, with a count of 0, and the result is false.
bool LinkPagamentoVigente(db::Session& s, qlonglong pedido)
{
    db::Params p;
    p.set(QStringLiteral("PEDIDO"), pedido, db::FieldType::Integer);
    const db::Result r = s.execute(
        QStringLiteral("SELECT CASE WHEN NVL(MAX(H.VIGENCIA_AUTORIZACAO), MAX(P.DATA_ENTREGA)) >= SYSDATE THEN 1 ELSE 0 END "
                       "VIGENTE, COUNT(H.ID_HISTORICO_TRANSACAO_CARTAO) QUANTOS "
                       "FROM TRELM_VEN.HISTORICO_TRANSACAO_CARTAO H "
                       "INNER JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = H.SEQUENCIAL_PEDIDO "
                       "WHERE H.SEQUENCIAL_PEDIDO = :PEDIDO AND H.OPERACAO = 'A'"),
        p, QStringLiteral("LinkPagamentoVigente"));
    return r.rowCount() && r.value(0, 1).toInt() > 0 && r.value(0, 0).toInt() == 1;
}

} // namespace

// What differs between the operations. They initialise it by position, so moving a member means
// changing each of them. executa calls verifica first, then corpo and endereco while building the
// request, and grava last.
struct TCieloCheckout::Operacao {
    // Used to test whether the resource is enabled, to look up the service's name, and as an
    // argument of the request.
    QString recurso;
    QString letra; // method of the call and of its log row
    // Refuses the operation by throwing; may be null when there is nothing to check.
    std::function<void(const Pedido&)> verifica;
    // Must be set, as must grava: executa calls both without testing them.
    std::function<QString(const Pedido&)> endereco;
    std::function<void(db::Session&, const Pedido&, const QString&)> grava;
    bool recursoObrigatorio = false; // a disabled resource is an error, not an empty answer
    // When set, the request is told whether the link is still valid by LinkPagamentoVigente;
    // otherwise it receives true.
    bool vigencia = false;
    std::function<QString(const Pedido&)> corpo; // none: an empty object
    bool atualizaPreAutorizacao = false;      // the order's pre-authorised share first
};

// Turns a status name, Portuguese or English, into its code: "Paid" becomes "PAID" and gives 2. A
// name not in the table, the empty one included, gives 0, which desfecho treats as nothing to
// record.
int TCieloCheckout::RetornaStatusPagamento(const QString& nome)
{
    // Only the ASCII letters are turned into capitals.
    QString n = nome;
    for (QChar& c : n)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    static const QList<QPair<int, QStringList>> tabela{
        {1, {"PENDENTE", "PENDING"}},
        {2, {"PAGO", "PAID"}},
        {3, {"NEGADO", "DENIED"}},
        {4, {"EXPIRADO", "EXPIRED"}},
        {5, {"CANCELADO", "CANCELED", "ANULADO", "VOIDED"}},
        {6, {QString::fromUtf8("NÃO FINALIZADO"), "NOT FINISHED"}},
        {7, {"AUTORIZADO", "AUTHORIZED"}},
        {8, {"CHARGEBACK"}},
    };
    for (const auto& [codigo, nomes] : tabela)
        if (nomes.contains(n))
            return codigo;
    return 0;
}

// Runs one operation from the order's reading to the recording. Returns OK, the connection's own
// result when it is not OK, or the message of a std::exception raised on the way. AJsonRetorno is
// set only once a request was made; before that it keeps the caller's value.
QString TCieloCheckout::executa(const QString& AIdPedido, QString& AJsonRetorno, const Operacao& op)
{
    try {
        TTolvemarCheckoutConn conn(dataBase_);
        db::Session& s = conn.Conexao();
        // Text that is not a number becomes 0, which skips the share update and leaves the lookup
        // to lePedido.
        const qlonglong sequencial = AIdPedido.trimmed().toLongLong();
        // Comes before lePedido because that query computes the link's amount from the
        // pre-authorisation. It commits on its own, so the new share stays even if the request
        // fails afterwards.
        if (op.atualizaPreAutorizacao && sequencial != 0) {
            db::TransactionScope tx(s);
            s.execute(QStringLiteral("BEGIN TRELM_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO(:PEDIDO); END;"),
                      db::Params().set(QStringLiteral("PEDIDO"), sequencial, db::FieldType::Integer),
                      QStringLiteral("ATUALIZA_PERC_PRE_AUTORIZACAO"));
            tx.commit();
        }
        const Pedido d = lePedido(s, sequencial);
        // Checked before the token and the request, so a refused order causes no call to the API.
        if (op.verifica)
            op.verifica(d);
        QString resposta;
        // When the resource is disabled, resposta stays empty. The recorders that read the answer
        // then throw kVazio; the deletion does not read it and therefore sets recursoObrigatorio.
        if (conn.RecursoHabilitado(d.idApi, op.recurso)) {
            // Must come before the request, which authenticates with the stored token.
            ObterToken(conn, d.idApi);
            int status = 0;
            const QString r = conn.RequestJson(d.idApi, op.letra, conn.RetornaNomeServico(d.idApi, op.recurso),
                                               op.recurso, AIdPedido, op.corpo ? op.corpo(d) : QStringLiteral("{}"), op.endereco(d), status,
                                               resposta, op.letra, TAutenticacao::OAUTH2, op.vigencia,
                                               op.vigencia ? LinkPagamentoVigente(s, d.sequencial) : true);
            // Set before the result is tested, so the caller also gets the body of a failed call.
            AJsonRetorno = resposta;
            if (r != QLatin1String("OK"))
                return r;
        } else if (op.recursoObrigatorio) {
            // Nothing was asked of the API: nothing is recorded as done.
            throw Falha(QStringLiteral("Recurso %1 não habilitado na API do Checkout, Verifique.").arg(op.recurso));
        }
        // Runs after the API has answered: an error raised here is returned as text although the
        // remote side may already have acted.
        op.grava(s, d, resposta);
        return QStringLiteral("OK");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

namespace {

// Used by the operations whose address starts with the link's id. Without it a blank id would lead
// to the same empty address that creating a link uses.
void exigeLink(const Pedido& d)
{
    if (d.idLink.trimmed().isEmpty())
        throw Falha(QStringLiteral("ID Link Checkout Cielo não localizado, Verifique."));
}

// Capture and void: never more than the amount sent; a smaller invoice total goes as the amount.
QString enderecoTransacao(const Pedido& d, const char* acao)
{
    // Both amounts are in cents. With 10000 sent, an invoice of 12000 is refused, one of 8000
    // gives "/capture?amount=8000" after the order number, and one of 10000 gives no amount at
    // all.
    if (d.valorEnviado < d.valorTotalNota)
        throw Falha(QStringLiteral("O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de "
                                   "Crédito, Verifique."));
    QString e = d.orderNumberLink + u'/' + QString::fromLatin1(acao);
    if (d.valorEnviado != d.valorTotalNota)
        e += QStringLiteral("?amount=") + QString::number(d.valorTotalNota);
    return e;
}

} // namespace

// Needs no earlier link and does not look for one: the id in the answer replaces any id the order
// holds.
QString TCieloCheckout::CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    Operacao op{QStringLiteral("CriarLinkPagamento"), QStringLiteral("I"), nullptr, [](const Pedido&) { return QString(); },
                &GravaLinkPagamento};
    op.corpo = [](const Pedido& d) { return corpoLink(d, true); };
    op.atualizaPreAutorizacao = true;
    return executa(AIdPedido, AJsonRetorno, op);
}

// Sends the order's current price, weight and items without showDescription, and does not
// recompute the pre-authorised share first.
QString TCieloCheckout::AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    Operacao op{QStringLiteral("AtualizarLinkPagamento"), QStringLiteral("U"), &exigeLink,
                [](const Pedido& d) { return d.idLink; }, &GravaLinkPagamento};
    op.corpo = [](const Pedido& d) { return corpoLink(d, false); };
    return executa(AIdPedido, AJsonRetorno, op);
}

// Reading also writes: the answer is stored as after a creation, with the order's link and
// situations set again and a new history row.
QString TCieloCheckout::ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    Operacao op{QStringLiteral("ConsultarLinkPagamento"), QStringLiteral("G"), &exigeLink,
                [](const Pedido& d) { return d.idLink; }, &GravaLinkPagamento};
    return executa(AIdPedido, AJsonRetorno, op);
}

// The last initialiser is recursoObrigatorio. GravaExclusaoLink ignores the answer, so without it
// a disabled resource would clear the link here while it still existed at the API.
QString TCieloCheckout::ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    Operacao op{QStringLiteral("ExcluirLinkPagamento"), QStringLiteral("D"), &exigeLink,
                [](const Pedido& d) { return d.idLink; },
                [](db::Session& s, const Pedido& d, const QString&) { GravaExclusaoLink(s, d); }, true};
    return executa(AIdPedido, AJsonRetorno, op);
}

// The only operation that passes on the link's validity. Its recorder stores the order number, so
// it has to find a payment before the order-number query, capture or void can be used.
QString TCieloCheckout::ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno)
{
    Operacao op{QStringLiteral("ConsultarPagamentoIDLink"), QStringLiteral("G"), &exigeLink,
                [](const Pedido& d) { return d.idLink + QStringLiteral("/payments"); }, &GravaPagamentoIDLink};
    op.vigencia = true;
    return executa(AIdPedido, AJsonRetorno, op);
}

QString TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno)
{
    Operacao op{QStringLiteral("ConsultarPagamentoCheckoutOrderNumber"), QStringLiteral("G"),
                [](const Pedido& d) {
                    if (d.orderNumberLink.isEmpty())
                        throw Falha(QStringLiteral("Order Number Link não gerado para o pedido, Verifique."));
                },
                [](const Pedido& d) { return d.orderNumberLink; }, &GravaPagamentoOrderNumber};
    return executa(AIdPedido, AJsonRetorno, op);
}

QString TCieloCheckout::CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno)
{
    // Filled by the check and returned by the address function. Both hold it by reference, which
    // works because executa finishes before this method returns. Building it in the check makes
    // the amount comparison run before any call.
    QString endereco;
    Operacao op{QStringLiteral("CapturarTransacao"), QStringLiteral("U"),
                [&endereco](const Pedido& d) { endereco = enderecoTransacao(d, "capture"); },
                [&endereco](const Pedido&) { return endereco; },
                [](db::Session& s, const Pedido& d, const QString& r) { GravaTransacaoCartao(s, d, r, true); }};
    return executa(AIdPedido, AJsonRetorno, op);
}

QString TCieloCheckout::CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno)
{
    QString endereco;
    Operacao op{QStringLiteral("CancelarTransacao"), QStringLiteral("U"),
                [&endereco](const Pedido& d) {
                    // Tested before the amounts, so a repeated void gets this message and not one
                    // about the invoice total. The same situation is left by a deleted link and by
                    // a payment found expired, cancelled or charged back.
                    if (d.cartaoSituacao == QLatin1String("C"))
                        throw Falha(QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique."));
                    endereco = enderecoTransacao(d, "void");
                },
                [&endereco](const Pedido&) { return endereco; },
                [](db::Session& s, const Pedido& d, const QString& r) { GravaTransacaoCartao(s, d, r, false); }};
    return executa(AIdPedido, AJsonRetorno, op);
}

} // namespace trelm::integrations
