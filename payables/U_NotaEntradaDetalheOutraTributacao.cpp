/*
 * Lets the user type one other-tax line and keeps it consistent with the rule of its tax type. The
 * edits are bound to fields of the editor's Q_Outra_Tributacao, so the handlers read and write the
 * record, not the widgets. Leaving or picking the tax runs saidaImposto, which applies the rule;
 * leaving the base or the rate runs calculaValor, which runs once more before the post. The insert
 * and post hooks sit on the editor's query but capture this dialog, so the destructor has to take
 * them off again.
 */
#include "payables/U_NotaEntradaDetalheOutraTributacao.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/ConsultasNotaEntradaDetalhe.h"
#include "payables/ControlesDesenhados.h"
#include "payables/RegrasNotaEntradaDetalhe.h"
#include "payables/U_NotaEntrada.h"
#include "payables/U_NotaEntradaDetalhe.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace trelm {

using payables::desenho::edit;

namespace {
} // namespace

TF_NotaEntradaDetalheOutraTributacao::TF_NotaEntradaDetalheOutraTributacao(TF_NotaEntradaDetalhe& editor)
    : TF_DetailGrid5(&editor)
    , Editor(editor)
{
    setObjectName(QStringLiteral("F_NotaEntradaDetalheOutraTributacao"));
    setWindowTitle(QStringLiteral("Detalhes do Imposto"));
    auto* f = new QFormLayout(Corpo);
    E_Imposto = edit(Corpo, "E_Imposto");
    B_Imposto = new QPushButton(QStringLiteral("..."), Corpo);
    B_Imposto->setObjectName(QStringLiteral("B_Imposto"));
    E_NomeImposto = edit(Corpo, "E_NomeImposto");
    // The name is display text filled by saidaImposto; without focus it also stays out of the Tab
    // order.
    E_NomeImposto->setReadOnly(true);
    E_NomeImposto->setFocusPolicy(Qt::NoFocus);
    auto* linha = new QWidget(Corpo);
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{E_Imposto, B_Imposto, E_NomeImposto}) {
        w->setParent(linha);
        l->addWidget(w);
    }
    f->addRow(QStringLiteral("Imposto"), linha);
    E_Base = edit(Corpo, "E_Base");
    E_Aliquota = edit(Corpo, "E_Aliquota");
    E_Valor = edit(Corpo, "E_Valor");
    f->addRow(QStringLiteral("Base Cálculo"), E_Base);
    f->addRow(QStringLiteral("Alíquota"), E_Aliquota);
    f->addRow(QStringLiteral("Valor"), E_Valor);

    dataset::Query* q = editor.Q_Outra_Tributacao;
    ui::FieldBinding::lineEdit(E_Imposto, q, QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    ui::FieldBinding::lineEdit(E_NomeImposto, q, QStringLiteral("NOME_IMPOSTO"));
    ui::FieldBinding::numericEdit(E_Base, q, QStringLiteral("BASE_CALCULO"));
    ui::FieldBinding::numericEdit(E_Aliquota, q, QStringLiteral("ALIQUOTA"));
    ui::FieldBinding::numericEdit(E_Valor, q, QStringLiteral("IMPOSTO_CREDITADO"));
    FirstTabField = E_Imposto;
    // Under NF-e the taxes the database generates are not offered.
    connect(B_Imposto, &QPushButton::clicked, this, ui::guarded([this] {
                E_Imposto->setFocus();
                db::Params p;
                p.set(QStringLiteral("CODIGO_PAIS"), Editor.codigo_pais, db::FieldType::Float);
                const QVariant escolhido = F_PesquisaGlobal5().Open(
                    payables::PesquisaTipoImposto(Editor.utiliza_nfe == 1), 1, 2, 1, pgSingle, QString(), p);
                // A null pick leaves the record as it was.
                if (escolhido.isNull())
                    return;
                Editor.Q_Outra_Tributacao->fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setValue(escolhido);
                // Setting the field from code does not count as leaving the edit, so the rule of
                // the picked tax is applied here explicitly.
                saidaImposto();
            }));
    payables::desenho::LigaF3(E_Imposto, B_Imposto);
    DefineOnExit(E_Imposto, [this](QWidget*) { saidaImposto(); });
    DefineOnExit(E_Base, [this](QWidget*) { calculaValor(); });
    DefineOnExit(E_Aliquota, [this](QWidget*) { calculaValor(); });

    // A new line gets its key from the sequence and is tied to the invoice open in the editor. The
    // taxation type is fixed at 1, as this dialog has no control for it.
    q->afterInsert = [this](dataset::Query& t) {
        t.fieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA")).setValue(ProximoSequencial("TRELM_MAT.SQ_TRIBUTACAO_ENTRADA"));
        t.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(Editor.Sequencial());
        t.fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")).setValue(1);
        const QString natureza = Editor.CB_Natureza->currentText().trimmed();
        if (natureza != QLatin1String("0") && !natureza.isEmpty())
            t.fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).setValue(QString(natureza).replace(',', '.').toDouble());
    };
    q->beforePost = [this](dataset::Query& t) {
        // The post may come without the base or rate edit having been left, so the value is worked
        // out again. This goes before the null filling below, which then has to supply just what
        // is still empty.
        calculaValor();
        db::Params p;
        p.set(QStringLiteral("CODIGO_PAIS"), Editor.codigo_pais, db::FieldType::Float);
        p.set(QStringLiteral("CODIGO_TIPO_IMPOSTO"), t.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).value(),
              db::FieldType::Float);
        // A typed code has not passed through the picker, so the type is checked here against the
        // taxes of the company's country. No row means the type does not belong there, and the
        // post is aborted after the message.
        if (Database1().execute(payables::SqlTipoImpostoPais().join('\n'), p).rowCount() == 0) {
            ui::error(QStringLiteral("Tipo imposto inválido !"));
            platform::silentAbort();
        }
        // Empty amounts are stored as 0.
        for (const char* campo : {"BASE_CALCULO", "ALIQUOTA", "IMPOSTO_CREDITADO"}) {
            dataset::Field& f = t.fieldByName(QString::fromLatin1(campo));
            if (f.isNull())
                f.setValue(0);
        }
    };
}

