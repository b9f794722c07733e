#pragma once

#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "ViewModels/Goals/GoalProposalsModel.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The goals a project suggests, at the top of its goals tab: one row per pending proposal
// with its objective (which the owner may reword before starting it), why the project
// suggests it and how it would run, "Start it" and "Not now". Takes no room while there is
// nothing to decide. Loads when it is made.
class GoalProposalsCard : public QWidget {
    Q_OBJECT
public:
    // Over a model its owner keeps (one nobody keeps becomes the card's child); loads when `load`
    // is set.
    explicit GoalProposalsCard(GoalProposalsModel* model, bool load = true, QWidget* parent = nullptr);

    GoalProposalsModel& model() const { return *m_model; }
    QLabel* headerLabel() const { return m_header; }
    QWidget* spinner() const;
    QLabel* errorLabel() const { return m_error; }
    QLabel* noticeLabel() const { return m_notice; }

    // One shown row's controls.
    struct Row {
        QString id;
        QLineEdit* objective = nullptr;
        QLabel* rationale = nullptr; // none without a rationale
        QLabel* kind = nullptr;
        QLabel* metric = nullptr; // none without a metric key
        QAbstractButton* start = nullptr;
        QAbstractButton* dismiss = nullptr;
    };
    const QList<Row>& rows() const { return m_rows; }

private:
    void sync();
    void rebuildRows();
    QWidget* makeRow(const GoalProposal& proposal);

    GoalProposalsModel* m_model;
    ChatCardFrame* m_block = nullptr;
    ThemedLabel* m_header = nullptr;
    ThemedSpinner* m_spinner = nullptr;
    QVBoxLayout* m_rowLayout = nullptr;
    ThemedLabel* m_error = nullptr;
    ThemedLabel* m_notice = nullptr;
    QList<Row> m_rows;
    QList<GoalProposal> m_shown; // what the rows were built for
    QHash<const QWidget*, Row> m_rowOf; // each row's controls, by its frame
};
