/*
 * Picks the symbol and decides on the detail line for an activity entry, both from the event's
 * text alone and without any state.
 */
#include "Models/Projects/ProjectEventPresentation.h"

#include <array>
#include <utility>

namespace ProjectEventPresentation {

QString symbol(QStringView kind)
{
    // The length must match the rows: a larger one would leave null pairs, and an empty kind would
    // match those instead of reaching the fallback.
    static constexpr std::array<std::pair<const char16_t*, const char16_t*>, 15> symbols{{
        {u"project_created", u"folder.badge.plus"},
        {u"project_updated", u"gearshape"},
        {u"member_added", u"person.badge.plus"},
        {u"member_hired", u"storefront"},
        {u"member_removed", u"person.badge.minus"},
        {u"material_added", u"paperclip"},
        {u"material_removed", u"trash"},
        {u"note_added", u"note.text.badge.plus"},
        {u"memory_updated", u"brain.head.profile"},
        {u"goal_created", u"scope"},
        {u"task_created", u"checklist"},
        {u"task_assigned", u"play"},
        {u"task_done", u"checkmark.circle"},
        {u"task_blocked", u"pause.circle"},
        {u"task_failed", u"xmark.octagon"},
    }};
    for (const auto& [known, name] : symbols)
        if (kind == QStringView(known))
            return QString::fromUtf16(name);
    return QStringLiteral("circle.fill");
}

bool showsDetail(const ProjectEvent& event)
{
    // With the title "Added logo.png", the detail "logo.png" is hidden but "Logo.png" is shown.
    return !event.detail.isEmpty() && !event.title.contains(event.detail);
}

} // namespace ProjectEventPresentation
