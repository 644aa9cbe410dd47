// The receivable editor's "Instruções" tab: the receivable's bank instructions, added, changed
// and deleted through the instruction dialog, whose save re-reads the receivable row so that
// what an instruction changed shows at once.
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "framework/forms/U_EntryGrid2.h"
#include "framework/trelm/Consultas.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/GradeLeitura.h"
#include "receivables/InstrucoesTituloReceber.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace trelm {


// Builds the tab once and installs the query's event handlers. The dialog works on this same
// Q_Instrucao, so the defaults, the checks before posting and the delete rule hold for whatever it
// does. PageControl1 must already have its pages, as the tab is found by position. Nothing is
// opened here; AbreInstrucoes does that for each receivable.
void TF_Titulo_Receber_Novo_Detalhe::criaInstrucoes()
{
    tsInstrucoes = PageControl1->widget(1);
    // Uses the receivable's own session, so instructions and receivable are read and written
    // through the same connection.
    Q_Instrucao = new dataset::Query(lista_.Q_Titulo_Receber->session(), this);
    Q_Instrucao->setObjectName(QStringLiteral("Q_Instrucao"));
    Q_Instrucao->setSql(receivables::SqlInstrucaoTitulo());
    Q_Instrucao->setUpdateSql(receivables::UpdateInstrucaoTitulo());
    Q_Instrucao->setCachedUpdates(true);
    auto* v = new QVBoxLayout(tsInstrucoes);
    DBGridInstrucao = receivables::GradeLeitura(
        Q_Instrucao, tsInstrucoes, "DBGridInstrucao",
        {{"SEQUENCIAL_INSTRUCAO_RECEBER", "Chave", 60}, {"DATA", "Data", 110, "dd/mm/yyyy hh:nn"}, {"USERNAME", "Usuário", 90},
         {"CODIGO_INSTRUCAO_COBRANCA", "Instrução", 60}, {"DESCRICAO", "Descrição", 200}, {"COMPLEMENTO", "Complemento", 100},
         {"OBSERVACAO_MOSTRAR", "Observação", 250}, {"NUMERO_REMESSA", "Remessa", 60}, {"SEQUENCIAL_RETORNO", "Retorno", 60},
         {"DATA_REMESSA", "Data Remessa", 80}, {"DATA_RETORNO", "Data Retorno", 80}, {"USUARIO_VISTO", "Usuário Visto", 90},
         {"DATA_VISTO", "Data Visto", 120}, {"USUARIO_APROVACAO", "Usuário Aprovação", 90}, {"DATA_APROVACAO", "Data Aprovação", 120},
         {"DATA_CRIACAO", "Data Criação", 120}});
    DBGridInstrucao->setToolTip(QStringLiteral("Duplo clique para mostrar a observação"));
    v->addWidget(DBGridInstrucao, 1);
    connect(DBGridInstrucao->model(), &ui::GridModel::titleClicked, this, [this](int c) { OrdenaGridPorColuna(DBGridInstrucao, c); });
    // The grid column holds a shortened note, so the double click is the way to read the whole
    // text.
    connect(DBGridInstrucao->view(), &QAbstractItemView::doubleClicked, this, ui::guarded([this] { DBGridInstrucaoDblClick(); }));
    auto* l = new QHBoxLayout();
    // Creates a button and places it in the row, so the order of the calls below is the order on
    // screen.
    const auto botao = [&](const char* nome, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), tsInstrucoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        l->addWidget(b);
        return b;
    };
    b_add_instrucao = botao("b_add_instrucao", "Adiciona");
    b_mod_Instrucao = botao("b_mod_Instrucao", "Modifica");
    b_del_instrucao = botao("b_del_instrucao", "Exclui");
    l->addStretch(1);
    v->addLayout(l);
    connect(b_add_instrucao, &QPushButton::clicked, this, ui::guarded([this] { b_add_instrucaoClick(); }));
    connect(b_mod_Instrucao, &QPushButton::clicked, this, ui::guarded([this] { b_mod_InstrucaoClick(); }));
    connect(b_del_instrucao, &QPushButton::clicked, this, ui::guarded([this] { b_del_instrucaoClick(); }));
    // The grid's menu: Insert adds, Ctrl+Del deletes, each while its button may.
    const auto item = [&](const char* nome, const char* texto, const QKeySequence& atalho, QPushButton* b) {
        auto* a = new QAction(QString::fromUtf8(texto), DBGridInstrucao);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(atalho);
        // The grid's inner view is what holds the focus, so the shortcut has to cover the children
        // of the grid as well as the grid itself.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        DBGridInstrucao->addAction(a);
        // The button pointer is captured by value because the connection outlives this call.
        // Clicking the button, and not calling its handler, keeps the guard and the enabled state
        // in force.
        connect(a, &QAction::triggered, this, [b] {
            if (b->isEnabled())
                b->click();
        });
    };
    item("AdicionaInstrucao", "Adiciona", QKeySequence(Qt::Key_Insert), b_add_instrucao);
    item("ExcluiInstrucao", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), b_del_instrucao);
    // This policy makes the context menu out of the actions attached to the grid, so the two items
    // above need no menu of their own.
    DBGridInstrucao->setContextMenuPolicy(Qt::ActionsContextMenu);

    // One dialog serves adding, changing and deleting. It holds references to both queries, so
    // they must not be replaced while it exists.
    F_Titulo_Receber_Novo_Detalhe_Instrucao = new TF_Titulo_Receber_Novo_Detalhe_Instrucao(*Q_Instrucao, *lista_.Q_Titulo_Receber, this);
    // Fills a new row as soon as it is opened, before the user types. The key is therefore known
    // before the row is saved, and the receivable's key ties the row to the one being edited.
    Q_Instrucao->afterInsert = [this](dataset::Query& o) {
        const auto poe = [&](const char* c, const QVariant& v) { o.fieldByName(QLatin1String(c)).setValue(v); };
        poe("SEQUENCIAL_INSTRUCAO_RECEBER", ProximoSequencial("trelm_fin.sq_instrucao_titulo"));
        poe("SEQUENCIAL_TITULO_RECEBER", valor("CHAVE"));
        // Oracle's UID gives the number of the connected database user; the name stored beside it
        // is for the grid.
        poe("USUARIO", o.session()->execute(QStringLiteral("SELECT UID FROM DUAL")).value(0, 0));
        poe("USERNAME", UsuarioAtual());
        // One reading serves both dates, so they start out equal. DATA may still change in the
        // dialog, whose FormShow cuts it to midnight for a new receivable, while DATA_CRIACAO
        // keeps the full time.
        const QDateTime agora = DataServidor();
        poe("DATA", agora);
        poe("DATA_CRIACAO", agora);
    };
    Q_Instrucao->beforePost = [this](dataset::Query& o) { AntesDeGravarInstrucao(o); };
    Q_Instrucao->afterPost = [this](dataset::Query&) { MostraCifraMoedaNacional(); };
    Q_Instrucao->beforeDelete = [](dataset::Query& o) {
        // A returned text is the reason the row must stay; aborting inside this event stops the
        // delete. An empty optional lets it go on.
        if (const std::optional<QString> motivo = receivables::ImpedeExclusaoInstrucao(*o.session(), o)) {
            ui::error(*motivo);
            platform::silentAbort();
        }
    };
    // What may be deleted or changed depends on the current row, so the buttons follow each move
    // as well as each opening.
    Q_Instrucao->afterScroll = [this](dataset::Query&) { EstadoBotoesInstrucao(); };
    Q_Instrucao->afterOpen = [this](dataset::Query&) { EstadoBotoesInstrucao(); };
}

