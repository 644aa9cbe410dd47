// The NF-e TX2 built from a fixture note, against payloads written by hand from the layout; the
// field rules that turn on the note's data; the refusals.

#include "edoc/ConsultasTx2NFe.h"
#include "edoc/GeradorTx2NFe.h"
#include "edoc/Tx2.h"
#include "edoc/U_eDoc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTextEdit>
#include "platform/Settings.h"
#include "tests/edoc/Tx2NFeFixture.h"

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::edoc;
using trelm::test::campo;
using trelm::test::linhas;
using trelm::test::Tx2NFeTest;

namespace {


const char* const kGoldenEntradaGado = R"(INCLUIR
VERSAO_A02=4.00
ID_A03=NFe50261211222333000181550010000012341000012347
CUF_B02=50
CNF_B03=00001234
NATOP_B04=COMPRA DE GADO PARA ABATE
MOD_B06=55
SERIE_B07=1
NNF_B08=1234
DHEMI_B09=2026-12-10T08:30:00-03:00
DHSAIENT_B10=2026-12-10T08:30:00-03:00
TPNF_B11=0
CMUNFG_B12=5002704
TPIMP_B21=1
TPEMIS_B22=1
CDV_B23=7
TPAMB_B24=2
FINNFE_B25=1
INDFINAL_B25A=0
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
CPF_E03=12345678909
XNOME_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL
INDIEDEST_E16A=1
XLGR_E06=FAZENDA BOA VISTA
NRO_E07=SN
XBAIRRO_E09=ZONA RURAL
CMUN_E10=5003207
XMUN_E11=CORUMBA
UF_E12=MS
CEP_E13=79300000
CPAIS_E14=1058
XPAIS_E15=BRASIL
IE_E17=283456789
VBC_W03=0
VICMS_W04=0
VICMSDESON_W04A=0.00
VBCST_W05=0.00
VST_W06=0.00
VFCPST_W06A=0.00
VFCPSTRET_W06B=0.00
VPROD_W07=50000.00
VFRETE_W08=0.00
VSEG_W09=0.00
VDESC_W10=0.00
VII_W11=0.00
VIPI_W12=0.00
VIPIDEVOL_W12A=0.00
VPIS_W13=0.00
VCOFINS_W14=0.00
VOUTRO_W15=0.00
VNF_W16=50000.00
MODFRETE_X02=9
PLACA_X19=ABC1D23
UF_X20=MS
PLACA_X23=
UF_X24=
QVOL_X27=30
ESP_X28=CABECAS
PESOL_X31=15000.000
PESOB_X32=15000.000
INFCPL_Z03=GADO PARA ABATE LOTE 7
IDDEST_B11A=1
VFCP_W04H=0.00
CNPJ_ZD02=99888777000166
XCONTATO_ZD04=SUPORTE TRELM
EMAIL_ZD05=suporte@trelm.com.br
FONE_ZD06=6730001000
INCLUIRPARTE=Nref
CUF_BA11=50
AAMM_BA12=2612
CPF_BA14=12345678909
IE_BA15=283456789
MOD_BA16=04
SERIE_BA17=1
NNF_BA18=555
SALVARPARTE=Nref
INCLUIRPARTE=Nref
REFNFE_BA02=50261212345678901234550010000005561000005561
SALVARPARTE=Nref
INCLUIRCOBRANCA
NFAT_Y03=1234
VORIG_Y04=50000.00
VDESC_Y05=0.00
VLIQ_Y06=50000.00
SALVARCOBRANCA
INCLUIRCOBRANCA
NDUP_Y08=001
DVENC_Y09=2027-01-10
VDUP_Y10=25000.00
SALVARCOBRANCA
INCLUIRCOBRANCA
NDUP_Y08=002
DVENC_Y09=2027-02-10
VDUP_Y10=25000.00
SALVARCOBRANCA
XCAMPO_Z05=Precoce_MS
XTEXTO_Z06=MAPA-2026/015
INCLUIRITEM
NITEM_H02=1
CPROD_I02=1001
CEAN_I03=SEM GTIN
XPROD_I04=BOI GORDO
NCM_I05=01022990
CFOP_I08=1101
UCOM_I09=CB
QCOM_I10=20.0000
VUNCOM_I10A=1500.0000
VPROD_I11=30000.00
CEANTRIB_I12=SEM GTIN
UTRIB_I13=CB
QTRIB_I14=20.0000
VUNTRIB_I14A=1500.0000
INDTOT_I17B=1
ORIG_N11=0
CST_N12=51
MODBC_N13=3
VBC_N15=30000.00
PICMS_N16=8.00
VICMS_N17=0.00
VICMSOP_N16A=2400.00
PDIF_N16B=100.0000
VICMSDIF_N16C=2400.00
CST_Q06=09
CST_S06=09
SALVARITEM
INCLUIRITEM
NITEM_H02=2
CPROD_I02=1002
CEAN_I03=7891234567895
XPROD_I04=VACA GORDA
NCM_I05=01022990
CFOP_I08=1101
UCOM_I09=CB
QCOM_I10=10.0000
VUNCOM_I10A=2000.0000
VPROD_I11=20000.00
CEANTRIB_I12=7891234567895
UTRIB_I13=CB
QTRIB_I14=10.0000
VUNTRIB_I14A=2000.0000
INDTOT_I17B=1
ORIG_N11=0
CST_N12=41
MODBC_N13=3
VBC_N15=0.00
PICMS_N16=0.00
VICMS_N17=0.00
CST_Q06=09
CST_S06=09
SALVARITEM
INCLUIRPARTE=YA
TPAG_YA02=99
VPAG_YA03=50000.00
SALVARPARTE=YA
SALVAR)";

TEST_F(Tx2NFeTest, CattleIncomingNoteOfTheLaterLayout)
{
    QStringList log;
    GeradorTx2NFe gerador(sessao(), [&](const QString& l) { log << l; });
    EntradaTx2NFe entrada;
    entrada.idNota = kNota;
    entrada.ambiente = QStringLiteral("Homologação");
    const SaidaTx2NFe saida = gerador.gerarTX2NFe(entrada);
    EXPECT_EQ(saida.linhas, linhas(kGoldenEntradaGado));
    EXPECT_EQ(saida.chaveAcesso, QStringLiteral("50261211222333000181550010000012341000012347"));
    EXPECT_EQ(log, QStringList({"Validando Categoria da Nota de Entrada", "Categoria da Nota de Entrada Validada!!"}));
    // The stored copy is the text sent.
    EXPECT_EQ(sessao().execute("SELECT ARQUIVO_TX2 FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 990001").value(0, 0).toString(),
              saida.linhas.join(QLatin1Char('\n')));
}

} // namespace

