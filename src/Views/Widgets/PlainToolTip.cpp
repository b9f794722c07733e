#include "Views/Widgets/PlainToolTip.h"

#include "Models/Text/ShownText.h"

#include <QTextCharFormat>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

QString PlainToolTip::of(const QString& whole)
{
    // A tip is a few lines: it lays out no more of a long text than they show.
    const QString text = ShownText::lines(whole, tipLines);
    // The tool tip decides by this same test whether it reads its text as markup.
    if (!Qt::mightBeRichText(text))
        return text;
    // Kept as written (spaces and line breaks too), and still wrapped when long.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(text.toHtmlEscaped());
}

void PlainToolTip::set(QWidget& widget, const QString& text)
{
    widget.setToolTip(of(text));
}

void PlainToolTip::set(QTextCharFormat& format, const QString& text)
{
    format.setToolTip(of(text));
}

void PlainToolTip::show(const QPoint& at, const QString& text, QWidget* over)
{
    QToolTip::showText(at, of(text), over);
}
