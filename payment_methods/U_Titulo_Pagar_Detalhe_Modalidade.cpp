/*
 * Runs the window in which one payment row of a payable is edited, with a tab for the bank that
 * pays it. The constructor builds the controls from a layout table and registers them by name in
 * controles_, and the wiring, the screen rules and the locks then find them by that name. The bank
 * code in the row, together with leiaute_pagfor, picks the tab; AjustaTelaModalidade then gathers
 * the row into an input value, has the payment_methods rules compute an EstadoTela and gives it to
 * Aplica, which changes controls and columns and runs follow-up actions through Executa. The flag
 * ajustando_ keeps these changes from starting another adjustment. FormShow has to run for each
 * showing, since it undoes the locks of the previous payable before it sets its own.
 */
#include "payment_methods/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/trelm/Controles.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payment_methods/BancosFavorecido.h"
#include "payment_methods/CadastroBancos.h"
#include "payment_methods/ChavesPix.h"
#include "payment_methods/CodigoBarras.h"
#include "payment_methods/Codigos.h"
#include "payment_methods/ConsultasModalidade.h"
#include "payment_methods/LayoutModalidade.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"

#include <algorithm>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

using payment_methods::Acao;
using payment_methods::EstadoTela;
using payment_methods::Origem;
using payment_methods::TipoControle;
namespace acoes = payment_methods::acoes;

namespace {

// A null value, an empty text and a text of blanks alone all count as empty, so "  " gives true
// while "0" gives false.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The favored party's columns that a payable with a favored party of its own locks.
const QStringList kCamposFavorecido{
    QStringLiteral("CODIGO_BANCO_FORNECEDOR"),  QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"),
    QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("DIGITO_CONTA_FORNECEDOR"),
    QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"),  QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
    QStringLiteral("CNPJ_CPF_FAVORECIDO")};
// travaFavorecido disables these together with the edits. The edits are collected by their column
// while the layout is built, but a button has no column to go by, so a new search button for a
// locked column has to be added here by name or it stays enabled beside its locked edit.
const QStringList kPesquisasFavorecido{
    QStringLiteral("SpeedButton29"),  QStringLiteral("SpeedButton2"),  QStringLiteral("SpeedButton8"),
    QStringLiteral("psqBancoBB1"),    QStringLiteral("psqBancoReal1"), QStringLiteral("psqBancoUnb1"),
    QStringLiteral("psqBancoCtb1"),   QStringLiteral("psqBancoItau1"), QStringLiteral("psqBancoSantander1"),
    QStringLiteral("psqBancoBradesco"),
    // The cheque order's bank edit is locked with the others; its search must not bypass that.
    QStringLiteral("TabSheet_ChequeOp_PesquisaBanco")};
// FormShow clears each of these, so a code typed for one payable does not show up when the same
// window is opened for another.
const QStringList kCodigosBarras{
    QStringLiteral("ed_Codigo_Barra"), QStringLiteral("edtCodBarHSBC"),  QStringLiteral("edtCodBarBB"),
    QStringLiteral("edtCodBarReal"),   QStringLiteral("edtCodBarUnb"),   QStringLiteral("edtCodBarCtb"),
    QStringLiteral("edtCodBarItau"),   QStringLiteral("edtCodBarSantander"), QStringLiteral("edtCodBarBradesco")};
const QStringList kGruposLayout{
    QStringLiteral("rg_Linha_Barra"), QStringLiteral("rgTipoLayoutHSBC"), QStringLiteral("rgTipoLayoutBB"),
    QStringLiteral("rgTipoLayoutReal"), QStringLiteral("rgTipoLayoutUnb"), QStringLiteral("rgTipoLayoutCtb"),
    QStringLiteral("rgTipoLayoutItau"), QStringLiteral("rgTipoLayoutSantander"), QStringLiteral("rgTipoLayoutBradesco"),
    QStringLiteral("RdGTipoLayoutSicoob"), QStringLiteral("RdGTipoLayoutTributosSicoob"),
    QStringLiteral("rgTipoLayoutSantanderCtaTriComCodigoBarra"),
    QStringLiteral("rgTipoLayoutBradescoCtaTriComCodigoBarra")};
// Clear buttons and the barcode edit each empties.
const std::pair<const char*, const char*> kLimpaCodigo[] = {
    {"SpeedButton1", "ed_Codigo_Barra"},  {"SpeedButton12", "edtCodBarHSBC"}, {"SpeedButton16", "edtCodBarReal"},
    {"SpeedButton18", "edtCodBarUnb"},    {"SpeedButton20", "edtCodBarCtb"},  {"SpeedButton22", "edtCodBarItau"},
    {"SpeedButton23", "edtCodBarSantander"}, {"SpeedButton26", "edtCodBarBradesco"}};
const char* const kCadastraBancos[] = {"SpeedButton5",  "SpeedButton11", "SpeedButton31",     "SpeedButton36",
                                       "SpeedButton35", "btnCadastraBancoSafra", "cadBancoBB", "cadBancoReal",
                                       "cadBancoUnb",   "cadBancoCtb",   "cadBancoItau",      "cadBancoSantander",
                                       "cadBancoBradesco"};

// The window's row for the payment method rules: written only while it is edited or inserted.
class LinhaDaConsulta : public payment_methods::LinhaModalidade {
public:
    explicit LinhaDaConsulta(dataset::Query& q) : q_(q) {}
    QVariant valor(const QString& coluna) const override { return q_.fieldByName(coluna).value(); }
    // Outside Edit and Insert the value is dropped without an error, so the rules can assign
    // columns without asking for the state first. inserindo() is the narrower test: it is true for
    // a new row and false for an existing one being changed.
    void define(const QString& coluna, const QVariant& valor) override
    {
        if (editando())
            q_.fieldByName(coluna).setValue(valor);
    }
    bool inserindo() const override { return q_.state() == dataset::State::Insert; }
    bool editando() const override
    {
        return q_.state() == dataset::State::Edit || q_.state() == dataset::State::Insert;
    }

private:
    dataset::Query& q_;
};

// A container's form: rows of caption and editor, panels and page controls across.
QFormLayout* formDe(QWidget* w)
{
    // The layout is made on the first call and reused afterwards, so rows appear in the order in
    // which controls are created. The container must not already carry a layout of another kind:
    // the cast would give null, and Qt does not replace an existing layout when a second one is
    // constructed on the widget.
    if (auto* f = qobject_cast<QFormLayout*>(w->layout()))
        return f;
    auto* f = new QFormLayout(w);
    f->setContentsMargins(4, 4, 4, 4);
    f->setVerticalSpacing(2);
    return f;
}

} // namespace

namespace {
// Reads a PIX key or QR code without regard to whether its page uses a single-line edit or a memo.
// Any other widget, and a null pointer, gives an empty string.
QString textoDe(QWidget* w)
{
    if (auto* l = qobject_cast<QLineEdit*>(w))
        return l->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText();
    return {};
}
void poeTexto(QWidget* w, const QString& texto)
{
    if (auto* l = qobject_cast<QLineEdit*>(w)) {
        l->setText(texto);
        l->setCursorPosition(texto.size());
        // setText() does not raise textEdited, which Qt keeps for changes made by the user. It is
        // emitted by hand so that whatever follows typed input learns of this text as well.
        emit l->textEdited(texto);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setPlainText(texto);
        // setPlainText() puts the cursor back at the start. teclaNaChave calls this just before a
        // typed character goes in, so the cursor has to stand at the end for that character to
        // land after the prefix.
        m->moveCursor(QTextCursor::End);
    }
}
} // namespace


TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(DetalheTituloPagar& detalhe,
                                                                       NavegacaoTituloPagar& titulos, QWidget* parent)
    : TF_DetailGrid2(parent)
    , detalhe_(detalhe)
    , titulos_(titulos)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    setWindowTitle(QStringLiteral("Modalidade de Pagamento"));
    resize(886, 629);

    // Without a registered database the queries are created with a null session; the constructor
    // gives them their SQL here and leaves the opening to later calls.
    db::Session* sessao = Database1Registrado() ? &Database1() : nullptr;
    const auto consulta = [&](const QString& nome, const QString& sql) {
        auto* q = new dataset::Query(sessao, this);
        q->setObjectName(nome);
        q->setSql(sql);
        return q;
    };
    Q_ModalidadePagFor = consulta(QStringLiteral("Q_ModalidadePagFor"), payment_methods::SqlModalidadePagFor());
    Q_FinalidadeDocPagto = consulta(QStringLiteral("Q_FinalidadeDocPagto"), payment_methods::SqlFinalidadeDocPagto());
    Q_CompTipoServicoPagto = consulta(QStringLiteral("Q_CompTipoServicoPagto"), payment_methods::SqlCompTipoServicoPagto());
    Q_FinalidadeTedPagto = consulta(QStringLiteral("Q_FinalidadeTedPagto"), payment_methods::SqlFinalidadeTedPagto());
    Q_EmpresaLocal = consulta(QStringLiteral("Q_EmpresaLocal"), payment_methods::SqlEmpresaLocal());
    Q_Grid = consulta(QStringLiteral("Q_Grid"), QString());
    Q_Grid->setCachedUpdates(true);
    // The grid shows a given list of fields with their values, so an attempt to append a row to it
    // is cut off without a message.
    Q_Grid->beforeInsert = [](dataset::Query&) { platform::silentAbort(); };
    // The same call is made on both sides of a move: before it, Q_Grid still stands on the row
    // being left; after it, on the row arrived at.
    Q_Grid->beforeScroll = [this](dataset::Query&) { SetaValorCampoBoleto(false); };
    Q_Grid->afterScroll = [this](dataset::Query&) { SetaValorCampoBoleto(false); };

    // Creation: the built-in lists; nothing is read from the database.
    SQL_TipoDocUnb = payment_methods::SqlTipoDocUnb();
    SQL_FilialCitiBank = payment_methods::SqlFilialCitiBank();
    SQL_Boleto = payment_methods::SqlBoleto();

    B_AtualizaCadForn = NovoBotao(ToolBar1, QStringLiteral("B_AtualizaCadForn"), QStringLiteral("&Atualizar Fornecedor"),
                                  QStringLiteral("Atualizar dados de conta corrente no cadastro do fornecedor"));
    B_Leitor = NovoBotao(ToolBar1, QStringLiteral("B_Leitor"), QStringLiteral("&Leitor"),
                         QStringLiteral("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"),
                         [this] { B_LeitorClick(); });
    ComPortLeitor = new payment_methods::LeitorCodBar(this);
    connect(ComPortLeitor, &payment_methods::LeitorCodBar::pacote, this,
            ui::guarded([this](const QString& codigo) { ComDataPacketLeitorPacket(codigo); }));

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(Corpo);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* banco = new QHBoxLayout(Panel1);
    banco->addWidget(new QLabel(QStringLiteral("Banco"), Panel1));
    DBEdit2 = new QLineEdit(Panel1);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setMaximumWidth(80);
    banco->addWidget(DBEdit2);
    SpeedButton6 = new QToolButton(Panel1);
    SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
    SpeedButton6->setText(QStringLiteral("..."));
    SpeedButton6->setToolTip(QStringLiteral("Pesquisa Banco"));
    SpeedButton6->setFocusPolicy(Qt::NoFocus);
    banco->addWidget(SpeedButton6);
    SpeedButton7 = new QToolButton(Panel1);
    SpeedButton7->setObjectName(QStringLiteral("SpeedButton7"));
    SpeedButton7->setText(QStringLiteral("+"));
    SpeedButton7->setToolTip(QStringLiteral("Cadastrar Bancos"));
    SpeedButton7->setFocusPolicy(Qt::NoFocus);
    banco->addWidget(SpeedButton7);
    DBText2 = new QLineEdit(Panel1);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    DBText2->setReadOnly(true);
    DBText2->setFrame(false);
    DBText2->setFocusPolicy(Qt::NoFocus);
    banco->addWidget(DBText2, 1);
    corpo->addWidget(Panel1);
    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    corpo->addWidget(PageControl1, 1);
    // These controls are made by hand and do not come from the layout table, so they are
    // registered here. Without an entry in controles_ they could not be reached by the names that
    // the rules and the wiring use.
    controles_.insert(QStringLiteral("Panel1"), Panel1);
    controles_.insert(QStringLiteral("PageControl1"), PageControl1);
    for (QWidget* w : {static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(SpeedButton6),
                       static_cast<QWidget*>(SpeedButton7), static_cast<QWidget*>(DBText2)})
        controles_.insert(w->objectName(), w);

    dataset::Query& linha = detalhe_.Q_Titulo_Modalidade();
    ui::FieldBinding::lineEdit(DBEdit2, &linha, QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    // The bank's name is shown from the row itself. DBEdit2Exit stores it there once it has looked
    // up the typed code, so the name belongs to the last code looked up, not to one still being
    // typed.
    ui::FieldBinding::lineEdit(DBText2, &linha, QStringLiteral("BANCO_MODALIDADE"));
    FirstTabField = DBEdit2;

    // The layout has to be built before the wiring: ligaBotoes finds its controls by name and
    // passes over a name it does not find, so in the other order the buttons would stay
    // unconnected with no error to show it.
    montaLayout();
    ligaBotoes();
    ligaBoleto();
    ligaContas();
    ligaTributos();
    ligaLeitor();
}

// Walks the control table once and builds each entry inside the container named by its pai. A
// container has to come before its children in the table, because conteudo is filled as the walk
// goes on and an unknown parent stops at the assertion. Each pass ends by registering the new
// widget under its name.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaLayout()
{
    dataset::Query* linha = &detalhe_.Q_Titulo_Modalidade();
    dataset::Query* titulo = &titulos_.Q_TituloPagar();
    const QHash<QString, dataset::Query*> listas{{QStringLiteral("Q_ModalidadePagFor"), Q_ModalidadePagFor},
                                                 {QStringLiteral("Q_FinalidadeDocPagto"), Q_FinalidadeDocPagto},
                                                 {QStringLiteral("Q_CompTipoServicoPagto"), Q_CompTipoServicoPagto},
                                                 {QStringLiteral("Q_FinalidadeTedPagto"), Q_FinalidadeTedPagto}};
    QHash<QString, QWidget*> conteudo; // a container's widget that holds its children
    conteudo.insert(QStringLiteral("PageControl1"), PageControl1);
    QHash<QString, QLabel*> rotuloPendente; // a label waiting for the edit of its row
    // Maps a grid to the container it stands in. A grid cannot hold editors, so an entry that
    // names a grid as its parent is laid out in that container, below the grid, and bound to the
    // grid's query.
    QHash<QString, QString> paiDaGrade;

    for (const payment_methods::Controle& c : payment_methods::LayoutModalidade()) {
        QString pai = c.pai;
        const bool naGrade = paiDaGrade.contains(pai);
        if (naGrade)
            pai = paiDaGrade.value(pai);
        QWidget* dono = conteudo.value(pai);
        Q_ASSERT(dono);
        // A child of a grid is bound to Q_Grid whatever its own origem says. For the others origem
        // chooses the payable, and the payment row is the default.
        dataset::Query* origem = naGrade ? Q_Grid : c.origem == Origem::Titulo ? titulo : linha;
        QWidget* w = nullptr;
        // Adds an editor to the form of its container. A waiting label is used when the editor has
        // no caption of its own. take() removes the label from the waiting list in either case, so
        // it cannot attach itself to a later row of the same container.
        const auto linhaForm = [&](QWidget* editor, const QString& legenda) {
            QFormLayout* f = formDe(dono);
            if (QLabel* r = rotuloPendente.take(pai); r && legenda.isEmpty())
                f->addRow(r, editor);
            else if (legenda.isEmpty())
                f->addRow(editor);
            else
                f->addRow(new QLabel(legenda, dono), editor);
        };
        switch (c.tipo) {
        case TipoControle::Paginas: {
            auto* t = new QTabWidget(dono);
            formDe(dono)->addRow(t);
            conteudo.insert(c.nome, t);
            w = t;
            break;
        }
        case TipoControle::Pagina: {
            auto* t = qobject_cast<QTabWidget*>(dono);
            Q_ASSERT(t);
            // A page is two widgets: the scroll area, which is what the tab control knows, and the
            // inner widget that holds the children. controles_ and paginas_ therefore get the
            // scroll area, while conteudo gets the inner widget; swapping them would break either
            // the tab lookups or the layout.
            auto* rolagem = new QScrollArea(t);
            rolagem->setWidgetResizable(true);
            rolagem->setFrameShape(QFrame::NoFrame);
            auto* interno = new QWidget(rolagem);
            rolagem->setWidget(interno);
            t->addTab(rolagem, c.legenda);
            // Remembers which tab control owns the page. Visivel, DefineVisivel and Aplica need it
            // because a page is shown, hidden and captioned through its tab and not through the
            // widget.
            paginas_.insert(rolagem, t);
            conteudo.insert(c.nome, interno);
            w = rolagem;
            break;
        }
        case TipoControle::Painel: {
            auto* g = new QGroupBox(c.legenda, dono);
            formDe(g);
            formDe(dono)->addRow(g);
            conteudo.insert(c.nome, g);
            w = g;
            break;
        }
        case TipoControle::Rotulo: {
            auto* l = new QLabel(c.legenda, dono);
            rotuloPendente.insert(pai, l);
            w = l;
            break;
        }
        case TipoControle::Edita:
        case TipoControle::Numero:
        case TipoControle::Texto:
        case TipoControle::Livre: {
            auto* e = new QLineEdit(dono);
            if (c.tamanho > 0)
                e->setMaxLength(c.tamanho);
            // A Livre edit gets no binding at all: its text lives in the widget alone and reaches
            // the row just where code reads it and stores it.
            if (c.tipo == TipoControle::Numero)
                ui::FieldBinding::numericEdit(e, origem, c.campo);
            else if (c.tipo != TipoControle::Livre)
                ui::FieldBinding::lineEdit(e, origem, c.campo);
            if (c.tipo == TipoControle::Texto) {
                e->setReadOnly(true);
                e->setFrame(false);
                e->setFocusPolicy(Qt::NoFocus);
            }
            // Collecting by column catches the edits for the favored party on each bank's page
            // without naming them. Texto entries are left out because they are read-only already,
            // and an unlock would otherwise touch them too; children of a grid are left out
            // because their column belongs to Q_Grid.
            if ((c.tipo == TipoControle::Edita || c.tipo == TipoControle::Numero) && kCamposFavorecido.contains(c.campo)
                && !naGrade)
                editsFavorecido_ << c.nome;
            // ligaBotoes gives each of these an exit that stores the corrected value.
            if (naGrade && c.tipo == TipoControle::Edita)
                editsGrade_ << c.nome;
            // The payee's name goes to the bank in capitals.
            if (c.campo == QLatin1String("RAZAO_SOCIAL_FAVORECIDO") && !naGrade)
                connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
                    // setText() moves the cursor to the end, so its place is kept and put back.
                    // With "JOO" and an "a" typed after "JO", the text is "JOaO" with the cursor
                    // at 3; setText() would leave it at 4, and the next letter would go in the
                    // wrong place. setText() raises no textEdited, so this does not call itself
                    // again.
                    const int cursor = e->cursorPosition();
                    e->setText(t.toUpper());
                    e->setCursorPosition(cursor);
                });
            linhaForm(e, c.legenda);
            w = e;
            break;
        }
        case TipoControle::Memo: {
            auto* m = new QPlainTextEdit(dono);
            m->setMaximumHeight(60);
            ui::FieldBinding::memo(m, origem, c.campo);
            linhaForm(m, c.legenda);
            w = m;
            break;
        }
        case TipoControle::Data: {
            auto* d = new QDateEdit(dono);
            ui::FieldBinding::dateEdit(d, origem, c.campo);
            linhaForm(d, c.legenda);
            w = d;
            break;
        }
        case TipoControle::Radio:
        case TipoControle::RadioLivre: {
            auto* g = new QGroupBox(c.legenda, dono);
            auto* grade = new QGridLayout(g);
            grade->setContentsMargins(4, 2, 4, 2);
            auto* grupo = new QButtonGroup(g);
            // The button's id is its index in the item list, and tipoChave and Aplica use the same
            // index in the list of stored values, so both lists must keep the same order. Buttons
            // stand three to a row: item 4 goes to row 1, column 1.
            for (int i = 0; i < c.itens.size(); ++i) {
                auto* b = new QRadioButton(c.itens[i], g);
                grupo->addButton(b, i);
                grade->addWidget(b, i / 3, i % 3);
            }
            if (c.tipo == TipoControle::Radio) {
                ui::FieldBinding::radioGroup(grupo, g, origem, c.campo, c.valores);
                if (c.campo == QLatin1String("TIPO_PESSOA_FAVORECIDO"))
                    gruposPessoaFavorecido_ << c.nome;
            }
            // The stored values are kept for both kinds of group, so tipoChave can translate a
            // choice in either. The column is kept for a bound group alone, and Aplica uses its
            // absence to leave a RadioLivre group out when it writes choices to the row.
            grupos_.insert(c.nome, grupo);
            valoresGrupo_.insert(c.nome, c.valores);
            if (c.tipo == TipoControle::Radio)
                campoGrupo_.insert(c.nome, c.campo);
            if (QLabel* r = rotuloPendente.take(pai))
                formDe(dono)->addRow(r, g);
            else
                formDe(dono)->addRow(g);
            w = g;
            break;
        }
        case TipoControle::Combo: {
            auto* cb = new QComboBox(dono);
            ui::FieldBinding::comboBox(cb, origem, c.campo, c.itens);
            linhaForm(cb, c.legenda);
            w = cb;
            break;
        }
        case TipoControle::Lookup: {
            auto* cb = new QComboBox(dono);
            // The list's name from the table is turned into one of the four queries above; a name
            // that is not among them gives a null query. The lists are still closed at this point
            // and are opened for a bank by abreListasBanco.
            ui::FieldBinding::lookupCombo(cb, origem, c.campo, listas.value(c.lista), c.chave, c.mostra);
            linhaForm(cb, c.legenda);
            w = cb;
            break;
        }
        case TipoControle::Check: {
            auto* ck = new QCheckBox(c.legenda, dono);
            ui::FieldBinding::checkBox(ck, origem, c.campo, 1, 0);
            formDe(dono)->addRow(ck);
            w = ck;
            break;
        }
        case TipoControle::Botao: {
            auto* b = new QToolButton(dono);
            b->setText(QStringLiteral("..."));
            b->setToolTip(c.legenda);
            b->setFocusPolicy(Qt::NoFocus);
            // A search button stands in the row of the edit before it.
            QFormLayout* f = formDe(dono);
            // The button joins the last row of the form if that row's field is a bare line edit.
            // Once an edit has been wrapped with a button, the field is the wrapping widget, the
            // cast gives null, and a further button gets a row of its own.
            const int n = f->rowCount();
            QLayoutItem* campo = n > 0 ? f->itemAt(n - 1, QFormLayout::FieldRole) : nullptr;
            auto* anterior = campo ? qobject_cast<QLineEdit*>(campo->widget()) : nullptr;
            if (anterior && !pesquisaF3_.contains(anterior)) {
                // The order matters: the edit leaves the form first, which frees the cell, is then
                // moved into a new widget together with the button, and that widget takes the same
                // cell. QFormLayout refuses to put a widget into a cell that is still occupied.
                f->removeWidget(anterior);
                auto* par = new QWidget(dono);
                auto* h = new QHBoxLayout(par);
                h->setContentsMargins(0, 0, 0, 0);
                anterior->setParent(par);
                h->addWidget(anterior);
                h->addWidget(b);
                h->addStretch(1);
                f->setWidget(n - 1, QFormLayout::FieldRole, par);
                // The caption decides whether F3 in the edit presses this button. Buttons with
                // other captions, such as those that clear or register, share the row but are not
                // reached by the key.
                if (c.legenda.startsWith(QLatin1String("Pesquisa"))) {
                    pesquisaF3_.insert(anterior, b);
                    anterior->installEventFilter(this);
                }
            } else {
                f->addRow(b);
            }
            w = b;
            break;
        }
        case TipoControle::Grade: {
            auto* modelo = new ui::GridModel(Q_Grid, dono);
            modelo->addColumn(QStringLiteral("DESCRICAO_CAMPO"), QStringLiteral("Campo"), true);
            modelo->addColumn(QStringLiteral("VALOR_CAMPO"), QStringLiteral("Valor"));
            auto* g = new ui::DataGrid(modelo, dono);
            g->setMinimumHeight(90);
            formDe(dono)->addRow(g);
            paiDaGrade.insert(c.nome, pai);
            w = g;
            break;
        }
        }
        // The object name is set here for each kind of control because eventFilter tells edits
        // apart by it, for instance DBEdit11.
        w->setObjectName(c.nome);
        controles_.insert(c.nome, w);
    }
    // The payment bank's edit is not in the table, so its pairing with the search button, and the
    // filter that catches F3, are added by hand.
    pesquisaF3_.insert(DBEdit2, SpeedButton6);
    DBEdit2->installEventFilter(this);
}

