#pragma once
// DeepLink: reports the link the app was opened with, once per distinct link, as the tracking
// event "deeplink" with the parameter ("link", uri), and remembers it in SaveData.DeepLinkUri
// (also across runs). A component of the first scene, kept across scene loads; at start it
// registers its object's name with the deep-link plug-in, which later calls ReceiveURI by that
// name on the main thread.
//
// An empty link, the remembered one, or one the plug-in would refuse (over 2048 bytes, control
// characters) changes nothing. A missing event name or token is logged; the link is stored all
// the same.

#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace Quarto {

class DeepLink : public engine::Behaviour {
 public:
  void Awake() override;
  void Start() override;
  void ReceiveURI(const std::string& uri);

  static void Describe(engine::FieldList<DeepLink>& f) { f.Method("ReceiveURI", &DeepLink::ReceiveURI); }
};

}  // namespace Quarto
