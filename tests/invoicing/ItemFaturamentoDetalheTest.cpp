// The settlement detail opened from the header's "&Novo"/"&Altera" on the demo's settlement
// cases of company 2: the automatic road of order 2002, the two properties of order 2003, the
// closed settlement 208, removing the last batch.

#include "framework/picklists/U_PesquisaGlobal5.h"
#include "invoicing/DocumentosFinanceiros.h"
#include "invoicing/GeracaoNotaAcerto.h"
#include "invoicing/RegrasAcerto.h"
#include "invoicing/U_FaturamentoPesquisa.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "framework/trelm/Database1.h"
#include "platform/db/TransactionScope.h"
#include "platform/format/Format.h"
#include "platform/ui/DataGrid.h"
#include "tests/invoicing/ItemDetalheFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <map>
#include <memory>
#include <cmath>
#include <vector>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

using ItemFaturamentoDetalheTest = test::ItemDetalheTest;

// The window check and the database check are separate halves. The callback inspects the open
// detail window, and the queries after it read what the closed window left stored. Both start from
// batch 20021, whose price data gives the figures worked out further down.
TEST_F(ItemFaturamentoDetalheTest, AutomaticRoadFillsRancherInvoicesPropertyAndBatch)
{
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    // Order 2002 starts without a settlement, so the rows found later under batch 20021 come from
    // this click and not from the demo data.
    EXPECT_EQ(h.Q_Acerto->recordCount(), 0);
    // The callback runs while the detail window is open on the new settlement, so it can read the
    // header's current row and the window's own queries together. Changes it makes would become
    // part of what is saved.
    comDetalhe(h.B_NovoAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        EXPECT_EQ(d.windowTitle(), "Detalhe do Acerto");
        EXPECT_EQ(h.Q_Acerto->fieldByName("CODIGO_ENTIDADE").asInteger(), 1001);
        EXPECT_FALSE(h.Q_Acerto->fieldByName("ID_PROPRIEDADE_RURAL").isNull());
        EXPECT_EQ(d.Q_NotaFiscalProdutor->recordCount(), 1);
        ASSERT_EQ(d.Q_LotesAbatidos->recordCount(), 1);
        EXPECT_EQ(d.Q_LotesAbatidos->fieldByName("ID_LOTE_ABATE").asInteger(), 20021);
        EXPECT_EQ(d.Q_LotesAbatidos->fieldByName("QUANTIDADE").asInteger(), 20);
        // With a batch the identification is locked and the totals show.
        EXPECT_FALSE(d.DBEdit1->isEnabled());
        EXPECT_FALSE(d.DBEdit2->isEnabled());
        EXPECT_FALSE(d.SpeedButton12->isEnabled());
        // isVisibleTo asks whether the control would show if the window itself were shown, so the
        // check does not depend on the window being on screen. The first control of ValoresTotais
        // stands for the group.
        EXPECT_TRUE(d.ValoresTotais.front()->isVisibleTo(&d));
    });
    // The settlement was saved with its batch and its calculation.
    const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
    // The id is pasted into the statements that follow. An empty one would leave "id_acerto = "
    // with nothing after it, so the test stops here instead of failing later with a syntax error.
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(conta("trelm_pec.nota_fiscal_produtor where id_acerto = " + id), 1);
    const double bruto = std::stod(valor("select valor_bruto from trelm_pec.acerto where id_acerto = " + id));
    const double funrural = std::stod(valor("select valor_funrural from trelm_pec.acerto where id_acerto = " + id));
    const double aliquota = std::stod(valor("select aliquota_funrural from trelm_pec.acerto where id_acerto = " + id));
    const double incentivo = std::stod(valor("select valor_incentivo from trelm_pec.acerto where id_acerto = " + id));
    // 20 heads at 19 arrobas and 312.00 per arroba, less the Funrural, plus the batch's incentive.
    const double itens = 20 * 19 * 312.00;
    // The batch is worth 20 * 19 * 312.00 = 118560.00. At a rate of 1.5 the Funrural is 1778.40.
    // The tolerance of 0.011 lets a difference of one cent through but not two.
    EXPECT_NEAR(funrural, Redonda(2, itens * aliquota / 100), 0.011);
    // With those figures the gross value is 118560.00 - 1778.40 = 116781.60 plus the incentive.
    // The incentive is added after the Funrural, so it is not part of the base the rate is applied
    // to.
    EXPECT_NEAR(bruto, Redonda(2, itens - funrural + incentivo), 0.011);
    EXPECT_EQ(valor("select integral from trelm_pec.lote_abate where id_lote_abate = 20021"), "1");

    // Its incoming invoice, written in the same save: numbered, one item per species, taxed.
    const std::string nota = valor("select sequencial_nota_entrada from trelm_pec.acerto where id_acerto = " + id);
    ASSERT_FALSE(nota.empty());
    // The three columns are joined into one string, so a single comparison fixes origem at F,
    // situacao at F and conferida at N.
    EXPECT_EQ(valor("select origem || situacao || conferida from trelm_mat.nota_entrada where sequencial_nota_entrada = " + nota), "FFN");
    EXPECT_FALSE(valor("select nota_entrada from trelm_mat.nota_entrada where sequencial_nota_entrada = " + nota).empty());
    const std::string daNota = " where sequencial_nota_entrada = " + nota;
    // The nvl counts an item with a null incentivo_precoce as an ordinary one. Without it a null
    // would match neither "= 0" nor "= 1", and the item would drop out of both this count and the
    // incentive sum below.
    EXPECT_EQ(conta("trelm_pec.item_especie_nota" + daNota + " and nvl(incentivo_precoce, 0) = 0"), 1);
    const double totalItens =
        std::stod(valor("select sum(valor_total) from trelm_pec.item_especie_nota" + daNota + " and nvl(incentivo_precoce, 0) = 0"));
    // The items add up to 118560.00 - 1778.40 = 116781.60, the gross value without the incentive.
    // The incentive is checked apart because it sits on an item of its own.
    EXPECT_NEAR(totalItens, Redonda(2, itens) - funrural, 0.011) << "the Funrural comes off the items (mode 0)";
    // The early-slaughter incentive joins the invoice as an item of its own.
    EXPECT_NEAR(std::stod(valor("select nvl(sum(valor_total), 0) from trelm_pec.item_especie_nota" + daNota + " and incentivo_precoce = 1")),
                incentivo, 0.011);
    EXPECT_GT(conta("trelm_mat.tributacao_entrada where sequencial_nota_entrada = " + nota), 0);
    // A saved settlement leaves the header in state "A". Tests further down that call
    // GeraNotaEntradaAcerto directly set this state by hand first.
    EXPECT_EQ(h.situacao_acerto, "A");
    // The ICMS paid at origin: the producer invoices' items of the invoiced species and their freight ICMS.
    EXPECT_EQ(valor("select icms_rec_origem::numeric(15,2) from trelm_mat.nota_entrada where sequencial_nota_entrada = " + nota),
              valor("select ((select coalesce(sum(i.valor_icms), 0) from trelm_pec.nota_fiscal_produtor n"
                    " join trelm_pec.item_nota_fiscal_produtor i on i.id_nota_fiscal_produtor = n.id_nota_fiscal_produtor"
                    " where n.id_ordem_compra_gado = 2002 and i.id_especie_gado in (select id_especie_gado"
                    " from trelm_pec.item_especie_nota where sequencial_nota_entrada = " + nota + "))"
                    " + (select coalesce(sum(valor_icms_frete_rec_origem), 0) from trelm_pec.nota_fiscal_produtor"
                    " where id_acerto = " + id + "))::numeric(15,2)"));
    // Replication mode is read through the application's session, the one the save used, and has
    // to be off again once the save is over.
    EXPECT_EQ(sessao().execute("SELECT TRELM.PKG_RPL.REPLICATION_MODE FROM DUAL").value(0, 0).toBool(), false);
}

// A trigger makes the save fail midway, when the taxation rows are inserted. What was written
// earlier in the same save, such as the invoice, its items and the batch link, must then be gone
// as well.
TEST_F(ItemFaturamentoDetalheTest, AFailingTaxationLeavesNothingOfTheSave)
{
    db().adminExec("create function trelm_mat.falha_injetada() returns trigger language plpgsql as "
                   "$$ begin raise exception 'falha injetada'; end $$");
    db().adminExec("create trigger falha before insert on trelm_mat.tributacao_entrada "
                   "for each row execute function trelm_mat.falha_injetada()");
    // The demo data may already hold invoices, so the test compares the count before and after
    // instead of expecting zero.
    const int notas = conta("trelm_mat.nota_entrada");
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    // The taxation written after the first item fails: the database's message as it stands.
    comDetalhe(h.B_NovoAcerto, [&](TF_ItemFaturamentoDetalhe&) {}, {"Erro: falha injetada"});
    // The batch is free again after the failure, so a later settlement can still take it.
    EXPECT_EQ(conta("trelm_pec.acerto_lote where id_lote_abate = 20021"), 0);
    EXPECT_EQ(conta("trelm_mat.nota_entrada"), notas);
    // This looks for items whose invoice does not exist. Counting invoices alone would miss item
    // rows left behind after their header row was rolled back.
    EXPECT_EQ(conta("trelm_pec.item_especie_nota i where not exists (select 1 from trelm_mat.nota_entrada n"
                    " where n.sequencial_nota_entrada = i.sequencial_nota_entrada)"), 0);
    // The header must not move on to the saved state when the save failed, because that state
    // would make the next attempt treat the settlement as already stored.
    EXPECT_NE(h.situacao_acerto, "A");
    // The producer invoices were linked to a settlement already stored: none points at nothing.
    EXPECT_EQ(conta("trelm_pec.nota_fiscal_produtor n where n.id_acerto is not null and not exists"
                    " (select 1 from trelm_pec.acerto a where a.id_acerto = n.id_acerto)"), 0);
}

// The order of writes is tested from inside the open window. The id is read from the producer
// invoice's own row, and the settlement with that id must already be in the table, even though the
// user has not finished with the window.
TEST_F(ItemFaturamentoDetalheTest, ProducerInvoicesAreLinkedOnlyToAStoredSettlement)
{
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    comDetalhe(h.B_NovoAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        ASSERT_EQ(d.Q_NotaFiscalProdutor->recordCount(), 1);
        const std::string id = valor("select id_acerto from trelm_pec.nota_fiscal_produtor where id_ordem_compra_gado = 2002");
        EXPECT_EQ(conta("trelm_pec.acerto where id_acerto = " + id), 1) << "the settlement is stored before its invoices point at it";
        // The stored link must carry the id of the header's current row, not that of some other
        // settlement of the order.
        EXPECT_EQ(h.Q_Acerto->fieldByName("ID_ACERTO").asString().toStdString(), id);
    });
}

