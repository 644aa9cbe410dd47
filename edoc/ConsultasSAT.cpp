/*
 * Builds the text of the Oracle SELECTs that turn one receipt of TRELM_PDV into a header row, item
 * rows and payment rows. Nothing is run here: each function returns a string, and whoever runs it
 * binds the receipt's id. The choice of document, address, tax columns and payment group, and the
 * number formats, are made inside the SQL, so the rows come out ready as text. The header
 * statement takes its joins from a shared FROM clause, while the item statement is put together
 * from the code lists and a lambda that serves both PIS and COFINS.
 */
#include "edoc/ConsultasSAT.h"

namespace trelm::edoc::sat {

namespace {
// The ICMS situation codes with an origin, those of them with a tax situation (the rest are
// simple-taxpayer codes), and those with a rate.
const char* const kCstOrigem = "('000','010','020','030','040','041','050','051','060','070','090','100','101','102',"
                               "'110','120','130','140','141','150','151','160','170','190','200','201','202','210',"
                               "'220','230','240','241','250','251','260','270','290','500','900')";
// These codes go to CSOSN_N10 and are kept out of CST_N07. Each of them must also be in
// kCstOrigem, or the item would lose its Orig_N06.
const char* const kCsosn = "('101','102','201','202','500','900')";
// Only these codes get pICMS_N08. For example, 000 gives CST 00 with a rate and 040 gives CST 40
// without one. 900 is also in kCsosn, so it gets a rate together with CSOSN_N10.
const char* const kCstAliquota = "('000','010','020','051','070','090','100','110','120','151','170','190','200','210',"
                                 "'220','251','270','290','900')";
} // namespace

// The text opens with spaces because SQL_TagsSAT appends it straight after its last column alias,
// FIM. It has no WHERE, so a statement using it must add its own condition on C.
QString SQL_CupomOrigem()
{
    // Every join is a LEFT JOIN, so a receipt without client, rural property or known postal code
    // still gives its row, with nulls in those columns. The town is reached in two steps, postal
    // code and then town, once for the client and once for the property. The aliases are used by
    // name in SQL_TagsSAT, so renaming one here breaks that select list.
    return QStringLiteral(
        "  FROM TRELM_PDV.CUPOM C"
        "  LEFT JOIN TRELM_PDV.PDV PDV ON PDV.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV"
        "  LEFT JOIN TRELM_PDV.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
        "  LEFT JOIN TRELM_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
        "  LEFT JOIN TRELM_PDV.CLIENTE CL ON CL.ID_CLIENTE = C.ID_CLIENTE"
        "  LEFT JOIN TRELM_PDV.CEP CPC ON CPC.CEP = CL.CEP"
        "  LEFT JOIN TRELM_PDV.CIDADE CIC ON CIC.ID_CIDADE = CPC.ID_CIDADE"
        "  LEFT JOIN TRELM_PDV.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL"
        "  LEFT JOIN TRELM_PDV.CEP CPP ON CPP.CEP = PR.CEP"
        "  LEFT JOIN TRELM_PDV.CIDADE CIP ON CIP.ID_CIDADE = CPP.ID_CIDADE");
}

// Gives the one header row. The aliases are quoted because Oracle would otherwise turn them into
// upper case and the mixed-case keys would be lost.
QString SQL_TagsSAT()
{
    // When IDENTIFICACAO_AMBIENTE_NFCE is 2, both CNPJs and the IE are fixed digits; a null or
    // another value takes the stored ones. Without a property CNPJ, the length of C.CPF picks the
    // column: 14 characters go to CNPJ_E02, fewer to CPF_E03. Eleven zeros or a client town in EX
    // fill neither. NVL around the UF matters, since a null compared with 'EX' would drop the
    // document. The address depends on ID_PROPRIEDADE_RURAL instead, so a property without a CNPJ
    // still supplies the address.
    return QStringLiteral(
        "SELECT TRIM(PDV.SAT_VERSAO) \"versaoDadosEnt_A03\","
        "       CASE WHEN PAR.IDENTIFICACAO_AMBIENTE_NFCE = 2 THEN '22222222222222'"
        "            ELSE PAR.CNPJ_SOFTWARE_HOUSE END \"CNPJ_B11\","
        "       TRIM(PDV.SAT_SIGN_AC) \"signAC_B12\","
        "       LPAD(TO_CHAR(C.SEQUENCIAL_PDV), 3, '0') \"numeroCaixa_B14\","
        "       CASE WHEN PAR.IDENTIFICACAO_AMBIENTE_NFCE = 2 THEN '11111111111111'"
        "            ELSE LPAD(TRELM_PDV.SO_NUMERO(E.CGC), 14, '0') END \"CNPJ_C02\","
        "       CASE WHEN PAR.IDENTIFICACAO_AMBIENTE_NFCE = 2 THEN '111111111111'"
        "            ELSE NVL(TRELM_PDV.SO_NUMERO(E.INSCRICAO_ESTADUAL), ' ') END \"IE_C12\","
        "       ' ' \"IM_C13\", ' ' \"cRegTribISSQN_C15\", 'N' \"indRatISSQN_C16\","
        "       CASE WHEN PR.CNPJ_PROPRIEDADE IS NULL THEN"
        "                 CASE WHEN LENGTH(C.CPF) = 14 AND C.CPF <> '00000000000' AND NVL(CIC.UF, ' ') <> 'EX'"
        "                      THEN C.CPF ELSE ' ' END"
        "            WHEN C.CPF IS NULL THEN NULL"
        "            ELSE TRELM_PDV.SO_NUMERO(PR.CNPJ_PROPRIEDADE) END \"CNPJ_E02\","
        "       CASE WHEN PR.CNPJ_PROPRIEDADE IS NULL AND LENGTH(C.CPF) < 14 AND C.CPF <> '00000000000'"
        "                 AND NVL(CIC.UF, ' ') <> 'EX' THEN C.CPF END \"CPF_E03\","
        "       CL.RAZAO_SOCIAL \"XNOME_E04\","
        "       CASE WHEN NVL(C.CPF, ' ') <> '00000000000' THEN"
        "            TRIM(CASE WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.ENDERECO ELSE CL.ENDERECO END) END"
        "         \"xLgr_G02\","
        "       CASE WHEN NVL(C.CPF, ' ') <> '00000000000' THEN"
        "            NVL(TRIM(CASE WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.NUMERO ELSE CL.NUMERO END), 'S/N')"
        "            END \"nro_G03\","
        "       NULL \"xCpl_G04\","
        "       CASE WHEN NVL(C.CPF, ' ') <> '00000000000' THEN"
        "            CASE WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.BAIRRO ELSE CL.BAIRRO END END \"xBairro_G05\","
        "       CASE WHEN NVL(C.CPF, ' ') <> '00000000000' THEN"
        "            INITCAP(TRIM(CASE WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN CIP.DESCRICAO ELSE CIC.DESCRICAO END))"
        "            END \"xMun_G06\","
        "       CASE WHEN NVL(C.CPF, ' ') <> '00000000000' THEN"
        "            CASE WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN CIP.UF ELSE CIC.UF END END \"UF_G07\","
        "       TRELM_PDV.FORMAT_VALOR_NFCE(CASE WHEN C.VALOR_APROXIMADO_TRIBUTOS > 0 THEN C.VALOR_APROXIMADO_TRIBUTOS"
        "                                         ELSE C.VALOR_TOTAL_TRIBUTOS END, 2) \"vCFeLei12741_W22\","
        "       '#FIM TAGS#' FIM")
        + SQL_CupomOrigem() + QStringLiteral(
        " WHERE C.ID_CUPOM = :P_ID_CUPOM");
}

// Gives one row per item whose product exists; the fiscal classification may be missing. The tax
// columns depend on the item's situation code, and a null code leaves them null, as both IN and
// NOT IN fail on null.
QString SQL_TagsSatItem()
{
    // The codes hold digits and dots only: their digits are the code without dots.
    const QString origem = QString::fromLatin1(kCstOrigem);
    const QString csosn = QString::fromLatin1(kCsosn);
    // The three lists are spliced in as SQL text, with their parentheses and quotes, because a
    // single bind parameter cannot stand for a whole IN list.
    const QString aliquota = QString::fromLatin1(kCstAliquota);
    // PIS and COFINS: a base and rate unless the situation is 03 to 09 (a quantity base for 03).
    const auto contribuicao = [](const char* cst, const char* base, const char* aliq, const char* valor,
                                 const char* tagCst, const char* tagBase, const char* tagAliq, const char* tagQtd,
                                 const char* tagValor, const char* quantidade) {
        // The placeholders follow the order of the SQL, not that of the lambda's parameters: %7 is
        // a full expression used as it stands, while %1, %3, %5 and %9 are columns of I. The first
        // arg call fills %1 to %9 in one pass and leaves %10 to the second, which scans the text
        // again, so no argument may contain a percent sign followed by a digit. The rate is stored
        // as a percentage: 1.65 becomes 0.0165, hence the four decimals.
        return QStringLiteral("I.%1 \"%2\","
                              " CASE WHEN I.%1 IN ('01','02') OR I.%1 NOT IN ('01','02','03','04','06','07','08','09')"
                              "      THEN TRELM_PDV.FORMAT_VALOR_NFCE(I.%3, 2) END \"%4\","
                              " CASE WHEN I.%1 IN ('01','02') OR I.%1 NOT IN ('01','02','03','04','06','07','08','09')"
                              "      THEN TRELM_PDV.FORMAT_VALOR_NFCE(I.%5 / 100, 4) END \"%6\","
                              " CASE WHEN I.%1 = '03' THEN %7 END \"%8\","
                              " CASE WHEN I.%1 = '03' THEN TRELM_PDV.FORMAT_VALOR_NFCE(I.%9, 2) END \"%10\",")
            .arg(QLatin1String(cst), QLatin1String(tagCst), QLatin1String(base), QLatin1String(tagBase),
                 QLatin1String(aliq), QLatin1String(tagAliq), QLatin1String(quantidade), QLatin1String(tagQtd),
                 QLatin1String(valor))
            .arg(QLatin1String(tagValor));
    };
    // ROW_NUMBER uses the same order as the final ORDER BY, so SEQUENCIAL_INS values 10 and 12
    // come out as items 1 and 2. The two discounts are added with NVL because a number plus null
    // is null, and the column stays null when both are zero; the surcharges work the same way. An
    // ORIGEM of 9 is written as 0. The arg call binds to this first literal alone, before the
    // concatenation, so the text from contribuicao is not scanned for placeholders.
    return QStringLiteral(
               "SELECT ROW_NUMBER() OVER (ORDER BY I.ID_CUPOM, I.SEQUENCIAL_INS) \"nItem_H02\","
               "       TO_CHAR(P.CODIGO_PRODUTO) \"cProd_I02\", NULL \"cEAN_I03\", P.DESCRICAO \"xProd_I04\","
               "       CASE WHEN TRIM(CF.CODIGO_NCM) = '99' THEN CF.CODIGO_NCM"
               "            ELSE LPAD(TRELM_PDV.SO_NUMERO(CF.CODIGO_NCM), 8, '0') END \"NCM_I05\","
               "       LPAD(TRELM_PDV.SO_NUMERO(CF.CODIGO_CEST), 7, '0') \"CEST_I05C\","
               "       I.CODIGO_NATUREZA_OPERACAO \"CFOP_I06\", P.CODIGO_UNIDADE_MEDIDA \"uCom_I07\","
               "       TRELM_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE, 4) \"qCom_I08\","
               "       TRELM_PDV.FORMAT_VALOR_NFCE(I.VALOR_UNITARIO, 2) \"vUnCom_I09\", 'A' \"indRegra_I11\","
               "       CASE WHEN NVL(I.VALOR_DESCONTO, 0) = 0 AND NVL(I.VALOR_DESCONTO_VENDA, 0) = 0 THEN NULL"
               "            ELSE TRELM_PDV.FORMAT_VALOR_NFCE(NVL(I.VALOR_DESCONTO, 0) + NVL(I.VALOR_DESCONTO_VENDA, 0), 2)"
               "            END \"vDesc_I12\","
               "       CASE WHEN NVL(I.VALOR_ACRESCIMO, 0) = 0 AND NVL(I.VALOR_ACRESCIMO_VENDA, 0) = 0 THEN NULL"
               "            ELSE TRELM_PDV.FORMAT_VALOR_NFCE(NVL(I.VALOR_ACRESCIMO, 0) + NVL(I.VALOR_ACRESCIMO_VENDA, 0), 2)"
               "            END \"vOutro_I13\","
               "       TRELM_PDV.FORMAT_VALOR_NFCE(CASE WHEN I.VALOR_APROXIMADO_TRIBUTOS > 0"
               "                                        THEN I.VALOR_APROXIMADO_TRIBUTOS ELSE I.VALOR_TOTAL_TRIBUTOS END, 2)"
               "         \"VITEM12741_M02\","
               "       CASE WHEN I.ICMS_CST IN %1 THEN CASE WHEN I.ORIGEM = 9 THEN '0' ELSE TO_CHAR(I.ORIGEM) END END"
               "         \"Orig_N06\","
               "       CASE WHEN I.ICMS_CST IN %1 AND I.ICMS_CST NOT IN %2 THEN SUBSTR(I.ICMS_CST, 2, 2) END \"CST_N07\","
               "       CASE WHEN I.ICMS_CST IN %3 THEN TRELM_PDV.FORMAT_VALOR_NFCE(I.ICMS_ALIQUOTA, 2) END \"pICMS_N08\","
               "       CASE WHEN I.ICMS_CST IN %2 THEN SUBSTR(I.ICMS_CST, 2, 2) END \"CSOSN_N10\",")
               .arg(origem, csosn, aliquota)
           + contribuicao("PIS_CST", "PIS_BASE_CALCULO", "PIS_ALIQUOTA", "PIS_VALOR", "CST_Q07", "vBC_Q08", "pPIS_Q09",
                          "qBCProd_Q11", "vAliqProd_Q12", "TO_CHAR(I.QUANTIDADE)")
           + contribuicao("COFINS_CST", "COFINS_BASE_CALCULO", "COFINS_ALIQUOTA", "COFINS_VALOR", "CST_S07", "vBC_S08",
                          "pCOFINS_S09", "qBCProd_S11", "vAliqProd_S12", "TRELM_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE, 2)")
           + QStringLiteral(
               "       NULL \"vDeducISSQN_U02\", NULL \"vAliq_U04\", NULL \"cMunFG_U06\", NULL \"cListServ_U07\","
               "       NULL \"cServTribMun_U08\", NULL \"cNatOp_U09\", NULL \"indIncFisc_U10\", NULL \"infAdProd_V01\","
               "       '#FIM TAGS#' FIM"
               "  FROM TRELM_PDV.CUPOM_ITEM I"
               "  JOIN TRELM_PDV.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
               "  LEFT JOIN TRELM_PDV.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"
               " WHERE I.ID_CUPOM = :P_ID_CUPOM"
               " ORDER BY I.ID_CUPOM, I.SEQUENCIAL_INS");
}

// Three branches that cannot overlap, so UNION ALL repeats no payment: the first two differ by
// R.ORIGEM, and the third takes code 01, which the others exclude. A payment of origin T needs a
// CRT operation and no CNC one; EXISTS keeps it to one row even with several CRT operations. A
// null origin counts as M. Cash gets the change added back: 42.00 with 8.00 of change is written
// as 50.00. The column names come from the first branch, so all three must keep the same columns
// in the same order.
QString SQL_TagsRecebCupom()
{
    // The group and the payment come after FIM: they order the rows and are never written.
    return QStringLiteral(
        "SELECT * FROM ("
        " SELECT FP.CODIGO_FORMA_PGTO_SEFAZ \"cMP_WA03\", TRELM_PDV.FORMAT_VALOR_NFCE(R.VALOR, 2) \"vMP_WA04\","
        "        NULL \"cAdmC_WA05\", '#FIM TAGS#' FIM, 1 GRUPO, R.ID_CUPOM_RECEBIMENTO"
        "   FROM TRELM_PDV.CUPOM_RECEBIMENTO R"
        "   JOIN TRELM_PDV.FORMA_PAGAMENTO FP ON FP.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO"
        "  WHERE R.ID_CUPOM = :P_ID_CUPOM AND R.ORIGEM = 'T' AND FP.CODIGO_FORMA_PGTO_SEFAZ <> '01'"
        "    AND EXISTS (SELECT 1 FROM TRELM_PDV.TEF_OPERACAO T"
        "                 WHERE T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND T.TEF_TIPO = 'CRT')"
        "    AND NOT EXISTS (SELECT 1 FROM TRELM_PDV.TEF_OPERACAO T"
        "                     WHERE T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND T.TEF_TIPO = 'CNC')"
        " UNION ALL"
        " SELECT FP.CODIGO_FORMA_PGTO_SEFAZ, TRELM_PDV.FORMAT_VALOR_NFCE(R.VALOR, 2), NULL, '#FIM TAGS#', 2,"
        "        R.ID_CUPOM_RECEBIMENTO"
        "   FROM TRELM_PDV.CUPOM_RECEBIMENTO R"
        "   JOIN TRELM_PDV.FORMA_PAGAMENTO FP ON FP.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO"
        "  WHERE R.ID_CUPOM = :P_ID_CUPOM AND NVL(R.ORIGEM, 'M') = 'M' AND FP.CODIGO_FORMA_PGTO_SEFAZ <> '01'"
        " UNION ALL"
        " SELECT FP.CODIGO_FORMA_PGTO_SEFAZ, TRELM_PDV.FORMAT_VALOR_NFCE(R.VALOR + NVL(C.VALOR_TROCO, 0), 2), NULL,"
        "        '#FIM TAGS#', 3, R.ID_CUPOM_RECEBIMENTO"
        "   FROM TRELM_PDV.CUPOM_RECEBIMENTO R"
        "   JOIN TRELM_PDV.CUPOM C ON C.ID_CUPOM = R.ID_CUPOM"
        "   JOIN TRELM_PDV.FORMA_PAGAMENTO FP ON FP.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO"
        "  WHERE R.ID_CUPOM = :P_ID_CUPOM AND NVL(R.ORIGEM, 'M') = 'M' AND FP.CODIGO_FORMA_PGTO_SEFAZ = '01'"
        ") X ORDER BY GRUPO, ID_CUPOM_RECEBIMENTO");
}

} // namespace trelm::edoc::sat
