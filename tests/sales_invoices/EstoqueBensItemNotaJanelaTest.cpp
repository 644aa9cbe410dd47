// The line editor's stock location and asset links, driven offscreen over note 305 (company 3)
// whose first line is of material 9.
#include "tests/sales_invoices/ItemNotaJanelaFixture.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "platform/ui/Abort.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace trelm::test {
namespace {

// Seeds one stock location or asset per reason to accept or refuse it. The tests read the shared
// F_PesquisaGlobal5() window from inside their modal handlers, while the pick list is open.
class EstoqueBensItemJanelaTest : public ItemNotaJanelaTest {
protected:
    void SetUp() override
    {
        ItemNotaJanelaTest::SetUp();
        // Location 1 meets both conditions. Location 2 is of company 3 but holds material 8, and
        // location 3 holds material 9 but is of company 1. Asset 75 is the one with a data_baixa.
        db().adminExec(
            "update trelm_mat.item_nota_servico set codigo_material = 9 where sequencial_item_nota_servico = 3051;"
            "insert into trelm_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) values"
            "  (1, 3, 'CAMARA FRIA 1'), (2, 3, 'EXPEDICAO'), (3, 1, 'CAMARA OUTRA EMPRESA');"
            "insert into trelm_mat.estoque (codigo_almoxarifado, codigo_material, quantidade) values (1, 9, 10), (3, 9, 10), (2, 8, 1);"
            "insert into trelm_fis.bem (id_bem, codigo_bem, descricao, data_baixa) values"
            "  (71, 'B71', 'BALANCA', null), (72, 'B72', 'SERRA', null), (73, 'B73', 'MOEDOR', null),"
            "  (74, 'B74', 'EMBALADORA', null), (75, 'B75', 'VENDIDO', date '2025-12-01');");
    }
    // Collects column `coluna` from row 0 to recordCount() - 1 in the list's own order; an empty
    // list gives an empty result.
    static QStringList opcoes(int coluna)
    {
        dataset::Query& q = F_PesquisaGlobal5().Query;
        QStringList r;
        for (int i = 0; i < q.recordCount(); ++i)
            r << q.valueAt(i, coluna).toString();
        return r;
    }
};

TEST_F(EstoqueBensItemJanelaTest, AlmoxarifadoDaEmpresaComEstoque)
{
    item([&](TF_Nota_Avulsa_Detalhe_Item& i) {
        // Stands for typing a code and leaving the field: the value goes straight into the
        // dataset, so the exit handler has to be called by hand.
        const auto sai = [&](int codigo) {
            defineLinha(i, "CODIGO_ALMOXARIFADO", codigo);
            i.edtAlmoxarifadoExit();
        };
        sai(1);
        EXPECT_EQ(linha(i, "DESCRICAO_ALMOXARIFADO").toString(), QStringLiteral("CAMARA FRIA 1"));
        for (const int recusado : {2, 3}) { // no stock of the material; another company's
            d_.ok(QString::fromUtf8("Almoxarifado não localizado ou inativo!"));
            sai(recusado);
            // Code 1 was accepted just before code 2, so the null name also shows that a refusal
            // clears the previous location's name.
            EXPECT_TRUE(linha(i, "CODIGO_ALMOXARIFADO").isNull()) << recusado;
            EXPECT_TRUE(linha(i, "DESCRICAO_ALMOXARIFADO").isNull()) << recusado;
        }
        // The list offers only the company's locations holding the material.
        d_.modal([](QDialog&) {
            EXPECT_EQ(opcoes(0), QStringList{QStringLiteral("1")});
            F_PesquisaGlobal5().B_Ok->click();
        }, QStringLiteral("F_PesquisaGlobal5"));
        i.btnAlmoxarifadoEstoque->click();
        // The refusal of code 3 left the field null, so the 1 read here comes from the pick list.
        EXPECT_EQ(linha(i, "CODIGO_ALMOXARIFADO").toInt(), 1);
        EXPECT_EQ(linha(i, "DESCRICAO_ALMOXARIFADO").toString(), QStringLiteral("CAMARA FRIA 1"));
        // Without a material there is nothing to look for.
        defineLinha(i, "CODIGO_MATERIAL", QVariant());
        d_.ok(QString::fromUtf8("É Necessário Informar o Produtos!"));
        // Called directly rather than through click(), so that the Abort reaches EXPECT_THROW
        // without crossing Qt's signal delivery.
        EXPECT_THROW(i.btnAlmoxarifadoEstoqueClick(), platform::Abort);
        i.MainTable->cancel();
    });
}

// The line's quantity is the cap: with quantity 3, three assets can be linked and the fourth
// attempt is refused before a list opens.
TEST_F(EstoqueBensItemJanelaTest, UmBemPorUnidadeGravadoNaHora)
{
    // A line that passes the checks of its save (adding an asset saves the line first).
    db().adminExec("update trelm_mat.item_nota_servico set quantidade = 3, valor_total = 300, codigo_situacao_tributaria = '020',"
                   " situacao_tributaria_ipi = '53', situacao_tributaria_pis = '01' where sequencial_item_nota_servico = 3051");
    // Queues the choice for the next click that opens the list. The handler keeps the pointer and
    // fills it later, so `oferecidos` must outlive that click.
    const auto escolhe = [this](const char* codigo, QStringList* oferecidos = nullptr) {
        d_.modal([codigo, oferecidos](QDialog&) {
            if (oferecidos)
                *oferecidos = opcoes(1);
            // A failed ASSERT returns from this handler alone, before B_Ok is clicked.
            ASSERT_TRUE(F_PesquisaGlobal5().Query.locate(QString::fromUtf8("Código"), QString::fromLatin1(codigo)));
            F_PesquisaGlobal5().B_Ok->click();
        }, QStringLiteral("F_PesquisaGlobal5"));
    };
    item([&](TF_Nota_Avulsa_Detalhe_Item& i) {
        QStringList oferecidos;
        escolhe("B71", &oferecidos);
        i.B_AdicionaAdiantamento->click();
        EXPECT_FALSE(oferecidos.contains(QStringLiteral("B75"))); // written off
        escolhe("B72", &oferecidos);
        i.B_AdicionaAdiantamento->click();
        EXPECT_FALSE(oferecidos.contains(QStringLiteral("B71"))); // already linked
        escolhe("B73");
        i.B_AdicionaAdiantamento->click();
        EXPECT_EQ(i.Q_Bens->recordCount(), 3);
        d_.ok(QString::fromUtf8("A quantidade de bens não pode ser maior que a quantidade total de itens!"));
        EXPECT_THROW(i.B_AdicionaAdiantamentoClick(), platform::Abort);
        // Removing asks first.
        d_.no(QStringLiteral("Deseja excluir registro?"));
        i.B_ExcluiAdiantamento->click();
        EXPECT_EQ(i.Q_Bens->recordCount(), 3);
        d_.yes(QStringLiteral("Deseja excluir registro?"));
        i.B_ExcluiAdiantamento->click();
        EXPECT_EQ(i.Q_Bens->recordCount(), 2);
        i.MainTable->cancel(); // the links stay
    });
    // Read from the table after the line's edit was cancelled: 3 links less 1 removed leaves 2, so
    // the links do not depend on saving the line.
    EXPECT_EQ(valor("select count(*) from trelm_mat.item_nota_servico_bem where sequencial_item_nota_servico = 3051"), "2");
}

} // namespace
} // namespace trelm::test
