/*
 * Draws the collapsible list of a goal's runs as a view over GoalRunsModel, which holds all the
 * state. The constructor builds the fixed parts once: a clickable header, a status row and an
 * empty box for the rows. Clicks on the header and on Retry go to the model and touch no widget
 * here; its changed signal then leads to sync(), which reads the model afresh and sets what is
 * visible. Rows are rebuilt by makeRow() only when the list to show differs from the one last
 * drawn.
 */
#include "Views/Goals/GoalRunsCard.h"

#include "Models/Billing/TokenDisplay.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/ColorDot.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A button without chrome whose face is its children: the chevron and the title.
class SectionHeader : public QAbstractButton {
public:
    // Tab focus lets the keyboard reach the header, where QAbstractButton turns Space into a
    // click; a mouse click does not move the focus here.
    explicit SectionHeader(QWidget* parent = nullptr) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
    // The size comes from the row laid out inside; before there is a layout, the invalid QSize
    // tells Qt that there is no recommendation.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }

protected:
    // QAbstractButton leaves paintEvent pure virtual, so it has to be defined; the empty body
    // leaves all the drawing to the child widgets.
    void paintEvent(QPaintEvent*) override {}
};

// Success is asked first, then failure; a run that reports neither gets the faint dot.
const ThemeColor& dotToken(const GoalRun& run)
{
    if (run.succeeded())
        return Theme::success;
    if (run.failed())
        return Theme::danger;
    return Theme::textFaint;
}

// The label is made without a parent, so the caller must put it in a layout, which hands its
// ownership to the widget that layout belongs to.
ThemedLabel* wrapping(const QString& text, const QFont& font, const ThemeColor& token)
{
    auto* label = new ThemedLabel(text, font, token);
    label->setWordWrap(true);
    return label;
}

} // namespace

GoalRunsCard::GoalRunsCard(GoalRunsModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    if (!m_model->parent())
        m_model->setParent(this); // a model nobody keeps goes with the card
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    m_header = new SectionHeader;
    m_header->setObjectName(QStringLiteral("runsHeader"));
    auto* headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(5);
    m_chevron = new SymbolView(QStringLiteral("chevron.right"), 8);
    m_chevron->setColor(Theme::link);
    headerRow->addWidget(m_chevron, 0, Qt::AlignVCenter);
    headerRow->addWidget(new ThemedLabel(QStringLiteral("What happened"), AppFonts::inter(11, QFont::Medium), Theme::link),
                         0, Qt::AlignVCenter);
    headerRow->addStretch(1);
    column->addWidget(m_header);
    // The model is the receiver, so the chevron does not turn on the click itself but in sync(),
    // once the model reports the change.
    connect(m_header, &QAbstractButton::clicked, m_model, &GoalRunsModel::toggle);

    m_stateRow = new QWidget;
    auto* stateRow = new QHBoxLayout(m_stateRow);
    stateRow->setContentsMargins(0, 0, 0, 0);
    stateRow->setSpacing(7);
    m_spinner = new ThemedSpinner(Theme::textFaint, 11);
    stateRow->addWidget(m_spinner, 0, Qt::AlignVCenter);
    m_stateLabel = new ThemedLabel(QString(), AppFonts::inter(11), Theme::textFaint);
    m_stateLabel->setObjectName(QStringLiteral("runsState"));
    stateRow->addWidget(m_stateLabel, 0, Qt::AlignVCenter);
    m_retry = new CardButton(QStringLiteral("Retry"), CardButton::Look::borderless, Theme::link);
    m_retry->setObjectName(QStringLiteral("runsRetry"));
    stateRow->addWidget(m_retry, 0, Qt::AlignVCenter);
    stateRow->addStretch(1);
    column->addWidget(m_stateRow);
    connect(m_retry, &QAbstractButton::clicked, m_model, &GoalRunsModel::retry);

    m_rowBox = new QWidget;
    m_rowLayout = new QVBoxLayout(m_rowBox);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(6);
    column->addWidget(m_rowBox);

    // The signal only tells of later changes, so the state the model already has is drawn by the
    // direct call that follows. That call needs every widget above to exist.
    connect(m_model, &GoalRunsModel::changed, this, &GoalRunsCard::sync);
    sync();
}

QString GoalRunsCard::costText(const GoalRun& run)
{
    // A cost of 0.05 dollars is formatted as 100 tokens. Zero or less gives a null string, which
    // makeRow() takes as a sign to leave the label out.
    return run.costUsd > 0 ? TokenDisplay::format(run.costUsd * 2000) : QString();
}

