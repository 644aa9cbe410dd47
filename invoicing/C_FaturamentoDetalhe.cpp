/*
 * Builds the entry-billing detail window: the toolbar commands, the entry data, the grid of
 * settlements above the grid of fiscal documents, and the queries behind them. The work is done in
 * the constructor, on top of the toolbar and body that the base form has already created. Each
 * grid depends on a chain made in order: the query, a GridModel over it, then the DataGrid.
 * Queries whose rows can be edited use cached updates together with the statements or table
 * description that say how a changed row is written.
 */
#include "invoicing/C_FaturamentoDetalhe.h"

#include "framework/trelm/Database1.h"
#include "invoicing/AcertoSQL.h"
#include "invoicing/Desenho.h"
#include "invoicing/ListaFaturamento.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

// Gives both date fields the same format and calendar popup. No date is set, so the field shows
// Qt's default until one is loaded; the caller places it in a layout.
QDateEdit* campoData(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

TCF_FaturamentoDetalhe::TCF_FaturamentoDetalhe(QWidget* parent)
    : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_FaturamentoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes do Faturamento de Entrada"));
    resize(1020, 660);

    // The header edits nothing in place: the record editor's new and save commands are off.
    for (QToolButton* b : {B_Novo, B_Grava})
        b->setVisible(false);
    // The actions are separate objects from the buttons, so hiding the buttons alone would leave
    // these commands available.
    for (QAction* a : {Novo1, Grava1})
        a->setVisible(false);
    // The ampersand in a caption marks its Alt letter: E&xclui uses x, which leaves E to
    // &Encerrar. A new caption needs a letter not yet taken in this toolbar.
    B_NovoAcerto = NovoBotao(ToolBar1, QStringLiteral("B_NovoAcerto"), QStringLiteral("&Novo"), QStringLiteral("Novo Acerto"));
    B_AlteraAcerto = NovoBotao(ToolBar1, QStringLiteral("B_AlteraAcerto"), QStringLiteral("&Altera"), QStringLiteral("Altera Acerto"));
    B_ExcluiAcerto = NovoBotao(ToolBar1, QStringLiteral("B_ExcluiAcerto"), QStringLiteral("E&xclui"), QStringLiteral("Exclui Acerto"));
    B_DocumentosFinanceiros = NovoBotao(ToolBar1, QStringLiteral("B_DocumentosFinanceiros"), QStringLiteral("Documentos"),
                                        QStringLiteral("Documentos Financeiros"));
    B_Email = NovoBotao(ToolBar1, QStringLiteral("B_Email"), QStringLiteral("E-mail"),
                        QStringLiteral("Enviar Acerto Pecuarista por e-mail"));
    B_Detalhes = NovoBotao(ToolBar1, QStringLiteral("B_Detalhes"), QStringLiteral("&Detalhes"),
                           QStringLiteral("Detalhes da Ordem de Compra"));
    B_Encerrar = NovoBotao(ToolBar1, QStringLiteral("B_Encerrar"), QStringLiteral("&Encerrar"), QStringLiteral("Encerra Acerto"));
    B_eDoc = NovoBotao(ToolBar1, QStringLiteral("B_eDoc"), QStringLiteral("e&Doc"), QStringLiteral("Abrir gerenciador eDoc"));
    B_Bonus = NovoBotao(ToolBar1, QStringLiteral("B_Bonus"), QStringLiteral("&Bônus"), QStringLiteral("Bônus do Pecuarista"));
    B_Parametros = NovoBotao(ToolBar1, QStringLiteral("B_Parametros"), QStringLiteral("&Parâmetros"), QStringLiteral("Parâmetros para o Acerto"));
    // "&Sair" last.
    if (auto* barra = ToolBar1->layout()) {
        // The base form had placed this button before the ones created above. Taking it out of the
        // layout does not destroy it, and adding it again puts it at the end. A button created
        // after this point would land behind it.
        barra->removeWidget(B_Sair);
        barra->addWidget(B_Sair);
    }
    Atalhos1 = invoicing::NovaEntradaOculta(this, QStringLiteral("Atalhos1"), QStringLiteral("Atalhos"));

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);

    // Entry data.
    auto* entrada = new QGroupBox(QStringLiteral("NF-e"), Corpo);
    entrada->setObjectName(QStringLiteral("GB_Entrada"));
    auto* g = new QGridLayout(entrada);
    E_CategoriaEntrada = new QLineEdit(entrada);
    E_CategoriaEntrada->setObjectName(QStringLiteral("E_CategoriaEntrada"));
    // Accepts an optional minus and up to 15 digits, so 999999999999999 passes and a sixteenth
    // digit is refused. Numbers of that length still fit a double exactly. Empty text and a lone
    // minus match as well, so code reading the field has to cope with text that holds no number.
    E_CategoriaEntrada->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,15}")),
                                                                     E_CategoriaEntrada));
    E_CategoriaEntrada->setMaximumWidth(80);
    B_CategoriaEntrada = new QToolButton(entrada);
    B_CategoriaEntrada->setObjectName(QStringLiteral("B_CategoriaEntrada"));
    B_CategoriaEntrada->setText(QStringLiteral("..."));
    B_CategoriaEntrada->setToolTip(QStringLiteral("Consulta Categoria Entrada"));
    L_CategoriaEntrada = new QLabel(entrada);
    L_CategoriaEntrada->setObjectName(QStringLiteral("L_CategoriaEntrada"));
    CB_MeioPagamentoSefaz = new QComboBox(entrada);
    CB_MeioPagamentoSefaz->setObjectName(QStringLiteral("CB_MeioPagamentoSefaz"));
    CB_MeioPagamentoSefaz->setMinimumWidth(260);
    E_DescMeioPagamento = new QLineEdit(entrada);
    E_DescMeioPagamento->setObjectName(QStringLiteral("E_DescMeioPagamento"));
    // The limit applies to text set by code too: QLineEdit cuts it to the first 60 characters.
    E_DescMeioPagamento->setMaxLength(60);
    E_DataEmissao = campoData(entrada, "E_DataEmissao");
    E_DataEntrada = campoData(entrada, "E_DataEntrada");
    CB_NFTerceiros = new QCheckBox(QStringLiteral("NF de Terceiros (NFe, NF Modelo 1, NFPe)"), entrada);
    CB_NFTerceiros->setObjectName(QStringLiteral("CB_NFTerceiros"));
    g->addWidget(new QLabel(QStringLiteral("Categoria Entrada"), entrada), 0, 0);
    // Code, search button and description share one cell across three columns. The label has the
    // stretch, so a long description gets the spare width and the code field stays narrow.
    auto* categoria = new QHBoxLayout;
    categoria->addWidget(E_CategoriaEntrada);
    categoria->addWidget(B_CategoriaEntrada);
    categoria->addWidget(L_CategoriaEntrada, 1);
    g->addLayout(categoria, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Meio Pagamento SEFAZ"), entrada), 1, 0);
    g->addWidget(CB_MeioPagamentoSefaz, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Descrição Meio Pagamento"), entrada), 1, 2);
    g->addWidget(E_DescMeioPagamento, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Data Emissão"), entrada), 2, 0);
    g->addWidget(E_DataEmissao, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Entrada"), entrada), 2, 2);
    g->addWidget(E_DataEntrada, 2, 3);
    g->addWidget(CB_NFTerceiros, 3, 0, 1, 4);
    corpo->addWidget(entrada);

    // The settlements.
    Q_Acerto = invoicing::NovaConsulta(this, "Q_Acerto", invoicing::acerto_sql::Acerto());
    // Edits to the settlement rows are held in memory until they are applied, and the insert and
    // modify statements set below are used then.
    Q_Acerto->setCachedUpdates(true);
    dataset::UpdateSql upd;
    upd.insertSql = invoicing::acerto_sql::AcertoInsere();
    upd.modifySql = invoicing::acerto_sql::AcertoAltera();
    // Settlements are deleted by their own statements, never through the list.
    upd.deleteSql = QStringList{QStringLiteral("/* the list deletes nothing */")};
    Q_Acerto->setUpdateSql(upd);
    // Columns find their data by field name, so each name has to match the query's column exactly,
    // including the space in "Valor Total". Renaming a column in the statement means renaming it
    // here.
    ModeloAcerto = new ui::GridModel(Q_Acerto, this);
    ModeloAcerto->addColumn({.fieldName = "DATA", .title = "Data", .readOnly = true, .width = 80, .displayFormat = "dd/mm/yyyy"});
    ModeloAcerto->addColumn({.fieldName = "PROPRIETARIO", .title = "Pecuarista", .readOnly = true, .width = 300});
    ModeloAcerto->addColumn({.fieldName = "INSCRICAO_PRODUTOR", .title = "Inscrição Produtor", .readOnly = true, .width = 130});
    ModeloAcerto->addColumn({.fieldName = "Valor Total", .title = "Valor Total", .readOnly = true, .width = 130});
    // The model is locked as a whole besides the separate columns, so a column added later without
    // the flag is still not editable in the grid.
    ModeloAcerto->setReadOnly(true);
    DBGrid1 = new ui::DataGrid(ModeloAcerto, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Stretch 2 here against 1 for the documents grid: of 300 spare pixels, about 200 go to the
    // settlements and 100 to the documents.
    corpo->addWidget(DBGrid1, 2);
    auto* legenda = new QHBoxLayout;
    // Shared by the headings of both legends, so they keep the same colour.
    const QColor marinho(0, 0, 128);
    L_Legenda = invoicing::NovoRotulo(Corpo, QStringLiteral("L_Legenda"), QStringLiteral("Legenda"), marinho, true, true);
    L_Encerrados = invoicing::NovoRotulo(Corpo, QStringLiteral("L_Encerrados"), QStringLiteral("Encerrados"), invoicing::CorWindows(0x008000), true);
    // Uses the kCorCancelada constant instead of a literal colour, so the legend follows a change
    // made to it.
    L_Cancelados = invoicing::NovoRotulo(Corpo, QStringLiteral("L_Cancelados"), QStringLiteral("Cancelados"), invoicing::CorWindows(invoicing::kCorCancelada), true);
    L_NaoEncerrados = invoicing::NovoRotulo(Corpo, QStringLiteral("L_NaoEncerrados"), QStringLiteral("Não Encerados"), Qt::black, true);
    // The order of this list is the order on screen; the stretch added after it keeps the labels
    // together on the left.
    for (QLabel* l : {L_Legenda, L_Encerrados, L_Cancelados, L_NaoEncerrados})
        legenda->addWidget(l);
    legenda->addStretch(1);
    corpo->addLayout(legenda);

    // "Notas Fiscais".
    auto* titulo = new QLabel(QStringLiteral("Notas Fiscais"), Corpo);
    titulo->setObjectName(QStringLiteral("L_NotasFiscais"));
    corpo->addWidget(titulo);
    Q_ExibeNF = invoicing::NovaConsulta(this, "Q_ExibeNF", invoicing::acerto_sql::ExibeNF());
    ModeloNF = new ui::GridModel(Q_ExibeNF, this);
    // One row per column of the documents grid, in display order: field name, title, width in
    // pixels. Field names are plain ASCII and read as Latin-1, while the titles carry accents, as
    // in "Série", and need the UTF-8 conversion. DESC_SITUCAO has to keep the spelling the query
    // returns.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {
        {"EMITENTE", "Emitente", 70},          {"ENTRADASAIDA", "Tipo", 35},      {"MODELO_DOCUMENTO", "Mod.", 40},
        {"ESPECIE", "Esp.", 40},               {"SERIE", "Série", 40},            {"NOTA", "Documento", 80},
        {"DESC_SITUCAO", "Situação", 110},     {"DESCRICAO_FORMA_EMISSAO", "Modo", 90}, {"CATEGORIA", "Categoria", 65},
        {"DATA_EMISSAO", "Emissão", 80},       {"DATAENTRADASAIDA", "Movimento", 80}, {"VALOR_TOTAL", "Valor Total", 110},
        {"CRIACAO", "Criação", 160},
    };
    for (const auto& c : colunas)
        ModeloNF->addColumn({.fieldName = QString::fromLatin1(c.campo), .title = QString::fromUtf8(c.titulo), .readOnly = true,
                             .width = c.largura});
    ModeloNF->setReadOnly(true);
    DBGridDevolucoes = new ui::DataGrid(ModeloNF, Corpo);
    DBGridDevolucoes->setObjectName(QStringLiteral("DBGridDevolucoes"));
    // Takes the smaller share of the spare height, one part to the two of the settlements grid.
    corpo->addWidget(DBGridDevolucoes, 1);
    auto* legendaNF = new QHBoxLayout;
    L_LegendaNF = invoicing::NovoRotulo(Corpo, QStringLiteral("L_LegendaNF"), QStringLiteral("Legenda"), marinho, true, true);
    L_NaoEmitidas = invoicing::NovoRotulo(Corpo, QStringLiteral("L_NaoEmitidas"), QStringLiteral("* Não Emitidas"), Qt::black, true);
    L_Emitidas = invoicing::NovoRotulo(Corpo, QStringLiteral("L_Emitidas"), QStringLiteral("* Emitidas"), Qt::black, true);
    L_Canceladas = invoicing::NovoRotulo(Corpo, QStringLiteral("L_Canceladas"), QStringLiteral("* Canceladas"), Qt::black, true);
    L_Denegadas = invoicing::NovoRotulo(Corpo, QStringLiteral("L_Denegadas"), QStringLiteral("* Denegadas"), Qt::black, true);
    for (QLabel* l : {L_LegendaNF, L_NaoEmitidas, L_Emitidas, L_Canceladas, L_Denegadas})
        legendaNF->addWidget(l);
    legendaNF->addStretch(1);
    corpo->addLayout(legendaNF);

    // The other queries.
    Q_Parametros = invoicing::NovaConsulta(this, "Q_Parametros", invoicing::acerto_sql::Parametros());
    Q_FormaPagamentoOC = invoicing::NovaConsulta(this, "Q_FormaPagamentoOC", invoicing::acerto_sql::FormaPagamentoOC());
    Q_AcertoForamaPgto = invoicing::NovaConsulta(this, "Q_AcertoForamaPgto", invoicing::acerto_sql::AcertoFormaPagamento());
    // Payment lines are collected in memory, so several can be added or changed before they are
    // written together.
    Q_AcertoForamaPgto->setCachedUpdates(true);
    // Names the table, its key and the columns that are written, in place of handwritten
    // statements. The key stands in the column list as well, so that a new line stores its own
    // identifier. A column that is shown but not listed, such as a joined description, stays out
    // of the update; a new table column has to be added here to be saved.
    Q_AcertoForamaPgto->setUpdateTable(QStringLiteral("TRELM_PEC.ACERTO_FORMA_PAGAMENTO"), {QStringLiteral("ID_ACERTO_FORMA_PAGAMENTO")},
                                       {QStringLiteral("ID_ACERTO_FORMA_PAGAMENTO"), QStringLiteral("ID_ACERTO"),
                                        QStringLiteral("CODIGO_FORMA_PAGAMENTO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                                        QStringLiteral("DATA"), QStringLiteral("PERCENTAGEM"), QStringLiteral("VALOR"),
                                        QStringLiteral("SITUACAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                                        QStringLiteral("CODIGO_EMPENHO")});
    Q_Entidade = invoicing::NovaConsulta(this, "Q_Entidade", invoicing::acerto_sql::Entidade());
    Q_Funcionario = invoicing::NovaConsulta(this, "Q_Funcionario", invoicing::acerto_sql::Funcionario());
    Q_Parametro = invoicing::NovaConsulta(this, "Q_Parametro", invoicing::acerto_sql::ParametroCompra());
    Q_NotaEntradaParametro = invoicing::NovaConsulta(this, "Q_NotaEntradaParametro", invoicing::acerto_sql::NotaEntradaParametro());
    Q_NotaEntrada = invoicing::NovaConsulta(this, "Q_NotaEntrada", invoicing::acerto_sql::NotaEntrada());
    Q_NotaEntrada->setCachedUpdates(true);
    dataset::UpdateSql updNota;
    // The invoice gets a modify statement and no insert or delete, so this query is meant for
    // changing an invoice that already exists.
    updNota.modifySql = QStringList{invoicing::acerto_sql::NotaEntradaAltera()};
    Q_NotaEntrada->setUpdateSql(updNota);
    Q_PgtoSEFAZ = invoicing::NovaConsulta(this, "Q_PgtoSEFAZ", invoicing::acerto_sql::PgtoSEFAZ());
    // A one-row working record of the two SEFAZ controls; it writes nothing.
    Q_CodSEFAZ = invoicing::NovaConsulta(this, "Q_CodSEFAZ",
                          invoicing::acerto_sql::CodSEFAZ());
    // Cached updates let the controls edit this row like a database row while the values stay in
    // memory.
    Q_CodSEFAZ->setCachedUpdates(true);
    dataset::UpdateSql memoria;
    // Insert, modify and delete share one text that consists of an SQL comment alone, so applying
    // a change of whichever kind alters no table.
    memoria.insertSql = memoria.modifySql = memoria.deleteSql = QStringList{QStringLiteral("/* in memory */")};
    Q_CodSEFAZ->setUpdateSql(memoria);
    Q_ValidaICMSNFP = invoicing::NovaConsulta(this, "Q_ValidaICMSNFP", invoicing::acerto_sql::ValidaICMSNFP());
}

} // namespace trelm
