#pragma once

#include "Models/Projects/FleetActivityState.h"
#include "Views/Widgets/Theme.h"

#include <optional>

#include <QMap>
#include <QStringList>
#include <QWidget>

class FleetActivityModel;
class QAbstractButton;
class QVBoxLayout;
class ThemedLabel;
class ThemedSpinner;

// Who is busy, in a project's overview card or the sidebar's popover: a spinner while the
// first snapshot loads, a sign-in notice when the service refused the session, a line when
// nobody works, else the counts of at least one and two sections, those waiting for the owner
// and those in flight, a card per employee: a dot of its state, its name, the state and the
// time of its next run, what it works on (two lines at most) and the kind of work. The
// overview says when the panel comes on screen; each showing reads one snapshot, and one that
// shows what is shown already rebuilds nothing. In a frame of fixed size (the popover) the list
// scrolls; in the overview it takes the height it needs.
class FleetActivityPanel : public QWidget {
    Q_OBJECT
public:
    enum class Fit { grow, scroll };

    explicit FleetActivityPanel(FleetActivityModel& model, Fit fit = Fit::grow, QWidget* parent = nullptr);

    FleetActivityModel& model() const { return m_model; }
    // The first call reads a snapshot; later ones do nothing.
    void cameOnScreen();

    ThemedSpinner* spinner() const { return m_spinner; }
    ThemedLabel* placeholder() const { return m_placeholder; }
    // Each busy row as shown: "<name> · <state>", then " — <subject>", " · <kind of work>"
    // and " · <next run>" for those it has.
    const QStringList& rowTexts() const { return m_rowTexts; }
    // "WAITING FOR YOU" and "IN FLIGHT", those shown, in order.
    const QStringList& sectionTitles() const { return m_sectionTitles; }
    // The counts of at least one, "3 working   1 waiting"; empty without a summary or without
    // a count of at least one.
    const QString& summaryText() const { return m_summaryText; }
    // One card per row shown, in order.
    const QList<QAbstractButton*>& cards() const { return m_cards; }

Q_SIGNALS:
    // A card of an employee was clicked, where the model opens employees.
    void agentChosen(const QString& agentID);

private:
    void sync();
    void addSummary(const FleetActivityState::Summary& counts);
    void addSection(const QString& title, ThemeColor tone, const QList<FleetActivityState::Row>& rows);
    QWidget* makeCard(const FleetActivityState::Row& row);

    FleetActivityModel& m_model;
    QWidget* m_spinnerRow = nullptr;
    ThemedSpinner* m_spinner = nullptr;
    ThemedLabel* m_placeholder = nullptr;
    QWidget* m_list = nullptr; // the scroll area, or the body itself
    QVBoxLayout* m_rows = nullptr;
    // What the list was built from: the same again builds nothing.
    std::optional<FleetActivityState> m_builtState;
    QMap<QString, QString> m_builtNames;
    bool m_built = false;
    QList<QWidget*> m_rowViews;
    QStringList m_rowTexts;
    QStringList m_sectionTitles;
    QString m_summaryText;
    QList<QAbstractButton*> m_cards;
    bool m_appeared = false;
};
