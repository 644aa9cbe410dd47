#pragma once
// The ICMS group row of a manual note's product line: the situation, rate, base reduction and
// deferral chosen for a Simples Nacional client with the row's exception, for a final consumer,
// or plain; and the checks of a presumed-credit benefit before it is copied into a new line.

#include <QString>
#include <QVariant>

#include <optional>

namespace trelm::sales_invoices {

// The row's own columns that depend on the client.
struct ColunasGrupoIcms {
    QVariant codigoSituacao, cstSimples, cstConsumidor;
    QVariant aliquota, aliquotaSimples, aliquotaConsumidor;
    QVariant reducao, reducaoSimples, reducaoConsumidor;
    QVariant diferido, diferidoSimples, diferidoConsumidor;
    int excecaoSimples = 0; // possui_excec_simples_nacional
};

struct EscolhaGrupoIcms {
    QString codigoSituacao;
    double aliquota = 0, reducao = 0, icmsDiferido = 0;
};

// s: the client is in the Simples Nacional; k: the client is a final consumer.
EscolhaGrupoIcms EscolheGrupoIcms(const ColunasGrupoIcms& linha, bool simples, bool consumidorFinal);

// The company's presumed-credit benefit of the row.
struct BeneficioCreditoPresumido {
    QString beneficio; // "CP" when there is one
    QString uf, codigoAjuste, codigoAjusteApuracao, idHistorico, observacao;
};
// The first missing book-keeping datum of a "CP" benefit, as the warning that stops the copy.
std::optional<QString> FaltaNoCreditoPresumido(const BeneficioCreditoPresumido& beneficio);

// "Verifique o Grupo de ICMS: <grupo>. Não localizado Item para o Destino: <região> e Categoria: <categoria>".
QString MensagemSemLinhaGrupoIcms(const QString& grupo, const QString& regiao, const QString& categoria);

} // namespace trelm::sales_invoices
