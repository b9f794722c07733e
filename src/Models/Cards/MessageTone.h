#pragma once

// The emphasis of a card; `action` asks the owner to act.
enum class MessageTone { neutral, info, success, action, error };
