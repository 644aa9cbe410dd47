#pragma once
// "Detalhes Pagamento Eletrônico": the editor of one barcode field layout row of a bank.

#include "framework/forms/U_DetailGrid5.h"

class QButtonGroup;
class QLineEdit;
class QToolButton;

namespace trelm {

class TCF_BancoConfigBoleto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_BancoConfigBoleto(dataset::Query& layout, QWidget* parent = nullptr);

    QLineEdit* DBEdit_Ordem = nullptr;
    QLineEdit* DBEdit_Campo = nullptr;
    QToolButton* SpeedButton_Campo = nullptr;
    QLineEdit* DBEdit_Descricao = nullptr;
    QLineEdit* DBEdit_Posicao = nullptr;
    QLineEdit* DBEdit_Tamanho = nullptr;
    QButtonGroup* DBRadioGroup_Tipo = nullptr;
};

class TF_BancoConfigBoleto : public TCF_BancoConfigBoleto {
    Q_OBJECT
public:
    explicit TF_BancoConfigBoleto(dataset::Query& layout, QWidget* parent = nullptr);

    // The field pick list over the columns of TRELM_FIN.TITULO_PAGAR.
    void SpeedButton_CampoClick();
    // A name that is not a column of TRELM_FIN.TITULO_PAGAR is refused; the focus stays.
    void DBEdit_CampoExit();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

} // namespace trelm
