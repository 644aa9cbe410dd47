/*
 * Gives reports one access point to the printers and lets a caller swap the implementation.
 * printers() checks the installed pointer on each call, so a swap takes effect at the next call.
 */
#include "platform/report/Printers.h"

#include "platform/report/Renderer.h"
#include "platform/report/ReportError.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace trelm::report {

namespace {

SystemPrinters& systemPrinters()
{
    static SystemPrinters instance;
    return instance;
}

Printers* installed = nullptr;

} // namespace

Printers& printers() { return installed ? *installed : systemPrinters(); }

// A null result means the system's printers were in use; passing the result back restores the
// earlier state.
Printers* installPrinters(Printers* implementation)
{
    Printers* previous = installed;
    installed = implementation;
    return previous;
}

QStringList SystemPrinters::names() { return QPrinterInfo::availablePrinterNames(); }

void SystemPrinters::print(const Document& doc, const QString& printer, int copies)
{
    const QPrinterInfo info = printer.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printer);
    // Covers both a missing default and an unknown name; the message tells them apart.
    if (info.isNull())
        throw ReportError(printer.isEmpty() ? QStringLiteral("Nenhuma impressora padrão está instalada.")
                                            : QStringLiteral("A impressora \"%1\" não está instalada.").arg(printer));
    QPrinter device(info, QPrinter::HighResolution);
    device.setDocName(doc.title.isEmpty() ? QStringLiteral("Relatório") : doc.title);
    // Zero or negative copies print one.
    device.setCopyCount(std::max(copies, 1));
    printDocument(doc, device);
}

} // namespace trelm::report
