/*
 * Edits one invoice carried by a freight document, on a query held by the calling editor. The
 * stored model and the own-invoice flag decide which panel is visible, and switching the model
 * empties the entered data before the panels change. For the company's own invoices, typing a
 * number or picking one from a search ends in the same lookup of the access key. Defaults and the
 * final model check hang on the query's insert and post events, so they apply however the record
 * is inserted or posted.
 */
#include "sales_invoices/U_Frete_CTRC_Nota.h"

#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "sales_invoices/Auxiliares.h"
#include "sales_invoices/RegrasFretes.h"
#include "sales_invoices/U_Fretes_CTRC.h"
#include "sales_invoices/U_Fretes_CTRC_Detalhe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

using sales_invoices::param;

namespace {
// Fields emptied by LimparCampos when the model changes. The model itself, the own-invoice flag
// and the two IDs set on insert are not listed, so they survive the switch.
const char* const kCamposEntrada[] = {"DATA_EMISSAO", "CODIGO_NATUREZA_OPERACAO", "NUMERO_DOCUMENTO", "CHAVE_ACESSO_NFE", "SERIE",
                                      "BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_PRODUTOS",
                                      "VALOR_TOTAL_NF"};
}

TF_Frete_CTRC_Nota::TF_Frete_CTRC_Nota(TF_Fretes_CTRC_Detalhe& editor)
    : TF_DetailGrid2(&editor)
    , editor_(editor)
{
    setObjectName(QStringLiteral("F_Frete_CTRC_Nota"));
    setWindowTitle(QStringLiteral("Frete CTRC - Notas Fiscais Transportadas"));
    dataset::Query* notas = editor.Q_FreteCTRCNota;
    auto* corpo = new QVBoxLayout(Corpo);
    auto* especie = new QGroupBox(QStringLiteral("  Espécie  "), Corpo);
    auto* he = new QHBoxLayout(especie);
    cxDBRadioGroup1 = new QButtonGroup(especie);
    auto* nfe = new QRadioButton(QStringLiteral("NFe"), especie);
    nfe->setObjectName(QStringLiteral("rbNFe"));
    auto* m1a = new QRadioButton(QStringLiteral("NF Modelo 1A"), especie);
    m1a->setObjectName(QStringLiteral("rb1A"));
    // The ids pair by position with the values in the binding below: 0 stores "55" and 1 stores
    // "1A".
    cxDBRadioGroup1->addButton(nfe, 0);
    cxDBRadioGroup1->addButton(m1a, 1);
    he->addWidget(nfe);
    he->addWidget(m1a);
    ui::FieldBinding::radioGroup(cxDBRadioGroup1, especie, notas, QStringLiteral("MODELO_NF"), {QStringLiteral("55"), QStringLiteral("1A")});
    corpo->addWidget(especie);

    // Adds a label and a bound edit in the next column. NUMERO_DOCUMENTO is shown by two edits,
    // one per model; the one given a destino gets the "_NFe" suffix and stays out of Campos, where
    // a second entry under the same name would replace the first.
    auto campo = [&](QGridLayout* g, int linha, int coluna, const char* rotulo, const char* nome, bool numerico, QLineEdit** destino = nullptr) {
        // Created without a parent: adding it to the grid hands it to the panel that owns the
        // layout.
        auto* e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(nome) + (destino ? QStringLiteral("_NFe") : QString()));
        g->addWidget(new QLabel(QString::fromUtf8(rotulo)), linha, coluna);
        g->addWidget(e, linha, coluna + 1);
        if (numerico)
            ui::FieldBinding::numericEdit(e, notas, QString::fromLatin1(nome));
        else
            ui::FieldBinding::lineEdit(e, notas, QString::fromLatin1(nome));
        if (destino)
            *destino = e;
        else
            Campos.insert(QString::fromLatin1(nome), e);
        return e;
    };

    PainelNFe = new QWidget(Corpo);
    PainelNFe->setObjectName(QStringLiteral("PainelNFe"));
    auto* vn = new QVBoxLayout(PainelNFe);
    checkNotaPropria = new QCheckBox(QString::fromUtf8("Nota Fiscal Própria"), PainelNFe);
    checkNotaPropria->setObjectName(QStringLiteral("checkNotaPropria"));
    ui::FieldBinding::checkBox(checkNotaPropria, notas, QStringLiteral("NOTA_FISCAL_PROPRIA"), 1, 0);
    vn->addWidget(checkNotaPropria);
    PainelNotaPropria = new QWidget(PainelNFe);
    PainelNotaPropria->setObjectName(QStringLiteral("PainelNotaPropria"));
    auto* gp = new QGridLayout(PainelNotaPropria);
    campo(gp, 0, 0, "Nota Saída", "NUMERO_DOCUMENTO", true, &DBEdit1);
    auto* b = new QToolButton(PainelNotaPropria);
    b->setObjectName(QStringLiteral("b_nota_saida"));
    b->setText(QStringLiteral("..."));
    gp->addWidget(b, 0, 2);
    lbChaveAcesso = new QLabel(PainelNotaPropria);
    lbChaveAcesso->setObjectName(QStringLiteral("lbChaveAcesso"));
    gp->addWidget(lbChaveAcesso, 0, 3);
    vn->addWidget(PainelNotaPropria);
    PainelChave = new QWidget(PainelNFe);
    PainelChave->setObjectName(QStringLiteral("PainelChave"));
    auto* gc = new QGridLayout(PainelChave);
    campo(gc, 0, 0, "Chave Acesso NFe", "CHAVE_ACESSO_NFE", false);
    vn->addWidget(PainelChave);
    corpo->addWidget(PainelNFe);

    PainelModelo1A = new QWidget(Corpo);
    PainelModelo1A->setObjectName(QStringLiteral("PainelModelo1A"));
    auto* g1 = new QGridLayout(PainelModelo1A);
    campo(g1, 0, 0, "Data Emissão", "DATA_EMISSAO", false);
    campo(g1, 0, 2, "CFOP", "CODIGO_NATUREZA_OPERACAO", true);
    campo(g1, 1, 0, "Série", "SERIE", false);
    campo(g1, 1, 2, "Documento", "NUMERO_DOCUMENTO", true);
    campo(g1, 2, 0, "BC Cálculo ICMS", "BASE_CALCULO_ICMS", true);
    campo(g1, 2, 2, "ICMS", "VALOR_ICMS", true);
    campo(g1, 3, 0, "BC Cálculo ICMS ST", "BASE_CALCULO_ICMS_ST", true);
    campo(g1, 3, 2, "ICMS ST", "VALOR_ICMS_ST", true);
    campo(g1, 4, 0, "Total Produtos", "VALOR_PRODUTOS", true);
    campo(g1, 4, 2, "Total NF", "VALOR_TOTAL_NF", true);
    corpo->addWidget(PainelModelo1A);

    // These signals come from user clicks, not from setChecked, so loading a stored invoice does
    // not run the clearing. The panel code reads the query's fields rather than the buttons, so
    // the bindings made above have to store the new value first.
    connect(cxDBRadioGroup1, &QButtonGroup::idClicked, this, ui::guarded([this] { cxDBRadioGroup1PropertiesChange(); }));
    // Ticking or unticking only swaps the panels; what was already entered is kept.
    connect(checkNotaPropria, &QCheckBox::clicked, this, ui::guarded([this] { AtualizaPaineis(); }));
    connect(b, &QToolButton::clicked, this, ui::guarded([this] { b_nota_saidaClick(); }));
    DefineOnExit(DBEdit1, [this](QWidget*) { DBEdit1Exit(); });

    // A new invoice starts as model "55" and as the company's own, so the number panel is shown
    // first. The handler sits on the editor's query and captures the editor instead of this form,
    // so it does not depend on the form staying alive.
    notas->afterInsert = [&editor](dataset::Query& n) {
        n.fieldByName(QStringLiteral("MODELO_NF")).setValue(QStringLiteral("55"));
        n.fieldByName(QStringLiteral("NOTA_FISCAL_PROPRIA")).setValue(1);
        n.fieldByName(QStringLiteral("ID_FRETE_CTRC_NOTA")).setValue(ProximoSequencial("TRELM_PEC.SQ_FRETE_CTRC_NOTA"));
        n.fieldByName(QStringLiteral("ID_FRETE_CTRC")).setValue(editor.Fretes().Q_Fretes->fieldByName(QStringLiteral("ID_FRETE_CTRC")).value());
    };
    notas->beforePost = [&editor](dataset::Query& n) {
        const QString modelo = n.fieldByName(QStringLiteral("MODELO_NF")).asString();
        // The flag starts as 1 and its checkbox is hidden for "1A", so without this a printed
        // invoice would be stored as the company's own.
        if (modelo == QLatin1String("1A"))
            n.fieldByName(QStringLiteral("NOTA_FISCAL_PROPRIA")).setValue(0);
        const QString recusa = sales_invoices::RecusaModeloNota(Database1(), n.fieldByName(QStringLiteral("ID_FRETE_CTRC")).value(), modelo);
        // A non-empty text is the reason for refusing the model. It is shown first, then
        // silentAbort breaks off the post so the record is not written.
        if (!recusa.isEmpty()) {
            ui::error(recusa);
            platform::silentAbort();
        }
    };
}

