/*
 * Runs an update check on the badge model and turns its outcome into a message box. A triggered
 * action starts a coroutine that disables the action, awaits the check and enables the action
 * again. Both coroutines hold widgets through QPointer, because either may be destroyed while the
 * check is pending.
 */
#include "App/Shell/AppUpdater.h"

#include "Core/Foundation/Config.h"
#include "Views/Widgets/AlertBox.h"

#include <QAction>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace {

QCoro::Task<void> runCheckAction(QPointer<QAction> action, QPointer<QWidget> owner)
{
    action->setEnabled(false);
    auto checking = AppUpdater::checkForUpdates(owner.data());
    co_await checking;
    // The action may have been deleted during the wait; the QPointer is null then.
    if (action)
        action->setEnabled(true);
}

} // namespace

UpdateBadgeModel& AppUpdater::badge()
{
    return UpdateBadgeModel::application();
}

void AppUpdater::setBadge(UpdateBadgeModel* badge)
{
    UpdateBadgeModel::setApplication(badge);
}

AppUpdater::Message AppUpdater::messageFor(const UpdateBadgeModel::Outcome& outcome)
{
    using Kind = UpdateBadgeModel::Outcome::Kind;
    // A success carrying version 2.4.0 reads "<service name> 2.4.0 is available."; a success
    // without a version falls through to the next case.
    if (outcome.kind == Kind::Success && outcome.newerVersion)
        return {QStringLiteral("Update Available"),
                QStringLiteral("%1 %2 is available.").arg(Config::serviceName, *outcome.newerVersion)};
    if (outcome.kind == Kind::Success)
        return {QStringLiteral("You're Up to Date"),
                QStringLiteral("You're running the newest version of %1.").arg(Config::serviceName)};
    return {QStringLiteral("Check for Updates"), QStringLiteral("Could not check for updates.")};
}

AlertBox* AppUpdater::messageBox(const UpdateBadgeModel::Outcome& outcome, QWidget* parent)
{
    const Message message = messageFor(outcome);
    auto* box = new AlertBox(outcome.kind == UpdateBadgeModel::Outcome::Kind::Failure ? QMessageBox::Warning
                                                                                      : QMessageBox::Information,
                             message.title, message.text, parent);
    box->addAction(QStringLiteral("OK"), QMessageBox::AcceptRole);
    return box;
}

QCoro::Task<QMessageBox*> AppUpdater::checkForUpdates(QWidget* parent)
{
    QPointer<QWidget> owner(parent);
    auto checking = badge().refresh(true);
    const UpdateBadgeModel::Outcome outcome = co_await checking;
    // A null parent from the start is allowed and gives a box without a parent; only a parent that
    // died meanwhile drops the result.
    if (parent && !owner)
        co_return nullptr;
    AlertBox* box = messageBox(outcome, owner.data());
    // The box deletes itself on closing, so the returned pointer is good only until then.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    co_return box;
}

void AppUpdater::connectCheckAction(QAction* action, QWidget* parent)
{
    QPointer<QWidget> owner(parent);
    // With the action as context, the connection ends when the action is destroyed. Dropping the
    // task does not stop the coroutine, which runs on by itself.
    QObject::connect(action, &QAction::triggered, action, [action, owner] {
        (void)runCheckAction(QPointer<QAction>(action), owner);
    });
}
