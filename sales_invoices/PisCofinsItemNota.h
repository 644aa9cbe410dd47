#pragma once
// The PIS/COFINS rules of a manual note line: under method B the situation and rates come from
// the first of four rules that has a row (the client's, the CFOP's for final consumers or natural
// persons, the CFOP's for the others, the fiscal classification's own); the flags that take ICMS
// and the poverty fund out of the PIS/COFINS bases; the ISS of a service note.

#include "platform/ui/Dialogs.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace trelm::db {
class Session;
}

namespace trelm::sales_invoices {

struct RegraPisCofins {
    int regra = 0; // 1 client, 2 final consumer by CFOP, 3 others by CFOP, 4 the classification
    QString situacao;
    double aliquotaPis = 0, aliquotaCofins = 0;
    QVariant naturezaReceita, observacao;
    int consumidorFinal = 0;
};

// The winning rule, or nothing when none has a row or the installation is not on method B.
std::optional<RegraPisCofins> ParametrosPisCofinsMetodoB(db::Session& sessao, const QVariant& empresa, const QVariant& cfop,
                                                         const QVariant& cliente, const QVariant& classificacao);

// The message of a winning rule without a situation code, and its kind.
struct MensagemPisCofins {
    QString texto;
    ui::Icon icone = ui::Icon::Information;
};
MensagemPisCofins MensagemSemSituacao(const RegraPisCofins& regra, const QString& classificacao, const QString& cfop,
                                      const QString& cliente);

// Company flags, and the ICMS group row's for the client's region and the note's category.
struct DeducoesPisCofins {
    int empresaIcmsPis = 0, empresaFecpPis = 0, empresaIcmsCofins = 0, empresaFecpCofins = 0;
    int grupoExcecao = 0, grupoIcmsPis = 0, grupoIcmsCofins = 0, grupoFecpPis = 0, grupoFecpCofins = 0;
    // What the line arithmetic takes out: the group's flags when it has its exception.
    bool icmsPis() const { return (grupoExcecao == 1 ? grupoIcmsPis : empresaIcmsPis) == 1; }
    bool fecpPis() const { return (grupoExcecao == 1 ? grupoFecpPis : empresaFecpPis) == 1; }
    bool icmsCofins() const { return (grupoExcecao == 1 ? grupoIcmsCofins : empresaIcmsCofins) == 1; }
    bool fecpCofins() const { return (grupoExcecao == 1 ? grupoFecpCofins : empresaFecpCofins) == 1; }
};
DeducoesPisCofins CarregarDeducoesPisCofins(db::Session& sessao, const QVariant& empresa, const QVariant& cliente,
                                            const QVariant& codigoProduto, const QVariant& categoria);

// ISS base and value of a service note's line (none when the rate is not above 0).
struct Iss {
    double base = 0, valor = 0;
};
Iss CalcularISS(double valorTotal, double aliquota);

} // namespace trelm::sales_invoices
