/*
 * Builds the marketplace page once and then keeps it in step with its view model. The constructor
 * puts a top bar over a stack of four pages, and the model's content signals lead to sync(), which
 * picks the page and, for the storefront, refreshes the pill, chips, error line and grid. The
 * first show starts the load. Scrolling, resizing and moves of the sentinel queue one reading of
 * its place, which may ask for the next batch. Grid rows are cut from m_shown by m_columns, so
 * both must be set before the grid is given its rows.
 */
#include "Views/Marketplace/MarketplaceView.h"

#include "Models/Marketplace/ServiceCatalog.h"
#include "ViewModels/Foundation/UpdateBadgeModel.h"
#include "Views/Marketplace/HireOnboardingSheet.h"
#include "Views/Marketplace/MarketplaceEmployeeCard.h"
#include "Views/Marketplace/MarketplaceFilterChip.h"
#include "Views/Marketplace/MarketplaceGridRow.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/DialogHost.h"
#include "Views/Widgets/FlowLayout.h"
#include "Views/Widgets/LaidOutButton.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/OrvOutlineButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/ThinScrollBar.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString signInText = QStringLiteral("Sign in from the main window first.");
const QString emptyText = QStringLiteral("No public employees yet.");
const QString heroText = QStringLiteral("Hire your next employee");
const QString heroDetail = QStringLiteral(
    "Every agent comes fully equipped \u2014 phone, email, messengers, memory and its own voice. You power them with "
    "tokens \u2014 the fuel they spend to work and reach results.");

// "Back to chats": the chevron and the words, the whole label clickable.
class BackButton : public LaidOutButton {
public:
    explicit BackButton(QWidget* parent) : LaidOutButton(parent)
    {
        setObjectName(QStringLiteral("marketplaceBack"));
        setText(QStringLiteral("Back to chats"));
        setAccessibleName(QStringLiteral("Back to chats"));
        // Tab reaches the button, but a click on it does not take the keyboard focus.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto* chevron = new SymbolView(QStringLiteral("chevron.left"), 12, this);
        chevron->setColor(Theme::textSecondary);
        // The label copies the button's own text, so setText() has to come first.
        auto* words = new ThemedLabel(text(), AppFonts::inter(13, QFont::Medium), Theme::textSecondary, this);
        row->addWidget(chevron, 0, Qt::AlignVCenter);
        row->addWidget(words, 0, Qt::AlignVCenter);
        passClicks({chevron, words});
    }
};

// The hero's title on one line, centred: its full size while the width allows, down to 0.72 of
// it when the width is short.
class HeroTitle : public QWidget {
public:
    static constexpr qreal points = 40;
    // A factor of `points`, not a size: the title never goes below 40 * 0.72 = 28.8 points.
    static constexpr qreal smallest = 0.72;

    explicit HeroTitle(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("heroTitle"));
        setAccessibleName(heroText);
        // The width hint is ignored, so a long title cannot force the column wider; it takes the
        // width it is given and shrinks the font instead.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // The height is that of the full size even when the title is drawn smaller, so the hero
        // keeps its height as the window narrows.
        setFixedHeight(QFontMetrics(fontAt(points)).height());
    }

    static QFont fontAt(qreal size)
    {
        QFont font = AppFonts::inter(size, QFont::DemiBold);
        // This spacing is absolute and does not shrink with the font. A reduced title therefore
        // comes out slightly narrower than the plain proportion in sizeFor() expects, which errs
        // on the side of fitting.
        font.setLetterSpacing(QFont::AbsoluteSpacing, -1.1);
        return font;
    }

    // The size the title is drawn at in a width.
    static qreal sizeFor(int width)
    {
        const qreal natural = QFontMetricsF(fontAt(points)).horizontalAdvance(heroText);
        // A natural width of zero or less leaves here too, before it could become a divisor.
        if (natural <= width || natural <= 0)
            return points;
        // With a natural width of 500, a width of 400 gives 0.8 and so 32 points; a width of 300
        // would give 0.6, which is held at 0.72 and gives 28.8 points.
        return points * std::max(smallest, width / natural);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(fontAt(sizeFor(width())));
        painter.setPen(Theme::textPrimary.on(this));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, heroText);
    }
};

