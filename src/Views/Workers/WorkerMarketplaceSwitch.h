#pragma once

#include <QString>
#include <QWidget>

class QAbstractButton;
class QLabel;
class ToggleSwitch;
class WorkerBuilderModel;

// Whether the worker is offered in the workflow marketplace when it is saved: a switch with
// "Available in Marketplace" and a line on what that means, or, for an installed or cloned
// copy, that copies stay private (the switch then off and disabled). Turning it changes only
// the builder model's wish; the save publishes or withdraws. Disabled while the model works.
class WorkerMarketplaceSwitch : public QWidget {
    Q_OBJECT
public:
    explicit WorkerMarketplaceSwitch(WorkerBuilderModel& model, QWidget* parent = nullptr);

    static QString helpLine(bool locked);
    // What the switch tells assistive technology.
    static QString hint(bool locked);

    QAbstractButton* toggle() const;
    QLabel* titleLabel() const { return m_title; }
    QLabel* helpLabel() const { return m_help; }

    // Shows the model as it stands.
    void sync();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WorkerBuilderModel& m_model;
    ToggleSwitch* m_switch = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_help = nullptr;
};
