#include "Core/Foundation/APIError.h"
#include "Core/Foundation/DecodeError.h"
#include "Net/Http/NextEmission.h"
#include "TestSupport.h"
#include "ViewModels/Foundation/RemoteSection.h"

#include <QMap>
#include <QObject>
#include <QTest>

#include <memory>

namespace {

// Reads that answer when the test says, each by its number: with a value, a refusal, a reply
// that could not be decoded, or as cancelled. A read answers whatever its token says, as a
// request already on the wire does, so the section alone decides what a late reply changes.
class HeldReads : public QObject {
    Q_OBJECT
public:
    int calls = 0;

    QCoro::Task<int> read()
    {
        const int index = calls++;
        while (!m_answers.contains(index)) {
            const bool here = co_await nextEmission(this, &HeldReads::answered);
            if (!here)
                throw APIError::cancelled();
        }
        const QString answer = m_answers.value(index);
        if (answer == QLatin1String("refused"))
            throw APIError::server(503, QStringLiteral("The service is resting."));
        if (answer == QLatin1String("undecodable"))
            throw DecodeError(QStringLiteral("Expected an object."));
        if (answer == QLatin1String("cancelled"))
            throw APIError::cancelled();
        co_return answer.toInt();
    }

    void answer(int index, const QString& answer)
    {
        m_answers.insert(index, answer);
        Q_EMIT answered();
        drainEvents();
    }

Q_SIGNALS:
    void answered();

private:
    QMap<int, QString> m_answers;
};

} // namespace

