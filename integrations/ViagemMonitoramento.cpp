/*
 * Sends a romaneio as a trip to the SiviraFull web service, or cancels it there, and records the
 * outcome on the romaneio. For a sending, the company's parameters are checked first, then
 * MontaViagem fills a tree of trip, deliveries, invoices and items from a few whole-trip queries
 * matched in memory. An XML copy of the tree is written, the tree itself goes to the service, and
 * the answer decides the status that is stored. A cancellation takes the same path without the
 * tree. Values to be added up are held as whole millionths and become decimals when they enter the
 * message. Once the parameters are read, failures reach the caller as text in mensagem, not as
 * exceptions.
 */
#include "integrations/ViagemMonitoramento.h"

#include "integrations/U_IntegracaoMonitoramentoViagens.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "service_proxies/ServicoViagem.h"

#include <QTextEdit>
#include <QTimeZone>
#include <QXmlStreamWriter>

#include <cmath>
#include <map>
#include <optional>
#include <cstdlib>

namespace trelm::integrations {

namespace sv = service_proxies::SiviraFull;

namespace {

const QString kSoapEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Whatever is not ImportarViagem comes out as CancelarViagem, so a further operation in TServico
// would need its own branch here. The name becomes an element of the XML copies.
QString nomeServico(TServico s)
{
    return s == TServico::ImportarViagem ? QStringLiteral("ImportarViagem") : QStringLiteral("CancelarViagem");
}

// ---- exact decimals ----------------------------------------------------------------------

// A column's number in millionths, exactly from its text (money and weights fit well).
qint64 milionesimos(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return 0;
    QString t = v.toString().trimmed();
    // Text in exponent form has no plain digits to split, so it is rewritten with six places
    // first: "1.5e-3" becomes "0.001500".
    if (t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        t = QString::number(v.toDouble(), 'f', 6);
    // The sign is taken off and put back at the end, so that whole part and fraction add up in the
    // same direction. Without this "-0.5" would lose its sign, because its whole part is just 0.
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    const QString inteira = ponto < 0 ? t : t.left(ponto);
    QString fracao = ponto < 0 ? QString() : t.mid(ponto + 1);
    // The seventh decimal decides the rounding. "12.3456785" splits into "12" and "3456785"; the
    // seventh digit is 5, so the result is 12000000 + 345678 + 1 = 12345679.
    bool arredonda = fracao.size() > 6 && fracao.at(6) >= QLatin1Char('5');
    // Padding on the right gives the digits their weight: the "5" of "12.5" becomes "500000",
    // making 12500000 in all. Unpadded it would count as five millionths.
    fracao = fracao.left(6).leftJustified(6, QLatin1Char('0'));
    qint64 n = (inteira.isEmpty() ? 0 : inteira.toLongLong()) * 1000000 + fracao.toLongLong() + (arredonda ? 1 : 0);
    return negativo ? -n : n;
}

// Millionths as a decimal with one place ("0.0"), half away from zero.
soap::Decimal umaCasa(qint64 m)
{
    // Half a tenth is added to the absolute value before dividing, so both signs round alike:
    // 1250000 gives 13 and "1.3", -1250000 gives "-1.3". For -40000 the result d is 0 and the sign
    // is dropped, giving "0.0" and not "-0.0".
    const qint64 d = (std::llabs(m) + 50000) / 100000;
    const QString t = QStringLiteral("%1%2.%3").arg(m < 0 && d ? QStringLiteral("-") : QString()).arg(d / 10).arg(d % 10);
    return soap::Decimal::fromText(t);
}

// Keeps the column's own digits, with no rounding to six places unless the text is in exponent
// form. That is why single values go through here, while milionesimos serves the sums.
soap::Decimal exato(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return soap::Decimal();
    QString t = v.toString().trimmed();
    if (t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        t = QString::number(v.toDouble(), 'f', 6);
    return soap::Decimal::fromText(t);
}

// A column's date-time handed to the message as UTC, unchanged.
soap::DateTime utc(const QDateTime& d)
{
    // The clock time is relabelled, not converted: a column holding 08:00 is sent as 08:00 UTC.
    // Converting with toUTC would shift it by the machine's offset.
    return soap::DateTime::fromQDateTime(QDateTime(d.date(), d.time(), QTimeZone::utc()));
}

QString texto(const db::Result& q, int linha, const char* coluna)
{
    const QVariant v = q.value(linha, QString::fromLatin1(coluna));
    return v.isNull() ? QString() : v.toString();
}

// ---- the trip's queries ------------------------------------------------------------------

// The romaneios of the trip: the romaneio itself unless it has transshipments, and its
// transshipment romaneios.
const char* const kConjunto =
    "(SELECT RX.SEQUENCIAL_ROMANEIO FROM TRELM_VEN.ROMANEIO RX WHERE RX.SEQUENCIAL_ROMANEIO = :ROMANEIO "
    "AND NVL(RX.POSSUI_ROMANEIO_TRANSBORDO, 0) = 0 "
    "UNION SELECT RT.SEQUENCIAL_ROMANEIO FROM TRELM_VEN.ROMANEIO RT WHERE RT.SEQUENCIAL_ROMANEIO_MESTRE = :ROMANEIO "
    "AND RT.TRANSBORDO_CARGA = 1)";

// The choice depends on whether the order has a delivery place, not on the column's content: a
// null LE.BAIRRO is not replaced by the client's. The one argument fills both %1 marks, and the
// query that uses the text must have the aliases P, LE and C.
QString escolhe(const char* coluna)
{
    return QStringLiteral("CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.%1 ELSE C.%1 END").arg(QLatin1String(coluna));
}

// The company, its parameters, the sales region, the CEP and the city are inner joins, so a
// romaneio lacking one of them gives no row and MontaViagem fills nothing. Driver, driver's entity
// and weighing are outer joins and may come back null.
db::Result cabecalho(db::Session& s, double romaneio)
{
    db::Params p;
    p.set(QStringLiteral("ROMANEIO"), romaneio);
    return s.execute(QStringLiteral(
        "SELECT R.SEQUENCIAL_ROMANEIO, E.CGC, R.SEQUENCIAL_TRANSPORTADORA, CI.CODIGO_MUNICIPIO_IBGE, "
        "R.SEQUENCIAL_REGIAO_VENDA, RV.NOME REGIAO, PA.TEMPERATURA_MINIMA, PA.TEMPERATURA_MAXIMA, F.NOME MOTORISTA, "
        "R.PLACA_VEICULO, EN.FONE, PA.TIPO_MONITORAMENTO, PE.PESO_BRUTO "
        "FROM TRELM_VEN.ROMANEIO R "
        "INNER JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
        "INNER JOIN TRELM_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
        "INNER JOIN TRELM_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA "
        "INNER JOIN TRELM_FIN.CEP CE ON CE.CEP = E.CEP "
        "INNER JOIN TRELM_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE "
        "LEFT OUTER JOIN TRELM_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA "
        "LEFT OUTER JOIN TRELM_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE "
        "LEFT OUTER JOIN TRELM_PEC.PESAGEM PE ON PE.ID_PESAGEM = R.ID_PESAGEM "
        "WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO"), p, QStringLiteral("Q_Viagem"));
}

// Gives one row per delivery. Orders are grouped by delivery place or, without one, by client; the
// 'C' prefix keeps client 15 apart from place 15. The MAX calls only pick one value per group,
// except in ESTIMATIVA, where the outer MAX runs over all groups, so each row carries the latest
// date of the whole trip.
db::Result entregas(db::Session& s, double romaneio)
{
    db::Params p;
    p.set(QStringLiteral("ROMANEIO"), romaneio);
    const QString sql = QStringLiteral(
        "SELECT MAX(CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN TO_CHAR(LE.CODIGO_LOCAL) ELSE C.CGC END) CODIGO, "
        "MAX(C.RAZAO_SOCIAL) REFERENCIA, "
        "MAX(CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.ENDERECO || ' ' || LE.NUMERO "
        "ELSE C.ENDERECO || ' ' || C.NUMERO END) ENDERECO, "
        "MAX(%1) BAIRRO, MAX(%2) CIDADE, MAX(NVL(%3, '0')) LATITUDE, MAX(NVL(%4, '0')) LONGITUDE, "
        "MAX(P.ORDEM_CARREGAMENTO) SEQUENCIA, MAX(C.CODIGO_CLIENTE) CODIGO_CLIENTE, "
        "MAX(NVL(P.SEQUENCIAL_LOCAL_ENTREGA, 0)) SEQUENCIAL_LOCAL_ENTREGA, "
        "MAX(MAX(NVL(P.DATA_ENTREGA, NS.DATA_SAIDA))) OVER () ESTIMATIVA "
        "FROM TRELM_MAT.NOTA_SAIDA NS "
        "INNER JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
        "INNER JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        "LEFT OUTER JOIN TRELM_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA "
        "WHERE NS.SITUACAO = 'I' AND P.SEQUENCIAL_ROMANEIO IN %5 "
        "GROUP BY CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN TO_CHAR(P.SEQUENCIAL_LOCAL_ENTREGA) "
        "ELSE 'C' || TO_CHAR(C.CODIGO_CLIENTE) END "
        "ORDER BY MAX(P.ORDEM_CARREGAMENTO)")
                            .arg(escolhe("BAIRRO"), escolhe("CIDADE"), escolhe("LATITUDE"), escolhe("LONGITUDE"),
                                 QLatin1String(kConjunto));
    return s.execute(sql, p, QStringLiteral("Q_Entregas"));
}

// The trip's authorised invoices whose order has a representative, in invoice order; each
// delivery takes its own in memory (montaViagem).
db::Result notas(db::Session& s, double romaneio)
{
    db::Params p;
    p.set(QStringLiteral("ROMANEIO"), romaneio);
    // LOCAL is 0 for an order without a delivery place, the same convention entregas uses for
    // SEQUENCIAL_LOCAL_ENTREGA. MontaViagem relies on both to match invoices to deliveries.
    const QString sql = QStringLiteral(
        "SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SERIE, NS.OBSERVACOES_CORPO || ' ' || NS.OBSERVACOES_ADICIONAIS "
        "OBSERVACOES, NS.PESO_BRUTO PESO, NS.PESO_LIQUIDO, NS.VALOR_TOTAL VALOR, P.CODIGO_REPRESENTANTE, "
        "RP.RAZAO_SOCIAL NOME_VENDEDOR, RP.FONE FONE_VENDEDOR, RP.E_MAIL EMAIL_VENDEDOR, C.RAZAO_SOCIAL REFERENCIA, "
        "P.ORDEM_CARREGAMENTO, NVL(P.DATA_ENTREGA, NS.DATA_SAIDA) ESTIMATIVA, NVL(P.SEQUENCIAL_LOCAL_ENTREGA, 0) LOCAL, "
        "P.CODIGO_CLIENTE "
        "FROM TRELM_MAT.NOTA_SAIDA NS "
        "INNER JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
        "INNER JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        "INNER JOIN TRELM_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE "
        "WHERE NS.SITUACAO = 'I' AND NS.SEQUENCIAL_ROMANEIO IN %1 "
        "ORDER BY NS.SEQUENCIAL_NOTA_SAIDA").arg(QLatin1String(kConjunto));
    return s.execute(sql, p, QStringLiteral("Q_NotasFiscais"));
}

// The product lines of the trip's authorised invoices, invoice by invoice.
db::Result itens(db::Session& s, double romaneio)
{
    db::Params p;
    p.set(QStringLiteral("ROMANEIO"), romaneio);
    // Sorting by invoice first is required: MontaViagem keeps each invoice's lines as one range of
    // rows, and scattered lines would make the ranges overlap. The unit is the line's own or, when
    // that is null, the product's.
    return s.execute(QStringLiteral(
        "SELECT I.SEQUENCIAL_NOTA_SAIDA, NS.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, "
        "I.PESO, I.QUANTIDADE, UM.DESCRICAO UNIDADE, I.VALOR_UNITARIO "
        "FROM TRELM_VEN.ITEM_SAIDA_PRODUTO I "
        "INNER JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND NS.SITUACAO = 'I' "
        "INNER JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "INNER JOIN TRELM_MAT.UNIDADE_MEDIDA UM "
        "ON UM.CODIGO_UNIDADE_MEDIDA = NVL(I.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_MEDIDA) "
        "WHERE NS.SEQUENCIAL_ROMANEIO IN %1 "
        "ORDER BY I.SEQUENCIAL_NOTA_SAIDA, I.ID_ITEM_SAIDA_PRODUTO").arg(QLatin1String(kConjunto)),
        p, QStringLiteral("Q_ItensNotasFiscais"));
}

// Two queries are merged under the key (order, product). Invoice lines of the same product on the
// same order therefore share one summary, with the totals of all the order items behind it.
std::map<std::pair<qint64, qint64>, ResumoLotes> resumoLotes(db::Session& s, double romaneio)
{
    db::Params p;
    p.set(QStringLiteral("ROMANEIO"), romaneio);
    const QString pedidos = QStringLiteral(
        "IP.SEQUENCIAL_PEDIDO IN (SELECT N.SEQUENCIAL_PEDIDO FROM TRELM_MAT.NOTA_SAIDA N WHERE N.SITUACAO = 'I' "
        "AND N.SEQUENCIAL_ROMANEIO IN %1)").arg(QLatin1String(kConjunto));
    // TARA_UM is left without NVL on purpose of the fallback: it stays null when no lot has a
    // tare, and montaItens then takes TARA_DOIS. PESO_LOTES does become 0 without lots, which
    // montaItens reads as "use the shipped weight".
    const db::Result lotes = s.execute(QStringLiteral(
        "SELECT IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO, MIN(LE.DATA_PRODUCAO) DATA_PRODUCAO, "
        "MIN(LE.DATA_VALIDADE) DATA_VALIDADE, NVL(SUM(IPL.PESO), 0) PESO_LOTES, SUM(IPL.TARA_TOTAL) TARA_UM, "
        "SUM(NVL(IPL.QUANTIDADE, 0) * NVL(PP.EMBALAGEM_INDIVIDUAL, 0) + NVL(EM.PESO, 0) + NVL(PP.EMBALAGEM_COLETIVA, 0)) "
        "TARA_DOIS "
        "FROM TRELM_VEN.ITEM_PEDIDO IP "
        "INNER JOIN TRELM_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
        "LEFT OUTER JOIN TRELM_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO "
        "LEFT OUTER JOIN TRELM_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE "
        "LEFT OUTER JOIN TRELM_VEN.EMBALAGEM EM ON EM.ID_EMBALAGEM = PP.ID_EMBALAGEM "
        "WHERE %1 GROUP BY IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO").arg(pedidos),
        p, QStringLiteral("Q_Lotes"));
    // Kept apart from the lots query, where an order item repeats once per lot and its weight
    // would be added that many times. Mode 'B' takes the gross quantity as it is; otherwise
    // packaging is added to the net, except for class 'CCO'. With net 100, 10 packages of 0.1,
    // EM.PESO 0.5, TARA_PRODUCAO 0.5 and QUANTIDADE_FATURAR 5, the result is 100 + (1 + 0.5 + 0.5)
    // * 5 = 110.
    const db::Result embarcado = s.execute(QStringLiteral(
        "SELECT IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO, "
        "SUM(CASE WHEN IP.MODO_EMBARQUE = 'B' THEN NVL(IP.QUANTIDADE_PESO_BRUTO, 0) "
        "ELSE NVL(IP.QUANTIDADE_PESO, 0) + CASE WHEN PP.TIPO_CLASSIFICACAO = 'CCO' THEN 0 "
        "ELSE (NVL(PP.EMBALAGEM_INDIVIDUAL, 0) * NVL(IP.QUANTIDADE_EMBALAGEM, 0) + NVL(EM.PESO, 0) "
        "+ NVL(PP.TARA_PRODUCAO, 0)) * NVL(IP.QUANTIDADE_FATURAR, 0) END END) PESO_EMBARCADO "
        "FROM TRELM_VEN.ITEM_PEDIDO IP "
        "INNER JOIN TRELM_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
        "LEFT OUTER JOIN TRELM_VEN.EMBALAGEM EM ON EM.ID_EMBALAGEM = PP.ID_EMBALAGEM "
        "WHERE %1 GROUP BY IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO").arg(pedidos),
        p, QStringLiteral("Q_PesoEmbarcado"));
    std::map<std::pair<qint64, qint64>, ResumoLotes> r;
    auto chave = [](const db::Result& q, int i) {
        return std::make_pair(q.value(i, QStringLiteral("SEQUENCIAL_PEDIDO")).toLongLong(),
                              q.value(i, QStringLiteral("SEQUENCIAL_PRODUTO")).toLongLong());
    };
    for (int i = 0; i < lotes.rowCount(); ++i) {
        ResumoLotes& x = r[chave(lotes, i)];
        x.producao = lotes.value(i, QStringLiteral("DATA_PRODUCAO"));
        x.validade = lotes.value(i, QStringLiteral("DATA_VALIDADE"));
        x.taraUm = lotes.value(i, QStringLiteral("TARA_UM"));
        x.taraDois = lotes.value(i, QStringLiteral("TARA_DOIS"));
        x.pesoLotes = milionesimos(lotes.value(i, QStringLiteral("PESO_LOTES")));
    }
    // operator[] creates the entry when the lots query had no row for the key, so neither result
    // has to contain the other's keys.
    for (int i = 0; i < embarcado.rowCount(); ++i)
        r[chave(embarcado, i)].pesoEmbarcado = milionesimos(embarcado.value(i, QStringLiteral("PESO_EMBARCADO")));
    return r;
}

// The items of one invoice: rows [inicio, fim) of the trip's item lines.
std::vector<std::unique_ptr<sv::Item>> montaItens(const db::Result& q, int inicio, int fim,
                                                  const std::map<std::pair<qint64, qint64>, ResumoLotes>& resumo)
{
    std::vector<std::unique_ptr<sv::Item>> r;
    // Read once, so that the days of validity of all the invoice's items are counted from the same
    // instant.
    const QDateTime agora = DataServidor();
    for (int i = inicio; i < fim; ++i) {
        auto it = std::make_unique<sv::Item>();
        it->SetCodigo(texto(q, i, "CODIGO_PRODUTO"));
        it->SetDescricao(texto(q, i, "DESCRICAO"));
        it->SetPesoUnitario(exato(q.value(i, QStringLiteral("PESO"))));
        it->SetQuantidade(exato(q.value(i, QStringLiteral("QUANTIDADE"))));
        // Numbering restarts at 1 in each invoice: with inicio 7, row 7 gets 1 and row 9 gets 3.
        it->SetSequencia(i - inicio + 1);
        it->SetUnidade(texto(q, i, "UNIDADE"));
        it->SetValorUnitario(exato(q.value(i, QStringLiteral("VALOR_UNITARIO"))));
        it->SetCubagemUnitaria(soap::Decimal());
        it->SetPesoLiquidoUnitario(soap::Decimal());
        // Used when no summary exists for the line's order and product. It is static so that the
        // reference l has a lasting object to point at, and its null dates leave FabricadoEm and
        // ValidoAte unset below.
        static const ResumoLotes kNenhum;
        const auto achado = resumo.find({q.value(i, QStringLiteral("SEQUENCIAL_PEDIDO")).toLongLong(),
                                         q.value(i, QStringLiteral("SEQUENCIAL_PRODUTO")).toLongLong()});
        const ResumoLotes& l = achado == resumo.end() ? kNenhum : achado->second;
        const QVariant& validade = l.validade;
        const QVariant& fabricacao = l.producao;
        it->SetDiasValidade(DiasAteValidade(agora, validade.isNull() ? QDateTime() : validade.toDateTime()));
        if (!fabricacao.isNull())
            it->SetFabricadoEm(utc(fabricacao.toDateTime()));
        it->SetLote(QStringLiteral(" "));
        // With lots, the gross weight is their weight plus the tare, the first tare that is not
        // null. Lots of 100, a null taraUm and a taraDois of 2.5 give 2500000 + 100000000 =
        // 102500000, sent as "102.500000". When the lots weigh 0, the shipped weight is taken as
        // it is, since it already includes the packaging.
        const qint64 bruto = l.pesoLotes == 0 ? l.pesoEmbarcado
                                              : milionesimos(l.taraUm.isNull() ? l.taraDois : l.taraUm) + l.pesoLotes;
        it->SetPesoTotalBruto(soap::Decimal::fromText(QString::number(double(bruto) / 1e6, 'f', 6)));
        it->SetPesoTotalLiquido(exato(q.value(i, QStringLiteral("PESO"))));
        if (!validade.isNull())
            it->SetValidoAte(utc(validade.toDateTime()));
        r.push_back(std::move(it));
    }
    return r;
}

// The shortest decimal text of a decimal: no trailing zeros, no trailing point.
QString decimalCurto(const soap::Decimal& d)
{
    QString t = d.text();
    // Zeros are cut only after a point, so "100" stays whole while "12.500" becomes "12.5" and
    // "3.000" becomes "3". A text such as "-0.00" is cut down to "-0", which the last line turns
    // into "0".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

} // namespace

// Gives callers the same summary MontaViagem uses, keyed by order and product, with its weights in
// millionths.
std::map<std::pair<qint64, qint64>, ResumoLotes> ResumoLotesViagem(double romaneio) { return resumoLotes(Database1(), romaneio); }

// ---- filling the trip --------------------------------------------------------------------

void MontaViagem(sv::Viagem& viagem, double romaneio)
{
    db::Session& s = Database1();
    const db::Result h = cabecalho(s, romaneio);
    // Without a header row the trip stays as the caller passed it, and no error is raised.
    if (h.rowCount() == 0)
        return;
    viagem.SetIdentificador(texto(h, 0, "SEQUENCIAL_ROMANEIO"));
    viagem.SetIdCliente(0);
    viagem.SetIdRariridoza(0);
    viagem.SetIdUnidade(0);
    viagem.SetIdCooperativa(0);
    viagem.SetCNPJUnidade(texto(h, 0, "CGC"));
    // Null numbers read with toInt become 0, here and in the temperatures below.
    viagem.SetIdTransportadora(h.value(0, QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).toInt());
    viagem.SetCodigoOrigem(texto(h, 0, "CODIGO_MUNICIPIO_IBGE"));
    viagem.SetOrigem(QStringLiteral(" "));
    viagem.SetProduto(QStringLiteral(" "));
    viagem.SetObservacoes(QStringLiteral(" "));
    viagem.SetCodigoDestino(texto(h, 0, "SEQUENCIAL_REGIAO_VENDA"));
    viagem.SetDestino(texto(h, 0, "REGIAO"));
    viagem.SetTemperaturaMinima(h.value(0, QStringLiteral("TEMPERATURA_MINIMA")).toInt());
    viagem.SetTemperaturaMaxima(h.value(0, QStringLiteral("TEMPERATURA_MAXIMA")).toInt());
    viagem.SetMotorista(texto(h, 0, "MOTORISTA"));
    viagem.SetPlaca(texto(h, 0, "PLACA_VEICULO"));
    viagem.SetFoneMotorista(texto(h, 0, "FONE"));
    viagem.SetTipo(texto(h, 0, "TIPO_MONITORAMENTO"));
    viagem.SetPeso(exato(h.value(0, QStringLiteral("PESO_BRUTO"))));
    viagem.SetCubagem(soap::Decimal());
    viagem.SetViagemPrioritaria(0);

    // Each query covers the whole trip and runs once. The loops below match the rows in memory, so
    // the number of queries does not grow with the deliveries and invoices.
    const db::Result e = entregas(s, romaneio);
    const db::Result n = notas(s, romaneio);
    const db::Result it = itens(s, romaneio);
    const auto resumo = resumoLotes(s, romaneio);
    // Each invoice's rows of the item lines (they come invoice by invoice).
    std::map<qint64, std::pair<int, int>> linhas;
    for (int k = 0; k < it.rowCount(); ++k) {
        const qint64 nota = it.value(k, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).toLongLong();
        // The first line of an invoice opens the range [k, k + 1) and later lines only push its
        // end. Rows 0 to 2 of invoice 50 and rows 3 and 4 of invoice 51 give 50 -> [0, 3) and 51
        // -> [3, 5).
        auto [pos, novo] = linhas.try_emplace(nota, k, k + 1);
        if (!novo)
            pos->second.second = k + 1;
    }
    std::vector<std::unique_ptr<sv::Entrega>> lista;
    qint64 valorViagem = 0;
    QDateTime inicio, fim;
    for (int i = 0; i < e.rowCount(); ++i) {
        auto en = std::make_unique<sv::Entrega>();
        const QDateTime estimativa = e.value(i, QStringLiteral("ESTIMATIVA")).toDateTime();
        en->SetSequencia(e.value(i, QStringLiteral("SEQUENCIA")).toInt());
        en->SetCodigo(texto(e, i, "CODIGO"));
        en->SetReferencia(texto(e, i, "REFERENCIA"));
        en->SetLatitude(exato(e.value(i, QStringLiteral("LATITUDE"))));
        en->SetLongitude(exato(e.value(i, QStringLiteral("LONGITUDE"))));
        if (estimativa.isValid()) {
            en->SetEstimativaInicio(utc(estimativa));
            en->SetEstimativaFim(utc(estimativa));
            // Keeps the earliest and latest estimate for the trip itself. As entregas puts the
            // same date on every row, the two come out equal; they would differ only if that query
            // gave each delivery its own date.
            if (!inicio.isValid() || estimativa < inicio)
                inicio = estimativa;
            if (!fim.isValid() || estimativa > fim)
                fim = estimativa;
        }
        en->SetCubagem(soap::Decimal());
        en->SetEndereco(texto(e, i, "ENDERECO"));
        en->SetBairro(texto(e, i, "BAIRRO"));
        en->SetCidade(texto(e, i, "CIDADE"));

        // The delivery's invoices: those of its delivery place, or, for a client without one,
        // the client's invoices whose order has no place.
        const qint64 local = e.value(i, QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).toLongLong();
        const qint64 cliente = e.value(i, QStringLiteral("CODIGO_CLIENTE")).toLongLong();
        std::vector<int> daEntrega;
        QDateTime estimativaNotas;
        for (int k = 0; k < n.rowCount(); ++k) {
            const qint64 l = n.value(k, QStringLiteral("LOCAL")).toLongLong();
            // The test l == 0 keeps an invoice out of the client's own delivery when its order has
            // a place. If client 7 has one order for place 3 and one without a place, each invoice
            // lands in one delivery; without the test the first would be listed in both.
            if (local != 0 ? l == local : (l == 0 && n.value(k, QStringLiteral("CODIGO_CLIENTE")).toLongLong() == cliente)) {
                daEntrega.push_back(k);
                const QDateTime d = n.value(k, QStringLiteral("ESTIMATIVA")).toDateTime();
                if (d.isValid() && (!estimativaNotas.isValid() || d > estimativaNotas))
                    estimativaNotas = d;
            }
        }
        std::vector<std::unique_ptr<sv::NotaFiscal>> nfs;
        qint64 valor = 0, peso = 0;
        // A second pass is needed because each invoice carries the latest estimate among all of
        // the delivery's invoices, known only when the first pass has ended.
        for (const int k : daEntrega) {
            auto nf = std::make_unique<sv::NotaFiscal>();
            const QDateTime& est = estimativaNotas;
            nf->SetDivisaoEmpresarial(1);
            // These fields have no column in the notas query, so they are sent as a single blank.
            // The loop works through one pointer type, so a setter added to the list must have the
            // same signature as the others.
            for (auto set : {&sv::NotaFiscal::SetCodigoPromotor, &sv::NotaFiscal::SetCodigoSupervisor,
                             &sv::NotaFiscal::SetCodigoGerente, &sv::NotaFiscal::SetNomeGerente,
                             &sv::NotaFiscal::SetFoneGerente, &sv::NotaFiscal::SetEmailGerente,
                             &sv::NotaFiscal::SetNomePromotor, &sv::NotaFiscal::SetFonePromotor,
                             &sv::NotaFiscal::SetEmailPromotor, &sv::NotaFiscal::SetNomeSupervisor,
                             &sv::NotaFiscal::SetFoneSupervisor, &sv::NotaFiscal::SetEmailSupervisor})
                (nf.get()->*set)(QStringLiteral(" "));
            nf->SetCodigoVendedor(texto(n, k, "CODIGO_REPRESENTANTE"));
            nf->SetNomeVendedor(texto(n, k, "NOME_VENDEDOR"));
            nf->SetFoneVendedor(texto(n, k, "FONE_VENDEDOR"));
            nf->SetEmailVendedor(texto(n, k, "EMAIL_VENDEDOR"));
            nf->SetCubagem(soap::Decimal());
            if (est.isValid()) {
                nf->SetEstimativaInicio(utc(est));
                nf->SetEstimativaFim(utc(est));
            }
            // An invoice without product lines has no range; it is still sent, with an empty item
            // list.
            const auto faixa = linhas.find(n.value(k, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).toLongLong());
            nf->SetItens(faixa == linhas.end() ? std::vector<std::unique_ptr<sv::Item>>()
                                               : montaItens(it, faixa->second.first, faixa->second.second, resumo));
            nf->SetNumero(texto(n, k, "NOTA_SAIDA"));
            nf->SetObservacoes(texto(n, k, "OBSERVACOES"));
            nf->SetPeso(exato(n.value(k, QStringLiteral("PESO"))));
            nf->SetPesoLiquido(exato(n.value(k, QStringLiteral("PESO_LIQUIDO"))));
            nf->SetReferencia(texto(n, k, "REFERENCIA"));
            nf->SetSequencia(n.value(k, QStringLiteral("ORDEM_CARREGAMENTO")).toInt());
            nf->SetValor(exato(n.value(k, QStringLiteral("VALOR"))));
            nf->SetTipoOperacao(QStringLiteral("E"));
            // The message carries the series as an integer, so a null or a text that is not a
            // number goes out as 0.
            nf->SetSerie(n.value(k, QStringLiteral("SERIE")).toInt());
            valor += milionesimos(n.value(k, QStringLiteral("VALOR")));
            peso += milionesimos(n.value(k, QStringLiteral("PESO")));
            nfs.push_back(std::move(nf));
        }
        en->SetNotasFiscais(std::move(nfs));
        en->SetValor(umaCasa(valor));
        en->SetPeso(umaCasa(peso));
        // The trip adds the exact sums, not the rounded figures of the deliveries. Two deliveries
        // of 0.04 each show "0.0", yet the trip's 0.08 shows "0.1".
        valorViagem += valor;
        lista.push_back(std::move(en));
    }
    // Each list is moved into its parent, so viagem ends up owning the whole tree and lista must
    // not be used after this.
    viagem.SetEntregas(std::move(lista));
    viagem.SetValor(umaCasa(valorViagem));
    if (inicio.isValid())
        viagem.SetEstimativaInicio(utc(inicio));
    if (fim.isValid())
        viagem.SetEstimativaFim(utc(fim));
}

// ---- text copies -------------------------------------------------------------------------

void SerializaObjetoXML(QXmlStreamWriter& xml, const soap::Contract& objeto, TServico operacao, bool resposta)
{
    // The descriptor drives the output: fields are written in its order and under its names, so a
    // field added to a contract appears in the copy without a change here.
    const soap::ContractDescriptor& d = objeto.descriptor();
    xml.writeStartElement(resposta ? nomeServico(operacao) + QStringLiteral("Response") : QString::fromUtf8(d.name));
    for (int i = 0; i < objeto.elementCount(); ++i) {
        const soap::ElementDescriptor& e = objeto.element(i);
        const QString nome = QString::fromUtf8(e.name);
        const soap::Value& v = objeto.value(i);
        // Values that are not set differ by kind. Dates, decimals and strings leave an empty
        // element, while booleans are written as "False" and whole numbers as 0, which in the copy
        // cannot be told from a real False or 0.
        switch (e.kind) {
        case soap::ValueKind::List: {
            const auto* itens = std::get_if<soap::ContractList>(&v);
            const soap::ContractDescriptor* item = e.list ? e.list->itemContract : nullptr;
            // Only these three kinds of list are written with their contents; another list leaves
            // just its empty element. The nested calls pass false for resposta, so each object
            // takes its own contract's name and not that of the operation's response.
            const bool serializa = item == &sv::tipo_Entrega || item == &sv::tipo_NotaFiscal || item == &sv::tipo_Item;
            xml.writeStartElement(nome);
            if (serializa && itens)
                for (const auto& c : *itens)
                    if (c && &c->descriptor() == item) // the exact class only
                        SerializaObjetoXML(xml, *c, operacao, false);
            xml.writeEndElement();
            break;
        }
        case soap::ValueKind::DateTime:
            if (const auto* t = std::get_if<soap::DateTime>(&v))
                xml.writeTextElement(nome, t->toQDateTime().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            else
                xml.writeEmptyElement(nome);
            break;
        case soap::ValueKind::Decimal:
            if (const auto* t = std::get_if<soap::Decimal>(&v))
                xml.writeTextElement(nome, decimalCurto(*t));
            else
                xml.writeEmptyElement(nome);
            break;
        case soap::ValueKind::Boolean:
            xml.writeTextElement(nome, std::get_if<bool>(&v) && std::get<bool>(v) ? QStringLiteral("True")
                                                                                  : QStringLiteral("False"));
            break;
        case soap::ValueKind::Int:
            xml.writeTextElement(nome, QString::number(std::get_if<qint32>(&v) ? std::get<qint32>(v) : 0));
            break;
        case soap::ValueKind::Long:
            xml.writeTextElement(nome, QString::number(std::get_if<qint64>(&v) ? std::get<qint64>(v) : 0));
            break;
        case soap::ValueKind::String: {
            const auto* t = std::get_if<QString>(&v);
            if (t && !t->isEmpty())
                xml.writeTextElement(nome, *t);
            else
                xml.writeEmptyElement(nome);
            break;
        }
        default:
            xml.writeEmptyElement(nome);
            break;
        }
    }
    xml.writeEndElement();
}

// Produces the copy that is stored, not what is transmitted: the proxy receives the object itself,
// so changing this layout does not change the message to the service. The callers pass the
// service's URL as ns.
QString GeraXMLViagem(const soap::Contract& objeto, const QString& login, const QString&, const QString& ns,
                      TServico operacao, bool resposta)
{
    QString saida;
    QXmlStreamWriter xml(&saida);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("soap:Envelope"));
    // Namespace declarations attach to the element just opened, so they must come before its first
    // child. The same holds for the default namespace of the operation element below.
    xml.writeNamespace(kSoapEnv, QStringLiteral("soap"));
    xml.writeNamespace(kXsd, QStringLiteral("xsd"));
    xml.writeNamespace(kXsi, QStringLiteral("xsi"));
    xml.writeStartElement(QStringLiteral("Body"));
    xml.writeStartElement(resposta ? nomeServico(operacao) + QStringLiteral("Response") : nomeServico(operacao));
    xml.writeDefaultNamespace(ns);
    if (!resposta) {
        xml.writeTextElement(QStringLiteral("Login"), login);
        // The password never enters the copy.
        xml.writeEmptyElement(QStringLiteral("Senha"));
    }
    SerializaObjetoXML(xml, objeto, operacao, resposta);
    // Closes the operation, Body and Envelope in turn; SerializaObjetoXML has already closed the
    // element it opened.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // The declaration names the encoding the copy is stored and read in.
    saida.replace(QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    return saida;
}

// ---- storing -----------------------------------------------------------------------------

void AtualizaRomaneioMonitoramento(const QString& xmlEnvio, const QString& xmlRetorno, int protocolo, double romaneio)
{
    db::Params p;
    p.set(QStringLiteral("ENVIO"), xmlEnvio, db::FieldType::Memo);
    p.set(QStringLiteral("RETORNO"), xmlRetorno, db::FieldType::Memo);
    p.set(QStringLiteral("ROMANEIO"), romaneio);
    // Only a positive protocol counts as accepted. With 1234 the romaneio gets "A", the date, the
    // user and the protocol; with 0 or -1 it gets "P" and those three are set to null, which also
    // clears what an earlier sending had stored.
    const bool aceita = protocolo > 0;
    p.set(QStringLiteral("STATUS"), aceita ? QStringLiteral("A") : QStringLiteral("P"));
    p.set(QStringLiteral("DATA"), aceita ? QVariant(DataServidor()) : db::nullOf(db::FieldType::DateTime),
          db::FieldType::DateTime);
    p.set(QStringLiteral("USUARIO"), aceita ? QVariant(UsuarioAtual()) : db::nullOf(db::FieldType::String),
          db::FieldType::String);
    p.set(QStringLiteral("PROTOCOLO"), aceita ? QVariant(protocolo) : db::nullOf(db::FieldType::Integer),
          db::FieldType::Integer);
    Database1().execute(QStringLiteral(
        "UPDATE TRELM_VEN.ROMANEIO SET XML_ENVIO_MONITORAMENTO = :ENVIO, XML_RETORNO_MONITORAMENTO = :RETORNO, "
        "STATUS_MONITORAMENTO = :STATUS, DATA_ENVIO_MONITORAMENTO = :DATA, USUARIO_ENVIO_MONITORAMENTO = :USUARIO, "
        "PROTOCOLO_ENVIO_MONI = :PROTOCOLO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"), p);
}

void AtualizaRomaneioCancelamento(int id, double romaneio)
{
    // A refused cancellation leaves the trip as it stands: the romaneio stays "A".
    if (id <= 0)
        return;
    db::Params p;
    p.set(QStringLiteral("DATA"), DataServidor(), db::FieldType::DateTime);
    p.set(QStringLiteral("USUARIO"), UsuarioAtual());
    p.set(QStringLiteral("ROMANEIO"), romaneio);
    // Touches only the status and the cancellation's own columns, so the XML copies, the protocol
    // and the sending date remain on record.
    Database1().execute(QStringLiteral(
        "UPDATE TRELM_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'C', DATA_CANCELAMENTO_MONI = :DATA, "
        "USUARIO_CANCELAMENTO_MONI = :USUARIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"), p);
}

// ---- the operations ----------------------------------------------------------------------

namespace {

// The default usa = false is also the answer for a company without a parameters row, which
// preparados then treats like one with monitoring switched off.
struct Parametros {
    bool usa = false;
    QString url, usuario, senha, cancelamento;
};

Parametros parametros(double empresa)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa);
    const db::Result r = Database1().execute(QStringLiteral(
        "SELECT NVL(UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO, WEB_SERVICE_URL, "
        "WEB_SERVICE_USUARIO, WEB_SERVICE_SENHA, CODIGO_CANCELAMENTO FROM TRELM_VEN.PARAMETROS "
        "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"), p, QStringLiteral("Q_Parametros"));
    Parametros x;
    if (r.rowCount() == 0)
        return x;
    // Both conditions are needed: the flag set to 1 and layout "R". A company on another layout
    // counts here as not using the service.
    x.usa = r.value(0, QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM")).toInt() == 1
            && texto(r, 0, "LAYOUT_INTEGRACAO").trimmed() == QLatin1String("R");
    // The URL is trimmed, so one made only of spaces counts as missing in faltaParametro. User and
    // password are kept exactly as stored.
    x.url = texto(r, 0, "WEB_SERVICE_URL").trimmed();
    x.usuario = texto(r, 0, "WEB_SERVICE_USUARIO");
    x.senha = texto(r, 0, "WEB_SERVICE_SENHA");
    x.cancelamento = texto(r, 0, "CODIGO_CANCELAMENTO");
    return x;
}

// The message of a missing setting; empty when all are there.
QString faltaParametro(const Parametros& p)
{
    // Reports the first gap only, in the order URL, user, password. The cancellation code is not
    // checked here, as both operations share this test and a sending does not use it.
    if (p.url.isEmpty())
        return QStringLiteral("URL do webservice não está parametrizado!");
    if (p.usuario.isEmpty())
        return QStringLiteral("O Usuário do webservice não está parametrizado!");
    if (p.senha.isEmpty())
        return QStringLiteral("A Senha do webservice não está parametrizado!");
    return {};
}

QString falha(const std::exception& e)
{
    // The text is decoded as UTF-8, which matches the toStdString used for the exception thrown in
    // CancelarViagemMonitoramento, so its accents survive.
    return QStringLiteral("Falha no envio do XML. Erro: ") + QString::fromUtf8(e.what());
}

// The company's parameters when it sends trips to this service and all of them are there;
// otherwise none, with the message saying which is missing (empty when monitoring is off).
std::optional<Parametros> preparados(double empresa, QString& mensagem)
{
    // Usage is tested before the settings, so a company that does not use the service gets no
    // complaint about an empty URL. In that case mensagem is left untouched, and it is empty
    // because both callers clear it first.
    Parametros p = parametros(empresa);
    if (!p.usa)
        return std::nullopt;
    mensagem = faltaParametro(p);
    if (!mensagem.isEmpty())
        return std::nullopt;
    return p;
}

// Turns a null answer into an exception, which the callers' catch reports like any other failure.
// The reference belongs to the caller's unique_ptr and must not outlive it.
const sv::Retorno2& exigeResposta(const std::unique_ptr<sv::Retorno2>& r)
{
    if (!r)
        throw soap::SoapError(QStringLiteral("o serviço não devolveu resposta."));
    return *r;
}

} // namespace

// The outputs are reset first, so a protocolo of -1 with an empty mensagem means monitoring is
// off, and -1 with a text means a missing setting or a failure before the answer was read. An
// answer with Id 1234 and text "OK" gives protocolo 1234 and "1234 - OK".
void EnviarViagemMonitoramento(QString& xmlEnvio, QString& xmlRetorno, int& protocolo, double empresa, double romaneio,
                               bool grava, QString& mensagem)
{
    xmlEnvio.clear();
    xmlRetorno.clear();
    mensagem.clear();
    protocolo = -1;
    // Runs outside the try: an exception while reading the parameters goes up to the caller,
    // unlike those raised below.
    const std::optional<Parametros> p = preparados(empresa, mensagem);
    if (!p)
        return;
    // Decimals travel with a point whatever the machine's locale: the writer puts it itself.
    try {
        auto porta = service_proxies::GetSiviraFullWebServiceSoap(false, p->url);
        sv::Viagem viagem;
        MontaViagem(viagem, romaneio);
        // Written before the call, so xmlEnvio is available to the caller even when the service
        // fails. Nothing is stored in that case, because the update comes after the answer.
        xmlEnvio = GeraXMLViagem(viagem, p->usuario, p->senha, p->url, TServico::ImportarViagem, false);
        const auto r = porta->ImportarViagem(p->usuario, p->senha, &viagem);
        const sv::Retorno2& resposta = exigeResposta(r);
        xmlRetorno = GeraXMLViagem(resposta, QString(), QString(), p->url, TServico::ImportarViagem, true);
        protocolo = resposta.Id();
        // The service's text goes in last, so a "%1" or "%2" inside it is not taken for a
        // placeholder.
        mensagem = QStringLiteral("%1 - %2").arg(resposta.Id()).arg(resposta.Mensagem());
        // protocolo is already set at this point. If the update throws, mensagem tells of the
        // failure while protocolo still holds the service's answer.
        if (grava)
            AtualizaRomaneioMonitoramento(xmlEnvio, xmlRetorno, protocolo, romaneio);
    } catch (const std::exception& e) {
        mensagem = falha(e);
    }
}

// Like the sending, it resets its outputs and leaves id at -1 until the service answers. Only the
// answer is copied as XML, and the trip is identified to the service by idViagem, identificador
// and cnpj together.
void CancelarViagemMonitoramento(int idViagem, const QString& identificador, const QString& cnpj, double empresa,
                                 QString& xmlRetorno, int& id, bool grava, QString& mensagem)
{
    mensagem.clear();
    xmlRetorno.clear();
    id = -1;
    const std::optional<Parametros> p = preparados(empresa, mensagem);
    if (!p)
        return;
    try {
        auto porta = service_proxies::GetSiviraFullWebServiceSoap(false, p->url);
        const auto r = porta->CancelarViagem(p->usuario, p->senha, idViagem, identificador, cnpj, p->cancelamento);
        const sv::Retorno2& resposta = exigeResposta(r);
        xmlRetorno = GeraXMLViagem(resposta, QString(), QString(), p->url, TServico::CancelarViagem, true);
        id = resposta.Id();
        mensagem = QStringLiteral("%1 - %2").arg(resposta.Id()).arg(resposta.Mensagem());
        if (grava) {
            bool ok = false;
            // The update needs the romaneio as a number, so the identifier is converted only when
            // the result is to be stored. " 4521 " is accepted after trimming; "45A" throws, and
            // the catch below puts that text in mensagem while id and xmlRetorno keep the
            // service's answer.
            const double numero = identificador.trimmed().toDouble(&ok);
            if (!ok)
                throw std::invalid_argument(
                    QStringLiteral("'%1' não é um número de romaneio válido").arg(identificador).toStdString());
            AtualizaRomaneioCancelamento(id, numero);
        }
    } catch (const std::exception& e) {
        mensagem = falha(e);
    }
}

void AdicionaLogMonitoramento(QTextEdit* log, const QString& texto, const QColor& cor)
{
    AdicionaLinhaColorida(log, texto, cor);
    // The log may belong to a window that is not shown or is disabled, so focus moves only when
    // the widget can take it.
    if (log->isVisible() && log->isEnabled())
        log->setFocus();
}

qint32 DiasAteValidade(const QDateTime& agora, const QDateTime& validade)
{
    if (!validade.isValid() || !agora.isValid())
        return 0;
    // Only full days of 86400 seconds count: 47 hours ahead gives 1 and 47 hours past gives -1.
    // Anything under a day on either side gives 0, the same result as a missing date.
    return qint32(agora.secsTo(validade) / 86400); // integer division truncates toward zero
}

} // namespace trelm::integrations