// Builds one row from a run and connects nothing, so a row never updates itself: a changed run
// means a new row. The frame comes back without a parent, and sync() gives it one by adding it to
// the row layout. Optional parts get no widget at all when they are missing, so they leave no gap
// between the lines.
QWidget* GoalRunsCard::makeRow(const GoalRun& run)
{
    auto* row = new ChatCardFrame;
    row->setObjectName(QStringLiteral("runRow"));
    row->setShape(8);
    row->setFill(Theme::surface);
    row->setOutline(Theme::borderSoft);
    auto* lines = new QVBoxLayout(row);
    lines->setContentsMargins(8, 8, 8, 8);
    lines->setSpacing(2);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(new ColorDot(6, dotToken(run)), 0, Qt::AlignVCenter);
    auto* number = new ThemedLabel(QStringLiteral("Cycle %1").arg(run.sequence), AppFonts::mono(9.5, QFont::Bold),
                                   Theme::textSecondary);
    number->setObjectName(QStringLiteral("runNumber"));
    top->addWidget(number, 0, Qt::AlignVCenter);
    // The trigger can be absent or present but empty; both are tested so that no blank label takes
    // up spacing in the top line.
    if (run.trigger && !run.trigger->isEmpty()) {
        auto* trigger = new ThemedLabel(*run.trigger, AppFonts::mono(9), Theme::textFaint);
        trigger->setObjectName(QStringLiteral("runTrigger"));
        top->addWidget(trigger, 0, Qt::AlignVCenter);
    }
    top->addStretch(1);
    // The stretch pushes the cost to the right edge and can shrink to nothing in a narrow card;
    // these 4 pixels then still part it from the text before.
    top->addSpacing(4);
    if (const QString cost = costText(run); !cost.isEmpty()) {
        auto* label = new ThemedLabel(cost, AppFonts::mono(9), Theme::textFaint);
        label->setObjectName(QStringLiteral("runCost"));
        top->addWidget(label, 0, Qt::AlignVCenter);
    }
    lines->addLayout(top);

    if (run.actionSummary && !run.actionSummary->isEmpty()) {
        auto* summary = new ClampedLabel(*run.actionSummary, AppFonts::inter(11), Theme::textPrimary, 3);
        summary->setObjectName(QStringLiteral("runSummary"));
        lines->addWidget(summary);
    }
    if (const QString actions = run.actionsLine(); !actions.isEmpty()) {
        auto* label = new ThemedLabel(actions, AppFonts::mono(9), Theme::textFaint);
        label->setObjectName(QStringLiteral("runActions"));
        lines->addWidget(label);
    }
    if (const std::optional<QString> failure = run.failureLine()) {
        auto* label = wrapping(*failure, AppFonts::mono(9), Theme::danger);
        label->setObjectName(QStringLiteral("runFailure"));
        lines->addWidget(label);
    }
    return row;
}

// Brings every widget in line with the model without relying on what was shown before, so it can
// run after any change and in any number.
void GoalRunsCard::sync()
{
    using Display = GoalRunsModel::Display;
    const Display display = m_model->display();
    m_chevron->setName(m_model->isOpen() ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));

    // Both failures share the Retry button and the danger color and differ only in their text.
    const bool failed = display == Display::LoadFailed || display == Display::Unreadable;
    m_stateRow->setVisible(display == Display::Loading || display == Display::Empty || failed);
    m_spinner->setVisible(display == Display::Loading);
    m_retry->setVisible(failed);
    switch (display) {
    case Display::Loading:
        m_stateLabel->setText(QStringLiteral("Loading…"));
        m_stateLabel->setToken(Theme::textFaint);
        break;
    case Display::Empty:
        m_stateLabel->setText(GoalRunsModel::emptyText);
        m_stateLabel->setToken(Theme::textFaint);
        break;
    case Display::LoadFailed:
        m_stateLabel->setText(GoalRunsModel::loadFailedText);
        m_stateLabel->setToken(Theme::danger);
        break;
    case Display::Unreadable:
        m_stateLabel->setText(GoalRunsModel::unreadableText);
        m_stateLabel->setToken(Theme::danger);
        break;
    // The state row is hidden in these two cases, so its old text and color can stay until a case
    // above sets them again.
    case Display::Closed:
    case Display::Runs:
        break;
    }

    // Outside the Runs display the list counts as empty. Closing a section with three rows
    // therefore deletes all three, and opening it again builds them anew.
    const QList<GoalRun> shown = display == Display::Runs ? m_model->runs() : QList<GoalRun>();
    // A change that leaves the runs equal, judged by GoalRun's own comparison, keeps the existing
    // row widgets.
    if (shown != m_shownRuns) {
        // Deleting a widget also takes it out of its layout, but m_rows would keep dangling
        // pointers, hence the clear() right after. Rows are deleted at once, which works because
        // none of them has a signal wired to the model; a button in a row that led back here would
        // be destroyed during its own click.
        qDeleteAll(m_rows);
        m_rows.clear();
        for (const GoalRun& run : shown) {
            QWidget* row = makeRow(run);
            m_rowLayout->addWidget(row);
            m_rows.append(row);
        }
        m_shownRuns = shown;
    }
    // A hidden widget is skipped by the column, while an empty visible one would still cost its 6
    // pixels of spacing.
    m_rowBox->setVisible(display == Display::Runs);
}
