/*
 * Checks what the live browser card and the side panel derive from their inputs: expiry, countdown
 * pill, addresses to open or embed, agent label, and messages from the live view. Time is always
 * passed in, so no test waits or reads the system clock. Most slots build a card or value from one
 * row and compare optionals directly, which makes "no value" an expected result like any other.
 * The clock test instead feeds each result into the next call, because the card leaves the current
 * time to its caller.
 */
#include "Models/SidePanel/BrowserLiveCard.h"
#include "Models/SidePanel/LiveBrowserSelection.h"
#include "Models/SidePanel/LiveBrowserStatus.h"
#include "Models/Web/LiveViewMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Lets the enum travel through a QVariant, which is how QTest stores a column. The macro has to
// stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(LiveBrowserStatus::Tone)

namespace {

// The same instant as the default text in card(). The countdown rows place the clock relative to
// it, so the two must change together.
const QDateTime expiry = QDateTime(QDate(2025, 1, 1), QTime(10, 0), Qt::UTC);
const QString live = QStringLiteral("https://live.example/s1/vnc.html");

// Without arguments this gives a card with a readable expiry and no end marker. Passing
// std::nullopt gives a card without an expiry, which is different from leaving the argument out.
BrowserLiveCard card(const std::optional<QString>& expiresAt = QStringLiteral("2025-01-01T10:00:00Z"),
                     bool marker = false)
{
    return BrowserLiveCard::make(live, QStringLiteral("https://shop.example/"), expiresAt, marker);
}

// Wraps a literal as the value a message body would have. Text that does not parse as an object or
// a list becomes a JSON string, so a typing error in a row yields a text value and no parse
// failure here.
QJsonValue json(const char* text)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text));
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    return QJsonValue(QString::fromUtf8(text));
}

} // namespace

