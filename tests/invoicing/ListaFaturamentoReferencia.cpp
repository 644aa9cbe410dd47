/*
 * Writes the search's list and its two totals as plain SQL, runs them through the same Pesquisa
 * call as the window's own statements, and reports where the results differ. Small helpers return
 * the filters, value columns and joins as lists of lines, and the three Referencia functions put
 * them together. ComparaComReferencia loads both sets of statements, searches with the same
 * criteria and session, and compares the three results as texts. CasosPesquisaGerados supplies the
 * criteria and SqlGeraOrdens the script that creates the orders, which has to run before the
 * comparison.
 */
#include "tests/invoicing/ListaFaturamentoReferencia.h"

#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "tests/support/TestSettings.h"

#include <QDateTime>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace trelm::test {

using namespace trelm::invoicing;

namespace {

// The filters the list and both totals share. A day filter takes the whole of its last day:
// the stored dates may carry a time of day.
QStringList filtros()
{
    // These lines name the aliases C and IT, so a statement that uses them must join the items
    // even if it selects nothing from them. A zero parameter switches its filter off. With a day
    // filter on, an order whose date is null drops out, because a comparison with null is not
    // true. For an end day of the 10th, 23:59 on the 10th is in and midnight of the 11th is out.
    return {
        "WHERE C.CODIGO_EMPRESA = :EMPRESA",
        "  AND C.SITUACAO IN (:SITUACAO1, :SITUACAO2, :SITUACAO3, :SITUACAO4, :SITUACAO5, :SITUACAO6)",
        "  AND (:ORDEM_COMPRA = 0 OR (C.DATA_COMPRA >= :DATA_INICIO AND C.DATA_COMPRA < :DATA_FIM + 1))",
        "  AND (:ABATE = 0 OR (C.DATA_ABATE >= :DATA_INICIO AND C.DATA_ABATE < :DATA_FIM + 1))",
        "  AND (:FECHAMENTO = 0 OR (C.DATA_FECHAMENTO >= :DATA_INICIO AND C.DATA_FECHAMENTO < :DATA_FIM + 1))",
        "  AND (:EMISSAO = 0 OR (C.DATA_EMISSAO >= :DATA_INICIO AND C.DATA_EMISSAO < :DATA_FIM + 1))",
        "  AND (NVL(C.ID_ENTIDADE_PROPRIETARIO, 0) = :PROPRIETARIO OR :PROPRIETARIO = 0)",
        "  AND (NVL(C.ID_ENTIDADE_ACESSOR, 0) = :ASSESSOR OR :ASSESSOR = 0)",
        "  AND (C.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO OR :ID_ORDEM_COMPRA_GADO = 0)",
        "  AND (NVL(IT.ID_ESPECIE_GADO, 0) = :ID_ESPECIE_GADO OR :ID_ESPECIE_GADO = 0)",
        "  AND EXISTS (SELECT 1 FROM TRELM_PEC.CARCACA_PESAGEM)",
        "  AND C.DATA_LIBERACAO_FAT IS NOT NULL",
        "  /*FILTRO*/",
    };
}

// The purchase total of an order: its items.
QStringList valorTotalCompra()
{
    // A sub-select rather than a join, so the rows the outer joins repeat do not multiply the sum.
    // It reads the items under its own alias, so the species filter picks orders but still leaves
    // all the items of a picked order in this value. Rounding comes after the sum. An order
    // without items gives null, not 0. The trailing comma means another column must follow.
    return {
        "  (SELECT ROUND(SUM(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE), 2)",
        "     FROM TRELM_PEC.ITEM_ORDEM_COMPRA_GADO I",
        "    WHERE I.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) \"Valor Total Compra\",",
    };
}

// The settlement total of an order: its live settlements that hold a slaughter batch.
QStringList valorTotalAcerto()
{
    // EXISTS instead of a join to ACERTO_LOTE: a settlement holding two batches is still added
    // once. The three charges count as 0 when null, but a null gross value makes that settlement's
    // whole sum null, and SUM skips it. No comma ends the text, because one of its users goes
    // straight on to FROM.
    return {
        "  (SELECT SUM(A.VALOR_BRUTO + NVL(A.VALOR_FUNRURAL, 0) + NVL(A.VALOR_FUNDEPEC, 0) + NVL(A.VALOR_FUNDEINFRA, 0))",
        "     FROM TRELM_PEC.ACERTO A",
        "    WHERE A.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
        "      AND A.CANCELADO = 0",
        "      AND EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = A.ID_ACERTO)",
        "      /*FILTRO2*/) \"Valor Total Acerto\"",
    };
}

// The orders of the totals: with their items and species, batches and complete price rows.
QStringList origemTotais()
{
    // The last two joins are inner: an order without a batch, or whose price rows all lack one of
    // the four values, is missing from the totals though the list can still show it. The joins
    // also repeat an order, once per pairing of item and price row: 2 items and 3 complete price
    // rows in one batch give 6 rows.
    return {
        "FROM TRELM_PEC.ORDEM_COMPRA_GADO C",
        "  LEFT JOIN TRELM_PEC.ITEM_ORDEM_COMPRA_GADO IT ON IT.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
        "  LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = IT.ID_ESPECIE_GADO",
        "  JOIN TRELM_PEC.LOTE_ABATE LA ON LA.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
        "  JOIN TRELM_PEC.LOTE_ABATE_PRECO LP ON LP.ID_LOTE_ABATE = LA.ID_LOTE_ABATE",
        "                                    AND LP.VALOR_UNITARIO IS NOT NULL",
        "                                    AND LP.ID_ESPECIE_GADO_NOTA IS NOT NULL",
        "                                    AND LP.DESCONTO IS NOT NULL",
        "                                    AND LP.PESO_LIQUIDO IS NOT NULL",
    };
}

} // namespace

