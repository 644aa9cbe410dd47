/*
 * Builds the e-document manager window in code and later writes query rows into its record pages.
 * The constructor creates the queries first, then stacks the warning panels, the tabs, the
 * selection buttons and the lower area in Corpo, top to bottom. Small helpers make the repeated
 * parts: a tab with a layout, then either a grid bound to a query or a form of labels tagged with
 * field names. MostraRegistro relies on those tags to fill a form from the current row. The
 * constructor opens no query and connects no signal, so it leaves a laid-out window with the
 * record labels blank.
 */
#include "edoc/C_eDoc.h"

#include "framework/trelm/Database1.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace trelm {

namespace {

// The query works on the shared Database1() connection, and `dono` is passed to its constructor as
// owner, so callers keep the pointer without deleting it.
dataset::Query* novaQuery(QObject* dono, const QString& nome)
{
    auto* q = new dataset::Query(&Database1(), dono);
    q->setObjectName(nome);
    return q;
}

// Appends to the end of `layout`, so the order of calls is the order on screen. `pai` should be
// the widget that the layout serves or will serve, because Qt moves the button to that widget once
// the layout is installed.
QPushButton* botao(QWidget* pai, QLayout* layout, const QString& nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    // In a dialog Qt makes push buttons auto-default, and Enter would then press one of them.
    // Switching it off means an operation starts only when its button is really used.
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

// A record view: one caption and one data label per field.
void registro(QWidget* aba, const std::vector<std::pair<QString, QString>>& campos, QLabel** chave)
{
    // Each pair is caption first, field name second: {"Valor", "VALOR_TOTAL"} gives a row
    // captioned Valor whose label is tagged VALOR_TOTAL. The labels start blank, since their text
    // comes later from MostraRegistro.
    auto* form = new QFormLayout();
    for (const auto& [titulo, campo] : campos) {
        auto* valor = new QLabel(aba);
        // The name is built from the field alone, so two forms with the same field hold labels of
        // the same name. Look such a label up from its own page, not from the window.
        valor->setObjectName(QStringLiteral("lbl_") + campo);
        // This property is the link MostraRegistro follows to find the label's value. A label
        // without it is skipped there and keeps its text.
        valor->setProperty("campo", campo);
        valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(titulo, valor);
        // `chave` is written only when the list holds CHAVE_ACESSO and the caller passed a
        // pointer. Otherwise the caller's variable stays as it was, so a list without that field
        // must not be counted on to set it.
        if (campo == QLatin1String("CHAVE_ACESSO") && chave)
            *chave = valor;
    }
    // The cast is unchecked: `aba` must already have a QVBoxLayout. Pages from novaAba have one,
    // and any other container needs it set before registro is called.
    static_cast<QVBoxLayout*>(aba->layout())->addLayout(form);
}

// Returns the grid and hands the model back through `modelo`, so one call sets both members of a
// tab. `q` is taken as it is at the call, so the query must exist by then, and `aba` must already
// have a layout to receive the grid.
ui::DataGrid* grade(QWidget* aba, dataset::Query* q, ui::GridModel*& modelo, const QString& nome,
                    const std::vector<std::pair<QString, QString>>& colunas)
{
    modelo = new ui::GridModel(q, aba);
    // The tick column goes in first and so stands at the left of the grids built here. It is bound
    // to the field SEL, with 1 for a ticked row and 0 for an unticked one, so a query shown in
    // these grids is expected to supply that field.
    ui::GridColumn sel;
    sel.fieldName = QStringLiteral("SEL");
    sel.title = QStringLiteral(" ");
    sel.kind = ui::GridColumn::Check;
    sel.checkedValue = 1;
    sel.uncheckedValue = 0;
    sel.width = 24;
    modelo->addColumn(sel);
    // The pairs hold the title first while addColumn takes the field first, so the two swap here:
    // {"Mod", "MODELO"} becomes addColumn("MODELO", "Mod", true). Keep the pair order when adding
    // a column, as both are strings and the compiler would not notice a swap.
    for (const auto& [titulo, campo] : colunas)
        modelo->addColumn(campo, titulo, true);
    auto* g = new ui::DataGrid(modelo, aba);
    g->setObjectName(nome);
    aba->layout()->addWidget(g);
    return g;
}

// Tabs appear in the order of the calls, so moving a call in the constructor also changes the
// tab's index in `pagina`.
QWidget* novaAba(QTabWidget* pagina, const QString& nome, const QString& titulo)
{
    auto* aba = new QWidget(pagina);
    aba->setObjectName(nome);
    // The layout installs itself on the page through its parent argument, which is why the pointer
    // is not kept. registro and grade both fetch it with aba->layout() and would dereference null
    // without it.
    new QVBoxLayout(aba);
    pagina->addTab(aba, titulo);
    return aba;
}

// Columns of the purchase order grid, as title and field. The other grids list their own, because
// their queries name similar data differently, such as CODIGO_ENTIDADE_DEST where this list has
// ID_ENTIDADE_DEST.
const std::vector<std::pair<QString, QString>> kColunasNotas = {
    {QStringLiteral("Tipo"), QStringLiteral("TIPO")},
    {QStringLiteral("Mod"), QStringLiteral("MODELO")},
    {QStringLiteral("Esp"), QStringLiteral("ESPECIE")},
    {QStringLiteral("Série"), QStringLiteral("SERIE")},
    {QStringLiteral("Documento"), QStringLiteral("NUMERO_DOCUMENTO")},
    {QStringLiteral("Situação"), QStringLiteral("SITUACAO_NOTA")},
    {QStringLiteral("Modo"), QStringLiteral("MODO")},
    {QStringLiteral("Categoria"), QStringLiteral("CATEGORIA")},
    {QStringLiteral("Fornecedor"), QStringLiteral("ID_ENTIDADE_DEST")},
    {QStringLiteral("Razão Social"), QStringLiteral("NOME_DEST")},
    {QStringLiteral("Emissão"), QStringLiteral("DATA_EMISSAO")},
    {QStringLiteral("Movimento"), QStringLiteral("DATA_SAIDA_ENTRADA")},
    {QStringLiteral("Valor Total"), QStringLiteral("VALOR_TOTAL")},
    {QStringLiteral("Usuário Criação"), QStringLiteral("CRIACAO")},
    {QStringLiteral("ID"), QStringLiteral("ID_NOTA_FISCAL")},
    {QStringLiteral("Chave Acesso"), QStringLiteral("CHAVE_ACESSO")},
};

} // namespace

// The order of the steps matters in two ways: it sets the position of the panels on screen, and
// later steps use members that earlier ones assign. Panels for special situations are created here
// too, but hidden, so that other code needs only to show them.
TC_eDoc::TC_eDoc(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_eDoc"));
    setWindowTitle(QStringLiteral("Gerenciador e-Doc"));
    resize(1100, 700);

    // The queries come before the tabs because grade copies the pointer it is given. A grid built
    // before its query would keep an unset pointer.
    Q_NFe = novaQuery(this, QStringLiteral("Q_NFe"));
    Q_OrdemCompra = novaQuery(this, QStringLiteral("Q_OrdemCompra"));
    Q_Romaneio = novaQuery(this, QStringLiteral("Q_Romaneio"));
    Q_Cte = novaQuery(this, QStringLiteral("Q_Cte"));
    Q_Viagem = novaQuery(this, QStringLiteral("Q_Viagem"));
    Q_NFSe = novaQuery(this, QStringLiteral("Q_NFSe"));
    Q_MDFe = novaQuery(this, QStringLiteral("Q_MDFe"));
    Q_NotasDestinadas = novaQuery(this, QStringLiteral("Q_NotasDestinadas"));
    Q_NFeSelecionada = novaQuery(this, QStringLiteral("Q_NFeSelecionada"));
    Q_UsuarioPreferencias = novaQuery(this, QStringLiteral("Q_UsuarioPreferencias"));
    Q_ParametrosPlugBoleto = novaQuery(this, QStringLiteral("Q_ParametrosPlugBoleto"));

    // Corpo is not created here, so it must exist before this body runs. It must also have no
    // layout yet, as Qt refuses to install a second one on the same widget.
    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);

