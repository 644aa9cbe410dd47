// The receivable editor's "Histórico Recebimento" tab: the receipts of the receivable from every
// source, read-only, re-read whenever the editor is shown.
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "framework/forms/U_EntryGrid2.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/DataGrid.h"
#include "receivables/GradeLeitura.h"
#include "receivables/HistoricoTituloReceber.h"
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QVBoxLayout>

namespace trelm {

void TF_Titulo_Receber_Novo_Detalhe::criaHistorico()
{
    tsHistorico = PageControl1->widget(4);
    Q_Baixa = new dataset::Query(lista_.Q_Titulo_Receber->session(), this);
    Q_Baixa->setObjectName(QStringLiteral("Q_Baixa"));
    Q_Baixa->setSql(receivables::SqlHistoricoRecebimento());
    DBGridBaixa = receivables::GradeLeitura(
        Q_Baixa, tsHistorico, "DBGridBaixa",
        {{"DATA", "Recebimento", 80, "dd/mm/yyyy"}, {"DATA_CREDITO", "Crédito Conta", 80, "dd/mm/yyyy"}, {"TIPO_BAIXA", "Tipo Baixa", 60},
         {"DESCRICAO_BAIXA", "Descrição", 150}, {"ESPECIE", "Espécie", 50}, {"DOCUMENTO", "Documento", 90}, {"BANCO", "Banco", 50},
         {"AGENCIA", "Agência", 60}, {"CONTA", "Conta", 80}, {"SITUACAO", "Situação", 130},
         {"ID_TRANSACAO_LIQUIDACAO", "Código Transação", 80}, {"CIFRA", "Moeda", 45}, {"VALOR", "Valor", 100, ",0.00"},
         {"ACRESCIMOS", "Acréscimos", 90, ",0.00"}, {"DESCONTOS", "Descontos", 90, ",0.00"}, {"VALOR_LIQUIDO", "Valor Líquido", 100},
         {"VALOR_COTACAO", "Cotação", 80, ",0.0000"}, {"USUARIO", "Usuário", 90}, {"DATA_CRIACAO", "Data Criação", 110, "dd/mm/yyyy hh:nn"},
         {"NUMERO_COMPROVANTE_RETENCAO", "Comprov. Retenção", 100}, {"DATA_PAGAMENTO", "Data Pagto", 80, "dd/mm/yyyy"},
         {"NUMERO_FATURA", "Fatura", 80}, {"OBSERVACAO", "Observação", 200}, {"ORIGEM", "Origem", 60}});
    connect(DBGridBaixa->model(), &ui::GridModel::titleClicked, this, [this](int c) { OrdenaGridPorColuna(DBGridBaixa, c); });
    auto* v = new QVBoxLayout(tsHistorico);
    v->addWidget(DBGridBaixa, 1);
    // The summary: what was received in each currency beside the receivable's own amounts.
    auto* resumo = new QWidget(tsHistorico);
    resumo->setObjectName(QStringLiteral("pnlResumo"));
    auto* g = new QGridLayout(resumo);
    const auto rotulo = [&](const char* nome, const QString& texto = QString()) {
        auto* l = new QLabel(texto, resumo);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    lblMoedaNacional = rotulo("lblMoedaNacional");
    lblLiquidadoN = rotulo("lblLiquidadoN");
    lblMoedaE1 = rotulo("lblMoedaE1");
    lblLiquidadoE1 = rotulo("lblLiquidadoE1");
    lblMoedaE2 = rotulo("lblMoedaE2");
    lblLiquidadoE2 = rotulo("lblLiquidadoE2");
    g->addWidget(new QLabel(QStringLiteral("Liquidado"), resumo), 0, 0);
    g->addWidget(lblMoedaNacional, 1, 0);
    g->addWidget(lblLiquidadoN, 1, 1);
    g->addWidget(lblMoedaE1, 2, 0);
    g->addWidget(lblLiquidadoE1, 2, 1);
    g->addWidget(lblMoedaE2, 3, 0);
    g->addWidget(lblLiquidadoE2, 3, 1);
    dataset::Query* t = lista_.Q_Titulo_Receber;
    const auto valorTitulo = [&](QWidget* pai, const char* campo) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QStringLiteral("res_") + QString::fromLatin1(campo));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        ui::FieldBinding::numericEdit(e, t, QString::fromLatin1(campo));
        return e;
    };
    int linha = 0;
    for (const auto& [campo, texto] : {std::pair{"VALOR_CONVERTIDO", "Original"}, std::pair{"VALOR_ABERTO", "Em Aberto"},
                                       std::pair{"VALOR_ATUALIZADO", "Atualizado"}}) {
        g->addWidget(new QLabel(QString::fromUtf8(texto), resumo), linha, 2);
        g->addWidget(valorTitulo(resumo, campo), linha++, 3);
    }
    pnlCotacao = new QWidget(resumo);
    pnlCotacao->setObjectName(QStringLiteral("pnlCotacao"));
    auto* lc = new QGridLayout(pnlCotacao);
    lc->addWidget(new QLabel(QString::fromUtf8("Cotação"), pnlCotacao), 0, 0);
    lc->addWidget(valorTitulo(pnlCotacao, "COTACAO_HOJE"), 0, 1);
    lc->addWidget(valorTitulo(pnlCotacao, "VALOR_CAMBIO"), 1, 1);
    g->addWidget(pnlCotacao, 0, 4, 2, 1);
    pnlMoedaEstrangeira = new QWidget(resumo);
    pnlMoedaEstrangeira->setObjectName(QStringLiteral("pnlMoedaEstrangeira"));
    auto* le = new QGridLayout(pnlMoedaEstrangeira);
    lblCifraEstrangeira = new QLabel(pnlMoedaEstrangeira);
    lblCifraEstrangeira->setObjectName(QStringLiteral("lblCifraEstrangeira"));
    le->addWidget(lblCifraEstrangeira, 0, 0);
    le->addWidget(valorTitulo(pnlMoedaEstrangeira, "VALOR_TOTAL_CONVERTIDO"), 0, 1);
    le->addWidget(valorTitulo(pnlMoedaEstrangeira, "VALOR_ATUALIZADO_DOLAR"), 0, 2);
    le->addWidget(valorTitulo(pnlMoedaEstrangeira, "VALOR_ABERTO_DOLAR"), 0, 3);
    lblLiquidadoDolar = new QLabel(pnlMoedaEstrangeira);
    lblLiquidadoDolar->setObjectName(QStringLiteral("lblLiquidadoDolar"));
    le->addWidget(new QLabel(QStringLiteral("Liquidado"), pnlMoedaEstrangeira), 1, 0);
    le->addWidget(lblLiquidadoDolar, 1, 1);
    g->addWidget(pnlMoedaEstrangeira, 2, 4, 2, 1);
    v->addWidget(resumo);
    // The received value is shown as the receivable's value is.
    Q_Baixa->afterOpen = [this](dataset::Query&) { formatoValorRecebido(); };
}

