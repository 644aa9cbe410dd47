/*
 * Builds the item dialog and keeps its controls in step with the order being edited. The base
 * class lays out the controls and binds them to fields of the item query; the derived class adds
 * the handlers. Showing the dialog loads the assessor's commission type into Comissao, which the
 * species handler reads later, and decides what is visible or locked. Leaving a species or breed
 * code, or picking one from a search, puts the code in the record first and then fills what
 * depends on it: the description and, for a species, the commission rate and negotiated price.
 */
#include "purchase_orders/U_OrdemCompraItens.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/lang/Language.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "purchase_orders/ConsultasItens.h"
#include "purchase_orders/Desenho.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>

namespace trelm {

using namespace purchase_orders;
using desenho::edit;
using desenho::pesquisa;
using desenho::t;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Holds the open dialog in a QPointer, which turns null by itself when the dialog is destroyed;
// that is why the destructor has nothing to reset.
QPointer<TF_OrdemCompraItens>& global()
{
    static QPointer<TF_OrdemCompraItens> janela;
    return janela;
}

// Pushes the text of a bound control into its field at once. The exit handlers call it before
// reading the field, since otherwise they could look up the previous code.
void escreve(QWidget* controle)
{
    // The binding is searched among the control's direct children; a control without one is left
    // alone.
    if (auto* b = controle->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
        b->write();
}

} // namespace

TF_OrdemCompraItens* F_OrdemCompraItens() { return global().data(); }

// Creates, places and binds the controls but connects no behaviour; `itens` must have the fields
// named in the bindings below.
TCF_OrdemCompraItens::TCF_OrdemCompraItens(dataset::Query* itens, QWidget* parent)
    : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_OrdemCompraItens"));
    setWindowTitle(t("Itens da Compra de Gado"));
    auto* g = new QGridLayout(Corpo);
    DBEdit5 = edit(Corpo, "DBEdit5", 70);
    b_raca = pesquisa(Corpo, "b_raca", "Pesquisa Raça");
    DBEdit_Raca = edit(Corpo, "DBEdit_Raca", 0, true);
    DBEdit1 = edit(Corpo, "DBEdit1", 70);
    SpeedButton12 = pesquisa(Corpo, "SpeedButton12", "Pesquisa Espécie");
    DBEdit_Especie = edit(Corpo, "DBEdit_Especie", 0, true);
    DBEdit2 = edit(Corpo, "DBEdit2", 90);
    DBEdit3 = edit(Corpo, "DBEdit3", 110);
    L_Unidade = new QLabel(Corpo);
    L_Unidade->setObjectName(QStringLiteral("L_Unidade"));
    DBEditValorUnitario = edit(Corpo, "DBEditValorUnitario", 110);
    // Fills GrupoFormaPagamento as well as returning the box, so it has to run before the radio
    // binding below uses the group.
    RG_FormaPagamento =
        desenho::grupoRadio(Corpo, "RG_FormaPagamento", "Forma de Pagamento", {"A vista", "A prazo"}, GrupoFormaPagamento);
    L_Comissao = new QLabel(t("Comissáo (%)"), Corpo);
    L_Comissao->setObjectName(QStringLiteral("L_Comissao"));
    DBEdit6 = edit(Corpo, "DBEdit6", 90);
    L_Justificativa = new QLabel(t("Justificativa"), Corpo);
    L_Justificativa->setObjectName(QStringLiteral("L_Justificativa"));
    mmJustificativa = new QPlainTextEdit(Corpo);
    mmJustificativa->setObjectName(QStringLiteral("mmJustificativa"));

