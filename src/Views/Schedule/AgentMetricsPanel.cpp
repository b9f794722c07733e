/*
 * Shows spending for a chosen period: a header with the period picker, a stack that holds one page
 * at a time, and an error line beneath. The model holds the state. Picking a period only calls
 * setPeriod(), and the model's changed signal brings the panel up to date through sync(). Showing
 * the panel starts a load and hiding it calls leave(). Rows for the models are reused between
 * refreshes, so only those whose figures changed are built again.
 */
#include "Views/Schedule/AgentMetricsPanel.h"

#include "ViewModels/Schedule/AgentSpendModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/KeyedRows.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/ThinScrollBar.h"
#include "Views/Widgets/TokenLabel.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A rounded card in the given colours.
class Card : public QWidget {
public:
    Card(const ThemeColor& fill, const ThemeColor& border, QWidget* parent = nullptr)
        : QWidget(parent), m_fill(fill), m_border(border)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override { OutlinedCard::paint(*this, 11, m_fill, m_border); }

private:
    // Copies, because paintEvent() runs long after the constructor's arguments may be gone.
    ThemeColor m_fill;
    ThemeColor m_border;
};

// Builds a row whose texts are fixed from then on, which is why syncRows() compares the whole row
// before it reuses a widget. The card gets a parent but no place in the column; the caller inserts
// it.
QWidget* modelRow(const LlmUsageModelRow& row, QWidget* parent)
{
    auto* card = new Card(Theme::surface, Theme::borderSoft, parent);
    card->setObjectName(QStringLiteral("spendModelRow"));
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(10, 10, 10, 10);
    line->setSpacing(8);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* name = new TokenLabel(row.shortName());
    name->setObjectName(QStringLiteral("spendModelName"));
    name->setFont(AppFonts::inter(12.5, QFont::Medium));
    name->setColor(Theme::textPrimary);
    names->addWidget(name);
    auto* calls = new TokenLabel(row.callsLine());
    calls->setObjectName(QStringLiteral("spendModelCalls"));
    calls->setFont(AppFonts::mono(9));
    calls->setColor(Theme::textFaint);
    names->addWidget(calls);
    line->addLayout(names, 1);
    auto* cost = new TokenLabel(AgentSpendModel::amount(row.estimatedCostUsd));
    cost->setObjectName(QStringLiteral("spendModelCost"));
    cost->setFont(AppFonts::mono(11.5, QFont::DemiBold));
    cost->setColor(Theme::textPrimary);
    line->addWidget(cost, 0, Qt::AlignTop);
    return card;
}

} // namespace

