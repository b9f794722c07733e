/*
 * Shows a project's metrics as a fixed header above a stack of cards that is thrown away and made
 * again. The model drives it through two signals: documentChanged runs rebuild(), which replaces
 * the cards, and stateChanged runs follow(), which updates the existing widgets and turns to
 * rebuild() only if the set of cards differs. follow() also opens and closes the two sheets and
 * the rotation prompt to match the model's flags, so buttons need only change the model. Showing
 * and hiding the tab call appear() and disappear() in pairs, tracked by m_shown.
 */
#include "Views/Metrics/ProjectMetricsTab.h"

#include "Views/Metrics/MetricAddForm.h"
#include "Views/Metrics/MetricProposalRow.h"
#include "Views/Metrics/MetricRowView.h"
#include "Views/Metrics/MetricsCard.h"
#include "Views/Metrics/ProjectFinanceCard.h"
#include "Views/Metrics/ProjectFinancialMonthSheet.h"
#include "Views/Metrics/ProjectRevenueSourceSheet.h"
#include "Views/Metrics/ProjectTrackerCard.h"
#include "Views/Metrics/ProjectTrafficBreakdownCard.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ProjectCardFrame.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

using Card = ProjectMetricsModel::Card;

namespace {

// The header's box: the cards' frame.
class HeaderBox : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { ProjectCardFrame::paint(*this); }
};

// The empty prompt's box: the surface at half strength, outlined softly, radius 14.
class EmptyBox : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The half-point inset centres the 1-point pen inside the box: at a width of 200 the path
        // runs from 0.5 to 199.5 and the stroke covers 0 to 200, so no edge is clipped.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        QColor fill = Theme::surface.on(this);
        fill.setAlphaF(0.5f);
        p.fillPath(shape, fill);
        p.setPen(QPen(Theme::borderSoft.on(this), 1));
        p.drawPath(shape);
    }
};

// The hairline between two metric rows: the border colour at 60 %.
class RowDivider : public QWidget {
public:
    RowDivider() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QColor line = Theme::border.on(this);
        line.setAlphaF(0.6f);
        QPainter(this).fillRect(rect(), line);
    }
};

// Keeps the order of windows(), since the header's control turns a segment's index straight into
// an entry of that list and back.
QStringList windowLabels()
{
    QStringList labels;
    for (int days : ProjectMetricsModel::windows())
        labels << ProjectMetricsModel::windowLabel(days);
    return labels;
}

QWidget* emptyCard()
{
    auto* box = new EmptyBox;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(6);
    column->addWidget(new SymbolLabel(QStringLiteral("chart.bar"), ProjectMetricsTab::emptyTitle,
                                      AppFonts::inter(12.5, QFont::DemiBold), Theme::textSecondary));
    auto* text = new ThemedLabel(ProjectMetricsTab::emptyText, AppFonts::inter(11.5), Theme::textFaint);
    text->setWordWrap(true);
    column->addWidget(text);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    return box;
}

} // namespace

ProjectMetricsTab::ProjectMetricsTab(ProjectMetricsModel* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(buildHeader());

    // The wrapper is what gets hidden, so the 12-point margins around the spinner disappear with
    // it.
    m_spinnerRow = new QWidget;
    auto* spinnerLine = new QHBoxLayout(m_spinnerRow);
    spinnerLine->setContentsMargins(0, 12, 0, 12);
    spinnerLine->addStretch(1);
    m_spinner = new ThemedSpinner(Theme::accent, 20);
    spinnerLine->addWidget(m_spinner);
    spinnerLine->addStretch(1);
    column->addWidget(m_spinnerRow);

    m_cardsBox = new QWidget;
    m_cards = new QVBoxLayout(m_cardsBox);
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(16);
    column->addWidget(m_cardsBox);

    // The error line lies outside m_cardsBox, so it survives a rebuild and can show when there are
    // no cards.
    m_error = new ThemedLabel({}, AppFonts::inter(12), Theme::danger);
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_error);
    column->addStretch(1);

    if (m_model) {
        connect(m_model, &ProjectMetricsModel::documentChanged, this, &ProjectMetricsTab::rebuild);
        connect(m_model, &ProjectMetricsModel::stateChanged, this, &ProjectMetricsTab::follow);
    }
    // Runs last because follow() writes to the header, the spinner row and the error line without
    // checking that they exist.
    rebuild();
}

