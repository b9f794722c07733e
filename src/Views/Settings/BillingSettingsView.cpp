/*
 * Shows the wallet, plan and charge history as blocks in fixed slots of one scrolling page.
 * Showing the page starts appear(), which loads the wallet and then the plan; the models' change
 * signals lead to sync(), which compares their data with the m_built copies, rebuilds the blocks
 * that differ and sets which slots show. The builders rely on sync() having checked that a wallet
 * is there. Pointers to widgets inside a block must be renewed or cleared whenever fill() replaces
 * that block.
 */
#include "Views/Settings/BillingSettingsView.h"

#include "ViewModels/Billing/EconomicsModel.h"
#include "ViewModels/Billing/WalletTexts.h"
#include "ViewModels/Billing/WalletViewModel.h"
#include "ViewModels/Settings/BillingPlanTexts.h"
#include "ViewModels/Settings/PlanSettingsModel.h"
#include "Views/Billing/EconomicsCard.h"
#include "Views/Settings/BillingPlanRow.h"
#include "Views/Settings/BillingTransactionRow.h"
#include "Views/Settings/SettingsButtonRow.h"
#include "Views/Settings/SettingsInfoCard.h"
#include "Views/Settings/SettingsLoadingCard.h"
#include "Views/Settings/SettingsRow.h"
#include "Views/Settings/SettingsScaffold.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/SettingsBlock.h"
#include "Views/Widgets/SettingsCard.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

// A slot is an empty, hidden holder with its own layout. Since slots stay in the page for good, a
// block can be replaced or hidden without disturbing the order of the others.
QWidget* makeSlot()
{
    auto* slot = new QWidget;
    auto* layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    slot->hide();
    return slot;
}

QLabel* value(const QString& text)
{
    return SettingsRow::valueLabel(text, AppFonts::mono(12.5), Theme::textPrimary);
}

} // namespace

BillingSettingsView::BillingSettingsView(WalletViewModel* wallet, PlanSettingsModel* plan, EconomicsModel* economics,
                                         QWidget* parent)
    : QWidget(parent)
    , m_wallet(wallet)
    , m_plan(plan)
    , m_economicsModel(economics)
{
    // As children of the page, the models are deleted with it; the caller must not delete them as
    // well.
    m_wallet->setParent(this);
    m_plan->setParent(this);
    m_economicsModel->setParent(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scaffold = new SettingsScaffold(QStringLiteral("Billing"), QStringLiteral("Tokens and plans."), Qt::AlignLeft, this);
    layout->addWidget(m_scaffold);

    m_signInSlot = makeSlot();
    m_loadingSlot = makeSlot();
    m_balanceSlot = makeSlot();
    m_earningsSlot = makeSlot();
    m_planSlot = makeSlot();
    m_plansSlot = makeSlot();
    m_activitySlot = makeSlot();
    // The order of this list is the order of the blocks on the page.
    for (QWidget* slot : {m_signInSlot, m_loadingSlot, m_balanceSlot, m_earningsSlot, m_planSlot, m_plansSlot,
                          m_activitySlot})
        m_scaffold->addContent(slot);
    m_error = new ThemedLabel(QString(), AppFonts::inter(12.5), Theme::danger);
    m_error->setWordWrap(true);
    m_error->hide();
    m_scaffold->addContent(m_error);

    // These three slots are filled once. sync() only shows or hides them.
    fill(m_signInSlot, new SettingsInfoCard(signInText));
    fill(m_loadingSlot, new SettingsLoadingCard);
    m_economics = new EconomicsCard(*m_economicsModel);
    fill(m_earningsSlot, new SettingsBlock(QStringLiteral("Earned for you"), m_economics));

    connect(m_wallet, &WalletViewModel::changed, this, &BillingSettingsView::sync);
    connect(m_plan, &PlanSettingsModel::planChanged, this, &BillingSettingsView::sync);
    // Shows what the models already hold, without waiting for their first signal.
    sync();
}

BillingSettingsView::~BillingSettingsView()
{
    // Ended before the members and child widgets go, so that an appear() still waiting finds its
    // watch false when it resumes and does not touch the page.
    m_lifetime.end();
}

void BillingSettingsView::fill(QWidget* slot, QWidget* content)
{
    QLayout* layout = slot->layout();
    // takeAt() hands over the layout item, and deleting the item does not delete its widget, so
    // the two are disposed of separately.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            // Unparenting takes effect at once, so findChildren() no longer meets the old block,
            // while deleteLater() lets a handler still running in one of its widgets finish first.
            old->setParent(nullptr);
            old->deleteLater();
        }
        delete item;
    }
    if (content)
        layout->addWidget(content);
}

void BillingSettingsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The coroutine starts running at this call, up to its first wait. Dropping the task object
    // does not cancel it.
    auto appearing = appear();
    Q_UNUSED(appearing);
}

void BillingSettingsView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A load cut off here writes nothing; the next showing loads anew.
    m_wallet->leave();
    m_economicsModel->leave();
}

QCoro::Task<void> BillingSettingsView::appear()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    co_await m_wallet->load();
    // The page may have been destroyed or hidden during the wait. The watch must be tested first,
    // because isVisible() already uses the page.
    if (!watch || !isVisible())
        co_return;
    co_await m_plan->load();
}

// Brings the page in line with the models. It can run at any time and as often as signals come:
// unchanged data leaves the existing widgets alone.
void BillingSettingsView::sync()
{
    const WalletViewModel& vm = *m_wallet;
    const bool signIn = vm.needsLogin();
    // True only with a wallet snapshot present, which is what lets buildBalance() dereference it
    // unchecked.
    const bool blocks = !signIn && vm.wallet();
    m_signInSlot->setVisible(signIn);
    // With no wallet and no load running, neither the card nor the blocks show, which leaves the
    // error line if there is an error.
    m_loadingSlot->setVisible(!signIn && !vm.wallet() && vm.isLoading());

    if (blocks && vm.wallet() != m_builtWallet)
        buildBalance();
    m_balanceSlot->setVisible(blocks);
    m_earningsSlot->setVisible(blocks);

    // The outer optional says whether the plan blocks were ever built, the inner one whether there
    // was a plan. On the first pass with no plan yet, the outer one is empty, so both builders
    // still run; a second pass with no plan does nothing.
    if (blocks && (!m_builtPlan || *m_builtPlan != m_plan->plan())) {
        buildPlan();
        buildPlans();
        m_builtPlan = m_plan->plan();
    }
    m_planSlot->setVisible(blocks && showsPlanBlock());
    m_plansSlot->setVisible(blocks && showsPlansBlock());

    // An empty optional differs even from an empty list, so the first pass builds the block and
    // can show that there are no charges. After that, a change is first tried as an addition, and
    // the block is rebuilt when appendActivity() refuses.
    if (blocks && (m_builtTransactions != vm.transactions() || m_builtHasMore != vm.hasMore()) && !appendActivity())
        buildActivity();
    // Loading is not part of the data compared above, so the button's title is set here on each
    // pass.
    if (m_earlier)
        m_earlier->titleLabel()->setText(vm.isLoadingMore() ? loadingMoreText : earlierText);
    m_activitySlot->setVisible(blocks);

    const QString error = vm.error().value_or(QString());
    if (m_error->text() != error)
        m_error->setText(error);
    // While sign-in is needed, its card stands alone and the error stays hidden.
    m_error->setVisible(!signIn && !error.isEmpty());
}

// Needs a wallet. Replaces the whole block, so m_available and m_buyTokens are pointed at the new
// widgets here.
void BillingSettingsView::buildBalance()
{
    const WalletSnapshot& w = *m_wallet->wallet();
    // The copy is what sync() compares with next time.
    m_builtWallet = w;
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(5);
    column->addWidget(new ThemedLabel(QStringLiteral("Available tokens"), AppFonts::inter(12, QFont::Medium),
                                      Theme::textSecondary, header));
    m_available = new ThemedLabel(WalletTexts::tokens(w.availableCredits), AppFonts::mono(32, QFont::DemiBold),
                                  Theme::textPrimary, header);
    column->addWidget(m_available);

    m_buyTokens = new SettingsButtonRow(QStringLiteral("Buy tokens"), WalletTexts::buyTokensDescription(),
                                        QStringLiteral("arrow.up.right"));
    connect(m_buyTokens, &QAbstractButton::clicked, this, [] { WalletTexts::openPricing(); });
    auto* card = new SettingsCard;
    card->addEntry(header);
    card->addEntry(new OrvDivider);
    card->addEntry(new SettingsRow(QStringLiteral("Balance"), QStringLiteral("Everything credited to this account"),
                                   value(WalletTexts::tokens(w.balanceCredits))));
    card->addEntry(new OrvDivider);
    card->addEntry(new SettingsRow(QStringLiteral("Held"), QStringLiteral("Reserved by runs already in flight"),
                                   value(WalletTexts::tokens(w.heldCredits))));
    card->addEntry(new OrvDivider);
    card->addEntry(m_buyTokens);
    fill(m_balanceSlot, new SettingsBlock(std::nullopt, card));
}

