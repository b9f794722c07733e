/*
 * Checks UpdateBadgeModel from its static helpers up to its background loop: tag search, build
 * parsing and feed evaluation as plain functions, then refresh() and start() against a loopback
 * HTTP server. A typical test scripts a reply for /feed.xml, builds a model from options(), runs
 * the refresh() task to its end and compares the Outcome, the badge text, the stored stamp and the
 * number of requests. Time is under the tests' control: the model reads its clock from the member
 * now and its loop waits in a FakeSleep, so four hours pass by an assignment and a wake(). The
 * request log, the settings and the clock are shared and are put back by init().
 */
#include "StandInMisbehaviour.h"
#include "StandInService.h"
#include "TestSupport.h"
#include "ViewModels/Foundation/UpdateBadgeModel.h"

#include <QCoroSignal>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;
using Outcome = UpdateBadgeModel::Outcome;
using Kind = Outcome::Kind;

// The data tables below use these types as columns, which goes through Qt's metatype system. The
// macro has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(UpdateBadgeModel::Outcome)

namespace {

// Builds a feed of one item. The texts go in unescaped, so an argument with < or & would change
// the markup. With std::nullopt the display version element is left out altogether, which is not
// the same as an empty one.
QByteArray feed(const QString& build, const std::optional<QString>& version)
{
    QString text = QStringLiteral("<?xml version=\"1.0\"?><rss xmlns:orvane=\"urn:orvane:updates\"><channel><item>");
    text += QStringLiteral("<orvane:build>%1</orvane:build>").arg(build);
    if (version)
        text += QStringLiteral("<orvane:displayVersion>%1</orvane:displayVersion>").arg(*version);
    text += QStringLiteral("</item></channel></rss>");
    return text.toUtf8();
}

// Tests compare outcomes whole, kind and version together. A failed check and a successful one
// that finds nothing newer both carry no version, so the kind alone tells them apart.
const Outcome failure{Kind::Failure, std::nullopt};
const Outcome upToDate{Kind::Success, std::nullopt};
Outcome newer(const char* version) { return {Kind::Success, QString::fromLatin1(version)}; }

// A sleep that ends only when the test says so, or when its token is cancelled.
class FakeSleep : public QObject {
    Q_OBJECT
public:
    // One entry for each wait asked for, in order, so its size tells how often a loop has gone to
    // sleep.
    QList<std::chrono::milliseconds> asked;
    // Counts waits that were over while the fake was still alive, whether a test woke them or a
    // cancellation did.
    int ended = 0;
    // The callable captures this, so the fake has to outlive any model that may still call it;
    // tests declare it before the model. The duration is noted but not waited for.
    UpdateBadgeModel::Sleep function()
    {
        return [this](std::chrono::milliseconds duration, CancellationToken cancel) {
            asked << duration;
            return waitForWake(this, cancel);
        };
    }
Q_SIGNALS:
    void wake();

private:
    // Static, with the fake passed as a parameter: parameters are copied into the coroutine frame,
    // so what runs after the co_await depends neither on a live fake nor on the lambda that
    // started it.
    static QCoro::Task<void> waitForWake(FakeSleep* sleep, CancellationToken cancel)
    {
        // The wait wakes through a timer of its own, as the real sleep does: a wake that a
        // cancellation queued still arrives when the fake is gone by then (the model goes
        // first at the end of a test, and cancels the wait as it goes).
        auto waker = std::make_unique<QTimer>();
        waker->setSingleShot(true);
        QPointer<QTimer> weakWaker(waker.get());
        // start(0) leaves the timeout to the event loop, so cancel() does not resume the coroutine
        // from within its own call, and a start that comes before the co_await below is not
        // missed.
        auto registration = cancel.onCancel([weakWaker] {
            if (weakWaker)
                weakWaker->start(0);
        });
        // The timer is the context object of this connection, which therefore ends with the timer;
        // that is why this lambda needs no null check.
        QObject::connect(sleep, &FakeSleep::wake, waker.get(), [weakWaker] { weakWaker->start(0); });
        QPointer<FakeSleep> weak(sleep);
        co_await qCoro(waker.get(), &QTimer::timeout);
        // Counted ahead of the cancellation check, which may throw, so a cancelled wait counts as
        // ended too.
        if (weak)
            ++weak->ended;
        // A cancelled wait leaves by exception, so the caller cannot take it for one whose time
        // has run out.
        cancel.throwIfCancelled();
    }
};

// A feed that never arrives; notes when its token ended it.
QCoro::Task<QByteArray> neverArrives(CancellationToken cancel, bool* cancelled)
{
    try {
        co_await cancellableSleep(std::chrono::hours(1), cancel);
    } catch (const APIError&) {
        *cancelled = true;
        // Passed on so that the caller sees the download fail. Swallowing it would run on to the
        // co_return and hand over an empty body as if the feed had arrived.
        throw;
    }
    co_return QByteArray();
}

} // namespace