    // The last widget of a grid row advances `linha`, so a new control on an existing row must go
    // in before that increment.
    int linha = 0;
    g->addWidget(new QLabel(t("Raça"), Corpo), linha, 0);
    g->addWidget(DBEdit5, linha, 1);
    g->addWidget(b_raca, linha, 2);
    g->addWidget(DBEdit_Raca, linha++, 3, 1, 2);
    g->addWidget(new QLabel(t("Espécie"), Corpo), linha, 0);
    g->addWidget(DBEdit1, linha, 1);
    g->addWidget(SpeedButton12, linha, 2);
    g->addWidget(DBEdit_Especie, linha++, 3, 1, 2);
    g->addWidget(new QLabel(t("Quantidade"), Corpo), linha, 0);
    g->addWidget(DBEdit2, linha++, 1);
    g->addWidget(new QLabel(t("Média de Peso"), Corpo), linha, 0);
    g->addWidget(DBEdit3, linha, 1);
    g->addWidget(L_Unidade, linha++, 3);
    g->addWidget(new QLabel(t("Valor Unitário"), Corpo), linha, 0);
    g->addWidget(DBEditValorUnitario, linha++, 1);
    g->addWidget(RG_FormaPagamento, linha++, 0, 1, 5);
    g->addWidget(L_Comissao, linha, 0);
    g->addWidget(DBEdit6, linha++, 1);
    g->addWidget(L_Justificativa, linha++, 0, 1, 5);
    g->addWidget(mmJustificativa, linha++, 0, 1, 5);
    g->setColumnStretch(4, 1);

    ui::FieldBinding::numericEdit(DBEdit5, itens, QStringLiteral("CODIGO_RACA"));
    ui::FieldBinding::lineEdit(DBEdit_Raca, itens, QStringLiteral("DESCRICAO_RACA"));
    ui::FieldBinding::numericEdit(DBEdit1, itens, t("Código"));
    ui::FieldBinding::lineEdit(DBEdit_Especie, itens, t("Espécie do Gado"));
    ui::FieldBinding::numericEdit(DBEdit2, itens, t("Quantidade"));
    ui::FieldBinding::numericEdit(DBEdit3, itens, t("Média de Peso"));
    ui::FieldBinding::numericEdit(DBEditValorUnitario, itens, t("Valor Arroba"));
    // Captions and stored codes pair up by position: "A vista" is VI and "A prazo" is PR.
    // Reordering one list without the other would store the wrong payment kind.
    ui::FieldBinding::radioGroup(GrupoFormaPagamento, RG_FormaPagamento, itens, QStringLiteral("FORMA_PAGAMENTO"),
                                 {QStringLiteral("VI"), QStringLiteral("PR")});
    ui::FieldBinding::numericEdit(DBEdit6, itens, QStringLiteral("ALIQUOTA_COMISSAO"));
    ui::FieldBinding::memo(mmJustificativa, itens, QStringLiteral("JUSTIFICATIVA"));
    FirstTabField = DBEdit5;
}

// Takes the item query from the editor and keeps a reference to the editor, which must therefore
// outlive the dialog; it is also the Qt parent.
TF_OrdemCompraItens::TF_OrdemCompraItens(TF_OrdemCompraDetalhe& editor)
    : TCF_OrdemCompraItens(editor.Q_Item_Ordem_Compra_Gado, &editor)
    , Editor(editor)
{
    global() = this;
    connect(SpeedButton12, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton12Click(); }));
    connect(b_raca, &QToolButton::clicked, this, ui::guarded([this] { b_racaClick(); }));
    // The lookups hang on leaving the code fields, so a typed code and one chosen in a search go
    // through the same handler.
    DefineOnExit(DBEdit1, [this](QWidget*) { DBEdit1Exit(); });
    DefineOnExit(DBEdit5, [this](QWidget*) { DBEdit5Exit(); });
    desenho::ligaF3(DBEdit1, SpeedButton12);
    desenho::ligaF3(DBEdit5, b_raca);
}

TF_OrdemCompraItens::~TF_OrdemCompraItens() = default;

