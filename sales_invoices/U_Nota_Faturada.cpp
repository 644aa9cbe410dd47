/*
 * Shows the notes of one loading in a grid and drives what can be done with them, from adding and
 * deleting to printing, cancelling and freight. The constructor builds buttons, queries and
 * handlers; FormShow then opens the list for the loading that carregamento() reports and sets what
 * is visible. Moving the cursor runs Q_Nota_FiscalAfterScroll, which recomputes the buttons, so
 * code that wants another state has to set it afterwards. New and changed rows pass through the
 * insert and before-post handlers. Add, change, undo, cancel and release then reload the list
 * through Ativa_Query, which keeps the cursor on the same note where it can.
 */
#include "sales_invoices/U_Nota_Faturada.h"

#include "sales_invoices/Auxiliares.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/Faturamento.h"
#include "framework/trelm/TextoSQL.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/report/MatrixPrinter.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/ConsultasImpressaoNota.h"
#include "sales_invoices/ConsultasNotaFaturada.h"
#include "sales_invoices/JanelasNotaAvulsa.h"
#include "sales_invoices/GeracaoFrete.h"
#include "sales_invoices/JanelasNotaFaturada.h"
#include "sales_invoices/RotinasImpressao.h"
#include "sales_invoices/U_AtualizaObservacaoNota.h"
#include "sales_invoices/U_Faturamento_Nota_Saida.h"
#include "sales_invoices/U_Nota_Faturada_Detalhe_Impressao.h"
#include "sales_invoices/U_Nota_Faturada_Volumes.h"
#include "sales_invoices/U_Nota_Fiscal_Cancela.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

using sales_invoices::param;

