/*
 * Draws a titled card and stacks content under its heading. The constructor builds the column with
 * the heading first, addContent appends below it, and withNote uses both to make a card with a
 * single line. The background is painted by hand, with theme colours looked up at every paint.
 */
#include "Views/Projects/ProjectSectionCard.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr qreal cornerRadius = 12;
}

ProjectSectionCard::ProjectSectionCard(const QString& title, QWidget* parent) : QWidget(parent), m_title(title)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(10);
    auto* heading = new ThemedLabel(title, AppFonts::inter(11.5, QFont::Medium), Theme::textSecondary);
    m_column->addWidget(heading);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

ProjectSectionCard* ProjectSectionCard::withNote(const QString& title, const QString& text)
{
    auto* card = new ProjectSectionCard(title);
    auto* line = new ThemedLabel(text, AppFonts::inter(12), Theme::textFaint);
    line->setWordWrap(true);
    card->addContent(line);
    return card;
}

void ProjectSectionCard::addContent(QWidget* content)
{
    m_column->addWidget(content);
}

void ProjectSectionCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The inset of half a pixel keeps the outline whole: on a 200 by 100 card the path runs from
    // 0.5 to 199.5, and the 1-wide pen covers 0 to 200.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    QColor fill = Theme::surface.on(this);
    // Replaces whatever alpha the theme colour carried.
    fill.setAlphaF(0.5f);
    p.fillPath(shape, fill);
    p.setPen(QPen(Theme::borderSoft.on(this), 1));
    p.drawPath(shape);
}
