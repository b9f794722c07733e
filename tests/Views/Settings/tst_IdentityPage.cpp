// The Identity page through the real application, its settings window and the stand-in: Ada's
// custom voice shows its id with neither preset marked; a sample plays through a fake player;
// "Use" on Female reaches her record; a rename is saved; Milo's stored reply language, which
// the menu does not list, is saved unchanged; the company profile is saved. On the body alone:
// the hint follows every keystroke, the language menu writes only a choice, and before an
// employee and the profile have loaded nothing that writes acts, with "Try again" after a
// failure.

#include "SettingsWindowDrive.h"
#include "FakeSamplePlayback.h"
#include "OffscreenScreen.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include "App/Shell/OrvaneApp.h"
#include "Services/Agents/AgentService.h"
#include "ViewModels/Settings/IdentitySettingsModel.h"
#include "Views/Account/AuthView.h"
#include "Views/Settings/IdentityBody.h"
#include "Views/Settings/IdentitySettingsView.h"
#include "Views/Settings/SettingsAgentPicker.h"
#include "Views/Settings/SettingsDetailView.h"
#include "Views/Settings/SettingsField.h"
#include "Views/Settings/SettingsNavRow.h"
#include "Views/Settings/SettingsPrimaryButton.h"
#include "Views/Settings/SettingsRow.h"
#include "Views/Settings/SettingsSidebar.h"
#include "Views/Settings/SettingsStatusLine.h"
#include "Views/Settings/SettingsWindowView.h"
#include "Views/Settings/VoiceRadio.h"
#include "Views/Shell/RootView.h"
#include "Views/Sidebar/SidebarTextButton.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// These ids have to match Ada's and Milo's records in localservice/seed.json, because the window
// test compares them with the id the model reports as loaded and reads the same records back by
// them.
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const QString milo = QStringLiteral("b8d1f4a2-6e3c-4c07-9b5a-3a2e7f1c9d84");

// Clears and types with key events, so the field reacts as it does to a person at the keyboard.
// Without the selection, Backspace would remove only the last character and the new text would be
// appended to the old.
void retype(SettingsField* field, const QString& text)
{
    field->lineEdit()->selectAll();
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(field->lineEdit(), text);
}

// Asks the service for the employee again instead of looking at the model, so a check on the
// result proves what was stored, not what the page believes. The AgentService is a temporary that
// lives to the end of the statement, so the task has to be run to its end within it.
JSONObject record(APIClient& client, const QString& id)
{
    return runTask(AgentService(client).rawDetail(id));
}

// An employee with nothing but id and name filled in. Whatever else the page shows after
// showAgent() must therefore come from the answer scripted for that id.
Agent named(const QString& id, const QString& name)
{
    Agent a;
    a.id = id;
    a.name = name;
    return a;
}

} // namespace

// The first test drives the whole application against seeded data; the other three build an
// IdentityBody on its own, with answers scripted per method and path, so they can make loads and
// samples fail.
class TestIdentityPage : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls this before it constructs the application object, while the screen can
    // still be chosen. The size leaves room for the 720 by 1200 bodies that the later tests show.
    static void initMain() { OffscreenScreen::use({1920, 1200}); }

