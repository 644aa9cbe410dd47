// The real-settlement detail offscreen on demo order 1007 (no producer invoices; one batch of 12
// head weighed at 305.00 per arroba, 3,240 kg; a natural-person rancher): the automatic road of
// a new settlement, the gross value cut to cents, the rancher's kind and the expense, removing
// the last batch, the advances, the occurrences' net check and the account check.

#include "framework/picklists/U_PesquisaGlobal5.h"
#include "invoicing/RegrasAcertoReal.h"
#include "invoicing/U_FaturamentoDetalheDesconto.h"
#include "invoicing/U_FaturamentoDetalheSituacao.h"
#include "invoicing/U_ItemFaturamentoDetalheSituacao.h"
#include "tests/invoicing/DetalheFixture.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QRadioButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>
#include <QPushButton>
#include <QToolButton>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

class DetalheRealTest : public test::DetalheTest {
protected:
    void SetUp() override
    {
        DetalheTest::SetUp();
        Janelas_Acerto().itemFaturamentoDetalheSituacao = [](QWidget* dono) -> TF_DetailGrid5* {
            return new TF_ItemFaturamentoDetalheSituacao(qobject_cast<TF_FaturamentoDetalheSituacao*>(dono));
        };
    }
    void TearDown() override
    {
        real_.reset();
        DetalheTest::TearDown();
    }
    TF_FaturamentoDetalheSituacao& abreReal()
    {
        posiciona(1007);
        real_ = std::make_unique<TF_FaturamentoDetalheSituacao>(principal_.get(), principal_.get());
        real_->show();
        return *real_;
    }
    void sql(const std::string& s) { db().adminExec(s); }
    double num(const std::string& s) { return std::stod(valor(s)); }
    // Adds a settlement through the header; `act` works in the detail while it is open.
    void novoAcerto(const std::function<void(TF_ItemFaturamentoDetalheSituacao&)>& act, const QStringList& mensagens = {})
    {
        test::ScriptedDialogs dialogos;
        bool abriu = false;
        dialogos.modal(
            [&](QDialog& d) {
                abriu = true;
                act(dynamic_cast<TF_ItemFaturamentoDetalheSituacao&>(d));
                d.reject();
            },
            "F_ItemFaturamentoDetalheSituacao");
        for (const QString& m : mensagens)
            dialogos.ok(m);
        real_->B_IncluiAcerto->click();
        EXPECT_TRUE(abriu);
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    }
    std::string novoId() { return valor("select max(id_acerto) from trelm_pec.acerto where id_ordem_compra_gado = 1007"); }
    std::string valores(const std::string& id)
    {
        return valor("select valor_bruto || '/' || valor_liquido || '/' || valor_despesas from trelm_pec.acerto where id_acerto = " + id);
    }
    void tresLotes();
    void removeLote10071();
    // A new settlement of order 1007 (its single batch, 65,880.00) with an advance of 500.00 and
    // an expense of 20.00 recorded; its id.
    std::string acertoComAdiantamento()
    {
        abreReal();
        novoAcerto([](TF_ItemFaturamentoDetalheSituacao&) {});
        const std::string id = novoId();
        sql("insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, id_acerto, valor) values (99101, " + id + ", 500)");
        sql("update trelm_pec.acerto set valor_liquido = 65380, valor_adiantamento = 500, valor_despesas = 20 where id_acerto = " + id);
        return id;
    }
    // From here on the database refuses to write a settlement row ("falha simulada"), until the
    // trigger "falha" is dropped.
    void recusaGravarAcerto()
    {
        sql("create or replace function pg_temp_falha() returns trigger language plpgsql as $$ begin raise exception 'falha simulada'; end $$");
        sql("create trigger falha before update on trelm_pec.acerto for each row execute function pg_temp_falha()");
    }
    std::unique_ptr<TF_FaturamentoDetalheSituacao> real_;
};

using test::CapturaErro;

