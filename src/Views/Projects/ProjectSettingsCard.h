#pragma once

#include <QString>
#include <QWidget>

class QLayout;
class QVBoxLayout;
class SymbolLabel;

// The frame of every card of a project's Settings tab: the card's title with its symbol above
// its content, 10 points apart, 16 points inside a rounded rectangle filled with the elevated
// surface and outlined in the border colour, the full width the tab offers.
class ProjectSettingsCard : public QWidget {
    Q_OBJECT
public:
    ProjectSettingsCard(const QString& symbol, const QString& title, QWidget* parent = nullptr);

    void addContent(QWidget* content);
    void addContent(QLayout* content);
    SymbolLabel* header() const { return m_header; }
    QString title() const;
    void setTitle(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SymbolLabel* m_header = nullptr;
    QVBoxLayout* m_column = nullptr;
};
