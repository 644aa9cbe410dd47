#pragma once
// "Fechar Previsão de Abate": closes or reopens the slaughter forecast of one production line and
// slaughter date; the caller's button caption decides which.

#include "framework/forms/U_Single_Form5.h"

#include <QDateTime>

class QDateEdit;

namespace trelm {

class TF_OrdemCompraFecharPrevisaoEscala : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraFecharPrevisaoEscala(QWidget* parent = nullptr);

    QDateTime vDataAbate;
    double vIdLinhaProducao = 0;
    QDateEdit* edtDataAbate = nullptr;
    QToolButton* btnFechar = nullptr;

    void btnFecharClick();

protected:
    void FormShow() override;
};

class TF_OrdemCompraReprogramar : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_OrdemCompraReprogramar(QWidget* owner, double idOrdemCompraGado);

    double FIDOrdemCompraGado = 0;
    QDateEdit* edtDataAbate = nullptr;    // "Nova Data de Abate"
    QDateEdit* edtDataEmbarque = nullptr; // "Data Embarque"
    QToolButton* btnReprogramar = nullptr;

    void btnReprogramarClick();
};

} // namespace trelm
