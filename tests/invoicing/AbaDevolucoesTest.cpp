// The returns tab of the settlement detail, offscreen, on the demo's settlements 204 (natural
// person, species 2 on the order's producer invoice, no returns yet) and 207 (a return with
// printed return invoices): typing lines through the grid, the refusals, saving and deleting
// with both return invoices, and a failure that leaves everything as it was.

#include "invoicing/AbaDevolucoes.h"
#include "invoicing/GeracaoNotaAcerto.h"
#include "invoicing/U_FaturamentoPesquisa.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "tests/invoicing/ItemDetalheFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTableView>
#include <QToolButton>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

// Each test hands comAba a lambda, and comAba opens order and settlement, runs the lambda inside
// the modal detail window and closes it again. The lambda types through celula, vaiPara, digita
// and linhaUnidade, which go through the grid's view and model so that the column exits run, while
// sai stands for leaving the grid. Message boxes must be announced before the action that raises
// them, and comAba fails the test when one is left unanswered. Results are read back with SQL as
// well as from the dataset, since a grid that looks right proves nothing about the invoices.
// Several comAba calls in one test share the database and the company already chosen.
class AbaDevolucoesTest : public test::ItemDetalheTest {
protected:
    // The detail of a settlement of company 2, its returns tab driven by `act`; `mensagens` are
    // the texts of the message boxes expected, in order, each answered with OK.
    void comAba(int ordem, int id, const std::function<void(TF_AbaDevolucoes&)>& act, const QStringList& mensagens = {},
                const std::function<void(test::ScriptedDialogs&)>& outros = {})
    {
        // The company is chosen once per test. Later calls, as in the loop over settlement 207,
        // find filial_ set and go straight to the order.
        if (!filial_) {
            principal_->DBLookupComboBox1->setCurrentIndex(principal_->DBLookupComboBox1->findData(2));
            principal_->F_FaturamentoPesquisa->CB_SelecionarData->click();
            principal_->DBLookupComboBox1CloseUp();
            filial_ = true;
        }
        // Lets go of the detail window of an earlier call before abre opens the order again.
        detalhe_.reset();
        TF_FaturamentoDetalhe& h = abre(ordem);
        // A failed ASSERT leaves comAba alone, and the calling test carries on with its own checks
        // after it.
        ASSERT_TRUE(posicionaAcerto(id));
        test::ScriptedDialogs dialogos;
        // Shows that the lambda below really ran. Without it, a window that never opened would
        // skip every expectation inside act unnoticed.
        bool abriu = false;
        // Registered before the click on B_AlteraAcerto, because that click does not return until
        // the modal window is closed.
        dialogos.modal(
            [&](QDialog& d) {
                abriu = true;
                auto* aba = d.findChild<TF_AbaDevolucoes*>();
                // An ASSERT that fails inside act returns from act only, so the reject below still
                // closes the window and ends the click.
                act(*aba);
                d.reject();
            },
            "F_ItemFaturamentoDetalhe");
        // Queued after the window itself, since these boxes appear while act is running inside it.
        for (const QString& m : mensagens)
            dialogos.ok(m);
        if (outros)
            outros(dialogos);
        h.B_AlteraAcerto->click();
        EXPECT_TRUE(abriu);
        // A message that was expected but never shown stays in the queue and fails here, with the
        // texts seen so far as a hint.
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    }
    // What the user's leaving the grid does: a refusal ends the action silently.
    static void sai(TF_AbaDevolucoes& a) { ui::guarded([&] { a.SaiDaGrade(); })(); }
    // Writes one cell as an editor would. Making the cell current first also leaves the previous
    // column, so its exit may run before the value is set. The result of setData is ignored: a
    // refused write passes silently and the caller has to check for it.
    static void celula(TF_AbaDevolucoes& a, int coluna, const QVariant& valor)
    {
        // A record number below zero is taken as row 0, so that the index stays valid.
        const int linha = std::max(0, a.Q_Devolucao->recNo());
        QTableView* v = a.DBGrid5->view();
        v->setCurrentIndex(a.ModeloDevolucao->index(linha, coluna));
        a.ModeloDevolucao->setData(a.ModeloDevolucao->index(linha, coluna), valor, Qt::EditRole);
    }
    // Moves to another column of the current line (the grid's column exit runs).
    static void vaiPara(TF_AbaDevolucoes& a, int coluna)
    {
        a.DBGrid5->view()->setCurrentIndex(a.ModeloDevolucao->index(std::max(0, a.Q_Devolucao->recNo()), coluna));
    }
    // Types a unit line into the current line: type, species, quantity and price.
    static void digita(TF_AbaDevolucoes& a, int especie, double quantidade, double unitario)
    {
        // Each value is followed by a move to the next column, so its exit has run before the next
        // one is typed. The last cell written is the price and the cursor stays there: the line is
        // not saved until the caller moves on or calls sai.
        celula(a, TF_AbaDevolucoes::ColTipo, QStringLiteral("Unidade"));
        vaiPara(a, TF_AbaDevolucoes::ColEspecie);
        celula(a, TF_AbaDevolucoes::ColEspecie, especie);
        vaiPara(a, TF_AbaDevolucoes::ColQuantidade);
        celula(a, TF_AbaDevolucoes::ColQuantidade, quantidade);
        vaiPara(a, TF_AbaDevolucoes::ColValorUnitario);
        celula(a, TF_AbaDevolucoes::ColValorUnitario, unitario);
    }
    // A new unit line; leaving the price saves it and opens the next line.
    static void linhaUnidade(TF_AbaDevolucoes& a, int especie, double quantidade, double unitario)
    {
        // Needed for the first line. After a save by column exit the grid already stands on a new
        // line, and tests then call digita directly.
        a.SpeedButton13->click();
        digita(a, especie, quantidade, unitario);
        vaiPara(a, TF_AbaDevolucoes::ColTotal);
    }
    // Starts false in each test, as the framework builds a new fixture object for every one.
    bool filial_ = false;
    // Condenses what a save or deletion may touch into one string, so that a single comparison
    // shows whether anything changed: values, links to both return invoices, number of lines,
    // items of the settlement's own invoice and the count of outgoing invoices of origin M. That
    // last count also notices an invoice left behind without a link.
    std::string estado204()
    {
        // In SQL a null joined with || makes the whole text null, so the two links, empty while
        // there are no returns, are turned into a dash.
        return valor("select a.valor_bruto || '/' || a.valor_liquido || '/' || coalesce(a.seq_nota_entrada_devolucao::text, '-') || '/' ||"
                     " coalesce(a.seq_nota_saida_devolucao::text, '-') || '/' ||"
                     " (select count(*) from trelm_pec.acerto_devolucao d where d.id_acerto = 204) || '/' ||"
                     " (select string_agg(i.quantidade || 'x' || i.valor_total, ',' order by i.id_item_especie_nota)"
                     "    from trelm_pec.item_especie_nota i where i.sequencial_nota_entrada = a.sequencial_nota_entrada) || '/' ||"
                     " (select count(*) from trelm_mat.nota_saida s where s.origem = 'M')"
                     " from trelm_pec.acerto a where a.id_acerto = 204");
    }
};

