/*
 * Supplies the SQL to list, edit and delete the price list's surcharges. The day travels as
 * DD/MM/YYYY text in both directions, so the read and the update statements must keep the same
 * mask.
 */
#include "invoicing/PautaSQL.h"

#include "invoicing/AcertoSQL.h"

namespace trelm::invoicing::pauta_sql {

using acerto_sql::linhas;

// Comparing the day as text ignores any time stored in DATA. The left join keeps a surcharge whose
// species is not found, with a null DESCRICAO.
QString AcrescimosDoDia()
{
    return linhas({
        "SELECT A.ID_ACRESCIMO_PAUTA, A.ID_ESPECIE_GADO, E.DESCRICAO, TO_CHAR(A.DATA, 'DD/MM/YYYY') DATA,",
        "       A.VALOR_ACRESCIMO",
        "  FROM TRELM_PEC.ACRESCIMO_PAUTA A",
        "  LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = A.ID_ESPECIE_GADO",
        " WHERE TO_CHAR(A.DATA, 'DD/MM/YYYY') = :DATA",
        " ORDER BY A.ID_ACRESCIMO_PAUTA",
    });
}

// TO_DATE stores the day at midnight. DESCRICAO belongs to the joined species table, so it is not
// written.
dataset::UpdateSql AtualizacaoAcrescimo()
{
    dataset::UpdateSql u;
    u.insertSql = QStringList{
        QStringLiteral("INSERT INTO TRELM_PEC.ACRESCIMO_PAUTA (ID_ACRESCIMO_PAUTA, ID_ESPECIE_GADO, DATA, VALOR_ACRESCIMO)"),
        QStringLiteral("VALUES (:ID_ACRESCIMO_PAUTA, :ID_ESPECIE_GADO, TO_DATE(:DATA, 'DD/MM/YYYY'), :VALOR_ACRESCIMO)")};
    u.modifySql = QStringList{
        QStringLiteral("UPDATE TRELM_PEC.ACRESCIMO_PAUTA"),
        QStringLiteral("   SET ID_ESPECIE_GADO = :ID_ESPECIE_GADO, DATA = TO_DATE(:DATA, 'DD/MM/YYYY'),"),
        QStringLiteral("       VALOR_ACRESCIMO = :VALOR_ACRESCIMO"),
        QStringLiteral(" WHERE ID_ACRESCIMO_PAUTA = :OLD_ID_ACRESCIMO_PAUTA")};
    u.deleteSql = QStringList{QStringLiteral("DELETE FROM TRELM_PEC.ACRESCIMO_PAUTA WHERE ID_ACRESCIMO_PAUTA = :OLD_ID_ACRESCIMO_PAUTA")};
    return u;
}

QString EspeciesPesquisa()
{
    return QStringLiteral("Select Id_Especie_Gado \"Código\", Descricao \"Descrição\" From Trelm_Pec.Especie_Gado");
}

} // namespace trelm::invoicing::pauta_sql
