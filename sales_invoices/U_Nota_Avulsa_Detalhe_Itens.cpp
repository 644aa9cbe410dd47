// The note editor's "Itens" and "Tributação" tabs: the lines the line editor edits, their checks
// before a post, what follows a committed line (discount spread, totals, tax lines), the header
// totals, and the tax lines typed by hand in the tax-line dialog.
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include "framework/forms/U_EntryGrid2.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/ConsultasItensNotaAvulsa.h"
#include "sales_invoices/ConsultasNotaAvulsaDetalhe.h"
#include "sales_invoices/ListasNota.h"
#include "sales_invoices/RegrasItensNotaAvulsa.h"
#include "sales_invoices/U_Nota_Avulsa.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Tributacao.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

namespace trelm {

namespace {

// Null, empty text and blanks are empty; a zero is not. Where 0 also means "none", as for the
// stock location in validaItem, the caller tests for it separately.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Adds a read-only column. The title is decoded as UTF-8 because the Portuguese titles have
// accents; the field names are plain ASCII.
void coluna(ui::GridModel* m, const char* campo, const char* titulo, int largura = 90)
{
    m->addColumn({.fieldName = QString::fromLatin1(campo), .title = QString::fromUtf8(titulo), .readOnly = true, .width = largura});
}

// A field missing from the query is passed over without an error, so the lists of names may hold
// columns that a given SELECT does not return.
void formato(dataset::Query& q, const char* campo, const char* f)
{
    if (auto* c = q.findField(QString::fromLatin1(campo)))
        c->displayFormat = QString::fromLatin1(f);
}

} // namespace

// Builds the tab and attaches the rules of the item query: formats, defaults, the check before a
// post and the cleaning before a delete. Q_Item_Servico and F_Nota_Avulsa_Detalhe_Item must
// already exist, because handlers are set on both; criaTributacao, in contrast, creates its own
// queries and dialog.
void TF_Nota_Avulsa_Detalhe::criaItens()
{
    ModeloItens = new ui::GridModel(Q_Item_Servico, this);
    const char* const colunas[][2] = {{"CONTADOR", "Item"}, {"DESCRICAO", "Descrição"}, {"QUANTIDADE", "Quantidade"}, {"PESO", "Peso"},
                                      {"VALOR_UNITARIO", "Valor Unitário"}, {"VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta"},
                                      {"DESPESAS_ACESSORIAS", "Despesas Acessórias"}, {"DESCONTO_VALOR", "Descontos"},
                                      {"VALOR_TOTAL", "Valor Total"}, {"CODIGO_NATUREZA_OPERACAO", "CFOP"}, {"INSS", "INSS"},
                                      {"IRRF", "IRRF"}, {"ISS", "ISS"}, {"IPI", "IPI"}, {"ICMS", "ICMS"}, {"REDUCAO_BASE_ICMS", "Redução"}};
    // The string_view makes this a comparison of the text; two plain char pointers would compare
    // addresses.
    for (const auto& c : colunas)
        coluna(ModeloItens, c[0], c[1], c[0] == std::string_view("DESCRICAO") ? 260 : 80);
    ModeloItens->setReadOnly(true);
    B_AdicionaItem = sales_invoices::BotaoLista(tsItens, "B_AdicionaItem", QStringLiteral("&Adiciona"), QStringLiteral("Adiciona Item"));
    B_ModificaItem = sales_invoices::BotaoLista(tsItens, "B_ModificaItem", QStringLiteral("&Modifica"), QStringLiteral("Modifica Item"));
    B_ExcluiItem = sales_invoices::BotaoLista(tsItens, "B_ExcluiItem", QStringLiteral("&Exclui"), QStringLiteral("Exclui Item"));
    DBGridItens = sales_invoices::GradeComBotoes(tsItens, ModeloItens, "DBGridItens", {B_AdicionaItem, B_ModificaItem, B_ExcluiItem});
    PopupItens = new QMenu(DBGridItens);
    PopupItens->setObjectName(QStringLiteral("PopupItens"));
    // The order of these entries matters: estadoDasListas treats the first one as the add entry
    // and switches the others together.
    sales_invoices::ItemQueClica(PopupItens, DBGridItens, "&Adiciona", QKeySequence(Qt::Key_Insert), B_AdicionaItem);
    sales_invoices::ItemQueClica(PopupItens, DBGridItens, "&Modifica", QKeySequence(Qt::ALT | Qt::Key_Return), B_ModificaItem);
    sales_invoices::ItemQueClica(PopupItens, DBGridItens, "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), B_ExcluiItem);
    DBGridItens->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridItens, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupItens->popup(DBGridItens->mapToGlobal(p)); });
    // One handler serves the three buttons and tells them apart by pointer, so each lambda keeps
    // its own copy of b. The double click below passes the grid instead, which BotaoItemClick
    // takes as a change.
    for (QPushButton* b : {B_AdicionaItem, B_ModificaItem, B_ExcluiItem})
        connect(b, &QPushButton::clicked, this, ui::guarded([this, b] { BotaoItemClick(b); }));
    connect(DBGridItens->view(), &QTableView::doubleClicked, this, ui::guarded([this] { BotaoItemClick(DBGridItens); }));
    connect(ModeloItens, &ui::GridModel::titleClicked, this, ui::guarded([this](int c, const QString&) { OrdenaGridPorColuna(DBGridItens, c); }));

