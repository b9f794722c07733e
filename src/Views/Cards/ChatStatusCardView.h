#pragma once

#include "Models/Cards/MessagePresentation.h"
#include "Views/Cards/ChatCardPalette.h"
#include "Views/Widgets/RowViewState.h"

#include <QWidget>

#include <functional>
#include <optional>

class CardButton;
class CardText;
class ChatCardFrame;
class QMenu;
class SymbolView;

// The card of an event or an alert: one line of badge, title, summary, time, chevron and
// Open, which a click expands into the full detail and the next step. The colours come from
// the tone's palette. Its context menu opens the link and copies the details. `hovering`
// and `expanded` are its only state; both start false.
class ChatStatusCardView : public QWidget, public RowViewState {
    Q_OBJECT
public:
    // The reader's unfolding outlives a rebuild of the row.
    QVariant rowViewState() const override;
    void restoreRowViewState(const QVariant& state) override;

    struct Inputs {
        MessagePresentation presentation;
        std::optional<QString> metaLabel;
        std::optional<QString> metaFullLabel;
        std::function<void()> onOpen; // only when the message links somewhere
    };

    static constexpr int maximumWidth = 560;

    explicit ChatStatusCardView(Inputs inputs, QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    bool canExpand() const { return m_canExpand; }
    bool isHovering() const { return m_hovering; }
    // Flips `expanded` when the card can expand (a click on the headline).
    void toggle();
    void setHovering(bool hovering);
    // "Issue: …" for an alert, "Completed: …" otherwise.
    QString spokenLabel() const;
    // The context menu's entries, parented to `parent`.
    QMenu* makeMenu(QWidget* parent);
    // Puts the title, detail and next action on the clipboard.
    void copyDetails() const;

    ChatCardFrame* frame() const { return m_frame; }
    QWidget* headline() const { return m_headline; }
    CardText* summaryLabel() const { return m_summary; }
    QWidget* details() const { return m_details; }
    SymbolView* chevron() const { return m_chevron; }
    CardButton* openButton() const { return m_open; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int frameWidth(int available) const;
    void placeFrame(int available);
    void refresh();

    Inputs m_in;
    ChatCardPalette m_palette;
    QString m_fullDetail;
    bool m_canExpand = false;
    bool m_expanded = false;
    bool m_hovering = false;
    ChatCardFrame* m_frame = nullptr;
    QWidget* m_headline = nullptr;
    CardText* m_title = nullptr;
    CardText* m_summary = nullptr;
    SymbolView* m_chevron = nullptr;
    CardButton* m_open = nullptr;
    QWidget* m_details = nullptr;
};
