/*
 * Supplies the SQL and the decisions behind the occurrences of a payable. An occurrence's type,
 * read by LeTipoOcorrencia, drives the rest: ComplementoDoTipo turns it into the state of the
 * complement edit, and ImpedeExclusaoOcorrencia uses it to decide whether the deletion order
 * applies. The deletion rule also reads columns of the history query by name, so that query and
 * the rule have to change together.
 */
#include "payables/OcorrenciasTituloPagar.h"

#include "platform/db/Session.h"

namespace trelm::payables {

// Returned one line per list entry. ORIGEM, SEQUENCIAL_NOTA_ENTRADA, OBSERVACAO and DATA_CRIACAO
// must stay in the column list, because ImpedeExclusaoOcorrencia looks them up by name. The
// logistics join is a left one, so an occurrence without a logistics record is still listed, with
// ID_OCORRENCIA_LOGISTICA null.
QStringList SqlHistoricoOcorrencia()
{
    return QStringLiteral(
               "SELECT H.ID_HISTORICO_OCORRENCIA, H.ID_OCORRENCIA_PAGAR, H.SEQUENCIAL_TITULO_PAGAR, H.DATA, H.USUARIO,\n"
               "       H.COMPLEMENTO, H.OBSERVACAO, H.DATA_CRIACAO, H.SEQUENCIAL_NOTA_ENTRADA, H.ORIGEM,\n"
               "       O.DESCRICAO DESCRICAO_OCORRENCIA, O.CAMPO_MODIFICACAO, O.ID_OCORRENCIA_PAGAR ID_TIPO_OCORRENCIA,\n"
               "       SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, L.ID_OCORRENCIA_LOGISTICA\n"
               "  FROM TRELM_FIN.HISTORICO_OCORRENCIA H\n"
               "  JOIN TRELM_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
               "  LEFT JOIN TRELM_FIN.OCORRENCIA_LOGISTICA L ON L.ID_HISTORICO_OCORRENCIA = H.ID_HISTORICO_OCORRENCIA\n"
               " WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
               " ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR")
        .split(QLatin1Char('\n'));
}

dataset::UpdateSql UpdateHistoricoOcorrencia()
{
    dataset::UpdateSql u;
    u.insertSql << QStringLiteral(
        "INSERT /*PRG #4044*/ INTO TRELM_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, "
        "SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO) VALUES (:ID_HISTORICO_OCORRENCIA, "
        ":ID_OCORRENCIA_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)");
    // DATA_CRIACAO is written by the insert but left out here: the deletion order is judged by it,
    // so editing an occurrence must not move it in the sequence. The OLD_ bind finds the row by
    // the key it had before the edit.
    u.modifySql << QStringLiteral(
        "UPDATE /*PRG #4044*/ TRELM_FIN.HISTORICO_OCORRENCIA SET ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR, "
        "SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DATA = :DATA, USUARIO = :USUARIO, COMPLEMENTO = :COMPLEMENTO, "
        "OBSERVACAO = :OBSERVACAO WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA");
    u.deleteSql << QStringLiteral(
        "DELETE /*PRG #4044*/ FROM TRELM_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA");
    return u;
}

QString PesquisaOcorrenciaPagar()
{
    // LIKE compares with the bind exactly as given, so the wildcards have to come inside
    // :wordsearch.
    return QStringLiteral("SELECT descricao \"Descrição\", id_ocorrencia_pagar \"Código\" FROM trelm_fin.ocorrencia_pagar "
                          " WHERE descricao like :wordsearch"
                          "   AND trelm_fin.pkg_ocorrencia_pagar.permissao_usuario(id_ocorrencia_pagar) = 1");
}

TipoOcorrencia LeTipoOcorrencia(db::Session& s, const QVariant& idOcorrencia)
{
    // A blank code and a code not found both return these defaults, in which permitido is true. A
    // caller therefore has to look at existe before it relies on permitido.
    TipoOcorrencia t;
    if (idOcorrencia.isNull() || idOcorrencia.toString().trimmed().isEmpty())
        return t;
    const db::Result r = s.execute(
        QStringLiteral("SELECT O.TIPO_COMPLEMENTO, O.DESCRICAO, O.CAMPO_MODIFICACAO, O.COMPLEMENTO TEM_COMPLEMENTO,\n"
                       "       TRELM_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(O.ID_OCORRENCIA_PAGAR) PERMISSAO_USUARIO,\n"
                       "       O.ATUALIZA_TITULO\n"
                       "  FROM TRELM_FIN.OCORRENCIA_PAGAR O WHERE O.ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR"),
        db::Params().set(QStringLiteral("ID_OCORRENCIA_PAGAR"), idOcorrencia, db::FieldType::Float));
    if (r.rowCount() == 0)
        return t;
    // A null flag reads as 0, so a type whose permission comes back null is refused, and one with
    // a null ATUALIZA_TITULO counts as not changing the payable.
    t.existe = true;
    t.tipoComplemento = r.value(0, 0).toString();
    t.descricao = r.value(0, 1).toString();
    t.campoModificacao = r.value(0, 2).toString();
    t.temComplemento = r.value(0, 3).toInt() == 1;
    t.permitido = r.value(0, 4).toInt() != 0;
    t.atualizaTitulo = r.value(0, 5).toInt() == 1;
    return t;
}

// Only builds the text; the decision comes from permitido in the type that was read.
QString MensagemTipoNaoPermitido(const QString& usuario, const QString& descricao)
{
    return QStringLiteral("Operação não permitida! Usuário: \"") + usuario +
           QStringLiteral("\", não tem permissão na oocorrencia a pagar: \"") + descricao +
           QStringLiteral("\".  Por favor, verifique!");
}

QString MensagemExclusaoNaoPermitida(const QString& usuario)
{
    return QStringLiteral("Operação não permitida! Usuário: \"") + usuario +
           QStringLiteral("\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!");
}

// Works out the edit's state without touching a widget. An unset texto or complemento means that
// this rule supplies no value, which differs from supplying an empty one. Types that match no
// branch keep the defaults: no mask, enabled, normal colour.
ComplementoOcorrencia ComplementoDoTipo(const TipoOcorrencia& t, const QString& numeroTitulo, const QString& numeroBanco)
{
    ComplementoOcorrencia c;
    // Tested first, so the complement kind of a type without complement has no effect. The point
    // fills COMPLEMENTO at once, since the user cannot type in the disabled edit.
    if (!t.temComplemento) {
        c.complemento = QStringLiteral(".");
        c.habilitado = false;
        c.cor = ComplementoOcorrencia::Cor::Menu;
        return c;
    }
    if (t.tipoComplemento == QLatin1String("D")) {
        c.mascara = QStringLiteral("00/00/9999;_");
    } else if (t.tipoComplemento == QLatin1String("C")) {
        // Kind "C" starts from what the payable holds now: its number for "U", its bank number for
        // "R". For "G" the point goes through the edit's text rather than straight to COMPLEMENTO,
        // and the edit is locked.
        if (t.campoModificacao == QLatin1String("U")) {
            c.texto = numeroTitulo;
        } else if (t.campoModificacao == QLatin1String("R")) {
            c.texto = numeroBanco;
        } else if (t.campoModificacao == QLatin1String("G")) {
            c.texto = QStringLiteral(".");
            c.habilitado = false;
            c.cor = ComplementoOcorrencia::Cor::Botao;
        }
    } else if (t.tipoComplemento == QLatin1String("V")) {
        c.complemento = QStringLiteral(".");
        c.habilitado = false;
    }
    return c;
}

// Checks only where the occurrence came from and the order of deletion; the user's rights are not
// examined here. The first rule that refuses supplies the message.
std::optional<QString> ImpedeExclusaoOcorrencia(db::Session& s, const dataset::Query& o)
{
    const auto campo = [&](const char* n) { return o.fieldByName(QLatin1String(n)).value(); };
    // Made by the fixed-day due-date rule of an invoice's advance.
    if (!campo("SEQUENCIAL_NOTA_ENTRADA").isNull() && campo("ORIGEM").toString() == QLatin1String("A")
        && campo("OBSERVACAO").toString().left(5) == QLatin1String("(CVF)"))
        return QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em "
                              "dias Fixo. Por favor verifique.");
    // Types that leave the payable alone may go in any order. A type that is not found also ends
    // here, because its atualizaTitulo stays false.
    if (!LeTipoOcorrencia(s, campo("ID_OCORRENCIA_PAGAR")).atualizaTitulo)
        return std::nullopt;
    // The types that change the payable come off in the reverse order of their creation.
    const db::Result r = s.execute(
        QStringLiteral("SELECT MAX(H.DATA_CRIACAO) FROM TRELM_FIN.HISTORICO_OCORRENCIA H\n"
                       "  JOIN TRELM_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
                       " WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND O.ATUALIZA_TITULO = 1"),
        db::Params().set(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), campo("SEQUENCIAL_TITULO_PAGAR"), db::FieldType::Float));
    // MAX gives a null when no such occurrence is stored, and then nothing stands in the way. With
    // occurrences created at 10:00 and 11:00, the 10:00 one is refused until the 11:00 one is
    // gone; two created at the same instant may go in either order.
    const QVariant ultima = r.rowCount() > 0 ? r.value(0, 0) : QVariant();
    if (!ultima.isNull() && ultima.toDateTime() != campo("DATA_CRIACAO").toDateTime())
        return QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo "
                              "devem ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a "
                              "primeira a ser excluída.");
    return std::nullopt;
}

// The left join keeps a payable whose species is missing, with ESPECIE_GRAVADA null. VALOR_LIQUIDO
// and VALOR_ATUALIZADO carry the same figure, the value updated to the database's current day,
// under the two names.
db::Result LeTituloGravado(db::Session& s, const QVariant& chave)
{
    return s.execute(QStringLiteral("SELECT /*PRG #4043*/ T.*, E.CODIGO_ESPECIE ESPECIE_GRAVADA,\n"
                                    "       TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_LIQUIDO,\n"
                                    "       TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_ATUALIZADO\n"
                                    "  FROM TRELM_FIN.TITULO_PAGAR T\n"
                                    "  LEFT JOIN TRELM_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                                    " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
                     db::Params().set(QStringLiteral("CHAVE"), chave, db::FieldType::Float));
}

QStringList SqlNaoGrava() { return {QStringLiteral("/* reload of the payable: nothing to write */")}; }

} // namespace trelm::payables
