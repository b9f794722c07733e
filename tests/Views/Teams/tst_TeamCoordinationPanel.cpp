// The team coordination panel: the pickers' items, saving on a choice, falling back to
// the stored choice after a failed save, disabled while a save runs and before the
// settings have loaded.

#include "App/Shell/TeamsWiring.h"
#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Teams/TeamMenuViewModel.h"
#include "Views/Teams/TeamCoordinationPanel.h"
#include "Views/Tools/ToolStatusStrip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

namespace {

// The pickers are filled from the chat page and save through a PATCH to the team, so a load and a
// save can be scripted or held independently.
const std::string chatPath = "/api/v2/orchestrator-chat/growth";
const std::string teamPath = "/api/v2/teams/growth";

// A roster of nora (the reviewer), leo, and a member without a handle.
const char* const rosterPage = "{\"messages\": [], \"handoff_depth\": 2, \"agents\": ["
                               "{\"id\": \"a1\", \"name\": \"nora-growth\", \"handle\": \"nora-growth\", "
                               "\"is_reviewer\": true},"
                               "{\"id\": \"a2\", \"name\": \"leo-growth\", \"handle\": \"leo-growth\"},"
                               "{\"id\": \"a3\", \"name\": \"Unnamed\"}]}";

// Lists the texts in the order of the picker, the order that the indexes given to choose() refer
// to.
QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

// Text that does not parse gives an empty object, which then differs from the expected body.
QJsonObject bodyOf(const RecordedRequest& r)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
}

} // namespace

