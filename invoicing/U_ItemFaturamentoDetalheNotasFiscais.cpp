/*
 * Edits one invoice of a settlement together with its species lines. The invoice row belongs to
 * the parent window's Q_AcertoNotaFiscal: the widgets are bound to it, and the handlers read it
 * through campo and write it through poe, so that row is the state they all share. Its TIPO_NOTA
 * decides which panels show and which values are filled in. Lines need a saved invoice, so adding
 * the first one saves the row and raises gravadaParaLinhas_, which makes closing the window save
 * it again. Saving and ordinary closing both compare the invoice value with the sum of the lines.
 */
#include "invoicing/U_ItemFaturamentoDetalheNotasFiscais.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/TextoSQL.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/Desenho.h"
#include "invoicing/EditorNotaAcertoSQL.h"
#include "invoicing/GeracaoNotaAcerto.h"
#include "invoicing/NotaAcertoSQL.h"
#include "invoicing/RegrasAcerto.h"
#include "invoicing/RegrasNotaAcerto.h"
#include "invoicing/U_FaturamentoDetalhe.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "invoicing/U_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace sql = invoicing::editor_nota_sql;

namespace {

// The access key of the producer invoice last chosen, offered again when model 55 is chosen.
QString& chaveEscolhida()
{
    // Function-local static: one value for the whole program, kept when the window closes and
    // empty until a producer invoice has been chosen.
    static QString chave;
    return chave;
}

// Wraps one numeric key as the parameter set of a lookup; the name has to match the parameter in
// the SQL it is used with.
db::Params numero(const char* nome, const QVariant& valor)
{
    db::Params p;
    p.set(nome, valor, db::FieldType::Float);
    return p;
}

} // namespace

