/*
 * Builds the list tabs and code fields of the note editors so that keys, menu items and mouse all
 * end in the same button click. A disabled button therefore also stops its shortcuts. The pick
 * list borrows a shared search window and hands back the value it returns.
 */
#include "sales_invoices/ListasNota.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace trelm::sales_invoices {

// The search window is shared, so the column and word search are set on each call. The old query
// is closed before its SQL changes, and the parameters are set on the new statement.
QVariant EscolheNaLista(const QString& sql, int coluna, bool palavra, const QList<QPair<QString, QVariant>>& parametros)
{
    TF_PesquisaGlobal& pesquisa = F_PesquisaGlobal();
    pesquisa.Query.close();
    pesquisa.Query.setSql(sql);
    for (const auto& [nome, v] : parametros)
        pesquisa.Query.setParam(nome, v, db::FieldType::Float);
    pesquisa.ResultField = coluna;
    pesquisa.WordSearch = palavra;
    return pesquisa.Open();
}

// pode is asked at each key press, not once here. The action keeps a plain pointer, so botao must
// live as long as campo.
void TeclaF3(QWidget* campo, QPushButton* botao, std::function<bool()> pode)
{
    auto* f3 = new QAction(campo);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    f3->setShortcutContext(Qt::WidgetShortcut);
    campo->addAction(f3);
    QObject::connect(f3, &QAction::triggered, campo, ui::guarded([botao, pode = std::move(pode)] {
                         if (pode())
                             botao->click();
                     }));
}

QPushButton* BotaoLista(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    // Inside a dialog a push button is auto-default, so Enter could click it.
    b->setAutoDefault(false);
    return b;
}

QPushButton* BotaoSemTexto(QWidget* pai, const char* nome, const char* tema, QStyle::StandardPixmap icone, const QString& dica)
{
    auto* b = BotaoLista(pai, nome, QString(), dica);
    b->setIcon(QIcon::fromTheme(QString::fromLatin1(tema), b->style()->standardIcon(icone)));
    b->setAccessibleName(dica);
    return b;
}

QAction* ItemQueClica(QMenu* menu, QWidget* grade, const char* texto, const QKeySequence& atalho, QPushButton* botao)
{
    QAction* a = menu->addAction(QString::fromUtf8(texto));
    a->setShortcut(atalho);
    // Also fires while a child of the grid has the focus.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grade->addAction(a);
    QObject::connect(a, &QAction::triggered, botao, ui::guarded([botao] {
                         if (botao->isEnabled())
                             botao->click();
                     }));
    return a;
}

ui::DataGrid* GradeComBotoes(QWidget* aba, ui::GridModel* modelo, const char* nome, const QList<QPushButton*>& botoes)
{
    auto* l = new QHBoxLayout(aba);
    auto* g = new ui::DataGrid(modelo, aba);
    g->setObjectName(QString::fromLatin1(nome));
    g->applyWidths();
    l->addWidget(g, 1);
    auto* lb = new QVBoxLayout;
    for (QPushButton* b : botoes)
        lb->addWidget(b);
    // The stretch takes the spare height and keeps the buttons at the top.
    lb->addStretch(1);
    l->addLayout(lb);
    return g;
}

} // namespace trelm::sales_invoices
