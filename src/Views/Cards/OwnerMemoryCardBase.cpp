/*
 * Builds the parts that the owner-memory cards share in one vertical column, which a subclass
 * fills from top to bottom: header, its own content, then the error line. Whether a line counts as
 * shown is read from its hidden flag, and both text accessors follow that flag. A changed error
 * text ends in relayout(), because it can change the card's height.
 */
#include "Views/Cards/OwnerMemoryCardBase.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/SymbolView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

OwnerMemoryCardBase::OwnerMemoryCardBase(QWidget* parent) : ChatCardFrame(parent)
{
    setShape(14);
    setFill(Theme::elev);
    setOutline(Theme::border);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(13, 13, 13, 13);
    m_column->setSpacing(9);
}

QHBoxLayout* OwnerMemoryCardBase::addHeader(const QString& symbol, const ThemeColor& tint, const QString& title)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(7);
    auto* icon = new SymbolView(symbol, 13, this);
    icon->setColor(tint);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* heading = new CardText(title, AppFonts::inter(12, QFont::DemiBold), Theme::textPrimary, this);
    heading->setObjectName(QStringLiteral("cardTitle"));
    row->addWidget(heading, 1, Qt::AlignVCenter);
    m_column->addLayout(row);
    setAccessibleName(title);
    return row;
}

void OwnerMemoryCardBase::addErrorLine()
{
    m_error = new CardText(QString(), AppFonts::inter(11), Theme::danger, this);
    m_error->setObjectName(QStringLiteral("cardError"));
    m_error->hide();
    m_column->addWidget(m_error);
}

// Does nothing on a card that never called addErrorLine(). An empty text hides the line, which is
// how a success clears an earlier failure.
void OwnerMemoryCardBase::setError(const QString& text)
{
    if (!m_error)
        return;
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
    relayout();
}

QString OwnerMemoryCardBase::errorText() const
{
    // isHidden() reads the line's own flag, so this also works before the card is on screen, when
    // isVisible() would still be false.
    return m_error && !m_error->isHidden() ? m_error->text() : QString();
}

QString OwnerMemoryCardBase::settledText() const
{
    // Finds the line by the object name that makeSettledLine() gives it, so the two names must
    // stay the same.
    for (const CardText* line : findChildren<CardText*>(QStringLiteral("cardSettled")))
        if (!line->isHidden())
            return line->text();
    return {};
}

CardText* OwnerMemoryCardBase::makeSettledLine(const QString& text)
{
    auto* line = new CardText(text, AppFonts::inter(11, QFont::Medium), Theme::textFaint, this);
    line->setObjectName(QStringLiteral("cardSettled"));
    return line;
}

void OwnerMemoryCardBase::relayout()
{
    layout()->invalidate();
    updateGeometry();
    update();
}