private Q_SLOTS:
    // Must come before any test, because init() clears whatever store a default-constructed
    // QSettings points to. If the directory could not be created, the failure here makes Qt Test
    // skip the test functions.
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        useScratchSettings(m_settingsDir.path(), QStringLiteral("IdentityPageTest"), QStringLiteral("IdentityPageTest"));
    }
    // Each test starts with empty settings, so nothing one test stores can steer the next.
    void init() { QSettings().clear(); }
    // Lets work that a finished test left in the event queue run out before the next test begins.
    void cleanup() { drainEvents(); }

    // One long walk whose steps build on each other: voice, rename and profile are changed in the
    // same seeded data, and each change is read back before the next step starts. Moving a step
    // can change what the status line or the records hold when a later step looks at them.
    void throughTheSettingsWindow()
    {
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        // The script is shared with the fake players, so the test can count the clips from outside
        // the model that plays them.
        auto sounds = std::make_shared<PlaybackScript>();
        {
            // The application uses the fixture's client, so it lives in this inner block and is
            // destroyed, with its window, before the service is shut down below.
            OrvaneApp app(*f.client);
            signInAsMayaThroughTheApp(app);
            // A failed check inside the helper returns only from the helper. Asking here stops
            // this test too, rather than letting it go on without a signed-in user.
            QVERIFY(!QTest::currentTestFailed());
            // Filled in by the helper; it stays null if the window was not found, which the next
            // check catches.
            SettingsWindowView* window = nullptr;
            openSettingsWithShortcut(app, window);
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowExposed(window));

            QTest::mouseClick(window->sidebar()->row(SettingsSection::Identity), Qt::LeftButton);
            auto* page = qobject_cast<IdentitySettingsView*>(window->detail()->page());
            QVERIFY(page);
            // The body is not there as soon as the page is, so the test waits for it before taking
            // the pointer.
            QTRY_VERIFY(page->identityBody());
            IdentityBody* body = page->identityBody();
            IdentitySettingsModel& model = body->model();
            // Set before the first click on the play button, so the sample goes to the fake player
            // and is recorded in the script.
            model.setPlaybackFactory(FakeSamplePlayback::factory(sounds));
            pickFromMenu(page->picker()->menu(), QStringLiteral("Ada"));
            // The employee and the company profile load separately, so both are waited for. The
            // checks that follow compare at once and would otherwise read fields that are still
            // empty or show someone else.
            QTRY_COMPARE(model.loadedAgentId(), std::optional<QString>(ada));
            QTRY_VERIFY(model.profileLoaded());

            // Her custom voice: its row with the id, neither preset marked.
            QVERIFY(body->customRow()->isVisible());
            QCOMPARE(body->customIdLabel()->fullText(), QStringLiteral("21m00Tcm4TlvDq8ikWAM"));
            QCOMPARE(body->customIdLabel()->font().family(), QStringLiteral("JetBrains Mono"));
            // A preset in use reads currentText and any other reads useText, so useText on both
            // means that neither is marked.
            QCOMPARE(body->voiceRadio(IdentitySettingsModel::female)->label(), VoiceRadio::useText);
            QCOMPARE(body->voiceRadio(IdentitySettingsModel::male)->label(), VoiceRadio::useText);
            QCOMPARE(body->languageMenu()->currentText(), QStringLiteral("English"));
            QCOMPARE(body->nameField()->text(), QStringLiteral("Ada"));
            QCOMPARE(body->companyField()->text(), QStringLiteral("Lindqvist Keramik AB"));

            // A sample of her voice plays.
            QVERIFY(body->playButton()->isEnabled());
            clickInView(body->playButton());
            // The clip is awaited before the label, because the button also reads playText before
            // a click. Only once a clip has arrived does the label show that the button came back
            // from loading.
            QTRY_COMPARE(sounds->clips.size(), 1);
            QTRY_COMPARE(body->playButton()->text(), IdentityBody::playText);
            QVERIFY(!body->previewLine()->isVisible());

            // "Use" on Female: her record speaks with the preset, and the custom row goes.
            clickInView(body->voiceRadio(IdentitySettingsModel::female));
            // Compared without waiting: the preset is marked by the click itself, while the status
            // line changes only later and is waited for. Reading the record after that message
            // ensures the save has been answered.
            QCOMPARE(body->voiceRadio(IdentitySettingsModel::female)->label(), VoiceRadio::currentText);
            QTRY_COMPARE(body->statusLine()->shownText(), QStringLiteral("Female voice will be used on every call."));
            QVERIFY(!body->customRow()->isVisible());
            const JSONObject voiced = record(*f.client, ada);
            QCOMPARE(voiced.value(QStringLiteral("voice_id")), JSONValue(IdentitySettingsModel::femaleVoiceId));
            // The record has two voice fields. With a preset in voice_id the other one must read
            // as null, so that the two do not name different voices.
            QVERIFY(voiced.value(QStringLiteral("openai_voice")).isNull());

            // A rename: the hint follows the typing, Save sends it trimmed.
            retype(body->nameField(), QStringLiteral("Ada Berg "));
            // The expected hint is built from the text with its trailing space, while the record
            // read below holds the name without it.
            QCOMPARE(body->hint()->fullText(), IdentityBody::hintText(QStringLiteral("Ada Berg ")));
            clickInView(body->saveButton());
            QTRY_COMPARE(body->statusLine()->shownText(), IdentitySettingsModel::savedText);
            QCOMPARE(record(*f.client, ada).value(QStringLiteral("name")), JSONValue("Ada Berg"));

            // The company profile, reported in the Employee block's line.
            retype(body->companyField(), QStringLiteral("Lindqvist Studio"));
            clickInView(body->saveProfileButton());
            // The rename has already put savedText in this line, so waiting for the text could end
            // before the profile was sent. The end of savingProfile is the signal, and the profile
            // read back below shows the new name was stored.
            QTRY_VERIFY(!model.savingProfile());
            QCOMPARE(body->statusLine()->shownText(), IdentitySettingsModel::savedText);
            const JSONValue profile = runTask(f.client->get<JSONValue>(QStringLiteral("api/v2/user/profile")));
            // objectValue() gives nothing to dereference when the answer is not a JSON object, so
            // it is checked before use.
            QVERIFY(profile.objectValue());
            QCOMPARE(profile.objectValue()->value(QStringLiteral("company_name")), JSONValue("Lindqvist Studio"));

            // Milo replies in Swedish, which the menu does not list: no entry shows, and Save
            // keeps it.
            pickFromMenu(page->picker()->menu(), QStringLiteral("Milo"));
            QTRY_COMPARE(model.loadedAgentId(), std::optional<QString>(milo));
            // An index of -1 is how a QComboBox says that no entry is current.
            QCOMPARE(body->languageMenu()->currentIndex(), -1);
            QVERIFY(!body->customRow()->isVisible());
            clickInView(body->saveButton());
            QTRY_COMPARE(body->statusLine()->shownText(), IdentitySettingsModel::savedText);
            // Had Save taken the language from the menu, the missing selection would have replaced
            // "sv". It has to come from the model, which keeps the loaded value until someone
            // picks an entry.
            QCOMPARE(record(*f.client, milo).value(QStringLiteral("response_language")), JSONValue("sv"));
        }
        f.service.shutdown();
    }

    // The hint names the typed name, keystroke by keystroke, or "this employee"; the language
    // menu lists Auto, the table and Mixed, and only a choice in it writes the model.
    void hintAndLanguageMenu()
    {
        LoopbackFixture f;
        // The answers are scripted before showAgent(), which starts the load. "sv" is chosen
        // because the menu has no entry for it.
        f.server.script("GET", "/api/v2/custom-agents/milo", {200, R"({"id": "milo", "name": "Milo", "response_language": "sv"})"});
        f.server.script("GET", "/api/v2/user/profile", {200, R"({"company_name": "Studio"})"});
        IdentityBody body(new IdentitySettingsModel(IdentitySettingsModel::Services{
            AgentService(*f.client), CompanyProfileService(*f.client), VoiceService(*f.client),
            FakeSamplePlayback::factory(std::make_shared<PlaybackScript>())}));
        body.resize(720, 1200);
        body.show();
        QVERIFY(QTest::qWaitForWindowExposed(&body));
        body.showAgent(named(QStringLiteral("milo"), QStringLiteral("Milo")));
        QTRY_VERIFY(body.model().isLoaded());

        QComboBox* menu = body.languageMenu();
        // Auto at index 0, sixteen languages at 1 to 16, and Mixed at 17.
        QCOMPARE(menu->count(), 18);
        QCOMPARE(menu->itemText(0), IdentityBody::autoLabel);
        // Auto carries an empty string as its data, and that is also what the model holds after
        // Auto is picked.
        QCOMPARE(menu->itemData(0).toString(), QString());
        QCOMPARE(menu->itemText(17), QStringLiteral("Mixed — mirror the user"));
        QCOMPARE(menu->itemData(17).toString(), QStringLiteral("mixed"));
        QCOMPARE(menu->currentIndex(), -1);
        // Showing the record left the menu without a selection, yet the model still holds "sv", so
        // filling the menu did not write back.
        QCOMPARE(body.model().responseLanguage(), QStringLiteral("sv"));

        // Done key by key instead of through retype(), because the hint is compared after each
        // key: first for an empty name, then for "J", then for "Jo".
        body.nameField()->lineEdit()->selectAll();
        QTest::keyClick(body.nameField()->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(body.hint()->fullText(),
                 QStringLiteral("The name appears in emails, calls and messengers — leads know this employee by it."));
        QTest::keyClick(body.nameField()->lineEdit(), 'J');
        QCOMPARE(body.hint()->fullText(), IdentityBody::hintText(QStringLiteral("J")));
        QTest::keyClick(body.nameField()->lineEdit(), 'o');
        QCOMPARE(body.model().name(), QStringLiteral("Jo"));
        // The name stands between U+2068 and U+2069, the Unicode marks that isolate a run of text,
        // so a name written from right to left cannot reorder the sentence around it.
        QCOMPARE(body.hint()->fullText(),
                 QStringLiteral("The name appears in emails, calls and messengers — leads know \u2068Jo\u2069 by it."));

        // The model goes from "sv" to an empty string, then to "mixed", then to "ja". Picking Auto
        // from no selection has to count as a choice, or "sv" would stay.
        pickFromMenu(menu, IdentityBody::autoLabel);
        QCOMPARE(body.model().responseLanguage(), QString());
        pickFromMenu(menu, QStringLiteral("Mixed — mirror the user"));
        QCOMPARE(body.model().responseLanguage(), QStringLiteral("mixed"));
        pickFromMenu(menu, QStringLiteral("Japanese"));
        QCOMPARE(body.model().responseLanguage(), QStringLiteral("ja"));
    }

    // Before the employee's record has loaded, and after it failed, neither Save, the voice
    // controls nor the sample act; a profile that failed to load shows why and is not saved
    // over. "Try again" reads both, and then they act.
    void beforeTheLoadAndAfterItFailed()
    {
        LoopbackFixture f;
        f.server.script("GET", "/api/v2/custom-agents/bo", {503, errorBody("Employees are briefly unavailable")});
        f.server.script("GET", "/api/v2/user/profile", {503, errorBody("Profiles are briefly unavailable")});
        IdentityBody body(new IdentitySettingsModel(IdentitySettingsModel::Services{
            AgentService(*f.client), CompanyProfileService(*f.client), VoiceService(*f.client),
            FakeSamplePlayback::factory(std::make_shared<PlaybackScript>())}));
        body.resize(720, 1200);
        body.show();
        QVERIFY(QTest::qWaitForWindowExposed(&body));
        body.showAgent(named(QStringLiteral("bo"), QStringLiteral("Bo")));
        // The name is compared before any answer is awaited, so it comes from the employee passed
        // in and not from the record.
        QCOMPARE(body.nameField()->text(), QStringLiteral("Bo"));
        QTRY_VERIFY(body.retryButton()->isVisible());
        QCOMPARE(body.statusLine()->shownText(), QStringLiteral("Employees are briefly unavailable"));
        QVERIFY(body.profileErrorLine()->isVisible());
        QCOMPARE(body.profileErrorLine()->fullText(),
                 QStringLiteral("Could not load the company profile — Profiles are briefly unavailable"));
        // The buttons and the radio are of different classes, and a braced list in a range-for
        // needs one element type, hence the casts to QWidget*.
        for (QWidget* writer : {static_cast<QWidget*>(body.saveButton()), static_cast<QWidget*>(body.saveProfileButton()),
                                static_cast<QWidget*>(body.playButton()),
                                static_cast<QWidget*>(body.voiceRadio(IdentitySettingsModel::female))})
            QVERIFY(!writer->isEnabled());
        // Its voice is unknown: neither preset is marked.
        QCOMPARE(body.voiceRadio(IdentitySettingsModel::female)->label(), VoiceRadio::useText);
        QCOMPARE(body.voiceRadio(IdentitySettingsModel::male)->label(), VoiceRadio::useText);
        // Clicking the disabled controls goes one step past the isEnabled() check. The play button
        // is left out because it saves nothing.
        for (QWidget* writer : {static_cast<QWidget*>(body.saveButton()), static_cast<QWidget*>(body.saveProfileButton()),
                                static_cast<QWidget*>(body.voiceRadio(IdentitySettingsModel::female))})
            QTest::mouseClick(writer, Qt::LeftButton);
        // Gives a request started by one of those clicks the chance to reach the server, without
        // which the counts of zero would prove little.
        drainEvents();
        QCOMPARE(f.server.requests("PATCH", "/api/v2/custom-agents/bo").size(), std::size_t(0));
        QCOMPARE(f.server.requests("PATCH", "/api/v2/user/profile").size(), std::size_t(0));

        // From here the same paths answer with success, so the next read of each one succeeds.
        f.server.script("GET", "/api/v2/custom-agents/bo", {200, R"({"id": "bo", "name": "Bo", "voice_id": "v-9"})"});
        f.server.script("GET", "/api/v2/user/profile", {200, R"({"company_name": "Bo AB", "company_website": "bo.example"})"});
        // A single click has to start both loads, since both failed; each is waited for on its
        // own.
        QTest::mouseClick(body.retryButton(), Qt::LeftButton);
        QTRY_VERIFY(body.model().isLoaded());
        QTRY_VERIFY(body.model().profileLoaded());
        QVERIFY(!body.retryButton()->isVisible());
        QVERIFY(!body.profileErrorLine()->isVisible());
        QCOMPARE(body.statusLine()->shownText(), QString());
        QCOMPARE(body.companyField()->text(), QStringLiteral("Bo AB"));
        // "v-9" is neither preset's id, so the row for a custom voice appears with that id in it.
        QVERIFY(body.customRow()->isVisible());
        QCOMPARE(body.customIdLabel()->fullText(), QStringLiteral("v-9"));
        for (QWidget* writer : {static_cast<QWidget*>(body.saveButton()), static_cast<QWidget*>(body.saveProfileButton()),
                                static_cast<QWidget*>(body.playButton()),
                                static_cast<QWidget*>(body.voiceRadio(IdentitySettingsModel::female))})
            QVERIFY(writer->isEnabled());
    }

    // A sample that fails shows next to the button in the danger colour; while one is fetched
    // the button reads "Loading…" and takes no click.
    void sampleLine()
    {
        LoopbackFixture f;
        // The record names no voice. The page then treats the male preset as the one in use, as
        // the label check below shows.
        f.server.script("GET", "/api/v2/custom-agents/bo", {200, R"({"id": "bo", "name": "Bo"})"});
        f.server.script("GET", "/api/v2/user/profile", {200, "{}"});
        f.server.script("POST", "/api/v2/synthesize", {422, errorBody("This voice is no longer in the voice library.")});
        IdentityBody body(new IdentitySettingsModel(IdentitySettingsModel::Services{
            AgentService(*f.client), CompanyProfileService(*f.client), VoiceService(*f.client),
            FakeSamplePlayback::factory(std::make_shared<PlaybackScript>())}));
        body.resize(720, 1200);
        body.show();
        QVERIFY(QTest::qWaitForWindowExposed(&body));
        body.showAgent(named(QStringLiteral("bo"), QStringLiteral("Bo")));
        QTRY_VERIFY(body.model().isLoaded());
        QCOMPARE(body.voiceRadio(IdentitySettingsModel::male)->label(), VoiceRadio::currentText);
        QVERIFY(!body.previewLine()->isVisible());
        QTest::mouseClick(body.playButton(), Qt::LeftButton);
        // There is no wait between the click and these two checks, so the click handler itself has
        // to switch the button to loading before the answer arrives.
        QCOMPARE(body.playButton()->text(), IdentityBody::loadingText);
        QVERIFY(!body.playButton()->isEnabled());
        QTRY_VERIFY(body.previewLine()->isVisible());
        QCOMPARE(body.previewLine()->fullText(), QStringLiteral("This voice is no longer in the voice library."));
        QCOMPARE(body.playButton()->text(), IdentityBody::playText);
        // The failed sample is reported only beside the button. The status line belongs to loading
        // and saving and stays empty.
        QCOMPARE(body.statusLine()->shownText(), QString());
    }

private:
    // The directory is removed when the test object is destroyed, so it outlasts every test that
    // uses the settings in it.
    QTemporaryDir m_settingsDir;
};

// The Q_OBJECT class is defined in this .cpp, so the moc output is included after it; without that
// include its meta-object code would be missing at link time.
QTEST_MAIN(TestIdentityPage)
#include "tst_IdentityPage.moc"
