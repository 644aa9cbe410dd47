#pragma once
// The printers a test installs in place of the system's: every document printed is kept, with
// its page count, so that a test reads what a run printed.

#include "platform/report/Printers.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace trelm::test {

class ImpressorasGravadas : public report::Printers {
public:
    ImpressorasGravadas() : anterior_(report::installPrinters(this)) {}
    ~ImpressorasGravadas() override { report::installPrinters(anterior_); }
    ImpressorasGravadas(const ImpressorasGravadas&) = delete;
    ImpressorasGravadas& operator=(const ImpressorasGravadas&) = delete;

    QStringList names() override { return {}; }
    void print(const report::Document& doc, const QString&, int) override
    {
        paginas << doc.pageCount();
        documentos.push_back(doc);
    }
    // Whether a printed page shows `texto`.
    bool mostra(const QString& texto) const
    {
        for (const report::Document& d : documentos)
            for (const report::Page& p : d.pages)
                if (!p.textsContaining(texto).empty())
                    return true;
        return false;
    }
    QList<int> paginas;
    std::vector<report::Document> documentos;

private:
    report::Printers* anterior_;
};

} // namespace trelm::test
