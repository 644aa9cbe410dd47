#include "receivables/U_Titulo_Receber_Novo.h"

#include "receivables/JanelasTituloReceber.h"

#include "framework/reports/U_Preview.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/WaitCursor.h"
#include "receivables/ConsultasTituloReceber.h"
#include "receivables/ExportacaoTituloReceber.h"
#include "receivables/ListagemTituloReceber.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace trelm {

namespace {

// The "..." button drawn at the right of a cell of the rows `mostra` accepts; a click on it runs
// `clica` for that row.
class BotaoInconsistencias : public QStyledItemDelegate {
public:
    BotaoInconsistencias(std::function<bool(int)> mostra, std::function<void(int)> clica, QObject* pai)
        : QStyledItemDelegate(pai), mostra_(std::move(mostra)), clica_(std::move(clica))
    {
    }
    static QRect area(const QRect& celula) { return QRect(celula.right() - 17, celula.top() + 1, 17, celula.height() - 2); }
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::paint(p, opcao, indice);
        if (!mostra_(indice.row()))
            return;
        QStyleOptionButton b;
        b.rect = area(opcao.rect);
        b.text = QStringLiteral("...");
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        const QWidget* w = opcao.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &b, p, w);
    }
    bool editorEvent(QEvent* e, QAbstractItemModel* m, const QStyleOptionViewItem& opcao, const QModelIndex& indice) override
    {
        if (e->type() == QEvent::MouseButtonRelease && mostra_(indice.row())
            && area(opcao.rect).contains(static_cast<QMouseEvent*>(e)->position().toPoint())) {
            clica_(indice.row());
            return true;
        }
        return QStyledItemDelegate::editorEvent(e, m, opcao, indice);
    }

private:
    std::function<bool(int)> mostra_;
    std::function<void(int)> clica_;
};


