#pragma once

#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/FilePicker.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class ChatSuggestionRail;
class ChatViewModel;
class ComposerToolRow;
class ComposerToolRowModel;
class VoiceInputModel;
class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QSpacerItem;

// The message composer at the foot of a chat: the suggested prompts (while the composer
// is empty), then the card of staged-file chips, the text field bound to the chat model's
// input, and the action row (attach, chat tools, key hint, voice, send or stop).
//
// Return sends; Shift-Return puts a line break at the caret. Return is left to the
// field while the composer is empty (only spaces and tabs, nothing staged) or while
// files upload. Up to five files come in through the file picker or by dropping them
// on the composer; the chat model uploads them and names any it cannot send. The draft
// is the chat model's input, kept with the model for the session. Everything that waits
// is the chat model's: the composer starts it and does not wait.
class ChatComposerView : public QWidget {
    Q_OBJECT
public:
    // Asks the user for files; an empty list when the pick was cancelled.
    using FilePicker = ::FilePicker;

    // The tools are the chat screen's (`tools`), kept with the chat; the dictation model
    // (`voice`) is the composer's own.
    ChatComposerView(ChatViewModel& vm, ComposerToolRowModel& tools, std::unique_ptr<VoiceInputModel> voice,
                     QWidget* parent = nullptr);

    // Nothing to send: the input is empty once spaces and tabs are removed from both
    // ends (line breaks count), and nothing is staged.
    static bool isEmpty(const QString& input, qsizetype stagedCount);
    // The file picker's filters: documents, images, text and data files, then all files.
    static const QStringList& fileNameFilters();
    static inline const QString keyHintText = QStringLiteral("\u23CE send \u00B7 \u21E7\u23CE newline");
    static inline const QString uploadingHintText = QStringLiteral("Sending\u2026");
    static inline const QString attachHelpText = QStringLiteral("Attach files \u2014 PDF, docs, images (max 5)");
    static inline const QString stopHelpText =
        QStringLiteral("Stop this turn \u2014 the work halts on the server, not just here");

    // The native file dialog unless replaced (tests).
    void setFilePicker(FilePicker picker);

    ComposerField* field() const { return m_field; }
    QAbstractButton* attachButton() const { return m_attach; }
    QAbstractButton* sendButton() const { return m_send; }
    QAbstractButton* stopButton() const { return m_stop; }
    QLabel* keyHint() const { return m_hint; }
    ChatSuggestionRail* suggestionRail() const { return m_rail; }
    // Where the chat tools (left of the key hint) and the voice button (before the send
    // button) sit in the action row.
    QHBoxLayout* toolSlot() const { return m_toolSlot; }
    QHBoxLayout* voiceSlot() const { return m_voiceSlot; }
    // The chat tools beside the attach button.
    ComposerToolRow* toolRow() const { return m_tools; }
    // The action row's compact form: spacing 8 instead of 10, the tools' pills as icons,
    // the key hint only while files upload. It shows when the full form does not fit the
    // card.
    bool isCompact() const { return m_compact; }
    // The width the action row needs in either form.
    int actionRowWidth(bool compact) const;
    // The remove buttons of the staged-file chips, in staged order.
    QList<QAbstractButton*> chipRemoveButtons() const;

    // Offers local files to the chat model, as the file picker and a drop do.
    void attach(const QList<QUrl>& files);

    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void send();
    void pickFiles();
    void syncInputFromModel();
    void syncChips();
    void syncControls();
    void applyPalette();
    void paintCard();
    void chooseRowForm();
    void applyRowForm(bool compact);
    bool showsKeyHint(bool compact) const;
    static int rowSpacing(bool compact) { return compact ? 8 : 10; }
    // The flexible space between the tools and the key hint is at least this wide.
    static int leastSpace(bool compact) { return compact ? 4 : 8; }
    static constexpr int cardPadding = 14;

    ChatViewModel& m_vm;
    FilePicker m_picker;
    ChatSuggestionRail* m_rail = nullptr;
    QWidget* m_card = nullptr;
    QHBoxLayout* m_row = nullptr;
    QSpacerItem* m_space = nullptr;
    QHBoxLayout* m_toolSlot = nullptr;
    QHBoxLayout* m_voiceSlot = nullptr;
    ComposerField* m_field = nullptr;
    QWidget* m_chips = nullptr;
    QHBoxLayout* m_chipRow = nullptr;
    QList<QAbstractButton*> m_chipRemoves;
    QAbstractButton* m_attach = nullptr;
    ComposerToolRow* m_tools = nullptr;
    QLabel* m_hint = nullptr;
    QAbstractButton* m_send = nullptr;
    QAbstractButton* m_stop = nullptr;
    bool m_writingInput = false;
    bool m_compact = false;
};
