/*
 * Handles the choice of document and issuer in the print dialog, then sends the prepared documents
 * to the preview or the printer. The selected radio button decides which controls are visible. An
 * issuer code, whether typed, picked or taken from the configuration, goes through NumEdit1Exit,
 * the one place that fills emitente_. EmitenteInformado checks that member and Apresenta copies it
 * into the documents, so the check belongs before the output.
 */
#include "invoicing/C_RFaturamentoEntrada.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/RelatorioDocumentosFinanceiros.h"
#include "platform/db/Session.h"
#include "platform/report/Renderer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

using namespace invoicing;

namespace {

// `%1`: the statement tag of the window that runs the search.
const char* const kPesquisaEmitente =
    "SELECT %1 E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ\n"
    "  FROM TRELM_VEN.ENTIDADE E\n"
    " WHERE EXISTS (SELECT 1 FROM TRELM_VEN.RELACIONAMENTO_ENTIDADE R\n"
    "                 JOIN TRELM_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE\n"
    "                WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 7)";

} // namespace

TCF_RFaturamentoEntrada::TCF_RFaturamentoEntrada(QWidget* parent, const QString& tag) : TF_Print_Form5(parent), tag_(tag)
{
    setWindowTitle(QStringLiteral("Imprime Documentos Financeiros"));
    auto* corpo = new QWidget(Corpo);
    // Corpo already has a layout from the base, so the controls go into an inner widget with a
    // layout of its own.
    Corpo->layout()->addWidget(corpo);
    auto* layout = new QVBoxLayout(corpo);

    auto* grupo = new QGroupBox(QStringLiteral("Documento"), corpo);
    auto* grupoLayout = new QVBoxLayout(grupo);
    RG_Documento = new QButtonGroup(this);
    const auto radio = [&](const char* nome, const QString& texto, int id) {
        auto* r = new QRadioButton(texto, grupo);
        r->setObjectName(QString::fromLatin1(nome));
        grupoLayout->addWidget(r);
        RG_Documento->addButton(r, id);
        return r;
    };
    RB_NotaPromissoria = radio("RB_NotaPromissoria", QString::fromUtf8("Nota Promissória"), 0);
    RB_NotaPromissoriaRural = radio("RB_NotaPromissoriaRural", QString::fromUtf8("Nota Promissória Rural"), 1);
    RB_Recibo = radio("RB_Recibo", QStringLiteral("Recibo"), 2);
    // Checking a button in code does not emit idClicked, so EscolheDocumento does not run here. A
    // window that wants the default issuer or the right controls at opening must call it.
    RB_NotaPromissoria->setChecked(true);
    layout->addWidget(grupo);

    auto* linha = new QHBoxLayout;
    L_Emitente = new QLabel(QStringLiteral("Emitente"), corpo);
    NumEdit1 = new QLineEdit(corpo);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setValidator(new QIntValidator(0, 999999999, NumEdit1));
    NumEdit1->setMaximumWidth(90);
    // Lets eventFilter see F3 before the edit box handles the key.
    NumEdit1->installEventFilter(this);
    B_PesquisaEmitente = new QToolButton(corpo);
    B_PesquisaEmitente->setObjectName(QStringLiteral("B_PesquisaEmitente"));
    B_PesquisaEmitente->setText(QStringLiteral("..."));
    B_PesquisaEmitente->setToolTip(QStringLiteral("Pesquisa Emitente"));
    L_NomeEmitente = new QLabel(corpo);
    L_NomeEmitente->setObjectName(QStringLiteral("L_NomeEmitente"));
    linha->addWidget(L_Emitente);
    linha->addWidget(NumEdit1);
    linha->addWidget(B_PesquisaEmitente);
    linha->addWidget(L_NomeEmitente, 1);
    layout->addLayout(linha);

    cbContrato = new QCheckBox(QStringLiteral("Gerar N.P.R. com Contrato"), corpo);
    cbContrato->setObjectName(QStringLiteral("cbContrato"));
    cbContrato->setVisible(false);
    layout->addWidget(cbContrato);
    layout->addStretch();

    connect(RG_Documento, &QButtonGroup::idClicked, this, ui::guarded([this](int) { EscolheDocumento(); }));
    connect(B_PesquisaEmitente, &QToolButton::clicked, this, ui::guarded([this] { PesquisaEmitente(); }));
    connect(NumEdit1, &QLineEdit::editingFinished, this, ui::guarded([this] { NumEdit1Exit(); }));
}

