#pragma once

#include "Views/Widgets/Theme.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

// A row of a settings card: the title (Inter 13.5 medium) over an optional description
// (Inter 12, secondary, wrapped over as many lines as it takes, never cut), then what stands
// at its right end. Padded 16 points left and right, 13 above and below.
class SettingsRow : public QWidget {
    Q_OBJECT
public:
    SettingsRow(const QString& title, const std::optional<QString>& description, QWidget* trailing,
                QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    QLabel* descriptionLabel() const { return m_description; }
    QWidget* trailing() const { return m_trailing; }

    // The layout of a settings row on `owner`: padded 16 left and right and 13 above and below,
    // the title over the optional description on the left, then `trailing` (if any) at the right
    // end. `title` and `description` receive the labels made (the latter null without one).
    static void lay(QWidget* owner, const QString& titleText, const std::optional<QString>& descriptionText,
                    const ThemeColor& titleToken, QWidget* trailing, QLabel** title, QLabel** description);

    // The usual trailing value: one line of text in `font` and colour.
    static QLabel* valueLabel(const QString& text, const QFont& font, const ThemeColor& token);

private:
    QLabel* m_title;
    QLabel* m_description = nullptr;
    QWidget* m_trailing;
};
