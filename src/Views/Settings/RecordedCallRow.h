#pragma once

#include "Models/Settings/VoiceCallRecord.h"
#include "Views/Widgets/Theme.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class SymbolView;

// One call in the recordings list, for reading only: a phone symbol (the talking one, in
// `success`, for a call going on), the title, the length and when it started; under them the
// snippet of what was said, whole, when there is one. A divider above it, but for the first.
class RecordedCallRow : public QWidget {
    Q_OBJECT
public:
    RecordedCallRow(const VoiceCallRecord& call, bool divided, QWidget* parent = nullptr);

    const VoiceCallRecord& call() const { return m_call; }
    bool isDivided() const { return m_divided; }

    // Only the status exactly "active" is a call going on.
    static bool isLive(const std::optional<QString>& status);
    static QString symbolName(const std::optional<QString>& status);
    static ThemeColor symbolColor(const std::optional<QString>& status);
    // "Call" for a call without a title; an empty title stays empty.
    static QString titleText(const std::optional<QString>& title);

    SymbolView* symbol() const { return m_symbol; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* durationLabel() const { return m_duration; }
    QLabel* timeLabel() const { return m_time; }
    // Null without a snippet.
    QLabel* snippetLabel() const { return m_snippet; }

private:
    VoiceCallRecord m_call;
    bool m_divided;
    SymbolView* m_symbol;
    QLabel* m_title;
    QLabel* m_duration;
    QLabel* m_time;
    QLabel* m_snippet = nullptr;
};
