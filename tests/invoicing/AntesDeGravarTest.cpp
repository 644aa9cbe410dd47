// The settlement row's defaults and the checks before it is saved, through the header's
// settlement query; the close check about advances never deducted, which may cancel every
// settlement of the order; the money rounding.

#include "invoicing/RegrasAcerto.h"
#include "platform/ui/Abort.h"
#include "tests/invoicing/DetalheFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDateEdit>
#include <QToolButton>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

using test::DetalheTest;

class AntesDeGravarTest : public DetalheTest {
protected:
    // The header on order 1006, its settlement 6 in edit with an advance above the gross value.
    dataset::Query& editaAcerto6()
    {
        TF_FaturamentoDetalhe& h = abre(1006);
        EXPECT_TRUE(posicionaAcerto(6));
        dataset::Query& q = *h.Q_Acerto;
        q.edit();
        return q;
    }
    void adiantamentoAcimaDoBruto(dataset::Query& q, double despesas = 0)
    {
        q.fieldByName("VALOR_ADIANTAMENTO").setValue(5000.0);
        q.fieldByName("VALOR_DESPESAS").setValue(despesas);
        q.fieldByName("VALOR_BRUTO").setValue(4000.0);
        q.fieldByName("VALOR_LIQUIDO").setValue(0.0);
    }
    // Adds open batches to order 1006, numbered from `primeiro` to `ultimo`: active batches of
    // ordinary settlements in no settlement yet. A batch cancelled for invoicing is no open batch.
    void lotesAbertos(int primeiro, int ultimo)
    {
        for (int i = primeiro; i <= ultimo; ++i)
            db().adminExec("insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, situacao, situacao_lote) values (" +
                           std::to_string(99000 + i) + ", 1006, 'A', 'C')");
    }
    void loteCancelado()
    {
        db().adminExec("insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, situacao, situacao_lote)"
                       " values (99100, 1006, 'C', null)");
    }
    // Posts; true when the post went through, false on the silent abort.
    static bool grava(dataset::Query& q)
    {
        try {
            q.post();
            return true;
        } catch (const platform::Abort&) {
            EXPECT_EQ(q.state(), dataset::State::Edit);
            return false;
        }
    }
};

TEST_F(AntesDeGravarTest, AdvanceAboveTheGrossValueDependsOnTheOpenBatches)
{
    const QString semDica = QStringLiteral(
        "Operação não permitida! O Valor do Adiantamento (5.000,00) é maior que o Valor Bruto do Acerto (4.000,00)!");
    loteCancelado();
    {
        dataset::Query& q = editaAcerto6();
        adiantamentoAcimaDoBruto(q);
        test::ScriptedDialogs dialogos;
        EXPECT_TRUE(grava(q)); // no open batch (only a cancelled one): no check
        EXPECT_TRUE(dialogos.texts().isEmpty());
        detalhe_.reset();
    }
    lotesAbertos(1, 1);
    {
        dataset::Query& q = editaAcerto6();
        adiantamentoAcimaDoBruto(q);
        test::ScriptedDialogs dialogos;
        dialogos.ok(semDica);
        EXPECT_FALSE(grava(q));
        EXPECT_EQ(dialogos.texts(), QStringList{semDica});
        detalhe_.reset();
    }
    lotesAbertos(2, 2); // two open batches now
    {
        dataset::Query& q = editaAcerto6();
        adiantamentoAcimaDoBruto(q, 150);
        test::ScriptedDialogs dialogos;
        dialogos.ok();
        EXPECT_FALSE(grava(q));
        EXPECT_EQ(dialogos.texts(),
                  QStringList{"Operação não permitida! O Valor do Adiantamento (5.000,00) mais o Valor das Despesas (150,00) é maior "
                              "que o Valor Bruto do Acerto (4.000,00)! Tente deduzir o Adiantamento somente na inclusão dos próximos "
                              "lotes desta Ordem de Compra! "});
    }
}

