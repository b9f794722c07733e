#pragma once

#include <QAbstractButton>

// The look the sidebar's "New employee", "New team" and "New project" buttons share: a
// symbol and a one-line caption centred in a 32-point high rounded card that stretches
// to the width offered, so that buttons side by side share their row's width.
class SidebarCreateLabel : public QAbstractButton {
    Q_OBJECT
public:
    SidebarCreateLabel(QString icon, const QString& title, QWidget* parent = nullptr);

    const QString& icon() const { return m_icon; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
};