ProjectMetricsTab::~ProjectMetricsTab()
{
    if (!m_model)
        return;
    // Disconnecting comes first: the calls below change the model, and a signal from them would
    // otherwise run follow() on a tab that is being destroyed.
    disconnect(m_model, nullptr, this, nullptr);
    // The confirmation goes with the tab: nothing is rotated.
    if (m_dialog)
        m_model->cancelRotation();
    // The sheets go with the tab; a save they started runs on.
    if (m_monthSheet)
        m_model->setShowFinancialSheet(false);
    if (m_revenueSheet)
        m_model->setShowRevenueSheet(false);
    // Balances the appear() from showEvent(); if hideEvent() has already run, m_shown is false and
    // the call is not repeated.
    if (m_shown)
        m_model->disappear();
}

QWidget* ProjectMetricsTab::buildHeader()
{
    auto* header = new HeaderBox;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(12);
    auto* line = new QHBoxLayout;
    line->setSpacing(10);
    line->addWidget(new SymbolLabel(QStringLiteral("chart.line.uptrend.xyaxis"), ProjectMetricsModel::title,
                                    AppFonts::inter(13.5, QFont::DemiBold), Theme::textPrimary));
    line->addStretch(1);
    line->addSpacing(8);
    m_window = new SegmentedControl(windowLabels());
    m_window->setAccessibleName(QStringLiteral("Window"));
    m_window->setFixedWidth(190);
    // The choice goes to the model only; follow() later sets the segment from the model's own
    // window. The range check drops an index that has no entry in windows().
    connect(m_window, &SegmentedControl::activated, this, [this](int index) {
        if (m_model && index >= 0 && index < ProjectMetricsModel::windows().size())
            m_model->setWindowDays(ProjectMetricsModel::windows().at(index));
    });
    line->addWidget(m_window);
    m_addToggle = new CardButton(QStringLiteral("Add metric"), CardButton::Look::borderless, Theme::accent);
    connect(m_addToggle, &CardButton::clicked, this, [this] {
        if (m_model)
            m_model->setAddVisible(!m_model->addVisible());
    });
    line->addWidget(m_addToggle);
    column->addLayout(line);
    m_verdict = new ThemedLabel({}, AppFonts::inter(11.5), Theme::textSecondary);
    m_verdict->setWordWrap(true);
    column->addWidget(m_verdict);
    m_addForm = new MetricAddForm(m_model);
    m_addForm->hide();
    column->addWidget(m_addForm);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    return header;
}

// Shared by the pinned and the full list. Dividers go between rows, not around them: three rows
// get two, one row gets none.
QWidget* ProjectMetricsTab::metricsCard(const QString& symbol, const QString& title, const QList<ProjectMetricRow>& rows)
{
    auto* card = new MetricsCard(symbol, title);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString currency = m_model->view().displayCurrency();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0)
            column->addWidget(new RowDivider);
        column->addWidget(new MetricRowView(m_model, rows.at(i), currency));
    }
    card->addContent(list);
    return card;
}

// Makes a card without a parent; rebuild() hands it to the layout. Lists missing from the view are
// treated as empty, so a card can still be made. It reads m_model unchecked, so call it only while
// the model exists.
QWidget* ProjectMetricsTab::buildCard(Card which)
{
    const ProjectMetricsView& view = m_model->view();
    switch (which) {
    case Card::proposals: {
        auto* card = new MetricsCard(QStringLiteral("lightbulb"), QStringLiteral("Suggested by your team"));
        for (const ProjectMetricProposal& proposal : view.proposals.value_or(QList<ProjectMetricProposal>()))
            card->addContent(new MetricProposalRow(m_model, proposal));
        return card;
    }
    case Card::pinned:
        return metricsCard(QStringLiteral("pin.fill"), QStringLiteral("Pinned KPIs"),
                           view.pinned.value_or(QList<ProjectMetricRow>()));
    case Card::allMetrics:
        return metricsCard(QStringLiteral("chart.bar"), QStringLiteral("All metrics"), view.rest());
    case Card::empty:
        return emptyCard();
    case Card::finance:
        return new ProjectFinanceCard(m_model);
    case Card::tracker:
        return new ProjectTrackerCard(m_model);
    case Card::breakdown:
        return new ProjectTrafficBreakdownCard(view.breakdowns.value_or(ProjectTrafficBreakdowns()));
    }
    return nullptr;
}

