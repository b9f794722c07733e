#include "Models/Projects/ProjectIntakePayload.h"
#include "Models/Projects/ProjectIntakeQuestionGroups.h"

#include <QTest>

namespace {

// The reading of a website as the first stage sends it, with or without its token.
enum class Reading { None, WithoutToken, EmptyToken, WithToken };

std::optional<ProjectIntakeSource> reading(Reading kind)
{
    if (kind == Reading::None)
        return std::nullopt;
    ProjectIntakeSource source;
    source.status = QStringLiteral("analyzed");
    source.canonicalUrl = QStringLiteral("https://mugs.example/");
    source.title = QStringLiteral("Mugs");
    source.pages = {QStringLiteral("https://mugs.example/"), QStringLiteral("https://mugs.example/about")};
    source.facts = {QStringLiteral("Ships within the EU.")};
    source.digest = QStringLiteral("A small shop.");
    source.warning = QString();
    if (kind == Reading::EmptyToken)
        source.token = QString();
    if (kind == Reading::WithToken)
        source.token = QStringLiteral("src_7f3a");
    return source;
}

// The reading's payload as the service reads it back.
const QString readingJson = QStringLiteral(
    R"({"status":"analyzed","canonical_url":"https://mugs.example/","title":"Mugs",)"
    R"("pages":["https://mugs.example/","https://mugs.example/about"],"facts":["Ships within the EU."],)"
    R"("digest":"A small shop.","warning":"")");

ProjectOverview profile()
{
    ProjectOverview p;
    p.description = QStringLiteral("  Hand-thrown mugs\n");
    p.productAudience = QStringLiteral("Cafés");
    p.desiredResult = QStringLiteral("First 50 orders");
    p.competitors = QStringLiteral("IKEA");
    p.constraints = QStringLiteral("No ads");
    p.offerPricing = QStringLiteral("€24 a mug");
    p.customerPains = QStringLiteral("Breakage in transit");
    p.marketDemand = QStringLiteral("Growing");
    p.presenceChannels = QStringLiteral("Instagram");
    return p;
}

const QString profileJson = QStringLiteral(
    R"("overview":{"description":"  Hand-thrown mugs\n","product_audience":"Cafés","desired_result":"First 50 orders",)"
    R"("competitors":"IKEA","constraints":"No ads"})");

QList<ProjectIntakeQuestion> numbered(int count)
{
    QList<ProjectIntakeQuestion> out;
    for (int i = 1; i <= count; ++i)
        out.append({QStringLiteral("q%1").arg(i), QStringLiteral("Question %1?").arg(i), {}, std::nullopt});
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Reading)

// The bodies of the intake stages and of the creation, as the service receives them.
class TestProjectIntakePayload : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bodies_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<Reading>("source");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("json");
        const QString mugs = QStringLiteral("Mugs & Co");

        QTest::newRow("questions: texts as given")
            << "questions" << Reading::None << QStringLiteral(" Mugs & Co ")
            << QStringLiteral(R"({"stage":"questions","label":" Mugs & Co ","website_url":"mugs.example",)"
                              R"("description":"Hand-thrown mugs"})");
        QTest::newRow("questions: an empty name is sent as empty text")
            << "questions" << Reading::None << QString()
            << QStringLiteral(R"({"stage":"questions","label":"","website_url":"mugs.example","description":"Hand-thrown mugs"})");

        const QString overviewHead
            = QStringLiteral(R"({"stage":"overview","label":"Mugs & Co","website_url":"mugs.example","description":"Hand-thrown mugs",)");
        const QString answers = QStringLiteral(R"("answers":[{"key":"goal","answer":"Sales"},{"key":"audience","answer":"Cafés"}]})");
        QTest::newRow("overview: no reading sends an empty object")
            << "overview" << Reading::None << mugs << overviewHead + QStringLiteral(R"("source":{},)") + answers;
        QTest::newRow("overview: a reading without a token")
            << "overview" << Reading::WithoutToken << mugs
            << overviewHead + QStringLiteral(R"("source":%1},)").arg(readingJson) + answers;
        QTest::newRow("overview: an empty token is not sent")
            << "overview" << Reading::EmptyToken << mugs
            << overviewHead + QStringLiteral(R"("source":%1},)").arg(readingJson) + answers;
        QTest::newRow("overview: the token goes back unchanged")
            << "overview" << Reading::WithToken << mugs
            << overviewHead + QStringLiteral(R"("source":%1,"token":"src_7f3a"},)").arg(readingJson) + answers;

