/*
 * Builds a dialog that edits one row of a query handed in by the caller, and a small read-only
 * viewer for a long note. A code typed or picked ends in DBEdit1Exit, which looks it up, writes
 * the description and reshapes the complement edit to suit that code. The complement has no field
 * binding, so a text listener carries it into the row. FormShow must run for each opening, because
 * it decides which edits are enabled and forgets the code prepared last time.
 */
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "receivables/InstrucoesTituloReceber.h"

#include <QAction>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {
bool editando(const dataset::Query& q) { return q.state() == dataset::State::Insert || q.state() == dataset::State::Edit; }
} // namespace

// Both queries are kept by reference, so the caller must keep them alive as long as the dialog.
// The date, code, description and note are bound to fields of the instruction query; the
// receivable is consulted just for its state.
TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(dataset::Query& instrucoes,
                                                                                   dataset::Query& titulo, QWidget* parent)
    : TF_DetailGrid2(parent)
    , instrucoes_(instrucoes)
    , titulo_(titulo)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"));
    setWindowTitle(QString::fromUtf8("Detalhes Instrução"));
    resize(560, 320);
    auto* f = new QFormLayout(Corpo);
    DBDateEdit1 = new QDateEdit(Corpo);
    DBDateEdit1->setObjectName(QStringLiteral("DBDateEdit1"));
    DBDateEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Data"), DBDateEdit1);
    DBEdit1 = new QLineEdit(Corpo);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    b_instrucao = new QPushButton(QStringLiteral("..."), Corpo);
    b_instrucao->setObjectName(QStringLiteral("b_instrucao"));
    // In a dialog, Enter presses an auto-default button, which here would open the search while
    // the user is typing.
    b_instrucao->setAutoDefault(false);
    b_instrucao->setFixedWidth(28);
    DBText1 = new QLineEdit(Corpo);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setReadOnly(true);
    // Tab passes over the description, which is filled by the lookup.
    DBText1->setFocusPolicy(Qt::NoFocus);
    auto* linha = new QWidget(Corpo);
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(DBEdit1);
    l->addWidget(b_instrucao);
    l->addWidget(DBText1, 1);
    f->addRow(QString::fromUtf8("Instrução"), linha);
    edtComplemento = new QLineEdit(Corpo);
    edtComplemento->setObjectName(QStringLiteral("edtComplemento"));
    f->addRow(QStringLiteral("Complemento"), edtComplemento);
    DBMemo1 = new QPlainTextEdit(Corpo);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    f->addRow(QString::fromUtf8("Observação"), DBMemo1);

    ui::FieldBinding::dateEdit(DBDateEdit1, &instrucoes_, QStringLiteral("DATA"));
    ui::FieldBinding::numericEdit(DBEdit1, &instrucoes_, QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"));
    ui::FieldBinding::lineEdit(DBText1, &instrucoes_, QStringLiteral("DESCRICAO"));
    ui::FieldBinding::memo(DBMemo1, &instrucoes_, QStringLiteral("OBSERVACAO"));
    // The mask changes with the instruction: every change of the edit is the complement.
    connect(edtComplemento, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // Writes to the field only for a new row with a typeable complement. With a mask such as
        // 99/99, the half-typed 12/ is stored as null, so the check before posting sees it as
        // missing; 12/34 is stored as text.
        if (editando(instrucoes_) && instrucoes_.state() == dataset::State::Insert && !edtComplemento->isReadOnly())
            instrucoes_.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(
                edtComplemento->inputMask().isEmpty() || edtComplemento->hasAcceptableInput() ? QVariant(texto) : QVariant());
    });
    connect(b_instrucao, &QPushButton::clicked, this, ui::guarded([this] { b_instrucaoClick(); }));
    auto* f3 = new QAction(DBEdit1);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    // F3 works just while the code edit itself has the focus. It clicks the button instead of
    // calling the handler, so the button's enabled state and its guard apply.
    f3->setShortcutContext(Qt::WidgetShortcut);
    DBEdit1->addAction(f3);
    connect(f3, &QAction::triggered, this, [this] {
        if (b_instrucao->isEnabled())
            b_instrucao->click();
    });
    DefineOnExit(DBEdit1, [this](QWidget*) { DBEdit1Exit(); });
    FirstTabField = DBEdit1;
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow()
{
    TF_DetailGrid2::FormShow();
    const bool nova = instrucoes_.state() == dataset::State::Insert;
    // On an existing row these are disabled and the note alone can be changed, so code and
    // complement stay as they were first saved.
    for (QWidget* w : std::initializer_list<QWidget*>{DBDateEdit1, DBEdit1, edtComplemento, DBText1, b_instrucao})
        w->setEnabled(nova);
    // The date is the server's; it is typed only while the receivable itself is not being edited.
    if (titulo_.state() == dataset::State::Insert && nova)
        instrucoes_.fieldByName(QStringLiteral("DATA")).setValue(QDateTime(DataServidor().date(), QTime(0, 0)));
    // Comes after the loop, which would otherwise enable the date again for a new row.
    if (editando(titulo_))
        DBDateEdit1->setEnabled(false);
    // Forgetting the code makes the next exit from the code edit set up the complement afresh,
    // even for the same code as in the last opening.
    preparada_ = QVariant();
    // A mask left from an earlier instruction would filter the stored text, so it is dropped
    // before the text is loaded.
    edtComplemento->setInputMask(QString());
    edtComplemento->setReadOnly(false);
    edtComplemento->setText(instrucoes_.fieldByName(QStringLiteral("COMPLEMENTO")).asString());
    (nova ? static_cast<QWidget*>(DBEdit1) : static_cast<QWidget*>(DBMemo1))->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick()
{
    DBEdit1->setFocus();
    TF_PesquisaGlobal pesquisa(this);
    pesquisa.Query.setSql(QStringList{receivables::SqlPesquisaInstrucaoCobranca()});
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    const QVariant escolhido = pesquisa.Open();
    // A null choice leaves the row untouched, without starting an edit.
    if (escolhido.isNull())
        return;
    if (!editando(instrucoes_))
        instrucoes_.edit();
    instrucoes_.fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).setValue(escolhido);
    // The code was set through its field, so the lookup is run here directly to fill the
    // description and the complement.
    DBEdit1Exit();
}

