/*
 * Builds the three cards once in the constructor, then keeps them in step with the model through
 * the sync methods, each of which rereads the model and rewrites its widgets. A click or an edit
 * calls the model, and the model's signals lead back to a sync method. The cards must be built
 * before the first sync, because the sync methods dereference widgets that the card methods
 * create. showAgent supplies the employee's name and starts the load.
 */
#include "Views/Settings/GuardrailsBody.h"

#include "Models/Settings/AutonomyLevel.h"
#include "Models/Settings/PermissionGroup.h"
#include "Models/Text/OutsideName.h"
#include "ViewModels/Settings/GuardrailsSettingsModel.h"
#include "Views/Settings/MandateBadge.h"
#include "Views/Settings/SettingsField.h"
#include "Views/Settings/SettingsPrimaryButton.h"
#include "Views/Settings/SettingsRow.h"
#include "Views/Settings/SettingsStatusLine.h"
#include "Views/Sidebar/SidebarTextButton.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ChipButton.h"
#include "Views/Widgets/FlowLayout.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/SettingsBlock.h"
#include "Views/Widgets/SettingsCard.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int chipSpacing = 8;
constexpr int quoteColumnWidth = 200;
constexpr qreal spinnerSide = 14;

// A row of chips that wraps, its rows at the left and each row's chips on its top edge.
QWidget* flowOf(const QList<ChipButton*>& chips)
{
    auto* holder = new QWidget;
    auto* flow = new FlowLayout(chipSpacing, chipSpacing, Qt::AlignLeft, holder);
    flow->setItemAlignment(Qt::AlignTop);
    for (ChipButton* chip : chips)
        flow->addWidget(chip);
    return holder;
}

ThemedLabel* caption(const QString& text)
{
    return new ThemedLabel(text, AppFonts::inter(12, QFont::DemiBold), Theme::textPrimary);
}

// Holds one of a control and its spinner, the other hidden, at the width of the wider.
QWidget* switchPlace(QWidget* control, ThemedSpinner* spinner)
{
    auto* place = new QWidget;
    auto* row = new QHBoxLayout(place);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(control, 0, Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(spinner, 0, Qt::AlignRight | Qt::AlignVCenter);
    // An explicit hide outlasts the parent being shown, so the spinner stays away until
    // syncPermissions, which shows exactly one of the two.
    spinner->hide();
    return place;
}

} // namespace

GuardrailsBody::GuardrailsBody(GuardrailsSettingsModel* model, QWidget* parent)
    : AgentScopedBody(parent)
    , m_model(model)
{
    // As a child the model lives as long as the body, so the raw pointer held here and in the
    // button handlers stays valid while they can run.
    m_model->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(22);
    column->addWidget(new SettingsBlock(QStringLiteral("Mandate"), new SettingsCard({mandateCard()})));
    column->addWidget(new SettingsBlock(QStringLiteral("Permissions"), permissionsCard()));
    column->addWidget(new SettingsBlock(QStringLiteral("Kill switch"), killSwitchCard()));

    connect(m_model, &GuardrailsSettingsModel::mandateChanged, this, &GuardrailsBody::syncMandate);
    connect(m_model, &GuardrailsSettingsModel::draftChanged, this, &GuardrailsBody::syncDraft);
    // syncDraft leaves the quote field alone: its text comes only through this signal and the
    // first fill below.
    connect(m_model, &GuardrailsSettingsModel::quoteTextChanged, this,
            [this] { m_quote->setText(m_model->quoteText()); });
    connect(m_model, &GuardrailsSettingsModel::toolsChanged, this, &GuardrailsBody::syncPermissions);
    connect(m_model, &GuardrailsSettingsModel::pausedChanged, this, &GuardrailsBody::syncKill);
    connect(m_model, &GuardrailsSettingsModel::feedbackChanged, this, &GuardrailsBody::syncFeedback);
    connect(m_model, &GuardrailsSettingsModel::loadingChanged, this, &GuardrailsBody::syncFeedback);
    // Busy and loading both change what may be clicked, so each reruns the three methods that set
    // enabled states and spinners. The list deduces a single type for `change`, so the two signals
    // must keep the same signature.
    for (auto change : {&GuardrailsSettingsModel::busyChanged, &GuardrailsSettingsModel::loadingChanged}) {
        connect(m_model, change, this, &GuardrailsBody::syncMandate);
        connect(m_model, change, this, &GuardrailsBody::syncPermissions);
        connect(m_model, change, this, &GuardrailsBody::syncKill);
    }
    // The connections report later changes only. Without this first fill the widgets would keep
    // their built state, such as a kill switch row with no title, until the model's next signal.
    syncMandate();
    syncDraft();
    m_quote->setText(m_model->quoteText());
    syncPermissions();
    syncKill();
    syncFeedback();
}

