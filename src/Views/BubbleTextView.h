#pragma once

#include "Views/Theme.h"

#include <QHash>
#include <QLabel>

// The text of the owner's bubble: the prepared text of a message, selectable, wrapped to
// the width it is given, with an optional extra space between its lines. It is drawn as
// plain text (escaped, so nothing in it becomes markup); the employee's replies draw
// rendered Markdown instead (MarkdownText).
//
// The transcript asks every row for its height at each layout, so heights are kept per
// width until the text or font changes.
class BubbleTextView : public QLabel {
    Q_OBJECT
public:
    explicit BubbleTextView(QWidget* parent = nullptr);

    void setContent(const QString& text);
    const QString& content() const { return m_content; }

    void setBodyFont(const QFont& font);
    // Points added between two lines (wrapped or broken), never under the last one.
    void setLineSpacing(qreal points);
    qreal lineSpacing() const { return m_lineSpacing; }
    void setColor(const ThemeColor& token);


    // As wide as its longest line (a short text makes a narrow bubble), as tall as that
    // width needs; a layout narrows it and asks heightForWidth.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // How many heights are remembered (tests).
    qsizetype cachedHeights() const { return m_heights.size(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColor();
    void applyText();

    QString m_content;
    ThemeColor m_color = Theme::textPrimary;
    qreal m_lineSpacing = 0;
    mutable QHash<int, int> m_heights;
    mutable int m_naturalWidth = -1; // -1: not measured since the text or font changed
};
