/*
 * Recalculates a settlement over the tax price list, writes the chosen result to it and keeps its
 * promissory payment lines. Database rows become sources and parameters, from which the
 * calculation fills valores_ (the price list values) or calculado_ (the values with a percentage
 * embedded). The flag pauta selects which of them an update writes, and calculo which amount a new
 * payment line proposes, so both must be set before AtualizaAcerto and novaLinhaR run. Settlement,
 * parameters and order are read live from the header window, which has to outlive this one. On
 * closing, the header is brought up to the stored amounts.
 */
#include "invoicing/U_CalculoFaturamentoEntrada.h"

#include "framework/trelm/U_TRELM.h"
#include "invoicing/CalculoPautaSQL.h"
#include "invoicing/Desenho.h"
#include "invoicing/ItemAcertoSQL.h"
#include "invoicing/JanelasAcerto.h"
#include "invoicing/PagamentoAcertoSQL.h"
#include "invoicing/RegrasAcertoReal.h"
#include "invoicing/U_AcrescimoPauta.h"
#include "invoicing/U_CalculoDetalheAcertoFormaPagamento.h"
#include "invoicing/U_FaturamentoDetalhe.h"
#include "invoicing/U_FaturamentoEntrada.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "invoicing/U_RCalculoFaturamentoEntrada.h"
#include "platform/clock/Clock.h"
#include "platform/dataset/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

namespace trelm {

namespace sql = invoicing::calculo_pauta_sql;

namespace {

// Amounts are shown with two decimals, rates with four: a rate of 2.2575 would lose its last two
// digits in the amount format.
QString valor(double v) { return format::formatFloat(QStringLiteral("##,###,##0.00"), v); }
QString taxa(double v) { return format::formatFloat(QStringLiteral("##,###,##0.0000"), v); }

// One numeric parameter, the only one most of the queries here need.
db::Params numero(const char* nome, const QVariant& v) { return db::Params().set(nome, v, db::FieldType::Float); }

// The first column of the first row; null when there is none.
QVariant primeiro(const db::Result& r) { return r.rowCount() > 0 ? r.value(0, 0) : QVariant(); }

// Lists made here are display only: rows are selected whole and never edited. The table belongs to
// the parent it is given.
QTableWidget* novaLista(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* t = new QTableWidget(0, int(titulos.size()), pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setHorizontalHeaderLabels(titulos);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    return t;
}

// The row must already exist, so callers set the row count first. The table takes over each item
// and deletes the one it replaces. Only the first column, the species, keeps its left alignment;
// the rest are figures.
void poeLinha(QTableWidget* t, int linha, const QStringList& textos)
{
    for (int c = 0; c < textos.size(); ++c) {
        auto* item = new QTableWidgetItem(textos[c]);
        if (c > 0)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(linha, c, item);
    }
}

} // namespace

TF_CalculoFaturamentoEntrada::TF_CalculoFaturamentoEntrada(TF_FaturamentoDetalhe* cabecalho, QWidget* parent)
    : TF_DetailGrid5(parent)
    , cabecalho_(cabecalho)
{
    setObjectName(QStringLiteral("F_CalculoFaturamentoEntrada"));
    setWindowTitle(QString::fromUtf8(invoicing::kTituloCalculoFaturamento));
    resize(900, 720);
    // The record editor is only the frame here: there is no record of its own to add or save.
    B_Novo->hide();
    B_Grava->hide();
    Novo1->setEnabled(false);
    Grava1->setEnabled(false);

    auto* l = new QVBoxLayout(Corpo);
    auto* modos = new QHBoxLayout();
    RadioButton1 = new QRadioButton(QStringLiteral("Cálculo para a Ordem de Compra"), Corpo);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Cálculo por Lote"), Corpo);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // Batch mode is the starting choice, and FormShow selects it again on every show.
    RadioButton2->setChecked(true);
    modos->addWidget(RadioButton1);
    modos->addWidget(RadioButton2);
    modos->addStretch(1);
    l->addLayout(modos);

    // Every button starts disabled. FormShow and the routines it calls switch them on according to
    // the settlement, while SpeedButton1 waits for CheckBox1.
    auto botao = [this](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, Corpo);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(texto);
        b->setEnabled(false);
        return b;
    };
    // "Valores Pauta".
    auto* pautaGrupo = new QGroupBox(QStringLiteral("Valores Pauta"), Corpo);
    auto* lp = new QVBoxLayout(pautaGrupo);
    DBGrid1 = novaLista(pautaGrupo, "DBGrid1",
                        {QStringLiteral("Espécie"), QStringLiteral("Quantidade"), QStringLiteral("Valor Unit. Pauta"),
                         QStringLiteral("Aliquota ICMS"), QStringLiteral("Valor Apurado"), QStringLiteral("ValorTotal")});
    lp->addWidget(DBGrid1, 1);
    L_TotaisPauta = new QLabel(pautaGrupo);
    L_TotaisPauta->setObjectName(QStringLiteral("L_TotaisPauta"));
    // Each Funrural figure stands beside its own caption, which names the contribution as the
    // company's parameters call it.
    auto linhaFunrural = [](QWidget* grupo, QBoxLayout* layout, std::initializer_list<std::pair<QLabel*&, QLabel*&>> pares) {
        auto* linha = new QHBoxLayout();
        for (const auto& [rotulo, figura] : pares) {
            // The pairs hold references to the member pointers, so this assignment sets the member
            // itself. The caption has to exist already, because the figure's name comes from it:
            // L_AliquotaFunrural loses its first two characters and becomes V_AliquotaFunrural.
            figura = new QLabel(grupo);
            figura->setObjectName(QStringLiteral("V_") + rotulo->objectName().mid(2));
            linha->addWidget(rotulo);
            linha->addWidget(figura);
            linha->addSpacing(16);
        }
        linha->addStretch(1);
        layout->addLayout(linha);
    };
    L_AliquotaFunrural = new QLabel(QStringLiteral("Alíquota Funrural"), pautaGrupo);
    L_AliquotaFunrural->setObjectName(QStringLiteral("L_AliquotaFunrural"));
    linhaFunrural(pautaGrupo, lp, {{L_AliquotaFunrural, V_AliquotaFunrural}});
    lp->addWidget(L_TotaisPauta);
    auto* bp = new QHBoxLayout();
    SpeedButton4 = botao("SpeedButton4", QStringLiteral("Atualiza Acerto com Valores da Pauta"));
    SpeedButton6 = botao("SpeedButton6", QStringLiteral("Insere Acréscimo para a Pauta"));
    SpeedButton7 = botao("SpeedButton7", QStringLiteral("Atualiza Valores acrescentando o Valor Acréscimo"));
    bp->addWidget(SpeedButton4);
    bp->addWidget(SpeedButton6);
    bp->addWidget(SpeedButton7);
    bp->addStretch(1);
    lp->addLayout(bp);
    l->addWidget(pautaGrupo, 2);

