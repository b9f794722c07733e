#pragma once

#include <QHash>
#include <QString>

// Web-facing identifiers of new employees and teams: the slug of a team label and the
// address of a generated avatar.
namespace GroupSlug {

// The host of the avatar image service; the address is "https://" + host + the path.
inline const QString avatarServiceHost = QStringLiteral("api.dicebear.com");

// One lower-case Cyrillic letter to its Latin spelling: the Russian alphabet and four
// Ukrainian letters; "ъ" and "ь" map to nothing.
const QHash<QString, QString>& cyrillicTranslit();

// The slug of a text: trimmed and lower-cased, every character from "a" to "z" or "0"
// to "9" kept, every run of other characters one "-", no "-" at either end. Characters
// are whole user-perceived characters compared in canonical order, so "é" is a
// separator while a letter with a combining mark of no precomposed form is kept whole.
// Possibly empty.
QString rawSlug(const QString& text);

// The transliterating slug of a label: its raw slug, or when that is empty, the raw slug
// of the label with its Cyrillic letters spelt in Latin ("Отдел продаж" →
// "otdel-prodazh"). A label with any Latin letter or digit is not transliterated: its
// Cyrillic words drop out ("Команда Alpha 2" → "alpha-2"). Possibly empty: the wizard
// refuses a team label without one. A team's address is not this slug but the one the
// service and the directory give its label (GroupSlug::teamSlug, GroupSlugTeams.h).
QString slugify(const QString& label);

// The generated avatar of a seed (an employee's name, a member's handle without "@"):
// https://<host>/9.x/notionists/svg?seed=<seed>&backgroundColor=ede9fe, the seed's
// UTF-8 bytes percent-encoded except letters, digits and "-._~".
QString dicebearURL(const QString& seed);

} // namespace GroupSlug
