// The NF-e TX2 of outgoing notes: a domestic sale to a final consumer of another state (order,
// receivables, substitution, destination-state group, observation), against a payload written by
// hand; the documents an outgoing note refers to; the trailer of its loading list.

#include "edoc/GeradorTx2NFe.h"
#include "tests/edoc/Tx2NFeFixture.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::edoc;
using trelm::test::campo;
using trelm::test::linhas;
using trelm::test::Tx2NFeTest;

namespace {


class Tx2NFeSaidaTest : public Tx2NFeTest {
protected:
    static constexpr double kNotaVenda = 990003;

    // A sale of the branch office's order: a final consumer in Sao Paulo without state
    // registration, one item under tax substitution with its poverty fund share, two receivables,
    // the container's cover value on the invoice.
    void notaVenda()
    {
        exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, TIPO_DOCUMENTO, NUMERO_DOCUMENTO, SERIE,"
             " CHAVE_ACESSO, SENHA_CHAVE_ACESSO, NATUREZA_OPERACAO, FORMA_PAGAMENTO, DATA_EMISSAO, DATA_SAIDA_ENTRADA,"
             " FORMA_EMISSAO, FINALIDADE_EMISSAO, ORIGEM, SITUACAO, CNPJ_CPF_DEST, NOME_DEST, CONSUMIDOR_FINAL,"
             " INDICADOR_IE_DEST, ENDERECO_DEST, NUMERO_DEST, BAIRRO_DEST, CODIGO_MUNICIPIO_DEST, MUNICIPIO_DEST, UF_DEST,"
             " CEP_DEST, BASE_ICMS, VALOR_ICMS, BASE_ICMS_ST, VALOR_ICMS_ST, VALOR_FCPST, VALOR_PRODUTOS, VALOR_TOTAL,"
             " MODALIDADE_FRETE, VALOR_ICMS_UF_DEST, VALOR_FCP_UF_DEST, VALOR_ICMS_UF_REMET) VALUES"
             " (990003, 1, 1, 502, '2', '50261211222333000181550020000005021000005027', '00000502', 'VENDA DE MERCADORIA',"
             "  1, TO_DATE('12/12/2026 09:00:00', 'DD/MM/YYYY HH24:MI:SS'), TO_DATE('12/12/2026 09:00:00', 'DD/MM/YYYY HH24:MI:SS'),"
             "  1, 1, 'F', 'P', '987.654.321-00', 'MARIA SOUZA', 1, 9, 'RUA DAS FLORES', '12', 'CENTRO', '3550308',"
             "  'SAO PAULO', 'SP', '01001000', 1000, 70, 1200, 104, 24, 1000, 1104, 9, 110, 20, 0)");
        responsavelTecnico(990003);
        exec("INSERT INTO TRELM_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, NCM, CFOP,"
             " UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, TOTAL_ITEM, EAN, CODIGO_BARRAS, CST_ICMS, BASE_ICMS, ALIQUOTA_ICMS,"
             " VALOR_ICMS, MODALIDADE_ICMS_ST, IVA_INCISO, BASE_ICMS_ST, ALIQUOTA_ICMS_ST, VALOR_ICMS_ST, PERCENTUAL_FCP_ST,"
             " VALOR_FCP_ST, ALIQ_ICMS_INTERNA_UF_DESTINO, ALIQUOTA_ICMS_INTER, PERCENTUAL_ICMS_INTER_PART,"
             " PERCENTUAL_COMBATE_POBREZA, BASE_ICMS_UF_DEST, VALOR_FCP_UF_DEST, VALOR_ICMS_UF_DEST, VALOR_ICMS_UF_REMET,"
             " NUMERO_ITEM_PEDIDO_CLIENTE, CST_PIS, CST_COFINS) VALUES"
             " (990031, 990003, 1, '3001', 'PICANHA RESFRIADA', '02013000', '6403', 'KG', 20, 50, 1000, '7891234500017',"
             "  'ABC123456', 10, 1000, 7, 70, 4, 20, 1200, 18, 80, 2, 24, 18, 7, 100, 2, 1000, 20, 110, 0, 3, '08', '08')");
        exec("INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, PEDIDO_CLIENTE, OBS_CONT) VALUES (990003, 'PC-7781', ' FILIAL DOURADOS ')");
        exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, VALOR_COBERTURA_CONTAINER)"
             " VALUES (990003, 990003, 990003, 350)");
        exec("INSERT INTO TRELM_VEN.PARAMETROS_EXPORTACAO (CODIGO_EMPRESA, INCLUI_VALOR_CONTAINER_XML) VALUES (1, 1)");
        exec("INSERT INTO TRELM_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, NUMERO_TITULO,"
             " DATA_VENCIMENTO, VALOR) VALUES (990032, 990003, '502/2', TO_DATE('12/02/2027', 'DD/MM/YYYY'), 552),"
             " (990031, 990003, '502/1', TO_DATE('12/01/2027', 'DD/MM/YYYY'), 552)");
        exec("INSERT INTO TRELM_PDV.NOTA_TECNICA_VIGENCIA (NOTA_TECNICA, VERSAO, CODIGO_EMPRESA, MODELO, AMBIENTE, DATA_VIGENCIA)"
             " VALUES ('2020.005', 1.20, 1, '55', 'H', TO_DATE('01/06/2021', 'DD/MM/YYYY'))");
    }

    QStringList gerar(double idNota)
    {
        GeradorTx2NFe gerador(sessao());
        EntradaTx2NFe entrada;
        entrada.idNota = idNota;
        entrada.ambiente = QStringLiteral("H");
        return gerador.gerarTX2NFe(entrada).linhas;
    }
};

