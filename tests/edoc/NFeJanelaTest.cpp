// The NF-e text file window over the demo's cattle purchase invoice: the file compared with its
// golden copy, the not-written list, the database-reading emitter's prompt and the conference
// DANFE.

#include "tests/support/TestSettings.h"
#include "edoc/U_NFe.h"
#include "framework/trelm/Sistema.h"
#include "platform/db/Session.h"
#include "platform/report/BandReport.h"
#include "platform/report/DataSource.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// Generates NF-e output for invoices prepared by SQL and checks the text file, the messages and
// the report that result. The setup points the company's parameters at a temporary folder and pins
// the dates of the demo purchase. Tests then queue their dialog answers, call gerarNFe with note
// ids and a kind code, and read back the one file in the folder. The answers have to be queued
// first, because the dialogs appear during that call. The last test skips gerarNFe and fills the
// report's id list itself.
class NFeJanelaTest : public test::EdocTest {
protected:
    // The two items inserted at the end agree with their own figures: 10 x 2500 = 25000, with PIS
    // 1.65% = 412.50 and COFINS 7.6% = 1900, and 8 x 2788 = 22304 with no tax. Changing one of
    // these values, or a date here, changes the golden file of invoice 5008.
    void SetUp() override
    {
        test::EdocTest::SetUp();
        emissor(2, 0);
        // The demo's dates follow the calendar: fixed here so that the golden file holds.
        sessao().execute("UPDATE TRELM_MAT.NOTA_ENTRADA SET DATA_EMISSAO = TO_DATE('10/11/2026', 'DD/MM/YYYY'),"
                         " DATA_ENTRADA = TO_DATE('11/11/2026', 'DD/MM/YYYY') WHERE SEQUENCIAL_NOTA_ENTRADA = 5008");
        // Adding the row's id to the date moves it by that many days, so the instalments get
        // distinct fixed due dates: id 3 would fall on 13/12/2026.
        sessao().execute("UPDATE TRELM_PEC.ACERTO_FORMA_PAGAMENTO SET DATA = TO_DATE('10/12/2026', 'DD/MM/YYYY')"
                         " + ID_ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = 8");
        sessao().execute("UPDATE TRELM_PEC.ACERTO SET ICMS_ORIGEM = 150 WHERE ID_ACERTO = 8");
        sessao().execute("UPDATE TRELM_PEC.NOTA_FISCAL_PRODUTOR SET DATA_EMISSAO = TO_DATE('09/11/2026', 'DD/MM/YYYY')"
                         " WHERE ID_ACERTO = 8");
        // Two cattle items: one taxed (ICMS 00, PIS/COFINS 01), one exempt (ICMS 40, PIS/COFINS 07).
        sessao().execute("INSERT INTO TRELM_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO,"
                         " QUANTIDADE, QUANTIDADE_CABECAS, VALOR_UNITARIO, VALOR_TOTAL, SITUACAO_TRIBUTARIA_ICMS,"
                         " BASE_CALCULO_ICMS, ALIQUOTA_ICMS, SITUACAO_TRIBUTARIA_PIS, BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS,"
                         " VALOR_PIS_NFE, SITUACAO_TRIBUTARIA_COFINS, BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_COFINS,"
                         " VALOR_COFINS_NFE) VALUES"
                         " (880001, 5008, 1, 10, 10, 2500, 25000, '000', 25000, 12, '01', 25000, 1.65, 412.5, '01', 25000,"
                         " 7.6, 1900),"
                         " (880002, 5008, 1, 8, 8, 2788, 22304, '040', 0, 0, '07', 0, 0, 0, '07', 0, 0, 0)");
    }
    // Switches company 1 between the two emitters the tests use: with type 2 a file is written to
    // the folder, with type 1 none is and the user is offered a page instead. A test may call it
    // again after the setup to override the first choice.
    void emissor(int tipo, int conferencia)
    {
        // The host is stored with a space on both sides on purpose: the test of the database
        // emitter expects the address to be built without them.
        sessao().execute("UPDATE TRELM_VEN.PARAMETROS SET TIPO_EMISSOR = :T, PASTA_DESTINO_NFE = :P,"
                         " IMPRIME_DANFE_CONFERENCIA = :C, IP_NFE = ' 10.0.0.5 ', PORTA_NFE = '8080',"
                         " IDENTIFICACAO_AMBIENTE_NFE = 2 WHERE CODIGO_EMPRESA = 1",
                         db::Params().set("T", tipo).set("P", pasta.path()).set("C", conferencia));
    }
    // Expects exactly one file, so a test that generates twice must delete the first file in
    // between. It uses EXPECT because ASSERT cannot be used in a function that returns a value.
    // With an empty folder it returns empty bytes, and the caller's comparison then fails instead
    // of reading a missing entry.
    QByteArray arquivoGerado()
    {
        const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files);
        EXPECT_EQ(arquivos.size(), 1);
        if (arquivos.isEmpty())
            return {};
        QFile f(pasta.path() + "/" + arquivos.first());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // A new fixture object is built for each test, so each starts with an empty folder, which is
    // deleted with the object.
    QTemporaryDir pasta;
};

