/*
 * Edits one surcharge, its species and its amount, directly on the query handed over by the list.
 * The base class lays out the fields and binds them to that query; the derived class adds the
 * species search, by button or F3, and the lookup of the species' description. A chosen or typed
 * code ends in DBEdit_EspecieExit, which puts the matching description into the row and on the
 * screen.
 */
#include "invoicing/U_AcrescimoPautaDetalhe.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/PautaSQL.h"
#include "platform/dataset/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace trelm {

TCF_DetalhesAcrescimoPauta::TCF_DetalhesAcrescimoPauta(dataset::Query& acrescimos, QWidget* parent)
    : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_AcrescimoPautaDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Acréscimo Pauta"));
    resize(520, 160);
    auto* form = new QFormLayout(Corpo);
    auto* especie = new QHBoxLayout();
    DBEdit_Especie = new QLineEdit(Corpo);
    DBEdit_Especie->setObjectName(QStringLiteral("DBEdit_Especie"));
    DBEdit_Especie->setMaximumWidth(90);
    SpeedButton_Especie = new QToolButton(Corpo);
    SpeedButton_Especie->setObjectName(QStringLiteral("SpeedButton_Especie"));
    SpeedButton_Especie->setText(QStringLiteral("..."));
    // The button takes no focus, so Tab goes from the code straight to the amount.
    SpeedButton_Especie->setFocusPolicy(Qt::NoFocus);
    DBText_Especie = new QLineEdit(Corpo);
    DBText_Especie->setObjectName(QStringLiteral("DBText_Especie"));
    DBText_Especie->setReadOnly(true);
    DBText_Especie->setFrame(false);
    DBText_Especie->setFocusPolicy(Qt::NoFocus);
    DBText_Especie->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    especie->addWidget(DBEdit_Especie);
    especie->addWidget(SpeedButton_Especie);
    especie->addWidget(DBText_Especie, 1);
    form->addRow(QStringLiteral("Espécie"), especie);
    DBEdit_ValorAcrescimo = new QLineEdit(Corpo);
    DBEdit_ValorAcrescimo->setObjectName(QStringLiteral("DBEdit_ValorAcrescimo"));
    DBEdit_ValorAcrescimo->setMaximumWidth(140);
    form->addRow(QStringLiteral("Valor Acréscimo"), DBEdit_ValorAcrescimo);

    // The bindings are to the list's query, so what is typed here goes into the list's current
    // row. The description is bound as well, but its edit is read-only.
    ui::FieldBinding::numericEdit(DBEdit_Especie, &acrescimos, QStringLiteral("ID_ESPECIE_GADO"));
    ui::FieldBinding::lineEdit(DBText_Especie, &acrescimos, QStringLiteral("DESCRICAO"));
    ui::FieldBinding::numericEdit(DBEdit_ValorAcrescimo, &acrescimos, QStringLiteral("VALOR_ACRESCIMO"));
    FirstTabField = DBEdit_Especie;
}

TF_AcrescimoPautaDetalhe::TF_AcrescimoPautaDetalhe(dataset::Query& acrescimos, QWidget* parent)
    : TCF_DetalhesAcrescimoPauta(acrescimos, parent)
    , acrescimos_(acrescimos)
{
    connect(SpeedButton_Especie, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton_EspecieClick(); }));
    auto* f3 = new QAction(DBEdit_Especie);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    // The widget context limits F3 to the species edit; elsewhere in the window the key does not
    // open the search.
    f3->setShortcutContext(Qt::WidgetShortcut);
    DBEdit_Especie->addAction(f3);
    connect(f3, &QAction::triggered, this, ui::guarded([this] { SpeedButton_EspecieClick(); }));
    DefineOnExit(DBEdit_Especie, [this](QWidget*) { DBEdit_EspecieExit(); });
}

void TF_AcrescimoPautaDetalhe::SpeedButton_EspecieClick()
{
    // Focus goes to the code first, so that leaving it after the search runs the usual exit
    // handling.
    DBEdit_Especie->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5().Open(invoicing::pauta_sql::EspeciesPesquisa(), 1, 2, 3, pgWordSearch);
    // Nothing was chosen: the row keeps its species and is not put into editing.
    if (escolhido.isNull())
        return;
    // A field can be set only while the row is being edited or inserted, so a row merely shown is
    // put into editing first.
    if (acrescimos_.state() == dataset::State::Browse)
        acrescimos_.edit();
    acrescimos_.fieldByName(QStringLiteral("ID_ESPECIE_GADO")).setValue(escolhido);
    DBEdit_EspecieExit();
}

void TF_AcrescimoPautaDetalhe::DBEdit_EspecieExit()
{
    // In Browse nothing is being changed, so leaving the field must not write a description.
    if (acrescimos_.state() == dataset::State::Browse)
        return;
    // The code as typed: the field receives it from its editor on the same exit.
    const auto codigo = format::tryToFloat(DBEdit_Especie->text().trimmed());
    // The typed text wins over the field. With 12 in the edit and 7 still in the field, species 12
    // is looked up; a text that is no number falls back to 7.
    const QVariant especie = codigo ? QVariant(*codigo) : acrescimos_.fieldByName(QStringLiteral("ID_ESPECIE_GADO")).value();
    // With no species the description is cleared, so no old name stays beside an empty code.
    acrescimos_.fieldByName(QStringLiteral("DESCRICAO"))
        .setValue(especie.isNull() ? QVariant() : BuscaCampo("Trelm_Pec.Especie_Gado", "Descricao", "ID_Especie_Gado", "", especie));
    DBText_Especie->setText(acrescimos_.fieldByName(QStringLiteral("DESCRICAO")).asString());
}

} // namespace trelm