TEST_F(AbaDevolucoesTest, SavingAndDeletingLinesRebuildsBothReturnInvoices)
{
    // The returns join the settlement's own invoice: its gross and net value grow with them.
    db().adminExec("update trelm_pec.parametros set soma_devolucao_nota_entrada = 1 where codigo_empresa = 2");
    // Gives the pick list an inactive species to leave out, which the scripted dialog at the end
    // of this test checks.
    db().adminExec("update trelm_pec.especie_gado set ativo = 0 where id_especie_gado = 3");
    // Read before the window opens. All later sums are relative to it: plus 200 after the first
    // line, 250 after the second, 50 after the first deletion and back to the start after the
    // last.
    const double bruto = std::stod(valor("select valor_bruto from trelm_pec.acerto where id_acerto = 204"));
    comAba(2004, 204, [&](TF_AbaDevolucoes& a) {
        // The grid's own writes carry the window's tag.
        const dataset::UpdateSql& escritas = a.Q_Devolucao->updateSql();
        // Compares the first entry of each statement, where the tag and the table name stand.
        EXPECT_EQ((QStringList{escritas.modifySql.first(), escritas.insertSql.first(), escritas.deleteSql.first()}),
                  (QStringList{"update /*PRG# 3331*/ TRELM_PEC.ACERTO_DEVOLUCAO", "insert /*PRG# 3331*/ into TRELM_PEC.ACERTO_DEVOLUCAO",
                               "delete /*PRG# 3331*/ from TRELM_PEC.ACERTO_DEVOLUCAO"}));
        EXPECT_TRUE(a.PanelFinanceiro->isVisibleTo(&a));
        EXPECT_TRUE(a.cmbDevolucaoFinanceiraDefault->isEnabled()) << "no lines yet";
        linhaUnidade(a, 2, 2, 100);
        // The text Unidade typed in the grid is stored as type C, and the total is worked out from
        // the line: 2 x 100 = 200.
        EXPECT_EQ(conta("trelm_pec.acerto_devolucao where id_acerto = 204 and tipo = 'C' and valor_total = 200"), 1);
        EXPECT_FALSE(a.cmbDevolucaoFinanceiraDefault->isEnabled()) << "with lines the treatment stays";
        // The species from the pick list (F3 on the species column).
        celula(a, TF_AbaDevolucoes::ColTipo, QStringLiteral("Unidade"));
        // No click on SpeedButton13 here: the save of the first line has already opened this one.
        vaiPara(a, TF_AbaDevolucoes::ColEspecie);
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        // sendEvent delivers the key at once, so the pick list has opened, been answered and
        // closed before the next line runs.
        QCoreApplication::sendEvent(a.DBGrid5->view(), &f3);
        EXPECT_EQ(a.Q_Devolucao->fieldByName("ID_ESPECIE_GADO").asInteger(), 2);
        // Taking a species from the list also moves the cursor on to the quantity, so no vaiPara
        // is needed.
        EXPECT_EQ(a.DBGrid5->view()->currentIndex().column(), int(TF_AbaDevolucoes::ColQuantidade));
        celula(a, TF_AbaDevolucoes::ColQuantidade, 1);
        vaiPara(a, TF_AbaDevolucoes::ColValorUnitario);
        celula(a, TF_AbaDevolucoes::ColValorUnitario, 50);
        // The second line is saved by leaving the grid, where the first was saved by leaving the
        // price column.
        sai(a);
        EXPECT_EQ(conta("trelm_pec.acerto_devolucao where id_acerto = 204"), 2);
        EXPECT_NEAR(std::stod(valor("select valor_bruto from trelm_pec.acerto where id_acerto = 204")), bruto + 250, 0.001);
        // The outgoing invoice carries one item for each returned line, so two lines give two
        // items.
        EXPECT_EQ(valor("select count(*) from trelm_mat.item_nota_servico i join trelm_pec.acerto a"
                        " on a.seq_nota_saida_devolucao = i.sequencial_nota_saida where a.id_acerto = 204"),
                  "2");
        EXPECT_EQ(valor("select seq_nota_entrada_devolucao is null from trelm_pec.acerto where id_acerto = 204"), "t")
            << "the returns are on the settlement's own invoice";

        // Deleting one line rebuilds the outgoing invoice; the last one deletes it.
        const std::string saida = valor("select seq_nota_saida_devolucao from trelm_pec.acerto where id_acerto = 204");
        a.Q_Devolucao->first();
        a.SpeedButton14->click();
        // The rebuilt invoice keeps its number; what changes is its content, now the one item of
        // 50.
        EXPECT_EQ(valor("select seq_nota_saida_devolucao from trelm_pec.acerto where id_acerto = 204"), saida);
        EXPECT_EQ(valor("select count(*) || '/' || sum(valor_total) from trelm_mat.item_nota_servico where sequencial_nota_saida = " + saida),
                  "1/50");
        EXPECT_NEAR(std::stod(valor("select valor_bruto from trelm_pec.acerto where id_acerto = 204")), bruto + 50, 0.001);
        // Deletes the remaining line, which is the current one after the first deletion.
        a.SpeedButton14->click();
        EXPECT_EQ(valor("select coalesce(seq_nota_saida_devolucao::text, '-') from trelm_pec.acerto where id_acerto = 204"), "-");
        // Looks for the invoice by its remembered number, to tell a deleted invoice from one that
        // was merely unlinked.
        EXPECT_EQ(conta("trelm_mat.nota_saida where sequencial_nota_saida = " + saida), 0);
        EXPECT_TRUE(a.cmbDevolucaoFinanceiraDefault->isEnabled());
    },
           {}, [](test::ScriptedDialogs& d) {
               d.modal(
                   [](QDialog&) {
                       dataset::Query& q = F_PesquisaGlobal5().Query;
                       for (int i = 0; i < q.recordCount(); ++i)
                           EXPECT_NE(q.valueAt(i, "Código").toInt(), 3) << "inactive species are not offered";
                       ASSERT_TRUE(q.locate("Código", 2));
                       F_PesquisaGlobal5().B_Ok->click();
                   },
                   "F_PesquisaGlobal5");
           });
    EXPECT_NEAR(std::stod(valor("select valor_bruto from trelm_pec.acerto where id_acerto = 204")), bruto, 0.001);
}