// Connects the controls to their handlers by name. A name that is not found is skipped, so a
// control renamed in the layout loses its behavior without any message: names here and there have
// to change together. The focus exits go through DefineOnExit, the clicks and choices through Qt
// signals.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaBotoes()
{
    connect(SpeedButton6, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton6Click(); }));
    connect(SpeedButton7, &QToolButton::clicked, this, ui::guarded([this] { CadastrarBancosClick(); }));
    for (const char* nome : kCadastraBancos)
        if (auto* b = C<QToolButton>(QLatin1String(nome)))
            connect(b, &QToolButton::clicked, this, ui::guarded([this] { CadastrarBancosClick(); }));
    for (const auto& [botao, edit] : kLimpaCodigo)
        if (auto* b = C<QToolButton>(QLatin1String(botao)))
            connect(b, &QToolButton::clicked, this, ui::guarded([this, e = QString::fromLatin1(edit)] {
                        if (auto* ed = C<QLineEdit>(e)) {
                            ed->clear();
                            ed->setFocus();
                        }
                    }));
    // Fires also when code changes the tab. PageControl1Change ends in AjustaTelaModalidade, which
    // returns at once while ajustando_ is set, so showing and hiding tabs does not set off
    // adjustments halfway.
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guarded([this] { PageControl1Change(); }));
    const std::pair<const char*, void (TF_Titulo_Pagar_Detalhe_Modalidade::*)()> formas[] = {
        {"DBComboBox1", &TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change},
        {"DBComboBox2", &TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2Change},
        {"dbFormaLancamento", &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoChange},
        {"dbFormaLancamentoReal", &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoRealChange},
        {"dbFormaLancamentoUnb", &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoUnbChange},
        {"dbFormaLancamentoCtb", &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoCtbChange},
        {"dbFormaLancamentoItau", &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoItauChange},
        {"dbFormaLancamentoSantander", &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoSantanderChange},
        {"DBCBFormaLancamentoBradesco", &TF_Titulo_Pagar_Detalhe_Modalidade::DBCBFormaLancamentoBradescoChange}};
    // activated is raised when the user picks an item, not when code sets the combo's index. The
    // rules for a payment method, which rewrite columns, therefore run on a choice and not because
    // a stored row is being displayed.
    for (const auto& [nome, handler] : formas)
        if (auto* cb = C<QComboBox>(QLatin1String(nome)))
            connect(cb, &QComboBox::activated, this, ui::guarded([this, h = handler] { (this->*h)(); }));
    // The PAGFOR and HSBC lists change only by mouse.
    for (const char* nome : {"DBComboBox1", "DBComboBox2"})
        if (QWidget* cb = Controle(QLatin1String(nome)))
            cb->installEventFilter(this);
    // PIX keys: key edit, its type group, whether a type change empties the key.
    const std::tuple<const char*, const char*, bool> chaves[] = {{"memoChave", "cxTipoChave", true},
                                                                 {"DBM_chave_pix", "cxDBRG_tipo_chave_pix", false},
                                                                 {"edt_Sofisa_chave_pix", "ckb_Sofisa_tipo_chave_pix", false},
                                                                 {"edt_Banrisul_chave_pix", "ckb_Banrisul_tipo_chave_pix", false}};
    for (const auto& [edit, grupo, esvazia] : chaves) {
        QWidget* e = Controle(QLatin1String(edit));
        QButtonGroup* g = Grupo(QLatin1String(grupo));
        if (!e || !g)
            continue;
        // Links a key edit to the group that gives its type. Three steps depend on it: the filter
        // for typed characters, the length limit set when the type changes, and the check made
        // when the edit is left.
        tipoDaChave_.insert(e, QLatin1String(grupo));
        // Tab leaves a key for the next control: a key holds no tab character.
        if (auto* m = qobject_cast<QPlainTextEdit*>(e))
            m->setTabChangesFocus(true);
        e->installEventFilter(this);
        DefineOnExit(e, [this, n = QString::fromLatin1(edit)](QWidget*) { ChavePixExit(n); });
        // idClicked follows a click on a button and not a setChecked() from code, so displaying a
        // stored row does not empty its key. The length limit is set first; the key is emptied
        // after that, and just for the group whose flag asks for it.
        connect(g, &QButtonGroup::idClicked, this,
                ui::guarded([this, n = QString::fromLatin1(grupo), esvazia = esvazia] {
                    TipoChaveChange(n);
                    if (esvazia)
                        defineCampo(QStringLiteral("CHAVE_PIX"), QVariant());
                }));
    }
    // Payee and slip banks.
    for (const payment_methods::BancoCredito& b : payment_methods::BancosCredito()) {
        // A bank edit with the rule Nenhuma still gets its search button, but no handler for
        // leaving it.
        if (QWidget* e = Controle(b.edit); e && b.regra != payment_methods::RegraBanco::Nenhuma)
            DefineOnExit(e, [this, n = b.edit](QWidget*) { BancoCreditoExit(n); });
        if (auto* botao = C<QToolButton>(b.pesquisa))
            connect(botao, &QToolButton::clicked, this, ui::guarded([this, n = b.edit] { PesquisaBanco(n); }));
    }
    for (const payment_methods::BancoTitulo& b : payment_methods::BancosTitulo()) {
        if (QWidget* e = Controle(b.edit))
            DefineOnExit(e, [this, n = b.edit](QWidget*) { BancoTituloExit(n); });
        if (auto* botao = C<QToolButton>(b.pesquisa))
            connect(botao, &QToolButton::clicked, this, ui::guarded([this, n = b.edit] { PesquisaBanco(n); }));
        // The edit with the bank's name is for display: it takes no typing and no focus, so Tab
        // goes past it, and without a frame it reads as plain text.
        if (auto* nome = C<QLineEdit>(b.rotulo)) {
            nome->setReadOnly(true);
            nome->setFrame(false);
            nome->setFocusPolicy(Qt::NoFocus);
        }
    }
    if (auto* nome = C<QLineEdit>(QStringLiteral("lblFilialCitiBank"))) {
        nome->setReadOnly(true);
        nome->setFrame(false);
        nome->setFocusPolicy(Qt::NoFocus);
    }
    for (const char* n : {"DBEdit32", "edtSofisaFavorecido", "edtBanrisulFavorecido", "edtSafraFavorecido", "DBEdit4"})
        if (QWidget* e = Controle(QLatin1String(n)))
            DefineOnExit(e, [this, nome = QString::fromLatin1(n)](QWidget*) { PessoaFavorecidoExit(nome); });
    if (auto* b = C<QToolButton>(QStringLiteral("psqFilialCitiBank")))
        connect(b, &QToolButton::clicked, this, ui::guarded([this] { psqFilialCitiBankClick(); }));
    if (QWidget* e = Controle(QStringLiteral("dbeFilialCitiBank")))
        DefineOnExit(e, [this](QWidget*) { dbeFilialCitiBankExit(); });
    connect(B_AtualizaCadForn, &QToolButton::clicked, this, ui::guarded([this] { B_AtualizaCadFornClick(); }));
    // Transfer details.
    if (QButtonGroup* g = Grupo(QStringLiteral("AdrockRadioGroup2")))
        connect(g, &QButtonGroup::idClicked, this, ui::guarded([this] { AdrockRadioGroup2Click(); }));
    // The table lives just as long as this method, so each handler copies the member pointer into
    // its lambda and holds no reference to the table.
    const std::pair<const char*, void (TF_Titulo_Pagar_Detalhe_Modalidade::*)()> saidas[] = {
        {"AdrockRadioGroup2", &TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Exit},
        {"AdrockRadioGroup3", &TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup3Exit},
        {"AdrockDBDateTimeEdit4", &TF_Titulo_Pagar_Detalhe_Modalidade::AdrockDBDateTimeEdit4Exit},
        {"cxDBRadioGroup10", &TF_Titulo_Pagar_Detalhe_Modalidade::cxDBRadioGroup10Exit},
        {"AdrockDBRadioGroup6", &TF_Titulo_Pagar_Detalhe_Modalidade::FinalidadeHsbcExit},
        {"DBEdit5", &TF_Titulo_Pagar_Detalhe_Modalidade::FinalidadeHsbcExit}};
    for (const auto& [nome, handler] : saidas)
        if (QWidget* w = Controle(QLatin1String(nome))) {
            // A group is left when the focus leaves its last button.
            const auto liga = [this, h = handler](QWidget* alvo) { DefineOnExit(alvo, [this, h](QWidget*) { (this->*h)(); }); };
            if (QButtonGroup* g = Grupo(QLatin1String(nome)))
                for (QAbstractButton* b : g->buttons())
                    liga(b);
            else
                liga(w);
        }
    for (const char* nome : {"rgpBanrisulCamaraCompensacao", "rgpSafraCamaraCompensacao"})
        if (QButtonGroup* g = Grupo(QLatin1String(nome)))
            connect(g, &QButtonGroup::idClicked, this, ui::guarded([this] { rgpBanrisulCamaraCompensacaoClick(); }));
    // This is a second connection on the same group. TipoChaveChange, connected in the loop above,
    // runs first and sets the key's length; this one then opens or locks the account edits for the
    // chosen type.
    if (QButtonGroup* g = Grupo(QStringLiteral("ckb_Banrisul_tipo_chave_pix")))
        connect(g, &QButtonGroup::idClicked, this, ui::guarded([this] { ckb_Banrisul_tipo_chave_pixClick(); }));
    if (QWidget* qr = Controle(QStringLiteral("DBM_pix_qrcode")))
        DefineOnExit(qr, [this](QWidget*) { DBM_pix_qrcode_Exit(); });
    for (const char* nome : {"DBLkC_ModalidadeSicoob", "cmbSofisaModalidade", "cmbBanrisulModalidade", "cmbSafraModalidade"})
        if (auto* cb = C<QComboBox>(QLatin1String(nome)))
            connect(cb, &QComboBox::activated, this,
                    ui::guarded([this, n = QString::fromLatin1(nome)] { ModalidadeBancoChange(n); }));
    DefineOnExit(DBEdit2, [this](QWidget*) { DBEdit2Exit(); });
    // A value corrected in a page's field list reaches the row as soon as it is left.
    for (const QString& n : editsGrade_)
        if (auto* grade = C<QLineEdit>(n))
            DefineOnExit(grade, [this](QWidget*) { SetaValorCampoBoleto(false); });
    // The plain style of the person-type and service groups when their page shows.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        for (const char* n : {"rgTipoPessoaBB", "rgTipoPessoaReal", "rgCamaraCompensacaoReal", "rgTipoServicoReal"})
            if (QWidget* g = Controle(QLatin1String(n))) {
                QFont f = g->font();
                f.setBold(false);
                g->setFont(f);
            }
    });
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::eventFilter(QObject* objeto, QEvent* evento)
{
    // Press and release are both swallowed, so the list's own handling of letters and arrows does
    // not start. The test stands before the F3 part, so these two lists take no search key either.
    if ((evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease)
        && (objeto == Controle(QStringLiteral("DBComboBox1")) || objeto == Controle(QStringLiteral("DBComboBox2"))))
        return true;
    // A false from teclaNaChave means that the character does not fit a key of the chosen type,
    // and it is stopped before the edit sees it. Pasted text does not come through here character
    // by character; ChavePixExit checks the whole key when the edit is left.
    if (evento->type() == QEvent::KeyPress)
        if (auto* w = qobject_cast<QWidget*>(objeto); w && tipoDaChave_.contains(w))
            if (!teclaNaChave(w, static_cast<QKeyEvent*>(evento)))
                return true;
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
        auto* edit = qobject_cast<QWidget*>(objeto);
        if (QToolButton* b = pesquisaF3_.value(edit)) {
            // A barcode-kind edit follows its page's rule; the Sicoob one takes no F3.
            // The HSBC social-security code opens its search whatever its button's state.
            if (edit->objectName() == QLatin1String("DBEdit11")) {
                ui::guard([this] { PesquisaCodigoPagamento(QStringLiteral("DBEdit11"), true); });
                return true;
            }
            // Elsewhere a search opens only while its button is there to be pressed: a page that
            // hides it (the GPS list under a DARF code) offers no search through the key either.
            bool abre = !b->isHidden() && b->isEnabled() && edit->isEnabled();
            // For an edit that a slip page uses for its kind of barcode, the page's bank replaces
            // the general test. Bank 1 asks that the edit be enabled; 41, 422 and 637 want the
            // button enabled and shown; 756 refuses. isVisibleTo() also counts hidden parents up
            // to this window, while isHidden() above looks at the button's own flag.
            if (const payment_methods::PaginaBoleto* p = payment_methods::PaginaDoTipo(edit->objectName())) {
                if (p->banco == 1)
                    abre = edit->isEnabled();
                else if (p->banco == 41 || p->banco == 422 || p->banco == 637)
                    abre = b->isVisibleTo(this) && b->isEnabled();
                else if (p->banco == 756)
                    abre = false;
            }
            // When no search may open, the key is not swallowed and goes on to the base class like
            // any other.
            if (abre) {
                b->click();
                return true;
            }
        }
    }
    return TF_DetailGrid2::eventFilter(objeto, evento);
}