TEST_F(DetalheRealTest, ANewSettlementTakesTheSingleBatchOfItsPropertyOnTheAutomaticRoad)
{
    abreReal();
    std::string id;
    novoAcerto([&](TF_ItemFaturamentoDetalheSituacao& d) {
        EXPECT_EQ(d.windowTitle(), "Detalhes do Acerto");
        ASSERT_EQ(d.Q_LotesAbatidos->recordCount(), 1);
        EXPECT_EQ(d.Q_LotesAbatidos->fieldByName("ID_LOTE_ABATE").asInteger(), 10071);
        EXPECT_TRUE(d.SpeedButton6->isEnabled());
        // Its order's two payment forms became lines "R" on the first post.
        EXPECT_EQ(d.Q_FormaPagamento->recordCount(), 2);
    });
    id = novoId();
    EXPECT_NE(id, "210");
    // 305.00 × 3,240 kg / 15 for a natural person: the subtotal is the gross value.
    EXPECT_EQ(valores(id), "65880/65880/0");
    EXPECT_EQ(conta("trelm_pec.acerto_lote where id_lote_abate = 10071 and id_acerto = " + id), 1);
    EXPECT_EQ(valor("select integral from trelm_pec.lote_abate where id_lote_abate = 10071"), "1");
    EXPECT_EQ(valor("select string_agg(situacao_pagamento, ',') from trelm_pec.acerto_forma_pagamento where id_acerto = " + id), "R,R");
}

TEST_F(DetalheRealTest, GrossIsCutToCentsAndTheRanchersKindAndTheExpenseDecideTheValues)
{
    // 10.01 × 1,000.5 kg / 15 = 667.667: cut to 667.66 where rounding would give 667.67.
    sql("update trelm_pec.lote_abate_preco set valor_unitario = 10.01, peso_liquido = 1000.5 where id_lote_abate = 10071");
    struct Caso {
        const char* tipo;
        double despesa;
        const char* esperado;  // gross/net/expense
    } casos[] = {{"F", 0, "667.66/667.66/0"}, {"J", 100, "567.66/567.66/100"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        sql(std::string("update trelm_ven.entidade set tipo_entidade = '") + c.tipo + "' where codigo_entidade = 1001");
        sql("delete from trelm_pec.acerto_lote where id_lote_abate = 10071");
        abreReal();
        real_->desconto_pf = c.despesa;
        novoAcerto([](TF_ItemFaturamentoDetalheSituacao& d) { EXPECT_EQ(d.Q_LotesAbatidos->recordCount(), 1); });
        EXPECT_EQ(valores(novoId()), c.esperado);
    }
    // Removing the last batch leaves nothing (the expense came off only while the settlement had
    // no batch when the detail opened), and the settlement keeps the expense.
    abreReal();
    ASSERT_TRUE(real_->Q_OutroAcerto->locate("ID_ACERTO", std::stoi(novoId())));
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        auto& detalhe = dynamic_cast<TF_ItemFaturamentoDetalheSituacao&>(d);
        real_->desconto_pf = 100;
        detalhe.SpeedButton6->click();
        EXPECT_TRUE(detalhe.Q_LotesAbatidos->isEmpty());
        d.reject();
    }, "F_ItemFaturamentoDetalheSituacao");
    real_->B_AlteraAcertoReal->click();
    EXPECT_EQ(valores(novoId()), "0/0/100");
    EXPECT_EQ(conta("trelm_pec.acerto_lote where id_lote_abate = 10071"), 0);
}

// Settlement 210 with three batches of order 1007: 10071 (whole), 10078 (split: half its heads
// settled here; 10,000.00) and
// 10079 (whole, 5,000.00). Removing 10071 works the settlement out again over both that stay,
// also while the list's current batch is the split one.
void DetalheRealTest::tresLotes()
{
    sql("create temp table lote_copia as select * from trelm_pec.lote_abate where id_lote_abate = 10071;"
        "update lote_copia set id_lote_abate = 10078, numero_lote = 9, integral = 0;"
        "insert into trelm_pec.lote_abate select * from lote_copia;"
        "update lote_copia set id_lote_abate = 10079, numero_lote = 10, integral = 1;"
        "insert into trelm_pec.lote_abate select * from lote_copia;"
        "create temp table preco_copia as select * from trelm_pec.lote_abate_preco where id_lote_abate = 10071;"
        "update preco_copia set id_lote_abate_preco = 100781, id_lote_abate = 10078, valor_unitario = 100, peso_liquido = 1500,"
        " quantidade_acerto = 6;"
        "insert into trelm_pec.lote_abate_preco select * from preco_copia;"
        "update preco_copia set id_lote_abate_preco = 100791, id_lote_abate = 10079, valor_unitario = 50, peso_liquido = 1500,"
        " quantidade_acerto = quantidade;"
        "insert into trelm_pec.lote_abate_preco select * from preco_copia;"
        "insert into trelm_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, quantidade)"
        " select l, id_item_recebimento_gado, quantidade from trelm_pec.lote_abate_curral, (values (10078), (10079)) v(l)"
        " where id_lote_abate = 10071;"
        "insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values"
        " (99781, 210, 10071), (99782, 210, 10078), (99783, 210, 10079)");
}