    Q_Item_Servico->afterOpen = [this](dataset::Query& q) {
        for (const char* c : {"QUANTIDADE", "VALOR_UNITARIO_PAUTA", "VALOR_TOTAL", "DESPESAS_ACESSORIAS"})
            formato(q, c, "##,###,##0.00");
        formato(q, "VALOR_UNITARIO", "##,###,##0.00000000");
        formato(q, "PESO", "##,###,##0.0000");
        for (const char* c : {"INSS", "IRRF", "IPI"})
            formato(q, c, "##0.00");
        for (const char* c : {"ICMS", "REDUCAO_BASE_ICMS"})
            formato(q, c, "##0.0000");
        for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "REDUCAO_BASE_ICMS_ST", "ADREMICMSRETEN", "ADREMICMSRET"})
            formato(q, c, ",0.0000");
        for (const char* c : {"ISS", "DESCONTO_PERCENTUAL", "DESCONTO_VALOR", "IPI_VALOR", "BASE_CALCULO_ICMS", "VALOR_ICMS_NFE",
                              "BASE_CALCULO_IPI", "VALOR_IPI_NFE", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "BASE_CALCULO_PIS", "VALOR_PIS_NFE",
                              "BASE_CALCULO_COFINS", "VALOR_COFINS_NFE", "ALIQUOTA_ICMS_NFE", "ALIQUOTA_IPI_NFE", "ALIQUOTA_ICMS_ST",
                              "BASE_CALCULO_ISS", "VALOR_ISS", "BASE_CALCULO_ICMS_UF_DESTINO", "ALIQUOTA_ICMS_INTER",
                              "ALIQ_ICMS_INTERNA_UF_DESTINO", "PERCENTUAL_COMBATE_POBREZA", "PERCENTUAL_ICMS_INTER_PART",
                              "VALOR_COMBATE_POBREZA", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_ICMS_INTER_UF_REM", "ALIQ_INT_REDUCAO_DEST_DIFAL",
                              "BASE_CALCULO_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_DESONERACAO",
                              "VALOR_DESONERACAO", "ICMS_DIFERIDO", "QBCMONORETEN", "VICMSMONORETEN", "QBCMONORET", "VICMSMONORET"})
            formato(q, c, ",0.00");
        // Runs at each open, so the reopening after a saved line also sets the controls again
        // according to whether the note is closed.
        AtivaDesativaTela(!notaFechada());
    };
    // A new line belongs to the note, is a product and starts with every value at zero.
    Q_Item_Servico->afterInsert = [this](dataset::Query& i) {
        const auto def = [&i](const char* c, const QVariant& v) { i.fieldByName(QString::fromLatin1(c)).setValue(v); };
        def("SEQUENCIAL_NOTA_SAIDA", valor("SEQUENCIAL_NOTA_SAIDA"));
        // The key is taken from the sequence at insertion, so the line has its key before the user
        // types anything.
        def("SEQUENCIAL_ITEM_NOTA_SERVICO", ProximoSequencial(TrechoSQL::doPrograma(QStringLiteral("TRELM_MAT.SQ_ITEM_NOTA_SERVICO"))));
        // VALOR_UNITARIO_PAUTA is left out of this list. validaItem fills the list price only
        // where the field is null, and a default of 0 would be taken for a price the user typed.
        for (const char* c : {"QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "PESO", "INSS", "IRRF", "ISS", "IPI", "ICMS",
                              "REDUCAO_BASE_ICMS", "DESCONTO_PERCENTUAL", "DESCONTO_VALOR", "IPI_VALOR", "DESPESAS_ACESSORIAS",
                              "ICMS_DIFERIDO", "PERCENTUAL_INDICE_MISTURA", "BASE_ICMS_MANUAL", "BASE_ICMS_ST_MANUAL", "BASE_PIS_MANUAL",
                              "BASE_COFINS_MANUAL"})
            def(c, 0);
        def("TIPO", QStringLiteral("P"));
        def("CONTADOR", i.recordCount());
        def("MODALIDADE_ICMS", 3);
        def("MOTREDADREM", 9);
    };
    // Runs for posts made with the line editor open and for those made without it; validaItem
    // itself separates the two cases.
    Q_Item_Servico->beforePost = [this](dataset::Query& i) { validaItem(i); };
    // A line saved or deleted reaches the database in the line editor's transaction; once it is
    // there, a company of Brazil regenerates the note's tax lines before the commit.
    F_Nota_Avulsa_Detalhe_Item->OnCommit = [this](bool) { aposGravarItem(); };
    // The line's key is read while the row is still the current one, and the statement runs before
    // the line itself is removed.
    Q_Item_Servico->beforeDelete = [this](dataset::Query& i) {
        db::Params p;
        p.set(QStringLiteral("SEQUENCIAL_ITEM"), i.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO")).value(), db::FieldType::Float);
        sessao().execute(sales_invoices::SqlExcluiExportacaoItem(), p);
    };
}

// Runs inside the line editor's transaction through OnCommit. The tax lines are generated with 0,
// which asks the user nothing. The discount spread, the totals and a second generation follow only
// when the change began at a button or a double click of the items tab, which itemEmBotao_ tells.
void TF_Nota_Avulsa_Detalhe::aposGravarItem()
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), valor("CODIGO_EMPRESA"), db::FieldType::Float);
    const db::Result pais = sessao().execute(sales_invoices::SqlPaisEmpresa(), p);
    // The country is compared as text. A company without a country row skips this step.
    if (pais.rowCount() && pais.value(0, 0).toString() == QLatin1String("55"))
        GerarTributacaoNota(0);
    if (itemEmBotao_)
        atualizarNotaAposItem();
}

