/*
 * Builds the employee, voice and business cards once, then redraws them from the model whenever it
 * signals. Edits and clicks go to the model, and the sync methods read the result back. The
 * employee and the shared business profile have separate save buttons, loaded states and errors,
 * while one retry() serves both. The sync methods are split by what changed and not by card:
 * syncBusy alone reaches buttons in all three. They dereference widgets made by the card methods,
 * so the cards must be built first.
 */
#include "Views/Settings/IdentityBody.h"

#include "Models/Text/OutsideName.h"
#include "ViewModels/Settings/IdentitySettingsModel.h"
#include "Views/Settings/SettingsField.h"
#include "Views/Settings/SettingsPrimaryButton.h"
#include "Views/Settings/SettingsRow.h"
#include "Views/Settings/SettingsStatusLine.h"
#include "Views/Settings/VoiceRadio.h"
#include "Views/Sidebar/SidebarTextButton.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/SettingsBlock.h"
#include "Views/Widgets/SettingsCard.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int previewLineWidth = 240;

// Returns the card and hands its layout back through `column`, which must not be null. The layout
// belongs to the card, so the caller only fills it.
QWidget* paddedColumn(QVBoxLayout** column)
{
    auto* card = new QWidget;
    *column = new QVBoxLayout(card);
    (*column)->setContentsMargins(16, 16, 16, 16);
    (*column)->setSpacing(14);
    return card;
}

