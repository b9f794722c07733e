/*
 * Shows one of two lists from the launcher model, the user's workers or the marketplace, with a
 * notice line below. Actions such as picking a list or running a worker call the model; its
 * changed signal calls rebuild(), which replaces the whole content of the list area with what
 * areaFor() picks from the model's state. The rows are thrown away at each change, so lasting
 * state belongs in the model. Loading starts when the panel is shown, under a ticket that hiding
 * the panel cancels.
 */
#include "Views/Workers/WorkerLauncherPanel.h"

#include "ViewModels/Workers/WorkerLauncherModel.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Tools/ChatToolPanel.h"
#include "Views/Widgets/InitialBadge.h"
#include "Views/Workers/LauncherRowButton.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Tools/ToolCard.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QString retryText = QStringLiteral("Try again");

ThemedLabel* oneLine(const QString& text, const QFont& font, const ThemeColor& token)
{
    auto* label = new ThemedLabel(text, font, token);
    // Names and metadata are data, so any markup in them appears as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    // Ignored lets the layout make the label narrower than its text, so a long name cannot push
    // the buttons out of the row.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

// Centred in a space as wide as the area and at least 100 points high.
QWidget* centred(QWidget* inner)
{
    auto* holder = new QWidget;
    holder->setMinimumHeight(100);
    auto* box = new QVBoxLayout(holder);
    box->setContentsMargins(0, 0, 0, 0);
    box->addStretch(1);
    box->addWidget(inner);
    box->addStretch(1);
    return holder;
}

} // namespace

WorkerLauncherPanel::WorkerLauncherPanel(WorkerLauncherModel& model, std::function<void()> onCreate,
                                         std::function<void(const WorkerLauncherRow&)> onEdit, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_onEdit(std::move(onEdit))
    , m_showing(QStringLiteral("worker launcher lists"))
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(11);

    // The segments follow the order of WorkerLauncherModes::all(). chooseMode() and rebuild()
    // translate between index and mode through that same list, so all three places must keep using
    // it.
    QStringList labels;
    for (WorkerLauncherMode mode : WorkerLauncherModes::all())
        labels.append(WorkerLauncherModes::label(mode));
    m_picker = new SegmentedControl(labels);
    m_picker->setAccessibleName(QStringLiteral("Workflow source"));
    connect(m_picker, &SegmentedControl::activated, this, &WorkerLauncherPanel::chooseMode);
    column->addWidget(m_picker);

    m_area = new QWidget;
    m_area->setObjectName(QStringLiteral("launcherListArea"));
    // With a fixed height the panel keeps its size when a spinner gives way to a long list; the
    // list scrolls inside.
    m_area->setFixedHeight(listAreaHeight);
    m_areaLayout = new QVBoxLayout(m_area);
    m_areaLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_area);

    m_notice = new ThemedLabel(QString(), AppFonts::inter(11), Theme::green);
    m_notice->setObjectName(QStringLiteral("launcherNotice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_notice);

    m_frame = new ChatToolPanel(QStringLiteral("Workflow automation"),
                                QStringLiteral("Run a linked worker \u2014 results land in this chat."), 430,
                                ChatToolPanel::HeaderAction{QStringLiteral("+ Create"), std::move(onCreate)}, content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    connect(&m_model, &WorkerLauncherModel::changed, this, &WorkerLauncherPanel::rebuild);
    // The first fill comes last because rebuild() writes to the picker, the area's layout and the
    // notice made above. Without it the area would stay blank until the model's next change.
    rebuild();
}

WorkerLauncherPanel::~WorkerLauncherPanel() = default;

void WorkerLauncherPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    auto loading = loadWhenShown(m_showing.begin()); // runs on by itself
}

void WorkerLauncherPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_showing.cancel(); // the loading task of this showing ends after the step it is in
}

