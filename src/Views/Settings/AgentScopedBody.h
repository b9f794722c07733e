#pragma once

#include "Models/Agents/Agent.h"

#include <QWidget>

// What an employee page shows below its employee picker. The page's frame makes it once and
// hands it every employee picked while the page shows, so the body, and the model it holds,
// outlive a change of employee.
class AgentScopedBody : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The employee picked now: again after every change of the pick, and when the employee
    // list is read again (the same employee then, perhaps renamed).
    virtual void showAgent(const Agent& agent) = 0;
};
