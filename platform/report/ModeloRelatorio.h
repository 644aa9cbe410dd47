#pragma once
// Report templates kept as text (in the database or in files): a JSON form of the band report's
// page model. A template names its detail pipeline and, per element, the pipeline and field it
// shows; it is turned into a BandReport over the pipelines a caller hands in by name.
//
// {"formato": 1, "nome": "NF MODELO 1", "dados": "RBpp_ItemNota",
//  "papel": {"largura": 180, "altura": 180, "margens": [5, 5, 5, 5], "formulario": "Custom"},
//  "impressora": "Epson LX-300",
//  "bandas": {"cabecalho": {"altura": 40, "elementos": [
//      {"tipo": "campo", "nome": "Numero", "x": 150, "y": 5, "largura": 25, "altura": 5,
//       "pipeline": "RBpp_NotaFiscal", "campo": "NUMERO_NOTA", "alinhamento": "direita"}]},
//    "detalhe": {...}, "sumario": {...}, "rodape": {...}, "titulo": {...}}}
//
// Element kinds: "texto" (fixed text), "campo" (a pipeline's field; "formato" as "0.00",
// "#,##0.00" or a date pattern such as "dd/mm/yyyy"), "linha", "caixa", "imagem" (PNG in
// base64). Positions and sizes are millimetres, x from the left margin, y from the band's top.

#include "platform/report/BandReport.h"

#include <QHash>
#include <QString>

#include <vector>

namespace trelm::report {

struct ElementoModelo {
    QString tipo = QStringLiteral("texto"); // texto, campo, linha, caixa, imagem
    QString nome;
    QRectF rect;
    QString texto;
    QString pipeline;
    QString campo;
    QString formato;
    FontSpec fonte;
    QString alinhamento = QStringLiteral("esquerda"); // esquerda, centro, direita
    double espessura = 0.2;
    QByteArray imagemPng;

    bool operator==(const ElementoModelo&) const = default;
};

struct BandaModelo {
    double altura = 0;
    std::vector<ElementoModelo> elementos;

    bool operator==(const BandaModelo&) const = default;
};

struct ModeloRelatorio {
    QString nome;
    QString dados; // the pipeline whose rows the detail band walks; empty: the detail prints once
    QSizeF papelMm{210.0, 297.0};
    double margens[4] = {10, 10, 10, 10}; // left, top, right, bottom
    QString formulario;                  // the paper form the template is drawn for (may be empty)
    QString impressora;                  // the printer it prints on when the machine has it (may be empty)
    BandaModelo titulo, cabecalho, detalhe, sumario, rodape;

    // The bands by their names in the text form, in printing order.
    static const QStringList& nomesBandas();
    BandaModelo& banda(const QString& nome);
    const BandaModelo& banda(const QString& nome) const;
    bool vazio() const;

    bool operator==(const ModeloRelatorio& o) const;
};

// The template in its text form, and back. A text that is not a template raises ReportError
// with "Modelo de relatório inválido: " and the reason; an empty text gives an empty template.
QString salvaModelo(const ModeloRelatorio& modelo);
ModeloRelatorio carregaModelo(const QString& texto);

// The pipelines a template may name, by name (compared without regard to case). Not owned.
using Pipelines = QHash<QString, const DataSource*>;

// The report of a template over the pipelines: the detail walks `dados`; a field of another
// pipeline shows that pipeline's first row. A pipeline the template names and that is not
// given prints its fields empty.
BandReport montaRelatorio(const ModeloRelatorio& modelo, const Pipelines& pipelines);

// A value written through a template element's format.
QString formataValor(const QVariant& valor, const QString& formato);

} // namespace trelm::report