namespace {


struct CasoRegra {
    const char* nome;
    std::vector<const char*> preparo;
    const char* ambiente;
    std::vector<std::pair<const char*, const char*>> esperado;
};

TEST_F(Tx2NFeTest, HeaderAndItemFieldRules)
{
    const char* nota = " WHERE ID_NOTA_FISCAL = 990001";
    (void)nota;
    const CasoRegra casos[] = {
        {"final consumer", {"UPDATE TRELM_NFE.NOTA_FISCAL SET CONSUMIDOR_FINAL = 1"}, "H", {{"INDFINAL_B25A", "1"}}},
        {"recipient's customer record is a final consumer",
         {"UPDATE TRELM_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 990077, CONSUMIDOR_FINAL = NULL",
          "INSERT INTO TRELM_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, CONSUMIDOR_FINAL) VALUES (990077, 990077, 1)"},
         "H",
         {{"INDFINAL_B25A", "1"}}},
        {"recipient without registration",
         {"UPDATE TRELM_NFE.NOTA_FISCAL SET IE_DEST = NULL, INDICADOR_IE_DEST = 9"},
         "H",
         {{"INDFINAL_B25A", "1"}, {"INDIEDEST_E16A", "9"}, {"IE_E17", "<none>"}}},
        {"registration indicator 2 hides the registration",
         {"UPDATE TRELM_NFE.NOTA_FISCAL SET INDICADOR_IE_DEST = 2"},
         "H",
         {{"INDFINAL_B25A", "1"}, {"IE_E17", "<none>"}}},
        {"complementary note", {"UPDATE TRELM_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 2"}, "H",
         {{"INDPRES_B25B", "0"}, {"INDINTERMED_B25C", "<none>"}}},
        {"technical note 2020.006 not in force in production", {}, "P", {{"INDINTERMED_B25C", "<none>"}}},
        {"technical note 2020.006 dated in the future",
         {"UPDATE TRELM_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TRUNC(SYSDATE) + 1"},
         "H",
         {{"INDINTERMED_B25C", "<none>"}}},
        {"outgoing note through an intermediary, version 1.10 in force",
         {"UPDATE TRELM_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 1, UTILIZA_INTERMEDIADOR = 1",
          "INSERT INTO TRELM_PDV.NOTA_TECNICA_VIGENCIA (NOTA_TECNICA, VERSAO, CODIGO_EMPRESA, MODELO, AMBIENTE, DATA_VIGENCIA)"
          " VALUES ('2020.006', 1.10, 1, '55', 'H', TO_DATE('01/04/2021', 'DD/MM/YYYY'))"},
         "H",
         {{"INDINTERMED_B25C", "1"}, {"TPNF_B11", "1"}}},
        {"foreign recipient",
         {"UPDATE TRELM_NFE.NOTA_FISCAL SET UF_DEST = 'EX', CNPJ_CPF_DEST = NULL, IE_DEST = NULL, INDICADOR_IE_DEST = 9"},
         "H",
         {{"IDDEST_B11A", "3"}, {"CNPJ_E02", ""}, {"CPF_E03", "<none>"}, {"IDESTRANGEIRO_E03A", ""}}},
        {"recipient of another state", {"UPDATE TRELM_NFE.NOTA_FISCAL SET UF_DEST = 'SP'"}, "H",
         {{"IDDEST_B11A", "2"}, {"PLACA_X19", "<none>"}, {"UF_X24", "<none>"}}},
        {"recipient company",
         {"UPDATE TRELM_NFE.NOTA_FISCAL SET CNPJ_CPF_DEST = '12.345.678/0001-95'"},
         "H",
         {{"CNPJ_E02", "12345678000195"}, {"CPF_E03", "<none>"}}},
        {"production keeps the recipient's name",
         {"UPDATE TRELM_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1"},
         "P",
         {{"XNOME_E04", "JOSE DA SILVA"}, {"TPAMB_B24", "1"}}},
        {"the poverty fund kept apart",
         {"UPDATE TRELM_NFE.NOTA_FISCAL SET BASE_ICMS = 10000, VALOR_ICMS = 1000, VALOR_FCP = 100, VALOR_ICMS_ST = 500,"
          " BASE_ICMS_ST = 4000, VALOR_FCPST = 50, VALOR_FCPST_RETIDO = 20"},
         "H",
         {{"VBC_W03", "10000.00"}, {"VICMS_W04", "900.00"}, {"VST_W06", "430.00"}, {"VFCPST_W06A", "50.00"},
          {"VFCPSTRET_W06B", "20.00"}, {"VFCP_W04H", "100.00"}}},
        {"simplified regime without CST 900",
         {"UPDATE TRELM_NFE.NOTA_FISCAL SET BASE_ICMS = 10000, VALOR_ICMS = 1000",
          "UPDATE TRELM_FIS.EMPRESA SET REGIME_TRIBUTARIO = 1 WHERE CODIGO_EMPRESA = 1"},
         "H",
         {{"VBC_W03", "0"}, {"VICMS_W04", "0"}, {"CRT_C21", "1"}}},
        {"final consumer without registration in another state",
         {"UPDATE TRELM_NFE.NOTA_FISCAL SET UF_DEST = 'SP', IE_DEST = NULL, INDICADOR_IE_DEST = 9, CONSUMIDOR_FINAL = 1,"
          " VALOR_FCP = 100, VALOR_ICMS_UF_DEST = 300, VALOR_FCP_UF_DEST = 40, VALOR_ICMS_UF_REMET = 0"},
         "H",
         {{"VFCP_W04H", "0"}, {"VICMSUFDEST_W04E", "300.00"}, {"VFCPUFDEST_W04C", "40.00"},
          {"VICMSUFREMET_W04G", "0.00"}}},
        {"destination amounts for a contributor are not written",
         {"UPDATE TRELM_NFE.NOTA_FISCAL SET UF_DEST = 'SP', VALOR_ICMS_UF_DEST = 300"},
         "H",
         {{"VICMSUFDEST_W04E", "<none>"}}},
        {"plates: same state, switch 0", {}, "H", {{"PLACA_X19", "ABC1D23"}, {"UF_X20", "MS"}}},
        {"plates: switch 1, other municipality",
         {"UPDATE TRELM_VEN.PARAMETROS SET NAO_ENVIAR_TRANSP_OP_INTERMUN = 1 WHERE CODIGO_EMPRESA = 1"},
         "H",
         {{"PLACA_X19", "<none>"}, {"PLACA_X23", "<none>"}}},
        {"plates: switch 1, same municipality, trailer known",
         {"UPDATE TRELM_VEN.PARAMETROS SET NAO_ENVIAR_TRANSP_OP_INTERMUN = 1 WHERE CODIGO_EMPRESA = 1",
          "UPDATE TRELM_NFE.NOTA_FISCAL SET CODIGO_MUNICIPIO_DEST = '5002704', PLACA_REBOQUE = 'xyz-9k87'",
          "UPDATE TRELM_MAT.NOTA_ENTRADA SET PLACA_VEICULO = 'XYZ 9K87', UF_PLACA = 'MT' WHERE SEQUENCIAL_NOTA_ENTRADA = 990001"},
         "H",
         {{"PLACA_X19", "ABC1D23"}, {"PLACA_X23", "XYZ9K87"}, {"UF_X24", "MT"}}},
        {"deferral without deferred ICMS",
         {"UPDATE TRELM_NFE.ITEM_NOTA SET ICMS_DIFERIDO = 0 WHERE ID_ITEM_NOTA = 990011"},
         "H",
         {{"VICMSOP_N16A", "<none>"}, {"PDIF_N16B", "<none>"}, {"VICMSDIF_N16C", "<none>"}}},
        {"deferral with reduction and 2019.001 in force",
         {"UPDATE TRELM_NFE.ITEM_NOTA SET ALIQUOTA_REDUCAO = 33.33, CODIGO_AJUSTE_REDUCAO = 'MS800001' WHERE ID_ITEM_NOTA = 990011",
          "INSERT INTO TRELM_PDV.NOTA_TECNICA_VIGENCIA (NOTA_TECNICA, VERSAO, CODIGO_EMPRESA, MODELO, AMBIENTE, DATA_VIGENCIA)"
          " VALUES ('2019.001', 1.62, 1, '55', 'H', TO_DATE('01/01/2020', 'DD/MM/YYYY'))"},
         "H",
         {{"PREDBC_N14", "33.33"}, {"CBENEFRBC_N14A", "MS800001"}, {"VICMSDIF_N16C", "2400.00"}}},
        {"the customer's order item code", 
         {"UPDATE TRELM_NFE.ITEM_NOTA SET CODIGO_ITEM_PEDIDO_CLIENTE = 'PC-77', DUN14 = '17891234567892' WHERE ID_ITEM_NOTA = 990011"},
         "H",
         {{"XPROD_I04", "PC-77 - BOI GORDO"}, {"CEAN_I03", "17891234567892"}, {"CEANTRIB_I12", "SEM GTIN"}}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        sessao().startTransaction();
        for (const char* sql : caso.preparo)
            exec(sql);
        GeradorTx2NFe gerador(sessao());
        EntradaTx2NFe entrada;
        entrada.idNota = kNota;
        entrada.ambiente = QString::fromUtf8(caso.ambiente);
        QStringList tx2;
        try {
            tx2 = gerador.gerarTX2NFe(entrada).linhas;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        sessao().rollback();
        for (const auto& [chave, valor] : caso.esperado)
            EXPECT_EQ(campo(tx2, QString::fromUtf8(chave)), QString::fromUtf8(valor)) << chave;
    }
}

// The technical responsible is the note's own: a note without one sends none, whatever the
// parameters name.
TEST_F(Tx2NFeTest, TheTechnicalResponsibleComesFromTheNoteAlone)
{
    GeradorTx2NFe gerador(sessao());
    EntradaTx2NFe entrada;
    entrada.idNota = kNota;
    entrada.ambiente = QStringLiteral("H");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET CNPJ_RESP_TECNICO = '11222333000181', CONTATO_RESP_TECNICO = 'SOFTHOUSE MS',"
         " EMAIL_RESP_TECNICO = NULL, FONE_RESP_TECNICO = NULL WHERE ID_NOTA_FISCAL = 990001");
    QStringList tx2 = gerador.gerarTX2NFe(entrada).linhas;
    EXPECT_EQ(campo(tx2, "CNPJ_ZD02"), "11222333000181");
    EXPECT_EQ(campo(tx2, "XCONTATO_ZD04"), "SOFTHOUSE MS");
    EXPECT_EQ(campo(tx2, "EMAIL_ZD05"), "<none>");
    EXPECT_EQ(campo(tx2, "FONE_ZD06"), "<none>");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET CNPJ_RESP_TECNICO = NULL, CONTATO_RESP_TECNICO = NULL WHERE ID_NOTA_FISCAL = 990001");
    tx2 = gerador.gerarTX2NFe(entrada).linhas;
    for (const char* chave : {"CNPJ_ZD02", "XCONTATO_ZD04", "EMAIL_ZD05", "FONE_ZD06"})
        EXPECT_EQ(campo(tx2, chave), "<none>") << chave;
}

TEST_F(Tx2NFeTest, Version3LayoutLeavesTheLaterFieldsOut)
{
    exec("UPDATE TRELM_NFE.PARAMETROS SET VERSAO_XML = '3.10'");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET VALOR_FCP = 100, VALOR_ICMS = 1000, BASE_ICMS = 10000");
    GeradorTx2NFe gerador(sessao());
    EntradaTx2NFe entrada;
    entrada.idNota = kNota;
    entrada.ambiente = QStringLiteral("H");
    const QStringList tx2 = gerador.gerarTX2NFe(entrada).linhas;
    const std::pair<const char*, const char*> esperado[] = {
        {"VERSAO_A02", "3.10"}, {"INDPAG_B05", "1"}, {"VICMS_W04", "1000.00"}, {"VFCPST_W06A", "<none>"},
        {"VFCPSTRET_W06B", "<none>"}, {"VFCP_W04H", "<none>"}, {"CNPJ_ZD02", "<none>"}, {"FONE_ZD06", "<none>"},
        {"CEAN_I03", ""}, {"CEANTRIB_I12", ""}, {"VICMSOP_N16A", "<none>"}, {"PDIF_N16B", "<none>"},
        {"VICMSDIF_N16C", "<none>"}, {"PLACA_X19", "ABC1D23"},
    };
    for (const auto& [chave, valor] : esperado)
        EXPECT_EQ(campo(tx2, QString::fromUtf8(chave)), QString::fromUtf8(valor)) << chave;
}

} // namespace

namespace {

QString recusaDe(GeradorTx2NFe& gerador, const EntradaTx2NFe& entrada)
{
    try {
        gerador.gerarTX2NFe(entrada);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<accepted>");
}

TEST_F(Tx2NFeTest, Refusals)
{
    struct Caso {
        const char* nome;
        std::vector<const char*> preparo;
        QString mensagem;
    } casos[] = {
        {"blank access key", {"UPDATE TRELM_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '   '"},
         QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!")},
        {"incoming stock note whose category has no reversal movement",
         {"UPDATE TRELM_NFE.NOTA_FISCAL SET ORIGEM = 'ES'",
          "UPDATE TRELM_MAT.CATEGORIA_NOTA_ENTRADA SET ATUALIZA_ESTOQUE_ENTRADA = 'N' WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 990001"},
         QStringLiteral("Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de "
                        "Estorno(Saída) na Categoria da Nota!\rCategoria de Entrada: 990001-COMPRA DE GADO")},
        {"individual issuer outside 920-969", {"UPDATE TRELM_FIS.EMPRESA SET TIPO_PESSOA = 'F' WHERE CODIGO_EMPRESA = 1"},
         QStringLiteral("Atenção! Série 1 não permitida para emitente Pessoa Física. Para este tipo de emitente "
                        "utilize série entre 920 e 969")},
        {"hash switched on without the company's CSRT",
         {"UPDATE TRELM_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1"},
         QStringLiteral("Atenção! O CSRT do responsável técnico não está configurado. Informe-o na configuração "
                        "TRELM_CSRT_EMPRESA_1 da instalação.")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        sessao().startTransaction();
        for (const char* sql : caso.preparo)
            exec(sql);
        GeradorTx2NFe gerador(sessao());
        EntradaTx2NFe entrada;
        entrada.idNota = kNota;
        entrada.ambiente = QStringLiteral("H");
        EXPECT_EQ(recusaDe(gerador, entrada), caso.mensagem);
        sessao().rollback();
    }
    // A category that keeps stock, or names its reversal movement, passes.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET ORIGEM = 'ES'");
    exec("UPDATE TRELM_MAT.CATEGORIA_NOTA_ENTRADA SET ATUALIZA_ESTOQUE_ENTRADA = 'N', TIPO_MOVIMENTACAO_CANCELAMENTO = 12");
    GeradorTx2NFe gerador(sessao());
    EntradaTx2NFe entrada;
    entrada.idNota = kNota;
    EXPECT_NO_THROW(gerador.gerarTX2NFe(entrada));
}

TEST_F(Tx2NFeTest, TechnicalResponsibleHashFromTheInstallationCsrt)
{
    exec("UPDATE TRELM_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1");
    exec("INSERT INTO TRELM_PDV.NOTA_TECNICA_VIGENCIA (NOTA_TECNICA, VERSAO, CODIGO_EMPRESA, MODELO, AMBIENTE, DATA_VIGENCIA)"
         " VALUES ('2020.005', 1.20, 1, '55', 'H', TO_DATE('01/06/2020', 'DD/MM/YYYY'))");
    platform::Settings::instance().setOverride("TRELM_CSRT_EMPRESA_1", "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '41180678393592000146558900000006041028190697'");
    QStringList log;
    GeradorTx2NFe gerador(sessao(), [&](const QString& l) { log << l; });
    EntradaTx2NFe entrada;
    entrada.idNota = kNota;
    entrada.ambiente = QStringLiteral("H");
    const QStringList tx2 = gerador.gerarTX2NFe(entrada).linhas;
    EXPECT_EQ(campo(tx2, "IDCSRT_ZD08"), "01");
    EXPECT_EQ(campo(tx2, "HASHCSRT_ZD09"), "aWv6LeEM4X6u4+qBI2OYZ8grigw=");
    // The secret itself goes nowhere: not in the payload, not in the log.
    EXPECT_FALSE(tx2.join('\n').contains("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"));
    EXPECT_FALSE(log.join('\n').contains("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"));
}

TEST_F(Tx2NFeTest, LotNumberAndCarrierRule)
{
    GeradorTx2NFe gerador(sessao());
    QStringList envelope;
    const qlonglong primeiro = gerador.adicionarNumeroLoteTX2(envelope);
    const qlonglong segundo = gerador.adicionarNumeroLoteTX2(envelope);
    EXPECT_EQ(segundo, primeiro + 1);
    EXPECT_EQ(envelope, QStringList({QStringLiteral("NumLote=%1").arg(primeiro), QStringLiteral("NumLote=%1").arg(segundo)}));

    EXPECT_NO_THROW(gerador.validarRegraTransportadora(kNota));
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET MODALIDADE_FRETE = 0");
    try {
        gerador.validarRegraTransportadora(kNota);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Problemas na Validação\r"))) << e.what();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Transportadora não informada"))) << e.what();
    }
}

} // namespace

namespace {

const char* const kGoldenExportacao = R"(INCLUIR
VERSAO_A02=4.00
ID_A03=NFe50261211222333000181550020000005011000005019
CUF_B02=50
CNF_B03=00000501
NATOP_B04=VENDA DE CARNE BOVINA PARA EXPORTACAO
MOD_B06=55
SERIE_B07=2
NNF_B08=501
DHEMI_B09=2026-12-11T14:00:00-03:00
DHSAIENT_B10=2026-12-11T14:00:00-03:00
TPNF_B11=1
CMUNFG_B12=5002704
TPIMP_B21=1
TPEMIS_B22=1
CDV_B23=9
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
CNPJ_E02=
IDESTRANGEIRO_E03A=
XNOME_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL
INDIEDEST_E16A=9
XLGR_E06=HARBOUR ROAD
NRO_E07=88
CMUN_E10=9999999
XMUN_E11=EXTERIOR
UF_E12=EX
CPAIS_E14=1600
XPAIS_E15=CHINA
VBC_W03=0
VICMS_W04=0
VICMSDESON_W04A=0.00
VBCST_W05=0.00
VST_W06=0.00
VFCPST_W06A=0.00
VFCPSTRET_W06B=0.00
VPROD_W07=120000.00
VFRETE_W08=0.00
VSEG_W09=0.00
VDESC_W10=0.00
VII_W11=0.00
VIPI_W12=0.00
VIPIDEVOL_W12A=0.00
VPIS_W13=0.00
VCOFINS_W14=0.00
VOUTRO_W15=0.00
VNF_W16=120000.00
MODFRETE_X02=0
CNPJ_X04=33444555000166
XNOME_X06=TRANSPORTES PANTANAL LTDA
IE_X07=281112223
XENDER_X08=RUA DO PORTO, 10
XMUN_X09=CAMPO GRANDE
UF_X10=MS
PLACA_X19=DEF4G56
UF_X20=MS
RNTC_X21=12345678
PLACA_X23=
UF_X24=
IDDEST_B11A=3
VFCP_W04H=0.00
CNPJ_ZD02=99888777000166
XCONTATO_ZD04=SUPORTE TRELM
EMAIL_ZD05=suporte@trelm.com.br
FONE_ZD06=6730001000
UFSAIDAPAIS_ZA02=SP
XLOCEXPORTA_ZA03=PORTO DE SANTOS
INCLUIRITEM
NITEM_H02=1
CPROD_I02=2001
CEAN_I03=SEM GTIN
XPROD_I04=CARNE BOVINA CONGELADA
NCM_I05=02023000
CFOP_I08=7101
UCOM_I09=KG
QCOM_I10=24000.0000
VUNCOM_I10A=5.0000
VPROD_I11=120000.00
CEANTRIB_I12=SEM GTIN
UTRIB_I13=KG
QTRIB_I14=24000.0000
VUNTRIB_I14A=5.0000
INDTOT_I17B=1
ORIG_N11=0
CST_N12=41
MODBC_N13=3
VBC_N15=0.00
PICMS_N16=0.00
VICMS_N17=0.00
CENQ_O06=105
CST_O09=53
VBC_O10=0.00
PIPI_O13=0.00
VIPI_O14=0.00
CST_Q06=08
CST_S06=08
VTOTTRIB_M02=1500.00
INCLUIRPARTE=I05G
CCREDPRESUMIDO_I05H=MS000001
PCREDPRESUMIDO_I05I=3.0000
VCREDPRESUMIDO_I05J=3600.00
SALVARPARTE=I05G
SALVARITEM
INCLUIRPARTE=YA
TPAG_YA02=99
VPAG_YA03=120000.00
SALVARPARTE=YA
SALVAR)";

TEST_F(Tx2NFeTest, OutgoingExportNoteWithPresumedCredit)
{
    notaExportacao();
    GeradorTx2NFe gerador(sessao());
    EntradaTx2NFe entrada;
    entrada.idNota = kNotaExportacao;
    entrada.ambiente = QStringLiteral("H");
    EXPECT_EQ(gerador.gerarTX2NFe(entrada).linhas, linhas(kGoldenExportacao));
}

TEST_F(Tx2NFeTest, ImportDeclarationWithItsAdditions)
{
    exec("UPDATE TRELM_NFE.ITEM_NOTA SET NUMERO_DI = '2612345678', DATA_DI = TO_DATE('01/12/2026', 'DD/MM/YYYY'),"
         " LOCAL_DESEMBARACO = 'PORTO DE PARANAGUA', UF_DESEMBARACO = 'PR', DATA_DESEMBARACO = TO_DATE('03/12/2026', 'DD/MM/YYYY'),"
         " VIA_TRANSPORTE = 1, VALOR_AFRMM = 120.5, TIPO_INTERMEDIO = 1, CODIGO_EXPORTADOR = 'EXP-01'"
         " WHERE ID_ITEM_NOTA = 990012");
    exec("INSERT INTO TRELM_NFE.ITEM_NOTA_ADICAO (ID_ITEM_NOTA_ADICAO, ID_ITEM_NOTA, NUMERO_ADICAO, CODIGO_FABRICANTE,"
         " VALOR_DESCONTO, NUMERO_DRAWBACK) VALUES (2, 990012, 1, 'FAB-B', 0, NULL)");
    exec("INSERT INTO TRELM_NFE.ITEM_NOTA_ADICAO (ID_ITEM_NOTA_ADICAO, ID_ITEM_NOTA, NUMERO_ADICAO, CODIGO_FABRICANTE,"
         " VALOR_DESCONTO, NUMERO_DRAWBACK) VALUES (1, 990012, 1, 'FAB-A', 15.2, '20269999999')");
    GeradorTx2NFe gerador(sessao());
    EntradaTx2NFe entrada;
    entrada.idNota = kNota;
    entrada.ambiente = QStringLiteral("H");
    const QStringList tx2 = gerador.gerarTX2NFe(entrada).linhas;
    const int inicio = tx2.indexOf(QStringLiteral("INCLUIRPARTE=DI"));
    ASSERT_GT(inicio, tx2.indexOf(QStringLiteral("NITEM_H02=2")));
    EXPECT_EQ(tx2.mid(inicio), linhas(R"(INCLUIRPARTE=DI
NDI_I19=2612345678
DDI_I20=2026-12-01
XLOCDESEMB_I21=PORTO DE PARANAGUA
UFDESEMB_I22=PR
DDESEMB_I23=2026-12-03
TPVIATRANSP_I23A=1
VAFRMM_I23B=120.50
TPINTERMEDIO_I23C=1
CEXPORTADOR_I24=EXP-01
INCLUIRPARTE=ADI
NADICAO_I26=1
NSEQADIC_I27=1
CFABRICANTE_I28=FAB-A
VDESCDI_I29=15.20
NDRAW_I29A=20269999999
SALVARPARTE=ADI
INCLUIRPARTE=ADI
NADICAO_I26=1
NSEQADIC_I27=2
CFABRICANTE_I28=FAB-B
SALVARPARTE=ADI
SALVARPARTE=DI
SALVARITEM
INCLUIRPARTE=YA
TPAG_YA02=99
VPAG_YA03=50000.00
SALVARPARTE=YA
SALVAR)"));
    // The first item has no declaration.
    EXPECT_EQ(tx2.count(QStringLiteral("INCLUIRPARTE=DI")), 1);

    // An imported fuel repeats its declaration after each origin.
    exec("INSERT INTO TRELM_VEN.PRODUTO_ORIGEM_COMBUSTIVEL (ID_PRODUTO_ORIGEM_COMBUSTIVEL, CODIGO_PRODUTO, INDICADOR_IMPORTACAO,"
         " UF, PERCENTUAL) VALUES (1, '1002', 1, 'PR', 100)");
    const QStringList comOrigem = gerador.gerarTX2NFe(entrada).linhas;
    const int la18 = comOrigem.indexOf(QStringLiteral("SALVARPARTE=LA18"));
    ASSERT_GT(la18, 0);
    EXPECT_EQ(comOrigem.mid(la18 + 1, 24), tx2.mid(inicio, 22) + QStringList({"SALVARPARTE=DI", "SALVARITEM"}));
    EXPECT_EQ(comOrigem.count(QStringLiteral("INCLUIRPARTE=DI")), 2);
}

} // namespace

namespace {

class Tx2NFeDemo : public test::EdocTest {};

TEST_F(Tx2NFeDemo, TheDemoNotesBuild)
{
    // The demo manager settings, not the fixture's loopback ones: the layout comes from them.
    configuraManager(2, manager().port());
    sessao().execute("UPDATE TRELM_NFE.PARAMETROS SET VERSAO_XML = '4.00', VERSAO_PROCEDIMENTO = 'TRELM 1.0'");
    GeradorTx2NFe gerador(sessao());
    EntradaTx2NFe entrada;
    entrada.ambiente = QStringLiteral("H");

    entrada.idNota = 1001;  // cattle note in typing
    QStringList tx2 = gerador.gerarTX2NFe(entrada).linhas;
    EXPECT_EQ(campo(tx2, "XCAMPO_Z05"), "Precoce_MS");
    EXPECT_EQ(campo(tx2, "XTEXTO_Z06"), "MS-PRECOCE-2026/031");
    EXPECT_EQ(tx2.count("INCLUIRPARTE=Nref"), 1);
    EXPECT_TRUE(tx2.contains("NDUP_Y08=001"));
    EXPECT_TRUE(tx2.contains("NDUP_Y08=002"));
    EXPECT_TRUE(tx2.contains("CST_N12=51"));

    entrada.idNota = 9108;  // complement of order 1014's authorised settlement invoice
    tx2 = gerador.gerarTX2NFe(entrada).linhas;
    EXPECT_EQ(campo(tx2, "REFNFE_BA02"),
              sessao().execute("SELECT CHAVE_ACESSO FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1007").value(0, 0).toString());

    entrada.idNota = 1017;  // return note
    tx2 = gerador.gerarTX2NFe(entrada).linhas;
    EXPECT_EQ(campo(tx2, "FINNFE_B25"), "4");
    EXPECT_EQ(campo(tx2, "REFNFE_BA02").size(), 44);

    entrada.idNota = 1018;  // outgoing note to another state
    tx2 = gerador.gerarTX2NFe(entrada).linhas;
    EXPECT_EQ(campo(tx2, "IDDEST_B11A"), "2");
    EXPECT_EQ(campo(tx2, "CNPJ_E02"), "45678901000123");
    EXPECT_EQ(campo(tx2, "VPIS_Q09"), "305.25");
    // A sale of an order: its reference and the receivables.
    EXPECT_EQ(campo(tx2, "XPED_I60"), "PC-2026-118");
    EXPECT_EQ(tx2.count(QStringLiteral("INCLUIRCOBRANCA")), 3);
}

} // namespace

namespace {

db::Params parametrosPagamento(double nota)
{
    return db::Params()
        .set("ID_NOTA", nota)
        .set("ENVIOU_B25C", QStringLiteral("0"))
        .set("CNPJ_INTERMED", QStringLiteral("55666777000188"))
        .set("ID_PERFIL", QStringLiteral("PERFIL-9"))
        .set("EMPRESA", 1)
        .set("MODELO_DOC", QStringLiteral("55"))
        .set("AMBIENTE", QStringLiteral("H"));
}

QStringList linhasDe(db::Session& s, const QStringList& sql, const db::Params& p)
{
    QStringList tx2;
    const db::Result r = s.execute(sql.join('\n'), p);
    for (int i = 0; i < r.rowCount(); ++i)
        adicionarCamposTX2(tx2, r, i);
    return tx2;
}

TEST_F(Tx2NFeTest, PaymentCodesOfTheNote)
{
    notaExportacao();
    exec("INSERT INTO TRELM_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES"
         " (1, 'A VISTA', 'AV'), (2, 'CHEQUE', 'CH'), (3, 'CARTEIRA', 'CA'), (4, 'BOLETO', 'CO'), (5, 'DEPOSITO', 'DP')");
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (990002, 990002)");
    struct Caso {
        const char* nome;
        std::vector<const char*> preparo;
        QString tpag;
        QString vpag;
    } casos[] = {
        {"incoming note without a code", {}, "99", "50000.00"},
        {"incoming note with its code", {"UPDATE TRELM_NFE.NOTA_FISCAL SET FORMA_PGTO_SEFAZ = '17' WHERE ID_NOTA_FISCAL = 990001"}, "17", "50000.00"},
        {"outgoing, cash species", {"UPDATE TRELM_MAT.NOTA_SAIDA SET ID_ESPECIE_COBRANCA = 1"}, "01", "120000.00"},
        {"outgoing, cheque", {"UPDATE TRELM_MAT.NOTA_SAIDA SET ID_ESPECIE_COBRANCA = 2"}, "02", "120000.00"},
        {"outgoing, portfolio", {"UPDATE TRELM_MAT.NOTA_SAIDA SET ID_ESPECIE_COBRANCA = 3"}, "05", "120000.00"},
        {"outgoing, bank slip", {"UPDATE TRELM_MAT.NOTA_SAIDA SET ID_ESPECIE_COBRANCA = 4"}, "15", "120000.00"},
        {"outgoing, other species", {"UPDATE TRELM_MAT.NOTA_SAIDA SET ID_ESPECIE_COBRANCA = 5"}, "99", "120000.00"},
        {"outgoing without species", {}, "99", "120000.00"},
        {"outgoing, the note's code first",
         {"UPDATE TRELM_MAT.NOTA_SAIDA SET ID_ESPECIE_COBRANCA = 1",
          "UPDATE TRELM_NFE.NOTA_FISCAL SET FORMA_PGTO_SEFAZ = '03' WHERE ID_NOTA_FISCAL = 990002"},
         "03", "120000.00"},
        {"return note", {"UPDATE TRELM_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 4 WHERE ID_NOTA_FISCAL = 990002"}, "90", "0.00"},
        {"complement note with a code of its own",
         {"UPDATE TRELM_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 2, FORMA_PGTO_SEFAZ = '15' WHERE ID_NOTA_FISCAL = 990002"},
         "90", "0.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao().startTransaction();
        for (const char* sql : c.preparo)
            exec(sql);
        const double nota = QString::fromUtf8(c.nome).startsWith("incoming") ? kNota : kNotaExportacao;
        const QStringList tx2 = linhasDe(sessao(), SqlParteNFe(), parametrosPagamento(nota));
        sessao().rollback();
        EXPECT_EQ(campo(tx2, "TPAG_YA02"), c.tpag);
        EXPECT_EQ(campo(tx2, "VPAG_YA03"), c.vpag);
    }
    // Version 3 has no payment group.
    exec("UPDATE TRELM_NFE.PARAMETROS SET VERSAO_XML = '3.10'");
    EXPECT_TRUE(linhasDe(sessao(), SqlParteNFe(), parametrosPagamento(kNota)).isEmpty());
}

TEST_F(Tx2NFeTest, CardBrandCodes)
{
    notaExportacao();
    exec("INSERT INTO TRELM_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (6, 'CARTAO', 'CT')");
    // The order is collected by card (whatever species its invoice was typed with).
    exec("INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA)"
         " VALUES (4401, 4401, 1, 6)");
    exec("INSERT INTO TRELM_FIN.CREDENCIADORA_CARTAO (ID_CREDENCIADORA_CARTAO, NOME, CNPJ) VALUES (1, 'ADQUIRENTE', '01.027.058/0001-91')");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SEQUENCIAL_PEDIDO = 4401 WHERE ID_NOTA_FISCAL = 990002");
    const std::pair<const char*, const char*> casos[] = {
        {"Visa", "01"},       {"MASTERCARD", "02"}, {"American Express", "03"}, {"AMEREICAN EXPRESS", "03"}, {" elo ", "06"},
        {"Hipercard", "07"},  {"HIPER", "17"},      {"VR", "26"},               {"TICKET", "27"},
        {"BANCO X", "99"},
    };
    int id = 0;
    for (const auto& [bandeira, codigo] : casos) {
        SCOPED_TRACE(bandeira);
        exec("INSERT INTO TRELM_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO,"
             " ID_CREDENCIADORA_CARTAO, BANDEIRA, CODIGO_AUTORIZACAO) VALUES (:ID, 4401, 1, :B, 'AUT123')",
             db::Params().set("ID", ++id).set("B", QString::fromUtf8(bandeira)));
        const QStringList tx2 = linhasDe(sessao(), SqlTagsNFePagamentoCartao(), parametrosPagamento(kNotaExportacao));
        EXPECT_EQ(campo(tx2, "TBAND_YA06"), QString::fromUtf8(codigo));
        EXPECT_EQ(campo(tx2, "TPAG_YA02"), "03");
        EXPECT_EQ(campo(tx2, "CNPJ_YA05"), "01027058000191");
        EXPECT_EQ(campo(tx2, "CAUT_YA07"), "AUT123");
        EXPECT_EQ(campo(tx2, "VTROCO_YA09"), "0.00");
        EXPECT_EQ(campo(tx2, "CNPJ_YB02"), "<none>");
    }
    // With the intermediary sent in the header, the group names it.
    db::Params p = parametrosPagamento(kNotaExportacao);
    p.set("ENVIOU_B25C", QStringLiteral("1"));
    EXPECT_EQ(campo(linhasDe(sessao(), SqlTagsNFePagamentoCartao(), p), "CNPJ_YB02"), "55666777000188");
    EXPECT_EQ(linhasDe(sessao(), SqlParteYB(), p),
              QStringList({"CNPJ_YB02=55666777000188", "IDCADINTTRAN_YB03=PERFIL-9"}));
    // An incoming note of such an order takes the card group too, without integration or CNPJ.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SEQUENCIAL_PEDIDO = 4401 WHERE ID_NOTA_FISCAL = 990001");
    const QStringList entrada = linhasDe(sessao(), SqlTagsNFePagamentoCartao(), parametrosPagamento(kNota));
    EXPECT_EQ(campo(entrada, "TBAND_YA06"), "99");
    EXPECT_EQ(campo(entrada, "TPINTEGRA_YA04A"), "<none>");
}

} // namespace

namespace {

TEST_F(Tx2NFeTest, TheWindowGivesItsPrinterEnvironmentAndLog)
{
    TF_eDoc janela;
    janela.lblAmbiente->setText(QStringLiteral("Homologação"));
    janela.CheckUtilizaImpressaoEdoc->setChecked(true);
    janela.ComboBoxImpressoras->clear();
    janela.ComboBoxImpressoras->addItems({QStringLiteral("Impressora Padrão eDoc"), QStringLiteral("Expedição")});
    janela.ComboBoxImpressoras->setCurrentIndex(1);
    TNFe nfe;
    nfe.id_nota = kNota;
    janela.gerarTX2NFe(nfe);
    EXPECT_EQ(nfe.chave_acesso, QStringLiteral("50261211222333000181550010000012341000012347"));
    EXPECT_EQ(campo(nfe.NFe, "IMPRESSORA"), QStringLiteral("Expedição"));
    EXPECT_EQ(campo(nfe.NFe, "INDINTERMED_B25C"), "0");  // the homologation date of the fixture
    EXPECT_TRUE(janela.RichProgresso->toPlainText().contains(QStringLiteral("Categoria da Nota de Entrada Validada!!")));

    // The manager's own printer: no printer line.
    janela.ComboBoxImpressoras->setCurrentIndex(0);
    janela.gerarTX2NFe(nfe);
    EXPECT_EQ(campo(nfe.NFe, "IMPRESSORA"), "<none>");
}

} // namespace

namespace {

TEST_F(Tx2NFeTest, ComplementOfAnIncomingInvoice)
{
    exec("UPDATE TRELM_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = (SELECT MIN(CODIGO_FORNECEDOR) FROM TRELM_MAT.FORNECEDOR),"
         " NOTA_COMPLEMENTO = 1100, SERIE_COMPLEMENTO = 'A1' WHERE SEQUENCIAL_NOTA_ENTRADA = 990001");
    exec("UPDATE TRELM_MAT.FORNECEDOR SET CGC = '12.345.678/0001-95', UF = 'MS'"
         " WHERE CODIGO_FORNECEDOR = (SELECT MIN(CODIGO_FORNECEDOR) FROM TRELM_MAT.FORNECEDOR)");
    exec("INSERT INTO TRELM_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE,"
         " DATA_EMISSAO, ID_NOTA_FISCAL) SELECT 990009, 1, CODIGO_FORNECEDOR, 1100, 'A1', TO_DATE('20/11/2026', 'DD/MM/YYYY'),"
         " 990009 FROM TRELM_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 990001");
    exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, TIPO_DOCUMENTO, SITUACAO, CHAVE_ACESSO)"
         " VALUES (990009, 1, 0, 'D', NULL)");
    GeradorTx2NFe gerador(sessao());
    EntradaTx2NFe entrada;
    entrada.idNota = kNota;
    entrada.ambiente = QStringLiteral("H");
    QStringList tx2 = gerador.gerarTX2NFe(entrada).linhas;
    int i = tx2.indexOf("INCLUIRPARTE=Nref");
    ASSERT_GE(i, 0);
    EXPECT_EQ(tx2.mid(i, 8), QStringList({"INCLUIRPARTE=Nref", "CUF_BA04=50", "AAMM_BA05=2611", "CNPJ_BA06=12345678000195",
                                          "MOD_BA07=01", "SERIE_BA08=0", "NNF_BA09=1100", "SALVARPARTE=Nref"}));

