#pragma once

#include <QString>
#include <QWidget>

class QVBoxLayout;

// A card of a project's overview: a title row (symbol and title) above its content, 12
// points apart, 18 points inside a raised, outlined rounded rectangle with a faint shadow,
// taking the full width it is given. The card draws its own shadow, cached for its size, in
// the room it keeps below its frame: a card redrawn as its content changes blurs nothing anew.
class ProjectDashboardCard : public QWidget {
    Q_OBJECT
public:
    // How far below the frame the shadow reaches (its blur radius and offset).
    static constexpr int shadowReach = 12;

    ProjectDashboardCard(const QString& title, const QString& symbol, QWidget* parent = nullptr);

    void addContent(QWidget* content);
    // What holds the content, under the title row.
    QVBoxLayout* contentLayout() const { return m_content; }
    QString title() const { return m_title; }
    // The frame, without the shadow's room below it.
    QRect frameRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QVBoxLayout* m_column = nullptr;
    QVBoxLayout* m_content = nullptr;
};
