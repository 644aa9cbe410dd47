// The line editor's complement tab and release boxes, the IVA page, the copy of the referenced
// electronic note's taxes, the pick lists and the keys, driven through the editor's controls.
#include "tests/sales_invoices/NotaAvulsaEditorFixture.h"

#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/trelm/Database1.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "platform/ui/Abort.h"
#include "sales_invoices/ImpostosNotaReferenciada.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// Note 305 may complement electronic note 9400, whose items are product 10 and product 77.
class ItemNotaComplementoTest : public ItemNotaAvulsaTest {
protected:
    void SetUp() override
    {
        ItemNotaAvulsaTest::SetUp();
        db().adminExec(R"(
insert into trelm_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, cfop, cst_icms, aliquota_icms, aliquota_reducao,
                                 cst_ipi, aliquota_ipi, cst_pis, cst_cofins, aliquota_pis, aliquota_cofins, iva_inciso,
                                 percentual_combate_pobreza)
values (94001, 9400, '10', '5101', 0, 18, 0, 50, 0, '1', '1', 0.65, 3, null, 0),
       (94002, 9400, '77', '5101', 20, 7, 33.33, 53, 0, '6', '6', 1.65, 7.6, 'I', 2);
update trelm_mat.nota_saida set id_nota_fiscal_referencia = 9400 where sequencial_nota_saida = 305;
insert into trelm_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_grupo_icms, destino, sequencial_categoria_pedido,
                                       codigo_situacao_tributaria, aliquota, reducao, codigo_natureza_operacao)
values (4002, 40, '3', 21, '020', 12, 10, 5101);
insert into trelm_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, codigo_tipo_reducao,
                                           substituicao_tributaria) values ('070', 'REDUCAO E ST', 1, 1, 1);
)");
    }
    void categoria(int c)
    {
        db().adminExec("update trelm_mat.nota_saida set sequencial_categoria_pedido = " + std::to_string(c) +
                       " where sequencial_nota_saida = 305");
        browse_->B_LocalizaClick();
    }
    // A new line of note 305 with `act`.
    void novoItem(const std::function<void(TF_Nota_Avulsa_Detalhe_Item&)>& act)
    {
        janela([](TF_Nota_Avulsa_Detalhe& e) { e.F_Nota_Avulsa_Detalhe_Item->NovoRegistro(*e.Q_Item_Servico); });
        janelaItem(act);
        abre(305);
    }
};

TEST_F(ItemNotaComplementoTest, ItensDaNotaReferenciadaEOItemEscolhido)
{
    const db::Result itens = sales_invoices::ImpostosNotaComplemento(Database1(), 9400);
    ASSERT_EQ(itens.rowCount(), 2);
    // The codes as the line keeps them: ICMS and IPI in three digits, PIS and COFINS with a leading zero.
    EXPECT_EQ(itens.value(1, QStringLiteral("CST_ICMS")).toString(), QStringLiteral("020"));
    EXPECT_EQ(itens.value(0, QStringLiteral("CST_ICMS")).toString(), QStringLiteral("000"));
    EXPECT_EQ(itens.value(1, QStringLiteral("CST_IPI")).toString(), QStringLiteral("053"));
    EXPECT_EQ(itens.value(1, QStringLiteral("CST_PIS")).toString(), QStringLiteral("06"));
    // A deferral comes back as its percent, not the deferred amount; a single-phase item's ad-rem
    // amount as the line's ICMS, not the ordinary rate the NF-e item leaves at 0.
    db().adminExec("update trelm_nfe.item_nota set cst_icms = 51, icms_diferido = 120, percentual_diferimento = 100 where id_item_nota = 94001;"
                   "update trelm_nfe.item_nota set cst_icms = 2, aliquota_icms = 0, aliquota_adrem_icms = 1.12 where id_item_nota = 94002");
    const db::Result copiados = sales_invoices::ImpostosNotaComplemento(Database1(), 9400);
    EXPECT_DOUBLE_EQ(copiados.value(0, QStringLiteral("ICMS_DIFERIDO")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(copiados.value(0, QStringLiteral("ALIQUOTA_ICMS")).toDouble(), 18);
    EXPECT_DOUBLE_EQ(copiados.value(1, QStringLiteral("ALIQUOTA_ICMS")).toDouble(), 1.12);
    struct Caso {
        const char* produto;
        int linha;
    } casos[] = {{"77", 1}, {"10", 0}, {"99", 0}};
    for (const Caso& c : casos)
        EXPECT_EQ(sales_invoices::ItemReferenciado(itens, QString::fromLatin1(c.produto)), c.linha) << c.produto;
    EXPECT_EQ(sales_invoices::ItemReferenciado(sales_invoices::ImpostosNotaComplemento(Database1(), 1), QStringLiteral("77")), -1);
}

// A new line of a complementary note takes the referenced item's taxes over the ICMS group row;
// a changed product on an existing line copies nothing.
TEST_F(ItemNotaComplementoTest, LinhaNovaDaNotaComplementarCopiaOsImpostosDoItemReferenciado)
{
    categoria(21);
    novoItem([&](TF_Nota_Avulsa_Detalhe_Item& i) {
        EXPECT_EQ(i.PageControl1->currentWidget(), i.tsComplemento);
        defineLinha(i, "CODIGO_PRODUTO", QStringLiteral("77"));
        i.edtCodigoExit();
        EXPECT_EQ(linha(i, "CODIGO_NATUREZA_OPERACAO").toInt(), 5101);
        EXPECT_EQ(linha(i, "CODIGO_SITUACAO_TRIBUTARIA").toString(), QStringLiteral("020"));
        EXPECT_DOUBLE_EQ(linha(i, "ICMS").toDouble(), 7);
        EXPECT_DOUBLE_EQ(linha(i, "REDUCAO_BASE_ICMS").toDouble(), 33.33);
        EXPECT_EQ(linha(i, "SITUACAO_TRIBUTARIA_IPI").toString(), QStringLiteral("053"));
        EXPECT_EQ(linha(i, "SITUACAO_TRIBUTARIA_PIS").toString(), QStringLiteral("06"));
        EXPECT_DOUBLE_EQ(linha(i, "ALIQUOTA_PERCENTUAL_COFINS").toDouble(), 7.6);
        EXPECT_EQ(linha(i, "IVA_INCISO").toString(), QStringLiteral("I"));
        EXPECT_DOUBLE_EQ(linha(i, "PERCENTUAL_COMBATE_POBREZA").toDouble(), 2);
        // The rubro exit ran over the copied code.
        EXPECT_EQ(linha(i, "DESCRICAO_SITUACAO_TRIBUTARIA").toString(), QStringLiteral("COM REDUCAO DE BASE"));
    });
    item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        defineLinha(i, "CODIGO_PRODUTO", QStringLiteral("77"));
        i.edtCodigoExit();
        EXPECT_TRUE(linha(i, "IVA_INCISO").isNull());
        EXPECT_NE(linha(i, "ICMS").toDouble(), 7);
    });
}

