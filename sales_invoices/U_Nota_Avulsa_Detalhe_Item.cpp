// The manual note line editor: its controls bound to the header's item query, the show steps
// (the category's entry mode and tax tab, the kind, the situation rules), the kind change, the
// unit and CFOP exits, the value exits running the line arithmetic, and the save.
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "sales_invoices/RegrasItensNotaAvulsa.h"

#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "payables/ControlesDesenhados.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "sales_invoices/SaidaCampo.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item_Exportacao.h"

#include <QApplication>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace trelm {

namespace {

using payables::desenho::edit;
using payables::desenho::leitura;
using payables::desenho::linha;

// Null, empty and blank-only values count as missing. A numeric 0 does not, because its text is
// "0".
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The ordinary tax fields: page, logical name (as the situation rules name them), caption, column.
struct CampoImposto {
    // Index into kPaginasImpostos and, as the tabs are added in that order, also the tab index in
    // PageControlImpostos. Reordering the captions moves fields to other pages.
    int pagina;
    const char *nome, *rotulo, *coluna;
};
// Page 1, "ICMS ST", has no row in the table below: criaIcmsSt fills it by hand because its fields
// sit in two groups.
const char* const kPaginasImpostos[] = {"ICMS", "ICMS ST", "IPI", "PIS/COFINS", "Outros Impostos"};
// The name is the key under which imposto registers the control in Campos. The situation rules,
// the release boxes and the exits look fields up by it, so renaming one here means renaming it
// there too.
const CampoImposto kImpostos[] = {
    {0, "aliquotaIcms", "Alíquota %", "ICMS"},
    {0, "reducaoIcms", "Redução Base", "REDUCAO_BASE_ICMS"},
    {0, "baseIcms", "Base Cálculo", "BASE_CALCULO_ICMS"},
    {0, "valorIcms", "Valor Imposto", "VALOR_ICMS_NFE"},
    {0, "diferimento", "ICMS Diferido", "ICMS_DIFERIDO"},
    {0, "aliquotaDesoneracao", "Alíquota Desoneração", "ALIQUOTA_DESONERACAO"},
    {0, "valorDesoneracao", "Valor Desoneração", "VALOR_DESONERACAO"},
    {2, "aliquotaIpi", "Alíquota IPI", "IPI"},
    {2, "valorIpi", "Valor IPI", "IPI_VALOR"},
    {3, "DBEdt_BaseCalculoPIS", "Base PIS", "BASE_CALCULO_PIS"},
    {3, "aliquotaPis", "Alíquota PIS", "ALIQUOTA_PERCENTUAL_PIS"},
    {3, "valorPis", "Valor PIS", "VALOR_PIS_NFE"},
    {3, "DBEdt_BaseCalculoCOFINS", "Base COFINS", "BASE_CALCULO_COFINS"},
    {3, "aliquotaCofins", "Alíquota COFINS", "ALIQUOTA_PERCENTUAL_COFINS"},
    {3, "valorCofins", "Valor COFINS", "VALOR_COFINS_NFE"},
    {4, "aliquotaInss", "INSS", "INSS"},
    {4, "aliquotaIrrf", "IRRF", "IRRF"},
};

} // namespace

// Keeps a reference to the header editor and works on its item query, so the header must outlive
// this window. The controls are built before the export tab, which receives this object, and
// before FirstTabField, which points to one of them.
TF_Nota_Avulsa_Detalhe_Item::TF_Nota_Avulsa_Detalhe_Item(TF_Nota_Avulsa_Detalhe& cabecalho, QWidget* parent)
    : TF_DetailGrid2(parent)
    , cabecalho_(cabecalho)
{
    setObjectName(QStringLiteral("F_Nota_Avulsa_Detalhe_Item"));
    setWindowTitle(QString::fromUtf8("Detalhes Serviços"));
    resize(900, 620);
    Q_Bens = new dataset::Query(cabecalho_.Q_Item_Servico->session(), this);
    Q_Bens->setObjectName(QStringLiteral("Q_Bens"));
    // Only prepared here; FormShow sets the item's key and opens it for the line being shown.
    Q_Bens->setSql(QStringLiteral("SELECT /*PRG# 4489*/ IB.*, B.CODIGO_BEM, B.DESCRICAO, B.DATA_BAIXA\n"
                                  "  FROM TRELM_MAT.ITEM_NOTA_SERVICO_BEM IB JOIN TRELM_FIS.BEM B ON B.ID_BEM = IB.ID_BEM\n"
                                  " WHERE IB.SEQUENCIAL_ITEM_NOTA_SERVICO = :ID_ITEM_NOTA_SERVICO_BEM"));
    criaControles();
    abaExportacao = new sales_invoices::AbaExportacaoItem(*this, cabecalho_);
    FirstTabField = edtCodigo;
}

// Brings the field's page to the front in each of the three tab sets before asking for focus,
// since a control on a page that is not current is not visible and would be passed over. Hidden
// tabs are left alone, except in pcImpostosComplemento. A disabled field gets its page shown but
// not the focus.
void TF_Nota_Avulsa_Detalhe_Item::focaCampo(QWidget* campo)
{
    for (QTabWidget* paginas : {PageControl1, PageControlImpostos, pcImpostosComplemento})
        for (int i = 0; i < paginas->count(); ++i)
            if (paginas->widget(i)->isAncestorOf(campo) && (paginas->isTabVisible(i) || paginas == pcImpostosComplemento))
                paginas->setCurrentIndex(i);
    if (campo->isEnabled() && campo->isVisible())
        campo->setFocus();
}

TF_Nota_Avulsa_Detalhe_Item::~TF_Nota_Avulsa_Detalhe_Item() = default;

// Creates one tax field in four steps: the edit, its form row, its numeric binding and its entry
// in Campos. The parent must already have a QFormLayout, because the cast is unchecked. For
// example "aliquotaIpi" gets the caption "Alíquota IPI" on page 2 and edits the column IPI.
QLineEdit* TF_Nota_Avulsa_Detalhe_Item::imposto(QWidget* pai, const char* nome, const char* rotulo, const char* campo)
{
    QLineEdit* e = edit(pai, nome);
    static_cast<QFormLayout*>(pai->layout())->addRow(QString::fromUtf8(rotulo), e);
    ui::FieldBinding::numericEdit(e, cabecalho_.Q_Item_Servico, QString::fromLatin1(campo));
    Campos.insert(QString::fromLatin1(nome), e);
    return e;
}

