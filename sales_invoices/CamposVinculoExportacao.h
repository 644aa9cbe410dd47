#pragma once
// The fields both export-link dialogs show: the referenced invoice's key with its search button
// (F3) and exit, the export registration, the quantity, and four read-only lines of the invoice.

#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;
class QWidget;

namespace trelm {
class TFormulario;
namespace dataset {
class Query;
}
} // namespace trelm

namespace trelm::sales_invoices {

struct CamposVinculoExportacao {
    QLineEdit* chave = nullptr;
    QPushButton* pesquisa = nullptr;
    QLineEdit* numeroRe = nullptr;
    QLineEdit* quantidade = nullptr;
    QLineEdit* documento = nullptr;
    QLineEdit* serie = nullptr;
    QLineEdit* data = nullptr;
    QLineEdit* pessoa = nullptr;
};

// A caption and the link query's column of each of the key and the three invoice lines besides
// the series.
struct RotulosVinculoExportacao {
    const char *chave, *colunaChave, *documento, *colunaDocumento, *data, *colunaData, *pessoa, *colunaPessoa;
};

CamposVinculoExportacao CriaCamposVinculoExportacao(TFormulario& janela, QWidget* corpo, dataset::Query& vinculos,
                                                    const RotulosVinculoExportacao& rotulos, std::function<void()> pesquisa,
                                                    std::function<void()> saida);

} // namespace trelm::sales_invoices
