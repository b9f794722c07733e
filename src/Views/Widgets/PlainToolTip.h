#pragma once

#include <QString>

class QPoint;
class QTextCharFormat;
class QWidget;

// Tool tips that show their text as written. Qt reads a tool tip that looks like markup as
// HTML (drawing the pictures it names from local files); a tip that holds a name, a title
// or an address from the service is escaped here first. Every tool tip of the views is
// set through these.
namespace PlainToolTip {

// `text` as a tool tip shows it literally: unchanged unless Qt would read it as markup,
// then as HTML that stands for the text. Of a long text, the start that `tipLines` lines
// hold, with an ellipsis.
inline constexpr int tipLines = 4;
QString of(const QString& text);

void set(QWidget& widget, const QString& text);
// The tip a text document shows over the run of text in this format (a link's address).
void set(QTextCharFormat& format, const QString& text);
// Shows `text` at once at `at` (global coordinates), as the tip of `over`.
void show(const QPoint& at, const QString& text, QWidget* over);

} // namespace PlainToolTip
