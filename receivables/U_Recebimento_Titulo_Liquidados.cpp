// "Títulos Liquidados" of the liquidation window: the settled movements of a period, the receipts
// of the movement under the cursor, undoing a movement or one title of a bank movement, and the
// ledger accounts of one receipt.
#include "receivables/U_Recebimento_Titulo.h"

#include "framework/forms/CamposPesquisa.h"
#include "framework/forms/U_EntryGrid2.h"
#include "framework/trelm/Database1.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "receivables/ConversaoTitulo.h"
#include "receivables/MovimentosLiquidados.h"
#include "receivables/U_RRelatorioNotaPromissoria.h"
#include "receivables/U_Recebimento_Titulo_Banco_Detalhe.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }


qlonglong chaveDe(const dataset::Query& q, const char* campo)
{
    return q.fieldByName(QString::fromLatin1(campo)).value().toLongLong();
}
} // namespace

QWidget* TF_Recebimento_Titulo::criaAbaLiquidados()
{
    auto* aba = new QWidget(PageControl1);
    aba->setObjectName(QStringLiteral("TabLiquidados"));
    AdrockDateTimeEdit1 = NovoCampoData(aba, QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit2 = NovoCampoData(aba, QStringLiteral("AdrockDateTimeEdit2"));
    AdrockDateTimeEdit1->setSpecialValueText(QStringLiteral(" "));
    AdrockDateTimeEdit2->setSpecialValueText(QStringLiteral(" "));
    AdrockDateTimeEdit1->setDate(AdrockDateTimeEdit1->minimumDate());
    AdrockDateTimeEdit2->setDate(AdrockDateTimeEdit2->minimumDate());
    DBLookupComboBox2 = new QComboBox(aba);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    SpeedButton1 = receivables::NovoBotaoTexto(aba, "SpeedButton1", QStringLiteral("Executa Consulta"));
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(u("Período"), aba));
    filtros->addWidget(AdrockDateTimeEdit1);
    filtros->addWidget(AdrockDateTimeEdit2);
    filtros->addWidget(new QLabel(QStringLiteral("Tipo Baixa"), aba));
    filtros->addWidget(DBLookupComboBox2, 1);
    filtros->addWidget(SpeedButton1);

    Q_Baixa = new dataset::Query(&Database1(), this);
    Q_Baixa->setObjectName(QStringLiteral("Q_Baixa"));
    Q_Baixa->setSql(receivables::SqlMovimentosLiquidados());
    modeloBaixa_ = new ui::GridModel(Q_Baixa, this);
    for (const auto& [campo, titulo] : {std::pair{"DATA", "Data"}, std::pair{"CODIGO_TIPO_BAIXA", "Tipo"}, std::pair{"ESPECIE", "Esp."},
                                        std::pair{"DOCUMENTO", "Documento"}, std::pair{"DESCRICAO_HISTORICO", "Histórico"},
                                        std::pair{"VALOR", "Valor"}})
        modeloBaixa_->addColumn(QString::fromLatin1(campo), u(titulo), true);
    modeloBaixa_->column(5).displayFormat = QStringLiteral("##,###,##0.00");
    modeloBaixa_->setReadOnly(true);
    auto* movimento = new QGroupBox(QStringLiteral("Movimento"), aba);
    DBGrid1 = new ui::DataGrid(modeloBaixa_, movimento);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    LbValorTotal = new QLabel(movimento);
    LbValorTotal->setObjectName(QStringLiteral("LbValorTotal"));
    LbQuantidade = new QLabel(movimento);
    LbQuantidade->setObjectName(QStringLiteral("LbQuantidade"));
    b_cancelar = receivables::NovoBotaoTexto(movimento, "b_cancelar", QStringLiteral("C&ancelar"));
    B_Imprime = receivables::NovoBotaoTexto(movimento, "B_Imprime", QStringLiteral("Im&prime"));
    auto* vm = new QVBoxLayout(movimento);
    vm->addWidget(DBGrid1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Valor Total"), movimento));
    rodape->addWidget(LbValorTotal);
    rodape->addWidget(new QLabel(QStringLiteral("Quantidade"), movimento));
    rodape->addWidget(LbQuantidade);
    rodape->addStretch(1);
    rodape->addWidget(b_cancelar);
    rodape->addWidget(B_Imprime);
    vm->addLayout(rodape);

    Q_Detalhe = new dataset::Query(&Database1(), this);
    Q_Detalhe->setObjectName(QStringLiteral("Q_Detalhe"));
    modeloDetalhe_ = new ui::GridModel(Q_Detalhe, this);
    for (const auto& [campo, titulo] :
         {std::pair{"CODIGO_ESPECIE", "Espécie"}, std::pair{"NUMERO_TITULO", "Título"}, std::pair{"CODIGO_CLIENTE", "Cliente"},
          std::pair{"DESCRICAO", "Sacado"}, std::pair{"VALOR_BRUTO", "Bruto"}, std::pair{"ACRESCIMOS", "Acrésc."},
          std::pair{"DESCONTOS", "Desc."}, std::pair{"VALOR_LIQUIDO", "Líquido"}}) {
        const int c = modeloDetalhe_->addColumn(QString::fromLatin1(campo), u(titulo), true);
        if (c >= 4)
            modeloDetalhe_->column(c).displayFormat = QStringLiteral(",0.00");
    }
    modeloDetalhe_->setReadOnly(true);
    auto* detalhes = new QGroupBox(QStringLiteral("Detalhes do Movimento"), aba);
    DBGrid2 = new ui::DataGrid(modeloDetalhe_, detalhes);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    SpeedButton2 = receivables::NovoBotaoTexto(detalhes, "SpeedButton2", QStringLiteral("Ca&ncelar"));
    b_modifica = receivables::NovoBotaoTexto(detalhes, "b_modifica", QStringLiteral("&Modifica"));
    auto* vd = new QVBoxLayout(detalhes);
    vd->addWidget(DBGrid2);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(SpeedButton2);
    botoes->addWidget(b_modifica);
    vd->addLayout(botoes);

    auto* v = new QVBoxLayout(aba);
    v->addLayout(filtros);
    v->addWidget(movimento, 3);
    v->addWidget(detalhes, 2);
    for (QToolButton* b : {b_cancelar, SpeedButton2, b_modifica})
        b->setEnabled(false);
    B_Imprime->setVisible(false);

    auto* executa = new QAction(u("Executa Consulta"), aba);
    executa->setShortcut(QKeySequence(Qt::Key_F9));
    executa->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    aba->addAction(executa);
    connect(executa, &QAction::triggered, this, ui::guarded([this] {
                if (SpeedButton1->isVisible())
                    SpeedButton1Click();
            }));
    connect(SpeedButton1, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton1Click(); }));
    // The tab's pop-up menu: leave the window (Esc, the window's own key) or run the query (F9).
    PopupMenuLiquidados = new QMenu(aba);
    PopupMenuLiquidados->setObjectName(QStringLiteral("PopupMenuLiquidados"));
    auto* sair = PopupMenuLiquidados->addAction(QStringLiteral("&Sair"));
    sair->setShortcut(QKeySequence(Qt::Key_Escape)); // shown only: Esc is taken by the window's "Sair"
    connect(sair, &QAction::triggered, this, [this] { B_Sair->click(); });
    PopupMenuLiquidados->addAction(executa);
    aba->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(aba, &QWidget::customContextMenuRequested, this,
            [this, aba](const QPoint& p) { PopupMenuLiquidados->popup(aba->mapToGlobal(p)); });
    connect(Q_Baixa, &dataset::Query::currentChanged, this, ui::guarded([this](int) { MovimentoAtual(); }));
    connect(b_cancelar, &QToolButton::clicked, this, ui::guarded([this] { b_cancelarClick(); }));
    connect(SpeedButton2, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton2Click(); }));
    connect(b_modifica, &QToolButton::clicked, this, ui::guarded([this] { b_modificaClick(); }));
    connect(B_Imprime, &QToolButton::clicked, this, ui::guarded([this] { B_ImprimeClick(); }));
    connect(DBGrid2->view(), &QTableView::doubleClicked, this, ui::guarded([this] {
                if (b_modifica->isEnabled() && b_modifica->isVisible())
                    b_modificaClick();
            }));
    connect(modeloBaixa_, &ui::GridModel::titleClicked, this,
            ui::guarded([this](int coluna, const QString&) { OrdenaGridPorColuna(DBGrid1, coluna); }));
    connect(modeloDetalhe_, &ui::GridModel::titleClicked, this,
            ui::guarded([this](int coluna, const QString&) { OrdenaGridPorColuna(DBGrid2, coluna); }));
    return aba;
}

