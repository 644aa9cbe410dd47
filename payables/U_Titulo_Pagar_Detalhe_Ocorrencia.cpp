/*
 * Edits one occurrence of a payable in the query its caller supplies, and shows an occurrence's
 * text in a separate read-only window. Bound edits write to the query's current row, while the
 * complement goes through its own handler because its mask changes with the type. Leaving the type
 * edit, or choosing a type in the search, leads to the same step: the type is read from the
 * database, refused if the user may not use it, and otherwise decides the complement's mask,
 * colour and text. Showing the window forgets the type prepared before.
 */
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/ControlesDesenhados.h"
#include "payables/OcorrenciasTituloPagar.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelm {

// Both queries are held by reference and must outlive the window. The occurrences are edited
// through it; the payable is only read, for its title numbers.
TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(dataset::Query& ocorrencias, dataset::Query& titulo,
                                                                       QWidget* parent)
    : TF_DetailGrid2(parent)
    , ocorrencias_(ocorrencias)
    , titulo_(titulo)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    setWindowTitle(QStringLiteral("Detalhes Ocorrências"));
    resize(560, 320);
    using payables::desenho::botao;
    using payables::desenho::edit;
    using payables::desenho::leitura;
    auto* f = new QFormLayout(Corpo);
    DBDateEdit1 = new QDateEdit(Corpo);
    DBDateEdit1->setObjectName(QStringLiteral("DBDateEdit1"));
    DBDateEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DBDateEdit1->setEnabled(false);
    f->addRow(QStringLiteral("Data"), DBDateEdit1);
    DBEdit1 = edit(Corpo, "DBEdit1");
    b_ocorrencia = botao(Corpo, "b_ocorrencia");
    b_ocorrencia->setAutoDefault(false);
    DBText1 = leitura(Corpo, "DBText1");
    f->addRow(QStringLiteral("Ocorrência"), payables::desenho::linha(Corpo, {DBEdit1, b_ocorrencia, DBText1}));
    AdrockMaskEdit1 = edit(Corpo, "AdrockMaskEdit1");
    f->addRow(QStringLiteral("Complemento"), AdrockMaskEdit1);
    DBMemo1 = new QPlainTextEdit(Corpo);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    // The column holds 1024 characters: a longer text would fail the save.
    payables::desenho::LimitaMemo(DBMemo1, 1024);
    f->addRow(QStringLiteral("Observação"), DBMemo1);

    ui::FieldBinding::dateEdit(DBDateEdit1, &ocorrencias_, QStringLiteral("DATA"));
    ui::FieldBinding::numericEdit(DBEdit1, &ocorrencias_, QStringLiteral("ID_OCORRENCIA_PAGAR"));
    ui::FieldBinding::lineEdit(DBText1, &ocorrencias_, QStringLiteral("DESCRICAO_OCORRENCIA"));
    ui::FieldBinding::memo(DBMemo1, &ocorrencias_, QStringLiteral("OBSERVACAO"));
    // A plain edit: every change is the complement. A date is kept as its eight digits, without
    // the mask's slashes.
    connect(AdrockMaskEdit1, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // Text set by code also raises this signal, for example when FormShow() clears the edit.
        // Outside Insert and Edit it is ignored, so merely showing a row does not change it.
        if (ocorrencias_.state() != dataset::State::Insert && ocorrencias_.state() != dataset::State::Edit)
            return;
        QString complemento = texto;
        if (!AdrockMaskEdit1->inputMask().isEmpty())
            complemento.remove(QLatin1Char('/'));
        ocorrencias_.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(complemento);
    });
    connect(b_ocorrencia, &QPushButton::clicked, this, ui::guarded([this] { b_ocorrenciaClick(); }));
    payables::desenho::LigaF3(DBEdit1, b_ocorrencia);
    DefineOnExit(DBEdit1, [this](QWidget*) { DBEdit1Exit(); });
    DefineOnExit(AdrockMaskEdit1, [this](QWidget*) {
        // Applies only while a mask is set; free text is accepted at any length. Focus returns to
        // the edit and the abort stops whatever was to follow the exit.
        if (!AdrockMaskEdit1->inputMask().isEmpty() && !AdrockMaskEdit1->hasAcceptableInput()) {
            ui::error(QStringLiteral("Data incompleta: informe dia, mês e ano."));
            AdrockMaskEdit1->setFocus();
            platform::silentAbort();
        }
    });
    FirstTabField = DBEdit1;
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow()
{
    TF_DetailGrid2::FormShow();
    DBDateEdit1->setDate(DataServidor().date());
    DBDateEdit1->setEnabled(false);
    // Must be forgotten together with the mask removed below. Otherwise a row of the same type as
    // the last one would pass for already prepared and get no mask.
    tipoPreparado_ = QVariant();
    AdrockMaskEdit1->setInputMask(QString());
    AdrockMaskEdit1->clear();
    AdrockMaskEdit1->setEnabled(true);
    DBEdit1->setFocus();
}

