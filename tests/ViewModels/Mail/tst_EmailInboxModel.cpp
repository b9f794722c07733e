// The mailbox model on a scripted service: the unread count, the spinner only over an empty
// list, older pages that skip what is listed and fail quietly, opening that marks only an
// unread received message (once), and replies that a newer reload has superseded.

#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Mail/EmailInboxModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

const std::string inboxPath = "/api/v2/user/email-inbox";

QList<qint64> idsOf(const QList<AgentEmailMessage>& items)
{
    QList<qint64> ids;
    for (const AgentEmailMessage& m : items)
        ids << m.id;
    return ids;
}

void answer(httplib::Response& res, const std::string& json)
{
    res.status = 200;
    res.set_content(json, "application/json");
}

// Three received messages (one read) and one sent one, with a cursor.
const std::string firstPage = R"({"items": [
    {"id": 40, "direction": "in", "subject": "Verify"},
    {"id": 39, "direction": "in", "read_at": "2026-03-02T09:00:00Z"},
    {"id": 38, "direction": "out"},
    {"id": 37, "direction": "in"}], "next_before_id": 37})";

} // namespace

class TestEmailInboxModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<EmailInboxModel> model;

    size_t marks() const { return f->server.requests("POST", inboxPath).size(); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        f->server.script("POST", inboxPath, {200, "{}"});
        model = std::make_unique<EmailInboxModel>(QStringLiteral("agent-1"),
                                                  EmailInboxModel::Services{EmailInboxService(*f->client)});
    }
    void cleanup()
    {
        model.reset();
        drainEvents();
        f.reset();
    }

    void unreadCount_data()
    {
        QTest::addColumn<QString>("extra"); // added to the first page's object
        QTest::addColumn<qint64>("unread");
        QTest::newRow("counted: received without read_at, sent never") << QString() << qint64(2);
        QTest::newRow("the service's count wins") << QStringLiteral(", \"unread_total\": 9") << qint64(9);
        QTest::newRow("even when it is 0") << QStringLiteral(", \"unread_total\": 0") << qint64(0);
    }
    void unreadCount()
    {
        QFETCH(QString, extra);
        QFETCH(qint64, unread);
        std::string page = firstPage;
        page.insert(page.size() - 1, extra.toStdString());
        f->server.script("GET", inboxPath, {200, page});
        runTask(model->reload());
        QCOMPARE(idsOf(model->items()), (QList<qint64>{40, 39, 38, 37}));
        QCOMPARE(model->unreadTotal(), unread);
        QCOMPARE(model->nextBeforeId(), std::optional<qint64>(37));
        QVERIFY(!model->loading());
    }

    // The spinner shows over an empty list only; a failure keeps the list and says why, and
    // the next success clears it.
    void loadingAndFailure()
    {
        f->server.script("GET", inboxPath, {200, firstPage});
        QSignalSpy loading(model.get(), &EmailInboxModel::loadingChanged);
        runTask(model->reload());
        QCOMPARE(loading.count(), 2); // on, then off
        loading.clear();
        f->server.script("GET", inboxPath, {500, R"({"error": "The mailbox is resting."})"});
        runTask(model->reload());
        QCOMPARE(loading.count(), 0);
        QCOMPARE(model->error(), QStringLiteral("The mailbox is resting."));
        QCOMPARE(idsOf(model->items()), (QList<qint64>{40, 39, 38, 37}));
        QCOMPARE(model->nextBeforeId(), std::optional<qint64>(37));
        f->server.script("GET", inboxPath, {200, R"({"items": [{"id": 41}]})"});
        runTask(model->reload());
        QCOMPARE(model->error(), QString());
        QCOMPARE(idsOf(model->items()), QList<qint64>{41});
        QCOMPARE(model->nextBeforeId(), std::nullopt);
    }

    // An unreadable reply is a failure, never an empty mailbox.
    void unreadableReplyKeepsTheList()
    {
        f->server.script("GET", inboxPath, {200, firstPage});
        runTask(model->reload());
        f->server.script("GET", inboxPath, {200, "[1, 2]"});
        runTask(model->reload());
        QVERIFY(!model->error().isEmpty());
        QCOMPARE(model->items().size(), 4);
    }

    void olderPages()
    {
        f->server.handle("GET", inboxPath, [](const httplib::Request& req, httplib::Response& res) {
            if (!req.has_param("before_id"))
                return answer(res, firstPage);
            if (req.get_param_value("before_id") != "37")
                return answer(res, R"({"items": []})");
            // 37 again, then two older ones; the next page fails.
            answer(res, R"({"items": [{"id": 37}, {"id": 36}, {"id": 35}], "next_before_id": 35, "unread_total": 99})");
        });
        runTask(model->loadMore());
        QCOMPARE(f->server.requests().size(), size_t(0)); // no cursor yet
        runTask(model->reload());
        const qint64 unread = model->unreadTotal();
        runTask(model->loadMore());
        QCOMPARE(idsOf(model->items()), (QList<qint64>{40, 39, 38, 37, 36, 35}));
        QCOMPARE(model->nextBeforeId(), std::optional<qint64>(35));
        QCOMPARE(model->unreadTotal(), unread);

        f->server.script("GET", inboxPath, {503, R"({"error": "busy"})"});
        runTask(model->loadMore());
        QCOMPARE(model->items().size(), 6);
        QCOMPARE(model->nextBeforeId(), std::optional<qint64>(35));
        QCOMPARE(model->error(), QString());
        QVERIFY(!model->loadingMore());
    }

    // While an older page is on its way a second ask sends nothing.
    void oneOlderPageAtATime()
    {
        f->server.script("GET", inboxPath, {200, firstPage});
        runTask(model->reload());
        HeldReply held;
        f->server.handle("GET", inboxPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            answer(res, R"({"items": [{"id": 30}]})");
        });
        QCoro::Task<void> first = model->loadMore();
        QVERIFY(model->loadingMore());
        runTask(model->loadMore());
        held.release();
        QVERIFY(QTest::qWaitFor([this] { return !model->loadingMore(); }, 5000));
        QCOMPARE(f->server.requests("GET", inboxPath).size(), size_t(2)); // the reload and one page
        QCOMPARE(idsOf(model->items()).last(), qint64(30));
    }

    // Opening marks only an unread received message, once; the count never goes below 0.
    void opening()
    {
        f->server.script("GET", inboxPath, {200, firstPage.substr(0, firstPage.size() - 1) + R"(, "unread_total": 0})"});
        runTask(model->reload());
        const QList<AgentEmailMessage> items = model->items();
        model->open(items[2]); // sent
        model->open(items[1]); // read
        QCOMPARE(model->opened(), std::optional(items[1]));
        drainEvents();
        QCOMPARE(marks(), size_t(0));

        model->open(items[0]);
        QCOMPARE(model->unreadTotal(), qint64(0));
        QVERIFY(QTest::qWaitFor([this] { return marks() == 1; }, 5000));
        const auto sent = f->server.requests("POST", inboxPath);
        QCOMPARE(sent.front().target, std::string("/api/v2/user/email-inbox?action=read"));
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(sent.front().body)).object(),
                 QJsonObject({{QStringLiteral("message_ids"), QJsonArray{40}}}));
        // The entry reads as read now: opening it again counts nothing and asks nothing.
        QVERIFY(model->items()[0].readAt);
        QVERIFY(!model->items()[3].readAt);
        model->open(model->items()[0]);
        drainEvents();
        QCOMPARE(marks(), size_t(1));
    }

    void openingLowersTheCount()
    {
        f->server.script("GET", inboxPath, {200, firstPage});
        runTask(model->reload());
        model->open(model->items()[3]);
        QCOMPARE(model->unreadTotal(), qint64(1));
        // A reload while the reader is open leaves it open.
        runTask(model->reload());
        QCOMPARE(model->opened()->id, qint64(37));
    }

    // The "All" page asked for before a switch to "Sent" comes late: dropped. So is an older
    // page of the list that a reload replaced.
    void supersededRepliesAreDropped()
    {
        HeldReply heldAll;
        HeldReply heldOlder;
        f->server.handle("GET", inboxPath, [heldAll, heldOlder](const httplib::Request& req, httplib::Response& res) {
            if (req.has_param("before_id")) {
                heldOlder.wait();
                return answer(res, R"({"items": [{"id": 1, "direction": "in"}]})");
            }
            if (req.get_param_value("direction") == "all") {
                heldAll.wait();
                return answer(res, R"({"items": [{"id": 50, "direction": "in"}], "unread_total": 1})");
            }
            answer(res, R"({"items": [{"id": 60, "direction": "out"}], "next_before_id": 60, "unread_total": 0})");
        });
        QCoro::Task<void> all = model->reload();
        model->setFilter(EmailInboxModel::Filter::outgoing);
        runTask(model->reload());
        heldAll.release();
        drainEvents();
        QTest::qWait(50);
        QCOMPARE(idsOf(model->items()), QList<qint64>{60});
        QCOMPARE(model->unreadTotal(), qint64(0));

        QCoro::Task<void> older = model->loadMore();
        runTask(model->reload());
        // The reload cancelled the older page's request; whatever of it comes back is dropped.
        heldOlder.release();
        drainEvents();
        QTest::qWait(50);
        QCOMPARE(idsOf(model->items()), QList<qint64>{60});
        QVERIFY(!model->loadingMore());
    }

    // Equal values notify nobody.
    void writesOfEqualValuesAreSilent()
    {
        QSignalSpy filter(model.get(), &EmailInboxModel::filterChanged);
        QSignalSpy opened(model.get(), &EmailInboxModel::openedChanged);
        model->setFilter(EmailInboxModel::Filter::all);
        model->setOpened(std::nullopt);
        QCOMPARE(filter.count(), 0);
        QCOMPARE(opened.count(), 0);
        f->server.script("GET", inboxPath, {200, firstPage});
        runTask(model->reload());
        QSignalSpy items(model.get(), &EmailInboxModel::itemsChanged);
        runTask(model->reload());
        QCOMPARE(items.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestEmailInboxModel)
#include "tst_EmailInboxModel.moc"
