#pragma once

#include <functional>

class QWidget;
class TeamMenuViewModel;
class ToolStatusStrip;

namespace TeamToolStatusStrip {

// The strip of a team panel, kept in step with the team's model. `offerRetry` tells
// whether a failure is one that a retry can mend (a load that did not succeed);
// "Retry" calls `retry`.
ToolStatusStrip* make(TeamMenuViewModel& vm, std::function<bool()> offerRetry, std::function<void()> retry,
                      QWidget* parent = nullptr);

} // namespace TeamToolStatusStrip
