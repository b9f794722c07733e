#include "Views/Creation/ContractRowView.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QLabel>
#include <QVBoxLayout>

ContractRowView::ContractRowView(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_value(value)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addWidget(new ThemedLabel(label.toUpper(), captionFont(9.5, 0.7), Theme::textFaint));
    auto* shown = new ThemedLabel({}, AppFonts::inter(12.5), Theme::textSecondary);
    shown->setWordWrap(true);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setSpacedText(*shown, value, 12.5, 3);
    column->addWidget(shown);
}

void ContractRowView::setSpacedText(QLabel& label, const QString& text, qreal points, qreal extra)
{
    // A line is about 1.2 times the type size; the label's rich text is the one way it
    // spaces its lines, so the text is escaped whole and kept as written.
    const int percent = qRound(100 + 100 * extra / (1.2 * points));
    label.setTextFormat(Qt::RichText); // markup-ok: the text goes in escaped whole
    label.setText(QStringLiteral("<div style=\"line-height: %1%; white-space: pre-wrap;\">%2</div>")
                      .arg(percent)
                      .arg(text.toHtmlEscaped()));
}

QFont ContractRowView::captionFont(qreal points, qreal spacing)
{
    QFont font = AppFonts::mono(points, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}
