#pragma once

#include "Views/Projects/CreateProjectSurface.h"

class ComposerField;
class CreateProjectViewModel;
class QWidget;

// One of the five sections of the drafted profile on the review step: its title, the
// "Needs your input" marker while the service asked for it or the text is blank, and the
// editor of the section's text. An edit is the owner's: the section no longer needs input,
// so the marker then stays only while the text is blank.
class CreateProjectReviewSection : public CreateProjectSurface {
    Q_OBJECT
public:
    CreateProjectReviewSection(CreateProjectViewModel& wizard, const QString& key, const QString& title,
                               const QString& placeholder, QWidget* parent = nullptr);

    const QString& key() const { return m_key; }
    bool showsMarker() const;
    ComposerField* editor() const { return m_editor; }

    // Whether a section shows the marker: the service asked for it, or its text is blank.
    static bool needsMarker(const CreateProjectViewModel& wizard, const QString& key);

private:
    void sync();

    CreateProjectViewModel& m_wizard;
    QString m_key;
    QWidget* m_marker = nullptr;
    ComposerField* m_editor = nullptr;
};
