#pragma once
// The highest-number-plus-one statements of the invoice series as first written, before they
// were shaped for an index: the reference of the equivalence test and of the numbering benchmark.

#include <QString>

namespace trelm::test {

inline QString RefSeriePropria()
{
    return QStringLiteral("SELECT NVL(MAX(nota_saida),0) + 1 NUMERO\n"
                          "  FROM (SELECT MAX(nota_saida) nota_saida FROM trelm_mat.nota_saida\n"
                          "         WHERE codigo_empresa = :CODIGO_EMPRESA AND UPPER(especie) = UPPER(:ESPECIE) AND serie = :SERIE\n"
                          "        UNION\n"
                          "        SELECT MAX(TO_NUMBER(nota_entrada)) nota_saida FROM trelm_mat.nota_entrada\n"
                          "         WHERE codigo_empresa = :CODIGO_EMPRESA AND UPPER(especie) = UPPER(:ESPECIE) AND serie = :SERIE\n"
                          "           AND origem IN ('F','D'))");
}

inline QString RefSerieAcerto()
{
    return QStringLiteral("SELECT NVL(MAX(CASE WHEN REGEXP_LIKE(TRIM(NOTA_ENTRADA), '^[0-9]+$')\n"
                          "                    THEN TO_NUMBER(TRIM(NOTA_ENTRADA)) END), 0) + 1\n"
                          "  FROM TRELM_MAT.NOTA_ENTRADA\n"
                          " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND SERIE = :SERIE AND ORIGEM IN ('F','D')");
}

// Species "NF" of the outgoing notes (of one series or all) and every issued incoming invoice;
// the return invoices read the incoming numbers through REGEXP_LIKE, the manual note with TO_NUMBER.
inline QString RefMaximoNF(bool comSerie, bool soNumeros)
{
    const QString entrada = soNumeros ? QStringLiteral("CASE WHEN REGEXP_LIKE(TRIM(NOTA_ENTRADA), '^[0-9]+$') "
                                                       "THEN TO_NUMBER(TRIM(NOTA_ENTRADA)) END")
                                      : QStringLiteral("TO_NUMBER(NOTA_ENTRADA)");
    return QStringLiteral("SELECT NVL(MAX(NUMERO), 0) + 1 NUMERO FROM (\n"
                          "  SELECT MAX(NOTA_SAIDA) NUMERO FROM TRELM_MAT.NOTA_SAIDA\n"
                          "   WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ESPECIE = 'NF'%1\n"
                          "  UNION ALL\n"
                          "  SELECT MAX(%2) FROM TRELM_MAT.NOTA_ENTRADA\n"
                          "   WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ORIGEM IN ('D', 'F'))")
        .arg(comSerie ? QStringLiteral(" AND SERIE = :SERIE") : QString(), entrada);
}

} // namespace trelm::test
