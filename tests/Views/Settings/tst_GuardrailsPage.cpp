// The Guardrails page through the real application, its settings window and the stand-in:
// Ada's saved mandate and tools as her record lists them; a permission granted reaches her
// record with her other entries sent back as they were; a level saved moves the badge;
// Freeze and Resume change her status. A flip of a second switch while a change runs snaps
// back to what the model holds.

#include "SettingsWindowDrive.h"
#include "HeldReply.h"
#include "OffscreenScreen.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include "App/Shell/OrvaneApp.h"
#include "Services/Agents/AgentService.h"
#include "ViewModels/Settings/GuardrailsSettingsModel.h"
#include "Views/Account/AuthView.h"
#include "Views/Settings/GuardrailsBody.h"
#include "Views/Settings/GuardrailsSettingsView.h"
#include "Views/Settings/MandateBadge.h"
#include "Views/Settings/SettingsAgentPicker.h"
#include "Views/Settings/SettingsDetailView.h"
#include "Views/Settings/SettingsField.h"
#include "Views/Settings/SettingsNavRow.h"
#include "Views/Settings/SettingsPrimaryButton.h"
#include "Views/Settings/SettingsRow.h"
#include "Views/Settings/SettingsSidebar.h"
#include "Views/Settings/SettingsStatusLine.h"
#include "Views/Settings/SettingsWindowView.h"
#include "Views/Shell/RootView.h"
#include "Views/Sidebar/SidebarTextButton.h"
#include "Views/Widgets/ChipButton.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/ToggleSwitch.h"

#include "Models/Settings/PermissionGroup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Ada's id in localservice/seed.json. It serves both to recognise her loaded record and to build
// the request paths, so it has to stay in step with the seed.
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");

// The chips' texts in display order. The channel chips carry their state in the text itself, as in
// "✓ email" or "— phone", so comparing texts checks names and states together.
QStringList texts(const QList<ChipButton*>& chips)
{
    QStringList out;
    for (const ChipButton* chip : chips)
        out << chip->text();
    return out;
}

// The text of the first picked chip, or an empty string when none is. It stops at the first hit,
// so it would not notice two levels picked at once.
QString picked(const QList<ChipButton*>& chips)
{
    for (const ChipButton* chip : chips)
        if (chip->isPicked())
            return chip->text();
    return {};
}

} // namespace

// Two angles on the same controls. The first test drives them through the whole application
// against the seeded service and reads the record back to see what was written; the second puts a
// GuardrailsBody alone on a scripted server, where a failed load can be produced at will. Each
// step of the first test starts from the state the previous one left in Ada's record.
class TestGuardrailsPage : public QObject {
    Q_OBJECT
public:
    static void initMain() { OffscreenScreen::use({1920, 1200}); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        useScratchSettings(m_settingsDir.path(), QStringLiteral("GuardrailsPageTest"), QStringLiteral("GuardrailsPageTest"));
    }
    // Empties the scratch settings so that a stored employee pick cannot carry over from one test
    // to the next.
    void init() { QSettings().clear(); }
    void cleanup() { drainEvents(); }

