/*
 * Holds two complete scenes as JSON text and writes either one to disk, so that a test can hand
 * over a file path as it would for a real scene. Each writer creates the directory, replaces a
 * file of a fixed name and returns its path; nothing is kept in memory between calls. The two file
 * names differ, so both scenes can sit in one directory, while writing the same scene there again
 * overwrites it. Objects refer to each other by path, as the play button does with
 * "/Canvas/Status", so renaming or moving one means changing its targets too.
 */
#pragma once
// Small scenes for the front-end's tests. One like a mission in flight: a camera tagged
// "MainCamera" above a scrolling ocean, a ship of three shapes, an enemy, a burst, and a HUD
// with a score label in the top-left corner, a health bar in the top-right and a rich-text banner.

#include <filesystem>
#include <fstream>
#include <string>

namespace render_test {

// A raw string, so the JSON needs no escapes, but the text must not contain a closing parenthesis
// followed by a double quote, which would end it. The ocean quad is turned 90 degrees to lie flat,
// and its texture repeats every 600 / 20 = 30 units. Wing and canopy are placed relative to the
// ship, which puts the canopy at (0, 4.5, 6.6). The score's anchor and pivot are both the top-left
// corner, so [40, -30] leaves 40 units to its left and 30 above it. The burst loops, so it does
// not run out after its 2 s.
inline constexpr const char* kFlightScene = R"({
  "objects": [
    { "name": "Camera", "tag": "MainCamera", "position": [0, 9, -14], "rotation": [22, 0, 0],
      "components": [ { "type": "CameraShaker" } ] },
    { "name": "Ocean", "position": [0, 0, 150], "rotation": [90, 0, 0], "scale": [600, 600, 1],
      "components": [
        { "type": "MeshFilter", "mesh": "quad" },
        { "type": "Renderer", "material": { "main_texture": "ocean", "colour": [0.1, 0.38, 0.62, 1],
                                            "main_texture_scale": [20, 20] } },
        { "type": "OceanScroller", "offsetSpeed": 0.5 } ] },
    { "name": "Ship", "position": [0, 4, 6],
      "components": [ { "type": "Visual", "shape": "box", "size": [3, 0.6, 4],
                        "colour": [0.85, 0.85, 0.9, 1] } ],
      "children": [
        { "name": "Wing", "components": [ { "type": "Visual", "shape": "box", "size": [8, 0.2, 1.6],
                                            "colour": [0.9, 0.3, 0.2, 1] } ] },
        { "name": "Canopy", "position": [0, 0.5, 0.6],
          "components": [ { "type": "Visual", "shape": "capsule", "size": [1, 0.8, 1.8],
                            "colour": [0.2, 0.6, 0.9, 1] } ] } ] },
    { "name": "Enemy", "position": [-6, 5, 30],
      "components": [ { "type": "Visual", "shape": "sphere", "size": [3, 3, 3],
                        "colour": [0.3, 0.8, 0.3, 1] } ] },
    { "name": "Blast", "position": [6, 5, 25],
      "components": [ { "type": "ParticleEffect", "duration": 2, "loop": true } ] },
    { "name": "Canvas",
      "components": [ { "type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1],
                        "size": [0, 0] } ],
      "children": [
        { "name": "Score", "components": [
            { "type": "RectTransform", "anchor_min": [0, 1], "anchor_max": [0, 1],
              "pivot": [0, 1], "position": [40, -30], "size": [500, 80] },
            { "type": "Label", "text": "Score 1250", "font_size": 60, "alignment": 0 } ] },
        { "name": "Health", "components": [
            { "type": "RectTransform", "anchor_min": [1, 1], "anchor_max": [1, 1],
              "pivot": [1, 1], "position": [-40, -40], "size": [400, 40] },
            { "type": "Image", "colour": [0.9, 0.2, 0.2, 1], "fill_amount": 0.6 } ] },
        { "name": "Banner", "components": [
            { "type": "RectTransform", "anchor_min": [0.5, 1], "anchor_max": [0.5, 1],
              "position": [0, -200], "size": [900, 80] },
            { "type": "RichLabel", "text": "Wave <b>2</b> <color=#ffcc00>incoming</color>",
              "font_size": 50 } ] } ] }
  ]
})";

// A small menu: a title, a status line, a play button that announces the start and moves the
// volume slider, a volume slider and a quality drop-down.
inline constexpr const char* kMenuScene = R"({
  "objects": [
    { "name": "Canvas",
      "components": [ { "type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1],
                        "size": [0, 0] },
                      { "type": "Image", "colour": [0.05, 0.09, 0.16, 1] } ],
      "children": [
        { "name": "Title", "components": [
            { "type": "RectTransform", "anchor_min": [0.5, 1], "anchor_max": [0.5, 1],
              "position": [0, -160], "size": [1200, 160] },
            { "type": "Label", "text": "SKYLANCE", "font_size": 120,
              "colour": [1, 0.85, 0.3, 1] } ] },
        { "name": "Status", "components": [
            { "type": "RectTransform", "position": [0, 160], "size": [1000, 60] },
            { "type": "Label", "text": "Tap Play to take off", "font_size": 40 } ] },
        { "name": "PlayButton", "components": [
            { "type": "RectTransform", "position": [0, 20], "size": [420, 120] },
            { "type": "Image", "colour": [0.15, 0.55, 0.9, 1] },
            { "type": "Button", "on_click": [
                { "target": "/Canvas/Status", "component": "Label", "operation": "set_text",
                  "argument": "Taking off..." },
                { "target": "/Canvas/Volume", "component": "Slider", "operation": "set_value",
                  "argument": 0.75 } ] } ],
          "children": [
            { "name": "Text", "components": [
                { "type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1],
                  "size": [0, 0] },
                { "type": "Label", "text": "Play", "font_size": 56 } ] } ] },
        { "name": "Volume", "components": [
            { "type": "RectTransform", "position": [80, -150], "size": [500, 60] },
            { "type": "Slider", "value": 1 } ] },
        { "name": "Quality", "components": [
            { "type": "RectTransform", "position": [80, -260], "size": [500, 60] },
            { "type": "Dropdown", "options": ["Low", "High"], "value": 1 } ] } ] }
  ]
})";

// Writes the scene into `dir` and returns its file.
inline std::filesystem::path write_flight_scene(const std::filesystem::path& dir) {
  // Opening a file for writing does not create its directory, so this comes first. It makes
  // missing parents as well, accepts a directory that already exists and throws if it cannot
  // create one.
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "Flight.json";
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete before its path is returned. Opening it this way empties an earlier file of
  // that name.
  std::ofstream(file) << kFlightScene;
  return file;
}

// Takes the same steps as write_flight_scene under a name of its own. In the scene it writes, one
// click on the play button runs two actions: the status text changes to "Taking off..." and the
// volume slider goes from 1 to 0.75. Both start from a different value, so a test can see each
// action take effect.
inline std::filesystem::path write_menu_scene(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "Menu.json";
  // Written and closed within this one statement, so the caller can open the returned path
  // straight away.
  std::ofstream(file) << kMenuScene;
  return file;
}

}  // namespace render_test
