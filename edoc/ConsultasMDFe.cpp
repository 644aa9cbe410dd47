/*
 * Builds the SQL texts for electronic freight manifests; nothing is executed here. One group feeds
 * lists, selections, events, e-mails and checks, the other yields the values of the manifest's
 * XML. In that second group the quoted aliases are the output names, and key columns such as
 * ID_MDFE or ID_MDFE_SEGURO travel along to link detail rows to their parent. Shared builders
 * supply the repeated parts: the manifest columns, the trip query, the documents of a municipality
 * and the vehicle columns. Some queries read their IDs from TRELM.CLAUSULA_IN under a fixed key,
 * so those rows must exist before the query runs.
 */
#include "edoc/ConsultasMDFe.h"

namespace trelm::edoc {

namespace {

// The manifest list's columns; the selection adds the protocol and the authorisation time.
const char* const kColunasMDFe =
    "SELECT 1 SEL, M.ID_MDFE, M.NUMERO_MDFE, M.SERIE, M.CHAVE_ACESSO, M.EMITENTE_CNPJ, M.CODIGO_EMPRESA,"
    "       M.SITUACAO_MDFE, M.FORMA_EMISSAO, M.SEQUENCIAL_ROMANEIO, M.ID_CTE_VIAGEM, M.DATA_EMISSAO,"
    "       M.EMITENTE_RAZAO_SOCIAL, M.UF_INICIO, M.UF_FIM,"
    "       SUBSTR(TRELM_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE), 1, 100) DESCRICAO_SITUACAO,"
    "       SUBSTR(TRELM_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO(M.FORMA_EMISSAO), 1, 100) DESCRICAO_FORMA_EMISSAO,"
    "       SUBSTR(TRELM_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE(M.TIPO_EMITENTE), 1, 100) DESCRICAO_TIPO_EMITENTE,"
    "       M.TOTAL_VALOR_MERCADORIA_TRANSP,"
    "       NVL(M.TOTAL_QUANTIDADE_CTE, 0) + NVL(M.TOTAL_QUANTIDADE_CT, 0) + NVL(M.TOTAL_QUANTIDADE_NFE, 0)"
    "         + NVL(M.TOTAL_QUANTIDADE_NF, 0) TOTAL_QUANTIDADE_DOC";

// Closed CT-e of the trips `filtro` names (on V, the trip), from both sources.
QString viagem(const QString& filtro)
{
    // The column list is used in both halves of the union, which keeps them aligned. SEL
    // preselects a row only for situation P or D in a category that is not manual; a CT-e without
    // a category counts as not manual through NVL. So 'P' with no category gives 1, and 'P' with
    // DOCUMENTO_MANUAL 1 gives 0.
    const QString colunas = QStringLiteral(
        "SELECT CASE WHEN C.SITUACAO IN ('P','D') AND NVL(G.DOCUMENTO_MANUAL, 0) = 0 THEN 1 ELSE 0 END SEL,"
        "       C.MODELO_DOCUMENTO_FISCAL, C.ESPECIE, C.SERIE, C.NUMERO_DOCUMENTO,"
        "       SUBSTR(TRELM_FIS.PKG_CTE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) SITUACAO,"
        "       C.ID_CATEGORIA_CTE, C.DESTINATARIO_ID_ENTIDADE, C.DESTINATARIO_RAZAO_SOCIAL, C.DATA_EMISSAO,"
        "       C.VALOR_TOTAL_CARGA, NVL(C.VALOR_PRESTACAO_SERVICO_TOTAL, 0) VALOR_PRESTACAO_SERVICO_TOTAL,"
        "       C.USUARIO_CRIACAO, C.FORMA_EMISSAO, C.EMITENTE_CNPJ CNPJ, C.CODIGO_EMPRESA,"
        "       SUBSTR(TRELM_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO(C.FORMA_EMISSAO), 1, 100) MODO,"
        "       C.ID_CTE, V.ID_CTE_VIAGEM, NVL(G.DOCUMENTO_MANUAL, 0) DOCUMENTO_MANUAL,"
        "       S.NUMERO_AVERBACAO,"
        "       CASE S.SITUACAO_AVERBACAO WHEN 'A' THEN 'Aut' WHEN 'P' THEN 'Proc' WHEN 'C' THEN 'Canc' END SITUACAO_AVERBACAO,"
        "       C.CHAVE_ACESSO");
    // The CT-e's issuer is the trip's, compared by CPF/CNPJ; the first insurance row of
    // responsibility 4 gives the endorsement columns.
    const QString comum = QStringLiteral(
        "  JOIN TRELM_VEN.ENTIDADE EV ON EV.ID_ENTIDADE = V.ID_EMITENTE"
        "  JOIN TRELM_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE AND EC.CPF_CNPJ = EV.CPF_CNPJ"
        "  LEFT JOIN TRELM_FIS.CATEGORIA_CTE G ON G.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE"
        "  LEFT JOIN TRELM_FIS.CTE_SEGURO S ON S.ID_CTE_SEGURO = (SELECT MIN(S2.ID_CTE_SEGURO) FROM TRELM_FIS.CTE_SEGURO S2"
        "                                                       WHERE S2.ID_CTE = C.ID_CTE AND S2.RESPONSAVEL_SEGURO = 4)");
    // A CT-e can hang on a trip in two ways: it names the trip's order line, or the order line
    // names it. UNION ALL does not remove duplicates, so the second half leaves out each CT-e
    // whose own order line exists. The filter is pasted into both halves, so a bind inside it
    // occurs twice. The outer SELECT allows one sort over the combined rows. The insurance join
    // picks the lowest ID and so cannot multiply a CT-e.
    return QStringLiteral("SELECT X.* FROM (")
           + colunas
           + QStringLiteral("  FROM TRELM_FIS.CTE_VIAGEM V"
                            "  JOIN TRELM_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM"
                            "  JOIN TRELM_FIS.CTE C ON C.ID_CTE_VIAGEM_PEDIDO = VP.ID_CTE_VIAGEM_PEDIDO")
           + comum + QStringLiteral(" WHERE C.FECHADO = 1 AND ") + filtro
           + QStringLiteral(" UNION ALL ") + colunas
           + QStringLiteral("  FROM TRELM_FIS.CTE_VIAGEM V"
                            "  JOIN TRELM_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM"
                            "  JOIN TRELM_FIS.CTE C ON C.ID_CTE = VP.ID_CTE")
           + comum + QStringLiteral(" WHERE C.FECHADO = 1 AND ") + filtro
           + QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM TRELM_FIS.CTE_VIAGEM_PEDIDO O"
                            "                    WHERE O.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO)"
                            ") X ORDER BY X.ESPECIE, X.SERIE, X.NUMERO_DOCUMENTO");
}

} // namespace

