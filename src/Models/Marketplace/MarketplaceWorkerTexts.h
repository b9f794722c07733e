#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The display texts of a ready-made employee, made from its storefront record once when the
// record is read (MarketplaceWorker). Pure functions, safe on any thread.
namespace MarketplaceWorkerTexts {

// Split at every white space character (line breaks too), empty runs dropped, joined with
// one blank.
QString normalizedWhitespace(const QString& text);

// A sector slug for people: "_" and "-" become blanks, then each word is capitalised
// ("real_estate" → "Real Estate", "e-commerce" → "E Commerce"); none for none or "".
std::optional<QString> humanizedSector(const std::optional<QString>& sectorSlug);

// A description as a role title and the rest: "Growth Marketer — finds leads" gives
// "Growth Marketer" and "Finds leads". The split is at the first dash (em or en dash, or a
// hyphen with blanks on both sides) that has 3 to 48 characters before it; a leading "Your "
// leaves the title, the rest starts with a capital. Without such a dash the title is empty
// and the rest is the whole (normalised) description.
struct Specialty {
    QString label;
    QString body;
};
Specialty splitSpecialty(const QString& description);

// One sentence of at most `cap` user-perceived characters (one more with its closing mark):
// the body's first sentence, else as many whole leading ", " clauses as fit, else the first
// clause cut after its last whole word at offset 41 or later (or mid-word) followed by "…".
// Empty for an empty body.
QString shortPitch(const QString& body, qsizetype cap = 118);

// "web_search" → "Web Search", "gmail" → "Gmail": split at white space, "-" and "_", each
// word with its first character upper-cased, joined with one blank.
QString prettifiedTool(const QString& text);

// A number made from the name (from the id when the name is empty), the same on every
// machine: djb2 with XOR over the Unicode scalars of the lower-cased key, mod 15600, plus
// 2400; 7781 when both are empty. It is a hash, not a count of anything.
int nameNumber(const QString& name, const QString& id);
// The number with "," between groups of three digits, in every locale ("3,269").
QString groupedNumber(int number);

} // namespace MarketplaceWorkerTexts
