#pragma once

#include "Models/Projects/SiteCollection.h"
#include "ViewModels/Foundation/RemoteSection.h"
#include "ViewModels/Projects/ProjectReads.h"

#include <QCoroTask>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QTimeZone>

// What the forms of a project's published sites collect, read once per showing of its card:
// the first appearance reads the list and later ones read nothing. A refused read leaves the
// card empty, and that counts as read; a read cut short because the card went counts as
// nothing, so the next appearance reads again. Main thread only.
class SiteCollectionsModel : public QObject {
    Q_OBJECT
public:
    static inline const QString headingText = QStringLiteral("WHAT THE SITE COLLECTS");

    SiteCollectionsModel(QString slug, ProjectReads::Read<QList<SiteCollection>> read, QObject* parent = nullptr);
    ~SiteCollectionsModel() override;

    const QString& slug() const { return m_slug; }
    const QList<SiteCollection>& collections() const;
    // The read ended, with the list or a failure.
    bool loaded() const { return m_collections.loaded() || m_collections.failed(); }

    // The card came on screen: reads the list unless it is read.
    void appear();
    // The card left the screen: a read on its way is dropped.
    void disappear();

    // The row's second line: how many submissions arrived, where they land, the last day one
    // came ("d MMM").
    static QString detailLine(const SiteCollection& collection, const QLocale& locale = QLocale(),
                              const QTimeZone& zone = QTimeZone::systemTimeZone());
    // The columns, by name, joined with " · "; empty for none.
    static QString columnsLine(const SiteCollection& collection);

Q_SIGNALS:
    void changed();

private:
    using Section = RemoteSection<QList<SiteCollection>>;

    const QString m_slug;
    const ProjectReads::Read<QList<SiteCollection>> m_read;
    Section m_collections{QStringLiteral("site collections"), [this] { Q_EMIT changed(); }, {},
                          Section::OnRefusal::Clear};
};
