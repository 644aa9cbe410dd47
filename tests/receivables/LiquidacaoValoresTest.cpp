// What a settlement is worth, in every kind: three titles of one client, one overdue with fine and
// interest, one inside its discount date, one with an abatement, settled through the liquidation
// window by bank, cash, cheque and conversion. The net of each receipt is gross + surcharges -
// discounts, the money that came in (movement, cheque) adds up the nets, a conversion's new title
// takes the open values as they stand, and every title leaves the open list with nothing left open. Then the records a cheque and a new title may not be
// stored without.
#include "tests/receivables/TituloReceberFixture.h"

#include "framework/trelm/U_TRELM.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Recebimento_Titulo_Banco.h"
#include "receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "receivables/U_Recebimento_Titulo_Cheque.h"
#include "receivables/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "receivables/U_Recebimento_Titulo_Conversao.h"
#include "receivables/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace trelm::test {
namespace {

// Drives the settlement window through its own fields and buttons, then reads the outcome back
// from the database as short texts joined with colons and spaces. The fixture puts three titles
// in, and a helper opens the window with them loaded, the kind chosen and the rows selected. Each
// test first queues handlers for the modal dialogs and only then presses the button that opens
// them, since control comes back when the dialog closes. The window belongs to the fixture, so a
// reference to it is good only until the next one is opened or the test is torn down.
class LiquidacaoValoresTest : public TituloReceberTest {
protected:
    void SetUp() override
    {
        TituloReceberTest::SetUp();
        // The base set-up and this fixture run before the titles go in: the insert refers to
        // client 10 and the update to account 501, neither created here, and an update changes
        // only rows that already exist. Due and discount dates count from current_date, so title
        // 21 is ten days late on whatever day the test runs.
        carregaFixture("fixture_recebimento.sql");
        // 21: 1,000.00 ten days late, fine 2 % and 1.50 a day: surcharge 1 = 20.00 + 15.00.
        // 22: 800.00 with 3 % up to five days from now: discount 1 = 24.00.
        // 23: 450.00 with an abatement of 25.00 (open 425.00), booked in discount 2.
        db().adminExec(
            "insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, "
            "codigo_empenho, sequencial_especie_titulo, codigo_especie, numero_titulo, parcela, data_emissao, data_vencimento, "
            "data_vencimento_original, valor, valor_recebido, abatimento, multa, mora_diaria, desconto, data_desconto, codigo_indice, "
            "origem, usuario_criacao) values "
            "(21, 1, 1, 10, 100, 1, 'DUP', 'LV-21', 1, current_date - 40, current_date - 10, current_date - 10, 1000.00, 0, 0, 2, 1.50, "
            " null, null, 1, 'D', 'TESTE'),"
            "(22, 1, 1, 10, 100, 1, 'DUP', 'LV-22', 1, current_date - 5, current_date + 20, current_date + 20, 800.00, 0, 0, 0, 0, "
            " 3, current_date + 5, 1, 'D', 'TESTE'),"
            "(23, 1, 1, 10, 100, 1, 'DUP', 'LV-23', 1, current_date - 5, current_date + 30, current_date + 30, 450.00, 0, 25.00, 0, 0, "
            " null, null, 1, 'D', 'TESTE');"
            "update trelm_fin.tipo_baixa set sequencial_conta_corrente = 501 where codigo_tipo_baixa = 4");
    }
    void TearDown() override
    {
        // The member would otherwise live until the fixture object is destroyed, which Google Test
        // does after TearDown. Resetting it here ends the window before the base class takes its
        // own set-up down.
        janela_.reset();
        TituloReceberTest::TearDown();
    }
    // Opens the window by its menu path, enters the three titles, then the kind, and selects the
    // rows last, once they are all in the grid. The kinds used here are 1 bank, 2 cash, 4 cheque
    // and 5 conversion. The reference returned dies with the next call, which replaces the window.
    TF_Recebimento_Titulo& liquidacao(const char* tipo)
    {
        // The new window is built before reset destroys the previous one, so for a moment both
        // exist when a test opens a second window.
        janela_.reset(dynamic_cast<TF_Recebimento_Titulo*>(CriaJanelaMenu(QString::fromUtf8("Financeiro/Liquidação de Títulos"), nullptr)));
        EXPECT_TRUE(janela_);
        janela_->show();
        // Text set from code does not make the field lose focus, so the exit handler is called by
        // hand after each key; that is the step a clerk triggers by leaving the field.
        for (const char* k : {"21", "22", "23"}) {
            janela_->Edit1->setText(QString::fromLatin1(k));
            janela_->Edit1Exit();
        }
        janela_->Edit3->setText(QString::fromLatin1(tipo));
        EXPECT_TRUE(janela_->Edit3Exit());
        janela_->gradeTitulos()->selectAll();
        return *janela_;
    }
    // A cheque and a new title as a clerk fills them, for the whole of the three nets.
    static void preencheCheque(dataset::Query& q)
    {
        q.fieldByName(QStringLiteral("CODIGO_BANCO")).setValue(1);
        q.fieldByName(QStringLiteral("CODIGO_AGENCIA")).setValue(QStringLiteral("0001"));
        q.fieldByName(QStringLiteral("NUMERO_CONTA")).setValue(QStringLiteral("777"));
        q.fieldByName(QStringLiteral("NUMERO_CHEQUE")).setValue(QStringLiteral("31"));
        for (const char* campo : {"VENCIMENTO_ORIGINAL", "VENCIMENTO"})
            q.fieldByName(QString::fromLatin1(campo)).setValue(QDateTime(QDate::currentDate().addDays(30), QTime(0, 0)));
        // 2236.00 is the sum of the three nets: 1035.00 (1000 + 35), 776.00 (800 - 24) and 425.00
        // (450 - 25).
        q.fieldByName(QStringLiteral("VALOR")).setValue(2236.00);
    }
    // Fills only the due dates and the value. The value is the sum of the nets, which is not what
    // a conversion carries over, so a caller that checks the converted amount has to set VALOR
    // again afterwards.
    static void preencheDestino(dataset::Query& q)
    {
        for (const char* campo : {"DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO"})
            q.fieldByName(QString::fromLatin1(campo)).setValue(QDateTime(QDate::currentDate().addDays(60), QTime(0, 0)));
        q.fieldByName(QStringLiteral("VALOR")).setValue(2236.00);
    }
    std::unique_ptr<TF_Recebimento_Titulo> janela_;
};

// Runs one table row per kind of settlement: clear the earlier receipts, open the window, let the
// row's own function settle the titles, then compare receipts, money, titles and the open list. A
// new kind needs a row here and, if it leaves new tables filled, a delete in the clean-up.
TEST_F(LiquidacaoValoresTest, NetOfEveryKindFollowsSurchargesDiscountsAndAbatement)
{
    // The last two members have defaults, so a row that stops after esperado is checked against
    // the figures of the money kinds. The conversion row gives both of its own.
    struct Caso {
        const char* nome;
        const char* tipo;
        const char* recebimentos; // the table holding this kind's receipts
        // Does the kind's dialog work and presses the settle button itself, because cash needs one
        // press per title where the others need a single one.
        std::function<void(LiquidacaoValoresTest&, TF_Recebimento_Titulo&, ScriptedDialogs&)> baixa;
        const char* dinheiro;      // what came in, by this kind's own record
        const char* esperado;
        // Receipts (gross:surcharge 1:discount 1:discount 2:net) and titles (received:settled:open)
        // where this kind differs from the money kinds.
        const char* recibos = "21:1000:35:0:0:1035 22:800:0:24:0:776 23:450:0:0:25:425";
        // The received value is gross, not the money that came in: title 22 counts 800 though 776
        // was paid, and title 23 counts 450 though 425 was paid, the discounts covering the
        // difference. In a conversion title 23 counts 425 instead, as its abatement of 25 stays on
        // the title.
        const char* titulos = "21:1000:true:0 22:800:true:0 23:450:true:0";
    };
    const Caso casos[] = {
        {"bank: one movement of the three nets", "1", "recebimento_titulo",
         [](LiquidacaoValoresTest&, TF_Recebimento_Titulo& j, ScriptedDialogs& d) {
             // Queued before b_baixarClick, which opens this window and returns after B_OK has
             // closed it. The label is read first, while the window is still up.
             d.modal([](QDialog& b) {
                 auto& banco = dynamic_cast<TF_Recebimento_Titulo_Banco&>(b);
                 EXPECT_EQ(banco.Label9->text(), QStringLiteral("2.236,00"));
                 banco.B_OK->click();
             }, QStringLiteral("F_Recebimento_Titulo_Banco"));
             j.b_baixarClick();
         },
         "select count(*) || ' ' || max(valor) from trelm_fin.movimento_bancario", "1 2236.00"},
        {"cash: one receipt per title through the line editor", "2", "recebimento_fatura",
         [](LiquidacaoValoresTest&, TF_Recebimento_Titulo& j, ScriptedDialogs& d) {
             for (int titulo : {21, 22, 23}) {
                 // Cash settles the current record, so each title is made current before its
                 // press. ASSERT returns from this lambda only; the checks in the test body still
                 // run after a failure.
                 ASSERT_TRUE(j.Q_Titulo_Aberto->locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo));
                 d.modal([](QDialog& e) { dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(e).B_Grava->click(); },
                         QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"));
                 j.b_baixarClick();
             }
         },
         "select count(*) || ' ' || sum(valor_liquido) from trelm_fin.recebimento_fatura", "3 2236"},
        {"cheque: one cheque for the three nets", "4", "recebimento_titulo_cheque",
         [](LiquidacaoValoresTest&, TF_Recebimento_Titulo& j, ScriptedDialogs& d) {
             d.modal([&](QDialog& w) {
                 auto& c = dynamic_cast<TF_Recebimento_Titulo_Cheque&>(w);
                 EXPECT_EQ(c.LbTotal->text(), QStringLiteral("2.236,00"));
                 // The editor opens from inside the cheque window, so its handler is queued from
                 // within the outer one, ahead of the b_adiciona click.
                 d.modal([](QDialog& e) {
                     dataset::Query& q = *dynamic_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(e).MainTable;
                     // Checks the amount the editor proposes by itself. It has to come before
                     // preencheCheque, which writes the same 2236.00 and would hide a wrong
                     // proposal.
                     EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("VALOR")).asFloat(), 2236.00);
                     preencheCheque(q);
                     dynamic_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(e).B_Grava->click();
                 }, QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"));
                 // When this click returns the editor has been saved and closed, so B_OK confirms
                 // the settlement with the cheque already in place.
                 c.b_adiciona->click();
                 c.B_OK->click();
             }, QStringLiteral("F_Recebimento_Titulo_Cheque"));
             j.b_baixarClick();
         },
         "select count(*) || ' ' || sum(valor) from trelm_fin.cheque_pre", "1 2236"},
        // A conversion carries over what is open, as it stands: no fine, interest or discount
        // is charged or granted on the way, and the abatement stays granted.
        {"conversion: the new title takes the three open values", "5", "recebimento_fatura",
         [](LiquidacaoValoresTest&, TF_Recebimento_Titulo& j, ScriptedDialogs& d) {
             d.modal([&](QDialog& w) {
                 auto& c = dynamic_cast<TF_Recebimento_Titulo_Conversao&>(w);
                 // 1000 + 800 + 425 = 2225, so the fine and interest of title 21 and the discount
                 // of title 22 are left out. The cell checked next is the third row, title 23,
                 // showing 450 less its abatement of 25.
                 EXPECT_EQ(c.LbTotalOrigem->text(), QStringLiteral("2.225,00"));
                 EXPECT_EQ(c.DBGrid1->item(2, 5)->text(), QStringLiteral("425,00"));
                 d.modal([](QDialog& e) {
                     auto& det = dynamic_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(e);
                     dataset::Query& q = *det.MainTable;
                     EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("VALOR")).asFloat(), 2225.00);
                     preencheDestino(q);
                     // Replaces the 2236.00 that preencheDestino has just written with the total a
                     // conversion really carries over.
                     q.fieldByName(QStringLiteral("VALOR")).setValue(2225.00);
                     det.B_Grava->click();
                 }, QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"));
                 c.b_adiciona->click();
                 c.B_OK->click();
             }, QStringLiteral("F_Recebimento_Titulo_Conversao"));
             j.b_baixarClick();
         },
         "select count(*) || ' ' || sum(valor) || ' ' || coalesce(min(situacao), '-') from trelm_fin.titulo_receber "
         "where sequencial_titulo_receber in (select sequencial_titulo_destino from trelm_fin.item_conversao_receber)",
         "1 2225 -", "21:1000:0:0:0:1000 22:800:0:0:0:800 23:425:0:0:0:425", "21:1000:true:0 22:800:true:0 23:425:true:0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each kind starts from the three open titles again: taking the receipts away reopens them.
        db().adminExec("delete from trelm_fin.link_recebimento_cheque; delete from trelm_fin.recebimento_titulo_cheque;"
                       "delete from trelm_fin.cheque_pre; delete from trelm_fin.recebimento_titulo; delete from trelm_fin.movimento_bancario;"
                       "delete from trelm_fin.recebimento_fatura; delete from trelm_fin.item_conversao_receber;"
                       "delete from trelm_fin.conversao_titulo_receber;"
                       "delete from trelm_fin.titulo_receber where numero_titulo = sequencial_titulo_receber::text");
        ScriptedDialogs dialogos;
        // Opened after the clean-up, so that the window loads the titles as open ones.
        auto& j = liquidacao(c.tipo);
        c.baixa(*this, j, dialogos);
        // Receipts by hand: gross, surcharge 1, discount 1, discount 2, net.
        EXPECT_EQ(valor(std::string("select string_agg(sequencial_titulo_receber || ':' || valor_bruto || ':' || acrescimo1 || ':' || "
                                    "desconto1 || ':' || desconto2 || ':' || valor_liquido, ' ' order by sequencial_titulo_receber) from trelm_fin.")
                        + c.recebimentos),
                  c.recibos);
        EXPECT_EQ(valor(c.dinheiro), c.esperado);
        // Each title is settled for its whole value and nothing of it stays open.
        EXPECT_EQ(valor("select string_agg(sequencial_titulo_receber || ':' || valor_recebido || ':' || (data_baixa is not null) || ':' || "
                        "trelm_fin__pkg_titulo_receber.valor_aberto(sequencial_titulo_receber), ' ' order by sequencial_titulo_receber) "
                        "from trelm_fin.titulo_receber where sequencial_titulo_receber in (21, 22, 23)"),
                  c.titulos);
        // Looks at the window's own dataset, not the database: the list must have been refreshed
        // by the settlement without the test asking for it.
        EXPECT_EQ(j.Q_Titulo_Aberto->recordCount(), 0);
    }
}

