#pragma once
// The settlement report ("Acerto") of an order in its layout A, without widgets: the merged
// batch-price lines of the chosen batches, the order's totals, the funrural (a settled batch's
// recorded funrural split over its batches, the difference on the lowest one; otherwise the
// order's rate on each line), the advance and the expenses; and its page model. The funrural
// rate is the order's own (the rule of the order editor), whether an editor is open or not.

#include "platform/report/BandReport.h"

#include <QImage>
#include <QString>
#include <QVariant>

#include <vector>

namespace trelm::purchase_orders {

struct OpcoesAcerto {
    QVariant ordem;
    bool filtraLote = false;     // only the batches under key 1 of TRELM.CLAUSULA_IN
    bool informaAdto = false;    // the typed advance instead of the settlements'
    double valorAdiantamento = 0;
    bool graxaria = false;       // dead-weight lines of rendering typings too
    bool contasCabecalho = false; // the rancher's bank accounts in the page header
    bool reciboUnico = false;     // layout B: one receipt for every batch
};

struct ContaBancariaAcerto {
    QString banco, agencia, digitoAgencia, conta, digitoConta, tipo, favorecido, cnpjCpf;
};

struct PesagemFetoAcerto {
    QString sequencia;
    double liquido = 0, tara = 0, bruto = 0;
};

struct LinhaAcertoA {
    QString especie, classificacao, tipificacao, sinal, qualidade, idade;
    double quantidade = 0, desconto = 0, peso = 0, pesoLiquido = 0, valorUnitario = 0, valor = 0;
};

struct DadosAcertoA {
    std::vector<LinhaAcertoA> linhas;
    double quantidadeTotal = 0, pesoTotal = 0, pesoLiquidoTotal = 0, totalGeral = 0, valorUnitarioMedio = 0;
    double funrural = 0, adiantamento = 0, despesas = 0, total = 0;
    QString ordem, lotes, assessor, pecuarista, propriedade, cidade, uf, data, hora, moeda; // uf: the state's name
    bool mostraMoeda = false;    // a company outside Brazil
    bool imprimeInss = false;
    bool porIdade = false;
    QString descricaoFunrural, rotuloDespesas;

    // Taxes withheld on the settlements' invoices, the TFSA discount (printed with the funrural)
    // and the state livestock levies; the printed levy is FUNDESA when positive, else FUNDEPEC.
    double irrf = 0, csll = 0, tfsa = 0, fundesa = 0, fundepec = 0, fundeinfra = 0;
    QString descricaoFundepec;
    // The bonus programme (company and order both in it).
    bool programaBonus = false;
    double bonusFidelidade = 0, bonusUe = 0, bonusQualidade = 0;
    double percFidelidade = 0, percUe = 0, percQualidade = 0;
    // Commission, freight and GTA of the order, added to the total when the company prints them.
    bool imprimeFreteGta = false;
    double comissao = 0, frete = 0, gta = 0;
    QString vencimentos, observacoes;
    std::vector<PesagemFetoAcerto> fetos;          // of the report's lowest batch, not reversed
    std::vector<ContaBancariaAcerto> contasCabecalho; // with the header option
    std::vector<ContaBancariaAcerto> contasRodape;    // payee accounts, else all of the rancher's
    QString tituloContasRodape;

    double funruralImpresso() const { return funrural + tfsa; }
    double taxaEstadualImpressa() const { return fundesa > 0 ? fundesa : fundepec; }
};

// The gross total as the report prints it by the order's currency: "USD " with two to four
// decimals for DOLAR, "GS " without decimals for GUARANI, otherwise "#0.00##".
QString FormataTotalAcerto(double valor, const QString& moeda);

DadosAcertoA DadosRelatorioA(const OpcoesAcerto& opcoes);
report::BandReport RelatorioA(const DadosAcertoA& dados, const QImage& logo = {});

} // namespace trelm::purchase_orders
