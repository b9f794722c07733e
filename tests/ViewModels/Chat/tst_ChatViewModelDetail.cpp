// The chat's employee detail and model label, and the owner of a team message's artifact,
// against the stand-in service.

#include "ChatViewModelTestSupport.h"

#include <QSignalSpy>
#include <QTest>

using namespace ChatTest;

class TestChatViewModelDetail : public QObject {
    Q_OBJECT
    StandInChat standIn;
    // Held by the fixture because a failed check returns from the test at once; cleanup still runs
    // and can destroy the model.
    std::unique_ptr<ChatViewModel> model;

    int detailRequests(const std::string& id) const
    {
        // Counts what reached the server, so a needless second fetch shows as 2 even when the
        // model's label stays right.
        return int(standIn.f->server.requests("GET", "/api/v2/custom-agents/" + id).size());
    }

private Q_SLOTS:
    void init() { standIn.setUp(); }
    void cleanup()
    {
        // The model goes first, since it was built over the service and cache that tearDown takes
        // away.
        model.reset();
        standIn.tearDown();
    }

    void modelLabel_data()
    {
        QTest::addColumn<bool>("withDetail");
        QTest::addColumn<QString>("resolved"); // null: none
        QTest::addColumn<QString>("chosen");   // null: none
        QTest::addColumn<QString>("label");    // null: none
        QTest::newRow("no detail") << false << QString() << QString() << QString();
        // Both fields are set and the label follows the resolved one; the chosen model counts only
        // when no resolved one is set.
        QTest::newRow("pay-per-use, resolved") << true << "gemini-2.5-pro" << "gpt-4o" << "Gemini 2.5 Pro";
        QTest::newRow("pay-per-use, chosen") << true << QString() << "orvane/MiniMax-M3" << "MiniMax M3";
        QTest::newRow("another provider's name for it") << true << "google/gemini-2.5-pro" << QString()
                                                        << "gemini-2.5-pro";
        QTest::newRow("last piece") << true << QString() << "anthropic/claude-opus-4.7" << "claude-opus-4.7";
        QTest::newRow("no slash") << true << "gpt-5.4" << QString() << "gpt-5.4";
        // Split at the slashes this gives "openrouter", "", "mistral-large" and ""; without the
        // empty pieces the last one is "mistral-large".
        QTest::newRow("empty pieces dropped") << true << "openrouter//mistral-large/" << QString() << "mistral-large";
        // No piece is left here, so the whole text serves as the label.
        QTest::newRow("only slashes") << true << "///" << QString() << "///";
        QTest::newRow("letter case counts") << true << "GEMINI-2.5-PRO" << QString() << "GEMINI-2.5-PRO";
        QTest::newRow("empty resolved does not fall back") << true << "" << "gemini-2.5-pro" << QString();
        QTest::newRow("no model") << true << QString() << QString() << QString();
    }
    void modelLabel()
    {
        QFETCH(bool, withDetail);
        QFETCH(QString, resolved);
        QFETCH(QString, chosen);
        QFETCH(QString, label);
        std::optional<Agent> detail;
        if (withDetail) {
            detail = Agent{};
            // Tests for null, not for empty: an empty value is still set on the record, while a
            // null one leaves the field unset.
            if (!resolved.isNull())
                detail->setResolvedLlmModel(resolved);
            if (!chosen.isNull())
                detail->setLlmModel(chosen);
        }
        QCOMPARE(ChatViewModel::modelLabel(detail), label.isNull() ? std::nullopt : std::optional<QString>(label));
    }

