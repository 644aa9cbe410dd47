// The module's own print routines run by the windows that configure them: the duplicates of a
// run's notes previewed, each note of a run on its pre-printed form and then marked printed with
// its receivables renumbered in one transaction, and a bank's slips on the matrix form.
#include "tests/sales_invoices/NotaFaturadaFixture.h"

#include "bank_slips/Registro.h"
#include "edoc/Registro.h"
#include "framework/reports/U_Preview.h"
#include "platform/db/Params.h"
#include "platform/report/FormulariosPapel.h"
#include "platform/report/MatrixPrinter.h"
#include "platform/report/Printers.h"
#include "platform/ui/DataGrid.h"
#include "sales_invoices/ConsultasBoletoNota.h"
#include "sales_invoices/RotinasImpressao.h"
#include "sales_invoices/RotinasPadrao.h"
#include "sales_invoices/U_Nota_Faturada_Detalhe_Impressao.h"
#include "tests/support/ScriptedDialogs.h"

#include <QFile>
#include <QLineEdit>

#include <map>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// The tests drive the print routines over seeded notes and receivables, and check both what would
// reach paper and what is left in the database. Output is caught at three points: documents given
// to the installed printers, the document held by the preview window, and the text given to the
// matrix printer's setup handler. Printers, paper forms and that handler are shared by the whole
// process, so the two fixtures set them up after the base fixture and put them back before it is
// torn down. One test runs no routine and opens the window's print queries directly.
class Impressoras : public report::Printers {
public:
    QStringList names() override { return {QStringLiteral("Laser")}; }
    // Keeps a copy of the document and ignores the printer name and the number, so the tests can
    // check contents and order but not the destination.
    void print(const report::Document& doc, const QString&, int) override { documentos.push_back(doc); }
    // In the order of the print calls: index 0 is the first note printed.
    std::vector<report::Document> documentos;
};

class RotinasPadraoTest : public NotaFaturadaTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first: the script below updates receivable 900 instead of
        // inserting it and links a new receivable to note 203, so both must already exist. An
        // update that finds no row raises no error, and the tests would only fail later on wrong
        // numbers.
        NotaFaturadaTest::SetUp();
        bank_slips::Registra();
        edoc::Registra();
        sales_invoices::RegistraRotinasPadrao();
        // The instance is shared by the process, so it is reset here and again in TearDown to keep
        // the forms of one test from reaching the next.
        report::FormulariosPapel::instancia().reinicia();
        // The printers being replaced are kept so that TearDown can put them back. Without that,
        // the installed pointer would outlive impressoras_, which is destroyed with the fixture.
        anterior_ = report::installPrinters(&impressoras_);
        // Note 17 (203) has two receivables of the note, "17-1" and "17-2"; note 19 (206), of the
        // same order category, one without a part.
        db().adminExec(
            "insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values (1, 'CARTEIRA', 'CA');"
            "update trelm_fin.titulo_receber set numero_titulo = '17-1', valor = 120, data_emissao = date '2026-03-02',"
            " data_vencimento = date '2026-04-01', id_especie_cobranca = 1 where sequencial_titulo_receber = 900;"
            "insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo, valor, data_emissao,"
            " data_vencimento, id_especie_cobranca) values (901, 1, '17-2', 180, date '2026-03-02', date '2026-05-01', 1),"
            " (902, 1, '19', 60, date '2026-03-02', date '2026-04-01', 1);"
            "insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie,"
            " data_emissao, codigo_cliente, sequencial_categoria_pedido, situacao, valor_total, sequencial_romaneio,"
            " sequencial_pedido) values (206, 1, 'F', 19, 'NF', '1', date '2026-03-02', 10, 1, 'G', 60, 77, 501);"
            "insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_nota_saida, sequencial_pedido,"
            " sequencial_titulo_receber) values (2, 203, 501, 901), (3, 206, 501, 902);");
    }
    void TearDown() override
    {
        report::installPrinters(anterior_);
        report::FormulariosPapel::instancia().reinicia();
        NotaFaturadaTest::TearDown();
    }

    // Gives the first column of the first row as text. A null and a result without rows both read
    // as "<nulo>", so comparing with it does not tell the two apart.
    QString lido(const char* sql)
    {
        const db::Result r = sessao().execute(QString::fromUtf8(sql));
        return r.rowCount() && !r.isNull(0, 0) ? r.value(0, 0).toString() : QStringLiteral("<nulo>");
    }

    Impressoras impressoras_;
    report::Printers* anterior_ = nullptr;
};

