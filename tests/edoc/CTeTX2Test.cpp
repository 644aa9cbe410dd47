// The CT-e's TX2 text over fixture CT-e: the layouts' groups, documents, nulls, the batch header,
// the technical responsible's hash, and the pre-send checks.

#include "edoc/CTeTX2.h"
#include "edoc/GeradorTx2NFe.h"
#include "edoc/RetornoManager.h"
#include "platform/Settings.h"
#include "platform/db/Session.h"
#include "tests/edoc/CTeFixture.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

class CTeTX2Test : public test::CTeTest {};
using test::kChave;

TEST_F(CTeTX2Test, NewLayoutsTurnVehiclesAndDriversIntoObservationsOlderOnesKeepTheirGroups)
{
    cte(1, "3.00");
    veiculo(11, 1, "ABC1D23");
    veiculo(12, 1, "XYZ9K88");
    motorista(21, 1, "PEDRO MOTORISTA");
    const QStringList novo = gera(1);
    EXPECT_EQ(novo.count("incluirObsCont"), 3);
    EXPECT_EQ(novo.count("salvarObsCont"), 3);
    EXPECT_FALSE(novo.contains("incluirveic"));
    EXPECT_FALSE(novo.contains("incluirmoto"));
    const int p1 = novo.indexOf("xtexto_90=ABC1D23"), p2 = novo.indexOf("xtexto_90=XYZ9K88"),
              m = novo.indexOf("xtexto_90=PEDRO MOTORISTA");
    EXPECT_TRUE(p1 > 0 && p1 < p2 && p2 < m) << novo.join("\n").toStdString();
    EXPECT_EQ(novo.at(m - 1), "xcampo_89=MOTORISTA");
    EXPECT_TRUE(novo.contains("versao_2=3.00"));
    EXPECT_TRUE(novo.contains("dhemi_13=2026-12-15T00:00:00-03:00"));
    EXPECT_EQ(novo.first(), "incluirCTe");
    EXPECT_EQ(novo.last(), "emaildestinatario=");
    // The stored copy is the text built.
    EXPECT_EQ(exec("SELECT ARQUIVO_TX2 FROM TRELM_FIS.CTE WHERE ID_CTE = 1").value(0, 0).toString().compare(
                  novo.join("\r\n"), Qt::CaseInsensitive),
              0);

    exec("UPDATE TRELM_FIS.CTE SET VERSAO_MODAL = '2.00'");
    const QStringList antigo = gera(1);
    EXPECT_EQ(antigo.count("incluirveic"), 2);
    EXPECT_EQ(antigo.count("incluirmoto"), 1);
    EXPECT_FALSE(antigo.contains("incluirObsCont"));
    EXPECT_TRUE(antigo.contains("renavam_333=001234567"));
    EXPECT_TRUE(antigo.contains("cpf_355=98765432100")) << antigo.join("\n").toStdString();
    EXPECT_TRUE(antigo.contains("versao_2=2.00"));
    EXPECT_TRUE(antigo.contains("dhemi_13=2026-12-15T00:00:00"));
}

TEST_F(CTeTX2Test, NFeDocumentsCarryKeyAndPinPaperNotesTheirModelAndNullsNeverBecomeLines)
{
    cte(1, "4.00");
    exec("INSERT INTO TRELM_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, NFE_CHAVE_ACESSO, NFE_PIN) "
         "VALUES (1, 1, 55, '52261122333444000181550020000005011000072079', '123456')");
    exec("INSERT INTO TRELM_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, SERIE, NUMERO, DATA_EMISSAO, "
         "VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO) VALUES (2, 1, 4, '1', '887', DATE '2026-12-10', 2500, '5101')");
    const QStringList tx2 = gera(1);
    const int nfe = tx2.indexOf("incluirInfNFe");
    ASSERT_GE(nfe, 0);
    EXPECT_EQ(tx2.mid(nfe, 4), QStringList({"incluirInfNFe", "chave_156=52261122333444000181550020000005011000072079",
                                            "pin_157=123456", "salvarInfNFe"}));
    const int nf = tx2.indexOf("incluirInfNF");
    ASSERT_GT(nf, nfe);
    EXPECT_EQ(tx2.at(nf + 1), "mod_605=04");
    EXPECT_TRUE(tx2.contains("vnf_140=2500.00"));
    EXPECT_TRUE(tx2.contains("demi_134=2026-12-10"));
    // No dispatcher or receiver on this CT-e: none of their lines.
    for (const QString& l : tx2) {
        EXPECT_FALSE(l.startsWith("cnpj_165") || l.startsWith("xnome_168") || l.startsWith("xnome_185")) << l.toStdString();
        EXPECT_FALSE(l.endsWith('=') && l != "emaildestinatario=") << l.toStdString();
    }
    EXPECT_FALSE(tx2.contains("incluirenviCTe"));
}