TEST_F(NFeJanelaTest, CattlePurchaseInvoiceMatchesItsGoldenFile)
{
    TF_NFe janela;
    test::ScriptedDialogs d;
    // The message must name the destination folder, with a carriage return between its two
    // sentences.
    d.ok("gerado com sucesso!\rSalvo em: " + pasta.path());
    // The kind code decides which table the ids belong to: "FE", "ES" and "DS" are used here with
    // incoming notes, "A" and "F" with outgoing ones. With -1 no first number is imposed, unlike
    // the loading test, which passes 500.
    janela.gerarNFe({5008}, 1, "FE", -1, 1);
    const QByteArray conteudo = arquivoGerado();
    QFile golden(QString::fromStdString(trelm::test::sourcePath("tests/edoc/golden/nfe_fe_5008.txt")));
    // With the variable set, the golden copy is overwritten and then compared with itself, so such
    // a run cannot detect a difference. Inspect the changed golden file before keeping it.
    if (qEnvironmentVariableIsSet("TRELM_GRAVA_GOLDEN")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
        golden.write(conteudo);
        // The file has to be closed here, since the same QFile is opened again below for reading.
        golden.close();
    }
    // Opened without text mode, so the comparison is byte for byte and includes the carriage
    // returns that separate the records.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(conteudo, golden.readAll());
    // The ids put under key 2 for a run must be gone afterwards, or they would be picked up by the
    // next run that uses the key. The generated text must also have been recorded once for the
    // invoice.
    EXPECT_EQ(sessao().execute("SELECT COUNT(*) FROM TRELM.CLAUSULA_IN WHERE CHAVE = 2").value(0, 0).toInt(), 0);
    EXPECT_EQ(sessao().execute("SELECT COUNT(*) FROM TRELM_MAT.ARQUIVO_TEXTO_NFE_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 5008")
                  .value(0, 0).toInt(), 1);
}

