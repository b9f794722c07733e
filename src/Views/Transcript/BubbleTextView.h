#pragma once

#include "Views/Widgets/Theme.h"

#include <QHash>
#include <QString>
#include <QTextDocument>
#include <QWidget>

#include <memory>

// The text of the owner's bubble: the prepared text of a message, selectable with the
// mouse (a drag, a double click for a word) and copied as plain text (Ctrl+C), wrapped at
// word boundaries to the width it is given, with an optional extra space between its lines.
// It is drawn as plain text: nothing in it becomes markup; the employee's replies draw
// rendered Markdown instead (MarkdownText).
//
// The text is one document, built when the text, font or spacing changes and laid out
// only when the width it is asked about or painted at changes; its lines keep their shaped
// glyphs, so a paint draws what the last layout made. Heights are kept per width until
// the text, font or spacing changes, so a transcript asking every row at each layout
// lays nothing out again.
class BubbleTextView : public QWidget {
    Q_OBJECT
public:
    explicit BubbleTextView(QWidget* parent = nullptr);
    ~BubbleTextView() override;

    void setContent(const QString& text);
    const QString& content() const { return m_content; }

    void setBodyFont(const QFont& font);
    // Points added between two lines (wrapped or broken), never under the last one.
    void setLineSpacing(qreal points);
    qreal lineSpacing() const { return m_lineSpacing; }
    void setColor(const ThemeColor& token);

    // Selection, in characters of the text.
    void setSelection(int start, int length);
    bool hasSelectedText() const { return m_anchor != m_position; }
    // The selected text, line feeds as written.
    QString selectedText() const;
    // Puts the selected text on the clipboard (nothing when nothing is selected).
    void copy() const;

    // As wide as its longest line (a short text makes a narrow bubble), as tall as that
    // width needs; a layout narrows it and asks heightForWidth.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // How many heights are remembered, and how many times the text was laid out (tests).
    qsizetype cachedHeights() const { return m_heights.size(); }
    int layoutCount() const { return m_layouts; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyColor();
    void rebuild();
    // The document laid out at the width (laid out again only when the width changed).
    QTextDocument& laidOut(int width) const;
    int positionAt(const QPoint& point) const;
    void select(int anchor, int position);

    QString m_content;
    ThemeColor m_color = Theme::textPrimary;
    qreal m_lineSpacing = 0;
    std::unique_ptr<QTextDocument> m_doc;
    mutable int m_docWidth = -1; // the width the document is laid out at; -1 before its first layout
    mutable int m_layouts = 0;
    mutable QHash<int, int> m_heights;
    mutable int m_naturalWidth = -1; // -1: not measured since the text or font changed
    int m_anchor = 0;
    int m_position = 0;
    bool m_selecting = false;
};
