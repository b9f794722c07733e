#pragma once

// The route groups of the stand-in service, one file each. StandInService::install
// registers them all; a new group is a new file with one function here.

#include <memory>

class LocalServer;
struct StandInState;

// Each group keeps the state alive for as long as its handlers (and open streams) run.
using StandInStatePtr = std::shared_ptr<StandInState>;

// "api/v2/auth/login", "signup", "me", "logout".
void installAuthRoutes(LocalServer& server, const StandInStatePtr& state);
// "api/v2/custom-agents" (the directory) and "api/v2/custom-agents/<id>" (one employee).
void installAgentRoutes(LocalServer& server, const StandInStatePtr& state);
// "api/v2/custom-agents/<id>/chat/stream": the employee chat's event stream.
void installChatStreamRoutes(LocalServer& server, const StandInStatePtr& state);
// A worker's runs ("api/v2/custom-agents/<id>/run", "api/v2/workflow-runs",
// "api/v2/workflow-runs/<id>/cancel").
void installSidebarRoutes(LocalServer& server, const StandInStatePtr& state);
// "api/v2/workflow-marketplace" (its pages), "api/v2/workflow-marketplace/<id>/install" and
// "api/v2/custom-agents/<id>/workflow-marketplace" (whether a worker is offered).
void installWorkflowMarketplaceRoutes(LocalServer& server, const StandInStatePtr& state);
// A saved worker's check and schedule ("api/v2/custom-agents/<id>/dry-run", ".../deploy").
void installWorkerRoutes(LocalServer& server, const StandInStatePtr& state);
// The storefront of ready-made employees ("api/v2/marketplace", "api/v2/marketplace/<id>"),
// hiring one ("api/v2/custom-agents/<id>/clone") and the service logos it shows
// (StandInMarketplaceRoutes.cpp names every route).
void installMarketplaceRoutes(LocalServer& server, const StandInStatePtr& state);
// "api/v2/orchestrator-chat/<slug>" (a team's chat, its read marking) and
// "api/v2/teams/<slug>" (settings, usage, hiring a teammate from a brief, member actions).
void installTeamRoutes(LocalServer& server, const StandInStatePtr& state);
// Workspace notes and tables ("api/v2/notes/<id>", "api/v2/tables/<id>[/rows]") and the
// files behind the seeded artifacts ("/artifacts/<name>").
void installArtifactRoutes(LocalServer& server, const StandInStatePtr& state);
// An employee's cloud computer: GET "api/v2/user/computer" and ".../history" (queries
// "agent_id" and "workspace_scope"="agent", 400 otherwise; 30 visited pages, one id a number,
// one missing, one page without "url"), POST "api/v2/user/computer" with "action"
// "set-provider" (400 with an "error" for an unknown engine) or "open" (a web "start_url",
// else 400; the session's viewer address on the stand-in, which reports the start page's host
// as signed in, a session id, expiry 15 minutes ahead); 401 signed out. "/live/vnc.html" is
// the viewer page; "/live/<session>/vnc.html" the seeded sessions' viewer, which posts the
// viewer's window messages as its query asks, and "/live/forged.html" a page of another
// origin that posts forged ones. The seeded vera-content is browsing: her first five state
// reads report two live sessions of hers (the second expiring later), the reads after none.
void installComputerRoutes(LocalServer& server, const StandInStatePtr& state);
// Documents at "/storage/<name>": proposal.docx, contacts.csv, brief.pdf, moodboard.png,
// at-limit.docx (26,214,400 bytes) and past-limit.docx (26,214,401 bytes).
void installStorageRoutes(LocalServer& server, const StandInStatePtr& state);
// The web of the side panel's browser: "/" (the service's page, setting a cookie "varnel_web"),
// "/web/first.html" (links, one to a new window, one to a download), "second", "third",
// "title" (its title changes), "slow" (held back 4 s), "/web/report.bin", the web search
// "/search?q=" and a stored site "/storage/site/index.html" with "about.html", served as
// octet streams.
void installBrowserRoutes(LocalServer& server, const StandInStatePtr& state);
// One employee's memory: notes, tables, skills, memory profile, goal runs and shelf removals
// (StandInMemoryRoutes.cpp names every route).
void installMemoryRoutes(LocalServer& server, const StandInStatePtr& state);
// The owner's site domains ("api/v2/user/site-domains[/<id>[/hostnames]]") and their host
// names ("api/v2/user/site-hostnames/<id>"), and the sending e-mail domains
// ("api/v2/user/email-domains[/<id>]").
void installDomainRoutes(LocalServer& server, const StandInStatePtr& state);
// An employee's mailbox: GET "api/v2/user/email-inbox" ("agent_id"; "direction" all, in or
// out; "limit" 1 to 100; "before_id"; else 400) with "items", "next_before_id" and
// "unread_total", and POST "api/v2/user/email-inbox?action=read" with {"message_ids": [...]}
// (400 unless a list of whole numbers); 401 signed out, 404 for another's employee.
void installMailRoutes(LocalServer& server, const StandInStatePtr& state);
// A project's strategy: GET and POST "api/v2/projects/<slug>/strategy" (StandInStrategyRoutes.cpp).
void installStrategyRoutes(LocalServer& server, const StandInStatePtr& state);
// A project's metrics: "api/v2/projects/<slug>/metrics" and below (StandInMetricsRoutes.cpp).
void installMetricsRoutes(LocalServer& server, const StandInStatePtr& state);
// The account's money: its wallet ("api/v2/user/wallet"), the pages of its charge history
// ("api/v2/user/transactions") and the dashboard of what its employees brought in
// ("api/v2/economics/dashboard").
void installBillingRoutes(LocalServer& server, const StandInStatePtr& state);
// An employee's spend and schedule: GET "api/v2/user/llm-usage" ("period" "7d" or "30d" and
// "agent_id", else 400), "api/v2/scheduled-tasks" ("date" as yyyy-MM-dd and "agent_id", else
// 400) and "api/v2/calendar-busy" ("agent_id", RFC 3339 "from" and "to", else 400); 401 signed
// out (StandInScheduleRoutes.cpp describes the seeded week).
void installScheduleRoutes(LocalServer& server, const StandInStatePtr& state);
// The contact books: an employee's ("api/v2/custom-agents/<id>/contacts" with its list,
// "/<contact>" read, change and archive, "/import", "/import/undo") and a project's
// ("api/v2/projects/<slug>/contacts" with its list, "/import", "/import/undo" and "/assign");
// 401 signed out, 404 for an unknown contact (StandInContactRoutes.cpp describes the seeds).
void installContactRoutes(LocalServer& server, const StandInStatePtr& state);
// A project's inbox: GET "api/v2/projects/<slug>/inquiries" ({"inquiries", "new_count",
// "counts"}) and ".../clients" ({"contacts", "counts"} per stage), PATCH ".../inquiries/<id>"
// {"status"} (409 "inquiry_closed" for an archived one) and ".../clients/<id>" {"stage"}; 401
// signed out, 404 for an unknown project, inquiry or client (StandInInboxRoutes.cpp describes
// the seeds).
void installInboxRoutes(LocalServer& server, const StandInStatePtr& state);
// An employee's channels: GET "api/v2/custom-agents/<id>/channels", DELETE ".../channels/<id>",
// POST "api/v2/user/email-channels" (409 "That address is taken") and the six telephony
// providers' "api/v2/user/<provider>-channels" (400 naming a missing required field or a value
// that is not a text, 422 for a credential holding "invalid"); 401 signed out, 404 for another
// account's employee (StandInChannelRoutes.cpp describes the seeds).
void installChannelRoutes(LocalServer& server, const StandInStatePtr& state);
