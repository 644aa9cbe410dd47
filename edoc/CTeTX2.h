#pragma once
// The CT-e's TX2 text for the e-document manager: the batch header, the block of one CT-e (its
// main group in the layout of its version and the groups of its documents, vehicles and
// drivers), the pre-send checks of a CT-e and the copy kept on the CT-e.

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

namespace trelm::edoc {

// One CT-e being sent.
struct TCTe {
    double id_cte = 0;
    QStringList CTe;  // its TX2 lines
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
};

// A line for the window's progress log.
using LogCTe = std::function<void(const QString& texto, const QColor& cor)>;

// A state's two-letter code (any case), or an empty text.
bool ValidarUF(const QString& uf);

// Draws the batch number and, for layouts other than "4.00" (trimmed), appends the batch header
// with the layout as stored. Returns the number.
QString adicionarLoteTX2CTe(QStringList& tx2, const QString& versaoCteModal);

// The checks of a CT-e before it enters a send (vehicle capacity and states, the ICMS values of
// its group); each fault is logged in red after one blank red line. A CT-e without a vehicle
// gets a black line and still passes.
bool validarTagsCTe(const QString& rotulo, double idCte, const LogCTe& log);

// Builds the block of the CT-e into `cte.CTe`, sets its access key and stores the text on the
// CT-e. With the technical responsible's hash switched on, the company's CSRT comes from the
// installation setting the NF-e uses (GeradorTx2NFe::nomeConfiguracaoCSRT); a missing one
// refuses the CT-e before anything is sent. Lines about the taker's e-mails go to `log`.
void gerarTX2CTe(TCTe& cte, const LogCTe& log);
void gravarTX2CTe(const TCTe& cte);

} // namespace trelm::edoc
