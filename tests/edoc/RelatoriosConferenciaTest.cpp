// The conference reports of the e-document window laid out over real documents: one page per
// document, the lists each page carries (items, duplicates, CT-e documents, components,
// vehicles), what is left out, the watermark, the CT-e sheet counter and a real PDF.

#include "edoc/RelatoriosConferencia.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/report/Renderer.h"
#include "tests/edoc/CTeFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <iterator>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::edoc;

namespace {

QStringList textosDe(const report::Page& p, const QString& nome)
{
    QStringList r;
    for (const report::TextItem* t : p.texts())
        if (t->name == nome)
            r << t->text;
    return r;
}

class RelatoriosConferenciaTest : public test::CTeTest {
protected:
    void SetUp() override
    {
        test::CTeTest::SetUp();
        relatorios_.leLogotipo = [this] {
            ++leiturasLogo_;
            QImage logo(40, 20, QImage::Format_RGB32);
            logo.fill(Qt::darkRed);
            return logo;
        };
    }
    // A note of company 1; entry notes (type 0) carry their payables as duplicates.
    void nota(int id, int numero, int tipo, double total)
    {
        exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE,"
             " SEQUENCIAL_NOTA, TIPO_DOCUMENTO, FORMA_EMISSAO, FORMA_PAGAMENTO, DATA_EMISSAO, DATA_SAIDA_ENTRADA,"
             " DATA_CRIACAO, NOME_DEST, CNPJ_CPF_DEST, CEP_DEST, VALOR_PRODUTOS, VALOR_TOTAL, BASE_ICMS, VALOR_ICMS,"
             " VALOR_FCP, MODALIDADE_FRETE)"
             " VALUES (:I, 1, 'D', :N, '1', :I, :T, 1, 1, DATE '2026-12-15', DATE '2026-12-16', SYSDATE + :I / 1440,"
             " 'FAZENDA BOA VISTA', '11222333000144', '74000100', :V, :V, :V, :ICMS, 10, 0)",
             db::Params().set("I", id).set("N", numero).set("T", tipo).set("V", total).set("ICMS", total * 0.12));
        InsereClausulaIn(5, id);
    }
    void item(int id, int nota, double quantidade, const QVariant& devolucao = {})
    {
        exec("INSERT INTO TRELM_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
             " QUANTIDADE, VALOR_UNITARIO, TOTAL_ITEM, CFOP, TIPO_DEVOLUCAO)"
             " VALUES (:I, :N, 'P' || :I, 'BOI GORDO ' || :I, 'CB', :Q, 100, :Q * 100, '1101', :D)",
             db::Params().set("I", id).set("N", nota).set("Q", quantidade).set("D", devolucao, db::FieldType::String));
    }
    void duplicata(int id, int nota, const QString& numero, double valor)
    {
        exec("INSERT INTO TRELM_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA,"
             " NUMERO_TITULO, DATA_VENCIMENTO, VALOR) VALUES (:I, 1, :N, :T, DATE '2027-01-15' + :I, :V)",
             db::Params().set("I", id).set("N", nota).set("T", numero).set("V", valor));
    }
    report::Document monta(RelatorioConferencia tipo)
    {
        auto m = relatorios_.monta(tipo);
        return m->relatorio.render();
    }

    RelatoriosConferencia relatorios_;
    int leiturasLogo_ = 0;
};