QCheckBox* caixa(QWidget* pai, const char* nome, const char* texto)
{
    auto* c = new QCheckBox(QString::fromUtf8(texto), pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QRadioButton* radio(QWidget* pai, const char* nome, const char* texto)
{
    auto* r = new QRadioButton(QString::fromUtf8(texto), pai);
    r->setObjectName(QString::fromLatin1(nome));
    return r;
}

QString sn(QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }

// The list's current title for the slip dialogs.
class ListaBoletosJanela final : public bank_slips::ListaTitulosReceber {
public:
    ListaBoletosJanela(dataset::Query& titulos, TF_Titulo_Receber_Novo& lista)
        : titulos_(titulos)
        , lista_(lista)
    {
    }
    void InsereInconsistencia(double sequencial_titulo_receber, const QString& msg) override
    {
        lista_.InsereInconsistencia(msg, sequencial_titulo_receber);
    }
    QVariant TituloAtual(const QString& coluna) const override
    {
        if (!titulos_.isActive() || titulos_.isEmpty())
            return {};
        const auto* f = titulos_.findField(coluna);
        return f ? f->value() : QVariant();
    }

private:
    dataset::Query& titulos_;
    TF_Titulo_Receber_Novo& lista_;
};

} // namespace

TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(QWidget* parent)
    : TF_EntryGrid2(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo"));
    setWindowTitle(QString::fromUtf8("Títulos a Receber"));
    // Created while the invoiced-notes window exists: the titles are linked to its current note;
    // while its invoicing editor exists, titles of origin "F" are welcome.
    Estado.notaFaturada = receivables::NotaFaturada();
    Estado.faturamentoNotaSaida = receivables::FaturamentoNotaSaida();
    resize(1150, 640);

    b_exportar = NovoBotao(ToolBar1, QStringLiteral("b_exportar"), QStringLiteral("E&xportar"), QStringLiteral("Exportar"),
                           [this] { b_exportarClick(); });
    b_Boleto = NovoBotao(ToolBar1, QStringLiteral("b_Boleto"), QStringLiteral("&Boleto"), QStringLiteral("Boleto"),
                         [this] { b_BoletoClick(); });
    b_SelecionarTodos = NovoBotao(ToolBar1, QStringLiteral("b_SelecionarTodos"), QStringLiteral("Todos"),
                                  QStringLiteral("Selecionar Todos"), [this] { MarcaSelecao(1); });
    b_DesmarcarTodos = NovoBotao(ToolBar1, QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Nenhum"),
                                 QStringLiteral("Desmarcar Todos"), [this] { MarcaSelecao(0); });
    b_InverterSelecao = NovoBotao(ToolBar1, QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter"),
                                  QString::fromUtf8("Inverter Seleção"), [this] { MarcaSelecao(2); });
    b_reabertura = NovoBotao(ToolBar1, QStringLiteral("b_reabertura"), QStringLiteral("&Reabertura"), QStringLiteral("Reabertura"),
                             [this] { b_reaberturaClick(); });
    b_reabertura->setVisible(false);
    b_reabertura->setEnabled(false);
    NovoItem(PopupMenu1, QStringLiteral("Exportar1"), QStringLiteral("Exportar"), QKeySequence(), b_exportar);

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);
    auto* topo = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Empresa"), Corpo);
    DBLookupComboBox1 = new QComboBox(Corpo);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(280);
    rotulo->setBuddy(DBLookupComboBox1);
    CheckBox1 = caixa(Corpo, "CheckBox1", "Abertos");
    CheckBox2 = caixa(Corpo, "CheckBox2", "Liquidados");
    CheckBox3 = caixa(Corpo, "CheckBox3", "Vencidos");
    CheckBox1->setChecked(true);
    ToggleSwitchFiltros = caixa(Corpo, "ToggleSwitchFiltros", "Opções de filtragem");
    topo->addWidget(rotulo);
    topo->addWidget(DBLookupComboBox1);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, CheckBox2, CheckBox3})
        topo->addWidget(w);
    topo->addStretch(1);
    topo->addWidget(ToggleSwitchFiltros);
    corpo->addLayout(topo);

    auto* grupo = new QGroupBox(QStringLiteral("Pesquisa"), Corpo);
    auto* linha = new QHBoxLayout(grupo);
    ComboBox1 = new QComboBox(grupo);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (const auto& c : receivables::CamposPesquisaTitulo())
        ComboBox1->addItem(QString::fromUtf8(c.item));
    ComboBox2 = new QComboBox(grupo);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Edit1 = new QLineEdit(grupo);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    DataInicial = new QDateEdit(grupo);
    DataInicial->setObjectName(QStringLiteral("DataInicial"));
    DataFinal = new QDateEdit(grupo);
    DataFinal->setObjectName(QStringLiteral("DataFinal"));
    for (QDateEdit* d : {DataInicial, DataFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setVisible(false);
    }
    RadioMaiuscula = radio(grupo, "RadioMaiuscula", "&Maiúsculas");
    RadioMinuscula = radio(grupo, "RadioMinuscula", "Minúsc&ulas");
    RadioIdentico = radio(grupo, "RadioIdentico", "I&dêntico");
    RadioMaiuscula->setChecked(true);
    B_Pesquisa = new QToolButton(grupo);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("Pesquisar"));
    B_Pesquisa->setToolTip(QStringLiteral("Pesquisa (F9)"));
    linha->addWidget(new QLabel(QStringLiteral("Campo"), grupo));
    linha->addWidget(ComboBox1);
    linha->addWidget(new QLabel(QStringLiteral("Operador"), grupo));
    linha->addWidget(ComboBox2);
    linha->addWidget(Edit1, 1);
    linha->addWidget(DataInicial);
    linha->addWidget(DataFinal);
    for (QWidget* w : std::initializer_list<QWidget*>{RadioMaiuscula, RadioMinuscula, RadioIdentico, B_Pesquisa})
        linha->addWidget(w);
    corpo->addWidget(grupo);

    Q_Titulo_Receber = MainTable;
    Q_Titulo_Receber->setObjectName(QStringLiteral("Q_Titulo_Receber"));
    Q_Titulo_Receber->setSql(receivables::SqlTituloReceber());
    Q_Titulo_Receber->setUpdateSql(receivables::Upd_Titulo_Receber());
    Q_Titulo_Receber->setCachedUpdates(true);
    sql_anterior = Q_Titulo_Receber->sql();
    Q_Titulo_Receber->setParam(QStringLiteral("EMPRESA"), 0, db::FieldType::Float);
    Q_Titulo_Receber->setParam(QStringLiteral("CHAVE"), 0, db::FieldType::Float);
    Q_Titulo_Receber->setParam(QStringLiteral("ABERTO"), QStringLiteral("S"), db::FieldType::String);
    Q_Titulo_Receber->setParam(QStringLiteral("LIQUIDADO"), QStringLiteral("N"), db::FieldType::String);
    Q_Titulo_Receber->setParam(QStringLiteral("VENCIDO"), QStringLiteral("N"), db::FieldType::String);
    for (int i = 0; i < receivables::kCampoBoletoGerado; ++i)
        if (const auto& c = receivables::CamposPesquisaTitulo()[size_t(i)]; QLatin1String(c.parametro) != QLatin1String("CHAVE"))
            Q_Titulo_Receber->setParam(QString::fromLatin1(c.parametro), QVariant(), c.tipo);
    Q_Empresa = new dataset::Query(&Database1(), this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setSql(receivables::SqlEmpresaTituloReceber());

    Modelo = new ui::GridModel(Q_Titulo_Receber, this);
    const QString dinheiro = QStringLiteral(",0.00");
    const QString dia = QStringLiteral("dd/mm/yyyy");
    auto coluna = [&](const char* campo, const char* titulo, int largura, const QString& formato = QString()) {
        Modelo->addColumn({.fieldName = QString::fromLatin1(campo), .title = QString::fromUtf8(titulo), .readOnly = true,
                           .width = largura, .displayFormat = formato});
    };
    coluna("CODIGO_EMPRESA", "Empresa", 55);
    coluna("CHAVE", "Chave", 60);
    coluna("CODIGO_ESPECIE", "Esp.", 40);
    coluna("NUMERO_TITULO", "Número", 80);
    coluna("CODIGO_CLIENTE", "Cliente", 60);
    coluna("FAVORECIDO", "Favorecido", 220);
    coluna("CIDADE", "Cidade", 110);
    coluna("DATA_VENCIMENTO", "Vencimento", 80, dia);
    coluna("CIFRA", "Moeda", 45);
    coluna("VALOR", "Valor", 95, dinheiro);
    Modelo->addColumn({.fieldName = QStringLiteral("CHECK"), .title = QStringLiteral("Gerar"), .kind = ui::GridColumn::Check,
                       .width = 45, .checkedValue = 1, .uncheckedValue = 0});
    Modelo->addColumn({.fieldName = QStringLiteral("GERADO"), .title = QStringLiteral("Gerado"), .readOnly = true, .width = 55});
    coluna("DESCRICAO_ESPECIE_COBRANCA", "Espécie Cobrança", 120);
    coluna("VALOR_CANCELADO", "Valor Cancelado", 95, dinheiro);
    coluna("VALOR_RECEBIDO_GRID", "Valor Recebido", 95, dinheiro);
    coluna("VALOR_ATUALIZADO", "Valor Atualizado", 95, dinheiro);
    coluna("DATA_EMISSAO", "Emissão", 80, dia);
    coluna("CODIGO_TIPO_BAIXA", "Tipo Baixa", 60);
    coluna("CODIGO_EMPENHO", "Empenho", 70);
    coluna("DATA_BAIXA", "Liquidacao", 80, dia);
    coluna("NUMERO_BORDERO", "Borderô", 60);
    coluna("NUMERO_ORDEM_VENDA", "No. Ordem Venda", 90);
    coluna("NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico", 120);
    coluna("NUMERO_REFERENCIA_CLIENTE", "No. Referência Cliente", 120);
    // Bands over the title, its slip marks, its values and its sales order.
    Modelo->addBand({.title = QString::fromUtf8("Título"), .firstColumn = 0, .columnCount = 10});
    Modelo->addBand({.title = QStringLiteral("Boleto"), .firstColumn = 10, .columnCount = 2});
    Modelo->addBand({.title = QStringLiteral("Valores"), .firstColumn = 12, .columnCount = 9});
    Modelo->addBand({.title = QStringLiteral("Ordem Venda"), .firstColumn = 21, .columnCount = 3});
    view_TituloReceber = new ui::DataGrid(Modelo, Corpo);
    view_TituloReceber->setObjectName(QStringLiteral("view_TituloReceber"));
    // "Gerado": a slip refused in the batch ("Não" with reasons stored) shows a button in its cell
    // that lists the reasons.
    {
        int coluna = -1;
        for (int c = 0; c < int(Modelo->columns().size()); ++c)
            if (Modelo->column(c).fieldName == QLatin1String("GERADO"))
                coluna = c;
        auto* botao = new BotaoInconsistencias(
            [this](int linha) {
                return linha >= 0 && linha < Q_Titulo_Receber->recordCount()
                       && Q_Titulo_Receber->valueAt(linha, QStringLiteral("GERADO")).toString() == QString::fromUtf8("Não")
                       && Q_Titulo_Receber->valueAt(linha, QStringLiteral("QTDE_INCONSISTENCIAS")).toDouble() > 0;
            },
            [this](int linha) {
                Q_Titulo_Receber->setRecNo(linha);
                ui::guard([this] { MostraInconsistencias(); });
            },
            view_TituloReceber->view());
        view_TituloReceber->view()->setItemDelegateForColumn(coluna, botao);
    }
    view_TituloReceber->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_TituloReceber->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_TituloReceber->applyWidths();
    // Enter walks along the title's columns here (the older browse base leaves the grid on Enter).
    ui::moveColumnOnEnter(view_TituloReceber);
    Grid = view_TituloReceber;
    view_TituloReceber->view()->viewport()->installEventFilter(this);
    view_TituloReceber->view()->installEventFilter(this);
    // A click the grid reports by itself (the mouse's own is taken by the filter first).
    connect(view_TituloReceber->view(), &QTableView::clicked, this, ui::guarded([this](const QModelIndex& i) {
                if (i.column() == colunaSelecao())
                    AlternaSelecao(i.row());
            }));
    corpo->addWidget(view_TituloReceber, 1);

    // An open title in red when overdue, blue otherwise; the selected row of the focused grid white.
    Modelo->foreground = [this](int linha, int) -> std::optional<QColor> {
        if (view_TituloReceber->view()->hasFocus() &&
            view_TituloReceber->view()->selectionModel()->isRowSelected(linha, QModelIndex()))
            return QColor(Qt::white);
        if (!Q_Titulo_Receber->valueAt(linha, QStringLiteral("DATA_BAIXA")).isNull())
            return QColor(Qt::black);
        const QDate venc = Q_Titulo_Receber->valueAt(linha, QStringLiteral("DATA_VENCIMENTO")).toDateTime().date();
        return venc < QDate::currentDate() ? QColor(Qt::red) : QColor(Qt::blue);
    };
    // The grid's sort goes to the statement: a click sorts by the column, Shift and a click adds it.
    view_TituloReceber->view()->horizontalHeader()->setSortIndicatorShown(true);
    view_TituloReceber->view()->horizontalHeader()->viewport()->installEventFilter(this);
    connect(view_TituloReceber->view()->horizontalHeader(), &QHeaderView::sectionClicked, this, ui::guarded([this](int secao) {
                const QString campo = Modelo->column(secao).fieldName;
                if (campo != QLatin1String("CHECK")) {
                    OrdenacaoCxGrid = receivables::OrdenacaoAposClique(OrdenacaoCxGrid, campo, ordenacaoAcrescenta_);
                    ordenacaoAcrescenta_ = false;
                    AbreTitulos(true);
                }
                mostraIndicadorOrdenacao(campo);
            }));

    Q_Titulo_Receber->afterInsert = [this](dataset::Query& q) { Q_Titulo_ReceberAfterInsert(q); };
    Q_Titulo_Receber->afterEdit = [this](dataset::Query& q) { receivables::AposEditarTitulo(Database1(), Estado, q); };
    Q_Titulo_Receber->beforePost = [this](dataset::Query& q) { receivables::AntesDeGravarTitulo(Database1(), Estado, q); };
    Q_Titulo_Receber->afterPost = [this](dataset::Query& q) {
        MainTableAfterPost();
        receivables::AposGravarTitulo(Database1(), Estado, q);
    };
    Q_Titulo_Receber->afterOpen = [this](dataset::Query& q) {
        MainTableAfterOpen();
        for (const char* c : {"VALOR", "VALOR_CONVERTIDO", "VALOR_CANCELADO", "VALOR_RECEBIDO", "VALOR_LUCRO_PERDA", "ABATIMENTO",
                              "DESCONTO", "MULTA", "VALOR_ATUALIZADO", "VALOR_ABERTO", "VALOR_RECEBIDO_GRID", "VALOR_TOTAL_CONVERTIDO",
                              "VALOR_ATUALIZADO_DOLAR", "VALOR_ABERTO_DOLAR"})
            if (auto* f = q.findField(QString::fromLatin1(c)))
                f->displayFormat = QStringLiteral(",0.00");
        for (const char* c : {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
            if (auto* f = q.findField(QString::fromLatin1(c)))
                f->displayFormat = QStringLiteral(",0.0000");
    };

    connect(view_TituloReceber->view(), &QTableView::doubleClicked, this, ui::guarded([this](const QModelIndex& i) {
                if (Modelo->column(i.column()).fieldName != QLatin1String("CHECK"))
                    B_AlteraClick();
            }));
    connect(B_Pesquisa, &QToolButton::clicked, this, ui::guarded([this] { B_PesquisaClick(); }));
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    connect(f9, &QShortcut::activated, this, ui::guarded([this] { B_PesquisaClick(); }));
    connect(DBLookupComboBox1, &QComboBox::activated, this, ui::guarded([this] {
                // A new title goes under the company chosen here.
                Estado.empresaLista = DBLookupComboBox1->currentData().toDouble();
                Q_Titulo_Receber->setParam(QStringLiteral("EMPRESA"), Estado.empresaLista, db::FieldType::Float);
                AbreTitulos(true);
            }));
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { campoEscolhido(); });
    connect(Edit1, &QLineEdit::editingFinished, this, [this] {
        if (ComboBox1->currentIndex() == receivables::kCampoBoletoGerado)
            Edit1->setText(receivables::NormalizaSimNao(Edit1->text()));
    });
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3})
        connect(c, &QCheckBox::toggled, this, [this, c](bool marcada) {
            if (!marcada)
                situacaoDesmarcada(c);
        });
    connect(ToggleSwitchFiltros, &QCheckBox::toggled, this, [this](bool ligado) { Modelo->setFiltersEnabled(ligado); });
    campoEscolhido();

    if (auto fabrica = receivables::FabricaDetalheTituloReceber()) {
        F_Titulo_Receber_Novo_Detalhe = fabrica(*this);
        Estado.editor = F_Titulo_Receber_Novo_Detalhe.get();
    }
    AbreEmpresas(0);
    LimpaClausulaIn(33);
    listaBoletos_ = std::make_unique<ListaBoletosJanela>(*Q_Titulo_Receber, *this);
    listaAnterior_ = bank_slips::Janelas_Receber().lista;
    bank_slips::Janelas_Receber().lista = listaBoletos_.get();
}

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo()
{
    if (bank_slips::Janelas_Receber().lista == listaBoletos_.get())
        bank_slips::Janelas_Receber().lista = listaAnterior_;
    FormDestroy();
    // The installments made while the list lived belong to its note.
    if (Estado.vSeqNotaSaida > 0) {
        try {
            receivables::RelacionaParcelasNota(Database1(), Estado.vSeqNotaSaida);
        } catch (const std::exception& e) {
            ui::error(QString::fromUtf8(e.what()));
        }
    }
    Estado.editor = nullptr;
    F_Titulo_Receber_Novo_Detalhe.reset();
}

