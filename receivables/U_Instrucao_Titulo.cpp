#include "receivables/U_Instrucao_Titulo.h"

#include "framework/forms/CamposPesquisa.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "receivables/InstrucoesTituloReceber.h"
#include "receivables/RecebimentoTitulo.h"
#include "receivables/U_Instrucao_Titulo_Detalhe.h"
#include "receivables/U_Recebimento_Titulo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include "platform/format/Format.h"

#include <QLocale>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace trelm {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const char* const kColunasTitulo =
    "SELECT T.CODIGO_EMPRESA \"Codigo Empresa\", T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.CODIGO_ESPECIE \"Especie\",\n"
    "       T.NUMERO_TITULO \"Numero\", T.NUMERO_TITULO_BANCO, T.FAVORECIDO \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\",\n"
    "       T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\",\n"
    "       T.CODIGO_BANCO \"Codigo Banco\", T.ABATIMENTO, T.SEQUENCIAL_BORDERO \"Borderô\",\n"
    "       TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n";

const char* const kEmpresasTitulo =
    "   AND (T.CODIGO_EMPRESA = :empresa OR :empresa = 0)\n"
    "   AND (T.CODIGO_EMPRESA_LOCAL = :codigo_empresa_local OR :codigo_empresa_local = 0)\n"
    "   AND TRELM.PERMISSAO_EMPRESA(T.CODIGO_EMPRESA) = 1\n";

const char* const kMarcaOrdem = "/* Clausula ORDER BY T*/";

QString sqlTitulo(const char* extra)
{
    return u(kColunasTitulo) + QStringLiteral("  FROM TRELM_FIN.V_TITULO_RECEBER T\n WHERE T.DATA_BAIXA IS NULL\n")
           + u(kEmpresasTitulo) + u(extra) + u(kMarcaOrdem);
}

// Titles of orders on a closed loading, of species sent to the bank and collected by a bank,
// with no instruction yet that goes in a remittance.
QString sqlPastasFechadas(bool especie)
{
    return u("SELECT T.CODIGO_EMPRESA \"Codigo Empresa\", T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.CODIGO_ESPECIE \"Especie\",\n"
             "       T.NUMERO_TITULO \"Numero\", T.NUMERO_TITULO_BANCO,\n"
             "       SUBSTR(TRELM_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) \"Favorecido\",\n"
             "       T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\",\n"
             "       T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\", T.ABATIMENTO,\n"
             "       T.SEQUENCIAL_BORDERO \"Borderô\",\n"
             "       TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
             "  FROM TRELM_FIN.TITULO_RECEBER T, TRELM_FIN.ESPECIE_TITULO E, TRELM_FIN.ESPECIE_COBRANCA EC\n"
             " WHERE T.DATA_BAIXA IS NULL\n"
             "   AND E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO AND E.REMESSA_BANCARIA = 1\n"
             "   AND EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND EC.TIPO = 'CO'\n"
             "   AND EXISTS (SELECT 1 FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R, TRELM_VEN.ITEM_ROMANEIO I,\n"
             "                      TRELM_VEN.ROMANEIO RO\n"
             "                WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
             "                  AND I.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
             "                  AND RO.SEQUENCIAL_ROMANEIO = I.SEQUENCIAL_ROMANEIO AND RO.DATA_BAIXA IS NOT NULL)\n"
             "   AND NOT EXISTS (SELECT 1 FROM TRELM_FIN.INSTRUCAO_TITULO IT, TRELM_FIN.INSTRUCAO_COBRANCA IC\n"
             "                    WHERE IT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
             "                      AND IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA AND IC.GERA_REMESSA = 1)\n")
           + u(kEmpresasTitulo) + (especie ? QStringLiteral("   AND T.CODIGO_ESPECIE = :CODIGO_ESPECIE\n") : QString())
           + u(kMarcaOrdem);
}

// The open titles of the returned order, when the wizard hands over no statement of its own.
QString sqlTitulosPedido()
{
    return u(kColunasTitulo) + QStringLiteral(
               "  FROM TRELM_FIN.V_TITULO_RECEBER T\n"
               " WHERE T.DATA_BAIXA IS NULL\n"
               "   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER\n"
               "         FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)\n")
           + u(kMarcaOrdem);
}

// The list lives in the window: a one-row template whose row is dropped at once; nothing of it
// is ever written by the dataset itself.
const char* const kModeloLista =
    "SELECT 0.0 SEQUENCIAL_TITULO_RECEBER, CAST(' ' AS VARCHAR2(30)) NUMERO_TITULO,\n"
    "       CAST(' ' AS VARCHAR2(30)) NUMERO_TITULO_BANCO, SYSDATE DATA_VENCIMENTO, 0.0 VALOR,\n"
    "       CAST(' ' AS VARCHAR2(40)) FAVORECIDO, 0.0 CODIGO_INSTRUCAO_COBRANCA, SYSDATE DATA,\n"
    "       CAST(' ' AS VARCHAR2(30)) USUARIO, CAST(' ' AS VARCHAR2(30)) COMPLEMENTO,\n"
    "       CAST(' ' AS VARCHAR2(40)) DESCRICAO_INSTRUCAO, 0.0 ID_ESPECIE_COBRANCA,\n"
    "       CAST(' ' AS VARCHAR2(1024)) OBSERVACAO, 0.0 SEQUENCIAL_CONTA_CORRENTE\n"
    "  FROM DUAL";

QString formataTotal(double v) { return format::formatFloat(QStringLiteral("0.00"), v); }


QLabel* rotulo(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

void f3(QLineEdit* campo, QToolButton* b)
{
    auto* a = new QAction(campo);
    a->setShortcut(QKeySequence(Qt::Key_F3));
    a->setShortcutContext(Qt::WidgetShortcut);
    campo->addAction(a);
    QObject::connect(a, &QAction::triggered, b, [b] {
        if (b->isEnabled())
            b->click();
    });
}

} // namespace