TEST_F(ItemFaturamentoDetalheTest, ARancherOfIncidenceRPaysTheCompanysRate)
{
    // Company 2 uses the configured rate; rancher 1001 has incidence "R" and no rate of his own,
    // so the natural person pays the company's 1.5 %.
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    // The label shows the rate in use while the window is open. The statements below check that
    // the same rate was stored and that the amount follows from it.
    comDetalhe(h.B_NovoAcerto, [&](TF_ItemFaturamentoDetalhe& d) { EXPECT_EQ(d.L_AliquotaPecuarista->text(), "1.5"); });
    const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
    ASSERT_FALSE(id.empty());
    // The cast to numeric(15,4) gives the text four decimals, so the rate can be compared as
    // "1.5000" without going through a floating-point value.
    EXPECT_EQ(valor("select aliquota_funrural::numeric(15,4) from trelm_pec.acerto where id_acerto = " + id), "1.5000");
    const double itens = 20 * 19 * 312.00;
    // 118560.00 * 1.5 / 100 = 1778.40. The rate is written out here instead of read back from the
    // settlement, so a wrong stored rate cannot hide a wrong amount.
    const double funrural = Redonda(2, itens * 1.5 / 100);
    EXPECT_NEAR(std::stod(valor("select valor_funrural from trelm_pec.acerto where id_acerto = " + id)), funrural, 0.011);
    const double incentivo = std::stod(valor("select valor_incentivo from trelm_pec.acerto where id_acerto = " + id));
    EXPECT_NEAR(std::stod(valor("select valor_bruto from trelm_pec.acerto where id_acerto = " + id)),
                Redonda(2, itens - funrural + incentivo), 0.011);
}

TEST_F(ItemFaturamentoDetalheTest, ThirdPartyInvoiceWritesNoInvoice)
{
    // The invoice count is taken before the order is opened. The test passes when a complete
    // settlement is saved and this number has not moved.
    const int notas = conta("trelm_mat.nota_entrada");
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    // Ticked as the save runs: the automatic road itself only runs with the box clear.
    TF_ItemFaturamentoDetalhe::GeracaoNotaEntrada() = [](TF_ItemFaturamentoDetalhe& d) {
        // Not on the save that only stores the row before its producer invoices are linked.
        if (d.Cabecalho()->situacao_acerto != "NFP")
            d.Cabecalho()->CB_NFTerceiros->setChecked(true);
        // The replaced step still ends in the ordinary GeraNotaEntradaAcerto. The ticked box is
        // therefore the one difference from a normal save, and it is that function which has to
        // decide to write nothing.
        GeraNotaEntradaAcerto(d);
    };
    comDetalhe(h.B_NovoAcerto, [&](TF_ItemFaturamentoDetalhe&) {});
    EXPECT_EQ(conta("trelm_pec.acerto_lote where id_lote_abate = 20021"), 1) << "the settlement itself is saved";
    EXPECT_EQ(conta("trelm_mat.nota_entrada"), notas);
}

// The second batch and the debit are put straight into the tables, and the invoice step is then
// called by hand. This isolates how an existing invoice is updated from the way the window adds a
// batch.
TEST_F(ItemFaturamentoDetalheTest, ASecondBatchUpdatesTheInvoiceLessTheComplementDebit)
{
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    comDetalhe(h.B_NovoAcerto, [](TF_ItemFaturamentoDetalhe&) {});
    const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
    ASSERT_FALSE(id.empty());
    const std::string nota = valor("select sequencial_nota_entrada from trelm_pec.acerto where id_acerto = " + id);
    ASSERT_FALSE(nota.empty());
    const std::string daNota = " from trelm_pec.item_especie_nota where sequencial_nota_entrada = " + nota;
    const double total = std::stod(valor("select valor_total from trelm_mat.nota_entrada where sequencial_nota_entrada = " + nota));
    // Quantity and value come back in one string with a slash between them and are cut apart
    // below. A result of "20/116781.60" gives 20 for the part before the slash and 116781.60 for
    // the part after it.
    const std::string item = valor("select quantidade || '/' || valor_total" + daNota + " and nvl(incentivo_precoce, 0) = 0");
    const std::string precoce = valor("select valor_total" + daNota + " and incentivo_precoce = 1");
    const double quantidade = std::stod(item.substr(0, item.find('/')));
    const double valorItem = std::stod(item.substr(item.find('/') + 1));
    // A second batch like the first, and a debit occurrence that asks for a complement invoice.
    db().adminExec("insert into trelm_pec.lote_abate select (jsonb_populate_record(null::trelm_pec.lote_abate,"
                   " to_jsonb(l) || '{\"id_lote_abate\": 20029}')).* from trelm_pec.lote_abate l where id_lote_abate = 20021");
    // The price rows need a new batch number and a new key. Adding 900000 to the old key keeps the
    // copies distinct from one another, since the originals were distinct.
    db().adminExec("insert into trelm_pec.lote_abate_preco select (jsonb_populate_record(null::trelm_pec.lote_abate_preco,"
                   " to_jsonb(p) || jsonb_build_object('id_lote_abate', 20029, 'id_lote_abate_preco', p.id_lote_abate_preco + 900000))).*"
                   " from trelm_pec.lote_abate_preco p where id_lote_abate = 20021");
    db().adminExec("insert into trelm_pec.ocorrencia (codigo_ocorrencia, descricao, tipo, gera_nota_complemento)"
                   " values (9907, 'Debito complemento', 'D', 1)");
    // The occurrence is tied to this settlement with a value of 100, the amount by which the
    // invoice total and the ordinary item are expected to fall.
    db().adminExec("insert into trelm_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, codigo_ocorrencia, valor)"
                   " values (9908, " + id + ", 9907, 100)");
    ASSERT_TRUE(posicionaAcerto(std::stoi(id)));
    comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        // The three header members are the input the invoice step expects from a save that adds a
        // batch: an existing settlement, a recalculation in progress, and the number of the batch
        // being added.
        h.situacao_acerto = "A";
        h.gerando_acerto = true;
        h.NumeroLote = 20029;
        db::TransactionScope t(Database1());
        GeraNotaEntradaAcerto(d);
        // The commit is explicit because the checks after the window closes read the stored rows.
        t.commit();
        // The step uses up its inputs. If the flag or the batch number stayed set, the next save
        // would treat batch 20029 as newly added once more.
        EXPECT_FALSE(h.gerando_acerto);
        EXPECT_EQ(h.NumeroLote, 0);
    });
    // The total falls by 100 although the item doubles. The settlement's own amounts were not
    // recalculated for batch 20029 in this test, so the debit is the one change that reaches the
    // total.
    EXPECT_NEAR(std::stod(valor("select valor_total from trelm_mat.nota_entrada where sequencial_nota_entrada = " + nota)), total - 100, 0.001);
    EXPECT_NEAR(std::stod(valor("select quantidade" + daNota + " and nvl(incentivo_precoce, 0) = 0")), 2 * quantidade, 0.001);
    // Both batches carry the same prices, so the item is worth twice its first value less the
    // debit. An item of 116781.60 becomes 233563.20 - 100 = 233463.20.
    EXPECT_NEAR(std::stod(valor("select valor_total" + daNota + " and nvl(incentivo_precoce, 0) = 0")), 2 * valorItem - 100, 0.011);
    EXPECT_EQ(valor("select valor_total" + daNota + " and incentivo_precoce = 1"), precoce) << "the early-slaughter item keeps its values";
}

// A later save whose item write fails: an item inserted again names the step, an item updated
// in place reports the database's message as it stands.
TEST_F(ItemFaturamentoDetalheTest, AFailingItemWriteOfALaterSaveNamesOnlyTheInsert)
{
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    const auto [id, nota] = acertoAutomatico(h);
    ASSERT_FALSE(nota.empty());
    // The function is created after the first save and is not attached to the table yet. The
    // automatic settlement above had to go through undisturbed, because both cases start from its
    // invoice.
    db().adminExec("create function trelm_pec.falha_item() returns trigger language plpgsql as "
                   "$$ begin raise exception 'falha injetada'; end $$");
    // With its items in place the save updates them, and the message has no prefix. With the items
    // deleted first, the save has to insert them again, and the message names the step.
    const struct {
        const char* gatilho;
        bool semItens;
        bool comPrefixo;
    } casos[] = {{"before update", false, false}, {"before insert", true, true}};
    for (const auto& c : casos) {
        // Both cases use the same trigger name. Dropping the old one lets the second be created,
        // and it also keeps the "before update" trigger from interfering with the insert case.
        db().adminExec("drop trigger if exists falha on trelm_pec.item_especie_nota");
        if (c.semItens)
            db().adminExec("delete from trelm_pec.item_especie_nota where sequencial_nota_entrada = " + nota);
        db().adminExec(std::string("create trigger falha ") + c.gatilho +
                       " on trelm_pec.item_especie_nota for each row execute function trelm_pec.falha_item()");
        ASSERT_TRUE(posicionaAcerto(std::stoi(id)));
        comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
            h.situacao_acerto = "A";
            h.gerando_acerto = true;
            // There is no commit here, because the call is expected to throw before one could be
            // reached.
            db::TransactionScope t(Database1());
            try {
                GeraNotaEntradaAcerto(d);
                // Reaching this line means the trigger did not stop the step. The trigger's timing
                // is printed so the failing case can be told from the other.
                ADD_FAILURE() << c.gatilho;
            } catch (const std::exception& e) {
                const std::string texto = e.what();
                EXPECT_NE(texto.find("falha injetada"), std::string::npos) << texto;
                // rfind with position 0 can match only at the very start, so this is a "starts
                // with" test. Comparing it with comPrefixo checks that the prefix is there for the
                // insert and also that it is missing for the update.
                EXPECT_EQ(texto.rfind("Erro ao gerar o Item da Nota de Entrada: \r", 0) == 0, c.comPrefixo) << texto;
            }
        });
    }
}

