#pragma once

#include <QLineEdit>
#include <QList>
#include <QScrollArea>
#include <QString>

class AvatarView;
class ClampedLabel;
class CreateAgentViewModel;
class QGridLayout;
class SettingsBlock;
class TeamMemberRowView;
class ThemedLabel;
class WorkerScheduleBlock;

// The wizard's review: what is about to be hired, laid out as captioned cards in a grid of
// two columns (one below 696 points). For an employee: the name card with the avatar and
// the editable name, what it is about, its work contract, prompt, skills, knowledge, tools
// and, for a worker, its pipeline and schedule; for a team: the editable team name with the
// address it will get, its mission, how the pipeline works and its members. The flow's last
// failure stands as the grid's last cell. The two names are written straight into the flow;
// everything else is read-only.
class ReviewStepView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int maxColumnWidth = 920;
    static constexpr int minCellWidth = 340;
    static constexpr int columnGap = 16;
    static constexpr int rowGap = 18;
    static constexpr int maxLinkRows = 8;

    explicit ReviewStepView(CreateAgentViewModel& vm, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    // The blocks' captions in grid order ("" for the error line).
    QStringList captions() const;
    SettingsBlock* block(const QString& caption) const;
    int columnCount() const { return m_columns; }

    QLineEdit* nameField() const { return m_nameField; }
    QLineEdit* teamNameField() const { return m_teamNameField; }
    AvatarView* avatar() const { return m_avatar; }
    QString typeLine() const;
    // The type line as drawn: at most two lines, the second elided.
    QStringList typeLineShown() const;
    QString addressPreview() const;
    QString errorText() const;
    QList<TeamMemberRowView*> memberRows() const;
    WorkerScheduleBlock* scheduleBlock() const { return m_schedule; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void placeBlocks();
    void syncName();
    void syncTeamAddress();
    void syncError();
    void employeeBlocks();
    void teamBlocks();
    void addBlock(QWidget* block);

    CreateAgentViewModel& m_vm;
    QWidget* m_page = nullptr;
    ThemedLabel* m_title = nullptr;
    ThemedLabel* m_subtitle = nullptr;
    QGridLayout* m_grid = nullptr;
    QList<QWidget*> m_blocks;
    int m_columns = 0;
    QLineEdit* m_nameField = nullptr;
    QLineEdit* m_teamNameField = nullptr;
    AvatarView* m_avatar = nullptr;
    ClampedLabel* m_typeLine = nullptr;
    ThemedLabel* m_addressPreview = nullptr;
    ThemedLabel* m_error = nullptr;
    WorkerScheduleBlock* m_schedule = nullptr;
};