TEST_F(CTeTX2Test, AComplementCarriesItsGroupsAndTheComplementedKeyByLayout)
{
    cte(1, "3.00", 1);
    exec("INSERT INTO TRELM_MAT.MATERIAL (CODIGO_MATERIAL, NOME) VALUES (880001, 'FRETE PESO ADICIONAL')");
    exec("INSERT INTO TRELM_FIS.CTE_COMPLEMENTO (ID_CTE_COMPLEMENTO, ID_CTE, CHAVE_ACESSO_COMPLEMENTO) "
         "VALUES (1, 1, '52261122333444000181570010000000991000012340'), "
         "(2, 1, '52261122333444000181570010000000981000012348')");
    exec("INSERT INTO TRELM_FIS.CTE_COMPLEMENTO_COMPONENTE (ID_CTE_COMPLEMENTO_COMPONENTE, ID_CTE_COMPLEMENTO, "
         "CODIGO_MATERIAL, VALOR) VALUES (1, 1, 880001, 150), (2, 2, 880001, 75.5)");
    const QStringList antigo = gera(1);
    const QString chave = "chcte_1414=52261122333444000181570010000000991000012340";
    EXPECT_LT(antigo.indexOf(chave), antigo.indexOf("salvarCTe")) << "in the main group of 3.00";
    EXPECT_EQ(antigo.count("incluirinfCTeComp"), 2);
    EXPECT_EQ(antigo.count(chave), 1);

    exec("UPDATE TRELM_FIS.CTE SET VERSAO_MODAL = '4.00'");
    const QStringList novo = gera(1);
    const int fim = novo.indexOf("salvarCTe");
    EXPECT_EQ(novo.count("incluirinfCTeComp"), 3);
    EXPECT_GT(novo.indexOf(chave), fim) << "its own group in 4.00";
    const int primeiro = novo.indexOf("incluirinfCTeComp");
    EXPECT_EQ(novo.mid(primeiro, 7),
              QStringList({"incluirinfCTeComp", "chave_467=52261122333444000181570010000000991000012340",
                           "salvarinfCTeComp", "incluircompComp", "xnome_471=FRETE PESO ADICIONAL", "vcomp_472=150.00",
                           "salvarcompComp"}));
    const int ultimo = novo.lastIndexOf("incluirinfCTeComp");
    EXPECT_EQ(novo.mid(ultimo, 3), QStringList({"incluirinfCTeComp", chave, "salvarinfCTeComp"}));
}

