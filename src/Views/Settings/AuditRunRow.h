#pragma once

#include "Models/Workers/WorkflowRun.h"
#include "Views/Widgets/Theme.h"

#include <QString>
#include <QWidget>

#include <optional>

class ColorDot;
class QLabel;

// One run in the audit log, for reading only: a 7-point dot in the status's colour, the status
// capitalised word by word over the run's error (two lines at most) or else its trigger, and
// at the end the time it finished, else started, else was created. A divider above it, but
// for the first.
class AuditRunRow : public QWidget {
    Q_OBJECT
public:
    // The second line: the error when there is one, else the trigger.
    struct Detail {
        QString text;
        bool isError = false;
        bool operator==(const Detail&) const = default;
    };

    static constexpr int errorLines = 2;

    AuditRunRow(const WorkflowRun& run, bool divided, QWidget* parent = nullptr);

    const WorkflowRun& run() const { return m_run; }
    bool isDivided() const { return m_divided; }

    // The dot's colour: success, failure and waiting words (exactly as written, case too),
    // faint for any other and for none.
    static ThemeColor dotColor(const std::optional<QString>& status);
    // Every word with its first letter upper case and the rest lower case; "Unknown" for none.
    static QString statusText(const std::optional<QString>& status);
    // A non-empty error, else a non-empty trigger with its underscores as spaces, else none.
    static std::optional<Detail> detail(const WorkflowRun& run);
    // The short date of when it finished, else started, else was created ("—" for none).
    static QString timeText(const WorkflowRun& run);

    ThemeColor shownDotColor() const { return m_dotColor; }
    QLabel* statusLabel() const { return m_status; }
    // Null without a second line.
    QLabel* detailLabel() const { return m_detail; }
    QLabel* timeLabel() const { return m_time; }

private:
    WorkflowRun m_run;
    bool m_divided;
    ThemeColor m_dotColor;
    QLabel* m_status;
    QLabel* m_detail = nullptr;
    QLabel* m_time;
};
