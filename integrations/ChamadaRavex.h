#pragma once
// The Ravex REST routines' exchange, shared by the folder's Ravex units.

#include "integrations/MonitoramentoViagens.h"

#include <functional>
#include <utility>
#include <vector>

namespace trelm::integrations {

// One exchange of the Ravex REST pattern: what differs between the routines.
struct MonitoramentoViagens::ChamadaRavex {
    QString inicio;                        // start line
    QByteArray metodo = "POST";
    QString sufixo;                        // appended to the resource's address
    // Placeholders of the address replaced, each value percent-encoded.
    std::vector<std::pair<QString, QString>> marcadores;
    // Flag kind: a failed console guard sets vErro and returns false instead of the silent abort.
    bool guardaMarcaErro = false;
    QString corpo = QStringLiteral("{}");
    const char* campoId = "data";          // answer member holding the platform's id
    std::function<void(const QString& id)> grava;
    QString sucesso;
    std::function<QString(const QString& id)> identificador, chave;
    QString falhaInicio, falhaFim = QStringLiteral(", verifique no console de integração");
    QString identificadorFalha;
    // A rejected answer that is not a failure (a record not found): returns the routine's result.
    std::function<bool()> rejeitado;
    // Failures return false (the flag kind sets vErro too) instead of the silent abort.
    bool falhaDevolveFalso = false;
    bool falhaMarcaErro = false;
    bool mostraFalha = true;
};

} // namespace trelm::integrations
