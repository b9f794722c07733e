/*
 * Shows the task board: notices, a row for adding a card, and the cards in a windowed column. What
 * the user enters goes to m_board, and the sync methods read it back: changed refreshes the add
 * row, changingChanged the cards, and projectChanged both of them and the picker. m_tasks is the
 * list the column's callbacks index into, so it is replaced before the column hears of a change.
 */
#include "Views/Projects/ProjectTaskBoardView.h"

#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectTaskBoardModel.h"
#include "Views/Projects/ProjectTaskRow.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/RowIdentities.h"
#include "Views/Widgets/SectionFailureRow.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int pickerWidth = 150;

// The new card's text on its rounded surface.
class DraftSurface : public QWidget {
public:
    explicit DraftSurface(QWidget* field)
    {
        auto* box = new QHBoxLayout(this);
        box->setContentsMargins(8, 8, 8, 8);
        // The layout makes the field a child of this surface, which then owns it.
        box->addWidget(field);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(path, Theme::surface.on(this));
    }
};

} // namespace

ProjectTaskBoardView::ProjectTaskBoardView(ProjectDetailModel& screen, QWidget* parent)
    : QWidget(parent), m_screen(screen), m_board(screen.taskBoard())
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* notice = new ThemedLabel(ProjectTaskBoardModel::notice, AppFonts::inter(11), Theme::textFaint);
    notice->setWordWrap(true);
    column->addWidget(notice);

    m_archived = new SymbolLabel(QStringLiteral("archivebox"), ProjectTaskBoardModel::archivedNotice,
                                 AppFonts::inter(11.5), Theme::textSecondary, true);
    column->addWidget(m_archived);

    m_addRow = new QWidget;
    auto* add = new QHBoxLayout(m_addRow);
    add->setContentsMargins(0, 0, 0, 0);
    add->setSpacing(8);
    m_draft = new ThemedLineEdit(QStringLiteral("What needs doing?"), AppFonts::inter(12));
    // The text takes the width that the fixed picker and the button leave.
    add->addWidget(new DraftSurface(m_draft), 1);
    m_picker = new QComboBox;
    m_picker->setFont(AppFonts::inter(12));
    m_picker->setFixedWidth(pickerWidth);
    add->addWidget(m_picker);
    m_add = new CardButton(QStringLiteral("Add"), CardButton::Look::borderless, Theme::green);
    m_add->setFont(AppFonts::inter(12));
    m_add->setCursor(Qt::PointingHandCursor);
    add->addWidget(m_add);
    column->addWidget(m_addRow);

    m_empty = new ThemedLabel(ProjectTaskBoardModel::emptyText, AppFonts::inter(12), Theme::textFaint);
    column->addWidget(m_empty);
    m_failure = new SectionFailureRow([this] { auto retrying = m_screen.retryLoad(ProjectDetailModel::Part::tasks); });
    column->addWidget(m_failure);
    WindowedColumn::Source rows;
    // The index counts into m_tasks, not into the board's present list, so the two may differ
    // until the next sync without a row being made for the wrong card.
    rows.make = [this](qsizetype index) -> QWidget* { return new ProjectTaskRow(m_tasks.at(index), m_board); };
    rows.current = [this](const QWidget* row, qsizetype index) {
        // A row is current while the inputs it was built from equal those the board gives for its
        // card now. The cast holds because rows.make creates no other kind of widget.
        return static_cast<const ProjectTaskRow*>(row)->inputs() == m_board.rowInputs(m_tasks.at(index));
    };
    m_rowsColumn = new WindowedColumn(std::move(rows));
    column->addWidget(m_rowsColumn);

    // textEdited comes from the user's edits and not from setText(), so syncAddRow() can write the
    // field without calling setDraft() again.
    connect(m_draft, &QLineEdit::textEdited, &m_board, &ProjectTaskBoardModel::setDraft);
    // Return adds nothing: only the button does.
    connect(m_picker, &QComboBox::activated, this,
            [this](int index) { m_board.setAssignee(m_picker->itemData(index).toString()); });
    connect(m_add, &QAbstractButton::clicked, this, [this] { auto adding = m_board.addTask(); });
    connect(&m_board, &ProjectTaskBoardModel::changed, this, &ProjectTaskBoardView::syncAddRow);
    connect(&m_board, &ProjectTaskBoardModel::changingChanged, this, &ProjectTaskBoardView::syncRows);
    connect(&m_screen, &ProjectDetailModel::tasksChanged, this, [this](const KeyedListChange& change) {
        // A whole change may add, remove or move cards, so the column gets the full list of rows
        // anew.
        if (change.whole) {
            syncRows();
            return;
        }
        // The same cards in the same places: only the rows of the cards replaced are read again.
        m_tasks = m_board.tasks();
        // m_tasks has to be the new list by now, since the callbacks read the changed cards from
        // it.
        m_rowsColumn->rowsChanged(change.rows);
    });
    connect(&m_screen, &ProjectDetailModel::projectChanged, this, [this] {
        syncAddRow();
        syncPicker();
        syncRows();
    });
    syncAddRow();
    syncPicker();
    syncRows();
}

