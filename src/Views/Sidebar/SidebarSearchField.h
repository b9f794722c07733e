#pragma once

#include <QWidget>

class QLineEdit;
class SymbolButton;
class SymbolView;

// The rounded search box above the sidebar's lists: a magnifying glass, a borderless
// text field with the placeholder "Search" and, while the text is not empty, a clear
// button that empties it without moving the keyboard focus. 30 points high.
class SidebarSearchField : public QWidget {
    Q_OBJECT
public:
    explicit SidebarSearchField(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QLineEdit* lineEdit() const { return m_edit; }
    SymbolButton* clearButton() const { return m_clear; }
    // Gives the text field the keyboard focus.
    void focusField();

    QSize sizeHint() const override;

Q_SIGNALS:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyPalette();

    SymbolView* m_glass;
    QLineEdit* m_edit;
    SymbolButton* m_clear;
};
