/*
 * Checks how ProjectOverview is read from JSON, written back and cut down to a
 * ProjectMemoryProfile. Reading is lenient about single fields but strict about the outer value: a
 * field of the wrong kind becomes empty, while anything but an object is refused with a
 * DecodeError. A small helper turns that exception into an empty optional so that both outcomes
 * fit one table. The write tests cover the key names, the round trip and the choice of fields for
 * the memory.
 */
#include "Models/Projects/ProjectOverview.h"

#include "Models/Json/JsonDecode.h"

#include <QTest>

namespace {

// Covers parsing and decoding together, so a DecodeError from either one gives nullopt. Other
// exceptions pass through and fail the test.
std::optional<ProjectOverview> decoded(const QByteArray& json)
{
    try {
        return ProjectOverview::fromJson(Json::parseDocument(json));
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

} // namespace

// The profile on its own keys, as the local intake draft keeps it.
class TestProjectOverview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("competitors");
        QTest::addColumn<QString>("presenceChannels");
        QTest::newRow("only a description") << QByteArray(R"({"description":"Mugs"})") << true << "Mugs" << "" << "";
        // One unreadable field costs only itself: the number is dropped to empty text, and the
        // fields on either side of it are still read.
        QTest::newRow("competitors is a number")
            << QByteArray(R"({"description":"Mugs","competitors":3,"presenceChannels":"Instagram"})") << true << "Mugs"
            << "" << "Instagram";
        QTest::newRow("null fields")
            << QByteArray(R"({"description":null,"competitors":null,"presenceChannels":"Instagram"})") << true << ""
            << "" << "Instagram";
        // Values are not converted to text: the array does not give its first entry, and true does
        // not become "true".
        QTest::newRow("fields of other kinds")
            << QByteArray(R"({"description":["Mugs"],"competitors":{"name":"IKEA"},"presenceChannels":true})") << true
            << "" << "" << "";
        // An unknown key is ignored without an error, so the channels stay empty although the
        // object holds a similar key.
        QTest::newRow("snake_case keys are not the profile's")
            << QByteArray(R"({"description":"Mugs","presence_channels":"Instagram"})") << true << "Mugs" << "" << "";
        QTest::newRow("an empty object") << QByteArray("{}") << true << "" << "" << "";
        // The outer value must be an object; an array is not searched for one inside it.
        QTest::newRow("an array") << QByteArray(R"([{"description":"Mugs"}])") << false << "" << "" << "";
        QTest::newRow("a text") << QByteArray(R"("Mugs")") << false << "" << "" << "";
        // Null is accepted as the value of a field but refused as the whole profile.
        QTest::newRow("null") << QByteArray("null") << false << "" << "" << "";
    }
    void decoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(QString, description);
        QFETCH(QString, competitors);
        QFETCH(QString, presenceChannels);
        const auto read = decoded(json);
        // Compared before the value is used, so a refused document ends the row here and is never
        // dereferenced.
        QCOMPARE(read.has_value(), readable);
        if (!read)
            return;
        // The fields without a column keep their defaults, so the comparison also proves that
        // decoding left them empty.
        ProjectOverview expected;
        expected.description = description;
        expected.competitors = competitors;
        expected.presenceChannels = presenceChannels;
        QCOMPARE(*read, expected);
    }

    // Every field is written under its name and reads back as it was, blanks included.
    void encodingWritesAllNineFields()
    {
        // The competitors are left unset on purpose: the checks below expect the key to be written
        // even for an empty field.
        ProjectOverview p;
        p.description = QStringLiteral(" Mugs \n");
        p.productAudience = QStringLiteral("Cafés");
        p.desiredResult = QStringLiteral("50 orders");
        p.constraints = QStringLiteral("No ads");
        p.offerPricing = QStringLiteral("€24");
        p.customerPains = QStringLiteral("Breakage");
        p.marketDemand = QStringLiteral("Growing");
        p.presenceChannels = QStringLiteral("Instagram");
        const QJsonObject json = p.toJson();
        // QJsonObject returns its keys sorted, so this list is alphabetical and says nothing about
        // the order of the fields in the struct.
        QCOMPARE(json.keys(), (QStringList{QStringLiteral("competitors"), QStringLiteral("constraints"),
                                           QStringLiteral("customerPains"), QStringLiteral("description"),
                                           QStringLiteral("desiredResult"), QStringLiteral("marketDemand"),
                                           QStringLiteral("offerPricing"), QStringLiteral("presenceChannels"),
                                           QStringLiteral("productAudience")}));
        // An empty field is written as an empty JSON string, which does not compare equal to null
        // or to a missing key.
        QCOMPARE(json.value(QLatin1String("competitors")), QJsonValue(QString()));
        QCOMPARE(json.value(QLatin1String("offerPricing")), QJsonValue(QStringLiteral("€24")));
        QCOMPARE(ProjectOverview::fromJson(json), p);
    }

    // The project's memory gets the four sections its overview document shows, each from its
    // own field and as written (blanks too); the description and the other four stay here.
    void theMemoryReadsFourSections()
    {
        ProjectOverview p;
        p.description = QStringLiteral("Mugs");
        p.productAudience = QStringLiteral("Cafés");
        p.desiredResult = QStringLiteral("50 orders");
        p.competitors = QStringLiteral("IKEA");
        // Two blanks must arrive in the memory profile as two blanks; trimming is not this step's
        // work.
        p.constraints = QStringLiteral("  ");
        p.offerPricing = QStringLiteral("€24");
        p.customerPains = QStringLiteral("Breakage");
        p.marketDemand = QStringLiteral("Growing");
        p.presenceChannels = QStringLiteral("Instagram");
        // Each of the nine fields has its own value, so a section filled from the wrong field
        // would show.
        QCOMPARE(p.memoryProfile(), (ProjectMemoryProfile{QStringLiteral("Cafés"), QStringLiteral("50 orders"),
                                                          QStringLiteral("IKEA"), QStringLiteral("  ")}));
        // A profile with only a description gives an empty memory profile, so the description does
        // not leak into any section.
        QCOMPARE(ProjectOverview::withDescription(QStringLiteral("Mugs")).memoryProfile(), ProjectMemoryProfile{});
    }
};

QTEST_GUILESS_MAIN(TestProjectOverview)
#include "tst_ProjectOverview.moc"
