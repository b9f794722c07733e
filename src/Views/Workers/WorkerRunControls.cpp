/*
 * Drives the chat header's run pill from the worker model. Changes of the running or busy state
 * lead to refresh(), which sets the pill's whole look anew, and a click starts press(), a
 * coroutine that may outlast the widget.
 */
#include "Views/Workers/WorkerRunControls.h"

#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/Workers/WorkerRunViewModel.h"
#include "Views/Widgets/HeaderPillButton.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>

WorkerRunControls::WorkerRunControls(WorkerRunViewModel& worker, ChatViewModel& chat, bool compact, QWidget* parent)
    : QWidget(parent), m_worker(worker), m_chat(chat), m_pill(new HeaderPillButton(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_pill);
    m_pill->setCompact(compact);
    m_pill->setTint(Theme::textSecondary);
    // Nothing waits for the task: press() goes on after the click handler has returned and deals
    // with its own outcome.
    connect(m_pill, &QAbstractButton::clicked, this, [this] { auto pressing = press(); });
    connect(&m_worker, &WorkerRunViewModel::isRunningChanged, this, &WorkerRunControls::refresh);
    connect(&m_worker, &WorkerRunViewModel::isBusyChanged, this, &WorkerRunControls::refresh);
    refresh();
}

WorkerRunControls::~WorkerRunControls()
{
    // Tells a press() still waiting for its request that the widget is gone.
    m_lifetime.end();
}

void WorkerRunControls::refresh()
{
    const bool running = m_worker.isRunning();
    const bool busy = m_worker.isBusy();
    m_pill->setSymbol(running ? QStringLiteral("stop.fill") : QStringLiteral("play.fill"));
    m_pill->setText(running ? QStringLiteral("Running") : QStringLiteral("Run"));
    PlainToolTip::set(*m_pill, running ? QStringLiteral("Click to stop the run") : QString());
    // Only an idle worker that is not running gets the prominent form.
    m_pill->setProminent(!running && !busy);
    m_pill->setBusy(busy);
    m_pill->setEnabled(!busy);
}

QCoro::Task<void> WorkerRunControls::press()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // The references are taken before the first wait, since members must not be reached through a
    // destroyed widget afterwards. They live in the coroutine and refer to the models themselves.
    WorkerRunViewModel& worker = m_worker;
    ChatViewModel& chat = m_chat;
    if (worker.isRunning()) {
        auto stopping = worker.stop();
        co_await stopping;
    } else {
        auto starting = worker.run();
        co_await starting;
    }
    // Checked right after the wait, before the chat is touched: once the widget has gone, the
    // outcome is no longer reported.
    if (!watch)
        co_return;
    // Only a present error is copied: the banner is cleared by its own dismiss action.
    if (const std::optional<QString> error = worker.error())
        chat.setError(*error);
}
