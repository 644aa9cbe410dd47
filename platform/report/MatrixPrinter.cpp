#include "platform/report/MatrixPrinter.h"

#include "platform/Settings.h"
#include "platform/report/MatrixSetupDialog.h"
#include "platform/report/ReportError.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace trelm::report {

namespace {

constexpr char ESC = 0x1B;

MatrixPrinter::SetupHandler& setupHandler()
{
    static MatrixPrinter::SetupHandler handler;
    return handler;
}

MatrixPrinter::PreviewHandler& previewHandler()
{
    static MatrixPrinter::PreviewHandler handler;
    return handler;
}

int unitsPerColumn(MatrixPitch pitch)
{
    // Horizontal positions are given in 1/60 inch.
    switch (pitch) {
    case MatrixPitch::Cpi12:
        return 5;
    case MatrixPitch::Cpi17:
        return 60 / 17;
    case MatrixPitch::Cpi20:
        return 3;
    default:
        return 6;
    }
}

QByteArray pitchCommand(MatrixPitch pitch)
{
    switch (pitch) {
    case MatrixPitch::Cpi12:
        return QByteArray{} + ESC + 'M';
    case MatrixPitch::Cpi17:
        return QByteArray{} + ESC + 'P' + char(0x0F);
    case MatrixPitch::Cpi20:
        return QByteArray{} + ESC + 'M' + char(0x0F);
    default:
        return QByteArray{} + ESC + 'P';
    }
}

// The pitch of one text: elite or pica, each with condensed print on or off (DC2 cancels it).
QByteArray textPitchCommand(int cpi)
{
    switch (cpi) {
    case 12:
        return QByteArray{} + char(0x12) + ESC + 'M';
    case 17:
        return QByteArray{} + ESC + 'P' + char(0x0F);
    case 20:
        return QByteArray{} + ESC + 'M' + char(0x0F);
    default:
        return QByteArray{} + char(0x12) + ESC + 'P';
    }
}

QByteArray lineSpacingCommand(int lpi) { return QByteArray{} + ESC + (lpi == 8 ? '0' : '2'); }

int cpiOf(MatrixPitch pitch)
{
    switch (pitch) {
    case MatrixPitch::Cpi12:
        return 12;
    case MatrixPitch::Cpi17:
        return 17;
    case MatrixPitch::Cpi20:
        return 20;
    default:
        return 10;
    }
}

// The width of one character of a text, in 1/60 inch.
double characterWidth(const MatrixStyle& style, MatrixPitch pitch)
{
    const int cpi = style.cpi ? style.cpi : style.condensed ? 17 : cpiOf(pitch);
    return 60.0 / cpi * (style.expanded ? 2 : 1);
}

// The printed part of a text: from its first to its last non-blank character (blanks strike
// nothing on paper, and in the text pages they must not wipe out what is beside them).
struct Printed {
    int lead = 0, length = 0;
};
Printed printedPart(const QString& text)
{
    int end = static_cast<int>(text.size());
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    int lead = 0;
    while (lead < end && text[lead] == QLatin1Char(' '))
        ++lead;
    return {lead, end - lead};
}

struct Placed {
    double start = 0; // where the text's first character goes, in 1/60 inch
    const MatrixSegment* segment = nullptr;
    Printed printed;
};

// A line's texts in column order, each with where it starts on paper. A text whose printed part
// would fall on one printed before it starts one blank after that one instead, so that a long
// value is never overprinted by the next field; texts that only meet in the character grid of the
// text pages (condensed print is narrower) keep their columns.
std::vector<Placed> placeLine(const std::vector<MatrixSegment>& line, MatrixPitch pitch)
{
    std::vector<const MatrixSegment*> segs;
    for (const auto& seg : line)
        segs.push_back(&seg);
    std::stable_sort(segs.begin(), segs.end(), [](const MatrixSegment* a, const MatrixSegment* b) { return a->column < b->column; });
    const int unit = unitsPerColumn(pitch);
    std::vector<Placed> placed;
    double end = 0; // where the printed text of the line ends so far
    for (const MatrixSegment* seg : segs) {
        Placed p{double((seg->column - 1) * unit), seg, printedPart(seg->text)};
        const double width = characterWidth(seg->style, pitch);
        if (p.printed.length > 0) {
            if (p.start + p.printed.lead * width < end - 1e-9)
                p.start = end + width - p.printed.lead * width;
            end = std::max(end, p.start + (p.printed.lead + p.printed.length) * width);
        }
        placed.push_back(p);
    }
    return placed;
}

// The column (from 0) of the text pages where a text placed at `start` begins.
int textColumn(double start, MatrixPitch pitch) { return static_cast<int>(std::ceil(start / unitsPerColumn(pitch) - 1e-9)); }

} // namespace