AgentMetricsPanel::AgentMetricsPanel(std::shared_ptr<AgentSpendModel> model, QWidget* parent)
    : QWidget(parent)
    , m_model(std::move(model))
{
    setObjectName(QStringLiteral("agentMetricsPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(14, 10, 14, 10);
    header->setSpacing(8);
    m_picker = new SegmentedControl(AgentSpendModel::periodLabels, this);
    m_picker->setObjectName(QStringLiteral("spendPeriod"));
    m_picker->setFixedWidth(180);
    m_picker->setAccessibleName(QStringLiteral("Period"));
    header->addWidget(m_picker, 0, Qt::AlignVCenter);
    header->addStretch(1);
    m_headerSpinner = new ThemedSpinner(Theme::textSecondary, 12, this);
    header->addWidget(m_headerSpinner, 0, Qt::AlignVCenter);
    column->addLayout(header);
    column->addWidget(new OrvDivider(this));

    // Three pages share this stack: a text page for both the sign-in and the empty message, a
    // spinner page, and the scrolling figures.
    m_content = new QStackedWidget(this);
    m_placeholderPage = new QWidget(m_content);
    auto* placeholderColumn = new QVBoxLayout(m_placeholderPage);
    placeholderColumn->setContentsMargins(24, 24, 24, 24);
    m_placeholder = new ThemedLabel(QString(), AppFonts::inter(12.5), Theme::textSecondary, m_placeholderPage);
    m_placeholder->setObjectName(QStringLiteral("spendPlaceholder"));
    m_placeholder->setWordWrap(true);
    m_placeholder->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    placeholderColumn->addWidget(m_placeholder);
    placeholderColumn->addStretch(1);
    m_content->addWidget(m_placeholderPage);

    m_spinnerPage = new QWidget(m_content);
    auto* spinnerRow = new QHBoxLayout(m_spinnerPage);
    spinnerRow->setContentsMargins(24, 24, 24, 24);
    spinnerRow->addStretch(1);
    spinnerRow->addWidget(new ThemedSpinner(Theme::green, 20, m_spinnerPage), 0, Qt::AlignTop);
    spinnerRow->addStretch(1);
    m_content->addWidget(m_spinnerPage);

    m_scroll = new QScrollArea(m_content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBar(new ThinScrollBar(Qt::Vertical, m_scroll));
    auto* figures = new QWidget;
    m_column = new QVBoxLayout(figures);
    m_column->setContentsMargins(14, 14, 14, 14);
    m_column->setSpacing(10);

    auto* total = new Card(Theme::elev, Theme::border, figures);
    total->setObjectName(QStringLiteral("spendTotalCard"));
    auto* totalColumn = new QVBoxLayout(total);
    totalColumn->setContentsMargins(13, 13, 13, 13);
    totalColumn->setSpacing(4);
    totalColumn->addWidget(new ThemedLabel(QStringLiteral("Spent in this window"), AppFonts::inter(11.5, QFont::Medium),
                                           Theme::textSecondary, total));
    m_total = new ThemedLabel(QString(), AppFonts::mono(26, QFont::DemiBold), Theme::textPrimary, total);
    m_total->setObjectName(QStringLiteral("spendTotal"));
    totalColumn->addWidget(m_total);
    m_totalsLine = new ThemedLabel(QString(), AppFonts::mono(9.5), Theme::textFaint, total);
    m_totalsLine->setObjectName(QStringLiteral("spendTotalsLine"));
    totalColumn->addWidget(m_totalsLine);
    m_column->addWidget(total);
    auto* caption = new ThemedLabel(QStringLiteral("BY MODEL"), AppFonts::mono(9.5, QFont::Bold), Theme::textFaint, figures);
    m_column->addWidget(caption);
    // Takes the spare height, so rows stay at the top. The column now holds the total card at 0,
    // the caption at 1 and this stretch at 2, so the first row is inserted at 2.
    m_column->addStretch(1);
    m_scroll->setWidget(figures);
    // Must come after setWidget(), which turns the widget's background filling on; set earlier,
    // this would be undone.
    figures->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content->addWidget(m_scroll);
    column->addWidget(m_content, 1);

    m_error = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::danger, this);
    m_error->setObjectName(QStringLiteral("spendError"));
    m_error->setWordWrap(true);
    m_error->setContentsMargins(14, 8, 14, 8);
    // Outside the stack, so an error can show together with any page, such as figures from an
    // earlier load.
    column->addWidget(m_error);

    // The segment's index is used directly as an index into periods, so periodLabels and periods
    // must keep the same order. value() yields a default period instead of failing when the index
    // is out of range.
    connect(m_picker, &SegmentedControl::activated, this, [this](int index) {
        m_model->setPeriod(AgentSpendModel::periods.value(index));
    });
    connect(m_model.get(), &AgentSpendModel::changed, this, &AgentMetricsPanel::sync);
    sync();
}

void AgentMetricsPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    auto loading = m_model->load();
}

void AgentMetricsPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_model->leave();
}

QWidget* AgentMetricsPanel::shownContent() const
{
    return m_content->currentWidget();
}

// Returns the scroll area, the page that sits in the stack, so comparing it with shownContent()
// tells whether the figures are showing.
QWidget* AgentMetricsPanel::figures() const
{
    return m_scroll;
}