void TF_Recebimento_Titulo::MostraLiquidados()
{
    b_detalhes->setEnabled(false);
    const QDate vazia = AdrockDateTimeEdit1->minimumDate();
    if (AdrockDateTimeEdit1->date() == vazia && AdrockDateTimeEdit2->date() == vazia && ComboBox1->currentIndex() == Periodo) {
        AdrockDateTimeEdit1->setDate(DateEdit1->date());
        AdrockDateTimeEdit2->setDate(DateEdit2->date());
    }
    if (DBLookupComboBox2->count() == 0) {
        const db::Result tipos = sessao().execute(receivables::SqlTiposBaixaLiquidados(), {}, QStringLiteral("Q_Tipo_Baixa"));
        for (int i = 0; i < tipos.rowCount(); ++i)
            DBLookupComboBox2->addItem(tipos.value(i, 1).toString(), tipos.value(i, 0));
        DBLookupComboBox2->setCurrentIndex(0);
    }
    if (!Q_Baixa->isActive() && AdrockDateTimeEdit1->date() != vazia && AdrockDateTimeEdit2->date() != vazia)
        SpeedButton1Click();
}

void TF_Recebimento_Titulo::SpeedButton1Click()
{
    Q_Baixa->close();
    Q_Baixa->setParam(QStringLiteral("data_inicial"), QDateTime(AdrockDateTimeEdit1->date(), QTime(0, 0)), db::FieldType::DateTime);
    // The last day counts whole.
    Q_Baixa->setParam(QStringLiteral("data_final"), QDateTime(AdrockDateTimeEdit2->date(), QTime(23, 59, 59)), db::FieldType::DateTime);
    Q_Baixa->setParam(QStringLiteral("empresa"), empresaSelecionada(DBLookupComboBox3), db::FieldType::Float);
    const QVariant local = devolucao ? empresaLocal() : empresaSelecionada(DBLookupComboBox1);
    Q_Baixa->setParam(QStringLiteral("local"), local.isNull() ? QVariant(0) : local, db::FieldType::Float);
    const QVariant tipo = DBLookupComboBox2->currentData();
    Q_Baixa->setParam(QStringLiteral("tipo_baixa"), tipo.isValid() ? tipo : QVariant(0), db::FieldType::Float);
    Q_Baixa->open();
    double total = 0;
    for (int i = 0; i < Q_Baixa->recordCount(); ++i)
        total += Q_Baixa->valueAt(i, QStringLiteral("VALOR")).toDouble();
    LbValorTotal->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total, 'f', 2));
    LbQuantidade->setText(QString::number(Q_Baixa->recordCount()));
    const bool linhas = !Q_Baixa->isEmpty();
    b_cancelar->setEnabled(linhas && permite_cancelar == 1);
    b_modifica->setEnabled(linhas);
    if (!linhas) {
        Q_Detalhe->close();
        SpeedButton2->setEnabled(false);
    }
    MovimentoAtual();
}