// Builds the widgets and binds them to the parent's row. The line query is created first because
// the grid model further down is constructed on it.
TF_ItemFaturamentoDetalheNotasFiscais::TF_ItemFaturamentoDetalheNotasFiscais(TF_ItemFaturamentoDetalhe* detalhe)
    : TF_DetailGrid5(detalhe)
    , detalhe_(detalhe)
{
    setObjectName(QStringLiteral("F_ItemFaturamentoDetalheNotasFiscais"));
    setWindowTitle(QStringLiteral("Detalhes do Acerto - Notas Fiscais"));
    resize(760, 560);
    dataset::Query* q = detalhe_->Q_AcertoNotaFiscal;

    Q_AcertoEspecieComplemento = invoicing::NovaConsulta(this, "Q_AcertoEspecieComplemento", sql::EspeciesComplemento());
    // Line changes are held in the dataset's cache, and the insert, modify and delete statements
    // set below are what writes them out.
    Q_AcertoEspecieComplemento->setCachedUpdates(true);
    {
        dataset::UpdateSql u;
        u.insertSql = sql::InsereEspecie().split(QLatin1Char('\n'));
        u.modifySql = sql::AtualizaEspecie().split(QLatin1Char('\n'));
        u.deleteSql = sql::ExcluiEspecie().split(QLatin1Char('\n'));
        Q_AcertoEspecieComplemento->setUpdateSql(u);
    }
    // A new line takes its own key from the sequence and both parent keys from the current invoice
    // row, so that row must already carry its identifiers when a line is inserted.
    Q_AcertoEspecieComplemento->afterInsert = [this](dataset::Query& l) {
        l.fieldByName(QStringLiteral("ID_ACERTO_ESPECIE_COMPLEMENTO")).setValue(ProximoSequencial("trelm_pec.sq_acerto_especie_complemento"));
        l.fieldByName(QStringLiteral("ID_ACERTO")).setValue(campo("ID_ACERTO"));
        l.fieldByName(QStringLiteral("ID_ACERTO_NOTA_FISCAL")).setValue(campo("ID_ACERTO_NOTA_FISCAL"));
    };
    Q_AcertoEspecieComplemento->afterOpen = [](dataset::Query& l) {
        for (const char* c : {"VALOR_UNITARIO", "VALOR_TOTAL"})
            l.fieldByName(QString::fromLatin1(c)).displayFormat = QStringLiteral("##,###,##0.00");
    };

    auto* corpo = new QVBoxLayout(Corpo);
    auto edicao = [this](const char* nome, int largura = 0) {
        auto* e = new QLineEdit(Corpo);
        e->setObjectName(QString::fromLatin1(nome));
        if (largura)
            e->setMaximumWidth(largura);
        return e;
    };
    auto botao = [this](const char* nome, const char* dica) {
        auto* b = new QToolButton(Corpo);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QString::fromUtf8(dica));
        return b;
    };
    // "Tipo Nota".
    auto* tipos = new QHBoxLayout;
    tipos->addWidget(new QLabel(QStringLiteral("Tipo Nota"), Corpo));
    cxDBRadioTipoNota = new QButtonGroup(this);
    int id = 0;
    for (const char* t : {"Terceiro       ", "Terceiro Complemento", "Própria"}) {
        auto* r = new QRadioButton(QString::fromUtf8(t), Corpo);
        // Button ids run 0, 1, 2 in the order of the captions, and the binding below pairs them by
        // position with J, C and P. Reordering one list without the other would store the wrong
        // type.
        r->setObjectName(QStringLiteral("RB_TipoNota%1").arg(id));
        cxDBRadioTipoNota->addButton(r, id++);
        TiposNota << r;
        tipos->addWidget(r);
    }
    tipos->addStretch(1);
    corpo->addLayout(tipos);
    ui::FieldBinding::radioGroup(cxDBRadioTipoNota, this, q, QStringLiteral("TIPO_NOTA"),
                                 {QStringLiteral("J"), QStringLiteral("C"), QStringLiteral("P")});

    auto* g = new QGridLayout;
    DBLookupComboBox1 = new QComboBox(Corpo);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // Texts and stored codes are paired by position: picking "55 - Nota Fiscal Eletrônica" stores
    // 5, not 55, and "01 - Nota Fiscal Modelo 1" stores 6. The handlers below compare against
    // these stored codes.
    ui::FieldBinding::comboBox(DBLookupComboBox1, q, QStringLiteral("MODELO_DOCUMENTO_FISCAL"),
                               {QStringLiteral("1B - Nota Fiscal Avulsa"), QStringLiteral("04 - Nota Fiscal de Produtor"),
                                QStringLiteral("55 - Nota Fiscal Eletrônica"), QStringLiteral("01 - Nota Fiscal Modelo 1")},
                               {1, 4, 5, 6});
    DBEditNumero = edicao("DBEditNumero", 120);
    b_NumeroNota = botao("b_NumeroNota", "Pesquisa nota fiscal de produtor");
    DBEditSerie = edicao("DBEditSerie", 60);
    DBEditEspecie = edicao("DBEditEspecie", 60);
    g->addWidget(new QLabel(QStringLiteral("Modelo Documento"), Corpo), 0, 0);
    g->addWidget(DBLookupComboBox1, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Nota Fiscal"), Corpo), 1, 0);
    g->addWidget(DBEditNumero, 1, 1);
    g->addWidget(b_NumeroNota, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Série"), Corpo), 1, 3);
    g->addWidget(DBEditSerie, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Espécie"), Corpo), 1, 5);
    g->addWidget(DBEditEspecie, 1, 6);
    corpo->addLayout(g);
    ui::FieldBinding::numericEdit(DBEditNumero, q, QStringLiteral("NUMERO_NOTA"));
    ui::FieldBinding::lineEdit(DBEditSerie, q, QStringLiteral("SERIE"));
    ui::FieldBinding::lineEdit(DBEditEspecie, q, QStringLiteral("ESPECIE"));

    // Label and field share a panel so that both disappear together when the invoice has no access
    // key.
    P_Chave = new QWidget(Corpo);
    P_Chave->setObjectName(QStringLiteral("P_Chave"));
    {
        auto* l = new QHBoxLayout(P_Chave);
        l->setContentsMargins(0, 0, 0, 0);
        DBEdit10ChaveAcesso = new QLineEdit(P_Chave);
        DBEdit10ChaveAcesso->setObjectName(QStringLiteral("DBEdit10ChaveAcesso"));
        l->addWidget(new QLabel(QStringLiteral("Chave de Acesso"), P_Chave));
        l->addWidget(DBEdit10ChaveAcesso, 1);
    }
    corpo->addWidget(P_Chave);
    ui::FieldBinding::lineEdit(DBEdit10ChaveAcesso, q, QStringLiteral("CHAVE_ACESSO"));

    P_Datas = new QWidget(Corpo);
    P_Datas->setObjectName(QStringLiteral("P_Datas"));
    {
        auto* l = new QHBoxLayout(P_Datas);
        l->setContentsMargins(0, 0, 0, 0);
        DBDateEmissao = new QDateEdit(P_Datas);
        DBDateEmissao->setObjectName(QStringLiteral("DBDateEmissao"));
        DBDateEntrada = new QDateEdit(P_Datas);
        DBDateEntrada->setObjectName(QStringLiteral("DBDateEntrada"));
        for (QDateEdit* d : {DBDateEmissao, DBDateEntrada})
            d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        l->addWidget(new QLabel(QStringLiteral("Data Emissão"), P_Datas));
        l->addWidget(DBDateEmissao);
        l->addWidget(new QLabel(QStringLiteral("Data Entrada"), P_Datas));
        l->addWidget(DBDateEntrada);
        l->addStretch(1);
    }
    corpo->addWidget(P_Datas);
    ui::FieldBinding::dateEdit(DBDateEmissao, q, QStringLiteral("DATA_EMISSAO"));
    ui::FieldBinding::dateEdit(DBDateEntrada, q, QStringLiteral("DATA_ENTRADA"));

    auto* valores = new QHBoxLayout;
    P_Icms = new QWidget(Corpo);
    P_Icms->setObjectName(QStringLiteral("P_Icms"));
    {
        auto* l = new QHBoxLayout(P_Icms);
        l->setContentsMargins(0, 0, 0, 0);
        DBEditBaseCalculo = new QLineEdit(P_Icms);
        DBEditBaseCalculo->setObjectName(QStringLiteral("DBEditBaseCalculo"));
        DBEditAliquota = new QLineEdit(P_Icms);
        DBEditAliquota->setObjectName(QStringLiteral("DBEditAliquota"));
        l->addWidget(new QLabel(QStringLiteral("Base ICMS"), P_Icms));
        l->addWidget(DBEditBaseCalculo);
        l->addWidget(new QLabel(QStringLiteral("% ICMS"), P_Icms));
        l->addWidget(DBEditAliquota);
    }
    DBEditValor = edicao("DBEditValor", 140);
    valores->addWidget(P_Icms);
    valores->addWidget(new QLabel(QStringLiteral("Valor Total"), Corpo));
    valores->addWidget(DBEditValor);
    valores->addStretch(1);
    corpo->addLayout(valores);
    ui::FieldBinding::numericEdit(DBEditBaseCalculo, q, QStringLiteral("BASE_ICMS"));
    ui::FieldBinding::numericEdit(DBEditAliquota, q, QStringLiteral("ALIQUOTA_ICMS"));
    ui::FieldBinding::numericEdit(DBEditValor, q, QStringLiteral("VALOR"));

    // Builds one category row (caption, code, search button, description) and hands the widgets
    // back through the reference parameters, so the members are valid only after the call. The
    // panel itself is returned for showing and hiding.
    auto painelCategoria = [&](const char* nome, const char* titulo, QLineEdit*& e, QToolButton*& b, const char* nomeBotao,
                               QLabel*& rotulo) {
        auto* p = new QWidget(Corpo);
        p->setObjectName(QString::fromLatin1(nome));
        auto* l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        e = new QLineEdit(p);
        e->setMaximumWidth(80);
        b = new QToolButton(p);
        b->setObjectName(QString::fromLatin1(nomeBotao));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Consulta Categoria Entrada"));
        rotulo = new QLabel(p);
        l->addWidget(new QLabel(QString::fromUtf8(titulo), p));
        l->addWidget(e);
        l->addWidget(b);
        l->addWidget(rotulo, 1);
        corpo->addWidget(p);
        return p;
    };
    P_Categoria = painelCategoria("P_Categoria", "Categoria Entrada", DBEditCategoria, b_CategoriaEntrada, "b_CategoriaEntrada", L_Categoria);
    DBEditCategoria->setObjectName(QStringLiteral("DBEditCategoria"));
    P_CategoriaComplemento = painelCategoria("P_CategoriaComplemento", "Categoria Complemento", DBEditCategoriaComplemento,
                                             btnCategoriaComplemento, "btnCategoriaComplemento", L_CategoriaComplemento);
    DBEditCategoriaComplemento->setObjectName(QStringLiteral("DBEditCategoriaComplemento"));
    ui::FieldBinding::lineEdit(DBEditCategoria, q, QStringLiteral("CATEGORIA_NOTA_PROPRIA"));
    ui::FieldBinding::lineEdit(DBEditCategoriaComplemento, q, QStringLiteral("CATEGORIA_COMPLEMENTO"));

    DBMemoObservacao = new QPlainTextEdit(Corpo);
    DBMemoObservacao->setObjectName(QStringLiteral("DBMemoObservacao"));
    DBMemoObservacao->setMaximumHeight(48);
    corpo->addWidget(new QLabel(QStringLiteral("Observação NF-e"), Corpo));
    corpo->addWidget(DBMemoObservacao);
    ui::FieldBinding::memo(DBMemoObservacao, q, QStringLiteral("OBSERVACAO_NFE"));

    P_Especies = new QWidget(Corpo);
    P_Especies->setObjectName(QStringLiteral("P_Especies"));
    {
        auto* l = new QVBoxLayout(P_Especies);
        l->setContentsMargins(0, 0, 0, 0);
        L_TituloGrade = new QLabel(QStringLiteral("Espécies que serão complementadas"), P_Especies);
        L_TituloGrade->setObjectName(QStringLiteral("L_TituloGrade"));
        // The grid only displays the lines; they are added, changed and deleted through
        // F_EspecieComplemento.
        auto* m = new ui::GridModel(Q_AcertoEspecieComplemento, P_Especies);
        m->addColumn({.fieldName = "ID_ESPECIE_GADO", .title = "Espécie", .readOnly = true, .width = 60});
        m->addColumn({.fieldName = "DESCRICAO", .title = "Descrição", .readOnly = true, .width = 220});
        m->addColumn({.fieldName = "QUANTIDADE", .title = "Quantidade", .readOnly = true, .width = 80});
        m->addColumn({.fieldName = "VALOR_UNITARIO", .title = "Valor Unitário", .readOnly = true, .width = 110});
        m->addColumn({.fieldName = "VALOR_TOTAL", .title = "Valor Total", .readOnly = true, .width = 110});
        // Footer positions count from zero, so 2 is QUANTIDADE and 4 is VALOR_TOTAL.
        // ValidaTotalEspecies takes its sum from the second footer, so it must stay on that column
        // if columns are moved.
        m->setFooter(2, ui::FooterKind::Sum);
        m->setFooter(4, ui::FooterKind::Sum, QStringLiteral("##,###,##0.00"));
        m->setReadOnly(true);
        DBGridEspecies = new ui::DataGrid(m, P_Especies);
        DBGridEspecies->setObjectName(QStringLiteral("DBGridEspecies"));
        auto* linha = new QHBoxLayout;
        linha->addWidget(DBGridEspecies, 1);
        auto* bs = new QVBoxLayout;
        b_adicionaEspecie = new QToolButton(P_Especies);
        b_alteraEspecie = new QToolButton(P_Especies);
        b_excluiEspecie = new QToolButton(P_Especies);
        // The caption and the tooltip of each button come from the same string.
        for (auto [b, nome, dica] : {std::tuple{b_adicionaEspecie, "b_adicionaEspecie", "Novo Acerto"},
                                     std::tuple{b_alteraEspecie, "b_alteraEspecie", "Altera Acerto"},
                                     std::tuple{b_excluiEspecie, "b_excluiEspecie", "Exclui Acerto"}}) {
            b->setObjectName(QString::fromLatin1(nome));
            b->setText(QString::fromLatin1(dica));
            b->setToolTip(QString::fromLatin1(dica));
            bs->addWidget(b);
        }
        bs->addStretch(1);
        linha->addLayout(bs);
        l->addWidget(L_TituloGrade);
        l->addLayout(linha);
    }
    corpo->addWidget(P_Especies, 1);

    // One line editor is built with the window and serves the add, change and delete buttons.
    F_EspecieComplemento = new TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento(this);

    // The handlers run inside ui::guarded because Qt does not support exceptions escaping from a
    // slot, and some of them leave by silentAbort.
    connect(cxDBRadioTipoNota, &QButtonGroup::idClicked, this, ui::guarded([this] { cxDBRadioTipoNotaClick(); }));
    connect(b_NumeroNota, &QToolButton::clicked, this, ui::guarded([this] { b_NumeroNotaClick(); }));
    connect(DBLookupComboBox1, &QComboBox::activated, this, ui::guarded([this] { DBLookupComboBox1CloseUp(); }));
    connect(b_CategoriaEntrada, &QToolButton::clicked, this, ui::guarded([this] { b_CategoriaEntradaClick(); }));
    connect(btnCategoriaComplemento, &QToolButton::clicked, this, ui::guarded([this] { btnCategoriaComplementoClick(); }));
    connect(b_adicionaEspecie, &QToolButton::clicked, this, ui::guarded([this] { b_adicionaEspecieClick(); }));
    connect(b_alteraEspecie, &QToolButton::clicked, this, ui::guarded([this] { b_alteraEspecieClick(); }));
    connect(b_excluiEspecie, &QToolButton::clicked, this, ui::guarded([this] { b_excluiEspecieClick(); }));
    // The pick lists also open from the keyboard: F3 in the number, Enter in a category code.
    auto tecla = [this](QWidget* campo, QKeySequence sequencia, QToolButton* botao) {
        // Qt::WidgetShortcut limits the key to the moment its own field has the focus. It goes
        // through the button's click(), which does nothing while the button is disabled, so a
        // stored invoice cannot be changed this way.
        auto* atalho = new QShortcut(sequencia, campo, nullptr, nullptr, Qt::WidgetShortcut);
        connect(atalho, &QShortcut::activated, botao, &QToolButton::click);
    };
    tecla(DBEditNumero, QKeySequence(Qt::Key_F3), b_NumeroNota);
    // Qt reports the main Enter key and the one on the numeric keypad as different keys, so both
    // are registered.
    for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        tecla(DBEditCategoria, QKeySequence(enter), b_CategoriaEntrada);
        tecla(DBEditCategoriaComplemento, QKeySequence(enter), btnCategoriaComplemento);
    }
    DefineOnExit(DBEdit10ChaveAcesso, [this](QWidget*) { DBEdit10ChaveAcessoExit(); });
    DefineOnExit(DBEditCategoria, [this](QWidget*) { DBEditCategoriaExit(); });
    DefineOnExit(DBEditCategoriaComplemento, [this](QWidget*) { DBEditCategoriaComplementoExit(); });
    // Leaving the combo runs the same method as picking an entry, so the key panel and the species
    // code follow the model on both paths.
    DefineOnExit(DBLookupComboBox1, [this](QWidget*) { DBLookupComboBox1CloseUp(); });
    // These two fields need to know when the focus arrives, not when it leaves; eventFilter
    // catches that and offers a suggested value.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEditBaseCalculo, DBEditValor})
        w->installEventFilter(this);
}

TF_ItemFaturamentoDetalheNotasFiscais::~TF_ItemFaturamentoDetalheNotasFiscais() = default;

// Writes one field of the invoice row. A row that is only being browsed is put in edit state
// first; one already in insert or edit state keeps it. A name the query does not have is skipped
// silently, so a misspelt name shows no error.
void TF_ItemFaturamentoDetalheNotasFiscais::poe(const char* nome, const QVariant& valor)
{
    dataset::Query* q = detalhe_->Q_AcertoNotaFiscal;
    if (q->state() == dataset::State::Browse)
        q->edit();
    if (dataset::Field* f = q->findField(QString::fromLatin1(nome)))
        f->setValue(valor);
}

QVariant TF_ItemFaturamentoDetalheNotasFiscais::campo(const char* nome) const
{
    dataset::Field* f = detalhe_->Q_AcertoNotaFiscal->findField(QString::fromLatin1(nome));
    return f ? f->value() : QVariant();
}

// J is a third-party invoice, C a third-party complement and P an own invoice, as paired with the
// radio buttons in the constructor.
QString TF_ItemFaturamentoDetalheNotasFiscais::TipoNota() const { return campo("TIPO_NOTA").toString(); }

// Offered by the two focus handlers below while their field is still zero.
double TF_ItemFaturamentoDetalheNotasFiscais::valorSugerido() const
{
    return invoicing::ValorSugeridoNFComplemento(campo("ID_ACERTO"));
}

// Only watches for focus and always passes the event on to the base class, so the fields keep
// their normal behaviour.
bool TF_ItemFaturamentoDetalheNotasFiscais::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == DBEditBaseCalculo)
            ui::guard([this] { DBEditBaseCalculoEnter(); });
        else if (objeto == DBEditValor)
            ui::guard([this] { DBEditValorEnter(); });
    }
    return TF_DetailGrid5::eventFilter(objeto, evento);
}