// One object serves the whole run: Qt Test calls initTestCase() once, and init() before every test
// function and every data row.
class TestUpdateBadgeModel : public QObject {
    Q_OBJECT

    LocalServer server;
    QTemporaryDir dir;
    // Created in init(), not with the object, because useScratchSettings() has to have run before
    // a QSettings is opened.
    std::unique_ptr<QSettings> settings;
    QDateTime now;

    QUrl feedURL() const { return QUrl(QString::fromStdString(server.baseURL()) + QStringLiteral("/feed.xml")); }
    // Counts since the last init(), and for the feed's own path alone; the misbehaving routes do
    // not show up here.
    size_t fetches() const { return server.requests("GET", "/feed.xml").size(); }

    // Without a sleep argument o.sleep is left default-constructed; the tests that do so never
    // call start().
    UpdateBadgeModel::Options options(qint64 localBuild, UpdateBadgeModel::Sleep sleep = {})
    {
        UpdateBadgeModel::Options o;
        o.feedURL = feedURL();
        o.localBuild = localBuild;
        // Reads the member at every call, so a test can move the clock on while its model lives.
        o.now = [this] { return now; };
        o.sleep = std::move(sleep);
        return o;
    }
    // Gives an invalid QDateTime when nothing is stored. The model writes through a QSettings of
    // its own; within one process, objects on the same file see each other's changes at once.
    QDateTime stamp() const { return settings->value(UpdateBadgeModel::lastCheckKey).toDateTime(); }

private Q_SLOTS:
    void initTestCase()
    {
        useScratchSettings(dir.path(), QStringLiteral("tst_UpdateBadgeModel"));
        installMisbehavingRoutes(server);
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        server.clearRequests();
        settings = std::make_unique<QSettings>();
        // Every test begins at the same now, so a stamp left by the one before would be zero
        // seconds old and an unforced check would be skipped.
        settings->clear();
        // UTC keeps the ages in seconds exact, with no local clock change in between.
        now = QDateTime(QDate(2025, 3, 14), QTime(9, 0), Qt::UTC);
    }