TEST_F(RotinasPadraoTest, TheRunsDuplicatesArePreviewedOnePagePerReceivable)
{
    TF_Nota_Faturada& j = abre();
    // The notes of a run are given as text, their keys separated by commas. 203 is the key of the
    // note whose number is 17.
    j.clausula_in = QStringLiteral("203");
    ScriptedDialogs d;
    report::Document doc;
    // Scripted before the routine runs, because the preview is modal and control only comes back
    // once it is closed. The document is copied out while the window still exists. The cast holds
    // only if the dialog shown is the preview.
    d.modal([&doc](QDialog& w) {
        doc = static_cast<TF_Preview&>(w).document();
        w.close();
    });
    sales_invoices::ExecutaRotina(QString::fromLatin1(sales_invoices::kRotinaDuplicata), &j);
    // Two receivables, 17-1 and 17-2, make two pages. This is an ASSERT because the pages are
    // indexed right after.
    ASSERT_EQ(doc.pageCount(), 2);
    const report::Page& primeira = doc.pages[0];
    // The last text is the due date of receivable 900, stored as 2026-04-01 and printed day first.
    for (const char* texto : {"D U P L I C A T A", "17-1", "ACOUGUE BOM PRECO", "01/04/2026"})
        EXPECT_EQ(primeira.textsContaining(QString::fromUtf8(texto)).size(), 2u) << texto << ": two copies";
    EXPECT_NE(primeira.findText("120,00"), nullptr);
    EXPECT_NE(doc.pages[1].findText("17-2"), nullptr);
    // One row, although the note has two receivables: the table lists the notes of the run.
    EXPECT_EQ(lido("select count(*) from trelm.clausula_in where chave = 8 and numero = 203"), "1");

    // Nothing named: nothing to preview.
    j.clausula_in.clear();
    // The row checked above outlasts the first run, so emptying the window's text is not the whole
    // reset before the empty case.
    LimpaClausulaIn(0);
    ScriptedDialogs vazio;
    vazio.ok(QString::fromUtf8("Não há duplicatas a serem impressas !"));
    sales_invoices::ExecutaRotina(QString::fromLatin1(sales_invoices::kRotinaDuplicata), &j);
    // Nothing left in the script proves that the message was shown; a routine that returned
    // silently would fail here.
    EXPECT_EQ(vazio.remaining(), 0);
}

// The header band takes its fields from the note pipeline, with the number above the name, and the
// detail band prints one line for each row of the item pipeline. The size of 180 by 180 is what
// the paper check looks for. The text is pasted into a quoted SQL literal, so it must not contain
// a single quote.
const char* const kLayout = R"({"formato": 1, "dados": "RBpp_ItemNota",
  "papel": {"largura": 180, "altura": 180, "margens": [5, 5, 5, 5], "formulario": "Custom"},
  "bandas": {"cabecalho": {"altura": 20, "elementos": [
     {"tipo": "campo", "x": 140, "y": 2, "largura": 30, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "NUMERO_DOCUMENTO"},
     {"tipo": "campo", "x": 0, "y": 10, "largura": 100, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "NOME_DEST"}]},
   "detalhe": {"altura": 5, "elementos": [
     {"tipo": "campo", "x": 0, "y": 0, "largura": 100, "altura": 5, "pipeline": "RBpp_ItemNota", "campo": "DESC_ITEM"}]}}})";

