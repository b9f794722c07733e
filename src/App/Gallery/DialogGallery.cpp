// The confirmations and notices: the delete confirmation of an employee, the answers of
// "Check for Updates…" and the "About" box. Each is drawn inside a window frame of the
// kind a Linux window manager draws (a title bar with the title and a close button), so
// the picture shows whether the title finds room in it.

#include "DirectorySamples.h"
#include "Gallery.h"

#include "App/Shell/AppUpdater.h"
#include "Core/Foundation/Config.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Shell/AboutBox.h"
#include "Views/Sidebar/AgentSidebarView.h"
#include "Views/Sidebar/SidebarDialogs.h"
#include "Views/Sidebar/SidebarMenus.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPainter>

namespace {

// A dialog in a drawn window frame, centred on the page colour.
class Framed : public QWidget {
public:
    static constexpr int titleBar = 30;

    explicit Framed(QDialog* dialog)
        : m_dialog(dialog)
    {
        dialog->setParent(this, Qt::Widget);
        dialog->installEventFilter(this);
        dialog->show();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_dialog && event->type() == QEvent::Resize)
            place();
        return QWidget::eventFilter(watched, event);
    }
    void resizeEvent(QResizeEvent*) override { place(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Theme::bg.on(this));
        const QRect box = m_dialog->geometry();
        const QRectF frame = QRectF(box.adjusted(-1, -titleBar - 1, 1, 1));
        painter.setPen(QPen(Theme::borderStrong.on(this), 1));
        painter.setBrush(Theme::surfaceHi.on(this));
        painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

        // The title, centred, elided where the frame's buttons leave it no room.
        QFont bold = m_dialog->font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(Theme::textPrimary.on(this));
        const QRectF bar(frame.left(), frame.top(), frame.width(), titleBar);
        const int room = box.width() - AlertBox::titleBarAllowance;
        const QString title = QFontMetrics(bold).elidedText(m_dialog->windowTitle(), Qt::ElideRight, room);
        painter.drawText(bar, Qt::AlignCenter, title);
        // The close button.
        const QPointF close(bar.right() - titleBar / 2.0, bar.center().y());
        painter.setPen(QPen(Theme::textSecondary.on(this), 1.4));
        painter.drawLine(close + QPointF(-4, -4), close + QPointF(4, 4));
        painter.drawLine(close + QPointF(-4, 4), close + QPointF(4, -4));
    }

private:
    void place()
    {
        const QSize size = m_dialog->size();
        m_dialog->move((width() - size.width()) / 2, (height() - size.height() + titleBar) / 2);
        update();
    }

    QDialog* m_dialog;
};

// The sidebar's own confirmation for deleting an employee, as its row menu opens it.
QWidget* deleteConfirmation()
{
    auto* owner = new QObject;
    AgentListViewModel* vm = DirectorySamples::directory(owner);
    vm->navigation().setCreatingAgent(false);
    auto* sidebar = new AgentSidebarView(*vm);
    sidebar->rebuildNow();
    const auto agent = std::find_if(vm->directory().agents().cbegin(), vm->directory().agents().cend(),
                                    [](const Agent& a) { return a.id == QLatin1String("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27"); });
    QMenu* menu = sidebar->menus().agentActionsMenu(*agent);
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Delete agent\u2026"))
            action->trigger();
    delete menu;
    auto* framed = new Framed(sidebar->dialogs().openDialog());
    sidebar->setParent(framed);
    sidebar->hide();
    owner->setParent(framed);
    return framed;
}

QWidget* updateAnswer(UpdateBadgeModel::Outcome outcome)
{
    return new Framed(AppUpdater::messageBox(outcome, nullptr));
}

const Gallery::Registration deleteAgent{QStringLiteral("alert-delete-agent"), {560, 260}, deleteConfirmation};

const Gallery::Registration upToDate{QStringLiteral("alert-up-to-date"), {560, 220}, [] {
                                         return updateAnswer({UpdateBadgeModel::Outcome::Kind::Success, std::nullopt});
                                     }};

const Gallery::Registration updateAvailable{QStringLiteral("alert-update-available"), {560, 220}, [] {
                                                return updateAnswer({UpdateBadgeModel::Outcome::Kind::Success,
                                                                     QStringLiteral("2.4.1")});
                                            }};

const Gallery::Registration about{QStringLiteral("about-box"), {560, 240}, [] {
                                      return new Framed(new AboutBox(Config::serviceName, QStringLiteral("0.1.0")));
                                  }};

} // namespace
