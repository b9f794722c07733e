/*
 * Carries an icon and its measurements inside a character format, then measures and paints from
 * that format alone. The drawer therefore keeps no state per icon, and one instance can serve
 * every document. A document needs registerWith before it can show these characters.
 */
#include "Views/Markdown/InlineFaviconObject.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

QTextCharFormat InlineFaviconObject::format(const QImage& icon, qreal side, qreal gap, const QFont& font)
{
    QTextCharFormat format;
    format.setObjectType(objectType);
    format.setFont(font);
    format.setProperty(IconProperty, icon);
    format.setProperty(SideProperty, side);
    format.setProperty(GapProperty, gap);
    return format;
}

QImage InlineFaviconObject::icon(const QTextFormat& format)
{
    return format.property(IconProperty).value<QImage>();
}

void InlineFaviconObject::registerWith(QTextDocument* document)
{
    QAbstractTextDocumentLayout* layout = document ? document->documentLayout() : nullptr;
    // A null document is ignored, and a layout that already has a handler keeps it, so repeated
    // calls are harmless.
    if (!layout || layout->handlerForObject(objectType))
        return;
    // One drawer for every document, for the life of the process.
    static InlineFaviconObject* const drawer = new InlineFaviconObject;
    layout->registerHandler(objectType, drawer);
}

QSizeF InlineFaviconObject::intrinsicSize(QTextDocument*, int, const QTextFormat& format)
{
    const qreal side = format.doubleProperty(SideProperty);
    // The gap widens the character but not its height: side 14 and gap 5 give 19 by 14.
    return QSizeF(side + format.doubleProperty(GapProperty), side);
}

void InlineFaviconObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                                     const QTextFormat& format)
{
    // A null image paints nothing, yet intrinsicSize still reserves its place.
    const QImage image = icon(format);
    if (image.isNull())
        return;
    const qreal side = format.doubleProperty(SideProperty);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(rect.left(), rect.top() + drop, side, side), image);
    painter->restore();
}
