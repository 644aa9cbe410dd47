// "Detalhes Nota Fiscal" opened from "Notas Faturadas" through its controls: the lock of every
// showing and what a dealer's or distributed loading unlocks, the seal fields, and the invoiced
// total read again when the editor closes.
#include "sales_invoices/JanelasNotaFaturada.h"
#include "sales_invoices/U_Faturamento_Nota_Saida.h"
#include "tests/sales_invoices/NotaFaturadaFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

class FaturamentoNotaSaidaJanelaTest : public NotaFaturadaTest {
protected:
    void SetUp() override
    {
        NotaFaturadaTest::SetUp();
        sales_invoices::Janelas_NotaFaturada().faturamentoNotaSaida = &sales_invoices::AbreFaturamentoNotaSaida;
    }
    void TearDown() override
    {
        sales_invoices::Janelas_NotaFaturada().faturamentoNotaSaida = {};
        NotaFaturadaTest::TearDown();
    }
    // Opens note 17 in the editor, runs `olha` on it and leaves through "&Sair"; the messages
    // `olha` makes are answered with OK and must contain `mensagens`, in order.
    void modificaNota17(const std::function<void(TF_Faturamento_Nota_Saida&)>& olha, const QStringList& mensagens = {})
    {
        TF_Nota_Faturada& j = abre();
        vaiPara(17);
        ScriptedDialogs d;
        d.modal([&](QDialog& w) {
            auto& e = dynamic_cast<TF_Faturamento_Nota_Saida&>(w);
            olha(e);
            e.B_Sair->click();
        });
        for (const QString& m : mensagens)
            d.ok(m);
        j.b_modifica->click();
        EXPECT_EQ(d.remaining(), 0);
    }
};

