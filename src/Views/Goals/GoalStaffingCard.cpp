/*
 * Shows the ways to staff a goal and passes the owner's choices to GoalStaffingModel, which holds
 * the state and does the work. build() creates every section once, including those that may not
 * apply, and wires the buttons and the two text fields to the model. From then on sync() runs on
 * each changed signal and decides from the model alone what is visible, enabled and written. Text
 * flows both ways: typing goes to the model at once, and sync() writes it back only where the two
 * differ. build() has to come before the first sync(), which uses the widgets without checking
 * them.
 */
#include "Views/Goals/GoalStaffingCard.h"

#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used for texts of unknown length, which would otherwise ask for the width of a single line and
// stretch the card. The label has no parent until the caller lays it out.
ThemedLabel* wrapping(const QString& text, const QFont& font, const ThemeColor& token)
{
    auto* label = new ThemedLabel(text, font, token);
    label->setWordWrap(true);
    return label;
}

// A growing field in the app's outlined box, accent-outlined while focused.
FieldBox* boxed(ComposerField* field, const QString& placeholder)
{
    field->setFont(AppFonts::inter(12));
    field->setPlaceholderText(placeholder);
    auto* box = new FieldBox(field, QMargins(8, 6, 8, 6), 7, Theme::bg, Theme::border);
    box->setFocusOutline(Theme::accent);
    return box;
}

// The frame always comes with a QVBoxLayout, and build() relies on that when it casts layout()
// back to add content. Another kind of layout here would make those casts invalid.
ChatCardFrame* offerFrame()
{
    auto* frame = new ChatCardFrame;
    frame->setShape(8);
    frame->setFill(Theme::surface);
    frame->setOutline(Theme::borderSoft);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(9, 9, 9, 9);
    column->setSpacing(6);
    return frame;
}

} // namespace

GoalStaffingCard::GoalStaffingCard(GoalStaffingModel* model, bool load, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("goalStaffingCard"));
    if (!m_model->parent())
        m_model->setParent(this); // a model nobody keeps goes with the card
    build();
    // Connected before the load starts, so that changes made while loading reach the card. The
    // direct sync() draws what the model holds already, which is all there is to show when `load`
    // is false.
    connect(m_model, &GoalStaffingModel::changed, this, &GoalStaffingCard::sync);
    sync();
    if (load)
        auto loading = m_model->load(); // runs on by itself, ended with the model
}

