#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class CardButton;
class ThemedLabel;

// Why a section's read failed, in the danger colour, with a Retry that repeats that read.
// Hidden while there is no text.
class SectionFailureRow : public QWidget {
    Q_OBJECT
public:
    explicit SectionFailureRow(std::function<void()> retry, QWidget* parent = nullptr);
    void setFailure(const QString& text);
    ThemedLabel* text() const { return m_text; }
    CardButton* retryButton() const { return m_retry; }

private:
    ThemedLabel* m_text = nullptr;
    CardButton* m_retry = nullptr;
};
