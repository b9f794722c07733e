/*
 * Shows one agent's contact book and passes the owner's actions to a ContactsViewModel. Searching,
 * picking a source, loading more and opening a card all call the book; its changed and
 * detailChanged signals then run sync, which sets the widgets from the book's present values. The
 * panel thus keeps no filter or list state of its own apart from m_built and m_cardButtons, a
 * record of which contact each card was made from. contentFor picks which one of the placeholder,
 * detail view, first-load spinner and list is visible. Showing the panel binds the book to the
 * agent and reloads it.
 */
#include "Views/Contacts/ContactsPanel.h"

#include "Models/Contacts/CrmCopy.h"
#include "ViewModels/Contacts/ContactsViewModel.h"
#include "Views/Contacts/ContactDetailView.h"
#include "Views/Contacts/ContactEditSheet.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ChipButton.h"
#include "Views/Widgets/DialogHost.h"
#include "Views/Widgets/LaidOutButton.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHash>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Label and source key of each filter chip. The constructor makes the chips in this order and sync
// pairs them with the table by index, so chips must not be added or reordered apart from it.
const std::pair<const char*, const char*> sourceChips[] = {
    {"All", ""}, {"From work", "agent"}, {"Added by you", "manual"}, {"Imported", "import"}};

// The search field's rounded box.
class SearchBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { OutlinedCard::paint(*this, 11); }
};

// The stage pill of a card.
class StagePill : public QWidget {
public:
    explicit StagePill(const QString& text, QWidget* parent = nullptr) : QWidget(parent)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(5, 1, 5, 1);
        row->addWidget(new ThemedLabel(text, AppFonts::mono(9), Theme::textSecondary, this));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Half the height as the radius gives fully round ends at any font size: a pill 16 pixels
        // high gets a radius of 8.
        OutlinedCard::paint(*this, height() / 2.0, Theme::surfaceHi, Theme::surfaceHi);
    }
};