// Rows come preselected, as SEL is 1. The IDs are expected under key 16 of TRELM.CLAUSULA_IN, and
// manifests whose SITUACAO_FECHAMENTO is not 'F' are dropped even if listed there.
QString SqlMDFe()
{
    return QString::fromLatin1(kColunasMDFe)
           + QStringLiteral(" /*9038*/ FROM TRELM_FIS.MDFE M"
                            " WHERE M.ID_MDFE IN (SELECT I.NUMERO FROM TRELM.CLAUSULA_IN I WHERE I.CHAVE = 16)"
                            "   AND M.SITUACAO_FECHAMENTO = 'F'"
                            " ORDER BY M.NUMERO_MDFE");
}

// Same columns as SqlMDFe but with SEL 0, so the rows come unselected. This is done by text
// replacement and depends on kColunasMDFe beginning with exactly "SELECT 1 SEL"; reword that and
// the rows come back selected. A loading is first resolved to its master: loading 20 with master
// 15 finds the manifests of 15, and a loading without a master finds its own.
QString SqlMDFeRomaneioViagem()
{
    // Both parameters are bound; a loading of 0 or a trip of 0 matches nothing of its kind.
    return QString(QStringLiteral("SELECT * FROM (") + QString::fromLatin1(kColunasMDFe)
           + QStringLiteral(" FROM TRELM_FIS.MDFE M"
                            " WHERE M.SITUACAO_FECHAMENTO = 'F'"
                            "   AND (M.SEQUENCIAL_ROMANEIO = (SELECT NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO)"
                            "                                  FROM TRELM_VEN.ROMANEIO R"
                            "                                 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)"
                            "        OR M.ID_CTE_VIAGEM = :ID_CTE_VIAGEM)"
                            ") Q ORDER BY Q.NUMERO_MDFE"))
        .replace(QStringLiteral("SELECT 1 SEL"), QStringLiteral("SELECT 0 SEL"));
}

// :ORDEM must begin and end with a comma. With ",12,7,30," the positions found are 1, 4 and 6, so
// the rows come as 12, 7, 30; the commas keep 7 from matching inside 17. An ID missing from the
// text gives position 0 and sorts to the front. Unlike the list queries, this one does not filter
// on SITUACAO_FECHAMENTO.
QString SqlMDFeSelecionado()
{
    return QString::fromLatin1(kColunasMDFe)
           + QStringLiteral(", M.NUMERO_PROTOCOLO,"
                            "       TO_CHAR(M.DATA_AUTORIZACAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(M.DATA_AUTORIZACAO, 'HH24:MI:SS')"
                            "         DATA_HORA_EVENTO"
                            "  FROM TRELM_FIS.MDFE M"
                            " WHERE M.ID_MDFE IN (SELECT I.NUMERO FROM TRELM.CLAUSULA_IN I WHERE I.CHAVE = 1)"
                            // in the order the grid showed them (",id,id,...,")
                            " ORDER BY INSTR(:ORDEM, ',' || M.ID_MDFE || ','), M.NUMERO_MDFE");
}

// DATA_CANCELAMENTO is the stored value and may be NULL, which tells an unrecorded cancellation
// apart; DATA_CANCELAMENTO_MDFE falls back to the current time. The event time is the database's
// clock with the session's time zone appended, in the form 2024-05-03T14:07:09-03:00.
QString SqlCancelamentoMDFe()
{
    return QStringLiteral(
        "SELECT M.ID_MDFE, M.JUSTIFICATIVA_CANCELAMENTO, M.DATA_CANCELAMENTO, M.SITUACAO_MDFE, M.CHAVE_ACESSO,"
        "       M.EMITENTE_CNPJ CNPJ, NVL(M.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_MDFE,"
        "       TO_CHAR(SYSDATE, 'YYYY-MM-DD') || 'T' || TO_CHAR(SYSDATE, 'HH24:MI:SS') || SESSIONTIMEZONE DATA_HORA_EVENTO"
        "  FROM TRELM_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE");
}

// Here the fallback date is text without a time, as in "2024-05-03", while DATA_ENCERRAMENTO keeps
// the stored value. The protocol and the issuer's state and municipality codes come along for the
// closing event.
QString SqlEncerramentoMDFe()
{
    return QStringLiteral(
        "SELECT M.ID_MDFE, M.DATA_ENCERRAMENTO, M.SITUACAO_MDFE, M.CHAVE_ACESSO, M.EMITENTE_CNPJ CNPJ,"
        "       TO_CHAR(SYSDATE, 'YYYY-MM-DD') || 'T' || TO_CHAR(SYSDATE, 'HH24:MI:SS') || SESSIONTIMEZONE DATA_HORA_EVENTO,"
        "       TO_CHAR(NVL(M.DATA_ENCERRAMENTO, SYSDATE), 'YYYY-MM-DD') DATA_ENCERRAMENTO_MDFE,"
        "       M.NUMERO_PROTOCOLO, M.EMITENTE_UF_CODIGO_IBGE, M.EMITENTE_MUNICIPIO_CODIGO"
        "  FROM TRELM_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE");
}