TEST_F(AbaDevolucoesTest, RefusalsWhileTypingALine)
{
    db().adminExec("update trelm_pec.especie_gado set ativo = 0 where id_especie_gado = 3");
    const QString soPJ = QStringLiteral("Atenção! Devolução do Tipo \"Valor\" só é permitida para Acerto de Pessoa Jurídica!");
    comAba(2004, 204, [&](TF_AbaDevolucoes& a) {
        // A value line on a natural person.
        a.SpeedButton13->click();
        // The refusal of the value type leaves the line open: the test goes on to retype its type
        // as Unidade without asking for a new line.
        celula(a, TF_AbaDevolucoes::ColTipo, QStringLiteral("Valor"));
        vaiPara(a, TF_AbaDevolucoes::ColEspecie);
        // An inactive species, then one the order's producer invoices do not have.
        celula(a, TF_AbaDevolucoes::ColTipo, QStringLiteral("Unidade"));
        vaiPara(a, TF_AbaDevolucoes::ColEspecie);
        celula(a, TF_AbaDevolucoes::ColEspecie, 3);
        // Leaving the species column looks the species up. Species 3 is inactive, so the second
        // message appears and the description stays empty.
        vaiPara(a, TF_AbaDevolucoes::ColDescricao);
        EXPECT_TRUE(a.Q_Devolucao->fieldByName("DESCRICAO_ESPECIE").isNull());
        // Species 1 gets past the inactive check and meets the third message. Quantity and price
        // are filled in as well, so that an incomplete line is not what gets refused.
        celula(a, TF_AbaDevolucoes::ColEspecie, 1);
        celula(a, TF_AbaDevolucoes::ColQuantidade, 1);
        celula(a, TF_AbaDevolucoes::ColValorUnitario, 10);
        sai(a);
        EXPECT_EQ(a.Q_Devolucao->state(), dataset::State::Browse) << "the line is dropped";
        EXPECT_EQ(conta("trelm_pec.acerto_devolucao where id_acerto = 204"), 0);
    },
           {soPJ, QStringLiteral("Atenção! Esta espécie NOVILHA está inativado no sistema!"),
            QStringLiteral("Atenção!\rEspécie não lançada no Recebimento de Gado. Verifique!")});
}

