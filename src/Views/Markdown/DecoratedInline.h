#pragma once

#include <QList>
#include <QString>
#include <QTextLayout>
#include <QUrl>

class QTextCursor;

// A run of inline Markdown ready to draw: the text as shown and the character format of each
// stretch of it, in order and without gaps. Line breaks are line separators (U+2028), so the
// run stays one paragraph. Each favicon is one object replacement character (U+FFFC) that
// InlineFaviconObject draws. Link stretches are anchors whose href is the link's address
// (always http or https), except the links past the ones the style decorates: those carry
// the format of the text around them and are listed in `plainLinks`. Nothing in it is HTML;
// text is only ever inserted as text.
struct DecoratedInline {
    struct Link {
        int start = 0;
        int length = 0;
        QUrl address;
    };
    QString text;
    QList<QTextLayout::FormatRange> formats;
    QList<Link> plainLinks; // in order, positions in `text`

    // The text as it is copied: favicons left out, line breaks as "\n".
    QString plainText() const;
    // Appends the run at the cursor, in the cursor's paragraph, favicons included.
    void insertInto(QTextCursor& cursor) const;

    // A document's text as it is copied: favicons left out, line and paragraph breaks as "\n".
    static QString copyableText(QString text);
};