void TF_Recebimento_Titulo::abreDetalhe()
{
    Q_Detalhe->close();
    if (!Q_Baixa->isActive() || Q_Baixa->isEmpty())
        return;
    const auto tipo = receivables::TipoDoMovimento(chaveDe(*Q_Baixa, "SEQUENCIAL_RECEBIMENTO_FATURA"), chaveDe(*Q_Baixa, "TITULO"),
                                                   chaveDe(*Q_Baixa, "MOVIMENTO_BANCARIO"), chaveDe(*Q_Baixa, "CHEQUE_PRE"));
    if (tipo == receivables::TipoMovimento::Titulo) {
        Q_Detalhe->setSql(receivables::SqlDetalheRecebimentoFatura());
        Q_Detalhe->setParam(QStringLiteral("CHAVE"), chaveDe(*Q_Baixa, "SEQUENCIAL_RECEBIMENTO_FATURA"), db::FieldType::Float);
    } else if (tipo == receivables::TipoMovimento::Banco) {
        Q_Detalhe->setSql(receivables::SqlDetalheMovimento());
        Q_Detalhe->setParam(QStringLiteral("CHAVE"), chaveDe(*Q_Baixa, "MOVIMENTO_BANCARIO"), db::FieldType::Float);
    } else if (tipo == receivables::TipoMovimento::Cheque) {
        Q_Detalhe->setSql(receivables::SqlDetalheCheque());
        Q_Detalhe->setParam(QStringLiteral("CHAVE"), chaveDe(*Q_Baixa, "CHEQUE_PRE"), db::FieldType::Float);
    } else if (tipo == receivables::TipoMovimento::Conversao) {
        Q_Detalhe->setSql(receivables::SqlDetalheConversao());
        Q_Detalhe->setParam(QStringLiteral("CHAVE"), chaveDe(*Q_Baixa, "SEQUENCIAL_RECEBIMENTO_FATURA"), db::FieldType::Float);
    } else {
        return;
    }
    Q_Detalhe->open();
}

