// Avatars: placeholders with their initials at the sizes the interface uses, as rounded
// squares and circles, and the same avatars with a picture from an image host that the
// gallery answers itself (no network).

#include "Gallery.h"

#include "Services/RemoteImageStore.h"
#include "Views/AppFonts.h"
#include "Views/AvatarView.h"
#include "Views/Theme.h"

#include <QBuffer>
#include <QGridLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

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
    p.drawEllipse(QRectF(38, 170, 180, 170));
    p.setBrush(QColor(0xE8, 0xC2, 0xA0));
    p.drawEllipse(QRectF(83, 58, 90, 108));
    p.setBrush(QColor(0x3B, 0x2A, 0x22));
    p.drawChord(QRectF(78, 48, 100, 80), 0, 180 * 16);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The image host's answer: the picture's bytes, as a finished HTTP reply.
class PictureReply : public QNetworkReply {
public:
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
        QTimer::singleShot(0, this, [this] {
            Q_EMIT metaDataChanged();
            Q_EMIT readyRead();
            setFinished(true);
            Q_EMIT finished();
        });
    }
    void abort() override {}
    qint64 bytesAvailable() const override { return m_bytes.size() - m_offset + QIODevice::bytesAvailable(); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = std::min(maxSize, qint64(m_bytes.size()) - m_offset);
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

class PictureHost : public QNetworkAccessManager {
protected:
    QNetworkReply* createRequest(Operation, const QNetworkRequest& request, QIODevice*) override
    {
        const QString path = request.url().path();
        if (path.endsWith(u"ada.png"))
            return new PictureReply(request, portrait(QColor(0x9F, 0xB8, 0xE8), QColor(0x4A, 0x5D, 0x8C)), this);
        return new PictureReply(request, portrait(QColor(0xE6, 0xC9, 0xA8), QColor(0x6A, 0x4F, 0xD0)), this);
    }
};

RemoteImageStore& galleryStore()
{
    static PictureHost* host = new PictureHost;
    static RemoteImageStore* store = new RemoteImageStore(*host);
    return *store;
}

class Page : public QWidget {
public:
    Page()
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(28, 24, 28, 24);
        column->setSpacing(14);
        auto* title = new QLabel(QStringLiteral("Avatars"));
        title->setFont(AppFonts::inter(22, QFont::DemiBold));
        column->addWidget(title);

        struct Sample {
            const char* name;
            const char* url;
        };
        const Sample samples[] = {
            {"Lead Finder", nullptr},
            {"nora growth lead", nullptr},
            {"équipe nord", nullptr},
            {"ßa b", nullptr},
            {"", nullptr},
            {"Ada Lovelace", "https://images.example.com/ada.png"},
            {"Maya Lindqvist", "https://images.example.com/maya.png"},
        };
        const qreal sizes[] = {18, 22, 32, 40, 64};

        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(14);
        grid->setVerticalSpacing(12);
        int row = 0;
        for (bool circle : {false, true}) {
            for (const Sample& sample : samples) {
                auto* label = new QLabel(QStringLiteral("%1 · %2")
                                             .arg(sample.name[0] ? QString::fromUtf8(sample.name) : QStringLiteral("(no name)"),
                                                  circle ? QStringLiteral("circle") : QStringLiteral("square")));
                label->setFont(AppFonts::inter(12));
                grid->addWidget(label, row, 0);
                int col = 1;
                for (qreal size : sizes) {
                    auto* avatar = new AvatarView(sample.url ? std::optional<QString>(QString::fromLatin1(sample.url))
                                                             : std::nullopt,
                                                  QString::fromUtf8(sample.name), size, circle);
                    avatar->setStore(&galleryStore());
                    grid->addWidget(avatar, row, col++, Qt::AlignCenter);
                }
                ++row;
            }
        }
        grid->setColumnStretch(6, 1);
        column->addLayout(grid);
        column->addStretch();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
};

const Gallery::Registration avatars{QStringLiteral("avatars"), {720, 1180}, [] { return new Page; }, 600};

} // namespace
