#pragma once

#include <QWidget>

class ProjectDetailModel;
class QHBoxLayout;
class QVBoxLayout;
class TokenLabel;

// The top of a project's screen: which project is open. A folder badge, the project's name
// (the sidebar's copy when it knows one), "Archived" for an archived project, and the line
// "Shared context, employees and work". While the main window's sidebar is folded away it
// starts further in, clear of the window's floating controls, and may run wider.
class ProjectHeaderView : public QWidget {
    Q_OBJECT
public:
    static inline const QString subtitleText = QStringLiteral("Shared context, employees and work");
    static constexpr int collapsedLeading = 172;
    static constexpr int leading = 24;
    static constexpr int trailing = 24;
    static constexpr int collapsedMaxWidth = 1240;
    static constexpr int maxWidth = 1120;

    explicit ProjectHeaderView(ProjectDetailModel& model, QWidget* parent = nullptr);

    TokenLabel* nameLabel() const { return m_name; }
    QWidget* archivedPill() const { return m_archived; }
    // Where the identity block starts and how wide the header may run, by the sidebar's state.
    QRect blockArea() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();
    void place();

    ProjectDetailModel& m_model;
    QVBoxLayout* m_column = nullptr;
    TokenLabel* m_name = nullptr;
    QWidget* m_archived = nullptr;
};
