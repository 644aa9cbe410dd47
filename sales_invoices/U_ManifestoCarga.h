#pragma once
// "Emissão de Manifesto Carga": the cargo manifests of a company by situation, with new, change,
// delete, cancel, release and the matrix printout. The freight documents browse uses it hidden to
// open a new manifest for the document under its cursor.

#include "framework/forms/U_EntryGrid2.h"
#include "platform/report/MatrixPrinter.h"

class QCheckBox;
class QComboBox;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
}

class TF_Fretes_CTRC;

class TF_ManifestoCarga : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_ManifestoCarga(QWidget* parent = nullptr);
    ~TF_ManifestoCarga() override;

    dataset::Query* Q_ManifestoCarga = nullptr; // the base's MainTable
    dataset::Query* Q_Empresa = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr;
    QCheckBox* cbGeradas = nullptr;
    QCheckBox* cbImpressos = nullptr;
    QCheckBox* cbCancelados = nullptr;
    ui::GridModel* Modelo = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QToolButton* B_Cancelar = nullptr;
    QToolButton* B_Liberar = nullptr;
    report::MatrixPrinter RDprint;

    // Called for a freight document of this browse: a new manifest carries its number.
    bool frete = false;
    TF_Fretes_CTRC* Fretes = nullptr;

    // Chooses the company in the box (without refreshing).
    void DefineEmpresa(const QVariant& empresa);
    QVariant EmpresaEscolhida() const;
    void Atualizar();

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void B_CancelarClick();
    void B_LiberarClick();

protected:
    void FormShow() override;

private:
    void AbreEmpresas();
    void Q_ManifestoCargaAfterScroll();
    void Q_ManifestoCargaAfterInsert(dataset::Query& q);
    void Q_ManifestoCargaBeforePost(dataset::Query& q);
    void AbreDetalhe(int modo);
};

} // namespace trelm
