#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class ProjectClientRow;
class ProjectInboxTabModel;
class ProjectInquiryRow;
class QHBoxLayout;
class QVBoxLayout;
class ThemedLabel;

// A project's Inbox tab, on the model kept with the project's screen: while a load runs a
// spinner in place of both cards, otherwise the "Inbound" card (its chips, the inquiries or
// the empty text) over the "Clients" card (the stage chips, the clients or the empty text);
// under them the error line of a failed status change. Loads both lists each time it comes on
// screen.
class ProjectInboxTab : public QWidget {
    Q_OBJECT
public:
    explicit ProjectInboxTab(ProjectInboxTabModel* model, QWidget* parent = nullptr);
    ~ProjectInboxTab() override;

    ProjectInboxTabModel* model() const;
    bool showsSpinner() const;
    QWidget* inquiriesCard() const { return m_inquiriesCard; }
    QWidget* clientsCard() const { return m_clientsCard; }
    const QList<ProjectInquiryRow*>& inquiryRows() const { return m_inquiryRows; }
    const QList<ProjectClientRow*>& clientRows() const { return m_clientRows; }
    ProjectInquiryRow* inquiryRow(const QString& id) const;
    ProjectClientRow* clientRow(const QString& id) const;
    // The chips as shown: "7 received", "2 new" …
    QStringList inquiryChipTexts() const;
    QStringList stageChipTexts() const;
    ThemedLabel* errorLine() const { return m_error; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuild();
    void follow();

    QPointer<ProjectInboxTabModel> m_model;
    QWidget* m_spinner = nullptr;
    QWidget* m_cards = nullptr;
    QWidget* m_inquiriesCard = nullptr;
    QWidget* m_clientsCard = nullptr;
    QVBoxLayout* m_inquiriesColumn = nullptr;
    QVBoxLayout* m_clientsColumn = nullptr;
    QWidget* m_inquiriesContent = nullptr;
    QWidget* m_clientsContent = nullptr;
    QStringList m_inquiryChips;
    QStringList m_stageChips;
    QList<ProjectInquiryRow*> m_inquiryRows;
    QList<ProjectClientRow*> m_clientRows;
    ThemedLabel* m_error = nullptr;
    bool m_shown = false;
};
