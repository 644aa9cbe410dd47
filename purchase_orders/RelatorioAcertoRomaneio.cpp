/*
 * Merges the layout H data of several batches into one set and prints it through the layout H
 * report with a few changes. DadosRomaneioAcerto reads one batch at a time with LeDadosLayoutH,
 * appends its carcass rows and adds up its totals; species and "Total Geral" rows collect in maps
 * and are written out after the last batch, when their averages can be taken.
 * RelatorioRomaneioAcerto has RelatorioLayoutH build the report from that data and then alters
 * title, summary order and one number format.
 */
#include "purchase_orders/RelatorioAcertoRomaneio.h"

#include "platform/format/Format.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <tuple>

namespace trelm::purchase_orders {

namespace {

// Copies by column position, not by name, so both tables need the same columns in the same order:
// the list given to d.linhas has to follow the one LeDadosLayoutH uses.
void anexa(report::TableData& destino, const report::TableData& origem)
{
    const int campos = int(origem.fields().size());
    for (int i = 0; i < origem.rowCount(); ++i) {
        std::vector<QVariant> row;
        for (int c = 0; c < campos; ++c)
            row.push_back(origem.value(i, c));
        destino.addRow(std::move(row));
    }
}

} // namespace

DadosLayoutH DadosRomaneioAcerto(const QList<qlonglong>& lotes)
{
    DadosLayoutH d;
    d.linhas = std::make_shared<report::TableData>(QStringList{"ESPECIE", "TIPIFICACAO", "SEQBANDA1", "PESO", "SEQBANDA2",
                                                               "PESO2", "TOTAL", "PESO_INICIAL", "PESO_FINAL"});
    d.especies = std::make_shared<report::TableData>(QStringList{"ESPECIE", "QUANTIDADE", "PESO", "MEDIA"});
    d.totalGeral = std::make_shared<report::TableData>(
        QStringList{"ESPECIE", "CG", "CLASSIFICACAO", "QUALIDADE", "QUANTIDADE", "PESO", "MEDIA"});
    // Both maps hold quantity and weight per key. The species key starts with the rank from
    // OrdemEspecieRomaneio, so walking the map gives the species by rank and, at equal rank, by
    // name.
    std::map<std::pair<int, QString>, std::pair<double, double>> especies;
    // Keys in order of first appearance, which geral loses because it sorts by key.
    std::vector<std::tuple<QString, QString, QString, QString>> chaves;
    std::map<std::tuple<QString, QString, QString, QString>, std::pair<double, double>> geral;
    QStringList numeros;
    for (qlonglong lote : lotes) {
        // The e-mailed copy counts whole carcasses in "Total Geral" whatever the band switch.
        const DadosLayoutH b = LeDadosLayoutH(lote, true);
        // True for the first batch only: its number is appended below even when it is empty, so
        // the list is no longer empty for the second.
        if (numeros.isEmpty()) {
            d.pecuarista = b.pecuarista;
            d.propriedade = b.propriedade;
            d.endereco = b.endereco;
            d.cidade = b.cidade;
            d.curral = b.curral;
            d.ordem = b.ordem;
            d.moeda = b.moeda;
            d.data = b.data;
            d.estabelecimento = b.estabelecimento;
        }
        numeros << b.lote;
        anexa(*d.linhas, *b.linhas);
        d.pesoTotal1 += b.pesoTotal1;
        d.pesoTotal2 += b.pesoTotal2;
        d.total += b.total;
        d.quantidade += b.quantidade;
        for (int i = 0; i < b.especies->rowCount(); ++i) {
            const QString esp = b.especies->value(i, QStringLiteral("ESPECIE")).toString();
            // A new key starts with both sums at zero, so the first batch with a species needs no
            // case of its own.
            auto& [q, p] = especies[{OrdemEspecieRomaneio(esp), esp}];
            q += b.especies->value(i, QStringLiteral("QUANTIDADE")).toDouble();
            p += b.especies->value(i, QStringLiteral("PESO")).toDouble();
        }
        for (int i = 0; i < b.totalGeral->rowCount(); ++i) {
            const auto chave = std::make_tuple(b.totalGeral->value(i, QStringLiteral("ESPECIE")).toString(),
                                               b.totalGeral->value(i, QStringLiteral("CG")).toString(),
                                               b.totalGeral->value(i, QStringLiteral("CLASSIFICACAO")).toString(),
                                               b.totalGeral->value(i, QStringLiteral("QUALIDADE")).toString());
            if (!geral.count(chave))
                chaves.push_back(chave);
            auto& [q, p] = geral[chave];
            q += b.totalGeral->value(i, QStringLiteral("QUANTIDADE")).toDouble();
            p += b.totalGeral->value(i, QStringLiteral("PESO")).toDouble();
        }
    }
    // Batches without a number leave no gap: "12", "" and "15" become "12, 15".
    numeros.removeAll(QString());
    d.lote = numeros.join(QStringLiteral(", "));
    // The average comes from the sums, not from the batches' averages: 10 head weighing 2500 and
    // 30 weighing 8100 give 10600 / 40 = 265, while averaging 250 and 270 would give 260. A
    // quantity of zero gives 0 instead of a division by zero.
    for (const auto& [chave, v] : especies)
        d.especies->addRow({chave.second, v.first, v.second, v.first > 0 ? format::roundHalfAway(v.second / v.first, 2) : 0.0});
    // Species together, in the order they first came.
    std::stable_sort(chaves.begin(), chaves.end(), [](const auto& a, const auto& b) {
        // Only the rank is compared, so the sort must be stable; a plain one could shuffle the
        // rows within a species.
        return OrdemEspecieRomaneio(std::get<0>(a)) < OrdemEspecieRomaneio(std::get<0>(b));
    });
    for (const auto& chave : chaves) {
        const auto& [q, p] = geral[chave];
        d.totalGeral->addRow({std::get<0>(chave), std::get<1>(chave), std::get<2>(chave), std::get<3>(chave), q, p,
                              q > 0 ? format::roundHalfAway(p / q, 2) : 0.0});
    }
    return d;
}

report::BandReport RelatorioRomaneioAcerto(const DadosLayoutH& d, const QImage& logo, const QString& usuario,
                                           const QDateTime& emissao)
{
    report::BandReport r = RelatorioLayoutH(d, logo, usuario, emissao);
    r.title = QStringLiteral("Romaneo de Faena");
    if (report::Element* titulo = r.pageHeader.element(QStringLiteral("Titulo")))
        titulo->text = QStringLiteral("Romaneo de Faena");
    // The summary is: totals, species table, "Total Geral" title, "Total Geral" table; the copy
    // shows "Total Geral" before the species.
    if (r.summary.size() == 4) {
        // Copied before the erase, which shifts the later bands down and would leave a reference
        // naming another band.
        report::Band especies = r.summary[1];
        r.summary.erase(r.summary.begin() + 1);
        r.summary.push_back(especies);
        if (especies.subReport) {
            // The sub-report is shared by pointer, so the format is changed on a copy that only
            // this report's band receives.
            auto copia = std::make_shared<report::BandReport>(*especies.subReport);
            if (report::Element* q = copia->detail().element(QStringLiteral("EQtde")))
                q->format = [](const QVariant& v) { return format::formatFloat(QStringLiteral("#,0.0"), v.toDouble()); };
            r.summary.back().subReport = copia;
        }
    }
    return r;
}

} // namespace trelm::purchase_orders
