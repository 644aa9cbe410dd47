// The freight of a loading's invoiced notes: weights in both modes, the arguments handed to the
// database, and "Gerar Frete" driven offscreen down to the document the database makes.
#include "tests/sales_invoices/NotaFaturadaFixture.h"

#include "platform/format/Format.h"
#include "platform/ui/Abort.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/report/MatrixPrinter.h"
#include "sales_invoices/GeracaoFrete.h"
#include "sales_invoices/ImpressaoFretes.h"
#include "sales_invoices/RegrasFretes.h"
#include "sales_invoices/U_Fretes_CTRC.h"
#include "sales_invoices/U_GerarFrete.h"
#include "sales_invoices/U_Nota_Faturada_CTRC.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// Adds freight data to the base fixture's notes and drives the window offscreen. Notes are picked
// by printed number in gerar() (15, 16, 17) but by key in the database calls (201, 202, 203), so
// the two must not be mixed.
class GeracaoFreteTest : public NotaFaturadaTest {
protected:
    void SetUp() override
    {
        // Runs first because the block below updates orders 500 and 501, loading 77, carrier 1 and
        // the parameters of company 1. An update that matches no row raises no error, so without
        // those base rows the tests would run on missing values.
        NotaFaturadaTest::SetUp();
        // Order 500: product 10 in two lots (one with the scale's tare 2, one with the product's
        // tare 0.1 × 4 + 0.5 + 0.2 = 1.1) and a "CCO" product without lots; order 501: product 10
        // without lots, 2 units invoiced. Freight values 100 and 50; loading 77 with carrier 1.
        db().adminExec(
            "insert into trelm_ven.embalagem (id_embalagem, descricao, peso) values (1, 'CAIXA', 0.5);"
            "insert into trelm_ven.produto (sequencial_produto, descricao, embalagem_individual, quantidade_embalagem, id_embalagem,"
            " tara_producao, tipo_classificacao) values (10, 'CARNE', 0.1, 4, 1, 0.2, null), (11, 'CARCACA', 0.1, 4, 1, 0.2, 'CCO');"
            "insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade_peso, quantidade_faturar)"
            " values (10, 500, 10, 0, 0), (11, 500, 11, 50, 3), (12, 501, 10, 10, 2);"
            "insert into trelm_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, peso) values (10, 10, 20), (11, 10, 30);"
            "insert into trelm_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, tara_total) values (1, 10, 2);"
            "update trelm_ven.pedido set valor_frete = 100 where sequencial_pedido = 500;"
            "update trelm_ven.pedido set valor_frete = 50 where sequencial_pedido = 501;"
            "update trelm_ven.romaneio set sequencial_transportadora = 1, marca_veiculo = 'VOLVO', placa_veiculo = 'ABC1234', uf_placa = 'GO'"
            " where sequencial_romaneio = 77;"
            "update trelm_ven.transportadora set aceita_obs_subcontrato = 1 where sequencial_transportadora = 1;"
            "insert into trelm_pec.natureza_carga (id_natureza_carga, descricao, situacao) values (1, 'CARNE BOVINA', 'A');"
            "insert into trelm_pec.preco_frete (id_preco_frete, codigo_empresa, complemento_cidade, tipo_frete, valor_frete) values"
            " (5, 1, 'CAMPINAS', 1, 150), (6, 2, 'OUTRA EMPRESA', 1, 99);"
            "update trelm_ven.parametros set observacao_ctrc = 'FRETE CONFORME CONTRATO', calcula_frete_automatico = 0 where codigo_empresa = 1;");
    }
    // Opens "Gerar Frete" over the invoiced notes window with the given note numbers selected. The
    // reference belongs to gerar_ and dies at gerar_.reset() or at the next call.
    TF_GerarFrete& gerar(bool automatico, std::initializer_list<int> numerosNotas)
    {
        // Written before any window opens, because the window picks its group of fields and its
        // weights by this mode. Changing the parameter afterwards would leave the window and the
        // database in different modes.
        db().adminExec(std::string("update trelm_ven.parametros set calcula_frete_automatico = ") + (automatico ? "1" : "0") +
                       " where codigo_empresa = 1;");
        abre();
        seleciona(numerosNotas);
        gerar_ = std::make_unique<TF_GerarFrete>(*janela_);
        gerar_->show();
        return *gerar_;
    }
    void TearDown() override
    {
        // The window was built on *janela_, so it goes before the base class tears its own things
        // down. Left to the member's destructor, it would outlive them. Tests that never call
        // gerar() leave the pointer null, and the reset does nothing.
        gerar_.reset();
        NotaFaturadaTest::TearDown();
    }
    // Reads a field back as a number with the decimal comma, so the expectations don't depend on
    // how many decimals or thousands dots the field shows.
    static double numero(const QLineEdit* e) { return format::toFloat(e->text()); }
    std::unique_ptr<TF_GerarFrete> gerar_;
};