// Checks the code of a new row and prepares the complement for it. The two refusals have no return
// of their own: they count on silentAbort to leave the method before anything is stored.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit()
{
    if (instrucoes_.state() != dataset::State::Insert)
        return;
    const QVariant codigo = instrucoes_.fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).value();
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
        edtComplemento->clear();
        // Follows the clear because, with no mask, the text listener would have stored an empty
        // string; the field must end up null.
        instrucoes_.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(QVariant());
        preparada_ = QVariant();
        return;
    }
    const receivables::InstrucaoCobranca i = receivables::LeInstrucaoCobranca(Database1(), codigo, true);
    if (!i.existe) {
        ui::error(QString::fromUtf8(receivables::kInstrucaoInvalida));
        DBEdit1->setFocus();
        platform::silentAbort();
    }
    if (!i.permitida) {
        ui::information(receivables::MensagemInstrucaoNaoPermitida(UsuarioAtual(), i.descricao));
        platform::silentAbort();
    }
    instrucoes_.fieldByName(QStringLiteral("DESCRICAO")).setValue(i.descricao);
    // Leaving the code again without changing it keeps what was typed in the complement.
    if (preparada_.isValid() && preparada_ == codigo)
        return;
    // Remembered only after the code has passed both checks. Going from code 5 to 9 sets the
    // complement up again; leaving 9 a second time stops at the test above.
    preparada_ = codigo;
    const receivables::ComplementoInstrucao c = receivables::ComplementoDaInstrucao(i);
    // The old mask goes before the text is cleared and the new mask comes last, so nothing typed
    // for the former instruction is fitted into the new format.
    edtComplemento->setInputMask(QString());
    edtComplemento->clear();
    edtComplemento->setReadOnly(false);
    edtComplemento->setInputMask(c.mascara);
    if (c.complemento) {
        edtComplemento->setText(*c.complemento);
        // Written directly, since the listener would store null for a preset text that does not
        // satisfy the mask.
        instrucoes_.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(*c.complemento);
    } else {
        instrucoes_.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(QVariant());
    }
    edtComplemento->setReadOnly(c.somenteLeitura);
    // The enabled state is also a rule for saving: AntesDeGravarInstrucao demands a complement
    // only while this edit is enabled and visible.
    edtComplemento->setEnabled(c.habilitado);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::B_NovoClick()
{
    // Moves the focus before the base class acts, so entry of the next row begins at the code and
    // not in the control last used.
    DBEdit1->setFocus();
    TF_DetailGrid2::B_NovoClick();
}

// Shows the text it is given and needs no query. The OK button is relabelled as the way out, and
// Cancel is hidden because there is nothing to discard.
TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(const QString& observacao, QWidget* parent)
    : TFilter(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Observacao_Instrucao"));
    setWindowTitle(QString::fromUtf8("Observação Instrução"));
    resize(480, 300);
    B_OK->setText(QStringLiteral("&Sair"));
    B_Cancela->setVisible(false);
    DBMemo1 = new QPlainTextEdit(Corpo);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setPlainText(observacao);
    // Up to 500 characters the note fits; a longer one scrolls.
    DBMemo1->setVerticalScrollBarPolicy(observacao.size() > 500 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A plain text edit wraps at its width by default, so long lines need no sideways scrolling.
    DBMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    (new QVBoxLayout(Corpo))->addWidget(DBMemo1);
}

} // namespace trelm
