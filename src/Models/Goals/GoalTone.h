#pragma once

// The colour a goal text or mark is drawn in, named after the theme token the views give
// it, so that the rules choosing a colour stay out of the views.
enum class GoalTone { primary, secondary, faint, accent, success, warning, danger };
