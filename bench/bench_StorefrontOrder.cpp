// Ordering the storefront's summary of 50,000 employees, as a load does once before its first
// batch: the slug and popularity rank of each are made once, then a stable sort over them.
// Beside it, in the same run, the yardstick: a stable sort of the same summaries by their
// names alone, with nothing made first. Reported: the two times and their ratio.
#include "RatioReporter.h"
#include "ViewModels/Marketplace/MarketplaceViewModel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int employeeCount = 50000;

// Names of a few words, services from the catalogue, from outside it and none, installs
// spread over a wide range with many ties, and a few ready employees.
const QList<MarketplaceSummaryWorker>& summaries()
{
    static const QList<MarketplaceSummaryWorker> list = [] {
        const QStringList first = {QStringLiteral("Ava"), QStringLiteral("Ben"), QStringLiteral("Cleo"), QStringLiteral("Dara"),
                                   QStringLiteral("Émile"), QStringLiteral("Farah"), QStringLiteral("Gus"), QStringLiteral("Hana")};
        const QStringList roles = {QStringLiteral("Review Responder"), QStringLiteral("Ads Manager"),
                                   QStringLiteral("Listing Writer"), QStringLiteral("Outreach Rep"),
                                   QStringLiteral("Support Agent"), QStringLiteral("Bookkeeper")};
        const QStringList services = {QStringLiteral("Google Ads"), QStringLiteral("Yelp"), QStringLiteral("Etsy"),
                                      QStringLiteral("Myspace"), QStringLiteral("Google Maps"), QStringLiteral("Shopify"),
                                      QStringLiteral("Trustpilot"), QStringLiteral("Local Radio")};
        QList<MarketplaceSummaryWorker> out;
        out.reserve(employeeCount);
        for (int i = 0; i < employeeCount; ++i) {
            MarketplaceSummaryWorker s;
            s.id = QStringLiteral("w-%1").arg(i);
            s.name = i % 997 == 0 ? QStringLiteral("Newsletter Writer")
                                  : first.at(i % first.size()) + u' ' + roles.at((i / 7) % roles.size()) + u' '
                                        + QString::number(i % 1201);
            if (i % 11 != 0)
                s.service = services.at((i / 3) % services.size());
            if (i % 5 != 0)
                s.installsCount = (i * 7919) % 3000;
            out.append(std::move(s));
        }
        return out;
    }();
    return list;
}

void BM_StorefrontOrder(benchmark::State& state)
{
    const QList<MarketplaceSummaryWorker>& list = summaries();
    for (auto _ : state)
        benchmark::DoNotOptimize(MarketplaceViewModel::sortedForStorefront(list));
    state.SetItemsProcessed(int64_t(state.iterations()) * list.size());
}
BENCHMARK(BM_StorefrontOrder)->Unit(benchmark::kMillisecond);

void BM_SortByNameYardstick(benchmark::State& state)
{
    const QList<MarketplaceSummaryWorker>& list = summaries();
    for (auto _ : state) {
        QList<MarketplaceSummaryWorker> copy = list;
        std::stable_sort(copy.begin(), copy.end(),
                         [](const MarketplaceSummaryWorker& a, const MarketplaceSummaryWorker& b) { return a.name < b.name; });
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * list.size());
}
BENCHMARK(BM_SortByNameYardstick)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (const auto times = reporter.pair("BM_StorefrontOrder", "BM_SortByNameYardstick"))
        std::printf("\n%d employees in storefront order: %.1f ms, sorted by name alone %.1f ms (%.1fx)\n", employeeCount,
                    times->ours, times->yardstick, times->ratio());
    return 0;
}
