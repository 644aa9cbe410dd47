#pragma once
// The checks that run before an order header is posted (the order list's MainTableBeforePost),
// as a chain of rules in a fixed order, and the smaller validators the editor calls. A rule
// either passes (and may fill fields of the order: price table, calendar row and text, contract),
// or refuses with its message and the field to focus. The chain stops at the first refusal.
// Rule 7 asks the user before it carries a new rancher or property to the order's receivings and
// producer invoices; a database error in any rule refuses the save.

#include "purchase_orders/JanelasOrdemCompra.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace trelm::dataset {
class Query;
}

namespace trelm::purchase_orders {

// The company settings the checks read (the list's Q_Parametro_Compra and Q_Parametros).
struct ParametrosCompra {
    int validaCadastAmbientalRural = 0;
    int informarCompradorOc = 0;
    int validarCotaOc = 0;
    int cotaAbateDataDigitacao = 0;
    int utilizaContratoMp = 0;
    int ativaAlcadaCompra = 0;
};
// Reads them from the open parameter queries (a closed or empty query gives zeros).
ParametrosCompra LeParametros(const dataset::Query* parametroCompra, const dataset::Query* parametros);

enum class TipoMensagem { Aviso, Erro, Caixa, JaMostrada };

struct Recusa {
    int passo = 0;
    TipoMensagem tipo = TipoMensagem::Aviso;
    QString mensagem;
    CampoCabecalho foco = CampoCabecalho::Nenhum;
};

struct ContextoCabecalho {
    dataset::Query& ordem;       // in insert or edit
    ParametrosCompra parametros;
    QVariant empresaLinha;       // the company of the list's selected production line
    const EstadoEditor& editor;
};

// Runs the rules; the first refusal, or nothing when the order may be posted.
std::optional<Recusa> ValidaCabecalho(ContextoCabecalho& contexto);

// Shows a refusal as its kind says ("Atenção" box with a warning icon for Caixa).
void MostraRecusa(const Recusa& recusa);

// True when the property belongs to the rancher's entity; otherwise the warning and false.
bool ValidaPropriedade(const QVariant& idPropriedade, const QVariant& idProprietario);
// For an order slaughtered for others: whether a warehouse of others' stock with an address
// exists for the rancher. No message.
bool validarOCTerceiro(const dataset::Query& ordem);
// The block of the property's latest history row, not approved: "Atenção! Propriedade Rural
// Bloqueada!", a line break, "Motivo: " and the reason; nothing when it may be used.
std::optional<QString> BloqueioPropriedade(const QVariant& propriedade);
bool VerificaExisteAbate(const QVariant& ordem);
bool VerificaExisteEscalaAbate(const QVariant& ordem);
// Whether the order may be changed now; the box and false when not.
bool VerificaSituacao(const QVariant& ordem, bool validarRecebimento, bool habilitaBotaoInclui);

} // namespace trelm::purchase_orders
