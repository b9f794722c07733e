#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class CreateAgentViewModel;
class QAbstractButton;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class ThemedLabel;

// The creation wizard's clarify step: the group of the service's questions on screen, under
// the group's title and the line below it, one card per question with its number, its
// options as tiles in a grid of adaptive columns and a field for an own answer, and the
// flow's error under the cards. It scrolls when the cards are taller than the window.
//
// Every pick and every edit goes straight to the flow, which keeps the answers and decides
// what they mean; the step draws what the flow holds. Moving between groups and sending are
// the footer's.
class ClarifyStepView : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxColumnWidth = 640;
    static constexpr int minTileWidth = 205;
    static constexpr int tileSpacing = 8;
    static inline const QString answerPlaceholder = QStringLiteral("Or type your own answer\u2026");
    static inline const QString multipleChoiceNote = QStringLiteral("Choose one or more");

    explicit ClarifyStepView(CreateAgentViewModel& vm, QWidget* parent = nullptr);
    ~ClarifyStepView() override;

    // How many columns of tiles a grid `width` points wide holds: as many at least 205 wide
    // (8 apart) as fit, and at least one.
    static int columnCount(int width);

    QString title() const;
    QString subtitle() const;
    // The error line's text; empty while it is hidden.
    QString errorText() const;

    // The cards of the group on screen, in order.
    int cardCount() const;
    // The number in the card's badge (from 1 in every group).
    QString cardNumber(int card) const;
    QString cardQuestion(int card) const;
    bool showsMultipleChoiceNote(int card) const;
    // The card's option tiles: the button's text is the option's choice text and its
    // tooltip the option's hint.
    QList<QAbstractButton*> optionTiles(int card) const;
    QLineEdit* answerField(int card) const;
    QScrollArea* scrollArea() const { return m_scroll; }

private:
    class Card;

    void rebuildCards();
    void syncHeader();
    void syncAnswers();
    void syncError();

    CreateAgentViewModel& m_vm;
    QScrollArea* m_scroll = nullptr;
    ThemedLabel* m_title = nullptr;
    ThemedLabel* m_subtitle = nullptr;
    QVBoxLayout* m_cardColumn = nullptr;
    QList<Card*> m_cards;
    QWidget* m_errorLine = nullptr;
    ThemedLabel* m_errorText = nullptr;
};
