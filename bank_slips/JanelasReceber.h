#pragma once
// The receivables windows as the slip dialogs see them: the receivables list (its current title
// row, the slip choices a batch replays, the inconsistency log of a batch) and the receivable
// detail (the title being edited, its sales parameters, its stored slips and its switches).
// The receivables windows register themselves here while they are open; without them the
// dialogs say that they are not open.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace trelm::dataset {
class Query;
}

namespace trelm::bank_slips {

// TF_Titulo_Receber_Novo.
class ListaTitulosReceber {
public:
    virtual ~ListaTitulosReceber() = default;
    // A column of the current row of Q_Titulo_Receber (CHAVE, CODIGO_EMPRESA, CODIGO_CLIENTE,
    // SEQUENCIAL_ESPECIE_TITULO, BANCO_CORRESPONDENTE, DATA_VENCIMENTO_ORIGINAL ...).
    virtual QVariant TituloAtual(const QString& coluna) const = 0;
    // Records a message against a title of a batch (trelm_fin.titulo_receb_inconsistencia).
    virtual void InsereInconsistencia(double sequencial_titulo_receber, const QString& msg);

    // The slip choices of the batch's first title, replayed for the later ones.
    QString ImprimeVisualiza;
    QDateTime ImpressaoBoletoDataBase;
    QString ImpressaoBoletoJustificativa;
    int ImpressaoBoletoValorDocumento = 0;
};

// TF_Titulo_Receber_Novo_Detalhe.
class DetalheTituloReceber {
public:
    virtual ~DetalheTituloReceber() = default;
    virtual dataset::Query& MainTable() = 0;
    // The sales parameters of the company bound to :CODIGO_EMPRESA (DESCONTO_ABATIMENTO_BOLETO).
    virtual dataset::Query& Q_ParametrosVenda() = 0;
    // The title's stored slips.
    virtual dataset::Query& qryTituloReceberBoleto() = 0;
    // The cost settings of the accounting account on the title row (cost object locked or not).
    virtual void verifica_conta_contabil(double codigo_empenho) = 0;

    bool vErroHomologacao = false;
    bool vMostrouTelaImpressaoBoleto = false;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    int plano_contas_unificado = 0;
    int nUtilizaEmpresaLocal = 0;
};

struct JanelasReceber {
    ListaTitulosReceber* lista = nullptr;
    DetalheTituloReceber* detalhe = nullptr;
};

// The open receivables windows (null members while they are not open).
JanelasReceber& Janelas_Receber();
// The open list and detail; while one is not open, an error saying so.
ListaTitulosReceber& ListaReceber();
DetalheTituloReceber& DetalheReceber();

} // namespace trelm::bank_slips
