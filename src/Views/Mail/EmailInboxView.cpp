#include "Views/Mail/EmailInboxView.h"

#include "Models/Chat/ChatTimestamp.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Mail/EmailInboxModel.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/ColorDot.h"
#include "Views/Widgets/KeyedRows.h"
#include "Views/Widgets/LaidOutButton.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/SteppedText.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/ThinScrollBar.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using Filter = EmailInboxModel::Filter;

const QList<Filter> filterOrder{Filter::all, Filter::incoming, Filter::outgoing};

QFont spaced(QFont font, qreal spacing, bool upper = false)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    if (upper)
        font.setCapitalization(QFont::AllUppercase);
    return font;
}

QScrollArea* makeScrollArea(QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBar(new ThinScrollBar(Qt::Vertical, scroll));
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

QWidget* transparent(QWidget* widget)
{
    widget->setAutoFillBackground(false);
    return widget;
}

// A plain button drawn by its children on an outlined card of the given corner radius.
class CardRow : public LaidOutButton {
public:
    CardRow(qreal radius, QWidget* parent = nullptr) : LaidOutButton(parent), m_radius(radius) {}
    using LaidOutButton::passClicks;

protected:
    void paintEvent(QPaintEvent*) override { OutlinedCard::paint(*this, m_radius); }

private:
    qreal m_radius;
};

// A plain button of children with nothing under them ("Show older", the reader's back control).
class BareButton : public LaidOutButton {
public:
    using LaidOutButton::LaidOutButton;
    using LaidOutButton::passClicks;
};

} // namespace