// Sets up the dialog from the state of the order, the item and the purchase parameters. This runs
// on showing and not in the constructor, because it depends on whether the item is being inserted
// or edited.
void TF_OrdemCompraItens::FormShow()
{
    TF_DetailGrid5::FormShow();
    dataset::Query& item = *Editor.Q_Item_Ordem_Compra_Gado;
    TF_OrdemCompra& lista = Editor.lista();
    // 1.
    const dataset::Query* compra = lista.Q_Parametro_Compra;
    // The arroba is stored as "A" and shown as "@".
    const QString unidade = compra && compra->isActive() && !compra->isEmpty()
                                ? compra->fieldByName(QStringLiteral("UNIDADE_COMPRA")).asString()
                                : QString();
    // Case and surrounding blanks are ignored in the comparison: " a " shows "@", while "KG" is
    // shown as stored. Without an open, filled parameter query the label is empty.
    L_Unidade->setText(unidade.trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ? QStringLiteral("@")
                                                                                                : unidade);
    // Kept in the member because DBEdit1Exit needs it to decide whether to propose a commission
    // rate.
    Comissao = ComissaoEspecie(lista.MainTable->fieldByName(u("Código Assessor")).asString());
    const bool porEspecie = Comissao.utiliza == 1;
    L_Comissao->setVisible(porEspecie);
    DBEdit6->setVisible(porEspecie);
    // 2: the locked view of an approved order's item.
    const bool alterando = item.state() == dataset::State::Edit;
    const bool inclui = Editor.habilitaBotaoInclui();
    const dataset::Query& ordem = *lista.MainTable;
    // Both alternatives require an item in edit state, so a newly inserted item is not locked. For
    // example, editing an item of an "FE" order with ID_MODIFICA_OC 12 locks it; with
    // ID_MODIFICA_OC 0 the lock depends on the second alternative alone.
    const bool bloqueia =
        (alterando && ordem.fieldByName(u("Situação")).asString() == QLatin1String("FE") &&
         ordem.fieldByName(QStringLiteral("ID_MODIFICA_OC")).asInteger() > 0) ||
        (inclui && Editor.parametro("VALIDAR_ESPECIE_NEGOCIADA_OC") == 0 && alterando);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit5, b_raca, DBEdit1, SpeedButton12, DBEdit3, B_Novo})
        w->setEnabled(!bloqueia);
    Novo1->setEnabled(!bloqueia);
    // The head count stays editable even in the locked view.
    DBEdit2->setEnabled(true);
    // The rate needs three things at once: an unlocked item, a commission by species, and a
    // commission type that lets the rate be changed.
    DBEdit6->setEnabled(!bloqueia && porEspecie && Comissao.permite_alterar_aliquota == 1);
    // 3: the price of a negotiated species comes from the negotiated prices.
    DBEditValorUnitario->setEnabled(
        !(Editor.parametroCompra("VALIDAR_COTA_OC") == 2 && Editor.parametroCompra("INFORMAR_PRECO_TABELA_OC") == 1));
    // 4.
    const bool justifica = inclui && (!item.fieldByName(QStringLiteral("JUSTIFICATIVA")).asString().trimmed().isEmpty() ||
                                      item.state() == dataset::State::Insert);
    L_Justificativa->setVisible(justifica);
    mmJustificativa->setVisible(justifica);
    // The height follows the justification memo: 344 with it, 256 without.
    resize(width(), justifica ? 344 : 256);
}