// The promissory note is the fallback: it is also the answer when no button is checked.
Documento TCF_RFaturamentoEntrada::Documento() const
{
    if (RB_Recibo->isChecked())
        return Documento::Recibo;
    if (RB_NotaPromissoriaRural->isChecked())
        return Documento::NotaPromissoriaRural;
    return Documento::NotaPromissoria;
}

void TCF_RFaturamentoEntrada::MostraControlesEmitente(bool mostra)
{
    L_Emitente->setVisible(mostra);
    NumEdit1->setVisible(mostra);
    B_PesquisaEmitente->setVisible(mostra);
    L_NomeEmitente->setVisible(mostra);
}

void TCF_RFaturamentoEntrada::EscolheDocumento()
{
    // With parentheses the name calls the method; before `::` C++ looks only for types and
    // namespaces, so the case labels find the enumeration.
    switch (Documento()) {
    case Documento::NotaPromissoria: {
        MostraControlesEmitente(true);
        cbContrato->setVisible(false);
        const double emitente = EmitentePadrao(tag_);
        // Zero means no default issuer and leaves the box as it was; otherwise the default
        // replaces a code typed earlier, each time this choice is made.
        if (emitente != 0) {
            // The cast avoids exponent notation: as a double, 1234567 would be written
            // 1.23457e+06.
            NumEdit1->setText(QString::number(static_cast<long long>(emitente)));
            // setText does not emit editingFinished, so the lookup has to be called by hand.
            NumEdit1Exit();
        }
        break;
    }
    case Documento::NotaPromissoriaRural:
        MostraControlesEmitente(false);
        // The contract has to be ticked anew each time the rural note is chosen. The other two
        // choices hide the box without clearing it, so read its state together with Documento().
        cbContrato->setChecked(false);
        cbContrato->setVisible(v_utiliza_npr_contrato);
        break;
    case Documento::Recibo:
        MostraControlesEmitente(false);
        cbContrato->setVisible(false);
        break;
    }
}

void TCF_RFaturamentoEntrada::PesquisaEmitente()
{
    const QVariant escolhido =
        F_PesquisaGlobal5().Open(QString::fromUtf8(kPesquisaEmitente).arg(tag_), 1, 2, 3, pgWordSearch);
    // Leaving the search without a choice keeps the current code and issuer.
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    NumEdit1->setText(escolhido.toString());
    NumEdit1Exit();
}

void TCF_RFaturamentoEntrada::NumEdit1Exit()
{
    const double codigo = NumEdit1->text().toDouble();
    // Cleared before the lookup, so a new code is never paired with the previous issuer. Code zero
    // stops after this, without a message.
    emitente_ = EmitenteDocumento{};
    L_NomeEmitente->clear();
    if (codigo == 0)
        return;
    if (LeEmitente(codigo, emitente_, tag_)) {
        L_NomeEmitente->setText(emitente_.nome);
        return;
    }
    // The lookup was handed emitente_ itself, so whatever a failed one left there is dropped.
    emitente_ = EmitenteDocumento{};
    ui::information(QString::fromUtf8("O Código selecionado não é um funcionário válido! "));
    NumEdit1->clear();
    NumEdit1->setFocus();
}

// An issuer counts as given when its name is not empty. The other two documents need none and pass
// at once. The refusal shows its own warning, so callers need not add one.
bool TCF_RFaturamentoEntrada::EmitenteInformado() const
{
    if (Documento() != Documento::NotaPromissoria || !emitente_.nome.isEmpty())
        return true;
    ui::warning(QString::fromUtf8("Informe o Emitente da Nota Promissória."));
    return false;
}

// Does not check the issuer itself; the caller does that first. `dados` is a copy owned by this
// call, and it is moved into the report, so nothing may read it afterwards.
void TCF_RFaturamentoEntrada::Apresenta(bool visualizar, DocumentosFinanceiros dados)
{
    dados.emitente = emitente_;
    const auto relatorio = MontaDocumentosFinanceiros(std::move(dados));
    if (visualizar)
        Preview(this, relatorio->relatorio);
    else
        report::printDocument(relatorio->relatorio.render(), Printer());
}

bool TCF_RFaturamentoEntrada::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == NumEdit1 && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
        // The search runs inside the guard because an exception must not escape from a Qt event
        // handler. Returning true consumes F3; other events go on to the base.
        ui::guarded([this] { PesquisaEmitente(); })();
        return true;
    }
    return TF_Print_Form5::eventFilter(objeto, evento);
}

} // namespace trelm
