#pragma once

#include "Models/Schedule/LlmUsageModelRow.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <memory>

class AgentSpendModel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SegmentedControl;
class ThemedLabel;
class ThemedSpinner;

// What one employee spent on language models, inside the chat header's Metrics panel: the
// period picker ("7 days", "30 days") with a small spinner while a load runs, a hairline, then
// the sign-in text, the total card and up to eight model rows, the centred spinner of the
// first load, or the no-spend sentence; a failure's line under all of it. Loads each time it
// comes on screen and again when the period changes; the figures shown stay while another
// period loads. A model's row is made again only when what it shows changed.
class AgentMetricsPanel : public QWidget {
    Q_OBJECT
public:
    // Shares the model with the chat's screen, which keeps it between showings.
    explicit AgentMetricsPanel(std::shared_ptr<AgentSpendModel> model, QWidget* parent = nullptr);

    AgentSpendModel& model() const { return *m_model; }
    SegmentedControl* periodPicker() const { return m_picker; }
    ThemedSpinner* headerSpinner() const { return m_headerSpinner; }
    // The page shown: the placeholder's, the centred spinner's or the figures'.
    QWidget* shownContent() const;
    QWidget* figures() const;
    QWidget* spinnerPage() const { return m_spinnerPage; }
    ThemedLabel* placeholder() const { return m_placeholder; }
    ThemedLabel* totalLabel() const { return m_total; }
    ThemedLabel* totalsLine() const { return m_totalsLine; }
    // The model rows in order.
    QList<QWidget*> rows() const { return m_rowOrder; }
    ThemedLabel* errorLine() const { return m_error; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sync();
    void syncRows();

    std::shared_ptr<AgentSpendModel> m_model;
    SegmentedControl* m_picker;
    ThemedSpinner* m_headerSpinner;
    QStackedWidget* m_content;
    QWidget* m_placeholderPage;
    ThemedLabel* m_placeholder;
    QWidget* m_spinnerPage;
    QScrollArea* m_scroll;
    QVBoxLayout* m_column;
    ThemedLabel* m_total;
    ThemedLabel* m_totalsLine;
    QHash<QString, std::pair<LlmUsageModelRow, QWidget*>> m_rows;
    QList<QWidget*> m_rowOrder;
    ThemedLabel* m_error;
};
