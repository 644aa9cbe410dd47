/*
 * Connects the settlement windows to the callbacks through which other code opens them or asks
 * them for values. Registra fills the shared table, the main-window factory and the detail grid's
 * invoice-generation hook, and has to run before any of them is used. The callbacks capture
 * nothing and look up the open window when called, so they can be registered before any window
 * exists. Several return a null pointer or an empty QVariant when the window they need is absent.
 */
#include "invoicing/Registro.h"

#include "framework/Registro.h"
#include "invoicing/GeracaoNotaAcerto.h"
#include "invoicing/JanelasAcerto.h"
#include "invoicing/U_Acerto.h"
#include "invoicing/U_Bonus.h"
#include "invoicing/U_CalculoFaturamentoEntrada.h"
#include "invoicing/U_FaturamentoDetalhe.h"
#include "invoicing/U_FaturamentoDetalheDesconto.h"
#include "invoicing/U_FaturamentoDetalheSituacao.h"
#include "invoicing/U_FaturamentoEntrada.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "invoicing/U_ItemFaturamentoDetalheSituacao.h"
#include "invoicing/U_RAdiantamentoRecibo.h"
#include "invoicing/U_RFaturamentoEntrada.h"
#include "invoicing/U_RFaturamentoEntradaSituacao.h"
#include "platform/dataset/Query.h"

namespace trelm::invoicing {

void Registra()
{
    RegistraFabricaJanelaPrincipal([](QWidget* dono) -> QDialog* { return new TF_FaturamentoEntrada(dono); });

    JanelasAcerto& janelas = Janelas_Acerto();
    janelas.faturamentoDetalhe = [](QWidget* dono) -> QDialog* {
        // The cast gives null when the owner is not the main window, while the owner itself is
        // still passed on as the parent.
        return new TF_FaturamentoDetalhe(qobject_cast<TF_FaturamentoEntrada*>(dono), dono);
    };
    janelas.faturamentoDetalheSituacao = [](QWidget* dono) -> QDialog* {
        // The shortcuts window that asks belongs to the main window.
        TF_FaturamentoEntrada* principal = nullptr;
        // Climbs the parent chain from the owner itself and stops at the first main window; if
        // there is none, `principal` stays null.
        for (QObject* o = dono; o && !principal; o = o->parent())
            principal = qobject_cast<TF_FaturamentoEntrada*>(o);
        return new TF_FaturamentoDetalheSituacao(principal, dono);
    };
    janelas.itemFaturamentoDetalheSituacao = [](QWidget* dono) -> TF_DetailGrid5* {
        auto* cabecalho = qobject_cast<TF_FaturamentoDetalheSituacao*>(dono);
        // The grid cannot work without its header, so any other owner gets null and the caller
        // must check for it.
        return cabecalho ? new TF_ItemFaturamentoDetalheSituacao(cabecalho) : nullptr;
    };
    // "Parametros" of the real header: the advance-deduction dialog in the real mode, on the
    // header's current settlement (the detail's lists are not open there).
    janelas.faturamentoDetalheDesconto = [](QWidget* dono) -> QDialog* {
        auto* cabecalho = qobject_cast<TF_FaturamentoDetalheSituacao*>(dono);
        if (!cabecalho)
            return nullptr;
        auto* janela = new TF_FaturamentoDetalheDesconto(TF_ItemFaturamentoDetalheSituacao::AcertoDescontoReal(*cabecalho), dono);
        janela->situacao_lote = QStringLiteral("R");
        return janela;
    };
    janelas.rFaturamentoEntrada = CriaRFaturamentoEntrada;
    janelas.rFaturamentoEntradaSituacao = CriaRFaturamentoEntradaSituacao;
    janelas.reciboAdiantamento = MostraReciboAdiantamento;
    janelas.bonus = CriaBonus;
    janelas.acertosOrdem = MostraAcertosOrdem;
    janelas.detalheAberto = []() -> QDialog* { return TF_FaturamentoDetalhe::Aberto(); };
    janelas.aliquotaFunruralAcerto = []() -> QVariant {
        TF_FaturamentoDetalhe* detalhe = TF_FaturamentoDetalhe::Aberto();
        // A closed or empty dataset has no current settlement to read, so the caller gets an empty
        // QVariant, which differs from a rate of 0.
        if (!detalhe || !detalhe->Q_Acerto->isActive() || detalhe->Q_Acerto->isEmpty())
            return QVariant();
        return detalhe->Q_Acerto->fieldByName(QStringLiteral("ALIQUOTA_FUNRURAL")).value();
    };
    janelas.itemFaturamentoDetalhe = [](QWidget* dono) -> TF_DetailGrid5* {
        auto* cabecalho = qobject_cast<TF_FaturamentoDetalhe*>(dono);
        return cabecalho ? new TF_ItemFaturamentoDetalhe(cabecalho) : nullptr;
    };
    // The accessor returns a reference, so this assignment installs the generator for the class as
    // a whole, not for one grid.
    TF_ItemFaturamentoDetalhe::GeracaoNotaEntrada() = GeraNotaEntradaAcerto;
    // The recalculation works on the open header's settlement, on the detail's current batch.
    janelas.calculoFaturamentoEntrada = [](QWidget* dono, const QVariant& lote) -> QDialog* {
        TF_FaturamentoDetalhe* cabecalho = TF_FaturamentoDetalhe::Aberto();
        if (!cabecalho)
            return nullptr;
        auto* janela = new TF_CalculoFaturamentoEntrada(cabecalho, dono);
        // An empty QVariant converts to 0 here.
        janela->lote = lote.toDouble();
        return janela;
    };
    janelas.loteAbateDetalhe = []() -> QVariant {
        TF_FaturamentoDetalhe* detalhe = TF_FaturamentoDetalhe::Aberto();
        auto* item = detalhe ? qobject_cast<TF_ItemFaturamentoDetalhe*>(detalhe->F_ItemFaturamentoDetalhe.data()) : nullptr;
        // A grid that exists but is hidden does not count as having a current batch.
        return item && item->isVisible() ? item->LoteAtual() : QVariant();
    };
}

} // namespace trelm::invoicing