namespace {

// Zero-based grid positions that follow the order of the coluna() calls in the constructor:
// NUMERO_PEDIDO is 0, so RAZAO_SOCIAL is 4, NOME_FANTAZIA 5 and SELO_FISCAL_NUMERO 10. Inserting
// or moving a column before them means changing these numbers too, or the wrong column gets
// hidden.
constexpr int kColunaRazaoSocial = 4;
constexpr int kColunaFantasia = 5;
constexpr int kColunaSelo = 10;


// Brazilian format with two decimals, whatever the machine's locale: 1234.5 gives "1.234,50".
QString valorTexto(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Returns the loading afresh on each call, so a caller that needs one consistent view keeps a
// copy, as FormShow does. Without an invoicing window the result is a default-constructed loading,
// not an error.
CarregamentoAtual carregamento()
{
    return F_Faturamento() ? F_Faturamento()->carregamento() : CarregamentoAtual();
}

} // namespace

// The order of construction matters: buttons come before the menu items that wrap them, and
// Q_Nota_Fiscal is set up before the grid model that reads it. Queries get their SQL here, while
// parameters and the opening are left to FormShow and the reload methods.
TF_Nota_Faturada::TF_Nota_Faturada(QWidget* parent)
    : TF_EntryGrid2(parent)
{
    setObjectName(QStringLiteral("F_Nota_Faturada"));
    setWindowTitle(QString::fromUtf8(sales_invoices::kTituloNotaFaturada));
    resize(1100, 600);

    // The base window's own buttons and actions are hidden because this list brings its own set,
    // with its own handlers and rules for when they may be used.
    for (QToolButton* b : {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print})
        b->setVisible(false);
    for (QAction* a : {Novo1, Altera1, Exclui1, Filtro1, Imprime1, Permissoes1})
        a->setVisible(false);
    auto botao = [this](const char* nome, const char* texto, const char* dica, std::function<void()> acao) {
        return NovoBotao(ToolBar1, QString::fromLatin1(nome), QString::fromUtf8(texto), QString::fromUtf8(dica), std::move(acao));
    };
    b_Adiciona = botao("b_Adiciona", "&Adiciona", "", [this] { b_AdicionaClick(); });
    b_modifica = botao("b_modifica", "&Modifica", "", [this] { b_modificaClick(); });
    b_excluir = botao("b_excluir", "&Exclui", "", [this] { b_excluirClick(); });
    B_Desfazer = botao("B_Desfazer", "&Desfazer", "Exclui as Notas Fiscais geradas e volta a situação do Pedido para Aprovado.",
                       [this] { B_DesfazerClick(); });
    b_imprime_nota = botao("b_imprime_nota", "&Nota Fiscal", "", [this] { b_imprime_notaClick(); });
    b_imprime_boleto = botao("b_imprime_boleto", "&Boleto", "", [this] { b_imprime_boletoClick(); });
    b_imprime_duplicata = botao("b_imprime_duplicata", "&Duplicata", "", [this] { b_imprime_duplicataClick(); });
    b_Selecionar = botao("b_Selecionar", "Selecionar &Todos", "", [this] { b_SelecionarClick(); });
    // The volumes window edits the current note, so an empty list is left alone.
    b_volumes = botao("b_volumes", "&Alterar Volumes", "Alterar volumes da nota", [this] {
        if (!Q_Nota_Fiscal->isEmpty())
            F_Nota_Faturada_Volumes->AlteraRegistro(*Q_Nota_Fiscal);
    });
    b_Exportacao_Frete = botao("b_Exportacao_Frete", "Gerar CTRC", "", [this] {
        if (linhasSelecionadas().isEmpty()) {
            ui::information(QString::fromUtf8("ATENÇÃO: É necessário selecionar a(s) nota(s) !"));
            return;
        }
        const auto& j = sales_invoices::Janelas_NotaFaturada();
        // The caption doubles as state: "Gerar CTRC" opens the generation window, and another text
        // opens the options window. The comparison is exact, so a change of wording has to be made
        // here, in the button's creation and in LegendaBotaoFrete together.
        const bool gerar = b_Exportacao_Frete->text() == QLatin1String("Gerar CTRC");
        const auto& janela = gerar ? j.gerarFrete : j.opcoesFrete;
        if (!janela) {
            sales_invoices::JanelaIndisponivel(QString::fromUtf8(gerar ? sales_invoices::kTituloGerarFrete : sales_invoices::kTituloOpcoesFrete));
            return;
        }
        // The window may have given notes their freight, so the caption is worked out again once
        // it returns. The loading is taken from the parameter of Q_Romaneio, which FormShow sets.
        janela(*this);
        if (b_Exportacao_Frete->isVisible())
            b_Exportacao_Frete->setText(sales_invoices::LegendaBotaoFrete(
                sales_invoices::RomaneioTemNotaSemFrete(Database1(), Q_Romaneio->param(QStringLiteral("ROMANEIO")))));
    });
    SpeedButton2 = botao("SpeedButton2", "Alterar Obs", "Alterar Observação", [this] { SpeedButton2Click(); });
    SpeedButton1 = botao("SpeedButton1", "Liberar Notas", "", [this] { SpeedButton1Click(); });
    b_ordem_entrega = botao("b_ordem_entrega", "&Ordem Entrega", "", [this] { b_ordem_entregaClick(); });
    b_Cancelar = botao("b_Cancelar", "&Cancela", "", [this] { b_CancelarClick(); });
    b_receituario = botao("b_receituario", "&Receituário", "", [this] { b_receituarioClick(); });

    NotaFiscal1 = NovoItem(PopupMenu1, QStringLiteral("NotaFiscal1"), QStringLiteral("&Nota Fiscal"), QKeySequence(Qt::ALT | Qt::Key_N), b_imprime_nota);
    NovoItem(PopupMenu1, QStringLiteral("Boleto1"), QStringLiteral("&Boleto"), QKeySequence(Qt::ALT | Qt::Key_B), b_imprime_boleto);
    NovoItem(PopupMenu1, QStringLiteral("Duplicata1"), QStringLiteral("&Duplicata"), QKeySequence(Qt::ALT | Qt::Key_D), b_imprime_duplicata);
    NovoItem(PopupMenu1, QStringLiteral("SelecionarTodos1"), QStringLiteral("Selecionar &Todos"), QKeySequence(Qt::ALT | Qt::Key_T), b_Selecionar);
    NovoItem(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("&Cancela"), QKeySequence(Qt::ALT | Qt::Key_C), b_Cancelar);
    // Add, change and delete act only while their button is enabled and visible.
    auto visivel = [](QToolButton* b) { return [b] { if (b->isVisible() && b->isEnabled()) b->click(); }; };
    Adiciona1 = NovoItem(PopupMenu1, QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert), visivel(b_Adiciona));
    Modifica1 = NovoItem(PopupMenu1, QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QKeySequence(Qt::Key_Return), visivel(b_modifica));
    Exclui2 = NovoItem(PopupMenu1, QStringLiteral("Exclui2"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                       visivel(b_excluir));
    NovoItem(PopupMenu1, QStringLiteral("Legenda1"), QStringLiteral("&Legenda"), QKeySequence(Qt::ALT | Qt::Key_L), std::function<void()>());

    // An alias of the base's MainTable, not a second query: when the base opens or reads its main
    // table, it works on this list of notes.
    Q_Nota_Fiscal = MainTable;
    Q_Nota_Fiscal->setObjectName(QStringLiteral("Q_Nota_Fiscal"));
    Q_Nota_Fiscal->setSql(sales_invoices::SqlNotaFiscal());
    Q_Nota_Fiscal->setUpdateSql(sales_invoices::UpdateNotaFiscal());
    // Changes stay in the cache until they are applied and committed. b_excluirClick depends on
    // this to take back a removed row when the deletion fails halfway.
    Q_Nota_Fiscal->setCachedUpdates(true);
    // The queries run on the main database session and have this window as parent, so Qt deletes
    // them along with it.
    auto consulta = [this](const char* nome, const QString& sql) {
        auto* q = new dataset::Query(&Database1(), this);
        q->setObjectName(QString::fromLatin1(nome));
        q->setSql(sql);
        return q;
    };
    Q_Total = consulta("Q_Total", sales_invoices::SqlTotalRomaneio());
    Q_Peso_Romaneio = consulta("Q_Peso_Romaneio", sales_invoices::SqlPesoRomaneio());
    Q_Parametros = consulta("Q_Parametros", sales_invoices::SqlParametrosFaturada());
    Q_Romaneio = consulta("Q_Romaneio", sales_invoices::SqlRomaneioTransportadora());
    Q_VerificaMarchant = consulta("Q_VerificaMarchant", sales_invoices::SqlVerificaMarchant());
    Q_Imprime_Nota = consulta("Q_Imprime_Nota", sales_invoices::SqlImprimeNota());
    Q_Item_Nota = consulta("Q_Item_Nota", sales_invoices::SqlItemNota());
    Q_Fatura = consulta("Q_Fatura", sales_invoices::SqlFatura());
    Q_Resumo = consulta("Q_Resumo", sales_invoices::SqlResumo());
    Q_Ipi = consulta("Q_Ipi", sales_invoices::SqlIpi());
    // Keeps the print query's text as it stands now, its lines joined with line breaks.
    sql_impressao = Q_Imprime_Nota->sql().join(QLatin1Char('\n'));
    Q_Item_Nota_MetodoC = consulta("Q_Item_Nota_MetodoC", sales_invoices::SqlItemNotaMetodoC());
    Q_Item_Nota_Frig = consulta("Q_Item_Nota_Frig", sales_invoices::SqlItemNotaFrig());
    Q_Item_Nota_Geral = consulta("Q_Item_Nota_Geral", sales_invoices::SqlItemNotaGeral());
    Q_Item_Pedido = consulta("Q_Item_Pedido", sales_invoices::SqlItemPedido());
    Q_TituloNota = consulta("Q_TituloNota", sales_invoices::SqlTituloNota());
    Q_Observacao = consulta("Q_Observacao", sales_invoices::SqlObservacao());
    Q_Observacao_MetodoC = consulta("Q_Observacao_MetodoC", sales_invoices::SqlObservacaoMetodoC());
    Q_ObservacaoMarchant = consulta("Q_ObservacaoMarchant", sales_invoices::SqlObservacaoMarchant());
    Q_PesoNota = consulta("Q_PesoNota", sales_invoices::SqlPesoNota());
    Q_Frete = consulta("Q_Frete", sales_invoices::SqlFrete());
    Q_TipoFrete = consulta("Q_TipoFrete", sales_invoices::SqlTipoFrete());
    Q_Nota_Farinha = consulta("Q_Nota_Farinha", sales_invoices::SqlNotaFarinha());
    Q_PesoFrigorifico = consulta("Q_PesoFrigorifico", sales_invoices::SqlPesoFrigorifico());
    Q_VerificaPauta = consulta("Q_VerificaPauta", sales_invoices::SqlVerificaPauta());
    Q_VerificaReducao = consulta("Q_VerificaReducao", sales_invoices::SqlVerificaReducao());
    Q_Atualiza_Nota = consulta("Q_Atualiza_Nota", sales_invoices::BlocoAtualizaNota());
    Q_Atualiza_NotaC = consulta("Q_Atualiza_NotaC", sales_invoices::BlocoAtualizaNotaC());
    Q_Atualiza_Titulo = consulta("Q_Atualiza_Titulo", sales_invoices::BlocoAtualizaTitulo());
    Q_Exportacao_Frete_Heronde = consulta("Q_Exportacao_Frete_Heronde", sales_invoices::SqlExportacaoFreteHeronde());
    Q_SomaPesoNotas = consulta("Q_SomaPesoNotas", sales_invoices::SqlSomaPesoNotas());
    Q_ManifestoCarga = consulta("Q_ManifestoCarga", sales_invoices::SqlManifestoCargaNotas());
    Q_Empresa = consulta("Q_Empresa", sales_invoices::SqlEmpresasFrigorifico());
    Q_PesquisaEmpresa = consulta("Q_PesquisaEmpresa", sales_invoices::SqlPesquisaEmpresa());
    criaImpressoras();
    F_Nota_Faturada_Volumes = new TF_Nota_Faturada_Volumes(*this);
    Q_Distribuido = consulta("Q_Distribuido", sales_invoices::SqlDistribuido());

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);
    Modelo = new ui::GridModel(Q_Nota_Fiscal, this);
    // Appends to the model, so the order of these calls decides the positions that the kColuna
    // constants refer to.
    auto coluna = [&](const char* campo, const char* titulo, bool somenteLeitura, int largura, const char* formato = "") {
        Modelo->addColumn({.fieldName = QString::fromLatin1(campo), .title = QString::fromUtf8(titulo), .readOnly = somenteLeitura,
                           .width = largura, .displayFormat = QString::fromLatin1(formato)});
    };
    coluna("NUMERO_PEDIDO", "Pedido", true, 60);
    coluna("SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", false, 60);
    coluna("NOTA_SAIDA", "Nota Fiscal", true, 70);
    coluna("CODIGO_CLIENTE", "Cliente", true, 60);
    coluna("RAZAO_SOCIAL", "Razão Social", true, 225);
    coluna("NOME_FANTAZIA", "Fantasia", true, 0);
    coluna("VALOR_TOTAL", "Valor", true, 90);
    coluna("DESCRICAO_SITUACAO", "Situação", true, 75);
    coluna("BOLETO", "Boleto", false, 50);
    coluna("DUPLICATA", "Duplicata", false, 60);
    coluna("SELO_FISCAL_NUMERO", "Selo Fiscal", false, 70);
    Modelo->column(Modelo->columnOf(QStringLiteral("SELO_FISCAL_NUMERO"))).editMask = QStringLiteral("0000000 0");
    coluna("SELO_FISCAL_DIGITO", "Díg.", false, 35);
    coluna("SELO_FISCAL_SERIE", "Serie", false, 40);
    coluna("DATA_EMISSAO", "Emissão", false, 75, "dd/mm/yyyy");
    coluna("DATA_SAIDA", "Saída", false, 75, "dd/mm/yyyy");
    DBGrid1 = new ui::DataGrid(Modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Whole rows and multiple selection are needed by linhasSelecionadas: the release, freight and
    // duplicata actions work on the selected rows, not just on the current one.
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->applyWidths();
    // Starting state only; FormShow decides between the corporate name and the trade name
    // according to the company's branch.
    DBGrid1->view()->setColumnHidden(kColunaFantasia, true);
    Grid = DBGrid1;
    corpo->addWidget(DBGrid1, 1);
    LigaCliqueTitulo(DBGrid1);
    // Colours the whole row, since the column argument is ignored. A selected row gets white text
    // instead of its situation colour, which would be hard to read on the highlight.
    Modelo->foreground = [this](int linha, int) -> std::optional<QColor> {
        if (DBGrid1->view()->selectionModel()->isRowSelected(linha, QModelIndex()))
            return QColor(Qt::white);
        return CorSituacao(Q_Nota_Fiscal->valueAt(linha, QStringLiteral("SITUACAO")).toString());
    };
    // A double click obeys the same condition as the Enter item of the menu: the change button has
    // to be both visible and enabled.
    connect(DBGrid1->view(), &QTableView::doubleClicked, this, ui::guarded([this] {
                if (b_modifica->isEnabled() && b_modifica->isVisible())
                    b_modificaClick();
            }));

    auto* rodape = new QHBoxLayout;
    Legenda = new QLabel(Corpo);
    Legenda->setObjectName(QStringLiteral("Legenda"));
    QStringList legenda{QStringLiteral("  Legenda:")};
    // The legend takes its colours from CorSituacao, the same function the grid uses, so the two
    // cannot drift apart. "I" has no branch there and comes out in the default black.
    for (const char* s : {"G", "I", "C", "R"}) {
        const QString letra = QString::fromLatin1(s);
        const QString texto = letra == QLatin1String("G") ? QStringLiteral("Gerada")
                              : letra == QLatin1String("I") ? QStringLiteral("Impressa")
                              : letra == QLatin1String("C") ? QStringLiteral("Cancelada")
                                                            : QStringLiteral("Denegada");
        legenda << QStringLiteral("<span style=\"color:%1\">%2</span>").arg(CorSituacao(letra).name(), texto);
    }
    Legenda->setText(legenda.join(QLatin1Char(' ')));
    Label3 = new QLabel(Corpo);
    Label3->setObjectName(QStringLiteral("Label3"));
    DBText1 = new QLabel(Corpo);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    Label4 = new QLabel(Corpo);
    Label4->setObjectName(QStringLiteral("Label4"));
    rodape->addWidget(Legenda);
    rodape->addStretch(1);
    rodape->addWidget(new QLabel(QStringLiteral("Quantidade"), Corpo));
    rodape->addWidget(Label3);
    rodape->addWidget(new QLabel(QStringLiteral("Peso Total"), Corpo));
    rodape->addWidget(DBText1);
    rodape->addWidget(new QLabel(QStringLiteral("Valor Total"), Corpo));
    rodape->addWidget(Label4);
    corpo->addLayout(rodape);

    // The handler slot holds one function, so the base's after-open step is called from inside
    // this one. The formats are set on open, when the fields exist, and a field the query lacks is
    // skipped.
    Q_Nota_Fiscal->afterOpen = [this](dataset::Query& q) {
        MainTableAfterOpen();
        for (const char* c : {"VALOR_TOTAL", "FRETE", "QUANTIDADE_VOLUMES", "PESO_BRUTO", "PESO_LIQUIDO", "TOTAL_PRODUTOS"})
            if (auto* f = q.findField(QString::fromLatin1(c)))
                f->displayFormat = QStringLiteral(",0.00");
    };
    Q_Nota_Fiscal->afterScroll = [this](dataset::Query&) { Q_Nota_FiscalAfterScroll(); };
    Q_Nota_Fiscal->afterInsert = [this](dataset::Query& q) { Q_Nota_FiscalAfterInsert(q); };
    Q_Nota_Fiscal->beforePost = [this](dataset::Query& q) { Q_Nota_FiscalBeforePost(q); };
    // Runs after a row is posted into the cache. The log line is written first, while the note's
    // fields can still be read.
    Q_Nota_Fiscal->afterPost = [this](dataset::Query& q) {
        log(QStringLiteral("(Gravação) -  Nota Saída: %1 - Valor Total: %2 - Usuário: %3 - Data: %4")
                .arg(q.fieldByName(QStringLiteral("NOTA_SAIDA")).asString(), q.fieldByName(QStringLiteral("VALOR_TOTAL")).asString(),
                     UsuarioAtual(), DataServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))),
            QStringLiteral("update"));
        // A row posted without a note number is not kept: it is removed again before the cache is
        // committed.
        if (q.fieldByName(QStringLiteral("NOTA_SAIDA")).isNull())
            q.remove();
        q.commitUpdates();
    };
    // Comes last, so that it receives a window whose buttons, queries and handlers are already in
    // place.
    sales_invoices::CriaFaturamentoNotaSaida(*this);
}