TEST_F(GeracaoFreteTest, NoteWeightsLeaveOutCancelledNotes)
{
    // Keys with their expected weights. Their sum, 20 + 80.5 + 0 = 100.5, is what the window must
    // show below for the same notes.
    const std::pair<int, double> casos[] = {{201, 20}, {203, 80.5}, {204, 0}};
    for (const auto& [nota, peso] : casos)
        EXPECT_DOUBLE_EQ(sales_invoices::PesoNotaSaida(sessao(), nota).peso, peso) << nota;

    TF_GerarFrete& g = gerar(false, {15, 17, 14});
    EXPECT_FALSE(g.automatico);
    // isVisibleTo() tells whether the group would show with its window, so the answer depends on
    // the group's own state and not on the screen.
    EXPECT_TRUE(g.GroupManual->isVisibleTo(&g));
    EXPECT_FALSE(g.GroupAutomatico->isVisibleTo(&g));
    EXPECT_DOUBLE_EQ(numero(g.NumEdit4), 100.5);
    // The weight to charge starts equal to the notes' weight; it is a separate field because the
    // user may type another one.
    EXPECT_DOUBLE_EQ(numero(g.NumEdit5), 100.5);
}

TEST_F(GeracaoFreteTest, AutomaticModeWeighsTheOrdersWithTheirTare)
{
    TF_GerarFrete& g = gerar(true, {15, 17});
    EXPECT_TRUE(g.automatico);
    EXPECT_TRUE(g.GroupAutomatico->isVisibleTo(&g));
    // 22 + 31.1 + 50 (CCO, no tare) + 0 (a lot without product) + 10 + 2 × 1.1.
    EXPECT_NEAR(numero(g.NumEdit4), 115.3, 1e-9);
    // Compared with a tolerance because tares such as 1.1 have no exact binary form and the sum
    // may be off in its last digits.
    EXPECT_NEAR(numero(g.NumEdit5), 115.3, 1e-9);
    // The freight values of the two orders, 100 + 50. No price is chosen here, so the equal value
    // of price 5 plays no part.
    EXPECT_DOUBLE_EQ(numero(g.NumEdit6), 150);
    EXPECT_EQ(g.Edit1->text(), QStringLiteral("1"));
    EXPECT_EQ(g.lbTransportadora->text(), QStringLiteral("TRANSPORTES RAPIDO"));
    EXPECT_EQ(g.RG_TipoFrete->checkedId(), 0);
}

