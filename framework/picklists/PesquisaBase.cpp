/*
 * Builds a modal pick list over a query whose SQL lines hold a WHERE marker and an ORDER BY
 * marker, where the user searches, sorts and picks a row. The fields of the opened query fill the
 * grid columns and the column list. A search writes a new condition between the markers, a title
 * click rewrites the ordering, and both close and reopen the one Query that the grid model reads.
 * The chosen value is read before the query is closed. Enter in the search box searches; elsewhere
 * in the window it presses OK.
 */
#include "framework/picklists/PesquisaBase.h"

#include "framework/trelm/Database1.h"
#include "platform/dataset/SqlLines.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/WindowFitting.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace trelm {

// Inner quotes are doubled so that the name stays one identifier: a"b becomes "a""b". Quoting also
// keeps case and accents, as in "Código".
QString NomeEntreAspas(const QString& campo)
{
    QString nome = campo.trimmed();
    nome.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + nome + QLatin1Char('"');
}

QString ColunaComoTexto(const QString& campo, db::FieldType tipo)
{
    const QString coluna = NomeEntreAspas(campo);
    // TO_CHAR with a fixed pattern keeps the text independent of the session's date format. 5
    // March 2024 at midnight gives 05/03/2024 and at half past two in the afternoon 05/03/2024
    // 14:30:00, so a LIKE on %/03/2024% finds both. One arg() call fills the three %1.
    if (tipo == db::FieldType::DateTime)
        return QStringLiteral("CASE WHEN TO_CHAR(%1, 'HH24:MI:SS') = '00:00:00' THEN TO_CHAR(%1, 'DD/MM/YYYY') "
                              "ELSE TO_CHAR(%1, 'DD/MM/YYYY HH24:MI:SS') END")
            .arg(coluna);
    return QStringLiteral("CAST(") + coluna + QStringLiteral(" AS VARCHAR(4000))");
}

ui::GridColumn ColunaMarcacao(const QString& campo)
{
    ui::GridColumn marca;
    marca.fieldName = campo;
    marca.title = QStringLiteral(" ");
    marca.kind = ui::GridColumn::Check;
    marca.checkedValue = 1;
    marca.uncheckedValue = 0;
    return marca;
}