// Four sources are joined by OR: recipients of linked CT-e, recipients of linked NF-e, recipients
// typed on documents without either link, and the issuer. DISTINCT lists an address once even when
// several of these entities share it. :ID_MDFE occurs four times and takes the same value in each.
QString SqlMDFeEmail()
{
    return QStringLiteral(
        "SELECT DISTINCT E.EMAIL FROM TRELM_VEN.ENTIDADE_EMAIL E"
        " WHERE E.TIPO_MAIL = 'FA' AND E.EMAIL IS NOT NULL"
        "   AND (E.ID_ENTIDADE IN (SELECT C.DESTINATARIO_ID_ENTIDADE FROM TRELM_FIS.MDFE_DOCUMENTO D"
        "                            JOIN TRELM_FIS.CTE C ON C.ID_CTE = D.ID_CTE WHERE D.ID_MDFE = :ID_MDFE)"
        "     OR E.ID_ENTIDADE IN (SELECT N.ID_ENTIDADE_DEST FROM TRELM_FIS.MDFE_DOCUMENTO D"
        "                            JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL"
        "                           WHERE D.ID_MDFE = :ID_MDFE)"
        "     OR E.ID_ENTIDADE IN (SELECT D.DESTINATARIO_ID_ENTIDADE FROM TRELM_FIS.MDFE_DOCUMENTO D"
        "                           WHERE D.ID_MDFE = :ID_MDFE AND D.ID_CTE IS NULL AND D.ID_NOTA_FISCAL IS NULL"
        "                             AND D.DESTINATARIO_ID_ENTIDADE IS NOT NULL)"
        "     OR E.ID_ENTIDADE IN (SELECT M.EMITENTE_ID_ENTIDADE FROM TRELM_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE))"
        " ORDER BY E.EMAIL");
}

// The inner join means an employee without an entity record gives no row, just like an unknown
// code.
QString SqlDadosCondutorMDFe()
{
    return QStringLiteral(
        "SELECT F.ID_ENTIDADE, E.CPF_CNPJ, F.NOME FROM TRELM_RH.FUNCIONARIO F"
        "  JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE"
        " WHERE F.CODIGO_FUNCIONARIO = :CODIGO");
}

// The quoted aliases are the captions, so their case and accents are kept. FETCH FIRST 1 ROWS ONLY
// keeps the subquery to a single value; a comparison with several rows would fail.
QString SqlPesquisaCondutor()
{
    return QStringLiteral(
        "SELECT f.codigo_funcionario \"Código\", e.cpf_cnpj \"CPF\", f.nome \"Nome\""
        "  FROM TRELM_RH.FUNCIONARIO f JOIN TRELM_VEN.ENTIDADE e ON e.id_entidade = f.id_entidade"
        " WHERE f.codigo_funcao = (SELECT c.codigo_funcao_motorista FROM TRELM.CONFIG_TRELM c FETCH FIRST 1 ROWS ONLY)"
        " ORDER BY f.codigo_funcionario");
}

// Any row means the loading still has a pending note; one is enough, hence the row limit. NVL
// matters because a NULL situation compared with NOT IN yields NULL and the note would slip
// through. A NULL situation is thus pending, 'D' with FORMA_EMISSAO 2 is accepted, and 'D' with
// FORMA_EMISSAO 1 is pending.
QString SqlPendenciaNotasRomaneioMDFe()
{
    return QStringLiteral(
        "SELECT N.ID_NOTA_FISCAL FROM TRELM_MAT.NOTA_SAIDA S"
        "  JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL"
        " WHERE S.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
        "   AND NVL(N.SITUACAO, ' ') NOT IN ('A','T','C')"
        "   AND NOT (NVL(N.SITUACAO, ' ') = 'D' AND NVL(N.FORMA_EMISSAO, 0) = 2)"
        " FETCH FIRST 1 ROWS ONLY");
}

// The trips come from key 14 of TRELM.CLAUSULA_IN, so there is nothing to bind.
QString SqlViagem()
{
    return viagem(QStringLiteral("V.ID_CTE_VIAGEM IN (SELECT I.NUMERO FROM TRELM.CLAUSULA_IN I WHERE I.CHAVE = 14)"));
}

// The loading leads to its outgoing notes, these to order lines and these to trips. The filter
// selects whole trips, so CT-e of the same trip that belong to other loadings are listed too.
// :SEQUENCIAL_ROMANEIO appears twice in the final text, once in each half of the union.
QString SqlViagemCteNfe()
{
    return viagem(QStringLiteral("V.ID_CTE_VIAGEM IN (SELECT VP2.ID_CTE_VIAGEM FROM TRELM_FIS.CTE_VIAGEM_PEDIDO VP2"
                                 "  JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = VP2.SEQUENCIAL_NOTA_SAIDA"
                                 " WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)"));
}

// ---- tag queries ------------------------------------------------------------------------------

