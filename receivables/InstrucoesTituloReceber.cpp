/*
 * Supplies the SQL for the instructions of one receivable and decides what may be done with the
 * current row. The query joins each instruction to its catalogue entry, so the button rules find
 * flags such as NECESSITA_APROVACAO in the row itself. LeInstrucaoCobranca loads one catalogue
 * entry into a struct, from which ComplementoDaInstrucao derives the state of the complement edit
 * and ImpedeExclusaoInstrucao learns whether the deletion order matters. Functions given a session
 * run their own SELECT; the two row predicates only read the query they receive. Nothing here
 * commits or keeps state between calls.
 */
#include "receivables/InstrucoesTituloReceber.h"

#include "platform/db/Session.h"

namespace trelm::receivables {

// The catalogue is an inner join, so an instruction whose code is absent there does not appear.
// Remittance and return are left joins, because an instruction not yet sent or answered must still
// be listed, with those columns null.
QStringList SqlInstrucaoTitulo()
{
    // The approval data comes from MAX subqueries rather than a join: several approval records of
    // type 'V' or 'A' still give one row per instruction, and none gives null. The key breaks ties
    // between equal creation dates, which keeps the order stable.
    return QStringLiteral(
               "SELECT /*PRG #4050*/ I.SEQUENCIAL_INSTRUCAO_RECEBER, I.SEQUENCIAL_TITULO_RECEBER, I.CODIGO_INSTRUCAO_COBRANCA,\n"
               "       I.DATA, I.USUARIO, I.USUARIO_CRIACAO USERNAME, I.COMPLEMENTO, I.OBSERVACAO, I.DATA_CRIACAO,\n"
               "       I.SITUACAO_APROVACAO, I.ID_BOLETIM_OCORRENCIA_DEV, I.SEQUENCIAL_REMESSA,\n"
               "       C.DESCRICAO, C.NECESSITA_APROVACAO, C.CAMPO_MODIFICACAO,\n"
               "       R.NUMERO_REMESSA, R.DATA DATA_REMESSA, RT.SEQUENCIAL_RETORNO, RT.DATA DATA_RETORNO,\n"
               "       SUBSTR(I.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR,\n"
               "       (SELECT MAX(A.USUARIO) FROM TRELM_FIN.TITULO_PAGAR_APROVACAO A\n"
               "         WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'V') USUARIO_VISTO,\n"
               "       (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS') FROM TRELM_FIN.TITULO_PAGAR_APROVACAO A\n"
               "         WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'V') DATA_VISTO,\n"
               "       (SELECT MAX(A.USUARIO) FROM TRELM_FIN.TITULO_PAGAR_APROVACAO A\n"
               "         WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'A') USUARIO_APROVACAO,\n"
               "       (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS') FROM TRELM_FIN.TITULO_PAGAR_APROVACAO A\n"
               "         WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'A') DATA_APROVACAO\n"
               "  FROM TRELM_FIN.INSTRUCAO_TITULO I\n"
               "  JOIN TRELM_FIN.INSTRUCAO_COBRANCA C ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA\n"
               "  LEFT JOIN TRELM_FIN.REMESSA R ON R.SEQUENCIAL_REMESSA = I.SEQUENCIAL_REMESSA\n"
               "  LEFT JOIN TRELM_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = I.SEQUENCIAL_RETORNO\n"
               " WHERE I.SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
               " ORDER BY I.DATA_CRIACAO, I.SEQUENCIAL_INSTRUCAO_RECEBER")
        .split(QLatin1Char('\n'));
}

// The joined query cannot be written back as it stands, so these statements address
// INSTRUCAO_TITULO alone.
dataset::UpdateSql UpdateInstrucaoTitulo()
{
    dataset::UpdateSql u;
    // The key must be in the row before the insert runs, since it is bound here like the other
    // columns. Approval, remittance and return columns are not written.
    u.insertSql << QStringLiteral(
        "INSERT /*PRG #4050*/ INTO TRELM_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
        "SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO) VALUES (:SEQUENCIAL_INSTRUCAO_RECEBER, "
        ":CODIGO_INSTRUCAO_COBRANCA, :SEQUENCIAL_TITULO_RECEBER, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)");
    // Only the observation is stored on a change; an edit to the code, date or complement of an
    // existing row would not reach the table.
    u.modifySql << QStringLiteral("UPDATE /*PRG #4050*/ TRELM_FIN.INSTRUCAO_TITULO SET OBSERVACAO = :OBSERVACAO "
                                  "WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER");
    u.deleteSql << QStringLiteral("DELETE /*PRG #4050*/ FROM TRELM_FIN.INSTRUCAO_TITULO "
                                  "WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER");
    return u;
}

// The description is upper-cased before LIKE, so :WORDSEARCH has to arrive in upper case and with
// its own wildcards.
QString SqlPesquisaInstrucaoCobranca()
{
    return QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_INSTRUCAO_COBRANCA \"Código\" FROM TRELM_FIN.INSTRUCAO_COBRANCA"
                          " WHERE UPPER(DESCRICAO) LIKE :WORDSEARCH AND VISIVEL_TITULO_RECEBER = 1"
                          "   AND TRELM_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) = 1");
}

