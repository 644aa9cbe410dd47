#pragma once
// The report of one receivable ("Título a Receber Manual") that the approval request of a manual
// title stores with it as a PDF, and shows on screen otherwise.

#include <QDate>
#include <QVariant>

namespace trelm::report {
struct Document;
}
namespace trelm::db {
class Session;
}

namespace trelm::receivables {

// The report's pages for title `chave` with the updated value at `data`; no pages when there is
// no such title. `arquivo` receives "TR<key>_<ddmmyyyy_hh24miss>" (the database's clock).
report::Document RelatorioTituloReceber(db::Session& sessao, const QVariant& chave, const QDate& data, QString* arquivo = nullptr);

// GeraArquivo 1: writes the PDF "<arquivo>.PDF" in `pasta`, stores its bytes in the title's
// attachment row (replacing an earlier one) and removes the file; the store commits unless
// `deixaCommit` (the caller ends the transaction). GeraArquivo 0: previews it. Nothing for a
// missing title, except the message "Não Existe dados para ser impresso." on screen.
void GeraRelatorio(db::Session& sessao, int geraArquivo, const QDate& data, const QVariant& chave, const QString& pasta,
                   bool deixaCommit = false);

} // namespace trelm::receivables