QString SqlTagsMDFe()
{
    // LPAD restores leading zeros: ID_MDFE 123 gives "00000123". Document counts of zero become
    // NULL instead of "0", while the cargo value becomes "0.00". The weight gets 0.0001 added, so
    // an empty one reads "0.0001" and 1500 reads "1500.0001". :HASHCSRT has to be bound even when
    // the company does not send the hash; the CASE then blanks it. The LEFT JOINs keep the
    // manifest when its fiscal classification or the company's parameters are missing.
    return QStringLiteral(
        "SELECT '3.00' \"versao_2\", 'MDFe' || M.CHAVE_ACESSO \"id_3\","
        "       LPAD(M.EMITENTE_UF_CODIGO_IBGE, 2, '0') \"cUF_5\", M.TIPO_AMBIENTE \"tpAmb_6\","
        "       M.TIPO_EMITENTE \"tpEmit_7\","
        "       CASE M.TIPO_TRANSPORTADOR WHEN 'ETC' THEN 1 WHEN 'TAC' THEN 2 WHEN 'CTC' THEN 3 END \"tpTransp_20\","
        "       LPAD(M.MODELO, 2, '0') \"mod_8\", M.SERIE \"serie_9\", M.NUMERO_MDFE \"nMDF_10\","
        "       LPAD(M.ID_MDFE, 8, '0') \"cMDF_11\", M.CHAVE_ACESSO_DIGITO \"cDV_12\","
        "       M.MODALIDADE_TRANSPORTE \"modal_13\","
        "       TO_CHAR(M.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(M.DATA_EMISSAO, 'HH24:MI:SS') || SESSIONTIMEZONE"
        "         \"dhEmi_14\","
        "       M.FORMA_EMISSAO \"tpEmis_15\", M.PROCESSO_EMISSAO \"procEmi_16\","
        "       M.PROCESSO_EMISSAO_VERSAO \"verProc_17\", M.UF_INICIO \"UFIni_18\", M.UF_FIM \"UFFim_19\","
        "       M.EMITENTE_CNPJ \"CNPJ_26\", M.EMITENTE_IE \"IE_27\", M.EMITENTE_RAZAO_SOCIAL \"xNome_28\","
        "       M.EMITENTE_NOME_FANTASIA \"xFant_29\", M.EMITENTE_LOGRADOURO \"xLgr_31\", M.EMITENTE_NUMERO \"nro_32\","
        "       M.EMITENTE_COMPLEMENTO \"xCpl_33\", M.EMITENTE_BAIRRO \"xBairro_34\","
        "       LPAD(M.EMITENTE_MUNICIPIO_CODIGO, 7, '0') \"cMun_35\", M.EMITENTE_MUNICIPIO_NOME \"xMun_36\","
        "       TRELM.SO_NUMERO(M.EMITENTE_CEP) \"CEP_37\", M.EMITENTE_UF \"UF_38\", M.EMITENTE_FONE \"fone_39\","
        "       M.EMITENTE_EMAIL \"email_40\", M.PROCESSO_EMISSAO_VERSAO \"versaoModal_42\","
        "       CASE WHEN NVL(M.TOTAL_QUANTIDADE_CTE, 0) <> 0"
        "            THEN REPLACE(TO_CHAR(M.TOTAL_QUANTIDADE_CTE, 'FM9999999990'), ',', '.') END \"qCTe_69\","
        "       CASE WHEN NVL(M.TOTAL_QUANTIDADE_CT, 0) <> 0"
        "            THEN REPLACE(TO_CHAR(M.TOTAL_QUANTIDADE_CT, 'FM9999999990'), ',', '.') END \"qCT_70\","
        "       CASE WHEN NVL(M.TOTAL_QUANTIDADE_NFE, 0) <> 0"
        "            THEN REPLACE(TO_CHAR(M.TOTAL_QUANTIDADE_NFE, 'FM9999999990'), ',', '.') END \"qNFe_71\","
        "       CASE WHEN NVL(M.TOTAL_QUANTIDADE_NF, 0) <> 0"
        "            THEN REPLACE(TO_CHAR(M.TOTAL_QUANTIDADE_NF, 'FM9999999990'), ',', '.') END \"qNF_72\","
        "       TO_CHAR(NVL(M.TOTAL_VALOR_MERCADORIA_TRANSP, 0), 'FM9999999999990.00') \"vCarga_73\","
        "       M.TOTAL_UNIDADE_MEDIDA_CARGA \"cUnid_74\","
        "       TO_CHAR(NVL(M.TOTAL_PESO_BRUTO_CARGA, 0) + 0.0001, 'FM9999999999990.0000') \"qCarga_75\","
        "       M.INFORMACAO_FISCO \"infAdFisco_79\", M.INFORMACAO_COMPLEMENTAR \"infCpl_80\","
        "       LPAD(M.TIPO_CARGA, 2, '0') \"tpCarga_200\", M.PRODUTO_DESCRICAO \"xProd_201\","
        "       M.PRODUTO_EAN \"cEAN_202\", TRELM.SO_NUMERO(CF.CODIGO_NCM) \"NCM_203\","
        "       TRELM.SO_NUMERO(M.CEP_CARREGAMENTO) \"CEP_204\", TRELM.SO_NUMERO(M.CEP_DESCARREGAMENTO) \"CEP_207\","
        "       P.CNPJ_RESP_TECNICO \"CNPJ_179\", P.NOME_RESP_TECNICO \"XCONTATO_180\","
        "       P.EMAIL_RESP_TECNICO \"EMAIL_181\", P.FONE_RESP_TECNICO \"FONE_182\","
        "       CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN P.ID_CSRT_RESP_TECNICO END \"idCSRT_183\","
        "       CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN :HASHCSRT END \"hashCSRT_184\","
        "       M.ID_MDFE"
        "  FROM TRELM_FIS.V_MDFE M"
        "  LEFT JOIN TRELM_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL"
        "  LEFT JOIN TRELM_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = M.CODIGO_EMPRESA"
        " WHERE M.ID_MDFE = :ID_MDFE");
}