TF_Instrucao_Titulo::TF_Instrucao_Titulo(QWidget* parent)
    : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Instrucao_Titulo"));
    setWindowTitle(u("Instruções"));
    resize(1000, 680);
    b_confirmar = NovoBotao(ToolBar1, QStringLiteral("b_confirmar"), QStringLiteral("&Confirmar"),
                            u("Grava as instruções da lista"), [this] { b_confirmarClick(); });

    auto* g = new QGridLayout;
    Edit_Instrucao = new QLineEdit(Corpo);
    Edit_Instrucao->setObjectName(QStringLiteral("Edit_Instrucao"));
    b_instrucao = receivables::NovoBotaoTexto(Corpo, "b_instrucao", QStringLiteral("..."));
    Lb_Instrucao = rotulo(Corpo, "Lb_Instrucao");
    g->addWidget(new QLabel(u("Ins&trução"), Corpo), 0, 0);
    g->addWidget(Edit_Instrucao, 0, 1);
    g->addWidget(b_instrucao, 0, 2);
    g->addWidget(Lb_Instrucao, 0, 3, 1, 3);
    Edit_Especie = new QLineEdit(Corpo);
    Edit_Especie->setObjectName(QStringLiteral("Edit_Especie"));
    b_especie = receivables::NovoBotaoTexto(Corpo, "b_especie", QStringLiteral("..."));
    Lb_Especie = rotulo(Corpo, "Lb_Especie");
    g->addWidget(new QLabel(u("Espécie Co&brança"), Corpo), 1, 0);
    g->addWidget(Edit_Especie, 1, 1);
    g->addWidget(b_especie, 1, 2);
    g->addWidget(Lb_Especie, 1, 3, 1, 3);

    pnlContaCorrente = new QFrame(Corpo);
    pnlContaCorrente->setObjectName(QStringLiteral("pnlContaCorrente"));
    auto* pc = new QGridLayout(pnlContaCorrente);
    EdtEmpresaLocal = new QLineEdit(pnlContaCorrente);
    EdtEmpresaLocal->setObjectName(QStringLiteral("EdtEmpresaLocal"));
    b_pesquisaEmpresaLocal = receivables::NovoBotaoTexto(pnlContaCorrente, "b_pesquisaEmpresaLocal", QStringLiteral("..."));
    LbEmpresaLocal = rotulo(pnlContaCorrente, "LbEmpresaLocal");
    EdtContaCorrente = new QLineEdit(pnlContaCorrente);
    EdtContaCorrente->setObjectName(QStringLiteral("EdtContaCorrente"));
    b_pesquisaContaCorrente = receivables::NovoBotaoTexto(pnlContaCorrente, "b_pesquisaContaCorrente", QStringLiteral("..."));
    LbContaCorrente = rotulo(pnlContaCorrente, "LbContaCorrente");
    LbBanco = rotulo(pnlContaCorrente, "LbBanco");
    LbAgencia = rotulo(pnlContaCorrente, "LbAgencia");
    pc->addWidget(new QLabel(QStringLiteral("Local "), pnlContaCorrente), 0, 0);
    pc->addWidget(EdtEmpresaLocal, 0, 1);
    pc->addWidget(b_pesquisaEmpresaLocal, 0, 2);
    pc->addWidget(LbEmpresaLocal, 0, 3);
    pc->addWidget(new QLabel(QStringLiteral("Conta Corrente "), pnlContaCorrente), 1, 0);
    pc->addWidget(EdtContaCorrente, 1, 1);
    pc->addWidget(b_pesquisaContaCorrente, 1, 2);
    pc->addWidget(LbContaCorrente, 1, 3);
    pc->addWidget(new QLabel(QStringLiteral("Banco"), pnlContaCorrente), 2, 0);
    pc->addWidget(LbBanco, 2, 1, 1, 3);
    pc->addWidget(new QLabel(u("Agência"), pnlContaCorrente), 3, 0);
    pc->addWidget(LbAgencia, 3, 1, 1, 3);
    g->addWidget(pnlContaCorrente, 2, 0, 1, 6);

    ComboBox1 = new QComboBox(Corpo);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Corpo);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(receivables::OperadoresPesquisa());
    Word_Search = new QLineEdit(Corpo);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = new QRadioButton(u("&Maiúsculas"), Corpo);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(u("Mi&núsculas"), Corpo);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(u("&Idêntico"), Corpo);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    g->addWidget(new QLabel(QStringLiteral("Filtro"), Corpo), 3, 0);
    g->addWidget(ComboBox1, 3, 1);
    g->addWidget(ComboBox2, 3, 2);
    g->addWidget(Word_Search, 3, 3);
    auto* caixa = new QHBoxLayout;
    caixa->addWidget(RadioMaiuscula);
    caixa->addWidget(RadioMinuscula);
    caixa->addWidget(RadioIdentico);
    g->addLayout(caixa, 3, 4, 1, 2);
    DBLookupComboBox1 = new QComboBox(Corpo);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    g->addWidget(new QLabel(u("E&mpresa"), Corpo), 4, 0);
    g->addWidget(DBLookupComboBox1, 4, 1, 1, 2);
    CheckBox1 = new QCheckBox(u("Período"), Corpo);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    DateEdit1 = NovoCampoData(Corpo, QStringLiteral("DateEdit1"));
    DateEdit2 = NovoCampoData(Corpo, QStringLiteral("DateEdit2"));
    RadioVencimento = new QRadioButton(QStringLiteral("Vencimento"), Corpo);
    RadioVencimento->setObjectName(QStringLiteral("RadioVencimento"));
    RadioVencimento->setChecked(true);
    RadioEmissao = new QRadioButton(u("Emissão"), Corpo);
    RadioEmissao->setObjectName(QStringLiteral("RadioEmissao"));
    auto* periodo = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, DateEdit1, DateEdit2, RadioVencimento, RadioEmissao})
        periodo->addWidget(w);
    g->addLayout(periodo, 4, 3, 1, 3);
    CheckBox2 = new QCheckBox(u("Todos os Títulos de Pastas Fechadas"), Corpo);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    cbEspecie = new QCheckBox(u("Espécie"), Corpo);
    cbEspecie->setObjectName(QStringLiteral("cbEspecie"));
    edEspecie = new QLineEdit(Corpo);
    edEspecie->setObjectName(QStringLiteral("edEspecie"));
    SpeedButton1 = receivables::NovoBotaoTexto(Corpo, "SpeedButton1", QStringLiteral("..."));
    lbEspecieTitulo = rotulo(Corpo, "lbEspecieTitulo");
    auto* pastas = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox2, cbEspecie, edEspecie, SpeedButton1, lbEspecieTitulo})
        pastas->addWidget(w);
    g->addLayout(pastas, 5, 0, 1, 6);
    B_Pesquisa = receivables::NovoBotaoTexto(Corpo, "B_Pesquisa", QStringLiteral("&Pesquisar"));
    SpeedButton2 = receivables::NovoBotaoTexto(Corpo, "SpeedButton2", QStringLiteral("Pesquisar e &Incluir"));
    b_seleciona = receivables::NovoBotaoTexto(Corpo, "b_seleciona", QStringLiteral("Selecionar &Todos"));
    b_adiciona = receivables::NovoBotaoTexto(Corpo, "b_adiciona", QStringLiteral("&Adiciona"));
    b_remove = receivables::NovoBotaoTexto(Corpo, "b_remove", QStringLiteral("&Remove"));
    auto* botoes = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{B_Pesquisa, SpeedButton2, b_seleciona, b_adiciona, b_remove})
        botoes->addWidget(w);
    botoes->addStretch(1);
    g->addLayout(botoes, 6, 0, 1, 6);

    Q_Titulo = new dataset::Query(&Database1(), this);
    Q_Titulo->setObjectName(QStringLiteral("Q_Titulo"));
    Q_Titulo->setSql(sqlTitulo(""));
    modeloTitulos_ = new ui::GridModel(Q_Titulo, this);
    for (const auto& [campo, titulo] : {std::pair{"Codigo Empresa", "Empresa"}, std::pair{"Chave", "Chave"},
                                        std::pair{"Especie", "Esp."}, std::pair{"Numero", "Número"},
                                        std::pair{"NUMERO_TITULO_BANCO", "No Titulo Banco"}, std::pair{"Favorecido", "Favorecido"},
                                        std::pair{"Vencimento", "Vencimento"}, std::pair{"Valor", "Valor"}})
        modeloTitulos_->addColumn(u(campo), u(titulo), true);
    modeloTitulos_->column(7).displayFormat = QStringLiteral(",0.00");
    modeloTitulos_->setReadOnly(true);
    auto* grupoTitulos = new QGroupBox(u(" Títulos "), Corpo);
    DBGrid1 = new ui::DataGrid(modeloTitulos_, grupoTitulos);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    (new QVBoxLayout(grupoTitulos))->addWidget(DBGrid1);

    Q_Instrucao = new dataset::Query(&Database1(), this);
    Q_Instrucao->setObjectName(QStringLiteral("Q_Instrucao"));
    Q_Instrucao->setSql(u(kModeloLista));
    Q_Instrucao->setCachedUpdates(true);
    dataset::UpdateSql semGravacao;
    semGravacao.modifySql << QStringLiteral("/* lista local */");
    semGravacao.insertSql << QStringLiteral("/* lista local */");
    semGravacao.deleteSql << QStringLiteral("/* lista local */");
    Q_Instrucao->setUpdateSql(semGravacao);
    modeloInstrucoes_ = new ui::GridModel(Q_Instrucao, this);
    for (const auto& [campo, titulo] :
         {std::pair{"SEQUENCIAL_TITULO_RECEBER", "Chave"}, std::pair{"NUMERO_TITULO", "Número"},
          std::pair{"NUMERO_TITULO_BANCO", "No Título Banco"}, std::pair{"DATA_VENCIMENTO", "Vencimento"},
          std::pair{"VALOR", "Valor"}, std::pair{"DESCRICAO_INSTRUCAO", "Instrução"}, std::pair{"COMPLEMENTO", "Complemento"},
          std::pair{"OBSERVACAO", "Observação"}})
        modeloInstrucoes_->addColumn(u(campo), u(titulo), true);
    modeloInstrucoes_->column(4).displayFormat = QStringLiteral(",0.00");
    modeloInstrucoes_->setReadOnly(true);
    auto* grupoInstrucoes = new QGroupBox(u("Instruções"), Corpo);
    DBGrid2 = new ui::DataGrid(modeloInstrucoes_, grupoInstrucoes);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    LbTotal = rotulo(grupoInstrucoes, "LbTotal");
    auto* vi = new QVBoxLayout(grupoInstrucoes);
    vi->addWidget(DBGrid2);
    auto* total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(new QLabel(QStringLiteral("Total"), grupoInstrucoes));
    total->addWidget(LbTotal);
    vi->addLayout(total);

    auto* v = new QVBoxLayout(Corpo);
    v->addLayout(g);
    v->addWidget(grupoTitulos, 3);
    v->addWidget(grupoInstrucoes, 2);

    auto* menu = NovoMenu(QStringLiteral("PopupMenu2"), false);
    NovoItem(menu, QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert), b_adiciona);
    NovoItem(menu, QStringLiteral("Remove1"), QStringLiteral("&Remove"), QKeySequence(Qt::CTRL | Qt::Key_Delete), b_remove);

    f3(Edit_Instrucao, b_instrucao);
    f3(Edit_Especie, b_especie);
    f3(edEspecie, SpeedButton1);
    f3(EdtEmpresaLocal, b_pesquisaEmpresaLocal);
    f3(EdtContaCorrente, b_pesquisaContaCorrente);
    DefineOnExit(Edit_Instrucao, [this](QWidget*) { Edit_InstrucaoExit(); });
    DefineOnExit(Edit_Especie, [this](QWidget*) { Edit_EspecieExit(); });
    DefineOnExit(EdtEmpresaLocal, [this](QWidget*) { EdtEmpresaLocalExit(); });
    DefineOnExit(EdtContaCorrente, [this](QWidget*) { VerificaContaCorrente(false); });
    connect(b_instrucao, &QToolButton::clicked, this, ui::guarded([this] { b_instrucaoClick(); }));
    connect(b_especie, &QToolButton::clicked, this, ui::guarded([this] { b_especieClick(); }));
    connect(b_pesquisaEmpresaLocal, &QToolButton::clicked, this, ui::guarded([this] { b_pesquisaEmpresaLocalClick(); }));
    connect(b_pesquisaContaCorrente, &QToolButton::clicked, this, ui::guarded([this] { VerificaContaCorrente(true); }));
    connect(SpeedButton1, &QToolButton::clicked, this, ui::guarded([this] {
                TF_PesquisaGlobal pesquisa(this);
                pesquisa.Query.setSql(u("SELECT DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM TRELM_FIN.ESPECIE_TITULO "
                                        "WHERE UPPER(DESCRICAO) LIKE '%' || UPPER(:WordSearch) || '%' ORDER BY DESCRICAO"));
                pesquisa.ResultField = 2;
                pesquisa.WordSearch = true;
                const QVariant escolhido = pesquisa.Open();
                if (!escolhido.isNull())
                    edEspecie->setText(escolhido.toString());
            }));
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool marcado) {
        for (QWidget* w : std::initializer_list<QWidget*>{DateEdit1, DateEdit2, RadioVencimento, RadioEmissao})
            w->setVisible(marcado);
        if (marcado) {
            DateEdit1->setDate(QDate::currentDate());
            DateEdit2->setDate(QDate::currentDate());
            CheckBox2->setChecked(false);
        }
    });
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool marcado) {
        for (QWidget* w : std::initializer_list<QWidget*>{cbEspecie, edEspecie, SpeedButton1, lbEspecieTitulo})
            w->setVisible(marcado);
        if (marcado)
            CheckBox1->setChecked(false);
    });
    connect(Word_Search, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = Word_Search->cursorPosition();
        Word_Search->setText(t.toUpper());
        Word_Search->setCursorPosition(pos);
    });
    connect(B_Pesquisa, &QToolButton::clicked, this, ui::guarded([this] { B_PesquisaClick(); }));
    connect(SpeedButton2, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton2Click(); }));
    connect(b_seleciona, &QToolButton::clicked, this, ui::guarded([this] { b_selecionaClick(); }));
    connect(b_adiciona, &QToolButton::clicked, this, ui::guarded([this] { b_adicionaClick(); }));
    connect(b_remove, &QToolButton::clicked, this, ui::guarded([this] { b_removeClick(); }));
    connect(modeloTitulos_, &ui::GridModel::titleClicked, this,
            ui::guarded([this](int, const QString& campo) { OrdenaPor(campo); }));
    connect(Q_Titulo, &dataset::Query::dataReset, this, [this] { atualizaBotoes(); });

    sql_anterior_titulo = Q_Titulo->sqlText();
    sql_apos_pesquisa = sql_anterior_titulo;
    detalhe_ = new TF_Instrucao_Titulo_Detalhe(*Q_Instrucao, this);
    const auto empresas = sessao().execute(
        QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM TRELM_FIS.EMPRESA "
                       "WHERE TRELM.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY CODIGO_EMPRESA"));
    DBLookupComboBox1->addItem(QStringLiteral("<Todas>"), 0);
    for (int i = 0; i < empresas.rowCount(); ++i)
        DBLookupComboBox1->addItem(empresas.value(i, 1).toString(), empresas.value(i, 0));
    CheckBox1->setChecked(true);
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(true);
    CheckBox2->setChecked(false);
}

