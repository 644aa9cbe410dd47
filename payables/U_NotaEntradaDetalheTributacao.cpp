/*
 * Builds the dialog for a hand-typed ICMS or IPI line and keeps its controls in step with the
 * editor's Q_Tributacao. Two radio groups hold the tax and the taxation type; a click on either,
 * or showing the form, leads to AplicaChave, which asks the rule which edits are open and which
 * values to reset. Leaving the rate computes the tax. Hooks on the editor's query fill the key on
 * insert and the nature and descriptions before the post, and the destructor removes them.
 */
#include "payables/U_NotaEntradaDetalheTributacao.h"

#include "framework/trelm/U_TRELM.h"
#include "payables/ControlesDesenhados.h"
#include "payables/RegrasNotaEntradaDetalhe.h"
#include "payables/U_NotaEntradaDetalhe.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace trelm {

using payables::desenho::edit;

namespace {

// Builds a titled box of radio buttons and returns their group, which the box owns. Ids count from
// 0 but object names from 1: the third button of "RG_Tipo" has id 2 and the name "RG_Tipo_3".
QButtonGroup* grupo(QWidget* pai, QVBoxLayout* l, const char* titulo, const char* nome, const QStringList& itens)
{
    auto* caixa = new QGroupBox(QString::fromUtf8(titulo), pai);
    caixa->setObjectName(QString::fromLatin1(nome));
    auto* lc = new QHBoxLayout(caixa);
    auto* g = new QButtonGroup(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], caixa);
        r->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(nome)).arg(i + 1));
        g->addButton(r, i);
        lc->addWidget(r);
    }
    l->addWidget(caixa);
    return g;
}
} // namespace