// A return of 10.00 on a settlement of three equal species lowers its invoice's items by exactly
// 10.00, each item in whole cents (the Funrural shown apart, not taken off the items).
TEST_F(ItemFaturamentoDetalheTest, AReturnLowersTheItemsByExactlyItsValue)
{
    // The parameters are changed before the header is opened. The header keeps its own copy in
    // Q_Parametros, which the transfer test below has to close and open again after a later
    // change.
    db().adminExec("update trelm_pec.parametros set destaca_funrural_nota = 1, soma_devolucao_nota_entrada = 0");
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    const auto [id, nota] = acertoAutomatico(h);
    ASSERT_FALSE(nota.empty());
    // The lowest price row of the batch is kept as a template. The others are deleted, and two
    // copies of the template are made, so the three species start from identical figures.
    const std::string primeira = valor("select min(id_lote_abate_preco) from trelm_pec.lote_abate_preco where id_lote_abate = 20021");
    db().adminExec("delete from trelm_pec.lote_abate_preco where id_lote_abate = 20021 and id_lote_abate_preco <> " + primeira);
    db().adminExec("update trelm_pec.lote_abate_preco set id_especie_gado_nota = 1, quantidade = 1, quantidade_acerto = 1, peso = 100,"
                   " peso_liquido = 10, valor_unitario = 10 where id_lote_abate_preco = " + primeira);
    // The new keys are ten times the template's key plus the species number. A template key of 7
    // would give 72 and 73, so the two copies can collide neither with it nor with each other.
    for (const char* especie : {"2", "3"})
        db().adminExec(std::string("insert into trelm_pec.lote_abate_preco select (jsonb_populate_record(null::trelm_pec.lote_abate_preco,"
                                   " to_jsonb(p) || jsonb_build_object('id_lote_abate_preco', p.id_lote_abate_preco * 10 + ") +
                       especie + ", 'id_especie_gado_nota', " + especie + "))).* from trelm_pec.lote_abate_preco p"
                       " where id_lote_abate_preco = " + primeira);
    const std::string itens = " from trelm_pec.item_especie_nota where nvl(incentivo_precoce, 0) = 0 and sequencial_nota_entrada = " + nota;
    // The invoice still holds the items of the original prices. Generating it again brings in the
    // three species, and that result is the baseline for the return.
    regeraNota(h, id);
    // Items worth zero are left out of the count, so an item of a species that is no longer priced
    // does not disturb it.
    ASSERT_EQ(valor("select count(*)" + itens + " and valor_total <> 0"), "3");
    const std::string antes = valor("select sum(valor_total)::numeric(15,2)" + itens);
    db().adminExec("insert into trelm_pec.acerto_devolucao (id_acerto_devolucao, id_acerto, id_especie_gado, quantidade, valor_unitario,"
                   " valor_total, tipo) values (99041, " + id + ", 1, 1, 10, 10, 'C')");
    // Three equal shares of 10.00 are 3.333 each. Rounded one by one they give 3.33 * 3 = 9.99, so
    // one item has to take the missing cent for the total to fall by exactly 10.00.
    regeraNota(h, id);
    // The subtraction is done in the database on exact decimals. The second part of the string
    // says whether each remaining value is already equal to itself rounded to two places.
    EXPECT_EQ(valor("select (" + antes + " - sum(valor_total))::numeric(15,2) || ' ' || bool_and(valor_total = round(valor_total, 2))" + itens),
              "10.00 true");
}

TEST_F(ItemFaturamentoDetalheTest, PaymentFormsSpreadTheNetValueAndTheLowestTitleTakesTheRest)
{
    // The order pays 60 % and 30 %: the missing 10 % lands on the row of the lowest title.
    db().adminExec("delete from trelm_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = 2002");
    // Both rows borrow an existing payment form through min, so no code is assumed. The cast on
    // the first null gives the column its type for the whole union, and the plain null in the
    // second branch follows it.
    db().adminExec("insert into trelm_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,"
                   " codigo_forma_pagamento, porcentagem, forma_pagamento, sequencial_especie_titulo)"
                   " select 99021, 2002, min(codigo_forma_pagamento), 60, 'VI', null::numeric from trelm_mat.forma_pagamento union all"
                   " select 99022, 2002, min(codigo_forma_pagamento), 30, 'PR', null from trelm_mat.forma_pagamento");
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    const std::string id = acertoAutomatico(h).first;
    ASSERT_FALSE(id.empty());
    const double liquido = std::stod(valor("select valor_liquido from trelm_pec.acerto where id_acerto = " + id));
    const std::string formas = " from trelm_pec.acerto_forma_pagamento where id_acerto = " + id;
    ASSERT_EQ(conta("trelm_pec.acerto_forma_pagamento where id_acerto = " + id), 2);
    // This also guards the two reads below, which order the rows by payable. A row without one
    // would have no defined place as the lowest or the highest title.
    EXPECT_EQ(conta("trelm_pec.acerto_forma_pagamento where sequencial_titulo_pagar is null and id_acerto = " + id), 0)
        << "each row has its payable";
    // Ascending order picks the row of the lowest title and descending order that of the highest.
    // With two rows these are the 60 % row, which also takes the rest, and the 30 % row.
    const double primeira = std::stod(valor("select valor" + formas + " order by sequencial_titulo_pagar limit 1"));
    const double segunda = std::stod(valor("select valor" + formas + " order by sequencial_titulo_pagar desc limit 1"));
    // The 30 % row is its percentage rounded to cents, so it may differ by half a cent at most.
    EXPECT_NEAR(segunda, liquido * 0.3, 0.006);
    // The first row gets its own 60 % plus the missing 10 %. For a net value of 1000.00 the two
    // rows are 700.00 and 300.00.
    EXPECT_NEAR(primeira, liquido * 0.7, 0.011);
    // The tolerance is far below a cent, because together the rows must pay the net value in full.
    // A rounding difference in one row has to be made up in the other.
    EXPECT_NEAR(primeira + segunda, liquido, 0.001);
    EXPECT_EQ(valor("select count(distinct t.sequencial_nota_entrada) from trelm_fin.titulo_pagar t join trelm_pec.acerto_forma_pagamento f"
                    " on f.sequencial_titulo_pagar = t.sequencial_titulo_pagar where f.id_acerto = " + id),
              "1");
}

// A credit occurrence of 200.00 typed on the settlement's invoice, and the settlement saved by the
// window: whether the row is still being typed or was posted by leaving its grid, the save stores
// the payment line and the payable that count it; with no occurrence nothing changes. After a
// recalculation the payment line is written again and carries the occurrence's share. A save
// that fails keeps the typed row for the next one, which stores it once.
TEST_F(ItemFaturamentoDetalheTest, AnOccurrenceStillBeingTypedReachesThePaymentLineAndThePayable)
{
    enum class Ocorrencia { EmEdicao, GradeDeixada, Nenhuma };
    // naLinha is the occurrence share expected in the payment line's own column. It is 200 in the
    // recalculated case, where the line is written anew, and 0 where the existing line is updated.
    // falhaAntes defaults to false, so the first four cases leave it out.
    const struct {
        Ocorrencia ocorrencia;
        bool recalculado;
        double valor;
        double naLinha;
        bool falhaAntes = false;
    } casos[] = {{Ocorrencia::EmEdicao, false, 200, 0},
                 {Ocorrencia::GradeDeixada, false, 200, 0},
                 {Ocorrencia::Nenhuma, false, 0, 0},
                 {Ocorrencia::EmEdicao, true, 200, 200},
                 {Ocorrencia::EmEdicao, false, 200, 0, true}};
    // The function is created once, but its trigger exists only for a moment inside the last case.
    // The other saves must not meet it.
    db().adminExec("create function trelm_pec.falha_parcela() returns trigger language plpgsql as "
                   "$$ begin raise exception 'falha injetada'; end $$");
    db().adminExec("delete from trelm_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = 2002");
    // A single form of 100 % gives one payment line and one payable, so the occurrence's effect
    // can be read from a single row.
    db().adminExec("insert into trelm_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,"
                   " codigo_forma_pagamento, porcentagem, forma_pagamento, sequencial_especie_titulo)"
                   " select 99025, 2002, min(codigo_forma_pagamento), 100, 'PR',"
                   " (select min(sequencial_especie_titulo) from trelm_fin.especie_titulo) from trelm_mat.forma_pagamento");
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    const std::string id = acertoAutomatico(h).first;
    ASSERT_FALSE(id.empty());
    const double liquido = std::stod(valor("select valor_liquido from trelm_pec.acerto where id_acerto = " + id));
    // One string carries the line's value, its occurrence share and the payable's value. For a net
    // value of 1000.00 the starting state reads "1000.00/0.00/1000.00".
    const std::string linha = "select f.valor::numeric(15,2) || '/' || nvl(f.valor_ocorrencia, 0)::numeric(15,2) || '/' ||"
                              " t.valor::numeric(15,2) from trelm_pec.acerto_forma_pagamento f join trelm_fin.titulo_pagar t"
                              " on t.sequencial_titulo_pagar = f.sequencial_titulo_pagar where f.id_acerto = " + id;
    ASSERT_EQ(conta("trelm_pec.acerto_forma_pagamento where id_acerto = " + id), 1);
    auto figura = [](double v) { return QString::number(v, 'f', 2).toStdString(); };
    int caso = 0;
    for (const auto& c : casos) {
        // The trace prints the index of the case, counted from 0, because the checks in the loop
        // read the same for the five of them.
        SCOPED_TRACE(caso++);
        // Each case starts from the settlement as first saved.
        db().adminExec("delete from trelm_pec.ocorrencia_acerto where id_acerto = " + id);
        // The update names the payment line alone. The assertion after it makes sure that the
        // payable is also back at the net value before the case begins.
        db().adminExec("update trelm_pec.acerto_forma_pagamento set valor = " + figura(liquido) +
                       ", valor_ocorrencia = 0 where id_acerto = " + id);
        ASSERT_EQ(valor(linha), figura(liquido) + "/0.00/" + figura(liquido));
        ASSERT_TRUE(posicionaAcerto(std::stoi(id)));
        comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
            dataset::Query& o = *d.Q_OcorrenciaAcerto;
            if (c.ocorrencia != Ocorrencia::Nenhuma) {
                // The button starts a new occurrence as a user would. The assertion on the state
                // confirms that the fields below go into a new row and not over an existing one.
                d.SpeedButton7->click();
                ASSERT_EQ(o.state(), dataset::State::Insert);
                o.fieldByName("DATA").setValue(QDateTime(QDate::currentDate(), QTime()));
                o.fieldByName("CODIGO_OCORRENCIA").setValue(2);
                o.fieldByName("OBSERVACAO").setValue("bonificacao");
                o.fieldByName("VALOR").setValue(c.valor);
            }
            if (c.ocorrencia == Ocorrencia::GradeDeixada) {
                // The focus event is sent to the grid's view directly, so the test does not depend
                // on which widget really has the focus. The change of state to Browse shows that
                // leaving the grid posted the row.
                QFocusEvent saida(QEvent::FocusOut);
                QCoreApplication::sendEvent(d.DBGrid4->view(), &saida);
                ASSERT_EQ(o.state(), dataset::State::Browse);
            }
            // Filling in the fields must not have posted the row by itself. Otherwise this case
            // would test the same thing as the one where the grid was left.
            if (c.ocorrencia == Ocorrencia::EmEdicao)
                ASSERT_EQ(o.state(), dataset::State::Insert);
            // Setting the flag before the save asks for a recalculation, and that makes the save
            // write the payment line again instead of adjusting it.
            if (c.recalculado)
                h.gerando_acerto = true;
            if (c.falhaAntes) {
                // The trigger stops the save at the update of the payment line. It is removed
                // right after the failed attempt so that the second attempt can succeed on the
                // same row.
                db().adminExec("create trigger falha before update on trelm_pec.acerto_forma_pagamento"
                               " for each row execute function trelm_pec.falha_parcela()");
                EXPECT_THROW(d.Grava(), std::exception);
                db().adminExec("drop trigger falha on trelm_pec.acerto_forma_pagamento");
                // The failed save must leave no occurrence in the database, while the window still
                // holds the row as a pending change. Losing the pending state would make the next
                // save succeed without the user's entry.
                EXPECT_EQ(conta("trelm_pec.ocorrencia_acerto where id_acerto = " + id), 0);
                EXPECT_TRUE(o.updatesPending());
            }
            // The window's save, as its tool buttons run it (they take no focus from the grid).
            d.Grava();
            // The payment grid shows the stored line, not the one from before the save.
            ASSERT_EQ(d.Q_FormaPagamento->recordCount(), 1);
            // The grid is read while the window is still open, so this catches a save that stored
            // the right value but did not refresh the query. With a net value of 1000.00 and the
            // occurrence it shows 1200.00.
            EXPECT_EQ(figura(d.Q_FormaPagamento->fieldByName("VALOR").asFloat()), figura(liquido + c.valor));
        });
        // One row is expected even in the case that tried twice. A count of 2 would mean that the
        // failed attempt had stored the occurrence as well.
        EXPECT_EQ(conta("trelm_pec.ocorrencia_acerto where id_acerto = " + id), c.valor > 0 ? 1 : 0);
        // For a net value of 1000.00 the recalculated case reads "1200.00/200.00/1200.00", and the
        // other cases with an occurrence read "1200.00/0.00/1200.00". The line and its payable
        // agree in both.
        EXPECT_EQ(valor(linha), figura(liquido + c.valor) + "/" + figura(c.naLinha) + "/" + figura(liquido + c.valor));
    }
}

