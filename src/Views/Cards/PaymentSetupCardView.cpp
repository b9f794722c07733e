/*
 * Shows the payment setup form, or a short confirmation once an account is connected. What the
 * user picks, types and submits goes into the shared PaymentSetupCardState, and its changed signal
 * brings it back through refresh(), which redraws the card from the state. The widgets are built
 * once, except the input fields, which buildFields() replaces when the active provider changes.
 * The accessors at the end report the form's controls as absent while the form is hidden.
 */
#include "Views/Cards/PaymentSetupCardView.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/CardText.h"
#include "Views/Cards/PaymentProviderChip.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A text entry on its own rounded field: the payment card's inputs.
QWidget* inputFrame(QLineEdit* edit, QWidget* parent)
{
    auto* frame = new ChatCardFrame(parent);
    frame->setShape(11);
    frame->setFill(Theme::surface);
    frame->setOutline(Theme::border);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(11, 8, 11, 8);
    edit->setParent(frame);
    edit->setFrame(false);
    edit->setFont(AppFonts::mono(12));
    edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    layout->addWidget(edit);
    return frame;
}

} // namespace

// A null `state` is replaced by a fresh one, so m_state can be used without checks. The card
// shares ownership, which keeps the state alive at least as long as the card.
PaymentSetupCardView::PaymentSetupCardView(PaymentSetupPrompt prompt, std::shared_ptr<PaymentSetupCardState> state,
                                           PaymentSetupCardState::Connect onConnect,
                                           PaymentSetupCardState::Connected onConnected, QWidget* parent)
    : ChatCardFrame(parent), m_prompt(std::move(prompt)),
      m_state(state ? std::move(state) : std::make_shared<PaymentSetupCardState>()), m_onConnect(std::move(onConnect)),
      m_onConnected(std::move(onConnected))
{
    setShape(14);
    setFill(Theme::elev);
    setOutline(Theme::borderStrong);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);

    auto* header = new QVBoxLayout;
    header->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(7);
    auto* emoji = new CardText(QStringLiteral("\U0001F4B3"), AppFonts::inter(14), Theme::textPrimary, this);
    emoji->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    titleRow->addWidget(emoji, 0, Qt::AlignVCenter);
    m_title = new CardText(QString(), AppFonts::inter(13.5, QFont::Bold), Theme::textPrimary, this);
    titleRow->addWidget(m_title, 1, Qt::AlignVCenter);
    header->addLayout(titleRow);
    m_subtitle = new CardText(QString(), AppFonts::inter(12), Theme::textSecondary, this);
    header->addWidget(m_subtitle);
    column->addLayout(header);

    // Everything that belongs to the form sits in this one widget, so refresh() hides or shows it
    // in a single call, and the accessors test its hidden flag.
    m_setup = new QWidget(this);
    m_setupColumn = new QVBoxLayout(m_setup);
    m_setupColumn->setContentsMargins(0, 0, 0, 0);
    m_setupColumn->setSpacing(spacing);
    auto* picker = new QHBoxLayout;
    picker->setSpacing(7);
    // One chip per provider, in the prompt's order. refresh() pairs chip i with provider i, so no
    // entry may be skipped or reordered here.
    for (const PaymentProvider provider : m_prompt.providers) {
        auto* chip = new PaymentProviderChip(PaymentProviders::displayName(provider),
                                             PaymentProviders::effortLabel(provider), m_setup);
        // A click changes the state, not the chip; the highlight follows when refresh() runs.
        connect(chip, &PaymentProviderChip::clicked, this, [this, provider] { m_state->pick(provider); });
        m_chips.append(chip);
        picker->addWidget(chip);
    }
    picker->addStretch(1);
    m_setupColumn->addLayout(picker);
    // Starts hidden and stays below the fields, which are inserted above it later.
    m_error = new CardText(QString(), AppFonts::inter(11.5, QFont::DemiBold), Theme::danger, m_setup);
    m_error->setAccessibleName(QStringLiteral("error"));
    m_error->hide();
    m_setupColumn->addWidget(m_error);
    auto* submitRow = new QHBoxLayout;
    submitRow->setSpacing(10);
    m_connect = new CardButton(QStringLiteral("Connect account"), CardButton::Look::prominent, Theme::ink, m_setup);
    m_connect->setFont(AppFonts::inter(12.5, QFont::Bold));
    m_connect->setDisabledOpacity(0.6);
    connect(m_connect, &CardButton::clicked, this,
            [this] { m_state->submit(m_prompt, m_onConnect, m_onConnected); });
    submitRow->addWidget(m_connect, 0, Qt::AlignVCenter);
    submitRow->addWidget(new CardText(QStringLiteral("Keys are encrypted at rest and never returned."),
                                      AppFonts::inter(11), Theme::textFaint, m_setup),
                         1, Qt::AlignVCenter);
    m_setupColumn->addLayout(submitRow);
    column->addWidget(m_setup);

    m_morNote = new CardText(QString(), AppFonts::inter(11), Theme::textFaint, this);
    column->addWidget(m_morNote);

    connect(m_state.get(), &PaymentSetupCardState::changed, this, &PaymentSetupCardView::refresh);
    // Needs all the widgets above, and fills in the title, the subtitle and the note, which were
    // created empty.
    refresh();
}

