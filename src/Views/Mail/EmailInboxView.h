#pragma once

#include "Models/Mail/AgentEmailMessage.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class EmailInboxModel;
class QAbstractButton;
class QScrollArea;
class QStackedLayout;
class QStackedWidget;
class SegmentedControl;
class PlainLabel;
class SidePanelModel;
class SteppedText;
class ThemedLabel;
class WindowedColumn;

// An employee's mailbox: a direction filter over the rows of its mail with "Show older", and,
// once a row is clicked, a reader with the message's headers, its body as plain text and its
// attachments. It draws and drives its model and keeps nothing of its own; the host starts the
// first load. Attachments open in the main window's side panel when the host gives one, else
// with the desktop's opener.
class EmailInboxView : public QWidget {
    Q_OBJECT
public:
    // The list's contents, in their order of precedence.
    enum class Content { spinner, error, empty, rows };

    static inline const QString noMailText = QStringLiteral("No email yet");
    static inline const QString nothingSentText = QStringLiteral("Nothing sent yet");
    static inline const QString showOlderText = QStringLiteral("Show older");
    static inline const QString loadingOlderText = QStringLiteral("Loading…");

    explicit EmailInboxView(EmailInboxModel& model, QWidget* parent = nullptr);
    ~EmailInboxView() override;

    void setSidePanel(SidePanelModel* panel);

    EmailInboxModel& model() const { return m_model; }
    bool showsReader() const;
    Content content() const;
    SegmentedControl* filterControl() const { return m_filter; }
    ThemedLabel* errorLabel() const { return m_error; }
    ThemedLabel* emptyLabel() const { return m_emptyText; }
    QWidget* rowsArea() const;
    // The rows made so far, in list order, and the one of a message.
    QList<QAbstractButton*> rows() const;
    QAbstractButton* rowFor(qint64 id) const;
    // Shown only while there is an older page.
    QAbstractButton* olderButton() const { return m_older; }
    QString olderText() const;

    // The reader's parts (while it shows).
    QAbstractButton* backButton() const { return m_back; }
    QAbstractButton* copyButton() const { return m_copy; }
    QString readerDirection() const;
    QString readerSubject() const;
    // "LABEL value" for each address line, in order.
    QStringList readerAddressLines() const;
    SteppedText* readerBody() const { return m_body; }
    QList<QAbstractButton*> attachmentRows() const { return m_attachments; }

private:
    void syncScreen();
    void syncContent();
    void syncRows();
    void syncOlder();
    void buildReader(const AgentEmailMessage& message);
    void openAttachment(const AgentEmailMessage::Attachment& attachment);
    QWidget* makeRow(const AgentEmailMessage& message);

    EmailInboxModel& m_model;
    QPointer<SidePanelModel> m_sidePanel;
    QStackedLayout* m_screens = nullptr;
    // The list.
    SegmentedControl* m_filter = nullptr;
    QStackedWidget* m_contents = nullptr;
    ThemedLabel* m_error = nullptr;
    QWidget* m_empty = nullptr;
    ThemedLabel* m_emptyText = nullptr;
    QScrollArea* m_scroll = nullptr;
    WindowedColumn* m_column = nullptr;
    QAbstractButton* m_older = nullptr;
    QWidget* m_olderSpinner = nullptr;
    ThemedLabel* m_olderLabel = nullptr;
    // What the rows are made from (the column reads it).
    QList<AgentEmailMessage> m_rowItems;
    // The reader, made again for each message opened.
    QWidget* m_reader = nullptr;
    std::optional<AgentEmailMessage> m_readerMessage;
    QAbstractButton* m_back = nullptr;
    QAbstractButton* m_copy = nullptr;
    ThemedLabel* m_direction = nullptr;
    PlainLabel* m_subject = nullptr;
    QList<std::pair<PlainLabel*, PlainLabel*>> m_addressLines;
    SteppedText* m_body = nullptr;
    QList<QAbstractButton*> m_attachments;
};