// Installments that do not split the net value evenly are each in whole cents, add up to it
// exactly with the rest on the lowest title's row, are their payables' values, and the receipt
// spells each as its figure.
class ParcelasAcertoTest : public test::ItemDetalheTest, public ::testing::WithParamInterface<std::vector<double>> {};

TEST_P(ParcelasAcertoTest, InCentsAddingUpAndSpelledAsTheirFigures)
{
    const std::vector<double>& percentuais = GetParam();
    db().adminExec("delete from trelm_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = 2002");
    // One payment form is written for each percentage of the parameter, with keys that follow from
    // 99030. The percentages need not add up to 100.
    for (size_t k = 0; k < percentuais.size(); ++k)
        db().adminExec("insert into trelm_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,"
                       " codigo_forma_pagamento, porcentagem, forma_pagamento)"
                       " select " + std::to_string(99030 + k) + ", 2002, min(codigo_forma_pagamento), " + std::to_string(percentuais[k])
                       + ", 'PR' from trelm_mat.forma_pagamento");
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    comDetalhe(h.B_NovoAcerto, [](TF_ItemFaturamentoDetalhe&) {});
    const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
    ASSERT_FALSE(id.empty());
    // The inner join drops a payment row that has no payable. The count below would then be short,
    // so a missing payable fails the test without a check of its own.
    const std::string formas = " from trelm_pec.acerto_forma_pagamento f join trelm_fin.titulo_pagar t"
                               " on t.sequencial_titulo_pagar = f.sequencial_titulo_pagar where f.id_acerto = " + id;
    // The row count and the condition over the rows are joined into one string such as "3 true". A
    // wrong number of rows therefore cannot pass on a condition that holds for those that exist.
    EXPECT_EQ(valor("select count(*) || ' ' || bool_and(f.valor = round(f.valor, 2) and t.valor = f.valor"
                    " and f.valor_adiantamento = round(f.valor_adiantamento, 2))" + formas),
              std::to_string(percentuais.size()) + " true");
    // The sum is compared inside the database on exact decimals, with no tolerance. A boolean
    // selected alone comes back as "t", while one joined to text, as in the check above, comes
    // back as "true".
    EXPECT_EQ(valor("select sum(f.valor) = (select round(valor_liquido, 2) from trelm_pec.acerto where id_acerto = " + id + ")" + formas),
              "t");
    // From here on the test looks at the receipt's view of the same rows, so the figures and the
    // words come from the code that prepares the document.
    const std::vector<ParcelaDocumento> parcelas = LeParcelasAcerto(QString::fromStdString(id), false);
    ASSERT_EQ(parcelas.size(), percentuais.size());
    for (const ParcelaDocumento& p : parcelas) {
        // The cents the figure shows are the cents the words say.
        const int centavos = int(std::llround(p.valor * 100) % 100);
        // A value such as 10.005 would give 1000.5 here, half a cent away from a whole number. The
        // small tolerance leaves room for the binary form of the double and nothing more.
        EXPECT_NEAR(p.valor * 100, double(std::llround(p.valor * 100)), 1e-6) << p.valor;
        // The expected words come from the database's own spelling function, called with the cents
        // alone. For 1234.56 the cents are 56, so it spells 0.56, and the installment's words must
        // end with that text.
        const QString palavras =
            sessao().execute("SELECT UPPER(TRELM.EXTENSO(:V, 1)) FROM DUAL", db::Params().set("V", centavos / 100.0)).value(0, 0).toString();
        // A round amount must not mention cents, and any other amount must. The search for the
        // singular also finds the plural, which contains it.
        EXPECT_EQ(p.valorExtenso.contains(QStringLiteral("CENTAVO")), centavos != 0) << p.valorExtenso.toStdString();
        if (centavos != 0)
            EXPECT_TRUE(p.valorExtenso.endsWith(palavras)) << p.valorExtenso.toStdString() << " / " << palavras.toStdString();
    }
}

// The sets cover halves of a net value with an odd number of cents, thirds that add up to 100,
// percentages that leave 10 % unassigned, and three uneven shares. In each set the rest has a
// different size.
INSTANTIATE_TEST_SUITE_P(Formas, ParcelasAcertoTest,
                         ::testing::Values(std::vector<double>{50, 50}, std::vector<double>{33.33, 33.33, 33.34},
                                           std::vector<double>{60, 30}, std::vector<double>{70, 20, 10}));

TEST_F(ItemFaturamentoDetalheTest, ChosenAdvancesAreLinkedToTheInvoice)
{
    // Two advances of the order, one with a payable, chosen as the save starts.
    db().adminExec("insert into trelm_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, tipo, valor,"
                   " sequencial_titulo_pagar) values (99031, 2002, 'COMPRA', 500, 9001), (99032, 2002, 'COMPRA', 300, null)");
    // The replaced step fills the list of chosen advances and then runs the ordinary invoice step.
    // The choice therefore exists by the time the invoice is written, without driving the window
    // in which a user would make it.
    TF_ItemFaturamentoDetalhe::GeracaoNotaEntrada() = [this](TF_ItemFaturamentoDetalhe& d) {
        sessao().execute("INSERT INTO TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, ID_ADIANTAMENTO_COMPRA_GADO,"
                         " TIPO, TITULO_PAGAR, VALOR, CODIGO_EMPENHO) VALUES (2002, 99031, 'COMPRA', 0, 500, 7), (2002, 99032, 'COMPRA', 0, 300, NULL)");
        GeraNotaEntradaAcerto(d);
    };
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    comDetalhe(h.B_NovoAcerto, [](TF_ItemFaturamentoDetalhe&) {});
    const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
    ASSERT_FALSE(id.empty());
    const std::string nota = valor("select sequencial_nota_entrada from trelm_pec.acerto where id_acerto = " + id);
    const std::string links = " from trelm_pec.adiantamento_nota_entrada where sequencial_nota_entrada = " + nota;
    // The advance with a payable links that payable (not its own key), which now points to the invoice.
    EXPECT_EQ(valor("select sequencial_titulo_pagar || '/' || valor::numeric(15,2) || '/' || codigo_empenho" + links +
                    " and id_adiantamento_compra_gado = 99031"),
              "9001/500.00/7");
    // The link works in both directions. The row in adiantamento_nota_entrada names the payable,
    // and the payable itself must name the invoice.
    EXPECT_EQ(valor("select sequencial_nota_entrada from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 9001"), nota);
    // Without a payable the link's column stays null, shown here as a dash. The null commitment
    // code of the chosen row is stored as 0.
    EXPECT_EQ(valor("select coalesce(sequencial_titulo_pagar::text, '-') || '/' || codigo_empenho" + links +
                    " and id_adiantamento_compra_gado = 99032"),
              "-/0");
    // The save empties the list of chosen advances once they are linked. If the rows stayed, a
    // later save would find them still chosen.
    EXPECT_EQ(std::stoi(sessao().execute("SELECT COUNT(*) FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").value(0, 0).toString().toStdString()), 0);
}

TEST_F(ItemFaturamentoDetalheTest, WithoutFinanceTheFormsAreDeletedNoneWrittenAndNoAdvanceLinked)
{
    // The entry categories of company 2 generate no finance.
    db().adminExec("insert into trelm_pec.parametros_natureza_operacao (codigo_empresa, sequencial_categoria_entrada, gera_financeiro)"
                   " select 2, sequencial_categoria_entrada, 0 from trelm_mat.categoria_nota_entrada"
                   " on conflict (codigo_empresa, sequencial_categoria_entrada) do update set gera_financeiro = 0");
    db().adminExec("insert into trelm_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, tipo, valor)"
                   " values (99041, 2002, 'COMPRA', 300)");
    // An advance is chosen as in the previous test, so the missing link at the end is due to the
    // finance setting and not to an empty list.
    sessao().execute("INSERT INTO TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, ID_ADIANTAMENTO_COMPRA_GADO,"
                     " TIPO, TITULO_PAGAR, VALOR) VALUES (2002, 99041, 'COMPRA', 0, 300)");
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    comDetalhe(h.B_NovoAcerto, [](TF_ItemFaturamentoDetalhe&) {});
    const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
    ASSERT_FALSE(id.empty());
    const std::string nota = valor("select sequencial_nota_entrada from trelm_pec.acerto where id_acerto = " + id);
    ASSERT_FALSE(nota.empty()) << "the invoice itself is written";
    // The invoice exists but has neither payment rows nor advance links, which shows that the
    // setting turns off the financial part of the save and leaves the rest in place.
    EXPECT_EQ(conta("trelm_pec.acerto_forma_pagamento where id_acerto = " + id), 0);
    EXPECT_EQ(conta("trelm_pec.adiantamento_nota_entrada where sequencial_nota_entrada = " + nota), 0);

    // A later save deletes the ordinary rows (a complement occurrence's row stays) and writes none.
    db().adminExec("insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, valor, situacao_pagamento,"
                   " nota_ocorrencia_complemento) values (99042, " + id + ", 10, 'C', null), (99043, " + id + ", 20, 'C', 1)");
    regeraNota(h, id);
    // The query lists the keys that remain, so it covers the deletion of 99042, the survival of
    // 99043 and the absence of any newly written row in a single comparison.
    EXPECT_EQ(valor("select string_agg(id_acerto_forma_pagamento::text, ',') from trelm_pec.acerto_forma_pagamento where id_acerto = " + id),
              "99043");
}

