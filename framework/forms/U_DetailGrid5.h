#pragma once
// The record editor. The browse window creates it, calls NovoRegistro, AlteraRegistro or
// ConsultaRegistro with its own MainTable, and frees it after the call returns; the editor edits
// the browse window's current record in place. Saving runs in one transaction scope of the
// shared session (platform/db/TransactionScope.h): post, apply the cached updates, the derived
// window's OnCommit, commit. A transaction the caller has open is joined, not committed: the
// caller's own commit or rollback decides about the record too. Any error rolls back the save
// alone and puts the record back in edit state. Rights hold on every road, not only through the
// browse window's buttons: a user without the right to change gets a read-only view that saves
// nothing; without the right to insert, "Novo" is off and a new record is refused; without the
// right to delete, a delete is refused.

#include "framework/forms/SavedObjects.h"
#include "framework/forms/U_Global_Form5.h"
#include "platform/dataset/Query.h"
#include "platform/lang/Language.h"

#include <QPointer>
#include <QSet>

#include <functional>

class QAction;
class QMenu;
class QToolButton;

namespace trelm {

class TF_DetailGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);

    QToolButton* B_Novo = nullptr;
    QToolButton* B_Grava = nullptr;
    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Grava1 = nullptr;
    QAction* Sair1 = nullptr;
    // For the detail grids of derived windows (their shortcuts act where the menu is attached).
    QMenu* PopupMenu2 = nullptr;
    QAction* Adiciona1 = nullptr;
    QAction* Modifica1 = nullptr;
    QAction* Exclui1 = nullptr;

    static const lang::Text IDS_0; // "Deseja excluir registro?"
    static const lang::Text IDS_1; // "Dados alterados. Deseja gravar o registro?"

    QPointer<dataset::Query> MainTable;
    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    QPointer<QWidget> FirstTabField;
    // Work committed with the record: true after a delete, false after a save. Raise to undo.
    std::function<void(bool exclusao)> OnCommit;
    std::function<void(bool)> OnCancel;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // Modal calls of the browse window.
    void NovoRegistro(dataset::Query& MTable);
    void AlteraRegistro(dataset::Query& MTable);
    void ConsultaRegistro(dataset::Query& MTable);
    // On a record the caller already put into insert or edit: saved and closed as a change,
    // cancelled when the window closes with it still pending.
    void MostraRegistro(dataset::Query& MTable);
    // Deletes the current record of MTable after the question IDS_0 (Pergunta) or with the answer
    // given (Retorno: 6 deletes). Returns the answer.
    int ExcluiRegistro(dataset::Query& MTable, bool Pergunta, int Retorno);

    // The save transaction.
    virtual void Grava();
    virtual void Novo();
    void Altera();
    void Cancela();
    // Makes the focused field's value reach the record, running its exit handler exactly once.
    virtual void ExecutaOnExit();

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();

    // Title click of a grid over `query`: sorts by the field, ascending.
    void CliqueTitulo(dataset::Query& query, const QString& campo);

protected:
    void FormShow() override;
    void FormActivate() override;
    bool FormCloseQuery() override;

    // Adopts the caller's query and reads the rights.
    void Adota(dataset::Query& MTable);
    // "Novo" and its menu item follow the right to insert.
    void AplicaDireitos();
    // Gives back what a read-only view switched off, and forgets it.
    void RestauraObjetos();
    // Runs the window modally, then cancels a record still in insert or edit state.
    void MostraModal();
    bool EmEdicao() const;
    // Whether the focused control is an edit bound to a field of the record.
    static bool EhEdicaoDados(QWidget* controle);
    // The close prompt's question and buttons.
    virtual int PerguntaGravar();
    // What closing does first with a record in insert or edit state.
    virtual void AntesDePerguntar();

private:
    // Opened by AlteraRegistro for a user without the right to change: Grava refuses.
    bool somenteLeitura_ = false;
    QSet<QObject*> desligadosPorDireito_;
};

} // namespace trelm