// Tells whether a control has been left showing by the rules, not whether it can be seen right
// now. An unknown name counts as not visible, so an action that depends on such a control is not
// run.
bool TF_Titulo_Pagar_Detalhe_Modalidade::Visivel(const QString& nome) const
{
    QWidget* w = Controle(nome);
    if (!w)
        return false;
    // For a page the tab decides: a page behind another one is still visible in this sense as long
    // as its tab is shown.
    if (QTabWidget* t = paginas_.value(w))
        return t->isTabVisible(t->indexOf(w));
    // isHidden() reports just an explicit hide. isVisible() would be false for each control on a
    // tab that is not in front, and for all of them before the window is shown, and the rules
    // would then choose wrongly.
    return !w->isHidden();
}

// The counterpart of Visivel, working on the same flag it reads: the tab for a page, the widget
// itself for the rest. An unknown name is ignored, so the rules may name a control that the layout
// does not have.
void TF_Titulo_Pagar_Detalhe_Modalidade::DefineVisivel(const QString& nome, bool visivel)
{
    QWidget* w = Controle(nome);
    if (!w)
        return;
    if (QTabWidget* t = paginas_.value(w))
        t->setTabVisible(t->indexOf(w), visivel);
    else
        w->setVisible(visivel);
}

// Writes a column of the payment row in Edit or Insert and does nothing in other states. Aplica
// and AjustaTelaModalidade call it without asking, so arranging the screen for a row that is just
// being viewed leaves its data as it was.
void TF_Titulo_Pagar_Detalhe_Modalidade::defineCampo(const QString& campo, const QVariant& valor)
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (q.state() != dataset::State::Edit && q.state() != dataset::State::Insert)
        return;
    q.fieldByName(campo).setValue(valor);
}

