#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class TeamMenuViewModel;

// The foot of a tool panel: the model's last success text in `green`, then its last
// failure text in `danger` (selectable, so it can be copied), each only when present;
// and, after a failed load, a "Retry" button. Empty when there is nothing to show.
class ToolStatusStrip : public QWidget {
    Q_OBJECT
public:
    static inline const QString retryText = QStringLiteral("Retry");

    explicit ToolStatusStrip(QWidget* parent = nullptr);

    void setTexts(const std::optional<QString>& notice, const std::optional<QString>& error, bool offerRetry);

    // The strip of a team panel, kept in step with the team's model. `offerRetry` tells
    // whether a failure is one that a retry can mend (a load that did not succeed);
    // "Retry" calls `retry`.
    static ToolStatusStrip* forTeam(TeamMenuViewModel& vm, std::function<bool()> offerRetry,
                                    std::function<void()> retry, QWidget* parent = nullptr);

    QLabel* noticeLabel() const { return m_notice; }
    QLabel* errorLabel() const { return m_error; }
    QAbstractButton* retryButton() const { return m_retry; }

Q_SIGNALS:
    void retryClicked();

private:
    QLabel* m_notice = nullptr;
    QLabel* m_error = nullptr;
    QAbstractButton* m_retry = nullptr;
};
