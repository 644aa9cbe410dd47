/*
 * Holds the wizard's state as a current page plus one set of button states per page, and changes
 * both together. Mostra picks the first page; after that the pages' actions report their outcome,
 * which unlocks the forward button, and Avancar or Voltar moves on and prepares the buttons of the
 * page it enters. The returned Efeito tells the caller whether to redraw, conclude or run the
 * payable step. Captions are part of the state, because Avancar reads them to tell concluding from
 * moving on.
 */
#include "returns/FluxoAssistente.h"

namespace trelm::returns {

QString LetraDevolucao(int modalidade, bool quebraPeso)
{
    if (quebraPeso)
        return QStringLiteral("Q");
    // The kind arrives as a plain int; a value outside the enumeration falls to the default, "D".
    switch (Modalidade(modalidade)) {
    case Modalidade::Refaturamento: return QStringLiteral("R");
    case Modalidade::Bonificacao:
    case Modalidade::RetornoBonificacao: return QStringLiteral("B");
    case Modalidade::AbatimentoOutraVenda: return QStringLiteral("O");
    default: return QStringLiteral("D");
    }
}

ReturnWizardFlow::ReturnWizardFlow(int modalidade, int abrangencia)
    : modalidade_(modalidade)
    , abrangencia_(abrangencia)
{
    // The captions as the pages are designed.
    for (int p = 0; p < kPaginas; ++p)
        b(p).avancar = kAvancar;
    // More than a label: on pages 1 and 5 Avancar concludes only while the caption equals
    // kConcluir.
    for (int p : {1, 3, 5, 7, 9})
        b(p).avancar = kConcluir;
    b(6).avancar = kAvancarMotivo;
    // The reason is the first step: nothing to go back to.
    b(6).voltarHabilitado = false;
}

// Changes the page number only. The target keeps the button states it was last left with, so a
// caller that needs others must set them itself.
void ReturnWizardFlow::vai(int pagina) { pagina_ = pagina; }

// The first page opens with its forward button locked: page 5 waits for InstrucaoConcluida or
// AcaoExecutada, page 6 for MotivoInformado.
void ReturnWizardFlow::Mostra()
{
    atualizaItem_ = false;
    if (modalidade_ == int(Modalidade::Instrucoes)) {
        vai(5);
        b(5).voltarHabilitado = false;
        b(5).avancar = kConcluir;
        b(5).avancarHabilitado = false;
    } else {
        vai(6);
        b(6).avancarHabilitado = false;
    }
    b(0).voltarHabilitado = false;
}

// Re-invoicing reaches page 1 through page 11, so it goes back there; the kinds that answer Nada
// stay where they are. The target's buttons are left untouched.
Efeito ReturnWizardFlow::voltarRegraV()
{
    switch (Modalidade(modalidade_)) {
    case Modalidade::Refaturamento: vai(11); return Efeito::Pagina;
    case Modalidade::Instrucoes:
    case Modalidade::DevolucaoRejeitada: return Efeito::Nada;
    default: vai(0); return Efeito::Pagina;
    }
}

// Chooses the next step from page, kind and, on some pages, caption. Re-invoicing with the
// instruction choice walks 6, 0, 4, 8, 11, 1 and then concludes; a rebate on another sale walks 6,
// 10, 0, 5. Pages entered with a locked forward button need their action reported before the walk
// continues.
Efeito ReturnWizardFlow::Avancar(bool categoriaBonificacao)
{
    // Enforces the locks here as well, so a call on a disabled button changes nothing.
    if (!atual().avancarHabilitado)
        return Efeito::Nada;
    const auto m = Modalidade(modalidade_);
    switch (pagina_) {
    case 0:
        switch (m) {
        case Modalidade::Devolucao:
        case Modalidade::Bonificacao:
            vai(1);
            // The values are caption, forward, back and cancel: only forward is locked, until the
            // instruction is reported.
            b(1) = {kConcluir, false, true, true};
            return Efeito::Pagina;
        case Modalidade::Refaturamento:
            vai(4);
            b(4) = {kAvancar, false, true, true};
            return Efeito::Pagina;
        case Modalidade::Classificacao:
            vai(9);
            return Efeito::Pagina;
        case Modalidade::RetornoBonificacao:
            // With this category the return ends on page 0. Otherwise page 1 gets kAvancar instead
            // of kConcluir, which makes its button lead to page 7 rather than conclude.
            if (categoriaBonificacao)
                return Efeito::Concluir;
            vai(1);
            b(1) = {kAvancar, false, true, true};
            return Efeito::Pagina;
        case Modalidade::DevolucaoTituloPagar:
            // The first press asks for the payable step and stays on the page. Once a payable is
            // reported the caption becomes kConcluir, and the next press concludes.
            return atual().avancar == kConcluir ? Efeito::Concluir : Efeito::TituloPagar;
        case Modalidade::AbatimentoOutraVenda:
            vai(5);
            b(5) = {kConcluir, false, true, true};
            return Efeito::Pagina;
        default:
            return Efeito::Nada;
        }
    case 1:
        if (atual().avancar == kConcluir)
            return Efeito::Concluir;
        vai(7);
        b(7).avancarHabilitado = false;
        return Efeito::Pagina;
    case 2:
        vai(3);
        b(3).voltarHabilitado = true;
        b(3).avancarHabilitado = false;
        return Efeito::Pagina;
    case 3:
    case 7:
    case 9:
        return Efeito::Concluir;
    case 4:
        vai(8);
        return Efeito::Pagina;
    case 5:
        if (atual().avancar == kConcluir)
            return Efeito::Concluir;
        vai(4);
        b(4).voltarHabilitado = true;
        b(4).avancarHabilitado = false;
        return Efeito::Pagina;
    case 6:
        switch (m) {
        case Modalidade::AbatimentoOutraVenda:
            vai(10);
            b(10).avancarHabilitado = false;
            b(10).voltarHabilitado = true;
            b(10).cancelarHabilitado = true;
            return Efeito::Pagina;
        case Modalidade::Instrucoes:
        case Modalidade::DevolucaoRejeitada:
            return Efeito::Nada;
        default:
            vai(0);
            // Entering from the reason locks forward again, so page 0 needs a new report each time
            // it is reached this way.
            b(0).voltarHabilitado = true;
            b(0).avancarHabilitado = false;
            return Efeito::Pagina;
        }
    case 8:
        if (m == Modalidade::Refaturamento) {
            vai(11);
            b(11).avancarHabilitado = b(11).voltarHabilitado = b(11).cancelarHabilitado = true;
            return Efeito::Pagina;
        }
        if (m == Modalidade::Devolucao && abrangencia_ == 1) {
            vai(2);
            b(2).voltarHabilitado = true;
            b(2).avancarHabilitado = false;
            return Efeito::Pagina;
        }
        if (m == Modalidade::DevolucaoTituloPagar) {
            vai(1);
            b(1).avancar = kConcluir;
            b(1).avancarHabilitado = false;
            return Efeito::Pagina;
        }
        return Efeito::Nada;
    case 10:
        vai(0);
        b(0).voltarHabilitado = true;
        b(0).avancarHabilitado = false;
        return Efeito::Pagina;
    case 11:
        if (atual().avancar == kConcluir)
            return Efeito::Concluir;
        if (m != Modalidade::Refaturamento)
            return Efeito::Nada;
        // The payable choice does not leave page 11; TituloPagarLancado or TituloPagarResultado
        // changes its caption so that the next press concludes.
        if (!escolhaInstrucao)
            return Efeito::TituloPagar;
        vai(1);
        b(1).avancar = kConcluir;
        b(1).avancarHabilitado = false;
        return Efeito::Pagina;
    default:
        return Efeito::Nada;
    }
}

// Goes to a page fixed by the current one, not to the page visited before. A rebate that came 6,
// 10, 0 returns from 0 to 6, and going forward again locks page 10 until the rebate order is
// validated anew.
Efeito ReturnWizardFlow::Voltar()
{
    if (!atual().voltarHabilitado)
        return Efeito::Nada;
    const auto m = Modalidade(modalidade_);
    switch (pagina_) {
    case 0:
    case 10:
        vai(6);
        return Efeito::Pagina;
    case 1:
    case 5:
    case 9:
        return voltarRegraV();
    case 2:
        if (abrangencia_ == 1 && m == Modalidade::Refaturamento) {
            vai(4);
            return Efeito::Pagina;
        }
        if (abrangencia_ == 1 && m == Modalidade::Devolucao) {
            vai(0);
            return Efeito::Pagina;
        }
        return Efeito::Nada;
    case 3:
        vai(2);
        return Efeito::Pagina;
    case 4:
        if (m != Modalidade::Refaturamento)
            return Efeito::Nada;
        vai(0);
        return Efeito::Pagina;
    case 7:
        vai(1);
        b(1).voltarHabilitado = true;
        b(1).avancarHabilitado = false;
        return Efeito::Pagina;
    case 8:
        vai(4);
        // The same state PedidoGerado leaves: the user may go forward again but not behind the
        // generated order.
        b(4).voltarHabilitado = false;
        b(4).avancarHabilitado = true;
        return Efeito::Pagina;
    case 11:
        vai(8);
        return Efeito::Pagina;
    default:
        return Efeito::Nada;
    }
}

// Only ever unlocks; an invalid report leaves the button as it was, whereas AbatimentoValidado
// also locks.
void ReturnWizardFlow::MotivoInformado(bool valido)
{
    if (valido)
        b(6).avancarHabilitado = true;
}

void ReturnWizardFlow::AbatimentoValidado(bool valido) { b(10).avancarHabilitado = valido; }

// Success opens the way forward and closes the way back, failure does the reverse. The flag also
// switches off registroHabilitado.
void ReturnWizardFlow::RegistroConcluido(bool sucesso)
{
    atualizaItem_ = sucesso;
    b(0).avancarHabilitado = sucesso;
    b(0).voltarHabilitado = !sucesso;
}

// Acts on the page shown at the moment of the call, so it must come before any move.
void ReturnWizardFlow::AcaoExecutada() { b(pagina_).avancarHabilitado = true; }

void ReturnWizardFlow::TituloPagarLancado()
{
    if (pagina_ == 0 || pagina_ == 11) {
        b(pagina_).avancar = kConcluir;
        b(pagina_).avancarHabilitado = true;
    }
}

// Sets all three pages without looking at the current one. That does not unlock pages 1 and 5 for
// later, because Avancar locks their forward button whenever it enters them.
void ReturnWizardFlow::InstrucaoConcluida()
{
    b(9).voltarHabilitado = false;
    b(9).avancarHabilitado = true;
    b(1).voltarHabilitado = false;
    b(1).avancarHabilitado = true;
    b(5).avancarHabilitado = true;
}

void ReturnWizardFlow::InstrucaoIntegralConcluida()
{
    b(2).voltarHabilitado = false;
    b(2).avancarHabilitado = true;
}

void ReturnWizardFlow::BaixaConcluida()
{
    b(3).voltarHabilitado = false;
    b(3).avancarHabilitado = true;
}

void ReturnWizardFlow::PedidoGerado()
{
    b(4).voltarHabilitado = false;
    b(4).avancarHabilitado = true;
}

void ReturnWizardFlow::TituloReceberLancado() { b(7).avancarHabilitado = true; }

// When no payable was raised, the caption is anything but kConcluir, so the next press on page 0
// or 11 can ask for the step again. A raised payable closes the way back on all three pages, but
// blocks the registration only from pages 0 and 9.
void ReturnWizardFlow::TituloPagarResultado(int pagina, bool lancado)
{
    switch (pagina) {
    case 0:
        b(0).avancar = lancado ? kConcluir : QStringLiteral("&Avançar");
        b(0).avancarHabilitado = true;
        b(0).voltarHabilitado = !lancado;
        b(0).cancelarHabilitado = !lancado;
        registroBloqueado_ = lancado;
        break;
    case 9:
        b(9).avancarHabilitado = true;
        b(9).voltarHabilitado = !lancado;
        registroBloqueado_ = lancado;
        break;
    case 11:
        b(11).avancar = lancado ? kConcluir : kAvancar;
        b(11).avancarHabilitado = true;
        b(11).voltarHabilitado = !lancado;
        b(11).cancelarHabilitado = true;
        break;
    default:
        break;
    }
}

} // namespace trelm::returns
