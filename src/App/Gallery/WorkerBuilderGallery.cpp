// The worker builder's sheet in every stage: the brief (empty, and refused as too short),
// the service at work (a new worker, a revision, an edited worker loading), the review with
// one step of each type, a save the check refused, and the save's phases; the review's AI
// edit with a step targeted over a draft that fills every card, what will be created (every
// card filled with its disclosures open, and an empty draft), and the edit bar and the
// marketplace switch in their states (a locked copy among them).

#include "App/Shell/WorkersWiring.h"
#include "Gallery.h"
#include "GalleryClock.h"

#include "Net/Http/APIClient.h"
#include "Services/Foundation/NotificationHub.h"
#include "ViewModels/Workers/WorkerBuilderModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Workers/WorkerAiEditBar.h"
#include "Views/Workers/WorkerBuilderSheet.h"
#include "Views/Workers/WorkerCreationBundleReview.h"
#include "Views/Workers/WorkerDisclosure.h"
#include "Views/Workers/WorkerMarketplaceSwitch.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

namespace {

using Stage = WorkerBuilderModel::Stage;

// One step of each type, where the placeholders count steps from 1: the second step reads step_1's
// output and the third reads step_2's. The interval of 1440 minutes is one day. This must stay a
// valid JSON object, since sheet() dereferences the parsed result without checking it.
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
    // The box is the parent of the caption, the model and the sheet, so deleting the page that
    // holds it removes them all.
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ThemedLabel(caption, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary, box));
    // An empty `editing` stands for a new worker; an id such as "w-1" stands for one being edited.
    auto* model = new WorkerBuilderModel(workerBuilderServices(APIClient::shared(), NotificationHub::shared()),
                                         std::move(editing), box);
    // Fills in the sample only where a draft belongs and the caller gave none. The brief keeps its
    // empty draft, and a caller's own draft, such as the one in refusedReview(), is left alone.
    if (preview.draft.isEmpty() && preview.stage != Stage::prompt)
        preview.draft = *JSONValue::parse(sampleDraft).objectValue();
    // The state is put into the model before the sheet is built on it, so the sheet finds it from
    // the start.
    model->showPreview(preview);
    auto* dialog = new WorkerBuilderSheet(*model, box);
    // Turns the dialog into a plain child widget; otherwise it would be a separate window and not
    // part of the page.
    dialog->setWindowFlags(Qt::Widget);
    column->addWidget(dialog, 0, Qt::AlignLeft | Qt::AlignTop);
    column->addStretch(1);
    return box;
}

// The starting point for the previews on these pages; callers then change single fields. Building
// and committing are the two stages that count as busy, and they alone get a start time.
WorkerBuilderModel::Preview stage(Stage stage, bool revising = false)
{
    WorkerBuilderModel::Preview preview;
    preview.stage = stage;
    preview.revising = revising;
    preview.busy = stage == Stage::building || stage == Stage::committing;
    // Nine seconds before the gallery's clock, so the elapsed time is a known amount and not zero.
    if (stage == Stage::building || stage == Stage::committing)
        preview.stageStartedAt = GalleryClock::now().addSecs(-9);
    return preview;
}

// Lays the sheets out row by row and hands back a page that owns them. `columns` must be above
// zero, as it is used as a divisor.
QWidget* page(const QList<QWidget*>& sheets, int columns)
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(24);
    // With three columns, the sheet at index 4 goes to row 4 / 3 = 1 and column 4 % 3 = 1.
    for (qsizetype i = 0; i < sheets.size(); ++i)
        grid->addWidget(sheets.at(i), int(i / columns), int(i % columns), Qt::AlignLeft | Qt::AlignTop);
    // Rounds up to the number of rows used, which is also the index of the first empty row. Six
    // sheets in three columns give (6 + 3 - 1) / 3 = 2, so row 2 takes the spare height and the
    // sheets keep their own.
    grid->setRowStretch(int((sheets.size() + columns - 1) / columns), 1);
    return page;
}

