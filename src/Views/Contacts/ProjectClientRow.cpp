/*
 * Builds a client's line once, in the constructor, from its own copy of the client, with the texts
 * on the left and the stage button and day on the right. Nothing is refreshed afterwards, so a
 * changed client needs a new row. Choosing a stage only emits stageChosen: the button keeps its
 * text and the stored client keeps its stage until the owner acts.
 */
#include "Views/Contacts/ProjectClientRow.h"

#include "ViewModels/Contacts/ProjectInboxTabModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QStringList>
#include <QVBoxLayout>

ProjectClientRow::ProjectClientRow(const ProjectClient& client, const QDateTime& now, QWidget* parent)
    : QWidget(parent), m_client(client)
{
    setObjectName(QStringLiteral("clientRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 3, 0, 3);
    row->setSpacing(9);

    auto* who = new QVBoxLayout;
    who->setSpacing(2);
    m_name = new ThemedLabel(client.displayName(), AppFonts::inter(12), Theme::textPrimary, this);
    m_name->setObjectName(QStringLiteral("clientName"));
    who->addWidget(m_name);
    QStringList reach;
    // A missing value and an empty one are both skipped, so a client with only a phone gets one
    // label, and one with neither gets no reach line at all.
    if (client.email && !client.email->isEmpty())
        reach.append(*client.email);
    if (client.phone && !client.phone->isEmpty())
        reach.append(*client.phone);
    if (!reach.isEmpty()) {
        auto* reachRow = new QHBoxLayout;
        reachRow->setSpacing(7);
        for (const QString& way : reach)
            reachRow->addWidget(new ThemedLabel(way, AppFonts::mono(10), Theme::textFaint, this));
        reachRow->addStretch(1);
        who->addLayout(reachRow);
    }
    // The whole line as one text, for whoever reads it back.
    m_reach = new ThemedLabel(reach.join(QLatin1Char(' ')), AppFonts::mono(10), Theme::textFaint, this);
    // Never added to a layout: it stays hidden and serves only reachLabel().
    m_reach->hide();
    row->addLayout(who);
    row->addStretch(1);

    m_stage = new CardButton(ProjectInboxTabModel::statusLabel(client.stage), CardButton::Look::borderless,
                             Theme::textSecondary, this);
    m_stage->setObjectName(QStringLiteral("clientStage"));
    m_stage->setFont(AppFonts::mono(9.5, QFont::Bold));
    m_stage->setCursor(Qt::PointingHandCursor);
    m_menu = new QMenu(m_stage);
    m_menu->setObjectName(QStringLiteral("clientStageMenu"));
    // The action shows the stage's label, but the signal carries the stage value itself. It is
    // captured by copy because the loop variable is gone when the action fires.
    for (const QString& stage : ProjectClient::offeredStages())
        connect(m_menu->addAction(ProjectInboxTabModel::statusLabel(stage)), &QAction::triggered, this,
                [this, stage] { Q_EMIT stageChosen(stage); });
    connect(m_stage, &QAbstractButton::clicked, this,
            [this] { m_menu->popup(m_stage->mapToGlobal(QPoint(0, m_stage->height()))); });
    row->addWidget(m_stage);
    // Without a last touch no label is made, and the stage button ends the line.
    if (client.lastTouchAt) {
        auto* day = new ThemedLabel(ProjectInboxTabModel::day(*client.lastTouchAt, now), AppFonts::mono(10),
                                    Theme::textFaint, this);
        day->setObjectName(QStringLiteral("clientDay"));
        row->addWidget(day);
    }
}
