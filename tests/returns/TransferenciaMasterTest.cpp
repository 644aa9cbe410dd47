// Moving shipped boxes between the local copy and the replication master (a second fresh
// database reached through the link MASTER): the four directions, the replication mode around
// every write of a box, and all-or-nothing across the two databases.

#include "tests/returns/ReturnsFixture.h"

#include "platform/Settings.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "returns/TransferenciaCaixas.h"
#include "returns/U_ExportacaoProdutosExpedidos.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace trelm::test {
namespace {

using namespace trelm::returns;

const ModoTransferencia kDevolucao{true, false, false};

// Every write of a box, on either database, with the session's replication mode at that moment.
const char* kLogReplicacao =
    "create table trelm.log_rpl (op text, caixa text, modo boolean);"
    "grant insert, select on trelm.log_rpl to public;"
    "create function trelm.log_rpl() returns trigger language plpgsql security definer as $$ begin"
    "  insert into trelm.log_rpl values (tg_op, coalesce(new.numero_caixa, old.numero_caixa), trelm__pkg_rpl.replication_mode());"
    "  return null; end $$;"
    "create trigger log_rpl after insert or update or delete on trelm_ven.item_pedido_lote"
    "  for each row execute function trelm.log_rpl();";

class TransferenciaMasterTest : public ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        master_ = std::make_unique<TestDatabase>();
        demo::loadDemoData(*master_, "database/master");
        master_->adminExec(kLogReplicacao);
        db().adminExec(kLogReplicacao);
        platform::Settings::instance().setOverride("TRELM_DBLINK_MASTER", master_->name());
    }
    void TearDown() override
    {
        ReturnsTest::TearDown();  // closes the shared session and its link before the master goes
        master_.reset();
    }
    std::string master(const std::string& sql) { return master_->adminValue(sql); }
    static std::string caixas(int pedido)
    {
        return "select coalesce(string_agg(l.numero_caixa || ':' || l.sequencial_item_pedido, ',' order by l.numero_caixa), '')"
               " from trelm_ven.item_pedido_lote l join trelm_ven.item_pedido i on i.sequencial_item_pedido = l.sequencial_item_pedido"
               " where i.sequencial_pedido = " + std::to_string(pedido);
    }
    // Writes of boxes made with the replication mode off (should be none), on both databases.
    std::string foraDoModo() { return admin("select count(*) from trelm.log_rpl where not modo") + "/" +
                                      master("select count(*) from trelm.log_rpl where not modo"); }
    // Whether either session is still in replication mode: a write that changes nothing on
    // every box of each database, logged afresh.
    std::string modoAgora()
    {
        db().adminExec("delete from trelm.log_rpl");
        master_->adminExec("delete from trelm.log_rpl");
        sessao().execute("update trelm_ven.item_pedido_lote set liberado = liberado");
        sessao().execute("update trelm_ven.item_pedido_lote@MASTER set liberado = liberado");
        return admin("select coalesce(bool_or(modo)::text, 'nenhuma') from trelm.log_rpl") + "/" +
               master("select coalesce(bool_or(modo)::text, 'nenhuma') from trelm.log_rpl");
    }

    std::unique_ptr<TestDatabase> master_;
};

TEST_F(TransferenciaMasterTest, TheFourDirections)
{
    // LOCAL -> REMOTO: the returned order's three boxes go to the master's open order 661; the
    // picanha box to the kit 663 it is a component of. New keys come from the master's sequence.
    const ResultadoTransferencia r = TransfereCaixas(CaixasDoPedido(650, 0), {}, true, {650, kLocal, 0, 0}, {661, kRemoto, 0, 0},
                                                     0, 0, 1, kDevolucao);
    EXPECT_EQ(r.movidas, 3);
    EXPECT_EQ(admin(caixas(650)), "");
    EXPECT_EQ(master(caixas(661)), "CX0650001:662,CX0650002:662,CX0650003:663");
    EXPECT_EQ(master("select min(id_item_pedido_lote) >= 6000 and bool_and(liberado = 1) from trelm_ven.item_pedido_lote"
                     " where numero_caixa like 'CX0650%'"), "t");
    EXPECT_EQ(master("select string_agg(sequencial_item_pedido || ':' || expedido || ':' || quantidade_expedido, ','"
                     " order by sequencial_item_pedido) from trelm_ven.item_pedido where sequencial_pedido = 661"),
              "662:1:2,663:1:1");
    EXPECT_EQ(admin("select count(*) from trelm_ven.controle_etiqueta where sequencial_pedido_destino = 661"), "3");
    EXPECT_EQ(foraDoModo(), "0/0");

    // REMOTO -> REMOTO: one box between the master's orders; REMOTO -> LOCAL: the master-only
    // order's boxes come to the local open order 655.
    const std::vector<CaixaPedido> noMaster = {{5660, 660, QStringLiteral("CX0660001"), 650, QStringLiteral("00010650")}};
    TransfereCaixas(noMaster, noMaster, false, {660, kRemoto, 0, 0}, {661, kRemoto, 0, 0}, 0, 0, 0, kDevolucao);
    EXPECT_EQ(master(caixas(660)), "CX0660002:661");
    const std::vector<CaixaPedido> ultima = {{5661, 661, QStringLiteral("CX0660002"), 651, QStringLiteral("00010651")}};
    TransfereCaixas(ultima, {}, true, {660, kRemoto, 0, 0}, {655, kLocal, 0, 0}, 0, 0, 1, kDevolucao);
    EXPECT_EQ(master(caixas(660)), "");
    EXPECT_EQ(admin(caixas(655)), "CX0660002:657");
    EXPECT_EQ(admin("select quantidade_expedido || '/' || expedido from trelm_ven.item_pedido where sequencial_item_pedido = 657"), "1/1");
    EXPECT_EQ(foraDoModo(), "0/0");
    EXPECT_EQ(modoAgora(), "false/false");
    EXPECT_EQ(master("select count(*) from pg_prepared_xacts where database = current_database()"), "0");
}

