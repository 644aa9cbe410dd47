#pragma once
// The readings of the manager's CT-e answers that need no window: the mode of a CT-e mode-list
// item, the service status text, a paralysed service in a resolve answer, and the log line of an
// applied answer.

#include "edoc/ModosEmissao.h"
#include "edoc/RetornoManager.h"

#include <QColor>
#include <QString>

namespace trelm::edoc {

// The mode of a CT-e mode-list item (none chosen: Normal).
TFormaEmissao getFormaEmissaoCTe(int item);

// A status answer read: the labels' texts and the mode item it names (-1 when none).
struct StatusCTe {
    QString ambiente;
    int item = -1;
    QString scan;
    QString sefaz;
};
StatusCTe lerStatusCTe(const QString& resposta);

// The red line of a resolve answer that says the service is paralysed; empty otherwise.
QString paralisacaoSefaz(const QString& resposta);

// The log line of an applied answer and its colour.
struct LinhaResultado {
    QString texto;
    QColor cor;
};
LinhaResultado resultadoCTe(const TRetornoManager& retorno);

} // namespace trelm::edoc
