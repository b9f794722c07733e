#pragma once

#include <QPlainTextEdit>

#include <functional>

class QKeyEvent;

// A growing text field: the message composers' (the chat's and the new chat's), the
// brief editor's and the goal sheet's. Plain text without a frame on what holds it,
// wrapping at the field's width, as tall as its lines between `minLines` and `maxLines`;
// longer text scrolls inside the field on the application's thin scroll bar. It never scrolls sideways.
//
// Keys. Shift+Return (whatever other modifiers are held) breaks the line at the caret.
// Return without Shift is offered to the composer's submit rule: when the rule takes the
// text the key is consumed, otherwise the field breaks the line as usual. Tab moves the
// focus on.
class ComposerField : public QPlainTextEdit {
    Q_OBJECT
public:
    // True when the composer took the text (it sends); false leaves Return to the field.
    using Submit = std::function<bool()>;

    ComposerField(int minLines, int maxLines, QWidget* parent = nullptr);

    void setSubmit(Submit submit);
    // The key rule above; true when the key was consumed.
    bool handleKey(QKeyEvent* event);

    int minLines() const { return m_minLines; }
    int maxLines() const { return m_maxLines; }
    // The lines the text takes at the field's width (at least one).
    int textLines() const;
    // The field's height when it shows `lines` lines of its font, none of them cut.
    int heightForLines(int lines) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fit();
    void applyTheme();

    int m_minLines;
    int m_maxLines;
    Submit m_submit;
    bool m_applyingTheme = false;
};
