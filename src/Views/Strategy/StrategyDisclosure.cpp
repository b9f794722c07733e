/*
 * Folds a section under a clickable title and puts off building its content until the first
 * opening. A click goes through setExpanded and then emits toggled, while a direct setExpanded
 * call emits nothing, so an owner can push a state in without hearing it back.
 */
#include "Views/Strategy/StrategyDisclosure.h"

#include "Views/Strategy/StrategyTextButton.h"
#include "Views/Widgets/AppFonts.h"

#include <QVBoxLayout>

StrategyDisclosure::StrategyDisclosure(const QString& title, std::function<QWidget*()> makeContent, QWidget* parent)
    : QWidget(parent), m_makeContent(std::move(makeContent))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(6);
    m_toggle = new StrategyTextButton(title, AppFonts::inter(11.5, QFont::Medium), Theme::link,
                                      StrategyTextButton::Chevron::Folded);
    m_column->addWidget(m_toggle);
    connect(m_toggle, &QAbstractButton::clicked, this, [this] {
        setExpanded(!m_expanded);
        Q_EMIT toggled(m_expanded);
    });
}

void StrategyDisclosure::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_toggle->setChevron(expanded ? StrategyTextButton::Chevron::Open : StrategyTextButton::Chevron::Folded);
    // The factory runs once; later openings find m_content and only show it again.
    if (expanded && !m_content && m_makeContent) {
        m_content = m_makeContent();
        m_column->addWidget(m_content);
    }
    if (m_content)
        m_content->setVisible(expanded);
}
