#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Agents/AgentFileItem.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Chat/ChatSurface.h"
#include "Models/Cards/MessagePresentation.h"
#include "Services/Artifacts/ArtifactShelfService.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>


// A chat's "Artifacts" popover: the artifacts the chat's messages announce (in chat order)
// and, after them, the files of the employee's or team's shelf that no listed artifact
// already stands for (compared by address text), both narrowed by one type filter. The
// message list is a snapshot taken when the popover opens; the shelf is loaded once per
// showing and a failed load simply leaves it empty, without a message. Kept with the chat's
// screen between showings: a later showing looks at the chat's messages and the shelf again
// and keeps the type filter; what did not change changes nothing.
//
// An artifact opens through `openArtifact` (the chat's own open action, so a panel row
// and the transcript's card open the same way). A shelf file's address goes to
// `openAddress` only as an absolute http or https address (a path is taken relative to
// the service); any other scheme ("file:", an application's own) goes nowhere.
// Main thread only.
class ChatArtifactsPanelModel : public QObject {
    Q_OBJECT
public:
    struct Item {
        ChatMessage message;
        MessagePresentation presentation;
        bool operator==(const Item&) const = default;
    };
    using OpenArtifact = std::function<void(const ChatMessage&, const MessagePresentation&)>;
    using OpenAddress = std::function<void(const QUrl&)>;

    static inline const QString scanningText = QStringLiteral("Scanning chat\u2026");
    static inline const QString emptyText =
        QStringLiteral("No artifacts yet \u2014 when the employee creates a site, file or document, it appears here.");
    static inline const QString fromGoalText = QStringLiteral("From a goal");

    // `agentID` is set in an employee chat, `teamSlug` in a team chat; with neither no
    // shelf is loaded. The shelf comes through `shelf`.
    ChatArtifactsPanelModel(QList<ChatMessage> messages, ChatSurface surface, QString agentID, QString teamSlug,
                            OpenArtifact openArtifact, OpenAddress openAddress, ArtifactShelfService shelf,
                            QObject* parent = nullptr);
    ~ChatArtifactsPanelModel() override;

    // The first showing: scans the messages at once, then loads the shelf. Later calls do
    // nothing.
    void start();
    // A later showing of the kept panel: the chat's messages as they stand now are scanned,
    // and the shelf is loaded again (unless a load is still on its way). `changed` only when
    // the listed artifacts or the shelf differ from what was shown. Before the first showing
    // it only takes the messages.
    void showAgain(QList<ChatMessage> messages);
    bool isScanned() const { return m_scanned; }
    // The shelf request is on its way.
    bool isLoadingShelf() const { return m_loadingShelf; }

    const QList<Item>& items() const { return m_items; }
    const QList<AgentFileItem>& serverFiles() const { return m_serverFiles; }
    const QString& typeFilter() const { return m_typeFilter; }
    // The chip row's choice; the empty text clears the filter.
    void setTypeFilter(const QString& key);

    // The shelf files whose address is not that of a listed artifact, in the shelf's order.
    QList<AgentFileItem> extraFromServer() const;
    // The type keys of the items and the extra shelf files, in display order.
    QStringList presentTypes() const;
    bool typeFilterActive() const;
    QList<Item> shownItems() const;
    QList<AgentFileItem> shownServerFiles() const;
    // Nothing to list (after the scan): neither an artifact nor an extra shelf file.
    bool isEmpty() const;

    static QString key(const Item& item);
    static QString key(const AgentFileItem& file);
    // The row texts and symbol of an artifact: the presentation's icon ("doc" when it has
    // none), the artifact's name, its type capitalised.
    static QString symbol(const Item& item);
    static QString title(const Item& item);
    static QString subtitle(const Item& item);
    // A shelf file's subtitle: "From a goal" for a goal's file, else its kind (or "file")
    // capitalised.
    static QString subtitle(const AgentFileItem& file);
    // Where a shelf file's link leads: its absolute http or https address (a relative one
    // resolved against the service); none for any other address.
    std::optional<QUrl> linkOf(const AgentFileItem& file) const;

    // A click on an artifact row.
    void openItem(const Item& item) const;
    // A click on a shelf row: follows its link when it has one; whether it did.
    bool openFile(const AgentFileItem& file) const;

Q_SIGNALS:
    void changed();

private:
    QList<Item> scan() const;
    QCoro::Task<void> loadShelf();

    QList<ChatMessage> m_messages;
    ChatSurface m_surface;
    QString m_agentID;
    QString m_teamSlug;
    OpenArtifact m_openArtifact;
    OpenAddress m_openAddress;
    ArtifactShelfService m_shelf;

    bool m_started = false;
    bool m_scanned = false;
    bool m_loadingShelf = false;
    bool m_shelfLoaded = false; // a showing's load has ended
    QList<Item> m_items;
    QList<AgentFileItem> m_serverFiles;
    QString m_typeFilter;
    Lifetime m_lifetime;
};