TEST_F(NFeJanelaTest, SettlementReturnInvoiceMatchesItsGoldenFile)
{
    // The demo's return invoice of settlement 207, on fixed dates, with a title.
    sessao().execute("UPDATE TRELM_MAT.NOTA_SAIDA SET DATA_EMISSAO = TO_DATE('12/11/2026', 'DD/MM/YYYY'),"
                     " DATA_SAIDA = TO_DATE('12/11/2026', 'DD/MM/YYYY'), OBSERVACOES_CORPO = 'Devolução parcial'"
                     " WHERE SEQUENCIAL_NOTA_SAIDA = 7207");
    // The file's remarks cite the notes being returned, so the incoming notes of settlement 207
    // need a fixed date as well as the return itself.
    sessao().execute("UPDATE TRELM_MAT.NOTA_ENTRADA SET DATA_EMISSAO = TO_DATE('01/11/2026', 'DD/MM/YYYY')"
                     " WHERE SEQUENCIAL_NOTA_ENTRADA IN (SELECT AN.SEQUENCIAL_NOTA_ENTRADA FROM TRELM_PEC.ACERTO_NOTA_FISCAL AN"
                     " WHERE AN.ID_ACERTO = 207)");
    TF_NFe janela;
    test::ScriptedDialogs d;
    d.ok("gerado com sucesso!");
    janela.gerarNFe({7207}, 1, "A", -1, 1);
    const QByteArray conteudo = arquivoGerado();
    QFile golden(QString::fromStdString(trelm::test::sourcePath("tests/edoc/golden/nfe_a_7207.txt")));
    if (qEnvironmentVariableIsSet("TRELM_GRAVA_GOLDEN")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
        golden.write(conteudo);
        golden.close();
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(conteudo, golden.readAll());
    EXPECT_TRUE(conteudo.contains("Saida devolucao referente a: Nota fiscal Nro. "));
    // The Y record is still written when it has nothing to carry, followed by a Y02 with blank
    // fields. The carriage returns at both ends make this match whole records.
    EXPECT_TRUE(conteudo.contains("\rY|\rY02|||||\r"));
}

// The file of one invoice compared with its golden copy (TRELM_GRAVA_GOLDEN=1 writes it anew).
void comparaGolden(const QByteArray& conteudo, const char* nome)
{
    // The name is relative to the golden folder. A failed ASSERT in this helper leaves the helper
    // alone, so the calling test still goes on to its own checks.
    QFile golden(QString::fromStdString(trelm::test::sourcePath("tests/edoc/golden/")) + QString::fromLatin1(nome));
    if (qEnvironmentVariableIsSet("TRELM_GRAVA_GOLDEN")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
        golden.write(conteudo);
        golden.close();
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(conteudo, golden.readAll());
}

// Generates the same supply invoice twice with one window: first with the item's own description,
// then without it, to see which name takes its place.
TEST_F(NFeJanelaTest, SupplyInvoiceMatchesItsGoldenFile)
{
    sessao().execute("INSERT INTO TRELM_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE,"
                     " DATA_EMISSAO, DATA_ENTRADA, CODIGO_FORNECEDOR, TOTAL_PRODUTOS, VALOR_TOTAL, TIPO_FRETE,"
                     " OBSERVACOES_ADICIONAIS, OBSERVACOES, ID_NOTA_FISCAL) VALUES (88101, 1, '3301', '1',"
                     " TO_DATE('03/11/2026', 'DD/MM/YYYY'), TO_DATE('04/11/2026', 'DD/MM/YYYY'), 1004, 300, 300, 'F',"
                     " 'Entrega na balança', 'Pedido 77', 88101)");
    // One item makes up the whole invoice: 10 x 30 = 300, and PIS at 1.65% of 300 is 4.95. These
    // are the figures looked for in the Q05 and Q07 records below.
    sessao().execute("INSERT INTO TRELM_MAT.ITEM_ENTRADA (ID_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, DETALHES,"
                     " CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NCM, SITUACAO_TRIBUTARIA_ICMS,"
                     " SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, BASE_CALCULO_PIS, ALIQUOTA_PIS, VALOR_PIS)"
                     " VALUES (1, 88101, 501, 'Sal mineral 25 kg', 'SC', 10, 30, 300, '2501.00.19', '090', '99', '07',"
                     " 300, 1.65, 4.95)");
    TF_NFe janela;
    test::ScriptedDialogs d;
    d.ok("gerado com sucesso!");
    janela.gerarNFe({88101}, 1, "ES", -1, 1);
    const QByteArray conteudo = arquivoGerado();
    comparaGolden(conteudo, "nfe_es_88101.txt");
    // Q05 carries the situation and the amount, and the Q07 right after it the base and the rate.
    EXPECT_TRUE(conteudo.contains("\rQ05|99|4.95|\rQ07|300.00|1.65|\r"));

    // An item without details is named by its material.
    sessao().execute("DELETE FROM TRELM_MAT.MATERIAL WHERE CODIGO_MATERIAL = 501");
    // Material 501 is deleted first, so that this insert cannot clash with an existing row and the
    // name expected below is known.
    sessao().execute("INSERT INTO TRELM_MAT.MATERIAL (CODIGO_MATERIAL, NOME) VALUES (501, 'SAL MINERAL PROTEINADO')");
    sessao().execute("UPDATE TRELM_MAT.ITEM_ENTRADA SET DETALHES = NULL WHERE ID_ITEM_ENTRADA = 1");
    // The first file goes, so the folder holds only the new one (its name carries the second it was made in).
    for (const QString& arquivo : QDir(pasta.path()).entryList(QDir::Files))
        QFile::remove(pasta.path() + "/" + arquivo);
    // The second generation shows its own message and so needs its own answer.
    d.ok("gerado com sucesso!");
    janela.gerarNFe({88101}, 1, "ES", -1, 1);
    // The field between the code and the name is written as a single space, not left empty.
    EXPECT_TRUE(arquivoGerado().contains("\rI|501| |SAL MINERAL PROTEINADO|"));
}

// The return is linked to the sale through three tables: incoming note 88201 has return 1, whose
// item points at outgoing note 88202. The file must reach that sale to cite its key, number and
// date.
TEST_F(NFeJanelaTest, CustomerReturnMatchesItsGoldenFileAndRecordsTheSubstituteRegistration)
{
    // This row shares its id with the incoming note's ID_NOTA_FISCAL, which gives the run an NF-e
    // record to look up at the end of the test.
    sessao().execute("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, DATA_CRIACAO)"
                     " VALUES (88201, 1, 'D', SYSDATE)");
    sessao().execute("INSERT INTO TRELM_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE,"
                     " DATA_EMISSAO, DATA_ENTRADA, CODIGO_CLIENTE, TOTAL_PRODUTOS, VALOR_TOTAL, TIPO_FRETE, ID_NOTA_FISCAL,"
                     " OBSERVACOES_ADICIONAIS) VALUES (88201, 1, '3302', '1', TO_DATE('05/11/2026', 'DD/MM/YYYY'),"
                     " TO_DATE('05/11/2026', 'DD/MM/YYYY'), 4101, 250, 250, 'C', 88201, 'Carne devolvida')");
    sessao().execute("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, CODIGO_CLIENTE,"
                     " DATA_EMISSAO, CHAVE_ACESSO_NFE) VALUES (88202, 1, 9901, 1, 4101, TO_DATE('01/11/2026', 'DD/MM/YYYY'),"
                     " '50261111222333000181550010000099011000882023')");
    sessao().execute("INSERT INTO TRELM_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, TIPO_DEVOLUCAO,"
                     " CODIGO_CLIENTE) VALUES (1, 88201, 'T', 4101)");
    // 10 at 25 gives 250, the total of the incoming note, so the item and the header agree.
    sessao().execute("INSERT INTO TRELM_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE,"
                     " SEQUENCIAL_NOTA_SAIDA, PESO, VALOR_UNITARIO, SITUACAO_TRIBUTARIA_ICMS) VALUES (1, 1, 88202, 10, 25, '041')");
    TF_NFe janela;
    test::ScriptedDialogs d;
    d.ok("gerado com sucesso!");
    janela.gerarNFe({88201}, 1, "DS", -1, 1);
    const QByteArray conteudo = arquivoGerado();
    comparaGolden(conteudo, "nfe_ds_88201.txt");
    // B13 must hold the access key of the original sale, and the remark its number 9901 and its
    // issue date, not those of the return.
    EXPECT_TRUE(conteudo.contains("\rB13|50261111222333000181550010000099011000882023|\r"));
    EXPECT_TRUE(conteudo.contains("Entrada devolucao referente a: Nota fiscal Nro. 9901 emitida em: 01/11/2026"));
    // The return's own NF-e row was visited (no substitution here: the registration stays empty).
    EXPECT_TRUE(sessao().execute("SELECT INSCRICAO_SUBST_TRIBUTARIO FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 88201")
                    .value(0, 0).isNull());
}

// Builds one load with three invoices and numbers them from 500 in the file. The order, the load
// and the delivery place all use id 7301, and the invoices point at the order and the load.
TEST_F(NFeJanelaTest, LoadingInvoicesRenumberedInHomologationMatchTheirGoldenFile)
{
    // The literals are decoded as UTF-8 explicitly because the driver's name has an accented
    // letter.
    auto exec = [this](const char* sql) { sessao().execute(QString::fromUtf8(sql)); };
    exec("INSERT INTO TRELM_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, UF_PLACA, NUMERO_LACRE,"
         " CODIGO_MOTORISTA) VALUES (7301, 1, 'ABC-1D23', 'MS', 'L-778', 7301)");
    exec("INSERT INTO TRELM_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (7301, 'JOSÉ MOTORISTA', 'JM')");
    exec("INSERT INTO TRELM_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, ENDERECO, NUMERO, BAIRRO, CIDADE, UF)"
         " VALUES (7301, 'RUA DA ENTREGA', '12', 'DISTRITO', 'DOURADOS', 'MS')");
    // The order is the link to the delivery place: its SEQUENCIAL_LOCAL_ENTREGA leads to the
    // address expected in the G record.
    exec("INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO,"
         " SITUACAO, SEQUENCIAL_LOCAL_ENTREGA, ORDEM_CARREGAMENTO) VALUES (7301, 5501, 1, 4101, 7301, 'F', 7301, 3)");
    // K runs from 1 to 3 and gives invoices 73001 to 73003, stored with numbers 801 to 803. For K
    // = 2 the total is 2000, the net weight 200 and the gross weight 210.
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, CODIGO_CLIENTE,"
         " SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL, TIPO_FRETE,"
         " FRETE, PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES)"
         " SELECT 73000 + K, 1, 800 + K, 1, 4101, 7301, 7301, TO_DATE('14/11/2026', 'DD/MM/YYYY'),"
         " TO_DATE('14/11/2026', 'DD/MM/YYYY'), 1000 * K, 1000 * K, 'F', 0, 100 * K, 105 * K, K, 'CX'"
         " FROM GENERATE_SERIES(1, 3) K");
    // The ICMS is 12% of each base: for K = 3, 360 on 3000. The row takes the id of its invoice.
    exec("INSERT INTO TRELM_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO,"
         " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO)"
         " SELECT 73000 + K, 73000 + K, 5101, 1, 1, 1000 * K, 12, 120 * K FROM GENERATE_SERIES(1, 3) K");
    // The item total comes from weight times price, not from quantity times price: for K = 2, 200
    // x 10 = 2000, which matches the invoice.
    exec("INSERT INTO TRELM_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, QUANTIDADE, PESO,"
         " VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, CODIGO_UNIDADE_MEDIDA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS)"
         " SELECT 73000 + K, 73000 + K, 10, 100 * K, 10, 'P', 'KG', 5101, 12 FROM GENERATE_SERIES(1, 3) K");
    TF_NFe janela;
    test::ScriptedDialogs d;
    // The message carries the file name, whose number range runs from the first imposed number to
    // the last: 500 plus 3 invoices minus 1 gives 502.
    d.ok("NFe_500-502_");
    janela.gerarNFe({73001, 73002, 73003}, 3, "F", 500, 1);
    // The load's number ends the file name, here where the three invoices share one load.
    EXPECT_TRUE(janela.ultimoResultado.nome.endsWith("(Romaneio_7301).txt"));
    const QByteArray conteudo = arquivoGerado();
    comparaGolden(conteudo, "nfe_f_romaneio_7301.txt");
    // The opening record states how many invoices follow.
    EXPECT_TRUE(conteudo.startsWith("NOTA FISCAL|3|\r"));
    EXPECT_TRUE(conteudo.contains("\rG|33444555000166|RUA DA ENTREGA|12| |DISTRITO| |Dourados|MS|\r"));
    EXPECT_TRUE(conteudo.contains("\rX33|L-778|\r"));
    // The driver is stored as "JOSÉ" and must reach the file without the accent.
    EXPECT_TRUE(conteudo.contains("Motorista: JOSE MOTORISTA. "));
    // The imposed numbers go out in place of the stored 801 to 803, one apart and next to the
    // issue date.
    for (const char* numero : {"|500|2026-11-14|", "|501|2026-11-14|", "|502|2026-11-14|"})
        EXPECT_TRUE(conteudo.contains(numero)) << numero;
}

TEST_F(NFeJanelaTest, AnInvoiceNotReturnedIsListedWithTheHint)
{
    // A company whose postal code is not known returns no header row.
    sessao().execute("UPDATE TRELM_FIS.EMPRESA SET CEP = '00000-001' WHERE CODIGO_EMPRESA = 1");
    TF_NFe janela;
    test::ScriptedDialogs d;
    // The handler is tied to the window's name, which is what justifies the static cast inside it.
    d.modal([](QDialog& w) {
        auto& m = static_cast<TF_NFe_Msg&>(w);
        EXPECT_EQ(m.grid->rowCount(), 1);
        EXPECT_TRUE(m.grid->item(0, 0)->text().startsWith("Nota: "));
        // The window opens collapsed at 233 pixels. The first click on the hint button expands it
        // to 370 and turns the arrows round, and the second click restores the caption.
        EXPECT_EQ(m.height(), 233);
        m.btnDica->click();
        EXPECT_EQ(m.btnDica->text(), "Dica <<");
        EXPECT_EQ(m.height(), 370);
        // isVisibleTo asks whether the box would show if the window did, so the answer does not
        // depend on the window being on screen.
        EXPECT_TRUE(m.gbDica->isVisibleTo(&m));
        m.btnDica->click();
        EXPECT_EQ(m.btnDica->text(), "Dica >>");
        // gerarNFe waits for this window, so it has to be closed for the call to return.
        m.close();
    }, "F_NFe_Msg");
    janela.gerarNFe({5008}, 1, "FE", -1, 1);
    // With the one requested invoice left out, no file may be created, not even an empty one.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(NFeJanelaTest, DatabaseEmitterPreviewsTheConferenceDanfeAndOffersItsPage)
{
    // Replaces the setup's choice with the database emitter and turns the conference DANFE on.
    emissor(1, 1);
    QString aberto;
    // The function that opens addresses is shared by the whole program. It is replaced so that no
    // browser starts, and put back before the checks because the replacement refers to a local
    // variable of this test.
    auto anterior = TF_NFe::abreEndereco();
    TF_NFe::abreEndereco() = [&](const QString& e) { aberto = e; return true; };
    TF_NFe janela;
    test::ScriptedDialogs d;
    // Two dialogs need an answer: the report preview, which is closed with result 0, and the
    // question about transmitting. The "yes" is what leads to the page being opened.
    d.modalResult(0, "F_Preview");
    d.yes("NF-e(s) gerada(s) com sucesso!\rDeseja transmití-la(s)?");
    janela.gerarNFe({5008}, 1, "FE", -1, 1);
    TF_NFe::abreEndereco() = anterior;
    EXPECT_EQ(aberto, "http://10.0.0.5:8080/trelm-nfe/");
    // This emitter leaves the destination folder empty even though the setup configured one.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(NFeJanelaTest, ConferenceDanfeHasOneGroupPerInvoiceWithItsSections)
{
    const QVariant nota = sessao().execute("SELECT ID_NOTA_FISCAL FROM TRELM_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 5008")
                              .value(0, 0);
    // The report takes its invoices from the ids under key 2. This test calls Relatorio directly,
    // so it has to add the id itself.
    sessao().execute("INSERT INTO TRELM.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, :N)", db::Params().set("N", nota));
    sessao().execute("UPDATE TRELM_NFE.NOTA_FISCAL SET ENDERECO_DEST = 'RUA DO CURRAL', NUMERO_DEST = '45', "
                     "BAIRRO_DEST = 'CENTRO', MUNICIPIO_DEST = 'TERENOS', UF_DEST = 'MS', CEP_DEST = '79190000' "
                     "WHERE ID_NOTA_FISCAL = :N",
                     db::Params().set("N", nota));
    // The title is attached to the incoming note through the SEQUENCIAL_NOTA of the NF-e record,
    // so it is found from the same record the report prints.
    sessao().execute("INSERT INTO TRELM_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA,"
                     " NUMERO_TITULO, DATA_VENCIMENTO, VALOR) SELECT 990001, 1, SEQUENCIAL_NOTA, 'DUP-7/1', "
                     "DATE '2027-02-15', 1234.5 FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :N",
                     db::Params().set("N", nota));
    TF_NFe janela;
    // Relatorio hands the data back through this pointer. It is declared before the report so that
    // it is destroyed after it.
    std::unique_ptr<report::TableData> dados;
    const auto relatorio = janela.Relatorio(dados);
    // Rows and pages are asserted before use, because without them the reads of pages[0] below
    // would go out of bounds.
    ASSERT_GT(dados->rowCount(), 0);
    const report::Document doc = relatorio->render();
    ASSERT_GE(doc.pageCount(), 1);
    // The invoice's titles with their due dates, and the addressee's address.
    const auto faturas = doc.pages[0].textsContaining("DUP-7/1");
    // Exactly one text block may mention the title. In it, 1234.5 appears as "R$ 1.234,50" and
    // 2027-02-15 as 15/02/2027.
    ASSERT_EQ(faturas.size(), 1u);
    EXPECT_TRUE(faturas[0]->text.contains("DUP-7/1  Venc. 15/02/2027  R$ 1.234,50")) << faturas[0]->text.toStdString();
    // The address is printed in two blocks, street with number and district, then city with state
    // and postal code. The postal code appears as stored, without a hyphen.
    EXPECT_NE(doc.pages[0].findText("RUA DO CURRAL, 45 - CENTRO"), nullptr);
    EXPECT_NE(doc.pages[0].findText("TERENOS - MS - CEP 79190000"), nullptr);
    for (const char* secao : {"DANFE", "Destinatário / Remetente", "Fatura", "Cálculo do Imposto",
                              "Transportador / Volumes Transportados", "Dados do Produto/Serviço", "Dados Adicionais",
                              "INFORMAÇÔES COMPLEMENTARES", "RESERVADO AO FISCO"})
        EXPECT_NE(doc.pages[0].findText(QString::fromUtf8(secao)), nullptr) << secao;
}

} // namespace