    // Certificate warning and EPEC alert above everything.
    pnlVerificaCertificado = new QFrame(Corpo);
    pnlVerificaCertificado->setObjectName(QStringLiteral("pnlVerificaCertificado"));
    auto* cert = new QHBoxLayout(pnlVerificaCertificado);
    cert->setContentsMargins(0, 0, 0, 0);
    cert->addWidget(new QLabel(QStringLiteral("Data Certificado:"), pnlVerificaCertificado));
    lblInfoDataCertificado = new QLabel(pnlVerificaCertificado);
    lblInfoDataCertificado->setObjectName(QStringLiteral("lblInfoDataCertificado"));
    cert->addWidget(lblInfoDataCertificado);
    lblInfoCertificado = new QLabel(pnlVerificaCertificado);
    lblInfoCertificado->setObjectName(QStringLiteral("lblInfoCertificado"));
    lblInfoCertificado->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    // The stretch of 1 gives this label the spare width of the row, so the date beside it stays
    // next to its caption and a long warning has room.
    cert->addWidget(lblInfoCertificado, 1);
    corpo->addWidget(pnlVerificaCertificado);

    // Unlike the printing and failure panels below, this one is not hidden here. It stays visible
    // with a blank text and its EPEC button until other code hides or fills it.
    pnlAlerta = new QFrame(Corpo);
    pnlAlerta->setObjectName(QStringLiteral("pnlAlerta"));
    auto* alerta = new QHBoxLayout(pnlAlerta);
    alerta->setContentsMargins(0, 0, 0, 0);
    lblAlerta = new QLabel(pnlAlerta);
    lblAlerta->setObjectName(QStringLiteral("lblAlerta"));
    lblAlerta->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    alerta->addWidget(lblAlerta, 1);
    btnAlertaEpec = botao(pnlAlerta, alerta, QStringLiteral("btnAlertaEpec"),
                          QStringLiteral("Visualizar e Transmitir Documentos EPEC não Autorizados"));
    corpo->addWidget(pnlAlerta);

    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Stretch 3 here against 2 for the lower area shares the spare height 3 to 2: of 500 free
    // pixels the tabs get about 300 and the lower area 200, minimum sizes permitting. The rows
    // added without a stretch keep their natural height.
    corpo->addWidget(PageControl1, 3);