// The destructor's body runs before the members are destroyed, so FormDestroy can still use them.
TF_Nota_Faturada::~TF_Nota_Faturada() { FormDestroy(); }


// One colour per situation letter, shared by grid and legend: "G" green, "C" grey, "R" teal. "I",
// an empty text and unknown letters fall through to black.
QColor TF_Nota_Faturada::CorSituacao(const QString& s) const
{
    if (s == QLatin1String("G"))
        return QColor(0, 128, 0);
    if (s == QLatin1String("C"))
        return QColor(128, 128, 128);
    if (s == QLatin1String("R"))
        return QColor(29, 158, 165);
    return QColor(Qt::black);
}

// Branch of activity of the current note's company. With the list closed or empty there is no row
// to read, so the company of the current loading answers instead; callers therefore need no check
// of their own.
QString TF_Nota_Faturada::ramoNota() const
{
    if (!Q_Nota_Fiscal->isActive() || Q_Nota_Fiscal->isEmpty())
        return RamoAtividade(carregamento().CODIGO_EMPRESA.toDouble());
    return RamoAtividade(Q_Nota_Fiscal->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
}

// True when the loading has a dealer code above zero or is marked "C" in DISTRIBUIR. An empty
// dealer code converts to 0 and does not count. The answer selects the duplicata SQL in FormShow
// and is passed on to the deletion and to the boleto printing.
bool TF_Nota_Faturada::revendaOuDistribuida() const
{
    const CarregamentoAtual c = carregamento();
    return c.MARCHANT.toDouble() > 0 || c.DISTRIBUIR.toString() == QLatin1String("C");
}

void TF_Nota_Faturada::log(const QString& texto, const QString& acao) { GravaLog(texto, acao, QStringLiteral("F_Nota_Faturada")); }

// Reloads the notes and the total for a loading. It refreshes the data of Q_Total but not the
// labels in the footer, which mostraTotais writes.
void TF_Nota_Faturada::Ativa_Query(const QVariant& sequencialRomaneio)
{
    // The key has to be read before the close, which takes the current row away. On a closed or
    // empty list it stays null and no search is made after the reopening.
    const QVariant atual = Q_Nota_Fiscal->isActive() && !Q_Nota_Fiscal->isEmpty()
                               ? Q_Nota_Fiscal->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value()
                               : QVariant();
    Q_Nota_Fiscal->close();
    Q_Nota_Fiscal->setParam(QStringLiteral("ROMANEIO"), sequencialRomaneio, db::FieldType::Float);
    Q_Nota_Fiscal->open();
    if (!atual.isNull())
        Q_Nota_Fiscal->locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), atual);
    Q_Total->close();
    Q_Total->setParam(QStringLiteral("ROMANEIO"), sequencialRomaneio, db::FieldType::Float);
    Q_Total->open();
}

