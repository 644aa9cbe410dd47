/*
 * Builds the SQL texts of the order list and its lookups, fills the parameters that the list and
 * its totals share, and gives the calendar its colours and item text. FiltroCalendario and
 * FiltroAcerto prepare a FiltroOrdens, which DefineParametros turns into query parameters.
 * SqlMainTable and SqlTotalOrdemCompra both embed filtros(), so a condition changed there moves
 * the list and its totals together. A parameter added to filtros() needs its line in
 * DefineParametros, which must run before either query is opened. No state is kept between calls.
 */
#include "purchase_orders/ListaOrdemCompra.h"

#include "platform/dataset/Query.h"

namespace trelm::purchase_orders {

namespace {

// The filters the list and its totals share. A day filter takes the whole of its last day: the
// stored dates may carry a time of day.
QStringList filtros()
{
    // For the line, species, order number, advisor, owner and the four date flags, 0 switches the
    // condition off, so the text stays fixed. The date conditions share one range and are joined
    // by AND: with purchase and slaughter both on, both dates must fall in it. With DATA_FIM at 10
    // March 00:00, 10 March 17:30 passes and 11 March 00:00 does not. A null SITUACAO is compared
    // as PE. PROPRIETARIO_NOTA 1 looks for the owner in the ACERTO invoices, leaving out type C,
    // and demands such an invoice even when PROPRIETARIO is 0.
    return {
        "WHERE C.CODIGO_EMPRESA = :EMPRESA",
        "  AND C.TIPO_REGISTRO = 'C'",
        "  AND (C.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO OR :ID_LINHA_PRODUCAO = 0)",
        "  AND NVL(C.SITUACAO, 'PE') IN (:SITUACAO1, :SITUACAO2, :SITUACAO3, :SITUACAO4, :SITUACAO5, :SITUACAO6)",
        "  AND (:ORDEM_COMPRA = 0 OR (C.DATA_COMPRA >= :DATA_INICIO AND C.DATA_COMPRA < :DATA_FIM + 1))",
        "  AND (:ABATE = 0 OR (C.DATA_ABATE >= :DATA_INICIO AND C.DATA_ABATE < :DATA_FIM + 1))",
        "  AND (:FECHAMENTO = 0 OR (C.DATA_FECHAMENTO >= :DATA_INICIO AND C.DATA_FECHAMENTO < :DATA_FIM + 1))",
        "  AND (:EMISSAO = 0 OR (C.DATA_EMISSAO >= :DATA_INICIO AND C.DATA_EMISSAO < :DATA_FIM + 1))",
        "  AND (:ASSESSOR = 0 OR C.ID_ENTIDADE_ACESSOR = :ASSESSOR)",
        "  AND (:ID_ORDEM_COMPRA_GADO = 0 OR C.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)",
        "  AND (:ID_ESPECIE_GADO = 0 OR EXISTS (SELECT 1 FROM TRELM_PEC.ITEM_ORDEM_COMPRA_GADO IE",
        "                                        WHERE IE.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
        "                                          AND IE.ID_ESPECIE_GADO = :ID_ESPECIE_GADO))",
        "  AND ((:PROPRIETARIO_NOTA = 1",
        "        AND EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO A",
        "                      JOIN TRELM_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.ID_ACERTO = A.ID_ACERTO",
        "                      JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA",
        "                      LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR",
        "                     WHERE A.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO",
        "                       AND NVL(ANF.TIPO_NOTA, ' ') <> 'C'",
        "                       AND (:PROPRIETARIO = 0 OR F.ID_ENTIDADE = :PROPRIETARIO)))",
        "    OR (:PROPRIETARIO_NOTA = 0 AND (:PROPRIETARIO = 0 OR C.ID_ENTIDADE_PROPRIETARIO = :PROPRIETARIO)))",
    };
}

// Decodes a UTF-8 literal so that "º" and "ç" come out whole; nothing is escaped for markup.
QString html(const char* s) { return QString::fromUtf8(s); }

} // namespace

// Asks for every status in kSituacoes with a slaughter date from inicio to fim, both days whole.
// An order without a slaughter date fails the comparison and is left out.
FiltroOrdens FiltroCalendario(const QVariant& empresa, qlonglong linha, const QDate& inicio, const QDate& fim)
{
    FiltroOrdens f;
    f.empresa = empresa;
    f.linhaProducao = linha;
    f.dataInicio = inicio;
    f.dataFim = fim;
    f.filtraAbate = true;
    // Writes by index into the filter's slots, so kSituacoes must not grow past them; the SQL
    // itself names six, SITUACAO1 to SITUACAO6.
    for (size_t i = 0; i < kSituacoes.size(); ++i)
        f.situacoes[i] = QString::fromLatin1(kSituacoes[i]);
    return f;
}

// Narrows the list to status RE within one company, line and order number. With linha or ordem at
// 0 that condition is off, and more than one order can come back.
FiltroOrdens FiltroAcerto(const QVariant& empresa, qlonglong linha, qlonglong ordem, const QDate& hoje)
{
    FiltroOrdens f;
    f.empresa = empresa;
    f.linhaProducao = linha;
    f.ordemCompra = ordem;
    // Gives both date parameters a real value; no date filter is turned on by this function.
    f.dataInicio = f.dataFim = hoje;
    f.situacoes[0] = QStringLiteral("RE");
    return f;
}

// Sets each parameter of filtros() once by name, though the text repeats some of them, such as
// DATA_INICIO in four conditions. The query gets the values f has at the moment of the call, so a
// changed filter needs another call before reopening.
void DefineParametros(dataset::Query& q, const FiltroOrdens& f)
{
    using db::FieldType;
    auto numero = [&](const char* nome, qlonglong v) { q.setParam(QString::fromLatin1(nome), v, FieldType::Integer); };
    // Passed on as the QVariant it came in. Unlike the ids below, it has no 0 that means all: a
    // null company matches no order.
    q.setParam(QStringLiteral("EMPRESA"), f.empresa, FieldType::Integer);
    numero("ID_LINHA_PRODUCAO", f.linhaProducao);
    numero("ASSESSOR", f.assessor);
    numero("PROPRIETARIO", f.proprietario);
    numero("PROPRIETARIO_NOTA", f.proprietarioNota ? 1 : 0);
    numero("ID_ESPECIE_GADO", f.especie);
    numero("ID_ORDEM_COMPRA_GADO", f.ordemCompra);
    // The date flags go as 1 or 0 because the SQL tests them with "= 0".
    numero("ORDEM_COMPRA", f.filtraCompra ? 1 : 0);
    numero("ABATE", f.filtraAbate ? 1 : 0);
    numero("FECHAMENTO", f.filtraFechamento ? 1 : 0);
    numero("EMISSAO", f.filtraEmissao ? 1 : 0);
    // A valid date with a null QTime gives midnight, so the first day counts from its start. An
    // invalid date goes as null, and a date filter that is on then lets no order through, since a
    // comparison with null is not true.
    q.setParam(QStringLiteral("DATA_INICIO"), f.dataInicio.isValid() ? QVariant(QDateTime(f.dataInicio, QTime())) : QVariant(),
               FieldType::DateTime);
    // Stays at midnight of the last day because the SQL adds the day itself. Adding one here too
    // would, for 10 March, also let in the whole of 11 March.
    q.setParam(QStringLiteral("DATA_FIM"), f.dataFim.isValid() ? QVariant(QDateTime(f.dataFim, QTime())) : QVariant(),
               FieldType::DateTime);
    // Slots count from 0 here and from 1 in the SQL: situacoes[0] fills SITUACAO1. Unused slots
    // are set as well, because the IN list names them all.
    for (size_t i = 0; i < f.situacoes.size(); ++i)
        q.setParam(QStringLiteral("SITUACAO%1").arg(i + 1), f.situacoes[i], FieldType::String);
}

// Aliases double as field names: the send action reads "Número Ordem Compra", so renaming one
// breaks its readers. CPF_CNPJ prefers the property's CNPJ; otherwise the owner's document,
// stripped of punctuation in B, is formatted by length. Up to 11 digits it is padded and cut as a
// CPF: 1234567890 becomes 01234567890, then 012.345.678-90. "Total Km" multiplies KM_FRETE by the
// count of weighing rows: 120 with 3 weighings gives 360. INDICE and PARAMETROS are inner joins,
// so an order without a row in either is not listed.
QStringList SqlMainTable()
{
    // Three levels: the orders with their rank on their slaughter day among the listed ones
    // (B), the calendar text built from them (X), and the browse filter's markers outside.
    QStringList s = {
        "SELECT * FROM (",
        "SELECT B.*,",
        "  '<p align=\"center\" style=\"background-color:silver\"><b>' ||",
        "  CASE B.STATUS_MONITORAMENTO WHEN 'Liberado' THEN '<font color=\"green\">Liberado</font>'",
        "                              WHEN 'Bloqueado' THEN '<font color=\"red\">Bloqueado</font>'",
        "                              WHEN 'Em Análise' THEN '<font color=\"blue\">Em Análise</font>'",
        "                              ELSE '<font color=\"yellow\">Não Solicitado</font>' END || '</b></p>' ||",
        "  CHR(13) || CHR(10) || 'O.C: Nº ' || B.\"Número Ordem Compra\" ||",
        "  CHR(13) || CHR(10) || SUBSTR('Pec: ' || B.\"Pecuarista\", 1, 25) ||",
        "  CHR(13) || CHR(10) || SUBSTR('Ass: ' || B.\"Assessor Pecuário\", 1, 25) ||",
        "  CHR(13) || CHR(10) || 'Cabeças: ' || B.CABECA ||",
        "  CASE WHEN B.NEGOCIACAO_MERCADO_FUTURO = 1 THEN",
        "    CHR(13) || CHR(10) || '<p align=\"center\" style=\"background-color:' ||",
        "    CASE B.SITUACAO_NEGOCIACAO_M_FUTURO WHEN 'A' THEN '#9EBD79' WHEN 'R' THEN '#BD7176' ELSE '#FFF493' END ||",
        "    '\"><b><font color=\"black\">Mercado Futuro</font></b></p>' END NUMERO_DESCRICAO_OC,",
        "  CASE WHEN B.CNPJ_PROPRIEDADE IS NOT NULL THEN B.CNPJ_PROPRIEDADE",
        "       WHEN B.DOCUMENTO_PECUARISTA IS NULL THEN NULL",
        "       WHEN LENGTH(B.DOCUMENTO_PECUARISTA) <= 11 THEN",
        "         SUBSTR(LPAD(B.DOCUMENTO_PECUARISTA, 11, '0'), 1, 3) || '.' || SUBSTR(LPAD(B.DOCUMENTO_PECUARISTA, 11, '0'), 4, 3) || '.' ||",
        "         SUBSTR(LPAD(B.DOCUMENTO_PECUARISTA, 11, '0'), 7, 3) || '-' || SUBSTR(LPAD(B.DOCUMENTO_PECUARISTA, 11, '0'), 10, 2)",
        "       ELSE TRELM.FORMATA_CNPJ(B.DOCUMENTO_PECUARISTA) END CPF_CNPJ,",
        "  B.\"Distância Terra\" + B.\"Distância Asfalto\" \"Distância Total\",",
        "  B.KM_FRETE * B.\"Viagens\" \"Total Km\"",
        "FROM (",
        "SELECT /*PRG# 3356*/",
        "  C.ID_ORDEM_COMPRA_GADO \"Número Ordem Compra\",",
        "  C.ID_ORDEM_COMPRA_GADO,",
        "  C.CODIGO_EMPRESA \"Empresa\",",
        "  C.ID_LINHA_PRODUCAO,",
        "  C.ID_ORDEM_COMPRA_INTEGRACAO,",
        "  C.ID_MODIFICA_OC,",
        "  C.ID_ORDEM_RECEBIMENTO,",
        "  REC.PROCEDENCIA PROCEDENCIA_ORDEM_RECEBIMENTO,",
        "  C.ID_ENTIDADE_ACESSOR,",
        "  ASS.CODIGO_ENTIDADE \"Código Assessor\",",
        "  ASS.NOME \"Assessor Pecuário\",",
        "  C.ID_ENTIDADE_PROPRIETARIO,",
        "  PRO.CODIGO_ENTIDADE \"Código Pecuarista\",",
        "  PRO.NOME \"Pecuarista\",",
        "  PRO.ID_ENTIDADE ID_PECUARISTA,",
        "  PRO.TIPO_ENTIDADE,",
        "  PRO.RG_INSCRICAO,",
        "  NVL(PAR.HABILITADO_UE, '0') HABILITADO_UE,",
        "  CASE PEC.PREVIDENCIA_CONTRIBUICAO WHEN 'I' THEN 'Contribuinte Individual'",
        "                                    WHEN 'S' THEN 'Segurado Especial'",
        "                                    ELSE 'Não Informado' END PREVIDENCIA,",
        "  TRANSLATE(PRO.CPF_CNPJ, '0./- ', '0') DOCUMENTO_PECUARISTA,",
        "  C.CODIGO_FUNCIONARIO \"Código Funcionário\",",
        "  FUN.NOME \"Comprador Ordem Compra\",",
        "  C.USUARIO \"Comprador\",",
        "  C.SEQUENCIAL_TRANSPORTADORA \"Código Transportadora\",",
        "  TRA.RAZAO_SOCIAL \"Razão Social Transportadora\",",
        "  C.ID_ENTIDADE_RESPONSAVEL_ABATE,",
        "  RES.CODIGO_ENTIDADE CODIGO_RESPONSAVEL_ABATE,",
        "  RES.NOME RESPONSAVEL_ABATE,",
        "  C.ID_ENTIDADE_PROPRIETARIO_RECEB,",
        "  ERE.CODIGO_ENTIDADE CODIGO_ENTIDADE_RECEB,",
        "  ERE.NOME NOME_ENTIDADE_RECEB,",
        "  C.ID_PROPRIEDADE_RURAL,",
        "  PR.DESCRICAO \"Propriedade Rural\",",
        "  PR.NUMERO_CAR,",
        "  PR.LATITUDE,",
        "  PR.LONGITUDE,",
        "  PR.CNPJ_PROPRIEDADE,",
        "  CID.DESCRICAO \"Cidade\",",
        "  CID.UF,",
        "  NVL(TRELM_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(C.ID_PROPRIEDADE_RURAL, C.CODIGO_EMPRESA, 'T'), 0)",
        "    \"Distância Terra\",",
        "  NVL(TRELM_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(C.ID_PROPRIEDADE_RURAL, C.CODIGO_EMPRESA, 'A'), 0)",
        "    \"Distância Asfalto\",",
        "  C.ID_PROPRIEDADE_RURAL_RECEB,",
        "  PRR.DESCRICAO DESC_PROPRIEDADE_RECEBIMENTO,",
        "  C.NUMERO_MONITORAMENTO_TAC,",
        "  C.NUMERO_MONIT_TAC_RECEB,",
        "  C.ID_DESTINO_ABATE,",
        "  DA.SIGLA,",
        "  DA.DESCRICAO DESCRICAO_DESTINO_ABATE,",
        "  DA.EXIGE_CONFERENCIA_ASSINATURA,",
        "  C.DATA_COMPRA \"Data\",",
        "  C.DATA_EMISSAO,",
        "  C.DATA_EMBARQUE \"Data Embarque\",",
        "  C.DATA_ABATE \"Data Abate\",",
        "  C.DATA_VALIDADE,",
        "  NVL(PAR.UTILIZA_VALIDADE_OC, 0) UTILIZA_VALIDADE_OC,",
        "  C.DATA_FECHAMENTO, C.USUARIO_FECHAMENTO,",
        "  C.DATA_APROVACAO, C.USUARIO_APROVACAO,",
        "  C.DATA_LIBERACAO_ACERTO, C.USUARIO_LIBERACAO_ACERTO, C.LIBERADO_PARA_ACERTO,",
        "  C.PESO_MORTO \"Peso Morto\",",
        "  C.PESAR_BALANCA \"Pesar Balança\",",
        "  C.FUNRURAL_LIVRE \"Funrural\",",
        "  C.ALIQUOTA_FUNRURAL, C.VALOR_FUNRURAL, C.ALIQUOTA_ICMS, C.REDUCAO_ICMS, C.VALOR_ICMS,",
        "  C.PORCENTAGEM_COMISSAO, C.VALOR_COMISSAO, C.TOTAL_PAUTA, C.CABECA,",
        "  NVL((SELECT ROUND(SUM(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE), 2)",
        "         FROM TRELM_PEC.ITEM_ORDEM_COMPRA_GADO I",
        "        WHERE I.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO), 0) \"Valor Total\",",
        "  C.CODIGO_INDICE \"Código Moeda\",",
        "  IND.DESCRICAO \"Descrição Moeda\",",
        "  C.COMPRA_TRANSFERENCIA, C.PARTICIPA_PROGRAMA_BONUS, C.TIPO_ABATE, C.RASTREADO,",
        "  C.DESCONSIDERA_DESPESA_ACESSORIA, C.IMPRIMIR_ETIQUETA_COURO, C.ID_PRECO_ORIGINACAO,",
        "  C.JUSTIFICATIVA_ACIMA_TABELA, C.DIAS_PRAZO_NEGOCIADO,",
        "  C.NEGOCIACAO_MERCADO_FUTURO,",
        "  NVL(C.SITUACAO_NEGOCIACAO_M_FUTURO, 'P') SITUACAO_NEGOCIACAO_M_FUTURO,",
        "  C.RESPOSTA_NEGOCIACAO_M_FUTURO, C.JUSTIFICA_RECUSA_NEGOCIACAO,",
        "  CASE NVL(C.SITUACAO_NEGOCIACAO_M_FUTURO, 'P')",
        "    WHEN 'A' THEN 'Aceita - ' || TO_CHAR(C.RESPOSTA_NEGOCIACAO_M_FUTURO, 'DD/MM/YYYY HH24:MI')",
        "    WHEN 'R' THEN 'Recusada - ' || TO_CHAR(C.RESPOSTA_NEGOCIACAO_M_FUTURO, 'DD/MM/YYYY HH24:MI')",
        "    ELSE 'Pendente' END DESCR_SIT_NEGOCIACAO_M_FUTURO,",
        "  C.ID_CONTRATO_MP,",
        "  CMP.DATA_VIGENCIA_INICIAL, CMP.DATA_VIGENCIA_FINAL, CMP.DIAS_MEDIA_INDICADORES,",
        "  C.PESO_APLICADO_CONTRATO, C.VALOR_BASE_MACHO, C.PERCENTUAL_ACRESCIMO_FUNRURAL,",
        "  C.AJUSTE_MACHO_PRAZO, C.TIPO_AJUSTE_MACHO_PRAZO,",
        "  C.MEDIA_INDICADORES, C.PESO_APLICADO_INDICADORES, C.MEDIA_HEDGE, C.PESO_APLICADO_HEDGE,",
        "  C.VALOR_FAT_BASE, C.VALOR_FAT_PRAZO, C.VALOR_FAT_FUNRURAL, C.VALOR_FAT_ACERTO,",
        "  C.QUANTIDADE_CAMINHAO \"Quantidade Caminhão\",",
        "  C.TIPO_FRETE \"Tipo Frete\",",
        "  C.KM_FRETE, C.VALOR_TOTAL_FRETE,",
        "  (SELECT COUNT(*) FROM TRELM_PEC.PESAGEM_GADO PG",
        "    WHERE PG.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) \"Viagens\",",
        "  C.PESO_ORIGEM, C.PESO_LIQUIDO_BALANCAO, C.RENDIMENTO_NEGOCIADO, C.RENDIMENTO_REAL,",
        "  C.QUEBRA_PESO_VIAGEM_CB, C.QUEBRA_SOBRA_CB, C.PREJUIZO_LUCRO_LOTE, C.AUMENTO_DIMINUICAO_CUSTO,",
        "  C.OBSERVACAO_TRANSPORTE,",
        "  C.OBSERVACAO \"Observação\",",
        "  C.OBSERVACAO_RECEBIMENTO \"Observação Recebimento\",",
        "  C.JUSTIFICATIVA_CANCELAMENTO,",
        "  C.PRIORIDADE_SOLICITACAO,",
        "  TRELM_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO(C.ID_ORDEM_COMPRA_GADO) STATUS_MONITORAMENTO,",
        "  TRELM_PEC.PKG_ESCALA_ORDEM_COMPRA.SITUACAO_PREVISAO_EMPRESA(C.ID_LINHA_PRODUCAO, C.DATA_ABATE) SITUACAO_ESCALA_OC,",
        "  RANK() OVER (PARTITION BY TRUNC(C.DATA_ABATE) ORDER BY C.ID_ORDEM_COMPRA_GADO) - 1 CAMPO_RESOURCE,",
        "  NVL(C.SITUACAO, 'PE') \"Situação\",",
        "  NVL(C.SITUACAO, 'PE') SITUACAO,",
        "  SUBSTR(TRELM_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO(C.SITUACAO), 1, 10) \"Descrição Situação\"",
        "FROM TRELM_PEC.ORDEM_COMPRA_GADO C",
        "  JOIN TRELM_FIN.INDICE IND ON IND.CODIGO_INDICE = C.CODIGO_INDICE",
        "  JOIN TRELM_PEC.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
        "  LEFT JOIN TRELM_VEN.ENTIDADE ASS ON ASS.ID_ENTIDADE = C.ID_ENTIDADE_ACESSOR",
        "  LEFT JOIN TRELM_VEN.ENTIDADE PRO ON PRO.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO",
        "  LEFT JOIN TRELM_PEC.PECUARISTA PEC ON PEC.ID_ENTIDADE = PRO.ID_ENTIDADE",
        "  LEFT JOIN TRELM_VEN.ENTIDADE RES ON RES.ID_ENTIDADE = C.ID_ENTIDADE_RESPONSAVEL_ABATE",
        "  LEFT JOIN TRELM_VEN.ENTIDADE ERE ON ERE.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO_RECEB",
        "  LEFT JOIN TRELM_RH.FUNCIONARIO FUN ON FUN.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO",
        "  LEFT JOIN TRELM_VEN.TRANSPORTADORA TRA ON TRA.SEQUENCIAL_TRANSPORTADORA = C.SEQUENCIAL_TRANSPORTADORA",
        "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL",
        "  LEFT JOIN TRELM_FIN.CEP CEP ON CEP.CEP = PR.CEP",
        "  LEFT JOIN TRELM_FIN.CIDADE CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PRR ON PRR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL_RECEB",
        "  LEFT JOIN TRELM_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = C.ID_DESTINO_ABATE",
        "  LEFT JOIN TRELM_PEC.ORDEM_COMPRA_GADO REC ON REC.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_RECEBIMENTO",
        "  LEFT JOIN TRELM_PEC.CONTRATO_MP CMP ON CMP.ID_CONTRATO_MP = C.ID_CONTRATO_MP",
    };
    // Placed inside B, the filters act before RANK is computed. Orders 101, 105 and 109 of one
    // slaughter day get CAMPO_RESOURCE 0, 1 and 2; if a filter drops 105, 109 moves up to 1 and no
    // gap is left. TRUNC keeps orders of the same day in one group whatever their time.
    s += filtros();
    // Closes the two levels opened at the top of s. Conditions at the markers stand outside X, so
    // they can use its aliases, such as "Pecuarista" or CPF_CNPJ, but they do not renumber
    // CAMPO_RESOURCE: a day may then show ranks 0 and 2. The sort takes the full "Data Abate", so
    // a time of day weighs before the rank.
    s += QStringList{") B", ") X", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                     "ORDER BY \"Data Abate\", CAMPO_RESOURCE"};
    return s;
}

// Gives one row even when no order passes: COUNT returns 0 and NVL turns the null sums into 0.
// Heads and money come from subqueries per order, so an order with three items still counts once
// in QUANTIDADE. Amounts are rounded per order before they are added, as in the list's "Valor
// Total": two orders of 10.004 give 20.00, where rounding the sum would give 20.01. Heads of a
// species whose SEXO is neither M nor F enter neither head total.
QStringList SqlTotalOrdemCompra()
{
    // No column is taken from INDICE or PARAMETROS; their inner joins leave out the same orders
    // that the list leaves out, so the two agree.
    QStringList s = {
        "SELECT /*PRG# 3356*/",
        "  COUNT(*) \"QUANTIDADE\",",
        "  NVL(SUM((SELECT SUM(I.QUANTIDADE) FROM TRELM_PEC.ITEM_ORDEM_COMPRA_GADO I",
        "             JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO",
        "            WHERE I.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO AND E.SEXO = 'M')), 0) \"TOTAL BOI\",",
        "  NVL(SUM((SELECT SUM(I.QUANTIDADE) FROM TRELM_PEC.ITEM_ORDEM_COMPRA_GADO I",
        "             JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO",
        "            WHERE I.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO AND E.SEXO = 'F')), 0) \"TOTAL VACA\",",
        "  NVL(SUM((SELECT ROUND(SUM(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE), 2)",
        "             FROM TRELM_PEC.ITEM_ORDEM_COMPRA_GADO I",
        "            WHERE I.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO)), 0) \"TOTAL REAIS\"",
        "FROM TRELM_PEC.ORDEM_COMPRA_GADO C",
        "  JOIN TRELM_FIN.INDICE IND ON IND.CODIGO_INDICE = C.CODIGO_INDICE",
        "  JOIN TRELM_PEC.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
    };
    // No browse markers follow, so a condition placed at the list's markers has no counterpart in
    // this text.
    s += filtros();
    return s;
}

// Gives one row per active production line of process type M, so a company with two such lines
// appears twice. Lines whose company PERMISSAO_EMPRESA does not answer with 1 are left out. The
// CASE gives 0 to the company GET_EMPRESA returns and 1 to the others, which puts its lines first;
// within each group DESCRICAO decides.
QStringList SqlEmpresa()
{
    return {
        "SELECT /*PRG# 3356*/ L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO,",
        "       L.PESAGEM_ITEM_RECEBIMENTO, L.UTILIZA_INTEG_API_TOLVEMAR",
        "  FROM TRELM_PCP.LINHA_PRODUCAO L",
        " WHERE L.ATIVA = 1",
        "   AND L.TIPO_PROCESSO = 'M'",
        "   AND TRELM.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA) = 1",
        " ORDER BY CASE WHEN L.CODIGO_EMPRESA = TRELM.PKG_TRELM.GET_EMPRESA THEN 0 ELSE 1 END, L.DESCRICAO",
    };
}

// P.* already brings both flags under their own names, null when unset, so the copies with 0 in
// place of null carry the _NVL suffix. Read those where unset must count as off. A company without
// a parameter row gets an empty result.
QStringList SqlParametroCompra()
{
    return {
        "SELECT /*PRG# 3356*/ P.*,",
        "       NVL(P.INFORMAR_GUIA_RECOLHIMENTO, 0) INFORMAR_GUIA_RECOLHIMENTO_NVL,",
        "       NVL(P.UTILIZA_CONTRATO_MP, 0) UTILIZA_CONTRATO_MP_NVL",
        "  FROM TRELM_PEC.PARAMETRO_ORDEM_COMPRA_GADO P",
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
    };
}

// Only ATIVA_ALCADA_COMPRA has null turned into 0; the other four columns come as stored, so their
// readers must allow for null.
QStringList SqlParametros()
{
    return {
        "SELECT /*PRG# 3356*/ P.FILTRA_ORDEM_FECHADA, P.APROVACAO_ORDEM_COMPRA, P.BLOQ_NEGOCIACAO_OC_APROVADA,",
        "       P.IMPRIME_DESPESAS_ACESSORIAS_OC, NVL(P.ATIVA_ALCADA_COMPRA, 0) ATIVA_ALCADA_COMPRA",
        "  FROM TRELM_PEC.PARAMETROS P",
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
    };
}

// Both sides are trimmed and upper-cased, so " compras " finds the row COMPRAS. An empty result
// means the user has no row for that company.
QStringList SqlPermissao()
{
    // Names compared whole: a user name with "_" or "%" must not match another user's row.
    return {
        "SELECT /*PRG# 3356*/ TRIM(P.USUARIO) USUARIO",
        "  FROM TRELM_PEC.PERMISSAO_APROVACAO P",
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND UPPER(TRIM(P.USUARIO)) = UPPER(TRIM(:USUARIO))",
    };
}

// The code is trimmed and upper-cased before the comparisons, so "fe " is coloured as FE.
QColor CorSituacao(const QString& situacao)
{
    const QString s = situacao.trimmed().toUpper();
    if (s == QLatin1String("FE"))
        return QColor(Qt::red);
    if (s == QLatin1String("RE"))
        return QColor(0, 128, 0); // green
    if (s == QLatin1String("AP"))
        return QColor(Qt::blue);
    if (s == QLatin1String("AC"))
        return QColor(128, 0, 128); // purple
    if (s == QLatin1String("CA"))
        return QColor(Qt::magenta); // fuchsia
    // PE, an empty text and any code not tested above end here.
    return QColor(Qt::black);
}

// Both the flag and the letter F are needed: with the flag off, even F gives nullopt. A nullopt
// leaves the background for the caller to choose.
std::optional<QColor> FundoItem(bool utilizaFechamentoPrevisao, const QString& situacaoEscala)
{
    if (utilizaFechamentoPrevisao && situacaoEscala.trimmed().toUpper() == QLatin1String("F"))
        return QColor(0xF0, 0xF0, 0xF0); // button face
    return std::nullopt;
}

// Plain-text counterpart of NUMERO_DESCRICAO_OC, without the status heading and the "Mercado
// Futuro" line. Names are cut at 20 characters where the SQL cuts at 25, because SUBSTR there also
// counts the five of "Pec: " or "Ass: "; both show the same part of the name. Change one cut and
// the other must follow.
QString TextoItemCalendario(const QVariant& ordem, const QString& pecuarista, const QString& assessor,
                            const QVariant& cabecas)
{
    // The same pair as CHR(13) || CHR(10) in the SQL text.
    const QString quebra = QStringLiteral("\r\n");
    // A name shorter than 20 comes whole from left(), and a null ordem or cabecas leaves its label
    // with nothing after it.
    return html("O.C: Nº ") + ordem.toString() + quebra + QStringLiteral("Pec: ") + pecuarista.left(20) + quebra +
           QStringLiteral("Ass: ") + assessor.left(20) + quebra + html("Cabeças: ") + cabecas.toString();
}

} // namespace trelm::purchase_orders