TEST_F(CTeTX2Test, TheGroupsOfAnOlderLayoutInOrderAndWhatTheNewerOnesLeaveOut)
{
    cte(1, "2.00");
    const char* const chaveAnterior1 = "52261199888777000166570010000000011000000015";
    const char* const chaveAnterior2 = "52261199888777000166570010000000021000000020";
    exec("UPDATE TRELM_FIS.CTE SET TOMADOR_PAPEL = 4, TOMADOR_CNPJ = '55666777000188', TOMADOR_RAZAO_SOCIAL = 'COMPRADOR SA',"
         " TOMADOR_CIDADE_COD_IBGE = 5208707, TOMADOR_UF = 'GO', REMETENTE_ENDERECO = 'RODOVIA GO-060', "
         " RETIRADA_DIFERENTE = 1, RETIRADA_CNPJ = '11222333000225', RETIRADA_CIDADE = 'TRINDADE',"
         " MRODO_RNTRC = '12345678', MRODO_LOTACAO = 1, DIFA_ALIQUOTA_UF_DESTINO = 18, DIFA_BASE_CALC_UF_DESTINO = 1500.5");
    exec("INSERT INTO TRELM_MAT.MATERIAL (CODIGO_MATERIAL, NOME) VALUES (880002, 'FRETE PESO ADICIONAL COMPLETO')");
    exec("INSERT INTO TRELM_FIS.CTE_COMPONENTE_TRANSPORTE (ID_CTE_COMPONENTE_TRANSPORTE, CODIGO_MATERIAL) VALUES (1, 880002)");
    exec("INSERT INTO TRELM_FIS.CTE_SERVICO_COMPONENTE (ID_CTE_SERVICO_COMPONENTE, ID_CTE, ID_CTE_COMPONENTE_TRANSPORTE, VALOR) "
         "VALUES (1, 1, 1, 1500.5)");
    exec("INSERT INTO TRELM_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE_MEDIDA, TIPO_MEDIDA, QUANTIDADE) "
         "VALUES (1, 1, '01', NULL, 1234.5), (2, 1, '99', 'CABECA', 40)");
    exec("INSERT INTO TRELM_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, NOME_SEGURADORA, NUMERO_APOLICE, "
         "NUMERO_AVERBACAO, VALOR_CARGA) VALUES (1, 1, 4, 'SEGURADORA X', '123', '999', 0)");
    // Two previous documents of one issuer, known here only by the tax id their keys carry.
    exec("INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, RG_INSCRICAO, UF) "
         "VALUES (9001, 'TRANSPORTADORA ANTERIOR', '99888777000166', '102030', 'MT')");
    exec("INSERT INTO TRELM_FIS.CTE_DOCANTERIOR (ID_CTE_DOCANTERIOR, ID_CTE, CHAVE_ACESSO) VALUES (1, 1, :A), (2, 1, :B)",
         db::Params().set("A", chaveAnterior1).set("B", chaveAnterior2));
    exec("INSERT INTO TRELM_FIS.CTE_VALE_PEDAGIO (ID_CTE_VALE_PEDAGIO, ID_CTE, CNPJ_FORNECEDOR, CNPJ_PAGADOR, "
         "NUMERO_COMPROVANTE) VALUES (1, 1, '12.345.678/0001-90', '1234', 'VP-77')");

    const QStringList antigo = gera(1);
    QStringList comandos;
    for (const QString& l : antigo)
        if (l.startsWith("incluir") || l.startsWith("salvar"))
            comandos << l;
    EXPECT_EQ(comandos, QStringList({"incluirCTe", "salvarCTe", "incluirComp", "salvarComp", "incluirinfQ", "salvarinfQ",
                                     "incluirinfQ", "salvarinfQ", "incluirseg", "salvarseg", "incluiremiDocAnt",
                                     "incluiridDocAntEle", "salvaridDocAntEle", "incluiridDocAntEle",
                                     "salvaridDocAntEle", "salvaremiDocAnt", "incluirvalePed", "salvarvalePed"}));
    auto depois = [&](const QString& grupo, int n) { return antigo.mid(antigo.indexOf(grupo) + 1, n); };
    EXPECT_EQ(depois("incluirComp", 2), QStringList({"xnome_231=FRETE PESO ADIC", "vcomp_232=1500.50"}));
    EXPECT_EQ(depois("incluirinfQ", 3), QStringList({"cunid_274=01", "tpmed_275=PESO BRUTO", "qcarga_276=1234.5000"}));
    EXPECT_EQ(antigo.at(antigo.lastIndexOf("incluirinfQ") + 2), "tpmed_275=CABECA");
    EXPECT_EQ(depois("incluirseg", 5), QStringList({"respseg_299=4", "xseg_300=SEGURADORA X", "napol_301=123",
                                                    "naver_302=999", "salvarseg"}));
    EXPECT_EQ(depois("incluiremiDocAnt", 6),
              QStringList({"cnpj_284=99888777000166", "ie_286=102030", "uf_287=MT", "xnome_288=TRANSPORTADORA ANTERIOR",
                           "incluiridDocAntEle", QString("chcte_1410=") + chaveAnterior1}));
    // The field writer trims what the query blank-filled.
    EXPECT_EQ(depois("incluirvalePed", 3),
              QStringList({"cnpjforn_1002=12345678000190", "ncompra_1003=VP-77", "cnpjpg_1004=1234"}));
    // The main group: the other taker's own columns, the pick-up place, the road modal, the difference.
    for (const char* linha : {"toma_38=4", "cnpj_39=55666777000188", "xnome_42=COMPRADOR SA", "cmun_50=5208707",
                              "xlgr_119=RODOVIA GO-060", "cnpj_217=11222333000225", "xmun_225=TRINDADE",
                              "rntrc_305=12345678", "lota_307=1", "picmsuffim_677=18.00", "vbcuffim_676=1500.50",
                              "vorig_638=1500.50", "nfat_637=123"})
        EXPECT_TRUE(antigo.contains(linha)) << linha;
    EXPECT_FALSE(antigo.contains("toma_36=4"));

    // 3.00: no insurance, toll vouchers or pick-up place; the rest stays.
    exec("UPDATE TRELM_FIS.CTE SET VERSAO_MODAL = '3.00'");
    const QStringList novo = gera(1);
    EXPECT_FALSE(novo.contains("incluirseg"));
    EXPECT_FALSE(novo.contains("incluirvalePed"));
    EXPECT_FALSE(novo.contains("cnpj_217=11222333000225"));
    EXPECT_FALSE(novo.contains("lota_307=1"));
    EXPECT_TRUE(novo.contains("incluiremiDocAnt"));
    EXPECT_TRUE(novo.contains("indietoma_1406=1"));
    // A multimodal service carries the keys as its own group and no previous documents.
    exec("UPDATE TRELM_FIS.CTE SET TIPO_SERVICO = 4");
    const QStringList multimodal = gera(1);
    EXPECT_EQ(multimodal.count("incluirinfCTeMultimodal"), 2);
    EXPECT_FALSE(multimodal.contains("incluiremiDocAnt"));
    EXPECT_TRUE(multimodal.contains(QString("chctemultimodal_1415=") + chaveAnterior2));
}