    // Once the complemented note is authorised, its key alone.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = '50261112345678000195550010000011001000011009'"
         " WHERE ID_NOTA_FISCAL = 990009");
    tx2 = gerador.gerarTX2NFe(entrada).linhas;
    i = tx2.indexOf("INCLUIRPARTE=Nref");
    EXPECT_EQ(tx2.mid(i, 3), QStringList({"INCLUIRPARTE=Nref", "REFNFE_BA02=50261112345678000195550010000011001000011009",
                                          "SALVARPARTE=Nref"}));
}

} // namespace

namespace {

// References in their order: returned notes, the incoming note's listed documents (those already
// returned left out), the producer invoices; the outgoing note's listed documents.
TEST_F(Tx2NFeTest, ListedAndReturnedDocuments)
{
    const QString k1 = QStringLiteral("50261100000000000191550010000000011000000011");
    const QString k2 = QStringLiteral("50261100000000000191550010000000021000000022");
    exec("INSERT INTO TRELM_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL_DEVOLUCAO, ID_NOTA_FISCAL, CHAVE_ACESSO) VALUES (990001, 990001, :K)",
         db::Params().set("K", k1));
    exec("INSERT INTO TRELM_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL_DEVOLUCAO, ID_NOTA_FISCAL, UF, DATA_EMISSAO, CNPJ, MODELO,"
         " SERIE, NUMERO) VALUES (990002, 990001, 'GO', TO_DATE('15/10/2026', 'DD/MM/YYYY'), '12345678000195', '01', '3', 77)");
    exec("INSERT INTO TRELM_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, CHAVE_ACESSO)"
         " VALUES (990001, 990001, :K1), (990002, 990001, :K2)",
         db::Params().set("K1", k1).set("K2", k2));
    GeradorTx2NFe gerador(sessao());
    EntradaTx2NFe entrada;
    entrada.idNota = kNota;
    entrada.ambiente = QStringLiteral("H");
    QStringList tx2 = gerador.gerarTX2NFe(entrada).linhas;
    QStringList refs;
    for (const QString& l : tx2)
        if (l.contains(QStringLiteral("_BA")))
            refs << l;
    EXPECT_EQ(refs, QStringList({"REFNFE_BA02=" + k1, "CUF_BA04=52", "AAMM_BA05=2610", "CNPJ_BA06=12345678000195",
                                 "MOD_BA07=01", "SERIE_BA08=3", "NNF_BA09=77", "REFNFE_BA02=" + k2, "CUF_BA11=50",
                                 "AAMM_BA12=2612", "CPF_BA14=12345678909", "IE_BA15=283456789", "MOD_BA16=04",
                                 "SERIE_BA17=1", "NNF_BA18=555",
                                 "REFNFE_BA02=50261212345678901234550010000005561000005561"}));
    EXPECT_EQ(tx2.count("INCLUIRPARTE=Nref"), 5);

    // The layout-2 keys for a company still on it.
    exec("UPDATE TRELM_NFE.PARAMETROS SET VERSAO_XML = '2.00'");
    tx2 = gerador.gerarTX2NFe(entrada).linhas;
    EXPECT_TRUE(tx2.contains("REFNFE_B13=" + k1));
    EXPECT_TRUE(tx2.contains("NNF_B20=77"));
    exec("UPDATE TRELM_NFE.PARAMETROS SET VERSAO_XML = '4.00'");

    // A returned document keyed as another model and not issued here is named by its fields.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL_DEVOLUCAO SET MODELO = '01', UF = 'MS', DATA_EMISSAO = TO_DATE('01/11/2026', 'DD/MM/YYYY'),"
         " CNPJ = '00000000000191', SERIE = '1', NUMERO = 1 WHERE ID_NOTA_FISCAL_DEVOLUCAO = 990001");
    tx2 = gerador.gerarTX2NFe(entrada).linhas;
    EXPECT_FALSE(tx2.contains("REFNFE_BA02=" + k1));
    EXPECT_TRUE(tx2.contains("AAMM_BA05=2611"));

