#pragma once
// Text written for Windows programs in the workstation's ANSI code page (Windows-1252): the
// Latin-1 range as it is, the typographic characters of 0x80-0x9F by their code, and "?" for a
// character the code page lacks.

#include <QByteArray>
#include <QString>

namespace trelm::platform {

QByteArray ParaAnsi(const QString& texto);
// The text of a Windows program back: each byte by the code page.
QString DeAnsi(const QByteArray& texto);

} // namespace trelm::platform