// On an ICMS-transfer note the copied situation goes through the ICMS situation exit: the copied
// rate and value are cleared, as they would be had the code been typed.
TEST_F(ItemNotaComplementoTest, CopiaNaNotaDeTransferenciaZeraOIcms)
{
    db().adminExec("update trelm_ven.categoria_pedido set nota_transferencia_icms = 1 where sequencial_categoria_pedido = 21");
    categoria(21);
    novoItem([&](TF_Nota_Avulsa_Detalhe_Item& i) {
        defineLinha(i, "CODIGO_PRODUTO", QStringLiteral("77"));
        i.edtCodigoExit();
        EXPECT_EQ(linha(i, "CODIGO_SITUACAO_TRIBUTARIA").toString(), QStringLiteral("020"));
        EXPECT_DOUBLE_EQ(linha(i, "ICMS").toDouble(), 0);
        EXPECT_DOUBLE_EQ(linha(i, "VALOR_ICMS_NFE").toDouble(), 0);
        EXPECT_EQ(linha(i, "DESCRICAO_SITUACAO_TRIBUTARIA").toString(), QStringLiteral("COM REDUCAO DE BASE"));
    });
}

// A total typed on a transfer note's line derives nothing: the unit price stays, though the
// quantity changed; the total's exit still reads the ISS. On any other note the price follows.
TEST_F(ItemNotaComplementoTest, TotalDigitadoNaNotaDeTransferenciaNaoRecalcula)
{
    categoria(25);
    for (int transferencia : {1, 0}) {
        db().adminExec("update trelm_ven.categoria_pedido set nota_transferencia_icms = " + std::to_string(transferencia) +
                       " where sequencial_categoria_pedido = 25;"
                       "update trelm_mat.item_nota_servico set iss = 5, base_calculo_iss = 40, valor_iss = 2"
                       " where sequencial_item_nota_servico = 3051");
        item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            defineLinha(i, "QUANTIDADE", 2);
            defineLinha(i, "VALOR_TOTAL", 300);
            i.edtValorTotalExit();
            QStringList v;
            for (const char* c : {"VALOR_UNITARIO", "BASE_CALCULO_ISS", "VALOR_ISS"})
                v << linha(i, c).toString();
            EXPECT_EQ(v.join(QLatin1Char('|')), transferencia ? QStringLiteral("100|300|15") : QStringLiteral("150|300|15"));
        });
    }
}