// DISTINCT merges loading places that repeat a municipality, provided code and shortened name are
// equal. The sort is by the seven-digit code.
QString SqlTagsMDFeMunicipioCarregamento()
{
    return QStringLiteral(
        "SELECT DISTINCT LPAD(L.MUNICIPIO_CODIGO, 7, '0') \"cMunCarrega_21\", SUBSTR(L.MUNICIPIO_NOME, 1, 60)"
        "       \"xMunCarrega_22\", L.ID_MDFE"
        "  FROM TRELM_FIS.MDFE_LOCAL_CARREGAMENTO L WHERE L.ID_MDFE = :ID_MDFE ORDER BY 1");
}

// The states come in the order of their row IDs and not alphabetically, because the order of a
// route carries meaning.
QString SqlTagsMDFePercurso()
{
    return QStringLiteral(
        "SELECT P.UF \"UFPer_24\", P.ID_MDFE FROM TRELM_FIS.MDFE_UF_PERCURSO P"
        " WHERE P.ID_MDFE = :ID_MDFE ORDER BY P.ID_MDFE_UF_PERCURSO");
}

// One row for each municipality code, even if several towns share it; MAX then picks one of their
// names. The code is returned a second time under its plain name because the document queries
// below take it as :CODIGO_MUNICIPIO_IBGE, which ties each document to its municipality.
QString SqlTagsMunicipioDescarga()
{
    return QStringLiteral(
        "SELECT C.CODIGO_MUNICIPIO_IBGE \"cMunDescarga_46\", MAX(C.DESCRICAO) \"xMunDescarga_47\","
        "       C.CODIGO_MUNICIPIO_IBGE CODIGO_MUNICIPIO_IBGE"
        "  FROM TRELM_FIS.MDFE_DOCUMENTO D JOIN TRELM_FIN.CIDADE C ON C.ID_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID"
        " WHERE D.ID_MDFE = :ID_MDFE"
        " GROUP BY C.CODIGO_MUNICIPIO_IBGE ORDER BY C.CODIGO_MUNICIPIO_IBGE");
}

namespace {
// The documents of one unloading municipality of the manifest, of one model.
QString documentos(const QString& colunas, const QString& juncoes, int modelo)
{
    // `colunas` must not end in a comma, since the next piece begins with one, and it may use the
    // aliases D and CI along with those of `juncoes`. The arg call applies only to the last
    // literal, so a %1 inside the two parameters would stay unreplaced.
    return QStringLiteral("SELECT ") + colunas
           + QStringLiteral(", D.ID_MDFE FROM TRELM_FIS.MDFE_DOCUMENTO D"
                            "  JOIN TRELM_FIN.CIDADE CI ON CI.ID_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID ")
           + juncoes
           + QStringLiteral(" WHERE D.ID_MDFE = :ID_MDFE AND D.MODELO_TIPO = %1"
                            "   AND CI.CODIGO_MUNICIPIO_IBGE = :CODIGO_MUNICIPIO_IBGE"
                            " ORDER BY D.ID_MDFE_DOCUMENTO")
                 .arg(modelo);
}
} // namespace

// The key of the linked CT-e comes first; the one kept on the manifest's document is used when
// there is no link or the CT-e has no key. The LEFT JOIN is what lets unlinked documents through.
QString SqlTagsMDFeCTe()
{
    return documentos(QStringLiteral("NVL(C.CHAVE_ACESSO, D.CHAVE_ACESSO) \"chCTe_49\""),
                      QStringLiteral("LEFT JOIN TRELM_FIS.CTE C ON C.ID_CTE = D.ID_CTE"), 1);
}

// These documents are read from the manifest's own row, so there is no join to add. A value of
// 1234.5 is written "1234.50".
QString SqlTagsMDFeCT()
{
    return documentos(QStringLiteral("D.NUMERO \"nCT_52\", D.SERIE \"serie_53\", TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD')"
                                     " \"dEmi_55\", TO_CHAR(D.VALOR_TOTAL_CARGA, 'FM9999999999990.00') \"vCarga_56\""),
                      QString(), 2);
}

// Works like the CT-e query with the note's key. The second barcode is filled only for
// FORMA_EMISSAO 5, and stays NULL when no note is linked.
QString SqlTagsMDFeNFe()
{
    return documentos(QStringLiteral("NVL(N.CHAVE_ACESSO, D.CHAVE_ACESSO) \"chNFe_58\","
                                     " CASE WHEN N.FORMA_EMISSAO = 5 THEN N.CHAVE_ACESSO_CONTINGENCIA END \"SegCodBarra_59\""),
                      QStringLiteral("LEFT JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL"), 3);
}

// Like the other typed-in documents, the values come from the manifest's row; the state comes
// through the alias CI, which documentos defines.
QString SqlTagsMDFeNF()
{
    return documentos(QStringLiteral("D.EMITENTE_CNPJ \"CNPJ_61\", CI.UF \"UF_62\", D.NUMERO \"nNF_63\", D.SERIE \"serie_64\","
                                     " TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') \"dEmi_65\","
                                     " TO_CHAR(D.VALOR_TOTAL_CARGA, 'FM9999999999990.00') \"vNF_66\","
                                     " D.EMITENTE_PIN_SUFRAMA \"PIN_67\""),
                      QString(), 4);
}

// The seals come in the order of their row IDs.
QString SqlTagsMDFeLacre()
{
    return QStringLiteral("SELECT L.LACRE \"nLacre_77\", L.ID_MDFE FROM TRELM_FIS.MDFE_LACRE L"
                          " WHERE L.ID_MDFE = :ID_MDFE ORDER BY L.ID_MDFE_LACRE");
}

