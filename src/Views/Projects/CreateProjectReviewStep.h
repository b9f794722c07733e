#pragma once

#include <QList>
#include <QUrl>
#include <QWidget>

class ComposerField;
class CreateProjectReviewSection;
class CreateProjectViewModel;
class ProjectFileDropZone;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The third step of the new-project wizard: the name with the address it makes, the five
// sections of the drafted profile, and the materials (the website note, more links one per
// line, and files through the drop zone). Everything typed is the wizard's at once; the
// step sends nothing itself. Return in an editor breaks the line.
class CreateProjectReviewStep : public QWidget {
    Q_OBJECT
public:
    struct Section {
        QString key;
        QString title;
        QString placeholder;
    };
    // The five sections, in the order shown.
    static const QList<Section>& sections();

    // The address the name makes, or how to get one.
    static QString addressHint(const QString& label);

    explicit CreateProjectReviewStep(CreateProjectViewModel& wizard, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return m_name; }
    QString shownAddressHint() const;
    const QList<CreateProjectReviewSection*>& sectionCards() const { return m_sections; }
    CreateProjectReviewSection* sectionCard(const QString& key) const;
    ComposerField* linksEditor() const { return m_links; }
    ProjectFileDropZone* dropZone() const { return m_dropZone; }
    bool showsWebsiteNote() const;
    // The names of the selected files, in order, and their remove buttons.
    const QStringList& fileNames() const { return m_fileNames; }
    const QList<QAbstractButton*>& removeButtons() const { return m_removeButtons; }

private:
    QWidget* nameBlock();
    QWidget* materialsCard();
    void syncFiles();

    CreateProjectViewModel& m_wizard;
    QLineEdit* m_name = nullptr;
    QLabel* m_hint = nullptr;
    QList<CreateProjectReviewSection*> m_sections;
    QWidget* m_websiteNote = nullptr;
    ComposerField* m_links = nullptr;
    ProjectFileDropZone* m_dropZone = nullptr;
    QWidget* m_fileList = nullptr;
    QVBoxLayout* m_fileRows = nullptr;
    QStringList m_fileNames;
    QList<QAbstractButton*> m_removeButtons;
};