TEST_F(CTeTX2Test, SubstituteAndAnnulmentReferencesAndTheTakersRegistration)
{
    cte(1, "4.00", 3);
    cte(2, "3.00", 0, 1, "52261222333444000181570010000001241000001246", 124);
    exec("UPDATE TRELM_FIS.CTE SET TOMADOR_PAPEL = 0 WHERE ID_CTE = 2");
    exec("UPDATE TRELM_FIS.CTE SET ID_CTE_SUBSTITUIDO = 2, CTESUB_CH_ACESSO_CTE_ORIGINAL = 'ORIGINAL', "
         "CTESUB_TOMADOR_ICMS = 1, CTESUB_CHV_NFE_EMITIDO_TOMADOR = 1, CTESUB_CH_ACESSO_NFE = 'NFE-DO-TOMADOR', "
         "CTESUB_CHV_CTE_EMITIDO_TOMADOR = 1, CTESUB_CH_ACESSO_CTE = 'CTE-DO-TOMADOR', "
         "DEST_NAOCONTRIBUINTE_ICMS = 0, DESTINATARIO_INSCRI_ESTADUAL = ' ISENTO ' WHERE ID_CTE = 1");
    QStringList tx2 = gera(1);
    for (const char* linha : {"chcte_452=ORIGINAL", "indalteratoma_1412=1", "refnfe_454=NFE-DO-TOMADOR",
                              "indietoma_1406=2"})
        EXPECT_TRUE(tx2.contains(linha)) << linha;
    EXPECT_FALSE(tx2.contains("refcte_463=CTE-DO-TOMADOR")) << "older and 3.00 only";
    // The same taker as the replaced CT-e: no change flagged.
    exec("UPDATE TRELM_FIS.CTE SET TOMADOR_PAPEL = 3 WHERE ID_CTE = 2");
    tx2 = gera(1);
    EXPECT_FALSE(tx2.join('\n').contains("indalteratoma_1412"));
    // A non-contributor taker; an annulment in 3.00 names the annulled key.
    exec("UPDATE TRELM_FIS.CTE SET DEST_NAOCONTRIBUINTE_ICMS = 1, TIPO_CTE = 2, VERSAO_MODAL = '3.00', "
         "CTEANU_CH_ACESSO_ANULADA = 'ANULADA', CTEANU_DATA_DECLARA_NAO_ICMS = DATE '2026-12-01' WHERE ID_CTE = 1");
    tx2 = gera(1);
    for (const char* linha : {"indietoma_1406=9", "chcte_509=ANULADA", "demi_510=2026-12-01"})
        EXPECT_TRUE(tx2.contains(linha)) << linha;
    EXPECT_FALSE(tx2.join('\n').contains("chcte_452"));
}

