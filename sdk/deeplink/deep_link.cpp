/*
 * Passes links from the plug-in to the tracking log. Start gives the plug-in this object's name,
 * and ReceiveURI then filters each link, logs it as an event and stores it in the save data.
 */
#include "sdk/deeplink/deep_link.h"

#include "core/views/sdk_base.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/deeplink/adjust_event_id.h"
#include "sdk/platform/deep_link_source.h"

namespace Quarto {

void DeepLink::Awake() { engine::World::Current().DontDestroyOnLoad(GetObject().Root()); }

void DeepLink::Start() { platform::DeepLinkPlugin::start(GetObject().Name()); }

void DeepLink::ReceiveURI(const std::string& uri) {
  // This one line is written even with the logger off; its state is left as it was found.
  bool wasEnabled = engine::log::Enabled();
  engine::log::SetEnabled(true);
  engine::log::Info("收到DeepLink回调" + uri);
  engine::log::SetEnabled(wasEnabled);

  data::SaveData& save = data::SaveData::Instance();
  // Only the last link is remembered: A delivered twice gives one event, while A, B, A gives
  // three. This comparison must come before DeepLinkUri is overwritten below.
  if (uri.empty() || uri == save.DeepLinkUri) return;
  if (auto refusal = platform::DeepLinkPlugin::Refusal(uri)) {
    engine::log::Error("DeepLink: link refused (" + *refusal + ")");
    return;
  }
  auto& names = AdjustEventID::eventdic();
  auto name = names.find(AdjustEventType::deeplink);
  if (name == names.end())
    engine::log::Error("DeepLink: no event name for the deep-link event (deeplink)");
  else
    SDKBase::Instance()->LOG(name->second, {{"link", uri}});
  save.DeepLinkUri = uri;
}

ENGINE_REGISTER_COMPONENT(DeepLink);

}  // namespace Quarto