// One contact's card: the whole card takes the click.
class ContactCard : public LaidOutButton {
public:
    // The texts are read once, here, and there is no way to update them. A contact that changes
    // gets a new card, which rebuildCards sees to.
    explicit ContactCard(const CrmContact& contact, QWidget* parent = nullptr) : LaidOutButton(parent)
    {
        setObjectName(QStringLiteral("contactCard"));
        setAccessibleName(contact.displayName());
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(10, 10, 10, 10);
        column->setSpacing(4);
        auto* top = new QHBoxLayout;
        top->setSpacing(8);
        auto* name = new ThemedLabel(contact.displayName(), AppFonts::inter(12.5, QFont::DemiBold), Theme::textPrimary, this);
        name->setObjectName(QStringLiteral("cardName"));
        top->addWidget(name);
        top->addStretch(1);
        top->addSpacing(6);
        auto* pill = new StagePill(CrmCopy::stageLabel(contact.stage), this);
        top->addWidget(pill);
        column->addLayout(top);
        // Collects the widgets laid over the card, so that the loop at the end can make each of
        // them let clicks through. A widget added to the card but not to this list would miss that
        // step.
        QList<QWidget*> children{name, pill};
        if (const QString role = contact.roleLine(); !role.isEmpty()) {
            auto* line = new ThemedLabel(role, AppFonts::inter(11), Theme::textSecondary, this);
            column->addWidget(line);
            children << line;
        }
        auto* chips = new QHBoxLayout;
        chips->setSpacing(6);
        const auto chip = [&](const QString& symbol, const QString& text) {
            auto* made = new SymbolLabel(symbol, text, AppFonts::mono(9), Theme::textFaint, false, this);
            made->setObjectName(QStringLiteral("cardChip"));
            chips->addWidget(made);
            children << made;
        };
        // The value can be absent or present but empty; both mean no chip.
        if (contact.email && !contact.email->isEmpty())
            chip(QStringLiteral("envelope"), *contact.email);
        if (contact.phone && !contact.phone->isEmpty())
            chip(QStringLiteral("phone"), *contact.phone);
        // At most two profiles are shown, to keep the row short: a contact with five handles gets
        // chips for the first two.
        for (qsizetype i = 0; i < contact.handles.size() && i < 2; ++i)
            chip(QStringLiteral("at"), CrmCopy::platformLabel(contact.handles[i].platform));
        chips->addStretch(1);
        chips->addSpacing(4);
        auto* source = new ThemedLabel(CrmCopy::sourceLabel(contact.source), AppFonts::mono(8.5), Theme::textFaint, this);
        chips->addWidget(source);
        children << source;
        column->addLayout(chips);
        for (QWidget* child : children)
            passClicks({child});
        // A fixed height keeps a card at the height its rows need, so spare room in the list goes
        // to the stretch below the cards.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override { OutlinedCard::paint(*this, 11); }
};

// The symbol may be empty, as it is for the button that loads more.
CardButton* actionButton(const QString& text, const QString& symbol, QWidget* parent)
{
    auto* button = new CardButton(text, CardButton::Look::borderless, Theme::link, parent);
    button->setSymbol(symbol);
    button->setFont(AppFonts::inter(11.5, QFont::Medium));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// One label serves the sign-in, empty-book and no-match texts; sync fills it in and decides
// whether it is visible.
ThemedLabel* placeholderLabel(QWidget* parent)
{
    auto* label = new ThemedLabel(QString(), AppFonts::inter(12.5), Theme::textSecondary, parent);
    label->setObjectName(QStringLiteral("contactsPlaceholder"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setContentsMargins(24, 24, 24, 24);
    return label;
}

} // namespace

// Builds all the alternative contents side by side in one column and leaves it to sync to hide
// those not wanted. Signals are connected only after the widgets exist, and sync runs last because
// it touches nearly all of them.
ContactsPanel::ContactsPanel(std::shared_ptr<ContactsViewModel> book, QString agentID, QString agentName,
                             QWidget* parent)
    : QWidget(parent)
    , m_book(std::move(book))
    , m_agentID(std::move(agentID))
    , m_agentName(std::move(agentName))
{
    setObjectName(QStringLiteral("contactsPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* toolbar = new QVBoxLayout;
    toolbar->setContentsMargins(14, 12, 14, 10);
    toolbar->setSpacing(8);
    auto* box = new SearchBox(this);
    box->setFixedHeight(28);
    auto* searchRow = new QHBoxLayout(box);
    searchRow->setContentsMargins(9, 0, 9, 0);
    searchRow->setSpacing(8);
    auto* glass = new SymbolView(QStringLiteral("magnifyingglass"), 11, box);
    glass->setColor(Theme::textFaint);
    searchRow->addWidget(glass);
    m_search = new ThemedLineEdit(searchPlaceholder, AppFonts::inter(12.5), box);
    m_search->setObjectName(QStringLiteral("contactsSearch"));
    m_search->setFrame(false);
    searchRow->addWidget(m_search, 1);
    auto* clear = new SymbolButton(QStringLiteral("xmark.circle.fill"), 11, QSize(16, 16), box);
    clear->setColor(Theme::textFaint);
    clear->setObjectName(QStringLiteral("contactsSearchClear"));
    m_clear = clear;
    searchRow->addWidget(clear);
    toolbar->addWidget(box);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(6);
    for (const auto& [label, key] : sourceChips) {
        auto* chip = new ChipButton(ChipButton::Look::Pick, QString::fromUtf8(label), QString(), this);
        chip->setObjectName(QString::fromUtf8(label));
        // Made into a string of its own so that the click handler can hold a copy; the loop's
        // variables are gone by the time a chip is clicked.
        const QString source = QString::fromUtf8(key);
        connect(chip, &QAbstractButton::clicked, this, [this, source] {
            // The source has to be set before the reload, which would otherwise ask with the
            // previous filter.
            m_book->setSource(source);
            auto reloading = m_book->reload();
        });
        filters->addWidget(chip);
        m_chips << chip;
    }
    filters->addStretch(1);
    filters->addSpacing(4);
    m_count = new ThemedLabel(QString(), AppFonts::mono(9.5), Theme::textFaint, this);
    m_count->setObjectName(QStringLiteral("contactsCount"));
    filters->addWidget(m_count);
    toolbar->addLayout(filters);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(6);
    m_add = actionButton(QStringLiteral("Add"), QStringLiteral("plus"), this);
    m_add->setObjectName(QStringLiteral("contactsAdd"));
    m_import = actionButton(QStringLiteral("Import file"), QStringLiteral("square.and.arrow.down"), this);
    m_import->setObjectName(QStringLiteral("contactsImport"));
    m_busy = new ThemedSpinner(Theme::textSecondary, 12, this);
    actions->addWidget(m_add);
    actions->addWidget(m_import);
    actions->addStretch(1);
    actions->addWidget(m_busy);
    toolbar->addLayout(actions);
    column->addLayout(toolbar);
    column->addWidget(new OrvDivider(this));

    m_placeholder = placeholderLabel(this);
    column->addWidget(m_placeholder);
    m_detail = new ContactDetailView(*m_book, this);
    column->addWidget(m_detail, 1);
    m_firstLoad = new QWidget(this);
    auto* spinRow = new QHBoxLayout(m_firstLoad);
    spinRow->setContentsMargins(24, 24, 24, 24);
    spinRow->addStretch(1);
    spinRow->addWidget(new ThemedSpinner(Theme::green, 22, m_firstLoad));
    spinRow->addStretch(1);
    column->addWidget(m_firstLoad);

    m_list = new QScrollArea(this);
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the bar always present, the cards keep the same width whether or not the list is long
    // enough to scroll.
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* page = new QWidget(m_list);
    m_cards = new QVBoxLayout(page);
    m_cards->setContentsMargins(14, 10, 14, 10);
    m_cards->setSpacing(6);
    // The page is as tall as its cards: a long list scrolls, no card is squeezed.
    m_cards->setSizeConstraint(QLayout::SetMinimumSize);
    auto* more = new QWidget(page);
    auto* moreRow = new QHBoxLayout(more);
    moreRow->setContentsMargins(0, 8, 0, 8);
    moreRow->addStretch(1);
    m_moreSpinner = new ThemedSpinner(Theme::textSecondary, 12, more);
    CardButton* moreButton = actionButton(QStringLiteral("Load more"), QString(), more);
    moreButton->setObjectName(QStringLiteral("contactsLoadMore"));
    moreRow->addWidget(m_moreSpinner);
    moreRow->addWidget(moreButton);
    moreRow->addStretch(1);
    m_moreRow = more;
    m_loadMore = moreButton;
    // This row and the stretch after it stay at the end of the layout, as rebuildCards inserts
    // cards at indices from 0 up, in front of them.
    m_cards->addWidget(more);
    m_cards->addStretch(1);
    m_list->setWidget(page);
    m_list->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    column->addWidget(m_list, 1);
    column->addStretch(0);

    m_error = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::danger, this);
    m_error->setObjectName(QStringLiteral("contactsError"));
    m_error->setWordWrap(true);
    m_error->setContentsMargins(14, 8, 14, 8);
    column->addWidget(m_error);

    // textEdited reports only what the user types, not setText. That lets sync write the book's
    // query back into the field without starting another setQuery.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) { m_book->setQuery(text); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { auto reloading = m_book->reload(); });
    // The field is not cleared here directly; it follows when sync copies the book's empty query
    // into it.
    connect(m_clear, &QAbstractButton::clicked, this, [this] {
        m_book->setQuery(QString());
        auto reloading = m_book->reload();
    });
    connect(m_loadMore, &QAbstractButton::clicked, this, [this] { auto loading = m_book->loadMore(); });
    connect(m_add, &QAbstractButton::clicked, this, &ContactsPanel::openAdd);
    connect(m_import, &QAbstractButton::clicked, this, &ContactsPanel::openImport);
    connect(m_book.get(), &ContactsViewModel::changed, this, &ContactsPanel::sync);
    // Opening or closing a contact changes which content is shown, so it goes through the same
    // sync as a change of the list.
    connect(m_book.get(), &ContactsViewModel::detailChanged, this, &ContactsPanel::sync);
    sync();
}

ContactsPanel::~ContactsPanel() = default;

// The total decides the wording: 0 gives an empty line, 20 shown of 45 gives "20 of 45 people",
// and 45 shown of 45 gives "45 people".
QString ContactsPanel::countLine(qsizetype shown, qint64 total)
{
    if (total == 0)
        return {};
    if (shown < total)
        return QStringLiteral("%1 of %2 people").arg(shown).arg(total);
    return QStringLiteral("%1 people").arg(total);
}

QString ContactsPanel::emptyBookText(const QString& agentName)
{
    return QStringLiteral("No contacts yet. ") + agentName
        + QStringLiteral(" adds people as it works \u2014 or import your own list.");
}

// The order of the tests is the order of precedence. Signing in outranks an open contact, and an
// open contact outranks the list.
ContactsPanel::Content ContactsPanel::contentFor(const ContentInputs& in)
{
    if (in.needsLogin)
        return Content::signIn;
    if (in.detailOpen)
        return Content::detail;
    // The big spinner is for a load with nothing to show yet. A reload over existing contacts
    // falls through to the list, which stays on screen while the small toolbar spinner turns.
    if (in.isLoading && !in.hasContacts)
        return Content::loading;
    if (in.hasContacts)
        return Content::list;
    // An empty result means an empty book only if nothing narrowed it. With the query "ann", or
    // with a source picked, it means that nothing matched.
    if (in.queryEmpty && in.sourceEmpty)
        return Content::emptyBook;
    return Content::noMatch;
}

ContactsPanel::Content ContactsPanel::contentFor(const ContactsViewModel& book)
{
    // The values are all bool and are matched by position, so the compiler would not notice two of
    // them swapped. Keep them in the order of the struct's fields.
    return contentFor(ContentInputs{book.needsLogin(), book.detail().has_value(), book.isLoading(),
                                    !book.contacts().isEmpty(), book.query().isEmpty(), book.source().isEmpty()});
}

// Matches the visible label exactly and returns null when no chip carries it.
ChipButton* ContactsPanel::chip(const QString& label) const
{
    for (ChipButton* chip : m_chips)
        if (chip->text() == label)
            return chip;
    return nullptr;
}

QList<QAbstractButton*> ContactsPanel::cards() const
{
    return m_cardButtons;
}

void ContactsPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. The panel was already in use then, so the book is not loaded again.
    if (event->spontaneous())
        return;
    // Binding comes before the reload, so that the reload is for this panel's agent.
    m_book->bind(m_agentID);
    auto reloading = m_book->reload();
}

void ContactsPanel::sync()
{
    const ContactsViewModel& book = *m_book;
    // While the user types, the field already equals the query and is left alone; calling setText
    // regardless would throw the cursor to the end of the text. The field is written only when the
    // query changed elsewhere, as the clear button does.
    if (m_search->text() != book.query())
        m_search->setText(book.query());
    m_clear->setVisible(!book.query().isEmpty());
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setPicked(book.source() == QString::fromUtf8(sourceChips[i].second));
    m_count->setText(countLine(book.contacts().size(), book.total()));
    m_busy->setVisible(book.isLoading());

    m_content = contentFor(book);
    switch (m_content) {
    case Content::signIn:
        m_placeholder->setText(signInText);
        break;
    case Content::emptyBook:
        m_placeholder->setText(emptyBookText(m_agentName));
        break;
    case Content::noMatch:
        m_placeholder->setText(noMatchText);
        break;
    default:
        break;
    }
    m_placeholder->setVisible(m_content == Content::signIn || m_content == Content::emptyBook
                              || m_content == Content::noMatch);
    m_detail->setVisible(m_content == Content::detail);
    m_firstLoad->setVisible(m_content == Content::loading);
    m_list->setVisible(m_content == Content::list);
    // Runs whatever the content is, so the cards are up to date when the list comes back into
    // view, for example after a contact's detail is closed.
    rebuildCards();
    // A cursor means there are more contacts to fetch. Without one the whole row goes; with one,
    // the row shows either its spinner or its button, never both.
    m_moreRow->setVisible(book.nextCursor().has_value());
    m_moreSpinner->setVisible(book.isLoadingMore());
    m_loadMore->setVisible(!book.isLoadingMore());
    // The error is independent of the content chosen above, so a failed reload can appear below a
    // list that is still shown.
    m_error->setText(book.error().value_or(QString()));
    m_error->setVisible(book.error().has_value());
}

// Compares the book's contacts with those of the last build and reuses cards by contact id. With
// A, B and C built and A, a changed B and D now in the book, A's card stays, B and D get new
// cards, and the old cards of B and C are removed.
void ContactsPanel::rebuildCards()
{
    const QList<CrmContact>& contacts = m_book->contacts();
    // The flag matters on the first call, when an empty book equals the still empty m_built.
    if (m_builtOnce && contacts == m_built)
        return;
    // Only the cards whose contact changed are made again; the rest keep their place.
    QHash<QString, QAbstractButton*> kept;
    for (qsizetype i = 0; i < m_built.size() && i < m_cardButtons.size(); ++i)
        kept.insert(m_built[i].id, m_cardButtons[i]);
    // Holds pointers into m_built, so m_built must not be modified until the loop over the new
    // contacts is done. It is replaced only at the end.
    QHash<QString, const CrmContact*> before;
    for (const CrmContact& contact : m_built)
        before.insert(contact.id, &contact);
    QList<QAbstractButton*> cards;
    cards.reserve(contacts.size());
    for (const CrmContact& contact : contacts) {
        QAbstractButton* card = nullptr;
        // take removes the reused card from kept, so what is left there after the loop is exactly
        // what has to go. Both the id and the whole contact must match, since a card can't change
        // its text.
        if (const auto at = before.constFind(contact.id); at != before.constEnd() && **at == contact)
            card = kept.take(contact.id);
        if (!card) {
            card = new ContactCard(contact, m_moreRow->parentWidget());
            // The handler keeps its own copy of the contact. It can't fall behind the book's list,
            // because a changed contact gets a new card with a new handler.
            connect(card, &QAbstractButton::clicked, this, [this, contact] { auto opening = m_book->openDetail(contact); });
        }
        cards << card;
    }
    for (QAbstractButton* gone : std::as_const(kept)) {
        // Hidden at once and deleted later: the deletion waits for the event loop, and this code
        // may be running from a click on that very card.
        gone->hide();
        gone->deleteLater();
    }
    for (qsizetype i = 0; i < cards.size(); ++i) {
        // Taking the card out first turns the insert into a move. Going through the indices in
        // order leaves the cards at 0 to n - 1 in the book's order, ahead of the row that loads
        // more.
        m_cards->removeWidget(cards[i]);
        m_cards->insertWidget(int(i), cards[i]);
        cards[i]->show();
    }
    m_cardButtons = cards;
    m_built = contacts;
    m_builtOnce = true;
}

// Opens at most one sheet at a time; a second press while one is up does nothing. The book
// supplies the form, and the sheet then owns it and deletes it along with itself on closing.
void ContactsPanel::openAdd()
{
    if (m_addSheet)
        return;
    auto* sheet = new ContactEditSheet(m_book->addSheet(), DialogHost::of(this));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    m_addSheet = sheet;
    sheet->open();
}

void ContactsPanel::openImport()
{
    if (m_importSheet)
        return;
    // The import is the book's: when it reports completion the book reloads, whether or not
    // this panel is still on screen.
    m_importSheet = ContactImportSheet::open(m_book->importSheet(), this);
}