// Loads the workers first, in either mode, then the marketplace if that is the list chosen. Shown
// for the first time in marketplace mode with nothing loaded, it awaits refresh(), checks the
// ticket and awaits refreshMarketplace(true); shown again with both loaded, it awaits nothing.
QCoro::Task<void> WorkerLauncherPanel::loadWhenShown(LatestWins::Ticket showing)
{
    // This local lives in the coroutine's frame, so the steps after a co_await reach the model
    // without going through the panel, which may be gone by then.
    WorkerLauncherModel* model = &m_model;
    // A worker load already under way is not started again, and the marketplace step below then
    // goes ahead without waiting for it.
    if (!model->loaded() && !model->workersLoading()) {
        auto refreshing = model->refresh();
        co_await refreshing;
        // If the panel was hidden during the wait, the marketplace is not asked for.
        if (!showing.isCurrent())
            co_return;
    }
    // The mode is read after the wait, so a list picked in the meantime is the one that counts.
    if (model->mode() == WorkerLauncherMode::Marketplace && !model->marketplaceLoaded()) {
        auto loading = model->refreshMarketplace(true);
        co_await loading;
    }
}

void WorkerLauncherPanel::chooseMode(int index)
{
    // An index outside the list falls back to the user's own workers.
    const WorkerLauncherMode mode = WorkerLauncherModes::all().value(index, WorkerLauncherMode::Mine);
    auto selecting = m_model.selectMode(mode); // runs on by itself
}

// Rows are tested first, so a list that is already there stays up while it is refreshed or after a
// refresh fails. With 20 marketplace rows and the next page loading, the result is Market and not
// MarketLoading.
WorkerLauncherPanel::Area WorkerLauncherPanel::areaFor() const
{
    if (m_model.mode() == WorkerLauncherMode::Mine) {
        if (!m_model.rows().isEmpty())
            return Area::Workers;
        // An error counts only while no load is running, so a retry under way shows the spinner
        // even if the old error still stands. Before any load has begun the spinner shows too.
        if (!m_model.loaded())
            return m_model.workersError() && !m_model.workersLoading() ? Area::WorkersError : Area::WorkersLoading;
        return Area::WorkersEmpty;
    }
    if (!m_model.marketplaceRows().isEmpty())
        return Area::Market;
    // Loading is tested before the error, so here too a retry shows the spinner instead of the
    // last failure.
    if (m_model.marketplaceLoading())
        return Area::MarketLoading;
    if (m_model.marketplaceError())
        return Area::MarketError;
    // Before the first page was asked for, the area waits for it as well.
    return m_model.marketplaceLoaded() ? Area::MarketEmpty : Area::MarketLoading;
}