TEST_F(RelatoriosConferenciaTest, TheDanfeConferencePrintsAPagePerNoteWithItsItemsAndDuplicates)
{
    LimpaClausulaIn(5);
    nota(1, 101, 0, 1500);
    item(11, 1, 5);
    item(12, 1, 3, "V"); // returned as value only: no goods move
    duplicata(21, 1, "101/1", 500);
    duplicata(22, 1, "101/2", 0); // no value: not a duplicate
    duplicata(23, 1, "101/3", 1000);
    nota(2, 102, 1, 300);
    item(13, 2, 1.2345);

    const report::Document doc = monta(RelatorioConferencia::Danfe);
    ASSERT_EQ(doc.pageCount(), 2);
    const report::Page& p1 = doc.pages[0];
    EXPECT_EQ(textosDe(p1, "NUMERO_DOCUMENTO"), QStringList{"101"});
    EXPECT_EQ(textosDe(p1, "TIPO_NOTA"), QStringList{"2"}); // an entry note
    EXPECT_EQ(textosDe(doc.pages[1], "TIPO_NOTA"), QStringList{"1"});
    EXPECT_EQ(textosDe(p1, "CODIGO_PRODUTO"), QStringList({"P11", "P12"}));
    // Quantities in the report's number format, whatever decimals the NF-e carries.
    EXPECT_EQ(textosDe(p1, "QUANTIDADE"), QStringList({"5,00", "0,00"}));
    EXPECT_EQ(textosDe(doc.pages[1], "QUANTIDADE"), QStringList{"1,23"});
    EXPECT_EQ(textosDe(p1, "NDUP"), QStringList({"101/1", "101/3"}));
    EXPECT_EQ(textosDe(p1, "VDUP"), QStringList({"500,00", "1.000,00"}));
    EXPECT_EQ(textosDe(p1, "VALOR_ICMS").value(0), "170,00"); // 12% less the poverty fund
    EXPECT_EQ(textosDe(p1, "CNPJ_CPF_DESTINATARIO"), QStringList{"11.222.333/0001-44"});
    EXPECT_EQ(textosDe(p1, "CEP_DESTINATARIO"), QStringList{"74.000-100"});
    EXPECT_EQ(textosDe(p1, "DESCRICAO_FATURAMENTO"), QStringList{"PAGAMENTO A PRAZO"});
    EXPECT_EQ(textosDe(p1, "DATA_SAIDA_ENTRADA_NOTA"), QStringList{"16/12/2026"});
    EXPECT_TRUE(textosDe(doc.pages[1], "NDUP").isEmpty());
    EXPECT_EQ(textosDe(doc.pages[1], "CODIGO_PRODUTO"), QStringList{"P13"});

    // The watermark stands behind the page's middle; the items list under the taxes.
    const report::TextItem* marca = p1.findText("Conferência");
    ASSERT_NE(marca, nullptr);
    ASSERT_NE(p1.findText("Documento"), nullptr);
    ASSERT_NE(p1.findText("para"), nullptr);
    EXPECT_EQ(marca->font.pointSize, 80);
    EXPECT_GT(marca->rect.top(), p1.findText("Documento")->rect.top());
    EXPECT_GT(p1.findText("Dados do Produto/Serviço")->rect.top(), p1.findText("Cálculo do Imposto")->rect.top());
    EXPECT_GT(p1.findText("Saída: 1")->rect.left(), 120);
    EXPECT_EQ(leiturasLogo_, 1);

    // The stamped copy of a cancelled note, and a real PDF of it.
    relatorios_.legendasDanfe = {"Documento", " ", "Cancelado"};
    const report::Document cancelado = monta(RelatorioConferencia::Danfe);
    EXPECT_NE(cancelado.pages[0].findText("Cancelado"), nullptr);
    EXPECT_EQ(cancelado.pages[0].findText("Conferência"), nullptr);
    EXPECT_EQ(leiturasLogo_, 1); // read once for the window's life
    QTemporaryDir dir;
    const QString pdf = dir.filePath("danfe.pdf");
    report::writePdf(cancelado, pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
}

TEST_F(RelatoriosConferenciaTest, TheDanfeDepartureTimeIsTheLoadingsWhenItWasStoredWithOne)
{
    LimpaClausulaIn(5);
    // Loading 1 left at 06:45; loading 2 has only a departure day; note 3 has no loading.
    exec("INSERT INTO TRELM_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA_SAIDA) VALUES"
         " (5681, 1, TO_DATE('16/12/2026 06:45:00', 'DD/MM/YYYY HH24:MI:SS')), (5682, 1, DATE '2026-12-16')");
    for (int n = 1; n <= 3; ++n) {
        nota(n, 100 + n, 1, 100);
        if (n < 3)
            exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO)"
                 " VALUES (:N, :N, 1, 5680 + :N)",
                 db::Params().set("N", n));
    }
    const report::Document doc = monta(RelatorioConferencia::Danfe);
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(textosDe(doc.pages[0], "HORA_SAIDA"), QStringList{"06:45:00"});
    const QStringList agora = textosDe(doc.pages[2], "HORA_SAIDA");
    ASSERT_EQ(agora.size(), 1);
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(agora[0]).hasMatch()) << agora[0].toStdString();
    EXPECT_EQ(textosDe(doc.pages[1], "HORA_SAIDA"), agora); // a day without a time is no departure time
}

