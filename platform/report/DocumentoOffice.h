#pragma once
// Office documents (OpenDocument text and Word's DOCX) filled from data: every placeholder
// "<<" + name + ">>" of the document's text, its headers and footers is replaced by the value
// given for the name (names compared without regard to case). A word processor often splits
// a placeholder over several runs of text (a spelling mark, a change of formatting); the runs of
// a paragraph are joined for the search and the value lands in the run where the placeholder
// starts. Placeholders whose name has no value stay as they are.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace trelm::report {

enum class FormatoOffice { Desconhecido, Odt, Docx };

// Values by name in upper case.
using ValoresMarcadores = QHash<QString, QString>;

// The kind of an office file, by the entries of its archive.
FormatoOffice formatoOffice(const QString& arquivo);

// Writes `destino` as `modelo` with the placeholders replaced. A file that is not an office
// document, or that cannot be read or written, raises ReportError.
void mesclaDocumentoOffice(const QString& modelo, const QString& destino, const ValoresMarcadores& valores);

// The placeholders replaced in one XML part of the given kind (the document's body, a header).
QByteArray substituiMarcadoresXml(const QByteArray& xml, FormatoOffice formato, const ValoresMarcadores& valores);

// Reading and writing archive entries (tests and the merge).
QStringList entradasZip(const QString& arquivo);
QByteArray leEntradaZip(const QString& arquivo, const QString& entrada);
// Writes a new archive with the entries in the given order; "mimetype" is stored uncompressed.
void gravaZip(const QString& arquivo, const QList<QPair<QString, QByteArray>>& entradas);

} // namespace trelm::report