// Runs at each change of the model and makes the content anew, so a widget inside the area must
// not be kept by a caller across changes.
void WorkerLauncherPanel::rebuild()
{
    m_picker->setCurrentIndex(int(WorkerLauncherModes::all().indexOf(m_model.mode())));

    const Area area = areaFor();
    // The offset is kept only within the same area: a list scrolled to 180 comes back at 180 when
    // a page is added, while a switch from Workers to Market starts at 0. It has to be read before
    // m_shown and m_scroll are overwritten.
    const int scrolled = (m_scroll && area == m_shown) ? m_scroll->verticalScrollBar()->value() : 0;
    m_shown = area;
    if (m_areaContent) {
        // The change may have been set off by a button inside this content, and deleting it at
        // once would destroy the sender during its own signal. It is hidden first so that it does
        // not stand beside the new content until the event loop deletes it.
        m_areaContent->hide();
        m_areaContent->deleteLater();
    }
    // The old scroll area goes with the old content. Only list() sets this pointer again, so for
    // the other areas it stays null and the restore below is skipped.
    m_scroll = nullptr;
    switch (area) {
    case Area::WorkersLoading:
        m_areaContent = loadingRow(QStringLiteral("Loading workers\u2026"));
        break;
    case Area::WorkersError:
        // The dereference relies on areaFor(), which returns this area only while workersError()
        // holds a value. The market error case below rests on the same rule.
        m_areaContent = errorState(*m_model.workersError(), [this] { auto r = m_model.refresh(); });
        break;
    case Area::WorkersEmpty:
        m_areaContent = emptyState(QStringLiteral("No active workers with a runnable playbook."));
        break;
    case Area::MarketLoading:
        m_areaContent = loadingRow(QStringLiteral("Loading workflows\u2026"));
        break;
    case Area::MarketError:
        m_areaContent = errorState(*m_model.marketplaceError(), [this] { auto r = m_model.refreshMarketplace(true); });
        break;
    case Area::MarketEmpty:
        m_areaContent = emptyState(QStringLiteral("No published workflows yet."));
        break;
    case Area::Workers: {
        QList<QWidget*> rows;
        for (const WorkerLauncherRow& row : m_model.rows())
            rows.append(workerRow(row));
        m_areaContent = list(rows, nullptr);
        break;
    }
    case Area::Market: {
        QList<QWidget*> rows;
        for (const WorkflowMarketplaceItem& item : m_model.marketplaceRows())
            rows.append(marketplaceRow(item));
        QWidget* more = nullptr;
        // The button is there only while the model holds a cursor, so it disappears once there is
        // no further page to ask for.
        if (m_model.marketplaceCursor()) {
            auto* button = new LauncherRowButton(LauncherRowButton::Style::Outline, QStringLiteral("Load more"));
            button->setObjectName(QStringLiteral("loadMore"));
            // Disabled during a load, so a second press cannot ask for the same page again.
            button->setEnabled(!m_model.marketplaceLoading());
            // The false marks this as a further page; the first load and the retry pass true.
            connect(button, &QAbstractButton::clicked, this, [this] { auto r = m_model.refreshMarketplace(false); });
            more = button;
        }
        m_areaContent = list(rows, more);
        break;
    }
    }
    m_areaLayout->addWidget(m_areaContent);
    m_areaContent->show(); // at once, also while the panel is on screen
    // The bar clamps a value to its range, so this has to follow the steps that put the new
    // content in the layout and show it. A list that became shorter ends up at its bottom.
    if (m_scroll)
        m_scroll->verticalScrollBar()->setValue(scrolled);

    // The failure of a first worker load stands in the area; it is not repeated below.
    const bool inArea = area == Area::WorkersError && m_model.notice() == m_model.workersError();
    const bool showNotice = m_model.notice().has_value() && !inArea;
    m_notice->setText(m_model.notice().value_or(QString()));
    m_notice->setToken(m_model.noticeIsError() ? Theme::danger : Theme::green);
    // A hidden label takes no height and no spacing in the column, which an empty visible one
    // would.
    m_notice->setVisible(showNotice);
}

