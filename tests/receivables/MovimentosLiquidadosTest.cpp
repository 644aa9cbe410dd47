// The settled movements of the liquidation window: a bank movement of three titles and a cash
// receipt listed by period and type, the detail by kind, undoing each kind, taking one title out
// of a bank movement (its other receipts keep counting), and changing a receipt's accounts.
#include "tests/receivables/TituloReceberFixture.h"

#include "framework/trelm/U_TRELM.h"
#include "receivables/MovimentosLiquidados.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using receivables::TipoMovimento;

TEST(MovimentosLiquidadosRegras, KindOfAMovementRow)
{
    struct Caso {
        qlonglong fatura, titulo, movimento, cheque;
        TipoMovimento tipo;
    };
    const Caso casos[] = {
        {31, 6, 0, 0, TipoMovimento::Titulo},   {0, 0, 900, 0, TipoMovimento::Banco},  {0, 0, 0, 12, TipoMovimento::Cheque},
        {44, 0, 0, 0, TipoMovimento::Conversao}, {0, 0, 0, 0, TipoMovimento::Nenhum}, {0, 6, 900, 0, TipoMovimento::Nenhum},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(receivables::TipoDoMovimento(c.fatura, c.titulo, c.movimento, c.cheque), c.tipo) << c.fatura << c.titulo << c.movimento;
}

class MovimentosLiquidadosTest : public TituloReceberTest {
protected:
    void SetUp() override
    {
        TituloReceberTest::SetUp();
        carregaFixture("fixture_recebimento.sql");
        db().adminExec("update trelm_rh.funcionario set cancelar_liquidacao = 1");
        // Movement 900 settles titles 6, 7 and 8 (100.00 + 50.25 + 10.00); title 6 also has an
        // earlier cash receipt of 30.00 on another day; title 2 was settled in cash (receipt 31).
        db().adminExec(
            "insert into trelm_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, data, codigo_historico, "
            "codigo_especie_movimento, documento, origem, valor, codigo_empresa) "
            "values (900, 501, date '2026-03-10', 10, 'DEP', 'LOTE 7', 'R', 160.25, 1);"
            "insert into trelm_fin.recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber, codigo_tipo_baixa, data, "
            "valor_bruto, valor_liquido, acrescimo1, conta_acrescimo1) values "
            "(30, 6, 2, date '2026-02-01', 30, 30, 0, null), (31, 2, 2, date '2026-03-12', 10.50, 11.00, 0.50, 801);"
            "insert into trelm_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, sequencial_movimento_bancario, "
            "codigo_tipo_baixa, data, valor_bruto, valor_liquido) values "
            "(901, 6, 900, 1, date '2026-03-10', 70, 70), (902, 7, 900, 1, date '2026-03-10', 50.25, 50.25), "
            "(903, 8, 900, 1, date '2026-03-10', 10, 10);"
            "update trelm_fin.movimento_bancario set valor = 130.25 where sequencial_movimento_bancario = 900");
    }
    void TearDown() override
    {
        janela_.reset();
        TituloReceberTest::TearDown();
    }
    TF_Recebimento_Titulo& liquidados()
    {
        janela_.reset(dynamic_cast<TF_Recebimento_Titulo*>(CriaJanelaMenu(QString::fromUtf8("Financeiro/Liquidação de Títulos"), nullptr)));
        EXPECT_TRUE(janela_);
        janela_->show();
        janela_->ComboBox1->setCurrentIndex(TF_Recebimento_Titulo::Periodo);
        janela_->ComboBox1Change();
        janela_->DateEdit1->setDate(QDate(2026, 3, 1));
        janela_->DateEdit2->setDate(QDate(2026, 3, 31));
        janela_->PageControl1->setCurrentIndex(1);
        return *janela_;
    }
    static QStringList movimentos(TF_Recebimento_Titulo& j)
    {
        QStringList r;
        for (int i = 0; i < j.Q_Baixa->recordCount(); ++i)
            r << j.Q_Baixa->valueAt(i, QStringLiteral("ESPECIE")).toString().trimmed() + QLatin1Char(':')
                     + QString::number(j.Q_Baixa->valueAt(i, QStringLiteral("VALOR")).toDouble(), 'f', 2);
        return r;
    }
    bool vaPara(TF_Recebimento_Titulo& j, const char* especie)
    {
        return j.Q_Baixa->locate(QStringLiteral("ESPECIE"), QString::fromLatin1(especie));
    }
    std::unique_ptr<TF_Recebimento_Titulo> janela_;
};

TEST_F(MovimentosLiquidadosTest, ThePeriodOfTheFirstTabListsTheMonthByTypeWithItsDetail)
{
    auto& j = liquidados();
    // The period was copied from the first tab and the month listed at once.
    EXPECT_EQ(j.AdrockDateTimeEdit1->date(), QDate(2026, 3, 1));
    EXPECT_EQ(movimentos(j), (QStringList{"DEP:130.25", "T I T:11.00"}));
    EXPECT_EQ(j.LbValorTotal->text(), QStringLiteral("141,25"));
    EXPECT_EQ(j.LbQuantidade->text(), QStringLiteral("2"));
    EXPECT_FALSE(j.b_detalhes->isEnabled());

    struct Caso {
        const char* especie;
        int receitas;
        bool modifica, retira, imprime;
    };
    for (const Caso& c : {Caso{"DEP", 3, true, true, false}, Caso{"T I T", 1, true, false, false}}) {
        ASSERT_TRUE(vaPara(j, c.especie));
        EXPECT_EQ(j.Q_Detalhe->recordCount(), c.receitas) << c.especie;
        EXPECT_EQ(j.b_modifica->isEnabled(), c.modifica) << c.especie;
        EXPECT_EQ(j.SpeedButton2->isEnabled(), c.retira) << c.especie;
        EXPECT_EQ(j.B_Imprime->isVisibleTo(&j), c.imprime) << c.especie;
    }
    // One type lists only its rows, also run from the tab's pop-up menu, whose other entry leaves.
    j.DBLookupComboBox2->setCurrentIndex(j.DBLookupComboBox2->findData(2));
    const QList<QAction*> menu = j.PopupMenuLiquidados->actions();
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0]->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(menu[1]->text(), QStringLiteral("Executa Consulta"));
    EXPECT_EQ(menu[1]->shortcut(), QKeySequence(Qt::Key_F9));
    menu[1]->trigger();
    EXPECT_EQ(movimentos(j), (QStringList{"T I T:11.00"}));
    menu[0]->trigger();
    EXPECT_FALSE(j.isVisible());
}

