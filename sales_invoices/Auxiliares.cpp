#include "sales_invoices/Auxiliares.h"

#include "platform/db/Result.h"

namespace trelm::sales_invoices {

db::Params param(std::initializer_list<std::pair<const char*, QVariant>> valores)
{
    db::Params p;
    for (const auto& [n, v] : valores)
        p.set(QString::fromLatin1(n), v);
    return p;
}

report::TableData Tabela(const db::Result& r)
{
    QStringList campos;
    for (int c = 0; c < r.columnCount(); ++c)
        campos << r.column(c).name.toUpper();
    report::TableData t(campos);
    for (int i = 0; i < r.rowCount(); ++i) {
        std::vector<QVariant> linha;
        for (int c = 0; c < r.columnCount(); ++c)
            linha.push_back(r.value(i, c));
        t.addRow(std::move(linha));
    }
    return t;
}

} // namespace trelm::sales_invoices
