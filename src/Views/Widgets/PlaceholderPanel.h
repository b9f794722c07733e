#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;
class TokenLabel;

// A plain panel for a screen that a later part of the application fills in: its title
// and a short line centred on the page colour (or on the home backdrop), with an optional
// "Close" button that runs the screen's close action. The named screens derive from it
// and keep the inputs the detail area hands them.
class PlaceholderPanel : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPanel(const QString& title, const QString& detail = {}, bool backdrop = false,
                              QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);
    void setDetail(const QString& detail);
    // Adds the "Close" button with its action.
    void setOnClose(std::function<void()> onClose);
    QPushButton* closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TokenLabel* m_title;
    TokenLabel* m_detail;
    QPushButton* m_close = nullptr;
    bool m_backdrop;
    std::function<void()> m_onClose;
};
