#pragma once

#include <QString>
#include <QWidget>

class ChatCardFrame;

// A captioned card: the caption in small capitals above a rounded card that holds the
// content. An empty caption shows the card alone.
class SettingsBlock : public QWidget {
    Q_OBJECT
public:
    SettingsBlock(const QString& caption, QWidget* content, QWidget* parent = nullptr);

    const QString& caption() const { return m_caption; }
    QWidget* content() const { return m_content; }

private:
    QString m_caption;
    QWidget* m_content;
};