// Two steps: a reply must have come, and it must contain a plan. buildPlan() dereferences both on
// the strength of this.
bool BillingSettingsView::showsPlanBlock() const
{
    return m_plan->plan() && m_plan->plan()->plan;
}

bool BillingSettingsView::showsPlansBlock() const
{
    return !m_plan->options().isEmpty();
}

void BillingSettingsView::buildPlan()
{
    if (!showsPlanBlock()) {
        fill(m_planSlot, nullptr);
        return;
    }
    const UserPlanResponse& reply = *m_plan->plan();
    const UserPlanResponse::PlanDefinition& plan = *reply.plan;
    auto* card = new SettingsCard;
    // A missing price stays missing, so the row gets no description; likewise a missing token
    // limit gives it no trailing value.
    const std::optional<QString> price =
        plan.priceUsd ? std::optional<QString>(BillingPlanTexts::price(plan.priceUsd)) : std::nullopt;
    card->addEntry(new SettingsRow(plan.label(), price,
                                   plan.tokenLimit ? value(BillingPlanTexts::monthlyAllowance(*plan.tokenLimit)) : nullptr));
    // The two usage rows are independent. A reply with tokensLeft but no spentTokens gets just the
    // second one, and percentUsed alone adds no row, as it is merely the description of the first.
    if (reply.usage && reply.usage->spentTokens) {
        const auto share = reply.usage->percentUsed
                               ? std::optional<QString>(BillingPlanTexts::shareUsed(*reply.usage->percentUsed))
                               : std::nullopt;
        card->addEntry(new OrvDivider);
        card->addEntry(new SettingsRow(QStringLiteral("Used this period"), share,
                                       value(BillingPlanTexts::tokens(*reply.usage->spentTokens))));
    }
    if (reply.usage && reply.usage->tokensLeft) {
        const auto renews = plan.currentPeriodEnd
                                ? std::optional<QString>(BillingPlanTexts::renews(*plan.currentPeriodEnd))
                                : std::nullopt;
        card->addEntry(new OrvDivider);
        card->addEntry(new SettingsRow(QStringLiteral("Left this period"), renews,
                                       value(BillingPlanTexts::tokens(*reply.usage->tokensLeft))));
    }
    fill(m_planSlot, new SettingsBlock(QStringLiteral("Your plan"), card));
}

void BillingSettingsView::buildPlans()
{
    // Cleared before the early return, since fill() discards the old button and changePlanButton()
    // would otherwise point to a deleted widget.
    m_changePlan = nullptr;
    const QList<PlanOption> options = m_plan->options();
    if (options.isEmpty()) {
        fill(m_plansSlot, nullptr);
        return;
    }
    auto* card = new SettingsCard;
    bool first = true;
    for (const PlanOption& option : options) {
        if (!first)
            card->addEntry(new OrvDivider);
        first = false;
        card->addEntry(new BillingPlanRow(option, BillingPlanTexts::isCurrent(option, m_plan->plan())));
    }
    m_changePlan = new SettingsButtonRow(BillingPlanTexts::changePlanTitle(), QStringLiteral("Plans are switched in the browser"),
                                         QStringLiteral("arrow.up.right"));
    connect(m_changePlan, &QAbstractButton::clicked, this, [] { WalletTexts::openPricing(); });
    card->addEntry(new OrvDivider);
    card->addEntry(m_changePlan);
    fill(m_plansSlot, new SettingsBlock(QStringLiteral("Plans"), card));
}

// Succeeds only if the list already shown is the beginning of the new one. With a, b shown and a,
// b, c, d now, c and d are added; with x, a, b the comparison fails and the caller rebuilds.
bool BillingSettingsView::appendActivity()
{
    const QList<WalletTransaction>& now = m_wallet->transactions();
    // The size test must come before std::equal, which reads as many entries of the new list as
    // the old one has. Without a history card, as after an empty history, there is nothing to add
    // to.
    if (!m_historyCard || !m_builtTransactions || now.size() < m_builtTransactions->size()
        || !std::equal(m_builtTransactions->begin(), m_builtTransactions->end(), now.begin()))
        return false;
    // The button and its divider go first, so that new rows follow directly on the last one shown;
    // a new pair is added below if more remains.
    if (m_earlier) {
        delete m_earlier;
        delete m_earlierDivider;
        m_earlier = nullptr;
        m_earlierDivider = nullptr;
    }
    // A history card has at least one row, so each new row takes a divider above it. If only
    // hasMore changed, the loop adds nothing and just the button is affected.
    for (qsizetype i = m_builtTransactions->size(); i < now.size(); ++i) {
        m_historyCard->addEntry(new OrvDivider);
        m_historyCard->addEntry(new BillingTransactionRow(now.at(i)));
    }
    m_builtTransactions = now;
    m_builtHasMore = m_wallet->hasMore();
    if (m_builtHasMore)
        addEarlierButton(m_historyCard);
    return true;
}

