// The payment-line editors: the settlement detail's member through the detail of the demo's
// settlement 206 (order 2005, slaughtered on the order's date), the other three on a plain query
// of TRELM_PEC.ACERTO_FORMA_PAGAMENTO with a stand-in host.

#include "framework/trelm/Database1.h"
#include "invoicing/U_AcertoDetalheItem.h"
#include "invoicing/U_CalculoDetalheAcertoFormaPagamento.h"
#include "invoicing/U_DetalheAcertoFormaPagamento.h"
#include "invoicing/U_DetalheAcertoFormaPagamentoSituacao.h"
#include "tests/invoicing/ItemDetalheFixture.h"

#include <QDateEdit>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

// Checks how typing a form code, a percentage or a value on a payment line fills its other fields,
// with an in-memory host supplying the settlement's context. A test puts a new or stored row of a
// dataset in edit, builds an editor over it, sets a field, then fires the exit handler directly or
// by real key presses, and reads the result back from the row. Editor and test share that dataset,
// so the row must be in insert or edit state before a handler runs, and it is cancelled at the end
// to leave nothing for the next case.
struct Hospede : HospedeFormaPagamento {
    QVariant Empresa() const override { return 2; }
    // The same key is fixed in the SQL of `linhas_` and in the stored line one test inserts, so
    // the three must change together.
    QVariant IdAcerto() const override { return 9990; }
    double ValorLiquido() const override { return valorLiquido; }
    QString SituacaoPagamento() const override { return situacao; }
    bool CompraTransferencia() const override { return transferencia; }
    // Expected as the proposed account only in the case that sets `transferencia`.
    double EmpenhoTransferencia() const override { return 41020006; }
    // Base of the percentage arithmetic: with 1000, a share of 30 gives 300 and a typed value of
    // 250 gives 25 %.
    double valorLiquido = 1000;
    // "N" while a line is being included; the test that changes a stored line switches it to "A".
    QString situacao = QStringLiteral("N");
    bool transferencia = false;
};

// Adds to the settlement fixture an empty line query and the host. Tests that need a real detail
// window still open it through the inherited helpers.
class FormaPagamentoEditoresTest : public test::ItemDetalheTest {
protected:
    void SetUp() override
    {
        // Has to come first: the inserts and the query below need the database and session it
        // prepares.
        ItemDetalheTest::SetUp();
        // Forms of ten and eleven days besides the demo's 15, 30, cash and typed date (99).
        db().adminExec("insert into trelm_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, tipo) values"
                       " (910, '10 DIAS', 10, 'PR'), (911, '11 DIAS', 11, 'PR')");
        linhas_ = std::make_unique<dataset::Query>(&Database1());
        linhas_->setSql("SELECT AFP.* FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO AFP WHERE AFP.ID_ACERTO = 9990");
        // Edits stay in the query's cache; the tests cancel their rows and apply none of them.
        linhas_->setCachedUpdates(true);
        linhas_->open();
    }
    void TearDown() override
    {
        // The query runs on the shared session, so it is released before the base class takes its
        // environment down.
        linhas_.reset();
        ItemDetalheTest::TearDown();
    }
    // Asks the database for its current date instead of using the client's clock, because the due
    // dates are expected to count from the database's day.
    QDate hojeMais(int dias) { return QDate::fromString(QString::fromStdString(valor("select to_char(current_date + " + std::to_string(dias) + ", 'YYYY-MM-DD')")), Qt::ISODate); }
    static QVariant campo(dataset::Query& q, const char* nome) { return q.fieldByName(nome).value(); }
    std::unique_ptr<dataset::Query> linhas_;
    Hospede hospede_;
};

