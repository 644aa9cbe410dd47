#pragma once
// The settlement header of a company-2 order with the settlement detail registered, for the
// tests that drive the detail window through the header's buttons.

#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "invoicing/GeracaoNotaAcerto.h"
#include "invoicing/U_FaturamentoPesquisa.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "platform/db/TransactionScope.h"
#include "tests/invoicing/DetalheFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QToolButton>

#include <string>
#include <utility>

namespace trelm::test {

class ItemDetalheTest : public DetalheTest {
protected:
    void SetUp() override
    {
        DetalheTest::SetUp();
        Janelas_Acerto().itemFaturamentoDetalhe = [](QWidget* dono) -> TF_DetailGrid5* {
            return new TF_ItemFaturamentoDetalhe(qobject_cast<TF_FaturamentoDetalhe*>(dono));
        };
        TF_ItemFaturamentoDetalhe::GeracaoNotaEntrada() = GeraNotaEntradaAcerto;
    }
    void TearDown() override
    {
        TF_ItemFaturamentoDetalhe::GeracaoNotaEntrada() = nullptr;
        DetalheTest::TearDown();
    }
    // Batch 20029 of order 2002, a copy of its batch 20021 with its price rows and pens.
    void segundoLote()
    {
        db().adminExec("insert into trelm_pec.lote_abate select (jsonb_populate_record(null::trelm_pec.lote_abate,"
                       " to_jsonb(l) || '{\"id_lote_abate\": 20029}')).* from trelm_pec.lote_abate l where id_lote_abate = 20021");
        db().adminExec("insert into trelm_pec.lote_abate_preco select (jsonb_populate_record(null::trelm_pec.lote_abate_preco,"
                       " to_jsonb(p) || jsonb_build_object('id_lote_abate', 20029, 'id_lote_abate_preco', p.id_lote_abate_preco + 900000))).*"
                       " from trelm_pec.lote_abate_preco p where id_lote_abate = 20021");
        db().adminExec("insert into trelm_pec.lote_abate_curral select id_item_recebimento_gado, 20029, quantidade, quantidade_emergencia,"
                       " quantidade_morto from trelm_pec.lote_abate_curral where id_lote_abate = 20021");
    }
    // The property of order 2002 moved to the postal code `cep` ("74003-010" Goiás, the
    // company's state; "79300-000" Mato Grosso do Sul), and `icms` of ICMS on the first item of
    // the order's first producer invoice, the invoice agreeing with its items.
    void propriedadeEIcms2002(const char* cep, double icms)
    {
        db().adminExec(std::string("update trelm_pec.propriedade_rural set cep = '") + cep +
                       "' where id_propriedade_rural = (select id_propriedade_rural from trelm_pec.ordem_compra_gado"
                       " where id_ordem_compra_gado = 2002)");
        const std::string primeira =
            "(select min(id_nota_fiscal_produtor) from trelm_pec.nota_fiscal_produtor where id_ordem_compra_gado = 2002)";
        db().adminExec("update trelm_pec.nota_fiscal_produtor set valor_icms_frete_rec_origem = 0, valor_icms = case when"
                       " id_nota_fiscal_produtor = " + primeira + " then " + std::to_string(icms) + " else 0 end"
                       " where id_ordem_compra_gado = 2002");
        db().adminExec("update trelm_pec.item_nota_fiscal_produtor set valor_icms = 0 where id_nota_fiscal_produtor in"
                       " (select id_nota_fiscal_produtor from trelm_pec.nota_fiscal_produtor where id_ordem_compra_gado = 2002)");
        db().adminExec("update trelm_pec.item_nota_fiscal_produtor set valor_icms = " + std::to_string(icms) +
                       " where ctid = (select min(ctid) from trelm_pec.item_nota_fiscal_produtor where id_nota_fiscal_produtor = " +
                       primeira + ")");
    }
    TF_FaturamentoDetalhe& abreFilial(int ordem)
    {
        principal_->DBLookupComboBox1->setCurrentIndex(principal_->DBLookupComboBox1->findData(2));
        principal_->F_FaturamentoPesquisa->CB_SelecionarData->click();
        principal_->DBLookupComboBox1CloseUp();
        return abre(ordem);
    }
    // Order 2002's settlement made by the automatic road on the header's "Novo Acerto" (batch
    // 20021): its key and its incoming invoice's key, empty when the road stored none.
    std::pair<std::string, std::string> acertoAutomatico(TF_FaturamentoDetalhe& h)
    {
        comDetalhe(h.B_NovoAcerto, [](TF_ItemFaturamentoDetalhe&) {});
        const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
        if (id.empty())
            return {};
        return {id, valor("select sequencial_nota_entrada from trelm_pec.acerto where id_acerto = " + id)};
    }
    // Settlement `id` saved again as a calculation from its detail ("Altera Acerto"): its
    // invoice generated in a transaction of its own.
    void regeraNota(TF_FaturamentoDetalhe& h, const std::string& id)
    {
        ASSERT_TRUE(posicionaAcerto(std::stoi(id)));
        comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
            h.situacao_acerto = "A";
            h.gerando_acerto = true;
            db::TransactionScope t(Database1());
            GeraNotaEntradaAcerto(d);
            t.commit();
        });
    }
    // Adds batch `lote` through the detail's "Inclui Item", picked in the batch list.
    void adicionaLote(TF_ItemFaturamentoDetalhe& d, int lote)
    {
        test::ScriptedDialogs lista;
        lista.modal(
            [lote](QDialog&) {
                ASSERT_TRUE(F_PesquisaGlobal5().Query.locate("Lote", lote));
                F_PesquisaGlobal5().B_Ok->click();
            },
            "F_PesquisaGlobal5");
        d.SpeedButton4->click();
        EXPECT_EQ(lista.remaining(), 0) << lista.texts().join(" | ").toStdString();
    }
    // Opens the detail through the header's button; `act` looks at it while it is shown.
    void comDetalhe(QToolButton* botao, const std::function<void(TF_ItemFaturamentoDetalhe&)>& act,
                    const QStringList& mensagens = {})
    {
        test::ScriptedDialogs dialogos;
        bool abriu = false;
        dialogos.modal(
            [&](QDialog& d) {
                abriu = true;
                act(static_cast<TF_ItemFaturamentoDetalhe&>(d));
                d.reject();
            },
            "F_ItemFaturamentoDetalhe");
        for (const QString& m : mensagens)
            dialogos.ok(m);
        botao->click();
        EXPECT_TRUE(abriu);
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    }
};

} // namespace trelm::test