void TF_Titulo_Receber_Novo_Detalhe::AbreHistorico()
{
    Q_Baixa->close();
    Q_Baixa->setParam(QStringLiteral("CHAVE"), valor("CHAVE"), db::FieldType::Float);
    Q_Baixa->open();
    AbreResumo();
}

void TF_Titulo_Receber_Novo_Detalhe::AbreResumo()
{
    db::Session& s = *Q_Baixa->session();
    const db::Result r = s.execute(receivables::SqlRecebimentosResumo(),
                                   db::Params().set(QStringLiteral("CHAVE"), valor("CHAVE"), db::FieldType::Float));
    QList<receivables::RecebimentoResumo> recebimentos;
    for (int i = 0; i < r.rowCount(); ++i) {
        receivables::RecebimentoResumo x;
        x.fonte = static_cast<receivables::RecebimentoResumo::Fonte>(r.value(i, 0).toInt());
        x.moeda = r.value(i, 2);
        x.liquido = r.value(i, 3).toDouble();
        x.cotacao = r.value(i, 4).toDouble();
        x.contrato = r.value(i, 5).toInt() == 1;
        x.contratoConvertido = r.value(i, 6).toDouble();
        x.contratoValor = r.value(i, 7).toDouble();
        recebimentos << x;
    }
    receivables::ConfiguracaoMoedas cfg;
    cfg.nacional = BuscaConfig("MOEDA_NACIONAL");
    cfg.estrangeira1 = BuscaConfig("MOEDA_ESTRANGEIRA1");
    cfg.estrangeira2 = BuscaConfig("MOEDA_ESTRANGEIRA2");
    cfg.contaMoedaInternacional = BuscaConfig("CONTA_MOEDA_INTERNACIONAL").toInt();
    const receivables::ResumoRecebimento resumo = receivables::CalculaResumoRecebimento(recebimentos, valor("CODIGO_INDICE"), cfg);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const auto mostra = [&br](QLabel* l, double v) { l->setText(br.toString(v, 'f', 2)); };
    mostra(lblLiquidadoN, resumo.liquidoNacional);
    mostra(lblLiquidadoE1, resumo.liquidoE1);
    mostra(lblLiquidadoE2, resumo.liquidoE2);
    mostra(lblLiquidadoDolar, resumo.liquidoDolar);
    recebidoNoResumo_ = resumo.liquidoNacional > 0 || resumo.liquidoE2 > 0 || resumo.liquidoE1 > 0;
    const auto cifra = [&s](const QVariant& indice) {
        if (indice.isNull())
            return QString();
        const db::Result c = s.execute(QStringLiteral("SELECT CIFRA FROM TRELM_FIN.INDICE WHERE CODIGO_INDICE = :I"),
                                       db::Params().set(QStringLiteral("I"), indice, db::FieldType::Float));
        return c.rowCount() ? c.value(0, 0).toString() : QString();
    };
    lblMoedaNacional->setText(QStringLiteral("Moeda Nacional (") + cifra(cfg.nacional) + QStringLiteral(") "));
    const receivables::LinhasMoedaEstrangeira linhas = receivables::LinhasDoResumo(resumo, cfg);
    lblMoedaE1->setText(cifra(linhas.moeda1));
    lblMoedaE2->setText(cifra(linhas.moeda2));
    for (QLabel* l : {lblMoedaE1, lblLiquidadoE1})
        l->setVisible(linhas.visivel1);
    for (QLabel* l : {lblMoedaE2, lblLiquidadoE2})
        l->setVisible(linhas.visivel2);
    MostraPaineisMoedaEstrangeira();
}

