#include "edoc/CTeTX2.h"

#include "edoc/GeradorTx2NFe.h"
#include "edoc/RetornoManager.h"
#include "edoc/Tx2.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/Settings.h"
#include "platform/db/Session.h"

namespace trelm::edoc {

namespace {

const QColor kVermelho(Qt::red);
const QColor kPreto(Qt::black);

db::Session& sessao() { return Database1(); }

db::Params doCTe(double idCte)
{
    db::Params p;
    p.set(QStringLiteral("ID_CTE"), idCte, db::FieldType::Float);
    return p;
}

// The layout branches: "4.00", "3.00" and any other value (older); a CT-e without a layout
// falls in none.
#define NOVO "V.VERSAO_MODAL IN ('3.00','4.00')"
#define ANTIGO "V.VERSAO_MODAL NOT IN ('3.00','4.00')"
#define TESTE "NVL(V.TIPO_AMBIENTE, 2) <> 1"
#define ICMS "(V.ICMS_SIMPLES_NACIONAL IS NOT NULL AND V.ICMS_SIMPLES_NACIONAL <> 1)"
#define HOMOLOGACAO "'CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'"

// A party's company name: the test environment's text (the sender's own name in 4.00).
#define NOME(coluna) \
    "CASE WHEN " TESTE " AND V.VERSAO_MODAL = '4.00' THEN V.REMETENTE_RAZAO_SOCIAL" \
    " WHEN " TESTE " THEN " HOMOLOGACAO " ELSE " coluna " END"

// The party that pays the freight, when it is another party than the four of the transport.
#define TOMA4(coluna) "CASE WHEN V.TOMADOR_PAPEL = 4 THEN " coluna " END"
#define ESTA(cond, coluna) "CASE WHEN " cond " THEN " coluna " END"
#define MOEDA(coluna) "TO_CHAR(" coluna ", 'FM9999999999990.00')"
#define SUB "V.TIPO_CTE = 3"
#define NORMAL_OU_SUB "V.TIPO_CTE IN (0,3)"
#define DIFA "V.DIFA_ALIQUOTA_UF_DESTINO > 0"
// The taker's state-registration indicator: 9 not a contributor, 2 exempt, 1 a contributor.
#define IND_IE(flag, ie) "WHEN " flag " = 1 THEN 9 WHEN TRIM(" ie ") = 'ISENTO' THEN 2 ELSE 1"

const char* const kTagsCTe =
    "SELECT CASE WHEN " NOVO " THEN V.VERSAO_MODAL ELSE '2.00' END \"versao_2\","
    "       'CTe' || V.CHAVE_ACESSO \"id_3\","
    "       V.EMITENTE_UF_CODIGO_IBGE \"cUF_5\", V.CCT \"cCT_6\", V.CFOP \"CFOP_7\", V.CFOP_DESCRICAO \"natOp_8\","
    "       CASE WHEN " ANTIGO " THEN V.FORMA_PAGAMENTO END \"forpag_9\","
    "       V.MODELO_DOCUMENTO_FISCAL \"mod_10\", V.SERIE \"serie_11\", V.NUMERO_DOCUMENTO \"nCT_12\","
    "       V.DATA_EMISSAO_FORMATADA || NVL(CASE WHEN " NOVO " THEN V.FUSO_HORARIO END, '') \"dhEmi_13\","
    "       V.TIPO_IMPRESSAO \"tpImp_14\", V.FORMA_EMISSAO \"tpEmis_15\", V.CHAVE_ACESSO_DV \"cDV_16\","
    "       V.TIPO_AMBIENTE \"tpAmb_17\", V.TIPO_CTE \"tpCTE_18\","
    "       CASE WHEN V.VERSAO_MODAL = '3.00' AND V.TIPO_CTE = 1 THEN V.CHAVE_ACESSO_COMPLEMENTO END \"chCTE_1414\","
    "       V.PROCESSO_EMISSAO_CTE \"procEmi_19\", V.PROCESSO_EMISSAO_CTE_VERSAO \"verProc_20\","
    "       " ESTA(ANTIGO, "V.CHAVE_ACESSO_REFERENCIADO") " \"RefCTE_21\","
    "       V.EMITENTE_CIDADE_COD_IBGE \"cMunEnv_672\", V.EMITENTE_CIDADE \"xMunEnv_673\", V.EMITENTE_UF \"UFEnv_674\","
    "       V.MODAL \"modal_25\", V.TIPO_SERVICO \"tpServ_26\","
    "       V.INICIO_CIDADE_COD_IBGE \"cMunIni_27\", V.INICIO_CIDADE \"xMunIni_28\", V.INICIO_UF \"UFini_29\","
    "       V.FIM_CIDADE_COD_IBGE \"cMunFim_30\", V.FIM_CIDADE \"xMunFim_31\", V.FIM_UF \"UFFim_32\","
    "       V.RETIRA \"retira_33\","
    // the taker
    "       CASE WHEN " NOVO " THEN CASE V.TOMADOR_PAPEL"
    "         WHEN 0 THEN CASE " IND_IE("V.REM_NAOCONTRIBUINTE_ICMS", "V.REMETENTE_INSCRICAO_ESTADUAL") " END"
    "         WHEN 1 THEN CASE " IND_IE("V.EXP_NAOCONTRIBUINTE_ICMS", "V.EXPEDIDOR_INSCRICAO_ESTADUAL") " END"
    "         WHEN 2 THEN CASE " IND_IE("V.REC_NAOCONTRIBUINTE_ICMS", "V.RECEBEDOR_INSCRICAO_ESTADUAL") " END"
    "         WHEN 3 THEN CASE " IND_IE("V.DEST_NAOCONTRIBUINTE_ICMS", "V.DESTINATARIO_INSCRI_ESTADUAL") " END"
    "         WHEN 4 THEN CASE " IND_IE("V.TOM_NAOCONTRIBUINTE_ICMS", "V.TOMADOR_INSCRICAO_ESTADUAL") " END END END \"indIEToma_1406\","
    "       CASE WHEN V.TOMADOR_PAPEL BETWEEN 0 AND 3 THEN V.TOMADOR_PAPEL END \"toma_36\","
    "       " TOMA4("4") " \"toma_38\", " TOMA4("V.TOMADOR_CNPJ") " \"cnpj_39\", " TOMA4("V.TOMADOR_CPF") " \"cpf_40\","
    "       " TOMA4("V.TOMADOR_INSCRICAO_ESTADUAL") " \"IE_41\", " TOMA4("V.TOMADOR_RAZAO_SOCIAL") " \"xNome_42\","
    "       " TOMA4("V.TOMADOR_NOME_FANTASIA") " \"xFant_43\", " TOMA4("V.TOMADOR_FONE") " \"fone_44\","
    "       " TOMA4("V.TOMADOR_ENDERECO") " \"xlgr_46\", " TOMA4("V.TOMADOR_NUMERO") " \"nro_47\","
    "       " TOMA4("V.TOMADOR_COMPLEMENTO") " \"xcpl_48\", " TOMA4("V.TOMADOR_BAIRRO") " \"xBairro_49\","
    "       " TOMA4("V.TOMADOR_CIDADE_COD_IBGE") " \"cMun_50\", " TOMA4("V.TOMADOR_CIDADE") " \"xMun_51\","
    "       " TOMA4("V.TOMADOR_CEP") " \"cep_52\", " TOMA4("V.TOMADOR_UF") " \"uf_53\","
    "       " TOMA4("V.TOMADOR_PAIS_CODIGO") " \"cPais_54\", " TOMA4("V.TOMADOR_PAIS") " \"xPais_55\","
    "       " TOMA4("V.TOMADOR_EMAIL") " \"Email_601\","
    "       TO_CHAR(V.CONTINGENCIA_DATA, 'YYYY-MM-DD\"T\"HH24:MI:SS') \"dhCont_602\","
    "       V.CONTINGENCIA_JUSTIFICATIVA \"xJust_603\", V.OBSERVACOES_GERAIS \"xObs_87\","
    // the issuer
    "       V.EMITENTE_CNPJ \"cnpj_95\", V.EMITENTE_INSCRICAO_ESTADUAL \"ie_96\","
    "       " NOME("V.EMITENTE_RAZAO_SOCIAL") " \"xNome_97\","
    "       V.EMITENTE_NOME_FANTASIA \"xFant_98\", V.EMITENTE_ENDERECO \"xLgr_100\", V.EMITENTE_NUMERO \"nro_101\","
    "       V.EMITENTE_COMPLEMENTO \"xCpl_102\", V.EMITENTE_BAIRRO \"xBairro_103\","
    "       V.EMITENTE_CIDADE_COD_IBGE \"cMun_104\", V.EMITENTE_CIDADE \"xMun_105\", V.EMITENTE_CEP \"cep_106\","
    "       V.EMITENTE_UF \"uf_107\", V.EMITENTE_FONE \"fone_110\","
    "       " ESTA("V.VERSAO_MODAL = '4.00'", "V.REGIME_TRIBUTARIO") " \"CRT_1573\","
    // the sender
    "       V.REMETENTE_CNPJ \"cnpj_112\", V.REMETENTE_CPF \"cpf_113\", V.REMETENTE_INSCRICAO_ESTADUAL \"ie_114\","
    "       " NOME("V.REMETENTE_RAZAO_SOCIAL") " \"xNome_115\","
    "       V.REMETENTE_NOME_FANTASIA \"xFant_116\", V.REMETENTE_FONE \"fone_117\", V.REMETENTE_ENDERECO \"xLgr_119\","
    "       V.REMETENTE_NUMERO \"nro_120\", V.REMETENTE_COMPLEMENTO \"xCpl_121\", V.REMETENTE_BAIRRO \"xBairro_122\","
    "       V.REMETENTE_CIDADE_COD_IBGE \"cMun_123\", V.REMETENTE_CIDADE \"xMun_124\", V.REMETENTE_CEP \"cep_125\","
    "       V.REMETENTE_UF \"uf_126\", V.REMETENTE_PAIS_CODIGO \"cPais_127\", V.REMETENTE_PAIS \"xPais_128\","
    "       V.REMETENTE_EMAIL \"email_604\","
    // the dispatcher
    "       V.EXPEDIDOR_CNPJ \"cnpj_165\", V.EXPEDIDOR_CPF \"cpf_166\", V.EXPEDIDOR_INSCRICAO_ESTADUAL \"ie_167\","
    "       CASE WHEN V.EXPEDIDOR_CNPJ IS NULL AND V.EXPEDIDOR_CPF IS NULL THEN NULL"
    "            ELSE " NOME("V.EXPEDIDOR_RAZAO_SOCIAL") " END \"xNome_168\","
    "       V.EXPEDIDOR_FONE \"fone_169\", V.EXPEDIDOR_ENDERECO \"xLgr_171\", V.EXPEDIDOR_NUMERO \"nro_172\","
    "       V.EXPEDIDOR_COMPLEMENTO \"xCpl_173\", V.EXPEDIDOR_BAIRRO \"xBairro_174\","
    "       V.EXPEDIDOR_CIDADE_COD_IBGE \"cMun_175\", V.EXPEDIDOR_CIDADE \"xMun_176\", V.EXPEDIDOR_CEP \"CEP_177\","
    "       V.EXPEDIDOR_UF \"UF_178\", V.EXPEDIDOR_PAIS_CODIGO \"cpais_179\", V.EXPEDIDOR_PAIS \"xPais_180\","
    // the receiver
    "       V.RECEBEDOR_CNPJ \"cnpj_182\", V.RECEBEDOR_CPF \"cpf_183\", V.RECEBEDOR_INSCRICAO_ESTADUAL \"ie_184\","
    "       CASE WHEN V.RECEBEDOR_CNPJ IS NULL AND V.RECEBEDOR_CPF IS NULL THEN NULL"
    "            ELSE " NOME("V.RECEBEDOR_RAZAO_SOCIAL") " END \"xNome_185\","
    "       V.RECEBEDOR_FONE \"fone_186\", V.RECEBEDOR_ENDERECO \"xLgr_188\", V.RECEBEDOR_NUMERO \"nro_189\","
    "       V.RECEBEDOR_COMPLEMENTO \"xCpl_190\", V.RECEBEDOR_BAIRRO \"xBairro_191\","
    "       V.RECEBEDOR_CIDADE_COD_IBGE \"cMun_192\", V.RECEBEDOR_CIDADE \"xMun_193\", V.RECEBEDOR_CEP \"CEP_194\","
    "       V.RECEBEDOR_UF \"UF_195\", V.RECEBEDOR_PAIS_CODIGO \"cpais_196\", V.RECEBEDOR_PAIS \"xPais_197\","
    // the recipient
    "       V.DESTINATARIO_CNPJ \"cnpj_199\", V.DESTINATARIO_CPF \"cpf_200\", V.DESTINATARIO_INSCRI_ESTADUAL \"ie_201\","
    "       " NOME("V.DESTINATARIO_RAZAO_SOCIAL") " \"xNome_202\","
    "       V.DESTINATARIO_FONE \"fone_203\", V.DESTINATARIO_ISUF \"isuf_204\", V.DESTINATARIO_ENDERECO \"xLgr_206\","
    "       V.DESTINATARIO_NUMERO \"nro_207\", V.DESTINATARIO_COMPLEMENTO \"xCpl_208\", V.DESTINATARIO_BAIRRO \"xBairro_209\","
    "       V.DESTINATARIO_CIDADE_COD_IBGE \"cMun_210\", V.DESTINATARIO_CIDADE \"xMun_211\", V.DESTINATARIO_CEP \"cep_212\","
    "       V.DESTINATARIO_UF \"uf_213\", V.DESTINATARIO_PAIS_CODIGO \"cPais_214\", V.DESTINATARIO_PAIS \"xPais_215\","
    "       V.DESTINATARIO_EMAIL \"email_608\","
    // the pick-up place of the older layouts
    "       " ESTA(ANTIGO " AND V.RETIRADA_DIFERENTE = 1", "V.RETIRADA_CNPJ") " \"cnpj_217\","
    "       " ESTA(ANTIGO " AND V.RETIRADA_DIFERENTE = 1", "V.RETIRADA_RAZAO_SOCIAL") " \"xNome_219\","
    "       " ESTA(ANTIGO " AND V.RETIRADA_DIFERENTE = 1", "V.RETIRADA_ENDERECO") " \"xLgr_220\","
    "       " ESTA(ANTIGO " AND V.RETIRADA_DIFERENTE = 1", "V.RETIRADA_NUMERO") " \"nro_221\","
    "       " ESTA(ANTIGO " AND V.RETIRADA_DIFERENTE = 1", "V.RETIRADA_BAIRRO") " \"xBairro_223\","
    "       " ESTA(ANTIGO " AND V.RETIRADA_DIFERENTE = 1", "V.RETIRADA_CIDADE_COD_IBGE") " \"cMun_224\","
    "       " ESTA(ANTIGO " AND V.RETIRADA_DIFERENTE = 1", "V.RETIRADA_CIDADE") " \"xMun_225\","
    "       " ESTA(ANTIGO " AND V.RETIRADA_DIFERENTE = 1", "V.RETIRADA_UF") " \"uf_226\","
    "       " MOEDA("V.VALOR_PRESTACAO_SERVICO_TOTAL") " \"vTPrest_228\","
    "       " MOEDA("V.VALOR_PRESTACAO_SERV_RECEBER") " \"vRec_229\","
    // ICMS by CST
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '00' THEN V.ICMS_CST END \"cst_609\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '00' THEN V.ICMS_BASE_CALCULO_FORMATADO END \"vBC_610\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '00' THEN V.ICMS_ALIQUOTA_FORMATADA END \"pICMS_611\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '00' THEN V.ICMS_VALOR_FORMATADO END \"vICMS_612\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '20' THEN V.ICMS_CST END \"cst_613\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '20' THEN V.ICMS_ALIQUOTA_REDUCAO_FORMATADA END \"pRedBC_614\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '20' THEN V.ICMS_BASE_CALCULO_FORMATADO END \"vBC_615\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '20' THEN V.ICMS_ALIQUOTA_FORMATADA END \"pICMS_616\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '20' THEN V.ICMS_VALOR_FORMATADO END \"vICMS_617\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '20' AND " NOVO " THEN V.VALOR_DESONERACAO_ICMS_FORMATADO END \"vICMSDeson_522\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '20' AND " NOVO " THEN V.CODIGO_BENEFICIO_ICMS END \"cBenef_523\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST IN ('40','41','51') THEN V.ICMS_CST END \"cst_618\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST IN ('40','41','51','45') AND " NOVO " THEN V.VALOR_DESONERACAO_ICMS_FORMATADO END \"vICMSDeson_524\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST IN ('40','41','51','45') AND " NOVO " THEN V.CODIGO_BENEFICIO_ICMS END \"cBenef_525\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '60' THEN V.ICMS_CST END \"cst_619\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '60' THEN V.ICMS_BASE_CALCULO_FORMATADO END \"vBCSTRet_620\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '60' THEN V.ICMS_VALOR_FORMATADO END \"vICMSSTRet_621\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '60' THEN V.ICMS_ALIQUOTA_FORMATADA END \"pICMSSTRet_622\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '60' AND " NOVO " THEN V.VALOR_DESONERACAO_ICMS_FORMATADO END \"vICMSDeson_526\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '60' AND " NOVO " THEN V.CODIGO_BENEFICIO_ICMS END \"cBenef_527\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '90' AND V.INICIO_UF = V.EMITENTE_UF THEN V.ICMS_CST END \"cst_624\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '90' AND V.INICIO_UF = V.EMITENTE_UF THEN V.ICMS_ALIQUOTA_REDUCAO_FORMATADA END \"pRedBC_625\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '90' AND V.INICIO_UF = V.EMITENTE_UF THEN V.ICMS_BASE_CALCULO_FORMATADO END \"vBC_626\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '90' AND V.INICIO_UF = V.EMITENTE_UF THEN V.ICMS_ALIQUOTA_FORMATADA END \"pICMS_627\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '90' AND V.INICIO_UF = V.EMITENTE_UF THEN V.ICMS_VALOR_FORMATADO END \"vICMS_628\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '90' AND V.INICIO_UF = V.EMITENTE_UF AND " NOVO " THEN V.VALOR_DESONERACAO_ICMS_FORMATADO END \"vICMSDeson_528\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '90' AND V.INICIO_UF = V.EMITENTE_UF AND " NOVO " THEN V.CODIGO_BENEFICIO_ICMS END \"cBenef_529\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '90' AND V.INICIO_UF <> V.EMITENTE_UF THEN V.ICMS_CST END \"cst_630\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '90' AND V.INICIO_UF <> V.EMITENTE_UF THEN V.ICMS_ALIQUOTA_REDUCAO_FORMATADA END \"pRedBCOutraUF_631\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '90' AND V.INICIO_UF <> V.EMITENTE_UF THEN V.ICMS_BASE_CALCULO_FORMATADO END \"vBCOutraUF_632\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '90' AND V.INICIO_UF <> V.EMITENTE_UF THEN V.ICMS_ALIQUOTA_FORMATADA END \"pICMSOutraUF_633\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '90' AND V.INICIO_UF <> V.EMITENTE_UF THEN V.ICMS_VALOR_FORMATADO END \"vICMSOutraUF_634\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '90' AND V.INICIO_UF <> V.EMITENTE_UF AND " NOVO " THEN V.VALOR_DESONERACAO_ICMS_FORMATADO END \"vICMSDeson_530\","
    "       CASE WHEN " ICMS " AND V.ICMS_CST = '90' AND V.INICIO_UF <> V.EMITENTE_UF AND " NOVO " THEN V.CODIGO_BENEFICIO_ICMS END \"cBenef_531\","
    "       CASE WHEN V.ICMS_SIMPLES_NACIONAL = 1 THEN 1 END \"indSN_635\","
    "       V.OBSERVACOES_FISCO \"infAdFisco_267\","
    "       CASE WHEN V.TIPO_CTE IN (0,3) THEN TO_CHAR(V.VALOR_TOTAL_CARGA, 'FM9999999999990.00') END \"vCarga_671\","
    "       CASE WHEN V.TIPO_CTE IN (0,3) THEN V.PRODUTO_PREDOMINANTE END \"proPred_271\","
        "       " ESTA(NORMAL_OU_SUB, "V.VERSAO_MODAL") " \"versaoModal_636\","
    "       " ESTA(NORMAL_OU_SUB, "V.NUMERO_DOCUMENTO") " \"nfat_637\","
    "       " ESTA(NORMAL_OU_SUB, MOEDA("V.VALOR_PRESTACAO_SERVICO_TOTAL")) " \"vOrig_638\","
    "       " ESTA(NORMAL_OU_SUB, MOEDA("V.VALOR_PRESTACAO_SERVICO_TOTAL")) " \"vLiq_640\","
    // the substitute CT-e
    "       " ESTA(SUB, "V.CTESUB_CH_ACESSO_CTE_ORIGINAL") " \"chcte_452\","
    "       CASE WHEN " SUB " AND V.VERSAO_MODAL = '4.00' THEN"
    "         (SELECT CASE WHEN NVL(O.TOMADOR_PAPEL, 0) <> NVL(V.TOMADOR_PAPEL, 0)"
    "                        OR NVL(O.TOMADOR_ID_ENTIDADE, 0) <> NVL(V.TOMADOR_ID_ENTIDADE, 0) THEN 1 END"
    "            FROM TRELM_FIS.CTE O WHERE O.ID_CTE = V.ID_CTE_SUBSTITUIDO) END \"indAlteraToma_1412\","
    "       " ESTA(SUB " AND V.CTESUB_TOMADOR_ICMS = 1 AND V.CTESUB_CHV_NFE_EMITIDO_TOMADOR = 1", "V.CTESUB_CH_ACESSO_NFE") " \"refNFe_454\","
    "       " ESTA(SUB " AND V.CTESUB_TOMADOR_ICMS = 1 AND V.CTESUB_CHV_CTE_EMITIDO_TOMADOR = 1 AND NVL(V.VERSAO_MODAL, ' ') <> '4.00'", "V.CTESUB_CH_ACESSO_CTE") " \"refCTe_463\","
    "       " ESTA(SUB " AND V.CTESUB_TOMADOR_ICMS = 1 AND V.CTESUB_INF_NFE_CTE_TOMADOR = 1", "V.CTESUB_CNPJ") " \"cnpj_456\","
    "       " ESTA(SUB " AND V.CTESUB_TOMADOR_ICMS = 1 AND V.CTESUB_INF_NFE_CTE_TOMADOR = 1", "V.CTESUB_MODELO") " \"mod_457\","
    "       " ESTA(SUB " AND V.CTESUB_TOMADOR_ICMS = 1 AND V.CTESUB_INF_NFE_CTE_TOMADOR = 1", "V.CTESUB_SERIE") " \"serie_458\","
    "       " ESTA(SUB " AND V.CTESUB_TOMADOR_ICMS = 1 AND V.CTESUB_INF_NFE_CTE_TOMADOR = 1", "V.CTESUB_NUMERO") " \"nro_460\","
    "       " ESTA(SUB " AND V.CTESUB_TOMADOR_ICMS = 1 AND V.CTESUB_INF_NFE_CTE_TOMADOR = 1", MOEDA("V.CTESUB_VALOR_DOCUMENTO")) " \"valor_461\","
    "       " ESTA(SUB " AND V.CTESUB_TOMADOR_ICMS = 1 AND V.CTESUB_INF_NFE_CTE_TOMADOR = 1", "TO_CHAR(V.CTESUB_DATA_EMISSAO, 'YYYY-MM-DD')") " \"dEmi_462\","
    "       " ESTA(SUB " AND V.CTESUB_TOMADOR_ICMS = 0 AND " ANTIGO, "V.CTESUB_CH_ACESSO_ANULACAO") " \"refCTeAnu_465\","
    // the annulment CT-e
    "       " ESTA("V.TIPO_CTE = 2 AND V.VERSAO_MODAL <> '4.00'", "V.CTEANU_CH_ACESSO_ANULADA") " \"chCTe_509\","
    "       " ESTA("V.TIPO_CTE = 2 AND V.VERSAO_MODAL <> '4.00'", "TO_CHAR(V.CTEANU_DATA_DECLARA_NAO_ICMS, 'YYYY-MM-DD')") " \"dEmi_510\","
    // the road modal
    "       " ESTA(NORMAL_OU_SUB, "V.MRODO_RNTRC") " \"rntrc_305\","
    "       " ESTA(NORMAL_OU_SUB " AND " ANTIGO, "TO_CHAR(V.MRODO_DATA_PREVISAO_ENTREGA, 'YYYY-MM-DD')") " \"dPrev_306\","
    "       " ESTA(NORMAL_OU_SUB " AND " ANTIGO, "V.MRODO_LOTACAO") " \"lota_307\","
    "       " ESTA(ANTIGO, "V.REGISTRO_CIOT") " \"CIOT_1001\","
    "       V.MRODO_MOTORISTA_NOME \"xNome_354\", V.MRODO_CPF \"cpf_355\","
    "       " ESTA(ANTIGO, "V.CHAVE_ACESSO_COMPLEMENTO") " \"chave_467\","
    // the interstate difference
    "       " ESTA(DIFA, MOEDA("V.DIFA_BASE_CALC_UF_DESTINO")) " \"vBCUFFim_676\","
    "       " ESTA(DIFA, MOEDA("V.DIFA_ALIQUOTA_UF_DESTINO")) " \"pICMSUFFim_677\","
    "       " ESTA(DIFA, MOEDA("V.DIFA_ALIQUOTA_INTERESTADUAL")) " \"pICMSInter_678\","
    "       " ESTA(DIFA, MOEDA("V.DIFA_PERCENTUAL_PARTILHA")) " \"pICMSInterPart_679\","
    "       " ESTA(DIFA, MOEDA("V.DIFA_VALOR_ICMS_UF_DESTINO")) " \"vICMSUFFim_680\","
    "       " ESTA(DIFA, MOEDA("V.DIFA_VALOR_ICMS_UF_INICIO")) " \"vICMSUFIni_681\","
    "       " ESTA(DIFA, MOEDA("V.DIFA_PERCENTUAL_COMBATE_POBRE")) " \"pFCPUFFim_682\","
    "       " ESTA(DIFA, MOEDA("V.DIFA_VALOR_COMBATE_POBREZA")) " \"vFCPUFFim_683\","
    "       P.CNPJ_RESP_TECNICO \"CNPJ_471\", P.NOME_RESP_TECNICO \"xContato_472\","
    "       P.EMAIL_RESP_TECNICO \"email_473\", P.FONE_RESP_TECNICO \"fone_474\","
    "       CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN P.ID_CSRT_RESP_TECNICO END \"idCSRT_475\","
    "       CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN :HASHCSRT END \"hashCSRT_476\","
    "       V.ID_CTE"
    "  FROM TRELM_FIS.V_CTE V"
    "  LEFT JOIN TRELM_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = V.CODIGO_EMPRESA"
    " WHERE V.ID_CTE = :ID_CTE AND V.VERSAO_MODAL IS NOT NULL";

// The documents of a CT-e that carries its own (not a complement or annulment, not a service
// without documents).
#define COM_DOCUMENTOS \
    " JOIN TRELM_FIS.CTE C ON C.ID_CTE = D.ID_CTE" \
    " WHERE D.ID_CTE = :ID_CTE AND NVL(C.TIPO_SERVICO, 0) NOT IN (3,4)"

// A paper note's pick-up place, in the older layouts only.
#define RETIRADA(coluna) \
    "CASE WHEN D.MODELO <> 55 AND D.RETIRADA_DIFERENTE = 1 AND C.VERSAO_MODAL NOT IN ('3.00','4.00') THEN " coluna " END"

const char* const kTagsInfNFe =
    "SELECT CASE WHEN D.MODELO = 55 THEN D.NFE_CHAVE_ACESSO END \"chave_156\","
    "       CASE WHEN D.MODELO = 55 THEN D.NFE_PIN END \"pin_157\","
    "       CASE WHEN D.MODELO <> 55 THEN LPAD(D.MODELO, 2, '0') END \"mod_605\","
    "       CASE WHEN D.MODELO <> 55 THEN D.SERIE END \"serie_132\","
    "       CASE WHEN D.MODELO <> 55 THEN D.NUMERO END \"nDoc_133\","
    "       CASE WHEN D.MODELO <> 55 THEN TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') END \"dEmi_134\","
    "       CASE WHEN D.MODELO <> 55 THEN TO_CHAR(D.VALOR_BASE_ICMS, 'FM9999999999990.00') END \"vBC_135\","
    "       CASE WHEN D.MODELO <> 55 THEN TO_CHAR(D.VALOR_ICMS, 'FM9999999999990.00') END \"vICMS_136\","
    "       CASE WHEN D.MODELO <> 55 THEN TO_CHAR(D.VALOR_BASE_ICMS_ST, 'FM9999999999990.00') END \"vBCST_137\","
    "       CASE WHEN D.MODELO <> 55 THEN TO_CHAR(D.VALOR_ICMS_ST, 'FM9999999999990.00') END \"vST_138\","
    "       CASE WHEN D.MODELO <> 55 THEN TO_CHAR(D.VALOR_PRODUTOS, 'FM9999999999990.00') END \"vProd_139\","
    "       CASE WHEN D.MODELO <> 55 THEN TO_CHAR(D.VALOR_TOTAL, 'FM9999999999990.00') END \"vNF_140\","
    "       CASE WHEN D.MODELO <> 55 THEN D.CODIGO_NATUREZA_OPERACAO END \"nCFOP_141\","
    "       " RETIRADA("D.RETIRADA_CNPJ") " \"cnpj_145\", " RETIRADA("D.RETIRADA_RAZAO_SOCIAL") " \"xNome_147\","
    "       " RETIRADA("D.RETIRADA_ENDERECO") " \"xLgr_148\", " RETIRADA("D.RETIRADA_NUMERO") " \"nro_149\","
    "       " RETIRADA("D.RETIRADA_BAIRRO") " \"xBairro_151\", " RETIRADA("D.RETIRADA_CIDADE_COD_IBGE") " \"cMun_152\","
    "       " RETIRADA("D.RETIRADA_CIDADE") " \"xMun_153\", " RETIRADA("D.RETIRADA_UF") " \"uf_154\","
    "       D.ID_CTE_DOCUMENTO"
    "  FROM TRELM_FIS.CTE_DOCUMENTO D" COM_DOCUMENTOS
    "   AND D.MODELO IN (1,4,55) AND NVL(C.TIPO_CTE, 0) NOT IN (1,2)"
    " ORDER BY D.ID_CTE_DOCUMENTO";

const char* const kTagsInfOutros =
    "SELECT LPAD(D.MODELO, 2, '0') \"tpDoc_159\", CASE WHEN D.MODELO = 99 THEN 'Outros' END \"descOutros_160\","
    "       D.NUMERO \"nDoc_161\", TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') \"dEmi_162\","
    "       TO_CHAR(D.VALOR_TOTAL, 'FM9999999999990.00') \"vDocFisc_163\","
    "       TO_CHAR(D.DATA_PREVISAO_ENTREGA, 'YYYY-MM-DD') \"dPrev_801\", D.ID_CTE_DOCUMENTO"
    "  FROM TRELM_FIS.CTE_DOCUMENTO D" COM_DOCUMENTOS
    "   AND D.MODELO IN (0,10,99) AND NVL(C.TIPO_CTE, 0) <> 1"
    " ORDER BY D.ID_CTE_DOCUMENTO";

// The value components, named by the first 15 characters of their material.
const char* const kTagsCompPrest =
    "SELECT SUBSTR(M.NOME, 1, 15) \"xNome_231\", TO_CHAR(S.VALOR, 'FM9999999999990.00') \"vComp_232\","
    "       S.ID_CTE_SERVICO_COMPONENTE"
    "  FROM TRELM_FIS.CTE_SERVICO_COMPONENTE S JOIN TRELM_FIS.CTE C ON C.ID_CTE = S.ID_CTE"
    "  LEFT JOIN TRELM_FIS.CTE_COMPONENTE_TRANSPORTE T ON T.ID_CTE_COMPONENTE_TRANSPORTE = S.ID_CTE_COMPONENTE_TRANSPORTE"
    "  LEFT JOIN TRELM_MAT.MATERIAL M ON M.CODIGO_MATERIAL = T.CODIGO_MATERIAL"
    " WHERE S.ID_CTE = :ID_CTE AND NVL(C.TIPO_CTE, 0) <> 1"
    " ORDER BY S.ID_CTE_SERVICO_COMPONENTE";

const char* const kTagsCarga =
    "SELECT K.CODIGO_UNIDADE_MEDIDA \"cUnid_274\", NVL(T.TIPO_MEDIDA, K.TIPO_MEDIDA) \"tpMed_275\","
    "       TO_CHAR(K.QUANTIDADE, 'FM999999999990.0000') \"qCarga_276\", K.ID_CTE_CARGA"
    "  FROM TRELM_FIS.CTE_CARGA K JOIN TRELM_FIS.CTE C ON C.ID_CTE = K.ID_CTE"
    "  LEFT JOIN TRELM_FIS.V_CTE_TIPO_MEDIDA T ON T.CODIGO_UNIDADE_MEDIDA = K.CODIGO_UNIDADE_MEDIDA"
    " WHERE K.ID_CTE = :ID_CTE AND NVL(C.TIPO_CTE, 0) IN (0,3)"
    " ORDER BY K.ID_CTE_CARGA";

const char* const kTagsSeguro =
    "SELECT S.RESPONSAVEL_SEGURO \"respSeg_299\", S.NOME_SEGURADORA \"xSeg_300\", S.NUMERO_APOLICE \"nApol_301\","
    "       CASE WHEN NVL(C.TIPO_CTE, 0) = 0 THEN S.NUMERO_AVERBACAO END \"nAver_302\","
    "       CASE WHEN S.VALOR_CARGA <> 0 THEN TO_CHAR(S.VALOR_CARGA, 'FM9999999999990.00') END \"vCarga_675\","
    "       S.ID_CTE_SEGURO"
    "  FROM TRELM_FIS.CTE_SEGURO S JOIN TRELM_FIS.CTE C ON C.ID_CTE = S.ID_CTE"
    " WHERE S.ID_CTE = :ID_CTE AND NVL(C.TIPO_CTE, 0) IN (0,3) AND C.VERSAO_MODAL NOT IN ('3.00','4.00')"
    " ORDER BY S.ID_CTE_SEGURO";

// The keys of the previous documents with the role of their issuer: the trip order's when the
// CT-e belongs to one, else the CT-e's own.
#define CHAVES_ANTERIORES \
    " (SELECT C.ID_CTE, C.TIPO_SERVICO, A.CHAVE_ACESSO, VP.EMISSOR_DOC_ANTERIOR_PAPEL PAPEL, A.ID_VIAGEM_PEDIDO_DOCANTERIOR ORDEM" \
    "    FROM TRELM_FIS.CTE C JOIN TRELM_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO" \
    "    JOIN TRELM_FIS.VIAGEM_PEDIDO_DOCANTERIOR A ON A.ID_CTE_VIAGEM_PEDIDO = VP.ID_CTE_VIAGEM_PEDIDO" \
    "   WHERE C.ID_CTE = :ID_CTE" \
    "  UNION ALL" \
    "  SELECT C.ID_CTE, C.TIPO_SERVICO, A.CHAVE_ACESSO, C.EMISSOR_DOC_ANTERIOR_PAPEL, A.ID_CTE_DOCANTERIOR" \
    "    FROM TRELM_FIS.CTE C JOIN TRELM_FIS.CTE_DOCANTERIOR A ON A.ID_CTE = C.ID_CTE" \
    "   WHERE C.ID_CTE = :ID_CTE AND C.ID_CTE_VIAGEM_PEDIDO IS NULL) K"

#define PARTE(destinatario, sufixo) \
    "CASE K.PAPEL WHEN 0 THEN C.REMETENTE_" sufixo " WHEN 1 THEN C.EXPEDIDOR_" sufixo \
    " WHEN 2 THEN C.RECEBEDOR_" sufixo " WHEN 3 THEN C.DESTINATARIO_" destinatario " WHEN 4 THEN C.TOMADOR_" sufixo " END"

// The issuer of the previous documents: a party of the CT-e by its role; without a role, the
// entity whose tax id the key carries.
const char* const kDocAnteriorEmissor =
    "SELECT DISTINCT"
    "       CASE WHEN K.PAPEL BETWEEN 0 AND 4 THEN " PARTE("CNPJ", "CNPJ") " ELSE SUBSTR(K.CHAVE_ACESSO, 7, 14) END \"CNPJ_284\","
    "       CASE WHEN K.PAPEL BETWEEN 0 AND 4 THEN " PARTE("INSCRI_ESTADUAL", "INSCRICAO_ESTADUAL") ""
    "            WHEN K.PAPEL IS NULL THEN E.RG_INSCRICAO END \"IE_286\","
    "       CASE WHEN K.PAPEL BETWEEN 0 AND 4 THEN " PARTE("UF", "UF") " WHEN K.PAPEL IS NULL THEN E.UF END \"UF_287\","
    "       CASE WHEN K.PAPEL BETWEEN 0 AND 4 THEN " PARTE("RAZAO_SOCIAL", "RAZAO_SOCIAL") ""
    "            WHEN K.PAPEL IS NULL THEN E.NOME END \"xNome_288\","
    "       K.ID_CTE"
    "  FROM" CHAVES_ANTERIORES
    "  JOIN TRELM_FIS.CTE C ON C.ID_CTE = K.ID_CTE"
    "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.CPF_CNPJ = SUBSTR(K.CHAVE_ACESSO, 7, 14)"
    " WHERE K.CHAVE_ACESSO IS NOT NULL AND NVL(K.TIPO_SERVICO, 0) NOT IN (3,4)"
    "   AND (K.PAPEL IS NOT NULL OR E.ID_ENTIDADE IS NOT NULL)";

const char* const kDocAnterior =
    "SELECT K.CHAVE_ACESSO \"chCTe_1410\", K.ORDEM FROM" CHAVES_ANTERIORES
    " WHERE K.CHAVE_ACESSO IS NOT NULL AND NVL(K.TIPO_SERVICO, 0) NOT IN (3,4) ORDER BY K.ORDEM";

const char* const kDocMultimodal =
    "SELECT K.CHAVE_ACESSO \"ChCTeMultimodal_1415\", K.ORDEM FROM" CHAVES_ANTERIORES
    " WHERE K.CHAVE_ACESSO IS NOT NULL AND K.TIPO_SERVICO = 4 ORDER BY K.ORDEM";

// Toll vouchers of the older layouts: the CNPJs as their digits, blank-filled to 14.
const char* const kTagsValePedagio =
    "SELECT LPAD(TRANSLATE(P.CNPJ_FORNECEDOR, '0123456789./- ', '0123456789'), 14, ' ') \"CNPJForn_1002\","
    "       P.NUMERO_COMPROVANTE \"nCompra_1003\","
    "       LPAD(TRANSLATE(P.CNPJ_PAGADOR, '0123456789./- ', '0123456789'), 14, ' ') \"CNPJPg_1004\","
    "       P.ID_CTE_VALE_PEDAGIO"
    "  FROM TRELM_FIS.CTE_VALE_PEDAGIO P JOIN TRELM_FIS.CTE C ON C.ID_CTE = P.ID_CTE"
    " WHERE P.ID_CTE = :ID_CTE AND NVL(C.TIPO_CTE, 0) IN (0,3) AND C.VERSAO_MODAL NOT IN ('3.00','4.00')"
    " ORDER BY P.ID_CTE_VALE_PEDAGIO";

// A complement CT-e: one row per complement with its id, and from layout 4 on one more with
// only the complemented key.
const char* const kTagsComplemento =
    "SELECT X.* FROM ("
    "SELECT K.CHAVE_ACESSO_COMPLEMENTO \"chave_467\", CAST(NULL AS VARCHAR2(44)) \"chCTE_1414\","
    "       K.ID_CTE_COMPLEMENTO"
    "  FROM TRELM_FIS.CTE_COMPLEMENTO K JOIN TRELM_FIS.CTE C ON C.ID_CTE = K.ID_CTE"
    " WHERE K.ID_CTE = :ID_CTE AND C.TIPO_CTE = 1"
    " UNION "
    "SELECT CAST(NULL AS VARCHAR2(44)), C.CHAVE_ACESSO_COMPLEMENTO, CAST(NULL AS NUMERIC)"
    "  FROM TRELM_FIS.CTE C"
    " WHERE C.ID_CTE = :ID_CTE AND C.TIPO_CTE = 1 AND SUBSTR(C.VERSAO_MODAL, 1, 1) >= '4') X"
    " ORDER BY X.ID_CTE_COMPLEMENTO NULLS LAST";

const char* const kTagsComplementoComp =
    "SELECT M.NOME \"xNome_471\", TO_CHAR(P.VALOR, 'FM9999999999990.00') \"vComp_472\","
    "       P.ID_CTE_COMPLEMENTO_COMPONENTE"
    "  FROM TRELM_FIS.CTE_COMPLEMENTO_COMPONENTE P"
    "  LEFT JOIN TRELM_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
    " WHERE P.ID_CTE_COMPLEMENTO = :ID_CTE_COMPLEMENTO"
    " ORDER BY P.ID_CTE_COMPLEMENTO_COMPONENTE";

// Vehicles: the older layouts' road group, otherwise one observation with the plate; at most four.
const char* const kTagsVeiculos =
    "SELECT * FROM ("
    "SELECT CASE WHEN " ANTIGO " THEN W.CODIGO_EQUIPAMENTO END \"cInt_332\","
    "       CASE WHEN " ANTIGO " THEN LPAD(W.RENAVAM, 9, '0') END \"renavam_333\","
    "       CASE WHEN " ANTIGO " THEN W.PLACA END \"placa_334\","
    "       CASE WHEN " ANTIGO " THEN NVL(W.TARA, 0) END \"tara_335\","
    "       CASE WHEN " ANTIGO " THEN NVL(W.CAPACIDADE_KG, 0) END \"capKG_336\","
    "       CASE WHEN " ANTIGO " THEN NVL(W.CAPACIDADE_M3, 0) END \"capM3_337\","
    "       CASE WHEN " ANTIGO " THEN W.TIPO_PROPRIEDADE_VEICULO END \"tpProp_338\","
    "       CASE WHEN " ANTIGO " THEN CASE WHEN NVL(W.TIPO_RODADO, '00') = '00' THEN 1 ELSE 0 END END \"tpVeic_339\","
    "       CASE WHEN " ANTIGO " THEN NVL(W.TIPO_RODADO, '00') END \"tpRod_340\","
    "       CASE WHEN " ANTIGO " THEN NVL(W.TIPO_CARROCERIA, '00') END \"tpCar_341\","
    "       CASE WHEN " ANTIGO " THEN W.UF END \"uf_342\","
    "       CASE WHEN " ANTIGO " AND W.TIPO_PROPRIEDADE_VEICULO = 'T' AND W.PROPRIETARIO_TIPO = 'F'"
    "            THEN LPAD(TRANSLATE(W.PROPRIETARIO_CPF_CNPJ, '0123456789./- ', '0123456789'), 11, '0') END \"CPF_344\","
    "       CASE WHEN " ANTIGO " AND W.TIPO_PROPRIEDADE_VEICULO = 'T' AND W.PROPRIETARIO_TIPO = 'J'"
    "            THEN LPAD(TRANSLATE(W.PROPRIETARIO_CPF_CNPJ, '0123456789./- ', '0123456789'), 14, '0') END \"CNPJ_345\","
    "       CASE WHEN " ANTIGO " AND W.TIPO_PROPRIEDADE_VEICULO = 'T' THEN LPAD(W.PROPRIETARIO_RNTRC, 8, '0') END \"RNTRC_346\","
    "       CASE WHEN " ANTIGO " AND W.TIPO_PROPRIEDADE_VEICULO = 'T' THEN W.PROPRIETARIO_NOME END \"xNome_347\","
    "       CASE WHEN " ANTIGO " AND W.TIPO_PROPRIEDADE_VEICULO = 'T' THEN"
    "            CASE WHEN UPPER(W.PROPRIETARIO_IE) = 'ISENTO' THEN 'ISENTO'"
    "                 ELSE TRANSLATE(W.PROPRIETARIO_IE, '0123456789./- ', '0123456789') END END \"IE_348\","
    "       CASE WHEN " ANTIGO " AND W.TIPO_PROPRIEDADE_VEICULO = 'T' THEN W.PROPRIETARIO_UF END \"UF_349\","
    "       CASE WHEN " ANTIGO " AND W.TIPO_PROPRIEDADE_VEICULO = 'T' THEN 2 END \"tpProp_350\","
    "       CASE WHEN " NOVO " THEN 'PLACA' END \"xCampo_89\","
    "       CASE WHEN " NOVO " THEN W.PLACA END \"xTexto_90\","
    "       W.PLACA \"PLACA_VEICULO\", W.ID_CTE_VEICULO"
    "  FROM TRELM_FIS.CTE_VEICULO W JOIN TRELM_FIS.CTE V ON V.ID_CTE = W.ID_CTE"
    " WHERE W.ID_CTE = :ID_CTE AND NVL(V.TIPO_CTE, 0) IN (0,3)"
    " ORDER BY W.ID_CTE_VEICULO FETCH FIRST 4 ROWS ONLY) X"
    " ORDER BY X.\"tpVeic_339\" DESC NULLS LAST, X.ID_CTE_VEICULO";

const char* const kTagsMotoristas =
    "SELECT CASE WHEN " ANTIGO " THEN M.NOME END \"xNome_354\","
    "       CASE WHEN " ANTIGO " THEN LPAD(TRANSLATE(M.CPF, '0123456789./- ', '0123456789'), 11, '0') END \"CPF_355\","
    "       CASE WHEN " NOVO " THEN 'MOTORISTA' END \"xCampo_89\","
    "       CASE WHEN " NOVO " THEN M.NOME END \"xTexto_90\","
    "       M.ID_CTE_MOTORISTA"
    "  FROM TRELM_FIS.CTE_MOTORISTA M JOIN TRELM_FIS.CTE V ON V.ID_CTE = M.ID_CTE"
    " WHERE M.ID_CTE = :ID_CTE AND NVL(V.TIPO_CTE, 0) IN (0,3)"
    " ORDER BY M.ID_CTE_MOTORISTA";

// The billing e-mails of the party that pays the freight.
const char* const kEnvEmail =
    "SELECT CASE C.TOMADOR_PAPEL WHEN 0 THEN 'Remetente' WHEN 1 THEN 'Expedidor' WHEN 2 THEN 'Recebedor'"
    "            WHEN 3 THEN 'Destinatario' WHEN 4 THEN 'Tomador' END ENTIDADE,"
    "       E.ID_ENTIDADE, E.NOME, M.EMAIL"
    "  FROM TRELM_FIS.CTE C"
    "  JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = CASE C.TOMADOR_PAPEL WHEN 0 THEN C.REMETENTE_ID_ENTIDADE"
    "       WHEN 1 THEN C.EXPEDIDOR_ID_ENTIDADE WHEN 2 THEN C.RECEBEDOR_ID_ENTIDADE"
    "       WHEN 3 THEN C.DESTINATARIO_ID_ENTIDADE WHEN 4 THEN C.TOMADOR_ID_ENTIDADE END"
    "  LEFT JOIN TRELM_VEN.ENTIDADE_EMAIL M ON M.ID_ENTIDADE = E.ID_ENTIDADE AND M.TIPO_MAIL = 'FA'"
    " WHERE C.ID_CTE = :ID_CTE";

// The rows of a group, each between its command lines; `alternativo` names the group a row
// takes when its `campo` holds a value.
void grupos(QStringList& tx2, const db::Result& r, const QString& grupo, const QString& campo = {},
            const QString& alternativo = {})
{
    for (int i = 0; i < r.rowCount(); ++i) {
        const bool outro = !campo.isEmpty() && !r.value(i, campo).isNull();
        const QString g = outro ? alternativo : grupo;
        tx2.append(QStringLiteral("incluir") + g);
        adicionarCamposTX2(tx2, r, i);
        tx2.append(QStringLiteral("salvar") + g);
    }
}

// The vehicle query without its plate helper column (kept for the checks' messages).
db::Result veiculos(double idCte) { return sessao().execute(QString::fromUtf8(kTagsVeiculos), doCTe(idCte)); }

void adicionarVeiculos(QStringList& tx2, double idCte)
{
    const db::Result r = veiculos(idCte);
    for (int i = 0; i < r.rowCount(); ++i) {
        const bool obs = !r.value(i, QStringLiteral("xCampo_89")).isNull();
        const QString g = obs ? QStringLiteral("ObsCont") : QStringLiteral("veic");
        tx2.append(QStringLiteral("incluir") + g);
        const int ultima = r.columnCount() - 2;  // the plate helper and the key stay out
        for (int c = 0; c < ultima; ++c) {
            const QVariant& v = r.value(i, c);
            if (!v.isNull())
                tx2.append(r.column(c).name + QLatin1Char('=') + v.toString().simplified());
        }
        tx2.append(QStringLiteral("salvar") + g);
    }
}

// The previous documents: their issuer (the first row only) around one group per key.
void adicionarDocAnteriorTX2CTe(QStringList& tx2, double idCte)
{
    const db::Result emissor = sessao().execute(QString::fromUtf8(kDocAnteriorEmissor), doCTe(idCte));
    if (emissor.rowCount() == 0)
        return;
    tx2.append(QStringLiteral("incluiremiDocAnt"));
    adicionarCamposTX2(tx2, emissor, 0);
    grupos(tx2, sessao().execute(QString::fromUtf8(kDocAnterior), doCTe(idCte)), QStringLiteral("idDocAntEle"));
    tx2.append(QStringLiteral("salvaremiDocAnt"));
}

void adicionarComplementoTX2CTe(QStringList& tx2, double idCte)
{
    const db::Result r = sessao().execute(QString::fromUtf8(kTagsComplemento), doCTe(idCte));
    for (int i = 0; i < r.rowCount(); ++i) {
        tx2.append(QStringLiteral("incluirinfCTeComp"));
        adicionarCamposTX2(tx2, r, i);
        tx2.append(QStringLiteral("salvarinfCTeComp"));
        const double id = r.value(i, QStringLiteral("ID_CTE_COMPLEMENTO")).toDouble();
        if (id > 0) {
            db::Params p;
            p.set(QStringLiteral("ID_CTE_COMPLEMENTO"), id, db::FieldType::Float);
            grupos(tx2, sessao().execute(QString::fromUtf8(kTagsComplementoComp), p), QStringLiteral("compComp"));
        }
    }
}

void adicionarEmailsTX2CTe(QStringList& tx2, double idCte, const LogCTe& log)
{
    const db::Result r = sessao().execute(QString::fromUtf8(kEnvEmail), doCTe(idCte));
    QStringList emails;
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString email = r.value(i, QStringLiteral("EMAIL")).toString().trimmed();
        if (!email.isEmpty()) {
            if (!emails.contains(email))
                emails << email;
            continue;
        }
        const QString parte = r.value(i, QStringLiteral("ENTIDADE")).toString();
        if (log) {
            log(QStringLiteral("Email não enviado ao ") + parte, kVermelho);
            log(QStringLiteral("Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\""), kVermelho);
            log(parte + QStringLiteral(": ") + r.value(i, QStringLiteral("ID_ENTIDADE")).toString() + QStringLiteral(" - ")
                    + r.value(i, QStringLiteral("NOME")).toString(),
                kVermelho);
        }
    }
    tx2.append(QStringLiteral("emaildestinatario=") + emails.join(QLatin1Char(',')));
}

} // namespace