void TF_Recebimento_Titulo::MovimentoAtual()
{
    abreDetalhe();
    if (!Q_Baixa->isActive() || Q_Baixa->isEmpty()) {
        SpeedButton2->setEnabled(false);
        b_modifica->setEnabled(false);
        B_Imprime->setVisible(false);
        return;
    }
    const auto tipo = receivables::TipoDoMovimento(chaveDe(*Q_Baixa, "SEQUENCIAL_RECEBIMENTO_FATURA"), chaveDe(*Q_Baixa, "TITULO"),
                                                   chaveDe(*Q_Baixa, "MOVIMENTO_BANCARIO"), chaveDe(*Q_Baixa, "CHEQUE_PRE"));
    const bool conversao = tipo == receivables::TipoMovimento::Conversao;
    b_modifica->setEnabled(!conversao && tipo != receivables::TipoMovimento::Nenhum);
    SpeedButton2->setEnabled(tipo == receivables::TipoMovimento::Banco && permite_cancelar == 1);
    B_Imprime->setVisible(conversao);
}

void TF_Recebimento_Titulo::b_cancelarClick()
{
    if (!Q_Baixa->isActive() || Q_Baixa->isEmpty() || permite_cancelar != 1)
        return;
    if (!ui::confirm(u(receivables::kConfirmaCancelamentoBaixa), QString(), ui::No))
        return;
    const auto tipo = receivables::TipoDoMovimento(chaveDe(*Q_Baixa, "SEQUENCIAL_RECEBIMENTO_FATURA"), chaveDe(*Q_Baixa, "TITULO"),
                                                   chaveDe(*Q_Baixa, "MOVIMENTO_BANCARIO"), chaveDe(*Q_Baixa, "CHEQUE_PRE"));
    // A conversion whose new receivables were received in cannot be taken back.
    if (tipo == receivables::TipoMovimento::Conversao) {
        const QStringList recebidos = receivables::DestinosComRecebimento(sessao(), chaveDe(*Q_Baixa, "SEQUENCIAL_RECEBIMENTO_FATURA"));
        if (!recebidos.isEmpty()) {
            ui::error(receivables::MensagemDestinosComRecebimento(recebidos));
            return;
        }
    }
    // Inside a return the scope joins the wizard's transaction, which commits.
    db::TransactionScope tx(sessao());
    if (tipo == receivables::TipoMovimento::Titulo)
        receivables::DesfazRecebimentoFatura(sessao(), chaveDe(*Q_Baixa, "SEQUENCIAL_RECEBIMENTO_FATURA"));
    else if (tipo == receivables::TipoMovimento::Banco)
        receivables::DesfazMovimento(sessao(), chaveDe(*Q_Baixa, "MOVIMENTO_BANCARIO"));
    else if (tipo == receivables::TipoMovimento::Cheque)
        receivables::DesfazCheque(sessao(), chaveDe(*Q_Baixa, "CHEQUE_PRE"));
    else if (tipo == receivables::TipoMovimento::Conversao)
        receivables::DesfazConversao(sessao(), chaveDe(*Q_Baixa, "SEQUENCIAL_RECEBIMENTO_FATURA"));
    else
        return;
    tx.commit();
    Reativa_Sql();
    SpeedButton1Click();
}

