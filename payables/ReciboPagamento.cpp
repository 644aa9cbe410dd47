/*
 * Builds the payment receipts of the payables whose keys stand in TRELM.CLAUSULA_IN under CHAVE 0,
 * so that list has to be filled before anything here runs. MontaRecibos gives layout A one receipt
 * per payable; the other layouts group the payables by party, company and, except in D, whether
 * they are settled. A grouped receipt is filled in order: its key fields first, because doRecibo
 * binds them so that the later queries find the same payables again, then the texts and amounts,
 * and last the amount in words. Layouts C and D state the payments of one date, B, E and F those
 * of any date.
 */
#include "payables/ReciboPagamento.h"

#include "framework/trelm/TextoSQL.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/HistoricoPagamentoTitulo.h"
#include "payables/ValorTituloPagar.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"

#include <QLocale>

namespace trelm::payables {

namespace {

// These fragments are pasted into several statements, and each of those must call the payable T.
const char* kSelecionados = "T.SEQUENCIAL_TITULO_PAGAR IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 0)";

// Who signs for a payable: the customer when it has one, else the supplier; and whether it is
// settled. A receipt lists the selected payables of one company, one of them and one flag.
const char* kTipoParte = "CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN 'C' ELSE 'F' END";
const char* kParte = "CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN T.CODIGO_CLIENTE ELSE T.CODIGO_FORNECEDOR END";
const char* kLiquidada = "CASE WHEN T.DATA_BAIXA IS NOT NULL THEN 1 ELSE 0 END";

// The condition that finds a receipt's payables again; the doRecibo overload that takes a Recibo
// supplies its binds, and the two must change together. :LIQUIDADA of -1 turns the settled test
// off, for a receipt that mixes settled and open payables. The party's type is compared as well as
// its code, since a customer and a supplier may share a code.
QString doRecibo()
{
    return QString::fromLatin1(kSelecionados) + QStringLiteral(" AND T.CODIGO_EMPRESA = :EMPRESA AND ") +
           QString::fromLatin1(kTipoParte) + QStringLiteral(" = :TIPO_PARTE AND ") + QString::fromLatin1(kParte) +
           QStringLiteral(" = :PARTE AND (:LIQUIDADA = -1 OR ") + QString::fromLatin1(kLiquidada) + QStringLiteral(" = :LIQUIDADA)");
}

// Every line that paid (or took back) part of the payables of one receipt, of any date:
// bank payments, invoice payments, reversed payments with the movement that was reversed and the
// reversals with the movement they created (the money coming back, so a reversed payment nets to
// nothing), and the occurrences that abated a payable by a value.
QString linhasDePagamento()
{
    const QString sel = doRecibo();
    // UNION ALL matters: two payments equal in date, type, document and value are two payments,
    // and UNION would merge them. The first branch names the columns for all four, so the others
    // must keep its order. A payment of 100 that was reversed gives +100 on the date of its
    // movement and -100 on the date of the reversal. TO_NUMBER is applied to COMPLEMENTO only for
    // occurrence types whose complement kind is 'N'; other kinds hold text that may not convert.
    return QStringLiteral(
        "  SELECT P.DATA, NVL(TB.DESCRICAO, ' ') TIPO, '(' || MB.CODIGO_ESPECIE_MOVIMENTO || ') ' || MB.DOCUMENTO DOCUMENTO,\n"
        "         P.VALOR_LIQUIDO VALOR\n"
        "    FROM TRELM_FIN.PAGAMENTO_TITULO P JOIN TRELM_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
        "    LEFT JOIN TRELM_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA\n"
        "    LEFT JOIN TRELM_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = P.ID_MOVIMENTO_BANCARIO\n"
        "   WHERE ") + sel + QStringLiteral("\n"
        "  UNION ALL\n"
        "  SELECT F.DATA, NVL(TB.DESCRICAO, ' '), '(' || ES.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO, F.VALOR_LIQUIDO\n"
        "    FROM TRELM_FIN.PAGAMENTO_FATURA F JOIN TRELM_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
        "    LEFT JOIN TRELM_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
        "    LEFT JOIN TRELM_FIN.ESPECIE_TITULO ES ON ES.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        "   WHERE ") + sel + QStringLiteral("\n"
        "  UNION ALL\n"
        "  SELECT CASE WHEN K.ESTORNO = 0 THEN MB.DATA ELSE EP.DATA END, NVL(TB.DESCRICAO, ' '),\n"
        "         '(' || MB.CODIGO_ESPECIE_MOVIMENTO || ') ' || MB.DOCUMENTO,\n"
        "         CASE WHEN K.ESTORNO = 0 THEN E.VALOR_LIQUIDO ELSE -E.VALOR_LIQUIDO END\n") + FromEstornosPagamento() + QStringLiteral(
        "    LEFT JOIN TRELM_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = E.CODIGO_TIPO_BAIXA\n"
        "   WHERE ") + sel + QStringLiteral("\n"
        "  UNION ALL\n"
        "  SELECT H.DATA, O.DESCRICAO, '(OCOR.)', TO_NUMBER(H.COMPLEMENTO)\n"
        "    FROM TRELM_FIN.HISTORICO_OCORRENCIA H JOIN TRELM_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
        "    JOIN TRELM_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = H.SEQUENCIAL_TITULO_PAGAR\n"
        "   WHERE ") + sel + QStringLiteral("\n"
        "     AND O.COMPLEMENTO = 1 AND O.TIPO_COMPLEMENTO = 'N' AND O.ATUALIZA_TITULO = 1 AND O.CAMPO_MODIFICACAO = 'A'\n");
}

db::Params params(std::initializer_list<std::pair<const char*, QVariant>> v, bool comData = false, const QVariant& data = {})
{
    db::Params p;
    for (const auto& [n, x] : v)
        p.set(QString::fromLatin1(n), x);
    // A missing date is still bound, as a typed null, because the statements test :DATA IS NULL or
    // fall back with NVL and need the bind to exist.
    if (comData)
        p.set(QStringLiteral("DATA"), data.isNull() ? db::nullOf(db::FieldType::DateTime) : data, db::FieldType::DateTime);
    return p;
}

// 1234.5 gives "1.234,50".
QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// "05 de MARÇO de 2026".
QString dataPorExtenso(const QDate& d)
{
    return QStringLiteral("%1 de %2 de %3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(NomeMes(d.month()).toUpper()).arg(d.year());
}

// The wording comes from a database function; no row gives an empty text.
QString extenso(db::Session& s, double valor)
{
    const db::Result r = s.execute(QStringLiteral("SELECT TRELM.EXTENSO(:VALOR) FROM DUAL"), params({{"VALOR", valor}}));
    return r.rowCount() ? r.value(0, 0).toString() : QString();
}

// A null column gives an empty text, which the callers use to leave out missing values.
QString texto(const db::Result& r, int linha, const char* coluna) { return r.value(linha, QString::fromLatin1(coluna)).toString(); }

// The binds of the payables of one receipt.
db::Params doRecibo(const Recibo& r, const QVariant& data = {})
{
    // todasAsSituacoes wins over baixaLiquidada: it sends -1, and only without it does the flag
    // decide between 1 and 0.
    db::Params p = params({{"EMPRESA", r.codigoEmpresa},
                           {"TIPO_PARTE", r.cliente ? QStringLiteral("C") : QStringLiteral("F")},
                           {"PARTE", r.codigoFornecedor},
                           {"LIQUIDADA", r.todasAsSituacoes ? -1 : r.baixaLiquidada ? 1 : 0}},
                          true, data);
    return p;
}

// The numbers, emission dates, due dates and receipt observations of the receipt's payables
// (those settled or paid on the date, when there is one), in key order, each joined by ", ".
void textosDoRecibo(db::Session& s, Recibo& r, const QVariant& data)
{
    // A null date lifts the date test and every payable of the receipt is listed. With a date, a
    // payable counts when it was settled that day or has a bank payment on it, so one paid in part
    // is listed although it is still open.
    const db::Result t = s.execute(QStringLiteral(
        "SELECT T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, TRIM(T.OBSERVACAO_RECIBO) OBSERVACAO\n"
        "  FROM TRELM_FIN.TITULO_PAGAR T\n"
        " WHERE ") + doRecibo() + QStringLiteral("\n"
        "   AND (:DATA IS NULL OR TRUNC(T.DATA_BAIXA) = TRUNC(:DATA)\n"
        "        OR EXISTS (SELECT 1 FROM TRELM_FIN.PAGAMENTO_TITULO P\n"
        "                    WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA) = TRUNC(:DATA)))\n"
        " ORDER BY T.SEQUENCIAL_TITULO_PAGAR"),
        doRecibo(r, data));
    QStringList numeros, emissoes, vencimentos, observacoes;
    // A null date has to become an empty text, so that the loop below skips it instead of adding
    // an empty item to the list.
    const auto dia = [&](int i, const char* c) {
        const QVariant v = t.value(i, QString::fromLatin1(c));
        return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    for (int i = 0; i < t.rowCount(); ++i) {
        // Each pair joins a list to this row's value for it. Empty values are skipped one by one,
        // so the four texts may differ in length: the second due date printed need not belong to
        // the second number. Repeated values are kept.
        for (auto [lista, valor] : {std::pair{&numeros, texto(t, i, "NUMERO_TITULO")}, std::pair{&emissoes, dia(i, "DATA_EMISSAO")},
                                    std::pair{&vencimentos, dia(i, "DATA_VENCIMENTO")},
                                    std::pair{&observacoes, texto(t, i, "OBSERVACAO")}})
            if (!valor.isEmpty())
                *lista << valor;
    }
    r.titulos = numeros.join(QStringLiteral(", "));
    r.emissoes = emissoes.join(QStringLiteral(", "));
    r.vencimentos = vencimentos.join(QStringLiteral(", "));
    r.observacao = observacoes.join(QStringLiteral(", "));
}

// The payments of the date of the receipt's payables (layouts C and D).
void pagamentosDaData(db::Session& s, Recibo& r, const QVariant& data, LayoutRecibo layout)
{
    // Paying settlement types only; the payments of a payable (bank and invoice ones, any date)
    // tell whether this one was the whole, the last or a part.
    const QString pagantes = QStringLiteral("TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')");
    // Counts a payable's payments of any date, bank and invoice ones together, for TextoReferente.
    // It repeats the settlement type test of pagantes under the alias B2, because TB already names
    // the outer payment's type; the two tests must stay equal, or the count would not match the
    // payments listed.
    const QString qtdBaixas = QStringLiteral(
        "(SELECT COUNT(*) FROM TRELM_FIN.PAGAMENTO_TITULO P2 JOIN TRELM_FIN.TIPO_BAIXA B2 ON B2.CODIGO_TIPO_BAIXA = P2.CODIGO_TIPO_BAIXA\n"
        "  WHERE P2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND B2.PAGAR = 1 AND B2.TIPO IN ('B', 'C', 'D'))\n"
        "+ (SELECT COUNT(*) FROM TRELM_FIN.PAGAMENTO_FATURA F2 JOIN TRELM_FIN.TIPO_BAIXA B2 ON B2.CODIGO_TIPO_BAIXA = F2.CODIGO_TIPO_BAIXA\n"
        "  WHERE F2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND B2.PAGAR = 1 AND B2.TIPO IN ('B', 'C', 'D'))");
    // Both branches must give the same columns in the same order, and the names come from the
    // first. FATURA puts a payable's bank payments before its invoice payments. NO_DIA counts the
    // bank payments of the payable on the date; the invoice branch gives a fixed 2, which passes
    // the "more than one" test further down. The rows of one payable come out together, and the
    // naming of payables over their observations relies on that.
    const db::Result h = s.execute(QStringLiteral(
        "SELECT /*PRG #4044*/ * FROM (\n"
        "SELECT P.DATA DATA_PAGAMENTO, T.DATA_BAIXA, T.SEQUENCIAL_TITULO_PAGAR, P.ID_PAGAMENTO_TITULO ORDEM, 0 FATURA,\n"
        "       P.VALOR_LIQUIDO, P.OBSERVACAO, 'Título No. ' || T.NUMERO_TITULO || ': ' NUMERO_TITULO,\n       ") + qtdBaixas + QStringLiteral(" QTD_BAIXAS,\n"
        "       (SELECT COUNT(*) FROM TRELM_FIN.PAGAMENTO_TITULO P3 JOIN TRELM_FIN.TIPO_BAIXA B3 ON B3.CODIGO_TIPO_BAIXA = P3.CODIGO_TIPO_BAIXA\n"
        "         WHERE P3.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P3.DATA) = TRUNC(:DATA)\n"
        "           AND B3.PAGAR = 1 AND B3.TIPO IN ('B', 'C', 'D')) NO_DIA,\n"
        "       TB.CODIGO_TIPO_BAIXA, TB.DESCRICAO DESCRICAO_TIPO, MB.DOCUMENTO, TO_CHAR(CC.CODIGO_BANCO) CODIGO_BANCO, BC.NOME NOME_BANCO, I.CIFRA\n"
        "  FROM TRELM_FIN.PAGAMENTO_TITULO P\n"
        "  JOIN TRELM_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
        "  JOIN TRELM_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA\n"
        "  LEFT JOIN TRELM_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = P.ID_MOVIMENTO_BANCARIO\n"
        "  LEFT JOIN TRELM_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN TRELM_FIN.BANCO BC ON BC.CODIGO_BANCO = CC.CODIGO_BANCO\n"
        "  LEFT JOIN TRELM_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
        " WHERE ") + QString::fromLatin1(kSelecionados) + QStringLiteral(
        "   AND ") + doRecibo() + QStringLiteral(" AND TRUNC(P.DATA) = TRUNC(:DATA) AND ") + pagantes + QStringLiteral("\n"
        "UNION ALL\n"
        // An invoice payment names no bank; its value is always spelled out.
        "SELECT F.DATA, T.DATA_BAIXA, T.SEQUENCIAL_TITULO_PAGAR, F.ID_PAGAMENTO_FATURA, 1,\n"
        "       F.VALOR_LIQUIDO, F.OBSERVACAO, 'Título No. ' || T.NUMERO_TITULO || ': ',\n       ") + qtdBaixas + QStringLiteral(",\n"
        "       2, TB.CODIGO_TIPO_BAIXA, TB.DESCRICAO, F.DOCUMENTO, CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(1)), I.CIFRA\n"
        "  FROM TRELM_FIN.PAGAMENTO_FATURA F\n"
        "  JOIN TRELM_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
        "  JOIN TRELM_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
        "  LEFT JOIN TRELM_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
        " WHERE ") + QString::fromLatin1(kSelecionados) + QStringLiteral(
        "   AND ") + doRecibo() + QStringLiteral(" AND TRUNC(F.DATA) = TRUNC(:DATA) AND ") + pagantes + QStringLiteral("\n"
        ") X ORDER BY X.SEQUENCIAL_TITULO_PAGAR, X.FATURA, X.ORDEM"),
        doRecibo(r, data));
    // The amount is the sum of every payment found, including those for which the layout has no
    // line left.
    r.valor = 0;
    QVariant anterior;
    for (int i = 0; i < h.rowCount(); ++i) {
        r.valor += h.value(i, QStringLiteral("VALOR_LIQUIDO")).toDouble();
        QString d = texto(h, i, "DESCRICAO_TIPO");
        const QString banco = QStringLiteral(" do Banco ") + texto(h, i, "CODIGO_BANCO") + QStringLiteral(" - ") + texto(h, i, "NOME_BANCO");
        // For type 29 the bank follows the description directly; for the others the document
        // number comes between them, as in "DESCRICAO Nº 123 do Banco 1 - NOME".
        d += h.value(i, QStringLiteral("CODIGO_TIPO_BAIXA")).toInt() == 29
            ? banco
            : QString::fromUtf8(" Nº ") + texto(h, i, "DOCUMENTO") + banco;
        // With a single bank payment on the day the receipt's total already says how much it was.
        // With two or more, each line states its own value.
        if (h.value(i, QStringLiteral("NO_DIA")).toInt() > 1)
            d += QStringLiteral(" no valor de ") + texto(h, i, "CIFRA") + dinheiro(h.value(i, QStringLiteral("VALOR_LIQUIDO")).toDouble());
        // Layout C takes at most four lines and D has no limit. Later payments are left out of the
        // list but not out of the total.
        if (layout == LayoutRecibo::D || r.formasPagamento.size() < 4)
            r.formasPagamento << d;
        const QString obs = texto(h, i, "OBSERVACAO");
        // Observations go in pairs, a title line and a text line, so the list grows by two and the
        // test before adding stops it at exactly eight, that is four observations.
        if (layout == LayoutRecibo::C && !obs.isEmpty() && r.observacoes.size() < 8) {
            // The payable is named once over its observations; two payables of one number are
            // named each.
            const QVariant titulo = h.value(i, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
            // The title line stays empty, but present, when the payable is the same as in the pair
            // before, which keeps the pairs aligned. The comparison uses the key, not the number.
            // anterior changes only when an observation is shown, so a payment without one does
            // not use up the payable's name.
            r.observacoes << (titulo != anterior ? texto(h, i, "NUMERO_TITULO") : QString()) << obs;
            anterior = titulo;
        }
    }
    // The wording follows the first row, hence the payable with the lowest key. With no payment on
    // the date, referente stays empty and the amount 0.
    if (h.rowCount() > 0)
        r.referente = TextoReferente(h.value(0, QStringLiteral("QTD_BAIXAS")).toInt(),
                                     h.value(0, QStringLiteral("DATA_BAIXA")).toDateTime().date(),
                                     h.value(0, QStringLiteral("DATA_PAGAMENTO")).toDateTime().date());
}

// Every payment line of the receipt's payables, of any date (layout F).
QStringList formasDePagamento(db::Session& s, const Recibo& recibo)
{
    // Column 1 is the date of the payment line, so the lines are listed from the oldest to the
    // newest.
    const db::Result f = s.execute(QStringLiteral("SELECT * FROM (\n") + linhasDePagamento() + QStringLiteral(") X ORDER BY 1"),
        doRecibo(recibo));
    QStringList r;
    // The padding to 30 and 35 characters aligns the columns but cuts nothing, so a longer text
    // pushes the rest of its line to the right. The four values go in with one arg call, so a
    // percent sign followed by a digit inside a document text is not taken for a placeholder.
    for (int i = 0; i < f.rowCount(); ++i)
        r << QStringLiteral("Tipo: %1 Documento: %2 Data: %3 Valor : %4")
                 .arg(texto(f, i, "TIPO").leftJustified(30), texto(f, i, "DOCUMENTO").leftJustified(35),
                      f.value(i, QStringLiteral("DATA")).toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                      dinheiro(f.value(i, QStringLiteral("VALOR")).toDouble()));
    return r;
}

// One receipt for each selected payable, never grouped. Charges and discounts are worked out here
// in the program by ComposicaoValorAtualizado, not in the statement. Fields that only the grouped
// layouts use, such as referente and fecho, keep their defaults.
std::vector<Recibo> recibosLayoutA(db::Session& s)
{
    // The supplier is joined only when the payable has no customer, so each NVL picks the one who
    // signs. The phone and the bank data are read from the supplier alone and come out null for a
    // customer, while the agency and the account still carry their hyphen.
    const db::Result t = s.execute(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.VALOR, T.MULTA, T.MORA_DIARIA, T.VALOR_JUROS, T.DESCONTO,\n"
        "       T.ABATIMENTO, T.DESCONTO_DIARIO, T.DATA_VENCIMENTO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_BAIXA,\n"
        "       TP.DATA_DESCONTO, TP.TIPO_DESCONTO, TP.TAXA_BOLETO,\n"
        "       T.CODIGO_FORNECEDOR, NVL(C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) RAZAO_SOCIAL,\n"
        "       CASE WHEN C.CODIGO_CLIENTE IS NOT NULL THEN C.ENDERECO || ', ' || C.NUMERO\n"
        "            ELSE F.ENDERECO || ', ' || F.NUMERO END ENDERECO,\n"
        "       NVL(C.CIDADE, F.CIDADE) CIDADE, NVL(C.UF, F.UF) UF, F.FONE,\n"
        "       CASE WHEN NVL(C.TIPO_PESSOA, F.TIPO_PESSOA) = 'J' THEN TRELM.FORMATA_CNPJ(NVL(C.CGC, F.CGC))\n"
        "            ELSE TRELM.FORMATA_CPF(NVL(C.CGC, F.CGC)) END CGC,\n"
        "       TO_CHAR(F.CODIGO_BANCO) CODIGO_BANCO, F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA AGENCIA,\n"
        "       F.CONTA_CORRENTE_FORNECEDOR || '-' || F.DIGITO_CONTA_CORRENTE CONTA,\n"
        "       UPPER(E.RAZAO_SOCIAL) EMPRESA, UPPER(E.CIDADE) CIDADE_EMPRESA, TRUNC(SYSDATE) HOJE\n"
        "  FROM TRELM_FIN.V_TITULO_PAGAR T\n"
        "  JOIN TRELM_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        // A customer's payable is signed by the customer (no bank data of his is kept here).
        "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = TP.CODIGO_CLIENTE\n"
        "  LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR AND TP.CODIGO_CLIENTE IS NULL\n"
        "  LEFT JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        " WHERE ") + QString::fromLatin1(kSelecionados) + QStringLiteral(
        "   AND T.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM TRELM.EMPRESAS_PERMITIDAS EP)\n"
        " ORDER BY T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_PAGAR"));
    std::vector<Recibo> r;
    for (int i = 0; i < t.rowCount(); ++i) {
        // A null number reads as 0 and a null date as an invalid date, and both go into the
        // calculation that way.
        auto n = [&](const char* c) { return t.value(i, QString::fromLatin1(c)).toDouble(); };
        auto d = [&](const char* c) { return t.value(i, QString::fromLatin1(c)).toDateTime().date(); };
        Recibo x;
        x.codigoFornecedor = n("CODIGO_FORNECEDOR");
        x.titulos = texto(t, i, "NUMERO_TITULO");
        x.valorTitulo = n("VALOR");
        // The charges and discounts of the day it was settled (today while it is open), each
        // taken once as the payable's updated value takes it, so that the lines add up to the
        // net: VALOR + ACRÉSCIMOS - DESCONTOS = LÍQUIDO.
        const QDate dia = t.value(i, QStringLiteral("DATA_BAIXA")).isNull() ? d("HOJE") : d("DATA_BAIXA");
        ValoresTituloPagar v;
        v.valor = x.valorTitulo;
        v.abatimento = n("ABATIMENTO");
        v.multa = n("MULTA");
        v.moraDiaria = n("MORA_DIARIA");
        v.valorJuros = n("VALOR_JUROS");
        v.desconto = n("DESCONTO");
        // Only "P" makes the discount a percentage; any other type, null included, leaves it a
        // plain amount.
        v.descontoPercentual = texto(t, i, "TIPO_DESCONTO") == QLatin1String("P");
        v.dataDesconto = d("DATA_DESCONTO");
        v.descontoDiario = n("DESCONTO_DIARIO");
        v.taxaBoleto = n("TAXA_BOLETO");
        v.vencimentoOriginal = d("DATA_VENCIMENTO_ORIGINAL");
        const ComposicaoValorTitulo c = ComposicaoValorAtualizado(v, dia);
        x.acrescimos = c.acrescimos();
        x.descontos = c.descontos();
        x.liquido = c.liquido;
        x.recebemosDe = QStringLiteral("Recebemos de ") + texto(t, i, "EMPRESA");
        const QDate venc = d("DATA_VENCIMENTO");
        // The place and date line uses the due date, not the day of printing. The month is padded
        // to nine characters, the length of FEVEREIRO, so that the year falls in the same column
        // for every month.
        x.dataVencimentoDesc = QStringLiteral("%1, %2 de %3 de %4")
                                   .arg(texto(t, i, "CIDADE_EMPRESA"))
                                   .arg(venc.day(), 2, 10, QLatin1Char('0'))
                                   .arg(NomeMes(venc.month()).toUpper().leftJustified(9))
                                   .arg(venc.year());
        x.razaoSocial = texto(t, i, "RAZAO_SOCIAL");
        x.endereco = texto(t, i, "ENDERECO");
        x.cidade = texto(t, i, "CIDADE");
        x.uf = texto(t, i, "UF");
        x.fone = texto(t, i, "FONE");
        x.cgc = texto(t, i, "CGC");
        x.banco = texto(t, i, "CODIGO_BANCO");
        x.agencia = texto(t, i, "AGENCIA");
        x.conta = texto(t, i, "CONTA");
        // The receipt's amount is the payable's own value; the net, after charges and discounts,
        // stays apart in liquido.
        x.valor = x.valorTitulo;
        // Every receipt states its own value in words: payables sharing a number may differ in
        // value, and the words must agree with the figure printed beside them.
        x.valorExtenso = extenso(s, x.valorTitulo);
        r.push_back(x);
    }
    return r;
}

} // namespace

// Spaces around the name and its case do not matter. An empty or unknown name falls back to layout
// A.
LayoutRecibo LayoutDoRecibo(const QString& v)
{
    const QString t = v.trimmed().toUpper();
    if (t == QLatin1String("LAYOUT_B"))
        return LayoutRecibo::B;
    if (t == QLatin1String("LAYOUT_C"))
        return LayoutRecibo::C;
    if (t == QLatin1String("LAYOUT_D"))
        return LayoutRecibo::D;
    if (t == QLatin1String("LAYOUT_E"))
        return LayoutRecibo::E;
    if (t == QLatin1String("LAYOUT_F"))
        return LayoutRecibo::F;
    return LayoutRecibo::A;
}

// Decides more than a prompt: MontaRecibos uses the same answer to keep only payables with a bank
// payment on the date and to choose how the amount is summed.
bool PedeDataPagamento(LayoutRecibo l) { return l == LayoutRecibo::C || l == LayoutRecibo::D; }

int ViasDoRecibo(LayoutRecibo l) { return l == LayoutRecibo::A || l == LayoutRecibo::D ? 1 : 2; }

// Accepts dates from 1970-01-01 up to 3650 days after today and turns the rest into a null. For
// layouts C and D a null date matches no payment, so MontaRecibos then returns no receipt; the
// other layouts take it as no restriction.
QVariant DataDoRecibo(const QDate& digitada, const QDate& hoje)
{
    if (!digitada.isValid() || digitada < QDate(1970, 1, 1) || digitada > hoje.addDays(3650))
        return QVariant();
    return QDateTime(digitada, QTime(0, 0));
}

// A payment settles the payable when its date is the settlement date. One payment on that date
// reads "total"; the same with three payments reads "final"; an open payable, or one settled on
// another day, reads "parcial" whatever the count. A count of zero gives no text.
QString TextoReferente(int qtd, const QDate& baixa, const QDate& pagamento)
{
    if (qtd <= 0)
        return QString();
    const bool quitou = baixa.isValid() && baixa == pagamento;
    if (qtd == 1)
        return quitou ? QStringLiteral("referente ao pagamento total do(s):") : QStringLiteral("referente ao pagamento parcial do(s):");
    return quitou ? QStringLiteral("referente ao pagamento final do(s):") : QStringLiteral("referente ao pagamento parcial do(s):");
}

// Only layout F looks at the flag: an open payable there gets the short closing, without the words
// of full discharge.
QString FechoRecibo(LayoutRecibo layout, bool liquidada)
{
    if (layout == LayoutRecibo::F && !liquidada)
        return QStringLiteral("Por ser verdade, firmo o presente recibo. ");
    return QString::fromUtf8("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada "
                             "mais tendo a receber. ");
}

EmpresaRecibo LeEmpresaRecibo(db::Session& s, const QVariant& empresa)
{
    // Two aliases do not carry the column of their name: FILIAL is the street with its number, and
    // ENDERECO is the city with its postal code. A company that is not found returns an
    // EmpresaRecibo with its default values.
    const db::Result e = s.execute(QStringLiteral(
        "SELECT RAZAO_SOCIAL, UF, ENDERECO || ' ' || NUMERO FILIAL, CIDADE || '-' || CEP ENDERECO, CIDADE,\n"
        "       CIDADE || ' - ' || UF CIDADE_UF, FAX, CGC, INSCRICAO_ESTADUAL,\n"
        "       CASE WHEN TIPO_PESSOA = 'J' THEN TRELM.FORMATA_CNPJ(CGC) ELSE TRELM.FORMATA_CPF(CGC) END CGC_FORMATADO,\n"
        "       TRELM.FORMATA_RG_INSCRICAO(INSCRICAO_ESTADUAL, TIPO_PESSOA, UF) INSCRICAO_ESTADUAL_FORMATADO\n"
        "  FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        params({{"CODIGO_EMPRESA", empresa}}));
    EmpresaRecibo r;
    if (e.rowCount() == 0)
        return r;
    r.razaoSocial = texto(e, 0, "RAZAO_SOCIAL");
    r.filial = texto(e, 0, "FILIAL");
    r.endereco = texto(e, 0, "ENDERECO");
    r.cidade = texto(e, 0, "CIDADE");
    r.cidadeUf = texto(e, 0, "CIDADE_UF");
    r.fone = texto(e, 0, "FAX");
    r.cgc = texto(e, 0, "CGC");
    r.inscricao = texto(e, 0, "INSCRICAO_ESTADUAL");
    r.cgcFormatado = texto(e, 0, "CGC_FORMATADO");
    r.inscricaoFormatada = texto(e, 0, "INSCRICAO_ESTADUAL_FORMATADO");
    return r;
}

// Takes the latest date among bank and invoice payments, counting the same settlement types as
// pagamentosDaData. MAX returns a row even when there is no payment, so the result is then a null
// value, not an error.
QVariant UltimaDataPagamento(db::Session& s, double chave)
{
    const db::Result r = s.execute(QStringLiteral(
        "SELECT MAX(X.DATA) FROM (\n"
        "  SELECT P.DATA, P.CODIGO_TIPO_BAIXA FROM TRELM_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = :CHAVE\n"
        "  UNION ALL\n"
        "  SELECT F.DATA, F.CODIGO_TIPO_BAIXA FROM TRELM_FIN.PAGAMENTO_FATURA F WHERE F.SEQUENCIAL_TITULO_PAGAR = :CHAVE) X\n"
        "  JOIN TRELM_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = X.CODIGO_TIPO_BAIXA\n"
        " WHERE TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')"),
        params({{"CHAVE", chave}}));
    return r.rowCount() ? r.value(0, 0) : QVariant();
}

// Adds up the same lines that layout F prints, so its list and its total agree. Reversals come in
// with their negative sign, and a receipt without any line gives 0.
double ValorPagoRecibo(db::Session& s, const Recibo& recibo)
{
    const db::Result r = s.execute(QStringLiteral("SELECT NVL(SUM(X.VALOR), 0) VALOR_PAGO FROM (\n") + linhasDePagamento()
                                       + QStringLiteral(") X"),
        doRecibo(recibo));
    return r.rowCount() ? r.value(0, 0).toDouble() : 0;
}

std::vector<Recibo> MontaRecibos(db::Session& s, LayoutRecibo layout, const QVariant& data)
{
    // Layout A ignores the date: its receipts describe payables, not payments.
    if (layout == LayoutRecibo::A)
        return recibosLayoutA(s);
    const QString tipo = QString::fromLatin1(kTipoParte), parte = QString::fromLatin1(kParte),
                  liquidada = QString::fromLatin1(kLiquidada);
    // Layout D gives each supplier one receipt, its settled and open payables together.
    const bool porFornecedor = layout == LayoutRecibo::D;
    // The party's name, address and document go through MAX because they are not in the GROUP BY;
    // within one party they are equal. In layout D the settled flag is a MAX too, so one settled
    // payable is enough to make it 1. A supplier with one settled and one open payable in a
    // company gets two receipts in layout B and a single one in D.
    QString sql = QStringLiteral("SELECT /*PRG #4043*/ ") + tipo + QStringLiteral(" TIPO_PARTE, ") + parte + QStringLiteral(
        " CODIGO_FORNECEDOR, T.CODIGO_EMPRESA,\n"
        "       MAX(NVL(C.RAZAO_SOCIAL, F.RAZAO_SOCIAL)) RAZAO_SOCIAL_FORNECEDOR,\n"
        "       MAX(CASE WHEN C.CODIGO_CLIENTE IS NOT NULL THEN C.ENDERECO || ', ' || C.NUMERO\n"
        "                ELSE F.ENDERECO || ', ' || F.NUMERO END) ENDERECO_FORNECEDOR,\n"
        "       MAX(NVL(C.CIDADE, F.CIDADE)) CIDADE_FORNECEDOR,\n"
        "       MAX(CASE WHEN NVL(C.TIPO_PESSOA, F.TIPO_PESSOA) = 'J' THEN TRELM.FORMATA_CNPJ(NVL(C.CGC, F.CGC))\n"
        "                ELSE TRELM.FORMATA_CPF(NVL(C.CGC, F.CGC)) END) CGC,\n"
        "       SUM(T.VALOR) VALOR_TITULO, ") + (porFornecedor ? QStringLiteral("MAX(") + liquidada + QStringLiteral(")") : liquidada) +
        QStringLiteral(" BAIXA_LIQUIDADA,\n"
        "       NVL(TRUNC(:DATA), TRUNC(SYSDATE)) DATA_RECIBO\n"
        "  FROM TRELM_FIN.TITULO_PAGAR T\n"
        "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "  LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR AND T.CODIGO_CLIENTE IS NULL\n"
        " WHERE ") + QString::fromLatin1(kSelecionados) + QStringLiteral(
        "   AND T.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM TRELM.EMPRESAS_PERMITIDAS EP)\n");
    // Keeps out payables without a bank payment on the date. An invoice payment alone does not
    // bring a payable in here, although pagamentosDaData does list invoice payments once the
    // receipt exists.
    if (PedeDataPagamento(layout))
        sql += QStringLiteral("   AND EXISTS (SELECT 1 FROM TRELM_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
                              "                AND TRUNC(P.DATA) = TRUNC(:DATA))\n");
    // Outside layout D the flag must be grouped, since it stands bare in the column list. The
    // order is party code, suppliers before customers of the same code, settled before open, then
    // company.
    sql += QStringLiteral(" GROUP BY ") + tipo + QStringLiteral(", ") + parte + QStringLiteral(", T.CODIGO_EMPRESA") +
           (porFornecedor ? QString() : QStringLiteral(", ") + liquidada) + QStringLiteral("\n ORDER BY 2, 1 DESC, BAIXA_LIQUIDADA DESC, 3");
    const db::Result q = s.execute(sql, params({}, true, data));
    std::vector<Recibo> recibos;
    for (int i = 0; i < q.rowCount(); ++i) {
        Recibo r;
        // These key fields have to be set before any of the calls below: they become the binds
        // that pick the receipt's payables, and a wrong one would fill the texts and sums from
        // other payables.
        r.cliente = texto(q, i, "TIPO_PARTE") == QLatin1String("C");
        r.codigoFornecedor = q.value(i, QStringLiteral("CODIGO_FORNECEDOR")).toDouble();
        r.codigoEmpresa = q.value(i, QStringLiteral("CODIGO_EMPRESA"));
        r.baixaLiquidada = q.value(i, QStringLiteral("BAIXA_LIQUIDADA")).toInt() != 0;
        // Goes with the MAX in the statement: the flag of a layout D receipt does not describe all
        // its payables, so the later queries must not filter by it.
        r.todasAsSituacoes = porFornecedor;
        r.razaoSocial = texto(q, i, "RAZAO_SOCIAL_FORNECEDOR");
        r.endereco = texto(q, i, "ENDERECO_FORNECEDOR");
        r.cidade = texto(q, i, "CIDADE_FORNECEDOR");
        r.cgc = texto(q, i, "CGC");
        // The date given or, without one, the database's current day.
        r.dataExtenso = dataPorExtenso(q.value(i, QStringLiteral("DATA_RECIBO")).toDateTime().date());
        textosDoRecibo(s, r, data);
        r.fecho = FechoRecibo(layout, r.baixaLiquidada);
        // What was paid on the payables this receipt lists, and no more: the amount printed and
        // the one spelled out are the same figure.
        r.valorPago = ValorPagoRecibo(s, r);
        // In C and D the amount is what was paid on the date, and valorPago still holds the total
        // of any date. With 100 paid in March and 50 in April, a receipt for the April date has
        // valor 50 and valorPago 150.
        if (PedeDataPagamento(layout)) {
            pagamentosDaData(s, r, data, layout);
        } else {
            r.referente = QStringLiteral("referente ao pagamento do(s):");
            r.valor = r.valorPago;
            if (layout == LayoutRecibo::F)
                r.formasPagamento = formasDePagamento(s, r);
        }
        // Comes after both branches, because valor is settled only there and the words must state
        // that same figure.
        r.valorExtenso = extenso(s, r.valor);
        recibos.push_back(r);
    }
    return recibos;
}

} // namespace trelm::payables
