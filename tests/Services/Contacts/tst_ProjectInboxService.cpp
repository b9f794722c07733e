// A project's inbox client against the stand-in: the seeded lists with their counts, an empty
// project, the paths with the slug and ids encoded, a status change and its refusals (an
// archived inquiry as a coded refusal, a status the app does not offer), a stage change, and
// a JSON null list that comes back as none.

#include "Core/Foundation/APIError.h"
#include "Net/Http/APIClient.h"
#include "Services/Contacts/ProjectInboxService.h"
#include "StandInFixture.h"

#include <QTest>

namespace {

// Must name a project of the seed; the counts and identifiers below are those of its inquiries and
// clients.
const QString popUp = QStringLiteral("berlin-pop-up");

// Takes the task over and runs it. Success and a failure of another type both give nothing, so a
// caller must check the result before reading the status or code.
std::optional<APICodedError> codedErrorOf(QCoro::Task<void>&& task)
{
    try {
        runTask(std::move(task));
    } catch (const APICodedError& e) {
        return e;
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace

// Every test starts from a freshly loaded seed, so the changes made in one do not disturb the
// counts checked in another.
class TestProjectInboxService : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    ProjectInboxService inbox() { return ProjectInboxService(*f->client); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
    }
    void cleanup() { f.reset(); }

    void theSeededInbox()
    {
        const auto inquiries = runTask(inbox().inquiries(popUp));
        QVERIFY(inquiries && inquiries->inquiries && inquiries->counts);
        QCOMPARE(inquiries->inquiries->size(), 7);
        QCOMPARE(inquiries->counts->total, 7);
        QCOMPARE(inquiries->counts->newInquiries, 2);
        QCOMPARE(inquiries->counts->orders, 2);
        QCOMPARE(inquiries->counts->signups, 2);
        const auto clients = runTask(inbox().clients(popUp));
        QVERIFY(clients && clients->contacts && clients->counts);
        QCOMPARE(clients->contacts->size(), 5);
        // The clients' counts are looked up by name. "needs_follow_up" is such a name, yet
        // changesAndRefusals shows that it cannot be set as a stage.
        QCOMPARE(clients->counts->value(QStringLiteral("needs_follow_up")), 1);

        // A project with nothing in it gives lists that are there and empty, unlike the null
        // answer tested at the end.
        const auto empty = runTask(inbox().inquiries(QStringLiteral("spring-trade-fair")));
        QCOMPARE(empty->inquiries->size(), 0);
        QCOMPARE(empty->counts->total, 0);
        QVERIFY(runTask(inbox().clients(QStringLiteral("spring-trade-fair")))->contacts->isEmpty());
    }

    void changesAndRefusals()
    {
        runTask(inbox().setStatus(popUp, QStringLiteral("iq-2"), QStringLiteral("won")));
        runTask(inbox().setStage(popUp, QStringLiteral("cl-3"), QStringLiteral("on_hold")));
        const auto inquiries = runTask(inbox().inquiries(popUp));
        // The lists keep the order of the seed: "iq-2" is at index 1 and "cl-3" at index 2.
        QCOMPARE(inquiries->inquiries->at(1).status, QStringLiteral("won"));
        QCOMPARE(runTask(inbox().clients(popUp))->contacts->at(2).stage, QStringLiteral("on_hold"));

        // The status "won" was accepted for "iq-2", so the refusal comes from the state of "iq-7".
        const auto closed = codedErrorOf(inbox().setStatus(popUp, QStringLiteral("iq-7"), QStringLiteral("won")));
        QVERIFY(closed);
        QCOMPARE(closed->status, 409);
        QCOMPARE(closed->code, QStringLiteral("inquiry_closed"));
        QVERIFY(!closed->errorDescription().isEmpty());
        // Here the status itself is refused, with 400 and a code of its own.
        const auto invalid = codedErrorOf(inbox().setStatus(popUp, QStringLiteral("iq-1"), QStringLiteral("archived")));
        QVERIFY(invalid && invalid->status == 400 && invalid->code == QLatin1String("invalid_status"));
        const auto unknown = codedErrorOf(inbox().setStatus(popUp, QStringLiteral("iq-99"), QStringLiteral("won")));
        QVERIFY(unknown && unknown->status == 404);
        QVERIFY(failureOf(inbox().setStage(popUp, QStringLiteral("cl-1"), QStringLiteral("needs_follow_up"))));
    }

    void pathsAreEncodedAndNullIsNone()
    {
        f->server.clearRequests();
        // Only the encoded target is of interest, so the failure is dropped.
        failureOf(inbox().setStage(QStringLiteral("a/b"), QStringLiteral("c?d"), QStringLiteral("lead")));
        QCOMPARE(QString::fromStdString(f->server.requests().front().target),
                 QStringLiteral("/api/v2/projects/a%2Fb/clients/c%3Fd"));
        f->server.script("GET", "/api/v2/projects/berlin-pop-up/inquiries", {200, "null"});
        // A null answer is an empty optional and not a decoding failure.
        QVERIFY(!runTask(inbox().inquiries(popUp)));
    }
};

QTEST_GUILESS_MAIN(TestProjectInboxService)
#include "tst_ProjectInboxService.moc"
