// The bank-instruction batch: the complements a return gives, the instruction a species presets,
// the list built in the window (many titles at once, a date complement, a species change with its
// bank account), confirming as one unit and what it recomputes, the search, and return mode with
// its closing check.
#include "tests/receivables/TituloReceberFixture.h"

#include "framework/trelm/U_TRELM.h"
#include "receivables/InstrucaoTitulo.h"
#include "receivables/U_Instrucao_Titulo.h"
#include "receivables/U_Instrucao_Titulo_Detalhe.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <QTest>

#include <QMap>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using receivables::DevolucaoInstrucao;

// Checks how a batch of bank instructions is worked out, listed and stored. The first two tests
// call pure rule functions through tables of cases; the rest drive the real window through the
// fixture below, which loads the data, opens the window in free or return mode and offers helpers
// to type, select and read back titles. Answers to dialogs are queued in ScriptedDialogs before
// the click that raises them, since a modal dialog runs inside that click. Results are then read
// from the window's datasets and labels and from the database. Tests in return mode run inside an
// open transaction, so they query through the session that holds it and roll it back at the end.
TEST(InstrucaoTituloRegras, ComplementOfAReturn)
{
    // The three amounts describe the title and the other inputs the return; the name is printed
    // when a row fails, as the codes alone would not tell the cases apart.
    struct Caso {
        const char* nome;
        int modalidade, abrangencia;
        bool agrupado;
        const char* composicao;
        double valorAberto, valor, abatimento;
        const char* esperado;
    };
    // The totals all differ, so each expected text reveals which one was used. The limit of an
    // ungrouped title is the second discount total plus the ST tax: 200 + 50 = 250.
    DevolucaoInstrucao base;
    base.totalGeral = 900;
    base.totalDesconto = 300;
    base.totalDesconto2 = 200;
    base.totalValorIcmsSt = 50;
    base.descontoSobrepreco = 10.125;
    // An ungrouped title gets the smaller of its open value and the limit: 1000 open gives 250,00,
    // but 180 open gives 180,00. A grouped order compares the discount total with the value less
    // the abatement: 320 - 40 = 280, below 300, gives 280,00. Composition O overrides both paths
    // and takes the overprice discount, whether the order is grouped or not.
    const Caso casos[] = {
        {"single, full: the limit", 0, 1, false, "", 1000, 1000, 0, "250,00"},
        {"single, full: the open value below the limit", 0, 1, false, "", 180, 1000, 0, "180,00"},
        {"single, bonus", 3, 0, false, "", 1000, 1000, 0, "250,00"},
        {"single, classification", 6, 0, false, "", 1000, 1000, 0, "250,00"},
        {"single, partial: the general total", 0, 0, false, "", 1000, 1000, 0, "900,00"},
        {"grouped: the discount total", 0, 1, true, "", 1000, 1000, 0, "300,00"},
        {"grouped: the value less the abatement", 0, 1, true, "", 1000, 320, 40, "280,00"},
        {"composition O: overprice rounded half up", 0, 1, false, "O", 1000, 1000, 0, "10,13"},
        {"composition O on a grouped order", 0, 0, true, "O", 1000, 1000, 0, "10,13"},
    };
    for (const Caso& c : casos) {
        // Each case starts from a fresh copy of the totals, so no setting leaks from one row into
        // the next.
        DevolucaoInstrucao d = base;
        d.modalidade = c.modalidade;
        d.abrangencia = c.abrangencia;
        d.agrupado = c.agrupado;
        d.composicao = QString::fromLatin1(c.composicao);
        EXPECT_EQ(receivables::ComplementoDevolucao(d, c.valorAberto, c.valor, c.abatimento), QString::fromLatin1(c.esperado))
            << c.nome;
    }
    // In spite of its name the function rounds to two places, half up: 10.124 falls to 10.12 and
    // 10.125 rises to 10.13. The double nearest 2.675 lies slightly below it, so the expected 2.68
    // demands rounding by the decimal value, not by the exact binary one.
    for (const auto& [v, r] : {std::pair{10.124, 10.12}, std::pair{10.125, 10.13}, std::pair{0.005, 0.01}, std::pair{7.0, 7.0},
                               std::pair{2.675, 2.68}})
        EXPECT_DOUBLE_EQ(receivables::Truncar(v), r) << v;
}

