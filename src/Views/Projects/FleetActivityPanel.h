#pragma once

#include <QStringList>
#include <QWidget>

class FleetActivityModel;
class QVBoxLayout;
class ThemedLabel;
class ThemedSpinner;

// Who of a project is busy, inside the overview's "Who is busy" card: a spinner while the
// first snapshot loads, a sign-in notice when the service refused the session, a line when
// nobody works, else one line per busy employee (its name, state and what it works on). The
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

private:
    void sync();

    FleetActivityModel& m_model;
    ThemedSpinner* m_spinner = nullptr;
    ThemedLabel* m_placeholder = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QList<QWidget*> m_rowViews;
    QStringList m_rowTexts;
    bool m_appeared = false;
};