const char* const kGoldenVenda = R"(INCLUIR
VERSAO_A02=4.00
ID_A03=NFe50261211222333000181550020000005021000005027
CUF_B02=50
CNF_B03=00000502
NATOP_B04=VENDA DE MERCADORIA
MOD_B06=55
SERIE_B07=2
NNF_B08=502
DHEMI_B09=2026-12-12T09:00:00-03:00
DHSAIENT_B10=2026-12-12T09:00:00-03:00
TPNF_B11=1
CMUNFG_B12=5002704
TPIMP_B21=1
TPEMIS_B22=1
CDV_B23=7
TPAMB_B24=2
FINNFE_B25=1
INDFINAL_B25A=1
INDPRES_B25B=9
INDINTERMED_B25C=0
PROCEMI_B26=0
VERPROC_B27=TRELM 1.0
CNPJ_C02=11222333000181
XNOME_C03=FRIGORIFICO DEMONSTRACAO LTDA
XFANT_C04=FRIGORIFICO DEMO
XLGR_C06=AV. DOS FRIGORIFICOS
NRO_C07=1000
XBAIRRO_C09=DISTRITO INDUSTRIAL
CMUN_C10=5002704
XMUN_C11=CAMPO GRANDE
UF_C12=MS
CEP_C13=79002000
CPAIS_C14=1058
XPAIS_C15=BRASIL
FONE_C16=6733334444
IE_C17=283456789
CRT_C21=3
CPF_E03=98765432100
XNOME_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL
INDIEDEST_E16A=9
XLGR_E06=RUA DAS FLORES
NRO_E07=12
XBAIRRO_E09=CENTRO
CMUN_E10=3550308
XMUN_E11=SAO PAULO
UF_E12=SP
CEP_E13=01001000
CPAIS_E14=1058
XPAIS_E15=BRASIL
VBC_W03=1000.00
VICMS_W04=70.00
VICMSDESON_W04A=0.00
VBCST_W05=1200.00
VST_W06=80.00
VFCPST_W06A=24.00
VFCPSTRET_W06B=0.00
VPROD_W07=1000.00
VFRETE_W08=0.00
VSEG_W09=0.00
VDESC_W10=0.00
VII_W11=0.00
VIPI_W12=0.00
VIPIDEVOL_W12A=0.00
VPIS_W13=0.00
VCOFINS_W14=0.00
VOUTRO_W15=0.00
VNF_W16=1104.00
MODFRETE_X02=9
IDDEST_B11A=2
VFCPUFDEST_W04C=20.00
VICMSUFDEST_W04E=110.00
VICMSUFREMET_W04G=0.00
VFCP_W04H=0
CNPJ_ZD02=99888777000166
XCONTATO_ZD04=SUPORTE TRELM
EMAIL_ZD05=suporte@trelm.com.br
FONE_ZD06=6730001000
INCLUIRCOBRANCA
NFAT_Y03=502
VORIG_Y04=1104.00
VDESC_Y05=0.00
VLIQ_Y06=1104.00
SALVARCOBRANCA
INCLUIRCOBRANCA
NDUP_Y08=001
DVENC_Y09=2027-01-12
VDUP_Y10=552.00
SALVARCOBRANCA
INCLUIRCOBRANCA
NDUP_Y08=002
DVENC_Y09=2027-02-12
VDUP_Y10=552.00
SALVARCOBRANCA
XCAMPO_Z05=Filial
XTEXTO_Z06=FILIAL DOURADOS
INCLUIRITEM
NITEM_H02=1
CPROD_I02=3001
CEAN_I03=7891234500017
CBARRA_I03A=ABC123456
XPROD_I04=PICANHA RESFRIADA
NCM_I05=02013000
CFOP_I08=6403
UCOM_I09=KG
QCOM_I10=20.0000
VUNCOM_I10A=50.0000
VPROD_I11=1000.00
CEANTRIB_I12=7891234500017
UTRIB_I13=KG
QTRIB_I14=20.0000
VUNTRIB_I14A=50.0000
INDTOT_I17B=1
ORIG_N11=0
CST_N12=10
MODBC_N13=3
VBC_N15=1000.00
PICMS_N16=7.00
VICMS_N17=70.00
VBCFCPST_N23A=1200.00
PFCPST_N23B=2.00
VFCPST_N23D=24.00
MODBCST_N18=4
PMVAST_N19=20.00
VBCST_N21=1200.00
PICMSST_N22=18.00
VICMSST_N23=80.00
CST_Q06=08
CST_S06=08
VBCUFDEST_NA03=1000.00
VBCFCPUFDEST_NA04=1000.00
PFCPUFDEST_NA05=2.00
PICMSUFDEST_NA07=18.00
PICMSINTER_NA09=7.00
PICMSINTERPART_NA11=100.00
VFCPUFDEST_NA13=20.00
VICMSUFDEST_NA15=110.00
VICMSUFREMET_NA17=0.00
XPED_I60=PC-7781
NITEMPED_I61=3
SALVARITEM
INCLUIRPARTE=YA
TPAG_YA02=99
VPAG_YA03=1104.00
SALVARPARTE=YA
SALVAR)";

TEST_F(Tx2NFeSaidaTest, DomesticSaleOfAnOrderToAFinalConsumerOfAnotherState)
{
    notaVenda();
    EXPECT_EQ(gerar(kNotaVenda), linhas(kGoldenVenda));
}


