#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QString>

#include <optional>

// One step of a generated worker's playbook as the review shows it. Made from the
// draft's playbook (AgentDraft::displaySteps), never read from the service.
struct DraftStep {
    int index = 0;                 // position in the playbook from 1; also the step's identity
    QString type;                  // "llm", "tool", "browse", any other text; "step" when none is named
    std::optional<QString> name;
    std::optional<QString> detail; // the prompt, the tool or the address, by type

    // The step made from one playbook element at `index`: the object's "type" when it
    // is a text (else "step"), its "name" when a text, and the detail of the exact type
    // ("llm": "prompt"; "tool": "tool_id"; "browse": "url", else "service_slug"), where
    // a value that is not a text counts as missing. An element that is not an object
    // gives a bare "step".
    static DraftStep fromPlaybookElement(int index, const JSONValue& element);

    // "LLM", "Tool", "Browse" for those exact types; any other type with the first
    // letter of each word (words split at white space) upper-cased and the rest
    // lower-cased ("step" → "Step", "LLM" → "Llm").
    QString typeLabel() const;

    bool operator==(const DraftStep&) const = default;
};
