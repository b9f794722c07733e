#pragma once

// The owner's answer to an approval card.
enum class ApprovalDecision { approve, reject };
