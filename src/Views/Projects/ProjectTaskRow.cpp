/*
 * Draws one card as a row, once, in the constructor: the labels come first, then only the buttons
 * that the board model's inputs for the card allow. Afterwards nothing here redraws the row except
 * the assign menu's choices, so a card that changed needs a new row. Clicks go back to the board
 * model with the card copied at construction.
 */
#include "Views/Projects/ProjectTaskRow.h"

#include "ViewModels/Projects/ProjectTaskBoardModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The width is fixed so that the texts start at the same place in each row, however long the
// status is.
constexpr int statusWidth = 58;

CardButton* textButton(const QString& text, qreal points, const ThemeColor& tint = Theme::green)
{
    auto* button = new CardButton(text, CardButton::Look::borderless, tint);
    button->setFont(AppFonts::inter(points));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

ProjectTaskRow::ProjectTaskRow(ProjectTask task, ProjectTaskBoardModel& board, QWidget* parent)
    : QWidget(parent), m_inputs(board.rowInputs(task))
{
    const ProjectTask& card = m_inputs.task;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 3, 0, 3);
    row->setSpacing(8);

    m_status = new ThemedLabel(card.status, AppFonts::mono(9.5, QFont::Bold), Theme::textSecondary);
    m_status->setFixedWidth(statusWidth);
    m_status->setContentsMargins(0, 2, 0, 0);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(m_status, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_text = new ThemedLabel(card.text, AppFonts::inter(12.5), Theme::textPrimary);
    m_text->setWordWrap(true);
    texts->addWidget(m_text);
    m_assignee = new ThemedLabel(ProjectTaskBoardModel::assigneeLine(card), AppFonts::inter(11), Theme::textFaint);
    texts->addWidget(m_assignee);
    row->addLayout(texts, 1);

    const ProjectTaskControls& controls = m_inputs.controls;
    const bool changing = m_inputs.changing;
    // The click handlers below capture this guarded pointer and a copy of the card. An action
    // therefore names the card as it was drawn, and does nothing once the board model is gone.
    QPointer<ProjectTaskBoardModel> model(&board);
    const ProjectTask drawn = card;
    if (controls.assign) {
        m_assign = textButton(QStringLiteral("Assign"), 10.5, Theme::textSecondary);
        m_assign->setSymbol(QStringLiteral("person.crop.circle.badge.checkmark"));
        m_menu = new QMenu(this);
        m_menu->setFont(AppFonts::inter(12));
        auto choose = [model, drawn](const QString& value) {
            if (model)
                auto assigning = model->assignTask(drawn, value);
        };
        // The choices as the participants stand when the menu opens.
        const auto fill = [this, choose](const QList<ProjectAssigneeOption>& options) {
            m_menuOptions = options;
            m_menu->clear();
            m_menu->addAction(ProjectTaskBoardModel::unassignedText, this, [choose] { choose(QString()); });
            m_menu->addSeparator();
            for (const ProjectAssigneeOption& option : options) {
                // The value is copied into the handler, because option refers to a loop element
                // that is out of reach by the time the entry is chosen.
                QAction* action = m_menu->addAction(option.label, this, [choose, value = option.value] { choose(value); });
                action->setData(option.value);
            }
        };
        fill(board.assigneeOptions());
        // fill() records the options it listed, so this compares the menu with the model's present
        // choices and builds the entries again only when the two differ. The signal comes just
        // before the menu shows, so the user sees the new entries.
        connect(m_menu, &QMenu::aboutToShow, this, [this, model, fill] {
            if (model && model->assigneeOptions() != m_menuOptions)
                fill(model->assigneeOptions());
        });
        connect(m_assign, &QAbstractButton::clicked, this,
                [this] { m_menu->popup(m_assign->mapToGlobal(QPoint(0, m_assign->height()))); });
        // Set once from the drawn inputs, here and for the two buttons below: a disabled button
        // comes back only with a new row.
        m_assign->setEnabled(!changing);
        row->addWidget(m_assign, 0, Qt::AlignTop);
    }
    if (controls.dispatch) {
        m_dispatch = textButton(QStringLiteral("Dispatch"), 11);
        connect(m_dispatch, &QAbstractButton::clicked, this, [model, drawn] {
            if (model)
                auto dispatching = model->dispatchTask(drawn);
        });
        m_dispatch->setEnabled(!changing);
        row->addWidget(m_dispatch, 0, Qt::AlignTop);
    }
    if (controls.close) {
        m_close = textButton(QStringLiteral("Close"), 11);
        connect(m_close, &QAbstractButton::clicked, this, [model, drawn] {
            if (model)
                auto closing = model->closeTask(drawn);
        });
        m_close->setEnabled(!changing);
        row->addWidget(m_close, 0, Qt::AlignTop);
    }
}