TF_Instrucao_Titulo::~TF_Instrucao_Titulo() = default;

db::Session& TF_Instrucao_Titulo::sessao() { return Database1(); }

QTableView* TF_Instrucao_Titulo::gradeTitulos() const { return DBGrid1->view(); }

QVariant TF_Instrucao_Titulo::empresaSelecionada() const
{
    const QVariant v = DBLookupComboBox1->currentData();
    return v.isValid() ? v : QVariant(0);
}

void TF_Instrucao_Titulo::PreparaDevolucao(const QString& sqlTitulos, double sequencialPedido,
                                           const receivables::DevolucaoInstrucao& d, const QVariant& codigoInstrucao,
                                           const QString& descricaoInstrucao, bool integral)
{
    devolucao = true;
    dadosDevolucao_ = d;
    sequencialPedido_ = sequencialPedido;
    sqlDevolucao_ = sqlTitulos.trimmed().isEmpty() ? sqlTitulosPedido() : sqlTitulos;
    // The search is the return's; a full return still lets the clerk pick the company, the
    // period box and every title at once.
    const std::vector<QWidget*> travados = integral ? std::vector<QWidget*>{ComboBox1, ComboBox2, B_Pesquisa}
                                                    : std::vector<QWidget*>{ComboBox1, ComboBox2, CheckBox1, DBLookupComboBox1,
                                                                            B_Pesquisa, b_seleciona};
    for (QWidget* w : travados)
        w->setEnabled(false);
    if (!codigoInstrucao.isNull())
        Edit_Instrucao->setText(QString::number(codigoInstrucao.toLongLong()));
    Lb_Instrucao->setText(descricaoInstrucao);
}

