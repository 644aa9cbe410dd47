#pragma once
// The laser weighing report of a slaughter batch ("Romaneio de Abate", A4): one line per carcass
// with its two half-carcass numbers and weights, the totals, a table by species and the table
// "Total Geral" by species, class, typification and quality.

#include "platform/report/BandReport.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <memory>

class QWidget;

namespace trelm::purchase_orders {

struct DadosLayoutH {
    // Carcasses: ESPECIE, TIPIFICACAO, SEQBANDA1, PESO, SEQBANDA2, PESO2, TOTAL, PESO_INICIAL, PESO_FINAL.
    std::shared_ptr<report::TableData> linhas;
    // By species in the report's order: ESPECIE, QUANTIDADE, PESO, MEDIA.
    std::shared_ptr<report::TableData> especies;
    // ESPECIE, CG (typification sign), CLASSIFICACAO, QUALIDADE, QUANTIDADE, PESO, MEDIA.
    std::shared_ptr<report::TableData> totalGeral;
    QString pecuarista, propriedade, endereco, cidade, lote, curral, ordem, moeda, data, estabelecimento;
    double pesoTotal1 = 0, pesoTotal2 = 0, total = 0;
    int quantidade = 0;
};

// Reads the batch; `linhas` is empty when the batch has no carcass weighing. With halves
// classified on their own (UTILIZA_DESCLASSIFICACAO_BANDA = 1) each carcass gives two half rows
// of 0.5 in "Total Geral".
DadosLayoutH LeDadosLayoutH(qlonglong lote);
// The position of a species in the report: NOVILLOS, TOROS, VAQUILLAS, VACAS, then the others.
int OrdemEspecieRomaneio(const QString& especie);

report::BandReport RelatorioLayoutH(const DadosLayoutH& d, const QImage& logo, const QString& usuario,
                                    const QDateTime& emissao);
// The print button's layout H: the batch previewed, or the message for a batch without carcasses.
void VisualizaRomaneioLayoutH(qlonglong lote, QWidget* parent);

} // namespace trelm::purchase_orders
