/*
 * Shows a project's inquiries and clients as two cards and passes the choices made in their rows
 * back to the model. Showing the tab calls the model's appear(), hiding it calls disappear(), and
 * m_shown keeps the two paired. The model's inboxChanged runs rebuild(), which replaces the
 * content of both cards with new chips and rows. Its statusChanged runs follow(), which only
 * updates the spinner, the error line and the inquiries' status buttons in place. A row's choice
 * arrives as a signal, and a lambda hands it to setStatus() or setStage().
 */
#include "Views/Contacts/ProjectInboxTab.h"

#include "ViewModels/Contacts/ProjectInboxTabModel.h"
#include "Views/Contacts/ProjectClientRow.h"
#include "Views/Contacts/ProjectInboxTones.h"
#include "Views/Contacts/ProjectInquiryRow.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// A card of the inbox: elevated, outlined, corner radius 14.
class InboxCard : public QWidget {
public:
    InboxCard(const QString& symbol, const QString& title, QWidget* parent) : QWidget(parent)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(10);
        auto* head = new QHBoxLayout;
        head->setSpacing(6);
        auto* icon = new SymbolView(symbol, 13, this);
        icon->setColor(Theme::textPrimary);
        head->addWidget(icon);
        head->addWidget(new ThemedLabel(title, AppFonts::inter(13, QFont::DemiBold), Theme::textPrimary, this));
        head->addStretch(1);
        column->addLayout(head);
    }
    // The cast holds because the constructor installs a QVBoxLayout on the card; a layout of
    // another kind would break it.
    QVBoxLayout* column() const { return static_cast<QVBoxLayout*>(layout()); }

protected:
    void paintEvent(QPaintEvent*) override { OutlinedCard::paint(*this, 14, Theme::elev, Theme::border); }
};

// A counter chip: the value in its tone and the label, on a capsule.
class CounterChip : public QWidget {
public:
    CounterChip(const ProjectInboxTabModel::Chip& chip, QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(26);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(9, 0, 9, 0);
        row->setSpacing(6);
        row->addWidget(new ThemedLabel(chip.value, AppFonts::mono(11, QFont::DemiBold),
                                       ProjectInboxTones::color(chip.tone), this));
        row->addWidget(new ThemedLabel(chip.label, AppFonts::inter(10.5), Theme::textFaint, this));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = Theme::surface.on(this);
        fill.setAlphaF(0.72f);
        painter.setBrush(fill);
        painter.setPen(QPen(Theme::borderSoft.on(this), 1));
        // The 1-pixel pen is centred on the outline, so the half-pixel inset keeps it inside the
        // widget. A chip 26 high gives an area 25 high and a radius of 12.5, which makes the ends
        // half circles.
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(area, area.height() / 2, area.height() / 2);
    }
};

// The divider between two inquiries.
class RowDivider : public QWidget {
public:
    explicit RowDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor line = Theme::border.on(this);
        line.setAlphaF(0.6f);
        painter.fillRect(rect(), line);
    }
};

// Makes one chip per entry as a child of parent and appends its text to texts in the same order.
// The list isn't cleared here, so the caller empties it first, and the returned layout has no
// owner until the caller adds it to one.
QHBoxLayout* chipRow(const QList<ProjectInboxTabModel::Chip>& chips, QWidget* parent, QStringList& texts)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    for (const ProjectInboxTabModel::Chip& chip : chips) {
        row->addWidget(new CounterChip(chip, parent));
        texts.append(chip.value + QLatin1Char(' ') + chip.label);
    }
    row->addStretch(1);
    return row;
}

