// The receivable editor's "Negociação" (the borderô that carries it), "Conversão" (the
// conversions it took part in), "Comissão" (its agents' commissions and where a conversion moved
// them) and "Hist. Cancelamento Baixa" tabs. All read-only.
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinding.h"
#include "receivables/GradeLeitura.h"
#include "receivables/HistoricoTituloReceber.h"
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace trelm {

using receivables::GradeLeitura;

// Prepares the queries, grids and edits of the four tabs without opening any query; AbreNegociacao
// and AbreConversoes do that for each receivable. tsNegociacao must already be set, while the
// other pages are fetched by position (5, 10 and 11), so moving a tab means changing these
// numbers.
void TF_Titulo_Receber_Novo_Detalhe::criaNegociacao()
{
    db::Session* s = lista_.Q_Titulo_Receber->session();
    // Each query runs on the receivable's session and is owned by the editor, which deletes it
    // with itself.
    const auto consulta = [&](const char* nome, const QString& sql) {
        auto* q = new dataset::Query(s, this);
        q->setObjectName(QString::fromLatin1(nome));
        q->setSql(QStringList{sql});
        return q;
    };
    Q_Bordero = consulta("Q_Bordero", receivables::SqlNegociacaoTitulo());
    auto* f = new QFormLayout(tsNegociacao);
    // Each entry pairs a field of the borderô query with its label, and the loop turns it into one
    // form row. The field name also goes into the object name, so NUMERO_BORDERO becomes
    // neg_NUMERO_BORDERO.
    const struct {
        const char* campo;
        const char* rotulo;
    } campos[] = {{"NUMERO_BORDERO", "Borderô"}, {"DATA_BORDERO", "Data"}, {"CARTEIRA", "Carteira"},
                  {"QUANTIDADE_TITULOS", "Quantidade Títulos"}, {"TAXA", "Taxa"}, {"CUSTO_REGISTRO", "Custo Registro"},
                  {"FACTORING", "Factoring"}, {"BANCO", "Banco"}, {"CONTA_CORRENTE", "Conta Corrente"},
                  {"PRODUTO_FINANCEIRO", "Produto Financeiro"}, {"VALOR_BRUTO", "Valor Bruto"}, {"TAXA_BANCO", "Taxa"},
                  {"VALOR_JUROS", "Juros"}, {"VALOR_TARIFA", "Tarifa"}, {"VALOR_RECOMPRA", "Recompra"},
                  {"VALOR_OUTRAS_TAXAS", "Outras Taxas"}, {"VALOR_LIQUIDO", "Valor Líquido"}};
    // The binding is picked by the field's name: anything starting with VALOR or TAXA, such as
    // VALOR_BRUTO or TAXA_BANCO, takes the formatted kind, and two more are named one by one. An
    // amount added under another prefix has to be listed in that test too.
    for (const auto& c : campos) {
        auto* e = new QLineEdit(tsNegociacao);
        e->setObjectName(QStringLiteral("neg_") + QString::fromLatin1(c.campo));
        e->setReadOnly(true);
        // Amounts and dates are shown in their display format.
        if (QByteArray(c.campo).startsWith("VALOR") || QByteArray(c.campo).startsWith("TAXA")
            || QByteArray(c.campo) == "CUSTO_REGISTRO" || QByteArray(c.campo) == "DATA_BORDERO")
            ui::FieldBinding::numericEdit(e, Q_Bordero, QString::fromLatin1(c.campo));
        else
            ui::FieldBinding::lineEdit(e, Q_Bordero, QString::fromLatin1(c.campo));
        f->addRow(QString::fromUtf8(c.rotulo), e);
    }
    auto* tipo = new QGroupBox(tsNegociacao);
    auto* lt = new QVBoxLayout(tipo);
    rbBanco = new QRadioButton(QStringLiteral("Banco"), tipo);
    rbFactoring = new QRadioButton(QStringLiteral("Factoring"), tipo);
    // These buttons are indicators and take neither mouse nor focus. Auto-exclusion is off because
    // an exclusive group does not let its checked button be unchecked, and here both may have to
    // be off.
    for (QRadioButton* r : {rbBanco, rbFactoring}) {
        r->setAutoExclusive(false);
        r->setAttribute(Qt::WA_TransparentForMouseEvents);
        r->setFocusPolicy(Qt::NoFocus);
        lt->addWidget(r);
    }
    f->addRow(tipo);
    cbRetornadoCarteira = new QCheckBox(QString::fromUtf8("Título retornado para a Carteira de Cobrança"), tsNegociacao);
    cbRetornadoCarteira->setObjectName(QStringLiteral("cbRetornadoCarteira"));
    // Shows a flag of the receivable, set by AbreNegociacao; ignoring the mouse and the focus
    // keeps the user from changing it while it still looks enabled.
    cbRetornadoCarteira->setAttribute(Qt::WA_TransparentForMouseEvents);
    cbRetornadoCarteira->setFocusPolicy(Qt::NoFocus);
    f->addRow(cbRetornadoCarteira);
    // Runs at each opening: gives the amounts two decimals and then works out which kind of deal
    // the borderô is.
    Q_Bordero->afterOpen = [this](dataset::Query& b) {
        for (const char* c : {"TAXA", "CUSTO_REGISTRO", "VALOR_BRUTO", "TAXA_BANCO", "VALOR_JUROS", "VALOR_TARIFA", "VALOR_RECOMPRA",
                              "VALOR_OUTRAS_TAXAS", "VALOR_LIQUIDO"})
            b.fieldByName(QLatin1String(c)).displayFormat = QStringLiteral("##,###,##0.00");
        // A deal with an associated company is neither the bank's nor a factoring company's.
        rbBanco->setChecked(false);
        // Both marks are cleared before the early return, so a receivable without a borderô does
        // not show the kind of the one before it.
        rbFactoring->setChecked(false);
        if (b.isEmpty() || !b.fieldByName(QStringLiteral("CODIGO_EMPRESA_COLIGADA")).value().isNull())
            return;
        // The bank is tested first: a row with both codes marks Banco alone, and a row with
        // neither leaves both unmarked.
        if (!b.fieldByName(QStringLiteral("CODIGO_BANCO")).value().isNull())
            rbBanco->setChecked(true);
        else if (!b.fieldByName(QStringLiteral("CODIGO_FACTORING")).value().isNull())
            rbFactoring->setChecked(true);
    };

    // "Conversão": the origins of every conversion listed, the destinations of the last one.
    tsConversao = PageControl1->widget(5);
    // The two queries are fed differently: the origins rely on a list of conversion numbers
    // prepared beforehand, the destinations on a single parameter. AbreConversoes supplies both.
    Q_ConversaoOrigem = consulta("Q_ConversaoOrigem", receivables::SqlConversaoOrigens());
    Q_ConversaoDestino = consulta("Q_ConversaoDestino", receivables::SqlConversaoDestinos());
    auto* vc = new QVBoxLayout(tsConversao);
    auto* origem = new QGroupBox(QStringLiteral("Origem"), tsConversao);
    (new QVBoxLayout(origem))
        ->addWidget(GradeLeitura(Q_ConversaoOrigem, origem, "DBGridConversaoOrigem",
                          {{"CODIGO_EMPRESA", "Empresa", 0, ""}, {"CHAVE", "Chave", 0, ""}, {"INDICE", "Índice", 0, ""},
                           {"ESPECIE", "Espécie", 0, ""}, {"NUMERO_TITULO", "Número Título", 0, ""},
                           {"DATA_VENCIMENTO", "Vencimento", 0, "dd/mm/yyyy"}, {"VALOR", "Valor", 0, ",0.00"}}));
    auto* destino = new QGroupBox(QStringLiteral("Destino"), tsConversao);
    (new QVBoxLayout(destino))
        ->addWidget(GradeLeitura(Q_ConversaoDestino, destino, "DBGridConversaoDestino",
                          {{"CODIGO_EMPRESA_LOCAL", "Local", 0, ""}, {"CODIGO_EMPRESA", "Empresa", 0, ""}, {"CHAVE", "Chave", 0, ""},
                           {"INDICE", "Índice", 0, ""}, {"ESPECIE", "Espécie", 0, ""}, {"NUMERO_TITULO", "Número Título", 0, ""},
                           {"DATA_VENCIMENTO", "Vencimento", 0, "dd/mm/yyyy"}, {"VALOR", "Valor", 0, ",0.00"}}));
    vc->addWidget(origem);
    vc->addWidget(destino);

    // "Comissão" and "Hist. Cancelamento Baixa".
    tsComissao = PageControl1->widget(10);
    Q_Comissao = consulta("Q_Comissao", receivables::SqlComissaoTitulo());
    auto* vm = new QVBoxLayout(tsComissao);
    pnlComissaoTransferida = new QLabel(tsComissao);
    pnlComissaoTransferida->setObjectName(QStringLiteral("pnlComissaoTransferida"));
    // Stays hidden until MostraComissaoTransferida finds a transfer to report.
    pnlComissaoTransferida->setVisible(false);
    vm->addWidget(pnlComissaoTransferida);
    // The grid gets the stretch, so the label above it takes no more height than its text needs.
    vm->addWidget(GradeLeitura(Q_Comissao, tsComissao, "DBGridComissao",
                        {{"ID_CONTA_CORRENTE_AGENTE", "Conta Corrente Agente", 0, ""}, {"CODIGO_EMPRESA", "Empresa", 0, ""},
                         {"DATA_CRIACAO", "Criação", 0, "dd/mm/yyyy"}, {"DATA_LIBERACAO", "Liberação", 0, "dd/mm/yyyy"},
                         {"STATUS", "Status", 0, ""}, {"CODIGO_REPRESENTANTE", "Agente", 0, ""}, {"RAZAO_SOCIAL", "Razão Social", 0, ""},
                         {"CODIGO_ESPECIE_COMISSAO", "Cód. Especie Comissão", 0, ""},
                         {"DESCRICAO_ESPECIE_COMISSAO", "Descrição Espec. Comissão", 0, ""}, {"DOCUMENTO", "Documento", 0, ""},
                         {"VALOR_BASE", "Valor Base", 0, ",0.00"}, {"ALIQUOTA", "Aliquota", 0, ""}, {"VALOR_COMISSAO", "Comissão", 0, ",0.00"},
                         {"TIPO_COMISSAO", "Tipo Comissão", 0, ""}, {"DESCRICAO_TIPO_COMISSAO", "Descrição Tipo Comissão", 0, ""},
                         {"OPERACAO", "Operação", 0, ""}, {"SEQUENCIAL_PEDIDO", "Pedido", 0, ""},
                         {"CODIGO_INSTRUCAO_COBRANCA", "Cód. Instrução", 0, ""}, {"DESCRICAO_INSTRUCAO", "Descrição Instrução", 0, ""},
                         {"SEQUENCIAL_TITULO_PAGAR", "Titulo Pagar", 0, ""},
                         {"DATA_EMISSAO_TITULO_PAGAR", "Emissão Titulo Pagar", 0, "dd/mm/yyyy"},
                         {"DATA_VENCIMENTO_TITULO_PAGAR", "Vencimento Titulo Pagar", 0, "dd/mm/yyyy"}}),
                  1);
    Q_HistCancelamentoBaixa = consulta("Q_HistCancelamentoBaixa", receivables::SqlCancelamentoBaixa());
    QWidget* tsCancelamento = PageControl1->widget(11);
    (new QVBoxLayout(tsCancelamento))
        ->addWidget(GradeLeitura(Q_HistCancelamentoBaixa, tsCancelamento, "DBGridHistCancelamentoBaixa",
                          {{"DATA_CANCELAMENTO", "Cancelamento", 0, "dd/mm/yyyy hh:nn"}, {"USUARIO", "Usuário", 0, ""},
                           {"DATA_BAIXA", "Baixa", 0, "dd/mm/yyyy"}, {"VALOR", "Valor", 0, ",0.00"}}));
}

// Reads the borderô, commission and cancellation queries again for the current receivable. The
// result is true when a borderô was found, so the caller can tell whether there is a negotiation
// to show.
bool TF_Titulo_Receber_Novo_Detalhe::AbreNegociacao()
{
    const auto reabre = [this](dataset::Query* q) {
        // The query is closed before its parameters change, so that opening it runs the statement
        // with the new key.
        q->close();
        q->setParam(QStringLiteral("CHAVE"), valor("CHAVE"), db::FieldType::Float);
        // Only the borderô query is also searched by the borderô's own key, so the other two are
        // not given this parameter.
        if (q == Q_Bordero)
            q->setParam(QStringLiteral("BORDERO"), valor("SEQUENCIAL_BORDERO"), db::FieldType::Float);
        q->open();
    };
    for (dataset::Query* q : {Q_Bordero, Q_Comissao, Q_HistCancelamentoBaixa})
        reabre(q);
    // Comes from the receivable's row and not from the queries above; a missing value reads as 0
    // and leaves the box unchecked.
    cbRetornadoCarteira->setChecked(valor("RETORNADO_CARTEIRA_COBRANC").toInt() == 1);
    return !Q_Bordero->isEmpty();
}

// First finds the conversions of the receivable, then loads both grids from them. List 50 has to
// be complete before the origins are opened, and the last conversion must be known before the
// destinations are.
void TF_Titulo_Receber_Novo_Detalhe::AbreConversoes()
{
    db::Session& s = *Q_ConversaoOrigem->session();
    const db::Result conversoes =
        s.execute(receivables::SqlConversoesTitulo(), db::Params().set(QStringLiteral("CHAVE"), valor("CHAVE"), db::FieldType::Float));
    // Empties the list so that conversions of the receivable shown before do not mix with the new
    // ones.
    LimpaClausulaIn(50);
    QVariant ultima;
    for (int i = 0; i < conversoes.rowCount(); ++i) {
        InsereClausulaIn(50, conversoes.value(i, 0).toDouble());
        // Overwritten on each pass, so the final row wins. With rows 12, 15 and 18, the list holds
        // the three numbers and the destinations are those of 18. The order given by
        // SqlConversoesTitulo thus decides which conversion counts as last.
        ultima = conversoes.value(i, 0);
    }
    Q_ConversaoOrigem->close();
    Q_ConversaoOrigem->open();
    Q_ConversaoDestino->close();
    // Without any conversion the value is still null; naming the type lets it be bound as a
    // numeric null.
    Q_ConversaoDestino->setParam(QStringLiteral("CONVERSAO"), ultima, db::FieldType::Float);
    Q_ConversaoDestino->open();
}

// Looks up the titles that received this receivable's commission and lists them in the label above
// the grid. It borrows just the session of Q_Comissao, so that query need not be open.
void TF_Titulo_Receber_Novo_Detalhe::MostraComissaoTransferida()
{
    const db::Result r = Q_Comissao->session()->execute(receivables::SqlComissaoTransferida(),
                                                       db::Params().set(QStringLiteral("CHAVE"), valor("CHAVE"), db::FieldType::Float));
    // Without a transfer the label is not touched, and so stays hidden as it was built.
    if (r.rowCount() == 0)
        return;
    QString texto = QString::fromUtf8("Comissão transferida para o(s) Título(s)\r");
    // Adds one entry for each title, made of the first two columns: values 4711 and 98 give "4711,
    // chave 98".
    for (int i = 0; i < r.rowCount(); ++i)
        texto += r.value(i, 0).toString() + QStringLiteral(", chave ") + r.value(i, 1).toString() + QLatin1Char('\r');
    pnlComissaoTransferida->setText(texto);
    pnlComissaoTransferida->setVisible(true);
}

} // namespace trelm
