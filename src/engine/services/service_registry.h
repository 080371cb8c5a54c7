#pragma once
// Platform services (audio, adverts, display, ...) by interface type. The app or a test provides
// the implementations; components ask the world's registry for the interface they need.

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace sky {

class ServiceRegistry {
 public:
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
