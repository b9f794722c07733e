/*
 * Shows the worker builder's stages in one dialog: the brief, the wait for the service, the review
 * and the commit. The model owns the stage and the running work; the sheet starts that work and
 * redraws itself in sync, which the model's changed signal calls. sync picks the screen, feeds the
 * bars, the timer and the footer, and on a change of stage has fitSize set the sheet's dimensions.
 * Closing goes through reject, which refuses during a commit, while save closes the sheet itself
 * once the commit has left the review.
 */
#include "Views/Workers/WorkerBuilderSheet.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/FlowProgressBar.h"
#include "Views/Widgets/FlowTimerChip.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/OrvPrimaryButton.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Workers/WorkerErrorStrip.h"
#include "Views/Workers/WorkerReviewStage.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using Stage = WorkerBuilderModel::Stage;

constexpr int promptPadding = 28;
constexpr int barWidth = 420;

// The worker symbol on a disc of the accent at 12 %.
class WorkerBadge : public QWidget {
public:
    WorkerBadge()
    {
        setFixedSize(34, 34);
        auto* symbol = new SymbolView(QStringLiteral("play.circle"), 16, this);
        symbol->setColor(Theme::accent);
        // Centred on the disc: (34 - 16) / 2 = 9 on each side.
        symbol->setGeometry(9, 9, 16, 16);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor wash = Theme::accent.on(this);
        wash.setAlphaF(0.12f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawEllipse(rect());
    }
};

// A waiting screen: a bar at most 420 wide and what goes under it, centred between two
// flexible spaces.
QVBoxLayout* waitingColumn(QWidget* screen, FlowProgressBar* bar)
{
    auto* column = new QVBoxLayout(screen);
    column->setContentsMargins(28, 0, 28, 0);
    column->setSpacing(18);
    // Only the first of the two spaces: the caller adds its own widgets to the returned column and
    // then the closing stretch, without which the content would sit at the bottom.
    column->addStretch(1);
    bar->setMaximumWidth(barWidth);
    bar->setBusyLabel(QStringLiteral("working\u2026"));
    column->addWidget(bar, 0, Qt::AlignHCenter);
    return column;
}

bool isCommitting(Stage stage)
{
    return stage == Stage::committing;
}

} // namespace

// Gives each phase its slice of the bar. The slices adjoin, so the bar does not jump back between
// phases: saving ends at 0.40, where the dry run begins.
WorkerBuilderSheet::PhaseRange WorkerBuilderSheet::commitPhase(const QString& label)
{
    static const QList<std::pair<QString, PhaseRange>> phases{
        {WorkerBuilderModel::unpublishPhase, {0.03, 0.12}}, {WorkerBuilderModel::savePhase, {0.12, 0.40}},
        {WorkerBuilderModel::dryRunPhase, {0.40, 0.70}},    {WorkerBuilderModel::activatePhase, {0.70, 0.84}},
        {WorkerBuilderModel::schedulePhase, {0.84, 0.92}}};
    for (const auto& [known, range] : phases)
        if (known == label)
            return range;
    // A label that is not in the list gets the closing slice, which stops just short of full.
    return {0.92, 0.99};
}

// A height of 0 is no size but a sign to fitSize that the height has to be measured from the
// content.
QSize WorkerBuilderSheet::sizeFor(Stage stage)
{
    switch (stage) {
    case Stage::prompt:
        return {narrowWidth, 0};
    case Stage::review:
        return reviewSize;
    case Stage::building:
    case Stage::committing:
        break;
    }
    // Building and committing share one size, so going from one waiting screen to the other would
    // not resize the sheet.
    return {narrowWidth, waitingHeight};
}

QString WorkerBuilderSheet::title(const WorkerBuilderModel& model)
{
    return model.editingId() ? QStringLiteral("Edit pipeline") : QStringLiteral("Create a worker");
}

QString WorkerBuilderSheet::subtitle(Stage stage)
{
    switch (stage) {
    case Stage::prompt:
        return QStringLiteral("Workflow automation");
    case Stage::building:
        return QStringLiteral("Building the pipeline\u2026");
    case Stage::review:
        return QStringLiteral("Fine-tune each step before you activate the worker.");
    case Stage::committing:
        break;
    }
    return QStringLiteral("Saving and activating\u2026");
}

