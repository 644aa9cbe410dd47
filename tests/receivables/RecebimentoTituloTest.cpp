// Settling receivables: the line proposed for a title, account numbers to ids, the session's
// scratch store, the liquidation window's criteria and types, the line editor, and the bank
// settlement written as one unit, with the titles' balances following their receipts.
#include "tests/receivables/TituloReceberFixture.h"

#include "framework/trelm/U_TRELM.h"
#include "receivables/RecebimentoTitulo.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Recebimento_Titulo_Banco.h"
#include "receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "receivables/U_Recebimento_Titulo_Cheque.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using receivables::LinhaRecebimento;

// Follows a settlement from the proposed line to the receipts in the database, at three levels:
// the functions alone, the line editor alone, and the whole window with its dialogs. The lines
// wait in a scratch store that belongs to the session; the window fills it, the editor changes it
// and the final write reads it. A window test lists titles, enters a type, selects rows, queues
// the dialog answers and then presses settle, in that order. Tests of a return open a transaction
// first, as the wizard would, and check that it is still open afterwards.
class RecebimentoTituloTest : public TituloReceberTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the extra rows are loaded into the database it sets
        // up.
        TituloReceberTest::SetUp();
        QFile f(QString::fromStdString(sourcePath("tests/receivables/fixture_recebimento.sql")));
        // A fatal failure in SetUp keeps the test body from running, so no test works on half the
        // data.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        db().adminExec(f.readAll().toStdString());
    }
    void TearDown() override
    {
        // The window is destroyed while the session still exists. Left to the member's destructor,
        // it would go after the base's TearDown.
        janela_.reset();
        TituloReceberTest::TearDown();
    }

    TF_Recebimento_Titulo& liquidacao()
    {
        janela_.reset(dynamic_cast<TF_Recebimento_Titulo*>(CriaJanelaMenu(QString::fromUtf8("Financeiro/Liquidação de Títulos"), nullptr)));
        EXPECT_TRUE(janela_);
        janela_->show();
        return *janela_;
    }
    static void digita(QLineEdit* e, const QString& texto)
    {
        // setText does not emit editingFinished, so the signal is sent by hand to run what leaving
        // the field runs. Tests that call setText alone skip that step on purpose or call the exit
        // method themselves.
        e->setText(texto);
        emit e->editingFinished();
    }
    static void criterio(TF_Recebimento_Titulo& j, int item)
    {
        // Choosing the index that is already current signals no change, so the handler is called
        // outright.
        j.ComboBox1->setCurrentIndex(item);
        j.ComboBox1Change();
    }
    static QList<qlonglong> chaves(TF_Recebimento_Titulo& j)
    {
        QList<qlonglong> r;
        // The keys are sorted so that the comparisons do not depend on the order of the grid.
        for (int i = 0; i < j.Q_Titulo_Aberto->recordCount(); ++i)
            r << j.Q_Titulo_Aberto->valueAt(i, QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).toLongLong();
        std::sort(r.begin(), r.end());
        return r;
    }
    static void selecionaTodos(TF_Recebimento_Titulo& j) { j.gradeTitulos()->selectAll(); }
    // A plain line: gross equals net, with no surcharge or discount, so it needs no account. Tests
    // add amounts and accounts to it afterwards.
    LinhaRecebimento linha(qlonglong titulo, double bruto)
    {
        LinhaRecebimento l;
        l.titulo = titulo;
        l.tipoBaixa = 1;
        l.data = QDate(2026, 6, 1);
        l.bruto = l.liquido = bruto;
        return l;
    }
    // Counted through the session itself, since another session does not see its lines.
    int linhasNoStore() { return sessao().execute(QStringLiteral("SELECT COUNT(*) FROM TRELM_FIN.WORK_RECEBIMENTO")).value(0, 0).toInt(); }

    std::unique_ptr<TF_Recebimento_Titulo> janela_;
};

// ---- the proposal ------------------------------------------------------------------------

