#include "receivables/U_Recebimento_Titulo_Cheque.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "receivables/ChequeRecebimento.h"
#include "receivables/ConversaoTitulo.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "receivables/U_Recebimento_Titulo_Cheque_Detalhe.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

} // namespace

TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(TF_Recebimento_Titulo& liquidacao, db::Session& sessao, QWidget* parent)
    : TFilter(parent)
    , liquidacao_(liquidacao)
    , sessao_(sessao)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Cheque"));
    setWindowTitle(QStringLiteral("Detalhes Recebimento"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* v = new QVBoxLayout(Corpo);

    DBGrid1 = new QTableWidget(0, 6, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({u("Espécie"), u("Título"), QStringLiteral("Valor"), u("Acréscimos"), QStringLiteral("Descontos"),
                                        u("Líquido")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setMinimumSize(560, 120);
    v->addWidget(DBGrid1, 1);
    LbTotal = new QLabel(Corpo);
    LbTotal->setObjectName(QStringLiteral("LbTotal"));
    b_modificaLinha = receivables::NovoBotaoTexto(Corpo, "b_modificaLinha", QStringLiteral("Modifica"));
    b_excluiLinha = receivables::NovoBotaoTexto(Corpo, "b_excluiLinha", QStringLiteral("Exclui"));
    auto* r1 = new QHBoxLayout;
    r1->addWidget(b_modificaLinha);
    r1->addWidget(b_excluiLinha);
    r1->addStretch(1);
    r1->addWidget(new QLabel(QStringLiteral("Total"), Corpo));
    r1->addWidget(LbTotal);
    v->addLayout(r1);

    auto* g = new QGridLayout;
    Edit3 = receivables::NovoEdit(Corpo, "Edit3");
    b_conta = receivables::NovoBotaoBusca(Corpo, "b_conta");
    LabelConta = new QLabel(Corpo);
    LabelConta->setObjectName(QStringLiteral("LabelConta"));
    LabelBanco = new QLabel(Corpo);
    LabelBanco->setObjectName(QStringLiteral("LabelBanco"));
    LabelAgencia = new QLabel(Corpo);
    LabelAgencia->setObjectName(QStringLiteral("LabelAgencia"));
    g->addWidget(new QLabel(QStringLiteral("Conta"), Corpo), 0, 0);
    g->addWidget(Edit3, 0, 1);
    g->addWidget(b_conta, 0, 2);
    g->addWidget(LabelConta, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Banco"), Corpo), 1, 0);
    g->addWidget(LabelBanco, 1, 1, 1, 3);
    g->addWidget(new QLabel(u("Agência"), Corpo), 2, 0);
    g->addWidget(LabelAgencia, 2, 1, 1, 3);
    v->addLayout(g);

    Q_Cheque_Pre = new dataset::Query(&sessao_, this);
    Q_Cheque_Pre->setObjectName(QStringLiteral("Q_Cheque_Pre"));
    Q_Cheque_Pre->setSql(receivables::SqlChequesLiquidacao());
    Q_Cheque_Pre->setCachedUpdates(true);
    Q_Cheque_Pre->setUpdateSql(receivables::UpdateChequesPre());
    Q_Cheque_Pre->afterInsert = [this](dataset::Query& q) { novoCheque(q); };
    modelo_ = new ui::GridModel(Q_Cheque_Pre, this);
    for (const auto& [campo, titulo] : {std::pair{"CODIGO_BANCO", "Banco"}, std::pair{"CODIGO_AGENCIA", "Agência"},
                                        std::pair{"NUMERO_CONTA", "Conta"}, std::pair{"NUMERO_CHEQUE", "Cheque"},
                                        std::pair{"CLIENTE", "Sacado"}, std::pair{"VALOR", "Valor"}})
        modelo_->addColumn(QString::fromLatin1(campo), u(titulo), true);
    modelo_->column(5).displayFormat = QStringLiteral("##,###,##0.00");
    modelo_->setReadOnly(true);
    auto* cheques = new QGroupBox(QStringLiteral("Cheques"), Corpo);
    DBGrid2 = new ui::DataGrid(modelo_, cheques);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setMinimumSize(560, 120);
    LbTotalCheques = new QLabel(cheques);
    LbTotalCheques->setObjectName(QStringLiteral("LbTotalCheques"));
    b_adiciona = receivables::NovoBotaoTexto(cheques, "b_adiciona", QStringLiteral("Adiciona"));
    b_modifica = receivables::NovoBotaoTexto(cheques, "b_modifica", QStringLiteral("Modifica"));
    b_exclui = receivables::NovoBotaoTexto(cheques, "b_exclui", QStringLiteral("Exclui"));
    auto* vc = new QVBoxLayout(cheques);
    vc->addWidget(DBGrid2);
    auto* rc = new QHBoxLayout;
    for (QToolButton* b : {b_adiciona, b_modifica, b_exclui})
        rc->addWidget(b);
    rc->addStretch(1);
    rc->addWidget(new QLabel(QStringLiteral("Total"), cheques));
    rc->addWidget(LbTotalCheques);
    vc->addLayout(rc);
    v->addWidget(cheques, 1);

    receivables::AtalhoBotao(DBGrid1, QKeySequence(Qt::Key_Return), b_modificaLinha);
    receivables::AtalhoBotao(DBGrid1, QKeySequence(Qt::CTRL | Qt::Key_Delete), b_excluiLinha);
    receivables::AtalhoBotao(DBGrid2, QKeySequence(Qt::Key_Insert), b_adiciona);
    receivables::AtalhoBotao(DBGrid2, QKeySequence(Qt::Key_Return), b_modifica);
    receivables::AtalhoBotao(DBGrid2, QKeySequence(Qt::CTRL | Qt::Key_Delete), b_exclui);
    receivables::AtalhoBotao(Edit3, QKeySequence(Qt::Key_F3), b_conta, Qt::WidgetShortcut);
    connect(Edit3, &QLineEdit::editingFinished, this, ui::guarded([this] { Edit3Exit(); }));
    connect(b_conta, &QToolButton::clicked, this, ui::guarded([this] { b_contaClick(); }));
    connect(b_modificaLinha, &QToolButton::clicked, this, ui::guarded([this] { b_modificaLinhaClick(); }));
    connect(b_excluiLinha, &QToolButton::clicked, this, ui::guarded([this] { b_excluiLinhaClick(); }));
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, ui::guarded([this] { b_modificaLinhaClick(); }));
    connect(b_adiciona, &QToolButton::clicked, this, ui::guarded([this] { b_adicionaClick(); }));
    connect(b_modifica, &QToolButton::clicked, this, ui::guarded([this] { b_modificaClick(); }));
    connect(b_exclui, &QToolButton::clicked, this, ui::guarded([this] { b_excluiClick(); }));
    connect(DBGrid2->view(), &QTableView::doubleClicked, this, ui::guarded([this] {
                if (b_modifica->isEnabled())
                    b_modificaClick();
            }));
    detalhe = new TF_Recebimento_Titulo_Cheque_Detalhe(*Q_Cheque_Pre, this);
    detalhe->PodeNovo = [this] {
        // The cheque being saved counts as entered.
        return operacao_cheque == u"N" && receivables::AceitaNovoCheque(int(linhas_.size()), std::max(1, Q_Cheque_Pre->recordCount()));
    };
}

TF_Recebimento_Titulo_Cheque::~TF_Recebimento_Titulo_Cheque() = default;

void TF_Recebimento_Titulo_Cheque::Prepara(const QDate& data, const QVariant& empresaLocal)
{
    data_ = data;
    empresaLocal_ = empresaLocal;
    tipoBaixa_ = liquidacao_.Edit3->text().trimmed().toLongLong();
    utilizaEmpresaLocal_ = BuscaConfig("UTILIZA_EMPRESA_LOCAL").toInt() == 1;
    const bool novo = operacao_cheque == u"N";
    b_adiciona->setEnabled(novo);
    b_exclui->setEnabled(novo);
    b_excluiLinha->setEnabled(novo);
    carregaLinhas();
    Q_Cheque_Pre->close();
    Q_Cheque_Pre->setParam(QStringLiteral("DATA"), QDateTime(data_, QTime(0, 0)));
    Q_Cheque_Pre->setParam(QStringLiteral("ULTIMA_SEQUENCE"), receivables::UltimaSequenciaCheque(sessao_));
    Q_Cheque_Pre->open();
    mostraCheques();
    // The deposit account is the settlement type's; it may change only when the type says so.
    const db::Result r = sessao_.execute(
        QStringLiteral("SELECT C.NUMERO_CONTA, NVL(T.PERMITE_ALTERAR_CONTA, 0) FROM TRELM_FIN.TIPO_BAIXA T "
                       "LEFT JOIN TRELM_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE "
                       "WHERE T.CODIGO_TIPO_BAIXA = :TIPO"),
        db::Params().set(QStringLiteral("TIPO"), tipoBaixa_));
    const bool contaLivre = r.rowCount() > 0 && r.value(0, 1).toInt() != 0;
    if (r.rowCount() > 0)
        Edit3->setText(r.value(0, 0).toString());
    receivables::SomenteLeitura(Edit3, !contaLivre);
    b_conta->setEnabled(contaLivre);
    Edit3Exit(false);
}

bool TF_Recebimento_Titulo_Cheque::Edit3Exit(bool comMensagem)
{
    const auto conta = receivables::ProcuraContaCorrente(sessao_, Edit3->text(), tipoBaixa_,
                                                         utilizaEmpresaLocal_ ? empresaLocal_ : QVariant());
    if (!conta) {
        seq_conta_ = 0;
        LabelConta->clear();
        LabelBanco->clear();
        LabelAgencia->clear();
        if (comMensagem) {
            ui::error(u(receivables::kContaCorrenteInvalida));
            Edit3->setFocus();
        }
        return false;
    }
    seq_conta_ = conta->id;
    LabelConta->setText(conta->nome);
    LabelBanco->setText(conta->codigoBanco + QStringLiteral(" - ") + conta->nomeBanco);
    LabelAgencia->setText(conta->codigoAgencia + QStringLiteral(" - ") + conta->nomeAgencia);
    return true;
}

void TF_Recebimento_Titulo_Cheque::b_contaClick()
{
    const QVariant escolhido =
        receivables::PesquisaContaCorrente(this, tipoBaixa_, utilizaEmpresaLocal_ ? empresaLocal_ : QVariant(), true);
    if (escolhido.isNull())
        return;
    Edit3->setText(escolhido.toString());
    Edit3Exit();
}

void TF_Recebimento_Titulo_Cheque::carregaLinhas()
{
    linhas_ = receivables::LeLinhas(sessao_);
    titulos_.clear();
    DBGrid1->setRowCount(int(linhas_.size()));
    double total = 0;
    for (int i = 0; i < int(linhas_.size()); ++i) {
        const auto& l = linhas_[size_t(i)];
        const db::Result r = sessao_.execute(
            QStringLiteral("SELECT ") + QString::fromLatin1(receivables::kEspecieTituloT)
                + QStringLiteral(", T.NUMERO_TITULO, T.CODIGO_CLIENTE, T.CODIGO_EMPENHO, T.CODIGO_REPRESENTANTE "
                                 "FROM TRELM_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"),
            db::Params().set(QStringLiteral("TITULO"), l.titulo));
        QVariantList t;
        for (int c = 0; c < 5; ++c)
            t << (r.rowCount() ? r.value(0, c) : QVariant());
        titulos_.push_back(t);
        const QString textos[6] = {t[0].toString(), t[1].toString(), receivables::FormataValor(l.bruto),
                                   receivables::FormataValor(l.acrescimo1 + l.acrescimo2),
                                   receivables::FormataValor(l.desconto1 + l.desconto2), receivables::FormataValor(l.liquido)};
        for (int c = 0; c < 6; ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(textos[c]));
        total += l.liquido;
    }
    if (!linhas_.empty() && DBGrid1->currentRow() < 0)
        DBGrid1->setCurrentCell(0, 0);
    LbTotal->setText(receivables::FormataValor(total));
    b_modificaLinha->setEnabled(!linhas_.empty());
}

double TF_Recebimento_Titulo_Cheque::totalCheques() const
{
    double total = 0;
    for (int i = 0; i < Q_Cheque_Pre->recordCount(); ++i)
        total += Q_Cheque_Pre->valueAt(i, QStringLiteral("VALOR")).toDouble();
    return total;
}

void TF_Recebimento_Titulo_Cheque::mostraCheques()
{
    LbTotalCheques->setText(receivables::FormataValor(totalCheques()));
    const bool linhas = Q_Cheque_Pre->isActive() && !Q_Cheque_Pre->isEmpty();
    b_modifica->setEnabled(linhas);
    b_exclui->setEnabled(linhas && operacao_cheque == u"N");
    b_adiciona->setEnabled(operacao_cheque == u"N"
                           && receivables::AceitaNovoCheque(int(linhas_.size()), Q_Cheque_Pre->isActive() ? Q_Cheque_Pre->recordCount() : 0));
}

void TF_Recebimento_Titulo_Cheque::novoCheque(dataset::Query& q)
{
    const int i = std::max(0, DBGrid1->currentRow());
    receivables::PadraoCheque p;
    p.empresaLocal = empresaLocal_;
    p.data = data_;
    p.contaCorrente = seq_conta_;
    if (i < int(titulos_.size())) {
        p.cliente = titulos_[size_t(i)][2];
        p.empenho = titulos_[size_t(i)][3];
        p.representante = titulos_[size_t(i)][4];
    }
    receivables::PadroesCheque(sessao_, q, p);
    if (detalhe && detalhe->mostra_valor) {
        double total = 0;
        for (const auto& l : linhas_)
            total += l.liquido;
        q.fieldByName(QStringLiteral("VALOR")).setValue(total);
    }
}

void TF_Recebimento_Titulo_Cheque::b_modificaLinhaClick()
{
    const int i = DBGrid1->currentRow();
    if (i < 0 || i >= int(linhas_.size()))
        return;
    TF_Recebimento_Titulo_Banco_Detalhe editor(sessao_, this);
    editor.devolucao = liquidacao_.devolucao;
    editor.empresaLocal = empresaLocal_;
    editor.AlteraRegistro(linhas_[size_t(i)]);
    carregaLinhas();
    mostraCheques();
}

void TF_Recebimento_Titulo_Cheque::b_excluiLinhaClick()
{
    const int i = DBGrid1->currentRow();
    if (!b_excluiLinha->isEnabled() || i < 0 || i >= int(linhas_.size()))
        return;
    TF_Recebimento_Titulo_Banco_Detalhe editor(sessao_, this);
    if (editor.ExcluiRegistro(linhas_[size_t(i)])) {
        carregaLinhas();
        mostraCheques();
    }
}

void TF_Recebimento_Titulo_Cheque::b_adicionaClick()
{
    operacao = QStringLiteral("N");
    if (!receivables::AceitaNovoCheque(int(linhas_.size()), Q_Cheque_Pre->recordCount())) {
        b_adiciona->setEnabled(false);
        return;
    }
    if (seq_conta_ == 0) {
        ui::error(u(receivables::kContaCorrenteInvalida));
        Edit3->setFocus();
        return;
    }
    detalhe->mostra_valor = Q_Cheque_Pre->isEmpty();
    detalhe->NovoRegistro(*Q_Cheque_Pre);
    mostraCheques();
}

void TF_Recebimento_Titulo_Cheque::b_modificaClick()
{
    if (Q_Cheque_Pre->isEmpty())
        return;
    operacao = QStringLiteral("A");
    detalhe->mostra_valor = false;
    detalhe->AlteraRegistro(*Q_Cheque_Pre);
    mostraCheques();
}

void TF_Recebimento_Titulo_Cheque::b_excluiClick()
{
    if (Q_Cheque_Pre->isEmpty())
        return;
    detalhe->ExcluiRegistro(*Q_Cheque_Pre);
    mostraCheques();
}

void TF_Recebimento_Titulo_Cheque::B_OKClick()
{
    linhas_ = receivables::LeLinhas(sessao_);
    double recebimentos = 0;
    for (const auto& l : linhas_)
        recebimentos += l.liquido;
    if (!receivables::TotaisConferem(recebimentos, totalCheques())) {
        ui::warning(u(receivables::kChequesValorDiferente));
        return;
    }
    QList<qlonglong> cheques;
    for (int i = 0; i < Q_Cheque_Pre->recordCount(); ++i)
        cheques << Q_Cheque_Pre->valueAt(i, QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).toLongLong();
    db::TransactionScope tx(sessao_);
    receivables::GravaRecebimentosCheque(sessao_, linhas_, cheques);
    tx.commit();
    liquidacao_.b_executaClick();
    terminando_ = true;
    done(ui::mrOk);
}

void TF_Recebimento_Titulo_Cheque::B_CancelaClick()
{
    // The cheques saved so far go again, and the lines leave the scratch store.
    db::TransactionScope tx(sessao_);
    for (int i = 0; i < Q_Cheque_Pre->recordCount(); ++i)
        sessao_.execute(QStringLiteral("DELETE FROM TRELM_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE"),
                        db::Params().set(QStringLiteral("CHEQUE"), Q_Cheque_Pre->valueAt(i, QStringLiteral("SEQUENCIAL_CHEQUE_PRE")),
                                         db::FieldType::Float));
    receivables::PreparaLinhas(sessao_);
    tx.commit();
    terminando_ = true;
    done(ui::mrCancel);
}

void TF_Recebimento_Titulo_Cheque::reject() {}

void TF_Recebimento_Titulo_Cheque::closeEvent(QCloseEvent* e)
{
    if (terminando_)
        TFilter::closeEvent(e);
    else
        e->ignore();
}

} // namespace trelm
