#pragma once
// "Manifesto Carga Detalhe": one cargo manifest over the list's query, with its freight document
// and the lines of the notes it carries (added from the document's note list).

#include "framework/forms/U_DetailGrid2.h"

class QDateEdit;
class QLineEdit;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
}

class TF_ManifestoCarga;

class TF_ManifestoCargaDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_ManifestoCargaDetalhe(TF_ManifestoCarga& lista);

    QLineEdit* DBEdit1 = nullptr;   // "Número Manifesto"
    QDateEdit* DBEdit2 = nullptr;   // "Data Emissão"
    QLineEdit* edFrete = nullptr;   // "Frete CTRC"
    QLineEdit* DBEdit3 = nullptr;   // "Observação"
    QToolButton* B_PesquisaFrete = nullptr;
    QToolButton* B_InsereNotas = nullptr;
    QToolButton* B_ExcluiNota = nullptr;
    dataset::Query* Q_ItemManifesto = nullptr;
    ui::GridModel* ModeloNotas = nullptr;
    ui::DataGrid* GridNotas = nullptr;

    // The note list of the chosen freight document.
    QString notas;

    void PesquisaFrete();
    void FreteExit();
    void InsereNotas();
    void ExcluiNota();
    void AbreNotas();

protected:
    void FormShow() override;

private:
    dataset::Query& q() const;
    TF_ManifestoCarga& lista_;
};

} // namespace trelm
