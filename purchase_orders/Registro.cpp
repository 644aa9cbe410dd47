/*
 * Fills in the hooks through which the menu, the settlement windows and the order list open
 * purchase-order windows. Running it only stores callbacks; windows are built and the database is
 * called when a callback is invoked. The modal callbacks hold their window in a unique_ptr, so it
 * is destroyed when the call returns, while the menu entry hands a new dialog to its caller.
 */
#include "purchase_orders/Registro.h"

#include "framework/Registro.h"
#include "invoicing/JanelasAcerto.h"
#include "purchase_orders/JanelasOrdemCompra.h"
#include "framework/trelm/Database1.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/U_DisponibilidadeCaixaDetalhe.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"
#include "purchase_orders/U_OrdemCompraDetalheRelAdiantamento.h"
#include "purchase_orders/U_ReclassificacaoPesagens.h"

#include <memory>

namespace trelm::purchase_orders {

void Registra()
{
    RegistraEntradaMenu(QStringLiteral("Compras/Ordens de Compra de Gado"),
                        [](QWidget* dono) -> QDialog* { return new TF_OrdemCompra(dono); });
    invoicing::Janelas_Acerto().abreOrdemCompra = [](QWidget* dono, const QVariant& empresa, const QVariant& linha,
                                          const QVariant& ordem) {
        // The list is released on leaving the callback, so nothing may keep a pointer to it after
        // AbreParaAcerto returns.
        std::unique_ptr<TF_OrdemCompra> lista(new TF_OrdemCompra(dono));
        lista->AbreParaAcerto(empresa, linha, ordem);
    };
    invoicing::Janelas_Acerto().disponibilidadeCaixa = [](QWidget* dono, const QVariant& empresa, const QDate& data) {
        std::unique_ptr<TF_DisponibilidadeCaixaDetalhe> janela(new TF_DisponibilidadeCaixaDetalhe(dono));
        janela->vCodigoEmpresa = empresa.toDouble();
        // An invalid date skips this step, and the window keeps the base date it already has.
        if (data.isValid())
            janela->DefineDataBase(data);
        // Called after the company and date are set and before the modal call, so the click
        // handler runs with both in place.
        janela->B_LocalizaClick();
        ui::showModal(*janela);
    };
    invoicing::Janelas_Acerto().relatorioAcertoEmail = RelatorioAcertoEmail;
    // The daily purchase cash balances of an order, recomputed by the database.
    RegistraReprocessaSaldoAlcada([](const QVariant& empresa, const QVariant& ordem) {
        db::Params p;
        p.set(QStringLiteral("codigo_empresa"), empresa, db::FieldType::Integer);
        p.set(QStringLiteral("id_ordem_compra_gado"), ordem, db::FieldType::Integer);
        Database1().execute(QStringLiteral("BEGIN\n  trelm_pec.pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc("
                                           ":codigo_empresa, :id_ordem_compra_gado);\nEND;"),
                            p, QStringLiteral("/*PRG# 3362*/"));
    });
    // The weighing reclassification of the editor's current batch.
    RegistraReclassificacaoPesagens([](QWidget* dono) { MostraReclassificacaoPesagens(dono); });
    // The order editor: owned by the application, released when the modal call returns.
    RegistraEditorOrdemCompra([](TF_OrdemCompra& lista, OperacaoEditor operacao) {
        std::unique_ptr<TF_OrdemCompraDetalhe> editor(new TF_OrdemCompraDetalhe(lista));
        // Every operation other than Novo takes the edit path, so a new OperacaoEditor value would
        // edit the list's current record unless it gets its own branch.
        if (operacao == OperacaoEditor::Novo)
            editor->NovoRegistro(*lista.MainTable);
        else
            editor->AlteraRegistro(*lista.MainTable);
    });
}

} // namespace trelm::purchase_orders