TEST_F(RelatoriosConferenciaTest, TheRpsConferenceSumsTheRetentionsAndWritesTheApproximateTaxes)
{
    LimpaClausulaIn(5);
    nota(1, 55, 1, 1000);
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, CODIGO_ATIVIDADE_SERVICO) VALUES (9007, 1, '0107')");
    exec("INSERT INTO TRELM_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, VALOR_TOTAL, INSS, IRRF,"
         " CSLL, BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS, BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_COFINS, ISS, VALOR_ISS)"
         " VALUES (9001, 9007, 600, 11, 1.5, 1, 600, 0.65, 600, 3, 5, 30), (9002, 9007, 400, NULL, 1.5, 1, 400, 0.65, 400, 3, 2, 8)");

    const report::Document doc = monta(RelatorioConferencia::NFSe);
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& p = doc.pages[0];
    EXPECT_EQ(textosDe(p, "VALOR_APROX_TRIBUTOS"), QStringList{"175.9 (17,59%) Fonte IBPT"});
    EXPECT_EQ(textosDe(p, "INSS"), QStringList{"66,00"});
    EXPECT_EQ(textosDe(p, "IRRF"), QStringList{"15,0"});
    EXPECT_EQ(textosDe(p, "PIS"), QStringList{"6,5"});
    EXPECT_EQ(textosDe(p, "COFINS"), QStringList{"30,0"});
    EXPECT_EQ(textosDe(p, "ALIQUOTA_ISS"), QStringList{"5%"});
    EXPECT_EQ(textosDe(p, "VALOR_ISSQN"), QStringList{"38,00"});
    EXPECT_EQ(textosDe(p, "ATIVIDADE_EMITENTE"), QStringList{"Código Atividade: 0107"});
    EXPECT_FALSE(textosDe(p, "VALOR_TOTAL_EXTENSO").value(0).isEmpty());
    EXPECT_NE(p.findText("PREFEITURA MUNICIPAL DE BIRIGUI - Nota Fiscal de Serviços Eletrônicos - NFS-e"), nullptr);
    // Every retention stands under its caption.
    for (const char* c : {"IRRF", "PIS", "COFINS", "CSLL", "INSS"}) {
        const report::TextItem* titulo = p.findText(QString::fromLatin1(c));
        ASSERT_NE(titulo, nullptr) << c;
        const auto valores = p.texts();
        const auto valor = std::find_if(valores.begin(), valores.end(),
                                        [&](const report::TextItem* t) { return t->name == QString::fromLatin1(c); });
        ASSERT_NE(valor, valores.end()) << c;
        EXPECT_DOUBLE_EQ((*valor)->rect.left(), titulo->rect.left()) << c;
        EXPECT_GT((*valor)->rect.top(), titulo->rect.top()) << c;
    }
}

