// The "Acerto" tab of a cattle invoice offscreen: a new settlement writes the order's advances (or
// one row with the company's commitment) and the Funrural row once, also when a lot saved it
// first; the ICMS of origin per producer invoice with the price list's discount or the special
// regime; the lot pick list; deleting one settlement keeps the other's advance rows.
#include "tests/payables/PayablesFixture.h"

#include "framework/Registro.h"
#include "framework/login/U_LoginFaturamento.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "payables/JanelasNotaEntrada.h"
#include "payables/RegrasNotaEntradaAcerto.h"
#include "payables/U_NotaEntrada.h"
#include "payables/U_NotaEntradaAcerto.h"
#include "payables/U_NotaEntradaDetalhe.h"
#include "platform/dataset/Query.h"
#include "tests/support/ScriptedDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QUuid>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace trelm::test {
namespace {

TEST(IcmsOrigemAcerto, PorNotaDoProdutorTruncadoEDescontoArredondado)
{
    using payables::IcmsNotaProdutor;
    struct Caso {
        std::vector<IcmsNotaProdutor> notas;
        bool especial;
        double esperado;
    } casos[] = {
        // 1000.05 x 12% = 120.006 -> 120.00; 500.09 x 12% = 60.0108 -> 60.01.
        {{{1000.05, 12, 0}, {500.09, 12, 0}}, false, 180.01},
        // Less 10% each, rounded per invoice: 108.00 + 54.01 (54.009).
        {{{1000.05, 12, 10}, {500.09, 12, 10}}, false, 162.01},
        {{{1000.05, 12, 10}, {500.09, 12, 10}}, true, 180.01},
        {{}, false, 0},
    };
    for (const Caso& c : casos)
        EXPECT_NEAR(payables::IcmsOrigemEspecie(c.notas, c.especial), c.esperado, 1e-9) << c.esperado;
    EXPECT_EQ(payables::NumerosNotaProdutor(QStringLiteral("111, 112,,")), (QStringList{"111", "112"}));
}

class NotaEntradaAcertoTest : public PayablesTest {
protected:
    void SetUp() override
    {
        PayablesTest::SetUp();
        db().adminExec(
            "update trelm_pec.parametros set empenho_adiantamento = 900, empenho_funrural = 901, "
            "  descricao_funrural = 'Funrural' where codigo_empresa = 1;"
            // A postal code names its town by the town's key: the town's own code (9101) differs, and
            // another town carries code 1, so a postal code read against the code lands in the wrong state.
            "insert into trelm_fin.cidade (id_cidade, codigo_cidade, descricao, uf) values "
            "  (1, 9101, 'RIO VERDE', 'GO'), (2, 1, 'CAMPO GRANDE', 'MS');"
            "insert into trelm_fin.cep (cep, codigo_cidade) values ('75900-000', 1);"
            "insert into trelm_pec.propriedade_rural (id_propriedade_rural, cep, id_entidade, descricao) "
            "  values (5, '75900-000', 10, 'FAZENDA BOA VISTA');"
            "insert into trelm_pec.especie_gado (id_especie_gado, descricao) values (1, 'BOI'), (2, 'VACA');"
            "insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
            "  serie, especie, origem, situacao, data_emissao, data_entrada, sequencial_categoria_entrada, codigo_indice, "
            "  valor_total, total_produtos, id_propriedade_rural, acerto_pessoa_juridica) values (701, 1, 10, '700', '1', "
            "  'NFE', 'F', 'F', date '2026-03-20', date '2026-03-20', 4, 1, 1000, 1000, 5, 1);"
            // Two lines of one species: its ICMS counts once.
            "insert into trelm_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, "
            "  quantidade, valor_unitario, valor_total) values (701, 701, 1, 5, 100, 500), (702, 701, 1, 5, 100, 500);"
            "insert into trelm_pec.ordem_compra_gado (id_ordem_compra_gado, id_entidade_proprietario, codigo_indice) "
            "  values (70, 10, 1), (71, 10, 1);"
            "insert into trelm_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, "
            "  codigo_empenho, valor) values (1, 70, 801, 60), (2, 70, 802, 40);"
            "insert into trelm_pec.pauta_compra_gado (uf, id_especie_gado, valor, desconto_icms) values ('GO', 1, 10, 10);"
            "insert into trelm_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, "
            "  id_propriedade_rural, numero_nota_fiscal_produtor, aliquota_icms) values (1, 70, 5, 111, 12), (2, 70, 5, 112, 12);"
            "insert into trelm_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor, id_especie_gado, base_calculo_icms) "
            "  values (1, 1, 1000.05), (2, 1, 500.09), (2, 2, 999);"
            "insert into trelm_pec.lote_abate (id_lote_abate, data, id_ordem_compra_gado, numero_lote, sequencia) values "
            "  (41, date '2026-03-18', 70, 1, 1), (42, date '2026-03-18', 70, 2, 2), (43, date '2026-03-18', 71, 3, 3);"
            "select setval('trelm_pec.sq_acerto', 500);");
        sessao().execute(QStringLiteral("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;"),
                         db::Params().set(QStringLiteral("empresa"), 1));
        anteriores_ = payables::Janelas_NotaEntrada();
        lista_.reset(dynamic_cast<TF_NotaEntrada*>(CriaJanelaMenu("Fiscal/Notas Fiscais de Entrada", nullptr)));
        ASSERT_TRUE(lista_);
        lista_->show();
        lista_->RadioButton2->click(); // "Automática"
    }
    void TearDown() override
    {
        lista_.reset();
        LiberaPesquisas(); // the shared pick lists go before the application object
        payables::Janelas_NotaEntrada() = anteriores_;
        PayablesTest::TearDown();
    }
    void abre(std::function<void(TF_NotaEntradaDetalhe&)> act)
    {
        ASSERT_TRUE(lista_->MainTable->locate(QStringLiteral("NOTA_ENTRADA"), QStringLiteral("700")));
        d_.modal(
            [&](QDialog& w) {
                auto& e = dynamic_cast<TF_NotaEntradaDetalhe&>(w);
                e.PageControl1->setCurrentWidget(e.TabSheet6);
                act(e);
                w.close();
            },
            QStringLiteral("F_NotaEntradaDetalhe"));
        lista_->B_Altera->click();
    }
    void escolhe(const QVariant& valor, int linhas)
    {
        d_.modal(
            [=](QDialog&) {
                dataset::Query& q = F_PesquisaGlobal5().Query;
                EXPECT_EQ(q.recordCount(), linhas);
                ASSERT_TRUE(q.locate(q.fieldNames().value(0) == QStringLiteral("ROWID") ? q.fieldNames().value(1)
                                                                                       : q.fieldNames().value(0),
                                     valor));
                F_PesquisaGlobal5().B_Ok->click();
            },
            QStringLiteral("F_PesquisaGlobal5"));
    }
    // "empenho=valor acerto" of the invoice's advance rows.
    std::string adiantamentos()
    {
        return admin("select coalesce(string_agg(codigo_empenho || '=' || valor || ' ' || id_acerto, ', ' "
                     "order by id_acerto, codigo_empenho), '') from trelm_pec.adiantamento_nota_entrada "
                     "where sequencial_nota_entrada = 701");
    }

