#include "Views/Sidebar/SidebarWorkflowRunButton.h"

#include "ViewModels/Workers/WorkerRunViewModel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Sidebar/SidebarWorkflowRunAlert.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QCoroTask>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>

SidebarWorkflowRunButton::SidebarWorkflowRunButton(QString agentName, WorkerRunViewModel& model, QWidget* parent)
    : QAbstractButton(parent)
    , m_agentName(std::move(agentName))
    , m_model(&model)
{
    setFixedSize(22, 22);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    m_spinner = new ThemedSpinner(Theme::accent, 10, this);
    m_spinner->move((22 - m_spinner->width()) / 2, (22 - m_spinner->height()) / 2);
    connect(&model, &WorkerRunViewModel::isBusyChanged, this, &SidebarWorkflowRunButton::sync);
    connect(&model, &WorkerRunViewModel::isRunningChanged, this, &SidebarWorkflowRunButton::sync);
    connect(this, &QAbstractButton::clicked, this, &SidebarWorkflowRunButton::startRun);
    SidebarWorkflowRunAlert::of(model).setHost(this);
    sync();
}

QMessageBox* SidebarWorkflowRunButton::errorAlert() const
{
    const SidebarWorkflowRunAlert* alert = m_model ? SidebarWorkflowRunAlert::find(*m_model) : nullptr;
    return alert ? alert->box() : nullptr;
}

bool SidebarWorkflowRunButton::showsSpinner() const
{
    return m_model && (m_model->isBusy() || m_model->isRunning());
}

QString SidebarWorkflowRunButton::helpText() const
{
    if (m_model && m_model->isRunning())
        return m_agentName + QStringLiteral(" is running");
    return QStringLiteral("Run ") + m_agentName + QStringLiteral(" now");
}

void SidebarWorkflowRunButton::sync()
{
    const bool spinning = showsSpinner();
    m_spinner->setVisible(spinning);
    setEnabled(!spinning);
    PlainToolTip::set(*this, helpText());
    setAccessibleName(helpText());
    update();
}

void SidebarWorkflowRunButton::startRun()
{
    if (!m_model)
        return;
    // A failed start lands in the run state, whose alert explains it; this button may be
    // gone by then.
    auto task = m_model->run();
}

void SidebarWorkflowRunButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    painter.fillPath(shape, (m_hover ? Theme::surfaceHi : Theme::infoSurface).on(this));
    painter.setPen(QPen(Theme::infoBorder.on(this), 1));
    painter.drawPath(shape);
    if (!showsSpinner()) {
        const QRectF box(7, 7, 8, 8);
        Symbols::paint(painter, box, u"play.fill", Theme::accent.on(this));
    }
}

void SidebarWorkflowRunButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    m_hover = true;
    update();
}

void SidebarWorkflowRunButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_hover = false;
    update();
}