TEST_F(FormaPagamentoEditoresTest, DueDatesAndAccountsOfTheOtherMembers)
{
    dataset::Query& q = *linhas_;
    // Code 999 belongs to no form yet still gets an account, so the account and the due date are
    // checked separately. Form 1 has 15 days in the demo data.
    const struct {
        int forma;
        bool transferencia;
        double conta;  // 0: none proposed
        int dias;      // -1: a code of no form, whose due date stays untouched
    } casos[] = {{910, false, 41020001, 10}, {911, false, 41020002, 11}, {1, true, 41020006, 15}, {999, false, 41020001, -1}};
    // The settlements of an order: database date + days, the proposed account.
    for (const auto& c : casos) {
        hospede_.transferencia = c.transferencia;
        // Built anew in each round, so the label and the enabled state of the date field are not
        // left over from the previous code.
        TF_AcertoDetalheItem e(&q, hospede_, nullptr);
        q.insert();
        q.fieldByName("CODIGO_FORMA_PAGAMENTO").setValue(c.forma);
        e.DBEdit1Exit();
        if (c.dias < 0) {
            EXPECT_TRUE(campo(q, "DATA").isNull());
            EXPECT_TRUE(e.L_FormaPagamento->text().isEmpty());
        } else {
            EXPECT_EQ(campo(q, "DATA").toDate(), hojeMais(c.dias)) << c.forma;
            // A form with a fixed number of days locks the date; form 99 below is the one that
            // leaves it open.
            EXPECT_FALSE(e.DBDateEdit1->isEnabled());
        }
        EXPECT_EQ(campo(q, "CODIGO_EMPENHO").toDouble(), c.conta) << c.forma;
        // The percentage fills an empty value, rounded.
        q.fieldByName("PERCENTAGEM").setValue(33.333);
        // The value is still empty here because the row is new: 33.333 % of 1000 gives 333.33.
        e.DBEdit3Exit();
        EXPECT_DOUBLE_EQ(campo(q, "VALOR").toDouble(), 333.33);
        // Drops the row, so the next code starts with no date, account or value.
        q.cancel();
    }
    // The recalculation's member proposes no account; form 99 keeps the date editable.
    {
        TF_CalculoDetalheAcertoFormaPagamento e(&q, hospede_, nullptr);
        q.insert();
        q.fieldByName("CODIGO_FORMA_PAGAMENTO").setValue(2);
        e.DBEdit1Exit();
        EXPECT_EQ(campo(q, "DATA").toDate(), hojeMais(30));
        EXPECT_TRUE(campo(q, "CODIGO_EMPENHO").isNull());
        // Typed over form 2 on the same row, which already has a due date; only the unlocking of
        // the date field is checked.
        q.fieldByName("CODIGO_FORMA_PAGAMENTO").setValue(99);
        e.DBEdit1Exit();
        EXPECT_TRUE(e.DBDateEdit1->isEnabled());
        q.cancel();
    }
}

TEST_F(FormaPagamentoEditoresTest, EachMemberTagsItsStatements)
{
    dataset::Query& q = *linhas_;
    // Three editors can share one query here because only their own statements are read and no row
    // is edited.
    TF_DetalheAcertoFormaPagamentoSituacao real(&q, hospede_, nullptr);
    TF_AcertoDetalheItem ordem(&q, hospede_, nullptr);
    TF_CalculoDetalheAcertoFormaPagamento pauta(&q, hospede_, nullptr);
    EXPECT_TRUE(real.Q_EspecieTitulo->sqlText().contains("/*PRG# 3313*/"));
    EXPECT_TRUE(ordem.Q_EspecieTitulo->sqlText().contains("/*PRG# 7347*/"));
    // Searches for the bare word, so a tag with any number would fail.
    EXPECT_FALSE(pauta.Q_EspecieTitulo->sqlText().contains("PRG"));
}

// Goes through real focus and key events, unlike the tests that call the exit handler themselves,
// so it also covers the typed text reaching the field before the handler reads it.
TEST_F(FormaPagamentoEditoresTest, APaymentCodeTypedOnceAndLeftWithTabGivesItsDueDate)
{
    dataset::Query& q = *linhas_;
    TF_AcertoDetalheItem e(&q, hospede_, nullptr);
    e.show();
    e.activateWindow();
    // Qt gives keyboard focus only to a widget of the active window; without this the field might
    // get no focus events, and leaving it would trigger nothing.
    QApplication::setActiveWindow(&e);
    q.insert();
    for (const int forma : {910, 911}) {
        e.DBEdit1->setFocus();
        QApplication::processEvents();
        // Selects the old code so that typing replaces it; in the second round the field already
        // holds 910.
        QTest::keyClick(e.DBEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e.DBEdit1, QString::number(forma));
        QTest::keyClick(e.DBEdit1, Qt::Key_Tab);
        QApplication::processEvents();
        // The codes were chosen so that code minus 900 is the number of days: 910 gives 10, 911
        // gives 11. The second round also shows that an earlier due date is overwritten.
        EXPECT_EQ(campo(q, "DATA").toDate(), hojeMais(forma - 900)) << forma;
    }
    q.cancel();
}

