/*
 * Shows a modal pick list over a caller's statement, which may hold a :WordSearch parameter, and
 * returns a value from the chosen row. Open supplies a session if there is none and shows the
 * window; showEvent then binds the first search text, opens the query and builds the grid columns.
 * Pesquisa binds new text and reopens the same statement, while OrdenaPorTitulo rewrites its ORDER
 * BY. On OK the row is copied into Results before the query is closed, so GetResults still works
 * afterwards.
 */
#include "framework/picklists/U_PesquisaGlobal.h"

#include "framework/picklists/PesquisaBase.h"
#include "framework/trelm/Database1.h"
#include "platform/ui/Abort.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    Query.setObjectName(QStringLiteral("Query"));
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    B_Ok = new QToolButton(barra);
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Ok->setText(QStringLiteral("&OK"));
    B_Cancela = new QToolButton(barra);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    B_Cancela->setText(QStringLiteral("&Cancela"));
    B_Tabela = new QToolButton(barra);
    B_Tabela->setText(QStringLiteral("&Tabela"));
    B_Tabela->setVisible(false);
    barra->addWidget(B_Ok);
    barra->addWidget(B_Cancela);
    layout->addWidget(barra);

    PanelPesquisa = new QWidget(this);
    auto* painel = new QHBoxLayout(PanelPesquisa);
    painel->addWidget(new QLabel(QStringLiteral("Modo de Pesquisa:"), PanelPesquisa));
    RB_Conteudo = new QRadioButton(QStringLiteral("Conteúdo"), PanelPesquisa);
    RB_Conteudo->setToolTip(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RB_Conteudo->setChecked(true);
    RB_Iniciado = new QRadioButton(QStringLiteral("Iniciado por"), PanelPesquisa);
    RB_Iniciado->setToolTip(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RB_Finalizado = new QRadioButton(QStringLiteral("Finalizado por"), PanelPesquisa);
    RB_Finalizado->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    Word_Search = new QLineEdit(PanelPesquisa);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->installEventFilter(this);
    B_Pesquisa = new QToolButton(PanelPesquisa);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("&Pesquisar"));
    painel->addWidget(RB_Conteudo);
    painel->addWidget(RB_Iniciado);
    painel->addWidget(RB_Finalizado);
    painel->addWidget(Word_Search, 1);
    painel->addWidget(B_Pesquisa);
    layout->addWidget(PanelPesquisa);

    Modelo = new ui::GridModel(&Query, this);
    Modelo->setReadOnly(true);
    DBGrid1 = new ui::DataGrid(Modelo, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(DBGrid1, 1);

    // The keys themselves are the window's (keyPressEvent); the menu shows them and presses the
    // same buttons.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto* acaoPesquisa = PopupMenu1->addAction(QStringLiteral("&Pesquisar"));
    acaoPesquisa->setShortcut(QKeySequence(Qt::Key_F3));
    auto* acaoOk = PopupMenu1->addAction(QStringLiteral("OK"));
    acaoOk->setShortcut(QKeySequence(Qt::Key_Return));
    auto* acaoCancela = PopupMenu1->addAction(QStringLiteral("Cancela"));
    acaoCancela->setShortcut(QKeySequence(Qt::Key_Escape));
    // With this context the shortcuts belong to the menu alone, so Enter and Esc pressed in the
    // window still arrive at keyPressEvent.
    for (QAction* a : {acaoPesquisa, acaoOk, acaoCancela})
        a->setShortcutContext(Qt::WidgetShortcut);
    DBGrid1->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->view()->viewport()->mapToGlobal(p)); });
    // The search panel's own menu: "&Localizar" (Enter) searches and moves to the grid.
    PopupMenu2 = MenuLocalizar(*this, PanelPesquisa, QStringLiteral("&Localizar"), [this] { PesquisaEVaiParaGrade(); });
    ui::connectGuarded(acaoPesquisa, &QAction::triggered, this, [this] { B_Pesquisa->click(); });
    ui::connectGuarded(acaoOk, &QAction::triggered, this, [this] { B_Ok->click(); });
    ui::connectGuarded(acaoCancela, &QAction::triggered, this, [this] { B_Cancela->click(); });

    ui::connectGuarded(B_Ok, &QToolButton::clicked, this, [this] { accept(); });
    ui::connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { reject(); });
    ui::connectGuarded(B_Pesquisa, &QToolButton::clicked, this, [this] { Pesquisa(); });
    ui::connectGuarded(DBGrid1->view(), &QTableView::doubleClicked, this, [this] { B_Ok->click(); });
    ui::connectGuarded(Modelo, &ui::GridModel::titleClicked, this,
                       [this](int, const QString& campo) { OrdenaPorTitulo(Query, campo); });
    resize(640, 420);
}

// The text is upper-cased, so a statement that tells case apart must upper-case its column too.
// For "ana" the value is %ANA% by content, ANA% for the start and %ANA for the end.
void TF_PesquisaGlobal::defineParametro()
{
    const QString t = Word_Search->text().trimmed().toUpper();
    QString valor = QLatin1Char('%') + t + QLatin1Char('%');
    if (RB_Iniciado->isChecked())
        valor = t + QLatin1Char('%');
    else if (RB_Finalizado->isChecked())
        valor = QLatin1Char('%') + t;
    Query.setParam(QStringLiteral("WordSearch"), valor, db::FieldType::String);
}

