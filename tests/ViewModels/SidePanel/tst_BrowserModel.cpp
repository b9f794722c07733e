/*
 * Drives BrowserModel against a recording web view and a loopback HTTP server, then compares the
 * exact list of calls the view received. Typed text and outside addresses go straight to load,
 * while the service's stored pages are fetched first and reach showServicePage, either as HTML or
 * by address when the fetch gives nothing usable. Fetches finish on the event loop, so the tests
 * wait with the QTRY macros or drain events before they judge the result.
 */
#include "App/Shell/SidePanelWiring.h"
#include "HeldReply.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/SidePanel/BrowserModel.h"
#include "ViewModels/Web/BrowserWebPage.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A web view that records what it was asked to do.
struct RecordingWebPage : BrowserWebPage {
    // Calls are kept in order and compared as a whole list, so an extra or misplaced call fails a
    // test just as a missing one does.
    QStringList calls;
    std::optional<QByteArray> shownHTML;

    // As the engine is given it, every escape kept.
    void load(const QUrl& url) override { calls.append(QStringLiteral("load ") + url.toString(QUrl::FullyEncoded)); }
    // A null html means the page is to load by its address. The bytes are copied, so a later check
    // does not depend on how long the caller's array lives, and a load by address clears what an
    // earlier call left.
    void showServicePage(const QUrl& url, const QByteArray* html) override
    {
        calls.append((html ? QStringLiteral("service html ") : QStringLiteral("service load ")) + url.toString());
        shownHTML = html ? std::optional<QByteArray>(*html) : std::nullopt;
    }
    void stop() override { calls.append(QStringLiteral("stop")); }
    void reload() override { calls.append(QStringLiteral("reload")); }
    void goBack() override { calls.append(QStringLiteral("back")); }
    void goForward() override { calls.append(QStringLiteral("forward")); }
    void find(const QString& text, bool backward) override
    {
        calls.append(QStringLiteral("find ") + text + (backward ? QStringLiteral(" backward") : QStringLiteral(" forward")));
    }
};

const QByteArray storedPage = QByteArrayLiteral("<html><body><a href=\"about.html\">About</a></body></html>");

} // namespace