// Each test loads a roster into a new view model, opens the panel on it and makes choices through
// choose(). What is checked is the path of a choice: it is sent as a PATCH, both pickers wait, and
// the picker then shows what is stored, which is the new value after a success and the old one
// after a failure.
class tst_TeamCoordinationPanel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<TeamMenuViewModel> team;
    std::unique_ptr<TeamCoordinationPanel> panel;

    // The reply is scripted before the panel is built, because the panel starts the load. When
    // this returns, the settings have arrived and the pickers can be compared without another
    // wait.
    void openLoaded(const char* json)
    {
        f->server.script("GET", chatPath, {200, json});
        panel = std::make_unique<TeamCoordinationPanel>(*team);
        panel->show();
        QTRY_VERIFY(team->isLoaded());
    }
    // Emits the signal that QComboBox sends for a choice by the user; setting the index from code
    // would not send it. The emit does not move the picker, so an index that has changed
    // afterwards was set by the panel.
    static void choose(QComboBox* box, int index) { Q_EMIT box->activated(index); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        team = std::make_unique<TeamMenuViewModel>(QStringLiteral("growth"), QStringLiteral("Growth"),
                                                   teamMenuServices(*f->client));
    }
    void cleanup()
    {
        // Taken down from the outside in: the panel refers to the view model, and the view model
        // must finish its work while the fixture's client and server still exist.
        panel.reset();
        endAndDrain(team);
        f.reset();
    }

    // Indexes count from the automatic entry at 0, and -1 is QComboBox's value for nothing
    // selected. In the first row nora is the reviewer at index 1, and the depth of 2 is also at
    // index 1, after "Auto".
    void pickers_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QStringList>("reviewers");
        QTest::addColumn<int>("reviewerIndex");
        QTest::addColumn<int>("depthIndex");
        QTest::newRow("members with handles, the stored choices")
            << QByteArray(rosterPage)
            << QStringList{TeamCoordinationPanel::automaticReviewerText, QStringLiteral("@nora-growth"),
                           QStringLiteral("@leo-growth")}
            << 1 << 1;
        // The member has a name but no handle, so there is nobody to offer. With no depth in the
        // reply, 0 is assumed and the automatic entry is selected.
        QTest::newRow("no handles: automatic only, depth 0")
            << QByteArray("{\"agents\": [{\"id\": \"a1\", \"name\": \"A\"}]}")
            << QStringList{TeamCoordinationPanel::automaticReviewerText} << 0 << 0;
        // 3 is not among the depths on offer. Showing no selection avoids passing off a
        // neighbouring value such as 2 or 4 as the stored one.
        QTest::newRow("a depth not offered selects nothing")
            << QByteArray("{\"handoff_depth\": 3}") << QStringList{TeamCoordinationPanel::automaticReviewerText} << 0
            << -1;
    }
    void pickers()
    {
        QFETCH(QByteArray, page);
        QFETCH(QStringList, reviewers);
        QFETCH(int, reviewerIndex);
        QFETCH(int, depthIndex);
        openLoaded(page.constData());
        QCOMPARE(itemsOf(panel->reviewerPicker()), reviewers);
        QCOMPARE(panel->reviewerPicker()->currentIndex(), reviewerIndex);
        QCOMPARE(panel->depthPicker()->currentIndex(), depthIndex);
        // "Auto" names 8 hops but is an entry apart from "8 hops" at index 3, since automatic is
        // stored as 0.
        QCOMPARE(itemsOf(panel->depthPicker()),
                 (QStringList{QStringLiteral("Auto \u00B7 8 hops"), QStringLiteral("2 hops"), QStringLiteral("4 hops"),
                              QStringLiteral("8 hops"), QStringLiteral("16 hops"), QStringLiteral("24 hops"),
                              QStringLiteral("32 hops"), QStringLiteral("64 hops")}));
        QVERIFY(panel->reviewerPicker()->isEnabled());
    }

    // A failed save leaves the stored reviewer showing, with the failure under it; both
    // pickers are disabled while the save runs.
    void failedSaveFallsBack()
    {
        openLoaded(rosterPage);
        HeldReply held;
        // The reply is held so that the state during the save can be looked at. Without the gate,
        // the failure could arrive before the checks on the disabled pickers.
        f->server.route("PATCH", teamPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 500;
            res.set_content("{\"error\": \"Reviewer could not be saved\"}", "application/json");
        });
        // Index 2 is leo, after the automatic entry and nora, who is the stored reviewer.
        choose(panel->reviewerPicker(), 2);
        QTRY_VERIFY(team->isBusy());
        QVERIFY(!panel->reviewerPicker()->isEnabled());
        QVERIFY(!panel->depthPicker()->isEnabled());
        // The picker shows the stored reviewer even while the save runs, so the new name does not
        // appear before the server has accepted it.
        QCOMPARE(panel->reviewerPicker()->currentText(), QStringLiteral("@nora-growth"));
        held.release();
        QTRY_VERIFY(!team->isBusy());
        QCOMPARE(panel->reviewerPicker()->currentText(), QStringLiteral("@nora-growth"));
        QCOMPARE(panel->statusStrip()->errorLabel()->text(), QStringLiteral("Reviewer could not be saved"));
        QVERIFY(panel->reviewerPicker()->isEnabled());
        // The handle is sent without the "@" the picker shows, and the body has no other field, so
        // saving a reviewer cannot change the depth.
        QCOMPARE(bodyOf(f->server.requests("PATCH", teamPath)[0]),
                 (QJsonObject{{QStringLiteral("reviewer_handle"), QStringLiteral("leo-growth")}}));
    }

    // The first column picks which picker is used: true for the reviewer, false for the depth. The
    // index is the entry chosen in it, and the body is the whole PATCH expected.
    void savedChoices_data()
    {
        QTest::addColumn<bool>("reviewer");
        QTest::addColumn<int>("index");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("notice");
        // An empty handle is sent to clear the reviewer; the field is present and not left out.
        QTest::newRow("automatic clears the reviewer")
            << true << 0 << QJsonObject{{QStringLiteral("reviewer_handle"), QString()}} << QStringLiteral("Reviewer cleared");
        QTest::newRow("a member") << true << 2 << QJsonObject{{QStringLiteral("reviewer_handle"), QStringLiteral("leo-growth")}}
                                  << QStringLiteral("Reviewer set to @leo-growth");
        // The entry is labelled with 8 hops, but what is stored is 0, the value that selects
        // "Auto" again on the next load.
        QTest::newRow("automatic depth saves 0") << false << 0 << QJsonObject{{QStringLiteral("handoff_depth"), 0}}
                                                 << QStringLiteral("Handoff depth saved");
        // Index 7 is the last entry. The body must carry the number of hops, 64, and not the
        // position.
        QTest::newRow("64 hops") << false << 7 << QJsonObject{{QStringLiteral("handoff_depth"), 64}}
                                 << QStringLiteral("Handoff depth saved");
    }
    void savedChoices()
    {
        QFETCH(bool, reviewer);
        QFETCH(int, index);
        QFETCH(QJsonObject, body);
        QFETCH(QString, notice);
        openLoaded(rosterPage);
        f->server.script("PATCH", teamPath, {200, "{\"ok\": true}"});
        QComboBox* box = reviewer ? panel->reviewerPicker() : panel->depthPicker();
        choose(box, index);
        // The notice appears once the save has succeeded, so waiting for it makes the checks below
        // compare the final state.
        QTRY_COMPARE(panel->statusStrip()->noticeLabel()->text(), notice);
        // The roster starts both pickers at index 1 and choose() does not move them, so reaching
        // 0, 2 or 7 shows that the panel took over the saved value.
        QCOMPARE(box->currentIndex(), index);
        QCOMPARE(f->server.requests("PATCH", teamPath).size(), size_t(1));
        QCOMPARE(bodyOf(f->server.requests("PATCH", teamPath)[0]), body);
    }

    // With no settings loaded there is no stored choice to show or fall back to, so both pickers
    // stay disabled until a retry succeeds.
    void failedLoadThenRetry()
    {
        f->server.script("GET", chatPath, {500, "{\"error\": \"Team store offline\"}"});
        panel = std::make_unique<TeamCoordinationPanel>(*team);
        panel->show();
        QAbstractButton* retry = panel->statusStrip()->retryButton();
        QTRY_VERIFY(retry->isVisibleTo(panel.get()));
        QVERIFY(!panel->reviewerPicker()->isEnabled());
        QVERIFY(!panel->depthPicker()->isEnabled());
        // Put in place before the click, which starts the load at once.
        f->server.script("GET", chatPath, {200, rosterPage});
        retry->click();
        QTRY_VERIFY(panel->reviewerPicker()->isEnabled());
        // The retry fills the pickers as a first load would, with the stored reviewer selected and
        // not the automatic entry.
        QCOMPARE(panel->reviewerPicker()->currentText(), QStringLiteral("@nora-growth"));
        QVERIFY(!retry->isVisibleTo(panel.get()));
    }
};

QTEST_MAIN(tst_TeamCoordinationPanel)
#include "tst_TeamCoordinationPanel.moc"