// Equal stretches above and below hold the child at mid-height. Adding it to the layout also makes
// the new box its parent, and sync() relies on that: it finds the stack page of m_message through
// parentWidget().
QWidget* centred(QWidget* child, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(child, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return box;
}

// A wrapped text centred across its parent, at most `maxWidth` wide, with every line it needs.
void addCentredText(QBoxLayout* layout, ThemedLabel* label, int maxWidth)
{
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    label->setMaximumWidth(maxWidth);
    auto* across = new QHBoxLayout;
    across->setContentsMargins(0, 0, 0, 0);
    across->addStretch(1);
    // The label's share of 100 against 1 on each side gives it nearly all of a narrow width, about
    // 294 of 300. In a wide one it stops at maxWidth and the sides split the rest: 460 of 1000
    // leaves 270 on each.
    across->addWidget(label, 100);
    across->addStretch(1);
    layout->addLayout(across);
}

// Names a grid row by its column count and the ids it holds: five workers a to e in 3 columns give
// "3|a,b,c" and "3|d,e". A changed column count renames every row, and a short last row gets a new
// name once the next batch fills it. Details other than the id do not show here; the grid's
// `current` callback compares those.
QString rowIdentity(int columns, const QList<MarketplaceWorker>& workers, qsizetype start)
{
    QStringList ids;
    for (qsizetype i = start; i < std::min<qsizetype>(start + columns, workers.size()); ++i)
        ids.append(workers.at(i).id());
    return QString::number(columns) + QLatin1Char('|') + ids.join(QLatin1Char(','));
}

} // namespace