// Creates and wires the widgets but shows no model data: captions and texts left empty here are
// filled in by sync(). Sections are stacked in the order they are added, and a hidden one takes
// neither room nor spacing in the column. Called once, from the constructor.
void GoalStaffingCard::build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new ChatCardFrame;
    m_frame->setShape(11);
    m_frame->setFill(Theme::actionSurface);
    m_frame->setOutline(Theme::actionBorder);
    outer->addWidget(m_frame);
    auto* column = new QVBoxLayout(m_frame);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(9);

    auto* header = new QHBoxLayout;
    header->addWidget(new ThemedLabel(QStringLiteral("WHO WILL DO THIS"), AppFonts::mono(9, QFont::Bold), Theme::warning));
    header->addStretch(1);
    m_spinner = new ThemedSpinner(Theme::textSecondary, 12);
    header->addWidget(m_spinner);
    column->addLayout(header);

    m_roster = new SymbolLabel(QStringLiteral("checkmark.circle"), QString(), AppFonts::inter(11.5), Theme::success, true);
    column->addWidget(m_roster);
    m_message = wrapping(QString(), AppFonts::inter(11.5), Theme::textSecondary);
    column->addWidget(m_message);
    // The text is fixed, so sync() only switches its visibility.
    m_reminder = new SymbolLabel(QStringLiteral("hand.raised"), reminderText, AppFonts::inter(11), Theme::warning, true);
    column->addWidget(m_reminder);

    // The proposed employee.
    m_candidate = new QWidget;
    auto* candidate = new QVBoxLayout(m_candidate);
    candidate->setContentsMargins(0, 0, 0, 0);
    candidate->setSpacing(6);
    auto* who = new QHBoxLayout;
    who->setSpacing(8);
    m_name = new ThemedLabel(QString(), AppFonts::inter(13, QFont::DemiBold), Theme::textPrimary);
    m_role = new ThemedLabel(QString(), AppFonts::mono(9.5), Theme::textSecondary);
    m_notReady = new ThemedLabel(QStringLiteral("not hireable yet"), AppFonts::mono(9), Theme::textFaint);
    who->addWidget(m_name);
    who->addWidget(m_role);
    who->addWidget(m_notReady);
    who->addStretch(1);
    candidate->addLayout(who);
    // The buttons and the dismissal form below sit in widgets of their own so that sync() can swap
    // one for the other in a single step. Both are inside m_candidate and vanish with it when
    // nobody is proposed.
    m_candidateButtons = new QWidget;
    auto* buttons = new QHBoxLayout(m_candidateButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(12);
    // The caption is empty because it depends on whether hiring is under way; sync() sets it.
    m_hire = new CardButton(QString(), CardButton::Look::prominent, Theme::accent);
    m_hire->setFont(AppFonts::inter(12, QFont::DemiBold));
    m_notThis = new CardButton(QStringLiteral("Not this one"), CardButton::Look::borderless, Theme::textSecondary);
    m_notThis->setFont(AppFonts::inter(12, QFont::Medium));
    buttons->addWidget(m_hire);
    buttons->addWidget(m_notThis);
    buttons->addStretch(1);
    candidate->addWidget(m_candidateButtons);
    m_dismissForm = new QWidget;
    auto* form = new QVBoxLayout(m_dismissForm);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(5);
    m_note = new ComposerField(2, 3);
    form->addWidget(boxed(m_note, QStringLiteral("Why not \u2014 what profile do you need instead?")));
    auto* formButtons = new QHBoxLayout;
    formButtons->setSpacing(10);
    m_lookElsewhere = new QPushButton(QStringLiteral("Look for someone else"));
    m_lookElsewhere->setFont(AppFonts::inter(12));
    m_cancel = new CardButton(QStringLiteral("Cancel"), CardButton::Look::borderless, Theme::textSecondary);
    m_cancel->setFont(AppFonts::inter(12));
    formButtons->addWidget(m_lookElsewhere);
    formButtons->addWidget(m_cancel);
    formButtons->addStretch(1);
    form->addLayout(formButtons);
    candidate->addWidget(m_dismissForm);
    column->addWidget(m_candidate);

    // A role from the catalogue.
    m_playbook = offerFrame();
    auto* offer = new QHBoxLayout;
    offer->setSpacing(8);
    m_playbookName = new ThemedLabel(QString(), AppFonts::inter(12.5, QFont::Medium), Theme::textPrimary);
    m_catalog = new ThemedLabel(QString(), AppFonts::mono(9), Theme::textFaint);
    offer->addWidget(m_playbookName);
    offer->addWidget(m_catalog);
    offer->addStretch(1);
    static_cast<QVBoxLayout*>(m_playbook->layout())->addLayout(offer);
    m_hirePlaybook = new CardButton(QString(), CardButton::Look::borderless, Theme::link);
    m_hirePlaybook->setFont(AppFonts::inter(12, QFont::Medium));
    auto* playbookRow = new QHBoxLayout;
    playbookRow->addWidget(m_hirePlaybook);
    playbookRow->addStretch(1);
    static_cast<QVBoxLayout*>(m_playbook->layout())->addLayout(playbookRow);
    column->addWidget(m_playbook);

    // A specialist built for the work.
    m_build = offerFrame();
    auto* buildColumn = static_cast<QVBoxLayout*>(m_build->layout());
    buildColumn->addWidget(wrapping(buildText, AppFonts::inter(11.5), Theme::textSecondary));
    // The brief that comes with the offer, read-only. The owner's own goes in the field below, and
    // the two have separate visibility.
    m_offerBrief = new ClampedLabel(QString(), AppFonts::inter(11), Theme::textFaint, 4);
    buildColumn->addWidget(m_offerBrief);
    m_brief = new ComposerField(2, 4);
    // The box is kept as well as the field, since hiding just the field would leave its outline
    // and padding on show.
    m_briefBox = boxed(m_brief, QStringLiteral("What exactly should they be able to do?"));
    buildColumn->addWidget(m_briefBox);
    auto* buildRow = new QHBoxLayout;
    buildRow->setSpacing(12);
    m_buildButton = new CardButton(QString(), CardButton::Look::borderless, Theme::link);
    m_buildButton->setFont(AppFonts::inter(12, QFont::Medium));
    m_briefToggle = new CardButton(QString(), CardButton::Look::borderless, Theme::textSecondary);
    m_briefToggle->setFont(AppFonts::inter(11.5));
    buildRow->addWidget(m_buildButton);
    buildRow->addWidget(m_briefToggle);
    buildRow->addStretch(1);
    buildColumn->addLayout(buildRow);
    column->addWidget(m_build);

    // Kept apart from the reload row below, which has its own fixed text and Retry; the two are
    // shown independently of each other.
    m_error = wrapping(QString(), AppFonts::inter(11), Theme::danger);
    column->addWidget(m_error);

    // The staffing could not be read again after a dismissal.
    m_reloadRow = new QWidget;
    auto* reload = new QHBoxLayout(m_reloadRow);
    reload->setContentsMargins(0, 0, 0, 0);
    reload->setSpacing(10);
    m_reload = wrapping(GoalStaffingModel::reloadFailedText, AppFonts::inter(11), Theme::danger);
    m_retry = new CardButton(QStringLiteral("Retry"), CardButton::Look::borderless, Theme::link);
    m_retry->setFont(AppFonts::inter(11.5, QFont::Medium));
    // The stretch gives the message all the width the button does not need, so it wraps as late as
    // possible.
    reload->addWidget(m_reload, 1);
    reload->addWidget(m_retry);
    column->addWidget(m_reloadRow);

    // Every button's task runs on by itself; the model ends it quietly when the card goes.
    GoalStaffingModel* model = m_model;
    // The lambda captures the model itself, not the card, and the model is also the context
    // object, so Qt drops the connection when the model is destroyed. The same holds for the other
    // button lambdas.
    connect(m_hire, &QAbstractButton::clicked, model, [model] { auto hiring = model->hire(); });
    connect(m_notThis, &QAbstractButton::clicked, model, &GoalStaffingModel::openDismiss);
    connect(m_lookElsewhere, &QAbstractButton::clicked, model, [model] { auto dismissing = model->dismiss(); });
    connect(m_cancel, &QAbstractButton::clicked, model, &GoalStaffingModel::cancelDismiss);
    connect(m_hirePlaybook, &QAbstractButton::clicked, model, [model] { auto hiring = model->hirePlaybook(); });
    connect(m_buildButton, &QAbstractButton::clicked, model, [model] { auto building = model->build(); });
    connect(m_briefToggle, &QAbstractButton::clicked, model, &GoalStaffingModel::toggleBrief);
    connect(m_retry, &QAbstractButton::clicked, model, [model] { auto loading = model->load(); });
    // textChanged also fires when sync() calls setPlainText(), so the model's own text comes back
    // through here. The comparison in sync() ends that circle: once field and model agree, nothing
    // is written again. The card is the context this time because the lambda reads its field.
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] { m_model->setNote(m_note->toPlainText()); });
    connect(m_brief, &QPlainTextEdit::textChanged, this, [this] { m_model->setBrief(m_brief->toPlainText()); });
}