void TF_Titulo_Receber_Novo_Detalhe::AbreInstrucoes()
{
    // Closed first so that the new key takes effect: the rows are read again for the receivable
    // now in the editor.
    Q_Instrucao->close();
    Q_Instrucao->setParam(QStringLiteral("CHAVE"), valor("CHAVE"), db::FieldType::Float);
    Q_Instrucao->open();
    EstadoBotoesInstrucao();
}

void TF_Titulo_Receber_Novo_Detalhe::EstadoBotoesInstrucao()
{
    // The query events can call this while the editor is still being put together, hence the test
    // of both pointers.
    if (!Q_Instrucao || !MainTable)
        return;
    b_del_instrucao->setEnabled(receivables::InstrucaoExcluivel(*Q_Instrucao));
    // The setting is read as a number: 0, an empty text or one that is not a number means no
    // approval step.
    b_mod_Instrucao->setEnabled(receivables::InstrucaoModificavel(*Q_Instrucao, BuscaConfig("aprovacao_pagamento").toInt() != 0));
}

// Last gate before an instruction is stored, for new and changed rows alike. Each refusal tells
// the user why and then aborts, which keeps the post from going ahead; later checks count on the
// earlier ones having left the method.
void TF_Titulo_Receber_Novo_Detalhe::AntesDeGravarInstrucao(dataset::Query& o)
{
    TF_Titulo_Receber_Novo_Detalhe_Instrucao& d = *F_Titulo_Receber_Novo_Detalhe_Instrucao;
    const auto para = [&d] {
        // The focus is moved only when the code edit is on screen, since a post need not come from
        // the open dialog.
        if (d.DBEdit1->isVisible())
            d.DBEdit1->setFocus();
        platform::silentAbort();
    };
    const QVariant codigo = o.fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).value();
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
        ui::error(QString::fromUtf8(receivables::kInformeInstrucao));
        para();
    }
    // DBEdit1Exit checks permission too, but it returns at once for a row that is not new, so a
    // changed row gets its check here.
    const receivables::InstrucaoCobranca i = receivables::LeInstrucaoCobranca(*o.session(), codigo, false);
    if (!i.permitida) {
        ui::information(receivables::MensagemInstrucaoNaoPermitida(UsuarioAtual(), i.descricao));
        platform::silentAbort();
    }
    if (i.campoModificacao == QLatin1String("I")) {
        ui::messageBox(receivables::MensagemInstrucaoDeEspecie(), QStringLiteral(".:: Atenção ::."), ui::Icon::Warning, ui::Ok);
        platform::silentAbort();
    }
    // The grid's column takes the first 250 characters: for a note of 600, the other 350 are seen
    // only in the viewer, which reads OBSERVACAO.
    o.fieldByName(QStringLiteral("OBSERVACAO_MOSTRAR")).setValue(o.fieldByName(QStringLiteral("OBSERVACAO")).asString().left(250));
    if (!o.fieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV")).value().isNull()) {
        ui::error(QString::fromUtf8(receivables::kInstrucaoDeDevolucao));
        platform::silentAbort();
    }
    // A disabled edit means the instruction takes no complement or the row already existed, so
    // none is asked for. A masked complement left incomplete has been stored as null by the dialog
    // and is refused here.
    if (d.edtComplemento->isEnabled() && d.edtComplemento->isVisible()
        && o.fieldByName(QStringLiteral("COMPLEMENTO")).asString().trimmed().isEmpty()) {
        ui::error(QString::fromUtf8(receivables::kInformeComplementoInstrucao));
        platform::silentAbort();
    }
}