void TF_Titulo_Receber_Novo_Detalhe::MostraPaineisMoedaEstrangeira()
{
    // The quotation and the foreign-currency panels belong to a receivable in another currency,
    // labelled with that currency's symbol.
    const QVariant indice = valor("CODIGO_INDICE");
    const bool estrangeira = indice.isNull() || indice.toDouble() != BuscaConfig("MOEDA_NACIONAL").toDouble();
    pnlCotacao->setVisible(estrangeira);
    pnlMoedaEstrangeira->setVisible(estrangeira);
    QString cifra;
    if (!indice.isNull()) {
        const db::Result c = Q_Baixa->session()->execute(QStringLiteral("SELECT CIFRA FROM TRELM_FIN.INDICE WHERE CODIGO_INDICE = :I"),
                                                         db::Params().set(QStringLiteral("I"), indice, db::FieldType::Float));
        cifra = c.rowCount() ? c.value(0, 0).toString() : QString();
    }
    lblCifraEstrangeira->setText(cifra);
}

void TF_Titulo_Receber_Novo_Detalhe::formatoValorRecebido()
{
    const auto* v = MainTable ? MainTable->findField(QStringLiteral("VALOR")) : nullptr;
    if (auto* f = Q_Baixa->isActive() ? Q_Baixa->findField(QStringLiteral("VALOR_LIQUIDO")) : nullptr)
        f->displayFormat = v && !v->displayFormat.isEmpty() ? v->displayFormat : QStringLiteral(",0.00");
}

} // namespace trelm
