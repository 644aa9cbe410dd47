#include "edoc/ConsultasTx2NFe.h"

namespace trelm::edoc {

namespace {
QStringList existeCST(const char* lista)
{
    return {"SELECT CASE WHEN COUNT(*) > 0 THEN 1 ELSE 0 END EXISTE FROM TRELM_NFE.VW_ITEM_NFE2",
            QStringLiteral(" WHERE ID_NOTA_FISCAL = :ID_NOTA AND CST_ICMS IN (%1)").arg(QLatin1String(lista))};
}
} // namespace

QStringList SqlExisteCST900() { return existeCST("'900'"); }
QStringList SqlExisteCST51() { return existeCST("'051','151','251'"); }
QStringList SqlExisteCSTMonofasica() { return existeCST("'002','015','053'"); }

QStringList SqlDadosNota()
{
    return {
        "SELECT N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.CHAVE_ACESSO, NVL(M.CODIGO, '55') MODELO, E.TIPO_PESSOA,",
        "       NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA_HASH_RESP_TECNICO,",
        "       NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) IDENTIFICACAO_AMBIENTE_NFE,",
        "       NVL(V.NAO_ENVIAR_TRANSP_OP_INTERMUN, 0) NAO_ENVIA_TRANSP",
        "  FROM TRELM_NFE.NOTA_FISCAL N",
        "  LEFT JOIN TRELM_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD",
        "  LEFT JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        "  LEFT JOIN TRELM_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        "  LEFT JOIN TRELM_VEN.PARAMETROS V ON V.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        " WHERE N.ID_NOTA_FISCAL = :ID_NOTA",
    };
}

// One select for both layouts: X.V3 marks the version-3 layout, and each field that differs
// between the layouts says so in its own expression.
QStringList SqlTagsNFe()
{
    return {
        "SELECT /*Q_TagsNFe*/ X.VERSAO_XML versao_A02, 'NFe' || X.CHAVE_ACESSO ID_A03, SUBSTR(X.CHAVE_ACESSO, 1, 2) cUF_B02,",
        "       X.SENHA_CHAVE_ACESSO cNF_B03, X.NATUREZA_OPERACAO natOp_B04,",
        "       CASE WHEN X.V3 = 1 THEN TO_CHAR(X.FORMA_PAGAMENTO) END indPag_B05,",
        "       X.MODELO mod_B06, X.SERIE serie_B07, TO_CHAR(X.NUMERO_DOCUMENTO) nNF_B08,",
        "       NULL dEmi_B09, X.DH_EMISSAO dhEmi_B09, NULL dSaiEnt_B10, X.DH_SAIDA_ENTRADA dhSaiEnt_B10, NULL hSaiEnt_B10a,",
        "       TO_CHAR(X.TIPO_DOCUMENTO) tpNF_B11, X.CODIGO_MUNICIPIO_EMIT cMunFG_B12, '1' tpImp_B21,",
        "       TO_CHAR(X.FORMA_EMISSAO) tpEmis_B22, SUBSTR(X.CHAVE_ACESSO, 44, 1) cDV_B23, TO_CHAR(X.TP_AMB) tpAmb_B24,",
        "       TO_CHAR(X.FINALIDADE_EMISSAO) finNFe_B25, TO_CHAR(X.IND_FINAL) indFinal_B25a,",
        "       CASE WHEN X.FINALIDADE_EMISSAO IN (2, 3) THEN '0' ELSE '9' END indPres_B25b,",
        "       CASE WHEN X.FINALIDADE_EMISSAO IN (2, 3) OR X.NT2020006 = 0 THEN NULL",
        "            WHEN X.TIPO_DOCUMENTO = 1 THEN TO_CHAR(NVL(X.UTILIZA_INTERMEDIADOR, 0)) ELSE '0' END indIntermed_b25c,",
        "       '0' procEmi_B26, X.VERSAO_PROCEDIMENTO verProc_B27, X.DH_CONTINGENCIA dhCont_B28,",
        "       X.JUSTIFICATIVA_CONTINGENCIA xJust_B29,",
        "       CASE WHEN NVL(X.TIPO_PESSOA_EMIT, 'J') <> 'F' THEN X.CNPJ_EMIT END CNPJ_C02,",
        "       CASE WHEN X.TIPO_PESSOA_EMIT = 'F' THEN X.CNPJ_EMIT END CPF_C02a,",
        "       X.NOME_EMIT xNome_C03, X.FANTASIA_EMIT xFant_C04, X.ENDERECO_EMIT xLgr_C06, X.NUMERO_EMIT nro_C07,",
        "       NULL xCpl_C08, X.BAIRRO_EMIT xBairro_C09, X.CODIGO_MUNICIPIO_EMIT cMun_C10, X.MUNICIPIO_EMIT xMun_C11,",
        "       X.UF_EMIT UF_C12, X.CEP_EMIT CEP_C13, '1058' cPais_C14, 'BRASIL' xPais_C15, X.FONE_EMIT fone_C16,",
        "       X.IE_EMIT IE_C17, X.IEST_EMIT IEST_C18, TO_CHAR(X.CRT_EMIT) CRT_C21,",
        "       CASE WHEN X.UF_DEST = 'EX' OR X.DOCUMENTO_DEST IS NULL THEN ' '",
        "            WHEN LENGTH(X.DOCUMENTO_DEST) = 14 THEN X.DOCUMENTO_DEST END CNPJ_E02,",
        "       CASE WHEN NVL(X.UF_DEST, ' ') <> 'EX' AND LENGTH(X.DOCUMENTO_DEST) < 14 THEN X.DOCUMENTO_DEST END CPF_E03,",
        "       CASE WHEN X.UF_DEST = 'EX' THEN NVL(X.DOCUMENTO_DEST, ' ') END idEstrangeiro_E03a,",
        "       CASE WHEN X.TP_AMB = 2 THEN 'NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'",
        "            ELSE X.NOME_DEST END xNome_E04,",
        "       TO_CHAR(X.IND_IE) indIEDest_E16a, X.ENDERECO_DEST xLgr_E06, X.NUMERO_DEST nro_E07, X.COMPLEMENTO_DEST xCpl_E08,",
        "       X.BAIRRO_DEST xBairro_E09, X.CODIGO_MUNICIPIO_DEST cMun_E10, X.MUNICIPIO_DEST xMun_E11, X.UF_DEST UF_E12,",
        "       X.CEP_DEST CEP_E13, X.CODIGO_PAIS_DEST cPais_E14, X.PAIS_DEST xPais_E15, X.FONE_DEST fone_E16,",
        "       CASE WHEN X.IE_DEST IS NULL OR X.IND_IE IN (9, 2) THEN NULL ELSE X.IE_DEST END IE_E17,",
        "       X.SUFRAMA_DEST ISUF_E18, X.EMAIL_DEST email_E19,",
        "       CASE WHEN X.BASE_ICMS = 0 OR (X.CRT_EMIT = 1 AND :EXISTECST900 = 0) OR :EXISTECSTMONOFASICA = 1 THEN '0'",
        "            ELSE TO_CHAR(X.BASE_ICMS, 'FM999999999990.00') END vBC_W03,",
        "       CASE WHEN X.VALOR_ICMS = 0 OR (X.CRT_EMIT = 1 AND :EXISTECST900 = 0) OR :EXISTECSTMONOFASICA = 1 THEN '0'",
        "            WHEN X.V3 = 1 THEN TO_CHAR(X.VALOR_ICMS, 'FM999999999990.00')",
        "            ELSE TO_CHAR(X.VALOR_ICMS - X.VALOR_FCP, 'FM999999999990.00') END vICMS_W04,",
        "       TO_CHAR(X.VALOR_ICMS_DESONERADO, 'FM999999999990.00') vICMSDeson_W04a,",
        "       TO_CHAR(X.BASE_ICMS_ST, 'FM999999999990.00') vBCST_W05,",
        "       CASE WHEN X.V3 = 1 THEN TO_CHAR(X.VALOR_ICMS_ST, 'FM999999999990.00')",
        "            ELSE TO_CHAR(X.VALOR_ICMS_ST - X.VALOR_FCPST - X.VALOR_FCPST_RETIDO, 'FM999999999990.00') END vST_W06,",
        "       CASE WHEN X.V3 = 0 THEN TO_CHAR(X.VALOR_FCPST, 'FM999999999990.00') END vFCPST_W06a,",
        "       CASE WHEN X.V3 = 0 THEN TO_CHAR(X.VALOR_FCPST_RETIDO, 'FM999999999990.00') END vFCPSTRet_W06b,",
        "       CASE WHEN :EXISTECSTMONOFASICA = 1 OR X.QBC_MONO > 0 THEN TO_CHAR(X.QBC_MONO, 'FM999999999990.0000') END qBCMono_W06b1,",
        "       CASE WHEN :EXISTECSTMONOFASICA = 1 OR X.VICMS_MONO > 0 THEN TO_CHAR(X.VICMS_MONO, 'FM999999999990.00') END vICMSMono_W06c,",
        "       CASE WHEN :EXISTECSTMONOFASICA = 1 OR X.QBC_MONO_RETEN > 0 THEN TO_CHAR(X.QBC_MONO_RETEN, 'FM999999999990.0000') END qBCMonoReten_W06c1,",
        "       CASE WHEN :EXISTECSTMONOFASICA = 1 OR X.VICMS_MONO_RETEN > 0 THEN TO_CHAR(X.VICMS_MONO_RETEN, 'FM999999999990.00') END vICMSMonoReten_W06d,",
        "       CASE WHEN :EXISTECSTMONOFASICA = 1 OR X.QBC_MONO_RET > 0 THEN TO_CHAR(X.QBC_MONO_RET, 'FM999999999990.0000') END qBCMonoRet_W06d1,",
        "       CASE WHEN :EXISTECSTMONOFASICA = 1 OR X.VICMS_MONO_RET > 0 THEN TO_CHAR(X.VICMS_MONO_RET, 'FM999999999990.00') END vICMSMonoRet_W06e,",
        "       X.VPROD vProd_W07, X.VFRETE vFrete_W08, X.VSEG vSeg_W09, X.VDESC vDesc_W10, X.VII vII_W11, X.VIPI vIPI_W12,",
        "       X.VIPIDEVOL vIPIDevol_W12a, X.VPIS vPIS_W13, X.VCOFINS vCOFINS_W14, X.VOUTRO vOutro_W15, X.VNF vNF_W16,",
        "       X.VTOTTRIB vTotTrib_W16a, TO_CHAR(X.MODALIDADE_FRETE) modFrete_X02,",
        "       CASE WHEN LENGTH(X.DOCUMENTO_TRANSP) = 14 THEN X.DOCUMENTO_TRANSP END CNPJ_X04,",
        "       CASE WHEN LENGTH(X.DOCUMENTO_TRANSP) < 14 THEN X.DOCUMENTO_TRANSP END CPF_X05,",
        "       X.NOME_TRANSP xNome_X06, X.IE_TRANSP IE_X07, X.ENDERECO_TRANSP xEnder_X08, X.MUNICIPIO_TRANSP xMun_X09,",
        "       X.UF_TRANSP UF_X10,",
        "       CASE WHEN X.VEICULO = 1 THEN X.PLACA_VEICULO END placa_X19,",
        "       CASE WHEN X.VEICULO = 1 THEN X.UF_PLACA END UF_X20,",
        "       CASE WHEN X.VEICULO = 1 THEN X.RNTC END RNTC_X21,",
        "       CASE WHEN X.VEICULO = 1 THEN NVL(X.PLACA_CARRETA, ' ') END placa_X23,",
        "       CASE WHEN X.VEICULO = 1 THEN NVL(TRELM_FRO.PKG_EQUIPAMENTO.UF_PLACA(X.PLACA_CARRETA), ' ') END UF_X24,",
        "       X.QVOL qVol_X27, X.ESPECIE_VOLUMES esp_X28, X.MARCA_VOLUMES marca_X29, X.PESO_LIQUIDO pesoL_X31,",
        "       X.PESO_BRUTO pesoB_X32, X.LACRE nLacre_X34, X.INFORMACOES_FISCO infAdFisco_Z02, X.OBSERVACOES infCpl_Z03,",
        "       :IMPRESSORA_EDOC \"impressora\", TO_CHAR(X.ID_DEST) idDest_B11a,",
        "       CASE WHEN X.DIFAL = 1 THEN TO_CHAR(X.VALOR_FCP_UF_DEST, 'FM999999999990.00') END vFCPUFDest_W04c,",
        "       CASE WHEN X.DIFAL = 1 THEN TO_CHAR(X.VALOR_ICMS_UF_DEST, 'FM999999999990.00') END vICMSUFDest_W04e,",
        "       CASE WHEN X.DIFAL = 1 THEN TO_CHAR(X.VALOR_ICMS_UF_REMET, 'FM999999999990.00') END vICMSUFRemet_W04g,",
        "       CASE WHEN X.V3 = 1 THEN NULL WHEN X.NAO_CONTRIBUINTE_INTERESTADUAL = 1 THEN '0'",
        "            ELSE TO_CHAR(X.VALOR_FCP, 'FM999999999990.00') END vFCP_W04h,",
        "       NULL vServ_X12, NULL vBCRet_X13, NULL pICMSRet_X14, NULL vICMSRet_X15, NULL CFOP_X16, NULL cMunFG_X17,",
        "       CASE WHEN X.V3 = 0 THEN X.CNPJ_RESP_TECNICO END CNPJ_ZD02,",
        "       CASE WHEN X.V3 = 0 THEN X.CONTATO_RESP_TECNICO END XCONTATO_ZD04,",
        "       CASE WHEN X.V3 = 0 THEN X.EMAIL_RESP_TECNICO END EMAIL_ZD05,",
        "       CASE WHEN X.V3 = 0 THEN X.FONE_RESP_TECNICO END FONE_ZD06,",
        "       CASE WHEN X.CSRT = 1 THEN X.ID_CSRT_RESP_TECNICO END idCSRT_ZD08,",
        "       CASE WHEN X.CSRT = 1 THEN :HASHCSRT END hashCSRT_ZD09,",
        "       X.ID_NOTA -- the join key: it must stay the last column",
        "  FROM (SELECT Y.*,",
        "               CASE WHEN Y.ID_DEST = 2 AND Y.IND_FINAL = 1 AND Y.IND_IE = 9 THEN 1 ELSE 0 END NAO_CONTRIBUINTE_INTERESTADUAL,",
        "               CASE WHEN Y.VALOR_ICMS_UF_DEST > 0",
        "                     AND (Y.V3 = 1 OR (Y.ID_DEST = 2 AND Y.IND_FINAL = 1 AND Y.IND_IE = 9)) THEN 1 ELSE 0 END DIFAL,",
        "               CASE WHEN (:NAO_ENVIA_TRANSP = 1 AND Y.UF_DEST = Y.UF_EMIT",
        "                          AND Y.CODIGO_MUNICIPIO_DEST = Y.CODIGO_MUNICIPIO_EMIT)",
        "                      OR (:NAO_ENVIA_TRANSP <> 1 AND (Y.V3 = 1 OR Y.UF_DEST = 'EX' OR Y.UF_DEST = Y.UF_EMIT))",
        "                    THEN 1 ELSE 0 END VEICULO",
        "          FROM (SELECT V.*, P.VERSAO_XML, P.VERSAO_PROCEDIMENTO, NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) TP_AMB,",
        "                       P.ID_CSRT_RESP_TECNICO,",
        "                       CASE WHEN SUBSTR(P.VERSAO_XML, 1, 1) = '3' THEN 1 ELSE 0 END V3,",
        // The trailer of the loading list of the note's outgoing invoice (its second one when
        // set, the master list's when the load was transshipped), else the note's own.
        "                       NVL(UPPER(TRANSLATE((SELECT CASE WHEN LENGTH(TRIM(RR.PLACA_REBOQUE2)) > 0 THEN RR.PLACA_REBOQUE2 ELSE RR.PLACA_REBOQUE END",
        "                                              FROM TRELM_MAT.NOTA_SAIDA S",
        "                                              JOIN TRELM_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO",
        "                                              JOIN TRELM_VEN.ROMANEIO RR",
        "                                                ON RR.SEQUENCIAL_ROMANEIO = CASE WHEN NVL(R.TRANSBORDO_CARGA, 0) = 1",
        "                                                                                  AND R.SEQUENCIAL_ROMANEIO_MESTRE IS NOT NULL",
        "                                                                                 THEN R.SEQUENCIAL_ROMANEIO_MESTRE",
        "                                                                                 ELSE R.SEQUENCIAL_ROMANEIO END",
        "                                             WHERE S.SEQUENCIAL_NOTA_SAIDA = (SELECT MIN(S2.SEQUENCIAL_NOTA_SAIDA)",
        "                                                                                FROM TRELM_MAT.NOTA_SAIDA S2",
        "                                                                               WHERE S2.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL)),",
        "                                           'A- .', 'A')), V.PLACA_REBOQUE) PLACA_CARRETA,",
        "                       CASE WHEN TRELM_PDV.DATAVIGENCIANOTATECNICA('2020.006', 1.10, V.CODIGO_EMPRESA, V.MODELO, :AMBIENTE) <= TRUNC(SYSDATE)",
        "                              OR TRELM_PDV.DATAVIGENCIANOTATECNICA('2020.006', 1.00, V.CODIGO_EMPRESA, V.MODELO, :AMBIENTE) <= TRUNC(SYSDATE)",
        "                            THEN 1 ELSE 0 END NT2020006,",
        "                       CASE WHEN SUBSTR(P.VERSAO_XML, 1, 1) <> '3' AND NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1",
        "                             AND TRELM_PDV.DATAVIGENCIANOTATECNICA('2020.005', 1.20, V.CODIGO_EMPRESA, V.MODELO, :AMBIENTE) <= TRUNC(SYSDATE)",
        "                            THEN 1 ELSE 0 END CSRT",
        "                  FROM TRELM_NFE.VW_NFE2 V",
        "                  JOIN TRELM_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = V.CODIGO_EMPRESA",
        "                 WHERE V.ID_NOTA = :ID_NOTA AND V.VISUALIZAR = 1) Y) X",
    };
}

QStringList SqlTagsNFeItem()
{
    return {
        "SELECT /*Q_TagsNFeItem*/ TO_CHAR(X.NUMERO_ITEM) nItem_H02, X.CODIGO_PRODUTO cProd_I02,",
        "       CASE WHEN X.V3 = 1 THEN NVL(X.EAN, ' ') ELSE NVL(X.DUN14, NVL(X.EAN, 'SEM GTIN')) END cEAN_I03,",
        "       CASE WHEN X.V3 = 0 AND X.NT2020005 = 1 THEN X.CODIGO_BARRAS END cBarra_I03a,",
        "       CASE WHEN X.CODIGO_ITEM_PEDIDO_CLIENTE IS NOT NULL THEN X.CODIGO_ITEM_PEDIDO_CLIENTE || ' - ' || X.DESCRICAO",
        "            ELSE X.DESCRICAO END xProd_I04,",
        "       X.NCM NCM_I05, X.CEST CEST_I05c, NULL indEscala_I05d, NULL CNPJFab_I05e, NULL cBenef_I05f, NULL EXTIPI_I06,",
        "       X.CFOP CFOP_I08, X.UNIDADE_MEDIDA uCom_I09, X.QUANTIDADE qCom_I10, X.VALOR_UNITARIO vUnCom_I10a,",
        "       X.TOTAL_ITEM vProd_I11,",
        "       CASE WHEN X.V3 = 1 THEN NVL(X.EAN, ' ') ELSE NVL(X.EAN, 'SEM GTIN') END cEANTrib_I12, CASE WHEN X.V3 = 0 AND X.NT2020005 = 1 THEN X.CODIGO_BARRAS_TRIBUTAVEL END cBarraTrib_I71,",
        "       X.UNIDADE_TRIBUTAVEL uTrib_I13, X.QUANTIDADE qTrib_I14, X.VALOR_UNITARIO vUnTrib_I14a,",
        "       X.VALOR_FRETE vFrete_I15, NULL vSeg_I16, X.VALOR_DESCONTO vDesc_I17, X.VALOR_OUTROS vOutro_I17a, '1' indTot_I17b,",
        "       NULL pDevol_UA02, NULL vIPIDevol_UA04, X.INFORMACOES_ADICIONAIS infAdProd_V01,",
        "       SUBSTR(X.CST_ICMS, 1, 1) orig_N11, CASE WHEN X.SIMPLES = 0 THEN SUBSTR(X.CST_ICMS, 2, 2) END CST_N12,",
        "       CASE WHEN X.SIMPLES = 0 OR X.CSOSN = '900' THEN TO_CHAR(X.MODALIDADE_ICMS) END modBC_N13,",
        "       CASE WHEN X.SIMPLES = 0 OR X.CSOSN = '900' THEN TO_CHAR(X.BASE_ICMS, 'FM999999999990.00') END vBC_N15,",
        "       CASE WHEN X.SIMPLES = 0 OR X.CSOSN = '900' THEN TO_CHAR(X.ALIQUOTA_ICMS, 'FM990.00') END pICMS_N16,",
        "       CASE WHEN X.SIMPLES = 0 OR X.CSOSN = '900' THEN TO_CHAR(X.VALOR_ICMS, 'FM999999999990.00') END vICMS_N17,",
        "       CASE WHEN X.V3 = 0 AND X.VALOR_FCP > 0 THEN TO_CHAR(X.BASE_ICMS, 'FM999999999990.00') END vBCFCP_N17a,",
        "       CASE WHEN X.V3 = 0 AND X.VALOR_FCP > 0 THEN TO_CHAR(X.PERC_FCP, 'FM990.00') END pFCP_N17b,",
        "       CASE WHEN X.V3 = 0 AND X.VALOR_FCP > 0 THEN TO_CHAR(X.VALOR_FCP, 'FM999999999990.00') END vFCP_N17c,",
        "       CASE WHEN X.FCPST = 1 THEN TO_CHAR(X.BASE_ICMS_ST, 'FM999999999990.00') END vBCFCPST_N23a,",
        "       CASE WHEN X.FCPST = 1 THEN TO_CHAR(X.PERCENTUAL_FCP_ST, 'FM990.00') END pFCPST_N23b,",
        "       CASE WHEN X.FCPST = 1 THEN TO_CHAR(X.VALOR_FCP_ST, 'FM999999999990.00') END vFCPST_N23d,",
        "       NULL pST_N26a, NULL vICMSSubstituto_N26b,",
        "       NULL vBCFCPSTRet_N27a, NULL pFCPSTRet_N27b, NULL vFCPSTRet_N27d,",
        "       CASE WHEN X.VALOR_ICMS_DESONERADO > 0 THEN TO_CHAR(X.VALOR_ICMS_DESONERADO, 'FM999999999990.00') END vICMSDeson_N28a,",
        "       CASE WHEN X.V3 = 0 AND X.QUANTIDADE_BASE_MONO > 0 THEN TO_CHAR(X.QUANTIDADE_BASE_MONO, 'FM999999999990.0000') END qBCMono_N37a,",
        "       CASE WHEN X.V3 = 0 AND X.QUANTIDADE_BASE_MONO > 0 THEN TO_CHAR(NVL(X.ALIQUOTA_ADREM_ICMS, ROUND(NVL(X.VALOR_ICMS_MONO, 0) / X.QUANTIDADE_BASE_MONO, 4)), 'FM9990.0000') END adRemICMS_N38,",
        "       CASE WHEN X.V3 = 0 AND X.QUANTIDADE_BASE_MONO > 0 THEN TO_CHAR(NVL(X.VALOR_ICMS_MONO, 0), 'FM999999999990.00') END vICMSMono_N39,",
        "       CASE WHEN X.ST = 1 THEN TO_CHAR(NVL(X.MODALIDADE_ICMS_ST, 4)) END modBCST_N18,",
        "       CASE WHEN X.ST = 1 AND X.IVA_INCISO > 0 THEN TO_CHAR(X.IVA_INCISO, 'FM990.00') END pMVAST_N19,",
        "       CASE WHEN X.ST = 1 THEN TO_CHAR(X.BASE_ICMS_ST, 'FM999999999990.00') END vBCST_N21,",
        "       CASE WHEN X.ST = 1 THEN TO_CHAR(X.ALIQUOTA_ICMS_ST, 'FM990.00') END pICMSST_N22,",
        "       CASE WHEN X.ST = 1 THEN TO_CHAR(X.VALOR_ICMS_ST, 'FM999999999990.00') END vICMSST_N23,",
        "       CASE WHEN X.V3 = 0 AND X.QUANTIDADE_BASE_MONO_RETEN > 0 THEN TO_CHAR(X.QUANTIDADE_BASE_MONO_RETEN, 'FM999999999990.0000') END qBCMonoReten_N39a,",
        "       CASE WHEN X.V3 = 0 AND X.QUANTIDADE_BASE_MONO_RETEN > 0 THEN TO_CHAR(NVL(X.ALIQUOTA_ADREM_ICMS_RETEN, ROUND(NVL(X.VALOR_ICMS_MONO_RETEN, 0) / X.QUANTIDADE_BASE_MONO_RETEN, 4)), 'FM9990.0000') END adRemICMSReten_N40,",
        "       CASE WHEN X.V3 = 0 AND X.QUANTIDADE_BASE_MONO_RETEN > 0 THEN TO_CHAR(NVL(X.VALOR_ICMS_MONO_RETEN, 0), 'FM999999999990.00') END vICMSMonoReten_N41,",
        "       NULL pRedAdRem_N47, NULL motRedAdRem_N48,",
        "       CASE WHEN X.ALIQUOTA_REDUCAO > 0 THEN TO_CHAR(X.ALIQUOTA_REDUCAO, 'FM990.00') END pRedBC_N14,",
        "       CASE WHEN X.ST = 1 AND X.ALIQUOTA_REDUCAO_ST > 0 THEN TO_CHAR(X.ALIQUOTA_REDUCAO_ST, 'FM990.00') END pRedBCST_N20,",
        "       CASE WHEN X.VALOR_ICMS_DESONERADO > 0 THEN TO_CHAR(X.MOTIVO_DESONERACAO_ICMS) END motDesICMS_N28, NULL indDeduzDeson_N28b,",
        "       CASE WHEN X.DIFERIMENTO = 1 AND X.ALIQUOTA_REDUCAO > 0 AND X.NT2019001 = 1 THEN X.CODIGO_AJUSTE_REDUCAO END cBenefRBC_N14a,",
        "       CASE WHEN X.DIFERIMENTO = 1 THEN TO_CHAR(NVL(X.VALOR_ICMS_OPERACAO, 0), 'FM999999999990.00') END VICMSOP_N16A,",
        "       CASE WHEN X.DIFERIMENTO = 1 THEN TO_CHAR(NVL(X.PERCENTUAL_DIFERIMENTO, 0), 'FM990.0000') END PDIF_N16B,",
        "       CASE WHEN X.DIFERIMENTO = 1 THEN TO_CHAR(X.ICMS_DIFERIDO, 'FM999999999990.00') END VICMSDIF_N16C,",
        // A deferred single-phase item: the operation's amount, the deferral and the deferred amount.
        "       CASE WHEN X.V3 = 0 AND X.VALOR_ICMS_MONO_OP > 0 THEN TO_CHAR(X.VALOR_ICMS_MONO_OP, 'FM999999999990.00') END vICMSMonoOP_N41a,",
        "       CASE WHEN X.V3 = 0 AND X.VALOR_ICMS_MONO_OP > 0 THEN TO_CHAR(NVL(X.PERCENTUAL_DIFERIMENTO, 0), 'FM990.0000') END pDif_n42,",
        "       CASE WHEN X.V3 = 0 AND X.VALOR_ICMS_MONO_OP > 0 THEN TO_CHAR(NVL(X.VALOR_ICMS_MONO_DIF, 0), 'FM999999999990.00') END vICMSMonoDif_N43,",
        "       NULL vBCSTRet_N26, NULL vICMSSTRet_N27,",
        "       NULL vBCSTDest_N31, NULL vICMSSTDest_N32, NULL vICMSDeson_N27a,",
        "       CASE WHEN X.V3 = 0 AND X.QUANTIDADE_BASE_MONO_RET > 0 THEN TO_CHAR(X.QUANTIDADE_BASE_MONO_RET, 'FM999999999990.0000') END qBCMonoRet_N43a,",
        "       CASE WHEN X.V3 = 0 AND X.QUANTIDADE_BASE_MONO_RET > 0 THEN TO_CHAR(NVL(X.ALIQUOTA_ADREM_ICMS_RET, ROUND(NVL(X.VALOR_ICMS_MONO_RET, 0) / X.QUANTIDADE_BASE_MONO_RET, 4)), 'FM9990.0000') END adRemICMSRet_N44,",
        "       CASE WHEN X.V3 = 0 AND X.QUANTIDADE_BASE_MONO_RET > 0 THEN TO_CHAR(NVL(X.VALOR_ICMS_MONO_RET, 0), 'FM999999999990.00') END vICMSMonoRet_N45,",
        "       CASE WHEN X.SIMPLES = 1 THEN X.CSOSN END CSOSN_N12a,",
        "       CASE WHEN X.CREDITO_SN = 1 THEN TO_CHAR(X.ALIQUOTA_CREDITO_SN, 'FM990.00') END pCredSN_N29,",
        "       CASE WHEN X.CREDITO_SN = 1 THEN TO_CHAR(X.VALOR_CREDITO_SN, 'FM999999999990.00') END vCredICMSSN_N30,",
        "       CASE WHEN X.CST_IPI IS NOT NULL THEN NVL(X.ENQUADRAMENTO_IPI, '999') END cEnq_O06, X.CST_IPI CST_O09,",
        "       CASE WHEN X.CST_IPI IS NOT NULL THEN TO_CHAR(X.BASE_IPI, 'FM999999999990.00') END vBC_O10,",
        "       CASE WHEN X.CST_IPI IS NOT NULL THEN TO_CHAR(X.ALIQUOTA_IPI, 'FM990.00') END pIPI_O13,",
        "       CASE WHEN X.CST_IPI IS NOT NULL THEN TO_CHAR(X.VALOR_IPI, 'FM999999999990.00') END vIPI_O14,",
        "       CASE WHEN X.NUMERO_DI IS NOT NULL THEN '0.00' END vBC_P02,",
        "       CASE WHEN X.NUMERO_DI IS NOT NULL THEN '0.00' END vDespAdu_P03,",
        "       CASE WHEN X.NUMERO_DI IS NOT NULL THEN '0.00' END vII_P04,",
        "       CASE WHEN X.NUMERO_DI IS NOT NULL THEN '0.00' END vIOF_P05,",
        "       X.CST_PIS CST_Q06,",
        "       CASE WHEN X.CST_PIS NOT IN ('04','05','06','07','08','09') THEN TO_CHAR(X.BASE_PIS, 'FM999999999990.00') END vBC_Q07,",
        "       CASE WHEN X.CST_PIS NOT IN ('04','05','06','07','08','09') THEN TO_CHAR(X.ALIQUOTA_PIS, 'FM990.00') END pPis_Q08,",
        "       CASE WHEN X.CST_PIS NOT IN ('04','05','06','07','08','09') THEN TO_CHAR(X.VALOR_PIS, 'FM999999999990.00') END vPIS_Q09,",
        "       NULL qBCProd_Q10, NULL vAliqProd_Q11, X.CST_COFINS CST_S06,",
        "       CASE WHEN X.CST_COFINS NOT IN ('04','05','06','07','08','09') THEN TO_CHAR(X.BASE_COFINS, 'FM999999999990.00') END vBC_S07,",
        "       CASE WHEN X.CST_COFINS NOT IN ('04','05','06','07','08','09') THEN TO_CHAR(X.ALIQUOTA_COFINS, 'FM990.00') END pcofins_S08,",
        "       CASE WHEN X.CST_COFINS NOT IN ('04','05','06','07','08','09') THEN TO_CHAR(X.VALOR_COFINS, 'FM999999999990.00') END vcofins_S11,",
        "       NULL qBCProd_S09, NULL vAliqProd_S10, NULL cProdANP_L102, NULL UFCons_L120, X.VALOR_TRIBUTOS vTotTrib_M02,",
        "       NULL UFCons_LA06, NULL cProdANP_LA02, NULL descANP_LA03, NULL pBio_LA17, NULL nRECOPI_LB01,",
        "       CASE WHEN X.DIFAL = 1 THEN TO_CHAR(X.BASE_ICMS_UF_DEST, 'FM999999999990.00') END vBCUFDest_NA03,",
        "       CASE WHEN X.DIFAL = 1 AND X.V3 = 0 AND X.VALOR_FCP_UF_DEST <> 0",
        "            THEN TO_CHAR(X.BASE_ICMS_UF_DEST, 'FM999999999990.00') END vBCFCPUfDest_NA04,",
        "       CASE WHEN X.DIFAL = 1 THEN TO_CHAR(X.PERC_FCP, 'FM990.00') END pFCPUFDest_NA05,",
        "       CASE WHEN X.DIFAL = 1 THEN TO_CHAR(X.ALIQ_ICMS_INTERNA_UF_DESTINO, 'FM990.00') END pICMSUFDest_NA07,",
        "       CASE WHEN X.DIFAL = 1 THEN TO_CHAR(X.ALIQUOTA_ICMS_INTER, 'FM990.00') END pICMSInter_NA09,",
        "       CASE WHEN X.DIFAL = 1 THEN TO_CHAR(X.PERCENTUAL_ICMS_INTER_PART, 'FM990.00') END pICMSInterPart_NA11,",
        "       CASE WHEN X.DIFAL = 1 THEN TO_CHAR(X.VALOR_FCP_UF_DEST, 'FM999999999990.00') END vFCPUFDest_NA13,",
        "       CASE WHEN X.DIFAL = 1 THEN TO_CHAR(X.VALOR_ICMS_UF_DEST, 'FM999999999990.00') END vICMSUFDest_NA15,",
        "       CASE WHEN X.DIFAL = 1 THEN TO_CHAR(X.VALOR_ICMS_UF_REMET, 'FM999999999990.00') END vICMSUFRemet_NA17,",
        "       CASE WHEN X.V3 = 1 THEN X.PEDIDO_CLIENTE END xPED_I30,",
        "       CASE WHEN X.V3 = 1 AND X.PEDIDO_CLIENTE IS NOT NULL THEN TO_CHAR(X.NUMERO_ITEM_PEDIDO_CLIENTE) END nItemPed_I31,",
        "       CASE WHEN X.V3 = 0 THEN X.PEDIDO_CLIENTE END xPED_I60,",
        "       CASE WHEN X.V3 = 0 AND X.PEDIDO_CLIENTE IS NOT NULL THEN TO_CHAR(X.NUMERO_ITEM_PEDIDO_CLIENTE) END nItemPed_I61,",
        "       X.ID_ITEM_NOTA -- the join key: it must stay the last column",
        "  FROM (SELECT I.*,",
        "               CASE WHEN SUBSTR(P.VERSAO_XML, 1, 1) = '3' THEN 1 ELSE 0 END V3,",
        "               CASE WHEN SUBSTR(P.VERSAO_XML, 1, 1) <> '3' AND I.CST_ICMS = '051' AND I.ICMS_DIFERIDO > 0",
        "                    THEN 1 ELSE 0 END DIFERIMENTO,",
        "               CASE WHEN TRELM_PDV.DATAVIGENCIANOTATECNICA('2019.001', 1.62, :EMPRESA, :MODELO_DOC, :AMBIENTE) <= TRUNC(SYSDATE)",
        "                    THEN 1 ELSE 0 END NT2019001,",
        "               CASE WHEN TRELM_PDV.DATAVIGENCIANOTATECNICA('2020.005', 1.20, :EMPRESA, :MODELO_DOC, :AMBIENTE) <= TRUNC(SYSDATE)",
        "                    THEN 1 ELSE 0 END NT2020005,",
        // Simplified regime: the item's CSOSN replaces its CST; the credit for 101, 201 and 900.
        "               CASE WHEN V.CRT_EMIT = 1 AND I.CSOSN IS NOT NULL THEN 1 ELSE 0 END SIMPLES,",
        "               CASE WHEN V.CRT_EMIT = 1 AND I.CSOSN IN ('101', '201', '900') AND I.VALOR_CREDITO_SN > 0",
        "                    THEN 1 ELSE 0 END CREDITO_SN,",
        "               CASE WHEN I.BASE_ICMS_ST > 0 OR I.VALOR_ICMS_ST > 0 THEN 1 ELSE 0 END ST,",
        "               CASE WHEN SUBSTR(P.VERSAO_XML, 1, 1) <> '3' AND I.VALOR_FCP_ST > 0 THEN 1 ELSE 0 END FCPST,",
        // The destination-state group follows the header's: a final consumer without state
        // registration in another state (any recipient with those amounts in version 3).
        "               CASE WHEN I.ALIQ_ICMS_INTERNA_UF_DESTINO > 0",
        "                     AND (SUBSTR(P.VERSAO_XML, 1, 1) = '3' OR (V.ID_DEST = 2 AND V.IND_FINAL = 1 AND V.IND_IE = 9))",
        "                    THEN 1 ELSE 0 END DIFAL,",
        "               (SELECT CASE WHEN LENGTH(TRIM(PE.PEDIDO_CLIENTE)) > 0 THEN TRIM(PE.PEDIDO_CLIENTE) END",
        "                  FROM TRELM_VEN.PEDIDO PE",
        "                 WHERE PE.SEQUENCIAL_PEDIDO = NVL((SELECT MIN(S.SEQUENCIAL_PEDIDO) FROM TRELM_MAT.NOTA_SAIDA S",
        "                                                   WHERE S.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL),",
        "                                                  N.SEQUENCIAL_PEDIDO)) PEDIDO_CLIENTE",
        "          FROM TRELM_NFE.VW_ITEM_NFE2 I",
        "          JOIN TRELM_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = :EMPRESA",
        "          JOIN TRELM_NFE.VW_NFE2 V ON V.ID_NOTA = I.ID_NOTA_FISCAL",
        "          JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL",
        "         WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL) X",
        " ORDER BY X.NUMERO_ITEM",
    };
}

QStringList SqlTagsNFeItemDI()
{
    return {
        "SELECT /*Q_TagsNFeItemDI*/ I.NUMERO_DI nDI_I19, TO_CHAR(I.DATA_DI, 'YYYY-MM-DD') dDI_I20,",
        "       I.LOCAL_DESEMBARACO xLocDesemb_I21, I.UF_DESEMBARACO UFDesemb_I22, NULL ufTerceiro_I23e,",
        "       TO_CHAR(I.DATA_DESEMBARACO, 'YYYY-MM-DD') dDesemb_I23, TO_CHAR(I.VIA_TRANSPORTE) tpViaTransp_I23a,",
        "       TO_CHAR(I.VALOR_AFRMM, 'FM999999999990.00') vAFRMM_I23b, TO_CHAR(I.TIPO_INTERMEDIO) tpIntermedio_I23c,",
        "       NULL cnpj_I23d, NULL CPF_I23d1, I.CODIGO_EXPORTADOR cExportador_I24,",
        "       I.ID_ITEM_NOTA -- the join key: it must stay the last column",
        "  FROM TRELM_NFE.VW_ITEM_NFE2 I",
        "  JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL",
        " WHERE I.ID_ITEM_NOTA = :ID_ITEM_NOTA AND N.TIPO_DOCUMENTO = 0 AND I.NUMERO_DI IS NOT NULL",
    };
}

QStringList SqlTagsNFeItemDIAdicoes()
{
    return {
        "SELECT /*Q_TagsNFeItemDIAdicoes*/ TO_CHAR(A.NUMERO_ADICAO) nAdicao_I26,",
        "       TO_CHAR(ROW_NUMBER() OVER (ORDER BY A.NUMERO_ADICAO, A.ID_ITEM_NOTA_ADICAO)) nSeqAdic_I27,",
        "       A.CODIGO_FABRICANTE cFabricante_I28,",
        "       CASE WHEN NVL(A.VALOR_DESCONTO, 0) <> 0 THEN TO_CHAR(A.VALOR_DESCONTO, 'FM999999999990.00') END vDescDI_I29,",
        "       A.NUMERO_DRAWBACK nDraw_I29a,",
        "       A.ID_ITEM_NOTA -- the join key: it must stay the last column",
        "  FROM TRELM_NFE.ITEM_NOTA_ADICAO A",
        " WHERE A.ID_ITEM_NOTA = :ID_ITEM_NOTA",
        " ORDER BY A.NUMERO_ADICAO, A.ID_ITEM_NOTA_ADICAO",
    };
}

QStringList SqlTagsNFeItemCredPresumido()
{
    return {
        "SELECT /*Q_TagsNFeItemCredPresumido*/ I.CODIGO_CREDITO_PRESUMIDO cCredPresumido_I05h,",
        "       TO_CHAR(I.PERCENTUAL_CREDITO_PRESUMIDO, 'FM990.0000') pCredPresumido_I05i,",
        "       TO_CHAR(I.VALOR_CREDITO_PRESUMIDO, 'FM999999999990.00') vCredPresumido_I05j,",
        "       I.ID_ITEM_NOTA -- the join key: it must stay the last column",
        "  FROM TRELM_NFE.VW_ITEM_NFE2 I",
        "  JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL",
        "  JOIN TRELM_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        " WHERE I.ID_ITEM_NOTA = :ID_ITEM_NOTA AND I.VALOR_CREDITO_PRESUMIDO > 0",
        "   AND SUBSTR(P.VERSAO_XML, 1, 1) <> '3'",
        "   AND TRELM_PDV.DATAVIGENCIANOTATECNICA('2019.001', 1.62, N.CODIGO_EMPRESA, :MODELO_DOC, :AMBIENTE) <= TRUNC(SYSDATE)",
    };
}

// The incoming invoice of the same supplier that an incoming note complements: by key when its
// note is authorised, else by its identifying fields (only with the supplier's 14-digit CNPJ).
QStringList SqlTagsNFeRefComplementoEntrada()
{
    return {
        "SELECT /*Q_TagsNFeRefComplementoEntrada*/ CASE WHEN X.SITUACAO = 'A' THEN X.CHAVE_ACESSO END refNFe_BA02,",
        "       CASE WHEN NVL(X.SITUACAO, ' ') <> 'A' THEN TRELM_NFE.CODIGO_UF(X.UF) END cUF_BA04,",
        "       CASE WHEN NVL(X.SITUACAO, ' ') <> 'A' THEN TO_CHAR(X.DATA_EMISSAO, 'YYMM') END AAMM_BA05,",
        "       CASE WHEN NVL(X.SITUACAO, ' ') <> 'A' THEN X.CNPJ END CNPJ_BA06,",
        "       CASE WHEN NVL(X.SITUACAO, ' ') <> 'A' THEN '01' END mod_BA07,",
        "       CASE WHEN NVL(X.SITUACAO, ' ') <> 'A' THEN",
        "            CASE WHEN NVL(LENGTH(TRIM(TRANSLATE(NVL(X.SERIE, 'X'), '0123456789', '          '))), 0) = 0",
        "                 THEN TRIM(X.SERIE) ELSE '0' END END serie_BA08,",
        "       CASE WHEN NVL(X.SITUACAO, ' ') <> 'A' THEN X.NUMERO END nNF_BA09,",
        "       X.ID_NOTA -- the join key: it must stay the last column",
        "  FROM (SELECT N.ID_NOTA_FISCAL ID_NOTA, R.SITUACAO, R.CHAVE_ACESSO, F.UF, RE.DATA_EMISSAO,",
        "               TRELM.SO_NUMERO(F.CGC) CNPJ, RE.SERIE, TO_CHAR(RE.NOTA_ENTRADA) NUMERO",
        "          FROM TRELM_NFE.NOTA_FISCAL N",
        "          JOIN TRELM_MAT.NOTA_ENTRADA E ON E.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA",
        "          JOIN TRELM_MAT.NOTA_ENTRADA RE ON RE.CODIGO_FORNECEDOR = E.CODIGO_FORNECEDOR",
        "                                        AND TO_CHAR(RE.NOTA_ENTRADA) = TO_CHAR(E.NOTA_COMPLEMENTO)",
        "                                        AND NVL(RE.SERIE, ' ') = NVL(E.SERIE_COMPLEMENTO, ' ')",
        "                                        AND RE.SEQUENCIAL_NOTA_ENTRADA <> E.SEQUENCIAL_NOTA_ENTRADA",
        "          LEFT JOIN TRELM_NFE.NOTA_FISCAL R ON R.ID_NOTA_FISCAL = RE.ID_NOTA_FISCAL",
        "          LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = RE.CODIGO_FORNECEDOR",
        "         WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND N.TIPO_DOCUMENTO = 0) X",
        " WHERE X.SITUACAO = 'A' OR LENGTH(X.CNPJ) = 14",
    };
}

// Returned documents: by key when there is one, else by their identifying fields; the layout-2
// keys (refNFe_B13 ...) for a company still on that layout.
QStringList SqlTagsNFeRefDevolucao()
{
    return {
        "SELECT /*Q_TagsNFeRefDevolucao*/",
        "       CASE WHEN X.V2 = 1 THEN X.CHAVE_ACESSO END refNFe_B13,",
        "       CASE WHEN X.V2 = 1 AND X.CHAVE_ACESSO IS NULL THEN X.UF END cUF_B15,",
        "       CASE WHEN X.V2 = 1 AND X.CHAVE_ACESSO IS NULL THEN X.AAMM END AAMM_B16,",
        "       CASE WHEN X.V2 = 1 AND X.CHAVE_ACESSO IS NULL THEN X.CNPJ END CNPJ_B17,",
        "       CASE WHEN X.V2 = 1 AND X.CHAVE_ACESSO IS NULL THEN X.MODELO END mod_B18,",
        "       CASE WHEN X.V2 = 1 AND X.CHAVE_ACESSO IS NULL THEN X.SERIE END serie_B19,",
        "       CASE WHEN X.V2 = 1 AND X.CHAVE_ACESSO IS NULL THEN X.NUMERO END nNF_B20,",
        "       CASE WHEN X.V2 = 0 THEN X.CHAVE_ACESSO END refNFe_BA02,",
        "       CASE WHEN X.V2 = 0 AND X.CHAVE_ACESSO IS NULL THEN X.UF END cUF_BA04,",
        "       CASE WHEN X.V2 = 0 AND X.CHAVE_ACESSO IS NULL THEN X.AAMM END AAMM_BA05,",
        "       CASE WHEN X.V2 = 0 AND X.CHAVE_ACESSO IS NULL THEN X.CNPJ END CNPJ_BA06,",
        "       CASE WHEN X.V2 = 0 AND X.CHAVE_ACESSO IS NULL THEN X.MODELO END mod_BA07,",
        "       CASE WHEN X.V2 = 0 AND X.CHAVE_ACESSO IS NULL THEN X.SERIE END serie_BA08,",
        "       CASE WHEN X.V2 = 0 AND X.CHAVE_ACESSO IS NULL THEN X.NUMERO END nNF_BA09,",
        "       X.ID_NOTA -- the join key: it must stay the last column",
        // The key names an NF-e (model 55, by the row or by the key itself) or a note issued here;
        // any other returned document is named by its fields.
        "  FROM (SELECT D.ID_NOTA_FISCAL ID_NOTA, D.ID_NOTA_FISCAL_DEVOLUCAO,",
        "               CASE WHEN NVL(D.MODELO, SUBSTR(TRIM(D.CHAVE_ACESSO), 21, 2)) = '55'",
        "                      OR EXISTS (SELECT 1 FROM TRELM_NFE.NOTA_FISCAL NR",
        "                                  WHERE TRIM(NR.CHAVE_ACESSO) = TRIM(D.CHAVE_ACESSO))",
        "                      OR EXISTS (SELECT 1 FROM TRELM_MAT.NOTA_SAIDA SR",
        "                                  WHERE TRIM(SR.CHAVE_ACESSO_NFE) = TRIM(D.CHAVE_ACESSO))",
        "                    THEN TRIM(D.CHAVE_ACESSO) END CHAVE_ACESSO, TRELM_NFE.CODIGO_UF(D.UF) UF,",
        "               TO_CHAR(D.DATA_EMISSAO, 'YYMM') AAMM, D.CNPJ, NVL(D.MODELO, '01') MODELO,",
        "               NVL(D.SERIE, '0') SERIE, TO_CHAR(D.NUMERO) NUMERO,",
        "               CASE WHEN SUBSTR(P.VERSAO_XML, 1, 1) = '2' THEN 1 ELSE 0 END V2",
        "          FROM TRELM_NFE.NOTA_FISCAL_DEVOLUCAO D",
        "          JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL",
        "          JOIN TRELM_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        "         WHERE D.ID_NOTA_FISCAL = :ID_NOTA) X",
        " ORDER BY X.ID_NOTA_FISCAL_DEVOLUCAO",
    };
}