// Removes batch 10071 from settlement 210 through the detail.
void DetalheRealTest::removeLote10071()
{
    abreReal();
    ASSERT_TRUE(real_->Q_OutroAcerto->locate("ID_ACERTO", 210));
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        auto& detalhe = dynamic_cast<TF_ItemFaturamentoDetalheSituacao&>(d);
        ASSERT_EQ(detalhe.Q_LotesAbatidos->recordCount(), 3);
        ASSERT_TRUE(detalhe.Q_LotesAbatidos->locate("ID_LOTE_ABATE", 10071));
        detalhe.SpeedButton6->click();
        ASSERT_EQ(detalhe.Q_LotesAbatidos->recordCount(), 2);
        EXPECT_EQ(detalhe.Q_LotesAbatidos->fieldByName("INTEGRAL").asInteger(), 0) << "the split batch is current";
        d.reject();
    }, "F_ItemFaturamentoDetalheSituacao");
    real_->B_AlteraAcertoReal->click();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
}

TEST_F(DetalheRealTest, RemovingABatchAddsUpEveryBatchThatStays)
{
    tresLotes();
    removeLote10071();
    EXPECT_EQ(valores("210"), "15000/15000/0");
}

// The expense stored on the settlement stays off its net value when a removal works the
// settlement out again over the batches that stay (the natural person keeps the subtotal as gross).
TEST_F(DetalheRealTest, RemovingABatchKeepsTheStoredExpenseOffTheNetValue)
{
    tresLotes();
    sql("update trelm_pec.acerto set valor_despesas = 100 where id_acerto = 210");
    removeLote10071();
    EXPECT_EQ(valores("210"), "15000/14900/100");
}

// The expense of a settlement that had no batch when the detail opened comes off its net value
// once, whatever the number of batches added.
TEST(RegrasAcertoReal, TheExpenseComesOffOnceOverTheBatches)
{
    TotaisReal t;
    for (double bruto : {1000.0, 500.0, 250.0})
        t = SomaLoteReal(t, {bruto, 0, false, true, 100});
    EXPECT_DOUBLE_EQ(t.valorBruto, 1750);
    EXPECT_DOUBLE_EQ(t.totalLiquido, 1650);
    TotaisReal aberto;
    aberto = SomaLoteReal(aberto, {1000, 0, false, false, 100});
    EXPECT_DOUBLE_EQ(aberto.totalLiquido, 1000) << "a settlement with batches when opened keeps its expense apart";
}

TEST_F(DetalheRealTest, AdvancesBlockTheBatchesAndTheirRemovalRestoresTheWeighedValue)
{
    const std::string id = acertoComAdiantamento();
    real_->AtivaQueryAcerto();
    ASSERT_TRUE(real_->Q_OutroAcerto->locate("ID_ACERTO", std::stoi(id)));
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        auto& detalhe = dynamic_cast<TF_ItemFaturamentoDetalheSituacao&>(d);
        detalhe.SpeedButton6->click();  // refused: the settlement has advances
        EXPECT_EQ(detalhe.Q_LotesAbatidos->recordCount(), 1);
        detalhe.SpeedButton8->click();
        EXPECT_TRUE(detalhe.Q_AdiantamentosNotaEntrada->isEmpty());
        d.reject();
    }, "F_ItemFaturamentoDetalheSituacao");
    dialogos.ok("Para Prosseguir Exclua os Adiantamentos Lançados neste Acerto.");
    dialogos.yes("Confirma a Exclusão dos Adiantamentos deste Acerto?");
    real_->B_AlteraAcertoReal->click();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    // The weighed rows of the order's weight kind, no Funrural, no advance, no expense.
    EXPECT_EQ(valores(id), "65880/65880/0");
    EXPECT_EQ(valor("select valor_adiantamento from trelm_pec.acerto where id_acerto = " + id), "0");
    EXPECT_EQ(conta("trelm_pec.adiantamento_nota_entrada where id_acerto = " + id), 0);
}