TEST_F(GeracaoFreteTest, PayerAndSenderProposals)
{
    // Set before gerar(), since the payer is proposed as the window opens. The first window lives
    // in its own block so that its reference is out of scope before the reset below.
    faturamento_.atual.FRETE = QStringLiteral("E");
    {
        TF_GerarFrete& g = gerar(false, {15});
        EXPECT_EQ(g.RG_QuemPaga->checkedId(), 0) << "\"E\" proposes Pago";
        EXPECT_TRUE(g.NumEdit1->isEnabled()) << "no entity is the company";
    }
    // The first window goes before the notes window is opened again, as it holds on to that one.
    gerar_.reset();
    faturamento_.atual.FRETE = QStringLiteral("C");
    // The sender is proposed by tax number: the company's cgc and the entity's cpf_cnpj must be
    // the same text. With this match entity 30 is filled in and the field and its button are
    // locked; in the first half nothing matched and the field stayed free.
    db().adminExec("update trelm_fis.empresa set cgc = '99.999.999/0001-99' where codigo_empresa = 1;"
                   "insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj) values (30, 30, 'FRIGORIFICO PROPRIO', '99.999.999/0001-99');");
    TF_GerarFrete& g = gerar(false, {15});
    EXPECT_EQ(g.RG_QuemPaga->checkedId(), 1);
    EXPECT_EQ(g.NumEdit1->text(), QStringLiteral("30"));
    EXPECT_EQ(g.lbRemetente->text(), QStringLiteral("FRIGORIFICO PROPRIO"));
    EXPECT_FALSE(g.NumEdit1->isEnabled());
    EXPECT_FALSE(g.B_Remetente->isEnabled());
}