QStringList SqlTagsNFeRefEntradaDocumentos()
{
    return {
        "SELECT /*Q_TagsNFeRefEntradaDocumentos*/ TRIM(D.CHAVE_ACESSO) refNFe_BA02,",
        "       N.ID_NOTA_FISCAL -- the join key: it must stay the last column",
        "  FROM TRELM_NFE.NOTA_FISCAL N",
        "  JOIN TRELM_MAT.NOTA_ENTRADA_DOCUMENTOS D ON D.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA",
        " WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND N.TIPO_DOCUMENTO = 0 AND TRIM(D.CHAVE_ACESSO) IS NOT NULL",
        "   AND NOT EXISTS (SELECT 1 FROM TRELM_NFE.NOTA_FISCAL_DEVOLUCAO R",
        "                    WHERE R.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND TRIM(R.CHAVE_ACESSO) = TRIM(D.CHAVE_ACESSO))",
        " ORDER BY D.ID_NOTA_ENTRADA_DOCUMENTOS",
    };
}

// The documents listed for an outgoing note (a note of the system by its own key), then the batch
// remittances its items were exported from, each key once.
QStringList SqlTagsNFeRefSaidaDocumentos()
{
    return {
        "SELECT /*Q_TagsNFeRefSaidaDocumentos*/ Y.CHAVE refNFe_BA02,",
        "       Y.ID_NOTA_FISCAL -- the join key: it must stay the last column",
        "  FROM (SELECT 1 ORDEM, D.ID_NOTA_SAIDA_DOCUMENTOS ID, N.ID_NOTA_FISCAL,",
        "               NVL(TRIM(R.CHAVE_ACESSO), TRIM(D.CHAVE_ACESSO)) CHAVE",
        "          FROM TRELM_NFE.NOTA_FISCAL N",
        "          JOIN TRELM_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
        "          JOIN TRELM_MAT.NOTA_SAIDA_DOCUMENTOS D ON D.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA",
        "          LEFT JOIN TRELM_NFE.NOTA_FISCAL R ON R.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL_REFERENCIADA",
        "         WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND N.TIPO_DOCUMENTO = 1",
        "        UNION ALL",
        "        SELECT 2, MIN(X.ID_ITEM_NOTA_EXPORTACAO), N.ID_NOTA_FISCAL, TRIM(E.CHAVE_ACESSO_NFE)",
        "          FROM TRELM_NFE.NOTA_FISCAL N",
        "          JOIN TRELM_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
        "          JOIN TRELM_MAT.ITEM_NOTA_SERVICO V ON V.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA",
        "          JOIN TRELM_MAT.ITEM_NOTA_EXPORTACAO X ON X.SEQUENCIAL_ITEM_NOTA_SERVICO = V.SEQUENCIAL_ITEM_NOTA_SERVICO",
        "          JOIN TRELM_MAT.NOTA_SAIDA E ON E.SEQUENCIAL_NOTA_SAIDA = X.SEQUENCIAL_NOTA_SAIDA",
        "         WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND N.TIPO_DOCUMENTO = 1",
        "           AND E.SEQUENCIAL_NOTA_SAIDA <> S.SEQUENCIAL_NOTA_SAIDA",
        "           AND NOT EXISTS (SELECT 1 FROM TRELM_MAT.NOTA_SAIDA_DOCUMENTOS L",
        "                            LEFT JOIN TRELM_NFE.NOTA_FISCAL LR ON LR.ID_NOTA_FISCAL = L.ID_NOTA_FISCAL_REFERENCIADA",
        "                            WHERE L.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA",
        "                              AND NVL(TRIM(LR.CHAVE_ACESSO), TRIM(L.CHAVE_ACESSO)) = TRIM(E.CHAVE_ACESSO_NFE))",
        "         GROUP BY N.ID_NOTA_FISCAL, TRIM(E.CHAVE_ACESSO_NFE)) Y",
        " WHERE Y.CHAVE IS NOT NULL",
        " ORDER BY Y.ORDEM, Y.ID",
    };
}

