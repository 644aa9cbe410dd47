/*
 * Runs the purchase order list of one company and keeps its companion windows in step with the
 * current row. Showing the window loads the companies, selects one, reads its parameters, prepares
 * the search window and then searches, in that order, as each step uses what the one before it
 * left. A search takes its criteria from the search window and refreshes the list and the totals
 * together. Moving to another row counts its producer invoices and from that decides which actions
 * are open, here and in the shortcuts window. Settlement windows come from registered factories,
 * and the list is searched again after the settlement header closes.
 */
#include "invoicing/U_FaturamentoEntrada.h"

#include "framework/login/U_LoginFaturamento.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/JanelasAcerto.h"
#include "invoicing/U_ConsultaCarcacas.h"
#include "invoicing/U_FaturamentoEntradaAtalhos.h"
#include "invoicing/U_FaturamentoPesquisa.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>

#include <memory>

namespace trelm {

namespace {

// Fields of the list shown as amounts.
const char* const kCamposValor[] = {
    "Distância Terra", "Distância Asfalto", "Distância Total", "Valor Total Compra", "Valor Total Acerto",
    "ALIQUOTA_ICMS",   "REDUCAO_ICMS",      "VALOR_ICMS",      "VALOR_FUNRURAL",     "ALIQUOTA_FUNRURAL",
    "KM_FRETE",        "VALOR_TOTAL_FRETE", "TOTAL_PAUTA",     "CABECA",
};

} // namespace

// The base constructor must already have created the tables, Modelo, the grid and the buttons, as
// this body uses them at once.
TF_FaturamentoEntrada::TF_FaturamentoEntrada(QWidget* parent)
    : TCF_OrdemCompra(parent)
{
    F_FaturamentoPesquisa = new TF_FaturamentoPesquisa(this);
    F_FaturamentoEntradaAtalhos = new TF_FaturamentoEntradaAtalhos(this);

    // Until the first search the list has its statement and no company: it lists nothing.
    invoicing::CriteriosPesquisa inicial;
    for (dataset::Query* q : {MainTable, Q_TotalOrdemCompra, Q_TotalGeral})
        invoicing::DefineParametrosPesquisa(*q, inicial);

    MainTable->afterScroll = [this](dataset::Query&) { MainTableAfterScroll(); };
    // Both colour callbacks answer for one cell at a time. This one takes the settlement state of
    // the asked row, which need not be the current row of MainTable.
    Modelo->foreground = [this](int linha, int) -> std::optional<QColor> {
        return invoicing::CorDoTexto(invoicing::SituacaoDaLinha(*MainTable, linha), linhaSelecionadaComFoco(linha));
    };
    Modelo->background = [this](int, int coluna) -> std::optional<QColor> {
        // The column is recognised by field name and not by position, so a change in the column
        // order does not move the colours to other fields.
        const QString campo = Modelo->columns().at(size_t(coluna)).fieldName;
        if (campo == QLatin1String("Valor Total Compra"))
            return invoicing::CorWindows(0xD9FFFF);
        if (campo == QLatin1String("Valor Total Acerto"))
            return invoicing::CorWindows(0xE1E1FF);
        return std::nullopt;
    };
    LigaCliqueTitulo(DBGrid1);
    connect(DBGrid1->view(), &QTableView::doubleClicked, this, ui::guarded([this] { B_AlteraClick(); }));
    connect(B_Pesquisa_Principal, &QToolButton::clicked, this, ui::guarded([this] { B_Pesquisa_PrincipalClick(); }));
    connect(DBLookupComboBox1, &QComboBox::activated, this, ui::guarded([this] { DBLookupComboBox1CloseUp(); }));
    connect(Atalhos1, &QAction::triggered, this, ui::guarded([this] { Atalhos1Click(); }));
}

// Left to Qt, the two windows would be deleted in the QWidget destructor, when the members of this
// class are already gone. Deleting through the QPointer is harmless when a window no longer
// exists, and it reads null afterwards.
TF_FaturamentoEntrada::~TF_FaturamentoEntrada()
{
    // The companion windows go first: they read this window while they live.
    delete F_FaturamentoPesquisa.data();
    delete F_FaturamentoEntradaAtalhos.data();
}

void TF_FaturamentoEntrada::FormShow()
{
    TCF_OrdemCompra::FormShow();

    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->clear();
    // The items follow the row order of Q_Empresa, so that a combo index equals a record number;
    // posicionaEmpresa depends on this.
    for (int i = 0; i < Q_Empresa->recordCount(); ++i)
        DBLookupComboBox1->addItem(Q_Empresa->valueAt(i, QStringLiteral("RAZAO_SOCIAL")).toString(),
                                   Q_Empresa->valueAt(i, QStringLiteral("CODIGO_EMPRESA")));
    posicionaEmpresa(EmpresaAtual());
    abreParametros();

    // Must come before the search: it fills the species list and sets both dates to today, which
    // the criteria then take up.
    F_FaturamentoPesquisa->AbreConsultas();
    Pesquisa();
    habilitaAtalhos();

    if (!ajustouColunas_) {
        // "Data Abate" is designed last and shown third.
        QHeaderView* titulos = DBGrid1->view()->horizontalHeader();
        // moveSection works with visual positions, so the column number is converted first; target
        // 2 is the third place. This is done on the first show only, and later shows keep the
        // layout.
        titulos->moveSection(titulos->visualIndex(Modelo->columnOf(QStringLiteral("Data Abate"))), 2);
        DBGrid1->applyWidths();
        ajustouColunas_ = true;
    }
}

// With no company the result is a null value, which goes as it is into the parameters and the
// search criteria.
QVariant TF_FaturamentoEntrada::EmpresaSelecionada() const
{
    if (!Q_Empresa->isActive() || Q_Empresa->isEmpty())
        return QVariant();
    return Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
}

// An unknown code falls back to the first company. The record number counts from zero like the
// combo index: a code found in the second row gives 1 for both. With no companies, -1 leaves the
// combo without a choice.
void TF_FaturamentoEntrada::posicionaEmpresa(const QVariant& codigo)
{
    if (!Q_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), codigo))
        Q_Empresa->first();
    DBLookupComboBox1->setCurrentIndex(Q_Empresa->isEmpty() ? -1 : Q_Empresa->recNo());
}