TEST_F(ItemFaturamentoDetalheTest, TransferPurchaseNeedsItsTitleSpeciesThenItsCommitment)
{
    // A transfer purchase stops the save silently after each message: nothing of it remains.
    db().adminExec("update trelm_pec.ordem_compra_gado set compra_transferencia = 1 where id_ordem_compra_gado = 2002");
    // Both parameters start empty. The first case meets the check for the species. The second
    // fills the species but leaves the commitment empty, so the save passes the first check and
    // stops at the next one.
    db().adminExec("update trelm_pec.parametros set especie_transferencia = null, empenho_transferencia = null where codigo_empresa = 2");
    const struct {
        const char* ajuste;
        const char* mensagem;
    } casos[] = {
        {"especie_transferencia = null", "ATENÇÃO: Informar a Espécie Transferência no cadastro de Parâmetro Compra de Gado, na aba geral "},
        {"especie_transferencia = 3", "ATENÇÃO: Informar o Empenho Transferência no cadastro de Parâmetro Compra de Gado, na aba geral "},
    };
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    for (const auto& c : casos) {
        db().adminExec(std::string("update trelm_pec.parametros set ") + c.ajuste + " where codigo_empresa = 2");
        // The header reads the parameters through a query that is already open. Without closing
        // and opening it, the second case would still see the values of the first.
        h.Q_Parametros->close();
        h.Q_Parametros->open();
        // The script expects the question first and the message after it. No detail window is
        // scripted, and the button is clicked directly, because the save ends at the message.
        test::ScriptedDialogs dialogos;
        dialogos.yes("Esta Ordem de Compra está marcada como Transferência. Confirma esta Operação?");
        dialogos.ok(QString::fromUtf8(c.mensagem));
        h.B_NovoAcerto->click();
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
        EXPECT_EQ(conta("trelm_pec.acerto_lote where id_lote_abate = 20021"), 0) << c.ajuste;
        // Not even the settlement row may remain. This is stricter than the test of a failing
        // payment form below, where the row stored before the producer invoices were linked is
        // allowed to stay.
        EXPECT_EQ(conta("trelm_pec.acerto where id_ordem_compra_gado = 2002"), 0) << c.ajuste;
    }
}

// The failure is placed on the insert of a payment form. The batch link, the invoice and the
// advance links must be undone, and the user's choice of advances must survive for another
// attempt.
TEST_F(ItemFaturamentoDetalheTest, AFailingPaymentFormLeavesNothingAndKeepsTheChosenAdvances)
{
    db().adminExec("insert into trelm_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, tipo, valor)"
                   " values (99051, 2002, 'COMPRA', 300)");
    sessao().execute("INSERT INTO TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, ID_ADIANTAMENTO_COMPRA_GADO,"
                     " TIPO, TITULO_PAGAR, VALOR) VALUES (2002, 99051, 'COMPRA', 0, 300)");
    db().adminExec("create function trelm_pec.falha_injetada() returns trigger language plpgsql as "
                   "$$ begin raise exception 'falha injetada'; end $$");
    db().adminExec("create trigger falha before insert on trelm_pec.acerto_forma_pagamento "
                   "for each row execute function trelm_pec.falha_injetada()");
    const int notas = conta("trelm_mat.nota_entrada");
    const int vinculos = conta("trelm_pec.adiantamento_nota_entrada");
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    // The message names the step, followed by a carriage return and the database's own text. A
    // failure in the taxation, tested above, is reported without such a prefix.
    comDetalhe(h.B_NovoAcerto, [](TF_ItemFaturamentoDetalhe&) {}, {"Erro ao Incluir A forma de pagamento do acerto: \rfalha injetada"});
    // Only the row stored before its producer invoices were linked stays: no batch, no invoice.
    EXPECT_EQ(conta("trelm_pec.acerto a where id_ordem_compra_gado = 2002 and (a.sequencial_nota_entrada is not null"
                    " or exists (select 1 from trelm_pec.acerto_lote l where l.id_acerto = a.id_acerto))"),
              0);
    // The counts of invoices and of advance links are compared with those taken before the order
    // was opened, since there is no invoice number to search for after a failed save.
    EXPECT_EQ(conta("trelm_mat.nota_entrada"), notas);
    EXPECT_EQ(conta("trelm_pec.adiantamento_nota_entrada"), vinculos);
    EXPECT_EQ(sessao().execute("SELECT COUNT(*) FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").value(0, 0).toInt(), 1)
        << "the advance stays chosen for the next save";
}

TEST_F(ItemFaturamentoDetalheTest, IcmsAtOriginCountsOnlyTheListedProducerInvoicesAndReplicationEndsOff)
{
    // Producer invoices 12, 15 and 17 of the order's property, with ICMS on species 1.
    db().adminExec("insert into trelm_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_propriedade_rural,"
                   " numero_nota_fiscal_produtor, base_calculo_icms, valor_icms) select 99060 + n, 2002, id_propriedade_rural, n, 100, i"
                   " from trelm_pec.ordem_compra_gado, (values (12, 10), (15, 20), (17, 40)) v(n, i) where id_ordem_compra_gado = 2002");
    db().adminExec("insert into trelm_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor, id_especie_gado, base_calculo_icms, valor_icms)"
                   " values (99072, 1, 100, 10), (99075, 1, 100, 20), (99077, 1, 100, 40)");
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    comDetalhe(h.B_NovoAcerto, [](TF_ItemFaturamentoDetalhe&) {});
    const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
    ASSERT_FALSE(id.empty());
    const std::string nota = valor("select sequencial_nota_entrada from trelm_pec.acerto where id_acerto = " + id);
    // The ICMS at origin also includes the freight ICMS of the settlement's producer invoices.
    // That part is read once and subtracted later, so the cases compare the items' ICMS alone.
    const std::string frete = valor("select coalesce(sum(valor_icms_frete_rec_origem), 0)::numeric(15,2) from trelm_pec.nota_fiscal_produtor"
                                    " where id_acerto = " + id);
    ASSERT_TRUE(posicionaAcerto(std::stoi(id)));
    // The helper writes a list of invoice numbers to the settlement, generates the invoice and
    // commits. An exception becomes a test failure that names the list, so the remaining lists are
    // still tried.
    auto salva = [&](const char* lista) {
        comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
            h.situacao_acerto = "A";
            db().adminExec("update trelm_pec.acerto set nota_fiscal_produtor = '" + std::string(lista) + "' where id_acerto = " + id);
            db::TransactionScope t(Database1());
            try {
                GeraNotaEntradaAcerto(d);
                t.commit();
            } catch (const std::exception& e) {
                ADD_FAILURE() << lista << ": " << e.what();
            }
        });
    };
    // The amounts 10, 20 and 40 give a different sum for each choice of invoices. "12, 15" gives
    // 30.00. In "17, x" the entry that is no number is passed over and 40.00 remains, and "x"
    // alone gives 0.00 instead of an error.
    const struct {
        const char* lista;
        const char* icms;
    } listas[] = {{"12, 15", "30.00"}, {"17, x", "40.00"}, {"x", "0.00"}};
    for (const auto& l : listas) {
        salva(l.lista);
        EXPECT_EQ(valor("select (icms_rec_origem - " + frete + ")::numeric(15,2) from trelm_mat.nota_entrada where sequencial_nota_entrada = " + nota),
                  l.icms)
            << l.lista;
    }

    // An error inside the ICMS update leaves replication off.
    db().adminExec("create function trelm_mat.falha_icms() returns trigger language plpgsql as "
                   "$$ begin raise exception 'falha injetada'; end $$");
    // "Before update of" a column fires only when the statement sets that column. Other updates of
    // the invoice pass, and the failure happens inside the ICMS step itself.
    db().adminExec("create trigger falha before update of icms_rec_origem on trelm_mat.nota_entrada "
                   "for each row execute function trelm_mat.falha_icms()");
    comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        h.situacao_acerto = "A";
        EXPECT_THROW(GeraNotaEntradaAcerto(d), std::exception);
    });
    // The flag is read through the application's session after the exception. An error path that
    // skipped the reset would leave replication on for whatever that session does next.
    EXPECT_FALSE(sessao().execute("SELECT TRELM.PKG_RPL.REPLICATION_MODE FROM DUAL").value(0, 0).toBool());
}

// With two properties there is no single one to fill in. The rancher is still set, but the
// property, the batches and the totals stay empty, and the identification stays open for the user
// to choose.
TEST_F(ItemFaturamentoDetalheTest, TwoPropertiesFillNothingAutomatically)
{
    TF_FaturamentoDetalhe& h = abreFilial(2003);
    comDetalhe(h.B_NovoAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        EXPECT_EQ(h.Q_Acerto->fieldByName("CODIGO_ENTIDADE").asInteger(), 1003);
        EXPECT_TRUE(h.Q_Acerto->fieldByName("ID_PROPRIEDADE_RURAL").isNull());
        EXPECT_TRUE(d.Q_LotesAbatidos->isEmpty());
        EXPECT_TRUE(d.DBEdit2->isEnabled());
        EXPECT_FALSE(d.ValoresTotais.front()->isVisibleTo(&d));
    });
    EXPECT_EQ(conta("trelm_pec.acerto_lote where id_lote_abate = 20031"), 0);
}