    // The NFe and DFe tabs both use this list, so a field added or removed changes the two pages.
    // CHAVE_ACESSO has to stay in it, because lblChaveAcesso and lblChaveAcessoDFe are assigned
    // only when registro meets that field.
    const std::vector<std::pair<QString, QString>> camposNFe = {
        {QStringLiteral("ID"), QStringLiteral("ID_NOTA_FISCAL")},
        {QStringLiteral("Tipo"), QStringLiteral("TIPO")},
        {QStringLiteral("Documento"), QStringLiteral("NUMERO_DOCUMENTO")},
        {QStringLiteral("Entidade"), QStringLiteral("ID_ENTIDADE_DEST")},
        {QStringLiteral("Razão Social"), QStringLiteral("NOME_DEST")},
        {QStringLiteral("Data Emissão"), QStringLiteral("DATA_EMISSAO")},
        {QStringLiteral("Valor"), QStringLiteral("VALOR_TOTAL")},
        {QStringLiteral("Chave de Acesso"), QStringLiteral("CHAVE_ACESSO")},
        {QStringLiteral("Situação"), QStringLiteral("SITUACAO_NOTA")},
        {QStringLiteral("Modo"), QStringLiteral("MODO")},
        {QStringLiteral("Protocolo"), QStringLiteral("PROTOCOLO")},
        {QStringLiteral("Feito por"), QStringLiteral("USUARIO_CRIACAO")},
    };
    TabSheetNFe = novaAba(PageControl1, QStringLiteral("TabSheetNFe"), QStringLiteral("NFe"));
    registro(TabSheetNFe, camposNFe, &lblChaveAcesso);
    gbCancelamento = new QGroupBox(QStringLiteral("Cancelamento"), TabSheetNFe);
    gbCancelamento->setObjectName(QStringLiteral("gbCancelamento"));
    // Must come before the registro call below, which adds its form to the layout of the group
    // box.
    new QVBoxLayout(gbCancelamento);
    // These labels sit inside TabSheetNFe, and MostraRegistro searches a page at all depths, so
    // filling the NFe page fills the cancellation data as well. There is no access key among them,
    // hence the nullptr.
    registro(gbCancelamento, {{QStringLiteral("Protocolo"), QStringLiteral("PROTOCOLO_CANCELAMENTO")},
                              {QStringLiteral("Feito por"), QStringLiteral("USUARIO_CANCELAMENTO")}},
             nullptr);
    TabSheetNFe->layout()->addWidget(gbCancelamento);
    // MostraRegistro changes texts but not visibility, so whoever shows a cancelled document must
    // also show this box, and hide it again for the next one.
    gbCancelamento->setVisible(false);

    TabSheetCTe = novaAba(PageControl1, QStringLiteral("TabSheetCTe"), QStringLiteral("CTe"));
    // The document model comes from MODELO_DOCUMENTO_FISCAL here and in the trip grid, where the
    // NFSe and Romaneio grids read MODELO. Check the field names against the tab's own query
    // before copying a column between lists.
    cxGridDBTCTeAvulso = grade(TabSheetCTe, Q_Cte, ModeloCTe, QStringLiteral("cxGridDBTCTeAvulso"),
                               {{QStringLiteral("Mod"), QStringLiteral("MODELO_DOCUMENTO_FISCAL")},
                                {QStringLiteral("Esp"), QStringLiteral("ESPECIE")},
                                {QStringLiteral("Série"), QStringLiteral("SERIE")},
                                {QStringLiteral("Documento"), QStringLiteral("NUMERO_DOCUMENTO")},
                                {QStringLiteral("Situação"), QStringLiteral("SITUACAO_NOTA")},
                                {QStringLiteral("Modo"), QStringLiteral("MODO")},
                                {QStringLiteral("Tipo Cte"), QStringLiteral("DESCRICAO_TIPO_CTE")},
                                {QStringLiteral("Averbação"), QStringLiteral("NUMERO_AVERBACAO")},
                                {QStringLiteral("Sit"), QStringLiteral("SITUACAO_AVERBACAO")},
                                {QStringLiteral("Destinatário"), QStringLiteral("DESTINATARIO_ID_ENTIDADE")},
                                {QStringLiteral("Razão Social"), QStringLiteral("DESTINATARIO_RAZAO_SOCIAL")},
                                {QStringLiteral("Emissão"), QStringLiteral("DATA_EMISSAO")},
                                {QStringLiteral("Valor Total"), QStringLiteral("VALOR_TOTAL")},
                                {QStringLiteral("Usuário Criação"), QStringLiteral("USUARIO_CRIACAO")},
                                {QStringLiteral("Chave Acesso"), QStringLiteral("CHAVE_ACESSO")}});
    // The button goes straight into the page's vertical layout, under the grid, and so takes the
    // full width. The other tabs with buttons put them in a row of their own.
    btnAverbarSeguroCTe = botao(TabSheetCTe, TabSheetCTe->layout(), QStringLiteral("btnAverbarSeguroCTe"),
                                QStringLiteral("Averbar Seguro"));

