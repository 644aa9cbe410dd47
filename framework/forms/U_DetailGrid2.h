#pragma once
// The older record editor: the same contract as TF_DetailGrid5, with Novo and Grava that a
// derived editor may replace (the base's buttons and prompts call them through the class),
// a delete that always asks, and a close prompt that does not post the focused field first.

#include "framework/forms/U_DetailGrid5.h"

namespace trelm {

class TF_DetailGrid2 : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* parent = nullptr);

    QPointer<QWidget> CurrentComponent;

    // Always asks "Deseja excluir registro?"; Yes deletes.
    void ExcluiRegistro(dataset::Query& MTable);
    // View only: "&Grava" and "&Novo" are disabled while shown and enabled afterwards.
    void ConsultaRegistro(dataset::Query& MTable);

    // ExecutaOnExit first, then the save transaction.
    void Grava() override;
    // Takes the focus away only from an edit bound to a field.
    void ExecutaOnExit() override;

    void B_NovoClick() override;
    void B_GravaClick() override;

protected:
    int PerguntaGravar() override;
    // Before the close prompt only the value still being typed is written to its field, so that
    // it counts as a change (else closing would drop it without asking); this generation runs no
    // exit handler here.
    void AntesDePerguntar() override;
};

} // namespace trelm