TEST(PropostaLinhaTest, SurchargesDiscountsAbatementAndFullReturn)
{
    // One row is a title's state, the switches in force and the expected figures. "base" is the
    // settlement date that is set against the discount date; a1 to d2 are the two surcharges and
    // the two discounts.
    struct Caso {
        const char* nome;
        int diasAtraso;
        QDate base;
        QDate dataDesconto;
        double abatimento;
        receivables::ParametrosRecebimento p;
        bool integral;
        double a1, a2, d1, d2, bruto, liquido;
    };
    // Bits 1 and 2 put the fine and the interest on surcharge 1, bits 4 and 8 on surcharge 2. Bits
    // 16 and 32 put the dated discount and the abatement on discount 1, bits 64 and 128 on
    // discount 2. So p(255) turns everything on.
    auto p = [](int bits) {
        receivables::ParametrosRecebimento x;
        x.contaCA1 = 3101;
        x.acrescimo1Multa = bits & 1;
        x.acrescimo1Mora = bits & 2;
        x.acrescimo2Multa = bits & 4;
        x.acrescimo2Mora = bits & 8;
        x.desconto1DescontoAte = bits & 16;
        x.desconto1Abatimento = bits & 32;
        x.desconto2DescontoAte = bits & 64;
        x.desconto2Abatimento = bits & 128;
        return x;
    };
    const QDate d(2026, 3, 10);
    // Title: open 200.00 (already net of any abatement), fine 10.00, interest 5.00, discount 5 %.
    // The net is gross + surcharges - discounts; an abatement booked as a discount goes back
    // into the gross, so the client still pays the open value less what was granted.
    const Caso casos[] = {
        {"not overdue: no surcharge whatever the switches", 0, d, {}, 0, p(1 | 2 | 4 | 8), false, 0, 0, 0, 0, 200, 200},
        {"fine on surcharge 1", 4, d, {}, 0, p(1), false, 10, 0, 0, 0, 200, 210},
        {"interest on surcharge 1", 4, d, {}, 0, p(2), false, 5, 0, 0, 0, 200, 205},
        {"fine on surcharge 2", 4, d, {}, 0, p(4), false, 0, 10, 0, 0, 200, 210},
        {"both switches of surcharge 2", 4, d, {}, 0, p(4 | 8), false, 0, 15, 0, 0, 200, 215},
        {"discount on the discount date, on both discounts", 0, d, d, 0, p(16 | 64), false, 0, 0, 10, 10, 200, 180},
        {"a day after the discount date: abatement only", 0, d.addDays(1), d, 3, p(16 | 32), false, 0, 0, 3, 0, 203, 200},
        {"no discount date: no percentage", 0, d, {}, 3, p(16 | 128), false, 0, 0, 0, 3, 203, 200},
        {"abatement not booked: it stays out of the gross", 0, d, {}, 3, p(16), false, 0, 0, 0, 0, 200, 200},
        {"both abatement switches: booked once", 0, d, {}, 3, p(32 | 128), false, 0, 0, 3, 0, 203, 200},
        {"overdue, discount and abatement together", 4, d, d, 3, p(1 | 2 | 16 | 128), false, 15, 0, 10, 3, 203, 205},
        {"full return: nothing", 4, d, d, 3, p(255), true, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        receivables::TituloAberto t;
        t.chave = 42;
        t.valorAberto = 200;
        // The updated value already holds fine and interest (200 + 10 + 5), but the proposal must
        // start from the open value: with no switch on, the net stays at 200.
        t.valorAtualizado = 215;
        t.valorMulta = 10;
        t.valorMora = 5;
        t.diasAtraso = c.diasAtraso;
        t.dataDesconto = c.dataDesconto;
        t.desconto = 5;
        t.abatimento = c.abatimento;
        const auto l = receivables::PropoeLinha(t, c.p, 7, c.base, c.integral);
        EXPECT_EQ(l.titulo, 42);
        EXPECT_EQ(l.tipoBaixa.toInt(), 7);
        EXPECT_EQ(l.movimento, 1);
        EXPECT_EQ(l.cheque, 1);
        EXPECT_DOUBLE_EQ(l.acrescimo1, c.a1);
        EXPECT_DOUBLE_EQ(l.acrescimo2, c.a2);
        EXPECT_DOUBLE_EQ(l.desconto1, c.d1);
        EXPECT_DOUBLE_EQ(l.desconto2, c.d2);
        EXPECT_DOUBLE_EQ(l.bruto, c.bruto);
        EXPECT_DOUBLE_EQ(l.liquido, c.liquido);
        // The parameters carry an account for surcharge 1 in every row, so a full return has to
        // leave it out by itself.
        EXPECT_EQ(l.numeroCA1.isNull(), c.integral);
    }
    // Amounts in cents as the store keeps them, the net from those: 3 % of 1,234.56 is 37.04.
    receivables::TituloAberto t;
    t.valorAberto = 1234.56;
    t.dataDesconto = d;
    t.desconto = 3;
    const auto l = receivables::PropoeLinha(t, p(16), 7, d, false);
    EXPECT_DOUBLE_EQ(l.desconto1, 37.04);
    EXPECT_DOUBLE_EQ(l.liquido, 1197.52);
}

TEST_F(RecebimentoTituloTest, AccountNumbersBecomeIdsWithinTheCompanyAndItsBranches)
{
    // A number may come as a number or as text. Zero, null, an unknown number and 4103, which
    // belongs to another company, all give a null id and not an error.
    struct Caso {
        QVariant numero;
        QVariant id;
    } casos[] = {{3101, 801}, {QStringLiteral("4102"), 804}, {4103, QVariant()}, {0, QVariant()}, {QVariant(), QVariant()},
                 {9999, QVariant()}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero.toString().toStdString());
        const QVariant id = receivables::ContaContabilPorNumero(sessao(), c.numero, 1);
        // A null variant reads as 0 with toInt, so whether there is an id is compared apart from
        // its value.
        EXPECT_EQ(id.isNull(), c.id.isNull());
        if (!c.id.isNull())
            EXPECT_EQ(id.toInt(), c.id.toInt());
    }
}

// ---- the scratch store -------------------------------------------------------------------

TEST_F(RecebimentoTituloTest, StoreIsPrivateToTheSessionAndPreparingCommitsNothing)
{
    auto l = linha(6, 100);
    l.contaAcrescimo1 = 801; // no surcharge: the account is not kept
    l.desconto1 = 2;
    l.contaDesconto1 = 803;
    receivables::InsereLinha(sessao(), l);

    // A second connection stands for another user at work at the same time; the same functions are
    // run on it.
    PGconn* outra = db().connect();
    db::Session segunda;
    segunda.adopt(outra);
    EXPECT_TRUE(receivables::LeLinhas(segunda).empty());
    receivables::InsereLinha(segunda, linha(7, 50.25));
    receivables::PreparaLinhas(segunda);
    // The second session inserted a line and then prepared, which emptied its own store; the line
    // of the first session must survive that.
    EXPECT_TRUE(receivables::LeLinhas(segunda).empty());
    const auto minhas = receivables::LeLinhas(sessao());
    ASSERT_EQ(minhas.size(), 1u);
    EXPECT_TRUE(minhas[0].contaAcrescimo1.isNull());
    EXPECT_EQ(minhas[0].contaDesconto1.toInt(), 803);
    // Just the id 803 was set on the line. The account number is filled in when the line is read
    // back.
    EXPECT_EQ(minhas[0].numeroCD1.toInt(), 4101);
    // The session lets go of the connection before it is closed, so it is never left holding a
    // closed one.
    segunda.release();
    PQfinish(outra);

    // The 'TMP' row is a probe: if preparing the store committed, the rollback could not remove
    // the row and the count below would be 1.
    sessao().startTransaction();
    sessao().execute(QStringLiteral("INSERT INTO TRELM_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, TIPO) VALUES ('TMP', 'C')"));
    receivables::PreparaLinhas(sessao());
    EXPECT_TRUE(sessao().inTransaction());
    sessao().rollback();
    EXPECT_EQ(valor("select count(*) from trelm_fin.especie_movimento where codigo_especie_movimento = 'TMP'"), "0");
}

