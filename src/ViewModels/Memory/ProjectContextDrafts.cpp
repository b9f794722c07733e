/*
 * Keeps a seed and a text per name and derives the rest by comparing them. The constructor fills
 * the map and no later call adds or removes a key, so an unknown name reads as empty, untouched
 * and not editable. `edit` changes only the text, `saved` only the seed, and `follow` both or the
 * seed alone.
 */
#include "ViewModels/Memory/ProjectContextDrafts.h"

const QStringList& ProjectContextDrafts::names()
{
    static const QStringList all{decisions, glossary};
    return all;
}

ProjectContextDrafts::ProjectContextDrafts(const QMap<QString, QString>& blocks)
{
    for (const QString& name : names()) {
        const QString text = blocks.value(name);
        m_drafts.insert(name, Draft{text, text});
    }
}

const QString& ProjectContextDrafts::text(const QString& name) const
{
    static const QString none;
    const auto it = m_drafts.constFind(name);
    return it == m_drafts.cend() ? none : it->text;
}

bool ProjectContextDrafts::touched(const QString& name) const
{
    const auto it = m_drafts.constFind(name);
    return it != m_drafts.cend() && it->text != it->seed;
}

bool ProjectContextDrafts::anyTouched() const
{
    for (const QString& name : names())
        if (touched(name))
            return true;
    return false;
}

bool ProjectContextDrafts::edit(const QString& name, const QString& text)
{
    const auto it = m_drafts.find(name);
    if (it == m_drafts.end() || it->text == text)
        return false;
    it->text = text;
    return true;
}

bool ProjectContextDrafts::follow(const QMap<QString, QString>& blocks)
{
    bool moved = false;
    for (auto it = m_drafts.begin(); it != m_drafts.end(); ++it) {
        const QString block = blocks.value(it.key());
        // With seed "a" and text "ab", a block "c" changes nothing, while a block "ab" becomes the
        // seed. A missing block must not count as stored, or a draft the owner emptied would lose
        // its edit.
        if (it->text != it->seed) {
            // Stored since (by a save whose tab has gone, or elsewhere): no longer an edit.
            if (blocks.contains(it.key()) && block == it->text)
                it->seed = block;
            continue;
        }
        moved = moved || it->text != block;
        it->seed = block;
        it->text = block;
    }
    return moved;
}

QMap<QString, QString> ProjectContextDrafts::changed() const
{
    QMap<QString, QString> out;
    for (auto it = m_drafts.cbegin(); it != m_drafts.cend(); ++it)
        if (it->text != it->seed)
            out.insert(it.key(), it->text);
    return out;
}

void ProjectContextDrafts::saved(const QMap<QString, QString>& sent)
{
    // If "a" was sent and the text is "ab" by now, the seed becomes "a" and `changed` still
    // returns "ab".
    for (auto it = sent.cbegin(); it != sent.cend(); ++it)
        if (const auto draft = m_drafts.find(it.key()); draft != m_drafts.end())
            draft->seed = it.value();
}