bool ValidarUF(const QString& uf)
{
    if (uf.isEmpty())
        return true;
    static const QString kUFs = QStringLiteral("SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO");
    const int pos = kUFs.indexOf(uf.toUpper());
    return pos >= 0 && pos % 2 == 0;  // an odd position counted from 1
}

QString adicionarLoteTX2CTe(QStringList& tx2, const QString& versaoCteModal)
{
    const QString lote = QString::number(qint64(ProximoSequencial("trelm_fis.sq_cte_numero_lote")));
    if (versaoCteModal.trimmed() == QLatin1String("4.00"))
        return lote;
    tx2 << QStringLiteral("incluirenviCTe") << QStringLiteral("idLote=") + lote
        << QStringLiteral("versao=") + versaoCteModal << QStringLiteral("salvarenviCTe");
    return lote;
}

bool validarTagsCTe(const QString& rotulo, double idCte, const LogCTe& log)
{
    bool valido = true;
    auto erro = [&](const QString& texto) {
        if (valido)
            log(QString(), kVermelho);
        valido = false;
        log(texto, kVermelho);
    };
    const db::Result v = veiculos(idCte);
    if (v.rowCount() == 0)
        log(QStringLiteral("ERRO CTE: ") + rotulo + QStringLiteral(". É necessário informar um veículo."), kPreto);
    const QString inicio = QStringLiteral("ERRO TAG CTe ") + rotulo;
    for (int i = 0; i < v.rowCount(); ++i) {
        const QString placa = v.value(i, QStringLiteral("PLACA_VEICULO")).toString();
        if (v.value(i, QStringLiteral("capKG_336")).toString().size() > 6)
            erro(inicio + QStringLiteral(".O campo Capacidade (KG) do Veículo ") + placa
                 + QStringLiteral(" ultrapassou 6 caracteres."));
        if (!ValidarUF(v.value(i, QStringLiteral("uf_342")).toString()))
            erro(inicio + QStringLiteral(".O campo UF Placa do Veículo ") + placa + QStringLiteral(" está incorreto."));
        if (!ValidarUF(v.value(i, QStringLiteral("UF_349")).toString()))
            erro(inicio + QStringLiteral(".O campo UF do Proprietário do Veículo ") + placa
                 + QStringLiteral(" está incorreto."));
    }

    db::Params p = doCTe(idCte);
    p.set(QStringLiteral("HASHCSRT"), QString(), db::FieldType::String);
    const db::Result t = sessao().execute(QString::fromUtf8(kTagsCTe), p);
    if (t.rowCount() == 0)
        return valido;
    auto vazio = [&](const char* campo) { return t.value(0, QString::fromLatin1(campo)).toString().isEmpty(); };
    const QString base = QStringLiteral(".O campo Base de Cálculo ICMS deverá ser preenchido.");
    const QString aliquota = QStringLiteral(".O campo Alíquota ICMS deverá ser preenchido.");
    const QString valor = QStringLiteral(".O campo Valor Imposto ICMS deverá ser preenchido.");
    const QString reducao = QStringLiteral(".O campo Alíquota Redução ICMS deverá ser preenchido.");
    if (!t.value(0, QStringLiteral("cst_609")).isNull()) {
        if (vazio("vBC_610")) erro(inicio + base);
        if (vazio("pICMS_611")) erro(inicio + aliquota);
        if (vazio("vICMS_612")) erro(inicio + valor);
    }
    if (!t.value(0, QStringLiteral("cst_613")).isNull()) {
        const QString red = t.value(0, QStringLiteral("pRedBC_614")).toString();
        if (red.isEmpty() || red == QLatin1String("0.00")) erro(inicio + reducao);
        if (vazio("vBC_615")) erro(inicio + base);
        if (vazio("pICMS_616")) erro(inicio + aliquota);
        if (vazio("vICMS_617")) erro(inicio + valor);
    }
    if (!t.value(0, QStringLiteral("cst_619")).isNull()) {
        if (vazio("vBCSTRet_620")) erro(inicio + base);
        if (vazio("vICMSSTRet_621")) erro(inicio + valor);
        if (vazio("pICMSSTRet_622")) erro(inicio + aliquota);
    }
    return valido;
}

