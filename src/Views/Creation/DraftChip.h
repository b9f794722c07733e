#pragma once

#include "Models/Creation/GeneratedSkill.h"
#include "Views/Widgets/Theme.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

// A short text on a capsule: a generated skill (its description as hover help), a tool, or
// a small capital tag (a team member's role on a capsule, its reply language bare).
class DraftChip : public QWidget {
    Q_OBJECT
public:
    DraftChip(QString text, QFont font, const ThemeColor& ink, std::optional<ThemeColor> fill,
              std::optional<ThemeColor> outline, int horizontalInset, int verticalInset, QWidget* parent = nullptr);

    // A skill's name in the system font at `points`, semibold, on the raised surface; the
    // employee review uses 12 points with insets 11 and 6, a team member's row 11, 9 and 4.
    static DraftChip* skill(const GeneratedSkill& skill, qreal points, int horizontalInset, int verticalInset);
    // A tool's identifier in the monospaced face on an outlined capsule.
    static DraftChip* tool(const QString& tool);
    // A text in capitals, 9-point monospaced semibold spaced 0.6: on the raised surface,
    // inset 6 and 2, when `capsule`, else bare. It shrinks to a few letters when the row
    // is narrow, ending with an ellipsis, and then shows the whole text as hover help.
    static DraftChip* tag(const QString& text, const ThemeColor& ink, bool capsule);

    // Whether the chip may be narrower than its text, which it then elides.
    void setShrinkable(bool shrinkable);
    // The text as drawn at the chip's width.
    QString shownText() const;

    const QString& text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    ThemeColor m_ink;
    std::optional<ThemeColor> m_fill;
    std::optional<ThemeColor> m_outline;
    int m_horizontalInset;
    int m_verticalInset;
    bool m_shrinkable = false;
};
