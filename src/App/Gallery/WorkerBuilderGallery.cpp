// The worker builder's sheet in every stage: the brief (empty, and refused as too short),
// the service at work (a new worker, a revision, an edited worker loading), the review with
// one step of each type, a save the check refused, and the save's phases.

#include "Gallery.h"

#include "Net/Http/APIClient.h"
#include "Services/Foundation/NotificationHub.h"
#include "ViewModels/Workers/WorkerBuilderModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Workers/WorkerBuilderSheet.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

using Stage = WorkerBuilderModel::Stage;

const char* const sampleDraft = R"({
  "name": "Morning AI digest",
  "trigger": {"type": "schedule", "intervalMinutes": 1440},
  "playbook": [
    {"type": "browse", "name": "Collect source", "url": "https://news.example.com/ai/feed.rss",
     "instructions": "Collect the ten most discussed AI stories of the last day, with their links."},
    {"type": "llm", "name": "Reason over results",
     "prompt": "Rank {{step_1.output}} by how much they matter to a small software studio and keep the top five."},
    {"type": "tool", "name": "Deliver result", "tool_id": "telegram_send_message",
     "args": {"chat": "@studio-news", "content": "{{step_2.output}}"}}
  ]})";

// A sheet over a model shown in one state, drawn in place.
QWidget* sheet(const QString& caption, std::optional<QString> editing, WorkerBuilderModel::Preview preview)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ThemedLabel(caption, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary, box));
    auto* model = new WorkerBuilderModel(WorkerBuilderModel::Services::over(APIClient::shared(), NotificationHub::shared()),
                                         std::move(editing), box);
    if (preview.draft.isEmpty() && preview.stage != Stage::prompt)
        preview.draft = *JSONValue::parse(sampleDraft).objectValue();
    model->showPreview(preview);
    auto* dialog = new WorkerBuilderSheet(*model, box);
    dialog->setWindowFlags(Qt::Widget);
    column->addWidget(dialog, 0, Qt::AlignLeft | Qt::AlignTop);
    column->addStretch(1);
    return box;
}

WorkerBuilderModel::Preview stage(Stage stage, bool revising = false)
{
    WorkerBuilderModel::Preview preview;
    preview.stage = stage;
    preview.revising = revising;
    preview.busy = stage == Stage::building || stage == Stage::committing;
    if (stage == Stage::building || stage == Stage::committing)
        preview.stageStartedAt = QDateTime::currentDateTimeUtc().addSecs(-9);
    return preview;
}

QWidget* page(const QList<QWidget*>& sheets, int columns)
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(24);
    for (qsizetype i = 0; i < sheets.size(); ++i)
        grid->addWidget(sheets.at(i), int(i / columns), int(i % columns), Qt::AlignLeft | Qt::AlignTop);
    grid->setRowStretch(int((sheets.size() + columns - 1) / columns), 1);
    return page;
}

QWidget* prompts()
{
    WorkerBuilderModel::Preview empty = stage(Stage::prompt);
    WorkerBuilderModel::Preview refused = stage(Stage::prompt);
    refused.promptDraft = QStringLiteral("AI news");
    refused.error = QStringLiteral("Describe the worker in at least 10 characters.");
    return page({sheet(QStringLiteral("The brief"), std::nullopt, empty),
                 sheet(QStringLiteral("A brief too short"), std::nullopt, refused)},
                2);
}

QWidget* waiting()
{
    WorkerBuilderModel::Preview loading = stage(Stage::building);
    loading.stageStartedAt.reset(); // loading an edited worker starts no clock
    loading.busy = false;
    auto committing = [](const QString& label, bool publishing) {
        WorkerBuilderModel::Preview preview = stage(Stage::committing);
        preview.committingLabel = label;
        preview.marketplaceAvailable = publishing;
        return preview;
    };
    return page({sheet(QStringLiteral("Building a new worker"), std::nullopt, stage(Stage::building)),
                 sheet(QStringLiteral("Revising the pipeline"), std::nullopt, stage(Stage::building, true)),
                 sheet(QStringLiteral("Loading a worker to edit"), QStringLiteral("w-1"), loading),
                 sheet(QStringLiteral("Saving"), std::nullopt, committing(WorkerBuilderModel::savePhase, false)),
                 sheet(QStringLiteral("Dry-run check"), QStringLiteral("w-1"),
                       committing(WorkerBuilderModel::dryRunPhase, true)),
                 sheet(QStringLiteral("Publishing"), QStringLiteral("w-1"), committing(WorkerBuilderModel::publishPhase, true))},
                3);
}

QWidget* review()
{
    return page({sheet(QStringLiteral("The review, one step of each type"), std::nullopt, stage(Stage::review))}, 1);
}

// A save refused by the check: one step, its prompt empty, the error under it in view.
QWidget* refusedReview()
{
    WorkerBuilderModel::Preview preview = stage(Stage::review);
    preview.draft = *JSONValue::parse(R"({"name": "Morning AI digest", "playbook": [{"type": "llm", "name": "Summarise"}]})")
                         .objectValue();
    preview.error = QStringLiteral("Step 1 has an empty prompt. The saved workflow remains private.");
    return page({sheet(QStringLiteral("A save the check refused"), QStringLiteral("w-1"), preview)}, 1);
}

} // namespace

static const Gallery::Registration workerBuilderPrompt{"worker-builder-prompt", {1360, 420}, prompts};
static const Gallery::Registration workerBuilderWaiting{"worker-builder-waiting", {2040, 900}, waiting};
static const Gallery::Registration workerBuilderReview{"worker-builder-review", {920, 760}, review};
static const Gallery::Registration workerBuilderReviewError{"worker-builder-review-error", {920, 760}, refusedReview};