// A write the database refuses (removing the advances, "&Ok" of the parameters) leaves the
// settlement row in editing with what is stored, so the header's own save afterwards writes no
// refused value.
TEST_F(DetalheRealTest, ARefusedWriteLeavesTheSettlementRowAsStored)
{
    const std::string id = acertoComAdiantamento();
    const std::string guardado = "65880/65380/20";
    real_->AtivaQueryAcerto();
    ASSERT_TRUE(real_->Q_OutroAcerto->locate("ID_ACERTO", std::stoi(id)));
    recusaGravarAcerto();
    auto linha = [&] {
        dataset::Query& q = *real_->Q_OutroAcerto;
        QStringList v;
        for (const char* c : {"VALOR_BRUTO", "VALOR_LIQUIDO", "VALOR_DESPESAS", "VALOR_ADIANTAMENTO"})
            v.append(QString::number(q.fieldByName(c).asFloat()));
        return v.join('/').toStdString();
    };
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        auto& detalhe = dynamic_cast<TF_ItemFaturamentoDetalheSituacao&>(d);
        {
            CapturaErro erro;
            detalhe.SpeedButton8->click();
            EXPECT_TRUE(CapturaErro::texto.contains("falha simulada")) << CapturaErro::texto.toStdString();
        }
        EXPECT_EQ(linha(), "65880/65380/20/500");
        EXPECT_DOUBLE_EQ(real_->desconto_pf, 20);
        EXPECT_EQ(detalhe.Q_AdiantamentosNotaEntrada->recordCount(), 1);
        // The parameters' "&Ok" refused by the database: the dialog stays open, the row as stored.
        sql("delete from trelm_pec.adiantamento_nota_entrada where id_adiantamento_nota_entrada = 99101");
        dialogos.modal([&](QDialog& p) {
            auto& parametros = dynamic_cast<TF_FaturamentoDetalheDesconto&>(p);
            parametros.E_Despesa->setText(QStringLiteral("100,00"));
            {
                CapturaErro erro;
                parametros.B_Ok->click();
                EXPECT_TRUE(CapturaErro::texto.contains("falha simulada")) << CapturaErro::texto.toStdString();
            }
            EXPECT_TRUE(p.isVisible());
            p.reject();
        }, "F_FaturamentoDetalheDesconto");
        detalhe.SpeedButton3->click();
        EXPECT_EQ(linha(), "65880/65380/20/500");
        EXPECT_DOUBLE_EQ(real_->desconto_pf, 20) << "the refused expense is not kept for a later save";
        // Once the database takes writes again, the header's save writes the stored values.
        sql("drop trigger falha on trelm_pec.acerto");
        detalhe.GravaCabecalho();
        d.reject();
    }, "F_ItemFaturamentoDetalheSituacao");
    dialogos.yes("Confirma a Exclusão dos Adiantamentos deste Acerto?");
    real_->B_AlteraAcertoReal->click();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    EXPECT_EQ(valores(id), guardado);
    EXPECT_EQ(valor("select valor_adiantamento from trelm_pec.acerto where id_acerto = " + id), "500");
    EXPECT_EQ(conta("trelm_pec.adiantamento_nota_entrada where id_acerto = " + id), 0) << "deleted by the test alone";
}

