/*
 * Lays out traffic breakdowns as titled sections of label, count and share. The constructor turns
 * the breakdowns into sections whose row texts arrive ready to show, and builds all the widgets in
 * one pass. Nothing is refreshed afterwards, so new figures need a new card. The one thing that
 * still changes is the label, which shortens itself again at each resize.
 */
#include "Views/Metrics/ProjectTrafficBreakdownCard.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// One line of text that shortens itself in the middle to the width it is given; the whole
// text shows in its tool tip.
class MiddleElidedLabel : public ThemedLabel {
public:
    // The ignored width policy lets the layout make the label narrower than its text, so a long
    // address cannot widen the card; 24 pixels is the least it gets. `m_full` keeps the whole
    // text, because `text()` holds the shortened one after a resize.
    MiddleElidedLabel(const QString& text, const QFont& font, const ThemeColor& token)
        : ThemedLabel(text, font, token), m_full(text)
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(24);
        PlainToolTip::set(*this, text);
    }
    // Measured on the full text: a hint taken from the shortened text would shrink along with it.
    QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(m_full) + 1, ThemedLabel::sizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        ThemedLabel::resizeEvent(event);
        // Always shortens from the full text, so a label that grows gets its letters back, and
        // text that fits comes back unchanged. The comparison avoids a needless `setText`, which
        // could ask for another layout pass from inside a resize.
        const QString shown = fontMetrics().elidedText(m_full, Qt::ElideMiddle, width());
        if (shown != text())
            setText(shown);
    }

private:
    QString m_full;
};

} // namespace

ProjectTrafficBreakdownCard::ProjectTrafficBreakdownCard(const ProjectTrafficBreakdowns& breakdowns, QWidget* parent)
    : MetricsCard(QStringLiteral("chart.pie"), QStringLiteral("Where visitors came from"), parent),
      m_sections(TrafficBreakdownSection::of(breakdowns))
{
    for (const TrafficBreakdownSection& section : std::as_const(m_sections)) {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(5);
        column->addWidget(new ThemedLabel(section.title.toUpper(), AppFonts::mono(8.5, QFont::Bold), Theme::textFaint));
        for (const TrafficBreakdownSection::Row& row : section.rows) {
            auto* line = new QHBoxLayout;
            line->setSpacing(8);
            line->addWidget(new MiddleElidedLabel(row.label, AppFonts::inter(11.5), Theme::textPrimary), 1,
                            Qt::AlignBaseline);
            line->addSpacing(8);
            line->addWidget(new ThemedLabel(row.value, AppFonts::mono(11), Theme::textPrimary), 0, Qt::AlignBaseline);
            // The fixed width keeps the shares in one right-aligned column from row to row. A row
            // without a share gets no such column, so its count moves to the right edge.
            if (!row.share.isEmpty()) {
                auto* share = new ThemedLabel(row.share, AppFonts::mono(10), Theme::textFaint);
                share->setFixedWidth(46);
                share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                line->addWidget(share, 0, Qt::AlignBaseline);
            }
            auto* rowBox = new QVBoxLayout;
            rowBox->setSpacing(3);
            rowBox->addLayout(line);
            if (!row.outcome.isEmpty())
                rowBox->addWidget(new ThemedLabel(row.outcome, AppFonts::inter(10.5, QFont::Medium), Theme::textSecondary));
            column->addLayout(rowBox);
        }
        addContent(box);
        m_titles.append(section.title);
        // The note goes directly under the section that asks for it; `m_note` stays null when none
        // does.
        if (section.showsOutcomeNote) {
            m_note = new ThemedLabel(TrafficBreakdownSection::outcomeNote, AppFonts::inter(10.5), Theme::textFaint);
            m_note->setWordWrap(true);
            addContent(m_note);
        }
    }
}

QStringList ProjectTrafficBreakdownCard::shownTitles() const
{
    return m_titles;
}
