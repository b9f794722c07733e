// The review's digest of a generated worker: run modes by trigger and interval (a text
// interval passed over, fractions truncated, the type compared exactly, intervals past 64
// bits), the event sentence, which of two profile keys is read, skill ids that keep the
// positions of skipped elements, web sources only, a service's detail, the tiles' singular
// at exactly one, and an empty draft.

#include "Models/Workers/WorkerReviewSnapshot.h"

#include <QTest>

#include <cmath>

namespace {

// JSON written with single quotes (a raw string holding two slashes hides the test from
// the code generator).
QByteArray j(const char* json)
{
    return QByteArray(json).replace('\'', '"');
}

JSONObject draftOf(const QByteArray& json)
{
    return *JSONValue::parse(json).objectValue();
}

WorkerReviewSnapshot snapshotOf(const QByteArray& json, std::optional<JSONValue::Array> playbook = JSONValue::Array())
{
    return WorkerReviewSnapshot(draftOf(json), playbook);
}

QStringList valuesOf(const WorkerReviewSnapshot& snapshot)
{
    QStringList values;
    for (const WorkerReviewSnapshot::Summary& entry : snapshot.summary())
        values << entry.value;
    return values;
}

} // namespace

class TestWorkerReviewSnapshot : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runModes_data()
    {
        QTest::addColumn<QByteArray>("draft");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("detail");
        const auto schedule = [](const char* interval) {
            return QByteArray(j("{'trigger': {'type': 'schedule', 'intervalMinutes': ")) + interval + "}}";
        };
        QTest::newRow("2880") << schedule("2880") << "Every 2 days" << "Runs automatically every 2 days.";
        QTest::newRow("1440") << schedule("1440") << "Daily" << "Runs automatically daily.";
        QTest::newRow("60") << schedule("60") << "Hourly" << "Runs automatically hourly.";
        QTest::newRow("90") << schedule("90") << "Every 90 min" << "Runs automatically every 90 min.";
        QTest::newRow("180") << schedule("180") << "Every 3 hours" << "Runs automatically every 3 hours.";
        QTest::newRow("1500: whole hours, not days") << schedule("1500") << "Every 25 hours"
                                                     << "Runs automatically every 25 hours.";
        QTest::newRow("0.5 truncates to 0") << schedule("0.5") << "Every 0 min" << "Runs automatically every 0 min.";
        QTest::newRow("100.7") << schedule("100.7") << "Every 100 min" << "Runs automatically every 100 min.";
        QTest::newRow("1440.9 is a day") << schedule("1440.9") << "Daily" << "Runs automatically daily.";
        QTest::newRow("zero") << schedule("0") << "Scheduled" << "Runs automatically scheduled.";
        QTest::newRow("negative") << schedule("-30") << "Scheduled" << "Runs automatically scheduled.";
        QTest::newRow("a text interval") << schedule("\"1440\"") << "Scheduled" << "Runs automatically scheduled.";
        QTest::newRow("no interval") << QByteArray(j("{'trigger': {'type': 'schedule'}}")) << "Scheduled"
                                     << "Runs automatically scheduled.";
        QTest::newRow("a text interval is passed over for the next key")
            << QByteArray(j("{'trigger': {'type': 'schedule', 'intervalMinutes': 'x', 'interval_minutes': 60}}"))
            << "Hourly" << "Runs automatically hourly.";
        QTest::newRow("the draft's interval and trigger_type")
            << QByteArray(j("{'trigger_type': 'schedule', 'schedule_interval_minutes': 4320}")) << "Every 3 days"
            << "Runs automatically every 3 days.";
        QTest::newRow("the trigger's type before trigger_type")
            << QByteArray(j("{'trigger': {'type': 'webhook'}, 'trigger_type': 'schedule'}")) << "Webhook"
            << "Starts when its webhook receives a request.";
        QTest::newRow("Schedule is not schedule") << QByteArray(j("{'trigger': {'type': 'Schedule', 'intervalMinutes': 60}}"))
                                                  << "Manual" << "Runs when you ask for it in chat or press Run.";
        QTest::newRow("2^63 minutes") << schedule("9223372036854775808") << "Every 9223372036854775808 min"
                                      << "Runs automatically every 9223372036854775808 min.";
        QTest::newRow("a whole number past 2^53 keeps its digits")
            << schedule("9007199254740993") << "Every 9007199254740993 min" << "Runs automatically every 9007199254740993 min.";
        QTest::newRow("event, key with spaces") << QByteArray(j("{'trigger': {'type': 'event', 'event_key': '  lead_created '}}"))
                                                << "Event" << "Starts when the \u201Clead_created\u201D event is received.";
        QTest::newRow("eventKey before event_key")
            << QByteArray(j("{'trigger': {'type': 'event', 'eventKey': 'a', 'event_key': 'b'}}")) << "Event"
            << "Starts when the \u201C" "a" "\u201D event is received.";
        QTest::newRow("event, blank key") << QByteArray(j("{'trigger': {'type': 'event', 'event_key': '   '}}")) << "Event"
                                          << "Starts when its configured event is received.";
        QTest::newRow("event, key not a text") << QByteArray(j("{'trigger': {'type': 'event', 'eventKey': 5}}")) << "Event"
                                               << "Starts when its configured event is received.";
        QTest::newRow("manual") << QByteArray("{}") << "Manual" << "Runs when you ask for it in chat or press Run.";
    }
    void runModes()
    {
        QFETCH(QByteArray, draft);
        QFETCH(QString, mode);
        QFETCH(QString, detail);
        const WorkerReviewSnapshot snapshot = snapshotOf(draft);
        QCOMPARE(snapshot.runMode, mode);
        QCOMPARE(snapshot.runDetail, detail);
    }

    // Past what 64 bits hold, whole days and hours still read as such.
    void intervalsPast64Bits()
    {
        const QString schedule = QStringLiteral("schedule");
        QCOMPARE(WorkerReviewSnapshot::runModeFor(schedule, JSONValue(1440 * std::ldexp(1.0, 60))),
                 QStringLiteral("Every 1152921504606846976 days"));
        QCOMPARE(WorkerReviewSnapshot::runModeFor(schedule, JSONValue(60 * std::ldexp(1.0, 62))),
                 QStringLiteral("Every 4611686018427387904 hours"));
        QCOMPARE(WorkerReviewSnapshot::runModeFor(schedule, JSONValue(std::ldexp(1.0, 70) + 0.0)),
                 QStringLiteral("Every 1180591620717411303424 min"));
    }

    void profileSections_data()
    {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QStringList>("inputs"); // empty: no Inputs section
        QTest::newRow("an empty first key keeps the second unread") << QByteArray(j("{'inputs': [], 'shared_inputs': ['a']}"))
                                                                    << QStringList();
        QTest::newRow("a first key of another type too") << QByteArray(j("{'inputs': 3, 'shared_inputs': ['a']}"))
                                                         << QStringList();
        QTest::newRow("without the first key") << QByteArray(j("{'shared_inputs': [' a ', '', 4, 'b']}"))
                                               << QStringList{"a", "b"};
        QTest::newRow("a single text") << QByteArray(j("{'inputs': '  the form  '}")) << QStringList{"the form"};
    }
    void profileSections()
    {
        QFETCH(QByteArray, profile);
        QFETCH(QStringList, inputs);
        const WorkerReviewSnapshot snapshot = snapshotOf(j("{'work_profile': ") + profile + "}");
        QStringList found;
        for (const WorkerReviewSnapshot::Section& section : snapshot.profileSections)
            if (section.id == QLatin1String("inputs")) {
                QCOMPARE(section.title, QStringLiteral("Inputs"));
                found = section.items;
            }
        QCOMPARE(found, inputs);
    }

    void everySectionInOrder()
    {
        const WorkerReviewSnapshot snapshot = snapshotOf(j("{'work_profile': { "
            "'handoff_rules': 'h', 'escalation_triggers': ['e'], 'approval_rules': ['r'], "
            "'act_without_approval': ['w'], 'quality_bar': 'q', 'final_deliverables': ['d1', 'd2'], "
            "'shared_inputs': ['i'], 'responsibilities': ['s'], 'outcome': '  o ', 'audience': 7}}"));
        QStringList titles;
        for (const WorkerReviewSnapshot::Section& section : snapshot.profileSections)
            titles << section.id + QLatin1Char('=') + section.title + QLatin1Char(':') + section.items.join(QLatin1Char(','));
        QCOMPARE(titles, (QStringList{"responsibilities=Responsibilities:s", "inputs=Inputs:i",
                                      "deliverables=Deliverables:d1,d2", "quality_bar=Quality bar:q",
                                      "act_without_approval=Can act without approval:w", "ask_before=Must ask before:r",
                                      "escalation_triggers=Escalates when:e",
                                      "collaboration=Collaboration and handoffs:h"}));
        QCOMPARE(snapshot.outcome, QStringLiteral("o"));
        QCOMPARE(snapshot.audience, QString());
    }

    void skills()
    {
        const WorkerReviewSnapshot snapshot = snapshotOf(j("{'skills': ['', ' Research ', "
            "{'name': 'Outline', 'description': ' d ', 'content': 'c'}, 42, {'name': ' '}, 'Close']}"));
        QCOMPARE(snapshot.skills.size(), 3);
        QCOMPARE(snapshot.skills.at(0), (WorkerReviewSnapshot::Skill{"skill-1-Research", "Research", "", ""}));
        QCOMPARE(snapshot.skills.at(1), (WorkerReviewSnapshot::Skill{"skill-2-Outline", "Outline", "d", "c"}));
        QCOMPARE(snapshot.skills.at(2).id, QStringLiteral("skill-5-Close"));
        // "skills" that is not a list gives way to "generated_skills"; a list, even empty, does not.
        QCOMPARE(snapshotOf(j("{'skills': 'x', 'generated_skills': ['G']}")).skills.size(), 1);
        QCOMPARE(snapshotOf(j("{'skills': [], 'generated_skills': ['G']}")).skills.size(), 0);
    }

    void sources_data()
    {
        QTest::addColumn<QByteArray>("urls");
        QTest::addColumn<QStringList>("sources");
        QTest::newRow("HTTPS, ftp, none") << QByteArray(j("['HTTPS://a.example/x', 'ftp://b.example/y', 'c.example/z']"))
                                          << QStringList{"HTTPS://a.example/x"};
        QTest::newRow("a single text") << QByteArray(j("'  http://a.example  '")) << QStringList{"http://a.example"};
        QTest::newRow("order and repeats kept") << QByteArray(j("['http://b', 'Http://a', 'http://b']"))
                                                << QStringList{"http://b", "Http://a", "http://b"};
        QTest::newRow("a long s is no s") << QByteArray("[\"http\u017F://a\", \"hTTpS://c\"]")
                                                        << QStringList{"hTTpS://c"};
        QTest::newRow("the scheme must lead") << QByteArray(j("[' javascript:x//http://a', 'https:/one-slash']"))
                                              << QStringList();
    }
    void sources()
    {
        QFETCH(QByteArray, urls);
        QFETCH(QStringList, sources);
        QCOMPARE(snapshotOf(j("{'knowledge_urls': ") + urls + "}").knowledgeSources, sources);
    }

    void services()
    {
        const WorkerReviewSnapshot snapshot = snapshotOf(j("{'proposed_services': [ "
            "{'slug': 'crm', 'auth_schemes': ['oauth2', 'api_key'], 'base_url': 'https://api.example.com'}, "
            "{'slug': 'crm', 'auth_schemes': ['oauth2', 'api_key']}, "
            "{'slug': 'ghost', 'label': '  '}, "
            "'not an object', "
            "{'label': 'Mail', 'auth_schemes': 'smtp'}, "
            "{'label': 5, 'slug': ' sheets '}]}"));
        QCOMPARE(snapshot.services.size(), 4);
        QCOMPARE(snapshot.services.at(0), (WorkerReviewSnapshot::Service{
                                              "service-0-crm", "crm",
                                              "crm \u00B7 auth: oauth2, api_key \u00B7 https://api.example.com"}));
        QCOMPARE(snapshot.services.at(1).detail, QStringLiteral("crm \u00B7 auth: oauth2, api_key"));
        QCOMPARE(snapshot.services.at(2), (WorkerReviewSnapshot::Service{"service-4-Mail", "Mail", "auth: smtp"}));
        QCOMPARE(snapshot.services.at(3), (WorkerReviewSnapshot::Service{"service-5-sheets", "sheets", "sheets"}));
    }

    void tiles_data()
    {
        QTest::addColumn<QByteArray>("draft");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("empty") << QByteArray("{}") << 0
                               << QStringList{"0 defined results", "0 full steps", "0 procedures",
                                              "No knowledge base \u00B7 0 sources"};
        QTest::newRow("one of each") << QByteArray(j("{'work_profile': {'deliverables': 'd'}, 'skills': ['s'], "
                                         "'knowledge_base': 'k', 'knowledge_urls': 'https://a'}"))
                                     << 1
                                     << QStringList{"1 defined result", "1 full step", "1 procedure",
                                                    "Knowledge base \u00B7 1 source"};
        QTest::newRow("two of each") << QByteArray(j("{'work_profile': {'final_deliverables': ['a', 'b']}, "
                                         "'skills': ['s', 't'], 'knowledge_urls': ['https://a', 'https://b']}"))
                                     << 2
                                     << QStringList{"2 defined results", "2 full steps", "2 procedures",
                                                    "No knowledge base \u00B7 2 sources"};
    }
    void tiles()
    {
        QFETCH(QByteArray, draft);
        QFETCH(int, steps);
        QFETCH(QStringList, values);
        const WorkerReviewSnapshot snapshot = snapshotOf(draft, JSONValue::Array(steps, JSONObject()));
        QCOMPARE(valuesOf(snapshot), values);
        QStringList ids;
        for (const WorkerReviewSnapshot::Summary& entry : snapshot.summary())
            ids << entry.id + QLatin1Char('=') + entry.label;
        QCOMPARE(ids, (QStringList{"deliverables=Deliverables", "pipeline=Pipeline", "skills=Skills", "knowledge=Knowledge"}));
    }

    void playbook()
    {
        const QByteArray draft = j("{'playbook': [{'type': 'tool', 'tool_id': 'op_slack_post'}, {}]}");
        // The steps given count, and their tools are derived once each.
        const JSONValue::Array edited{JSONObject{{"type", "tool"}, {"tool_id", "op_google_calendar_list"}},
                                      JSONObject{{"type", "tool"}, {"tool_id", "op_google_calendar_add"}},
                                      JSONObject{{"type", "llm"}}};
        const WorkerReviewSnapshot given = snapshotOf(draft, edited);
        QCOMPARE(given.stepCount, 3);
        QCOMPARE(given.tools, (QStringList{"web-search", "web-browse", "browser-act", "in-app-chat", "calendar"}));
        // Without steps given, the draft's own.
        const WorkerReviewSnapshot own = snapshotOf(draft, std::nullopt);
        QCOMPARE(own.stepCount, 2);
        QCOMPARE(own.tools.last(), QStringLiteral("slack"));
    }

    void anEmptyDraft()
    {
        const WorkerReviewSnapshot snapshot = snapshotOf("{}");
        WorkerReviewSnapshot expected;
        expected.runMode = QStringLiteral("Manual");
        expected.runDetail = QStringLiteral("Runs when you ask for it in chat or press Run.");
        QCOMPARE(snapshot, expected);
        // Keys of the wrong type read as missing.
        QCOMPARE(snapshotOf(j("{'role': 1, 'description': [], 'trigger': 'schedule', 'work_profile': [], "
                              "'knowledge_base': {}, 'constraints': 3, 'system_prompt': null, 'proposed_services': {}}")),
                 expected);
    }
};

QTEST_GUILESS_MAIN(TestWorkerReviewSnapshot)
#include "tst_WorkerReviewSnapshot.moc"