// Decides for the button and for Return pressed on the sheet. The brief's own submit does not ask
// it and leaves the refusal to the model.
bool WorkerBuilderSheet::canStartBuild(const WorkerBuilderModel& model)
{
    return !model.isBusy() && WorkerBuilderModel::isBriefLongEnough(model.promptDraft());
}

QString WorkerBuilderSheet::buildingCopy(const WorkerBuilderModel& model)
{
    // Asked before editingId, since a revision can run on a worker being edited: with both set,
    // the text must speak of the change and not of loading.
    if (model.isRevising())
        return QStringLiteral("Applying your change to the pipeline \u2014 usually under a minute\u2026");
    if (model.editingId())
        return QStringLiteral("Loading the worker\u2026");
    return QStringLiteral("Building the pipeline \u2014 usually under a minute\u2026");
}

QString WorkerBuilderSheet::committingLine(bool publishing)
{
    return QStringLiteral("Save \u2192 dry-run check \u2192 activate") + (publishing ? QStringLiteral(" \u2192 publish") : QString())
        + QLatin1Char('.');
}

WorkerBuilderSheet::WorkerBuilderSheet(WorkerBuilderModel& model, QWidget* parent)
    : ThemedDialog(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("workerBuilderSheet"));
    // Read once, as are the heading and the save button's words: sync refreshes none of them, so
    // whether a worker is being edited must be settled before the sheet is made.
    setWindowTitle(title(model));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(22, 16, 22, 16);
    header->setSpacing(12);
    header->addWidget(new WorkerBadge);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = new ThemedLabel(title(model), AppFonts::inter(16, QFont::DemiBold), Theme::textPrimary);
    m_title->setObjectName(QStringLiteral("workerSheetTitle"));
    m_subtitle = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::textFaint);
    m_subtitle->setObjectName(QStringLiteral("workerSheetSubtitle"));
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    header->addLayout(titles, 1);
    m_timer = new FlowTimerChip;
    m_timer->setObjectName(QStringLiteral("elapsedChip"));
    header->addWidget(m_timer);
    auto* close = new SymbolButton(QStringLiteral("xmark"), 12, QSize(28, 28));
    close->setObjectName(QStringLiteral("closeSheet"));
    close->setCursor(Qt::PointingHandCursor);
    PlainToolTip::set(*close, QStringLiteral("Close"));
    m_close = close;
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(new OrvDivider(Theme::borderSoft, Qt::Horizontal));

    // sync selects a screen by its widget, not by its index, so the order in which they are added
    // does not matter.
    m_screens = new QStackedWidget;

    // The brief.
    m_promptScreen = new QWidget;
    auto* prompt = new QVBoxLayout(m_promptScreen);
    prompt->setContentsMargins(promptPadding, promptPadding, promptPadding, promptPadding);
    prompt->setSpacing(14);
    prompt->addWidget(new ThemedLabel(QStringLiteral("What should this worker do?"), AppFonts::inter(20, QFont::DemiBold),
                                      Theme::textPrimary));
    auto* explanation = new ThemedLabel(QStringLiteral("Describe the job in plain words \u2014 the goal, inputs and delivery "
                                                       "become a runnable pipeline you can review before activation."),
                                        AppFonts::inter(12.5), Theme::textSecondary);
    explanation->setWordWrap(true);
    prompt->addWidget(explanation);
    m_brief = new ComposerField(2, 5);
    m_brief->setObjectName(QStringLiteral("workerBrief"));
    m_brief->setFont(AppFonts::inter(14));
    m_brief->setPlaceholderText(QStringLiteral("e.g. Every morning collect the top AI news and post a digest to Telegram"));
    // Filled in before textChanged is connected below, so the model's own draft is not sent back
    // to it.
    m_brief->setPlainText(model.promptDraft());
    // Return starts the build even where the button would refuse it: the model answers
    // with its own text.
    m_brief->setSubmit([this] {
        auto building = m_model.startBuild();
        return true;
    });
    m_briefBox = new FieldBox(m_brief, QMargins(14, 12, 14, 12), 12, Theme::surface, Theme::borderSoft);
    m_briefBox->setFocusOutline(Theme::accent);
    prompt->addWidget(m_briefBox);
    m_promptError = new WorkerErrorStrip;
    prompt->addWidget(m_promptError);
    auto* buildRow = new QHBoxLayout;
    buildRow->addStretch(1);
    m_build = new OrvPrimaryButton(QStringLiteral("Build pipeline"));
    m_build->setObjectName(QStringLiteral("buildPipeline"));
    buildRow->addWidget(m_build);
    prompt->addLayout(buildRow);
    m_screens->addWidget(m_promptScreen);

    // The service at work.
    m_buildingScreen = new QWidget;
    m_buildingBar = new FlowProgressBar;
    m_buildingBar->setObjectName(QStringLiteral("buildingBar"));
    // One fixed range for the whole wait, set here; the committing bar gets none here because sync
    // gives it a new one with each phase.
    m_buildingBar->setRange(0.04, 0.92);
    m_buildingBar->setTau(buildingTau);
    auto* building = waitingColumn(m_buildingScreen, m_buildingBar);
    m_buildingCopy = new ThemedLabel(QString(), AppFonts::inter(12.5), Theme::textSecondary);
    m_buildingCopy->setObjectName(QStringLiteral("buildingCopy"));
    m_buildingCopy->setAlignment(Qt::AlignHCenter);
    building->addWidget(m_buildingCopy, 0, Qt::AlignHCenter);
    m_cancelBuild = new CardButton(QStringLiteral("Cancel build"), CardButton::Look::borderless, Theme::danger);
    m_cancelBuild->setObjectName(QStringLiteral("cancelBuild"));
    m_cancelBuild->setFont(AppFonts::inter(11.5));
    building->addWidget(m_cancelBuild, 0, Qt::AlignHCenter);
    building->addStretch(1);
    m_screens->addWidget(m_buildingScreen);

    // The review.
    m_review = new WorkerReviewStage(model);
    m_screens->addWidget(m_review);

    // The commit's phases.
    m_committingScreen = new QWidget;
    m_committingBar = new FlowProgressBar;
    m_committingBar->setObjectName(QStringLiteral("committingBar"));
    m_committingBar->setTau(committingTau);
    auto* committing = waitingColumn(m_committingScreen, m_committingBar);
    m_committingLine = new ThemedLabel(QString(), AppFonts::inter(11), Theme::textFaint);
    m_committingLine->setObjectName(QStringLiteral("committingLine"));
    committing->addWidget(m_committingLine, 0, Qt::AlignHCenter);
    committing->addStretch(1);
    m_screens->addWidget(m_committingScreen);
    column->addWidget(m_screens, 1);

    m_footerDivider = new OrvDivider(Theme::borderSoft, Qt::Horizontal);
    column->addWidget(m_footerDivider);
    m_footer = new QWidget;
    auto* footer = new QHBoxLayout(m_footer);
    footer->setContentsMargins(20, 13, 20, 13);
    footer->setSpacing(9);
    footer->addStretch(1);
    m_footerCancel = new CardButton(QStringLiteral("Cancel"), CardButton::Look::bordered, Theme::textPrimary);
    m_footerCancel->setObjectName(QStringLiteral("footerCancel"));
    m_save = new CardButton(model.editingId() ? QStringLiteral("Save changes") : QStringLiteral("Save & activate"),
                            CardButton::Look::prominent, Theme::accent);
    m_save->setObjectName(QStringLiteral("saveWorker"));
    footer->addWidget(m_footerCancel);
    footer->addWidget(m_save);
    // Return is the brief's own (see keyPressEvent): the button does not take it by having
    // the focus.
    m_build->setAutoDefault(false);
    column->addWidget(m_footer);

    // The close button and Cancel both go through reject, so its check for a running commit covers
    // the two of them.
    connect(close, &QAbstractButton::clicked, this, &WorkerBuilderSheet::reject);
    connect(m_footerCancel, &QAbstractButton::clicked, this, &WorkerBuilderSheet::reject);
    connect(m_brief, &QPlainTextEdit::textChanged, this, [this] { m_model.setPromptDraft(m_brief->toPlainText()); });
    connect(m_build, &QAbstractButton::clicked, this, [this] { auto building = m_model.startBuild(); });
    connect(m_cancelBuild, &QAbstractButton::clicked, this, [this] { auto cancelling = m_model.cancelBuild(); });
    connect(m_save, &QAbstractButton::clicked, this, &WorkerBuilderSheet::save);
    // The one way in for the model's changes; handlers here call the model and leave the widgets
    // to sync.
    connect(&m_model, &WorkerBuilderModel::changed, this, &WorkerBuilderSheet::sync);
    retheme();
    // Sets the texts, the screen and the size before the sheet is first shown.
    sync();
}

