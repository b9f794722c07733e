#pragma once

#include "ViewModels/Marketplace/MarketplaceEnvironment.h"
#include "ViewModels/Marketplace/MarketplacePrefetchLatch.h"
#include "ViewModels/Agents/AgentDirectory.h"
#include "Views/Marketplace/HireOnboardingSheet.h"

#include <QPointer>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class MarketplaceFilterChip;
class QAbstractButton;
class QScrollArea;
class QStackedWidget;
class ThemedLabel;
class WindowedColumn;

// The storefront of ready-made employees, a page of the main window's detail area: "Back to
// chats" above, then what the storefront's model says: the sign-in text, the first load's
// spinner, a failed first load with "Retry", "No public employees yet." for a storefront that
// has none, or the storefront itself: the update pill while an update is known, the hero, the
// service filters, the last failure, and the grid of cards (its rows made only near what shows),
// which asks for the next nine as its end comes within 240 points of the visible bottom.
//
// A ready card opens the hire sheet, for the team or the project the page was opened for. A
// finished hire closes the page (`onClose`), as "Back to chats" does. The page loads once for
// each opening; nothing of it survives its closing.
class MarketplaceView : public QWidget {
    Q_OBJECT
public:
    using Target = AgentDirectory::Target;

    static constexpr int collapsedLeadingInset = 172;
    static constexpr int leadingInset = 16;
    static constexpr int slideMilliseconds = 200;
    static constexpr int maxColumnWidth = 1200;

    enum class Content { SignIn, Loading, Failed, Empty, Storefront };
    // The application's update pill for a version (a click asks for the update check).
    using MakeUpdatePill = std::function<QWidget*(const QString& version, QWidget* parent)>;

    MarketplaceView(MarketplaceEnvironment environment, std::function<void()> onClose, std::optional<Target> hireTeam,
                    std::optional<Target> hireProject, MakeUpdatePill makeUpdatePill = {}, QWidget* parent = nullptr);
    ~MarketplaceView() override;

    const std::optional<Target>& hireTeam() const { return m_hireTeam; }
    const std::optional<Target>& hireProject() const { return m_hireProject; }
    MarketplaceViewModel& model() const { return *m_model; }

    Content content() const;
    QAbstractButton* backButton() const { return m_back; }
    // The leading inset of the top bar now (it slides when the sidebar folds or unfolds).
    int topBarInset() const;
    // The text of a centred message, the failed first load's, and its "Retry".
    QString messageText() const;
    QString failureText() const;
    QAbstractButton* retryButton() const { return m_retry; }
    QScrollArea* scrollArea() const { return m_scroll; }
    // The update pill; null while no update is known.
    QWidget* updatePill() const { return m_updatePill; }
    QWidget* heroTitle() const { return m_heroTitle; }
    QList<MarketplaceFilterChip*> primaryChips() const { return m_primaryChips; }
    QList<MarketplaceFilterChip*> secondaryChips() const { return m_secondaryChips; }
    QWidget* secondaryRow() const { return m_secondaryRow; }
    ThemedLabel* errorLine() const { return m_error; }
    QWidget* emptyFilterBlock() const { return m_emptyFilter; }
    WindowedColumn* grid() const { return m_grid; }
    QWidget* sentinel() const { return m_sentinel; }
    const MarketplacePrefetchLatch& latch() const { return m_latch; }
    HireOnboardingSheet* hireSheet() const { return m_sheet; }
    // How many next-batch requests the prefetch rule has started (tests).
    int prefetches() const { return m_prefetches; }

    // Opens the hire sheet for a worker the storefront shows (what a ready card does).
    void openHire(const MarketplaceWorker& worker);
    // Where the sentinel stands now, as the prefetch rule reads it: its top below the top of
    // what the scroll area shows; nothing while it is not shown.
    std::optional<double> sentinelTop() const;
    // Reads the sentinel's place and asks for the next batch when it has come near.
    void reportSentinel();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildStorefront();
    void sync();
    void syncStorefront();
    void syncChips();
    void syncGrid();
    void syncInset(bool animate);
    void chooseFilter(const QString& name);
    void reportSoon();
    QWidget* makeRow(qsizetype index);

    MarketplaceEnvironment m_environment;
    std::unique_ptr<MarketplaceViewModel> m_model;
    std::function<void()> m_onClose;
    std::optional<Target> m_hireTeam;
    std::optional<Target> m_hireProject;
    MarketplacePrefetchLatch m_latch;
    bool m_loadStarted = false;
    bool m_reportQueued = false;
    int m_prefetches = 0;

    QWidget* m_topBar = nullptr;
    QAbstractButton* m_back = nullptr;
    QVariantAnimation m_slide;
    QStackedWidget* m_content = nullptr;
    ThemedLabel* m_message = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_failed = nullptr;
    ThemedLabel* m_failure = nullptr;
    QAbstractButton* m_retry = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_column = nullptr;
    QWidget* m_updateBox = nullptr;
    MakeUpdatePill m_makeUpdatePill;
    QWidget* m_updatePill = nullptr;
    std::optional<QString> m_pillVersion;
    QWidget* m_heroTitle = nullptr;
    QWidget* m_primaryRow = nullptr;
    QWidget* m_secondaryRow = nullptr;
    QList<MarketplaceFilterChip*> m_primaryChips;
    QList<MarketplaceFilterChip*> m_secondaryChips;
    QStringList m_primaryNames;
    QStringList m_secondaryNames;
    ThemedLabel* m_error = nullptr;
    QWidget* m_emptyFilter = nullptr;
    WindowedColumn* m_grid = nullptr;
    QWidget* m_sentinel = nullptr;
    // What the grid shows, and in how many columns.
    QList<MarketplaceWorker> m_shown;
    int m_columns = 1;
    QPointer<HireOnboardingSheet> m_sheet;
};