ThemedLabel* faintText(const QString& text, QWidget* parent)
{
    auto* label = new ThemedLabel(text, AppFonts::inter(11.5), Theme::textFaint, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

ProjectInboxTab::ProjectInboxTab(ProjectInboxTabModel* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("projectInboxTab"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // The page follows the viewport's width, so long text wraps instead of running off to a side
    // that has no scroll bar.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(scroll);
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(16);

    m_spinner = new QWidget(page);
    auto* spinRow = new QHBoxLayout(m_spinner);
    spinRow->setContentsMargins(0, 0, 0, 0);
    spinRow->addStretch(1);
    spinRow->addWidget(new ThemedSpinner(Theme::accent, 20, m_spinner));
    spinRow->addStretch(1);
    stack->addWidget(m_spinner);

    // Both cards sit in one holder so that follow() can swap them for the spinner with a single
    // call.
    m_cards = new QWidget(page);
    auto* cards = new QVBoxLayout(m_cards);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(16);
    auto* inbound = new InboxCard(QStringLiteral("tray.and.arrow.down"), QStringLiteral("Inbound"), m_cards);
    inbound->setObjectName(QStringLiteral("inboundCard"));
    m_inquiriesCard = inbound;
    // The column is taken here, while the card's type is known: the member keeps the card as a
    // plain QWidget.
    m_inquiriesColumn = inbound->column();
    auto* clients = new InboxCard(QStringLiteral("person.crop.circle"), QStringLiteral("Clients"), m_cards);
    clients->setObjectName(QStringLiteral("clientsCard"));
    m_clientsCard = clients;
    m_clientsColumn = clients->column();
    cards->addWidget(inbound);
    cards->addWidget(clients);
    stack->addWidget(m_cards);

    m_error = new ThemedLabel(QString(), AppFonts::inter(12), Theme::danger, page);
    m_error->setObjectName(QStringLiteral("inboxError"));
    m_error->setWordWrap(true);
    m_error->hide();
    stack->addWidget(m_error);
    stack->addStretch(1);
    scroll->setWidget(page);
    outer->addWidget(scroll);

    if (m_model) {
        connect(m_model, &ProjectInboxTabModel::inboxChanged, this, &ProjectInboxTab::rebuild);
        connect(m_model, &ProjectInboxTabModel::statusChanged, this, &ProjectInboxTab::follow);
    }
    // Fills the cards from what the model holds now and sets the first visibility; appear() waits
    // for showEvent().
    rebuild();
}

ProjectInboxTab::~ProjectInboxTab()
{
    // The base destructor can't reach this class's hideEvent() any more, so a tab destroyed while
    // on screen tells the model here.
    if (m_model && m_shown)
        m_model->disappear();
}

bool ProjectInboxTab::showsSpinner() const
{
    // isHidden() reads the flag that follow() sets, so the answer holds even while the tab itself
    // is off screen, when isVisible() would be false.
    return !m_spinner->isHidden();
}

ProjectInquiryRow* ProjectInboxTab::inquiryRow(const QString& id) const
{
    // A found row is usable only until the next rebuild(), which schedules it for deletion.
    for (ProjectInquiryRow* row : m_inquiryRows)
        if (row->inquiry().id == id)
            return row;
    return nullptr;
}

ProjectClientRow* ProjectInboxTab::clientRow(const QString& id) const
{
    for (ProjectClientRow* row : m_clientRows)
        if (row->client().id == id)
            return row;
    return nullptr;
}

QStringList ProjectInboxTab::inquiryChipTexts() const
{
    return m_inquiryChips;
}

QStringList ProjectInboxTab::stageChipTexts() const
{
    return m_stageChips;
}

void ProjectInboxTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window, and
    // don't count as a new appearance; m_shown drops a repeated show.
    if (event->spontaneous() || m_shown || !m_model)
        return;
    m_shown = true;
    m_model->appear();
}

void ProjectInboxTab::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || !m_shown || !m_model)
        return;
    m_shown = false;
    m_model->disappear();
}