// The two description labels are not bound to the row, so this has to be called after each change
// of a description field.
void TF_ItemFaturamentoDetalheNotasFiscais::mostraCategorias()
{
    L_Categoria->setText(campo("DESCRICAO_CATEGORIA").toString());
    L_CategoriaComplemento->setText(campo("DESC_CATEGORIA_COMPLEMENTO").toString());
}

void TF_ItemFaturamentoDetalheNotasFiscais::FormShow()
{
    TF_DetailGrid5::FormShow();
    // The window object is shown repeatedly, so both flags must go back to false or the previous
    // invoice would influence how this one closes.
    saindo_ = false;
    gravadaParaLinhas_ = false;
    dataset::Query* q = detalhe_->Q_AcertoNotaFiscal;
    // A stored invoice is shown, not changed.
    const bool alterando = q->state() == dataset::State::Edit;
    // findChildren searches all levels, so controls inside the panels are covered too, including
    // the line buttons. Labels and the grid are left enabled, which keeps a stored invoice
    // readable.
    for (QWidget* w : Corpo->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QToolButton*>(w) ||
            qobject_cast<QRadioButton*>(w) || qobject_cast<QDateEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            w->setEnabled(!alterando);
    B_Grava->setEnabled(!alterando);
    B_Novo->setEnabled(!alterando);
    TF_FaturamentoDetalhe* h = detalhe_->Cabecalho();
    if (!alterando) {
        // A new invoice starts with the category of the header window, and its description is
        // looked up at once because the label reads it from the row.
        poe("CATEGORIA_NOTA_PROPRIA", h->Categoria());
        poe("DESCRICAO_CATEGORIA", invoicing::DescricaoCategoriaEntrada(h->Categoria()));
    }
    mostraCategorias();
    // Must follow the enabling loop above, since it disables some of the same fields again for
    // certain types. It is skipped for a stored invoice because it would clear its number, series
    // and values.
    if (!alterando)
        cxDBRadioTipoNotaClick();
    AbreEspecies();
}

// Reloads the lines for the keys in the current invoice row. Nothing links the two queries
// automatically, so this must run again when the row changes or has just been saved.
void TF_ItemFaturamentoDetalheNotasFiscais::AbreEspecies()
{
    dataset::Query& l = *Q_AcertoEspecieComplemento;
    l.close();
    l.setParam(QStringLiteral("id_acerto"), campo("ID_ACERTO"), db::FieldType::Float);
    l.setParam(QStringLiteral("id_acerto_nota_fiscal"), campo("ID_ACERTO_NOTA_FISCAL"), db::FieldType::Float);
    l.open();
}

// Applies the invoice type to the window and the row. It first sets a common starting state, then
// each branch shows its own panels and fills its own defaults. Number, series and amounts are
// cleared on every run, so changing the type discards what was entered there.
void TF_ItemFaturamentoDetalheNotasFiscais::cxDBRadioTipoNotaClick()
{
    const QString tipo = TipoNota();
    const bool terceiro = tipo == QLatin1String("J");
    // For a third-party invoice these values come from the producer invoice picked with the search
    // button, so they cannot be typed.
    for (QLineEdit* e : {DBEditNumero, DBEditSerie, DBEditBaseCalculo, DBEditAliquota, DBEditValor})
        e->setReadOnly(terceiro);
    b_NumeroNota->setVisible(terceiro);
    P_Especies->setVisible(false);
    P_Categoria->setVisible(false);
    P_CategoriaComplemento->setVisible(false);
    L_TituloGrade->setText(QStringLiteral("Espécies que serão complementadas"));
    P_Icms->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEditNumero, DBEditSerie, DBEdit10ChaveAcesso})
        w->setEnabled(true);
    // Must run before any new number or series is written: the own invoice fills both after this
    // call, and clearing later would wipe them.
    auto limpa = [this] {
        poe("SERIE", QString());
        poe("NUMERO_NOTA", QVariant());
        for (const char* c : {"VALOR", "BASE_ICMS", "ALIQUOTA_ICMS"})
            poe(c, QVariant());
    };
    if (!terceiro) {
        TF_FaturamentoDetalhe* h = detalhe_->Cabecalho();
        // Complement and own invoices both store 1 here; the third-party invoice stores 0 in the
        // other branch.
        poe("COMPLEMENTO", 1);
        // With a valid date and a null time, QDateTime uses midnight, so the row holds just the
        // day chosen in the header window.
        poe("DATA_EMISSAO", QDateTime(h->E_DataEmissao->date(), QTime()));
        poe("DATA_ENTRADA", QDateTime(h->E_DataEntrada->date(), QTime()));
        // The model is written before the call below because that method reads it from the row.
        // With 4 it clears and hides the access key. For an own invoice the call returns at once,
        // and the model becomes 5 further down.
        poe("MODELO_DOCUMENTO_FISCAL", 4);
        DBLookupComboBox1CloseUp();
        const bool complemento = tipo == QLatin1String("C");
        DBEditEspecie->setReadOnly(!complemento);
        if (complemento) {
            P_CategoriaComplemento->setVisible(true);
            // The company default is used only while the row has no category, so a code already
            // chosen survives switching between types.
            if (campo("CATEGORIA_COMPLEMENTO").isNull()) {
                dataset::Query* p = h->Q_Parametros;
                dataset::Field* f = p->isActive() && !p->isEmpty() ? p->findField(QStringLiteral("CATEGORIA_COMPLEMENTO")) : nullptr;
                if (f && !f->isNull()) {
                    poe("CATEGORIA_COMPLEMENTO", f->value());
                    // Fetches the description for the default code. The guard keeps a failed
                    // lookup from stopping the rest of this method.
                    ui::guard([&] { DBEditCategoriaComplementoExit(); });
                }
            }
        }
        P_Datas->setVisible(true);
        limpa();
        P_Chave->setVisible(true);
        // The key field is visible but locked at this point; for a complement, choosing model 55
        // unlocks it in DBLookupComboBox1CloseUp.
        DBEdit10ChaveAcesso->setEnabled(false);
        DBLookupComboBox1->setEnabled(true);
        P_Especies->setVisible(true);
        if (!complemento) {
            // The own invoice takes the next number of the company's series.
            invoicing::ConfiguracaoNumeracao c;
            c.calculoFaturamento = BuscaConfig("CALCULO_FATURAMENTO").toString();
            c.utilizaNfe = h->utiliza_nfe;
            c.tipoAmbiente = h->tipo_ambiente;
            dataset::Query* p = h->Q_Parametros;
            dataset::Field* serie = p->isActive() && !p->isEmpty() ? p->findField(QStringLiteral("SERIE")) : nullptr;
            // Without an open parameter record or without the field, the series stays empty.
            c.serieAcerto = serie ? serie->asString() : QString();
            const db::Result venda =
                Database1().execute(invoicing::nota_acerto_sql::ParametrosVenda(), numero("CODIGO_EMPRESA", h->EmpresaOrdem()));
            // Column order matters here: series, species, then the numbering control. A company
            // without a row leaves these three settings at their defaults.
            if (venda.rowCount()) {
                c.serieMateriaPrima = venda.value(0, 0).toString();
                c.especieMateriaPrima = venda.value(0, 1).toString();
                c.controlaNumeracao = venda.value(0, 2).toInt();
            }
            poe("ESPECIE", c.especieMateriaPrima);
            poe("SERIE", c.serieMateriaPrima);
            // Needs the complete configuration, so it comes after all three sources have been
            // read: the general setting, the header window and the sales parameters.
            poe("NUMERO_NOTA", invoicing::ProximoNumeroNF(Database1(), h->EmpresaOrdem(), c));
            // ValidaTotalEspecies repeats this title in its warning, so the message then speaks of
            // "Itens" as well.
            L_TituloGrade->setText(QStringLiteral("Itens"));
            P_Categoria->setVisible(true);
            poe("MODELO_DOCUMENTO_FISCAL", 5);
            poe("ESPECIE", QStringLiteral("NFe"));
            // Number and series were assigned just above and are not to be overwritten by hand.
            for (QWidget* w : std::initializer_list<QWidget*>{DBEditNumero, DBEditSerie, DBEdit10ChaveAcesso})
                w->setEnabled(false);
            P_Icms->setVisible(false);
        }
        // isVisibleTo also answers correctly while the window itself is still hidden, which
        // matters because FormShow calls this method. An own invoice lands on the category, a
        // complement on the number, as its category panel is hidden.
        if (DBEditCategoria->isVisibleTo(this) && DBEditCategoria->isEnabled())
            DBEditCategoria->setFocus();
        else if (DBEditNumero->isEnabled())
            DBEditNumero->setFocus();
    } else {
        poe("COMPLEMENTO", 0);
        DBEditEspecie->setReadOnly(true);
        P_Datas->setVisible(false);
        limpa();
        P_Chave->setVisible(false);
        DBLookupComboBox1->setEnabled(true);
    }
    mostraCategorias();
}

