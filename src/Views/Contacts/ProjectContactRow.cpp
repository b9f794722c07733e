/*
 * Builds a person's card in one pass in the constructor, from inputs it moves into itself, and
 * adds only the parts the contact has data for. The matching members stay null or empty for what
 * is left out, and the header's accessors report exactly that. assignControl() picks what stands
 * at the right of the name. Later changes to the contact do not reach the card: the owner compares
 * inputs() with fresh ones and makes a new row when they differ. Choices leave through
 * assignRequested.
 */
#include "Views/Contacts/ProjectContactRow.h"

#include "Models/Contacts/ContactPulse.h"
#include "Models/Contacts/CrmCopy.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A small capsule of text: the "waiting" badge and the dead-channel chips.
class Capsule : public QWidget {
public:
    Capsule(const QString& text, const QFont& font, const ThemeColor& ink, const ThemeColor& fill, QWidget* parent)
        : QWidget(parent), m_fill(fill)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(5, 1, 5, 1);
        auto* label = new ThemedLabel(text, font, ink, this);
        label->setObjectName(QStringLiteral("capsuleText"));
        row->addWidget(label);
        // Fixed in both directions, so the capsule hugs its text and is not stretched by the row
        // it stands in.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    // Half the height rounds the ends fully whatever the font. Dividing by 2.0 keeps the half
    // pixel: a height of 15 gives 7.5, not 7.
    void paintEvent(QPaintEvent*) override { OutlinedCard::paint(*this, height() / 2.0, m_fill, m_fill); }

private:
    ThemeColor m_fill;
};

// Decides whether the outreach summary is worth showing. An outreach record with all six counters
// at zero gets no summary, though it may still bring a badge or a pulse line, which are decided
// separately.
bool anyCounter(const ProjectContactOutreach& o)
{
    return o.sent != 0 || o.replies != 0 || o.calls != 0 || o.bounced != 0 || o.complained != 0 || o.blocked != 0;
}

} // namespace

ProjectContactRow::ProjectContactRow(Inputs inputs, const QDateTime& now, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
    // Refers to the member, because the constructor's parameter has already been moved from.
    const CrmContact& contact = m_inputs.contact;
    setObjectName(QStringLiteral("projectContactRow"));
    setAccessibleName(contact.displayName());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(4);

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    auto* name = new ThemedLabel(contact.displayName(), AppFonts::inter(12.5, QFont::DemiBold), Theme::textPrimary, this);
    name->setObjectName(QStringLiteral("rowName"));
    first->addWidget(name);
    if (contact.outreach && contact.outreach->waitingReply) {
        m_badge = new Capsule(QStringLiteral("waiting"), AppFonts::mono(8.5), Theme::warning, Theme::actionSurface, this);
        first->addWidget(m_badge);
    }
    first->addStretch(1);
    first->addSpacing(6);
    // The control may be null, and then only the stretch follows the name. Coming after the
    // stretch, it sits at the right edge.
    if (QWidget* control = assignControl())
        first->addWidget(control);
    column->addLayout(first);

    if (const QString role = contact.roleLine(); !role.isEmpty()) {
        auto* line = new ThemedLabel(role, AppFonts::inter(11), Theme::textSecondary, this);
        line->setObjectName(QStringLiteral("rowRole"));
        column->addWidget(line);
    }

    // The dead channels appear only together with a pulse. Reading them dereferences the outreach,
    // so this block relies on a pulse being given only for a contact that has one.
    if (const std::optional<ContactPulse> pulse = ContactPulse::of(contact.outreach, now)) {
        auto* third = new QHBoxLayout;
        third->setSpacing(6);
        m_pulse = new ThemedLabel(pulse->text, AppFonts::inter(10.5, QFont::DemiBold),
                                  pulse->isOverdue ? Theme::danger : Theme::textSecondary, this);
        m_pulse->setObjectName(QStringLiteral("rowPulse"));
        third->addWidget(m_pulse);
        for (const QString& dead : contact.outreach->deadChannels()) {
            auto* chip = new Capsule(dead, AppFonts::mono(8.5, QFont::Bold), Theme::danger, Theme::dangerSurface, this);
            m_dead.append(chip);
            third->addWidget(chip);
        }
        third->addStretch(1);
        column->addLayout(third);
    }

    auto* last = new QHBoxLayout;
    last->setSpacing(8);
    if (contact.email && !contact.email->isEmpty()) {
        auto* email = new ThemedLabel(*contact.email, AppFonts::mono(9), Theme::textFaint, this);
        email->setObjectName(QStringLiteral("rowEmail"));
        last->addWidget(email);
    }
    // At most two profiles are shown, in the contact's order: of five handles, those at 0 and 1
    // appear and the other three are left out.
    for (qsizetype i = 0; i < contact.handles.size() && i < 2; ++i) {
        const CrmContactHandle& handle = contact.handles.at(i);
        const QString label = CrmCopy::platformLabel(handle.platform);
        // Strict parsing turns a malformed address into an invalid URL instead of repairing it. A
        // handle without an address gets an empty URL, and both then go through the same test for
        // being openable.
        const QUrl address = handle.profileURL ? QUrl(*handle.profileURL, QUrl::StrictMode) : QUrl();
        QWidget* shown = nullptr;
        if (AddressOpener::isOpenable(address)) {
            auto* link = new CardButton(label, CardButton::Look::borderless, Theme::link, this);
            link->setFont(AppFonts::mono(9));
            link->setCursor(Qt::PointingHandCursor);
            // The address is copied into the handler, since the local one ends with this loop
            // pass.
            connect(link, &QAbstractButton::clicked, this, [address] { AddressOpener::open(address); });
            shown = link;
        } else {
            shown = new ThemedLabel(label, AppFonts::mono(9), Theme::textFaint, this);
        }
        // Links and plain labels share one object name and one list, so a caller tells them apart
        // by widget type.
        shown->setObjectName(QStringLiteral("rowHandle"));
        m_handles.append(shown);
        last->addWidget(shown);
    }
    last->addStretch(1);
    last->addSpacing(4);
    if (contact.outreach && anyCounter(*contact.outreach)) {
        m_outreach = new ThemedLabel(contact.outreach->line(), AppFonts::mono(9), Theme::textFaint, this);
        m_outreach->setObjectName(QStringLiteral("rowOutreach"));
        last->addWidget(m_outreach);
    }
    // The note is left out for the kind "project" as well as for an empty label.
    if (contact.origin && contact.origin->kind != QLatin1String("project") && !contact.origin->label.isEmpty()) {
        m_origin = new ThemedLabel(contact.origin->label, AppFonts::mono(8.5), Theme::textFaint, this);
        m_origin->setObjectName(QStringLiteral("rowOrigin"));
        last->addWidget(m_origin);
    }
    column->addLayout(last);
}