void TF_FaturamentoEntrada::abreParametros()
{
    for (dataset::Query* q : {Q_Parametros, Q_ParametrosMateriais}) {
        q->close();
        q->setParam(QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada(), db::FieldType::Integer);
        q->open();
    }
    // The key of the hidden "Atalhos" entry; an empty text leaves it without a key.
    const QString funcao = Q_Parametros->isEmpty() ? QString() : Q_Parametros->fieldByName(QStringLiteral("FUNCAO")).asString();
    // Portable text is read the same way under any interface language, so a stored "Ctrl+F9" gives
    // the same key everywhere.
    Atalhos1->setShortcut(QKeySequence::fromString(funcao.trimmed(), QKeySequence::PortableText));
}

// The activated signal comes only from a choice by the user, so the setCurrentIndex in
// posicionaEmpresa does not call this again. The company must be positioned first, because the
// search and the parameters both read it from Q_Empresa.
void TF_FaturamentoEntrada::DBLookupComboBox1CloseUp()
{
    const int i = DBLookupComboBox1->currentIndex();
    if (i >= 0)
        posicionaEmpresa(DBLookupComboBox1->itemData(i));
    Pesquisa();
    abreParametros();
}

// The criteria are read at the moment of the call. The totals are shown again also when the search
// was refused, and the callers here ignore the result.
bool TF_FaturamentoEntrada::Pesquisa()
{
    invoicing::ConsultasPesquisa consultas{MainTable,    Q_TotalOrdemCompra,    Q_TotalGeral,
                                           MainTableOld, Q_TotalOrdemCompraOld, Q_TotalGeralOld};
    const bool feita = invoicing::Pesquisa(consultas, F_FaturamentoPesquisa->Criterios(EmpresaSelecionada()),
                                           CB_VisualizarTodos->isChecked());
    MostraTotais();
    return feita;
}

void TF_FaturamentoEntrada::MainTableAfterOpen()
{
    TCF_OrdemCompra::MainTableAfterOpen();
    // A field that the open statement does not have is skipped. The names hold accents, hence the
    // conversion from UTF-8.
    for (const char* campo : kCamposValor)
        if (dataset::Field* f = MainTable->findField(QString::fromUtf8(campo)))
            f->displayFormat = QStringLiteral("##,###,##0.00");
}