// A batch whose settlement the database refuses to write is not taken: neither the row left in
// editing (written by the header's own save afterwards) nor the running totals count it, and
// adding it once the database takes writes again counts it once. Settlement 210 holds a whole
// batch 10079 of 5,000.00.
TEST_F(DetalheRealTest, ABatchRefusedByTheDatabaseIsNotCountedWhenAddedAgain)
{
    sql("create temp table lote_copia as select * from trelm_pec.lote_abate where id_lote_abate = 10071;"
        "update lote_copia set id_lote_abate = 10079, numero_lote = 10, integral = 1;"
        "insert into trelm_pec.lote_abate select * from lote_copia;"
        "create temp table preco_copia as select * from trelm_pec.lote_abate_preco where id_lote_abate = 10071;"
        "update preco_copia set id_lote_abate_preco = 100791, id_lote_abate = 10079, valor_unitario = 50, peso_liquido = 1500,"
        " quantidade_acerto = quantidade;"
        "insert into trelm_pec.lote_abate_preco select * from preco_copia;"
        "insert into trelm_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, quantidade)"
        " select 10079, id_item_recebimento_gado, quantidade from trelm_pec.lote_abate_curral where id_lote_abate = 10071;"
        "insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (99783, 210, 10079);"
        "update trelm_pec.acerto set valor_bruto = 5000, valor_liquido = 5000, valor_despesas = 0 where id_acerto = 210");
    recusaGravarAcerto();
    abreReal();
    ASSERT_TRUE(real_->Q_OutroAcerto->locate("ID_ACERTO", 210));
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        auto& detalhe = dynamic_cast<TF_ItemFaturamentoDetalheSituacao&>(d);
        ASSERT_EQ(detalhe.Q_LotesAbatidos->recordCount(), 1);
        for (const bool recusa : {true, false}) {
            SCOPED_TRACE(recusa);
            dialogos.modal([](QDialog&) {
                ASSERT_TRUE(F_PesquisaGlobal5().Query.locate("Lote", 10071));
                F_PesquisaGlobal5().B_Ok->click();
            }, "F_PesquisaGlobal5");
            CapturaErro erro;
            detalhe.SpeedButton4->click();
            EXPECT_EQ(CapturaErro::texto.contains("falha simulada"), recusa) << CapturaErro::texto.toStdString();
            if (recusa) {
                sql("drop trigger falha on trelm_pec.acerto");
                detalhe.GravaCabecalho();
                EXPECT_EQ(valores("210"), "5000/5000/0");
                EXPECT_EQ(detalhe.Q_LotesAbatidos->recordCount(), 1);
            }
        }
        d.reject();
    }, "F_ItemFaturamentoDetalheSituacao");
    real_->B_AlteraAcertoReal->click();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    // 5,000.00 and 305.00 × 3,240 kg / 15, each once.
    EXPECT_EQ(valores("210"), "70880/70880/0");
    EXPECT_EQ(conta("trelm_pec.acerto_lote where id_acerto = 210"), 2);
}

TEST_F(DetalheRealTest, TheAdvanceParametersWorkOnTheRealSettlement)
{
    abreReal();
    novoAcerto([](TF_ItemFaturamentoDetalheSituacao&) {});
    const std::string id = novoId();
    ASSERT_TRUE(real_->Q_OutroAcerto->locate("ID_ACERTO", std::stoi(id)));
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        auto& detalhe = dynamic_cast<TF_ItemFaturamentoDetalheSituacao&>(d);
        detalhe.SpeedButton3->click();
        d.reject();
    }, "F_ItemFaturamentoDetalheSituacao");
    // The dialog in its real mode: an expense typed and confirmed reaches the settlement.
    dialogos.modal([&](QDialog& d) {
        auto& parametros = dynamic_cast<TF_FaturamentoDetalheDesconto&>(d);
        EXPECT_EQ(parametros.situacao_lote, "R");
        parametros.E_Despesa->setText(QStringLiteral("100,00"));
        parametros.B_Ok->click();
    }, "F_FaturamentoDetalheDesconto");
    real_->B_AlteraAcertoReal->click();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    EXPECT_EQ(valor("select valor_despesas from trelm_pec.acerto where id_acerto = " + id), "100");
    EXPECT_DOUBLE_EQ(real_->desconto_pf, 100);

    // Without batches there is nothing to deduct advances from.
    sql("delete from trelm_pec.acerto_lote where id_acerto = " + id);
    dialogos.modal([&](QDialog& d) {
        dynamic_cast<TF_ItemFaturamentoDetalheSituacao&>(d).SpeedButton3->click();
        d.reject();
    }, "F_ItemFaturamentoDetalheSituacao");
    dialogos.ok("Para Prosseguir Inclua os Lotes neste Acerto.");
    real_->B_AlteraAcertoReal->click();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
}

// A settlement that had no batch when the detail opened loses the expense from its net value;
// with its last batch removed again, a natural person keeps the subtotal (nothing) as gross value,
// any other rancher the net value.
TEST_F(DetalheRealTest, RemovingTheLastBatchAddedInTheSameOpeningTakesTheRanchersKind)
{
    for (const char* tipo : {"F", "J"}) {
        SCOPED_TRACE(tipo);
        sql(std::string("update trelm_ven.entidade set tipo_entidade = '") + tipo + "' where codigo_entidade = 1001");
        sql("delete from trelm_pec.acerto_lote where id_lote_abate = 10071");
        abreReal();
        real_->desconto_pf = 100;
        novoAcerto([](TF_ItemFaturamentoDetalheSituacao& d) {
            ASSERT_EQ(d.Q_LotesAbatidos->recordCount(), 1);
            d.SpeedButton6->click();
            EXPECT_TRUE(d.Q_LotesAbatidos->isEmpty());
        });
        EXPECT_EQ(valores(novoId()), std::string(tipo) == "F" ? "0/-100/100" : "-100/-100/100");
    }
}

