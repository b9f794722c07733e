// The Metrics tab as the owner sees it: the rows of a card with dividers between them only, what
// a row shows and offers (the target's colour, the origin badge, "Record value" only for what the
// owner may record, one value form open in the tab, Save as the draft allows, Return saving
// nothing), the answer buttons and the key confirmation; and, end to end through the main window
// over the stand-in service, a window chosen, a metric pinned, a value recorded and a proposal
// accepted, and the owner's own metric added.

#include "HeldReply.h"
#include "ProjectWorkspaceWindow.h"
#include "TestSupport.h"
#include "ViewModels/Metrics/ProjectMetricsModel.h"
#include "Views/Metrics/MetricAddForm.h"
#include "Views/Metrics/MetricOriginBadge.h"
#include "Views/Metrics/MetricProposalRow.h"
#include "Views/Metrics/MetricRowView.h"
#include "Views/Metrics/ProjectMetricsTab.h"
#include "Views/Projects/ProjectDetailView.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace {

using Card = ProjectMetricsModel::Card;
// Must name the project slug the model is built with, "shop": the model reads this path, and the
// tests append to it for the other calls, as in base + "/a/value" and base + "/tracker/rotate".
const std::string base = "/api/v2/projects/shop/metrics";
const QString webshop = QStringLiteral("ceramics-webshop");

// Starts from a complete editable count metric of value 4, labelled with its id in capitals, and
// lays `more` over it, so a test spells out only what matters to it: metric("a", {{"value", 7}})
// differs from metric("a") in the value alone.
QJsonObject metric(const QString& id, const QJsonObject& more = {})
{
    QJsonObject m{{"id", id},        {"key", id},       {"source_type", "manual"}, {"label", id.toUpper()},
                  {"definition", "d"}, {"unit", "count"}, {"direction", "higher"},   {"value_state", "value"},
                  {"value", 4},      {"editable", true}};
    // Runs after the defaults are in place, because insert() replaces the value of a key that is
    // already there; in the other order the defaults would win.
    for (auto it = more.begin(); it != more.end(); ++it)
        m.insert(it.key(), it.value());
    return m;
}

std::string document(const QJsonArray& metrics, const QJsonObject& more = {})
{
    // `more` goes in first and the array last, so a "metrics" key in `more` can never displace the
    // argument.
    QJsonObject o = more;
    o.insert("metrics", metrics);
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

// Searches the rows the tab holds at the moment of the call and gives null when the card has no
// such row. Tests lean on both: a pointer to act on, and a null to prove that a row has left a
// card. After a reply they look the row up again instead of keeping the old pointer.
MetricRowView* rowNamed(ProjectMetricsTab* tab, Card card, const QString& id)
{
    for (MetricRowView* row : tab->metricRows(card))
        if (row->row().id == id)
            return row;
    return nullptr;
}

} // namespace