// The batch pick list shows one head count on every row: what the settlement's property sent to
// the pens of all the batches offered (20 in batch 20021's, 30 in 20029's), without the 10 heads
// another property sent to one of those pens.
TEST_F(ItemFaturamentoDetalheTest, TheBatchPickListShowsThePropertysHeadsOverAllListedBatchesOnEveryRow)
{
    segundoLote();
    // The second batch's pen rows are removed so that the test can decide which heads stand in its
    // pens. The rows inserted below replace them.
    db().adminExec("delete from trelm_pec.lote_abate_curral where id_lote_abate = 20029");
    db().adminExec("insert into trelm_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado,"
                   " quantidade) select 99201, 2002, min(id_especie_gado), 30 from trelm_pec.item_recebimento_gado"
                   " where id_recebimento_gado = 2002");
    // The second receipt belongs to property 7 of the same order. Its heads share a batch with
    // those of the settlement's property, so a count by batch alone would include them.
    db().adminExec("insert into trelm_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,"
                   " id_propriedade_rural, data_emissao, pecuarista_principal) select 99202, id_ordem_compra_gado,"
                   " id_entidade_proprietario, 7, data_emissao, 0 from trelm_pec.recebimento_gado where id_recebimento_gado = 2002");
    db().adminExec("insert into trelm_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado,"
                   " quantidade) select 99203, 99202, id_especie_gado, 10 from trelm_pec.item_recebimento_gado"
                   " where id_item_recebimento_gado = 99201");
    // Batch 20029 now holds 30 heads of receipt 2002 and 10 of the other property's receipt. Only
    // the 30 may show up in the pick list.
    db().adminExec("insert into trelm_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, quantidade, quantidade_morto,"
                   " quantidade_emergencia) values (20029, 99201, 30, 0, 0), (20029, 99203, 10, 0, 0)");
    // The figure for batch 20021 is checked before it is relied on. The expected count is 20 + 30
    // = 50, and it would be wrong if the demo data held another number.
    ASSERT_EQ(valor("select sum(ir.quantidade) from trelm_pec.item_recebimento_gado ir join trelm_pec.lote_abate_curral lc"
                    " on lc.id_item_recebimento_gado = ir.id_item_recebimento_gado where lc.id_lote_abate = 20021"),
              "20");
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    comDetalhe(h.B_NovoAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        ASSERT_TRUE(d.Q_LotesAbatidos->isEmpty()) << "two open batches: nothing is added by itself";
        std::map<int, int> cabecas;
        test::ScriptedDialogs lista;
        lista.modal(
            [&](QDialog& janela) {
                // The rows are read from the pick list's own query while its window is open. They
                // are collected by batch number, so the checks can run after the window is gone.
                dataset::Query& q = F_PesquisaGlobal5().Query;
                for (int i = 0; i < q.recordCount(); ++i)
                    cabecas[q.valueAt(i, QStringLiteral("Lote")).toInt()] = q.valueAt(i, QStringLiteral("Quantidade")).toInt();
                // The list is closed without a choice, so the settlement stays without batches.
                janela.reject();
            },
            "F_PesquisaGlobal5");
        d.SpeedButton4->click();
        EXPECT_EQ(lista.remaining(), 0) << lista.texts().join(" | ").toStdString();
        // Both batches must have been offered. Without these two checks an empty list would pass,
        // because the loop below would have nothing to compare.
        EXPECT_EQ(cabecas.count(20021), 1u);
        EXPECT_EQ(cabecas.count(20029), 1u);
        // The rows show 50 for either batch. A count of 20 or 30 would mean that it was taken per
        // batch, and 60 that the other property's 10 heads were included.
        for (const auto& [lote, quantidade] : cabecas)
            EXPECT_EQ(quantidade, 50) << lote;
    });
}

TEST_F(ItemFaturamentoDetalheTest, ThePropertySearchShowsAddressWithNumberAndPhone)
{
    // The rancher of order 2003 has two properties with producer invoices; one gets an address.
    const std::string propriedade = valor("select min(id_propriedade_rural) from trelm_pec.nota_fiscal_produtor where id_ordem_compra_gado = 2003");
    ASSERT_FALSE(propriedade.empty());
    // Address and number are stored in separate columns, and the search shows them in one with a
    // space between: "Rod. BR 153" and "km 40" become "Rod. BR 153 km 40".
    db().adminExec("update trelm_pec.propriedade_rural set endereco = 'Rod. BR 153', numero = 'km 40', telefone = '(62) 3321-0000'"
                   " where id_propriedade_rural = " + propriedade);
    TF_FaturamentoDetalhe& h = abreFilial(2003);
    comDetalhe(h.B_NovoAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        test::ScriptedDialogs dialogos;
        dialogos.modal(
            [&](QDialog& janela) {
                dataset::Query& q = F_PesquisaGlobal5().Query;
                EXPECT_EQ(q.recordCount(), 2);
                // The list holds two properties, and the row with the address need not be the
                // first. The position is set on that property before its columns are read.
                ASSERT_TRUE(q.locate("Propriedade Rural", std::stoi(propriedade)));
                EXPECT_EQ(q.fieldByName("Endereço").asString(), "Rod. BR 153 km 40");
                EXPECT_EQ(q.fieldByName("Telefone").asString(), "(62) 3321-0000");
                janela.reject();
            },
            "F_PesquisaGlobal5");
        d.SpeedButton9->click();
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    });
}

// The closed settlement can still be opened through the change button. The controls for adding and
// removing batches and for the identification must then be disabled.
TEST_F(ItemFaturamentoDetalheTest, ClosedSettlementDisablesEditing)
{
    TF_FaturamentoDetalhe& h = abreFilial(2008);
    ASSERT_TRUE(posicionaAcerto(208));
    comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        EXPECT_FALSE(d.SpeedButton4->isEnabled());
        EXPECT_FALSE(d.SpeedButton6->isEnabled());
        EXPECT_FALSE(d.DBEdit1->isEnabled());
        EXPECT_FALSE(d.AdicionaLote1->isEnabled());
    });
}

TEST_F(ItemFaturamentoDetalheTest, IdZeroLinksOnlyInvoicesNoLiveSettlementHolds)
{
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    // Another live settlement holds the order's producer invoice.
    db().adminExec("insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado) values (9902, 2002, 0)");
    db().adminExec("update trelm_pec.nota_fiscal_produtor set id_acerto = 9902 where id_ordem_compra_gado = 2002");
    // With the producer invoice taken there is nothing to list, and the batch is not added
    // automatically either.
    comDetalhe(h.B_NovoAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        EXPECT_TRUE(d.Q_NotaFiscalProdutor->isEmpty());
        EXPECT_TRUE(d.Q_LotesAbatidos->isEmpty());
    });
    // Opening the new settlement must leave the existing link alone, and not only hide the invoice
    // from the list.
    EXPECT_EQ(conta("trelm_pec.nota_fiscal_produtor where id_acerto = 9902"), 1);
    // Once that settlement is cancelled its invoices are free again.
    db().adminExec("update trelm_pec.acerto set cancelado = 1 where id_acerto = 9902");
    comDetalhe(h.B_NovoAcerto, [&](TF_ItemFaturamentoDetalhe& d) { EXPECT_EQ(d.Q_NotaFiscalProdutor->recordCount(), 1); });
    // The cancelled settlement no longer holds the invoice. The new settlement has taken the link
    // over instead of sharing it.
    EXPECT_EQ(conta("trelm_pec.nota_fiscal_produtor where id_acerto = 9902"), 0);
}

} // namespace

namespace {

TEST_F(ItemFaturamentoDetalheTest, RemovingTheLastBatchZeroesUnlocksAndOffersDeletion)
{
    // A settlement without its own invoice: an invoice keeps the identification locked.
    TF_ItemFaturamentoDetalhe::GeracaoNotaEntrada() = nullptr;
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    comDetalhe(h.B_NovoAcerto, [](TF_ItemFaturamentoDetalhe& d) { ASSERT_EQ(d.Q_LotesAbatidos->recordCount(), 1); });
    const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
    ASSERT_FALSE(id.empty());
    // The occurrence is there to be deleted. Removing the last batch has to clear it together with
    // the batch link.
    db().adminExec("insert into trelm_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, codigo_ocorrencia, valor) values (9903, " +
                   id + ", 1, 10)");
    // An advance of 300.00 that the order deducts: with no batch left it is not kept either.
    db().adminExec("insert into trelm_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, tipo, valor,"
                   " codigo_banco, deduz_acerto_final) values (9904, 2002, 'COMPRA', 300, 1, 1)");
    // The advance and the net value are changed by the same 300, so the stored row looks like a
    // settlement from which the advance has already been deducted.
    db().adminExec("update trelm_pec.acerto set valor_adiantamento = 300, valor_liquido = valor_liquido - 300 where id_acerto = " + id);
    // The settlement was changed in the database behind the window's back. The query is loaded
    // again so that the removal starts from the stored 300 and not from the earlier amounts.
    detalhe().AtivaQueryAcerto();
    ASSERT_TRUE(posicionaAcerto(std::stoi(id)));
    // The header keeps the order's advance in a member of its own, which has to match the amount
    // just written to the settlement.
    h.adiantamento_compra = 300;
    test::ScriptedDialogs dialogos;
    dialogos.modal(
        [&](QDialog& janela) {
            auto& d = static_cast<TF_ItemFaturamentoDetalhe&>(janela);
            ASSERT_EQ(d.Q_LotesAbatidos->recordCount(), 1);
            EXPECT_FALSE(d.DBEdit1->isEnabled());
            // The list has one row, so the button removes the last batch. The checks after it
            // expect the identification to unlock and the totals to disappear at once, before the
            // window is closed.
            d.SpeedButton6->click();
            EXPECT_TRUE(d.Q_LotesAbatidos->isEmpty());
            EXPECT_TRUE(d.DBEdit1->isEnabled());
            EXPECT_TRUE(d.DBEdit2->isEnabled());
            EXPECT_FALSE(d.ValoresTotais.front()->isVisibleTo(&d));
            d.close();
        },
        "F_ItemFaturamentoDetalhe");
    h.B_AlteraAcerto->click();
    EXPECT_EQ(conta("trelm_pec.acerto_lote where id_acerto = " + id), 0);
    EXPECT_EQ(conta("trelm_pec.ocorrencia_acerto where id_acerto = " + id), 0);
    // Undoing the retentions gives back nothing the recalculated net value never held.
    EXPECT_EQ(valor("select valor_bruto::numeric(15,2) || '/' || valor_funrural::numeric(15,2) || '/' || valor_incentivo::numeric(15,2)"
                    " || '/' || valor_liquido::numeric(15,2) || '/' || coalesce(valor_adiantamento, 0)::numeric(15,2)"
                    " from trelm_pec.acerto where id_acerto = " + id),
              "0.00/0.00/0.00/0.00/0.00");
    EXPECT_EQ(valor("select incentivo_utilizado from trelm_pec.lote_abate where id_lote_abate = 20021"), "0");
    // Closing the emptied window hands the settlement to the header's deletion.
    EXPECT_EQ(conta("trelm_pec.acerto where id_acerto = " + id), 1);
    // The deletion is carried out through the event queue and not during the close. The settlement
    // therefore still exists in the check before this line and is gone in the one after it.
    QCoreApplication::processEvents();
    EXPECT_EQ(conta("trelm_pec.acerto where id_acerto = " + id), 0);
}

} // namespace

