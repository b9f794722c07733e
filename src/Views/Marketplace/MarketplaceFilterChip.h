#pragma once

#include <QAbstractButton>
#include <QString>

#include <optional>

class ServiceBadgeIcon;

// One filter of the storefront: "All" or a service's name, with the service's logo on a white
// disc before it when the catalogue has one ("All" never has one). Selected, it is drawn in the
// primary text colour with the page's background colour for its text. A click only reports;
// the page decides the filter.
class MarketplaceFilterChip : public QAbstractButton {
    Q_OBJECT
public:
    MarketplaceFilterChip(const QString& name, const std::optional<QString>& badgeAddress, QWidget* parent = nullptr);

    const QString& name() const { return m_name; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The logo; null without one.
    ServiceBadgeIcon* badge() const { return m_badge; }
    // 10 points above and below for "All", 7 for a service.
    int verticalPadding() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void nextCheckState() override {}

private:
    QString m_name;
    bool m_selected = false;
    ServiceBadgeIcon* m_badge = nullptr;
};
