#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;
class TeamMenuViewModel;
class ToolStatusStrip;

// The "Coordination" popover of a team chat: who reviews the team's final work and how
// many teammate-to-teammate hand-offs one task may take. A choice is saved the moment it
// is made; each picker keeps showing the model's value, so after a failed save it falls
// back to the stored choice. The pickers stay disabled until the team settings have
// loaded and while a save runs; a failed load offers "Retry".
class TeamCoordinationPanel : public QWidget {
    Q_OBJECT
public:
    static inline const QString automaticReviewerText = QStringLiteral("Team model \u00B7 automatic");

    // The hand-off depths offered, in menu order (0 is automatic).
    static const QList<qint64>& depthChoices();
    // "Auto · 8 hops" for 0, else "16 hops".
    static QString depthLabel(qint64 depth);

    explicit TeamCoordinationPanel(TeamMenuViewModel& vm, QWidget* parent = nullptr);

    QComboBox* reviewerPicker() const { return m_reviewer; }
    QComboBox* depthPicker() const { return m_depth; }
    ToolStatusStrip* statusStrip() const { return m_strip; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sync();
    void syncRoster();

    TeamMenuViewModel& m_vm;
    QComboBox* m_reviewer = nullptr;
    QComboBox* m_depth = nullptr;
    ToolStatusStrip* m_strip = nullptr;
    bool m_started = false;
};