// The rows and the optional footer become children of the scrolled widget, so they are deleted
// with it. The scroll area is also recorded in m_scroll, where rebuild() reads and restores the
// offset.
QWidget* WorkerLauncherPanel::list(const QList<QWidget*>& rows, QWidget* footer)
{
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (QWidget* row : rows)
        column->addWidget(row);
    if (footer)
        column->addWidget(footer, 0, Qt::AlignHCenter);
    // The inner widget is stretched to at least the height of the view, and this keeps a few rows
    // at the top instead of spread over it.
    column->addStretch(1);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("launcherList"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(inner);
    m_scroll->viewport()->setAutoFillBackground(false);
    // setWidget() switches this property on for the widget it is given, so switching it off works
    // only after that call.
    inner->setAutoFillBackground(false);
    return m_scroll;
}

// With an operation busy on row b, rows a and c get opacity 0.55 and b stays at full strength;
// with none busy no row is touched. The effect is never taken off again, since the next rebuild()
// makes new rows.
void WorkerLauncherPanel::dim(QWidget* row, const QString& id) const
{
    if (!m_model.busyId() || *m_model.busyId() == id)
        return;
    auto* effect = new QGraphicsOpacityEffect(row);
    effect->setOpacity(dimmedOpacity);
    row->setGraphicsEffect(effect);
}

QWidget* WorkerLauncherPanel::workerRow(const WorkerLauncherRow& row)
{
    auto* card = new ToolCard(10);
    card->setObjectName(QStringLiteral("workerRow"));
    card->setProperty("workerId", row.id);
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(10, 8, 10, 8);
    line->setSpacing(9);
    line->addWidget(new InitialBadge(row.initial, 28), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(oneLine(row.name, AppFonts::inter(11.5, QFont::DemiBold), Theme::textPrimary));
    texts->addWidget(oneLine(row.meta, AppFonts::inter(10), Theme::textFaint));
    line->addLayout(texts, 1);
    line->addSpacing(8);

    const bool busy = m_model.busyId().has_value();
    auto* remove = new LauncherRowButton(LauncherRowButton::Style::Delete);
    remove->setObjectName(QStringLiteral("deleteWorker"));
    PlainToolTip::set(*remove, QStringLiteral("Delete ") + row.name);
    // This button is given no text, so its accessible name comes from its tooltip.
    remove->setAccessibleName(remove->toolTip());
    // The slots capture a copy of the row, as the reference points into a list that need not
    // outlive the click.
    connect(remove, &QAbstractButton::clicked, this, [this, row] { askToDelete(row); });
    auto* edit = new LauncherRowButton(LauncherRowButton::Style::Outline, QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("editWorker"));
    PlainToolTip::set(*edit, QStringLiteral("Edit ") + row.name);
    connect(edit, &QAbstractButton::clicked, this, [this, row] {
        // Calling an empty std::function throws, so a host that passes no edit callback gets a
        // button that does nothing.
        if (m_onEdit)
            m_onEdit(row);
    });
    // An empty optional equals no id, so the idle state needs no test of its own.
    const bool starting = m_model.busyId() == row.id;
    auto* run = new LauncherRowButton(LauncherRowButton::Style::Brand,
                                      starting ? QStringLiteral("Starting\u2026") : QStringLiteral("Run"));
    run->setObjectName(QStringLiteral("runWorker"));
    PlainToolTip::set(*run, QStringLiteral("Run ") + row.name);
    connect(run, &QAbstractButton::clicked, this, [this, row] { auto r = m_model.run(row); });
    // The order here is also the order on screen: delete, edit, run.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(remove), static_cast<QAbstractButton*>(edit),
                                    static_cast<QAbstractButton*>(run)}) {
        button->setEnabled(!busy);
        line->addWidget(button, 0, Qt::AlignVCenter);
    }
    dim(card, row.id);
    return card;
}

