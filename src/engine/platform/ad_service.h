#pragma once
// Rewarded video adverts. A game initialises the service with its identifier, asks whether a
// placement is ready, and shows it with a result handler. The handler is always called later, on
// the game thread between frames (from a world pump), never inside show().

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sky {

class ObjectWorld;

enum class AdResult { failed, skipped, finished };

std::string_view ad_result_name(AdResult result);  // "failed", "skipped", "finished"
std::optional<AdResult> parse_ad_result(std::string_view name);

// The game's identifier at the advert service: adverts.game_id of the world's Settings service
// (content/settings.json, or SKYLANCE_AD_GAME_ID when set). Without a Settings service, the
// environment variable or "" (initialise then reports the missing id).
std::string advert_game_id(ObjectWorld& world);

class AdService {
 public:
  virtual ~AdService() = default;
  // May be called again (every scene that offers adverts does); later calls change nothing.
  virtual void initialize(std::string game_id, bool test_mode) = 0;
  virtual bool is_initialized() const = 0;
  virtual bool is_ready(std::string_view placement) const = 0;
  // Exactly one call of on_result follows, on a later tick. Not ready: the outcome is failed.
  virtual void show(std::string_view placement, std::function<void(AdResult)> on_result) = 0;
};

}  // namespace sky
