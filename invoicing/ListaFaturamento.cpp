/*
 * Builds the three statements behind the order list and its totals, runs a search over them and
 * picks the text colour of a row. Small helpers return lists of SQL lines that the statement
 * builders append in sequence, so a helper's aliases and its place in the text matter as much as
 * its words. Pesquisa takes the statements from the Old queries, fills or leaves the markers,
 * binds one set of parameters to all three and opens them. The counters returned by the list then
 * pass through SituacaoDaLinha and SituacaoDaOrdem to a legend state, which CorDoTexto turns into
 * a colour.
 */
#include "invoicing/ListaFaturamento.h"

#include "framework/trelm/TextoSQL.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Dialogs.h"

namespace trelm::invoicing {

namespace {

// The filters every statement of the search puts on the orders (alias C), but the species.
// A day filter takes the whole of its last day: the stored dates may carry a time of day.
QStringList filtrosOrdem()
{
    // An optional filter switches itself off when its parameter is 0, so the text stays the same
    // whatever the user picks. An end date of 31 March at midnight becomes "before 1 April 00:00",
    // which keeps an order dated 31 March 18:30. With a date switch at 1 and a null date the
    // comparison is not true and no order passes. An unused SITUACAO parameter is null and matches
    // nothing in the IN list, so six nulls find no order.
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
        "  AND EXISTS (SELECT 1 FROM TRELM_PEC.CARCACA_PESAGEM)",
        "  AND C.DATA_LIBERACAO_FAT IS NOT NULL",
    };
}

// The totals run over the order's rows joined with its items (IT): the species filters the rows.
QStringList filtrosTotais()
{
    // The marker is added at the end of the WHERE, because its replacement starts with AND and
    // names alias C.
    QStringList s = filtrosOrdem();
    s += QStringList{
        "  AND (NVL(IT.ID_ESPECIE_GADO, 0) = :ID_ESPECIE_GADO OR :ID_ESPECIE_GADO = 0)",
        "  /*FILTRO*/",
    };
    return s;
}

// The orders the list and the grand total run over (O): those that pass the filters, have an item
// of the species searched (when one is), and have a slaughter batch; `lote` narrows the batch.
// Written with EXISTS, so that neither the items nor the batches multiply an order.
QStringList ordensFiltradas(const QStringList& lote)
{
    QStringList s = {
        "WITH O AS (",
        "SELECT C.ID_ORDEM_COMPRA_GADO",
        "  FROM TRELM_PEC.ORDEM_COMPRA_GADO C",
    };
    s += filtrosOrdem();
    s += QStringList{
        "  AND (:ID_ESPECIE_GADO = 0",
        "       OR EXISTS (SELECT 1 FROM TRELM_PEC.ITEM_ORDEM_COMPRA_GADO IE",
        "                   WHERE IE.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
        "                     AND NVL(IE.ID_ESPECIE_GADO, 0) = :ID_ESPECIE_GADO))",
        "  AND EXISTS (SELECT 1 FROM TRELM_PEC.LOTE_ABATE LA",
    };
    // These lines land between the FROM of the batch sub-select and its WHERE, so they have to be
    // joins on LA. An empty list asks for a batch and nothing more.
    s += lote;
    // The marker sits inside O because its replacement names C, an alias that SqlTotalGeralOld
    // does not have outside O.
    s += QStringList{
        "               WHERE LA.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO)",
        "  /*FILTRO*/",
        ")",
    };
    return s;
}

// The price rows that count in the totals: complete ones.
QStringList precosCompletos()
{
    // Needs a batch under alias LA before it. It serves as a plain join in origemTotais and inside
    // the EXISTS of the grand total, so a change to what counts as complete moves both totals
    // together. One null among the four columns leaves the price row out.
    return {
        "  JOIN TRELM_PEC.LOTE_ABATE_PRECO LP ON LP.ID_LOTE_ABATE = LA.ID_LOTE_ABATE",
        "                                    AND LP.VALOR_UNITARIO IS NOT NULL",
        "                                    AND LP.ID_ESPECIE_GADO_NOTA IS NOT NULL",
        "                                    AND LP.DESCONTO IS NOT NULL",
        "                                    AND LP.PESO_LIQUIDO IS NOT NULL",
    };
}

// The orders of the totals: with their items and species, batches and complete price rows.
QStringList origemTotais()
{
    // The inner joins drop an order without a batch or without a complete price row. An order
    // without items stays, with null item columns, as long as no species is searched.
    return QStringList{
        "FROM TRELM_PEC.ORDEM_COMPRA_GADO C",
        "  LEFT JOIN TRELM_PEC.ITEM_ORDEM_COMPRA_GADO IT ON IT.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
        "  LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = IT.ID_ESPECIE_GADO",
        "  JOIN TRELM_PEC.LOTE_ABATE LA ON LA.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
    } + precosCompletos();
}

// The purchase total of each order of O: its items.
QStringList valorTotalCompraPorOrdem()
{
    // The text ends at the alias IT and the caller adds the ON. It reads O, which ordensFiltradas
    // must have defined earlier in the statement. The order's items are summed whatever species
    // was searched, and rounding comes after the sum. An order without items gives no row here,
    // hence the LEFT JOIN in both callers.
    return {
        "(SELECT I.ID_ORDEM_COMPRA_GADO,",
        "        ROUND(SUM(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE), 2) VALOR_TOTAL_COMPRA",
        "   FROM O JOIN TRELM_PEC.ITEM_ORDEM_COMPRA_GADO I ON I.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO",
        "  GROUP BY I.ID_ORDEM_COMPRA_GADO) IT",
    };
}

// The settlement total of a settlement (alias A): a live one that holds a slaughter batch.
QStringList valorAcerto()
{
    // The CASE has no ELSE, so a settlement that fails the test adds nothing, and an order where
    // none passes gets null. The marker must stay between the EXISTS and THEN, since its
    // replacement starts with "and". The last line carries no comma, so a caller that selects more
    // columns after it adds one. A gross of 1000 with FUNRURAL 15 and the other two null gives
    // 1015.
    return {
        "SUM(CASE WHEN A.CANCELADO = 0",
        "          AND EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = A.ID_ACERTO)",
        "          /*FILTRO2*/",
        "         THEN A.VALOR_BRUTO + NVL(A.VALOR_FUNRURAL, 0) + NVL(A.VALOR_FUNDEPEC, 0) + NVL(A.VALOR_FUNDEINFRA, 0)",
        "     END) VALOR_TOTAL_ACERTO",
    };
}

} // namespace