// Two invoices for the order, for example, enable B_Altera and disable the real settlement; none
// does the reverse. Without a current row the order number is bound as null.
void TF_FaturamentoEntrada::MainTableAfterScroll()
{
    const bool temLinha = MainTable->isActive() && !MainTable->isEmpty();
    Q_NotasProdutor->close();
    Q_NotasProdutor->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"),
                              temLinha ? MainTable->fieldByName(QStringLiteral("Número Ordem Compra")).value() : QVariant(),
                              db::FieldType::Integer);
    Q_NotasProdutor->open();
    const bool comNotas = Q_NotasProdutor->fieldByName(QStringLiteral("QUANTIDADE")).asInteger() > 0;
    B_Altera->setEnabled(comNotas);
    Altera1->setEnabled(comNotas);
    // Remembered so that habilitaAtalhos can apply it again when the shortcuts window is shown
    // later.
    ordemSemNotas_ = !comNotas;
    if (F_FaturamentoEntradaAtalhos)
        F_FaturamentoEntradaAtalhos->HabilitaAcertoReal(ordemSemNotas_);
    const bool carcacas = temLinha && MainTable->fieldByName(QStringLiteral("QUANTIDADE_CARCACAS")).asInteger() > 0;
    B_Print->setEnabled(carcacas);
}

bool TF_FaturamentoEntrada::linhaSelecionadaComFoco(int linha) const
{
    return linha == MainTable->recNo() && DBGrid1->view()->hasFocus();
}

// A double click in the grid ends here too, so the row and its state are tested here. Any state
// but "C" is passed over without a message.
void TF_FaturamentoEntrada::B_AlteraClick()
{
    if (!MainTable->isActive() || MainTable->isEmpty() ||
        MainTable->fieldByName(QStringLiteral("SITUACAO_OC")).asString() != QLatin1String("C"))
        return;
    const invoicing::JanelasAcerto::Fabrica& fabrica = invoicing::Janelas_Acerto().faturamentoDetalhe;
    if (!fabrica) {
        invoicing::JanelaIndisponivel(QString::fromUtf8(invoicing::kTituloFaturamentoDetalhe));
        return;
    }
    // The list is refreshed also when the header ends with an error.
    struct Refaz {
        TF_FaturamentoEntrada* janela;
        // An exception must not leave a destructor, as that would end the program; the guard keeps
        // a failing search inside.
        ~Refaz() { ui::guard([this] { janela->Pesquisa(); }); }
    } refaz{this};
    // Declared after refaz and so destroyed before it: the search runs when the dialog is already
    // gone.
    std::unique_ptr<QDialog> detalhe(fabrica(this));
    ui::showModal(*detalhe);
}

void TF_FaturamentoEntrada::B_PrintClick()
{
    if (!MainTable->isActive() || MainTable->isEmpty())
        return;
    TF_ConsultaCarcacas carcacas(MainTable->fieldByName(QStringLiteral("Número Ordem Compra")).value(), this);
    ui::showModal(carcacas);
}

void TF_FaturamentoEntrada::B_Pesquisa_PrincipalClick()
{
    F_FaturamentoPesquisa->show();
    F_FaturamentoPesquisa->raise();
}

void TF_FaturamentoEntrada::habilitaAtalhos()
{
    // An order with producer invoices is settled in the settlement header, never as a real
    // settlement: a second settlement of the same cattle would pay the rancher twice.
    F_FaturamentoEntradaAtalhos->HabilitaBotoes(true, false);
    F_FaturamentoEntradaAtalhos->HabilitaAcertoReal(ordemSemNotas_);
}

void TF_FaturamentoEntrada::MostraAtalhos()
{
    habilitaAtalhos();
    F_FaturamentoEntradaAtalhos->show();
    F_FaturamentoEntradaAtalhos->raise();
}

void TF_FaturamentoEntrada::Atalhos1Click()
{
    TF_LoginFaturamento login(this);
    ui::showModal(login);
    // A login that did not connect ends here without a message.
    if (login.conectou)
        MostraAtalhos();
}

} // namespace trelm