    notaExportacao();
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (990002, 990002)");
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, SEQUENCIAL_NOTA_SAIDA, CHAVE_ACESSO)"
         " VALUES (990001, 990002, :K)", db::Params().set("K", k2));
    entrada.idNota = kNotaExportacao;
    tx2 = gerador.gerarTX2NFe(entrada).linhas;
    const int i = tx2.indexOf("INCLUIRPARTE=Nref");
    EXPECT_EQ(tx2.mid(i, 3), QStringList({"INCLUIRPARTE=Nref", "REFNFE_BA02=" + k2, "SALVARPARTE=Nref"}));

    // A note of the system by its own key, then the batch remittances the items were exported
    // from, each once and not again when already listed.
    const QString k3 = QStringLiteral("50261100000000000191550010000000031000000033");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :K WHERE ID_NOTA_FISCAL = 990001", db::Params().set("K", k1));
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, SEQUENCIAL_NOTA_SAIDA,"
         " ID_NOTA_FISCAL_REFERENCIADA) VALUES (990002, 990002, 990001)");
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CHAVE_ACESSO_NFE) VALUES (990007, :K3), (990008, :K2)",
         db::Params().set("K3", k3).set("K2", k2));
    exec("INSERT INTO TRELM_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA) VALUES (990021, 990002)");
    exec("INSERT INTO TRELM_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ITEM_NOTA_SERVICO)"
         " VALUES (990011, 990007, 990021), (990012, 990007, 990021), (990013, 990008, 990021)");
    refs.clear();
    for (const QString& l : gerador.gerarTX2NFe(entrada).linhas)
        if (l.startsWith(QStringLiteral("REFNFE_BA02=")))
            refs << l.mid(12);
    EXPECT_EQ(refs, QStringList({k2, k1, k3}));
}

} // namespace