TEST_F(Tx2NFeSaidaTest, TaxpayerObservationAndItemVariants)
{
    notaVenda();
    // Without the order's observation the container's value is the first candidate; without the
    // company's switch there is none.
    exec("UPDATE TRELM_VEN.PEDIDO SET OBS_CONT = '   ' WHERE SEQUENCIAL_PEDIDO = 990003");
    QStringList tx2 = gerar(kNotaVenda);
    EXPECT_EQ(campo(tx2, "XCAMPO_Z05"), "ValorContainer");
    EXPECT_EQ(campo(tx2, "XTEXTO_Z06"), "350.00");
    exec("UPDATE TRELM_VEN.PARAMETROS_EXPORTACAO SET INCLUI_VALOR_CONTAINER_XML = 0");
    EXPECT_EQ(campo(gerar(kNotaVenda), "XCAMPO_Z05"), "<none>");

    // Simplified regime: the CSOSN in place of the CST, the credit for 101; no ICMS fields for 102.
    exec("UPDATE TRELM_FIS.EMPRESA SET REGIME_TRIBUTARIO = 1 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE TRELM_NFE.ITEM_NOTA SET CSOSN = '101', ALIQUOTA_CREDITO_SN = 2.56, VALOR_CREDITO_SN = 25.6,"
         " BASE_ICMS_ST = 0, VALOR_ICMS_ST = 0, VALOR_FCP_ST = 0");
    tx2 = gerar(kNotaVenda);
    EXPECT_EQ(campo(tx2, "CSOSN_N12A"), "101");
    EXPECT_EQ(campo(tx2, "CST_N12"), "<none>");
    EXPECT_EQ(campo(tx2, "PCREDSN_N29"), "2.56");
    EXPECT_EQ(campo(tx2, "VCREDICMSSN_N30"), "25.60");
    EXPECT_EQ(campo(tx2, "VBC_N15"), "<none>");
    EXPECT_EQ(campo(tx2, "MODBCST_N18"), "<none>");
    EXPECT_EQ(campo(tx2, "VFCPST_N23D"), "<none>");
    exec("UPDATE TRELM_NFE.ITEM_NOTA SET CSOSN = '102'");
    tx2 = gerar(kNotaVenda);
    EXPECT_EQ(campo(tx2, "CSOSN_N12A"), "102");
    EXPECT_EQ(campo(tx2, "PCREDSN_N29"), "<none>");

    // A taxpayer recipient: no destination-state group in the later layout.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET INDICADOR_IE_DEST = 1, IE_DEST = '111222333444', CONSUMIDOR_FINAL = 0,"
         " VALOR_ICMS_UF_DEST = 0 WHERE ID_NOTA_FISCAL = 990003");
    tx2 = gerar(kNotaVenda);
    EXPECT_EQ(campo(tx2, "VBCUFDEST_NA03"), "<none>");
    EXPECT_EQ(campo(tx2, "VICMSUFDEST_W04E"), "<none>");

    // Version 3: the bar code and the poverty fund share leave; the order goes under its old keys.
    exec("UPDATE TRELM_NFE.PARAMETROS SET VERSAO_XML = '3.10'");
    tx2 = gerar(kNotaVenda);
    EXPECT_EQ(campo(tx2, "CBARRA_I03A"), "<none>");
    EXPECT_EQ(campo(tx2, "XPED_I30"), "PC-7781");
    EXPECT_EQ(campo(tx2, "NITEMPED_I31"), "3");
    EXPECT_EQ(campo(tx2, "XPED_I60"), "<none>");
}

// The single-phase totals follow the items' amounts.
TEST_F(Tx2NFeSaidaTest, SinglePhaseTotals)
{
    notaVenda();
    EXPECT_EQ(campo(gerar(kNotaVenda), "QBCMONO_W06B1"), "<none>");
    exec("UPDATE TRELM_NFE.ITEM_NOTA SET CST_ICMS = 2, QUANTIDADE_BASE_MONO = 1500.5, VALOR_ICMS_MONO = 1800.6,"
         " BASE_ICMS_ST = 0, VALOR_ICMS_ST = 0, VALOR_FCP_ST = 0");
    const QStringList tx2 = gerar(kNotaVenda);
    EXPECT_EQ(campo(tx2, "QBCMONO_W06B1"), "1500.5000");
    EXPECT_EQ(campo(tx2, "VICMSMONO_W06C"), "1800.60");
    EXPECT_EQ(campo(tx2, "QBCMONORETEN_W06C1"), "0.0000");
    EXPECT_EQ(campo(tx2, "VICMSMONORET_W06E"), "0.00");
    EXPECT_EQ(campo(tx2, "VBC_W03"), "0");

    // The item carries its own single-phase fields, the ad rem rate from its amount and quantity;
    // the withheld kind stays out while it has no quantity.
    EXPECT_EQ(campo(tx2, "QBCMONO_N37A"), "1500.5000");
    EXPECT_EQ(campo(tx2, "ADREMICMS_N38"), "1.2000");
    EXPECT_EQ(campo(tx2, "VICMSMONO_N39"), "1800.60");
    EXPECT_EQ(campo(tx2, "QBCMONORETEN_N39A"), "<none>");
    exec("UPDATE TRELM_NFE.ITEM_NOTA SET QUANTIDADE_BASE_MONO_RET = 3, VALOR_ICMS_MONO_RET = 1");
    const QStringList retido = gerar(kNotaVenda);
    EXPECT_EQ(campo(retido, "QBCMONORET_N43A"), "3.0000");
    EXPECT_EQ(campo(retido, "ADREMICMSRET_N44"), "0.3333");
    EXPECT_EQ(campo(retido, "VICMSMONORET_N45"), "1.00");
}

