#pragma once

#include <QAbstractButton>

// A processor chip of the payment setup card: the name in bold and, dimmed, how many
// fields its form asks for, on a capsule filled with the ink colour when it is the
// active processor and with the raised surface otherwise.
class PaymentProviderChip : public QAbstractButton {
    Q_OBJECT
public:
    PaymentProviderChip(const QString& name, const QString& effort, QWidget* parent = nullptr);

    const QString& effort() const { return m_effort; }
    void setActive(bool active);
    bool isActive() const { return m_active; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_effort;
    bool m_active = false;
};
