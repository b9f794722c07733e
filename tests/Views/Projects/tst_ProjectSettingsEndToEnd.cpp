/*
 * Drives a project's Settings tab inside the main window with clicks and keystrokes, then checks
 * the widgets, the project model and the requests the test server recorded. Each test builds its
 * own window, reaches the tab through opened(), and stops at once if that returns null. The save
 * rows act on one shared form, so the tests edit in one card and save from another. Replies arrive
 * through the event loop, so their effects are awaited with the QTRY macros. What a click must do
 * by itself is compared directly, and the checks that nothing was sent drain pending events first.
 */
#include "HeldReply.h"
#include "ProjectWorkspaceWindow.h"
#include "ViewModels/Projects/ProjectActionsModel.h"
#include "ViewModels/Projects/ProjectSettingsTabModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Projects/ProjectActionsRow.h"
#include "Views/Projects/ProjectHeaderView.h"
#include "Views/Projects/ProjectSettingsAutonomyCard.h"
#include "Views/Projects/ProjectSettingsDangerCard.h"
#include "Views/Projects/ProjectSettingsDetailsCard.h"
#include "Views/Projects/ProjectSettingsLineField.h"
#include "Views/Projects/ProjectSettingsMarketCard.h"
#include "Views/Projects/ProjectSettingsPicker.h"
#include "Views/Projects/ProjectSettingsSaveRow.h"
#include "Views/Projects/ProjectSettingsTab.h"
#include "Views/Projects/ProjectSettingsVisibilityCard.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");
// Saving settings, archiving and deleting are all counted on this one path, told apart only by the
// HTTP method. An archive therefore adds to the same PATCH count as a save.
const std::string webshopPath = "/api/v2/projects/ceramics-webshop";

using Window = ProjectWorkspaceWindow;

// Gives null both without a screen and while another tab's view is showing, because the cast fails
// for a view of a different type. That lets a test use it to check that Settings is the tab on
// screen.
ProjectSettingsTab* settingsOf(ProjectDetailView* screen)
{
    return screen ? qobject_cast<ProjectSettingsTab*>(screen->tabView()) : nullptr;
}

bool choose(ProjectDetailView* screen, ProjectTab tab)
{
    // The result is read straight after the click without waiting, so a tab change has to be
    // finished by the time the click returns.
    QTest::mouseClick(screen->tabBar()->pill(tab), Qt::LeftButton);
    return screen->model().tab() == tab && screen->tabView();
}

// Types into a field as the owner does: what it held selected first.
void retype(ProjectSettingsLineField* field, const QString& text)
{
    // Emptying the field is a step of its own, so an empty text works too: no keys are typed after
    // Backspace and the field stays blank. The refusal test clears the budget this way.
    field->edit()->setFocus();
    field->edit()->selectAll();
    QTest::keyClick(field->edit(), Qt::Key_Backspace);
    QTest::keyClicks(field->edit(), text);
}

// The danger card is left out because its buttons act at once and do not belong to the shared
// form.
QList<ProjectSettingsSaveRow*> saveRows(ProjectSettingsTab* tab)
{
    return {tab->detailsCard()->saveRow(), tab->marketCard()->saveRow(), tab->autonomyCard()->saveRow(),
            tab->visibilityCard()->saveRow()};
}

bool savedInEveryRow(ProjectSettingsTab* tab)
{
    // One row without its mark is enough for false, so a negated call proves only that some row is
    // unmarked, not that all are. isVisibleTo(tab) asks whether the mark would show if the tab
    // did, so the answer does not depend on the tab itself being on screen.
    for (ProjectSettingsSaveRow* row : saveRows(tab))
        if (!row->savedMark()->isVisibleTo(tab))
            return false;
    return true;
}