QStringList SqlTagsNFeRefNotasProdutor()
{
    return {
        "SELECT /*Q_TagsNFeRefNotasProdutor*/ X.CHAVE_ACESSO refNFe_BA02,",
        "       CASE WHEN X.CHAVE_ACESSO IS NULL THEN X.UF END cUF_BA11,",
        "       CASE WHEN X.CHAVE_ACESSO IS NULL THEN X.AAMM END AAMM_BA12,",
        "       CASE WHEN X.CHAVE_ACESSO IS NULL AND LENGTH(X.DOCUMENTO) = 14 THEN X.DOCUMENTO END CNPJ_BA13,",
        "       CASE WHEN X.CHAVE_ACESSO IS NULL AND LENGTH(X.DOCUMENTO) < 14 THEN X.DOCUMENTO END CPF_BA14,",
        "       CASE WHEN X.CHAVE_ACESSO IS NULL THEN NVL(X.INSCRICAO_ESTADUAL, 'ISENTO') END IE_BA15,",
        "       CASE WHEN X.CHAVE_ACESSO IS NULL THEN X.MODELO END mod_BA16,",
        "       CASE WHEN X.CHAVE_ACESSO IS NULL THEN X.SERIE END serie_BA17,",
        "       CASE WHEN X.CHAVE_ACESSO IS NULL THEN TO_CHAR(X.NUMERO) END nNF_BA18,",
        "       X.ID_NOTA_FISCAL -- the join key: it must stay the last column",
        "  FROM TRELM_NFE.VW_NOTA_FISCAL_PRODUTOR2 X",
        " WHERE X.ID_NOTA_FISCAL = :ID_NOTA",
        " ORDER BY X.NUMERO, X.ID_NOTA_FISCAL_PRODUTOR",
    };
}