SidebarTextButton* makeRetryButton()
{
    auto* button = new SidebarTextButton(QStringLiteral("Try again"), AppFonts::inter(12, QFont::Medium), Theme::link);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The list is built on the first call and then shared. Its codes become the item data of the
// language menu: they are what the model receives and what syncFields searches for, so changing a
// code changes which stored values find an entry. Labels can change freely.
const QList<IdentityBody::Language>& IdentityBody::languages()
{
    static const QList<Language> list{
        {QStringLiteral("en"), QStringLiteral("English")},    {QStringLiteral("ru"), QStringLiteral("Russian")},
        {QStringLiteral("es"), QStringLiteral("Spanish")},    {QStringLiteral("fr"), QStringLiteral("French")},
        {QStringLiteral("de"), QStringLiteral("German")},     {QStringLiteral("pt"), QStringLiteral("Portuguese")},
        {QStringLiteral("it"), QStringLiteral("Italian")},    {QStringLiteral("zh"), QStringLiteral("Chinese")},
        {QStringLiteral("ja"), QStringLiteral("Japanese")},   {QStringLiteral("ko"), QStringLiteral("Korean")},
        {QStringLiteral("ar"), QStringLiteral("Arabic")},     {QStringLiteral("hi"), QStringLiteral("Hindi")},
        {QStringLiteral("id"), QStringLiteral("Indonesian")}, {QStringLiteral("tr"), QStringLiteral("Turkish")},
        {QStringLiteral("uk"), QStringLiteral("Ukrainian")},  {QStringLiteral("vi"), QStringLiteral("Vietnamese")},
        {QStringLiteral("mixed"), QStringLiteral("Mixed — mirror the user")},
    };
    return list;
}

// An empty name gives "leads know this employee by it.", so the sentence stays whole while the
// field is blank.
QString IdentityBody::hintText(const QString& name)
{
    return QStringLiteral("The name appears in emails, calls and messengers — leads know ")
        + (name.isEmpty() ? QStringLiteral("this employee") : OutsideName::inText(name)) + QStringLiteral(" by it.");
}

QString IdentityBody::customDescription(const QString& host)
{
    return QStringLiteral("set on ") + host + QStringLiteral(" \u2014 picking a preset above replaces it");
}

IdentityBody::IdentityBody(IdentitySettingsModel* model, QWidget* parent)
    : AgentScopedBody(parent)
    , m_model(model)
{
    // The model must not be null: it is used at once here and without a check everywhere below. As
    // a child it is deleted with the body.
    m_model->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(22);
    column->addWidget(new SettingsBlock(QStringLiteral("Employee"), new SettingsCard({employeeCard()})));
    column->addWidget(new SettingsBlock(QStringLiteral("Voice"), voiceCard()));
    column->addWidget(new SettingsBlock(QStringLiteral("Business identity"), new SettingsCard({businessCard()})));

    connect(m_model, &IdentitySettingsModel::fieldsChanged, this, &IdentityBody::syncFields);
    // A new voice changes the marked radio and also whether there is a voice to play, so both
    // methods run.
    connect(m_model, &IdentitySettingsModel::voiceChanged, this, &IdentityBody::syncVoice);
    connect(m_model, &IdentitySettingsModel::voiceChanged, this, &IdentityBody::syncPreview);
    // syncVoice and syncPreview read isLoaded just as syncBusy does, so all three run on this
    // signal. loadingChanged reaches only syncFeedback, so the save buttons and the voice radios
    // get their enabled state renewed through busyChanged alone.
    connect(m_model, &IdentitySettingsModel::busyChanged, this, &IdentityBody::syncBusy);
    connect(m_model, &IdentitySettingsModel::busyChanged, this, &IdentityBody::syncVoice);
    connect(m_model, &IdentitySettingsModel::busyChanged, this, &IdentityBody::syncPreview);
    connect(m_model, &IdentitySettingsModel::loadingChanged, this, &IdentityBody::syncFeedback);
    connect(m_model, &IdentitySettingsModel::feedbackChanged, this, &IdentityBody::syncFeedback);
    connect(m_model, &IdentitySettingsModel::profileErrorChanged, this, &IdentityBody::syncFeedback);
    connect(m_model, &IdentitySettingsModel::previewChanged, this, &IdentityBody::syncPreview);
    // Signals tell of later changes only, so the first state is set here, including which rows and
    // error lines start hidden.
    syncFields();
    syncVoice();
    syncBusy();
    syncFeedback();
    syncPreview();
}

void IdentityBody::showAgent(const Agent& agent)
{
    // No copy of the agent is kept: name, language and voice are read from the model when its
    // signals arrive.
    auto loading = m_model->load(agent);
}

// A choice that is neither preset gives null, so the caller has to test the result.
VoiceRadio* IdentityBody::voiceRadio(const QString& choice) const
{
    if (choice == IdentitySettingsModel::female)
        return m_female;
    if (choice == IdentitySettingsModel::male)
        return m_male;
    return nullptr;
}

QWidget* IdentityBody::employeeCard()
{
    QVBoxLayout* column = nullptr;
    QWidget* card = paddedColumn(&column);

    m_name = new SettingsField(QStringLiteral("Name"), namePlaceholder);
    // The edit goes to the model, and syncFields writes the model's name to both this field and
    // the hint below.
    connect(m_name, &SettingsField::edited, this, [this](const QString& text) { m_model->setName(text); });
    column->addWidget(m_name);

    m_hint = new ThemedLabel(QString(), AppFonts::inter(11.5, QFont::Medium), Theme::ink);
    m_hint->setWordWrap(true);
    m_hintBox = new FieldBox(m_hint, QMargins(12, 9, 12, 9), 11, Theme::infoSurface, Theme::infoSurface);
    column->addWidget(m_hintBox);

    auto* language = new QWidget;
    auto* languageColumn = new QVBoxLayout(language);
    languageColumn->setContentsMargins(0, 0, 0, 0);
    languageColumn->setSpacing(6);
    languageColumn->addWidget(new ThemedLabel(QStringLiteral("Response language"), AppFonts::inter(12, QFont::DemiBold),
                                              Theme::textPrimary));
    m_language = new QComboBox;
    m_language->setFont(AppFonts::inter(13));
    m_language->setAccessibleName(QStringLiteral("Response language"));
    // This entry comes before the table and is not part of languages(), so each language sits one
    // place further down in the menu than in the list. The handlers work with item data and need
    // no such offset.
    m_language->addItem(autoLabel, QString());
    for (const Language& entry : languages())
        m_language->addItem(entry.label, entry.code);
    // activated: the user's choice only, never the menu being set to the model's code.
    connect(m_language, &QComboBox::activated, this, [this](int index) {
        // A negative index stands for no entry, which has no code to send.
        if (index >= 0)
            m_model->setResponseLanguage(m_language->itemData(index).toString());
    });
    languageColumn->addWidget(m_language, 0, Qt::AlignLeft);
    column->addWidget(language);

    auto* actions = new QWidget;
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(12);
    // The button's own handler only starts the save; syncBusy shows its progress and syncFeedback
    // its result.
    m_save = new SettingsPrimaryButton(QStringLiteral("Save"), false, [this] { auto saving = m_model->saveAgent(); });
    m_status = new SettingsStatusLine;
    m_retry = makeRetryButton();
    connect(m_retry, &QAbstractButton::clicked, this, [this] { auto loading = m_model->retry(); });
    actionRow->addWidget(m_save, 0, Qt::AlignVCenter);
    // The status line has stretch 2 against 1 for the space at the end, so it gets two thirds of
    // the width the buttons leave: of 300 spare, 200 and 100.
    actionRow->addWidget(m_status, 2, Qt::AlignVCenter);
    actionRow->addWidget(m_retry, 0, Qt::AlignVCenter);
    // The space after them, also while the status line is empty and takes none.
    actionRow->addStretch(1);
    column->addWidget(actions);
    return card;
}

QWidget* IdentityBody::voiceCard()
{
    auto* card = new SettingsCard;
    m_female = new VoiceRadio(IdentitySettingsModel::female);
    m_male = new VoiceRadio(IdentitySettingsModel::male);
    for (VoiceRadio* radio : {m_female, m_male}) {
        // The choice is copied into the handler. A click asks the model to switch, and syncVoice
        // marks the radio from the model's own choice.
        const QString choice = radio->choice();
        connect(radio, &QAbstractButton::clicked, this, [this, choice] { auto switching = m_model->selectVoice(choice); });
    }
    card->addEntry(new SettingsRow(QStringLiteral("Female voice"), QStringLiteral("a warm female voice, used on every call"),
                                   m_female));
    card->addEntry(new OrvDivider);
    card->addEntry(
        new SettingsRow(QStringLiteral("Male voice"), QStringLiteral("a calm male voice, used on every call"), m_male));

    // Kept as a member so that syncVoice can hide it with the custom row. If only the row were
    // hidden, this divider and the one after it would stand next to each other.
    m_customDivider = new OrvDivider;
    m_customId = new ThemedLabel(QString(), AppFonts::mono(11), Theme::textSecondary);
    // Lets the user select the id with the mouse and copy it.
    m_customId->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_customRow = new SettingsRow(QStringLiteral("Custom ElevenLabs voice"),
                                  customDescription(IdentitySettingsModel::serviceHost()), m_customId);
    card->addEntry(m_customDivider);
    card->addEntry(m_customRow);
    card->addEntry(new OrvDivider);

    auto* sample = new QWidget;
    auto* sampleRow = new QHBoxLayout(sample);
    sampleRow->setContentsMargins(0, 0, 0, 0);
    sampleRow->setSpacing(8);
    m_previewLine = new ThemedLabel(QString(), AppFonts::inter(11), Theme::danger);
    m_previewLine->setWordWrap(true);
    m_previewLine->setMaximumWidth(previewLineWidth);
    // Limits the line to two rows of text plus 2 pixels: with a line spacing of 14 that is 30.
    // Longer wrapped text does not make the row taller.
    m_previewLine->setMaximumHeight(2 * m_previewLine->fontMetrics().lineSpacing() + 2);
    m_play = new QPushButton(playText);
    m_play->setFont(AppFonts::inter(12));
    m_play->setCursor(Qt::PointingHandCursor);
    // The click changes nothing on the button itself; syncPreview sets its text and enabled state
    // from the model.
    connect(m_play, &QPushButton::clicked, this, [this] { auto previewing = m_model->previewVoice(); });
    sampleRow->addWidget(m_previewLine, 0, Qt::AlignVCenter);
    sampleRow->addWidget(m_play, 0, Qt::AlignVCenter);
    card->addEntry(new SettingsRow(QStringLiteral("Hear it first"),
                                   QStringLiteral("plays the selected voice — the same one your clients get on calls"),
                                   sample));
    return card;
}

QWidget* IdentityBody::businessCard()
{
    QVBoxLayout* column = nullptr;
    QWidget* card = paddedColumn(&column);
    auto* explain = new ThemedLabel(
        QStringLiteral("Shared by every employee on this account — it is who they say they represent."),
        AppFonts::inter(12), Theme::textSecondary);
    explain->setWordWrap(true);
    column->addWidget(explain);
    m_company = new SettingsField(QStringLiteral("Company name"), QStringLiteral("e.g. FleetWorks GmbH"));
    connect(m_company, &SettingsField::edited, this, [this](const QString& text) { m_model->setCompany(text); });
    column->addWidget(m_company);
    m_website = new SettingsField(QStringLiteral("Website"), websitePlaceholder);
    connect(m_website, &SettingsField::edited, this, [this](const QString& text) { m_model->setWebsite(text); });
    column->addWidget(m_website);

    // Has its own label because profile errors are kept apart from the employee's status line;
    // syncFeedback fills and hides it.
    m_profileError = new ThemedLabel(QString(), AppFonts::inter(12, QFont::Medium), Theme::danger);
    m_profileError->setWordWrap(true);
    column->addWidget(m_profileError);

    auto* actions = new QWidget;
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(12);
    // Saves company and website only through saveProfile; the employee card's button calls
    // saveAgent.
    m_saveProfile = new SettingsPrimaryButton(QStringLiteral("Save identity"), false,
                                              [this] { auto saving = m_model->saveProfile(); });
    m_profileRetry = makeRetryButton();
    // The same call as in the employee card. syncFeedback sees to it that the two buttons do not
    // show together.
    connect(m_profileRetry, &QAbstractButton::clicked, this, [this] { auto loading = m_model->retry(); });
    actionRow->addWidget(m_saveProfile, 0, Qt::AlignVCenter);
    actionRow->addWidget(m_profileRetry, 0, Qt::AlignVCenter);
    actionRow->addStretch(1);
    column->addWidget(actions);
    return card;
}

void IdentityBody::syncFields()
{
    m_name->setText(m_model->name());
    m_hint->setText(hintText(m_model->name()));
    // A code the table does not hold shows no entry; the model keeps it as it is.
    const int index = m_language->findData(m_model->responseLanguage());
    // findData gives -1 for a code without an entry, and setting -1 leaves the menu with nothing
    // selected. For example "ru" is second in the table and so has index 2 in the menu, after the
    // entry added first, while "pl" gives -1.
    if (m_language->currentIndex() != index)
        m_language->setCurrentIndex(index);
    m_company->setText(m_model->company());
    m_website->setText(m_model->website());
}

void IdentityBody::syncVoice()
{
    const QString& choice = m_model->voiceChoice();
    // Until the employee's record has loaded its voice is unknown: neither preset is marked.
    const bool loaded = m_model->isLoaded();
    m_female->setSelected(loaded && choice == IdentitySettingsModel::female);
    m_male->setSelected(loaded && choice == IdentitySettingsModel::male);
    // With a custom voice neither preset matches, so both radios are unmarked and this row is what
    // shows the voice in use.
    const bool custom = choice == IdentitySettingsModel::custom;
    m_customDivider->setVisible(custom);
    m_customRow->setVisible(custom);
    m_customId->setText(OutsideName::shown(m_model->customVoiceId()));
}

void IdentityBody::syncBusy()
{
    const bool loaded = m_model->isLoaded();
    // During a save the enabled state is left to setBusy, and the check below keeps isLoaded from
    // overriding it. The profile button follows the same pattern with its own flags.
    m_save->setBusy(m_model->savingAgent());
    // A save before the employee has loaded would write another employee's language and voice.
    if (!m_model->savingAgent())
        m_save->setEnabled(loaded);
    m_saveProfile->setBusy(m_model->savingProfile());
    // A save over a profile that was never read would blank the stored one.
    if (!m_model->savingProfile())
        m_saveProfile->setEnabled(m_model->profileLoaded());
    // The radios depend on the employee being loaded and not on a running save, unlike the two
    // save buttons.
    m_female->setEnabled(loaded);
    m_male->setEnabled(loaded);
    // busyChanged is not connected to syncFeedback directly, so this call is what renews the
    // status and retry buttons on that signal.
    syncFeedback();
}

void IdentityBody::syncFeedback()
{
    m_status->set(m_model->status(), m_model->error());
    // A retry button goes away while a load runs, so the same load cannot be asked for again from
    // here.
    const bool idle = !m_model->isLoading();
    m_retry->setVisible(m_model->loadFailed() && idle);
    const std::optional<QString>& profileError = m_model->profileError();
    m_profileError->setVisible(profileError.has_value());
    // Without an error the text is cleared as well as hidden, so no old message is left in the
    // label.
    m_profileError->setText(profileError.value_or(QString()));
    // At most one retry button shows. If the employee's load failed, m_retry stands for both, even
    // when the profile has an error too; with a profile error alone, this one shows; while
    // loading, neither does.
    m_profileRetry->setVisible(profileError.has_value() && !m_model->loadFailed() && idle);
}

void IdentityBody::syncPreview()
{
    const bool previewing = m_model->previewingVoice();
    m_play->setText(previewing ? loadingText : playText);
    // Play needs three things: no preview under way, a voice id to play and a loaded employee.
    // Disabling it during a preview keeps a second click from starting another.
    m_play->setEnabled(!previewing && !m_model->activeVoiceId().isEmpty() && m_model->isLoaded());
    const QString& text = m_model->previewStatus();
    // Hidden when there is no text, so the empty label takes no room beside the button.
    m_previewLine->setVisible(!text.isEmpty());
    m_previewLine->setText(text);
}