QJsonObject bodyOf(const RecordedRequest& request)
{
    // A body that is not valid JSON, or not an object, comes out as an empty object. Comparing it
    // with a filled expected object then fails instead of crashing.
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

// A check box is clicked on its box, where the owner clicks it.
void tick(QCheckBox* box)
{
    // Without a point, mouseClick aims at the middle of the widget, which in a wide check box can
    // lie beyond the box and its label. Six pixels in at half height, for example (6, 10) when the
    // height is 20, lands on the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

QPushButton* buttonOf(AlertBox* box, QMessageBox::ButtonRole role)
{
    // Looks a button up by role rather than by its label, so a reworded button is still found. The
    // first match wins, and null means that no button has the role.
    for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == role)
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

} // namespace

// The project's Settings tab through the real main window over the stand-in: each group of
// settings changed and saved in one request, a refusal in the service's words, an edit and a
// save that outlive a change of tab, archiving, and the delete's confirmation.
class TestProjectSettingsEndToEnd : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

    // The webshop's screen on its Settings tab.
    static ProjectSettingsTab* opened(Window& w, const QString& slug = webshop)
    {
        // Failures come back as null because QVERIFY leaves with a plain return, which a function
        // with a result cannot use. Each wait has its own limit of five seconds.
        if (!QTest::qWaitFor([&w] { return w.main(); }, 5000) || !w.openFromSidebar(slug))
            return nullptr;
        ProjectDetailView* screen = w.screen();
        if (!QTest::qWaitFor([screen] { return screen->model().screen() == ProjectDetailModel::Screen::Project; },
                             5000))
            return nullptr;
        // The project must have loaded before this click, since until then the screen may be in
        // another state than Project.
        return choose(screen, ProjectTab::Settings) ? settingsOf(screen) : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectSettingsEndToEnd")); }
    void init()
    {
        // openFromSidebar needs the list within reach, and this preference could carry over from
        // an earlier test, so it is reset before each one.
        ShellPreferences::sidebarCollapsed().set(false);
        // The expected texts group digits the US way, as in 240,000. The default locale is set
        // before any window exists, so a machine with other regional settings gives the same
        // texts.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void cleanup() { drainEvents(); }

    // The tab shows what the webshop holds; values the app does not offer ("warm", "ask")
    // show no choice.
    void theTabShowsTheProject()
    {
        Window w;
        ProjectSettingsTab* tab = opened(w);
        QVERIFY(tab);
        ProjectSettingsDetailsCard* details = tab->detailsCard();
        QCOMPARE(details->nameField()->edit()->text(), QStringLiteral("Ceramics webshop"));
        QCOMPARE(details->budgetField()->edit()->text(), QStringLiteral("240000"));
        QCOMPARE(details->slugNote()->text(), QStringLiteral("The address stays /project/ceramics-webshop after renaming."));
        // Only the start and the end of the hint are compared, which leaves the amount spent this
        // month open.
        QVERIFY(details->budgetHint()->text().startsWith(QStringLiteral("In \u25C6 tokens. Spent this month: ")));
        QVERIFY(details->budgetHint()->text().endsWith(QStringLiteral(" of \u25C6 240,000.")));
        ProjectSettingsMarketCard* market = tab->marketCard();
        // An index of -1 means that nothing is selected. The record still holds its value, and the
        // resolved line below names Swedish although the language picker is blank.
        QCOMPARE(market->countryPicker()->currentIndex(), -1); // "SE" is not offered
        QCOMPARE(market->languagePicker()->currentIndex(), -1); // nor "sv"
        QCOMPARE(market->ownerLanguagePicker()->value(), QStringLiteral("en"));
        QCOMPARE(market->tonePicker()->currentIndex(), -1);
        QCOMPARE(market->resolvedLine()->text(), QStringLiteral("Clients are written to in Swedish."));
        QVERIFY(market->ownerResolvedLine()->isVisibleTo(tab));
        QCOMPARE(tab->autonomyCard()->goalsPicker()->value(), QStringLiteral("propose"));
        QCOMPARE(tab->autonomyCard()->peoplePicker()->currentIndex(), -1);
        QVERIFY(tab->visibilityCard()->publicBox()->isChecked());
        QVERIFY(tab->visibilityCard()->addressRow()->isVisibleTo(tab));
        // The base address loses its trailing slash first, otherwise the joined text would have
        // two slashes before the "p".
        QCOMPARE(tab->visibilityCard()->address()->text(),
                 w.f.client->baseURL().toString(QUrl::StripTrailingSlash) + QStringLiteral("/p/ceramics-webshop"));
        QCOMPARE(tab->dangerCard()->title(), QStringLiteral("Archive project"));
        // Nothing has been edited yet, so saving must be off. This also shows that a picker left
        // blank by a value not on offer does not count as a change.
        for (ProjectSettingsSaveRow* row : saveRows(tab)) {
            QVERIFY(!row->saveButton()->isEnabled());
            QVERIFY(!row->savedMark()->isVisibleTo(tab));
        }
        QVERIFY(!tab->errorLine()->isVisibleTo(tab));

        // Copy leaves exactly the address on the clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        // The clipboard was given other text just before, so an address left there from earlier
        // cannot make the comparison pass.
        QTest::mouseClick(tab->visibilityCard()->copyButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), tab->visibilityCard()->address()->text());
    }

    // Name, budget and country saved from the market card's row in one request; then the
    // autonomy and public page from the public page's row.
    void eachGroupIsSaved()
    {
        Window w;
        ProjectSettingsTab* tab = opened(w);
        QVERIFY(tab);
        // The spaces around the name are deliberate: the request must carry the trimmed name while
        // the field keeps what was typed.
        retype(tab->detailsCard()->nameField(), QStringLiteral(" Glaze & Co "));
        retype(tab->detailsCard()->budgetField(), QStringLiteral("10000"));
        tab->marketCard()->countryPicker()->setFocus();
        // Typing with the picker focused selects the entry by its shown name, while value() gives
        // the code that is sent.
        QTest::keyClicks(tab->marketCard()->countryPicker(), QStringLiteral("France"));
        QCOMPARE(tab->marketCard()->countryPicker()->value(), QStringLiteral("FR"));
        // Edits in two cards must enable the button in all four rows, because they belong to one
        // form.
        for (ProjectSettingsSaveRow* row : saveRows(tab))
            QVERIFY(row->saveButton()->isEnabled());
        QTest::mouseClick(tab->marketCard()->saveRow()->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(w.requests("PATCH", webshopPath), size_t(1));
        // The whole body is compared, so an unchanged setting slipping in would fail. The budget
        // is typed in tokens and sent in dollars: 10000 becomes 5, which is 2000 tokens to the
        // dollar. Picking France adds neither a language nor a time zone here.
        const QJsonObject expected{{QStringLiteral("label"), QStringLiteral("Glaze & Co")},
                                   {QStringLiteral("settings"),
                                    QJsonObject{{QStringLiteral("project_budget_usd_month"), 5},
                                                {QStringLiteral("project_country"), QStringLiteral("FR")}}}};
        QCOMPARE(bodyOf(w.f.server.requests("PATCH", webshopPath).at(0)), expected);
        QTRY_VERIFY(savedInEveryRow(tab));
        QTRY_VERIFY(!tab->model().busy());
        QCOMPARE(w.screen()->model().project()->label, QStringLiteral("Glaze & Co"));
        // What was typed stays, and now matches the record.
        QCOMPARE(tab->detailsCard()->nameField()->edit()->text(), QStringLiteral(" Glaze & Co "));
        // The field still reads " Glaze & Co " and the record "Glaze & Co", so the comparison
        // behind the button must ignore outer spaces.
        QVERIFY(!tab->detailsCard()->saveRow()->saveButton()->isEnabled());

        ProjectSettingsAutonomyCard* autonomy = tab->autonomyCard();
        autonomy->goalsPicker()->setFocus();
        QTest::keyClicks(autonomy->goalsPicker(), QStringLiteral("Auto"));
        tick(autonomy->emailBox());
        ProjectSettingsVisibilityCard* visibility = tab->visibilityCard();
        // The webshop starts out public, so this click clears the box.
        tick(visibility->publicBox());
        // The address follows the box before anything is saved.
        QVERIFY(!visibility->addressRow()->isVisibleTo(tab));
        QTest::mouseClick(visibility->saveRow()->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(w.requests("PATCH", webshopPath), size_t(2));
        // Only the changes since the first save are expected; name, budget and country must not be
        // sent again. Turning the public page off sends an explicit null, which differs from
        // leaving the key out.
        const QJsonObject second{{QStringLiteral("settings"),
                                  QJsonObject{{QStringLiteral("project_autonomy"), QStringLiteral("auto")},
                                              {QStringLiteral("project_notify_email"), false},
                                              {QStringLiteral("project_visibility"), QJsonValue::Null}}}};
        QCOMPARE(bodyOf(w.f.server.requests("PATCH", webshopPath).at(1)), second);
        QTRY_VERIFY(!tab->model().busy());
        QVERIFY(savedInEveryRow(tab));
        // Comparing with a filled optional makes a missing value fail the test instead of being
        // dereferenced.
        QCOMPARE(w.screen()->model().project()->settings->projectAutonomy, std::optional<QString>(QStringLiteral("auto")));
        QVERIFY(!w.screen()->model().project()->settings->projectVisibility);
    }

    // The service's refusal shows under the cards in its own words and keeps the edit; a
    // budget that does not read is refused before anything is sent.
    void refusalsShowUnderTheCards()
    {
        Window w;
        ProjectSettingsTab* tab = opened(w);
        QVERIFY(tab);
        // This address has to get past the app and reach the service, hence the one request
        // awaited below.
        retype(tab->detailsCard()->websiteField(), QStringLiteral("ftp://files.example.com"));
        QTest::mouseClick(tab->detailsCard()->saveRow()->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(w.requests("PATCH", webshopPath), size_t(1));
        QTRY_VERIFY(tab->errorLine()->isVisibleTo(tab));
        QCOMPARE(tab->errorLine()->text(),
                 QStringLiteral("Enter the website as an address that starts with http:// or https://."));
        QVERIFY(!savedInEveryRow(tab));
        QCOMPARE(tab->detailsCard()->websiteField()->edit()->text(), QStringLiteral("ftp://files.example.com"));

        retype(tab->detailsCard()->websiteField(), QStringLiteral("https://glaze.example.com"));
        retype(tab->detailsCard()->budgetField(), QStringLiteral("lots"));
        QTest::mouseClick(tab->detailsCard()->saveRow()->saveButton(), Qt::LeftButton);
        // There is no waiting here: the app must refuse the budget within the click itself. Text
        // that is not a number gets the same message as a number out of range.
        QCOMPARE(tab->errorLine()->text(), QStringLiteral("Monthly budget must be between 0 and \u25C6 20,000,000."));
        // Lets anything still queued run, so a request sent late would show in the count that
        // follows.
        drainEvents();
        QCOMPARE(w.requests("PATCH", webshopPath), size_t(1));

        // An empty budget is valid and means none, so the record ends up without a value rather
        // than with zero. The same save carries the corrected website.
        retype(tab->detailsCard()->budgetField(), QString());
        QTest::mouseClick(tab->detailsCard()->saveRow()->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(savedInEveryRow(tab));
        QVERIFY(!tab->errorLine()->isVisibleTo(tab));
        QCOMPARE(w.screen()->model().project()->websiteUrl, std::optional<QString>(QStringLiteral("https://glaze.example.com")));
        QVERIFY(!w.screen()->model().project()->settings->projectBudgetUsdMonth);
    }

    // An unsaved edit is there again after another tab; a save started before leaving the
    // tab lands while another shows and says so when the tab is back.
    void editsAndSavesOutliveTheTab()
    {
        Window w;
        ProjectSettingsTab* tab = opened(w);
        QVERIFY(tab);
        retype(tab->detailsCard()->nameField(), QStringLiteral("Glaze & Co"));
        QVERIFY(choose(w.screen(), ProjectTab::Overview));
        QVERIFY(choose(w.screen(), ProjectTab::Settings));
        // The view is looked up again after each return to the tab, since the earlier pointer
        // belongs to the view shown before the change.
        tab = settingsOf(w.screen());
        QCOMPARE(tab->detailsCard()->nameField()->edit()->text(), QStringLiteral("Glaze & Co"));

        HeldReply held;
        // Holding the reply back freezes the save halfway, so the checks on the busy state cannot
        // race against its end.
        w.holdReplies("PATCH", webshopPath, held);
        QTest::mouseClick(tab->detailsCard()->saveRow()->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(w.requests("PATCH", webshopPath), size_t(1));
        QCOMPARE(tab->detailsCard()->saveRow()->saveButton()->text(), QStringLiteral("Saving\u2026"));
        // Archiving is a PATCH to the same project, so it is off while a save is running. Delete
        // stays available.
        QVERIFY(!tab->dangerCard()->archiveButton()->isEnabled());
        QVERIFY(tab->dangerCard()->deleteButton()->isEnabled());
        // The model is held by shared pointer and watched directly, because the Settings view is
        // about to be replaced while the save goes on.
        const std::shared_ptr<ProjectDetailModel> project = w.screen()->sharedModel();
        QVERIFY(project->hasWorkInFlight());
        QVERIFY(choose(w.screen(), ProjectTab::Overview));
        // Released only once Overview is showing, so the reply lands with no Settings view on
        // screen.
        held.release();
        QTRY_VERIFY(!project->hasWorkInFlight());
        QCOMPARE(project->project()->label, QStringLiteral("Glaze & Co"));
        QVERIFY(choose(w.screen(), ProjectTab::Settings));
        tab = settingsOf(w.screen());
        QVERIFY(savedInEveryRow(tab));
        QCOMPARE(tab->detailsCard()->saveRow()->saveButton()->text(), QStringLiteral("Save changes"));
        // Still one request: coming back to the tab must not send the save again.
        QCOMPARE(w.requests("PATCH", webshopPath), size_t(1));
    }

    // Archive turns the danger card; Delete project asks first and Cancel keeps the project.
    void archiveAndDelete()
    {
        Window w;
        ProjectSettingsTab* tab = opened(w);
        QVERIFY(tab);
        ProjectSettingsDangerCard* danger = tab->dangerCard();
        QCOMPARE(danger->archiveButton()->text(), QStringLiteral("Archive"));
        QTest::mouseClick(danger->archiveButton(), Qt::LeftButton);
        QTRY_COMPARE(danger->title(), QStringLiteral("Reactivate project"));
        QCOMPARE(danger->archiveButton()->text(), QStringLiteral("Reactivate"));
        QCOMPARE(danger->note()->text(), QStringLiteral("Reactivation resumes only work that was parked by archiving."));
        // The title can change before the button is usable again, so the end of the request is
        // awaited separately.
        QTRY_VERIFY(danger->archiveButton()->isEnabled());
        QVERIFY(w.screen()->model().isArchived());
        QCOMPARE(w.requests("PATCH", webshopPath), size_t(1));

        QTest::mouseClick(danger->deleteButton(), Qt::LeftButton);
        // The danger card's delete button opens the confirmation that belongs to the header's
        // actions row, which is why the box is looked for there.
        ProjectActionsRow* actions = w.screen()->header()->actions();
        QTRY_VERIFY(actions->deleteBox() && actions->deleteBox()->isVisible());
        QCOMPARE(actions->deleteBox()->windowTitle(), QStringLiteral("Delete Ceramics webshop?"));
        QTest::mouseClick(buttonOf(actions->deleteBox(), QMessageBox::RejectRole), Qt::LeftButton);
        // The row's pointer to the box must become null after Cancel, not merely point to a hidden
        // box.
        QTRY_VERIFY(!actions->deleteBox());
        // A DELETE sent late would go unnoticed if the count were read before pending events had
        // run.
        drainEvents();
        QCOMPARE(w.requests("DELETE", webshopPath), size_t(0));
        QVERIFY(settingsOf(w.screen()));
    }

    // The project seeded with a market country but no language or time zone: the tab fills
    // them with the country's own and counts the form as changed.
    void aCountryFillsItsDefaults()
    {
        Window w;
        ProjectSettingsTab* tab = opened(w, QStringLiteral("berlin-pop-up"));
        QVERIFY(tab);
        QCOMPARE(tab->marketCard()->languagePicker()->value(), QStringLiteral("de"));
        QCOMPARE(tab->marketCard()->timezonePicker()->value(), QStringLiteral("Europe/Berlin"));
        // Nobody has typed anything, yet saving is on: the filled-in "de" and "Europe/Berlin"
        // differ from the record, which has neither, until they are saved.
        QVERIFY(tab->marketCard()->saveRow()->saveButton()->isEnabled());
        QVERIFY(!tab->marketCard()->resolvedLine()->isVisibleTo(tab));
        QVERIFY(!tab->marketCard()->currencyLine()->isVisibleTo(tab));
    }
};

// The test class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be
// included after it, or the program does not link.
QTEST_MAIN(TestProjectSettingsEndToEnd)
#include "tst_ProjectSettingsEndToEnd.moc"
