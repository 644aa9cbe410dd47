#pragma once
// Papers for the delivery of an invoice run: the delivery receipt the customer signs (item
// lines in chunks of equal height, two copies of each on a page, "1a. Via" and "2a. Via"; totals
// on the note's last chunk with, when the company prints it (IMPRIME_RECIBO_PGTO_ENTREGA), the
// payment receipt text under its copies), the traceability of the animals behind the goods
// (a page per customer, for the companies that print it: IMP_RASTREAB_COMPROV_ENTREGA) and the
// pallet receipt (four copies per pallet lot of the note's order).

#include "platform/report/BandReport.h"
#include "platform/report/DataSource.h"

#include <QDate>
#include <QImage>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace trelm::edoc {

// One receipt of a note: chunk number, the note's chunk count and the item positions (from 1).
struct QuebraComprovante {
    int quebra = 0;
    int quebraFinal = 0;
    int inicio = 0;
    int fim = 0;
    bool operator==(const QuebraComprovante&) const = default;
};
std::vector<QuebraComprovante> quebrasComprovante(int itens, int linhas);

// "Recebemos de <cliente> (<cnpj>) a importância de R$ 1.234,50".
QString dadosRecibo(const QString& cliente, const QString& cnpj, double total);

struct ItemComprovante {
    QString produto, descricao, unidade;
    double volumes = 0, peso = 0, unitario = 0, icmsSt = 0, total = 0;
};
// An item line: in "KG" the volumes are the shipped quantity (1 when missing) and the weight the
// item's quantity; otherwise the quantity is the item's and the weight the shipped one. The total
// is (weight in KG, else quantity) × unit value + ICMS-ST, to the cent.
ItemComprovante itemComprovante(const QString& produto, const QString& descricao, const QString& unidade,
                                double quantidade, const QVariant& quantidadeEmbarcada, double pesoEmbarcado,
                                double unitario, double icmsSt);

// Adds a component's line to the line of its composite product (code, description, unit), made
// where the first component stands.
void somaNoProdutoPai(std::vector<ItemComprovante>& linhas, const ItemComprovante& item, const QString& produto,
                      const QString& descricao, const QString& unidade);

struct TituloComprovante {
    QString numero;
    QDate vencimento;
    double valor = 0;
};

struct NotaComprovante {
    QVariantMap cabecalho; // the note's header columns (see carregaComprovantes)
    std::vector<ItemComprovante> itens;
    std::vector<TituloComprovante> titulos;
};
// The selected notes (key 1) that have an outgoing invoice and items, by number.
std::vector<NotaComprovante> carregaComprovantes();

// The receipts report with the chunk rows it walks.
struct RelatorioComprovante {
    report::TableData quebras;
    report::BandReport relatorio;
};
// `comRastreabilidade`: the traceability pages follow the receipts.
std::unique_ptr<RelatorioComprovante> relatorioComprovante(std::vector<NotaComprovante> notas, int linhas,
                                                           bool comRastreabilidade = false);

// The traceability rows of the orders under key 13 (the orders of the printed receipts): one
// per shipped batch of an order of a company that prints them, with its animal's species,
// slaughter sequence and date, by customer and slaughter sequence.
QStringList SqlComprovanteRastreabilidade();
// A page per customer: the animals, the weight and value totals and the signatures.
report::BandReport relatorioRastreabilidade(const report::DataSource& dados, const QImage& logo);

// Four copies per pallet lot of the note's order, for a note that is not cancelled.
QStringList SqlValePallet();
report::BandReport relatorioValePallet(const report::DataSource& dados, const QImage& logo);

} // namespace trelm::edoc