TEST_F(FormaPagamentoEditoresTest, TheRealSettlementsMemberKeepsOneHundredPercent)
{
    db().adminExec("insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, percentagem, valor,"
                   " situacao_pagamento) values (9991, 9990, 70, 700, 'R')");
    // The query was opened before this line existed, so it must be read again to take the stored
    // 70 % into account.
    linhas_->refresh();
    dataset::Query& q = *linhas_;
    TF_DetalheAcertoFormaPagamentoSituacao e(&q, hospede_, nullptr);
    test::ScriptedDialogs dialogos;
    // Including: 70 % stored, 40 % more is refused and leaves the value empty; 30 % fills it.
    q.insert();
    q.fieldByName("PERCENTAGEM").setValue(40);
    // Queued before the handler runs, because the message opens inside it: 70 + 40 = 110.
    dialogos.ok("Porcentagem não deve ultrapassar a 100% !");
    e.DBEdit3Exit();
    EXPECT_TRUE(campo(q, "VALOR").isNull());
    q.fieldByName("PERCENTAGEM").setValue(30);
    // 70 + 30 is exactly 100, which is accepted; the limit itself is allowed.
    e.DBEdit3Exit();
    EXPECT_DOUBLE_EQ(campo(q, "VALOR").toDouble(), 300);
    q.cancel();
    // Changing the stored line: its own 70 % leaves the sum first; a typed value sets the percentage.
    hospede_.situacao = QStringLiteral("A");
    ASSERT_TRUE(q.locate("ID_ACERTO_FORMA_PAGAMENTO", 9991));
    q.edit();
    // Must precede the new percentage, as entering the field would: with the stored 70 still
    // counted, 100 more would be refused.
    e.DBEdit3Enter();
    q.fieldByName("PERCENTAGEM").setValue(100);
    e.DBEdit3Exit();
    q.fieldByName("VALOR").setValue(250);
    // The reverse direction: 250 of 1000 is 25 %, replacing the 100 typed before.
    e.DBEdit4Exit();
    EXPECT_DOUBLE_EQ(campo(q, "PERCENTAGEM").toDouble(), 25);
    q.cancel();
    // Shows that the one queued message was really displayed.
    EXPECT_EQ(dialogos.remaining(), 0);
}

TEST_F(FormaPagamentoEditoresTest, TheRealSettlementsMemberFillsTheValueInWholeCents)
{
    // A typed share that falls between cents: the line becomes a payable of whole cents.
    dataset::Query& q = *linhas_;
    TF_DetalheAcertoFormaPagamentoSituacao e(&q, hospede_, nullptr);
    e.show();
    e.activateWindow();
    QApplication::setActiveWindow(&e);
    q.insert();
    e.DBEdit3->setFocus();
    QApplication::processEvents();
    // Typed with a decimal comma, as a user would, so the conversion of the text is covered too.
    QTest::keyClicks(e.DBEdit3, QStringLiteral("12,3456"));
    QTest::keyClick(e.DBEdit3, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(campo(q, "PERCENTAGEM").toDouble(), 12.3456);
    // 12.3456 % of 1000 is 123.456, rounded up to 123.46, while the percentage keeps its four
    // decimals.
    EXPECT_DOUBLE_EQ(campo(q, "VALOR").toDouble(), 123.46);
    q.cancel();
}

TEST_F(FormaPagamentoEditoresTest, TheDetailsMemberCountsFromTheSlaughterOrTheSettlementDate)
{
    db().adminExec("update trelm_pec.parametros set permite_alterar_titulos_fat = 1");
    const QDate abate = QDate::fromString(QString::fromStdString(valor("select to_char(data_abate, 'YYYY-MM-DD') from trelm_pec.ordem_compra_gado"
                                                                        " where id_ordem_compra_gado = 2005")), Qt::ISODate);
    const QDate acerto = QDate::fromString(QString::fromStdString(valor("select to_char(data, 'YYYY-MM-DD') from trelm_pec.acerto"
                                                                         " where id_acerto = 206")), Qt::ISODate);
    // Qt numbers Saturday 6 and Sunday 7, and both move to Monday. A Friday plus 15 days is a
    // Saturday, so it ends 17 days on. Holidays are not considered.
    auto diaUtil = [](QDate d) { return d.dayOfWeek() == 6 ? d.addDays(2) : d.dayOfWeek() == 7 ? d.addDays(1) : d; };
    TF_FaturamentoDetalhe& h = abreFilial(2005);
    // "A" counts from the slaughter date, "D" from the settlement's date.
    for (const char* regra : {"A", "D"}) {
        db().adminExec(std::string("update trelm_pec.parametros set forma_calculo_vencimento = '") + regra + "'");
        // The header window is already open, so it has to read the changed rule again before the
        // detail is opened.
        h.Q_Parametros->refresh();
        ASSERT_TRUE(posicionaAcerto(206));
        comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
            ASSERT_TRUE(d.Q_AcertoNotaFiscal->locate("ID_ACERTO_NOTA_FISCAL", 2064));
            // This member takes the detail window itself in place of a host, and works on that
            // window's own payment query.
            TF_DetalheAcertoFormaPagamento e(&d);
            dataset::Query& q = *d.Q_FormaPagamento;
            q.insert();
            q.fieldByName("CODIGO_FORMA_PAGAMENTO").setValue(1);
            e.DBEdit1Exit();
            // Company 2 controls its purchase cash: the date lands on a working day.
            EXPECT_EQ(campo(q, "DATA").toDate(), diaUtil((std::string(regra) == "A" ? abate : acerto).addDays(15))) << regra;
            EXPECT_EQ(campo(q, "CODIGO_EMPENHO").toDouble(), 41020002);
            q.cancel();
        });
    }
}

