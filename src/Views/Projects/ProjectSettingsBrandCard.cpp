/*
 * Combines the logo card, fed by the model's logo object, with a row that asks the model to
 * rebuild the project profile. Clicking only starts the model's work; the button's title and
 * enabled state follow when changed is emitted and sync reads the model again.
 */
#include "Views/Projects/ProjectSettingsBrandCard.h"

#include "ViewModels/Projects/ProjectSettingsTabModel.h"
#include "Views/Projects/ProjectLogoCard.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ProjectSettingsBrandCard::ProjectSettingsBrandCard(ProjectSettingsTabModel* model, QWidget* parent)
    : ProjectSettingsCard(QStringLiteral("paintpalette"), QStringLiteral("Brand"), parent)
    , m_model(model)
{
    m_logo = new ProjectLogoCard(&model->logo());
    addContent(m_logo);
    addContent(new OrvDivider);

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    words->addWidget(new ThemedLabel(QStringLiteral("Project profile"), AppFonts::inter(12.5, QFont::Medium),
                                     Theme::textPrimary));
    auto* about = new ThemedLabel(
        QStringLiteral("What every participant reads before acting. Rebuild it after big changes to the brief."),
        AppFonts::inter(10.5), Theme::textFaint);
    about->setWordWrap(true);
    words->addWidget(about);
    // The stretch of 1 gives the words all spare width, so the note wraps there and the button
    // keeps its own size at the right.
    row->addLayout(words, 1);
    row->addSpacing(6);
    // Created without a title, which the sync at the end of the constructor supplies.
    m_rebuild = new CardButton(QString(), CardButton::Look::bordered, Theme::textSecondary);
    m_rebuild->setFont(AppFonts::inter(11.5, QFont::Medium));
    m_rebuild->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_rebuild, 0, Qt::AlignVCenter);
    addContent(row);

    // The result of the call is not examined here; the card learns of progress only through
    // changed.
    connect(m_rebuild, &QAbstractButton::clicked, model, [model] { auto rebuilding = model->regenerateProfile(); });
    connect(model, &ProjectSettingsTabModel::changed, this, &ProjectSettingsBrandCard::sync);
    sync();
}

void ProjectSettingsBrandCard::sync()
{
    m_rebuild->setText(m_model->rebuildTitle());
    // Both conditions must hold: nothing can be rebuilt before the settings are loaded, and a
    // running rebuild blocks a second click.
    m_rebuild->setEnabled(m_model->loaded() && !m_model->regenerating());
}
