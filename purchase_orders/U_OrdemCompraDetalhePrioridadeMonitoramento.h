#pragma once
// "Prioridade Solicitação Monitoramento": the priority, the remark and, when the order has two
// candidate properties, the property of a new monitoring request. "&Cancelar" ends the request.

#include "framework/forms/U_Single_Form5.h"

#include <QVariant>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace trelm {

namespace dataset {
class Query;
}

class TF_OrdemCompraDetalhePrioridadeMonitoramento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* parent = nullptr);

    QButtonGroup* rdgPrioridade = nullptr; // "Normal" 0, "Urgente" 1
    QPlainTextEdit* edtObservacao = nullptr;
    QLabel* lblPropriedade = nullptr;
    QComboBox* cmbPropriedade = nullptr;
    QToolButton* btnSolicitar = nullptr;
    QToolButton* btnCancelar = nullptr;
    dataset::Query* Q_Propriedade = nullptr; // the properties under key 26

    bool vConfirmaSolicitacao = false;
    bool vNovaSolicitacao = false;

    int prioridade() const;
    void definePrioridade(int valor);
    QVariant propriedade() const;

protected:
    void FormShow() override;
};

} // namespace trelm