// Builds in three passes: controls, bindings, then entry and exit handlers. The order matters
// because the later passes find many controls through Campos or findChild, which give a null
// pointer for one not created yet.
void TF_Nota_Avulsa_Detalhe_Item::criaControles()
{
    dataset::Query* q = cabecalho_.DS_Item_Servico();
    auto* corpo = new QVBoxLayout(Corpo);
    auto* cab = new QWidget(Corpo);
    auto* f = new QFormLayout(cab);
    rgTipo = new QGroupBox(QStringLiteral("Tipo"), cab);
    rgTipo->setObjectName(QStringLiteral("rgTipo"));
    Tipo = new QButtonGroup(rgTipo);
    auto* lt = new QHBoxLayout(rgTipo);
    const char* const tipos[] = {"Produto", "Serviço"};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(tipos[i]), rgTipo);
        lt->addWidget(r);
        // The ids 0 and 1 follow the order of the captions and must match the {"P", "S"} list
        // given to the radio binding below: button 0 stores "P", button 1 stores "S".
        Tipo->addButton(r, i);
    }
    f->addRow(rgTipo);
    lblCodigo = new QLabel(QStringLiteral("Produto"), cab);
    edtCodigo = edit(cab, "edtCodigo");
    edtMaterial = edit(cab, "edtMaterial");
    b_produto = payables::desenho::botao(cab, "b_produto");
    // Product and service codes share one row; mostraCodigoDoTipo shows one of the two edits
    // according to the kind.
    f->addRow(lblCodigo, linha(cab, {edtCodigo, edtMaterial, b_produto}));
    memoDescricao = new QPlainTextEdit(cab);
    memoDescricao->setObjectName(QStringLiteral("memoDescricao"));
    memoDescricao->setToolTip(QStringLiteral("Para mudar de linha pressione as teclas <Ctrl> + <Enter>"));
    memoDescricao->setMaximumHeight(60);
    f->addRow(QString::fromUtf8("Descrição"), memoDescricao);
    edtUnidade = edit(cab, "edtUnidade");
    edtDescricaoUnidade = leitura(cab, "edtDescricaoUnidade");
    f->addRow(QStringLiteral("Unidade"), linha(cab, {edtUnidade, edtDescricaoUnidade}));
    edtQuantidade = edit(cab, "edtQuantidade");
    edtPeso = edit(cab, "edtPeso");
    edtValorUnitario = edit(cab, "edtValorUnitario");
    edtValorTotal = edit(cab, "edtValorTotal");
    f->addRow(QStringLiteral("Quantidade"), linha(cab, {edtQuantidade, new QLabel(QStringLiteral("Peso")), edtPeso,
                                                        new QLabel(QString::fromUtf8("Valor Unitário")), edtValorUnitario,
                                                        new QLabel(QStringLiteral("Valor Total")), edtValorTotal}));
    edtDescontoPercentual = edit(cab, "edtDescontoPercentual");
    edtDescontoValor = edit(cab, "edtDescontoValor");
    f->addRow(QStringLiteral("Desconto %"), linha(cab, {edtDescontoPercentual, new QLabel(QStringLiteral("Desconto Valor")), edtDescontoValor}));
    DBEdit15 = edit(cab, "DBEdit15");
    edtDescricaoCfop = leitura(cab, "edtDescricaoCfop");
    b_NaturezaOperacao = payables::desenho::botao(cab, "b_NaturezaOperacao");
    // Kept in a local variable, not in a member; the binding further down finds it again by this
    // object name, so both strings must stay equal.
    auto* ncm = leitura(cab, "edtNcm");
    f->addRow(QStringLiteral("CFOP"), linha(cab, {DBEdit15, b_NaturezaOperacao, edtDescricaoCfop, new QLabel(QStringLiteral("NCM")), ncm}));
    // Set by the product exit and the line arithmetic, shown only.
    auto* pauta = leitura(cab, "edtValorPauta");
    auto* despesas = leitura(cab, "edtDespesasAcessorias");
    f->addRow(QStringLiteral("Valor Pauta"), linha(cab, {pauta, new QLabel(QString::fromUtf8("Despesas Acessórias")), despesas}));
    corpo->addWidget(cab);

    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControlItem"));
    tsImpostos = new QWidget(PageControl1);
    tsComplemento = new QWidget(PageControl1);
    tsServico = new QWidget(PageControl1);
    // Three pages carry the same caption because they are alternatives: outside country code 5860,
    // FormShow leaves just one of them visible, for common taxes, complement or service.
    PageControl1->addTab(tsImpostos, QStringLiteral("Impostos"));
    PageControl1->addTab(tsComplemento, QStringLiteral("Impostos"));
    tsComplemento->setObjectName(QStringLiteral("TabSheetComplemento"));
    PageControl1->addTab(tsServico, QStringLiteral("Impostos"));
    corpo->addWidget(PageControl1, 1);
    auto* fi = new QVBoxLayout(tsImpostos);
    DBEdit25 = edit(tsImpostos, "DBEdit25");
    DBEdit18 = edit(tsImpostos, "DBEdit18");
    DBEdit43 = edit(tsImpostos, "DBEdit43");
    // Registered by hand because it is not made by imposto; without the entry the situation rules
    // could not lock or open it by name.
    Campos.insert(QStringLiteral("situacaoPisCofins"), DBEdit43);
    b_situacao = payables::desenho::botao(tsImpostos, "b_situacao");
    SpeedButton4 = payables::desenho::botao(tsImpostos, "SpeedButton4");
    SpeedButton7 = payables::desenho::botao(tsImpostos, "SpeedButton7");
    fi->addWidget(linha(tsImpostos, {new QLabel(QString::fromUtf8("Situação ICMS")), DBEdit25, b_situacao, new QLabel(QStringLiteral("IPI")),
                                     DBEdit18, SpeedButton4, new QLabel(QStringLiteral("PIS/COFINS")), DBEdit43, SpeedButton7}));
    PageControlImpostos = new QTabWidget(tsImpostos);
    PageControlImpostos->setObjectName(QStringLiteral("PageControlImpostos"));
    // Each page gets its empty form layout at once, since imposto casts the page's layout to
    // QFormLayout and adds rows to it.
    for (const char* pagina : kPaginasImpostos) {
        auto* w = new QWidget(PageControlImpostos);
        new QFormLayout(w);
        PageControlImpostos->addTab(w, QString::fromUtf8(pagina));
    }
    fi->addWidget(PageControlImpostos, 1);
    for (const CampoImposto& c : kImpostos)
        imposto(PageControlImpostos->widget(c.pagina), c.nome, c.rotulo, c.coluna);
    // The ICMS page names the situation typed above it.
    edtDescricaoSituacaoIcms = payables::desenho::leitura(PageControlImpostos->widget(0), "edtDescricaoSituacaoIcms");
    edtDescricaoSituacaoIcms->setFixedWidth(238);
    // Inserted at row 0 after the loop has filled the page, so it stands above the rate instead of
    // at the end.
    static_cast<QFormLayout*>(PageControlImpostos->widget(0)->layout())
        ->insertRow(0, QString::fromUtf8("Situação"), edtDescricaoSituacaoIcms);
    criaIcmsSt(PageControlImpostos->widget(1));
    // Each box is tied to the base it releases and to the column holding its flag, the same flag
    // linhaAtual reads as "manual base". The bases must exist by now, hence the place after the
    // loop.
    chkLiberadaBaseICMS = caixaLiberacao("chkLiberadaBaseICMS", Campos.value(QStringLiteral("baseIcms")), "BASE_ICMS_MANUAL");
    chkLiberadaBasePIS = caixaLiberacao("chkLiberadaBasePIS", Campos.value(QStringLiteral("DBEdt_BaseCalculoPIS")), "BASE_PIS_MANUAL");
    chkLiberadaBaseCofins =
        caixaLiberacao("chkLiberadaBaseCofins", Campos.value(QStringLiteral("DBEdt_BaseCalculoCOFINS")), "BASE_COFINS_MANUAL");
    // These pages come before the handlers are attached: "aliquotaDesoneracaoCompl", hooked below,
    // is made neither by the table nor by criaIcmsSt.
    criaComplemento();
    criaMonofasico();
    criaPatrimonio();
    // The service page needs its layout before its single field, the ISS rate, can be added.
    new QFormLayout(tsServico);
    imposto(tsServico, "aliquotaIss", "ISS", "ISS");

    using ui::FieldBinding;
    FieldBinding::radioGroup(Tipo, rgTipo, q, QStringLiteral("TIPO"), {QStringLiteral("P"), QStringLiteral("S")});
    FieldBinding::lineEdit(edtCodigo, q, QStringLiteral("CODIGO_PRODUTO"));
    FieldBinding::numericEdit(edtMaterial, q, QStringLiteral("CODIGO_MATERIAL"));
    FieldBinding::memo(memoDescricao, q, QStringLiteral("DESCRICAO"));
    FieldBinding::lineEdit(edtUnidade, q, QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    FieldBinding::lineEdit(edtDescricaoUnidade, q, QStringLiteral("UNIDADE_MEDIDA"));
    FieldBinding::numericEdit(edtQuantidade, q, QStringLiteral("QUANTIDADE"));
    FieldBinding::numericEdit(edtPeso, q, QStringLiteral("PESO"));
    FieldBinding::numericEdit(edtValorUnitario, q, QStringLiteral("VALOR_UNITARIO"));
    FieldBinding::numericEdit(edtValorTotal, q, QStringLiteral("VALOR_TOTAL"));
    FieldBinding::numericEdit(edtDescontoPercentual, q, QStringLiteral("DESCONTO_PERCENTUAL"));
    FieldBinding::numericEdit(edtDescontoValor, q, QStringLiteral("DESCONTO_VALOR"));
    FieldBinding::numericEdit(DBEdit15, q, QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    FieldBinding::lineEdit(edtDescricaoCfop, q, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"));
    FieldBinding::lineEdit(findChild<QLineEdit*>(QStringLiteral("edtNcm")), q, QStringLiteral("CODIGO_NCM"));
    FieldBinding::numericEdit(findChild<QLineEdit*>(QStringLiteral("edtValorPauta")), q, QStringLiteral("VALOR_UNITARIO_PAUTA"));
    FieldBinding::numericEdit(findChild<QLineEdit*>(QStringLiteral("edtDespesasAcessorias")), q, QStringLiteral("DESPESAS_ACESSORIAS"));
    FieldBinding::lineEdit(DBEdit25, q, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"));
    FieldBinding::lineEdit(edtDescricaoSituacaoIcms, q, QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"));
    FieldBinding::lineEdit(DBEdit18, q, QStringLiteral("SITUACAO_TRIBUTARIA_IPI"));
    FieldBinding::lineEdit(DBEdit43, q, QStringLiteral("SITUACAO_TRIBUTARIA_PIS"));

    connect(Tipo, &QButtonGroup::idClicked, this, ui::guarded([this] { TipoClick(); }));
    // Leaving the kind for a service goes to the service's code, wherever the tab order leads.
    for (QAbstractButton* r : Tipo->buttons())
        DefineOnExit(r, [this](QWidget*) {
            // Moving from one radio button to the other inside the group also fires an exit, but
            // the user has not left the kind yet, so nothing is done.
            if (QWidget* foco = QApplication::focusWidget(); foco && rgTipo->isAncestorOf(foco))
                return;
            // The move is queued, so it runs after Qt has finished the focus change in progress;
            // done at once, the normal tab order could take the focus back.
            if (valor("TIPO").toString() == QLatin1String("S"))
                QMetaObject::invokeMethod(edtMaterial, [this] { focaCampo(edtMaterial); }, Qt::QueuedConnection);
        });
    // The code and the CFOP as they were on entering decide whether their exits ask the
    // PIS/COFINS rule again.
    for (QLineEdit* codigo : {edtCodigo, edtMaterial}) {
        // Both edits share the handlers; codigoDoCampo picks the column by the kind, so the
        // remembered text is comparable whichever edit is in use.
        new sales_invoices::AoEntrar(codigo, [this] { old_produto = codigoDoCampo(); });
        aoSair(codigo, [this] { edtCodigoExit(); });
    }
    new sales_invoices::AoEntrar(DBEdit15, [this] { old_cfop = valor("CODIGO_NATUREZA_OPERACAO").toString(); });
    aoSair(edtUnidade, [this] { edtUnidadeExit(); });
    aoSair(DBEdit15, [this] { DBEdit15Exit(); });
    aoSair(edtQuantidade, [this] { edtQuantidadeExit(); });
    aoSair(edtPeso, [this] { edtPesoExit(); });
    aoSair(edtValorUnitario, [this] { edtValorUnitarioExit(); });
    aoSair(edtValorTotal, [this] { edtValorTotalExit(); });
    aoSair(edtDescontoPercentual, [this] { edtDescontoPercentualExit(); });
    aoSair(edtDescontoValor, [this] { edtDescontoValorExit(); });
    // The rate and the deferral share one handler, told apart by the flag: true for the rate,
    // false for the deferral.
    aoSair(Campos.value(QStringLiteral("aliquotaIcms")), [this] { saidaAliquotaIcms(true); });
    aoSair(Campos.value(QStringLiteral("diferimento")), [this] { saidaAliquotaIcms(false); });
    // Changing one of these just reruns the line's arithmetic, which recalculaLinha skips on a
    // complementary note or when the line is not being edited.
    for (const char* n : {"aliquotaIpi", "valorIpi", "aliquotaPis", "aliquotaCofins", "DBEdt_BaseCalculoPIS", "DBEdt_BaseCalculoCOFINS",
                          "aliquotaSt", "reducaoSt", "baseIcms"})
        aoSair(Campos.value(QString::fromLatin1(n)), [this] { recalculaLinha(); });
    aoSair(Campos.value(QStringLiteral("aliquotaIss")), [this] { calcularISS(); });
    new sales_invoices::AoEntrar(DBEdit25, [this] { DBEdit25Enter(); });
    aoSair(DBEdit25, [this] { DBEdit25Exit(); });
    aoSair(DBEdit18, [this] { DBEdit18Exit(); });
    aoSair(DBEdit43, [this] { DBEdit43Exit(); });
    criaAbasDifal();
    QLineEdit* reducao = Campos.value(QStringLiteral("reducaoIcms"));
    new sales_invoices::AoEntrar(reducao, [this] { DBEdit30Enter(); });
    // The line is recomputed with the new reduction first, and reducaoAlterada runs on the
    // recomputed values.
    aoSair(reducao, [this] {
        recalculaLinha();
        reducaoAlterada();
    });
    // The field on the common tax page and its counterpart for the complement behave alike and
    // share both handlers.
    for (const char* n : {"aliquotaDesoneracao", "aliquotaDesoneracaoCompl"}) {
        QLineEdit* e = Campos.value(QString::fromLatin1(n));
        new sales_invoices::AoEntrar(e, [this] { aliquotaDesoneracaoEnter(); });
        aoSair(e, [this] { aliquotaDesoneracaoExit(); });
    }
    // Connected last: a tab widget also signals a change when its first page is added, and the
    // handler must not run while the window is being built.
    connect(PageControlImpostos, &QTabWidget::currentChanged, this, ui::guarded([this] { PageControlImpostosChange(); }));
    ligaPesquisas();
}

// Fills the ST page with two groups, one per way of treating the credit, and prepares the lookup
// of the retained formats. The page must already have its form layout.
void TF_Nota_Avulsa_Detalhe_Item::criaIcmsSt(QWidget* pagina)
{
    dataset::Query* q = cabecalho_.DS_Item_Servico();
    Q_ICMSST = new dataset::Query(q->session(), this);
    Q_ICMSST->setObjectName(QStringLiteral("Q_ICMSST"));
    // The first SELECT adds a row with a null code and a blank description, so that the list also
    // offers having no format.
    Q_ICMSST->setSql(QStringLiteral("SELECT /*PRG# 4489*/ NULL CODIGO, '' DESCRICAO FROM TRELM.DUAL\n"
                                    "UNION ALL\n"
                                    "SELECT CODIGO, DESCRICAO FROM TRELM_FIS.VW_FORMATO_ICMS_ST_RETIDO"));
    // The object name matters beyond styling: verifica_situacao enables a whole group by this name
    // when a rule's key is not a field in Campos.
    const auto grupo = [&](const char* nome, const char* titulo) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), pagina);
        g->setObjectName(QString::fromLatin1(nome));
        new QFormLayout(g);
        static_cast<QFormLayout*>(pagina->layout())->addRow(g);
        return g;
    };
    // With credit: the base from the price list or not, base, rate, reduction and value.
    QGroupBox* com = grupo("grupoStComCredito", "Aproveitamento de Crédito");
    auto* modalidade = new QComboBox(com);
    modalidade->setObjectName(QStringLiteral("cbModalidadeIcmsSt"));
    static_cast<QFormLayout*>(com->layout())->addRow(QString::fromUtf8("Base pela Pauta"), modalidade);
    // The list positions are not the stored values: "Sim" stores 1 and "Não" stores 3.
    ui::FieldBinding::comboBox(modalidade, q, QStringLiteral("MODALIDADE_ICMS_ST"), {QStringLiteral("Sim"), QString::fromUtf8("Não")},
                               {1, 3});
    imposto(com, "baseSt", "Base ICMS ST", "BASE_CALCULO_ICMS_ST");
    imposto(com, "aliquotaSt", "Alíquota ICMS ST", "ALIQUOTA_ICMS_ST");
    imposto(com, "reducaoSt", "Redução Base ST", "REDUCAO_BASE_ICMS_ST");
    imposto(com, "valorSt", "Valor ICMS ST", "VALOR_ICMS_ST");
    // Without credit: the ST retained earlier, by its format.
    QGroupBox* sem = grupo("grupoStSemCredito", "Sem Aproveitamento de Crédito");
    cbFormatoIcmsStRetido = new QComboBox(sem);
    cbFormatoIcmsStRetido->setObjectName(QStringLiteral("cbFormatoIcmsStRetido"));
    static_cast<QFormLayout*>(sem->layout())->addRow(QStringLiteral("Formato"), cbFormatoIcmsStRetido);
    // The choices come from Q_ICMSST, which is not opened here; verifica_situacao reopens it when
    // the rules ask for that.
    ui::FieldBinding::lookupCombo(cbFormatoIcmsStRetido, q, QStringLiteral("FORMATO_ICMS_ST_RETIDO"), Q_ICMSST, QStringLiteral("CODIGO"),
                                  QStringLiteral("DESCRICAO"));
    imposto(sem, "baseStRetido", "Base ICMS ST Retido", "BASE_CALCULO_ICMS_ST_RETIDO");
    imposto(sem, "reducaoStRetido", "Redução ICMS ST Retido", "ALIQUOTA_RED_ICMS_ST_RETIDO");
    imposto(sem, "aliquotaStRetido", "Alíquota ICMS ST Retido", "ALIQUOTA_ICMS_ST_RETIDO");
    imposto(sem, "valorStRetido", "Valor ICMS ST Retido", "VALOR_ICMS_ST_RETIDO");
}

// Common end of the situation exits: passes the four stored codes to the rules, so a change in one
// is judged together with the other three.
void TF_Nota_Avulsa_Detalhe_Item::saidaSituacao()
{
    verifica_situacao(valor("CODIGO_SITUACAO_TRIBUTARIA").toString(), valor("SITUACAO_TRIBUTARIA_IPI").toString(),
                      valor("SITUACAO_TRIBUTARIA_PIS").toString(), valor("SITUACAO_TRIBUTARIA_COFINS").toString());
}

// The description is refreshed only while the line is being edited, but the rules run in either
// case, since they also set which controls are open.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit18Exit()
{
    if (editando())
        define("DESCRICAO_SITUACAO_IPI", BuscaCampo("trelm_fis.situacao_tributaria_ipi", "Descricao", "codigo_situacao_ipi", "operacao = 'S'",
                                                    valor("SITUACAO_TRIBUTARIA_IPI")));
    saidaSituacao();
}

// PIS side of the pair with DBEdit40Exit, used when the two contributions have separate
// situations. parametros_pis_cofins_metodo_b calls both to fill the descriptions after setting the
// codes.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit29Exit()
{
    if (editando())
        define("DESCRICAO_SITUACAO_PIS", BuscaCampo("TRELM_FIS.Situacao_Tributaria_pis_cofins", "Descricao", "Codigo_Situacao_pis_cofins",
                                                    "operacao = 'S'", valor("SITUACAO_TRIBUTARIA_PIS")));
    saidaSituacao();
}

// COFINS counterpart, looking in the same table of situations but with the COFINS code and
// description columns.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit40Exit()
{
    if (editando())
        define("DESCRICAO_SITUACAO_COFINS", BuscaCampo("TRELM_FIS.Situacao_Tributaria_pis_cofins", "Descricao", "Codigo_Situacao_pis_cofins",
                                                       "operacao = 'S'", valor("SITUACAO_TRIBUTARIA_COFINS")));
    saidaSituacao();
}

// The common tax page has one situation field for PIS and COFINS. A blank code skips the lookup
// and goes straight to the rules; a filled one must exist in the table, or the exit is refused and
// the focus returns to the field.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit43Exit()
{
    const QVariant codigo = valor("SITUACAO_TRIBUTARIA_PIS");
    if (!vazio(codigo)) {
        db::Params p;
        p.set(QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), codigo.toString(), db::FieldType::String);
        const db::Result r = cabecalho_.Q_Item_Servico->session()->execute(
            QStringLiteral("select /*PRG #1501*/ codigo_situacao_pis_cofins, descricao from trelm_fis.situacao_tributaria_pis_cofins\n"
                           " where codigo_situacao_pis_cofins = :CODIGO_SITUACAO_PIS_COFINS"),
            p);
        // silentAbort must not return: the code below reads row 0 of a result that would be empty
        // here.
        if (r.rowCount() == 0) {
            ui::error(QString::fromUtf8("Situação Tributária não cadastrada!"));
            focaCampo(DBEdit43);
            platform::silentAbort();
        }
        // Outside editing the code is still checked, but nothing is copied to the line.
        if (editando()) {
            define("DESCRICAO_SITUACAO_PIS", r.value(0, 1));
            // One situation for both contributions on this page.
            define("SITUACAO_TRIBUTARIA_COFINS", codigo);
            define("DESCRICAO_SITUACAO_COFINS", r.value(0, 1));
        }
    }
    saidaSituacao();
    // Tested after the rules have run, as they decide whether the PIS rate is open. When it is
    // locked, the focus stays wherever the tab order took it.
    QLineEdit* aliquota = Campos.value(QStringLiteral("aliquotaPis"));
    if (aliquota->isEnabled() && aliquota->isVisible())
        focaCampo(aliquota);
}