// What the chat's live browser card and the side panel's live view show, from their inputs.
class TestBrowserLiveCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheExpiryOnce_data()
    {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<std::optional<QDateTime>>("date");
        // The fraction is kept to the millisecond, not dropped.
        QTest::newRow("with a fraction") << std::optional<QString>(QStringLiteral("2025-01-01T10:00:00.250Z"))
                                         << std::optional<QDateTime>(expiry.addMSecs(250));
        QTest::newRow("without one") << std::optional<QString>(QStringLiteral("2025-01-01T10:00:00Z"))
                                     << std::optional<QDateTime>(expiry);
        // The separator must be a T. A near miss gives no date at all, which the countdown then
        // treats like a missing expiry.
        QTest::newRow("a blank for the T") << std::optional<QString>(QStringLiteral("2025-01-01 10:00:00Z"))
                                           << std::optional<QDateTime>();
        QTest::newRow("empty") << std::optional<QString>(QString()) << std::optional<QDateTime>();
        QTest::newRow("absent") << std::optional<QString>() << std::optional<QDateTime>();
    }
    void readsTheExpiryOnce()
    {
        QFETCH(std::optional<QString>, text);
        QFETCH(std::optional<QDateTime>, date);
        QCOMPARE(card(text).expiryDate, date);
    }

    // The pill against the card's clock, seconds from the expiry (negative: before it).
    void countsDown_data()
    {
        QTest::addColumn<std::optional<QString>>("expiresAt");
        QTest::addColumn<bool>("marker");
        // QTest checks that a cell has exactly the column's type, hence the explicit qint64 around
        // each number.
        QTest::addColumn<qint64>("msFromExpiry");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<LiveBrowserStatus::Tone>("tone");
        const std::optional<QString> at(QStringLiteral("2025-01-01T10:00:00Z"));
        using Tone = LiveBrowserStatus::Tone;
        // Part seconds are cut off, not rounded: 61.9 s gives 61, shown as 1:01.
        QTest::newRow("61.9 s left") << at << false << qint64(-61'900) << "LIVE \u00B7 1:01" << Tone::live;
        // 3725 = 62 * 60 + 5, and the minutes run on instead of turning into hours.
        QTest::newRow("3,725 s left: minutes past 59") << at << false << qint64(-3'725'000) << "LIVE \u00B7 62:05"
                                                        << Tone::live;
        // After the expiry the countdown is held at zero and does not go negative.
        QTest::newRow("past the expiry") << at << false << qint64(10'000) << "LIVE \u00B7 0:00" << Tone::live;
        // The grace time includes its last moment: 300,000 ms past the expiry is live, 300,001 ms
        // is ended.
        QTest::newRow("300 s past: still live") << at << false << qint64(300'000) << "LIVE \u00B7 0:00" << Tone::live;
        QTest::newRow("a moment more: ended") << at << false << qint64(300'001) << "ENDED" << Tone::faint;
        // 99,000,000 ms is 27.5 hours past the reference time, far beyond the grace time, to show
        // that a card without an expiry does not end by the clock.
        QTest::newRow("no expiry") << std::optional<QString>() << false << qint64(99'000'000) << "LIVE" << Tone::live;
        QTest::newRow("an unreadable expiry never ends")
            << std::optional<QString>(QStringLiteral("soon")) << false << qint64(99'000'000) << "LIVE" << Tone::live;
        // The marker outranks the clock: over an hour remains, yet the card is ended.
        QTest::newRow("the marker") << at << true << qint64(-3'725'000) << "ENDED" << Tone::faint;
    }
    void countsDown()
    {
        QFETCH(std::optional<QString>, expiresAt);
        QFETCH(bool, marker);
        QFETCH(qint64, msFromExpiry);
        QFETCH(QString, pill);
        QFETCH(LiveBrowserStatus::Tone, tone);
        const BrowserLiveCard c = card(expiresAt, marker);
        const LiveBrowserStatus status = c.status(expiry.addMSecs(msFromExpiry));
        QCOMPARE(status.text, pill);
        QCOMPARE(status.tone, tone);
        // The pill and ended() must agree at the same instant, so the expected flag is derived
        // from the pill column.
        QCOMPARE(c.ended(expiry.addMSecs(msFromExpiry)), pill == QLatin1String("ENDED"));
    }

    // Ticks a second apart: the clock runs until the first tick more than 300 s past the
    // expiry ends the card, and stops there.
    void theClockStopsOnceEnded()
    {
        const BrowserLiveCard c = card();
        // Starts 298.5 s past the expiry. Tick 1 moves to 299.5 and is live, tick 2 moves to 300.5
        // and is ended, and ticks 3 and 4 leave the time at 300.5.
        QDateTime now = expiry.addSecs(298).addMSecs(500);
        QStringList pills;
        for (int tick = 1; tick <= 4; ++tick) {
            // The tick that crosses the limit must still be taken over. If advanced() refused it,
            // the clock would stay at 299.5 and the pill would never reach ENDED.
            now = c.advanced(now, expiry.addSecs(298 + tick).addMSecs(500));
            pills.append(c.status(now).text);
        }
        // The extra parentheses keep the preprocessor from splitting the braced list into several
        // macro arguments at its commas.
        QCOMPARE(pills, (QStringList{"LIVE \u00B7 0:00", "ENDED", "ENDED", "ENDED"}));
        QCOMPARE(now, expiry.addSecs(300).addMSecs(500));
        // A card ended by the marker never moves its clock.
        const BrowserLiveCard ended = card(std::nullopt, true);
        QCOMPARE(ended.advanced(expiry, expiry.addSecs(1)), expiry);
    }

    void opensAndEmbedsOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("liveURL");
        QTest::addColumn<std::optional<QString>>("startURL");
        QTest::addColumn<std::optional<QUrl>>("open");
        QTest::addColumn<std::optional<QUrl>>("embed");
        QTest::addColumn<std::optional<QUrl>>("start");
        const std::optional<QString> shop(QStringLiteral("https://shop.example/"));
        // Opening uses the address as given, while embedding adds the viewer's query to it.
        QTest::newRow("the raw address opens, the viewer query is embedded")
            << live << shop << std::optional<QUrl>(QUrl(live))
            << std::optional<QUrl>(QUrl(live + "?autoconnect=true&resize=scale&reconnect=true"))
            << std::optional<QUrl>(QUrl(*shop));
        // The text names the viewer page, but its scheme is not a web one. Opening falls back to
        // the start address; embedding has no fallback and stays empty.
        QTest::newRow("another scheme: the start address opens, no picture")
            << QStringLiteral("javascript:alert(1)//vnc.html") << shop << std::optional<QUrl>(QUrl(*shop))
            << std::optional<QUrl>() << std::optional<QUrl>(QUrl(*shop));
        // The fallback has to pass the same test, so an ftp start address is not offered either.
        QTest::newRow("neither is a web address")
            << QStringLiteral("file:///etc/vnc.html") << std::optional<QString>(QStringLiteral("ftp://shop.example/"))
            << std::optional<QUrl>() << std::optional<QUrl>() << std::optional<QUrl>();
        QTest::newRow("no start address") << QStringLiteral("not an address") << std::optional<QString>()
                                          << std::optional<QUrl>() << std::optional<QUrl>() << std::optional<QUrl>();
    }
    void opensAndEmbedsOnlyWebAddresses()
    {
        QFETCH(QString, liveURL);
        QFETCH(std::optional<QString>, startURL);
        QFETCH(std::optional<QUrl>, open);
        QFETCH(std::optional<QUrl>, embed);
        QFETCH(std::optional<QUrl>, start);
        // No expiry and no marker: the addresses are checked apart from the card's clock.
        const BrowserLiveCard c = BrowserLiveCard::make(liveURL, startURL, std::nullopt, false);
        QCOMPARE(c.openTarget(), open);
        QCOMPARE(c.embedURL(), embed);
        QCOMPARE(c.startAddress(), start);
    }

    void labelsThePanel_data()
    {
        QTest::addColumn<std::optional<QString>>("title");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QString>("label");
        const std::optional<QString> none;
        // An optional that holds an empty text, as opposed to none, which holds nothing. The label
        // must treat both alike.
        const std::optional<QString> empty{QString()};
        const std::optional<QString> ada{QStringLiteral("Ada")};
        const std::optional<QString> signIn{QStringLiteral("Sign in to Gmail")};
        QTest::newRow("the title over the name") << signIn << ada << "Sign in to Gmail";
        // An empty title must not win, or the panel would show a blank label; the name is tried
        // next.
        QTest::newRow("an empty title is none") << empty << ada << "Ada is working in the browser";
        QTest::newRow("the name") << none << ada << "Ada is working in the browser";
        // Without a usable name a generic word takes its place, so the sentence keeps its subject.
        QTest::newRow("neither") << none << none << "Employee is working in the browser";
        QTest::newRow("both empty") << empty << empty << "Employee is working in the browser";
    }
    void labelsThePanel()
    {
        QFETCH(std::optional<QString>, title);
        QFETCH(std::optional<QString>, name);
        QFETCH(QString, label);
        // The name comes before the title here, the reverse of the column order. Both have the
        // same type, so swapping them would compile and only show up as wrong labels.
        const LiveBrowserSelection selection{QStringLiteral("s1"), QUrl(live), name, title, false};
        QCOMPARE(liveBrowserAgentLabel(selection), label);
    }

    void thePanelsPill_data()
    {
        QTest::addColumn<bool>("ended");
        QTest::addColumn<bool>("handoff");
        QTest::addColumn<QString>("text");
        QTest::addColumn<LiveBrowserStatus::Tone>("tone");
        using Tone = LiveBrowserStatus::Tone;
        QTest::newRow("live") << false << false << "LIVE" << Tone::live;
        QTest::newRow("a hand-over") << false << true << "SIGN IN" << Tone::signIn;
        QTest::newRow("ended") << true << false << "ENDED" << Tone::faint;
        // Ended is decided before the hand-over, so a finished session no longer asks for a
        // sign-in.
        QTest::newRow("an ended hand-over") << true << true << "ENDED" << Tone::faint;
    }
    void thePanelsPill()
    {
        QFETCH(bool, ended);
        QFETCH(bool, handoff);
        QFETCH(QString, text);
        QFETCH(LiveBrowserStatus::Tone, tone);
        QCOMPARE(LiveBrowserStatus::ofPanel(ended, handoff), (LiveBrowserStatus{text, tone}));
    }

    void readsTheRelaysReports_data()
    {
        // The body is any JSON value, not just an object, so that lists, plain texts and null can
        // be tried as well.
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<std::optional<LiveViewMessage>>("read");
        using Kind = LiveViewMessage::Kind;
        const std::optional<LiveViewMessage> none;
        QTest::newRow("expired") << json(R"({"type":"expired","reason":"idle"})")
                                 << std::optional<LiveViewMessage>(LiveViewMessage{Kind::expired, {}, false});
        // The reason is neither kept nor checked: an object in its place reads the same as a text.
        QTest::newRow("expired with a reason of any kind")
            << json(R"({"type":"expired","reason":{"code":3}})")
            << std::optional<LiveViewMessage>(LiveViewMessage{Kind::expired, {}, false});
        QTest::newRow("auth") << json(R"({"type":"auth","hostname":"mail.example","authenticated":false})")
                              << std::optional<LiveViewMessage>(LiveViewMessage{Kind::auth, "mail.example", false});
        // The flag must be a JSON boolean. The text "true" is not converted, and the whole message
        // is dropped instead of being read with a default.
        QTest::newRow("auth with a text flag") << json(R"({"type":"auth","hostname":"mail.example","authenticated":"true"})")
                                               << none;
        QTest::newRow("auth without a host") << json(R"({"type":"auth","authenticated":true})") << none;
        QTest::newRow("auth with a numeric host") << json(R"({"type":"auth","hostname":7,"authenticated":true})") << none;
        QTest::newRow("another type") << json(R"({"type":"navigate","hostname":"a.example"})") << none;
        QTest::newRow("a type that is no text") << json(R"({"type":1})") << none;
        // The type is required even when the other members would fit an auth message; the kind is
        // not inferred from them.
        QTest::newRow("no type") << json(R"({"hostname":"a.example","authenticated":true})") << none;
        QTest::newRow("an empty object") << json("{}") << none;
        QTest::newRow("a list") << json(R"(["expired"])") << none;
        // The bare word "expired" is not enough, since the type is looked up as a member of an
        // object.
        QTest::newRow("a text") << QJsonValue(QStringLiteral("expired")) << none;
        QTest::newRow("nothing") << QJsonValue() << none;
    }
    void readsTheRelaysReports()
    {
        QFETCH(QJsonValue, body);
        QFETCH(std::optional<LiveViewMessage>, read);
        QCOMPARE(LiveViewMessage::read(body), read);
    }
};

QTEST_GUILESS_MAIN(TestBrowserLiveCard)
#include "tst_BrowserLiveCard.moc"
