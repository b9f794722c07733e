#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Goals/GoalPlanOutlineModel.h"
#include "Views/Goals/GoalPlanOutlineSheet.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QJsonDocument>

#include <atomic>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

const std::string outlinePath = "/api/v2/projects/shop/goals/g1/plan-outline";

GoalPlanStage stage(const char* key, const char* title, const char* state = "pending", const char* why = "")
{
    GoalPlanStage s;
    s.key = QLatin1String(key);
    s.title = QLatin1String(title);
    s.state = QLatin1String(state);
    s.why = QLatin1String(why);
    s.source = QStringLiteral("planner");
    return s;
}

const QList<GoalPlanStage> outline{stage("pins", "Open a Pinterest page", "pending", "Buyers of home goods."),
                                   stage("blog", "Start a blog", "running"), stage("fair", "Book a fair stand")};

QJsonDocument json(const char* text)
{
    return QJsonDocument::fromJson(text);
}

} // namespace

// The sheet of a goal's remaining path: its rows, the save that sends nothing for an empty
// change set, a failure that keeps every edit and its line, and a save that outlives it.
class TestGoalPlanOutlineSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<GoalPlanOutlineSheet> sheet;
    std::shared_ptr<int> saved = std::make_shared<int>(0);

    GoalPlanOutlineSheet& make(QList<GoalPlanStage> stages)
    {
        sheet = std::make_unique<GoalPlanOutlineSheet>(new GoalPlanOutlineModel(
            QStringLiteral("shop"), QStringLiteral("g1"), std::move(stages),
            [saved = saved]() -> QCoro::Task<void> {
                ++*saved;
                co_return;
            },
            GoalPlanOutlineService(*f->client)));
        sheet->show();
        return *sheet;
    }
    std::vector<RecordedRequest> patches() const { return f->server.requests("PATCH", outlinePath); }
    QJsonDocument lastBody() const { return QJsonDocument::fromJson(QByteArray::fromStdString(patches().back().body)); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        *saved = 0;
    }
    void cleanup()
    {
        endAndDrain(sheet);
        f.reset();
    }

    void rows()
    {
        GoalPlanOutlineSheet& s = make(outline);
        QVERIFY(s.titleField(QStringLiteral("pins")));
        QVERIFY(s.titleField(QStringLiteral("fair")));
        QVERIFY(!s.titleField(QStringLiteral("blog")));
        QCOMPARE(s.titleField(QStringLiteral("pins"))->placeholderText(), QStringLiteral("Open a Pinterest page"));
        QVERIFY(s.lockedCaption()->isVisible());
        QCOMPARE(s.lockedLines().size(), 1);
        QCOMPARE(s.lockedLines().first()->text(), QStringLiteral("· Start a blog"));
        SymbolButton* drop = s.dropButton(QStringLiteral("fair"));
        QCOMPARE(drop->toolTip(), QStringLiteral("Drop this step"));
        drop->click();
        QCOMPARE(drop->toolTip(), QStringLiteral("Bring this step back"));
        QVERIFY(s.titleField(QStringLiteral("fair"))->font().strikeOut());
        QVERIFY(s.titleField(QStringLiteral("fair"))->isEnabled());

        GoalPlanOutlineSheet& none = make({});
        QVERIFY(!none.lockedCaption()->isVisible());
        QVERIFY(none.newStepField()->isVisible());
    }

    // All stages under way and nothing typed: "Nothing changed yet." and no request; so
    // too after dropping a step and bringing it back, or typing its title again.
    void nothingToSend()
    {
        GoalPlanOutlineSheet& s = make(outline);
        s.dropButton(QStringLiteral("pins"))->click();
        s.dropButton(QStringLiteral("pins"))->click();
        QTest::keyClicks(s.titleField(QStringLiteral("fair")), QStringLiteral("Book a fair stand"));
        QTest::keyClicks(s.newStepField(), QStringLiteral("   "));
        s.saveButton()->click();
        QCOMPARE(s.errorLabel()->text(), GoalPlanOutlineModel::nothingChangedText);
        QVERIFY(s.errorLabel()->isVisible());
        QVERIFY(!s.model().busy());
        drainEvents();
        QVERIFY(f->server.requests().empty());
    }

    // A failed save keeps the titles, the drop marks, the new step and the error line, which
    // neither edits nor the next save clear; the next save sends the whole set again.
    void failureKeepsEdits()
    {
        GoalPlanOutlineSheet& s = make(outline);
        s.saveButton()->click();
        QCOMPARE(s.errorLabel()->text(), GoalPlanOutlineModel::nothingChangedText);

        // The first save is refused; the next one waits until the test lets it through.
        HeldReply held;
        auto calls = std::make_shared<std::atomic<int>>(0);
        f->server.handle("PATCH", outlinePath, [held, calls](const httplib::Request&, httplib::Response& res) {
            if (calls->fetch_add(1) == 0) {
                res.status = 409;
                res.set_content(R"({"error":"“Open a Pinterest page” has already started.","code":"stage_not_pending"})",
                                "application/json");
                return;
            }
            held.wait();
            res.set_content(R"({"ok":true})", "application/json");
        });
        QTest::keyClicks(s.titleField(QStringLiteral("fair")), QStringLiteral(" Book the Malmo fair "));
        s.dropButton(QStringLiteral("pins"))->click();
        QTest::keyClicks(s.newStepField(), QStringLiteral("Ask galleries"));
        QCOMPARE(s.errorLabel()->text(), GoalPlanOutlineModel::nothingChangedText); // edits keep the line
        s.saveButton()->click();
        QCOMPARE(s.saveButton()->text(), QStringLiteral("Saving…"));
        QVERIFY(!s.saveButton()->isEnabled());
        QTRY_VERIFY(!s.model().busy());
        QCOMPARE(s.errorLabel()->text(), QStringLiteral("“Open a Pinterest page” has already started."));
        QVERIFY(s.isVisible());
        QCOMPARE(s.titleField(QStringLiteral("fair"))->text(), QStringLiteral(" Book the Malmo fair "));
        QVERIFY(s.model().isDropped(QStringLiteral("pins")));
        QCOMPARE(s.newStepField()->text(), QStringLiteral("Ask galleries"));
        QCOMPARE(*saved, 0);

        s.saveButton()->click();
        QCOMPARE(s.errorLabel()->text(), QStringLiteral("“Open a Pinterest page” has already started.")); // a new save keeps it too
        held.release();
        QTRY_COMPARE(*saved, 1);
        QCOMPARE(s.result(), int(QDialog::Accepted));
        QVERIFY(!s.isVisible());
        QCOMPARE(patches().size(), size_t(2));
        QCOMPARE(lastBody(), json(R"({"stages":[{"key":"pins","drop":true,"dropped_reason":"owner_removed"},)"
                                  R"({"key":"fair","title":"Book the Malmo fair"}],"add":[{"title":"Ask galleries"}]})"));
    }

    // A newer outline while the sheet is open: what was typed stays with its stage, and a
    // stage that left "pending" is no longer sent.
    void newerOutline()
    {
        GoalPlanOutlineSheet& s = make(outline);
        f->server.script("PATCH", outlinePath, {200, R"({"ok":true})"});
        s.dropButton(QStringLiteral("pins"))->click();
        QTest::keyClicks(s.titleField(QStringLiteral("fair")), QStringLiteral("Book the Malmo fair"));
        s.model().setStages({stage("fair", "Book a fair stand"), stage("pins", "Open a Pinterest page", "running"),
                             stage("blog", "Start a blog", "running")});
        QVERIFY(!s.titleField(QStringLiteral("pins")));
        QCOMPARE(s.titleField(QStringLiteral("fair"))->text(), QStringLiteral("Book the Malmo fair"));
        QCOMPARE(s.lockedLines().size(), 2);
        s.saveButton()->click();
        QTRY_COMPARE(*saved, 1);
        QCOMPARE(lastBody(), json(R"({"stages":[{"key":"fair","title":"Book the Malmo fair"}]})"));
    }

    // The sheet closes while its save is on the way: the request completes and `onSaved`
    // still runs.
    void saveOutlivesSheet()
    {
        GoalPlanOutlineSheet& s = make(outline);
        HeldReply held;
        f->server.handle("PATCH", outlinePath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"ok":true})", "application/json");
        });
        QTest::keyClicks(s.newStepField(), QStringLiteral("Ask galleries"));
        QTest::keyClick(&s, Qt::Key_Return); // the sheet's default action
        QTRY_COMPARE(patches().size(), size_t(1));
        s.cancelButton()->click();
        sheet.reset();
        held.release();
        QTRY_COMPARE(*saved, 1);
    }
};

QTEST_MAIN(TestGoalPlanOutlineSheet)
#include "tst_GoalPlanOutlineSheet.moc"