// Applies a computed screen state in a fixed order. Visibility comes first, because the actions at
// the end are filtered by what is showing; columns are written before the actions, because those
// read the row. An action can lead back into Aplica with the bank's own arrangement, so the method
// has to bear being called within itself.
void TF_Titulo_Pagar_Detalhe_Modalidade::Aplica(const EstadoTela& e)
{
    for (const auto& [nome, v] : e.visivel)
        DefineVisivel(nome, v);
    for (const auto& [nome, v] : e.habilitado) {
        // A name with a colon addresses one button of a group. "rgTipoLayoutBB:1" has its colon at
        // position 14: the first 14 characters name the group and the rest, 1, is the button's id.
        // That button alone is enabled or disabled; the rest of the group stays as it was.
        const int dois = nome.indexOf(QLatin1Char(':'));
        if (dois > 0) {
            if (QButtonGroup* g = Grupo(nome.left(dois)))
                if (QAbstractButton* b = g->button(nome.mid(dois + 1).toInt()))
                    b->setEnabled(v);
        } else if (QWidget* w = Controle(nome)) {
            w->setEnabled(v);
        }
    }
    // A line edit goes through HabilitaCampoCor, and any other control is enabled or disabled as a
    // whole, so the flag is inverted: read-only true means not enabled.
    for (const auto& [nome, ro] : e.somenteLeitura)
        if (QWidget* w = Controle(nome)) {
            if (qobject_cast<QLineEdit*>(w))
                HabilitaCampoCor(w, !ro);
            else
                w->setEnabled(!ro);
        }
    for (const auto& [nome, texto] : e.legenda)
        if (QWidget* w = Controle(nome)) {
            if (QTabWidget* t = paginas_.value(w))
                t->setTabText(t->indexOf(w), texto);
            else if (auto* l = qobject_cast<QLabel*>(w))
                l->setText(texto);
            else if (auto* l = qobject_cast<QLineEdit*>(w))
                l->setText(texto);
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                g->setTitle(texto);
        }
    // If the control is PageControl1, changing its page raises currentChanged. Within
    // AjustaTelaModalidade the flag ajustando_ is set, so this does not begin a second adjustment.
    for (const auto& [controle, pagina] : e.paginaAtiva)
        if (auto* t = C<QTabWidget>(controle))
            if (QWidget* p = Controle(pagina))
                t->setCurrentWidget(p);
    // The choice is made in the row and not on the buttons: item 1 writes the second stored value
    // to the group's column. An index past the end of the values, or a group without a column, is
    // passed over.
    for (const auto& [grupo, item] : e.itemEscolhido) {
        const QVariantList valores = valoresGrupo_.value(grupo);
        if (item < valores.size() && campoGrupo_.contains(grupo))
            defineCampo(campoGrupo_.value(grupo), valores.at(item));
    }
    for (const auto& [nome, tamanho] : e.tamanhoMaximo)
        if (auto* l = C<QLineEdit>(nome))
            l->setMaxLength(tamanho);
    for (const auto& [coluna, valor] : e.padroes)
        defineCampo(coluna, valor);
    // The condition is tested just before each action, not for all of them beforehand, so an
    // action that shows or hides controls can decide whether a later one runs.
    for (const Acao& a : e.acoes)
        if (a.seVisivel.isEmpty() || Visivel(a.seVisivel))
            Executa(a);
}

// Turns the action names that the rules return into calls on this window, so the rules themselves
// need not know it. Names that begin with AjustaTela or LimpaCampos are matched by that beginning,
// and the bank then comes from the row through entradaBanco and not from the rest of the name. A
// name that matches nothing is ignored.
void TF_Titulo_Pagar_Detalhe_Modalidade::Executa(const Acao& acao)
{
    // Edit1 is the cheque instruction: the credit page does not carry one.
    if (acao.nome == acoes::LimpaEdit1)
        defineCampo(QStringLiteral("INSTRUCAO"), QVariant());
    else if (acao.nome == acoes::DBEdit6Exit)
        BancoCreditoExit(QStringLiteral("DBEdit6"), false);
    else if (acao.nome == acoes::DBEdit13Exit)
        BancoTituloExit(QStringLiteral("DBEdit13"), false);
    else if (acao.nome == acoes::edBancoExit)
        BancoTituloExit(QStringLiteral("edBanco"), false);
    else if (acao.nome == acoes::AdrockRadioGroup2Click)
        AdrockRadioGroup2Click();
    else if (acao.nome == acoes::dbeFilialCitiBankExit)
        dbeFilialCitiBankExit();
    else if (acao.nome.startsWith(QLatin1String("AjustaTela")))
        Aplica(payment_methods::ArranjaBanco(entradaBanco()));
    else if (acao.nome.startsWith(QLatin1String("LimpaCampos")))
        Aplica(payment_methods::LimpaCamposBanco(entradaBanco()));
    else if (acao.nome == acoes::MostraCamposBoleto || acao.nome == acoes::RefazGrade)
        MostraCamposBoleto();
    else if (acao.nome == acoes::ContasComCodigoBarras)
        AjustaLayoutContasTributos(QStringLiteral("B"));
    else if (acao.nome == acoes::BancoTituloExit)
        BancoTituloExit(acao.argumento, false);
    else if (acao.nome == acoes::BancoCreditoExit)
        BancoCreditoExit(acao.argumento, false);
    else if (acao.nome == acoes::AjustaLayoutContasTributos)
        AjustaLayoutContasTributos(acao.argumento);
    else if (acao.nome == acoes::ckb_Banrisul_tipo_chave_pixClick)
        ckb_Banrisul_tipo_chave_pixClick();
    else if (acao.nome == acoes::EsvaziaEntradaBoleto) {
        if (auto* e = C<QLineEdit>(acao.argumento))
            e->clear();
        if (Q_Grid)
            Q_Grid->close();
    } else if (acao.nome == acoes::LembraModalidade)
        V_ModalidadePagamento = acao.argumento;
    else if (acao.nome == acoes::ChavePixFornecedor)
        ChavePixFornecedor();
}

// Takes a copy of the payment row for the rules of one bank, so they work on values and give their
// changes back as an EstadoTela. If the query is not open, the result keeps its defaults.
payment_methods::EntradaBanco TF_Titulo_Pagar_Detalhe_Modalidade::entradaBanco() const
{
    payment_methods::EntradaBanco in;
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (!q.isActive())
        return in;
    in.banco = int(q.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).asInteger());
    in.codigo = q.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).asString();
    in.inserindo = q.state() == dataset::State::Insert;
    in.editando = q.state() == dataset::State::Edit;
    // Names are put in capitals so that a lookup does not depend on how the query spells its
    // columns.
    for (int i = 0; i < q.fieldCount(); ++i)
        in.linha.insert(q.field(i).name().toUpper(), q.field(i).value());
    // Sicoob's utility page has its own layout choice; the others follow their slip page's.
    QString grupo = QStringLiteral("RdGTipoLayoutTributosSicoob");
    // Bank 756 keeps the group chosen above. For another bank the group comes from its slip page,
    // and if it has no such page the name above stays.
    if (in.banco != 756)
        if (const payment_methods::PaginaBoleto* p = payment_methods::PaginaDoBanco(in.banco, leiaute_pagfor))
            grupo = p->leiaute;
    // Button 1 of the layout group stands for the typed line. Button 0, and a group with nothing
    // checked, which answers -1, both give false.
    if (QButtonGroup* g = Grupo(grupo))
        in.linhaDigitavel = g->checkedId() == 1;
    in.modalidadeAnterior = V_ModalidadePagamento;
    return in;
}

// Copies the supplier's PIX key and key type into the payment row. Each column is judged on its
// own: a row that has a key but no type keeps the key and receives just the type. Without a
// current payable there is no supplier to ask, and nothing changes.
void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixFornecedor()
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    dataset::Query& t = titulos_.Q_TituloPagar();
    if (!q.isActive() || !t.isActive() || t.isEmpty())
        return;
    const QVariant fornecedor = t.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value();
    for (const char* coluna : {"CHAVE_PIX", "TIPO_CHAVE"}) {
        const QString c = QLatin1String(coluna);
        if (!q.fieldByName(c).asString().isEmpty())
            continue;
        defineCampo(c, BuscaCampo("TRELM_MAT.FORNECEDOR", coluna, "CODIGO_FORNECEDOR", "", fornecedor));
    }
}

// Gathers the values that the screen rules need in one input, as entradaBanco does for the rules
// of a single bank. With the query closed the defaults are returned, and without a current payable
// codigoFavorecido keeps its default.
payment_methods::EntradaTela TF_Titulo_Pagar_Detalhe_Modalidade::entradaTela() const
{
    payment_methods::EntradaTela in;
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (!q.isActive())
        return in;
    in.banco = int(q.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).asInteger());
    in.codigo = q.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).asString();
    in.inserindo = q.state() == dataset::State::Insert;
    in.leiaute = leiaute_pagfor;
    in.fgts = q.fieldByName(QStringLiteral("PAGAMENTO_FGTS")).asInteger() == 1;
    // This input is the text shown in the combo, not a column of the row, so it follows what the
    // list displays at the moment of the call.
    if (auto* cb = C<QComboBox>(QStringLiteral("dbFormaLancamentoSantander")))
        in.textoSantander = cb->currentText();
    in.bancoFornecedor = q.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).asInteger();
    dataset::Query& t = titulos_.Q_TituloPagar();
    if (t.isActive() && !t.isEmpty())
        in.codigoFavorecido = t.fieldByName(QStringLiteral("CODIGO_FAVORECIDO")).asInteger();
    return in;
}

// Reloads the four lookup lists for one bank. They are shared by the pages that use them, so each
// is closed before it gets the new code; opening it again runs the query with that code and not
// with the previous bank's.
void TF_Titulo_Pagar_Detalhe_Modalidade::abreListasBanco(int banco)
{
    for (dataset::Query* q : {Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto}) {
        q->close();
        q->setParam(QStringLiteral("codigo_banco"), banco);
        q->open();
    }
}

