#pragma once

#include <QAbstractButton>
#include <QPainter>
#include <QString>
#include <QTextLayout>
#include <QVariantAnimation>

// One tab of a project's tab bar: the tab's symbol, its title and, when something of the tab
// waits for the owner, a small count badge. The active pill stands on a raised, outlined
// fill with a soft shadow; an inactive one is bare, its text faint until the pointer is over
// it. Clicking anywhere in the pill runs its action once; the pill does not make itself
// active (the tab bar does, once the selection changed). The shadow falls outside the pill:
// what holds the pill draws it (paintShadow), before the pill.
class ProjectTabPill : public QAbstractButton {
    Q_OBJECT
public:
    // How long the change of the active look takes (ease-out).
    static constexpr int activeAnimationMs = 150;

    ProjectTabPill(QString title, QString symbol, QWidget* parent = nullptr);

    const QString& title() const { return m_title; }
    const QString& symbol() const { return m_symbol; }
    qint64 badge() const { return m_badge; }
    void setBadge(qint64 badge);
    bool isActive() const { return m_active; }
    // Animated unless `animated` is false (a pill shown for the first time).
    void setActive(bool active, bool animated = true);
    bool isHovering() const { return m_hovering; }
    // How far the active look has come in: 0 inactive, 1 active.
    qreal activeLook() const { return m_look; }

    // Draws the pill's shadow, as far as the active look has come in, with a painter on what
    // holds the pill.
    void paintShadow(QPainter& painter) const;

    // What the badge shows: nothing below 1, the number up to 99, "99+" from 100 on.
    static QString badgeText(qint64 badge);
    // What assistive tools read: the title, and with a badge ", <the exact count> need you".
    static QString accessibleLabel(const QString& title, qint64 badge);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The selection comes from the tab bar: a click does not toggle the pill.
    void nextCheckState() override {}

private:
    void setLook(qreal look);
    QSize badgeSize() const;

    QString m_title;
    // The title shaped once, drawn as it is at every repaint.
    QTextLayout m_titleText;
    QString m_symbol;
    qint64 m_badge = 0;
    bool m_active = false;
    bool m_hovering = false;
    qreal m_look = 0;
    QVariantAnimation m_motion;
};
