#pragma once

#include "Core/Foundation/Lifetime.h"

#include <QCoroTask>
#include <QWidget>

class ChatViewModel;
class HeaderPillButton;
class WorkerRunViewModel;

// The chat header's pill for a worker: "Run" starts a run, "Running" (tooltip "Click to
// stop the run") stops it. It follows the worker model, shows its busy form and cannot be
// pressed while a request is in flight. A failed start or stop is also shown in the
// chat's error banner: the worker model's error is copied there when present.
class WorkerRunControls : public QWidget {
    Q_OBJECT
public:
    WorkerRunControls(WorkerRunViewModel& worker, ChatViewModel& chat, bool compact, QWidget* parent = nullptr);
    ~WorkerRunControls() override;

    HeaderPillButton* pill() const { return m_pill; }

private:
    void refresh();
    QCoro::Task<void> press();

    WorkerRunViewModel& m_worker;
    ChatViewModel& m_chat;
    HeaderPillButton* m_pill;
    Lifetime m_lifetime;
};