QWidget* prompts()
{
    WorkerBuilderModel::Preview empty = stage(Stage::prompt);
    WorkerBuilderModel::Preview refused = stage(Stage::prompt);
    // Seven characters, below the ten the message asks for. The error is written in by hand to
    // match; nothing here runs the check.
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
    // stage() marks building as busy, so this has to be cleared as well. The loading sheet then
    // differs from the one for a new worker by its id, its missing clock and this flag.
    loading.busy = false;
    // The three save phases share one stage and differ in the label and in whether the worker is
    // offered in the marketplace.
    auto committing = [](const QString& label, bool publishing) {
        WorkerBuilderModel::Preview preview = stage(Stage::committing);
        preview.committingLabel = label;
        preview.marketplaceAvailable = publishing;
        return preview;
    };
    // The first row shows the service at work before a review, the second the phases of a save in
    // order.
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
    // The preview carries no draft, so sheet() puts in the sample with its three steps.
    return page({sheet(QStringLiteral("The review, one step of each type"), std::nullopt, stage(Stage::review))}, 1);
}

// A save refused by the check: one step, its prompt empty, the error under it in view.
QWidget* refusedReview()
{
    WorkerBuilderModel::Preview preview = stage(Stage::review);
    // The step has no "prompt" key, which is what the error below complains about. Since this
    // draft is not empty, sheet() does not replace it with the sample.
    preview.draft = *JSONValue::parse(R"({"name": "Morning AI digest", "playbook": [{"type": "llm", "name": "Summarise"}]})")
                         .objectValue();
    preview.error = QStringLiteral("Step 1 has an empty prompt. The saved workflow remains private.");
    return page({sheet(QStringLiteral("A save the check refused"), QStringLiteral("w-1"), preview)}, 1);
}

