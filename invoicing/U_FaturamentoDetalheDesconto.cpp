#include "invoicing/U_FaturamentoDetalheDesconto.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/AcertoDesconto.h"
#include "invoicing/DescontoAcertoSQL.h"
#include "invoicing/Desenho.h"
#include "invoicing/RegrasAcerto.h"
#include "invoicing/RegrasDescontoAcerto.h"
#include "invoicing/SubTotalAcerto.h"
#include "invoicing/U_FaturamentoDetalhe.h"
#include "invoicing/U_FaturamentoEntrada.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/format/Format.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>
#include <stdexcept>

namespace trelm {

namespace sql = invoicing::desconto_acerto_sql;

namespace {

db::Params numeros(std::initializer_list<std::pair<const char*, QVariant>> valores)
{
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.set(nome, valor, db::FieldType::Float);
    return p;
}

db::Result executa(const QString& texto, const db::Params& p = {}) { return Database1().execute(texto, p); }

// The ordinary settlement: the header's settlement row, its working values and the detail's
// calculation and lists.
class AcertoComum : public invoicing::AcertoDesconto {
public:
    explicit AcertoComum(TF_ItemFaturamentoDetalhe* d)
        : d_(d)
        , h_(d->Cabecalho())
    {
    }
    QVariant OrdemCompra() const override { return h_->OrdemCompra(); }
    QVariant CodigoPecuarista() const override { return h_->CampoOrdem(QStringLiteral("Código Pecuarista")); }
    QVariant Empresa() const override { return h_->EmpresaOrdem(); }
    QString RessarcimentoAutomatico() const override
    {
        TF_FaturamentoEntrada* p = h_->Principal();
        dataset::Field* f = p && p->Q_Parametros->isActive() && !p->Q_Parametros->isEmpty()
                                ? p->Q_Parametros->findField(QStringLiteral("RESSARCIMENTO_AUTOMATICO"))
                                : nullptr;
        return f && !f->isNull() ? f->asString() : QStringLiteral("N");
    }
    QVariant Campo(const QString& nome) const override
    {
        dataset::Field* f = h_->Q_Acerto->findField(nome);
        return f ? f->value() : QVariant();
    }
    QVariant NotaEntradaAtual() const override
    {
        dataset::Query* n = d_->Q_AcertoNotaFiscal;
        return n->isActive() && !n->isEmpty() ? n->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).value() : QVariant();
    }
    double ValorNotaAtual() const override
    {
        dataset::Query* n = d_->Q_AcertoNotaFiscal;
        return n->isActive() && !n->isEmpty() ? n->fieldByName(QStringLiteral("VALOR")).asFloat() : 0;
    }
    double AdiantamentoNotaAtual() override
    {
        return d_->valorAdiantamentoNotaFiscalPessoaJuridica(NotaEntradaAtual().toDouble(), Campo(QStringLiteral("ID_ACERTO")).toDouble());
    }
    void PoeValoresTrabalho(double despesa, double icms, double compra) override
    {
        h_->desconto_pf = despesa;
        h_->adiantamento = icms;
        h_->adiantamento_compra = compra;
    }
    ValoresTrabalho LeValoresTrabalho() const override { return {h_->desconto_pf, h_->adiantamento, h_->adiantamento_compra}; }
    double Parametro(const QString& nome) const override { return d_->parametro(nome.toLatin1().constData()); }
    void DesfazRetencoes() override { d_->DesfazRetencoes(); }
    void CalculaRetencoes() override { d_->CalculaRetencoes(); }
    void Grava(const QList<QPair<QString, QVariant>>& valores) override
    {
        dataset::Query* q = h_->Q_Acerto;
        if (q->state() == dataset::State::Browse)
            q->edit();
        for (const auto& [nome, valor] : valores)
            q->fieldByName(nome).setValue(valor);
        // The save rewrites the settlement's stored incoming invoice, its advances and payment
        // lines because this is a calculation (`gerando_acerto`), whatever the header's mode; a
        // settlement whose invoice was never written keeps the mode the header gave it ("N"
        // makes one).
        d_->gravaCabecalho();
    }
    void Recarrega() override { d_->recarregaCabecalho(); }
    void ReabreAdiantamentos() override { d_->AbreNotasFiscais(); }
    void Gerando(bool ligado) override { h_->gerando_acerto = ligado; }

private:
    TF_ItemFaturamentoDetalhe* d_;
    TF_FaturamentoDetalhe* h_;
};

QString dinheiro(double v) { return format::formatFloat(QStringLiteral("##,###,##0.00"), v); }

} // namespace

