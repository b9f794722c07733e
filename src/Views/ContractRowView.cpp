/*
 * Stacks a caption over a selectable, wrapping value; the value is read back from its label, so no
 * second copy is kept.
 */
#include "Views/ContractRowView.h"

#include "Views/AppFonts.h"
#include "Views/Theme.h"
#include "Views/ThemedLabel.h"

#include <QVBoxLayout>

ContractRowView::ContractRowView(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    // Only the shown caption is upper-cased; label() still returns the text as given. The layout
    // makes this widget the parent of both labels.
    column->addWidget(new ThemedLabel(label.toUpper(), captionFont(9.5, 0.7), Theme::textFaint));
    m_value = new ThemedLabel(value, AppFonts::inter(12.5), Theme::textSecondary);
    m_value->setWordWrap(true);
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_value);
}

QString ContractRowView::value() const
{
    return m_value->text();
}

QFont ContractRowView::captionFont(qreal points, qreal spacing)
{
    QFont font = AppFonts::mono(points, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}