// The complement's PIS and COFINS values follow their base and rate unrounded; its ICMS base
// follows the reduction; the ICMS-ST reduction must be filled before saving from that tab.
TEST_F(ItemNotaComplementoTest, ValoresDoComplementoERecusaDoIcmsSt)
{
    categoria(21);
    item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        defineLinha(i, "BASE_CALCULO_PIS", 33.33);
        defineLinha(i, "ALIQUOTA_PERCENTUAL_PIS", 1.65);
        i.DBEdit32Exit();
        EXPECT_NEAR(linha(i, "VALOR_PIS_NFE").toDouble(), 0.549945, 1e-9);
        defineLinha(i, "BASE_CALCULO_COFINS", QVariant());
        defineLinha(i, "ALIQUOTA_PERCENTUAL_COFINS", 7.6);
        i.DBEdit35Exit();
        EXPECT_DOUBLE_EQ(linha(i, "BASE_CALCULO_COFINS").toDouble(), 0);
        EXPECT_DOUBLE_EQ(linha(i, "VALOR_COFINS_NFE").toDouble(), 0);
        defineLinha(i, "REDUCAO_BASE_ICMS", 12.5);
        i.DBEdit30Exit();
        EXPECT_DOUBLE_EQ(linha(i, "BASE_CALCULO_ICMS").toDouble(), 87.5);
        EXPECT_DOUBLE_EQ(i.old_reducao_base_icms, 12.5);

        i.verifica_situacao(QStringLiteral("070"), QString(), QString(), QString());
        EXPECT_TRUE(i.Campos.value(QStringLiteral("reducaoStCompl"))->isEnabled());
        defineLinha(i, "REDUCAO_BASE_ICMS_ST", 0);
        EXPECT_THROW(i.B_GravaClick(), platform::Abort);
        EXPECT_TRUE(i.isVisible());
    }, [this] { d_.ok(QString::fromUtf8("Os Valores do ICMS ST Devem ser Preenchidos Para a Situação Tributária ICMS Selecionada.")); });
}

// The release boxes open only on an open or divergent note; the ordinary and the complement box
// of one base store the same column; the PIS/COFINS page recomputes the line when shown.
TEST_F(ItemNotaComplementoTest, CaixasDeLiberacaoDasBases)
{
    struct Caso {
        const char* situacao;
        bool liberaveis;
    } casos[] = {{"null", true}, {"'D'", true}, {"'G'", false}};
    for (const Caso& c : casos) {
        db().adminExec(std::string("update trelm_mat.nota_saida set situacao = ") + c.situacao + " where sequencial_nota_saida = 305;"
                       "update trelm_mat.item_nota_servico set codigo_situacao_tributaria = '020', situacao_tributaria_pis = '01',"
                       " situacao_tributaria_cofins = '01' where sequencial_item_nota_servico = 3051;"
                       "update trelm_fis.situacao_tributaria_pis_cofins set codigo_tipo_tributacao = 1, tributado_aliquota_zero = 0");
        browse_->B_LocalizaClick();
        item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            for (QCheckBox* caixa : {i.chkLiberadaBaseICMS, i.chkLiberadaBasePIS, i.chkLiberadaBaseCofins, i.chkLiberadaBaseICMS2,
                                     i.chkLiberadaBasePIS2, i.chkLiberadaBaseCofins2})
                EXPECT_EQ(caixa->isEnabled(), c.liberaveis) << c.situacao << ' ' << caixa->objectName().toStdString();
            QLineEdit* base = i.Campos.value(QStringLiteral("DBEdt_BaseCalculoPIS"));
            EXPECT_FALSE(base->isEnabled());
            if (!c.liberaveis)
                return;
            i.chkLiberadaBasePIS->click();
            EXPECT_TRUE(base->isEnabled());
            EXPECT_EQ(linha(i, "BASE_PIS_MANUAL").toString(), QStringLiteral("1"));
            EXPECT_TRUE(i.chkLiberadaBasePIS2->isChecked());
            i.chkLiberadaBasePIS->click();
            EXPECT_FALSE(base->isEnabled());
            EXPECT_EQ(linha(i, "BASE_PIS_MANUAL").toString(), QStringLiteral("0"));
            // Turning to the PIS/COFINS page locks the values and runs the line arithmetic.
            defineLinha(i, "QUANTIDADE", 2);
            i.PageControlImpostos->setCurrentIndex(3);
            EXPECT_DOUBLE_EQ(linha(i, "VALOR_TOTAL").toDouble(), 200);
            EXPECT_FALSE(i.Campos.value(QStringLiteral("valorPis"))->isEnabled());
        });
    }
}