QAbstractButton* WorkerBuilderSheet::buildButton() const
{
    return m_build;
}

QAbstractButton* WorkerBuilderSheet::cancelBuildButton() const
{
    return m_cancelBuild;
}

QAbstractButton* WorkerBuilderSheet::footerCancelButton() const
{
    return m_footerCancel;
}

QAbstractButton* WorkerBuilderSheet::saveButton() const
{
    return m_save;
}

QWidget* WorkerBuilderSheet::currentScreen() const
{
    return m_screens->currentWidget();
}

void WorkerBuilderSheet::setClock(std::function<QDateTime()> clock)
{
    // Both bars and the timer get the same clock, so they measure from one time. The bars take
    // copies; the move has to come last, as the clock is not to be used after it.
    m_buildingBar->setClock(clock);
    m_committingBar->setClock(clock);
    m_timer->setClock(std::move(clock));
}

void WorkerBuilderSheet::reject()
{
    if (isCommitting(m_model.stage()))
        return; // a save runs: the sheet stays until it ends
    ThemedDialog::reject();
}

void WorkerBuilderSheet::save()
{
    // The save is the model's: it runs to its end whatever happens to the sheet, which
    // closes itself only when it is still there and the commit left the review.
    QPointer<WorkerBuilderSheet> sheet(this);
    // A plain pointer with no guard: the model must outlive the commit. The sheet need not, which
    // is why it goes in as a QPointer.
    WorkerBuilderModel* model = &m_model;
    // Takes parameters instead of captures. A coroutine copies its parameters into its own frame,
    // but captures stay in the lambda object, which is gone at the end of this statement while the
    // commit is still waiting.
    auto saving = [](QPointer<WorkerBuilderSheet> sheet, WorkerBuilderModel* model) -> QCoro::Task<void> {
        co_await model->commit();
        // The pointer is tested after the wait because the sheet may have been destroyed
        // meanwhile. A commit that ends back in the review leaves the sheet open.
        if (sheet && model->stage() != Stage::review)
            sheet->accept();
    }(sheet, model);
}

