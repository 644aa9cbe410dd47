// The incoming invoice list offscreen over the demo database, as the host opens it from its menu:
// what each filter lists, and the cancellation refused for the invoice whose payable was paid.
#include "framework/Registro.h"
#include "payables/U_NotaEntrada.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"
#include "tests/demo_data/DemoData.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QItemSelectionModel>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace trelm::test {
namespace {

class NotaEntradaDemoTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        demo::loadDemoData(db());
        sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
        janela_.reset(dynamic_cast<TF_NotaEntrada*>(CriaJanelaMenu("Fiscal/Notas Fiscais de Entrada", nullptr)));
        ASSERT_TRUE(janela_);
        janela_->show();
    }
    void TearDown() override
    {
        janela_.reset();
        Database1Test::TearDown();
    }
    QStringList numeros()
    {
        QStringList r;
        for (int i = 0; i < janela_->MainTable->recordCount(); ++i)
            r << janela_->MainTable->valueAt(i, "NOTA_ENTRADA").toString();
        std::sort(r.begin(), r.end());
        return r;
    }
    std::unique_ptr<TF_NotaEntrada> janela_;
};

TEST_F(NotaEntradaDemoTest, FiltrosECancelamentoRecusado)
{
    // 1108 and 1208: the complements of order 1014's settlement invoice (the e-document demo);
    // 83001 and 83002: the cattle purchase invoices of the NF-e text file's demo.
    EXPECT_EQ(numeros(), QStringList({"1", "1002", "1003", "1006", "1008", "1108", "1208", "500", "5501", "83002", "8801", "8815", "8850", "8870"}));
    janela_->RadioButton2->click();
    EXPECT_EQ(numeros(), QStringList({"83001", "8830", "8860", "8861"}));
    EXPECT_FALSE(janela_->B_Novo->isEnabled());
    janela_->RadioButton3->click();
    EXPECT_EQ(numeros(), QStringList({"1004", "1005", "1007", "8790"}));
    EXPECT_FALSE(janela_->SpeedButton2->isEnabled());
    janela_->RbDenegadas->click();
    EXPECT_EQ(numeros(), QStringList({"8791"}));

    janela_->RadioButton1->click();
    ASSERT_TRUE(janela_->MainTable->locate("NOTA_ENTRADA", "8815"));
    QTableView* v = janela_->DBGrid1->view();
    v->selectionModel()->select(v->model()->index(janela_->MainTable->recNo(), 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ScriptedDialogs d;
    d.yes().ok("A nota 8815 não pode ser cancelada: o título 8815/01");
    janela_->SpeedButton2->click();
    EXPECT_EQ(admin("select situacao from trelm_mat.nota_entrada where sequencial_nota_entrada = 42002"), "F");
}

} // namespace
} // namespace trelm::test