TEST_F(RotinasPadraoTest, EachNoteOnItsFormThenMarkedPrintedWithItsReceivablesRenumberedInOneTransaction)
{
    // Both notes are of category 1, so a single layout serves them, and each needs an electronic
    // record of its own to be laid out. Only 8203 gets an item, so only the text of the first
    // document is compared.
    db().adminExec(std::string("insert into trelm_fis.layout_nota_fiscal (id_layout_nota_fiscal, descricao, layout) values"
                               " (7001, 'NF FORMULARIO', '") + kLayout + "');"
                   "update trelm_ven.categoria_pedido set id_layout_nota_fiscal = 7001 where sequencial_categoria_pedido = 1;"
                   "insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, situacao, numero_documento, tipo_documento,"
                   " nome_dest) values (8203, 1, 'D', 17, 1, 'ACOUGUE BOM PRECO'), (8206, 1, 'D', 19, 1, 'ACOUGUE BOM PRECO');"
                   "insert into trelm_nfe.item_nota (id_item_nota, id_nota_fiscal, descricao, unidade_medida, quantidade,"
                   " quantidade_volumes) values (82031, 8203, 'PICANHA', 'KG', 80.5, 8);"
                   "update trelm_mat.nota_saida set id_nota_fiscal = 8203 where sequencial_nota_saida = 203;"
                   "update trelm_mat.nota_saida set id_nota_fiscal = 8206 where sequencial_nota_saida = 206;");
    TF_Nota_Faturada& j = abre();
    j.controla_formulario = 1;
    // With controla_formulario set, the run counts up from here: note 203 takes 501 and note 206
    // takes 502, in place of 17 and 19.
    j.numero_nota_inicial = 501;
    j.clausula_in = QStringLiteral("203,206");
    {
        ScriptedDialogs d;
        // One answer per note: the print dialog comes up for each note, not once for the run, and
        // the check on remaining() fails if it comes up only once.
        d.print(true).print(true);
        sales_invoices::ExecutaRotina(QString::fromLatin1(sales_invoices::kRotinaNotaSaida), &j);
        EXPECT_EQ(d.remaining(), 0);
    }
    ASSERT_EQ(impressoras_.documentos.size(), 2u);
    // The number on paper is 17, that of the electronic record, not the form number 501. The item
    // line is put together from the volumes (8), the description, the quantity (80.5, printed as
    // 80,50) and the unit.
    EXPECT_EQ(impressoras_.documentos[0].pages.at(0).plainText().toStdString(), "17\nACOUGUE BOM PRECO\n8 UNID. PICANHA 80,50 KG.");
    EXPECT_EQ(impressoras_.documentos[0].setup.paperMm, QSizeF(180, 180));
    // The controlled forms numbered from the typed first number.
    EXPECT_EQ(lido("select situacao || '/' || serie || '/' || nota_saida from trelm_mat.nota_saida where sequencial_nota_saida = 203"),
              "I/1/501");
    EXPECT_EQ(lido("select situacao || '/' || nota_saida from trelm_mat.nota_saida where sequencial_nota_saida = 206"), "I/502");
    // Only the note's number is replaced and the part is kept: "17-1" becomes "501-1", while "19",
    // which has no part, becomes plain "502".
    EXPECT_EQ(lido("select string_agg(numero_titulo, ',' order by sequencial_titulo_receber) from trelm_fin.titulo_receber"
                   " where sequencial_titulo_receber in (900, 901, 902)"),
              "501-1,501-2,502");
    // Each form number used is also recorded for the company, one row per note.
    EXPECT_EQ(lido("select string_agg(sequencia_nota::text, ',' order by sequencia_nota) from trelm_mat.nota_saida_sequencia"
                   " where codigo_empresa = 1"),
              "501,502");
    // Order 501 is the one the receivables of both notes are linked to.
    EXPECT_NE(lido("select data_impressao_nota from trelm_ven.pedido where sequencial_pedido = 501"), "<nulo>");

    // A receivable that cannot be renumbered leaves its note as it was: the note, its order and
    // its form number are written together with its receivables or not at all.
    db().adminExec("update trelm_mat.nota_saida set situacao = 'G', nota_saida = 19 where sequencial_nota_saida = 206;"
                   "update trelm_ven.pedido set data_impressao_nota = null where sequencial_pedido = 501;"
                   "create function trelm_fin.titulo_travado() returns trigger language plpgsql as"
                   " $$ begin raise exception 'titulo travado'; end $$;"
                   "create trigger titulo_travado before update on trelm_fin.titulo_receber"
                   " for each row execute function trelm_fin.titulo_travado();");
    // A first number not used so far, so the sequence check below can find 700 only if the failed
    // run left it behind.
    j.numero_nota_inicial = 700;
    j.clausula_in = QStringLiteral("206");
    {
        ScriptedDialogs d;
        d.print(true);
        // The trigger raises on every row updated in titulo_receber, so the run fails at the
        // renumbering. The error has to come out of the routine to the caller.
        EXPECT_ANY_THROW(sales_invoices::ExecutaRotina(QString::fromLatin1(sales_invoices::kRotinaNotaSaida), &j));
    }
    // The note, the form number and the order are each checked in their own table. A write
    // committed apart from the receivables would show here as I/700, a count of 1 or a date.
    EXPECT_EQ(lido("select situacao || '/' || nota_saida from trelm_mat.nota_saida where sequencial_nota_saida = 206"), "G/19");
    EXPECT_EQ(lido("select count(*) from trelm_mat.nota_saida_sequencia where sequencia_nota = 700"), "0");
    EXPECT_EQ(lido("select data_impressao_nota from trelm_ven.pedido where sequencial_pedido = 501"), "<nulo>");
}

