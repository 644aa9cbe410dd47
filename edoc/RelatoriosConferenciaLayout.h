#pragma once
// Layout pieces the conference reports share: framed fields with a small caption over their
// value, number and mask formats, the per-document queries behind sub-reports.

#include "edoc/RelatoriosConferencia.h"
#include "framework/trelm/Database1.h"
#include "platform/dataset/Query.h"
#include "platform/format/Format.h"
#include "platform/report/QueryData.h"

#include <QRectF>
#include <QRegularExpression>

#include <algorithm>

#include <memory>

namespace trelm::edoc::conferencia {

inline const QString kMoeda = QStringLiteral("#,0.00;-#,0.00");

inline report::FontSpec fonte(double tamanho, bool negrito = false)
{
    return report::FontSpec{QStringLiteral("Arial"), tamanho, negrito};
}

inline std::function<QString(const QVariant&)> numero(const QString& formato = kMoeda)
{
    return [formato](const QVariant& v) { return v.isNull() ? QString() : format::formatFloat(formato, v.toDouble()); };
}

inline std::function<QString(const QVariant&)> mascara(const QString& m)
{
    return [m](const QVariant& v) {
        const QString t = v.toString().remove(QRegularExpression(QStringLiteral("[^0-9]")));
        return t.isEmpty() ? QString() : format::formatMaskText(m, t);
    };
}

// A framed field: caption in small letters at the top, the value below.
inline void caixa(report::Band& b, const QString& nome, const QRectF& r, const QString& titulo, const QString& campo,
                  std::function<QString(const QVariant&)> fmt = {}, int alinhamento = Qt::AlignLeft | Qt::AlignVCenter,
                  double tamanho = 8)
{
    b.add(report::Element::box(r, 0.2));
    b.add(report::Element::label(nome + QStringLiteral("Titulo"), QRectF(r.x() + 0.8, r.y() + 0.3, r.width() - 1.6, 3),
                                 titulo, fonte(5.5)));
    if (campo.isEmpty())
        return;
    report::Element e = report::Element::dataField(nome, QRectF(r.x() + 0.8, r.y() + 3.2, r.width() - 1.6, r.height() - 3.4),
                                                   campo, fonte(tamanho), alinhamento);
    e.format = std::move(fmt);
    e.clip = true;
    b.add(std::move(e));
}

// A value field without frame.
inline report::Element& campo(report::Band& b, const QString& nome, const QRectF& r, const QString& field,
                              double tamanho = 7, std::function<QString(const QVariant&)> fmt = {},
                              int alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    report::Element e = report::Element::dataField(nome, r, field, fonte(tamanho), alinhamento);
    e.format = std::move(fmt);
    e.clip = true;
    return b.add(std::move(e));
}

inline report::Element& rotulo(report::Band& b, const QString& nome, const QRectF& r, const QString& texto,
                               double tamanho = 7, bool negrito = false, int alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    return b.add(report::Element::label(nome, r, texto, fonte(tamanho, negrito), alinhamento));
}

// A grey title bar over a region.
inline void titulo(report::Band& b, const QString& nome, double y, const QString& texto, double largura = 190)
{
    rotulo(b, nome, QRectF(0, y, largura, 3.6), texto, 6.5, true);
}

// The large watermark: three captions down the page's middle, in light grey, behind the rest.
inline void marcaDagua(report::Band& b, const QStringList& legendas, double tamanho, double yInicial)
{
    for (int i = 0; i < legendas.size(); ++i) {
        report::Element& e = rotulo(b, QStringLiteral("MarcaDagua%1").arg(i + 1),
                                    QRectF(0, yInicial + i * tamanho * 0.45, 190, tamanho * 0.45), legendas[i], tamanho,
                                    true, Qt::AlignHCenter | Qt::AlignVCenter);
        e.color = QColor(228, 228, 228);
    }
}

// An A4 portrait report over the main query's rows, left out entirely when it has none.
inline void preparaRelatorio(report::BandReport& r, const QString& titulo, const report::DataSource* dados,
                             double margemVertical)
{
    r.title = titulo;
    r.setup = report::PageSetup::a4();
    r.setup.marginLeft = r.setup.marginRight = 10;
    r.setup.marginTop = r.setup.marginBottom = margemVertical;
    r.data = dados;
    r.printIfEmpty = false;
}

// A query reopened per document by the bands, as a report's rows.
struct Consulta {
    explicit Consulta(const QString& sql) : query(std::make_unique<dataset::Query>(&Database1())), dados(*query)
    {
        query->setSql(sql);
    }
    void abre(const QString& parametro, const QVariant& valor)
    {
        query->close();
        query->params().set(parametro, valor, db::FieldType::Float);
        query->open();
    }
    void abre()
    {
        query->close();
        query->open();
    }
    std::unique_ptr<dataset::Query> query;
    report::QueryData dados;
};

} // namespace trelm::edoc::conferencia
