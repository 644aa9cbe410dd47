/*
 * Supplies the SQL text for cancelling NF-e notes and CT-e records, plus one data object shared by
 * the whole program. Each query function only returns a list of lines with named parameters;
 * joining, binding and running them is left to the caller. The situation column ties the
 * statements together: some write 'P', others 'C'. Some blocks commit by themselves and some do
 * not, so read the text before placing one inside a larger transaction.
 */
#include "edoc/CancelamentoEdoc.h"

namespace trelm::edoc {

// The object is created on the first call and every caller gets a reference to that same one, so
// values left by one cancellation stay until they are overwritten.
DadosCancelamento& Dados_Cancelamento()
{
    static DadosCancelamento dados;
    return dados;
}

QStringList SqlCancelamentoNFe()
{
    return {
        "SELECT N.CHAVE_ACESSO, N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SERIE, N.SITUACAO,",
        "       N.JUSTIFICATIVA_CANCELAMENTO, N.DATA_EMISSAO,",
        "       NVL(N.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_NFE",
        "  FROM TRELM_NFE.NOTA_FISCAL N",
        " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
    };
}

QStringList SqlCancelamentoCTe()
{
    return {
        "SELECT C.ID_CTE, C.CHAVE_ACESSO, C.SITUACAO, C.NUMERO_DOCUMENTO, C.JUSTIFICATIVA_CANCELAMENTO,",
        "       C.EMITENTE_CNPJ, NVL(C.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_CTE,",
        // The time zone the CT-e was issued in (its state's); Brasília time for a row without one.
        "       NVL(C.FUSO_HORARIO, '-03:00') FUSO",
        "  FROM TRELM_FIS.CTE C",
        " WHERE C.ID_CTE = :ID_CTE",
    };
}

// The COMMIT inside the block also makes permanent whatever else the session had pending.
QStringList SqlNFeProcessamento()
{
    return {"BEGIN",
            "  UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER)",
            "   WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL;",
            "  COMMIT;",
            "END;"};
}

QStringList SqlCTeProcessamento()
{
    return {"BEGIN",
            "  UPDATE TRELM_FIS.CTE SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER)",
            "   WHERE ID_CTE = :ID_CTE;",
            "  COMMIT;",
            "END;"};
}

QStringList SqlRegistraCancelamentoNFe()
{
    return {"BEGIN",
            "  TRELM.PKG_TRELM.SET_USUARIO(USER);",
            "  TRELM_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(:ID_NOTA_FISCAL, :REIMPRIME_NOTA, :JUSTIFICATIVA,",
            "    :DATA_CANCELAMENTO, :MOTIVO_CANCELAMENTO, :ID_RECEPCAO_FISICA, :SEQUENCIA_PEDIDO_DESTINO);",
            "END;"};
}

QStringList SqlRegistraCancelamentoCTe()
{
    return {"BEGIN",
            "  TRELM.PKG_TRELM.SET_USUARIO(USER);",
            "  TRELM_FIS.PKG_CTE.CANCELAR_CTE(:ID_CTE, :DATA_CANCELAMENTO, 'C');",
            "END;"};
}

// The date is text such as '05/03/2024 14:30:00'; a null keeps the stored date. The handler
// switches replication mode off before RAISE, so a failed update does not leave it on and the
// caller still gets the error.
QStringList SqlNFeCancelada()
{
    return {"BEGIN",
            "  TRELM.PKG_RPL.ENABLE_REPLICATION_MODE;",
            "  UPDATE TRELM_NFE.NOTA_FISCAL",
            "     SET XML_CANCELAMENTO = :XML_CANCELAMENTO,",
            "         NUMERO_PROTOCOLO_CANCELAMENTO = :NUMERO_PROTOCOLO_CANCELAMENTO,",
            "         SITUACAO = 'C',",
            "         DATA_CANCELAMENTO = NVL(TO_DATE(:DATA_CANCELAMENTO, 'dd/MM/YYYY HH24:MI:ss'), DATA_CANCELAMENTO)",
            "   WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL;",
            "  TRELM.PKG_RPL.DISABLE_REPLICATION_MODE;",
            "  COMMIT;",
            "EXCEPTION",
            "  WHEN OTHERS THEN",
            "    TRELM.PKG_RPL.DISABLE_REPLICATION_MODE;",
            "    RAISE;",
            "END;"};
}

// The inner block has already committed when :TIPO is tested, so if CANCELAR_CTE fails for 'R',
// the situation 'C' and the XML stay written.
QStringList SqlCTeCancelado()
{
    // The situation is written with the database's follow-up work switched off and committed;
    // the package's cancellation of a resolved CT-e then runs with that work on again.
    return {"BEGIN",
            "  BEGIN",
            "    TRELM.PKG_RPL.ENABLE_REPLICATION_MODE;",
            "    UPDATE TRELM_FIS.CTE",
            "       SET SITUACAO = 'C', XML_CANCELAMENTO = :XML_CANCELAMENTO,",
            "           DATA_CANCELAMENTO = NVL(TO_DATE(:DATA_CANCELAMENTO, 'dd/MM/YYYY HH24:MI:ss'), DATA_CANCELAMENTO)",
            "     WHERE ID_CTE = :ID_CTE;",
            "    TRELM.PKG_RPL.DISABLE_REPLICATION_MODE;",
            "    COMMIT;",
            "  EXCEPTION",
            "    WHEN OTHERS THEN",
            "      TRELM.PKG_RPL.DISABLE_REPLICATION_MODE;",
            "      RAISE;",
            "  END;",
            "  IF :TIPO = 'R' THEN",
            "    TRELM_FIS.PKG_CTE.CANCELAR_CTE(:ID_CTE, SYSDATE, 'C');",
            "    COMMIT;",
            "  END IF;",
            "END;"};
}

// A plain UPDATE without COMMIT, so the caller's transaction decides whether it stays.
QStringList SqlRetornoCancelamentoCTe()
{
    return {"UPDATE TRELM_FIS.CTE",
            "   SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO, JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA,",
            "       USUARIO_CANCELAMENTO = TRIM(USER), SITUACAO = 'C'",
            " WHERE ID_CTE = :ID_CTE"};
}

// The two ids are alternatives and the unused one must be 0: with ID_CTE = 0 and ID_NOTA_FISCAL =
// 55 the first branch finds the manifests of note 55, while two non-zero ids find nothing.
// Manifests in 'D' or 'C' sort last, so the first row is the newest of the others if there is one.
QStringList SqlMDFeDocumentos()
{
    return {
        "SELECT M.ID_MDFE, M.SITUACAO_MDFE,",
        "       SUBSTR(TRELM_NFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE), 1, 100) DESCRICAO_SITUACAO",
        "  FROM TRELM_FIS.MDFE_DOCUMENTO D",
        "  JOIN TRELM_FIS.MDFE M ON M.ID_MDFE = D.ID_MDFE",
        " WHERE ((:ID_CTE = 0 AND D.ID_NOTA_FISCAL = :ID_NOTA_FISCAL)",
        "     OR (:ID_NOTA_FISCAL = 0 AND D.ID_CTE = :ID_CTE))",
        " ORDER BY CASE WHEN M.SITUACAO_MDFE IN ('D', 'C') THEN 1 ELSE 0 END, M.ID_MDFE DESC",
    };
}

QStringList SqlTituloBaixadoCTe()
{
    return {"SELECT COUNT(*) QTD",
            "  FROM TRELM_FIS.CTE_TITULO_RECEBER T",
            " WHERE T.ID_CTE = :ID_CTE",
            "   AND TRELM_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(T.SEQUENCIAL_TITULO_RECEBER) > 0"};
}

// The inner join gives no row at all for a CT-e without a category; NVL covers only an empty flag.
QStringList SqlEmitidoForaSistema()
{
    return {"SELECT NVL(G.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) FORA",
            "  FROM TRELM_FIS.CTE C",
            "  JOIN TRELM_FIS.CATEGORIA_CTE G ON G.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE",
            " WHERE C.ID_CTE = :ID_CTE"};
}

} // namespace trelm::edoc
