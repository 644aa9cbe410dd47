#pragma once
// The freight export file FRETENFE.TXT: one line for the invoices selected in the incoming
// invoice list, which a freight system imports. The line is built from the first row of the
// export query (the lowest invoice number) and the sums over the selection; the file is written
// beside the previous one, which is kept as FRETENFE.OLD once the new file is complete.

#include <QString>
#include <QVariant>

#include <functional>

namespace trelm::payables {

// The value as text with its blanks trimmed, cut or padded on the right to exactly n characters.
QString W(const QString& valor, int n);
// A number in general format (up to 15 significant digits, no thousands separator, "." as the
// decimal separator, no decimals for a whole number); a null value gives empty text.
QString NumeroGeral(const QVariant& valor);

// The export query's first row, by column name.
using ColunaFrete = std::function<QVariant(const QString& coluna)>;
// The line (without its end) for `notas` selected invoices.
QString LinhaArquivoFrete(const ColunaFrete& coluna, int notas);

// The folder of the file on the file server: \\<servidor>\PUBLICO\IMPORTS\FATSAIDA.
QString PastaArquivoFrete(const QString& servidor);
// The server of the installation's settings (TRELM_FRETE_SERVIDOR) and the folder as this
// workstation reaches it: off Windows a network path lies below TRELM_RAIZ_REDE.
QString PastaArquivoFreteInstalacao();

// Writes the line (Windows-1252, ended by CR LF) as FRETENFE.TXT in the folder: first to a
// temporary file of the folder, then the previous FRETENFE.TXT becomes FRETENFE.OLD (an older
// FRETENFE.OLD goes) and the new file takes its name. A failure leaves the previous file as it
// was and raises std::runtime_error with the system's message.
void GravaArquivoFrete(const QString& pasta, const QString& linha);

} // namespace trelm::payables