void WorkerBuilderSheet::sync()
{
    const Stage stage = m_model.stage();
    const bool busy = m_model.isBusy();
    m_subtitle->setText(subtitle(stage));
    // Without a start time the chip keeps its old one, which does not show because the next step
    // hides it.
    if (m_model.stageStartedAt())
        m_timer->setSince(*m_model.stageStartedAt());
    m_timer->setVisible(m_model.stageStartedAt().has_value());
    m_close->setEnabled(!isCommitting(stage));

    // Written only when different: setting the text moves the caret and sends textChanged, which
    // leads back to the model. After a keystroke the two are normally equal, so typing is not
    // disturbed.
    if (m_brief->toPlainText() != m_model.promptDraft())
        m_brief->setPlainText(m_model.promptDraft());
    m_brief->setEnabled(!busy);
    m_build->setEnabled(canStartBuild(m_model));
    // An error belongs to this strip only during the brief; at other stages it is emptied.
    m_promptError->setError(stage == Stage::prompt ? m_model.error() : std::nullopt);

    m_buildingBar->setCaption(m_model.isRevising() ? QStringLiteral("Revising the pipeline")
                                                   : QStringLiteral("Building the pipeline"));
    // The start time is passed on only in the bar's own stage; the committing bar is treated the
    // same way below.
    m_buildingBar->setSince(stage == Stage::building ? m_model.stageStartedAt() : std::nullopt);
    m_buildingCopy->setText(buildingCopy(m_model));
    m_cancelBuild->setText(m_model.isRevising() ? QStringLiteral("Cancel revision") : QStringLiteral("Cancel build"));
    // Hidden in one case only, the loading of an existing worker. A new build can be cancelled,
    // and so can a revision, even of a worker being edited.
    m_cancelBuild->setVisible(!(m_model.editingId() && !m_model.isRevising()));

    // Refreshed before the screen is switched below, so the review comes up already current. At
    // other stages it is left as it was.
    if (stage == Stage::review)
        m_review->sync();

    const PhaseRange range = commitPhase(m_model.committingLabel());
    m_committingBar->setCaption(m_model.committingLabel());
    m_committingBar->setRange(range.base, range.target);
    m_committingBar->setSince(isCommitting(stage) ? m_model.stageStartedAt() : std::nullopt);
    m_committingLine->setText(committingLine(m_model.marketplaceAvailable()));

    // Settled before fitSize runs below: a hidden footer takes no room in the layout, so the
    // brief's height is measured without it.
    m_footerDivider->setVisible(stage == Stage::review);
    m_footer->setVisible(stage == Stage::review);
    m_save->setEnabled(!busy);

    switch (stage) {
    case Stage::prompt:
        m_screens->setCurrentWidget(m_promptScreen);
        break;
    case Stage::building:
        m_screens->setCurrentWidget(m_buildingScreen);
        break;
    case Stage::review:
        m_screens->setCurrentWidget(m_review);
        break;
    case Stage::committing:
        m_screens->setCurrentWidget(m_committingScreen);
        break;
    }
    // Remembers the stage just shown, so resizing and focus happen when the stage changes and not
    // at each change of the model, such as a new draft while the user types.
    const std::optional<Stage> previous = std::exchange(m_shownStage, stage);
    if (previous != stage) {
        fitSize();
        // Each return to the brief hands it the keyboard.
        if (stage == Stage::prompt)
            m_brief->setFocus();
    }
}

