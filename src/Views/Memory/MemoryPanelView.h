#pragma once

#include "Models/Memory/KBRow.h"
#include "Models/Memory/MemoryDocSelection.h"
#include "Models/Memory/MemoryEntryItem.h"
#include "ViewModels/Memory/MemoryPanelModel.h"
#include "Views/Memory/MemoryDocSheet.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ActivitySpinner;
class KnowledgeBaseTab;
class KnowledgeGraphSection;
class MemoriesTab;
class MemorySectionStack;
class MemoryTabRow;
class MemoryPillButton;
class NotificationHub;
class QLabel;
class QScrollArea;

// What one employee knows, in one panel: the row of tab pills, the selected tab's section
// in a scroll area (only a spinner until the first load ends; later loads keep the section
// on screen), and the model's error line under it. It loads each time it comes on screen.
// Nothing is removed without a confirmation: a forgotten fact or removed source waits
// in the panel, the confirmation asks (a destructive button and Cancel), and only the
// destructive button starts the model's operation; any other way out clears the pending
// item and calls nothing. Confirmed operations run to their end when the panel closes
// meanwhile. A document opens in the document sheet, one at a time. The host gives the
// panel its size and frame.
class MemoryPanelView : public QWidget {
    Q_OBJECT
public:
    // Asks `title` with a destructive button labelled `destructive` and Cancel; whether the
    // destructive button was chosen. Tests stand in for the message box.
    using Confirm = std::function<bool(QWidget* parent, const QString& title, const QString& destructive)>;

    MemoryPanelView(std::shared_ptr<MemoryPanelModel> model, NotificationHub* hub, QUrl serviceBase,
                    QWidget* parent = nullptr);
    ~MemoryPanelView() override;

    MemoryPanelModel& model() const { return *m_model; }
    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }
    // Tells the user of a failure in a message box. Tests stand in for it.
    using Notify = std::function<void(QWidget* parent, const QString& text)>;
    void setNotify(Notify notify) { m_notify = std::move(notify); }
    // Tests stand in for the save dialog.
    void setLocationChooser(MemoryDocSheet::ChooseLocation choose) { m_choose = std::move(choose); }

    // What the sections call.
    void askForget(const MemoryEntryItem& item);
    void askRemove(const KBRow& row);
    void openDocument(const MemoryDocSelection& selection);
    // Saves `text` where the user chooses in the save dialog, proposing `name`: nothing for a
    // cancelled dialog; a failed write leaves nothing under the chosen name and says why.
    void saveTextFile(const QString& name, const QString& text);

    const std::optional<MemoryEntryItem>& pendingForget() const { return m_pendingForget; }
    const std::optional<KBRow>& pendingRemove() const { return m_pendingRemove; }
    MemoryDocSheet* docSheet() const { return m_docSheet; }
    QList<MemoryPillButton*> tabPills() const;
    KnowledgeBaseTab* knowledgeBaseTab() const { return m_kb; }
    MemoriesTab* memoriesTab() const { return m_memories; }
    KnowledgeGraphSection* graphSection() const { return m_graph; }
    ActivitySpinner* spinner() const { return m_spinner; }
    QLabel* errorLine() const { return m_error; }
    QWidget* shownSection() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sync();

    std::shared_ptr<MemoryPanelModel> m_model;
    NotificationHub* m_hub;
    Confirm m_confirm;
    Notify m_notify;
    MemoryDocSheet::ChooseLocation m_choose;
    std::optional<MemoryEntryItem> m_pendingForget;
    std::optional<KBRow> m_pendingRemove;
    QPointer<MemoryDocSheet> m_docSheet;
    MemoryTabRow* m_tabs = nullptr;
    MemorySectionStack* m_sections = nullptr;
    ActivitySpinner* m_spinner = nullptr;
    QWidget* m_loading = nullptr;
    KnowledgeBaseTab* m_kb = nullptr;
    MemoriesTab* m_memories = nullptr;
    KnowledgeGraphSection* m_graph = nullptr;
    QLabel* m_error = nullptr;
};
