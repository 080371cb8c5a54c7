// Checking a content folder. Index:
//   build list — the order of scenes, the first one, the files named
//   files      — which files are scenes and which are only included
//   check      — the whole folder, and its printed form

#include "engine/content/content_check.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/content/json_source.h"
#include "engine/content/loader.h"
#include "engine/content/scene_description.h"
#include "engine/content/scene_manager.h"
#include "engine/platform/settings.h"

namespace sky {

namespace fs = std::filesystem;

namespace {

// --- build list ------------------------------------------------------------------------------

// The build list's rules beyond its shape: the main menu first, no scene twice, every file there.
void check_build_entries(const fs::path& build_file, const std::vector<BuildEntry>& entries,
                         bool shape_ok, std::vector<ContentError>& errors) {
  const std::string label = build_file.string();
  if (entries.empty()) {
    if (shape_ok)
      errors.push_back({label,
                        {1, 1},
                        "the build list names no scene; build index 0 must be the scene '" +
                            std::string(kFirstScene) + "'"});
    return;
  }
  std::unordered_map<std::string_view, size_t> first_index;
  for (size_t i = 0; i < entries.size(); ++i) {
    const BuildEntry& e = entries[i];
    if (i == 0 && e.name != kFirstScene)
      errors.push_back({label, e.name_pos,
                        "build index 0 is '" + e.name + "'; it must be the scene '" +
                            std::string(kFirstScene) + "'"});
    if (const auto [it, added] = first_index.emplace(e.name, i); !added)
      errors.push_back({label, e.name_pos,
                        "scene '" + e.name + "' is listed twice (first at build index " +
                            std::to_string(it->second) + ")"});
    const FileProblem problem = content_file_problem(e.file);
    if (problem.kind == FileProblem::Kind::unreadable)
      errors.push_back(
          {label, e.file_pos, "scene '" + e.name + "': no such file '" + e.file.string() + "'"});
    else if (problem)
      errors.push_back({label, e.file_pos,
                        "scene '" + e.name + "': '" + e.file.string() + "' is " + problem.text()});
  }
}

// --- settings --------------------------------------------------------------------------------

// The platform settings, when the folder has them: every problem the game would log at start.
void check_settings(const fs::path& dir, ContentCheck& out) {
  const fs::path file = dir / "settings.json";
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  out.files.push_back(file.string());
  std::string text;
  if (const FileProblem problem = read_content_file(file, text)) {
    out.errors.push_back({file.string(), {}, problem.text()});
    return;
  }
  parse_settings(text, file.string(), out.errors);
}

// --- files -----------------------------------------------------------------------------------

// The build list's files first (in build order), then every .json under scenes/ and templates/.
std::vector<fs::path> content_files(const fs::path& dir, const std::vector<BuildEntry>& entries) {
  std::vector<fs::path> out;
  std::set<fs::path> seen;
  auto add = [&](const fs::path& p) {
    if (seen.insert(file_identity(p)).second) out.push_back(p);
  };
  std::error_code ec;
  for (const BuildEntry& e : entries)
    if (fs::is_regular_file(e.file, ec)) add(e.file);
  for (const char* sub : {"scenes", "templates"}) {
    if (!fs::is_directory(dir / sub, ec)) continue;
    std::vector<fs::path> found;
    for (const auto& f : fs::recursive_directory_iterator(dir / sub, ec))
      if (f.is_regular_file() && f.path().extension() == ".json") found.push_back(f.path());
    std::sort(found.begin(), found.end());
    for (const fs::path& p : found) add(p);
  }
  return out;
}

// The files each file includes, directly or not (by identity).
std::vector<std::set<fs::path>> includes_of(const std::vector<fs::path>& files) {
  std::vector<std::set<fs::path>> out(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    std::vector<ContentError> ignored;  // reported when the file is checked
    std::unique_ptr<SceneDescription> d = read_scene_description(files[i], ignored);
    if (!d) continue;
    for (size_t f = 1; f < d->files.size(); ++f) out[i].insert(file_identity(d->files[f]->path));
  }
  return out;
}

}  // namespace

// --- check -----------------------------------------------------------------------------------

ContentCheck check_content(const fs::path& dir, const ComponentRegistry& registry) {
  ContentCheck out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    out.errors.push_back({dir.string(), {}, "no such content folder"});
    return out;
  }
  const fs::path build_file = dir / "build.json";
  out.files.push_back(build_file.string());
  const size_t before = out.errors.size();
  const std::vector<BuildEntry> entries = read_build_list(dir, out.errors);
  check_build_entries(build_file, entries, out.errors.size() == before, out.errors);

  check_settings(dir, out);

  const std::vector<fs::path> files = content_files(dir, entries);
  const std::vector<std::set<fs::path>> includes = includes_of(files);
  std::set<fs::path> included, covered;
  for (const auto& set : includes) included.insert(set.begin(), set.end());
  // Files nobody includes are scenes; a file only reached through an include cycle is checked on
  // its own too, so that the cycle is reported.
  std::vector<bool> as_scene(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    as_scene[i] = !included.count(file_identity(files[i]));
    if (as_scene[i]) covered.insert(includes[i].begin(), includes[i].end());
  }
  for (size_t i = 0; i < files.size(); ++i)
    if (!as_scene[i] && !covered.count(file_identity(files[i]))) as_scene[i] = true;

  std::set<fs::path> listed;
  for (size_t i = 0; i < files.size(); ++i) {
    if (listed.insert(file_identity(files[i])).second) out.files.push_back(files[i].string());
    for (const fs::path& inc : includes[i])
      if (listed.insert(inc).second) out.files.push_back(inc.string());
    if (!as_scene[i]) continue;
    ++out.scenes;
    prepare_scene(files[i], registry, out.errors);
  }
  sort_and_unique(out.errors);
  return out;
}

int print_content_check(const ContentCheck& check, std::ostream& out) {
  for (const ContentError& e : check.errors) out << e.text() << '\n';
  const size_t n = check.files.size();
  out << "checked " << n << (n == 1 ? " file" : " files") << " (" << check.scenes
      << (check.scenes == 1 ? " scene" : " scenes") << "): ";
  if (check.clean()) {
    out << "no errors\n";
    return 0;
  }
  const size_t e = check.errors.size();
  out << e << (e == 1 ? " error\n" : " errors\n");
  return 1;
}

int validate_content_dir(const fs::path& dir, const ComponentRegistry& registry,
                         std::ostream& out) {
  return print_content_check(check_content(dir, registry), out);
}

}  // namespace sky