// A company of country 5860 edits its taxes on the single IVA page, with its "Rubro".
TEST_F(ItemNotaComplementoTest, PaginaIvaERubro)
{
    db().adminExec("update trelm.config_trelm set codigo_pais_empresa = 5860");
    item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        for (int t = 0; t < i.PageControl1->count(); ++t)
            EXPECT_EQ(i.PageControl1->isTabVisible(t), i.PageControl1->widget(t) == i.tsComplemento) << t;
        EXPECT_EQ(i.pcImpostosComplemento->tabText(i.pcImpostosComplemento->currentIndex()), QStringLiteral("IVA"));
        EXPECT_FALSE(i.pcImpostosComplemento->tabBar()->isVisibleTo(&i));
        defineLinha(i, "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("999"));
        EXPECT_THROW(i.edtRubroExit(), platform::Abort);
        EXPECT_TRUE(linha(i, "DESCRICAO_SITUACAO_TRIBUTARIA").isNull());
        d_.modal([](QDialog& w) {
            auto& p = static_cast<TF_PesquisaGlobal&>(w);
            ASSERT_TRUE(p.Query.locate(QString::fromUtf8("Situação Tributária"), QStringLiteral("020")));
            p.B_Ok->click();
        }, QStringLiteral("F_PesquisaGlobal"));
        i.btnRubro->click();
        EXPECT_EQ(linha(i, "CODIGO_SITUACAO_TRIBUTARIA").toString(), QStringLiteral("020"));
        EXPECT_EQ(linha(i, "DESCRICAO_SITUACAO_TRIBUTARIA").toString(), QStringLiteral("COM REDUCAO DE BASE"));
    }, [this] { d_.ok(QString::fromUtf8("Rubro inválido ou não cadastrado!")); });

    // The line saves with its rubro alone; without one the save names the rubro.
    item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        defineLinha(i, "CODIGO_SITUACAO_TRIBUTARIA", QVariant());
        EXPECT_THROW(i.B_GravaClick(), platform::Abort);
        defineLinha(i, "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("020"));
        i.B_GravaClick();
    }, [this] { d_.ok(QString::fromUtf8("Rubro não informado ou inválido!")); });
    EXPECT_EQ(valor("select codigo_situacao_tributaria || '|' || coalesce(situacao_tributaria_ipi, '-') || '|' ||"
                    " coalesce(situacao_tributaria_pis, '-') from trelm_mat.item_nota_servico where sequencial_item_nota_servico = 3051"),
              "020|-|-");
}

// Under country 5860 the line's ICMS base leaves out the IVA part, reduced with the base; another
// country keeps the whole base, and a base typed by hand keeps its value.
TEST_F(ItemNotaComplementoTest, BaseIcmsSemAParteDoIva)
{
    struct Caso {
        int pais;
        double reducao;
        bool manual;
        const char* esperado; // base|ICMS
    } casos[] = {{5860, 0, false, "900|100"},  {1058, 0, false, "1000|100"}, {5860, 20, false, "720|80"},
                 {5860, 0, true, "500|50"}};
    for (const Caso& c : casos) {
        db().adminExec("update trelm.config_trelm set codigo_pais_empresa = " + std::to_string(c.pais));
        db().adminExec("update trelm_mat.item_nota_servico set codigo_situacao_tributaria = '020', situacao_tributaria_ipi = '53',"
                       " situacao_tributaria_pis = '01', base_calculo_icms = 0, base_icms_manual = 0"
                       " where sequencial_item_nota_servico = 3051");
        item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            EXPECT_EQ(i.abaIvaVisivel(), c.pais == 5860) << c.pais;
            defineLinha(i, "VALOR_UNITARIO", 1000);
            defineLinha(i, "ICMS", 10);
            defineLinha(i, "REDUCAO_BASE_ICMS", c.reducao);
            if (c.manual) {
                defineLinha(i, "BASE_ICMS_MANUAL", 1);
                defineLinha(i, "BASE_CALCULO_ICMS", 500);
            }
            i.edtQuantidadeExit();
            i.B_GravaClick();
        });
        EXPECT_EQ(valor("select base_calculo_icms::numeric(12,2)::float8 || '|' || valor_icms_nfe::numeric(12,2)::float8"
                        " from trelm_mat.item_nota_servico where sequencial_item_nota_servico = 3051"),
                  c.esperado)
            << c.pais << " " << c.reducao << " " << c.manual;
    }
}

