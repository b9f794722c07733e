/*
 * Shows a team's monthly spend against its limit, lets the limit be edited and lists usage by
 * member. The first show starts load, which hydrates the view model and then reads the usage; the
 * view model's signals drive sync for the figures and controls and syncUsage for the member list.
 * Editing opens only once the field is seeded, by seed or by the caller's draft, and the view
 * model is loaded and not busy. A load can outlast the panel, so it checks the panel's lifetime
 * after each wait.
 */
#include "Views/Teams/TeamBudgetPanel.h"

#include "Models/Billing/TeamBudgetMeter.h"
#include "Models/Billing/TokenFormat.h"
#include "ViewModels/Teams/TeamMenuViewModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/KeyedRows.h"
#include "Views/Tools/ChatToolPanel.h"
#include "Views/Teams/TeamBudgetBar.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Tools/ToolActionButton.h"
#include "Views/Tools/ToolCard.h"
#include "Views/Teams/TeamToolStatusStrip.h"
#include "Views/Tools/ToolStatusStrip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A missing handle and the handle "orchestrator" give the same name; others get an at sign, so
// "dev" becomes "@dev".
QString memberName(const std::optional<QString>& handle)
{
    if (!handle || *handle == QLatin1String("orchestrator"))
        return QStringLiteral("Orchestrator");
    return QLatin1Char('@') + *handle;
}

} // namespace

// With `seeded` set, the draft counts as the field's real content and seed never replaces it with
// the loaded budget. The view model is kept by reference and has to outlive the panel.
TeamBudgetPanel::TeamBudgetPanel(TeamMenuViewModel& vm, QString draft, bool seeded, QWidget* parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_seeded(seeded)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(11);

    auto* summary = new QHBoxLayout;
    m_spent = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::textSecondary);
    m_spent->setObjectName(QStringLiteral("budgetSpent"));
    m_limit = new ThemedLabel(QString(), AppFonts::inter(11.5, QFont::DemiBold), Theme::textPrimary);
    m_limit->setObjectName(QStringLiteral("budgetLimit"));
    summary->addWidget(m_spent);
    summary->addStretch(1);
    summary->addWidget(m_limit);
    column->addLayout(summary);

    m_bar = new TeamBudgetBar;
    column->addWidget(m_bar);

    auto* input = new QHBoxLayout;
    input->setSpacing(8);
    m_field = new QLineEdit(draft);
    m_field->setObjectName(QStringLiteral("budgetField"));
    m_field->setPlaceholderText(QStringLiteral("0 = no limit"));
    m_field->setFont(AppFonts::inter(12));
    m_save = new ToolActionButton(QStringLiteral("Save"), AppFonts::inter(11, QFont::DemiBold), QMargins(12, 7, 12, 7), 9);
    m_save->setObjectName(QStringLiteral("budgetSave"));
    input->addWidget(m_field, 1);
    input->addWidget(m_save);
    column->addLayout(input);

    auto* hint = new ThemedLabel(
        QStringLiteral("Enter \u25C6 tokens. Use 0 to remove the limit; new team turns stop at 100%."),
        AppFonts::inter(10), Theme::textFaint);
    hint->setWordWrap(true);
    column->addWidget(hint);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    column->addWidget(divider);

    auto* usageHeader = new QHBoxLayout;
    usageHeader->addWidget(
        new ThemedLabel(QStringLiteral("All time by member"), AppFonts::inter(12, QFont::DemiBold), Theme::textPrimary));
    usageHeader->addStretch(1);
    m_total = new ThemedLabel(QString(), AppFonts::inter(12, QFont::DemiBold), Theme::accent);
    m_total->setObjectName(QStringLiteral("usageTotal"));
    usageHeader->addWidget(m_total);
    column->addLayout(usageHeader);

    // One of three pages shows at a time, the loading row, the member rows or the empty notice,
    // and syncUsage picks it.
    m_body = new QStackedWidget;
    m_loading = new QWidget;
    auto* loadingRow = new QHBoxLayout(m_loading);
    loadingRow->setContentsMargins(0, 0, 0, 0);
    loadingRow->setSpacing(6);
    loadingRow->addWidget(new ThemedSpinner(Theme::textFaint, 12));
    loadingRow->addWidget(new ThemedLabel(loadingUsageText, AppFonts::inter(11), Theme::textFaint));
    loadingRow->addStretch(1);
    m_members = new QWidget;
    m_memberRows = new QVBoxLayout(m_members);
    m_memberRows->setContentsMargins(0, 0, 0, 0);
    m_memberRows->setSpacing(5);
    m_empty = new ThemedLabel(noUsageText, AppFonts::inter(11), Theme::textFaint);
    m_body->addWidget(m_loading);
    m_body->addWidget(m_members);
    m_body->addWidget(m_empty);
    column->addWidget(m_body);

    // The first callback withholds the retry while this panel's own load runs; the second starts a
    // new load and drops the task.
    m_strip = TeamToolStatusStrip::make(
        vm, [this] { return !m_loadRunning && offerRetry(); },
        [this] {
            auto loading = load(); // runs on by itself
        });
    column->addWidget(m_strip);

    m_frame = new ChatToolPanel(titleText, QStringLiteral("Resets on the first day of each month."), 340, std::nullopt,
                                content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    connect(m_save, &QAbstractButton::clicked, this, &TeamBudgetPanel::save);
    // These signals share one slot because sync reads all its figures afresh and does not depend
    // on which of them changed.
    for (auto signal : {&TeamMenuViewModel::budgetUsdChanged, &TeamMenuViewModel::monthSpendUsdChanged,
                        &TeamMenuViewModel::isBusyChanged, &TeamMenuViewModel::isLoadedChanged})
        connect(&m_vm, signal, this, &TeamBudgetPanel::sync);
    connect(&m_vm, &TeamMenuViewModel::usageChanged, this, &TeamBudgetPanel::syncUsage);
    // A finished load reaches sync as well as seed. That sync can still find the field unseeded,
    // so seed calls sync again once it has filled it.
    connect(&m_vm, &TeamMenuViewModel::isLoadedChanged, this, &TeamBudgetPanel::seed);
    // Signals tell only of later changes, so both run once here to show what the view model
    // already holds.
    sync();
    syncUsage();
}