TEST_F(AbaDevolucoesTest, LegalEntityWithNothingToReturnAndFinanceiroRequired)
{
    // Turns 204 into a legal entity, so that the value type is admitted, and empties the financial
    // treatment for the second half of the test.
    db().adminExec("update trelm_pec.acerto set acerto_pessoa_juridica = 1, devolucao_financeira = null where id_acerto = 204");
    comAba(2004, 204, [&](TF_AbaDevolucoes& a) {
        EXPECT_TRUE(a.PanelFinanceiro->isVisibleTo(&a));
        a.SpeedButton13->click();
        celula(a, TF_AbaDevolucoes::ColTipo, QStringLiteral("Valor"));
        // Here the value line gets as far as the amount to return, finds none and is cancelled,
        // unlike the natural person's line, which stays open after its refusal.
        vaiPara(a, TF_AbaDevolucoes::ColDescricao);
        EXPECT_EQ(a.Q_Devolucao->state(), dataset::State::Browse) << "the value line is cancelled";
        // A unit line without the treatment chosen.
        a.SpeedButton13->click();
        celula(a, TF_AbaDevolucoes::ColTipo, QStringLiteral("Unidade"));
        celula(a, TF_AbaDevolucoes::ColEspecie, 2);
        celula(a, TF_AbaDevolucoes::ColQuantidade, 1);
        celula(a, TF_AbaDevolucoes::ColValorUnitario, 10);
        sai(a);
        // A missing treatment can still be supplied, so this refusal keeps the line in insertion
        // instead of dropping it.
        EXPECT_EQ(a.Q_Devolucao->state(), dataset::State::Insert) << "the line stays to be completed";
        // Discards the pending line before the window is closed, so that nothing of it is stored.
        a.Q_Devolucao->cancel();
    },
           {QStringLiteral("Atenção! Não existe valor para ser devolvido!"),
            QStringLiteral("Atenção! É obrigatório informar o campo Financeiro. Por favor verifique!")});
    EXPECT_EQ(conta("trelm_pec.acerto_devolucao where id_acerto = 204"), 0);
}

