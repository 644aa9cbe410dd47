#pragma once
// Small builders of designed controls shared by the invoice editor's windows: named edits,
// read-only display edits, "..." pick buttons and a row of controls.

#include <QAbstractButton>
#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <initializer_list>

namespace trelm::payables::desenho {

inline QLineEdit* edit(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

// A display edit: read-only and out of the tab order.
inline QLineEdit* leitura(QWidget* pai, const char* nome)
{
    auto* e = edit(pai, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

inline QPushButton* botao(QWidget* pai, const char* nome, const QString& texto = QStringLiteral("..."))
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// The controls side by side in one row widget.
inline QWidget* linha(QWidget* pai, std::initializer_list<QWidget*> filhos)
{
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* f : filhos) {
        f->setParent(w);
        l->addWidget(f);
    }
    return w;
}

// F3 in the field clicks its pick button (nothing while the button is disabled).
inline void LigaF3(QWidget* campo, QAbstractButton* botao)
{
    auto* f3 = new QAction(campo);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    f3->setShortcutContext(Qt::WidgetShortcut);
    campo->addAction(f3);
    QObject::connect(f3, &QAction::triggered, botao, [botao] {
        if (botao->isEnabled())
            botao->click();
    });
}

// A memo that holds at most `maximo` characters: what is typed or pasted beyond is cut.
inline void LimitaMemo(QPlainTextEdit* memo, int maximo)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maximo] {
        if (memo->toPlainText().size() <= maximo)
            return;
        memo->setPlainText(memo->toPlainText().left(maximo));
        memo->moveCursor(QTextCursor::End);
    });
}

} // namespace trelm::payables::desenho