// Shows the tab of the row's bank, hides the other bank tabs and then adjusts the screen. With no
// open query, or a bank for which no tab is found, all of them end up hidden.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco()
{
    dataset::Query* q = MainTable.data();
    QString tab;
    int banco = 0;
    if (q && q->isActive()) {
        banco = int(q->fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).asInteger());
        tab = payment_methods::TabDoBanco(banco, leiaute_pagfor);
    }
    // The earlier value is kept and put back, not simply set to false. A call made while an
    // adjustment is running would otherwise lift that adjustment's guard before it has finished.
    const bool antes = ajustando_;
    ajustando_ = true; // showing and hiding tabs moves the current tab: no adjustment for that
    for (const QString& t : payment_methods::TabsBancos())
        DefineVisivel(t, t == tab);
    if (!tab.isEmpty())
        PageControl1->setCurrentWidget(Controle(tab));
    ajustando_ = antes;
    // The remembered method belongs to what was showing before. entradaBanco hands it to the rules
    // as the previous method, so it is forgotten when the bank tab is chosen anew.
    V_ModalidadePagamento.clear();
    if (banco == 41 || banco == 422 || banco == 637 || banco == 756)
        abreListasBanco(banco);
    // This has to come after ajustando_ is put back: with the flag still set, the call would
    // return without doing anything. The lists are opened first so that the adjustment finds them
    // loaded for the new bank.
    AjustaTelaModalidade();
}

// Brings the controls in line with the row, in two passes: the rules for bank and payment method,
// then the data of the favored party, payer and drawer, which depend on what the first pass left
// visible.
void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaTelaModalidade()
{
    // The changes made below can come back here through the tab control's signal; such a nested
    // call ends at once and the running adjustment goes on.
    if (ajustando_)
        return;
    dataset::Query* q = MainTable.data();
    if (!q || !q->isActive())
        return;
    ajustando_ = true;
    // The destructor lowers the flag on each way out, an exception included. If the flag stayed
    // raised, later adjustments would all return at the check above and the screen would stop
    // following the row.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{ajustando_};
    const payment_methods::EntradaTela in = entradaTela();
    Aplica(payment_methods::AjustaTela(in));

    // The favored party, payer and drawer.
    payment_methods::EntradaFavorecido f;
    f.banco = in.banco;
    f.leiaute = leiaute_pagfor;
    f.inserindo = in.inserindo;
    // These columns are read after Aplica has run, so a default or an emptied column that the
    // first pass has just written is already seen here.
    for (const char* c : {"RAZAO_SOCIAL_FAVORECIDO", "CNPJ_CPF_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO",
                          "RAZAO_SOCIAL_SACADOR", "CNPJ_CPF_SACADOR", "RAZAO_SOCIAL_PAGADOR"})
        f.linha.insert(QLatin1String(c), q->fieldByName(QLatin1String(c)).value());
    dataset::Query& t = titulos_.Q_TituloPagar();
    if (t.isActive() && !t.isEmpty())
        for (const QString& nome : t.fieldNames())
            f.titulo.insert(nome.toUpper(), t.fieldByName(nome).value());
    const auto visivel = [this](const QString& nome) { return Visivel(nome); };
    // The company is read from the database just when the visible controls call for it. If the
    // query finds no row, f.empresa stays empty and the rules have to do without it.
    if (payment_methods::PrecisaEmpresa(visivel)) {
        Q_EmpresaLocal->close();
        Q_EmpresaLocal->setParam(QStringLiteral("codigo_empresa"), f.titulo.value(QStringLiteral("CODIGO_EMPRESA_LOCAL")));
        Q_EmpresaLocal->open();
        if (!Q_EmpresaLocal->isEmpty())
            f.empresa = QVariantMap{{QStringLiteral("RAZAO_SOCIAL"), Q_EmpresaLocal->fieldByName(QStringLiteral("razao_social")).value()},
                                    {QStringLiteral("TIPO_PESSOA"), Q_EmpresaLocal->fieldByName(QStringLiteral("tipo_pessoa")).value()},
                                    {QStringLiteral("CGC"), Q_EmpresaLocal->fieldByName(QStringLiteral("cgc")).value()}};
    }
    for (const auto& [coluna, valor] : payment_methods::AjustaFavorecido(f, visivel))
        defineCampo(coluna, valor);
}

// Locks or frees the edits, person-type groups and search buttons of the favored party on all the
// pages at once. Freeing enables them without regard to the bank rules, which is why FormShow
// frees them at its start, before the rules run, and locks them near its end, after the rules have
// had their say. The flag tells the next showing that there is something to undo.
void TF_Titulo_Pagar_Detalhe_Modalidade::travaFavorecido(bool travar)
{
    for (const QString& n : kPesquisasFavorecido)
        if (QWidget* b = Controle(n))
            b->setEnabled(!travar);
    for (const QString& n : editsFavorecido_)
        if (QWidget* e = Controle(n))
            HabilitaCampoCor(e, !travar);
    for (const QString& n : gruposPessoaFavorecido_)
        if (QWidget* g = Controle(n))
            g->setEnabled(!travar);
    favorecidoTravado_ = travar;
}

// Prepares the window for the current payable, and the order carries the result: old locks are
// lifted, the bank's tab is shown, leftovers of the last showing are cleared, the rules run, a new
// row is filled from the supplier, and the locks for this payable come last so that no earlier
// step can reopen them.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow()
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    dataset::Query& t = titulos_.Q_TituloPagar();
    // What an earlier showing locked for another payable is given back first, so that this
    // payable's own state decides.
    if (notaFechada_) {
        HabilitaControles(PageControl1, true);
        notaFechada_ = false;
    }
    if (favorecidoTravado_)
        travaFavorecido(false);

    // 1-5.
    FirstTabField = DBEdit2;
    MainTable = &q;
    B_Novo->setEnabled(titulos_.utiliza_devolucao() == 0);
    // The layout code has to be set before MostraTabBanco, since the tab is chosen from the bank
    // and this code together.
    if (q.state() == dataset::State::Edit)
        leiaute_pagfor = q.fieldByName(QStringLiteral("LEIAUTE_PAGFOR")).asString();
    DefineVisivel(QStringLiteral("pnlPagadorItau"), false);
    MostraTabBanco();
    // 6-7.
    TF_DetailGrid2::FormShow();
    Q_Grid->close();
    // 8-9.
    const QString codigo = q.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).asString();
    if (codigo != QLatin1String("45") && codigo != QLatin1String("47"))
        if (auto* e = C<QLineEdit>(QStringLiteral("DBEdit19")); e && !e->text().isEmpty())
            DBEdit19Exit();
    for (const QString& n : kCodigosBarras)
        if (auto* e = C<QLineEdit>(n))
            e->clear();
    // Puts each layout choice back on its first button. setChecked() raises no idClicked, so the
    // handlers for a user's click do not run; the adjustment further down picks up the new state.
    for (const QString& n : kGruposLayout)
        if (QButtonGroup* g = Grupo(n))
            if (QAbstractButton* b = g->button(0))
                b->setChecked(true);
    // 10-11.
    Aplica(payment_methods::PaginasAoMostrar(entradaTela()));
    DefineVisivel(QStringLiteral("TabPix"), false);
    // This applies the method without the adjustment that would normally close it, because
    // AjustaTelaModalidade follows in the next step and does it once for everything above.
    AplicaFormaLancamentoBB();
    AjustaTelaModalidade();
    // 12. The supplier's account fills what a new row left empty, each column on its own.
    if (q.state() == dataset::State::Insert && t.isActive() && !t.isEmpty()) {
        const QVariant fornecedor = t.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value();
        const std::pair<const char*, const char*> colunas[] = {
            {"codigo_banco_fornecedor", "codigo_banco"},
            {"conta_corrente_fornecedor", "conta_corrente_fornecedor"},
            {"digito_conta_fornecedor", "digito_conta_corrente"},
            {"codigo_agencia_fornecedor", "codigo_agencia"},
            {"digito_agencia_fornecedor", "digito_agencia"}};
        for (const auto& [coluna, doFornecedor] : colunas) {
            dataset::Field& campo = q.fieldByName(QLatin1String(coluna));
            if (!vazio(campo.value()))
                continue;
            try {
                const QVariant v = BuscaCampo("TRELM_MAT.Fornecedor", TrechoSQL::doPrograma(QLatin1String(doFornecedor)),
                                              "Codigo_Fornecedor", "", fornecedor);
                // A supplier without a value leaves the column as it is, so a null is not assigned
                // over it.
                if (!v.isNull())
                    campo.setValue(v);
            } catch (const std::exception&) {
                // a failing column is left as it is; the others go on
            }
        }
    }
    // 13. PIX by key clears the account and the QR code; a QR code being changed, the account and key.
    if (codigo == QLatin1String("45") || (codigo == QLatin1String("47") && q.state() == dataset::State::Edit)) {
        // This comes after the supplier's account was copied in: for a new row with code 45 the
        // account that step 12 may just have filled is emptied again. In the opposite order the
        // row would carry both a PIX key and an account.
        for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                              "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            defineCampo(QLatin1String(c), QVariant());
        if (codigo == QLatin1String("45"))
            defineCampo(QStringLiteral("PIX_QRCODE"), QVariant());
        else {
            defineCampo(QStringLiteral("TIPO_CHAVE"), QVariant());
            defineCampo(QStringLiteral("CHAVE_PIX"), QVariant());
        }
    }
    // 14-15.
    const qlonglong favorecido =
        t.isActive() && !t.isEmpty() ? t.fieldByName(QStringLiteral("CODIGO_FAVORECIDO")).asInteger() : 0;
    // The supplier's record can be updated from here when the payable has no favored party of its
    // own; otherwise the account belongs to that party and not to the supplier.
    B_AtualizaCadForn->setEnabled(favorecido == 0);
    ConfiguraLeitor();
    // 16. A closed incoming invoice: nothing can be changed.
    const bool fechada = detalhe_.v_nota_entrada_fechado();
    // This covers the controls inside the bank pages. The bank edit and the toolbar buttons stand
    // outside PageControl1 and are set one by one below. The flag lets the next showing enable the
    // pages again.
    if (fechada) {
        HabilitaControles(PageControl1, false);
        notaFechada_ = true;
    }
    for (QWidget* w : {static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(SpeedButton6),
                       static_cast<QWidget*>(SpeedButton7), static_cast<QWidget*>(B_Grava),
                       static_cast<QWidget*>(B_Leitor)})
        w->setEnabled(!fechada);
    // These two are just switched off here and not set from fechada like the ones above: for an
    // open invoice their state was already decided by other conditions, and enabling them would
    // undo it.
    if (fechada) {
        B_Novo->setEnabled(false);
        B_AtualizaCadForn->setEnabled(false);
    }
    // 17. A payable's own favored party cannot be changed here.
    if (favorecido > 0)
        travaFavorecido(true);
    // 18.
    NovoCodBanco = q.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).asFloat();
}