QStringList SqlNfRefExportacaoIndireta()
{
    return {
        "SELECT /*Q_nfRef_Exportacao_indireta*/ X.CHAVE refNFe_BA02,",
        "       X.ID_NOTA_FISCAL -- the join key: it must stay the last column",
        // The NF-e received for the export, wherever the export names them: the note's exported
        // items, those of its service items, those of its order items, and the order items'
        // containers of indirect export.
        "  FROM (SELECT DISTINCT K.ID_NOTA_FISCAL, K.CHAVE",
        "          FROM (SELECT N.ID_NOTA_FISCAL, TRIM(E.CHAVE_ACESSO_NFE) CHAVE",
        "                  FROM TRELM_NFE.NOTA_FISCAL N",
        "                  JOIN TRELM_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
        "                  JOIN TRELM_MAT.ITEM_NOTA_EXPORTACAO X ON X.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA",
        "                  JOIN TRELM_MAT.NOTA_ENTRADA E ON E.SEQUENCIAL_NOTA_ENTRADA = X.SEQUENCIAL_NOTA_ENTRADA",
        "                 WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND N.TIPO_DOCUMENTO = 1",
        "                UNION ALL",
        "                SELECT N.ID_NOTA_FISCAL, TRIM(E.CHAVE_ACESSO_NFE)",
        "                  FROM TRELM_NFE.NOTA_FISCAL N",
        "                  JOIN TRELM_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
        "                  JOIN TRELM_MAT.ITEM_NOTA_SERVICO V ON V.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA",
        "                  JOIN TRELM_MAT.ITEM_NOTA_EXPORTACAO X ON X.SEQUENCIAL_ITEM_NOTA_SERVICO = V.SEQUENCIAL_ITEM_NOTA_SERVICO",
        "                  JOIN TRELM_MAT.NOTA_ENTRADA E ON E.SEQUENCIAL_NOTA_ENTRADA = X.SEQUENCIAL_NOTA_ENTRADA",
        "                 WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND N.TIPO_DOCUMENTO = 1",
        "                UNION ALL",
        "                SELECT N.ID_NOTA_FISCAL, TRIM(E.CHAVE_ACESSO_NFE)",
        "                  FROM TRELM_NFE.NOTA_FISCAL N",
        "                  JOIN TRELM_NFE.ITEM_NOTA I ON I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
        "                  JOIN TRELM_VEN.ITEM_PEDIDO_EXPORTACAO X ON X.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO",
        "                  JOIN TRELM_MAT.NOTA_ENTRADA E ON E.SEQUENCIAL_NOTA_ENTRADA = X.SEQUENCIAL_NOTA_ENTRADA",
        "                 WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND N.TIPO_DOCUMENTO = 1",
        "                UNION ALL",
        "                SELECT N.ID_NOTA_FISCAL, TRIM(CE.CHAVE_ACESSO_NFE)",
        "                  FROM TRELM_NFE.NOTA_FISCAL N",
        "                  JOIN TRELM_NFE.ITEM_NOTA I ON I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
        "                  JOIN TRELM_VEN.CONTAINER_EXPORT_INDIRETA CE ON CE.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO",
        "                 WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND N.TIPO_DOCUMENTO = 1) K",
        "         WHERE K.CHAVE IS NOT NULL) X",
        " ORDER BY X.CHAVE",
    };
}

