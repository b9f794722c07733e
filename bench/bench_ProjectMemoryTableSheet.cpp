// The knowledge table sheet from the moment its rows are in to its first frame: a table of
// 200 rows and 30 columns (every kind of cell, some long enough for two lines), answered
// at once, the sheet built, filled, laid out and drawn; then the same at 2,000 and 20,000
// rows. Beside it, as a yardstick in the same run, a stock table view over a stock item
// model holding the same texts, shown at the same size. After the run the program prints
// the sheet's time at each size, its ratio to the yardstick, whether it stays within its
// budget of 50 ms at 200 rows, and how each grows from 2,000 to 20,000 rows.
#include "support/FirstFrame.h"
#include "support/ScratchSettings.h"
#include "RatioReporter.h"

#include "Net/Http/APIClient.h"
#include "Services/Memory/ProjectMemoryService.h"
#include "ViewModels/Memory/ProjectMemoryTableModel.h"
#include "Views/Memory/ProjectMemoryTableSheet.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int rowCount = 200;
constexpr int largeRowCount = 20000;
constexpr int columnCount = 30;
const QSize sheetSize(1100, 720);

QString& cookieFile()
{
    static QString path;
    return path;
}

ProjectTablePreviewResponse table(int rows)
{
    ProjectTablePreviewResponse reply;
    reply.table.id = QStringLiteral("tbl_wide");
    reply.table.name = QStringLiteral("Stockists across Europe");
    for (int c = 0; c < columnCount; ++c)
        reply.table.columns.append({QStringLiteral("c%1").arg(c), QStringLiteral("Column %1").arg(c),
                                    c % 3 == 1 ? std::optional(QStringLiteral("number")) : std::nullopt});
    for (int r = 0; r < rows; ++r) {
        JSONObject cells;
        for (int c = 0; c < columnCount; ++c) {
            const QString key = QStringLiteral("c%1").arg(c);
            switch (c % 6) {
            case 0: cells.insert(key, QStringLiteral("Shop %1 in Stockholm").arg(r)); break;
            case 1: cells.insert(key, qint64(r * 7 + c)); break;
            case 2: cells.insert(key, r % 2 == 0); break;
            case 3: cells.insert(key, JSONObject{{QStringLiteral("name"), "Elin Berg"}, {QStringLiteral("n"), r}}); break;
            case 4: cells.insert(key, 0.25 + r / 1000.0); break;
            default:
                cells.insert(key, r % 5 == 0 ? JSONValue("Wants the spring glazes before the fair and a wholesale price list")
                                             : JSONValue());
            }
        }
        reply.rows.append({QStringLiteral("row_%1").arg(r), cells});
    }
    reply.total = rows;
    reply.limit = rows;
    return reply;
}

QCoro::Task<ProjectTablePreviewResponse> answered(ProjectTablePreviewResponse reply)
{
    co_return reply;
}

void BM_TableSheetFirstFrame(benchmark::State& state)
{
    APIClient api{QUrl(QStringLiteral("http://127.0.0.1:9")), cookieFile()};
    const int rows = int(state.range(0));
    const ProjectTablePreviewResponse reply = table(rows);
    for (auto _ : state) {
        ProjectMemoryTableModel model(
            {ProjectMemoryService(api), [reply](QString, QString, CancellationToken) { return answered(reply); }},
            QStringLiteral("shop"), reply.table);
        auto sheet = std::make_unique<ProjectMemoryTableSheet>(model);
        showFirstFrame(*sheet, sheetSize);
        state.PauseTiming();
        if (!model.preview() || model.grid()->rowCount() != rows)
            state.SkipWithError("the rows did not arrive at once");
        sheet.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_StockTableViewFirstFrame(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const ProjectTablePreviewResponse reply = table(rows);
    for (auto _ : state) {
        QStandardItemModel items(rows, columnCount);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columnCount; ++c)
                items.setItem(r, c, new QStandardItem(ProjectTableGridModel::cellText(reply.rows.at(r), reply.table.columns.at(c))));
        auto view = std::make_unique<QTableView>();
        view->setModel(&items);
        showFirstFrame(*view, sheetSize);
        state.PauseTiming();
        view.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_TableSheetFirstFrame)->Arg(rowCount)->Arg(largeRowCount / 10)->Arg(largeRowCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockTableViewFirstFrame)->Arg(rowCount)->Arg(largeRowCount / 10)->Arg(largeRowCount)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const ScratchSettings settingsDir("bench_ProjectMemoryTableSheet");
    cookieFile() = settingsDir.filePath(QStringLiteral("cookies"));

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto at = [&reporter](int rows) {
        const std::string arg = "/" + std::to_string(rows);
        return reporter.pair("BM_TableSheetFirstFrame" + arg, "BM_StockTableViewFirstFrame" + arg);
    };
    std::printf("\nknowledge table sheet's first frame (%d columns) / stock table view, same run:\n", columnCount);
    for (const int rows : {rowCount, largeRowCount / 10, largeRowCount})
        if (const auto times = at(rows))
            std::printf("  %6d rows: %9.3f ms vs %9.3f ms  (%.1fx)%s\n", rows, times->ours, times->yardstick, times->ratio(),
                        rows == rowCount ? (times->ours <= 50.0 ? "; budget 50 ms: within" : "; budget 50 ms: OVER") : "");
    if (const auto small = at(largeRowCount / 10), large = at(largeRowCount); small && large)
        std::printf("  %d -> %d rows: grew %.2fx (the stock table view %.2fx)\n", largeRowCount / 10, largeRowCount,
                    large->ours / small->ours, large->yardstick / small->yardstick);
    return 0;
}