void ProjectMetricsTab::rebuild()
{
    // Going off screen (or with its window) makes nothing: the tab catches up when shown again.
    if (m_leaving) {
        m_stale = true;
        return;
    }
    // Let go later: a card's own button may be what changed the document.
    for (const auto& [which, widget] : std::as_const(m_cardWidgets)) {
        widget->hide();
        // Losing the parent takes the card out of the layout and out of m_cardsBox at once,
        // although deletion waits for the event loop. Without it, the findChildren() calls in
        // follow() would still find the old rows.
        widget->setParent(nullptr);
        widget->deleteLater();
    }
    m_cardWidgets.clear();
    m_builtCards.clear();
    if (m_model) {
        // The list is stored before the cards are made, as follow() compares it with the model's
        // to decide whether they are still the right ones.
        m_builtCards = m_model->cards();
        for (Card which : std::as_const(m_builtCards)) {
            QWidget* made = buildCard(which);
            m_cards->addWidget(made);
            m_cardWidgets.append({which, made});
        }
    }
    // New cards need their sync() too, and the header may have changed along with the document.
    follow();
}

void ProjectMetricsTab::follow()
{
    if (!m_model)
        return;
    if (m_leaving) {
        m_stale = true;
        return;
    }
    // A state change can alter which cards are due. With finance and tracker built, a list of
    // empty, finance and tracker differs and leads to a rebuild, which stores the new list and
    // calls back here; the lists then match and the update goes on.
    if (m_model->cards() != m_builtCards) {
        rebuild();
        return;
    }
    // A window length that is not in windows() gives the index -1.
    m_window->setCurrentIndex(int(ProjectMetricsModel::windows().indexOf(m_model->windowDays())));
    const QString verdict = m_model->verdict();
    m_verdict->setText(verdict);
    m_verdict->setVisible(!verdict.isEmpty());
    m_addToggle->setText(m_model->addVisible() ? QStringLiteral("Cancel") : QStringLiteral("Add metric"));
    m_addForm->setVisible(m_model->addVisible());
    m_addForm->sync();
    m_spinnerRow->setVisible(m_model->showsSpinner());
    m_cardsBox->setVisible(!m_builtCards.isEmpty());
    // The search is recursive, so it reaches the rows of both the pinned card and the full list.
    for (MetricRowView* row : m_cardsBox->findChildren<MetricRowView*>())
        row->sync();
    for (MetricProposalRow* row : m_cardsBox->findChildren<MetricProposalRow*>())
        row->sync();
    // card() returns null for a card that is not built, and qobject_cast passes null through, so
    // absent cards are skipped.
    if (auto* finance = qobject_cast<ProjectFinanceCard*>(card(Card::finance)))
        finance->sync();
    if (auto* tracker = qobject_cast<ProjectTrackerCard*>(card(Card::tracker)))
        tracker->sync();
    m_error->setText(m_model->error());
    m_error->setVisible(!m_model->error().isEmpty());
    followRotation();
    followSheets();
}

void ProjectMetricsTab::followSheets()
{
    // A sheet closes itself (saved or cancelled), which lowers its flag; a flag lowered
    // elsewhere closes the sheet.
    if (m_model->showFinancialSheet() && !m_monthSheet) {
        auto* sheet = new ProjectFinancialMonthSheet(m_model->makeFinancialSheet(), this);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        // Stored before open(), so that a follow() arriving meanwhile does not make a second
        // sheet.
        m_monthSheet = sheet;
        connect(sheet, &QDialog::finished, this, [this, sheet] {
            // The pointer is cleared before the flag is lowered: a follow() set off by the flag
            // then finds neither flag nor sheet and does nothing. The comparison keeps an old
            // sheet from clearing the pointer to a newer one.
            if (m_monthSheet == sheet)
                m_monthSheet = nullptr;
            if (m_model)
                m_model->setShowFinancialSheet(false);
        });
        sheet->open();
    } else if (!m_model->showFinancialSheet() && m_monthSheet) {
        // reject() emits finished, so the handler above clears the pointer, and WA_DeleteOnClose
        // deletes the sheet.
        m_monthSheet->reject();
    }
    if (m_model->showRevenueSheet() && !m_revenueSheet) {
        auto* sheet = new ProjectRevenueSourceSheet(m_model->makeRevenueSheet(), this);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        m_revenueSheet = sheet;
        connect(sheet, &QDialog::finished, this, [this, sheet] {
            if (m_revenueSheet == sheet)
                m_revenueSheet = nullptr;
            if (m_model)
                m_model->setShowRevenueSheet(false);
        });
        sheet->open();
    } else if (!m_model->showRevenueSheet() && m_revenueSheet) {
        m_revenueSheet->reject();
    }
}