// A null, blank or unknown code gives the default struct, in which `existe` is false but
// `permitida` is true. Callers must therefore test `existe` before relying on the permission.
InstrucaoCobranca LeInstrucaoCobranca(db::Session& s, const QVariant& codigo, bool soVisiveis)
{
    InstrucaoCobranca i;
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty())
        return i;
    // With `soVisiveis` a hidden code finds no row and looks exactly like one that does not exist.
    const db::Result r = s.execute(
        QStringLiteral("SELECT DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO,\n"
                       "       TRELM_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) PERMISSAO,\n"
                       "       NECESSITA_APROVACAO, ATUALIZA_TITULO\n"
                       "  FROM TRELM_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO")
            + (soVisiveis ? QStringLiteral(" AND VISIVEL_TITULO_RECEBER = 1") : QString()),
        db::Params().set(QStringLiteral("CODIGO"), codigo, db::FieldType::Float));
    if (r.rowCount() == 0)
        return i;
    i.existe = true;
    i.descricao = r.value(0, 0).toString();
    // A null flag converts to 0 and so counts as false, here and in the flags below.
    i.temComplemento = r.value(0, 1).toInt() == 1;
    // Upper case lets the comparisons with "D" and "V" hold however the catalogue spells the type.
    i.tipoComplemento = r.value(0, 2).toString().toUpper();
    i.campoModificacao = r.value(0, 3).toString().toUpper();
    i.permitida = r.value(0, 4).toInt() != 0;
    i.necessitaAprovacao = r.value(0, 5).toInt() == 1;
    i.atualizaTitulo = r.value(0, 6).toInt() == 1;
    return i;
}

// An unset `complemento` means that COMPLEMENTO is left as it is, which differs from writing an
// empty text. Type "N" with a complement, for example, returns no mask, no value and an enabled,
// writable edit; "V" returns "." in a read-only one.
ComplementoInstrucao ComplementoDaInstrucao(const InstrucaoCobranca& i)
{
    ComplementoInstrucao c;
    // This test comes first, so the type is ignored when the instruction takes no complement.
    if (!i.temComplemento) {
        c.complemento = QStringLiteral(".");
        c.habilitado = false;
        return c;
    }
    if (i.tipoComplemento == QLatin1String("D")) {
        // Day and month may be typed with one digit; the year takes four.
        c.mascara = QStringLiteral("00/00/9999;_");
    } else if (i.tipoComplemento == QLatin1String("V")) {
        c.complemento = QStringLiteral(".");
        c.somenteLeitura = true;
    }
    return c;
}

QString MensagemInstrucaoNaoPermitida(const QString& usuario, const QString& descricao)
{
    return QStringLiteral("Operação não permitida! Usuário: \"") + usuario +
           QStringLiteral("\", não tem permissão na instrução de cobrança: \"") + descricao + QStringLiteral("\".  Por favor, verifique");
}

