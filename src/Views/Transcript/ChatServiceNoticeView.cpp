/*
 * Fills the pill inherited from the base class once, in the constructor: symbol, title, then the
 * optional time, with the same texts joined into one accessible name for screen readers.
 */
#include "Views/Transcript/ChatServiceNoticeView.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Widgets/SymbolView.h"

#include <QHBoxLayout>

ChatServiceNoticeView::ChatServiceNoticeView(const MessagePresentation& presentation,
                                             const std::optional<QString>& metaLabel, QWidget* parent)
    : ChatPillView(parent)
{
    pill()->setFill(Theme::surfaceHi, 0.7);
    pill()->setOutline(Theme::borderSoft);
    auto* icon = new SymbolView(QStringLiteral("info.circle"), 11, pill());
    icon->setColor(Theme::textSecondary);
    auto* title = new CardText(presentation.title, AppFonts::inter(11.5, QFont::Medium), Theme::textSecondary, pill());
    title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    build(icon, title);
    if (presentation.title.isEmpty())
        title->hide();
    QString spoken = presentation.title;
    if (metaLabel) {
        // Without a label this stays null, so callers of timeLabel() must check it. With title
        // "Paused" and label "10:30" the accessible name becomes "Paused, 10:30".
        m_time = new CardText(*metaLabel, AppFonts::inter(10), Theme::textFaint, pill());
        m_time->setOneLine();
        // The fixed policy keeps the time at its own size, so a long title cannot squeeze it.
        m_time->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row()->addWidget(m_time, 0, Qt::AlignVCenter);
        spoken += QStringLiteral(", ") + *metaLabel;
    }
    setAccessibleName(spoken);
}