TEST_F(AntesDeGravarTest, IssueDateBeforeIssuedInvoicesIsRefusedButNotForLegalEntities)
{
    dataset::Query& q = editaAcerto6();
    detalhe().E_DataEmissao->setDate(QDate::currentDate().addDays(-10));
    const QString data = detalhe().E_DataEmissao->date().toString("dd/MM/yyyy");
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("Data de Faturamento não permitida!  Já existem notas emitidas com data superior a " + data + "!");
        EXPECT_FALSE(grava(q));
        EXPECT_EQ(dialogos.remaining(), 0);
    }
    q.fieldByName("ACERTO_PESSOA_JURIDICA").setValue(1);
    test::ScriptedDialogs nenhum;
    EXPECT_TRUE(grava(q));
}

TEST_F(AntesDeGravarTest, MissingCommitmentsAndPaidPayablesStopTheSave)
{
    dataset::Query& q = editaAcerto6();
    for (const char* campo : {"EMPENHO_A_VISTA", "EMPENHO_A_PRAZO"}) {
        SCOPED_TRACE(campo);
        db().adminExec(std::string("update trelm.config_trelm set ") + campo + " = null");
        test::ScriptedDialogs dialogos;
        dialogos.ok(QStringLiteral("Por favor parametrize no trelm.config_trelm o campo %1! Processo interrompido.").arg(campo));
        EXPECT_FALSE(grava(q));
        EXPECT_EQ(dialogos.remaining(), 0);
        db().adminExec("update trelm.config_trelm set empenho_a_vista = 41020001, empenho_a_prazo = 41020002");
    }

    db().adminExec("update trelm_fin.titulo_pagar set data_baixa = date '2026-12-01' where sequencial_titulo_pagar = 7");
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("Atenção!\r\rO Acerto não pode ser modificado. Existem títulos a pagar baixados.\rChave     Data Baixa\r"
                    "7    01/12/2026\r");
        EXPECT_FALSE(grava(q));
        EXPECT_EQ(dialogos.remaining(), 0);
    }
    // A payable created by a return occurrence does not count.
    db().adminExec("update trelm_pec.acerto_forma_pagamento set id_historico_ocorrencia_dev = 1 where sequencial_titulo_pagar = 7");
    test::ScriptedDialogs nenhum;
    EXPECT_TRUE(grava(q));
}

TEST_F(AntesDeGravarTest, NewRowTakesTheHeaderDefaults)
{
    TF_FaturamentoDetalhe& h = abre(1006);
    h.E_DataEmissao->setDate(QDate(2026, 12, 10));
    h.E_DataEmissaoExit();
    dataset::Query& q = *h.Q_Acerto;
    q.insert();
    EXPECT_GT(q.fieldByName("ID_ACERTO").asFloat(), 0);
    EXPECT_EQ(q.fieldByName("ID_ORDEM_COMPRA_GADO").asInteger(), 1006);
    EXPECT_EQ(q.fieldByName("DATA").asDateTime().date(), QDate(2026, 12, 10));
    EXPECT_EQ(q.fieldByName("DATA_ENTRADA").asDateTime().date(), QDate(2026, 12, 10));
    EXPECT_EQ(q.fieldByName("SITUACAO_ACERTO").asString(), "C");
    EXPECT_EQ(q.fieldByName("DEVOLUCAO_FINANCEIRA").asString(), "OC");
    EXPECT_EQ(q.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger(), 0);
    EXPECT_FALSE(q.fieldByName("VALOR_INCENTIVO").isNull());
    q.cancel();
}

TEST(Redonda, HalfToEvenAtTwoDecimals)
{
    EXPECT_DOUBLE_EQ(Redonda(2, 0.125), 0.12);
    EXPECT_DOUBLE_EQ(Redonda(2, 0.375), 0.38);
    EXPECT_DOUBLE_EQ(Redonda(2, 2.675), 2.67);
}

// --- the close check ---------------------------------------------------------------------------