std::unique_ptr<invoicing::AcertoDesconto> TF_FaturamentoDetalheDesconto::AcertoComum(TF_ItemFaturamentoDetalhe* detalhe)
{
    return std::make_unique<::trelm::AcertoComum>(detalhe);
}

TF_FaturamentoDetalheDesconto::TF_FaturamentoDetalheDesconto(std::unique_ptr<invoicing::AcertoDesconto> acerto, QWidget* parent)
    : TF_Single_Form5(parent)
    , acerto_(std::move(acerto))
{
    setObjectName(QStringLiteral("F_FaturamentoDetalheDesconto"));
    setWindowTitle(QStringLiteral("Parâmetros para o Acerto"));
    resize(820, 600);
    // No exit button: the dialog closes by Enter (outside the chosen list, where Enter ends the
    // typing of a value) and by the window's own close, also after an "&Ok" that had nothing to
    // deduct and so left it open.
    B_Sair->hide();
    Sair1->setShortcut(QKeySequence(Qt::Key_Return));
    B_Ok = NovoBotao(ToolBar1, QStringLiteral("B_Ok"), QStringLiteral("&Ok"), QStringLiteral("Confirma o lançamento do adiantamento"),
                     [this] { B_OkClick(); });

    Q_Adiantamento = invoicing::NovaConsulta(this, "Q_Adiantamento", sql::AdiantamentosDisponiveis());
    Q_TempAdiantamentoNotaEntrada = invoicing::NovaConsulta(this, "Q_TempAdiantamentoNotaEntrada", sql::Escolhidos());
    Q_TempAdiantamentoNotaEntrada->setCachedUpdates(true);
    {
        dataset::UpdateSql u;
        u.modifySql = sql::AtualizaEscolhido().split(QLatin1Char('\n'));
        Q_TempAdiantamentoNotaEntrada->setUpdateSql(u);
    }
    const QString formato = QStringLiteral("##,###,##0.00");
    Q_Adiantamento->afterOpen = [formato](dataset::Query& q) {
        for (const char* c : {"VALOR", "RESSARCIMENTO_ABERTO"})
            q.fieldByName(QString::fromLatin1(c)).displayFormat = formato;
    };
    Q_TempAdiantamentoNotaEntrada->afterOpen = [formato](dataset::Query& q) { q.fieldByName(QStringLiteral("VALOR")).displayFormat = formato; };
    // A changed value is checked against what the advance still holds, then written at once.
    Q_TempAdiantamentoNotaEntrada->beforePost = [](dataset::Query& q) {
        if (const auto recusa = invoicing::RecusaValorMaximo(q.fieldByName(QStringLiteral("VALOR")).asFloat(),
                                                             q.fieldByName(QStringLiteral("VALOR_MAXIMO")).asFloat())) {
            ui::warning(*recusa, QStringLiteral("Atenção"));
            platform::silentAbort();
        }
    };
    Q_TempAdiantamentoNotaEntrada->afterPost = [this](dataset::Query& q) {
        {
            db::TransactionScope transacao(*q.session());
            q.applyUpdates();
            transacao.commit();
        }
        q.commitUpdates();
        AbreListas();
    };

    auto* corpo = new QVBoxLayout(Corpo);
    auto grupo = [&](const char* titulo) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), Corpo);
        corpo->addWidget(g, 1);
        return g;
    };
    {
        QGroupBox* g = grupo("Adiantamentos - Ordem de Compra");
        auto* l = new QVBoxLayout(g);
        auto* m = new ui::GridModel(Q_Adiantamento, g);
        m->addColumn({.fieldName = "SEQUENCIAL_TITULO_PAGAR", .title = "Chave Título Pagar", .readOnly = true, .width = 110});
        m->addColumn({.fieldName = "EMPENHO", .title = "Conta Contábil", .readOnly = true, .width = 280});
        m->addColumn({.fieldName = "VALOR", .title = "Valor", .readOnly = true, .width = 100});
        m->addColumn({.fieldName = "RESSARCIMENTO_ABERTO", .title = "Ressarcimento em Aberto", .readOnly = true, .width = 140});
        m->addColumn({.fieldName = "DESC_TIPO", .title = "Tipo", .readOnly = true, .width = 160});
        m->setReadOnly(true);
        DBGridDisponiveis = new ui::DataGrid(m, g);
        DBGridDisponiveis->setObjectName(QStringLiteral("DBGridDisponiveis"));
        DBGridDisponiveis->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
        DBGridDisponiveis->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->addWidget(DBGridDisponiveis);
    }
    {
        auto* g = new QGroupBox(QStringLiteral("Parâmetros para o Acerto"), Corpo);
        auto* l = new QGridLayout(g);
        E_Despesa = new QLineEdit(g);
        E_Despesa->setObjectName(QStringLiteral("E_Despesa"));
        E_Despesa->setText(QStringLiteral("0,00"));
        L_AdiantamentoIcms = invoicing::NovoRotulo(g, QStringLiteral("L_AdiantamentoIcms"), QStringLiteral("0,00"), QColor(0, 0, 128), true);
        L_AdiantamentoCompra = invoicing::NovoRotulo(g, QStringLiteral("L_AdiantamentoCompra"), QStringLiteral("0,00"), QColor(0, 0, 128), true);
        l->addWidget(new QLabel(QStringLiteral("Despesa"), g), 0, 0);
        l->addWidget(E_Despesa, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Adiantamento de ICMS"), g), 0, 2);
        l->addWidget(L_AdiantamentoIcms, 0, 3);
        l->addWidget(new QLabel(QStringLiteral("Adiantamento de Compra"), g), 0, 4);
        l->addWidget(L_AdiantamentoCompra, 0, 5);
        B_Adiciona = new QToolButton(g);
        B_Adiciona->setObjectName(QStringLiteral("B_Adiciona"));
        B_Adiciona->setText(QStringLiteral("&Adiciona"));
        B_Remove = new QToolButton(g);
        B_Remove->setObjectName(QStringLiteral("B_Remove"));
        B_Remove->setText(QStringLiteral("&Remove"));
        l->addWidget(B_Adiciona, 1, 2);
        l->addWidget(B_Remove, 1, 3);
        corpo->addWidget(g);
    }
    {
        QGroupBox* g = grupo("Adiantamentos - Nota Fiscal de Entrada");
        auto* l = new QVBoxLayout(g);
        auto* m = new ui::GridModel(Q_TempAdiantamentoNotaEntrada, g);
        m->addColumn({.fieldName = "TITULO_PAGAR_SEQUENCIAL", .title = "Chave Título Pagar", .readOnly = true, .width = 110});
        m->addColumn({.fieldName = "EMPENHO", .title = "Conta Contábil", .readOnly = true, .width = 280});
        m->addColumn({.fieldName = "VALOR", .title = "Valor", .width = 100});
        m->addColumn({.fieldName = "DESC_TIPO", .title = "Tipo", .readOnly = true, .width = 160});
        DBGridEscolhidos = new ui::DataGrid(m, g);
        DBGridEscolhidos->setObjectName(QStringLiteral("DBGridEscolhidos"));
        DBGridEscolhidos->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->addWidget(DBGridEscolhidos);
    }
    DBGridEscolhidos->view()->installEventFilter(this);
    // A value typed in "Valor" is posted when its cell editor closes (Enter, or leaving the cell)
    // and when the current cell leaves the column; the totals are read again with it. The post
    // reopens the lists, so it waits until the view has finished with the editor.
    const int colunaValor = 2;
    auto postaValor = [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (emEdicao() && !Q_TempAdiantamentoNotaEntrada->fieldByName(QStringLiteral("VALOR")).isNull())
                    ui::guard([this] { Q_TempAdiantamentoNotaEntrada->post(); });
            },
            Qt::QueuedConnection);
    };
    connect(DBGridEscolhidos->view()->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, postaValor);
    connect(DBGridEscolhidos->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [postaValor, colunaValor](const QModelIndex& atual, const QModelIndex& anterior) {
                if (anterior.isValid() && anterior.column() == colunaValor && atual.column() != colunaValor)
                    postaValor();
            });
    connect(B_Adiciona, &QToolButton::clicked, this, ui::guarded([this] { B_AdicionaClick(); }));
    connect(B_Remove, &QToolButton::clicked, this, ui::guarded([this] { B_RemoveClick(); }));
    connect(DBGridDisponiveis->view(), &QTableView::doubleClicked, this, ui::guarded([this] { B_AdicionaClick(); }));
    connect(DBGridEscolhidos->view(), &QTableView::doubleClicked, this, ui::guarded([this] {
                if (!emEdicao())
                    B_RemoveClick();
            }));
}