namespace {

TEST_F(ItemFaturamentoDetalheTest, AddingABatchGivesTheReturnsDefaultAndRemovingOneSetsTheComplementToTheRemainingGross)
{
    // A second batch like the first; the settlement takes both, typed from invoices issued by
    // others and none listed yet.
    segundoLote();
    // The invoice step is switched off, so the test sees the effect of adding and removing batches
    // on the settlement alone.
    TF_ItemFaturamentoDetalhe::GeracaoNotaEntrada() = nullptr;
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    // The helper prepares the answer to the pick list and returns the script to the caller. The
    // caller has to keep it alive until the click that opens the list has returned.
    auto escolheLote = [](int lote) {
        auto lista = std::make_shared<test::ScriptedDialogs>();
        lista->modal(
            [lote](QDialog&) {
                ASSERT_TRUE(F_PesquisaGlobal5().Query.locate("Lote", lote));
                F_PesquisaGlobal5().B_Ok->click();
            },
            "F_PesquisaGlobal5");
        return lista;
    };
    comDetalhe(h.B_NovoAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        // With two open batches the automatic road adds none, so batch 20021 is picked by hand.
        // The assertion after it holds whichever way the batch came in.
        if (d.Q_LotesAbatidos->isEmpty()) {
            auto lista = escolheLote(20021);
            d.SpeedButton4->click();
        }
        ASSERT_EQ(d.Q_LotesAbatidos->recordCount(), 1);
    });
    const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
    ASSERT_FALSE(id.empty());
    // Stored without saying how returns are paid back: the next batch gives it the company's default.
    db().adminExec("update trelm_pec.acerto set acerto_pessoa_juridica = 1, devolucao_financeira = null where id_acerto = " + id);
    // The update above went straight to the database. Without loading the query again the header
    // would still hold the old DEVOLUCAO_FINANCEIRA, and the check for an empty value would not
    // see the change.
    detalhe().AtivaQueryAcerto();
    ASSERT_TRUE(posicionaAcerto(std::stoi(id)));
    h.CB_NFTerceiros->setChecked(true);
    const QString padrao = principal_->Q_ParametrosMateriais->fieldByName("DEVOLUCAO_FINANCEIRA_DEFAULT").asString();
    // The default must not be empty. If it were, the field would look the same before and after
    // the second batch, and the comparison would prove nothing.
    ASSERT_FALSE(padrao.isEmpty());
    comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        EXPECT_TRUE(h.Q_Acerto->fieldByName("DEVOLUCAO_FINANCEIRA").asString().isEmpty());
        {
            auto lista = escolheLote(20029);
            d.SpeedButton4->click();
        }
        ASSERT_EQ(d.Q_LotesAbatidos->recordCount(), 2);
        EXPECT_EQ(h.Q_Acerto->fieldByName("DEVOLUCAO_FINANCEIRA").asString(), padrao);
        // The remove button works on the current row, so the position is set on the batch added
        // last. Batch 20021 stays, and its gross value is what the complement should show.
        ASSERT_TRUE(d.Q_LotesAbatidos->locate("ID_LOTE_ABATE", 20029));
        d.SpeedButton6->click();
        ASSERT_EQ(d.Q_LotesAbatidos->recordCount(), 1);
        const double bruto = std::stod(valor("select valor_bruto from trelm_pec.acerto where id_acerto = " + id));
        EXPECT_GT(bruto, 0);
        // The text is compared with the stored gross value formatted with the same mask, so a
        // complement still holding the amount of both batches fails here.
        EXPECT_EQ(d.E_ValorComplemento->text(), format::formatFloat(QStringLiteral("##,###,##0.00"), bruto));
    });
}

TEST_F(ItemFaturamentoDetalheTest, PaidPayableRefusalKeepsTheBatchTheInvoiceAndItsPayables)
{
    // The payable gets a settlement date of today, and the next statement ties it to a payment row
    // of settlement 204. The refusal depends on both: a paid title, and a link from this
    // settlement to it.
    db().adminExec("update trelm_fin.titulo_pagar set data_baixa = trunc(sysdate()) where sequencial_titulo_pagar = 1001");
    db().adminExec("update trelm_pec.acerto_forma_pagamento set sequencial_titulo_pagar = 1001 where id_acerto_forma_pagamento = 2001");
    TF_FaturamentoDetalhe& h = abreFilial(2004);
    ASSERT_TRUE(posicionaAcerto(204));
    // The amounts are kept as text, so the comparison at the end is exact and shows whether the
    // refused removal recalculated anything.
    const std::string antes = valor("select valor_bruto::text || '/' || valor_liquido::text from trelm_pec.acerto where id_acerto = 204");
    test::ScriptedDialogs dialogos;
    dialogos.modal(
        [&](QDialog& janela) {
            auto& d = static_cast<TF_ItemFaturamentoDetalhe&>(janela);
            ASSERT_EQ(d.Q_LotesAbatidos->recordCount(), 1);
            // The removal is refused with a message, and the list must keep its row. The queries
            // after the window look for changes that might have been stored before the refusal.
            d.SpeedButton6->click();
            EXPECT_EQ(d.Q_LotesAbatidos->recordCount(), 1);
            janela.reject();
        },
        "F_ItemFaturamentoDetalhe");
    dialogos.answer(ui::mrOk, "");
    h.B_AlteraAcerto->click();
    EXPECT_EQ(dialogos.remaining(), 0);
    EXPECT_EQ(conta("trelm_pec.acerto_lote where id_acerto = 204 and id_lote_abate = 20041"), 1);
    EXPECT_EQ(conta("trelm_mat.nota_entrada where sequencial_nota_entrada = 6204"), 1);
    EXPECT_EQ(conta("trelm_fin.titulo_pagar where sequencial_nota_entrada = 6204"), 2);
    EXPECT_EQ(valor("select integral from trelm_pec.lote_abate where id_lote_abate = 20041"), "0");
    EXPECT_EQ(valor("select valor_bruto::text || '/' || valor_liquido::text from trelm_pec.acerto where id_acerto = 204"), antes);
}

} // namespace

