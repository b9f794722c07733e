// The creation wizard on screen against the stand-in service: the layout switch at 620
// points, the describe step's title, chips, count line and generate rule, dictation by
// Shift into the brief, the generating step's estimate at fixed moments, and the whole
// way from a typed brief through the clarify step to a hired employee.

#include "App/Shell/CreationWiring.h"
#include "CreateAgentViewModelTestSupport.h"
#include "ScriptedAudioCapture.h"
#include "HeldReply.h"
#include "StandInFixture.h"

#include "Services/Account/AuthService.h"
#include "ViewModels/Creation/BriefDictation.h"
#include "ViewModels/Foundation/MotionPreference.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Creation/ClarifyStepView.h"
#include "Views/Creation/CreateAgentView.h"
#include "Views/Creation/CreateDoneStepView.h"
#include "Views/Creation/CreateFlowFooter.h"
#include "Views/Creation/CreateStageMarker.h"
#include "Views/Creation/CreateStageRail.h"
#include "Views/Creation/DescribeStepView.h"
#include "Views/Creation/GeneratingLoader.h"
#include "Views/Shell/MainView.h"
#include "Views/Creation/ReviewStepView.h"
#include "Views/Creation/GeneratingStepView.h"
#include "Views/Voice/ShiftToTalk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>

using namespace CreateFlowTest;
using Step = CreateAgentViewModel::Step;
using Kind = CreateAgentViewModel::Kind;

namespace {

const std::string transcribePath = "/api/v2/transcribe";

// The seeded stand-in, a session signed in on it (or not), a flow in virtual time and the
// wizard over them with a scripted microphone.
struct Wizard {
    // Declaration order matters: members go in reverse, so the service fixture, the clock, the
    // hub, the recording folder and the capture script all outlive the session, the flow and the
    // view that are built over them.
    StandInFixture f{repositoryFile(QStringLiteral("localservice/seed.json")).toStdString()};
    VirtualTime time;
    NotificationHub hub;
    QTemporaryDir folder;
    std::shared_ptr<CaptureScript> script = std::make_shared<CaptureScript>();
    std::unique_ptr<SessionViewModel> session;
    std::unique_ptr<CreateAgentViewModel> vm;
    std::unique_ptr<CreateAgentView> view;
    // Counts the calls of the view's close callback. Nothing is really closed, so a test can press
    // several leaving buttons in a row on the same wizard.
    int closed = 0;

    explicit Wizard(bool signedIn = true, Kind kind = Kind::Solo, std::optional<QString> project = std::nullopt)
    {
        session = std::make_unique<SessionViewModel>(AuthService(*f.client));
        // The sign-in uses the first account of the seed, so no test repeats its e-mail or
        // password. It comes before the view is built, so the view starts out with the session in
        // its final state.
        if (signedIn) {
            const QJsonObject account = f.service.seed().value(QLatin1String("accounts")).toArray().first().toObject();
            runTask(session->login(account.value(QLatin1String("email")).toString(),
                                   account.value(QLatin1String("password")).toString()));
        }
        CreateAgentViewModel::Services services = creationServices(*f.client, &hub);
        // The flow waits and tells the time through the virtual clock, so elapsed times depend on
        // moveClockTo() and not on how fast the test runs.
        services.sleep = time.sleep();
        services.now = time.clock();
        vm = std::make_unique<CreateAgentViewModel>(std::move(services));
        vm->setKind(kind);
        auto dictation = std::make_unique<BriefDictation>(
            *vm, dictationServices(*f.client), std::make_unique<VoiceRecorder>(ScriptedAudioCapture::factory(script), folder.path()));
        // The callback captures this, so a Wizard has to stay where it was built. Its unique_ptr
        // members rule out a copy, and the declared destructor keeps an implicit move from being
        // generated.
        view = std::make_unique<CreateAgentView>(*vm, *session, std::move(project), [this] { ++closed; },
                                                 std::move(dictation));
        view->resize(1000, 720);
        view->show();
    }
    ~Wizard()
    {
        // The view ends first because it was built over the flow and the session. This body runs
        // before any member is destroyed, so the service and the clock are still there while the
        // three wind down.
        endAndDrain(view);
        endAndDrain(vm);
        endAndDrain(session);
    }

