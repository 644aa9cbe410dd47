/*
 * Lists the cargo manifests of one company by situation and runs the commands on the one under the
 * cursor. Atualizar copies the filter controls into the query's parameters and reopens it, and
 * every open or cursor move recomputes which commands are enabled. New, change and delete go
 * through AbreDetalhe to the detail dialog, which edits this same query; the insert and post
 * events here supply its key, number check and stamps. Cancel, release and print write SITUACAO
 * straight to the table instead, so they finish by rereading the list.
 */
#include "sales_invoices/U_ManifestoCarga.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/Auxiliares.h"
#include "sales_invoices/ConsultasNotaAvulsa.h"
#include "sales_invoices/ImpressaoFretes.h"
#include "sales_invoices/JanelasFretes.h"
#include "sales_invoices/Manifestos.h"
#include "sales_invoices/U_Fretes_CTRC.h"
#include "sales_invoices/U_ManifestoCargaDetalhe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

using sales_invoices::param;

namespace {
// Modes of AbreDetalhe. There is no test for kExclui there: whatever is neither kNovo nor kAltera
// ends in the delete, so a new mode needs its own branch before that last else.
enum { kNovo, kAltera, kExclui };
}

TF_ManifestoCarga::TF_ManifestoCarga(QWidget* parent)
    : TF_EntryGrid2(parent)
{
    setObjectName(QStringLiteral("F_ManifestoCarga"));
    setWindowTitle(QString::fromUtf8(sales_invoices::kTituloManifesto) + QLatin1Char(' '));
    resize(900, 500);
    B_Cancelar = NovoBotao(ToolBar1, QStringLiteral("B_Cancelar"), QStringLiteral("Cancelar"), QString(), [this] { B_CancelarClick(); });
    B_Liberar = NovoBotao(ToolBar1, QStringLiteral("B_Liberar"), QStringLiteral("Liberar"), QString(), [this] { B_LiberarClick(); });

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);
    auto* filtro = new QHBoxLayout;
    DBLookupComboBox1 = new QComboBox(Corpo);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(260);
    cbGeradas = sales_invoices::CaixaFiltro(Corpo, "cbGeradas", "Geradas", true);
    cbImpressos = sales_invoices::CaixaFiltro(Corpo, "cbImpressos", "Impressos", false);
    cbCancelados = sales_invoices::CaixaFiltro(Corpo, "cbCancelados", "Cancelados", false);
    filtro->addWidget(new QLabel(QStringLiteral("Empresa"), Corpo));
    filtro->addWidget(DBLookupComboBox1);
    filtro->addWidget(cbGeradas);
    filtro->addWidget(cbImpressos);
    filtro->addWidget(cbCancelados);
    filtro->addStretch(1);
    corpo->addLayout(filtro);

    // A second name for the base's query, not a new one: what the base does to MainTable happens
    // to this list, and the events assigned below also serve the detail dialog.
    Q_ManifestoCarga = MainTable;
    Q_ManifestoCarga->setObjectName(QStringLiteral("Q_ManifestoCarga"));
    Q_ManifestoCarga->setSql(sales_invoices::SqlManifestoCarga());
    Q_ManifestoCarga->setUpdateSql(sales_invoices::UpdateManifestoCarga());
    Q_ManifestoCarga->setCachedUpdates(true);
    Q_Empresa = new dataset::Query(&Database1(), this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setSql(sales_invoices::SqlEmpresa());

    Modelo = new ui::GridModel(Q_ManifestoCarga, this);
    // Titles go through fromUtf8 because they carry accents; field names are plain ASCII, so
    // Latin-1 is enough for them.
    auto coluna = [&](const char* campo, const char* titulo, int largura, const QString& formato = QString()) {
        Modelo->addColumn({.fieldName = QString::fromLatin1(campo), .title = QString::fromUtf8(titulo), .readOnly = true,
                           .width = largura, .displayFormat = formato});
    };
    coluna("NUMERO_MANIFESTO", "Manifesto", 80);
    coluna("NUMERO_CTRC", "Número Frete", 85);
    coluna("DATA_EMISSAO", "Data Emissão", 85, QStringLiteral("dd/mm/yyyy"));
    coluna("REMETENTE", "Remetente", 220);
    coluna("DESTINATARIO", "Destinatário", 220);
    coluna("VALOR_TOTAL", "Valor Total", 90, QStringLiteral(",0.00"));
    Modelo->setReadOnly(true);
    DBGrid1 = new ui::DataGrid(Modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->applyWidths();
    Grid = DBGrid1;
    corpo->addWidget(DBGrid1, 1);
    LigaCliqueTitulo(DBGrid1);

    // Selected rows in white; generated in blue, printed in black, any other situation in red.
    sales_invoices::LigaGradeSituacao(DBGrid1, Modelo, Q_ManifestoCarga, QStringLiteral("G"), [this] {
        // The same rule as the toolbar: a manifest whose situation disables the change button
        // cannot be opened for change from the grid either.
        if (B_Altera->isEnabled())
            B_AlteraClick();
    });
    // Only one handler fits in afterOpen, so the base's own step is called by hand. The button
    // update follows because an open can leave the list empty, with no row to scroll to.
    Q_ManifestoCarga->afterOpen = [this](dataset::Query&) {
        MainTableAfterOpen();
        Q_ManifestoCargaAfterScroll();
    };
    Q_ManifestoCarga->afterScroll = [this](dataset::Query&) { Q_ManifestoCargaAfterScroll(); };
    Q_ManifestoCarga->afterInsert = [this](dataset::Query& q) { Q_ManifestoCargaAfterInsert(q); };
    Q_ManifestoCarga->beforePost = [this](dataset::Query& q) { Q_ManifestoCargaBeforePost(q); };

    // The signals clicked and activated come only from the user. Setting a box or the company from
    // code, as DefineEmpresa does, therefore causes no refresh, and the caller decides when to run
    // Atualizar.
    for (QCheckBox* c : {cbGeradas, cbImpressos, cbCancelados})
        connect(c, &QCheckBox::clicked, this, ui::guarded([this] { Atualizar(); }));
    connect(DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this, ui::guarded([this] { Atualizar(); }));

    sales_invoices::ConfiguraRelatorioManifesto(RDprint);
    AbreEmpresas();
    // The base opens the list when shown: the parameters must be bound by then.
    Q_ManifestoCarga->setParam(QStringLiteral("CODIGO_EMPRESA"), QVariant(), db::FieldType::Float);
    for (const char* p : {"Geradas", "Impressos", "Cancelados"})
        Q_ManifestoCarga->setParam(QString::fromLatin1(p), QString(), db::FieldType::String);
}

TF_ManifestoCarga::~TF_ManifestoCarga() = default;

// Each entry carries CODIGO_EMPRESA as its data, which is what EmpresaEscolhida later hands to the
// query. Qt makes the first entry added to an empty box current, so until DefineEmpresa runs the
// first company counts as the chosen one.
void TF_ManifestoCarga::AbreEmpresas()
{
    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->clear();
    for (Q_Empresa->first(); !Q_Empresa->eof(); Q_Empresa->next())
        DBLookupComboBox1->addItem(Q_Empresa->fieldByName(QStringLiteral("DESCRICAO")).asString(),
                                   Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
}

void TF_ManifestoCarga::DefineEmpresa(const QVariant& empresa)
{
    // The code may arrive in another numeric type than the one held by the entries, so it is
    // searched as a double first and then exactly as received.
    int i = DBLookupComboBox1->findData(empresa.toDouble());
    if (i < 0)
        i = DBLookupComboBox1->findData(empresa);
    if (i < 0) {
        // A company outside the box (the freight browse's own): listed so that it can be chosen.
        DBLookupComboBox1->addItem(empresa.toString(), empresa);
        // A new entry is appended, so it is the last one: with three companies listed it becomes
        // index 3, count 4 less 1.
        i = DBLookupComboBox1->count() - 1;
    }
    DBLookupComboBox1->setCurrentIndex(i);
}

// An empty box gives an invalid variant here, not a zero code.
QVariant TF_ManifestoCarga::EmpresaEscolhida() const { return DBLookupComboBox1->currentData(); }

// The company can be chosen only after the base's part, and Atualizar then replaces the null
// company bound in the constructor with the real one. Without that last call the list would still
// show the result of the provisional parameters.
void TF_ManifestoCarga::FormShow()
{
    TF_EntryGrid2::FormShow();
    DefineEmpresa(EmpresaAtual());
    Atualizar();
    // A list shown to the user is not tied to a freight document. If the flag stayed on, each new
    // manifest would take the document under the other browse's cursor.
    frete = false;
}

// The parameters count only for the next open, hence the close first and the open last. The cursor
// is not brought back to the row it was on.
void TF_ManifestoCarga::Atualizar()
{
    Q_ManifestoCarga->close();
    // A ticked box sends its letter and an unticked one an empty string. With the boxes as the
    // constructor sets them, Geradas gets G and the other two get nothing.
    auto situacao = [](QCheckBox* c, const char* letra) { return c->isChecked() ? QString::fromLatin1(letra) : QString(); };
    Q_ManifestoCarga->setParam(QStringLiteral("Geradas"), situacao(cbGeradas, "G"), db::FieldType::String);
    Q_ManifestoCarga->setParam(QStringLiteral("Impressos"), situacao(cbImpressos, "I"), db::FieldType::String);
    Q_ManifestoCarga->setParam(QStringLiteral("Cancelados"), situacao(cbCancelados, "C"), db::FieldType::String);
    Q_ManifestoCarga->setParam(QStringLiteral("CODIGO_EMPRESA"), EmpresaEscolhida(), db::FieldType::Float);
    Q_ManifestoCarga->open();
}

void TF_ManifestoCarga::Q_ManifestoCargaAfterScroll()
{
    // Tested before the field is read, since a closed or empty query has no current row; the
    // button rules then get an empty situation together with the empty flag.
    const bool vazio = !Q_ManifestoCarga->isActive() || Q_ManifestoCarga->isEmpty();
    const auto b = sales_invoices::EstadoBotoesManifesto(
        vazio ? QString() : Q_ManifestoCarga->fieldByName(QStringLiteral("SITUACAO")).asString(), vazio);
    B_Altera->setEnabled(b.altera);
    Altera1->setEnabled(b.altera);
    // NO_Delete overrides the situation: a manifest that could be deleted still keeps the command
    // off. The menu item copies the button's final state so that the two cannot disagree.
    B_Exclui->setEnabled(b.exclui && !NO_Delete);
    Exclui1->setEnabled(B_Exclui->isEnabled());
    B_Print->setEnabled(b.imprime);
    B_Liberar->setEnabled(b.liberar);
    B_Cancelar->setEnabled(b.cancelar);
}

void TF_ManifestoCarga::Q_ManifestoCargaAfterInsert(dataset::Query& q)
{
    // The key is drawn when the insert begins, not at the save, because the number check and the
    // stamps in BeforePost already work with it.
    q.fieldByName(QStringLiteral("ID_MANIFESTO_CARGA")).setValue(ProximoSequencial("TRELM_PEC.SQ_MANIFESTO_CARGA"));
    // Every condition matters: Fretes may be null, and its query may be closed or without rows. In
    // those cases the manifest simply starts with no document, to be chosen in the dialog.
    if (frete && Fretes && Fretes->Q_Fretes->isActive() && !Fretes->Q_Fretes->isEmpty()) {
        // The document is known: its key goes with its number, so that a manifest saved at once
        // is not left without its document.
        q.fieldByName(QStringLiteral("NUMERO_CTRC")).setValue(Fretes->Q_Fretes->fieldByName(QStringLiteral("NUMERO_CTRC")).value());
        q.fieldByName(QStringLiteral("ID_FRETE_CTRC")).setValue(Fretes->Q_Fretes->fieldByName(QStringLiteral("ID_FRETE_CTRC")).value());
    }
}

// Last step before a manifest row is posted: it settles the number and then stamps new rows. It
// works on whatever the dialog left in the fields, so it also covers the save made inside
// InsereNotas.
void TF_ManifestoCarga::Q_ManifestoCargaBeforePost(dataset::Query& q)
{
    const bool novo = q.state() == dataset::State::Insert;
    // The number shown when the editor opened is checked again in the save: another clerk may
    // have saved a manifest with it since.
    auto& numero = q.fieldByName(QStringLiteral("NUMERO_MANIFESTO"));
    // An existing manifest is checked only when its number was edited: 120 left as 120 skips the
    // query, 120 changed to 125 goes through it.
    if (novo || numero.value() != numero.oldValue()) {
        const sales_invoices::NumeroManifesto n = sales_invoices::ConfirmaNumeroManifesto(
            Database1(), q.fieldByName(QStringLiteral("ID_MANIFESTO_CARGA")).value(), numero.value(), novo);
        // A refused number ends the post here, after the message, so nothing below is stamped and
        // the user can type another.
        if (n.recusado) {
            ui::error(QString::fromUtf8("O número %1 já é de outro manifesto. Informe outro número.").arg(numero.asString()));
            platform::silentAbort();
        }
        if (n.trocado) {
            // The old text must be taken before setValue, because the message quotes both numbers.
            // If 57 was shown and the check returned 58, the user reads that 57 was used and that
            // 58 will be recorded.
            const QString anterior = numero.asString();
            numero.setValue(n.numero);
            ui::information(QString::fromUtf8("O número %1 já foi usado por outro manifesto. O manifesto será gravado com o número %2.")
                                .arg(anterior, numero.asString()));
        }
    }
    // Changes stop here, so an edited manifest keeps its situation, company and issuing user. Only
    // a new row starts as G, under the company chosen in the box.
    if (!novo || q.fieldByName(QStringLiteral("ID_MANIFESTO_CARGA")).isNull())
        return;
    q.fieldByName(QStringLiteral("SITUACAO")).setValue(QStringLiteral("G"));
    q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaEscolhida());
    q.fieldByName(QStringLiteral("USUARIO_EMISSAO")).setValue(UsuarioAtual());
}

// The dialog lives only for this call and edits the list's own query, with no copy of the row. The
// list is reread whether the user saved or gave up, so it shows what the table holds.
void TF_ManifestoCarga::AbreDetalhe(int modo)
{
    TF_ManifestoCargaDetalhe detalhe(*this);
    if (modo == kNovo)
        detalhe.NovoRegistro(*Q_ManifestoCarga);
    else if (modo == kAltera)
        detalhe.AlteraRegistro(*Q_ManifestoCarga);
    else
        detalhe.ExcluiRegistro(*Q_ManifestoCarga);
    Atualizar();
}

void TF_ManifestoCarga::B_NovoClick() { AbreDetalhe(kNovo); }

void TF_ManifestoCarga::B_AlteraClick()
{
    // With no current row there is nothing to hand to the dialog, so an empty or closed list
    // ignores the command.
    if (Q_ManifestoCarga->isActive() && !Q_ManifestoCarga->isEmpty())
        AbreDetalhe(kAltera);
}

void TF_ManifestoCarga::B_ExcluiClick()
{
    if (Q_ManifestoCarga->isActive() && !Q_ManifestoCarga->isEmpty())
        AbreDetalhe(kExclui);
}

void TF_ManifestoCarga::B_CancelarClick()
{
    if (Q_ManifestoCarga->isEmpty())
        return;
    // Cancelling keeps the row and only marks it, with the date from the database's clock. The
    // UPDATE goes past the cached query, which therefore knows nothing of it until Atualizar
    // reopens the list; answering no also ends in that reread, with no change made.
    if (ui::confirm(QStringLiteral("Deseja Realmente Cancelar o MANIFESTO ??")))
        Database1().execute(QStringLiteral("UPDATE TRELM_PEC.MANIFESTO_CARGA SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE,\n"
                                           "       USUARIO_CANCELAMENTO = :USUARIO WHERE ID_MANIFESTO_CARGA = :ID"),
                            param({{"USUARIO", UsuarioAtual()},
                                   {"ID", Q_ManifestoCarga->fieldByName(QStringLiteral("ID_MANIFESTO_CARGA")).value()}}));
    Atualizar();
}

void TF_ManifestoCarga::B_LiberarClick()
{
    if (Q_ManifestoCarga->isEmpty())
        return;
    // G is the letter BeforePost gives to a new manifest, so after the reread the button rules
    // treat this one as just generated.
    if (ui::confirm(QString::fromUtf8("Deseja Voltar o MANIFESTO para a Situação Gerada ??")))
        Database1().execute(QStringLiteral("UPDATE TRELM_PEC.MANIFESTO_CARGA SET SITUACAO = 'G' WHERE ID_MANIFESTO_CARGA = :ID"),
                            param({{"ID", Q_ManifestoCarga->fieldByName(QStringLiteral("ID_MANIFESTO_CARGA")).value()}}));
    Atualizar();
}

// Reads the rows, prints them and only then marks the manifest as printed. The mark is a separate
// UPDATE after the printer is closed, so a job that fails leaves the situation as it was.
void TF_ManifestoCarga::B_PrintClick()
{
    if (!Q_ManifestoCarga->isActive() || Q_ManifestoCarga->isEmpty())
        return;
    // Held before the job starts so that the UPDATE at the end names the manifest the printing
    // began with.
    const QVariant id = Q_ManifestoCarga->fieldByName(QStringLiteral("ID_MANIFESTO_CARGA")).value();
    // The report is selected by the manifest's freight document, not by the manifest's own key.
    // The rows are fetched before the printer is opened, so a failing query leaves no job to
    // close.
    const auto linhas = sales_invoices::Registros(Database1().execute(
        sales_invoices::SqlRelatorioManifesto(),
        param({{"ID_FRETE_CTRC", Q_ManifestoCarga->fieldByName(QStringLiteral("ID_FRETE_CTRC")).value()}})));
    const QString cidade = BuscaCampo("TRELM_FIS.EMPRESA", "CIDADE", "CODIGO_EMPRESA", "", EmpresaEscolhida()).toString();
    RDprint.open();
    bool saiu = false;
    try {
        // Only a job with rows that went out marks the manifest printed.
        if (sales_invoices::ImprimeRelatorioManifesto(RDprint, linhas, cidade, QDate::currentDate()) > 0)
            saiu = RDprint.setup();
    } catch (...) {
        // The printer must not stay open after an error, and the list is reread before the
        // exception goes on to the caller. Rethrowing also skips the UPDATE below.
        RDprint.close();
        Atualizar();
        throw;
    }
    RDprint.close();
    if (saiu)
        Database1().execute(QStringLiteral("UPDATE TRELM_PEC.MANIFESTO_CARGA SET SITUACAO = 'I' WHERE ID_MANIFESTO_CARGA = :ID"),
                            param({{"ID", id}}));
    Atualizar();
}

} // namespace trelm
