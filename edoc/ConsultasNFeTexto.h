#pragma once
// The rows of the NF-e text file read from the database: each kind's header and item queries,
// the references, the complementary remarks, the settlement's payment forms and producer
// invoices, the receivables, and the conference DANFE's rows. Values come formatted as the
// emitter reads them (points for decimals, "YYYY-MM-DD" dates, one blank for an absent value).
// Kinds "F" (a loading's outgoing invoice), "A" (a hand-typed outgoing invoice, the settlement's
// return invoice among them), "DE" (an outgoing return to a supplier), "FE" (a cattle purchase's
// incoming invoice), "ES" (a supply invoice), "EC" (a cooperative member's milk) and "DS" (a
// customer's return); another kind is refused.

#include "edoc/GeradorArquivoNFe.h"

namespace trelm::edoc {

class ConsultasNFeTexto : public FonteNFeTexto {
public:
    explicit ConsultasNFeTexto(db::Session& sessao) : sessao_(sessao) {}

    std::optional<NotaSolicitada> exibicao(const QString& tpnf, double sequencia) override;
    std::vector<LinhaNFe> cabecalhos(const QString& tpnf) override;
    std::vector<LinhaNFe> itens(const QString& tpnf, const QString& sequencia) override;
    std::vector<LinhaNFe> referencias(const QString& tpnf, const QString& sequencia) override;
    QStringList infCpl(const QString& sequencia, const QString& empresa, const QString& tpnf) override;
    QString totalNFP(const LinhaNFe& cabecalho) override;
    QStringList npr(const QString& idAcerto) override;
    std::vector<LinhaNFe> titulos(const QString& sequencia, const QString& nfat) override;
    // "DS": the NF-e of the return takes the substitute taxpayer registration the database finds
    // for it, committed by itself.
    void depoisDaNota(const QString& tpnf, const LinhaNFe& cabecalho) override;

private:
    db::Session& sessao_;
};

// Every header query reads the invoices under key 1 of TRELM.CLAUSULA_IN; item and references
// queries take :SEQUENCIAL_NOTA.
// Kind "FE": header and items.
QStringList SqlNFTextoFaturamentoEntrada();
QStringList SqlNFTextoItemFaturamentoEntrada();
// Kind "A": header, items and the references (the complemented invoice, the cattle purchases the
// return gives back).
QStringList SqlNFTextoAvulsa();
QStringList SqlNFTextoItemAvulsa();
QStringList SqlNFTextoReferenciadasAvulsa();
// Kind "DE": header, items (cattle and materials) and the incoming invoices given back.
QStringList SqlNFTextoDevolucaoEntrada();
QStringList SqlNFTextoItemDevolucaoEntrada();
QStringList SqlNFTextoReferenciadasDevEntrada();
// The complementary remarks of every kind (:SEQUENCIAL_NOTA, :CODIGO_EMPRESA, :TPNF) and the
// receivables of the billing records of "F" and "A" (:SEQUENCIAL_NOTA, :NFAT).
QStringList SqlNFTextoInfCpl();
QStringList SqlNFTextoTitulo();
// Kind "F": the header and items of a loading's outgoing invoices.
QStringList SqlNFTextoFaturamento();
QStringList SqlNFTextoItemFaturamento();
// Kinds "ES", "EC" and "DS": header, items, and the returned invoices of "DS".
QStringList SqlNFTextoEntradaSuprimento();
QStringList SqlNFTextoItemEntradaSuprimento();
QStringList SqlNFTextoCooperados();
QStringList SqlNFTextoItemCooperados();
QStringList SqlNFTextoDevolucaoSaida();
QStringList SqlNFTextoItemDevolucaoSaida();
QStringList SqlNFTextoReferenciadasDevSaida();
// The conference DANFE: one row per item of the invoices under key 2, with their header.
QStringList SqlRelatorioConferencia();
// The invoice titles of one invoice of the conference DANFE (parameter NOTA: its ID_NOTA_FISCAL).
QStringList SqlRelatorioFatura();

} // namespace trelm::edoc
