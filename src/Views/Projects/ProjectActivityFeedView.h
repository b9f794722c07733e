#pragma once

#include "Models/Projects/ProjectEvent.h"

#include <QList>
#include <QString>
#include <QWidget>

class CardButton;
class ProjectActivityFeedModel;
class ProjectEventRows;
class ThemedLabel;

// What a project's activity card holds: a line saying nothing has happened yet, or the
// events newest first, and "Show earlier" while older events exist. The button stands
// disabled while the feed loads.
class ProjectActivityFeedView : public QWidget {
    Q_OBJECT
public:
    static inline const QString emptyText =
        QStringLiteral("Nothing yet \u2014 adding people, dropping in materials and writing down facts all show up here.");
    static inline const QString showEarlierText = QStringLiteral("Show earlier");

    explicit ProjectActivityFeedView(ProjectActivityFeedModel& feed, QWidget* parent = nullptr);

    ThemedLabel* placeholder() const { return m_placeholder; }
    ProjectEventRows* rows() const { return m_rows; }
    CardButton* showEarlierButton() const { return m_showEarlier; }

private:
    void sync();

    ProjectActivityFeedModel& m_feed;
    QList<ProjectEvent> m_shown;
    ThemedLabel* m_placeholder = nullptr;
    ProjectEventRows* m_rows = nullptr;
    CardButton* m_showEarlier = nullptr;
};