void TF_PesquisaGlobal::PesquisaEVaiParaGrade()
{
    ui::guard([this] { Pesquisa(); });
    DBGrid1->view()->setFocus();
}

void TF_PesquisaGlobal::Pesquisa()
{
    defineParametro();
    Query.close();
    Query.open();
    AlargaAteAsColunas(*this, *DBGrid1);
}

QVariant TF_PesquisaGlobal::Open()
{
    // A session set earlier is kept; the shared one is used when there is none and it has been
    // registered.
    if (Database1Registrado() && !Query.session())
        Query.setSession(&Database1());
    QVariant resultado;
    AlargaAteAsColunas(*this, *DBGrid1);
    try {
        if (ui::showModal(*this) == QDialog::Accepted && Query.isActive() && !Query.isEmpty()) {
            // Results is refilled on OK with a row present, so after Cancel it still holds the
            // last accepted row. The values are taken here because the query is closed before Open
            // returns.
            Results.clear();
            for (int i = 0; i < Query.fieldCount(); ++i)
                Results << Query.field(i).value();
            // ResultField counts from 1, so 2 returns Results.at(1). Out of range, Open returns a
            // null QVariant although Results is filled.
            if (ResultField >= 1 && ResultField <= Results.size())
                resultado = Results.at(ResultField - 1);
        }
    } catch (...) {
        Query.close();
        throw;
    }
    Query.close();
    return resultado;
}

QVariant TF_PesquisaGlobal::GetResults(int indice) const
{
    return indice >= 1 && indice <= Results.size() ? Results.at(indice - 1) : QVariant();
}

void TF_PesquisaGlobal::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::guard([this] {
        // WordSearch is the switch for the search panel, Word_Search the text box. The box is
        // cleared before defineParametro, so the window opens with %% or %, depending on the mode
        // left from last time. With the switch off, nothing is bound here.
        B_Pesquisa->setEnabled(WordSearch);
        Word_Search->clear();
        PanelPesquisa->setVisible(WordSearch);
        if (WordSearch) {
            Word_Search->setFocus();
            defineParametro();
        }
        Query.close();
        Query.open();
        // The columns come from the field names, so they are rebuilt once the query is open; a
        // different statement gets its own columns at the next showing.
        Modelo->clearColumns();
        for (const QString& nome : Query.fieldNames())
            Modelo->addColumn(nome, QString(), true);
    });
}

bool TF_PesquisaGlobal::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == Word_Search && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            PesquisaEVaiParaGrade();
            // Consumed here, as Enter could otherwise go on to keyPressEvent and press OK.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TF_PesquisaGlobal::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        B_Ok->click();
        return;
    case Qt::Key_Escape:
        B_Cancela->click();
        return;
    case Qt::Key_F3:
        if (B_Pesquisa->isEnabled())
            B_Pesquisa->click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void OrdenaPorTitulo(dataset::Query& query, const QString& campo)
{
    ui::WaitCursor ampulheta;
    // The parameters are copied so that the new statement keeps the current search text.
    const db::Params parametros = query.params();
    const QString antigo = query.sqlText();
    const QString minusculo = antigo.toLower();
    // The search runs on a lower-cased copy and its positions are used on the original. It takes
    // the first match of each keyword, so the code relies on the outer clauses coming first.
    const int onde = minusculo.indexOf(QLatin1String("where"));
    const int ordem = minusculo.indexOf(QLatin1String("order by"));
    QString novo;
    if (onde >= 0) {
        novo = antigo.left(onde);
        // 5 is the length of "where". With where at 20 and order by at 40, mid(25, 15) takes the
        // condition between them; with no order by after it, the condition runs to the end.
        const QString parte = ordem > onde ? antigo.mid(onde + 5, ordem - onde - 5) : antigo.mid(onde + 5);
        novo += QStringLiteral(" where ") + parte.trimmed();
    } else {
        novo = ordem >= 0 ? antigo.left(ordem) : antigo;
    }
    const QString coluna = QLatin1Char('"') + campo + QLatin1Char('"');
    const QString descartado = ordem >= 0 ? antigo.mid(ordem + 8).trimmed() : QString();
    // The direction is remembered in the SQL itself, by looking for the exact text written below.
    // A first click gives ASC, the next on the same title DESC and a third ASC again; an ordering
    // worded differently does not count as ascending.
    const QString direcao =
        antigo.contains(QStringLiteral(" order by ") + coluna + QStringLiteral(" ASC /* ORDER ASC */"))
            ? QStringLiteral(" DESC /* ORDER DESC */")
            : QStringLiteral(" ASC /* ORDER ASC */");
    if (descartado != coluna)
        novo += QStringLiteral(" order by ") + coluna + direcao;
    query.close();
    query.setSql(QStringList{novo});
    query.params() = parametros;
    try {
        query.open();
    } catch (...) {
        // After a failure the old statement and parameters are put back and reopened, so the grid
        // shows the previous list again. silentAbort comes last, when the user has already seen
        // the message.
        ui::messageBox(QStringLiteral("Erro no filtro!"), QString(), ui::Icon::Error, ui::Ok);
        query.close();
        query.setSql(antigo);
        query.params() = parametros;
        query.open();
        platform::silentAbort();
    }
}

} // namespace trelm
