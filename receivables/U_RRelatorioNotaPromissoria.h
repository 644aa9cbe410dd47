#pragma once
// "NOTA PROMISSÓRIA": one promissory note per receivable listed under key 0 of the key lists
// (the client promises the company the title's value on its due date, both also in words), with
// the settled titles the note refers to. The texts in words fill two lines each, closed with
// " *" marks up to the label's edge, so nothing can be added to them by hand.

#include "framework/reports/U_Listagem5.h"
#include "platform/dataset/Query.h"
#include "platform/report/Page.h"
#include "platform/report/QueryData.h"

#include <QString>

#include <memory>
#include <utility>

namespace trelm {

namespace db {
class Session;
}

namespace receivables {

// An amount in words through the database's one amount-in-words routine: with currency words
// (the real's) the value in reais and centavos; with blank words a plain whole number.
class TExtenso {
public:
    QString moedaSingular, moedaPlural, centavoSingular, centavoPlural;
    QString Extenso(db::Session& s, double valor) const;
};

// `texto` followed by 300 " *" wrapped at word breaks to the width (millimetres) of a label in
// `fonte`; its first two lines, each followed by 80 " *" (the labels clip them at their edge).
std::pair<QString, QString> DuasLinhas(const QString& texto, const report::FontSpec& fonte, double larguraMm);

} // namespace receivables

class TF_RRelatorioNotaPromissoria : public TF_Relatorio_Default {
public:
    explicit TF_RRelatorioNotaPromissoria(db::Session& sessao);

    dataset::Query Q_Relatorio;
    dataset::Query Q_Titulos;
    receivables::TExtenso Extenso1; // the value
    receivables::TExtenso Extenso2; // the day and the year

    // Reads the notes of the titles under key 0.
    void Abre();
    report::Document Documento() const;
    void Preview();

private:
    void DetailBand1BeforePrint(report::BandContext& c);

    db::Session& sessao_;
    report::QueryData dados_;
    report::QueryData titulos_;
};

} // namespace trelm