        const QString createHead = QStringLiteral(R"({"label":"Mugs & Co","brief":"  Hand-thrown mugs\n",)") + profileJson
            + QStringLiteral(R"(,"creation_request_id":"6F1C2A4E-0B7D-4C1A-9E55-0D2B7A9C3E11")");
        QTest::newRow("create: no reading, no evidence") << "create" << Reading::None << mugs << createHead + u'}';
        QTest::newRow("create: a reading without a token is no evidence")
            << "create" << Reading::WithoutToken << mugs << createHead + u'}';
        QTest::newRow("create: nor is one with an empty token")
            << "create" << Reading::EmptyToken << mugs << createHead + u'}';
        QTest::newRow("create: a reading with a token is the site evidence")
            << "create" << Reading::WithToken << mugs
            << createHead + QStringLiteral(R"(,"site_evidence":%1,"token":"src_7f3a"}})").arg(readingJson);
        QTest::newRow("create: an empty name is sent as empty text")
            << "create" << Reading::None << QString()
            << QString(createHead).replace(QStringLiteral(R"("label":"Mugs & Co")"), QStringLiteral(R"("label":"")")) + u'}';
    }
    void bodies()
    {
        QFETCH(QString, request);
        QFETCH(Reading, source);
        QFETCH(QString, label);
        QFETCH(QString, json);
        const QString website = QStringLiteral("mugs.example");
        const QString description = QStringLiteral("Hand-thrown mugs");
        JSONObject body;
        if (request == QLatin1String("questions"))
            body = ProjectIntakePayload::questionsBody(label, website, description);
        else if (request == QLatin1String("overview"))
            body = ProjectIntakePayload::overviewBody(label, website, description, reading(source),
                                                      {{QStringLiteral("goal"), QStringLiteral("Sales")},
                                                       {QStringLiteral("audience"), QStringLiteral("Cafés")}});
        else
            body = ProjectIntakePayload::createBody(label, profile(), QStringLiteral("6F1C2A4E-0B7D-4C1A-9E55-0D2B7A9C3E11"),
                                                    reading(source));
        QCOMPARE(JSONValue(body), JSONValue::parse(json.toUtf8()));
    }

    // Answers go in the order given; none at all is an empty list, not a missing key.
    void overviewBodyWithoutAnswers()
    {
        const JSONObject body = ProjectIntakePayload::overviewBody(QString(), QString(), QString(), std::nullopt, {});
        QCOMPARE(JSONValue(body),
                 JSONValue::parse(R"({"stage":"overview","label":"","website_url":"","description":"","source":{},"answers":[]})"));
    }

    // The drafted sections name the same keys that the document's markers and the
    // service's "needs_input" use.
    void draftedFieldsNameTheWireKeys()
    {
        QStringList wires;
        ProjectOverview written;
        for (const auto& field : ProjectIntakePayload::draftedFields()) {
            wires.append(field.wire);
            written.*field.path = field.wire;
        }
        QCOMPARE(wires, (QStringList{QStringLiteral("description"), QStringLiteral("product_audience"),
                                     QStringLiteral("desired_result"), QStringLiteral("competitors"),
                                     QStringLiteral("constraints")}));
        QCOMPARE(written.productAudience, QStringLiteral("product_audience"));
        QCOMPARE(written.constraints, QStringLiteral("constraints"));
        QVERIFY(written.offerPricing.isEmpty());
    }

    void questionGroups_data()
    {
        QTest::addColumn<int>("questions");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("none") << 0 << QList<int>{};
        QTest::newRow("one") << 1 << QList<int>{1};
        QTest::newRow("three") << 3 << QList<int>{3};
        QTest::newRow("four") << 4 << QList<int>{3, 1};
        QTest::newRow("six") << 6 << QList<int>{3, 3};
        QTest::newRow("seven") << 7 << QList<int>{3, 3, 1};
        QTest::newRow("eight") << 8 << QList<int>{3, 3, 2};
    }
    void questionGroups()
    {
        QFETCH(int, questions);
        QFETCH(QList<int>, sizes);
        const QList<ProjectIntakeQuestion> asked = numbered(questions);
        const auto groups = ProjectIntakeQuestionGroups::split(asked);
        QList<int> got;
        QList<ProjectIntakeQuestion> joined;
        for (const auto& group : groups) {
            got.append(int(group.size()));
            joined.append(group);
        }
        QCOMPARE(got, sizes);
        QCOMPARE(joined, asked);
    }
};

QTEST_GUILESS_MAIN(TestProjectIntakePayload)
#include "tst_ProjectIntakePayload.moc"
