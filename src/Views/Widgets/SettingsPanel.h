#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class PlainLabel;
class TokenLabel;

// The framed panel of a header popover: a header with a green symbol tile, the title (wrapped,
// as long as it is) and an optional monospaced subtitle on one line, a hairline, and the
// caller's content below, stretched to the rest and aligned to the top. The panel is exactly
// the size it is given, on the page colour.
class SettingsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int tileSide = 34;

    // Takes `content` as its child.
    SettingsPanel(const QString& title, const QString& symbol, const std::optional<QString>& subtitle, QSize size,
                  QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    QWidget* header() const { return m_header; }
    PlainLabel* titleLabel() const { return m_title; }
    // Null without a subtitle.
    TokenLabel* subtitleLabel() const { return m_subtitle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_header;
    PlainLabel* m_title;
    TokenLabel* m_subtitle = nullptr;
    QWidget* m_content;
};