    DescribeStepView& describe() const { return *view->describeStep(); }
    GeneratingStepView& generating() const { return *view->generatingStep(); }
    QStringList footerButtons() const
    {
        QStringList texts;
        for (QPushButton* button : view->footer()->buttons())
            texts << button->text();
        return texts;
    }
    void click(const QString& text) const
    {
        QPushButton* button = view->footer()->button(text);
        // QVERIFY2 returns from this helper only. A missing button marks the test as failed and
        // skips the click, but the calling test goes on with its next line.
        QVERIFY2(button, qPrintable(text));
        button->click();
    }
    // Sets an absolute moment in milliseconds and adds nothing to the current one. It can be const
    // because it writes through the clock's pointer.
    void moveClockTo(qint64 ms) const { *time.ms = ms; }
};

} // namespace

// Tests that need the screen build a Wizard of their own, so no step, clock or scripted reply
// passes from one to the next. What they do share is the settings store and the motion preference,
// and the tests that change those put them back at their end.
class TestCreateAgentView : public QObject {
    Q_OBJECT
    QTemporaryDir settingsDir;

private Q_SLOTS:
    // QtTest runs this once, before the first test. It has to come first because topBarInset()
    // writes to and removes from QSettings.
    void initTestCase() { useScratchSettings(settingsDir.path(), QStringLiteral("tst_CreateAgentView")); }
    // QtTest calls this after each test function and after each data row, so events left over from
    // one wizard are handled before the next one is built.
    void cleanup() { drainEvents(); }