// Creates the queries, grid, menu and dialog of the tax lines. The query is not opened here:
// GerarTributacaoNota sets its note parameter and opens it.
void TF_Nota_Avulsa_Detalhe::criaTributacao()
{
    Q_UF = new dataset::Query(&Database1(), this);
    Q_UF->setObjectName(QStringLiteral("Q_UF"));
    Q_UF->setSql(sales_invoices::SqlUfNota());
    Q_Tributacao = new dataset::Query(&Database1(), this);
    Q_Tributacao->setObjectName(QStringLiteral("Q_Tributacao"));
    Q_Tributacao->setSql(sales_invoices::SqlTributacao());
    Q_Tributacao->setUpdateSql(sales_invoices::UpdateTributacao());
    // Posted changes stay in memory until they are applied, and the statements of UpdateTributacao
    // then write them to the database.
    Q_Tributacao->setCachedUpdates(true);
    ModeloTributacao = new ui::GridModel(Q_Tributacao, this);
    coluna(ModeloTributacao, "CODIGO_NOME_NATUREZA_OPERACAO", "Natureza Operação", 260);
    coluna(ModeloTributacao, "DESCRICAO_TIPO_IMPOSTO", "Tipo Imposto", 140);
    coluna(ModeloTributacao, "DESCRICAO_TIPO_TRIBUTACAO", "Tipo Tributação", 120);
    coluna(ModeloTributacao, "BASE_CALCULO", "Base Cálculo", 110);
    coluna(ModeloTributacao, "ALIQUOTA", "Alíquota", 80);
    coluna(ModeloTributacao, "IMPOSTO_DEBITADO", "Imposto Debitado", 110);
    ModeloTributacao->setReadOnly(true);
    B_AdicionaTributacao = sales_invoices::BotaoLista(tsTributacao, "B_AdicionaTributacao", QStringLiteral("Adi&ciona"), QString::fromUtf8("Adiciona Tributação"));
    B_ModificaTributacao = sales_invoices::BotaoLista(tsTributacao, "B_ModificaTributacao", QStringLiteral("Modi&fica"), QString::fromUtf8("Modifica Tributação"));
    B_ExcluiTributacao = sales_invoices::BotaoLista(tsTributacao, "B_ExcluiTributacao", QStringLiteral("Exclu&i"), QString::fromUtf8("Exclui Tributação"));
    B_Reprocessar = sales_invoices::BotaoLista(tsTributacao, "B_Reprocessar", QStringLiteral("Re&processar"), QString::fromUtf8("Exclui Tributação e Gera Novamente"));
    DBGridTributacao = sales_invoices::GradeComBotoes(tsTributacao, ModeloTributacao, "DBGridTributacao",
                             {B_AdicionaTributacao, B_ModificaTributacao, B_ExcluiTributacao, B_Reprocessar});
    PopupTributacao = new QMenu(DBGridTributacao);
    PopupTributacao->setObjectName(QStringLiteral("PopupTributacao"));
    sales_invoices::ItemQueClica(PopupTributacao, DBGridTributacao, "A&diciona", QKeySequence(Qt::Key_Insert), B_AdicionaTributacao);
    sales_invoices::ItemQueClica(PopupTributacao, DBGridTributacao, "M&odifica", QKeySequence(Qt::Key_Return), B_ModificaTributacao);
    sales_invoices::ItemQueClica(PopupTributacao, DBGridTributacao, "E&xclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), B_ExcluiTributacao);
    sales_invoices::ItemQueClica(PopupTributacao, DBGridTributacao, "&Reprocessar", QKeySequence(Qt::ALT | Qt::Key_R), B_Reprocessar);
    DBGridTributacao->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridTributacao, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const QList<QAction*> itens = PopupTributacao->actions();
        const QPushButton* botoes[] = {B_AdicionaTributacao, B_ModificaTributacao, B_ExcluiTributacao, B_Reprocessar};
        // Entries and buttons are paired by position. A menu entry added without its button at the
        // same place in the array would take the wrong state or read past the end of the array.
        for (int i = 0; i < itens.size(); ++i)
            itens.at(i)->setEnabled(botoes[i]->isEnabled());
        PopupTributacao->popup(DBGridTributacao->mapToGlobal(p));
    });
    connect(B_AdicionaTributacao, &QPushButton::clicked, this, ui::guarded([this] { B_AdicionaTributacaoClick(); }));
    connect(B_ModificaTributacao, &QPushButton::clicked, this, ui::guarded([this] { B_ModificaTributacaoClick(); }));
    connect(B_ExcluiTributacao, &QPushButton::clicked, this, ui::guarded([this] { B_ExcluiTributacaoClick(); }));
    connect(B_Reprocessar, &QPushButton::clicked, this, ui::guarded([this] { B_ReprocessarClick(); }));
    connect(DBGridTributacao->view(), &QTableView::doubleClicked, this, ui::guarded([this] {
        // A disabled button sends no click, but the grid still sends its double click, so the
        // state of the button has to be tested here.
        if (B_ModificaTributacao->isEnabled())
            B_ModificaTributacaoClick();
    }));
    connect(ModeloTributacao, &ui::GridModel::titleClicked, this,
            ui::guarded([this](int c, const QString&) { OrdenaGridPorColuna(DBGridTributacao, c); }));

    Q_Tributacao->afterOpen = [](dataset::Query& q) {
        formato(q, "BASE_CALCULO", ",0.00");
        formato(q, "ALIQUOTA", ",0.0000");
        formato(q, "IMPOSTO_DEBITADO", ",0.00");
    };
    // Generated lines of a company issuing NF-e belong to the database.
    Q_Tributacao->afterScroll = [this](dataset::Query& q) {
        // The empty test comes first, so that no field of a missing row is read. A line is locked
        // when its origin is "A" and the company issues NF-e; the same origin with utiliza_nfe at
        // 0 can still be changed or deleted.
        const bool gerada = !q.isEmpty() && q.fieldByName(QStringLiteral("ORIGEM")).asString() == QLatin1String("A") && utiliza_nfe == 1;
        B_ModificaTributacao->setEnabled(!gerada && !q.isEmpty());
        B_ExcluiTributacao->setEnabled(!gerada && !q.isEmpty());
    };
    Q_Tributacao->afterInsert = [this](dataset::Query& t) {
        const auto def = [&t](const char* c, const QVariant& v) { t.fieldByName(QString::fromLatin1(c)).setValue(v); };
        // As with the items, the key comes from its sequence at insertion. The CFOP and the tax
        // type get no default here, and validaTributacao checks both before the post.
        def("SEQUENCIAL_TRIBUTACAO_SAIDA", ProximoSequencial(TrechoSQL::doPrograma(QStringLiteral("trelm_fis.sq_tributacao_saida"))));
        def("SEQUENCIAL_NOTA_SAIDA", valor("SEQUENCIAL_NOTA_SAIDA"));
        def("CODIGO_TIPO_TRIBUTACAO", 1);
        for (const char* c : {"BASE_CALCULO", "ALIQUOTA", "IMPOSTO_DEBITADO"})
            def(c, 0);
    };
    Q_Tributacao->beforePost = [this](dataset::Query& t) {
        // The CFOP goes in as the text of the dialog's edit, so validaTributacao can refuse
        // non-numeric input with its own message. The dialog is created just below; the pointer is
        // read only when a post happens, so this order is fine.
        validaTributacao(t, F_Nota_Avulsa_Detalhe_Tributacao->DBEdit1->text());
    };
    F_Nota_Avulsa_Detalhe_Tributacao = new TF_Nota_Avulsa_Detalhe_Tributacao(*this, this);
}

