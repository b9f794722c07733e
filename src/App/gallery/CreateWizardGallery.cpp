// The creation wizard: the describe step with a brief under way, the generating step 42 s
// into a generation, and the done step, each wide and below the 620-point switch.

#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "ViewModels/CreateAgentViewModel.h"
#include "ViewModels/SessionViewModel.h"
#include "Views/CreateAgentView.h"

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
    CreateAgentViewModel::Environment environment{&GalleryStandIn::client(), nullptr, {}, [readings] {
                                                      return Clock::time_point(std::chrono::milliseconds(
                                                          (*readings)++ == 0 ? 0 : 42400));
                                                  }};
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
const Gallery::Registration doneNarrow{QStringLiteral("create-done-narrow"), narrow,
                                       [] { return wizard(Shown::done, CreateAgentViewModel::Kind::Solo); }};

} // namespace
