#pragma once

#include "Views/Settings/AgentRecordsBody.h"

class RecordingsSettingsModel;

// The recordings page's body: the picked employee's calls, each a RecordedCallRow, with no
// caption.
class RecordingsBody : public AgentRecordsBody {
    Q_OBJECT
public:
    // Adopts the model.
    explicit RecordingsBody(RecordingsSettingsModel* model, QWidget* parent = nullptr);

    RecordingsSettingsModel& model() const { return *m_model; }

    static QString emptyTextFor(const QString& name);

protected:
    qsizetype count() const override;
    QStringList identities() const override;
    QWidget* makeRow(qsizetype index, bool divided) const override;
    bool rowShows(const QWidget* row, qsizetype index, bool divided) const override;
    QString emptyText(const QString& name) const override { return emptyTextFor(name); }

private:
    RecordingsSettingsModel* m_model;
};