namespace {
// One vehicle's columns under the TX2 names of its slot.
QString veiculo(int n, const QStringList& nomes, bool tracao)
{
    // `nomes` is positional and needs 14 entries, indexes 0 to 13; swapping two puts a value under
    // the wrong tag. With n = 2 the columns start with "M.VEICULO2_", so the caller's query must
    // name the view M.
    const QString v = QStringLiteral("M.VEICULO%1_").arg(n);
    // Owner data are given only when the vehicle belongs to somebody else. The condition guards
    // each owner column below, so for an own vehicle they are all NULL.
    const QString outro = QStringLiteral("NVL(") + v + QStringLiteral("OUTRO_PROPRIETARIO, 0) <> 0");
    QString s = v + QStringLiteral("CODIGO \"%1\", ").arg(nomes[0]) + v + QStringLiteral("PLACA \"%1\", ").arg(nomes[1])
                + v + QStringLiteral("TARA \"%1\", ").arg(nomes[2]) + v + QStringLiteral("CAPACIDADE_KG \"%1\", ").arg(nomes[3])
                + v + QStringLiteral("CAPACIDADE_M3 \"%1\", ").arg(nomes[4]);
    // The document number goes to the CPF or the CNPJ column according to the owner's type, so at
    // most one of the two is filled. The three-argument arg replaces all markers at once, which
    // lets %2 occur twice.
    s += QStringLiteral("CASE WHEN %1 AND %2PROPRIETARIO_TIPO = 'F' THEN %2PROPRIETARIO_CPF_CNPJ END \"%3\", ")
             .arg(outro, v, nomes[5]);
    s += QStringLiteral("CASE WHEN %1 AND %2PROPRIETARIO_TIPO = 'J' THEN %2PROPRIETARIO_CPF_CNPJ END \"%3\", ")
             .arg(outro, v, nomes[6]);
    s += QStringLiteral("CASE WHEN %1 THEN LPAD(%2PROPRIETARIO_RNTRC, 8, '0') END \"%3\", ").arg(outro, v, nomes[7]);
    s += QStringLiteral("CASE WHEN %1 THEN %2PROPRIETARIO_NOME END \"%3\", ").arg(outro, v, nomes[8]);
    s += QStringLiteral("CASE WHEN %1 THEN %2PROPRIETARIO_IE END \"%3\", ").arg(outro, v, nomes[9]);
    s += QStringLiteral("CASE WHEN %1 THEN %2PROPRIETARIO_UF END \"%3\", ").arg(outro, v, nomes[10]);
    s += QStringLiteral("CASE WHEN %1 THEN '2' END \"%2\", ").arg(outro, nomes[11]);
    // Only the traction vehicle has this column, and its alias is fixed here because `nomes` has
    // no entry for it. A trailer query with it would no longer match its outer column list.
    if (tracao)
        s += v + QStringLiteral("TIPO_RODADO \"tpRod_rodo_34\", ");
    // The last column has no trailing comma; callers add their own before going on.
    s += v + QStringLiteral("TIPO_CARROCERIA \"%1\", ").arg(nomes[12]) + v + QStringLiteral("UF \"%1\"").arg(nomes[13]);
    return s;
}
} // namespace

QString SqlTagsMDFeModalRodoviario()
{
    // Slot 1 is the traction vehicle. The vehicle combination is kept on the toll rows, of which
    // there may be several, so MAX reduces them to one value. It is NULL when there are none or
    // when :NT_2021_001 is 0.
    return QStringLiteral("SELECT LPAD(M.RNTRC, 8, '0') \"RNTRC_rodo_2\", ")
           + veiculo(1,
                     {"cInt_rodo_5", "placa_rodo_6", "tara_rodo_7", "capKG_rodo_8", "capM3_rodo_9", "CPF_rodo_28",
                      "CNPJ_rodo_29", "RNTRC_rodo_11", "xNome_rodo_30", "IE_rodo_31", "UF_rodo_32", "tpProp_33",
                      "tpCar_rodo_35", "UF_rodo_36"},
                     true)
           + QStringLiteral(", CASE WHEN :NT_2021_001 <> 0 THEN (SELECT LPAD(MAX(VP.COMBINACAO_VEICULAR), 2, '0')"
                            "   FROM TRELM_FIS.MDFE_VALE_PEDAGIO VP WHERE VP.ID_MDFE = M.ID_MDFE) END \"CATEGCOMBVEIC_RODO_213\","
                            " M.ID_MDFE FROM TRELM_FIS.V_MDFE M WHERE M.ID_MDFE = :ID_MDFE");
}

// A row needs both the number and the responsible CNPJ. SqlTagsMDFeContratante repeats this test
// to decide whether to list the contractors, so the two conditions must change together.
QString SqlTagsMDFeCiotRodoviario()
{
    return QStringLiteral("SELECT LPAD(C.REGISTRO_CIOT, 12, '0') \"CIOT_rodo_3\", C.CNPJ_RESPONSAVEL_CIOT \"CNPJ_rodo_161\","
                          " C.ID_MDFE FROM TRELM_FIS.MDFE_CIOT C"
                          " WHERE C.ID_MDFE = :ID_MDFE AND C.REGISTRO_CIOT IS NOT NULL AND C.CNPJ_RESPONSAVEL_CIOT IS NOT NULL"
                          " ORDER BY C.ID_MDFE_CIOT");
}

// Drivers come in the order of their row IDs.
QString SqlTagsMDFeCondutor()
{
    return QStringLiteral("SELECT C.NOME \"xNome_rodo_13\", C.CPF \"CPF_rodo_14\", C.ID_MDFE FROM TRELM_FIS.MDFE_MOTORISTA C"
                          " WHERE C.ID_MDFE = :ID_MDFE ORDER BY C.ID_MDFE_MOTORISTA");
}

