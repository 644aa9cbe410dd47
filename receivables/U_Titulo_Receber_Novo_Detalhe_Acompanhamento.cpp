// The receivable editor's notes ("Observações", rows of cooperative installations, saved with
// the receivable) and collection comments ("Comentários", each saved by the follow-up dialog).
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "framework/forms/U_EntryGrid2.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/AcompanhamentoTituloReceber.h"
#include "receivables/U_Acompanhamento_Titulo_Receber.h"
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace trelm {

namespace {
// Field name and format are read as Latin-1, so they must stay plain ASCII, while the title is
// read as UTF-8 so that accents such as "Série" survive. Leaving out the format gives the column
// an empty one.
ui::GridColumn coluna(const char* campo, const char* titulo, int largura, bool leitura, const char* formato = "")
{
    ui::GridColumn c;
    c.fieldName = QString::fromLatin1(campo);
    c.title = QString::fromUtf8(titulo);
    c.readOnly = leitura;
    c.width = largura;
    c.displayFormat = QString::fromLatin1(formato);
    return c;
}
// Each new button is written back through the address in the list, so the member pointers are
// usable only after this call; that is why the connects come later. The buttons belong to the tab
// page, while the returned layout has no parent until the caller adds it to its own. Turning
// autoDefault off keeps Enter in a dialog from pressing one of them.
QHBoxLayout* botoes(QWidget* aba, std::initializer_list<std::pair<QPushButton**, const char*>> lista)
{
    auto* l = new QHBoxLayout();
    for (const auto& [b, texto] : lista) {
        *b = new QPushButton(QString::fromUtf8(texto), aba);
        (*b)->setAutoDefault(false);
        l->addWidget(*b);
    }
    l->addStretch(1);
    return l;
}
// Text made only of spaces counts as empty too; "0" does not.
bool vazio(const dataset::Query& q, const char* c) { return q.fieldByName(QLatin1String(c)).asString().trimmed().isEmpty(); }
} // namespace

// Builds both tabs and their queries but opens neither: AbreObservacoes and AbreComentarios do
// that once the receivable is known. tsObservacoes must already point at its page, because only
// tsComentarios is looked up here.
void TF_Titulo_Receber_Novo_Detalhe::criaAcompanhamento()
{
    db::Session* s = lista_.Q_Titulo_Receber->session();
    Q_Observacao = new dataset::Query(s, this);
    Q_Observacao->setObjectName(QStringLiteral("Q_Observacao"));
    Q_Observacao->setSql(receivables::SqlObservacaoTitulo());
    Q_Observacao->setUpdateSql(receivables::UpdateObservacaoTitulo());
    // Posted rows wait in memory until applyUpdates, which lets the notes be written together with
    // the receivable rather than row by row.
    Q_Observacao->setCachedUpdates(true);
    auto* v = new QVBoxLayout(tsObservacoes);
    auto* mo = new ui::GridModel(Q_Observacao, this);
    mo->addColumn(coluna("OBSERVACAO1", "Dia", 80, false));
    mo->addColumn(coluna("OBSERVACAO2", "Nota Nº", 90, false));
    mo->addColumn(coluna("OBSERVACAO3", "Série", 60, false));
    mo->addColumn(coluna("OBSERVACAO4", "Valor", 110, false, "##,###,##0.00"));
    DBGridObservacao = new ui::DataGrid(mo, tsObservacoes);
    DBGridObservacao->setObjectName(QStringLiteral("DBGridObservacao"));
    DBGridObservacao->applyWidths();
    connect(mo, &ui::GridModel::titleClicked, this, [this](int c) { OrdenaGridPorColuna(DBGridObservacao, c); });
    v->addWidget(DBGridObservacao, 1);
    v->addLayout(botoes(tsObservacoes, {{&b_add_observacao, "Adiciona"}, {&b_mod_observacao, "Modifica"}, {&b_del_observacao, "Exclui"}}));
    connect(b_add_observacao, &QPushButton::clicked, this, ui::guarded([this] { b_add_observacaoClick(); }));
    connect(b_mod_observacao, &QPushButton::clicked, this, ui::guarded([this] {
        Q_Observacao->edit();
        DBGridObservacao->view()->setFocus();
    }));
    connect(b_del_observacao, &QPushButton::clicked, this, ui::guarded([this] { b_del_observacaoClick(); }));
    // A new row gets its key and its receivable before the user types anything, so neither depends
    // on what is entered in the grid. A row that is later dropped has still used up its sequence
    // number.
    Q_Observacao->afterInsert = [this](dataset::Query& o) {
        o.fieldByName(QStringLiteral("ID_TITULO_RECEBER_OBSERVACAO")).setValue(ProximoSequencial("trelm_fin.sq_titulo_receber_observacao"));
        o.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(valor("CHAVE"));
    };
    // A row without its day or its value is no note.
    Q_Observacao->afterPost = [](dataset::Query& o) {
        // With day "05" and a blank value the row is posted and then removed at once, even if the
        // note number and series were filled in. Doing this after the post lets GravaObservacoes
        // post a half-typed row and then apply the updates without writing it.
        if (vazio(o, "OBSERVACAO1") || vazio(o, "OBSERVACAO4"))
            o.remove();
    };

    // The page is found by position, so inserting or moving a tab before it means changing this
    // index.
    tsComentarios = PageControl1->widget(9);
    Q_Comentario = new dataset::Query(s, this);
    Q_Comentario->setObjectName(QStringLiteral("Q_Comentario"));
    Q_Comentario->setSql(receivables::SqlComentarioTitulo());
    Q_Comentario->setUpdateSql(receivables::UpdateComentarioTitulo());
    Q_Comentario->setCachedUpdates(true);
    // The grid shows the comment's text, also for a comment just written and not yet read back.
    Q_Comentario->addCalculatedField(QStringLiteral("COMENTARIO_MOSTRAR"), db::FieldType::String, receivables::kTamanhoComentarioGrid);
    // The cut is made after TextoComentario has converted the stored value, so the limit counts
    // characters of readable text and matches the size declared for the calculated field.
    Q_Comentario->onCalcFields = [](dataset::Query& c) {
        c.fieldByName(QStringLiteral("COMENTARIO_MOSTRAR"))
            .setValue(receivables::TextoComentario(c.fieldByName(QStringLiteral("COMENTARIO")).asString())
                          .left(receivables::kTamanhoComentarioGrid));
    };
    auto* vc = new QVBoxLayout(tsComentarios);
    auto* mc = new ui::GridModel(Q_Comentario, this);
    mc->addColumn(coluna("DATA_OCORRENCIA", "Data", 120, true, "dd/mm/yyyy hh:nn"));
    mc->addColumn(coluna("COMENTARIO_MOSTRAR", "Comentário", 400, true));
    mc->addColumn(coluna("DATA_PROX_OCORRENCIA", "Próx. Acompanhamento", 110, true, "dd/mm/yyyy"));
    mc->addColumn(coluna("USUARIO", "Usuário", 90, true));
    // Nothing is typed into this grid; comments change through the follow-up dialog, where the
    // button handlers apply their checks first.
    mc->setReadOnly(true);
    DBGridComentario = new ui::DataGrid(mc, tsComentarios);
    DBGridComentario->setObjectName(QStringLiteral("DBGridComentario"));
    DBGridComentario->setToolTip(QStringLiteral("Duplo clique para visualizar o comentário"));
    DBGridComentario->applyWidths();
    vc->addWidget(DBGridComentario, 1);
    vc->addLayout(botoes(tsComentarios, {{&b_add_adiciona, "Adiciona"}, {&b_Mod_Comentario, "Modifica"}, {&b_Del_comentario, "Exclui"}}));
    b_Mod_Comentario->setToolTip(QString::fromUtf8("O comentário só poderá ser alterado pelo mesmo usuário que criou."));
    b_Del_comentario->setToolTip(QString::fromUtf8("A exclusão só será possível caso os paramêtros de venda estejam configurados."));
    connect(b_add_adiciona, &QPushButton::clicked, this, ui::guarded([this] { b_add_adicionaClick(); }));
    connect(b_Mod_Comentario, &QPushButton::clicked, this, ui::guarded([this] { b_Mod_ComentarioClick(); }));
    connect(b_Del_comentario, &QPushButton::clicked, this, ui::guarded([this] { b_Del_comentarioClick(); }));
    // A double click takes the same path as "Modifica", so the author check holds for it as well.
    connect(DBGridComentario->view(), &QAbstractItemView::doubleClicked, this, ui::guarded([this] { b_Mod_ComentarioClick(); }));
    // These values are in place before the dialog's own input. The USUARIO stored here is what
    // b_Mod_ComentarioClick and b_Del_comentarioClick later compare with the current user, and the
    // occurrence time comes from the local machine's clock.
    Q_Comentario->afterInsert = [this](dataset::Query& c) {
        const auto poe = [&](const char* n, const QVariant& v) { c.fieldByName(QLatin1String(n)).setValue(v); };
        poe("ID_COMENTARIO_TITULO_RECEBER", ProximoSequencial("TRELM_FIN.SQ_COMENTARIO_TITULO_RECEBER"));
        poe("DATA_OCORRENCIA", QDateTime::currentDateTime());
        poe("USUARIO", UsuarioAtual());
        poe("SEQUENCIAL_TITULO_RECEBER", valor("CHAVE"));
    };
}

void TF_Titulo_Receber_Novo_Detalhe::AbreObservacoes()
{
    // The query is closed first so that the next open runs with the new CHAVE instead of keeping
    // the rows of the previous receivable.
    Q_Observacao->close();
    Q_Observacao->setParam(QStringLiteral("CHAVE"), valor("CHAVE"), db::FieldType::Float);
    Q_Observacao->open();
}

void TF_Titulo_Receber_Novo_Detalhe::AbreComentarios()
{
    Q_Comentario->close();
    Q_Comentario->setParam(QStringLiteral("CHAVE"), valor("CHAVE"), db::FieldType::Float);
    Q_Comentario->open();
}

// Does nothing if the notes were never opened. It starts no transaction and does not call
// commitUpdates, unlike b_del_observacaoClick, so a caller that needs either must do it itself.
void TF_Titulo_Receber_Novo_Detalhe::GravaObservacoes()
{
    if (!Q_Observacao->isActive())
        return;
    // A row still being typed is posted first; otherwise it would be missing from the updates
    // applied below, and the afterPost test would not have seen it.
    if (Q_Observacao->state() != dataset::State::Browse)
        Q_Observacao->post();
    Q_Observacao->applyUpdates();
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_observacaoClick()
{
    dataset::Query& t = *MainTable;
    // A receivable still being inserted is saved first so that the note has a stored parent to
    // refer to. A return of goods is not saved here.
    if (t.state() == dataset::State::Insert) {
        if (!TituloDevolucao())
            Grava();
        // Saving can leave the table in browse state, so it is put back into edit for the user to
        // carry on.
        if (t.state() == dataset::State::Browse)
            t.edit();
    }
    if (!Q_Observacao->isActive())
        AbreObservacoes();
    Q_Observacao->append();
    DBGridObservacao->view()->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_del_observacaoClick()
{
    if (!Q_Observacao->isActive() || Q_Observacao->isEmpty())
        return;
    // The deletion reaches the database at once, without waiting for the receivable to be saved.
    // commitUpdates comes after the commit, so the cache treats the change as done only when the
    // database has kept it.
    db::TransactionScope t(*Q_Observacao->session());
    Q_Observacao->remove();
    Q_Observacao->applyUpdates();
    t.commit();
    Q_Observacao->commitUpdates();
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_adicionaClick()
{
    if (!Q_Comentario->isActive())
        AbreComentarios();
    F_Acompanhamento_Titulo_Receber->NovoRegistro(*Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::b_Mod_ComentarioClick()
{
    if (!Q_Comentario->isActive() || Q_Comentario->isEmpty())
        return;
    // The comparison is exact, including case: a comment by "MARIA" is not open to a user known as
    // "Maria".
    if (Q_Comentario->fieldByName(QStringLiteral("USUARIO")).asString() != UsuarioAtual()) {
        ui::messageBox(QString::fromUtf8(receivables::kComentarioDeOutroUsuario), QStringLiteral("Mensagem do Sistema"),
                       ui::Icon::Information, ui::Ok);
        return;
    }
    F_Acompanhamento_Titulo_Receber->AlteraRegistro(*Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::b_Del_comentarioClick()
{
    if (!Q_Comentario->isActive() || Q_Comentario->isEmpty())
        return;
    // The rights are read again at each click for the receivable's company, so a changed parameter
    // takes effect without reopening the editor. Authorship is only one input;
    // PodeExcluirComentario makes the decision.
    const receivables::DireitosComentario d = receivables::LeDireitosComentario(*Q_Comentario->session(), valor("CODIGO_EMPRESA"));
    const bool proprio = Q_Comentario->fieldByName(QStringLiteral("USUARIO")).asString() == UsuarioAtual();
    if (!receivables::PodeExcluirComentario(d, proprio)) {
        ui::messageBox(receivables::MensagemExclusaoComentarioRecusada(), QStringLiteral("Mensagem do Sistema"), ui::Icon::Information,
                       ui::Ok);
        return;
    }
    F_Acompanhamento_Titulo_Receber->ExcluiRegistro(*Q_Comentario, true, 0);
}

} // namespace trelm