TF_FaturamentoDetalheDesconto::~TF_FaturamentoDetalheDesconto() = default;

bool TF_FaturamentoDetalheDesconto::eventFilter(QObject* objeto, QEvent* evento)
{
    // Leaving the chosen list posts a typed value.
    if (objeto == DBGridEscolhidos->view() && evento->type() == QEvent::FocusOut && emEdicao() &&
        !Q_TempAdiantamentoNotaEntrada->fieldByName(QStringLiteral("VALOR")).isNull())
        ui::guard([this] { Q_TempAdiantamentoNotaEntrada->post(); });
    // Enter in the chosen list (on a cell or in its editor) belongs to the list: it ends the
    // typing of a value, which is then posted; it is not the exit's shortcut, which would close
    // the dialog and throw the choice away.
    if (objeto == DBGridEscolhidos->view() && evento->type() == QEvent::ShortcutOverride) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            evento->accept();
    }
    return TF_Single_Form5::eventFilter(objeto, evento);
}

bool TF_FaturamentoDetalheDesconto::emEdicao() const
{
    const dataset::State e = Q_TempAdiantamentoNotaEntrada->state();
    return e == dataset::State::Edit || e == dataset::State::Insert;
}

double TF_FaturamentoDetalheDesconto::Despesa() const
{
    return format::toAmount(E_Despesa->text(), QStringLiteral("Despesa"));
}