QString SqlTagsMDFeReboque()
{
    // All three trailer slots share these names, since each trailer becomes a row of the same
    // kind. The order follows the index use in veiculo.
    const QStringList nomes = {"cInt_rodo_16", "placa_rodo_17", "tara_rodo_18", "capKG_rodo_19", "capM3_rodo_20",
                               "CPF_rodo_37",  "CNPJ_rodo_38",  "RNTRC_rodo_22", "xNome_rodo_39", "IE_rodo_40",
                               "UF_rodo_41",   "tpProp_42",     "tpCar_rodo_43", "UF_rodo_44"};
    QStringList partes;
    // One SELECT for each of slots 2, 3 and 4, leaving out slots without a vehicle code. With
    // slots 2 and 4 filled, two rows come back. ORDEM carries the slot number, because UNION ALL
    // alone promises no order.
    for (int n = 2; n <= 4; ++n)
        partes << QStringLiteral("SELECT ") + veiculo(n, nomes, false)
                      + QStringLiteral(", %1 ORDEM, M.ID_MDFE FROM TRELM_FIS.V_MDFE M"
                                       " WHERE M.ID_MDFE = :ID_MDFE AND M.VEICULO%1_CODIGO IS NOT NULL")
                            .arg(n);
    // The order column goes before the key and is taken out again.
    QString colunas;
    for (const QString& n : nomes)
        colunas += QStringLiteral("R.\"%1\", ").arg(n);
    // The outer list names each column again so that ORDEM can sort without being returned.
    // :ID_MDFE occurs three times in the text.
    return QStringLiteral("SELECT ") + colunas + QStringLiteral("R.ID_MDFE FROM (") + partes.join(QStringLiteral(" UNION ALL "))
           + QStringLiteral(") R ORDER BY R.ORDEM");
}

// The toll type is returned only while :NT_2021_001 is nonzero; the other columns do not depend on
// the switch.
QString SqlTagsMDFeValePedagio()
{
    return QStringLiteral("SELECT V.CNPJ_FORNECEDOR \"CNPJForn_rodo_25\", V.CNPJ_PAGADOR \"CNPJPg_rodo_26\","
                          " V.NUMERO_COMPRA \"nCompra_rodo_27\", TO_CHAR(V.VALOR, 'FM9999999999990.00') \"vValePed_rodo_71\","
                          " CASE WHEN :NT_2021_001 <> 0 THEN V.TIPO END \"tpValePed_rodo_212\", V.ID_MDFE"
                          " FROM TRELM_FIS.MDFE_VALE_PEDAGIO V WHERE V.ID_MDFE = :ID_MDFE ORDER BY V.ID_MDFE_VALE_PEDAGIO");
}

// Contractors are listed only when the manifest has neither a complete CIOT row nor any toll row;
// a CIOT missing its number or CNPJ does not suppress them. The contract columns need :NT_2022_001
// to be exactly 1, whereas SqlTagsMDFeInfPag accepts any nonzero value.
QString SqlTagsMDFeContratante()
{
    return QStringLiteral(
        "SELECT C.CPF \"CPF_rodo_172\", C.CNPJ \"CNPJ_rodo_173\", C.NOME \"xNome_210\", C.ID_ESTRANGEIRO \"idEstrangeiro_211\","
        " CASE WHEN :NT_2022_001 = 1 THEN C.NUMERO_CONTRATO END \"NroContrato_219\","
        " CASE WHEN :NT_2022_001 = 1 THEN TO_CHAR(C.VALOR_CONTRATO_GLOBAL, 'FM9999999999990.00') END \"vContratoGlobal_220\","
        " C.ID_MDFE FROM TRELM_FIS.MDFE_CONTRATANTE C"
        " WHERE C.ID_MDFE = :ID_MDFE"
        "   AND NOT EXISTS (SELECT 1 FROM TRELM_FIS.MDFE_CIOT I WHERE I.ID_MDFE = C.ID_MDFE"
        "                      AND I.REGISTRO_CIOT IS NOT NULL AND I.CNPJ_RESPONSAVEL_CIOT IS NOT NULL)"
        "   AND NOT EXISTS (SELECT 1 FROM TRELM_FIS.MDFE_VALE_PEDAGIO V WHERE V.ID_MDFE = C.ID_MDFE)"
        " ORDER BY C.ID_MDFE_CONTRATANTE");
}

// Responsible 4 is written as 1 and 5 as 2; any other value passes unchanged. ID_MDFE_SEGURO is
// returned because SqlTagsMDFeAverbacao takes it as its parameter.
QString SqlTagsMDFeSeguro()
{
    return QStringLiteral(
        "SELECT CASE S.RESPONSAVEL_SEGURO WHEN 4 THEN 1 WHEN 5 THEN 2 ELSE S.RESPONSAVEL_SEGURO END \"respSeg_153\","
        " S.CNPJ_RESPONSAVEL \"CNPJ_154\", S.SEGURADORA_NOME \"xSeg_156\", S.SEGURADORA_CNPJ \"CNPJ_157\","
        " S.NUMERO_APOLICE \"nApol_158\", S.ID_MDFE_SEGURO"
        " FROM TRELM_FIS.MDFE_SEGURO S WHERE S.ID_MDFE = :ID_MDFE ORDER BY S.ID_MDFE_SEGURO");
}

// Run once for each insurance row. The length test drops NULL and blank numbers alike, since for
// both the comparison is not true.
QString SqlTagsMDFeAverbacao()
{
    return QStringLiteral("SELECT A.NUMERO_AVERBACAO \"nAver_159\", A.ID_MDFE_SEGURO FROM TRELM_FIS.MDFE_SEGURO_AVERBACAO A"
                          " WHERE A.ID_MDFE_SEGURO = :ID_MDFE_SEGURO AND LENGTH(TRIM(A.NUMERO_AVERBACAO)) > 0"
                          " ORDER BY A.ID_MDFE_SEGURO_AVERBACAO");
}

