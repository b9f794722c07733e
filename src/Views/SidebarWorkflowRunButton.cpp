#include "Views/SidebarWorkflowRunButton.h"

#include "ViewModels/WorkerRunViewModel.h"
#include "Views/Symbols.h"
#include "Views/Theme.h"
#include "Views/ThemedSpinner.h"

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
    sync();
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
    setToolTip(helpText());
    setAccessibleName(helpText());
    update();
}

void SidebarWorkflowRunButton::startRun()
{
    if (!m_model)
        return;
    QPointer<SidebarWorkflowRunButton> self(this);
    QPointer<WorkerRunViewModel> model = m_model;
    auto task = [](QPointer<SidebarWorkflowRunButton> self, QPointer<WorkerRunViewModel> model) -> QCoro::Task<void> {
        co_await model->run();
        if (!self || !model)
            co_return;
        if (model->error())
            self->showError();
    }(self, model);
}

void SidebarWorkflowRunButton::showError()
{
    if (m_alert)
        return;
    auto* alert = new QMessageBox(QMessageBox::Warning, QStringLiteral("Couldn\u2019t start workflow"),
                                  QStringLiteral("Couldn\u2019t start workflow"), QMessageBox::NoButton, window());
    const std::optional<QString> error = m_model ? m_model->error() : std::nullopt;
    alert->setInformativeText(error ? *error : QStringLiteral("Please try again."));
    alert->addButton(QStringLiteral("OK"), QMessageBox::RejectRole);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<WorkerRunViewModel> model = m_model;
    connect(alert, &QMessageBox::finished, this, [model] {
        if (model && model->error())
            model->setError(std::nullopt);
    });
    m_alert = alert;
    alert->open();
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
