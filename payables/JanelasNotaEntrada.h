#pragma once
// What the incoming invoice list reaches outside itself, filled by the folders that provide it:
// the NF-e text file of one invoice (electronic fiscal documents), the invoice editor, and the
// print routines named in configuration, registered at start-up by their folders.

#include "framework/trelm/Sistema.h"

#include <QString>

#include <functional>

class QWidget;

namespace trelm {
class TF_DetailGrid5;
class TF_NotaEntrada;
}

namespace trelm::payables {

struct JanelasNotaEntrada {
    // Writes the NF-e text file of one incoming invoice (the list owns the window it shows).
    std::function<void(QWidget* dono, double sequencialNotaEntrada)> gerarNFe;
    // The invoice editor over the list's main query, owned by the list (the caller frees it).
    std::function<TF_DetailGrid5*(TF_NotaEntrada& lista)> notaEntradaDetalhe;
};
// The registered windows; filled by Registra() of the providing folders.
JanelasNotaEntrada& Janelas_NotaEntrada();

// A configured print routine of an incoming invoice: receives the list and the invoice key.
using RotinaImpressaoNota = std::function<void(TF_NotaEntrada& lista, double sequencialNotaEntrada)>;
// Registers a print routine under the name a configuration column holds.
void RegistraRotinaImpressaoNota(const QString& nome, RotinaImpressaoNota rotina);
// The routine of that exact name; empty when none is registered.
RotinaImpressaoNota RotinaImpressaoNotaDe(const QString& nome);

constexpr const char* kTituloNotaEntradaDetalhe = "Detalhes da Nota Fiscal de Entrada";
constexpr const char* kTituloNFe = "Geração de arquivo NF-e";

using trelm::JanelaIndisponivel;

} // namespace trelm::payables