// Brings the editor in line with the instructions now present: one that acts on field L locks the
// local company, one on field T locks the discount. Deleting the last such instruction unlocks
// them again.
void TF_Titulo_Receber_Novo_Detalhe::AposInstrucao()
{
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    // Reloading or saving can leave the receivable in Browse; it goes back to edit so that the
    // user can carry on.
    if (MainTable->state() == dataset::State::Browse)
        MainTable->edit();
}

// Saves pending changes of the receivable, runs the dialog for a new row, then refreshes what
// depends on the result. The order matters, because committing an instruction reads the receivable
// again and unsaved edits should be stored by then.
void TF_Titulo_Receber_Novo_Detalhe::b_add_instrucaoClick()
{
    dataset::Query& t = *MainTable;
    if (t.state() == dataset::State::Edit || t.state() == dataset::State::Insert) {
        // A return title is not saved at this point, and neither is a record without changes.
        if (!TituloDevolucao() && RegistroAlterado(&t))
            Grava();
        if (t.state() == dataset::State::Browse)
            t.edit();
    }
    TF_Titulo_Receber_Novo_Detalhe_Instrucao& d = *F_Titulo_Receber_Novo_Detalhe_Instrucao;
    // The dialog is shared, so each action sets the callback before using it. The amount tested
    // further down is read after the dialog, when this refresh has brought in the new value.
    d.OnCommit = [this](bool) { AtualizaTituloReceber(); };
    d.NovoRegistro(*Q_Instrucao);
    // A full abatement leaves nothing open: the list looks for its titles again when closed.
    if (valor("VALOR_ATUALIZADO").toDouble() == 0)
        gerou_abatimento_integral = 1;
    AposInstrucao();
    EstadoBotoesInstrucao();
}