// Quantity and unit price typed in the line editor and saved with its button: the stored ICMS
// base leaves out the IVA part under country 5860 (reduced with the base), and the reference
// price held by the line (product 77 is on the list at 55,5) is filled only when empty.
TEST_F(ItemNotaComplementoTest, LinhaDigitadaEGravadaPelaJanela)
{
    struct Caso {
        int pais;
        double reducao;
        const char* pauta; // held by the line before the save
        const char* esperado; // total|base|ICMS|reference price
    } casos[] = {{5860, 0, "null", "1000|900|100|55.5"},
                 {1058, 0, "0", "1000|1000|100|0"},
                 {5860, 20, "8", "1000|720|80|8"}};
    for (const Caso& c : casos) {
        db().adminExec("update trelm.config_trelm set codigo_pais_empresa = " + std::to_string(c.pais));
        db().adminExec("update trelm_mat.item_nota_servico set codigo_produto = '77', codigo_situacao_tributaria = '020',"
                       " situacao_tributaria_ipi = '53', situacao_tributaria_pis = '01', base_icms_manual = 0, icms = 10,"
                       " reducao_base_icms = " + std::to_string(c.reducao) + ", valor_unitario_pauta = " + c.pauta +
                       ", quantidade = 3, valor_unitario = 7 where sequencial_item_nota_servico = 3051");
        item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            i.activateWindow();
            QApplication::setActiveWindow(&i);
            for (const auto& [campo, texto] : {std::pair{i.edtQuantidade, "1"}, std::pair{i.edtValorUnitario, "1000"}}) {
                campo->setFocus();
                QApplication::processEvents();
                QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(campo, QString::fromLatin1(texto));
                QTest::keyClick(campo, Qt::Key_Tab);
                QApplication::processEvents();
            }
            i.B_Grava->click();
            EXPECT_FALSE(i.isVisible()) << c.pais;
        });
        EXPECT_EQ(valor("select valor_total::numeric(12,2)::float8 || '|' || base_calculo_icms::numeric(12,2)::float8 || '|' ||"
                        " valor_icms_nfe::numeric(12,2)::float8 || '|' || valor_unitario_pauta::float8"
                        " from trelm_mat.item_nota_servico where sequencial_item_nota_servico = 3051"),
                  c.esperado)
            << c.pais << " " << c.reducao << " " << c.pauta;
    }
}

// Pick lists write their choice and run the field's exit; F3 opens them; Enter alone does not
// break the description.
TEST_F(ItemNotaComplementoTest, ListasETeclas)
{
    item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        d_.modal([](QDialog& w) {
            auto& p = static_cast<TF_PesquisaGlobal&>(w);
            ASSERT_TRUE(p.Query.locate(QString::fromUtf8("Código"), 77));
            p.B_Ok->click();
        }, QStringLiteral("F_PesquisaGlobal"));
        i.b_produto->click();
        EXPECT_EQ(linha(i, "DESCRICAO").toString(), QStringLiteral("PICANHA RESFRIADA"));

        auto* cabecalho = dynamic_cast<TF_Nota_Avulsa_Detalhe*>(i.parentWidget());
        ASSERT_TRUE(cabecalho);
        cabecalho->valida_cfop = 1;
        // The DIFAL page follows every CFOP exit, a refused one too.
        EXPECT_FALSE(i.TabDIFAL->isEnabled());
        d_.ok(QString::fromUtf8("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"));
        defineLinha(i, "CODIGO_NATUREZA_OPERACAO", 6101);
        EXPECT_THROW(i.DBEdit15Exit(), platform::Abort);
        EXPECT_TRUE(i.TabDIFAL->isEnabled());
        d_.modal([](QDialog&) {
            dataset::Query& q = F_PesquisaGlobal5().Query;
            ASSERT_EQ(q.recordCount(), 1); // inside the state: only 'DE'
            EXPECT_EQ(q.valueAt(0, "Código").toInt(), 5101);
            F_PesquisaGlobal5().B_Ok->click();
        }, QStringLiteral("F_PesquisaGlobal5"));
        defineLinha(i, "CODIGO_NATUREZA_OPERACAO", QVariant());
        i.b_NaturezaOperacao->click();
        EXPECT_EQ(linha(i, "DESCRICAO_NATUREZA_OPERACAO").toString(), QStringLiteral("VENDA DE PRODUCAO DO ESTABELECIMENTO"));
        EXPECT_FALSE(i.TabDIFAL->isEnabled());

        d_.modal([](QDialog& w) {
            auto& p = static_cast<TF_PesquisaGlobal&>(w);
            ASSERT_TRUE(p.Query.locate(QString::fromUtf8("Situação Tributária"), QStringLiteral("53")));
            p.B_Ok->click();
        }, QStringLiteral("F_PesquisaGlobal"));
        i.activateWindow();
        QApplication::setActiveWindow(&i);
        i.DBEdit18->setFocus();
        QTest::keyClick(i.DBEdit18, Qt::Key_F3);
        EXPECT_EQ(linha(i, "SITUACAO_TRIBUTARIA_IPI").toString(), QStringLiteral("53"));

        i.memoDescricao->setPlainText(QStringLiteral("A"));
        i.memoDescricao->moveCursor(QTextCursor::End);
        QTest::keyClick(i.memoDescricao, Qt::Key_Return);
        EXPECT_EQ(i.memoDescricao->toPlainText(), QStringLiteral("A"));
        QTest::keyClick(i.memoDescricao, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(i.memoDescricao->toPlainText(), QStringLiteral("A\n"));
    });
}

