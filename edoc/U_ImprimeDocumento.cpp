/*
 * Prints or previews a document template after asking for its parameters. Leaving the document
 * field loads the template's parameters and builds one editor row for each; the two print events
 * then read the template, mount its queries in conjuntos_, fill them from the editors and run
 * either the band report or the office merge. antigoDocumento_ holds the number the editors belong
 * to, and the maps keyed by parameter name tie the rows to the queries. The calls without screen
 * follow the same path, with the editors filled from the caller's parameters.
 */
#include "edoc/U_ImprimeDocumento.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/reports/U_Preview.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/Sistema.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/report/Printers.h"
#include "platform/report/ProgramaOffice.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QDateEdit>
#include <QFile>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm::edoc {

namespace {

// F3 in a parameter editor presses its lookup button; Ctrl+Enter is the list's new line.
class TeclaF3 : public QObject {
public:
    // The editor is meant to be the owner, so the filter goes away together with the widget it
    // watches.
    TeclaF3(QToolButton* botao, QObject* dono) : QObject(dono), botao_(botao) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
            botao_->click();
            // Returning true ends the event here, so the editor never sees the F3 key press.
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QToolButton* botao_;
};

} // namespace

TF_ImprimeDocumento::TF_ImprimeDocumento(QWidget* parent)
    : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_ImprimeDocumento"));
    setWindowTitle(QStringLiteral("Impressão de Documentos"));
    auto* corpo = static_cast<QVBoxLayout*>(Corpo->layout());
    auto* linha = new QHBoxLayout();
    corpo->addLayout(linha);
    linha->addWidget(new QLabel(QStringLiteral("Documento"), Corpo));
    edtDocumento = new QLineEdit(Corpo);
    edtDocumento->setObjectName(QStringLiteral("edtDocumento"));
    edtDocumento->setMaximumWidth(90);
    linha->addWidget(edtDocumento);
    btnDocumento = new QToolButton(Corpo);
    btnDocumento->setObjectName(QStringLiteral("btnDocumento"));
    btnDocumento->setText(QStringLiteral("..."));
    // Without a focus policy the click itself does not take the focus from the number field, and
    // so does not end the edit there.
    btnDocumento->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(btnDocumento);
    lblDocumento = new QLabel(QStringLiteral("<Nenhum>"), Corpo);
    lblDocumento->setObjectName(QStringLiteral("lblDocumento"));
    linha->addWidget(lblDocumento, 1);
    gbParametros = new QGroupBox(QStringLiteral("Parâmetros"), Corpo);
    gbParametros->setObjectName(QStringLiteral("gbParametros"));
    gbParametros->setMinimumHeight(25);
    linhas_ = new QVBoxLayout(gbParametros);
    corpo->addWidget(gbParametros, 1);
    resize(520, 145);

    connect(edtDocumento, &QLineEdit::editingFinished, this, ui::guarded([this] { edtDocumentoExit(); }));
    connect(btnDocumento, &QToolButton::clicked, this, ui::guarded([this] { btnDocumentoClick(); }));
    // The base form's preview and print events both lead to B_VisualizaClick; the flag is false
    // for preview and true for printing.
    EventoVisualizaFilho = [this] { B_VisualizaClick(false); };
    EventoImprimeFilho = [this] { B_VisualizaClick(true); };
}

TF_ImprimeDocumento::~TF_ImprimeDocumento() { conjuntos_.libera(); }

