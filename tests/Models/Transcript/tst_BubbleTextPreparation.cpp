// Long bubble texts prepared off the main thread: which texts are, and that one text is
// prepared once however many parties ask for it meanwhile (the chat's warm-up, bubbles).

#include "HeldPreparations.h"
#include "Models/Transcript/BubbleText.h"
#include "Models/Transcript/BubbleTextPreparation.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

ChatMessage message(qint64 id, const QString& content, const QString& role = QStringLiteral("assistant"))
{
    return ChatMessage::fromJson(QJsonObject{{"id", id}, {"role", role}, {"content", content}});
}

QString ofUnits(qint64 units, QChar fill = u'w')
{
    return QString(units, fill);
}

} // namespace

class tst_BubbleTextPreparation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { BubbleText::clearCache(); }

    // From the threshold on, counted in code units of everything the bubble may show
    // (its parts too).
    void whichTextsArePreparedApart_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QJsonObject>("metadata");
        QTest::addColumn<bool>("apart");
        const qint64 at = BubbleTextPreparation::apartFrom;
        QTest::newRow("a megabyte") << ofUnits(1024 * 1024) << QJsonObject() << false;
        QTest::newRow("one under") << ofUnits(at - 1) << QJsonObject() << false;
        QTest::newRow("at the threshold") << ofUnits(at) << QJsonObject() << true;
        QTest::newRow("in its parts")
            << QStringLiteral("short")
            << QJsonObject{{"msg_parts", QJsonArray{ofUnits(at / 2), ofUnits(at / 2)}}} << true;
    }
    void whichTextsArePreparedApart()
    {
        QFETCH(QString, content);
        QFETCH(QJsonObject, metadata);
        QFETCH(bool, apart);
        QJsonObject json{{"id", 1}, {"role", "assistant"}, {"content", content}};
        if (!metadata.isEmpty())
            json.insert("metadata", metadata);
        QCOMPARE(BubbleTextPreparation::preparesApart(ChatMessage::fromJson(json)), apart);
    }

    // A bubble made while the warm-up has claimed its text waits for the warm-up's
    // preparation and starts none of its own; the result is the text prepared where it is.
    void aBubbleWaitsForTheWarmUp()
    {
        HeldPreparations held;
        const ChatMessage longOne = message(2, ofUnits(BubbleTextPreparation::apartFrom) + QStringLiteral("\nOPTIONS: A | B"));
        BubbleTextPreparation::Claims claims = BubbleTextPreparation::claim({message(1, QStringLiteral("short")), longOne});
        QCOMPARE(BubbleTextPreparation::pendingCount(), 1);
        QCoro::Task<BubbleText::Prepared> asked = BubbleTextPreparation::prepared(longOne);
        QVERIFY(held.jobs.isEmpty());

        claims.fulfil();
        const BubbleText::Prepared result = QCoro::waitFor(std::move(asked));
        QCOMPARE(BubbleTextPreparation::pendingCount(), 0);
        QCOMPARE(result.box.text, ofUnits(BubbleTextPreparation::apartFrom));
        BubbleText::clearCache();
        QCOMPARE(result, BubbleText::prepared(longOne));
    }

    // What is claimed: long texts neither prepared already nor being prepared. An edited
    // text (the same message with other content) is another text.
    void whatTheWarmUpClaims()
    {
        HeldPreparations held;
        const ChatMessage first = message(3, ofUnits(BubbleTextPreparation::apartFrom));
        const ChatMessage edited = message(3, ofUnits(BubbleTextPreparation::apartFrom, u'x'));
        const ChatMessage prepared = message(4, ofUnits(BubbleTextPreparation::apartFrom, u'y'));
        BubbleText::prepared(prepared);

        BubbleTextPreparation::Claims claims = BubbleTextPreparation::claim({first, prepared});
        QCOMPARE(BubbleTextPreparation::pendingCount(), 1);
        QVERIFY(BubbleTextPreparation::claim({first}).isEmpty());
        BubbleTextPreparation::Claims again = BubbleTextPreparation::claim({edited});
        QVERIFY(!again.isEmpty());
        QCOMPARE(BubbleTextPreparation::pendingCount(), 2);

        // A bubble of the edited text waits for the edited text's preparation.
        QCoro::Task<BubbleText::Prepared> asked = BubbleTextPreparation::prepared(edited);
        QVERIFY(held.jobs.isEmpty());
        again.fulfil();
        QCOMPARE(QCoro::waitFor(std::move(asked)).box.text, edited.content);
        claims.fulfil();
        QCOMPARE(BubbleTextPreparation::pendingCount(), 0);
    }

    // Two bubbles of one text asked at once: one preparation, both get its result.
    void oneTextIsPreparedOnce()
    {
        HeldPreparations held;
        const ChatMessage longOne = message(5, ofUnits(BubbleTextPreparation::apartFrom));
        QCoro::Task<BubbleText::Prepared> first = BubbleTextPreparation::prepared(longOne);
        QCoro::Task<BubbleText::Prepared> second = BubbleTextPreparation::prepared(longOne);
        QCOMPARE(held.jobs.size(), 1);
        held.runAll();
        QCOMPARE(QCoro::waitFor(std::move(first)), QCoro::waitFor(std::move(second)));
    }
};

QTEST_GUILESS_MAIN(tst_BubbleTextPreparation)
#include "tst_BubbleTextPreparation.moc"
