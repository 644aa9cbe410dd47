#pragma once

#include <QString>
#include <QStringList>

// Line-by-line edits of a statement's text, as the windows make them: optional sections
// switched off and on, text replaced, and the ORDER BY rewrite of a grid's title click.
namespace trelm::dataset {

inline constexpr const char* kWhereMarker = "/* Clausula WHERE */";
inline constexpr const char* kOrderByMarker = "/* Clausula ORDER BY */";

// Every occurrence of `from` replaced by `to`, case-sensitive, left to right; replaced text is
// not scanned again.
QString replaceText(const QString& text, const QString& from, const QString& to);
// replaceText on every line, in place.
void replaceInLines(QStringList& lines, const QString& from, const QString& to);

// Switches named optional sections off or on. An active section runs from "/*NAME(I)*/" to
// "/*NAME(F)*/"; a switched-off one is a single comment from "/*NAME(R)" to "NAME(R)*/" in
// which every ":" is doubled, so that its binds are not parameters. A name with an opening
// marker and no closing marker is left alone. Works on the whole text; the result is split
// back into lines.
QString switchSections(const QString& text, const QStringList& names, bool enable);
void switchSections(QStringList& lines, const QStringList& names, bool enable);

// The title-click sorts of the browse windows and editors.
enum class OrderByStyle {
    // Cut from the last ORDER BY marker line on (a marker on the first line does not count);
    // add the WHERE marker when the text has none; add the ORDER BY marker and
    // "ORDER BY "FIELD"" (ascending).
    Browse,
    // As Browse, but the WHERE marker is added only when no ORDER BY marker line was found.
    Editor,
    // Toggles " ASC /* ORDER ASC */" and " DESC /* ORDER DESC */"; without an ORDER BY marker the
    // statement is wrapped as "SELECT * FROM (...) X" first.
    Toggle,
    // As Toggle, always ascending without a direction word.
    Plain,
};
// `direction`: for Browse, an explicit " ASC"/" DESC" suffix (the grid-pack header click), else
// empty.
void rewriteOrderBy(QStringList& lines, const QString& fieldName, OrderByStyle style,
                    const QString& direction = QString());

} // namespace trelm::dataset