// Like adding, but an open receivable is saved whether or not it changed. AposInstrucao is not
// called: the dialog leaves just the note editable on an existing row, so the locks on company and
// discount cannot change.
void TF_Titulo_Receber_Novo_Detalhe::b_mod_InstrucaoClick()
{
    dataset::Query& t = *MainTable;
    if (t.state() == dataset::State::Edit || t.state() == dataset::State::Insert) {
        Grava();
        if (t.state() == dataset::State::Browse)
            t.edit();
    }
    TF_Titulo_Receber_Novo_Detalhe_Instrucao& d = *F_Titulo_Receber_Novo_Detalhe_Instrucao;
    d.OnCommit = [this](bool) { AtualizaTituloReceber(); };
    d.AlteraRegistro(*Q_Instrucao);
    if (t.state() == dataset::State::Browse)
        t.edit();
    EstadoBotoesInstrucao();
}

// Asks two questions before deleting: may this user delete instructions at all, and may they
// handle this particular code. A refusal returns without touching the row. Rules about the row
// itself are applied afterwards by the query's beforeDelete.
void TF_Titulo_Receber_Novo_Detalhe::b_del_instrucaoClick()
{
    if (!receivables::PermiteExcluirInstrucoes(*Q_Instrucao->session())) {
        ui::information(QString::fromUtf8(receivables::kSemPermissaoExcluirInstrucao));
        return;
    }
    const receivables::InstrucaoCobranca i =
        receivables::LeInstrucaoCobranca(*Q_Instrucao->session(), Q_Instrucao->fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).value(), false);
    if (!i.permitida) {
        ui::information(receivables::MensagemExclusaoInstrucaoNaoPermitida(UsuarioAtual()));
        return;
    }
    TF_Titulo_Receber_Novo_Detalhe_Instrucao& d = *F_Titulo_Receber_Novo_Detalhe_Instrucao;
    d.OnCommit = [this](bool) { AtualizaTituloReceber(); };
    d.ExcluiRegistro(*Q_Instrucao);
    // The deleted instruction may have been the one that locked the company or the discount, so
    // the locks are worked out again.
    AposInstrucao();
    EstadoBotoesInstrucao();
}

void TF_Titulo_Receber_Novo_Detalhe::DBGridInstrucaoDblClick()
{
    // A closed or empty query has no current row to read a note from.
    if (!Q_Instrucao->isActive() || Q_Instrucao->isEmpty())
        return;
    const QString observacao = Q_Instrucao->fieldByName(QStringLiteral("OBSERVACAO")).asString();
    if (observacao.isEmpty())
        return;
    // The viewer lives on the stack and is gone when the modal call returns; it gets the text and
    // not the query.
    TF_Titulo_Receber_Novo_Observacao_Instrucao viewer(observacao, this);
    ui::showModal(viewer);
}

} // namespace trelm