// Lets the user pick one of the producer invoices of the purchase order and copies its data into
// the row.
void TF_ItemFaturamentoDetalheNotasFiscais::b_NumeroNotaClick()
{
    db::Params p;
    p.set("ID_ORDEM_COMPRA_GADO", detalhe_->Cabecalho()->OrdemCompra(), db::FieldType::Float);
    const QVariant escolhido = detalhe_->PesquisaNotas(sql::PesquisaNotaProdutor(), 8, p, QStringLiteral("Nota Fiscal      "));
    // A cancelled search gives an empty result without asking the database, so it takes the same
    // branch as an invoice that was not found.
    const db::Result n = escolhido.isNull() || escolhido.toString().isEmpty()
                             ? db::Result()
                             : Database1().execute(sql::NotaProdutor(), numero("ID_NOTA_FISCAL_PRODUTOR", escolhido));
    if (n.rowCount() == 0) {
        for (const char* c : {"NUMERO_NOTA", "ESPECIE", "SERIE"})
            poe(c, QVariant());
        for (const char* c : {"BASE_ICMS", "ALIQUOTA_ICMS", "VALOR"})
            poe(c, 0);
        return;
    }
    // Kept so that saving can write model, key and species back to this producer invoice.
    poe("ID_NOTA_FISCAL_PRODUTOR", escolhido);
    // The columns are read by position, 0 to 9, so their order in the NotaProdutor statement must
    // match these lines.
    poe("NUMERO_NOTA", n.value(0, 0));
    poe("SERIE", n.value(0, 1));
    poe("BASE_ICMS", n.value(0, 2));
    poe("ALIQUOTA_ICMS", n.value(0, 3));
    poe("VALOR", n.value(0, 4));
    poe("ESPECIE", n.value(0, 5));
    poe("MODELO_DOCUMENTO_FISCAL", n.value(0, 6));
    poe("DATA_EMISSAO", n.value(0, 7));
    poe("DATA_ENTRADA", n.value(0, 8));
    // Has to be stored before DBLookupComboBox1CloseUp runs, because that method copies it into
    // the row. With model 5 the key appears in its panel; with model 4 the row's key is cleared
    // and the panel hidden.
    chaveEscolhida() = n.value(0, 9).toString();
    DBLookupComboBox1->setEnabled(true);
    DBLookupComboBox1CloseUp();
}

