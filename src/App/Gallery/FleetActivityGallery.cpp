// Who is busy: the sidebar's popover content (460 × 560) asking to sign in, loading, with
// everybody idle, and with the stand-in account's counts and both sections; and a project
// overview's "Who is busy" card with its participants.

#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "Core/Foundation/APIError.h"
#include "Models/Agents/Agent.h"
#include "Services/Foundation/NotificationHub.h"
#include "ViewModels/Projects/FleetActivityModel.h"
#include "Views/Projects/FleetActivityPanel.h"
#include "Views/Projects/ProjectDashboardCard.h"
#include "Views/Sidebar/FleetActivityButton.h"
#include "Views/Widgets/SettingsPanel.h"
#include "Views/Widgets/Theme.h"

#include <QJsonArray>
#include <QPainter>
#include <QVBoxLayout>

namespace {

using Row = FleetActivityState::Row;

// Fills the fields the samples vary. The others, such as nextRunAt, keep their defaults until the
// caller sets them.
Row row(const QString& key, const QString& agent, const QString& subject, const QString& kind, bool needsYou = false)
{
    Row r;
    r.key = key;
    r.agentID = agent;
    r.subject = subject;
    r.kind = kind;
    r.needsYou = needsYou;
    return r;
}

// Turns a fixed state into a read that ignores its arguments and completes with a copy of it. The
// state lives in the lambda's closure, not in the coroutine's frame, so a co_await added before
// the co_return would need the closure kept alive until the coroutine resumes.
ProjectReads::Read<FleetActivityState> answering(FleetActivityState state)
{
    return [state](QString, CancellationToken) -> QCoro::Task<FleetActivityState> { co_return state; };
}

QList<Agent> directory()
{
    QList<Agent> agents;
    for (const QJsonValue& value : GalleryStandIn::account().value(QLatin1String("agents")).toArray())
        agents.append(Agent::fromJson(value.toObject()));
    return agents;
}

// The popover's content as the button builds it, on the page colour the popover shows it on.
QWidget* popover(FleetActivityModel* model)
{
    SettingsPanel* frame = FleetActivityButton::makeFrame(model);
    // The cast is unchecked: it holds only as long as makeFrame puts a FleetActivityPanel into the
    // frame as its content.
    static_cast<FleetActivityPanel*>(frame->content())->cameOnScreen();
    return frame;
}

// A project overview's column, holding the card.
class OverviewPage : public QWidget {
public:
    // The panel gets the model by reference, so the page takes ownership of the model through
    // setParent. Callers pass a model made with new and do not delete it.
    explicit OverviewPage(FleetActivityModel* model)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 24);
        auto* card = new ProjectDashboardCard(QStringLiteral("Who is busy"), QStringLiteral("waveform.path.ecg"));
        auto* panel = new FleetActivityPanel(*model);
        model->setParent(this);
        card->addContent(panel);
        column->addWidget(card);
        // The stretch takes the height left over, which keeps the card at the top instead of
        // spreading it over the page.
        column->addStretch(1);
        panel->cameOnScreen();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The colour is looked up for this widget at each paint, so one class serves both the
        // light and the dark picture.
        QPainter(this).fillRect(rect(), Theme::bg.on(this));
    }
};

// Exists only for its initializer, which runs once before main and registers the screens. The
// Registration objects are temporaries, which is enough because their constructor copies the entry
// into the registry. The builders run later, once per appearance, so each call has to make a new
// model and widget.
const bool registered = [] {
    const QSize size = FleetActivityButton::panelSize;
    Gallery::Registration(QStringLiteral("fleet-activity-sign-in"), size, [] {
        return popover(new FleetActivityModel(QString(), {}, [](QString, CancellationToken) -> QCoro::Task<FleetActivityState> {
            // The throw makes the read fail as one without a valid sign-in does. The co_return
            // after it is never reached, yet it must stay: it makes the lambda a coroutine, so the
            // exception is carried by the task instead of leaving the call itself.
            throw APIError::unauthorized();
            co_return FleetActivityState();
        }));
    });
    Gallery::Registration(QStringLiteral("fleet-activity-loading"), size, [] {
        // The waiting client needs its owner before there is a frame, since the frame is built
        // last. Parenting the owner to the frame afterwards ties its lifetime to the widget the
        // gallery deletes.
        auto* owner = new QObject;
        QWidget* frame = popover(FleetActivityModel::forAccount(
            directory(), FleetActivityService(*GallerySamples::waitingClient(owner)), NotificationHub::shared()));
        owner->setParent(frame);
        return frame;
    });
    Gallery::Registration(QStringLiteral("fleet-activity-idle"), size, [] {
        FleetActivityState idle;
        idle.rows = {row(QStringLiteral("idle"), QStringLiteral("a1"), {}, QStringLiteral("idle"), true)};
        return popover(new FleetActivityModel(QString(), {}, answering(idle)));
    });
    Gallery::Registration(
        QStringLiteral("fleet-activity"), size,
        [] {
            return popover(FleetActivityModel::forAccount(directory(), FleetActivityService(GalleryStandIn::client()),
                                                          NotificationHub::shared()));
        },
        900);

    Gallery::Registration(QStringLiteral("fleet-activity-overview-card"), {760, 520}, [] {
        FleetActivityState state;
        Row next = row(QStringLiteral("scheduled"), QStringLiteral("p3"), QStringLiteral("Weekly supplier check"),
                       QStringLiteral("schedule"));
        // Lies after the gallery's fixed clock, which stands in March 2025, so the run is still to
        // come in every picture.
        next.nextRunAt = QStringLiteral("2030-01-07T09:30:00Z");
        state.rows = {row(QStringLiteral("waiting"), QStringLiteral("p1"), QStringLiteral("Three venue quotes are ready for your call"),
                          QStringLiteral("goal_review"), true),
                      row(QStringLiteral("working"), QStringLiteral("p2"),
                          QStringLiteral("Write product descriptions for the new mug series, with the glaze names and "
                                         "care notes the studio sent over last week"),
                          QStringLiteral("task")),
                      next,
                      row(QStringLiteral("idle"), QStringLiteral("p4"), {}, QStringLiteral("idle"))};
        // Written by hand, not derived from the rows: the first six counts add up to the last, 1 +
        // 1 + 0 + 1 + 0 + 1 = 4, which is also the number of rows. Change both together.
        state.summary = FleetActivityState::Summary{1, 1, 0, 1, 0, 1, 4};
        // Keyed by the rows' agentID. The idle row's p4 has no entry.
        const QMap<QString, QString> participants{{QStringLiteral("p1"), QStringLiteral("Nora")},
                                                  {QStringLiteral("p2"), QStringLiteral("Vera")},
                                                  {QStringLiteral("p3"), QStringLiteral("Otto")}};
        return new OverviewPage(new FleetActivityModel(QStringLiteral("webshop"), participants, answering(state)));
    });
    return true;
}();

} // namespace
