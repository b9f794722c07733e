// The creation wizard: the describe step with a brief under way, the generating step 42 s
// into a generation, the clarify step on the stand-in's questions, and the done step, each
// wide and below the 620-point switch; the busy emblem; and the done step's line for teams
// of 0, 1 and 4.

#include "App/Shell/CreationWiring.h"
#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "ViewModels/Foundation/MotionPreference.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "Views/Creation/ClarifyStepView.h"
#include "Views/Creation/CreateAgentView.h"
#include "Views/Creation/CreateDoneStepView.h"
#include "Views/Creation/GeneratingLoader.h"
#include "Views/Widgets/Theme.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include <memory>

namespace {

using Clock = CreateAgentViewModel::Clock;

enum class Shown { describe, generating, done };

QWidget* wizard(Shown shown, CreateAgentViewModel::Kind kind)
{
    auto* owner = new QObject;
    SessionViewModel* session = GallerySamples::signedInSession(owner);
    // The generation starts at the clock's first reading; every later reading is 42.4 s on.
    auto readings = std::make_shared<int>(0);
    CreateAgentViewModel::Services environment = creationServices(GalleryStandIn::client());
    environment.now = [readings] {
        return Clock::time_point(std::chrono::milliseconds((*readings)++ == 0 ? 0 : 42400));
    };
    auto* vm = new CreateAgentViewModel(environment, owner);
    vm->setKind(kind);
    vm->setBrief(QStringLiteral("Watch competitor prices for my ceramics shop and send me a short summary every "
                                "Monday, with anything that changed by more than 10%."));
    if (shown == Shown::generating) {
        auto generating = vm->generate(false); // the job goes on; the picture is taken before it answers
    } else if (shown == Shown::done) {
        vm->setEditedName(QStringLiteral("Mira"));
        vm->setStep(CreateAgentViewModel::Step::Done);
    }
    auto* view = new CreateAgentView(*vm, *session, QStringLiteral("Spring launch"), [] {});
    owner->setParent(view); // the sample models go with the screen
    return view;
}

// The clarify step on the stand-in's first round of questions, answered a little.
enum class Answered { firstGroup, lastGroup, nothing };

// Runs the event loop until the flow reaches `step`, for at most five seconds.
void waitForStep(CreateAgentViewModel& vm, CreateAgentViewModel::Step step)
{
    if (vm.step() == step)
        return;
    QEventLoop loop;
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    QObject::connect(&vm, &CreateAgentViewModel::stepChanged, &loop, [&] {
        if (vm.step() == step)
            loop.quit();
    });
    loop.exec();
}

QWidget* clarifying(Answered answered, CreateAgentViewModel::Kind kind)
{
    auto* owner = new QObject;
    SessionViewModel* session = GallerySamples::signedInSession(owner);
    // The job is asked again at once, so the questions arrive before the picture.
    CreateAgentViewModel::Services environment = creationServices(GalleryStandIn::client());
    environment.sleep = [](std::chrono::milliseconds, CancellationToken token) {
        return cancellableSleep(std::chrono::milliseconds(0), token);
    };
    auto* vm = new CreateAgentViewModel(environment, owner);
    vm->setKind(kind);
    vm->setBrief(QStringLiteral("Watch competitor prices for my ceramics shop and send me a short summary every "
                                "Monday, with anything that changed by more than 10%."));
    auto generating = vm->generate(false);
    waitForStep(*vm, CreateAgentViewModel::Step::Clarify);
    auto* view = new CreateAgentView(*vm, *session, QStringLiteral("Spring launch"), [] {});
    owner->setParent(view);
    ClarifyStepView& step = *view->clarifyStep();
    auto pick = [&](int card, int option) {
        if (QAbstractButton* tile = step.optionTiles(card).value(option))
            tile->click();
    };
    auto type = [&](int card, const QString& text) {
        if (QLineEdit* field = step.answerField(card)) {
            field->setText(text);
            Q_EMIT field->textEdited(text);
        }
    };
    switch (answered) {
    case Answered::firstGroup:
        pick(0, 1);
        type(1, QStringLiteral("Twice a week, Monday and Thursday"));
        break;
    case Answered::lastGroup: {
        auto next = vm->clarifyContinue();
        pick(0, 0);
        pick(0, 2);
        pick(1, 0);
        break;
    }
    case Answered::nothing: {
        auto build = vm->clarifyContinue(); // one group: refused with the flow's error
        break;
    }
    }
    return view;
}

// Three done steps side by side: a team of 4 placed in a project, a team of 1, and a team
// whose draft had no member list.
QWidget* doneMembers()
{
    class Sheet : public QWidget {
    protected:
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
    };
    auto* sheet = new Sheet;
    auto* row = new QHBoxLayout(sheet);
    const struct {
        qsizetype members;
        QString name;
        std::optional<QString> project;
    } samples[] = {{4, QStringLiteral("Content Studio"), QStringLiteral("Spring launch")},
                   {1, QStringLiteral("Solo Desk"), std::nullopt},
                   {0, QStringLiteral("Night Shift"), std::nullopt}};
    for (const auto& sample : samples) {
        auto* done = new CreateDoneStepView(sample.project);
        done->present(true, sample.members, sample.name);
        row->addWidget(done, 1);
    }
    return sheet;
}

// The busy emblem a moment after it came on screen, on the wizard's background; with
// reduced motion, the still indicator (the preference is put back once it has shown).
QWidget* loader(bool still)
{
    if (still) {
        const bool was = MotionPreference::reduceMotion();
        MotionPreference::setReduceMotion(true);
        QTimer::singleShot(0, [was] { MotionPreference::setReduceMotion(was); });
    }
    class Sheet : public QWidget {
    protected:
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
    };
    auto* sheet = new Sheet;
    auto* row = new QHBoxLayout(sheet);
    row->addWidget(new GeneratingLoader, 0, Qt::AlignCenter);
    return sheet;
}

const QSize wide{1100, 760};
const QSize narrow{600, 760};

const Gallery::Registration describeWide{QStringLiteral("create-describe"), wide,
                                         [] { return wizard(Shown::describe, CreateAgentViewModel::Kind::Solo); }};
const Gallery::Registration describeNarrow{QStringLiteral("create-describe-narrow"), narrow,
                                           [] { return wizard(Shown::describe, CreateAgentViewModel::Kind::Team); }};
const Gallery::Registration generatingWide{QStringLiteral("create-generating"), wide,
                                           [] { return wizard(Shown::generating, CreateAgentViewModel::Kind::Solo); }};
const Gallery::Registration generatingNarrow{
    QStringLiteral("create-generating-narrow"), narrow,
    [] { return wizard(Shown::generating, CreateAgentViewModel::Kind::Team); }};
const Gallery::Registration doneWide{QStringLiteral("create-done"), wide,
                                     [] { return wizard(Shown::done, CreateAgentViewModel::Kind::Solo); }};
const Gallery::Registration clarifyWide{
    QStringLiteral("create-clarify"), wide,
    [] { return clarifying(Answered::firstGroup, CreateAgentViewModel::Kind::Solo); }};
const Gallery::Registration clarifyNarrow{
    QStringLiteral("create-clarify-narrow"), narrow,
    [] { return clarifying(Answered::lastGroup, CreateAgentViewModel::Kind::Solo); }};
const Gallery::Registration clarifyError{
    QStringLiteral("create-clarify-error"), wide,
    [] { return clarifying(Answered::nothing, CreateAgentViewModel::Kind::Team); }};
const Gallery::Registration loaderSheet{QStringLiteral("create-loader"), {240, 160}, [] { return loader(false); },
                                        400};
const Gallery::Registration stillLoaderSheet{QStringLiteral("create-loader-still"), {240, 160},
                                             [] { return loader(true); }};
const Gallery::Registration doneMembersSheet{QStringLiteral("create-done-members"), wide, doneMembers};
const Gallery::Registration doneNarrow{QStringLiteral("create-done-narrow"), narrow,
                                       [] { return wizard(Shown::done, CreateAgentViewModel::Kind::Solo); }};

} // namespace
