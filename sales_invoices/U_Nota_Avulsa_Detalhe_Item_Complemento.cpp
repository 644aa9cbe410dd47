// The line editor's complement tab (the taxes of a complementary note, and the single IVA page
// of a company in country 5860), the base-release boxes of both tax tabs, the recompute exits of
// the complement's bases and rates, and the copy of the referenced electronic note's taxes.
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"

#include "framework/trelm/U_TRELM.h"
#include "payables/ControlesDesenhados.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "sales_invoices/ImpostosNotaReferenciada.h"
#include "sales_invoices/ListasNota.h"
#include "sales_invoices/SaidaCampo.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace trelm {

namespace {

using payables::desenho::edit;
using payables::desenho::leitura;
using payables::desenho::linha;

// The values double as tab indexes: criaComplemento adds the pages in the order of
// kPaginasComplemento, and widget(p), setTabVisible(p) and currentIndex() are then used with these
// constants. A page added or moved here must be moved in the captions too. pcIva stays last,
// because configurarAbasIVA treats pcIcms to pcOutros as one range.
enum PaginaComplemento { pcIcms, pcIcmsSt, pcIpi, pcPis, pcCofins, pcOutros, pcIva };
const char* const kPaginasComplemento[] = {"ICMS", "ICMS ST", "IPI", "PIS", "COFINS", "OUTROS", "IVA"};

// The complement's numeric fields: page, logical name (as the situation rules name them), caption, column.
struct CampoComplemento {
    PaginaComplemento pagina;
    const char *nome, *rotulo, *coluna;
};
// The ICMS and IVA pages bind the same three columns (ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE)
// under different logical names, so both edit the same data of the line. The names are also the
// keys looked up in Campos below; a renamed entry would make those lookups return null.
const CampoComplemento kComplemento[] = {
    {pcIcms, "aliquotaIcmsCompl", "Alíquota", "ICMS"},
    {pcIcms, "reducaoIcmsCompl", "Redução Base", "REDUCAO_BASE_ICMS"},
    {pcIcms, "baseIcmsCompl", "Base Cálculo", "BASE_CALCULO_ICMS"},
    {pcIcms, "valorIcmsCompl", "Valor ICMS", "VALOR_ICMS_NFE"},
    {pcIcms, "aliquotaDesoneracaoCompl", "Alíquota Desoneração", "ALIQUOTA_DESONERACAO"},
    {pcIcms, "valorDesoneracaoCompl", "Valor Desoneração", "VALOR_DESONERACAO"},
    {pcIcmsSt, "modalidadeStCompl", "Modalidade", "MODALIDADE_ICMS_ST"},
    {pcIcmsSt, "baseStCompl", "Base Cálculo", "BASE_CALCULO_ICMS_ST"},
    {pcIcmsSt, "aliquotaStCompl", "Alíquota", "ALIQUOTA_ICMS_ST"},
    {pcIcmsSt, "reducaoStCompl", "Redução Base", "REDUCAO_BASE_ICMS_ST"},
    {pcIcmsSt, "valorStCompl", "Valor ICMS ST", "VALOR_ICMS_ST"},
    {pcIpi, "aliquotaIpiCompl", "Alíquota", "IPI"},
    {pcIpi, "baseIpiCompl", "Base Cálculo", "BASE_CALCULO_IPI"},
    {pcIpi, "valorIpiCompl", "Valor IPI", "IPI_VALOR"},
    {pcPis, "basePisCompl", "Base Cálculo", "BASE_CALCULO_PIS"},
    {pcPis, "aliquotaPisCompl", "Alíquota", "ALIQUOTA_PERCENTUAL_PIS"},
    {pcPis, "valorPisCompl", "Valor PIS", "VALOR_PIS_NFE"},
    {pcCofins, "baseCofinsCompl", "Base Cálculo", "BASE_CALCULO_COFINS"},
    {pcCofins, "aliquotaCofinsCompl", "Alíquota", "ALIQUOTA_PERCENTUAL_COFINS"},
    {pcCofins, "valorCofinsCompl", "Valor COFINS", "VALOR_COFINS_NFE"},
    {pcOutros, "aliquotaInssCompl", "INSS", "INSS"},
    {pcOutros, "aliquotaIrrfCompl", "IRRF", "IRRF"},
    {pcIva, "baseIva", "Base Cálculo", "BASE_CALCULO_ICMS"},
    {pcIva, "aliquotaIva", "Alíquota", "ICMS"},
    {pcIva, "valorIva", "Valor Imposto", "VALOR_ICMS_NFE"},
};

} // namespace

