/*
 * Checks two pure functions of the phone verification service: the body built for a card's answer,
 * and the text shown when sending it fails. No server or client is involved; each row calls the
 * function directly and compares its result. The body rows start from the fields common to every
 * answer and add what the stage, action, team and language should contribute. The message rows
 * wrap a text in different exception types, to show that both the type and the text decide.
 */
#include "Services/Cards/PhoneVerifyService.h"

#include "Core/Foundation/APIError.h"

#include <QTest>

// The expected bodies are stored as whole objects in a test column, which requires the metatype.
Q_DECLARE_METATYPE(JSONObject)

namespace {

using Stage = PhoneVerifyCard::Stage;

// The hostname is fixed, so among the card's fields only the stage differs between rows.
PhoneVerifyCard card(Stage stage)
{
    PhoneVerifyCard c;
    c.hostname = QStringLiteral("shop.example");
    c.stage = stage;
    return c;
}

JSONObject base(const QString& action)
{
    return {{QStringLiteral("hostname"), QStringLiteral("shop.example")},
            {QStringLiteral("agent_id"), QStringLiteral("emp-1")},
            {QStringLiteral("action"), action}};
}

// The object is taken by value, so calls can be nested and the shared `date` below stays unchanged
// when each row adds its own order.
JSONObject with(JSONObject object, const QString& key, const QString& value)
{
    object.insert(key, value);
    return object;
}

} // namespace

class TestPhoneVerifyService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only the stage's own answer carries its value (trimmed) and, for a date, the order of
    // the user's language; a resend or refusal carries none of it.
    void body_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("team");
        QTest::addColumn<JSONObject>("expected");
        QTest::newRow("number") << int(Stage::phone) << "save_phone" << "en_US" << ""
                                << with(base("save_phone"), "phone", "+1 555 0100");
        // Every row submits the same typed text, so the code here looks like a phone number. What
        // matters is the key it is filed under.
        QTest::newRow("code in a team") << int(Stage::code) << "submit_code" << "en_US" << "growth"
                                        << with(with(base("submit_code"), "code", "+1 555 0100"), "team_slug", "growth");
        QTest::newRow("resend") << int(Stage::code) << "resend" << "en_US" << "" << base("resend");
        // The team is part of the address, not of the answer, so a refusal keeps it while the date
        // and its order are left out.
        QTest::newRow("refusal in a team") << int(Stage::birthDate) << "cancel" << "de_DE" << "growth"
                                           << with(base("cancel"), "team_slug", "growth");
        // The card waits for a code but the action belongs to the phone stage. The action is still
        // sent, without the typed value.
        QTest::newRow("answer for another stage") << int(Stage::code) << "save_phone" << "en_US" << ""
                                                  << base("save_phone");
        const JSONObject date = with(base("save_birth_date"), "birth_date", "+1 555 0100");
        // The language decides, not the country: en_GB gives "mdy" although dates in Britain start
        // with the day. The "C" locale, which has no language, gives "mdy" too.
        QTest::newRow("date, English") << int(Stage::birthDate) << "save_birth_date" << "en_GB" << ""
                                       << with(date, "date_order", "mdy");
        QTest::newRow("date, German") << int(Stage::birthDate) << "save_birth_date" << "de_DE" << ""
                                      << with(date, "date_order", "dmy");
        QTest::newRow("date, no language") << int(Stage::birthDate) << "save_birth_date" << "C" << ""
                                           << with(date, "date_order", "mdy");
    }
    void body()
    {
        QFETCH(int, stage);
        QFETCH(QString, action);
        QFETCH(QString, locale);
        QFETCH(QString, team);
        // A row without a team passes an optional that holds an empty string, not an empty
        // optional. The expected bodies then show that an empty slug adds no "team_slug".
        const std::optional<QString> slug = team.isEmpty() ? std::optional<QString>(QString()) : std::optional(team);
        // The blanks before the text and the line break after it must be gone in the expected "+1
        // 555 0100".
        QTEST(PhoneVerifyService::submitBody(card(Stage(stage)), QStringLiteral("emp-1"), action,
                                             QStringLiteral("  +1 555 0100\n"), slug, QLocale(locale)),
              "expected");
    }

    // The markers select their texts anywhere in a server error's message, "bad_phone"
    // first; other failures get the general text whatever the stage.
    void message_data()
    {
        QTest::addColumn<int>("kind"); // 0 server, 1 transport, 2 other
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString phone = QStringLiteral("Enter the number with the country code.");
        const QString code = QStringLiteral("Enter the digits from the SMS.");
        const QString general = QStringLiteral("Could not pass that on. Try again.");
        QTest::newRow("bad_phone") << 0 << "bad_phone: not a number" << phone;
        QTest::newRow("bad_code inside") << 0 << "site says bad_code here" << code;
        // "bad_code" stands first in the text, yet the phone text is expected: the order of the
        // checks counts, not the position.
        QTest::newRow("both") << 0 << "bad_code and bad_phone" << phone;
        QTest::newRow("other server text") << 0 << "The site is down" << general;
        QTest::newRow("marker in a transport error") << 1 << "bad_phone" << general;
        QTest::newRow("not an APIError") << 2 << "bad_code" << general;
    }
    void message()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        std::exception_ptr failure;
        if (kind == 0)
            failure = std::make_exception_ptr(APIError::server(400, text));
        else if (kind == 1)
            failure = std::make_exception_ptr(APIError::transport(text));
        else
            failure = std::make_exception_ptr(std::runtime_error(text.toStdString()));
        // Each row runs for all three stages with one expected text, so a message that depended on
        // the stage would fail.
        for (const Stage stage : {Stage::phone, Stage::code, Stage::birthDate})
            QTEST(PhoneVerifyService::message(failure, stage), "expected");
    }
};

// Nothing here needs an event loop, so no application object is created.
QTEST_APPLESS_MAIN(TestPhoneVerifyService)
#include "tst_PhoneVerifyService.moc"