// Items, weighings and batches are joined but give no column, so DISTINCT folds the rows they
// repeat back into one per order. The breeder table does give a column, PREVIDENCIA: two breeder
// rows for one owner leave two list rows if that text differs and one if it is the same. Adding a
// column from IT, PG or LA would split orders into several rows.
QStringList SqlMainTableReferencia()
{
    // The list is a sub-select so that the browse filter, which writes its WHERE after the
    // WHERE marker, can name every column by the title the list gives it.
    QStringList s = {
        "SELECT * FROM (",
        "SELECT DISTINCT /*3320*/",
        "  C.ID_ORDEM_COMPRA_GADO \"Número Ordem Compra\",",
        "  C.DATA_COMPRA \"Data\",",
        "  C.DATA_ABATE \"Data Abate\",",
        "  ASS.CODIGO_ENTIDADE \"Código Assessor\",",
        "  ASS.NOME \"Assessor Pecuário\",",
        "  PRO.CODIGO_ENTIDADE \"Código Pecuarista\",",
        "  PRO.NOME \"Pecuarista\",",
        "  CASE PEC.PREVIDENCIA_CONTRIBUICAO WHEN 'I' THEN 'Contribuinte Individual'",
        "                                    WHEN 'S' THEN 'Segurado Especial'",
        "                                    ELSE 'Não Informado' END PREVIDENCIA,",
        "  C.USUARIO \"Comprador\",",
        "  PR.DISTANCIA_TERRA \"Distância Terra\",",
        "  PR.DISTANCIA_ASFALTO \"Distância Asfalto\",",
        "  NVL(PR.DISTANCIA_TERRA, 0) + NVL(PR.DISTANCIA_ASFALTO, 0) \"Distância Total\",",
    };
    s += valorTotalCompra();
    s += valorTotalAcerto();
    // The settlement column comes without a comma and here more columns follow, so the comma is
    // added to its last line, after the alias.
    s.last() += ',';
    // The counts and sums below are sub-selects tied to the order number, so each has one value
    // per order and cannot stop DISTINCT from folding the repeated rows. In TIPO_FRETE a stored C
    // comes out as F and a stored P as C; other codes give null.
    s += QStringList{
        "  C.SITUACAO \"Situação\",",
        "  SUBSTR(TRELM_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO(C.SITUACAO), 1, 10) \"Descrição Situação\",",
        "  C.CODIGO_EMPRESA \"Empresa\",",
        "  PR.ID_PROPRIEDADE_RURAL,",
        "  PR.DESCRICAO \"Propriedade Rural\",",
        "  C.ID_ENTIDADE_ACESSOR,",
        "  C.ID_ENTIDADE_PROPRIETARIO,",
        "  C.QUANTIDADE_CAMINHAO \"Quantidade Caminhão\",",
        "  C.DATA_EMBARQUE \"Data Embarque\",",
        "  C.PESAR_BALANCA \"Pesar Balança\",",
        "  C.PESO_MORTO \"Peso Morto\",",
        "  C.FUNRURAL_LIVRE \"Funrural\",",
        "  C.OBSERVACAO \"Observação\",",
        "  CID.DESCRICAO \"Cidade\",",
        "  CID.UF,",
        "  C.ALIQUOTA_ICMS, C.USUARIO_FECHAMENTO, C.DATA_FECHAMENTO, C.REDUCAO_ICMS, C.VALOR_ICMS,",
        "  C.VALOR_FUNRURAL, C.ALIQUOTA_FUNRURAL, C.DATA_APROVACAO, C.USUARIO_APROVACAO, C.DATA_EMISSAO,",
        "  C.PORCENTAGEM_COMISSAO, C.VALOR_COMISSAO, C.KM_FRETE, C.VALOR_TOTAL_FRETE, C.TOTAL_PAUTA, C.CABECA,",
        "  C.ID_LINHA_PRODUCAO, C.COMPRA_TRANSFERENCIA, C.PARTICIPA_PROGRAMA_BONUS, C.CODIGO_INDICE,",
        "  CASE C.TIPO_FRETE WHEN 'C' THEN 'F' WHEN 'P' THEN 'C' END TIPO_FRETE,",
        "  (SELECT COUNT(*) FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N",
        "    WHERE N.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) QUANTIA_NOTAS,",
        "  CASE WHEN EXISTS (SELECT 1 FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N",
        "                     WHERE N.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) THEN 'C' ELSE 'R' END SITUACAO_OC,",
        "  (SELECT COUNT(*) FROM TRELM_PEC.LOTE_ABATE L",
        "     JOIN TRELM_PEC.CARCACA_PESAGEM CP ON CP.ID_LOTE_ABATE = L.ID_LOTE_ABATE",
        "    WHERE L.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
        "      AND CP.MODIFICADO = 1) QUANTIDADE_CARCACAS,",
        "  (SELECT COUNT(*) FROM TRELM_PEC.ACERTO A",
        "    WHERE A.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) ORDENS_COMPRA,",
        "  (SELECT NVL(SUM(A.VALOR_LIQUIDO), 0) FROM TRELM_PEC.LOTE_ABATE L",
        "     JOIN TRELM_PEC.ACERTO_LOTE AL ON AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE",
        "     JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO",
        "    WHERE L.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) VL_LIQUIDO,",
        "  (SELECT COUNT(*) FROM TRELM_PEC.LOTE_ABATE L",
        "     JOIN TRELM_PEC.ACERTO_LOTE AL ON AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE",
        "    WHERE L.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
        "      AND L.DATA_LIBERACAO_FAT IS NOT NULL",
        "      AND EXISTS (SELECT 1 FROM TRELM_PEC.LOTE_ABATE_CURRAL LC",
        "                   WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE)) QTD_LT_ABATE,",
        "  (SELECT COUNT(*) FROM TRELM_PEC.ACERTO A",
        "     JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA",
        "    WHERE A.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
        "      AND NE.USO_INTERNO = 'I') IMPRESSA,",
        "  (SELECT COUNT(*) FROM TRELM_PEC.ACERTO A",
        "     JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA",
        "    WHERE A.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
        "      AND NE.SITUACAO = 'C') CANCELADA,",
        "  PRO.ID_ENTIDADE ID_PECUARISTA",
        "FROM TRELM_PEC.ORDEM_COMPRA_GADO C",
        "  LEFT JOIN TRELM_VEN.ENTIDADE ASS ON ASS.ID_ENTIDADE = C.ID_ENTIDADE_ACESSOR",
        "  LEFT JOIN TRELM_VEN.ENTIDADE PRO ON PRO.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO",
        "  LEFT JOIN TRELM_PEC.PECUARISTA PEC ON PEC.ID_ENTIDADE = PRO.ID_ENTIDADE",
        "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL",
        "  LEFT JOIN TRELM_FIN.CEP CEP ON CEP.CEP = PR.CEP",
        "  LEFT JOIN TRELM_FIN.CIDADE CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_PEC.ITEM_ORDEM_COMPRA_GADO IT ON IT.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
        "  LEFT JOIN TRELM_PEC.PESAGEM_GADO PG ON PG.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
        "  JOIN TRELM_PEC.LOTE_ABATE LA ON LA.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
    };
    s += filtros();
    // The sort is by order number alone, which leaves rows with the same number in no fixed order;
    // linhas() evens that out before the comparison.
    s += QStringList{") X", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"Número Ordem Compra\""};
    return s;
}