// "&Ok" of the parameters on a real settlement: the expense comes off the items of its batches
// (no Funrural), an ICMS advance is spread over them and taken off the net value again.
TEST_F(DetalheRealTest, TheParametersTakeTheExpenseOffTheWeighedItemsWithOrWithoutAnIcmsAdvance)
{
    sql("update trelm_pec.parametros set imprime_despesas_acessorias = 1");
    for (const double icms : {0.0, 300.0}) {
        SCOPED_TRACE(icms);
        sql("delete from trelm_pec.acerto_lote where id_lote_abate = 10071");
        sql("delete from trelm_pec.adiantamento_compra_gado where id_adiantamento_compra_gado = 9981");
        if (icms > 0)
            sql("insert into trelm_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, tipo, valor,"
                " codigo_banco) values (9981, 1007, 'ICMS COMPRA', 300, 1)");
        abreReal();
        novoAcerto([](TF_ItemFaturamentoDetalheSituacao& d) { ASSERT_EQ(d.Q_LotesAbatidos->recordCount(), 1); });
        const std::string id = novoId();
        ASSERT_EQ(valores(id), "65880/65880/0");
        ASSERT_TRUE(real_->Q_OutroAcerto->locate("ID_ACERTO", std::stoi(id)));
        test::ScriptedDialogs dialogos;
        dialogos.modal([&](QDialog& d) {
            dynamic_cast<TF_ItemFaturamentoDetalheSituacao&>(d).SpeedButton3->click();
            d.reject();
        }, "F_ItemFaturamentoDetalheSituacao");
        dialogos.modal([&](QDialog& d) {
            auto& parametros = dynamic_cast<TF_FaturamentoDetalheDesconto&>(d);
            if (icms > 0) {
                ASSERT_TRUE(parametros.Q_Adiantamento->locate("CHAVE", 9981));
                parametros.DBGridDisponiveis->view()->clearSelection();
                parametros.DBGridDisponiveis->view()->selectRow(parametros.Q_Adiantamento->recNo());
                parametros.B_Adiciona->click();
                EXPECT_EQ(parametros.Q_TempAdiantamentoNotaEntrada->recordCount(), 1);
            }
            parametros.E_Despesa->setText(QStringLiteral("100,00"));
            parametros.B_Ok->click();
        }, "F_FaturamentoDetalheDesconto");
        real_->B_AlteraAcertoReal->click();
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
        EXPECT_EQ(valor("select valor_bruto::numeric(15,2) || '/' || valor_liquido::numeric(15,2) || '/' ||"
                        " valor_despesas::numeric(15,2) || '/' || coalesce(valor_adiantamento, 0)::numeric(15,2) || '/' ||"
                        " coalesce(valor_funrural, 0)::numeric(15,2) from trelm_pec.acerto where id_acerto = " + id),
                  icms > 0 ? "66080.00/65780.00/100.00/300.00/0.00" : "65780.00/65780.00/100.00/0.00/0.00");
    }
}