void AgentMetricsPanel::sync()
{
    const AgentSpendModel& model = *m_model;
    // The picker follows the model's period rather than the last click, so it is also right when
    // the period was set elsewhere.
    m_picker->setCurrentIndex(int(AgentSpendModel::periods.indexOf(model.period())));
    // This spinner goes by isLoading() while the page goes by content(), so a reload can spin in
    // the header with the rows still in view.
    m_headerSpinner->setVisible(model.isLoading());
    switch (model.content()) {
    case AgentSpendModel::Content::SignIn:
        m_placeholder->setText(AgentSpendModel::signInText);
        m_content->setCurrentWidget(m_placeholderPage);
        break;
    case AgentSpendModel::Content::Rows:
        m_total->setText(AgentSpendModel::amount(model.totalCostUsd()));
        m_totalsLine->setText(model.totalsLine());
        // Rows are brought up to date only in this state. While another page shows, the old ones
        // stay in the hidden column and are reused if the same figures come back.
        syncRows();
        m_content->setCurrentWidget(m_scroll);
        break;
    case AgentSpendModel::Content::Loading:
        m_content->setCurrentWidget(m_spinnerPage);
        break;
    case AgentSpendModel::Content::Empty:
        m_placeholder->setText(model.emptyText());
        m_content->setCurrentWidget(m_placeholderPage);
        break;
    }
    m_error->setText(model.errorText());
    m_error->setVisible(!model.errorText().isEmpty());
}

// Works in three passes: find or build a widget for each listed row, retire the widgets that
// nothing claimed, then put the rest in the model's order.
void AgentMetricsPanel::syncRows()
{
    // Rows are kept by model name (a name listed twice told apart) while what they show stays; the column holds the total card
    // and the caption first, the stretch last.
    constexpr int firstRow = 2;
    QHash<QString, std::pair<LlmUsageModelRow, QWidget*>> kept;
    QList<QWidget*> ordered;
    const QList<LlmUsageModelRow> listed = m_model->listed();
    // keys[i] belongs to listed[i]. The keys must differ, or the second insert into kept would
    // replace the first and its widget would no longer be tracked.
    const QStringList keys = KeyedRows::identities(listed, [](const LlmUsageModelRow& row) { return row.model; });
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const LlmUsageModelRow& row = listed[i];
        const QString& key = keys[i];
        auto was = m_rows.find(key);
        QWidget* widget = nullptr;
        // The whole row has to match, not just its key. When a model's cost changes, the key is
        // found but the row differs, so a new widget is built and the old entry stays in m_rows
        // for the loop below to remove.
        if (was != m_rows.end() && was->first == row) {
            widget = was->second;
            // Taking the reused entry out leaves m_rows with nothing but widgets to retire.
            m_rows.erase(was);
        } else {
            widget = modelRow(row, m_column->parentWidget());
        }
        kept.insert(key, {row, widget});
        ordered << widget;
    }
    for (const auto& [row, gone] : std::as_const(m_rows)) {
        m_column->removeWidget(gone);
        // deleteLater() acts only when control is back in the event loop, so the widget is hidden
        // now to keep it from lingering over the new rows.
        gone->hide();
        gone->deleteLater();
    }
    // Only after the loop above, which still needs the old map to find what to remove.
    m_rows = kept;
    for (int i = 0; i < ordered.size(); ++i) {
        // Moves just the rows that are out of place; a new widget has index -1 and so is inserted.
        // With A at 2 and B at 3 and the new order B, A, the first step moves B to 2, which pushes
        // A to 3, and the second step finds A in place already.
        if (m_column->indexOf(ordered[i]) != firstRow + i) {
            m_column->removeWidget(ordered[i]);
            m_column->insertWidget(firstRow + i, ordered[i]);
        }
        // A child created while its parent is already visible stays hidden until it is shown.
        ordered[i]->show();
    }
    m_rowOrder = ordered;
}