QStringList SqlTotalOrdemCompraReferencia()
{
    // An aggregate without GROUP BY, so there is one row even if no order matches: the count is
    // then 0 and the sums are null. The count needs DISTINCT because the joins repeat orders.
    // Where the company buys by '@' the average weight is divided by 15 first: 2 heads of 450 at
    // 300.00 give 30 * 300 * 2 = 18000.00.
    QStringList s = {
        "SELECT /*3320*/",
        "  COUNT(DISTINCT C.ID_ORDEM_COMPRA_GADO) \"QUANTIDADE\",",
        "  SUM(CASE WHEN E.SEXO = 'M' THEN IT.QUANTIDADE END) \"TOTAL BOI\",",
        "  SUM(CASE WHEN E.SEXO = 'F' THEN IT.QUANTIDADE END) \"TOTAL VACA\",",
        "  ROUND(SUM(CASE WHEN TRELM_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(C.CODIGO_EMPRESA) = '@'",
        "                 THEN IT.PESO_MEDIO / 15 ELSE IT.PESO_MEDIO END * IT.VALOR_ARROBA * IT.QUANTIDADE), 2)",
        "    \"TOTAL REAIS\"",
    };
    s += origemTotais();
    s += filtros();
    return s;
}

QStringList SqlTotalGeralReferencia()
{
    // The inner DISTINCT must come before the sums: an order repeated 6 times by the joins, with a
    // purchase value of 60000.00, adds 60000.00 and not 360000.00. The order number has to stay
    // among the inner columns, or two orders with equal values would fold into one.
    QStringList s = {
        "SELECT /*3320*/",
        "  SUM(X.\"Valor Total Compra\") VALOR_TOTAL_COMPRA,",
        "  SUM(X.\"Valor Total Acerto\") VALOR_TOTAL_ACERTO",
        "FROM (SELECT DISTINCT C.ID_ORDEM_COMPRA_GADO,",
    };
    s += valorTotalCompra();
    s += valorTotalAcerto();
    s += origemTotais();
    s += filtros();
    s += QStringLiteral(") X");
    return s;
}

