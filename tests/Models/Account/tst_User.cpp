/*
 * Checks how User and AuthResponse are decoded from JSON, how User is encoded back, and how two
 * users compare. Qt Test calls each private slot by itself; a slot with a twin ending in _data
 * runs once for each row the twin adds. JSON text goes through parse() into fromJson(), and a row
 * meant to fail has to end in a DecodeError. The slots share no state, so they can run singly or
 * in another order.
 */
#include "Models/Account/AuthResponse.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Account/User.h"

#include <QJsonDocument>
#include <QTest>

#include <functional>

namespace {
QJsonValue parse(const QByteArray& json)
{
    // Called within the try blocks of the decoding tests, so a DecodeError thrown while parsing
    // would count the same as one thrown by fromJson().
    return Json::parseDocument(json);
}
} // namespace

class TestUser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decoding_data()
    {
        // QFETCH in decoding() finds these columns by name at run time, so names and types have to
        // agree in both places.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<QString>("fullName"); // "<none>" when absent
        QTest::addColumn<int>("verified");     // -1 absent, 0 false, 1 true
        QTest::newRow("all members")
            << QByteArray(R"({"id":"u1","email":"a@b.c","full_name":"Ann","avatar_url":"/a.png","email_verified":true,"auth_provider":"google"})")
            << true << "Ann" << 1;
        QTest::newRow("only required") << QByteArray(R"({"id":"u1","email":"a@b.c"})") << true << "<none>" << -1;
        QTest::newRow("null full_name is absent") << QByteArray(R"({"id":"u1","email":"a@b.c","full_name":null})") << true
                                                  << "<none>" << -1;
        QTest::newRow("unknown keys ignored") << QByteArray(R"({"id":"u1","email":"a@b.c","plan":"pro"})") << true
                                              << "<none>" << -1;
        QTest::newRow("false flag kept") << QByteArray(R"({"id":"u1","email":"a@b.c","email_verified":false})") << true
                                         << "<none>" << 0;
        // In failing rows the last two values are only fillers: the exception leaves the try block
        // before they are compared.
        QTest::newRow("id as number fails") << QByteArray(R"({"id":1,"email":"a@b.c"})") << false << "" << -1;
        QTest::newRow("missing email fails") << QByteArray(R"({"id":"u1"})") << false << "" << -1;
        QTest::newRow("full_name of another type fails") << QByteArray(R"({"id":"u1","email":"a@b.c","full_name":5})")
                                                         << false << "" << -1;
        QTest::newRow("flag as string fails") << QByteArray(R"({"id":"u1","email":"a@b.c","email_verified":"yes"})")
                                              << false << "" << -1;
        QTest::newRow("not an object fails") << QByteArray(R"(["u1"])") << false << "" << -1;
    }
    void decoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QFETCH(QString, fullName);
        QFETCH(int, verified);
        // Both outcomes need a check. A row that decodes by mistake fails at QVERIFY2(decodes),
        // and a row that throws by mistake fails in the catch block, which shows the decoder's own
        // message.
        try {
            const User user = User::fromJson(parse(json));
            QVERIFY2(decodes, "decoded although it should fail");
            QCOMPARE(user.fullName.value_or(QStringLiteral("<none>")), fullName);
            // Folds the optional flag into one int. For "email_verified":false the optional holds
            // a value, so the condition is true and int(false) gives 0; only a missing flag gives
            // -1.
            QCOMPARE(user.emailVerified ? int(*user.emailVerified) : -1, verified);
        } catch (const DecodeError& e) {
            QVERIFY2(!decodes, qPrintable(e.text()));
        }
    }

    void encodingWritesOnlyPresentMembers()
    {
        User user{QStringLiteral("u1"), QStringLiteral("a@b.c"), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
        // The keys are compared as a list, so their order counts as well: email comes before id.
        // The four absent members must leave no key behind, not even one holding null.
        QCOMPARE(user.toJson().keys(), (QStringList{"email", "id"}));
        // False is the telling value here: an encoder that tested the flag itself instead of its
        // presence would drop it, and the round trip below would then compare absent with false.
        user.emailVerified = false;
        user.fullName = QStringLiteral("Ann");
        QCOMPARE(User::fromJson(user.toJson()), user);
    }

    // Each field on its own makes two users differ; an absent field differs from a present
    // empty or false one.
    void equalityComparesEveryField_data()
    {
        // Each row carries its change as a function, which lets one test body serve every field.
        // The lambdas are wrapped explicitly because a row value must have exactly the column's
        // type.
        QTest::addColumn<std::function<void(User&)>>("change");
        QTest::newRow("id") << std::function<void(User&)>([](User& u) { u.id = QStringLiteral("u2"); });
        QTest::newRow("email") << std::function<void(User&)>([](User& u) { u.email = QStringLiteral("x@b.c"); });
        QTest::newRow("full name") << std::function<void(User&)>([](User& u) { u.fullName = QStringLiteral("Ann"); });
        QTest::newRow("full name present but empty")
            << std::function<void(User&)>([](User& u) { u.fullName = QString(); });
        QTest::newRow("avatar") << std::function<void(User&)>([](User& u) { u.avatarUrl = QStringLiteral("/a.png"); });
        QTest::newRow("email verified false against absent")
            << std::function<void(User&)>([](User& u) { u.emailVerified = false; });
        QTest::newRow("auth provider")
            << std::function<void(User&)>([](User& u) { u.authProvider = QStringLiteral("google"); });
    }
    void equalityComparesEveryField()
    {
        QFETCH(std::function<void(User&)>, change);
        // Only the required members are set, so each change to an optional field turns absent into
        // present.
        const User base = User::fromJson(parse(R"({"id":"u1","email":"a@b.c"})"));
        User other = base;
        // Without this check, a comparison that always answered "different" would pass the rest of
        // the test.
        QCOMPARE(other, base);
        change(other);
        // Compared in both directions, so a comparison that looks at only one side's optional
        // fields is caught.
        QVERIFY(!(other == base));
        QVERIFY(!(base == other));
    }

    void authResponse_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("wrapped user") << QByteArray(R"({"user":{"id":"u1","email":"a@b.c"},"token":"x"})") << true;
        QTest::newRow("user at the top level fails") << QByteArray(R"({"id":"u1","email":"a@b.c"})") << false;
        QTest::newRow("null user fails") << QByteArray(R"({"user":null})") << false;
        // An error inside the nested user has to fail the whole reply instead of leaving a
        // half-filled user.
        QTest::newRow("malformed user fails") << QByteArray(R"({"user":{"id":7,"email":"a@b.c"}})") << false;
    }
    void authResponse()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        try {
            const AuthResponse r = AuthResponse::fromJson(parse(json));
            QVERIFY(decodes);
            QCOMPARE(r.user.id, QStringLiteral("u1"));
        } catch (const DecodeError&) {
            QVERIFY(!decodes);
        }
    }
};

// Builds a main() with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestUser)
#include "tst_User.moc"
