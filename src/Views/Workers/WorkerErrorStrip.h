#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

// The worker builder's failure line: the text in the danger colour, semibold and
// selectable for copying, on a rounded danger surface across the width. Hidden while there
// is no text.
class WorkerErrorStrip : public QWidget {
    Q_OBJECT
public:
    explicit WorkerErrorStrip(QWidget* parent = nullptr);

    void setError(const std::optional<QString>& error);
    QLabel* label() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_text = nullptr;
};
