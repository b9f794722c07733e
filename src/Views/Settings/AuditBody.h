#pragma once

#include "Views/Settings/AgentRecordsBody.h"

class AuditSettingsModel;

// The audit page's body: the picked employee's runs under the caption "N runs" (none while
// there are none), each an AuditRunRow.
class AuditBody : public AgentRecordsBody {
    Q_OBJECT
public:
    // Adopts the model.
    explicit AuditBody(AuditSettingsModel* model, QWidget* parent = nullptr);

    AuditSettingsModel& model() const { return *m_model; }

    static QString captionFor(qsizetype runs);
    static QString emptyTextFor(const QString& name);

protected:
    qsizetype count() const override;
    QStringList identities() const override;
    QWidget* makeRow(qsizetype index, bool divided) const override;
    bool rowShows(const QWidget* row, qsizetype index, bool divided) const override;
    QString emptyText(const QString& name) const override { return emptyTextFor(name); }
    std::optional<QString> caption() const override;

private:
    AuditSettingsModel* m_model;
};
