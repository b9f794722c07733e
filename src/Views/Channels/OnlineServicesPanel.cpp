/*
 * Builds its rows and search field once in the constructor and from then on follows the
 * connections model. Each `changed` signal runs sync(), which hands the rows their new state,
 * hides those the search leaves out and passes the visited pages on to syncTrail(). Input travels
 * the other way: clicks and typed text call the model, and the view catches up when the model
 * signals. `providerSwitchAsked` leads to askSwitch(), whose dialog gives its answer straight to
 * the model. The constructor runs sync() last, because it touches widgets from all parts of the
 * panel.
 */
#include "Views/Channels/OnlineServicesPanel.h"

#include "Views/Channels/ServiceLoginRow.h"
#include "Views/Media/SiteFaviconIcon.h"
#include "Views/Widgets/SettingsPanel.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/DialogHost.h"
#include "Views/Widgets/LaidOutButton.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/ThinScrollBar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace {

// The small capitals above a list: "MORE", "WHERE … HAS BEEN".
ThemedLabel* heading(const QString& text)
{
    QFont font = AppFonts::mono(9.5, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    auto* label = new ThemedLabel(text, font, Theme::textFaint);
    return label;
}

// Wraps a widget to give it margins of its own in a column that has none. The inner widget becomes
// a child of the returned box, and the caller must put that box in a layout. Hiding just the inner
// widget would leave the margins standing as empty space.
QWidget* padded(QWidget* inner, const QMargins& margins)
{
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(margins);
    line->setSpacing(0);
    line->addWidget(inner, 1);
    return box;
}

// The search field's rounded box.
class SearchBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { OutlinedCard::paint(*this, 8, Theme::surface, Theme::borderSoft); }
};

// A visited page: its favicon, label, host (where it says more than the label) and day.
class TrailRow : public LaidOutButton {
public:
    explicit TrailRow(const BrowseTrailLine& line)
    {
        setObjectName(QStringLiteral("trailRow"));
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(line.label);
        // The row shows label, host and day, so the full address goes in the tooltip.
        PlainToolTip::set(*this, line.url);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 5, 16, 5);
        row->setSpacing(8);
        auto* icon = new SiteFaviconIcon(line.host, 14);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(1);
        auto* label = new ClampedLabel(line.label, AppFonts::inter(12), Theme::textPrimary, 1);
        label->setObjectName(QStringLiteral("trailLabel"));
        texts->addWidget(label);
        ClampedLabel* host = nullptr;
        if (line.hostLine) {
            host = new ClampedLabel(*line.hostLine, AppFonts::mono(9), Theme::textFaint, 1);
            host->setObjectName(QStringLiteral("trailHost"));
            texts->addWidget(host);
        }
        // The texts take the spare width, which pushes the day to the right edge.
        row->addLayout(texts, 1);
        ThemedLabel* date = nullptr;
        if (line.date) {
            date = new ThemedLabel(*line.date, AppFonts::mono(9), Theme::textFaint);
            date->setObjectName(QStringLiteral("trailDate"));
            row->addWidget(date, 0, Qt::AlignVCenter);
        }
        passClicks({icon, label, host, date});
    }
};

} // namespace