TEST_F(RelatoriosConferenciaTest, TheDacteLeavesOutACTeWithoutDriverAndPrintsInsuranceOnlyOnItsOwnCTe)
{
    LimpaClausulaIn(5);
    LimpaClausulaIn(25);
    const QString chave2 = "52261222333444000181570010000002341000012345";
    cte(1, "4.00", 0, 1, test::kChave, 123);
    cte(2, "4.00", 0, 1, chave2, 234);
    cte(3, "4.00", 0, 1, test::kChave, 345); // no driver
    motorista(1, 1, "JOSE MOTORISTA");
    motorista(2, 2, "PEDRO MOTORISTA");
    for (int id : {1, 2, 3})
        InsereClausulaIn(5, id);
    exec("INSERT INTO TRELM_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, NOME_SEGURADORA, NUMERO_APOLICE, RESPONSAVEL_SEGURO)"
         " VALUES (1, 2, 'SEGURADORA CENTRAL', 'AP-77', 4)");
    exec("INSERT INTO TRELM_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE_MEDIDA, TIPO_MEDIDA, QUANTIDADE)"
         " VALUES (1, 1, '01', 'PESO BRUTO', 15000)");
    exec("INSERT INTO TRELM_MAT.MATERIAL (CODIGO_MATERIAL, NOME) VALUES (901, 'FRETE PESO')");
    exec("INSERT INTO TRELM_FIS.CTE_COMPONENTE_TRANSPORTE (ID_CTE_COMPONENTE_TRANSPORTE, CODIGO_MATERIAL) VALUES (1, 901)");
    exec("INSERT INTO TRELM_FIS.CTE_SERVICO_COMPONENTE (ID_CTE_SERVICO_COMPONENTE, ID_CTE, ID_CTE_COMPONENTE_TRANSPORTE, VALOR)"
         " VALUES (1, 1, 1, 1500)");
    exec("INSERT INTO TRELM_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, NFE_CHAVE_ACESSO) VALUES (1, 1, 55, :K)",
         db::Params().set("K", QStringLiteral("52261211222333000144550010000004561000045678")));
    exec("INSERT INTO TRELM_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, SERIE, NUMERO, RETIRADA_CNPJ)"
         " VALUES (2, 1, 1, '2', '789', '11222333000144')");
    veiculo(1, 1, "ABC1D23");
    exec("UPDATE TRELM_FIS.CTE_VEICULO SET TIPO_RODADO = '00' WHERE ID_CTE_VEICULO = 1");
    veiculo(2, 1, "XYZ9K87");

    const report::Document doc = monta(RelatorioConferencia::Dacte);
    ASSERT_EQ(doc.pageCount(), 2);
    const report::Page& p1 = doc.pages[0];
    const report::Page& p2 = doc.pages[1];
    EXPECT_EQ(textosDe(p1, "NUMERO_DOCUMENTO"), QStringList{"123"});
    EXPECT_EQ(textosDe(p2, "NUMERO_DOCUMENTO"), QStringList{"234"});
    EXPECT_EQ(textosDe(p1, "NOME_SEGURADORA"), QStringList{""});
    EXPECT_EQ(textosDe(p2, "NOME_SEGURADORA"), QStringList{"SEGURADORA CENTRAL"});
    EXPECT_EQ(textosDe(p2, "RESPONSAVEL_SEGURO_TEXTO"), QStringList{"Emitente do CT-e"});
    EXPECT_EQ(textosDe(p1, "CARGA_QUANTIDADE"), QStringList{"15000,0000"});
    // A gross weight in kilos fills the gross-weight box alone.
    EXPECT_EQ(textosDe(p1, "CARGA_PESO_BRUTO"), QStringList{"15000,0000"});
    for (const char* caixa : {"CARGA_PESO_BASE", "CARGA_PESO_AFERIDO", "CARGA_CUBAGEM", "CARGA_VOLUMES"})
        EXPECT_EQ(textosDe(p1, caixa), QStringList{""}) << caixa;
    // The components and the tariff: 1500 over 15 tons.
    EXPECT_EQ(textosDe(p1, "NOME"), QStringList({"FRETE PESO", "TARIFA"}));
    EXPECT_EQ(textosDe(p1, "VALOR"), QStringList({"1.500,00", "100,00"}));
    EXPECT_EQ(textosDe(p2, "VALOR"), QStringList{"0,00"});
    // A document with key prints the key text alone; one without, issuer and series/number.
    EXPECT_EQ(textosDe(p1, "DESC_DOC_NFE"),
              QStringList{"CHAVE: 52261211222333000144550010000004561000045678 NF 000000456"});
    EXPECT_EQ(textosDe(p1, "DESC_NF"), QStringList{"2/789"});
    EXPECT_EQ(textosDe(p1, "RETIRADA_CNPJ"), QStringList{"11.222.333/0001-44"});
    EXPECT_EQ(textosDe(p1, "TP_DOC"), QStringList({"NFe", "NF"}));
    // Vehicles: the tractor before the trailer.
    EXPECT_EQ(textosDe(p1, "TIPO_VEICULO"), QStringList({"Tração", "Reboque"}));
    EXPECT_EQ(textosDe(p1, "MOTORISTA_CPF"), QStringList{"987.654.321-00"});
    EXPECT_EQ(textosDe(p1, "FL"), QStringList{"1/1"});
    EXPECT_EQ(textosDe(p2, "FL"), QStringList{"1/2"});
    EXPECT_EQ(textosDe(p1, "CHAVE_ACESSO"), QStringList{test::kChave});
    EXPECT_EQ(textosDe(p1, "ICMS_VALOR"), QStringList{"180,06"});
    for (const char* t : {"Documento", "sem", "Valor Fiscal", "DACTE", "REMETENTE:", "TOMADOR DE SERVIÇO:"})
        EXPECT_NE(p1.findText(QString::fromUtf8(t)), nullptr) << t;

    // The same CT-e on the manual report (key 25): no key, no insurance, no cargo quantity; the
    // tariff in its own column.
    LimpaClausulaIn(5);
    InsereClausulaIn(25, 1);
    InsereClausulaIn(25, 2);
    const report::Document manual = monta(RelatorioConferencia::CTeManual);
    ASSERT_EQ(manual.pageCount(), 2);
    const report::Page& m1 = manual.pages[0];
    EXPECT_NE(m1.findText("CT"), nullptr);
    EXPECT_EQ(m1.findText("DACTE"), nullptr);
    EXPECT_TRUE(textosDe(m1, "CHAVE_ACESSO").isEmpty());
    EXPECT_EQ(textosDe(manual.pages[1], "NOME_SEGURADORA"), QStringList{""});
    EXPECT_EQ(textosDe(m1, "CARGA_QUANTIDADE"), QStringList{""});
    EXPECT_EQ(textosDe(m1, "TARIFA"), QStringList({"", "100,000"}));
    EXPECT_EQ(textosDe(m1, "DESC_NF"), QStringList({"/", "2/789"}));
    EXPECT_EQ(textosDe(m1, "FL"), QStringList{"1/1"});
    EXPECT_EQ(textosDe(manual.pages[1], "FL"), QStringList{"1/2"});
}

