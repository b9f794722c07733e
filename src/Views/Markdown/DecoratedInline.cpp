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
    for (const QTextLayout::FormatRange& range : formats) {
        if (range.format.objectType() == InlineFaviconObject::objectType)
            InlineFaviconObject::registerWith(cursor.document());
        cursor.insertText(text.sliced(range.start, range.length), range.format);
    }
}

QString DecoratedInline::copyableText(QString text)
{
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}