// Brings access key and species code into line with the chosen model. Own invoices are left alone,
// since their model and species are fixed when the type is chosen.
void TF_ItemFaturamentoDetalheNotasFiscais::DBLookupComboBox1CloseUp()
{
    const QString tipo = TipoNota();
    if (tipo != QLatin1String("J") && tipo != QLatin1String("C"))
        return;
    const int modelo = campo("MODELO_DOCUMENTO_FISCAL").toInt();
    if (modelo == 5) {
        P_Chave->setVisible(true);
        DBEdit10ChaveAcesso->setEnabled(true);
        // Only a third-party invoice receives the remembered key. A complement is a different
        // document, so its key field keeps what it holds.
        if (tipo == QLatin1String("J"))
            poe("CHAVE_ACESSO", chaveEscolhida());
        poe("ESPECIE", invoicing::EspecieDoModelo(5));
        DBEdit10ChaveAcesso->setFocus();
        return;
    }
    poe("CHAVE_ACESSO", QVariant());
    DBEdit10ChaveAcesso->setEnabled(false);
    P_Chave->setVisible(false);
    // Models 1 and 4 share one species code, and a missing model reads as 0 and gets that code
    // too. Only 6 has its own here.
    poe("ESPECIE", invoicing::EspecieDoModelo(modelo == 6 ? 6 : 4));
}