TEST_F(RotinasPadraoTest, ANoteCalledOffOrWithoutLayoutStopsTheRunUnmarked)
{
    // Only note 203 gets an electronic record, and category 1 has no layout in this test. That
    // leaves 203 failing on the layout and 206 failing on the record.
    db().adminExec("insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, situacao, numero_documento, tipo_documento)"
                   " values (8203, 1, 'D', 17, 1);"
                   "update trelm_mat.nota_saida set id_nota_fiscal = 8203 where sequencial_nota_saida = 203;");
    TF_Nota_Faturada& j = abre();
    j.clausula_in = QStringLiteral("203,206");
    ScriptedDialogs d;
    // Two notes but a single message: the run has to stop at 203 and not go on to 206, which has a
    // message of its own.
    d.ok("Layout não cadastrado na Categoria VENDA! Por favor, verifique!");
    sales_invoices::ExecutaRotina(QString::fromLatin1(sales_invoices::kRotinaNotaSaida), &j);
    EXPECT_EQ(d.remaining(), 0);
    // A note of the run without an electronic record to lay out.
    j.clausula_in = QStringLiteral("206");
    // Category 1 still has no layout, yet the message is about the document: the missing record is
    // reported ahead of the missing layout.
    d.ok("A Nota Fiscal 19 não tem documento para imprimir no formulário!");
    sales_invoices::ExecutaRotina(QString::fromLatin1(sales_invoices::kRotinaNotaSaida), &j);
    EXPECT_EQ(d.remaining(), 0);
    // Covers both runs, since the list is not emptied between them.
    EXPECT_TRUE(impressoras_.documentos.empty());
    EXPECT_EQ(lido("select string_agg(situacao, ',' order by sequencial_nota_saida) from trelm_mat.nota_saida"
                   " where sequencial_nota_saida in (203, 206)"),
              "G,G");
}

