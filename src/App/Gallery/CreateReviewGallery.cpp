// The creation wizard's review: a generated employee, a worker with its pipeline and
// schedule, and a team with its members (the first one unfolded), as the stand-in
// generates them from a brief.

#include "App/Shell/CreationWiring.h"
#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "Core/Foundation/Cancellation.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "Views/Creation/CreateAgentView.h"
#include "Views/Creation/ReviewStepView.h"
#include "Views/Creation/TeamMemberRowView.h"

namespace {

using namespace std::chrono_literals;
using Kind = CreateAgentViewModel::Kind;

QWidget* review(Kind kind, const QString& mode)
{
    auto* owner = new QObject;
    SessionViewModel* session = GallerySamples::signedInSession(owner);
    // The job's polls wait no time: the draft is in before the picture is taken.
    CreateAgentViewModel::Services environment = creationServices(GalleryStandIn::client());
    environment.sleep = [](std::chrono::milliseconds, CancellationToken token) { return cancellableSleep(0ms, token); };
    auto* vm = new CreateAgentViewModel(environment, owner);
    vm->setKind(kind);
    vm->setMode(mode);
    vm->setBrief(QStringLiteral("Watch competitor prices for my ceramics shop and send me a short summary every "
                                "Monday, with anything that changed by more than 10%."));
    auto* view = new CreateAgentView(*vm, *session, std::nullopt, [] {});
    owner->setParent(view); // the sample models go with the screen
    QObject::connect(vm, &CreateAgentViewModel::stepChanged, view, [vm, view] {
        if (vm->step() != CreateAgentViewModel::Step::Review)
            return;
        const QList<TeamMemberRowView*> members = view->reviewStep()->memberRows();
        if (!members.isEmpty())
            members.first()->setExpanded(true);
    });
    auto generating = vm->generate(true); // runs on by itself
    return view;
}

const QSize size{1100, 900};

const Gallery::Registration employee{QStringLiteral("create-review-employee"), size,
                                     [] { return review(Kind::Solo, QStringLiteral("employee")); }, 1500};
const Gallery::Registration worker{QStringLiteral("create-review-worker"), size,
                                   [] { return review(Kind::Solo, QStringLiteral("worker")); }, 1500};
const Gallery::Registration team{QStringLiteral("create-review-team"), size,
                                 [] { return review(Kind::Team, QStringLiteral("employee")); }, 1500};

} // namespace
