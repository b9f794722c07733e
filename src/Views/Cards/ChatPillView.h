#pragma once

#include "Views/Widgets/Theme.h"

#include <QWidget>

class CardText;
class ChatCardFrame;
class QHBoxLayout;

// A row of the transcript that holds one capsule, as wide as its content needs and never
// wider than the row, centred: a leading mark, a text that wraps (up to `maxLines` lines
// when set) and whatever the subclass adds after it. Padding 12 × 6, spacing 7.
class ChatPillView : public QWidget {
    Q_OBJECT
public:
    explicit ChatPillView(QWidget* parent = nullptr);

    ChatCardFrame* pill() const { return m_pill; }
    CardText* textLabel() const { return m_text; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    // Adds the leading mark, then the text; items added later to `row()` follow the text.
    void build(QWidget* mark, CardText* text, int maxLines = 0);
    QHBoxLayout* row() const { return m_row; }
    void resizeEvent(QResizeEvent* event) override;

private:
    int pillWidth(int available) const;

    ChatCardFrame* m_pill = nullptr;
    QHBoxLayout* m_row = nullptr;
    CardText* m_text = nullptr;
    int m_maxLines = 0;
};
