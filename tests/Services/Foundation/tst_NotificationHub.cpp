/*
 * Checks the hub that passes named notifications between parts of the program, and the names
 * themselves. An observer subscribes with a name, a QObject and a callback; a post hands its
 * payload map to the callbacks of that name, and objectText() reads the payload's object entry.
 * The QObject bounds the subscription: once it is destroyed, its callback is no longer called.
 * Most tests use a hub of their own, while the threading test uses the shared one and needs a
 * running event loop to see the delivery.
 */
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"

#include <QSet>
#include <QTest>
#include <QThread>
#include <QUrl>

class TestNotificationHub : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesAreTheProgramWideTexts()
    {
        using namespace NotificationNames;
        const QStringList names = {orvnAgentsChanged,   orvnAgentCreated, orvnAgentRenamed,     orvnTeamRenamed,
                                   orvnChatRead,        orvnOpenAgent,    orvnOpenGoalTool,     orvnOpenBrowser,
                                   orvnBrowserAuthState, orvnLiveViewExpired, orvnWorkerRunStarted,
                                   orvnDismissHeaderPopovers};
        // A set drops duplicates, so two names with the same text would give 11 here, and their
        // observers would hear each other's posts.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 12);
        for (const QString& name : names)
            QVERIFY2(name.startsWith(u"orvn."), qPrintable(name));
        QCOMPARE(orvnOpenGoalTool, QStringLiteral("orvn.openGoalTool"));
        QCOMPARE(orvnDismissHeaderPopovers, QStringLiteral("orvn.dismissHeaderPopovers"));
    }

    // Each observer hears only its own name; a goal tool acts only for its own conversation.
    void deliversEachNameToItsObserversOnly()
    {
        NotificationHub hub;
        QObject chatA, chatB, window;
        QStringList opened;
        int reloads = 0;
        // Makes one callback per conversation. The inner lambda copies the conversation, because
        // the parameter refers to a temporary that is gone by the time a post arrives; only the
        // list of results is held by reference.
        const auto goalTool = [&](const QString& conversation) {
            return [&, conversation](const QVariantMap& payload) {
                // objectText() gives an optional, and an empty optional never equals a text, so a
                // payload without a usable object opens nothing.
                if (NotificationHub::objectText(payload) == conversation)
                    opened << conversation + QLatin1Char('=') + payload.value(NotificationNames::prefillKey).toString();
            };
        };
        hub.subscribe(NotificationNames::orvnOpenGoalTool, &chatA, goalTool(QStringLiteral("agent-a")));
        hub.subscribe(NotificationNames::orvnOpenGoalTool, &chatB, goalTool(QStringLiteral("team:sales")));
        hub.subscribe(NotificationNames::orvnAgentsChanged, &window, [&](const QVariantMap&) { ++reloads; });

        // Both chats are subscribed to this name, so both callbacks run; only the one made for
        // "team:sales" finds its own conversation and adds an entry.
        hub.post(NotificationNames::orvnOpenGoalTool,
                 {{NotificationNames::objectKey, QStringLiteral("team:sales")},
                  {NotificationNames::prefillKey, QStringLiteral("Close ten deals")}});
        QCOMPARE(opened, QStringList{QStringLiteral("team:sales=Close ten deals")});
        QCOMPARE(reloads, 0);

        hub.post(NotificationNames::orvnAgentsChanged);
        QCOMPARE(reloads, 1);
        QCOMPARE(opened.size(), 1);
    }

    void objectMustBeText_data()
    {
        QTest::addColumn<QVariantMap>("payload");
        QTest::addColumn<bool>("present");
        QTest::newRow("text") << QVariantMap{{NotificationNames::objectKey, QStringLiteral("42")}} << true;
        // A null QString inside a QVariant still has the type text, so it counts as present,
        // unlike the null variant further down.
        QTest::newRow("empty text is still text") << QVariantMap{{NotificationNames::objectKey, QString()}} << true;
        QTest::newRow("missing") << QVariantMap{} << false;
        // QVariant could turn 42 or an address into text, so these two rows fail if the type check
        // is replaced by a mere conversion.
        QTest::newRow("a number") << QVariantMap{{NotificationNames::objectKey, 42}} << false;
        QTest::newRow("an address") << QVariantMap{{NotificationNames::objectKey, QUrl(QStringLiteral("https://a.b"))}}
                                    << false;
        QTest::newRow("null variant") << QVariantMap{{NotificationNames::objectKey, QVariant()}} << false;
    }
    void objectMustBeText()
    {
        QFETCH(QVariantMap, payload);
        QFETCH(bool, present);
        QCOMPARE(NotificationHub::objectText(payload).has_value(), present);
    }

    void observerGoneHearsNothing()
    {
        NotificationHub hub;
        int heard = 0;
        {
            // The inner block ends the observer's life while the hub lives on. The first post
            // counts one and the second must add nothing. No event loop runs in between, so the
            // count also shows that a post on the hub's own thread is delivered at once.
            QObject screen;
            hub.subscribe(NotificationNames::orvnChatRead, &screen, [&](const QVariantMap&) { ++heard; });
            hub.post(NotificationNames::orvnChatRead, {{NotificationNames::objectKey, QStringLiteral("a")}});
        }
        hub.post(NotificationNames::orvnChatRead, {{NotificationNames::objectKey, QStringLiteral("a")}});
        QCOMPARE(heard, 1);
    }

    void postedOffTheMainThreadIsDeliveredOnIt()
    {
        NotificationHub& hub = NotificationHub::shared();
        QCOMPARE(hub.thread(), QThread::currentThread());
        QObject screen;
        QThread* deliveredOn = nullptr;
        hub.subscribe(NotificationNames::orvnWorkerRunStarted, &screen,
                      [&](const QVariantMap&) { deliveredOn = QThread::currentThread(); });
        QThread* poster = QThread::create([&hub] {
            hub.post(NotificationNames::orvnWorkerRunStarted, {{NotificationNames::objectKey, QStringLiteral("w1")}});
        });
        // The thread object belongs to the caller, and it must have finished before it is deleted,
        // since destroying a running QThread aborts the program.
        poster->start();
        QVERIFY(poster->wait(5000));
        delete poster;
        // wait() blocked this thread without handling events, so a delivery queued for it may
        // still be pending. The retrying macro runs the event loop until the callback has stored
        // the thread; a plain comparison could still see null.
        QTRY_COMPARE(deliveredOn, QThread::currentThread());
    }
};

QTEST_GUILESS_MAIN(TestNotificationHub)
#include "tst_NotificationHub.moc"