// The base must already sit in its page's QFormLayout, since its parent supplies both the box's
// parent and the layout that is searched for its row.
QCheckBox* TF_Nota_Avulsa_Detalhe_Item::caixaLiberacao(const char* nome, QLineEdit* base, const char* coluna)
{
    auto* caixa = new QCheckBox(QString::fromUtf8("Liberar Base"), base->parentWidget());
    caixa->setObjectName(QString::fromLatin1(nome));
    caixa->setToolTip(QString::fromUtf8("Alterar o valor da base de cálculo"));
    auto* form = static_cast<QFormLayout*>(base->parentWidget()->layout());
    int linhaBase = 0;
    QFormLayout::ItemRole papel{};
    form->getWidgetPosition(base, &linhaBase, &papel);
    // The box goes directly under its base: a base in row 3 puts it in row 4 and pushes the later
    // rows down.
    form->insertRow(linhaBase + 1, QString(), caixa);
    ui::FieldBinding::checkBox(caixa, cabecalho_.Q_Item_Servico, QString::fromLatin1(coluna), QStringLiteral("1"), QStringLiteral("0"));
    // clicked fires on user action only, not when the binding sets the box from the data. The
    // base's lock is therefore also refreshed from habilitarLiberacaoBases and
    // PageControlImpostosChange.
    connect(caixa, &QCheckBox::clicked, this, ui::guarded([this, caixa, base] { liberaBase(caixa, base); }));
    return caixa;
}

// Both conditions are needed: a box ticked earlier on a note that is no longer open stays ticked
// but disabled, and its base must then stay locked.
void TF_Nota_Avulsa_Detalhe_Item::liberaBase(QCheckBox* caixa, QLineEdit* base)
{
    habilita(base, caixa->isChecked() && caixa->isEnabled());
}