TEST_F(FormaPagamentoEditoresTest, OnlyTheRecalculationsMemberLeavesTheAccountDescriptionEmpty)
{
    // Each member's host reads its lines with the account's description.
    dataset::Query linhas(&Database1());
    // `linhas_` lacks the "Empenho" column, so this test needs its own query. The left join also
    // keeps lines that have no account.
    linhas.setSql("SELECT AFP.*, EM.DESCRICAO \"Empenho\" FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO AFP"
                  " LEFT JOIN TRELM_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = AFP.CODIGO_EMPENHO WHERE AFP.ID_ACERTO = 9990");
    linhas.setCachedUpdates(true);
    linhas.open();
    const QString descricao = QString::fromStdString(valor("select descricao from trelm_ger.empenho where codigo_empenho = 41020002"));
    // With an empty description, the editors that show it and the one that does not would give the
    // same result.
    ASSERT_FALSE(descricao.isEmpty());
    db().adminExec("update trelm_pec.parametros set permite_alterar_titulos_fat = 1");
    TF_FaturamentoDetalhe& h = abreFilial(2005);
    ASSERT_TRUE(posicionaAcerto(206));
    comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        ASSERT_TRUE(d.Q_AcertoNotaFiscal->locate("ID_ACERTO_NOTA_FISCAL", 2064));
        const struct {
            const char* membro;
            // A factory, so each editor is built only in its turn and destroyed before the next
            // one; the common base class lets one loop drive them all.
            std::function<std::unique_ptr<TCF_DetalheAcertoFormaPagamento>()> cria;
            bool mostra;
        } casos[] = {
            {"settlement detail", [&] { return std::make_unique<TF_DetalheAcertoFormaPagamento>(&d); }, true},
            {"settlement without producer invoice",
             [&] { return std::make_unique<TF_DetalheAcertoFormaPagamentoSituacao>(&linhas, hospede_, nullptr); }, true},
            {"settlements of an order", [&] { return std::make_unique<TF_AcertoDetalheItem>(&linhas, hospede_, nullptr); }, true},
            {"recalculation over the tax price list",
             [&] { return std::make_unique<TF_CalculoDetalheAcertoFormaPagamento>(&linhas, hospede_, nullptr); }, false},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.membro);
            const std::unique_ptr<TCF_DetalheAcertoFormaPagamento> e = c.cria();
            // Asked of the editor because the dataset differs: the detail's own payment query for
            // the first case, `linhas` for the others.
            dataset::Query& q = *e->Linhas();
            q.insert();
            q.fieldByName("CODIGO_EMPENHO").setValue(41020002);
            e->DBEdit2Exit();
            EXPECT_EQ(e->L_Empenho->text(), c.mostra ? descricao : QString());
            q.cancel();
        }
    });
}

} // namespace
