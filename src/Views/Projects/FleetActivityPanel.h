#pragma once

#include "Models/Projects/FleetActivityState.h"
#include "Views/Widgets/Theme.h"

#include <QStringList>
#include <QWidget>

class FleetActivityModel;
class QAbstractButton;
class QVBoxLayout;
class ThemedLabel;
class ThemedSpinner;

// Who is busy, in a project's overview card or the sidebar's popover: a spinner while the
// first snapshot loads, a sign-in notice when the service refused the session, a line when
// nobody works, else the counts and two sections, those waiting for the owner and those in
// flight, a card per employee (its name, state, what it works on and the kind of work). The
// overview says when the panel comes on screen; each showing reads one snapshot.
class FleetActivityPanel : public QWidget {
    Q_OBJECT
public:
    explicit FleetActivityPanel(FleetActivityModel& model, QWidget* parent = nullptr);

    FleetActivityModel& model() const { return m_model; }
    // The first call reads a snapshot; later ones do nothing.
    void cameOnScreen();

    ThemedSpinner* spinner() const { return m_spinner; }
    ThemedLabel* placeholder() const { return m_placeholder; }
    // Each busy row as shown: "<name> · <state>" and, when there is one, " — <subject>".
    const QStringList& rowTexts() const { return m_rowTexts; }
    // "WAITING FOR YOU" and "IN FLIGHT", those shown, in order.
    const QStringList& sectionTitles() const { return m_sectionTitles; }
    // The counts of at least one, "3 working   1 waiting"; empty without a summary.
    const QString& summaryText() const { return m_summaryText; }
    // One card per row shown, in order.
    const QList<QAbstractButton*>& cards() const { return m_cards; }

Q_SIGNALS:
    // A card of an employee was clicked, where the model opens employees.
    void agentChosen(const QString& agentID);

private:
    void sync();
    void addSection(const QString& title, ThemeColor tone, const QList<FleetActivityState::Row>& rows);

    FleetActivityModel& m_model;
    ThemedSpinner* m_spinner = nullptr;
    ThemedLabel* m_placeholder = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QList<QWidget*> m_rowViews;
    QStringList m_rowTexts;
    QStringList m_sectionTitles;
    QString m_summaryText;
    QList<QAbstractButton*> m_cards;
    bool m_appeared = false;
};