// Checks the typed key and takes model, series and number from it, so these need not be typed. An
// empty key is accepted and changes nothing.
void TF_ItemFaturamentoDetalheNotasFiscais::DBEdit10ChaveAcessoExit()
{
    const QString chave = campo("CHAVE_ACESSO").toString().trimmed();
    if (chave.isEmpty())
        return;
    const QString resposta = ValidaChaveAcesso(chave, QString(), QString(), campo("DATA_EMISSAO").toDateTime().date(),
                                               QStringLiteral("55"), QString(), QString(), QString());
    // The validation answers with a message, and a blank answer means the key was accepted.
    if (!resposta.trimmed().isEmpty()) {
        ui::error(resposta);
        DBEdit10ChaveAcesso->setFocus();
        // There is no return after this call: silentAbort itself leaves the method, so the values
        // below are never taken from a refused key.
        platform::silentAbort();
    }
    const invoicing::DadosChave dados = invoicing::DadosDaChave(chave);
    poe("MODELO_DOCUMENTO_FISCAL", 5);
    poe("SERIE", dados.serie);
    // The number arrives as text and is stored as a number, so 000001234 becomes 1234.
    poe("NUMERO_NOTA", dados.numero.toDouble());
    poe("ESPECIE", QStringLiteral("NFe"));
}

