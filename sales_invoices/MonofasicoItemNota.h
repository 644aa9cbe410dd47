#pragma once
// The single-phase ICMS of a fuel line of a manual note (situations ending in 02, 15, 53 and
// 61): the ad-rem rates of the ICMS group row, the columns each situation sets, the taxable
// quantity in the product's taxable unit and the single-phase values.

#include <QString>
#include <QVariant>

#include <optional>

namespace trelm::db {
class Session;
}

namespace trelm::sales_invoices {

struct LinhaMonofasica {
    QString unidade;
    double quantidade = 0;
    double icms = 0, reducao_base_icms = 0, icms_diferido = 0, base_calculo_icms = 0, valor_icms_nfe = 0;
    double qbcmonoreten = 0, adremicmsreten = 0, vicmsmonoreten = 0;
    double qbcmonoret = 0, adremicmsret = 0, vicmsmonoret = 0;
    double vicmsmonoop = 0, vicmsmonodif = 0;
    int motredadrem = 9;
    double percentual_indice_mistura = 0, percentual_destino = 0;
    QVariant codigo_produto_anp;
};

// The rates of the ICMS group row (the editor's V_Aliquota... fields).
struct AliquotasMonofasicas {
    double adRemRetencao = 0, adRemRetidoAnteriormente = 0, reducaoAdRem = 0;
    int motivoReducaoAdRem = 9;
    double icmsDiferido = 0, adRem = 0, destino = 0, indiceMistura = 0;
    QVariant codigoProdutoAnp = 0; // 0 without a row
};

// The first group row of the products sharing the item product's material, for the region and
// the situation; the reset values without one.
AliquotasMonofasicas CarregaAliquotasMonofasicas(db::Session& sessao, const QVariant& codigoProduto, const QString& regiao,
                                                 const QString& codigoSituacao);

// The columns of the line set from the rates by the situation's last two digits; every
// single-phase column zeroed when the situation is not single-phase.
void AplicaAliquotasMonofasicas(LinhaMonofasica& linha, const AliquotasMonofasicas& aliquotas, const QString& codigoSituacao,
                                bool situacaoMonofasica);

// The line's quantity in the product's taxable unit.
double QuantidadeTributavel(const QString& unidade, const QString& unidadeTributavel, double quantidade);

// The single-phase base and values from the taxable quantity.
void CalculaIcmsMonofasico(LinhaMonofasica& linha, const QString& codigoSituacao, double quantidadeTributavel);

// The captions of the ICMS page change for the single-phase situations themselves.
bool CaptionsMonofasicas(const QString& codigoSituacao);

// The exit of an ad-rem field: the value recomputed when the rate changed; `anterior` and
// `aliquota` (the editor's V_ field) follow the new rate.
void SaidaAdRem(double adRem, double quantidade, double& valor, double& anterior, double& aliquota);

} // namespace trelm::sales_invoices
