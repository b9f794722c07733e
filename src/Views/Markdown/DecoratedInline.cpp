#include "Views/Markdown/DecoratedInline.h"

#include "Views/Markdown/InlineFaviconObject.h"

#include <QTextCursor>
#include <QTextDocument>

QString DecoratedInline::plainText() const
{
    return copyableText(text);
}

void DecoratedInline::insertInto(QTextCursor& cursor) const
{
    // The drawer of favicons is registered before any text goes in (registering makes the
    // document's layout, which then lays out only what is there), and the text goes in as
    // one edit: the document is laid out once, when it is measured, not after every run.
    for (const QTextLayout::FormatRange& range : formats)
        if (range.format.objectType() == InlineFaviconObject::objectType) {
            InlineFaviconObject::registerWith(cursor.document());
            break;
        }
    cursor.beginEditBlock();
    for (const QTextLayout::FormatRange& range : formats)
        cursor.insertText(text.sliced(range.start, range.length), range.format);
    cursor.endEditBlock();
}

QString DecoratedInline::copyableText(QString text)
{
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}