// The documents an outgoing note refers to, in their order: the incoming invoices of an indirect
// export, the fiscal-printer receipt; the NFC-e; and, on a return of the export remittance, the
// incoming invoices behind it.
TEST_F(Tx2NFeSaidaTest, IndirectExportAndPointOfSaleReferences)
{
    const QString e1 = QStringLiteral("50261133444555000166550010000000101000000108");
    const QString e2 = QStringLiteral("50261133444555000166550010000000111000000119");
    const QString remessa = QStringLiteral("50261211222333000181550020000004991000004991");
    notaVenda();
    exec("INSERT INTO TRELM_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, CHAVE_ACESSO_NFE)"
         " VALUES (990011, 1, 10, :E1), (990012, 1, 11, :E2), (990013, 1, 12, NULL)",
         db::Params().set("E1", e1).set("E2", e2));
    exec("INSERT INTO TRELM_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_NOTA_ENTRADA,"
         " QUANTIDADE_EXPORTADA) VALUES (990001, 990003, 990012, 10), (990002, 990003, 990011, 5), (990003, 990003, 990011, 5),"
         " (990004, 990003, 990013, 1)");
    exec("UPDATE TRELM_MAT.NOTA_SAIDA SET NUMERO_CUPOM_FISCAL = 4567, CODIGO_PDV = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 990003");
    QStringList tx2 = gerar(kNotaVenda);
    int i = tx2.indexOf("INCLUIRPARTE=Nref");
    ASSERT_GE(i, 0);
    EXPECT_EQ(tx2.mid(i, 12), QStringList({"INCLUIRPARTE=Nref", "REFNFE_BA02=" + e1, "SALVARPARTE=Nref",
                                           "INCLUIRPARTE=Nref", "REFNFE_BA02=" + e2, "SALVARPARTE=Nref",
                                           "INCLUIRPARTE=Nref", "MOD_BA21=2D", "NECF_BA22=002", "NCOO_BA23=4567",
                                           "SALVARPARTE=Nref", "INCLUIRCOBRANCA"}));

    // A note of a point-of-sale receipt refers to its NFC-e, not to a printer receipt.
    exec("INSERT INTO TRELM_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, NUMERO_CUPOM, CHAVE_ACESSO)"
         " VALUES (990001, 1, 88, '50261211222333000181650010000000881000000885')");
    exec("UPDATE TRELM_MAT.NOTA_SAIDA SET ID_CUPOM = 990001 WHERE SEQUENCIAL_NOTA_SAIDA = 990003");
    exec("DELETE FROM TRELM_MAT.ITEM_NOTA_EXPORTACAO");
    tx2 = gerar(kNotaVenda);
    i = tx2.indexOf("INCLUIRPARTE=Nref");
    EXPECT_EQ(tx2.mid(i, 4), QStringList({"INCLUIRPARTE=Nref", "REFNFE_BA02=50261211222333000181650010000000881000000885",
                                          "SALVARPARTE=Nref", "INCLUIRCOBRANCA"}));

    // The return of an export remittance: the remittance, then the incoming invoices behind it
    // (one already listed among the returned documents is not repeated).
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CHAVE_ACESSO_NFE) VALUES (990004, :K)",
         db::Params().set("K", remessa));
    exec("INSERT INTO TRELM_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_NOTA_ENTRADA)"
         " VALUES (990005, 990004, 990011), (990006, 990004, 990012)");
    exec("INSERT INTO TRELM_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL_DEVOLUCAO, ID_NOTA_FISCAL, CHAVE_ACESSO)"
         " VALUES (990001, 990001, :K), (990002, 990001, :E2)", db::Params().set("K", remessa).set("E2", e2));
    QStringList refs;
    for (const QString& l : gerar(kNota))
        if (l.startsWith(QStringLiteral("REFNFE_BA02=")))
            refs << l.mid(12);
    EXPECT_EQ(refs, QStringList({remessa, e2, QStringLiteral("50261212345678901234550010000005561000005561"), e1}));
}

// The trailer comes from the loading list of the note's outgoing invoice: its second trailer when
// set, the master list's when the load was transshipped; the note's own without a list.
TEST_F(Tx2NFeSaidaTest, TrailerOfTheLoadingList)
{
    notaExportacao();
    EXPECT_EQ(campo(gerar(kNotaExportacao), "PLACA_X23"), "");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET PLACA_REBOQUE = 'aaa-1111' WHERE ID_NOTA_FISCAL = 990002");
    EXPECT_EQ(campo(gerar(kNotaExportacao), "PLACA_X23"), "AAA1111");

    exec("INSERT INTO TRELM_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, PLACA_REBOQUE) VALUES (990001, 'mst-2b22')");
    exec("INSERT INTO TRELM_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, PLACA_REBOQUE, TRANSBORDO_CARGA, SEQUENCIAL_ROMANEIO_MESTRE)"
         " VALUES (990002, 'own 3c.33', 0, 990001)");
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) VALUES (990002, 990002, 990002)");
    EXPECT_EQ(campo(gerar(kNotaExportacao), "PLACA_X23"), "OWN3C33");
    exec("UPDATE TRELM_VEN.ROMANEIO SET PLACA_REBOQUE2 = 'sec-4d44' WHERE SEQUENCIAL_ROMANEIO = 990002");
    EXPECT_EQ(campo(gerar(kNotaExportacao), "PLACA_X23"), "SEC4D44");
    exec("UPDATE TRELM_VEN.ROMANEIO SET TRANSBORDO_CARGA = 1 WHERE SEQUENCIAL_ROMANEIO = 990002");
    const QStringList tx2 = gerar(kNotaExportacao);
    EXPECT_EQ(campo(tx2, "PLACA_X23"), "MST2B22");
    EXPECT_EQ(campo(tx2, "UF_X24"), "");
}