// The stand-in's worker draft that fills every card of the review.
JSONObject leadQualifier()
{
    // Read from the source tree through a path fixed at build time, so the pages using it need
    // that tree in place. If the file cannot be opened, the draft is empty.
    QFile file(QStringLiteral(ORVANE_SOURCE_DIR "/localservice/seed-creation.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject seed = QJsonDocument::fromJson(file.readAll()).object();
    // Qt's JSON lookups return an undefined value for a missing key or an index out of range, and
    // turning that into an object or array gives an empty one. The chain can therefore run to its
    // end on any input, and the isObject() test below catches every miss at once.
    const QJsonValue draft = seed.value(u"worker").toObject().value(u"variants").toArray().at(0).toObject().value(u"draft");
    return draft.isObject() ? *JSONValue::fromJson(draft).objectValue() : JSONObject();
}

// The model belongs to `owner`, so a control built on it by reference must not outlive that
// widget.
WorkerBuilderModel* previewModel(QWidget* owner, WorkerBuilderModel::Preview preview)
{
    auto* model = new WorkerBuilderModel(workerBuilderServices(APIClient::shared(), NotificationHub::shared()),
                                         std::nullopt, owner);
    model->showPreview(preview);
    return model;
}

// The review of the lead qualifier, its second step targeted with an instruction typed, after
// a revision that can be undone.
QWidget* targetedReview()
{
    WorkerBuilderModel::Preview preview = stage(Stage::review);
    // If the seed gives no draft, this stays empty and sheet() falls back to the sample, which
    // also has a second step to target.
    preview.draft = leadQualifier();
    // Counted from zero, so 1 is the step the captions call step 2.
    preview.revisionTarget = 1;
    preview.reviseDraft = QStringLiteral("Weigh how soon they want to start twice as much as the company's size.");
    preview.undoAvailable = true;
    return page({sheet(QStringLiteral("The review, step 2 targeted"), std::nullopt, preview)}, 1);
}

// What will be created: every card filled, each disclosure opened; beside it an empty draft.
QWidget* bundles()
{
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(24);
    auto column = [](const QString& caption, QWidget* panel) {
        auto* box = new QWidget;
        auto* lines = new QVBoxLayout(box);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(6);
        lines->addWidget(new ThemedLabel(caption, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary));
        // Two panels of 820 with three gaps of 24 come to 1712, which fits the registered width of
        // 1740.
        panel->setFixedWidth(820);
        lines->addWidget(panel);
        lines->addStretch(1);
        return box;
    };
    const JSONObject draft = leadQualifier();
    // A draft without a playbook array is presented with an empty list of steps.
    const JSONValue playbook = draft.value(QStringLiteral("playbook"));
    auto* filled = new WorkerCreationBundleReview;
    filled->present(QStringLiteral("Lead qualifier"),
                    WorkerReviewSnapshot(draft, playbook.arrayValue() ? *playbook.arrayValue() : JSONValue::Array()));
    // Comes after present(), so that the disclosures belonging to this draft are there to be
    // found. findChildren searches every level below the review, not just its direct children.
    for (WorkerDisclosure* disclosure : filled->findChildren<WorkerDisclosure*>())
        disclosure->setExpanded(true);
    auto* empty = new WorkerCreationBundleReview;
    // No name, no fields and no steps: the case in which each card has nothing to show.
    empty->present(QString(), WorkerReviewSnapshot(JSONObject(), JSONValue::Array()));
    row->addWidget(column(QStringLiteral("Every card filled, disclosures open"), filled), 0, Qt::AlignTop);
    row->addWidget(column(QStringLiteral("An empty draft"), empty), 0, Qt::AlignTop);
    row->addStretch(1);
    return page;
}

// The edit bar (the whole workflow, a step with an instruction, while the service works)
// and the marketplace switch (off, on, and a locked copy).
QWidget* controls()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);
    const JSONObject draft = leadQualifier();
    // Puts a captioned control into one cell; the edit bars fill column 0 and the switches column
    // 1.
    auto add = [&](int row, int col, const QString& caption, QWidget* control) {
        auto* box = new QWidget;
        auto* lines = new QVBoxLayout(box);
        lines->setContentsMargins(0, 0, 0, 8);
        lines->setSpacing(6);
        lines->addWidget(new ThemedLabel(caption, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary));
        control->setFixedWidth(820);
        lines->addWidget(control);
        grid->addWidget(box, row, col, Qt::AlignLeft | Qt::AlignTop);
    };
    WorkerBuilderModel::Preview whole = stage(Stage::review);
    whole.draft = draft;
    // Each preview is a copy of an earlier one with a few fields changed. `working` comes from
    // `step`, so it keeps the target, the instruction and the undo and adds only the busy flag.
    WorkerBuilderModel::Preview step = whole;
    step.revisionTarget = 1;
    step.reviseDraft = QStringLiteral("Keep citations for every fact.");
    step.undoAvailable = true;
    WorkerBuilderModel::Preview working = step;
    working.busy = true;
    // Every control gets a model of its own, because a model shows one preview at a time. The page
    // is their parent and so has to exist before these calls.
    add(0, 0, QStringLiteral("The entire workflow"), new WorkerAiEditBar(*previewModel(page, whole)));
    add(1, 0, QStringLiteral("Step 2 with an instruction, after a revision"), new WorkerAiEditBar(*previewModel(page, step)));
    add(2, 0, QStringLiteral("While the service works"), new WorkerAiEditBar(*previewModel(page, working)));
    WorkerBuilderModel::Preview on = whole;
    on.marketplaceAvailable = true;
    // Copied from `whole` and not from `on`, so the lock is the only change and
    // marketplaceAvailable keeps its default.
    WorkerBuilderModel::Preview locked = whole;
    locked.marketplaceLocked = true;
    add(0, 1, QStringLiteral("Not in the Marketplace"), new WorkerMarketplaceSwitch(*previewModel(page, whole)));
    add(1, 1, QStringLiteral("Available in the Marketplace"), new WorkerMarketplaceSwitch(*previewModel(page, on)));
    add(2, 1, QStringLiteral("An installed copy (locked)"), new WorkerMarketplaceSwitch(*previewModel(page, locked)));
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

} // namespace

// The registrations pass the page functions without calling them, so no widget or client is made
// while static objects are being initialised.
static const Gallery::Registration workerReviewTargeted{"worker-builder-review-targeted", {920, 760}, targetedReview};
static const Gallery::Registration workerReviewBundle{"worker-builder-review-bundle", {1740, 3000}, bundles};
static const Gallery::Registration workerReviewControls{"worker-builder-review-controls", {1760, 760}, controls};
static const Gallery::Registration workerBuilderPrompt{"worker-builder-prompt", {1360, 420}, prompts};
static const Gallery::Registration workerBuilderWaiting{"worker-builder-waiting", {2040, 900}, waiting};
static const Gallery::Registration workerBuilderReview{"worker-builder-review", {920, 760}, review};
static const Gallery::Registration workerBuilderReviewError{"worker-builder-review-error", {920, 760}, refusedReview};