// A non-empty site id in the model means the question is open. The prompt is made when an id
// appears and withdrawn when it goes; while both or neither are there, nothing changes.
void ProjectMetricsTab::followRotation()
{
    const bool asked = !m_model->rotateSiteId().isEmpty();
    if (!asked && m_dialog) {
        AlertBox* shown = m_dialog;
        // Cleared before close(), so the finished handler sees that the dialog is no longer
        // current and returns. Otherwise withdrawing the prompt would count as the user's answer
        // and call cancelRotation().
        m_dialog = nullptr;
        shown->close();
        shown->deleteLater();
        return;
    }
    if (!asked || m_dialog)
        return;
    auto* dialog = new AlertBox(QMessageBox::Warning, ProjectMetricsModel::rotationTitle,
                                ProjectMetricsModel::rotationMessage, this);
    QPushButton* confirm = dialog->addAction(ProjectMetricsModel::rotationConfirm, QMessageBox::DestructiveRole);
    dialog->addAction(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    m_dialog = dialog;
    connect(dialog, &QMessageBox::finished, this, [this, dialog, confirm] {
        if (m_dialog != dialog)
            return;
        // Cleared before the model is told: the answer may empty the site id and run
        // followRotation() again, which must not find a dialog to close.
        m_dialog = nullptr;
        dialog->deleteLater();
        if (!m_model)
            return;
        // Only the confirm button rotates; Cancel and Escape both end in cancelRotation(). The
        // dialog can still be asked here because deleteLater() waits for the event loop.
        if (dialog->clickedButton() == confirm)
            m_model->confirmRotation();
        else
            m_model->cancelRotation();
    });
    dialog->open();
}

QWidget* ProjectMetricsTab::card(Card which) const
{
    for (const auto& [kind, widget] : m_cardWidgets)
        if (kind == which)
            return widget;
    return nullptr;
}

QList<MetricRowView*> ProjectMetricsTab::metricRows(Card which) const
{
    QWidget* shown = card(which);
    return shown ? shown->findChildren<MetricRowView*>() : QList<MetricRowView*>();
}

int ProjectMetricsTab::dividerCount(Card which) const
{
    QWidget* shown = card(which);
    if (!shown)
        return 0;
    int count = 0;
    // RowDivider has no Q_OBJECT macro, so findChildren() cannot pick it out by type; each child
    // widget is tested with dynamic_cast instead.
    for (QWidget* child : shown->findChildren<QWidget*>())
        if (dynamic_cast<RowDivider*>(child))
            ++count;
    return count;
}

QList<MetricProposalRow*> ProjectMetricsTab::proposalRows() const
{
    QWidget* shown = card(Card::proposals);
    return shown ? shown->findChildren<MetricProposalRow*>() : QList<MetricProposalRow*>();
}

void ProjectMetricsTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window, and do
    // not count as entering the tab. m_shown keeps appear() from running twice without a
    // disappear() between.
    if (event->spontaneous() || m_shown || !m_model)
        return;
    m_shown = true;
    // Changes skipped while leaving are caught up before appear(), so the model starts again with
    // current cards on screen. The exchange clears the mark, and the rebuild happens once.
    if (std::exchange(m_stale, false))
        rebuild();
    m_model->appear();
}

void ProjectMetricsTab::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || !m_shown || !m_model)
        return;
    m_shown = false;
    // The flag is up only while disappear() runs. A signal the model emits inside that call marks
    // the tab stale instead of building cards for a page that is going away; signals that come
    // later, while the tab is hidden, update it as usual.
    m_leaving = true;
    m_model->disappear();
    m_leaving = false;
}
