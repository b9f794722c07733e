#include "Net/Stream/CurlMulti.h"
#include "Net/Stream/HTTPStream.h"
#include "Net/Http/NetworkAccess.h"
#include "RecordingListener.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A system TLS library that would speak anything down to TLS 1.0, as a permissive one does:
// the floor has to come from the app. Set before either stack starts its TLS library.
QTemporaryDir* permissiveConfigDir = nullptr;
void usePermissiveTls()
{
    permissiveConfigDir = new QTemporaryDir;
    const QString path = permissiveConfigDir->filePath(QStringLiteral("openssl.cnf"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("openssl_conf = default_conf\n"
                   "[default_conf]\nssl_conf = ssl_sect\n"
                   "[ssl_sect]\nsystem_default = system_default_sect\n"
                   "[system_default_sect]\nMinProtocol = TLSv1\nCipherString = DEFAULT@SECLEVEL=0\n");
    qputenv("OPENSSL_CONF", path.toLocal8Bit());
}
Q_COREAPP_STARTUP_FUNCTION(usePermissiveTls)

quint16 be16(const QByteArray& bytes, qsizetype at)
{
    return quint16((quint8(bytes.at(at)) << 8) | quint8(bytes.at(at + 1)));
}

// The protocol versions a TLS ClientHello offers: its "supported_versions", or its one
// version without that extension. Empty when the bytes are no ClientHello.
QList<quint16> offeredVersions(const QByteArray& hello)
{
    // Record (5 bytes), handshake header (4), version (2), random (32).
    qsizetype at = 5 + 4;
    if (hello.size() < at + 34 || hello.at(0) != 0x16 || hello.at(5) != 0x01)
        return {};
    const quint16 legacy = be16(hello, at);
    at += 2 + 32;
    at += 1 + quint8(hello.at(at));    // session id
    if (at + 2 > hello.size())
        return {};
    at += 2 + be16(hello, at);         // cipher suites
    if (at + 1 > hello.size())
        return {};
    at += 1 + quint8(hello.at(at));    // compression methods
    if (at + 2 > hello.size())
        return {legacy};
    const qsizetype end = at + 2 + be16(hello, at);
    at += 2;
    while (at + 4 <= end && at + 4 <= hello.size()) {
        const quint16 type = be16(hello, at);
        const quint16 length = be16(hello, at + 2);
        at += 4;
        if (type == 0x002b && at + length <= hello.size()) {
            QList<quint16> versions;
            for (qsizetype i = at + 1; i + 1 < at + length; i += 2)
                versions.append(be16(hello, i));
            return versions;
        }
        at += length;
    }
    return {legacy};
}

} // namespace

// Both network stacks speak TLS 1.2 or newer, whatever the system's TLS library allows.
class TestNetworkAccess : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tlsFloor_data()
    {
        QTest::addColumn<QString>("stack");
        QTest::newRow("requests (Qt)") << "qt";
        QTest::newRow("event stream (curl)") << "curl";
    }
    void tlsFloor()
    {
        QFETCH(QString, stack);
        RecordingListener listener;
        QUrl url = listener.url(QStringLiteral("/x"));
        url.setScheme(QStringLiteral("https"));
        NetworkAccess access;
        CurlMulti multi;
        HTTPStream stream(multi);
        std::unique_ptr<QNetworkReply> reply;
        if (stack == QLatin1String("qt")) {
            // Even a request that asks for less.
            QNetworkRequest request(url);
            QSslConfiguration tls = request.sslConfiguration();
            tls.setProtocol(QSsl::AnyProtocol);
            request.setSslConfiguration(tls);
            reply.reset(access.get(request));
        } else {
            QVERIFY(stream.start(url, {}));
        }
        QTRY_VERIFY(!listener.openings().isEmpty() && listener.openings().first().size() > 5
                    && listener.openings().first().size() >= 5 + be16(listener.openings().first(), 3));
        const QList<quint16> versions = offeredVersions(listener.openings().first());
        QVERIFY2(!versions.isEmpty(), listener.openings().first().toHex().constData());
        for (const quint16 version : versions)
            QVERIFY2(version >= 0x0303 || (version & 0x0f0f) == 0x0a0a, qPrintable(QString::number(version, 16)));
    }
};

QTEST_GUILESS_MAIN(TestNetworkAccess)
#include "tst_NetworkAccess.moc"