void TF_FaturamentoDetalheDesconto::leTotais()
{
    std::vector<invoicing::LinhaEscolhida> linhas;
    dataset::Query& t = *Q_TempAdiantamentoNotaEntrada;
    for (int i = 0; i < t.recordCount(); ++i)
        linhas.push_back({t.valueAt(i, QStringLiteral("TIPO")).toString(), t.valueAt(i, QStringLiteral("VALOR")).toDouble()});
    const invoicing::TotaisEscolhidos totais = invoicing::SomaEscolhidos(linhas);
    icms_ = totais.icms;
    compra_ = totais.compra;
    L_AdiantamentoIcms->setText(dinheiro(icms_));
    L_AdiantamentoCompra->setText(dinheiro(compra_));
}

void TF_FaturamentoDetalheDesconto::habilitaBotoes()
{
    B_Adiciona->setEnabled(!Q_Adiantamento->isEmpty());
    B_Remove->setEnabled(!Q_TempAdiantamentoNotaEntrada->isEmpty());
}

void TF_FaturamentoDetalheDesconto::AbreListas()
{
    Q_Adiantamento->close();
    Q_Adiantamento->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), acerto_->OrdemCompra(), db::FieldType::Float);
    Q_Adiantamento->setParam(QStringLiteral("CODIGO_PECUARISTA"), acerto_->CodigoPecuarista(), db::FieldType::Float);
    Q_Adiantamento->setParam(QStringLiteral("CODIGO_EMPRESA"), acerto_->Empresa(), db::FieldType::Float);
    Q_Adiantamento->open();
    Q_TempAdiantamentoNotaEntrada->close();
    Q_TempAdiantamentoNotaEntrada->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), acerto_->OrdemCompra(), db::FieldType::Float);
    Q_TempAdiantamentoNotaEntrada->open();
    leTotais();
    habilitaBotoes();
}

void TF_FaturamentoDetalheDesconto::FormShow()
{
    TF_Single_Form5::FormShow();
    confirmado = false;
    if (situacao_lote.isEmpty())
        situacao_lote = QStringLiteral("C");
    E_Despesa->setFocus();
    AbreListas();
    // Rows of a kind no longer chosen are dropped from the work table.
    const db::Params ordem = numeros({{"ID_ORDEM_COMPRA_GADO", acerto_->OrdemCompra()}});
    if (icms_ == 0)
        executa(sql::ExcluiEscolhidosTipo(false), ordem);
    if (compra_ == 0)
        executa(sql::ExcluiEscolhidosTipo(true), ordem);
}

