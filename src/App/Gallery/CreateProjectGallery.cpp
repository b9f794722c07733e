// The new-project wizard on the stand-in: the about step typed in, the questions of the
// reading of a website with one chosen, the drafted profile for review with a file picked,
// the people step after the creation, and the working view of both analyses, each at 600
// points and wide; and a question whose options the service sent very long (a sentence of
// words, a run of letters without a space), each cut inside the card.

#include "DirectorySamples.h"
#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "App/Shell/ProjectsWiring.h"
#include "Services/Projects/ProjectIntakeDraftStore.h"
#include "ViewModels/Projects/CreateProjectViewModel.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Projects/CreateProjectQuestionCard.h"
#include "Views/Projects/CreateProjectView.h"
#include "Views/Widgets/Theme.h"

#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Step = ProjectIntakeStep;

// Names where wizard() stops driving the flow. The first four lie on one path, so people passes
// through questions and review on its way; readingWebsite stops right after the analysis is
// started, and writingProfile takes the manual route instead.
enum class Shown { about, questions, review, people, readingWebsite, writingProfile };

// Runs the event loop until `done` holds, for at most five seconds.
void waitUntil(CreateProjectViewModel& vm, const std::function<bool()>& done)
{
    // The condition may hold before any signal is connected; without this check the loop would
    // then wait for a change that need not come, up to the full five seconds.
    if (done())
        return;
    QEventLoop loop;
    // A timeout is not reported: the caller goes on with whatever state the model is in. The loop
    // is the context object here and below, so its end on return also drops the timer and the
    // connections, whose lambdas refer to locals.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    // Callers test the step and the busy flag together, and either may be the last to change, so
    // both signals recheck the condition.
    for (auto changed : {&CreateProjectViewModel::stepChanged, &CreateProjectViewModel::busyChanged})
        QObject::connect(&vm, changed, &loop, [&] {
            if (done())
                loop.quit();
        });
    loop.exec();
}

QWidget* wizard(Shown shown)
{
    // Clears the stored intake draft before the view and its model are built, so that no earlier
    // answers can be picked up by this build.
    ProjectIntakeDraftStore::remove();
    // Has no parent yet, because the directory made under it is needed to construct the view; it
    // is handed to the view as soon as that exists.
    auto* owner = new QObject;
    AgentListViewModel* directory = DirectorySamples::directory(owner);
    // The working views wait on a service that never answers.
    const bool working = shown == Shown::readingWebsite || shown == Shown::writingProfile;
    APIClient* api = working ? GallerySamples::waitingClient(owner) : &GalleryStandIn::client();
    auto* view = new CreateProjectView(directory->navigation(), [] {}, createProjectServices(*api));
    owner->setParent(view);
    CreateProjectViewModel& vm = view->wizard();
    vm.setLabel(QStringLiteral("Lindqvist Ceramics"));
    vm.setDescription(QStringLiteral("Hand-thrown mugs and bowls for cafes and restaurants in Gothenburg; we want "
                                     "steady wholesale orders before the summer season."));
    // The manual route is shown without a website, so its field stays empty there.
    if (shown != Shown::writingProfile)
        vm.setWebsite(QStringLiteral("lindqvist-ceramics.example"));
    if (shown == Shown::about)
        return view;
    if (shown == Shown::writingProfile) {
        vm.startManual();
        vm.buildOverview(false); // the reply never comes; the picture is taken while it waits
        return view;
    }
    vm.analyzeProject();
    if (shown == Shown::readingWebsite)
        return view;
    // Waiting for the step alone could return while a request is still running, hence the second
    // condition.
    waitUntil(vm, [&vm] { return vm.step() == Step::Questions && !vm.busy(); });
    // Kept as a local list, so that the loop further down goes over the same questions as the
    // first choice.
    const QList<ProjectIntakeQuestion> asked = vm.currentQuestions();
    // The list can be empty if the wait ran out, and first() needs an element. value(0) gives an
    // empty option rather than failing when a question has none.
    if (!asked.isEmpty())
        vm.chooseOption(asked.first(), asked.first().options.value(0));
    if (shown == Shown::questions)
        return view;
    // Fills only the gaps: with three questions, the first already has its answer from above, and
    // the second and third get their first option here.
    for (const ProjectIntakeQuestion& question : asked)
        if (vm.answers().value(question.key).isEmpty())
            vm.chooseOption(question, question.options.value(0));
    vm.advanceQuestions();
    waitUntil(vm, [&vm] { return vm.step() == Step::Review && !vm.busy(); });
    // Added before the review returns, so the files show in that picture and are also present when
    // the people path goes on to create().
    vm.addSelectedFiles({QUrl::fromLocalFile(QStringLiteral("/home/owner/Price list 2025.pdf")),
                         QUrl::fromLocalFile(QStringLiteral("/home/owner/Studio photos.zip"))});
    if (shown == Shown::review)
        return view;
    vm.create();
    // The third wait on this path; if none of the conditions were met, the build would take about
    // 15 seconds (3 x 5) and still return the view.
    waitUntil(vm, [&vm] { return vm.step() == Step::People && !vm.busy(); });
    return view;
}