void TF_Titulo_Receber_Novo::mostraIndicadorOrdenacao(const QString& campo)
{
    // The header's arrow says how the list is sorted: on the column just clicked when the sort
    // has it, else on the first sorted column, and on none while the list is unsorted.
    QString mostrado;
    bool desc = false;
    for (const QString& item : OrdenacaoCxGrid.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList partes = item.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (partes.isEmpty())
            continue;
        if (mostrado.isEmpty() || partes.first() == campo) {
            mostrado = partes.first();
            desc = partes.size() > 1 && partes[1] == QLatin1String("DESC");
        }
    }
    int secao = -1;
    for (int i = 0; i < Modelo->columnCount(); ++i)
        if (!mostrado.isEmpty() && Modelo->column(i).fieldName == mostrado)
            secao = i;
    view_TituloReceber->view()->horizontalHeader()->setSortIndicator(secao, desc ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TF_Titulo_Receber_Novo::situacaoDesmarcada(QCheckBox* desmarcada)
{
    if (CheckBox1->isChecked() || CheckBox2->isChecked() || CheckBox3->isChecked())
        return;
    (desmarcada == CheckBox1 ? CheckBox2 : CheckBox1)->setChecked(true);
}

void TF_Titulo_Receber_Novo::campoEscolhido()
{
    const int campo = ComboBox1->currentIndex();
    ComboBox2->clear();
    ComboBox2->addItems(receivables::OperadoresPesquisaTitulo(campo));
    ComboBox2->setCurrentIndex(0);
    Edit1->clear();
    const bool periodo = campo == receivables::kCampoPeriodo;
    Edit1->setVisible(!periodo);
    DataInicial->setVisible(periodo);
    DataFinal->setVisible(periodo);
    if (periodo) {
        DataInicial->setDate(DataServidor().date());
        DataFinal->setDate(DataServidor().date());
    }
}

void TF_Titulo_Receber_Novo::AbreEmpresas(const QVariant& empresa)
{
    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->clear();
    for (int i = 0; i < Q_Empresa->recordCount(); ++i)
        DBLookupComboBox1->addItem(Q_Empresa->valueAt(i, QStringLiteral("DESCRICAO")).toString(),
                                   Q_Empresa->valueAt(i, QStringLiteral("CODIGO_EMPRESA")));
    for (int i = 0; i < DBLookupComboBox1->count(); ++i)
        if (DBLookupComboBox1->itemData(i).toDouble() == empresa.toDouble())
            DBLookupComboBox1->setCurrentIndex(i);
}

bool TF_Titulo_Receber_Novo::habilitarDataEmissao(dataset::Query& t) { return receivables::HabilitarDataEmissao(Database1(), t); }

void TF_Titulo_Receber_Novo::AbreTitulos(bool comPesquisa)
{
    receivables::PesquisaTituloReceber p;
    p.hoje = DataServidor().date();
    p.usuario = UsuarioAtual().trimmed();
    const db::Result f = Database1().execute(
        QStringLiteral("SELECT VISUALIZAR_TITULO_RECEBER FROM TRELM_RH.FUNCIONARIO WHERE USERNAME = :U"),
        db::Params().set(QStringLiteral("U"), p.usuario));
    p.restringeUsuario = f.rowCount() == 0 || f.value(0, 0).toInt() == 0;
    p.empresa = Q_Titulo_Receber->param(QStringLiteral("EMPRESA")).toDouble();
    p.chave = Q_Titulo_Receber->param(QStringLiteral("CHAVE")).toDouble();
    p.aberto = Q_Titulo_Receber->param(QStringLiteral("ABERTO")).toString();
    p.liquidado = Q_Titulo_Receber->param(QStringLiteral("LIQUIDADO")).toString();
    p.vencido = Q_Titulo_Receber->param(QStringLiteral("VENCIDO")).toString();
    p.ordenacao = OrdenacaoCxGrid;
    if (comPesquisa) {
        p.campo = ComboBox1->currentIndex();
        p.operador = ComboBox2->currentText();
        p.texto = Edit1->text();
        p.dataInicial = DataInicial->date();
        p.dataFinal = DataFinal->date();
        p.caixa = RadioMinuscula->isChecked() ? receivables::CaixaPesquisa::Minusculas
            : RadioIdentico->isChecked()      ? receivables::CaixaPesquisa::Identico
                                              : receivables::CaixaPesquisa::Maiusculas;
    }
    QStringList sql = sql_anterior;
    const db::Params valores = receivables::PreparaTituloReceber(sql, p);
    Q_Titulo_Receber->close();
    Q_Titulo_Receber->setSql(sql);
    for (const auto& v : valores.items())
        Q_Titulo_Receber->setParam(v.name, v.value, v.type);
    Q_Titulo_Receber->open();
}

void TF_Titulo_Receber_Novo::B_PesquisaClick()
{
    if (ComboBox1->currentIndex() == receivables::kCampoBoletoGerado && !Edit1->text().isEmpty())
        Edit1->setText(receivables::NormalizaSimNao(Edit1->text()));
    Estado.vSelecao = false;
    ui::WaitCursor espera;
    Q_Titulo_Receber->setParam(QStringLiteral("EMPRESA"), DBLookupComboBox1->currentData().toDouble(), db::FieldType::Float);
    Q_Titulo_Receber->setParam(QStringLiteral("CHAVE"), 0, db::FieldType::Float);
    Q_Titulo_Receber->setParam(QStringLiteral("ABERTO"), sn(CheckBox1), db::FieldType::String);
    Q_Titulo_Receber->setParam(QStringLiteral("LIQUIDADO"), sn(CheckBox2), db::FieldType::String);
    Q_Titulo_Receber->setParam(QStringLiteral("VENCIDO"), sn(CheckBox3), db::FieldType::String);
    AbreTitulos(true);
}

void TF_Titulo_Receber_Novo::FormShow()
{
    Estado.vSelecao = false;
    OrdenacaoCxGrid.clear();
    mostraIndicadorOrdenacao(QString());
    ComboBox1->setCurrentIndex(0);
    DataInicial->setDate(DataServidor().date());
    DataFinal->setDate(DataServidor().date());
    B_PesquisaClick();
    Estado.empresaLista = DBLookupComboBox1->currentData().toDouble();
    TF_EntryGrid2::FormShow();
    ComboBox2->setCurrentIndex(ComboBox2->findText(QStringLiteral("Contendo")));
    CALCULO_FATURAMENTO = BuscaConfig("CALCULO_FATURAMENTO").toString();
    plano_contas_unificado = BuscaConfig("PLANO_CONTAS_UNIFICADO").toInt();
    for (int i = 0; i < Modelo->columnCount(); ++i)
        if (Modelo->column(i).fieldName == QLatin1String("CODIGO_EMPENHO"))
            Modelo->setHeaderData(i, Qt::Horizontal,
                                  plano_contas_unificado == 1 ? QString::fromUtf8("Conta Contábil") : QStringLiteral("Empenho"));
    B_Print->setEnabled(true);
}

void TF_Titulo_Receber_Novo::B_NovoClick()
{
    if (!F_Titulo_Receber_Novo_Detalhe) {
        ui::information(QString::fromUtf8("A janela \"%1\" não está registrada.").arg(QString::fromUtf8(receivables::kTituloReceberDetalhe)));
        return;
    }
    F_Titulo_Receber_Novo_Detalhe->habilitaParcela(true);
    F_Titulo_Receber_Novo_Detalhe->NovoRegistro(*Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_AlteraClick()
{
    if (!Q_Titulo_Receber->isActive() || Q_Titulo_Receber->isEmpty())
        return;
    if (!F_Titulo_Receber_Novo_Detalhe) {
        ui::information(QString::fromUtf8("A janela \"%1\" não está registrada.").arg(QString::fromUtf8(receivables::kTituloReceberDetalhe)));
        return;
    }
    F_Titulo_Receber_Novo_Detalhe->habilitaParcela(false);
    F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(*Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::b_reaberturaClick()
{
    if (!Q_Titulo_Receber->isActive() || Q_Titulo_Receber->isEmpty())
        return;
    if (!F_Titulo_Receber_Novo_Detalhe) {
        ui::information(QString::fromUtf8("A janela \"%1\" não está registrada.").arg(QString::fromUtf8(receivables::kTituloReceberDetalhe)));
        return;
    }
    const qlonglong uid = CodigoUsuarioAtual();
    const QVariant anterior = Q_Titulo_Receber->fieldByName(QStringLiteral("CHAVE")).value();
    const char* const copiados[] = {"CODIGO_CLIENTE", "CODIGO_EMPENHO", "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL", "VALOR", "MULTA",
                                    "MORA_DIARIA", "DESCONTO", "DATA_DESCONTO", "ABATIMENTO", "DESPESAS", "NUMERO_TITULO_BANCO",
                                    "CODIGO_EMPRESA_ORIGEM", "CODIGO_REPRESENTANTE", "COMISSAO", "TERMO_RESPONSABILIDADE", "CODIGO_ESPECIE"};
    QStringList colunas{QStringLiteral("NUMERO_TITULO")};
    for (const char* c : copiados)
        colunas << QString::fromLatin1(c);
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT %1 FROM TRELM_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE").arg(colunas.join(QStringLiteral(", "))),
        db::Params().set(QStringLiteral("CHAVE"), anterior));
    if (r.rowCount() == 0)
        return;
    dataset::Query& q = *Q_Titulo_Receber;
    q.append();
    const auto define = [&q](const QString& c, const QVariant& v) {
        if (auto* f = q.findField(c))
            f->setValue(v);
    };
    define(QStringLiteral("NUMERO_TITULO"), r.value(0, 0).toString() + QStringLiteral("-1"));
    for (int i = 1; i < colunas.size(); ++i)
        if (colunas[i] != QLatin1String("DATA_DESCONTO") || !r.value(0, i).isNull())
            define(colunas[i], r.value(0, i));
    const QDateTime hoje(DataServidor().date(), QTime(0, 0));
    define(QStringLiteral("SEQUENCIAL_TITULO_ANTERIOR"), anterior);
    define(QStringLiteral("DATA_REABERTURA"), hoje);
    define(QStringLiteral("DATA_EMISSAO"), hoje);
    define(QStringLiteral("ORIGEM"), QStringLiteral("D"));
    define(QStringLiteral("USUARIO_REABERTURA"), uid);
    define(QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual());
    F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(q);
}

void TF_Titulo_Receber_Novo::B_ExcluiClick()
{
    if (!Q_Titulo_Receber->isActive() || Q_Titulo_Receber->isEmpty())
        return;
    if (F_Titulo_Receber_Novo_Detalhe) {
        F_Titulo_Receber_Novo_Detalhe->ExcluiRegistro(*Q_Titulo_Receber);
        return;
    }
    if (!ui::confirm(QStringLiteral("Deseja excluir registro?")))
        return;
    try {
        db::TransactionScope transacao(*Q_Titulo_Receber->session());
        Q_Titulo_Receber->remove();
        Q_Titulo_Receber->applyUpdates();
        transacao.commit();
    } catch (...) {
        Q_Titulo_Receber->cancelUpdates();
        throw;
    }
    Q_Titulo_Receber->commitUpdates();
}

void TF_Titulo_Receber_Novo::marcaLinha(int novo)
{
    Estado.vSelecao = true;
    const auto fim = qScopeGuard([this] { Estado.vSelecao = false; });
    Q_Titulo_Receber->edit();
    Q_Titulo_Receber->fieldByName(QStringLiteral("CHECK")).setValue(novo);
    Q_Titulo_Receber->post();
}

void TF_Titulo_Receber_Novo::MarcaSelecao(int modo)
{
    if (!Q_Titulo_Receber->isActive())
        return;
    const auto posicao = Q_Titulo_Receber->bookmark();
    // Only the rows the grid shows: a title the column filters hide gets no slip the user did not see.
    for (int linha = 0; linha < Q_Titulo_Receber->recordCount(); ++linha) {
        if (!Modelo->rowPasses(linha))
            continue;
        Q_Titulo_Receber->setRecNo(linha);
        const bool marcada = Q_Titulo_Receber->fieldByName(QStringLiteral("CHECK")).asString() != QLatin1String("0");
        marcaLinha(modo == 2 ? (marcada ? 0 : 1) : modo);
    }
    // The selection column is not stored: nothing is left to apply.
    Q_Titulo_Receber->commitUpdates();
    if (Q_Titulo_Receber->bookmarkValid(posicao))
        Q_Titulo_Receber->gotoBookmark(posicao);
}

void TF_Titulo_Receber_Novo::AlternaSelecao(int linha)
{
    if (!Q_Titulo_Receber->isActive() || linha < 0 || linha >= Q_Titulo_Receber->recordCount())
        return;
    Q_Titulo_Receber->setRecNo(linha);
    marcaLinha(Q_Titulo_Receber->fieldByName(QStringLiteral("CHECK")).asString() == QLatin1String("1") ? 0 : 1);
    Q_Titulo_Receber->commitUpdates();
}

int TF_Titulo_Receber_Novo::colunaSelecao() const
{
    for (int i = 0; i < Modelo->columnCount(); ++i)
        if (Modelo->column(i).fieldName == QLatin1String("CHECK"))
            return i;
    return -1;
}

bool TF_Titulo_Receber_Novo::eventFilter(QObject* objeto, QEvent* evento)
{
    // The grid's own check box turns over only on its small square and leaves the row in edit:
    // the whole "Gerar" cell answers instead, and the mark is posted at once.
    QTableView* grade = view_TituloReceber->view();
    if (objeto == grade->horizontalHeader()->viewport() && evento->type() == QEvent::MouseButtonPress)
        ordenacaoAcrescenta_ = static_cast<QMouseEvent*>(evento)->modifiers().testFlag(Qt::ShiftModifier);
    if (objeto == grade->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(evento);
        const QModelIndex i = grade->indexAt(m->position().toPoint());
        if (m->button() == Qt::LeftButton && i.isValid() && i.column() == colunaSelecao()) {
            ui::guard([&] { AlternaSelecao(i.row()); });
            return true;
        }
    } else if (objeto == grade && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const QModelIndex i = grade->currentIndex();
        if ((k->key() == Qt::Key_Space || k->key() == Qt::Key_Select) && i.isValid() && i.column() == colunaSelecao()) {
            ui::guard([&] { AlternaSelecao(i.row()); });
            return true;
        }
    }
    return TF_EntryGrid2::eventFilter(objeto, evento);
}

QList<int> TF_Titulo_Receber_Novo::Selecionados() const
{
    QList<int> r;
    for (int i = 0; i < Q_Titulo_Receber->recordCount(); ++i)
        if (Q_Titulo_Receber->valueAt(i, QStringLiteral("CHECK")).toString() == QLatin1String("1"))
            r << i;
    return r;
}

void TF_Titulo_Receber_Novo::B_PrintClick()
{
    if (!Q_Titulo_Receber->isActive())
        return;
    const auto listagem = receivables::MontaListagemTitulosReceber(
        *Q_Titulo_Receber, CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(),
        DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->currentText() : QStringLiteral("<Todas>"),
        UsuarioAtual().trimmed(), DataServidor(), LogotipoEmpresa());
    Q_Titulo_Receber->disableControls();
    TF_Preview previa(this);
    try {
        previa.Execute(listagem->relatorio);
    } catch (...) {
        Q_Titulo_Receber->enableControls();
        throw;
    }
    Q_Titulo_Receber->enableControls();
}

void TF_Titulo_Receber_Novo::b_exportarClick()
{
    ui::FileRequest pedido;
    pedido.title = QStringLiteral("Exportar");
    pedido.filter = QStringLiteral("Arquivos CSV (*.csv)|*.csv");
    const QString nome = ui::dialogs().saveFile(pedido);
    if (nome.isNull())
        return;
    if (nome.trimmed().isEmpty()) {
        ui::error(QString::fromUtf8("ATENÇÃO: Escolha um arquivo de saída válido !"));
        return;
    }
    if (!Q_Titulo_Receber->isActive() || Q_Titulo_Receber->isEmpty()) {
        ui::information(QString::fromUtf8("Não há dados para serem gerados !"));
        return;
    }
    QFile f(nome + QStringLiteral(".csv"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(f.errorString().toStdString());
    f.write(receivables::CsvTitulosReceber(*Q_Titulo_Receber));
    f.close();
    ui::information(QStringLiteral("Arquivo gerado !"));
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterInsert(dataset::Query& titulo)
{
    receivables::PadroesNovoTitulo(Database1(), Estado, titulo);
}

} // namespace trelm
