/*
 * Builds the pickers for the project's market and keeps them in step with the settings form.
 * Catalog values become choices through codes, a pick goes to the matching model setter, and
 * changed runs sync to show the form again. Three further lines of text come from the model as
 * optional values and are hidden while they have none.
 */
#include "Views/Projects/ProjectSettingsMarketCard.h"

#include "Models/Projects/ProjectMarketCatalog.h"
#include "ViewModels/Projects/ProjectSettingsTabModel.h"
#include "Views/Projects/ProjectSettingsField.h"
#include "Views/Projects/ProjectSettingsPicker.h"
#include "Views/Projects/ProjectSettingsSaveRow.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"

#include <optional>

namespace {

// Common base of the wrapped labels here; hint fixes the font and colour for the small
// explanations.
ThemedLabel* wrapped(const QString& text, const QFont& font, const ThemeColor& token)
{
    auto* label = new ThemedLabel(text, font, token);
    label->setWordWrap(true);
    return label;
}

ThemedLabel* hint(const QString& text)
{
    return wrapped(text, AppFonts::inter(10.5), Theme::textFaint);
}

// Turns a list of codes into choices, led by a row with an empty value that stands for no explicit
// setting. With none "Not set" and the single value "DE", the result is two rows: an empty value
// shown as "Not set", then "DE" shown as label("DE").
QList<ProjectSettingsChoice> codes(const QString& none, const QStringList& values, QString (*label)(const QString&))
{
    QList<ProjectSettingsChoice> choices{{QString(), none}};
    // A null label function shows the value itself, as the time zones do. The order of the values
    // is kept, and an empty list still yields the leading row.
    for (const QString& value : values)
        choices.append({value, label ? label(value) : value});
    return choices;
}

// Shows an optional line. Without a value the old text stays in the label, merely hidden; with
// one, the text is updated before the label becomes visible, so stale words do not appear.
void showLine(ThemedLabel* label, const std::optional<QString>& line)
{
    if (line && label->fullText() != *line)
        label->setText(*line);
    // Tests for presence, not for length: an empty but present string still leaves the label
    // visible and taking its place in the column.
    label->setVisible(line.has_value());
}

} // namespace

ProjectSettingsMarketCard::ProjectSettingsMarketCard(ProjectSettingsTabModel* model, QWidget* parent)
    : ProjectSettingsCard(QStringLiteral("globe"), QStringLiteral("Market"), parent)
    , m_model(model)
{
    addContent(wrapped(
        QStringLiteral("Country, language, currency and timezone of the clients \u2014 not the language of these buttons."),
        AppFonts::inter(11), Theme::textSecondary));

    m_country = new ProjectSettingsPicker(codes(QStringLiteral("Not set"), ProjectMarketCatalog::countries(),
                                                &ProjectMarketCatalog::countryLabel));
    addContent(new ProjectSettingsField(QStringLiteral("Market country"), m_country));
    addContent(hint(QStringLiteral("Jurisdiction: platforms, phone codes, address order. Not inferred from language.")));

    // Fetched once and used for both language pickers, which differ only in the wording of their
    // empty row.
    const QStringList languages = ProjectMarketCatalog::languages();
    m_language = new ProjectSettingsPicker(codes(QStringLiteral("Detect from the project description"), languages,
                                                 &ProjectMarketCatalog::languageLabel));
    addContent(new ProjectSettingsField(QStringLiteral("Market language"), m_language));
    addContent(hint(QStringLiteral("Everything a client sees \u2014 page copy, emails, documents, form labels, prices "
                                   "\u2014 is written in this language.")));
    // Begins without text; showLine decides in sync whether it is seen.
    m_resolved = wrapped(QString(), AppFonts::inter(11, QFont::DemiBold), Theme::accent);
    addContent(m_resolved);

    m_ownerLanguage = new ProjectSettingsPicker(
        codes(QStringLiteral("The language you wrote in"), languages, &ProjectMarketCatalog::languageLabel));
    addContent(new ProjectSettingsField(QStringLiteral("Talk to me in"), m_ownerLanguage));
    addContent(hint(QStringLiteral("Goals, plans and reports reach you in this language. It is not the language clients see.")));
    m_ownerResolved = wrapped(QString(), AppFonts::inter(11, QFont::DemiBold), Theme::accent);
    addContent(m_ownerResolved);

    // The names serve as both value and label, hence no label function.
    m_timezone = new ProjectSettingsPicker(codes(QStringLiteral("From your account"), ProjectMarketCatalog::timezones(), nullptr));
    addContent(new ProjectSettingsField(QStringLiteral("Timezone"), m_timezone));
    addContent(hint(QStringLiteral("Working hours for scheduled sends. Outside them autonomous email waits.")));

    m_tone = new ProjectSettingsPicker(ProjectSettingsChoices::tones());
    addContent(new ProjectSettingsField(QStringLiteral("Tone of voice"), m_tone));
    addContent(hint(QStringLiteral("How the project sounds to its clients \u2014 in pages, emails and replies.")));

    m_currency = hint(QString());
    addContent(m_currency);
    m_saveRow = new ProjectSettingsSaveRow(model);
    addContent(m_saveRow);

    // Overrides the policy set in the picker's constructor, so these stay at their hinted width
    // rather than spreading over the card.
    for (ProjectSettingsPicker* picker : {m_country, m_language, m_ownerLanguage, m_timezone, m_tone})
        picker->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // picked reports the stored value, not the label, so the empty row sends an empty string to
    // the setter.
    connect(m_country, &ProjectSettingsPicker::picked, model, &ProjectSettingsTabModel::setCountry);
    connect(m_language, &ProjectSettingsPicker::picked, model, &ProjectSettingsTabModel::setLanguage);
    connect(m_ownerLanguage, &ProjectSettingsPicker::picked, model, &ProjectSettingsTabModel::setOwnerLanguage);
    connect(m_timezone, &ProjectSettingsPicker::picked, model, &ProjectSettingsTabModel::setTimezone);
    connect(m_tone, &ProjectSettingsPicker::picked, model, &ProjectSettingsTabModel::setTone);
    connect(model, &ProjectSettingsTabModel::changed, this, &ProjectSettingsMarketCard::sync);
    // Must come after every label has been added: showLine may make a label visible, and a widget
    // shown without a parent would open as its own window.
    sync();
}

// Copies the form into the pickers, then the model's lines into the labels. Setting a picker from
// here does not emit picked, so nothing flows back to the model.
void ProjectSettingsMarketCard::sync()
{
    const ProjectSettingsForm& form = m_model->form();
    // An empty form value selects the leading row, while a code missing from the list leaves the
    // picker with no choice shown.
    m_country->setValue(form.country);
    m_language->setValue(form.language);
    m_ownerLanguage->setValue(form.ownerLanguage);
    m_timezone->setValue(form.timezone);
    m_tone->setValue(form.tone);
    // All five are locked until loading is done, so a pick cannot precede the stored values.
    for (ProjectSettingsPicker* picker : {m_country, m_language, m_ownerLanguage, m_timezone, m_tone})
        picker->setEnabled(m_model->loaded());
    showLine(m_resolved, m_model->resolvedLine());
    showLine(m_ownerResolved, m_model->ownerResolvedLine());
    showLine(m_currency, m_model->currencyLine());
}