// Suggests a base when the field is entered. A null also reads as 0, so an untouched field gets
// the suggestion while an amount already typed is kept. Third-party invoices are left out because
// their fields are read-only.
void TF_ItemFaturamentoDetalheNotasFiscais::DBEditBaseCalculoEnter()
{
    if (TipoNota() != QLatin1String("J") && campo("BASE_ICMS").toDouble() == 0)
        poe("BASE_ICMS", valorSugerido());
}

// Same rule for the total: only an empty or zero value is replaced.
void TF_ItemFaturamentoDetalheNotasFiscais::DBEditValorEnter()
{
    if (TipoNota() != QLatin1String("J") && campo("VALOR").toDouble() == 0)
        poe("VALOR", valorSugerido());
}

void TF_ItemFaturamentoDetalheNotasFiscais::b_CategoriaEntradaClick()
{
    const QVariant escolhido = F_PesquisaGlobal5().Open(sql::PesquisaCategoriaEntrada(), 1, 2, 3, pgWordSearch);
    // Closing the search without a choice keeps the category already in the row.
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    poe("CATEGORIA_NOTA_PROPRIA", escolhido);
    // Writing the field from code does not move the focus, so the leave handler is called directly
    // to fetch the description.
    DBEditCategoriaExit();
}

void TF_ItemFaturamentoDetalheNotasFiscais::btnCategoriaComplementoClick()
{
    const QVariant escolhido = F_PesquisaGlobal5().Open(sql::PesquisaCategoriaComplemento(), 1, 2, 3, pgWordSearch);
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    poe("CATEGORIA_COMPLEMENTO", escolhido);
    // Called directly for the same reason as with the entry category.
    DBEditCategoriaComplementoExit();
}

void TF_ItemFaturamentoDetalheNotasFiscais::DBEditCategoriaExit()
{
    const QVariant codigo = campo("CATEGORIA_NOTA_PROPRIA");
    if (codigo.isNull() || codigo.toDouble() == 0)
        return;
    const db::Result r = Database1().execute(sql::CategoriaEntrada(), numero("SEQUENCIAL_CATEGORIA_ENTRADA", codigo));
    // An unknown code stores a null description, which blanks the label and shows the user that
    // nothing was found.
    poe("DESCRICAO_CATEGORIA", r.rowCount() ? r.value(0, 0) : QVariant());
    mostraCategorias();
}

void TF_ItemFaturamentoDetalheNotasFiscais::DBEditCategoriaComplementoExit()
{
    const QVariant codigo = campo("CATEGORIA_COMPLEMENTO");
    if (codigo.isNull() || codigo.toDouble() == 0)
        return;
    // The complement has its own statement, but the parameter carries the same name as for the
    // entry category.
    const db::Result r = Database1().execute(sql::CategoriaComplemento(), numero("SEQUENCIAL_CATEGORIA_ENTRADA", codigo));
    poe("DESC_CATEGORIA_COMPLEMENTO", r.rowCount() ? r.value(0, 0) : QVariant());
    mostraCategorias();
}

void TF_ItemFaturamentoDetalheNotasFiscais::b_adicionaEspecieClick()
{
    // A disabled button swallows its own clicks; this test also covers a direct call of the
    // method.
    if (!b_adicionaEspecie->isEnabled())
        return;
    dataset::Query* q = detalhe_->Q_AcertoNotaFiscal;
    // The lines need their invoice: the first line saves it (checks and generation) first.
    if (!gravadaParaLinhas_ && (q->state() == dataset::State::Edit || q->state() == dataset::State::Insert)) {
        // A failed save leaves by exception, so the flag stays false, no line window opens and the
        // next attempt saves again.
        Grava();
        // Saving ended the editing of the row, so it is reopened for the changes that may follow.
        q->edit();
        // Later lines skip this block: the first line on a new invoice saves it, the second goes
        // straight to the line window. FormCloseQuery also relies on the flag to know that the
        // invoice must be generated again.
        gravadaParaLinhas_ = true;
        // Reopened so that the line query uses the keys of the row as saved.
        AbreEspecies();
    }
    F_EspecieComplemento->NovoRegistro(*Q_AcertoEspecieComplemento);
}

void TF_ItemFaturamentoDetalheNotasFiscais::b_alteraEspecieClick()
{
    // Needs a current line to work on. Unlike adding, changing a line does not save the invoice
    // first.
    if (!b_alteraEspecie->isEnabled() || Q_AcertoEspecieComplemento->isEmpty())
        return;
    F_EspecieComplemento->AlteraRegistro(*Q_AcertoEspecieComplemento);
}

