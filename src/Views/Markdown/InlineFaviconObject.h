#pragma once

#include <QImage>
#include <QObject>
#include <QTextCharFormat>
#include <QTextObjectInterface>

class QTextDocument;

// A site icon standing in a line of text: one object replacement character whose format
// carries the icon. It takes the icon's 13 points and a gap as wide as a space after it, and
// hangs 1.5 points below the baseline, as the favicon in front of a link does.
class InlineFaviconObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    static constexpr int objectType = QTextFormat::UserObject + 101;
    // How far the icon hangs below the baseline, in points.
    static constexpr qreal drop = 1.5;

    // The format of the character that shows `icon` (drawn `side` points square, then `gap`
    // points of space), with the line's own font so that the line keeps its height.
    static QTextCharFormat format(const QImage& icon, qreal side, qreal gap, const QFont& font);
    static QImage icon(const QTextFormat& format);
    // Lets the document draw these characters (once per document).
    static void registerWith(QTextDocument* document);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    enum Property { IconProperty = QTextFormat::UserProperty + 101, SideProperty, GapProperty };
    using QObject::QObject;
};
