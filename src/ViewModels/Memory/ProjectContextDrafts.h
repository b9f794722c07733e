#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The owner's editable copies of the project context blocks that the memory tab edits,
// "decisions_md" and "glossary_md". Each draft remembers the block text it was seeded from:
// it is touched while its text differs from that seed, from the first edit until it is
// saved or typed back to the seed. Blocks that change elsewhere (a reload, another client)
// reseed only untouched drafts, so a reload never replaces what the owner has not saved, and
// a save sends only the touched drafts, so it never overwrites a block the owner left alone.
class ProjectContextDrafts {
public:
    static inline const QString decisions = QStringLiteral("decisions_md");
    static inline const QString glossary = QStringLiteral("glossary_md");
    // The edited blocks, in the editors' order.
    static const QStringList& names();

    // Seeds every draft from `blocks` (a missing block is the empty text).
    explicit ProjectContextDrafts(const QMap<QString, QString>& blocks = {});

    const QString& text(const QString& name) const;
    bool touched(const QString& name) const;
    bool anyTouched() const;

    // The owner's edit; whether the text changed.
    bool edit(const QString& name, const QString& text);
    // Follows the blocks as they stand now: every untouched draft takes its block's text.
    // Whether a draft's text changed.
    bool follow(const QMap<QString, QString>& blocks);
    // The touched drafts, as the blocks a save sends; empty when nothing was edited.
    QMap<QString, QString> changed() const;
    // The service stored `sent`: those texts are the drafts' new seeds. A draft edited again
    // while the save ran stays touched.
    void saved(const QMap<QString, QString>& sent);

private:
    struct Draft {
        QString seed;
        QString text;
    };
    QMap<QString, Draft> m_drafts;
};
