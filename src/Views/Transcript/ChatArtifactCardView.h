#pragma once

#include "Models/Cards/MessagePresentation.h"

#include <QWidget>

#include <functional>
#include <optional>

class ChatRemoteImage;
class QLabel;
class QMenu;
class RemoteImageStore;

// The card of an artifact or media message: a picture for an image with an address, then
// the kind's symbol on a tile, the title (two lines at most), the kind in capitals with the
// time after a middle dot, and an arrow when the card can be opened. With `onOpen` the whole
// card is one click target (tooltip "Open <name>", a context menu with "Open") and turns to
// the info colours under the pointer; without it the card is inert and never changes.
class ChatArtifactCardView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal imageMaxHeight = 220;

    ChatArtifactCardView(MessagePresentation presentation, std::optional<QString> metaLabel,
                         std::function<void()> onOpen, RemoteImageStore* store = nullptr, QWidget* parent = nullptr);

    // "WEBSITE", "IMAGE", …, "DOCUMENT" for any other type, "ARTIFACT" without an artifact.
    static QString typeLabel(const std::optional<ChatArtifactReference>& artifact);

    bool isActive() const { return m_hovering && bool(m_onOpen); }
    bool hasArrow() const { return bool(m_onOpen); }
    QString tileSymbol() const { return m_symbol; }
    QString typeLine() const;
    QLabel* titleLabel() const { return m_title; }
    ChatRemoteImage* image() const { return m_image; }
    // The context menu ("Open"); null for an inert card.
    QMenu* contextMenu() const { return m_menu; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layoutChildren(int width);
    void applyColours();
    int textLeft() const;
    int textWidth(int width) const;

    MessagePresentation m_presentation;
    std::function<void()> m_onOpen;
    QString m_symbol;
    bool m_hovering = false;
    ChatRemoteImage* m_image = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_type = nullptr;
    QLabel* m_meta = nullptr;
    QMenu* m_menu = nullptr;
};