// Each order is read once: the orders that pass the filters (O) are chosen first, and every
// per-order figure comes from one grouped pass over its table, joined by the order, instead of
// a subquery run for every row of a join that items and weighings multiply.
QStringList SqlMainTableOld()
{
    // The list is a sub-select so that the browse filter, which writes its WHERE after the
    // WHERE marker, can name every column by the title the list gives it.
    QStringList s = {"SELECT * FROM ("};
    s += ordensFiltradas({});
    // SituacaoDaLinha reads ORDENS_COMPRA, VL_LIQUIDO, QTD_LT_ABATE, IMPRESSA and CANCELADA by
    // these titles, so renaming one breaks the row colours. An order with nothing to group has no
    // row in the joined passes, and NVL turns the resulting null counter into 0. The purchase and
    // settlement totals get no NVL and stay null.
    s += QStringList{
        "SELECT /*3320*/",
        "  C.ID_ORDEM_COMPRA_GADO \"Número Ordem Compra\",",
        "  C.DATA_COMPRA \"Data\",",
        "  C.DATA_ABATE \"Data Abate\",",
        "  ASS.CODIGO_ENTIDADE \"Código Assessor\",",
        "  ASS.NOME \"Assessor Pecuário\",",
        "  PRO.CODIGO_ENTIDADE \"Código Pecuarista\",",
        "  PRO.NOME \"Pecuarista\",",
        "  NVL(PEC.PREVIDENCIA, 'Não Informado') PREVIDENCIA,",
        "  C.USUARIO \"Comprador\",",
        "  PR.DISTANCIA_TERRA \"Distância Terra\",",
        "  PR.DISTANCIA_ASFALTO \"Distância Asfalto\",",
        "  NVL(PR.DISTANCIA_TERRA, 0) + NVL(PR.DISTANCIA_ASFALTO, 0) \"Distância Total\",",
        "  IT.VALOR_TOTAL_COMPRA \"Valor Total Compra\",",
        "  AC.VALOR_TOTAL_ACERTO \"Valor Total Acerto\",",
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
        "  NVL(N.QUANTIA_NOTAS, 0) QUANTIA_NOTAS,",
        "  CASE WHEN N.QUANTIA_NOTAS > 0 THEN 'C' ELSE 'R' END SITUACAO_OC,",
        "  NVL(CP.QUANTIDADE_CARCACAS, 0) QUANTIDADE_CARCACAS,",
        "  NVL(AC.ORDENS_COMPRA, 0) ORDENS_COMPRA,",
        "  NVL(LT.VL_LIQUIDO, 0) VL_LIQUIDO,",
        "  NVL(LT.QTD_LT_ABATE, 0) QTD_LT_ABATE,",
        "  NVL(AC.IMPRESSA, 0) IMPRESSA,",
        "  NVL(AC.CANCELADA, 0) CANCELADA,",
        "  PRO.ID_ENTIDADE ID_PECUARISTA",
        "FROM O",
        "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO C ON C.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO",
        "  LEFT JOIN TRELM_VEN.ENTIDADE ASS ON ASS.ID_ENTIDADE = C.ID_ENTIDADE_ACESSOR",
        "  LEFT JOIN TRELM_VEN.ENTIDADE PRO ON PRO.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO",
        // An owner may have more than one rancher row: one list row for each distinct text.
        "  LEFT JOIN (SELECT DISTINCT P.ID_ENTIDADE,",
        "                    CASE P.PREVIDENCIA_CONTRIBUICAO WHEN 'I' THEN 'Contribuinte Individual'",
        "                                                    WHEN 'S' THEN 'Segurado Especial'",
        "                                                    ELSE 'Não Informado' END PREVIDENCIA",
        "               FROM TRELM_PEC.PECUARISTA P) PEC ON PEC.ID_ENTIDADE = PRO.ID_ENTIDADE",
        "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL",
        "  LEFT JOIN TRELM_FIN.CEP CEP ON CEP.CEP = PR.CEP",
        "  LEFT JOIN TRELM_FIN.CIDADE CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE",
        "  LEFT JOIN",
    };
    s += valorTotalCompraPorOrdem();
    s += QStringLiteral("    ON IT.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO");
    // The order's settlements: the settlement total, how many, printed and cancelled.
    s += QStringList{"  LEFT JOIN (SELECT A.ID_ORDEM_COMPRA_GADO,"};
    s += valorAcerto();
    // The comma lets the counters follow valorAcerto's column. It has to be added here, while that
    // column is still the last line of s.
    s.last() += ',';
    // COUNT skips nulls, so a CASE without ELSE counts the matching invoices. A settlement without
    // an invoice raises ORDENS_COMPRA alone, while an invoice with USO_INTERNO 'I' and SITUACAO
    // 'C' raises both IMPRESSA and CANCELADA, a case SituacaoDaOrdem allows for.
    s += QStringList{
        "                    COUNT(*) ORDENS_COMPRA,",
        "                    COUNT(CASE WHEN NE.USO_INTERNO = 'I' THEN 1 END) IMPRESSA,",
        "                    COUNT(CASE WHEN NE.SITUACAO = 'C' THEN 1 END) CANCELADA",
        "               FROM O JOIN TRELM_PEC.ACERTO A ON A.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO",
        "               LEFT JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA",
        "              GROUP BY A.ID_ORDEM_COMPRA_GADO) AC ON AC.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
        "  LEFT JOIN (SELECT NF.ID_ORDEM_COMPRA_GADO, COUNT(*) QUANTIA_NOTAS",
        "               FROM O JOIN TRELM_PEC.NOTA_FISCAL_PRODUTOR NF ON NF.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO",
        "              GROUP BY NF.ID_ORDEM_COMPRA_GADO) N ON N.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
        "  LEFT JOIN (SELECT L.ID_ORDEM_COMPRA_GADO, COUNT(*) QUANTIDADE_CARCACAS",
        "               FROM O JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO",
        "               JOIN TRELM_PEC.CARCACA_PESAGEM CC ON CC.ID_LOTE_ABATE = L.ID_LOTE_ABATE",
        "              WHERE CC.MODIFICADO = 1",
        "              GROUP BY L.ID_ORDEM_COMPRA_GADO) CP ON CP.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
        // The batches with their settlement links: the net value and the released batches.
        "  LEFT JOIN (SELECT L.ID_ORDEM_COMPRA_GADO,",
        "                    SUM(A.VALOR_LIQUIDO) VL_LIQUIDO,",
        "                    COUNT(CASE WHEN L.DATA_LIBERACAO_FAT IS NOT NULL",
        "                                AND EXISTS (SELECT 1 FROM TRELM_PEC.LOTE_ABATE_CURRAL LC",
        "                                             WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE) THEN 1 END) QTD_LT_ABATE",
        "               FROM O JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO",
        "               JOIN TRELM_PEC.ACERTO_LOTE AL ON AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE",
        "               LEFT JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO",
        "              GROUP BY L.ID_ORDEM_COMPRA_GADO) LT ON LT.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
        ") X",
        "/* Clausula WHERE */",
        "/* Clausula ORDER BY */",
        "ORDER BY \"Número Ordem Compra\"",
    };
    return s;
}

