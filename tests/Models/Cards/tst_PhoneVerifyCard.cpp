/*
 * Checks PhoneVerifyCard in two halves: how from reads the phone_verify object, and what the card
 * then derives from its fields. The parsing rows build expected cards from a shared minimal one
 * and compare whole optionals. The text and expiry tests skip parsing and fill a card directly, so
 * they depend on stage, state, masked number and expiry alone. The time is passed in as an
 * argument, which keeps the minute counts independent of the clock.
 */
#include "Models/Cards/PhoneVerifyCard.h"

#include "TranscriptFixtures.h"

#include <QTest>

// Both optionals serve as column types below. The declarations must stay outside the unnamed
// namespace, because they specialise a Qt template.
Q_DECLARE_METATYPE(std::optional<PhoneVerifyCard>)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

using Stage = PhoneVerifyCard::Stage;

// Takes the member's raw value, not only its contents, so a row can also pass something that is
// not an object.
std::optional<PhoneVerifyCard> read(const QString& object)
{
    return PhoneVerifyCard::from(MessageMetadata{Fixtures::json("{'phone_verify':" + object + "}")});
}

// Sets only the fields the wording depends on; the rest keep their defaults. The fixed host name
// reappears in the expected texts of texts_data.
PhoneVerifyCard card(Stage stage, const QString& state = {}, const QString& masked = {})
{
    PhoneVerifyCard c;
    c.hostname = QStringLiteral("shop.example");
    c.stage = stage;
    c.state = state;
    c.maskedPhone = masked;
    return c;
}

} // namespace

class TestPhoneVerifyCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void from_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<std::optional<PhoneVerifyCard>>("expected");
        const std::optional<PhoneVerifyCard> none;
        QTest::newRow("not an object") << "'x'" << none;
        QTest::newRow("empty object") << "{}" << none;
        QTest::newRow("no kind") << "{'hostname':'a.example'}" << none;
        QTest::newRow("other kind") << "{'kind':'phone','hostname':'a.example'}" << none;
        // A host name of spaces and a line break is empty after trimming, and without a host name
        // there is no card.
        QTest::newRow("blank hostname") << "{'kind':'phone_verify','hostname':' \\n '}" << none;
        QTest::newRow("hostname not text") << "{'kind':'phone_verify','hostname':5}" << none;

        // Only the host name is set, so this row requires from to leave the other fields at the
        // struct's own defaults. The cards below are copies with just the differing fields
        // changed.
        PhoneVerifyCard minimal;
        minimal.hostname = QStringLiteral("a.example");
        QTest::newRow("defaults, hostname trimmed") << "{'kind':'phone_verify','hostname':'  a.example\\n'}"
                                                   << std::optional(minimal);
        // An unknown stage does not reject the card; the default stage remains. The wire name is
        // birth_date, although the enumerator is spelled birthDate.
        PhoneVerifyCard camel = minimal;
        QTest::newRow("birthDate is not the wire name")
            << "{'kind':'phone_verify','hostname':'a.example','stage':'birthDate'}" << std::optional(camel);
        PhoneVerifyCard birth = minimal;
        birth.stage = Stage::birthDate;
        // Anything but a boolean is ignored, so the text 'no' still leaves resending allowed.
        birth.canResend = true;
        QTest::newRow("birth date, can_resend not a boolean")
            << "{'kind':'phone_verify','hostname':'a.example','stage':'birth_date','can_resend':'no'}"
            << std::optional(birth);
        PhoneVerifyCard full = minimal;
        full.stage = Stage::code;
        full.state = QStringLiteral("code_sent");
        full.maskedPhone = QStringLiteral("+1 ••• 42");
        // The expiry is kept as the text received; it is only interpreted as a time in
        // minutesLeft.
        full.codeExpiresAt = QStringLiteral("2026-01-01T10:00:00Z");
        full.attemptsLeft = 2;
        full.canResend = false;
        QTest::newRow("every member, attempts truncated")
            << "{'kind':'phone_verify','hostname':'a.example','stage':'code','state':'code_sent',"
               "'masked_phone':'+1 ••• 42','code_expires_at':'2026-01-01T10:00:00Z','attempts_left':2.9,"
               "'can_resend':false}"
            << std::optional(full);
        PhoneVerifyCard negative = minimal;
        // Truncation goes toward zero, so -1.7 becomes -1 and not -2, and a negative count is not
        // raised to 0. The numeric masked_phone in the same row is ignored.
        negative.attemptsLeft = -1;
        QTest::newRow("negative attempts toward zero")
            << "{'kind':'phone_verify','hostname':'a.example','attempts_left':-1.7,'masked_phone':3}"
            << std::optional(negative);
        PhoneVerifyCard huge = minimal;
        // 1e300 does not fit in a qint64 and is clamped to the largest value.
        huge.attemptsLeft = std::numeric_limits<qint64>::max();
        QTest::newRow("attempts past the range") << "{'kind':'phone_verify','hostname':'a.example','attempts_left':1e300}"
                                                 << std::optional(huge);
    }
    void from()
    {
        QFETCH(QString, object);
        QTEST(read(object), "expected");
    }

    void texts_data()
    {
        // Passed as int and cast back to Stage in the test, which spares the enum its own metatype
        // declaration.
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("masked");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("problem");
        // Shared by the phone and code stages; the birth date stage speaks of a date instead.
        const QString number = QStringLiteral("Only shop.example gets this number.");
        QTest::newRow("phone") << int(Stage::phone) << "" << "" << true << "Phone number needed"
                               << "shop.example asks for a phone number." << number
                               << "Enter the number with the country code.";
        QTest::newRow("code, masked") << int(Stage::code) << "code_sent" << "+1 ••• 42" << true << "Code from the SMS"
                                      << "shop.example texted a code to +1 ••• 42." << number
                                      << "Enter the digits from the SMS.";
        // Without a masked number the subtitle shows three dots, so the sentence is never left
        // with a gap.
        QTest::newRow("code, no number") << int(Stage::code) << "" << "" << true << "Code from the SMS"
                                         << "shop.example texted a code to \u00B7\u00B7\u00B7." << number
                                         << "Enter the digits from the SMS.";
        // A state such as waiting changes nothing: the card stays open and the title still comes
        // from the stage.
        QTest::newRow("birth date") << int(Stage::birthDate) << "waiting" << "" << true << "Date of birth needed"
                                    << "shop.example asks to confirm your age." << "Only shop.example gets this date."
                                    << "Enter the date as YYYY-MM-DD.";
        // A finished state replaces the title and closes the card, while subtitle, note and
        // problem text still follow the stage.
        QTest::newRow("verified") << int(Stage::code) << "verified" << "" << false << "Phone confirmed"
                                  << "shop.example texted a code to \u00B7\u00B7\u00B7." << number
                                  << "Enter the digits from the SMS.";
        QTest::newRow("failed") << int(Stage::birthDate) << "failed" << "" << false
                                << "Cancelled \u2014 the agent will not use your phone here."
                                << "shop.example asks to confirm your age." << "Only shop.example gets this date."
                                << "Enter the date as YYYY-MM-DD.";
    }
    void texts()
    {
        QFETCH(int, stage);
        QFETCH(QString, state);
        QFETCH(QString, masked);
        const PhoneVerifyCard c = card(Stage(stage), state, masked);
        QTEST(c.isOpen(), "open");
        QTEST(c.title(), "title");
        QTEST(c.subtitle(), "subtitle");
        QTEST(c.note(), "note");
        // The argument is the user's entry. One made up of whitespace yields the stage's message;
        // value_or turns a missing message into empty text, which then fails against the expected
        // one.
        QTEST(c.problem(QStringLiteral(" \n\t")).value_or(QString()), "problem");
        // In each stage listed, "x" passes although it is no phone number, code or date, so
        // problem objects to blank input and leaves the format alone.
        QCOMPARE(c.problem(QStringLiteral("x")), std::nullopt);
    }

    // Rounded up to whole minutes, never below 0, only for a readable expiry in the code stage.
    void minutesLeft_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("expires");
        QTest::addColumn<std::optional<qint64>>("minutes");
        // Rows are measured against 10:00:00 UTC, the time passed in by the test. Thirty seconds
        // past expiry gives 0, not a negative number.
        QTest::newRow("expired 30 s ago") << int(Stage::code) << "2026-01-01T09:59:30Z" << std::optional<qint64>(0);
        QTest::newRow("in 10 s") << int(Stage::code) << "2026-01-01T10:00:10Z" << std::optional<qint64>(1);
        QTest::newRow("exactly now") << int(Stage::code) << "2026-01-01T10:00:00Z" << std::optional<qint64>(0);
        QTest::newRow("in 5 min exactly") << int(Stage::code) << "2026-01-01T10:05:00Z" << std::optional<qint64>(5);
        // 300001 ms is just over five minutes and rounds up to 6, so milliseconds must not be cut
        // off before rounding.
        QTest::newRow("in 5 min 1 ms") << int(Stage::code) << "2026-01-01T10:05:00.001Z" << std::optional<qint64>(6);
        // 11:02 at +01:00 is 10:02 UTC, hence 2 minutes; ignoring the offset would give 62.
        QTest::newRow("offset") << int(Stage::code) << "2026-01-01T11:02:00+01:00" << std::optional<qint64>(2);
        QTest::newRow("unreadable") << int(Stage::code) << "soon" << std::optional<qint64>();
        QTest::newRow("empty") << int(Stage::code) << "" << std::optional<qint64>();
        // The expiry is readable here, so the empty result comes from the stage alone. It differs
        // from 0, which means an expired code.
        QTest::newRow("phone stage") << int(Stage::phone) << "2026-01-01T10:05:00Z" << std::optional<qint64>();
    }
    void minutesLeft()
    {
        QFETCH(int, stage);
        QFETCH(QString, expires);
        PhoneVerifyCard c = card(Stage(stage));
        // Set separately because the card helper takes no expiry.
        c.codeExpiresAt = expires;
        QTEST(c.minutesLeft(QDateTime(QDate(2026, 1, 1), QTime(10, 0), Qt::UTC)), "minutes");
    }
};

QTEST_APPLESS_MAIN(TestPhoneVerifyCard)
#include "tst_PhoneVerifyCard.moc"
