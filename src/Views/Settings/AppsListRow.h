#pragma once

#include "Views/Widgets/Theme.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

class AppGlyph;
class ClampedLabel;
class SidebarTextButton;
class ThemedLabel;

// One row of an apps page card, under its divider: the letter tile, the title over a second
// line, and an optional text button at the end.
class AppsListRow : public QWidget {
    Q_OBJECT
public:
    struct Line {
        QString text;
        ThemeColor token;
        QFont font;
        int maxLines = 1;
    };
    struct Button {
        QString text;
        QFont font;
        ThemeColor token;
    };

    AppsListRow(const QString& title, const std::optional<Line>& second, const std::optional<Button>& button,
                QWidget* parent = nullptr);

    AppGlyph* glyph() const { return m_glyph; }
    ThemedLabel* titleLabel() const { return m_title; }
    // Null without a second line, or without a button.
    ClampedLabel* secondLabel() const { return m_second; }
    SidebarTextButton* button() const { return m_button; }

private:
    AppGlyph* m_glyph;
    ThemedLabel* m_title;
    ClampedLabel* m_second = nullptr;
    SidebarTextButton* m_button = nullptr;
};
