#pragma once
// "Banco": the bank register's browse, with the bank editor for new, changed and deleted banks.

#include "framework/forms/U_EntryGrid5.h"

#include <memory>

namespace trelm {

namespace ui {
class DataGrid;
}

class TF_BancoDetalhe;

class TCF_Banco : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_Banco(QWidget* parent = nullptr);
    ~TCF_Banco() override;

    ui::DataGrid* DBGrid1 = nullptr;
    // The bank editor, created with the browse and freed with it.
    std::unique_ptr<TF_BancoDetalhe> F_BancoDetalhe;
};

class TF_Banco : public TCF_Banco {
    Q_OBJECT
public:
    explicit TF_Banco(QWidget* parent = nullptr);

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;

protected:
    void FormShow() override;
};

} // namespace trelm
