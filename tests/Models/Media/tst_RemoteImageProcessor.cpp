#include "Models/Media/RemoteImageProcessor.h"
#include "TestImages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Variant = RemoteImageRequest::Variant;

namespace {

const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20"><rect width="40" height="20" fill="#00ff00"/></svg>)";

// An 8×8 SVG with the given markup inside its root (and before it, for instructions).
QByteArray vector(const QByteArray& inside, const QByteArray& before = {})
{
    return before
           + R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="8" height="8">)"
           + inside + "</svg>";
}

QByteArray dataAddress(const char* type, const QByteArray& content)
{
    return QByteArray("data:") + type + ";base64," + content.toBase64();
}

// A folder, made the working folder while it lives, for files a hostile picture points at:
// each under its own name and under "#" + its name (which <image href="#…"> opens).
class LocalFiles {
public:
    LocalFiles() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    ~LocalFiles() { QDir::setCurrent(m_previous); }
    LocalFiles(const LocalFiles&) = delete;
    LocalFiles& operator=(const LocalFiles&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    bool addPicture(const QString& name, const QByteArray& bytes) const
    {
        for (const QString& file : {name, u'#' + name}) {
            QFile out(path(file));
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
                return false;
        }
        return true;
    }
    // A FIFO: opening it to read blocks until a writer comes, so a reader cannot slip by.
    bool addTrap(const QString& name) const
    {
        for (const QString& file : {name, u'#' + name})
            if (::mkfifo(QFile::encodeName(path(file)).constData(), 0600) != 0)
                return false;
        return true;
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// The picture from the hostile markup, which names a local file as %1 (its full path) or
// %2 (its name in the working folder), and holds the nested SVG, pointing the same way,
// as %3 (a data: address).
QByteArray pointedAt(QByteArray markup, QByteArray nested, const LocalFiles& files, const QString& name)
{
    const auto point = [&](QByteArray& text) {
        text.replace("%1", QFile::encodeName(files.path(name))).replace("%2", QFile::encodeName(name));
    };
    point(nested);
    point(markup);
    return markup.replace("%3", dataAddress("image/svg+xml", nested));
}

// The bytes as a gzip file (what the SVG renderer inflates before reading).
QByteArray gzipped(const QByteArray& bytes)
{
    quint32 crc = 0xffffffff;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0u - (crc & 1)));
    }
    crc = ~crc;
    const QByteArray zlib = qCompress(bytes); // a 4-byte length, a 2-byte header, deflate, a 4-byte sum
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    out += zlib.mid(6, zlib.size() - 10);
    for (const quint32 word : {crc, quint32(bytes.size())})
        for (int shift = 0; shift < 32; shift += 8)
            out += char((word >> shift) & 0xff);
    return out;
}