// Empties one required field at a time in the cheque editor, then in the new title's editor, and
// expects that field's message, an editor still open and no row stored. A complete record at the
// end shows that the same button does save.
TEST_F(LiquidacaoValoresTest, ChequeAndNewTitleRefuseWhatTheyCannotBeStoredWithout)
{
    struct Caso {
        const char* campo;
        QVariant vazio;
        const char* mensagem;
    };
    // Empty is not only null: an agency of one space and a value of 0.0 must be refused as well.
    const Caso cheque[] = {{"CODIGO_BANCO", QVariant(), "Informe o Banco do cheque!"},
                           {"CODIGO_AGENCIA", QStringLiteral(" "), "Informe a Agência do cheque!"},
                           {"NUMERO_CONTA", QVariant(), "Informe a Conta do cheque!"},
                           {"NUMERO_CHEQUE", QVariant(), "Informe o número do Cheque!"},
                           // (leaving "Vencimento Original" fills "Vencimento", so that one is refused first)
                           {"VENCIMENTO", QVariant(), "Informe o Vencimento do cheque!"},
                           {"VENCIMENTO_ORIGINAL", QVariant(), "Informe o Vencimento Original do cheque!"},
                           {"VALOR", 0.0, "Informe o Valor do cheque!"}};
    ScriptedDialogs dialogos;
    auto& j = liquidacao("4");
    dialogos.modal([&](QDialog& w) {
        auto& c = dynamic_cast<TF_Recebimento_Titulo_Cheque&>(w);
        dialogos.modal([&](QDialog& e) {
            auto& det = dynamic_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(e);
            dataset::Query& q = *det.MainTable;
            // Every round starts from a complete record, so the field emptied next is the only one
            // missing and the message can come from nothing else.
            auto preenche = [&] { preencheCheque(q); };
            for (const Caso& k : cheque) {
                SCOPED_TRACE(k.campo);
                preenche();
                q.fieldByName(QString::fromLatin1(k.campo)).setValue(k.vazio);
                // The answer is queued ahead of the save, as the message box opens during that
                // click and has to be closed for it to return.
                dialogos.ok(QString::fromUtf8(k.mensagem));
                det.B_Grava->click();
                EXPECT_TRUE(det.isVisible()) << "the dialog stays open with what was typed";
                EXPECT_EQ(valor("select count(*) from trelm_fin.cheque_pre"), "0");
            }
            preenche();
            det.B_Grava->click();
        }, QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"));
        c.b_adiciona->click();
        // One cheque, bank 1, number 31. The row is there while the cheque window is still open,
        // so it is the editor's save that stores it, not the window's B_OK.
        EXPECT_EQ(valor("select count(*) || ' ' || max(codigo_banco) || ' ' || max(numero_cheque) from trelm_fin.cheque_pre"), "1 1 31");
        c.B_Cancela->click();
    }, QStringLiteral("F_Recebimento_Titulo_Cheque"));
    j.b_baixarClick();

    // A conversion's new title: both due dates and a value; stored with the open situation "A".
    const Caso destino[] = {{"DATA_VENCIMENTO", QVariant(), "Informe o Vencimento do título!"},
                            {"DATA_VENCIMENTO_ORIGINAL", QVariant(), "Informe o Vencimento Original do título!"},
                            {"VALOR", 0.0, "Informe o Valor do título!"}};
    // This call destroys the cheque window, so j must not be used from here on and the new window
    // gets its own name.
    auto& v = liquidacao("5");
    dialogos.modal([&](QDialog& w) {
        auto& c = dynamic_cast<TF_Recebimento_Titulo_Conversao&>(w);
        dialogos.modal([&](QDialog& e) {
            auto& det = dynamic_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(e);
            // SITUACAO is read before anything is filled in, so the check is on what the editor
            // itself puts in a new record.
            dataset::Query& q = *det.MainTable;
            // A new receivable has no slip situation yet.
            EXPECT_TRUE(q.fieldByName(QStringLiteral("SITUACAO")).isNull());
            auto preenche = [&] { preencheDestino(q); };
            for (const Caso& k : destino) {
                SCOPED_TRACE(k.campo);
                preenche();
                q.fieldByName(QString::fromLatin1(k.campo)).setValue(k.vazio);
                dialogos.ok(QString::fromUtf8(k.mensagem));
                det.B_Grava->click();
                EXPECT_TRUE(det.isVisible());
                // Counts only titles whose number equals their key, which leaves out the LV-
                // titles the fixture put in.
                EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber where numero_titulo = sequencial_titulo_receber::text"),
                          "0");
            }
            preenche();
            det.B_Grava->click();
        }, QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"));
        c.b_adiciona->click();
        // The "-" stands for a null SITUACAO; without the coalesce one null would turn the whole
        // joined text null. The date part is true because preencheDestino sets the due date 60
        // days ahead.
        EXPECT_EQ(valor("select count(*) || ' ' || coalesce(max(situacao), '-') || ' ' || (max(data_vencimento) = current_date + 60) "
                        "from trelm_fin.titulo_receber where numero_titulo = sequencial_titulo_receber::text"),
                  "1 - true");
        // The title is already stored by the editor, so the window can be left without confirming
        // the conversion.
        c.B_Cancela->click();
    }, QStringLiteral("F_Recebimento_Titulo_Conversao"));
    v.b_baixarClick();
}

} // namespace
} // namespace trelm::test
