/*
 * Shows a project's goals as rows of a windowed column, grouped under section titles, and opens
 * the dialogs the model asks for. A change in the model queues one rebuild(), which lists the rows
 * anew and hands them to the column; the column then calls back into makeRow() and stateOf() for
 * the rows it needs. m_rows holds each row's mark (a goal's id or a title's text) and m_goalOf, at
 * the same position, the goal's index or a negative number for a title. The two have to change
 * together.
 */
#include "Views/Goals/ProjectGoalsView.h"

#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Models/Goals/ProjectGoalActionRow.h"
#include "Views/Goals/GoalPlanOutlineSheet.h"
#include "Views/Goals/ProjectGoalCard.h"
#include "Views/Goals/ProjectGoalsHeaderCard.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SectionFailureRow.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

struct SectionLook {
    ProjectGoalTree::Section section;
    const char* title;
    const ThemeColor* tone;
};

// The order here is the order on screen. A title row stores its position s as -s - 1, since 0 and
// above are goal indexes: FINISHED at position 2 is stored as -3, and makeRow() gets back 3 - 1 =
// 2.
const SectionLook sections[] = {
    {ProjectGoalTree::Section::waitingForYou, "WAITING FOR YOU", &Theme::warning},
    {ProjectGoalTree::Section::inFlight, "IN FLIGHT", &Theme::textSecondary},
    {ProjectGoalTree::Section::finished, "FINISHED", &Theme::textFaint},
};

QWidget* makeEmptyCard()
{
    auto* card = new ChatCardFrame;
    card->setObjectName(QStringLiteral("goalsEmptyCard"));
    card->setShape(14);
    card->setFill(Theme::surface, 0.5);
    card->setOutline(Theme::borderSoft);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(6);
    column->addWidget(new SymbolLabel(QStringLiteral("target"), ProjectGoalsView::emptyTitle,
                                      AppFonts::inter(12.5, QFont::DemiBold), Theme::textSecondary));
    auto* text = new ThemedLabel(ProjectGoalsView::emptyText, AppFonts::inter(11.5), Theme::textFaint);
    text->setWordWrap(true);
    column->addWidget(text);
    return card;
}

} // namespace