    TabSheetNFSe = novaAba(PageControl1, QStringLiteral("TabSheetNFSe"), QStringLiteral("NFSe"));
    cxGridNFSeDBTb = grade(TabSheetNFSe, Q_NFSe, ModeloNFSe, QStringLiteral("cxGridNFSeDBTb"),
                           {{QStringLiteral("Mod"), QStringLiteral("MODELO")},
                            {QStringLiteral("Esp"), QStringLiteral("ESPECIE")},
                            {QStringLiteral("Série"), QStringLiteral("SERIE")},
                            {QStringLiteral("Nota"), QStringLiteral("NUMERO_DOCUMENTO")},
                            {QStringLiteral("Situação"), QStringLiteral("SITUACAO_NOTA")},
                            {QStringLiteral("Modo"), QStringLiteral("MODO")},
                            {QStringLiteral("Destinatário"), QStringLiteral("CODIGO_ENTIDADE_DEST")},
                            {QStringLiteral("Razão Social"), QStringLiteral("NOME_DEST")},
                            {QStringLiteral("Emissão"), QStringLiteral("DATA_EMISSAO")},
                            {QStringLiteral("Valor Total"), QStringLiteral("VALOR_TOTAL")},
                            {QStringLiteral("Categoria"), QStringLiteral("CATEGORIA")},
                            {QStringLiteral("Usuário Criação"), QStringLiteral("CRIACAO")}});

    TabSheetRomaneio = novaAba(PageControl1, QStringLiteral("TabSheetRomaneio"), QStringLiteral("Romaneio"));
    DBTVRomaneio = grade(TabSheetRomaneio, Q_Romaneio, ModeloRomaneio, QStringLiteral("DBTVRomaneio"),
                         {{QStringLiteral("Mod"), QStringLiteral("MODELO")},
                          {QStringLiteral("Esp"), QStringLiteral("ESPECIE")},
                          {QStringLiteral("Série"), QStringLiteral("SERIE")},
                          {QStringLiteral("Documento"), QStringLiteral("NUMERO_DOCUMENTO")},
                          {QStringLiteral("Romaneio"), QStringLiteral("SEQUENCIAL_ROMANEIO")},
                          {QStringLiteral("Situação"), QStringLiteral("SITUACAO_NOTA")},
                          {QStringLiteral("Modo"), QStringLiteral("MODO")},
                          {QStringLiteral("Pedido"), QStringLiteral("NUMERO_PEDIDO")},
                          {QStringLiteral("Reentrega"), QStringLiteral("REENTREGA")},
                          {QStringLiteral("Destinatário"), QStringLiteral("CODIGO_ENTIDADE_DEST")},
                          {QStringLiteral("Razão Social"), QStringLiteral("NOME_DEST")},
                          {QStringLiteral("Emissão"), QStringLiteral("DATA_EMISSAO")},
                          {QStringLiteral("Movimento"), QStringLiteral("DATA_SAIDA_ENTRADA")},
                          {QStringLiteral("Valor Total"), QStringLiteral("VALOR_TOTAL")},
                          {QStringLiteral("Esp. Cob"), QStringLiteral("ESPECIE_COBRANCA")},
                          {QStringLiteral("Banco"), QStringLiteral("BANCO")},
                          {QStringLiteral("Categoria"), QStringLiteral("CATEGORIA")},
                          {QStringLiteral("Usuário Criação"), QStringLiteral("CRIACAO")},
                          {QStringLiteral("Chave de Acesso"), QStringLiteral("CHAVE_ACESSO")},
                          {QStringLiteral("Peso Bruto"), QStringLiteral("PESO_BRUTO")},
                          {QStringLiteral("Transportadora"), QStringLiteral("NOME_TRANSPORTADORA")}});
    {
        // The row has no parent while it is being filled. Adding it to the page's layout at the
        // end of the block hands it over to that layout, which then deletes it, so that last step
        // must not be dropped.
        auto* linha = new QHBoxLayout();
        btnObservacoesRomaneio = botao(TabSheetRomaneio, linha, QStringLiteral("btnObservacoesRomaneio"),
                                       QStringLiteral("Observações"));
        btnDesfazer = botao(TabSheetRomaneio, linha, QStringLiteral("btnDesfazer"), QStringLiteral("Desfazer Faturamento"));
        btnExportarExcel = botao(TabSheetRomaneio, linha, QStringLiteral("btnExportarExcel"),
                                 QStringLiteral("Exportar para Excel"));
        // Created hidden but kept in the row, so showing it later puts it after btnDesfazer with
        // no change to the layout.
        btnExportarExcel->setVisible(false);
        // The stretch takes the free width to the right of the buttons, which keeps them at their
        // natural size on the left.
        linha->addStretch();
        static_cast<QVBoxLayout*>(TabSheetRomaneio->layout())->addLayout(linha);
    }