// DISTINCT is needed in the order count because the joins to items, batches and prices repeat an
// order. Unlike in the grand total, the species searched narrows the item rows themselves. When
// the purchase unit is '@' the average weight is divided by 15 before pricing: one joined row of
// weight 300, price 200 and 10 head gives 300 / 15 * 200 * 10 = 40000.
QStringList SqlTotalOrdemCompraOld()
{
    // Every order of the totals is of the company searched: its purchase unit is read once.
    QStringList s = {
        "SELECT /*3320*/",
        "  COUNT(DISTINCT C.ID_ORDEM_COMPRA_GADO) \"QUANTIDADE\",",
        "  SUM(CASE WHEN E.SEXO = 'M' THEN IT.QUANTIDADE END) \"TOTAL BOI\",",
        "  SUM(CASE WHEN E.SEXO = 'F' THEN IT.QUANTIDADE END) \"TOTAL VACA\",",
        "  ROUND(SUM(CASE WHEN (SELECT TRELM_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(:EMPRESA) FROM DUAL) = '@'",
        "                 THEN IT.PESO_MEDIO / 15 ELSE IT.PESO_MEDIO END * IT.VALOR_ARROBA * IT.QUANTIDADE), 2)",
        "    \"TOTAL REAIS\"",
    };
    s += origemTotais();
    s += filtrosTotais();
    return s;
}

