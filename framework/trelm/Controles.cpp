/*
 * Locks and unlocks the editors of a window by walking its widget tree, and lays out tool bars.
 * Two walks exist: HabilitaControles mostly enables or disables widgets and can spare some of
 * them, while HabilitaEdicao sends editors through HabilitaCampo, which also sets focus policy and
 * colour. Both stop at a recognised control, so the line edit inside a spin box or combo box is
 * not treated as a field of its own.
 */
#include "framework/trelm/Controles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <vector>

namespace trelm {

namespace {

// Direct child widgets, in creation order.
std::vector<QWidget*> filhos(QWidget* w)
{
    // Child windows such as dialogs are left out, so locking a form does not reach into them.
    std::vector<QWidget*> r;
    for (QObject* o : w->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow())
            r.push_back(c);
    return r;
}

bool ehMemo(QWidget* w) { return qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w); }

// An editor or control judged by its class; its inner parts are never visited.
bool ehControle(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || ehMemo(w) || qobject_cast<QAbstractSpinBox*>(w)
        || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w);
}

void pinta(QWidget* w, const QColor& cor)
{
    // Setting the role without a colour group covers the active, inactive and disabled states
    // alike.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

} // namespace

void HabilitaControles(QWidget* container, bool habilitar, const QList<QWidget*>& usaveis)
{
    // True for a widget that is spared or holds a spared one at any depth. Qt disables all
    // descendants of a disabled widget, so such a group box must stay enabled.
    const auto guarda = [&](QWidget* w) {
        return std::any_of(usaveis.begin(), usaveis.end(), [w](QWidget* u) { return u == w || w->isAncestorOf(u); });
    };
    for (QWidget* w : filhos(container)) {
        if (usaveis.contains(w))
            continue;
        // The children are handled first; a group box is then also switched itself below, unless
        // it holds a spared control.
        if (!ehControle(w) && !filhos(w).empty())
            HabilitaControles(w, habilitar, usaveis);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(!habilitar);
        else if ((ehControle(w) || qobject_cast<QGroupBox*>(w)) && !(qobject_cast<QGroupBox*>(w) && guarda(w)))
            w->setEnabled(habilitar);
    }
}

void HabilitaEdicao(QWidget* container, bool habilitar)
{
    for (QWidget* w : filhos(container)) {
        // A plain container with exactly one child is not entered, and that child keeps its state;
        // with two or more, all are visited.
        if (!ehControle(w) && filhos(w).size() > 1) {
            HabilitaEdicao(w, habilitar);
            continue;
        }
        if (qobject_cast<QLineEdit*>(w) || ehMemo(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w))
            HabilitaCampo(w, habilitar);
        else if (qobject_cast<QAbstractButton*>(w))
            w->setEnabled(habilitar);
    }
}

void HabilitaCampo(QWidget* editor, bool habilitar)
{
    const bool memo = ehMemo(editor);
    if (auto* e = qobject_cast<QLineEdit*>(editor))
        e->setReadOnly(!habilitar);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(editor))
        m->setReadOnly(!habilitar);
    else if (auto* t = qobject_cast<QTextEdit*>(editor))
        t->setReadOnly(!habilitar);
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(editor))
        s->setReadOnly(!habilitar);
    else if (qobject_cast<QComboBox*>(editor))
        editor->setEnabled(habilitar); // a combo box has no read-only state
    else
        return;
    // Unlocking also undoes an earlier setEnabled(false), such as one from HabilitaControles;
    // locking leaves all but combo boxes enabled.
    if (habilitar)
        editor->setEnabled(true);
    editor->setFocusPolicy(habilitar || memo ? Qt::StrongFocus : Qt::NoFocus);
    pinta(editor, habilitar ? QColor(Qt::white) : editor->palette().color(QPalette::Window));
}

void HabilitaCampoCor(QWidget* editor, bool habilitar) { HabilitaCampo(editor, habilitar); }

void AlinhaBotoesToolBar(QWidget* barra)
{
    const std::vector<QWidget*> controles = filhos(barra);
    int x = 0;
    for (int tag = 0; tag < int(controles.size()); ++tag) {
        // The first control with the tag wins, and one without the property counts as 0. Tags
        // equal to or above the number of controls are not reached.
        const auto it = std::find_if(controles.begin(), controles.end(),
                                     [tag](QWidget* w) { return w->property("Tag").toInt() == tag; });
        // isHidden tells an explicit hide, so this also works before the bar is shown. With widths
        // 30, 40 and 25 and the second hidden, the third lands at x = 30.
        if (it == controles.end() || (*it)->isHidden())
            continue;
        (*it)->move(x, (*it)->y());
        x += (*it)->width();
    }
}

bool TemPermissao(const QString&, const QString&) { return true; }

} // namespace trelm