TEST_F(MovimentosLiquidadosTest, TakingTitlesOutOfABankMovementKeepsTheirOtherReceipts)
{
    ScriptedDialogs dialogos;
    auto& j = liquidados();
    ASSERT_TRUE(vaPara(j, "DEP"));
    ASSERT_TRUE(j.Q_Detalhe->locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 6));
    EXPECT_EQ(valor("select valor_recebido || ':' || (data_baixa is not null) from trelm_fin.titulo_receber "
                    "where sequencial_titulo_receber = 6"),
              "100:true");
    j.SpeedButton2->click();
    // Title 6 keeps its cash receipt and reopens; the movement keeps the others' value.
    EXPECT_EQ(valor("select valor_recebido || ':' || (data_baixa is null) from trelm_fin.titulo_receber "
                    "where sequencial_titulo_receber = 6"),
              "30:true");
    EXPECT_EQ(valor("select valor from trelm_fin.movimento_bancario where sequencial_movimento_bancario = 900"), "60.25");
    ASSERT_TRUE(vaPara(j, "DEP"));
    EXPECT_EQ(j.Q_Detalhe->recordCount(), 2);
    for (int titulo : {7, 8}) {
        ASSERT_TRUE(vaPara(j, "DEP"));
        ASSERT_TRUE(j.Q_Detalhe->locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo));
        j.SpeedButton2->click();
    }
    // The last title takes the movement with it; the title with nothing left is open again.
    EXPECT_EQ(valor("select count(*) from trelm_fin.movimento_bancario"), "0");
    EXPECT_EQ(valor("select coalesce(valor_recebido, 0) || ':' || (data_baixa is null) || ':' || (codigo_tipo_baixa is null) "
                    "from trelm_fin.titulo_receber where sequencial_titulo_receber = 8"),
              "0:true:true");
    EXPECT_EQ(movimentos(j), (QStringList{"T I T:11.00"}));
}

