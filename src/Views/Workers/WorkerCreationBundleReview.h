#pragma once

#include "Models/Workers/WorkerReviewSnapshot.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

// What the worker review says will be created, read only: the worker's identity and how it
// starts, four summary tiles, and five cards (its operating contract, procedural skills,
// knowledge and sources, rules with tools and connections, core instructions), always all
// seven in that order; a card with nothing to show says so under its title. Every text is
// shown as written (Markdown included) and whole; the long documents (procedures, the
// knowledge base, the system instructions) sit in collapsed disclosures and are laid out
// only when opened. A source opens through the address opener, and only when it is an http
// or https address. Shown again, a part is made anew only when what it shows changed, so an
// open disclosure or a selection stays across edits that do not touch it.
class WorkerCreationBundleReview : public QWidget {
    Q_OBJECT
public:
    explicit WorkerCreationBundleReview(QWidget* parent = nullptr);

    // "Untitled worker" for an empty name; any other name as it is.
    static QString shownName(const QString& name);

    void present(const QString& name, const WorkerReviewSnapshot& review);

    // The seven parts, in order: the identity card, the tiles and the five cards.
    QList<QWidget*> parts() const;
    // How many times each part was made (for the checks that a repeat makes nothing).
    QList<int> builds() const { return m_builds; }

private:
    struct Part {
        QWidget* holder = nullptr; // the frame the content goes in
        QVBoxLayout* column = nullptr;
        QWidget* content = nullptr;
    };
    void replace(int index, QWidget* content);

    QList<Part> m_parts;
    QList<int> m_builds;
    std::optional<QString> m_name;
    std::optional<WorkerReviewSnapshot> m_review;
};