// Reads the weight of the current loading from the database again and shows it with three
// decimals, so 1234.5 appears as "1.234,500". It is called after changes to the notes, because
// Ativa_Query does not reload this query.
void TF_Nota_Faturada::CalculaPeso()
{
    Q_Peso_Romaneio->close();
    Q_Peso_Romaneio->setParam(QStringLiteral("ROMANEIO"), carregamento().SEQUENCIAL_ROMANEIO, db::FieldType::Float);
    Q_Peso_Romaneio->open();
    DBText1->setText(QLocale(QLocale::Portuguese, QLocale::Brazil)
                         .toString(Q_Peso_Romaneio->fieldByName(QStringLiteral("PESO")).asFloat(), 'f', 3));
}

// The quantity is the LINHA value of the row the query stands on, so the cursor's position matters
// when this is called; B_DesfazerClick goes to the last row first. An empty list shows 0 without
// reading a row. Q_Total must already be open.
void TF_Nota_Faturada::mostraTotais()
{
    Label3->setText(Q_Nota_Fiscal->isEmpty() ? QStringLiteral("0") : Q_Nota_Fiscal->fieldByName(QStringLiteral("LINHA")).asString());
    Label4->setText(valorTexto(Q_Total->fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat()));
}

// Prepares the window in a fixed order: configuration and parameters, then the list with its first
// pass of button states, then the settings that override that pass. Moving one of the later steps
// ahead of the scroll pass would let the pass undo it.
void TF_Nota_Faturada::FormShow()
{
    // One copy serves the whole method, so the queries below are opened for the same loading.
    const CarregamentoAtual c = carregamento();
    // The base's show opens the list: on the current loading.
    Q_Nota_Fiscal->setParam(QStringLiteral("ROMANEIO"), c.SEQUENCIAL_ROMANEIO, db::FieldType::Float);
    TF_EntryGrid2::FormShow();
    const db::Result nfe = Database1().execute(
        QStringLiteral("SELECT /*PRG#4492*/ UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
        param({{"EMPRESA", EmpresaAtual()}}));
    // Without a parameter row for the company the three flags keep the values they had. Taken
    // together, all equal to 1, they hide the release button here and block b_CancelarClick.
    if (nfe.rowCount() > 0) {
        utiliza_nfe = nfe.value(0, 0).toInt();
        tipo_ambiente = nfe.value(0, 1).toInt();
        tipo_emissor = nfe.value(0, 2).toInt();
    }
    // Closes the way for inserts: Q_Nota_FiscalAfterInsert aborts unless this is 1, which
    // b_AdicionaClick sets just before it opens the editor.
    novo_registro = 0;
    controla_formulario = BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("controla_formulario"))).toDouble();
    forma_faturamento = BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("forma_faturamento"))).toString();
    setWindowTitle(QStringLiteral("Notas Faturadas  -  Romaneio: ") + c.SEQUENCIAL_ROMANEIO.toString());

    // Has to be opened before the seal setting is read below. It goes by the company selected in
    // the invoicing window, not by the one used for the electronic note flags above.
    Q_Parametros->close();
    Q_Parametros->setParam(QStringLiteral("EMPRESA"), F_Faturamento() ? F_Faturamento()->empresaSelecionada() : QVariant(),
                           db::FieldType::Float);
    Q_Parametros->open();
    const bool selo = Q_Parametros->fieldByName(QStringLiteral("UTILIZA_SELO_FISCAL")).asInteger() == 1;
    DBGrid1->view()->setColumnHidden(kColunaSelo, !selo);
    // Undoing the invoicing is offered under form "P" alone.
    B_Desfazer->setVisible(forma_faturamento == QLatin1String("P"));
    // Manual invoicing governs buttons and menu items together. The items also check their button
    // when triggered, so hiding a button disables its shortcut as well.
    const bool manual = BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("faturamento_manual"))).toInt() == 1;
    for (QToolButton* b : {b_Adiciona, b_modifica, b_excluir})
        b->setVisible(manual);
    for (QAction* a : {Adiciona1, Modifica1, Exclui2})
        a->setVisible(manual);

    Label3->clear();
    Label4->clear();
    Ativa_Query(c.SEQUENCIAL_ROMANEIO);
    mostraTotais();
    Q_Nota_Fiscal->first();
    // The first note's pass runs here, as the list opens: the steps below have the last word on
    // show (the prescriptions of a printed note only, the deletion of a dealer's loading).
    Q_Nota_FiscalAfterScroll();
    const QString ramo = ramoNota();
    b_volumes->setVisible(ramo == QLatin1String("OUTR"));
    SQL_Exportacao = Q_Exportacao_Frete_Heronde->sql().join(QLatin1Char('\n'));
    SQL_Somas = Q_SomaPesoNotas->sql().join(QLatin1Char('\n'));

    Q_Romaneio->close();
    Q_Romaneio->setParam(QStringLiteral("ROMANEIO"), c.SEQUENCIAL_ROMANEIO, db::FieldType::Float);
    Q_Romaneio->open();
    // Either condition is enough to show the button: the configuration being 1, or the carrier
    // query finding a row for this loading.
    b_Exportacao_Frete->setVisible(BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("EXPORTACAO_FRETE"))).toInt() == 1 ||
                                   !Q_Romaneio->isEmpty());
    if (b_Exportacao_Frete->isVisible())
        b_Exportacao_Frete->setText(sales_invoices::LegendaBotaoFrete(sales_invoices::RomaneioTemNotaSemFrete(Database1(), c.SEQUENCIAL_ROMANEIO)));
    Q_VerificaMarchant->close();
    Q_VerificaMarchant->setParam(QStringLiteral("ROMANEIO"), c.SEQUENCIAL_ROMANEIO, db::FieldType::Float);
    Q_VerificaMarchant->open();

    // Two layouts: outside the RamoFrigorifico branches the grid shows the corporate name and the
    // release button is hidden; inside them the trade name takes its place and further rules apply
    // to adding, deleting and the duplicata SQL.
    if (!sales_invoices::RamoFrigorifico(ramo)) {
        sql_impressao_duplicata = sales_invoices::SqlImpressaoDuplicata();
        DBGrid1->view()->setColumnHidden(kColunaRazaoSocial, false);
        DBGrid1->view()->setColumnWidth(kColunaRazaoSocial, 225);
        DBGrid1->view()->setColumnHidden(kColunaFantasia, true);
        SpeedButton1->setVisible(false);
    } else {
        if (F_Faturamento() && F_Faturamento()->bloqueiaInclusao() == 1)
            b_Adiciona->setEnabled(false);
        DBGrid1->view()->setColumnHidden(kColunaRazaoSocial, true);
        DBGrid1->view()->setColumnHidden(kColunaFantasia, false);
        // The name column gives up some width, 192 instead of 225, when the seal column is shown
        // as well.
        DBGrid1->view()->setColumnWidth(kColunaFantasia, selo ? 192 : 225);
        // Visible when form control is 1 and the three electronic note flags are not all 1. With
        // control 1 and flags 1, 2, 1 the button shows; with 1, 1, 1 it is hidden, and with
        // control 0 it is hidden whatever the flags say.
        SpeedButton1->setVisible(!(controla_formulario != 1 || (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1)));
        // Picks the SQL for printing duplicatas. A loading that is neither a dealer's nor
        // distributed starts with the MetodoC text, replaced below if the dealer check counts
        // something.
        if (!revendaOuDistribuida()) {
            sql_impressao_duplicata = sales_invoices::SqlImpressaoDuplicataMetodoC();
            if (!Q_Nota_Fiscal->isEmpty()) {
                // The check is opened again with the loading stored in the note itself, where the
                // earlier opening used the loading of the invoicing window.
                Q_VerificaMarchant->close();
                Q_VerificaMarchant->setParam(QStringLiteral("ROMANEIO"), Q_Nota_Fiscal->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).value(),
                                             db::FieldType::Float);
                Q_VerificaMarchant->open();
                if (Q_VerificaMarchant->fieldByName(QStringLiteral("QUANTIDADE")).asInteger() > 0)
                    sql_impressao_duplicata = sales_invoices::SqlDuplicataSemTitulo();
            }
        } else {
            sql_impressao_duplicata = sales_invoices::SqlDuplicataMarchant();
            Q_Distribuido->close();
            Q_Distribuido->setParam(QStringLiteral("ROMANEIO"), c.SEQUENCIAL_ROMANEIO, db::FieldType::Float);
            Q_Distribuido->open();
            // Taken from the note the cursor is on, which is the first one after the steps above.
            // An empty list counts as not alterable.
            const bool altera = !Q_Nota_Fiscal->isEmpty() && Q_Nota_Fiscal->fieldByName(QStringLiteral("ALTERAR_NOTA_SAIDA")).asInteger() == 1;
            // With no distributed lots, adding and deleting both follow the note: quantity 0 and
            // ALTERAR_NOTA_SAIDA 1 enable the two buttons. With a quantity of 2, say, adding stays
            // as the scroll pass left it and deleting is enabled if the setting allows it.
            if (Q_Distribuido->fieldByName(QStringLiteral("QUANTIDADE")).asInteger() <= 0) {
                b_Adiciona->setEnabled(altera);
                b_excluir->setEnabled(altera);
            } else if (FaturamentoPermiteExcluirDistribuido() != 0) {
                b_excluir->setEnabled(true);
            }
        }
    }
    CalculaPeso();
    // The right to cancel belongs to the database user of the session. A user without an employee
    // row gets no right.
    const db::Result direito = Database1().execute(
        QStringLiteral("SELECT CANCELAR_PEDIDO FROM TRELM_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)"));
    Permite_Cancelar = direito.rowCount() > 0 && direito.value(0, 0).toInt() == 1;
    // Set again here because the scroll pass above ran before the right was read and worked with
    // the earlier value.
    b_Cancelar->setEnabled(!Q_Nota_Fiscal->isEmpty() &&
                           Q_Nota_Fiscal->fieldByName(QStringLiteral("SITUACAO")).asString() == QLatin1String("I") && Permite_Cancelar);
    // Prescriptions and delivery orders exist for the "AGRI" branch alone. The prescription also
    // needs a note in situation "I" whose order operation is not "R".
    if (ramo != QLatin1String("AGRI")) {
        b_receituario->setVisible(false);
        b_ordem_entrega->setVisible(false);
    } else {
        b_ordem_entrega->setVisible(true);
        b_receituario->setVisible(!Q_Nota_Fiscal->isEmpty() &&
                                  Q_Nota_Fiscal->fieldByName(QStringLiteral("SITUACAO")).asString() == QLatin1String("I") &&
                                  Q_Nota_Fiscal->fieldByName(QStringLiteral("OPERACAO_PEDIDO")).asString() != QLatin1String("R"));
    }
}