// Payments: the note's own group with the intermediary's; the intermediary indicator taken out
// while the technical note is not in force; codes 16 to 19 refused before it, the note back to
// typing; a bank slip names the agency; a card sale names the acquirer and the receiver.
TEST_F(Tx2NFeSaidaTest, PaymentGroups)
{
    notaVenda();
    // The intermediary is the order category's, whatever the note was typed with.
    exec("INSERT INTO TRELM_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, IDENTIFICACAO_PERFIL,"
         " CNPJ_INTERMEDIADOR) VALUES (990001, 'VENDA MARKETPLACE', 'PERFIL-9', '55666777000188')");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET UTILIZA_INTERMEDIADOR = 1, CNPJ_INTERMEDIADOR = '11111111000191',"
         " CATEGORIA = 990001 WHERE ID_NOTA_FISCAL = 990003");
    QStringList tx2 = gerar(kNotaVenda);
    EXPECT_EQ(campo(tx2, "INDINTERMED_B25C"), "1");
    EXPECT_EQ(tx2.mid(tx2.indexOf("INCLUIRPARTE=YA")),
              QStringList({"INCLUIRPARTE=YA", "TPAG_YA02=99", "VPAG_YA03=1104.00", "TPINTEGRA_YA04A=1", "SALVARPARTE=YA",
                           "INCLUIRPARTE=YB", "CNPJ_YB02=55666777000188", "IDCADINTTRAN_YB03=PERFIL-9", "SALVARPARTE=YB",
                           "SALVAR"}));

    // The header follows version 1.10; the payments follow 1.00, not yet in force.
    exec("INSERT INTO TRELM_PDV.NOTA_TECNICA_VIGENCIA (NOTA_TECNICA, VERSAO, CODIGO_EMPRESA, MODELO, AMBIENTE, DATA_VIGENCIA)"
         " VALUES ('2020.006', 1.10, 1, '55', 'H', TO_DATE('01/04/2021', 'DD/MM/YYYY'))");
    exec("UPDATE TRELM_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/01/2099', 'DD/MM/YYYY')"
         " WHERE NOTA_TECNICA = '2020.006' AND VERSAO = 1.00");
    tx2 = gerar(kNotaVenda);
    EXPECT_EQ(campo(tx2, "INDINTERMED_B25C"), "<none>");
    EXPECT_EQ(tx2.count("INCLUIRPARTE=YB"), 0);
    EXPECT_EQ(campo(tx2, "TPINTEGRA_YA04A"), "<none>");

    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET FORMA_PGTO_SEFAZ = '17' WHERE ID_NOTA_FISCAL = 990003");
    try {
        gerar(kNotaVenda);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia "
                                 "01/01/2099 00:00:00 para o ambiente de H."));
    }
    EXPECT_EQ(sessao().execute("SELECT SITUACAO FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 990003").value(0, 0).toString(), "D");

    // A bank slip: the agency of the first receivable's account.
    exec("INSERT INTO TRELM_PDV.NOTA_TECNICA_VIGENCIA (NOTA_TECNICA, VERSAO, CODIGO_EMPRESA, MODELO, AMBIENTE, DATA_VIGENCIA)"
         " VALUES ('2023.004', 1.11, 1, '55', 'H', TO_DATE('01/04/2025', 'DD/MM/YYYY'))");
    exec("INSERT INTO TRELM_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, CNPJ, UF)"
         " VALUES (990001, 1, '1234', '00.000.000/0001-91', 'ms')");
    exec("INSERT INTO TRELM_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA) VALUES (990001, 990001)");
    exec("UPDATE TRELM_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 990001 WHERE SEQUENCIAL_TITULO_RECEBER = 990031");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET FORMA_PGTO_SEFAZ = '15', SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 990003");
    tx2 = gerar(kNotaVenda);
    EXPECT_EQ(campo(tx2, "TPAG_YA02"), "15");
    EXPECT_EQ(campo(tx2, "CNPJPAG_YA03C"), "00000000000191");
    EXPECT_EQ(campo(tx2, "UFPAG_YA03D"), "MS");

    // A card sale: its own group, the receiver's document unpadded in an installation abroad.
    exec("INSERT INTO TRELM_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (6, 'CARTAO', 'CT')");
    exec("UPDATE TRELM_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 6 WHERE SEQUENCIAL_PEDIDO = 990003");
    exec("INSERT INTO TRELM_FIN.CREDENCIADORA_CARTAO (ID_CREDENCIADORA_CARTAO, NOME, CNPJ) VALUES (1, 'ADQUIRENTE', '01.027.058/0001-91')");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SEQUENCIAL_PEDIDO = 990003, FORMA_PGTO_SEFAZ = NULL WHERE ID_NOTA_FISCAL = 990003");
    exec("INSERT INTO TRELM_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO,"
         " ID_CREDENCIADORA_CARTAO, BANDEIRA, CODIGO_AUTORIZACAO) VALUES (1, 990003, 1, 'ELO', 'AUT9')");
    exec("UPDATE TRELM_FIS.EMPRESA SET CGC = '80012345-6' WHERE CODIGO_EMPRESA = 1");
    tx2 = gerar(kNotaVenda);
    EXPECT_EQ(campo(tx2, "TBAND_YA06"), "06");
    EXPECT_EQ(campo(tx2, "CNPJPAG_YA03C"), "01027058000191");
    EXPECT_EQ(campo(tx2, "CNPJRECEB_YA07A"), "00000800123456");
    exec("UPDATE TRELM.CONFIG_TRELM SET CODIGO_PAIS_EMPRESA = 5860");
    EXPECT_EQ(campo(gerar(kNotaVenda), "CNPJRECEB_YA07A"), "800123456");
}