    // The embedding row.
    auto* embutir = new QHBoxLayout();
    CheckBox1 = new QCheckBox(QStringLiteral("&Integral"), Corpo);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setEnabled(false);
    // A percentage with two decimals (negative ones lower the embedded values).
    E_Percentual = new QLineEdit(Corpo);
    E_Percentual->setObjectName(QStringLiteral("E_Percentual"));
    E_Percentual->setEnabled(false);
    E_Percentual->setAlignment(Qt::AlignRight);
    // Accepts an optional minus sign, digits with points, and at most two decimals after a comma:
    // -12,50 passes and 12,505 does not.
    E_Percentual->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.]{0,15}(,[0-9]{0,2})?")), E_Percentual));
    // The text is rewritten in the amount format once editing ends. One that cannot be read, such
    // as an empty field, is left as it is and refused later by SpeedButton1Click.
    connect(E_Percentual, &QLineEdit::editingFinished, E_Percentual, [this] {
        if (const std::optional<double> v = format::tryToAmount(E_Percentual->text()))
            E_Percentual->setText(valor(*v));
    });
    SpeedButton1 = botao("SpeedButton1", QStringLiteral("&Executa"));
    embutir->addWidget(CheckBox1);
    embutir->addWidget(new QLabel(QStringLiteral("% Sobre o Valor da Pauta"), Corpo));
    embutir->addWidget(E_Percentual);
    embutir->addWidget(SpeedButton1);
    embutir->addStretch(1);
    l->addLayout(embutir);

    // "Cálculo do Faturamento".
    auto* calculoGrupo = new QGroupBox(QStringLiteral("Cálculo do Faturamento"), Corpo);
    auto* lc = new QVBoxLayout(calculoGrupo);
    DBGrid2 = novaLista(calculoGrupo, "DBGrid2",
                        {QStringLiteral("Espécie"), QStringLiteral("Quantidade"), QStringLiteral("Valor Unit. Pauta"),
                         QStringLiteral("Aliquota ICMS"), QStringLiteral("Valor Apurado"), QStringLiteral("Valor Total")});
    lc->addWidget(DBGrid2, 1);
    L_AliquotaFunrural2 = new QLabel(QStringLiteral("Alíquota Funrural"), calculoGrupo);
    L_AliquotaFunrural2->setObjectName(QStringLiteral("L_AliquotaFunrural2"));
    L_ValorFunrural = new QLabel(QStringLiteral("Valor Funrural"), calculoGrupo);
    L_ValorFunrural->setObjectName(QStringLiteral("L_ValorFunrural"));
    L_TotaisCalculo = new QLabel(calculoGrupo);
    L_TotaisCalculo->setObjectName(QStringLiteral("L_TotaisCalculo"));
    linhaFunrural(calculoGrupo, lc, {{L_AliquotaFunrural2, V_AliquotaFunrural2}, {L_ValorFunrural, V_ValorFunrural}});
    lc->addWidget(L_TotaisCalculo);
    SpeedButton2 = botao("SpeedButton2", QStringLiteral("Atualiza Acerto com Valores Calculados"));
    lc->addWidget(SpeedButton2, 0, Qt::AlignLeft);
    l->addWidget(calculoGrupo, 2);