TeamBudgetPanel::~TeamBudgetPanel()
{
    // Ends the watch held by a load that is still waiting, so it returns without touching the
    // destroyed panel.
    m_lifetime.end();
}

QWidget* TeamBudgetPanel::usageBody() const
{
    return m_body->currentWidget();
}

// Reads the texts back from the built rows, not from the view model. It relies on each card
// holding exactly two labels, the name and then the amount, as syncUsage makes them; a card with
// another number is skipped.
QList<QPair<QString, QString>> TeamBudgetPanel::usageRows() const
{
    QList<QPair<QString, QString>> rows;
    for (int i = 0; i < m_memberRows->count(); ++i) {
        const QList<QLabel*> labels = m_memberRows->itemAt(i)->widget()->findChildren<QLabel*>();
        if (labels.size() == 2)
            rows.append({labels[0]->text(), labels[1]->text()});
    }
    return rows;
}

void TeamBudgetPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show loads by itself; hiding and showing the panel again does not repeat it.
    if (m_started)
        return;
    m_started = true;
    auto loading = load(); // runs on by itself
}

QCoro::Task<void> TeamBudgetPanel::load()
{
    // A call made while a load is waiting ends at once, so a panel never runs two loads side by
    // side.
    if (m_loadRunning)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    m_loadRunning = true;
    sync();
    TeamMenuViewModel* vm = &m_vm;
    auto hydrating = vm->hydrateIfNeeded();
    co_await hydrating;
    // The panel may have been destroyed during the wait. The watch lives in the coroutine, so it
    // can be tested without the panel, and no member may be used before that test. The same holds
    // after the second wait.
    if (!watch)
        co_return;
    auto usage = vm->loadUsage();
    co_await usage;
    if (!watch)
        co_return;
    // The flag has to fall before seed, which does nothing while it is set, and before sync
    // refreshes the controls.
    m_loadRunning = false;
    seed();
    sync();
    m_strip->setTexts(m_vm.notice(), m_vm.error(), offerRetry());
}

