#pragma once

#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;

// The foot of a tool panel: the model's last success text in `green`, then its last
// failure text in `danger` (selectable, so it can be copied), each only when present;
// and, after a failed load, a "Retry" button. Empty when there is nothing to show.
class ToolStatusStrip : public QWidget {
    Q_OBJECT
public:
    static inline const QString retryText = QStringLiteral("Retry");

    explicit ToolStatusStrip(QWidget* parent = nullptr);

    void setTexts(const std::optional<QString>& notice, const std::optional<QString>& error, bool offerRetry);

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
