#pragma once

#include <QPlainTextEdit>

// A multi-line text field with a rounded border and a placeholder that is as tall as its
// text, between a least and a most number of lines; past the most, the text scrolls inside.
// Tab moves the focus on, as in any form.
class GrowingTextField : public QPlainTextEdit {
    Q_OBJECT
public:
    GrowingTextField(const QString& placeholder, const QFont& font, int minLines, int maxLines,
                     QWidget* parent = nullptr);

    // Puts the text in when it differs, leaving the cursor alone otherwise.
    void setTextIfChanged(const QString& text);
    // The height for `lines` lines of the field's font, its frame and margins included.
    int heightForLines(int lines) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    int m_minLines;
    int m_maxLines;
};
