#pragma once

#include "platform/report/Page.h"

#include <QString>
#include <QStringList>

namespace trelm::report {

// The machine's printers as the reports see them: their names and printing a laid-out document
// on one of them without a dialog. Production asks the system; tests install their own so that
// nothing reaches a real printer.
class Printers {
public:
    virtual ~Printers() = default;
    // The installed printers, in the system's order.
    virtual QStringList names() = 0;
    // Prints the document on the named printer (empty: the system's default one). Throws
    // ReportError when it cannot be printed.
    virtual void print(const Document& doc, const QString& printer, int copies = 1) = 0;
};

// The installed implementation (the system's unless a test installed another).
Printers& printers();
// Installs an implementation (not owned); null restores the system's. Returns the previous one.
Printers* installPrinters(Printers* implementation);

class SystemPrinters : public Printers {
public:
    QStringList names() override;
    void print(const Document& doc, const QString& printer, int copies = 1) override;
};

} // namespace trelm::report
