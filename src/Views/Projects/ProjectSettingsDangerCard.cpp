/*
 * Offers deletion and archiving, with wording that comes from the model because it depends on the
 * project's state. The buttons call the model, and sync refreshes the title, note and archive
 * button on each changed signal.
 */
#include "Views/Projects/ProjectSettingsDangerCard.h"

#include "ViewModels/Projects/ProjectSettingsTabModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>

// The model is read for the title while the base class is being built, so it must not be null.
ProjectSettingsDangerCard::ProjectSettingsDangerCard(ProjectSettingsTabModel* model, QWidget* parent)
    : ProjectSettingsCard(QStringLiteral("archivebox"), model->dangerTitle(), parent)
    , m_model(model)
{
    m_note = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::textSecondary);
    m_note->setWordWrap(true);
    addContent(m_note);
    auto* row = new QHBoxLayout;
    m_delete = new CardButton(QStringLiteral("Delete project"), CardButton::Look::bordered, Theme::danger);
    m_delete->setFont(AppFonts::inter(11.5, QFont::Medium));
    m_delete->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_delete, 0, Qt::AlignVCenter);
    // The stretch pushes the two buttons to opposite ends of the row.
    row->addStretch(1);
    m_archive = new CardButton(QString(), CardButton::Look::bordered, Theme::textSecondary);
    m_archive->setFont(AppFonts::inter(11.5, QFont::Medium));
    m_archive->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_archive, 0, Qt::AlignVCenter);
    addContent(row);

    connect(m_delete, &QAbstractButton::clicked, model, &ProjectSettingsTabModel::askToDelete);
    // Only starts the toggle; the new title and state arrive through changed.
    connect(m_archive, &QAbstractButton::clicked, model, [model] { auto toggling = model->toggleArchive(); });
    connect(model, &ProjectSettingsTabModel::changed, this, &ProjectSettingsDangerCard::sync);
    sync();
}

// The delete button is deliberately absent here: neither loading nor a busy model affects it.
void ProjectSettingsDangerCard::sync()
{
    setTitle(m_model->dangerTitle());
    // Compares with the full text and skips setting an equal note.
    if (m_note->fullText() != m_model->dangerNote())
        m_note->setText(m_model->dangerNote());
    m_archive->setText(m_model->archiveTitle());
    m_archive->setEnabled(m_model->loaded() && !m_model->busy());
}