// Guard shared by the simple tax exits: the values typed on a complementary note are not
// recomputed, and a line that is just being viewed is not touched.
void TF_Nota_Avulsa_Detalhe_Item::recalculaLinha()
{
    if (v_nota_complementar == 0 && editando())
        Aritmetica();
}

void TF_Nota_Avulsa_Detalhe_Item::aoSair(QWidget* campo, std::function<void()> acao)
{
    sales_invoices::DefineSaidaCampo(*this, campo, std::move(acao));
}

// ---- helpers ----

QVariant TF_Nota_Avulsa_Detalhe_Item::valor(const char* campo) const
{
    // A column absent from the query reads as null, hence as 0 or empty text, without an error. A
    // misspelt name therefore shows up as a wrong value, not as a failure.
    const auto* f = cabecalho_.Q_Item_Servico->findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

void TF_Nota_Avulsa_Detalhe_Item::define(const char* campo, const QVariant& v)
{
    // Writing to an absent column does nothing and gives no error. The dataset must already be in
    // edit or insert, so callers test editando() or call edit() first.
    if (auto* f = cabecalho_.Q_Item_Servico->findField(QString::fromLatin1(campo)))
        f->setValue(v);
}

// Covers a new line as well as a changed one; checking for Edit alone would stop the calculations
// on insertion.
bool TF_Nota_Avulsa_Detalhe_Item::editando() const
{
    const auto s = cabecalho_.Q_Item_Servico->state();
    return s == dataset::State::Edit || s == dataset::State::Insert;
}

// Reads the note's header, where valor reads the line. With no header query, a closed one or an
// unknown column the answer is null, which the numeric callers turn into 0.
QVariant TF_Nota_Avulsa_Detalhe_Item::nota(const char* campo) const
{
    const dataset::Query* n = cabecalho_.MainTable;
    const auto* f = n && n->isActive() ? n->findField(QString::fromLatin1(campo)) : nullptr;
    return f ? f->value() : QVariant();
}

// Changes state and background together; calling setEnabled directly on such a field would leave
// it with the colour of its former state.
void TF_Nota_Avulsa_Detalhe_Item::habilita(QWidget* campo, bool sim)
{
    campo->setEnabled(sim);
    campo->setStyleSheet(sim ? QStringLiteral("background-color: white;") : QStringLiteral("background-color: #f0f0f0;"));
}

// Copies the line into a plain structure so that the arithmetic works on numbers, away from the
// dataset and its controls. Null columns arrive as 0; devolve is the way back.
sales_invoices::LinhaItemNota TF_Nota_Avulsa_Detalhe_Item::linhaAtual() const
{
    sales_invoices::LinhaItemNota l;
    const auto d = [this](const char* c) { return valor(c).toDouble(); };
    l.unidade = valor("CODIGO_UNIDADE_MEDIDA").toString();
    l.quantidade = d("QUANTIDADE");
    l.peso = d("PESO");
    l.valor_unitario = d("VALOR_UNITARIO");
    l.valor_total = d("VALOR_TOTAL");
    l.desconto_valor = d("DESCONTO_VALOR");
    l.desconto_percentual = d("DESCONTO_PERCENTUAL");
    l.ipi = d("IPI");
    l.ipi_valor = d("IPI_VALOR");
    l.base_calculo_ipi = d("BASE_CALCULO_IPI");
    // Only a stored 1 counts as a manual base; null and 0 leave the base to the arithmetic.
    l.base_icms_manual = valor("BASE_ICMS_MANUAL").toInt() == 1;
    l.base_pis_manual = valor("BASE_PIS_MANUAL").toInt() == 1;
    l.base_cofins_manual = valor("BASE_COFINS_MANUAL").toInt() == 1;
    l.base_calculo_icms = d("BASE_CALCULO_ICMS");
    l.reducao_base_icms = d("REDUCAO_BASE_ICMS");
    l.icms = d("ICMS");
    l.valor_icms_nfe = d("VALOR_ICMS_NFE");
    l.icms_diferido = d("ICMS_DIFERIDO");
    l.base_calculo_pis = d("BASE_CALCULO_PIS");
    l.aliquota_percentual_pis = d("ALIQUOTA_PERCENTUAL_PIS");
    l.valor_pis_nfe = d("VALOR_PIS_NFE");
    l.base_calculo_cofins = d("BASE_CALCULO_COFINS");
    l.aliquota_percentual_cofins = d("ALIQUOTA_PERCENTUAL_COFINS");
    l.valor_cofins_nfe = d("VALOR_COFINS_NFE");
    l.base_calculo_icms_uf_destino = d("BASE_CALCULO_ICMS_UF_DESTINO");
    l.aliq_icms_interna_uf_destino = d("ALIQ_ICMS_INTERNA_UF_DESTINO");
    l.percentual_combate_pobreza = d("PERCENTUAL_COMBATE_POBREZA");
    l.valor_combate_pobreza = d("VALOR_COMBATE_POBREZA");
    l.despesas_acessorias = d("DESPESAS_ACESSORIAS");
    return l;
}

// Writes back the columns the arithmetic may derive. Inputs such as quantity, weight, unit and tax
// rates are not in the list, so a calculation cannot change them.
void TF_Nota_Avulsa_Detalhe_Item::devolve(const sales_invoices::LinhaItemNota& l)
{
    const std::pair<const char*, double> valores[] = {
        {"VALOR_UNITARIO", l.valor_unitario}, {"VALOR_TOTAL", l.valor_total}, {"DESCONTO_VALOR", l.desconto_valor},
        {"DESCONTO_PERCENTUAL", l.desconto_percentual}, {"IPI_VALOR", l.ipi_valor}, {"BASE_CALCULO_IPI", l.base_calculo_ipi},
        {"BASE_CALCULO_ICMS", l.base_calculo_icms}, {"VALOR_ICMS_NFE", l.valor_icms_nfe}, {"BASE_CALCULO_PIS", l.base_calculo_pis},
        {"VALOR_PIS_NFE", l.valor_pis_nfe}, {"BASE_CALCULO_COFINS", l.base_calculo_cofins}, {"VALOR_COFINS_NFE", l.valor_cofins_nfe},
        {"BASE_CALCULO_ICMS_UF_DESTINO", l.base_calculo_icms_uf_destino}, {"DESPESAS_ACESSORIAS", l.despesas_acessorias}};
    // Unchanged values are skipped, so their fields are not set again. The null test is needed
    // because null also reads as 0: a null VALOR_ICMS_NFE with a computed 0 compares equal, yet
    // must be stored as 0.
    for (const auto& [campo, v] : valores)
        if (valor(campo).toDouble() != v || valor(campo).isNull())
            define(campo, v);
}

// Gathers what the arithmetic needs besides the line: header totals, note kind, discount mode,
// deductions and rounding. It is built afresh for each calculation, so a change in any of them
// counts from the next one on.
sales_invoices::ContextoLinhaNota TF_Nota_Avulsa_Detalhe_Item::contexto() const
{
    sales_invoices::ContextoLinhaNota c;
    db::Session& s = *cabecalho_.Q_Item_Servico->session();
    c.ramoAtividade = RamoAtividade(nota("CODIGO_EMPRESA").toDouble());
    c.campoDesconto = campoDesconto;
    c.despesasNota = nota("DESPESAS_ACESSORIAS").toDouble();
    c.totalProdutosNota = nota("TOTAL_PRODUTOS").toDouble();
    c.notaPdv = nota("NOTA_PDV").toDouble() != 0;
    c.notaComplementar = v_nota_complementar == 1;
    c.transferenciaIcms = cabecalho_.NFE_transferencia_icms == 1;
    // Read from the layout at each computation: the tab row changes with the nature and situation.
    c.paginaIva = abaIvaVisivel();
    // One difference among the three is enough. With an old quantity of 2 and a current one of 3
    // it is true even if weight and price are the same. FormShow takes the old values when the
    // line is shown.
    c.valoresMudaram = valor("QUANTIDADE").toDouble() != old_quantidade || valor("PESO").toDouble() != old_peso ||
                       valor("VALOR_UNITARIO").toDouble() != old_unitario;
    c.baseCheiaAnterior = v_base_cheia;
    // Without recipient data this is false, and the pointer is not followed.
    c.contribuinteConsumidorFinal = destinatarioDifal && destinatarioDifal->indicador == 1 && destinatarioDifal->consumidorFinal == 1;
    c.somaIpiBaseIcms = V_SomaIpiBaseCalculoIcms;
    c.deduzIcmsPis = deducoes.icmsPis();
    c.deduzFcpPis = deducoes.fecpPis();
    c.deduzIcmsCofins = deducoes.icmsCofins();
    c.deduzFcpCofins = deducoes.fecpCofins();
    const int casas = casasMoeda();
    // The rounding holds the session by reference and the decimal places by value, so the context
    // is for immediate use and must not outlive the item query's session.
    c.arredondaMoeda = [&s, casas](double v) { return sales_invoices::arredondarValorMoeda(s, v, casas); };
    return c;
}

// The decimal places depend on the company's country, the note's currency index and the national
// currency, so they are worked out at each call instead of being kept.
int TF_Nota_Avulsa_Detalhe_Item::casasMoeda() const
{
    return sales_invoices::CasasMoeda(BuscaConfig("CODIGO_PAIS_EMPRESA"), nota("CODIGO_INDICE"), BuscaConfig("MOEDA_NACIONAL"));
}

// Same rounding as the one handed over in contexto(), for methods that calculate outside the line
// arithmetic; both must keep using casasMoeda() or their cents could differ.
double TF_Nota_Avulsa_Detalhe_Item::arredondarValorMoeda(double valor) const
{
    return sales_invoices::arredondarValorMoeda(*cabecalho_.Q_Item_Servico->session(), valor, casasMoeda());
}

// ---- arithmetic ----

void TF_Nota_Avulsa_Detalhe_Item::Valor_Total()
{
    // Derives the total from quantity, weight and price in three steps: snapshot, calculation,
    // write back. It makes no test of the edit state itself.
    sales_invoices::LinhaItemNota l = linhaAtual();
    const auto r = sales_invoices::Valor_Total(l, contexto());
    valorTotalProdutosNota = r.totalProdutosNota;
    // Kept because contexto() hands it to the next calculation as the previous full base; FormShow
    // sets it to 0 for each line.
    v_base_cheia = r.baseCheia;
    devolve(l);
    // The two destination rates must hold a number when this base applies, so nulls become 0 while
    // rates already filled in stay.
    if (r.baseDuplaDestino)
        for (const char* campo : {"ALIQ_ICMS_INTERNA_UF_DESTINO", "PERCENTUAL_COMBATE_POBREZA"})
            if (valor(campo).isNull())
                define(campo, 0);
    // Taken from the last run of the situation rules before the single-phase step.
    V_CSTTributacaoMonofasica = estadoSituacao.monofasica;
    tributacaoMonofasica();
}

void TF_Nota_Avulsa_Detalhe_Item::Valor_Unitario()
{
    // A transfer note's line keeps its values: nothing is derived from a typed total, not the
    // DIFAL or the single-phase values either (the total's exit still reads the ISS).
    if (cabecalho_.NFE_transferencia_icms == 1)
        return;
    // The reverse of Valor_Total: the typed total is the source and the unit price is derived. It
    // shares the snapshot and the write back but does not renew v_base_cheia.
    sales_invoices::LinhaItemNota l = linhaAtual();
    const auto r = sales_invoices::Valor_Unitario(l, contexto());
    valorTotalProdutosNota = r.totalProdutosNota;
    devolve(l);
    // Comes after devolve because the ISS is taken from the VALOR_TOTAL stored in the line, not
    // from the local structure.
    calcularISS();
    // A total typed again brings the DIFAL along with the destination base it reset.
    recalculaDifal();
    tributacaoMonofasica();
}

// Applies to electronic service notes being edited; on other notes the ISS columns stay as they
// are. It reads VALOR_TOTAL, so it must run after the arithmetic that sets it.
void TF_Nota_Avulsa_Detalhe_Item::calcularISS()
{
    if (nota_servico_eletronica != 1 || !editando())
        return;
    const auto iss = sales_invoices::CalcularISS(valor("VALOR_TOTAL").toDouble(), valor("ISS").toDouble());
    define("BASE_CALCULO_ISS", iss.base);
    define("VALOR_ISS", iss.valor);
}

// Asks the rule for company, CFOP, client and fiscal classification, and has four outcomes. A rule
// with a situation fills the line. A product without classification is refused. A rule without a
// usable situation shows its message and is refused. With no rule and a classification present,
// the line keeps its values.
void TF_Nota_Avulsa_Detalhe_Item::parametros_pis_cofins_metodo_b()
{
    if (metodo_pis_cofins != QLatin1String("METODO_B") || v_nota_complementar != 0)
        return;
    const auto regra = sales_invoices::ParametrosPisCofinsMetodoB(*cabecalho_.Q_Item_Servico->session(), nota("CODIGO_EMPRESA"),
                                                                  valor("CODIGO_NATUREZA_OPERACAO"), nota("CODIGO_CLIENTE"),
                                                                  valor("ID_CLASSIFICACAO_FISCAL"));
    // Sets null rather than 0, so a refused line shows no situation or rate instead of a zero rate
    // that looks chosen.
    const auto limpa = [this] {
        for (const char* c : {"SITUACAO_TRIBUTARIA_PIS", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "DESCRICAO_SITUACAO_PIS",
                              "ID_NATUREZA_RECEITA_PIS_COFINS", "SITUACAO_TRIBUTARIA_COFINS"})
            define(c, QVariant());
    };
    // The classification is tested as well as the rule, so a situation found without one is not
    // applied.
    if (regra && !regra->situacao.isEmpty() && !vazio(valor("ID_CLASSIFICACAO_FISCAL"))) {
        define("SITUACAO_TRIBUTARIA_PIS", regra->situacao);
        define("SITUACAO_TRIBUTARIA_COFINS", regra->situacao);
        define("ALIQUOTA_PERCENTUAL_PIS", regra->aliquotaPis);
        define("ALIQUOTA_PERCENTUAL_COFINS", regra->aliquotaCofins);
        define("ID_NATUREZA_RECEITA_PIS_COFINS", regra->naturezaReceita);
        define("ID_OBSERVACAO_PIS_COFINS", regra->observacao);
        // Called after the codes and rates are stored: each looks up its description and reruns
        // the situation rules, which may recompute the line and must find the new rates.
        DBEdit29Exit();
        DBEdit40Exit();
        return;
    }
    // After a refusal both old values read "0", so the next product or CFOP exit asks again.
    if (vazio(valor("ID_CLASSIFICACAO_FISCAL")) && valor("TIPO").toString() == QLatin1String("P")) {
        // Concerns products only; a service without classification goes on to the next test.
        ui::information(QString::fromUtf8("Classificação Fiscal não informada para o produto selecionado, deve ser informada no Cadastro do "
                                          "produto! Verifique também se o almoxarifado padrão está preenchido!"));
        // The clearing comes before silentAbort because nothing after the abort runs.
        limpa();
        old_produto = QStringLiteral("0");
        platform::silentAbort();
    }
    if (regra) {
        // The rule's own data chooses both the text and the icon; classification, CFOP and client
        // are passed so that the message can name the combination.
        const auto m = sales_invoices::MensagemSemSituacao(*regra, valor("ID_CLASSIFICACAO_FISCAL").toString(),
                                                           valor("CODIGO_NATUREZA_OPERACAO").toString(), nota("CODIGO_CLIENTE").toString());
        ui::messageBox(m.texto, QString(), m.icone, ui::Ok);
        limpa();
        old_produto = old_cfop = QStringLiteral("0");
        platform::silentAbort();
    }
}

// Chooses the direction by the category: entry by total derives the price, entry by price derives
// the total. The DIFAL is rerun here just in the second case, because Valor_Unitario already does
// it at its end.
void TF_Nota_Avulsa_Detalhe_Item::Aritmetica()
{
    if (v_lancar_item_valor_total != 0) {
        Valor_Unitario();
    } else {
        Valor_Total();
        recalculaDifal();
    }
}

// Works in two halves. First it collects the situations and the line's state and lets
// VerificaSituacao decide; then it applies the decision to the controls and, if the line is being
// edited, to the columns. Exits and FormShow both come here, so it has to work for a line that is
// only viewed.
void TF_Nota_Avulsa_Detalhe_Item::verifica_situacao(const QString& icms, const QString& ipi, const QString& pis, const QString& cofins)
{
    sales_invoices::EntradaSituacaoItem e;
    sales_invoices::LeSituacoes(*cabecalho_.Q_Item_Servico->session(), icms, ipi, pis, cofins, e);
    e.notaComplementar = v_nota_complementar == 1;
    e.metodoPisCofins = metodo_pis_cofins;
    e.transferenciaIcms = cabecalho_.NFE_transferencia_icms == 1;
    e.aliquotaIcms = valor("ICMS").toDouble();
    e.aliquotaIcmsSt = valor("ALIQUOTA_ICMS_ST").toDouble();
    e.modalidadeIcmsStNula = valor("MODALIDADE_ICMS_ST").isNull();
    // Kept in a member because Valor_Total later reads the single-phase flag from it.
    estadoSituacao = sales_invoices::VerificaSituacao(e);
    // A situation field locked by the rules locks its pick button with it.
    const std::pair<QLineEdit*, QPushButton*> botoes[] = {{DBEdit43, SpeedButton7}, {DBEdit29, b_situacao_pis}, {DBEdit40, b_situacao_cofins}};
    // Each key is tried as a field in Campos and then as the name of a group box. A key that is
    // neither, such as those of the release boxes, has no effect here.
    for (auto it = estadoSituacao.campos.constBegin(); it != estadoSituacao.campos.constEnd(); ++it)
        if (QLineEdit* campo = Campos.value(it.key())) {
            habilita(campo, it.value());
            for (const auto& [situacao, botao] : botoes)
                if (situacao == campo)
                    botao->setEnabled(it.value());
        } else if (auto* grupo = findChild<QGroupBox*>(it.key()))
            grupo->setEnabled(it.value());
    // Closing and opening again reloads the formats for the combo bound to this query.
    if (estadoSituacao.reabreIcmsSt) {
        Q_ICMSST->close();
        Q_ICMSST->open();
    }
    // A situation that closes a base's release box closes the box; an open one leaves the note's state.
    const std::pair<const char*, QCheckBox*> caixas[] = {{"liberaBaseIcms", chkLiberadaBaseICMS}, {"liberaBaseIcmsCompl", chkLiberadaBaseICMS2},
                                                         {"liberaBasePis", chkLiberadaBasePIS}, {"liberaBaseCofins", chkLiberadaBaseCofins},
                                                         {"liberaBasePisCompl", chkLiberadaBasePIS2},
                                                         {"liberaBaseCofinsCompl", chkLiberadaBaseCofins2}};
    // Both conditions are needed: with basesLiberaveis_ false the box stays disabled even if the
    // situation allows it. A box whose name the rules do not mention keeps its state.
    for (const auto& [nome, caixa] : caixas)
        if (const auto it = estadoSituacao.campos.constFind(QString::fromLatin1(nome)); it != estadoSituacao.campos.constEnd())
            caixa->setEnabled(basesLiberaveis_ && it.value());
    // From here on columns are written, which needs the edit state; the controls above were set in
    // either case.
    if (editando()) {
        // Columns already at 0 are skipped, and so are null ones, which read as 0 and therefore
        // stay null.
        for (const QString& coluna : estadoSituacao.zerados)
            if (auto* f = cabecalho_.Q_Item_Servico->findField(coluna); f && f->value().toDouble() != 0)
                f->setValue(0);
        if (estadoSituacao.zeraBaseIcmsManual)
            define("BASE_ICMS_MANUAL", 0);
        if (estadoSituacao.copiaModalidadeIcmsSt)
            define("MODALIDADE_ICMS_ST", valor("MODALIDADE_ICMS"));
        // Runs after the zeroing and copying, so the arithmetic starts from the cleared columns
        // and not from values the new situation no longer admits.
        if (estadoSituacao.rodaSaidaIpi && v_nota_complementar == 0)
            Aritmetica();
    }
    // The remembered reduction and relief rate are dropped, so later comparisons start from 0
    // instead of values of the former situation.
    if (estadoSituacao.zeraReducaoAnterior)
        old_reducao_base_icms = old_aliquota_desoneracao = 0;
    // Comes after the loop over the boxes to override it: for this situation the ICMS base box
    // opens even when basesLiberaveis_ is false.
    if (estadoSituacao.liberaBaseIcms090) {
        chkLiberadaBaseICMS->setEnabled(true);
        liberaBase(chkLiberadaBaseICMS, Campos.value(QStringLiteral("baseIcms")));
    }
    // The panel is shown or hidden by the product first, and the values are calculated just when
    // it ends up shown. isHidden() is used because isVisible() would also be false while the
    // window or its page is not on screen yet.
    V_CSTTributacaoMonofasica = estadoSituacao.monofasica;
    if (V_CSTTributacaoMonofasica && valor("TIPO").toString() == QLatin1String("P")) {
        exibirTributacaoMonofasica(produtoMonofasico());
        if (!pnlMonofasico->isHidden())
            calcularICMSMonofasico();
    }
}

// The line's own tests come first, so the lookup is not made for a service or before a product has
// been chosen.
bool TF_Nota_Avulsa_Detalhe_Item::produtoMonofasico() const
{
    return valor("TIPO").toString() == QLatin1String("P") && !vazio(valor("SEQUENCIAL_PRODUTO")) &&
           ProdutoMonofasico(QStringLiteral("P"), valor("SEQUENCIAL_PRODUTO").toDouble()) == 1;
}

// ---- show and handlers ----

void TF_Nota_Avulsa_Detalhe_Item::FormShow()
{
    // The numbers in the comments below are not the running order: step 5 comes before 3, and 9
    // before 8. What counts is that modes, deductions and recipient are ready before
    // verifica_situacao, which may already recompute the line.
    db::Session& s = *cabecalho_.Q_Item_Servico->session();
    // Set before the base class's FormShow runs, so that it works on the header's item query.
    MainTable = cabecalho_.Q_Item_Servico;
    // 1-2.
    metodo_pis_cofins = BuscaConfig("metodo_pis_cofins").toString();
    // The window keeps its members between lines; a full base left from the previous one would
    // otherwise reach contexto() as this line's earlier base.
    v_base_cheia = vicmsDiferidoGrupoICMS = V_aliquota_ICMS = 0;
    // 5. The ICMS state of the previous line goes.
    V_PossuiResolucaoSefaz_33 = 0;
    V_AliquotaBeneficioFiscal = V_ReducaoBeneficioFiscal = 0;
    V_CodigoAjusteIcmsDesonerado.clear();
    aliquotasMonofasicas = {};
    // A stored discount keeps its mode, so the arithmetic run on show, on a value exit or in the save
    // recomputes it rather than dropping it. The value comes first: it is the amount the line was
    // saved with, and a percent derived from it need not give it back exactly.
    campoDesconto = valor("DESCONTO_VALOR").toDouble() > 0         ? QStringLiteral("VALOR")
                    : valor("DESCONTO_PERCENTUAL").toDouble() > 0 ? QStringLiteral("PERC")
                                                                  : QString();
    // Follows the kind because mostraCodigoDoTipo hides the other edit, and a hidden field cannot
    // take the first focus.
    FirstTabField = valor("TIPO").toString() == QLatin1String("S") ? edtMaterial : edtCodigo;
    // 3. The deductions before anything below reruns the arithmetic.
    deducoes = sales_invoices::CarregarDeducoesPisCofins(s, nota("CODIGO_EMPRESA"), nota("CODIGO_CLIENTE"), valor("CODIGO_PRODUTO"),
                                                         nota("SEQUENCIAL_CATEGORIA_PEDIDO"));
    // The recipient too: the situation rules below can already rerun the line, and its destination
    // base depends on whether the recipient is a taxpayer buying as final consumer.
    Q_EntidadeOpen();
    TF_DetailGrid2::FormShow();
    // 7. The category: entry by total or by price, and the tax tab.
    v_lancar_item_valor_total = 0;
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), nota("SEQUENCIAL_CATEGORIA_PEDIDO"), db::FieldType::Float);
    const db::Result cat = s.execute(QStringLiteral("SELECT /*PRG# 4489*/ * FROM TRELM_VEN.CATEGORIA_PEDIDO\n"
                                                    " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"),
                                     p);
    if (cat.rowCount() > 0) {
        const auto c = [&](const char* coluna) { return cat.value(0, QString::fromLatin1(coluna)); };
        v_nota_complementar = c("NOTA_COMPLEMENTO").toInt();
        v_operacao = c("OPERACAO").toString();
        nota_servico_eletronica = c("NOTA_SERVICO_ELETRONICA").toInt();
        // Assets are a matter of the other countries: a 5860 note has no "Patrimônio" tab, and the
        // header's asset checks must not run for it.
        v_controle_patrimonial = 0;
        operacao_controle_patrimonial.clear();
        // Any non-zero setting is reduced to 1, since the two lines below compare with exactly 0
        // and 1; a stored 2 would otherwise lock both fields.
        v_lancar_item_valor_total = c("LANCAR_ITEM_VALOR_TOTAL").toInt() != 0 ? 1 : 0;
        // One of the two values is typed and the other derived, so one is open and the other
        // locked. The exits reopen the locked one when quantity and weight are both 0.
        habilita(edtValorUnitario, v_lancar_item_valor_total == 0);
        habilita(edtValorTotal, v_lancar_item_valor_total == 1);
        if (BuscaConfig("CODIGO_PAIS_EMPRESA").toInt() == 5860) {
            configurarAbasIVA(true);
        } else {
            configurarAbasIVA(false);
            // Asset control needs the category's flag and a note that is not an electronic service
            // note.
            v_controle_patrimonial = c("CONTROLE_PATRIMONIAL").toInt() == 1 && nota_servico_eletronica == 0 ? 1 : 0;
            operacao_controle_patrimonial = v_controle_patrimonial == 1 ? c("OPERACAO_CONTROLE_PATRIMONIAL").toString() : QString();
            // A service note takes precedence over a complementary one: with both flags at 1 the
            // service tab is shown. Each choice excludes the others, so exactly one of the three
            // tabs is visible.
            const bool servico = nota_servico_eletronica != 0;
            const bool complemento = v_nota_complementar == 1 && !servico;
            PageControl1->setTabVisible(PageControl1->indexOf(tsServico), servico);
            PageControl1->setTabVisible(PageControl1->indexOf(tsComplemento), complemento);
            PageControl1->setTabVisible(PageControl1->indexOf(tsImpostos), !servico && !complemento);
            PageControl1->setCurrentWidget(servico ? tsServico : complemento ? tsComplemento : tsImpostos);
            mostraPatrimonio(c("OPERACAO_CONTROLE_PATRIMONIAL"));
            if (complemento)
                pcImpostosComplemento->setCurrentIndex(0);
        }
    }
    // 10. The complement's computed fields are locked until a situation or a release box opens them.
    for (const char* n : {"baseIcmsCompl", "valorIcmsCompl", "baseIpiCompl", "valorIpiCompl", "basePisCompl", "valorPisCompl",
                          "baseCofinsCompl", "valorCofinsCompl", "baseIva", "valorIva"})
        habilita(Campos.value(QString::fromLatin1(n)), false);
    // 11.
    habilitarLiberacaoBases();
    // Reopened for each line, so the assets listed are those of the item now shown.
    Q_Bens->close();
    Q_Bens->setParam(QStringLiteral("ID_ITEM_NOTA_SERVICO_BEM"), valor("SEQUENCIAL_ITEM_NOTA_SERVICO"), db::FieldType::Float);
    Q_Bens->open();
    // 9. The code field follows the kind.
    mostraCodigoDoTipo();
    // 8.
    exibirCamposDesoneracao();
    // 12.
    exibirTributacaoMonofasica(produtoMonofasico());
    // 13.
    verifica_situacao(valor("CODIGO_SITUACAO_TRIBUTARIA").toString(), valor("SITUACAO_TRIBUTARIA_IPI").toString(),
                      valor("SITUACAO_TRIBUTARIA_PIS").toString(), valor("SITUACAO_TRIBUTARIA_COFINS").toString());
    // 14. The discount fields open on every show.
    habilita(edtDescontoPercentual, true);
    habilita(edtDescontoValor, true);
    // 15.
    if (nota_servico_eletronica == 1) {
        // An electronic service note holds services only, so the kind is forced to "S". A line
        // being viewed is not changed, but the choice is locked in both cases.
        if (editando() && valor("TIPO").toString() != QLatin1String("S"))
            define("TIPO", QStringLiteral("S"));
        rgTipo->setEnabled(false);
        // Repeated because the kind may have just changed after the earlier call.
        mostraCodigoDoTipo();
    } else {
        rgTipo->setEnabled(true);
    }
    // 17.
    if (PageControl1->isTabVisible(PageControl1->indexOf(tsImpostos)))
        PageControlImpostos->setCurrentIndex(0);
    // 18.
    exibirAbaDifal();
    gancho(ganchos.configurarAbaExportacao);
    // 19. The referenced note's items are read again when first needed.
    impostosNotaComplemento_.reset();
    // The reference values are taken near the end, after the rules have had their chance to change
    // the line. Changes made by the opening itself thus do not count as the user's in
    // valoresMudaram or in the CFOP and product exits.
    old_cfop = valor("CODIGO_NATUREZA_OPERACAO").toString();
    old_produto = codigoDoCampo();
    V_SomaIpiBaseCalculoIcms = false;
    old_quantidade = valor("QUANTIDADE").toDouble();
    old_peso = valor("PESO").toDouble();
    old_unitario = valor("VALOR_UNITARIO").toDouble();
    old_aliquota_desoneracao = valor("ALIQUOTA_DESONERACAO").toDouble();
    old_reducao_base_icms = valor("REDUCAO_BASE_ICMS").toDouble();
    // 20.
    carregarBeneficioDesoneracao();
    // Remembers the ICMS situation the line opened with, for comparison when it changes.
    situacaoTributariaICMSAnterior = valor("CODIGO_SITUACAO_TRIBUTARIA").toString();
    old_adRemICMSReten = valor("ADREMICMSRETEN").toDouble();
    old_adRemICMSRet = valor("ADREMICMSRET").toDouble();
}