TEST_F(MovimentosLiquidadosTest, UndoOfEachKindAfterTheQuestion)
{
    ScriptedDialogs dialogos;
    auto& j = liquidados();
    ASSERT_TRUE(vaPara(j, "DEP"));
    dialogos.no(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"));
    j.b_cancelar->click();
    EXPECT_EQ(valor("select count(*) from trelm_fin.recebimento_titulo"), "3");
    dialogos.yes(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"));
    j.b_cancelar->click();
    EXPECT_EQ(valor("select count(*) || ':' || (select count(*) from trelm_fin.movimento_bancario) from trelm_fin.recebimento_titulo"),
              "0:0");
    EXPECT_EQ(valor("select string_agg(sequencial_titulo_receber || '=' || coalesce(valor_recebido, 0), ' ' order by 1) "
                    "from trelm_fin.titulo_receber where sequencial_titulo_receber in (6, 7, 8)"),
              "6=30 7=0 8=0");
    ASSERT_TRUE(vaPara(j, "T I T"));
    dialogos.yes();
    j.b_cancelar->click();
    EXPECT_EQ(valor("select count(*) from trelm_fin.recebimento_fatura where sequencial_recebimento_fatura = 31"), "0");
    EXPECT_TRUE(movimentos(j).isEmpty());
    EXPECT_FALSE(j.b_cancelar->isEnabled());
}

TEST_F(MovimentosLiquidadosTest, AccountChangeWritesOnlyTheFourAccounts)
{
    ScriptedDialogs dialogos;
    auto& j = liquidados();
    ASSERT_TRUE(vaPara(j, "T I T"));
    const std::string antes = valor("select valor_bruto || ':' || valor_liquido || ':' || acrescimo1 || ':' || data "
                                    "from trelm_fin.recebimento_fatura where sequencial_recebimento_fatura = 31");
    dialogos.modal([](QDialog& d) {
        auto& e = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        EXPECT_FALSE(e.DBEdit7->isEnabled());
        EXPECT_FALSE(e.DBEdit1->isEnabled());
        EXPECT_EQ(e.DBEdit11->text(), QStringLiteral("3101"));
        e.DBEdit11->setText(QStringLiteral("3102"));
        e.B_Grava->click();
    }, QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"));
    j.b_modifica->click();
    EXPECT_EQ(valor("select conta_acrescimo1 from trelm_fin.recebimento_fatura where sequencial_recebimento_fatura = 31"), "802");
    EXPECT_EQ(valor("select valor_bruto || ':' || valor_liquido || ':' || acrescimo1 || ':' || data "
                    "from trelm_fin.recebimento_fatura where sequencial_recebimento_fatura = 31"),
              antes);

    // A bank receipt: an unknown account is refused, as the line editor does.
    ASSERT_TRUE(vaPara(j, "DEP"));
    db().adminExec("update trelm_fin.recebimento_titulo set acrescimo1 = 1, valor_liquido = 51.25 where sequencial_recebimento_titulo = 902");
    ASSERT_TRUE(j.Q_Detalhe->locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 7));
    dialogos.modal([&](QDialog& d) {
        auto& e = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        e.DBEdit11->setText(QStringLiteral("9999"));
        dialogos.ok(QStringLiteral("Falta Conta Acréscimo 1 !"));
        e.B_Grava->click();
        e.DBEdit11->setText(QStringLiteral("3101"));
        e.B_Grava->click();
    }, QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"));
    j.b_modifica->click();
    EXPECT_EQ(valor("select conta_acrescimo1 || ':' || valor_liquido from trelm_fin.recebimento_titulo "
                    "where sequencial_recebimento_titulo = 902"),
              "801:51.25");
}

} // namespace
} // namespace trelm::test
