#pragma once

#include "Models/Cards/MessagePresentation.h"
#include "Views/Cards/ChatPillView.h"

class ActivitySpinner;
class SymbolView;

// The pill of one step of an employee's work: a spinner and the running title while the
// step runs, a check mark and the finished title once it is done, a warning sign when it
// failed. `settled` says the turn is over, so a step still marked running is finished.
class ChatProgressView : public ChatPillView {
    Q_OBJECT
public:
    enum class State { active, failed, done };

    ChatProgressView(const MessagePresentation& presentation, bool settled, QWidget* parent = nullptr);

    // Active: "running" and not settled; failed: "failed" or "error" (exact); else done.
    static State stateOf(const QString& status, bool settled);
    // The title as shown: unchanged while active, else in its finished form.
    static QString shownTitle(const QString& title, State state);
    // "In progress: …", "Failed: …" or "Done: …".
    static QString spokenLabel(const QString& title, State state);

    State state() const { return m_state; }
    ActivitySpinner* spinner() const { return m_spinner; }
    SymbolView* mark() const { return m_mark; }

private:
    State m_state;
    ActivitySpinner* m_spinner = nullptr;
    SymbolView* m_mark = nullptr;
};
