// Pictures for the gallery, drawn on the spot and served by a host of its own.

#include "GalleryPictures.h"

#include "Services/Media/RemoteImageStore.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QTimer>

#include <cstring>

namespace {

// A portrait drawn on the spot: a soft backdrop, head and shoulders.
QByteArray portrait(QColor backdrop, QColor shirt)
{
    QImage image(256, 256, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 256);
    sky.setColorAt(0, backdrop.lighter(130));
    sky.setColorAt(1, backdrop);
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(shirt);
    // Reaches down to y = 340 in an image 256 high, so the lower edge cuts it off and only the
    // shoulders show. The head and then the hair are painted over it, so the order matters.
    p.drawEllipse(QRectF(38, 170, 180, 170));
    p.setBrush(QColor(0xE8, 0xC2, 0xA0));
    p.drawEllipse(QRectF(83, 58, 90, 108));
    p.setBrush(QColor(0x3B, 0x2A, 0x22));
    // Angles count in sixteenths of a degree, anticlockwise from three o'clock: 180 * 16 is the
    // upper half of the ellipse, with its flat edge at y = 88 across the forehead.
    p.drawChord(QRectF(78, 48, 100, 80), 0, 180 * 16);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Encodes in memory as PNG, the type PictureReply announces in its header.
QByteArray encoded(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A bar chart on white, as a screenshot of a report would be.
QByteArray chart()
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor(0xFA, 0xFA, 0xFC));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int heights[] = {120, 210, 170, 300, 260, 360};
    // Bars stand on the baseline at y = 420, so a bar's top is 420 minus its height. For i = 3 the
    // height is 300, which puts the bar at x = 330 from y = 120 down to 420. The loop's 6 must
    // match the number of heights.
    for (int i = 0; i < 6; ++i)
        p.fillRect(QRectF(60 + i * 90, 420 - heights[i], 56, heights[i]), QColor(0x6A + i * 12, 0x4F + i * 8, 0xD0));
    p.setPen(QPen(QColor(0xC8, 0xC4, 0xD4), 2));
    p.drawLine(40, 420, 600, 420);
    p.end();
    return encoded(image);
}

// Hills under an evening sky.
QByteArray landscape()
{
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 480);
    sky.setColorAt(0, QColor(0xF6, 0xB3, 0x8A));
    sky.setColorAt(1, QColor(0x8B, 0x6D, 0xFF));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3B, 0x2F, 0x5C));
    // Both hills are ellipses running past the image's edges, so only their tops show. The second
    // is painted later and covers the first where they overlap.
    p.drawEllipse(QRectF(-120, 300, 520, 360));
    p.setBrush(QColor(0x2A, 0x22, 0x44));
    p.drawEllipse(QRectF(220, 330, 600, 360));
    p.end();
    return encoded(image);
}

// The image host's answer: the picture's bytes, as a finished HTTP reply.
class PictureReply : public QNetworkReply {
public:
    // All the bytes are there from the start, so the status and headers are set at once and only
    // the signals are left for later.
    PictureReply(const QNetworkRequest& request, QByteArray bytes, QObject* parent)
        : QNetworkReply(parent), m_bytes(std::move(bytes))
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
        setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("image/png"));
        setHeader(QNetworkRequest::ContentLengthHeader, m_bytes.size());
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        // The zero timer holds the signals back until the event loop runs, which gives the caller
        // time to connect to the reply it has just been handed. With the reply as context, nothing
        // fires if it is deleted first.
        QTimer::singleShot(0, this, [this] {
            Q_EMIT metaDataChanged();
            Q_EMIT readyRead();
            // Comes before the finished signal so that slots asking isFinished() get true.
            setFinished(true);
            Q_EMIT finished();
        });
    }
    // Has to be overridden because it is pure virtual in QNetworkReply. No transfer is running
    // that could be stopped.
    void abort() override {}
    // The base class's part counts what QIODevice itself holds, for instance after ungetChar.
    qint64 bytesAvailable() const override { return m_bytes.size() - m_offset + QIODevice::bytesAvailable(); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = std::min(maxSize, qint64(m_bytes.size()) - m_offset);
        // Tells the end of the data (-1) from a request for zero bytes (0). A 1000-byte picture
        // read 600 at a time gives 600, 400 and then -1.
        if (n <= 0)
            return m_offset >= m_bytes.size() ? -1 : 0;
        memcpy(data, m_bytes.constData() + m_offset, size_t(n));
        m_offset += n;
        return n;
    }

private:
    QByteArray m_bytes;
    qint64 m_offset = 0;
};

// Answers every request itself, without the network, and looks only at how the path ends, not at
// the host or the operation. An unknown path gets the landscape, so no request ends in an error.
// Replies are children of the manager until the caller deletes them.
class PictureHost : public QNetworkAccessManager {
protected:
    QNetworkReply* createRequest(Operation, const QNetworkRequest& request, QIODevice*) override
    {
        const QString path = request.url().path();
        if (path.endsWith(u"ada.png"))
            return new PictureReply(request, portrait(QColor(0x9F, 0xB8, 0xE8), QColor(0x4A, 0x5D, 0x8C)), this);
        if (path.endsWith(u"maya.png"))
            return new PictureReply(request, portrait(QColor(0xE6, 0xC9, 0xA8), QColor(0x6A, 0x4F, 0xD0)), this);
        if (path.endsWith(u"chart.png"))
            return new PictureReply(request, chart(), this);
        return new PictureReply(request, landscape(), this);
    }
};


} // namespace

RemoteImageStore& Gallery::pictureStore()
{
    // Both are created on the first call and never deleted, so the returned reference stays valid
    // until the process ends. The host comes first because the store is built on it.
    static PictureHost* host = new PictureHost;
    static RemoteImageStore* store = new RemoteImageStore(*host);
    return *store;
}
