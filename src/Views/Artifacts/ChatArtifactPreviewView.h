#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class ArtifactMediaFactory;
class ArtifactPreviewModel;
class ArtifactTableView;
class ChatRemoteImage;
class MarkdownText;
class QAbstractButton;
class QLabel;
class QMenu;
class QVBoxLayout;
class RemoteImageStore;

// One artifact inside the application: a header of actions over the content. In the
// `sheet` style (the chat's preview window) the header ends with "Done"; in the `panel`
// style (the side panel) with an expand toggle, when one is given, and "Close". The content
// follows the model: "Loading…", "Preview unavailable" with the error, the note or a
// downloaded Markdown text, the table, a PDF, an image, a video (playing at once and paused
// when the preview is hidden), or "No inline preview". PDF and video come from the artifact
// media module (ArtifactMedia), loaded with the first preview of either.
//
// The desktop has no share sheet: "Share" offers copying the address and opening it in the
// browser. "Save to disk" asks for a file and writes through the model; a failed save or a
// refused open shows its text in a line under the header and leaves the content as it was.
class ChatArtifactPreviewView : public QWidget {
    Q_OBJECT
public:
    enum class Style { sheet, panel };

    ChatArtifactPreviewView(std::unique_ptr<ArtifactPreviewModel> model, Style style = Style::sheet,
                            bool isExpanded = false, std::function<void()> onClose = {},
                            std::function<void()> onToggleExpand = {}, RemoteImageStore* store = nullptr,
                            QWidget* parent = nullptr);
    ~ChatArtifactPreviewView() override;

    ArtifactPreviewModel& model() const { return *m_model; }
    Style style() const { return m_style; }

    // The panel covers the whole window: the expand toggle offers to show the chat again.
    void setExpanded(bool expanded);

    // Where a save goes: asks for a file (a save dialog unless a test sets its own); an
    // empty answer cancels.
    void setSaveLocationChooser(std::function<QString(const QString& suggested)> choose);

    // Header controls, left to right; null when absent.
    QAbstractButton* shareButton() const { return m_share; }
    QAbstractButton* saveButton() const { return m_save; }
    QAbstractButton* openExternallyButton() const { return m_openExternally; }
    QAbstractButton* expandButton() const { return m_expand; }
    QAbstractButton* closeButton() const { return m_close; }
    QMenu* shareMenu() const { return m_shareMenu; }
    QList<QAbstractButton*> headerButtons() const;
    QLabel* noticeLabel() const { return m_notice; }

    // The content shown now (null when another kind is shown).
    QWidget* contentWidget() const { return m_content; }
    QLabel* unavailableTitle() const { return m_unavailableTitle; }
    QLabel* unavailableText() const { return m_unavailableText; }
    MarkdownText* markdownView() const { return m_markdown; }
    // Where a link the document shows opens (MarkdownText::setOpenAddress); the system's
    // browser unless set.
    void setOpenAddress(std::function<void(const QUrl&)> open);
    ArtifactTableView* tableView() const { return m_table; }
    ChatRemoteImage* imageView() const { return m_image; }
    // The PDF's or the video's view (an ArtifactPdfView or an ArtifactVideoView of the
    // artifact media module) once it is shown; it stays for the life of the preview.
    QWidget* mediaView() const { return m_media; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static inline const QString loadingText = QStringLiteral("Loading\u2026");
    static inline const QString unavailableTitleText = QStringLiteral("Preview unavailable");
    static inline const QString noInlineTitleText = QStringLiteral("No inline preview");
    static inline const QString noInlineText = QStringLiteral("Use Open externally to view this artifact.");

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(const QUrl&)> m_openAddress;
    void buildHeader();
    void syncExpand();
    void showContent();
    QWidget* unavailable(const QString& symbol, const QString& title, const QString& text);
    QWidget* scrolled(QWidget* inner, int padding);
    // The PDF's or the video's view, made by the artifact media module the first time, in its
    // margins; "Preview unavailable" with the reason when the module cannot be loaded.
    QWidget* media(QWidget* (ArtifactMediaFactory::*make)(const QString&), const QString& path, const QMargins& margins);
    void close();
    void saveToDisk();
    void syncNotice();

    std::unique_ptr<ArtifactPreviewModel> m_model;
    Style m_style;
    bool m_isExpanded;
    std::function<void()> m_onClose;
    std::function<void()> m_onToggleExpand;
    RemoteImageStore* m_store;
    std::function<QString(const QString&)> m_chooseSaveLocation;
    bool m_loadStarted = false;

    QVBoxLayout* m_column = nullptr;
    QAbstractButton* m_share = nullptr;
    QMenu* m_shareMenu = nullptr;
    QAbstractButton* m_save = nullptr;
    QAbstractButton* m_openExternally = nullptr;
    QAbstractButton* m_expand = nullptr;
    QAbstractButton* m_close = nullptr;
    QLabel* m_notice = nullptr;

    QWidget* m_content = nullptr;
    QLabel* m_unavailableTitle = nullptr;
    QLabel* m_unavailableText = nullptr;
    MarkdownText* m_markdown = nullptr;
    ArtifactTableView* m_table = nullptr;
    ChatRemoteImage* m_image = nullptr;
    QWidget* m_media = nullptr;
};
