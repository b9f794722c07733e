#pragma once

#include <QString>
#include <QWidget>

class QVBoxLayout;

// A card of a project's overview: a title row (symbol and title) above its content, 12
// points apart, 18 points inside a raised, outlined rounded rectangle with a faint shadow,
// taking the full width it is given.
class ProjectDashboardCard : public QWidget {
    Q_OBJECT
public:
    ProjectDashboardCard(const QString& title, const QString& symbol, QWidget* parent = nullptr);

    void addContent(QWidget* content);
    QString title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QVBoxLayout* m_column = nullptr;
};