TEST_F(GeracaoFreteTest, PriceRemarksAndCarrierChecks)
{
    TF_GerarFrete& g = gerar(false, {15});
    // Each message is scripted just before the call that raises it, so the order of the lines
    // below matters.
    ScriptedDialogs d;
    // A price of another company is refused; a valid one fills its texts; 0 clears them.
    g.NumEdit2->setText(QStringLiteral("6"));
    d.ok(QString::fromUtf8("Código preço frete inválido!"));
    // The exit handler answers false when the price is refused and true when it is accepted, so
    // its result says whether the field may be left.
    EXPECT_FALSE(g.NumEdit2Exit());
    g.NumEdit2->setText(QStringLiteral("5"));
    EXPECT_TRUE(g.NumEdit2Exit());
    EXPECT_EQ(g.lbPreco->text(), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(g.lbTipoFrete->text(), QStringLiteral("CARNE"));
    EXPECT_DOUBLE_EQ(numero(g.NumEdit6), 150);
    // Zero stands for "no price" and is accepted without a message; the value goes back to 0 along
    // with the texts, so no amount of the former price lingers.
    g.NumEdit2->setText(QStringLiteral("0"));
    EXPECT_TRUE(g.NumEdit2Exit());
    EXPECT_TRUE(g.lbPreco->text().isEmpty());
    EXPECT_DOUBLE_EQ(numero(g.NumEdit6), 0);

    g.InsereObservacaoPadrao();
    EXPECT_EQ(g.Memo1->toPlainText(), QStringLiteral("FRETE CONFORME CONTRATO"));
    // The transport remark is appended: twice gives the sentence twice.
    const QString frase = QStringLiteral("TRANSPORTE SUBCONTRATADO COM TRANSPORTES RAPIDO, PROPRIETARIA DO VEICULO MARCA VOLVO, PLACA ABC1234, UF GO");
    // Carrier 1 has aceita_obs_subcontrato set, which the remark requires. The sentence joins the
    // carrier's name with the vehicle's make, plate and state stored on loading 77.
    g.Edit1->setText(QStringLiteral("1"));
    g.InsereObservacaoTransporte();
    g.InsereObservacaoTransporte();
    EXPECT_EQ(g.Memo1->toPlainText(), QStringLiteral("FRETE CONFORME CONTRATO") + frase + frase);
    // Over 200 characters: refused at "Gerar Frete", nothing generated, the remark kept whole.
    const std::string antes = valor("select count(*) from trelm_pec.frete_ctrc");
    // The default remark has 23 characters and the sentence 106. One insertion makes 129 and would
    // fit in 200; two make 23 + 2 × 106 = 235. The text is refused rather than cut.
    d.ok(QString::fromUtf8("A observação tem 235 caracteres e o frete guarda no máximo 200."));
    g.B_GerarFreteClick();
    EXPECT_EQ(valor("select count(*) from trelm_pec.frete_ctrc"), antes);
    EXPECT_EQ(g.Memo1->toPlainText().size(), 235);
    // A carrier without the permission and an empty carrier are told apart, each with its own
    // message, and neither adds to the remark.
    g.Edit1->setText(QStringLiteral("3"));
    d.ok(QString::fromUtf8("Observação não permitida para esta Transportadora!"));
    g.InsereObservacaoTransporte();
    g.Edit1->clear();
    d.ok(QStringLiteral("Informe a Transportadora!"));
    g.InsereObservacaoTransporte();

    // The default remark replaces the text instead of adding to it. With none registered, the memo
    // ends up empty even though it held 235 characters before the call.
    db().adminExec("update trelm_ven.parametros set observacao_ctrc = null where codigo_empresa = 1;");
    d.ok(QString::fromUtf8("Observação não cadastrada"));
    g.InsereObservacaoPadrao();
    EXPECT_TRUE(g.Memo1->toPlainText().isEmpty());
}

TEST_F(GeracaoFreteTest, PickListsSearchAnyColumnContainingTheWord)
{
    // The user's entity types bound as a value: entity 33 is of a type not set up for them;
    // the price of company 2 and the inactive nature stay out as well.
    db().adminExec("insert into trelm_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade) values (960, 60), (961, 61);"
                   "insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj) values"
                   " (31, 31, 'FAZENDA BOA VISTA', '1'), (32, 32, 'OUTRA VISTA', '2'), (33, 33, 'VISTA DE FORA', '3');"
                   "insert into trelm_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) values (31, 960), (32, 960), (33, 961);"
                   "insert into trelm_ven.item_setup_entidade (id_setup_entidade, id_tipo_entidade) values (1, 960);"
                   "insert into trelm_pec.natureza_carga (id_natureza_carga, descricao, situacao) values (2, 'CARNE SUINA', 'A'), (3, 'CARNE VELHA', 'I');");
    // Ties the setup to the user running the test. The path is user, setup 1, type 960, entities
    // 31 and 32; entity 33 hangs on type 961 and is not reached, though its name also contains
    // "VISTA".
    db().adminExec("insert into trelm_ven.setup_entidade (id_setup_entidade, username) values (1, '" + UsuarioAtual().toStdString() + "')");
    TF_GerarFrete& g = gerar(false, {15});
    // One pick list per row: the button that opens it, the word searched, the rows expected, and
    // the code and name that must come back. The counts check the filters: "A" is also in "OUTRA
    // EMPRESA", yet gives 1 row, and "CARNE" is in three natures but gives 2.
    struct Caso {
        QToolButton* botao;
        const char* palavra;
        int linhas;
        QLineEdit* edit;
        const char *codigo, *nome;
        QLabel* descricao;
    } casos[] = {
        {g.B_Remetente, "VISTA", 2, g.NumEdit1, "31", "FAZENDA BOA VISTA", g.lbRemetente},
        {g.B_Preco, "A", 1, g.NumEdit2, "5", "CAMPINAS", g.lbPreco},
        {g.B_Natureza, "CARNE", 2, g.NumEdit3, "1", "CARNE BOVINA", g.lbNatureza},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.palavra);
        // A fresh script for each pick list, so that the count of remaining dialogs below speaks
        // of this one alone.
        ScriptedDialogs d;
        // Registered before the click, because the click does not return until the modal dialog is
        // closed; the checks have to run from inside it.
        d.modal([&](QDialog& w) {
            // A cast to a reference throws when another kind of dialog opens, so the test fails
            // there instead of going on with a null pointer.
            auto& p = dynamic_cast<TF_PesquisaGlobal2&>(w);
            EXPECT_EQ(p.ComboBox1->currentIndex(), 1) << "the second column";
            EXPECT_EQ(p.ComboBox2->currentText(), QStringLiteral("Contendo"));
            p.Word_Search->setText(QString::fromLatin1(c.palavra));
            p.Pesquisa();
            EXPECT_EQ(p.Query.recordCount(), c.linhas);
            // No row is chosen first, so the one the search leaves current is taken: entity 31 and
            // not 32, nature 1 and not 2.
            p.B_Ok->click();
        });
        c.botao->click();
        // Proves that the dialog did open. Otherwise the checks inside the handler would be
        // skipped without a failure.
        EXPECT_EQ(d.remaining(), 0);
        EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(c.descricao->text(), QString::fromLatin1(c.nome));
    }
}