void TF_Instrucao_Titulo::FormShow()
{
    TF_Single_Form::FormShow();
    filtro_pesquisar_incluir.clear();
    pnlContaCorrente->setVisible(false);
    LimpaClausulaIn(0);
    LimpaClausulaIn(5);
    if (!devolucao)
        Lb_Instrucao->setText(u("< Nenhum >"));
    Lb_Especie->setText(u("< Nenhum >"));
    Edit_Especie->setEnabled(false);
    b_especie->setEnabled(false);
    if (devolucao) {
        Q_Titulo->close();
        Q_Titulo->setSql(sqlDevolucao_);
        abreTitulos(sqlDevolucao_);
        parametros_ = receivables::LeParametrosFinanceirosInstrucao(sessao(), EmpresaAtual());
    } else {
        Montar_SQL_Titulo();
    }
    ComboBox1->clear();
    for (const QString& nome : Q_Titulo->fieldNames())
        ComboBox1->addItem(nome);
    ComboBox1->setCurrentIndex(std::max(0, ComboBox1->findText(QStringLiteral("Favorecido"))));
    ComboBox2->setCurrentIndex(0);
    abreListaVazia();
    atualizaTotal();
    b_remove->setEnabled(false);
    b_confirmar->setEnabled(false);
}

void TF_Instrucao_Titulo::abreListaVazia()
{
    Q_Instrucao->close();
    Q_Instrucao->open();
    while (!Q_Instrucao->isEmpty())
        Q_Instrucao->remove();
    Q_Instrucao->commitUpdates();
}

// --- the instruction, species and bank account --------------------------------------------------

bool TF_Instrucao_Titulo::Edit_InstrucaoExit()
{
    Lb_Instrucao->setText(u("< Nenhum >"));
    const QString codigo = Edit_Instrucao->text().trimmed();
    if (codigo.isEmpty())
        return false;
    bool ok = false;
    const qlonglong numero = codigo.toLongLong(&ok);
    const receivables::InstrucaoCobranca i = ok ? receivables::LeInstrucaoCobranca(sessao(), numero, false)
                                                : receivables::InstrucaoCobranca();
    if (!i.existe) {
        ui::error(u("Instrução cobrança inválida !"));
        Edit_Instrucao->setFocus();
        return false;
    }
    if (!i.permitida) {
        ui::information(receivables::MensagemInstrucaoNaoPermitida(UsuarioAtual(), i.descricao));
        return false;
    }
    Lb_Instrucao->setText(i.descricao);
    if (i.campoModificacao == QLatin1String("I")) {
        Edit_Especie->setEnabled(true);
        b_especie->setEnabled(true);
        Edit_Especie->setFocus();
    } else {
        Edit_Especie->setEnabled(false);
        b_especie->setEnabled(false);
        Edit_Especie->clear();
        Lb_Especie->setText(u("< Nenhum >"));
        EdtEmpresaLocal->clear();
        LbEmpresaLocal->clear();
        limpaConta();
        EdtContaCorrente->clear();
        pnlContaCorrente->setVisible(false);
        Word_Search->setFocus();
    }
    return true;
}

