#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;
class StrategyTextButton;

// A collapsible section: its title in Inter 11.5 medium in the link colour, pressed to show or
// hide what is under it, 6 points below the title. The content is made when it first opens.
class StrategyDisclosure : public QWidget {
    Q_OBJECT
public:
    StrategyDisclosure(const QString& title, std::function<QWidget*()> makeContent, QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    StrategyTextButton* toggle() const { return m_toggle; }
    // The content, once made.
    QWidget* content() const { return m_content; }

Q_SIGNALS:
    // The owner pressed the title.
    void toggled(bool expanded);

private:
    StrategyTextButton* m_toggle;
    QVBoxLayout* m_column;
    std::function<QWidget*()> m_makeContent;
    QWidget* m_content = nullptr;
    bool m_expanded = false;
};
