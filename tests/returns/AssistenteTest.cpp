// The return wizard offscreen over the demo return: a plain return walked to its end, a failed
// registration, a rejected return cancelled from the reason, and the host's menu option.

#include "tests/returns/ReturnsFixture.h"

#include "framework/Registro.h"
#include "returns/ContextoDemo.h"
#include "returns/Registro.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace trelm::test {
namespace {

using namespace trelm::returns;

// Opens the wizard over the demo return of order 650 and drives it through its real controls. The
// context is declared before the window and so is destroyed after it, which matters because the
// wizard works on that same object: tests change its items and read the outcome from it.
class AssistenteTest : public ReturnsTest {
protected:
    // The modality decides the path after the reason page: in these tests 0 leads to page 0, 8 to
    // page 10, and 5 does not leave page 6.
    void abre(int modalidade)
    {
        contexto = ContextoDaNota(sessao(), 650, modalidade);
        janela = std::make_unique<TF_DevolucaoMercadoriaAssistente>(*contexto);
        janela->show();
        QApplication::processEvents();
    }
    // The window goes first, while its context and session still exist. The instruction step is
    // then cleared because a handler set by a test captures that test's local variables and must
    // not be called after it; the base teardown comes last.
    void TearDown() override
    {
        janela.reset();
        RegistraPassoDevolucao(PassoDevolucao::Instrucao, {});
        ReturnsTest::TearDown();
    }
    // setText alone does not act like a clerk's entry; the Return key confirms the code.
    void motivo(const QString& codigo)
    {
        janela->CurrencyEdit1->setText(codigo);
        QTest::keyClick(janela->CurrencyEdit1, Qt::Key_Return);
    }
    int pagina() const { return janela->Notebook->currentIndex(); }

