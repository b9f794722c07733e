// The bodies of the Audit and Recordings pages over a loopback service: one of the spinner,
// the failure, the sentence naming the employee or the rows shows, in that order; the audit
// caption counts the runs held ("1 runs" too) also beside a failure, the recordings block has
// none; rows stand in the list's order with a divider above all but the first, are made only
// near what the page shows, and keep their widgets when the same list comes again.

#include "HeldReply.h"
#include "TestSupport.h"

#include "ViewModels/Settings/AuditSettingsModel.h"
#include "ViewModels/Settings/RecordingsSettingsModel.h"
#include "Views/Settings/AuditBody.h"
#include "Views/Settings/AuditRunRow.h"
#include "Views/Settings/RecordedCallRow.h"
#include "Views/Settings/RecordingsBody.h"
#include "Views/Settings/SettingsInfoCard.h"
#include "Views/Settings/SettingsLoadingCard.h"
#include "Views/Settings/SettingsScaffold.h"
#include "Views/Widgets/SettingsBlock.h"
#include "Views/Widgets/SettingsCard.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

namespace {

enum class Kind { Audit, Recordings };

Agent ada()
{
    Agent a;
    a.id = QStringLiteral("ada-1");
    a.name = QStringLiteral("Ada");
    return a;
}

std::string reply(Kind kind, int count)
{
    QJsonArray list;
    for (int i = 1; i <= count; ++i) {
        QJsonObject entry{{"id", QStringLiteral("e%1").arg(i)}, {"status", "completed"}};
        if (kind == Kind::Audit)
            entry.insert(QStringLiteral("custom_agent_id"), QStringLiteral("ada-1"));
        list.append(entry);
    }
    return QJsonDocument(QJsonObject{{kind == Kind::Audit ? "runs" : "calls", list}}).toJson().toStdString();
}

struct Page {
    Kind kind;
    LoopbackFixture f;
    SettingsScaffold scaffold{QStringLiteral("Page"), std::nullopt};
    AgentRecordsBody* body;
    AgentRecordsModel* model;

