#pragma once

#include <QAbstractButton>
#include <QString>

// One entry of the chat's artifacts popover: a 30-point tile with the entry's symbol, its
// title over a one-line subtitle, and the "arrow.up.right" mark at the right, on a rounded
// card. A click runs the entry's open action; an entry whose address cannot be opened
// here is inert (no action, no mark, no pointing hand).
class ChatArtifactsPanelRow : public QAbstractButton {
    Q_OBJECT
public:
    ChatArtifactsPanelRow(const QString& symbol, const QString& title, const QString& subtitle, bool openable,
                          QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }
    const QString& title() const { return m_title; }
    const QString& subtitle() const { return m_subtitle; }
    bool isOpenable() const { return m_openable; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QString m_title;
    QString m_subtitle;
    bool m_openable;
};