// A fuel line shows the single-phase panel; its situation decides which single-phase fields open
// and the ICMS rate reads as an ad-rem value. Another product keeps the panel hidden.
TEST_F(ItemNotaComplementoTest, PainelMonofasicoPelaSituacao)
{
    db().adminExec("update trelm_ven.produto set codigo_produto_anp = '210203001' where sequencial_produto = 901;"
                   "insert into trelm_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao,"
                   " codigo_tipo_reducao, substituicao_tributaria, tributacao_monofasica) values ('061', 'MONOFASICA RETIDA', 1, 0, 0, 1),"
                   " ('015', 'MONOFASICA COM RETENCAO', 1, 0, 0, 1)");
    struct Caso {
        const char* situacao;
        int produto;
        bool painel, retencao, retidoAntes, aliquota;
    } casos[] = {{"061", 901, true, false, true, false}, {"015", 901, true, true, false, true}, {"061", 900, false, false, false, true}};
    for (const Caso& c : casos) {
        db().adminExec("update trelm_mat.item_nota_servico set sequencial_produto = " + std::to_string(c.produto) +
                       ", codigo_situacao_tributaria = '" + c.situacao + "' where sequencial_item_nota_servico = 3051");
        item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            EXPECT_EQ(i.pnlMonofasico->isVisibleTo(&i), c.painel) << c.situacao << ' ' << c.produto;
            if (c.painel) {
                EXPECT_EQ(i.Campos.value(QStringLiteral("ADREMICMSRETEN"))->isEnabled(), c.retencao) << c.situacao;
                EXPECT_EQ(i.Campos.value(QStringLiteral("ADREMICMSRET"))->isEnabled(), c.retidoAntes) << c.situacao;
                EXPECT_FALSE(i.Campos.value(QStringLiteral("QBCMONORETEN"))->isEnabled());
                // A single-phase situation takes no relief.
                EXPECT_FALSE(i.Campos.value(QStringLiteral("aliquotaDesoneracao"))->isEnabled()) << c.situacao;
                EXPECT_FALSE(i.Campos.value(QStringLiteral("valorDesoneracao"))->isEnabled()) << c.situacao;
            }
            EXPECT_EQ(i.Campos.value(QStringLiteral("aliquotaIcms"))->isEnabled(), c.aliquota) << c.situacao << ' ' << c.produto;
        });
    }
}

// A situation with ICMS-ST opens the ordinary page's two ST groups and lists the retained-ST
// formats after an empty choice; one without ST locks them.
TEST_F(ItemNotaComplementoTest, GruposDoIcmsStPelaSituacao)
{
    db().adminExec("insert into trelm_fis.formato_icms_st_retido (codigo, descricao) values ('1', 'FORMATO UM')");
    item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        auto* com = i.findChild<QGroupBox*>(QStringLiteral("grupoStComCredito"));
        auto* sem = i.findChild<QGroupBox*>(QStringLiteral("grupoStSemCredito"));
        ASSERT_TRUE(com && sem);
        struct Caso {
            const char* situacao;
            bool st;
        } casos[] = {{"070", true}, {"020", false}};
        for (const Caso& c : casos) {
            i.verifica_situacao(QString::fromLatin1(c.situacao), QString(), QString(), QString());
            EXPECT_EQ(com->isEnabled(), c.st) << c.situacao;
            EXPECT_EQ(sem->isEnabled(), c.st) << c.situacao;
        }
        ASSERT_EQ(i.Q_ICMSST->recordCount(), 2);
        EXPECT_TRUE(i.Q_ICMSST->valueAt(0, "CODIGO").isNull());
        EXPECT_EQ(i.cbFormatoIcmsStRetido->count(), 2);
    });
}

