// Sign-in to the directory painted, at 200 and 2,000 employees, through the in-process
// stand-in service on a loopback port: from the sign-in request to the first paint of an
// employee's row in the main window's sidebar (the window built as the application builds
// it: the sign-in screen, then the main view with its start-up loads). Beside it, in the
// same run, the yardstick: the same two requests (sign-in, directory) through the same
// request pipeline, the reply read with QJsonDocument on the main thread and its names put
// into a plain QListWidget, timed to its first paint. After the run the program prints each
// case's ratio to its yardstick.
#include "support/ScratchSettings.h"
#include "RatioReporter.h"
#include "LocalServer.h"
#include "StandInService.h"

#include "App/Shell/ShellWiring.h"
#include "Net/Http/APIClient.h"
#include "Services/Account/AuthService.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "Views/Shell/MainView.h"
#include "Views/Shell/RootView.h"
#include "Views/Sidebar/AgentSidebarView.h"
#include "Views/Sidebar/SidebarRow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

// employeeName-style picks use i % 16, so the array's length and that modulo must change together.
// The number put after the name keeps repeats apart: "Ada 0", then "Ada 16".
const char* const firstNames[] = {"Ada", "Basil", "Cora", "Dmitri", "Elif", "Farah", "Goran", "Hana",
                                  "Ines", "Jonas", "Kemal", "Lena", "Mateo", "Nadia", "Oskar", "Priya"};

// Both benchmarks sign in with the address and password that seed() gives the account, so the
// three uses must agree.
const QString email = QStringLiteral("lee@example.com");
const QString password = QStringLiteral("pass-in-bench");

// The ids are padded to five digits (employee 7 is "e-00007"), and one account holds the whole
// directory.
QJsonObject seed(int employees)
{
    QJsonArray agents;
    for (int i = 0; i < employees; ++i)
        agents.append(QJsonObject{{"id", QStringLiteral("e-%1").arg(i, 5, 10, QLatin1Char('0'))},
                                  {"name", QStringLiteral("%1 %2").arg(QLatin1String(firstNames[i % 16])).arg(i)},
                                  {"agent_type", "employee"},
                                  {"status", "active"}});
    return QJsonObject{{"accounts", QJsonArray{QJsonObject{{"id", "acc-1"},
                                                           {"email", email},
                                                           {"password", password},
                                                           {"full_name", "Lee Park"},
                                                           {"agents", agents}}}}};
}

// The stand-in with one account of `employees` employees, on a loopback port.
struct StandIn {
    // Declared before the server, so it is built first and destroyed last: the server never
    // outlives the service installed in it.
    StandInService service;
    LocalServer server;

    explicit StandIn(int employees)
        : service(seed(employees))
    {
        service.install(server);
        server.start();
    }
    ~StandIn()
    {
        service.shutdown();
        server.stop();
    }
    QUrl url() const { return QUrl(QString::fromStdString(server.baseURL())); }
};

// Kept by employee count, because the library may call a benchmark function several times while it
// settles on an iteration count. Each size then starts one server for the whole run.
std::map<int, std::unique_ptr<StandIn>>& standIns()
{
    static std::map<int, std::unique_ptr<StandIn>> all;
    return all;
}

StandIn& standIn(int employees)
{
    // operator[] puts an empty pointer in for a new size, which is filled through the same
    // reference. The StandIn returned lives until main clears the map.
    auto& slot = standIns()[employees];
    if (!slot)
        slot = std::make_unique<StandIn>(employees);
    return *slot;
}

// Notes the first paint event that `matches`, anywhere in the application.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<bool(QObject*)> matches)
        : m_matches(std::move(matches))
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The flag is tested first, so the predicate is not called again after the first match.
        // That matters when an iteration resets its window while the watch is still installed: the
        // app's predicate dereferences that window.
        if (!m_painted && event->type() == QEvent::Paint && m_matches(watched))
            m_painted = true;
        // False lets the event go on to its widget. The flag is thus set just before the painting,
        // but waitFor reads it only after processEvents returns, so the time covers the painting
        // too.
        return false;
    }

private:
    std::function<bool(QObject*)> m_matches;
    bool m_painted = false;
};

