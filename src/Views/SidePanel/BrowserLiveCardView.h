#pragma once

#include "Models/SidePanel/BrowserLiveCard.h"
#include "Views/Widgets/RowViewState.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class LiveStatusPill;
class LiveWebView;
class OnScreenTimer;
class QAbstractButton;
class SymbolButton;
class SymbolView;

// The chat's card of an employee's cloud-browser session: "Cloud browser" with a status pill
// that counts the session's time down ("LIVE · 12:04"), the button that watches it in the side
// panel (only while live, and only with an action for it) and "Open ↗"; below, the live
// picture at 4 : 3 on black (BrowserWebView, its web view made with the card and gone with
// it), or once ended "Browser session ended" with the start address as a button.
//
// The card reads its own clock `now`, which starts when the card is first made and moves
// once a second while the card is on screen, until the card has ended; it is the state the
// card keeps, and a row made again for the same message goes on from it (RowViewState).
class BrowserLiveCardView : public QWidget, public RowViewState {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // `clock`: the current time, the system's when empty (tests pass their own).
    BrowserLiveCardView(BrowserLiveCard card, std::function<void()> onExpand, Clock clock = {},
                        QWidget* parent = nullptr);
    // The web view goes before the rest of the card.
    ~BrowserLiveCardView() override;

    const BrowserLiveCard& card() const { return m_card; }
    const QDateTime& now() const { return m_now; }
    bool isEnded() const { return m_card.ended(m_now); }
    // What a tick of the timer does: the clock moves on unless the card has ended.
    void tick();

    LiveStatusPill* statusPill() const { return m_pill; }
    SymbolView* globe() const { return m_globe; }
    SymbolButton* watchButton() const { return m_watch; }
    QAbstractButton* openButton() const { return m_open; }
    QWidget* picture() const { return m_picture; }
    LiveWebView* webView() const { return m_webView; }
    QWidget* endedView() const { return m_ended; }
    // The ended view's start address; null when there is none to open.
    QAbstractButton* startButton() const { return m_start; }
    OnScreenTimer* timer() const { return m_timer; }

    QVariant rowViewState() const override;
    void restoreRowViewState(const QVariant& state) override;

private:
    void sync();

    BrowserLiveCard m_card;
    std::function<void()> m_onExpand;
    Clock m_clock;
    QDateTime m_now;
    bool m_shownEnded = false;

    SymbolView* m_globe = nullptr;
    LiveStatusPill* m_pill = nullptr;
    SymbolButton* m_watch = nullptr;
    QAbstractButton* m_open = nullptr;
    QWidget* m_picture = nullptr;
    LiveWebView* m_webView = nullptr;
    QWidget* m_ended = nullptr;
    QAbstractButton* m_start = nullptr;
    OnScreenTimer* m_timer = nullptr;
};