TEST_F(FaturamentoNotaSaidaJanelaTest, TravaELiberaPeloRomaneio)
{
    struct Caso {
        const char* nome;
        int marchant;
        const char* distribuir;
        bool loteDistribuido;
        bool datasEBotoes; // dates and the pick-list buttons enabled
        bool soSair;
    };
    const Caso casos[] = {
        {"romaneio comum fica travado", 0, "", true, false, false},
        {"marchant sem lotes distribuidos libera", 2, "", false, true, false},
        {"distribuido sem lotes distribuidos libera", 0, "C", false, true, false},
        {"distribuido com lotes so deixa sair", 0, "C", true, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db().adminExec(std::string("update trelm_ven.item_pedido_lote set distribuido = ") + (c.loteDistribuido ? "1" : "0"));
        faturamento_.atual.MARCHANT = c.marchant;
        faturamento_.atual.DISTRIBUIR = *c.distribuir ? QVariant(QString::fromLatin1(c.distribuir)) : QVariant();
        modificaNota17([&](TF_Faturamento_Nota_Saida& e) {
            EXPECT_EQ(e.DBEdit_Nota->text(), QStringLiteral("17"));
            EXPECT_EQ(e.numero_pedido, QStringLiteral("7002"));
            for (QWidget* w : std::initializer_list<QWidget*>{e.DBDate_Emissao, e.DBDate_Saida, e.b_pedido, e.b_cliente, e.b_categoria,
                                                              e.B_Adiciona, e.b_adiciona_desconto})
                EXPECT_EQ(w->isEnabled(), c.datasEBotoes) << w->objectName().toStdString();
            // The data edits the lock disabled stay disabled.
            for (QWidget* w : std::initializer_list<QWidget*>{e.DBEdit_Nota, e.DBEdit_Pedido, e.DBEdit_Cliente, e.DBEdit_Frete})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_EQ(e.B_Grava->isEnabled(), !c.soSair);
            EXPECT_TRUE(e.B_Sair->isEnabled());
        });
    }
}

TEST_F(FaturamentoNotaSaidaJanelaTest, SeloFiscalEscondidoECabecalhoMaisCurto)
{
    int alturas[2] = {0, 0};
    for (int usa : {1, 0}) {
        db().adminExec("update trelm_ven.parametros set utiliza_selo_fiscal = " + std::to_string(usa) + " where codigo_empresa = 1");
        modificaNota17([&](TF_Faturamento_Nota_Saida& e) {
            for (QWidget* w : std::initializer_list<QWidget*>{e.DBEdit_SeloNumero, e.DBEdit_SeloDigito, e.DBEdit_SeloSerie, e.LabelSelo,
                                                              e.LabelSeloSerie})
                EXPECT_EQ(w->isVisible(), usa == 1) << w->objectName().toStdString();
            alturas[usa] = e.PanelCabecalho->height();
        });
    }
    EXPECT_EQ(alturas[1] - alturas[0], 22);
}

TEST_F(FaturamentoNotaSaidaJanelaTest, FecharReleOTotalDasNotasFaturadas)
{
    TF_Nota_Faturada& j = abre();
    vaiPara(17);
    db().adminExec("update trelm_mat.nota_saida set valor_total = 1234567.5 where sequencial_nota_saida = 203");
    j.novo_registro = 1;
    ScriptedDialogs d;
    d.modal([](QDialog& w) { dynamic_cast<TF_Faturamento_Nota_Saida&>(w).B_Sair->click(); });
    sales_invoices::AbreFaturamentoNotaSaida(j, *j.Q_Nota_Fiscal, sales_invoices::ModoEditorNota::Altera);
    EXPECT_EQ(j.novo_registro, 0);
    EXPECT_EQ(j.Label4->text(), QStringLiteral("1.235.367,50")); // with 15 (100), 16 (200) and 18 (500)
    EXPECT_EQ(j.findChildren<TF_Faturamento_Nota_Saida*>().size(), 1);
}

TEST_F(FaturamentoNotaSaidaJanelaTest, PedidoDigitadoECliente)
{
    struct Caso {
        const char* nome;
        const char* ramo;
        const char* numero;
        const char* mensagem; // information shown, or empty
        int pedido;           // SEQUENCIAL_PEDIDO afterwards
        int categoria;
        bool categoriaLivre;
    };
    const Caso casos[] = {
        {"ramo recusa pedido de outro romaneio", "FRIG", "7003", "O Pedido digitado não consta no Romaneio a ser Faturado !!!", 501, 1, false},
        {"padrao aceita e busca na empresa", "OUTR", "7003", "", 502, 3, false},
        {"pedido desconhecido limpa a categoria", "OUTR", "9999", "", 0, 0, true},
        {"sem pedido libera a categoria", "OUTR", "", "", 501, 0, true},
    };
    db().adminExec("update trelm_ven.pedido set sequencial_categoria_pedido = 3 where sequencial_pedido = 502");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db().adminExec(std::string("update trelm_fis.empresa set ramo_atividade = '") + c.ramo + "' where codigo_empresa = 1");
        modificaNota17([&](TF_Faturamento_Nota_Saida& e) {
            dataset::Query& nota = *e.F_Nota_Faturada.Q_Nota_Fiscal;
            nota.edit();
            nota.fieldByName(QStringLiteral("NUMERO_PEDIDO")).setValue(*c.numero ? QVariant(QString::fromLatin1(c.numero)) : QVariant());
            e.DBEdit_PedidoExit();
            EXPECT_EQ(nota.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asInteger(), c.pedido);
            EXPECT_EQ(nota.fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).asInteger(), c.categoria);
            EXPECT_EQ(e.b_categoria->isEnabled(), c.categoriaLivre);
            nota.cancel();
        }, *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    }
    // A blocked client is refused with its message; another one shows its name.
    modificaNota17([&](TF_Faturamento_Nota_Saida& e) {
        dataset::Query& nota = *e.F_Nota_Faturada.Q_Nota_Fiscal;
        nota.edit();
        nota.fieldByName(QStringLiteral("CODIGO_CLIENTE")).setValue(12);
        e.DBEdit_ClienteExit();
        EXPECT_NE(nota.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(), QStringLiteral("CLIENTE BLOQUEADO"));
        nota.fieldByName(QStringLiteral("CODIGO_CLIENTE")).setValue(10);
        e.DBEdit_ClienteExit();
        EXPECT_EQ(nota.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(), QStringLiteral("ACOUGUE BOM PRECO"));
        nota.cancel();
    }, {QString::fromUtf8("cliente bloqueado !")});
}

} // namespace
} // namespace trelm::test
