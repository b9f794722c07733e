/*
 * Builds a card with an Edit button for each of the model's rows and puts the column of cards in a
 * framed tool panel whose header action is onCreate. The rows are read once, in the constructor,
 * and the model is not kept, so a later change to it does not reach a panel already built.
 */
#include "Views/WorkerLauncherPanel.h"

#include "ViewModels/WorkerLauncherModel.h"
#include "Views/AppFonts.h"
#include "Views/ChatToolPanel.h"
#include "Views/ThemedLabel.h"
#include "Views/ToolCard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

WorkerLauncherPanel::WorkerLauncherPanel(WorkerLauncherModel& model, std::function<void()> onCreate,
                                         std::function<void(const WorkerLauncherRow&)> onEdit, QWidget* parent)
    : QWidget(parent)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (const WorkerLauncherRow& row : model.rows()) {
        // Made without a parent: adding it to the column hands it to content.
        auto* card = new ToolCard(10);
        auto* line = new QHBoxLayout(card);
        line->setContentsMargins(10, 8, 10, 8);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(new ThemedLabel(row.name, AppFonts::inter(11.5, QFont::DemiBold), Theme::textPrimary));
        texts->addWidget(new ThemedLabel(row.meta, AppFonts::inter(9.5), Theme::textFaint));
        // The stretch gives the texts the spare width and so keeps Edit at the right edge.
        line->addLayout(texts, 1);
        auto* edit = new QPushButton(QStringLiteral("Edit"));
        edit->setObjectName(QStringLiteral("editWorker"));
        edit->setFlat(true);
        // Holds its own copies of the row and the callback, so a click does not depend on the
        // model's list.
        connect(edit, &QPushButton::clicked, this, [onEdit, row] {
            if (onEdit)
                onEdit(row);
        });
        line->addWidget(edit);
        column->addWidget(card);
    }
    m_frame = new ChatToolPanel(QStringLiteral("Workflow automation"),
                                QStringLiteral("Run a linked worker \u2014 results land in this chat."), 430,
                                ChatToolPanel::HeaderAction{QStringLiteral("+ Create"), std::move(onCreate)}, content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
}
