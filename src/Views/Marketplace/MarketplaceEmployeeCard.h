#pragma once

#include "Models/Marketplace/MarketplaceWorker.h"
#include "Views/Widgets/LaidOutButton.h"

#include <QVariantAnimation>

#include <functional>

class AvatarView;
class ClampedLabel;
class MarketplacePill;
class QMenu;
class ServiceBadgeIcon;
class ThemedLabel;

// One ready-made employee of the storefront: its avatar with its service's logo, its name and
// specialty, a short pitch, up to three example tasks and tools, and the call to action at the
// card's bottom edge. A ready card is one button: a click anywhere on it, or "View profile" in
// its context menu, opens the employee's hiring details (`onOpen`), and the pointer over it
// brings up a ring. A card of an employee that is not available yet says "Soon" and "Coming
// soon" and does nothing when clicked. At least 390 points tall; taller when its content needs.
class MarketplaceEmployeeCard : public LaidOutButton {
    Q_OBJECT
public:
    static constexpr int minimumCardHeight = 390;
    static constexpr qreal avatarSide = 58;
    static constexpr qreal cornerRadius = 22;
    // How long the hover ring takes to come and go.
    static constexpr int ringMilliseconds = 120;

    MarketplaceEmployeeCard(MarketplaceWorker worker, bool ready, std::function<void()> onOpen,
                            QWidget* parent = nullptr);

    const MarketplaceWorker& worker() const { return m_worker; }
    bool isReady() const { return m_ready; }
    bool isHovered() const { return m_hovered; }
    // How strongly the hover ring is drawn now (0: not at all); where it is heading.
    qreal ringOpacity() const { return m_ring; }
    qreal ringTarget() const { return m_hovered && m_ready ? 1.0 : 0.0; }

    AvatarView* avatar() const { return m_avatar; }
    ServiceBadgeIcon* badge() const { return m_badge; }
    ThemedLabel* nameLabel() const { return m_name; }
    ClampedLabel* specialtyLabel() const { return m_specialty; }
    ClampedLabel* pitchLabel() const { return m_pitch; }
    // The "Soon" tag; null on a ready card.
    MarketplacePill* soonTag() const { return m_soon; }
    MarketplacePill* actionPill() const { return m_action; }
    QList<ThemedLabel*> exampleLabels() const { return m_examples; }
    QList<MarketplacePill*> toolPills() const { return m_tools; }

    // The context menu's items; null for a card that is not ready (it has none).
    QMenu* makeContextMenu(QWidget* parent);

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHovered(bool hovered);
    void applyFixedColors();

    MarketplaceWorker m_worker;
    bool m_ready;
    std::function<void()> m_onOpen;
    bool m_hovered = false;
    qreal m_ring = 0;
    QVariantAnimation m_ringAnimation;
    AvatarView* m_avatar = nullptr;
    ServiceBadgeIcon* m_badge = nullptr;
    ThemedLabel* m_name = nullptr;
    ClampedLabel* m_specialty = nullptr;
    ClampedLabel* m_pitch = nullptr;
    MarketplacePill* m_soon = nullptr;
    MarketplacePill* m_action = nullptr;
    QList<ThemedLabel*> m_examples;
    QList<MarketplacePill*> m_tools;
};