// A category controlling assets shows the asset tab, its pages by the asset operation; a transfer
// lists only the transfer write-off kinds; the exits bring the descriptions.
TEST_F(ItemNotaComplementoTest, AbaPatrimonioPelaOperacao)
{
    db().adminExec(R"(
insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, ativa, permite_nota_avulsa, permissao_empresa,
                                        controle_patrimonial, nota_servico_eletronica, nota_complemento)
values (26, 'COMODATO', 'R', 1, 1, 0, 1, 0, 0);
insert into trelm_fis.tipo_baixa_bem (id_tipo_baixa_bem, descricao, classificacao) values (1, 'TRANSFERENCIA', 'T'), (2, 'VENDA', 'V');
insert into trelm_fis.local (id_local, descricao, codigo_objeto_custo) values (1, 'CAMARA 2', 920), (2, 'ALMOXARIFADO', null);
insert into trelm_ger.objeto_custo (codigo_objeto_custo, ativo, descricao) values (920, 1, 'DESOSSA');
insert into trelm_rh.funcionario (codigo_funcionario, nome) values (4401, 'JOAO DA SILVA') on conflict do nothing;
)");
    categoria(26);
    struct Caso {
        const char* operacao;
        bool baixa, localizacao;
    } casos[] = {{"B", true, false}, {"T", true, true}, {"X", false, true}};
    for (const Caso& c : casos) {
        db().adminExec(std::string("update trelm_ven.categoria_pedido set operacao_controle_patrimonial = '") + c.operacao +
                       "' where sequencial_categoria_pedido = 26");
        item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            EXPECT_TRUE(i.PageControl1->isTabVisible(i.PageControl1->indexOf(i.tsPatrimonio))) << c.operacao;
            EXPECT_EQ(i.pcPatrimonio->isTabVisible(1), c.baixa) << c.operacao;
            EXPECT_EQ(i.pcPatrimonio->isTabVisible(2), c.localizacao) << c.operacao;
            if (std::string(c.operacao) != "T")
                return;
            d_.modal([](QDialog& w) {
                auto& p = static_cast<TF_PesquisaGlobal&>(w);
                EXPECT_EQ(p.Query.recordCount(), 1);
                p.B_Ok->click();
            }, QStringLiteral("F_PesquisaGlobal"));
            i.b_TipoBaixaBem->click();
            EXPECT_EQ(linha(i, "ID_TIPO_BAIXA_BEM").toInt(), 1);
            EXPECT_EQ(linha(i, "DESC_TIPO_BAIXA").toString(), QStringLiteral("TRANSFERENCIA"));
            defineLinha(i, "CODIGO_OBJETO_CUSTO_BEM", 920);
            i.edtObjetoCustoBemExit();
            EXPECT_EQ(linha(i, "DESC_OBJETO_CUSTO").toString(), QStringLiteral("DESOSSA"));
            // The locations of the cost object and those of none.
            d_.modal([](QDialog& w) {
                auto& p = static_cast<TF_PesquisaGlobal&>(w);
                EXPECT_EQ(p.Query.recordCount(), 2);
                ASSERT_TRUE(p.Query.locate(QString::fromUtf8("Código"), 1));
                p.B_Ok->click();
            }, QStringLiteral("F_PesquisaGlobal"));
            i.b_LocalBem->click();
            EXPECT_EQ(linha(i, "DESC_LOCAL").toString(), QStringLiteral("CAMARA 2"));
            // The responsible is the employee's code, not the name shown beside it.
            d_.modal([](QDialog& w) {
                auto& p = static_cast<TF_PesquisaGlobal&>(w);
                ASSERT_TRUE(p.Query.locate(QStringLiteral("Nome"), QStringLiteral("JOAO DA SILVA")));
                p.B_Ok->click();
            }, QStringLiteral("F_PesquisaGlobal"));
            i.b_ResponsavelBem->click();
            EXPECT_EQ(linha(i, "RESPONSAVEL_BEM").toInt(), 4401);
        });
    }
    // Under country 5860 the same category controls no assets: the header's asset checks stay off.
    db().adminExec("update trelm.config_trelm set codigo_pais_empresa = 5860");
    item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        EXPECT_EQ(i.v_controle_patrimonial, 0);
        EXPECT_TRUE(i.operacao_controle_patrimonial.isEmpty());
        EXPECT_FALSE(i.PageControl1->isTabVisible(i.PageControl1->indexOf(i.tsPatrimonio)));
    });
}

// The situation exits write their descriptions; the ordinary tab's PIS situation must exist and
// gives COFINS the same code.
TEST_F(ItemNotaComplementoTest, SituacoesIpiPisCofinsComDescricao)
{
    item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        defineLinha(i, "SITUACAO_TRIBUTARIA_IPI", QStringLiteral("53"));
        i.DBEdit18Exit();
        EXPECT_EQ(linha(i, "DESCRICAO_SITUACAO_IPI").toString(), QStringLiteral("SAIDA NAO TRIBUTADA"));

        defineLinha(i, "SITUACAO_TRIBUTARIA_PIS", QStringLiteral("01"));
        defineLinha(i, "SITUACAO_TRIBUTARIA_COFINS", QStringLiteral("99"));
        i.DBEdit43Exit();
        EXPECT_EQ(linha(i, "SITUACAO_TRIBUTARIA_COFINS").toString(), QStringLiteral("01"));
        EXPECT_EQ(linha(i, "DESCRICAO_SITUACAO_PIS").toString(), QStringLiteral("OPERACAO TRIBUTAVEL"));

        defineLinha(i, "SITUACAO_TRIBUTARIA_PIS", QStringLiteral("98"));
        d_.ok(QString::fromUtf8("Situação Tributária não cadastrada!"));
        EXPECT_THROW(i.DBEdit43Exit(), platform::Abort);
        EXPECT_EQ(linha(i, "SITUACAO_TRIBUTARIA_COFINS").toString(), QStringLiteral("01"));
    });
}

