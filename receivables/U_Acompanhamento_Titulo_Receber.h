#pragma once
// "Acompanhamento de Cobrança": one collection comment of a receivable and the date of its next
// follow-up, edited in the receivable editor's comment query.

#include "framework/forms/U_DetailGrid5.h"

class QCheckBox;
class QDateEdit;
class QPlainTextEdit;

namespace trelm {

class TF_Acompanhamento_Titulo_Receber : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Acompanhamento_Titulo_Receber(dataset::Query& comentarios, QWidget* parent = nullptr);

    QPlainTextEdit* mComentario = nullptr;
    QCheckBox* cbProximo = nullptr; // "Próximo Acompanhamento em"
    QDateEdit* dtProximo = nullptr;

    // The date is typed only while the box is ticked; unticking keeps a date already there.
    void cbProximoClick();

protected:
    void FormShow() override;

private:
    dataset::Query& comentarios_;
};

} // namespace trelm