class VerificaAdiantamentoTest : public DetalheTest {
protected:
    void SetUp() override
    {
        DetalheTest::SetUp();
        // Order 1003 has an advance; its payable points at the settlement's invoice, as does
        // another payable of the invoice.
        db().adminExec("update trelm_pec.parametros set obrigatorio_desc_adiantamento = 1 where codigo_empresa = 1");
        db().adminExec("insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, sequencial_nota_entrada, valor)"
                       " values (9801, 1, 5002, 20000), (9802, 1, 5002, 10)");
        db().adminExec("update trelm_pec.adiantamento_compra_gado set sequencial_titulo_pagar = 9801 where id_adiantamento_compra_gado = 1");
    }
    bool fecha()
    {
        TF_FaturamentoDetalhe& h = detalhe();
        h.close();
        return !h.isVisible();
    }
    static constexpr const char* kPergunta =
        "ATENÇÃO: Esta Ordem de Compra possui Adiantamento e o(s) Acerto(s) não possui(em). Deseja Cancelar?";
    // The close answered Yes to the cancellation question; `recusa`, when given, is the refusal
    // that follows it. The window stays open either way.
    void cancelaAoFechar(const char* recusa = nullptr)
    {
        test::ScriptedDialogs dialogos;
        dialogos.yes(kPergunta);
        if (recusa)
            dialogos.ok(recusa);
        EXPECT_FALSE(fecha());
        EXPECT_EQ(dialogos.remaining(), 0);
    }
};

TEST_F(VerificaAdiantamentoTest, NoKeepsEverythingAndTheWindowOpen)
{
    abre(1003);
    test::ScriptedDialogs dialogos;
    dialogos.no(kPergunta);
    EXPECT_FALSE(fecha());
    EXPECT_EQ(dialogos.remaining(), 0);
    EXPECT_EQ(conta("trelm_pec.acerto where id_ordem_compra_gado = 1003"), 1);
    EXPECT_EQ(detalhe().Q_Acerto->recordCount(), 1);
}

TEST_F(VerificaAdiantamentoTest, YesCancelsEverySettlementOfTheOrder)
{
    abre(1003);
    cancelaAoFechar();
    EXPECT_EQ(conta("trelm_pec.acerto where id_ordem_compra_gado = 1003"), 0);
    EXPECT_EQ(conta("trelm_pec.acerto_lote where id_acerto = 2"), 0);
    EXPECT_EQ(conta("trelm_pec.acerto_forma_pagamento where id_acerto = 2"), 0);
    EXPECT_EQ(conta("trelm_mat.nota_entrada where sequencial_nota_entrada = 5002"), 0);
    EXPECT_EQ(conta("trelm_pec.acerto_nota_fiscal where id_acerto = 2"), 0);
    // The advance's payable stays, detached; the invoice's other payables are gone.
    EXPECT_EQ(valor("select coalesce(sequencial_nota_entrada::text, 'null') from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 9801"),
              "null");
    EXPECT_EQ(conta("trelm_fin.titulo_pagar where sequencial_titulo_pagar in (3, 4, 9802)"), 0);
    EXPECT_EQ(detalhe().Q_Acerto->recordCount(), 0);
    // Nothing left to check: the window closes.
    test::ScriptedDialogs nenhum;
    EXPECT_TRUE(fecha());
}

TEST_F(VerificaAdiantamentoTest, YesTakesTheComplementAndTheSettlementInvoiceRowsAlong)
{
    // Settlement 2 also has a complement invoice 9811 (with an advance link) and an own invoice
    // 9812 of a settlement-invoice row "P", each with an item, a due date, its taxation and a
    // payable (the order's advance title 9801 now points at the complement), plus a "J" row that
    // never became an invoice and a complement species row.
    db().adminExec("insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, origem, sequencial_categoria_entrada)"
                   " values (9811, 1, 'F', 1), (9812, 1, 'F', 1)");
    db().adminExec("update trelm_pec.acerto set sequencial_nota_complemento = 9811 where id_acerto = 2");
    db().adminExec("insert into trelm_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, sequencial_nota_entrada)"
                   " values (9820, 2, 'P', 9812), (9821, 2, 'J', null)");
    db().adminExec("insert into trelm_pec.acerto_especie_complemento (id_acerto_especie_complemento, id_acerto, id_acerto_nota_fiscal)"
                   " values (9830, 2, 9821)");
    db().adminExec("insert into trelm_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado)"
                   " values (9840, 9811, 1), (9841, 9812, 1)");
    db().adminExec("insert into trelm_mat.vencimentos_nota (id_vencimentos_nota, sequencial_nota_entrada) values (9850, 9811), (9851, 9812)");
    db().adminExec("insert into trelm_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada)"
                   " values (9860, 9811), (9861, 9812)");
    db().adminExec("insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada, valor)"
                   " values (9870, 9811, 5)");
    db().adminExec("insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, sequencial_nota_entrada, valor)"
                   " values (9803, 1, 9811, 30), (9804, 1, 9812, 40)");
    db().adminExec("update trelm_fin.titulo_pagar set sequencial_nota_entrada = 9811 where sequencial_titulo_pagar = 9801");
    abre(1003);
    cancelaAoFechar();
    EXPECT_EQ(conta("trelm_pec.acerto where id_ordem_compra_gado = 1003"), 0);
    const char* notas = " where sequencial_nota_entrada in (5002, 9811, 9812)";
    for (const char* tabela : {"trelm_mat.nota_entrada", "trelm_pec.item_especie_nota", "trelm_mat.vencimentos_nota",
                               "trelm_mat.tributacao_entrada", "trelm_pec.adiantamento_nota_entrada", "trelm_fin.titulo_pagar"})
        EXPECT_EQ(conta(std::string(tabela) + notas), 0) << tabela;
    EXPECT_EQ(conta("trelm_pec.acerto_nota_fiscal where id_acerto = 2 or id_acerto_nota_fiscal in (9820, 9821)"), 0);
    EXPECT_EQ(conta("trelm_pec.acerto_especie_complemento where id_acerto = 2"), 0);
    EXPECT_EQ(valor("select coalesce(sequencial_nota_entrada::text, 'null') from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 9801"),
              "null")
        << "the advance title stays, detached";
}

