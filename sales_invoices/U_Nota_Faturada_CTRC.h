#pragma once
// "Opções": once every note of a loading has its freight document, whether to edit the loading's
// documents ("Editar CTRC") or to generate new ones ("Gerar CTRC").

#include "framework/forms/U_Filter5.h"

#include <QVariant>

class QButtonGroup;

namespace trelm {

class TF_Nota_Faturada;

class TF_Nota_Faturada_CTRC : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada_CTRC(TF_Nota_Faturada& notas);

    QButtonGroup* RadioGroup1 = nullptr; // 0 "Editar CTRC", 1 "Gerar CTRC"
    QVariant sequencialRomaneio;

    // What "&OK" leads to, run by the caller once the dialog closed with OK.
    void Confirmado();

private:
    TF_Nota_Faturada& notas_;
};

} // namespace trelm
