/*
 * Creates the captions, key-only actions and queries that windows share, each given a parent that
 * deletes it and an object name by which it can be found.
 */
#include "invoicing/Desenho.h"

#include "framework/trelm/Database1.h"
#include "platform/dataset/Query.h"

#include <QAction>
#include <QLabel>
#include <QWidget>

namespace trelm::invoicing {

QLabel* NovoRotulo(QWidget* pai, const QString& nome, const QString& texto, const QColor& cor, bool negrito, bool sublinhado)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    QFont f = l->font();
    f.setBold(negrito);
    f.setUnderline(sublinhado);
    l->setFont(f);
    PintaRotulo(l, cor);
    return l;
}

QColor CorDoRotulo(const QLabel* rotulo)
{
    return rotulo->palette().color(QPalette::WindowText);
}

void PintaRotulo(QLabel* rotulo, const QColor& cor)
{
    // palette() gives a copy, so the changed one must be set back to take effect.
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(p);
}

QAction* NovaEntradaOculta(QWidget* janela, const QString& nome, const QString& texto)
{
    auto* a = new QAction(texto, janela);
    a->setObjectName(nome);
    // The key works while the window is active, whichever of its controls has the focus.
    a->setShortcutContext(Qt::WindowShortcut);
    janela->addAction(a);
    return a;
}

dataset::Query* NovaConsulta(QObject* dono, const char* nome, const QString& sql)
{
    auto* q = new dataset::Query(&Database1(), dono);
    q->setObjectName(QString::fromLatin1(nome));
    // Without a statement the query stays unset, and the caller must supply one before opening it.
    if (!sql.isEmpty())
        q->setSql(sql);
    return q;
}

} // namespace trelm::invoicing