// Uses O with a stricter batch test: the batch must have a complete price row, so an order without
// one can appear in the list and add nothing here. Both joined figures are grouped to one row per
// order, so the sums take an order once. When no order is found the statement still returns one
// row, of nulls.
QStringList SqlTotalGeralOld()
{
    QStringList s = ordensFiltradas(precosCompletos());
    s += QStringList{
        "SELECT /*3320*/",
        "  SUM(IT.VALOR_TOTAL_COMPRA) VALOR_TOTAL_COMPRA,",
        "  SUM(AC.VALOR_TOTAL_ACERTO) VALOR_TOTAL_ACERTO",
        "FROM O",
        "  LEFT JOIN",
    };
    s += valorTotalCompraPorOrdem();
    s += QStringLiteral("    ON IT.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO");
    s += QStringLiteral("  LEFT JOIN (SELECT A.ID_ORDEM_COMPRA_GADO,");
    s += valorAcerto();
    s += QStringList{
        "               FROM O JOIN TRELM_PEC.ACERTO A ON A.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO",
        "              GROUP BY A.ID_ORDEM_COMPRA_GADO) AC ON AC.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO",
    };
    return s;
}

// Edits the lines in place, so it belongs on the working query's text and not on the Old one. A
// marker that stays is a plain SQL comment to the database. SqlTotalOrdemCompraOld has no
// kMarcadorFiltro2, so there the second replacement has nothing to change.
void AplicaFiltroVisualizarTodos(QStringList& linhas, bool visualizarTodos)
{
    if (visualizarTodos)
        return;
    SubstituiNoSQL(linhas, QString::fromLatin1(kMarcadorFiltro), QString::fromLatin1(kFiltroNotasProdutor));
    SubstituiNoSQL(linhas, QString::fromLatin1(kMarcadorFiltro2), QString::fromLatin1(kFiltroAcertoComum));
}

bool DatasInvertidas(const CriteriosPesquisa& c)
{
    // Equal dates are in order and search a single day. The test does not look at selecionarData,
    // so inverted dates also stop a search that filters by no date.
    return c.dataInicial.isValid() && c.dataFinal.isValid() && c.dataInicial > c.dataFinal;
}

// The three statements share this one set of names, so a parameter added to filtrosOrdem needs its
// line here. ID_ORDEM_COMPRA_GADO is the order number, while ORDEM_COMPRA is the switch of the
// purchase-date filter.
void DefineParametrosPesquisa(dataset::Query& q, const CriteriosPesquisa& c)
{
    using db::FieldType;
    q.setParam("EMPRESA", c.empresa, FieldType::Integer);
    q.setParam("ASSESSOR", c.idAssessor, FieldType::Integer);
    q.setParam("PROPRIETARIO", c.idProprietario, FieldType::Integer);
    q.setParam("ID_ESPECIE_GADO", c.idEspecie, FieldType::Integer);
    q.setParam("ID_ORDEM_COMPRA_GADO", c.ordemCompra, FieldType::Integer);
    // An unset date is bound as null. A set one goes in at the start of its day, which DATA_FIM +
    // 1 in the statements counts on to reach the start of the next.
    auto dia = [](const QDate& d) { return d.isValid() ? QVariant(d.startOfDay()) : QVariant(); };
    q.setParam("DATA_INICIO", dia(c.dataInicial), FieldType::DateTime);
    q.setParam("DATA_FIM", dia(c.dataFinal), FieldType::DateTime);
    // The positions follow the values of TipoDataPesquisa: Abate is 1, so ABATE gets 1 and the
    // other three get 0. With selecionarData off all four get 0 and the dates have no effect.
    const char* chaves[] = {"ORDEM_COMPRA", "ABATE", "FECHAMENTO", "EMISSAO"};
    for (int k = 0; k < 4; ++k) {
        const bool ligada = c.selecionarData && int(c.tipoData) == k;
        q.setParam(chaves[k], ligada ? 1 : 0, FieldType::Integer);
    }
    // Index 0 feeds SITUACAO1. An unticked box binds null, so the default criteria leave SITUACAO3
    // = 'RE' as the one situation searched.
    for (size_t k = 0; k < kSituacoesPesquisa.size(); ++k)
        q.setParam(QStringLiteral("SITUACAO%1").arg(k + 1),
                   c.situacoes[k] ? QVariant(QString::fromLatin1(kSituacoesPesquisa[k])) : QVariant(),
                   FieldType::String);
}

