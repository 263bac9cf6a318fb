// Fields of the tutor's record that only this subsystem uses.
#pragma once

namespace kavelo {

struct LessonState {};

}  // namespace kavelo