// Whether decoding the bytes opens the FIFO (or its "#" twin) to read. The decoding runs on
// a thread of its own; a reader blocked on a FIFO is what lets a writer open it, which
// proves the open, and the writer closing at once lets the reader go on to an empty file.
bool opensTrap(const QByteArray& bytes, const LocalFiles& files, const QString& name)
{
    std::atomic<bool> finished = false;
    std::thread decoding([&] {
        (void)RemoteImageProcessor::image(bytes, Variant::avatar(8));
        finished = true;
    });
    bool opened = false;
    while (!finished) {
        for (const QString& file : {name, u'#' + name}) {
            const int fd = ::open(QFile::encodeName(files.path(file)).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                opened = true;
                ::close(fd);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    decoding.join();
    return opened;
}

// Markup that points at a local file (see pointedAt). The samples live outside the test
// class: moc misreads "#" and "//" inside raw strings there.
struct HostileReference {
    const char* name;
    QByteArray markup;
    QByteArray nested;
};

QList<HostileReference> hostileReferences()
{
    const QByteArray image = vector(R"(<image width="8" height="8" xlink:href="%1"/>)");
    return {
        {"image, xlink:href path", image, {}},
        {"image, href path", vector(R"(<image width="8" height="8" href="%1"/>)"), {}},
        {"image, padded path", vector(R"(<image width="8" height="8" xlink:href="  %1"/>)"), {}},
        {"image, relative path", vector(R"(<image width="8" height="8" xlink:href="%2"/>)"), {}},
        {"image, fragment", vector(R"(<image width="8" height="8" xlink:href="#%2"/>)"), {}},
        {"image, file address", vector(R"(<image width="8" height="8" xlink:href="file://%1"/>)"), {}},
        {"image, SVG in a data address", vector(R"(<image width="8" height="8" xlink:href="%3"/>)"), image},
        {"style sheet instruction",
         vector(R"(<rect width="8" height="8"/>)", R"(<?xml-stylesheet type="text/css" href="%1"?>)"), {}},
        {"gzip", gzipped(image), {}},
    };
}

// An SVG and whether it is drawn (self-contained) or refused.
struct SvgCase {
    const char* name;
    QByteArray bytes;
    bool drawn;
};

QList<SvgCase> svgCases()
{
    const QByteArray png = encoded(twoTone(4, 4));
    const auto image = [](const QByteArray& address) {
        return vector(R"(<image width="8" height="8" xlink:href=")" + address + R"("/>)");
    };
    const QByteArray rect = vector(R"(<rect width="8" height="8"/>)");
    return {
        {"shapes", vector(R"(<rect width="8" height="8" fill="#00ff00"/>)"), true},
        {"use of a fragment", vector(R"(<defs><rect id="r" width="8" height="8"/></defs><use xlink:href="#r"/>)"), true},
        {"gradient from a gradient",
         vector(R"(<defs><linearGradient id="a"><stop offset="0" stop-color="red"/></linearGradient>)"
                "<linearGradient id=\"b\" xlink:href=\"#a\"/></defs><rect width=\"8\" height=\"8\" fill=\"url(#b)\"/>"),
         true},
        {"embedded PNG", image(dataAddress("image/png", png)), true},
        {"comment, CDATA and declaration",
         vector(R"(<!-- a note --><text><![CDATA[a < b]]></text><rect width="8" height="8"/>)",
                R"(<?xml version="1.0" encoding="UTF-8"?>)"),
         true},
        {"undeclared prefix on a fragment",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><defs><rect id="r" width="8" height="8"/></defs><use xlink:href="#r"/></svg>)",
         true},

        {"DOCTYPE", vector(R"(<rect width="8" height="8"/>)", "<!DOCTYPE svg>"), false},
        {"entity", vector("<text>&e;</text>", R"(<!DOCTYPE svg [<!ENTITY e SYSTEM "file:///etc/hostname">]>)"), false},
        {"processing instruction", vector(R"(<rect width="8" height="8"/>)", R"(<?xml-stylesheet href="#s"?>)"), false},
        {"absolute path", image("/etc/hostname"), false},
        {"web address", vector(R"(<a xlink:href="https://example.com/"><rect width="8" height="8"/></a>)"), false},
        {"other file's fragment", vector(R"(<use xlink:href="other.svg#r"/>)"), false},
        {"uppercase attribute", vector(R"(<image width="8" height="8" XLINK:HREF="/etc/hostname"/>)"), false},
        {"any prefix",
         R"(<s:svg xmlns:s="http://www.w3.org/2000/svg" xmlns:l="http://www.w3.org/1999/xlink" width="8" height="8"><s:image width="8" height="8" l:href="/etc/hostname"/></s:svg>)",
         false},
        {"fragment on an image", image("#r"), false},
        {"uppercase data address", image(dataAddress("image/png", png).replace("data:", "DATA:")), false},
        {"data address of another kind", image(dataAddress("text/plain", png)), false},
        {"SVG in a percent-encoded data address",
         image("data:image/svg+xml," + QUrl::toPercentEncoding(QString::fromUtf8(rect))), false},
        {"SVG behind a second base64 marker",
         image("data:image/png;base64," + png.toBase64() + "base64," + rect.toBase64()), false},
        {"unfinished document", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect)", false},
    };
}

} // namespace

class TestRemoteImageProcessor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layouts_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSize>("parameter");
        QTest::addColumn<QSize>("box");
        using K = Variant::Kind;
        QTest::newRow("avatar square") << QSize(1000, 500) << int(K::Avatar) << QSize(100, 100) << QSize(100, 100);
        QTest::newRow("badge square") << QSize(1000, 500) << int(K::ServiceBadge) << QSize(100, 100) << QSize(100, 100);
        QTest::newRow("thumbnail box") << QSize(1000, 500) << int(K::Thumbnail) << QSize(320, 240) << QSize(320, 240);
        QTest::newRow("artifact shrinks") << QSize(1000, 500) << int(K::Artifact) << QSize(520, 400) << QSize(520, 260);
        QTest::newRow("artifact never enlarges") << QSize(300, 200) << int(K::Artifact) << QSize(520, 400) << QSize(300, 200);
        QTest::newRow("artifact tall") << QSize(500, 2000) << int(K::Artifact) << QSize(520, 400) << QSize(100, 400);
        QTest::newRow("artifact sliver stays one pixel") << QSize(10000, 1) << int(K::Artifact) << QSize(520, 400) << QSize(520, 1);
    }
    void layouts()
    {
        QFETCH(QSize, source);
        QFETCH(int, kind);
        QFETCH(QSize, parameter);
        QFETCH(QSize, box);
        const Variant variant{Variant::Kind(kind), parameter.width(), parameter.height()};
        QCOMPARE(RemoteImageProcessor::outputLayout(source.width(), source.height(), variant).box, box);
        const auto image = RemoteImageProcessor::image(encoded(twoTone(source.width(), source.height())), variant);
        QVERIFY(image);
        QCOMPARE(image->size(), box);
    }

    void fillCropsAndFitLeavesMargins()
    {
        const QByteArray bytes = encoded(twoTone(1000, 500));
        // Fill: a centred square crop, opaque to every edge, half red and half blue.
        const auto avatar = RemoteImageProcessor::image(bytes, Variant::avatar(100));
        QVERIFY(avatar);
        QCOMPARE(qAlpha(avatar->pixel(0, 0)), 255);
        QCOMPARE(qAlpha(avatar->pixel(99, 99)), 255);
        QCOMPARE(QColor(avatar->pixel(10, 50)), QColor(Qt::red));
        QCOMPARE(QColor(avatar->pixel(90, 50)), QColor(Qt::blue));
        // Fit: the whole picture in a 100×50 band, transparent above and below.
        const auto badge = RemoteImageProcessor::image(bytes, Variant::serviceBadge(100));
        QVERIFY(badge);
        QCOMPARE(qAlpha(badge->pixel(50, 5)), 0);
        QCOMPARE(qAlpha(badge->pixel(50, 94)), 0);
        QCOMPARE(qAlpha(badge->pixel(50, 50)), 255);
        QCOMPARE(QColor(badge->pixel(2, 50)), QColor(Qt::red));
    }

    void otherFormats()
    {
        const auto jpeg = RemoteImageProcessor::image(encoded(twoTone(64, 64), "JPG"), Variant::thumbnail(32, 16));
        QVERIFY(jpeg);
        QCOMPARE(jpeg->size(), QSize(32, 16));
        const auto vector = RemoteImageProcessor::image(svg, Variant::artifact(520, 400));
        QVERIFY(vector);
        QCOMPARE(vector->size(), QSize(40, 20));
        QCOMPARE(QColor(vector->pixel(20, 10)), QColor(Qt::green));
        QVERIFY(!RemoteImageProcessor::image(QByteArray("<html>not a picture</html>"), Variant::avatar(10)));
        QVERIFY(!RemoteImageProcessor::image(QByteArray(), Variant::avatar(10)));
    }

    // Ways a picture from outside could point at a local file; each is refused as an
    // unreadable picture, and the file is never opened.
    void localFileReferences_data()
    {
        QTest::addColumn<QByteArray>("markup");
        QTest::addColumn<QByteArray>("nested");
        for (const HostileReference& row : hostileReferences())
            QTest::newRow(row.name) << row.markup << row.nested;
    }
    void localFileReferences()
    {
        QFETCH(QByteArray, markup);
        QFETCH(QByteArray, nested);
        LocalFiles files;
        QVERIFY(files.isValid());
        QVERIFY(files.addPicture(QStringLiteral("picture.png"), encoded(twoTone(8, 8))));
        QVERIFY(files.addTrap(QStringLiteral("trap.png")));

        const QByteArray trapped = pointedAt(markup, nested, files, QStringLiteral("trap.png"));
        QVERIFY(!opensTrap(trapped, files, QStringLiteral("trap.png")));
        const QByteArray readable = pointedAt(markup, nested, files, QStringLiteral("picture.png"));
        QVERIFY(!RemoteImageProcessor::isSelfContainedSvg(readable));
        QVERIFY(!RemoteImageProcessor::image(readable, Variant::avatar(8)));
    }

    void selfContainedSvg_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("drawn");
        for (const SvgCase& row : svgCases())
            QTest::newRow(row.name) << row.bytes << row.drawn;
    }
    void selfContainedSvg()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, drawn);
        QCOMPARE(RemoteImageProcessor::isSelfContainedSvg(bytes), drawn);
        QCOMPARE(bool(RemoteImageProcessor::image(bytes, Variant::avatar(8))), drawn);
    }
};

QTEST_MAIN(TestRemoteImageProcessor)
#include "tst_RemoteImageProcessor.moc"
