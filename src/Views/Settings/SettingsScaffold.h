#pragma once

#include <QScrollArea>
#include <QString>

#include <optional>

class QLabel;
class QVBoxLayout;

// A settings page: a scrolling page on `bg` whose column (at most 720 points wide, 44 from
// the sides, 30 from the top and 52 from the bottom) holds the title (Inter 24 semibold) over
// an optional subtitle, 4 apart, then the content entries, 26 apart. With a leading alignment
// the column keeps to the left however wide the window; centred it stands in the middle. In a
// narrow window the column takes the width between the margins. The page draws the shadows
// of the cards on it.
class SettingsScaffold : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int maxColumnWidth = 720;
    static constexpr int sideMargin = 44;
    static constexpr int topMargin = 30;
    static constexpr int bottomMargin = 52;
    static constexpr int headerSpacing = 4;
    static constexpr int entrySpacing = 26;

    SettingsScaffold(const QString& title, const std::optional<QString>& subtitle,
                     Qt::Alignment columnAlignment = Qt::AlignLeft, QWidget* parent = nullptr);

    void addContent(QWidget* entry);
    // The column the entries stand in.
    QWidget* column() const { return m_column; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }

private:
    QWidget* m_column;
    QVBoxLayout* m_entries;
    QLabel* m_title;
    QLabel* m_subtitle = nullptr;
};
