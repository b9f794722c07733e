// The live cloud browser's web views with the web engine, on the stand-in's viewer page: the
// side panel's view passes the viewer's own reports on and nothing else (reports of the wrong
// shape, from a frame of another origin, or from a page of another origin the viewer went on
// to); the card's view relays nothing; neither loads an address twice.

#include "StandInFixture.h"
#include "TestSupport.h"
#include "WebEngineTestSupport.h"

#include "Views/Web/BrowserWebView.h"
#include "Views/Web/LiveCastWebView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

constexpr int pageTimeoutMs = 30'000; // a cold browser start on a busy machine

QString evaluate(QWebEnginePage& page, const QString& script, quint32 world = QWebEngineScript::MainWorld)
{
    std::optional<QString> answer;
    page.runJavaScript(script, world, [&answer](const QVariant& value) { answer = value.toString(); });
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, pageTimeoutMs))
        return QStringLiteral("(no answer)");
    return *answer;
}

} // namespace

class TestLiveCastWebView : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    QStringList m_reports; // "expired", or the host and "true" / "false"

    QUrl viewer(const QString& query) const
    {
        return QUrl(f->baseURL().toString() + QStringLiteral("/live/sess-7/vnc.html?") + query);
    }
    std::unique_ptr<LiveCastWebView> cast(const QUrl& url)
    {
        LiveViewCallbacks callbacks;
        callbacks.onExpired = [this] { m_reports.append(QStringLiteral("expired")); };
        callbacks.onAuthState = [this](const QString& host, bool authenticated) {
            m_reports.append(host + QLatin1Char(' ') + (authenticated ? QStringLiteral("true") : QStringLiteral("false")));
        };
        auto view = std::make_unique<LiveCastWebView>(url, std::move(callbacks));
        view->resize(400, 300);
        view->show();
        return view;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        m_reports.clear();
    }
    void cleanup()
    {
        drainEvents();
        f.reset();
    }

    // Each page posts what it tests first and the report that is heard last: once that one
    // is in, everything before it has been heard or dropped.
    void passesTheViewersReportsOn_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("reports");
        QTest::newRow("signed in") << "auth=mail.example" << QStringList{"mail.example true"};
        QTest::newRow("signed out") << "auth=mail.example&signed=no" << QStringList{"mail.example false"};
        QTest::newRow("reports of the wrong shape are dropped")
            << "malformed&auth=good.example" << QStringList{"good.example true"};
        QTest::newRow("a frame of another origin is not heard")
            << "frame&auth=good.example" << QStringList{"good.example true"};
        QTest::newRow("expired, with a reason") << "expire=0&reason=idle" << QStringList{"expired"};
        QTest::newRow("expired, without one") << "expire=0" << QStringList{"expired"};
    }
    void passesTheViewersReportsOn()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, reports);
        auto view = cast(viewer(query));
        QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), reports.size(), pageTimeoutMs);
        QCOMPARE(m_reports, reports);
    }

    // The viewer goes on to a page of another origin, which posts a sign-in state and an
    // expiry to its own window: the relay hands them over, and they are not heard.
    void aPageTheViewerGoesOnToIsNotHeard()
    {
        auto view = cast(viewer(QStringLiteral("auth=good.example&away")));
        QTRY_COMPARE_WITH_TIMEOUT(view->page().title(), QStringLiteral("Forged reports sent"), pageTimeoutMs);
        QVERIFY(view->page().url().host() != f->baseURL().host());
        QTRY_COMPARE_WITH_TIMEOUT(view->reportsReceived(), 3, pageTimeoutMs);
        QCOMPARE(m_reports, QStringList{"good.example true"});
    }

    // The page's own scripts reach neither the channel nor the relay.
    void thePagesScriptsCannotReachTheRelay()
    {
        auto view = cast(viewer(QStringLiteral("auth=mail.example")));
        QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 1, pageTimeoutMs);
        QCOMPARE(evaluate(view->page(), QStringLiteral("typeof qt + ' ' + typeof QWebChannel")),
                 QStringLiteral("undefined undefined"));
        QCOMPARE(evaluate(view->page(), QStringLiteral("typeof QWebChannel"), QWebEngineScript::ApplicationWorld),
                 QStringLiteral("function"));
    }

    void loadsAnAddressOnce()
    {
        auto view = cast(viewer(QStringLiteral("auth=mail.example")));
        QCOMPARE(view->loads(), 1);
        view->load(viewer(QStringLiteral("auth=mail.example")));
        QCOMPARE(view->loads(), 1);
        view->load(viewer(QStringLiteral("auth=other.example")));
        view->load(viewer(QStringLiteral("auth=other.example")));
        QCOMPARE(view->loads(), 2);
        // The new address's viewer is heard in its turn.
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.contains(QStringLiteral("other.example true")), pageTimeoutMs);

        BrowserWebView picture(viewer(QStringLiteral("auth=mail.example")));
        picture.load(viewer(QStringLiteral("auth=mail.example")));
        QCOMPARE(picture.loads(), 1);
        // The card's picture runs no relay.
        QVERIFY(!picture.page().webChannel());
        QVERIFY(picture.page().scripts().toList().isEmpty());
        QVERIFY(picture.profile().isOffTheRecord());
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    qputenv("XDG_CACHE_HOME", data.filePath(QStringLiteral("cache")).toUtf8());
    setWebEngineSwitchesForTests();
    QApplication app(argc, argv);
    TestLiveCastWebView test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LiveCastWebView.moc"
