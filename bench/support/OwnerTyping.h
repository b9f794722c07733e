#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTimer>
#include <QWidget>

// Types a text into a field as the owner does: from start(), one key (pressed and released,
// through the field's own key handling) every `gapMs`.
class OwnerTyping {
public:
    OwnerTyping(QWidget* field, QString text, int gapMs)
        : m_field(field)
        , m_text(std::move(text))
    {
        m_keys.setInterval(gapMs);
        QObject::connect(&m_keys, &QTimer::timeout, [this] {
            if (done()) {
                m_keys.stop();
                return;
            }
            const QString key(m_text.at(m_typed++));
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
            QApplication::sendEvent(m_field, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, key);
            QApplication::sendEvent(m_field, &release);
        });
    }
    OwnerTyping(const OwnerTyping&) = delete;
    OwnerTyping& operator=(const OwnerTyping&) = delete;

    void start() { m_keys.start(); }
    // Every key of the text was typed.
    bool done() const { return m_typed == m_text.size(); }

private:
    QWidget* m_field;
    QString m_text;
    qsizetype m_typed = 0;
    QTimer m_keys;
};