TEST_F(DetalheRealTest, ADebitOccurrenceBeyondTheNetValueIsRefusedACreditIsWritten)
{
    EXPECT_TRUE(OcorrenciaDeixaLiquidoNegativo(50, 200, true, 100));
    EXPECT_FALSE(OcorrenciaDeixaLiquidoNegativo(50, 150, true, 100));
    EXPECT_FALSE(OcorrenciaDeixaLiquidoNegativo(-500, 10000, false, 100));

    abreReal();
    novoAcerto([](TF_ItemFaturamentoDetalheSituacao&) {});
    const std::string id = novoId();
    ASSERT_TRUE(real_->Q_OutroAcerto->locate("ID_ACERTO", std::stoi(id)));
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        auto& detalhe = dynamic_cast<TF_ItemFaturamentoDetalheSituacao&>(d);
        dataset::Query& o = *detalhe.Q_OcorrenciaAcerto;
        for (const int codigo : {1, 2}) {
            detalhe.SpeedButton7->click();
            o.fieldByName("DATA").setValue(QDateTime(QDate(2026, 12, 1), QTime()));
            o.fieldByName("CODIGO_OCORRENCIA").setValue(codigo);
            o.fieldByName("OBSERVACAO").setValue("frete");
            o.fieldByName("VALOR").setValue(70000.0);
            try {
                o.post();
            } catch (const platform::Abort&) {
                o.cancel();
            }
        }
        // Without any of date, code and note the row goes away without a word. The new row
        // starts on its date, whatever column the list was on.
        ASSERT_EQ(o.recordCount(), 1);
        detalhe.DBGrid4->view()->setCurrentIndex(detalhe.DBGrid4->model()->index(0, 3));
        ASSERT_EQ(detalhe.DBGrid4->view()->currentIndex().column(), 3);
        detalhe.SpeedButton7->click();
        EXPECT_EQ(detalhe.DBGrid4->view()->currentIndex().row(), 1);
        EXPECT_EQ(detalhe.DBGrid4->view()->currentIndex().column(), 0);
        EXPECT_THROW(o.post(), platform::Abort);
        EXPECT_EQ(o.recordCount(), 1);
        // Each missing piece, or a code not registered, stops the post with its message.
        struct Caso {
            bool data;
            QVariant codigo;
            const char* observacao;
        } casos[] = {{false, 1, "x"}, {true, QVariant(), "x"}, {true, 1, ""}, {true, 999, "x"}};
        for (const Caso& c : casos) {
            detalhe.SpeedButton7->click();
            if (c.data)
                o.fieldByName("DATA").setValue(QDateTime(QDate(2026, 12, 1), QTime()));
            o.fieldByName("CODIGO_OCORRENCIA").setValue(c.codigo);
            o.fieldByName("OBSERVACAO").setValue(QString::fromUtf8(c.observacao));
            o.fieldByName("VALOR").setValue(1.0);
            EXPECT_THROW(o.post(), platform::Abort);
            o.cancel();
        }
        EXPECT_EQ(o.recordCount(), 1);
        d.reject();
    }, "F_ItemFaturamentoDetalheSituacao");
    dialogos.ok("O Valor Líquido do Acerto menos a Soma (Créditos menos Débitos) das Ocorrências não pode ser menor que zero!");
    for (const char* m : {"Data da Ocorrência não informada!", "Código da Ocorrência não informado!",
                          "Observação da Ocorrência não informada!", "Código da Ocorrência não cadastrado!"})
        dialogos.ok(QString::fromUtf8(m));
    real_->B_AlteraAcertoReal->click();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    EXPECT_EQ(valor("select string_agg(codigo_ocorrencia::text, ',') from trelm_pec.ocorrencia_acerto where id_acerto = " + id), "2");
}

TEST_F(DetalheRealTest, APaymentLineOnAnAccountOfNoLedgerOfTheCompanyIsRefused)
{
    sql("update trelm.config_trelm set plano_contas_unificado = 1");
    abreReal();
    novoAcerto([](TF_ItemFaturamentoDetalheSituacao&) {});
    const std::string id = novoId();
    ASSERT_TRUE(real_->Q_OutroAcerto->locate("ID_ACERTO", std::stoi(id)));
    const int antes = conta("trelm_pec.acerto_forma_pagamento where id_acerto = " + id);
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        auto& detalhe = dynamic_cast<TF_ItemFaturamentoDetalheSituacao&>(d);
        dataset::Query& l = *detalhe.Q_FormaPagamento;
        l.append();
        EXPECT_EQ(l.fieldByName("SITUACAO_PAGAMENTO").asString(), "R");
        l.fieldByName("CODIGO_EMPENHO").setValue(99999999);
        EXPECT_THROW(l.post(), platform::Abort);
        l.cancel();
        d.reject();
    }, "F_ItemFaturamentoDetalheSituacao");
    dialogos.ok(QString::fromUtf8(kContaContabilInvalida));
    real_->B_AlteraAcertoReal->click();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    EXPECT_EQ(conta("trelm_pec.acerto_forma_pagamento where id_acerto = " + id), antes);
}

