#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Agents/ChatBackend.h"
#include "Services/Goals/GoalService.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

struct ChatContext;

// The suggested prompts above a chat's composer: asked of the service (with the context
// hash of the last answer, so that an unchanged context answers "unchanged"), refreshed
// after a turn, cleaned up into short distinct chips, and built in (in sixteen languages)
// for when the service offers none. Loading never fails and never empties the row: a
// failure or an empty answer leaves the chips shown, or fills an empty row with the
// built-in ones. Main thread only.
class ChatSuggestions : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList chips READ chips NOTIFY chipsChanged)
public:
    using LanguagesFunction = std::function<QStringList()>;

    static constexpr int maxChips = 8;
    static constexpr int maxLength = 48;
    // A turn's end asks for fresh suggestions this long after it.
    static constexpr int refreshDelayMs = 1200;

    // `preferredLanguages`: the system's languages, most preferred first (absent:
    // QLocale::uiLanguages).
    // The goals the suggestions read.
    struct Services {
        GoalService goals;
    };

    ChatSuggestions(const ChatContext& context, LanguagesFunction preferredLanguages, Services services,
                    QObject* parent = nullptr);
    ~ChatSuggestions() override;

    const QStringList& chips() const { return m_chips; }
    // A load has been asked for (the composer asks once, when it first shows).
    bool requested() const { return m_requested; }

    // Asks the service for suggested prompts; the answer to a load a newer one superseded
    // is dropped.
    QCoro::Task<void> load();
    // (Re)schedules one load after the delay; a chat's `stop` leaves it running.
    void scheduleRefresh(int afterMilliseconds);

    // The language the suggestions are asked in: an employee's own response language
    // (lower-cased) unless it is "mixed"; otherwise the first preferred language's first
    // two letters ("en" when there is none).
    static QString language(const ChatBackend& backend, const QStringList& preferredLanguages);
    // Short, distinct chips: white space runs made one space, a short "label — " lead
    // dropped, cut at a word to 48 characters, at least 4 characters, case-insensitively
    // unique, at most 8.
    static QStringList normalize(const QStringList& suggestions);
    // The built-in chips in the language (English when it has none), the fourth one
    // replaced for a team chat.
    static QStringList fallback(const QString& language, bool team);

Q_SIGNALS:
    void chipsChanged();

private:
    QCoro::Task<void> runRefresh(std::chrono::milliseconds delay, CancellationToken token);
    void setChips(QStringList chips);
    QStringList preferredLanguages() const;

    Lifetime m_lifetime;
    const ChatContext& m_context;
    LanguagesFunction m_preferredLanguages;
    GoalService m_goals;
    QStringList m_chips;
    std::optional<QString> m_contextHash;
    bool m_requested = false;
    LatestWins m_load{QStringLiteral("chat suggestions")};
    CancellationSource m_refreshRun;
};
