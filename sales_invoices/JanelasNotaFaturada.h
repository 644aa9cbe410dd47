#pragma once
// What "Notas Faturadas" opens outside itself: the invoicing editor of an order note and the
// freight windows. The providing folders fill it from their Registra() at start-up. Other
// folders may include this header.

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QWidget;

namespace trelm {
class TF_Nota_Faturada;
namespace dataset {
class Query;
}
} // namespace trelm

namespace trelm::sales_invoices {

enum class ModoEditorNota { Novo, Altera };

struct JanelasNotaFaturada {
    // "Detalhes Nota Fiscal" on the browse's Q_Nota_Fiscal (a new row or the current one), modal.
    std::function<void(TF_Nota_Faturada& browse, dataset::Query& notas, ModoEditorNota modo)> faturamentoNotaSaida;
    // "Gerar Frete" and the freight options ("Opções") of the current loading, modal.
    std::function<void(TF_Nota_Faturada& browse)> gerarFrete;
    std::function<void(TF_Nota_Faturada& browse)> opcoesFrete;
    // The NF-e text file of the notes `ids` (kind "F"), the first form number `nfini` or -1.
    std::function<void(QWidget* dono, const std::vector<double>& ids, double nfini)> gerarNFe;
    // The note whose electronic record is `idNotaFiscal` on the pre-printed form of its
    // category's layout, after the print dialog: 1 printed, 0 called off, -1 no layout (the
    // message shown).
    std::function<int(QWidget* dono, const QVariant& idNotaFiscal)> imprimeFormularioNota;
};
JanelasNotaFaturada& Janelas_NotaFaturada();

inline constexpr const char* kTituloNotaFaturada = "Notas Faturadas";
inline constexpr const char* kTituloFaturamentoNotaSaida = "Detalhes Nota Fiscal";
inline constexpr const char* kTituloGerarFrete = "Gerar Frete";
inline constexpr const char* kTituloOpcoesFrete = "Opções";
inline constexpr const char* kTituloNFe = " Nota Fiscal Eletrônica";

} // namespace trelm::sales_invoices