// E-mail lines: the recipient's billing e-mails with the carrier's as blind copy; the carrier's
// alone; none without either.
TEST_F(Tx2NFeSaidaTest, EmailLines)
{
    notaVenda();
    auto email = [&](const QStringList& tx2) { return tx2.mid(tx2.indexOf("SALVARPARTE=YA") + 1); };
    EXPECT_EQ(email(gerar(kNotaVenda)), QStringList({"SALVAR"}));

    exec("INSERT INTO TRELM_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE) VALUES (990001, 990002)");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 990001, SEQUENCIAL_TRANSPORTADORA = 990001 WHERE ID_NOTA_FISCAL = 990003");
    exec("INSERT INTO TRELM_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES"
         " (1, 990002, 'FA', 'frete@transportes.com.br'), (2, 990002, 'FI', 'financeiro@transportes.com.br')");
    const QString assunto = QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : 502");
    const QString texto = QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ");
    EXPECT_EQ(email(gerar(kNotaVenda)),
              QStringList({"EmailDestinatario=frete@transportes.com.br", assunto, texto, "AnexaPDF=1", "SALVAR"}));

    exec("INSERT INTO TRELM_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES"
         " (3, 990001, 'FA', 'maria@cliente.com.br'), (4, 990001, 'FA', 'compras@cliente.com.br'), (5, 990001, 'FA', '  ')");
    EXPECT_EQ(email(gerar(kNotaVenda)),
              QStringList({"EmailDestinatario=compras@cliente.com.br,maria@cliente.com.br",
                           "EmailCCo=frete@transportes.com.br", assunto, texto, "AnexaPDF=1", "SALVAR"}));
}

// The item's export lines, its indirect-export groups with the drawback, and its fuel origin, in
// that order before the item closes.
TEST_F(Tx2NFeSaidaTest, ExportAndFuelOriginOfAnItem)
{
    notaVenda();
    auto fimDoItem = [&](const QStringList& tx2) {
        const int i = tx2.indexOf("NITEMPED_I61=3");
        return tx2.mid(i + 1, tx2.indexOf("SALVARITEM") - i - 1);
    };
    EXPECT_TRUE(fimDoItem(gerar(kNotaVenda)).isEmpty());

    // A drawback without indirect-export rows: one group with the drawback alone.
    exec("UPDATE TRELM_NFE.ITEM_NOTA SET SEQUENCIAL_ITEM_PEDIDO = 770001, CODIGO_MATERIAL = 3001 WHERE ID_ITEM_NOTA = 990031");
    exec("INSERT INTO TRELM_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, NUMERO_DRAWBACK, NUMERO_RE)"
         " VALUES (1, 770001, '20260001234', '261234567001')");
    EXPECT_EQ(fimDoItem(gerar(kNotaVenda)),
              QStringList({"NDRAW_I51=20260001234", "NRE_I53=261234567001", "INCLUIRPARTE=detExport", "nDraw_I51=20260001234",
                           "SALVARPARTE=detExport"}));

    // An authorised-origin note of an indirect-export category: one group per incoming invoice of
    // the material; then two fuel origins.
    exec("INSERT INTO TRELM_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SUB_OPERACAO,"
         " VENDA_EXPORTACAO_INDIRETA) VALUES (990002, 'EXPORTACAO', 'EXP', 1)");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET CATEGORIA = 990002, ORIGEM = 'A' WHERE ID_NOTA_FISCAL = 990003");
    exec("INSERT INTO TRELM_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, CHAVE_ACESSO_NFE)"
         " VALUES (990011, 1, 10, '50261133444555000166550010000000101000000108')");
    exec("INSERT INTO TRELM_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_NOTA_ENTRADA,"
         " CODIGO_MATERIAL, NUMERO_RE, QUANTIDADE_EXPORTADA) VALUES (1, 990003, 990011, 3001, '2612345670019', 12.5),"
         " (2, 990003, 990011, 9999, '2699999999999', 1)");
    exec("INSERT INTO TRELM_VEN.PRODUTO_ORIGEM_COMBUSTIVEL (ID_PRODUTO_ORIGEM_COMBUSTIVEL, CODIGO_PRODUTO, INDICADOR_IMPORTACAO,"
         " UF, PERCENTUAL) VALUES (2, '3001', 1, 'PR', 40), (1, '3001', NULL, 'sp', 60)");
    EXPECT_EQ(fimDoItem(gerar(kNotaVenda)),
              QStringList({"NDRAW_I51=20260001234", "NRE_I53=261234567001", "INCLUIRPARTE=detExport", "nDraw_I51=20260001234",
                           "INCLUIRPARTE=ExportInd", "NRE_I53=261234567001", "CHNFE_I54=50261133444555000166550010000000101000000108",
                           "QEXPORT_I55=12.5000", "SALVARPARTE=ExportInd", "SALVARPARTE=detExport",
                           "INCLUIRPARTE=LA18", "INDIMPORT_LA19=0", "CUFORIG_LA20=35", "PORIG_LA21=60.0000", "SALVARPARTE=LA18",
                           "INCLUIRPARTE=LA18", "INDIMPORT_LA19=1", "CUFORIG_LA20=41", "PORIG_LA21=40.0000", "SALVARPARTE=LA18"}));

    // The note's export rows are the indirect export of an authorised note only: a typed note, or
    // a category exporting directly, has no such group.
    const std::pair<const char*, int> semGrupo[] = {{"F", 1}, {"A", 0}};
    for (const auto& [origem, indireta] : semGrupo) {
        exec("UPDATE TRELM_NFE.NOTA_FISCAL SET ORIGEM = :O WHERE ID_NOTA_FISCAL = 990003", db::Params().set("O", origem));
        exec("UPDATE TRELM_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_INDIRETA = :I WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 990002",
             db::Params().set("I", indireta));
        EXPECT_FALSE(fimDoItem(gerar(kNotaVenda)).contains("INCLUIRPARTE=ExportInd")) << origem << indireta;
    }
}