// The browser's commands on its web view, and pages of the service fetched before they show.
class TestBrowserModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // The model is given a raw pointer to this view, so the view has to outlive it. Members are
    // destroyed in reverse order, which keeps that true even without cleanup.
    std::unique_ptr<RecordingWebPage> web;
    std::unique_ptr<BrowserModel> model;

    // On the loopback host, which is the service's host (Config::baseURL) at another port.
    QUrl at(const QString& path) const { return QUrl(f->baseURL().toString() + path); }
    // Scripts the reply for a GET of this path; the path must match the one later passed to at().
    void serve(const QString& path, ScriptedReply reply) { f->server.script("GET", path.toStdString(), std::move(reply)); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        web = std::make_unique<RecordingWebPage>();
        // The search prefix ends in "q=", so the encoded text is simply appended: "AT&T" gives
        // "?q=AT%26T".
        model = std::make_unique<BrowserModel>(browserServices(*f->client), QUrl(QStringLiteral("https://search.example/?q=")));
        model->attach(web.get());
    }
    // The model goes first because it knows the view by raw pointer. Events it left behind are
    // then drained while the view and the server still exist.
    void cleanup()
    {
        model.reset();
        drainEvents();
        web.reset();
        f.reset();
    }

    void typedTextOpens_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("blank does nothing") << "  " << QStringList();
        QTest::newRow("a host loads over https") << "example.com/docs" << QStringList{"load https://example.com/docs"};
        QTest::newRow("a word is searched for") << "AT&T" << QStringList{"load https://search.example/?q=AT%26T"};
        // Characters with a meaning of their own in a query must be escaped: a bare "#" would
        // start the fragment and cut the search short, and a "+" is often read as a space.
        QTest::newRow("the whole text is one query value") << "c++ a=b #1" << QStringList{"load https://search.example/?q=c%2B%2B%20a%3Db%20%231"};
        // The outer blanks are trimmed first. The space that remains inside makes this a search,
        // although "qt.io" alone looks like a host.
        QTest::newRow("words with a dot are searched for") << "  qt.io docs\n" << QStringList{"load https://search.example/?q=qt.io%20docs"};
        // With a scheme, a space inside no longer means a search; it is escaped as %20 and the
        // address loads as typed.
        QTest::newRow("an address with a scheme stays") << "ftp://files.example/a b" << QStringList{"load ftp://files.example/a%20b"};
    }
    void typedTextOpens()
    {
        QFETCH(QString, typed);
        model->loadAddress(typed);
        // QTEST compares the value with the current row's "calls" column, so no QFETCH is needed
        // for it.
        QTEST(web->calls, "calls");
        QVERIFY(!model->isLoading());
    }

    void aStoredPageIsFetchedAndShownInTheServicePage()
    {
        // The reply is labelled application/octet-stream, yet the page must still be shown as
        // HTML: the served type does not decide it.
        serve(QStringLiteral("/storage/site/index.html"), {200, storedPage.toStdString(), "application/octet-stream"});
        QSignalSpy loading(model.get(), &BrowserModel::isLoadingChanged);
        model->open(at(QStringLiteral("/storage/site/index.html")));
        QVERIFY(model->isLoading());
        // The view hears nothing until the fetch has ended; the address alone must not reach it
        // early.
        QVERIFY(web->calls.isEmpty());
        QTRY_VERIFY(!model->isLoading());
        QCOMPARE(web->calls, QStringList{"service html " + at(QStringLiteral("/storage/site/index.html")).toString()});
        QCOMPARE(web->shownHTML, storedPage);
        // Loading changes twice, on when the fetch starts and off when it ends.
        QCOMPARE(loading.count(), 2);
    }

    // A stored page that cannot be fetched, or is too large to hand over as text, loads by
    // its address: in the service's page all the same, never in the browser's own.
    void aStoredPageThatCannotBeHandedOverLoadsByItsAddress_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("size");
        // The error reply has a body of 10 bytes, which must not be shown as if it were the page.
        QTest::newRow("not found") << 404 << 10;
        // The bound is exclusive: a body of exactly 2 * 1024 * 1024 = 2097152 bytes is already
        // refused and loads by its address.
        QTest::newRow("past the engine's 2 MiB") << 200 << 2 * 1024 * 1024;
    }
    void aStoredPageThatCannotBeHandedOverLoadsByItsAddress()
    {
        QFETCH(int, status);
        QFETCH(int, size);
        serve(QStringLiteral("/api/pages/big.html"), {status, std::string(size_t(size), 'a'), "text/html"});
        model->open(at(QStringLiteral("/api/pages/big.html")));
        QTRY_VERIFY(!model->isLoading());
        QCOMPARE(web->calls, QStringList{"service load " + at(QStringLiteral("/api/pages/big.html")).toString()});
    }

    // A newer address, or a stop, drops a fetch still running: its page never shows.
    void aFetchStillRunningIsDropped_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("another address") << false;
        QTest::newRow("stopped") << true;
    }
    void aFetchStillRunningIsDropped()
    {
        QFETCH(bool, stop);
        HeldReply held;
        // The handler works on its own copy of held, and the release further down must reach that
        // copy, so copies have to share one state. The server waits here while the test carries
        // on.
        f->server.route("GET", "/storage/slow.html", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(storedPage.toStdString(), "text/html");
        });
        model->open(at(QStringLiteral("/storage/slow.html")));
        QVERIFY(model->isLoading());
        // The request reached the service and waits there.
        QTRY_COMPARE(f->server.requests("GET", "/storage/slow.html").size(), size_t(1));
        if (stop) {
            // A running fetch counts as loading, so the command means stop here even though the
            // view itself has not been given a page.
            model->reloadOrStop();
            QCOMPARE(web->calls, QStringList{"stop"});
        } else {
            model->open(QUrl(QStringLiteral("https://example.com/")));
            QCOMPARE(web->calls, QStringList{"load https://example.com/"});
        }
        QVERIFY(!model->isLoading());
        // The calls are noted before the reply is let go, so a late page would show up as an added
        // entry.
        const QStringList before = web->calls;
        held.release();
        drainEvents();
        QCOMPARE(web->calls, before);
        QVERIFY(!model->isLoading());
    }

    void aBrowserGoneMidFetchTouchesNothing()
    {
        ScriptedReply slow{200, storedPage.toStdString(), "text/html"};
        // The reply comes after 200 ms and the wait below lasts 300 ms, so its time has passed
        // with the model already gone. The view stays alive to record a stray call.
        slow.delay = std::chrono::milliseconds(200);
        serve(QStringLiteral("/storage/slow.html"), slow);
        model->open(at(QStringLiteral("/storage/slow.html")));
        model.reset();
        QTest::qWait(300);
        drainEvents();
        QVERIFY(web->calls.isEmpty());
    }

    void commands()
    {
        model->reloadOrStop();
        model->setLoading(true);
        model->reloadOrStop();
        // An empty search text is dropped, so the expected list has no entry for this line.
        model->find(QString(), true);
        model->find(QStringLiteral("Brief"), true);
        model->find(QStringLiteral("Brief"), false);
        model->goBack();
        model->goForward();
        QCOMPARE(web->calls, (QStringList{"reload", "stop", "find Brief forward", "find Brief backward", "back", "forward"}));
    }

    void withoutAWebViewNothingHappens()
    {
        // Without a view even the fetch must not start: besides the empty call list, the server
        // must have seen no request.
        model->detach(web.get());
        model->open(at(QStringLiteral("/storage/site/index.html")));
        model->loadAddress(QStringLiteral("example.com"));
        model->reloadOrStop();
        model->find(QStringLiteral("Brief"), true);
        QVERIFY(!model->isLoading());
        QVERIFY(web->calls.isEmpty());
        QVERIFY(f->server.requests().empty());
    }
};

QTEST_MAIN(TestBrowserModel)
#include "tst_BrowserModel.moc"