    // Below 620 points the strip stands above the content; from 620 the rail stands beside
    // it, and the flow is not touched by the switch.
    void layoutSwitch_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("619: strip") << 619 << true;
        QTest::newRow("620: rail") << 620 << false;
        QTest::newRow("1200: rail") << 1200 << false;
    }
    void layoutSwitch()
    {
        QFETCH(int, width);
        QFETCH(bool, narrow);
        Wizard w;
        // The review is set directly because the rail and the strip belong to the flow layout,
        // which the describe step does not use; shellByStep() checks that difference.
        w.vm->setStep(Step::Review);
        QVERIFY(w.view->showsFlowLayout());
        w.view->resize(width, 700);
        QCOMPARE(w.view->isNarrow(), narrow);
        QCOMPARE(w.view->strip()->isVisible(), narrow);
        QCOMPARE(w.view->rail()->isVisible(), !narrow);
        // Crosses the limit the other way: the 619 row grows to 620, and the 620 and 1200 rows
        // shrink to 619. Both directions are covered, and neighbouring widths pin the limit to the
        // exact point.
        w.view->resize(narrow ? 620 : 619, 700);
        QCOMPARE(w.view->isNarrow(), !narrow);
        QCOMPARE(w.view->rail()->isVisible(), narrow);
        QCOMPARE(w.vm->step(), Step::Review);
    }

    // Each step's layout, caption, footer and markers.
    void shellByStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("flowLayout");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("footer"); // empty: no footer shown
        QTest::addColumn<int>("details");        // the Details marker's status
        using S = CreateFlowStageStatus;
        QTest::newRow("describe") << int(Step::Describe) << int(Kind::Solo) << false << "Brief" << QStringList()
                                  << int(S::Pending);
        QTest::newRow("generating") << int(Step::Generating) << int(Kind::Solo) << true << "Design" << QStringList()
                                    << int(S::Pending);
        // Details is Skipped from here on because setStep() jumps past the clarify step with no
        // question asked. endToEnd() reaches the review by way of the cards and finds Completed
        // instead.
        QTest::newRow("review, employee") << int(Step::Review) << int(Kind::Solo) << true << "Review"
                                          << QStringList{"Back to brief", "Hire employee"} << int(S::Skipped);
        QTest::newRow("review, team") << int(Step::Review) << int(Kind::Team) << true << "Review"
                                      << QStringList{"Back to brief", "Hire team"} << int(S::Skipped);
        QTest::newRow("done, employee") << int(Step::Done) << int(Kind::Solo) << true << "Ready"
                                        << QStringList{"Open employee"} << int(S::Skipped);
        QTest::newRow("done, team") << int(Step::Done) << int(Kind::Team) << true << "Ready"
                                    << QStringList{"Open team"} << int(S::Skipped);
    }
    void shellByStep()
    {
        QFETCH(int, step);
        QFETCH(int, kind);
        QFETCH(bool, flowLayout);
        QFETCH(QString, caption);
        QFETCH(QStringList, footer);
        QFETCH(int, details);
        Wizard w(true, Kind(kind));
        w.vm->setStep(Step(step));
        QCOMPARE(w.view->showsFlowLayout(), flowLayout);
        QCOMPARE(w.view->stageCaption(), caption);
        QCOMPARE(w.view->flowTitle(), kind == int(Kind::Team) ? "Create team" : "Create employee");
        // Describe is the exception to "no buttons, no footer": footerShown() is true there
        // although the footer lists no button. Generating has the same empty list and expects
        // false.
        QCOMPARE(w.view->footerShown(), !footer.isEmpty() || step == int(Step::Describe));
        QCOMPARE(w.footerButtons(), footer);
        // Rail and strip are both checked although the wizard is 1000 wide and so not narrow: the
        // strip has to follow the step while hidden, or a later resize would bring up stale
        // markers.
        QCOMPARE(int(w.view->rail()->marker(CreateFlowStage::Details)->status()), details);
        QCOMPARE(int(w.view->strip()->marker(CreateFlowStage::Details)->status()), details);
    }

    // The top bars start further in while the main window's sidebar is collapsed.
    void topBarInset_data()
    {
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<int>("inset");
        QTest::newRow("sidebar shown") << false << 18;
        QTest::newRow("sidebar collapsed") << true << 172;
    }
    void topBarInset()
    {
        QFETCH(bool, collapsed);
        QFETCH(int, inset);
        // Stored before the wizard is built, because the first inset has to come from the saved
        // preference alone. It is removed again after that check, so the next row or test does not
        // inherit it.
        QSettings().setValue(ShellPreferences::sidebarCollapsed().key(), collapsed);
        Wizard w;
        QCOMPARE(w.view->topBarInset(), inset);
        QSettings().remove(ShellPreferences::sidebarCollapsed().key());
        // Toggled while on screen, the start slides to the other value.
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        w.view->setSidebarCollapsed(!collapsed);
        // Waits because the inset passes through values in between. In the collapsed row it goes
        // from 172 to 18 here and back to 172 below, where a comparison without waiting shows that
        // the move took no time.
        QTRY_COMPARE(w.view->topBarInset(), collapsed ? 18 : 172);
        // With reduced motion it moves at once.
        MotionPreference::setReduceMotion(true);
        w.view->setSidebarCollapsed(collapsed);
        QCOMPARE(w.view->topBarInset(), inset);
        // The preference is set through a static call and is not tied to this wizard, so it is
        // switched back for the tests that follow.
        MotionPreference::setReduceMotion(false);
    }

    // With reduced motion the busy emblem gives way to a still indicator and runs nothing.
    void reducedMotion_data()
    {
        QTest::addColumn<bool>("reduce");
        QTest::newRow("motion") << false;
        QTest::newRow("reduced motion") << true;
    }
    void reducedMotion()
    {
        QFETCH(bool, reduce);
        MotionPreference::setReduceMotion(reduce);
        // The loader stands alone, with no wizard or service. The preference is already set when
        // it is built, so the row tests the state it starts in and not a change while it runs.
        GeneratingLoader loader;
        loader.show();
        QCOMPARE(loader.isAnimating(), !reduce);
        QCOMPARE(loader.showsStillIndicator(), reduce);
        MotionPreference::setReduceMotion(false);
    }

    // The top bars' back buttons and the done step's open button leave the wizard; the
    // flow keeps its step.
    void closing()
    {
        Wizard w;
        w.vm->setStep(Step::Done);
        w.click(QStringLiteral("Open employee"));
        QCOMPARE(w.closed, 1);
        // The buttons are looked up by text among all children, and neither findChildren() nor
        // click() needs them to be on screen. Each press calls the callback once, so the count
        // goes from 1 to 3.
        for (const QString& text : {QStringLiteral("Back to chats"), QStringLiteral("Chats")}) {
            const QList<QPushButton*> buttons = w.view->findChildren<QPushButton*>();
            const auto back = std::find_if(buttons.begin(), buttons.end(),
                                           [&](QPushButton* b) { return b->text() == text; });
            QVERIFY2(back != buttons.end(), qPrintable(text));
            (*back)->click();
        }
        QCOMPARE(w.closed, 3);
        QCOMPARE(w.vm->step(), Step::Done);
    }

    // Only a count of exactly one takes the singular, so zero reads "0 employees". For a single
    // employee the text carries no number at all.
    void doneText_data()
    {
        QTest::addColumn<bool>("team");
        QTest::addColumn<int>("members");
        QTest::addColumn<QString>("text");
        QTest::newRow("employee") << false << 0
                                  << "The employee is live in your sidebar and ready for a first conversation.";
        QTest::newRow("one member") << true << 1
                                    << "1 employee joined the group chat. The team is live in your sidebar.";
        QTest::newRow("no member") << true << 0
                                   << "0 employees joined the group chat. The team is live in your sidebar.";
        QTest::newRow("four members") << true << 4
                                      << "4 employees joined the group chat. The team is live in your sidebar.";
    }
    void doneText()
    {
        QFETCH(bool, team);
        QFETCH(int, members);
        QFETCH(QString, text);
        QCOMPARE(CreateDoneStepView::detailText(team, members), text);
    }

    // The title greets by the first word of the name, as written and escaped; without a
    // name it is the kind's title alone. The chips and button follow the kind.
    void describeTitleAndKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("firstChip");
        QTest::newRow("employee") << int(Kind::Solo) << ", create a digital employee" << "Create employee"
                                  << "Its own role & system prompt";
        QTest::newRow("team") << int(Kind::Team) << ", create a team of agents" << "Create team"
                              << "2\u20136 specialists, each with its own scope";
    }
    void describeTitleAndKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, button);
        QFETCH(QString, firstChip);
        Wizard w(true, Kind(kind));
        const QString first = DescribeStepView::firstName(w.session->user()->fullName);
        // Checked first because an empty name would also change the title: the greeting and its
        // comma would go, and the comparison below would fail for a reason that is hard to see.
        QVERIFY(!first.isEmpty());
        QCOMPARE(w.describe().titleText(), first + title);
        QCOMPARE(w.describe().generateButton()->text(), button);
        QCOMPARE(w.describe().chips().first(), firstChip);
        QCOMPARE(w.describe().editor()->placeholderText(), DescribeStepView::placeholder);
    }

    // The brief is written as a user writes it: the pointer finds the field on the
    // window (nothing above it swallows the click), then the generate button.
    void theBriefIsReachedByThePointer()
    {
        Wizard w;
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        QWidget* window = w.view->window();
        // Finds the widget that lies on top at the target's centre and sends the click to that
        // one, with the point mapped into its own coordinates. A child of the target is accepted
        // too, since a text edit is covered by its viewport and that is what childAt() returns.
        const auto clickThroughWindow = [window](QWidget* target) {
            const QPoint centre = target->rect().center();
            QWidget* under = window->childAt(target->mapTo(window, centre));
            QVERIFY2(under == target || target->isAncestorOf(under), under ? under->metaObject()->className() : "nothing");
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(target, centre));
        };
        QPlainTextEdit* editor = w.describe().editor();
        clickThroughWindow(editor);
        QTRY_VERIFY(editor->hasFocus());
        // The keys go to whichever widget has the focus in the window, not to the editor by name,
        // so the text arrives in the brief only if the click really moved the focus there.
        QTest::keyClicks(window->focusWidget(), QStringLiteral("Find leads for my studio"));
        QCOMPARE(w.vm->brief(), QStringLiteral("Find leads for my studio"));
        clickThroughWindow(w.describe().generateButton());
        // Asks only that the flow has left the describe step. The service answers in its own time,
        // so the flow may already be past Generating when this looks.
        QTRY_VERIFY(w.vm->step() != CreateAgentViewModel::Step::Describe);
    }

    // Tab in the brief moves the keyboard on and types nothing: the field stays empty and the
    // counter says so.
    void tabLeavesTheBrief()
    {
        Wizard w;
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        QPlainTextEdit* editor = w.describe().editor();
        editor->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(editor->hasFocus());
        // A QPlainTextEdit takes Tab as a character by default. That would keep the focus here and
        // put a tab into the brief, which the three checks below would each catch.
        QTest::keyClick(editor, Qt::Key_Tab);
        QVERIFY(!editor->hasFocus());
        QCOMPARE(editor->toPlainText(), QString());
        QCOMPARE(w.vm->brief(), QString());
    }

    void firstName_data()
    {
        QTest::addColumn<QString>("fullName"); // null: absent
        QTest::addColumn<QString>("first");
        QTest::newRow("absent") << QString() << "";
        QTest::newRow("blank") << " \t " << "";
        QTest::newRow("lower case, spaces before") << "   anna  Berg" << "anna";
        QTest::newRow("tabs around") << "\tBo Ek\t" << "Bo";
        QTest::newRow("a line break is kept") << "\nMaya Lind" << "\nMaya";
    }
    void firstName()
    {
        QFETCH(QString, fullName);
        QFETCH(QString, first);
        // A null string in the data stands for a missing name and is passed as nullopt. The blank
        // row is not null, so it reaches the function as a real string and has to come out empty
        // by way of the trimming.
        QCOMPARE(DescribeStepView::firstName(fullName.isNull() ? std::nullopt : std::optional(fullName)), first);
    }

    // Signed out: only the sign-in line.
    void signedOut()
    {
        Wizard w(false);
        QVERIFY(w.describe().showsSignIn());
        // The brief is well over ten characters, so the missing session is the only thing left
        // that can keep the button disabled.
        w.vm->setBrief(QStringLiteral("Answer support e-mails in my shop."));
        QVERIFY(!w.describe().generateButton()->isEnabled());
    }

    // The generate button needs ten characters after trimming; the count line counts the
    // brief as typed; Ctrl+Return presses the button only while it is enabled.
    void generateRule_data()
    {
        QTest::addColumn<QString>("brief");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("count");
        QTest::newRow("three spaces") << "   " << false << 3;
        // One space, a line break, nine digits, a line break and a space make 13 typed characters
        // but only 9 after trimming. The last row also counts 13, yet trims to 10 and enables the
        // button, so the two numbers must be worked out separately.
        QTest::newRow("nine characters in blanks") << " \n123456789\n " << false << 13;
        QTest::newRow("ten characters") << "1234567890" << true << 10;
        QTest::newRow("ten characters in blanks") << "  1234567890\n" << true << 13;
    }
    void generateRule()
    {
        QFETCH(QString, brief);
        QFETCH(bool, enabled);
        QFETCH(int, count);
        Wizard w;
        // Holds the service's answer back until release(). Without it the 500 could return the
        // flow to Describe before the test has seen Generating. The handler keeps a copy, and
        // releasing this one frees it, so the copies share one gate.
        HeldReply held;
        w.f.server.handle("POST", "/api/v2/custom-agents/generate",
                          [held](const httplib::Request&, httplib::Response& res) {
                              held.wait();
                              res.status = 500;
                          });
        w.describe().editor()->setFocus();
        w.describe().editor()->setPlainText(brief);
        QCOMPARE(w.vm->brief(), brief);
        QCOMPARE(w.describe().generateButton()->isEnabled(), enabled);
        QCOMPARE(w.describe().generateLooksReady(), enabled);
        QCOMPARE(w.describe().countLine(), DescribeStepView::countText(count));
        // The key below is sent to the native window and not to the editor, so it takes the route
        // of a real key press through the shortcuts. A window shortcut fires only in the active
        // window, hence the wait.
        QApplication::setActiveWindow(w.view.get());
        QVERIFY(QTest::qWaitForWindowActive(w.view.get()));
        w.describe().editor()->setFocus();
        QTest::keyClick(w.view->windowHandle(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(w.vm->step(), enabled ? Step::Generating : Step::Describe);
        QCOMPARE(w.vm->brief(), brief); // Ctrl+Return adds no line break
        held.release();
        // The 500 brings the flow back to Describe. Waiting for that lets the held request finish
        // before the wizard is torn down; in the other rows no request was sent.
        if (enabled)
            QTRY_COMPARE(w.vm->step(), Step::Describe);
    }

    // A generation failure shows under the card; a failed dictation shows its own text and
    // leaves the brief as it was.
    void failuresShowTheirText()
    {
        Wizard w;
        w.f.server.script("POST", "/api/v2/custom-agents/generate", {500, R"({"error":"Generator is down"})"});
        w.f.server.script("POST", transcribePath, {500, R"({"error":"Transcription is down"})"});
        w.vm->setBrief(QStringLiteral("Draft replies to customer reviews."));
        w.describe().generateButton()->click();
        // The click moves the flow to Generating at once, so finding Describe again means that the
        // failure has arrived and not that nothing was started.
        QTRY_COMPARE(w.vm->step(), Step::Describe);
        QCOMPARE(w.describe().errorLine(), QStringLiteral("Generator is down"));
        // The same button starts and ends a recording. The first click turns its symbol to
        // stop.fill and the count line to "Listening"; the second stops and sends the sound, and
        // the symbol goes back to waveform once the failure is shown.
        QTest::mouseClick(w.describe().micButton(), Qt::LeftButton);
        QTRY_COMPARE(w.describe().micSymbol(), QStringLiteral("stop.fill"));
        QVERIFY(w.describe().countLine().startsWith(QStringLiteral("Listening")));
        QTest::mouseClick(w.describe().micButton(), Qt::LeftButton);
        QTRY_COMPARE(w.describe().dictationLine(), QStringLiteral("Transcription is down"));
        QCOMPARE(w.vm->brief(), QStringLiteral("Draft replies to customer reviews."));
        QCOMPARE(w.describe().micSymbol(), QStringLiteral("waveform"));
    }

    // Shift held by itself on the describe step dictates into the brief; on another step
    // it starts nothing.
    void shiftToTalk()
    {
        Wizard w;
        // The transcribed text has a blank at each end. In the brief exactly one blank joins it to
        // "summary" and none is left after "Monday.", so the blanks must be tidied when the text
        // is added.
        w.f.server.script("POST", transcribePath, {200, R"({"text":" every Monday. "})"});
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        QVERIFY(w.view->shiftToTalk().isWatching());
        w.vm->setBrief(QStringLiteral("Send me a sales summary"));
        QTest::keyPress(w.view->windowHandle(), Qt::Key_Shift);
        // The key stays down until the recorder runs, because a short press is not yet a request
        // to talk. Letting go then ends the recording and sends it.
        QTRY_VERIFY(w.view->dictation().recorder().isRecording());
        QTest::keyRelease(w.view->windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
        QTRY_COMPARE(w.vm->brief(), QStringLiteral("Send me a sales summary every Monday."));
        QTRY_COMPARE(w.describe().editor()->toPlainText(), w.vm->brief());

        w.vm->setStep(Step::Review);
        QTest::keyPress(w.view->windowHandle(), Qt::Key_Shift);
        // Holds the key 150 ms beyond the threshold, so that a recording had every chance to
        // start. The count of one below is still the recording from the describe step.
        QTest::qWait(ShiftToTalk::thresholdMs + 150);
        QTest::keyRelease(w.view->windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(w.script->begun, 1);
    }

    // The staged progress at fixed moments of a generation that has not answered yet.
    void generatingEstimate_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("elapsedMs");
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("readout");
        QTest::newRow("start") << int(Kind::Solo) << 0 << 0 << "0%" << "0:00";
        // The clock rounds down: 9990 ms reads 0:09 and is still stage 0, while 10000 ms opens
        // stage 1. The percentage is 11 on both sides, so it does not jump as the stage changes.
        QTest::newRow("9.99 s") << int(Kind::Solo) << 9990 << 0 << "11%" << "0:09";
        QTest::newRow("10 s") << int(Kind::Solo) << 10000 << 1 << "11%" << "0:10";
        QTest::newRow("263 s") << int(Kind::Solo) << 263000 << 4 << "95%" << "4:23";
        QTest::newRow("264 s") << int(Kind::Team) << 264000 << 4 << "96%" << "4:24";
        // The estimate stops at 96%, reached at 264 s, because the service has not answered yet.
        // Minutes do not roll over into hours: 3600 s is 60 times 60 and reads 60:00.
        QTest::newRow("an hour") << int(Kind::Team) << 3600000 << 4 << "96%" << "60:00";
    }
    void generatingEstimate()
    {
        QFETCH(int, kind);
        QFETCH(int, elapsedMs);
        QFETCH(int, stage);
        QFETCH(QString, percent);
        QFETCH(QString, readout);
        Wizard w(true, Kind(kind));
        const bool team = kind == int(Kind::Team);
        HeldReply held;
        w.f.server.handle("POST",
                          team ? "/api/v2/custom-agents/generate-team" : "/api/v2/custom-agents/generate",
                          [held](const httplib::Request&, httplib::Response& res) {
                              held.wait();
                              res.status = 500;
                          });
        // The generation starts at 50 s and not at zero, so the estimate has to measure from its
        // own start. Taken from the bare clock, the first row would read 0:50 in place of 0:00.
        w.moveClockTo(50000);
        w.vm->setBrief(QStringLiteral("Keep my bookkeeping tidy every month."));
        w.describe().generateButton()->click();
        QCOMPARE(w.vm->step(), Step::Generating);
        QVERIFY(!w.view->footerShown());
        QVERIFY(w.generating().isRedrawing());
        w.moveClockTo(50000 + elapsedMs);
        // Called by hand so that the texts are worked out for the moment just set, without waiting
        // for the view's own next redraw.
        w.generating().redraw();
        QCOMPARE(w.generating().title(), team ? "Assembling your team\u2026" : "Building your employee\u2026");
        QCOMPARE(w.generating().currentStage(), stage);
        QCOMPARE(w.generating().percentText(), percent);
        QCOMPARE(w.generating().readoutText(), readout);
        const auto& stages = team ? GeneratingStepView::teamStages() : GeneratingStepView::soloStages();
        for (int i = 0; i < stages.size(); ++i) {
            QCOMPARE(w.generating().phaseText(i), stages[i].phase);
            QCOMPARE(w.generating().detailShown(i), i == stage);
        }
        held.release();
        QTRY_COMPARE(w.vm->step(), Step::Describe);
        // The redrawing has to end with the step, or the page would go on working while it is out
        // of sight.
        QVERIFY(!w.generating().isRedrawing());
    }

    // Two presses of the hire button before the screen changes send one request; the flow
    // stays busy until it settles.
    void aDoubleClickHiresOnce_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("button");
        QTest::newRow("employee") << int(Kind::Solo) << "/api/v2/custom-agents" << "Hire employee";
        QTest::newRow("team") << int(Kind::Team) << "/api/v2/teams" << "Hire team";
    }
    void aDoubleClickHiresOnce()
    {
        QFETCH(int, kind);
        QFETCH(QString, path);
        QFETCH(QString, button);
        Wizard w(true, Kind(kind));
        w.vm->setBrief(QStringLiteral("Research competitor prices for my ceramics shop."));
        // With true the flow goes straight to the review. The same brief sent from the button in
        // endToEnd() leads to the clarify step first.
        runTask(w.vm->generate(true));
        QCOMPARE(w.vm->step(), Step::Review);

        HeldReply held;
        const HeldReply gate = held;
        const bool team = Kind(kind) == Kind::Team;
        w.f.server.handle("POST", path.toStdString(), [gate, team](const httplib::Request&, httplib::Response& res) {
            gate.wait();
            res.set_content(team ? R"({"group_slug":"studio"})" : R"({"id":"agent-new-1"})", "application/json");
        });
        QPointer<QPushButton> hire = w.view->footer()->button(button);
        QVERIFY(hire);
        hire->click();
        hire->click(); // the second press lands before the footer is gone
        QVERIFY(w.vm->creating());
        // Hiring uses the same step as generating a draft. What sets it apart is creating() and
        // the busy panel in place of the staged progress.
        QCOMPARE(w.vm->step(), Step::Generating);
        QVERIFY(w.generating().showsBusyPanel());
        QVERIFY(!w.view->footerShown());
        held.release();
        QTRY_COMPARE(w.vm->step(), Step::Done);
        QVERIFY(!w.vm->creating());
        // Counted only after Done, when a second request would have been recorded as well. For an
        // employee the draft was posted to a longer path with the same beginning, so the count of
        // one also relies on whole paths being matched.
        QCOMPARE(w.f.server.requests("POST", path.toStdString()).size(), size_t(1));
    }

    // A failed hire returns to the review with the draft and the typed name kept and the
    // service's text as the last cell.
    void aFailedHireKeepsTheDraft()
    {
        Wizard w;
        w.vm->setBrief(QStringLiteral("Research competitor prices for my ceramics shop."));
        runTask(w.vm->generate(true));
        QCOMPARE(w.vm->step(), Step::Review);
        // Taken before the hire and read again after it, so the review page has to live on through
        // the Generating step. That is also how the typed name is still in its field afterwards.
        ReviewStepView& review = *w.view->reviewStep();
        // Selects the drafted name so that typing replaces it; otherwise "Mira" would be added to
        // what is already there.
        review.nameField()->selectAll();
        QTest::keyClicks(review.nameField(), QStringLiteral("Mira"));
        w.f.server.handle("POST", "/api/v2/custom-agents", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content(R"({"error":"Hiring is paused for maintenance."})", "application/json");
        });
        w.click(QStringLiteral("Hire employee"));
        QTRY_COMPARE(w.vm->step(), Step::Review);
        QVERIFY(!w.vm->creating() && w.vm->draft());
        QCOMPARE(review.errorText(), QStringLiteral("Hiring is paused for maintenance."));
        // The error is the last cell and carries no caption, so the last caption is an empty
        // string.
        QCOMPARE(review.captions().last(), QString());
        QCOMPARE(review.nameField()->text(), QStringLiteral("Mira"));
        QCOMPARE(w.footerButtons(), (QStringList{"Back to brief", "Hire employee"}));
    }

    // The wizard keeps the keyboard when its own buttons and pages go (they would hand it
    // to the next field in the window, here one beside the wizard), and Return presses
    // the step's button only while the keyboard is inside the wizard.
    void theKeyboardStaysWithTheWizard()
    {
        // Has to be declared before the wizard. The layout makes the view a child of this window
        // while the Wizard still owns it; the Wizard is destroyed first and takes the view out, so
        // the window does not delete it a second time.
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* beside = new QLineEdit;
        row->addWidget(beside);
        Wizard w;
        row->addWidget(w.view.get());
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Having no focus widget at all counts as lost too, not only focus in the field beside the
        // wizard.
        const auto keyboardInWizard = [&w] {
            QWidget* focus = QApplication::focusWidget();
            return focus && w.view->isAncestorOf(focus);
        };

        w.describe().editor()->setFocus();
        QTest::keyClicks(w.describe().editor(), QStringLiteral("Research competitor prices for my ceramics shop."));
        QTest::keyClick(w.describe().editor(), Qt::Key_Return, Qt::ControlModifier);
        QTRY_COMPARE(w.vm->step(), Step::Clarify);
        QTRY_VERIFY(keyboardInWizard());
        for (int card = 0; card < w.view->clarifyStep()->cardCount(); ++card)
            w.view->clarifyStep()->optionTiles(card).first()->click();
        // Puts the focus on the very button that the next group replaces with "Build draft", so
        // the press removes the widget that holds the keyboard.
        w.view->footer()->button(QStringLiteral("Continue"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // the focused button goes
        QCOMPARE(w.vm->questionGroup(), 1);
        QTRY_VERIFY(keyboardInWizard());
        QVERIFY(!beside->hasFocus());

        beside->setFocus();
        QTest::keyClick(beside, Qt::Key_Return);
        QCOMPARE(w.vm->questionGroup(), 1); // "Build draft" was not pressed from outside
        QCOMPARE(w.vm->step(), Step::Clarify);
        QTest::keyClick(beside, Qt::Key_X);
        QCOMPARE(beside->text(), QStringLiteral("x"));
        QVERIFY(beside->hasFocus()); // a field the user chose keeps the keyboard
    }

    // From a typed brief to a hired employee on the stand-in: the clarify step with its two
    // groups, the draft, the busy panel while hiring, and the done step.
    void endToEnd()
    {
        Wizard w(true, Kind::Solo, QStringLiteral("Spring launch"));
        w.describe().editor()->setFocus();
        QTest::keyClicks(w.describe().editor(), QStringLiteral("Research competitor prices for my ceramics shop."));
        w.describe().generateButton()->click();
        QCOMPARE(w.view->stageCaption(), QStringLiteral("Design"));
        QTRY_COMPARE(w.vm->step(), Step::Clarify);
        QCOMPARE(w.view->stageCaption(), QStringLiteral("Details"));
        QVERIFY(w.view->footerShown());
        QCOMPARE(w.vm->clarifyGroups().size(), 2);
        QCOMPARE(w.footerButtons(), (QStringList{"Let Varnel decide", "Continue"}));
        const QList<ClarifyQuestion> shown = w.vm->currentGroupQuestions();
        QCOMPARE(w.view->clarifyStep()->cardCount(), shown.size());
        // Each question of the first group must come with options that have labels, since both are
        // read without a check. The answer kept by the flow is the label of the picked tile.
        for (int card = 0; card < shown.size(); ++card) {
            w.view->clarifyStep()->optionTiles(card).first()->click();
            QCOMPARE(w.vm->answerFor(shown[card]), *shown[card].options->first().label);
        }
        QApplication::setActiveWindow(w.view.get());
        QVERIFY(QTest::qWaitForWindowActive(w.view.get()));
        QTest::keyClick(w.view->windowHandle(), Qt::Key_Return); // presses "Continue"
        QCOMPARE(w.vm->questionGroup(), 1);
        QCOMPARE(w.footerButtons(), (QStringList{"Back", "Let Varnel decide", "Build draft"}));
        // No card of the second group has been touched: the answers from the first are enough for
        // the draft to be built.
        w.click(QStringLiteral("Build draft"));
        QTRY_COMPARE(w.vm->step(), Step::Review);
        QCOMPARE(int(w.view->rail()->marker(CreateFlowStage::Details)->status()), int(CreateFlowStageStatus::Completed));

        HeldReply held;
        const HeldReply gate = held;
        w.f.server.handle("POST", "/api/v2/custom-agents", [gate](const httplib::Request&, httplib::Response& res) {
            gate.wait();
            res.set_content(R"({"id":"agent-new-1"})", "application/json");
        });
        w.click(QStringLiteral("Hire employee"));
        QCOMPARE(w.vm->step(), Step::Generating);
        QVERIFY(w.generating().showsBusyPanel());
        QCOMPARE(w.generating().busyLine(), QStringLiteral("Creating your employee\u2026"));
        // The caption follows what the flow is doing and not the step alone: Generating reads
        // "Design" while a draft is made and "Ready" while the employee is being created.
        QCOMPARE(w.view->stageCaption(), QStringLiteral("Ready"));
        QVERIFY(!w.view->footerShown());
        held.release();
        QTRY_COMPARE(w.vm->step(), Step::Done);
        // U+2068 and U+2069 isolate the name's writing direction, so a name written from right to
        // left cannot reorder the words after it.
        QCOMPARE(w.view->doneStep()->title(), QChar(u'\u2068') + w.vm->finalName() + QStringLiteral("\u2069 is ready"));
        QCOMPARE(w.footerButtons(), QStringList{"Open employee"});
    }
};

QTEST_MAIN(TestCreateAgentView)
#include "tst_CreateAgentView.moc"