void TF_Frete_CTRC_Nota::FormShow()
{
    TF_DetailGrid2::FormShow();
    AtualizaPaineis();
}

// "1A" shows only the printed-invoice panel; any other model, an empty one included, shows the
// NF-e panel. Inside that, a flag of 1 shows the number and anything else the access key: "55"
// with 0 gives the key panel. The model is remembered so a later click can be recognised as a real
// change.
void TF_Frete_CTRC_Nota::AtualizaPaineis()
{
    dataset::Query& n = *editor_.Q_FreteCTRCNota;
    modeloMostrado_ = n.fieldByName(QStringLiteral("MODELO_NF")).asString();
    const bool modelo1A = modeloMostrado_ == QLatin1String("1A");
    PainelModelo1A->setVisible(modelo1A);
    PainelNFe->setVisible(!modelo1A);
    const bool propria = n.fieldByName(QStringLiteral("NOTA_FISCAL_PROPRIA")).asInteger() == 1;
    PainelNotaPropria->setVisible(!modelo1A && propria);
    PainelChave->setVisible(!modelo1A && !propria);
}

void TF_Frete_CTRC_Nota::LimparCampos()
{
    dataset::Query& n = *editor_.Q_FreteCTRCNota;
    for (const char* c : kCamposEntrada)
        n.fieldByName(QString::fromLatin1(c)).clear();
    // The label is not bound to a field, so emptying the record would leave the old key on screen.
    lbChaveAcesso->clear();
}

