/*
 * Checks which kind of content a transcript row is shown as, and the fields that go with that
 * kind. Single messages are tried against the cards in a fixed order (e-mail, memory, phone,
 * payment, live browser view), and what no card takes falls through to the ordinary presentation.
 * Role, metadata and the fallback owner are the inputs, so most data rows change one of them and
 * watch where the message lands. Rows that are not single messages get their kind from the row's
 * own case.
 */
#include "Models/Transcript/ChatRowContent.h"

#include "TranscriptFixtures.h"

#include <QTest>

using namespace Fixtures;
using Kind = ChatRowContent::Kind;

// QTest keeps column values by their meta-type, so the enum must be declared before it can serve
// as a column. The macro has to stand at global scope.
Q_DECLARE_METATYPE(ChatRowContent::Kind)

class TestChatRowContent : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first condition that holds decides; a message that two would take goes to the earlier.
    void singleMessageOrder_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<Kind>("expected");

        const QString assistant = QStringLiteral("assistant");
        const QString step = QStringLiteral("step");
        QTest::newRow("e-mail") << assistant << "{'kind':'email_inbound'}" << Kind::inboundEmail;
        // The role is step because a payment card is given to steps only; with an assistant
        // message the e-mail would have no rival and the order would go untested.
        QTest::newRow("e-mail beats payment") << step << "{'kind':'email_inbound','payment_setup':{'x':1}}"
                                              << Kind::inboundEmail;
        QTest::newRow("memory write") << assistant << "{'kind':'memory_write'}" << Kind::memoryWrite;
        QTest::newRow("memory forget") << assistant << "{'kind':'memory_forget'}" << Kind::memoryWrite;
        QTest::newRow("memory compact") << assistant << "{'kind':'memory_compact'}" << Kind::memoryWrite;
        QTest::newRow("memory promotion") << assistant << "{'kind':'memory_promotion','fact':'Likes tea'}"
                                          << Kind::memoryPromotion;
        // The nested object is enough by itself: with a fact inside, no kind is needed.
        QTest::newRow("promotion object, no kind") << assistant << "{'memory_promotion':{'fact':'Likes tea'}}"
                                                   << Kind::memoryPromotion;
        // A fact of nothing but blanks counts as no fact, and the kind alone does not make a card.
        QTest::newRow("promotion without a fact") << assistant << "{'kind':'memory_promotion','fact':'  '}"
                                                  << Kind::presentation;
        QTest::newRow("memory disagreement") << assistant
                                             << "{'kind':'memory_disagreement','conflicts':[{'key':'k','new_value':'v'}]}"
                                             << Kind::memoryConflict;
        // Both memory cards have all they need here, so this row alone fixes their order.
        QTest::newRow("promotion beats disagreement")
            << assistant
            << "{'kind':'memory_disagreement','conflicts':[{'key':'k','new_value':'v'}],'memory_promotion':{'fact':'f'}}"
            << Kind::memoryPromotion;
        // A disagreement needs at least one conflict to show; an empty list leaves the message to
        // the presentation.
        QTest::newRow("disagreement without entries") << assistant << "{'kind':'memory_disagreement','conflicts':[]}"
                                                      << Kind::presentation;
        // Kinds are compared with their case, here and for the e-mail kind below.
        QTest::newRow("write kind in another case") << assistant << "{'kind':'Memory_Write'}" << Kind::presentation;
        QTest::newRow("memory beats phone") << assistant << "{'kind':'memory_write','phone_verify':{'stage':'x'}}"
                                            << Kind::memoryWrite;
        QTest::newRow("phone") << assistant << "{'phone_verify':{'kind':'phone_verify','hostname':'a.example','stage':'code'}}" << Kind::phoneVerify;
        // A hostname is enough for the phone card: this record has no stage and still wins over
        // the payment.
        QTest::newRow("phone beats payment") << step << "{'phone_verify':{'kind':'phone_verify','hostname':'a.example'},'payment_setup':{}}" << Kind::phoneVerify;
        // Without a hostname the phone record is passed over, and the search goes on to the
        // payment instead of ending there.
        QTest::newRow("phone record without a site") << step << "{'phone_verify':{'kind':'phone_verify'},'payment_setup':{}}"
                                                     << Kind::paymentSetup;
        QTest::newRow("phone not an object") << assistant << "{'phone_verify':'yes'}" << Kind::presentation;
        QTest::newRow("payment on a step") << step << "{'payment_setup':{'suggested':'paddle'}}" << Kind::paymentSetup;
        // A null value counts as absent, whereas the empty object in the next row does not; there
        // it is the role that rules the card out.
        QTest::newRow("payment null") << step << "{'payment_setup':null}" << Kind::presentation;
        QTest::newRow("payment on a reply") << assistant << "{'payment_setup':{}}" << Kind::presentation;
        QTest::newRow("payment beats live") << step
                                            << "{'kind':'browser_view','live_view_url':'https://l.example.com/1',"
                                               "'payment_setup':{}}"
                                            << Kind::paymentSetup;
        QTest::newRow("live") << step << "{'kind':'browser_view','live_view_url':'https://l.example.com/1'}"
                              << Kind::browserLive;
        // Same metadata as the row before, so the role alone makes the difference.
        QTest::newRow("live on a reply") << assistant
                                         << "{'kind':'browser_view','live_view_url':'https://l.example.com/1'}"
                                         << Kind::presentation;
        QTest::newRow("live without address") << step << "{'kind':'browser_view'}" << Kind::presentation;
        // A kind that is not text matches no card, even with a live address at hand.
        QTest::newRow("kind a number") << step << "{'kind':7,'live_view_url':'https://l.example.com/1'}"
                                       << Kind::presentation;
        QTest::newRow("kind an object") << assistant << "{'kind':{'v':'email_inbound'}}" << Kind::presentation;
        QTest::newRow("kind other case") << assistant << "{'kind':'Email_Inbound'}" << Kind::presentation;
        QTest::newRow("plain") << assistant << "" << Kind::presentation;
    }
    void singleMessageOrder()
    {
        QFETCH(QString, role);
        QFETCH(QString, metadata);
        QFETCH(Kind, expected);
        const ChatMessage m = message(5, role, QStringLiteral("Text"), metadata);
        // The phone rows depend on this fallback identifier: the message names no agent of its
        // own, and without an owner there is no phone card.
        const ChatRowContent content = ChatRowContent::of(ChatRowItem::single(m), ChatSurface::solo, QStringLiteral("emp-1"));
        QCOMPARE(content.kind, expected);
        // The presentation is resolved only when no card took the message.
        QCOMPARE(content.presentation.has_value(), expected == Kind::presentation);
    }

    void rowKinds()
    {
        GoalReviewItem review;
        review.runId = QStringLiteral("run-1");
        // The group is a reasoning card even with an empty middle list.
        QCOMPARE(ChatRowContent::of(ChatRowItem::stepGroup(step(1), {}, step(2)), ChatSurface::solo, {}).kind,
                 Kind::reasoningCard);
        QCOMPARE(ChatRowContent::of(ChatRowItem::artifactChips({artifact(1), artifact(2)}), ChatSurface::solo, {}).kind,
                 Kind::artifactChips);
        // A goal review has no content of its own here, although its run identifier is set.
        QCOMPARE(ChatRowContent::of(ChatRowItem::goalReview(review), ChatSurface::solo, {}).kind, Kind::nothing);
    }

    void liveFields()
    {
        // The number under expires_at is deliberate: it shows that a value of the wrong type drops
        // that one field while the card and both addresses stay.
        const ChatMessage m = step(3, QStringLiteral("{'kind':'browser_view','live_view_url':'https://l.example.com/v',"
                                                     "'start_url':'https://shop.example.com','expires_at':5}"));
        const ChatRowContent content = ChatRowContent::ofMessage(m, ChatSurface::solo, {});
        QCOMPARE(content.liveURL, QStringLiteral("https://l.example.com/v"));
        QCOMPARE(content.startURL, std::optional<QString>(QStringLiteral("https://shop.example.com")));
        QCOMPARE(content.expiresAt, std::nullopt); // not a text: absent
    }

    void phoneOwner_data()
    {
        QTest::addColumn<QString>("agentID"); // "-" for none
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("expected"); // "-" for none

        QTest::newRow("own id") << "emp-7" << "emp-1" << "emp-7";
        // The escape is a tab, so the text is a space, a tab, "emp-7" and a space; both ends are
        // trimmed.
        QTest::newRow("own id trimmed") << " \temp-7 " << "" << "emp-7";
        QTest::newRow("only spaces falls back") << "   " << "emp-1" << "emp-1";
        // Only the message's own identifier is trimmed: the fallback comes back with its blanks.
        QTest::newRow("fallback unchanged") << "-" << " emp-1 " << " emp-1 ";
        QTest::newRow("none") << "-" << "" << "-";
        // Blanks count as no identifier and an empty fallback as no fallback, so nobody owns the
        // message.
        QTest::newRow("spaces and empty fallback") << "  " << "" << "-";
    }
    void phoneOwner()
    {
        QFETCH(QString, agentID);
        QFETCH(QString, fallback);
        QFETCH(QString, expected);
        ChatMessage m = message(9, QStringLiteral("assistant"), QStringLiteral("Code?"), QStringLiteral("{'phone_verify':{'kind':'phone_verify','hostname':'a.example'}}"));
        // For "-" the field stays as the fixture left it, which stands for a message without an
        // agent.
        if (agentID != QLatin1String("-"))
            m.agentID = agentID;
        const std::optional<QString> owner = ChatRowContent::phoneVerifyOwner(m, fallback);
        QCOMPARE(owner.value_or(QStringLiteral("-")), expected);
        // Without an owner the message is no phone card and goes on to the later orders.
        const ChatRowContent content = ChatRowContent::ofMessage(m, ChatSurface::solo, fallback);
        // The role is assistant, so neither the payment nor the live card can take the message
        // once the phone card has declined it.
        QCOMPARE(content.kind, owner ? Kind::phoneVerify : Kind::presentation);
        QCOMPARE(content.phoneOwner, owner.value_or(QString()));
    }
};

QTEST_GUILESS_MAIN(TestChatRowContent)
#include "tst_ChatRowContent.moc"
