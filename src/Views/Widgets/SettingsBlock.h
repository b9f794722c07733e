#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

// A group of a settings page: its caption (Inter 13 medium, secondary) above its content,
// 11 points apart; without a caption only the content, with no gap above it.
class SettingsBlock : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 11;

    SettingsBlock(const std::optional<QString>& caption, QWidget* content, QWidget* parent = nullptr);

    // The caption shown; empty without one.
    QString caption() const;
    // Shows this caption, or none (the content then starts at the top).
    void setCaption(const std::optional<QString>& caption);
    QLabel* captionLabel() const { return m_caption; }
    // The first entry of the content.
    QWidget* content() const { return m_content; }
    void addContent(QWidget* content);

private:
    QVBoxLayout* m_column;
    QLabel* m_caption = nullptr;
    QWidget* m_content = nullptr;
};
