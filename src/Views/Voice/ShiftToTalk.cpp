#include "Views/Voice/ShiftToTalk.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace {

// The modifier a modifier key stands for; none for every other key.
Qt::KeyboardModifiers modifierOf(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return Qt::AltModifier;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return Qt::MetaModifier;
    default:
        return Qt::NoModifier;
    }
}

} // namespace

ShiftToTalk::ShiftToTalk(QWidget* view, std::function<bool()> enabled, std::function<void()> onStart,
                         std::function<void()> onStop)
    : QObject(view)
    , m_view(view)
    , m_machine({std::move(enabled), std::move(onStart), std::move(onStop), [this] { m_threshold.start(); },
                 [this] { m_threshold.stop(); }})
{
    m_threshold.setSingleShot(true);
    m_threshold.setInterval(thresholdMs);
    connect(&m_threshold, &QTimer::timeout, this, [this] { m_machine.thresholdPassed(); });
    view->installEventFilter(this);
    if (view->isVisible())
        install();
}

ShiftToTalk::~ShiftToTalk()
{
    remove();
}

void ShiftToTalk::install()
{
    remove();
    QCoreApplication::instance()->installEventFilter(this);
    m_watching = true;
}

void ShiftToTalk::remove()
{
    if (m_watching)
        QCoreApplication::instance()->removeEventFilter(this);
    m_watching = false;
    m_machine.reset();
}

bool ShiftToTalk::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::Show)
            install();
        else if (event->type() == QEvent::Hide)
            remove();
        return false;
    }
    // A key event reaches the window first and then the widgets under it: it is read once,
    // at the window. Every event of the application passes here, some for objects of libraries
    // built without type information (the web engine's): the receiver is only compared, never
    // called, and only for key events.
    if (!m_watching || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    const QWidget* view = m_view;
    const QObject* ownWindow = view && view->window() ? view->window()->windowHandle() : nullptr;
    if (watched == QGuiApplication::focusWindow() || (ownWindow && watched == ownWindow))
        keyChanged(static_cast<const QKeyEvent&>(*event));
    return false;
}

void ShiftToTalk::keyChanged(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers changed = modifierOf(event.key());
    if (changed == Qt::NoModifier || event.isAutoRepeat())
        return;
    // What the event reports for its own key depends on the system: set it from the event.
    Qt::KeyboardModifiers held = event.modifiers();
    if (event.type() == QEvent::KeyPress)
        held |= changed;
    else
        held &= ~changed;
    m_machine.modifiersChanged(held.testFlag(Qt::ShiftModifier),
                               bool(held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)));
}
