// The account's money, every route for a signed-in account only (401 otherwise):
//   GET  api/v2/user/wallet                      {"wallet": {"balance_credits",
//        "held_credits", "available_credits", "currency"}, "recent_transactions": [...]}
//   GET  api/v2/user/transactions?page=&limit=   {"transactions", "total", "page", "limit"}:
//        the history newest first, `limit` bookings from (page − 1) × limit on; "page" and
//        "limit" are required whole numbers in decimal digits, "page" at least 1 and "limit"
//        from 1 to 100 (400 otherwise); a page past the end is an empty list
//   GET  api/v2/economics/dashboard              the account's money dashboard ({} without one)
//
// Seeded per account under "billing" in the seed file, or, when no account there has one,
// from localservice/seed-billing.json: {"accounts": [{"email", "billing": {"wallet",
// "recent_transactions", "transactions", "history_total", "economics"}}]}. "transactions"
// opens the history; up to "history_total" bookings, the stand-in adds model-usage charges
// one hour apart after them.

#include "LocalServer.h"
#include "StandInRoutes.h"
#include "StandInProjectRoutes.h"
#include "StandInState.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

struct AccountBilling {
    QJsonObject wallet;
    QJsonArray recent;
    QJsonArray history; // newest first
    QJsonObject economics;
};

using BillingBook = std::map<std::string, AccountBilling>; // account id → its money

const QJsonObject emptyWallet{{QStringLiteral("balance_credits"), 0},
                              {QStringLiteral("held_credits"), 0},
                              {QStringLiteral("available_credits"), 0},
                              {QStringLiteral("currency"), QStringLiteral("USD")}};

// The seeded bookings, then model-usage charges an hour apart, older each, up to `total`.
QJsonArray historyOf(const QJsonObject& seeded)
{
    QJsonArray history = seeded.value(QLatin1String("transactions")).toArray();
    const int total = seeded.value(QLatin1String("history_total")).toInt(int(history.size()));
    QDateTime at = QDateTime(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC);
    double balance = 1.0;
    for (int i = int(history.size()); i < total; ++i) {
        at = at.addSecs(-3600);
        balance += 0.005;
        history.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("wt_%1").arg(i + 1, 4, 10, QLatin1Char('0'))},
                                   {QStringLiteral("type"), QStringLiteral("llm_charge")},
                                   {QStringLiteral("amount_usd"), -0.005},
                                   {QStringLiteral("balance_after"), balance},
                                   {QStringLiteral("description"), QStringLiteral("Model usage")},
                                   {QStringLiteral("created_at"), at.toString(Qt::ISODate)}});
    }
    return history;
}

void seedBilling(StandInState& state, BillingBook& book)
{
    std::lock_guard lock(state.mutex);
    for (const auto& value : StandInProjects::seededAccounts(state.seed, QLatin1String("billing"), "seed-billing.json")) {
        const QJsonObject entry = value.toObject();
        const auto account =
            state.accounts.find(StandInState::lower(entry.value(QLatin1String("email")).toString().toStdString()));
        if (account == state.accounts.end())
            continue;
        const QJsonObject seeded = entry.value(QLatin1String("billing")).toObject();
        AccountBilling& b = book[account->second.id];
        b.wallet = seeded.contains(QLatin1String("wallet")) ? seeded.value(QLatin1String("wallet")).toObject() : emptyWallet;
        b.recent = seeded.value(QLatin1String("recent_transactions")).toArray();
        b.history = historyOf(seeded);
        b.economics = seeded.value(QLatin1String("economics")).toObject();
    }
}

// A whole number of decimal digits, within [low, high].
std::optional<int> wholeParam(const httplib::Request& req, const char* name, int low, int high)
{
    if (!req.has_param(name))
        return std::nullopt;
    const std::string text = req.get_param_value(name);
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int value = std::stoi(text);
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

void installBillingRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    auto book = std::make_shared<BillingBook>(); // guarded by the state's mutex
    seedBilling(*statePtr, *book);

    // Runs `handle` with the signed-in account's money under the state's lock.
    const auto signedIn = [statePtr, book](auto handle) {
        return [statePtr, book, handle](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(statePtr->mutex);
            const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
            if (!account)
                return;
            const auto found = book->find(account->id);
            handle(found == book->end() ? AccountBilling{emptyWallet, {}, {}, {}} : found->second, req, res);
        };
    };

    server.route("GET", "/api/v2/user/wallet",
                 signedIn([](const AccountBilling& b, const httplib::Request&, httplib::Response& res) {
                     StandInHttp::json(res, 200,
                                       {{QStringLiteral("wallet"), b.wallet}, {QStringLiteral("recent_transactions"), b.recent}});
                 }));
    server.route("GET", "/api/v2/user/transactions",
                 signedIn([](const AccountBilling& b, const httplib::Request& req, httplib::Response& res) {
                     const auto page = wholeParam(req, "page", 1, 1000000);
                     if (!page)
                         return StandInHttp::error(res, 400, "\"page\" must be a whole number from 1");
                     const auto limit = wholeParam(req, "limit", 1, 100);
                     if (!limit)
                         return StandInHttp::error(res, 400, "\"limit\" must be a whole number from 1 to 100");
                     QJsonArray list;
                     const qsizetype from = qsizetype(*page - 1) * *limit;
                     for (qsizetype i = from; i < b.history.size() && i < from + *limit; ++i)
                         list.append(b.history.at(i));
                     StandInHttp::json(res, 200,
                                       {{QStringLiteral("transactions"), list},
                                        {QStringLiteral("total"), b.history.size()},
                                        {QStringLiteral("page"), *page},
                                        {QStringLiteral("limit"), *limit}});
                 }));
    server.route("GET", "/api/v2/economics/dashboard",
                 signedIn([](const AccountBilling& b, const httplib::Request&, httplib::Response& res) {
                     StandInHttp::json(res, 200, b.economics);
                 }));
}
