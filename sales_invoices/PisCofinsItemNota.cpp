/*
 * Reads the PIS/COFINS settings of a note line from the database and works out its ISS.
 * ParametrosPisCofinsMetodoB lets one statement choose the rule and copies the chosen row into a
 * struct; if that rule has no situation code, MensagemSemSituacao turns it into a text naming the
 * registration to complete. CarregarDeducoesPisCofins works apart from the rules and fills two
 * sets of flags, the company's and the ICMS group's, which the methods of DeducoesPisCofins weigh
 * against each other. The functions keep no state between calls, and their statements only read.
 */
#include "sales_invoices/PisCofinsItemNota.h"

#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"

namespace trelm::sales_invoices {

namespace {

// The four rules in their order; the final consumer or natural person decides between rules 2
// and 3 and which columns of the classification count.
QString SqlParametrosPisCofins()
{
    // Rules 2 and 3 test one condition with EXISTS and NOT EXISTS, so they can't both give rows; a
    // client that isn't found counts as not being a final consumer. The condition appears again in
    // rule 4, and the three copies must stay alike. UNION ALL promises no order, so REGRA, ORDER
    // BY and FETCH FIRST make the lowest number win: with rows for rules 1, 3 and 4, rule 1 is
    // returned. A row wins by existing, even when its situation code is null.
    return QStringLiteral(
        "SELECT /*PRG# 4489*/ R.REGRA, R.CODIGO_SITUACAO_PIS_COFINS, NVL(R.ALIQUOTA_PIS, 0) ALIQUOTA_PIS,\n"
        "       NVL(R.ALIQUOTA_COFINS, 0) ALIQUOTA_COFINS, R.ID_NATUREZA_RECEITA, R.ID_OBSERVACAO, R.CONSUMIDOR_FINAL,\n"
        "       S.DESCRICAO DESCRICAO_SITUACAO\n"
        "  FROM (SELECT 1 REGRA, C.CODIGO_SITUACAO_PIS_COFINS, C.ALIQUOTA_PIS, C.ALIQUOTA_COFINS,\n"
        "               C.ID_NATUREZA_RECEITA_PIS_COFINS ID_NATUREZA_RECEITA, C.ID_OBSERVACAO_PIS_COFINS ID_OBSERVACAO, 0 CONSUMIDOR_FINAL\n"
        "          FROM TRELM_FIS.CLASSIFICACAO_FISCAL_CLIENTE C\n"
        "         WHERE C.ID_CLASSIFICACAO_FISCAL = :id_classificacao_fiscal AND C.CODIGO_CLIENTE = :codigo_cliente\n"
        "        UNION ALL\n"
        "        SELECT 2, F.CODIGO_SITUACAO_PIS_COFINS, F.ALIQUOTA_PIS, F.ALIQUOTA_COFINS, F.ID_NATUREZA_RECEITA_PIS_COFINS,\n"
        "               F.ID_OBSERVACAO_PIS_COFINS, 1\n"
        "          FROM TRELM_FIS.CLASSIFICACAO_FISCAL_PC_FISICA F\n"
        "         WHERE F.ID_CLASSIFICACAO_FISCAL = :id_classificacao_fiscal AND F.CODIGO_NATUREZA_OPERACAO = :sequencial_natureza_operacao\n"
        "           AND EXISTS (SELECT 1 FROM TRELM_FIN.CLIENTE CL LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = CL.ID_ENTIDADE\n"
        "                        WHERE CL.CODIGO_CLIENTE = :codigo_cliente\n"
        "                          AND (NVL(CL.CONSUMIDOR_FINAL, 0) = 1 OR E.TIPO_ENTIDADE = 'F'))\n"
        "        UNION ALL\n"
        "        SELECT 3, P.CODIGO_SITUACAO_PIS_COFINS, P.ALIQUOTA_PIS, P.ALIQUOTA_COFINS, P.ID_NATUREZA_RECEITA_PIS_COFINS,\n"
        "               P.ID_OBSERVACAO_PIS_COFINS, 0\n"
        "          FROM TRELM_FIS.CLASSIFICACAO_FISCAL_PC P\n"
        "         WHERE P.ID_CLASSIFICACAO_FISCAL = :id_classificacao_fiscal AND P.CODIGO_NATUREZA_OPERACAO = :sequencial_natureza_operacao\n"
        "           AND NOT EXISTS (SELECT 1 FROM TRELM_FIN.CLIENTE CL LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = CL.ID_ENTIDADE\n"
        "                            WHERE CL.CODIGO_CLIENTE = :codigo_cliente\n"
        "                              AND (NVL(CL.CONSUMIDOR_FINAL, 0) = 1 OR E.TIPO_ENTIDADE = 'F'))\n"
        "        UNION ALL\n"
        "        SELECT 4, CASE WHEN X.FISICA = 1 THEN CF.CODIGO_SITUACAO_PC_FISICA ELSE CF.CODIGO_SITUACAO_PIS_COFINS END,\n"
        "               CASE WHEN X.FISICA = 1 THEN CF.ALIQUOTA_PIS_FISICA ELSE CF.ALIQUOTA_PIS END,\n"
        "               CASE WHEN X.FISICA = 1 THEN CF.ALIQUOTA_COFINS_FISICA ELSE CF.ALIQUOTA_COFINS END,\n"
        "               CASE WHEN X.FISICA = 1 THEN CF.ID_NATUREZA_RECEITA_PC_FISICA ELSE CF.ID_NATUREZA_RECEITA_PIS_COFINS END,\n"
        "               CASE WHEN X.FISICA = 1 THEN CF.ID_OBSERVACAO_PC_FISICA ELSE CF.ID_OBSERVACAO_PIS_COFINS END, X.FISICA\n"
        "          FROM TRELM_FIS.CLASSIFICACAO_FISCAL CF\n"
        "          CROSS JOIN (SELECT CASE WHEN EXISTS (SELECT 1 FROM TRELM_FIN.CLIENTE CL\n"
        "                                                 LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = CL.ID_ENTIDADE\n"
        "                                                WHERE CL.CODIGO_CLIENTE = :codigo_cliente\n"
        "                                                  AND (NVL(CL.CONSUMIDOR_FINAL, 0) = 1 OR E.TIPO_ENTIDADE = 'F'))\n"
        "                              THEN 1 ELSE 0 END FISICA FROM DUAL) X\n"
        "         WHERE CF.ID_CLASSIFICACAO_FISCAL = :id_classificacao_fiscal) R\n"
        "  JOIN TRELM_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = :codigo_empresa\n"
        "  LEFT JOIN TRELM_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S ON S.CODIGO_SITUACAO_PIS_COFINS = R.CODIGO_SITUACAO_PIS_COFINS\n"
        " WHERE (SELECT MAX(CT.METODO_PIS_COFINS) FROM TRELM.CONFIG_TRELM CT) = 'METODO_B'\n"
        " ORDER BY R.REGRA\n"
        " FETCH FIRST 1 ROWS ONLY");
}

} // namespace

// Nothing is returned in three cases: no rule has a row, the company isn't found (it is an inner
// join), or the configured method is another one. The caller can't tell these apart. A returned
// rule may still have an empty situacao, which has to be checked before its rates are used.
std::optional<RegraPisCofins> ParametrosPisCofinsMetodoB(db::Session& s, const QVariant& empresa, const QVariant& cfop,
                                                         const QVariant& cliente, const QVariant& classificacao)
{
    // One entry per name serves every place where the statement repeats it, such as
    // :codigo_cliente in the rules. The names must match the placeholders in the SQL.
    db::Params p;
    p.set(QStringLiteral("codigo_empresa"), empresa, db::FieldType::Float);
    p.set(QStringLiteral("sequencial_natureza_operacao"), cfop, db::FieldType::Float);
    p.set(QStringLiteral("codigo_cliente"), cliente, db::FieldType::Float);
    p.set(QStringLiteral("id_classificacao_fiscal"), classificacao, db::FieldType::Float);
    const db::Result r = s.execute(SqlParametrosPisCofins(), p);
    if (r.rowCount() == 0)
        return std::nullopt;
    // The columns are read by position, so a change to the outer SELECT list has to be followed
    // here.
    RegraPisCofins g;
    g.regra = r.value(0, 0).toInt();
    // A null code becomes an empty string, the state that MensagemSemSituacao is meant for.
    g.situacao = r.value(0, 1).isNull() ? QString() : r.value(0, 1).toString();
    // The statement turns null rates into 0, so a 0 here can mean either a zero rate or one that
    // was not filled in.
    g.aliquotaPis = r.value(0, 2).toDouble();
    g.aliquotaCofins = r.value(0, 3).toDouble();
    // These two stay QVariant so that a null identifier remains distinct from 0.
    g.naturezaReceita = r.value(0, 4);
    g.observacao = r.value(0, 5);
    // Fixed at 0 for rules 1 and 3 and at 1 for rule 2; only rule 4 works it out from the client.
    // A 0 under rule 1 therefore says nothing about the client.
    g.consumidorFinal = r.value(0, 6).toInt();
    return g;
}

// Chooses the text by the rule that won, because each rule takes its code from a different
// registration. It doesn't check that g.situacao is empty; that is up to the caller. The arguments
// c, f and k are the classification, the CFOP and the client as they should appear in the text.
MensagemPisCofins MensagemSemSituacao(const RegraPisCofins& g, const QString& c, const QString& f, const QString& k)
{
    const QString inicio = QString::fromUtf8("O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro ");
    switch (g.regra) {
    case 1:
        return {inicio + QString::fromUtf8("classificação fiscal: ") + c + QStringLiteral("na Aba \"Clientes\" para o cliente: ") + k,
                ui::Icon::Information};
    case 2:
        return {inicio + QString::fromUtf8("classificação fiscal: ") + c +
                    QString::fromUtf8("na Aba (PIS/COFINS - Consumidor Final/Pessoa Física) para variação por cfop: ") + f,
                ui::Icon::Information};
    case 3:
        return {inicio + QString::fromUtf8("de classificação fiscal: ") + c + QString::fromUtf8(" para variação por cfop: ") + f,
                ui::Icon::Warning};
    // Rule 4 lands here. The flag repeats the choice made in the SQL: with 1 the code came from
    // the natural person columns, otherwise from the general ones, and the text must name the same
    // set.
    default:
        if (g.consumidorFinal != 0)
            return {QString::fromUtf8("O Código da situação tributária para (PIS/COFINS - Consumidor Final/Pessoa Física) deve ser "
                                      "preenchido no cadastro de classificação fiscal: ") +
                        c,
                    ui::Icon::Warning};
        return {inicio + QString::fromUtf8("de classificação fiscal: ") + c, ui::Icon::Warning};
    }
}

// Both lookups are optional: a query without a row leaves its flags at the struct's 0. Without a
// group row grupoExcecao stays 0, so the company flags apply.
DeducoesPisCofins CarregarDeducoesPisCofins(db::Session& s, const QVariant& empresa, const QVariant& cliente, const QVariant& codigoProduto,
                                            const QVariant& categoria)
{
    DeducoesPisCofins d;
    db::Params pe;
    pe.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
    const db::Result e = s.execute(QStringLiteral("SELECT /*PRG# 4489*/ NVL(DEDUZ_ICMS_PIS, 0), NVL(DEDUZ_FECP_BASE_PIS, 0),\n"
                                                  "       NVL(DEDUZ_ICMS_COFINS, 0), NVL(DEDUZ_FECP_BASE_COFINS, 0)\n"
                                                  "  FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                   pe);
    if (e.rowCount() > 0) {
        // The company columns run ICMS then FECP for PIS, and then the same for COFINS. The group
        // columns below run in another order, so the two blocks of indexes can't be copied from
        // each other.
        d.empresaIcmsPis = e.value(0, 0).toInt();
        d.empresaFecpPis = e.value(0, 1).toInt();
        d.empresaIcmsCofins = e.value(0, 2).toInt();
        d.empresaFecpCofins = e.value(0, 3).toInt();
    }
    db::Params pg;
    pg.set(QStringLiteral("CODIGO_CLIENTE"), cliente, db::FieldType::Float);
    pg.set(QStringLiteral("CODIGO_PRODUTO"), codigoProduto, db::FieldType::Float);
    pg.set(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), categoria, db::FieldType::Float);
    // The product is widened to all products of its material, and any ICMS group found on them
    // counts. The destination is the region code of the client's state, compared as text. If
    // several rows fit, the lowest SEQUENCIAL_ITEM_GRUPO_ICMS wins, which keeps the result
    // repeatable.
    const db::Result g = s.execute(
        QStringLiteral("SELECT /*PRG# 4489*/ NVL(I.POSSUI_EXCECAO_BASE_PIS_COFINS, 0), NVL(I.DEDUZ_ICMS_BASE_PIS, 0),\n"
                       "       NVL(I.DEDUZ_ICMS_BASE_COFINS, 0), NVL(I.DEDUZ_FECP_BASE_PIS, 0), NVL(I.DEDUZ_FECP_BASE_COFINS, 0)\n"
                       "  FROM TRELM_VEN.ITEM_GRUPO_ICMS I\n"
                       " WHERE I.SEQUENCIAL_GRUPO_ICMS IN (SELECT P.SEQUENCIAL_GRUPO_ICMS FROM TRELM_VEN.PRODUTO P\n"
                       "                                   WHERE P.CODIGO_MATERIAL IN (SELECT P2.CODIGO_MATERIAL FROM TRELM_VEN.PRODUTO P2\n"
                       "                                                                WHERE P2.CODIGO_PRODUTO = :CODIGO_PRODUTO))\n"
                       "   AND I.DESTINO = (SELECT TO_CHAR(ES.CODIGO_REGIAO_UF) FROM TRELM_MAT.ESTADO ES\n"
                       "                     WHERE ES.UF = (SELECT C.UF FROM TRELM_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE))\n"
                       "   AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO\n"
                       " ORDER BY I.SEQUENCIAL_ITEM_GRUPO_ICMS\n"
                       " FETCH FIRST 1 ROWS ONLY"),
        pg);
    if (g.rowCount() > 0) {
        // With 1 here the group's flags replace the company's entirely, zeros included:
        // grupoIcmsPis 0 and empresaIcmsPis 1 make icmsPis() false.
        d.grupoExcecao = g.value(0, 0).toInt();
        d.grupoIcmsPis = g.value(0, 1).toInt();
        d.grupoIcmsCofins = g.value(0, 2).toInt();
        d.grupoFecpPis = g.value(0, 3).toInt();
        d.grupoFecpCofins = g.value(0, 4).toInt();
    }
    return d;
}

// The rate is a percentage and the value is not rounded: 1000 at 5 gives a value of 50. With a
// rate of 0 or below the value is 0, but the base is still the full total.
Iss CalcularISS(double valorTotal, double aliquota)
{
    return {valorTotal, aliquota > 0 ? aliquota / 100 * valorTotal : 0};
}

} // namespace trelm::sales_invoices