OnlineServicesPanel::OnlineServicesPanel(std::shared_ptr<ChatConnectionsModel> model, QWidget* parent)
    : QWidget(parent)
    , m_model(std::move(model))
{
    setObjectName(QStringLiteral("onlineServicesPanel"));
    setFixedSize(panelWidth, panelHeight);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("servicesScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBar(new ThinScrollBar(Qt::Vertical, scroll));
    scroll->viewport()->setAutoFillBackground(false);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    scroll->setWidget(page);

    // Serves both groups. A row goes to the current end of the column, so the order of the calls
    // below is the order on screen. It starts with the model's state of the moment; later states
    // reach it through sync().
    const auto addRow = [this, column](const QString& id) {
        auto* row = new ServiceLoginRow(m_model->serviceRow(id));
        row->setObjectName(QStringLiteral("service-") + id);
        column->addWidget(row);
        // The model decides: the sign-in opens, or the engine question comes first.
        connect(row, &QAbstractButton::clicked, this, [model = m_model, id] { model->requestLogin(id); });
        return row;
    };
    for (const QString& id : ChatConnectionsModel::primaryServiceIds())
        m_primary.append(addRow(id));

    m_moreHeading = heading(moreText);
    m_moreHeading->setObjectName(QStringLiteral("servicesMore"));
    column->addWidget(padded(m_moreHeading, QMargins(16, 16, 16, 8)));

    auto* box = new SearchBox;
    box->setFixedHeight(32);
    auto* searchLine = new QHBoxLayout(box);
    searchLine->setContentsMargins(10, 0, 10, 0);
    searchLine->setSpacing(8);
    auto* glass = new SymbolView(QStringLiteral("magnifyingglass"), 13);
    glass->setColor(Theme::textFaint);
    searchLine->addWidget(glass, 0, Qt::AlignVCenter);
    m_search = new ThemedLineEdit(searchPrompt, AppFonts::inter(12.5));
    m_search->setObjectName(QStringLiteral("servicesSearch"));
    m_search->setAccessibleName(searchPrompt);
    searchLine->addWidget(m_search, 1);
    column->addWidget(padded(box, QMargins(16, 0, 16, 8)));
    // textEdited fires for the user's typing and not for setText(), so the text sync() puts in the
    // field does not come back to the model as a new query.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) { m_model->setServiceQuery(text); });

    // The further rows are all made here; the search later shows or hides them, so clearing it
    // needs no rebuild.
    for (const QString& id : ChatConnectionsModel::moreServiceIds())
        m_more.append(addRow(id));

    // The text comes from syncTrail(). The heading sits inside m_trail, so it disappears together
    // with the pages when there are none.
    m_trailHeading = heading(QString());
    m_trailHeading->setObjectName(QStringLiteral("servicesTrailHeading"));
    m_trail = new QWidget;
    m_trailColumn = new QVBoxLayout(m_trail);
    m_trailColumn->setContentsMargins(0, 0, 0, 0);
    m_trailColumn->setSpacing(0);
    m_trailColumn->addWidget(padded(m_trailHeading, QMargins(16, 16, 16, 6)));
    column->addWidget(m_trail);
    // Holds the rows at the top when the search leaves too few to fill the height.
    column->addStretch(1);

    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // The list has the stretch, so when the error strip appears in the fixed-size panel it takes
    // its height from the list.
    stack->addWidget(scroll, 1);
    m_errorStrip = new QWidget;
    m_errorStrip->setObjectName(QStringLiteral("servicesErrorStrip"));
    auto* strip = new QVBoxLayout(m_errorStrip);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    strip->addWidget(new OrvDivider(Theme::borderSoft, Qt::Horizontal));
    m_error = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::danger);
    m_error->setObjectName(QStringLiteral("servicesError"));
    m_error->setWordWrap(true);
    strip->addWidget(padded(m_error, QMargins(12, 12, 12, 12)));
    stack->addWidget(m_errorStrip);

    m_frame = new SettingsPanel(title, symbol, subtitle, QSize(panelWidth, panelHeight), content, this);
    auto* shell = new QVBoxLayout(this);
    shell->setContentsMargins(0, 0, 0, 0);
    shell->addWidget(m_frame);

    connect(m_model.get(), &ChatConnectionsModel::changed, this, &OnlineServicesPanel::sync);
    connect(m_model.get(), &ChatConnectionsModel::providerSwitchAsked, this, &OnlineServicesPanel::askSwitch);
    // `changed` reports later changes only; this call shows what the model already held.
    sync();
}

OnlineServicesPanel::~OnlineServicesPanel() = default;

// Goes by isHidden(), the row's own flag, and not by isVisible(), which would be false for all
// rows while the panel itself is off screen.
QList<ServiceLoginRow*> OnlineServicesPanel::shownMoreRows() const
{
    QList<ServiceLoginRow*> shown;
    for (ServiceLoginRow* row : m_more)
        if (!row->isHidden())
            shown.append(row);
    return shown;
}

// Also finds rows the search has hidden; an id in neither group gives nullptr.
ServiceLoginRow* OnlineServicesPanel::row(const QString& serviceId) const
{
    for (const QList<ServiceLoginRow*>* list : {&m_primary, &m_more})
        for (ServiceLoginRow* row : *list)
            if (row->serviceId() == serviceId)
                return row;
    return nullptr;
}

// The QPointer turns null by itself once the closed dialog is deleted.
AlertBox* OnlineServicesPanel::switchQuestion() const
{
    return m_question;
}