class TestProjectMetricsTab : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // The tab is given a raw pointer to this model, and the model's service is made over the
    // client in `f`. The members therefore stand in the order in which they are built, and have to
    // go in the reverse order.
    std::unique_ptr<ProjectMetricsModel> model;
    std::unique_ptr<ProjectMetricsTab> tab;

    void open(const std::string& reply)
    {
        // Scripted before the tab exists, since showing the tab is what starts the first read.
        f->server.script("GET", base, {200, reply});
        model = std::make_unique<ProjectMetricsModel>(QStringLiteral("shop"),
                                                      ProjectMetricsModel::Services{ProjectMetricsService(*f->client)},
                                                      []() -> QCoro::Task<void> { co_return; });
        // The tab does not own the model; the test keeps it alive for as long as the tab stands.
        tab = std::make_unique<ProjectMetricsTab>(model.get());
        tab->resize(760, 900);
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
        // Spins the event loop until the first read has ended; without this the tests would look
        // for rows before the document was in.
        QTRY_VERIFY(!model->loading());
        // The rows made for the document come on screen on the next turn of the event loop and
        // are laid out after: the tests click them once they are there, as the owner would.
        QCoreApplication::sendPostedEvents();
        // Delivers layout requests alone, to whichever widget has them, including those posted
        // while the call above was being handled. A click sent before this could miss a button
        // that has no final place yet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

private Q_SLOTS:
    // The expected texts, such as "SEK 9,650", "412.50" and "target 1.5", are US English number
    // formats; fixing the default locale keeps them the same on a machine set to another language.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init() { f = std::make_unique<LoopbackFixture>(); }
    // Takes things down against the order of building: the tab before the model it points to, and
    // the fixture with its client last, after the pending events have been drained. The end-to-end
    // tests leave `tab` and `model` empty, and reset() on an empty pointer does nothing.
    void cleanup()
    {
        tab.reset();
        model.reset();
        drainEvents();
        f.reset();
    }

    void dividersStandBetweenRowsOnly_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("dividers");
        // With n rows there are n - 1 dividers: the single row has none above or below it, and
        // three rows have two.
        QTest::newRow("one row") << 1 << 0;
        QTest::newRow("three rows") << 3 << 2;
    }
    void dividersStandBetweenRowsOnly()
    {
        QFETCH(int, rows);
        QFETCH(int, dividers);
        QJsonArray metrics;
        for (int i = 0; i < rows; ++i)
            metrics.append(metric(QStringLiteral("m%1").arg(i)));
        open(document(metrics));
        QCOMPARE(tab->metricRows(Card::allMetrics).size(), rows);
        QCOMPARE(tab->dividerCount(Card::allMetrics), dividers);
        // None of these metrics is pinned, so the pinned card is null and not merely an empty
        // card.
        QVERIFY(!tab->card(Card::pinned));
        QVERIFY(!tab->spinner()->isVisibleTo(tab.get()));
    }

    void whatARowShowsAndOffers()
    {
        // Three rows that differ in one respect each: "met" has reached its target and its value
        // comes from the owner, "nometer" has the same target without "target_met" and may not be
        // edited, and "plain" has neither target nor origin.
        open(document({metric("met", {{"target", 5}, {"target_met", true}, {"value_origin", "owner"}}),
                       metric("nometer", {{"target", 5}, {"value_origin", "tracker"}, {"editable", false}}),
                       metric("plain")}));
        MetricRowView* met = rowNamed(tab.get(), Card::allMetrics, "met");
        MetricRowView* readOnly = rowNamed(tab.get(), Card::allMetrics, "nometer");
        MetricRowView* plain = rowNamed(tab.get(), Card::allMetrics, "plain");
        // Stops here if a lookup came back null, before the pointers are used below.
        QVERIFY(met && readOnly && plain);
        QCOMPARE(met->targetLabel()->text(), QStringLiteral("target 5"));
        // "target_met" alone decides the colour: both rows have target 5 and value 4, yet only the
        // one carrying the flag is shown in the success colour.
        QCOMPARE(met->targetLabel()->color(), Theme::success.on(met));
        QCOMPARE(readOnly->targetLabel()->color(), Theme::textFaint.on(readOnly));
        QVERIFY(!plain->targetLabel());
        // The badge's colour follows "value_origin": "owner" gives the warning token, "tracker"
        // the success token, and a metric without an origin gets no badge at all.
        QCOMPARE(met->badge()->token(), Theme::warning);
        QCOMPARE(readOnly->badge()->token(), Theme::success);
        QVERIFY(!plain->badge());
        // "editable": false takes the record button away, while the pin stays: a metric that
        // cannot be recorded by hand can still be pinned.
        QVERIFY(!readOnly->recordButton());
        QCOMPARE(readOnly->pinButton()->text(), QStringLiteral("Pin"));

        // One form open in the tab; its draft stays when it closes.
        QTest::mouseClick(met->recordButton(), Qt::LeftButton);
        // isVisibleTo() asks whether the form would show when the tab does, so the answer does not
        // hang on the state of the window on the desktop.
        QVERIFY(met->valueForm()->isVisibleTo(tab.get()));
        QCOMPARE(met->recordButton()->text(), QStringLiteral("Cancel"));
        QVERIFY(!met->saveButton()->isEnabled());
        QTest::keyClicks(met->valueField(), QStringLiteral("   "));
        QVERIFY(met->saveButton()->isEnabled()); // as typed, not trimmed
        QTest::keyClick(met->valueField(), Qt::Key_Return);
        // Leaves time for a request to reach the server; checked at once, the empty list below
        // would prove nothing.
        QTest::qWait(50);
        QVERIFY(f->server.requests("PUT", base + "/met/value").empty());
        QTest::mouseClick(plain->recordButton(), Qt::LeftButton);
        // Opening the form of "plain" has closed the one of "met" without a click on its Cancel.
        QVERIFY(!met->valueForm()->isVisibleTo(tab.get()));
        QVERIFY(plain->valueForm()->isVisibleTo(tab.get()));
        QTest::mouseClick(met->recordButton(), Qt::LeftButton);
        QCOMPARE(met->valueField()->text(), QStringLiteral("   "));
        QTest::mouseClick(met->saveButton(), Qt::LeftButton);
        // Three spaces are enough to enable Save but are not a number, so the refusal comes from
        // the model, as an error line, and the form stays open for another try.
        QCOMPARE(tab->errorLabel()->text(), ProjectMetricsModel::notANumberText);
        QVERIFY(tab->errorLabel()->isVisibleTo(tab.get()));
        QVERIFY(met->valueForm()->isVisibleTo(tab.get()));
    }

    void savingShowsOnItsRowAndBlocksEveryPin()
    {
        open(document({metric("a"), metric("b")}));
        MetricRowView* a = rowNamed(tab.get(), Card::allMetrics, "a");
        QTest::mouseClick(a->recordButton(), Qt::LeftButton);
        QTest::keyClicks(a->valueField(), QStringLiteral("7"));
        // The reply is held back for 300 ms so that the busy state lasts long enough to be seen.
        // It carries the whole document, both metrics, with "a" now at 7.
        f->server.script("PUT", base + "/a/value", {200, document({metric("a", {{"value", 7}}), metric("b")}), "application/json", {},
                                                   std::chrono::milliseconds(300)});
        QTest::mouseClick(a->saveButton(), Qt::LeftButton);
        // Checked directly after the click, with no turn of the event loop between: the row must
        // show the saving state before any reply can arrive.
        QCOMPARE(a->saveButton()->text(), QStringLiteral("Saving\u2026"));
        QVERIFY(!a->saveButton()->isEnabled());
        QVERIFY(!rowNamed(tab.get(), Card::allMetrics, "b")->pinButton()->isEnabled());
        // The busy id empties when the write is over, and only then are the new value and the
        // freed pins to be expected.
        QTRY_VERIFY(model->busyId().isEmpty());
        MetricRowView* after = rowNamed(tab.get(), Card::allMetrics, "a");
        QCOMPARE(after->valueLabel()->text(), QStringLiteral("7"));
        QVERIFY(!after->valueForm()->isVisibleTo(tab.get()));
        QVERIFY(rowNamed(tab.get(), Card::allMetrics, "b")->pinButton()->isEnabled());
    }

    // Leaving the screen while the first read runs drops it and builds nothing on the way out;
    // shown again, the tab reads again and shows what came.
    void leavingWhileTheFirstReadRuns()
    {
        // The handler below waits on a copy of this object while the test releases the original,
        // so the copies have to share one state.
        HeldReply held;
        f->server.handle("GET", base, [held](const httplib::Request&, httplib::Response& res) {
            // Blocks the server's handler and not the test, which goes on to look at the tab with
            // its read still unanswered.
            held.wait();
            res.status = 200;
            res.set_content(document({metric("a")}), "application/json");
        });
        model = std::make_unique<ProjectMetricsModel>(QStringLiteral("shop"),
                                                      ProjectMetricsModel::Services{ProjectMetricsService(*f->client)},
                                                      []() -> QCoro::Task<void> { co_return; });
        tab = std::make_unique<ProjectMetricsTab>(model.get());
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
        QVERIFY(tab->spinner()->isVisibleTo(tab.get()));
        QVERIFY(tab->shownCards().isEmpty());
        tab->hide();
        // Checked without waiting: hiding the tab has to end the read there and then, although the
        // server has not answered.
        QVERIFY(!model->loading());
        QVERIFY(tab->shownCards().isEmpty());
        // Lets the waiting handler finish; its answer belongs to the read that was dropped. The
        // read started by the second show() gets the scripted reply below.
        held.release();
        f->server.script("GET", base, {200, document({metric("a")})});
        tab->show();
        QTRY_COMPARE(tab->metricRows(Card::allMetrics).size(), 1);
        QVERIFY(!tab->spinner()->isVisibleTo(tab.get()));
        tab.reset(); // destroyed while shown
        QVERIFY(!model->loading());
    }

    void theKeyConfirmation()
    {
        // Starts from a document without metrics, so the one row that appears at the end can only
        // have come with the reply to the rotation.
        open(document({}));
        model->askRotation("site_shop");
        QTRY_VERIFY(tab->rotationDialog());
        AlertBox* dialog = tab->rotationDialog();
        QCOMPARE(dialog->titleLabel()->text(), ProjectMetricsModel::rotationTitle);
        QAbstractButton* cancel = nullptr;
        // Finds the button by its reject role, which holds whatever the button says; the
        // confirming one is found further down by its text.
        for (QAbstractButton* button : dialog->buttons())
            if (dialog->buttonRole(button) == QMessageBox::RejectRole)
                cancel = button;
        QVERIFY(cancel);
        cancel->click();
        QTRY_VERIFY(!tab->rotationDialog());
        // Cancelling must clear the pending question in the model as well as close the dialog, and
        // must send nothing.
        QVERIFY(model->rotateSiteId().isEmpty());
        QVERIFY(f->server.requests("POST", base + "/tracker/rotate").empty());

        f->server.script("POST", base + "/tracker/rotate", {200, document({metric("a")})});
        model->askRotation("site_shop");
        QTRY_VERIFY(tab->rotationDialog());
        for (QAbstractButton* button : tab->rotationDialog()->buttons())
            if (button->text() == ProjectMetricsModel::rotationConfirm)
                button->click();
        QTRY_VERIFY(!tab->rotationDialog());
        QTRY_COMPARE(tab->metricRows(Card::allMetrics).size(), 1);
        // One POST over the whole test: the cancelled dialog added none and the confirmed one
        // exactly one.
        QCOMPARE(f->server.requests("POST", base + "/tracker/rotate").size(), size_t(1));
    }

    // Through the main window over the stand-in: "Add metric" opens the form, "Add" waits for a
    // label, Return adds nothing, and the metric with its target "1,5" comes back as the
    // document's last; the form closes with its label and target emptied, the unit kept.
    void addingAMetricEndToEnd()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        ProjectDetailView* screen = w.screen();
        QTRY_COMPARE(screen->model().screen(), ProjectDetailModel::Screen::Project);
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Metrics), Qt::LeftButton);
        // The cast gives null if the screen is showing some other tab, so the check below also
        // proves that the click switched tabs.
        auto* metrics = qobject_cast<ProjectMetricsTab*>(screen->tabView());
        QVERIFY(metrics);
        QTRY_VERIFY(metrics->card(Card::allMetrics));
        MetricAddForm* form = metrics->addForm();
        QVERIFY(!form->isVisibleTo(metrics));
        QCOMPARE(metrics->addToggle()->text(), QStringLiteral("Add metric"));
        QTest::mouseClick(metrics->addToggle(), Qt::LeftButton);
        QVERIFY(form->isVisibleTo(metrics));
        QCOMPARE(metrics->addToggle()->text(), QStringLiteral("Cancel"));
        QCOMPARE(form->labelField()->placeholderText(), MetricAddForm::labelPlaceholder);
        QVERIFY(!form->addButton()->isEnabled());
        QTest::keyClicks(form->labelField(), QStringLiteral("   "));
        // A label of spaces does not count as one, unlike the value form, where three spaces
        // already enable Save.
        QVERIFY(!form->addButton()->isEnabled());

        form->labelField()->clear();
        QTest::keyClicks(form->labelField(), QStringLiteral(" Glaze club members "));
        QVERIFY(form->addButton()->isEnabled());
        // "Count" to "Percent", from the keyboard.
        form->unitPicker()->setFocus();
        // Two steps down, so one unit lies between "Count" and "Percent". The model keeps the unit
        // as the lower-case word "percent", while the picker shows "Percent".
        QTest::keyClick(form->unitPicker(), Qt::Key_Down);
        QTest::keyClick(form->unitPicker(), Qt::Key_Down);
        QCOMPARE(metrics->model()->newUnit(), QStringLiteral("percent"));
        // A decimal comma, although the default locale is US English: the metric must come back
        // with 1.5, not 15.
        QTest::keyClicks(form->targetField(), QStringLiteral("1,5"));
        QTest::keyClick(form->targetField(), Qt::Key_Return);
        QTest::keyClick(form->labelField(), Qt::Key_Return);
        const std::string path = "/api/v2/projects/" + webshop.toStdString() + "/metrics/manual";
        QTest::qWait(50);
        QVERIFY(w.f.server.requests("POST", path).empty());

        const qsizetype before = metrics->model()->view().metrics->size();
        QTest::mouseClick(form->addButton(), Qt::LeftButton);
        QTRY_COMPARE(metrics->model()->view().metrics->size(), before + 1);
        // The model's list grows before the row need be on screen, so the row is waited for
        // separately.
        QTRY_VERIFY(rowNamed(metrics, Card::allMetrics, metrics->model()->view().metrics->last().id));
        // Taken as a copy, so the checks below do not depend on the model keeping its list
        // unchanged.
        const ProjectMetricRow made = metrics->model()->view().metrics->last();
        QCOMPARE(made.label, QStringLiteral("Glaze club members"));
        QCOMPARE(made.target, std::optional<double>(1.5));
        QCOMPARE(made.unit, QStringLiteral("percent"));
        QCOMPARE(rowNamed(metrics, Card::allMetrics, made.id)->targetLabel()->text(), QStringLiteral("target 1.5"));
        QVERIFY(!metrics->addForm()->isVisibleTo(metrics));
        QCOMPARE(metrics->addToggle()->text(), QStringLiteral("Add metric"));
        QTest::mouseClick(metrics->addToggle(), Qt::LeftButton);
        QVERIFY(metrics->addForm()->labelField()->text().isEmpty());
        QVERIFY(metrics->addForm()->targetField()->text().isEmpty());
        QCOMPARE(metrics->addForm()->unitPicker()->currentText(), QStringLiteral("Percent"));
        // Counts the single click on "Add"; the two presses of Return have still sent nothing.
        QCOMPARE(w.f.server.requests("POST", path).size(), size_t(1));
    }

    // Through the main window over the stand-in: the Metrics tab, 7 days, a metric pinned (it
    // moves to "Pinned KPIs"), a value recorded, a proposal accepted.
    void endToEnd()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        ProjectDetailView* screen = w.screen();
        QTRY_COMPARE(screen->model().screen(), ProjectDetailModel::Screen::Project);
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Metrics), Qt::LeftButton);
        auto* metrics = qobject_cast<ProjectMetricsTab*>(screen->tabView());
        QVERIFY(metrics);
        QTRY_VERIFY(metrics->card(Card::pinned));
        QCOMPARE(metrics->verdictLabel()->text(), ProjectMetricsModel::verdictLine("on_track"));
        const std::string path = "/api/v2/projects/" + webshop.toStdString() + "/metrics";

        SegmentedControl* picker = metrics->windowPicker();
        // The tab opens on the third window; the 7 days chosen next are the second segment, index
        // 1.
        QCOMPARE(picker->currentIndex(), 2);
        QTest::mouseClick(picker, Qt::LeftButton, {}, picker->segmentRect(1).center());
        // The newest read of the document is looked at anew on each try, until it is the one that
        // asks for 7 days.
        QTRY_COMPARE(w.f.server.requests("GET", path).back().params.find("window")->second, std::string("7"));
        // The value changes once that read is answered. The currency and the number are joined by
        // a no-break space, U+00A0, which an ordinary space would not match.
        QTRY_COMPARE(rowNamed(metrics, Card::pinned, "met_revenue")->valueLabel()->text(), QStringLiteral("SEK\u00a09,650"));

        // Pin: the row moves from all metrics to the pinned ones, first.
        MetricRowView* conversion = rowNamed(metrics, Card::allMetrics, "met_conversion");
        QVERIFY(conversion);
        QTest::mouseClick(conversion->pinButton(), Qt::LeftButton);
        QTRY_VERIFY(rowNamed(metrics, Card::pinned, "met_conversion"));
        QVERIFY(!rowNamed(metrics, Card::allMetrics, "met_conversion"));
        QCOMPARE(metrics->metricRows(Card::pinned).first()->row().id, QStringLiteral("met_conversion"));
        QCOMPARE(rowNamed(metrics, Card::pinned, "met_conversion")->pinButton()->text(), QStringLiteral("Unpin"));

        // Record a value for the cost per café, which waits for the owner.
        MetricRowView* cost = rowNamed(metrics, Card::allMetrics, "met_cac");
        // Without a value the row has a label saying so, which is what makes this metric fit for a
        // first recording.
        QVERIFY(cost && cost->missingLabel());
        QTest::mouseClick(cost->recordButton(), Qt::LeftButton);
        QCOMPARE(cost->unitLabel()->text(), QStringLiteral("SEK"));
        QTest::keyClicks(cost->valueField(), QStringLiteral(" 412,5 "));
        QTest::mouseClick(cost->saveButton(), Qt::LeftButton);
        // The typed " 412,5 " loses its outer spaces, its comma is read as the decimal sign, and
        // 412.5 is shown with two decimals.
        QTRY_COMPARE(rowNamed(metrics, Card::allMetrics, "met_cac")->valueLabel()->text(), QStringLiteral("SEK\u00a0412.50"));
        QCOMPARE(rowNamed(metrics, Card::allMetrics, "met_cac")->badge()->text(), QStringLiteral("owner-reported"));
        // The new value can be on screen while the model is still busy, so the next action waits
        // for it to be idle.
        QTRY_VERIFY(metrics->model()->busyId().isEmpty());

        // Accept the first proposal: it goes, its metric comes.
        QCOMPARE(metrics->proposalRows().size(), 2);
        MetricProposalRow* proposal = metrics->proposalRows().first();
        // The name stands between U+2068 and U+2069, the Unicode isolates, so a name written right
        // to left cannot move the "@".
        QCOMPARE(proposal->agentLabel()->text(), QStringLiteral("@\u2068Elin\u2069"));
        QCOMPARE(metrics->proposalRows().at(1)->titleLabel()->text(), QStringLiteral("tracker_metric"));
        // A proposal that names no agent has no agent label at all, so null is expected here.
        QVERIFY(!metrics->proposalRows().at(1)->agentLabel());
        QTest::mouseClick(proposal->acceptButton(), Qt::LeftButton);
        QTRY_COMPARE(metrics->proposalRows().size(), 1);
        QTRY_VERIFY(rowNamed(metrics, Card::allMetrics, "met_wholesale"));
        QTRY_VERIFY(metrics->model()->busyId().isEmpty());
        QVERIFY(metrics->model()->error().isEmpty());

        // Another tab and back: the model kept its window and its document.
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Overview), Qt::LeftButton);
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Metrics), Qt::LeftButton);
        // Asked for again after the change of tabs; the pointer from before must not be relied on.
        metrics = qobject_cast<ProjectMetricsTab*>(screen->tabView());
        QVERIFY(metrics);
        // Index 1 is still the 7 days chosen above; a model made afresh would stand at 2.
        QCOMPARE(metrics->windowPicker()->currentIndex(), 1);
        QVERIFY(rowNamed(metrics, Card::pinned, "met_conversion"));
    }
};

// Supplies main() with an application object, which the widgets need, and runs the private slots.
// The .moc file has to be included here because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestProjectMetricsTab)
#include "tst_ProjectMetricsTab.moc"