// Takes the typed bank code through to the screen: into the row, then to the bank's name and
// layout, then to the tab. It is also called after a search, since a value chosen there reaches
// the row without anyone leaving the edit.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit()
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (!q.isActive())
        return;
    // The typed code reaches the row before it is read.
    if (auto* ligacao = DBEdit2->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
        if (!ligacao->write())
            return;
    const qlonglong banco = q.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).asInteger();
    if (banco == 0) {
        MostraTabBanco();
        return;
    }
    const bool editando = q.state() == dataset::State::Edit || q.state() == dataset::State::Insert;
    if (editando) {
        // Asks for the default bank of the favored party. The query is keyed by the payment row
        // and the payable, and it may find nothing, in which case the favored party's bank and its
        // name stay untouched.
        const db::Result r = Database1().execute(
            payment_methods::SqlBancoPadraoFavorecido(),
            db::Params()
                .set(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), q.fieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).value())
                .set(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).value()));
        if (r.rowCount() > 0) {
            dataset::Field& favorecido = q.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
            // Only an empty bank takes the default, in edit as in insert: a bank the user typed stays.
            if (vazio(favorecido.value()) && !favorecido.readOnly && !r.value(0, 0).isNull())
                favorecido.setValue(r.value(0, 0));
            // The name is looked up for whatever bank the column holds now, default or typed. If
            // it already held 237 and the default is another code, 237 stays and its own name is
            // stored, so code and name keep matching.
            q.fieldByName(QStringLiteral("BANCO_CREDITO"))
                .setValue(BuscaCampo("TRELM_FIN.BANCO", "NOME", "CODIGO_BANCO", "", favorecido.value()));
        }
    }
    // The condition admits banks that have an electronic payment file. For any other bank the name
    // and the layout come back empty, and the test below treats it as not found.
    const QVariant nome = BuscaCampo("TRELM_FIN.BANCO", "NOME", "CODIGO_BANCO",
                                     "REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL", banco);
    leiaute_pagfor = BuscaCampo("TRELM_FIN.BANCO", "LEIAUTE_PAGFOR", "CODIGO_BANCO",
                                "REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL", banco)
                         .toString();
    // Stored even when the lookup found nothing, so the name of the previous bank does not remain
    // beside the new code.
    if (editando)
        q.fieldByName(QStringLiteral("BANCO_MODALIDADE")).setValue(nome);
    // An empty layout covers two cases: the code is unknown, or the bank has no layout set. In
    // both the bank tabs are hidden and the abort ends the method, so no tab is shown for a code
    // that cannot be used.
    if (leiaute_pagfor.trimmed().isEmpty()) {
        ui::messageBox(QStringLiteral("Banco não Localizado! Por favor, verifique!"), QString(), ui::Icon::Error, ui::Ok);
        for (const QString& t : payment_methods::TabsBancos())
            DefineVisivel(t, false);
        platform::silentAbort();
    }
    MostraTabBanco();
}

// Opens the search window for one query and stores the chosen value in one column of the payment
// row. It returns false when nothing was chosen, so the caller can leave out the steps that follow
// a new value.
bool TF_Titulo_Pagar_Detalhe_Modalidade::escolheDaLista(QWidget* foco, const QString& sql, int coluna, bool palavras,
                                                        const QString& campo)
{
    if (foco)
        foco->setFocus();
    TF_PesquisaGlobal pesquisa(this);
    pesquisa.Query.setSql(sql);
    pesquisa.ResultField = coluna;
    pesquisa.WordSearch = palavras;
    const QVariant escolhido = pesquisa.Open();
    if (escolhido.isNull())
        return false;
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    // The row goes into editing just after something was chosen: cancelling the search leaves a
    // row in Browse as it was, with nothing to save.
    if (q.state() == dataset::State::Browse)
        q.edit();
    q.fieldByName(campo).setValue(escolhido);
    return true;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click()
{
    // The search writes the code straight to the row, so the steps for leaving the edit are run by
    // hand; without them the name, the layout and the tab would still be those of the old bank.
    if (escolheDaLista(DBEdit2, payment_methods::SqlPesquisaBancoModalidade(), 2, true,
                       QStringLiteral("CODIGO_BANCO_MODALIDADE")))
        DBEdit2Exit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PageControl1Change() { AjustaTelaModalidade(); }

void TF_Titulo_Pagar_Detalhe_Modalidade::CadastrarBancosClick() { payment_methods::AbreCadastroBancos(this); }

// Adds the checks for bank 41 in front of the common save. A refusal ends in an abort that leaves
// this method, so the base class is not reached and the row is not saved.
void TF_Titulo_Pagar_Detalhe_Modalidade::Grava()
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (q.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).asInteger() == 41) {
        const QString codigo = q.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).asString();
        const bool pixTransferencia = payment_methods::CodigoNoTexto(codigo, QStringLiteral("45"));
        const QString titulo = QStringLiteral(".:: Opção Não Disponível ::.");
        // Shows the reason and then aborts. The code after each call relies on that: it has no
        // return of its own and would otherwise go on to the save.
        const auto recusa = [&](const QString& texto) {
            ui::messageBox(texto, titulo, ui::Icon::Information, ui::Ok);
            platform::silentAbort();
        };
        QButtonGroup* camara = Grupo(QStringLiteral("rgpBanrisulCamaraCompensacao"));
        // Button 2 of this group is the PIX choice, and it is refused for any payment method other
        // than the PIX transfer, code 45.
        if (camara && camara->checkedId() == 2 && !pixTransferencia)
            recusa(QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""));
        if (pixTransferencia) {
            QButtonGroup* tipo = Grupo(QStringLiteral("ckb_Banrisul_tipo_chave_pix"));
            // A group that does not exist and a group with nothing checked both give -1, and both
            // are refused.
            const int chave = tipo ? tipo->checkedId() : -1;
            if (chave < 0)
                recusa(QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o "
                                      "campo \"Tipo PIX\" prenchido! Por favor verifique"));
            QWidget* edt = Controle(QStringLiteral("edt_Banrisul_chave_pix"));
            // The types with ids 0 to 3 need a key, while a higher id passes with the key empty.
            // Blanks alone count as empty, and the text is read from the edit itself, so it is
            // what the user sees.
            if (chave <= 3 && edt && textoDe(edt).trimmed().isEmpty())
                recusa(QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o "
                                      "campo \"CHAVE PIX\" prenchido! Por favor verifique"));
        }
    }
    TF_DetailGrid2::Grava();
}

// Saves in one of two ways. Without return mode the common save of the base class does the work.
// In return mode the row is posted and applied here and the window closes, as the payable is saved
// with its rows by the detail.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick()
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (q.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).asString() == QLatin1String("45"))
        VerificaChavePix();
    if (titulos_.utiliza_devolucao() == 0) {
        TF_DetailGrid2::B_GravaClick();
        return;
    }
    // Return mode: the detail saves the payable with its rows; the row is only posted and applied.
    VerificaChavePix();
    // The pending exit handlers run before the post, so the values they check or store are part of
    // the row that is saved.
    ExecutaOnExit();
    try {
        if (q.state() == dataset::State::Edit || q.state() == dataset::State::Insert)
            q.post();
        q.applyUpdates();
        // Applied rows are no longer pending: closing must not ask to save them again.
        q.commitUpdates();
    } catch (...) {
        // If the post went through but applying it failed, the row is back in Browse. It is put
        // into editing again so that the user can correct it and save once more; an empty query
        // has no row to edit. The error is then passed on, and close() is not reached.
        if (q.state() == dataset::State::Browse && !q.isEmpty())
            q.edit();
        throw;
    }
    close();
}

// The common path for the lists of payment methods: it takes the chosen item of a page, has the
// rules apply it to the row, and then shows the result. The surroundings the rules need are passed
// in as functions, so the database is asked just when a rule calls for a value.
void TF_Titulo_Pagar_Detalhe_Modalidade::formaLancamento(payment_methods::PaginaForma pagina, bool ajusta)
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (!q.isActive())
        return;
    auto* lista = C<QComboBox>(payment_methods::Formas(pagina).controle);
    if (!lista)
        return;
    dataset::Query& t = titulos_.Q_TituloPagar();
    const bool temTitulo = t.isActive() && !t.isEmpty();
    // These functions capture local variables by reference. That holds because the rules use them
    // during the call below and both end within this method; they must not be stored for later.
    payment_methods::AmbienteForma amb;
    amb.doFornecedor = [&](const QString& coluna) -> QVariant {
        if (!temTitulo)
            return {};
        return BuscaCampo("TRELM_MAT.Fornecedor", TrechoSQL::doPrograma(coluna), "Codigo_Fornecedor", "",
                          t.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value());
    };
    amb.bancoFavorecido = [&]() -> std::optional<QVariant> {
        const db::Result r = Database1().execute(
            payment_methods::SqlBancoPadraoFavorecido(),
            db::Params()
                .set(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), q.fieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).value())
                .set(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).value()));
        // No row and a row whose bank is null are different answers: the first gives nullopt, the
        // second a null value, and the rules can tell them apart.
        if (r.rowCount() == 0)
            return std::nullopt;
        return r.value(0, 0);
    };
    amb.nomeBanco = [](const QVariant& banco) {
        return BuscaCampo("TRELM_FIN.BANCO", "NOME", "CODIGO_BANCO", "", banco).toString();
    };
    amb.observacaoPagfor = [&] {
        return temTitulo ? t.fieldByName(QStringLiteral("OBSERVACAO_PAGFOR")).asString() : QString();
    };
    LinhaDaConsulta linha(q);
    const payment_methods::ResultadoForma r =
        payment_methods::AplicaFormaLancamento(pagina, lista->currentIndex(), linha, amb);
    // The screen is changed before the messages appear, so the user reads them with the chosen
    // method already arranged behind them.
    Aplica(r.tela);
    for (const payment_methods::Mensagem& m : r.mensagens)
        ui::messageBox(m.texto, m.titulo, m.informacao ? ui::Icon::Information : ui::Icon::Warning, ui::Ok);
    // Both sides have a say: the rules tell whether the change calls for an adjustment, and a
    // caller that adjusts the screen itself passes false to avoid doing it twice.
    if (r.ajustaTela && ajusta)
        AjustaTelaModalidade();
}

