#pragma once
// "Faturamento de Saída" as the host stand-in plays it: the invoicing window of loadings belongs
// to another module of the ERP, so this list of one company's loadings stands in for it. It
// provides the current loading (framework/trelm/Faturamento.h) while it lives and opens
// "Notas Faturadas" on the chosen loading.

#include "framework/forms/U_Single_Form5.h"
#include "framework/trelm/Faturamento.h"

class QComboBox;
class QTableWidget;
class QToolButton;

namespace trelm {

class TF_Faturamento : public TF_Single_Form5, public Faturamento {
    Q_OBJECT
public:
    explicit TF_Faturamento(QWidget* parent = nullptr);
    ~TF_Faturamento() override;

    QComboBox* combo_empresas = nullptr;
    QTableWidget* Romaneios = nullptr;
    QToolButton* B_NotasFaturadas = nullptr;

    CarregamentoAtual carregamento() const override;
    QVariant empresaSelecionada() const override;

    void listaRomaneios();
    void B_NotasFaturadasClick();

protected:
    void FormShow() override;
};

} // namespace trelm