// An authorised note's item without an order item reaches its drawback through the outgoing
// note's service line of its material and the note's order item of that line's product.
TEST_F(Tx2NFeSaidaTest, TheDrawbackOfAnItemWithoutOrderItemComesThroughItsServiceLine)
{
    notaVenda();
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET ORIGEM = 'A' WHERE ID_NOTA_FISCAL = 990003");
    exec("UPDATE TRELM_NFE.ITEM_NOTA SET SEQUENCIAL_ITEM_PEDIDO = NULL, CODIGO_MATERIAL = 3001 WHERE ID_ITEM_NOTA = 990031");
    exec("INSERT INTO TRELM_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL,"
         " SEQUENCIAL_PRODUTO) VALUES (990041, 990003, 3001, 77)");
    // The order's item of another product carries another drawback, never taken.
    exec("INSERT INTO TRELM_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
         " VALUES (990051, 990003, 77), (990052, 990003, 78)");
    exec("INSERT INTO TRELM_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, NUMERO_DRAWBACK)"
         " VALUES (1, 990051, '20260005555'), (2, 990052, '20260001111')");
    const QStringList tx2 = gerar(kNotaVenda);
    const int i = tx2.indexOf("NITEMPED_I61=3");
    EXPECT_EQ(tx2.mid(i + 1, tx2.indexOf("SALVARITEM") - i - 1),
              QStringList({"INCLUIRPARTE=detExport", "nDraw_I51=20260005555", "SALVARPARTE=detExport"}));
}

// The other sources of the indirect-export groups: the order item's export rows (incoming invoices
// of an indirect export, remittances of a batch export), the containers of the order sharing the
// item's quantity, the service line's batch remittances of an authorised note, and the containers
// of the returned note's item on a return.
TEST_F(Tx2NFeSaidaTest, IndirectExportFromOrdersContainersAndBatches)
{
    notaVenda();
    const QString entrada = QStringLiteral("50261133444555000166550010000000101000000108");
    const QString remessa = QStringLiteral("50261211222333000181550020000004991000004991");
    const QString container = QStringLiteral("50261144555666000177550010000000771000000776");
    auto grupos = [&] {
        QStringList r;
        for (const QString& l : gerar(kNotaVenda))
            if (l.startsWith(QStringLiteral("NRE_I53=")) || l.startsWith(QStringLiteral("CHNFE_I54="))
                || l.startsWith(QStringLiteral("QEXPORT_I55=")))
                r << l;
        return r;
    };
    exec("UPDATE TRELM_NFE.ITEM_NOTA SET SEQUENCIAL_ITEM_PEDIDO = 770001, CODIGO_MATERIAL = 3001 WHERE ID_ITEM_NOTA = 990031");
    exec("INSERT INTO TRELM_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SUB_OPERACAO,"
         " VENDA_EXPORTACAO_INDIRETA, VENDA_EXPORTACAO_LOTE) VALUES (990002, 'EXPORTACAO', 'EXP', 1, 1)");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET CATEGORIA = 990002 WHERE ID_NOTA_FISCAL = 990003");
    exec("INSERT INTO TRELM_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, CHAVE_ACESSO_NFE)"
         " VALUES (990011, 1, 10, :E)", db::Params().set("E", entrada));
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CHAVE_ACESSO_NFE) VALUES (990005, :K)",
         db::Params().set("K", remessa));
    exec("INSERT INTO TRELM_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO,"
         " SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL, NUMERO_RE, QUANTIDADE_EXPORTADA) VALUES"
         " (2, 770001, NULL, 990005, 3001, '2600000000022', 4), (1, 770001, 990011, NULL, 3001, '260000000011', 6),"
         " (3, 770001, 990011, NULL, 9999, '260000000033', 1)");
    exec("INSERT INTO TRELM_VEN.CONTAINER_EXPORT_INDIRETA (ID_CONTAINER_EXPORT_INDIRETA, SEQUENCIAL_ITEM_PEDIDO,"
         " NUMERO_CONTAINER, NUMERO_RE, CHAVE_ACESSO_NFE) VALUES (7, 770001, 'MSKU1', '1234', :C),"
         " (8, 770001, 'MSKU2', '1235', :C), (9, 770001, 'MSKU3', '1236', :C)", db::Params().set("C", container));
    // 20 over three containers: 6.6666 each, the first with the remainder.
    EXPECT_EQ(grupos(), QStringList({"NRE_I53=260000000011", "CHNFE_I54=" + entrada, "QEXPORT_I55=6.0000",
                                     "NRE_I53=260000000002", "CHNFE_I54=" + remessa, "QEXPORT_I55=4.0000",
                                     "NRE_I53=000000001234", "CHNFE_I54=" + container, "QEXPORT_I55=6.6668",
                                     "NRE_I53=000000001235", "CHNFE_I54=" + container, "QEXPORT_I55=6.6666",
                                     "NRE_I53=000000001236", "CHNFE_I54=" + container, "QEXPORT_I55=6.6666"}));
    // The NF-e received for the export are referenced however the order names them, each once.
    {
        const QStringList tx2 = gerar(kNotaVenda);
        EXPECT_EQ(tx2.filter(QStringLiteral("REFNFE_BA02=")),
                  QStringList({"REFNFE_BA02=" + entrada, "REFNFE_BA02=" + container}))
            << tx2.filter(QStringLiteral("BA02")).join('|').toStdString();
    }

    // An authorised note of a batch export: the remittance behind its service line; the order's
    // rows belong to typed notes only.
    exec("DELETE FROM TRELM_VEN.CONTAINER_EXPORT_INDIRETA");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET ORIGEM = 'A' WHERE ID_NOTA_FISCAL = 990003");
    exec("INSERT INTO TRELM_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL)"
         " VALUES (990041, 990003, 3001)");
    exec("INSERT INTO TRELM_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_NOTA_SAIDA,"
         " SEQUENCIAL_ITEM_NOTA_SERVICO, CODIGO_MATERIAL, NUMERO_RE, QUANTIDADE_EXPORTADA)"
         " VALUES (990001, 990005, 990041, 3001, '260000000044', 20)");
    EXPECT_EQ(grupos(), QStringList({"NRE_I53=260000000044", "CHNFE_I54=" + remessa, "QEXPORT_I55=20.0000"}));

    // A return takes the containers of the returned note's item of the same product.
    exec("DELETE FROM TRELM_MAT.ITEM_NOTA_EXPORTACAO");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET ORIGEM = 'F', FINALIDADE_EMISSAO = 4 WHERE ID_NOTA_FISCAL = 990003");
    exec("DELETE FROM TRELM_VEN.ITEM_PEDIDO_EXPORTACAO");
    exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, TIPO_DOCUMENTO, CHAVE_ACESSO)"
         " VALUES (990009, 1, 1, :K)", db::Params().set("K", remessa));
    exec("INSERT INTO TRELM_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, CODIGO_PRODUTO, SEQUENCIAL_ITEM_PEDIDO)"
         " VALUES (990091, 990009, '3001', 770009), (990092, 990009, '4001', 770008)");
    exec("INSERT INTO TRELM_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL_DEVOLUCAO, ID_NOTA_FISCAL, CHAVE_ACESSO)"
         " VALUES (990001, 990003, :K)", db::Params().set("K", remessa));
    exec("INSERT INTO TRELM_VEN.CONTAINER_EXPORT_INDIRETA (ID_CONTAINER_EXPORT_INDIRETA, SEQUENCIAL_ITEM_PEDIDO,"
         " NUMERO_RE, CHAVE_ACESSO_NFE) VALUES (1, 770009, '99', :C), (2, 770008, '98', :C), (3, 770001, '97', :C)",
         db::Params().set("C", container));
    EXPECT_EQ(grupos(), QStringList({"NRE_I53=000000000099", "CHNFE_I54=" + container, "QEXPORT_I55=20.0000"}));
}