void TF_ItemFaturamentoDetalheNotasFiscais::b_excluiEspecieClick()
{
    // Same conditions as for changing a line.
    if (!b_excluiEspecie->isEnabled() || Q_AcertoEspecieComplemento->isEmpty())
        return;
    F_EspecieComplemento->ExcluiRegistro(*Q_AcertoEspecieComplemento, true, 0);
}

// Copies model, key and species back to the producer invoice this row was filled from. A null or
// zero id means none was picked, and then nothing is written.
void TF_ItemFaturamentoDetalheNotasFiscais::atualizaNotafiscalProdutor(const QVariant& idNotaFiscalProdutor, const QVariant& modelo,
                                                                      const QString& chave, const QString& especie)
{
    if (idNotaFiscalProdutor.isNull() || idNotaFiscalProdutor.toDouble() == 0)
        return;
    db::Params p;
    p.set("MODELO_DOCUMENTO_FISCAL", modelo, db::FieldType::Float);
    // An empty key is stored as null rather than as an empty text.
    p.set("CHAVE_ACESSO", chave.isEmpty() ? QVariant() : QVariant(chave), db::FieldType::String);
    p.set("ESPECIE", especie, db::FieldType::String);
    p.set("ID_NOTA_FISCAL_PRODUTOR", idNotaFiscalProdutor, db::FieldType::Float);
    Database1().execute(sql::AtualizaNotaProdutor(), p);
}

// Compares the invoice value with the lines and warns when they differ, so callers only need to
// stop on false. The comparison itself, which depends on the type, is made by
// TotalEspeciesConfere.
bool TF_ItemFaturamentoDetalheNotasFiscais::ValidaTotalEspecies()
{
    ui::GridModel* m = DBGridEspecies->model();
    // The sum is the one shown in the grid footer, so the check and the screen agree. With the
    // line query closed, both the sum and the line count are 0.
    const double soma = Q_AcertoEspecieComplemento->isActive() ? m->footerValue(m->columnOf(QStringLiteral("VALOR_TOTAL"))).toDouble() : 0;
    const int linhas = Q_AcertoEspecieComplemento->isActive() ? Q_AcertoEspecieComplemento->recordCount() : 0;
    if (invoicing::TotalEspeciesConfere(TipoNota(), campo("VALOR").toDouble(), linhas, soma))
        return true;
    ui::warning(QStringLiteral("Atenção! O Valor Total da Nota não confere com a soma do valor total lançado em ") + L_TituloGrade->text() +
                    QStringLiteral("\rVerifique!"),
                QStringLiteral("Atenção"));
    return false;
}

void TF_ItemFaturamentoDetalheNotasFiscais::B_GravaClick()
{
    // Save can be pressed while the cursor is still in a field, so the pending leave handling
    // comes first and the checks below read a settled row.
    ExecutaOnExit();
    if (!ValidaTotalEspecies())
        return;
    // Only complements are checked, and only when both dates are present. Times are dropped: entry
    // on the 9th with issue on the 10th is refused, while both on the 10th pass.
    if (TipoNota() == QLatin1String("C") && !campo("DATA_ENTRADA").isNull() && !campo("DATA_EMISSAO").isNull() &&
        campo("DATA_ENTRADA").toDateTime().date() < campo("DATA_EMISSAO").toDateTime().date()) {
        ui::error(QStringLiteral("Data da Emissão é maior do que a data de Entrada! "));
        platform::silentAbort();
    }
    // Placed after the checks, so a refused save leaves the producer invoice as it was. The key is
    // taken only while its panel is showing; otherwise an empty text is passed and stored as null.
    atualizaNotafiscalProdutor(campo("ID_NOTA_FISCAL_PRODUTOR"), campo("MODELO_DOCUMENTO_FISCAL"),
                               P_Chave->isVisibleTo(this) ? DBEdit10ChaveAcesso->text() : QString(), campo("ESPECIE").toString());
    TF_DetailGrid5::B_GravaClick();
}

void TF_ItemFaturamentoDetalheNotasFiscais::B_SairClick()
{
    dataset::Query* q = detalhe_->Q_AcertoNotaFiscal;
    // Discards what was typed since the last save. If a line was added, the invoice itself was
    // already saved and remains.
    if (q->state() == dataset::State::Edit || q->state() == dataset::State::Insert)
        q->cancel();
    // Must be set before close(), because FormCloseQuery reads it to let the user leave without
    // matching totals.
    saindo_ = true;
    close();
}

// Decides whether the window may close; returning false keeps it open.
bool TF_ItemFaturamentoDetalheNotasFiscais::FormCloseQuery()
{
    if (!saindo_ && !ValidaTotalEspecies())
        return false;
    // A complement or own invoice is generated again from its completed lines, also after
    // "&Sair": the lines were written at once, whatever became of the row's own changes. A row
    // this editor wrote no line for is left as it is stored (saving it again could refuse the
    // close over data nobody typed here).
    dataset::Query* q = detalhe_->Q_AcertoNotaFiscal;
    // A complement left by "&Sair" after adding a line arrives here in browse state with the flag
    // set, so it is edited and saved once more. A new invoice cancelled before its first line has
    // the flag false and is not saved. The test for an empty query covers the case where no row
    // remains.
    if (gravadaParaLinhas_ && q->isActive() && !q->isEmpty() && TipoNota() != QLatin1String("J")) {
        if (q->state() == dataset::State::Browse)
            q->edit();
        // A failed generation keeps the window open, so the user does not leave lines behind with
        // an invoice that no longer matches them.
        if (!ui::guard([this] { Grava(); }))
            return false;
    }
    return TF_DetailGrid5::FormCloseQuery();
}

} // namespace trelm