    ScriptedDialogs d_;
    std::unique_ptr<TF_NotaEntrada> lista_;
    payables::JanelasNotaEntrada anteriores_;
};

TEST_F(NotaEntradaAcertoTest, NovoAcertoGravaAdiantamentosUmaVezEOIcmsDeOrigem)
{
    abre([&](TF_NotaEntradaDetalhe& e) {
        // Order 70 (advances 60 and 40), a lot first: the row is saved before the lot is linked.
        d_.modal(
            [&](QDialog& w) {
                auto& a = dynamic_cast<TF_NotaEntradaAcerto&>(w);
                dataset::Query& q = *e.Q_Acerto;
                EXPECT_EQ(q.fieldByName("DESCRICAO").asString(), QStringLiteral("FAZENDA BOA VISTA"));
                EXPECT_FALSE(a.E_Propriedade->isEnabled());
                EXPECT_EQ(a.L_AliquotaFunrural->text(), QStringLiteral("Alíquota Funrural"));
                q.fieldByName("ID_ORDEM_COMPRA_GADO").setValue(70);
                q.fieldByName("VALOR_BRUTO").setValue(1000);
                q.fieldByName("VALOR_ADIANTAMENTO").setValue(100);
                q.fieldByName("VALOR_FUNRURAL").setValue(0);
                escolhe(41, 2);
                a.B_IncluirLote->click();
                EXPECT_EQ(a.Q_AcertoLote->recordCount(), 1);
                escolhe(42, 1); // the linked lot is not offered again
                a.B_IncluirLote->click();
                a.Grava();
                w.close();
            },
            QStringLiteral("F_NotaEntradaAcerto"));
        e.B_IncluiAcerto->click();
        EXPECT_EQ(e.Q_Acerto->recordCount(), 1);
    });
    EXPECT_EQ(adiantamentos(), "801=60 501, 802=40 501") << "no Funrural row at 0, no second set";
    // 120.00 and 60.01 less 10% each; the second species of producer invoice 112 is not the invoice's.
    EXPECT_EQ(admin("select icms_rec_origem from trelm_mat.nota_entrada where sequencial_nota_entrada = 701"), "162.01");
    EXPECT_EQ(admin("select count(*) from trelm_pec.acerto_lote where id_acerto = 501"), "2");
}

TEST_F(NotaEntradaAcertoTest, ListaDeNotasDoProdutorRegimeEspecialEExclusao)
{
    db().adminExec(
        "insert into trelm_pec.acerto (id_acerto, sequencial_nota_entrada, id_ordem_compra_gado, id_propriedade_rural, "
        "  situacao_acerto, valor_bruto, valor_adiantamento) values (401, 701, 70, 5, 'C', 600, 100), "
        "  (402, 701, 71, 5, 'C', 400, 0);"
        "insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada, "
        "  codigo_empenho, valor, id_acerto) values (1, 701, 801, 60, 401), (2, 701, 802, 40, 401), (3, 701, 900, 5, 402);");
    abre([&](TF_NotaEntradaDetalhe& e) {
        ASSERT_EQ(e.Q_Acerto->recordCount(), 2);
        // Settlement 401 lists producer invoice 111 only; then a new one of order 71 without
        // advances and with Funrural.
        ASSERT_TRUE(e.Q_Acerto->locate(QStringLiteral("ID_ACERTO"), 401));
        d_.modal(
            [&](QDialog& w) {
                auto& a = dynamic_cast<TF_NotaEntradaAcerto&>(w);
                EXPECT_FALSE(a.E_Adiantamento->isEnabled()) << "a saved settlement keeps its advance";
                escolhe(111, 2);
                a.B_NotaFiscalProdutor->click();
                EXPECT_EQ(e.Q_Acerto->fieldByName("NOTA_FISCAL_PRODUTOR").asString(), QStringLiteral("111"));
                escolhe(112, 1); // the listed number is left out
                a.B_NotaFiscalProdutor->click();
                EXPECT_EQ(e.Q_Acerto->fieldByName("NOTA_FISCAL_PRODUTOR").asString(), QStringLiteral("111, 112"));
                a.B_LimpaNotaFiscalProdutor->click();
                escolhe(111, 2);
                a.B_NotaFiscalProdutor->click();
                a.Grava();
                w.close();
            },
            QStringLiteral("F_NotaEntradaAcerto"));
        e.B_ModificaAcerto->click();
    });
    EXPECT_EQ(admin("select icms_rec_origem from trelm_mat.nota_entrada where sequencial_nota_entrada = 701"), "108");
    EXPECT_EQ(adiantamentos(), "801=60 401, 802=40 401, 900=5 402") << "a change writes no advance rows";
    db().adminExec("update trelm_ven.entidade set regime_especial = 1 where codigo_entidade = 10;");
    abre([&](TF_NotaEntradaDetalhe& e) {
        ASSERT_TRUE(e.Q_Acerto->locate(QStringLiteral("ID_ACERTO"), 401));
        d_.modal(
            [&](QDialog& w) {
                dynamic_cast<TF_NotaEntradaAcerto&>(w).Grava();
                w.close();
            },
            QStringLiteral("F_NotaEntradaAcerto"));
        e.B_ModificaAcerto->click();
        // Deleting 402 keeps 401's rows; deleting the last one removes every row of the invoice.
        ASSERT_TRUE(e.Q_Acerto->locate(QStringLiteral("ID_ACERTO"), 402));
        d_.yes(QStringLiteral("Deseja excluir registro?"));
        e.B_ExcluiAcerto->click();
        EXPECT_EQ(adiantamentos(), "801=60 401, 802=40 401");
        EXPECT_EQ(admin("select icms_rec_origem from trelm_mat.nota_entrada where sequencial_nota_entrada = 701"), "120");
        db().adminExec("insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, "
                       "  sequencial_nota_entrada, codigo_empenho, valor) values (9, 701, 903, 1);");
        ASSERT_TRUE(e.Q_Acerto->locate(QStringLiteral("ID_ACERTO"), 401));
        d_.yes(QStringLiteral("Deseja excluir registro?"));
        e.B_ExcluiAcerto->click();
        EXPECT_TRUE(e.Q_Acerto->isEmpty());
    });
    // Each delete leaves the credit of the settlements that remain: 401's alone (special regime: no
    // discount), then none.
    EXPECT_EQ(admin("select icms_rec_origem from trelm_mat.nota_entrada where sequencial_nota_entrada = 701"), "0");
    EXPECT_EQ(adiantamentos(), "");
}

TEST_F(NotaEntradaAcertoTest, AcertoSemAdiantamentosDaOrdemEFunrural)
{
    abre([&](TF_NotaEntradaDetalhe& e) {
        d_.modal(
            [&](QDialog& w) {
                auto& a = dynamic_cast<TF_NotaEntradaAcerto&>(w);
                dataset::Query& q = *e.Q_Acerto;
                q.fieldByName("ID_ORDEM_COMPRA_GADO").setValue(71);
                q.fieldByName("VALOR_ADIANTAMENTO").setValue(100);
                q.fieldByName("VALOR_FUNRURAL").setValue(5);
                a.Grava();
                w.close();
            },
            QStringLiteral("F_NotaEntradaAcerto"));
        e.B_IncluiAcerto->click();
    });
    EXPECT_EQ(adiantamentos(), "900=100 501, 901=5 501");
}

TEST_F(NotaEntradaAcertoTest, AFailedFirstSaveLeavesTheAdvancesToTheNextOne)
{
    // The settlement's own insert fails on the first save (a gross value the table refuses).
    db().adminExec("alter table trelm_pec.acerto add constraint acerto_recusa_teste check (coalesce(valor_bruto, 0) <> 999);");
    abre([&](TF_NotaEntradaDetalhe& e) {
        d_.modal(
            [&](QDialog& w) {
                auto& a = dynamic_cast<TF_NotaEntradaAcerto&>(w);
                dataset::Query& q = *e.Q_Acerto;
                q.fieldByName("ID_ORDEM_COMPRA_GADO").setValue(71);
                q.fieldByName("VALOR_BRUTO").setValue(999);
                q.fieldByName("VALOR_ADIANTAMENTO").setValue(100);
                q.fieldByName("VALOR_FUNRURAL").setValue(5);
                EXPECT_ANY_THROW(a.Grava());
                EXPECT_EQ(adiantamentos(), "") << "rolled back with the failed save";
                q.fieldByName("VALOR_BRUTO").setValue(1000);
                a.Grava();
                w.close();
            },
            QStringLiteral("F_NotaEntradaAcerto"));
        e.B_IncluiAcerto->click();
    });
    EXPECT_EQ(adiantamentos(), "900=100 501, 901=5 501");
}

// An invoice without a rural property: the settlement saved with the window's button writes its
// advance and Funrural rows and no ICMS of origin (no property, no producer invoices).
TEST_F(NotaEntradaAcertoTest, AcertoDeNotaSemPropriedadeRuralGravaPeloBotao)
{
    db().adminExec("update trelm_mat.nota_entrada set id_propriedade_rural = null, icms_rec_origem = 7 "
                   "where sequencial_nota_entrada = 701");
    lista_->MainTable->close();
    lista_->MainTable->open();
    abre([&](TF_NotaEntradaDetalhe& e) {
        d_.modal(
            [&](QDialog& w) {
                auto& a = dynamic_cast<TF_NotaEntradaAcerto&>(w);
                dataset::Query& q = *e.Q_Acerto;
                EXPECT_TRUE(q.fieldByName("ID_PROPRIEDADE_RURAL").isNull());
                q.fieldByName("ID_ORDEM_COMPRA_GADO").setValue(71);
                q.fieldByName("VALOR_BRUTO").setValue(1000);
                q.fieldByName("VALOR_ADIANTAMENTO").setValue(100);
                q.fieldByName("VALOR_FUNRURAL").setValue(15);
                a.B_Grava->click();
                EXPECT_EQ(d_.remaining(), 0) << d_.texts().join(QLatin1Char('|')).toStdString();
                if (w.isVisible())
                    w.close();
            },
            QStringLiteral("F_NotaEntradaAcerto"));
        e.B_IncluiAcerto->click();
        EXPECT_EQ(e.Q_Acerto->recordCount(), 1);
    });
    EXPECT_EQ(adiantamentos(), "900=100 501, 901=15 501");
    EXPECT_EQ(admin("select icms_rec_origem from trelm_mat.nota_entrada where sequencial_nota_entrada = 701"), "0");
}

// "Visualiza dados Reais" (Ctrl+Shift+F12) hides the Funrural rate and the expenses after the
// silent second login; a failed login changes nothing.
TEST_F(NotaEntradaAcertoTest, VisualizaDadosReaisAposOSegundoLogin)
{
    const std::string papel = "trelm_acerto_" + QUuid::createUuid().toString(QUuid::Id128).left(12).toStdString();
    db().adminExec("create role " + papel + " login password 'Senha-Mista1'; grant trelm_user to " + papel + ";"
                   "insert into trelm_pec.acerto (id_acerto, sequencial_nota_entrada, id_ordem_compra_gado, "
                   "  id_propriedade_rural, situacao_acerto) values (401, 701, 70, 5, 'C');");
    abre([&](TF_NotaEntradaDetalhe& e) {
        d_.modal(
            [&](QDialog& w) {
                auto& a = dynamic_cast<TF_NotaEntradaAcerto&>(w);
                EXPECT_TRUE(a.L_Despesa->isVisible());
                for (const char* senha : {"errada", "Senha-Mista1"}) {
                    d_.modal([&](QDialog& l) {
                        auto& login = dynamic_cast<TF_LoginFaturamento&>(l);
                        login.Edit1->setText(QString::fromStdString(papel));
                        login.Edit2->setText(QString::fromLatin1(senha));
                        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                        QCoreApplication::sendEvent(login.Edit2, &enter);
                    });
                    a.VisualizaDadosReais->trigger();
                }
                EXPECT_TRUE(a.L_Despesa->isHidden());
                EXPECT_TRUE(a.E_AliquotaFunrural->isHidden());
                EXPECT_TRUE(a.E_ValorFunrural->isVisible()) << "only the rate and the expenses";
                w.close();
            },
            QStringLiteral("F_NotaEntradaAcerto"));
        e.B_ModificaAcerto->click();
    });
    db().adminExec("drop role if exists " + papel);
}

} // namespace
} // namespace trelm::test
