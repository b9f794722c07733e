#pragma once

#include <QWidget>

class SymbolView;
class ThemedLineEdit;

// The browser's address field: the page's lock or globe before the text, on a rounded
// box outlined in the accent colour while the text holds the focus.
class BrowserAddressField : public QWidget {
    Q_OBJECT
public:
    explicit BrowserAddressField(QWidget* parent = nullptr);

    ThemedLineEdit* edit() const { return m_edit; }
    SymbolView* icon() const { return m_icon; }
    // Whether the owner is typing here: the text is the window's focus, whether or not
    // the window itself is active.
    bool isFocused() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SymbolView* m_icon;
    ThemedLineEdit* m_edit;
};