void TF_FaturamentoDetalheDesconto::B_AdicionaClick()
{
    if (!B_Adiciona->isEnabled())
        return;
    dataset::Query& a = *Q_Adiantamento;
    const QModelIndexList linhas = DBGridDisponiveis->view()->selectionModel()->selectedRows();
    std::set<int> escolhidas;
    for (const QModelIndex& i : linhas)
        escolhidas.insert(i.row());
    if (escolhidas.empty() && !a.isEmpty())
        escolhidas.insert(a.recNo());
    const QVariant ordem = acerto_->OrdemCompra();
    auto fim = [this] {
        AbreListas();
        if (!Q_TempAdiantamentoNotaEntrada->isEmpty() && !Q_Adiantamento->isEmpty())
            DBGridDisponiveis->view()->selectRow(Q_Adiantamento->recNo());
    };
    for (const int linha : escolhidas) {
        const QVariant chave = a.valueAt(linha, QStringLiteral("CHAVE"));
        const QVariant empenho = a.valueAt(linha, QStringLiteral("CODIGO_EMPENHO"));
        const QString tipo = a.valueAt(linha, QStringLiteral("TIPO")).toString();
        const double valor = a.valueAt(linha, QStringLiteral("VALOR")).toDouble();
        const double aberto = a.valueAt(linha, QStringLiteral("RESSARCIMENTO_ABERTO")).toDouble();
        // An advance goes in once, whole.
        const db::Result duplo = executa(sql::DuploLancamento(), numeros({{"SEQUENCIAL_NOTA_ENTRADA", acerto_->NotaEntradaAtual()},
                                                                         {"CHAVE", chave}}));
        if (duplo.rowCount() && duplo.value(0, 0).toInt() == 1) {
            ui::warning(QStringLiteral("Este adiantamento já foi adicionado parcialmente neste Acerto! Exclua e efetue um único lançamento "
                                       "com o valor total."),
                        QStringLiteral("Atenção"));
            fim();
            platform::silentAbort();
        }
        const db::Result uso = empenho.isNull() ? db::Result()
                                                : executa(sql::UsoEmpenhoOrdem(), numeros({{"ID_ORDEM_COMPRA_GADO", ordem}, {"CODIGO_EMPENHO", empenho}}));
        Adiantamento_compra_gado = chave.toString();
        const db::Result titulo = executa(sql::TituloPago(), numeros({{"sequencial_titulo_pagar", chave}}));
        const QDate baixa = titulo.rowCount() ? titulo.value(0, 0).toDate() : QDate();
        if (uso.rowCount() == 0 || Q_TempAdiantamentoNotaEntrada->isEmpty()) {
            const QDate hoje = DataServidor().date();
            const QDate vencimento = titulo.rowCount() ? titulo.value(0, 1).toDate() : QDate();
            if (const auto recusa = invoicing::RecusaInclusaoAdiantamento(tipo, baixa, vencimento, hoje,
                                                                          titulo.rowCount() ? titulo.value(0, 2).toString() : QString())) {
                ui::error(*recusa);
                fim();
                platform::silentAbort();
            }
        } else if (!baixa.isValid()) {
            // The account already deducted in this order's settlements: any unpaid advance of it waits.
            ui::error(QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título para poder inclui-lo no acerto!"));
            fim();
            platform::silentAbort();
        }
        // The advance is always a row of its own, with what it still holds. Folded into another
        // row of its account, the deduction would be booked under that other advance's key: this
        // one would stay offered with its whole balance and be deducted again later, and without
        // another row of its account the choice would be lost.
        db::Params p = numeros({{"VALOR", valor - aberto}, {"VALOR_MAXIMO", valor - aberto}, {"ID_ORDEM_COMPRA_GADO", ordem},
                                {"ID_ADIANTAMENTO_COMPRA_GADO", chave}, {"TITULO_PAGAR", a.valueAt(linha, QStringLiteral("TITULO_PAGAR"))},
                                {"SEQUENCIAL_TITULO_PAGAR", a.valueAt(linha, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))},
                                {"CODIGO_EMPENHO", empenho}});
        p.set("TIPO", tipo, db::FieldType::String);
        executa(sql::InsereEscolhido(), p);
    }
    fim();
}

