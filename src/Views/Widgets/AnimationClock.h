#pragma once

#include <QtGlobal>

#include <functional>

// The stopwatch of an animation the interface draws itself (a spinner's turn, the typing dots,
// a pulse, a sweeping bar): it reads like QElapsedTimer, but every one in the process reads one
// steady source, the steady clock unless replaced. A renderer of still pictures replaces it
// with a source it moves on itself, so each animation is at the same point of its course
// whenever it is drawn.
class AnimationClock {
public:
    // Milliseconds that never go back.
    using Source = std::function<qint64()>;
    // The source every clock reads from now on; none puts the steady clock back.
    static void setSource(Source source);

    void start();
    bool isValid() const { return m_startedAt >= 0; }
    // Milliseconds since start().
    qint64 elapsed() const;

private:
    qint64 m_startedAt = -1;
};