// One section of a screen through the ways its reads end: which reply is taken, what stays
// shown, whether it counts as loaded and what the failure line says.
class TestRemoteSection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { drainEvents(); }

    // Each step: "load", "keeping load" (a load whose refusal keeps the value whatever the
    // section's own rule), "retry", "cancel", "adopt <n>" on the section, or "<read> <answer>"
    // ending that read (its number counts from 0) with a value, "refused", "undecodable" or
    // "cancelled". A value below zero is a reply that decodes but that the section cannot use.
    void readsEnd_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("refusalClears");
        QTest::addColumn<int>("shown"); // -1: nothing
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<int>("reads");

        const QString refused = QStringLiteral("Could not load: The service is resting.");
        const QString undecodable = QStringLiteral("Could not load: Expected an object.");
        const QString unusable = QStringLiteral("Could not read the reply.");

        QTest::newRow("success") << QStringList{"load", "0 5"} << false << 5 << true << QString() << false << 1;
        QTest::newRow("a failed first read is not loaded")
            << QStringList{"load", "0 refused"} << false << -1 << false << refused << false << 1;
        QTest::newRow("failure then Retry") << QStringList{"load", "0 refused", "retry", "1 7"} << false << 7 << true
                                            << QString() << false << 2;
        QTest::newRow("a refusal keeps what a read brought")
            << QStringList{"load", "0 5", "load", "1 refused"} << false << 5 << true << refused << false << 2;
        QTest::newRow("a section whose refusal hides its value")
            << QStringList{"load", "0 5", "load", "1 refused"} << true << -1 << true << refused << false << 2;
        QTest::newRow("a load that keeps its value through a refusal")
            << QStringList{"load", "0 5", "keeping load", "1 refused"} << true << 5 << true << refused << false << 2;
        QTest::newRow("a superseded reply") << QStringList{"load", "load", "1 7", "0 3"} << false << 7 << true
                                            << QString() << false << 2;
        QTest::newRow("a superseded refusal") << QStringList{"load", "load", "1 7", "0 refused"} << false << 7 << true
                                              << QString() << false << 2;
        QTest::newRow("a superseded failure under a Retry's answer")
            << QStringList{"load", "0 refused", "retry", "load", "2 4", "1 refused"} << false << 4 << true << QString()
            << false << 3;
        QTest::newRow("cancellation") << QStringList{"load", "0 5", "load", "cancel", "1 8"} << false << 5 << true
                                      << QString() << false << 2;
        QTest::newRow("a read ending cancelled") << QStringList{"load", "0 cancelled"} << false << -1 << false
                                                 << QString() << false << 1;
        QTest::newRow("a cancelled read after a failure keeps the failure")
            << QStringList{"load", "0 refused", "retry", "1 cancelled"} << false << -1 << false << refused << false
            << 2;
        QTest::newRow("an unreadable success reply keeping the value")
            << QStringList{"load", "0 5", "load", "1 undecodable"} << false << 5 << true << undecodable << true << 2;
        QTest::newRow("an unreadable reply keeps the value where a refusal would hide it")
            << QStringList{"load", "0 5", "load", "1 undecodable"} << true << 5 << true << undecodable << true << 2;
        QTest::newRow("a reply the section cannot use keeps the value")
            << QStringList{"load", "0 5", "load", "1 -1"} << true << 5 << true << unusable << true << 2;
        QTest::newRow("an unreadable first reply is not loaded")
            << QStringList{"load", "0 undecodable"} << false << -1 << false << undecodable << true << 1;
        QTest::newRow("an adopted value outranks the read on its way")
            << QStringList{"load", "adopt 9", "0 5"} << false << 9 << true << QString() << false << 1;
        QTest::newRow("an adopted value clears the failure")
            << QStringList{"load", "0 refused", "adopt 9"} << false << 9 << true << QString() << false << 1;
        QTest::newRow("Retry before any read asks nothing") << QStringList{"retry"} << false << -1 << false
                                                            << QString() << false << 0;
    }
    void readsEnd()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, refusalClears);
        QFETCH(int, shown);
        QFETCH(bool, loaded);
        QFETCH(QString, failure);
        QFETCH(bool, unreadable);
        QFETCH(int, reads);

        HeldReads held;
        int changes = 0;
        using Section = RemoteSection<int>;
        auto section = std::make_unique<Section>(
            QStringLiteral("a test section"), [&changes] { ++changes; },
            [](std::exception_ptr f) {
                return f ? QStringLiteral("Could not load: ") + ErrorText::message(f)
                         : QStringLiteral("Could not read the reply.");
            },
            refusalClears ? Section::OnRefusal::Clear : Section::OnRefusal::Keep, [](int reply) { return reply >= 0; });
        const Section::Read read = [&held](CancellationToken) { return held.read(); };

        for (const QString& step : steps) {
            const QStringList words = step.split(QLatin1Char(' '));
            if (step == QLatin1String("load"))
                auto loading = section->load(read);
            else if (step == QLatin1String("keeping load"))
                auto loading = section->load(read, Section::OnRefusal::Keep);
            else if (step == QLatin1String("retry"))
                auto loading = section->retry();
            else if (step == QLatin1String("cancel"))
                section->cancel();
            else if (words.first() == QLatin1String("adopt"))
                section->adopt(words.at(1).toInt());
            else
                held.answer(words.at(0).toInt(), words.at(1));
            drainEvents();
        }

        QCOMPARE(section->value().value_or(-1), shown);
        QCOMPARE(section->loaded(), loaded);
        QCOMPARE(section->failure(), failure);
        QCOMPARE(section->failed(), !failure.isEmpty());
        QCOMPARE(section->unreadable(), unreadable);
        QCOMPARE(held.calls, reads);
        QVERIFY(changes > 0 || reads == 0);

        // Every read answered or not, the section goes; a reply after that touches nothing.
        section.reset();
        for (int i = 0; i < held.calls; ++i)
            held.answer(i, QStringLiteral("1"));
    }

    // The views hear of a read starting and of each reply taken; a dropped reply tells nobody.
    void changesTold()
    {
        HeldReads held;
        int changes = 0;
        RemoteSection<int> section(QStringLiteral("a test section"), [&changes] { ++changes; });
        const RemoteSection<int>::Read read = [&held](CancellationToken) { return held.read(); };
        auto first = section.load(read);
        QVERIFY(section.loading());
        QCOMPARE(changes, 1);
        auto second = section.load(read); // already loading: nothing new to tell
        QCOMPARE(changes, 1);
        held.answer(1, QStringLiteral("7"));
        QVERIFY(!section.loading());
        QCOMPARE(changes, 2);
        held.answer(0, QStringLiteral("3"));
        QCOMPARE(changes, 2);
        QCOMPARE(*section.value(), 7);
        QCOMPARE(runTask(std::move(second)), ReadEnding::Taken);
        QCOMPARE(runTask(std::move(first)), ReadEnding::Dropped);
    }

    // Whether a read began tells a screen's start from a read it dropped; a reset starts over.
    void askedUntilReset()
    {
        HeldReads held;
        RemoteSection<int> section(QStringLiteral("a test section"), {});
        const RemoteSection<int>::Read read = [&held](CancellationToken) { return held.read(); };
        QVERIFY(!section.asked());
        auto loading = section.load(read);
        QVERIFY(section.asked());
        section.cancel();
        held.answer(0, QStringLiteral("5"));
        QVERIFY(section.asked());
        QVERIFY(!section.loading());
        QVERIFY(!section.loaded());
        section.reset();
        QVERIFY(!section.asked());
    }
};

QTEST_MAIN(TestRemoteSection)
#include "tst_RemoteSection.moc"