    TabSheetOrdemCompra = novaAba(PageControl1, QStringLiteral("TabSheetOrdemCompra"), QStringLiteral("Ordem de Compra"));
    // The only grid here that takes its columns from the shared constant. A change to
    // kColunasNotas therefore shows up on this tab alone.
    DBTVOrdemCompra = grade(TabSheetOrdemCompra, Q_OrdemCompra, ModeloOrdemCompra, QStringLiteral("DBTVOrdemCompra"),
                            kColunasNotas);
    {
        auto* linha = new QHBoxLayout();
        btnObservacoesOrdemCompra = botao(TabSheetOrdemCompra, linha, QStringLiteral("btnObservacoesOrdemCompra"),
                                          QStringLiteral("Observações"));
        linha->addStretch();
        static_cast<QVBoxLayout*>(TabSheetOrdemCompra->layout())->addLayout(linha);
    }

    TabSheetViagem = novaAba(PageControl1, QStringLiteral("TabSheetViagem"), QStringLiteral("Viagem"));
    // The situation and the total have other field names here than in the CT-e grid: SITUACAO
    // instead of SITUACAO_NOTA, and VALOR_PRESTACAO_SERVICO_TOTAL instead of VALOR_TOTAL.
    cxGridDBTViagem = grade(TabSheetViagem, Q_Viagem, ModeloViagem, QStringLiteral("cxGridDBTViagem"),
                            {{QStringLiteral("Mod"), QStringLiteral("MODELO_DOCUMENTO_FISCAL")},
                             {QStringLiteral("Esp"), QStringLiteral("ESPECIE")},
                             {QStringLiteral("Série"), QStringLiteral("SERIE")},
                             {QStringLiteral("Documento"), QStringLiteral("NUMERO_DOCUMENTO")},
                             {QStringLiteral("Viagem"), QStringLiteral("ID_CTE_VIAGEM")},
                             {QStringLiteral("Situação"), QStringLiteral("SITUACAO")},
                             {QStringLiteral("Modo"), QStringLiteral("MODO")},
                             {QStringLiteral("Cat"), QStringLiteral("ID_CATEGORIA_CTE")},
                             {QStringLiteral("Averbação"), QStringLiteral("NUMERO_AVERBACAO")},
                             {QStringLiteral("Sit"), QStringLiteral("SITUACAO_AVERBACAO")},
                             {QStringLiteral("Destinatário"), QStringLiteral("DESTINATARIO_ID_ENTIDADE")},
                             {QStringLiteral("Razão Social"), QStringLiteral("DESTINATARIO_RAZAO_SOCIAL")},
                             {QStringLiteral("Emissão"), QStringLiteral("DATA_EMISSAO")},
                             {QStringLiteral("Valor Total"), QStringLiteral("VALOR_PRESTACAO_SERVICO_TOTAL")},
                             {QStringLiteral("Usuário Criação"), QStringLiteral("USUARIO_CRIACAO")},
                             {QStringLiteral("Chave Acesso"), QStringLiteral("CHAVE_ACESSO")}});
    {
        auto* linha = new QHBoxLayout();
        btnDesfazerManifestacao = botao(TabSheetViagem, linha, QStringLiteral("btnDesfazerManifestacao"),
                                        QStringLiteral("Desfazer Manifestação"));
        btnObservacoesViagem = botao(TabSheetViagem, linha, QStringLiteral("btnObservacoesViagem"),
                                     QStringLiteral("Observações"));
        btnAverbarSeguroViagem = botao(TabSheetViagem, linha, QStringLiteral("btnAverbarSeguroViagem"),
                                       QStringLiteral("Averbar Seguro"));
        linha->addStretch();
        static_cast<QVBoxLayout*>(TabSheetViagem->layout())->addLayout(linha);
    }

