#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class CardButton;
class QAbstractButton;
class QLabel;

// The failure under a step of the goal sheet: a warning sign and the text in the danger
// colour, selectable so it can be copied, and "Retry" at the end of the row, on a rounded
// danger surface. Hidden while there is no text.
class GoalErrorStrip : public QWidget {
    Q_OBJECT
public:
    explicit GoalErrorStrip(QWidget* parent = nullptr);

    // Shows `error`, or hides the strip when there is none.
    void setError(const std::optional<QString>& error);

    QLabel* errorLabel() const { return m_text; }
    QAbstractButton* retryButton() const;

Q_SIGNALS:
    void retryClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_text = nullptr;
    CardButton* m_retry = nullptr;
};
