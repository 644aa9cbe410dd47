// The return wizard's walk over the nine kinds of return: pages, letters, enabled states.

#include "returns/FluxoAssistente.h"

#include <gtest/gtest.h>

namespace trelm::returns {
namespace {

// Runs a script over a fresh flow and returns the trail: the page after each step, "C" for a
// conclusion, "P" for the payable step, "-" when the button had no effect.
//   F forward, f forward with the returned order's category "B", B back,
//   m a reason given, a a valid rebate order, r a successful registration, x a failed one,
//   i the page's action used, p a payable raised, t Pagina11's "Título a Pagar" chosen.
std::string percorre(int modalidade, int abrangencia, const std::string& roteiro)
{
    ReturnWizardFlow f(modalidade, abrangencia);
    f.Mostra();
    std::string trilha = std::to_string(f.pagina());
    for (char c : roteiro) {
        Efeito e = Efeito::Pagina;
        switch (c) {
        case 'F': e = f.Avancar(false); break;
        case 'f': e = f.Avancar(true); break;
        case 'B': e = f.Voltar(); break;
        case 'm': f.MotivoInformado(true); continue;
        case 'a': f.AbatimentoValidado(true); continue;
        case 'r': f.RegistroConcluido(true); continue;
        case 'x': f.RegistroConcluido(false); continue;
        case 'i': f.AcaoExecutada(); continue;
        case 'p': f.TituloPagarLancado(); continue;
        case 't': f.escolhaInstrucao = false; continue;
        }
        trilha += ' ';
        switch (e) {
        case Efeito::Concluir: trilha += 'C'; break;
        case Efeito::TituloPagar: trilha += 'P'; break;
        case Efeito::Nada: trilha += '-'; break;
        case Efeito::Pagina: trilha += std::to_string(f.pagina()); break;
        }
    }
    return trilha;
}

TEST(ReturnWizardFlow, WalksOfEveryKind)
{
    struct Caso {
        int modalidade;
        int abrangencia;
        const char* roteiro;
        const char* trilha;
    };
    const Caso casos[] = {
        // 0: reason, registration, instruction, conclude; nothing moves before its action.
        {0, 0, "FmFFrFFiF", "6 - 0 - 1 - C"},
        // 1: new order, boxes, Pagina11: "Instrução" leads to Pagina1, which waits for it.
        {1, 0, "mFrFFiFFFiF", "6 0 4 - 8 11 1 C"},
        // 1 with "Título a Pagar": the payable step, then Pagina11 concludes.
        {1, 0, "mFrFiFFtFpF", "6 0 4 8 11 P C"},
        // 2: starts on Pagina5 and concludes only after the instruction window.
        {2, 0, "FBiF", "5 - - C"},
        {3, 0, "mFrFiF", "6 0 1 C"},
        // 4, returned order of a bonus category: concludes from Pagina0 at once.
        {4, 0, "mFrf", "6 0 C"},
        // 4, any other category: Pagina1's button reads "&Avançar >" and leads to Pagina7.
        {4, 0, "mFrFiFiF", "6 0 1 7 C"},
        // 5: the forward button of Pagina6 does nothing, even with a reason.
        {5, 0, "mFF", "6 - -"},
        // 6: Pagina9 concludes before its actions were used.
        {6, 0, "mFrFF", "6 0 9 C"},
        // 7: the payable step, then Pagina0 concludes.
        {7, 0, "mFrFpF", "6 0 P C"},
        // 8: no rebate order, no way on; with one, Pagina0, then Pagina5.
        {8, 0, "mFFaFrFiF", "6 10 - 0 5 C"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(percorre(c.modalidade, c.abrangencia, c.roteiro), c.trilha)
            << "kind " << c.modalidade << " script " << c.roteiro;
}

TEST(ReturnWizardFlow, BackRuleV)
{
    // Pagina1, 5 and 9 go back to Pagina11 for kind 1, to Pagina0 for the others that reach them.
    EXPECT_EQ(percorre(0, 0, "mFrFB"), "6 0 1 0");
    EXPECT_EQ(percorre(6, 0, "mFrFB"), "6 0 9 0");
    EXPECT_EQ(percorre(8, 0, "mFaFrFB"), "6 10 0 5 0");
    EXPECT_EQ(percorre(1, 0, "mFrFiFFFB"), "6 0 4 8 11 1 11");
    // Kind 2 stays on Pagina5 (its back button is disabled too).
    EXPECT_EQ(percorre(2, 0, "B"), "5 -");
    // Pagina8 back re-enables Pagina4's forward button; Pagina10 back returns to the reason.
    EXPECT_EQ(percorre(1, 0, "mFrFiFBF"), "6 0 4 8 4 8");
    EXPECT_EQ(percorre(8, 0, "mFB"), "6 10 6");
}

TEST(ReturnWizardFlow, RegistrationGatesPagina0)
{
    ReturnWizardFlow f(0, 0);
    f.Mostra();
    EXPECT_FALSE(f.botoes(0).voltarHabilitado);
    f.MotivoInformado(true);
    ASSERT_EQ(f.Avancar(), Efeito::Pagina);
    EXPECT_TRUE(f.atual().voltarHabilitado);
    EXPECT_FALSE(f.atual().avancarHabilitado);
    EXPECT_TRUE(f.registroHabilitado());
    // A failed registration may be repeated; the reason can still be changed.
    f.RegistroConcluido(false);
    EXPECT_TRUE(f.registroHabilitado());
    EXPECT_FALSE(f.atual().avancarHabilitado);
    EXPECT_TRUE(f.atual().voltarHabilitado);
    // Once registered the reason is fixed and the registration cannot run again.
    f.RegistroConcluido(true);
    EXPECT_FALSE(f.registroHabilitado());
    EXPECT_TRUE(f.atual().avancarHabilitado);
    EXPECT_FALSE(f.atual().voltarHabilitado);
    EXPECT_EQ(f.Voltar(), Efeito::Nada);
    // Cancelling asks everywhere but on the reason's page.
    EXPECT_TRUE(f.CancelarPergunta());
    ReturnWizardFlow g(5, 0);
    g.Mostra();
    EXPECT_FALSE(g.CancelarPergunta());
}

TEST(ReturnWizardFlow, CaptionsOfTheWaitingButtons)
{
    ReturnWizardFlow k4(4, 0);
    k4.Mostra();
    k4.MotivoInformado(true);
    k4.Avancar();
    k4.RegistroConcluido(true);
    k4.Avancar();
    EXPECT_EQ(k4.atual().avancar, kAvancar);
    EXPECT_FALSE(k4.atual().avancarHabilitado);
    ReturnWizardFlow k2(2, 0);
    k2.Mostra();
    EXPECT_EQ(k2.atual().avancar, kConcluir);
    EXPECT_FALSE(k2.atual().voltarHabilitado);
    EXPECT_EQ(ReturnWizardFlow(0, 0).botoes(6).avancar, kAvancarMotivo);
}

TEST(ReturnWizardFlow, Letters)
{
    const char* letras = "DRDBBDDDO";
    for (int m = 0; m < 9; ++m) {
        EXPECT_EQ(LetraDevolucao(m, false), QString(QChar(letras[m]))) << m;
        EXPECT_EQ(LetraDevolucao(m, true), QStringLiteral("Q")) << m;
    }
}

} // namespace
} // namespace trelm::returns