TEST_F(DetalheRealTest, AnOrderWithProducerInvoicesOfOneOwnerNamesTheRancherAndNarrowsTheSearches)
{
    sql("insert into trelm_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_entidade, id_ordem_compra_gado, id_propriedade_rural,"
        " numero_nota_fiscal_produtor, valor_total) values (99301, 2, 1007, 2, 4521, 100)");
    abreReal();
    novoAcerto([&](TF_ItemFaturamentoDetalheSituacao& d) {
        EXPECT_EQ(d.MainTable->fieldByName("CODIGO_ENTIDADE").asInteger(), 1002);
        test::ScriptedDialogs dialogos;
        QStringList colunas;
        int linhas = -1;
        auto anota = [&](QDialog&) {
            dataset::Query& lista = F_PesquisaGlobal5().Query;
            linhas = lista.recordCount();
            colunas = lista.fieldNames();
            F_PesquisaGlobal5().B_Cancela->click();
        };
        // F3 in the rancher field: only the owners with producer invoices of the order.
        dialogos.modal(anota, "F_PesquisaGlobal5");
        d.activateWindow();
        d.DBEdit1->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(d.DBEdit1->hasFocus()) << d.DBEdit1->isEnabled();
        QTest::keyClick(d.DBEdit1, Qt::Key_F3);
        EXPECT_EQ(linhas, 1);
        // The property search of such an order carries the tax number.
        dialogos.modal(anota, "F_PesquisaGlobal5");
        d.SpeedButton9->click();
        EXPECT_EQ(colunas, (QStringList{"Propriedade Rural", "Descrição", "Cep", "CNPJ", "Endereço", "Telefone"}));
        EXPECT_EQ(linhas, 1);
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    });
}

// The rancher, property and batch searches keep the order's and the rancher's ids through a
// search typed in the pick list: each search finds its row of that order and rancher, and the
// row, the only one found, is taken.
TEST_F(DetalheRealTest, ASearchTypedInEachPickListKeepsTheOrderAndTheRanchersIds)
{
    // A producer invoice of the order's own rancher and property: the rancher and property lists
    // then also take the order.
    sql("insert into trelm_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_entidade, id_ordem_compra_gado, id_propriedade_rural,"
        " numero_nota_fiscal_produtor, valor_total) values (99301, 1, 1007, 1, 4521, 100)");
    const QString nome = QString::fromStdString(valor("select nome from trelm_ven.entidade where codigo_entidade = 1001"));
    ASSERT_FALSE(nome.isEmpty());
    abreReal();
    ASSERT_TRUE(real_->Q_OutroAcerto->locate("ID_ACERTO", 210));
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        auto& detalhe = dynamic_cast<TF_ItemFaturamentoDetalheSituacao&>(d);
        struct Caso {
            const char* lista;
            QToolButton* botao;
            const char* coluna;
            const char* operador;
            QString texto;
            std::function<bool()> escolhido;
        };
        const Caso casos[] = {
            {"rancher", detalhe.SpeedButton12, "Nome", "Contendo", nome.mid(1, 5),
             [&] { return detalhe.MainTable->fieldByName("CODIGO_ENTIDADE").asInteger() == 1001; }},
            {"property", detalhe.SpeedButton9, "Propriedade Rural", "=", QStringLiteral("1"),
             [&] { return detalhe.MainTable->fieldByName("ID_PROPRIEDADE_RURAL").asInteger() == 1; }},
            {"batch", detalhe.SpeedButton4, "Lote", "=", QStringLiteral("10071"),
             [&] { return detalhe.Q_LotesAbatidos->locate("ID_LOTE_ABATE", 10071); }},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.lista);
            test::ScriptedDialogs lista;
            lista.modal([&](QDialog&) {
                TF_PesquisaGlobal5& p = F_PesquisaGlobal5();
                p.ComboBox1->setCurrentText(QString::fromUtf8(c.coluna));
                p.ComboBox2->setCurrentText(QString::fromLatin1(c.operador));
                p.RB_Maiusculas->setChecked(true);
                p.Word_Search->setText(c.texto);
                p.B_Pesquisa->click();
            }, "F_PesquisaGlobal5");
            c.botao->click();
            EXPECT_EQ(lista.remaining(), 0) << lista.texts().join(" | ").toStdString();
            EXPECT_TRUE(c.escolhido());
        }
        d.reject();
    }, "F_ItemFaturamentoDetalheSituacao");
    real_->B_AlteraAcertoReal->click();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    EXPECT_EQ(conta("trelm_pec.acerto_lote where id_acerto = 210 and id_lote_abate = 10071"), 1);
}

} // namespace
