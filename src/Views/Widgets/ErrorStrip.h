#pragma once

#include "Views/Widgets/ThemedLabel.h"

#include <QFont>
#include <QMargins>
#include <QWidget>

#include <optional>

class CardButton;

// The kit's failure line: the text in the danger colour, wrapping onto as many lines as it
// needs or onto at most `maxLines` (the last one cut), optionally after a warning sign,
// selectable for copying, with "Retry" at the end of the row and on a rounded danger surface.
// Hidden while there is no failure.
class ErrorStrip : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QFont font;
        QMargins margins;
        // Between the sign, the text and "Retry"; -1: the style's.
        int spacing = -1;
        bool warningSign = false;
        bool selectable = false;
        bool onSurface = false;
        // 0: as many lines as the text needs.
        int maxLines = 0;
        bool retry = false;
        // What the button at the end of the row says.
        QString retryText = QStringLiteral("Retry");
        // How the text and "Retry" sit in the row.
        Qt::Alignment textAlignment = {};
        Qt::Alignment retryAlignment = {};
    };

    explicit ErrorStrip(const Look& look, QWidget* parent = nullptr);

    // Shows `error`, or hides the line when there is none.
    void setError(const std::optional<QString>& error);

    ThemedLabel* label() const { return m_text; }
    // Null without "Retry".
    CardButton* retryButton() const { return m_retry; }

Q_SIGNALS:
    void retryClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_onSurface;
    ThemedLabel* m_text = nullptr;
    CardButton* m_retry = nullptr;
};