QWidget* WorkerLauncherPanel::marketplaceRow(const WorkflowMarketplaceItem& item)
{
    auto* card = new ToolCard(10);
    card->setObjectName(QStringLiteral("marketplaceRow"));
    card->setProperty("workflowId", item.id);
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(10, 9, 10, 9);
    line->setSpacing(9);
    line->addWidget(new InitialBadge(WorkerLauncherModel::initialOf(item.name), 30), 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(5);
    // The name keeps its natural width, while the creator label beside it takes the rest of the
    // line and is the one that gives way.
    auto* name = new ThemedLabel(item.name, AppFonts::inter(11.5, QFont::DemiBold), Theme::textPrimary);
    name->setTextFormat(Qt::PlainText);
    heading->addWidget(name);
    heading->addWidget(oneLine(item.creatorLabel(), AppFonts::inter(10), Theme::accent), 1);
    texts->addLayout(heading);
    // The stock sentence stands in only for an absent description; one that is present but empty
    // stays empty.
    auto* description = new ThemedLabel(
        item.description.value_or(QStringLiteral("Ready-to-run workflow shared by the community.")),
        AppFonts::inter(10.5), Theme::textSecondary);
    description->setObjectName(QStringLiteral("workflowDescription"));
    description->setTextFormat(Qt::PlainText);
    description->setWordWrap(true);
    // Two lines at most, measured with the label's own font: a line spacing of 14 gives a limit of
    // 28, and text beyond it is cut off.
    description->setMaximumHeight(2 * description->fontMetrics().lineSpacing());
    texts->addWidget(description);
    texts->addWidget(oneLine(item.metadata(), AppFonts::inter(10), Theme::textFaint));
    line->addLayout(texts, 1);

    // The first match wins, so an item that is both owned and installed reads "Yours", and
    // "Adding…" appears only on the item whose id is busy.
    QString label = QStringLiteral("Add");
    if (item.owned)
        label = QStringLiteral("Yours");
    else if (item.installedAgentId)
        label = QStringLiteral("Added");
    else if (m_model.busyId() == item.id)
        label = QStringLiteral("Adding\u2026");
    auto* add = new LauncherRowButton(LauncherRowButton::Style::Outline, label);
    add->setObjectName(QStringLiteral("addWorkflow"));
    add->setAccessibleDescription(QStringLiteral("Adds a free private copy without schedules or credentials"));
    // An item can be added only if it is neither owned nor installed and no operation is busy on
    // any row.
    add->setEnabled(!m_model.busyId() && !item.installedAgentId && !item.owned);
    connect(add, &QAbstractButton::clicked, this, [this, item] { auto r = m_model.install(item); });
    line->addWidget(add, 0, Qt::AlignTop);
    dim(card, item.id);
    return card;
}

QWidget* WorkerLauncherPanel::loadingRow(const QString& text)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    line->addStretch(1);
    line->addWidget(new ThemedSpinner(Theme::textFaint, 12));
    line->addWidget(new ThemedLabel(text, AppFonts::inter(11.5), Theme::textFaint));
    line->addStretch(1);
    auto* holder = centred(row);
    holder->setObjectName(QStringLiteral("launcherLoading"));
    return holder;
}

QWidget* WorkerLauncherPanel::emptyState(const QString& text)
{
    auto* box = new ToolCard(10, ToolCard::Style::Dashed);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 14, 0, 14);
    column->addWidget(new ThemedLabel(text, AppFonts::inter(11.5), Theme::textFaint), 0, Qt::AlignHCenter);
    auto* holder = centred(box);
    holder->setObjectName(QStringLiteral("launcherEmpty"));
    return holder;
}

QWidget* WorkerLauncherPanel::errorState(const QString& text, std::function<void()> retry)
{
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* label = new ThemedLabel(text, AppFonts::inter(11.5), Theme::danger);
    label->setObjectName(QStringLiteral("launcherError"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(label);
    auto* button = new LauncherRowButton(LauncherRowButton::Style::Outline, retryText);
    button->setObjectName(QStringLiteral("retryLoad"));
    // The connection ends with the button or the panel, whichever goes first, so a retry that
    // captures the panel is not called after it.
    connect(button, &QAbstractButton::clicked, this, std::move(retry));
    column->addWidget(button, 0, Qt::AlignHCenter);
    return centred(inner);
}

void WorkerLauncherPanel::askToDelete(const WorkerLauncherRow& row)
{
    if (m_confirm)
        m_confirm->close();
    // Set only after the earlier box was closed: that close ends in confirmationFinished(false),
    // which empties this field and would otherwise drop the new row.
    m_confirmDelete = row;
    auto* box = new AlertBox(QMessageBox::Warning, QStringLiteral("Delete ") + row.name + u'?',
                             QStringLiteral("This cannot be undone."), this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* confirm = box->addAction(QStringLiteral("Delete worker"), QMessageBox::DestructiveRole);
    box->addAction(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    // Any end other than the delete button, closing the box included, counts as a no.
    connect(box, &QMessageBox::finished, this, [this, box, confirm] {
        confirmationFinished(box->clickedButton() == confirm);
    });
    m_confirm = box;
    box->open();
}

void WorkerLauncherPanel::confirmationFinished(bool confirmed)
{
    // The field is emptied before the answer is looked at, so one confirmation removes at most one
    // worker and a refusal leaves nothing pending.
    const std::optional<WorkerLauncherRow> pending = std::exchange(m_confirmDelete, std::nullopt);
    if (confirmed && pending) {
        auto removing = m_model.remove(*pending); // runs on by itself
    }
}