// Modality, scope and the weight-break flag choose a pair of codes, and the species picks one of
// the pair: the first for an electronic species, the second for another.
TEST(InstrucaoTituloRegras, InstructionASpeciesPresetsInAReturn)
{
    // Every code is distinct, so a wrong branch cannot pass by returning an equal number.
    receivables::ParametrosFinanceirosInstrucao p;
    p.codigoInstrucaoParcial = 11;
    p.instrucaoParcialDeposito = 12;
    p.codigoInstrucaoIntegral = 21;
    p.instrucaoIntegralDeposito = 22;
    p.classificacaoComEnvio = 31;
    p.classificacaoSemEnvio = 32;
    p.devolucaoOutraVendaCEnvio = 41;
    p.devolucaoOutraVendaSEnvio = 42;
    struct Caso {
        int modalidade, abrangencia;
        bool quebraPeso;
        int eletronica, outra; // expected codes for an electronic species and for another
    };
    // The weight-break flag wins over the scope: modality 0 with scope 0 gives 11 or 12, but 31 or
    // 32 once the flag is set, the same pair as modality 6. Modalities 0 and 1 share their codes,
    // scope 1 moves them to 21 or 22, and modality 3 presets nothing, which reads as 0.
    const Caso casos[] = {
        {6, 0, false, 31, 32}, {0, 0, true, 31, 32}, {0, 0, false, 11, 12}, {1, 0, false, 11, 12},
        {0, 1, false, 21, 22}, {1, 1, false, 21, 22}, {8, 0, false, 41, 42}, {3, 0, false, 0, 0},
    };
    for (const Caso& c : casos) {
        DevolucaoInstrucao d;
        d.modalidade = c.modalidade;
        d.abrangencia = c.abrangencia;
        d.quebraPeso = c.quebraPeso;
        EXPECT_EQ(receivables::InstrucaoPorEspecie(p, d, true).toInt(), c.eletronica) << c.modalidade;
        EXPECT_EQ(receivables::InstrucaoPorEspecie(p, d, false).toInt(), c.outra) << c.modalidade;
    }
}

