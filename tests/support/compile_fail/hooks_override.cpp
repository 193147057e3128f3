// Must not compile: frame hooks are read off the component's type, so there
// is no mask to declare (and none that could miss a hook).
#include "engine/core/object.h"

class Mover : public eng::Component {
 public:
  void Update() override {}
  unsigned hooks() const override { return 0; }
};
