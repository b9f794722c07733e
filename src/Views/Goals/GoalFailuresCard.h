#pragma once

#include "ViewModels/Goals/GoalFailuresModel.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

class ChatCardFrame;
class ComposerField;
class QAbstractButton;
class QLabel;
class QVBoxLayout;

// The failed steps of one project goal inside the goal's card: one row per open failure,
// naming the step and the replacement under way, with "We are not doing this", which opens
// a form to drop the step with a reason. Takes no room while nothing is open and nothing
// went wrong reading the list. Loads its list when it is made.
class GoalFailuresCard : public QWidget {
    Q_OBJECT
public:
    // Over a model its owner keeps (one nobody keeps becomes the card's child); loads when `load`
    // is set.
    explicit GoalFailuresCard(GoalFailuresModel* model, bool load = true, QWidget* parent = nullptr);

    GoalFailuresModel& model() const { return *m_model; }
    QLabel* headerLabel() const { return m_header; }
    QLabel* errorLabel() const { return m_error; }
    QLabel* noticeLabel() const { return m_notice; }

    // One shown row's controls.
    struct Row {
        QString id;
        QLabel* title = nullptr;
        QLabel* replacement = nullptr; // none without a replacement to name
        QAbstractButton* offer = nullptr; // "We are not doing this"; none while the form is open
        ComposerField* reason = nullptr; // the form's, while open
        QAbstractButton* drop = nullptr;
        QAbstractButton* cancel = nullptr;
    };
    const QList<Row>& rows() const { return m_rows; }

private:
    void sync();
    void rebuildRows();
    QWidget* makeRow(const GoalFailureResolution& resolution);
    // What a row is made from: when it changes, the row is made again.
    QStringList rowInputs(const GoalFailureResolution& resolution) const;

    GoalFailuresModel* m_model;
    ChatCardFrame* m_block = nullptr;
    QLabel* m_header = nullptr;
    QWidget* m_rowBox = nullptr;
    QVBoxLayout* m_rowLayout = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_notice = nullptr;
    QList<Row> m_rows;
    QHash<const QWidget*, Row> m_rowOf; // each row's controls, by its frame
};