void TF_Instrucao_Titulo::b_instrucaoClick()
{
    TF_PesquisaGlobal pesquisa(this);
    QString sql = u("SELECT UPPER(DESCRICAO) \"Descrição\", CODIGO_INSTRUCAO_COBRANCA \"Código\" FROM TRELM_FIN.INSTRUCAO_COBRANCA "
                    "WHERE TRELM_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) = 1 "
                    "AND UPPER(DESCRICAO) LIKE '%' || UPPER(:WordSearch) || '%'");
    const QVariant limite = receivables::LimiteInstrucaoEmpresa(sessao(), EmpresaAtual());
    if (!limite.isNull())
        sql += QStringLiteral(" AND CODIGO_INSTRUCAO_COBRANCA <= :LIMITE");
    pesquisa.Query.setSql(sql + QStringLiteral(" ORDER BY 1"));
    if (!limite.isNull())
        pesquisa.Query.setParam(QStringLiteral("LIMITE"), limite, db::FieldType::Float);
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    const QVariant escolhido = pesquisa.Open();
    if (escolhido.isNull())
        return;
    Edit_Instrucao->setText(QString::number(escolhido.toLongLong()));
    Edit_InstrucaoExit();
}

bool TF_Instrucao_Titulo::Edit_EspecieExit()
{
    const QString especie = Edit_Especie->text().trimmed();
    if (especie.isEmpty()) {
        ui::warning(u("É necessário selecionar uma Espécie Cobrança!"));
        return false;
    }
    bool ok = false;
    const qlonglong id = especie.toLongLong(&ok);
    const db::Result r = sessao().execute(
        QStringLiteral("SELECT DESCRICAO, TIPO, COBRANCA_ELETRONICA FROM TRELM_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID"),
        db::Params().set(QStringLiteral("ID"), ok ? QVariant(id) : QVariant(), db::FieldType::Float));
    if (r.rowCount() == 0) {
        ui::warning(u("Espécie de Cobrança não cadastrada!"), u(".:: Atenção ::."));
        Lb_Especie->setText(u("< Nenhum >"));
        pnlContaCorrente->setVisible(false);
        return false;
    }
    Lb_Especie->setText(r.value(0, 0).toString());
    pnlContaCorrente->setVisible(r.value(0, 1).toString() == QLatin1String("CO"));
    if (devolucao) {
        const QVariant codigo = receivables::InstrucaoPorEspecie(parametros_, dadosDevolucao_, r.value(0, 2).toInt() == 1);
        if (!codigo.isNull()) {
            Edit_Instrucao->setText(QString::number(codigo.toLongLong()));
            Lb_Instrucao->setText(receivables::LeInstrucaoCobranca(sessao(), codigo, false).descricao);
        }
    }
    return true;
}

void TF_Instrucao_Titulo::b_especieClick()
{
    TF_PesquisaGlobal pesquisa(this);
    pesquisa.Query.setSql(u("SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM TRELM_FIN.ESPECIE_COBRANCA "
                            "WHERE UPPER(DESCRICAO) LIKE '%' || UPPER(:WordSearch) || '%' ORDER BY DESCRICAO"));
    pesquisa.ResultField = 1;
    pesquisa.WordSearch = true;
    const QVariant escolhido = pesquisa.Open();
    if (escolhido.isNull())
        return;
    Edit_Especie->setText(QString::number(escolhido.toLongLong()));
    Edit_EspecieExit();
}

bool TF_Instrucao_Titulo::EdtEmpresaLocalExit()
{
    const QString codigo = EdtEmpresaLocal->text().trimmed();
    if (codigo.isEmpty()) {
        LbEmpresaLocal->clear();
        return false;
    }
    bool ok = false;
    const qlonglong empresa = codigo.toLongLong(&ok);
    const QString nome = ok ? NomeEmpresa(double(empresa)) : QString();
    if (nome.isEmpty()) {
        ui::warning(u("Empresa Local não cadastrada!"), u(".:: Atenção ::."));
        LbEmpresaLocal->clear();
        EdtEmpresaLocal->setFocus();
        return false;
    }
    LbEmpresaLocal->setText(nome);
    if (!devolucao)
        Montar_SQL_Titulo();
    return true;
}

void TF_Instrucao_Titulo::b_pesquisaEmpresaLocalClick()
{
    TF_PesquisaGlobal pesquisa(this);
    pesquisa.Query.setSql(u("SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM TRELM_FIS.EMPRESA "
                            "WHERE UPPER(RAZAO_SOCIAL) LIKE '%' || UPPER(:WordSearch) || '%' ORDER BY CODIGO_EMPRESA"));
    pesquisa.ResultField = 1;
    pesquisa.WordSearch = true;
    const QVariant escolhido = pesquisa.Open();
    if (escolhido.isNull())
        return;
    EdtEmpresaLocal->setText(QString::number(escolhido.toLongLong()));
    EdtEmpresaLocalExit();
}

void TF_Instrucao_Titulo::limpaConta()
{
    contaCorrenteSelecionada.limpaDados();
    LbContaCorrente->clear();
    LbBanco->clear();
    LbAgencia->clear();
}

void TF_Instrucao_Titulo::mostraConta()
{
    const auto& c = contaCorrenteSelecionada;
    LbContaCorrente->setText(c.descricaoConta);
    LbBanco->setText(QString::number(c.codigoBanco) + QStringLiteral(" - ") + c.nomeBanco);
    LbAgencia->setText(c.codigoAgencia + QStringLiteral(" - ") + c.nomeAgencia);
    EdtContaCorrente->setText(c.numeroConta);
}