// Makes the one widget for the name line and records it in the matching member. It gives the
// spinner or the menu button when assigning is possible, otherwise the assigned label as plain
// text, otherwise null. It runs once, from the constructor, after m_inputs is set.
QWidget* ProjectContactRow::assignControl()
{
    const CrmContact& contact = m_inputs.contact;
    // Both conditions are needed before busy is looked at: without assignees to offer, even a busy
    // contact shows the plain label and no spinner.
    if (contact.canAssign == true && !m_inputs.assignees.isEmpty()) {
        if (m_inputs.busy) {
            auto* spinner = new ThemedSpinner(Theme::textSecondary, 11, this);
            spinner->setObjectName(QStringLiteral("rowAssignSpinner"));
            m_spinner = spinner;
            return spinner;
        }
        const bool assigned = contact.assignedLabel.has_value();
        m_assignButton = new CardButton(assigned ? *contact.assignedLabel : QStringLiteral("Assign"),
                                        CardButton::Look::borderless, assigned ? Theme::textSecondary : Theme::link, this);
        m_assignButton->setObjectName(QStringLiteral("rowAssign"));
        m_assignButton->setFont(AppFonts::mono(9.5));
        m_assignButton->setCursor(Qt::PointingHandCursor);
        m_assignMenu = new QMenu(m_assignButton);
        m_assignMenu->setObjectName(QStringLiteral("rowAssignMenu"));
        // An absent value stands for nobody, so it can't be confused with an assignee's id.
        connect(m_assignMenu->addAction(QStringLiteral("Nobody")), &QAction::triggered, this,
                [this] { Q_EMIT assignRequested(std::nullopt); });
        m_assignMenu->addSeparator();
        for (const ProjectContactsPage::Assignee& assignee : m_inputs.assignees) {
            const QString id = assignee.id;
            // An action's text reads "&" as a mnemonic: a label from outside keeps its own.
            QString title = assignee.label;
            // A label "R&D" becomes "R&&D" here, which the menu draws as "R&D".
            title.replace(QLatin1Char('&'), QStringLiteral("&&"));
            connect(m_assignMenu->addAction(title), &QAction::triggered, this, [this, id] { Q_EMIT assignRequested(id); });
        }
        // popup() returns at once, with the menu's top left corner at the button's bottom left.
        // The choice arrives later through the action's signal.
        connect(m_assignButton, &QAbstractButton::clicked, this, [this] {
            m_assignMenu->popup(m_assignButton->mapToGlobal(QPoint(0, m_assignButton->height())));
        });
        return m_assignButton;
    }
    if (contact.assignedLabel && !contact.assignedLabel->isEmpty()) {
        m_assignedLabel = new ThemedLabel(*contact.assignedLabel, AppFonts::mono(9.5), Theme::textFaint, this);
        m_assignedLabel->setObjectName(QStringLiteral("rowAssigned"));
        return m_assignedLabel;
    }
    return nullptr;
}

// The card is painted before the child widgets, so it lies behind the labels and buttons.
void ProjectContactRow::paintEvent(QPaintEvent*)
{
    OutlinedCard::paint(*this, 11);
}