void ProjectTaskBoardView::syncAddRow()
{
    // An archived board shows its notice in place of the add row.
    const bool archived = m_board.isArchived();
    m_archived->setVisible(archived);
    m_addRow->setVisible(!archived);
    // setText() moves the cursor to the end, so writing back an unchanged draft would throw the
    // user out of the middle of the text at each key.
    if (m_draft->text() != m_board.draft())
        m_draft->setText(m_board.draft());
    m_add->setEnabled(m_board.canAdd());
}

// Builds the list of choices wanted, turns the picker's entries into it with as few edits as it
// can by position, then selects the board's assignee again.
void ProjectTaskBoardView::syncPicker()
{
    // The choice stays as made, also when its participant has left.
    const QString chosen = m_board.assignee();
    // The first entry has an empty value and means no assignee, so an empty choice counts as
    // listed from the start.
    QList<ProjectAssigneeOption> items{{QString(), ProjectTaskBoardModel::unassignedText}};
    bool listed = chosen.isEmpty();
    for (const ProjectAssigneeOption& option : m_board.assigneeOptions()) {
        items.append(option);
        listed = listed || option.value == chosen;
    }
    // An assignee missing from the options gets an entry of its own, with the stored value as its
    // label; without it the search below would find nothing and clear the selection.
    if (!listed)
        items.append({chosen, chosen});
    // The picker's entries change in place, one by one, so a list open under the pointer stays
    // open and is never emptied: the same choices leave it as it stands.
    if (items != m_pickerItems) {
        // With entries none, A, B and the new list none, B, two places are shared: place 1 is
        // rewritten from A to B and place 2 is removed.
        const qsizetype shared = std::min(items.size(), m_pickerItems.size());
        for (qsizetype i = 0; i < shared; ++i) {
            if (items.at(i) == m_pickerItems.at(i))
                continue;
            m_picker->setItemText(int(i), items.at(i).label);
            m_picker->setItemData(int(i), items.at(i).value);
        }
        for (qsizetype i = shared; i < items.size(); ++i)
            m_picker->addItem(items.at(i).label, items.at(i).value);
        // Removing from the end keeps the places still to be removed from shifting.
        for (qsizetype i = m_pickerItems.size() - 1; i >= items.size(); --i)
            m_picker->removeItem(int(i));
        // m_pickerItems mirrors the picker place by place, and the comparison above relies on it:
        // entries changed anywhere else would put the two out of step.
        m_pickerItems = std::move(items);
    }
    // Places may have changed meaning, so the choice is found by value: in the example above, B
    // moves from 2 to 1. setCurrentIndex() does not emit activated, so the board is not told of a
    // choice the user did not make.
    const int index = m_picker->findData(chosen);
    if (m_picker->currentIndex() != index)
        m_picker->setCurrentIndex(index);
}

// Copies the board's cards first and then derives everything from that copy, so the empty text,
// the column's visibility and its rows agree with each other.
void ProjectTaskBoardView::syncRows()
{
    // The column's rows are these cards until the next change.
    m_tasks = m_board.tasks();
    const QList<ProjectTask>& tasks = m_tasks;
    // A board that could not be read is not an empty one.
    m_empty->setVisible(tasks.isEmpty() && m_screen.hasLoaded(ProjectDetailModel::Part::tasks));
    // The failure is passed on each time, so the row also learns when there is none any more.
    m_failure->setFailure(m_screen.loadFailure(ProjectDetailModel::Part::tasks));
    m_rowsColumn->setVisible(!tasks.isEmpty());
    // Rows are identified by the task's id and not by place or content, so a card that has moved
    // or been edited keeps its identity.
    m_rowsColumn->setRows(RowIdentities::of(tasks, [](const ProjectTask& task) { return task.id; }));
}

// Gives the rows that have a widget at the moment, which can be fewer than the cards on the board.
QList<ProjectTaskRow*> ProjectTaskBoardView::rows() const
{
    QList<ProjectTaskRow*> out;
    for (QWidget* row : m_rowsColumn->liveWidgets())
        out.append(static_cast<ProjectTaskRow*>(row));
    return out;
}