TEST_F(CTeTX2Test, TheTestEnvironmentNamesThePartiesByLayout)
{
    struct Caso {
        const char* versao;
        const char* emitente;
        const char* destinatario;
    } casos[] = {
        {"3.00", "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
         "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"},
        {"4.00", "FAZENDA BOA VISTA", "FAZENDA BOA VISTA"},
    };
    int id = 1;
    for (const Caso& c : casos) {
        cte(id, c.versao, 0, 2);
        const QStringList tx2 = gera(id);
        EXPECT_TRUE(tx2.contains(QString("xnome_97=") + c.emitente)) << c.versao;
        EXPECT_TRUE(tx2.contains(QString("xnome_202=") + c.destinatario)) << c.versao;
        ++id;
    }
}

TEST_F(CTeTX2Test, TheBatchHeaderIsLeftOutOnlyFor400)
{
    QStringList antigo;
    const QString lote = edoc::adicionarLoteTX2CTe(antigo, "3.00");
    EXPECT_EQ(antigo, QStringList({"incluirenviCTe", "idLote=" + lote, "versao=3.00", "salvarenviCTe"}));
    QStringList novo;
    const QString outro = edoc::adicionarLoteTX2CTe(novo, " 4.00 ");
    EXPECT_TRUE(novo.isEmpty());
    EXPECT_EQ(outro.toLongLong(), lote.toLongLong() + 1);  // a number drawn all the same
}

