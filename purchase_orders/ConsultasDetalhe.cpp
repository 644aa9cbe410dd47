/*
 * Supplies the Oracle SQL text behind cattle purchase orders: detail queries, lookup lists and
 * PL/SQL blocks. The functions keep no state and execute nothing; the caller binds the named
 * parameters and runs the text. Detail queries come back as lists of lines, lookups and blocks as
 * single strings. Quoted aliases and column names form the result's interface, so code that reads
 * a column by name depends on them.
 */
#include "purchase_orders/ConsultasDetalhe.h"

namespace trelm::purchase_orders {

namespace {
// The lookup texts carry accented aliases such as "Código", so the bytes must be decoded as UTF-8.
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

// TRIM and UPPER on both sides make "maria " find MARIA. A blank user name becomes NULL in Oracle
// and finds no row.
QStringList SqlFuncionario()
{
    // The user's row by exact name: a LIKE would let "_" and "%" in a user name match others.
    return {"SELECT /*PRG# 3362*/ PERMITE_ALTERAR_PRECOS_LOTE, CANCELAR_ORDEM_COMPRA_GADO, ALTERA_TAB_DESCONTO_GADO",
            "  FROM TRELM_RH.FUNCIONARIO", " WHERE UPPER(TRIM(USERNAME)) = UPPER(TRIM(:USUARIO))"};
}

// NVL covers only a row whose permission is unset, which reads as 0. An unknown user gives no row
// at all, so the caller has to handle both results.
QStringList SqlPermissaoOrdemCompra()
{
    return {"SELECT /*PRG# 3362*/ NVL(PERMISSAO_ORDEM_COMPRA_GADO, 0) FROM TRELM_RH.FUNCIONARIO",
            " WHERE UPPER(TRIM(USERNAME)) = UPPER(TRIM(:USUARIO))"};
}

// Selecting from DUAL gives one row even when a type code is absent; that column is then NULL.
// Codes 6 and 5 are the ones PesquisaAssessor and PesquisaPecuarista filter on.
QStringList SqlTipoEntidade()
{
    return {"SELECT /*PRG# 3362*/",
            "  (SELECT ID_TIPO_ENTIDADE FROM TRELM_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = 6) \"Assessor\",",
            "  (SELECT ID_TIPO_ENTIDADE FROM TRELM_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = 5) \"Proprietario\"",
            "FROM DUAL"};
}

// The parameter is the entity's code, not its ID_ENTIDADE; the query translates one into the
// other. Inactive entities are found too, unlike in PesquisaResponsavel.
QStringList SqlEntidade()
{
    return {"SELECT /*PRG# 3362*/ ID_ENTIDADE, CODIGO_ENTIDADE, NOME FROM TRELM_VEN.ENTIDADE",
            " WHERE CODIGO_ENTIDADE = :ENTIDADE"};
}

QStringList SqlPropriedadeRural()
{
    return {"SELECT /*PRG# 3362*/ ROTEIRO FROM TRELM_PEC.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL"};
}

// The answer is whether a row exists, since ENCERRADO is 1 in whatever comes back. A NULL
// CANCELADO counts as not cancelled.
QStringList SqlConsultaAcerto()
{
    return {"SELECT /*PRG# 3362*/ A.ENCERRADO FROM TRELM_PEC.ACERTO A",
            "  JOIN TRELM_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = A.ID_ACERTO",
            " WHERE AL.ID_LOTE_ABATE = :ID_LOTE_ABATE AND A.ENCERRADO = 1 AND NVL(A.CANCELADO, 0) = 0"};
}

// The quantity is summed in a subquery so that each receipt stays one row; a receipt without items
// shows NULL. The origin is the description of the order's destination, or else owner and property
// from the receipt. Oracle joins NULL as empty text, so a missing property leaves "NOME - ".
QStringList SqlRecebimento()
{
    return {"SELECT /*PRG# 3362*/ R.ID_RECEBIMENTO_GADO \"Número\", R.DATA_EMISSAO \"Data\",",
            "  NVL(DA.DESCRICAO, E.NOME || ' - ' || PR.DESCRICAO) \"Procedência\",",
            "  R.SEQUENCIAL_TRANSPORTADORA \"Transportadora\", T.RAZAO_SOCIAL \"Nome\", R.PLACA \"Placa\",",
            "  R.CONFERENTE \"Conferente\", SUBSTR(R.OBSERVACAO, 1, 100) \"Observação\",",
            "  (SELECT SUM(I.QUANTIDADE) FROM TRELM_PEC.ITEM_RECEBIMENTO_GADO I",
            "    WHERE I.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO) \"Quantidade\"",
            "  FROM TRELM_PEC.RECEBIMENTO_GADO R",
            "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO C ON C.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO",
            "  LEFT JOIN TRELM_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = C.ID_DESTINO_ABATE",
            "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO",
            "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = R.ID_PROPRIEDADE_RURAL",
            "  LEFT JOIN TRELM_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
            " WHERE R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
            " ORDER BY R.ID_RECEBIMENTO_GADO"};
}

// Item lines of one species are added up: 10 and 15 head give a single row of 25. The left join
// keeps items whose species is not found, with an empty description.
QStringList SqlGadoRecebido()
{
    return {"SELECT /*PRG# 3362*/ I.ID_RECEBIMENTO_GADO \"Código\", E.DESCRICAO \"Espécie Gado\", I.ID_ESPECIE_GADO,",
            "  SUM(I.QUANTIDADE) \"Quantidade\"",
            "  FROM TRELM_PEC.ITEM_RECEBIMENTO_GADO I",
            "  LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO",
            " WHERE I.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO",
            " GROUP BY I.ID_RECEBIMENTO_GADO, E.DESCRICAO, I.ID_ESPECIE_GADO",
            " ORDER BY E.DESCRICAO"};
}

// The rancher is reached from the guide through invoice, supplier and entity. Left joins keep the
// guide in the list when a link in that chain is missing.
QStringList SqlGuiasIcms()
{
    return {"SELECT /*PRG# 3362*/ G.ID_ORDEM_COMPRA_GUIA_REC_ICMS, NE.DOCUMENTO \"Nota\",",
            "  E.CODIGO_ENTIDADE \"Pecuarista\", TRIM(E.NOME) \"Nome\", E.UF, G.NUMERO_GUIA \"Guia\",",
            "  G.VALOR_ICMS, G.VALOR_PAGAMENTO, G.FRETE, G.ICMS_PAUTA, G.TAXA, G.APROVEITAMENTO",
            "  FROM TRELM_PEC.ORDEM_COMPRA_GUIA_REC_ICMS G",
            "  LEFT JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = G.SEQUENCIAL_NOTA_ENTRADA",
            "  LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR",
            "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE",
            " WHERE G.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
            " ORDER BY NE.DOCUMENTO"};
}

QStringList SqlEspecieGadoNotas()
{
    return {"SELECT /*PRG# 3362*/ DISTINCT E.ID_ESPECIE_GADO, E.DESCRICAO",
            "  FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N",
            "  JOIN TRELM_PEC.ITEM_NOTA_FISCAL_PRODUTOR I ON I.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR",
            "  JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO",
            " WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
            " ORDER BY E.DESCRICAO"};
}

// Returns the same two columns as SqlEspecieGadoNotas, but takes the species from ESPECIE_PAUTA in
// the lots' price rows instead of the producer invoices. Price rows with no ESPECIE_PAUTA drop out
// through the inner join.
QStringList SqlEspecieGadoPauta()
{
    return {"SELECT /*PRG# 3362*/ DISTINCT E.ID_ESPECIE_GADO, E.DESCRICAO",
            "  FROM TRELM_PEC.LOTE_ABATE_PRECO P",
            "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE",
            "  JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = P.ESPECIE_PAUTA",
            " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
            " ORDER BY E.DESCRICAO"};
}

// EXISTE_ACERTO is 1 for any settlement that is not cancelled, open or closed, whereas
// SqlConsultaAcerto wants a closed one. EXISTS also keeps a lot with several settlements from
// appearing twice.
QStringList SqlLotesAbate()
{
    return {"SELECT /*PRG# 3362*/ L.ID_LOTE_ABATE, L.SEQUENCIA \"Lote\", L.DATA \"Data\", L.DATA_ABATE,",
            "  L.SITUACAO, L.DATA_LIBERACAO_FAT, L.PESO_FAZENDA, L.RENDIMENTO_NEGOCIADO,",
            "  CASE WHEN EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_LOTE AL JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO",
            "                    WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND NVL(A.CANCELADO, 0) = 0)",
            "       THEN 1 ELSE 0 END EXISTE_ACERTO",
            "  FROM TRELM_PEC.LOTE_ABATE L",
            " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
            " ORDER BY L.SEQUENCIA"};
}

QStringList SqlPesoVivoLote()
{
    // The inner query gathers the weights per lot and the outer one computes with them, as a
    // SELECT cannot reuse its own aliases. Farm weight 10000, discount 200 and carcasses 5096 give
    // net 9800 and yield 52. The second test avoids dividing by zero when the discount uses up the
    // weight. Join the lines with a space or line break, or RENDIMENTO runs into FROM.
    return {"SELECT /*PRG# 3362*/ X.*,",
            "  CASE WHEN X.PESO_FAZENDA > 0 THEN X.PESO_FAZENDA - X.DESCONTO_QUILOS ELSE 0 END PESO_FAZENDA_LIQUIDO,",
            "  CASE WHEN X.PESO_FAZENDA > 0 AND X.PESO_FAZENDA - X.DESCONTO_QUILOS > 0",
            "       THEN ROUND(X.PESO_ABATE / (X.PESO_FAZENDA - X.DESCONTO_QUILOS) * 100, 2) ELSE 0 END RENDIMENTO",
            "FROM (",
            "SELECT L.ID_LOTE_ABATE, L.SEQUENCIA, L.DATA,",
            "  SUBSTR(TRELM_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(L.ID_ORDEM_COMPRA_GADO, NULL, L.ID_LOTE_ABATE), 1, 200) ESPECIE,",
            "  L.PESO_FAZENDA,",
            "  NVL((SELECT SUM(O.DESCONTO_QUILOS) FROM TRELM_PEC.REGISTRO_ABATE R",
            "         JOIN TRELM_PEC.REGISTRO_ABATE_OCORRENCIA O ON O.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE",
            "        WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE), 0) DESCONTO_QUILOS,",
            "  NVL((SELECT SUM(CP.PESO1 + NVL(CP.PESO2, 0)) FROM TRELM_PEC.CARCACA_PESAGEM CP",
            "        WHERE CP.ID_LOTE_ABATE = L.ID_LOTE_ABATE), 0) PESO_ABATE,",
            "  L.RENDIMENTO_NEGOCIADO, L.DATA_LIBERACAO_FAT",
            "  FROM TRELM_PEC.LOTE_ABATE L",
            " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
            ") X ORDER BY X.SEQUENCIA"};
}

// Picks the signature card included last, with the higher id deciding ties. NULLS LAST is needed
// because Oracle otherwise sorts NULL dates first in descending order. DATA_VIGENCIA is returned
// but plays no part in the choice.
QStringList SqlCartaoAssinatura()
{
    return {"SELECT /*PRG# 3362*/ * FROM (",
            "SELECT PA.ID_PECUARISTA_ASSINATURA, PA.DATA_VIGENCIA, PA.CARTAO_ASSINATURA_NOME,",
            "       PA.CARTAO_ASSINATURA_ARQUIVO, PA.DATA_INCLUSAO",
            "  FROM TRELM_PEC.PECUARISTA_ASSINATURA PA",
            "  JOIN TRELM_PEC.PECUARISTA P ON P.ID_PECUARISTA = PA.ID_PECUARISTA",
            " WHERE P.ID_ENTIDADE = :id_entidade_proprietario",
            " ORDER BY PA.DATA_INCLUSAO DESC NULLS LAST, PA.ID_PECUARISTA_ASSINATURA DESC",
            " FETCH FIRST 1 ROWS ONLY) X"};
}

QString PesquisaAssessor()
{
    // Adjacent literals merge with nothing between them, so the leading spaces keep the clauses
    // apart. DISTINCT hides repeats when an entity has several matching relationships.
    return u("SELECT DISTINCT V.CODIGO_ENTIDADE \"Entidade\", V.NOME \"Nome\", V.CPF_CNPJ"
             "  FROM TRELM_VEN.V_ENTIDADE V"
             "  JOIN TRELM_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_ENTIDADE = V.ID_ENTIDADE"
             "  JOIN TRELM_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE"
             " WHERE T.CODIGO_TIPO_ENTIDADE = 6");
}

// Type 5 alone is not enough: the entity must also have a PECUARISTA row.
QString PesquisaPecuarista()
{
    return u("SELECT DISTINCT V.CODIGO_ENTIDADE \"Entidade\", V.NOME \"Nome\", V.CPF_CNPJ"
             "  FROM TRELM_VEN.V_ENTIDADE V"
             "  JOIN TRELM_PEC.PECUARISTA P ON P.ID_ENTIDADE = V.ID_ENTIDADE"
             "  JOIN TRELM_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_ENTIDADE = V.ID_ENTIDADE"
             "  JOIN TRELM_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE"
             " WHERE T.CODIGO_TIPO_ENTIDADE = 5");
}

// The newest history entry decides, so a property blocked and later released is listed again.
// Without NVL, a property with no history would compare NULL with 'B' and vanish from the list.
QString PesquisaPropriedade()
{
    return u("SELECT PR.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", PR.DESCRICAO \"Descrição\", PR.CEP \"Cep\","
             "       CEP.LOGRADOURO \"Endereço\", E.FONE \"Telefone\""
             "  FROM TRELM_PEC.PROPRIEDADE_RURAL PR"
             "  LEFT JOIN TRELM_FIN.CEP CEP ON CEP.CEP = PR.CEP"
             "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = PR.ID_ENTIDADE"
             " WHERE PR.ID_ENTIDADE = :ID_ENTIDADE"
             "   AND NVL((SELECT H.TIPO FROM TRELM_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE H"
             "             WHERE H.ID_PROPRIEDADE_RURAL = PR.ID_PROPRIEDADE_RURAL"
             "             ORDER BY H.DATA DESC FETCH FIRST 1 ROWS ONLY), 'L') <> 'B'");
}

QString PesquisaResponsavel()
{
    return u("SELECT DISTINCT CODIGO_ENTIDADE \"Entidade\", NOME \"Nome\", CPF_CNPJ FROM TRELM_VEN.ENTIDADE WHERE ATIVA = 1");
}

// Each configuration row offers up to three currencies. One left NULL matches no index, which only
// shortens the list.
QString PesquisaMoeda()
{
    return u("SELECT I.CODIGO_INDICE \"Código\", I.DESCRICAO \"Descrição\" FROM TRELM_FIN.INDICE I, TRELM.CONFIG_TRELM C"
             " WHERE I.CODIGO_INDICE IN (C.MOEDA_NACIONAL, C.MOEDA_ESTRANGEIRA1, C.MOEDA_ESTRANGEIRA2)"
             " ORDER BY I.CODIGO_INDICE");
}

// An unset ATIVO counts as active here, while PesquisaResponsavel leaves out entities whose ATIVA
// is NULL.
QString PesquisaProcedencia()
{
    return u("SELECT SIGLA \"Sigla\", DESCRICAO \"Descrição\" FROM TRELM_PEC.DESTINO_ABATE"
             " WHERE TIPO_DESTINO = 'P' AND NVL(ATIVO, 1) = 1");
}

QString PesquisaTransportadora()
{
    return u("SELECT SEQUENCIAL_TRANSPORTADORA \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM TRELM_VEN.TRANSPORTADORA");
}

// :wordsearch is used as a LIKE pattern, so the caller must add the "%" for partial names.
// Employees without a linked entity are left out by the inner join.
QString PesquisaComprador()
{
    return u("SELECT /*PRG #1754*/ F.NOME \"Nome\", F.CODIGO_FUNCIONARIO \"Código\""
             "  FROM TRELM_RH.FUNCIONARIO F JOIN TRELM_VEN.V_ENTIDADE V ON V.ID_ENTIDADE = F.ID_ENTIDADE"
             " WHERE F.DATA_DEMISSAO IS NULL AND UPPER(F.NOME) LIKE UPPER(:wordsearch)"
             " ORDER BY F.NOME");
}

// Offers 'R' records that no order refers to yet. NOT EXISTS copes with orders whose
// ID_ORDEM_RECEBIMENTO is NULL; with NOT IN, one such row would empty the list.
QString PesquisaOrdemRecebimento()
{
    return u("SELECT R.ID_ORDEM_COMPRA_GADO \"Código\","
             "       CASE WHEN R.TIPO_PROCEDENCIA = 'C' THEN E.NOME ELSE R.PROCEDENCIA END \"Procedência\""
             "  FROM TRELM_PEC.ORDEM_COMPRA_GADO R"
             "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO"
             " WHERE R.TIPO_REGISTRO = 'R'"
             "   AND NOT EXISTS (SELECT 1 FROM TRELM_PEC.ORDEM_COMPRA_GADO O"
             "                    WHERE O.ID_ORDEM_RECEBIMENTO = R.ID_ORDEM_COMPRA_GADO)");
}

// Package variables belong to the database session, so this must run on the same connection as the
// statements it is meant to influence, and the value stays set afterwards.
QString BlocoGerarRegistros(int valor)
{
    return QStringLiteral("BEGIN TRELM_PEC.PKG_LOTE_ABATE_PRECO.g_gerar_registros := %1; END;").arg(valor);
}

// The COMMIT ends the whole session transaction, including earlier pending changes of the caller,
// which can then no longer be rolled back.
QString BlocoAprovacaoModificacao()
{
    return QStringLiteral("BEGIN trelm_pec.pkg_ordem_compra_gado.gera_aprov_modificacao_oc(:id_ordem_compra_gado); "
                          "COMMIT; END;");
}

// Unlike BlocoAprovacaoModificacao, this text and the two that follow contain no COMMIT of their
// own.
QString BlocoGerarPrecoLote()
{
    return QStringLiteral("BEGIN trelm_pec.pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(:id_lote_abate); END;");
}

QString BlocoVincularRecebimento()
{
    return QStringLiteral("BEGIN trelm_pec.pkg_ordem_compra_gado.vincular_ordem_recebimento(:p_id_ordem_compra_gado, "
                          ":p_id_ordem_recebimento); END;");
}

// Needs only the purchase order's id, while linking takes both ids.
QString BlocoDesvincularRecebimento()
{
    return QStringLiteral("BEGIN trelm_pec.pkg_ordem_compra_gado.desvincular_ordem_recebimento(:p_id_ordem_compra_gado); END;");
}

} // namespace trelm::purchase_orders
