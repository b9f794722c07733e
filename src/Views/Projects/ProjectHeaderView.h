#pragma once

#include <QList>
#include <QVariantAnimation>
#include <QWidget>

class ProjectActionsRow;
class ProjectDetailModel;
class ProjectMetricPillView;
class QBoxLayout;
class QSpacerItem;
class QVBoxLayout;
class TokenLabel;

// The top of a project's screen: which project is open and how it stands. The title row
// holds the identity (a folder badge, the project's name — the sidebar's copy when it knows
// one —, "Archived" for an archived project, and "Shared context, employees and work") and
// the actions row, side by side when both fit with room between them, else the actions
// under the name. Below, the metrics strip: people, open tasks and goals, what needs the
// owner, and the month's spend, in capsules that wrap onto further rows.
//
// While the main window's sidebar is folded away the header starts further in, clear of the
// window's floating controls, and may run wider; a change of the sidebar moves it there over
// 0.2 s (at once with reduced motion, or while the header is not on screen).
class ProjectHeaderView : public QWidget {
    Q_OBJECT
public:
    static inline const QString subtitleText = QStringLiteral("Shared context, employees and work");
    static constexpr int collapsedLeading = 172;
    static constexpr int leading = 24;
    static constexpr int trailing = 24;
    static constexpr int collapsedMaxWidth = 1240;
    static constexpr int maxWidth = 1120;
    static constexpr int top = 18;
    static constexpr int bottom = 12;
    // The least room between the identity and the actions in the wide form.
    static constexpr int actionsGap = 24;
    static constexpr int insetAnimationMs = 200;

    explicit ProjectHeaderView(ProjectDetailModel& model, QWidget* parent = nullptr);

    TokenLabel* nameLabel() const { return m_name; }
    QWidget* archivedPill() const { return m_archived; }
    QWidget* identity() const { return m_identity; }
    ProjectActionsRow* actions() const { return m_actions; }
    QWidget* metricsStrip() const { return m_strip; }
    const QList<ProjectMetricPillView*>& metricPills() const { return m_pills; }
    // The actions stand beside the identity (else under it).
    bool isWide() const;
    // Where the header's content starts and how wide it may run, by the sidebar's state (in
    // between while the change animates).
    QRect blockArea() const;
    // 1 with the sidebar folded away, 0 with it shown; in between while it animates.
    qreal collapsedShare() const { return m_collapsed; }
    bool isAnimating() const { return m_inset.state() == QAbstractAnimation::Running; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();
    void syncMetrics();
    void sidebarChanged();
    void place();
    void setWide(bool wide);

    ProjectDetailModel& m_model;
    QVBoxLayout* m_column = nullptr;
    QBoxLayout* m_titleRow = nullptr;
    QSpacerItem* m_gap = nullptr;
    QWidget* m_identity = nullptr;
    TokenLabel* m_name = nullptr;
    QWidget* m_archived = nullptr;
    ProjectActionsRow* m_actions = nullptr;
    QWidget* m_strip = nullptr;
    QList<ProjectMetricPillView*> m_pills;
    qreal m_collapsed = 0;
    QVariantAnimation m_inset;
};