QString GuardrailsBody::levelText(qint64 level, const QString& hint)
{
    return QStringLiteral("AF") + QString::number(level) + QStringLiteral(" · ") + hint;
}

QString GuardrailsBody::channelText(const QString& channel, bool on)
{
    return (on ? QStringLiteral("\u2713 ") : QStringLiteral("\u2014 ")) + channel;
}

void GuardrailsBody::showAgent(const Agent& agent)
{
    // True on the first call and whenever the name differs from the one shown. A different
    // employee with the same name leaves the texts as they are, but is still loaded below.
    const bool renamed = !m_agent || m_agent->name != agent.name;
    // Must come before syncKill, which takes the name for its title from m_agent.
    m_agent = agent;
    if (renamed) {
        const QString name = OutsideName::inText(agent.name);
        m_permissionsText->setText(QStringLiteral("What ") + name
                                   + QStringLiteral(" may do without asking — each switch adds or removes the tool itself."));
        syncKill();
    }
    // Runs on every call, renamed or not. The outcome reaches the page through the model's
    // signals; the returned value is dropped at the end of the scope.
    auto loading = m_model->load(agent);
}

QWidget* GuardrailsBody::mandateCard()
{
    auto* card = new QWidget;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);

    m_badge = new MandateBadge;
    column->addWidget(m_badge, 0, Qt::AlignLeft);

    auto* explain = new ThemedLabel(explanation, AppFonts::inter(12), Theme::textSecondary);
    explain->setWordWrap(true);
    column->addWidget(explain);

    auto* levels = new QWidget;
    auto* levelColumn = new QVBoxLayout(levels);
    levelColumn->setContentsMargins(0, 0, 0, 0);
    levelColumn->setSpacing(8);
    levelColumn->addWidget(caption(QStringLiteral("Autonomy level")));
    // The chips are appended in the order of AutonomyLevel::all(), and syncDraft pairs chip and
    // level by position. Leaving out or reordering a level here would mark the wrong chip there.
    for (const AutonomyLevel& level : AutonomyLevel::all()) {
        auto* chip = new ChipButton(ChipButton::Look::Pick, levelText(level.n, level.hint));
        const qint64 n = level.n;
        // The number is captured by value, since the handler runs long after the loop variable is
        // gone. The click only tells the model; syncDraft marks the chip.
        connect(chip, &QAbstractButton::clicked, this, [this, n] { m_model->setAfLevel(n); });
        m_levelChips.append(chip);
    }
    levelColumn->addWidget(flowOf(m_levelChips));
    column->addWidget(levels);

    auto* limits = new QWidget;
    auto* limitsRow = new QHBoxLayout(limits);
    limitsRow->setContentsMargins(0, 0, 0, 0);
    limitsRow->setSpacing(18);
    auto* quote = new QWidget;
    // Both halves of the row have stretch 1, but this one stops at its maximum. In a row 600 wide,
    // the 18 of spacing leaves 582: an even split would be 291 each, so the quote column is held
    // to 200 and the channels get 382.
    quote->setMaximumWidth(quoteColumnWidth);
    auto* quoteColumn = new QVBoxLayout(quote);
    quoteColumn->setContentsMargins(0, 0, 0, 0);
    quoteColumn->setSpacing(6);
    m_quote = new SettingsField(QStringLiteral("Max quote, USD"), QStringLiteral("500"));
    // The text is passed on as typed; no number is parsed in the view.
    connect(m_quote, &SettingsField::edited, this, [this](const QString& text) { m_model->setQuoteText(text); });
    quoteColumn->addWidget(m_quote);
    quoteColumn->addWidget(
        new ThemedLabel(QStringLiteral("Payment links above this are refused"), AppFonts::inter(11), Theme::textFaint));
    limitsRow->addWidget(quote, 1, Qt::AlignTop);
    auto* channels = new QWidget;
    auto* channelColumn = new QVBoxLayout(channels);
    channelColumn->setContentsMargins(0, 0, 0, 0);
    channelColumn->setSpacing(6);
    channelColumn->addWidget(caption(QStringLiteral("Outreach channels")));
    // As with the levels, syncDraft finds a chip's channel by its position, so the order of
    // knownChannels() must be kept.
    for (const QString& channel : AgentMandate::knownChannels()) {
        // The label starts with the mark for an allowed channel; the constructor's syncDraft then
        // rewrites those that are off.
        auto* chip = new ChipButton(ChipButton::Look::Allow, channelText(channel, true));
        connect(chip, &QAbstractButton::clicked, this, [this, channel] { m_model->toggleChannel(channel); });
        m_channelChips.append(chip);
    }
    channelColumn->addWidget(flowOf(m_channelChips));
    limitsRow->addWidget(channels, 1, Qt::AlignTop);
    column->addWidget(limits);

    auto* actions = new QWidget;
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(14);
    // Save and Remove share one model call, told apart by its argument: false here, true for the
    // removal.
    m_save = new SettingsPrimaryButton(QStringLiteral("Save mandate"), false, [this] {
        auto saving = m_model->saveMandate(false);
    });
    m_remove = new SidebarTextButton(QStringLiteral("Remove mandate"), AppFonts::inter(12, QFont::Medium), Theme::danger);
    m_remove->setCursor(Qt::PointingHandCursor);
    connect(m_remove, &QAbstractButton::clicked, this, [this] { auto removing = m_model->saveMandate(true); });
    m_retry = new SidebarTextButton(QStringLiteral("Try again"), AppFonts::inter(12, QFont::Medium), Theme::link);
    m_retry->setCursor(Qt::PointingHandCursor);
    connect(m_retry, &QAbstractButton::clicked, this, [this] { auto loading = m_model->retry(); });
    actionRow->addWidget(m_save, 0, Qt::AlignVCenter);
    actionRow->addWidget(m_remove, 0, Qt::AlignVCenter);
    actionRow->addWidget(m_retry, 0, Qt::AlignVCenter);
    actionRow->addStretch(1);
    column->addWidget(actions);

    m_status = new SettingsStatusLine;
    column->addWidget(m_status);
    return card;
}

