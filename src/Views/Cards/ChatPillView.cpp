/*
 * Lays out a centred capsule whose height depends on its width. A subclass hands over the mark and
 * text through build(), which must come before the first size query because pillWidth() reads the
 * text label. The size queries and resizeEvent() all go through pillWidth(), so the height
 * reported to the parent matches the one the capsule gets.
 */
#include "Views/Cards/ChatPillView.h"

#include "Views/Widgets/CardText.h"
#include "Views/Widgets/ChatCardFrame.h"

#include <QHBoxLayout>
#include <QResizeEvent>

ChatPillView::ChatPillView(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_pill = new ChatCardFrame(this);
    m_pill->setShape(-1);
    m_row = new QHBoxLayout(m_pill);
    m_row->setContentsMargins(12, 6, 12, 6);
    m_row->setSpacing(7);
}

void ChatPillView::build(QWidget* mark, CardText* text, int maxLines)
{
    m_text = text;
    m_maxLines = maxLines;
    m_row->addWidget(mark, 0, Qt::AlignVCenter);
    m_row->addWidget(text, 1, Qt::AlignVCenter);
    // 0 means no limit; 3 lines at a line spacing of 16 cap the label at 48.
    if (maxLines > 0)
        text->setMaximumHeight(maxLines * text->fontMetrics().lineSpacing());
}

int ChatPillView::pillWidth(int available) const
{
    // The text's width on one line in place of the width a wrapping label asks for.
    int natural = m_row->totalSizeHint().width();
    // With a row hint of 150, of which the label asks 100, and text 180 wide on one line, this
    // gives 150 + 180 + 2 - 100 = 232.
    if (!m_text->isHidden())
        natural += m_text->fontMetrics().horizontalAdvance(m_text->text()) + 2 - m_text->sizeHint().width();
    return std::max(0, std::min(natural, available));
}

int ChatPillView::heightForWidth(int width) const
{
    return m_row->totalHeightForWidth(pillWidth(width));
}

QSize ChatPillView::sizeHint() const
{
    const int width = pillWidth(600);
    return QSize(width, m_row->totalHeightForWidth(width));
}

void ChatPillView::resizeEvent(QResizeEvent* event)
{
    const int width = pillWidth(event->size().width());
    const int height = m_row->totalHeightForWidth(width);
    m_pill->setGeometry((event->size().width() - width) / 2, 0, width, height);
}