// Recomputes which buttons and menu entries are enabled from the present state of the lists. For
// the other lists it calls their own handlers directly, which repeats their rules without moving
// the cursor or reading the data again.
void TF_Nota_Avulsa_Detalhe::estadoDasListas()
{
    const auto temLinhas = [](const dataset::Query* q) { return q && q->isActive() && !q->isEmpty(); };
    // The category may change only while the note has no lines.
    const bool itens = temLinhas(Q_Item_Servico);
    // B_AdicionaItem serves as the sign that the items may be changed. While it is disabled the
    // category controls are left alone, so this method cannot enable them on a locked note.
    if (B_AdicionaItem->isEnabled()) {
        DBEdit17->setEnabled(!itens);
        b_categoria->setEnabled(!itens);
    }
    for (QPushButton* b : {B_ModificaItem, B_ExcluiItem})
        b->setEnabled(itens && B_AdicionaItem->isEnabled());
    // Starts at 1 because entry 0 is the add entry. The remaining ones can follow B_ModificaItem,
    // since the loop above gives the change and delete buttons the same state.
    for (int i = 1; i < PopupItens->actions().size(); ++i)
        PopupItens->actions().at(i)->setEnabled(B_ModificaItem->isEnabled());
    // A query that was not created, is closed or has no handler is passed over, so the method can
    // run before all the tabs are ready.
    if (Q_Tributacao && Q_Tributacao->isActive() && Q_Tributacao->afterScroll)
        Q_Tributacao->afterScroll(*Q_Tributacao);
    if (Q_Titulo_Receber && Q_Titulo_Receber->isActive() && Q_Titulo_Receber->afterOpen)
        Q_Titulo_Receber->afterOpen(*Q_Titulo_Receber);
    if (Q_Container && Q_Container->isActive() && Q_Container->afterOpen)
        Q_Container->afterOpen(*Q_Container);
}