void TF_FaturamentoDetalheDesconto::B_RemoveClick()
{
    if (!B_Remove->isEnabled())
        return;
    dataset::Query& t = *Q_TempAdiantamentoNotaEntrada;
    std::set<int> escolhidas;
    for (const QModelIndex& i : DBGridEscolhidos->view()->selectionModel()->selectedRows())
        escolhidas.insert(i.row());
    for (const QModelIndex& i : DBGridEscolhidos->view()->selectionModel()->selectedIndexes())
        escolhidas.insert(i.row());
    if (escolhidas.empty() && !t.isEmpty())
        escolhidas.insert(t.recNo());
    const QVariant ordem = acerto_->OrdemCompra();
    for (const int linha : escolhidas) {
        const QVariant chave = t.valueAt(linha, QStringLiteral("ID_ADIANTAMENTO_COMPRA_GADO"));
        const QVariant empenho = t.valueAt(linha, QStringLiteral("CODIGO_EMPENHO"));
        db::Params p = numeros({{"ID_ORDEM_COMPRA_GADO", ordem}, {"ID_ADIANTAMENTO_COMPRA_GADO", chave},
                                {"VALOR", t.valueAt(linha, QStringLiteral("VALOR"))}});
        p.set("TIPO", t.valueAt(linha, QStringLiteral("TIPO")), db::FieldType::String);
        if (!empenho.isNull())
            p.set("CODIGO_EMPENHO", empenho, db::FieldType::Float);
        executa(empenho.isNull() ? sql::ExcluiEscolhido() : sql::ExcluiEscolhidoComConta(), p);
        if (t.valueAt(linha, QStringLiteral("TITULO_PAGAR")).toInt() == 1) {
            const db::Params titulo = numeros({{"SEQUENCIAL_TITULO_PAGAR", chave}, {"SEQUENCIAL_NOTA_ENTRADA", acerto_->NotaEntradaAtual()}});
            executa(sql::ExcluiVencimentosNota(), titulo);
            if (executa(sql::ContaNotaTitulo(), titulo).value(0, 0).toInt() > 0)
                executa(sql::DesvinculaTituloNota(), titulo);
        }
    }
    AbreListas();
}

void TF_FaturamentoDetalheDesconto::ressarcimento(double& r)
{
    r = 0;
    const QString automatico = acerto_->RessarcimentoAutomatico();
    if (automatico == QLatin1String("N"))
        return;
    const db::Result saldos = executa(sql::Ressarcimentos(), numeros({{"ID_ORDEM_COMPRA_GADO", acerto_->OrdemCompra()},
                                                                      {"CODIGO_PECUARISTA", acerto_->CodigoPecuarista()},
                                                                      {"CODIGO_EMPRESA", acerto_->Empresa()}}));
    if (saldos.rowCount() == 0)
        return;
    r = saldos.value(0, 4).toDouble();
    if (automatico == QLatin1String("P") &&
        ui::messageBox(invoicing::PerguntaRessarcimento(r), QStringLiteral("Atenção!"), ui::Icon::Warning, ui::Yes | ui::No) != ui::mrYes)
        r = 0;
    if (r <= 0)
        return;
    dataset::Query& t = *Q_TempAdiantamentoNotaEntrada;
    for (int i = 0; i < saldos.rowCount(); ++i) {
        if (saldos.value(i, 2).toDouble() <= 0)
            continue;
        if (!t.locate(QStringLiteral("TITULO_PAGAR_SEQUENCIAL"), saldos.value(i, 0)))
            continue;
        t.edit();
        t.fieldByName(QStringLiteral("VALOR_RESSARCIMENTO")).setValue(saldos.value(i, 2));
        t.post();
    }
}