// ---- the liquidation window --------------------------------------------------------------

TEST_F(RecebimentoTituloTest, TypesChooseTheSelectionModeAndRefuseOtherKinds)
{
    ScriptedDialogs dialogos;
    auto& j = liquidacao();
    struct Caso {
        // The settlements that can cover several titles at once allow an extended selection, the
        // others a single row. For "77" the mode is not checked, as the button is off.
        const char* codigo;
        bool habilita;
        QAbstractItemView::SelectionMode modo;
    } casos[] = {{"1", true, QAbstractItemView::ExtendedSelection}, {"2", true, QAbstractItemView::SingleSelection},
                 {"3", true, QAbstractItemView::SingleSelection},   {"4", true, QAbstractItemView::ExtendedSelection},
                 {"5", true, QAbstractItemView::ExtendedSelection}, {"6", true, QAbstractItemView::SingleSelection},
                 {"77", false, QAbstractItemView::SingleSelection}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        digita(j.Edit3, QString::fromLatin1(c.codigo));
        EXPECT_EQ(j.b_baixar->isEnabled(), c.habilita);
        if (c.habilita)
            EXPECT_EQ(j.gradeTitulos()->selectionMode(), c.modo);
    }
    // The unknown type "77" switches the button off without a word; "9" exists but is of a kind
    // this window does not take, and that one brings a message.
    EXPECT_TRUE(dialogos.texts().isEmpty());
    dialogos.ok(QString::fromUtf8("Tipo de baixa inválida !\nSó serão permitidas os tipos de baixa 'Cheque Pré-Datado'"));
    digita(j.Edit3, QStringLiteral("9"));
    EXPECT_FALSE(j.b_baixar->isEnabled());
}

TEST_F(RecebimentoTituloTest, KeysAreGatheredOneByOne)
{
    ScriptedDialogs dialogos;
    auto& j = liquidacao();
    digita(j.Edit1, QStringLiteral("6"));
    digita(j.Edit1, QStringLiteral("6"));
    // The key typed twice stays twice in the clause. A repeated key in an IN list matches the same
    // row once, so the title is listed once.
    EXPECT_EQ(j.clausula_in_titulo, QStringLiteral("6,6"));
    EXPECT_EQ(chaves(j), (QList<qlonglong>{6}));
    EXPECT_TRUE(j.Edit1->text().isEmpty());
    dialogos.ok(QString::fromUtf8("Título receber inexistente nesta empresa ou já liquidado !"));
    digita(j.Edit1, QStringLiteral("3")); // settled
    dialogos.ok(QString::fromUtf8("Título receber inexistente nesta empresa ou já liquidado !"));
    digita(j.Edit1, QStringLiteral("4")); // another local company
    // The two refusals before this left the gathered keys usable: 7 joins 6 in the list.
    digita(j.Edit1, QStringLiteral("7"));
    EXPECT_EQ(chaves(j), (QList<qlonglong>{6, 7}));
    EXPECT_TRUE(j.b_detalhes->isEnabled());
}

