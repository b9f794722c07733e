#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Views/Widgets/Theme.h"

#include <QCoroTask>
#include <QWidget>

class QToolButton;
class ThemedLabel;

// A wrapped plain text from outside (a brief, a note, a description) that lays out one step
// of a long text at a time (ShownText::stepLength characters): under a text longer than a
// step, "Show more · N chars" shows one step more each time, and once all of it shows the
// same place reads "Show less". A text that fits in one step shows as it is, with no toggle.
// The characters of a text longer than `countedAtOnce` are counted off the main thread: its
// toggle shows once they are.
class SteppedText : public QWidget {
    Q_OBJECT
public:
    static constexpr qsizetype countedAtOnce = 65536; // UTF-16 units

    SteppedText(const QFont& font, const ThemeColor& token, QWidget* parent = nullptr);

    void setText(const QString& text);
    // The label that shows the text (its font, colour and interaction are the caller's).
    ThemedLabel* label() const { return m_label; }
    // Shown only under a text longer than one step.
    QToolButton* moreToggle() const { return m_toggle; }
    int shownSteps() const;
    void showMore();
    void showLess();

protected:
    void changeEvent(QEvent* event) override;

private:
    void syncToggle();
    void tintToggle();
    static QCoro::Task<void> countApart(SteppedText* self, QString text, LatestWins::Ticket ticket);

    ThemedLabel* m_label = nullptr;
    QToolButton* m_toggle = nullptr;
    qsizetype m_count = -1; // the text's user-perceived characters, counted once it is cut
    LatestWins m_counting; // the count of the shown text made off the main thread
};
