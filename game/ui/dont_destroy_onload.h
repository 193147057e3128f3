// DontDestroyOnload: keep-alive marker; its object survives scene changes.
#pragma once
#include "engine/core/object.h"

class DontDestroyOnload : public eng::Component {
 public:
  void Awake() override { eng::GameObject::DontDestroyOnLoad(&gameObject()); }
};
