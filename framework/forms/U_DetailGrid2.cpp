/*
 * Adapts the record editor to the older behaviour by overriding the steps the base calls. The exit
 * step moves into Grava itself, so the two button handlers do not run it separately, and a Yes to
 * the close prompt runs it too, since the base's close query calls Grava.
 */
#include "framework/forms/U_DetailGrid2.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldBinding.h"

#include <QAction>
#include <QToolButton>

namespace trelm {

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent)
    : TF_DetailGrid5(parent)
{
    B_Novo->setToolTip(QStringLiteral("Grava e insere um novo registro"));
    B_Grava->setToolTip(QStringLiteral("Grava e fecha a tela"));
    B_Sair->setToolTip(QStringLiteral("Fechar a tela"));
    Modifica1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    SavedObjectsCount = 0;
}

void TF_DetailGrid2::ExcluiRegistro(dataset::Query& MTable)
{
    // The older editor asks in Portuguese whatever the interface language.
    const int resposta = ui::messageBox(QStringLiteral("Deseja excluir registro?"), QString(), ui::Icon::Question, ui::Yes | ui::No);
    // The question was already asked, so the base is told not to ask; any answer but Yes makes it
    // return with nothing deleted.
    TF_DetailGrid5::ExcluiRegistro(MTable, false, resposta);
}

void TF_DetailGrid2::ConsultaRegistro(dataset::Query& MTable)
{
    MainTable = &MTable;
    const auto habilita = [&](bool sim) {
        B_Grava->setEnabled(sim);
        B_Novo->setEnabled(sim);
        Grava1->setEnabled(sim);
        Novo1->setEnabled(sim);
    };
    habilita(false);
    ui::showModal(*this);
    habilita(true);
}

void TF_DetailGrid2::Grava()
{
    ExecutaOnExit();
    TF_DetailGrid5::Grava();
}

void TF_DetailGrid2::ExecutaOnExit()
{
    // With the focus on a button or a grid nothing happens at all, whereas the base would still
    // clear the focus.
    if (EhEdicaoDados(focusWidget()))
        TF_DetailGrid5::ExecutaOnExit();
}

void TF_DetailGrid2::AntesDePerguntar()
{
    if (QWidget* foco = focusWidget())
        if (auto* ligacao = foco->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
            ligacao->write();
}

void TF_DetailGrid2::B_NovoClick()
{
    Grava();
    Novo();
    // Shows the new record as if the window had just been opened; the read-only view leaves OnShow
    // empty.
    if (OnShow)
        OnShow();
}

void TF_DetailGrid2::B_GravaClick()
{
    Grava();
    close();
}

int TF_DetailGrid2::PerguntaGravar()
{
    return ui::messageBox(QStringLiteral("Dados alterados. Deseja gravar o registro?"), QString(), ui::Icon::Question,
                          ui::Yes | ui::No | ui::Cancel);
}

} // namespace trelm
