/*
 * Builds a goal's warning box in one go: the line that says what stopped it, then a hint and a
 * button when the caller supplies them. The row holds no goal and runs no logic of its own; a
 * click on the button calls the function it was given. The texts and the busy flag are read just
 * once, so a change in them needs a new row.
 */
#include "Views/Goals/ProjectGoalWallRow.h"

#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ProjectGoalWallRow::ProjectGoalWallRow(const QString& line, const QString& hint, const std::optional<QString>& doorLabel,
                                       bool busy, std::function<void()> action, QWidget* parent)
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
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(7);
    m_line = new SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), line,
                             AppFonts::inter(11.5, QFont::DemiBold), Theme::warning, true);
    m_line->setObjectName(QStringLiteral("wallLine"));
    column->addWidget(m_line);
    if (!hint.isEmpty()) {
        m_hint = new ThemedLabel(hint, AppFonts::inter(11), Theme::textSecondary);
        m_hint->setObjectName(QStringLiteral("wallHint"));
        m_hint->setWordWrap(true);
        column->addWidget(m_hint);
    }
    // The test is for a missing label, not an empty one: an empty string would still make a
    // button.
    if (doorLabel) {
        m_door = new CardButton(*doorLabel, CardButton::Look::prominent, Theme::ink);
        m_door->setObjectName(QStringLiteral("wallDoor"));
        m_door->setFont(AppFonts::inter(11.5, QFont::DemiBold));
        m_door->setEnabled(!busy);
        // The connection owns the action from here on. Calling an empty std::function throws, so
        // it is tested first.
        connect(m_door, &QAbstractButton::clicked, this, [action = std::move(action)] {
            if (action)
                action();
        });
        auto* buttonRow = new QHBoxLayout;
        buttonRow->addWidget(m_door);
        buttonRow->addStretch(1);
        column->addLayout(buttonRow);
    }
}
