#pragma once

#include "Models/Projects/ProjectSettingsChoices.h"

#include <QComboBox>
#include <QList>
#include <QString>

// A pop-up picker of a project's Settings tab over a list of choices. A value outside the list
// (one the service stored that the app does not offer) shows no choice; picking tells the
// chosen value.
class ProjectSettingsPicker : public QComboBox {
    Q_OBJECT
public:
    explicit ProjectSettingsPicker(QList<ProjectSettingsChoice> choices, QWidget* parent = nullptr);

    void setValue(const QString& value);
    // The value shown; empty with no choice shown.
    QString value() const;
    // The row of `value`; -1 when it is not offered.
    int indexOf(const QString& value) const;

Q_SIGNALS:
    void picked(const QString& value);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