TF_NotaEntradaDetalheTributacao::TF_NotaEntradaDetalheTributacao(TF_NotaEntradaDetalhe& editor)
    : TF_DetailGrid2(&editor)
    , Editor(editor)
{
    setObjectName(QStringLiteral("F_NotaEntradaDetalheTributacao"));
    setWindowTitle(QStringLiteral("Nota  Entrada Detalhe  Tributação"));
    auto* l = new QVBoxLayout(Corpo);
    RG_TipoImposto = grupo(Corpo, l, "Tipo Imposto", "RG_TipoImposto", {QStringLiteral("ICMS"), QStringLiteral("IPI")});
    RG_Tipo = grupo(Corpo, l, "Tipo", "RG_Tipo",
                    {QStringLiteral("Tributado"), QStringLiteral("Isentas"), QStringLiteral("Outras"),
                     QStringLiteral("Diferença"), QStringLiteral("Substituição Tributária")});
    auto* f = new QFormLayout;
    l->addLayout(f);
    E_Base = edit(Corpo, "E_Base");
    E_Aliquota = edit(Corpo, "E_Aliquota");
    E_Valor = edit(Corpo, "E_Valor");
    E_AliquotaCorresp = edit(Corpo, "E_AliquotaCorresp");
    M_Observacoes = new QPlainTextEdit(Corpo);
    M_Observacoes->setObjectName(QStringLiteral("M_Observacoes"));
    f->addRow(QStringLiteral("Base Cálculo"), E_Base);
    f->addRow(QStringLiteral("Alíquota"), E_Aliquota);
    f->addRow(QStringLiteral("Valor Imposto"), E_Valor);
    f->addRow(QStringLiteral("Alíquota Correspondente"), E_AliquotaCorresp);
    f->addRow(QStringLiteral("Observações"), M_Observacoes);

    dataset::Query* q = editor.Q_Tributacao;
    // The codes pair with the buttons by position, so the fifth type button stores 5. AplicaChave
    // relies on the same order when it takes id + 1 as the code; captions, these lists and that
    // sum must change together.
    ui::FieldBinding::radioGroup(RG_TipoImposto, Corpo, q, QStringLiteral("CODIGO_TIPO_IMPOSTO"), {1, 2});
    ui::FieldBinding::radioGroup(RG_Tipo, Corpo, q, QStringLiteral("CODIGO_TIPO_TRIBUTACAO"), {1, 2, 3, 4, 5});
    ui::FieldBinding::numericEdit(E_Base, q, QStringLiteral("BASE_CALCULO"));
    ui::FieldBinding::numericEdit(E_Aliquota, q, QStringLiteral("ALIQUOTA"));
    ui::FieldBinding::numericEdit(E_Valor, q, QStringLiteral("IMPOSTO_CREDITADO"));
    ui::FieldBinding::numericEdit(E_AliquotaCorresp, q, QStringLiteral("ALIQUOTA_ICMS_CORRESP"));
    ui::FieldBinding::memo(M_Observacoes, q, QStringLiteral("OBSERVACOES"));
    FirstTabField = E_Base;

    // idClicked comes from clicks and not from setChecked, so AplicaChave can move the selection
    // itself without being called again.
    connect(RG_TipoImposto, &QButtonGroup::idClicked, this, ui::guarded([this] { AplicaChave(); }));
    connect(RG_Tipo, &QButtonGroup::idClicked, this, ui::guarded([this] { AplicaChave(); }));
    // Base times rate over 100: 2000 at 12 gives 240. The calculation hangs on leaving the rate,
    // so a value typed afterwards stands until the rate is left again.
    DefineOnExit(E_Aliquota, [this](QWidget*) {
        dataset::Query& t = *Editor.Q_Tributacao;
        t.fieldByName(QStringLiteral("IMPOSTO_CREDITADO"))
            .setValue(t.fieldByName(QStringLiteral("BASE_CALCULO")).asFloat() *
                      t.fieldByName(QStringLiteral("ALIQUOTA")).asFloat() / 100);
    });

    // The amounts start at 0 instead of null. REDUCAO_BASE_ICMS and IMPOSTO_CALCULADO have no
    // control here, so this is where the dialog gives them a value.
    q->afterInsert = [this](dataset::Query& t) {
        t.fieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA")).setValue(ProximoSequencial("TRELM_MAT.SQ_TRIBUTACAO_ENTRADA"));
        t.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(Editor.Sequencial());
        for (const char* c : {"ALIQUOTA", "IMPOSTO_CREDITADO", "BASE_CALCULO", "REDUCAO_BASE_ICMS", "IMPOSTO_CALCULADO"})
            t.fieldByName(QString::fromLatin1(c)).setValue(0);
    };
    q->beforePost = [this](dataset::Query& t) {
        // The nature belongs to the editor's box, not to this dialog, so a failed check sends
        // focus there and aborts the post before the line's fields are touched.
        if (!Editor.ValidaNaturezaOperacao()) {
            Editor.CB_Natureza->setFocus();
            platform::silentAbort();
        }
        QString natureza = Editor.CB_Natureza->currentText().trimmed();
        natureza.replace(',', '.');
        t.fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).setValue(natureza.toDouble());
        t.fieldByName(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO")).setValue(Editor.L_NomeNatureza->text());
        // The texts are derived from the codes at each post, so they follow a changed choice. Tax
        // code 1 gives "ICMS" and other codes "IPI".
        t.fieldByName(QStringLiteral("TRIBUTACAO"))
            .setValue(payables::TextoTipoTributacao(int(t.fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")).asInteger())));
        t.fieldByName(QStringLiteral("TIPO_IMPOSTO"))
            .setValue(t.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).asInteger() == 1 ? QStringLiteral("ICMS")
                                                                                             : QStringLiteral("IPI"));
    };
}

// The hooks capture this dialog, so they must not outlive it on the editor's query.
TF_NotaEntradaDetalheTributacao::~TF_NotaEntradaDetalheTributacao()
{
    if (Editor.Q_Tributacao) {
        Editor.Q_Tributacao->afterInsert = nullptr;
        Editor.Q_Tributacao->beforePost = nullptr;
    }
}

// Gives a line without a valid tax the defaults ICMS and "Tributado", then sets the field locks.
// The defaults are written just outside Browse, because the record takes values only while being
// inserted or edited; the locks are set in both cases.
void TF_NotaEntradaDetalheTributacao::FormShow()
{
    TF_DetailGrid2::FormShow();
    dataset::Query& t = *Editor.Q_Tributacao;
    const qlonglong imposto = t.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).asInteger();
    if (imposto != 1 && imposto != 2 && t.state() != dataset::State::Browse) {
        t.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setValue(1);
        t.fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")).setValue(1);
    }
    AplicaChave();
}

// Turns the two selections into codes, asks the rule for them and applies the answer: first the
// type, then the locks, then the resets. In Browse the controls change but the record is not
// written.
void TF_NotaEntradaDetalheTributacao::AplicaChave()
{
    dataset::Query& t = *Editor.Q_Tributacao;
    const int imposto = RG_TipoImposto->checkedId() + 1;
    const int tipo = RG_Tipo->checkedId() + 1;
    // checkedId is -1 while no button is chosen, and without a tax there is no rule to ask for. A
    // missing type does not stop here: it reaches the rule as 0.
    if (RG_TipoImposto->checkedId() < 0)
        return;
    const payables::CamposTributacao c = payables::EstadoCamposTributacao(imposto, tipo);
    // Id 4 is type 5, "Substituição Tributária". It is switched before the aplica test, so its
    // availability follows the tax even when the rest of the rule does not apply.
    RG_Tipo->button(4)->setEnabled(c.substituicaoDisponivel);
    if (!c.aplica)
        return;
    const bool editando = t.state() == dataset::State::Insert || t.state() == dataset::State::Edit;
    // The rule may answer with another type than the one selected. Record and button are both
    // moved to it: an answer of 3 stores 3 and checks the button with id 2. The locks below
    // already come from the same answer, so no second pass is needed.
    if (c.tipoTributacao != tipo && editando) {
        t.fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")).setValue(c.tipoTributacao);
        RG_Tipo->button(c.tipoTributacao - 1)->setChecked(true);
    }
    E_Aliquota->setEnabled(c.aliquotaEditavel);
    E_Valor->setEnabled(c.valorEditavel);
    E_AliquotaCorresp->setEnabled(c.correspondenteEditavel);
    // The locks hold in Browse too, but the resets below write to the record and need it in insert
    // or edit.
    if (!editando)
        return;
    if (c.zeraAliquota)
        t.fieldByName(QStringLiteral("ALIQUOTA")).setValue(0);
    if (c.zeraValor)
        t.fieldByName(QStringLiteral("IMPOSTO_CREDITADO")).setValue(0);
    // Cleared to null rather than set to 0, so a line without a corresponding rate differs from
    // one whose rate is zero.
    if (c.limpaCorrespondente)
        t.fieldByName(QStringLiteral("ALIQUOTA_ICMS_CORRESP")).clear();
}

} // namespace trelm
