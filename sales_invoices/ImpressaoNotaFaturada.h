#pragma once
// What the printing of invoiced notes needs without a widget: the next number of the pre-printed
// form, the check of an order's value against its receivables, the text routines the configured
// print routines use, and the document without fiscal validity (its report and its marking).

#include "platform/report/BandReport.h"
#include "platform/report/DataSource.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace trelm::db {
class Session;
}

namespace trelm::sales_invoices {

// The number the form dialog proposes. Without NF-e or in homologation: the company's highest
// form sequence plus 1 (for "FRIG"/"SOAP" the highest note of the category's series and species
// plus 1); otherwise the company's next NF-e number of kind "NS".
double ProximoFormulario(db::Session& sessao, const QVariant& empresa, bool ramoFrigorifico, int utilizaNfe, int tipoAmbiente,
                         const QVariant& serie, const QVariant& especie);
// A note of the company with that number in the series and species exists.
bool NumeroNotaExiste(db::Session& sessao, const QVariant& empresa, const QVariant& serie, const QVariant& especie, double numero);

struct ConferenciaPedido {
    double valorNota = 0;    // VALOR_TOTAL of the order's first note
    double valorTitulos = 0; // the order's receivables
    bool diverge() const;
};
ConferenciaPedido ConferePedido(db::Session& sessao, const QVariant& pedido);
// The two lines of the divergence question; `trava`: the installation forbids going on.
QStringList MensagemDivergencia(const QVariant& pedido, const ConferenciaPedido& c, bool trava);

// Text routines of the print routines: left-padded with "0" or blanks, right-padded and cut.
QString RetZero(const QString& texto, int largura);
QString RetRec(const QString& texto, int largura);
QString RetSpace(const QString& texto, int largura);

// The document without fiscal validity of the notes under key 0 of TRELM.CLAUSULA_IN whose
// category makes one: one group per note (invoice list, addressee, items, carrier and volumes).
struct DocumentoSemValidade {
    report::TableData linhas;
    report::BandReport relatorio;
};
std::unique_ptr<DocumentoSemValidade> RelatorioDocumentoSemValidade(db::Session& sessao);
// Once printed, those notes are "I".
void MarcaDocumentosImpressos(db::Session& sessao);

} // namespace trelm::sales_invoices