// A return of goods sent for an indirect export: the returned remittance is one of the note's
// returned documents (by its key); its incoming invoices are referenced too.
QStringList SqlTagsNFeRefDevolucaoExportIndireta()
{
    return {
        "SELECT /*Q_TagsNFeRefDevolucaoExportIndireta*/ X.CHAVE refNFe_BA02,",
        "       X.ID_NOTA_FISCAL -- the join key: it must stay the last column",
        "  FROM (SELECT DISTINCT D.ID_NOTA_FISCAL, TRIM(E.CHAVE_ACESSO_NFE) CHAVE",
        "          FROM TRELM_NFE.NOTA_FISCAL_DEVOLUCAO D",
        "          JOIN TRELM_MAT.NOTA_SAIDA S ON TRIM(S.CHAVE_ACESSO_NFE) = TRIM(D.CHAVE_ACESSO)",
        "          JOIN TRELM_MAT.ITEM_NOTA_EXPORTACAO X ON X.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA",
        "          JOIN TRELM_MAT.NOTA_ENTRADA E ON E.SEQUENCIAL_NOTA_ENTRADA = X.SEQUENCIAL_NOTA_ENTRADA",
        "         WHERE D.ID_NOTA_FISCAL = :ID_NOTA AND TRIM(E.CHAVE_ACESSO_NFE) IS NOT NULL",
        "           AND NOT EXISTS (SELECT 1 FROM TRELM_NFE.NOTA_FISCAL_DEVOLUCAO R",
        "                            WHERE R.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL",
        "                              AND TRIM(R.CHAVE_ACESSO) = TRIM(E.CHAVE_ACESSO_NFE))) X",
        " ORDER BY X.CHAVE",
    };
}

