#include "invoicing/ListaFaturamento.h"

#include "framework/trelm/TextoSQL.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Dialogs.h"

namespace trelm::invoicing {

namespace {

// The filters the list and both totals share. A day filter takes the whole of its last day:
// the stored dates may carry a time of day.
QStringList filtros()
{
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
    return {
        "  (SELECT ROUND(SUM(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE), 2)",
        "     FROM TRELM_PEC.ITEM_ORDEM_COMPRA_GADO I",
        "    WHERE I.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) \"Valor Total Compra\",",
    };
}

// The settlement total of an order: its live settlements that hold a slaughter batch.
QStringList valorTotalAcerto()
{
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

QStringList SqlMainTableOld()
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
    s.last() += ',';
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
    s += QStringList{") X", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"Número Ordem Compra\""};
    return s;
}

QStringList SqlTotalOrdemCompraOld()
{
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

QStringList SqlTotalGeralOld()
{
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

void AplicaFiltroVisualizarTodos(QStringList& linhas, bool visualizarTodos)
{
    if (visualizarTodos)
        return;
    SubstituiNoSQL(linhas, QString::fromLatin1(kMarcadorFiltro), QString::fromLatin1(kFiltroNotasProdutor));
    SubstituiNoSQL(linhas, QString::fromLatin1(kMarcadorFiltro2), QString::fromLatin1(kFiltroAcertoComum));
}

bool DatasInvertidas(const CriteriosPesquisa& c)
{
    return c.dataInicial.isValid() && c.dataFinal.isValid() && c.dataInicial > c.dataFinal;
}

void DefineParametrosPesquisa(dataset::Query& q, const CriteriosPesquisa& c)
{
    using db::FieldType;
    q.setParam("EMPRESA", c.empresa, FieldType::Integer);
    q.setParam("ASSESSOR", c.idAssessor, FieldType::Integer);
    q.setParam("PROPRIETARIO", c.idProprietario, FieldType::Integer);
    q.setParam("ID_ESPECIE_GADO", c.idEspecie, FieldType::Integer);
    q.setParam("ID_ORDEM_COMPRA_GADO", c.ordemCompra, FieldType::Integer);
    auto dia = [](const QDate& d) { return d.isValid() ? QVariant(d.startOfDay()) : QVariant(); };
    q.setParam("DATA_INICIO", dia(c.dataInicial), FieldType::DateTime);
    q.setParam("DATA_FIM", dia(c.dataFinal), FieldType::DateTime);
    const char* chaves[] = {"ORDEM_COMPRA", "ABATE", "FECHAMENTO", "EMISSAO"};
    for (int k = 0; k < 4; ++k) {
        const bool ligada = c.selecionarData && int(c.tipoData) == k;
        q.setParam(chaves[k], ligada ? 1 : 0, FieldType::Integer);
    }
    for (size_t k = 0; k < kSituacoesPesquisa.size(); ++k)
        q.setParam(QStringLiteral("SITUACAO%1").arg(k + 1),
                   c.situacoes[k] ? QVariant(QString::fromLatin1(kSituacoesPesquisa[k])) : QVariant(),
                   FieldType::String);
}

bool Pesquisa(const ConsultasPesquisa& q, const CriteriosPesquisa& c, bool visualizarTodos)
{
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
    for (const auto& par : pares)
        par.first->open();
    return true;
}

SituacaoLegenda SituacaoDaOrdem(double o, double v, double q, double i, double c)
{
    if (o == 0 || (v == 0 && q == 0))
        return SituacaoLegenda::Pendente;
    if (o == c)
        return SituacaoLegenda::Cancelada;
    if (i + c == o || i == o)
        return SituacaoLegenda::Impressa;
    return SituacaoLegenda::Faturada;
}

SituacaoLegenda SituacaoDaLinha(const dataset::Query& lista, int linha)
{
    auto n = [&](const char* campo) { return lista.valueAt(linha, QString::fromLatin1(campo)).toDouble(); };
    return SituacaoDaOrdem(n("ORDENS_COMPRA"), n("VL_LIQUIDO"), n("QTD_LT_ABATE"), n("IMPRESSA"), n("CANCELADA"));
}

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
    return Qt::black;
}

QColor CorDoTexto(SituacaoLegenda s, bool linhaSelecionadaComFoco)
{
    return linhaSelecionadaComFoco ? QColor(Qt::white) : CorDaLegenda(s);
}

} // namespace trelm::invoicing
