#include "sales_invoices/Auxiliares.h"

#include "platform/dataset/Query.h"
#include "platform/db/Result.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace trelm::sales_invoices {

db::Params param(std::initializer_list<std::pair<const char*, QVariant>> valores)
{
    db::Params p;
    for (const auto& [n, v] : valores)
        p.set(QString::fromLatin1(n), v);
    return p;
}

report::TableData Tabela(const db::Result& r)
{
    QStringList campos;
    for (int c = 0; c < r.columnCount(); ++c)
        campos << r.column(c).name.toUpper();
    report::TableData t(campos);
    for (int i = 0; i < r.rowCount(); ++i) {
        std::vector<QVariant> linha;
        for (int c = 0; c < r.columnCount(); ++c)
            linha.push_back(r.value(i, c));
        t.addRow(std::move(linha));
    }
    return t;
}

QCheckBox* CaixaFiltro(QWidget* pai, const char* nome, const char* texto, bool marcada)
{
    auto* c = new QCheckBox(QString::fromUtf8(texto), pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcada);
    return c;
}

QDateEdit* DataFiltro(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

void LigaGradeSituacao(ui::DataGrid* grade, ui::GridModel* modelo, dataset::Query* consulta, const QString& azul,
                       std::function<void()> altera)
{
    modelo->foreground = [grade, consulta, azul](int linha, int) -> std::optional<QColor> {
        if (grade->view()->selectionModel()->isRowSelected(linha, QModelIndex()))
            return QColor(Qt::white);
        const QString s = consulta->valueAt(linha, QStringLiteral("SITUACAO")).toString();
        if (s == azul)
            return QColor(Qt::blue);
        if (s == QLatin1String("I"))
            return QColor(Qt::black);
        return QColor(Qt::red);
    };
    QObject::connect(grade->view(), &QTableView::doubleClicked, grade, ui::guarded(std::move(altera)));
    QObject::connect(grade->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, grade,
                     ui::guarded([consulta](const QModelIndex& atual, const QModelIndex&) {
                         if (atual.isValid() && consulta->isActive() && atual.row() != consulta->recNo())
                             consulta->setRecNo(atual.row());
                     }));
}

void TeclaNoCampo(QWidget* campo, Qt::Key tecla, std::function<void()> acao)
{
    auto* atalho = new QAction(campo);
    atalho->setShortcut(QKeySequence(tecla));
    atalho->setShortcutContext(Qt::WidgetShortcut);
    campo->addAction(atalho);
    QObject::connect(atalho, &QAction::triggered, campo, ui::guarded(std::move(acao)));
}

void AtalhoF3(QLineEdit* campo, QToolButton* botao)
{
    auto* acao = new QAction(campo);
    acao->setShortcut(QKeySequence(Qt::Key_F3));
    acao->setShortcutContext(Qt::WidgetShortcut);
    campo->addAction(acao);
    QObject::connect(acao, &QAction::triggered, botao, &QToolButton::click);
}

void MaiusculasAoDigitar(QLineEdit* campo)
{
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& texto) {
        if (texto != texto.toUpper()) {
            const int pos = campo->cursorPosition();
            campo->setText(texto.toUpper());
            campo->setCursorPosition(pos);
        }
    });
}

void MenuDaGrade(ui::DataGrid* grade, std::initializer_list<ItemMenuGrade> itens)
{
    QWidget* alvo = grade->view();
    alvo->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const ItemMenuGrade& i : itens) {
        auto* acao = new QAction(QString::fromUtf8(i.texto), alvo);
        acao->setObjectName(QString::fromLatin1(i.nome));
        acao->setShortcut(i.atalho);
        acao->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        alvo->addAction(acao);
        QObject::connect(acao, &QAction::triggered, i.botao, &QToolButton::click);
    }
}

} // namespace trelm::sales_invoices
