#pragma once

#include <QAbstractButton>

class ThemedSpinner;

// The button above the transcript's rows that shows earlier messages, centred across the
// transcript: "Show earlier messages", or while an older page loads a small spinner and
// "Loading earlier messages" (disabled), in upper-case mono 10 with 1.5 tracking, inside
// a capsule on the raised surface with a soft border.
class EarlierMessagesButton : public QAbstractButton {
    Q_OBJECT
public:
    static inline const QString showText = QStringLiteral("Show earlier messages");
    static inline const QString loadingText = QStringLiteral("Loading earlier messages");

    explicit EarlierMessagesButton(bool loading, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect capsule() const;

    bool m_loading = false;
    ThemedSpinner* m_spinner = nullptr;
};
