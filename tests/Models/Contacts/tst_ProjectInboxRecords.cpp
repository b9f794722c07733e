// A project inbox's records: inquiries and clients read strictly (a missing required member, a
// null kind or a count sent as text fails the whole reply, never a part of it), optional
// members absent when missing, the count of new inquiries under its own key, the stage counts
// as a map, identity by id against equality over every member, and the shown client name.

#include "Core/Foundation/DecodeError.h"
#include "Models/Contacts/ProjectClientsResponse.h"
#include "Models/Contacts/ProjectInquiriesResponse.h"

#include <QJsonDocument>
#include <QSet>
#include <QTest>

namespace {

// A fixture that does not parse ends the program at once. Otherwise a typo would look like a reply
// the reader refused, and the rows expecting a failure would pass.
QJsonValue json(const QByteArray& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (document.isNull())
        qFatal("bad fixture: %s", text.constData());
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

// Reduces a read to yes or no for the data rows; exceptions other than DecodeError are not taken
// for a refusal.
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

// An inquiry with every required member; `extra` is spliced in before the closing brace,
// `without` names a member left out.
QByteArray inquiry(const QByteArray& extra = {}, const QByteArray& without = {})
{
    // Values are stored as JSON source with their own quotes. To change a member, name it in
    // without and pass the new one in extra: kind is left out and "kind": null added, so the key
    // stands in the text once.
    QList<QPair<QByteArray, QByteArray>> members{{"id", R"("iq-1")"},          {"name", R"("Ana")"},
                                                {"contact", R"("ana@example.com")"}, {"message", R"("Hello")"},
                                                {"source", R"("form")"},        {"kind", R"("order")"},
                                                {"status", R"("new")"},         {"created_at", R"("2026-03-05T09:41:00Z")"}};
    QByteArrayList parts;
    for (const auto& [key, value] : members)
        if (key != without)
            parts.append("\"" + key + "\": " + value);
    if (!extra.isEmpty())
        parts.append(extra);
    return "{" + parts.join(", ") + "}";
}

// rest is further top-level members without a leading comma; the comma is added here only when
// there is something to add.
QByteArray inquiries(const QByteArray& items, const QByteArray& rest = {})
{
    return "{\"inquiries\": [" + items + "]" + (rest.isEmpty() ? QByteArray() : ", " + rest) + "}";
}

} // namespace

class TestProjectInboxRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anInquiryWithoutItsOptionalMembers()
    {
        // The smallest full inquiry sets what must be present; the checks below confirm the rest
        // is absent and not filled with empty text or 0.
        const auto reply = ProjectInquiriesResponse::fromJson(json(inquiries(inquiry())));
        QCOMPARE(reply.inquiries->size(), 1);
        const ProjectInquiry& i = reply.inquiries->first();
        QCOMPARE(i.id, QStringLiteral("iq-1"));
        QCOMPARE(i.kind, QStringLiteral("order"));
        // The time is kept as the text that was sent.
        QCOMPARE(i.createdAt, QStringLiteral("2026-03-05T09:41:00Z"));
        QVERIFY(!i.pagePath && !i.ownerNote && !i.siteName);
        QVERIFY(!reply.counts && !reply.newCount);
    }

