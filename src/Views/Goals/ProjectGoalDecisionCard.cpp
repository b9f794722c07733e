/*
 * Builds the card once from the decision it is given: a framed column with the heading, the
 * question and one button row per option, in the order of the options. Data flows in through the
 * constructors and out through `onPick`, which a row's click calls with that row's own option.
 * Nothing here repaints a mark or re-enables a row later, so a new choice or an end of `busy`
 * needs a newly built card.
 */
#include "Views/Goals/ProjectGoalDecisionCard.h"

#include "Models/Goals/ProjectGoalDecisionText.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

ProjectGoalDecisionCard::OptionRow::OptionRow(const GoalOwnerDecision::Option& option, QWidget* parent)
    : QAbstractButton(parent)
    , m_option(option)
{
    setObjectName(QStringLiteral("decisionOption"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // `chosen` is optional: an option with no value is drawn like one that is not chosen.
    // paintEvent() uses the same default, so the mark and the border agree.
    const bool chosen = option.chosen.value_or(false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(9, 9, 9, 9);
    row->setSpacing(8);
    m_mark = new SymbolView(chosen ? QStringLiteral("largecircle.fill.circle") : QStringLiteral("circle"), 11);
    m_mark->setColor(chosen ? Theme::accent : Theme::textFaint);
    // The mark and the labels lie on top of the button. Being transparent to the mouse, they let a
    // press land on the row itself wherever the pointer is.
    m_mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_mark, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* label = new ThemedLabel(option.label, AppFonts::inter(12, QFont::DemiBold), Theme::textPrimary);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setWordWrap(true);
    texts->addWidget(label);
    m_hint = new ThemedLabel(ProjectGoalDecisionText::hint(option), AppFonts::inter(10.5), Theme::textFaint);
    m_hint->setObjectName(QStringLiteral("decisionHint"));
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hint->setWordWrap(true);
    texts->addWidget(m_hint);
    row->addLayout(texts, 1);
    row->addSpacing(4);
    // A missing `marketFit` counts as false, and in both cases m_market stays null.
    if (option.marketFit.value_or(false)) {
        m_market = new ThemedLabel(QStringLiteral("MARKET"), AppFonts::mono(8, QFont::Bold), Theme::accent);
        m_market->setObjectName(QStringLiteral("decisionMarket"));
        m_market->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_market, 0, Qt::AlignVCenter);
    }
}

QSize ProjectGoalDecisionCard::OptionRow::sizeHint() const
{
    return layout()->sizeHint();
}

QSize ProjectGoalDecisionCard::OptionRow::minimumSizeHint() const
{
    return layout()->minimumSize();
}

int ProjectGoalDecisionCard::OptionRow::heightForWidth(int width) const
{
    // The label and the hint wrap, so a narrower row needs more height. The layout works this out
    // with its margins included; all three size functions rely on the constructor having installed
    // it.
    return layout()->heightForWidth(width);
}

void ProjectGoalDecisionCard::OptionRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool chosen = m_option.chosen.value_or(false);
    p.setPen(QPen((chosen ? Theme::accent : Theme::borderSoft).on(this), 1));
    p.setBrush(Theme::surface.on(this));
    // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the border inside the
    // widget: a 200 by 40 row is outlined from (0.5, 0.5) to (199.5, 39.5).
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

ProjectGoalDecisionCard::ProjectGoalDecisionCard(const GoalOwnerDecision& decision, bool busy, Pick onPick,
                                                 QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new ChatCardFrame;
    frame->setShape(11);
    frame->setFill(Theme::actionSurface);
    frame->setOutline(Theme::actionBorder);
    outer->addWidget(frame);

    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(11, 11, 11, 11);
    column->setSpacing(9);
    QFont caps = AppFonts::mono(9, QFont::DemiBold);
    caps.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    auto* heading = new ThemedLabel(ProjectGoalDecisionText::heading, caps, Theme::warning);
    heading->setObjectName(QStringLiteral("decisionHeading"));
    column->addWidget(heading);
    auto* question = new ThemedLabel(ProjectGoalDecisionText::question, AppFonts::inter(12.5, QFont::DemiBold),
                                     Theme::textPrimary);
    question->setWordWrap(true);
    column->addWidget(question);
    for (const GoalOwnerDecision::Option& option : decision.options) {
        auto* row = new OptionRow(option);
        row->setEnabled(!busy);
        // The option is read through the row, which holds a copy, because `option` refers into
        // `decision` and that may be gone by the time of a press. Each connection keeps its own
        // copy of `onPick`; an empty one makes the press do nothing.
        connect(row, &QAbstractButton::clicked, this, [row, onPick] {
            if (onPick)
                onPick(row->option(), ProjectGoalDecisionText::signsIn(row->option()));
        });
        column->addWidget(row);
        m_rows.append(row);
    }
}