bool TeamBudgetPanel::offerRetry() const
{
    // A retry needs an error and something still to fetch. When both the budget and the usage are
    // there, an error alone offers none.
    return !m_vm.isLoading() && m_vm.error() && (!m_vm.isLoaded() || !m_vm.usage());
}

void TeamBudgetPanel::seed()
{
    // The field is filled from a budget the service reported, never from the defaults
    // that stand in before a load. A load that another panel started may end after this
    // panel's own loads did: the field is filled then.
    if (m_seeded || m_loadRunning || !m_vm.isLoaded())
        return;
    m_field->setText(TeamBudgetMeter::seed(m_vm.budgetUsd()));
    m_seeded = true;
    // The controls depend on m_seeded, so they are refreshed after it is set; otherwise the filled
    // field would stay disabled until the next signal.
    sync();
}

void TeamBudgetPanel::save()
{
    // The text goes to the view model as typed; the panel does not check it.
    auto saving = m_vm.saveBudget(m_field->text()); // runs on by itself
}

void TeamBudgetPanel::sync()
{
    const double budget = m_vm.budgetUsd();
    const qint64 percent = TeamBudgetMeter::percent(m_vm.monthSpendUsd(), budget);
    m_spent->setText(QStringLiteral("Spent ") + TokenFormat::diamonds(m_vm.monthSpendUsd()));
    // A budget of zero or less counts as no limit and shows neither an amount nor a percentage.
    m_limit->setText(budget > 0 ? QStringLiteral("of ") + TokenFormat::diamonds(budget) + QStringLiteral(" \u00B7 ")
                                      + QString::number(percent) + QLatin1Char('%')
                                : noLimitText);
    m_bar->setPercent(percent);
    // Editable once filled from the loaded budget: an empty field saved meanwhile would
    // remove the limit.
    const bool editable = m_seeded && m_vm.isLoaded() && !m_vm.isBusy();
    m_field->setEnabled(editable);
    m_save->setEnabled(editable);
}

void TeamBudgetPanel::syncUsage()
{
    const auto& usage = m_vm.usage();
    // The total reads as zero both before any usage is there and when the usage carries no cost.
    double total = 0;
    if (usage)
        total = usage->total.costUsd().value_or(0);
    m_total->setText(TokenFormat::diamonds(total));
    // The rows are kept by member and made again only when what one shows changes.
    using Members = std::decay_t<decltype(usage->members)>;
    using Member = Members::value_type;
    // Missing usage is arranged as an empty list, so one call serves both cases.
    const Members none;
    KeyedRows::arrange(
        m_memberRows, usage ? usage->members : none, [](const Member& member) { return member.handle.value_or(QString()); },
        [](const Member& member) -> QWidget* {
            auto* card = new ToolCard(9);
            auto* row = new QHBoxLayout(card);
            row->setContentsMargins(9, 7, 9, 7);
            row->addWidget(new ThemedLabel(memberName(member.handle), AppFonts::inter(11.5, QFont::Medium),
                                           Theme::textPrimary));
            row->addStretch(1);
            row->addWidget(new ThemedLabel(TokenFormat::diamonds(member.costUsd().value_or(0)),
                                           AppFonts::mono(10.5, QFont::DemiBold), Theme::accent));
            return card;
        },
        [](const Member& member) {
            // These texts decide whether a row is made again, so they have to cover everything the
            // card above shows. A value added to the card but not here could change without its
            // row following.
            return QStringList{memberName(member.handle), TokenFormat::diamonds(member.costUsd().value_or(0))};
        });
    // No usage at all means it is still awaited and shows the loading row, while usage with no
    // members is an answer and shows the empty notice.
    if (!usage) {
        m_body->setCurrentWidget(m_loading);
        return;
    }
    if (usage->members.isEmpty()) {
        m_body->setCurrentWidget(m_empty);
        return;
    }
    m_body->setCurrentWidget(m_members);
}