// The parties allowed to read the authorised XML, after the taxpayer observation: a 14-digit
// document as CNPJ (punctuation dropped), a shorter one as CPF, in the order they were given.
TEST_F(Tx2NFeSaidaTest, PartiesAuthorisedToReadTheXml)
{
    notaVenda();
    exec("INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (990051, 'CONTABILIDADE', '33.444.555/0001-81'),"
         " (990052, 'CONTADOR', '12345678143')");
    exec("INSERT INTO TRELM_NFE.NOTA_FISCAL_AUTORIZA_XML (ID_NOTA_FISCAL_AUTORIZA_XML, ID_NOTA_FISCAL, ID_ENTIDADE)"
         " VALUES (2, 990003, 990052), (1, 990003, 990051)");
    const QStringList tx2 = gerar(kNotaVenda);
    const int i = tx2.indexOf("XTEXTO_Z06=FILIAL DOURADOS");
    ASSERT_GE(i, 0);
    EXPECT_EQ(tx2.mid(i + 1, 7), QStringList({"INCLUIRPARTE=AUTXML", "CNPJ_GA02=33444555000181", "SALVARPARTE=AUTXML",
                                              "INCLUIRPARTE=AUTXML", "CPF_GA03=12345678143", "SALVARPARTE=AUTXML",
                                              "INCLUIRITEM"}));
}

// A card sale paid with code 17: refused the day before technical note 2020.006 is in force (the
// note back to typing), sent on the day itself.
TEST_F(Tx2NFeSaidaTest, CardSaleCode17AroundTheInForceDate)
{
    notaVenda();
    exec("INSERT INTO TRELM_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (6, 'CARTAO', 'CT')");
    exec("UPDATE TRELM_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 6 WHERE SEQUENCIAL_PEDIDO = 990003");
    exec("INSERT INTO TRELM_FIN.CREDENCIADORA_CARTAO (ID_CREDENCIADORA_CARTAO, NOME, CNPJ) VALUES (1, 'ADQUIRENTE', '01.027.058/0001-91')");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SEQUENCIAL_PEDIDO = 990003, FORMA_PGTO_SEFAZ = '17' WHERE ID_NOTA_FISCAL = 990003");
    exec("INSERT INTO TRELM_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO,"
         " ID_CREDENCIADORA_CARTAO, BANDEIRA, CODIGO_AUTORIZACAO) VALUES (1, 990003, 1, 'ELO', 'AUT9')");
    exec("UPDATE TRELM_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TRUNC(SYSDATE) + 1"
         " WHERE NOTA_TECNICA = '2020.006' AND VERSAO = 1.00");
    const QString amanha = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    try {
        gerar(kNotaVenda);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia ")
                      + amanha + QStringLiteral(" 00:00:00 para o ambiente de H."));
    }
    EXPECT_EQ(sessao().execute("SELECT SITUACAO FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 990003").value(0, 0).toString(), "D");

    exec("UPDATE TRELM_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TRUNC(SYSDATE)"
         " WHERE NOTA_TECNICA = '2020.006' AND VERSAO = 1.00");
    const QStringList tx2 = gerar(kNotaVenda);
    const int ya = tx2.indexOf("INCLUIRPARTE=YA");
    ASSERT_GE(ya, 0);
    EXPECT_EQ(tx2.at(ya + 1), "TPAG_YA02=17");
    EXPECT_EQ(campo(tx2, "CAUT_YA07"), "AUT9");
}

} // namespace