namespace {

TEST_F(ItemFaturamentoDetalheTest, TfsaClosesAndUndoingReopensEditing)
{
    TF_FaturamentoDetalhe& h = abreFilial(2004);
    ASSERT_TRUE(posicionaAcerto(204));
    // The payment lines the grid shows, and those stored.
    auto grade = [](TF_ItemFaturamentoDetalhe& d) {
        // The lines are joined in the grid's order with two decimals, the format that the database
        // query below also produces. The two strings can then be compared directly.
        QStringList l;
        for (int i = 0; i < d.Q_FormaPagamento->recordCount(); ++i)
            l << QString::number(d.Q_FormaPagamento->valueAt(i, "VALOR").toDouble(), 'f', 2);
        return l.join(",").toStdString();
    };
    // The rows are ordered by date and then by key, because string_agg gives no fixed order by
    // itself. Lines with the same date would otherwise make the comparison with the grid unstable.
    auto gravadas = [this] {
        return valor("select string_agg(valor::numeric(15,2)::text, ',' order by data, id_acerto_forma_pagamento)"
                     " from trelm_pec.acerto_forma_pagamento where situacao_pagamento = 'C' and id_acerto = 204");
    };
    test::ScriptedDialogs dialogos;
    dialogos.modal(
        [&](QDialog& janela) {
            auto& d = static_cast<TF_ItemFaturamentoDetalhe&>(janela);
            ASSERT_TRUE(d.B_CalcularTFSA->isVisibleTo(&d));
            ASSERT_EQ(d.B_CalcularTFSA->text(), "Calcular &TFSA");
            const std::string semTfsa = grade(d);
            // One button does both steps, and its caption tells which comes next. The first click
            // calculates the discount and closes the settlement, and the second undoes it.
            d.B_CalcularTFSA->click();
            EXPECT_EQ(d.B_CalcularTFSA->text(), "Desfazer &TFSA");
            EXPECT_FALSE(d.SpeedButton4->isEnabled());
            // The button has to stay enabled while the rest is locked. It is the way back from the
            // closed state inside this window.
            EXPECT_TRUE(d.B_CalcularTFSA->isEnabled());
            EXPECT_EQ(h.Q_Acerto->fieldByName("ENCERRADO").asInteger(), 1);
            // The header's release is offered, and the grid shows the lines less the discount.
            EXPECT_TRUE(h.B_Encerrar->isEnabled());
            EXPECT_EQ(h.B_Encerrar->text(), "&Liberar");
            // Two things are checked together: the grid agrees with the stored rows, and it
            // differs from the state before. Either check alone would also pass if the discount
            // had changed nothing or the grid had not been refreshed.
            EXPECT_EQ(grade(d), gravadas());
            EXPECT_NE(grade(d), semTfsa);
            d.B_CalcularTFSA->click();
            EXPECT_EQ(d.B_CalcularTFSA->text(), "Calcular &TFSA");
            EXPECT_TRUE(d.SpeedButton4->isEnabled());
            EXPECT_TRUE(h.B_Encerrar->isEnabled());
            // Undoing must restore the very same lines, to the cent. A discount given back with a
            // rounding difference would fail here.
            EXPECT_EQ(grade(d), semTfsa);
            EXPECT_EQ(grade(d), gravadas());
            janela.reject();
        },
        "F_ItemFaturamentoDetalhe");
    // The questions are scripted after the window because they appear while it is open, one for
    // each click on the button.
    dialogos.yes("Deseja calcular o Desconto TFSA");
    dialogos.yes("Deseja desfazer o Cálculo do Desconto TFSA");
    h.B_AlteraAcerto->click();
    EXPECT_EQ(dialogos.remaining(), 0);
}

// Batch 20021 and copies of it, each with its own bonus row: every batch pays the bonus of its own
// items, the earlier batches' bonus counts once, and the returns are paid once however many batches
// come after them.
class BonusDoisLotesTest : public test::ItemDetalheTest {
protected:
    // The bonus of one batch is measured first, and the copies are then added one at a time. The
    // final bonus is compared with a multiple of the measured one plus the bonus on the returns.
    // lotesDepois chooses between one copy and two.
    void confere(double devolucao, int lotesDepois = 1)
    {
        db().adminExec("update trelm_pec.parametro_ordem_compra_gado set programa_bonus = 1 where codigo_empresa = 2");
        db().adminExec("update trelm_pec.parametros set soma_devolucao_nota_entrada = 1 where codigo_empresa = 2");
        db().adminExec("update trelm_pec.ordem_compra_gado set participa_programa_bonus = 1 where id_ordem_compra_gado = 2002");
        const std::vector<int> copias = lotesDepois == 1 ? std::vector<int>{20029} : std::vector<int>{20029, 20028};
        for (int copia : copias) {
            const std::string c = std::to_string(copia);
            db().adminExec("insert into trelm_pec.lote_abate select (jsonb_populate_record(null::trelm_pec.lote_abate,"
                           " to_jsonb(l) || '{\"id_lote_abate\": " + c + "}')).* from trelm_pec.lote_abate l where id_lote_abate = 20021");
            // The shift of the key is the batch number less 19129 with "000" appended: 20029 gives
            // 900000 and 20028 gives 899000. The two copies of a price row therefore get different
            // keys.
            db().adminExec("insert into trelm_pec.lote_abate_preco select (jsonb_populate_record(null::trelm_pec.lote_abate_preco,"
                           " to_jsonb(p) || jsonb_build_object('id_lote_abate', " + c + ", 'id_lote_abate_preco', p.id_lote_abate_preco + " +
                           std::to_string(copia - 19129) + "000))).* from trelm_pec.lote_abate_preco p where id_lote_abate = 20021");
            db().adminExec("insert into trelm_pec.lote_abate_curral (id_item_recebimento_gado, id_lote_abate, quantidade)"
                           " select id_item_recebimento_gado, " + c + ", quantidade from trelm_pec.lote_abate_curral where id_lote_abate = 20021");
        }
        // The two bonuses come from different tables. The loyalty rate of 1 belongs to the order,
        // while the quality rate of 2 is given per batch in the next statement.
        db().adminExec("insert into trelm_pec.bonus_pecuarista (id_bonus_pecuarista, bonus_fidelidade, id_ordem_compra_gado) values (9920, 1, 2002)");
        db().adminExec("insert into trelm_pec.bonus_pecuarista_lote (id_bonus_pecuarista_lote, id_bonus_pecuarista, id_lote_abate, bonus_peso)"
                       " values (99201, 9920, 20021, 2), (99202, 9920, 20029, 2), (99204, 9920, 20028, 2)");
        // The copy is released after the first settlement, which takes the only open batch.
        db().adminExec("update trelm_pec.lote_abate set data_liberacao_fat = null where id_lote_abate in (20028, 20029)");
        TF_FaturamentoDetalhe& h = abreFilial(2002);
        comDetalhe(h.B_NovoAcerto, [](TF_ItemFaturamentoDetalhe&) {});
        const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
        ASSERT_FALSE(id.empty());
        // The copies become available only now, after the first settlement has taken batch 20021
        // by itself. Had they been released from the start, there would have been several open
        // batches and nothing would have been added automatically.
        db().adminExec("update trelm_pec.lote_abate set data_liberacao_fat = current_date where id_lote_abate in (20028, 20029)");
        const std::string bonus = "select valor_bonus_fidelidade || '/' || valor_bonus_qualidade from trelm_pec.acerto where id_acerto = " + id;
        const double fidelidade = std::stod(valor("select valor_bonus_fidelidade from trelm_pec.acerto where id_acerto = " + id));
        const double qualidade = std::stod(valor("select valor_bonus_qualidade from trelm_pec.acerto where id_acerto = " + id));
        // The checks below are multiples of this value. With a bonus of zero they would hold for a
        // settlement that calculates no bonus at all.
        ASSERT_GT(fidelidade, 0);
        EXPECT_NEAR(qualidade, 2 * fidelidade, 0.011) << "2 % against 1 % of the same base";
        // The return is stored before the first copy is added, so each later batch recalculates a
        // settlement that already has it. That is where it could be counted more than once.
        if (devolucao > 0)
            db().adminExec("insert into trelm_pec.acerto_devolucao (id_acerto_devolucao, id_acerto, id_especie_gado, quantidade, tipo,"
                           " valor_unitario, valor_total) select 99203, " + id + ", min(id_especie_gado), 1, 'C', " +
                           std::to_string(devolucao) + ", " + std::to_string(devolucao) + " from trelm_pec.especie_gado");
        // The window is opened anew for each copy, so the second copy starts from the bonus stored
        // with the first. Adding both in one window would not exercise that reading.
        for (int copia : copias) {
            ASSERT_TRUE(posicionaAcerto(std::stoi(id)));
            comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
                test::ScriptedDialogs dialogos;
                dialogos.modal(
                    [&](QDialog&) {
                        dataset::Query& lista = F_PesquisaGlobal5().Query;
                        ASSERT_TRUE(lista.locate("Lote", copia));
                        F_PesquisaGlobal5().B_Ok->click();
                    },
                    "F_PesquisaGlobal5");
                d.SpeedButton4->click();
                EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
            });
        }
        EXPECT_EQ(valor("select count(*) from trelm_pec.acerto_lote where id_acerto = " + id), std::to_string(copias.size() + 1));
        // Each copy's items are the first batch's; the returns are paid once, at 1 % and 2 %.
        const double lotes = double(copias.size() + 1);
        // With three batches and a return of 500 the loyalty bonus is three times the first one
        // plus 5.00, and the quality bonus three times its first value plus 10.00. The tolerance
        // grows with the number of batches, since each is rounded on its own.
        EXPECT_NEAR(std::stod(valor("select valor_bonus_fidelidade from trelm_pec.acerto where id_acerto = " + id)),
                    lotes * fidelidade + Redonda(2, devolucao / 100), 0.011 * lotes) << valor(bonus);
        EXPECT_NEAR(std::stod(valor("select valor_bonus_qualidade from trelm_pec.acerto where id_acerto = " + id)),
                    lotes * qualidade + Redonda(2, devolucao * 2 / 100), 0.011 * lotes) << valor(bonus);
    }
};

TEST_F(BonusDoisLotesTest, WithoutReturns) { confere(0); }
TEST_F(BonusDoisLotesTest, WithReturns) { confere(500); }
// A bonus on the returns that was added again with each batch would be wrong by 5.00 or more here,
// well outside the tolerance of about three cents.
TEST_F(BonusDoisLotesTest, ReturnsPaidOnceOverTwoLaterBatches) { confere(500, 2); }

} // namespace

namespace {

// A new settlement saved twice from its window ("&Grava", then again after a change) has one
// incoming invoice: the second save updates the first save's invoice instead of writing another
// that would leave the first in the books without its settlement.
TEST_F(ItemFaturamentoDetalheTest, SavingANewSettlementTwiceKeepsOneInvoice)
{
    const int notas = conta("trelm_mat.nota_entrada");
    // Order 2003 has two properties, so the automatic road does not save anything and the
    // settlement is still new when the callback starts. The first save is then the one made by the
    // button.
    TF_FaturamentoDetalhe& h = abreFilial(2003);
    std::string id;
    comDetalhe(h.B_NovoAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        ASSERT_EQ(h.situacao_acerto, "N");
        id = h.Q_Acerto->fieldByName("ID_ACERTO").asString().toStdString();
        d.B_Grava->click();
        ASSERT_EQ(conta("trelm_mat.nota_entrada"), notas + 1);
        // A field is changed between the saves so that the second one has something to store.
        h.Q_Acerto->edit();
        h.Q_Acerto->fieldByName("DATA_ICMS").setValue(QDateTime(QDate::currentDate(), QTime()));
        d.B_Grava->click();
    });
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(conta("trelm_mat.nota_entrada"), notas + 1);
    // The join counts the settlement only if the invoice it names exists. With the unchanged total
    // above, this shows that the one invoice written is the settlement's own.
    EXPECT_EQ(conta("trelm_mat.nota_entrada n join trelm_pec.acerto a on a.sequencial_nota_entrada = n.sequencial_nota_entrada"
                    " where a.id_acerto = " + id),
              1);
}

} // namespace

namespace {

// A batch added after the cursor went through a field of the ICMS statement ("Data" here): the
// incoming invoice takes the batch like any other addition, its items and totals follow the
// settlement, and the payment line stays its payable's value.
TEST_F(ItemFaturamentoDetalheTest, ABatchAddedAfterEnteringTheIcmsStatementReachesTheInvoice)
{
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    const auto [id, nota] = acertoAutomatico(h);
    ASSERT_FALSE(nota.empty());
    // The second batch is created after the automatic settlement. Had it been open earlier, the
    // road would have found two batches and added neither.
    segundoLote();
    const std::string daNota = " from trelm_pec.item_especie_nota where sequencial_nota_entrada = " + nota +
                               " and nvl(incentivo_precoce, 0) = 0";
    const double quantidade = std::stod(valor("select sum(quantidade)" + daNota));
    // What the invoice's total adds to the settlement's gross value stays what it was.
    const std::string alemDoBruto = "select (n.valor_total - a.valor_bruto)::numeric(15,2) from trelm_mat.nota_entrada n"
                                    " join trelm_pec.acerto a on a.sequencial_nota_entrada = n.sequencial_nota_entrada"
                                    " where a.id_acerto = " + id;
    const std::string antes = valor(alemDoBruto);
    const double bruto = std::stod(valor("select valor_bruto from trelm_pec.acerto where id_acerto = " + id));
    ASSERT_TRUE(posicionaAcerto(std::stoi(id)));
    comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        // The focus event is sent straight to the date field of the ICMS statement, which changes
        // the header's state to "D". The batch is then added in that state and not in the usual
        // "A".
        QFocusEvent entrada(QEvent::FocusIn);
        QCoreApplication::sendEvent(d.E_DataIcms, &entrada);
        ASSERT_EQ(h.situacao_acerto, "D");
        adicionaLote(d, 20029);
        EXPECT_EQ(d.Q_LotesAbatidos->recordCount(), 2);
    });
    // The second batch equals the first, so the gross value should about double. The factor 1.9
    // leaves room for parts of the settlement that do not double exactly.
    EXPECT_GT(std::stod(valor("select valor_bruto from trelm_pec.acerto where id_acerto = " + id)), 1.9 * bruto);
    EXPECT_NEAR(std::stod(valor("select sum(quantidade)" + daNota)), 2 * quantidade, 0.001);
    // The difference between invoice and settlement is the same text as before. The invoice's
    // total has therefore grown by exactly as much as the gross value.
    EXPECT_EQ(valor(alemDoBruto), antes);
    // This counts payment lines that differ from their payable, and there may be none. A line
    // recalculated without its title, or the reverse, would be found here.
    EXPECT_EQ(conta("trelm_pec.acerto_forma_pagamento f join trelm_fin.titulo_pagar t on t.sequencial_titulo_pagar ="
                    " f.sequencial_titulo_pagar where f.valor <> t.valor and f.id_acerto = " + id),
              0);
}

} // namespace