    TabSheetMDFe = novaAba(PageControl1, QStringLiteral("TabSheetMDFe"), QStringLiteral("MDFe"));
    cxGridDBTVMDFe = grade(TabSheetMDFe, Q_MDFe, ModeloMDFe, QStringLiteral("cxGridDBTVMDFe"),
                           {{QStringLiteral("Número"), QStringLiteral("NUMERO_MDFE")},
                            {QStringLiteral("Série"), QStringLiteral("SERIE")},
                            {QStringLiteral("Situação"), QStringLiteral("DESCRICAO_SITUACAO")},
                            {QStringLiteral("Modo"), QStringLiteral("DESCRICAO_FORMA_EMISSAO")},
                            {QStringLiteral("Emitente"), QStringLiteral("DESCRICAO_TIPO_EMITENTE")},
                            {QStringLiteral("Emissão"), QStringLiteral("DATA_EMISSAO")},
                            {QStringLiteral("UF Início"), QStringLiteral("UF_INICIO")},
                            {QStringLiteral("UF Fim"), QStringLiteral("UF_FIM")},
                            {QStringLiteral("Valor Mercadoria"), QStringLiteral("TOTAL_VALOR_MERCADORIA_TRANSP")},
                            {QStringLiteral("Qtde Doc"), QStringLiteral("TOTAL_QUANTIDADE_DOC")},
                            {QStringLiteral("Chave Acesso"), QStringLiteral("CHAVE_ACESSO")}});
    // The manifests' grid filters by its columns (a right click on a title): what it hides is
    // left out of "Selecionar Todos" and of every operation.
    ModeloMDFe->setFiltersEnabled(true);
    {
        auto* linha = new QHBoxLayout();
        btnObservacoesMDFe = botao(TabSheetMDFe, linha, QStringLiteral("btnObservacoesMDFe"), QStringLiteral("Observações"));
        btnInserirCondutor = botao(TabSheetMDFe, linha, QStringLiteral("btnInserirCondutor"),
                                   QStringLiteral("Inserir Condutor"));
        linha->addStretch();
        static_cast<QVBoxLayout*>(TabSheetMDFe->layout())->addLayout(linha);
    }

    TabSheetDFe = novaAba(PageControl1, QStringLiteral("TabSheetDFe"), QStringLiteral(" DFe "));
    // This second form repeats the names of the NFe labels, lbl_PROTOCOLO for one. A search by
    // name from the window may return either, so start it from TabSheetDFe or TabSheetNFe.
    registro(TabSheetDFe, camposNFe, &lblChaveAcessoDFe);