// Works in three steps: gather the facts about the row, have BotoesAposMover decide, write the
// result to the buttons. The rules themselves live in that function, so a new rule needs a field
// in the structure and not another condition here.
void TF_Nota_Faturada::Q_Nota_FiscalAfterScroll()
{
    sales_invoices::NotaFaturadaAtual n;
    // The present button states go in together with the row, which lets the decision leave a
    // button as it is.
    sales_invoices::BotoesNotaFaturada b{.alterarObs = SpeedButton2->isEnabled(),
                                          .gradeSomenteLeitura = Modelo->isReadOnly(),
                                          .desfazer = B_Desfazer->isEnabled(),
                                          .frete = b_Exportacao_Frete->isEnabled(),
                                          .adiciona = b_Adiciona->isEnabled(),
                                          .liberar = SpeedButton1->isEnabled(),
                                          .cancela = b_Cancelar->isEnabled(),
                                          .modifica = b_modifica->isEnabled(),
                                          .exclui = b_excluir->isEnabled(),
                                          .notaFiscal = b_imprime_nota->isEnabled(),
                                          .notaFiscalMenu = NotaFiscal1->isEnabled(),
                                          .duplicata = b_imprime_duplicata->isEnabled(),
                                          .receituario = b_receituario->isVisible()};
    n.linhas = Q_Nota_Fiscal->isActive() ? Q_Nota_Fiscal->recordCount() : 0;
    n.controlaFormulario = controla_formulario;
    n.permiteCancelar = Permite_Cancelar;
    // The base's show opens the list before FormShow opens the parameters, so this handler can run
    // while they are still closed; the seal then counts as not used.
    n.utilizaSelo = Q_Parametros->isActive() && Q_Parametros->fieldByName(QStringLiteral("UTILIZA_SELO_FISCAL")).asInteger() == 1;
    n.freteVisivel = b_Exportacao_Frete->isVisible();
    n.bloqueiaInclusao = F_Faturamento() && F_Faturamento()->bloqueiaInclusao() == 1;
    n.revendaOuDistribuida = revendaOuDistribuida();
    // Whether the lot query is open is passed separately, since a count of 0 alone could mean no
    // lots or no lookup made. FormShow opens it for dealer and distributed loadings in the
    // RamoFrigorifico branches.
    n.loteDistribuidoAberto = Q_Distribuido->isActive();
    n.lotesDistribuidos = Q_Distribuido->isActive() ? Q_Distribuido->fieldByName(QStringLiteral("QUANTIDADE")).asInteger() : 0;
    if (n.linhas > 0) {
        auto campo = [this](const char* c) { return Q_Nota_Fiscal->fieldByName(QString::fromLatin1(c)); };
        n.situacao = campo("SITUACAO").asString();
        n.ramo = ramoNota();
        n.operacaoPedido = campo("OPERACAO_PEDIDO").asString();
        n.duplicata = campo("DUPLICATA").asString();
        n.alterarNotaSaida = campo("ALTERAR_NOTA_SAIDA").asInteger();
        // True when this note carries the highest number the query reports, for example 1500
        // against a MAIOR_NOTA of 1500.
        n.maiorNota = campo("NOTA_SAIDA").asFloat() == campo("MAIOR_NOTA").asFloat();
        // This lookup goes to the database while scrolling, so it is limited to rows in situation
        // "G" that may be altered; for the others the flag keeps its default.
        if (n.situacao == QLatin1String("G") && n.alterarNotaSaida == 1)
            n.pedidoComCancelada = Database1()
                                       .execute(sales_invoices::SqlVerificaBExcluir(),
                                                param({{"SEQUENCIAL_PEDIDO", campo("SEQUENCIAL_PEDIDO").value()}}))
                                       .rowCount() > 0;
    } else {
        // With no row there is no situation or order to report; the branch still gets a value,
        // from the loading's company.
        n.ramo = ramoNota();
    }
    b = sales_invoices::BotoesAposMover(n, b);
    SpeedButton2->setEnabled(b.alterarObs);
    Modelo->setReadOnly(b.gradeSomenteLeitura);
    B_Desfazer->setEnabled(b.desfazer);
    b_Exportacao_Frete->setEnabled(b.frete);
    // The caption depends on the loading's notes and not on the row, and asking for it costs a
    // database query, so it is skipped while the button is hidden.
    if (n.freteVisivel)
        b_Exportacao_Frete->setText(
            sales_invoices::LegendaBotaoFrete(sales_invoices::RomaneioTemNotaSemFrete(Database1(), carregamento().SEQUENCIAL_ROMANEIO)));
    b_Adiciona->setEnabled(b.adiciona);
    SpeedButton1->setEnabled(b.liberar);
    b_Cancelar->setEnabled(b.cancela);
    b_modifica->setEnabled(b.modifica);
    b_excluir->setEnabled(b.exclui);
    b_imprime_nota->setEnabled(b.notaFiscal);
    NotaFiscal1->setEnabled(b.notaFiscalMenu);
    b_imprime_duplicata->setEnabled(b.duplicata);
    b_receituario->setVisible(b.receituario);
}