    // "Pagamento": the promissory lines "R" of the settlement.
    Q_AcertoFormaPagamento = invoicing::NovaConsulta(this, "Q_AcertoFormaPagamento", sql::FormasPagamento());
    // Edits to the payment lines go through the cache and are written with the three statements
    // set below.
    Q_AcertoFormaPagamento->setCachedUpdates(true);
    dataset::UpdateSql u;
    // The statements are single texts and UpdateSql takes them as lists of lines, hence the split.
    u.insertSql = sql::InsereFormaPagamento().split(QLatin1Char('\n'));
    u.modifySql = sql::AtualizaFormaPagamento().split(QLatin1Char('\n'));
    u.deleteSql = invoicing::pagamento_acerto_sql::ExcluiFormaPagamento().split(QLatin1Char('\n'));
    Q_AcertoFormaPagamento->setUpdateSql(u);
    // The hooks live on the query, so a line gets its defaults and its check whatever route
    // inserts or posts it.
    Q_AcertoFormaPagamento->afterInsert = [this](dataset::Query&) { Q_AcertoFormaPagamentoAfterInsert(); };
    Q_AcertoFormaPagamento->beforePost = [this](dataset::Query&) { Q_AcertoFormaPagamentoBeforePost(); };
    auto* pagamentoGrupo = new QGroupBox(QStringLiteral("Pagamento"), Corpo);
    auto* lg = new QVBoxLayout(pagamentoGrupo);
    auto* modelo = new ui::GridModel(Q_AcertoFormaPagamento, this);
    modelo->addColumn({QStringLiteral("Forma Pagamento"), QStringLiteral("Forma"), ui::GridColumn::Text, true, 200});
    modelo->addColumn({QStringLiteral("Especie Titulo"), QStringLiteral("Espécie"), ui::GridColumn::Text, true, 100});
    modelo->addColumn({QStringLiteral("PERCENTAGEM"), QStringLiteral("Porcentagem"), ui::GridColumn::Text, true, 90});
    modelo->addColumn({QStringLiteral("DATA_TEXTO"), QStringLiteral("Vencimento"), ui::GridColumn::Text, true, 90});
    modelo->addColumn({QStringLiteral("VALOR"), QStringLiteral("Valor"), ui::GridColumn::Text, true, 110});
    DBGrid3 = new ui::DataGrid(modelo, pagamentoGrupo);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    lg->addWidget(DBGrid3, 1);
    auto* bl = new QHBoxLayout();
    SpeedButton5 = botao("SpeedButton5", QStringLiteral("Altera Item da Oferta"));
    SpeedButton3 = botao("SpeedButton3", QStringLiteral("Exclui Item da Oferta"));
    SpeedButton8 = botao("SpeedButton8", QStringLiteral("Imprimir Nota Promissória"));
    bl->addWidget(SpeedButton5);
    bl->addWidget(SpeedButton3);
    bl->addWidget(SpeedButton8);
    bl->addStretch(1);
    lg->addLayout(bl);
    l->addWidget(pagamentoGrupo, 1);

    // Ties a button to a member function through the guard, so an abort raised deep in a handler
    // ends that click only.
    auto liga = [this](QPushButton* b, void (TF_CalculoFaturamentoEntrada::*h)()) {
        connect(b, &QPushButton::clicked, this, ui::guarded([this, h] { (this->*h)(); }));
    };
    liga(SpeedButton1, &TF_CalculoFaturamentoEntrada::SpeedButton1Click);
    liga(SpeedButton2, &TF_CalculoFaturamentoEntrada::SpeedButton2Click);
    liga(SpeedButton3, &TF_CalculoFaturamentoEntrada::SpeedButton3Click);
    liga(SpeedButton4, &TF_CalculoFaturamentoEntrada::SpeedButton4Click);
    liga(SpeedButton5, &TF_CalculoFaturamentoEntrada::SpeedButton5Click);
    liga(SpeedButton6, &TF_CalculoFaturamentoEntrada::SpeedButton6Click);
    liga(SpeedButton7, &TF_CalculoFaturamentoEntrada::SpeedButton7Click);
    liga(SpeedButton8, &TF_CalculoFaturamentoEntrada::SpeedButton8Click);
    connect(RadioButton1, &QRadioButton::clicked, this, ui::guarded([this] { RadioButton1Click(); }));
    connect(RadioButton2, &QRadioButton::clicked, this, ui::guarded([this] { RadioButton2Click(); }));
    connect(CheckBox1, &QCheckBox::clicked, this, ui::guarded([this] { CheckBox1Click(); }));
    // A double click follows the state of the change button, which is off when there is no line.
    connect(DBGrid3->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        if (SpeedButton5->isEnabled())
            ui::guard([this] { SpeedButton5Click(); });
    });
    // Context menus and shortcuts: each runs its button's handler while the button is enabled.
    auto atalho = [this](QWidget* onde, const QString& texto, const QKeySequence& tecla, QPushButton* b) {
        auto* a = new QAction(texto, onde);
        a->setShortcut(tecla);
        a->setShortcutContext(onde == this ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
        onde->addAction(a);
        // The shortcut clicks the button instead of calling the handler, so the enabled state and
        // the guard apply to both routes.
        connect(a, &QAction::triggered, b, [b] {
            if (b->isEnabled())
                b->click();
        });
    };
    // With this policy the list's context menu is built from the actions added to it.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    atalho(DBGrid1, QStringLiteral("Atualiza Acerto"), QKeySequence(Qt::CTRL | Qt::Key_A), SpeedButton4);
    atalho(DBGrid1, QStringLiteral("Insere Acréscimo"), QKeySequence(Qt::CTRL | Qt::Key_I), SpeedButton6);
    atalho(DBGrid1, QStringLiteral("Atualiza Acerto com Acréscimo"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), SpeedButton7);
    DBGrid2->setContextMenuPolicy(Qt::ActionsContextMenu);
    atalho(DBGrid2, QStringLiteral("Atualiza Acerto"), QKeySequence(Qt::CTRL | Qt::Key_A), SpeedButton2);
    DBGrid3->setContextMenuPolicy(Qt::ActionsContextMenu);
    atalho(DBGrid3, QStringLiteral("Altera Item da Oferta"), QKeySequence(Qt::Key_Return), SpeedButton5);
    atalho(DBGrid3, QStringLiteral("Exclui Item da Oferta"), QKeySequence(Qt::CTRL | Qt::Key_Delete), SpeedButton3);
    atalho(DBGrid3, QStringLiteral("Imprime Forma Pagamento"), QKeySequence(Qt::CTRL | Qt::Key_I), SpeedButton8);
    atalho(this, QStringLiteral("&Executa"), QKeySequence(Qt::Key_F9), SpeedButton1);
}

// --- what the window reads of the settlement windows -----------------------------------------

