// The receivable editor's "Histórico Recebimento" tab: the receipts of the receivable from every
// source, read-only, re-read whenever the editor is shown.
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "framework/forms/U_EntryGrid2.h"
#include "platform/ui/DataGrid.h"
#include "receivables/HistoricoTituloReceber.h"
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace trelm {

void TF_Titulo_Receber_Novo_Detalhe::criaHistorico()
{
    tsHistorico = PageControl1->widget(4);
    Q_Baixa = new dataset::Query(lista_.Q_Titulo_Receber->session(), this);
    Q_Baixa->setObjectName(QStringLiteral("Q_Baixa"));
    Q_Baixa->setSql(receivables::SqlHistoricoRecebimento());
    auto* modelo = new ui::GridModel(Q_Baixa, this);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        const char* formato;
    };
    const Coluna colunas[] = {
        {"DATA", "Recebimento", 80, "dd/mm/yyyy"}, {"DATA_CREDITO", "Crédito Conta", 80, "dd/mm/yyyy"},
        {"TIPO_BAIXA", "Tipo Baixa", 60, ""}, {"DESCRICAO_BAIXA", "Descrição", 150, ""}, {"ESPECIE", "Espécie", 50, ""},
        {"DOCUMENTO", "Documento", 90, ""}, {"BANCO", "Banco", 50, ""}, {"AGENCIA", "Agência", 60, ""}, {"CONTA", "Conta", 80, ""},
        {"SITUACAO", "Situação", 130, ""}, {"ID_TRANSACAO_LIQUIDACAO", "Código Transação", 80, ""}, {"CIFRA", "Moeda", 45, ""},
        {"VALOR", "Valor", 100, ",0.00"}, {"ACRESCIMOS", "Acréscimos", 90, ",0.00"}, {"DESCONTOS", "Descontos", 90, ",0.00"},
        {"VALOR_LIQUIDO", "Valor Líquido", 100, ""}, {"VALOR_COTACAO", "Cotação", 80, ",0.0000"}, {"USUARIO", "Usuário", 90, ""},
        {"DATA_CRIACAO", "Data Criação", 110, "dd/mm/yyyy hh:nn"}, {"NUMERO_COMPROVANTE_RETENCAO", "Comprov. Retenção", 100, ""},
        {"DATA_PAGAMENTO", "Data Pagto", 80, "dd/mm/yyyy"}, {"NUMERO_FATURA", "Fatura", 80, ""}, {"OBSERVACAO", "Observação", 200, ""},
        {"ORIGEM", "Origem", 60, ""}};
    for (const Coluna& c : colunas) {
        ui::GridColumn g;
        g.fieldName = QString::fromLatin1(c.campo);
        g.title = QString::fromUtf8(c.titulo);
        g.readOnly = true;
        g.width = c.largura;
        g.displayFormat = QString::fromLatin1(c.formato);
        modelo->addColumn(g);
    }
    modelo->setReadOnly(true);
    DBGridBaixa = new ui::DataGrid(modelo, tsHistorico);
    DBGridBaixa->setObjectName(QStringLiteral("DBGridBaixa"));
    DBGridBaixa->applyWidths();
    connect(modelo, &ui::GridModel::titleClicked, this, [this](int c) { OrdenaGridPorColuna(DBGridBaixa, c); });
    (new QVBoxLayout(tsHistorico))->addWidget(DBGridBaixa, 1);
    // The received value is shown as the receivable's value is.
    Q_Baixa->afterOpen = [this](dataset::Query&) { formatoValorRecebido(); };
}

void TF_Titulo_Receber_Novo_Detalhe::AbreHistorico()
{
    Q_Baixa->close();
    Q_Baixa->setParam(QStringLiteral("CHAVE"), valor("CHAVE"), db::FieldType::Float);
    Q_Baixa->open();
}

void TF_Titulo_Receber_Novo_Detalhe::formatoValorRecebido()
{
    const auto* v = MainTable ? MainTable->findField(QStringLiteral("VALOR")) : nullptr;
    if (auto* f = Q_Baixa->isActive() ? Q_Baixa->findField(QStringLiteral("VALOR_LIQUIDO")) : nullptr)
        f->displayFormat = v && !v->displayFormat.isEmpty() ? v->displayFormat : QStringLiteral(",0.00");
}

} // namespace trelm