bool TF_Instrucao_Titulo::VerificaContaCorrente(bool doBotao)
{
    const QString atencao = u(".:: Atenção ::.");
    qlonglong banco = 0;
    const QString local = EdtEmpresaLocal->text().trimmed();
    bool ok = false;
    const qlonglong empresaLocal = local.toLongLong(&ok);
    if (const auto falha = receivables::VerificaBancoEspecie(sessao(), Edit_Especie->text().trimmed(),
                                                               ok ? QVariant(empresaLocal) : QVariant(), banco)) {
        ui::warning(falha->mensagem, atencao);
        (falha->naEspecie ? Edit_Especie : EdtEmpresaLocal)->setFocus();
        return false;
    }
    qlonglong chave = 0;
    if (doBotao) {
        TF_PesquisaGlobal pesquisa(this);
        pesquisa.Query.setSql(receivables::SqlPesquisaContasCandidatas());
        pesquisa.Query.setParam(QStringLiteral("BANCO"), banco, db::FieldType::Float);
        pesquisa.Query.setParam(QStringLiteral("LOCAL"), empresaLocal, db::FieldType::Float);
        pesquisa.ResultField = 7;
        const QVariant escolhido = pesquisa.Open();
        if (escolhido.isNull())
            return false;
        chave = escolhido.toLongLong();
    }
    const QString numero = doBotao ? QString() : EdtContaCorrente->text().trimmed();
    if (!doBotao && numero.isEmpty()) {
        ui::warning(u(receivables::kContaNaoInformada), atencao);
        return false;
    }
    const auto contas = receivables::ContasCandidatas(sessao(), banco, empresaLocal, numero, chave);
    if (contas.empty()) {
        ui::warning(u(receivables::kContaNaoEncontrada), atencao);
        limpaConta();
        EdtContaCorrente->setFocus();
        return false;
    }
    chave = contas.front().chave;
    if (contas.size() > 1) {
        // One number shared by several accounts: the clerk says which.
        TF_PesquisaGlobal pesquisa(this);
        pesquisa.Query.setSql(receivables::SqlPesquisaContasCandidatas().replace(
            QStringLiteral(" ORDER BY"), QStringLiteral("   AND C.NUMERO_CONTA = :NUMERO\n ORDER BY")));
        pesquisa.Query.setParam(QStringLiteral("BANCO"), banco, db::FieldType::Float);
        pesquisa.Query.setParam(QStringLiteral("LOCAL"), empresaLocal, db::FieldType::Float);
        pesquisa.Query.setParam(QStringLiteral("NUMERO"), numero);
        pesquisa.ResultField = 7;
        const QVariant escolhido = pesquisa.Open();
        if (escolhido.isNull())
            return false;
        chave = escolhido.toLongLong();
    }
    contaCorrenteSelecionada.carregaDados(sessao(), chave);
    if (contaCorrenteSelecionada.getSequencialContaCorrente() == 0)
        return false;
    mostraConta();
    return true;
}

// --- titles ----------------------------------------------------------------------------------

QString TF_Instrucao_Titulo::textoBase() const
{
    if (CheckBox1->isChecked())
        return RadioEmissao->isChecked() ? sqlTitulo("   AND T.DATA_EMISSAO BETWEEN :data_inicial AND :data_final\n")
                                         : sqlTitulo("   AND T.DATA_VENCIMENTO BETWEEN :data_inicial AND :data_final\n");
    if (CheckBox2->isChecked())
        return sqlPastasFechadas(cbEspecie->isChecked());
    return sql_anterior_titulo;
}

void TF_Instrucao_Titulo::ligaParametros(dataset::Query& q, const QString& texto) const
{
    const QStringList nomes = dataset::Query::paramNamesOf(texto);
    const auto usa = [&](const char* n) { return nomes.contains(QString::fromLatin1(n), Qt::CaseInsensitive); };
    if (usa("empresa"))
        q.setParam(QStringLiteral("empresa"), empresaSelecionada(), db::FieldType::Float);
    if (usa("codigo_empresa_local")) {
        const QString local = EdtEmpresaLocal->text().trimmed();
        q.setParam(QStringLiteral("codigo_empresa_local"),
                   pnlContaCorrente->isVisible() && !local.isEmpty() ? local.toLongLong() : 0, db::FieldType::Float);
    }
    if (usa("data_inicial")) {
        q.setParam(QStringLiteral("data_inicial"), DateEdit1->date(), db::FieldType::DateTime);
        q.setParam(QStringLiteral("data_final"), DateEdit2->date(), db::FieldType::DateTime);
    }
    if (usa("CODIGO_ESPECIE"))
        q.setParam(QStringLiteral("CODIGO_ESPECIE"), edEspecie->text().trimmed());
    if (usa("VALOR"))
        q.setParam(QStringLiteral("VALOR"), valorPesquisa_);
    if (usa("SEQUENCIAL_PEDIDO"))
        q.setParam(QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido_, db::FieldType::Float);
}

QString TF_Instrucao_Titulo::exclusaoListados(const QString& coluna) const
{
    QStringList chaves;
    for (int i = 0; i < Q_Instrucao->recordCount(); ++i)
        chaves << QString::number(Q_Instrucao->valueAt(i, QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).toLongLong());
    if (chaves.isEmpty())
        return {};
    return coluna + QStringLiteral(" NOT IN (") + chaves.join(QLatin1Char(',')) + QLatin1Char(')');
}

void TF_Instrucao_Titulo::abreTitulos(const QString& texto)
{
    QString sql = texto;
    if (!ordem_.isEmpty()) {
        const int marca = sql.indexOf(u(kMarcaOrdem));
        if (marca >= 0)
            sql = sql.left(marca);
        else
            sql = QStringLiteral("SELECT * FROM (\n") + sql + QStringLiteral("\n) O\n");
        sql += u(kMarcaOrdem) + QStringLiteral(" ORDER BY \"") + ordem_ + QLatin1Char('"');
    }
    Q_Titulo->close();
    Q_Titulo->setSql(sql);
    ligaParametros(*Q_Titulo, sql);
    Q_Titulo->open();
    atualizaBotoes();
}

void TF_Instrucao_Titulo::Montar_SQL_Titulo()
{
    if (devolucao) {
        abreTitulos(sqlDevolucao_);
        return;
    }
    const QString exclusao = exclusaoListados(QStringLiteral("\"Chave\""));
    QString sql = QStringLiteral("SELECT * FROM (\n") + sql_apos_pesquisa + QStringLiteral("\n) L\n");
    if (!exclusao.isEmpty())
        sql += QStringLiteral(" WHERE ") + exclusao + QLatin1Char('\n');
    abreTitulos(sql + u(kMarcaOrdem));
}

void TF_Instrucao_Titulo::OrdenaPor(const QString& coluna)
{
    if (!Q_Titulo->fieldNames().contains(coluna))
        return;
    ordem_ = coluna;
    if (devolucao)
        abreTitulos(sqlDevolucao_);
    else
        Montar_SQL_Titulo();
}

bool TF_Instrucao_Titulo::montaPesquisa(const QString& base, QString& sql)
{
    const auto caixa = RadioMaiuscula->isChecked()   ? receivables::CaixaPesquisa::Maiusculas
                       : RadioMinuscula->isChecked() ? receivables::CaixaPesquisa::Minusculas
                                                     : receivables::CaixaPesquisa::Identico;
    QStringList colunas = Q_Titulo->fieldNames();
    const auto condicao = receivables::CondicaoPesquisa(colunas, ComboBox1->currentText(), ComboBox2->currentIndex(),
                                                         Word_Search->text(), caixa, valorPesquisa_);
    if (!condicao)
        return false;
    filtro_pesquisar_incluir = QStringLiteral("WHERE ") + *condicao;
    sql = QStringLiteral("SELECT * FROM (\n") + base + QStringLiteral("\n) P\n/* Clausula WHERE */\n") + filtro_pesquisar_incluir
          + QStringLiteral("\n/* Clausula ORDER BY */");
    return true;
}