    std::unique_ptr<ContextoDevolucao> contexto;
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> janela;
};

TEST_F(AssistenteTest, PlainReturnFromReasonToConclusion)
{
    abre(0);
    EXPECT_EQ(pagina(), 6);
    EXPECT_EQ(contexto->AssistenteAberto, 1);
    EXPECT_FALSE(janela->B_Avancar->isEnabled());
    // Answers are queued before the action that opens the dialog, since the dialog is answered
    // while that action is still running.
    dialogos.ok(QStringLiteral("É necessário informar o motivo da Devolução! "));
    motivo(QString());
    EXPECT_FALSE(janela->B_Avancar->isEnabled());
    motivo(QStringLiteral("650"));
    EXPECT_EQ(janela->Label_Motivo->text(), QStringLiteral("AVARIA NO TRANSPORTE"));
    janela->B_Avancar->click();
    ASSERT_EQ(pagina(), 0);
    EXPECT_FALSE(janela->B_Avancar->isEnabled());

    // Two dialogs in this order: the confirmation, then the completion notice. The zero remaining
    // below proves that both appeared.
    dialogos.yes(QStringLiteral("Confirma atualização do pedido? ")).ok(QStringLiteral("Processamento Concluído!"));
    janela->B_GerarPedido->click();
    EXPECT_EQ(dialogos.remaining(), 0);
    EXPECT_TRUE(janela->atualiza_item);
    // Once registered, the return can neither be registered again nor be left by going back.
    EXPECT_FALSE(janela->B_GerarPedido->isEnabled());
    EXPECT_FALSE(janela->B_Voltar->isEnabled());
    // Modality 0 is stored as type "D"; the test with modality 3 ends with "B".
    EXPECT_EQ(janela->tipo_devolucao, QStringLiteral("D"));
    EXPECT_FALSE(contexto->IdDevolucao.isNull());
    EXPECT_EQ(admin("select count(*) from trelm_ven.item_pedido where sequencial_pedido = 650 and quantidade_devolvida is not null"), "2");

    janela->B_Avancar->click();
    ASSERT_EQ(pagina(), 1);
    EXPECT_EQ(janela->B_Avancar->text(), QStringLiteral("&Concluir"));
    EXPECT_FALSE(janela->B_Avancar->isEnabled());
    // Without the instruction window its button says so and the page keeps waiting.
    const JanelaInstrucaoDevolucao janelaInstrucao = RegistraInstrucaoDevolucao({});
    // The instruction window was just unregistered and its former value kept, so it can be put
    // back before the test ends.
    dialogos.ok(QStringLiteral("não está registrada"));
    janela->B_Instrucao1->click();
    EXPECT_FALSE(janela->B_Avancar->isEnabled());
    int instrucoes = 0;
    // Stands in for the instruction step: it checks that it receives the wizard's own context,
    // counts the call and returns true, which lets the page go on to its conclusion.
    RegistraPassoDevolucao(PassoDevolucao::Instrucao, [&](ContextoDevolucao& c, QWidget*) {
        EXPECT_EQ(&c, contexto.get());
        return ++instrucoes > 0;
    });
    janela->B_Instrucao1->click();
    EXPECT_EQ(instrucoes, 1);
    RegistraInstrucaoDevolucao(janelaInstrucao);
    janela->B_Avancar->click();
    EXPECT_TRUE(contexto->Concluido);
    EXPECT_EQ(janela->result(), QDialog::Accepted);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(AssistenteTest, FailedRegistrationShowsWhyAndMayBeRepeated)
{
    abre(3);
    // Product 999 is not in order 650. It is appended last, so pop_back later removes exactly this
    // item and leaves the demo's own.
    contexto->Itens.push_back({999, 0, 1});
    motivo(QStringLiteral("651"));
    janela->B_Avancar->click();
    // Only the question is queued: the registration fails, so no completion notice follows and the
    // reason arrives in erros.
    dialogos.yes(QStringLiteral("Confirma atualização do pedido? "));
    janela->B_GerarPedido->click();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains(QStringLiteral("Produto 999 não pertence ao pedido 650"))) << erros.first().toStdString();
    EXPECT_TRUE(janela->B_GerarPedido->isEnabled());
    EXPECT_FALSE(janela->B_Avancar->isEnabled());
    EXPECT_TRUE(janela->B_Voltar->isEnabled());
    // Neither the return's header nor the marks on the items may remain, or the second try would
    // start from a half-registered return.
    EXPECT_EQ(admin("select count(*) from trelm_ven.devolucao_pedido"), "0");
    EXPECT_EQ(admin("select count(*) from trelm_ven.item_pedido where sequencial_pedido = 650 and quantidade_devolvida is not null"), "0");

    // Giving the bad item back, the second try registers once.
    contexto->Itens.pop_back();
    dialogos.yes().ok(QStringLiteral("Processamento Concluído!"));
    janela->B_GerarPedido->click();
    // Count and type are joined in one text: "1B" means a single return, of type B, despite the
    // two attempts.
    EXPECT_EQ(admin("select count(*) || tipo_devolucao from trelm_ven.devolucao_pedido group by tipo_devolucao"), "1B");
}

TEST_F(AssistenteTest, RejectedReturnOnlyCancels)
{
    abre(5);
    motivo(QStringLiteral("650"));
    janela->B_Avancar->click();
    EXPECT_EQ(pagina(), 6);
    // Both items are still there after the refused advance, so the empty list below must be the
    // work of the cancel.
    ASSERT_EQ(contexto->Itens.size(), 2u);
    // The reason's page cancels without a question and gives every item back.
    janela->B_Cancelar->click();
    EXPECT_EQ(dialogos.records().size(), 0u);
    EXPECT_FALSE(contexto->Concluido);
    EXPECT_TRUE(contexto->Itens.empty());
    EXPECT_EQ(janela->result(), QDialog::Rejected);
}

TEST_F(AssistenteTest, CancelElsewhereAsksFirst)
{
    abre(8);
    motivo(QStringLiteral("650"));
    janela->B_Avancar->click();
    ASSERT_EQ(pagina(), 10);
    EXPECT_FALSE(janela->B_Avancar->isEnabled());
    // Answering No must keep the window open and the items in the context; only the Yes further
    // down empties the list.
    dialogos.no(QStringLiteral("Todo processo já realizado será desfeito!"));
    janela->B_Cancelar->click();
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(contexto->Itens.size(), 2u);
    dialogos.yes(QStringLiteral("Deseja Continuar o Cancelamento?"));
    janela->B_Cancelar->click();
    EXPECT_FALSE(contexto->Concluido);
    EXPECT_TRUE(contexto->Itens.empty());
}

TEST_F(AssistenteTest, HostOptionOpensOnTheReason)
{
    // Puts the module's options in the host's menu, without which the path below would not find a
    // window.
    returns::Registra();
    // Created without a parent, so the unique_ptr is the sole owner. The fixture's own window and
    // context stay unused here.
    std::unique_ptr<QDialog> w(CriaJanelaMenu(QStringLiteral("Vendas/Devolução de Produtos/0 - Devolução"), nullptr));
    ASSERT_TRUE(w);
    w->show();
    QApplication::processEvents();
    auto* assistente = qobject_cast<TF_DevolucaoMercadoriaAssistente*>(w.get());
    ASSERT_TRUE(assistente);
    EXPECT_EQ(assistente->Notebook->currentWidget()->objectName(), QStringLiteral("Pagina6"));
    EXPECT_EQ(assistente->Contexto().Pedido, 650);
    EXPECT_EQ(assistente->Contexto().Itens.size(), 2u);
}

} // namespace
} // namespace trelm::test