    explicit Page(Kind k) : kind(k)
    {
        if (kind == Kind::Audit) {
            auto* m = new AuditSettingsModel(AuditSettingsModel::Services{WorkflowRunsService(*f.client)});
            model = m;
            body = new AuditBody(m);
        } else {
            auto* m = new RecordingsSettingsModel(RecordingsSettingsModel::Services{GovernanceService(*f.client)});
            model = m;
            body = new RecordingsBody(m);
        }
        scaffold.addContent(body);
        scaffold.resize(880, 660);
    }
    std::string path() const { return kind == Kind::Audit ? "/api/v2/workflow-runs" : "/api/v2/voice/calls"; }
    void answer(int status, std::string body) { f.server.script("GET", path(), {status, std::move(body)}); }
    // Which of the block's views show.
    QStringList shown() const
    {
        QStringList out;
        const QList<std::pair<const char*, QWidget*>> views{{"loading", body->loadingCard()},
                                                            {"error", body->errorCard()},
                                                            {"empty", body->emptyCard()},
                                                            {"rows", body->rowsCard()}};
        for (const auto& [name, widget] : views)
            if (widget->isVisibleTo(body))
                out << QLatin1String(name);
        return out;
    }
};

bool dividedAt(Kind kind, QWidget* row)
{
    return kind == Kind::Audit ? static_cast<AuditRunRow*>(row)->isDivided()
                               : static_cast<RecordedCallRow*>(row)->isDivided();
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestAgentRecordsBody : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The replies in turn (status and entries; 0: held), and what shows after the last.
    void oneViewShows_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("caption");
        for (const auto& [name, kind] : {std::pair{"audit", Kind::Audit}, {"recordings", Kind::Recordings}}) {
            const bool audit = kind == Kind::Audit;
            QTest::addRow("%s: loading", name) << kind << QList<int>{0} << 0 << "loading" << "";
            QTest::addRow("%s: none", name) << kind << QList<int>{200} << 0 << "empty" << "";
            QTest::addRow("%s: one", name) << kind << QList<int>{200} << 1 << "rows" << (audit ? "1 runs" : "");
            QTest::addRow("%s: three", name) << kind << QList<int>{200} << 3 << "rows" << (audit ? "3 runs" : "");
            QTest::addRow("%s: failed", name) << kind << QList<int>{500} << 0 << "error" << "";
            // Read again and failed: the failure stands in place of the rows that are still held.
            QTest::addRow("%s: failed over entries", name)
                << kind << QList<int>{200, 500} << 3 << "error" << (audit ? "3 runs" : "");
            // Loading again with entries held: the rows stay, no spinner.
            QTest::addRow("%s: reloading over entries", name)
                << kind << QList<int>{200, 0} << 2 << "rows" << (audit ? "2 runs" : "");
        }
    }
    void oneViewShows()
    {
        QFETCH(Kind, kind);
        QFETCH(QList<int>, statuses);
        QFETCH(int, entries);
        QFETCH(QString, shown);
        QFETCH(QString, caption);
        Page p(kind);
        p.scaffold.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.scaffold));
        HeldReply held;
        std::optional<QCoro::Task<void>> pending;
        for (qsizetype i = 0; i < statuses.size(); ++i) {
            const int status = statuses.at(i);
            if (status == 0) {
                p.f.server.handle("GET", p.path(), [held](const httplib::Request&, httplib::Response& res) {
                    held.wait();
                    res.status = 503;
                });
                pending.emplace(i == 0 ? p.model->load(ada()) : p.model->reload(ada().id));
                continue;
            }
            p.answer(status, status == 200 ? reply(kind, entries) : R"({"error": "The call log is down."})");
            if (i == 0) {
                p.body->showAgent(ada());
                QTRY_VERIFY(!p.model->isLoading());
            } else {
                runTask(p.model->reload(ada().id));
            }
        }
        if (!pending)
            QTRY_VERIFY(!p.model->isLoading());
        else
            p.body->showAgent(ada()); // the body handed the employee being read: nothing more starts
        QCOMPARE(p.shown(), QStringList{shown});
        QCOMPARE(p.body->block()->caption(), caption);
        QCOMPARE(p.body->block()->captionLabel() && p.body->block()->captionLabel()->isVisible(), !caption.isEmpty());
        if (shown == u"error")
            QCOMPARE(p.body->errorCard()->text(), QStringLiteral("The call log is down."));
        if (shown == u"empty")
            QCOMPARE(p.body->emptyCard()->text(),
                     kind == Kind::Audit ? QStringLiteral("No runs yet — the log fills as \u2068Ada\u2069 works.")
                                         : QStringLiteral("No calls yet — history appears after \u2068Ada\u2069's first call."));
        if (shown == u"rows") {
            QTRY_COMPARE(p.body->liveRows().size(), entries);
            for (qsizetype i = 0; i < entries; ++i)
                QCOMPARE(dividedAt(kind, p.body->liveRows().at(i)), i > 0);
        }
        held.release();
        if (pending)
            runTask(std::move(*pending));
    }

    // Two hundred runs: only those near the page's view have a widget, and reading the same
    // list again keeps every widget there is.
    void rowsAreWindowedAndKept_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("audit") << Kind::Audit;
        QTest::newRow("recordings") << Kind::Recordings;
    }
    void rowsAreWindowedAndKept()
    {
        QFETCH(Kind, kind);
        Page p(kind);
        p.answer(200, reply(kind, 200));
        p.scaffold.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.scaffold));
        p.body->showAgent(ada());
        QTRY_COMPARE(p.body->rows()->identities().size(), 200);
        QTRY_VERIFY(!p.body->liveRows().isEmpty());
        const QList<QWidget*> live = p.body->liveRows();
        QVERIFY2(live.size() < 100, qPrintable(QString::number(live.size())));
        QList<QPointer<QWidget>> kept;
        for (QWidget* row : live)
            kept << row;
        const qint64 made = p.body->rows()->widgetsMade();
        runTask(p.model->reload(ada().id));
        QCOMPARE(p.body->rows()->widgetsMade(), made);
        for (const QPointer<QWidget>& row : kept)
            QVERIFY(row);
    }
};

QTEST_MAIN(TestAgentRecordsBody)
#include "tst_AgentRecordsBody.moc"
