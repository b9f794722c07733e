/*
 * Draws a button as a plain row of an optional chevron and a label. The title is held twice, as
 * the button's own text and in the visible label, and setTitle keeps the two equal.
 */
#include "Views/Strategy/StrategyTextButton.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QEvent>
#include <QHBoxLayout>

StrategyTextButton::StrategyTextButton(const QString& title, const QFont& font, const ThemeColor& token,
                                       Chevron chevron, QWidget* parent)
    : LaidOutButton(parent), m_token(token), m_chevron(chevron)
{
    setText(title);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    // The symbol is made only here, so a button built with None never draws a chevron: a later
    // setChevron changes the stored value alone.
    if (chevron != Chevron::None) {
        m_symbol = new SymbolView(QStringLiteral("chevron.right"), 8);
        m_symbol->setColor(token);
        row->addWidget(m_symbol, 0, Qt::AlignVCenter);
        setChevron(chevron);
    }
    m_title = new ThemedLabel(title, font, token);
    row->addWidget(m_title, 0, Qt::AlignVCenter);
    row->addStretch(1);
    passClicks({m_title, m_symbol});
    setFocusPolicy(Qt::StrongFocus);
}

void StrategyTextButton::setTitle(const QString& title)
{
    setText(title);
    m_title->setText(title);
}

QString StrategyTextButton::title() const
{
    return m_title->fullText();
}

void StrategyTextButton::setChevron(Chevron chevron)
{
    m_chevron = chevron;
    if (m_symbol)
        m_symbol->setName(chevron == Chevron::Open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
}

void StrategyTextButton::changeEvent(QEvent* event)
{
    LaidOutButton::changeEvent(event);
    // m_token keeps the colour given at construction, so enabling the button again restores it
    // after the faint one. The chevron's colour is left as it is.
    if (event->type() == QEvent::EnabledChange)
        m_title->setToken(isEnabled() ? m_token : Theme::textFaint);
}