// All six query pointers must be set, as they are used without a test. The statements are taken
// from Old on each search because the marker replacement changes the working text, and a later
// search with visualizarTodos on needs the text with its markers again.
bool Pesquisa(const ConsultasPesquisa& q, const CriteriosPesquisa& c, bool visualizarTodos)
{
    // Checked before any query is closed, so a refused search leaves the earlier result open.
    if (DatasInvertidas(c)) {
        ui::warning(QString::fromUtf8(kMensagemDatasInvertidas));
        return false;
    }
    const std::pair<dataset::Query*, dataset::Query*> pares[] = {
        {q.lista, q.listaOld}, {q.totalOrdemCompra, q.totalOrdemCompraOld}, {q.totalGeral, q.totalGeralOld}};
    for (const auto& [consulta, old] : pares) {
        consulta->close();
        consulta->setSql(old->sql());
        AplicaFiltroVisualizarTodos(consulta->sql(), visualizarTodos);
        DefineParametrosPesquisa(*consulta, c);
    }
    // Opening waits for a second pass, when all three queries hold the text and parameters of the
    // same search.
    for (const auto& par : pares)
        par.first->open();
    return true;
}

// The first test that holds decides, so their order is part of the rule. With 3 settlements, 3
// cancelled give Cancelada, 2 printed and 1 cancelled give Impressa, and 1 printed and 1 cancelled
// give Faturada, provided there is a net value or a released batch.
SituacaoLegenda SituacaoDaOrdem(double o, double v, double q, double i, double c)
{
    if (o == 0 || (v == 0 && q == 0))
        return SituacaoLegenda::Pendente;
    // Must come before the printed test: with all cancelled and none printed, i + c == o would
    // hold too.
    if (o == c)
        return SituacaoLegenda::Cancelada;
    // The second half catches invoices counted both ways: 2 settlements, both printed and 1 of
    // them cancelled, make i + c = 3, yet i == o.
    if (i + c == o || i == o)
        return SituacaoLegenda::Impressa;
    return SituacaoLegenda::Faturada;
}

SituacaoLegenda SituacaoDaLinha(const dataset::Query& lista, int linha)
{
    auto n = [&](const char* campo) { return lista.valueAt(linha, QString::fromLatin1(campo)).toDouble(); };
    return SituacaoDaOrdem(n("ORDENS_COMPRA"), n("VL_LIQUIDO"), n("QTD_LT_ABATE"), n("IMPRESSA"), n("CANCELADA"));
}

// Red is in the lowest byte, the reverse of the #RRGGBB order: 0x043D91 gives red 145, green 61
// and blue 4. Bits above the lower 24 are ignored.
QColor CorWindows(unsigned int bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QColor CorDaLegenda(SituacaoLegenda s)
{
    switch (s) {
    case SituacaoLegenda::Pendente: return Qt::black;
    case SituacaoLegenda::Faturada: return CorWindows(0xFF0000);  // blue
    case SituacaoLegenda::Impressa: return CorWindows(0x008000);  // green
    case SituacaoLegenda::Cancelada: return CorWindows(kCorCancelada);
    }
    // Reached by a value outside the enum, which then looks like a pending order.
    return Qt::black;
}

QColor CorDoTexto(SituacaoLegenda s, bool linhaSelecionadaComFoco)
{
    // The selection wins over the legend: a cancelled order in the selected row is white until the
    // list loses the focus.
    return linhaSelecionadaComFoco ? QColor(Qt::white) : CorDaLegenda(s);
}

} // namespace trelm::invoicing