// Fills a new note with its starting values. An insert that did not come through b_AdicionaClick
// finds novo_registro different from 1 and is aborted before anything is filled in.
void TF_Nota_Faturada::Q_Nota_FiscalAfterInsert(dataset::Query& q)
{
    if (novo_registro != 1)
        platform::silentAbort();
    const CarregamentoAtual c = carregamento();
    auto poe = [&q](const char* campo, const QVariant& v) { q.fieldByName(QString::fromLatin1(campo)).setValue(v); };
    // The key is drawn from the sequence at once, so the note has its identity before it is
    // posted.
    poe("SEQUENCIAL_NOTA_SAIDA", ProximoSequencial(TrechoSQL::doPrograma(QStringLiteral("trelm_mat.sq_nota_saida"))));
    poe("SEQUENCIAL_ROMANEIO", c.SEQUENCIAL_ROMANEIO);
    poe("CODIGO_EMPRESA", c.CODIGO_EMPRESA);
    poe("TIPO_FRETE", QStringLiteral("C"));
    poe("ESPECIE", QStringLiteral("NF"));
    // Kept in a variable because the note number below is looked up within the same series. It is
    // null while the parameters are closed.
    const QVariant serie = Q_Parametros->isActive() ? Q_Parametros->fieldByName(QStringLiteral("SERIE")).value() : QVariant();
    poe("SERIE", serie);
    poe("FRETE", 0);
    poe("SITUACAO", QStringLiteral("G"));
    poe("BOLETO", QString::fromUtf8("Não"));
    poe("DUPLICATA", QString::fromUtf8("Não"));
    // Today at midnight, so both dates are stored without a time of day.
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    poe("DATA_EMISSAO", hoje);
    poe("DATA_SAIDA", hoje);
    poe("ALIQUOTA_FRETE", 0);
    // In these branches the number is the highest of the series plus one: 1500 gives 1501, and a
    // series without notes gives 1 through the NVL. In the others NOTA_SAIDA is left empty here.
    if (sales_invoices::RamoFrigorifico(RamoAtividade(c.CODIGO_EMPRESA.toDouble()))) {
        const db::Result maior = Database1().execute(
            QStringLiteral("SELECT /*PRG#4492*/ NVL(MAX(NOTA_SAIDA), 0) + 1 FROM TRELM_MAT.NOTA_SAIDA WHERE SERIE = :SERIE"),
            param({{"SERIE", serie}}));
        poe("NOTA_SAIDA", maior.value(0, 0));
        poe("SEQUENCIAL_TRANSPORTADORA", BuscaCampo("TRELM_VEN.PARAMETROS", "SEQUENCIAL_TRANSPORTADORA", "CODIGO_EMPRESA", "", c.CODIGO_EMPRESA));
        // Order 0 stands for a note without an order, and the loading check in
        // Q_Nota_FiscalBeforePost lets it pass.
        poe("SEQUENCIAL_PEDIDO", 0);
        poe("ESPECIE_VOLUMES", QStringLiteral("CARNE BOVINA"));
    }
}

