/*
 * Builds the SQL text, currency labels and printed report for the payment history of one payable;
 * it runs no statement itself. The lines of SqlHistoricoPagamento can pass through
 * SqlHistoricoPagamentoFiltrado, and LinhaDeEstorno and MontaRelatorioHistorico read history rows
 * by the column names set there. Totals take a second path: SqlConfigHistorico finds the foreign
 * currencies of the payments, whose codes SqlResumoHistorico expects as binds, while
 * SqlSimbolosHistorico embeds the same query to fetch symbols of the kind MontaRotulosHistorico
 * turns into captions. Column names, aliases and bind names tie these pieces together, so a rename
 * in one has to be followed in the others.
 */
#include "payables/HistoricoPagamentoTitulo.h"

#include "platform/dataset/Query.h"

#include <QLocale>

namespace trelm::payables {

namespace {

// The columns of every branch, in order.
const char* const kColunasInvoice =
    "       NVL(F.ACRESCIMO1, 0) + NVL(F.ACRESCIMO2, 0) ACRESCIMOS, NVL(F.DESCONTO1, 0) + NVL(F.DESCONTO2, 0) DESCONTOS,\n"
    "       F.VALOR_LIQUIDO, F.VALOR_BRUTO, T.DESCONTO_DIARIO, CAST(NULL AS VARCHAR(1)) CONCILIADO,\n"
    "       (SELECT IX.CIFRA FROM TRELM_FIN.INDICE IX\n"
    "         WHERE IX.CODIGO_INDICE = CASE WHEN T.CODIGO_INDICE = CFG.MOEDA_ESTRANGEIRA1 THEN CFG.MOEDA_ESTRANGEIRA1\n"
    "                                       ELSE CFG.MOEDA_NACIONAL END) CIFRA,\n"
    "       0 VALOR_COTACAO, F.OBSERVACAO,\n";

} // namespace

// Joins four sources with UNION ALL: bank payments, invoice payments, invoice payments awaiting
// approval, and reversals. Columns match by position and take their names from the first branch,
// so a column added or moved there has to change in the other branches and in kColunasInvoice too.
// VALOR_LIQUIDADO and VALOR_ABERTO repeat on each row; rows awaiting approval add 0 to the former.
// A payable without any payment returns no rows, and so no open value either.
QStringList SqlHistoricoPagamento()
{
    // Middle part of both invoice branches, which differ in the columns before and after it. It
    // refers to the aliases F, T and CFG, so each branch using it has to define all three.
    const QString fatura = QString::fromUtf8(kColunasInvoice);
    QString s = QStringLiteral(
        "SELECT /*PRG #4044*/ X.*, A.VALOR_ABERTO,\n"
        "       SUM(CASE WHEN X.SITUACAO = 'Aprovado' THEN X.VALOR_LIQUIDO ELSE 0 END) OVER () VALOR_LIQUIDADO\n"
        "  FROM (\n"
        // Bank payments.
        "SELECT 0 ESTORNO, 'Aprovado' SITUACAO, P.DATA, P.CODIGO_TIPO_BAIXA, P.USUARIO, P.DATA_CRIACAO,\n"
        "       NVL(CC.CODIGO_BANCO, 0) CODIGO_BANCO, NVL(AG.CODIGO_AGENCIA, '0') CODIGO_AGENCIA, NVL(CC.NUMERO_CONTA, '0') NUMERO_CONTA,\n"
        "       '(' || MB.CODIGO_ESPECIE_MOVIMENTO || ') ' || MB.DOCUMENTO DOCUMENTO,\n"
        "       NVL(P.ACRESCIMO, 0) + NVL(P.ACRESCIMO2, 0) ACRESCIMOS, NVL(P.DESCONTO, 0) + NVL(P.DESCONTO2, 0) DESCONTOS,\n"
        "       P.VALOR_LIQUIDO, P.VALOR_BRUTO, T.DESCONTO_DIARIO, CASE WHEN MB.SITUACAO = 'C' THEN '*' END CONCILIADO,\n"
        "       I.CIFRA, P.VALOR_COTACAO, P.OBSERVACAO, 'LTP' ORIGEM_LANCAMENTO, 'Pagar' DESCRICAO_ORIGEM_LANCAMENTO\n"
        "  FROM TRELM_FIN.PAGAMENTO_TITULO P\n"
        "  JOIN TRELM_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
        "  LEFT JOIN TRELM_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = P.ID_MOVIMENTO_BANCARIO\n"
        "  LEFT JOIN TRELM_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN TRELM_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
        "  LEFT JOIN TRELM_FIN.INDICE I ON I.CODIGO_INDICE = P.CODIGO_INDICE\n"
        " WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\n"
        "/*FILTRO*/\n"
        "UNION ALL\n"
        // Payments through invoices; a return invoice that abated one names it.
        "SELECT 0, 'Aprovado', F.DATA, F.CODIGO_TIPO_BAIXA, F.USUARIO, F.DATA_CRIACAO, 0, '0', '0',\n"
        "       NVL((SELECT MAX('(DEV-NF: ' || ND.NUMERO_NOTA_SAIDA || ')')\n"
        "              FROM TRELM_MAT.NOTA_DEVOLUCAO_ABATIMENTO NA\n"
        "              JOIN TRELM_MAT.NOTA_DEVOLUCAO ND ON ND.ID_NOTA_DEVOLUCAO = NA.ID_NOTA_DEVOLUCAO\n"
        "             WHERE NA.ID_PAGAMENTO_FATURA = F.ID_PAGAMENTO_FATURA), F.DOCUMENTO),\n")
        + fatura + QStringLiteral(
        "       NVL(F.ORIGEM_LANCAMENTO, 'LTP'), CASE WHEN F.ORIGEM_LANCAMENTO = 'LTR' THEN 'Receber' ELSE 'Pagar' END\n"
        "  FROM TRELM_FIN.PAGAMENTO_FATURA F\n"
        "  JOIN TRELM_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
        "  CROSS JOIN TRELM.CONFIG_TRELM CFG\n"
        " WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\n"
        "UNION ALL\n"
        // Payments waiting for approval in the workflow.
        "SELECT 0, 'Aguardando Aprovação', F.DATA, F.CODIGO_TIPO_BAIXA, F.USUARIO, F.DATA_CRIACAO, 0, '0', '0', F.DOCUMENTO,\n")
        + fatura + QStringLiteral(
        "       NVL(F.ORIGEM_LANCAMENTO, 'LTP'), 'Pagar'\n"
        "  FROM TRELM_GER.PAGAMENTO_FATURA_WF F\n"
        "  JOIN TRELM_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
        "  CROSS JOIN TRELM.CONFIG_TRELM CFG\n"
        " WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL AND F.SITUACAO = 'P'\n"
        "UNION ALL\n"
        // Reversed payments, with the movement that was reversed, and the reversals, with the
        // movement the reversal created. A bank movement records no user or creation date of its
        // own, so both rows show those of the reversal.
        "SELECT K.ESTORNO, 'Aprovado', CASE WHEN K.ESTORNO = 0 THEN MB.DATA ELSE EP.DATA END, E.CODIGO_TIPO_BAIXA,\n"
        "       EP.USUARIO,\n"
        "       EP.DATA_CRIACAO,\n"
        "       NVL(CC.CODIGO_BANCO, 0), NVL(AG.CODIGO_AGENCIA, '0'), NVL(CC.NUMERO_CONTA, '0'),\n"
        "       '(' || MB.CODIGO_ESPECIE_MOVIMENTO || ') ' || MB.DOCUMENTO,\n"
        "       NVL(E.ACRESCIMO, 0), NVL(E.DESCONTO, 0), E.VALOR_LIQUIDO, E.VALOR_BRUTO, T.DESCONTO_DIARIO,\n"
        "       CASE WHEN MB.SITUACAO = 'C' THEN '*' END, I.CIFRA, E.VALOR_COTACAO, CAST(NULL AS VARCHAR(1)), 'LTP', 'Pagar'\n"
        ) + FromEstornosPagamento() + QStringLiteral(
        "  LEFT JOIN TRELM_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN TRELM_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
        "  LEFT JOIN TRELM_FIN.INDICE I ON I.CODIGO_INDICE = E.CODIGO_INDICE\n"
        " WHERE E.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\n"
        ") X\n"
        // The open value is the payable's, computed once for every row.
        "  CROSS JOIN (SELECT CASE WHEN TT.CODIGO_INDICE <> CF.MOEDA_NACIONAL\n"
        "                          THEN (TT.VALOR - ROUND(NVL(TRELM_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(TT.SEQUENCIAL_TITULO_PAGAR, :HOJE, TT.CODIGO_INDICE), 0), 2))\n"
        "                               * TRELM_FIN.VALOR_INDICE(TT.CODIGO_INDICE, :HOJE)\n"
        "                          ELSE TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(:SEQUENCIAL) END VALOR_ABERTO\n"
        "                FROM TRELM_FIN.TITULO_PAGAR TT CROSS JOIN TRELM.CONFIG_TRELM CF\n"
        "               WHERE TT.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\n"
        "               FETCH FIRST 1 ROWS ONLY) A\n"
        " ORDER BY X.DATA, X.DATA_CRIACAO");
    // One list entry per SQL line. The last line has no line feed, so no empty entry follows it,
    // and a marker standing alone on its line becomes an entry of its own that can be replaced
    // whole.
    return s.split(QLatin1Char('\n'));
}

// FROM clause that doubles each reversal by crossing it with K: ESTORNO 0 is the payment that was
// reversed, joined to the reversed movement, and ESTORNO 1 the reversal, joined to the movement it
// generated. One reversal thus gives two rows, and the left join keeps both when a movement is
// absent. The text ends with a line feed so that further joins and a WHERE can follow; those rely
// on the aliases E, EP, T, K and MB.
QString FromEstornosPagamento()
{
    return QStringLiteral(
        "  FROM TRELM_FIN.ESTORNO_PAGAMENTO_TITULO E\n"
        "  JOIN TRELM_FIN.ESTORNO_PAGAMENTO EP ON EP.ID_ESTORNO_PAGAMENTO = E.ID_ESTORNO_PAGAMENTO\n"
        "  JOIN TRELM_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = E.SEQUENCIAL_TITULO_PAGAR\n"
        "  CROSS JOIN (SELECT 0 ESTORNO FROM DUAL UNION ALL SELECT 1 FROM DUAL) K\n"
        "  LEFT JOIN TRELM_FIN.MOVIMENTO_BANCARIO MB\n"
        "         ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = CASE WHEN K.ESTORNO = 0 THEN EP.ID_MOVIMENTO_ESTORNADO ELSE EP.ID_MOVIMENTO_GERADO END\n");
}

// Replaces each line that equals the marker, ignoring spaces around it, and leaves the caller's
// list untouched. The condition goes in as SQL text and has to continue a WHERE clause that
// already has a test, so it needs its own leading AND. A list without the marker comes back
// unchanged, and an empty condition leaves a blank line.
QStringList SqlHistoricoPagamentoFiltrado(const QStringList& sql, const QString& condicao)
{
    QStringList r = sql;
    for (QString& l : r)
        if (l.trimmed() == QLatin1String(kMarcaFiltroBaixa))
            l = condicao;
    return r;
}

// Takes the currencies of the first and second payments made in a currency other than the national
// one, ordered by bank movement and then by payment. A payable with fewer such payments gets null
// in the missing place. Payments made through invoices are not looked at.
QString SqlConfigHistorico()
{
    return QStringLiteral(
        "SELECT /*PRG #4044*/ C.CONTA_MOEDA_INTERNACIONAL,\n"
        "       (SELECT M.CODIGO_INDICE FROM (SELECT P.CODIGO_INDICE, ROW_NUMBER() OVER (ORDER BY P.ID_MOVIMENTO_BANCARIO, P.ID_PAGAMENTO_TITULO) N\n"
        "                                       FROM TRELM_FIN.PAGAMENTO_TITULO P\n"
        "                                      WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL AND P.CODIGO_INDICE <> C.MOEDA_NACIONAL) M\n"
        "         WHERE M.N = 1) MOEDA_INTERNACIONAL1,\n"
        "       (SELECT M.CODIGO_INDICE FROM (SELECT P.CODIGO_INDICE, ROW_NUMBER() OVER (ORDER BY P.ID_MOVIMENTO_BANCARIO, P.ID_PAGAMENTO_TITULO) N\n"
        "                                       FROM TRELM_FIN.PAGAMENTO_TITULO P\n"
        "                                      WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL AND P.CODIGO_INDICE <> C.MOEDA_NACIONAL) M\n"
        "         WHERE M.N = 2) MOEDA_INTERNACIONAL2\n"
        "  FROM TRELM.CONFIG_TRELM C");
}

// Adds up bank and invoice payments by currency; payments awaiting approval and reversals are not
// part of these sums. With CONTA_MOEDA_INTERNACIONAL at 0 the configured foreign currency wins and
// the international one stands in when its sum is 0: sums of 0 and 250 give 250, while 100 and 250
// give 100. With another value the international sum is always used. A null currency bind matches
// no payment and gives 0, and a payable without payments still yields a row of zeros.
QString SqlResumoHistorico()
{
    return QStringLiteral(
        "SELECT /*PRG #4044*/ R.VALOR_N VALOR_LIQUIDADO_N,\n"
        "       CASE WHEN C.CONTA_MOEDA_INTERNACIONAL = 0 THEN CASE WHEN R.VALOR_E1 = 0 THEN R.VALOR_I1 ELSE R.VALOR_E1 END\n"
        "            ELSE R.VALOR_I1 END VALOR_LIQUIDADO1_E,\n"
        "       CASE WHEN C.CONTA_MOEDA_INTERNACIONAL = 0 THEN CASE WHEN R.VALOR_E2 = 0 THEN R.VALOR_I2 ELSE R.VALOR_E2 END\n"
        "            ELSE R.VALOR_I2 END VALOR_LIQUIDADO2_E\n"
        "  FROM TRELM.CONFIG_TRELM C\n"
        "  CROSS JOIN (\n"
        "    SELECT NVL(SUM(CASE WHEN L.MOEDA = CF.MOEDA_NACIONAL THEN L.VALOR END), 0) VALOR_N,\n"
        "           NVL(SUM(CASE WHEN L.MOEDA = CF.MOEDA_ESTRANGEIRA1 THEN L.VALOR END), 0) VALOR_E1,\n"
        "           NVL(SUM(CASE WHEN L.MOEDA = CF.MOEDA_ESTRANGEIRA2 THEN L.VALOR END), 0) VALOR_E2,\n"
        "           NVL(SUM(CASE WHEN L.MOEDA = :MOEDA_INTERNACIONAL1 THEN L.VALOR END), 0) VALOR_I1,\n"
        "           NVL(SUM(CASE WHEN L.MOEDA = :MOEDA_INTERNACIONAL2 THEN L.VALOR END), 0) VALOR_I2\n"
        "      FROM TRELM.CONFIG_TRELM CF\n"
        "      CROSS JOIN (SELECT P.CODIGO_INDICE MOEDA, P.VALOR_LIQUIDO VALOR FROM TRELM_FIN.PAGAMENTO_TITULO P\n"
        "                   WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\n"
        "                  UNION ALL\n"
        // An invoice payment counts in the payable's currency; a payable not in the first foreign
        // currency counts as national.
        "                  SELECT CASE WHEN T.CODIGO_INDICE = C2.MOEDA_ESTRANGEIRA1 THEN C2.MOEDA_ESTRANGEIRA1 ELSE C2.MOEDA_NACIONAL END,\n"
        "                         F.VALOR_LIQUIDO\n"
        "                    FROM TRELM_FIN.PAGAMENTO_FATURA F\n"
        "                    JOIN TRELM_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
        "                    CROSS JOIN TRELM.CONFIG_TRELM C2\n"
        "                   WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL) L\n"
        "  ) R");
}

// Wraps SqlConfigHistorico as the inline view M, so it needs the same :SEQUENCIAL bind, and the
// inner text must stay a bare SELECT without a closing semicolon. Symbols come from scalar
// subqueries instead of joins: a currency that is null or has no index row gives a null symbol and
// does not lose the row.
QString SqlSimbolosHistorico()
{
    return QStringLiteral(
        "SELECT /*PRG #4044*/\n"
        "       (SELECT I.CIFRA FROM TRELM_FIN.INDICE I WHERE I.CODIGO_INDICE = C.MOEDA_NACIONAL) CIFRA_NACIONAL,\n"
        "       (SELECT I.CIFRA FROM TRELM_FIN.INDICE I WHERE I.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1) CIFRA_ESTRANGEIRA1,\n"
        "       C.CONTA_MOEDA_INTERNACIONAL,\n"
        "       (SELECT I.CIFRA FROM TRELM_FIN.INDICE I WHERE I.CODIGO_INDICE = M.MOEDA_INTERNACIONAL1) CIFRA_INTERNACIONAL1,\n"
        "       (SELECT I.CIFRA FROM TRELM_FIN.INDICE I WHERE I.CODIGO_INDICE = M.MOEDA_INTERNACIONAL2) CIFRA_INTERNACIONAL2\n"
        "  FROM TRELM.CONFIG_TRELM C\n"
        "  CROSS JOIN (") + SqlConfigHistorico() + QStringLiteral(") M");
}

// Chooses the foreign captions in falling order: none without a configuration row, the configured
// currency when the payments brought no international one, otherwise the international symbols.
// Example: national "R$", first international "US$" and no second one appends " (US$) " to the
// first foreign caption, shows it and hides the second. Text is appended to the captions
// RotulosHistorico starts with, which is why a fresh one is built on each call.
RotulosHistorico MontaRotulosHistorico(const SimbolosHistorico& s)
{
    RotulosHistorico r;
    if (!s.existe) {
        r.estrangeira1 = false;
        r.estrangeira2 = false;
        return r;
    }
    // From here on a configuration row exists, so the national symbol is added whichever foreign
    // case follows.
    r.moedaNacional += QStringLiteral(" (") + s.nacional + QStringLiteral(") ");
    const bool semInternacional = s.internacional1.isEmpty() && s.internacional2.isEmpty();
    // Nothing foreign to show: the visibility flags and foreign captions keep the defaults of
    // RotulosHistorico.
    if (s.estrangeira1.isEmpty() && s.contaMoedaInternacional == 0 && semInternacional)
        return r;
    // The setting 1 asks for international currencies even if none was found, so it skips this
    // case and goes on to the symbols below, where an empty symbol hides its column.
    if (s.contaMoedaInternacional != 1 && semInternacional) {
        r.estrangeira1 = true;
        r.rotuloEstrangeira1 += QStringLiteral(" (") + s.estrangeira1 + QStringLiteral(") ");
        return r;
    }
    r.sufixoPainelEstrangeiro = QStringLiteral(" (") + s.internacional1 + QStringLiteral(") ");
    r.estrangeira1 = !s.internacional1.isEmpty();
    if (r.estrangeira1)
        r.rotuloEstrangeira1 += QStringLiteral(" (") + s.internacional1 + QStringLiteral(") ");
    r.estrangeira2 = !s.internacional2.isEmpty();
    if (r.estrangeira2)
        r.rotuloEstrangeira2 += QStringLiteral(" (") + s.internacional2 + QStringLiteral(") ");
    return r;
}

// True only for the reversal itself. The payment it reversed comes from the same branch of the
// history statement but carries 0, like the ordinary payments.
bool LinhaDeEstorno(const dataset::Query& baixa, int linha)
{
    return baixa.valueAt(linha, QStringLiteral("ESTORNO")).toInt() == 1;
}

namespace {

using report::Element;

report::FontSpec fonte(double pontos, bool negrito = false)
{
    report::FontSpec f;
    f.pointSize = pontos;
    f.bold = negrito;
    return f;
}

QString dinheiro(double v)
{
    // "#,0.00;-#,0.00"
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// One printed column. campo has to be a column name of SqlHistoricoPagamento; it also names the
// detail element and, with "T_" in front, the heading. dinheiro selects the money format and the
// alignment flags.
struct Coluna {
    const char* titulo;
    const char* campo;
    double x, largura;
    bool dinheiro;
};
// Headings and detail fields are both laid out from this one table, which keeps them aligned. The
// last column ends at 177 + 20 = 197, the length of the rules, so widening one column means taking
// the space from others.
const std::vector<Coluna>& colunas()
{
    static const std::vector<Coluna> c = {
        {"Conc.", "CONCILIADO", 0, 8, false},         {"Data", "DATA", 8, 16, false},
        {"Tipo", "CODIGO_TIPO_BAIXA", 24, 9, false},  {"Moeda", "CIFRA", 33, 10, false},
        {"Bruto", "VALOR_BRUTO", 43, 18, true},       {"Acréscimos", "ACRESCIMOS", 61, 17, true},
        {"Descontos", "DESCONTOS", 78, 17, true},     {"Líquido", "VALOR_LIQUIDO", 95, 18, true},
        {"Banco", "CODIGO_BANCO", 114, 9, false},     {"Agência", "CODIGO_AGENCIA", 123, 11, false},
        {"Conta", "NUMERO_CONTA", 134, 15, false},    {"Documento", "DOCUMENTO", 149, 28, false},
        {"Usuário", "USUARIO", 177, 20, false},
    };
    return c;
}

} // namespace

// Builds the layout band by band: page header, detail, summary, footer. The returned object owns
// both the data source and the report that points to it, so the two have to be kept and released
// together. Rows come from baixa, while the figures in the header and summary come ready-made in c
// and are not recomputed here.
std::unique_ptr<RelatorioHistorico> MontaRelatorioHistorico(const dataset::Query& baixa, const CabecalhoHistorico& c)
{
    auto h = std::make_unique<RelatorioHistorico>();
    h->dados = std::make_unique<report::QueryData>(baixa);
    auto& r = h->relatorio;
    r.title = QString::fromUtf8("Histórico Pagamento");
    r.setup = report::PageSetup::a4();
    // A4 is 210 mm wide, so two margins of 6.35 leave 197.3, just enough for the rules and columns
    // that end at 197.
    r.setup.marginLeft = r.setup.marginRight = r.setup.marginTop = r.setup.marginBottom = 6.35;
    // A plain pointer into h->dados. It stays valid when the returned unique_ptr is moved, because
    // the object it points to does not move, but replacing dados would leave it dangling.
    r.data = h->dados.get();

    // The height covers the headings, which run from 30 to 35, and the rule under them at 35.5.
    r.pageHeader.height = 36;
    r.pageHeader.add(Element::picture(QStringLiteral("ppImage1"), QRectF(0, 0, 30, 14), c.logotipo, true));
    r.pageHeader.add(Element::label(QStringLiteral("Titulo"), QRectF(40, 0, 120, 8), r.title, fonte(14, true), 0x0004 | 0x0080));
    const auto linha = [&](const char* nome, double x, double y, const QString& texto) {
        r.pageHeader.add(Element::label(QLatin1String(nome), QRectF(x, y, 95, 5), texto, fonte(8)));
    };
    linha("Empresa", 0, 16, QStringLiteral("Empresa: ") + c.empresa);
    linha("Numero", 100, 16, QString::fromUtf8("N° Título: ") + c.numero);
    linha("Fornecedor", 0, 21, QStringLiteral("Fornecedor: ") + c.fornecedor);
    linha("Vencimento", 100, 21, QStringLiteral("Vencimento: ") + c.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    linha("Valor", 150, 21, QStringLiteral("Valor: ") + dinheiro(c.valor));
    for (const Coluna& k : colunas())
        r.pageHeader.add(Element::label(QStringLiteral("T_") + QLatin1String(k.campo), QRectF(k.x, 30, k.largura, 5),
                                        QString::fromUtf8(k.titulo), fonte(7, true), k.dinheiro ? 0x0002 | 0x0080 : 0x0001 | 0x0080));
    r.pageHeader.add(Element::hline(0, 197, 35.5));

    report::Band& d = r.detail();
    d.height = 4.5;
    for (const Coluna& k : colunas()) {
        Element e = Element::dataField(QLatin1String(k.campo), QRectF(k.x, 0, k.largura, 4.5), QLatin1String(k.campo), fonte(7),
                                       k.dinheiro ? 0x0002 | 0x0080 : 0x0001 | 0x0080);
        // The columns adjoin, so a long document or user name has to stay inside its own field.
        e.clip = true;
        // A null amount prints as blank, which keeps it apart from a real 0,00; the date below
        // treats null the same way. QByteArray is used there to compare the text of the name,
        // since == on two plain char pointers would compare addresses.
        if (k.dinheiro)
            e.format = [](const QVariant& v) { return v.isNull() ? QString() : dinheiro(v.toDouble()); };
        else if (QByteArray(k.campo) == "DATA")
            e.format = [](const QVariant& v) { return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); };
        d.add(e);
    }

    report::Band resumo;
    resumo.height = 32;
    resumo.add(Element::hline(0, 197, 0.5));
    // Shared by the calls to item, each of which moves it down 5.5, so the order of the calls is
    // the order on paper. Five lines start at 2, 7.5, 13, 18.5 and 24 and end at 29, within the
    // band's 32; a sixth would start at 29.5 and need a taller band.
    double y = 2;
    const auto item = [&](const char* nome, const QString& rotulo, double valor) {
        resumo.add(Element::label(QStringLiteral("L_") + QLatin1String(nome), QRectF(100, y, 40, 5), rotulo, fonte(8, true)));
        resumo.add(Element::label(QStringLiteral("V_") + QLatin1String(nome), QRectF(140, y, 30, 5), dinheiro(valor), fonte(8),
                                  0x0002 | 0x0080));
        y += 5.5;
    };
    item("Original", QStringLiteral("Original"), c.valor);
    item("Atualizado", QStringLiteral("Atualizado"), c.atualizado);
    item("Liquidado", c.rotuloLiquidado, c.liquidadoNacional);
    // Leaving this line out makes no gap, because y advances only inside item and the open value
    // moves up into its place.
    if (c.mostraEstrangeira1)
        item("Liquidado1", QStringLiteral("Liquidado"), c.liquidadoEstrangeira1);
    item("EmAberto", QStringLiteral("Em Aberto"), c.emAberto);
    // Added once it is complete: push_back stores a copy, so elements put into resumo afterwards
    // would not be printed.
    r.summary.push_back(resumo);

    r.pageFooter.height = 8;
    r.pageFooter.add(Element::hline(0, 197, 0.5));
    r.pageFooter.add(Element::label(QStringLiteral("Sistema"), QRectF(0, 2, 70, 5), QStringLiteral("TRELM - Sistemas Corporativos (RB)"), fonte(7)));
    // The time of issue comes from the caller, not from the clock, so building the report again
    // from the same input prints the same time.
    r.pageFooter.add(Element::label(QStringLiteral("Emissao"), QRectF(75, 2, 60, 5),
                                    QStringLiteral("Emissão : ") + c.emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), fonte(7)));
    r.pageFooter.add(Element::label(QStringLiteral("Pagina"), QRectF(150, 2, 47, 5), QString::fromUtf8("Página ") + report::pageNumberMark(),
                                    fonte(7), 0x0002 | 0x0080));
    return h;
}

} // namespace trelm::payables
