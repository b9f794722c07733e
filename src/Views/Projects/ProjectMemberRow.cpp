/*
 * Draws one project member and passes clicks on to the people model. The row is a snapshot: it
 * reads the member and its removing state once and listens to no signal. ProjectPeopleView
 * compares member() and drawnRemoving() with the model to tell whether the row still holds.
 */
#include "Views/Projects/ProjectMemberRow.h"

#include "Models/Projects/ProjectMemberTexts.h"
#include "ViewModels/Projects/ProjectPeopleModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

ProjectMemberRow::ProjectMemberRow(ProjectMember member, ProjectPeopleModel& people, QWidget* parent)
    : QWidget(parent), m_member(std::move(member))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(10);

    m_symbol = new SymbolView(ProjectMemberTexts::symbol(m_member), 11);
    m_symbol->setColor(Theme::textSecondary);
    m_symbol->setFixedWidth(20);
    row->addWidget(m_symbol, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_title = new ThemedLabel(ProjectMemberTexts::title(m_member), AppFonts::inter(13), Theme::textPrimary);
    texts->addWidget(m_title);
    m_subtitle = new ClampedLabel(ProjectMemberTexts::subtitle(m_member), AppFonts::inter(11), Theme::textFaint, 1);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);

    // The pointer turns null when the model is destroyed, so a late click does nothing instead of
    // calling a dead object.
    const QPointer<ProjectPeopleModel> model(&people);
    // The handlers capture a copy, not this row's member, so the model's call still has its
    // argument if the row is deleted during it.
    const ProjectMember drawn = m_member;
    if (ProjectPeopleModel::hasChat(m_member)) {
        m_openChat = new CardButton(QStringLiteral("Open chat"), CardButton::Look::borderless, Theme::green);
        m_openChat->setFont(AppFonts::inter(11.5));
        m_openChat->setCursor(Qt::PointingHandCursor);
        // The screen, and this row with it, goes as the chat opens: the model is asked last.
        connect(m_openChat, &QAbstractButton::clicked, this, [model, drawn] {
            if (model)
                model->openChat(drawn);
        });
        row->addWidget(m_openChat, 0, Qt::AlignVCenter);
    }
    m_remove = new SymbolButton(QStringLiteral("minus.circle"), 11, QSize(20, 20));
    m_remove->setColor(Theme::textFaint);
    m_remove->setCursor(Qt::PointingHandCursor);
    // Kept beside the disabled state, so the list can notice when the model's answer has changed
    // since.
    m_removing = people.isRemoving(m_member.id);
    m_remove->setEnabled(!m_removing);
    // This only raises the question; the participant goes after ProjectPeopleView's box has been
    // answered with Remove.
    connect(m_remove, &QAbstractButton::clicked, this, [model, drawn] {
        if (model)
            model->askToRemove(drawn);
    });
    row->addWidget(m_remove, 0, Qt::AlignVCenter);
}
