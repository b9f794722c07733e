#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;

// The worker builder's multi-line editor: a plain-text editor of a fixed height on a rounded
// surface outlined in the soft border, in the monospaced face for code and prompts or the
// proportional one for prose, with a faint placeholder shown only while it is empty (drawn
// by the editor, so it never takes the click that places the cursor).
class WorkerTextEditor : public QWidget {
    Q_OBJECT
public:
    WorkerTextEditor(int height, bool mono, const QString& placeholder, QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return m_editor; }
    QString text() const;
    // Replaces the text only when it differs, so the caret of an edit in progress stays.
    void setText(const QString& text);

Q_SIGNALS:
    // The owner changed the text (not setText).
    void edited(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();

    QPlainTextEdit* m_editor = nullptr;
    bool m_writing = false;
    bool m_applyingTheme = false;
};
