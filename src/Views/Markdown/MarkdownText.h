#pragma once

#include "Models/Markdown/MDPresentationBlock.h"
#include "Models/Markdown/MarkdownPresentationStyle.h"
#include "Views/Markdown/LinkAllowance.h"
#include "Views/Markdown/MarkdownFlow.h"
#include "Views/Widgets/Theme.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

// The one view that shows text written in the service's Markdown dialect: headings,
// paragraphs (soft-wrapped lines joined), lists, quotes, code, tables and, in the report
// style, report items with their sources. The parsed blocks come from the shared render
// cache under the key the chat model warms; the view never parses while it paints, and
// reports its height for a width from a per-width cache, so a list asking every row costs
// one layout per width. Text is selectable with the mouse and copied as plain text (Ctrl+C
// or "Copy" in the context menu). Links show the pointing hand and their address as a
// tooltip; a click hands the address (http or https only) to the open-address handler.
// The favicons of the linked sites are fetched in the background; when new ones arrive the
// texts are built again from the same blocks, with the icons in front of their links.
//
// What the view lays out is bounded whatever the text holds (MarkdownDisplayBudget): a text
// longer than one step shows its start and, under it, "Show more · N chars"; each press
// shows one step more, and once everything is shown the same place reads "Show less". Only
// the first links shown are drawn as links; the ones after read as text and still open.
class FaviconWarmer;
class QToolButton;

class MarkdownText : public QWidget {
    Q_OBJECT
public:
    explicit MarkdownText(QWidget* parent = nullptr);
    MarkdownText(const QString& text, MarkdownPresentationStyle style = MarkdownPresentationStyle::plain,
                 std::optional<QString> cacheKey = std::nullopt, bool readableProse = false,
                 QWidget* parent = nullptr);
    ~MarkdownText() override;

    // `characterCount`: the text's user-perceived characters, when the caller has counted
    // them already (a long text's "Show more · N chars" then reads none of it again).
    void setContent(const QString& text, MarkdownPresentationStyle style = MarkdownPresentationStyle::plain,
                    std::optional<QString> cacheKey = std::nullopt, bool readableProse = false,
                    std::optional<qsizetype> characterCount = std::nullopt);
    const QString& text() const { return m_text; }
    const QString& renderKey() const { return m_renderKey; }
    // How many steps of a long text are shown (1 until the reader asks for more), whether
    // some of the text is not shown, and the affordance that shows more or less (none for a
    // text that fits in one step).
    int shownSteps() const { return m_steps; }
    bool isCut() const { return m_cut; }
    QToolButton* moreToggle() const { return m_toggle; }
    // The linked sites whose icons the view fetches: the first ones of the shown part.
    const QStringList& linkedHosts() const { return m_hosts; }
    void showMore();
    void showLess();

    // Where a clicked link's address goes: AddressOpener::open unless a screen sets its own
    // (the chat screen opens addresses in the app). Only http and https addresses are handed on.
    void setOpenAddress(std::function<void(const QUrl&)> open);

    bool hasSelection() const;
    QString selectedText() const;
    void selectAll();
    void clearSelection();
    // Puts the selected text on the clipboard (nothing when nothing is selected).
    void copy() const;
    // The address of the link under a point of the view; empty when there is none.
    QString anchorAt(const QPoint& point) const;
    // Each block that scrolls sideways (the lines of a code block): where the view placed it
    // and how far it is scrolled.
    struct SidewaysBlock {
        QRect rect;
        int offset = 0;
    };
    QList<SidewaysBlock> sidewaysBlocks() const;
    // Forgets the heights laid out for every text and width (all views share them).
    static void clearLayoutCache();
    // Forgets everything the views share: the heights, the joined lines and the label leads.
    static void clearCaches();
    // Raised each time newly loaded favicons made the texts be built again.
    int faviconTick() const { return m_faviconTick; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The text operations the Markdown views share.
    // The lines of a text with soft-wrapped lines joined and blank lines dropped; never empty.
    static QStringList hardLines(const QString& text);
    static QStringList computeHardLines(const QString& text);
    // The stretches of a text between blank lines, trimmed, without empty ones.
    static QStringList bodyParagraphs(const QString& text);
    // Whether a list item starts (after "*", "_" and spaces) with a pictograph.
    static bool hasEmojiLead(const QString& text);
    // Whether a list item starts with a short label and a colon ("Price: 5 USD").
    static bool isLabelLead(const QString& text);
    // The space above a block after `previous` (none for the first block), in points.
    static int blockTopInset(const MDPresentationBlock& block, const MDPresentationBlock* previous, bool readableProse);

Q_SIGNALS:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    void load();
    void build();
    void rebuild();
    void appendToggle(int index, int spaceAbove);
    void showChild(QWidget* child) const;
    void appendBlock(const MDBlock& block, int index, int spaceAbove);
    void appendList(const MDBlock& block, int index, int spaceAbove);
    void ensureLayout() const;
    int layoutAt(int width) const;
    QString geometryKey(int width) const;
    void activate(const QString& address);
    void startFaviconLoad();

    QString m_text;
    MarkdownPresentationStyle m_style = MarkdownPresentationStyle::plain;
    bool m_readableProse = false;
    QString m_renderKey;
    QList<MDPresentationBlock> m_blocks;
    int m_steps = 1;
    bool m_cut = false;
    qsizetype m_count = -1; // characters of the whole text, counted when first shown
    QToolButton* m_toggle = nullptr;
    QStringList m_hosts; // of the web addresses in the text
    bool m_countLinks = false; // the shown part may hold more links than are decorated
    LinkAllowance m_links;     // while building: the links still drawn as links
    Appearance m_builtAppearance = Appearance::Light;
    qreal m_builtScale = 1;
    QString m_builtIcons; // per linked host, whether its icon stood in the texts: "1" or "0"

    mutable MarkdownFlow m_flow;
    int hintWidth() const;
    mutable QHash<int, int> m_heights; // height per width, for the current texts
    MarkdownFlow::Spot m_anchor;
    MarkdownFlow::Spot m_focus;
    bool m_selecting = false;
    QString m_pressedAnchor;
    std::function<void(const QUrl&)> m_openAddress;

    int m_faviconTick = 0;
    bool m_faviconsStarted = false;
    FaviconWarmer* m_favicons = nullptr;
};