void BillingSettingsView::addEarlierButton(SettingsCard* card)
{
    // The block can be rebuilt while a page is loading, so the title must suit the state at this
    // moment.
    m_earlier = new SettingsButtonRow(m_wallet->isLoadingMore() ? loadingMoreText : earlierText, std::nullopt,
                                      QStringLiteral("arrow.down"));
    WalletViewModel* wallet = m_wallet;
    connect(m_earlier, &QAbstractButton::clicked, this, [wallet] {
        auto loading = wallet->loadHistory(false);
        Q_UNUSED(loading); // the model ignores clicks while a page is on its way
    });
    // Kept in a member so that appendActivity() can remove it together with the button.
    m_earlierDivider = new OrvDivider;
    card->addEntry(m_earlierDivider);
    card->addEntry(m_earlier);
}

void BillingSettingsView::buildActivity()
{
    const WalletViewModel& vm = *m_wallet;
    m_builtTransactions = vm.transactions();
    m_builtHasMore = vm.hasMore();
    // fill() is about to discard the widgets these point to. Clearing them all first leaves each
    // branch to set just those it makes.
    m_earlier = nullptr;
    m_earlierDivider = nullptr;
    m_historyCard = nullptr;
    m_noCharges = nullptr;
    if (vm.transactions().isEmpty()) {
        auto* info = new SettingsInfoCard(noChargesText);
        m_noCharges = info->label();
        fill(m_activitySlot, new SettingsBlock(QStringLiteral("Charge history"), info));
        // m_historyCard stays null here, so the first charges to arrive lead to a full rebuild in
        // place of this text.
        return;
    }
    auto* card = new SettingsCard;
    bool first = true;
    for (const WalletTransaction& t : vm.transactions()) {
        if (!first)
            card->addEntry(new OrvDivider);
        first = false;
        card->addEntry(new BillingTransactionRow(t));
    }
    if (vm.hasMore())
        addEarlierButton(card);
    m_historyCard = card;
    fill(m_activitySlot, new SettingsBlock(QStringLiteral("Charge history"), card));
}

QLabel* BillingSettingsView::signInLabel() const
{
    // isVisibleTo() asks whether the slot would show if the page did, so the answer holds even
    // while the page itself is hidden.
    if (!m_signInSlot->isVisibleTo(this))
        return nullptr;
    auto* card = m_signInSlot->findChild<SettingsInfoCard*>();
    return card ? card->label() : nullptr;
}

QWidget* BillingSettingsView::loadingCard() const
{
    return m_loadingSlot->isVisibleTo(this) ? m_loadingSlot->findChild<SettingsLoadingCard*>() : nullptr;
}

namespace {

// Gives the first match in the order of the slots. Hidden slots are passed over because they may
// still hold an old block: when sign-in becomes necessary, the balance slot is hidden but not
// emptied.
SettingsRow* rowTitled(const QList<QWidget*>& slots, const QString& title)
{
    for (QWidget* slot : slots)
        if (slot->isVisibleTo(slot->parentWidget()))
            for (SettingsRow* row : slot->findChildren<SettingsRow*>())
                if (row->titleLabel()->text() == title)
                    return row;
    return nullptr;
}

} // namespace

QLabel* BillingSettingsView::rowValue(const QString& title) const
{
    SettingsRow* row = rowTitled({m_balanceSlot, m_planSlot}, title);
    // Null also when the row has no trailing widget, such as a plan without a token limit.
    return row ? qobject_cast<QLabel*>(row->trailing()) : nullptr;
}

QLabel* BillingSettingsView::rowDescription(const QString& title) const
{
    SettingsRow* row = rowTitled({m_balanceSlot, m_planSlot}, title);
    return row ? row->descriptionLabel() : nullptr;
}

// Unlike the row lookups above, this does not check visibility: rows in a hidden activity slot are
// returned too.
QList<BillingTransactionRow*> BillingSettingsView::transactionRows() const
{
    QList<BillingTransactionRow*> out;
    for (BillingTransactionRow* row : m_activitySlot->findChildren<BillingTransactionRow*>())
        out << row;
    return out;
}

// Reads the slot's present content, so the pointers hold only until buildPlans() runs again.
QList<BillingPlanRow*> BillingSettingsView::planRows() const
{
    QList<BillingPlanRow*> out;
    for (BillingPlanRow* row : m_plansSlot->findChildren<BillingPlanRow*>())
        out << row;
    return out;
}