    void whatFailsTheWholeReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("readable");
        // The list of inquiries is itself optional, so an empty object is a valid reply.
        QTest::newRow("empty object") << QByteArray("{}") << true;
        QTest::newRow("optional members null") << inquiries(inquiry(R"("page_path": null, "site_name": null)")) << true;
        QTest::newRow("no created_at") << inquiries(inquiry({}, "created_at")) << false;
        QTest::newRow("kind null") << inquiries(inquiry(R"("kind": null)", "kind")) << false;
        // The first inquiry is good, yet it is not kept: one item without a status refuses the
        // reply.
        QTest::newRow("one bad among good") << inquiries(inquiry() + ", " + inquiry({}, "status")) << false;
        // Required means present, not filled.
        QTest::newRow("empty name is a name") << inquiries(inquiry("\"name\": \"\"", "name")) << true;
        // An optional member may be missing or null, but a value of the wrong type is an error and
        // is not treated as absent.
        QTest::newRow("page_path a number") << inquiries(inquiry(R"("page_path": 3)")) << false;
        QTest::newRow("counts: orders only") << QByteArray(R"({"counts": {"orders": 2}})") << true;
        QTest::newRow("counts: orders as text") << QByteArray(R"({"counts": {"orders": "2"}})") << false;
        // A fraction is refused and not cut to 1.
        QTest::newRow("counts: a fraction") << QByteArray(R"({"counts": {"total": 1.5}})") << false;
        QTest::newRow("new_count as text") << QByteArray(R"({"new_count": "1"})") << false;
        QTest::newRow("inquiries not a list") << QByteArray(R"({"inquiries": {}})") << false;
    }
    void whatFailsTheWholeReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, readable);
        QCOMPARE(reads<ProjectInquiriesResponse>(reply), readable);
    }

    void theCountsReadTheirOwnKeys()
    {
        // One count sent alone leaves the other three absent, so a reader can tell "not sent" from
        // 0.
        const auto onlyOrders = ProjectInquiriesResponse::fromJson(json(R"({"counts": {"orders": 2}})"));
        QCOMPARE(onlyOrders.counts->orders, 2);
        QVERIFY(!onlyOrders.counts->total && !onlyOrders.counts->newInquiries && !onlyOrders.counts->signups);
        // The two numbers for new inquiries differ, 9 at the top level and 3 inside counts, so a
        // mix-up of the keys would show in the checks.
        const auto all = ProjectInquiriesResponse::fromJson(
            json(R"({"new_count": 9, "counts": {"total": 7, "new": 3, "orders": 1, "signups": 2}})"));
        QCOMPARE(all.counts->newInquiries, 3);
        QCOMPARE(all.newCount, 9);
        // The member is called newInquiries but must be written under "new", the key it is read
        // from.
        QCOMPARE(all.counts->toJson().value(QStringLiteral("new")).toInteger(), 3);
        // A reply without the list leaves it absent, which is not the same as an empty list.
        QVERIFY(!all.inquiries);
    }

    void clients_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("readable");
        // Clients arrive under the key "contacts", and id and stage are all one needs.
        QTest::newRow("id and stage only") << QByteArray(R"({"contacts": [{"id": "c1", "stage": "lead"}]})") << true;
        // The first client is complete; the second lacks a stage and refuses the reply with it.
        QTest::newRow("no stage") << QByteArray(R"({"contacts": [{"id": "c1", "stage": "lead"}, {"id": "c2"}]})")
                                  << false;
        QTest::newRow("name a number") << QByteArray(R"({"contacts": [{"id": "c1", "stage": "lead", "name": 1}]})")
                                       << false;
        QTest::newRow("stage count as text") << QByteArray(R"({"counts": {"lead": "3"}})") << false;
        QTest::newRow("counts a list") << QByteArray(R"({"counts": [3]})") << false;
    }
    void clients()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, readable);
        QCOMPARE(reads<ProjectClientsResponse>(reply), readable);
    }

    void aBareClientAndTheStageCounts()
    {
        const auto reply = ProjectClientsResponse::fromJson(
            json(R"({"contacts": [{"id": "c1", "stage": "lead"}], "counts": {"lead": 3, "customer": 1}})"));
        const ProjectClient& c = reply.contacts->first();
        QVERIFY(!c.name && !c.company && !c.email && !c.phone && !c.lastTouchAt);
        QCOMPARE(reply.counts->size(), 2);
        QCOMPARE(reply.counts->value(QStringLiteral("lead")), 3);
        // The map holds just the stages that were sent, two here. A stage nobody sent has no
        // entry, and value() would give 0 for it, so contains() is the way to tell the difference.
        QVERIFY(!reply.counts->contains(QStringLiteral("on_hold")));
    }

    void theShownClientName_data()
    {
        QTest::addColumn<QByteArray>("client");
        QTest::addColumn<QString>("shown");
        QTest::newRow("name first") << QByteArray(R"({"id": "c", "stage": "lead", "name": "Ana", "company": "Kiln"})")
                                    << QStringLiteral("Ana");
        // A present name ends the search even when it is empty, so the company is not used. The
        // expected QString() is null, but Qt compares null and empty text as equal.
        QTest::newRow("an empty name is shown empty")
            << QByteArray("{\"id\": \"c\", \"stage\": \"lead\", \"name\": \"\", \"company\": \"Kiln\"}") << QString();
        QTest::newRow("company alone") << QByteArray(R"({"id": "c", "stage": "lead", "company": "Kiln"})")
                                       << QStringLiteral("Kiln");
        QTest::newRow("e-mail last") << QByteArray(R"({"id": "c", "stage": "lead", "email": "a@b.c"})")
                                     << QStringLiteral("a@b.c");
        // The phone does not serve as a name, so a client with nothing else shows the dash.
        QTest::newRow("none: a dash") << QByteArray(R"({"id": "c", "stage": "lead", "phone": "+1"})")
                                      << QStringLiteral("\u2014");
    }
    void theShownClientName()
    {
        QFETCH(QByteArray, client);
        QFETCH(QString, shown);
        QCOMPARE(ProjectClient::fromJson(json(client)).displayName(), shown);
    }

    void identityAndEquality()
    {
        // Both inquiries have the id iq-1 and differ only in the note, so an equality that looked
        // at the id alone would fail here.
        const ProjectInquiry a = ProjectInquiry::fromJson(json(inquiry()));
        const ProjectInquiry b = ProjectInquiry::fromJson(json(inquiry(R"("owner_note": "call back")")));
        QCOMPARE(a.id, b.id);
        QVERIFY(a != b);
        // Writing and reading back must give an equal value, and the next line adds that an absent
        // note is left out of the JSON.
        QCOMPARE(ProjectInquiry::fromJson(a.toJson()), a);
        QVERIFY(!a.toJson().contains(QStringLiteral("owner_note")));
        const ProjectClient lead = ProjectClient::fromJson(json(R"({"id": "c1", "stage": "lead"})"));
        const ProjectClient customer = ProjectClient::fromJson(json(R"({"id": "c1", "stage": "customer"})"));
        QCOMPARE(lead.id, customer.id);
        QVERIFY(lead != customer);
        QCOMPARE(ProjectClient::fromJson(customer.toJson()), customer);
        // Absent and empty are different members, for equality and hashing alike.
        ProjectClient named = lead;
        // The text is null, but the optional now holds a value, and that alone makes the client
        // differ from lead.
        named.name = QString();
        QVERIFY(named != lead);
        // Four clients go in and lead occurs twice, so 3 remain. The hash and the equality have to
        // agree for this: equal clients must hash alike, or the second lead could stay in the set.
        // A member added to the equality should be considered for the hash as well.
        QCOMPARE(QSet<ProjectClient>({lead, customer, named, lead}).size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestProjectInboxRecords)
#include "tst_ProjectInboxRecords.moc"
