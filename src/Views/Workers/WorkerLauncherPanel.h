#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Models/Marketplace/WorkflowMarketplaceItem.h"
#include "Models/Workers/WorkerLauncherRow.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ChatToolPanel;

class QScrollArea;
class QVBoxLayout;
class SegmentedControl;
class ThemedLabel;
class WorkerLauncherModel;

// The "Workflow" popover: the user's runnable workers (run, edit, delete) and the shared
// workflow marketplace (add a private copy, "Load more"), under a picker of the two lists,
// in the tool panel frame with "+ Create". Everything it shows comes from its model. A
// row's delete button hands the worker to its host (`onDelete`), which asks for the
// confirmation: a dialog must outlive the popup the panel lives in, which closes when the
// dialog shows and deletes the panel with it. Each time it is shown it loads what has not
// been loaded yet.
//
// The list area is always 276 points high. A list whose first load failed shows the
// failure with "Try again" instead of a spinner. While an operation is busy every other
// row is dimmed and every row button is disabled.
class WorkerLauncherPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int listAreaHeight = 276;
    static constexpr qreal dimmedOpacity = 0.55;

    // What the list area shows.
    enum class Area { WorkersLoading, WorkersError, Workers, WorkersEmpty, MarketLoading, MarketError, Market, MarketEmpty };

    WorkerLauncherPanel(WorkerLauncherModel& model, std::function<void()> onCreate,
                        std::function<void(const WorkerLauncherRow&)> onEdit,
                        std::function<void(const WorkerLauncherRow&)> onDelete, QWidget* parent = nullptr);
    ~WorkerLauncherPanel() override;

    ChatToolPanel* frame() const { return m_frame; }
    SegmentedControl* picker() const { return m_picker; }
    QWidget* listArea() const { return m_area; }
    Area area() const { return m_shown; }
    ThemedLabel* noticeLabel() const { return m_notice; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuild();
    Area areaFor() const;
    QWidget* workerRow(const WorkerLauncherRow& row);
    QWidget* marketplaceRow(const WorkflowMarketplaceItem& item);
    QWidget* loadingRow(const QString& text);
    QWidget* emptyState(const QString& text);
    QWidget* errorState(const QString& text, std::function<void()> retry);
    QWidget* list(const QList<QWidget*>& rows, QWidget* footer);
    void dim(QWidget* row, const QString& id) const;
    void chooseMode(int index);
    QCoro::Task<void> loadWhenShown(LatestWins::Ticket showing);

    WorkerLauncherModel& m_model;
    std::function<void(const WorkerLauncherRow&)> m_onEdit;
    std::function<void(const WorkerLauncherRow&)> m_onDelete;
    ChatToolPanel* m_frame = nullptr;
    SegmentedControl* m_picker = nullptr;
    QWidget* m_area = nullptr;
    QVBoxLayout* m_areaLayout = nullptr;
    QWidget* m_areaContent = nullptr;
    QScrollArea* m_scroll = nullptr;
    ThemedLabel* m_notice = nullptr;
    Area m_shown = Area::WorkersLoading;
    LatestWins m_showing; // the loading task of an earlier showing stops after its step
};
