#pragma once

#include "Models/Agents/Agent.h"
#include "Models/Agents/Project.h"
#include "Models/Agents/ProjectMember.h"
#include "Models/Agents/SidebarItem.h"
#include "ViewModels/Sidebar/SidebarRules.h"

#include <QString>

#include <variant>

// Everything one entry of the sidebar's list is drawn from: what its widget shows and what
// its clicks and menus act on. Two inputs are equal when the entry's widget would be the
// same, so the list keeps an entry's widget for as long as its inputs stay equal. The
// selection is not part of them: it changes how a row is painted, not what it holds.
struct SidebarRowInputs {
    // The first load's spinner.
    struct Spinner {
        bool operator==(const Spinner&) const = default;
    };
    // A titled section's header; the whole row toggles the section.
    struct Header {
        QString sectionId;
        QString title;
        bool collapsed = false;
        bool operator==(const Header&) const = default;
    };
    // An employee, a worker or a model chat.
    struct AgentRow {
        Agent agent;
        qint64 unread = 0;
        bool modelChat = false;
        bool menusEnabled = true; // not while an agent is being deleted
        bool operator==(const AgentRow&) const = default;
    };
    struct TeamRow {
        SidebarItem::Team team;
        qint64 unread = 0;
        bool expanded = false; // its members show
        bool operator==(const TeamRow&) const = default;
    };
    struct ProjectRow {
        Project project;
        bool expanded = false; // its participants show
        bool operator==(const ProjectRow&) const = default;
    };
    // A member of an expanded team.
    struct MemberRow {
        QString teamSlug;
        Agent member;
        qint64 unread = 0;
        bool menusEnabled = true;
        bool operator==(const MemberRow&) const = default;
    };
    // A participant of an expanded project.
    struct ParticipantRow {
        QString projectSlug;
        ProjectMember member;
        bool menusEnabled = true;
        bool operator==(const ParticipantRow&) const = default;
    };
    // What stands under an expanded project whose roster is not a list.
    struct RosterNotice {
        QString projectSlug;
        SidebarRules::RosterBlock block = SidebarRules::RosterBlock::Loading;
        QString error;
        bool operator==(const RosterNotice&) const = default;
    };

    std::variant<Spinner, Header, AgentRow, TeamRow, ProjectRow, MemberRow, ParticipantRow, RosterNotice> value;

    bool operator==(const SidebarRowInputs&) const = default;
};
