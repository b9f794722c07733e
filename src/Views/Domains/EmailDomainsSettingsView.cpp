/*
 * Shows the list of sending domains and the form for adding one, as a view over EmailDomainsModel.
 * User actions go to the model, and its changed() signal leads back to sync(), which sets the
 * visibility and text of the fixed widgets and has syncCards() bring the domain cards in line with
 * the list. m_blocks maps each domain id to the block that holds its card, while the order on
 * screen lives in the m_domainBlocks layout. Showing the page starts a load and hiding it tells
 * the model to leave.
 */
#include "Views/Domains/EmailDomainsSettingsView.h"

#include "ViewModels/Domains/EmailDomainsModel.h"
#include "Views/Domains/EmailDomainCard.h"
#include "Views/Settings/SettingsButtonRow.h"
#include "Views/Settings/SettingsInfoCard.h"
#include "Views/Settings/SettingsLoadingCard.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SettingsBlock.h"
#include "Views/Widgets/SettingsCard.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The card sits below the block's SettingsCard, and findChild searches the whole subtree for it. A
// null block gives null.
EmailDomainCard* cardIn(const SettingsBlock* block)
{
    return block ? block->findChild<EmailDomainCard*>() : nullptr;
}

} // namespace

EmailDomainsSettingsView::EmailDomainsSettingsView(EmailDomainsModel* model, QWidget* parent)
    : SettingsScaffold(QStringLiteral("Sending domain"),
                       QStringLiteral("The domain your employees write to your clients from."), Qt::AlignLeft, parent)
    , m_model(model)
{
    // From here on the model is deleted together with this view.
    m_model->setParent(this);
    m_signIn = new SettingsInfoCard(QString::fromLatin1(signInText));
    addContent(m_signIn);
    m_loadingCard = new SettingsLoadingCard;
    addContent(m_loadingCard);
    m_empty = new SettingsInfoCard(QString::fromLatin1(emptyText));
    addContent(m_empty);

    m_domainColumn = new QWidget;
    m_domainBlocks = new QVBoxLayout(m_domainColumn);
    m_domainBlocks->setContentsMargins(0, 0, 0, 0);
    m_domainBlocks->setSpacing(entrySpacing);
    addContent(m_domainColumn);

    m_addCard = new SettingsCard;
    m_addRow = new SettingsButtonRow(QStringLiteral("Add a sending domain"), QStringLiteral("We show the DNS records to add"),
                                     QStringLiteral("plus"));
    m_addCard->addEntry(m_addRow);
    m_form = new QWidget;
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(16, 16, 16, 16);
    form->setSpacing(9);
    m_field = new QLineEdit(m_form);
    m_field->setFont(AppFonts::inter(12.5));
    m_field->setPlaceholderText(QStringLiteral("mail.example.com"));
    m_field->setAccessibleName(QStringLiteral("Domain"));
    form->addWidget(m_field);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_add = new QPushButton(QStringLiteral("Add domain"), m_form);
    m_add->setAutoDefault(false);
    buttons->addWidget(m_add);
    m_cancel = new CardButton(QStringLiteral("Cancel"), CardButton::Look::borderless, Theme::textSecondary, m_form);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    form->addLayout(buttons);
    m_addCard->addEntry(m_form);
    addContent(m_addCard);

    m_error = new ThemedLabel(QString(), AppFonts::inter(12), Theme::danger);
    m_error->setWordWrap(true);
    addContent(m_error);

    connect(m_addRow, &SettingsButtonRow::clicked, m_model, &EmailDomainsModel::openForm);
    // textEdited fires for the user's typing only, so the setText() in sync() does not come back
    // as a new draft.
    connect(m_field, &QLineEdit::textEdited, m_model, &EmailDomainsModel::setDraft);
    // Nothing waits for the result here; the page takes up the outcome when the model next emits
    // changed().
    connect(m_add, &QPushButton::clicked, this, [this] { auto adding = m_model->add(); });
    connect(m_cancel, &CardButton::clicked, m_model, &EmailDomainsModel::cancelForm);
    connect(m_model, &EmailDomainsModel::changed, this, &EmailDomainsSettingsView::sync);
    // Gives the widgets their first visibility and text, as the model may already hold state and
    // has not signalled yet.
    sync();
}

void EmailDomainsSettingsView::showEvent(QShowEvent* event)
{
    SettingsScaffold::showEvent(event);
    auto loading = m_model->load();
}

void EmailDomainsSettingsView::hideEvent(QHideEvent* event)
{
    SettingsScaffold::hideEvent(event);
    m_model->leave();
}

