#include "Views/Goals/ProjectGoalsView.h"

#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "Views/Cards/ChatCardFrame.h"
#include "Models/Goals/ProjectGoalActionRow.h"
#include "Views/Goals/GoalPlanOutlineSheet.h"
#include "Views/Goals/ProjectGoalCard.h"
#include "Views/Goals/ProjectGoalRevisionForm.h"
#include "Views/Goals/ProjectGoalsHeaderCard.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SectionFailureRow.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include <functional>

namespace {

struct SectionLook {
    ProjectGoalTree::Section section;
    const char* title;
    const ThemeColor* tone;
};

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
    // Outside the goals that are drawn again, so what is typed in the form keeps its focus.
    m_header = new ProjectGoalsHeaderCard(model, this);
    m_layout->addWidget(m_header);
    connect(model, &ProjectGoalsModel::changed, this, &ProjectGoalsView::scheduleRebuild);
    rebuild();
}

void ProjectGoalsView::scheduleRebuild()
{
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QMetaObject::invokeMethod(this, &ProjectGoalsView::rebuild, Qt::QueuedConnection);
}

void ProjectGoalsView::rebuild()
{
    m_rebuildPending = false;
    if (!m_model)
        return;

    // The note being typed keeps the keyboard where it was.
    bool typing = false;
    int cursorAt = 0;
    // A field of a card inside a goal's card moves to the new goal card and keeps the keyboard.
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (m_content) {
        for (auto* form : m_content->findChildren<ProjectGoalRevisionForm*>()) {
            if (form->editor()->hasFocus()) {
                typing = true;
                cursorAt = form->editor()->textCursor().position();
            }
        }
        m_content->hide();
        m_content->deleteLater(); // a button of the old cards may still be in its click
    }
    m_cards.clear();
    m_titles.clear();
    m_empty = nullptr;
    m_failure = nullptr;
    m_embedded.beginRound();

    m_content = new QWidget(this);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    const ProjectGoalTree& tree = m_model->tree();
    if (tree.roots().isEmpty() && !m_model->loadFailure().isEmpty()) {
        // Goals that could not be read are not "no goals".
        m_failure = new SectionFailureRow([model = QPointer<ProjectGoalsModel>(m_model)] {
            if (model)
                auto retrying = model->retryLoad();
        });
        m_failure->setFailure(m_model->loadFailure());
        column->addWidget(m_failure);
    } else if (tree.roots().isEmpty()) {
        m_empty = makeEmptyCard();
        column->addWidget(m_empty);
    } else {
        for (const SectionLook& look : sections) {
            const QList<qsizetype>& members = tree.section(look.section);
            if (members.isEmpty())
                continue;
            auto* group = new QVBoxLayout;
            group->setSpacing(10);
            auto* title = new ThemedLabel(QLatin1String(look.title), AppFonts::mono(9.5, QFont::Bold), *look.tone);
            title->setObjectName(QStringLiteral("goalsSectionTitle"));
            group->addWidget(title);
            m_titles.append(title);
            for (const qsizetype index : members) {
                auto* card = new ProjectGoalCard(m_model, m_embedded, index, 0);
                group->addWidget(card);
                m_cards.append(card);
            }
            column->addLayout(group);
        }
    }
    column->addStretch(1);
    m_layout->addWidget(m_content);
    m_content->show(); // now, so the keyboard can return to a kept card's field
    m_embedded.endRound();
    if (focused && !focused->hasFocus() && m_content->isAncestorOf(focused))
        focused->setFocus();

    if (typing) {
        for (auto* form : m_content->findChildren<ProjectGoalRevisionForm*>()) {
            QTextCursor cursor = form->editor()->textCursor();
            cursor.setPosition(std::min(cursorAt, int(form->editor()->toPlainText().size())));
            form->editor()->setTextCursor(cursor);
            form->editor()->setFocus();
        }
    }
    askCeiling();
    askStop();
    openPlanSheet();
}

void ProjectGoalsView::askStop()
{
    if (!m_model || m_stop || m_model->confirmStopId().isEmpty())
        return;
    const qsizetype index = m_model->tree().indexOf(m_model->confirmStopId());
    if (index < 0)
        return;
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
    box->open();
}

void ProjectGoalsView::openPlanSheet()
{
    if (!m_model || m_planSheet || m_model->editingStagesGoalId().isEmpty())
        return;
    const qsizetype index = m_model->tree().indexOf(m_model->editingStagesGoalId());
    if (index < 0)
        return;
    const ProjectGoal& goal = m_model->goals().at(index);
    auto* sheet = new GoalPlanOutlineSheet(&m_model->planOutline(goal), window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_planSheet = sheet;
    connect(sheet, &QDialog::finished, this, [this] {
        if (m_model)
            m_model->closeStages();
    });
    sheet->open();
}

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
    QStringList titles;
    for (const ThemedLabel* title : m_titles)
        titles.append(title->text());
    return titles;
}

ProjectGoalCard* ProjectGoalsView::cardOf(const QString& goalId) const
{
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
    return find(m_cards);
}