// Translates the checked button into the value stored for it: with button 1 checked, the second
// value of the list is returned. No group, no checked button, or an id beyond the values gives an
// empty type.
QString TF_Titulo_Pagar_Detalhe_Modalidade::tipoChave(const QString& grupo) const
{
    QButtonGroup* g = Grupo(grupo);
    const QVariantList valores = valoresGrupo_.value(grupo);
    const int i = g ? g->checkedId() : -1;
    return i >= 0 && i < valores.size() ? valores.at(i).toString() : QString();
}


// Decides on one key press in a PIX key edit: true lets it reach the edit, false makes eventFilter
// swallow it. The character is judged by the type chosen in the edit's group. A memo is also
// stopped at its maximum length: with a limit of 11, the key that would add a twelfth character is
// refused.
bool TF_Titulo_Pagar_Detalhe_Modalidade::teclaNaChave(QWidget* edit, QKeyEvent* tecla)
{
    const QString texto = tecla->text();
    const int k = tecla->key();
    // Keys that type no character pass: movement (arrows, Home, Delete), Tab to the next
    // control, backspace, and the shortcuts (copy, paste ...) other than Ctrl+Enter, which types
    // a line break. Every character goes through the filter, a line break included.
    const bool linha = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (texto.isEmpty() || k == Qt::Key_Backspace || k == Qt::Key_Delete || k == Qt::Key_Tab || k == Qt::Key_Backtab
        || (!linha && (tecla->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))))
        return true;
    const QString tipo = tipoChave(tipoDaChave_.value(edit));
    if (!payment_methods::TeclaAceitaNaChave(tipo, texto.at(0)))
        return false;
    // The prefix is put in before the typed character arrives. The key press itself is still on
    // its way and adds its character after the prefix, since poeTexto leaves the cursor at the
    // end.
    if (const std::optional<QString> prefixo = payment_methods::PrefixoTelefone(tipo, textoDe(edit)))
        poeTexto(edit, *prefixo);
    // A multi-line key has no length limit of its own.
    if (qobject_cast<QPlainTextEdit*>(edit)
        && textoDe(edit).size() >= payment_methods::TamanhoMaximoChave(tipo))
        return false;
    return true;
}

// Sets the length limit of each single-line key edit that hangs on this group. QLineEdit cuts a
// text that is already longer than the new limit. Memos have no such property and are limited in
// teclaNaChave instead.
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoChaveChange(const QString& grupo)
{
    const int tamanho = payment_methods::TamanhoMaximoChave(tipoChave(grupo));
    for (auto it = tipoDaChave_.begin(); it != tipoDaChave_.end(); ++it)
        if (it.value() == grupo)
            if (auto* l = qobject_cast<QLineEdit*>(it.key()))
                l->setMaxLength(tamanho);
}

// Checks the whole key when its edit is left, which also covers pasted text. An error is shown and
// the exit aborted, so the key is not rewritten.
void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixExit(const QString& edit)
{
    QWidget* e = Controle(edit);
    if (!e)
        return;
    const payment_methods::SaidaChave s =
        payment_methods::VerificaSaidaChave(tipoChave(tipoDaChave_.value(e)), textoDe(e));
    if (!s.erro.isEmpty()) {
        ui::messageBox(s.erro, QString(), ui::Icon::Error, ui::Ok);
        platform::silentAbort();
    }
    // The check may return the key in another form than it was typed. The column is written just
    // when the two differ, so leaving an edit whose key is already in its final form changes
    // nothing.
    if (s.chave != textoDe(e))
        defineCampo(QStringLiteral("CHAVE_PIX"), s.chave);
}

// Makes the same check as ChavePixExit, but on the values in the row and not on an edit. The save
// uses it, so a key that came from the supplier or was stored earlier is checked too, even if its
// edit was never entered.
void TF_Titulo_Pagar_Detalhe_Modalidade::VerificaChavePix()
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (!q.isActive())
        return;
    const payment_methods::SaidaChave s = payment_methods::VerificaSaidaChave(
        q.fieldByName(QStringLiteral("TIPO_CHAVE")).asString(), q.fieldByName(QStringLiteral("CHAVE_PIX")).asString());
    if (!s.erro.isEmpty()) {
        ui::messageBox(s.erro, QString(), ui::Icon::Error, ui::Ok);
        platform::silentAbort();
    }
    // A null key stays null: without this test the empty text returned for it could be written in
    // its place.
    if (!q.fieldByName(QStringLiteral("CHAVE_PIX")).value().isNull())
        defineCampo(QStringLiteral("CHAVE_PIX"), s.chave);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBM_pix_qrcode_Exit()
{
    // The memo writes its text after this exit runs: what was pasted is read from the memo itself.
    QWidget* memo = Controle(QStringLiteral("DBM_pix_qrcode"));
    if (!memo || !detalhe_.Q_Titulo_Modalidade().isActive())
        return;
    const QString qr = textoDe(memo);
    // An empty memo writes nothing from here; for any other text the row gets it in capitals.
    if (!qr.isEmpty())
        defineCampo(QStringLiteral("PIX_QRCODE"), qr.toUpper());
}

// Opens the favored party's account edits or locks them, according to how the PIX transfer is
// addressed. A key takes the place of the account, so the edits are locked while a key type is
// chosen.
void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick()
{
    QButtonGroup* g = Grupo(QStringLiteral("ckb_Banrisul_tipo_chave_pix"));
    QWidget* caixa = Controle(QStringLiteral("ckb_Banrisul_tipo_chave_pix"));
    const QString tipo = tipoChave(QStringLiteral("ckb_Banrisul_tipo_chave_pix"));
    // The account stays open when the type group is not in use, whether absent or disabled, when
    // no type is chosen yet, and when the type is bank details, which needs the account itself.
    const bool conta = !g || !caixa || !caixa->isEnabled() || tipo.isEmpty()
                       || tipo == payment_methods::tipos_chave::DadosBancarios;
    for (const char* n : {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor", "edtBanrisulDigitoAgenciaFornecedor",
                          "edtBanrisulContaCorrenteFornecedor", "edtBanrisulDigitoContaCorrenteFornecedor"})
        if (QWidget* e = Controle(QLatin1String(n)))
            HabilitaCampoCor(e, conta);
    if (QWidget* b = Controle(QStringLiteral("btnBanrisulBancoFornecedor")))
        b->setEnabled(conta);
}

using payment_methods::PaginaForma;
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change() { formaLancamento(PaginaForma::PagFor); }
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2Change() { formaLancamento(PaginaForma::HSBC); }
// Passes false because both callers, FormShow and dbFormaLancamentoChange, adjust the screen right
// afterwards.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaFormaLancamentoBB() { formaLancamento(PaginaForma::BancoBrasil, false); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoChange()
{
    // The adjustment follows in any case here, while the other pages adjust just when the rules
    // ask for it.
    AplicaFormaLancamentoBB();
    AjustaTelaModalidade();
}
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoRealChange() { formaLancamento(PaginaForma::Real); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoUnbChange() { formaLancamento(PaginaForma::Unibanco); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoCtbChange() { formaLancamento(PaginaForma::Citibank); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoItauChange() { formaLancamento(PaginaForma::Itau); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoSantanderChange() { formaLancamento(PaginaForma::Santander); }
void TF_Titulo_Pagar_Detalhe_Modalidade::DBCBFormaLancamentoBradescoChange()
{
    formaLancamento(PaginaForma::BradescoCnab240);
}

// Stores the text of the chosen method beside its code, if the row is being changed. The
// adjustment runs even when nothing was stored, and it reads the method from the row and not from
// the list.
void TF_Titulo_Pagar_Detalhe_Modalidade::ModalidadeBancoChange(const QString& lista)
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (auto* cb = C<QComboBox>(lista); cb && q.isActive()
        && (q.state() == dataset::State::Edit || q.state() == dataset::State::Insert))
        q.fieldByName(QStringLiteral("DESCRICAO_MODALIDADE")).setValue(cb->currentText());
    AjustaTelaModalidade();
}

namespace payment_methods {

// Lets a caller open the window knowing just its base class. The window belongs to dono, and
// without one the caller has to delete it. Both detalhe and titulos are kept by reference and must
// outlive it.
TF_DetailGrid2* CriaJanelaModalidade(DetalheTituloPagar& detalhe, NavegacaoTituloPagar& titulos, QWidget* dono)
{
    return new TF_Titulo_Pagar_Detalhe_Modalidade(detalhe, titulos, dono);
}

void SetaValorCampoBoleto(TF_DetailGrid2& janela, bool todos)
{
    // A window of another class is passed over without an error, so the caller need not know which
    // kind it holds.
    if (auto* m = qobject_cast<TF_Titulo_Pagar_Detalhe_Modalidade*>(&janela))
        m->SetaValorCampoBoleto(todos);
}

QString LeiautePagfor(const TF_DetailGrid2& janela)
{
    // A window of another class has no payment layout, and the answer is then an empty string.
    if (auto* m = qobject_cast<const TF_Titulo_Pagar_Detalhe_Modalidade*>(&janela))
        return m->leiaute_pagfor;
    return {};
}

} // namespace payment_methods
} // namespace trelm