    void throughTheSettingsWindow()
    {
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        {
            // Scoped so that the application and everything using the client is gone before the
            // service is shut down.
            OrvaneApp app(*f.client);
            signInAsMayaThroughTheApp(app);
            // The sign-in helper's own QVERIFY can only leave the helper, so its failure has to be
            // picked up here.
            QVERIFY(!QTest::currentTestFailed());
            SettingsWindowView* window = nullptr;
            openSettingsWithShortcut(app, window);
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowExposed(window));

            QTest::mouseClick(window->sidebar()->row(SettingsSection::Guardrails), Qt::LeftButton);
            auto* page = qobject_cast<GuardrailsSettingsView*>(window->detail()->page());
            QVERIFY(page);
            QTRY_VERIFY(page->guardrailsBody());
            pickFromMenu(page->picker()->menu(), QStringLiteral("Ada"));
            GuardrailsBody* body = page->guardrailsBody();
            GuardrailsSettingsModel& model = body->model();
            // The page may have begun with another employee, so the test waits for Ada's id in
            // particular. Compared as an optional, "nothing loaded yet" does not match either.
            QTRY_COMPARE(model.loadedAgentId(), std::optional<QString>(ada));

            // Her saved mandate: AF4 with email and sms; her tools: email as text, research as
            // an object.
            QCOMPARE(body->badge()->text(), QStringLiteral("Enforced · AF4"));
            QCOMPARE(picked(body->levelChips()), QStringLiteral("AF4 · collect money"));
            // The mandate's "sms" has no chip of its own, so only email is ticked although two
            // channels are saved.
            QCOMPARE(texts(body->channelChips()), (QStringList{"✓ email", "— phone", "— connectors"}));
            QCOMPARE(body->quoteField()->text(), QStringLiteral("250.75"));
            // Removing is offered because a mandate is saved; beforeTheLoadAndAfterItFailed()
            // shows the button hidden without one.
            QVERIFY(body->removeButton()->isVisible());
            QVERIFY(body->permissionSwitch(QStringLiteral("email"))->isChecked());
            QVERIFY(body->permissionSwitch(QStringLiteral("research"))->isChecked());
            QVERIFY(!body->permissionSwitch(QStringLiteral("code"))->isChecked());
            QCOMPARE(static_cast<PlainLabel*>(body->killRow()->titleLabel())->fullText(),
                     QStringLiteral("\u2068Ada\u2069 is running"));

            // Grant "Execute code": her record lists it beside what was there, the number too.
            clickInView(body->permissionSwitch(QStringLiteral("code")));
            // The message is the sign that the change has gone through; reading the record any
            // earlier could still return the old one.
            QTRY_COMPARE(body->statusLine()->shownText(), QStringLiteral("\u201CExecute code\u201D granted."));
            QVERIFY(body->permissionSwitch(QStringLiteral("code"))->isChecked());
            // Read back from the service with a separate AgentService, so the check does not rest
            // on what the page's model believes.
            const JSONObject record = runTask(AgentService(*f.client).rawDetail(ada));
            // The switch goes by the permission id "code", but what lands in the record is the
            // tool id "code-exec".
            QVERIFY(record.value(QStringLiteral("runtime_tool_ids"))
                        .arrayValue()
                        ->contains(JSONValue(QStringLiteral("code-exec"))));
            const JSONValue::Array tools = *record.value(QStringLiteral("tools")).arrayValue();
            QCOMPARE(tools.size(), 6);
            // An entry that is a plain number is nothing the page can show as a permission. It
            // must still be at its old place and still be a number: sending back only the entries
            // that were understood would lose it.
            QCOMPARE(tools.at(4), JSONValue(7));

            // While "media" changes, a flip of "calls" is not taken and snaps back.
            HeldReply held;
            LocalServer* server = &f.server;
            // Holds every PATCH of Ada's record until release(). The handler stays in place for
            // the rest of the test, so later PATCH requests pass through wait() too, and the
            // release has to be lasting.
            server->handle("PATCH", "/api/v2/custom-agents/" + ada.toStdString(),
                           [held, server](const httplib::Request& req, httplib::Response& res) {
                               held.wait();
                               server->answerByRoutes(req, res);
                           });
            clickInView(body->permissionSwitch(QStringLiteral("media")));
            // The spinner takes the switch's place while the change runs, so the same switch
            // cannot be flipped a second time.
            QVERIFY(body->permissionSpinner(QStringLiteral("media"))->isVisible());
            QVERIFY(!body->permissionSwitch(QStringLiteral("media"))->isVisible());
            clickInView(body->permissionSwitch(QStringLiteral("calls")));
            // Checked without waiting, while the first change is still held: the switch goes back
            // at once and not when the reply comes.
            QVERIFY(!body->permissionSwitch(QStringLiteral("calls"))->isChecked());
            held.release();
            QTRY_VERIFY(body->permissionSwitch(QStringLiteral("media"))->isVisible());
            QVERIFY(body->permissionSwitch(QStringLiteral("media"))->isChecked());
            // Still off after the first change is through, so the refused flip was discarded and
            // not queued for later.
            QVERIFY(!body->permissionSwitch(QStringLiteral("calls"))->isChecked());

            // AF3 saved: the badge follows only once the save is through.
            ChipButton* af3 = body->levelChips().at(3);
            clickInView(af3);
            QCOMPARE(picked(body->levelChips()), QStringLiteral("AF3 · outreach"));
            // A picked chip is only a draft. The badge stands for what the service enforces and
            // stays at AF4 until the save is answered.
            QCOMPARE(body->badge()->text(), QStringLiteral("Enforced · AF4"));
            // Picking a level also clears the message of the previous change, which could
            // otherwise be read as confirming this one.
            QCOMPARE(body->statusLine()->shownText(), QString());
            clickInView(body->saveButton());
            QTRY_COMPARE(body->badge()->text(), QStringLiteral("Enforced · AF3"));
            QCOMPARE(body->statusLine()->shownText(), QStringLiteral("Mandate saved."));

            // A quote that is not a number is refused, and nothing is sent.
            const std::size_t puts = f.server.requests("PUT", "/api/v2/custom-agents/" + ada.toStdString() + "/mandate").size();
            // Selecting everything first makes the typed text replace "250.75" instead of being
            // added to it.
            body->quoteField()->lineEdit()->selectAll();
            // A thousands separator is enough to be refused: "1,000" is not read as one thousand,
            // nor cut down to 1.
            QTest::keyClicks(body->quoteField()->lineEdit(), QStringLiteral("1,000"));
            clickInView(body->saveButton());
            QCOMPARE(body->statusLine()->shownText(), GuardrailsSettingsModel::quoteRefusal);
            QVERIFY(body->statusLine()->showsError());
            QCOMPARE(f.server.requests("PUT", "/api/v2/custom-agents/" + ada.toStdString() + "/mandate").size(), puts);

            // Freeze, then Resume.
            clickInView(body->freezeButton());
            QTRY_COMPARE(static_cast<PlainLabel*>(body->killRow()->titleLabel())->fullText(),
                         QStringLiteral("\u2068Ada\u2069 is frozen"));
            QCOMPARE(body->statusLine()->shownText(), QStringLiteral("Employee frozen — no new work starts."));
            QVERIFY(body->resumeButton()->isVisible());
            // Frozen is stored as the status "draft" and running as "active"; the page's wording
            // never reaches the record.
            QCOMPARE(runTask(AgentService(*f.client).rawDetail(ada)).value(QStringLiteral("status")), JSONValue("draft"));
            clickInView(body->resumeButton());
            QTRY_COMPARE(static_cast<PlainLabel*>(body->killRow()->titleLabel())->fullText(),
                         QStringLiteral("\u2068Ada\u2069 is running"));
            QCOMPARE(runTask(AgentService(*f.client).rawDetail(ada)).value(QStringLiteral("status")), JSONValue("active"));
        }
        f.service.shutdown();
    }

    // Before the employee has loaded: the model's first values, and no control that writes
    // acts; a failed load offers "Try again", which loads it.
    void beforeTheLoadAndAfterItFailed()
    {
        LoopbackFixture f;
        // Only the failing answer is scripted for now. The good one is added once the failure has
        // been seen, so the first load cannot succeed by accident.
        f.server.script("GET", "/api/v2/custom-agents/bo", {503, errorBody("Employees are briefly unavailable")});
        // Built after the fixture in the same scope and therefore destroyed before it, while the
        // client its services were given still exists.
        GuardrailsBody body(new GuardrailsSettingsModel(
            GuardrailsSettingsModel::Services{AgentService(*f.client), GovernanceService(*f.client)}));
        body.resize(720, 1300);
        body.show();
        QVERIFY(QTest::qWaitForWindowExposed(&body));
        Agent bo;
        bo.id = QStringLiteral("bo");
        bo.name = QStringLiteral("Bo");
        // No event loop runs between this call and the QTRY further down, so a reply cannot have
        // been handled yet and the checks in between see the model's starting values.
        body.showAgent(bo);
        QCOMPARE(body.badge()->text(), QStringLiteral("Not enforced"));
        QCOMPARE(picked(body.levelChips()), QStringLiteral("AF2 · reversible"));
        QCOMPARE(texts(body.channelChips()), (QStringList{"✓ email", "✓ phone", "✓ connectors"}));
        QCOMPARE(body.quoteField()->text(), QString());
        // The 500 is only a placeholder; the field itself is empty, so the hint is not mistaken
        // for a saved quote.
        QCOMPARE(body.quoteField()->lineEdit()->placeholderText(), QStringLiteral("500"));
        QCOMPARE(static_cast<PlainLabel*>(body.killRow()->titleLabel())->fullText(), QStringLiteral("\u2068Bo\u2069 is running"));
        QVERIFY(body.freezeButton()->isVisible());
        QVERIFY(!body.removeButton()->isVisible());
        // Goes through the whole catalogue, so a permission group added later is covered without
        // changing the test.
        for (const PermissionGroup& group : PermissionGroup::catalog())
            QVERIFY(!body.permissionSwitch(group.id)->isChecked());

        QTRY_VERIFY(body.retryButton()->isVisible());
        QCOMPARE(body.statusLine()->shownText(), QStringLiteral("Employees are briefly unavailable"));
        // The casts give the three different widget classes one common type, which the braced list
        // needs in order to be looped over.
        for (QWidget* writer : {static_cast<QWidget*>(body.saveButton()), static_cast<QWidget*>(body.freezeButton()),
                                static_cast<QWidget*>(body.permissionSwitch(QStringLiteral("code")))})
            QVERIFY(!writer->isEnabled());
        // Clicking the disabled controls checks the effect as well as the look: even if a click is
        // delivered, no write may follow.
        QTest::mouseClick(body.permissionSwitch(QStringLiteral("code")), Qt::LeftButton);
        QTest::mouseClick(body.saveButton(), Qt::LeftButton);
        QTest::mouseClick(body.freezeButton(), Qt::LeftButton);
        // Gives a request that was wrongly started the chance to go out before the counts are
        // taken.
        drainEvents();
        QCOMPARE(f.server.requests("PATCH", "/api/v2/custom-agents/bo").size(), std::size_t(0));
        QCOMPARE(f.server.requests("PUT", "/api/v2/custom-agents/bo/mandate").size(), std::size_t(0));

        // Chosen to differ from the starting values: "code-exec" turns the code switch on and
        // "draft" makes Bo frozen, so the checks below can only pass on loaded data.
        f.server.script("GET", "/api/v2/custom-agents/bo", {200, R"({"id": "bo", "tools": ["code-exec"], "status": "draft"})"});
        // A null mandate is a valid answer meaning that none is saved. The load must count as
        // complete and the controls open up, not as failed again.
        f.server.script("GET", "/api/v2/custom-agents/bo/mandate", {200, R"({"mandate": null})"});
        QTest::mouseClick(body.retryButton(), Qt::LeftButton);
        QTRY_VERIFY(body.model().isLoaded());
        QVERIFY(!body.retryButton()->isVisible());
        // The retry has to take the old error text away along with the button.
        QCOMPARE(body.statusLine()->shownText(), QString());
        QVERIFY(body.permissionSwitch(QStringLiteral("code"))->isChecked());
        QVERIFY(body.permissionSwitch(QStringLiteral("code"))->isEnabled());
        QVERIFY(body.saveButton()->isEnabled());
        // Resume is offered because the loaded status is "draft"; before the load the page offered
        // Freeze, its default.
        QVERIFY(body.resumeButton()->isVisible());
        QCOMPARE(static_cast<PlainLabel*>(body.killRow()->titleLabel())->fullText(), QStringLiteral("\u2068Bo\u2069 is frozen"));
    }

private:
    // Keeps the scratch settings directory alive for all tests in the class and deletes it at the
    // end.
    QTemporaryDir m_settingsDir;
};

QTEST_MAIN(TestGuardrailsPage)
#include "tst_GuardrailsPage.moc"
