#pragma once
// "Acréscimo Pauta Gado": the surcharges per head that the buyers add, per species and day, to
// the state's tax price list when a settlement is recalculated over it. Shows one day at a time.

#include "framework/forms/U_EntryGrid5.h"

#include <memory>

class QDateEdit;

namespace trelm {

namespace ui {
class DataGrid;
}

class TCF_AcrescimoPauta : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_AcrescimoPauta(QWidget* parent = nullptr);

    QDateEdit* E_Data = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
};

class TF_AcrescimoPauta : public TCF_AcrescimoPauta {
    Q_OBJECT
public:
    explicit TF_AcrescimoPauta(QWidget* parent = nullptr);

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;

protected:
    void FormShow() override;
    void MainTableAfterOpen() override;
};

} // namespace trelm
