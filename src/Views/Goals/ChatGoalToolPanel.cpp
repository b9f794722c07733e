/*
 * Builds the goal popover of a chat and keeps it in step with the tool's model. The constructor
 * lays out the loading line, the row list, the empty box and the status strip once, and from then
 * on every `changed` signal runs `sync`, which picks the body to show and lets `rebuildRows` bring
 * the rows up to date. Clicks change nothing in the panel itself: they go to the model and come
 * back through the same signal. The model is held by reference, so it has to outlive the panel.
 */
#include "Views/Goals/ChatGoalToolPanel.h"

#include "ViewModels/Goals/ChatGoalToolModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/KeyedRows.h"
#include "Views/Tools/ChatToolPanel.h"
#include "Views/Goals/GoalRevenueCard.h"
#include "Views/Goals/GoalStatusPill.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/TokenLabel.h"
#include "Views/Tools/ToolCard.h"
#include "Views/Tools/ToolStatusStrip.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

ChatGoalToolPanel::ChatGoalToolPanel(ChatGoalToolModel& model, std::function<void()> onCompose, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(11);

    m_loading = new QWidget;
    auto* loadingRow = new QHBoxLayout(m_loading);
    loadingRow->setContentsMargins(0, 0, 0, 0);
    loadingRow->setSpacing(6);
    loadingRow->addWidget(new ThemedSpinner(Theme::textFaint, 12));
    loadingRow->addWidget(new ThemedLabel(loadingText, AppFonts::inter(11.5), Theme::textFaint));
    loadingRow->addStretch(1);
    column->addWidget(m_loading);

    m_list = new QWidget;
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(6);
    column->addWidget(m_list);

    m_empty = new ToolCard(10, ToolCard::Style::Dashed);
    auto* emptyBox = new QVBoxLayout(m_empty);
    emptyBox->setContentsMargins(0, 14, 0, 14);
    emptyBox->addWidget(new ThemedLabel(emptyText, AppFonts::inter(11.5), Theme::textFaint), 0, Qt::AlignHCenter);
    column->addWidget(m_empty);

    m_strip = new ToolStatusStrip;
    column->addWidget(m_strip);

    const bool team = model.scope().kind() == GoalScope::Kind::Team;
    m_frame = new ChatToolPanel(team ? QStringLiteral("Team goals") : QStringLiteral("Employee goals"),
                                QStringLiteral("Active goals and their progress."), 340,
                                ChatToolPanel::HeaderAction{newGoalText, std::move(onCompose)}, content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    connect(&m_model, &ChatGoalToolModel::changed, this, &ChatGoalToolPanel::sync);
    // The rows exist before the first `sync`. The `rebuildRows` inside it then finds the same data
    // in `m_built` and returns at once.
    rebuildRows();
    sync();
}

ChatGoalToolPanel::~ChatGoalToolPanel()
{
    // A panel that was never shown started no refresh, so it leaves the model's alone.
    if (m_started)
        m_model.cancelRefresh();
}

// An empty result stands for a chat without a money side. The callers test for that instead of
// looking at the scope again.
QString ChatGoalToolPanel::soloAgentId() const
{
    if (m_model.scope().kind() != GoalScope::Kind::Agent)
        return QString();
    return m_model.scope().value();
}

QList<GoalRevenueCard*> ChatGoalToolPanel::revenueCards() const
{
    return m_list->findChildren<GoalRevenueCard*>();
}

void ChatGoalToolPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show starts a refresh. Showing the same panel again returns here, and the
    // list then changes only through the model's signal.
    if (m_started)
        return;
    m_started = true;
    auto refreshing = m_model.refresh(); // runs on by itself
}

void ChatGoalToolPanel::sync()
{
    const auto mode = m_model.mode();
    m_frame->setHeaderLabel(mode == ChatGoalToolModel::Mode::Create || mode == ChatGoalToolModel::Mode::Question
                                ? continueText
                                : newGoalText);
    rebuildRows();
    // Rows win over the loaded flag: goals already known stay on screen while a first load is
    // still running. The empty box needs both a finished load and no rows.
    if (!m_model.isLoaded() && m_model.rows().isEmpty())
        m_body = Body::Loading;
    else if (!m_model.rows().isEmpty())
        m_body = Body::List;
    else
        m_body = Body::Empty;
    m_loading->setVisible(m_body == Body::Loading);
    m_list->setVisible(m_body == Body::List);
    m_empty->setVisible(m_body == Body::Empty);
    m_strip->setTexts(m_model.notice(), m_model.error(), false);
}

