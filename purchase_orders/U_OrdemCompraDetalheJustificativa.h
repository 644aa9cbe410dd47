#pragma once
// "Justificativa": the reason for changing the unit value of a batch price line. "&OK" with a
// chosen reason writes it on the line at once and ends with OK; "&Cancela" writes nothing.

#include "framework/forms/U_Filter5.h"

#include <QVariant>

class QComboBox;

namespace trelm {

namespace dataset {
class Query;
}

class TF_OrdemCompraDetalheJustificativa : public TFilter5 {
    Q_OBJECT
public:
    // `idLoteAbatePreco`: the current batch price line.
    explicit TF_OrdemCompraDetalheJustificativa(const QVariant& idLoteAbatePreco, QWidget* parent = nullptr);

    dataset::Query* Q_MotivoReclassificacao = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr;

    void SpeedButton2Click() override;

protected:
    void FormShow() override;

private:
    QVariant linha_;
};

} // namespace trelm