TEST_F(GeracaoFreteTest, ElevenArgumentsInBothModes)
{
    sales_invoices::DadosGerarFrete d;
    d.sequencialRomaneio = 77;
    d.remetente = 30;
    d.precoFrete = 5;
    // The two natures differ so that the result shows which one was taken for the mode.
    d.naturezaManual = 1;
    d.naturezaAutomatica = 2;
    d.quemPaga = 0;
    d.observacao = QStringLiteral("OBS");
    // The carrier arrives as the text of an edit; the surrounding spaces must not stop it from
    // becoming the number 1.
    d.transportadora = QStringLiteral(" 1 ");
    d.considerarPeso = 1000;
    d.valorFrete = 150;
    d.pesoNota = 900;
    d.tipoFreteAutomatico = 2;
    struct Caso {
        bool automatico;
        QVariantList esperado;
    };
    // Manual mode sends price 5, nature 1 and a fixed freight type 1. Automatic mode sends price 0
    // even though one is filled in, nature 2, and the chosen type plus one: 2 becomes 3.
    const Caso casos[] = {
        {false, {77, 30.0, 5.0, 1.0, 0, QStringLiteral("OBS"), 1.0, 1000.0, 150.0, 900.0, 1}},
        {true, {77, 30.0, 0.0, 2.0, 0, QStringLiteral("OBS"), 1.0, 1000.0, 150.0, 900.0, 3}},
    };
    const QStringList nomes{"sequencial_romaneio", "id_entidade_remetente", "id_preco_frete", "id_natureza_carga", "quem_paga", "observacao",
                            "sequencial_transportadora", "considerar_peso", "valor_frete", "peso_nota", "tipo_frete"};
    for (const Caso& c : casos) {
        d.automatico = c.automatico;
        const db::Params argumentos = sales_invoices::ArgumentosGerarFrete(d);
        const auto& p = argumentos.items();
        // An assertion that stops the test, because the loop below indexes eleven items and would
        // read past the end of a shorter list.
        ASSERT_EQ(int(p.size()), 11);
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(p[i].name, nomes[i]);
            EXPECT_EQ(p[i].value.toDouble(), c.esperado[i].toDouble()) << nomes[i].toStdString() << " automatico " << c.automatico;
        }
    }
    // Text that isn't a number is refused while the arguments are built, before any call to the
    // database.
    d.transportadora = QStringLiteral("ABC");
    EXPECT_ANY_THROW(sales_invoices::ArgumentosGerarFrete(d));
}

TEST_F(GeracaoFreteTest, GeneratingMakesTheLoadingsDocumentAndOpensTheBrowse)
{
    TF_GerarFrete& g = gerar(false, {15, 16});
    g.NumEdit2->setText(QStringLiteral("5"));
    // setText() doesn't make the field lose focus, so the exit handler is called by hand. It
    // brings the price's 150 into the value field, which the total below depends on.
    g.NumEdit2Exit();
    g.NumEdit3->setText(QStringLiteral("1"));
    g.Edit1->setText(QStringLiteral("1"));
    g.Memo1->setPlainText(QStringLiteral("OBS"));
    g.NumEdit5->setText(QStringLiteral("2000"));
    {
        ScriptedDialogs d;
        // The browse opens modally inside the click; the scripted result ends it so that the click
        // can return.
        d.modalResult(0, QStringLiteral("F_Fretes_CTRC"));
        g.B_GerarFrete->click();
    }
    EXPECT_EQ(valor("select count(*) from trelm_pec.frete_ctrc"), "1");
    // The total is charged on the typed weight: 2000 / 1000 × 150 = 300.00, while peso_fatura
    // keeps the notes' own 20. concat_ws skips nulls, so a column left null shortens the text and
    // fails the comparison.
    EXPECT_EQ(valor("select concat_ws('|', codigo_empresa, serie, situacao, quempaga, transportadora, id_natureza_carga, id_preco_frete,"
                    " peso_frete, peso_fatura, valor_total, notas_manifesto, observacao) from trelm_pec.frete_ctrc"),
              "1|U|P|1|1|1|5|2000|20|300.00|15,16|OBS");
    // One document covers both notes, with one row for each of them.
    EXPECT_EQ(valor("select string_agg(numero_documento::text, ',' order by numero_documento) from trelm_pec.frete_ctrc_nota"), "15,16");
    EXPECT_FALSE(g.isVisible()) << "the window closes after the browse";
}

