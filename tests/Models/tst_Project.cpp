#include "Models/JsonDecode.h"
#include "Models/Project.h"
#include "Models/ProjectListResponse.h"
#include "Models/ProjectMember.h"
#include "Models/ProjectMembersResponse.h"

#include <QTest>

namespace {

template <class T>
std::optional<T> decoded(const QString& json)
{
    try {
        return JsonDecode<T>::decode(Json::parseDocument(json.toUtf8()));
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

QString project(const QString& extra)
{
    QString json = QStringLiteral(R"({"id":"p1","slug":"shop","label":"Shop","brief":"Sell mugs","status":"active")");
    if (!extra.isEmpty())
        json += QLatin1Char(',') + extra;
    return json + QLatin1Char('}');
}

} // namespace

class TestProject : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void projectDecoding_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("the five texts alone") << project({}) << true;
        QTest::newRow("an empty brief") << QStringLiteral(R"({"id":"p","slug":"s","label":"l","brief":"","status":"active"})") << true;
        QTest::newRow("no brief") << QStringLiteral(R"({"id":"p","slug":"s","label":"l","status":"active"})") << false;
        QTest::newRow("a null brief") << QStringLiteral(R"({"id":"p","slug":"s","label":"l","brief":null,"status":"active"})") << false;
        QTest::newRow("a whole member count") << project(R"("members_count":3)") << true;
        QTest::newRow("a fractional member count") << project(R"("members_count":3.5)") << false;
        QTest::newRow("a member count as text") << project(R"("members_count":"3")") << false;
        QTest::newRow("a null member count") << project(R"("members_count":null)") << true;
        QTest::newRow("empty settings") << project(R"("settings":{})") << true;
        QTest::newRow("a decimal budget") << project(R"("settings":{"project_budget_usd_month":12.5})") << true;
        QTest::newRow("a budget as text") << project(R"("settings":{"project_budget_usd_month":"12"})") << false;
        QTest::newRow("a notify flag as a number") << project(R"("settings":{"project_notify_email":1})") << false;
        QTest::newRow("a website that is not text") << project(R"("website_url":5)") << false;
        QTest::newRow("keys it does not know") << project(R"("launched_at":"2025-01-01","stats":{"x":1})") << true;
    }
    void projectDecoding()
    {
        QFETCH(QString, json);
        QFETCH(bool, decodes);
        QCOMPARE(bool(decoded<Project>(json)), decodes);
    }

    void projectFields()
    {
        const auto bare = decoded<Project>(project({}));
        QVERIFY(bare && !bare->settings && !bare->membersCount && !bare->websiteUrl && !bare->metricsCurrency);
        const auto full = decoded<Project>(project(R"("members_count":3,"settings":{"staffing_mode":"ask","project_tone":"warm"})"));
        QCOMPARE(full->membersCount, std::optional<qint64>(3));
        QCOMPARE(full->settings->projectStaffing, std::optional<QString>(QStringLiteral("ask")));
        const auto otherTone = decoded<Project>(project(R"("members_count":3,"settings":{"staffing_mode":"ask","project_tone":"dry"})"));
        QVERIFY(!(*full == *otherTone));
    }

    void memberDecoding_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("a team with no members")
            << QStringLiteral(R"({"id":"m","member_kind":"team","note":"","team":{"slug":"s","label":"S","members":[]}})") << true;
        QTest::newRow("a team without a member list")
            << QStringLiteral(R"({"id":"m","member_kind":"team","note":"","team":{"slug":"s","label":"S"}})") << false;
        QTest::newRow("no note") << QStringLiteral(R"({"id":"m","member_kind":"agent","agent":{"id":"a","name":"A"}})") << false;
        QTest::newRow("a null agent and no team") << QStringLiteral(R"({"id":"m","member_kind":"agent","note":"","agent":null})") << true;
        QTest::newRow("a team member without a name")
            << QStringLiteral(R"({"id":"m","member_kind":"team","note":"","team":{"slug":"s","label":"S","members":[{"id":"a"}]}})")
            << false;
        QTest::newRow("stale as text") << QStringLiteral(R"({"id":"m","member_kind":"team","note":"","stale":"yes"})") << false;
    }
    void memberDecoding()
    {
        QFETCH(QString, json);
        QFETCH(bool, decodes);
        QCOMPARE(bool(decoded<ProjectMember>(json)), decodes);
    }

    // The project list and a roster are read whole: one element that cannot be read
    // fails the reply.
    void listsOfProjectsAndMembers()
    {
        const auto list = decoded<ProjectListResponse>(
            QStringLiteral(R"({"projects":[%1,%2]})").arg(project({}), project(R"("members_count":0)")));
        QVERIFY(list);
        QCOMPARE(list->projects.size(), 2);
        QVERIFY(!decoded<ProjectListResponse>(
            QStringLiteral(R"({"projects":[%1,{"id":"p2","slug":"x"},%2]})").arg(project({}), project(R"("members_count":0)"))));
        QVERIFY(!decoded<ProjectListResponse>(QStringLiteral(R"({"items":[]})")));
        QVERIFY(!decoded<ProjectMembersResponse>(
            QStringLiteral(R"({"members":[{"id":"m","member_kind":"agent","note":""},{"id":"n","member_kind":"agent"}]})")));
    }
};

QTEST_GUILESS_MAIN(TestProject)
#include "tst_Project.moc"
