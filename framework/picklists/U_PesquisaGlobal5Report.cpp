/*
 * Offers the rows of a caller's SELECT for a single choice or for ticking several, with an
 * optional filter on an active/inactive flag. The caller fills parametrosPesquisa and calls Open,
 * which opens the statement, finds the flag column, builds the grid and runs a first search before
 * any window appears. Searches take their statement from preparaPesquisa and their flag condition
 * from linhasExtras, and aposPesquisa handles what they find. The ticks live in the query's SEL
 * column, which MarcaTodos writes and resultado reads. The parameters go back to their defaults
 * after each Open, so they must be filled in again every time.
 */
#include "framework/picklists/U_PesquisaGlobal5Report.h"

#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {
const QString kSel = QStringLiteral("SEL");
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : TPesquisaBase(QStringLiteral("F_PesquisaGlobal5Report"), OperadoresPesquisa5(), QStringLiteral("&Localizar"),
                    parent)
{
    B_Pesquisa->setToolTip(QStringLiteral("Localiza um registro"));
    ofereceMenuPesquisa(Word_Search, QStringLiteral("Localizar"));
    B_Pesquisa->setEnabled(false);
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& texto) { B_Pesquisa->setEnabled(!texto.isEmpty()); });

    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    PanelAtivo = new QWidget(this);
    auto* ativo = new QHBoxLayout(PanelAtivo);
    cbAtivos = new QCheckBox(QStringLiteral("Ativos"), PanelAtivo);
    cbAtivos->setObjectName(QStringLiteral("cbAtivos"));
    cbAtivos->setChecked(true);
    cbInativos = new QCheckBox(QStringLiteral("Inativos"), PanelAtivo);
    cbInativos->setObjectName(QStringLiteral("cbInativos"));
    ativo->addWidget(cbAtivos);
    ativo->addWidget(cbInativos);
    ativo->addStretch();
    layout->insertWidget(2, PanelAtivo);

    PanelSelecao = new QWidget(this);
    auto* selecao = new QHBoxLayout(PanelSelecao);
    // Each button passes its own mode to MarcaTodos; modo is captured by value because the click
    // comes long after this helper has returned.
    auto botao = [&](const char* nome, const QString& texto, int modo) {
        auto* b = new QToolButton(PanelSelecao);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setToolTip(texto);
        selecao->addWidget(b);
        ui::connectGuarded(b, &QToolButton::clicked, this, [this, modo] { MarcaTodos(modo); });
        return b;
    };
    b_SelecionarTodos = botao("b_SelecionarTodos", QStringLiteral("Selecionar Todos"), 1);
    b_DesmarcarTodos = botao("b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"), 0);
    b_InverterSelecao = botao("b_InverterSelecao", QStringLiteral("Inverter Seleção"), -1);
    selecao->addStretch();
    layout->addWidget(PanelSelecao);

    ui::connectGuarded(cbAtivos, &QCheckBox::clicked, this, [this] { Pesquisa(); });
    ui::connectGuarded(cbInativos, &QCheckBox::clicked, this, [this] { Pesquisa(); });
    // A double click ticks the row before OK (the base presses OK).
    connect(DBGrid1->view(), &QTableView::doubleClicked, this, [this] {
        ui::guard([this] {
            if (parametrosPesquisa.utilizaMultiplasSelecao && Query.isActive() && !Query.isEmpty()) {
                Query.edit();
                Query.fieldByName(kSel).setValue(1);
                Query.post();
            }
        });
    }, Qt::DirectConnection);
    // Rows in black, inactive ones in red while the flag panel shows; the current row in white
    // on dark blue, whether or not the grid has the focus.
    Modelo->foreground = [this](int linha, int) -> std::optional<QColor> {
        // Without a flag column every row is black. Otherwise anything but 1 is red, a null flag
        // included, since it converts to 0.
        if (campoAtivo_.isEmpty() || !Query.findField(campoAtivo_))
            return QColor(Qt::black);
        return Query.valueAt(linha, campoAtivo_).toInt() != 1 ? QColor(Qt::red) : QColor(Qt::black);
    };
    QPalette cores = DBGrid1->view()->palette();
    for (const QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive}) {
        cores.setColor(grupo, QPalette::Highlight, QColor(10, 36, 106));
        cores.setColor(grupo, QPalette::HighlightedText, Qt::white);
    }
    DBGrid1->view()->setPalette(cores);
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent* event)
{
    TPesquisaBase::showEvent(event);
    // Ready to type: what the box holds is replaced by the first key.
    Word_Search->setFocus();
    Word_Search->selectAll();
}

QStringList TF_PesquisaGlobal5Report::comando() const
{
    return EnvolveSelect(parametrosPesquisa.Sql, QStringLiteral("SELECT T.*  FROM ("), QStringLiteral(") T "));
}

