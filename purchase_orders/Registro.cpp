#include "purchase_orders/Registro.h"

#include "framework/Registro.h"
#include "invoicing/JanelasAcerto.h"
#include "purchase_orders/JanelasOrdemCompra.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"

#include <memory>

namespace trelm::purchase_orders {

void Registra()
{
    RegistraEntradaMenu(QStringLiteral("Compras/Ordens de Compra de Gado"),
                        [](QWidget* dono) -> QDialog* { return new TF_OrdemCompra(dono); });
    invoicing::Janelas_Acerto().abreOrdemCompra = [](QWidget* dono, const QVariant& empresa, const QVariant& linha,
                                          const QVariant& ordem) {
        std::unique_ptr<TF_OrdemCompra> lista(new TF_OrdemCompra(dono));
        lista->AbreParaAcerto(empresa, linha, ordem);
    };
    // The order editor: owned by the application, released when the modal call returns.
    RegistraEditorOrdemCompra([](TF_OrdemCompra& lista, OperacaoEditor operacao) {
        std::unique_ptr<TF_OrdemCompraDetalhe> editor(new TF_OrdemCompraDetalhe(lista));
        if (operacao == OperacaoEditor::Novo)
            editor->NovoRegistro(*lista.MainTable);
        else
            editor->AlteraRegistro(*lista.MainTable);
    });
}

} // namespace trelm::purchase_orders