QVariant TF_CalculoFaturamentoEntrada::acerto(const char* campo) const
{
    // Null when the settlement query is closed or empty. Callers convert it without asking, so a
    // missing settlement counts as 0 or as an empty text.
    dataset::Query* q = cabecalho_->Q_Acerto;
    return q->isActive() && !q->isEmpty() ? q->fieldByName(QString::fromLatin1(campo)).value() : QVariant();
}

QVariant TF_CalculoFaturamentoEntrada::parametro(const char* campo) const
{
    // Same rule as acerto: a missing parameter row reads as null, and a numeric switch is then
    // off.
    dataset::Query* q = cabecalho_->Q_Parametros;
    return q->isActive() && !q->isEmpty() ? q->fieldByName(QString::fromLatin1(campo)).value() : QVariant();
}

QVariant TF_CalculoFaturamentoEntrada::ordem() const { return cabecalho_->OrdemCompra(); }

// The company is the one selected in the main window; without a main window it is null.
QVariant TF_CalculoFaturamentoEntrada::Empresa() const
{
    return cabecalho_->Principal() ? cabecalho_->Principal()->EmpresaSelecionada() : QVariant();
}

// The payment line editor gets the settlement through this window, its host, rather than from the
// header.
QVariant TF_CalculoFaturamentoEntrada::IdAcerto() const { return acerto("ID_ACERTO"); }
double TF_CalculoFaturamentoEntrada::ValorLiquido() const { return acerto("VALOR_LIQUIDO").toDouble(); }

QString TF_CalculoFaturamentoEntrada::tipoEntidade() const
{
    // The kind is the second column of the entity row. An entity not found gives an empty text,
    // which the callers treat like every kind other than F.
    const db::Result r = Database1().execute(invoicing::item_acerto_sql::Entidade(3294), numero("CODIGO_ENTIDADE", acerto("CODIGO_ENTIDADE")));
    return r.rowCount() > 0 ? r.value(0, 1).toString() : QString();
}

// --- opening ---------------------------------------------------------------------------------

void TF_CalculoFaturamentoEntrada::FormShow()
{
    TF_DetailGrid5::FormShow();
    // The advance is kept in the header, and parametros reads it from there for each calculation.
    cabecalho_->adiantamento = acerto("VALOR_ADIANTAMENTO").toDouble();
    const QString descricao = parametro("DESCRICAO_FUNRURAL").toString();
    L_AliquotaFunrural->setText(QStringLiteral("Alíquota ") + descricao);
    L_AliquotaFunrural2->setText(QStringLiteral("Alíquota ") + descricao);
    L_ValorFunrural->setText(QStringLiteral("Valor ") + descricao);
    const db::Result entidade = Database1().execute(invoicing::item_acerto_sql::Entidade(3294), numero("CODIGO_ENTIDADE", acerto("CODIGO_ENTIDADE")));
    // With no entity row, id_entidade keeps the value it had.
    if (entidade.rowCount() > 0)
        id_entidade = entidade.value(0, 0).toDouble();
    // Only the value 1 counts as closed; a null field converts to 0 and is taken as open.
    const bool aberto = acerto("ENCERRADO").toInt() != 1;
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton2), static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(SpeedButton4),
                       static_cast<QWidget*>(SpeedButton5), static_cast<QWidget*>(SpeedButton6), static_cast<QWidget*>(SpeedButton7),
                       static_cast<QWidget*>(SpeedButton8), static_cast<QWidget*>(CheckBox1)})
        w->setEnabled(aberto);
    // The Funrural rate: the configured one of the rancher's kind; otherwise the rate the
    // settlement was made at, its invoice and payables with it. A rate is drawn only for a
    // settlement that has none yet, and the update then keeps it.
    if (parametro("UTILIZA_ALIQUOTA_DESCONTO").toDouble() != 0) {
        // Kind F takes the rate for individuals; any other kind, the empty one included, takes the
        // one for companies.
        ValorCalc = parametro(tipoEntidade() != QLatin1String("F") ? "FUNRURAL_PESSOA_JURIDICA" : "FUNRURAL_PESSOA_FISICA").toDouble();
    } else if (acerto("ALIQUOTA_FUNRURAL").toDouble() > 0) {
        ValorCalc = acerto("ALIQUOTA_FUNRURAL").toDouble();
    } else {
        ValorRandomico = platform::random::next(400);
        ValorCalc = ValorRandomico / 10000 + 2.25;
    }
    const db::Params porLote = numero("ID_LOTE_ABATE", lote);
    const db::Result integral = Database1().execute(sql::IntegralLote(), porLote);
    // The state stored for the batch, reduced to 1 or 0. It is kept apart from situacao because
    // the update needs both the old state and the new one.
    situacao_atual = integral.rowCount() > 0 && integral.value(0, 0).toInt() == 1 ? 1 : 0;
    // Three sources in order of precedence: the state the header hands over, then a stored 1, then
    // the batch's two quantity sums. Sums of 40 and 38 differ and give 1; 40 and 40 give 0, as
    // does a batch without rows.
    if (cabecalho_->integralSituacaoLote) {
        situacao = *cabecalho_->integralSituacaoLote == 1 ? 1 : 0;
    } else if (situacao_atual == 1) {
        situacao = 1;
    } else {
        const db::Result somas = Database1().execute(sql::SomaQuantidadesLote(), porLote);
        situacao = somas.rowCount() > 0 && somas.value(0, 0).toDouble() != somas.value(0, 1).toDouble() ? 1 : 0;
    }
    AtivaQueryPagamento();
    // Runs after the loop that enabled all the buttons, because SpeedButton7 also needs a
    // surcharge for today.
    habilitaAcrescimo();
    // setChecked does not raise clicked, so the handler is called directly to collect the batches
    // and read the values.
    RadioButton2->setChecked(true);
    RadioButton2Click();
}

