#pragma once

#include <QMessageBox>

class QLabel;

// Every confirmation and notice of the application: a message box whose title stands in
// the window's title bar and, in bold, at the top of the box, with the message below it
// and the buttons in their roles.
//
// Left to itself a message box is only as wide as its bold line, which leaves the window
// manager too little room for the title and folds the message into a narrow column. This
// box is at least `bodyWidth` wide, and wider when the title needs it in the title bar,
// never wider than the screen. A destructive action is drawn in the danger colour; no
// button is the default, so Return never confirms by accident; Escape is the cancel
// button. Texts are shown as plain text, never as markup.
class AlertBox : public QMessageBox {
    Q_OBJECT
public:
    // The narrowest box: a message of a few sentences takes three or four lines.
    static constexpr int bodyWidth = 440;
    // What the window frame takes beside the title in its title bar (its buttons, margins).
    static constexpr int titleBarAllowance = 120;

    AlertBox(Icon icon, const QString& title, const QString& message, QWidget* parent = nullptr);

    // Adds a button in its role: a destructive action is drawn destructive, a cancel
    // button answers Escape.
    QPushButton* addAction(const QString& text, ButtonRole role);
    // Replaces the message (also while the box is shown); the box keeps its width rule.
    void setMessage(const QString& message);
    QString message() const { return informativeText(); }

    // Whether `button` is drawn as a destructive action.
    static bool isDestructive(const QAbstractButton* button);

    // The width the box takes for its title and message.
    int fittingWidth() const;
    // How wide a window must be for the window manager to show `title` in its title bar,
    // for a window whose interface font is `font`.
    static int titleBarWidth(const QFont& font, const QString& title);
    // The bold line at the top and the message under it.
    QLabel* titleLabel() const;
    QLabel* messageLabel() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fit();
    void applyLook();
    bool m_fitting = false;
};