// The print data the window carries for the routines, on note 17: every query of it runs with its
// parameters bound, and the ones a form reads give what it lays out.
TEST_F(RotinasPadraoTest, ThePrintDataOfANote)
{
    // The customer's state GO is in region 3, which matches destino '3' of the ICMS group item;
    // that is how its remark is found. The 200 X's are longer than the 145 characters one layout
    // allows, and the note's own remark holds a line break.
    db().adminExec(
        "insert into trelm_mat.estado (uf, codigo_regiao_uf) values ('GO', 3);"
        "update trelm_fin.cliente set estado = 'GO' where codigo_cliente = 10;"
        // Sold by the kilogram: the invoicing editor, and with it the printed line, values it by its weight.
        "insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, embalagem_individual, sequencial_grupo_icms,"
        " codigo_unidade_medida) values (70, 1070, 'PICANHA', 0.25, 5, 'KG');"
        "insert into trelm_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_grupo_icms, sequencial_categoria_pedido,"
        " destino, aliquota_icms, aliquota_reducao, observacao) values (1, 5, 1, '3', 12, null, 'ICMS CONFORME DECRETO 100');"
        "update trelm_ven.item_saida_produto set sequencial_produto = 70, quantidade = 8, valor_unitario = 50"
        " where id_item_saida_produto = 1;"
        "update trelm_mat.nota_saida set observacoes = E'ENTREGAR\\r\\nNA DOCA 2', observacoes_corpo = repeat('X', 200)"
        " where sequencial_nota_saida = 203;"
        "update trelm_ven.pedido set observacao_nota = 'PEDIDO DO CLIENTE 55', codigo_cliente = 10, sequencial_categoria_pedido = 1"
        " where sequencial_pedido = 501;");
    TF_Nota_Faturada& j = abre();
    // Every parameter name the queries use needs an entry here, because at() throws on an unknown
    // one. A query that gains a parameter fails until its value is added.
    const std::map<QString, QVariant> valores = {
        {"SEQUENCIAL_NOTA_SAIDA", 203}, {"SEQUENCIAL_PEDIDO", 501}, {"SEQUENCIAL_PRODUTO", 70},
        {"SEQUENCIAL_TABELA_PRECO", 1}, {"TIPO_FRETE", 1},          {"SEQUENCIAL_ROMANEIO", 77},
        {"ORDEM_CARREGAMENTO", 1},      {"CODIGO_EMPRESA", 1}};
    // Finds a query by object name among the window's children and runs it again with the values
    // above. The reference is to the window's own query, so a second call with the same name
    // replaces the rows of the first.
    const auto aberta = [&](const char* nome) -> dataset::Query& {
        auto* q = j.findChild<dataset::Query*>(QString::fromLatin1(nome));
        EXPECT_NE(q, nullptr) << nome;
        // Closed first so that open() reads afresh; the due date cases below change the data and
        // reopen the same query.
        q->close();
        for (const QString& p : q->paramNames())
            q->setParam(p, valores.at(p), db::FieldType::Float);
        q->open();
        return *q;
    };
    // Each query has its own check, so one that fails is named and the rest are still tried.
    for (const char* nome : {"Q_Item_Nota_MetodoC", "Q_Item_Nota_Frig", "Q_Item_Nota_Geral", "Q_Item_Pedido", "Q_TituloNota",
                             "Q_Observacao", "Q_Observacao_MetodoC", "Q_ObservacaoMarchant", "Q_PesoNota", "Q_Frete", "Q_TipoFrete",
                             "Q_Nota_Farinha", "Q_PesoFrigorifico", "Q_VerificaPauta", "Q_VerificaReducao",
                             "Q_Exportacao_Frete_Heronde", "Q_SomaPesoNotas", "Q_ManifestoCarga", "Q_Empresa", "Q_PesquisaEmpresa"})
        EXPECT_NO_THROW(aberta(nome)) << nome;
    EXPECT_FALSE(j.SQL_Exportacao.isEmpty());
    EXPECT_FALSE(j.SQL_Somas.isEmpty());

    // The item weighed as invoiced, valued at its unit value.
    dataset::Query& itens = aberta("Q_Item_Nota_Geral");
    ASSERT_EQ(itens.recordCount(), 1);
    EXPECT_EQ(itens.valueAt(0, "DESCRICAO").toString(), "PICANHA");
    EXPECT_DOUBLE_EQ(itens.valueAt(0, "PESO").toDouble(), 80.5);
    // 80.5 kg at 50 gives 4025. Valued by its 8 units it would be 400, which is why the product is
    // seeded with unit KG.
    EXPECT_DOUBLE_EQ(itens.valueAt(0, "VALOR_TOTAL").toDouble(), 4025);
    // Net weight, and gross with the packaging of each of the 8 units.
    dataset::Query& peso = aberta("Q_PesoNota");
    EXPECT_DOUBLE_EQ(peso.valueAt(0, "PESO_LIQUIDO").toDouble(), 80.5);
    // 8 units at 0.25 of packaging add 2 to the net 80.5.
    EXPECT_DOUBLE_EQ(peso.valueAt(0, "PESO_BRUTO").toDouble(), 82.5);
    dataset::Query& reducao = aberta("Q_VerificaReducao");
    ASSERT_EQ(reducao.recordCount(), 1);
    EXPECT_EQ(reducao.valueAt(0, "ALIQUOTA_ICMS").toDouble(), 12);
    // Stored as null and read as 0.
    EXPECT_EQ(reducao.valueAt(0, "ALIQUOTA_REDUCAO").toDouble(), 0);

    // The receivables with their count and total; the due date as the species and category say.
    struct Caso {
        const char* ajuste;
        const char* vencimento;
    };
    // The changes add up from row to row, so their order matters. The first leaves the data alone
    // and the due date is printed. With 'O' on the species the original due date, 20 March, takes
    // its place. The last row adds 'A' on the category while 'O' is still in force, so it also
    // shows that the category wins over the species.
    const Caso casos[] = {
        {"select 1", "01/04/2026"},
        {"update trelm_fin.especie_cobranca set impressao_vencimento_fat = 'O';"
         "update trelm_fin.titulo_receber set data_vencimento_original = date '2026-03-20' where sequencial_titulo_receber = 900",
         "20/03/2026"},
        {"update trelm_ven.categoria_pedido set vencimento_nota = 'A' where sequencial_categoria_pedido = 1", "C/APRES."},
    };
    for (const Caso& c : casos) {
        db().adminExec(c.ajuste);
        dataset::Query& titulos = aberta("Q_TituloNota");
        ASSERT_EQ(titulos.recordCount(), 2) << c.ajuste;
        EXPECT_EQ(titulos.valueAt(0, "NUMERO_TITULO").toString(), "17-1");
        // The due date is text in this query, which lets a row carry words in place of a date.
        EXPECT_EQ(titulos.valueAt(0, "VENCIMENTO").toString(), c.vencimento) << c.ajuste;
        EXPECT_EQ(titulos.valueAt(1, "NUMERO_TITULO").toString(), "17-2");
        EXPECT_EQ(titulos.valueAt(1, "QUANTIDADE_TITULOS").toInt(), 2);
        // 120 + 180.
        EXPECT_DOUBLE_EQ(titulos.valueAt(1, "TOTAL_TITULOS").toDouble(), 300);
    }

    // The remark lines: the ICMS group's for the customer's region, then the note's own, line
    // breaks removed, cut to the layout's width; the marchant layout puts the order's remark first.
    const auto linhas = [&](const char* nome) {
        dataset::Query& q = aberta(nome);
        QStringList r;
        for (int i = 0; i < q.recordCount(); ++i)
            r << q.valueAt(i, "OBSERVACAO").toString();
        return r;
    };
    // The carriage return and the line feed each leave a space, hence the two spaces after
    // ENTREGAR.
    const QString decreto = QStringLiteral("ICMS CONFORME DECRETO 100"), doca = QStringLiteral("ENTREGAR  NA DOCA 2");
    // The 200 X's are cut to 145 here, while the next query lets all 200 through.
    EXPECT_EQ(linhas("Q_Observacao"), QStringList({decreto, QString(145, QLatin1Char('X')), doca}));
    EXPECT_EQ(linhas("Q_Observacao_MetodoC"), QStringList({decreto, QString(200, QLatin1Char('X')), doca}));
    EXPECT_EQ(linhas("Q_ObservacaoMarchant"),
              QStringList({QStringLiteral("PEDIDO DO CLIENTE 55"), decreto, QString(145, QLatin1Char('X')), doca}));
}