QString foldToAscii(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            out += c;
            continue;
        }
        if (c == QChar(0x00BA)) { out += QLatin1Char('o'); continue; } // º
        if (c == QChar(0x00AA)) { out += QLatin1Char('a'); continue; } // ª
        const QString d = QString(c).normalized(QString::NormalizationForm_D);
        if (!d.isEmpty() && d[0].unicode() < 128)
            out += d[0];
        else
            out += QLatin1Char('?');
    }
    return out;
}

void MatrixPrinter::open()
{
    pages_.clear();
    pages_.emplace_back();
    open_ = true;
}

void MatrixPrinter::print(int line, int column, const QString& text, MatrixStyle style)
{
    if (!open_)
        throw ReportError(QStringLiteral("O trabalho de impressão não foi aberto."));
    const int index = std::max(line - firstLine, 0);
    column = std::max(column, 1);
    auto& lines = pages_.back().lines;
    if (static_cast<int>(lines.size()) <= index)
        lines.resize(index + 1);
    lines[index].push_back(MatrixSegment{column, fold(text), style});
}

void MatrixPrinter::printRight(int line, int column, const QString& text, MatrixStyle style)
{
    const int start = column - static_cast<int>(text.size()) + 1;
    print(line, std::max(start, 1), start < 1 ? text.mid(1 - start) : text, style);
}

void MatrixPrinter::setLinesPerInch(int from, int to, int lpi)
{
    if (!open_)
        throw ReportError(QStringLiteral("O trabalho de impressão não foi aberto."));
    auto& spacing = pages_.back().linesPerInch;
    for (int line = std::max(from - firstLine, 0); line <= to - firstLine; ++line) {
        if (static_cast<int>(spacing.size()) <= line)
            spacing.resize(line + 1, 0);
        spacing[line] = lpi;
    }
}

void MatrixPrinter::newPage()
{
    if (!open_)
        throw ReportError(QStringLiteral("O trabalho de impressão não foi aberto."));
    pages_.emplace_back();
}

void MatrixPrinter::close() { open_ = false; }

QString MatrixPrinter::fold(const QString& s) const { return transliterate ? foldToAscii(s) : s; }

QString MatrixPrinter::pageText(int index) const
{
    const MatrixPage& p = pages_.at(index);
    const int count = std::max(lines, static_cast<int>(p.lines.size()));
    QStringList out;
    for (int i = 0; i < count; ++i) {
        QString row;
        if (i < static_cast<int>(p.lines.size())) {
            for (const Placed& placedText : placeLine(p.lines[i], pitch)) {
                if (placedText.printed.length == 0)
                    continue;
                const int start = textColumn(placedText.start, pitch) + placedText.printed.lead;
                const QString printed = placedText.segment->text.mid(placedText.printed.lead, placedText.printed.length);
                if (row.size() < start + printed.size())
                    row = row.leftJustified(start + printed.size(), QLatin1Char(' '));
                row.replace(start, printed.size(), printed);
            }
        }
        while (row.endsWith(QLatin1Char(' ')))
            row.chop(1);
        out << row;
    }
    return out.join(QLatin1Char('\n'));
}

QString MatrixPrinter::text() const
{
    QString all;
    for (int i = 0; i < pageCount(); ++i) {
        all += pageText(i);
        all += QLatin1Char('\n');
    }
    return all;
}

void MatrixPrinter::writeText(const QString& path) const
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text().toUtf8()) < 0)
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
}