    // An employee chat that opens empty fetches the employee's record once and keeps it
    // in the history cache; one with history, and a team chat, never ask.
    void detailOnlyForAnEmptyChat()
    {
        model = standIn.open(StandInChat::employee(QStringLiteral("emp-3"), QStringLiteral("Iris")));
        QVERIFY(model->messages().isEmpty());
        QCOMPARE(detailRequests("emp-3"), 1);
        QVERIFY(model->detail());
        QCOMPARE(model->modelLabel(), std::optional<QString>(QStringLiteral("MiniMax M3")));
        QVERIFY(standIn.cache->touched(QStringLiteral("emp-3"))->detail == model->detail());

        model->stop();
        // The label is read before start, so it can come only from the cache the first model
        // filled. After start the count must still be 1.
        auto reopened = standIn.makeModel(StandInChat::employee(QStringLiteral("emp-3"), QStringLiteral("Iris")));
        QCOMPARE(reopened->modelLabel(), std::optional<QString>(QStringLiteral("MiniMax M3")));
        runTask(reopened->start());
        QCOMPARE(detailRequests("emp-3"), 1);

        model = standIn.open(StandInChat::employee());
        QVERIFY(!model->messages().isEmpty());
        QCOMPARE(detailRequests("emp-1"), 0);
        QCOMPARE(model->modelLabel(), std::nullopt);

        model = standIn.open(StandInChat::team());
        QCOMPARE(model->modelLabel(), std::nullopt);
        // Looks through every recorded request for both forms of the team's id, with and without
        // the "team:" prefix.
        for (const auto& r : standIn.f->server.requests())
            QVERIFY2(r.path != "/api/v2/custom-agents/growth" && r.path != "/api/v2/custom-agents/team:growth",
                     r.path.c_str());
    }

    // The member behind a team message's artifact: by identifier, handle, name, then the
    // member it was handed to; a name the roster does not know lets the next one try.
    void artifactOwner_data()
    {
        QTest::addColumn<QJsonObject>("metadata");
        QTest::addColumn<QString>("owner"); // null: none
        using O = QJsonObject;
        // The identifier matches whatever its letter case, and wins over a name that would lead to
        // mem-2.
        QTest::newRow("identifier before name") << O{{"member_id", "MEM-1"}, {"member_name", "leo-growth"}} << "mem-1";
        QTest::newRow("an unknown identifier lets the handle try") << O{{"member_id", "gone"}, {"member_handle", "Leo-Growth"}}
                                                                  << "mem-2";
        QTest::newRow("then the name") << O{{"member_handle", "nobody"}, {"member_name", "Nora-Growth"}} << "mem-1";
        QTest::newRow("a number is no identifier") << O{{"member_id", 42}, {"member_name", "leo-growth"}} << "mem-2";
        // The @ signs at both ends are dropped and case is ignored, leaving "leo-growth", which is
        // mem-2.
        QTest::newRow("handed to a member") << O{{"delegate_to", "@@Leo-Growth@"}} << "mem-2";
        QTest::newRow("handed to the team") << O{{"member_name", "someone"}, {"delegate_to", "@TeAm"}} << QString();
        QTest::newRow("handed to nobody known") << O{{"delegate_to", "@ghost"}} << QString();
        QTest::newRow("nothing named") << O{{"kind", "tool_done"}} << QString();
    }
    void artifactOwner()
    {
        QFETCH(QJsonObject, metadata);
        QFETCH(QString, owner);
        model = standIn.makeModel(StandInChat::team());
        runTask(model->history().loadNewest(false));
        // Proves the roster has loaded; without it the rows that expect no owner would pass for
        // the wrong reason.
        QCOMPARE(model->rosterAgentIDs().value(QStringLiteral("handle:leo-growth")), QStringLiteral("mem-2"));
        const ChatMessage m = decoded(message(1, QStringLiteral("assistant"), QStringLiteral("Here is the file"), metadata));
        QCOMPARE(model->artifactAgentID(m), owner.isNull() ? std::nullopt : std::optional<QString>(owner));

        // In an employee's chat every artifact is the employee's.
        auto employeeModel = standIn.makeModel(StandInChat::employee());
        // This model has loaded nothing, and the answer stays emp-1 even where the metadata names
        // a team member.
        QCOMPARE(employeeModel->artifactAgentID(m), std::optional<QString>(QStringLiteral("emp-1")));
    }
};

QTEST_GUILESS_MAIN(TestChatViewModelDetail)
#include "tst_ChatViewModelDetail.moc"