// ---- the bank's matrix slip --------------------------------------------------------------------

class BoletoMatricialTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        sales_invoices::RegistraRotinasPadrao();
        bank_slips::Registra();
        // The bank names its routine in procedure_imprime_boleto. Receivable 1001 belongs to that
        // bank and is tied to note 101, the one the test opens. The bank's remark has two lines.
        db().adminExec(
            "insert into trelm_fin.banco (codigo_banco, nome, procedure_imprime_boleto, observacao_boleto) values"
            " (1, 'BANCO UM', 'IMPRIME_BOLETO_MATRICIAL', E'NAO RECEBER APOS 30 DIAS\\r\\nPROTESTAR APOS 5 DIAS');"
            "insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco) values (1, 'COBRANCA UM', 'CO', 1);"
            "update trelm_fin.cliente set endereco = 'RUA DAS FLORES 45', bairro = 'CENTRO', cep = '74000-000', cidade = 'GOIANIA',"
            " uf = 'GO' where codigo_cliente = 10;"
            "insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, codigo_representante,"
            " codigo_banco, id_especie_cobranca, numero_titulo, numero_titulo_banco, valor, desconto, data_emissao, data_vencimento,"
            " data_desconto, mora_diaria, codigo_indice) values (1001, 1, 10, 7, 1, 1, '11/2', '00012345678', 100, 10,"
            " date '2026-01-05', date '2026-02-05', date '2026-02-01', 0.5, 1);"
            "insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_nota_saida, sequencial_titulo_receber)"
            " values (1, 101, 1001);");
        // The handler is static and captures this fixture, so TearDown has to clear it; left in
        // place, it would write into a destroyed object at the next matrix print.
        report::MatrixPrinter::setSetupHandler([this](const report::MatrixPrinter& rd, report::MatrixTarget&) {
            paginas = rd.text();
            return false;
        });
    }
    void TearDown() override
    {
        report::MatrixPrinter::setSetupHandler({});
        NotaAvulsaTest::TearDown();
    }
    // Text of the last matrix print. It stays empty if the handler is never called, and the
    // comparison then fails.
    QString paginas;
};

TEST_F(BoletoMatricialTest, TheSlipsOfTheBankOnItsForm)
{
    auto j = std::make_unique<TF_Nota_Faturada_Detalhe_Impressao>(nullptr, true);
    j->Empresa = 1;
    j->Q_Nota->setSql(sales_invoices::SqlNotaBoletoAvulsa());
    // The SQL comes first, then its parameter, then abreNotas: the query needs its text and its
    // key before the notes are opened.
    j->Q_Nota->setParam(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 101, db::FieldType::Float);
    j->abreNotas();
    j->show();
    j->boleto_1->setText(QStringLiteral("12345"));
    j->boleto_2->setText(QStringLiteral("12345"));
    // The slip text has to be in paginas when this returns, as it is compared right after.
    j->b_imprimeClick();
    // The file is opened without the Text flag, so the comparison is byte for byte and line
    // endings count. A missing file stops the test instead of being read as empty.
    QFile golden(QString::fromStdString(sourcePath("tests/sales_invoices/golden/boleto_matricial.txt")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(paginas.toStdString(), golden.readAll().toStdString());
}

} // namespace
} // namespace trelm::test