// The model must not be null. The header stays at layout position 0, which is why rebuild()
// inserts the failure row or the empty card at 1, between header and column.
ProjectGoalsView::ProjectGoalsView(ProjectGoalsModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_embedded(model)
{
    if (!model->parent())
        model->setParent(this); // a model nobody keeps goes with the view
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(16);
    m_header = new ProjectGoalsHeaderCard(model, this);
    m_layout->addWidget(m_header);
    WindowedColumn::Source rows;
    rows.make = [this](qsizetype row) { return makeRow(row); };
    rows.current = [this](const QWidget* widget, qsizetype row) {
        // A title's mark names the section and its place: it shows the same whenever listed.
        if (m_goalOf.at(row) < 0)
            return true;
        // The cast relies on makeRow(), which builds a ProjectGoalCard for each row whose entry in
        // m_goalOf is not negative.
        return static_cast<const ProjectGoalCard*>(widget)->state() == stateOf(row);
    };
    // A card takes the new state in place and keeps its widget; a title has nothing to apply and
    // reports false.
    rows.update = [this](QWidget* widget, qsizetype row) {
        if (m_goalOf.at(row) < 0)
            return false;
        static_cast<ProjectGoalCard*>(widget)->apply(stateOf(row));
        return true;
    };
    m_column = new WindowedColumn(std::move(rows), 10, this);
    m_layout->addWidget(m_column);
    m_layout->addStretch(1);
    connect(model, &ProjectGoalsModel::changed, this, &ProjectGoalsView::scheduleRebuild);
    rebuild();
}

// Gathers the changes of one turn of the event loop: three signals in a row lead to a single
// rebuild. Queuing it also lets the code that emitted the signal finish before rows and cards are
// replaced.
void ProjectGoalsView::scheduleRebuild()
{
    // Dropped even when a rebuild is already pending, because the column may ask for a state
    // before that runs and the kept one is out of date.
    m_stateRow = -1;
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QMetaObject::invokeMethod(this, &ProjectGoalsView::rebuild, Qt::QueuedConnection);
}

// Keeps the state of the last row asked for, so checking a row and then updating it computes the
// state once. The reference points at that single slot: a call for another row overwrites it. -1
// marks the slot as empty.
const GoalCardState& ProjectGoalsView::stateOf(qsizetype row)
{
    if (m_stateRow != row) {
        // By id: the model's goals may have changed since the rows were listed (the column
        // follows on the next turn of the loop), and a goal gone meanwhile shows as nothing.
        const qsizetype index = m_model->tree().indexOf(m_rows.at(row));
        m_state = index >= 0 ? GoalCardState::of(*m_model, index) : GoalCardState{};
        // Set for a goal that is gone too, so its blank state still carries the id of its row.
        m_state.goal.id = m_rows.at(row);
        m_stateRow = row;
    }
    return m_state;
}

QWidget* ProjectGoalsView::makeRow(qsizetype row)
{
    const qsizetype goal = m_goalOf.at(row);
    if (goal >= 0)
        return new ProjectGoalCard(m_model, m_embedded, stateOf(row));
    // A section's title, 16 points below the section before it.
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    // The 6 here and the column's gap of 10 make up the 16.
    column->setContentsMargins(0, row == 0 ? 0 : 6, 0, 0);
    const SectionLook& look = sections[-goal - 1];
    auto* title = new ThemedLabel(QLatin1String(look.title), AppFonts::mono(9.5, QFont::Bold), *look.tone);
    title->setObjectName(QStringLiteral("goalsSectionTitle"));
    column->addWidget(title);
    return holder;
}

void ProjectGoalsView::rebuild()
{
    // Cleared first, so that a change arriving during the rebuild queues another one instead of
    // being lost.
    m_rebuildPending = false;
    if (!m_model)
        return;

    const ProjectGoalTree& tree = m_model->tree();
    // A failed load counts just while there are no goals to show; with goals listed, they stay and
    // no failure row appears. The empty card excludes this case, so the two do not stand together.
    const bool failed = tree.roots().isEmpty() && !m_model->loadFailure().isEmpty();
    if (failed && !m_failure) {
        // Goals that could not be read are not "no goals".
        m_failure = new SectionFailureRow([model = QPointer<ProjectGoalsModel>(m_model)] {
            if (model)
                auto retrying = model->retryLoad();
        });
        m_layout->insertWidget(1, m_failure);
    } else if (!failed && m_failure) {
        // Hidden at once because deleteLater() waits for the event loop, and until then the row
        // would still take up room.
        m_failure->hide();
        m_failure->deleteLater(); // its Retry may still be in its click
        m_failure = nullptr;
    }
    // The reason can change while the row stands, so it is set on each rebuild and not just on
    // creation.
    if (m_failure)
        m_failure->setFailure(m_model->loadFailure());
    const bool empty = tree.roots().isEmpty() && !failed;
    if (empty && !m_empty) {
        m_empty = makeEmptyCard();
        m_layout->insertWidget(1, m_empty);
    } else if (!empty && m_empty) {
        m_empty->hide();
        m_empty->deleteLater();
        m_empty = nullptr;
    }

    // A title's mark ends in "+" unless it is the first row. When the section above IN FLIGHT
    // empties, its mark loses the "+" and counts as a different row, so it is made again without
    // the top margin.
    QStringList rows;
    QList<qsizetype> goalOf;
    m_titles.clear();
    for (qsizetype s = 0; s < qsizetype(std::size(sections)); ++s) {
        const QList<qsizetype>& members = tree.section(sections[s].section);
        if (members.isEmpty())
            continue;
        const QString title = QLatin1String(sections[s].title);
        m_titles.append(title);
        // Marked apart from every goal id; the first title sits at the column's top.
        rows.append(QStringLiteral("\x1f%1%2").arg(title, rows.isEmpty() ? QString() : QStringLiteral("+")));
        goalOf.append(-s - 1);
        for (const qsizetype index : members) {
            rows.append(m_model->goals().at(index).id);
            goalOf.append(index);
        }
    }
    // Both lists and the cleared state slot have to be in place before the column gets its rows,
    // since its callbacks look rows up here. The list is copied now because the last call moves it
    // away.
    m_rows = rows;
    m_goalOf = std::move(goalOf);
    m_stateRow = -1;
    m_column->setVisible(!rows.isEmpty());
    m_column->setRowsInSlices(std::move(rows));

    askCeiling();
    askStop();
    openPlanSheet();
}

// Opens the question when the model holds an id to confirm and no box is open yet. As each rebuild
// calls this, the check on m_stop keeps a second box from appearing over the first.
void ProjectGoalsView::askStop()
{
    if (!m_model || m_stop || m_model->confirmStopId().isEmpty())
        return;
    const qsizetype index = m_model->tree().indexOf(m_model->confirmStopId());
    // The id stays in the model, so a later rebuild asks again if the goal is listed by then.
    if (index < 0)
        return;
    // A copy, because the answer comes later and the model's list may have changed by then.
    const ProjectGoal goal = m_model->goals().at(index);
    const bool hasSubgoals = !m_model->tree().children(index).empty();
    auto* box = new AlertBox(QMessageBox::Warning, ProjectGoalActionRow::stopTitle(goal),
                             ProjectGoalActionRow::stopMessage(hasSubgoals), window());
    QPushButton* stop = box->addAction(QStringLiteral("Stop the goal"), QMessageBox::DestructiveRole);
    box->addAction(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_stop = box;
    connect(box, &QMessageBox::buttonClicked, this, [this, stop, goal](QAbstractButton* button) {
        if (button == stop && m_model)
            auto stopping = m_model->transition(goal, QStringLiteral("stop")); // runs on by itself
    });
    // Every way out of the box closes the question.
    connect(box, &QDialog::finished, this, [this] {
        if (m_model)
            m_model->dismissStop();
    });
    // open() returns at once; the answer arrives through the two connections above.
    box->open();
}

void ProjectGoalsView::openPlanSheet()
{
    if (!m_model || m_planSheet || m_model->editingStagesGoalId().isEmpty())
        return;
    const qsizetype index = m_model->tree().indexOf(m_model->editingStagesGoalId());
    if (index < 0)
        return;
    // A reference is enough here: it is used just to fetch the outline, and no later callback
    // holds it.
    const ProjectGoal& goal = m_model->goals().at(index);
    // The sheet gets a pointer to the model's own outline, not a copy of it.
    auto* sheet = new GoalPlanOutlineSheet(&m_model->planOutline(goal), window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_planSheet = sheet;
    connect(sheet, &QDialog::finished, this, [this] {
        if (m_model)
            m_model->closeStages();
    });
    sheet->open();
}

// Works like askStop(), with the model's raise id and a box of its own, so the two questions do
// not block each other.
void ProjectGoalsView::askCeiling()
{
    if (!m_model || m_ceiling || m_model->confirmRaiseId().isEmpty())
        return;
    const qsizetype index = m_model->tree().indexOf(m_model->confirmRaiseId());
    if (index < 0)
        return;
    const ProjectGoal goal = m_model->goals().at(index);
    auto* box = new AlertBox(QMessageBox::Question, QStringLiteral("Raise this goal\u2019s ceiling?"),
                             QStringLiteral("The work under it continues where it stopped. Spending never goes down, so "
                                            "resuming alone would stop it again."),
                             window());
    QPushButton* raise = box->addAction(QStringLiteral("Raise the ceiling"), QMessageBox::AcceptRole);
    box->addAction(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_ceiling = box;
    connect(box, &QMessageBox::buttonClicked, this, [this, raise, goal](QAbstractButton* button) {
        if (button == raise && m_model)
            auto raising = m_model->raiseBudget(goal); // runs on by itself
    });
    // Every way out of the box closes the question; a raise has already taken it.
    connect(box, &QDialog::finished, this, [this] {
        if (m_model)
            m_model->dismissRaise();
    });
    box->open();
}

AlertBox* ProjectGoalsView::ceilingDialog() const
{
    return m_ceiling;
}

AlertBox* ProjectGoalsView::stopDialog() const
{
    return m_stop;
}

GoalPlanOutlineSheet* ProjectGoalsView::planSheet() const
{
    return m_planSheet;
}

QStringList ProjectGoalsView::sectionTitles() const
{
    return m_titles;
}

// Covers just the rows the column has widgets for at the moment; the cast drops the section
// titles.
QList<ProjectGoalCard*> ProjectGoalsView::cards() const
{
    QList<ProjectGoalCard*> out;
    for (QWidget* widget : m_column->liveWidgets())
        if (auto* card = qobject_cast<ProjectGoalCard*>(widget))
            out.append(card);
    return out;
}

// Reads the row list instead of the widgets, so it also names goals whose cards are not built.
QStringList ProjectGoalsView::cardGoals() const
{
    QStringList out;
    for (qsizetype row = 0; row < m_rows.size(); ++row)
        if (m_goalOf.at(row) >= 0)
            out.append(m_rows.at(row));
    return out;
}

// Searches depth first: each live card, then its subgoal cards, before the next one. Null means
// that no built card shows the goal, which can also happen to a listed goal outside the column's
// live rows.
ProjectGoalCard* ProjectGoalsView::cardOf(const QString& goalId) const
{
    // Held in a std::function because the lambda has to call itself by name.
    std::function<ProjectGoalCard*(const QList<ProjectGoalCard*>&)> find = [&](const QList<ProjectGoalCard*>& cards)
        -> ProjectGoalCard* {
        for (ProjectGoalCard* card : cards) {
            if (card->goal().id == goalId)
                return card;
            if (ProjectGoalCard* inner = find(card->subgoalCards()))
                return inner;
        }
        return nullptr;
    };
    return find(cards());
}