// Lets the user pick a type from the search window. A null result means nothing was chosen, and
// the row stays as it was.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick()
{
    DBEdit1->setFocus();
    TF_PesquisaGlobal& pesquisa = F_PesquisaGlobal();
    pesquisa.Query.close();
    pesquisa.Query.setSql(QStringList{payables::PesquisaOcorrenciaPagar()});
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    const QVariant escolhido = pesquisa.Open();
    if (escolhido.isNull())
        return;
    // A row that is only being viewed is put into edit before the chosen type is written to it.
    if (ocorrencias_.state() == dataset::State::Browse)
        ocorrencias_.edit();
    ocorrencias_.fieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).setValue(escolhido);
    // Called directly because setting the field in code does not make the type edit lose focus,
    // and the new type still has to be checked.
    DBEdit1Exit();
}

// Checks the type and prepares the complement for it. An unknown type raises no error here: it
// leaves the complement alone and clears the description.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit()
{
    dataset::Field& tipoCampo = ocorrencias_.fieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"));
    const payables::TipoOcorrencia t = payables::LeTipoOcorrencia(Database1(), tipoCampo.value());
    const bool editando = ocorrencias_.state() == dataset::State::Insert || ocorrencias_.state() == dataset::State::Edit;
    // Compared before tipoPreparado_ is overwritten below. The isValid() test keeps the reset
    // state from matching an empty type.
    const bool mesmoTipo = tipoPreparado_.isValid() && tipoPreparado_ == tipoCampo.value();
    if (t.existe) {
        // The refusal comes before the type is remembered, so a forbidden type is never taken as
        // prepared.
        if (!t.permitido) {
            ui::error(payables::MensagemTipoNaoPermitido(UsuarioAtual(), t.descricao));
            DBEdit1->setFocus();
            platform::silentAbort();
        }
        tipoPreparado_ = tipoCampo.value();
        const payables::ComplementoOcorrencia c = payables::ComplementoDoTipo(
            t, titulo_.fieldByName(QStringLiteral("NUMERO_TITULO")).asString(),
            titulo_.fieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).asString());
        AdrockMaskEdit1->setEnabled(c.habilitado);
        QPalette p = AdrockMaskEdit1->palette();
        p.setColor(QPalette::Base, c.cor == payables::ComplementoOcorrencia::Cor::Janela ? QColor(Qt::white) : QColor(0xF0, 0xF0, 0xF0));
        AdrockMaskEdit1->setPalette(p);
        // Leaving the edit twice with type 3 sets mask and text only the first time; changing it
        // to 4 sets them again.
        if (!mesmoTipo) {
            AdrockMaskEdit1->setInputMask(c.mascara);
            if (c.texto)
                AdrockMaskEdit1->setText(*c.texto);
        }
        // Comes after the mask and text on purpose: both can raise textChanged, whose handler also
        // writes COMPLEMENTO, and this value has to be the last one.
        if (c.complemento && editando)
            ocorrencias_.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(*c.complemento);
    }
    if (editando)
        ocorrencias_.fieldByName(QStringLiteral("DESCRICAO_OCORRENCIA")).setValue(t.existe ? QVariant(t.descricao) : QVariant());
}

// The focus moves to the type edit before the base class starts the new row.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick()
{
    DBEdit1->setFocus();
    TF_DetailGrid2::B_NovoClick();
}

// Starts empty and read-only. The caller fills mObservacao before showing the window, as
// DBGrid4CellClick() does.
TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Ocorrencia"));
    setWindowTitle(QStringLiteral("Observação"));
    resize(480, 300);
    mObservacao = new QPlainTextEdit(Corpo);
    mObservacao->setObjectName(QStringLiteral("mObservacao"));
    mObservacao->setReadOnly(true);
    mObservacao->clear();
    (new QVBoxLayout(Corpo))->addWidget(mObservacao);
}

} // namespace trelm
