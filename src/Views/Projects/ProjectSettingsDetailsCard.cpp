/*
 * Edits the project's name, website and budget as plain text, with notes supplied by the model
 * beneath. Each edit goes straight to a model setter, and changed leads back to sync, which
 * rewrites only what differs. The save row at the bottom works on the same model, so this card
 * never gathers the values itself.
 */
#include "Views/Projects/ProjectSettingsDetailsCard.h"

#include "ViewModels/Projects/ProjectSettingsTabModel.h"
#include "Views/Projects/ProjectSettingsField.h"
#include "Views/Projects/ProjectSettingsLineField.h"
#include "Views/Projects/ProjectSettingsSaveRow.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"

namespace {

// Builds a small wrapped line in faint text; the caller must add it to a layout, which then gives
// it a parent.
ThemedLabel* note(const QString& text)
{
    auto* label = new ThemedLabel(text, AppFonts::inter(10.5), Theme::textFaint);
    label->setWordWrap(true);
    return label;
}

} // namespace

ProjectSettingsDetailsCard::ProjectSettingsDetailsCard(ProjectSettingsTabModel* model, QWidget* parent)
    : ProjectSettingsCard(QStringLiteral("folder"), QStringLiteral("Project details"), parent)
    , m_model(model)
{
    m_name = new ProjectSettingsLineField(QStringLiteral("Project name"));
    addContent(new ProjectSettingsField(QStringLiteral("Name"), m_name));
    // Starts empty and is filled by sync, as is the budget hint below.
    m_slugNote = note(QString());
    addContent(m_slugNote);
    m_website = new ProjectSettingsLineField(QStringLiteral("https://www.example.com"));
    addContent(new ProjectSettingsField(QStringLiteral("Website"), m_website));
    m_budget = new ProjectSettingsLineField(QStringLiteral("No limit"));
    addContent(new ProjectSettingsField(QStringLiteral("Monthly budget"), m_budget));
    m_hint = note(QString());
    addContent(m_hint);
    addContent(note(QStringLiteral("Description, audience, desired result, competitors and constraints live on Overview.")));
    m_saveRow = new ProjectSettingsSaveRow(model);
    addContent(m_saveRow);

    // The edited signal comes from typing, not from setShownText, so sync cannot set off these
    // setters in a loop.
    connect(m_name, &ProjectSettingsLineField::edited, model, &ProjectSettingsTabModel::setLabel);
    connect(m_website, &ProjectSettingsLineField::edited, model, &ProjectSettingsTabModel::setWebsite);
    connect(m_budget, &ProjectSettingsLineField::edited, model, &ProjectSettingsTabModel::setBudget);
    connect(model, &ProjectSettingsTabModel::changed, this, &ProjectSettingsDetailsCard::sync);
    sync();
}

void ProjectSettingsDetailsCard::sync()
{
    const ProjectSettingsForm& form = m_model->form();
    // Typing "ab" stores "ab" in the form; if changed follows, the field already shows "ab" and is
    // left alone. Should the model hold a different text, that text replaces what was typed.
    m_name->setShownText(form.label);
    m_website->setShownText(form.website);
    m_budget->setShownText(form.budget);
    // Fields stay disabled until the model has loaded, so nothing can be typed over values still
    // to come.
    for (ProjectSettingsLineField* field : {m_name, m_website, m_budget})
        field->setEnabled(m_model->loaded());
    if (m_slugNote->fullText() != m_model->slugNote())
        m_slugNote->setText(m_model->slugNote());
    if (m_hint->fullText() != m_model->budgetHint())
        m_hint->setText(m_model->budgetHint());
}
