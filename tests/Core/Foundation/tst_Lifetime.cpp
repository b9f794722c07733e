#include "Core/Foundation/Lifetime.h"

#include <QtTest>

class tst_Lifetime : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aWatchTurnsFalseWhenItsOwnerGoes()
    {
        Lifetime::Watch watch;
        QVERIFY(!watch);
        {
            Lifetime lifetime;
            watch = lifetime.watch();
            QVERIFY(watch);
            QVERIFY(lifetime.isAlive());
        }
        QVERIFY(!watch);
    }

    // `end()` is the first line of an owner's destructor: the work its cancellation resumes
    // must find the owner gone, never half destroyed.
    void workResumedByTheEndFindsTheOwnerGone()
    {
        Lifetime lifetime;
        const Lifetime::Watch watch = lifetime.watch();
        std::optional<bool> aliveWhenCancelled;
        auto registration = lifetime.token().onCancel([&] { aliveWhenCancelled = watch.alive(); });
        lifetime.end();
        QCOMPARE(aliveWhenCancelled, std::optional<bool>(false));
        QVERIFY(lifetime.token().isCancelled());
        QVERIFY(!lifetime.isAlive());
    }
};

QTEST_GUILESS_MAIN(tst_Lifetime)
#include "tst_Lifetime.moc"
