/*
 * Builds the pieces that the laser layouts put together. rotulo and campo make single elements,
 * tabela turns a list of Coluna into a small report with heads and a line a row, and sub wraps
 * such a report in a band that another report can hold. rodaLote fetches a batch's rows, and
 * visualiza ends the path by calling the layout's builder and showing the result. A table holds
 * its data source as a plain pointer, so the caller must keep the rows alive until it has been
 * printed.
 */
#include "purchase_orders/RomaneioLaserComum.h"

#include "framework/reports/U_Preview.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Params.h"
#include "platform/format/Format.h"
#include "platform/ui/Dialogs.h"

namespace trelm::purchase_orders::laser {

using report::Element;
using report::FontSpec;

db::Result rodaLote(const QString& sql, qlonglong lote)
{
    db::Params p;
    p.set(QStringLiteral("ID_LOTE_ABATE"), lote, db::FieldType::Integer);
    return Database1().execute(sql, p, QStringLiteral("TF_OrdemCompraDetalhe"));
}

Element rotulo(const QString& nome, const QRectF& r, const QString& texto, bool negrito, bool direita, double tamanho)
{
    return Element::label(nome, r, texto, FontSpec{"Arial", tamanho, negrito},
                          direita ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
}

Element campo(const QString& nome, const QRectF& r, const QString& campo, const QString& mascara, double tamanho)
{
    // The mask decides alignment and number format together, and with a mask a null prints blank
    // instead of zero.
    const bool direita = !mascara.isEmpty();
    Element e = Element::dataField(nome, r, campo, FontSpec{"Arial", tamanho},
                                   direita ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
    e.clip = true;
    if (direita)
        e.format = [mascara](const QVariant& v) { return v.isNull() ? QString() : format::formatFloat(mascara, v.toDouble()); };
    return e;
}

double somaColuna(const report::DataSource* ds, int de, int ate, const char* coluna)
{
    double s = 0;
    // A negative `de`, or one past `ate`, ends the loop at once and gives 0.
    for (int i = de; i >= 0 && i <= ate; ++i)
        s += ds->value(i, QString::fromLatin1(coluna)).toDouble();
    return s;
}

std::shared_ptr<report::BandReport> tabela(const report::DataSource* dados, const QString& nome, const QString& titulo,
                                           const std::vector<Coluna>& colunas, const report::Band& fecho, double tamanho)
{
    auto t = std::make_shared<report::BandReport>();
    t->data = dados;
    // Without a title the heads start at 0.5 and the header is 7.5 high; with one they move below
    // it to 5.5 and the header grows to 12.5.
    const double topo = titulo.isEmpty() ? 0.5 : 5.5;
    t->columnHeader.height = topo + 7;
    if (!titulo.isEmpty())
        t->columnHeader.add(rotulo(nome + QStringLiteral("Titulo"), {0, 0, 190, 5}, titulo, true, false, 9));
    t->detail().height = 4.5;
    int k = 0;
    for (const Coluna& c : colunas) {
        Element cab = rotulo(nome + QStringLiteral("Cab%1").arg(k), {c.x, topo, c.w, 6.5}, c.titulo, true, !c.mascara.isEmpty(),
                             tamanho - 1);
        cab.wordWrap = true;
        t->columnHeader.add(cab);
        t->detail().add(campo(nome + QStringLiteral("Col%1").arg(k), {c.x, 0, c.w, 4.5}, QString::fromLatin1(c.campo), c.mascara,
                              tamanho));
        ++k;
    }
    if (!fecho.isEmpty())
        t->summary.push_back(fecho);
    return t;
}

report::Band sub(std::shared_ptr<report::BandReport> r)
{
    report::Band b;
    b.subReport = std::move(r);
    b.keepTogether = true;
    return b;
}

void visualiza(const report::DataSource& linhas, const MontaRelatorio& monta, QWidget* parent)
{
    // Tested before `monta` runs, so the builder can count on at least one row.
    if (linhas.rowCount() == 0) {
        ui::information(QStringLiteral("Não há dados para impressão do relatório!"));
        return;
    }
    const report::BandReport r = monta(LogotipoEmpresa(), UsuarioAtual(), QDateTime::currentDateTime());
    TF_Preview preview(parent);
    preview.Execute(r);
}

} // namespace trelm::purchase_orders::laser