// Service code for kind "S", product code for anything else, a null kind included. A missing code
// gives empty text, so it can be compared with old_produto directly.
QString TF_Nota_Avulsa_Detalhe_Item::codigoDoCampo() const
{
    return valor(valor("TIPO").toString() == QLatin1String("S") ? "CODIGO_MATERIAL" : "CODIGO_PRODUTO").toString();
}

// Reads the kind from the dataset, not from the radio buttons, so it must be called again whenever
// TIPO changes.
void TF_Nota_Avulsa_Detalhe_Item::mostraCodigoDoTipo()
{
    const bool servico = valor("TIPO").toString() == QLatin1String("S");
    lblCodigo->setText(servico ? QString::fromUtf8("Serviço") : QStringLiteral("Produto"));
    edtCodigo->setVisible(!servico);
    edtMaterial->setVisible(servico);
}

// A product's data makes no sense for a service and the other way round, so the identifying
// columns are emptied when the kind is clicked: codes and texts become null, amounts become 0.
void TF_Nota_Avulsa_Detalhe_Item::TipoClick()
{
    // A click may be the first change to a stored line, so the dataset is put in edit before the
    // columns are written.
    if (!editando())
        cabecalho_.Q_Item_Servico->edit();
    for (const char* c : {"CODIGO_PRODUTO", "CODIGO_MATERIAL", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "UNIDADE_MEDIDA",
                          "CODIGO_SITUACAO_TRIBUTARIA", "CODIGO_NATUREZA_OPERACAO"})
        define(c, QVariant());
    for (const char* c : {"QUANTIDADE", "PESO", "VALOR_UNITARIO", "DESCONTO_PERCENTUAL"})
        define(c, 0);
    // Depends on the radio binding having stored the new kind in TIPO by now.
    mostraCodigoDoTipo();
}