QStringList SqlTagsNFeRefECF()
{
    return {
        "SELECT /*Q_TagsNFeRefECF*/ '2D' mod_BA21, LPAD(TO_CHAR(S.CODIGO_PDV), 3, '0') nECF_BA22,",
        "       TO_CHAR(S.NUMERO_CUPOM_FISCAL) nCOO_BA23,",
        "       N.ID_NOTA_FISCAL -- the join key: it must stay the last column",
        "  FROM TRELM_NFE.NOTA_FISCAL N",
        "  JOIN TRELM_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
        " WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND N.TIPO_DOCUMENTO = 1 AND S.ID_CUPOM IS NULL",
        "   AND NVL(S.NUMERO_CUPOM_FISCAL, 0) > 0",
    };
}

QStringList SqlTagsNFeRefCupom()
{
    return {
        "SELECT /*Q_TagsNFeRefCupom*/ TRIM(C.CHAVE_ACESSO) refNFe_BA02,",
        "       N.ID_NOTA_FISCAL -- the join key: it must stay the last column",
        "  FROM TRELM_NFE.NOTA_FISCAL N",
        "  JOIN TRELM_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
        "  JOIN TRELM_PDV.CUPOM C ON C.ID_CUPOM = S.ID_CUPOM",
        " WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND N.TIPO_DOCUMENTO = 1 AND TRIM(C.CHAVE_ACESSO) IS NOT NULL",
    };
}

QStringList SqlTagsNFeFatura()
{
    return {
        "SELECT /*Q_TagsNFeFatura*/ F.NFAT nFat_Y03, TO_CHAR(F.VORIG, 'FM999999999990.00') vOrig_Y04,",
        "       CASE WHEN :AMBIENTE = 2 OR TRUNC(SYSDATE) >= TO_DATE('03/09/2018', 'DD/MM/YYYY') OR F.VDESC <> 0",
        "            THEN TO_CHAR(F.VDESC, 'FM999999999990.00') END vDesc_Y05,",
        "       TO_CHAR(F.VORIG - F.VDESC, 'FM999999999990.00') vLiq_Y06,",
        "       F.ID_NOTA_FISCAL -- the join key: it must stay the last column",
        "  FROM TRELM_NFE.VW_FATURA2 F",
        " WHERE F.ID_NOTA_FISCAL = :ID_NOTA AND F.VDUP > 0",
        " ORDER BY F.DATA_VENCIMENTO, F.NDUP",
    };
}

QStringList SqlTagsNFeDuplicatas()
{
    return {
        "SELECT /*Q_TagsNFeDuplicatas*/ LPAD(TO_CHAR(ROW_NUMBER() OVER (ORDER BY F.DATA_VENCIMENTO, F.NDUP, F.VDUP)), 3, '0') nDup_Y08,",
        "       TO_CHAR(F.DATA_VENCIMENTO, 'YYYY-MM-DD') dVenc_Y09, TO_CHAR(F.VDUP, 'FM999999999990.00') vDup_Y10,",
        "       F.ID_NOTA_FISCAL -- the join key: it must stay the last column",
        "  FROM TRELM_NFE.VW_FATURA2 F",
        " WHERE F.ID_NOTA_FISCAL = :ID_NOTA AND F.VDUP > 0",
        " ORDER BY 1, 2, 3",
    };
}

// The note's foreign-trade row; without one, a hand-typed export note (CFOP 7xxx) leaves the
// country through its port of shipment when it complements another (purpose 2) or is a normal
// note of an export category.
QStringList SqlTagsNFeExportacao()
{
    return {
        "SELECT /*Q_TagsNFeExportacao*/ X.UF UFSaidaPais_ZA02, X.LOCAL xLocExporta_ZA03,",
        "       NULL UFEmbarq_ZA02, NULL xLocEmbarq_ZA03,",
        "       X.ID_NOTA_FISCAL -- the join key: it must stay the last column",
        "  FROM (SELECT 1 ORDEM, C.ID_NOTA_FISCAL, C.UF_SAIDA_PAIS UF, C.LOCAL_EXPORTACAO LOCAL",
        "          FROM TRELM_NFE.VW_COMERCIO_EXTERIOR2 C",
        "         WHERE C.ID_NOTA_FISCAL = :ID_NOTA",
        "        UNION ALL",
        "        SELECT 2, N.ID_NOTA_FISCAL, UPPER(TRIM(PO.UF)), TRIM(PO.DESCRICAO)",
        "          FROM TRELM_NFE.NOTA_FISCAL N",
        "          JOIN TRELM_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
        "          JOIN TRELM_VEN.PORTO PO ON PO.SEQUENCIAL_PORTO = S.SEQUENCIAL_PORTO",
        "          LEFT JOIN TRELM_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA",
        "         WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND N.TIPO_DOCUMENTO = 1 AND N.ORIGEM = 'A'",
        "           AND (SELECT SUBSTR(MAX(I.CFOP), 1, 1) FROM TRELM_NFE.ITEM_NOTA I",
        "                 WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) = '7'",
        "           AND (N.FINALIDADE_EMISSAO = 2 OR (N.FINALIDADE_EMISSAO = 1 AND CP.SUB_OPERACAO = 'EXP'))",
        "           AND NOT EXISTS (SELECT 1 FROM TRELM_NFE.VW_COMERCIO_EXTERIOR2 C WHERE C.ID_NOTA_FISCAL = :ID_NOTA)) X",
        " ORDER BY X.ORDEM",
    };
}

// The candidates in name order: the branch office's observation of the order ("Filial"), the
// settlement's early-slaughter map ("Precoce_MS") and the container's cover value
// ("ValorContainer"); the builder writes the first.
QStringList SqlObsCont()
{
    return {
        "SELECT /*Q_ObsCont*/ X.XCAMPO xCampo_Z05, X.XTEXTO xTexto_Z06, X.CHAVE",
        "  FROM (SELECT 'Filial' XCAMPO, TRIM(P.OBS_CONT) XTEXTO, 1 CHAVE",
        "          FROM TRELM_NFE.NOTA_FISCAL N",
        "          JOIN TRELM_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
        "          JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NVL(S.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_PEDIDO)",
        "         WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND N.TIPO_DOCUMENTO = 1 AND N.ORIGEM = 'F'",
        "        UNION",
        "        SELECT 'Precoce_MS' XCAMPO, TRIM(TRELM_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE(A.ID_ACERTO)) XTEXTO, 1 CHAVE",
        "          FROM TRELM_NFE.NOTA_FISCAL N",
        "          JOIN TRELM_PEC.ACERTO A ON A.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA",
        "         WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND N.TIPO_DOCUMENTO = 0",
        "        UNION",
        "        SELECT 'ValorContainer' XCAMPO, TO_CHAR(S.VALOR_COBERTURA_CONTAINER, 'FM999999999990.00') XTEXTO, 1 CHAVE",
        "          FROM TRELM_NFE.NOTA_FISCAL N",
        "          JOIN TRELM_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
        "          JOIN TRELM_VEN.PARAMETROS_EXPORTACAO E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        "         WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND N.TIPO_DOCUMENTO = 1 AND N.ORIGEM = 'F'",
        "           AND E.INCLUI_VALOR_CONTAINER_XML = 1 AND S.VALOR_COBERTURA_CONTAINER > 0) X",
        " WHERE LENGTH(X.XTEXTO) > 0",
        " ORDER BY X.XCAMPO, X.XTEXTO",
    };
}

QStringList SqlCategoriaNotaEntrada()
{
    return {
        "SELECT N.ORIGEM, C.ATUALIZA_ESTOQUE_ENTRADA, C.TIPO_MOVIMENTACAO_CANCELAMENTO,",
        "       C.SEQUENCIAL_CATEGORIA_ENTRADA CATEGORIA, C.DESCRICAO",
        "  FROM TRELM_NFE.NOTA_FISCAL N",
        "  LEFT JOIN TRELM_MAT.NOTA_ENTRADA E ON E.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA",
        "  LEFT JOIN TRELM_MAT.CATEGORIA_NOTA_ENTRADA C",
        "         ON C.SEQUENCIAL_CATEGORIA_ENTRADA = NVL(E.SEQUENCIAL_CATEGORIA_ENTRADA, N.CATEGORIA)",
        " WHERE N.ID_NOTA_FISCAL = :ID_NOTA",
    };
}

QStringList SqlTagsNFeAutorizaXML()
{
    return {
        "SELECT /*Q_TagsNFeAutorizaXML*/",
        "       CASE WHEN LENGTH(TRELM.SO_NUMERO(E.CPF_CNPJ)) = 14 THEN TRELM.SO_NUMERO(E.CPF_CNPJ) END CNPJ_GA02,",
        "       CASE WHEN LENGTH(TRELM.SO_NUMERO(E.CPF_CNPJ)) < 14 THEN TRELM.SO_NUMERO(E.CPF_CNPJ) END CPF_GA03,",
        "       A.ID_NOTA_FISCAL -- the join key: it must stay the last column",
        "  FROM TRELM_NFE.NOTA_FISCAL_AUTORIZA_XML A",
        "  JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = A.ID_ENTIDADE",
        " WHERE A.ID_NOTA_FISCAL = :ID_NOTA",
        " ORDER BY A.ID_NOTA_FISCAL_AUTORIZA_XML",
    };
}

namespace {
QString vigente(const char* nota, const char* versao)
{
    return QStringLiteral("CASE WHEN TRELM_PDV.DATAVIGENCIANOTATECNICA('%1', %2, :EMPRESA, :MODELO_DOC, :AMBIENTE)"
                          " <= TRUNC(SYSDATE) THEN 1 ELSE 0 END")
        .arg(QLatin1String(nota), QLatin1String(versao));
}
} // namespace

