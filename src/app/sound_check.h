#pragma once
// `skylance validate`'s check of the sounds: every clip a content file names (an AudioManager
// cue's "clip", an AudioSource's "clip") must be one a sound recipe makes, since the game ships
// no recordings. Each clip without one is an error at the clip's place, naming the cue.

#include <filesystem>
#include <vector>

#include "engine/content/content_error.h"

namespace skylance_app {

// Checks every .json file under the folder's scenes/ and templates/; files that cannot be read
// or parsed are left to the content check, which reports them.
void check_sound_clips(const std::filesystem::path& content_dir,
                       std::vector<sky::ContentError>& errors);

}  // namespace skylance_app
