#pragma once

#include <QWidget>

class TokenLabel;

// The capsule the chat screen shows while its event stream reconnects: a small spinner
// and "RECONNECTING" in the monospaced face, on the raised surface with a soft outline.
class ChatReconnectingBanner : public QWidget {
    Q_OBJECT
public:
    static inline const QString text = QStringLiteral("Reconnecting");
    static constexpr int height = 26;

    explicit ChatReconnectingBanner(QWidget* parent = nullptr);

    TokenLabel* label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TokenLabel* m_label;
};