// Runs this thread's event loop, so replies and paints arrive during the wait. The condition is
// asked again between passes of about 5 ms, and nothing but its coming true ends the wait.
void waitFor(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// ---- The application's window ------------------------------------------------------------

void BM_AppSignInToDirectoryPainted(benchmark::State& state)
{
    const int n = int(state.range(0));
    StandIn& service = standIn(n);
    for (auto _ : state) {
        // A new folder each iteration, so no cookie from the last sign-in is found and the
        // start-up ends at the sign-in screen.
        QTemporaryDir cookies;
        APIClient api(service.url(), cookies.filePath(QStringLiteral("cookies")));
        SessionViewModel session{AuthService(api)};
        auto root = std::make_unique<RootView>(session, mainWindowModels(session));
        root->setReduceMotion(true);
        root->resize(1280, 800);
        root->show();
        auto bootstrap = session.bootstrap();
        waitFor([&] { return root->screen() == RootView::Screen::SignIn; });
        // Events still pending from showing the sign-in screen are handled before the clock
        // starts.
        QCoreApplication::processEvents();

        // An employee's row of the sidebar, painted.
        PaintWatch watch([&root](QObject* watched) {
            // Until the main view is the content, the second cast gives null and nothing matches.
            // The directory must also hold employees, so a row painted before the reply does not
            // stop the clock.
            auto* row = qobject_cast<SidebarRow*>(watched);
            auto* main = qobject_cast<MainView*>(root->content());
            return row && main && main->sidebar()->isAncestorOf(row) && !main->agentsVM().directory().agents().isEmpty();
        });
        QElapsedTimer clock;
        clock.start();
        auto login = session.login(email, password);
        waitFor([&] { return watch.painted(); });
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);

        // The first painted row does not prove that all n employees came. SkipWithError does not
        // leave the body, so the teardown below still runs before the loop ends.
        if (auto* main = qobject_cast<MainView*>(root->content()); !main || main->agentsVM().directory().agents().size() != n)
            state.SkipWithError("the directory did not load");
        root.reset();
        // Carries out pending deleteLater() calls while session and api still exist, and keeps
        // them out of the next iteration.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// ---- The yardstick ---------------------------------------------------------------------------

void BM_PlainSignInToListPainted(benchmark::State& state)
{
    const int n = int(state.range(0));
    StandIn& service = standIn(n);
    for (auto _ : state) {
        QTemporaryDir cookies;
        APIClient api(service.url(), cookies.filePath(QStringLiteral("cookies")));
        auto list = std::make_unique<QListWidget>();
        list->resize(280, 800);
        // A QListWidget paints its items on its viewport, so the paint event to watch for goes
        // there and not to the list.
        PaintWatch watch([viewport = list->viewport()](QObject* watched) { return watched == viewport; });

        QElapsedTimer clock;
        clock.start();
        JSONObject body;
        body.insert(QStringLiteral("email"), email);
        body.insert(QStringLiteral("password"), password);
        bool done = false;
        // The captures live in this lambda object, not in the coroutine's frame, so it needs a
        // name and must outlast the task. The wait below sees to that.
        auto run = [&]() -> QCoro::Task<void> {
            co_await api.postJSONRaw(QStringLiteral("api/v2/auth/login"), body);
            const QByteArray reply = co_await api.getRaw(QStringLiteral("api/v2/custom-agents"));
            const QJsonArray agents = QJsonDocument::fromJson(reply).object().value(QLatin1String("agents")).toArray();
            for (const QJsonValue& agent : agents)
                list->addItem(agent.toObject().value(QLatin1String("name")).toString());
            // Shown only once filled, so the first paint already has the names.
            list->show();
            done = true;
        };
        auto task = run();
        waitFor([&] { return done && watch.painted(); });
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (list->count() != n)
            state.SkipWithError("the directory did not load");
        list.reset();
        QCoreApplication::processEvents();
    }
}

// Manual time counts just what SetIterationTime is given, leaving out building and closing the
// window. It also adds "/manual_time" to the reported name.
BENCHMARK(BM_AppSignInToDirectoryPainted)->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSignInToListPainted)->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, which is when Qt picks its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const ScratchSettings settingsDir("bench_SignInDirectory");

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Stops the servers while the QApplication still exists; the static map would otherwise be
    // destroyed after it.
    standIns().clear();

    std::printf("\nsign-in to the directory painted: the app's window / the same requests into a QListWidget:\n");
    for (int n : {200, 2000}) {
        // Must match the reported name in full, for example
        // "BM_PlainSignInToListPainted/200/manual_time".
        const std::string suffix = "/" + std::to_string(n) + "/manual_time";
        const auto times =
            reporter.pair("BM_AppSignInToDirectoryPainted" + suffix, "BM_PlainSignInToListPainted" + suffix);
        if (!times)
            continue;
        std::printf("  %5d employees: %9.1f ms vs %8.1f ms  (%.1fx)\n", n, times->ours, times->yardstick,
                    times->ratio());
    }
    return 0;
}