QStringList SqlTagsNFePagamentoCartao()
{
    return {
        "SELECT /*Q_TagsNFePagamentoCartao*/ X.TPAG TPAG_YA02,",
        "       CASE WHEN X.TPAG = '99' AND X.NT2020006_120 = 1 THEN X.DESCRICAO_PAGAMENTO END xPag_YA02a,",
        "       TO_CHAR(NVL(X.VALOR_TOTAL, 0), 'FM999999999999990.00') VPAG_YA03,",
        "       CASE WHEN X.TIPO_DOCUMENTO = 0 THEN NULL ELSE '1' END TPINTEGRA_YA04A,",
        "       CASE WHEN X.NT2020006_110 = 1 AND X.TIPO_DOCUMENTO = 0 THEN NULL",
        "            WHEN X.NT2020006_110 = 1 AND :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED",
        "            ELSE X.CNPJ_CREDENCIADORA END CNPJ_YA05,",
        "       CASE UPPER(TRIM(X.BANDEIRA))",
        "            WHEN 'VISA' THEN '01' WHEN 'MASTERCARD' THEN '02' WHEN 'AMERICAN EXPRESS' THEN '03' WHEN 'AMEREICAN EXPRESS' THEN '03'",
        "            WHEN 'SOROCRED' THEN '04' WHEN 'DINERS CLUB' THEN '05' WHEN 'ELO' THEN '06'",
        "            WHEN 'HIPERCARD' THEN '07' WHEN 'AURA' THEN '08' WHEN 'CABAL' THEN '09' WHEN 'ALELO' THEN '10'",
        "            WHEN 'BANES CARD' THEN '11' WHEN 'CALCARD' THEN '12' WHEN 'CREDZ' THEN '13'",
        "            WHEN 'DISCOVER' THEN '14' WHEN 'GOODCARD' THEN '15' WHEN 'GREENCARD' THEN '16'",
        "            WHEN 'HIPER' THEN '17' WHEN 'JCB' THEN '18' WHEN 'MAIS' THEN '19' WHEN 'MAXVAN' THEN '20'",
        "            WHEN 'POLICARD' THEN '21' WHEN 'REDECOMPRAS' THEN '22' WHEN 'SODEXO' THEN '23'",
        "            WHEN 'VALECARD' THEN '24' WHEN 'VEROCHEQUE' THEN '25' WHEN 'VR' THEN '26' WHEN 'TICKET' THEN '27'",
        "            ELSE '99' END TBAND_YA06,",
        "       X.CODIGO_AUTORIZACAO CAUT_YA07, '0.00' VTROCO_YA09,",
        "       CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED END CNPJ_YB02,",
        "       CASE WHEN :ENVIOU_B25C = '1' THEN :ID_PERFIL END idCadIntTran_YB02,",
        "       CASE WHEN X.NT2023004 = 1 AND LENGTH(X.CNPJ_CREDENCIADORA) > 11 THEN LPAD(X.CNPJ_CREDENCIADORA, 14, '0') END CNPJPag_YA03c,",
        "       NULL UFPag_YA03d,",
        "       CASE WHEN X.NT2023004 = 1 AND X.PAIS = 5860 THEN X.CNPJ_EMIT",
        "            WHEN X.NT2023004 = 1 AND NVL(X.TIPO_PESSOA, 'J') <> 'F' THEN LPAD(X.CNPJ_EMIT, 14, '0') END CNPJReceb_YA07a,",
        "       X.ID_NOTA_FISCAL CHAVE -- the join key: it must stay the last column",
        "  FROM (SELECT N.ID_NOTA_FISCAL, N.TIPO_DOCUMENTO, N.VALOR_TOTAL, N.DESCRICAO_PAGAMENTO,",
        "               NVL(N.FORMA_PGTO_SEFAZ, '03') TPAG, TRELM.SO_NUMERO(C.CNPJ) CNPJ_CREDENCIADORA, H.BANDEIRA,",
        "               H.CODIGO_AUTORIZACAO, E.TIPO_PESSOA, TRELM.SO_NUMERO(E.CGC) CNPJ_EMIT,",
        "               (SELECT MAX(T.CODIGO_PAIS_EMPRESA) FROM TRELM.CONFIG_TRELM T) PAIS,",
        "               " + vigente("2020.006", "1.20") + " NT2020006_120,",
        "               " + vigente("2020.006", "1.10") + " NT2020006_110,",
        "               " + vigente("2023.004", "1.11") + " NT2023004",
        "          FROM TRELM_NFE.NOTA_FISCAL N",
        "          JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        // the note's order collected by card
        "          JOIN TRELM_VEN.PEDIDO PD ON PD.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
        "          JOIN TRELM_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = PD.ID_ESPECIE_COBRANCA AND EC.TIPO = 'CT'",
        "          JOIN TRELM_VEN.HISTORICO_TRANSACAO_CARTAO H ON H.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
        "          LEFT JOIN TRELM_FIN.CREDENCIADORA_CARTAO C ON C.ID_CREDENCIADORA_CARTAO = H.ID_CREDENCIADORA_CARTAO",
        "         WHERE N.ID_NOTA_FISCAL = :ID_NOTA",
        "           AND H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(H2.ID_HISTORICO_TRANSACAO_CARTAO)",
        "                                                     FROM TRELM_VEN.HISTORICO_TRANSACAO_CARTAO H2",
        "                                                    WHERE H2.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO)) X",
    };
}

QStringList SqlParteNFe()
{
    return {
        "SELECT /*Q_ParteNFe*/ X.TPAG TPAG_YA02,",
        "       CASE WHEN X.NT2020006_120 = 1 THEN X.DESCRICAO_PAGAMENTO END XPAG_YA02A,",
        "       CASE WHEN X.TPAG = '90' OR X.FINALIDADE_EMISSAO <> 1 THEN '0.00'",
        "            ELSE TO_CHAR(NVL(X.VALOR_TOTAL, 0), 'FM999999999999990.00') END VPAG_YA03,",
        "       CASE WHEN X.TIPO_DOCUMENTO = 0 THEN NULL WHEN X.TPAG IN ('03', '04') OR :ENVIOU_B25C = '1' THEN '1' END TPINTEGRA_YA04a,",
        "       CASE WHEN X.NT2020006_110 = 1 AND X.TIPO_DOCUMENTO = 1 AND :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED END CNPJ_YA05,",
        "       CASE WHEN X.TPAG = '15' AND X.NT2023004 = 1 AND LENGTH(X.CNPJ_AGENCIA) > 11 THEN LPAD(X.CNPJ_AGENCIA, 14, '0') END CNPJPag_YA03c,",
        "       CASE WHEN X.TPAG = '15' AND X.NT2023004 = 1 THEN X.UF_AGENCIA END UFPag_YA03d,",
        "       NULL CNPJReceb_YA07a,",
        "       X.ID_NOTA_FISCAL -- the join key: it must stay the last column",
        "  FROM (SELECT N.ID_NOTA_FISCAL, N.TIPO_DOCUMENTO, N.FINALIDADE_EMISSAO, N.VALOR_TOTAL, N.DESCRICAO_PAGAMENTO,",
        "               CASE WHEN N.FINALIDADE_EMISSAO = 1 AND N.TIPO_DOCUMENTO = 0 THEN NVL(N.FORMA_PGTO_SEFAZ, '99')",
        "                    WHEN N.FINALIDADE_EMISSAO = 1 THEN",
        "                         NVL(N.FORMA_PGTO_SEFAZ, CASE EC.TIPO WHEN 'AV' THEN '01' WHEN 'CH' THEN '02' WHEN 'CA' THEN '05'",
        "                                                              WHEN 'CO' THEN '15' ELSE '99' END)",
        // a complement, adjustment or return pays nothing: the authority takes only 90
        "                    ELSE '90' END TPAG,",
        "               " + vigente("2020.006", "1.20") + " NT2020006_120,",
        "               " + vigente("2020.006", "1.10") + " NT2020006_110,",
        "               " + vigente("2023.004", "1.11") + " NT2023004,",
        // the agency of the account of the outgoing invoice's first receivable
        "               TRELM.SO_NUMERO(A.CNPJ) CNPJ_AGENCIA, UPPER(A.UF) UF_AGENCIA",
        "          FROM TRELM_NFE.NOTA_FISCAL N",
        "          JOIN TRELM_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        "          LEFT JOIN TRELM_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
        "          LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = S.ID_ESPECIE_COBRANCA",
        "          LEFT JOIN TRELM_FIN.TITULO_RECEBER R",
        "                 ON R.SEQUENCIAL_TITULO_RECEBER = (SELECT MIN(R2.SEQUENCIAL_TITULO_RECEBER) FROM TRELM_FIN.TITULO_RECEBER R2",
        "                                                    WHERE R2.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA)",
        "          LEFT JOIN TRELM_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = R.SEQUENCIAL_CONTA_CORRENTE",
        "          LEFT JOIN TRELM_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA",
        "         WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND SUBSTR(NVL(P.VERSAO_XML, '4'), 1, 1) <> '3') X",
    };
}

QStringList SqlParteYB()
{
    return {"SELECT /*Q_Parte_YB*/ :CNPJ_INTERMED CNPJ_YB02, :ID_PERFIL idCadIntTran_YB03,",
            "       1 CHAVE -- the join key: it must stay the last column",
            "  FROM DUAL"};
}

QStringList SqlDadosPagamento()
{
    return {
        "SELECT X.CNPJ_INTERMED, X.ID_PERFIL, X.TIPO_DOCUMENTO, X.VIGENCIA,",
        "       CASE WHEN X.VIGENCIA IS NULL OR TRUNC(SYSDATE) < X.VIGENCIA THEN 1 ELSE 0 END ANTES_VIGENCIA,",
        "       CASE WHEN X.VIGENCIA > TO_DATE('01/01/2021', 'DD/MM/YYYY') THEN 1 ELSE 0 END VIGENCIA_2021",
        // the intermediary of the note's order category
        "  FROM (SELECT TRELM.SO_NUMERO(C.CNPJ_INTERMEDIADOR) CNPJ_INTERMED, C.IDENTIFICACAO_PERFIL ID_PERFIL,",
        "               N.TIPO_DOCUMENTO,",
        "               TRELM_PDV.DATAVIGENCIANOTATECNICA('2020.006', 1.00, N.CODIGO_EMPRESA, :MODELO_DOC, :AMBIENTE) VIGENCIA",
        "          FROM TRELM_NFE.NOTA_FISCAL N",
        "          LEFT JOIN TRELM_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA",
        "         WHERE N.ID_NOTA_FISCAL = :ID_NOTA) X",
    };
}

QStringList SqlTagsNFeItemExportacao()
{
    return {
        "SELECT /*Q_TagsNFeItemExportacao*/ C.NUMERO_DRAWBACK nDraw_I51, C.NUMERO_RE nRE_I53, NULL chNFe_I54, NULL qExport_I55,",
        "       I.ID_ITEM_NOTA -- the join key: it must stay the last column",
        "  FROM TRELM_NFE.ITEM_NOTA I",
        "  JOIN TRELM_VEN.CONTAINER_PRODUTO C ON C.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO",
        " WHERE I.ID_ITEM_NOTA = :ID_ITEM_NOTA",
        " ORDER BY C.ID_CONTAINER_PRODUTO",
    };
}