QWidget* GuardrailsBody::permissionsCard()
{
    auto* card = new SettingsCard;
    auto* top = new QWidget;
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(16, 14, 16, 12);
    // Empty until showAgent writes the sentence, because it contains the employee's name.
    m_permissionsText = new ThemedLabel(QString(), AppFonts::inter(12), Theme::textSecondary);
    m_permissionsText->setWordWrap(true);
    topLayout->addWidget(m_permissionsText);
    card->addEntry(top);
    for (const PermissionGroup& group : PermissionGroup::catalog()) {
        // A divider goes before each group, so one separates the first group from the text above
        // and none trails the last.
        card->addEntry(new OrvDivider);
        auto* toggle = new ToggleSwitch;
        toggle->setAccessibleName(group.label);
        auto* spinner = new ThemedSpinner(Theme::green, spinnerSide);
        // Group ids must be unique: a second insert under the same id would replace the pointer,
        // and the earlier switch would no longer be synced.
        m_switches.insert(group.id, toggle);
        m_permissionSpinners.insert(group.id, spinner);
        // Uses clicked rather than toggled: setChecked emits toggled but not clicked, so neither
        // syncPermissions nor the correction below calls the model again.
        connect(toggle, &QAbstractButton::clicked, this, [this, group, toggle] {
            auto changing = m_model->toggle(group);
            // The switch shows the model's state: a flip the model did not take snaps back.
            toggle->setChecked(m_model->isOn(group));
        });
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 0, 0, 0);
        line->setSpacing(12);
        auto* symbol = new SymbolView(group.symbol, 13);
        symbol->setColor(Theme::ink);
        // A fixed width lines up the labels of all groups, however wide each symbol is.
        symbol->setFixedWidth(20);
        line->addWidget(symbol, 0, Qt::AlignVCenter);
        line->addWidget(new SettingsRow(group.label, group.detail, switchPlace(toggle, spinner)), 1);
        card->addEntry(row);
    }
    return card;
}

QWidget* GuardrailsBody::killSwitchCard()
{
    m_freeze = new SidebarTextButton(QStringLiteral("Freeze"), AppFonts::inter(12.5, QFont::DemiBold), Theme::danger);
    m_resume = new SidebarTextButton(QStringLiteral("Resume"), AppFonts::inter(12.5, QFont::DemiBold), Theme::success);
    m_killSpinner = new ThemedSpinner(Theme::green, spinnerSide);
    // Both buttons call the same toggle, so the direction comes from the model's state and not
    // from the button. syncKill has to show only the one that matches that state.
    for (SidebarTextButton* button : {m_freeze, m_resume}) {
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QAbstractButton::clicked, this, [this] { auto switching = m_model->toggleKillSwitch(); });
    }
    auto* trailing = new QWidget;
    auto* row = new QHBoxLayout(trailing);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The casts give the braced list one element type; the loop could not deduce it from two
    // different pointer classes.
    for (QWidget* control : {static_cast<QWidget*>(m_freeze), static_cast<QWidget*>(m_resume),
                             static_cast<QWidget*>(m_killSpinner)})
        row->addWidget(control, 0, Qt::AlignRight | Qt::AlignVCenter);
    // Title and description start empty and are filled by syncKill.
    m_killRow = new SettingsRow(QString(), QString(), trailing);
    return new SettingsCard({m_killRow});
}