// "&Detalhes" shows the title as a view: after the editor's own show and after a tab change
// nothing can be typed or pressed but "Sair", and leaving asks nothing and writes nothing.
TEST_F(RecebimentoTituloTest, DetailsShowTheTitleWithoutLettingItChange)
{
    ScriptedDialogs dialogos;
    auto& j = liquidacao();
    digita(j.Edit1, QStringLiteral("6"));
    // Number and value are noted beforehand, the two fields the test tries to type into.
    const std::string antes = valor("select numero_titulo || ' ' || valor from trelm_fin.titulo_receber where sequencial_titulo_receber = 6");
    dialogos.modal([](QDialog& d) {
        auto& e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(d);
        for (int aba : {0, 1, 0}) {
            SCOPED_TRACE(aba);
            e.PageControl1->setCurrentIndex(aba);
            for (QLineEdit* campo : {e.edtNumero, e.edtValor}) {
                // Real key events are sent, because setText changes even a read-only field and
                // would prove nothing.
                QTest::keyClicks(campo, QStringLiteral("99"));
                EXPECT_TRUE(campo->isReadOnly());
            }
            EXPECT_FALSE(e.B_Grava->isEnabled());
            EXPECT_FALSE(e.Grava1->isEnabled());
            EXPECT_TRUE(e.B_Sair->isEnabled());
        }
        // Clicking a disabled button does nothing, so this press must neither save nor close the
        // dialog.
        e.B_Grava->click();
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    j.b_detalhes->click();
    for (const QString& t : dialogos.texts())
        EXPECT_FALSE(t.contains(QStringLiteral("Dados alterados"))) << t.toStdString();
    EXPECT_EQ(valor("select numero_titulo || ' ' || valor from trelm_fin.titulo_receber where sequencial_titulo_receber = 6"), antes);
}

TEST_F(RecebimentoTituloTest, ClientCriterionByDueMonth)
{
    auto& j = liquidacao();
    criterio(j, TF_Recebimento_Titulo::Cliente);
    j.Edit2->setText(QStringLiteral("10"));
    j.Edit2Exit();
    EXPECT_EQ(j.Label2->text(), QStringLiteral("ACOUGUE BOM PRECO"));
    // "00" lists the titles of all months. A month may be typed with or without the leading zero,
    // and one without titles gives an empty list, not an error.
    const std::pair<const char*, QList<qlonglong>> casos[] = {
        {"00", {1, 2, 6, 7, 8}}, {"3", {8}}, {"05", {6, 7}}, {"12", {}}};
    for (const auto& [mes, esperado] : casos) {
        SCOPED_TRACE(mes);
        j.Edit_Mes->setText(QString::fromLatin1(mes));
        j.b_executaClick();
        EXPECT_EQ(chaves(j), esperado);
    }
}

TEST_F(RecebimentoTituloTest, ForbiddenSpeciesListsEveryTitleAndWritesNothing)
{
    ScriptedDialogs dialogos;
    auto& j = liquidacao();
    // Titles 1 and 5 are of a species the type does not allow, and title 6 is allowed. The message
    // names the first two by number, and the whole selection is refused.
    for (const char* k : {"1", "5", "6"})
        digita(j.Edit1, QString::fromLatin1(k));
    digita(j.Edit3, QStringLiteral("1"));
    selecionaTodos(j);
    dialogos.ok(QString::fromUtf8("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): 1001, X\"1!"));
    j.b_baixarClick();
    // Zero lines, so the allowed title 6 was not put in the store either.
    EXPECT_EQ(linhasNoStore(), 0);
    EXPECT_EQ(valor("select count(*) from trelm_fin.movimento_bancario"), "0");
}

TEST_F(RecebimentoTituloTest, BankSettlementOfThreeTitlesThroughTheWindow)
{
    ScriptedDialogs dialogos;
    auto& j = liquidacao();
    for (const char* k : {"6", "7", "8"})
        digita(j.Edit1, QString::fromLatin1(k));
    digita(j.Edit3, QStringLiteral("1"));
    // Rows are selected after the type is entered, since the type sets the selection mode of the
    // grid.
    selecionaTodos(j);
    dialogos.modal([](QDialog& d) {
        auto& b = dynamic_cast<TF_Recebimento_Titulo_Banco&>(d);
        // With several titles the document has no single number to show and gets this fixed word.
        // The total is 100 + 50.25 + 10 = 160.25.
        EXPECT_EQ(b.Edit7->text(), QStringLiteral("DIVERSOS"));
        EXPECT_EQ(b.Label9->text(), QStringLiteral("160,25"));
        EXPECT_EQ(b.Edit3->text(), QStringLiteral("12345-6"));
        EXPECT_EQ(b.Edit6->text(), QStringLiteral("DEP"));
        EXPECT_EQ(b.Label14->text(), QStringLiteral("REAL"));
        EXPECT_EQ(b.DBGrid1->rowCount(), 3);
        b.B_OK->click();
    }, QStringLiteral("F_Recebimento_Titulo_Banco"));
    j.b_baixarClick();
    EXPECT_EQ(valor("select count(*) || ' ' || max(valor) || ' ' || max(documento) || ' ' || max(origem) from trelm_fin.movimento_bancario"),
              "1 160.25 DIVERSOS R");
    // Three receipts but one distinct movement key: the titles share a single bank movement that
    // carries their sum.
    EXPECT_EQ(valor("select count(*) || ' ' || sum(valor_liquido) || ' ' || count(distinct sequencial_movimento_bancario) "
                    "from trelm_fin.recebimento_titulo"),
              "3 160.25 1");
    // The receipts settle the titles, which leave the open list.
    EXPECT_EQ(valor("select string_agg(sequencial_titulo_receber || ':' || valor_recebido || ':' || codigo_tipo_baixa, ' ' "
                    "order by sequencial_titulo_receber) from trelm_fin.titulo_receber where data_baixa is not null "
                    "and sequencial_titulo_receber in (6, 7, 8)"),
              "6:100:1 7:50.25:1 8:10:1");
    // The window reads its list again by itself after the settlement; the test asks for no new
    // search.
    EXPECT_TRUE(chaves(j).isEmpty());
}

TEST_F(RecebimentoTituloTest, FullReturnCancellationWritesAnEmptyReceipt)
{
    // Created directly and not from the menu, because the return must be prepared before the
    // window is shown. The next line hands the window over to the fixture, which destroys it.
    auto& j = *new TF_Recebimento_Titulo(nullptr);
    janela_.reset(&j);
    sessao().startTransaction(); // the wizard's
    j.PreparaDevolucao("", true, 10, QStringLiteral("ACOUGUE BOM PRECO"));
    j.show();
    ASSERT_EQ(chaves(j), (QList<qlonglong>{1, 2, 6, 7, 8}));
    // Type 3 allows a single row, so the current row is the title that gets settled.
    ASSERT_TRUE(j.Q_Titulo_Aberto->locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 2));
    digita(j.Edit3, QStringLiteral("3"));
    ScriptedDialogs dialogos;
    dialogos.modal([](QDialog& d) {
        auto& e = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        EXPECT_TRUE(e.AdrockDBDateTimeEdit1->isEnabled());
        EXPECT_EQ(e.DBEdit1->text(), QStringLiteral("0,00"));
        e.B_Grava->click();
    }, QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"));
    j.b_baixarClick();
    // The window must join the transaction it finds and leave it open, so that the return and its
    // receipts stand or fall together. The commit below takes the wizard's place.
    EXPECT_TRUE(sessao().inTransaction());
    sessao().commit();
    // A return in full writes zeros with no accounts, shown as "-", and still closes the title, as
    // the next check shows.
    EXPECT_EQ(valor("select sequencial_titulo_receber || ' ' || valor_bruto || ' ' || valor_liquido || ' ' || acrescimo1 || ' ' || "
                    "desconto2 || ' ' || coalesce(conta_acrescimo1::text, '-') || coalesce(conta_desconto2::text, '-') "
                    "from trelm_fin.recebimento_fatura"),
              "2 0 0 0 0 --");
    EXPECT_EQ(valor("select codigo_tipo_baixa || ' ' || (data_baixa is not null) from trelm_fin.titulo_receber where sequencial_titulo_receber = 2"),
              "3 true");
}

// ---- the line editor -----------------------------------------------------------------------

TEST_F(RecebimentoTituloTest, LineEditorComputesNetAndGross)
{
    receivables::InsereLinha(sessao(), linha(6, 100));
    // The line is read back from the store and not reused, so the editor works on the line as it
    // was stored.
    auto l = receivables::LeLinhas(sessao()).front();
    TF_Recebimento_Titulo_Banco_Detalhe e(sessao());
    e.empresaLocal = 1;
    ScriptedDialogs dialogos;
    dialogos.modal([](QDialog& d) {
        auto& e = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        EXPECT_TRUE(e.Radio_Bruto->isChecked());
        EXPECT_FALSE(e.DBEdit6->isEnabled());
        digita(e.DBEdit7, QStringLiteral("2,50"));
        e.DBEdit11->setText(QStringLiteral("3101"));
        digita(e.DBEdit10, QStringLiteral("1,00"));
        e.DBEdit14->setText(QStringLiteral("4102"));
        EXPECT_EQ(e.DBEdit6->text(), QStringLiteral("101,50"));
        // So far the net was computed: 100 + 2.50 - 1.00 = 101.50. From here the roles turn, the
        // net is typed and the gross follows: 101.50 - 2.50 + 1.00 = 100.00, which brings back the
        // starting value.
        e.Radio_Liquido->click();
        EXPECT_TRUE(e.DBEdit6->isEnabled());
        EXPECT_FALSE(e.DBEdit1->isEnabled());
        digita(e.DBEdit6, QStringLiteral("101,50"));
        EXPECT_EQ(e.DBEdit1->text(), QStringLiteral("100,00"));
        e.B_Grava->click();
    });
    EXPECT_EQ(e.AlteraRegistro(l), 1);
    // The accounts were typed as numbers, 3101 and 4102, and are stored as ids, 801 and 804.
    EXPECT_EQ(valor("select valor_bruto || ' ' || valor_liquido || ' ' || conta_acrescimo1 || ' ' || conta_desconto2 "
                    "from trelm_fin.work_recebimento_dados"),
              "100.00 101.50 801 804");
}

TEST_F(RecebimentoTituloTest, LineEditorRefusesAmountsWithoutAccount)
{
    receivables::InsereLinha(sessao(), linha(6, 100));
    struct Caso {
        int campo; // 0..3: surcharge 1, 2, discount 1, 2
        const char* valor;
        const char* conta;
        // Even one cent needs an account, while a zero amount passes without one. An account left
        // empty is refused without naming the title; 4103 is filled in but gives no id for this
        // company, and that refusal names the title.
        const char* mensagem; // empty: saved
    } casos[] = {{0, "0,01", "", "Falta Conta Acréscimo 1 !"},
                 {1, "0,01", "", "Falta Conta Acréscimo 2 !"},
                 {2, "1,00", "", "Falta Conta Desconto 1 !"},
                 {3, "1,00", "", "Falta Conta Desconto 2 !"},
                 {0, "1,00", "4103", "Falta Conta Acréscimo 1 !\nTítulo: DUP 3001"}, // another company's
                 {0, "0,00", "", ""}};
    // Every round reads the same stored line again and opens a new editor, so a refused case must
    // leave nothing for the next one.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        auto l = receivables::LeLinhas(sessao()).front();
        TF_Recebimento_Titulo_Banco_Detalhe e(sessao());
        e.empresaLocal = 1;
        ScriptedDialogs dialogos;
        dialogos.modal([&](QDialog& d) {
            auto& e = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
            QLineEdit* valores[] = {e.DBEdit7, e.DBEdit8, e.DBEdit9, e.DBEdit10};
            QLineEdit* contas[] = {e.DBEdit11, e.DBEdit12, e.DBEdit13, e.DBEdit14};
            valores[c.campo]->setText(QString::fromUtf8(c.valor));
            contas[c.campo]->setText(QString::fromUtf8(c.conta));
            e.B_Grava->click();
            // After a refusal the editor stays open for correction, so the script has to close it
            // or the call would not return.
            if (*c.mensagem) {
                EXPECT_TRUE(e.isVisible());
                e.close();
            }
        });
        // Queued after the editor's own script, since the message appears while that script is
        // pressing the save button.
        if (*c.mensagem)
            dialogos.ok(QString::fromUtf8(c.mensagem));
        EXPECT_EQ(e.AlteraRegistro(l), *c.mensagem ? 0 : 1);
        // The net is still 100.00 in every round: a refused save changes nothing, and the saved
        // one adds zero.
        EXPECT_EQ(valor("select valor_liquido from trelm_fin.work_recebimento_dados"), "100.00");
    }
}

TEST_F(RecebimentoTituloTest, LineEditorWithoutParametersKeepsWhatIsTypedInAReturn)
{
    receivables::InsereLinha(sessao(), linha(4, 250));
    auto l = receivables::LeLinhas(sessao()).front();
    TF_Recebimento_Titulo_Banco_Detalhe e(sessao());
    e.empresaLocal = 2; // no parameters row
    e.devolucao = true;
    sessao().startTransaction(); // the wizard's
    ScriptedDialogs dialogos;
    dialogos.modal([](QDialog& d) {
        auto& e = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        // Without a parameters row there is nothing to say which surcharges and discounts apply,
        // so their fields and account buttons are off. Gross and notes stay open.
        for (QWidget* w : std::initializer_list<QWidget*>{e.DBEdit7, e.DBEdit8, e.DBEdit9, e.DBEdit10, e.DBEdit11, e.DBEdit12,
                                                          e.DBEdit13, e.DBEdit14, e.b_ca1, e.b_cd2})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(e.DBEdit1->isEnabled());
        EXPECT_TRUE(e.DBMemo1->isEnabled());
        // The line held 250 in both amounts. The text is set without the signal for leaving the
        // field, and yet gross and net must both be stored as 10.
        e.DBEdit1->setText(QStringLiteral("10,00"));
        e.B_Grava->click();
    });
    EXPECT_EQ(e.AlteraRegistro(l), 1);
    // Stored inside the wizard's transaction, which stays open for the wizard to commit.
    EXPECT_TRUE(sessao().inTransaction());
    // Read through the same session, as no other one can see rows that are not committed.
    const auto gravada = receivables::LeLinhas(sessao());
    ASSERT_EQ(gravada.size(), 1u);
    EXPECT_DOUBLE_EQ(gravada.front().bruto, 10);
    EXPECT_DOUBLE_EQ(gravada.front().liquido, 10);
    sessao().rollback();
}

TEST_F(RecebimentoTituloTest, PartialReturnCashReceiptTakesTheTypedAmount)
{
    auto& j = *new TF_Recebimento_Titulo(nullptr);
    janela_.reset(&j);
    sessao().startTransaction(); // the wizard's
    // The second argument is false here, a partial return: the editor then proposes the open value
    // and takes a smaller one, where the full return proposes zero.
    j.PreparaDevolucao("", false, 10, QStringLiteral("ACOUGUE BOM PRECO"));
    j.show();
    ASSERT_TRUE(j.Q_Titulo_Aberto->locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 6));
    digita(j.Edit3, QStringLiteral("2"));
    ScriptedDialogs dialogos;
    dialogos.modal([](QDialog& d) {
        auto& e = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        EXPECT_EQ(e.DBEdit1->text(), QStringLiteral("100,00"));
        digita(e.DBEdit1, QStringLiteral("40,00"));
        e.B_Grava->click();
    }, QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"));
    j.b_baixarClick();
    EXPECT_TRUE(sessao().inTransaction());
    sessao().commit();
    // The receipt takes the typed 40 as gross and as net, not the 100 that was proposed.
    EXPECT_EQ(valor("select sequencial_titulo_receber || ' ' || valor_bruto || ' ' || valor_liquido from trelm_fin.recebimento_fatura"),
              "6 40 40");
    // Part of the title is received; it stays open for the rest.
    EXPECT_EQ(valor("select valor_recebido || ' ' || (data_baixa is null) || ' ' || trelm_fin__pkg_titulo_receber.valor_aberto(6) "
                    "from trelm_fin.titulo_receber where sequencial_titulo_receber = 6"),
              "40 true 60.00");
}

// ---- the bank settlement -------------------------------------------------------------------

TEST_F(RecebimentoTituloTest, BankSettlementIsOneUnit)
{
    // Titles 6, 7 and 8 add up to 100 + 50.25 + 10 = 160.25, the value expected of the one
    // movement.
    for (auto [t, v] : {std::pair{6, 100.0}, std::pair{7, 50.25}, std::pair{8, 10.0}})
        receivables::InsereLinha(sessao(), linha(t, v));
    receivables::BaixaBanco b;
    b.conta = 501;
    // One day later than the date on the lines, so that the check on the receipts can tell which
    // of the two dates they take: the movement's.
    b.data = QDate(2026, 6, 2);
    b.historico = 10;
    b.especie = QStringLiteral("DEP");
    b.documento = QStringLiteral("777");
    b.movimento = 777; // a key reserved when the dialog showed

    // A failing receipt leaves nothing behind.
    db().adminExec("alter table trelm_fin.recebimento_titulo add constraint ck_teste check (valor_bruto <> 50.25)");
    EXPECT_THROW(receivables::GravaBaixaBanco(sessao(), b, 1), std::exception);
    EXPECT_EQ(valor("select (select count(*) from trelm_fin.movimento_bancario) + (select count(*) from trelm_fin.recebimento_titulo)"), "0");
    db().adminExec("alter table trelm_fin.recebimento_titulo drop constraint ck_teste");

    // The same call is repeated without inserting the lines again: the failed attempt left the
    // store as it was.
    EXPECT_EQ(receivables::GravaBaixaBanco(sessao(), b, 1), 777);
    EXPECT_FALSE(sessao().inTransaction());
    EXPECT_EQ(valor("select sequencial_movimento_bancario || ' ' || valor || ' ' || codigo_empresa from trelm_fin.movimento_bancario"),
              "777 160.25 1");
    EXPECT_EQ(valor("select count(*) from trelm_fin.recebimento_titulo where sequencial_movimento_bancario = 777 and data = date '2026-06-02'"), "3");
    // Blanks around the document number do not hide a repeated one.
    EXPECT_TRUE(receivables::DocumentoRepetido(sessao(), 501, QStringLiteral(" 777 "), QStringLiteral("DEP")));
    EXPECT_FALSE(receivables::DocumentoRepetido(sessao(), 501, QStringLiteral("778"), QStringLiteral("DEP")));

    // Nothing left to settle, or a surcharge without its account: refused.
    receivables::PreparaLinhas(sessao());
    EXPECT_THROW(receivables::GravaBaixaBanco(sessao(), b, 1), std::runtime_error);
    auto l = linha(1, 100);
    l.acrescimo1 = 5;
    // This account belongs to another company, so looking it up for company 1 finds no id and the
    // surcharge of 5 is left without an account.
    l.numeroCA1 = 4103;
    receivables::ResolveContas(sessao(), l, 1);
    receivables::InsereLinha(sessao(), l);
    // Caught by hand and not with EXPECT_THROW, because the text of the message is checked too. It
    // names the surcharge and the title.
    try {
        receivables::GravaBaixaBanco(sessao(), b, 1);
        ADD_FAILURE() << "accepted a surcharge without account";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Falta Conta Acréscimo 1 !\nTítulo: DUP 1001"));
    }
    // Still just the movement written by the successful call; neither refusal added one.
    EXPECT_EQ(valor("select count(*) from trelm_fin.movimento_bancario"), "1");
}

// An installment carries only its species key and may have a blank in its number: the list shows
// its species, and the bank movement's document is the whole number.
TEST_F(RecebimentoTituloTest, OneTitleBankDocumentIsItsNumberAndItsSpeciesComesFromItsKey)
{
    db().adminExec("update trelm_fin.titulo_receber set codigo_especie = null, numero_titulo = 'NF 3001/2' "
                   "where sequencial_titulo_receber = 6");
    ScriptedDialogs dialogos;
    auto& j = liquidacao();
    digita(j.Edit1, QStringLiteral("6"));
    EXPECT_EQ(j.Q_Titulo_Aberto->fieldByName(QStringLiteral("CODIGO_ESPECIE")).asString(), QStringLiteral("DUP"));
    digita(j.Edit3, QStringLiteral("1"));
    selecionaTodos(j);
    dialogos.modal([&](QDialog& d) {
        auto& b = dynamic_cast<TF_Recebimento_Titulo_Banco&>(d);
        EXPECT_EQ(b.Edit7->text(), QStringLiteral("NF 3001/2"));
        // The line grid and the line editor name the title by the same species.
        ASSERT_EQ(b.DBGrid1->rowCount(), 1);
        EXPECT_EQ(b.DBGrid1->item(0, 0)->text(), QStringLiteral("DUP"));
        // The editor opens from inside the bank dialog, so its script is queued here, right before
        // the click on the change button.
        dialogos.modal([](QDialog& e) {
            auto& l = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(e);
            EXPECT_EQ(l.DBText1->text(), QStringLiteral("DUP NF 3001/2"));
            l.B_Sair->click();
        }, QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"));
        b.b_modifica->click();
        b.B_OK->click();
    }, QStringLiteral("F_Recebimento_Titulo_Banco"));
    j.b_baixarClick();
    EXPECT_EQ(valor("select documento from trelm_fin.movimento_bancario"), "NF 3001/2");
}

// "Sair" of a cash line, even after saving the change it asked about, settles nothing.
TEST_F(RecebimentoTituloTest, CashLineLeftBySairWritesNoReceipt)
{
    ScriptedDialogs dialogos;
    auto& j = liquidacao();
    digita(j.Edit1, QStringLiteral("6"));
    digita(j.Edit3, QStringLiteral("2"));
    selecionaTodos(j);
    dialogos.modal([&](QDialog& e) {
        auto& d = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(e);
        d.DBMemo1->setPlainText(QStringLiteral("PAGO NO CAIXA"));
        // The answer is queued first, as the question comes up during the click on "Sair".
        // Answering yes saves the changed note on the line, but the editor was still left and not
        // confirmed.
        dialogos.yes(QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        d.B_Sair->click();
    }, QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"));
    j.b_baixarClick();
    EXPECT_EQ(valor("select count(*) from trelm_fin.recebimento_fatura"), "0");
    EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber where sequencial_titulo_receber = 6 and data_baixa is null"), "1");
}

TEST_F(RecebimentoTituloTest, BankDialogReservedDocumentAndItsRefusals)
{
    // The first switch makes the dialog propose its reserved movement key as the document number;
    // the second limits the accounts to those of the local company.
    db().adminExec("update trelm.config_trelm set gera_doc_sequencial_bancario = 1, utiliza_empresa_local = 1");
    // Same account and species as the settlement below, which is what makes the document count as
    // repeated.
    db().adminExec("insert into trelm_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, "
                   "codigo_especie_movimento, documento) values (1, 501, 'DEP', 'REPETIDO')");
    ScriptedDialogs dialogos;
    auto& j = liquidacao();
    for (const char* k : {"6", "7"})
        digita(j.Edit1, QString::fromLatin1(k));
    digita(j.Edit3, QStringLiteral("1"));
    selecionaTodos(j);
    QString reservado;
    dialogos.modal([&](QDialog& d) {
        auto& b = dynamic_cast<TF_Recebimento_Titulo_Banco&>(d);
        reservado = b.Edit7->text();
        EXPECT_EQ(reservado, QString::number(b.seq_movimento_bancario));
        dialogos.ok(QString::fromUtf8("Número de Conta Corrente Inválido !"));
        digita(b.Edit3, QStringLiteral("99999-9")); // another company's
        // Set without the signal for leaving the field, so the valid account comes back without
        // another check.
        b.Edit3->setText(QStringLiteral("12345-6"));
        dialogos.ok(QString::fromUtf8("Já existe este nº de documento"));
        digita(b.Edit7, QStringLiteral("REPETIDO"));
        // Every line removed: nothing to write.
        dialogos.yes(QStringLiteral("Deseja excluir registro?")).yes(QStringLiteral("Deseja excluir registro?"));
        b.b_exclui->click();
        b.b_exclui->click();
        EXPECT_EQ(b.Label9->text(), QStringLiteral("0,00"));
        // The good document is put back first, so that the refusal that follows is about the
        // missing lines and not about the repeated number.
        b.Edit7->setText(reservado);
        dialogos.ok(QStringLiteral("Falta Dados !"));
        b.B_OK->click();
        EXPECT_TRUE(b.isVisible());
        b.B_Cancela->click();
    }, QStringLiteral("F_Recebimento_Titulo_Banco"));
    j.b_baixarClick();
    // The one movement is the row seeded at the start; cancelling wrote none.
    EXPECT_EQ(valor("select count(*) from trelm_fin.movimento_bancario"), "1");

    // Settled again: the movement is stored under the key its document shows.
    digita(j.Edit3, QStringLiteral("1"));
    selecionaTodos(j);
    dialogos.modal([&](QDialog& d) {
        auto& b = dynamic_cast<TF_Recebimento_Titulo_Banco&>(d);
        // The document is read again, since this second dialog shows its own reserved number and
        // not the one noted before.
        reservado = b.Edit7->text();
        b.B_OK->click();
    }, QStringLiteral("F_Recebimento_Titulo_Banco"));
    j.b_baixarClick();
    // Looked up by the number shown as the document, which must also be the movement's key. The
    // value is 100 + 50.25 = 150.25.
    EXPECT_EQ(valor("select documento || ' ' || valor from trelm_fin.movimento_bancario where sequencial_movimento_bancario = " +
                    reservado.toStdString()),
              reservado.toStdString() + " 150.25");
}

// An account is active when flagged "S": the bank and the cheque dialogs take only such an account
// and their account search lists only those.
TEST_F(RecebimentoTituloTest, DialogsTakeOnlyAccountsFlaggedS)
{
    // Account 504 has no flag at all, so the test covers a null as well as an account with another
    // flag. Type 4 gets an account and leave to change it, so that the field can be edited in the
    // cheque dialog too.
    db().adminExec("insert into trelm_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, sequencial_agencia, numero_conta, "
                   "nome, ativa, codigo_empresa) values (504, 1, 1, '44444-4', 'CONTA SEM SITUACAO', null, 1);"
                   "update trelm_fin.tipo_baixa set sequencial_conta_corrente = 501, permite_alterar_conta = 1 where codigo_tipo_baixa = 4");
    struct Caso {
        const char* numero;
        const char* nome; // empty: refused
    } casos[] = {{"12345-6", "CONTA MOVIMENTO"}, {"55555-5", ""}, {"44444-4", ""}};
    ScriptedDialogs dialogos;
    auto& j = liquidacao();
    digita(j.Edit1, QStringLiteral("6"));
    // Both dialogs go through the same checks. The widgets are found by their object names, which
    // the two classes share, and the exit method is passed in because each class has its own.
    const auto confere = [&](QDialog& d, const std::function<bool()>& sai) {
        auto* conta = d.findChild<QLineEdit*>(QStringLiteral("Edit3"));
        auto* nome = d.findChild<QLabel*>(QStringLiteral("LabelConta"));
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.numero);
            conta->setText(QString::fromLatin1(c.numero));
            if (!*c.nome)
                dialogos.ok(QString::fromUtf8("Número de Conta Corrente Inválido !"));
            EXPECT_EQ(sai(), bool(*c.nome));
            if (*c.nome)
                EXPECT_EQ(nome->text(), QString::fromLatin1(c.nome));
        }
        // The search lists the active accounts of every company (no local company is set).
        conta->setText(QStringLiteral("12345-6"));
        // The account search is a dialog of its own: its script copies the listed accounts out
        // before cancelling, and they are compared once it has closed.
        QStringList listadas;
        dialogos.modal([&](QDialog& w) {
            auto& p = static_cast<TF_PesquisaGlobal&>(w);
            for (int i = 0; i < p.Query.recordCount(); ++i)
                listadas << p.Query.valueAt(i, QStringLiteral("Conta")).toString();
            p.B_Cancela->click();
        }, QStringLiteral("F_PesquisaGlobal"));
        d.findChild<QToolButton*>(QStringLiteral("b_conta"))->click();
        listadas.sort();
        EXPECT_EQ(listadas, (QStringList{QStringLiteral("12345-6"), QStringLiteral("99999-9")}));
    };
    dialogos.modal([&](QDialog& d) {
        auto& b = dynamic_cast<TF_Recebimento_Titulo_Banco&>(d);
        confere(d, [&b] { return b.Edit3Exit(); });
        b.B_Cancela->click();
    }, QStringLiteral("F_Recebimento_Titulo_Banco"));
    digita(j.Edit3, QStringLiteral("1"));
    selecionaTodos(j);
    j.b_baixarClick();
    dialogos.modal([&](QDialog& d) {
        auto& c = dynamic_cast<TF_Recebimento_Titulo_Cheque&>(d);
        confere(d, [&c] { return c.Edit3Exit(); });
        c.B_CancelaClick();
    }, QStringLiteral("F_Recebimento_Titulo_Cheque"));
    digita(j.Edit3, QStringLiteral("4"));
    selecionaTodos(j);
    j.b_baixarClick();
    // If one of the dialogs had not opened, its checks would have been skipped without a failure;
    // an empty queue shows that both ran.
    EXPECT_EQ(dialogos.remaining(), 0);
    EXPECT_EQ(valor("select count(*) from trelm_fin.movimento_bancario"), "0");
}

TEST_F(RecebimentoTituloTest, CurrentAccountsByNumberTypeAndCompany)
{
    // With local company 1 the account 99999-9 is refused, and with no local company it is found
    // as 502. Account 55555-5 and an empty number are refused even without that limit.
    struct Caso {
        const char* numero;
        QVariant local;
        qlonglong id; // 0: refused
    } casos[] = {{"12345-6", 1, 501}, {"99999-9", 1, 0}, {"99999-9", QVariant(), 502}, {"55555-5", QVariant(), 0}, {"", QVariant(), 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        const auto conta = receivables::ProcuraContaCorrente(sessao(), QString::fromLatin1(c.numero), 1, c.local);
        // No account found counts as id 0, so found and refused cases are compared in one step.
        EXPECT_EQ(conta ? conta->id : 0, c.id);
    }
    // Once a type has accounts of its own listed, it takes no others: 12345-6, accepted for type 1
    // a moment ago, is now refused because just 502 is listed.
    db().adminExec("insert into trelm_fin.tipo_baixa_conta_corrente values (1, 502)");
    EXPECT_FALSE(receivables::ProcuraContaCorrente(sessao(), QStringLiteral("12345-6"), 1, QVariant()));
}

} // namespace
} // namespace trelm::test
