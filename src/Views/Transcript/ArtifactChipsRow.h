#pragma once

#include "Models/Chat/ChatMessage.h"
#include "Models/Cards/MessagePresentation.h"

#include <QList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;

// A run of artifact and media messages as one row of chips that wrap onto further lines
// (7 points apart both ways, a chip starts a new line only when it would end past the
// line: a chip ending exactly at the edge stays, and a chip wider than the line stands on
// a line of its own at its full width), with the time of the run's last message at the
// right edge. A chip opens its artifact when `artifactOpen` gives an action; without one
// it is disabled and drawn faded.
class ArtifactChipsRow : public QWidget {
    Q_OBJECT
public:
    using ArtifactOpen = std::function<std::function<void()>(const ChatMessage&, const MessagePresentation&)>;

    ArtifactChipsRow(QList<ChatMessage> items, bool isTeam, ArtifactOpen artifactOpen, QWidget* parent = nullptr);

    const QList<QAbstractButton*>& chips() const { return m_chips; }
    // The run's time label; null when there is none.
    QLabel* timeLabel() const { return m_time; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* m_flow = nullptr;
    QList<QAbstractButton*> m_chips;
    QLabel* m_time = nullptr;
};
