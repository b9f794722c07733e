#pragma once

// A button a card offers: open its destination or artifact, approve, reject.
enum class PresentationAction { open, approve, reject };