// The cargo quantity lands in the one box its unit and measure name belong to, a weight without a
// measure name being the gross weight; the weight boxes are in kilograms, so a weight in tonnes
// (unit 02, as the tariff reads it) shows times 1000 there, while the cargo quantity keeps what is
// stored. The taker block is the party its role names (the codes the CT-e is sent with), name,
// identity and city alike.
TEST_F(RelatoriosConferenciaTest, TheDacteCargoBoxAndTakerBlockFollowTheirCodes)
{
    LimpaClausulaIn(5);
    const struct {
        int papel;
        const char* unidade;
        const char* medida;
        double quantidade;
        const char* caixa;
        const char* naCaixa;    // what the box shows
        const char* quantidadeCarga; // CARGA_QUANTIDADE
        const char* tomador;
        const char* nome;
        const char* cnpj;
        const char* cidade;
    } casos[] = {
        {3, "01", nullptr, 19500, "CARGA_PESO_BRUTO", "19500,0000", "19500,0000", "Destinatário", "FRIGORIFICO DEMO",
         "22.333.444/0001-81", "GOIANIA"},
        {0, "01", "PESO BASE DE CALCULO", 1234.5, "CARGA_PESO_BASE", "1234,5000", "1234,5000", "Remetente",
         "FAZENDA BOA VISTA", "11.222.333/0001-44", "RIO VERDE"},
        // Tonnes: the box once showed the 1234,5000 stored, under a caption in kilograms.
        {2, "02", "PESO AFERIDO", 1234.5, "CARGA_PESO_AFERIDO", "1234500,0000", "1234,5000", "Recebedor",
         "ARMAZEM RECEBEDOR", "44.555.666/0001-77", "ANAPOLIS"},
        {1, "00", "M3", 1234.5, "CARGA_CUBAGEM", "1234,5000", "1234,5000", "Expedidor", "EXPEDIDORA CENTRAL",
         "33.444.555/0001-66", "JATAI"},
        {4, "03", "CABECA", 36, "CARGA_VOLUMES", "36,0000", "36,0000", "Outros", "PAGADOR TERCEIRO", "55.666.777/0001-88",
         "CATALAO"},
        {3, "02", nullptr, 22.75, "CARGA_PESO_BRUTO", "22750,0000", "22,7500", "Destinatário", "FRIGORIFICO DEMO",
         "22.333.444/0001-81", "GOIANIA"},
        {0, "02", "PESO BASE", 22.75, "CARGA_PESO_BASE", "22750,0000", "22,7500", "Remetente", "FAZENDA BOA VISTA",
         "11.222.333/0001-44", "RIO VERDE"},
    };
    int id = 0;
    for (const auto& c : casos) {
        ++id;
        cte(id, "4.00", 0, 1, test::kChave, 100 + id);
        motorista(id, id, "JOSE MOTORISTA");
        exec("UPDATE TRELM_FIS.CTE SET TOMADOR_PAPEL = :P, REMETENTE_CIDADE = 'RIO VERDE',"
             " DESTINATARIO_CIDADE = 'GOIANIA', EXPEDIDOR_RAZAO_SOCIAL = 'EXPEDIDORA CENTRAL',"
             " EXPEDIDOR_CNPJ = '33444555000166', EXPEDIDOR_CIDADE = 'JATAI',"
             " RECEBEDOR_RAZAO_SOCIAL = 'ARMAZEM RECEBEDOR', RECEBEDOR_CNPJ = '44555666000177',"
             " RECEBEDOR_CIDADE = 'ANAPOLIS', TOMADOR_RAZAO_SOCIAL = 'PAGADOR TERCEIRO',"
             " TOMADOR_CNPJ = '55666777000188', TOMADOR_CIDADE = 'CATALAO' WHERE ID_CTE = :I",
             db::Params().set("P", c.papel).set("I", id));
        exec("INSERT INTO TRELM_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE_MEDIDA, TIPO_MEDIDA, QUANTIDADE)"
             " VALUES (:I, :I, :U, :M, :Q)",
             db::Params().set("I", id).set("U", QString::fromLatin1(c.unidade)).set("Q", c.quantidade).set(
                 "M", c.medida ? QVariant(QString::fromLatin1(c.medida)) : QVariant(), db::FieldType::String));
        InsereClausulaIn(5, id);
    }
    const report::Document doc = monta(RelatorioConferencia::Dacte);
    ASSERT_EQ(doc.pageCount(), int(std::size(casos)));
    for (int i = 0; i < doc.pageCount(); ++i) {
        const report::Page& p = doc.pages[i];
        for (const char* caixa : {"CARGA_PESO_BRUTO", "CARGA_PESO_BASE", "CARGA_PESO_AFERIDO", "CARGA_CUBAGEM", "CARGA_VOLUMES"})
            EXPECT_EQ(textosDe(p, caixa),
                      QStringList{QString::fromLatin1(qstrcmp(caixa, casos[i].caixa) == 0 ? casos[i].naCaixa : "")})
                << i << " " << caixa;
        EXPECT_EQ(textosDe(p, "CARGA_QUANTIDADE"), QStringList{QString::fromLatin1(casos[i].quantidadeCarga)}) << i;
        EXPECT_EQ(textosDe(p, "DESCRICAO_TOMADOR"), QStringList{QString::fromUtf8(casos[i].tomador)}) << i;
        EXPECT_EQ(textosDe(p, "TOMADOR_NOME"), QStringList{QString::fromLatin1(casos[i].nome)}) << i;
        EXPECT_EQ(textosDe(p, "TOMADOR_CNPJ_CPF"), QStringList{QStringLiteral("CNPJ/CPF: ") + casos[i].cnpj}) << i;
        EXPECT_EQ(textosDe(p, "TOMADOR_MUNICIPIO"), QStringList{QString::fromLatin1(casos[i].cidade)}) << i;
    }
}

TEST_F(RelatoriosConferenciaTest, TheDemoThirtyItemNoteFitsItsPageAndTheCompanyLogoIsRead)
{
    LimpaClausulaIn(5);
    InsereClausulaIn(5, 9108);
    const report::Document doc = monta(RelatorioConferencia::Danfe);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(textosDe(doc.pages[0], "DESCRICAO").filter(QRegularExpression("^BOVINO PARA ABATE - LOTE \\d\\d$")).size(), 30);
    EXPECT_EQ(textosDe(doc.pages[0], "QUANTIDADE").last(), "0,00"); // the item returned as value only
    RelatoriosConferencia daJanela;
    EXPECT_FALSE(daJanela.logotipo().isNull());
}

} // namespace
