#pragma once
// The manifest's (MDF-e) pieces that need no window: the mode of a mode-list item, the service
// status text, the access keys of a batch answer, the cancel answer and the log line of an applied answer.

#include "edoc/ModosEmissao.h"
#include "edoc/RetornoCTe.h"
#include "edoc/RetornoManager.h"

#include <QString>
#include <QStringList>

namespace trelm::edoc {

// Item 1 ("Contingência") is code 2 "CONTINGENCIA"; anything else code 1 "NORMAL".
TFormaEmissao obterModoMDFe(int item);

// A status answer read: the environment and service labels, the mode text and the combo item it
// selects (0 for exactly "Normal", else 1).
struct StatusMDFe {
    QString ambiente;
    QString modo;
    int item = 1;
    QString sefaz;
};
StatusMDFe validarStatusMDFe(const QString& resposta);

// The access keys of a batch answer, one per line: the first field when it is an access key (a
// contingency or service line), else the field after it (a manifest's line after its batch
// number); empty keys are left out.
QStringList chavesLoteMDFe(const QString& resposta, const QString& delimitador);

// A cancel answer ("protocol|status|text") read; `aceito` only for status "135".
struct RetornoCancelamentoMDFe {
    QString protocolo;
    QString status;
    QString texto;
    bool aceito = false;
};
RetornoCancelamentoMDFe lerCancelamentoMDFe(const QString& resposta, const QString& delimitador);

// The result line of an applied answer.
LinhaResultado resultadoMDFe(const TRetornoManager& retorno);

} // namespace trelm::edoc