// Both hooks capture this dialog; left in place, the next insert or post on the editor's query
// would call into a destroyed object.
TF_NotaEntradaDetalheOutraTributacao::~TF_NotaEntradaDetalheOutraTributacao()
{
    if (Editor.Q_Outra_Tributacao) {
        Editor.Q_Outra_Tributacao->afterInsert = nullptr;
        Editor.Q_Outra_Tributacao->beforePost = nullptr;
    }
}

// Resets the lock at each show, so a tax that opened E_Valor earlier does not leave it open for
// the next line.
void TF_NotaEntradaDetalheOutraTributacao::FormShow()
{
    TF_DetailGrid5::FormShow();
    // The value is typed only for the taxes that ask for it, once "Imposto" is left.
    E_Valor->setEnabled(false);
}

// Applies the rule of the chosen tax, for both the picker and a typed code. An empty code returns
// at once, so the user can leave the box without being held there; beforePost does the check.
void TF_NotaEntradaDetalheOutraTributacao::saidaImposto()
{
    dataset::Query& t = *Editor.Q_Outra_Tributacao;
    if (t.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).isNull())
        return;
    const int tipo = int(t.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).asInteger());
    const payables::RegraOutroImposto regra = payables::RegraOutraTributacao(tipo, Editor.utiliza_nfe);
    // The refusal comes before the name, base or rate is written, and focus goes back to the tax
    // box for another code.
    if (regra.proibidoManual) {
        ui::error(QString::fromUtf8(payables::kMsgImpostoManual));
        E_Imposto->setFocus();
        platform::silentAbort();
    }
    t.fieldByName(QStringLiteral("NOME_IMPOSTO"))
        .setValue(BuscaCampo("TRELM_FIS.TIPO_IMPOSTO", "DESCRICAO", "CODIGO_TIPO_IMPOSTO", "", tipo));
    // The invoice total is copied again each time this runs with such a tax, replacing a base
    // typed in the meantime.
    if (regra.baseDoTotal)
        t.fieldByName(QStringLiteral("BASE_CALCULO"))
            .setValue(Editor.Lista.MainTable->fieldByName(QStringLiteral("VALOR_TOTAL")).value());
    // With a typed value the rate plays no part, so it is zeroed and calculaValor leaves the
    // amount alone.
    if (regra.valorDigitado)
        t.fieldByName(QStringLiteral("ALIQUOTA")).setValue(0);
    E_Valor->setEnabled(regra.valorDigitado);
}

// Derives the tax amount from rate and base without rounding: rate 18 on base 1000 gives 18 / 100
// * 1000 = 180.
void TF_NotaEntradaDetalheOutraTributacao::calculaValor()
{
    dataset::Query& t = *Editor.Q_Outra_Tributacao;
    const int tipo = int(t.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).asInteger());
    // Returning here protects a typed amount, which the formula would overwrite with 0 because the
    // rate is 0. The rule is asked with the NF-e flag at 0 since just valorDigitado is read; the
    // ban on manual entry is handled in saidaImposto.
    if (payables::RegraOutraTributacao(tipo, 0).valorDigitado)
        return;
    t.fieldByName(QStringLiteral("IMPOSTO_CREDITADO"))
        .setValue(t.fieldByName(QStringLiteral("ALIQUOTA")).asFloat() / 100 *
                  t.fieldByName(QStringLiteral("BASE_CALCULO")).asFloat());
}

} // namespace trelm
