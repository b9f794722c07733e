#pragma once

#include "ViewModels/Memory/ProjectMemorySource.h"

class ProjectDetailModel;

// The project screen's model as the source of its Memory tab: its records, its overview's
// requests and its reloads. A child of the screen's model, so it lives exactly as long as the
// screen; a change of the tab that outlives the tab still lands in the screen.
class ProjectScreenMemory : public ProjectMemorySource {
    Q_OBJECT
public:
    // The screen's one source, made the first time it is asked for.
    static ProjectScreenMemory& forScreen(ProjectDetailModel& screen);

    QString slug() const override;
    QString projectLabel() const override;
    QString brief() const override;
    ProjectMemoryProfile profile() const override;
    const QList<ProjectFile>& files() const override;
    const QMap<QString, QString>& memoryBlocks() const override;
    const QList<ProjectNote>& notes() const override;
    const QList<ProjectKnowledgeNote>& knowledgeNotes() const override;
    const QList<ProjectKnowledgeTable>& projectTables() const override;
    bool memoryLoaded() const override;
    const Requests& requests() const override { return m_requests; }

    WorkInFlight::Hold holdWork() override;
    void replaceFiles(QList<ProjectFile> files) override;
    void replaceNotes(QList<ProjectNote> notes) override;
    void updateMemoryBlocks(const QMap<QString, QString>& saved) override;
    void endMemoryChange() override;
    QCoro::Task<void> reloadActivity() override;
    QCoro::Task<void> retryMemory() override;
    bool openAddress(const QString& name, const QString& url) override;
    void showOverview() override;

private:
    explicit ProjectScreenMemory(ProjectDetailModel& screen);

    ProjectDetailModel& m_screen;
    Requests m_requests;
};
