#include "Core/Foundation/Preference.h"
#include "TestSupport.h"
#include "ViewModels/Transcript/TeamFocusPreference.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <QThread>
#include <QTimeZone>

#include <optional>

class tst_Preference : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_dir.path(), QStringLiteral("tst_Preference"), QStringLiteral("orvane-tests")); }
    void init() { QSettings().clear(); }

    // What a handle reads: its fallback until something is stored, then what was stored,
    // also when another writer (an older build, the user's file) stored it.
    void readsTheFallbackThenTheStoredValue()
    {
        const Preference<double> width{QStringLiteral("qx-test-width"), 520};
        QCOMPARE(width.value(), 520.0);
        QSettings().setValue(width.key(), 300.5);
        QCOMPARE(width.value(), 300.5);
        QSettings().setValue(width.key(), QStringLiteral("410"));
        QCOMPARE(width.value(), 410.0);
        width.reset();
        QCOMPARE(width.value(), 520.0);
        QVERIFY(!QSettings().contains(width.key()));
    }

    // Every handle on a key hears a change, once per real change, and none hears another key's.
    void aChangeReachesEveryHandleOfItsKeyOnce()
    {
        QObject context;
        const Preference<bool> writer{QStringLiteral("qx-test-flag"), false};
        const Preference<bool> reader{QStringLiteral("qx-test-flag"), false};
        const Preference<bool> other{QStringLiteral("qx-test-other"), false};
        int heard = 0, heardOther = 0;
        reader.observe(&context, [&] { ++heard; });
        other.observe(&context, [&] { ++heardOther; });

        writer.set(true);
        QCOMPARE(heard, 1);
        QVERIFY(reader.value());
        writer.set(true); // the same value again
        QCOMPARE(heard, 1);
        writer.set(false);
        QCOMPARE(heard, 2);
        writer.reset();
        writer.reset(); // nothing stored: nothing changes
        QCOMPARE(heard, 3);
        QCOMPARE(heardOther, 0);
    }

    // Storing the fallback explicitly is a change: the key then holds a value of its own.
    void storingTheFallbackStoresIt()
    {
        const Preference<QString> mode{QStringLiteral("qx-test-mode"), QStringLiteral("light")};
        QObject context;
        int heard = 0;
        mode.observe(&context, [&] { ++heard; });
        mode.set(QStringLiteral("light"));
        QVERIFY(QSettings().contains(mode.key()));
        QCOMPARE(heard, 1);
    }

    // An observer that is gone hears nothing and is not called.
    void anObserverGoneHearsNothing()
    {
        const Preference<bool> flag{QStringLiteral("qx-test-flag"), false};
        int heard = 0;
        {
            QObject context;
            flag.observe(&context, [&] { ++heard; });
        }
        flag.set(true);
        QCOMPARE(heard, 0);
    }

    // A format decides what reads as a value: an exact format refuses what Qt would
    // convert (text for bytes or a time), the Boolean one any text but "true" and "false".
    void formatsDecideWhatReads_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("bytesRead");
        QTest::addColumn<bool>("timeRead");
        QTest::addColumn<std::optional<bool>>("boolean");
        const QDateTime time(QDate(2025, 3, 14), QTime(9, 0), QTimeZone::utc());
        QTest::newRow("bytes") << QVariant(QByteArray("{}")) << true << false << std::optional<bool>();
        QTest::newRow("a time") << QVariant(time) << false << true << std::optional<bool>();
        QTest::newRow("a time as text") << QVariant(time.toString(Qt::ISODate)) << false << false << std::optional<bool>();
        QTest::newRow("true") << QVariant(true) << false << false << std::optional<bool>(true);
        QTest::newRow("the text false") << QVariant(QStringLiteral("false")) << false << false << std::optional<bool>(false);
        QTest::newRow("the text yes") << QVariant(QStringLiteral("yes")) << false << false << std::optional<bool>();
        QTest::newRow("a number") << QVariant(0) << false << false << std::optional<bool>();
        QTest::newRow("nothing") << QVariant() << false << false << std::optional<bool>();
    }
    void formatsDecideWhatReads()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, bytesRead);
        QFETCH(bool, timeRead);
        QFETCH(std::optional<bool>, boolean);
        const QString key = QStringLiteral("qx-test-stored");
        if (stored.isValid())
            QSettings().setValue(key, stored);
        const Preference<QByteArray, PreferenceFormat::Exact<QByteArray>> bytes{key, QByteArray("fallback")};
        const Preference<QDateTime, PreferenceFormat::Exact<QDateTime>> time{key, QDateTime()};
        const Preference<bool, PreferenceFormat::Boolean> flag{key, true};
        QCOMPARE(bytes.stored().has_value(), bytesRead);
        QCOMPARE(bytes.value(), bytesRead ? stored.toByteArray() : QByteArray("fallback"));
        QCOMPARE(time.stored().has_value(), timeRead);
        QCOMPARE(flag.stored(), boolean);
        QCOMPARE(flag.value(), boolean.value_or(true));
    }

    // A value written on another thread is announced on the observers' thread.
    void aChangeFromAnotherThreadIsHeardOnTheObserversThread()
    {
        QObject context;
        const Preference<bool> flag{QStringLiteral("qx-test-flag"), false};
        QThread* heardOn = nullptr;
        flag.observe(&context, [&] { heardOn = QThread::currentThread(); });
        std::unique_ptr<QThread> writer(QThread::create([flag] { flag.set(true); }));
        writer->start();
        QVERIFY(writer->wait(5000));
        QTRY_COMPARE(heardOn, QThread::currentThread());
        QVERIFY(flag.value());
    }

    // The team focus switch announces a change written through any handle on its key.
    void teamFocusHearsAnotherWriter()
    {
        QSignalSpy changed(&TeamFocusPreference::shared(), &TeamFocusPreference::changed);
        Preference<bool>{TeamFocusPreference::key, false}.set(true);
        QCOMPARE(changed.count(), 1);
        QVERIFY(TeamFocusPreference::shared().isOn());
        TeamFocusPreference::shared().setOn(true);
        QCOMPARE(changed.count(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_Preference)
#include "tst_Preference.moc"