void ChatGoalToolPanel::rebuildRows()
{
    const QString agentId = soloAgentId();
    Built built{m_model.rows(), m_model.openedGoalId(), agentId};
    // `m_built` holds no value before the first build, so it compares unequal and even an empty
    // list passes through once.
    if (m_built == built)
        return;
    m_built = std::move(built);
    // The rows are kept by goal: a row is made again only when its goal, whether it is opened
    // or the employee changed, so a focus on another row stays.
    const QList<QWidget*> cards = KeyedRows::arrange(
        m_rows, m_model.rows(), [](const GoalToolRow& row) { return row.id; },
        [this, agentId](const GoalToolRow& row) { return makeRow(row, agentId); },
        [this, agentId](const GoalToolRow& row) {
            // This is what a row depends on besides its key. When the opened goal moves from A to
            // B, the second part turns false for A and true for B, so those two rows are made
            // again and the others keep their widgets.
            return std::tuple{row, !agentId.isEmpty() && m_model.openedGoalId() == row.id, agentId};
        });
    // Rows made again leave old buttons behind, so the list is gathered afresh from the current
    // cards. The property tells the money toggles from other buttons in a card, such as those an
    // opened revenue card may bring.
    m_toggles.clear();
    for (QWidget* card : cards)
        for (QAbstractButton* button : card->findChildren<QAbstractButton*>())
            if (button->property("goalToolToggle").toBool())
                m_toggles.append(button);
}

QWidget* ChatGoalToolPanel::makeRow(const GoalToolRow& row, const QString& agentId)
{
    auto* card = new ToolCard(10);
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(10, 8, 10, 8);
    stack->setSpacing(7);
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new TokenLabel(row.title);
    title->setObjectName(QStringLiteral("goalTitle"));
    title->setFont(AppFonts::inter(11.5, QFont::DemiBold));
    title->setColor(Theme::textPrimary);
    auto* detail = new ThemedLabel(row.detail, AppFonts::inter(9.5), Theme::textFaint);
    detail->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(detail);
    line->addLayout(texts, 1);
    line->addSpacing(8);
    line->addWidget(new GoalStatusPill(row.status, row.tone));
    const bool opened = !agentId.isEmpty() && m_model.openedGoalId() == row.id;
    if (!agentId.isEmpty()) {
        auto* money = new SymbolButton(opened ? QStringLiteral("chevron.up") : QStringLiteral("banknote"), 10,
                                       QSize(18, 18));
        money->setObjectName(QStringLiteral("moneyToggle"));
        money->setColor(opened ? Theme::accent : Theme::textFaint);
        PlainToolTip::set(*money, opened ? QStringLiteral("Hide the money side of this goal")
                                         : QStringLiteral("Did this goal make money?"));
        // The id is copied because `row` is only a reference, while the click handler lives as
        // long as the button.
        const QString id = row.id;
        connect(money, &QAbstractButton::clicked, this, [this, id] { toggle(id); });
        line->addWidget(money);
        money->setProperty("goalToolToggle", true);
    }
    stack->addLayout(line);
    // The money side is the tool's model's: what it sends outlives this panel.
    if (GoalRevenueModel* revenue = opened ? m_model.revenue(row.id) : nullptr)
        stack->addWidget(new GoalRevenueCard(revenue, true));
    return card;
}

// Being queued on the panel, the call is dropped if the panel is destroyed before the event loop
// reaches it.
void ChatGoalToolPanel::toggle(const QString& goalId)
{
    // The row's own button is among what is rebuilt: open or close once the click is done.
    QMetaObject::invokeMethod(this, [this, goalId] { m_model.toggleOpened(goalId); }, Qt::QueuedConnection);
}

const QString& ChatGoalToolPanel::openedGoalId() const
{
    return m_model.openedGoalId();
}