// Returning false refuses the search when a flag column exists and both boxes are clear. Otherwise
// the plain statement is set again, so conditions from the previous search do not pile up.
bool TF_PesquisaGlobal5Report::preparaPesquisa()
{
    if (!campoAtivo_.isEmpty() && !cbAtivos->isChecked() && !cbInativos->isChecked()) {
        ui::information(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return false;
    }
    Query.close();
    Query.setSql(comando());
    return true;
}

// Adds a condition only when exactly one box is checked: "Ativos" alone gives = 1, "Inativos"
// alone gives = 0. With both checked, rows of either kind are wanted and no line is needed.
QStringList TF_PesquisaGlobal5Report::linhasExtras() const
{
    if (campoAtivo_.isEmpty() || cbAtivos->isChecked() == cbInativos->isChecked())
        return {};
    return {QStringLiteral(" AND ") + NomeEntreAspas(campoAtivo_) +
            (cbAtivos->isChecked() ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "))};
}

void TF_PesquisaGlobal5Report::aposPesquisa()
{
    if (Query.isEmpty())
        return;
    // During the first search the window is not yet visible, and Open itself takes the single row.
    // Only later searches, run from the open dialog, press OK here.
    if (Query.recordCount() == 1 && isVisible()) {
        B_Ok->click();
        return;
    }
    Query.first();
}

// Walks the query's own cursor through every row, editing and posting SEL. Controls are disabled
// meanwhile and enabled again on both the normal and the exception path; the starting row is
// restored when the loop completes.
void TF_PesquisaGlobal5Report::MarcaTodos(int modo)
{
    if (!Query.isActive() || Query.isEmpty() || !Query.findField(kSel))
        return;
    const int atual = Query.recNo();
    Query.disableControls();
    try {
        for (int i = 0; i < Query.recordCount(); ++i) {
            Query.setRecNo(i);
            const int marcado = Query.fieldByName(kSel).value().toInt();
            Query.edit();
            // A negative modo inverts, so 0 becomes 1 and any other value becomes 0; modo 1 or 0
            // is written as it is.
            Query.fieldByName(kSel).setValue(modo < 0 ? (marcado == 0 ? 1 : 0) : modo);
            Query.post();
        }
        Query.setRecNo(atual);
    } catch (...) {
        Query.enableControls();
        throw;
    }
    Query.enableControls();
}

QStringList TF_PesquisaGlobal5Report::resultado()
{
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    // Turns the 1-based ResultField into a 0-based field index. With ResultField 1, single choice
    // reads field 0; with multiple selection field 0 is SEL, so the same 1 already points at the
    // caller's first column.
    const int campo = parametrosPesquisa.ResultField.toInt() - (multipla ? 0 : 1);
    QStringList valores;
    if (!Query.isActive() || Query.isEmpty() || campo < 0 || campo >= Query.fieldCount())
        return valores;
    auto texto = [&](int linha) { return Query.field(campo).stringOf(Query.valueAt(linha, campo)); };
    if (!multipla)
        return {texto(Query.recNo())};
    // A lone row counts as chosen even when it is not ticked, which lets Open answer without
    // showing the window.
    if (Query.recordCount() == 1)
        return {texto(0)};
    Query.checkBrowseMode();
    for (int i = 0; i < Query.recordCount(); ++i)
        if (Query.valueAt(i, kSel).toInt() == 1)
            valores << texto(i);
    // With several rows and no ticks the list is empty but present, which differs from the nullopt
    // of a cancelled dialog.
    return valores;
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> escolhidos;
    try {
        usaSessaoCompartilhada();
        const TParametrosPesquisa& p = parametrosPesquisa;
        const bool multipla = p.utilizaMultiplasSelecao;
        PanelSelecao->setVisible(multipla);
        campoAtivo_ = p.nomeCampoAtivo.trimmed();
        // Only a guess from the statement's text, which INATIVO or an alias would also satisfy;
        // the lookup after Query.open confirms or drops it.
        if (campoAtivo_.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            campoAtivo_ = QStringLiteral("ATIVO");

        Query.close();
        Query.params().clear();
        Query.setCachedUpdates(multipla); // ticks stay in memory
        Query.setSql(comando());
        Query.open();
        // A SELECT that only mentions the word has no flag column to filter on.
        if (!campoAtivo_.isEmpty()) {
            // The field's own spelling replaces the caller's, because the column loop below
            // compares names with campoAtivo_ case-sensitively.
            if (const dataset::Field* f = Query.findField(campoAtivo_))
                campoAtivo_ = f->name();
            else
                campoAtivo_.clear();
        }
        PanelAtivo->setVisible(!campoAtivo_.isEmpty());
        mostraPesquisa(true);
        B_Pesquisa->setEnabled(!Word_Search->text().isEmpty());

        Modelo->clearColumns();
        if (multipla)
            Modelo->addColumn(ColunaMarcacao(kSel));
        // SEL is left out because it already has its tick column, and the flag and ROWID columns
        // are not shown to the user.
        for (const QString& nome : Query.fieldNames())
            if (nome.compare(kSel, Qt::CaseInsensitive) != 0 && nome != campoAtivo_ &&
                nome.toUpper() != QLatin1String("ROWID"))
                Modelo->addColumn(nome, QString(), true);
        Modelo->setReadOnly(!multipla);
        // The tick column counts too: three data columns stretch to fill the grid in single
        // choice, but with ticks they make four and are sized to their contents.
        DBGrid1->view()->horizontalHeader()->setSectionResizeMode(
            Modelo->columnCount() > 3 ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
        preencheListas({kSel, campoAtivo_}, p.DefaultField.toInt(), p.DefaultOperator.toInt());

        // The first search runs as the window opens: a single row is the answer at once.
        cbInativos->setChecked(false);
        cbAtivos->setChecked(true);
        // setChecked does not emit clicked, so resetting the boxes above starts no search, and
        // this call is the only one before the window opens.
        Pesquisa();
        if (Query.isActive() && Query.recordCount() == 1) {
            escolhidos = resultado();
        } else if (ui::showModal(*this) == QDialog::Accepted) {
            escolhidos = resultado();
        }
    } catch (...) {
        // A failure is reported here and looks like a cancel to the caller; no exception passes on
        // from this point.
        escolhidos.reset();
        ResetaParametros();
        Query.close();
        ui::reportError(std::current_exception());
        return escolhidos;
    }
    // resultado needs both the parameters and the open query, so they are reset and closed only
    // after the choice has been read.
    ResetaParametros();
    Query.close();
    Modelo->clearColumns();
    return escolhidos;
}

} // namespace trelm