TEST_F(TransferenciaMasterTest, AnErrorOnTheMasterUndoesBothDatabasesAndSwitchesTheModeOff)
{
    master_->adminExec("create function trelm_ven.falha_caixa() returns trigger language plpgsql as $$ begin"
                       " if new.numero_caixa = 'CX0650003' then raise exception 'caixa bloqueada na matriz'; end if; return new; end $$;"
                       " create trigger falha_caixa before insert on trelm_ven.item_pedido_lote for each row"
                       " execute function trelm_ven.falha_caixa()");
    try {
        TransfereCaixas(CaixasDoPedido(650, 0), {}, true, {650, kLocal, 0, 0}, {661, kRemoto, 0, 0}, 0, 0, 1, kDevolucao);
        FAIL() << "the master's error must reach the clerk";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("caixa bloqueada na matriz"))) << e.message().toStdString();
    }
    EXPECT_EQ(admin(caixas(650)), "CX0650001:650,CX0650002:650,CX0650003:651");
    EXPECT_EQ(master(caixas(661)), "");
    EXPECT_FALSE(sessao().inTransaction());
    EXPECT_EQ(modoAgora(), "false/false");
}

TEST_F(TransferenciaMasterTest, AFailureAfterTheMastersPrepareLeavesNeitherSideChanged)
{
    // The local commit fails (a deferred check on the transfer log) after the master prepared.
    db().adminExec("create function trelm_ven.recusa_log() returns trigger language plpgsql as $$ begin"
                   " raise exception 'registro recusado'; end $$;"
                   " create constraint trigger recusa_log after insert on trelm_ven.controle_etiqueta"
                   " deferrable initially deferred for each row execute function trelm_ven.recusa_log()");
    EXPECT_THROW(TransfereCaixas(CaixasDoPedido(650, 0), {}, true, {650, kLocal, 0, 0}, {661, kRemoto, 0, 0}, 0, 0, 1, kDevolucao),
                 db::DatabaseError);
    EXPECT_EQ(admin(caixas(650)), "CX0650001:650,CX0650002:650,CX0650003:651");
    EXPECT_EQ(master(caixas(661)), "");
    EXPECT_EQ(master("select count(*) from pg_prepared_xacts where database = current_database()"), "0");
}

TEST_F(TransferenciaMasterTest, ACallersTransactionCarriesTheMasterWorkToItsCommit)
{
    db::TransactionScope chamador(sessao());
    TransfereCaixas(CaixasDoPedido(650, 0), {}, true, {650, kLocal, 0, 0}, {661, kRemoto, 0, 0}, 0, 0, 1, kDevolucao);
    EXPECT_TRUE(sessao().inTransaction());
    EXPECT_EQ(master(caixas(661)), "");
    EXPECT_EQ(admin(caixas(650)), "CX0650001:650,CX0650002:650,CX0650003:651");
    chamador.commit();
    EXPECT_EQ(master(caixas(661)), "CX0650001:662,CX0650002:662,CX0650003:663");
    EXPECT_EQ(admin(caixas(650)), "");
}

TEST_F(TransferenciaMasterTest, TheWindowFindsAnOrderOnlyOnTheMaster)
{
    TF_ExportacaoProdutosExpedidos w;
    w.executandoDevolucao = true;
    w.show();
    QApplication::processEvents();
    w.nedtPedOrigem->setText(QStringLiteral("660"));
    w.nedtPedOrigemExit();
    EXPECT_EQ(w.lblClienteOrigem->text(), QStringLiteral("CASA DE CARNES BOI GORDO LTDA (MATRIZ)"));
    w.Edt_ItemOrigem->setText(QStringLiteral("0"));
    w.Edt_ItemOrigemExit();
    ASSERT_EQ(w.Q_Origem->recordCount(), 2);
    EXPECT_EQ(w.Q_Origem->valueAt(0, QStringLiteral("TIPO")).toString(), kRemoto);
    EXPECT_EQ(w.Q_Origem->valueAt(0, QStringLiteral("NUMERO_CAIXA")).toString(), QStringLiteral("CX0660001"));
    // Without the link configured the same order is not found.
    platform::Settings::instance().setOverride("TRELM_DBLINK_MASTER", "");
    TF_ExportacaoProdutosExpedidos sem;
    sem.executandoDevolucao = true;
    dialogos.ok(QStringLiteral("Pedido Inexistente ou já Faturado!"));
    sem.nedtPedOrigem->setText(QStringLiteral("660"));
    ui::guard([&] { sem.nedtPedOrigemExit(); });
    EXPECT_EQ(dialogos.remaining(), 0);
}

} // namespace
} // namespace trelm::test