// Derives the charging flags, then checks the seal, the payment condition and the order. A refusal
// shows a message and aborts, so the row is not posted; values already set by the earlier steps
// remain in the record being edited.
void TF_Nota_Faturada::Q_Nota_FiscalBeforePost(dataset::Query& q)
{
    auto campo = [&q](const char* c) -> dataset::Field& { return q.fieldByName(QString::fromLatin1(c)); };
    const QVariant pedido = campo("SEQUENCIAL_PEDIDO").value();
    const db::Result especie = Database1().execute(
        QStringLiteral("SELECT EC.TIPO FROM TRELM_VEN.PEDIDO P JOIN TRELM_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
                       " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO"),
        param({{"PEDIDO", pedido}}));
    // Type "CO" marks the boleto and "CA" the duplicata. Another type, or an order that is not
    // found, sets both to "Não". The two fields are overwritten on each post, whatever was typed
    // in the grid.
    const QString tipo = especie.rowCount() > 0 ? especie.value(0, 0).toString() : QString();
    campo("BOLETO").setValue(tipo == QLatin1String("CO") ? QStringLiteral("Sim") : QString::fromUtf8("Não"));
    campo("DUPLICATA").setValue(tipo == QLatin1String("CA") ? QStringLiteral("Sim") : QString::fromUtf8("Não"));
    const bool selo = Q_Parametros->isActive() && Q_Parametros->fieldByName(QStringLiteral("UTILIZA_SELO_FISCAL")).asInteger() == 1;
    // Checked on a change, not on an insert, and when a seal is filled in. Only notes in situation
    // "I" count as a clash, and the note's own key is excluded so that it does not collide with
    // itself.
    if (selo && q.state() == dataset::State::Edit && !campo("SELO_FISCAL").isNull() &&
        Database1()
                .execute(QStringLiteral("SELECT 1 FROM TRELM_MAT.NOTA_SAIDA WHERE SELO_FISCAL = :SELO AND SITUACAO = 'I'\n"
                                        "   AND SEQUENCIAL_NOTA_SAIDA <> :NOTA"),
                         param({{"SELO", campo("SELO_FISCAL").value()}, {"NOTA", campo("SEQUENCIAL_NOTA_SAIDA").value()}}))
                .rowCount() > 0) {
        ui::information(QString::fromUtf8("Este número de Selo Fiscal já foi impresso em outra nota! Informe o número correto! "));
        platform::silentAbort();
    }
    // A dealer's own order (its representative is the customer's entity under a commission of
    // composition "R") takes the condition typed in the editor when the note has none.
    const QVariant condicao = campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value();
    // The condition comes from the editor's text, where blank and "0" both mean nothing was typed.
    // On the note's side null and 0 both count as having no condition, so a condition already
    // chosen is not replaced.
    const QString codigoCondicao = condicao_editor.trimmed();
    if ((condicao.isNull() || condicao.toDouble() == 0) && !codigoCondicao.isEmpty() && codigoCondicao != QLatin1String("0") &&
        Database1()
                .execute(QStringLiteral("SELECT 1 FROM TRELM_VEN.PEDIDO P\n"
                                        "  JOIN TRELM_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
                                        "  JOIN TRELM_PEC.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO AND TC.COMPOSICAO = 'R'\n"
                                        "  JOIN TRELM_FIN.CLIENTE C ON C.ID_ENTIDADE = RP.ID_ENTIDADE\n"
                                        " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND C.CODIGO_CLIENTE = :CLIENTE"),
                         param({{"PEDIDO", pedido}, {"CLIENTE", campo("CODIGO_CLIENTE").value()}}))
                .rowCount() > 0) {
        // The user types a code while the note stores a key, hence the translation. An unknown
        // code leaves the field as it was, without a message.
        const db::Result r = Database1().execute(
            QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM TRELM_VEN.CONDICAO_PAGAMENTO WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO"),
            db::Params().set(QStringLiteral("CODIGO"), codigoCondicao.toDouble(), db::FieldType::Float));
        if (r.rowCount() > 0)
            campo("SEQUENCIAL_CONDICAO_PAGAMENTO").setValue(r.value(0, 0));
    }
    // The order must belong to the loading being invoiced. A null or zero order is skipped, since
    // such a note has no order to compare.
    if (!pedido.isNull() && pedido.toDouble() != 0 &&
        Database1()
                .execute(QStringLiteral("SELECT 1 FROM TRELM_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                         param({{"PEDIDO", pedido}, {"ROMANEIO", carregamento().SEQUENCIAL_ROMANEIO}}))
                .rowCount() == 0) {
        ui::information(QString::fromUtf8("O Pedido digitado não consta no Romaneio a ser Faturado !"));
        platform::silentAbort();
    }
}

// The editor is a function registered from elsewhere, so it is tested before use; without it the
// user gets a message and neither the log nor the insert flag is touched.
void TF_Nota_Faturada::b_AdicionaClick()
{
    const auto& editor = sales_invoices::Janelas_NotaFaturada().faturamentoNotaSaida;
    if (!editor) {
        sales_invoices::JanelaIndisponivel(QString::fromUtf8(sales_invoices::kTituloFaturamentoNotaSaida));
        return;
    }
    log(QStringLiteral("(Inclusão) - Usuário: %1 - Data: %2").arg(UsuarioAtual(), DataServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))),
        QStringLiteral("insert"));
    // Must precede the editor: its insert would otherwise be aborted by Q_Nota_FiscalAfterInsert.
    novo_registro = 1;
    editor(*this, *Q_Nota_Fiscal, sales_invoices::ModoEditorNota::Novo);
    // Reloads from the database whether or not the user saved, so the grid shows what was stored.
    Ativa_Query(carregamento().SEQUENCIAL_ROMANEIO);
    CalculaPeso();
}

void TF_Nota_Faturada::b_modificaClick()
{
    if (Q_Nota_Fiscal->isEmpty())
        return;
    const auto& editor = sales_invoices::Janelas_NotaFaturada().faturamentoNotaSaida;
    if (!editor) {
        sales_invoices::JanelaIndisponivel(QString::fromUtf8(sales_invoices::kTituloFaturamentoNotaSaida));
        return;
    }
    // The log is written before the editor opens and holds the number and total as they were
    // before the change.
    log(QStringLiteral("(Alteração) - Nota Saída: %1 - Valor Total: %2 - Usuário: %3 - Data: %4")
            .arg(Q_Nota_Fiscal->fieldByName(QStringLiteral("NOTA_SAIDA")).asString(),
                 Q_Nota_Fiscal->fieldByName(QStringLiteral("VALOR_TOTAL")).asString(), UsuarioAtual(),
                 DataServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))),
        QStringLiteral("update"));
    editor(*this, *Q_Nota_Fiscal, sales_invoices::ModoEditorNota::Altera);
    Ativa_Query(carregamento().SEQUENCIAL_ROMANEIO);
    // Follows the reload on purpose: the scroll handler also writes the state of b_Adiciona, so
    // the block has to be applied after it.
    if (sales_invoices::RamoFrigorifico(ramoNota()) && F_Faturamento() && F_Faturamento()->bloqueiaInclusao() == 1)
        b_Adiciona->setEnabled(false);
    CalculaPeso();
}

void TF_Nota_Faturada::b_excluirClick()
{
    if (Q_Nota_Fiscal->isEmpty())
        return;
    log(QStringLiteral("(Exclusão) - Nota Saída: %1 - Usuário: %2 - Data: %3")
            .arg(Q_Nota_Fiscal->fieldByName(QStringLiteral("NOTA_SAIDA")).asString(), UsuarioAtual(),
                 DataServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))),
        QStringLiteral("delete"));
    // Read while the row still exists; the removal below takes it out of the query, but the
    // deletion routine needs the key throughout.
    numero_nota = Q_Nota_Fiscal->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value();
    if (!ui::confirm(QStringLiteral("Deseja excluir registro?")))
        return;
    // Worked out before the deletion, because ramoNota reads the current row, and afterwards that
    // would be a different note or none.
    const bool frigorifico = sales_invoices::RamoFrigorifico(ramoNota());
    try {
        // The removal from the grid's query is handed over as a callback, so the routine decides
        // at which point among its own steps the note's row goes.
        sales_invoices::ExcluiNotaFaturada(Database1(), numero_nota, carregamento().SEQUENCIAL_ROMANEIO, frigorifico, revendaOuDistribuida(),
                                           [this] {
                                               Q_Nota_Fiscal->remove();
                                               Q_Nota_Fiscal->applyUpdates();
                                           });
    } catch (...) {
        // Drops the pending removal, so the note comes back in the list, and lets the error travel
        // on to the caller.
        Q_Nota_Fiscal->cancelUpdates();
        throw;
    }
    // Reached after a successful deletion only. It clears the cache, so the applied removal is not
    // held as pending any longer.
    Q_Nota_Fiscal->commitUpdates();
    if (frigorifico && F_Faturamento() && F_Faturamento()->bloqueiaInclusao() == 1)
        b_Adiciona->setEnabled(false);
    CalculaPeso();
}