// When this runs the field holds the clicked model and modeloMostrado_ still the previous one.
// Going from "55" to "1A" therefore clears the data, and AtualizaPaineis then records "1A", so a
// second click on it has no effect.
void TF_Frete_CTRC_Nota::cxDBRadioGroup1PropertiesChange()
{
    // A click on the model already shown changes nothing.
    if (editor_.Q_FreteCTRCNota->fieldByName(QStringLiteral("MODELO_NF")).asString() == modeloMostrado_)
        return;
    LimparCampos();
    AtualizaPaineis();
}

// Lets the user pick an outgoing invoice and copies its sequence and number into the record.
// Cancelling returns null and changes nothing.
void TF_Frete_CTRC_Nota::b_nota_saidaClick()
{
    TF_PesquisaGlobal pesquisa(this);
    pesquisa.WordSearch = true;
    pesquisa.Query.setSql(QString::fromUtf8(
        "SELECT NS.NOTA_SAIDA \"Nota Saida\", NS.SERIE \"Série\", NS.DATA_EMISSAO \"Data Emissão\", NF.CHAVE_ACESSO \"Chave de Acesso\","
        " NS.SEQUENCIAL_NOTA_SAIDA \"Sequencial\""
        "  FROM TRELM_NFE.NOTA_FISCAL NF JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"
        " WHERE (NF.SITUACAO = 'A' OR NF.FORMA_EMISSAO = 2) AND TO_CHAR(NS.NOTA_SAIDA) LIKE :WordSearch"));
    // Columns count from 1, so 5 is SEQUENCIAL_NOTA_SAIDA, the last in the SELECT. Adding or
    // moving a column there means changing this number.
    pesquisa.ResultField = 5;
    const QVariant sequencial = pesquisa.Open();
    if (sequencial.isNull())
        return;
    dataset::Query& n = *editor_.Q_FreteCTRCNota;
    // Fields can be assigned only in insert or edit, and the picker may be opened while the record
    // is just being browsed.
    if (n.state() != dataset::State::Insert && n.state() != dataset::State::Edit)
        n.edit();
    n.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setValue(sequencial);
    n.fieldByName(QStringLiteral("NUMERO_DOCUMENTO"))
        .setValue(BuscaCampo("TRELM_MAT.NOTA_SAIDA", "NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", "", sequencial));
    // The focus never left the number field, so its exit code is called directly to find the
    // access key.
    DBEdit1Exit();
}

// Finds the access key for the typed number and shows it. The search runs only if the whole text
// converts: "123" is looked up, while an empty text leaves chave null.
void TF_Frete_CTRC_Nota::DBEdit1Exit()
{
    // An empty or non-numeric number has no key to show.
    bool numero = false;
    const qlonglong documento = editor_.Q_FreteCTRCNota->fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).asString().toLongLong(&numero);
    QVariant chave;
    if (numero) {
        const db::Result r = Database1().execute(
            QStringLiteral("SELECT CHAVE_ACESSO FROM TRELM_NFE.NOTA_FISCAL WHERE NUMERO_DOCUMENTO = :NUMERO ORDER BY ID_NOTA_FISCAL"),
            param({{"NUMERO", documento}}));
        // Several invoices may carry the same number; the ordering makes the one with the lowest
        // ID_NOTA_FISCAL supply the key.
        if (r.rowCount() > 0)
            chave = r.value(0, 0);
    }
    // The field is optional in the query, hence findField and the null test. A null chave is
    // written too, so a number without a match does not keep the previous key, and the label turns
    // blank.
    if (auto* f = editor_.Q_FreteCTRCNota->findField(QStringLiteral("CHAVE_ACESSO")))
        f->setValue(chave);
    lbChaveAcesso->setText(chave.toString());
}

} // namespace trelm