    void elementSearch_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<std::optional<QString>>("value");
        // QTest checks the type of each streamed value against its column and takes a bare literal
        // for a QString, so expected values are wrapped here.
        const auto v = [](const char* text) { return std::optional<QString>(QString::fromLatin1(text)); };
        QTest::newRow("plain") << "<orvane:build>42</orvane:build>" << v("42");
        QTest::newRow("white space and line breaks trimmed") << "<orvane:build>\n\t 42 \r\n</orvane:build>" << v("42");
        QTest::newRow("first occurrence wins") << "<rss><item><orvane:build>43</orvane:build></item><item><orvane:build>42</orvane:build></item></rss>"
                                               << v("43");
        // A tag with attributes is passed over, but it does not end the search: alone it gives
        // nothing, while in the next row the plain element behind it gives 42.
        QTest::newRow("attributes hide the element") << "<orvane:build kind=\"release\">42</orvane:build>"
                                                     << std::optional<QString>();
        QTest::newRow("attributes on the first, plain later") << "<rss><orvane:build a=\"1\">41</orvane:build><orvane:build>42</orvane:build></rss>"
                                                              << v("42");
        // The name has to match in full; orvane:buildDate merely begins with the one searched for.
        QTest::newRow("longer name is another element") << "<orvane:buildDate>7</orvane:buildDate>" << std::optional<QString>();
        QTest::newRow("case matters") << "<Orvane:Build>42</Orvane:Build>" << std::optional<QString>();
        // Once trimmed nothing is left, and that counts as no value, not as an empty string.
        QTest::newRow("empty") << "<orvane:build>  </orvane:build>" << std::optional<QString>();
        QTest::newRow("missing") << "<rss/>" << std::optional<QString>();
        // Read as XML: references and sections mean what XML says they mean.
        QTest::newRow("character reference") << "<orvane:build>&#52;2</orvane:build>" << v("42");
        QTest::newRow("CDATA section") << "<orvane:build><![CDATA[42]]></orvane:build>" << v("42");
        QTest::newRow("commented out") << "<rss><!-- <orvane:build>41</orvane:build> --><orvane:build>42</orvane:build></rss>" << v("42");
        // A document that is not well-formed gives nothing, wherever its fault lies.
        QTest::newRow("closing tag before the opening one") << "</orvane:build><orvane:build>42</orvane:build>" << std::optional<QString>();
        QTest::newRow("no closing tag") << "<orvane:build>42" << std::optional<QString>();
        // The value is complete before the unclosed item is met, so the search may not return its
        // find until the document has been read to its end.
        QTest::newRow("broken after the value") << "<rss><orvane:build>42</orvane:build><item></rss>" << std::optional<QString>();
        QTest::newRow("two roots") << "<orvane:build>42</orvane:build><orvane:build>43</orvane:build>" << std::optional<QString>();
        QTest::newRow("undeclared entity") << "<orvane:build>&v;</orvane:build>" << std::optional<QString>();
        // c stands for 8 times b and b for 16 times a, so the title alone expands to 128 copies of
        // a. The build element itself is plain and still yields nothing.
        QTest::newRow("entity expanding past the limit")
            << "<!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
               "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
               "<rss><title>&c;</title><orvane:build>42</orvane:build></rss>"
            << std::optional<QString>();
    }
    void elementSearch()
    {
        QFETCH(QString, document);
        QFETCH(std::optional<QString>, value);
        QCOMPARE(UpdateBadgeModel::firstTagValue(document, UpdateBadgeModel::buildElement), value);
    }

    // evaluate() needs just the bytes and the running build, so these rows cover the verdict on a
    // feed without network, clock or settings.
    void comparison_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("localBuild");
        QTest::addColumn<Outcome>("outcome");
        const auto version = std::optional<QString>(QStringLiteral("1.4.0"));
        QTest::newRow("41 runs, 42 offered") << feed("42", version) << qint64(41) << newer("1.4.0");
        QTest::newRow("equal builds") << feed("42", version) << qint64(42) << upToDate;
        QTest::newRow("running build is newer") << feed("42", version) << qint64(50) << upToDate;
        // As text, "100" sorts before "99" and the update would be missed; as numbers 100 is
        // greater than 99.
        QTest::newRow("build compared as a number, not text") << feed("100", version) << qint64(99) << newer("1.4.0");
        // The build is newer, 43 against 41, but there is no version to show, so the check fails
        // and does not report a nameless update.
        QTest::newRow("no display version") << feed("43", std::nullopt) << qint64(41) << failure;
        QTest::newRow("build 43a") << feed("43a", version) << qint64(41) << failure;
        QTest::newRow("empty build") << feed("", version) << qint64(41) << failure;
        QTest::newRow("decimal build") << feed("43.1", version) << qint64(41) << failure;
        QTest::newRow("explicit plus") << feed("+43", version) << qint64(41) << newer("1.4.0");
        // Too large for a qint64, whose limit is 9223372036854775807: the build is refused, not
        // wrapped or clamped into some other number.
        QTest::newRow("beyond 64 bits") << feed("99999999999999999999", version) << qint64(41) << failure;
        QTest::newRow("running build 0 (unreadable)") << feed("1", version) << qint64(0) << newer("1.4.0");
        // The byte 0xff occurs nowhere in valid UTF-8. It sits in the display version, and yet the
        // whole feed is refused although the build could be read.
        QTest::newRow("not UTF-8") << feed("42", version).replace("1.4.0", "1.4.\xff") << qint64(41) << failure;
        QTest::newRow("no build element") << QByteArray("<rss><orvane:displayVersion>1</orvane:displayVersion></rss>")
                                          << qint64(41) << failure;
    }
    void comparison()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, localBuild);
        QFETCH(Outcome, outcome);
        QCOMPARE(UpdateBadgeModel::evaluate(bytes, localBuild), outcome);
    }

    void buildNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("number"); // -999: none
        QTest::newRow("digits") << "41" << qint64(41);
        QTest::newRow("minus") << "-3" << qint64(-3);
        QTest::newRow("two dots") << "1.2" << qint64(-999);
        // The parser does not trim. White space around a feed's build is taken off earlier, by
        // firstTagValue().
        QTest::newRow("leading space") << " 5" << qint64(-999);
        QTest::newRow("sign alone") << "+" << qint64(-999);
        QTest::newRow("largest") << "9223372036854775807" << qint64(9223372036854775807);
        // Unicode counts these as decimal digits and QChar::isDigit() accepts them, but the parser
        // takes ASCII digits alone.
        QTest::newRow("Arabic-Indic digits") << "٤٢" << qint64(-999);
    }
    void buildNumbers()
    {
        QFETCH(QString, text);
        QFETCH(qint64, number);
        // Absence is mapped to -999, so no row may use that as a real build number.
        QCOMPARE(UpdateBadgeModel::parseBuildNumber(text).value_or(-999), number);
    }

    // The badge over a real feed: it follows successful checks only, and each attempt
    // is stamped when it begins, a failed one too.
    void badgeFollowsSuccessfulChecks()
    {
        UpdateBadgeModel badge(options(41));
        QSignalSpy changes(&badge, &UpdateBadgeModel::availableVersionChanged);

        server.script("GET", "/feed.xml", {200, feed("42", QStringLiteral("1.4.0")).toStdString(), "application/rss+xml"});
        QCOMPARE(runTask(badge.refresh(true)), newer("1.4.0"));
        QCOMPARE(badge.availableVersion(), QStringLiteral("1.4.0"));
        QCOMPARE(changes.size(), 1);

        // A 404: nothing changes, but the attempt is stamped.
        now = now.addSecs(20000);
        // The clock has moved on by 20000 s, past the interval of 14400 s, so this unforced check
        // goes out and is not skipped.
        server.script("GET", "/feed.xml", {404, "not found", "text/plain"});
        QCOMPARE(runTask(badge.refresh(false)), failure);
        QCOMPARE(badge.availableVersion(), QStringLiteral("1.4.0"));
        QCOMPARE(stamp(), now);
        QCOMPARE(changes.size(), 1);

        // Unusable feeds change nothing either.
        for (const QByteArray& bytes : {feed("43", std::nullopt), feed("43a", QStringLiteral("1.5.0")), QByteArray("<html>")}) {
            server.script("GET", "/feed.xml", {200, bytes.toStdString(), "application/rss+xml"});
            // Forced, because the attempt before was stamped at this same now. Two of these feeds
            // carry build 43, newer than 41, so a laxer reading would show as a changed badge.
            QCOMPARE(runTask(badge.refresh(true)), failure);
            QCOMPARE(badge.availableVersion(), QStringLiteral("1.4.0"));
        }

        // The same build as the running one: the badge goes away.
        server.script("GET", "/feed.xml", {200, feed("41", QStringLiteral("1.3.0")).toStdString(), "application/rss+xml"});
        QCOMPARE(runTask(badge.refresh(true)), upToDate);
        QCOMPARE(badge.availableVersion(), std::nullopt);
        // Six checks give two signals: one when 1.4.0 appears and one when it goes. The fetches
        // are one update, one 404, three unusable feeds and one equal build.
        QCOMPARE(changes.size(), 2);
        QCOMPARE(fetches(), size_t(6));
    }

    void interval_data()
    {
        QTest::addColumn<qint64>("stampAgeSeconds"); // the stored stamp is this old (negative: in the future)
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("an hour old") << qint64(3600) << false << false;
        QTest::newRow("just under the interval") << qint64(14399) << false << false;
        // The limit is inclusive: at an age of 14399 s the check is skipped, at 14400 s it is due.
        QTest::newRow("exactly the interval") << qint64(14400) << false << true;
        QTest::newRow("forced within the interval") << qint64(3600) << true << true;
        // A stamp ahead of the clock, as after the clock was set back, does not hold checks off.
        // The age of -86400 s puts it one day ahead, and the check overwrites it with the present
        // time.
        QTest::newRow("stamp in the future") << qint64(-86400) << false << true;
    }
    void interval()
    {
        QFETCH(qint64, stampAgeSeconds);
        QFETCH(bool, force);
        QFETCH(bool, fetched);
        server.script("GET", "/feed.xml", {200, feed("42", QStringLiteral("1.4.0")).toStdString(), "application/rss+xml"});
        const QDateTime stored = now.addSecs(-stampAgeSeconds);
        settings->setValue(UpdateBadgeModel::lastCheckKey, stored);
        UpdateBadgeModel badge(options(41));
        const Outcome outcome = runTask(badge.refresh(force));
        QCOMPARE(fetches(), fetched ? size_t(1) : size_t(0));
        QCOMPARE(outcome.kind, fetched ? Kind::Success : Kind::Skipped);
        // A skipped check leaves the stamp alone. If it wrote one, frequent unforced calls would
        // keep pushing the next real check away.
        QCOMPARE(stamp(), fetched ? now : stored);
    }

    void storedValueThatIsNotADateLetsTheCheckGoOn()
    {
        server.script("GET", "/feed.xml", {200, feed("42", QStringLiteral("1.4.0")).toStdString(), "application/rss+xml"});
        // This text does not convert to a QDateTime. Were it taken for a recent check, a damaged
        // setting would block unforced checks.
        settings->setValue(UpdateBadgeModel::lastCheckKey, QStringLiteral("yesterday"));
        UpdateBadgeModel badge(options(41));
        runTask(badge.refresh(false));
        QCOMPARE(fetches(), size_t(1));
    }

    // A relaunch an hour after the last check: nothing at start; the first request comes
    // one interval after the loop started. start() twice is one loop.
    void loopWaitsOutTheIntervalAfterARelaunch()
    {
        server.script("GET", "/feed.xml", {200, feed("42", QStringLiteral("1.4.0")).toStdString(), "application/rss+xml"});
        settings->setValue(UpdateBadgeModel::lastCheckKey, now.addSecs(-3600));
        FakeSleep sleep;
        UpdateBadgeModel badge(options(41, sleep.function()));
        badge.start();
        badge.start();
        QTRY_COMPARE(sleep.asked.size(), 1);
        // The wait is the full interval, not the 10800 s that remain of it after an hour.
        QCOMPARE(sleep.asked.first(), std::chrono::milliseconds(14400 * 1000));
        QCOMPARE(fetches(), size_t(0));

        // The clock has to move before the wake, as the loop's check is an unforced one. The stamp
        // is now 18000 s old; woken first, the loop would find it 3600 s old and skip.
        now = now.addSecs(14400);
        Q_EMIT sleep.wake();
        QTRY_COMPARE(badge.availableVersion(), QStringLiteral("1.4.0"));
        QCOMPARE(fetches(), size_t(1));
        // Back asleep after one check. A second loop from the repeated start() would have added
        // waits of its own.
        QTRY_COMPARE(sleep.asked.size(), 2);
        QCOMPARE(fetches(), size_t(1));
    }

    void firstLaunchChecksAtOnce()
    {
        server.script("GET", "/feed.xml", {200, feed("42", QStringLiteral("1.4.0")).toStdString(), "application/rss+xml"});
        FakeSleep sleep;
        UpdateBadgeModel badge(options(41, sleep.function()));
        badge.start();
        // No wake() is needed: without a stored stamp the first check is due before the first
        // wait.
        QTRY_COMPARE(badge.availableVersion(), QStringLiteral("1.4.0"));
        QCOMPARE(stamp(), now);
    }

    void withoutAFeedNothingIsAsked()
    {
        FakeSleep sleep;
        UpdateBadgeModel::Options o = options(41, sleep.function());
        o.feedURL = std::nullopt;
        UpdateBadgeModel badge(o);
        badge.start();
        QTRY_COMPARE(sleep.asked.size(), 1);
        // Even force does not get past a missing URL, and the result is Skipped, not Failure.
        QCOMPARE(runTask(badge.refresh(true)).kind, Kind::Skipped);
        QCOMPARE(fetches(), size_t(0));
        QCOMPARE(badge.availableVersion(), std::nullopt);
        // No attempt was made, so none is stamped; a stamp would hold off the first unforced check
        // once there is a feed.
        QVERIFY(!settings->contains(UpdateBadgeModel::lastCheckKey));
    }

    // A check that finds one in flight joins it: one fetch, one outcome for both.
    void concurrentChecksShareOneFetch()
    {
        // The reply is held back for 200 ms, so the first check is still in flight when the second
        // is asked for.
        server.script("GET", "/feed.xml",
                      {200, feed("42", QStringLiteral("1.4.0")).toStdString(), "application/rss+xml", {}, 200ms});
        UpdateBadgeModel badge(options(41));
        auto first = badge.refresh(false);
        // Forced on purpose: if it did not join, it would send a request of its own, where an
        // unforced one might be skipped because of the stamp just written.
        auto second = badge.refresh(true);
        QCOMPARE(runTask(std::move(first)), newer("1.4.0"));
        QCOMPARE(runTask(std::move(second)), newer("1.4.0"));
        QCOMPARE(fetches(), size_t(1));
    }

    void unreachableFeedIsAFailure()
    {
        // Starting and stopping a server yields a port on which nothing listens any more, so the
        // connection is refused without a long timeout.
        LocalServer closed;
        const int port = closed.start();
        closed.stop();
        UpdateBadgeModel::Options o = options(41);
        o.feedURL = QUrl(QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(port));
        UpdateBadgeModel badge(o);
        QCOMPARE(runTask(badge.refresh(true)), failure);
        QCOMPARE(stamp(), now);
    }

    // The loop's wait ends with its model: nothing of it outlives the badge.
    void loopEndsWithItsModel()
    {
        server.script("GET", "/feed.xml", {200, feed("42", QStringLiteral("1.4.0")).toStdString(), "application/rss+xml"});
        FakeSleep sleep;
        auto badge = std::make_unique<UpdateBadgeModel>(options(41, sleep.function()));
        badge->start();
        // Once a wait has been asked for, the first check is over and the loop is suspended in its
        // sleep, which is the state this test needs.
        QTRY_COMPARE(sleep.asked.size(), 1);
        badge.reset();
        // The cancellation reaches the fake through a zero timer, so the count rises only when the
        // event loop runs again.
        QTRY_COMPARE(sleep.ended, 1);
        QCOMPARE(sleep.asked.size(), 1);
        QCOMPARE(fetches(), size_t(1));
    }

    // So does a check in flight: its feed download is abandoned.
    void checkInFlightEndsWithItsModel()
    {
        bool cancelled = false;
        UpdateBadgeModel::Options o = options(41);
        o.loadFeed = [&cancelled](QUrl, CancellationToken cancel) { return neverArrives(cancel, &cancelled); };
        auto badge = std::make_unique<UpdateBadgeModel>(o);
        auto checking = badge->refresh(true);
        badge.reset();
        QTRY_VERIFY(cancelled);
        // The task outlives its model and still yields an outcome, not an exception. Code in the
        // check that runs after the download must therefore not touch the destroyed model.
        QCOMPARE(runTask(std::move(checking)), failure);
    }

    void downloadEndsWhenCancelled()
    {
        server.script("GET", "/feed.xml", {200, feed("42", QStringLiteral("1.4.0")).toStdString(), "application/rss+xml", {}, 2000ms});
        CancellationSource source;
        // Fires at 50 ms, well within the 2000 ms for which the reply is held back, so the
        // cancellation ends the download and not the reply.
        QTimer::singleShot(50ms, [&source] { source.cancel(); });
        const auto error = apiErrorOf(UpdateBadgeModel::download(feedURL(), source.token()));
        QVERIFY2(error && isCancellation(*error), qPrintable(describe(error)));
    }

    // Feeds that misbehave are failed checks, and an endless one is not held in memory
    // meanwhile, not even while the window is busy (the peak is noted and generously
    // bounded).
    void misbehavingFeeds_data()
    {
        QTest::addColumn<QString>("path");
        // The plus sign is written as %2B because a bare + in a query may be read as a space.
        QTest::newRow("chunked without end") << "/misbehave/endless?type=application/rss%2Bxml";
        QTest::newRow("Content-Length of 16 GiB") << "/misbehave/huge";
        QTest::newRow("entity bomb offering 9.9.9") << "/misbehave/entity-bomb.xml";
    }
    void misbehavingFeeds()
    {
        QFETCH(QString, path);
        UpdateBadgeModel::Options o = options(41);
        o.feedURL = QUrl(QString::fromStdString(server.baseURL()) + path);
        UpdateBadgeModel badge(o);
        const PeakMemory peak;
        // init() cleared the request log, so the condition is false until this test's own request
        // reaches the server; the busy spell then falls into the download.
        const BusyMainThread busy([this] { return !server.requests().empty(); }, 500ms);
        QCOMPARE(runTask(badge.refresh(true)), failure);
        QVERIFY(peak.note() < PeakMemory::cappedReadBoundKiB);
        QCOMPARE(badge.availableVersion(), std::nullopt);
    }

    // The stand-in service's feed names this very build: up to date.
    void standInFeedNamesThisBuild()
    {
        LocalServer standInServer;
        StandInService standIn(QJsonObject{});
        standIn.install(standInServer);
        QVERIFY(standInServer.start() > 0);
        UpdateBadgeModel::Options o = options(UpdateBadgeModel::defaultLocalBuild());
        o.feedURL = QUrl(QString::fromStdString(standInServer.baseURL()) + QStringLiteral("/updates/feed.xml"));
        UpdateBadgeModel badge(o);
        QCOMPARE(runTask(badge.refresh(true)), upToDate);
        // With N as this build, the feed offers N: the first model runs N and is up to date, the
        // second runs N - 1 and finds the same feed newer.
        o.localBuild = UpdateBadgeModel::defaultLocalBuild() - 1;
        UpdateBadgeModel behind(o);
        // Forced, since the first model has just stamped its check at the same now.
        QCOMPARE(runTask(behind.refresh(true)).kind, Kind::Success);
        QVERIFY(behind.availableVersion().has_value());
        standIn.shutdown();
    }
};

// A QCoreApplication is enough, as the timers and the network need an event loop but no window.
// The .moc include is there because the Q_OBJECT classes are defined in this source file.
QTEST_GUILESS_MAIN(TestUpdateBadgeModel)
#include "tst_UpdateBadgeModel.moc"