namespace {

// A value as compared: numbers by value (a count may come back as an integer from one statement
// and as a decimal from the other), dates and texts as they are, null apart from everything.
QString chave(const QVariant& v)
{
    // Without its own text a null would turn into an empty string and match an empty text.
    if (v.isNull())
        return QStringLiteral("<null>");
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        // 17 significant digits tell any two different doubles apart, so the comparison is exact,
        // with no tolerance. An integer 12 and a decimal 12.0 both give "12".
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QDateTime:
        // A plain date goes to the default branch and gets no time part, so a column that is a
        // date in one result and a date-time in the other counts as different, even at midnight.
        return v.toDateTime().toString(Qt::ISODateWithMs);
    default:
        return v.toString();
    }
}

QStringList linha(const dataset::Query& q, int row)
{
    QStringList out;
    for (int c = 0; c < q.fieldCount(); ++c)
        out << chave(q.valueAt(row, c));
    return out;
}

// Rows of one order number that only differ elsewhere come in no particular order: within the
// same number they are compared in the order of their texts.
std::vector<QStringList> linhas(const dataset::Query& q)
{
    std::vector<QStringList> out;
    for (int i = 0; i < q.recordCount(); ++i)
        out.push_back(linha(q, i));
    // Column 0 is the order number in the list. The two totals return a single row, so the
    // grouping below changes nothing for them.
    auto numero = [](const QStringList& l) { return l.value(0).toDouble(); };
    // Sorts inside a run of neighbouring rows with the same number and never moves a row across
    // numbers, so a wrong sort order in the list still shows. With numbers 5, 5, 7 the first two
    // rows are sorted and the third stays; with 7, 5 nothing moves.
    for (size_t a = 0; a < out.size();) {
        size_t b = a + 1;
        while (b < out.size() && numero(out[b]) == numero(out[a]))
            ++b;
        std::sort(out.begin() + long(a), out.begin() + long(b),
                  [](const QStringList& x, const QStringList& y) { return x.join('|') < y.join('|'); });
        a = b;
    }
    return out;
}

