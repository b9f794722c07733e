#pragma once

#include "Models/Projects/SiteCollection.h"

#include <QList>
#include <QWidget>

#include <memory>

class SiteCollectionsModel;

// What the forms of a project's published sites collect: "WHAT THE SITE COLLECTS" over one
// row per collection (its state, the table it fills and the attribute a form carries, how many
// rows arrived and when, the table's columns) and a footnote. With no collection the card shows
// nothing at all. It owns its model and reads the list when it first comes on screen.
class SiteCollectionsCard : public QWidget {
    Q_OBJECT
public:
    explicit SiteCollectionsCard(std::unique_ptr<SiteCollectionsModel> model, QWidget* parent = nullptr);
    ~SiteCollectionsCard() override;

    SiteCollectionsModel& model() const { return *m_model; }
    // One widget per collection shown; empty while the card shows nothing.
    const QList<QWidget*>& rows() const { return m_rows; }
    // A row's texts, top to bottom, for tests.
    static QStringList texts(const QWidget* row);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sync();

    std::unique_ptr<SiteCollectionsModel> m_model;
    QWidget* m_body = nullptr;
    QWidget* m_footnote = nullptr;
    QList<SiteCollection> m_shown;
    QList<QWidget*> m_rows;
};
