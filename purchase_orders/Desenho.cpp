/*
 * Builds the small controls that the order windows place on their pages. The widgets hang under
 * the parent passed in, so Qt's ownership frees them, and captions go through t for the interface
 * language. ligaF3 then ties an edit to its search button.
 */
#include "purchase_orders/Desenho.h"

#include "platform/lang/Language.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QLineEdit>
#include <QToolButton>

namespace trelm::purchase_orders::desenho {

QString t(const char* pt) { return Legenda(pt)(); }

QLineEdit* edit(QWidget* pai, const char* nome, int largura, bool somenteLeitura)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    // Zero leaves the width to the layout.
    if (largura)
        e->setFixedWidth(largura);
    e->setReadOnly(somenteLeitura);
    return e;
}

QToolButton* pesquisa(QWidget* pai, const char* nome, const char* dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(t(dica));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QGroupBox* grupoRadio(QWidget* pai, const char* nome, const char* titulo, std::initializer_list<const char*> itens,
                      QButtonGroup*& grupo)
{
    auto* caixa = new QGroupBox(t(titulo), pai);
    caixa->setObjectName(QString::fromLatin1(nome));
    // The group belongs to the box, so the pointer handed back is valid only while the box lives.
    grupo = new QButtonGroup(caixa);
    auto* linha = new QHBoxLayout(caixa);
    int id = 0;
    for (const char* item : itens) {
        auto* r = new QRadioButton(t(item), caixa);
        grupo->addButton(r, id++);
        linha->addWidget(r);
    }
    return caixa;
}

void ligaF3(QLineEdit* campo, QToolButton* botao)
{
    auto* atalho = new QAction(campo);
    atalho->setShortcut(QKeySequence(Qt::Key_F3));
    // Widget scope lets many fields in one window share F3: only the focused one reacts.
    atalho->setShortcutContext(Qt::WidgetShortcut);
    campo->addAction(atalho);
    QObject::connect(atalho, &QAction::triggered, botao, [botao] {
        if (botao->isEnabled())
            botao->click();
    });
}

} // namespace trelm::purchase_orders::desenho