void compara(const QString& nome, const dataset::Query& obtida, const dataset::Query& esperada,
             std::vector<QString>& diferencas)
{
    QStringList nomesObtidos, nomesEsperados;
    for (int c = 0; c < obtida.fieldCount(); ++c)
        nomesObtidos << obtida.field(c).name();
    for (int c = 0; c < esperada.fieldCount(); ++c)
        nomesEsperados << esperada.field(c).name();
    // Names, their order and their count must agree before any value is read: the loop below uses
    // the column index of one result on the other, which would run past the end if the other had
    // fewer columns.
    if (nomesObtidos != nomesEsperados) {
        diferencas.push_back(nome + QStringLiteral(": colunas ") + nomesObtidos.join(',') +
                             QStringLiteral(" em vez de ") + nomesEsperados.join(','));
        return;
    }
    const auto a = linhas(obtida), b = linhas(esperada);
    // A different row count is noted but does not end the comparison; the rows both sides have are
    // still checked, which helps to find where they part.
    if (a.size() != b.size())
        diferencas.push_back(nome + QStringLiteral(": %1 linhas em vez de %2").arg(a.size()).arg(b.size()));
    // The limit of 10 counts everything already in diferencas, which the three results share. If
    // the list fills it, the rows of the totals are not compared, though their column names and
    // row counts still are.
    for (size_t i = 0; i < std::min(a.size(), b.size()) && diferencas.size() < 10; ++i)
        for (int c = 0; c < a[i].size(); ++c)
            if (a[i][c] != b[i][c]) {
                // The four texts go into one arg() call so that they are filled in together: a
                // value that itself holds something like %3 is not taken for a place marker. The
                // row is named by the first column of the expected side.
                diferencas.push_back(nome + QStringLiteral(" linha %1 (%2) coluna %3: %4 em vez de %5")
                                                .arg(i)
                                                .arg(b[i].value(0), nomesEsperados[c], a[i][c], b[i][c]));
                // One difference per row is enough; otherwise a single shifted row could use up
                // the whole limit.
                break;
            }
}

} // namespace

ComparacaoPesquisa ComparaComReferencia(db::Session& sessao, const CriteriosPesquisa& criterios, bool visualizarTodos)
{
    // One full set of queries for a search. The Old members carry the statements to run, and the
    // results are read from the first three.
    struct Conjunto {
        explicit Conjunto(db::Session& s) : lista(&s), totalOrdem(&s), totalGeral(&s), listaOld(&s), totalOrdemOld(&s), totalGeralOld(&s) {}
        dataset::Query lista, totalOrdem, totalGeral, listaOld, totalOrdemOld, totalGeralOld;
        ConsultasPesquisa consultas()
        {
            // These are pointers to this object's members, so the set must stay in place and alive
            // while Pesquisa uses them. The order has to match the fields of ConsultasPesquisa:
            // swapping two would still compile.
            return {&lista, &totalOrdem, &totalGeral, &listaOld, &totalOrdemOld, &totalGeralOld};
        }
    };
    Conjunto janela(sessao), referencia(sessao);
    // Both sets differ in these statements and in nothing else, so a difference found later comes
    // from the SQL and not from the criteria or the session.
    janela.listaOld.setSql(SqlMainTableOld());
    janela.totalOrdemOld.setSql(SqlTotalOrdemCompraOld());
    janela.totalGeralOld.setSql(SqlTotalGeralOld());
    referencia.listaOld.setSql(SqlMainTableReferencia());
    referencia.totalOrdemOld.setSql(SqlTotalOrdemCompraReferencia());
    referencia.totalGeralOld.setSql(SqlTotalGeralReferencia());

    ComparacaoPesquisa r;
    // If the window's search is refused the reference is not run. A refusal is reported as a
    // difference, so the calling test fails instead of comparing empty results.
    if (!Pesquisa(janela.consultas(), criterios, visualizarTodos) ||
        !Pesquisa(referencia.consultas(), criterios, visualizarTodos)) {
        r.diferencas.push_back(QStringLiteral("pesquisa recusada"));
        return r;
    }
    // Lets the caller see whether the case compared any rows: the test runs 18 cases twice, 36
    // searches, and wants rows in at least 25 of them.
    r.linhas = janela.lista.recordCount();
    compara(QStringLiteral("lista"), janela.lista, referencia.lista, r.diferencas);
    compara(QStringLiteral("Q_TotalOrdemCompra"), janela.totalOrdem, referencia.totalOrdem, r.diferencas);
    compara(QStringLiteral("Q_TotalGeral"), janela.totalGeral, referencia.totalGeral, r.diferencas);
    return r;
}

