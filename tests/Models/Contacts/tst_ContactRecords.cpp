// The contact records: a contact read forgivingly (only its id is required), its history entries
// read strictly, the pages and import answers read strictly, the texts made of them (the shown
// name, the role line, the outreach line, the dead channels, the pulse at a fixed now) and the
// three label tables.

#include "Core/Foundation/DecodeError.h"
#include "Models/Contacts/ContactDetail.h"
#include "Models/Contacts/ContactImportPreview.h"
#include "Models/Contacts/ContactImportResult.h"
#include "Models/Contacts/ContactPulse.h"
#include "Models/Contacts/ContactsPage.h"
#include "Models/Contacts/CrmContact.h"
#include "Models/Contacts/CrmContactActivity.h"
#include "Models/Contacts/CrmCopy.h"
#include "Models/Contacts/ProjectContactsPage.h"

#include <QJsonDocument>
#include <QLocale>
#include <QTest>
#include <QTimeZone>

namespace {

// Turns fixture text into the value the readers take, for a root that is an object or a list.
QJsonValue json(const QByteArray& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    // Without this stop, broken text would come out as an empty list, the reader would refuse it,
    // and a check expecting a refusal would pass because of a typo.
    if (document.isNull())
        qFatal("bad fixture: %s", text.constData());
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

CrmContact contact(const QByteArray& text)
{
    return CrmContact::fromJson(json(text));
}

// Answers whether T accepts the text and throws the decoded value away. Only DecodeError counts as
// a refusal; another exception passes through and fails the test. T needs no more than a static
// fromJson that takes a QJsonValue.
template <class T>
bool reads(const QByteArray& text)
{
    try {
        T::fromJson(json(text));
        return true;
    } catch (const DecodeError&) {
        return false;
    }
}

// The pulse tests measure from this instant. Being noon, it leaves room to move some hours either
// way and stay on the same date, which the rows for 6 d 23 h and for a future time use.
const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());

// Gives the time as the text a reply would carry: ago(86400 * 7) is 2026-03-03T12:00:00Z.
QString ago(qint64 seconds)
{
    return now.addSecs(-seconds).toString(Qt::ISODate);
}

// The smallest outreach that counts as contact: one message sent, no reply, everything else at its
// default.
ProjectContactOutreach sentOnly(const QString& lastSentAt)
{
    ProjectContactOutreach o;
    o.sent = 1;
    o.lastSentAt = lastSentAt;
    return o;
}

} // namespace

// Lets the struct be a column type in pulse_data. The macro specialises a Qt template, so it has
// to stand outside the namespaces and the class.
Q_DECLARE_METATYPE(ProjectContactOutreach)

class TestContactRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test. Text formatted through the default locale,
    // such as a month name, then does not depend on the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void onlyTheIdIsRequired()
    {
        const CrmContact c = contact(R"({"id": "c1"})");
        QCOMPARE(c.id, QStringLiteral("c1"));
        // A missing stage or source is filled with a default, while the optional members below
        // stay absent; the two kinds of fallback are not interchangeable.
        QCOMPARE(c.stage, QStringLiteral("lead"));
        QCOMPARE(c.source, QStringLiteral("agent"));
        QVERIFY(c.handles.isEmpty());
        QVERIFY(!c.origin && !c.outreach && !c.name && !c.email && !c.canAssign);
        QVERIFY(!reads<CrmContact>(R"({"name": "Ann"})"));
        // A numeric id is refused and not turned into text, although the outreach counters of the
        // same contact do convert between text and number.
        QVERIFY(!reads<CrmContact>(R"({"id": 7})"));
        QVERIFY(!reads<CrmContact>(R"({"id": null})"));
        QVERIFY(!reads<CrmContact>("[1]"));
    }

    // The handles column is a count; origin and outreach say only whether the member is present.
    void fallbacks_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("handles");
        QTest::addColumn<bool>("origin");
        QTest::addColumn<bool>("outreach");
        // Null and a value of the wrong type lead to the same default, as this row and the next
        // two show.
        QTest::newRow("null stage") << QByteArray(R"({"id": "c", "stage": null})") << "lead" << "agent" << 0 << false << false;
        QTest::newRow("number stage") << QByteArray(R"({"id": "c", "stage": 3})") << "lead" << "agent" << 0 << false << false;
        QTest::newRow("boolean source") << QByteArray(R"({"id": "c", "source": true})") << "lead" << "agent" << 0 << false << false;
        QTest::newRow("kept values") << QByteArray(R"({"id": "c", "stage": "follow_up", "source": "import"})") << "follow_up"
                                     << "import" << 0 << false << false;
        // The first element is a good handle, but the count is 0: a list with one element that is
        // not an object is dropped whole.
        QTest::newRow("one text element empties the handles")
            << QByteArray(R"({"id": "c", "handles": [{"platform": "x", "handle": "a"}, "b"]})") << "lead" << "agent" << 0
            << false << false;
        // An empty object still counts as a handle, because its members have fallbacks of their
        // own.
        QTest::newRow("one empty object") << QByteArray(R"({"id": "c", "handles": [{}]})") << "lead" << "agent" << 1 << false
                                          << false;
        QTest::newRow("handles not a list") << QByteArray(R"({"id": "c", "handles": {"platform": "x"}})") << "lead" << "agent"
                                            << 0 << false << false;
        QTest::newRow("origin and outreach not objects")
            << QByteArray(R"({"id": "c", "origin": "form", "outreach": [1]})") << "lead" << "agent" << 0 << false << false;
        // An object is enough for presence, even with nothing in it.
        QTest::newRow("origin and outreach objects") << QByteArray(R"({"id": "c", "origin": {}, "outreach": {}})") << "lead"
                                                     << "agent" << 0 << true << true;
    }
    void fallbacks()
    {
        QFETCH(QByteArray, text);
        const CrmContact c = contact(text);
        QTEST(c.stage, "stage");
        QTEST(c.source, "source");
        // QTEST needs the same type as the column, and size() returns qsizetype, hence the cast to
        // int.
        QTEST(int(c.handles.size()), "handles");
        QTEST(c.origin.has_value(), "origin");
        QTEST(c.outreach.has_value(), "outreach");
    }

    void emptyHandleAndEmptyOrigin()
    {
        const CrmContact c = contact(R"({"id": "c", "handles": [{}], "origin": {}})");
        // Shows what an empty handle object turns into: platform "other", empty handle text, and
        // no third member.
        QCOMPARE(c.handles.first(), (CrmContactHandle{QStringLiteral("other"), QString(), std::nullopt}));
        QCOMPARE(c.origin->kind, QStringLiteral("project"));
        QCOMPARE(c.origin->label, QString());
        // The id joins platform and handle with a colon, so an empty handle leaves "other:" with
        // nothing after it.
        QCOMPARE(c.handles.first().id(), QStringLiteral("other:"));
    }

    // Counters accept more than numbers: the text "2" reads as 2 and 2.9 is cut to 2, while the
    // text "x" and a boolean become 0. The flag is less lenient, as "yes" does not make it true.
    void countersReadLoosely()
    {
        const CrmContact c = contact(
            R"({"id": "c", "outreach": {"sent": "2", "replies": 1, "calls": 2.9, "bounced": "x", "blocked": true, "waiting_reply": "yes"}})");
        QCOMPARE(c.outreach->sent, 2);
        QCOMPARE(c.outreach->replies, 1);
        QCOMPARE(c.outreach->calls, 2);
        QCOMPARE(c.outreach->bounced, 0);
        QCOMPARE(c.outreach->blocked, 0);
        QVERIFY(!c.outreach->waitingReply);
        // The line names sent, replies and calls only, and the singular follows each number: 1
        // reply, but 2 calls.
        QCOMPARE(c.outreach->line(), QStringLiteral("2 sent \u00B7 1 reply \u00B7 2 calls"));
    }

    void outreachLine_data()
    {
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("replies");
        QTest::addColumn<int>("calls");
        QTest::addColumn<QString>("line");
        QTest::newRow("nothing") << 0 << 0 << 0 << "";
        // Values below zero are left out just like zeros, so the line is empty and shows no minus
        // sign.
        QTest::newRow("negative") << -1 << -2 << 0 << "";
        QTest::newRow("plural") << 3 << 2 << 1 << "3 sent \u00B7 2 replies \u00B7 1 call";
        // The separator stands only between parts, so a single part has none before it.
        QTest::newRow("only calls") << 0 << 0 << 4 << "4 calls";
    }
    void outreachLine()
    {
        QFETCH(int, sent);
        QFETCH(int, replies);
        QFETCH(int, calls);
        ProjectContactOutreach o;
        o.sent = sent;
        o.replies = replies;
        o.calls = calls;
        QTEST(o.line(), "line");
    }

    // The order of the answer is fixed and does not follow the counts or the order of assignment:
    // complained is set before blocked but listed last. A count of 2 still gives one entry.
    void deadChannelsInOrder()
    {
        ProjectContactOutreach o;
        o.bounced = 1;
        o.complained = 2;
        o.blocked = 1;
        QCOMPARE(o.deadChannels(), (QStringList{"Email bounces", "DM blocked", "Marked as spam"}));
        // Starts from a fresh value, otherwise the bounce and the block set above would still be
        // listed.
        o = {};
        o.complained = 1;
        QCOMPARE(o.deadChannels(), QStringList{"Marked as spam"});
    }

    void displayName_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("shown");
        // A name made of spaces counts as no name, and with nothing else to show the fixed text
        // appears.
        QTest::newRow("name of spaces, nothing else") << QByteArray(R"({"id": "c", "name": "  "})") << "Unnamed contact";
        QTest::newRow("one handle") << QByteArray(R"({"id": "c", "name": "  ", "handles": [{"handle": "ann"}]})") << "@ann";
        // The presence of a handle decides here, not its text, so an empty one shows as a bare "@"
        // instead of the unnamed text.
        QTest::newRow("empty handle") << QByteArray(R"({"id": "c", "handles": [{"platform": "x"}]})") << "@";
        // The doubled backslash reaches the parser as the JSON escape \n, so the name ends in a
        // real line break that trimming has to remove. The name also wins over the e-mail.
        QTest::newRow("trimmed name") << QByteArray("{\"id\": \"c\", \"name\": \"  Ann \\n\", \"email\": \"a@b.c\"}") << "Ann";
        // The e-mail comes before the phone and, unlike the name, keeps its spaces.
        QTest::newRow("email as stored") << QByteArray(R"({"id": "c", "email": " a@b.c ", "phone": "1"})") << " a@b.c ";
        // An empty e-mail is passed over and the phone is shown.
        QTest::newRow("empty email, phone") << QByteArray("{\"id\": \"c\", \"email\": \"\", \"phone\": \"+49 1\"}") << "+49 1";
    }
    void displayName()
    {
        QFETCH(QByteArray, text);
        QTEST(contact(text).displayName(), "shown");
    }

    void roleLine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("both trimmed") << QByteArray(R"({"id": "c", "title": "CEO ", "company": " Acme"})") << "CEO \u00B7 Acme";
        // An empty title leaves no separator behind, so the company stands alone.
        QTest::newRow("empty title") << QByteArray("{\"id\": \"c\", \"title\": \"\", \"company\": \"Acme\"}") << "Acme";
        QTest::newRow("neither") << QByteArray(R"({"id": "c"})") << "";
    }
    void roleLine()
    {
        QFETCH(QByteArray, text);
        QTEST(contact(text).roleLine(), "line");
    }

    // Written back in the book's own key order, absent members left out.
    void writtenInKeyOrder()
    {
        // The keys arrive shuffled on purpose, and source is missing, so neither the order nor the
        // default in the output can come from the input.
        const CrmContact c = contact(
            R"({"last_excerpt": "e", "id": "c", "phone": "1", "outreach": {"sent": 1}, "assigned_label": "Ada", "stage": "customer", "handles": [{"platform": "x", "handle": "a"}]})");
        // The order is checked in the encoded text because QJsonObject keeps its keys sorted and
        // would hide it.
        const QByteArray text = c.encoded();
        QVERIFY2(text.startsWith(R"({"id":"c","phone":"1","stage":"customer","source":"agent","handles":[)"), text);
        const qsizetype outreach = text.indexOf("\"outreach\"");
        const qsizetype label = text.indexOf("\"assigned_label\"");
        const qsizetype excerpt = text.indexOf("\"last_excerpt\"");
        // indexOf returns -1 for a missing key. Requiring outreach above 0 and each later position
        // above the one before makes a missing key fail too, not only a wrong order.
        QVERIFY(outreach > 0 && outreach < label && label < excerpt);
        QVERIFY(!text.contains("\"name\""));
        // Reading the text back must give an equal contact, so no member may be lost or altered in
        // writing.
        QCOMPARE(CrmContact::fromJson(QJsonDocument::fromJson(text).object()), c);
    }

    // A null time is accepted, but a missing summary or a mistyped optional member refuses the
    // entry. A contact would have fallen back in the last case.
    void activitiesAreStrict()
    {
        QVERIFY(reads<CrmContactActivity>(R"({"id": "a", "kind": "note", "summary": "s", "occurred_at": null})"));
        QVERIFY(!reads<CrmContactActivity>(R"({"id": "a", "kind": "note"})"));
        QVERIFY(!reads<CrmContactActivity>(R"({"id": "a", "kind": "note", "summary": "s", "actor_agent_id": 3})"));
    }

    // The page column picks the reader: true for ContactsPage, false for ContactDetail.
    void answersAreStrict_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("page");
        QTest::addColumn<bool>("reads");
        QTest::newRow("page") << QByteArray(R"({"contacts": [{"id": "a"}], "total": 3, "next_cursor": null})") << true << true;
        QTest::newRow("page without contacts") << QByteArray(R"({"total": 3})") << true << false;
        QTest::newRow("total as text") << QByteArray(R"({"contacts": [], "total": "3"})") << true << false;
        // A contact forgives much but not a missing id, and that one failure refuses the whole
        // page.
        QTest::newRow("a contact without id") << QByteArray(R"({"contacts": [{"id": "a"}, {"name": "b"}]})") << true << false;
        // Null activities are accepted, whereas a list with one bad entry, as in the next row,
        // fails the detail.
        QTest::newRow("detail without activities") << QByteArray(R"({"contact": {"id": "a"}, "activities": null})") << false
                                                   << true;
        QTest::newRow("activity without summary")
            << QByteArray(R"({"contact": {"id": "a"}, "activities": [{"id": "x", "kind": "note"}]})") << false << false;
    }
    void answersAreStrict()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, page);
        // Only the chosen branch of the conditional runs, so the text is not tried against the
        // other reader.
        QTEST(page ? reads<ContactsPage>(text) : reads<ContactDetail>(text), "reads");
    }

    void projectPage()
    {
        QVERIFY(reads<ProjectContactsPage>(R"({"contacts": [], "workspace_kind": "project", "assignees": null})"));
        // An assignee needs a label beside its id; one without it refuses the page.
        QVERIFY(!reads<ProjectContactsPage>(R"({"contacts": [], "assignees": [{"id": "a"}]})"));
        // This total must be a number, unlike the outreach counters, which would take "2" as 2.
        QVERIFY(!reads<ProjectContactsPage>(R"({"contacts": [], "unassigned_total": "2"})"));
        const ProjectContactsPage page = ProjectContactsPage::fromJson(
            json(R"({"contacts": [], "assignees": [{"id": "a", "label": "Ada"}], "unreplied_total": 2})"));
        QCOMPARE(page.assignees->first().label, QStringLiteral("Ada"));
        QCOMPARE(page.unrepliedTotal, 2);
        // A total that was not sent stays absent, so it can be told from a total of 0.
        QVERIFY(!page.unassignedTotal);
    }

    void importAnswers()
    {
        // Both counts and the batch id are needed; the two checks below leave out one each.
        QVERIFY(reads<ContactImportResult>(R"({"created": 1, "updated": 0, "batch_id": "B"})"));
        QVERIFY(!reads<ContactImportResult>(R"({"created": 1, "updated": 0})"));
        QVERIFY(!reads<ContactImportResult>(R"({"created": 1, "batch_id": "B"})"));
        // The preview tolerates a row that is not an object, here the 3, but not a warning that is
        // not text.
        QVERIFY(reads<ContactImportPreview>(R"({"rows": [{"name": "a"}, 3], "truncated": true, "max_rows": 5000})"));
        QVERIFY(!reads<ContactImportPreview>(R"({"rows": [], "warnings": [1]})"));
    }

    // Each row is an outreach, the text expected at the fixed now, and whether it is overdue.
    void pulse_data()
    {
        QTest::addColumn<ProjectContactOutreach>("outreach");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("overdue");
        // This one has times but no counts, which shows that the counters decide whether there was
        // contact: the times alone still give "Not contacted".
        ProjectContactOutreach quiet;
        quiet.lastSentAt = ago(86400 * 20);
        quiet.lastAt = quiet.lastSentAt;
        QTest::newRow("all counters 0") << quiet << "Not contacted" << false;
        // Seven full days is the first overdue value, so the limit itself is included.
        QTest::newRow("exactly 7 d") << sentOnly(ago(86400 * 7)) << "Wrote 3 Mar \u00B7 silent for 7 d" << true;
        // Silence is counted in whole elapsed days, not in calendar dates: 604800 - 3600 = 601200
        // seconds, divided by 86400, gives 6. The date shown is still 3 Mar, at 13:00.
        QTest::newRow("6 d 23 h") << sentOnly(ago(86400 * 7 - 3600)) << "Wrote 3 Mar \u00B7 silent for 6 d" << false;
        // Two hours ahead of now shows as 0 d, so a sender's clock running fast gives no negative
        // number.
        QTest::newRow("future") << sentOnly(now.addSecs(7200).toString(Qt::ISODate)) << "Wrote 10 Mar \u00B7 silent for 0 d"
                                << false;
        // Written 9 days ago on 1 Mar, answered 2 days ago on 8 Mar. The waiting reply takes over
        // the text, and the 9 days since the last message do not make it overdue.
        ProjectContactOutreach waiting = sentOnly(ago(86400 * 9));
        waiting.replies = 1;
        waiting.waitingReply = true;
        waiting.lastReplyAt = ago(86400 * 2);
        QTest::newRow("waiting") << waiting << "They replied 8 Mar \u2014 your move" << false;
        // Copies the waiting case and changes one field, so the different text can be put down to
        // that field alone. The next case does the same.
        ProjectContactOutreach replied = waiting;
        replied.waitingReply = false;
        QTest::newRow("replied") << replied << "Wrote 1 Mar \u00B7 last reply 8 Mar" << false;
        // Without a reply time neither wording about the reply can be built, and because there was
        // a reply the silence is not mentioned either, leaving only the date of writing.
        ProjectContactOutreach noReplyTime = waiting;
        noReplyTime.lastReplyAt.reset();
        QTest::newRow("waiting without a reply time") << noReplyTime << "Wrote 1 Mar" << false;
        // The sent time cannot be read as a date, so the text falls back to the last touch, 4 days
        // before now.
        ProjectContactOutreach touched;
        touched.calls = 1;
        touched.lastSentAt = QStringLiteral("yesterday");
        touched.lastAt = ago(86400 * 4);
        QTest::newRow("last touch") << touched << "Last touch 6 Mar" << false;
    }
    void pulse()
    {
        QFETCH(ProjectContactOutreach, outreach);
        // Passing now and the zone makes the result independent of the machine's clock and time
        // zone.
        const std::optional<ContactPulse> pulse = ContactPulse::of(outreach, now, QTimeZone::utc());
        // Stops the test before the dereferences below when there is no pulse.
        QVERIFY(pulse);
        QTEST(pulse->text, "text");
        QTEST(pulse->isOverdue, "overdue");
    }

    // No pulse differs from "Not contacted": it is the answer when there is no outreach at all, or
    // when there was contact but no usable time.
    void noPulse()
    {
        QVERIFY(!ContactPulse::of(std::nullopt, now));
        ProjectContactOutreach unreadable;
        unreadable.calls = 1;
        // A date without a time of day does not count as an instant, so it gives no last touch.
        unreadable.lastAt = QStringLiteral("2026-03-01");
        QVERIFY(!ContactPulse::of(unreadable, now));
        QVERIFY(!ContactPulse::daysSince(std::nullopt, now));
        QVERIFY(!ContactPulse::shortDate(QStringLiteral("soon")));
    }

    // The day is the user's: an instant late in UTC is the next day further east.
    void shortDateInTheZone()
    {
        const QString late = QStringLiteral("2026-03-07T23:30:00Z");
        QCOMPARE(ContactPulse::shortDate(late, QTimeZone::utc()), QStringLiteral("7 Mar"));
        // Berlin is one hour ahead of UTC in early March, so 23:30 on the 7th is 00:30 on the 8th
        // there.
        QCOMPARE(ContactPulse::shortDate(late, QTimeZone("Europe/Berlin")), QStringLiteral("8 Mar"));
    }

    // The table column selects the function: 0 source, 1 platform, 2 activity, 3 stage. Rows mix
    // values with a fixed label and values that go through the general capitalising.
    void labels_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label");
        QTest::newRow("agent") << 0 << "agent" << "From work";
        // The lookup minds case: "agent" has the label "From work", but "Agent" misses it and is
        // only capitalised.
        QTest::newRow("Agent") << 0 << "Agent" << "Agent";
        QTest::newRow("import") << 0 << "import" << "Imported";
        QTest::newRow("partner") << 0 << "partner referral" << "Partner Referral";
        // The fallback for sources capitalises words parted by spaces and leaves underscores
        // alone, while activities and stages turn them into spaces.
        QTest::newRow("source keeps underscores") << 0 << "cold_list" << "Cold_list";
        QTest::newRow("linkedin") << 1 << "linkedin" << "LinkedIn";
        QTest::newRow("telegram") << 1 << "telegram" << "Telegram";
        QTest::newRow("X upper") << 1 << "X" << "X";
        QTest::newRow("github") << 1 << "github" << "GitHub";
        QTest::newRow("dm_out") << 2 << "dm_out" << "Message sent";
        QTest::newRow("manual") << 2 << "manual" << "Edited by you";
        QTest::newRow("meeting_booked") << 2 << "meeting_booked" << "Meeting Booked";
        // The fallback also lowers the letters after the first, so capitals do not survive.
        QTest::newRow("CALL") << 2 << "CALL" << "Call";
        // The small "p" shows a label of its own, since the general rule would give "In Progress",
        // as it gives "Follow Up" below.
        QTest::newRow("in_progress") << 3 << "in_progress" << "In progress";
        QTest::newRow("on_hold") << 3 << "on_hold" << "On hold";
        QTest::newRow("lead") << 3 << "lead" << "Lead";
        QTest::newRow("follow_up") << 3 << "follow_up" << "Follow Up";
        QTest::newRow("Customer upper") << 3 << "CUSTOMER" << "Customer";
    }
    void labels()
    {
        QFETCH(int, table);
        QFETCH(QString, value);
        // A number other than 0, 1 or 2 ends up at the stage labels, so a new table needs its own
        // branch before the last one.
        const QString label = table == 0 ? CrmCopy::sourceLabel(value)
                              : table == 1 ? CrmCopy::platformLabel(value)
                              : table == 2 ? CrmCopy::activityLabel(value)
                                           : CrmCopy::stageLabel(value);
        QTEST(label, "label");
    }
};

QTEST_GUILESS_MAIN(TestContactRecords)
#include "tst_ContactRecords.moc"