void TF_CalculoFaturamentoEntrada::habilitaAcrescimo()
{
    // Looks for surcharges dated today at midnight, since QDateTime turns the empty QTime into
    // 00:00. It runs on opening and again after the surcharge list closes.
    const double hoje = Database1()
                            .execute(sql::ExisteAcrescimo(), db::Params().set("DATA", QDateTime(platform::clock::today().date(), QTime()),
                                                                              db::FieldType::DateTime))
                            .value(0, 0)
                            .toDouble();
    SpeedButton7->setEnabled(hoje > 0 && acerto("ENCERRADO").toInt() != 1);
}

// --- the lists -------------------------------------------------------------------------------

double TF_CalculoFaturamentoEntrada::romaneio(bool porLote) const
{
    // The delivery value less the advance on the purchase: 10,000 with an advance of 1,500 gives
    // 8,500. The query is read without a row check and must return one row.
    const db::Result r = Database1().execute(sql::Romaneio(porLote), numero("ID_ORDEM_COMPRA_GADO", ordem()));
    return r.value(0, 0).toDouble() - acerto("ADIANTAMENTO_COMPRA").toDouble();
}

invoicing::ParametrosPauta TF_CalculoFaturamentoEntrada::parametros(bool porLote, bool acrescimo) const
{
    invoicing::ParametrosPauta p;
    // The contribution rate applies to kind F only; for the others the calculation gets 0,
    // whatever ValorCalc holds.
    p.aliquotaFunrural = tipoEntidade() != QLatin1String("F") ? 0 : ValorCalc;
    p.destacaFunrural = parametro("DESTACA_FUNRURAL_NOTA").toInt() == 1;
    p.adiantamento = cabecalho_->adiantamento;
    // The header's desconto_pf comes off after the advance: 8,500 with a discount of 200 enters
    // the calculation as 8,300.
    p.valorRomaneio = romaneio(porLote) - cabecalho_->desconto_pf;
    p.situacao = situacao == 1;
    const QString uf = acerto("UF").toString();
    // A company or state that is not found gives an empty text here, so RegiaoDaPauta must accept
    // empty values.
    const QString ufEmpresa = primeiro(Database1().execute(sql::UfEmpresa(), numero("CODIGO_EMPRESA", Empresa()))).toString();
    const QString regiao = primeiro(Database1().execute(sql::RegiaoUf(), db::Params().set("UF", uf, db::FieldType::String))).toString();
    p.regiao = invoicing::RegiaoDaPauta(ufEmpresa, regiao);
    p.porLote = porLote;
    p.comAcrescimo = acrescimo;
    return p;
}

std::vector<invoicing::FontePauta> TF_CalculoFaturamentoEntrada::fontes(bool porLote, bool acrescimo) const
{
    // Surcharges by species. The map stays empty when none were asked for, and each source then
    // gets 0.
    std::map<qint64, double> acrescimos;
    if (acrescimo) {
        const QDate hoje = platform::clock::today().date();
        const db::Result a = Database1().execute(sql::AcrescimosDoDia(),
                                                 db::Params().set("DATA", QDateTime(hoje, QTime()), db::FieldType::DateTime));
        for (int i = 0; i < a.rowCount(); ++i) {
            // The surcharge is one value per species and day: two make the update meaningless.
            if (a.value(i, 2).toInt() > 1) {
                ui::error(QStringLiteral("Há mais de um acréscimo da espécie %1 para o dia %2. Deixe um só acréscimo por espécie e "
                                         "dia antes de atualizar o acerto.")
                              .arg(a.value(i, 1).toString(), hoje.toString(QStringLiteral("dd/MM/yyyy"))));
                // The abort leaves before any source is built, so the settlement has not been
                // touched when two surcharges clash.
                platform::silentAbort();
            }
            acrescimos[a.value(i, 0).toLongLong()] = a.value(i, 3).toDouble();
        }
    }
    // Batch mode selects by the rancher's entity, order mode by the purchase order; each form of
    // the query takes its own parameter beside the state.
    db::Params p;
    p.set("UF", acerto("UF"), db::FieldType::String);
    if (porLote)
        p.set("ID_ENTIDADE", id_entidade, db::FieldType::Float);
    else
        p.set("ID_ORDEM_COMPRA_GADO", ordem(), db::FieldType::Float);
    const db::Result r = Database1().execute(sql::Fontes(porLote), p);
    std::vector<invoicing::FontePauta> f;
    f.reserve(std::size_t(r.rowCount()));
    for (int i = 0; i < r.rowCount(); ++i) {
        // Columns are read by position, and column 2 is taken after column 5 to fit the fields of
        // FontePauta. A change to the query's column order has to be followed here.
        const qint64 especie = r.value(i, 0).toLongLong();
        const auto s = acrescimos.find(especie);
        f.push_back({especie, r.value(i, 1).toString(), r.value(i, 3).toDouble(), r.value(i, 4).toDouble(),
                     r.value(i, 5).toLongLong(), r.value(i, 2).toInt() == 1, r.value(i, 6).toDouble(), r.value(i, 7).toDouble(),
                     s == acrescimos.end() ? 0 : s->second});
    }
    return f;
}

void TF_CalculoFaturamentoEntrada::abreValores(Forma forma)
{
    // Ordem always reads the whole order and Lote the batches. Acrescimo follows the radio
    // buttons, so the surcharge is applied to the mode the user is looking at.
    const bool porLote = forma == Forma::Lote || (forma == Forma::Acrescimo && RadioButton2->isChecked());
    const bool acrescimo = forma == Forma::Acrescimo;
    // valores_ is replaced as a whole. Updates, new payment lines and the embedding use whatever
    // was calculated here last.
    valores_ = invoicing::CalculaValoresPauta(fontes(porLote, acrescimo), parametros(porLote, acrescimo));
    mostraValores();
}