// A page in the window's colour.
class Page : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
};

// Shows one question card without the wizard around it. The model is a child of the page because
// the card takes it by reference, and the client is one that never answers, as the question is
// written here by hand.
QWidget* longOptions()
{
    auto* page = new Page;
    auto* owner = new QObject(page);
    AgentListViewModel* directory = DirectorySamples::directory(owner);
    auto* vm = new CreateProjectViewModel(directory->navigation(), [] {},
                                          createProjectServices(*GallerySamples::waitingClient(owner)), page);
    ProjectIntakeQuestion question;
    question.key = QStringLiteral("buyers");
    question.question = QStringLiteral("Who buys from you most often?");
    // The two short options frame the long ones for comparison. The second can break at its
    // spaces, while the 400 letters of the third offer no place to break.
    question.options = {QStringLiteral("Cafes"),
                        QStringLiteral("Restaurants that order plates, bowls and mugs in sets for the whole dining room "
                                       "every spring before the terrace opens and again in the autumn"),
                        QString(400, u'W'), QStringLiteral("Shops")};
    auto* column = new QVBoxLayout(page);
    // At the registered width of 600 the margins leave 552 for the card (600 - 2 x 24).
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(new CreateProjectQuestionCard(*vm, question));
    // Takes up the spare height, so the card stays at the top instead of being stretched.
    column->addStretch(1);
    return page;
}

const QSize wide{1100, 900};
const QSize narrow{600, 900};
const QSize tall{1100, 1500};
// Taller than its wide counterpart, since the same content needs more height in a 600 column; the
// review sizes below differ in the same way.
const QSize tallNarrow{600, 1700};

const Gallery::Registration longOptionsSample{QStringLiteral("create-project-long-options"), QSize(600, 420),
                                              longOptions};
// wizard() needs an argument, so it is wrapped in a lambda, unlike longOptions. No registration
// here passes a trailing delay: wizard() does its own waiting before it returns.
const Gallery::Registration aboutWide{QStringLiteral("create-project-about"), wide, [] { return wizard(Shown::about); }};
const Gallery::Registration aboutNarrow{QStringLiteral("create-project-about-narrow"), narrow,
                                        [] { return wizard(Shown::about); }};
const Gallery::Registration questionsWide{QStringLiteral("create-project-questions"), tall,
                                          [] { return wizard(Shown::questions); }};
const Gallery::Registration questionsNarrow{QStringLiteral("create-project-questions-narrow"), tallNarrow,
                                            [] { return wizard(Shown::questions); }};
const Gallery::Registration reviewWide{QStringLiteral("create-project-review"), QSize(1100, 1700),
                                       [] { return wizard(Shown::review); }};
const Gallery::Registration reviewNarrow{QStringLiteral("create-project-review-narrow"), QSize(600, 1900),
                                         [] { return wizard(Shown::review); }};
const Gallery::Registration peopleWide{QStringLiteral("create-project-people"), wide,
                                       [] { return wizard(Shown::people); }};
const Gallery::Registration peopleNarrow{QStringLiteral("create-project-people-narrow"), narrow,
                                         [] { return wizard(Shown::people); }};
// The working pictures do not depend on timing, because their client leaves the request
// unanswered.
const Gallery::Registration readingWide{QStringLiteral("create-project-working"), wide,
                                        [] { return wizard(Shown::readingWebsite); }};
const Gallery::Registration readingNarrow{QStringLiteral("create-project-working-narrow"), narrow,
                                          [] { return wizard(Shown::readingWebsite); }};
const Gallery::Registration writingWide{QStringLiteral("create-project-working-profile"), wide,
                                        [] { return wizard(Shown::writingProfile); }};
const Gallery::Registration writingNarrow{QStringLiteral("create-project-working-profile-narrow"), narrow,
                                          [] { return wizard(Shown::writingProfile); }};

} // namespace