void WorkerBuilderSheet::fitSize()
{
    const QSize size = sizeFor(m_model.stage());
    if (size.height() > 0) {
        // Fixes both dimensions, so the user cannot resize the sheet.
        setFixedSize(size);
        return;
    }
    setFixedWidth(size.width());
    // The brief's screen is as tall as what it holds at the sheet's width.
    const int fitted = layout()->heightForWidth(size.width());
    // A layout without a height that depends on its width answers -1; its size hint is used then.
    const int height = fitted > 0 ? fitted : layout()->sizeHint().height();
    // Both limits equal to the height mean that it is already fixed there. Leaving them alone lets
    // the round from layout request to fitSize and back come to rest. After the review both still
    // hold that stage's height, so the brief's is set anew.
    if (minimumHeight() != height || maximumHeight() != height)
        setFixedHeight(height);
}

void WorkerBuilderSheet::showEvent(QShowEvent* event)
{
    fitSize();
    ThemedDialog::showEvent(event);
    // Asked again here because the constructor's sync gave the focus before the sheet was visible.
    if (m_model.stage() == Stage::prompt)
        m_brief->setFocus();
    // A sheet can be shown more than once, but the load must start only once. The flag is set
    // before the call, so nothing the call sets off can start a second one.
    if (!m_loadStarted) {
        m_loadStarted = true;
        auto loading = m_model.loadForEdit(); // nothing for a new worker
    }
}

bool WorkerBuilderSheet::event(QEvent* event)
{
    // The base class goes first and its answer is returned unchanged; the fitting only adds to it.
    const bool handled = ThemedDialog::event(event);
    // A wrapped error or a growing brief changes what the brief's screen holds.
    if (event->type() == QEvent::LayoutRequest && m_model.stage() == Stage::prompt)
        fitSize();
    return handled;
}

void WorkerBuilderSheet::keyPressEvent(QKeyEvent* event)
{
    // Return is the brief's default action: "Build pipeline" when it may start.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_model.stage() == Stage::prompt) {
        if (canStartBuild(m_model))
            auto building = m_model.startBuild();
        // Taken during the brief even when no build can start, so the key does not go on to the
        // base class. At other stages it does.
        event->accept();
        return;
    }
    ThemedDialog::keyPressEvent(event);
}

void WorkerBuilderSheet::applyTheme()
{
    // Repainting is enough for the background, as paintEvent looks up its colour each time.
    update();
}

void WorkerBuilderSheet::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::bg.on(this));
}
