/*
 * Opens a query's record in a modal editor to insert, change, show or delete it, and saves inside
 * a database transaction. NovoRegistro, AlteraRegistro and MostraRegistro first take the table and
 * the user's rights, then give back what an earlier read-only view switched off, and only then
 * show the window. A save posts, applies the cached changes, runs OnCommit and commits; an
 * exception stops the steps after it and goes on to the caller. MainTable, the rights and the
 * saved states outlast one opening, which is why the entry steps have a fixed order.
 */
#include "framework/forms/U_DetailGrid5.h"

#include "framework/forms/Direitos.h"
#include "framework/forms/Grades.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldBinding.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace trelm {

namespace {
// A right the user lacks refused on a road that bypasses the disabled button: the message, then
// the action ends silently.
[[noreturn]] void Recusa(const char* acao)
{
    ui::warning(QStringLiteral("Atenção! Você não tem permissão para %1 registros nesta tela.").arg(QLatin1String(acao)));
    platform::silentAbort();
}
} // namespace

const lang::Text TF_DetailGrid5::IDS_0{QStringLiteral("Deseja excluir registro?"), QStringLiteral("Desea borrar el registro?"),
                                       QStringLiteral("Do you delete record?")};
const lang::Text TF_DetailGrid5::IDS_1{QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                                       QStringLiteral("Desea gravar el registro?"), QStringLiteral("Do you save record?")};

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent)
    : TF_Global_Form5(parent)
{
    // "Novo" and its Insert key insert a record only for a user with the right to insert, whatever
    // a derived window did with the button.
    B_Novo = NovoBotao(ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Gravar e inserir um registro"),
                       [this] {
                           // Tested at each click, because the rights are only read when a record
                           // is opened, long after this button is made.
                           if (NO_Insert)
                               Recusa("incluir");
                           B_NovoClick();
                       });
    B_Grava = NovoBotao(ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"),
                        [this] { B_GravaClick(); });
    B_Sair = NovoBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                       [this] { B_SairClick(); });

    PopupMenu1 = NovoMenu(QStringLiteral("PopupMenu1"), true);
    Novo1 = NovoItem(PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert), B_Novo);
    Grava1 = NovoItem(PopupMenu1, QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S), B_Grava);
    Sair1 = NovoItem(PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape), B_Sair);

    PopupMenu2 = NovoMenu(QStringLiteral("PopupMenu2"), false);
    Adiciona1 = NovoItemGrade(PopupMenu2, QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Modifica1 = NovoItemGrade(PopupMenu2, QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QKeySequence(Qt::Key_Return));
    Exclui1 = NovoItemGrade(PopupMenu2, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    setKeyPreview({.memoKeepsEnter = true, .gridMovesColumn = true});
    // FormCreate: empty hooks; the control focused at design is the first field.
    OnCommit = [](bool) {};
    // No-op functions, not unset ones: Grava and ExcluiRegistro call OnCommit without testing it.
    OnCancel = [](bool) {};
}

void TF_DetailGrid5::Adota(dataset::Query& MTable)
{
    // Only a pointer is kept, so the query must outlive the editor's use of it. The rights are
    // read again at each opening.
    MainTable = &MTable;
    const TDireitos direitos = LeDireitos(*MTable.session());
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
}

void TF_DetailGrid5::AplicaDireitos()
{
    // Switched off for the rights only: a button the derived window keeps off stays off.
    for (QObject* objeto : {static_cast<QObject*>(B_Novo), static_cast<QObject*>(Novo1)}) {
        auto* botao = qobject_cast<QToolButton*>(objeto);
        auto* item = qobject_cast<QAction*>(objeto);
        const bool ligado = botao ? botao->isEnabled() : item->isEnabled();
        const auto liga = [&](bool sim) { botao ? botao->setEnabled(sim) : item->setEnabled(sim); };
        // Example: Novo1 is off by the window's choice, so it is not recorded here, and a later
        // opening with the right to insert leaves it off. One recorded here is turned on again
        // then, and forgotten.
        if (NO_Insert && ligado) {
            liga(false);
            desligadosPorDireito_.insert(objeto);
        } else if (!NO_Insert && desligadosPorDireito_.remove(objeto)) {
            liga(true);
        }
    }
}

void TF_DetailGrid5::RestauraObjetos()
{
    if (SavedObjects[0].OnShow) {
        OnShow = SavedObjects[0].OnShow;
        SavedObjects[0].OnShow = nullptr;
    }
    // SavedObjectsCount is one past the last entry used; at 0, with no view to undo, the loop does
    // not run.
    for (int i = 1; i < SavedObjectsCount; ++i) {
        TSavedObject& salvo = SavedObjects[i];
        // Null when the object was deleted meanwhile; the casts below then all fail and the entry
        // is just cleared.
        QObject* objeto = salvo.SavedObject;
        if (auto* botao = qobject_cast<QToolButton*>(objeto))
            botao->setEnabled(salvo.Enabled);
        else if (auto* item = qobject_cast<QAction*>(objeto))
            item->setEnabled(salvo.Enabled);
        else if (auto* grade = qobject_cast<ui::DataGrid*>(objeto))
            grade->model()->setReadOnly(salvo.ReadOnly);
        salvo = TSavedObject();
    }
    SavedObjectsCount = 0;
}

bool TF_DetailGrid5::EmEdicao() const
{
    return MainTable && (MainTable->state() == dataset::State::Insert || MainTable->state() == dataset::State::Edit);
}

void TF_DetailGrid5::MostraModal()
{
    ui::showModal(*this);
    // Closing without a change asks nothing and can leave the record in insert or edit state; this
    // returns the table to browsing.
    if (EmEdicao())
        MainTable->cancel();
}

void TF_DetailGrid5::NovoRegistro(dataset::Query& MTable)
{
    // No refusal here when inserting is forbidden: the caller's disabled button is the guard,
    // and an editor of a record's lines inserts lines while the record itself is only changed.
    Adota(MTable);
    RestauraObjetos();
    // Comes after the restore, which would otherwise put back an old enabled state over the one
    // the rights demand.
    AplicaDireitos();
    SaveObjectsNow = false;
    somenteLeitura_ = false;
    Novo();
    MostraModal();
}

void TF_DetailGrid5::AlteraRegistro(dataset::Query& MTable)
{
    Adota(MTable);
    // A view shown before gives everything back first, so that this one saves the true states.
    RestauraObjetos();
    AplicaDireitos();
    // Only arms the read-only view. FormActivate switches the controls off once the window is
    // shown, while somenteLeitura_ makes Grava refuse from now on.
    SaveObjectsNow = NO_Update;
    somenteLeitura_ = NO_Update;
    Altera();
    MostraModal();
}

void TF_DetailGrid5::MostraRegistro(dataset::Query& MTable)
{
    Adota(MTable);
    RestauraObjetos();
    SaveObjectsNow = false;
    somenteLeitura_ = false;
    // The table is shown in the state the caller left it: no insert or edit is started here.
    MostraModal();
}

void TF_DetailGrid5::ConsultaRegistro(dataset::Query& MTable)
{
    MainTable = &MTable;
    // The states are kept in locals and not in SavedObjects, so a button that was off before the
    // view is off after it.
    const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    ui::showModal(*this);
    B_Grava->setEnabled(grava);
    B_Novo->setEnabled(novo);
    Grava1->setEnabled(grava1);
    Novo1->setEnabled(novo1);
}

int TF_DetailGrid5::ExcluiRegistro(dataset::Query& MTable, bool Pergunta, int Retorno)
{
    // Without a question the caller's answer in Retorno decides: No comes straight back and the
    // table is not touched. With a question, Retorno is overwritten by the user's answer.
    if (!Pergunta && Retorno != ui::mrYes)
        return Retorno;
    // No right is checked here: the caller's disabled button is the guard, and deleting a
    // record's line is a change of the record.
    if (Pergunta)
        Retorno = ui::messageBox(IDS_0(), QString(), ui::Icon::Question, ui::Yes | ui::No);
    if (Retorno != ui::mrYes)
        return Retorno;
    MainTable = &MTable;
    try {
        db::TransactionScope transacao(*MTable.session());
        MainTable->remove();
        MainTable->applyUpdates();
        // True tells the hook that this is a delete; Grava passes false. Its work belongs to the
        // same transaction, so an exception from it prevents the commit.
        OnCommit(true);
        transacao.commit();
    } catch (...) {
        // The transaction scope is already destroyed here, uncommitted, before the cached delete
        // is taken back.
        Cancela();
        throw;
    }
    // Confirmed only after the database has committed; until then Cancela must still be able to
    // undo the cached change.
    MainTable->commitUpdates();
    return Retorno;
}

void TF_DetailGrid5::Grava()
{
    // The read-only view saves nothing, whichever control or step asks.
    if (somenteLeitura_)
        Recusa("alterar");
    try {
        db::TransactionScope transacao(*MainTable->session());
        MainTable->post();
        MainTable->applyUpdates();
        OnCommit(false);
        transacao.commit();
    } catch (...) {
        // The post may already have ended the edit, so the record is put back into edit for the
        // user to correct and try again.
        Altera();
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGrid5::Novo() { MainTable->insert(); }
void TF_DetailGrid5::Altera() { MainTable->edit(); }
void TF_DetailGrid5::Cancela() { MainTable->cancelUpdates(); }

bool TF_DetailGrid5::EhEdicaoDados(QWidget* controle)
{
    // The binding is looked for among the control's direct children only. Other kinds of control,
    // bound or not, do not count as data edits here.
    return (qobject_cast<QLineEdit*>(controle) || qobject_cast<QAbstractSpinBox*>(controle)) &&
           controle->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly);
}

void TF_DetailGrid5::ExecutaOnExit()
{
    QPointer<QWidget> foco = focusWidget();
    TratadorSaida saida;
    const bool dados = foco && EhEdicaoDados(foco);
    // Detached before the focus is cleared, or the event filter would run the handler inside the
    // guard, which keeps the exception. Called directly below, a handler that refuses the value
    // stops the save.
    if (dados)
        saida = DesligaOnExit(foco);
    LimpaControleAtivo();
    // The handler goes back on its control even when it ends the action (a refused value).
    const auto devolve = [&] {
        // The control may have been deleted by its own handler, and one that had no handler gets
        // none.
        if (dados && foco && saida)
            DefineOnExit(foco, saida);
    };
    try {
        // A value its field refused (message shown) ends the action: nothing is saved over it.
        if (foco && ui::FieldBinding::refusedOnExit(foco))
            platform::silentAbort();
        if (saida)
            saida(foco);
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
    // Reached only when the value was accepted; the control may have been disabled or hidden by
    // its handler.
    if (foco && foco->isEnabled() && foco->isVisible() && foco->focusPolicy() != Qt::NoFocus)
        foco->setFocus();
}

void TF_DetailGrid5::B_NovoClick()
{
    ExecutaOnExit();
    Grava();
    Novo();
    // Runs the show steps for the new record, such as moving to the first field.
    if (OnShow)
        OnShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    // Closing goes through FormCloseQuery, so the save comes first; otherwise the user would be
    // asked about the same changes.
    close();
}

void TF_DetailGrid5::B_SairClick() { close(); }

void TF_DetailGrid5::FormShow()
{
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible())
        FirstTabField->setFocus();
}

void TF_DetailGrid5::FormActivate()
{
    // Activation happens again whenever the user returns to the window. Without this test a second
    // pass would save the switched-off states as if they were the true ones.
    if (!SaveObjectsNow)
        return;
    SavedObjects[0].OnShow = OnShow;
    OnShow = nullptr;
    SavedObjectsCount = 1;
    const auto salva = [this](QObject* objeto, bool habilitado, bool somenteLeitura) {
        // Entry 0 is taken by OnShow, so three objects fill entries 1 to 3 and leave the count at
        // 4.
        TSavedObject& salvo = SavedObjects[SavedObjectsCount++];
        salvo.SavedObject = objeto;
        salvo.SavedClass = QString::fromLatin1(objeto->metaObject()->className());
        salvo.Enabled = habilitado;
        salvo.ReadOnly = somenteLeitura;
    };
    for (QObject* objeto : findChildren<QObject*>()) {
        if (auto* botao = qobject_cast<QToolButton*>(objeto)) {
            // The exit button and, below, its menu item stay on, so the view can still be closed
            // by mouse or Esc.
            if (botao == B_Sair)
                continue;
            salva(botao, botao->isEnabled(), false);
            botao->setEnabled(false);
        } else if (auto* menu = qobject_cast<QMenu*>(objeto)) {
            for (QAction* item : menu->actions()) {
                if (item == Sair1)
                    continue;
                salva(item, item->isEnabled(), false);
                item->setEnabled(false);
            }
        } else if (auto* grade = qobject_cast<ui::DataGrid*>(objeto)) {
            salva(grade, grade->isEnabled(), grade->model()->isReadOnly());
            // The grid becomes read-only but stays enabled, so its rows can still be scrolled and
            // selected.
            grade->model()->setReadOnly(true);
        }
    }
    SaveObjectsNow = false;
}

int TF_DetailGrid5::PerguntaGravar()
{
    return ui::messageBox(IDS_1(), QString(), ui::Icon::Question, ui::Yes | ui::No | ui::Cancel);
}

void TF_DetailGrid5::AntesDePerguntar()
{
    // A record that is only being shown is left alone, so closing it runs no exit handler.
    if (EmEdicao())
        ExecutaOnExit();
}

bool TF_DetailGrid5::FormCloseQuery()
{
    if (!MainTable || NO_Update)
        return true;
    // An exception here, or in Grava below, leaves the close query without an answer, and
    // closeEvent then keeps the window open.
    AntesDePerguntar();
    // Covers both changes posted to the cache but not yet saved and a change in the current
    // record.
    if ((MainTable->cachedUpdates() && MainTable->updatesPending()) || RegistroAlterado(MainTable)) {
        switch (PerguntaGravar()) {
        case ui::mrCancel:
            return false;
        case ui::mrYes:
            Grava();
            break;
        // No, or any answer other than Yes and Cancel, drops the changes and lets the window
        // close.
        default:
            Cancela();
            break;
        }
    }
    return true;
}

void TF_DetailGrid5::CliqueTitulo(dataset::Query& query, const QString& campo)
{
    ReabreOrdenado(query, campo, dataset::OrderByStyle::Editor);
}

} // namespace trelm