// Returns zero-based row numbers, which valueAt accepts without moving the cursor. A row counts
// when it is selected across its full width, which the grid's row selection mode provides.
QList<int> TF_Nota_Faturada::linhasSelecionadas() const
{
    QList<int> r;
    for (const QModelIndex& i : DBGrid1->view()->selectionModel()->selectedRows())
        r << i.row();
    return r;
}

// Asks for more than a selection: the query's current record must be in it too. On refusal it
// tells the user, puts the focus on the grid and returns false, so the caller just returns.
bool TF_Nota_Faturada::exigeSelecao(const QString& mensagem)
{
    const QList<int> linhas = linhasSelecionadas();
    if (linhas.isEmpty() || !linhas.contains(Q_Nota_Fiscal->recNo())) {
        ui::information(mensagem);
        DBGrid1->view()->setFocus();
        return false;
    }
    return true;
}

void TF_Nota_Faturada::SpeedButton1Click()
{
    if (!exigeSelecao(QString::fromUtf8("ATENÇÃO: É necessário selecionar a(s) nota(s) !")))
        return;
    // List 0 is shared with other routines, so it is emptied first; keys left by an earlier use
    // would otherwise be released too.
    LimpaClausulaIn(0);
    for (int linha : linhasSelecionadas())
        InsereClausulaIn(0, Q_Nota_Fiscal->valueAt(linha, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
    if (!ui::confirm(QString::fromUtf8("Deseja liberar as Notas Selecionadas para uma nova impressão? ")))
        return;
    // Takes no notes as an argument: it works from list 0, which therefore has to be filled before
    // this call.
    sales_invoices::LiberaNotasChave0(Database1());
    ui::information(QString::fromUtf8("Processo concluído com sucesso!"));
    Ativa_Query(carregamento().SEQUENCIAL_ROMANEIO);
}

void TF_Nota_Faturada::B_DesfazerClick()
{
    if (!ui::confirm(QStringLiteral("Deseja desfazer faturamento?")))
        return;
    // The loading is undone as a whole, whatever rows are selected. The current note's order goes
    // along, or null when the list is empty.
    sales_invoices::DesfazFaturamento(Database1(), carregamento().SEQUENCIAL_ROMANEIO,
                                      Q_Nota_Fiscal->isEmpty() ? QVariant() : Q_Nota_Fiscal->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value());
    ui::information(QString::fromUtf8("Processamento Concluído!"));
    Ativa_Query(carregamento().SEQUENCIAL_ROMANEIO);
    // Goes to the last row before the totals, since the quantity shown is the LINHA of the current
    // row.
    Q_Nota_Fiscal->last();
    mostraTotais();
}

void TF_Nota_Faturada::b_CancelarClick()
{
    if (Q_Nota_Fiscal->isEmpty())
        return;
    // With the three flags at 1 the cancellation belongs to the separate emitter and is refused
    // here before it is logged. A single different value, such as environment 2, lets it go on.
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1) {
        ui::information(QString::fromUtf8("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Trelm."));
        return;
    }
    log(QStringLiteral("(Cancelamento) - Nota Saída: %1 - Usuário: %2 - Data: %3")
            .arg(Q_Nota_Fiscal->fieldByName(QStringLiteral("NOTA_SAIDA")).asString(), UsuarioAtual(),
                 DataServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))),
        QStringLiteral("update"));
    {
        // The inner block destroys the dialog before the list is reopened, so it does not outlive
        // the rows it was opened on.
        TF_Nota_Fiscal_Cancela dialogo(*this);
        ui::showModal(dialogo);
    }
    Ativa_Query(carregamento().SEQUENCIAL_ROMANEIO);
    CalculaPeso();
}

void TF_Nota_Faturada::SpeedButton2Click()
{
    TF_AtualizaObservacaoNota dialogo(*this);
    ui::showModal(dialogo);
}

// Prints the selected notes. The keys reach the print routine through shared lists and members of
// this window, not as arguments, so they have to be set before the routine is called.
void TF_Nota_Faturada::b_imprime_duplicataClick()
{
    const QList<int> linhas = linhasSelecionadas();
    if (linhas.isEmpty()) {
        ui::information(QString::fromUtf8("ATENÇÃO: É necessário selecionar a(s) duplicata(s) !"));
        return;
    }
    // Both lists are emptied even though list 0 is refilled in one case only; old keys must not
    // reach the routine in the other case.
    LimpaClausulaIn(1);
    LimpaClausulaIn(0);
    clausula_in.clear();
    const bool variante = sales_invoices::RamoFrigorifico(ramoNota());
    QStringList ids;
    for (int linha : linhas) {
        const QVariant id = Q_Nota_Fiscal->valueAt(linha, QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
        InsereClausulaIn(1, id);
        // List 1 gets the keys in both cases. RamoFrigorifico branches also fill list 0 and leave
        // clausula_in empty; the others get the keys as text, so notes 101 and 102 become
        // "101,102".
        if (variante)
            InsereClausulaIn(0, id);
        else
            ids << id.toString();
    }
    clausula_in = ids.join(QLatin1Char(','));
    // Reset for each print run, so a check made for earlier notes does not count for these.
    VerificouCondEspeciais = false;
    sales_invoices::ImprimeRotinaConfig(QStringLiteral("imprime_duplicata"), this,
                                        QString::fromUtf8("Não foi possível executar a impressão da(s) duplicata(s)!"));
}

// Prints for the whole loading and ignores the selection, which is why clausula_in is cleared of
// keys from an earlier duplicata run. The company is that of the current note, or null when the
// list is closed or empty.
void TF_Nota_Faturada::b_imprime_boletoClick()
{
    clausula_in.clear();
    const QVariant empresa = Q_Nota_Fiscal->isActive() && !Q_Nota_Fiscal->isEmpty()
                                 ? Q_Nota_Fiscal->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()
                                 : QVariant();
    sales_invoices::ImprimeBoletosRomaneio(this, empresa, carregamento().SEQUENCIAL_ROMANEIO, revendaOuDistribuida());
}

void TF_Nota_Faturada::b_SelecionarClick()
{
    // The grid follows the query's row by making it current, which would take the selection of
    // the other rows away: go to the first row before selecting them all.
    if (Q_Nota_Fiscal->isActive())
        Q_Nota_Fiscal->first();
    // Gives linhasSelecionadas the complete list, with the current record included, as
    // exigeSelecao demands.
    DBGrid1->view()->selectAll();
}

} // namespace trelm