TEST_F(AbaDevolucoesTest, IssuedCancelledOrDeniedReturnInvoicesKeepTheLines)
{
    // Settlement 207: its outgoing return invoice 501 and its incoming return invoice 1020 are
    // printed; then the e-document of 501 is cancelled, denied or refused. A refused document
    // keeps its lines from deletion only: a change goes on to the next document (1020, printed).
    struct Caso {
        // The e-document's status code, followed by the middle part of the message expected for a
        // deletion and for a change. With R they differ: the deletion stops at 501, while the
        // change passes it and stops at 1020.
        const char* situacao;
        const char* exclusao;
        const char* alteracao;
    };
    const Caso casos[] = {
        {"A", "(501) já foi impressa", "(501) já foi impressa"},
        {"C", "(501) está cancelada", "(501) está cancelada"},
        {"G", "(501) está denegada", "(501) está denegada"},
        {"R", "(501) está denegada", "(1020) já foi impressa"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao);
        // 7207 is the key of the outgoing invoice whose printed number, shown in the messages, is
        // 501.
        db().adminExec(QStringLiteral("update trelm_nfe.nota_fiscal set situacao = '%1' where id_nota_fiscal ="
                                      " (select id_nota_fiscal from trelm_mat.nota_saida where sequencial_nota_saida = 7207)")
                           .arg(QLatin1String(c.situacao))
                           .toStdString());
        const QString nf = QStringLiteral("A NF de Devolução ");
        comAba(2006, 207, [&](TF_AbaDevolucoes& a) {
            ASSERT_EQ(a.Q_Devolucao->recordCount(), 1);
            // The deletion is refused with the first message and the line stays, ready for the
            // change below.
            a.SpeedButton14->click();
            // Edited through the dataset because the grid takes no typing on a stored line.
            // Leaving the grid then tries to save the 3 and meets the second message.
            a.Q_Devolucao->edit();
            a.Q_Devolucao->fieldByName("QUANTIDADE").setValue(3);
            sai(a);
            EXPECT_EQ(a.Q_Devolucao->state(), dataset::State::Browse) << "the change is cancelled";
        },
               {nf + QString::fromUtf8(c.exclusao) + QStringLiteral(", portanto não pode ser excluída."),
                nf + QString::fromUtf8(c.alteracao) + QStringLiteral(", portanto não pode ser alterada.")});
        // Both refusals must leave the stored quantity at 2 and the link to 7207 in place.
        EXPECT_EQ(valor("select quantidade::int || '/' || seq_nota_saida_devolucao from trelm_pec.acerto_devolucao d"
                        " join trelm_pec.acerto a using (id_acerto) where id_acerto = 207"),
                  "2/7207");
    }
}