    {
        // The selection buttons sit below the tab control and not inside a page, so one set stays
        // on screen whichever tab is current. Code that handles them has to work out for itself
        // which grid they apply to.
        Panel4 = new QWidget(Corpo);
        Panel4->setObjectName(QStringLiteral("Panel4"));
        auto* selecao = new QHBoxLayout(Panel4);
        selecao->setContentsMargins(0, 0, 0, 0);
        b_SelecionarTodos = botao(Panel4, selecao, QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"));
        b_DesmarcarTodos = botao(Panel4, selecao, QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
        b_InverterSelecao = botao(Panel4, selecao, QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"));
        selecao->addStretch();
        corpo->addWidget(Panel4);
    }
    {
        // The printing panel of companies that do not transmit NF-e.
        Pnl_Impressao = new QFrame(Corpo);
        Pnl_Impressao->setObjectName(QStringLiteral("Pnl_Impressao"));
        auto* linha = new QHBoxLayout(Pnl_Impressao);
        // The pointer returned for four of these five buttons is dropped; only
        // BtnCancelaFormulario is kept in a member. The others can be reached only by searching
        // the panel's children, so their object names must not change without the code that looks
        // them up.
        botao(Pnl_Impressao, linha, QStringLiteral("BtnImprimeFormulario"), QStringLiteral("Imprime"));
        botao(Pnl_Impressao, linha, QStringLiteral("BtnCancelaIntegral"), QStringLiteral("Integral"));
        BtnCancelaFormulario = botao(Pnl_Impressao, linha, QStringLiteral("BtnCancelaFormulario"), QStringLiteral("Formulário"));
        botao(Pnl_Impressao, linha, QStringLiteral("BtnComprovanteFormulario"), QStringLiteral("Comprovante"));
        botao(Pnl_Impressao, linha, QStringLiteral("BtnDocumentosFormulario"), QStringLiteral("Documentos"));
        linha->addStretch();
        Pnl_Impressao->setVisible(false);
        corpo->addWidget(Pnl_Impressao);
    }

    // Below the tabs: the operations, the printing panel and the log, or the failure panel.
    auto* baixo = new QHBoxLayout();
    // Adding the row before it is filled ties it to Corpo from the start, so the widgets put into
    // it later get the right parent. The 2 is the lower area's share against the 3 of the tabs.
    corpo->addLayout(baixo, 2);

    gbGerenciador = new QGroupBox(QStringLiteral("Operações"), Corpo);
    gbGerenciador->setObjectName(QStringLiteral("gbGerenciador"));
    auto* ger = new QVBoxLayout(gbGerenciador);
    auto* linha1 = new QHBoxLayout();
    btnEnvia = botao(gbGerenciador, linha1, QStringLiteral("btnEnvia"), QStringLiteral("Envia"));
    btnResolve = botao(gbGerenciador, linha1, QStringLiteral("btnResolve"), QStringLiteral("Resolve"));
    btnCancela = botao(gbGerenciador, linha1, QStringLiteral("btnCancela"), QStringLiteral("Cancela"));
    btnInutiliza = botao(gbGerenciador, linha1, QStringLiteral("btnInutiliza"), QStringLiteral("Inutiliza"));
    ger->addLayout(linha1);
    auto* linha2 = new QHBoxLayout();
    btnReenvia = botao(gbGerenciador, linha2, QStringLiteral("btnReenvia"), QStringLiteral("Reenvia Email"));
    btnExporta = botao(gbGerenciador, linha2, QStringLiteral("btnExporta"), QStringLiteral("Exporta XML"));
    btnEncerra = botao(gbGerenciador, linha2, QStringLiteral("btnEncerra"), QStringLiteral("Encerra"));
    btnMonitoramento = botao(gbGerenciador, linha2, QStringLiteral("btnMonitoramento"), QStringLiteral("Monitoramento"));
    ger->addLayout(linha2);
    // The manager's own state (environment, mode, authority status, printer preference): a box of
    // its own, so that a view that has nothing to do with the manager can leave it out.
    GroupBoxEdoc = new QGroupBox(QStringLiteral("Gerenciador e-Doc"), gbGerenciador);
    // Created here but added to the operations box only after the printing row, so it appears
    // below that row. The order of the addWidget and addLayout calls on `ger` decides the
    // position, not the order of creation.
    GroupBoxEdoc->setObjectName(QStringLiteral("GroupBoxEdoc"));
    auto* edoc = new QVBoxLayout(GroupBoxEdoc);
    auto* modo = new QFormLayout();
    comboModo = new QComboBox(GroupBoxEdoc);
    comboModo->setObjectName(QStringLiteral("comboModo"));
    // The items carry no data, so code can tell the modes apart only by text or position: 0
    // Normal, 1 FS-DA, 2 SCAN, 3 EPEC. Inserting or reordering an item shifts those positions. Qt
    // selects the first item added to an empty list, so the window starts on Normal.
    comboModo->addItems({QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SCAN"),
                         QStringLiteral("EPEC")});
    modo->addRow(QStringLiteral("Modo"), comboModo);
    lblAmbiente = new QLabel(GroupBoxEdoc);
    lblAmbiente->setObjectName(QStringLiteral("lblAmbiente"));
    modo->addRow(QStringLiteral("Ambiente"), lblAmbiente);
    lblScan = new QLabel(GroupBoxEdoc);
    lblScan->setObjectName(QStringLiteral("lblScan"));
    modo->addRow(QStringLiteral("Situação SCAN"), lblScan);
    lblSefaz = new QLabel(GroupBoxEdoc);
    lblSefaz->setObjectName(QStringLiteral("lblSefaz"));
    modo->addRow(QStringLiteral("Situação SEFAZ"), lblSefaz);
    edoc->addLayout(modo);
    auto* atualiza = new QHBoxLayout();
    btnAtualizaStatus = botao(GroupBoxEdoc, atualiza, QStringLiteral("btnAtualizaStatus"), QStringLiteral("Atualiza"));
    btnAtualizaStatus->setToolTip(QStringLiteral("Consulta e Atualiza Status Serviço"));
    atualiza->addStretch();
    edoc->addLayout(atualiza);
    gbMotivoContingencia = new QGroupBox(QStringLiteral("Motivo Contingência"), GroupBoxEdoc);
    gbMotivoContingencia->setObjectName(QStringLiteral("gbMotivoContingencia"));
    auto* motivo = new QVBoxLayout(gbMotivoContingencia);
    // The list of reasons is left empty and its box hidden, so it has to be filled before the box
    // is shown.
    comboMotivoContingencia = new QComboBox(gbMotivoContingencia);
    comboMotivoContingencia->setObjectName(QStringLiteral("comboMotivoContingencia"));
    motivo->addWidget(comboMotivoContingencia);
    gbMotivoContingencia->setVisible(false);
    edoc->addWidget(gbMotivoContingencia);

    // Printing.
    auto* impressao = new QHBoxLayout();
    // This row belongs to gbGerenciador and not to GroupBoxEdoc, so the print buttons remain when
    // a view hides the manager's state.
    lblImprime = new QLabel(QStringLiteral("DANFE"), gbGerenciador);
    lblImprime->setObjectName(QStringLiteral("lblImprime"));
    impressao->addWidget(lblImprime);
    btnImprime = botao(gbGerenciador, impressao, QStringLiteral("btnImprime"), QStringLiteral("Imprime"));
    btnPreview = botao(gbGerenciador, impressao, QStringLiteral("btnPreview"), QStringLiteral("Preview"));
    btnDocumentos = botao(gbGerenciador, impressao, QStringLiteral("btnDocumentos"), QStringLiteral("Documentos"));
    btnCertificados = botao(gbGerenciador, impressao, QStringLiteral("btnCertificados"), QStringLiteral("Certificados"));
    btnComprovantes = botao(gbGerenciador, impressao, QStringLiteral("btnComprovantes"), QStringLiteral("Comprovantes"));
    btnTermoCompromisso = botao(gbGerenciador, impressao, QStringLiteral("btnTermoCompromisso"),
                                QStringLiteral("Termo Compromisso"));
    ger->addLayout(impressao);
    auto* preferencia = new QHBoxLayout();
    // The printer preference, by contrast, is a child of GroupBoxEdoc and disappears with it. Its
    // row joins the layout of that box, below the contingency reason.
    CheckUtilizaImpressaoEdoc = new QCheckBox(QStringLiteral("Utilizar Gerenciador eDoc"), GroupBoxEdoc);
    CheckUtilizaImpressaoEdoc->setObjectName(QStringLiteral("CheckUtilizaImpressaoEdoc"));
    preferencia->addWidget(CheckUtilizaImpressaoEdoc);
    ComboBoxImpressoras = new QComboBox(GroupBoxEdoc);
    ComboBoxImpressoras->setObjectName(QStringLiteral("ComboBoxImpressoras"));
    preferencia->addWidget(ComboBoxImpressoras, 1);
    edoc->addLayout(preferencia);
    ger->addWidget(GroupBoxEdoc);
    // Takes the spare height at the bottom, so the rows of buttons stay together at the top when
    // the window grows.
    ger->addStretch();
    baixo->addWidget(gbGerenciador, 1);

    gbProgresso = new QGroupBox(QStringLiteral("Progresso"), Corpo);
    gbProgresso->setObjectName(QStringLiteral("gbProgresso"));
    auto* prog = new QVBoxLayout(gbProgresso);
    RichProgresso = new QTextEdit(gbProgresso);
    RichProgresso->setObjectName(QStringLiteral("RichProgresso"));
    // Read-only stops the user from typing, while code can still append lines. The same holds for
    // the failure text below.
    RichProgresso->setReadOnly(true);
    prog->addWidget(RichProgresso);
    baixo->addWidget(gbProgresso, 1);

    pnlStatusComunicacaoManager = new QFrame(Corpo);
    pnlStatusComunicacaoManager->setObjectName(QStringLiteral("pnlStatusComunicacaoManager"));
    auto* falha = new QVBoxLayout(pnlStatusComunicacaoManager);
    memoFalhaComunicacao = new QTextEdit(pnlStatusComunicacaoManager);
    memoFalhaComunicacao->setObjectName(QStringLiteral("memoFalhaComunicacao"));
    memoFalhaComunicacao->setReadOnly(true);
    memoFalhaComunicacao->setStyleSheet(QStringLiteral("color: red"));
    falha->addWidget(memoFalhaComunicacao);
    // Hidden widgets take no room in the row, so at first the operations and the log share it 1 to
    // 1, about 500 pixels each out of 1000. With all three visible the stretches would give 250,
    // 250 and 500, so showing this panel in place of the other two means hiding them as well.
    pnlStatusComunicacaoManager->setVisible(false);
    baixo->addWidget(pnlStatusComunicacaoManager, 2);

    // The menu is only built here, with the window as its parent. Creating it does not attach it
    // to a label: it opens when code calls it up, and that code must also know which of the two
    // access key labels was meant.
    ppChaveAcesso = new QMenu(this);
    ppChaveAcesso->setObjectName(QStringLiteral("ppChaveAcesso"));
    CopiarChaveAcesso1 = ppChaveAcesso->addAction(QStringLiteral("Copiar Chave Acesso"));
    CopiarChaveAcesso1->setObjectName(QStringLiteral("CopiarChaveAcesso1"));
}

// Copies the query's current row into the labels of `aba` once, with no lasting link. Call it
// again after the query moves, reopens or closes. With a closed or empty query it blanks the page,
// so no data of an earlier document stays on screen.
void TC_eDoc::MostraRegistro(QWidget* aba, dataset::Query* query)
{
    // The open check comes first, and the && makes sure that isEmpty is asked only of an open
    // query. `query` itself must not be null.
    const bool temLinha = query->isActive() && !query->isEmpty();
    // The search goes through all levels below `aba` and also returns the captions, which
    // QFormLayout makes as labels too. They have no "campo" property, so the empty test below
    // leaves their text alone.
    for (QLabel* l : aba->findChildren<QLabel*>()) {
        const QString campo = l->property("campo").toString();
        if (campo.isEmpty())
            continue;
        // A field the query does not return gives null and ends as a blank label instead of an
        // error. A page can therefore be shown from a query with fewer columns, but a misspelt
        // field name also shows up only as a blank.
        dataset::Field* f = temLinha ? query->findField(campo) : nullptr;
        l->setText(f ? f->displayText() : QString());
    }
}

} // namespace trelm