EmailInboxView::EmailInboxView(EmailInboxModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    m_screens = new QStackedLayout(this);
    m_screens->setContentsMargins(0, 0, 0, 0);

    auto* list = transparent(new QWidget(this));
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(8);
    m_filter = new SegmentedControl({QStringLiteral("All"), QStringLiteral("Received"), QStringLiteral("Sent")}, list);
    m_filter->setCurrentIndex(int(filterOrder.indexOf(m_model.filter())));
    // Only a change the owner makes reloads: the control's first value does not.
    connect(m_filter, &SegmentedControl::activated, this, [this](int index) {
        m_model.setFilter(filterOrder.value(index, Filter::all));
        auto reloading = m_model.reload();
    });
    listColumn->addWidget(m_filter);

    m_contents = new QStackedWidget(list);
    auto* spinnerBox = transparent(new QWidget(m_contents));
    auto* spinnerRow = new QHBoxLayout(spinnerBox);
    spinnerRow->setContentsMargins(0, 12, 0, 12);
    spinnerRow->addWidget(new ThemedSpinner(Theme::textSecondary, 16, spinnerBox), 0, Qt::AlignHCenter | Qt::AlignTop);
    m_contents->addWidget(spinnerBox);

    m_error = new ThemedLabel(QString(), AppFonts::inter(11), Theme::danger, m_contents);
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_contents->addWidget(m_error);

    m_empty = transparent(new QWidget(m_contents));
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setContentsMargins(0, 12, 0, 12);
    emptyColumn->setSpacing(5);
    auto* tray = new SymbolView(QStringLiteral("tray"), 18, m_empty);
    tray->setColor(Theme::textFaint);
    emptyColumn->addWidget(tray, 0, Qt::AlignHCenter);
    m_emptyText = new ThemedLabel(noMailText, AppFonts::inter(11.5), Theme::textSecondary, m_empty);
    emptyColumn->addWidget(m_emptyText, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    m_contents->addWidget(m_empty);

    m_scroll = makeScrollArea(m_contents);
    auto* inside = transparent(new QWidget);
    auto* rowsColumn = new QVBoxLayout(inside);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(5);
    m_column = new WindowedColumn(
        KeyedRows::source(m_rowItems, [this](const AgentEmailMessage& message) { return makeRow(message); }), 5, inside);
    rowsColumn->addWidget(m_column);
    auto* older = new BareButton(inside);
    auto* olderRow = new QHBoxLayout(older);
    olderRow->setContentsMargins(0, 7, 0, 7);
    olderRow->setSpacing(6);
    olderRow->addStretch(1);
    m_olderSpinner = new ThemedSpinner(Theme::textSecondary, 10, older);
    olderRow->addWidget(m_olderSpinner);
    m_olderLabel = new ThemedLabel(showOlderText, spaced(AppFonts::mono(9.5), 1, true), Theme::textSecondary, older);
    olderRow->addWidget(m_olderLabel);
    olderRow->addStretch(1);
    BareButton::passClicks({m_olderSpinner, m_olderLabel});
    m_older = older;
    connect(m_older, &QAbstractButton::clicked, this, [this] { auto loading = m_model.loadMore(); });
    rowsColumn->addWidget(m_older);
    rowsColumn->addStretch(1);
    m_scroll->setWidget(inside);
    m_contents->addWidget(m_scroll);
    listColumn->addWidget(m_contents, 1);
    m_screens->addWidget(list);

    connect(&m_model, &EmailInboxModel::filterChanged, this, [this] {
        m_filter->setCurrentIndex(int(filterOrder.indexOf(m_model.filter())));
        syncContent();
    });
    connect(&m_model, &EmailInboxModel::loadingChanged, this, &EmailInboxView::syncContent);
    connect(&m_model, &EmailInboxModel::errorChanged, this, &EmailInboxView::syncContent);
    connect(&m_model, &EmailInboxModel::itemsChanged, this, [this] {
        syncRows();
        syncContent();
    });
    connect(&m_model, &EmailInboxModel::nextBeforeIdChanged, this, &EmailInboxView::syncOlder);
    connect(&m_model, &EmailInboxModel::loadingMoreChanged, this, &EmailInboxView::syncOlder);
    connect(&m_model, &EmailInboxModel::openedChanged, this, &EmailInboxView::syncScreen);
    syncRows();
    syncContent();
    syncOlder();
    syncScreen();
}

EmailInboxView::~EmailInboxView() = default;

void EmailInboxView::setSidePanel(SidePanelModel* panel)
{
    m_sidePanel = panel;
}

bool EmailInboxView::showsReader() const
{
    return m_reader && m_screens->currentWidget() == m_reader;
}

EmailInboxView::Content EmailInboxView::content() const
{
    if (m_model.loading())
        return Content::spinner;
    if (!m_model.error().isEmpty())
        return Content::error;
    if (m_model.items().isEmpty())
        return Content::empty;
    return Content::rows;
}

QWidget* EmailInboxView::rowsArea() const
{
    return m_scroll;
}

QList<QAbstractButton*> EmailInboxView::rows() const
{
    QList<QAbstractButton*> out;
    for (QWidget* widget : m_column->liveWidgets())
        out.append(static_cast<QAbstractButton*>(widget));
    return out;
}

QAbstractButton* EmailInboxView::rowFor(qint64 id) const
{
    return static_cast<QAbstractButton*>(m_column->widgetFor(QString::number(id)));
}

QString EmailInboxView::olderText() const
{
    return m_olderLabel->fullText();
}

QString EmailInboxView::readerDirection() const
{
    return m_direction ? m_direction->fullText() : QString();
}

QString EmailInboxView::readerSubject() const
{
    return m_subject ? m_subject->fullText() : QString();
}

QStringList EmailInboxView::readerAddressLines() const
{
    QStringList out;
    for (const auto& [label, value] : m_addressLines)
        out.append(label->fullText() + QLatin1Char(' ') + value->fullText());
    return out;
}

void EmailInboxView::syncContent()
{
    m_emptyText->setText(m_model.filter() == Filter::outgoing ? nothingSentText : noMailText);
    m_error->setText(m_model.error());
    switch (content()) {
    case Content::spinner:
        m_contents->setCurrentIndex(0);
        break;
    case Content::error:
        m_contents->setCurrentIndex(1);
        break;
    case Content::empty:
        m_contents->setCurrentIndex(2);
        break;
    case Content::rows:
        m_contents->setCurrentIndex(3);
        break;
    }
}

void EmailInboxView::syncRows()
{
    m_rowItems = m_model.items();
    m_column->setRows(
        KeyedRows::identities(m_rowItems, [](const AgentEmailMessage& m) { return QString::number(m.id); }));
}

void EmailInboxView::syncOlder()
{
    const bool more = m_model.loadingMore();
    m_older->setVisible(m_model.nextBeforeId().has_value());
    m_older->setEnabled(!more);
    m_olderSpinner->setVisible(more);
    m_olderLabel->setText(more ? loadingOlderText : showOlderText);
}

void EmailInboxView::syncScreen()
{
    const std::optional<AgentEmailMessage>& opened = m_model.opened();
    if (!opened) {
        m_screens->setCurrentIndex(0);
        return;
    }
    if (!m_reader || m_readerMessage != opened)
        buildReader(*opened);
    m_screens->setCurrentWidget(m_reader);
}

QWidget* EmailInboxView::makeRow(const AgentEmailMessage& message)
{
    const bool unread = message.isUnread();
    const bool sent = message.direction == AgentEmailMessage::Direction::outgoing;
    auto* row = new CardRow(11);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 8, 8, 8);
    line->setSpacing(8);

    auto* markBox = transparent(new QWidget(row));
    markBox->setFixedSize(16, 18);
    auto* markLayout = new QVBoxLayout(markBox);
    markLayout->setContentsMargins(0, 2, 0, 0);
    auto* mark = new SymbolView(sent ? QStringLiteral("paperplane.fill") : QStringLiteral("tray.and.arrow.down.fill"), 9.5,
                                markBox);
    mark->setColor(sent ? Theme::textFaint : Theme::accent);
    markLayout->addWidget(mark, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    line->addWidget(markBox, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(6);
    auto* party = new CardText(message.counterparty(), AppFonts::inter(11.5, unread ? QFont::DemiBold : QFont::Normal),
                               Theme::textPrimary, row);
    party->setOneLine();
    party->setObjectName(QStringLiteral("mailParty"));
    top->addWidget(party, 1);
    QWidget* dot = nullptr;
    if (unread) {
        dot = new ColorDot(5, Theme::accent, row);
        dot->setObjectName(QStringLiteral("mailUnreadDot"));
        top->addWidget(dot, 0, Qt::AlignVCenter);
    }
    top->addSpacing(4);
    CardText* time = nullptr;
    if (const std::optional<QString> label = ChatTimestamp::label(message.createdAt)) {
        time = new CardText(*label, AppFonts::mono(9), Theme::textFaint, row);
        time->setOneLine();
        if (const std::optional<QString> full = ChatTimestamp::fullLabel(message.createdAt))
            PlainToolTip::set(*time, *full);
        top->addWidget(time, 0, Qt::AlignVCenter);
    }
    texts->addLayout(top);
    auto* subject = new CardText(message.displaySubject(), AppFonts::inter(11.5, QFont::DemiBold), Theme::textPrimary, row);
    subject->setOneLine();
    texts->addWidget(subject);
    ClampedLabel* snippet = nullptr;
    if (!message.snippet.isEmpty()) {
        snippet = new ClampedLabel(message.snippet, AppFonts::inter(10.5), Theme::textSecondary, 2, row);
        texts->addWidget(snippet);
    }
    line->addLayout(texts, 1);
    CardRow::passClicks({markBox, mark, party, dot, time, subject, snippet});
    row->setAccessibleName(message.counterparty() + QStringLiteral(", ") + message.displaySubject());
    connect(row, &QAbstractButton::clicked, this, [this, message] { m_model.open(message); });
    return row;
}

void EmailInboxView::buildReader(const AgentEmailMessage& message)
{
    if (m_reader) {
        m_screens->removeWidget(m_reader);
        m_reader->deleteLater();
    }
    m_readerMessage = message;
    m_addressLines.clear();
    m_attachments.clear();
    const bool sent = message.direction == AgentEmailMessage::Direction::outgoing;

    m_reader = transparent(new QWidget(this));
    auto* column = new QVBoxLayout(m_reader);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 8);
    header->setSpacing(7);
    auto* back = new BareButton(m_reader);
    auto* backRow = new QHBoxLayout(back);
    backRow->setContentsMargins(0, 0, 0, 0);
    backRow->setSpacing(4);
    auto* chevron = new SymbolView(QStringLiteral("chevron.left"), 9, back);
    chevron->setColor(Theme::accent);
    backRow->addWidget(chevron, 0, Qt::AlignVCenter);
    auto* inbox = new ThemedLabel(QStringLiteral("Inbox"), AppFonts::inter(11, QFont::DemiBold), Theme::accent, back);
    backRow->addWidget(inbox, 0, Qt::AlignVCenter);
    BareButton::passClicks({chevron, inbox});
    back->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    back->setAccessibleName(QStringLiteral("Inbox"));
    connect(back, &QAbstractButton::clicked, this, [this] { m_model.setOpened(std::nullopt); });
    m_back = back;
    header->addWidget(back);
    header->addSpacing(6);
    header->addStretch(1);
    m_direction = new ThemedLabel(sent ? QStringLiteral("SENT") : QStringLiteral("RECEIVED"), spaced(AppFonts::mono(8.5), 0.8),
                                  Theme::textFaint, m_reader);
    header->addWidget(m_direction, 0, Qt::AlignVCenter);
    auto* copy = new SymbolButton(QStringLiteral("doc.on.doc"), 10, QSize(18, 18), m_reader);
    copy->setColor(Theme::textSecondary);
    PlainToolTip::set(*copy, QStringLiteral("Copy email"));
    copy->setAccessibleName(QStringLiteral("Copy email"));
    connect(copy, &QAbstractButton::clicked, this, [text = message.copyText()] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(text);
    });
    m_copy = copy;
    header->addWidget(copy, 0, Qt::AlignVCenter);
    column->addLayout(header);

    QScrollArea* scroll = makeScrollArea(m_reader);
    auto* page = transparent(new QWidget);
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(8);
    auto* subject = new CardText(message.displaySubject(), AppFonts::inter(14, QFont::DemiBold), Theme::textPrimary, page);
    subject->setSelectable(true);
    m_subject = subject;
    pageColumn->addWidget(subject);

    auto* addresses = new QVBoxLayout;
    addresses->setContentsMargins(0, 0, 0, 0);
    addresses->setSpacing(2);
    const auto addLine = [&](const QString& label, const QString& value) {
        auto* lineRow = new QHBoxLayout;
        lineRow->setContentsMargins(0, 0, 0, 0);
        lineRow->setSpacing(6);
        auto* name = new ThemedLabel(label.toUpper(), spaced(AppFonts::mono(8.5), 0.6), Theme::textFaint, page);
        name->setFixedWidth(34);
        lineRow->addWidget(name, 0, Qt::AlignTop);
        auto* text = new CardText(value, AppFonts::inter(11), Theme::textSecondary, page);
        text->setSelectable(true);
        lineRow->addWidget(text, 1);
        addresses->addLayout(lineRow);
        m_addressLines.append({name, text});
    };
    addLine(sent ? QStringLiteral("To") : QStringLiteral("From"), message.counterparty());
    if (!message.cc.isEmpty())
        addLine(QStringLiteral("Cc"), message.cc.join(QStringLiteral(", ")));
    if (const std::optional<QString> date = ChatTimestamp::fullLabel(message.createdAt))
        addLine(QStringLiteral("Date"), *date);
    pageColumn->addLayout(addresses);
    pageColumn->addWidget(new OrvDivider(Theme::borderSoft, Qt::Horizontal, page));

    // Plain text, laid out a step at a time however long the mail is.
    m_body = new SteppedText(AppFonts::inter(12), Theme::textPrimary, page);
    m_body->label()->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_body->setText(message.text());
    pageColumn->addWidget(m_body);

    if (!message.attachments.isEmpty()) {
        pageColumn->addWidget(new OrvDivider(Theme::borderSoft, Qt::Horizontal, page));
        for (const AgentEmailMessage::Attachment& attachment : message.attachments) {
            auto* row = new CardRow(8, page);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(8, 6, 8, 6);
            line->setSpacing(7);
            auto* clip = new SymbolView(QStringLiteral("paperclip"), 10, row);
            clip->setColor(Theme::textFaint);
            line->addWidget(clip, 0, Qt::AlignVCenter);
            auto* name = new CardText(attachment.displayName(), AppFonts::inter(11), Theme::textPrimary, row);
            name->setOneLine();
            line->addWidget(name, 1);
            line->addSpacing(6);
            CardText* size = nullptr;
            if (attachment.size && *attachment.size > 0) {
                const QString bytes = QLocale().formattedDataSize(*attachment.size, 1, QLocale::DataSizeSIFormat);
                size = new CardText(bytes, AppFonts::mono(9), Theme::textFaint, row);
                size->setOneLine();
                line->addWidget(size, 0, Qt::AlignVCenter);
            }
            CardRow::passClicks({clip, name, size});
            row->setAccessibleName(attachment.displayName());
            row->setEnabled(attachment.address().has_value());
            connect(row, &QAbstractButton::clicked, this, [this, attachment] { openAttachment(attachment); });
            pageColumn->addWidget(row);
            m_attachments.append(row);
        }
    }
    pageColumn->addStretch(1);
    scroll->setWidget(page);
    column->addWidget(scroll, 1);
    m_screens->addWidget(m_reader);
}

void EmailInboxView::openAttachment(const AgentEmailMessage::Attachment& attachment)
{
    const std::optional<QUrl> url = attachment.address();
    if (!url)
        return;
    if (m_sidePanel) {
        m_sidePanel->openInApp(attachment.openName(), *url, attachment.contentType, std::nullopt);
        return;
    }
    AddressOpener::open(*url);
}
