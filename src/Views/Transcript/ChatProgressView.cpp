/*
 * Reduces a step's status to one of three states when the view is constructed, then derives the
 * mark, the colours, the title and the accessible name from that state. Nothing here changes the
 * state later, so a step whose status moves on needs a new view.
 */
#include "Views/Transcript/ChatProgressView.h"

#include "Models/Transcript/StepLifecycle.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedSpinner.h"

ChatProgressView::State ChatProgressView::stateOf(const QString& status, bool settled)
{
    if (status == QLatin1String("running") && !settled)
        return State::active;
    if (status == QLatin1String("failed") || status == QLatin1String("error"))
        return State::failed;
    // An unknown or empty status counts as done, and so does "running" in a settled turn:
    // stateOf("running", true) is done, not failed.
    return State::done;
}

QString ChatProgressView::shownTitle(const QString& title, State state)
{
    // A failed step gets the settled form of its title too.
    return state == State::active ? title : StepLifecycle::settledTitle(title);
}

QString ChatProgressView::spokenLabel(const QString& title, State state)
{
    const QString word = state == State::active ? QStringLiteral("In progress")
        : state == State::failed               ? QStringLiteral("Failed")
                                               : QStringLiteral("Done");
    return word + QStringLiteral(": ") + shownTitle(title, state);
}

ChatProgressView::ChatProgressView(const MessagePresentation& presentation, bool settled, QWidget* parent)
    : ChatPillView(parent), m_state(stateOf(presentation.status, settled))
{
    QWidget* mark = nullptr;
    // A pointer, so that a case can choose another token; the done case keeps this one.
    const ThemeColor* textColor = &Theme::textSecondary;
    switch (m_state) {
    case State::active:
        // Just one of m_spinner and m_mark is set, so spinner() or mark() returns null depending
        // on the state.
        m_spinner = new ThemedSpinner(Theme::accent, 11, pill());
        mark = m_spinner;
        textColor = &Theme::accent;
        pill()->setFill(Theme::infoSurface);
        pill()->setOutline(Theme::infoBorder);
        break;
    case State::failed:
        m_mark = new SymbolView(QStringLiteral("exclamationmark.triangle.fill"), 12, pill());
        m_mark->setColor(Theme::danger);
        mark = m_mark;
        textColor = &Theme::danger;
        pill()->setFill(Theme::dangerSurface);
        pill()->setOutline(Theme::dangerBorder);
        break;
    case State::done:
        m_mark = new SymbolView(QStringLiteral("checkmark.circle.fill"), 12, pill());
        m_mark->setColor(Theme::success);
        mark = m_mark;
        pill()->setFill(Theme::surface);
        pill()->setOutline(Theme::border);
        break;
    }
    const QString title = shownTitle(presentation.title, m_state);
    build(mark, new CardText(title, AppFonts::inter(11.5, QFont::DemiBold), *textColor, pill()), 2);
    // Takes the presentation's title, not the shown one, because spokenLabel settles it itself.
    setAccessibleName(spokenLabel(presentation.title, m_state));
}