// Finds an editor by parameter name, ignoring case, which a plain lookup in the map would not do:
// a query may write :CODIGO where the parameter is kept as Codigo. Gives nullptr for a name
// without an editor, and callers rely on that to skip it.
QWidget* TF_ImprimeDocumento::editor(const QString& nome) const
{
    for (auto it = editores_.begin(); it != editores_.end(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
            return it.value();
    return nullptr;
}

void TF_ImprimeDocumento::btnDocumentoClick()
{
    const QVariant v = F_PesquisaGlobal5().Open(SqlModelosVisiveis(), 1, 2, 3, pgWordSearch);
    if (v.isNull())
        return;
    // setText does not emit editingFinished, so the load is started by hand. Picking the number
    // already loaded changes nothing.
    edtDocumento->setText(v.toString());
    edtDocumentoExit();
}

void TF_ImprimeDocumento::edtDocumentoExit()
{
    // editingFinished comes on Enter and again when the field loses focus. Comparing with the
    // loaded number keeps the second signal from rebuilding the rows and wiping values already
    // typed.
    if (edtDocumento->text().trimmed() == antigoDocumento_)
        return;
    carregaModelo();
}

// Replaces the loaded template: the old queries and rows go first, then the new number is checked
// and its rows are built. An empty or unknown number leaves the window without rows and the label
// at <Nenhum>.
void TF_ImprimeDocumento::carregaModelo()
{
    conjuntos_.libera();
    // Stored before the check, so an unknown number is also remembered and leaving the field again
    // does not repeat the warning.
    antigoDocumento_ = edtDocumento->text().trimmed();
    destroiEditores();
    lblDocumento->setText(QStringLiteral("<Nenhum>"));
    if (antigoDocumento_.isEmpty())
        return;
    const QVariant descricao = DescricaoModeloVisivel(antigoDocumento_);
    if (descricao.isNull()) {
        ui::warning(QStringLiteral("Atenção! Documento não localizado. Por favor verifique."));
        return;
    }
    lblDocumento->setText(descricao.toString());
    criaEditores();
}

void TF_ImprimeDocumento::destroiEditores()
{
    // The maps hold plain pointers to the widgets deleted below, so they are emptied first and no
    // lookup can meet a deleted editor.
    parametros_.clear();
    todosParametros_.clear();
    editores_.clear();
    descricoes_.clear();
    // takeAt hands the item over to the caller, and deleting a layout does not delete the widgets
    // it arranges. Each widget is therefore deleted before its item; a stretch has no widget, and
    // deleting its null pointer does nothing.
    while (QLayoutItem* item = linhas_->takeAt(0)) {
        if (QLayout* l = item->layout()) {
            while (QLayoutItem* filho = l->takeAt(0)) {
                delete filho->widget();
                delete filho;
            }
        }
        delete item->widget();
        delete item;
    }
    gbParametros->setMinimumHeight(25);
    resize(width(), 145);
}

// Builds one row per entry of parametros_: label, editor and, where the parameter has a search,
// its button and description. Expects destroiEditores to have run, since rows are added to
// whatever linhas_ holds.
void TF_ImprimeDocumento::criaEditores()
{
    parametros_ = ParametrosModelo(antigoDocumento_.toDouble(), true);
    // The second list gets no rows; it is what the queries are mounted with later.
    todosParametros_ = ParametrosModelo(antigoDocumento_.toDouble(), false);
    // The height starts at the empty window's 145 and grows by 50 for a list and 25 for another
    // editor: one list, one date and one text give 145 + 50 + 25 + 25 = 245.
    int altura = 145;
    for (const ParametroModelo& p : parametros_) {
        auto* linha = new QHBoxLayout();
        linhas_->addLayout(linha);
        auto* rotulo = new QLabel(p.label, gbParametros);
        rotulo->setObjectName(QStringLiteral("lbl") + p.nome);
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rotulo->setFixedWidth(100);
        linha->addWidget(rotulo);
        QWidget* e = nullptr;
        if (p.lista()) {
            auto* lista = new QPlainTextEdit(gbParametros);
            lista->setFixedHeight(50);
            lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            lista->setToolTip(QStringLiteral("Pressione Ctrl+ENTER para adicionar itens"));
            e = lista;
            altura += 50;
        } else if (p.data()) {
            auto* data = new QDateEdit(QDate::currentDate(), gbParametros);
            data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            e = data;
            altura += 25;
        } else {
            auto* texto = new QLineEdit(p.valorDefault, gbParametros);
            e = texto;
            altura += 25;
            // The parameter is captured by value, because parametros_ is cleared and refilled when
            // another document is loaded.
            connect(texto, &QLineEdit::editingFinished, this, ui::guarded([this, p] { saiParametro(p); }));
        }
        e->setObjectName(p.nome);
        e->setProperty("tag", p.ordem);
        if (p.tamanho > 0)
            e->setFixedWidth(p.tamanho);
        linha->addWidget(e);
        editores_.insert(p.nome, e);
        if (p.pesquisaDescricao) {
            auto* botao = new QToolButton(gbParametros);
            botao->setObjectName(QStringLiteral("psq") + p.nome);
            botao->setText(QStringLiteral("..."));
            botao->setFocusPolicy(Qt::NoFocus);
            linha->addWidget(botao);
            e->installEventFilter(new TeclaF3(botao, e));
            connect(botao, &QToolButton::clicked, this, ui::guarded([this, p] { pesquisa(p); }));
            // A list can hold several codes, so it gets no description label; saiParametro returns
            // at once for a parameter without one.
            if (!p.lista()) {
                auto* desc = new QLabel(gbParametros);
                desc->setObjectName(QStringLiteral("lblPsq") + p.nome);
                QFont f = desc->font();
                f.setBold(true);
                desc->setFont(f);
                desc->setStyleSheet(QStringLiteral("color: navy"));
                linha->addWidget(desc);
                descricoes_.insert(p.nome, desc);
            }
        }
        linha->addStretch(1);
    }
    // The window grows with the rows, within the screen's height less 70.
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    resize(width(), tela ? std::min(altura, tela->availableGeometry().height() - 70) : altura);
}

QVariant TF_ImprimeDocumento::valorEditor(const QString& nome) const
{
    QWidget* e = editor(nome);
    if (auto* d = qobject_cast<QDateEdit*>(e))
        return QDateTime(d->date(), QTime(0, 0));
    if (auto* l = qobject_cast<QPlainTextEdit*>(e))
        return l->toPlainText().split(QLatin1Char('\n')).value(0);
    if (auto* t = qobject_cast<QLineEdit*>(e))
        return t->text();
    return {};
}

// Hands the lines of each list editor over as IN-clause entries under the parameter's ordem. The
// clear comes before the inserts and also runs for an empty list, so lines the user removed are
// not carried into the next run.
void TF_ImprimeDocumento::gravaListas()
{
    for (const ParametroModelo& p : parametros_) {
        auto* lista = qobject_cast<QPlainTextEdit*>(editor(p.nome));
        if (!lista)
            continue;
        LimpaClausulaIn(p.ordem);
        for (const QString& linha : lista->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            InsereClausulaIn(p.ordem, linha.trimmed());
    }
}

// Opens the parameter's search. A single value replaces the editor's text; a list gets the chosen
// code as a further line. Cancelling leaves the editor as it was.
void TF_ImprimeDocumento::pesquisa(const ParametroModelo& p)
{
    const QString comando = ComandoPesquisaParametro(antigoDocumento_.toDouble(), p.nome);
    if (comando.isEmpty())
        return;
    if (!p.lista()) {
        const QVariant v = F_PesquisaGlobal5().Open(comando, 1, 2, 3, pgWordSearch);
        if (v.isNull())
            return;
        static_cast<QLineEdit*>(editor(p.nome))->setText(v.toString());
        // setText does not emit editingFinished, so the description is refreshed by hand.
        saiParametro(p);
        return;
    }
    db::Params binds;
    // A list's search command may refer to other parameters of the same document. Those with an
    // editor are bound to its present value; names without one are left out of binds.
    for (const QString& nome : dataset::Query::paramNamesOf(comando))
        if (editor(nome))
            binds.set(nome, valorEditor(nome));
    // The lists are stored before the search opens, so that a command reading the stored entries
    // finds what is on screen.
    gravaListas();
    const QVariant v = F_PesquisaGlobal5().Open(comando, 1, 2, 3, pgWordSearch, QString(), binds);
    if (!v.isNull())
        static_cast<QPlainTextEdit*>(editor(p.nome))->appendPlainText(v.toString());
}

// Shows the description of a typed code by running the parameter's search command as a subquery
// and taking the second column of the matching row.
void TF_ImprimeDocumento::saiParametro(const ParametroModelo& p)
{
    QLabel* desc = descricoes_.value(p.nome);
    if (!desc)
        return;
    const QString valor = static_cast<QLineEdit*>(editor(p.nome))->text();
    // Cleared before the early returns, so an emptied field or an unknown code does not keep the
    // previous description.
    desc->clear();
    if (valor.isEmpty())
        return;
    const QString comando = ComandoPesquisaParametro(antigoDocumento_.toDouble(), p.nome);
    if (comando.isEmpty())
        return;
    // The first column's name, then the row whose first column reads as the typed value.
    const db::Result colunas = Database1().execute(QStringLiteral("SELECT * FROM (") + comando + QStringLiteral(") WHERE 1 = 0"));
    // The description is the second column, so a command with a single column has nothing to show.
    if (colunas.columnCount() < 2)
        return;
    // TO_CHAR makes this a comparison of texts: for a numeric column holding 7, typing 7 matches
    // and typing 007 does not. The typed value goes in as a bind and is not joined into the SQL.
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT * FROM (") + comando + QStringLiteral(") WHERE TO_CHAR(") + colunas.column(0).name +
            QStringLiteral(") = :VALOR_DIGITADO"),
        db::Params().set("VALOR_DIGITADO", valor));
    if (r.rowCount())
        desc->setText(r.value(0, 1).toString());
}

// Copies the editors into the parameters of the mounted queries, so it must run after
// conjuntos_.monta and before the report or merge reads them.
void TF_ImprimeDocumento::preencheConjuntos()
{
    for (dataset::Query* q : conjuntos_.todas()) {
        q->close();
        for (const QString& nome : q->paramNames()) {
            QWidget* e = editor(nome);
            // Parameters without an editor keep the value they already have. Lists are not bound
            // here, as their lines go through gravaListas at the end.
            if (!e || qobject_cast<QPlainTextEdit*>(e))
                continue;
            if (qobject_cast<QDateEdit*>(e))
                q->setParam(nome, valorEditor(nome), db::FieldType::DateTime);
            else
                {
                const db::Param* atual = q->params().find(nome);
                // The type already known for the parameter is kept, so a numeric one is not turned
                // into text; String is the choice when there is no type yet.
                q->setParam(nome, valorEditor(nome),
                            atual && atual->type != db::FieldType::Unknown ? atual->type : db::FieldType::String);
            }
        }
    }
    gravaListas();
}

void TF_ImprimeDocumento::B_VisualizaClick(bool imprimir)
{
    if (antigoDocumento_.isEmpty()) {
        ui::warning(QStringLiteral("Informe um modelo antes !!!"), QString::fromUtf8(kTituloAdvertencia));
        return;
    }
    // m stays empty both when the template is not found and when reading it throws, so the two
    // cases end in the same message.
    std::optional<ModeloDocumento> m;
    try {
        m = LeModeloDocumento(antigoDocumento_.toDouble());
    } catch (const std::exception&) {
    }
    if (!m) {
        ui::error(QString::fromUtf8(kProblemasModelo), QString::fromUtf8(kTituloAdvertencia));
        return;
    }
    // Releases the mounted queries on every way out, including an exception. It is declared before
    // the first monta and lives until the function ends, so the preview and the office merge still
    // have their queries while they run.
    struct Libera {
        ConjuntosModelo& c;
        ~Libera() { c.libera(); }
    } libera{conjuntos_};
    if (m->relatorio()) {
        conjuntos_.monta(m->id, &todosParametros_, false);
        preencheConjuntos();
        const report::BandReport r = RelatorioModelo(*m, conjuntos_);
        if (imprimir) {
            report::printers().print(r.render(), QString());
        } else {
            TF_Preview preview(this);
            preview.Execute(r);
        }
        return;
    }
    executaOffice(*m, imprimir);
}

// Runs an office template: writes it to a file, merges the query data into one or more documents,
// then shows them or prints them through PDF. The caller releases the queries afterwards.
void TF_ImprimeDocumento::executaOffice(const ModeloDocumento& m, bool imprimir)
{
    // Looked up first, so that without an office program no query is mounted and no file is
    // written.
    const QString programa = report::ProgramaOffice::localiza();
    if (programa.isEmpty()) {
        ui::error(QString::fromUtf8(kSemSoftware), QString::fromUtf8(kTituloAdvertencia));
        return;
    }
    conjuntos_.monta(m.id, &todosParametros_, false);
    preencheConjuntos();
    const QString arquivo = ArquivoModelo(m.nomeArquivo);
    QStringList documentos;
    try {
        QFile f(arquivo);
        // A short write counts as a failure just like a file that cannot be opened; both go to the
        // handler that also takes a ReportError from the merge.
        if (!f.open(QIODevice::WriteOnly) || f.write(m.modelo) != m.modelo.size())
            throw report::ReportError(arquivo);
        // Closed before the merge, because buffered bytes might otherwise not yet be in the file
        // it opens by name.
        f.close();
        documentos = MesclaModeloOffice(arquivo, conjuntos_.topo());
    } catch (const report::ReportError&) {
        ui::warning(QString::fromUtf8(kModeloInacessivel));
        return;
    }
    const report::ProgramaOffice office(programa);
    if (!imprimir) {
        // The first document that does not open ends the loop, and the completion message is not
        // shown.
        for (const QString& d : documentos)
            if (!office.exibe(d)) {
                ui::warning(QString::fromUtf8(kOfficeNaoIniciou));
                return;
            }
        ui::information(QString::fromUtf8(kProcessoConcluido), QString::fromUtf8(kTituloAviso));
        return;
    }
    // The dialog comes after the merge; cancelling it prints nothing and gives no completion
    // message.
    if (!ExecutaDialogoImpressao())
        return;
    const QString impressora = Printer().printerName();
    for (const QString& d : documentos) {
        const QString pdf = office.convertePdf(d, PastaModelos());
        // Copies are made by sending the PDF again: three copies print it three times, and a count
        // of zero still prints once.
        for (int copia = 0; copia < std::max(Printer().copyCount(), 1); ++copia)
            ImprimeArquivo(pdf, this, impressora);
        // The queue wait comes after all copies of a document and before the next one is
        // converted.
        report::aguardaFilaImpressao(impressora);
    }
    ui::information(QString::fromUtf8(kProcessoConcluido), QString::fromUtf8(kTituloAviso));
}

// Drives the window from code: loads the document, fills its editors from Params by name and runs
// the same action as the buttons. Messages and the preview can still appear.
void TF_ImprimeDocumento::semTela(double ID, const db::Params& Params, bool imprimir)
{
    // The fixed format with no decimals keeps large numbers whole: 1234567 stays 1234567, where
    // the default format would give 1.23457e+06.
    edtDocumento->setText(QString::number(ID, 'f', 0));
    // Called by hand because setText does not emit editingFinished. It has to come before the
    // loop, since it creates the editors the loop fills; with the same document already loaded,
    // editors not named in Params keep their values.
    edtDocumentoExit();
    for (const db::Param& p : Params.items()) {
        // A name without an editor gives nullptr, all three casts then fail and the parameter is
        // skipped.
        QWidget* e = editor(p.name);
        if (auto* t = qobject_cast<QLineEdit*>(e))
            t->setText(p.value.toString());
        else if (auto* d = qobject_cast<QDateEdit*>(e))
            d->setDate(p.value.toDate());
        else if (auto* l = qobject_cast<QPlainTextEdit*>(e))
            l->setPlainText(p.value.toString());
    }
    B_VisualizaClick(imprimir);
}

void TF_ImprimeDocumento::ImprimeDocumentoSemTela(double ID, const db::Params& Params) { semTela(ID, Params, true); }
void TF_ImprimeDocumento::VisualizaDocumentoSemTela(double ID, const db::Params& Params) { semTela(ID, Params, false); }

QDialog* CriaImprimeDocumento(QWidget* dono) { return new TF_ImprimeDocumento(dono); }

} // namespace trelm::edoc
