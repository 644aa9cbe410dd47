/*
 * Builds the SQL for what follows a fiscal note: Supplier Pay credit, card sales, trip monitoring
 * of loadings, and e-mails to carriers. Nothing is run here; the functions return text, mostly as
 * a list of lines. Several statements take their ids from TRELM.CLAUSULA_IN, where CHAVE separates
 * the sets: 1 and 15 hold notes, 14 holds loadings. Those rows must be there, visible to the same
 * session, before the statement runs, or it finds nothing. For the e-mails, the carrier query
 * supplies the ids that the text and address queries are bound to.
 */
#include "edoc/ConsultasSeguimentos.h"

namespace trelm::edoc {

// Lists the notes of set 1 whose client has FORMA_ANALISE_CREDITO 2. DISTINCT keeps a note with
// several NOTA_SAIDA rows to one line.
QStringList SqlSupplierPayClientes()
{
    // With FILTRARAUTORIZADA 0 the situation is ignored. Otherwise a note needs situation A,
    // except that emission form 5 also passes with P when the client's credit type has
    // SUPPLIER_ENVIO_NFE_FSDA 1. A null form counts as 1 and a null flag, or no credit type, as 0.
    return {"SELECT DISTINCT N.ID_NOTA_FISCAL, N.ESPECIE || ' ' || N.NUMERO_DOCUMENTO AS DOCUMENTO",
            "  FROM TRELM.CLAUSULA_IN CI",
            "  JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = CI.NUMERO",
            "  JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
            "  JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
            "  JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
            "  LEFT JOIN TRELM_FIN.TIPO_ANALISE_CREDITO T ON T.ID_TIPO_ANALISE_CREDITO = C.ID_TIPO_ANALISE_CREDITO",
            " WHERE CI.CHAVE = 1",
            "   AND C.FORMA_ANALISE_CREDITO = 2",
            "   AND (:FILTRARAUTORIZADA = 0",
            "        OR (N.SITUACAO = 'A' AND NVL(N.FORMA_EMISSAO, 1) <> 5)",
            "        OR (N.SITUACAO = 'A' AND N.FORMA_EMISSAO = 5 AND NVL(T.SUPPLIER_ENVIO_NFE_FSDA, 0) = 0)",
            "        OR (N.SITUACAO IN ('P', 'A') AND N.FORMA_EMISSAO = 5 AND T.SUPPLIER_ENVIO_NFE_FSDA = 1))",
            " ORDER BY N.ID_NOTA_FISCAL"};
}

// The routine name is spliced in because an identifier cannot be bound, so it must be a constant
// of the program and not input. It has to name a procedure of the package that can be called with
// the note's id alone.
QString SqlSupplierPay(const char* rotina)
{
    return QStringLiteral("BEGIN TRELM_VEN.PKG_SUPPLIER_PAY.%1(:P_ID_NOTA_FISCAL); END;").arg(QLatin1String(rotina));
}

// A row comes back only while the cancellation is still to be passed on; an empty result means
// there is nothing to do.
QStringList SqlSupplierNotaCancelamento()
{
    // Once SUPPLIER_PAY_DATA_CANCELADA is filled the note drops out, so asking again does not
    // select it twice.
    return {"SELECT N.ID_NOTA_FISCAL",
            "  FROM TRELM_NFE.NOTA_FISCAL N",
            "  JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
            "  JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
            "  JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
            " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
            "   AND P.SUPPLIER_CODIGO_TRANSACAO IS NOT NULL",
            "   AND N.DATA_CANCELAMENTO IS NOT NULL",
            "   AND N.SUPPLIER_PAY_DATA_CANCELADA IS NULL",
            "   AND C.FORMA_ANALISE_CREDITO = 2"};
}

// DISTINCT works on the note and order together: a note with two card orders gives two rows, each
// with the full VALOR_TOTAL of the note, so the values must not be summed.
QStringList SqlVendasCartao()
{
    return {"SELECT DISTINCT N.ID_NOTA_FISCAL, N.ESPECIE || ' ' || N.NUMERO_DOCUMENTO AS DOCUMENTO,",
            "       P.SEQUENCIAL_PEDIDO, E.TIPO_INTEGRACAO_API, N.VALOR_TOTAL",
            "  FROM TRELM.CLAUSULA_IN CI",
            "  JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = CI.NUMERO",
            "  JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
            "  JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
            "  JOIN TRELM_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA",
            " WHERE CI.CHAVE = 1",
            "   AND N.SITUACAO = 'A'",
            "   AND E.TIPO = 'CT'",
            "   AND E.TIPO_INTEGRACAO_API = 1",
            " ORDER BY N.ID_NOTA_FISCAL"};
}

// The newest entry comes first, with the id deciding between equal dates, so the first row is the
// order's current state for operation F.
QStringList SqlHistoricoTransacaoCartao()
{
    // The ELSE also catches null and any status outside 1 to 7, so a new status needs its own
    // WHEN. The accented text relies on this source being saved as UTF-8, which is how QString
    // reads a char literal.
    return {"SELECT H.VIGENCIA_AUTORIZACAO, H.VALOR, H.STATUS,",
            "       CASE H.STATUS WHEN 1 THEN 'Pendente' WHEN 2 THEN 'Pago' WHEN 3 THEN 'Negado'",
            "                     WHEN 4 THEN 'Expirado' WHEN 5 THEN 'Cancelado' WHEN 6 THEN 'Não Finalizado'",
            "                     WHEN 7 THEN 'Autorizado' ELSE 'Chargeback' END AS DESCRICAO_STATUS",
            "  FROM TRELM_VEN.HISTORICO_TRANSACAO_CARTAO H",
            " WHERE H.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
            "   AND H.OPERACAO = 'F'",
            " ORDER BY H.DATA DESC, H.ID_HISTORICO_TRANSACAO_CARTAO DESC"};
}

namespace {

// The trip state of the loadings of `origem` (a statement giving SEQUENCIAL_ROMANEIO).
QStringList estadoRomaneios(const QStringList& origem, const QStringList& filtro)
{
    QStringList sql{"SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA,",
                    "       NVL(T.UTILIZA_SISTEMA_MONITORAMENTO, 0) AS UTILIZA_SISTEMA_MONITORAMENTO,",
                    "       NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) AS POSSUI_ROMANEIO_TRANSBORDO,",
                    "       (SELECT COUNT(*) FROM TRELM_MAT.NOTA_SAIDA S",
                    "         WHERE S.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
                    "           AND (S.SITUACAO = 'G' OR S.SITUACAO IS NULL)) AS POSSUI_NOTA_PENDENTES,",
                    "       (SELECT COUNT(*) FROM TRELM_MAT.NOTA_SAIDA S",
                    "         WHERE S.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
                    "           AND S.SITUACAO = 'I') AS POSSUI_NOTA_APROVADAS,",
                    "       NVL(R.STATUS_MONITORAMENTO, 'P') AS STATUS_MONITORAMENTO,",
                    "       R.PROTOCOLO_ENVIO_MONI"};
    // filtro has three optional slots: an extra column that starts with its own comma, an extra
    // join, and an extra condition that starts with AND. value() gives an empty string for a
    // missing slot, so an empty list adds only blank lines.
    sql << filtro.value(0)
        << "  FROM TRELM_VEN.ROMANEIO R"
        << "  LEFT JOIN TRELM_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA"
        << filtro.value(1) << " WHERE R.SEQUENCIAL_ROMANEIO IN (";
    // origem must select a single column. Repeated numbers in it do no harm, as IN tests each
    // loading once.
    sql << origem << "       )" << filtro.value(2) << " ORDER BY R.SEQUENCIAL_ROMANEIO";
    return sql;
}

} // namespace

// Starts from the notes of set 1 and moves from a transshipment loading to its master: loading 20
// with TRANSBORDO_CARGA 1 and master 10 yields 10, and the note counts are then those of 10.
QStringList SqlRomaneioEnvioXMLMonitoramento()
{
    return estadoRomaneios({"SELECT DISTINCT CASE WHEN RR.TRANSBORDO_CARGA = 1 THEN RR.SEQUENCIAL_ROMANEIO_MESTRE",
                            "                     ELSE RR.SEQUENCIAL_ROMANEIO END",
                            "  FROM TRELM.CLAUSULA_IN CI",
                            "  JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = CI.NUMERO",
                            "  JOIN TRELM_VEN.ROMANEIO RR ON RR.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO",
                            " WHERE CI.CHAVE = 1"},
                           {});
}

// Set 14 holds the loading numbers themselves, so no step through the notes is needed.
QStringList SqlRomaneioEnvioMonitoramentoViagem()
{
    // The second list fills the slots in order: column, join, condition. The inner join and the
    // condition drop loadings of companies that do not use trip monitoring or have a layout other
    // than T or A.
    return estadoRomaneios({"SELECT CI.NUMERO FROM TRELM.CLAUSULA_IN CI WHERE CI.CHAVE = 14"},
                           {"     , NVL(PV.UTILIZA_MONITORAMENTO_VIAGEM, 0) AS UTILIZA_MONITORAMENTO_VIAGEM",
                            "  JOIN TRELM_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = R.CODIGO_EMPRESA",
                            "   AND PV.UTILIZA_MONITORAMENTO_VIAGEM = 1 AND PV.LAYOUT_INTEGRACAO IN ('T', 'A')"});
}

QStringList SqlRomaneioXMLSafeTrace()
{
    return {"SELECT DISTINCT NS.SEQUENCIAL_ROMANEIO",
            "  FROM TRELM.CLAUSULA_IN CI",
            "  JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = CI.NUMERO",
            "  JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
            " WHERE CI.CHAVE = 1",
            "   AND NS.SITUACAO = 'I'",
            "   AND NVL(C.ATIVO_SAFE_TRACE, 0) = 1",
            "   AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL",
            " ORDER BY NS.SEQUENCIAL_ROMANEIO"};
}

// The notes of set 15 only pick the loadings; the outer query then lists every note of those
// loadings. One chosen note in a loading of five gives five rows.
QStringList SqlTransportadora()
{
    // The order keeps the rows of one loading together, so a reader can start a new message when
    // the loading changes. The order is a LEFT JOIN, so a note without one still appears.
    return {"SELECT R.SEQUENCIAL_ROMANEIO, T.SEQUENCIAL_TRANSPORTADORA, T.ID_AUTO_TEXTO, P.NUMERO_PEDIDO,",
            "       N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.DATA_EMISSAO, N.CHAVE_ACESSO, N.PESO_BRUTO, N.VALOR_TOTAL,",
            "       R.PLACA_VEICULO, T.RAZAO_SOCIAL",
            "  FROM TRELM_VEN.ROMANEIO R",
            "  JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
            "  JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL",
            "  LEFT JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
            "  JOIN TRELM_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
            " WHERE T.ENVIAR_EMAIL_TRANSPORTADORA = 1",
            "   AND R.SEQUENCIAL_ROMANEIO IN (SELECT S.SEQUENCIAL_ROMANEIO",
            "                                   FROM TRELM_MAT.NOTA_SAIDA S",
            "                                   JOIN TRELM.CLAUSULA_IN CI ON CI.NUMERO = S.ID_NOTA_FISCAL",
            "                                  WHERE CI.CHAVE = 15)",
            " ORDER BY R.SEQUENCIAL_ROMANEIO DESC, T.SEQUENCIAL_TRANSPORTADORA, N.NUMERO_DOCUMENTO"};
}

// ID_AUTO_TEXTO comes from the carrier row of SqlTransportadora, and the ID_PROCESSO_NOTIFICACAO
// read here is one of the values SqlInserirNotificacao needs.
QStringList SqlAutoTexto()
{
    return {"SELECT ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO FROM TRELM.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :ID_AUTO_TEXTO"};
}

// Gives one row per distinct address of the carrier, each repeating the company's sender and name.
QStringList SqlDadosEmailTransp()
{
    // The company is joined by the parameter alone, with no link to the carrier, so an unknown
    // CODIGO_EMPRESA gives no rows even when addresses exist.
    return {"SELECT DISTINCT EE.EMAIL AS DESTINO, EMP.MAIL_FATURAMENTO_SAIDA AS REMETENTE, EMP.RAZAO_SOCIAL",
            "  FROM TRELM_VEN.TRANSPORTADORA T",
            "  JOIN TRELM_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = T.ID_ENTIDADE",
            "  JOIN TRELM_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA",
            "   AND EE.EMAIL IS NOT NULL",
            " ORDER BY EE.EMAIL"};
}

// The block commits, and that covers everything pending in the session, not just this row, so call
// it only when the earlier work may be kept. If the INSERT fails, the COMMIT is not reached.
QStringList SqlInserirNotificacao()
{
    // The row is stored as not yet sent, with ENVIADO 0 and the database's date without the time.
    // TABELA is fixed to the note table, so the block does not suit a notification about another
    // table.
    return {"BEGIN",
            "  INSERT INTO TRELM.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO,",
            "         TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)",
            "  VALUES (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, TRUNC(SYSDATE), :USUARIO_CRIACAO,",
            "         'E', :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, 'TRELM_NFE.NOTA_FISCAL', :CHAVE,",
            "         :CODIGO_EMPRESA);",
            "  COMMIT;",
            "END;"};
}

} // namespace trelm::edoc
