#include "Models/Projects/ProjectIntakeDraft.h"

#include "Models/Json/JsonDecode.h"

#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

namespace {

// A wizard left on the questions step, with a reading, answers and an edited profile.
ProjectIntakeDraft questionsDraft()
{
    ProjectIntakeDraft d;
    d.updatedAt = QDateTime(QDate(2001, 1, 2), QTime(0, 0, 0, 500), QTimeZone::utc());
    d.step = QStringLiteral("questions");
    d.label = QStringLiteral("Mugs & Co");
    d.website = QStringLiteral("mugs.example");
    d.description = QStringLiteral("Hand-thrown mugs");
    d.links = QStringLiteral("https://a.example\nhttps://b.example");
    ProjectIntakeSource source;
    source.status = QStringLiteral("analyzed");
    source.canonicalUrl = QStringLiteral("https://mugs.example/");
    source.title = QStringLiteral("Mugs");
    source.pages = {QStringLiteral("https://mugs.example/")};
    source.facts = {QStringLiteral("Ships within the EU.")};
    source.digest = QStringLiteral("A small shop.");
    source.token = QStringLiteral("src_7f3a");
    d.source = source;
    d.questions = {{QStringLiteral("goal"), QStringLiteral("What first?"), {QStringLiteral("Sales")}, QStringLiteral("One.")},
                   {QStringLiteral("audience"), QStringLiteral("Who buys?"), {}, std::nullopt}};
    d.questionGroup = 1;
    d.answers = {{QStringLiteral("goal"), QStringLiteral("Sales")}, {QStringLiteral("gone"), QString()}};
    ProjectOverview overview;
    overview.description = QStringLiteral("Hand-thrown mugs");
    overview.competitors = QStringLiteral("IKEA");
    d.overview = overview;
    d.needsInput = {QStringLiteral("constraints"), QStringLiteral("competitors")};
    d.dirtyFields = {QStringLiteral("competitors"), QStringLiteral("description")};
    d.creationRequestID = QStringLiteral("6F1C2A4E-0B7D-4C1A-9E55-0D2B7A9C3E11");
    return d;
}

QJsonObject written()
{
    return questionsDraft().toJson();
}

std::optional<ProjectIntakeDraft> decoded(const QJsonValue& json)
{
    try {
        return ProjectIntakeDraft::fromJson(json);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

QJsonObject with(QJsonObject o, const QString& key, const QJsonValue& value)
{
    o.insert(key, value);
    return o;
}

QJsonObject without(QJsonObject o, const QString& key)
{
    o.remove(key);
    return o;
}

} // namespace

Q_DECLARE_METATYPE(ProjectIntakeStep)

// The unfinished wizard as the user's preferences keep it.
class TestProjectIntakeDraft : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The draft's keys are its field names; the reading keeps the service's keys and the
    // profile its own; the time is seconds since 2001-01-01 UTC.
    void writtenKeys()
    {
        const QJsonObject json = written();
        QCOMPARE(json.keys(),
                 (QStringList{QStringLiteral("answers"), QStringLiteral("creationRequestID"), QStringLiteral("description"),
                              QStringLiteral("dirtyFields"), QStringLiteral("label"), QStringLiteral("links"),
                              QStringLiteral("needsInput"), QStringLiteral("overview"), QStringLiteral("questionGroup"),
                              QStringLiteral("questions"), QStringLiteral("schemaVersion"), QStringLiteral("source"),
                              QStringLiteral("step"), QStringLiteral("updatedAt"), QStringLiteral("website")}));
        QCOMPARE(json.value(QLatin1String("updatedAt")), QJsonValue(86400.5));
        QCOMPARE(json.value(QLatin1String("schemaVersion")), QJsonValue(1));
        QCOMPARE(json.value(QLatin1String("creationRequestID")), QJsonValue(QStringLiteral("6F1C2A4E-0B7D-4C1A-9E55-0D2B7A9C3E11")));
        const QJsonObject source = json.value(QLatin1String("source")).toObject();
        QCOMPARE(source.value(QLatin1String("canonical_url")), QJsonValue(QStringLiteral("https://mugs.example/")));
        QCOMPARE(source.value(QLatin1String("token")), QJsonValue(QStringLiteral("src_7f3a")));
        const QJsonObject overview = json.value(QLatin1String("overview")).toObject();
        QCOMPARE(overview.value(QLatin1String("competitors")), QJsonValue(QStringLiteral("IKEA")));
        QVERIFY(overview.contains(QLatin1String("presenceChannels")));
        QCOMPARE(json.value(QLatin1String("answers")).toObject(),
                 (QJsonObject{{QStringLiteral("goal"), QStringLiteral("Sales")}, {QStringLiteral("gone"), QString()}}));
        QCOMPARE(json.value(QLatin1String("questions")).toArray().at(1).toObject().keys(),
                 (QStringList{QStringLiteral("key"), QStringLiteral("options"), QStringLiteral("question")}));
        QCOMPARE(json.value(QLatin1String("needsInput")), QJsonValue(QJsonArray{QStringLiteral("constraints"), QStringLiteral("competitors")}));
        const QJsonArray dirty = json.value(QLatin1String("dirtyFields")).toArray();
        QCOMPARE(QSet<QString>({dirty.at(0).toString(), dirty.at(1).toString()}), questionsDraft().dirtyFields);

        ProjectIntakeDraft bare = questionsDraft();
        bare.source.reset();
        bare.overview.reset();
        QVERIFY(!bare.toJson().contains(QLatin1String("source")));
        QVERIFY(!bare.toJson().contains(QLatin1String("overview")));
    }

    // What is written reads back as the same draft, through the stored text too.
    void readsBackWhatWasWritten()
    {
        const QByteArray text = QJsonDocument(written()).toJson(QJsonDocument::Compact);
        QCOMPARE(decoded(Json::parseDocument(text)), std::optional<ProjectIntakeDraft>(questionsDraft()));
        ProjectIntakeDraft before1970 = questionsDraft();
        before1970.updatedAt = QDateTime(QDate(1969, 7, 20), QTime(20, 17, 40, 125), QTimeZone::utc());
        QCOMPARE(decoded(before1970.toJson()), std::optional<ProjectIntakeDraft>(before1970));
    }

    void strictReading_data()
    {
        QTest::addColumn<QJsonValue>("json");
        QTest::addColumn<bool>("readable");
        const QJsonObject draft = written();
        for (const QString& key : draft.keys()) {
            const bool optional = key == QLatin1String("source") || key == QLatin1String("overview");
            QTest::addRow("without %s", qPrintable(key)) << QJsonValue(without(draft, key)) << optional;
        }
        QTest::newRow("a null source is none") << QJsonValue(with(draft, QStringLiteral("source"), QJsonValue::Null)) << true;
        QTest::newRow("a null profile is none") << QJsonValue(with(draft, QStringLiteral("overview"), QJsonValue::Null)) << true;
        QTest::newRow("a profile that is not an object")
            << QJsonValue(with(draft, QStringLiteral("overview"), QStringLiteral("Mugs"))) << false;
        QTest::newRow("a profile that lacks fields reads")
            << QJsonValue(with(draft, QStringLiteral("overview"), QJsonObject{{QStringLiteral("competitors"), 3}})) << true;
        QTest::newRow("a reading that lacks its warning")
            << QJsonValue(with(draft, QStringLiteral("source"),
                               without(draft.value(QLatin1String("source")).toObject(), QStringLiteral("warning"))))
            << false;
        QTest::newRow("a question without options")
            << QJsonValue(with(draft, QStringLiteral("questions"),
                               QJsonArray{QJsonObject{{QStringLiteral("key"), QStringLiteral("goal")},
                                                      {QStringLiteral("question"), QStringLiteral("What first?")}}}))
            << false;
        QTest::newRow("the version as text") << QJsonValue(with(draft, QStringLiteral("schemaVersion"), QStringLiteral("1")))
                                             << false;
        QTest::newRow("a version with a fraction") << QJsonValue(with(draft, QStringLiteral("schemaVersion"), 1.5)) << false;
        QTest::newRow("a time as text")
            << QJsonValue(with(draft, QStringLiteral("updatedAt"), QStringLiteral("2024-05-01T10:00:00Z"))) << false;
        QTest::newRow("a time past any calendar") << QJsonValue(with(draft, QStringLiteral("updatedAt"), 1e300)) << false;
        QTest::newRow("a group index past int")
            << QJsonValue(with(draft, QStringLiteral("questionGroup"), 4294967296.0)) << false;
        QTest::newRow("an answer that is not text")
            << QJsonValue(with(draft, QStringLiteral("answers"), QJsonObject{{QStringLiteral("goal"), 3}})) << false;
        QTest::newRow("answers as a list")
            << QJsonValue(with(draft, QStringLiteral("answers"), QJsonArray{QStringLiteral("Sales")})) << false;
        QTest::newRow("edited fields holding a number")
            << QJsonValue(with(draft, QStringLiteral("dirtyFields"), QJsonArray{QStringLiteral("competitors"), 1})) << false;
        QTest::newRow("a null name") << QJsonValue(with(draft, QStringLiteral("label"), QJsonValue::Null)) << false;
        QTest::newRow("an array") << QJsonValue(QJsonArray{draft}) << false;
    }
    void strictReading()
    {
        QFETCH(QJsonValue, json);
        QFETCH(bool, readable);
        QCOMPARE(decoded(json).has_value(), readable);
    }

    // A restored wizard never opens on the people step, nor on a step it does not know.
    void restoredStep_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<ProjectIntakeStep>("restored");
        QTest::newRow("about") << "about" << ProjectIntakeStep::About;
        QTest::newRow("questions") << "questions" << ProjectIntakeStep::Questions;
        QTest::newRow("review") << "review" << ProjectIntakeStep::Review;
        QTest::newRow("people") << "people" << ProjectIntakeStep::About;
        QTest::newRow("another case") << "Review" << ProjectIntakeStep::About;
        QTest::newRow("an unknown word") << "working" << ProjectIntakeStep::About;
        QTest::newRow("empty") << "" << ProjectIntakeStep::About;
    }
    void restoredStep()
    {
        QFETCH(QString, step);
        QFETCH(ProjectIntakeStep, restored);
        ProjectIntakeDraft d = questionsDraft();
        d.step = step;
        QCOMPARE(d.restoredStep(), restored);
        if (restored != ProjectIntakeStep::About || step == QLatin1String("about"))
            QCOMPARE(ProjectIntakeSteps::rawValue(restored), step);
    }

    // The profile comes back as stored, missing fields empty; without one, the wizard gets
    // a profile of the draft's description alone.
    void restoredProfile()
    {
        const auto partial = decoded(with(written(), QStringLiteral("overview"),
                                          QJsonObject{{QStringLiteral("competitors"), QStringLiteral("IKEA")}}));
        QVERIFY(partial);
        ProjectOverview competitorsOnly;
        competitorsOnly.competitors = QStringLiteral("IKEA");
        QCOMPARE(partial->restoredOverview(), competitorsOnly);

        const auto none = decoded(without(written(), QStringLiteral("overview")));
        QVERIFY(none);
        QCOMPARE(none->restoredOverview(), ProjectOverview::withDescription(QStringLiteral("Hand-thrown mugs")));
    }
};

QTEST_GUILESS_MAIN(TestProjectIntakeDraft)
#include "tst_ProjectIntakeDraft.moc"