// Replaces the whole group of inputs with the fields of `provider`. Texts are kept in the state by
// field key, so what was typed before is filled in again if the state still holds it.
void PaymentSetupCardView::buildFields(PaymentProvider provider)
{
    // Deletes at once rather than later, which also takes the old group out of the layout, so old
    // and new fields are never shown together.
    if (m_fields)
        delete m_fields;
    // The map's pointers were just destroyed along with their parent, so it must be emptied before
    // anything reads it.
    m_inputs.clear();
    m_fields = new QWidget(m_setup);
    auto* groups = new QVBoxLayout(m_fields);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->setSpacing(10);
    for (const PaymentSetupField& field : PaymentProviders::fields(provider)) {
        auto* group = new QVBoxLayout;
        group->setSpacing(3);
        group->addWidget(new CardText(field.label, AppFonts::inter(11.5, QFont::DemiBold), Theme::textPrimary, m_fields));
        group->addWidget(new CardText(field.where, AppFonts::inter(11), Theme::textFaint, m_fields));
        auto* edit = new QLineEdit;
        edit->setEchoMode(field.secret ? QLineEdit::Password : QLineEdit::Normal);
        edit->setPlaceholderText(field.placeholder);
        edit->setAccessibleName(field.label);
        edit->setText(m_state->value(field.key));
        // The lambda outlives this loop, so it captures a copy of the key and not the reference to
        // `field`.
        const QString key = field.key;
        // textEdited fires for the user's edits but not for setText(), so filling an entry from
        // the state does not write back to the state and start a loop.
        connect(edit, &QLineEdit::textEdited, this, [this, key](const QString& text) { m_state->setValue(key, text); });
        group->addWidget(inputFrame(edit, m_fields));
        groups->addLayout(group);
        m_inputs.insert(field.key, edit);
    }
    // Index 0 is the row of chips, so index 1 puts the fields right below it and pushes the error
    // line and the submit row down.
    m_setupColumn->insertWidget(1, m_fields);
    // Remembered so that refresh() rebuilds the fields on a change of provider and not on every
    // change of state, which would take the focus away while typing.
    m_fieldsProvider = provider;
}

