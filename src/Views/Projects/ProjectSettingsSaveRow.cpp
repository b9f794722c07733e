/*
 * Pairs a "Saved" mark with the button that saves the model's settings. Several cards each build
 * such a row, and rows given the same model change together, since all their state is read from it
 * in sync.
 */
#include "Views/Projects/ProjectSettingsSaveRow.h"

#include "ViewModels/Projects/ProjectSettingsTabModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SymbolLabel.h"

#include <QHBoxLayout>

ProjectSettingsSaveRow::ProjectSettingsSaveRow(ProjectSettingsTabModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 0);
    m_saved = new SymbolLabel(QStringLiteral("checkmark.circle.fill"), QStringLiteral("Saved"), AppFonts::inter(11),
                              Theme::success, false, this);
    // The mark keeps its room while hidden, so the button does not move.
    QSizePolicy keep = m_saved->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_saved->setSizePolicy(keep);
    row->addWidget(m_saved, 0, Qt::AlignVCenter);
    // Keeps the mark at the left edge and the button at the right.
    row->addStretch(1);
    m_save = new CardButton(QStringLiteral("Save changes"), CardButton::Look::prominent, Theme::accent, this);
    m_save->setFont(AppFonts::inter(11.5, QFont::DemiBold));
    m_save->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_save, 0, Qt::AlignVCenter);
    // Starts the save and leaves its result unread; the outcome shows when changed triggers sync.
    connect(m_save, &QAbstractButton::clicked, model, [model] { auto saving = model->save(); });
    connect(model, &ProjectSettingsTabModel::changed, this, &ProjectSettingsSaveRow::sync);
    sync();
}

// The model alone decides whether saving is possible and what the button says, so the title set in
// the constructor is replaced at once.
void ProjectSettingsSaveRow::sync()
{
    m_saved->setVisible(m_model->saved());
    m_save->setText(m_model->saveTitle());
    m_save->setEnabled(m_model->canSave());
}
