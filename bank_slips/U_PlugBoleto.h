#pragma once
// The client of the outside bank-slip service: registers one slip per title (a JSON array of one
// slip on the batch path), reads back each slip's situation, asks for print batches and stores
// or prints their PDFs. The caller supplies the title datasets; the client reads their current
// rows and never builds the title queries itself.
//
// Every request carries the content type "application/json", the headers cnpj-sh, token-sh and
// cnpj-cedente from the installation settings and Basic authentication with an empty user and
// password. The token is a secret: it goes only into its header, never into a log, a message or
// an error. An empty base address is refused before any request. Waits go through the
// injectable waits of platform/clock.

#include "framework/api/TDeDadosParaJSON.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

class QTextEdit;
class QWidget;

namespace trelm::dataset {
class Query;
}

namespace trelm::bank_slips {

// The service's settings (installation settings of the same names).
struct ConfiguracaoPlugBoleto {
    QString UrlBasePlugBoleto;
    QString UrlImpressaoPlugBoleto;
    QString CnpjSoftwareHousePlugBoleto;
    QString CnpjCedentePlugBoleto;
    QString TokenPlugBoleto;
    static ConfiguracaoPlugBoleto DasDefinicoes();
};

// One stored PDF.
struct TDadosBoleto {
    double sequencialTitulo = 0;
    double valorBoleto = 0;
    QString nomeArquivo;
    QString origem;
    QString justificativa;
    QByteArray arquivoBoleto;
};

// The field maps, built once: the 58 keys of a slip and the print request's one key.
const TListaDeDadosParaJSON& MapaCamposBoleto();
const TListaDeDadosParaJSON& MapaCamposImpressao();

// The current row of the dataset as a JSON object by the map (missing columns take defaults).
nlohmann::ordered_json MontarObjetoMapeado(const dataset::Query& dados, const TListaDeDadosParaJSON& mapa);
// The eight message lines of an observation text (placeholders already replaced): each up to
// and including its full stop, trimmed, at most 70 characters, accents folded to ASCII.
QStringList LinhasMensagemPlugBoleto(const QString& observacao);
// The observation text's placeholders replaced for the current title row, in their order.
QString SubstituiMarcadoresPlugBoleto(const QString& texto, const dataset::Query& titulo);
// The slip array: one object per row (mapped keys, then "TituloMensagem01".."08").
nlohmann::ordered_json MontarJSONBoletos(dataset::Query& titulos, dataset::Query& observacao);
nlohmann::ordered_json MontarJSONImpressao(const dataset::Query& titulo, const nlohmann::ordered_json& boletos);
// Whether a slip in this situation goes into a print request ("FALHA" and "REJEITADO" do not).
bool SituacaoPermiteImpressao(const QString& situacao);
// A JSON text as the service receives it: in the workstation's ANSI code page.
QByteArray CorpoPlugBoleto(const nlohmann::ordered_json& json);

void EnviarBoletosPlugBoleto(QWidget* janela, dataset::Query& titulos, dataset::Query& observacao, QTextEdit* log);
void ImprimirBoletosPlugBoleto(QWidget* janela, dataset::Query& titulos, const QString& origem, const QString& contexto,
                               const QString& justificativa);
void ImprimirLotePlugBoleto(QWidget* janela, dataset::Query* titulos, const QString& modo, QTextEdit* log,
                            const QString& pasta);
// What the slip dialogs do on the service road: the observation reopened for the titles'
// current row, their slips registered, then the print dataset reopened.
void RegistrarTitulosPlugBoleto(dataset::Query& titulos, dataset::Query& observacao, dataset::Query& impressao);
void GravarBoletoPDF(const TDadosBoleto& dados, const QString& origem, const QString& justificativa);
// Appends a line to the log in the colour (bold unless black).
void AdicionarLog(QTextEdit* log, const QString& texto, const QColor& cor);

} // namespace trelm::bank_slips