// "Valor / Tonelada" is a value per tonne in manual mode, with or without a price, charged on the
// weight to charge; in automatic mode it is the orders' freight total and is stored as it is. The
// company's freight mode tells the two apart, as the window chose its fields by it. Each case
// follows the value into the document, its printed form and, for the first, the titles.
TEST_F(GeracaoFreteTest, AValuePerTonneIsChargedOnTheWeightInManualMode)
{
    db().adminExec("insert into trelm_pec.preco_frete (id_preco_frete, codigo_empresa, complemento_cidade, tipo_frete, valor_frete)"
                   " values (7, 1, 'GOIANIA', 1, 180);"
                   "update trelm_ven.parametros set fornecedor_titulo_frete = 50 where codigo_empresa = 1;");
    struct Caso {
        const char* nome;
        bool automatico;
        double preco, peso, valorTonelada;
        const char* total;   // VALOR_SUBTOTAL and VALOR_TOTAL as stored
        const char* impresso; // both, as the form prints them
    };
    // By tonnes: 24 × 150 = 3600, 12 × 180 = 2160, and 12 × 200 = 2400, where the typed value wins
    // over the 180 stored with price 7. In automatic mode 850 stays 850; charged per tonne on 520
    // it would come to 442.
    const Caso casos[] = {
        {"manual, typed without a price", false, 0, 24000, 150, "3600.00", "3600,00"},
        {"manual, the price's value", false, 7, 12000, 180, "2160.00", "2160,00"},
        {"manual, the price's value typed over", false, 7, 12000, 200, "2400.00", "2400,00"},
        {"automatic, the orders' freight", true, 0, 520, 850, "850.00", "850,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Note rows go before the documents they point to, and both are cleared so that the
        // queries below find a single document. The mode is written here as well as in the
        // arguments, and the two must agree.
        db().adminExec(std::string("delete from trelm_pec.frete_ctrc_nota; delete from trelm_pec.frete_ctrc;"
                                   "update trelm_ven.parametros set calcula_frete_automatico = ") +
                       (c.automatico ? "1" : "0") + " where codigo_empresa = 1;");
        sales_invoices::DadosGerarFrete d;
        d.automatico = c.automatico;
        d.sequencialRomaneio = 77;
        d.precoFrete = c.preco;
        d.naturezaManual = 1;
        d.considerarPeso = c.peso;
        d.valorFrete = c.valorTonelada;
        d.pesoNota = c.peso;
        // The notes are not among the eleven arguments: they reach the block through list 1, which
        // is emptied first so that a former round's note isn't counted again.
        LimpaClausulaIn(1);
        InsereClausulaIn(1, 201);
        sessao().execute(QString::fromLatin1(sales_invoices::kBlocoGerarFrete), sales_invoices::ArgumentosGerarFrete(d));
        EXPECT_EQ(valor("select valor_subtotal || '|' || valor_total from trelm_pec.frete_ctrc"), std::string(c.total) + "|" + c.total);

        const auto documentos = sales_invoices::Registros(sessao().execute(QStringLiteral("select * from trelm_pec.frete_ctrc")));
        ASSERT_EQ(documentos.size(), 1u);
        const sales_invoices::Registro& r = documentos.front();
        report::MatrixPrinter rd;
        // The form is set up before the printer opens, and the page is read only after it closes.
        sales_invoices::ConfiguraFormularioFrete(rd);
        rd.open();
        sales_invoices::ImprimeFormularioFrete(rd, r, QStringLiteral("GOIANIA"), std::nullopt, std::nullopt);
        rd.close();
        // Rows and columns count from zero, so this is the 35th printed row. On a shorter page
        // value() gives an empty text, and the comparisons fail instead of reading out of range.
        const QString linha = rd.pageText(0).split(QLatin1Char('\n')).value(34);
        const QString impresso = QString::fromLatin1(c.impresso);
        EXPECT_EQ(linha.mid(15, impresso.size()), impresso) << linha.toStdString();
        EXPECT_EQ(linha.mid(43, impresso.size()), impresso) << linha.toStdString();

        // Recognises the first case by its address, which works only because the loop takes each
        // case by reference; a copy would never match.
        if (&c == &casos[0]) {
            sales_invoices::DadosTituloFrete t;
            t.empenho_pagar = QStringLiteral("300");
            t.especie_cobranca_receber = QStringLiteral("2");
            t.vencimento_pagar = t.vencimento_receber = QDateTime(QDate(2026, 6, 1), QTime(0, 0));
            sessao().execute(QStringLiteral("BEGIN TRELM_PEC.PKG_FRETE_CTRC.GERA_NOTA(:id_frete_ctrc, :objeto_custo_pagar, :observacao, "
                                            ":vencimento_pagar, :objeto_custo_receber, :especie_cobranca_receber, :vencimento_receber, "
                                            ":observacao_receber, :empenho_receber, :empenho_pagar); COMMIT; END;"),
                             sales_invoices::ArgumentosGeraNota(r.value(QStringLiteral("ID_FRETE_CTRC")), {true, false, true}, t,
                                                                QDateTime::currentDateTime()));
            // Inner joins, so both titles must exist for a row to come back. Each carries the
            // charged 3600.00, not the 150 per tonne.
            EXPECT_EQ(valor("select p.valor || '|' || r.valor from trelm_pec.frete_ctrc f"
                            " join trelm_fin.titulo_pagar p on p.sequencial_titulo_pagar = f.sequencial_titulo_pagar"
                            " join trelm_fin.titulo_receber r on r.sequencial_titulo_receber = f.sequencial_titulo_receber"),
                      "3600.00|3600.00");
        }
    }
}

TEST_F(GeracaoFreteTest, TypedWeightsAndValuesReadWithTheDecimalComma)
{
    TF_GerarFrete& g = gerar(false, {15});
    g.NumEdit2->setText(QStringLiteral("5"));
    g.NumEdit2Exit();
    g.NumEdit3->setText(QStringLiteral("1"));
    g.Edit1->setText(QStringLiteral("1"));
    // A dot out of its thousands place is refused naming the field, never read as 200050.
    struct Caso {
        QLineEdit* campo;
        const char* texto;
        const char* rotulo;
    };
    // A dot is taken only as a thousands separator, with three digits after it: "2000.50" has two
    // and "1.5.0" has one after each dot.
    for (const Caso& c : {Caso{g.NumEdit5, "2000.50", "Considerar Peso"}, Caso{g.NumEdit6, "1.5.0", "Valor / Tonelada"}}) {
        const QString antes = c.campo->text();
        c.campo->setText(QString::fromLatin1(c.texto));
        try {
            // The handler is called directly, since Qt doesn't support exceptions passing through
            // its signals, as they would with click().
            g.B_GerarFreteClick();
            ADD_FAILURE() << c.texto << " was accepted";
        } catch (const format::FormatError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromLatin1(c.rotulo) + ": '")) << e.what();
        }
        // Puts the valid text back, so that the next round has only its own field wrong and the
        // message names that one.
        c.campo->setText(antes);
    }
    EXPECT_EQ(valor("select count(*) from trelm_pec.frete_ctrc"), "0");
    // The accepted form of the same number: the dot groups thousands and the comma starts the
    // decimals, giving 2000.5 in the database.
    g.NumEdit5->setText(QStringLiteral("2.000,50"));
    {
        ScriptedDialogs d;
        d.modalResult(0, QStringLiteral("F_Fretes_CTRC"));
        g.B_GerarFrete->click();
    }
    EXPECT_EQ(valor("select peso_frete from trelm_pec.frete_ctrc"), "2000.5");
}