QByteArray MatrixPrinter::raw() const
{
    QByteArray out;
    out += ESC;
    out += '@';
    out += lineSpacingCommand(linesPerInch);
    out += ESC;
    out += 'C';
    out += char(std::clamp(lines, 1, 127));
    out += pitchCommand(pitch);
    for (const MatrixPage& page : pages_) {
        int used = static_cast<int>(page.lines.size());
        while (used > 0 && page.lines[used - 1].empty())
            --used;
        int spacing = linesPerInch;
        for (int i = 0; i < used; ++i) {
            const int wanted = i < static_cast<int>(page.linesPerInch.size()) && page.linesPerInch[i] ? page.linesPerInch[i] : linesPerInch;
            if (wanted != spacing) {
                out += lineSpacingCommand(wanted);
                spacing = wanted;
            }
            for (const Placed& placedText : placeLine(page.lines[i], pitch)) {
                const MatrixSegment& seg = *placedText.segment;
                const int pos = static_cast<int>(std::ceil(placedText.start - 1e-9));
                out += ESC;
                out += '$';
                out += char(pos % 256);
                out += char(pos / 256);
                if (seg.style.bold)
                    out += QByteArray{} + ESC + 'E';
                if (seg.style.expanded)
                    out += QByteArray{} + ESC + 'W' + char(1);
                if (seg.style.cpi)
                    out += textPitchCommand(seg.style.cpi);
                else if (seg.style.condensed)
                    out += char(0x0F);
                out += foldToAscii(seg.text).toLatin1();
                if (seg.style.cpi)
                    out += QByteArray{} + char(0x12) + pitchCommand(pitch);
                else if (seg.style.condensed && pitch != MatrixPitch::Cpi17 && pitch != MatrixPitch::Cpi20)
                    out += char(0x12);
                if (seg.style.expanded)
                    out += QByteArray{} + ESC + 'W' + char(0);
                if (seg.style.bold)
                    out += QByteArray{} + ESC + 'F';
            }
            out += "\r\n";
        }
        if (spacing != linesPerInch)
            out += lineSpacingCommand(linesPerInch);
        out += '\f';
    }
    return out;
}

QString MatrixPrinter::spoolerCommand()
{
    return QString::fromStdString(platform::Settings::instance().value("TRELM_LP_COMMAND", "lp"));
}

void MatrixPrinter::send(const MatrixTarget& target) const
{
    const QByteArray data = raw();
    if (target.kind == MatrixTarget::File) {
        if (target.name.trimmed().isEmpty())
            throw ReportError(QStringLiteral("Informe o arquivo de destino da impressão."));
        QFile f(target.name);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
            throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(target.name));
        return;
    }
    const QString name = target.name.trimmed();
    if (name.startsWith(QLatin1Char('-')) || name.contains(QRegularExpression(QStringLiteral("\\s"))))
        throw ReportError(QStringLiteral("Nome de fila de impressão inválido: \"%1\".").arg(name));
    const QString program = spoolerCommand();
    QStringList args;
    if (!name.isEmpty())
        args << QStringLiteral("-d") << name;
    if (!title.trimmed().isEmpty())
        args << QStringLiteral("-t") << title.trimmed();
    args << QStringLiteral("-o") << QStringLiteral("raw");
    QProcess proc;
    proc.start(program, args);
    if (!proc.waitForStarted(10000))
        throw ReportError(
            QStringLiteral("Não foi possível imprimir: o programa de impressão \"%1\" não está disponível neste computador.")
                .arg(program));
    proc.write(data);
    proc.closeWriteChannel();
    if (!proc.waitForFinished(60000)) {
        proc.kill();
        proc.waitForFinished(1000);
        throw ReportError(QStringLiteral("A impressão na fila \"%1\" não respondeu.").arg(name));
    }
    if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
        const QString err = QString::fromLocal8Bit(proc.readAllStandardError()).trimmed();
        throw ReportError(QStringLiteral("Não foi possível imprimir na fila \"%1\": %2")
                              .arg(name.isEmpty() ? QStringLiteral("padrão") : name,
                                   err.isEmpty() ? QStringLiteral("a fila recusou o trabalho.") : err));
    }
}

void MatrixPrinter::setSetupHandler(SetupHandler handler) { setupHandler() = std::move(handler); }

void MatrixPrinter::setPreviewHandler(PreviewHandler handler) { previewHandler() = std::move(handler); }

bool MatrixPrinter::preview(bool canPrint)
{
    auto& handler = previewHandler();
    const bool print = handler ? handler(*this, canPrint) : MatrixSetupDialog::showPreview(*this, canPrint);
    return canPrint && print && setup();
}

bool MatrixPrinter::setup()
{
    MatrixTarget target{MatrixTarget::Queue, queue};
    auto& handler = setupHandler();
    const bool chosen = handler ? handler(*this, target) : MatrixSetupDialog::ask(*this, target);
    if (!chosen)
        return false;
    send(target);
    return true;
}

} // namespace trelm::report
