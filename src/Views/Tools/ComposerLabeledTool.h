#pragma once

#include <QAbstractButton>

#include <optional>

// A pill of the composer's tool row: a symbol, then the tool's name unless compact, then
// a count when there is one (1 or more), 28 high. Drawn in `accent` on an accent-tinted
// capsule while its popover is open, else in `textSecondary` on `surface`.
class ComposerLabeledTool : public QAbstractButton {
    Q_OBJECT
public:
    ComposerLabeledTool(QString icon, QString label, QString help, bool compact, QWidget* parent = nullptr);

    const QString& icon() const { return m_icon; }
    const QString& label() const { return m_label; }
    bool isActive() const { return m_active; }
    void setActive(bool active);
    std::optional<qsizetype> badge() const { return m_badge; }
    void setBadge(std::optional<qsizetype> badge);
    bool isCompact() const { return m_compact; }
    void setCompact(bool compact);
    // What the pill shows after the symbol: the label unless compact, and the count
    // when it is 1 or more.
    bool showsLabel() const { return !m_compact; }
    bool showsBadge() const { return m_badge && *m_badge >= 1; }
    int sidePadding() const { return sidePadding(m_compact); }
    static int sidePadding(bool compact) { return compact ? 9 : 11; }
    // The pill's size in either form: it is never drawn narrower.
    QSize sizeHintFor(bool compact) const;

    QSize sizeHint() const override { return sizeHintFor(m_compact); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QString m_label;
    bool m_active = false;
    std::optional<qsizetype> m_badge;
    bool m_compact;
};
