#pragma once
// The matrix layouts of a slaughter batch's weighing report, printed into a matrix job of
// 66-line pages: the default layout with its sub-layouts "LAYOUT_A" to "LAYOUT_D" (chosen by
// the configuration column layout_pesagem_carcaca), layouts K and L built on it, the two-column
// layout G and the layouts J and I with the weight discount. Each routine is given the batch and
// the print job, so the editor's print button and the writers of text files share them.

#include "purchase_orders/RomaneioDados.h"

#include <QString>

namespace trelm::report {
class MatrixPrinter;
}

namespace trelm::purchase_orders {

// What the default layout prints of one batch.
struct DadosRomaneio {
    CabecalhoRomaneio cabecalho;
    std::vector<CarcacaRomaneio> carcacas;
    QString razaoSocial;    // printed by "LAYOUT_A"
    double ultimaCabeca = 0; // the range's last carcass; 0: the list's last one
};
// The header row, the carcass list (only registered carcasses when asked) and the company name
// of the batch's order.
DadosRomaneio LeDadosRomaneio(qlonglong lote, bool somenteRegistradas);

// The header block's arrangement: the default's seven lines; layout K's (no sequence and no
// destination, date and time on the head-count line, taken as they are); the text file's (as K
// but with the destination and with the slaughter date and "00:00" when the batch has no start).
enum class CabecalhoPadrao { Padrao, LayoutK, Arquivo };

// What layout K and the text writer change in the default layout.
struct OpcoesRomaneioPadrao {
    CabecalhoPadrao cabecalho = CabecalhoPadrao::Padrao;
    int colunaSigla = 68;                    // typification sign of a one-carcass line
    bool imprimeRegistro = true;             // slaughter-registration sequence at 71
    QString formatoPeso = QStringLiteral("#,##0.00"); // weights of the totals
    QString formatoQtdeClassificacaoB = QStringLiteral("0000.0");
    bool quantidadesInteiras = false;        // counts without decimals ("00000", "0000")
    Contagem contagem = Contagem::PorBanda;  // typification, quality and per-class tables
};
OpcoesRomaneioPadrao OpcoesLayoutK();
OpcoesRomaneioPadrao OpcoesRomaneioArquivo();

// Into an open job of 66 lines by 90 columns.
void ImprimeRomaneioPadrao(report::MatrixPrinter& rd, const DadosRomaneio& d, const OpcoesRomaneioPadrao& o = {});
void ImprimeRomaneioLayoutK(report::MatrixPrinter& rd, const DadosRomaneio& d);
void ImprimeRomaneioLayoutL(report::MatrixPrinter& rd, const DadosRomaneio& d);

// Layout G, into an open job of 66 lines by 80 columns. With quantidadesInteiras the summary's
// quantities print without decimals (the text file).
void ImprimeRomaneioLayoutG(report::MatrixPrinter& rd, qlonglong lote, bool quantidadesInteiras = false);
// The entry after which the last page's entries switch to the right column.
int LinhaTrocaColuna(int n);

// Layouts J and I set up and open the job themselves, print, then either show the set-up step
// (imprime true) or write the pages to `arquivo`, and close the job on every path. Layout I
// takes rancher, property and city from `cabecalhoEditor` when given (the editor's batch header
// row), else from its own heading query.
void ImprimeRomaneioLayoutJ(report::MatrixPrinter& rd, bool imprime, const QString& arquivo, qlonglong lote);
void ImprimeRomaneioLayoutI(report::MatrixPrinter& rd, bool imprime, const QString& arquivo, qlonglong lote,
                            const CabecalhoRomaneio* cabecalhoEditor = nullptr);

} // namespace trelm::purchase_orders