TEST_F(VerificaAdiantamentoTest, YesDeletesNothingWithAClosedSettlementOrAPaidPayable)
{
    abre(1003);
    db().adminExec("update trelm_pec.acerto set encerrado = 1 where id_acerto = 2");
    cancelaAoFechar("Exclusão não permitida! Nota já impressa!");
    db().adminExec("update trelm_pec.acerto set encerrado = 0 where id_acerto = 2");
    db().adminExec("update trelm_fin.titulo_pagar set data_baixa = date '2026-12-02' where sequencial_titulo_pagar = 3");
    cancelaAoFechar("O Acerto não pode ser modificado. Existem títulos a pagar baixados.");
    EXPECT_EQ(conta("trelm_pec.acerto where id_acerto = 2"), 1);
    EXPECT_EQ(conta("trelm_mat.nota_entrada where sequencial_nota_entrada = 5002"), 1);
    EXPECT_EQ(conta("trelm_fin.titulo_pagar where sequencial_titulo_pagar in (3, 4, 9801, 9802)"), 4);
}

TEST_F(VerificaAdiantamentoTest, ADatabaseRefusalMidwayLeavesTheWholeOrderAsItWas)
{
    // Payable 3 of settlement 2 was written off by a return occurrence: the checks let it pass,
    // but a written-off payable is never deleted, and the refusal comes after the batch links
    // and the payment lines were already deleted inside the block.
    db().adminExec("update trelm_fin.titulo_pagar set data_baixa = date '2026-12-02' where sequencial_titulo_pagar = 3");
    db().adminExec("update trelm_pec.acerto_forma_pagamento set id_historico_ocorrencia_dev = 1 where sequencial_titulo_pagar = 3");
    abre(1003);
    cancelaAoFechar("já foi baixado e não pode ser excluído");
    EXPECT_EQ(conta("trelm_pec.acerto where id_acerto = 2"), 1);
    EXPECT_EQ(conta("trelm_pec.acerto_lote where id_acerto = 2"), 2);
    EXPECT_EQ(conta("trelm_pec.acerto_forma_pagamento where id_acerto = 2"), 2);
    EXPECT_EQ(conta("trelm_mat.nota_entrada where sequencial_nota_entrada = 5002"), 1);
    EXPECT_EQ(conta("trelm_fin.titulo_pagar where sequencial_nota_entrada = 5002 and sequencial_titulo_pagar in (3, 4, 9801, 9802)"), 4)
        << "the advance title still points at the invoice";
    EXPECT_EQ(detalhe().Q_Acerto->recordCount(), 1);
}

} // namespace