// Redraws the whole card from the model and keeps no memory of the previous state, so a newly
// added widget must be set here for both outcomes, shown and hidden. Sections without data are
// hidden before their data would be read.
void GoalStaffingCard::sync()
{
    const GoalStaffingModel& m = *m_model;
    setVisible(m.isShown());
    // busy() names the action in progress, such as "hire", "playbook" or "build", and is empty
    // when there is none. One running action thus disables the buttons of the others too, while
    // only its own button changes its caption.
    const bool idle = m.busy().isEmpty();
    m_spinner->setVisible(!idle);
    const std::optional<GoalStaffingState>& state = m.state();
    // False whenever there is no state, so each `shown &&` below also guards the access to `state`
    // that follows it. Moving such an access out of its condition would read an empty optional.
    const bool shown = state && state->hasAnyDoor();

    const QString roster = state ? state->rosterFit.value_or(QString()) : QString();
    // Without a name this leaves half a sentence in the label, which does not show because the
    // next line hides it in that case.
    m_roster->setText(roster + QStringLiteral(" already fits this work"));
    m_roster->setVisible(shown && !roster.isEmpty());
    m_message->setText(state ? state->message : QString());
    m_message->setVisible(shown && !state->message.isEmpty());
    m_reminder->setVisible(shown && state->needsOwner);

    // Here `state->candidate` is tested for being present, which is what allows it to be
    // dereferenced in the block below.
    const bool hasCandidate = shown && state->candidate;
    m_candidate->setVisible(hasCandidate);
    if (hasCandidate) {
        const StaffingCandidate& c = *state->candidate;
        m_name->setText(c.name);
        m_role->setText(c.role);
        m_role->setVisible(!c.role.isEmpty());
        // A candidate who is not ready is still presented, with this note beside the role; whether
        // hiring is possible is a separate question, answered by canHire() below.
        m_notReady->setVisible(!c.ready);
    }
    m_candidateButtons->setVisible(!m.showDismiss());
    m_dismissForm->setVisible(m.showDismiss());
    m_hire->setText(m.busy() == QLatin1String("hire") ? QStringLiteral("Hiring\u2026")
                                                        : QStringLiteral("Hire for this goal"));
    // The model decides this one, whereas the other action buttons depend only on nothing being in
    // progress.
    m_hire->setEnabled(m.canHire());
    m_notThis->setEnabled(idle);
    m_lookElsewhere->setEnabled(idle);
    // While the owner types, the model already has the same text and the field is left alone.
    // Writing it regardless would send the cursor back to the start and clear the undo history on
    // every change. The field is overwritten only when the model's note differs, for instance
    // because the model has reset it.
    if (m_note->toPlainText() != m.note())
        m_note->setPlainText(m.note());

    const bool hasPlaybook = shown && state->hasPlaybookDoor();
    m_playbook->setVisible(hasPlaybook);
    if (hasPlaybook) {
        // Relies on hasPlaybookDoor() being true only when playbookOffer is set; a change to that
        // condition has to keep this.
        const StaffingPlaybookOffer& p = *state->playbookOffer;
        // The key stands in for a missing name, so the offer never appears with a blank title as
        // long as it has a key.
        m_playbookName->setText(p.name.isEmpty() ? p.key : p.name);
        m_catalog->setText(QStringLiteral("from ") + p.catalog);
        m_catalog->setVisible(!p.catalog.isEmpty());
    }
    m_hirePlaybook->setText(m.busy() == QLatin1String("playbook") ? QStringLiteral("Hiring\u2026")
                                                                    : QStringLiteral("Hire from the catalogue"));
    m_hirePlaybook->setEnabled(idle);

    // As with the catalogue offer, hasBuildDoor() must imply that buildOffer is set, since the
    // block below reads it unchecked.
    const bool hasBuild = shown && state->hasBuildDoor();
    m_build->setVisible(hasBuild);
    if (hasBuild) {
        m_offerBrief->setText(state->buildOffer->brief);
        m_offerBrief->setVisible(!state->buildOffer->brief.isEmpty());
    }
    // Opening the owner's field does not hide the offered brief, which stays above it for
    // reference.
    m_briefBox->setVisible(m.showBrief());
    // Same rule as for the note: write only on a difference, to keep the cursor and undo history
    // while typing.
    if (m_brief->toPlainText() != m.brief())
        m_brief->setPlainText(m.brief());
    m_buildButton->setText(m.busy() == QLatin1String("build") ? QStringLiteral("Building\u2026")
                                                                : QStringLiteral("Build one"));
    m_buildButton->setEnabled(idle);
    // The caption names what the next click does, not the present state: with the field open it
    // offers the way back to the supplied brief.
    m_briefToggle->setText(m.showBrief() ? QStringLiteral("Use their brief") : QStringLiteral("Write my own brief"));

    m_error->setText(m.errorText());
    m_error->setVisible(!m.errorText().isEmpty());
    // Depends on the model's flag alone, so the row can appear even when there is no offer to show
    // above it, as long as the card itself is visible.
    m_reloadRow->setVisible(m.reloadFailed());
}