void TF_Instrucao_Titulo::B_PesquisaClick()
{
    if (devolucao)
        return;
    QString sql;
    if (!montaPesquisa(textoBase(), sql))
        return;
    sql_apos_pesquisa = sql;
    Montar_SQL_Titulo();
}

void TF_Instrucao_Titulo::SpeedButton2Click()
{
    if (devolucao)
        return;
    QString sql;
    if (!montaPesquisa(textoBase(), sql))
        return;
    sql_apos_pesquisa2 = sql;
    dataset::Query Q_Auxiliar(&sessao());
    const QString exclusao = exclusaoListados(QStringLiteral("\"Chave\""));
    const QString aux = QStringLiteral("SELECT \"Chave\" FROM (\n") + sql + QStringLiteral("\n) A")
                        + (exclusao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + exclusao);
    Q_Auxiliar.setSql(aux);
    ligaParametros(Q_Auxiliar, aux);
    Q_Auxiliar.open();
    QList<qlonglong> achados;
    for (int i = 0; i < Q_Auxiliar.recordCount(); ++i) {
        const qlonglong chave = Q_Auxiliar.valueAt(i, 0).toLongLong();
        achados << chave;
        InsereClausulaIn(0, chave);
    }
    sql_apos_pesquisa = QStringLiteral("SELECT * FROM (\n") + sql_anterior_titulo
                        + QStringLiteral("\n) K WHERE \"Chave\" IN (SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 0)");
    Montar_SQL_Titulo();
    if (achados.isEmpty())
        return;
    // The titles just found are the ones included.
    gradeTitulos()->clearSelection();
    for (int i = 0; i < Q_Titulo->recordCount(); ++i)
        if (achados.contains(Q_Titulo->valueAt(i, QStringLiteral("Chave")).toLongLong()))
            gradeTitulos()->selectionModel()->select(modeloTitulos_->index(i, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    b_adicionaClick();
}

void TF_Instrucao_Titulo::b_selecionaClick() { gradeTitulos()->selectAll(); }

QList<int> TF_Instrucao_Titulo::linhasSelecionadas() const
{
    QList<int> linhas;
    for (const QModelIndex& i : gradeTitulos()->selectionModel()->selectedRows())
        linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// --- the list ----------------------------------------------------------------------------------

void TF_Instrucao_Titulo::preencheLinha(int linhaTitulo, const receivables::InstrucaoCobranca& i)
{
    auto t = [&](const char* campo) { return Q_Titulo->valueAt(linhaTitulo, QString::fromUtf8(campo)); };
    auto f = [&](const char* campo) -> dataset::Field& { return Q_Instrucao->fieldByName(QString::fromLatin1(campo)); };
    f("SEQUENCIAL_TITULO_RECEBER").setValue(t("Chave"));
    f("NUMERO_TITULO").setValue(t("Numero"));
    f("NUMERO_TITULO_BANCO").setValue(t("NUMERO_TITULO_BANCO"));
    f("DATA_VENCIMENTO").setValue(t("Vencimento"));
    f("VALOR").setValue(t("Valor"));
    f("FAVORECIDO").setValue(t("Favorecido").toString().left(40));
    f("CODIGO_INSTRUCAO_COBRANCA").setValue(Edit_Instrucao->text().trimmed().toLongLong());
    f("DESCRICAO_INSTRUCAO").setValue(i.descricao.left(40));
    f("USUARIO").setValue(UsuarioAtual().left(30));
    f("ID_ESPECIE_COBRANCA").setValue(Edit_Especie->isEnabled() && !Edit_Especie->text().trimmed().isEmpty()
                                          ? QVariant(Edit_Especie->text().trimmed().toLongLong())
                                          : QVariant());
    f("SEQUENCIAL_CONTA_CORRENTE").setValue(pnlContaCorrente->isVisible()
                                                ? QVariant(contaCorrenteSelecionada.getSequencialContaCorrente())
                                                : QVariant());
    if (devolucao)
        f("COMPLEMENTO").setValue(receivables::ComplementoDevolucao(dadosDevolucao_, t("VALOR_ABERTO").toDouble(),
                                                                    t("Valor").toDouble(), t("ABATIMENTO").toDouble()));
}

void TF_Instrucao_Titulo::b_adicionaClick()
{
    if (!Q_Titulo->isActive() || Q_Titulo->isEmpty())
        return;
    if (pnlContaCorrente->isVisible() && !VerificaContaCorrente(false))
        return;
    bool ok = false;
    const qlonglong codigo = Edit_Instrucao->text().trimmed().toLongLong(&ok);
    const receivables::InstrucaoCobranca i = ok ? receivables::LeInstrucaoCobranca(sessao(), codigo, false)
                                                : receivables::InstrucaoCobranca();
    if (!i.existe) {
        ui::error(u("Instrução cobrança inválida !"));
        return;
    }
    if (!i.permitida) {
        ui::information(receivables::MensagemInstrucaoNaoPermitida(UsuarioAtual(), i.descricao));
        return;
    }
    const bool trocaEspecie = Edit_Especie->isEnabled();
    const receivables::ComplementoInstrucao forma = receivables::ComplementoDaInstrucao(i);
    detalhe_->PreparaComplemento(forma.mascara, forma.habilitado, forma.somenteLeitura);
    const QDate hoje = DataServidor().date();
    const QString especie = Edit_Especie->text().trimmed();
    const QList<int> selecionadas = linhasSelecionadas();
    const int atual = selecionadas.size() == 1 ? selecionadas.first() : std::max(0, Q_Titulo->recNo());

    auto posta = [&] {
        Q_Instrucao->post();
        valor_total += Q_Instrucao->fieldByName(QStringLiteral("VALOR")).asFloat();
    };
    if (selecionadas.size() < 2) {
        Q_Instrucao->append();
        preencheLinha(atual, i);
        if (!devolucao)
            Q_Instrucao->fieldByName(QStringLiteral("COMPLEMENTO")).setValue(forma.complemento.value_or(QString()));
        if (trocaEspecie) {
            Q_Instrucao->fieldByName(QStringLiteral("DATA")).setValue(QDateTime(hoje, QTime(0, 0)));
            Q_Instrucao->fieldByName(QStringLiteral("COMPLEMENTO")).setValue(especie);
            Q_Instrucao->fieldByName(QStringLiteral("OBSERVACAO")).setValue(QStringLiteral("."));
        } else if (ui::showModal(*detalhe_) != ui::mrOk) {
            Q_Instrucao->cancel();
            atualizaBotoes();
            return;
        }
        posta();
    } else {
        QDateTime data(hoje, QTime(0, 0));
        QVariant complemento = trocaEspecie ? QVariant(especie) : QVariant(forma.complemento.value_or(QString()));
        QVariant observacao = QStringLiteral(".");
        if (!trocaEspecie) {
            Q_Instrucao->append();
            preencheLinha(selecionadas.first(), i);
            // In a return each title keeps its own complement: the dialog shows the first one's
            // read-only, so that nothing typed there is lost.
            if (!devolucao)
                Q_Instrucao->fieldByName(QStringLiteral("COMPLEMENTO")).setValue(complemento);
            else
                detalhe_->PreparaComplemento(forma.mascara, forma.habilitado, true);
            const bool aceito = ui::showModal(*detalhe_) == ui::mrOk;
            data = Q_Instrucao->fieldByName(QStringLiteral("DATA")).value().toDateTime();
            complemento = Q_Instrucao->fieldByName(QStringLiteral("COMPLEMENTO")).value();
            observacao = Q_Instrucao->fieldByName(QStringLiteral("OBSERVACAO")).value();
            Q_Instrucao->cancel();
            if (!aceito) {
                atualizaBotoes();
                return;
            }
        }
        for (int linha : selecionadas) {
            Q_Instrucao->append();
            preencheLinha(linha, i);
            Q_Instrucao->fieldByName(QStringLiteral("DATA")).setValue(data);
            // In a return each title keeps the complement the return gives it.
            if (!devolucao || trocaEspecie)
                Q_Instrucao->fieldByName(QStringLiteral("COMPLEMENTO")).setValue(complemento);
            Q_Instrucao->fieldByName(QStringLiteral("OBSERVACAO")).setValue(observacao);
            posta();
        }
    }
    Q_Instrucao->commitUpdates();
    if (!devolucao)
        Montar_SQL_Titulo();
    atualizaTotal();
    atualizaBotoes();
}

void TF_Instrucao_Titulo::b_removeClick()
{
    if (Q_Instrucao->isEmpty())
        return;
    valor_total -= Q_Instrucao->fieldByName(QStringLiteral("VALOR")).asFloat();
    Q_Instrucao->remove();
    Q_Instrucao->commitUpdates();
    if (!devolucao)
        Montar_SQL_Titulo();
    atualizaTotal();
    atualizaBotoes();
}

void TF_Instrucao_Titulo::atualizaTotal()
{
    if (Q_Instrucao->isEmpty())
        valor_total = 0;
    LbTotal->setText(formataTotal(valor_total));
}

void TF_Instrucao_Titulo::atualizaBotoes()
{
    const bool lista = Q_Instrucao->isActive() && !Q_Instrucao->isEmpty();
    b_remove->setEnabled(lista);
    b_confirmar->setEnabled(lista);
    b_adiciona->setEnabled(Q_Titulo->isActive() && !Q_Titulo->isEmpty());
}

void TF_Instrucao_Titulo::b_confirmarClick()
{
    if (Q_Instrucao->isEmpty())
        return;
    std::vector<receivables::LinhaInstrucao> linhas;
    for (int i = 0; i < Q_Instrucao->recordCount(); ++i) {
        auto v = [&](const char* campo) { return Q_Instrucao->valueAt(i, QString::fromLatin1(campo)); };
        receivables::LinhaInstrucao l;
        l.titulo = v("SEQUENCIAL_TITULO_RECEBER").toLongLong();
        l.codigoInstrucao = v("CODIGO_INSTRUCAO_COBRANCA");
        l.data = v("DATA").toDate();
        l.complemento = v("COMPLEMENTO").toString();
        l.observacao = v("OBSERVACAO").toString();
        l.especie = v("ID_ESPECIE_COBRANCA");
        l.contaCorrente = v("SEQUENCIAL_CONTA_CORRENTE").toLongLong();
        l.valor = v("VALOR").toDouble();
        linhas.push_back(l);
    }
    // A failure leaves the list as it is, to be confirmed again.
    std::vector<qlonglong> novas = devolucao ? receivables::GravaInstrucoes(sessao(), linhas, dadosDevolucao_.idDevolucao)
                                             : receivables::ConfirmaInstrucoes(sessao(), linhas);
    gravadas_.insert(gravadas_.end(), novas.begin(), novas.end());
    abreListaVazia();
    valor_total = 0;
    atualizaTotal();
    Edit_Especie->clear();
    Lb_Especie->setText(u("< Nenhum >"));
    pnlContaCorrente->setVisible(false);
    EdtEmpresaLocal->clear();
    LbEmpresaLocal->clear();
    EdtContaCorrente->clear();
    limpaConta();
    if (!devolucao) {
        Edit_Instrucao->clear();
        Lb_Instrucao->setText(u("< Nenhum >"));
        Edit_Instrucao->setFocus();
    }
    b_confirmar->setEnabled(false);
    b_remove->setEnabled(false);
    if (devolucao) {
        const QString linha = QStringLiteral(
            "AND T.SEQUENCIAL_TITULO_RECEBER NOT IN(SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 5)\n");
        if (!sqlDevolucao_.contains(linha)) {
            const int marca = sqlDevolucao_.indexOf(u(kMarcaOrdem));
            if (marca >= 0)
                sqlDevolucao_.insert(marca, linha);
            else
                sqlDevolucao_ += QLatin1Char('\n') + linha;
        }
        abreTitulos(sqlDevolucao_);
    } else {
        Montar_SQL_Titulo();
    }
    ui::information(u("Operação confirmada !"));
}

bool TF_Instrucao_Titulo::FormCloseQuery()
{
    if (!devolucao || !receivables::VerificaFechamentoDevolucao(dadosDevolucao_))
        return true;
    const double soma = receivables::SomaInstrucoesPedido(sessao(), dadosDevolucao_.pedido, parametros_.codigoInstrucaoIntegral);
    if (std::fabs(soma - dadosDevolucao_.totalDesconto) < 0.005)
        return true;
    if (ui::messageBox(receivables::MensagemValorInstrucao(soma, dadosDevolucao_.totalDesconto), QString(), ui::Icon::Question,
                       ui::Yes | ui::No)
        == ui::mrYes)
        return true;
    // Only what this window wrote goes; instructions given before it stay.
    receivables::ExcluiInstrucoes(sessao(), gravadas_);
    gravadas_.clear();
    return false;
}

} // namespace trelm