void TF_CalculoFaturamentoEntrada::AtivaQueryValoresPauta()
{
    // Never includes surcharges; those enter only through SpeedButton7Click.
    abreValores(RadioButton1->isChecked() ? Forma::Ordem : Forma::Lote);
}

void TF_CalculoFaturamentoEntrada::mostraValores()
{
    // The row count comes first because poeLinha fills existing rows only. It also removes rows
    // left over from a longer list.
    DBGrid1->setRowCount(int(valores_.especies.size()));
    for (int i = 0; i < int(valores_.especies.size()); ++i) {
        const invoicing::EspeciePauta& e = valores_.especies[std::size_t(i)];
        poeLinha(DBGrid1, i,
                 {e.grupo.descricao, QString::number(e.grupo.quantidade), valor(e.grupo.precoPauta), valor(e.grupo.aliquotaIcms),
                  valor(e.valorApurado), valor(e.valorTotal)});
    }
    // Without species the totals are left blank, so an empty list is not taken for one that adds
    // up to zero.
    const bool linhas = !valores_.especies.empty();
    L_TotaisPauta->setText(
        linhas ? QStringLiteral("ICMS Origem: %1   Alíquota ICMS: %2   Adiantamento: %3   "
                                "Total Líquido NF: %4   Valor do Romaneio: %5")
                     .arg(valor(valores_.valorIcms), valor(valores_.aliquotaIcms), valor(valores_.adiantamento),
                          valor(valores_.totalLiquido), valor(valores_.totalRomaneio))
               : QString());
    V_AliquotaFunrural->setText(linhas ? taxa(valores_.aliquotaFunrural) : QString());
}

void TF_CalculoFaturamentoEntrada::mostraCalculo()
{
    // With no result the count is 0, which empties the grid and blanks all the labels.
    // SpeedButton1Click relies on this to remove the old figures after a failed calculation.
    const int n = calculado_ ? int(calculado_->especies.size()) : 0;
    DBGrid2->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const invoicing::EspecieCalculo& e = calculado_->especies[std::size_t(i)];
        poeLinha(DBGrid2, i,
                 {e.grupo.descricao, QString::number(e.grupo.quantidade), valor(e.grupo.precoPauta), valor(e.grupo.aliquotaIcms),
                  valor(e.valorUnitarioEmbutido), valor(e.valorTotalEmbutido)});
    }
    L_TotaisCalculo->setText(
        n > 0 ? QStringLiteral("Valor dos Produtos (NF): %1   ICMS Origem: %2   Alíquota ICMS: %3   Subtotal: %4   "
                               "Adiantamentos: %5   Valor Líquido: %6   Valor NP: %7")
                    .arg(valor(calculado_->valorProdutosNf), valor(calculado_->valorIcms), valor(calculado_->aliquotaIcms),
                         valor(calculado_->subtotal), valor(calculado_->adiantamento), valor(calculado_->totalLiquido),
                         valor(calculado_->np))
              : QString());
    V_AliquotaFunrural2->setText(n > 0 ? taxa(calculado_->aliquotaFunrural) : QString());
    V_ValorFunrural->setText(n > 0 ? valor(calculado_->valorFunrural) : QString());
}

void TF_CalculoFaturamentoEntrada::AtivaQueryPagamento()
{
    // The lines are read again on opening and after each edit, so the grid shows what is stored.
    // The settlement's key is set while the query is closed.
    Q_AcertoFormaPagamento->close();
    Q_AcertoFormaPagamento->setParam(QStringLiteral("ID_ACERTO"), acerto("ID_ACERTO"), db::FieldType::Float);
    Q_AcertoFormaPagamento->open();
    const bool linhas = !Q_AcertoFormaPagamento->isEmpty();
    SpeedButton5->setEnabled(linhas);
    SpeedButton3->setEnabled(linhas);
    SpeedButton8->setEnabled(linhas);
}

// --- modes and the embedding -----------------------------------------------------------------

void TF_CalculoFaturamentoEntrada::RadioButton1Click() { AtivaQueryValoresPauta(); }

void TF_CalculoFaturamentoEntrada::RadioButton2Click()
{
    // List 0 is emptied and refilled with the settlement's slaughtered batches before the values
    // are read. Without the clearing, batches from an earlier click would remain in it.
    LimpaClausulaIn(0);
    const db::Result lotes = Database1().execute(sql::LotesAbatidosAcerto(), numero("ID_ACERTO", acerto("ID_ACERTO")));
    for (int i = 0; i < lotes.rowCount(); ++i)
        InsereClausulaIn(0, lotes.value(i, 0).toDouble());
    AtivaQueryValoresPauta();
}

void TF_CalculoFaturamentoEntrada::CheckBox1Click()
{
    // The percentage and its button are available only while the box is ticked. Unticking keeps
    // the typed percentage and the result already calculated.
    const bool ligado = CheckBox1->isChecked();
    E_Percentual->setEnabled(ligado);
    SpeedButton1->setEnabled(ligado);
    if (ligado)
        E_Percentual->setFocus();
}

