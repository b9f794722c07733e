#pragma once

#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/WrappedText.h"

#include <QFont>
#include <QHash>
#include <QStringList>

#include <optional>

// Plain text that wraps over at most `maxLines` lines, the last one cut with an ellipsis
// when more would follow. It asks for the width of its text on one line but shrinks to a
// few characters, so a long text never widens what holds it. It measures and lays out only
// what its lines can show of a long text (ShownText), and keeps what it measured, for the last
// few widths asked, until its text or font changes: a layout pass that asks again costs
// nothing, and it paints a left-to-right text from its lines as they were shaped, so a repaint
// shapes nothing.
class ClampedLabel : public ThemedLabel {
    Q_OBJECT
public:
    ClampedLabel(const QString& text, const QFont& font, const ThemeColor& token, int maxLines,
                 QWidget* parent = nullptr);

    // The text's first `maxLines` lines at `width`, the last one elided when more would
    // follow; a line break in the text counts as a blank.
    static QStringList lines(const QString& text, const QFont& font, int width, int maxLines);
    // The lines as drawn at the label's width.
    QStringList shownLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The width of the text on one line (of what one line lays out).
    int oneLineWidth() const;
    // The lines at an inner width, measured once for the text and font they were made of.
    const WrappedText& linesAt(int width) const;
    // Forgets what was measured when the text or font is no longer what it was measured for.
    void checkMeasures() const;

    int m_maxLines;
    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable std::optional<int> m_oneLine;
    mutable QHash<int, WrappedText> m_lines;
};
