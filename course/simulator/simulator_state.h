// Fields of the tutor's record that only this subsystem uses.
#pragma once

namespace kavelo {

struct SimulatorState {
  int PromptRow = 0;  // the left pane's prompt row; DrawSplitScreen sets it to 1
};

}  // namespace kavelo
