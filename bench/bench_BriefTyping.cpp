// Typing into the creation wizard's brief when it already holds 10,000 characters: one
// keystroke (a letter, then its Backspace, so the brief keeps its length) in the whole
// wizard, with everything it sets off on screen laid out and painted, beside a plain
// QPlainTextEdit of the brief's size holding the same text and taking the same keys. After the run the program prints
// the brief's keystroke against the yardstick's and against one 16 ms frame.
#include "App/Shell/CreationWiring.h"
#include "LocalServer.h"
#include "support/ScratchSettings.h"
#include "RatioReporter.h"
#include "Net/Http/APIClient.h"
#include "Services/Account/AuthService.h"
#include "StandInService.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Creation/BriefDictation.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "Views/Creation/CreateAgentView.h"
#include "Views/Creation/DescribeStepView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int briefLength = 10'000;

// About 10,000 characters of brief: sentences, a paragraph break now and then.
QString longBrief()
{
    QString text;
    int n = 0;
    while (text.size() < briefLength) {
        ++n;
        text += QStringLiteral("Check the prices of competitor %1 every Monday and tell me what changed. ").arg(n);
        if (n % 8 == 0)
            text += u'\n';
    }
    text.truncate(briefLength);
    return text;
}

QString& scratchFolder()
{
    static QString path;
    return path;
}

// One letter typed at the end, then taken back: two keystrokes, each with what follows it
// on screen.
void typeAndTakeBack(QWidget* editor)
{
    for (const auto& [key, text] : {std::pair{Qt::Key_A, QStringLiteral("a")}, {Qt::Key_Backspace, QString()}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(editor, &release);
        QApplication::processEvents();
    }
}

// The wizard on its describe step, signed in on the stand-in service, its brief filled.
struct Describe {
    StandInService service{QJsonObject{
        {"accounts", QJsonArray{QJsonObject{{"id", "acc-1"},
                                            {"email", "lee@example.com"},
                                            {"password", "pass-in-bench"},
                                            {"full_name", "Lee Park"},
                                            {"agents", QJsonArray()}}}}}};
    LocalServer server;
    std::unique_ptr<APIClient> api;
    std::unique_ptr<SessionViewModel> session;
    std::unique_ptr<CreateAgentViewModel> flow;
    std::unique_ptr<CreateAgentView> wizard;
    DescribeStepView* view = nullptr;

    Describe()
    {
        service.install(server);
        server.start();
        api = std::make_unique<APIClient>(QUrl(QString::fromStdString(server.baseURL())),
                                          scratchFolder() + QStringLiteral("/cookies"));
        session = std::make_unique<SessionViewModel>(AuthService(*api));
        QCoro::waitFor(session->login(QStringLiteral("lee@example.com"), QStringLiteral("pass-in-bench")));
        flow = std::make_unique<CreateAgentViewModel>(creationServices(*api));
        wizard = std::make_unique<CreateAgentView>(*flow, *session, std::nullopt, [] {},
                                                   flow->makeDictation());
        wizard->resize(1000, 720);
        wizard->show();
        view = wizard->describeStep();
        view->editor()->setPlainText(longBrief());
        view->editor()->moveCursor(QTextCursor::End);
        QApplication::processEvents();
    }
    ~Describe()
    {
        wizard.reset();
        flow.reset();
        session.reset();
        QApplication::processEvents();
        service.shutdown();
        server.stop();
    }
};

void BM_BriefKeystroke(benchmark::State& state)
{
    Describe describe;
    if (!describe.view->generateLooksReady()) {
        state.SkipWithError("the brief did not show signed in and ready");
        return;
    }
    for (auto _ : state)
        typeAndTakeBack(describe.view->editor());
    state.counters["chars"] = double(describe.view->editor()->document()->characterCount() - 1);
}

void BM_PlainEditorKeystroke(benchmark::State& state)
{
    // The same editor as the brief's, alone: its size, its font, its text, the same keys.
    QPlainTextEdit editor;
    Describe sized; // for the brief editor's size and font
    editor.resize(sized.view->editor()->size());
    editor.setFont(sized.view->editor()->font());
    editor.setTabChangesFocus(true);
    editor.setPlainText(longBrief());
    editor.moveCursor(QTextCursor::End);
    editor.show();
    QApplication::processEvents();
    for (auto _ : state)
        typeAndTakeBack(&editor);
    state.counters["chars"] = double(editor.document()->characterCount() - 1);
}

BENCHMARK(BM_PlainEditorKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BriefKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const ScratchSettings settingsDir("bench_BriefTyping");
    scratchFolder() = settingsDir.path();

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    if (const auto times = reporter.pair("BM_BriefKeystroke", "BM_PlainEditorKeystroke")) {
        // Each iteration is two keystrokes.
        std::printf("\none keystroke at %d characters: brief %.3f ms, plain editor %.3f ms (%.1fx); a frame is 16 ms\n",
                    briefLength, times->ours / 2, times->yardstick / 2, times->ratio());
    }
    return 0;
}
