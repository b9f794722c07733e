// Where the application wires the settings window and the main window to the signed-in session:
// the models the makers hand out run on the session's own client, and every maker a window
// calls is there.

#include "TestSupport.h"

#include "App/Shell/DomainsWiring.h"
#include "App/Shell/SettingsWiring.h"
#include "App/Shell/ShellWiring.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Billing/EconomicsModel.h"
#include "ViewModels/Billing/WalletViewModel.h"
#include "ViewModels/ChatScreen/ChatModelStore.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <QTest>

namespace {

const std::string planPath = "/api/v2/user/plan";

} // namespace

class TestShellWiring : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The billing page's plan asks the session's service, once.
    void settingsModelsAskTheSessionsService()
    {
        LoopbackFixture f;
        f.server.script("GET", planPath, {200, R"({"plan":{"key":"pro","name":"Pro"}})"});
        SessionViewModel session{AuthService(*f.client)};
        const BillingPageModels billing = settingsModels(session).billing();
        std::unique_ptr<WalletViewModel> wallet(billing.wallet);
        std::unique_ptr<PlanSettingsModel> plan(billing.plan);
        std::unique_ptr<EconomicsModel> economics(billing.economics);
        QVERIFY(wallet && plan && economics);
        runTask(plan->load());
        QCOMPARE(f.server.requests("GET", planPath).size(), size_t(1));
        QCOMPARE(plan->plan()->plan->label(), QStringLiteral("Pro"));
    }

    // The apps page names and opens the session's service, not another one.
    void appsPageOpensTheSessionsService()
    {
        LoopbackFixture f;
        SessionViewModel session{AuthService(*f.client)};
        std::unique_ptr<AppsSettingsModel> apps(settingsModels(session).apps());
        QCOMPARE(apps->serviceHost(), f.client->baseURL().host());
        QCOMPARE(apps->webAddress(QStringLiteral("settings/apps")),
                 f.client->baseURL().resolved(QUrl(QStringLiteral("settings/apps"))));
    }

    // Every page of the settings window and every part of the main window gets a model.
    void everyMakerMakesAModel()
    {
        LoopbackFixture f;
        SessionViewModel session{AuthService(*f.client)};
        QObject owner;
        const SettingsModels settings = settingsModels(session);
        QVERIFY(settings.agentContext(&owner));
        QVERIFY(std::unique_ptr<AuditSettingsModel>(settings.audit()));
        QVERIFY(std::unique_ptr<RecordingsSettingsModel>(settings.recordings()));
        QVERIFY(std::unique_ptr<GuardrailsSettingsModel>(settings.guardrails()));
        QVERIFY(std::unique_ptr<IdentitySettingsModel>(settings.identity()));
        const DomainsModels domains = domainsModels(session);
        QVERIFY(std::unique_ptr<SiteDomainsModel>(domains.site()));
        QVERIFY(std::unique_ptr<EmailDomainsModel>(domains.email()));
        const MainWindowModels main = mainWindowModels(session);
        QVERIFY(main.directory());
        QVERIFY(main.chats());
        QVERIFY(main.sidePanel(&owner));
        QVERIFY(main.usage());
    }
};

QTEST_MAIN(TestShellWiring)
#include "tst_ShellWiring.moc"
