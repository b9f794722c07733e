// The employee pages through the real application, its settings window and the stand-in:
// the Audit page opens on the first employee's runs; picking another shows its runs and
// stores the pick; a pick made while another employee's runs are on their way drops that
// reply; the Recordings page keeps the employee picked and lists its calls; the Apps page
// keeps it too and reads its connected accounts.

#include "SettingsWindowDrive.h"
#include "LogCapture.h"
#include "HeldReply.h"
#include "OffscreenScreen.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include "App/Shell/OrvaneApp.h"
#include "ViewModels/Settings/AppsSettingsModel.h"
#include "ViewModels/Settings/AuditSettingsModel.h"
#include "ViewModels/Settings/RecordingsSettingsModel.h"
#include "Views/Account/AuthView.h"
#include "Views/Settings/AppsBody.h"
#include "Views/Settings/AppsSettingsView.h"
#include "Views/Settings/AuditBody.h"
#include "Views/Settings/AuditRunRow.h"
#include "Views/Settings/AuditSettingsView.h"
#include "Views/Settings/RecordedCallRow.h"
#include "Views/Settings/RecordingsBody.h"
#include "Views/Settings/RecordingsSettingsView.h"
#include "Views/Settings/SettingsAgentPicker.h"
#include "Views/Settings/SettingsDetailView.h"
#include "Views/Settings/SettingsInfoCard.h"
#include "Views/Settings/SettingsLoadingCard.h"
#include "Views/Settings/SettingsNavRow.h"
#include "Views/Settings/SettingsSidebar.h"
#include "Views/Settings/SettingsWindowView.h"
#include "Views/Shell/RootView.h"
#include "Views/Widgets/SettingsBlock.h"
#include "Views/Widgets/SettingsCard.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// These ids belong to the employees in localservice/seed.json. The test picks by name but checks
// requests and the stored setting by id, so the seed and these constants have to change together.
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const QString milo = QStringLiteral("b8d1f4a2-6e3c-4c07-9b5a-3a2e7f1c9d84");
const QString lead = QStringLiteral("7d2c9a4e-1f3b-4c8e-9a51-2b6f0d8e4c11");

// Status texts in row order, so one comparison covers count, order and wording. The static_casts
// are unchecked: this holds only while every live row is an AuditRunRow whose status label is a
// ThemedLabel.
QStringList statuses(const AuditBody* body)
{
    QStringList out;
    for (QWidget* row : body->liveRows())
        out << static_cast<ThemedLabel*>(static_cast<AuditRunRow*>(row)->statusLabel())->fullText();
    return out;
}

// One "agent_id/limit" entry for each runs request the server has recorded, oldest first, for
// example the lead's id followed by "/200". Both parameters are read without checking that they
// were found, so a request lacking either would be undefined behaviour and not a clean test
// failure.
QStringList runsAskedFor(const LocalServer& server)
{
    QStringList out;
    for (const RecordedRequest& request : server.requests("GET", "/api/v2/workflow-runs"))
        out << QString::fromStdString(request.params.find("agent_id")->second) + QLatin1Char('/')
                   + QString::fromStdString(request.params.find("limit")->second);
    return out;
}

} // namespace

// One long scenario in which each step builds on the one before: the employee picked on one page
// is the one the next page opens with. It checks both ends, what the widgets show and what the
// server was asked for, since a right picture can still hide a superfluous or misdirected read.
class TestEmployeeSettingsPages : public QObject {
    Q_OBJECT
public:
    static void initMain() { OffscreenScreen::use({1920, 1200}); }

private Q_SLOTS:
    void initTestCase()
    {
        // Without a valid directory the scratch settings would have nowhere to go, so the run
        // stops here.
        QVERIFY(m_settingsDir.isValid());
        useScratchSettings(m_settingsDir.path(), QStringLiteral("EmployeeSettingsPagesTest"),
                           QStringLiteral("EmployeeSettingsPagesTest"));
    }
    // The pick is stored in QSettings. A value left from an earlier run would decide which
    // employee the Audit page opens on, and the scenario expects the first.
    void init() { QSettings().clear(); }
    void cleanup() { drainEvents(); }

