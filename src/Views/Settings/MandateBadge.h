#pragma once

#include <QString>
#include <QWidget>

#include <optional>

// Whether the guardrails page's employee has a mandate: "Not enforced" in `warning` on an
// `actionSurface` capsule, or "Enforced · AF" and the saved level in `success` on a
// `successSurface` one; Inter 11 semibold, 10 points in from the ends and 4 from top and
// bottom.
class MandateBadge : public QWidget {
    Q_OBJECT
public:
    explicit MandateBadge(QWidget* parent = nullptr);

    // The saved mandate's level, or none without a mandate.
    void setLevel(std::optional<qint64> level);
    const QString& text() const { return m_text; }
    bool isEnforced() const { return m_enforced; }

    static QString textFor(std::optional<qint64> level);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    bool m_enforced = false;
};