QList<EmailDomainCard*> EmailDomainsSettingsView::cards() const
{
    // Read from the layout and not from m_blocks, because a QHash keeps no order.
    QList<EmailDomainCard*> ordered;
    for (int i = 0; i < m_domainBlocks->count(); ++i)
        if (auto* block = qobject_cast<SettingsBlock*>(m_domainBlocks->itemAt(i)->widget()))
            ordered << cardIn(block);
    return ordered;
}

EmailDomainCard* EmailDomainsSettingsView::cardFor(const QString& domainID) const
{
    // An unknown id yields a null block from value(), and so a null card.
    return cardIn(m_blocks.value(domainID));
}

void EmailDomainsSettingsView::sync()
{
    const EmailDomainsModel& model = *m_model;
    const bool signIn = model.needsLogin();
    // Only a load with nothing to show counts as waiting. With 0 domains the progress card
    // appears; with 2 domains already listed, a reload leaves their cards on screen.
    const bool waiting = !signIn && model.isLoading() && model.domains().isEmpty();
    const bool content = !signIn && !waiting;
    m_signIn->setVisible(signIn);
    m_loadingCard->setVisible(waiting);
    m_empty->setVisible(content && model.domains().isEmpty());
    syncCards();
    m_domainColumn->setVisible(content && !model.domains().isEmpty());
    m_addCard->setVisible(content);
    m_addRow->setVisible(!model.isFormOpen());
    m_form->setVisible(model.isFormOpen());
    // Setting the text moves the cursor to the end and clears the undo history, so it is done only
    // when the draft really differs, not after every keystroke.
    if (m_field->text() != model.draft())
        m_field->setText(model.draft());
    m_add->setText(model.isAdding() ? QStringLiteral("Adding\u2026") : QStringLiteral("Add domain"));
    m_add->setEnabled(model.canAdd());
    m_error->setText(model.errorText());
    m_error->setVisible(!model.errorText().isEmpty());
}

// Matches the blocks to the model's list in three steps: reuse or build a block for each domain,
// discard what is left over in m_blocks, then put the layout in list order.
void EmailDomainsSettingsView::syncCards()
{
    const EmailDomainsModel& model = *m_model;
    // One busy domain locks the buttons of every card, while only its own card gets the busy
    // state.
    const bool locked = !model.busyID().isEmpty();
    QHash<QString, SettingsBlock*> kept;
    QList<SettingsBlock*> ordered;
    for (const EmailDomain& domain : model.domains()) {
        // Without this skip a repeated id would build a second block and replace the first one's
        // entry in `kept`.
        if (kept.contains(domain.id))
            continue; // one card per id
        EmailDomainCard::State state{domain, model.isExpanded(domain.id), model.busyID() == domain.id};
        // Taking the block out of m_blocks means that whatever remains there after the loop
        // belongs to domains no longer listed.
        SettingsBlock* block = m_blocks.take(domain.id);
        if (block && cardIn(block)->state() != state) {
            m_domainBlocks->removeWidget(block);
            block->hide();
            // Deletion waits for the event loop, since the change may come from a click on a
            // button inside this very card. Hiding the block first keeps the old card from showing
            // beside its replacement.
            block->deleteLater();
            block = nullptr;
        }
        if (!block) {
            // The callbacks capture copies of the id and the domain, because `domain` refers to an
            // element of a list that can change before a click.
            const QString id = domain.id;
            EmailDomainCard::Actions actions{
                [this, id] { m_model->toggleExpanded(id); },
                [this, domain] { auto checking = m_model->verify(domain); },
                [this, domain] { auto removing = m_model->remove(domain); },
            };
            auto* card = new SettingsCard({new EmailDomainCard(std::move(state), actions)});
            block = new SettingsBlock(std::nullopt, card, m_domainColumn);
        }
        // The lock is not part of State, so it is applied to kept and new cards alike and never
        // causes a rebuild.
        cardIn(block)->setLocked(locked);
        kept.insert(domain.id, block);
        ordered << block;
    }
    // Blocks no longer listed go later: one may be handling the click that removed it.
    for (SettingsBlock* gone : std::as_const(m_blocks)) {
        m_domainBlocks->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
    m_blocks = kept;
    // The order of the list; kept blocks only move.
    for (int i = 0; i < ordered.size(); ++i) {
        // With A, B, C on screen and B, A, C wanted, B is moved to 0 and the other two then
        // already match. A new block has index -1 and so is always inserted. This relies on the
        // discarded blocks having left the layout above.
        if (m_domainBlocks->indexOf(ordered[i]) != i) {
            m_domainBlocks->removeWidget(ordered[i]);
            m_domainBlocks->insertWidget(i, ordered[i]);
        }
        // A child widget added to a parent that is already visible stays hidden until it is shown.
        ordered[i]->show();
    }
}
