/*
 * Adapts the inherited voiding dialog to CT-e by adding a company and an issuer above the base
 * fields and answering the base's virtual questions from them. A company's default issuer, a typed
 * code and a search result all end in edtEmitenteExit, which turns the code into idEntidadeEmit_
 * and reloads the history. That id then feeds the base's checks, settings lookup and recorded row,
 * while emitentePadrao_ only decides whether the row carries the company. The company combo has to
 * be filled before the default issuer is looked up.
 */
#include "edoc/U_Inutilizacao_CTe.h"

#include "edoc/Inutilizacao.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelm {

TF_Inutilizacao_CTe::TF_Inutilizacao_CTe(QWidget* parent)
    : TF_Inutilizacao_eDoc(parent)
{
    setObjectName(QStringLiteral("F_Inutilizacao_CTe"));
    setWindowTitle(QStringLiteral("Inutilização CTe"));
    // The operation is the NF-e's: its caption goes away with its combo.
    cmbOperacao->setVisible(false);
    // labelForField gives null for a form that does not hold the combo, so just the form with the
    // operation row loses its label.
    for (QFormLayout* form : Corpo->findChildren<QFormLayout*>())
        if (QWidget* rotulo = form->labelForField(cmbOperacao))
            rotulo->setVisible(false);
    // The base columns include OPERACAO; the list is rebuilt without it because a CT-e range has
    // no operation.
    ModeloHistorico->clearColumns();
    for (const auto& [titulo, nome] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Série", "SERIE"}, {"Faixa Inicial", "NUMERO_INICIAL"}, {"Faixa Final", "NUMERO_FINAL"},
             {"Motivo", "MOTIVO"}, {"Data", "DATA_CRIACAO"}, {"Protocolo", "NUMERO_PROTOCOLO"},
             {"Usuário", "USUARIO_CRIACAO"}})
        ModeloHistorico->addColumn(QString::fromUtf8(nome), QString::fromUtf8(titulo), true);

    auto* form = new QFormLayout;
    DBLookupComboBox1 = new QComboBox(Corpo);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    form->addRow(QStringLiteral("Empresa"), DBLookupComboBox1);
    auto* linha = new QHBoxLayout;
    edtEmitente = new QLineEdit(Corpo);
    edtEmitente->setObjectName(QStringLiteral("edtEmitente"));
    // The issuer's entity code: digits only, so nothing typed is read as a code it is not.
    edtEmitente->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), edtEmitente));
    sbEmitente = new QPushButton(QStringLiteral("..."), Corpo);
    lblNomeEmitente = new QLabel(Corpo);
    linha->addWidget(edtEmitente);
    linha->addWidget(sbEmitente);
    linha->addWidget(lblNomeEmitente, 1);
    form->addRow(QStringLiteral("Emitente"), linha);
    // The cast relies on the base constructor having given Corpo a QVBoxLayout; index 0 puts these
    // rows above the inherited fields.
    static_cast<QVBoxLayout*>(Corpo->layout())->insertLayout(0, form);

    connect(sbEmitente, &QPushButton::clicked, this, ui::guarded([this] { sbEmitenteClick(); }));
    // F3 in the field clicks the search button.
    auto* f3 = new QAction(edtEmitente);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    f3->setShortcutContext(Qt::WidgetShortcut);
    edtEmitente->addAction(f3);
    connect(f3, &QAction::triggered, sbEmitente, [this] {
        if (sbEmitente->isEnabled())
            sbEmitente->click();
    });
    // activated fires on a user's choice only, so filling the combo in FormShow does not start a
    // lookup for each change of index.
    connect(DBLookupComboBox1, &QComboBox::activated, this, ui::guarded([this] { DBLookupComboBox1CloseUp(); }));
    DefineOnExit(edtEmitente, [this](QWidget*) { edtEmitenteExit(); });
}

QVariant TF_Inutilizacao_CTe::empresa() const
{
    return DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->currentData() : EmpresaAtual();
}