void TF_Recebimento_Titulo::SpeedButton2Click()
{
    if (!SpeedButton2->isEnabled() || !Q_Detalhe->isActive() || Q_Detalhe->isEmpty())
        return;
    const qlonglong movimento = chaveDe(*Q_Baixa, "MOVIMENTO_BANCARIO");
    const qlonglong titulo = chaveDe(*Q_Detalhe, "SEQUENCIAL_TITULO_RECEBER");
    db::TransactionScope tx(sessao());
    const bool foi = receivables::RetiraTituloMovimento(sessao(), movimento, titulo);
    tx.commit();
    Reativa_Sql();
    const int atual = Q_Baixa->recNo();
    SpeedButton1Click();
    if (!foi && atual >= 0 && atual < Q_Baixa->recordCount())
        Q_Baixa->setRecNo(atual);
}

void TF_Recebimento_Titulo::b_modificaClick()
{
    if (!Q_Detalhe->isActive() || Q_Detalhe->isEmpty())
        return;
    const auto tipo = receivables::TipoDoMovimento(chaveDe(*Q_Baixa, "SEQUENCIAL_RECEBIMENTO_FATURA"), chaveDe(*Q_Baixa, "TITULO"),
                                                   chaveDe(*Q_Baixa, "MOVIMENTO_BANCARIO"), chaveDe(*Q_Baixa, "CHEQUE_PRE"));
    const qlonglong titulo = chaveDe(*Q_Detalhe, "SEQUENCIAL_TITULO_RECEBER");
    receivables::LinhaRecebimento linha;
    TF_Recebimento_Titulo_Banco_Detalhe editor(sessao(), this);
    editor.empresaLocal = devolucao ? empresaLocal() : empresaSelecionada(DBLookupComboBox1);
    editor.somenteContas = true;
    if (tipo == receivables::TipoMovimento::Titulo) {
        const qlonglong fatura = chaveDe(*Q_Baixa, "SEQUENCIAL_RECEBIMENTO_FATURA");
        linha = receivables::LeRecebimentoFatura(sessao(), fatura);
        editor.gravaRecebimento = [this, fatura](const receivables::LinhaRecebimento& l) {
            receivables::AtualizaContasRecebimentoFatura(sessao(), fatura, l);
        };
    } else if (tipo == receivables::TipoMovimento::Banco) {
        const qlonglong movimento = chaveDe(*Q_Baixa, "MOVIMENTO_BANCARIO");
        linha = receivables::LeRecebimentoMovimento(sessao(), movimento, titulo);
        editor.gravaRecebimento = [this, movimento, titulo](const receivables::LinhaRecebimento& l) {
            receivables::AtualizaContasRecebimentoMovimento(sessao(), movimento, titulo, l);
        };
    } else if (tipo == receivables::TipoMovimento::Cheque) {
        const qlonglong recebimento = chaveDe(*Q_Detalhe, "ID_RECEBIMENTO_TITULO_CHEQUE");
        linha = receivables::LeRecebimentoCheque(sessao(), recebimento);
        editor.gravaRecebimento = [this, recebimento](const receivables::LinhaRecebimento& l) {
            receivables::AtualizaContasRecebimentoCheque(sessao(), recebimento, l);
        };
    } else {
        return;
    }
    if (linha.titulo == 0)
        return;
    editor.AlteraRegistro(linha);
    abreDetalhe();
}

void TF_Recebimento_Titulo::B_ImprimeClick()
{
    if (!Q_Baixa->isActive() || Q_Baixa->isEmpty())
        return;
    // One note per destination title of the conversion.
    LimpaClausulaIn(0);
    const db::Result destinos = sessao().execute(
        QStringLiteral("SELECT SEQUENCIAL_TITULO_DESTINO FROM TRELM_FIN.ITEM_CONVERSAO_RECEBER "
                       "WHERE SEQUENCIAL_CONVERSAO = :CONVERSAO AND SEQUENCIAL_TITULO_DESTINO IS NOT NULL "
                       "ORDER BY SEQUENCIAL_TITULO_DESTINO"),
        db::Params().set(QStringLiteral("CONVERSAO"), chaveDe(*Q_Baixa, "SEQUENCIAL_RECEBIMENTO_FATURA"), db::FieldType::Float));
    for (int i = 0; i < destinos.rowCount(); ++i)
        InsereClausulaIn(0, destinos.value(i, 0).toLongLong());
    TF_RRelatorioNotaPromissoria nota(sessao());
    nota.Abre();
    nota.Preview();
}

} // namespace trelm