TPesquisaBase::TPesquisaBase(const QString& nome, const QStringList& operadores, const QString& textoPesquisa,
                             QWidget* parent)
    : QDialog(parent)
{
    setObjectName(nome);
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
    barra->addWidget(B_Ok);
    barra->addWidget(B_Cancela);
    layout->addWidget(barra);

    PanelPesquisa = new QWidget(this);
    auto* painel = new QHBoxLayout(PanelPesquisa);
    painel->setContentsMargins(0, 0, 0, 0);
    ComboBox1 = new QComboBox(PanelPesquisa);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(PanelPesquisa);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(operadores);
    auto* caixa = new QGroupBox(PanelPesquisa);
    auto* casos = new QHBoxLayout(caixa);
    RB_Maiusculas = new QRadioButton(QStringLiteral("&Maiúsculas"), caixa);
    RB_Minusculas = new QRadioButton(QStringLiteral("Mi&núsculas"), caixa);
    RB_Identico = new QRadioButton(QStringLiteral("&Idêntico"), caixa);
    RB_Maiusculas->setChecked(true);
    casos->addWidget(RB_Maiusculas);
    casos->addWidget(RB_Minusculas);
    casos->addWidget(RB_Identico);
    Word_Search = new QLineEdit(PanelPesquisa);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->installEventFilter(this);
    B_Pesquisa = new QToolButton(PanelPesquisa);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(textoPesquisa);
    // The column list as wide as its longest name, the search box wide enough to type in.
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    caixa->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    Word_Search->setMinimumWidth(220);
    painel->addWidget(ComboBox1);
    painel->addWidget(ComboBox2);
    painel->addWidget(caixa);
    painel->addWidget(Word_Search, 1);
    painel->addWidget(B_Pesquisa);
    layout->addWidget(PanelPesquisa);

    Modelo = new ui::GridModel(&Query, this);
    DBGrid1 = new ui::DataGrid(Modelo, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    acaoPesquisa_ = PopupMenu1->addAction(textoPesquisa, QKeySequence(Qt::Key_F3));
    // Enter and Esc reach "&OK" and "&Cancela" through the window's key handler (the search box
    // takes Enter for itself); the menu shows them.
    auto* acaoOk = PopupMenu1->addAction(QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    auto* acaoCancela = PopupMenu1->addAction(QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    // The shortcut of a closed pop-up menu does not fire, so the action is added to the dialog as
    // well for F3 to work. OK and Cancel are not added because keyPressEvent handles their keys.
    addAction(acaoPesquisa_);
    DBGrid1->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->view()->viewport()->mapToGlobal(p)); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    // The keys search also while the search box is empty (the button may be disabled then).
    ui::connectGuarded(acaoPesquisa_, &QAction::triggered, this, [this] { Pesquisa(); });
    ui::connectGuarded(acaoOk, &QAction::triggered, this, [this] { B_Ok->click(); });
    ui::connectGuarded(acaoCancela, &QAction::triggered, this, [this] { B_Cancela->click(); });
    ui::connectGuarded(B_Ok, &QToolButton::clicked, this, [this] { B_OkClick(); });
    ui::connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    ui::connectGuarded(B_Pesquisa, &QToolButton::clicked, this, [this] { Pesquisa(); });
    ui::connectGuarded(DBGrid1->view(), &QTableView::doubleClicked, this, [this] { B_Ok->click(); });
    ui::connectGuarded(Modelo, &ui::GridModel::titleClicked, this, [this](int coluna) { OrdenaColuna(coluna); });
    resize(640, 420);
}

TPesquisaBase::~TPesquisaBase() = default;

// Pesquisa trims the text before this call and changes its case afterwards, which leaves the %
// signs untouched. Empty text with "Contendo" gives %%, which matches rows whose column is not
// null.
QString TPesquisaBase::Predicado(const QString& operador, const QString& valor, QString& valorParametro)
{
    if (operador == QLatin1String("Contendo")) {
        valorParametro = QLatin1Char('%') + valor + QLatin1Char('%');
        return QStringLiteral("LIKE");
    }
    if (operador == QLatin1String("Iniciado")) {
        valorParametro = valor + QLatin1Char('%');
        return QStringLiteral("LIKE");
    }
    if (operador == QLatin1String("Finalizado")) {
        valorParametro = QLatin1Char('%') + valor;
        return QStringLiteral("LIKE");
    }
    valorParametro = valor;
    return operador;
}

void TPesquisaBase::Pesquisa()
{
    // Stopping here leaves the rows on screen as they were, because the query has not been closed
    // yet.
    if (!preparaPesquisa())
        return;
    ui::WaitCursor ampulheta;
    Query.close();
    QStringList& linhas = Query.sql();
    // indexOf compares whole lines, so a marker has to stand alone on its line, WHERE before ORDER
    // BY. A missing marker gives -1 and ends the search below.
    const int onde = linhas.indexOf(QString::fromLatin1(dataset::kWhereMarker));
    const int ordem = linhas.indexOf(QString::fromLatin1(dataset::kOrderByMarker));
    if (onde < 0 || ordem < onde)
        return;
    linhas.erase(linhas.begin() + onde, linhas.begin() + ordem);

    const QString coluna = NomeEntreAspas(ComboBox1->currentText());
    QString texto = Word_Search->text().trimmed();
    QString valor;
    const QString comparacao = Predicado(ComboBox2->currentText(), texto, valor);
    const bool like = comparacao == QLatin1String("LIKE");
    // A number or a date is compared as text where the comparison is on text; a date as shown.
    const dataset::Field* campo = Query.findField(ComboBox1->currentText());
    const QString comoTexto = ColunaComoTexto(ComboBox1->currentText(), campo ? campo->type() : db::FieldType::String);
    QString expressao;
    if (RB_Maiusculas->isChecked()) {
        expressao = QStringLiteral("Upper(") + comoTexto + QLatin1Char(')');
        valor = valor.toUpper();
    } else if (RB_Minusculas->isChecked()) {
        expressao = QStringLiteral("Lower(") + comoTexto + QLatin1Char(')');
        valor = valor.toLower();
    } else {
        // In this mode, operators other than LIKE compare the column in its own type, so a numeric
        // 10 ranks above 9. The other two modes compare text, where '10' sorts before '9'.
        expressao = like ? comoTexto : coluna;
    }
    QStringList novas{QString::fromLatin1(dataset::kWhereMarker),
                      QStringLiteral("WHERE ") + expressao + QLatin1Char(' ') + comparacao + QStringLiteral(" :WordSearch")};
    // The extra lines follow the WHERE condition, so they must carry on from it with their own AND
    // or OR.
    novas << linhasExtras();
    for (int i = 0; i < novas.size(); ++i)
        linhas.insert(onde + i, novas[i]);
    // A date compared as a date is read here as the user types it (day first), not in whatever
    // date order the host left on the connection.
    QDateTime data;
    // Formats go from longest to shortest and the first that fits wins: 05/03/2024 fails the two
    // with a time, and dd/MM/yyyy gives midnight on 5 March. Text that fits none is bound as a
    // string. The test on expressao keeps text comparisons out, as their parameter must stay text.
    if (!like && expressao == coluna && campo && campo->type() == db::FieldType::DateTime)
        for (const char* formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"})
            if (!data.isValid())
                data = QDateTime::fromString(valor, QString::fromLatin1(formato));
    if (data.isValid())
        Query.setParam(QStringLiteral("WordSearch"), data, db::FieldType::DateTime);
    else
        Query.setParam(QStringLiteral("WordSearch"), valor, db::FieldType::String);
    Query.open();
    AlargaAteAsColunas(*this, *DBGrid1);
    aposPesquisa();
}

void TPesquisaBase::usaSessaoCompartilhada()
{
    Query.setSession(&Database1());
}

void TPesquisaBase::B_OkClick() { accept(); }
void TPesquisaBase::B_CancelaClick() { reject(); }

void TPesquisaBase::montaColunas(const QStringList& fora)
{
    Modelo->clearColumns();
    Modelo->setReadOnly(true);
    for (const QString& nome : Query.fieldNames())
        if (!fora.contains(nome, Qt::CaseInsensitive) && nome.toUpper() != QLatin1String("ROWID"))
            Modelo->addColumn(nome, QString(), true);
}

void TPesquisaBase::OrdenaColuna(int coluna)
{
    if (coluna < 0 || coluna >= Modelo->columnCount())
        return;
    ui::WaitCursor ampulheta;
    // The index counts grid columns, which differ from field positions once montaColunas has left
    // fields out, so the name comes from the model.
    const QString nome = Modelo->columns()[size_t(coluna)].fieldName;
    Query.close();
    dataset::rewriteOrderBy(Query.sql(), nome, dataset::OrderByStyle::Browse);
    Query.open();
}

void TPesquisaBase::preencheListas(const QStringList& excluidos, int campoPadrao, int operadorPadrao,
                                   const QStringList& removidosDepois)
{
    ComboBox1->clear();
    for (const QString& nome : Query.fieldNames())
        if (!excluidos.contains(nome, Qt::CaseInsensitive))
            ComboBox1->addItem(nome);
    // The 1-based default is clamped to the list: 3 with two names selects index 1, and 0 selects
    // the first name.
    ComboBox1->setCurrentIndex(std::clamp(campoPadrao - 1, 0, std::max(0, ComboBox1->count() - 1)));
    // Runs backwards because removing an item shifts those after it. It follows the positioning so
    // that campoPadrao still counts the names removed here.
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (removidosDepois.contains(ComboBox1->itemText(i), Qt::CaseInsensitive))
            ComboBox1->removeItem(i);
    ComboBox2->setCurrentIndex(std::clamp(operadorPadrao - 1, 0, ComboBox2->count() - 1));
}

void AlargaAteAsColunas(QWidget& janela, ui::DataGrid& grade)
{
    QTableView* v = grade.view();
    const int colunas = v->horizontalHeader()->length() + v->verticalHeader()->width() +
                        v->verticalScrollBar()->sizeHint().width() + 2 * v->frameWidth();
    const int margens = std::max(janela.width() - v->width(), 0);
    // margens is what the window needs around the view. Columns of 900 and margins of 20 ask for
    // 928, but a screen 1000 wide allows 900, so a window of 640 grows to 900. A wider window
    // keeps its size.
    const int largura = std::min(colunas + margens + 8, ui::availableArea(&janela).width() * 9 / 10);
    if (largura > janela.width())
        janela.resize(largura, janela.height());
}

// The value is read before Query.close(), since valorColuna gives nothing on a closed query.
// Cancel returns a null QVariant, and so does OK with no row or a column out of range.
QVariant TPesquisaBase::escolhe(int ResultField)
{
    QVariant resultado;
    AlargaAteAsColunas(*this, *DBGrid1);
    try {
        if (ui::showModal(*this) == QDialog::Accepted)
            resultado = valorColuna(ResultField);
    } catch (...) {
        Query.close();
        throw;
    }
    Query.close();
    return resultado;
}

void TPesquisaBase::mostraPesquisa(bool mostrar)
{
    PanelPesquisa->setVisible(mostrar);
    B_Pesquisa->setVisible(mostrar);
    B_Pesquisa->setEnabled(mostrar);
    // Disabling the action also switches off F3, which would otherwise still search with the panel
    // hidden.
    acaoPesquisa_->setEnabled(mostrar);
}

QVariant TPesquisaBase::valorColuna(int coluna) const
{
    if (!Query.isActive() || Query.isEmpty() || coluna < 1 || coluna > Query.fieldCount())
        return {};
    return Query.field(coluna - 1).value();
}

// The menu is the receiver of the pop-up connection, so the link ends when the menu is destroyed
// with janela. A second call for the same dono would add a second menu to it.
QMenu* MenuLocalizar(QWidget& janela, QWidget* dono, const QString& texto, std::function<void()> localiza)
{
    auto* menu = new QMenu(&janela);
    menu->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* localizar = menu->addAction(texto, QKeySequence(Qt::Key_Return));
    ui::connectGuarded(localizar, &QAction::triggered, &janela, std::move(localiza));
    dono->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(dono, &QWidget::customContextMenuRequested, menu,
                     [menu, dono](const QPoint& p) { menu->popup(dono->mapToGlobal(p)); });
    return menu;
}

void TPesquisaBase::ofereceMenuPesquisa(QWidget* dono, const QString& texto)
{
    PopupMenu2 = MenuLocalizar(*this, dono, texto, [this] { PesquisaEVaiParaGrade(); });
}

void TPesquisaBase::PesquisaEVaiParaGrade()
{
    // This also runs from the event filter, and Qt does not support exceptions passing through its
    // event handling, so the search has its own guard.
    ui::guard([this] { Pesquisa(); });
    DBGrid1->view()->setFocus();
}

bool TPesquisaBase::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == Word_Search && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            PesquisaEVaiParaGrade();
            // Returning true ends the key event here; passed on, it could reach keyPressEvent and
            // press OK.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Takes Enter and Esc away from QDialog's own handling, so both go through the buttons; click()
// does nothing while a button is disabled.
void TPesquisaBase::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        B_Ok->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        B_Cancela->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace trelm
