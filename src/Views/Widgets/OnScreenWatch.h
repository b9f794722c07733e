#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Whether a widget can be seen, and a signal whenever that changes. A widget is on screen
// when it and its ancestors are shown, its window is not minimised, and some of it lies
// inside every ancestor (it is not scrolled out of a list or a scroll area, nor clipped
// away by a parent too small for it). Followed through the events of the widget and of
// each of its ancestors (shown, hidden, moved, resized, put under another parent, the
// window's state), so scrolling needs nothing of the list itself. Usually a member of what
// uses it; it must not outlive the widget.
class OnScreenWatch : public QObject {
    Q_OBJECT
public:
    explicit OnScreenWatch(QWidget& widget, QObject* parent = nullptr);

    bool isOnScreen() const { return m_onScreen; }
    // The rule itself, for one moment.
    static bool isOnScreen(const QWidget& widget);

Q_SIGNALS:
    void onScreenChanged(bool onScreen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followAncestors();
    void recheck();

    QWidget& m_widget;
    QList<QPointer<QWidget>> m_followed;
    bool m_onScreen = false;
};