namespace {

using test::DetalheTest;

// Settlement 6 (order 1006): net 89.049,97 paid by two lines of situation "C".
TEST_F(DetalheTest, PayablesMustCoverTheNetValue)
{
    test::ScriptedDialogs dialogos;
    EXPECT_TRUE(ValidaValorTitulosPagar(false, 6, "F", 1, 1));
    db().adminExec("update trelm_pec.acerto_forma_pagamento set valor = valor - 100 where id_acerto_forma_pagamento = 61");
    // A closed settlement is not checked.
    EXPECT_TRUE(ValidaValorTitulosPagar(false, 6, "C", 1, 1));
    EXPECT_TRUE(dialogos.texts().isEmpty());

    dialogos.ok("O Valor dos Títulos a Pagar está menor que o Valor Total da Nota!");
    EXPECT_FALSE(ValidaValorTitulosPagar(false, 6, "F", 1, 1));
    dialogos.no("O Valor dos Títulos a Pagar está menor que o Valor Total da Nota!\rDeseja continuar?");
    EXPECT_FALSE(ValidaValorTitulosPagar(true, 6, "F", 1, 1));
    dialogos.yes();
    EXPECT_TRUE(ValidaValorTitulosPagar(true, 6, "F", 1, 1));
    // A debit occurrence makes up the difference.
    db().adminExec("insert into trelm_pec.ocorrencia (codigo_ocorrencia, descricao, tipo) values (9901, 'DEBITO', 'D')");
    db().adminExec("insert into trelm_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, codigo_ocorrencia, valor)"
                   " values (9901, 6, 9901, 100)");
    EXPECT_TRUE(ValidaValorTitulosPagar(false, 6, "F", 1, 1));
    // A category that generates no payables is not checked.
    db().adminExec("delete from trelm_pec.ocorrencia_acerto where id_ocorrencia_acerto = 9901");
    db().adminExec("update trelm_pec.parametros_natureza_operacao set gera_financeiro = 0"
                   " where codigo_empresa = 1 and sequencial_categoria_entrada = 1");
    EXPECT_TRUE(ValidaValorTitulosPagar(false, 6, "F", 1, 1));
    // A blank flag generates payables when the invoice is written, so they are checked.
    db().adminExec("update trelm_pec.parametros_natureza_operacao set gera_financeiro = null"
                   " where codigo_empresa = 1 and sequencial_categoria_entrada = 1");
    dialogos.ok("O Valor dos Títulos a Pagar está menor que o Valor Total da Nota!");
    EXPECT_FALSE(ValidaValorTitulosPagar(false, 6, "F", 1, 1));
    EXPECT_EQ(dialogos.remaining(), 0);
}

} // namespace

namespace {

// What the settlement query writes when the detail saves: a new row and a change.
TEST_F(AntesDeGravarTest, SettlementQueryWritesItsRows)
{
    TF_FaturamentoDetalhe& h = abre(1006);
    dataset::Query& q = *h.Q_Acerto;
    q.insert();
    const int id = int(q.fieldByName("ID_ACERTO").asInteger());
    q.fieldByName("ID_PROPRIEDADE_RURAL").setValue(h.CampoOrdem("ID_PROPRIEDADE_RURAL"));
    q.fieldByName("CODIGO_ENTIDADE").setValue(2003);
    q.fieldByName("VALOR_BRUTO").setValue(1000.5);
    q.fieldByName("VALOR_LIQUIDO").setValue(1000.5);
    {
        test::ScriptedDialogs nenhum;
        q.post();
    }
    q.applyUpdates();
    q.commitUpdates();
    // The insert names neither ENCERRADO (the column's default opens it) nor the return-payment
    // mode, which the row's next change writes.
    EXPECT_EQ(valor("select concat_ws(' ', valor_bruto, situacao_acerto, encerrado, devolucao_financeira)"
                    " from trelm_pec.acerto where id_acerto = " + std::to_string(id)),
              "1000.5 C 0");

    ASSERT_TRUE(posicionaAcerto(6));
    q.edit();
    q.fieldByName("VALOR_INCENTIVO").clear();
    q.fieldByName("SEQ_CATEGORIA_ENTRADA_ACERTO").setValue(2);
    q.fieldByName("VALOR_DESPESAS").setValue(12.34);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(valor("select valor_despesas || ' ' || sequencial_categoria_entrada || ' ' || valor_incentivo"
                    " from trelm_pec.acerto where id_acerto = 6"),
              "12.34 2 0");
}

} // namespace