// The unit is an input of the arithmetic, as linhaAtual reads it with quantity and weight, so a
// change of unit recomputes the line and not just the description.
void TF_Nota_Avulsa_Detalhe_Item::edtUnidadeExit()
{
    if (editando())
        define("UNIDADE_MEDIDA", BuscaCampo("TRELM_MAT.Unidade_Medida", "descricao", "codigo_unidade_medida", "",
                                            valor("CODIGO_UNIDADE_MEDIDA")));
    Aritmetica();
}

// Returns the company's state first and the recipient's second, the order RecusaNaturezaPorEstado
// is given them in.
std::pair<QString, QString> TF_Nota_Avulsa_Detalhe_Item::ufsDaNota() const
{
    db::Session& s = *cabecalho_.Q_Item_Servico->session();
    db::Params pe;
    pe.set(QStringLiteral("EMPRESA"), nota("CODIGO_EMPRESA"), db::FieldType::Float);
    const QString ufEmpresa = s.execute(QStringLiteral("SELECT /*PRG# 4489*/ UF FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"), pe).value(0, 0).toString();
    db::Params pn;
    pn.set(QStringLiteral("sequencial_nota_saida"), nota("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
    // The recipient's state is read from the stored note, not from the header's controls.
    const db::Result uf = s.execute(QStringLiteral("SELECT /*PRG# 4488*/ uf uf_cliente_fornecedor FROM TRELM_MAT.NOTA_SAIDA\n"
                                                   " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"),
                                    pn);
    // A note with no stored row gives an empty recipient state.
    return {ufEmpresa, uf.rowCount() ? uf.value(0, 0).toString() : QString()};
}

// The CFOP has an edit on the complement page and another in the heading, so a refusal must send
// the focus to the one in use.
QLineEdit* TF_Nota_Avulsa_Detalhe_Item::campoCfop() const
{
    return PageControl1->currentWidget() == tsComplemento ? edtCfopComplemento : DBEdit15;
}

// Checks the CFOP in two steps, existence as an outgoing nature and then fit with the two states,
// before accepting its description. A blank CFOP is let through here without a message.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit15Exit()
{
    if (!editando() || valor("CODIGO_NATUREZA_OPERACAO").isNull())
        return;
    db::Session& s = *cabecalho_.Q_Item_Servico->session();
    db::Params p;
    p.set(QStringLiteral("CODIGO_NATUREZA_OPERACAO"), valor("CODIGO_NATUREZA_OPERACAO"), db::FieldType::Float);
    const db::Result n = s.execute(QStringLiteral("SELECT /*PRG# 4489*/ TIPO_NATUREZA, UPPER(NOME) NOME FROM TRELM_MAT.NATUREZA_OPERACAO\n"
                                                  " WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO AND OPERACAO = 'S'"),
                                   p);
    // Ends the exit by aborting, not by returning a value, so the code after each call may count
    // on the check having passed. The DIFAL tab is updated first, because the refused code is
    // already in the line.
    const auto recusa = [this](const QString& texto) {
        ui::error(texto);
        focaCampo(campoCfop());
        exibirAbaDifal();
        platform::silentAbort();
    };
    if (n.rowCount() == 0)
        recusa(QStringLiteral("Natureza de Operação inexistente !"));
    // The state check costs two more queries and is made only when the header asks for it.
    if (cabecalho_.valida_cfop == 1) {
        const auto [ufEmpresa, ufDestino] = ufsDaNota();
        const QString recusada = sales_invoices::RecusaNaturezaPorEstado(ufEmpresa, ufDestino, n.value(0, 0).toString());
        if (!recusada.isEmpty())
            recusa(recusada);
    }
    define("DESCRICAO_NATUREZA_OPERACAO", n.value(0, 1));
    exibirAbaDifal();
    // The rule is asked just for a changed CFOP. The new code is remembered before the call,
    // because a refusal in there sets old_cfop to "0" and that must remain. For example, 5102
    // refused leaves "0", so leaving the field again with 5102 asks again.
    if (valor("CODIGO_NATUREZA_OPERACAO").toString() != old_cfop) {
        old_cfop = valor("CODIGO_NATUREZA_OPERACAO").toString();
        parametros_pis_cofins_metodo_b();
    }
}

// The ISS and the relief value follow the arithmetic because they depend on the new total. The ISS
// is called here since entry by price does not reach it through Aritmetica.
void TF_Nota_Avulsa_Detalhe_Item::edtQuantidadeExit()
{
    Aritmetica();
    calcularISS();
    calcularValorDesoneracao();
}

// The weight enters the same arithmetic as the quantity, and the relief value is refreshed after
// it.
void TF_Nota_Avulsa_Detalhe_Item::edtPesoExit()
{
    Aritmetica();
    calcularValorDesoneracao();
}

// Calls Valor_Total directly instead of Aritmetica: a price that has just been typed is the
// source, whatever entry mode the category has.
void TF_Nota_Avulsa_Detalhe_Item::edtValorUnitarioExit()
{
    if (editando()) {
        Valor_Total();
        calcularISS();
        calcularValorDesoneracao();
    }
    // With quantity and weight both at 0 a price alone gives no total, so the total is opened for
    // typing.
    if (valor("QUANTIDADE").toDouble() == 0 && valor("PESO").toDouble() == 0)
        habilita(edtValorTotal, true);
}

// Mirror of the price exit: the typed total is the source and Valor_Unitario derives the price,
// whatever the category's entry mode.
void TF_Nota_Avulsa_Detalhe_Item::edtValorTotalExit()
{
    if (editando()) {
        Valor_Unitario();
        calcularISS();
        calcularValorDesoneracao();
    }
    // With neither quantity nor weight there is nothing to divide the total by, so the price is
    // opened for typing.
    if (valor("QUANTIDADE").toDouble() == 0 && valor("PESO").toDouble() == 0)
        habilita(edtValorUnitario, true);
}

// The last discount field left decides the mode, which contexto() passes on, so it has to be set
// before Aritmetica. A negative percentage is ignored and keeps the former mode.
void TF_Nota_Avulsa_Detalhe_Item::edtDescontoPercentualExit()
{
    if (valor("DESCONTO_PERCENTUAL").toDouble() < 0)
        return;
    campoDesconto = QStringLiteral("PERC");
    // A percentage of 0 removes the discount, so the amount is cleared too; otherwise an amount
    // from before, say 15.00, would remain beside 0%.
    if (editando() && valor("DESCONTO_PERCENTUAL").toDouble() == 0)
        define("DESCONTO_VALOR", 0);
    Aritmetica();
    calcularValorDesoneracao();
}

// Mirror of the percentage exit: the amount becomes the source. Leaving this field switches the
// mode to "VALOR" even when the amount was not changed.
void TF_Nota_Avulsa_Detalhe_Item::edtDescontoValorExit()
{
    if (valor("DESCONTO_VALOR").toDouble() < 0)
        return;
    campoDesconto = QStringLiteral("VALOR");
    // An amount of 0 clears the percentage as well, so the two columns cannot disagree about there
    // being no discount.
    if (editando() && valor("DESCONTO_VALOR").toDouble() == 0)
        define("DESCONTO_PERCENTUAL", 0);
    Aritmetica();
    calcularValorDesoneracao();
}

// Makes the line's last checks and then hands over to the base class for the actual save; a check
// that aborts leaves the line unsaved and still in edit.
void TF_Nota_Avulsa_Detalhe_Item::B_GravaClick()
{
    QLineEdit* reducaoSt = Campos.value(QStringLiteral("reducaoStCompl"));
    // The reduction is required just when the situation rules have opened the field and the
    // complement page is in front. Null reads as 0, so an empty field is refused like a zero or a
    // negative one.
    if (reducaoSt->isEnabled() && PageControl1->currentWidget() == tsComplemento && valor("REDUCAO_BASE_ICMS_ST").toDouble() <= 0) {
        ui::information(QString::fromUtf8("Os Valores do ICMS ST Devem ser Preenchidos Para a Situação Tributária ICMS Selecionada."));
        platform::silentAbort();
    }
    // The export tab's quantity check runs before the base save, so that it can still stop it.
    gancho(ganchos.validarQuantidadeExportada);
    TF_DetailGrid2::B_GravaClick();
}

} // namespace trelm