    void auditAndRecordingsThroughTheSettingsWindow()
    {
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        {
            // The inner block destroys the application, its windows and its models before the
            // service they talk to is shut down below.
            OrvaneApp app(*f.client);
            signInAsMayaThroughTheApp(app);
            // A failed QVERIFY inside a helper returns only from that helper. Asking for the
            // test's state here stops the scenario when the sign-in went wrong.
            QVERIFY(!QTest::currentTestFailed());
            SettingsWindowView* window = nullptr;
            openSettingsWithShortcut(app, window);
            // The helper hands the window back through the reference argument; it stays null if no
            // window was found.
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowExposed(window));

            // The Audit page opens on the first employee and its two runs.
            QTest::mouseClick(window->sidebar()->row(SettingsSection::Audit), Qt::LeftButton);
            // Held in a QPointer because the test later waits for this page to be destroyed, once
            // Recordings has taken its place.
            QPointer<AuditSettingsView> audit = qobject_cast<AuditSettingsView*>(window->detail()->page());
            QVERIFY(audit);
            QCOMPARE(audit->titleLabel()->text(), QStringLiteral("Audit"));
            QTRY_VERIFY(audit->auditBody());
            AuditBody* body = audit->auditBody();
            QTRY_COMPARE(body->block()->caption(), QStringLiteral("2 runs"));
            QComboBox* menu = audit->picker()->menu();
            QCOMPARE(menu->currentText(), QStringLiteral("Growth Lead"));
            QTRY_COMPARE(statuses(body), (QStringList{"Completed", "Completed"}));
            // Comparing the whole list also proves that opening the page caused just one read.
            QCOMPARE(runsAskedFor(f.server), QStringList{lead + QStringLiteral("/200")});

            // Ada: her seven runs in the service's order, the pick stored.
            pickFromMenu(menu, QStringLiteral("Ada"));
            QTRY_COMPARE(body->block()->caption(), QStringLiteral("7 runs"));
            // Only the first letter is raised: "Not_started" keeps its underscore, unlike the
            // booking types on the billing page.
            QTRY_COMPARE(statuses(body), (QStringList{"Pending", "Completed", "Failed", "Not_started", "Succeeded",
                                                      "Cancelled", "Unknown"}));
            QCOMPARE(QSettings().value(QStringLiteral("qx-settings-agent-id")).toString(), ada);
            // Positions 2 and 5 are the "Failed" and "Cancelled" entries of the list just
            // compared, so the casts below rest on that order.
            const auto* failed = static_cast<AuditRunRow*>(body->liveRows().at(2));
            QCOMPARE(failed->shownDotColor(), Theme::danger);
            QVERIFY(static_cast<ThemedLabel*>(failed->detailLabel())->fullText().startsWith(u"The supplier's order page"));
            const auto* cancelled = static_cast<AuditRunRow*>(body->liveRows().at(5));
            QCOMPARE(static_cast<ThemedLabel*>(cancelled->detailLabel())->fullText(), QStringLiteral("manual run"));
            // A new pick refills the same body instead of making another, which is why the pointer
            // taken at the start stays usable in the steps below.
            QCOMPARE(audit->auditBody(), body);

            // Milo's runs held back: while they come no one's runs show; Ada picked again
            // meanwhile, her runs are read again and Milo's late reply is dropped.
            LogCapture drops("orvane.loads", true);
            HeldReply held;
            LocalServer* server = &f.server;
            // Replaces the handler for every runs request but blocks only Milo's; the others go
            // straight on to the usual routes. The lambda holds a copy of the HeldReply, so
            // release() on the test's own object has to reach the copy that is waiting.
            server->handle("GET", "/api/v2/workflow-runs",
                           [held, server](const httplib::Request& req, httplib::Response& res) {
                               if (req.get_param_value("agent_id") == milo.toStdString())
                                   held.wait();
                               server->answerByRoutes(req, res);
                           });
            pickFromMenu(menu, QStringLiteral("Milo"));
            QTRY_VERIFY(body->loadingCard()->isVisible());
            // An empty caption matters here: Ada's "7 runs" must not stay above the loading card
            // as though it were Milo's count.
            QCOMPARE(body->block()->caption(), QString());
            QVERIFY(!body->rowsCard()->isVisible());
            // The lead's, Ada's and Milo's reads make three. Only when the third has reached the
            // server is Milo's reply truly under way; picking Ada sooner might test nothing.
            QTRY_COMPARE(runsAskedFor(f.server).size(), 3);
            pickFromMenu(menu, QStringLiteral("Ada"));
            QTRY_COMPARE(body->block()->caption(), QStringLiteral("7 runs"));
            // Expected while Milo's reply is still held, so the load is given up because of the
            // new pick and does not wait for the reply to arrive.
            QTRY_VERIFY(drops.lines().join(u'\n').contains(u"audit runs"));
            held.release();
            // Ada appears twice: going back to her reads her runs afresh instead of showing the
            // earlier seven from memory.
            QTRY_COMPARE(runsAskedFor(f.server), (QStringList{lead + QStringLiteral("/200"), ada + QStringLiteral("/200"), milo + QStringLiteral("/200"), ada + QStringLiteral("/200")}));
            // Checked again after the release, because this is when a reply that was not dropped
            // would overwrite Ada's rows.
            QCOMPARE(body->block()->caption(), QStringLiteral("7 runs"));
            QCOMPARE(statuses(body).size(), 7);
            QCOMPARE(QSettings().value(QStringLiteral("qx-settings-agent-id")).toString(), ada);

            // Recordings keeps Ada and lists her calls; the call going on shows the talking phone.
            QTest::mouseClick(window->sidebar()->row(SettingsSection::Recordings), Qt::LeftButton);
            QPointer<RecordingsSettingsView> recordings =
                qobject_cast<RecordingsSettingsView*>(window->detail()->page());
            QVERIFY(recordings);
            // The Audit page is destroyed when another takes its place, not just hidden, though
            // not necessarily at once, hence the wait.
            QTRY_VERIFY(!audit);
            QTRY_VERIFY(recordings->recordingsBody());
            QCOMPARE(recordings->picker()->menu()->currentText(), QStringLiteral("Ada"));
            RecordingsBody* calls = recordings->recordingsBody();
            QTRY_COMPARE(calls->liveRows().size(), 5);
            // Unlike the runs on the Audit page, the calls are not counted in the caption.
            QCOMPARE(calls->block()->caption(), QString());
            const auto* live = static_cast<RecordedCallRow*>(calls->liveRows().at(0));
            QCOMPARE(live->symbol()->name(), QStringLiteral("phone.connection"));
            QCOMPARE(live->durationLabel()->text(), QStringLiteral("in progress"));
            // A call without a title falls back to the plain word "Call", and one that is over
            // shows "phone" instead of the connected symbol.
            const auto* untitled = static_cast<RecordedCallRow*>(calls->liveRows().at(3));
            QCOMPARE(static_cast<ThemedLabel*>(untitled->titleLabel())->fullText(), QStringLiteral("Call"));
            QCOMPARE(untitled->symbol()->name(), QStringLiteral("phone"));
            const auto asked = f.server.requests("GET", "/api/v2/voice/calls");
            // A single read, and for Ada: the page takes up the stored pick before it loads and
            // does not read the first employee's calls on the way.
            QCOMPARE(asked.size(), size_t(1));
            QCOMPARE(asked.front().params.find("agent_id")->second, ada.toStdString());
            QCOMPARE(asked.front().params.find("limit")->second, "30");

            // Milo has no calls: the sentence names him.
            pickFromMenu(recordings->picker()->menu(), QStringLiteral("Milo"));
            QTRY_VERIFY(calls->emptyCard()->isVisible());
            // The name stands between U+2068 and U+2069, the Unicode isolate marks, so that a name
            // written right to left cannot reorder the sentence around it.
            QCOMPARE(calls->emptyCard()->text(),
                     QStringLiteral("No calls yet — history appears after \u2068Milo\u2069's first call."));

            // Apps: the frame with Milo kept, his connected accounts read.
            QTest::mouseClick(window->sidebar()->row(SettingsSection::Apps), Qt::LeftButton);
            auto* apps = qobject_cast<AppsSettingsView*>(window->detail()->page());
            QVERIFY(apps);
            QTRY_VERIFY(apps->appsBody());
            QCOMPARE(apps->picker()->menu()->currentText(), QStringLiteral("Milo"));
            // isLoading() alone could be false before the load has begun; asking for connectors as
            // well makes sure that a reply has been taken in.
            QTRY_VERIFY(!apps->appsBody()->model().isLoading() && !apps->appsBody()->model().connectors().isEmpty());
            const auto accountsAsked = f.server.requests("GET", "/api/v2/connected-accounts");
            QCOMPARE(accountsAsked.size(), size_t(1));
            QCOMPARE(accountsAsked.front().params.find("agent_id")->second, milo.toStdString());
        }
        f.service.shutdown();
    }

private:
    // The directory is deleted along with this member, so it lasts as long as the settings that
    // point into it.
    QTemporaryDir m_settingsDir;
};

QTEST_MAIN(TestEmployeeSettingsPages)
#include "tst_EmployeeSettingsPages.moc"
