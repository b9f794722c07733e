#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The small text-entry dialogs of the sidebar ("Rename chat", "Rename project", "Rename
// teammate", "New teammate — …") and of other lists ("Rename file"): a title, an optional message, one text field with its
// placeholder, and "Cancel" beside the confirming button. Only a dialog made with
// `returnConfirms` confirms on the Return key; the others mark no default button. Escape
// and closing the window count as "Cancel". The dialog is wide enough for its title in the
// window's title bar.
class SidebarPromptDialog : public QDialog {
    Q_OBJECT
public:
    // The narrowest the dialog gets; a long title widens it.
    static constexpr int minimumDialogWidth = 340;

    SidebarPromptDialog(const QString& title, const QString& message, const QString& placeholder,
                        const QString& text, const QString& confirmTitle, bool returnConfirms,
                        QWidget* parent = nullptr);

    QString text() const;
    QLineEdit* field() const { return m_field; }
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }
    QString titleText() const;
    QString messageText() const;

Q_SIGNALS:
    void textEdited(const QString& text);
    void confirmed();
    void cancelled();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    QLabel* m_message;
    QLineEdit* m_field;
    QPushButton* m_confirm;
    QPushButton* m_cancel;
};
