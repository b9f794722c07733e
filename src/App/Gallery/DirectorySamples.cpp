/*
 * Turns three fixed JSON texts into the app's own model types through their fromJson functions,
 * the path a server reply would take, and fills a sidebar view model with the results. The texts
 * lean on each other: roster members repeat agent ids, and the keys of the roster map are project
 * slugs. Keep ids and slugs in step when editing one of them. The view model and its client are
 * created under the caller's owner, so they live as long as it does.
 */
#include "DirectorySamples.h"

#include "Net/Http/APIClient.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <QDir>
#include <QJsonDocument>

namespace {

// Unread counts are keyed by agent id, but orchestratorUnread by the lower-case "growth", where
// the agents' agent_group says "Growth". Ada's id is also looked up by the delete confirmation in
// DialogGallery.cpp, which needs this row to exist.
const char* agentsJson = R"({
  "agents": [
    {"id": "a-growth-lead", "name": "Growth Lead", "agent_type": "employee", "is_orchestrator": true,
     "status": "active", "agent_group": "Growth"},
    {"id": "a-nora", "name": "nora-growth", "agent_type": "employee", "is_employer": true, "status": "active",
     "agent_group": "Growth"},
    {"id": "a-leo", "name": "leo-growth", "agent_type": "employee", "status": "active", "agent_group": "Growth"},
    {"id": "a-content-lead", "name": "Content Lead", "agent_type": "employee", "is_orchestrator": true,
     "status": "active", "agent_group": "Content"},
    {"id": "a-vera", "name": "vera-content", "agent_type": "employee", "status": "active", "agent_group": "Content"},
    {"id": "a-otto", "name": "otto-content", "agent_type": "employee", "status": "active", "agent_group": "Content"},
    {"id": "2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27", "name": "Ada", "agent_type": "employee", "status": "active"},
    {"id": "b8d1f4a2-6e3c-4c07-9b5a-3a2e7f1c9d84", "name": "Milo", "agent_type": "employee", "status": "active"},
    {"id": "a-sana", "name": "Sana", "agent_type": "employee", "status": "active"},
    {"id": "a-invoice", "name": "invoice-digest", "agent_type": "worker", "status": "active"},
    {"id": "a-leads", "name": "lead-scraper", "agent_type": "worker", "status": "active"},
    {"id": "a-chat-1", "name": "Quick questions", "agent_type": "employee", "preset_kind": "model_chat",
     "status": "active"},
    {"id": "a-chat-2", "name": "Pricing ideas for the mug series", "agent_type": "employee",
     "preset_kind": "model_chat", "status": "active"}
  ],
  "unread": {"a-nora": 2, "2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27": 1, "a-chat-1": 3},
  "orchestratorUnread": {"growth": 3}
})";

const char* projectsJson = R"([
  {"id": "prj_1", "slug": "ceramics-webshop", "label": "Ceramics webshop", "brief": "", "status": "active",
   "members_count": 2},
  {"id": "prj_2", "slug": "spring-trade-fair", "label": "Spring trade fair", "brief": "", "status": "active",
   "members_count": 0},
  {"id": "prj_3", "slug": "wholesale-partners", "label": "Wholesale partners", "brief": "", "status": "active"}
])";

// The member_kind names the object that carries the details, "team" or "agent". A team is one row
// however many people it has, so these two rows match the members_count of 2 on the ceramics
// project, though they name three employees.
const char* rosterJson = R"([
  {"id": "pm_team", "member_kind": "team", "note": "",
   "team": {"slug": "content", "label": "Content",
            "members": [{"id": "a-vera", "name": "vera-content"}, {"id": "a-otto", "name": "otto-content"}]}},
  {"id": "pm_agent", "member_kind": "agent", "note": "", "agent": {"id": "b8d1f4a2-6e3c-4c07-9b5a-3a2e7f1c9d84", "name": "Milo"}}
])";

} // namespace

namespace DirectorySamples {

AgentsListResponse agents()
{
    // A syntax slip in the text raises no error here: fromJson then gives a null document, whose
    // object() is empty.
    return AgentsListResponse::fromJson(QJsonDocument::fromJson(agentsJson).object());
}

QList<Project> projects()
{
    QList<Project> out;
    for (const QJsonValue& v : QJsonDocument::fromJson(projectsJson).array())
        out.append(Project::fromJson(v));
    return out;
}

QMap<QString, QList<ProjectMember>> rosters()
{
    QMap<QString, QList<ProjectMember>> out;
    QList<ProjectMember> members;
    for (const QJsonValue& v : QJsonDocument::fromJson(rosterJson).array())
        members.append(ProjectMember::fromJson(v));
    out.insert(QStringLiteral("ceramics-webshop"), members);
    // Present with an empty list, in line with its members_count of 0. The third project,
    // wholesale-partners, has neither a count nor an entry here, so directory() sets no roster for
    // it.
    out.insert(QStringLiteral("spring-trade-fair"), {});
    return out;
}

AgentListViewModel* directory(QObject* owner)
{
    auto* api = new APIClient(QUrl(QStringLiteral("http://127.0.0.1:9")),
                              QDir::temp().filePath(QStringLiteral("orvane-gallery-cookies")), owner);
    auto* vm = new AgentListViewModel(DirectoryWiring::sidebarServices(*api), owner);
    for (const Project& p : projects())
        vm->directory().setProject(p);
    // Kept in a local because rosters() builds a new map on each call, and cbegin() and cend()
    // must come from the same one.
    const auto byProject = rosters();
    for (auto it = byProject.cbegin(); it != byProject.cend(); ++it)
        vm->directory().setProjectRoster(it.key(), it.value());
    vm->directory().applyPrefetched(agents());
    return vm;
}

} // namespace DirectorySamples