TEST_F(CTeTX2Test, TheTechnicalResponsibleHashFollowsThePublishedRuleAndAMissingCsrtRefuses)
{
    cte(1, "4.00");
    exec("UPDATE TRELM_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1, ID_CSRT_RESP_TECNICO = '01' WHERE CODIGO_EMPRESA = 1");
    const std::string nome = edoc::GeradorTx2NFe::nomeConfiguracaoCSRT(1).toStdString();
    platform::Settings::instance().setOverride(nome, "");
    edoc::TCTe c;
    c.id_cte = 1;
    try {
        edoc::gerarTX2CTe(c, {});
        FAIL() << "sent without a CSRT";
    } catch (const edoc::ErroManager& e) {
        EXPECT_TRUE(e.texto().contains(QString::fromStdString(nome)));
    }
    platform::Settings::instance().setOverride(nome, "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    const QByteArray esperado =
        QCryptographicHash::hash(QByteArray("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO") + kChave, QCryptographicHash::Sha1)
            .toBase64();
    const QStringList tx2 = gera(1);
    EXPECT_TRUE(tx2.contains("idcsrt_475=01"));
    EXPECT_TRUE(tx2.contains("hashcsrt_476=" + QString::fromLatin1(esperado))) << tx2.join("\n").toStdString();
    platform::Settings::instance().setOverride(nome, "");
}

TEST(CTeValidarUF, StateCodesAtTheirOwnPositions)
{
    const std::pair<const char*, bool> casos[] = {{"sp", true}, {"", true}, {"FN", true}, {"RO", true},
                                                  {"PM", false}, {"XX", false}};
    for (const auto& [uf, valido] : casos)
        EXPECT_EQ(edoc::ValidarUF(uf), valido) << uf;
}

TEST_F(CTeTX2Test, PreSendChecks)
{
    struct Caso {
        const char* nome;
        std::function<void(test::CTeTest&)> monta;
        bool valido;
        const char* linha;
    } casos[] = {
        {"capacidade de sete caracteres", [](test::CTeTest& t) { t.veiculo(11, 1, "ABC1D23", "GO", 1234567); }, false,
         "R:ERRO TAG CTe 123.O campo Capacidade (KG) do Veículo ABC1D23 ultrapassou 6 caracteres."},
        {"UF da placa", [](test::CTeTest& t) { t.veiculo(11, 1, "ABC1D23", "PM"); }, false,
         "R:ERRO TAG CTe 123.O campo UF Placa do Veículo ABC1D23 está incorreto."},
        {"UF do proprietário", [](test::CTeTest& t) { t.veiculo(11, 1, "ABC1D23", "GO", 100, "T", "XX"); }, false,
         "R:ERRO TAG CTe 123.O campo UF do Proprietário do Veículo ABC1D23 está incorreto."},
        {"CST 20 sem redução",
         [](test::CTeTest& t) {
             t.veiculo(11, 1, "ABC1D23");
             t.exec("UPDATE TRELM_FIS.CTE SET ICMS_CST = '20', ICMS_ALIQUOTA_REDUCAO = 0");
         },
         false, "R:ERRO TAG CTe 123.O campo Alíquota Redução ICMS deverá ser preenchido."},
        {"sem veículo", [](test::CTeTest&) {}, true, "P:ERRO CTE: 123. É necessário informar um veículo."},
    };
    for (const Caso& c : casos) {
        exec("DELETE FROM TRELM_FIS.CTE_VEICULO");
        exec("DELETE FROM TRELM_FIS.CTE");
        cte(1, "2.00");
        c.monta(*this);
        log_.clear();
        EXPECT_EQ(edoc::validarTagsCTe("123", 1, log()), c.valido) << c.nome;
        EXPECT_TRUE(log_.contains(c.linha)) << c.nome << "\n" << log_.join("\n").toStdString();
        if (!c.valido)
            EXPECT_EQ(log_.first(), "R:") << c.nome;  // a blank red line before the first error
    }
}

TEST_F(CTeTX2Test, IcmsCst90CarriesItsReliefAndBenefitByStartState)
{
    cte(1, "4.00");
    exec("UPDATE TRELM_FIS.CTE SET ICMS_CST = '90', ICMS_ALIQUOTA_REDUCAO = 10, EMITENTE_UF = 'GO', "
         "VALOR_DESONERACAO_ICMS = 45.5, CODIGO_BENEFICIO_ICMS = 'GO811001'");
    struct Caso {
        const char* nome;
        const char* preparo;
        QStringList presentes;
        QStringList ausentes;
    };
    for (const Caso& c : std::vector<Caso>{
             {"start in the issuer's state", "UPDATE TRELM_FIS.CTE SET INICIO_UF = 'GO'",
              {"cst_624=90", "vicms_628=180.06", "vicmsdeson_528=45.50", "cbenef_529=GO811001"},
              {"cst_630", "vicmsdeson_530", "cbenef_531"}},
             {"start in another state", "UPDATE TRELM_FIS.CTE SET INICIO_UF = 'MT'",
              {"cst_630=90", "vicmsoutrauf_634=180.06", "vicmsdeson_530=45.50", "cbenef_531=GO811001"},
              {"cst_624", "vicmsdeson_528", "cbenef_529"}},
             {"older layout: no relief or benefit", "UPDATE TRELM_FIS.CTE SET INICIO_UF = 'MT', VERSAO_MODAL = '2.00'",
              {"cst_630=90"},
              {"vicmsdeson_530", "cbenef_531"}},
         }) {
        SCOPED_TRACE(c.nome);
        exec(QString::fromUtf8(c.preparo));
        const QStringList tx2 = gera(1);
        const QString texto = tx2.join('\n');
        for (const QString& l : c.presentes)
            EXPECT_TRUE(tx2.contains(l)) << l.toStdString() << "\n" << texto.toStdString();
        for (const QString& l : c.ausentes)
            EXPECT_FALSE(texto.contains(l + "=")) << l.toStdString();
    }
}

} // namespace