// Owns the window under test and gives the window tests their shared steps. A test opens the
// window once, in one of the two modes, and keeps the returned reference, which stays valid until
// TearDown.
class InstrucaoTituloTest : public TituloReceberTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the script adds its rows to what that has prepared.
        TituloReceberTest::SetUp();
        carregaFixture("fixture_instrucao.sql");
    }
    void TearDown() override
    {
        // The window goes before the base is torn down, so that it is not destroyed after the
        // fixture it was running on.
        janela_.reset();
        TituloReceberTest::TearDown();
    }
    TF_Instrucao_Titulo& abreLivre()
    {
        // Opened by its menu path, as a user would, so the menu registration is tested too. The
        // factory's result has to be this window's type, or the cast yields null and the next
        // check reports it.
        janela_.reset(dynamic_cast<TF_Instrucao_Titulo*>(CriaJanelaMenu(QString::fromUtf8("Financeiro/Instruções"), nullptr)));
        EXPECT_TRUE(janela_);
        janela_->show();
        return *janela_;
    }
    static void digita(QLineEdit* e, const QString& texto, const std::function<bool()>& saida)
    {
        // setText does not emit editingFinished, so the exit handler that validates the field and
        // loads what depends on it has to be called by hand. Its result is dropped; tests check
        // the effect on the window instead.
        e->setText(texto);
        saida();
    }
    static QList<qlonglong> titulos(TF_Instrucao_Titulo& j)
    {
        QList<qlonglong> r;
        for (int i = 0; i < j.Q_Titulo->recordCount(); ++i)
            r << j.Q_Titulo->valueAt(i, QStringLiteral("Chave")).toLongLong();
        // Sorted so that tests compare which titles are present and do not depend on the grid's
        // own order.
        std::sort(r.begin(), r.end());
        return r;
    }
    // Selects titles by key, not by position, because rows shift when listed titles leave the
    // grid. It relies on the dataset's row number being the grid model's row number.
    static void seleciona(TF_Instrucao_Titulo& j, const QList<qlonglong>& chaves)
    {
        QList<int> linhas;
        for (int i = 0; i < j.Q_Titulo->recordCount(); ++i)
            if (chaves.contains(j.Q_Titulo->valueAt(i, QStringLiteral("Chave")).toLongLong()))
                linhas << i;
        // A fatal assertion in a helper leaves only the helper, so the test itself goes on after
        // this failure.
        ASSERT_FALSE(linhas.isEmpty());
        // The current record moves first and the selection is cleared after it, so a row selected
        // by the move does not join the ones asked for.
        j.Q_Titulo->setRecNo(linhas.first());
        j.gradeTitulos()->clearSelection();
        for (int i : linhas)
            j.gradeTitulos()->selectionModel()->select(j.gradeTitulos()->model()->index(i, 0),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // A full return of order 77 (return 55) with 300.00 of discount, 40.00 + 2.50 of it by title.
    static DevolucaoInstrucao devolucaoIntegral()
    {
        // The limit for a title here is 40 + 2.5 = 42.50, far from the discount total of 300.00;
        // the tests rely on that gap for the closing check.
        DevolucaoInstrucao d;
        d.modalidade = 0;
        d.abrangencia = 1;
        d.totalDesconto = 300;
        d.totalDesconto2 = 40;
        d.totalValorIcmsSt = 2.5;
        d.pedido = 77;
        d.idDevolucao = 55;
        return d;
    }
    // The window in return mode on the order's titles, inside the wizard's transaction.
    TF_Instrucao_Titulo& abreDevolucao(const DevolucaoInstrucao& d)
    {
        // Keys 55 and 77 have to match those in the structure passed in, because confirming
        // relates the new instruction to this return.
        db().adminExec("insert into trelm_ven.devolucao_pedido (id_devolucao_pedido, sequencial_pedido) values (55, 77)");
        janela_ = std::make_unique<TF_Instrucao_Titulo>();
        // The test that opened the window ends this transaction with its own rollback. Until then
        // the rows written are uncommitted, so they are read back through sessao().
        sessao().startTransaction(); // the wizard's
        janela_->PreparaDevolucao(QString(), 77, d, 4, QStringLiteral("CONCEDER ABATIMENTO"));
        janela_->show();
        return *janela_;
    }
    std::unique_ptr<TF_Instrucao_Titulo> janela_;
};

TEST_F(InstrucaoTituloTest, ThreeTitlesWithoutComplementThenConfirmed)
{
    ScriptedDialogs dialogos;
    auto& j = abreLivre();
    // Title 3 is not offered in free mode, so the starting grid has four titles.
    EXPECT_EQ(titulos(j), (QList<qlonglong>{1, 2, 4, 5}));
    digita(j.Edit_Instrucao, QStringLiteral("1"), [&] { return j.Edit_InstrucaoExit(); });
    EXPECT_EQ(j.Lb_Instrucao->text(), QStringLiteral("PROTESTAR"));
    // Instruction 1 does not change the species, so that field stays closed; instruction 3, used
    // in a later test, opens it.
    EXPECT_FALSE(j.Edit_Especie->isEnabled());
    seleciona(j, {1, 2, 5});
    // One dialog serves the three selected titles, and the note typed in it is stored on each of
    // them. The complement is fixed at "." because this instruction takes no argument.
    dialogos.modal([](QDialog& d) {
        auto& detalhe = dynamic_cast<TF_Instrucao_Titulo_Detalhe&>(d);
        EXPECT_FALSE(detalhe.DBEdit1->isEnabled());
        EXPECT_EQ(detalhe.DBEdit1->text(), QStringLiteral("."));
        detalhe.DBMemo1->setPlainText(QStringLiteral("protesto em lote"));
        detalhe.B_OK->click();
    }, QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    j.b_adiciona->click();
    ASSERT_EQ(j.Q_Instrucao->recordCount(), 3);
    // The sum of titles 1, 2 and 5: 100,00 + 10,50 + 1234,50.
    EXPECT_EQ(j.LbTotal->text(), QStringLiteral("1345,00")); // no thousands mark
    // The listed titles leave the title grid.
    EXPECT_EQ(titulos(j), (QList<qlonglong>{4}));
    EXPECT_TRUE(j.b_confirmar->isEnabled());

    dialogos.ok(QStringLiteral("Operação confirmada !"));
    j.b_confirmar->click();
    // The rows are folded into one text ordered by title, so a missing, extra or altered row shows
    // in a single comparison. The last part proves that a user was recorded, without tying the
    // test to a name.
    EXPECT_EQ(valor("select string_agg(sequencial_titulo_receber || ':' || codigo_instrucao_cobranca || ':' || complemento || ':' || "
                    "observacao || ':' || (usuario is not null), ' ' order by sequencial_titulo_receber) from trelm_fin.instrucao_titulo"),
              "1:1:.:protesto em lote:true 2:1:.:protesto em lote:true 5:1:.:protesto em lote:true");
    // Confirming empties the list, the total and the instruction field, and gives the titles back
    // to the grid, since being in the list was all that kept them out.
    EXPECT_EQ(j.LbTotal->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j.Q_Instrucao->recordCount(), 0);
    EXPECT_FALSE(j.b_confirmar->isEnabled());
    EXPECT_TRUE(j.Edit_Instrucao->text().isEmpty());
    EXPECT_EQ(titulos(j), (QList<qlonglong>{1, 2, 4, 5}));

    // The next add starts from zero.
    digita(j.Edit_Instrucao, QStringLiteral("1"), [&] { return j.Edit_InstrucaoExit(); });
    // Only title 4 is added, so 250,00 proves that the total did not carry over the 1345,00 of the
    // confirmed batch.
    seleciona(j, {4});
    dialogos.modal([](QDialog& d) { dynamic_cast<TF_Instrucao_Titulo_Detalhe&>(d).B_OK->click(); },
                   QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    j.b_adiciona->click();
    EXPECT_EQ(j.LbTotal->text(), QStringLiteral("250,00"));
    // Remove takes the row and its value off.
    j.b_remove->click();
    EXPECT_EQ(j.LbTotal->text(), QStringLiteral("0,00"));
    // With the last row gone there is nothing left to remove, so the button closes with it.
    EXPECT_FALSE(j.b_remove->isEnabled());
}

TEST_F(InstrucaoTituloTest, DateComplementCheckedAndCancelAddsNothing)
{
    ScriptedDialogs dialogos;
    auto& j = abreLivre();
    // Instruction 2 takes a date as its complement. The date is typed as text, while the separate
    // date field stays closed and shows the server's day.
    digita(j.Edit_Instrucao, QStringLiteral("2"), [&] { return j.Edit_InstrucaoExit(); });
    seleciona(j, {1});
    dialogos.modal([&](QDialog& d) {
        auto& detalhe = dynamic_cast<TF_Instrucao_Titulo_Detalhe&>(d);
        EXPECT_TRUE(detalhe.DBEdit1->isEnabled());
        EXPECT_FALSE(detalhe.DBDateEdit1->isEnabled());
        EXPECT_EQ(detalhe.DBDateEdit1->date(), DataServidor().date());
        // February 2024 has 29 days, so this text has the right shape but is no date. The refusal
        // has to leave the dialog open for the correction that follows.
        detalhe.DBEdit1->setText(QStringLiteral("31/02/2024"));
        // Queued inside the running dialog because the message is raised by the click on the next
        // line, before the outer dialog has ended.
        dialogos.ok(QStringLiteral("Data inválida. Por favor, verifique!"));
        detalhe.B_OK->click();
        EXPECT_TRUE(detalhe.isVisible());
        detalhe.DBEdit1->setText(QStringLiteral("15/03/2026"));
        detalhe.B_OK->click();
    }, QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    j.b_adiciona->click();
    ASSERT_EQ(j.Q_Instrucao->recordCount(), 1);
    EXPECT_EQ(j.Q_Instrucao->fieldByName(QStringLiteral("COMPLEMENTO")).asString(), QStringLiteral("15/03/2026"));

    seleciona(j, {2});
    // Cancelling must leave both the list and the total untouched: they stay at one row and
    // 100,00, where adding title 2 would have given 110,50.
    dialogos.modal([](QDialog& d) { dynamic_cast<TF_Instrucao_Titulo_Detalhe&>(d).B_Cancela->click(); },
                   QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    j.b_adiciona->click();
    EXPECT_EQ(j.Q_Instrucao->recordCount(), 1);
    EXPECT_EQ(j.LbTotal->text(), QStringLiteral("100,00"));
}

TEST_F(InstrucaoTituloTest, SpeciesChangeChecksTheAccountAndRecomputesInterestAndFine)
{
    ScriptedDialogs dialogos;
    auto& j = abreLivre();
    digita(j.Edit_Instrucao, QStringLiteral("3"), [&] { return j.Edit_InstrucaoExit(); });
    ASSERT_TRUE(j.Edit_Especie->isEnabled());
    // A species without bank: nothing is added.
    digita(j.Edit_Especie, QStringLiteral("3"), [&] { return j.Edit_EspecieExit(); });
    // isVisibleTo asks whether the panel itself is hidden within the window, so the answer does
    // not depend on the window being on screen.
    EXPECT_TRUE(j.pnlContaCorrente->isVisibleTo(&j));
    j.EdtEmpresaLocal->setText(QStringLiteral("1"));
    j.EdtContaCorrente->setText(QStringLiteral("111-1"));
    // This selection also serves the successful add further down, because the refused add leaves
    // title 1 in the grid.
    seleciona(j, {1});
    dialogos.ok(QStringLiteral("Banco não informado na Epécie de Cobrança!"));
    j.b_adiciona->click();
    EXPECT_EQ(j.Q_Instrucao->recordCount(), 0);

    digita(j.Edit_Especie, QStringLiteral("2"), [&] { return j.Edit_EspecieExit(); });
    struct Caso {
        const char* local;
        const char* numero;
        const char* mensagem; // empty: accepted
        const char* conta;
    };
    // Each row breaks one condition at a time. The accepted account 111-1 has to stay last: its
    // company and number remain in the fields, and the add after the loop takes them, which is
    // where the stored account 701 comes from.
    const Caso casos[] = {
        {"", "111-1", "Informe a Empresa Local!", ""},
        {"1", "", "Conta Corrente não Informada!", ""},
        {"1", "999-9", "Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!", ""},
        {"1", "333-3", "", "CONTA DA MATRIZ"},  // a company listing the local one as its branch
        {"1", "111-1", "", "CONTA DA EMPRESA"},
    };
    for (const Caso& c : casos) {
        j.EdtEmpresaLocal->setText(QString::fromLatin1(c.local));
        j.EdtContaCorrente->setText(QString::fromUtf8(c.numero));
        if (*c.mensagem)
            dialogos.ok(QString::fromUtf8(c.mensagem));
        // The check returns true when the account is accepted. On a refusal it also raises the
        // queued message, so both the result and the text are tested.
        EXPECT_EQ(j.VerificaContaCorrente(false), !*c.mensagem) << c.numero;
        if (!*c.mensagem) {
            EXPECT_EQ(j.LbContaCorrente->text(), QString::fromLatin1(c.conta));
            EXPECT_EQ(j.LbBanco->text(), QStringLiteral("1 - BANCO UM"));
        }
    }
    // No dialog for a species change: the complement is the species.
    j.b_adiciona->click();
    ASSERT_EQ(j.Q_Instrucao->recordCount(), 1);
    EXPECT_EQ(j.Q_Instrucao->fieldByName(QStringLiteral("COMPLEMENTO")).asString(), QStringLiteral("2"));
    dialogos.ok(QStringLiteral("Operação confirmada !"));
    j.b_confirmar->click();
    // The stored complement is the code of the new species, the note defaults to "." as no dialog
    // was shown to type one, and the account is kept by its key, not by its number.
    EXPECT_EQ(valor("select complemento || ':' || observacao || ':' || sequencial_conta_corrente from trelm_fin.instrucao_titulo"),
              "2:.:701");
    // A manual title moved to a bank's species: the daily percentage (METODO_C) and the fine as an amount.
    EXPECT_EQ(valor("select mora_diaria || ':' || multa from trelm_fin.titulo_receber where sequencial_titulo_receber = 1"),
              "0.33:2");
    // The account belongs to the confirmed batch, so its panel is hidden again once the batch is
    // stored.
    EXPECT_FALSE(j.pnlContaCorrente->isVisibleTo(&j));
}

TEST_F(InstrucaoTituloTest, AFailingInsertLeavesNothingAndKeepsTheList)
{
    ScriptedDialogs dialogos;
    auto& j = abreLivre();
    digita(j.Edit_Instrucao, QStringLiteral("4"), [&] { return j.Edit_InstrucaoExit(); });
    seleciona(j, {1});
    dialogos.modal([](QDialog& d) {
        auto& detalhe = dynamic_cast<TF_Instrucao_Titulo_Detalhe&>(d);
        // A valid amount for title 1, so that one row of the batch could be stored if the two were
        // not treated as a unit.
        detalhe.DBEdit1->setText(QStringLiteral("10,00"));
        detalhe.B_OK->click();
    }, QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    j.b_adiciona->click();
    seleciona(j, {2});
    dialogos.modal([&](QDialog& d) {
        auto& detalhe = dynamic_cast<TF_Instrucao_Titulo_Detalhe&>(d);
        // The dialog refuses a negative amount but lets "dez" through, which is how a row that the
        // database will reject gets into the list.
        detalhe.DBEdit1->setText(QStringLiteral("-5"));
        dialogos.ok(QStringLiteral("Não são permitidos valores negativos!"));
        detalhe.B_OK->click();
        // A text the database cannot read as an amount fails on confirming.
        detalhe.DBEdit1->setText(QStringLiteral("dez"));
        detalhe.B_OK->click();
    }, QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    j.b_adiciona->click();
    ASSERT_EQ(j.Q_Instrucao->recordCount(), 2);
    // No text is given, so the test does not depend on the wording of the database's error.
    dialogos.ok(); // the database's error
    j.b_confirmar->click();
    // Title 1 has neither an instruction nor an abatement, though its own row was valid: the
    // failure of title 2 undoes the whole batch. The list stays at two rows and can still be
    // confirmed, so nothing has to be typed again.
    EXPECT_EQ(valor("select count(*) from trelm_fin.instrucao_titulo"), "0");
    EXPECT_EQ(valor("select coalesce(abatimento, 0) from trelm_fin.titulo_receber where sequencial_titulo_receber = 1"), "0");
    EXPECT_EQ(j.Q_Instrucao->recordCount(), 2);
    EXPECT_TRUE(j.b_confirmar->isEnabled());
}

TEST_F(InstrucaoTituloTest, SearchAndSearchAndInclude)
{
    ScriptedDialogs dialogos;
    auto& j = abreLivre();
    ASSERT_EQ(j.ComboBox1->currentText(), QStringLiteral("Favorecido"));
    // "Contendo" with an empty text: every title with a payee.
    j.B_Pesquisa->click();
    EXPECT_EQ(titulos(j), (QList<qlonglong>{1, 2, 4, 5}));
    // A quote in the text is a value, not SQL.
    // Typed in upper case whatever case the search compares in.
    j.RadioMinuscula->setChecked(true);
    j.Word_Search->clear();
    // Sent as key presses, not with setText, so that the field's handling of typed characters
    // takes part. The apostrophe in the payee's name would end an SQL text if it were pasted into
    // the statement.
    QTest::keyClicks(j.Word_Search, QStringLiteral("d'avila"));
    EXPECT_EQ(j.Word_Search->text(), QStringLiteral("D'AVILA"));
    j.RadioMaiuscula->setChecked(true);
    j.B_Pesquisa->click();
    EXPECT_EQ(titulos(j), (QList<qlonglong>{4}));
    j.ComboBox1->setCurrentIndex(j.ComboBox1->findText(QStringLiteral("Numero")));
    j.ComboBox2->setCurrentIndex(j.ComboBox2->findText(QStringLiteral("=")));
    // This is the number printed on title 2, not its key; the two are easily confused in the
    // checks below.
    j.Word_Search->setText(QStringLiteral("1002"));
    j.B_Pesquisa->click();
    EXPECT_EQ(titulos(j), (QList<qlonglong>{2}));

    // Search and include: the found titles go to the list and accumulate in the grid's base.
    digita(j.Edit_Instrucao, QStringLiteral("1"), [&] { return j.Edit_InstrucaoExit(); });
    dialogos.modal([](QDialog& d) { dynamic_cast<TF_Instrucao_Titulo_Detalhe&>(d).B_OK->click(); },
                   QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    // Searches and then adds what was found in one click, so the instruction dialog opens without
    // a selection being made.
    j.SpeedButton2->click();
    EXPECT_EQ(j.Q_Instrucao->recordCount(), 1);
    j.Word_Search->setText(QStringLiteral("1001"));
    dialogos.modal([](QDialog& d) { dynamic_cast<TF_Instrucao_Titulo_Detalhe&>(d).B_OK->click(); },
                   QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    j.SpeedButton2->click();
    EXPECT_EQ(j.Q_Instrucao->recordCount(), 2);
    // Key 0 of this table holds the titles already listed, by their keys. Title 2 was included
    // before title 1, but the query sorts them, so the rows read 1 and 2 and 1 * 10 + 2 gives 12.
    const db::Result chave0 = sessao().execute(QStringLiteral("SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO"));
    ASSERT_EQ(chave0.rowCount(), 2);
    EXPECT_EQ(chave0.value(0, 0).toInt() * 10 + chave0.value(1, 0).toInt(), 12);
    EXPECT_EQ(j.LbTotal->text(), QStringLiteral("110,50"));
}

TEST_F(InstrucaoTituloTest, ReturnModeRelatesKeysAndClosingDeletesOnlyItsOwn)
{
    // An older full-return instruction on the order's title 2 stays whatever the window does.
    db().adminExec("insert into trelm_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, "
                   "codigo_instrucao_cobranca, complemento) values (9001, 2, 4, '5,00')");
    // Brings the title's abatement into line with the 5,00 of the older instruction, which also
    // counts in the total compared on closing.
    db().adminExec("update trelm_fin.titulo_receber set abatimento = 5 where sequencial_titulo_receber = 2");
    ScriptedDialogs dialogos;
    const DevolucaoInstrucao d = devolucaoIntegral();
    auto& j = abreDevolucao(d);
    // The grid is limited to the order's two titles, the instruction comes already filled in, and
    // searching is closed so that no title from outside the order can be added.
    EXPECT_EQ(titulos(j), (QList<qlonglong>{1, 2}));
    EXPECT_EQ(j.Edit_Instrucao->text(), QStringLiteral("4"));
    EXPECT_FALSE(j.B_Pesquisa->isEnabled());
    seleciona(j, {1});
    dialogos.modal([](QDialog& d) {
        auto& detalhe = dynamic_cast<TF_Instrucao_Titulo_Detalhe&>(d);
        // The return's limit, 40 + 2.50, since title 1 owes more than that.
        EXPECT_EQ(detalhe.DBEdit1->text(), QStringLiteral("42,50"));
        detalhe.B_OK->click();
    }, QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    j.b_adiciona->click();
    dialogos.ok(QStringLiteral("Operação confirmada !"));
    j.b_confirmar->click();
    // Key 5 and the relation to the return; the title leaves the grid.
    EXPECT_EQ(titulos(j), (QList<qlonglong>{2}));
    EXPECT_EQ(sessao().execute(QStringLiteral("SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 5")).value(0, 0).toLongLong(), 1);
    // The window remembers the keys of the instructions it has stored; closing uses them to tell
    // its own rows from older ones.
    ASSERT_EQ(j.instrucoesGravadas().size(), 1u);
    const qlonglong nova = j.instrucoesGravadas().front();
    EXPECT_EQ(sessao()
                  .execute(QStringLiteral("SELECT ID_DEVOLUCAO_PEDIDO FROM TRELM_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_INSTRUCAO = :I"),
                           db::Params().set(QStringLiteral("I"), nova, db::FieldType::Float))
                  .value(0, 0)
                  .toInt(),
              55);
    // 42.50 + 5.00 differ from the return's 300.00: No deletes this window's instruction only.
    dialogos.no(QStringLiteral("Valor da Instrução (R$ 47,50) não confere com o Valor Total da Devolução (R$ 300,00). Deseja Continuar!"));
    j.close();
    // Answering No keeps the window open. The one remaining instruction is number 9001, and the
    // new row's relation to the return has gone with it.
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(sessao().execute(QStringLiteral("SELECT COUNT(*) FROM TRELM_FIN.INSTRUCAO_TITULO")).value(0, 0).toInt(), 1);
    EXPECT_EQ(sessao().execute(QStringLiteral("SELECT COUNT(*) FROM TRELM_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO")).value(0, 0).toInt(), 0);
    // The same question comes back with what is left, 5,00, and Yes closes the window in spite of
    // the difference. Part of the message is enough to match it.
    dialogos.yes(QStringLiteral("R$ 5,00"));
    j.close();
    EXPECT_FALSE(j.isVisible());
    sessao().rollback();
}

// Two titles in return mode: each keeps the complement the return gives it (the first's amount
// would exceed what the second owes), and the dialog shows the first's read-only, so what is
// confirmed is what is stored.
TEST_F(InstrucaoTituloTest, ReturnModeTwoTitlesKeepTheirOwnComplements)
{
    ScriptedDialogs dialogos;
    const DevolucaoInstrucao d = devolucaoIntegral();
    auto& j = abreDevolucao(d);
    seleciona(j, {1, 2});
    dialogos.modal([](QDialog& w) {
        auto& detalhe = dynamic_cast<TF_Instrucao_Titulo_Detalhe&>(w);
        EXPECT_TRUE(detalhe.DBEdit1->isReadOnly());
        detalhe.B_OK->click();
    }, QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    j.b_adiciona->click();
    // One dialog was queued for two titles, so nothing left over shows that it opened, and that it
    // opened once.
    EXPECT_EQ(dialogos.remaining(), 0);
    QMap<qlonglong, QString> complementos;
    for (int i = 0; i < j.Q_Instrucao->recordCount(); ++i)
        complementos[j.Q_Instrucao->valueAt(i, QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).toLongLong()] =
            j.Q_Instrucao->valueAt(i, QStringLiteral("COMPLEMENTO")).toString();
    const double aberto2 = sessao().execute(QStringLiteral("SELECT TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(2) FROM DUAL")).value(0, 0).toDouble();
    // Guards the test's own premise: if title 2 owed 42,50 or more, both titles would get the same
    // complement and a shared one would go unnoticed.
    ASSERT_LT(aberto2, 42.5);
    EXPECT_EQ(complementos.value(1), QStringLiteral("42,50"));
    // Expected from the open value, which is below the limit. The value 10.50 and the abatement 0
    // have no effect here, as they matter to grouped orders and this return is not one.
    EXPECT_EQ(complementos.value(2), receivables::ComplementoDevolucao(d, aberto2, 10.50, 0));
    EXPECT_EQ(complementos.size(), 2);
    sessao().rollback();
}

} // namespace
} // namespace trelm::test