void TF_FaturamentoDetalheDesconto::B_OkClick()
{
    confirmado = false;
    // A bad amount is refused before anything is done.
    const double despesaDigitada = Despesa();
    try {
        dataset::Query& t = *Q_TempAdiantamentoNotaEntrada;
        // 1. A new row without a value goes away.
        if (t.state() == dataset::State::Insert && t.fieldByName(QStringLiteral("VALOR")).asFloat() == 0)
            t.cancel();
        const bool comum = ordinario();
        const double gravado = comum ? executa(sql::AdiantamentosLancados(), numeros({{"ID_ACERTO", acerto_->Campo(QStringLiteral("ID_ACERTO"))}}))
                                           .value(0, 0)
                                           .toDouble()
                                     : acerto_->Campo(QStringLiteral("VALOR_ADIANTAMENTO")).toDouble();
        // 3.
        if (comum && emEdicao())
            t.post();
        auto campo = [this](const char* nome) { return acerto_->Campo(QString::fromLatin1(nome)).toDouble(); };
        const double despesa = despesaDigitada + campo("VALOR_DESPESAS");
        // The settlement's advance as it stands before this deduction: the recorded advances in
        // the ordinary mode, the stored value in the real one.
        const double icms = icms_ + (gravado - campo("ADIANTAMENTO_COMPRA"));
        const double compra = compra_ + campo("ADIANTAMENTO_COMPRA");
        // 4.
        double frete = comum && icms > 0 && campo("ICMS_ORIGEM") > 0 ? icms - campo("ICMS_ORIGEM") : 0;
        if (frete < 0)
            frete = 0;
        const bool pessoaJuridica = comum && campo("ACERTO_PESSOA_JURIDICA") == 1;
        const double adiantamentosPJ = pessoaJuridica ? acerto_->AdiantamentoNotaAtual() + compra_ : 0;
        // 5.
        if (despesa + compra + icms <= 0) {
            confirmado = true;
            return;
        }
        // 6. to 12. The settlement recomputed and written, all or nothing.
        const invoicing::AcertoDesconto::ValoresTrabalho trabalho = acerto_->LeValoresTrabalho();
        acerto_->Gerando(true);
        try {
            db::TransactionScope transacao(Database1());
            // 6. The subtotal of the settlement's own batches at its stored rate, with the expense
            // spread over the items; the ordinary settlement spreads its ICMS of origin and the
            // freight part of the advance, the real one the ICMS advance. Nothing is posted yet:
            // the checks below read the settlement as stored.
            invoicing::EntradaSubTotalGravado entrada;
            entrada.idAcerto = campo("ID_ACERTO");
            entrada.ordem = acerto_->OrdemCompra().toDouble();
            entrada.empresa = acerto_->Empresa().toDouble();
            entrada.propriedade = campo("ID_PROPRIEDADE_RURAL");
            entrada.despesa = despesa;
            entrada.adiantamentoIcms = comum ? campo("ICMS_ORIGEM") + frete : icms;
            entrada.aliquotaGravada = campo("ALIQUOTA_FUNRURAL");
            entrada.incentivo = campo("VALOR_INCENTIVO");
            entrada.porLinha = acerto_->Parametro(QStringLiteral("AGRUPAR_ITENS_VALOR_UNITARIO")) == 1;
            entrada.somaDevolucoes = campo("ACERTO_PESSOA_JURIDICA") != 1 && acerto_->Parametro(QStringLiteral("SOMA_DEVOLUCAO_NOTA_ENTRADA")) == 1;
            const invoicing::SubTotalGravado subtotal = invoicing::CalculaSubTotalGravado(entrada);
            double bruto = subtotal.calculo.subtotal.subtotalNota;
            const double funrural = subtotal.calculo.subtotal.funrural;
            // 7. The net value: the gross value less the advances (the ICMS advance too when the
            // invoice carries it as accessory expenses).
            const bool acessorias = subtotal.despesasAcessorias;
            if (!comum && icms == 0)
                bruto += campo("ICMS_ORIGEM");
            double liquido = acessorias && (icms > 0 || !comum) ? bruto - compra - icms : bruto - compra;
            // The bonuses the settlement's batches earned are paid with it, as the batch
            // calculation put them in the net value: worked out again here, the net keeps them
            // (the invoice carries them too, and its payables must meet it).
            if (comum)
                liquido += campo("VALOR_BONUS_FIDELIDADE") + campo("VALOR_BONUS_QUALIDADE");
            // 9.
            std::optional<QString> recusa;
            if (pessoaJuridica)
                recusa = invoicing::RecusaAdiantamentoPessoaJuridica(adiantamentosPJ, acerto_->ValorNotaAtual(), campo("VALOR_LIQUIDO"));
            else
                recusa = invoicing::RecusaAdiantamentoBruto(bruto, despesa, compra, icms, comum);
            if (recusa)
                throw std::runtime_error(recusa->toStdString());
            // 10. Only a deduction that passed the checks is offered a reimbursement; the post
            // below carries the chosen rows with it into the incoming invoice.
            double r = 0;
            if (comum)
                ressarcimento(r);
            acerto_->PoeValoresTrabalho(despesa, icms, compra);
            // The net value written below carries no fund retention: what the settlement holds of
            // them is given back first and they are computed again on the new gross value once
            // it is stored, so that the net value and its payment lines keep them.
            acerto_->DesfazRetencoes();
            // 11.
            // AC and AI already hold what the settlement had recorded (its advance links, or its
            // stored advance) together with what is chosen now: their sum is the settlement's
            // advance; the recorded part added once more would count it twice.
            const double adiantamento = compra + icms;
            QList<QPair<QString, QVariant>> valores{{QStringLiteral("VALOR_ADIANTAMENTO"), adiantamento},
                                                    {QStringLiteral("ICMS_ORIGEM_FRETE"), frete},
                                                    {QStringLiteral("VALOR_BRUTO"), bruto},
                                                    {QStringLiteral("VALOR_LIQUIDO"), invoicing::Redonda(2, liquido)},
                                                    {QStringLiteral("VALOR_DESPESAS"), despesa},
                                                    {QStringLiteral("VALOR_FUNRURAL"), invoicing::Redonda(2, funrural)},
                                                    {QStringLiteral("ADIANTAMENTO_COMPRA"), compra}};
            if (comum)
                valores.append({QStringLiteral("VALOR_RESSARCIMENTO"), r});
            if (subtotal.funruralLivre)
                valores.append({QStringLiteral("ALIQUOTA_FUNRURAL"), 0});
            acerto_->Grava(valores);
            transacao.commit();
        } catch (...) {
            acerto_->Gerando(false);
            // The header's working values go back too: a later save of the header would write
            // the refused expense and advances.
            acerto_->PoeValoresTrabalho(trabalho.despesa, trabalho.adiantamentoIcms, trabalho.adiantamentoCompra);
            acerto_->Recarrega();
            AbreListas();
            throw;
        }
        acerto_->Gerando(false);
        acerto_->CalculaRetencoes();
        // 13.
        acerto_->ReabreAdiantamentos();
        acerto_->PoeValoresTrabalho(despesaDigitada, icms_, compra);
        confirmado = true;
        close();
    } catch (...) {
        confirmado = false;
        throw;
    }
}