// Under method B an ordinary note's PIS/COFINS situation is filled by the rule, not typed: the
// fields and their pick buttons are locked; method A, or none, opens them.
TEST_F(ItemNotaComplementoTest, MetodoBTravaASituacaoPisCofins)
{
    for (const char* metodo : {"METODO_B", "METODO_A", ""}) {
        db().adminExec(std::string("update trelm.config_trelm set metodo_pis_cofins = '") + metodo + "'");
        item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            const bool aberto = std::string(metodo) != "METODO_B";
            EXPECT_EQ(i.DBEdit43->isEnabled(), aberto) << metodo;
            EXPECT_EQ(i.SpeedButton7->isEnabled(), aberto) << metodo;
            if (!aberto)
                for (QWidget* w : std::initializer_list<QWidget*>{i.DBEdit29, i.b_situacao_pis, i.DBEdit40, i.b_situacao_cofins,
                                                                  i.Campos.value(QStringLiteral("aliquotaPis"))})
                    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        });
    }
}

// Under method B leaving the product code fills PIS and COFINS from the rule with the situation's
// description; a rule without a situation clears them and leaves the rule to run again on the next
// exit, even with the same code.
TEST_F(ItemNotaComplementoTest, RegraPisCofinsAoSairDoProdutoERepeticaoAposRecusa)
{
    // Product 77's material is kept in a stock location, so the product brings its classification.
    db().adminExec("update trelm.config_trelm set metodo_pis_cofins = 'METODO_B';"
                   "update trelm_fis.classificacao_fiscal set codigo_situacao_pis_cofins = null where id_classificacao_fiscal = 500;"
                   "insert into trelm_mat.almoxarifado (codigo_almoxarifado, nome) values (5, 'CAMARA FRIA');"
                   "insert into trelm_mat.material (codigo_material, nome, codigo_almoxarifado) values (9, 'CARNE BOVINA', 5) "
                   "on conflict (codigo_material) do update set codigo_almoxarifado = 5");
    item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        defineLinha(i, "SITUACAO_TRIBUTARIA_PIS", QStringLiteral("01"));
        defineLinha(i, "CODIGO_PRODUTO", QStringLiteral("77"));
        d_.ok(QString::fromUtf8("deve ser preenchido no cadastro de classificação fiscal: 500"));
        EXPECT_THROW(i.edtCodigoExit(), platform::Abort);
        for (const char* c : {"SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "DESCRICAO_SITUACAO_PIS", "ALIQUOTA_PERCENTUAL_PIS"})
            EXPECT_TRUE(linha(i, c).isNull()) << c;
        EXPECT_EQ(i.old_produto, QStringLiteral("0"));
        EXPECT_EQ(i.old_cfop, QStringLiteral("0"));
        db().adminExec("update trelm_fis.classificacao_fiscal set codigo_situacao_pis_cofins = '01', aliquota_pis = 1.65, "
                       "aliquota_cofins = 7.6 where id_classificacao_fiscal = 500");
        i.edtCodigoExit();
        EXPECT_EQ(linha(i, "SITUACAO_TRIBUTARIA_PIS").toString(), QStringLiteral("01"));
        EXPECT_EQ(linha(i, "SITUACAO_TRIBUTARIA_COFINS").toString(), QStringLiteral("01"));
        EXPECT_DOUBLE_EQ(linha(i, "ALIQUOTA_PERCENTUAL_PIS").toDouble(), 1.65);
        EXPECT_DOUBLE_EQ(linha(i, "ALIQUOTA_PERCENTUAL_COFINS").toDouble(), 7.6);
        EXPECT_EQ(linha(i, "DESCRICAO_SITUACAO_PIS").toString(), QStringLiteral("OPERACAO TRIBUTAVEL"));
        EXPECT_EQ(d_.remaining(), 0);
    });
}

// A client abroad has no region of its state: leaving the product code tells that the ICMS group
// has no row for the destination instead of failing on the missing region.
TEST_F(ItemNotaComplementoTest, ProdutoParaClienteDoExterior)
{
    db().adminExec("update trelm_fin.cliente set uf = 'EX' where codigo_cliente = 10");
    item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        defineLinha(i, "CODIGO_PRODUTO", QStringLiteral("77"));
        d_.ok(QString::fromUtf8("Verifique o Grupo de ICMS: G40. Não localizado Item para o Destino:  e Categoria: 1"));
        EXPECT_THROW(i.edtCodigoExit(), platform::Abort);
        EXPECT_EQ(d_.remaining(), 0);
    });
}

} // namespace
} // namespace trelm::test