// Gives the state of the note's client or supplier as the query finds it now. The query is
// reopened at each call, so a client changed since the last check is not judged by the old state.
// No row gives an empty text.
QString TF_Nota_Avulsa_Detalhe::ufNota()
{
    Q_UF->close();
    Q_UF->setParam(QStringLiteral("sequencial_nota_saida"), valor("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
    Q_UF->open();
    return Q_UF->isEmpty() ? QString() : Q_UF->fieldByName(QStringLiteral("UF_CLIENTE_FORNECEDOR")).asString();
}

QString TF_Nota_Avulsa_Detalhe::ufEmpresa() const
{
    // A note typed in this session has no company state in its row yet: the company tells it.
    if (auto* f = browse_.Q_Nota_Saida->findField(QStringLiteral("UF_EMPRESA")); f && !f->asString().isEmpty())
        return f->asString();
    // Reached when the row has no UF_EMPRESA field or the field is blank. The state is then read
    // from the company's own record.
    db::Params p;
    p.set(QStringLiteral("EMPRESA"), valor("CODIGO_EMPRESA"), db::FieldType::Float);
    return sessao().execute(QStringLiteral("SELECT /*PRG# 4488*/ UF FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"), p).value(0, 0).toString();
}

// Saves the note and goes back to editing. Lines and tax lines refer to the note by its key, and
// several statements read the note from its table, so it has to be stored before they are added.
void TF_Nota_Avulsa_Detalhe::gravaNotaSeEditando()
{
    if (!editando())
        return;
    Grava();
    Altera();
}

// ---- the line's checks ----

void TF_Nota_Avulsa_Detalhe::validaItem(dataset::Query& i)
{
    TF_Nota_Avulsa_Detalhe_Item& editor = *F_Nota_Avulsa_Detalhe_Item;
    db::Session& s = sessao();
    const auto campo = [&i](const char* c) { return i.fieldByName(QString::fromLatin1(c)).value(); };
    const auto def = [&i](const char* c, const QVariant& v) { i.fieldByName(QString::fromLatin1(c)).setValue(v); };
    const auto numero = [&](const char* bind, const QVariant& v) {
        db::Params p;
        // Gives the parameter set for a statement with one numeric bind.
        p.set(QString::fromLatin1(bind), v, db::FieldType::Float);
        return p;
    };
    // The message, the field brought forward, the post refused.
    const auto recusa = [&editor](const QString& texto, ui::Icon icone, QWidget* foco) {
        // The lambda ends in silentAbort, so the code after a call to it runs only when the check
        // passed. The steps below rely on this and have no else branches for the refused cases.
        ui::messageBox(texto, QString::fromUtf8("Atenção"), icone, ui::Ok);
        if (foco)
            editor.focaCampo(foco);
        platform::silentAbort();
    };
    // The editor has its tax fields in more than one layout. This flag tells whether the tax tab
    // is the one shown, and so which field gets the focus after a refusal and how COFINS is
    // handled.
    const bool impostos = editor.PageControl1->isTabVisible(editor.PageControl1->indexOf(editor.tsImpostos));
    // The lone IVA page of country 5860 asks for a "Rubro" in place of the ICMS, IPI and
    // PIS/COFINS situations.
    const bool iva = editor.abaIvaVisivel();
    // The tax tab comes before the IVA page, and DBEdit47 is used when neither is shown.
    QLineEdit* situacaoIcms = impostos ? editor.DBEdit25 : iva ? editor.edtRubro : editor.DBEdit47;
    // Steps 1 to 13 need the open editor. The later ones, from the clearing of negative amounts to
    // the ST operation, also run when a line is posted without it. Aritmetica goes first so that
    // the checks see recalculated amounts.
    if (editor.isVisible()) {
        // 1.
        editor.Aritmetica();
        bool fiscal = true;
        // 2.
        if (NOTA_SERVICO_ELETRONICA == 1) {
            // In an electronic service note each line becomes a service and steps 3 to 12 are
            // skipped. The count of assets and the final steps still apply.
            def("TIPO", QStringLiteral("S"));
            fiscal = false;
        }
        if (fiscal) {
            // 3.
            const double diferido = campo("ICMS_DIFERIDO").toDouble();
            // Both limits are allowed: 0 and 100 pass, 100.01 and -0.01 are refused. A null reads
            // as 0 and passes.
            if (diferido > 100)
                recusa(QString::fromUtf8("Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"), ui::Icon::Error, nullptr);
            if (diferido < 0)
                recusa(QString::fromUtf8("Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!"),
                       ui::Icon::Error, nullptr);
            // 4.
            def("DESCRICAO_SITUACAO_TRIBUTARIA", BuscaCampo("TRELM_FIS.Situacao_Tributaria", "descricao", "codigo_situacao_tributaria", "",
                                                            campo("CODIGO_SITUACAO_TRIBUTARIA")));
            // The lookup of the description is also the check of the code: a blank or unknown code
            // gives no description. The IPI check below works in the same way and is left out on
            // the IVA page.
            if (vazio(campo("DESCRICAO_SITUACAO_TRIBUTARIA")))
                recusa(QString::fromUtf8(iva && !impostos ? "Rubro não informado ou inválido!" : "Situação tributária do ICMS não informada ou inválida!"),
                       ui::Icon::Error, situacaoIcms);
            // 5.
            if (!iva) {
                def("DESCRICAO_SITUACAO_IPI", BuscaCampo("TRELM_FIS.SITUACAO_TRIBUTARIA_IPI", "descricao", "codigo_situacao_ipi", "",
                                                         campo("SITUACAO_TRIBUTARIA_IPI")));
                if (vazio(campo("DESCRICAO_SITUACAO_IPI")))
                    recusa(QString::fromUtf8("Situação tributária do IPI não informada ou inválida!"), ui::Icon::Error, editor.DBEdit18);
            }
            // 6-7.
            const QString destino = ufNota();
            // A line without a CFOP passes this step; only a filled one is checked against the
            // table and the two states.
            if (!campo("CODIGO_NATUREZA_OPERACAO").isNull()) {
                const db::Result n = s.execute(sales_invoices::SqlNaturezaSaida(), numero("CODIGO", campo("CODIGO_NATUREZA_OPERACAO")));
                if (n.rowCount() == 0) {
                    ui::error(QStringLiteral("Natureza de Operação inexistente !"));
                    // This call ends in silentAbort, so the reads of n further down happen only
                    // when a row was found.
                    focarNaturezaOperacaoItem();
                }
                // Gives the reason for refusing this CFOP between the company's state and the
                // client's, or an empty text when it is accepted.
                const QString recusada = sales_invoices::RecusaNaturezaPorEstado(ufEmpresa(), destino, n.value(0, 0).toString());
                if (!recusada.isEmpty()) {
                    ui::error(recusada);
                    focarNaturezaOperacaoItem();
                }
                def("DESCRICAO_NATUREZA_OPERACAO", n.value(0, 1));
            }
            // 8.
            if (!campo("CODIGO_PRODUTO").isNull()) {
                // A product without a row in the price list gets 0, whatever was in the field.
                // With a row, the list price fills only a null field. Example: with a list price
                // of 12.50, null becomes 12.50, while 0 and 10 stay.
                const db::Result preco = s.execute(sales_invoices::SqlPrecoPauta(), numero("CODIGO_PRODUTO", campo("CODIGO_PRODUTO")));
                if (preco.rowCount() == 0)
                    def("VALOR_UNITARIO_PAUTA", 0);
                else if (campo("VALOR_UNITARIO_PAUTA").isNull()) // a typed 0 is the user's price
                    def("VALOR_UNITARIO_PAUTA", preco.value(0, 0));
            }
            // 9.
            if (editor.v_controle_patrimonial == 1) {
                // A blank cost object or write-off type passes. The type is tested only when the
                // operation is a transfer, "T".
                if (!vazio(campo("CODIGO_OBJETO_CUSTO_BEM")) &&
                    s.execute(sales_invoices::SqlObjetoCustoAtivo(), numero("CODIGO", campo("CODIGO_OBJETO_CUSTO_BEM"))).value(0, 0).toInt() == 0)
                    recusa(QString::fromUtf8("Objeto de Custo não está ativo! "), ui::Icon::Error, nullptr);
                if (!vazio(campo("ID_TIPO_BAIXA_BEM")) && editor.operacao_controle_patrimonial == QLatin1String("T") &&
                    s.execute(sales_invoices::SqlTipoBaixaTransferencia(), numero("ID", campo("ID_TIPO_BAIXA_BEM"))).value(0, 0).toInt() == 0)
                    recusa(QString::fromUtf8("É necessário informar um Tipo de Baixa de Transferência! "), ui::Icon::Error, nullptr);
                // ID_BEM is worked out again from the typed asset code at each post, so it follows
                // a changed code. A query without the CODIGO_BEM field skips this.
                if (auto* codigoBem = i.findField(QStringLiteral("CODIGO_BEM")))
                    def("ID_BEM", s.execute(sales_invoices::SqlIdBem(), numero("CODIGO_BEM", codigoBem->value())).value(0, 0));
            }
            // 10.
            if (!editor.ValidaProdutoServico())
                platform::silentAbort();
            // 11.
            if (!iva) {
                const QVariant pis = campo("SITUACAO_TRIBUTARIA_PIS");
                // The rule of METODO_B counts here only while the tax tab is shown. It decides
                // what a blank PIS code means: the rule fills it in, and in all other cases the
                // post is refused.
                const bool metodoB = impostos && editor.metodo_pis_cofins == QLatin1String("METODO_B");
                if (!vazio(pis)) {
                    db::Params p;
                    p.set(QStringLiteral("CODIGO"), pis, db::FieldType::String);
                    const db::Result r = s.execute(sales_invoices::SqlSituacaoPisCofins(), p);
                    if (r.rowCount() == 0) {
                        // The rule runs before the refusal, because recusa does not return and
                        // anything after it would not be reached.
                        if (metodoB)
                            editor.parametros_pis_cofins_metodo_b();
                        recusa(QString::fromUtf8("Situação Tributária do PIS/COFINS não cadastrada!"), ui::Icon::Error,
                               impostos ? editor.DBEdit43 : editor.DBEdit29);
                    }
                    def("DESCRICAO_SITUACAO_PIS", r.value(0, 0));
                    // The tax tab takes one code for both taxes, so COFINS copies PIS. In the
                    // other layout the user types both, and they must be equal for the post to go
                    // on.
                    if (impostos)
                        def("SITUACAO_TRIBUTARIA_COFINS", pis);
                    else if (campo("SITUACAO_TRIBUTARIA_COFINS").toString() != pis.toString())
                        recusa(QString::fromUtf8("Situação Tributário da COFINS deve ser igual a Situação Tributária do PIS!"), ui::Icon::Warning,
                               editor.DBEdit40);
                } else if (!metodoB) {
                    recusa(QString::fromUtf8("É necessário informar a situação tributária de PIS/COFINS!"), ui::Icon::Error,
                           impostos ? editor.DBEdit43 : editor.DBEdit29);
                } else {
                    editor.parametros_pis_cofins_metodo_b();
                }
            }
            // 12.
            if (campo("TIPO").toString() == QLatin1String("P"))
                itemCombustivel();
            const QVariant almoxarifado = campo("CODIGO_ALMOXARIFADO");
            // Zero means no stock location, just like null or blank. Any other location must be
            // registered for the line's material.
            if (!vazio(almoxarifado) && almoxarifado.toDouble() != 0) {
                db::Params p;
                p.set(QStringLiteral("ALMOXARIFADO"), almoxarifado, db::FieldType::Float);
                p.set(QStringLiteral("MATERIAL"), campo("CODIGO_MATERIAL"), db::FieldType::Float);
                if (s.execute(sales_invoices::SqlEstoqueMaterial(), p).value(0, 0).toInt() == 0)
                    recusa(QString::fromUtf8("Almoxarifado não cadastrado para este material, verifique o cadastro de Materiais na Aba Estoque."),
                           ui::Icon::Warning, nullptr);
            }
        }
        // 13.
        if (editor.Q_Bens->isActive() && editor.Q_Bens->recordCount() > campo("QUANTIDADE").toDouble())
            recusa(QString::fromUtf8("A quantidade de bens não pode ser menor que a quantidade total de itens!"), ui::Icon::Warning,
                   editor.edtQuantidade);
    }
    // 14.
    for (const char* c : {"VALOR_ICMS_INTER_UF_REM", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_COMBATE_POBREZA"})
        if (campo(c).toDouble() < 0)
            def(c, 0);
    // 15.
    def("ALIQUOTA_ICMS_NFE", campo("ICMS"));
    // 16. A new CFOP looks its ST operation up unless the user chose one.
    const dataset::Field& cfop = i.fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    const dataset::Field& st = i.fieldByName(QStringLiteral("OPERACAO_ST_DIEF"));
    // A new line has no former values, so both count as 0 below and a CFOP other than 0 is seen as
    // changed.
    const bool novo = i.state() == dataset::State::Insert;
    const double cfopAntigo = novo ? 0 : cfop.oldValue().toDouble();
    const double stAntigo = novo ? 0 : st.oldValue().toDouble();
    // Looks the operation up when the CFOP changed and the operation did not. Example: from 5102
    // to 5405 with the operation untouched, it is looked up again; if the user changed the
    // operation in the same edit, that choice stays. The last argument is the ST amount plus the
    // retained ST amount.
    if (cfopAntigo != cfop.asFloat() && stAntigo == st.asFloat())
        def("OPERACAO_ST_DIEF", BuscaOperacaoStDief(TrechoSQL::doPrograma(QStringLiteral("'DE'")), cfop.asFloat(),
                                                    campo("VALOR_ICMS_ST").toDouble() + campo("VALOR_ICMS_ST_RETIDO").toDouble()));
}

// Called from validaItem for product lines, and works on the current line of Q_Item_Servico. Under
// a fuel CFOP the product must have an ANP code, which is then copied to the line with its
// description and the state of consumption.
void TF_Nota_Avulsa_Detalhe::itemCombustivel()
{
    dataset::Query& i = *Q_Item_Servico;
    db::Params p;
    p.set(QStringLiteral("CFOP"), i.fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).value(), db::FieldType::Float);
    // A line without a CFOP (or with one not of outgoing notes) is no fuel line.
    const db::Result cfop = sessao().execute(sales_invoices::SqlCfopCombustivel(), p);
    if (cfop.rowCount() == 0 || cfop.value(0, 0).toInt() != 1)
        return;
    db::Params pp;
    pp.set(QStringLiteral("CODIGO_PRODUTO"), i.fieldByName(QStringLiteral("CODIGO_PRODUTO")).value(), db::FieldType::Float);
    const db::Result anp = sessao().execute(sales_invoices::SqlAnpProduto(), pp);
    // A missing product and an ANP code of 0 or null are treated alike. The focus call below ends
    // in silentAbort, so the copies after it happen only with a valid code.
    if (anp.rowCount() == 0 || anp.value(0, 0).toDouble() == 0) {
        ui::error(QString::fromUtf8("A natureza de operação informada é de notas fiscais de combustível e o produto informado não possui um "
                                    "código ANP cadastrado. Por favor verifique!"));
        focarNaturezaOperacaoItem();
    }
    i.fieldByName(QStringLiteral("CODIGO_PRODUTO_ANP")).setValue(anp.value(0, 0));
    i.fieldByName(QStringLiteral("DESCRICAO_PRODUTO_ANP")).setValue(anp.value(0, 1));
    i.fieldByName(QStringLiteral("UF_CONSUMO")).setValue(valor("UF"));
}

// Brings the CFOP field forward and then aborts, so it does not return to its callers. They depend
// on that and do not leave by themselves.
void TF_Nota_Avulsa_Detalhe::focarNaturezaOperacaoItem()
{
    F_Nota_Avulsa_Detalhe_Item->focaCampo(F_Nota_Avulsa_Detalhe_Item->DBEdit15);
    platform::silentAbort();
}

// ---- item buttons and what follows a committed line ----

void TF_Nota_Avulsa_Detalhe::BotaoItemClick(QObject* sender)
{
    // 1.
    if (!B_AdicionaItem->isEnabled() && !B_ModificaItem->isEnabled() && !B_ExcluiItem->isEnabled())
        return;
    // A double click reaches this method even when changing is not allowed, so the grid is held to
    // the state of the change button.
    if (sender == DBGridItens && !B_ModificaItem->isEnabled())
        return;
    // 2.
    gravaNotaSeEditando();
    // 3.
    TF_Nota_Avulsa_Detalhe_Item& editor = *F_Nota_Avulsa_Detalhe_Item;
    // Read after the note was saved, and handed over before the editor opens.
    editor.valorTotalProdutosNota = valor("TOTAL_PRODUTOS").toDouble();
    // Tells aposGravarItem that the commit comes from this method, so the note is refreshed too.
    // OnCommit has to fire before the editor call below returns, since the guard then clears the
    // flag. The guard also clears it when the editor leaves by an exception.
    itemEmBotao_ = true;
    // 5.
    const auto devolve = qScopeGuard([this] { itemEmBotao_ = false; });
    // 4.
    if (sender == B_AdicionaItem)
        editor.NovoRegistro(*Q_Item_Servico);
    else if (sender == B_ExcluiItem)
        editor.ExcluiRegistro(*Q_Item_Servico);
    else
        editor.AlteraRegistro(*Q_Item_Servico);
}

// The order matters. The spread is written by a statement in the database, so the lines are
// reopened to bring the new discounts into memory; Calcula_Valores then sums those lines, and the
// tax lines are generated last.
void TF_Nota_Avulsa_Detalhe::atualizarNotaAposItem()
{
    ratearValorDesconto();
    Q_Item_Servico->close();
    Q_Item_Servico->open();
    Calcula_Valores();
    GerarTributacaoNota(1);
}

void TF_Nota_Avulsa_Detalhe::ratearValorDesconto()
{
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA"), valor("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
    sessao().execute(sales_invoices::SqlRateioDesconto(), p);
}

// A company using NF-e has its tax lines generated at each call. Otherwise existing lines are
// generated again without a question. If there are none, reprocesso 1 asks the user first and
// reprocesso 0 leaves the note without tax lines.
void TF_Nota_Avulsa_Detalhe::GerarTributacaoNota(int reprocesso)
{
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), valor("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
    const auto reabre = [this] {
        Q_Tributacao->close();
        Q_Tributacao->setParam(QStringLiteral("sequencial_nota_saida"), valor("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
        Q_Tributacao->open();
    };
    if (utiliza_nfe == 1) {
        sessao().execute(sales_invoices::SqlGeraTributacao(), p);
    } else {
        // Opened before the test, so that its emptiness is judged on the present note and not on
        // rows loaded earlier.
        reabre();
        if (!Q_Tributacao->isEmpty())
            sessao().execute(sales_invoices::SqlGeraTributacao(), p);
        else if (reprocesso == 1 &&
                 ui::messageBox(QStringLiteral("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?"), QString(),
                                ui::Icon::Information, ui::Yes | ui::No) == ui::mrYes)
            sessao().execute(sales_invoices::SqlGeraTributacao(), p);
    }
    // The generation happens in the database, so the grid shows the result only after this
    // reopening. It runs in all the cases, a refused question included.
    reabre();
}

// Gathers the header values and the lines in plain structures, lets CalculaValores do the sums and
// writes the totals to the header fields. The lines come from the open query, so changes made in
// the database count only once it has been reopened.
void TF_Nota_Avulsa_Detalhe::Calcula_Valores()
{
    sales_invoices::CabecalhoTotalNota n;
    n.totalProdutos = valor("TOTAL_PRODUTOS").toDouble();
    n.valorIpi = valor("VALOR_IPI").toDouble();
    n.despesasAcessorias = valor("DESPESAS_ACESSORIAS").toDouble();
    n.descontoValor = valor("DESCONTO_VALOR").toDouble();
    n.incideIss = browse_.Incide_ISS == 1;
    // Both settings must be 1, the typed line total and the complementary note; one alone leaves
    // this false.
    n.totalDoItem = F_Nota_Avulsa_Detalhe_Item->v_lancar_item_valor_total == 1 && F_Nota_Avulsa_Detalhe_Item->v_nota_complementar == 1;
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), valor("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
    // This sum is read from the database, while the discounts of the single lines are taken from
    // the open query below.
    n.descontosNota = sessao().execute(sales_invoices::SqlSomaDescontosNota(), p).value(0, 0).toDouble();
    std::vector<sales_invoices::ItemTotalNota> itens;
    dataset::Query& q = *Q_Item_Servico;
    itens.reserve(size_t(q.recordCount()));
    const auto f = [&q](const char* c) { return q.fieldByName(QString::fromLatin1(c)).asFloat(); };
    for (q.first(); !q.eof(); q.next())
        itens.push_back({.unidade = q.fieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).asString(),
                         .quantidade = f("QUANTIDADE"), .peso = f("PESO"), .valorUnitario = f("VALOR_UNITARIO"), .valorTotal = f("VALOR_TOTAL"),
                         .descontoValor = f("DESCONTO_VALOR"), .descontoPercentual = f("DESCONTO_PERCENTUAL"), .inss = f("INSS"),
                         .irrf = f("IRRF"), .iss = f("ISS"), .ipi = f("IPI"), .ipiValor = f("IPI_VALOR"), .valorIcmsSt = f("VALOR_ICMS_ST")});
    // The loop leaves the cursor past the last line. It goes back to the first one, not to the
    // line that was selected before.
    q.first();
    const sales_invoices::TotaisNota t = sales_invoices::CalculaValores(n, itens);
    define("TOTAL_PRODUTOS", t.totalProdutos);
    define("VALOR_IPI", t.valorIpi);
    define("VALOR_TOTAL", t.valorTotal);
    define("DESCONTO_VALOR", t.descontoValor);
    // Gross and net weight receive the same sum, as the lines carry a single weight.
    define("PESO_BRUTO", t.peso);
    define("PESO_LIQUIDO", t.peso);
    define("QUANTIDADE_VOLUMES", t.volumes);
    define("VALOR_ICMS_ST", t.valorIcmsSt);
}

void TF_Nota_Avulsa_Detalhe::edtDespesasExit()
{
    // Without this test, just passing through the field while viewing a note would rewrite its
    // discounts and tax lines.
    if (!editando())
        return;
    ratearValorDesconto();
    GerarTributacaoNota(1);
    Calcula_Valores();
}

// ---- tax lines ----

void TF_Nota_Avulsa_Detalhe::B_AdicionaTributacaoClick()
{
    // The new tax line carries the key of the note, so a note still being edited is saved first.
    gravaNotaSeEditando();
    F_Nota_Avulsa_Detalhe_Tributacao->NovoRegistro(*Q_Tributacao);
}

void TF_Nota_Avulsa_Detalhe::B_ModificaTributacaoClick() { F_Nota_Avulsa_Detalhe_Tributacao->AlteraRegistro(*Q_Tributacao); }

void TF_Nota_Avulsa_Detalhe::B_ExcluiTributacaoClick() { F_Nota_Avulsa_Detalhe_Tributacao->ExcluiRegistro(*Q_Tributacao); }

void TF_Nota_Avulsa_Detalhe::B_ReprocessarClick()
{
    gravaNotaSeEditando();
    // The value 1 allows the question to the user when a company without NF-e has no tax lines
    // yet.
    GerarTributacaoNota(1);
}

void TF_Nota_Avulsa_Detalhe::validaTributacao(dataset::Query& t, const QString& cfop)
{
    // As in validaItem, a refusal ends in silentAbort and the steps below count on that. Only the
    // CFOP errors move the focus; those of the tax type leave it where it is.
    const auto recusa = [this](const QString& texto, bool focaCfop) {
        ui::error(texto);
        if (focaCfop)
            F_Nota_Avulsa_Detalhe_Tributacao->focaNatureza();
        platform::silentAbort();
    };
    // 1.
    const QString destino = ufNota();
    // 2.
    bool ok = false;
    // Blanks around the code are accepted, so " 5102 " gives 5102. An empty text, letters or
    // "5.102" fail the conversion and are refused before any lookup.
    const qlonglong codigo = cfop.trimmed().toLongLong(&ok);
    if (!ok)
        recusa(QString::fromUtf8("Natureza de Operação inválida: informe o código numérico do CFOP."), true);
    db::Params p;
    p.set(QStringLiteral("CODIGO"), codigo, db::FieldType::Float);
    // The same statement as for the item lines. Column 0 feeds the comparison of the states and
    // column 1 is the name shown in the grid.
    const db::Result n = sessao().execute(sales_invoices::SqlNaturezaSaida(), p);
    if (n.rowCount() == 0)
        recusa(QStringLiteral("Natureza de Operação inexistente !"), true);
    // 3.
    const QString recusada = sales_invoices::RecusaNaturezaPorEstado(ufEmpresa(), destino, n.value(0, 0).toString());
    if (!recusada.isEmpty())
        recusa(recusada, true);
    // 4.
    const QVariant nome = n.value(0, 1);
    t.fieldByName(QStringLiteral("NOME_NATUREZA_OPERACAO")).setValue(nome);
    // The grid shows this combined text, built from the parsed number: code 5102 with the name
    // "Venda" gives "5102 - Venda".
    t.fieldByName(QStringLiteral("CODIGO_NOME_NATUREZA_OPERACAO")).setValue(QString::number(codigo) + QStringLiteral(" - ") + nome.toString());
    // 5.
    t.fieldByName(QStringLiteral("DESCRICAO_TIPO_TRIBUTACAO"))
        .setValue(sales_invoices::TextoTipoTributacao(int(t.fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")).asInteger())));
    // 6.
    const dataset::Field& tipo = t.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    db::Params pt;
    pt.set(QStringLiteral("CODIGO_EMPRESA"), valor("CODIGO_EMPRESA"), db::FieldType::Float);
    pt.set(QStringLiteral("CODIGO_TIPO_IMPOSTO"), tipo.value(), db::FieldType::Float);
    // The tax type is checked for the note's company, and 0 means it cannot be used there. A type
    // that passes may still be refused by the next step, which keeps out the types that may not be
    // typed by hand.
    if (sessao().execute(sales_invoices::SqlTipoImpostoSaida(), pt).value(0, 0).toInt() == 0)
        recusa(QStringLiteral("Tipo imposto inválido !"), false);
    // 7.
    if (sales_invoices::TipoImpostoSomenteGerado(int(tipo.asInteger())))
        recusa(QString::fromUtf8("Tipo imposto inválido, não é permitido cadastrar manualmente o imposto informado!"), false);
}

} // namespace trelm