bool TF_FaturamentoDetalheDesconto::FormCloseQuery()
{
    if (!confirmado)
        return true;
    if (emEdicao())
        Q_TempAdiantamentoNotaEntrada->post();
    const db::Result lancado = executa(sql::AdiantamentoLancadoNota(), numeros({{"ID_ORDEM_COMPRA_GADO", acerto_->OrdemCompra()},
                                                                               {"SEQUENCIAL_NOTA_ENTRADA", acerto_->Campo(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))}}));
    acerto_->PoeValoresTrabalho(Despesa(), icms_, compra_);
    const double total = Q_Adiantamento->isEmpty() ? 0 : Q_Adiantamento->fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat();
    if (!Q_Adiantamento->isEmpty() && icms_ == 0 && compra_ == 0 &&
        invoicing::Redonda(2, lancado.value(0, 0).toDouble()) < invoicing::Redonda(2, total))
        return ui::confirm(QStringLiteral("Não foi selecionado adiantamentos para a Nota Fiscal. Deseja continuar?"));
    return true;
}

void TF_FaturamentoDetalheDesconto::FormClose()
{
    TF_Single_Form5::FormClose();
    // Closed without a confirmed "&Ok": nothing of the choice stays.
    if (!confirmado)
        ui::guard([] { executa(sql::ExcluiTodosEscolhidos()); });
}

} // namespace trelm