void TF_CalculoFaturamentoEntrada::SpeedButton1Click()
{
    const std::optional<double> percentual = format::tryToAmount(E_Percentual->text());
    // Zero is refused together with text that is no number, while a negative percentage goes
    // through.
    if (!percentual || *percentual == 0) {
        ui::error(QStringLiteral("Digite o Percentual!"));
        return;
    }
    const bool porLote = RadioButton2->isChecked();
    // The embedding starts from sources without surcharge, even if the last values shown included
    // one.
    fontesCalculo_ = fontes(porLote, false);
    parametrosCalculo_ = parametros(porLote, false);
    try {
        // The difference comes from valores_, so the price list values must have been calculated
        // before; FormShow and the radio buttons see to that.
        calculado_ = invoicing::CalculaEmbutido(fontesCalculo_, parametrosCalculo_, *percentual, valores_.diferenca);
    } catch (const invoicing::CalculoPautaErro& e) {
        // An earlier result is dropped too. SpeedButton2Click then finds nothing to write and
        // cannot store figures that belong to another percentage.
        calculado_.reset();
        mostraCalculo();
        ui::error(QString::fromUtf8(e.what()));
        return;
    }
    mostraCalculo();
}

// --- updates ---------------------------------------------------------------------------------

void TF_CalculoFaturamentoEntrada::atualizaAcerto(const invoicing::FonteAtualizacao& fonte)
{
    // Gathers what the update needs besides the amounts: the keys of the settlement, its invoice
    // and batch, and the states before and after.
    invoicing::ContextoAtualizacao c;
    c.idAcerto = acerto("ID_ACERTO");
    // The header keeps the invoice while its detail works on it; otherwise the settlement's own.
    c.notaEntrada = cabecalho_->nota_entrada != 0 ? QVariant(cabecalho_->nota_entrada) : acerto("SEQUENCIAL_NOTA_ENTRADA");
    c.empresa = Empresa();
    c.empenhoFunrural = parametro("EMPENHO_FUNRURAL");
    // The item window may be closed or never opened, in which case the cast gives null. Its
    // invoice key is passed on only when its query is open and has a row.
    if (auto* item = qobject_cast<TF_ItemFaturamentoDetalhe*>(cabecalho_->F_ItemFaturamentoDetalhe.data());
        item && item->Q_AcertoNotaFiscal->isActive() && !item->Q_AcertoNotaFiscal->isEmpty())
        c.idAcertoNotaFiscal = item->Q_AcertoNotaFiscal->fieldByName(QStringLiteral("ID_ACERTO_NOTA_FISCAL")).value();
    c.lote = lote;
    c.valorDespesas = acerto("VALOR_DESPESAS").toDouble();
    c.situacaoAtual = situacao_atual;
    // An empty result means the update did not go through. The abort then leaves the calling
    // handler as well, so no payment line is proposed and gravou_ is not set by this call.
    const std::optional<int> nova = invoicing::AtualizaAcertoPauta(fonte, c, situacao);
    if (!nova)
        platform::silentAbort();
    // The update may settle on another state than the one passed in, and the next update must
    // start from it.
    situacao = *nova;
    // FormClose uses this to decide whether a row still being edited in the header has to take the
    // new amounts.
    gravou_ = true;
}

void TF_CalculoFaturamentoEntrada::AtualizaAcerto()
{
    // pauta picks the price list values, otherwise the embedded ones.
    atualizaAcerto(pauta ? invoicing::FonteDaPauta(valores_)
                         : (calculado_ ? invoicing::FonteDoCalculo(*calculado_) : invoicing::FonteAtualizacao{false}));
}

void TF_CalculoFaturamentoEntrada::SpeedButton4Click()
{
    // The whole order's values, whatever the mode.
    abreValores(Forma::Ordem);
    // Set before the update, which reads it to choose its source. This route ends with the update
    // and opens no payment line.
    pauta = true;
    AtualizaAcerto();
}

void TF_CalculoFaturamentoEntrada::SpeedButton7Click()
{
    // With calculo off, the new payment line proposes the difference between delivery and net
    // value, not the NP of an earlier embedding.
    calculo = false;
    // The surcharge values are read at the click, so today's entries are the ones used. A
    // duplicate surcharge aborts here, ahead of the update.
    abreValores(Forma::Acrescimo);
    pauta = true;
    AtualizaAcerto();
    novaLinhaR();
}

void TF_CalculoFaturamentoEntrada::SpeedButton2Click()
{
    // Both flags change before the check, so they stay on the calculated route even when the
    // warning ends the click.
    pauta = false;
    calculo = true;
    if (!calculado_) {
        ui::warning(QString::fromUtf8(invoicing::kCalculoNaoExecutado));
        return;
    }
    AtualizaAcerto();
    novaLinhaR();
}

// --- the promissory lines --------------------------------------------------------------------

void TF_CalculoFaturamentoEntrada::novaLinhaR()
{
    editaLinha(0);
}

void TF_CalculoFaturamentoEntrada::editaLinha(int acao)
{
    // The editor lasts for this call only. It receives this window twice: as the host that answers
    // for company and settlement, and as the parent.
    TF_CalculoDetalheAcertoFormaPagamento editor(Q_AcertoFormaPagamento, *this, this);
    // Lets the query's beforePost hook reach the editor that is open.
    editor_ = &editor;
    situacao_pagamento_ = acao == 0 ? QStringLiteral("N") : QStringLiteral("A");
    // Clears editor_ on every way out, exceptions included. It is declared after the editor and so
    // destroyed before it, which means editor_ never points to an editor already gone.
    struct Limpa {
        TF_CalculoFaturamentoEntrada* j;
        ~Limpa() { j->editor_.clear(); }
    } limpa{this};
    // 0 adds a line, 1 changes the current one, and any other value deletes it.
    if (acao == 0)
        editor.NovoRegistro(*Q_AcertoFormaPagamento);
    else if (acao == 1)
        editor.AlteraRegistro(*Q_AcertoFormaPagamento);
    else
        editor.ExcluiRegistro(*Q_AcertoFormaPagamento, true, ui::mrNone);
    // Reached only when the editor returns normally; an exception leaves the list as it was.
    AtivaQueryPagamento();
}