void TF_Inutilizacao_CTe::FormShow()
{
    DBLookupComboBox1->clear();
    const db::Result r = Database1().execute(edoc::SqlEmpresasPermitidas().join('\n'));
    for (int i = 0; i < r.rowCount(); ++i)
        DBLookupComboBox1->addItem(r.value(i, 1).toString(), r.value(i, 0));
    // findData gives -1 when the current company is not among the permitted ones; nothing is then
    // selected and empresa() falls back to EmpresaAtual().
    const int atual = DBLookupComboBox1->findData(EmpresaAtual());
    DBLookupComboBox1->setCurrentIndex(atual);
    // The base empties the range fields and loads the grid, so the default issuer comes after it
    // and reloads the grid for that issuer.
    TF_Inutilizacao_eDoc::FormShow();
    setarEmitenteDefault();
}

void TF_Inutilizacao_CTe::setarEmitenteDefault()
{
    // Reset first, so that a company without a default issuer does not keep the previous company's
    // mark.
    emitentePadrao_ = 0;
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa(), db::FieldType::Float);
    const db::Result r = Database1().execute(edoc::SqlEmitentePadrao().join('\n'), p);
    if (!r.rowCount())
        return;
    idEntidadeEmit_ = r.value(0, 0);
    emitentePadrao_ = r.value(0, 0).toDouble();
    // A code already in the field wins over the default: with 123 typed and a default of 45,
    // emitentePadrao_ is still set, but the call below resolves 123.
    if (edtEmitente->text().trimmed().toDouble() == 0)
        edtEmitente->setText(r.value(0, 1).toString());
    edtEmitenteExit();
}

void TF_Inutilizacao_CTe::edtEmitenteExit()
{
    const double codigo = edtEmitente->text().trimmed().toDouble();
    if (codigo == 0)
        return;
    db::Params p;
    p.set(QStringLiteral("CODIGO_ENTIDADE"), codigo, db::FieldType::Float);
    const db::Result r = Database1().execute(edoc::SqlEmitente().join('\n'), p);
    // An unknown code blanks the name and nulls the id; temEmitente() then answers false to the
    // range check.
    lblNomeEmitente->setText(r.rowCount() ? r.value(0, 1).toString() : QString());
    idEntidadeEmit_ = r.rowCount() ? r.value(0, 0) : QVariant();
    atualizaGrid();
}

void TF_Inutilizacao_CTe::sbEmitenteClick()
{
    edtEmitente->setFocus();
    const QVariant escolhido =
        F_PesquisaGlobal5().Open(edoc::SqlPesquisaEmitente().join(QLatin1Char('\n')), 1, 2, 3, pgWordSearch, QString::fromUtf8("Razão Social"));
    if (escolhido.isNull())
        return;
    edtEmitente->setText(escolhido.toString());
    // setText does not run the field's exit handler, so the chosen code is resolved here.
    edtEmitenteExit();
}

void TF_Inutilizacao_CTe::DBLookupComboBox1CloseUp() { setarEmitenteDefault(); }

void TF_Inutilizacao_CTe::atualizaGrid()
{
    Q_Historico->close();
    Q_Historico->setSql(edoc::SqlHistoricoCTe());
    Q_Historico->setParam(QStringLiteral("ID_ENTIDADE_EMIT"), idEntidadeEmit_, db::FieldType::Float);
    Q_Historico->open();
}

void TF_Inutilizacao_CTe::depoisDeGravar()
{
    // The next keystroke starts a new row with its own id. Clearing the fields below does not, as
    // clear() emits no textEdited; the issuer stays for the next range.
    linhaIniciada_ = false;
    ui::information(retorno_);
    for (QLineEdit* e : {edtSerie, edtFaixaInicial, edtFaixaFinal, edtMotivo})
        e->clear();
    atualizaGrid();
}

} // namespace trelm
