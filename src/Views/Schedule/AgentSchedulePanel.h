#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include <memory>

#include "ViewModels/Schedule/AgentScheduleModel.h"

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class ThemedLabel;

// An employee's next seven days, inside the chat header's Calendar panel: a spinner while the
// week loads, the empty-week text when nothing at all came, else the day sections one under
// the other (the day's heading upper-cased, its task rows, then its busy rows; "NO NEXT RUN"
// last). Read-only. Loads each time it comes on screen; leaving ends the load. A load that
// changes nothing rebuilds no section, and a changed one remakes only the sections that changed.
class AgentSchedulePanel : public QWidget {
    Q_OBJECT
public:
    // Shares the model with the chat's screen, which keeps it between showings.
    explicit AgentSchedulePanel(std::shared_ptr<AgentScheduleModel> model, QWidget* parent = nullptr);

    AgentScheduleModel& model() const { return *m_model; }
    // The page shown: the spinner's, the empty-week text's or the list's.
    QWidget* shownContent() const;
    QWidget* spinnerPage() const { return m_spinnerPage; }
    ThemedLabel* emptyLabel() const { return m_empty; }
    QScrollArea* list() const { return m_scroll; }
    // The section widgets in order.
    QList<QWidget*> sections() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sync();
    void syncSections();
    QWidget* makeSection(const AgentScheduleModel::Day& day);

    std::shared_ptr<AgentScheduleModel> m_model;
    QStackedWidget* m_content;
    QWidget* m_spinnerPage;
    QWidget* m_emptyPage;
    ThemedLabel* m_empty;
    QScrollArea* m_scroll;
    QVBoxLayout* m_column;
    QList<AgentScheduleModel::Day> m_shownDays;
    QList<QWidget*> m_sections;
};
