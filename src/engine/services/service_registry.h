#pragma once
// The world's platform services (audio, adverts, display, input, settings), each found by the
// interface type it implements. Whoever runs the world installs them once, before the first
// tick: the headless runner and tests through provide_headless_services
// (engine/platform/headless_services.h), the windowed front-end with its own implementations.
// Game code only asks:
//
//   if (auto* ads = world().services().find<sky::AdService>()) ads->show("rewardedVideo", ...);
//   if (auto* input = world().services().find<sky::Input>()) speed = input->axis("Horizontal");
//
// A service lives as long as the world (scene loads keep it). find() returns a pointer that is
// valid until the service is replaced; do not keep it in a component across ticks.
// Interfaces: AudioService (engine/audio/audio_service.h), AdService, Display, Input, Settings
// (engine/platform/).

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace sky {

class ServiceRegistry {
 public:
  // Installs `impl` as the service for interface I, replacing (and destroying) any earlier one.
  // Returns the implementation, for the caller to script and inspect.
  template <class I, class Impl>
  Impl& provide(std::unique_ptr<Impl> impl) {
    Impl& ref = *impl;
    holders_[typeid(I)] = std::unique_ptr<Holder>(new Typed<I>(std::move(impl)));
    return ref;
  }
  // Null when nothing provides I.
  template <class I>
  I* find() const {
    auto it = holders_.find(typeid(I));
    return it == holders_.end() ? nullptr : static_cast<Typed<I>*>(it->second.get())->impl.get();
  }
  template <class I>
  bool has() const {
    return find<I>() != nullptr;
  }

 private:
  struct Holder {
    virtual ~Holder() = default;
  };
  template <class I>
  struct Typed : Holder {
    explicit Typed(std::unique_ptr<I> i) : impl(std::move(i)) {}
    std::unique_ptr<I> impl;
  };
  std::unordered_map<std::type_index, std::unique_ptr<Holder>> holders_;
};

}  // namespace sky