QString MensagemExclusaoInstrucaoNaoPermitida(const QString& usuario)
{
    return QStringLiteral("Operação não permitida! Usuário: \"") + usuario +
           QStringLiteral("\", não tem permissão na instrução de cobrança.  Por favor, verifique!");
}

QString MensagemInstrucaoDeEspecie()
{
    return QStringLiteral("ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir do "
                          "programa específico para inclusão de instruções -> \"Cadastro de Instruções\"");
}

// The creation order is checked before the link to a return, so a row failing both gets the
// message about the order.
std::optional<QString> ImpedeExclusaoInstrucao(db::Session& s, const dataset::Query& o)
{
    const auto campo = [&](const char* n) { return o.fieldByName(QLatin1String(n)).value(); };
    // Hidden codes are included on purpose: an existing row may carry one, and reading it as not
    // found would leave `atualizaTitulo` false and skip the order check.
    if (LeInstrucaoCobranca(s, campo("CODIGO_INSTRUCAO_COBRANCA"), false).atualizaTitulo) {
        // The maximum covers the title's updating instructions only, this row among them; later
        // instructions that change nothing on the title do not block it.
        const db::Result r = s.execute(
            QStringLiteral("SELECT MAX(I.DATA_CRIACAO) FROM TRELM_FIN.INSTRUCAO_TITULO I\n"
                           "  JOIN TRELM_FIN.INSTRUCAO_COBRANCA C ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA\n"
                           " WHERE I.SEQUENCIAL_TITULO_RECEBER = :CHAVE AND C.ATUALIZA_TITULO = 1"),
            db::Params().set(QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_RECEBER"), db::FieldType::Float));
        const QVariant ultima = r.rowCount() > 0 ? r.value(0, 0) : QVariant();
        // With updating instructions created at 10:00 and 10:05, the 10:00 row is refused and the
        // 10:05 row goes on to the next check. Rows sharing the latest creation time all pass.
        if (!ultima.isNull() && ultima.toDateTime() != campo("DATA_CRIACAO").toDateTime())
            return QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo "
                                  "devem ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a "
                                  "primeira a ser excluída.");
    }
    if (!campo("ID_BOLETIM_OCORRENCIA_DEV").isNull())
        return QString::fromUtf8(kInstrucaoDeDevolucao);
    return std::nullopt;
}

// Emptiness is tested before any field is read. Either a return key or a remittance number is
// enough to rule the deletion out.
bool InstrucaoExcluivel(const dataset::Query& o)
{
    return o.isActive() && !o.isEmpty() && o.fieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).value().isNull()
           && o.fieldByName(QStringLiteral("NUMERO_REMESSA")).value().isNull();
}

// A row is locked only when all three conditions meet: `aprovacaoPagamento` is true, the code
// needs approval and the situation is "A". With NECESSITA_APROVACAO 1 and any other situation it
// stays modifiable.
bool InstrucaoModificavel(const dataset::Query& o, bool aprovacaoPagamento)
{
    if (!o.isActive() || o.isEmpty())
        return false;
    return !aprovacaoPagamento || o.fieldByName(QStringLiteral("NECESSITA_APROVACAO")).value().toInt() != 1
           || o.fieldByName(QStringLiteral("SITUACAO_APROVACAO")).value().toString() != QLatin1String("A");
}

// USER is the account of the database session, so the answer follows the connection. An account
// without an employee row, or with a null flag, gets false.
bool PermiteExcluirInstrucoes(db::Session& s)
{
    const db::Result r = s.execute(QStringLiteral("SELECT PERMITE_EXCLUIR_INSTRUCOES FROM TRELM_RH.FUNCIONARIO"
                                                  " WHERE USERNAME = TRIM(USER)"));
    return r.rowCount() > 0 && r.value(0, 0).toInt() == 1;
}

} // namespace trelm::receivables