TEST_F(AbaDevolucoesTest, AFailingOutgoingTaxationLeavesEverythingAsItWas)
{
    // Two lines saved.
    comAba(2004, 204, [&](TF_AbaDevolucoes& a) {
        // This call saves its line and opens the next, which digita fills and sai saves. Two lines
        // are needed later: deleting one of two rebuilds the outgoing invoice and so reaches the
        // failing insert, whereas deleting the sole line would just remove the invoice.
        linhaUnidade(a, 2, 2, 100);
        digita(a, 2, 3, 10);
        sai(a);
    });
    ASSERT_EQ(conta("trelm_pec.acerto_devolucao where id_acerto = 204"), 2);
    // Installed after the two lines are stored, because their own saves have to get through the
    // same taxation.
    db().adminExec("create function trelm_fis.falha_injetada() returns trigger language plpgsql as "
                   "$$ begin raise exception 'falha injetada'; end $$");
    db().adminExec("create trigger falha before insert on trelm_fis.tributacao_saida "
                   "for each row execute function trelm_fis.falha_injetada()");
    // Taken with both lines and their invoice in place, so it is the state each failed action must
    // return to.
    const std::string antes = estado204();
    const QString erro = QStringLiteral("Erro ao gerar a Nota de Saída: \rfalha injetada");
    comAba(2004, 204, [&](TF_AbaDevolucoes& a) {
        // Saving a second line, then deleting the first.
        EXPECT_EQ(estado204(), antes) << "on opening";
        // With two lines stored, this is one more of 1 x 50. Its save fails, and the line must
        // vanish from the grid as well as from the database.
        a.SpeedButton13->click();
        digita(a, 2, 1, 50);
        sai(a);
        EXPECT_EQ(estado204(), antes);
        EXPECT_EQ(a.Q_Devolucao->recordCount(), 2);
        a.Q_Devolucao->first();
        a.SpeedButton14->click();
        EXPECT_EQ(estado204(), antes);
        // The deleted line is back in the dataset too, so the grid again shows what the database
        // holds.
        EXPECT_EQ(a.Q_Devolucao->recordCount(), 2);
    },
           {erro, erro});
}

TEST_F(AbaDevolucoesTest, AStoredLineTakesNoTypingSoItsValueCountsOnce)
{
    // The returns join the settlement's own invoice: a line typed over again would add its whole
    // value to the gross and net values a second time.
    db().adminExec("update trelm_pec.parametros set soma_devolucao_nota_entrada = 1 where codigo_empresa = 2");
    const double bruto = std::stod(valor("select valor_bruto from trelm_pec.acerto where id_acerto = 204"));
    comAba(2004, 204, [&](TF_AbaDevolucoes& a) {
        linhaUnidade(a, 2, 2, 100);
        a.Q_Devolucao->cancel(); // the empty line the save opened
        ASSERT_EQ(a.Q_Devolucao->recordCount(), 1);
        a.Q_Devolucao->first();
        const QModelIndex quantidade = a.ModeloDevolucao->index(0, TF_AbaDevolucoes::ColQuantidade);
        // The flags keep an editor from opening, and setData refuses by itself as well, since code
        // such as celula writes without asking for the flags.
        EXPECT_FALSE(a.ModeloDevolucao->flags(quantidade) & Qt::ItemIsEditable);
        EXPECT_FALSE(a.ModeloDevolucao->setData(quantidade, 5, Qt::EditRole));
        // Tries to retype the price. Had it been taken, the line would end up as 2.00x300.00 and
        // the gross value would have grown again.
        celula(a, TF_AbaDevolucoes::ColValorUnitario, 300);
        vaiPara(a, TF_AbaDevolucoes::ColTotal);
        sai(a);
        EXPECT_EQ(a.Q_Devolucao->state(), dataset::State::Browse);
        // A line being included still takes typing, and its species from the cell's button.
        a.SpeedButton13->click();
        // The new line sits at the dataset's current record number, while the stored one keeps row
        // 0.
        EXPECT_TRUE(a.ModeloDevolucao->flags(a.ModeloDevolucao->index(a.Q_Devolucao->recNo(), TF_AbaDevolucoes::ColQuantidade)) &
                    Qt::ItemIsEditable);
        EXPECT_EQ(a.ModeloDevolucao->columns()[TF_AbaDevolucoes::ColEspecie].kind, ui::GridColumn::ButtonEdit);
        a.Q_Devolucao->cancel();
    });
    // The casts fix two decimals, so the comparison does not depend on how the columns are scaled.
    EXPECT_EQ(valor("select quantidade::numeric(15,2) || 'x' || valor_unitario::numeric(15,2) from trelm_pec.acerto_devolucao"
                    " where id_acerto = 204"),
              "2.00x100.00");
    EXPECT_NEAR(std::stod(valor("select valor_bruto from trelm_pec.acerto where id_acerto = 204")), bruto + 200, 0.001);
}

} // namespace