// m_model is made from the member m_environment, since the parameter has been moved from by then.
// This needs m_environment to stay declared before m_model in the class.
MarketplaceView::MarketplaceView(MarketplaceEnvironment environment, std::function<void()> onClose,
                                 std::optional<Target> hireTeam, std::optional<Target> hireProject,
                                 MakeUpdatePill makeUpdatePill, QWidget* parent)
    : QWidget(parent)
    , m_environment(std::move(environment))
    , m_model(m_environment.storefront())
    , m_onClose(std::move(onClose))
    , m_hireTeam(std::move(hireTeam))
    , m_hireProject(std::move(hireProject))
    , m_makeUpdatePill(std::move(makeUpdatePill))
{
    setObjectName(QStringLiteral("marketplaceView"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_topBar = new QWidget(this);
    auto* bar = new QHBoxLayout(m_topBar);
    bar->setSpacing(8);
    m_back = new BackButton(m_topBar);
    bar->addWidget(m_back);
    bar->addStretch(1);
    column->addWidget(m_topBar);
    column->addWidget(new OrvDivider(Theme::border, Qt::Horizontal, this));
    connect(m_back, &QAbstractButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    m_slide.setDuration(slideMilliseconds);
    m_slide.setEasingCurve(QEasingCurve::OutQuad);
    // Start and end are ints, so each step is a whole left margin. The other three margins repeat
    // those in syncInset() and have to change together with them.
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_topBar->layout()->setContentsMargins(value.toInt(), 11, 16, 11);
    });
    // The first inset is set directly, as there is nothing on screen yet to slide; later changes
    // of the sidebar ask for the animation.
    syncInset(false);
    connect(m_model.get(), &MarketplaceViewModel::sidebarCollapsedChanged, this, [this] { syncInset(true); });

    m_content = new QStackedWidget(this);
    column->addWidget(m_content, 1);

    m_message = new ThemedLabel(QString(), AppFonts::inter(13), Theme::textSecondary, this);
    m_message->setObjectName(QStringLiteral("marketplaceMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_content->addWidget(centred(m_message, m_content));

    auto* loading = new QWidget(this);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->setSpacing(10);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(new ThemedSpinner(Theme::accent, 18, loading), 0, Qt::AlignHCenter);
    loadingColumn->addWidget(new ThemedLabel(QStringLiteral("Loading marketplace\u2026"), AppFonts::inter(12.5),
                                             Theme::textSecondary, loading),
                             0, Qt::AlignHCenter);
    loadingColumn->addStretch(1);
    m_loading = loading;
    m_content->addWidget(m_loading);

    m_failed = new QWidget(this);
    auto* failedColumn = new QVBoxLayout(m_failed);
    failedColumn->setSpacing(12);
    failedColumn->addStretch(1);
    m_failure = new ThemedLabel(QString(), AppFonts::inter(13), Theme::danger, m_failed);
    m_failure->setObjectName(QStringLiteral("marketplaceFailure"));
    addCentredText(failedColumn, m_failure, 460);
    auto* retry = new OrvOutlineButton(QStringLiteral("Retry"), m_failed);
    retry->setObjectName(QStringLiteral("marketplaceRetry"));
    retry->setFixedWidth(120);
    m_retry = retry;
    failedColumn->addWidget(m_retry, 0, Qt::AlignHCenter);
    failedColumn->addStretch(1);
    // Retry runs the same load as the first show. The button changes no page itself: that follows
    // from the model's signals.
    connect(m_retry, &QAbstractButton::clicked, this, [this] { auto task = m_model->load(); });
    m_content->addWidget(m_failed);

    m_content->addWidget(buildStorefront());

    MarketplaceViewModel* model = m_model.get();
    // Every one of these signals runs the same full sync(), which reads the whole state again, so
    // the order in which they arrive does not matter.
    for (auto signal : {&MarketplaceViewModel::workersChanged, &MarketplaceViewModel::loadingChanged,
                        &MarketplaceViewModel::needsLoginChanged, &MarketplaceViewModel::errorChanged,
                        &MarketplaceViewModel::filterChanged, &MarketplaceViewModel::pagingChanged})
        connect(model, signal, this, &MarketplaceView::sync);
    // The badge model belongs to the application and not to this page; with `this` as the
    // receiver, Qt drops the connection when the page is destroyed.
    UpdateBadgeModel& badge = UpdateBadgeModel::application();
    connect(&badge, &UpdateBadgeModel::availableVersionChanged, this, &MarketplaceView::sync);
    // No load has started yet, so with no workers and no need to sign in this first pass picks the
    // spinner page.
    sync();
}

MarketplaceView::~MarketplaceView() = default;

// Makes the widgets of the storefront empty; texts, chips and rows come from syncStorefront(). The
// order in which they are added to the column is their order on screen, and the sentinel must stay
// directly below the grid for its place to mean the end of the rows.
QWidget* MarketplaceView::buildStorefront()
{
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("marketplaceScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBar(new ThinScrollBar(Qt::Vertical, m_scroll));
    // The page has no parent until setWidget() below hands it to the scroll area, which then owns
    // it.
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* across = new QHBoxLayout(page);
    across->setContentsMargins(0, 0, 0, 0);
    m_column = new QWidget(page);
    m_column->setMaximumWidth(maxColumnWidth);
    across->addWidget(m_column, 1, Qt::AlignTop);
    auto* column = new QVBoxLayout(m_column);
    // syncGrid() subtracts the left and right margins, 32 + 32 = 64, by hand, so a change here has
    // to be made there as well.
    column->setContentsMargins(32, 36, 32, 72);
    column->setSpacing(0);

    m_updateBox = new QWidget(m_column);
    auto* updateRow = new QHBoxLayout(m_updateBox);
    updateRow->setContentsMargins(0, 0, 0, 24);
    // The pill is later inserted before this stretch, which keeps it at the leading edge.
    updateRow->addStretch(1);
    column->addWidget(m_updateBox);

    auto* hero = new QWidget(m_column);
    hero->setAccessibleName(heroText);
    auto* heroColumn = new QVBoxLayout(hero);
    heroColumn->setContentsMargins(0, 0, 0, 0);
    heroColumn->setSpacing(14);
    m_heroTitle = new HeroTitle(hero);
    heroColumn->addWidget(m_heroTitle);
    auto* detail = new ThemedLabel(heroDetail, AppFonts::inter(15, QFont::Medium), Theme::textSecondary, hero);
    addCentredText(heroColumn, detail, 590);
    column->addWidget(hero);

    column->addSpacing(26);
    auto* filters = new QWidget(m_column);
    filters->setObjectName(QStringLiteral("employeeFilters"));
    filters->setAccessibleName(QStringLiteral("Employee filters"));
    auto* filterRows = new QVBoxLayout(filters);
    filterRows->setContentsMargins(0, 0, 0, 0);
    filterRows->setSpacing(10);
    m_primaryRow = new QWidget(filters);
    new FlowLayout(8, 10, Qt::AlignHCenter, m_primaryRow);
    m_secondaryRow = new QWidget(filters);
    new FlowLayout(8, 10, Qt::AlignHCenter, m_secondaryRow);
    for (QWidget* row : {m_primaryRow, m_secondaryRow}) {
        row->layout()->setContentsMargins(0, 0, 0, 0);
        filterRows->addWidget(row);
    }
    column->addWidget(filters);
    column->addSpacing(28);

    m_error = new ThemedLabel(QString(), AppFonts::inter(12.5), Theme::danger, m_column);
    m_error->setObjectName(QStringLiteral("marketplaceError"));
    m_error->setWordWrap(true);
    m_error->setContentsMargins(0, 0, 0, 14);
    column->addWidget(m_error);

    m_emptyFilter = new QWidget(m_column);
    auto* emptyColumn = new QVBoxLayout(m_emptyFilter);
    emptyColumn->setContentsMargins(0, 56, 0, 56);
    emptyColumn->setSpacing(5);
    emptyColumn->addWidget(new ThemedLabel(QStringLiteral("Nothing here yet"), AppFonts::inter(15, QFont::DemiBold),
                                           Theme::textPrimary, m_emptyFilter),
                           0, Qt::AlignHCenter);
    emptyColumn->addWidget(new ThemedLabel(QStringLiteral("Try a different filter."), AppFonts::inter(12.5),
                                           Theme::textSecondary, m_emptyFilter),
                           0, Qt::AlignHCenter);
    column->addWidget(m_emptyFilter);

    WindowedColumn::Source rows;
    rows.make = [this](qsizetype index) { return makeRow(index); };
    // Tells whether a row already built still shows the right thing: the same column count and,
    // card by card, an equal worker. This catches a worker whose id stayed while other details
    // changed.
    rows.current = [this](const QWidget* widget, qsizetype index) {
        // The cast holds because makeRow() makes every widget of this grid.
        const auto* row = static_cast<const MarketplaceGridRow*>(widget);
        const qsizetype start = index * m_columns;
        if (row->columns() != m_columns)
            return false;
        // The bound is tested before at(), since m_shown may have become shorter than when the row
        // was built.
        for (qsizetype i = 0; i < row->cards().size(); ++i)
            if (start + i >= m_shown.size() || !(row->cards().at(i)->worker() == m_shown.at(start + i)))
                return false;
        return true;
    };
    m_grid = new WindowedColumn(std::move(rows), MarketplaceGridRow::gap, m_column);
    m_grid->setObjectName(QStringLiteral("marketplaceGrid"));
    // The filter watches the grid's width, which decides the column count.
    m_grid->installEventFilter(this);
    column->addWidget(m_grid);
    // An empty strip one pixel high: its distance from the visible bottom tells how near the end
    // of the grid is.
    m_sentinel = new QWidget(m_column);
    m_sentinel->setObjectName(QStringLiteral("loadMoreSentinel"));
    m_sentinel->setFixedHeight(1);
    m_sentinel->installEventFilter(this);
    column->addWidget(m_sentinel);
    column->addStretch(1);

    m_scroll->setWidget(page);
    m_scroll->viewport()->installEventFilter(this);
    // The range is watched as well as the value, because content that grows or shrinks can bring
    // the end near without any scrolling.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &MarketplaceView::reportSoon);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &MarketplaceView::reportSoon);
    return m_scroll;
}

// Cuts one row out of m_shown: with 8 workers in 3 columns, index 2 starts at 6 and gets the last
// two cards. The row is still told 3 columns, and `current` compares that number later.
QWidget* MarketplaceView::makeRow(qsizetype index)
{
    QList<MarketplaceEmployeeCard*> cards;
    const qsizetype start = index * m_columns;
    for (qsizetype i = start; i < std::min<qsizetype>(start + m_columns, m_shown.size()); ++i) {
        const MarketplaceWorker& worker = m_shown.at(i);
        const bool ready = MarketplaceViewModel::isReady(worker.name());
        // The click handler holds its own copy of the worker, so it does not depend on m_shown,
        // which syncGrid() replaces.
        cards.append(new MarketplaceEmployeeCard(worker, ready, [this, worker] { openHire(worker); }));
    }
    return new MarketplaceGridRow(std::move(cards), m_columns);
}

// Reads the state back from the page on show instead of storing it. Sign-in and empty share the
// message page, so only the text tells them apart; a third message there would be reported as
// Empty.
MarketplaceView::Content MarketplaceView::content() const
{
    QWidget* shown = m_content->currentWidget();
    if (shown == m_loading)
        return Content::Loading;
    if (shown == m_failed)
        return Content::Failed;
    if (shown == m_scroll)
        return Content::Storefront;
    return m_message->text() == signInText ? Content::SignIn : Content::Empty;
}

int MarketplaceView::topBarInset() const
{
    // The layout's margin is the only record of the inset, so during a slide this gives the value
    // in between.
    return m_topBar->layout()->contentsMargins().left();
}

QString MarketplaceView::messageText() const
{
    return m_message->text();
}

QString MarketplaceView::failureText() const
{
    return m_failure->text();
}

void MarketplaceView::syncInset(bool animate)
{
    const int target = m_model->sidebarCollapsed() ? collapsedLeadingInset : leadingInset;
    // A running slide has to stop first, or its next step would overwrite the margin set directly
    // below.
    m_slide.stop();
    if (!animate || !isVisible()) {
        m_topBar->layout()->setContentsMargins(target, 11, 16, 11);
        return;
    }
    // Starting from the present inset lets a slide turn round without a jump: one from 16 to 172
    // that is interrupted at 90 goes back from 90.
    m_slide.setStartValue(topBarInset());
    m_slide.setEndValue(target);
    m_slide.start();
}

void MarketplaceView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loadStarted)
        return;
    // Once for each opening of the storefront: the page is made anew for the next one.
    m_loadStarted = true;
    // The flag is already set here, so a sync() that the load sets off sees a started load. The
    // sync() after it brings the page up to date even if the load has sent no signal.
    auto task = m_model->load();
    sync();
}

// The order of the cases matters. A needed sign-in wins over everything, even workers already
// read. The spinner needs an empty list, so fetching a further batch leaves the storefront in
// place, and a load not yet started counts as loading, which keeps the empty text from showing too
// early.
void MarketplaceView::sync()
{
    const MarketplaceViewModel& model = *m_model;
    QWidget* shown = nullptr;
    if (model.needsLogin()) {
        m_message->setText(signInText);
        shown = m_message->parentWidget();
    } else if ((model.isLoading() || !m_loadStarted) && model.workers().isEmpty()) {
        shown = m_loading;
    } else if (model.workers().isEmpty()) {
        // A first load that failed says why and offers another; the empty text is only for a
        // storefront that was read and holds nobody.
        if (model.error()) {
            m_failure->setText(*model.error());
            shown = m_failed;
        } else {
            m_message->setText(emptyText);
            shown = m_message->parentWidget();
        }
    } else {
        shown = m_scroll;
    }
    if (m_content->currentWidget() != shown)
        m_content->setCurrentWidget(shown);
    // The storefront is refreshed only while it is the page on show; changes made before that are
    // picked up by the sync() that brings it back.
    if (shown == m_scroll)
        syncStorefront();
    reportSoon();
}

void MarketplaceView::syncStorefront()
{
    const MarketplaceViewModel& model = *m_model;
    const std::optional<QString>& version = UpdateBadgeModel::application().availableVersion();
    // The pill is made anew only for a different version, so the many other calls of sync() leave
    // it alone. Both sides start without a value, so no known update means no work.
    if (version != m_pillVersion) {
        m_pillVersion = version;
        delete m_updatePill;
        m_updatePill = nullptr;
        if (version && m_makeUpdatePill) {
            m_updatePill = m_makeUpdatePill(*version, m_updateBox);
            // Index 0 is in front of the stretch that buildStorefront() added; the cast relies on
            // the row layout made there.
            static_cast<QHBoxLayout*>(m_updateBox->layout())->insertWidget(0, m_updatePill);
        }
    }
    // Hiding the whole box also removes its bottom margin of 24 from above the hero.
    m_updateBox->setVisible(m_updatePill != nullptr);
    syncChips();
    m_error->setText(model.error().value_or(QString()));
    m_error->setVisible(model.error().has_value());
    // This has to run before the three lines below, which read the m_shown it fills.
    syncGrid();
    m_emptyFilter->setVisible(m_shown.isEmpty());
    m_grid->setVisible(!m_shown.isEmpty());
    // With nothing more to fetch the sentinel is hidden, so sentinelTop() gives no place to
    // report.
    m_sentinel->setVisible(!m_shown.isEmpty() && model.hasMore());
}

void MarketplaceView::syncChips()
{
    // Replaces a row's chips only when the list of names, order included, has changed. A mere
    // change of selection therefore keeps the widgets.
    const auto rebuild = [this](QWidget* row, QList<MarketplaceFilterChip*>& chips, QStringList& names,
                                const QStringList& wanted) {
        if (names == wanted)
            return;
        names = wanted;
        qDeleteAll(chips);
        chips.clear();
        for (const QString& name : wanted) {
            const auto badge = ServiceCatalog::badges().constFind(name);
            // A name without an entry in the catalog gives a chip with no badge.
            auto* chip = new MarketplaceFilterChip(
                name, badge == ServiceCatalog::badges().constEnd() ? std::nullopt : std::optional<QString>(*badge), row);
            connect(chip, &QAbstractButton::clicked, this, [this, name] { chooseFilter(name); });
            row->layout()->addWidget(chip);
            chips.append(chip);
        }
    };
    rebuild(m_primaryRow, m_primaryChips, m_primaryNames, m_model->primaryFilters());
    rebuild(m_secondaryRow, m_secondaryChips, m_secondaryNames, m_model->secondaryFilters());
    m_secondaryRow->setVisible(!m_secondaryNames.isEmpty());
    // The selection is set on all chips after both rows are rebuilt, so new and kept chips alike
    // follow the model's filter.
    for (const auto* chips : {&m_primaryChips, &m_secondaryChips})
        for (MarketplaceFilterChip* chip : *chips)
            chip->setSelected(chip->name() == m_model->filter());
}

// Changes the model alone; chips and grid follow through its signals and sync().
void MarketplaceView::chooseFilter(const QString& name)
{
    // The selected service again returns to "All"; "All" again stays.
    if (m_model->filter() == name && name != MarketplaceViewModel::allFilter)
        m_model->setFilter(MarketplaceViewModel::allFilter);
    else
        m_model->setFilter(name);
}

void MarketplaceView::syncGrid()
{
    m_shown = m_model->filtered();
    // Before the first layout the grid has no width, so the column's is used. contentsRect() knows
    // nothing of the layout's margins, hence the 64.
    const int width = m_grid->width() > 0 ? m_grid->width() : m_column->contentsRect().width() - 64;
    m_columns = std::min(3, MarketplaceGridRow::columnsFor(width));
    QStringList ids;
    // Eight workers in 3 columns give starts 0, 3 and 6, so three rows. The step needs m_columns
    // to be at least 1.
    for (qsizetype start = 0; start < m_shown.size(); start += m_columns)
        ids.append(rowIdentity(m_columns, m_shown, start));
    // The grid's callbacks read m_shown and m_columns, so this comes last.
    m_grid->setRows(std::move(ids));
}

// Only watches: each event is passed on to the base class and none is swallowed.
bool MarketplaceView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_grid && type == QEvent::Resize) {
        // Rows are set again only when the column count changes. A grid that merely grows taller
        // to hold its rows does not start another round.
        if (std::min(3, MarketplaceGridRow::columnsFor(m_grid->width())) != m_columns && !m_shown.isEmpty())
            syncGrid();
    } else if (watched == m_sentinel && (type == QEvent::Move || type == QEvent::Show || type == QEvent::Hide)) {
        reportSoon();
    } else if (watched == m_scroll->viewport() && type == QEvent::Resize) {
        reportSoon();
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<double> MarketplaceView::sentinelTop() const
{
    if (m_content->currentWidget() != m_scroll || !m_sentinel->isVisible())
        return std::nullopt;
    // Measured from the top of the visible part, so scrolling is already counted: a sentinel at
    // 2000 in the page, scrolled by 1500, stands at 500. It is negative once scrolled past the
    // top.
    return m_sentinel->mapTo(m_scroll->viewport(), QPoint(0, 0)).y();
}

void MarketplaceView::reportSoon()
{
    // Layout moves the sentinel in steps; the latest place counts, read once the turn ends.
    if (m_reportQueued)
        return;
    m_reportQueued = true;
    // With `this` as context the timer does not fire after the page is gone. The flag is cleared
    // before the reading, so a change set off by it can queue another.
    QTimer::singleShot(0, this, [this] {
        m_reportQueued = false;
        reportSentinel();
    });
}

void MarketplaceView::reportSentinel()
{
    // Until the grid has taken the height of its rows, the sentinel stands where the rows are
    // not yet: that report would read a short grid as its end. The sentinel's move reports again.
    if (m_grid->isVisible() && m_grid->height() != m_grid->sizeHint().height())
        return;
    // The latch is told of a missing place too, and it alone decides whether to ask. New workers
    // come back through sync(), which queues a fresh reading, so an end that is still near is
    // looked at again.
    if (m_latch.report(sentinelTop(), m_scroll->viewport()->height())) {
        ++m_prefetches;
        auto task = m_model->loadNextBatch();
    }
}

void MarketplaceView::openHire(const MarketplaceWorker& worker)
{
    // One sheet at a time: m_sheet turns null by itself when the sheet is deleted, and only then
    // can another open.
    if (m_sheet)
        return;
    const auto target = [](const std::optional<Target>& t) -> std::optional<HireTarget> {
        if (!t)
            return std::nullopt;
        return HireTarget{t->slug, t->label};
    };
    std::unique_ptr<HireOnboardingModel> hire = m_environment.hire(worker, target(m_hireTeam), target(m_hireProject));
    // The hire outlives this page: its completion holds the close action alone, and its notices
    // go to the window the page stands in, while that lasts.
    HireOnboardingModel::Hired onHired = [close = m_onClose](const QString&) {
        if (close)
            close();
    };
    // A guarded pointer, because a notice may come after the window is gone; it is then dropped.
    QPointer<QWidget> host = DialogHost::of(this);
    HireOnboardingModel::Notice notice = [host](const QString& title, const QString& message) {
        if (!host)
            return;
        auto* box = new AlertBox(QMessageBox::Warning, title, message, host);
        box->addAction(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box->setAttribute(Qt::WA_DeleteOnClose);
        // open() returns at once, so the box must be on the heap and delete itself on closing.
        box->open();
    };
    m_sheet = new HireOnboardingSheet(std::move(hire), std::move(onHired), std::move(notice), this);
    // Deleting the sheet on close is what clears m_sheet and lets the next hire open.
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet->open();
}