QString SqlTagsMDFeInfPag()
{
    // The payer's number goes to one of three columns by entity type. A PIX key and bank data
    // exclude each other: with :NT_2021_001 nonzero and a key present, only the key is given; with
    // the switch at 0, the bank columns are given even if a key is stored. The advance needs both
    // :NT_2021_002 and payment type 1. A missing contract value becomes "0.00", and the LEFT JOIN
    // keeps a payment without a payer.
    return QStringLiteral(
        "SELECT E.NOME \"xnome_185\","
        " CASE WHEN E.TIPO_ENTIDADE = 'F' THEN E.CPF_CNPJ END \"CPF_186\","
        " CASE WHEN E.TIPO_ENTIDADE = 'J' THEN E.CPF_CNPJ END \"CNPJ_187\","
        " CASE WHEN E.TIPO_ENTIDADE = 'E' THEN E.CPF_CNPJ END \"idEstrangeiro_188\","
        " TO_CHAR(NVL(P.VALOR_CONTRATO, 0), 'FM9999999999990.00') \"vContrato_189\","
        " CASE WHEN :NT_2021_001 <> 0 AND P.TRANSPORTE_ALTO_DESEMPENHO = 1 THEN 1 END \"indAltoDesemp_214\","
        " P.TIPO_PAGAMENTO \"indPag_190\","
        " CASE WHEN :NT_2021_001 <> 0 THEN P.CHAVE_PIX END \"PIX_215\","
        " CASE WHEN NOT (:NT_2021_001 <> 0 AND P.CHAVE_PIX IS NOT NULL) THEN LPAD(P.BANCO, 3, '0') END \"codBanco_191\","
        " CASE WHEN NOT (:NT_2021_001 <> 0 AND P.CHAVE_PIX IS NOT NULL) THEN P.AGENCIA || P.AGENCIA_DIGITO END"
        "   \"codAgencia_192\","
        " CASE WHEN NOT (:NT_2021_001 <> 0 AND P.CHAVE_PIX IS NOT NULL) THEN P.CNPJ_IPEF END \"CNPJIPEF_193\","
        " CASE WHEN :NT_2021_002 <> 0 AND P.TIPO_PAGAMENTO = 1"
        "      THEN TO_CHAR(P.VALOR_ADIANTAMENTO, 'FM9999999999990.00') END \"vAdiant_216\","
        " CASE WHEN :NT_2022_001 <> 0 AND NVL(P.PERMITE_ANTECIPAR_ADIANTAMENTO, 0) > 0 THEN 1 END \"indAntecipaAdiant_217\","
        " CASE WHEN :NT_2022_001 <> 0 THEN NVL(P.ANTECIPACAO_PARCELA, 0) END \"tpAntecip_218\","
        " P.ID_MDFE_PAGAMENTO_FRETE"
        " FROM TRELM_FIS.MDFE_PAGAMENTO_FRETE P LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE_PAGADOR"
        " WHERE P.ID_MDFE = :ID_MDFE ORDER BY P.ID_MDFE_PAGAMENTO_FRETE");
}

// Components reach the manifest through their payment and are grouped by it in the sort. A
// component type without a description is still listed, with a NULL text.
QString SqlTagsMDFeComp()
{
    return QStringLiteral(
        "SELECT LPAD(C.TIPO_COMPONENTE, 2, '0') \"tpComp_194\", TO_CHAR(C.VALOR, 'FM9999999999990.00') \"vComp_195\","
        " SUBSTR(T.DESCRICAO, 1, 60) \"xComp_196\", P.ID_MDFE"
        " FROM TRELM_FIS.MDFE_COMPONENTES_PAG_FRETE C"
        " JOIN TRELM_FIS.MDFE_PAGAMENTO_FRETE P ON P.ID_MDFE_PAGAMENTO_FRETE = C.ID_MDFE_PAGAMENTO_FRETE"
        " LEFT JOIN TRELM_FIS.V_TIPO_COMPONENTE_FRETE T ON T.CODIGO = C.TIPO_COMPONENTE"
        " WHERE P.ID_MDFE = :ID_MDFE ORDER BY P.ID_MDFE_PAGAMENTO_FRETE, C.ID_MDFE_COMPONENTES_PAG_FRETE");
}

// Instalments exist only for payment type 1. Numbering and final sort use the same two columns, so
// the rows come out as "001", "002" and so on; the row ID settles equal due dates. Changing one
// order without the other would shuffle the numbers.
QString SqlTagsMDFeInfPrazo()
{
    return QStringLiteral(
        "SELECT LPAD(ROW_NUMBER() OVER (ORDER BY Z.DATA_VENCIMENTO, Z.ID_MDFE_PAGAMENTO_PRAZO), 3, '0') \"nParcela_197\","
        " TO_CHAR(Z.DATA_VENCIMENTO, 'YYYY-MM-DD') \"dVenc_198\", TO_CHAR(Z.VALOR, 'FM9999999999990.00') \"vParcela_199\","
        " P.ID_MDFE"
        " FROM TRELM_FIS.MDFE_PAGAMENTO_PRAZO Z"
        " JOIN TRELM_FIS.MDFE_PAGAMENTO_FRETE P ON P.ID_MDFE_PAGAMENTO_FRETE = Z.ID_MDFE_PAGAMENTO_FRETE"
        " WHERE P.ID_MDFE = :ID_MDFE AND P.TIPO_PAGAMENTO = 1"
        " ORDER BY Z.DATA_VENCIMENTO, Z.ID_MDFE_PAGAMENTO_PRAZO");
}

} // namespace trelm::edoc