// Where the exported goods of an item came from, one row each: the incoming invoices behind an
// indirect export or the remittances to a formation batch (through the invoice's service line for
// authorised notes, through the order item for typed ones), then the order's containers marked for
// indirect export, which share the item's quantity evenly, the first taking what the four-decimal
// truncation leaves. A return takes the containers of the returned note's item of the same product.
QStringList SqlDetExportIndireta()
{
    const QString base = QStringLiteral(
        "WITH B AS (SELECT I.ID_ITEM_NOTA, I.CODIGO_MATERIAL, I.SEQUENCIAL_ITEM_PEDIDO, NVL(I.QUANTIDADE, 0) QUANTIDADE,"
        "        N.ORIGEM, S.SEQUENCIAL_NOTA_SAIDA, NVL(C.VENDA_EXPORTACAO_INDIRETA, 0) INDIRETA,"
        "        NVL(C.VENDA_EXPORTACAO_LOTE, 0) LOTE,"
        "        CASE WHEN N.FINALIDADE_EMISSAO = 4 THEN"
        "          (SELECT MIN(IR.SEQUENCIAL_ITEM_PEDIDO) FROM TRELM_NFE.NOTA_FISCAL_DEVOLUCAO D"
        "             JOIN TRELM_NFE.NOTA_FISCAL NR ON TRIM(NR.CHAVE_ACESSO) = TRIM(D.CHAVE_ACESSO)"
        "             JOIN TRELM_NFE.ITEM_NOTA IR ON IR.ID_NOTA_FISCAL = NR.ID_NOTA_FISCAL"
        "                                        AND IR.CODIGO_PRODUTO = I.CODIGO_PRODUTO"
        "            WHERE D.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL)"
        "        ELSE I.SEQUENCIAL_ITEM_PEDIDO END ITEM_PEDIDO_CONTAINER"
        "   FROM TRELM_NFE.ITEM_NOTA I"
        "   JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL"
        "   JOIN TRELM_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
        "   JOIN TRELM_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA"
        "   LEFT JOIN TRELM_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"
        "  WHERE I.ID_ITEM_NOTA = :ID_ITEM_NOTA AND N.TIPO_DOCUMENTO = 1 AND C.SUB_OPERACAO = 'EXP'"
        "    AND SUBSTR(NVL(P.VERSAO_XML, '4'), 1, 1) <> '2')");
    return {
        base,
        "SELECT /*Q_DetExportIndireta*/ Y.NRE nRE_I53, Y.CHAVE chNFe_I54, TO_CHAR(Y.QTD, 'FM99999999990.0000') qExport_I55,",
        "       Y.ID_ITEM_NOTA -- the join key: it must stay the last column",
        "  FROM (SELECT 1 ORDEM, X.ID_ITEM_NOTA_EXPORTACAO ID, SUBSTR(X.NUMERO_RE, 1, 12) NRE,",
        "               TRIM(E.CHAVE_ACESSO_NFE) CHAVE, X.QUANTIDADE_EXPORTADA QTD, B.ID_ITEM_NOTA",
        "          FROM B",
        "          JOIN TRELM_MAT.ITEM_NOTA_EXPORTACAO X ON X.SEQUENCIAL_NOTA_SAIDA = B.SEQUENCIAL_NOTA_SAIDA",
        "                                             AND X.CODIGO_MATERIAL = B.CODIGO_MATERIAL",
        "          JOIN TRELM_MAT.NOTA_ENTRADA E ON E.SEQUENCIAL_NOTA_ENTRADA = X.SEQUENCIAL_NOTA_ENTRADA",
        "         WHERE B.ORIGEM = 'A' AND B.INDIRETA = 1",
        "        UNION ALL",
        "        SELECT 2, X.ID_ITEM_NOTA_EXPORTACAO, SUBSTR(X.NUMERO_RE, 1, 12), TRIM(R.CHAVE_ACESSO_NFE),",
        "               X.QUANTIDADE_EXPORTADA, B.ID_ITEM_NOTA",
        "          FROM B",
        "          JOIN TRELM_MAT.ITEM_NOTA_SERVICO V ON V.SEQUENCIAL_NOTA_SAIDA = B.SEQUENCIAL_NOTA_SAIDA",
        "                                          AND V.CODIGO_MATERIAL = B.CODIGO_MATERIAL",
        "          JOIN TRELM_MAT.ITEM_NOTA_EXPORTACAO X ON X.SEQUENCIAL_ITEM_NOTA_SERVICO = V.SEQUENCIAL_ITEM_NOTA_SERVICO",
        "          JOIN TRELM_MAT.NOTA_SAIDA R ON R.SEQUENCIAL_NOTA_SAIDA = X.SEQUENCIAL_NOTA_SAIDA",
        "         WHERE B.ORIGEM = 'A' AND B.LOTE = 1 AND X.SEQUENCIAL_NOTA_SAIDA <> B.SEQUENCIAL_NOTA_SAIDA",
        "        UNION ALL",
        "        SELECT 3, X.ID_ITEM_PEDIDO_EXPORTACAO, SUBSTR(X.NUMERO_RE, 1, 12), TRIM(E.CHAVE_ACESSO_NFE),",
        "               X.QUANTIDADE_EXPORTADA, B.ID_ITEM_NOTA",
        "          FROM B",
        "          JOIN TRELM_VEN.ITEM_PEDIDO_EXPORTACAO X ON X.SEQUENCIAL_ITEM_PEDIDO = B.SEQUENCIAL_ITEM_PEDIDO",
        "                                               AND X.CODIGO_MATERIAL = B.CODIGO_MATERIAL",
        "          JOIN TRELM_MAT.NOTA_ENTRADA E ON E.SEQUENCIAL_NOTA_ENTRADA = X.SEQUENCIAL_NOTA_ENTRADA",
        "         WHERE B.ORIGEM = 'F' AND B.INDIRETA = 1",
        "        UNION ALL",
        "        SELECT 4, X.ID_ITEM_PEDIDO_EXPORTACAO, SUBSTR(X.NUMERO_RE, 1, 12), TRIM(R.CHAVE_ACESSO_NFE),",
        "               X.QUANTIDADE_EXPORTADA, B.ID_ITEM_NOTA",
        "          FROM B",
        "          JOIN TRELM_VEN.ITEM_PEDIDO_EXPORTACAO X ON X.SEQUENCIAL_ITEM_PEDIDO = B.SEQUENCIAL_ITEM_PEDIDO",
        "                                               AND X.CODIGO_MATERIAL = B.CODIGO_MATERIAL",
        "          JOIN TRELM_MAT.NOTA_SAIDA R ON R.SEQUENCIAL_NOTA_SAIDA = X.SEQUENCIAL_NOTA_SAIDA",
        "         WHERE B.ORIGEM = 'F' AND B.LOTE = 1",
        "        UNION ALL",
        "        SELECT 5, K.ID, K.NRE, K.CHAVE,",
        "               CASE WHEN K.RN = 1 THEN K.QUANTIDADE - TRUNC(K.QUANTIDADE / K.N, 4) * (K.N - 1)",
        "                    ELSE TRUNC(K.QUANTIDADE / K.N, 4) END, K.ID_ITEM_NOTA",
        "          FROM (SELECT CE.ID_CONTAINER_EXPORT_INDIRETA ID, LPAD(TRIM(CE.NUMERO_RE), 12, '0') NRE,",
        "                       TRIM(CE.CHAVE_ACESSO_NFE) CHAVE, B.QUANTIDADE, B.ID_ITEM_NOTA,",
        "                       ROW_NUMBER() OVER (ORDER BY CE.ID_CONTAINER_EXPORT_INDIRETA) RN, COUNT(*) OVER () N",
        "                  FROM B",
        "                  JOIN TRELM_VEN.CONTAINER_EXPORT_INDIRETA CE ON CE.SEQUENCIAL_ITEM_PEDIDO = B.ITEM_PEDIDO_CONTAINER) K) Y",
        " ORDER BY Y.ORDEM, Y.ID",
    };
}

// The container products of a note's item, with their drawback: those of the item's own order
// item, and those reached through the outgoing note's service line of the item's material and the
// note's order items of that line's product (an authorised note's items may carry no order item).
static QString containersDoItem()
{
    return QStringLiteral(
        "(SELECT I.ID_ITEM_NOTA, C.NUMERO_DRAWBACK"
        "   FROM TRELM_NFE.ITEM_NOTA I"
        "   JOIN TRELM_VEN.CONTAINER_PRODUTO C ON C.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
        "  UNION ALL"
        " SELECT I.ID_ITEM_NOTA, C.NUMERO_DRAWBACK"
        "   FROM TRELM_NFE.ITEM_NOTA I"
        "   JOIN TRELM_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL"
        "   JOIN TRELM_MAT.ITEM_NOTA_SERVICO V ON V.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA"
        "                                     AND V.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
        "   JOIN TRELM_VEN.ITEM_PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO"
        "                               AND P.SEQUENCIAL_PRODUTO = V.SEQUENCIAL_PRODUTO"
        "   JOIN TRELM_VEN.CONTAINER_PRODUTO C ON C.SEQUENCIAL_ITEM_PEDIDO = P.SEQUENCIAL_ITEM_PEDIDO)");
}

// Which of the item groups each item of the note may have, one row per item: the import
// declaration, the presumed credit, the order item's container product (export lines and
// drawback) and the product's fuel origins (1/0). Each flag is as wide as its group's own query,
// so an item whose flag is 0 has nothing in that group.
QStringList SqlPartesItensNFe()
{
    return {
        "SELECT V.ID_ITEM_NOTA,",
        "       MAX(CASE WHEN V.NUMERO_DI IS NOT NULL THEN 1 ELSE 0 END) DI,",
        "       MAX(CASE WHEN V.VALOR_CREDITO_PRESUMIDO > 0 THEN 1 ELSE 0 END) CREDITO_PRESUMIDO,",
        "       MAX(CASE WHEN EXISTS (SELECT 1 FROM " + containersDoItem() + " C",
        "                              WHERE C.ID_ITEM_NOTA = V.ID_ITEM_NOTA) THEN 1 ELSE 0 END) CONTAINER,",
        "       MAX(CASE WHEN EXISTS (SELECT 1 FROM TRELM_NFE.ITEM_NOTA I",
        "                               JOIN TRELM_VEN.PRODUTO_ORIGEM_COMBUSTIVEL O ON O.CODIGO_PRODUTO = I.CODIGO_PRODUTO",
        "                              WHERE I.ID_ITEM_NOTA = V.ID_ITEM_NOTA) THEN 1 ELSE 0 END) COMBUSTIVEL",
        "  FROM TRELM_NFE.VW_ITEM_NFE2 V",
        " WHERE V.ID_NOTA_FISCAL = :ID_NOTA",
        " GROUP BY V.ID_ITEM_NOTA",
    };
}

QStringList SqlNotaExportacao()
{
    return {
        "SELECT COUNT(*) EXPORTACAO",
        "  FROM TRELM_NFE.NOTA_FISCAL N",
        "  JOIN TRELM_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        "  JOIN TRELM_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA",
        " WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND N.TIPO_DOCUMENTO = 1 AND C.SUB_OPERACAO = 'EXP'",
        "   AND SUBSTR(NVL(P.VERSAO_XML, '4'), 1, 1) <> '2'",
    };
}

QStringList SqlBuscaDrawBack()
{
    return {
        "SELECT /*Q_buscaDrawBack*/ MIN(C.NUMERO_DRAWBACK) NDRAW",
        "  FROM " + containersDoItem() + " C",
        " WHERE C.ID_ITEM_NOTA = :ID_ITEM_NOTA AND LENGTH(TRIM(C.NUMERO_DRAWBACK)) > 0",
    };
}

QStringList SqlTagsNFeItemOrigemCombustivel()
{
    return {
        "SELECT /*Q_TagsNFeItemIndicadorOrigemCombustivel*/ TO_CHAR(NVL(O.INDICADOR_IMPORTACAO, 0)) indImport_LA19,",
        "       TRELM_NFE.CODIGO_UF(O.UF) cUFOrig_LA20, TO_CHAR(O.PERCENTUAL, 'FM9990.0000') pOrig_LA21,",
        "       I.ID_ITEM_NOTA -- the join key: it must stay the last column",
        "  FROM TRELM_NFE.ITEM_NOTA I",
        "  JOIN TRELM_VEN.PRODUTO_ORIGEM_COMBUSTIVEL O ON O.CODIGO_PRODUTO = I.CODIGO_PRODUTO",
        " WHERE I.ID_ITEM_NOTA = :ID_ITEM_NOTA",
        " ORDER BY O.ID_PRODUTO_ORIGEM_COMBUSTIVEL",
    };
}

QStringList SqlEmailsNota()
{
    return {
        "SELECT X.PAPEL, X.EMAIL, X.NUMERO",
        "  FROM (SELECT DISTINCT 'D' PAPEL, TRIM(E.EMAIL) EMAIL, N.NUMERO_DOCUMENTO NUMERO",
        "          FROM TRELM_NFE.NOTA_FISCAL N",
        "          JOIN TRELM_VEN.ENTIDADE_EMAIL E ON E.ID_ENTIDADE = N.ID_ENTIDADE_DEST",
        "         WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND E.TIPO_MAIL = 'FA'",
        "        UNION",
        "        SELECT DISTINCT 'T' PAPEL, TRIM(E.EMAIL) EMAIL, N.NUMERO_DOCUMENTO NUMERO",
        "          FROM TRELM_NFE.NOTA_FISCAL N",
        "          JOIN TRELM_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA",
        "          JOIN TRELM_VEN.ENTIDADE_EMAIL E ON E.ID_ENTIDADE = T.ID_ENTIDADE",
        "         WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND E.TIPO_MAIL = 'FA') X",
        " WHERE LENGTH(X.EMAIL) > 0",
        " ORDER BY X.PAPEL, X.EMAIL",
    };
}

QStringList SqlSituacaoDigitacao()
{
    return {"UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = :ID_NOTA"};
}

QStringList SqlGravarTX2()
{
    return {"UPDATE TRELM_NFE.NOTA_FISCAL SET ARQUIVO_TX2 = :ARQUIVO WHERE ID_NOTA_FISCAL = :ID_NOTA"};
}

QStringList SqlProximoLote()
{
    return {"SELECT TRELM_NFE.SQ_NUMERO_LOTE.NEXTVAL NUMERO FROM DUAL"};
}

QStringList SqlValidarRegraTransportadora()
{
    return {"BEGIN", "  TRELM_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA(:ID_NOTA);", "END;"};
}

} // namespace trelm::edoc