TEST_F(GeracaoFreteTest, AnErrorOfTheDatabaseKeepsTheWindowOpen)
{
    TF_GerarFrete& g = gerar(false, {15});
    // Changed after the window opened, so the selection still holds note 15 of loading 77 and the
    // mismatch comes to light only in the database.
    g.sequencialRomaneio = 90; // the selected note is not of this loading
    ScriptedDialogs d;
    // The exception leaves the handler before it reaches the closing of the window, so the user
    // keeps what was typed.
    EXPECT_ANY_THROW(g.B_GerarFreteClick());
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(valor("select count(*) from trelm_pec.frete_ctrc"), "0");
}

TEST_F(GeracaoFreteTest, FreightButtonCaptionFollowsTheLoadingsDocuments)
{
    db().adminExec("update trelm.config_trelm set exportacao_frete = 1;");
    EXPECT_EQ(abre().b_Exportacao_Frete->text(), QStringLiteral("Gerar CTRC"));
    // Every note neither cancelled nor denied (15, 16 and 17) carried by a document.
    db().adminExec("insert into trelm_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, data_emissao, sequencial_nota_saida)"
                   " values (1, 1, 1, date '2026-03-03', 201);"
                   "insert into trelm_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc, modelo_nf, sequencial_nota_saida) values"
                   " (1, 1, '55', 202), (2, 1, '55', 203);");
    // The caption is worked out when the window opens, so the window is made anew to see the
    // documents just inserted.
    janela_.reset();
    // Note 201 is carried by the document's own column and notes 202 and 203 by its note rows;
    // both ways have to count for the caption to change.
    EXPECT_EQ(abre().b_Exportacao_Frete->text(), QStringLiteral("CTRC"));
}

