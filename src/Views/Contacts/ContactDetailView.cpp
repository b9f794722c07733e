/*
 * Shows the book's open contact under a lasting row with back, spinner and Edit. Both of the
 * book's signals lead to sync, which compares the open detail with the copy it last built from
 * and, on a difference, replaces the whole content widget. Clicks change nothing here directly:
 * they call the book, and the result comes back through its signals. The edit sheet and the
 * archive question are tracked by QPointer, so a second one is not opened while the first exists.
 * The list accessors find their widgets by the object names that sync gives them, so the two must
 * change together.
 */
#include "Views/Contacts/ContactDetailView.h"

#include "Models/Contacts/CrmCopy.h"
#include "ViewModels/Contacts/ContactsViewModel.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "Views/Contacts/ContactEditSheet.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/DialogHost.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A frame that paints a rounded fill under its children: the stage chip's capsule, a history card.
class Backed : public QWidget {
public:
    Backed(qreal radius, const ThemeColor& fill, const ThemeColor& border, QWidget* parent = nullptr)
        : QWidget(parent), m_radius(radius), m_fill(fill), m_border(border)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // A negative radius asks for a capsule. Half the height is worked out at each paint, so a
        // chip 18 pixels high gets 9 and keeps round ends if its font changes its height.
        const qreal radius = m_radius < 0 ? height() / 2.0 : m_radius;
        OutlinedCard::paint(*this, radius, m_fill, m_border);
    }

private:
    qreal m_radius;
    ThemeColor m_fill;
    ThemeColor m_border;
};

// Hands the label back so that the call can wrap a constructor inside addWidget.
ThemedLabel* selectable(ThemedLabel* label)
{
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

CardButton* linkButton(const QString& text, const QString& symbol, QWidget* parent)
{
    auto* button = new CardButton(text, CardButton::Look::borderless, Theme::link, parent);
    button->setSymbol(symbol);
    button->setFont(AppFonts::inter(11.5, QFont::Medium));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

ContactDetailView::ContactDetailView(ContactsViewModel& book, QWidget* parent)
    : QWidget(parent)
    , m_book(book)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is shown even for a short contact, so the width left for wrapped text does not
    // change when the content grows past the view.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* page = new QWidget(scroll);
    page->setAutoFillBackground(false);
    m_body = new QVBoxLayout(page);
    m_body->setContentsMargins(14, 14, 14, 14);
    m_body->setSpacing(12);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    m_back = linkButton(backText, QStringLiteral("chevron.left"), page);
    m_back->setObjectName(QStringLiteral("contactBack"));
    m_spinner = new ThemedSpinner(Theme::textSecondary, 12, page);
    m_edit = linkButton(QStringLiteral("Edit"), QStringLiteral("pencil"), page);
    m_edit->setObjectName(QStringLiteral("contactEdit"));
    top->addWidget(m_back);
    top->addStretch(1);
    top->addWidget(m_spinner);
    top->addWidget(m_edit);
    m_body->addLayout(top);
    // Takes up the free height below. Until sync inserts content at index 1, the layout holds the
    // top row at 0 and this stretch at 1.
    m_body->addStretch(1);
    scroll->setWidget(page);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);

    connect(m_back, &QAbstractButton::clicked, this, [this] { m_book.closeDetail(); });
    connect(m_edit, &QAbstractButton::clicked, this, &ContactDetailView::openEditor);
    connect(&m_book, &ContactsViewModel::changed, this, &ContactDetailView::sync);
    connect(&m_book, &ContactsViewModel::detailChanged, this, &ContactDetailView::sync);
    // Builds what is open already, since a signal sent before the connections above was not seen.
    sync();
}

ContactDetailView::~ContactDetailView() = default;

std::optional<QUrl> ContactDetailView::profileLink(const CrmContactHandle& handle)
{
    if (!handle.profileURL)
        return std::nullopt;
    // StrictMode leaves a malformed address as an invalid URL instead of repairing it, so the
    // check below judges the address as it was written.
    const QUrl url(*handle.profileURL, QUrl::StrictMode);
    if (!AddressOpener::isOpenable(url))
        return std::nullopt;
    return url;
}

bool ContactDetailView::showsField(const std::optional<QString>& value)
{
    if (!value)
        return false;
    // Only spaces and tabs count as blank: an empty string or " \t" hides the row, while a lone
    // line break shows it.
    for (QChar c : *value)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return true;
    return false;
}