void GuardrailsBody::syncMandate()
{
    const std::optional<AgentMandate>& mandate = m_model->mandate();
    // The badge reads the saved mandate, not the draft, so picking another level chip does not
    // move it until the model's mandate changes. Without a mandate it gets no level at all rather
    // than a zero.
    m_badge->setLevel(mandate ? std::optional(mandate->afLevel) : std::nullopt);
    // While a save runs the enabled state is left to setBusy; setting it from isLoaded as well
    // could override that.
    m_save->setBusy(m_model->savingMandate());
    // A save before the employee is loaded would write another employee's mandate, or none.
    if (!m_model->savingMandate())
        m_save->setEnabled(m_model->isLoaded());
    // With no saved mandate there is nothing to remove, so the button is hidden. With one, it is
    // visible but stays disabled until the employee is loaded.
    m_remove->setVisible(mandate.has_value());
    m_remove->setEnabled(m_model->isLoaded());
    // Offered after a failed load, and hidden again while a new one runs. syncFeedback sets the
    // same condition, so the two lines must be changed together.
    m_retry->setVisible(m_model->loadFailed() && !m_model->isLoading());
}

void GuardrailsBody::syncDraft()
{
    const AgentMandate& draft = m_model->draft();
    const QList<AutonomyLevel>& levels = AutonomyLevel::all();
    // Picks the chip whose number equals the draft's: an afLevel of 4 marks the AF4 chip and
    // clears the rest, and a number outside the table marks none.
    for (qsizetype i = 0; i < m_levelChips.size(); ++i)
        m_levelChips.at(i)->setPicked(levels.at(i).n == draft.afLevel);
    const std::optional<QStringList>& allowed = draft.communication.allowedChannels;
    const QStringList& known = AgentMandate::knownChannels();
    for (qsizetype i = 0; i < m_channelChips.size(); ++i) {
        // No list means every channel is allowed, while an empty list allows none. With no list
        // the chip reads "✓ email"; with a list that lacks email it reads "— email". An allowed
        // channel outside knownChannels() has no chip and does not show.
        const bool on = !allowed || allowed->contains(known.at(i));
        ChipButton* chip = m_channelChips.at(i);
        chip->setPicked(on);
        const QString text = channelText(known.at(i), on);
        // The text changes only when the mark does. The two marks can differ in width, so
        // updateGeometry makes the layout ask for the chip's size again, and the accessible name
        // is renewed to match.
        if (chip->text() != text) {
            chip->setText(text);
            chip->setAccessibleName(text);
            chip->updateGeometry();
        }
    }
}

void GuardrailsBody::syncPermissions()
{
    const bool loaded = m_model->isLoaded();
    for (const PermissionGroup& group : PermissionGroup::catalog()) {
        // The lookup gives null for an unknown id and the result is used unchecked, so catalog()
        // must return the groups the card was built from.
        ToggleSwitch* toggle = m_switches.value(group.id);
        ThemedSpinner* spinner = m_permissionSpinners.value(group.id);
        // The model names one busy group, so at most one switch gives way to its spinner. The
        // other switches stay visible and, once loaded, enabled.
        const bool busy = m_model->busyPermission() == group.id;
        toggle->setChecked(m_model->isOn(group));
        toggle->setEnabled(loaded);
        toggle->setVisible(!busy);
        spinner->setVisible(busy);
    }
}

void GuardrailsBody::syncKill()
{
    const bool paused = m_model->paused();
    // The constructor runs this before any employee has been shown, hence the empty name as a
    // fallback.
    const QString name = OutsideName::inText(m_agent ? m_agent->name : QString());
    // The row's labels are plain labels: the name stays text.
    static_cast<PlainLabel*>(m_killRow->titleLabel())
        ->setText(name + (paused ? QStringLiteral(" is frozen") : QStringLiteral(" is running")));
    // Tested because a row's description label may be null.
    if (auto* description = static_cast<PlainLabel*>(m_killRow->descriptionLabel()))
        description->setText(paused ? QStringLiteral("No new goals, runs or scheduled work start until you resume.")
                                    : QStringLiteral("Freezing stops new work immediately and pauses goal recurrence."));
    // Exactly one of the three controls shows: the spinner while a change runs, otherwise Resume
    // when paused and Freeze when not.
    const bool busy = m_model->busyKill();
    m_killSpinner->setVisible(busy);
    m_freeze->setVisible(!busy && !paused);
    m_resume->setVisible(!busy && paused);
    m_freeze->setEnabled(m_model->isLoaded());
    m_resume->setEnabled(m_model->isLoaded());
}

void GuardrailsBody::syncFeedback()
{
    // Message and error are passed together, so each call replaces both and no earlier text is
    // left beside a new one.
    m_status->set(m_model->message(), m_model->error());
    m_retry->setVisible(m_model->loadFailed() && !m_model->isLoading());
}