void gerarTX2CTe(TCTe& cte, const LogCTe& log)
{
    cte.CTe.clear();
    QStringList& tx2 = cte.CTe;
    const db::Result dados = sessao().execute(
        QStringLiteral("SELECT C.CODIGO_EMPRESA, C.CHAVE_ACESSO, NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA_HASH"
                       "  FROM TRELM_FIS.CTE C LEFT JOIN TRELM_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
                       " WHERE C.ID_CTE = :ID_CTE"),
        doCTe(cte.id_cte));
    QString hash;
    if (dados.rowCount() && dados.value(0, QStringLiteral("ENVIA_HASH")).toInt() == 1) {
        // The layout's rule over the company's CSRT, which stays in the installation settings.
        hash = hashCSRTEmpresa(dados.value(0, QStringLiteral("CODIGO_EMPRESA")).toInt(),
                               dados.value(0, QStringLiteral("CHAVE_ACESSO")).toString().trimmed());
    }
    db::Params p = doCTe(cte.id_cte);
    p.set(QStringLiteral("HASHCSRT"), hash, db::FieldType::String);
    const db::Result tags = sessao().execute(QString::fromUtf8(kTagsCTe), p);
    const QString chave = tags.rowCount() ? tags.value(0, QStringLiteral("id_3")).toString().mid(3, 44) : QString();
    if (chave.trimmed().isEmpty())
        throw ErroManager(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    cte.chave_acesso = chave;

    tx2.append(QStringLiteral("incluirCTe"));
    adicionarCamposTX2(tx2, tags, 0);
    tx2.append(QStringLiteral("salvarCTe"));
    grupos(tx2, sessao().execute(QString::fromUtf8(kTagsInfNFe), doCTe(cte.id_cte)), QStringLiteral("InfNFe"),
           QStringLiteral("mod_605"), QStringLiteral("InfNF"));
    grupos(tx2, sessao().execute(QString::fromUtf8(kTagsInfOutros), doCTe(cte.id_cte)), QStringLiteral("InfOutros"));
    grupos(tx2, sessao().execute(QString::fromUtf8(kTagsCompPrest), doCTe(cte.id_cte)), QStringLiteral("Comp"));
    grupos(tx2, sessao().execute(QString::fromUtf8(kTagsCarga), doCTe(cte.id_cte)), QStringLiteral("infQ"));
    grupos(tx2, sessao().execute(QString::fromUtf8(kTagsSeguro), doCTe(cte.id_cte)), QStringLiteral("seg"));
    adicionarDocAnteriorTX2CTe(tx2, cte.id_cte);
    grupos(tx2, sessao().execute(QString::fromUtf8(kDocMultimodal), doCTe(cte.id_cte)),
           QStringLiteral("infCTeMultimodal"));
    adicionarComplementoTX2CTe(tx2, cte.id_cte);
    grupos(tx2, sessao().execute(QString::fromUtf8(kTagsValePedagio), doCTe(cte.id_cte)), QStringLiteral("valePed"));
    adicionarVeiculos(tx2, cte.id_cte);
    grupos(tx2, sessao().execute(QString::fromUtf8(kTagsMotoristas), doCTe(cte.id_cte)), QStringLiteral("moto"),
           QStringLiteral("xCampo_89"), QStringLiteral("ObsCont"));
    adicionarEmailsTX2CTe(tx2, cte.id_cte, log);
    gravarTX2CTe(cte);
}

void gravarTX2CTe(const TCTe& cte)
{
    try {
        db::Params p = doCTe(cte.id_cte);
        p.set(QStringLiteral("ARQUIVO_TX2"), cte.CTe.join(QStringLiteral("\r\n")), db::FieldType::Memo);
        sessao().execute(QStringLiteral("UPDATE TRELM_FIS.CTE SET ARQUIVO_TX2 = :ARQUIVO_TX2 WHERE ID_CTE = :ID_CTE"), p);
    } catch (const std::exception&) {
        // The copy is for reference only: the text is sent all the same.
    }
}

} // namespace trelm::edoc
