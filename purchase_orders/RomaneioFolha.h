#pragma once
// The print-run state of one matrix weighing report: the line where the next text goes, the
// column offset of the current entry, the running number of single-weighing carcasses, and the
// page break that continues at line 2 of a new page.

#include "framework/utils/Utils.h"
#include "platform/report/MatrixPrinter.h"

#include <functional>

namespace trelm::purchase_orders {

struct FolhaMatricial {
    explicit FolhaMatricial(report::MatrixPrinter& impressora) : rd(impressora) {}

    report::MatrixPrinter& rd;
    int linha = 1;
    int deslocamento = 0;
    bool metadeDireita = false;
    int numeroUnico = 0;
    int posicao = 1;
    // Printed again at the top of every new page (layouts with a repeated heading).
    std::function<void()> aoQuebrar;

    void imp(int coluna, const QString& texto, report::MatrixStyle estilo = {})
    {
        if (!texto.isEmpty())
            rd.print(linha, coluna, texto, estilo);
    }
    // At the current entry's offset.
    void impD(int coluna, const QString& texto, report::MatrixStyle estilo = {}) { imp(deslocamento + coluna, texto, estilo); }
    void regua(int largura, QChar c = QLatin1Char('-')) { rd.print(linha, 1, utils::ReplicaCaracter(c, largura)); }
    // A new page once the line reached 64: the text goes on at line 2.
    bool QuebraPaginaRomaneio()
    {
        if (linha < 64)
            return false;
        rd.newPage();
        linha = 1;
        rd.print(1, 1, QString());
        linha = 2;
        if (aoQuebrar)
            aoQuebrar();
        return true;
    }
};

} // namespace trelm::purchase_orders
