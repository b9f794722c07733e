#include "Views/Sidebar/FleetActivityButton.h"

#include "ViewModels/Projects/FleetActivityModel.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Projects/FleetActivityPanel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/TokenLabel.h"

#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

class Popover : public QFrame {
public:
    Popover(const AgentListViewModel& vm, QWidget* parent)
        : QFrame(parent, Qt::Popup)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 14, 16, 14);
        auto* title = new TokenLabel(QStringLiteral("Across all your employees"));
        title->setFont(AppFonts::inter(13, QFont::DemiBold));
        title->setColor(Theme::textPrimary);
        column->addWidget(title);
        model = vm.fleetActivity(this);
        panel = new FleetActivityPanel(*model);
        column->addWidget(panel, 1);
        connect(panel, &FleetActivityPanel::agentChosen, this, [this](const QString& agentID) {
            FleetActivityModel* chosenBy = model;
            close();
            chosenBy->openAgent(agentID);
        });
        resize(460, 560);
    }

    FleetActivityModel* model = nullptr;
    FleetActivityPanel* panel = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::elev.on(this));
        painter.setPen(Theme::border.on(this));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

} // namespace

FleetActivityButton::FleetActivityButton(AgentListViewModel& vm, QWidget* parent)
    : QAbstractButton(parent)
    , m_vm(vm)
{
    setFixedSize(32, 32);
    setFocusPolicy(Qt::NoFocus);
    PlainToolTip::set(*this, QStringLiteral("Who is busy"));
    connect(this, &QAbstractButton::clicked, this, &FleetActivityButton::openPopover);
}

void FleetActivityButton::openPopover()
{
    if (m_popover)
        return;
    auto* popover = new Popover(m_vm, this);
    popover->move(mapToGlobal(QPoint(0, height() + 4)));
    m_popover = popover;
    popover->show();
    popover->panel->cameOnScreen();
}

void FleetActivityButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
    painter.fillPath(shape, Theme::surfaceHi.on(this));
    painter.setPen(QPen(Theme::borderSoft.on(this), 1));
    painter.drawPath(shape);
    Symbols::paint(painter, QRectF((width() - 14) / 2.0, (height() - 14) / 2.0, 14, 14), u"waveform.path.ecg",
                   Theme::textPrimary.on(this));
}