void ContactDetailView::sync()
{
    // Set before the comparison below, because loading can start or stop while the detail stays
    // the same.
    m_spinner->setVisible(m_book.detailLoading());
    // Two empty optionals are equal too, so repeated signals with nothing open also stop here.
    // Without this return each signal would rebuild the widgets and drop the user's text
    // selection.
    if (m_book.detail() == m_shown)
        return;
    m_shown = m_book.detail();
    if (m_content) {
        // deleteLater keeps the old widgets until control is back in the event loop, so hiding
        // them now stops old and new content from showing together.
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
        // The archive button is a child of the old content and goes with it, so archiveButton()
        // must not keep pointing at it.
        m_archive = nullptr;
    }
    // With no open detail the top row stays alone; m_content remains null, and the accessors below
    // return empty results.
    if (!m_shown)
        return;
    // Refers to the view's own copy, not the book's, so it stays valid while the widgets are
    // built.
    const CrmContact& contact = m_shown->contact;
    // Has no parent yet; inserting it into the page's layout at the end gives it one.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("contactDetailContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* identity = new QVBoxLayout;
    identity->setSpacing(3);
    auto* name = selectable(
        new ThemedLabel(contact.displayName(), AppFonts::inter(15, QFont::DemiBold), Theme::textPrimary, content));
    name->setObjectName(QStringLiteral("contactName"));
    identity->addWidget(name);
    if (const QString role = contact.roleLine(); !role.isEmpty())
        identity->addWidget(selectable(new ThemedLabel(role, AppFonts::inter(12), Theme::textSecondary, content)));
    auto* tags = new QHBoxLayout;
    tags->setSpacing(6);
    // The border has the colour of the fill, so the capsule shows no outline.
    auto* chip = new Backed(-1, Theme::surfaceHi, Theme::surfaceHi, content);
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(6, 2, 6, 2);
    auto* stage = new ThemedLabel(CrmCopy::stageLabel(contact.stage), AppFonts::mono(9.5), Theme::textSecondary, chip);
    stage->setObjectName(QStringLiteral("contactStage"));
    chipRow->addWidget(stage);
    tags->addWidget(chip);
    tags->addWidget(new ThemedLabel(CrmCopy::sourceLabel(contact.source), AppFonts::mono(9.5), Theme::textFaint, content));
    tags->addStretch(1);
    identity->addLayout(tags);
    column->addLayout(identity);

    // Holds pointers to the optionals in m_shown, which avoids copying them. The order here is the
    // order of the rows and of fieldLabels().
    const std::pair<QString, const std::optional<QString>*> fields[] = {
        {QStringLiteral("Email"), &contact.email},
        {QStringLiteral("Phone"), &contact.phone},
        {QStringLiteral("Next action"), &contact.nextAction}};
    for (const auto& [label, value] : fields) {
        // Also guards the double dereference further down: the first star reaches the optional,
        // the second its string, which must be present.
        if (!showsField(*value))
            continue;
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        auto* key = new ThemedLabel(label, AppFonts::mono(9.5), Theme::textFaint, content);
        key->setObjectName(QStringLiteral("fieldLabel"));
        // One width for all labels lines the values up in a column, also when a row between them
        // is left out.
        key->setFixedWidth(78);
        auto* text = selectable(new ThemedLabel(**value, AppFonts::inter(12), Theme::textPrimary, content));
        text->setWordWrap(true);
        row->addWidget(key, 0, Qt::AlignTop);
        row->addWidget(text, 1, Qt::AlignTop);
        column->addLayout(row);
    }

    if (!contact.handles.isEmpty()) {
        auto* profiles = new QVBoxLayout;
        profiles->setSpacing(5);
        profiles->addWidget(new ThemedLabel(QStringLiteral("PROFILES"), AppFonts::mono(9, QFont::Bold), Theme::textFaint, content));
        for (const CrmContactHandle& handle : contact.handles) {
            auto* row = new QHBoxLayout;
            row->setSpacing(6);
            auto* platform = new ThemedLabel(CrmCopy::platformLabel(handle.platform), AppFonts::mono(9.5),
                                             Theme::textSecondary, content);
            platform->setFixedWidth(66);
            row->addWidget(platform);
            QWidget* shown;
            if (const std::optional<QUrl> target = profileLink(handle)) {
                // Copied by value for the click handler, as the optional ends with this if
                // statement while the button lives on.
                const QUrl url = *target;
                auto* link = new CardButton(handle.handle, CardButton::Look::borderless, Theme::link, content);
                link->setFont(AppFonts::inter(11.5));
                link->setCursor(Qt::PointingHandCursor);
                connect(link, &QAbstractButton::clicked, link, [url] { AddressOpener::open(url); });
                shown = link;
            } else {
                shown = selectable(new ThemedLabel(handle.handle, AppFonts::inter(11.5), Theme::textPrimary, content));
            }
            // Button and label share this name, so profileHandles() finds both kinds in the order
            // of the rows.
            shown->setObjectName(QStringLiteral("profileHandle"));
            row->addWidget(shown);
            row->addStretch(1);
            profiles->addLayout(row);
        }
        column->addLayout(profiles);
    }

    // A history that is absent and one that is empty look the same: no heading and no cards.
    if (m_shown->activities && !m_shown->activities->isEmpty()) {
        auto* history = new QVBoxLayout;
        history->setSpacing(5);
        auto* heading = new ThemedLabel(QStringLiteral("HISTORY"), AppFonts::mono(9, QFont::Bold), Theme::textFaint, content);
        heading->setObjectName(QStringLiteral("historyHeading"));
        history->addWidget(heading);
        for (const CrmContactActivity& activity : *m_shown->activities) {
            auto* card = new Backed(8, Theme::surface, Theme::borderSoft, content);
            auto* lines = new QVBoxLayout(card);
            lines->setContentsMargins(9, 9, 9, 9);
            lines->setSpacing(2);
            lines->addWidget(selectable(new ThemedLabel(CrmCopy::activityLabel(activity.kind), AppFonts::mono(9.5),
                                                        Theme::textSecondary, card)));
            auto* summary = selectable(new ThemedLabel(activity.summary, AppFonts::inter(11.5), Theme::textPrimary, card));
            summary->setObjectName(QStringLiteral("historySummary"));
            summary->setWordWrap(true);
            lines->addWidget(summary);
            history->addWidget(card);
        }
        column->addLayout(history);
    }

    auto* destructive = new CardButton(QStringLiteral("Archive contact"), CardButton::Look::borderless, Theme::danger, content);
    destructive->setObjectName(QStringLiteral("contactArchive"));
    destructive->setSymbol(QStringLiteral("archivebox"));
    destructive->setFont(AppFonts::inter(11.5, QFont::Medium));
    destructive->setCursor(Qt::PointingHandCursor);
    column->addSpacing(4);
    column->addWidget(destructive, 0, Qt::AlignLeft);
    connect(destructive, &QAbstractButton::clicked, this, &ContactDetailView::confirmArchive);
    m_archive = destructive;

    // Index 1 is between the top row and the stretch, which moves to 2. Appending instead would
    // put the content below the stretch.
    m_body->insertWidget(1, content);
    m_content = content;
}