TEST_F(GeracaoFreteTest, EditingOpensTheBrowseOnTheLoading)
{
    // Documents 1 and 2 belong to the loading through notes 201 and 203. Document 3 has no note
    // and the earliest date, so it would show up in the list and in the starting date if the
    // browse weren't tied to the loading.
    db().adminExec("insert into trelm_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, data_emissao, sequencial_nota_saida)"
                   " values (1, 1, 1, date '2026-03-03', 201), (2, 1, 2, date '2026-03-02', 203), (3, 1, 3, date '2026-03-01', null);"
                   "update trelm_pec.frete_ctrc set situacao = 'I' where id_frete_ctrc = 2;");
    abre();
    TF_Nota_Faturada_CTRC opcoes(*janela_);
    EXPECT_EQ(opcoes.RadioGroup1->checkedId(), 0) << "\"Editar CTRC\" comes selected";
    ScriptedDialogs d;
    d.modal(
        [](QDialog& w) {
            auto& f = dynamic_cast<TF_Fretes_CTRC&>(w);
            EXPECT_TRUE(f.cbPendentes->isChecked() && f.cbImpressos->isChecked() && f.cbCancelados->isChecked());
            // The period starts at the loading's earliest document, 2 March, and not at document
            // 3's 1 March; it ends on the server's date.
            EXPECT_EQ(f.AdrockDateTimeEdit1->date(), QDate(2026, 3, 2));
            EXPECT_EQ(f.AdrockDateTimeEdit2->date(), DataServidor().date());
            EXPECT_EQ(f.EmpresaEscolhida().toInt(), 1);
            QList<int> numeros;
            for (int i = 0; i < f.Q_Fretes->recordCount(); ++i)
                numeros << f.Q_Fretes->valueAt(i, QStringLiteral("NUMERO_CTRC")).toInt();
            EXPECT_EQ(numeros, (QList<int>{1, 2})) << "only the loading's documents, every situation";
            // Closes the browse from inside, without which Confirmado() would not return.
            w.close();
        },
        QStringLiteral("F_Fretes_CTRC"));
    opcoes.Confirmado();
}

} // namespace
} // namespace trelm::test