void ProjectInboxTab::rebuild()
{
    // A row may be the one whose menu asked for this: the old lists go once it has returned.
    for (QWidget* old : {m_inquiriesContent, m_clientsContent})
        if (old) {
            // deleteLater() leaves the widget alive until control returns to the event loop, so it
            // is hidden at once to keep old and new content from showing together.
            old->hide();
            old->deleteLater();
        }
    if (m_inquiriesContent)
        m_inquiriesColumn->removeWidget(m_inquiriesContent);
    if (m_clientsContent)
        m_clientsColumn->removeWidget(m_clientsContent);
    m_inquiriesContent = nullptr;
    m_clientsContent = nullptr;
    // Without this the getters would hand out rows about to be deleted, and chipRow() would add to
    // the old texts.
    m_inquiryRows.clear();
    m_clientRows.clear();
    m_inquiryChips.clear();
    m_stageChips.clear();
    if (!m_model) {
        follow();
        return;
    }
    // One moment serves all rows, so a rebuild that crosses midnight can't date two rows against
    // different days.
    const QDateTime now = QDateTime::currentDateTime();
    const QPointer<ProjectInboxTabModel> model = m_model;

    m_inquiriesContent = new QWidget(m_inquiriesCard);
    auto* inquiries = new QVBoxLayout(m_inquiriesContent);
    inquiries->setContentsMargins(0, 0, 0, 0);
    inquiries->setSpacing(10);
    inquiries->addLayout(chipRow(m_model->inquiryChips(), m_inquiriesContent, m_inquiryChips));
    const QList<ProjectInquiry>& list = m_model->inquiries();
    if (list.isEmpty())
        inquiries->addWidget(faintText(ProjectInboxTabModel::noInquiriesText, m_inquiriesContent));
    auto* rows = new QVBoxLayout;
    rows->setSpacing(0);
    for (const ProjectInquiry& inquiry : list) {
        auto* row = new ProjectInquiryRow(inquiry, m_model->busyId() == inquiry.id, now, m_inquiriesContent);
        // The inquiry is captured by value because the model's list may change before a status is
        // chosen, and the QPointer turns null if the model is destroyed first.
        connect(row, &ProjectInquiryRow::statusChosen, this, [model, inquiry](const QString& status) {
            if (model)
                auto changing = model->setStatus(inquiry, status);
        });
        rows->addWidget(row);
        m_inquiryRows.append(row);
        // Dividers go only between rows: inquiries a, b and c get one after a and one after b.
        if (inquiry.id != list.last().id)
            rows->addWidget(new RowDivider(m_inquiriesContent));
    }
    inquiries->addLayout(rows);
    m_inquiriesColumn->addWidget(m_inquiriesContent);

    m_clientsContent = new QWidget(m_clientsCard);
    auto* clients = new QVBoxLayout(m_clientsContent);
    clients->setContentsMargins(0, 0, 0, 0);
    clients->setSpacing(10);
    clients->addLayout(chipRow(m_model->stageChips(), m_clientsContent, m_stageChips));
    if (m_model->clients().isEmpty())
        clients->addWidget(faintText(ProjectInboxTabModel::noClientsText, m_clientsContent));
    auto* clientRows = new QVBoxLayout;
    clientRows->setSpacing(0);
    for (const ProjectClient& client : m_model->clients()) {
        auto* row = new ProjectClientRow(client, now, m_clientsContent);
        connect(row, &ProjectClientRow::stageChosen, this, [model, client](const QString& stage) {
            if (model)
                auto changing = model->setStage(client, stage);
        });
        clientRows->addWidget(row);
        m_clientRows.append(row);
    }
    clients->addLayout(clientRows);
    m_clientsColumn->addWidget(m_clientsContent);
    follow();
}

void ProjectInboxTab::follow()
{
    if (!m_model)
        return;
    m_spinner->setVisible(m_model->loading());
    m_cards->setVisible(!m_model->loading());
    // The inquiry whose id is busyId() can't take another choice; once that id changes, its button
    // is enabled again without a rebuild.
    for (ProjectInquiryRow* row : m_inquiryRows)
        row->statusButton()->setEnabled(m_model->busyId() != row->inquiry().id);
    m_error->setText(m_model->error());
    m_error->setVisible(!m_model->error().isEmpty());
}

ProjectInboxTabModel* ProjectInboxTab::model() const
{
    return m_model;
}
