#pragma once

#include <QString>
#include <QWidget>

class QVBoxLayout;

// A card of the Knowledge tab: a title with its symbol in semibold 13 above the card's
// content, 10 points apart, 16 points inside the elevated, outlined rounded rectangle of the
// project's cards, taking the full width it is given, its content at the leading edge.
class ProjectKnowledgeCard : public QWidget {
    Q_OBJECT
public:
    ProjectKnowledgeCard(const QString& title, const QString& symbol, QWidget* parent = nullptr);

    void addContent(QWidget* content);
    void addContent(QLayout* content);
    QString title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QVBoxLayout* m_column = nullptr;
};