void TF_CalculoFaturamentoEntrada::SpeedButton5Click() { editaLinha(1); }
void TF_CalculoFaturamentoEntrada::SpeedButton3Click() { editaLinha(2); }

void TF_CalculoFaturamentoEntrada::Q_AcertoFormaPagamentoAfterInsert()
{
    dataset::Query& q = *Q_AcertoFormaPagamento;
    // Looks up the title species a new line starts with. If there is none, the field stays null
    // and the editor's choice fills it on posting.
    const db::Result especie = Database1().execute(sql::EspecieTituloNaoContabilizar());
    q.fieldByName(QStringLiteral("ID_ACERTO_FORMA_PAGAMENTO")).setValue(ProximoSequencial("TRELM_PEC.SQ_ACERTO_FORMA_PAGAMENTO"));
    q.fieldByName(QStringLiteral("ID_ACERTO")).setValue(acerto("ID_ACERTO"));
    q.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).setValue(especie.rowCount() > 0 ? especie.value(0, 0) : QVariant());
    // After an embedding the line proposes its NP. Otherwise it takes what the invoice does not
    // cover: a delivery value of 8,300 against a net invoice of 7,900 proposes 400.
    q.fieldByName(QStringLiteral("VALOR"))
        .setValue(calculo && calculado_ ? calculado_->np : valores_.totalRomaneio - valores_.totalLiquido);
    // Marks the line as a promissory one, the kind this window lists.
    q.fieldByName(QStringLiteral("SITUACAO_PAGAMENTO")).setValue(QStringLiteral("R"));
}

void TF_CalculoFaturamentoEntrada::Q_AcertoFormaPagamentoBeforePost()
{
    dataset::Query& q = *Q_AcertoFormaPagamento;
    // The species chosen in the editor replaces the default set on insertion. Without an editor
    // the row's own value stands.
    if (editor_)
        q.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).setValue(editor_->EspecieEscolhida());
    // The open editor already knows the setting; the configuration is read only when there is
    // none.
    const int unificado = editor_ ? editor_->plano_contas_unificado : BuscaConfig("plano_contas_unificado").toInt();
    const QVariant conta = q.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value();
    // The account is checked only under a unified chart of accounts and only when one is given. An
    // empty account passes.
    if (unificado == 1 && !conta.isNull() && !invoicing::ContaContabilDaEmpresa(conta, Empresa())) {
        ui::error(QString::fromUtf8(invoicing::kContaContabilInvalida));
        // The message is already on the screen; the abort stops the post and leaves the line in
        // the editor to be corrected.
        platform::silentAbort();
    }
}

void TF_CalculoFaturamentoEntrada::SpeedButton6Click()
{
    TF_AcrescimoPauta lista(this);
    ui::showModal(lista);
    // Today's surcharge may have been added or deleted in the list, so the state of SpeedButton7
    // is worked out again.
    habilitaAcrescimo();
}

void TF_CalculoFaturamentoEntrada::SpeedButton8Click()
{
    // The report receives a null key when the header has no settlement open.
    const QVariant idAcerto = cabecalho_ && cabecalho_->Q_Acerto->isActive() && !cabecalho_->Q_Acerto->isEmpty()
                                  ? cabecalho_->Q_Acerto->fieldByName(QStringLiteral("ID_ACERTO")).value()
                                  : QVariant();
    TF_RCalculoFaturamentoEntrada janela(idAcerto, this);
    ui::showModal(janela);
}

// --- closing ---------------------------------------------------------------------------------

void TF_CalculoFaturamentoEntrada::FormClose()
{
    // The detail's lines follow the updated invoice; the header's list shows the new values.
    auto* item = qobject_cast<TF_ItemFaturamentoDetalhe*>(cabecalho_->F_ItemFaturamentoDetalhe.data());
    // Only an item window with its invoice query open has lines to refresh; running its scroll
    // handler reloads them for the current invoice.
    if (item && item->Q_AcertoNotaFiscal->isActive())
        item->Q_AcertoNotaFiscalAfterScroll();
    dataset::Query* q = cabecalho_->Q_Acerto;
    if (q->isActive() && q->state() == dataset::State::Browse) {
        // The key is read before closing because acerto answers null on a closed query. It then
        // brings the reopened list back to the same settlement.
        const QVariant id = acerto("ID_ACERTO");
        q->close();
        q->open();
        q->locate(QStringLiteral("ID_ACERTO"), id);
    } else if (q->isActive() && q->state() == dataset::State::Edit && gravou_) {
        // The detail is editing the row: reopening would throw away what was typed there and
        // not saved yet, and keeping the row as it was would let the detail's save write the
        // old amounts back over the update. The row takes the amounts the update stored.
        const db::Result r = Database1().execute(sql::ValoresGravadosAcerto(), numero("ID_ACERTO", acerto("ID_ACERTO")));
        // The six amounts are copied by name, so the query has to return them under the names of
        // the settlement's fields. Without a row the edited values stay.
        if (r.rowCount() > 0)
            for (const char* campo :
                 {"VALOR_BRUTO", "ICMS_ORIGEM", "ALIQUOTA_FUNRURAL", "VALOR_FUNRURAL", "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO"})
                q->fieldByName(QString::fromLatin1(campo)).setValue(r.value(0, QString::fromLatin1(campo)));
        // The totals on the item window depend on the amounts just replaced, so their state is
        // worked out again.
        if (item)
            item->habilitaTxtTotais();
    }
    // The base class closes last, when the header and the item window have been brought up to
    // date.
    TF_DetailGrid5::FormClose();
}

} // namespace trelm
