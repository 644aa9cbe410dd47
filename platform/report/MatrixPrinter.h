#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace trelm::report {

// Dot-matrix printing: pages of text addressed by line and column (both from 1), printed raw
// with the Epson (ESC/P) controls for condensed, bold and expanded print, through a print queue
// (lp) or into a file; the same pages serve the text preview and plain text files.

enum class MatrixPitch { Cpi10, Cpi12, Cpi17, Cpi20 };

struct MatrixStyle {
    bool bold = false;      // "negrito"
    bool expanded = false;  // "expandido": double width
    bool condensed = false; // "comp17": 17 characters per inch
    // Characters per inch of this text alone (10, 12, 17 or 20); 0 keeps the job's pitch (or
    // `condensed`). Columns stay those of the job's grid.
    int cpi = 0;

    bool operator==(const MatrixStyle&) const = default;
    static MatrixStyle normal() { return {}; }
    static MatrixStyle boldText() { return {true, false, false}; }
    static MatrixStyle expandedText() { return {false, true, false}; }
    static MatrixStyle condensedText() { return {false, false, true}; }
    static MatrixStyle pitch(int charactersPerInch) { return {false, false, false, charactersPerInch}; }
};

struct MatrixSegment {
    int column = 1;
    QString text;
    MatrixStyle style;
};

struct MatrixPage {
    std::vector<std::vector<MatrixSegment>> lines; // index 0 is the first line (see firstLine)
    std::vector<int> linesPerInch;                 // per line; 0: the job's setting
};

// Where a finished job goes.
struct MatrixTarget {
    enum Kind { Queue, File } kind = Queue;
    QString name; // queue name (empty: the default queue) or file path
};

class MatrixPrinter {
public:
    // Settings of the job; set them before open().
    int lines = 66;
    int columns = 80;
    int linesPerInch = 6; // 6 or 8
    MatrixPitch pitch = MatrixPitch::Cpi10;
    bool transliterate = true; // accents folded to plain letters, as most matrix printers need
    QString queue;             // print queue; empty: the system's default queue
    int firstLine = 1;         // the number of a page's first line (some forms count from 0)
    QString title;             // the job's name: the caption of its dialogs and its name on the queue

    void open();  // starts a job with one empty page
    void print(int line, int column, const QString& text, MatrixStyle style = {});
    // The text ends at `column` (right-aligned); what would fall before the first column is cut.
    void printRight(int line, int column, const QString& text, MatrixStyle style = {});
    // Lines `from` to `to` of the current page advance at `lpi` lines per inch (6 or 8); the
    // printer goes back to the job's setting after them.
    void setLinesPerInch(int from, int to, int lpi);
    void newPage();
    void close(); // ends the job; pages stay readable until the next open()

    bool isOpen() const { return open_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const MatrixPage& page(int index) const { return pages_.at(index); }

    // Page i as `lines` lines of text (trailing blanks cut), for the preview and golden tests.
    QString pageText(int index) const;
    // Every page, each exactly `lines` lines long.
    QString text() const;
    // Writes text() to a file (UTF-8). Throws ReportError on failure.
    void writeText(const QString& path) const;

    // The job as bytes for the printer.
    QByteArray raw() const;
    // Sends raw() to `target`. Throws ReportError with a message for the user.
    void send(const MatrixTarget& target) const;

    // The set-up step: shows the print dialog (queue or file, with the text preview) and sends
    // the job where the user chose. Returns false when the user cancelled.
    bool setup();
    // Replaces the dialog used by setup() (the set-up dialog when none). Returns false on cancel.
    using SetupHandler = std::function<bool(const MatrixPrinter&, MatrixTarget&)>;
    static void setSetupHandler(SetupHandler handler);

    // The pages shown without being sent. With `canPrint` the preview offers printing, which
    // goes on to setup(); without it the preview only shows. Returns whether the job was sent.
    bool preview(bool canPrint = true);
    // Replaces the preview window; the handler returns true when the user asked to print.
    using PreviewHandler = std::function<bool(const MatrixPrinter&, bool canPrint)>;
    static void setPreviewHandler(PreviewHandler handler);

    // The program that takes raw jobs for a queue (the setting TRELM_LP_COMMAND, default "lp").
    static QString spoolerCommand();

private:
    QString fold(const QString& s) const;
    bool open_ = false;
    std::vector<MatrixPage> pages_;
};

// Accented letters to their plain form ("ç" to "c", "Ã" to "A"); other characters outside
// ASCII become "?".
QString foldToAscii(const QString& text);

} // namespace trelm::report