QString OnlineServicesPanel::errorText() const
{
    return m_errorStrip->isHidden() ? QString() : m_error->text();
}

void OnlineServicesPanel::sync()
{
    const ChatConnectionsModel& model = *m_model;
    for (ServiceLoginRow* row : std::as_const(m_primary))
        row->setState(model.serviceRow(row->serviceId()));
    // The found ids serve as a set to test against, so rows never move: if the search finds two
    // ids, those two rows show at their usual places and the others are hidden.
    const QStringList found = model.filteredMoreServiceIds();
    const QSet<QString> matching(found.cbegin(), found.cend());
    for (ServiceLoginRow* row : std::as_const(m_more)) {
        // Hidden rows get their state as well, so they are up to date the moment the search lets
        // them back in.
        row->setState(model.serviceRow(row->serviceId()));
        row->setVisible(matching.contains(row->serviceId()));
    }
    // setText() moves the cursor to the end, so a field that already agrees with the model is left
    // alone while the user types.
    if (m_search->text() != model.serviceQuery())
        m_search->setText(model.serviceQuery());
    syncTrail();
    // No error and an empty error text come to the same: both hide the strip.
    const QString error = model.error().value_or(QString());
    if (m_error->text() != error)
        m_error->setText(error);
    m_errorStrip->setVisible(!error.isEmpty());
}

void OnlineServicesPanel::syncTrail()
{
    const QString headingText = m_model->trailHeading();
    if (m_trailHeading->text() != headingText)
        m_trailHeading->setText(headingText);
    QList<BrowseTrailLine> lines = m_model->browseTrail();
    // Both lists start empty, so without m_trailBuilt a first run with no pages would return here
    // and never reach the setVisible() at the end, leaving a heading over nothing.
    if (m_trailBuilt && lines == m_trailLines)
        return; // the same pages: the rows stay
    m_trailBuilt = true;
    m_trailLines = std::move(lines);
    // Deleting a row also takes it out of the column's layout. The heading is not in m_trailRows
    // and stays first in the column.
    qDeleteAll(m_trailRows);
    m_trailRows.clear();
    for (const BrowseTrailLine& line : std::as_const(m_trailLines)) {
        auto* row = new TrailRow(line);
        const QString url = line.url;
        connect(row, &QAbstractButton::clicked, this, [url] { ChatConnectionsModel::openTrailEntry(url); });
        m_trailColumn->addWidget(row);
        m_trailRows.append(row);
    }
    m_trail->setVisible(!m_trailLines.isEmpty());
}

// The roles matter as much as the texts: askSwitch() recognises consent by DestructiveRole, so a
// switch button with another role would count as a cancel.
AlertBox* OnlineServicesPanel::makeSwitchQuestion(QWidget* parent)
{
    auto* box = new AlertBox(QMessageBox::Warning, ChatConnectionsModel::switchTitle,
                             ChatConnectionsModel::switchMessage(), parent);
    box->addAction(ChatConnectionsModel::switchText, QMessageBox::DestructiveRole);
    box->addAction(ChatConnectionsModel::switchCancelText, QMessageBox::RejectRole);
    return box;
}

void OnlineServicesPanel::askSwitch()
{
    // A further request while a question is pending is dropped, so two boxes never stand over each
    // other.
    if (m_question)
        return;
    // The box's parent is the dialog host and not the panel, so it need not go when the panel
    // does.
    AlertBox* box = makeSwitchQuestion(DialogHost::of(this));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // The answer is the model's, whatever becomes of the panel meanwhile: "Switch and continue"
    // opens the waiting sign-in with the switch; "Cancel" and every other way out send nothing.
    connect(box, &QDialog::finished, box, [model = m_model, box] {
        // Anything but the destructive button, including no button at all, ends in
        // cancelProviderSwitch(), so the model hears of either outcome.
        QAbstractButton* pressed = box->clickedButton();
        if (pressed && box->buttonRole(pressed) == QMessageBox::DestructiveRole)
            model->confirmProviderSwitch();
        else
            model->cancelProviderSwitch();
    });
    // Set before the queued open() runs, so a second request arriving in between already meets the
    // guard above.
    m_question = box;
    // Once the click that asked has been handled in full.
    QMetaObject::invokeMethod(box, &QDialog::open, Qt::QueuedConnection);
}
