#pragma once

#include "Models/GeneratedSkill.h"
#include "Views/Theme.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

// A short text on a capsule: a generated skill (its description as hover help) or a tool.
class DraftChip : public QWidget {
    Q_OBJECT
public:
    DraftChip(QString text, QFont font, const ThemeColor& ink, const ThemeColor& fill,
              std::optional<ThemeColor> outline, int horizontalInset, int verticalInset, QWidget* parent = nullptr);

    // A skill's name in the system font at `points`, semibold, on the raised surface; the
    // employee review uses 12 points with insets 11 and 6, a team member's row 11, 9 and 4.
    static DraftChip* skill(const GeneratedSkill& skill, qreal points, int horizontalInset, int verticalInset);
    // A tool's identifier in the monospaced face on an outlined capsule.
    static DraftChip* tool(const QString& tool);

    const QString& text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    ThemeColor m_ink;
    ThemeColor m_fill;
    std::optional<ThemeColor> m_outline;
    int m_horizontalInset;
    int m_verticalInset;
};