// The build order matters: pages first, then the fields placed on them, then the release boxes
// that look for their base's row, and the exits last, because they take their fields from Campos.
void TF_Nota_Avulsa_Detalhe_Item::criaComplemento()
{
    dataset::Query* q = cabecalho_.DS_Item_Servico();
    using ui::FieldBinding;
    auto* lc = new QFormLayout(tsComplemento);
    edtCfopComplemento = edit(tsComplemento, "edtCfopComplemento");
    b_NaturezaOperacaoComplemento = payables::desenho::botao(tsComplemento, "b_NaturezaOperacaoComplemento");
    lc->addRow(QStringLiteral("CFOP"), linha(tsComplemento, {edtCfopComplemento, b_NaturezaOperacaoComplemento}));
    FieldBinding::numericEdit(edtCfopComplemento, q, QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    pcImpostosComplemento = new QTabWidget(tsComplemento);
    pcImpostosComplemento->setObjectName(QStringLiteral("pcImpostosComplemento"));
    for (const char* pagina : kPaginasComplemento) {
        auto* w = new QWidget(pcImpostosComplemento);
        // Constructing the layout with the page as parent installs it there; the form() helper
        // below gets it back through layout().
        new QFormLayout(w);
        pcImpostosComplemento->addTab(w, QString::fromUtf8(pagina));
    }
    lc->addRow(pcImpostosComplemento);
    const auto pagina = [this](PaginaComplemento p) { return pcImpostosComplemento->widget(p); };
    const auto form = [&](PaginaComplemento p) { return static_cast<QFormLayout*>(pagina(p)->layout()); };
    // The situation codes head their pages.
    const auto situacao = [&](PaginaComplemento p, const char* nome, const char* coluna, QPushButton* botao,
                              void (TF_Nota_Avulsa_Detalhe_Item::*saida)()) {
        QLineEdit* e = edit(pagina(p), nome);
        FieldBinding::lineEdit(e, q, QString::fromLatin1(coluna));
        form(p)->addRow(QString::fromUtf8("Situação Tributária"), botao ? linha(pagina(p), {e, botao}) : e);
        // The member pointer is captured by value because the handler runs long after this
        // function has returned.
        aoSair(e, [this, saida] { (this->*saida)(); });
        return e;
    };
    SpeedButton8 = payables::desenho::botao(pagina(pcIcms), "SpeedButton8");
    SpeedButton9 = payables::desenho::botao(pagina(pcIpi), "SpeedButton9");
    b_situacao_pis = payables::desenho::botao(pagina(pcPis), "b_situacao_pis");
    b_situacao_cofins = payables::desenho::botao(pagina(pcCofins), "b_situacao_cofins");
    // The complement's ICMS situation runs the same exit as the ordinary one: description, the
    // transfer note's zeroing, the relief and the single-phase state follow the code.
    DBEdit47 = situacao(pcIcms, "DBEdit47", "CODIGO_SITUACAO_TRIBUTARIA", SpeedButton8, &TF_Nota_Avulsa_Detalhe_Item::DBEdit25Exit);
    new sales_invoices::AoEntrar(DBEdit47, [this] { DBEdit25Enter(); });
    DBEdit48 = situacao(pcIpi, "DBEdit48", "SITUACAO_TRIBUTARIA_IPI", SpeedButton9, &TF_Nota_Avulsa_Detalhe_Item::DBEdit18Exit);
    DBEdit29 = situacao(pcPis, "DBEdit29", "SITUACAO_TRIBUTARIA_PIS", b_situacao_pis, &TF_Nota_Avulsa_Detalhe_Item::DBEdit29Exit);
    DBEdit40 = situacao(pcCofins, "DBEdit40", "SITUACAO_TRIBUTARIA_COFINS", b_situacao_cofins, &TF_Nota_Avulsa_Detalhe_Item::DBEdit40Exit);
    // These two are not in kComplemento, so they are registered by hand for
    // pcImpostosComplementoChange, which finds them by name.
    Campos.insert(QStringLiteral("situacaoPisCompl"), DBEdit29);
    Campos.insert(QStringLiteral("situacaoCofinsCompl"), DBEdit40);
    // The IVA page: the clause and the "Rubro" with its description.
    QLineEdit* inciso = edit(pagina(pcIva), "edtInciso");
    FieldBinding::lineEdit(inciso, q, QStringLiteral("IVA_INCISO"));
    form(pcIva)->addRow(QStringLiteral("Inciso"), inciso);
    for (const CampoComplemento& c : kComplemento)
        imposto(pagina(c.pagina), c.nome, c.rotulo, c.coluna);
    edtRubro = edit(pagina(pcIva), "edtRubro");
    edtDescricaoRubro = leitura(pagina(pcIva), "edtDescricaoRubro");
    btnRubro = payables::desenho::botao(pagina(pcIva), "btnRubro");
    form(pcIva)->addRow(QStringLiteral("Rubro"), linha(pagina(pcIva), {edtRubro, btnRubro, edtDescricaoRubro}));
    // This is the same column that DBEdit47 edits on the ICMS page, so the code typed as Rubro is
    // the line's tax situation code.
    FieldBinding::lineEdit(edtRubro, q, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"));
    FieldBinding::lineEdit(edtDescricaoRubro, q, QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"));
    // Only the widget's object name changes; in Campos the field keeps the key aliquotaIva, which
    // the exit loop below relies on.
    Campos.value(QStringLiteral("aliquotaIva"))->setObjectName(QStringLiteral("edtAliquota"));

    chkLiberadaBaseICMS2 = caixaLiberacao("chkLiberadaBaseICMS2", Campos.value(QStringLiteral("baseIcmsCompl")), "BASE_ICMS_MANUAL");
    chkLiberadaBasePIS2 = caixaLiberacao("chkLiberadaBasePIS2", Campos.value(QStringLiteral("basePisCompl")), "BASE_PIS_MANUAL");
    chkLiberadaBaseCofins2 = caixaLiberacao("chkLiberadaBaseCofins2", Campos.value(QStringLiteral("baseCofinsCompl")), "BASE_COFINS_MANUAL");

    aoSair(edtCfopComplemento, [this] { DBEdit15Exit(); });
    // Leaving one of these only recomputes the line. The PIS and COFINS fields have their own
    // exits because those also write the tax value.
    for (const char* n : {"aliquotaIva", "aliquotaIcmsCompl", "aliquotaStCompl", "reducaoStCompl", "aliquotaIpiCompl"})
        aoSair(Campos.value(QString::fromLatin1(n)), [this] { recalculaLinha(); });
    for (const char* n : {"basePisCompl", "aliquotaPisCompl"})
        aoSair(Campos.value(QString::fromLatin1(n)), [this] { DBEdit32Exit(); });
    for (const char* n : {"baseCofinsCompl", "aliquotaCofinsCompl"})
        aoSair(Campos.value(QString::fromLatin1(n)), [this] { DBEdit35Exit(); });
    // Entry and exit work as a pair: entry remembers the reduction and exit compares against it,
    // so the relief is recalculated only after a real change.
    QLineEdit* reducao = Campos.value(QStringLiteral("reducaoIcmsCompl"));
    new sales_invoices::AoEntrar(reducao, [this] { DBEdit30Enter(); });
    aoSair(reducao, [this] { DBEdit30Exit(); });
    // A typed base updates the relief value alone, without the recalculaLinha that the rate exits
    // run.
    aoSair(Campos.value(QStringLiteral("baseIcmsCompl")), [this] {
        if (editando())
            calcularValorDesoneracao();
    });
    aoSair(edtRubro, [this] { edtRubroExit(); });
    connect(btnRubro, &QPushButton::clicked, this, ui::guarded([this] { btnRubroClick(); }));
    sales_invoices::TeclaF3(edtRubro, btnRubro, [] { return true; });
    // Connected after the pages exist: QTabWidget emits currentChanged when its first tab is
    // added, and the handler needs fields that are not built at that point.
    connect(pcImpostosComplemento, &QTabWidget::currentChanged, this, ui::guarded([this] { pcImpostosComplementoChange(); }));
}

// A note counts as open when SITUACAO is null, blank or "D". The boxes of both tax tabs are set
// together, whichever tab is showing.
void TF_Nota_Avulsa_Detalhe_Item::habilitarLiberacaoBases()
{
    const QString situacao = nota("SITUACAO").toString().trimmed();
    const bool aberta = situacao.isEmpty() || situacao == QLatin1String("D");
    basesLiberaveis_ = aberta;
    const std::pair<QCheckBox*, const char*> caixas[] = {
        {chkLiberadaBaseICMS, "baseIcms"},      {chkLiberadaBasePIS, "DBEdt_BaseCalculoPIS"},
        {chkLiberadaBaseCofins, "DBEdt_BaseCalculoCOFINS"}, {chkLiberadaBaseICMS2, "baseIcmsCompl"},
        {chkLiberadaBasePIS2, "basePisCompl"},  {chkLiberadaBaseCofins2, "baseCofinsCompl"}};
    for (const auto& [caixa, base] : caixas) {
        caixa->setEnabled(aberta);
        // Must follow setEnabled, because liberaBase reads the box's enabled state to decide
        // whether the base can be typed in.
        liberaBase(caixa, Campos.value(QString::fromLatin1(base)));
    }
}

// With iva true only the complement tab and its IVA page remain. With iva false the complement tab
// is hidden as well, so a caller that needs it for a complementary note has to show it after this
// call.
void TF_Nota_Avulsa_Detalhe_Item::configurarAbasIVA(bool iva)
{
    for (QWidget* aba : {tsImpostos, tsServico, tsPatrimonio})
        PageControl1->setTabVisible(PageControl1->indexOf(aba), !iva);
    PageControl1->setTabVisible(PageControl1->indexOf(tsComplemento), iva);
    for (int p = pcIcms; p <= pcOutros; ++p)
        pcImpostosComplemento->setTabVisible(p, !iva);
    pcImpostosComplemento->setTabVisible(pcIva, iva);
    // Without a tab row the IVA page stands alone.
    pcImpostosComplemento->tabBar()->setVisible(!iva);
    if (iva) {
        // Switching pages fires pcImpostosComplementoChange, so this call can also recompute the
        // line.
        pcImpostosComplemento->setCurrentIndex(pcIva);
        PageControl1->setCurrentWidget(tsComplemento);
    } else if (pcImpostosComplemento->currentIndex() == pcIva) {
        // The IVA page has just been hidden, so the selection goes back to the first ordinary tax
        // page.
        pcImpostosComplemento->setCurrentIndex(pcIcms);
    }
}

// Asks whether the tabs are offered, not whether they are in front. The outer tab has to be tested
// too, since the inner page keeps its own visible flag while the complement tab is hidden.
bool TF_Nota_Avulsa_Detalhe_Item::abaIvaVisivel() const
{
    return PageControl1->isTabVisible(PageControl1->indexOf(tsComplemento)) && pcImpostosComplemento->isTabVisible(pcIva);
}

// Works on the bound column rather than the widget's text, so copiarImpostosNotaReferenciada can
// call it after writing a code. An empty code is accepted and clears the description, without
// running saidaSituacao.
void TF_Nota_Avulsa_Detalhe_Item::edtRubroExit()
{
    const QString rubro = valor("CODIGO_SITUACAO_TRIBUTARIA").toString().trimmed();
    if (rubro.isEmpty()) {
        if (editando())
            define("DESCRICAO_SITUACAO_TRIBUTARIA", QVariant());
        return;
    }
    const QVariant descricao = BuscaCampo("TRELM_FIS.Situacao_Tributaria", "Descricao", "Codigo_Situacao_Tributaria", "", rubro);
    if (descricao.isNull() || descricao.toString().isEmpty()) {
        ui::warning(QString::fromUtf8("Rubro inválido ou não cadastrado!"));
        // The old description is cleared so that it does not stay beside a code it does not belong
        // to.
        if (editando())
            define("DESCRICAO_SITUACAO_TRIBUTARIA", QVariant());
        focaCampo(edtRubro);
        // The abort keeps saidaSituacao from running with an unknown code; the focus is already
        // back on the field by then.
        platform::silentAbort();
    }
    if (editando())
        define("DESCRICAO_SITUACAO_TRIBUTARIA", descricao);
    saidaSituacao();
}

// A null or negative reduction is remembered as 0.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit30Enter()
{
    const double reducao = valor("REDUCAO_BASE_ICMS").toDouble();
    old_reducao_base_icms = reducao > 0 ? reducao : 0;
}

// On a complementary note with a total and no manual base, the base comes straight from the total
// and recalculaLinha is skipped. A base released by hand is not overwritten here; that case takes
// the recalculaLinha path.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit30Exit()
{
    const double total = valor("VALOR_TOTAL").toDouble();
    const double reducao = valor("REDUCAO_BASE_ICMS").toDouble();
    if (v_nota_complementar != 0 && total != 0 && valor("BASE_ICMS_MANUAL").toInt() == 0) {
        // A total of 1000.00 with a reduction of 30 gives 1000 - 30 * 1000 / 100 = 700.00.
        if (editando())
            define("BASE_CALCULO_ICMS", sales_invoices::RedondaValores(total - reducao * total / 100, 2));
    } else {
        recalculaLinha();
    }
    reducaoAlterada();
}

// Storing the new reduction afterwards means that leaving the field again with the same positive
// value does not recalculate the relief.
void TF_Nota_Avulsa_Detalhe_Item::reducaoAlterada()
{
    const double reducao = valor("REDUCAO_BASE_ICMS").toDouble();
    if (reducao != old_reducao_base_icms) {
        if (editando())
            calcularDesoneracao();
        old_reducao_base_icms = reducao > 0 ? reducao : 0;
    }
}

// Serves both the PIS base and its rate. The value is written after recalculaLinha, so this
// product is what remains: 1234.56 at 1.65 gives 20.37024.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit32Exit()
{
    recalculaLinha();
    if (!editando())
        return;
    // A null would already count as 0 in the product; this step makes the stored columns hold 0 as
    // well.
    for (const char* c : {"BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS"})
        if (valor(c).isNull())
            define(c, 0);
    // Typed on the complement page: not rounded.
    define("VALOR_PIS_NFE", valor("ALIQUOTA_PERCENTUAL_PIS").toDouble() * valor("BASE_CALCULO_PIS").toDouble() / 100);
}

// The COFINS counterpart of DBEdit32Exit, with the same order and again no rounding: 1234.56 at
// 7.6 gives 93.82656.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit35Exit()
{
    recalculaLinha();
    if (!editando())
        return;
    for (const char* c : {"BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS"})
        if (valor(c).isNull())
            define(c, 0);
    define("VALOR_COFINS_NFE", valor("ALIQUOTA_PERCENTUAL_COFINS").toDouble() * valor("BASE_CALCULO_COFINS").toDouble() / 100);
}

void TF_Nota_Avulsa_Detalhe_Item::PageControlImpostosChange()
{
    // The page is recognised by its caption, so changing that text would stop the locks below from
    // being refreshed.
    if (PageControlImpostos->tabText(PageControlImpostos->currentIndex()) != QLatin1String("PIS/COFINS"))
        return;
    liberaBase(chkLiberadaBasePIS, Campos.value(QStringLiteral("DBEdt_BaseCalculoPIS")));
    liberaBase(chkLiberadaBaseCofins, Campos.value(QStringLiteral("DBEdt_BaseCalculoCOFINS")));
    // The two tax values are locked whatever the release boxes say; only the bases can be opened.
    habilita(Campos.value(QStringLiteral("valorPis")), false);
    habilita(Campos.value(QStringLiteral("valorCofins")), false);
    recalculaLinha();
}

// Puts the cursor in the page's starting field. The ICMS ST page starts at its base rather than at
// the modality, and OUTROS and IVA have no starting field.
void TF_Nota_Avulsa_Detalhe_Item::pcImpostosComplementoChange()
{
    QWidget* primeiro = nullptr;
    switch (pcImpostosComplemento->currentIndex()) {
    case pcIcms: primeiro = DBEdit47; break;
    case pcIcmsSt: primeiro = Campos.value(QStringLiteral("baseStCompl")); break;
    case pcIpi: primeiro = DBEdit48; break;
    case pcPis: primeiro = Campos.value(QStringLiteral("situacaoPisCompl")); break;
    case pcCofins: primeiro = Campos.value(QStringLiteral("situacaoCofinsCompl")); break;
    default: break;
    }
    // The page can change while the complement tab is hidden, as configurarAbasIVA does; the
    // visibility test keeps focus from being sent to a field that is not on screen.
    if (primeiro && primeiro->isEnabled() && primeiro->isVisible())
        primeiro->setFocus();
    recalculaLinha();
}

void TF_Nota_Avulsa_Detalhe_Item::copiarImpostosNotaReferenciada(const QString& produto)
{
    // The referenced note's taxes are loaded once and kept for later products. The reference id is
    // read only on that first load, so a changed reference takes effect only after the holder has
    // been emptied.
    if (!impostosNotaComplemento_)
        impostosNotaComplemento_ = sales_invoices::ImpostosNotaComplemento(*cabecalho_.Q_Item_Servico->session(),
                                                                          nota("ID_NOTA_FISCAL_REFERENCIA"));
    // A negative index means the product has no matching line in the referenced note, and the
    // current line is left as it is.
    const int linhaReferenciada = sales_invoices::ItemReferenciado(*impostosNotaComplemento_, produto);
    if (linhaReferenciada < 0)
        return;
    const auto de = [&](const char* coluna) { return impostosNotaComplemento_->value(linhaReferenciada, QString::fromLatin1(coluna)); };
    // Only a line being inserted receives the copied values; on other lines the exits below still
    // run, over the values already stored.
    if (cabecalho_.Q_Item_Servico->state() == dataset::State::Insert) {
        define("CODIGO_NATUREZA_OPERACAO", de("CFOP"));
        // The CFOP exit runs before the taxes are copied, so the copied values are written last
        // and replace whatever that exit put in the same columns.
        DBEdit15Exit();
        for (const sales_invoices::ImpostoCopiado& c : sales_invoices::ImpostosCopiados())
            define(c.destino, de(c.origem));
    }
    // The copied codes go through the exits of the showing tab's situation fields, so descriptions,
    // the transfer note's zeroing, deferral and relief follow the copy as they follow typing.
    if (PageControl1->isTabVisible(PageControl1->indexOf(tsImpostos))) {
        DBEdit15Exit();
        DBEdit25Exit();
        DBEdit18Exit();
        DBEdit43Exit();
    } else if (PageControl1->isTabVisible(PageControl1->indexOf(tsComplemento))) {
        DBEdit25Exit();
        DBEdit18Exit();
        DBEdit29Exit();
        DBEdit40Exit();
        // Reads the same situation code that DBEdit25Exit handles. It can abort on an unknown
        // code, and being last it leaves the other exits already done.
        edtRubroExit();
    }
}

} // namespace trelm
