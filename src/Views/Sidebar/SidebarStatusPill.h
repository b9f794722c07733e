#pragma once

#include <QAbstractButton>

class QHBoxLayout;
class TokenLabel;

// The clickable green-tinted card of the sidebar's status pills: a leading indicator, a
// title over a one-line detail, and a trailing chevron; 42 points high, padded 11 points
// left and right. The whole card is the click target; it has no hover or pressed look.
class SidebarStatusPill : public QAbstractButton {
    Q_OBJECT
public:
    explicit SidebarStatusPill(QWidget* parent = nullptr);

    TokenLabel* titleLabel() const { return m_title; }
    TokenLabel* detailLabel() const { return m_detail; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Puts the indicator in front of the texts.
    void setIndicator(QWidget* indicator);
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_row;
    TokenLabel* m_title;
    TokenLabel* m_detail;
};
