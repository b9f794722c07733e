#pragma once

#include "Views/Widgets/ChatCardFrame.h"

#include <QString>

class CardText;
class QHBoxLayout;
class QVBoxLayout;

// What the three owner-memory cards share: the card itself (elevated fill, outline, radius
// 14, 13 points of padding, 9 between elements), the header row of a symbol and a title,
// the error line and the settled line. A card's state (busy, settled, error) is its own;
// it never changes the message.
class OwnerMemoryCardBase : public ChatCardFrame {
    Q_OBJECT
public:
    explicit OwnerMemoryCardBase(QWidget* parent = nullptr);

    // The text on the error line; empty while the line is hidden.
    QString errorText() const;
    // The settled line's text; empty while the card is not settled.
    QString settledText() const;

protected:
    // Adds the header row: `symbol` in `tint`, then `title`. The row's layout, for more items.
    QHBoxLayout* addHeader(const QString& symbol, const ThemeColor& tint, const QString& title);
    QVBoxLayout* column() const { return m_column; }
    // Adds the error line where the card's content ends (hidden until there is an error).
    void addErrorLine();
    void setError(const QString& text);
    // A settled line ("Inter" 11 medium, faint) for the card's footer.
    CardText* makeSettledLine(const QString& text);
    void relayout();

private:
    QVBoxLayout* m_column = nullptr;
    CardText* m_error = nullptr;
};