// Validates the species code and fills what derives from it. Outside edit and insert state it
// returns at once, as the record can't be written then.
void TF_OrdemCompraItens::DBEdit1Exit()
{
    dataset::Query& item = *Editor.Q_Item_Ordem_Compra_Gado;
    if (item.state() != dataset::State::Edit && item.state() != dataset::State::Insert)
        return;
    escreve(DBEdit1);
    const QVariant codigo = item.fieldByName(t("Código")).value();
    // An empty or zero code is accepted here and just clears the description; no lookup or message
    // follows.
    if (codigo.isNull() || codigo.toLongLong() == 0) {
        item.fieldByName(t("Espécie do Gado")).clear();
        return;
    }
    db::Params p;
    p.set(QStringLiteral("ID_ESPECIE_GADO"), codigo, db::FieldType::Integer);
    const db::Result r = Database1().execute(
        u("SELECT DESCRICAO, NVL(ATIVO, 0) FROM TRELM_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :ID_ESPECIE_GADO"), p,
        QStringLiteral("Q_Especie"));
    const QString nome = r.rowCount() ? r.value(0, 0).toString() : QString();
    // A code with no row and a species whose ATIVO is null or 0 are refused alike; for a missing
    // row the name in the message is empty.
    if (!r.rowCount() || r.value(0, 1).toInt() == 0) {
        ui::information(u("Atenção! Esta espécie ") + nome + u(" está inativado no sistema!"));
        item.fieldByName(t("Espécie do Gado")).clear();
        DBEdit1->setFocus();
        // Abandons the handler after the message, so a refused species gets no description, rate
        // or price.
        platform::silentAbort();
    }
    item.fieldByName(t("Espécie do Gado")).setValue(nome);
    const QVariant taxa = item.fieldByName(QStringLiteral("ALIQUOTA_COMISSAO")).value();
    // Only a missing or zero rate is filled in. A rate of 2.5 already in the item survives a
    // change of species, while 0 is replaced by the species' rate.
    if (Comissao.utiliza == 1 && (taxa.isNull() || taxa.toDouble() == 0))
        item.fieldByName(QStringLiteral("ALIQUOTA_COMISSAO"))
            .setValue(aliquotaComissaoEspecie(Comissao.idEspecieComissao, codigo.toInt()));
    // The same two parameters disable the unit price in FormShow, so in this mode the price has to
    // be supplied here.
    if (Editor.parametroCompra("VALIDAR_COTA_OC") == 2 && Editor.parametroCompra("INFORMAR_PRECO_TABELA_OC") == 1) {
        const std::optional<double> negociado = Editor.PrecoNegociadoEspecie(codigo);
        if (!negociado) {
            ui::warning(u("Atenção! Espécie não informada em \"Preços Negociados\""));
            // The abort must not return, because the code below dereferences the optional.
            platform::silentAbort();
        }
        item.fieldByName(t("Valor Arroba")).setValue(*negociado);
    }
}

void TF_OrdemCompraItens::SpeedButton12Click()
{
    DBEdit1->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5().Open(PesquisaEspecieAtiva(), 1, 2, 3, pgWordSearch);
    if (escolhido.isNull())
        return;
    dataset::Query& item = *Editor.Q_Item_Ordem_Compra_Gado;
    // The exit handler writes the control's text back to the field before reading it, so this
    // relies on the binding showing the new value in DBEdit1.
    item.fieldByName(t("Código")).setValue(escolhido);
    DBEdit1Exit();
}

// Looks up the breed description for the typed code. Unlike the species handler, it tests no
// active flag and shows no message of its own.
void TF_OrdemCompraItens::DBEdit5Exit()
{
    dataset::Query& item = *Editor.Q_Item_Ordem_Compra_Gado;
    if (item.state() != dataset::State::Edit && item.state() != dataset::State::Insert)
        return;
    escreve(DBEdit5);
    item.fieldByName(QStringLiteral("DESCRICAO_RACA"))
        .setValue(BuscaCampo("TRELM_PEC.RACA", "DESCRICAO", "CODIGO_RACA", "",
                             item.fieldByName(QStringLiteral("CODIGO_RACA")).asString()));
}

void TF_OrdemCompraItens::b_racaClick()
{
    DBEdit5->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5().Open(PesquisaRaca(), 1, 2, 3, pgWordSearch);
    if (escolhido.isNull())
        return;
    // As with the species, the code goes into the field first and the exit handler then finds the
    // description.
    Editor.Q_Item_Ordem_Compra_Gado->fieldByName(QStringLiteral("CODIGO_RACA")).setValue(escolhido);
    DBEdit5Exit();
}

void TF_OrdemCompraItens::B_NovoClick()
{
    // Puts the cursor on the first tab field before the base class handles the button, so entry of
    // the next item begins at the breed.
    DBEdit5->setFocus();
    TF_DetailGrid5::B_NovoClick();
}

} // namespace trelm