// Searches m_content, not the whole view, because content replaced by sync remains a child of the
// page until it is deleted and its labels would be counted too. The labels come in the order they
// were created.
QStringList ContactDetailView::fieldLabels() const
{
    QStringList labels;
    if (m_content)
        for (QLabel* label : m_content->findChildren<QLabel*>(QStringLiteral("fieldLabel")))
            labels << label->text();
    return labels;
}

// These labels are children of the history cards, not of the content itself; findChildren looks
// through all levels by default and so reaches them card by card.
QStringList ContactDetailView::historySummaries() const
{
    QStringList summaries;
    if (m_content)
        for (QLabel* label : m_content->findChildren<QLabel*>(QStringLiteral("historySummary")))
            summaries << label->text();
    return summaries;
}

bool ContactDetailView::showsHistoryHeading() const
{
    return m_content && m_content->findChild<QLabel*>(QStringLiteral("historyHeading"));
}

QList<QWidget*> ContactDetailView::profileHandles() const
{
    QList<QWidget*> handles;
    if (m_content)
        handles = m_content->findChildren<QWidget*>(QStringLiteral("profileHandle"));
    return handles;
}

void ContactDetailView::openEditor()
{
    // One sheet at a time, and none without an open contact, as Edit can be clicked while no
    // detail is there.
    if (m_sheet || !m_book.detail())
        return;
    auto* sheet = new ContactEditSheet(m_book.editSheet(), DialogHost::of(this));
    // The sheet deletes itself on closing, which sets m_sheet to null and lets the next click on
    // Edit open a new one.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    m_sheet = sheet;
    sheet->open();
}

// Asks first and returns at once; the archive starts from the box's signal. A second click while
// the box is there does nothing.
void ContactDetailView::confirmArchive()
{
    if (m_box || !m_book.detail())
        return;
    auto* box = new AlertBox(QMessageBox::Warning, archiveTitle, archiveMessage, DialogHost::of(this));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    QPushButton* archive = box->addAction(QStringLiteral("Archive"), QMessageBox::DestructiveRole);
    box->addAction(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    // The archive is the book's: it runs to its end whether or not this view is still there.
    const QString id = m_book.detail()->contact.id;
    ContactsViewModel* book = &m_book;
    // The book is the context object, so the connection does not depend on this view. Everything
    // the handler needs is captured by value.
    connect(box, &QMessageBox::buttonClicked, book, [book, archive, id](QAbstractButton* pressed) {
        // Any button other than Archive leaves the contact as it is.
        if (pressed == archive)
            auto archiving = book->archive(id);
    });
    m_box = box;
    box->open();
}