std::vector<CasoPesquisa> CasosPesquisaGerados(const QDate& hoje)
{
    // Starts from company 1 and today as both first and last day, then lets muda change what the
    // case is about. It calls muda at once, so the cases below can capture the local helpers by
    // reference.
    auto criterios = [&](auto muda) {
        CriteriosPesquisa c;
        c.empresa = 1;
        c.dataInicial = c.dataFinal = hoje;
        muda(c);
        return c;
    };
    // The start values above set both days to today, so a case without dates has to clear them as
    // well as switch the selection off.
    auto semData = [](CriteriosPesquisa& c) {
        c.selecionarData = false;
        c.dataInicial = c.dataFinal = QDate();
    };
    // Moves the first day back and leaves the last one at today: 30 days back covers 31 calendar
    // days, as both ends count. The returned function must copy tipo and dias, which are gone once
    // periodo returns.
    auto periodo = [&](TipoDataPesquisa tipo, int dias) {
        return [=](CriteriosPesquisa& c) {
            c.tipoData = tipo;
            c.dataInicial = hoje.addDays(-dias);
        };
    };
    return {
        {QStringLiteral("abate hoje (a janela ao abrir)"), criterios([](CriteriosPesquisa&) {})},
        {QStringLiteral("abate no último mês"), criterios(periodo(TipoDataPesquisa::Abate, 30))},
        {QStringLiteral("ordem de compra em 90 dias"), criterios(periodo(TipoDataPesquisa::OrdemCompra, 90))},
        {QStringLiteral("fechamento em 90 dias"), criterios(periodo(TipoDataPesquisa::Fechamento, 90))},
        {QStringLiteral("emissão em 90 dias"), criterios(periodo(TipoDataPesquisa::Emissao, 90))},
        {QStringLiteral("sem data"), criterios(semData)},
        {QStringLiteral("todas as situações"), criterios([&](CriteriosPesquisa& c) {
             semData(c);
             // Six flags, as many as the SITUACAO parameters in the filters.
             c.situacoes = {true, true, true, true, true, true};
         })},
        {QStringLiteral("só calculadas"), criterios([&](CriteriosPesquisa& c) {
             semData(c);
             c.situacoes = {false, false, false, true, false, false};
         })},
        {QStringLiteral("nenhuma situação"), criterios([&](CriteriosPesquisa& c) {
             semData(c);
             c.situacoes = {};
         })},
        {QStringLiteral("assessor"), criterios([&](CriteriosPesquisa& c) {
             semData(c);
             c.idAssessor = 3003;
         })},
        {QStringLiteral("pecuarista"), criterios([&](CriteriosPesquisa& c) {
             semData(c);
             c.idProprietario = 108;
         })},
        {QStringLiteral("pecuarista com duas linhas de pecuarista distintas"), criterios([&](CriteriosPesquisa& c) {
             semData(c);
             // This case and the next cover the breeder join of the list: rows that differ in
             // PREVIDENCIA must stay apart on both sides, and equal ones must fold into one.
             c.idProprietario = 107;
         })},
        {QStringLiteral("pecuarista com duas linhas de pecuarista iguais"), criterios([&](CriteriosPesquisa& c) {
             semData(c);
             c.idProprietario = 357;
         })},
        {QStringLiteral("espécie 1"), criterios([&](CriteriosPesquisa& c) {
             semData(c);
             c.idEspecie = 1;
         })},
        {QStringLiteral("espécie 2 no último mês"), criterios([&](CriteriosPesquisa& c) {
             // The period function is called on c directly, so the date range and the species
             // filter apply together.
             periodo(TipoDataPesquisa::Abate, 30)(c);
             c.idEspecie = 2;
         })},
        {QStringLiteral("número da ordem"), criterios([&](CriteriosPesquisa& c) {
             semData(c);
             c.ordemCompra = 1000013;
         })},
        {QStringLiteral("empresa 2"), criterios([&](CriteriosPesquisa& c) {
             semData(c);
             c.empresa = 2;
         })},
        {QStringLiteral("empresa 2 no último mês"), criterios([&](CriteriosPesquisa& c) {
             periodo(TipoDataPesquisa::Abate, 30)(c);
             c.empresa = 2;
         })},
    };
}

std::string SqlGeraOrdens(int ordens)
{
    std::ifstream in(sourcePath("benchmarks/invoicing/generate_orders.sql"));
    std::stringstream s;
    s << in.rdbuf();
    // The setting has to come before the script's text so that it already holds when the script
    // runs. The result is plain text that the caller executes, inside its own transaction if it
    // wants one. If the script cannot be opened, the set line is all that comes back.
    return "set trelm.bench_ordens = " + std::to_string(ordens) + ";\n" + s.str();
}

} // namespace trelm::test
