#pragma once

#include "ViewModels/Channels/ChatConnectionsModel.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class ConnectionButton;
class ConnectionInlineError;
class ConnectionSummary;
class EmailInboxModel;
class EmailInboxView;
class QAbstractButton;
class QLineEdit;
class QVBoxLayout;
class SettingsPanel;
class SidePanelModel;

// The Email panel of an employee's chat header: whether the employee has a managed mailbox on
// the service's mail domain. Without one (370 by 285 points) an optional address prefix and
// "Create mailbox"; with one (430 by 470) its address and unread count, "Disconnect this
// mailbox" and the mailbox's reader below. The popover follows the change of size.
//
// What is typed and the actions live in the employee's connections model; the panel's own
// state is the reader's model: made and loaded when the panel comes on screen with a mailbox,
// replaced and loaded afresh when the address becomes another, dropped when the mailbox goes.
class EmailConnectionPanel : public QWidget {
    Q_OBJECT
public:
    static inline const QSize emptySize{370, 285};
    static inline const QSize mailboxSize{430, 470};
    static inline const QString title = QStringLiteral("Email");
    static inline const QString symbol = QStringLiteral("envelope.fill");
    static inline const QString noMailboxTitle = QStringLiteral("No mailbox yet");
    static inline const QString activeDetail = QStringLiteral("Active \u2014 inbound and outbound email");
    static inline const QString unreadSuffix = QStringLiteral(" unread \u2014 inbound and outbound email");
    static inline const QString createText = QStringLiteral("Create mailbox");
    static inline const QString disconnectText = QStringLiteral("Disconnect this mailbox");

    explicit EmailConnectionPanel(std::shared_ptr<ChatConnectionsModel> model, QWidget* parent = nullptr);
    ~EmailConnectionPanel() override;

    // Attachments of the reader open here.
    void setSidePanel(SidePanelModel* panel);

    ChatConnectionsModel& model() const { return *m_model; }
    SettingsPanel* frame() const { return m_frame; }
    ConnectionSummary* summary() const { return m_summary; }
    QLineEdit* prefixField() const { return m_prefix; }
    QAbstractButton* createButton() const;
    QAbstractButton* disconnectButton() const { return m_disconnect; }
    ConnectionInlineError* errorLine() const { return m_error; }
    // The reader's model and view while the panel shows a mailbox.
    EmailInboxModel* inbox() const { return m_inbox.get(); }
    EmailInboxView* inboxView() const { return m_inboxView; }
    bool disconnectSpinning() const;

    // The summary's detail with a mailbox: its unread count when there is one.
    static QString inboxDetail(const EmailInboxModel* inbox);
    static QString emptyDetail();
    static QString domainSuffix();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sync();
    void setInbox(std::unique_ptr<EmailInboxModel> inbox);

    std::shared_ptr<ChatConnectionsModel> m_model;
    SettingsPanel* m_frame;
    ConnectionSummary* m_summary;
    QWidget* m_form;
    QLineEdit* m_prefix;
    ConnectionButton* m_create;
    QAbstractButton* m_disconnect;
    QWidget* m_disconnectSpinner;
    QWidget* m_disconnectLabel;
    ConnectionInlineError* m_error;
    QWidget* m_divider;
    QVBoxLayout* m_column;
    std::unique_ptr<EmailInboxModel> m_inbox;
    EmailInboxView* m_inboxView = nullptr;
    QPointer<SidePanelModel> m_sidePanel;
    std::optional<QString> m_address;
    bool m_appeared = false;
};
