/*
 * Builds the parts of the row from top to bottom, testing the goal separately for each one and
 * leaving its pointer null when there is nothing to show. The order of the blocks in the
 * constructor is therefore the order on screen. isEmpty() reads those pointers afterwards, so the
 * caller can build the row first and then decide whether to use it.
 */
#include "Views/Goals/ProjectGoalProgressRow.h"

#include "Models/Goals/GoalCopy.h"
#include "Models/Goals/ProjectGoalRowText.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A thin track in the soft border colour, filled from the leading edge in `accent`.
class ProgressBar : public QWidget {
public:
    // Clamped so that the fill stays within the track: 1.4 becomes 1.0 and -0.2 becomes 0.0.
    explicit ProgressBar(double fraction) : m_fraction(std::clamp(fraction, 0.0, 1.0))
    {
        setObjectName(QStringLiteral("goalProgressBar"));
        setFixedHeight(4);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF track = rect();
        const qreal r = track.height() / 2;
        p.setBrush(Theme::border.on(this));
        p.drawRoundedRect(track, r, r);
        if (m_fraction > 0) {
            p.setBrush(Theme::accent.on(this));
            // The fill is at least as wide as it is high, so that its round ends keep their shape:
            // on a 200-pixel track 0.005 gives 1 pixel, raised to 4, while 0.5 gives 100. A
            // fraction of zero draws no fill at all.
            p.drawRoundedRect(QRectF(track.left(), track.top(), std::max(track.height(), track.width() * m_fraction),
                                     track.height()),
                              r, r);
        }
    }

private:
    double m_fraction;
};

// The label is returned without a parent; the caller must add it to a layout, which gives it one.
ThemedLabel* wrapped(const QString& text, const QFont& font, const ThemeColor& token, const char* name)
{
    auto* label = new ThemedLabel(text, font, token);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

ProjectGoalProgressRow::ProjectGoalProgressRow(const ProjectGoal& goal, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    // A missing, zero or negative target leaves out the numbers, the percentage and the bar
    // together.
    if (goal.target && *goal.target > 0) {
        auto* numbers = new QHBoxLayout;
        numbers->setSpacing(8);
        m_number = new ThemedLabel(ProjectGoalRowText::numberLine(goal), AppFonts::mono(11, QFont::DemiBold),
                                   Theme::textPrimary);
        m_number->setObjectName(QStringLiteral("goalNumbers"));
        numbers->addWidget(m_number);
        numbers->addStretch(1);
        if (const std::optional<QString> percent = ProjectGoalRowText::percent(goal)) {
            m_percent = new ThemedLabel(*percent, AppFonts::mono(10.5), Theme::textFaint);
            m_percent->setObjectName(QStringLiteral("goalPercent"));
            numbers->addWidget(m_percent);
        }
        column->addLayout(numbers);
        // Tested apart from the percentage, so the number line can stand without a bar.
        if (const std::optional<double> fraction = goal.progressFraction()) {
            m_bar = new ProgressBar(*fraction);
            column->addWidget(m_bar);
        }
    }

    if (goal.operational && goal.operational->children.total >= 1) {
        m_children = wrapped(ProjectGoalRowText::childrenLine(goal.operational->children), AppFonts::inter(11),
                             Theme::textSecondary, "goalChildren");
        column->addWidget(m_children);
    }

    if (goal.operational && goal.operational->effect) {
        const QString& verdict = goal.operational->effect->verdict;
        const QString text = GoalCopy::effectLabel(verdict);
        // A verdict that has no label shows nothing.
        if (!text.isEmpty()) {
            // Only the exact verdict "caused" gets the seal and the success colour; any other
            // labelled verdict gets the question mark in the faint colour.
            const bool caused = verdict == QLatin1String("caused");
            m_effect = new SymbolLabel(caused ? QStringLiteral("checkmark.seal.fill") : QStringLiteral("questionmark.circle"),
                                       text, AppFonts::inter(10.5), caused ? Theme::success : Theme::textFaint, true);
            m_effect->setObjectName(QStringLiteral("goalEffect"));
            column->addWidget(m_effect);
        }
    }

    // Null unless the goal has a settled outcome. The facts are nested in this block, so they
    // appear only beneath a reason.
    if (const GoalOutcome* outcome = ProjectGoalRowText::settledOutcome(goal)) {
        m_outcome = wrapped(GoalCopy::outcomeReason(*outcome, goal), AppFonts::inter(11), Theme::textSecondary,
                            "goalOutcome");
        column->addWidget(m_outcome);
        const QStringList facts = GoalCopy::outcomeFacts(*outcome);
        if (!facts.isEmpty()) {
            // The separator goes only between facts, so a single fact stands without one.
            m_facts = wrapped(facts.join(QStringLiteral(" \u00B7 ")), AppFonts::inter(10.5), Theme::textFaint,
                              "goalOutcomeFacts");
            column->addWidget(m_facts);
        }
    }

    if (const std::optional<QString> spend = ProjectGoalRowText::spendLine(goal)) {
        m_spend = wrapped(*spend, AppFonts::inter(10.5), Theme::textFaint, "goalSpend");
        column->addWidget(m_spend);
    }
}

bool ProjectGoalProgressRow::isEmpty() const
{
    // The percentage and bar are made only after m_number, and the facts only after m_outcome, so
    // these five pointers cover every part. A new part that can appear alone must be added here,
    // or a row holding only that part would count as empty.
    return !m_number && !m_children && !m_effect && !m_outcome && !m_spend;
}
