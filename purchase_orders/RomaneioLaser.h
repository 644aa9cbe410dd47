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

// The rancher of the laser layouts, as an SQL expression over the batch L, its order O and the
// order's assessor EA and owner EP: the batch's rancher (first 100 characters) when there is one;
// else, for an order without owner, the assessor; else the order's rancher or the owner.
QString SqlPecuaristaLaser();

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
// of 0.5 in "Total Geral", unless `carcacasInteiras` asks for one row per whole carcass
// (quantity 1, both halves' weight) whatever the switch.
DadosLayoutH LeDadosLayoutH(qlonglong lote, bool carcacasInteiras = false);
// The position of a species in the report: NOVILLOS, TOROS, VAQUILLAS, VACAS, then the others.
int OrdemEspecieRomaneio(const QString& especie);

report::BandReport RelatorioLayoutH(const DadosLayoutH& d, const QImage& logo, const QString& usuario,
                                    const QDateTime& emissao);
// The print button's layout H: the batch previewed, or the message for a batch without carcasses.
void VisualizaRomaneioLayoutH(qlonglong lote, QWidget* parent);

// Layout M, by species (Letter): the carcasses grouped by species with their arrobas, then per
// species the tables by classification (the batch's price rows), typification and quality, the
// values of the batch and the condemned carcasses (rendering typifications).
struct EspecieLayoutM {
    qlonglong id = 0;
    QString descricao;
    double peso = 0, cabecas = 0, media = 0, mediaArroba = 0, totalArroba = 0; // carcasses and sanitary slaughters
    // CLASSIFICACAO, QUANTIDADE, PESO, MEDIA, TOTAL_ARROBA, MEDIA_ARROBA, VALOR_ARROBA
    std::shared_ptr<report::TableData> classificacao;
    std::shared_ptr<report::TableData> tipificacao; // TIPIFICACAO, QUANTIDADE, PESO
    std::shared_ptr<report::TableData> qualidade;   // QUALIDADE, QUANTIDADE, PESO, MEDIA
    double quantidadeClassificacao = 0;
};

struct DadosLayoutM {
    // NUMERO_CARCACA, ID_ESPECIE, ESPECIE, PESO, PESO2, TOTAL, TOTAL_ARROBA
    std::shared_ptr<report::TableData> linhas;
    QString pecuarista, propriedade, cidade, uf, data, hora, especie, destino, observacoes, lote, ordem;
    double totalGeral = 0, totalGeralArroba = 0, mediaArroba = 0, media = 0;
    int quantidade = 0;
    std::vector<EspecieLayoutM> especies;
    double quantidadeClassi = 0, pesoClassi = 0, arrobaClassi = 0; // "Total Geral:"
    std::shared_ptr<report::TableData> animais;                    // ANIMAL, VALOR
    double totalRomaneio = 0;
    // ESPECIE, CLASSIFICACAO, TIPIFICACAO, QUANTIDADE, PESO, MEDIA_ARROBA
    std::shared_ptr<report::TableData> condenados;
    double quantidadeCondenados = 0, pesoCondenados = 0;
};

// round(trunc(x, 4), 3): the report's arroba and weight figures.
double ArredondaLayoutM(double valor);
DadosLayoutM LeDadosLayoutM(qlonglong lote);
report::BandReport RelatorioLayoutM(const DadosLayoutM& d, const QImage& logo, const QString& usuario,
                                    const QDateTime& emissao);
// The print button's layout M: the batch previewed, or the message for a batch without carcasses.
void VisualizaRomaneioLayoutM(qlonglong lote, QWidget* parent);

// Layout N, the slaughter report of one batch (A4): one line per slaughter registration, the
// box "Resumo" comparing the property's and the plant's weights, the slaughter occurrences, the
// dead-weight price rows and the negotiation's values.
struct ResumoLayoutN {
    double brutoPropriedade = 0, liquidoPropriedade = 0, brutoFrigorifico = 0, liquidoFrigorifico = 0;
    double quebra = 0, pesoCarcaca = 0, cabecas = 0;
    double mediaPropriedade = 0, mediaFrigorifico = 0, mediaQuebra = 0, mediaCarcaca = 0;
    double rendimentoPropriedade = 0, rendimentoFrigorifico = 0, percentualQuebra = 0;
};
// The box's figures; a divisor that is not positive gives 0. The plant's yield counts the
// carcasses that do not go to rendering.
ResumoLayoutN CalculaResumoLayoutN(double pesoFazenda, double descontoQuilos, double brutoBalancao,
                                   double liquidoBalancao, double cabecas, double pesoCarcacas,
                                   double pesoCarcacasSemGraxaria);

struct DadosLayoutN {
    // SEQ, PESO, SEXO, IDADE, TIPIFICACAO, QUALIDADE, CLASSIFICACAO, OCORRENCIA, DESTINO, CAMARA
    std::shared_ptr<report::TableData> linhas;
    QString ordem, dataAbate, sequencia, lote, fornecedor, assessor, procedencia, cidade, notas, gtas;
    ResumoLayoutN resumo;
    // SEQ, ESPECIE, OCORRENCIA, DESCRICAO, DESCONTO
    std::shared_ptr<report::TableData> ocorrencias;
    double totalOcorrencias = 0;
    // ESPECIE, DESTINO, CLASSIFICACAO, IDADE, QUALIDADE, CABECAS, PESO
    std::shared_ptr<report::TableData> resumoAbate;
    double cabecasAbate = 0, pesoAbate = 0;
    // ESPECIE, DESTINO, CABECAS, PESO_BRUTO, DESCONTO, PESO_LIQUIDO, VALOR, TOTAL_BRUTO, FUNRURAL, FUNDESA, LIQUIDO
    std::shared_ptr<report::TableData> negociacao;
    bool pesoMorto = false;
    QString unidadeCompra;
    double aliquotaFunrural = 0, fundesaCabeca = 0;
};
DadosLayoutN LeDadosLayoutN(qlonglong lote);
report::BandReport RelatorioLayoutN(const DadosLayoutN& d, const QImage& logo, const QString& usuario,
                                    const QDateTime& emissao);

} // namespace trelm::purchase_orders
