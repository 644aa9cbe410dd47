#include "receivables/AcompanhamentoTituloReceber.h"

#include "platform/db/Session.h"

namespace trelm::receivables {

QStringList SqlObservacaoTitulo()
{
    return {QStringLiteral("SELECT ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3,"
                           " OBSERVACAO4 FROM TRELM_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"
                           " ORDER BY ID_TITULO_RECEBER_OBSERVACAO")};
}

dataset::UpdateSql UpdateObservacaoTitulo()
{
    dataset::UpdateSql u;
    u.insertSql << QStringLiteral("INSERT INTO TRELM_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
                                  "SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) VALUES "
                                  "(:ID_TITULO_RECEBER_OBSERVACAO, :SEQUENCIAL_TITULO_RECEBER, :OBSERVACAO1, :OBSERVACAO2, "
                                  ":OBSERVACAO3, :OBSERVACAO4)");
    u.modifySql << QStringLiteral("UPDATE TRELM_FIN.TITULO_RECEBER_OBSERVACAO SET OBSERVACAO1 = :OBSERVACAO1, OBSERVACAO2 = "
                                  ":OBSERVACAO2, OBSERVACAO3 = :OBSERVACAO3, OBSERVACAO4 = :OBSERVACAO4 "
                                  "WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO");
    u.deleteSql << QStringLiteral("DELETE FROM TRELM_FIN.TITULO_RECEBER_OBSERVACAO "
                                  "WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO");
    return u;
}

QStringList SqlComentarioTitulo()
{
    return {QStringLiteral("SELECT ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, COMENTARIO, SUBSTR(COMENTARIO, 1, 200) "
                           "COMENTARIO_MOSTRAR, ID_OCORRENCIA_TITULO_RECEBER, DATA_OCORRENCIA, USUARIO, SEQUENCIAL_CHEQUE_PRE, "
                           "DATA_PROX_OCORRENCIA FROM TRELM_FIN.COMENTARIO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE "
                           "ORDER BY DATA_OCORRENCIA DESC, ID_COMENTARIO_TITULO_RECEBER DESC")};
}

dataset::UpdateSql UpdateComentarioTitulo()
{
    dataset::UpdateSql u;
    u.insertSql << QStringLiteral("INSERT INTO TRELM_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, "
                                  "SEQUENCIAL_TITULO_RECEBER, COMENTARIO, ID_OCORRENCIA_TITULO_RECEBER, DATA_OCORRENCIA, USUARIO, "
                                  "SEQUENCIAL_CHEQUE_PRE, DATA_PROX_OCORRENCIA) VALUES (:ID_COMENTARIO_TITULO_RECEBER, "
                                  ":SEQUENCIAL_TITULO_RECEBER, :COMENTARIO, :ID_OCORRENCIA_TITULO_RECEBER, :DATA_OCORRENCIA, :USUARIO, "
                                  ":SEQUENCIAL_CHEQUE_PRE, :DATA_PROX_OCORRENCIA)");
    u.modifySql << QStringLiteral("UPDATE TRELM_FIN.COMENTARIO_TITULO_RECEBER SET SEQUENCIAL_TITULO_RECEBER = "
                                  ":SEQUENCIAL_TITULO_RECEBER, COMENTARIO = :COMENTARIO, ID_OCORRENCIA_TITULO_RECEBER = "
                                  ":ID_OCORRENCIA_TITULO_RECEBER, DATA_OCORRENCIA = :DATA_OCORRENCIA, USUARIO = :USUARIO, "
                                  "SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE, DATA_PROX_OCORRENCIA = :DATA_PROX_OCORRENCIA "
                                  "WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER");
    u.deleteSql << QStringLiteral("DELETE FROM TRELM_FIN.COMENTARIO_TITULO_RECEBER "
                                  "WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER");
    return u;
}

DireitosComentario LeDireitosComentario(db::Session& s, const QVariant& empresa)
{
    const db::Result r = s.execute(
        QStringLiteral("SELECT NVL(P.BO_PERMITE_USUARIO_EXCLUIR, 0), NVL(P.BO_PERMITE_OUTROS_EXCLUIR, 0),\n"
                       "       (SELECT COUNT(*) FROM TRELM_VEN.PARAMETROS_USUARIO_COBRANCA U\n"
                       "         WHERE U.CODIGO_EMPRESA = :EMPRESA AND U.USUARIO = USER)\n"
                       "  FROM TRELM.DUAL LEFT JOIN TRELM_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = :EMPRESA"),
        db::Params().set(QStringLiteral("EMPRESA"), empresa, db::FieldType::Float));
    DireitosComentario d;
    if (r.rowCount() > 0) {
        d.permiteUsuarioExcluir = r.value(0, 0).toInt() == 1;
        d.permiteOutrosExcluir = r.value(0, 1).toInt() == 1;
        d.usuarioCobranca = r.value(0, 2).toInt() > 0;
    }
    return d;
}

bool PodeExcluirComentario(const DireitosComentario& d, bool proprio)
{
    return (d.permiteUsuarioExcluir && proprio) || (d.permiteOutrosExcluir && d.usuarioCobranca);
}

QString MensagemExclusaoComentarioRecusada()
{
    return QStringLiteral("Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e Cobrança\" "
                          "nos Parâmetros de Vendas!");
}

} // namespace trelm::receivables
