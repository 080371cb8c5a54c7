#pragma once
// The platform settings of content/settings.json: advert service, audio clip catalogue and mixer,
// display modes and input names. Every key is optional; an absent key keeps its default.
//
//   {
//     "adverts": {"game_id": "...", "test_mode": false, "ready_delay": 0.5, "length": 3.0,
//                 "outcome": "finished"},
//     "audio":   {"default_clip_length": 1.0, "clips": {"a.ogg": 95.0}, "mixer": {"volume": 0}},
//     "display": {"resolutions": [{"width": 1280, "height": 720, "refresh_rate": 60}],
//                 "resolution": {"width": 1920, "height": 1080, "full_screen": false,
//                                "refresh_rate": 60},
//                 "quality_levels": ["Low", "High"], "quality_level": 1, "target_frame_rate": -1},
//     "input":   {"axes": ["Horizontal", "Vertical"], "buttons": ["Fire1"]}
//   }
//
// The environment variable SKYLANCE_AD_GAME_ID, when set and not empty, replaces adverts.game_id.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/platform/ad_service.h"
#include "engine/platform/resolution.h"

namespace sky {

class Log;

struct AdSettings {
  std::string game_id;  // the game's identifier at the advert service; no default
  bool test_mode = false;
  // Unscaled seconds from initialisation (and from the end of each advert) until the next advert
  // is ready. Negative: never ready.
  float ready_delay = 0.5f;
  float length = 3.0f;                    // unscaled seconds an advert plays before it finishes
  AdResult outcome = AdResult::finished;  // when no scripted outcome is queued
};

struct AudioSettings {
  float default_clip_length = 1.0f;                 // seconds, for clips not in `clips`
  std::map<std::string, float, std::less<>> clips;  // clip name → length in seconds
  // Exposed mixer parameters and their start values. Only these can be set.
  std::map<std::string, float, std::less<>> mixer{{"volume", 0.0f}};
};

struct DisplaySettings {
  std::vector<Resolution> resolutions{
      {960, 540, false, 60}, {1280, 720, false, 60}, {1920, 1080, false, 60}};
  Resolution resolution{1920, 1080, false, 60};
  std::vector<std::string> quality_levels{"Very Low", "Low",       "Medium",
                                          "High",     "Very High", "Ultra"};
  int quality_level = 3;
  int target_frame_rate = -1;  // frames per second; -1 is the platform default
};

struct InputSettings {
  std::vector<std::string> axes{"Horizontal", "Vertical"};
  std::vector<std::string> buttons{"Fire1"};
};

struct Settings {
  AdSettings adverts;
  AudioSettings audio;
  DisplaySettings display;
  InputSettings input;
};

// Parses settings text, comments allowed. A syntax error rejects the whole text ("...; using the
// default settings"): the result is the defaults. A bad value (wrong type, out of range) is
// reported where the value starts, an unknown key where the key stands, each as
// "key.path: ..."; only that key keeps its default. Every problem is appended to `errors` with
// `file_name` and its line and column; nothing is logged.
Settings parse_settings(std::string_view text, const std::string& file_name,
                        std::vector<ContentError>& errors);

// Reads and parses a settings file, applies the environment override, and writes each problem
// as an error line "file:line:column: ..." to `log` (a missing file too). Never fails: the defaults
// stand in.
Settings load_settings(const std::string& path, Log& log);

// SKYLANCE_AD_GAME_ID, when set and not empty, replaces adverts.game_id.
void apply_environment(Settings& settings);

}  // namespace sky
