#pragma once
// What a settlement returns to the rancher becomes two fiscal documents: the incoming return
// invoice (natural person only, unless the returns join the settlement's own invoice) and the
// outgoing return invoice. Both are rebuilt from the return lines, or deleted when there are
// none, all in one transaction: a failure leaves the settlement's documents as they were.

#include <QDate>
#include <QString>
#include <QVariant>

namespace trelm {
class TF_FaturamentoDetalhe;
namespace db {
class Session;
}
} // namespace trelm

namespace trelm::invoicing {

// The settlement and the header's state the return invoices read.
struct ContextoDevolucao {
    QVariant acerto, empresa;
    bool pessoaJuridica = false;
    QVariant fornecedor, entidade, propriedade;
    QDate dataAcerto, emissao, entrada;
    QString tipoFrete;
    int utilizaNfe = 0, tipoAmbiente = 0;
    QString metodoPisCofins;
    QString calculoFaturamento, ramoAtividade, moedaNacional;
    QString notaPJ, seriePJ; // the detail's "NF PJ / NFe" invoice, for a value return's remark
};

// The header's current settlement.
ContextoDevolucao ContextoDevolucaoDe(const TF_FaturamentoDetalhe& cabecalho);

// Rebuilds (or, with no returns of value, deletes) both return invoices of the settlement.
void GeraDevolucao(db::Session& sessao, const ContextoDevolucao& c);

// True when the returns of a natural-person settlement join its own incoming invoice.
bool SomarQuantidadeDevolvidaNotaEntrada(bool somaDevolucaoNotaEntrada, bool pessoaJuridica);

// The taxation a return item copies from the settlement's own invoice items; empty codes and
// zero rates when it has none.
struct DadosTributacaoDevolucao {
    QVariant codigoSituacaoTributaria, situacaoIcms, situacaoPis, situacaoCofins, naturezaOperacao;
    QVariant aliquotaIcms, aliquotaPis, aliquotaCofins, tipoCreditoPisCofins, baseCreditoPisCofins;
    QVariant credPresumidoPisCofins, icmsDiferido, situacaoIpi, classificacaoFiscal;
    double reducaoBaseIcms = 0;
};
DadosTributacaoDevolucao BuscaDadosTributacaoDevolucao(db::Session& sessao, const QVariant& acerto);

// Species, series and number of a new outgoing return invoice whose key is `sequencial`. The
// highest-plus-one cases take the numbering lock of the series until the transaction ends.
struct NumeroNotaSaida {
    QString especie, serie;
    double numero = 0;
};
NumeroNotaSaida ProximoNumeroNFSaida(db::Session& sessao, const ContextoDevolucao& c, double sequencial);

// Writes the return occurrence of a natural-person settlement (its unit returns' value), after
// deleting the previous one.
void GeraOcorrenciaDevolucao(db::Session& sessao, const QVariant& acerto, const QDate& data, const QVariant& empresa);

} // namespace trelm::invoicing
