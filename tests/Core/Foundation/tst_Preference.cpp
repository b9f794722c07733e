#include "Core/Foundation/Preference.h"
#include "TestSupport.h"
#include "ViewModels/Transcript/TeamFocusPreference.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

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