// Brings every widget in line with the state and can be called repeatedly. The form's controls are
// updated only while the form is shown; the title, subtitle, accessible name and note are updated
// in both modes.
void PaymentSetupCardView::refresh()
{
    // Connected mode relies on connectedProvider() holding a value, because the texts below
    // dereference it without a check.
    const bool connectedMode = m_state->isConnectedMode(m_prompt);
    const bool busy = m_state->isBusy();
    const PaymentProvider active = m_state->activeProvider(m_prompt);
    const std::optional<PaymentProvider> connected = m_state->connectedProvider(m_prompt);
    m_title->setText(connectedMode ? QStringLiteral("Payments are connected") : QStringLiteral("Connect payments"));
    m_subtitle->setText(connectedMode ? QStringLiteral("Payouts go to your ") + PaymentProviders::displayName(*connected)
                                            + QStringLiteral(" account.")
                                      : QStringLiteral("Your keys go straight to your account settings \u2014 they are "
                                                       "never shown in this chat."));
    setAccessibleName(connectedMode ? QStringLiteral("Payments are connected via ")
                                          + PaymentProviders::displayName(*connected)
                                    : QStringLiteral("Connect payments"));
    // Names the connected provider if there is one, else the active one, so the note follows the
    // chips while the user is still choosing.
    m_morNote->setText(PaymentProviders::displayName(connected.value_or(active))
                       + QStringLiteral(" takes the payment and pays you out \u2014 Varnel never holds the money."));

    m_setup->setVisible(!connectedMode);
    // clear() does not emit textEdited, so emptying the entries here does not reach the state.
    if (connectedMode) {
        // Nothing typed stays on a connected card.
        for (QLineEdit* edit : std::as_const(m_inputs))
            edit->clear();
    } else {
        // Comes before the loop over m_inputs, so that the loop sees the new provider's entries
        // and can disable them too.
        if (m_fieldsProvider != active)
            buildFields(active);
        for (qsizetype i = 0; i < m_chips.size(); ++i) {
            m_chips.at(i)->setActive(m_prompt.providers.at(i) == active);
            m_chips.at(i)->setEnabled(!busy);
        }
        for (auto it = m_inputs.cbegin(); it != m_inputs.cend(); ++it) {
            const QString typed = m_state->value(it.key());
            // setText() moves the cursor to the end and drops the undo history. Skipping it when
            // the texts match lets the user type in the middle of a value without the cursor
            // jumping.
            if (it.value()->text() != typed)
                it.value()->setText(typed);
            it.value()->setEnabled(!busy);
        }
        // A missing error and an empty one are treated alike: both hide the line.
        const QString error = m_state->error().value_or(QString());
        m_error->setText(error);
        m_error->setVisible(!error.isEmpty());
        m_connect->setText(busy ? QStringLiteral("Connecting\u2026") : QStringLiteral("Connect account"));
        m_connect->setEnabled(!busy);
        // The busy label has a different width, so the layout must ask the button for its size
        // again.
        m_connect->updateGeometry();
    }
    // The texts may wrap to another number of lines and the form may have appeared or gone, so the
    // cached sizes are dropped and the parent is told to ask again.
    layout()->invalidate();
    updateGeometry();
    update();
}

QString PaymentSetupCardView::titleText() const
{
    return m_title->text();
}

QString PaymentSetupCardView::subtitleText() const
{
    return m_subtitle->text();
}

QString PaymentSetupCardView::morNoteText() const
{
    return m_morNote->text();
}

QString PaymentSetupCardView::errorText() const
{
    // Tests the line's own hidden flag, so it works before the card is on screen.
    return m_error->isHidden() ? QString() : m_error->text();
}

// Empty once the form is hidden, even though the chips still exist.
QList<PaymentProviderChip*> PaymentSetupCardView::chips() const
{
    return m_setup->isHidden() ? QList<PaymentProviderChip*>() : m_chips;
}

QMap<QString, QLineEdit*> PaymentSetupCardView::inputs() const
{
    return m_setup->isHidden() ? QMap<QString, QLineEdit*>() : m_inputs;
}

// Returns null while the form is hidden, so callers must check the result before using it.
CardButton* PaymentSetupCardView::connectButton() const
{
    return m_setup->isHidden() ? nullptr : m_connect;
}
