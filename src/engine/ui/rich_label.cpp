/*
 * Turns tagged text into styled runs in one left-to-right pass. parse_rich_text finds each
 * bracketed piece and apply_tag either changes the current style or refuses it. Refused pieces go
 * through append like ordinary text, so no characters are lost except those of accepted tags.
 */
#include "engine/ui/rich_label.h"

#include <optional>

#include "engine/compat/charconv.h"

namespace sky {

namespace {

std::optional<int> hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<glm::vec4> parse_colour(std::string_view s) {
  // Checked first: it makes s[0] valid and leaves an even number of digits, so the loop can read
  // them in pairs.
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  glm::vec4 c{1.0f};
  for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    const auto hi = hex_digit(s[i]), lo = hex_digit(s[i + 1]);
    if (!hi || !lo) return std::nullopt;
    // The digits "80" give 8 * 16 + 0 = 128, or about 0.5. With six digits alpha keeps its initial
    // 1.
    c[static_cast<glm::length_t>(k)] = static_cast<float>(*hi * 16 + *lo) / 255.0f;
  }
  return c;
}

std::optional<float> parse_size(std::string_view s) {
  float v = 0.0f;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The number must use up the whole text, so "48px" is refused. Writing the test as !(v > 0) also
  // refuses NaN.
  if (ec != std::errc() || end != s.data() + s.size() || !(v > 0.0f)) return std::nullopt;
  return v;
}

std::string_view unquote(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}

// Colours and sizes are stacks because a closing tag must bring back the enclosing value; bold and
// italic only need a nesting depth.
struct Style {
  std::vector<glm::vec4> colours;  // innermost last; the base at the bottom
  std::vector<float> sizes;
  int bold = 0;
  int italic = 0;
};

// Applies the tag between '<' and '>' to the style; false when it is not a tag we know.
bool apply_tag(std::string_view tag, Style& st) {
  if (tag == "b") return ++st.bold, true;
  if (tag == "i") return ++st.italic, true;
  if (tag == "/b") return st.bold > 0 && (--st.bold, true);
  if (tag == "/i") return st.italic > 0 && (--st.italic, true);
  // The base entry is never popped, so append can call back() without checking.
  if (tag == "/color") return st.colours.size() > 1 && (st.colours.pop_back(), true);
  if (tag == "/size") return st.sizes.size() > 1 && (st.sizes.pop_back(), true);
  if (tag.starts_with("color=")) {
    const auto c = parse_colour(unquote(tag.substr(6)));
    return c && (st.colours.push_back(*c), true);
  }
  if (tag.starts_with("size=")) {
    const auto s = parse_size(unquote(tag.substr(5)));
    return s && (st.sizes.push_back(*s), true);
  }
  return false;
}

}  // namespace

std::vector<TextRun> parse_rich_text(std::string_view text, glm::vec4 colour, float size) {
  std::vector<TextRun> runs;
  Style st;
  st.colours.push_back(colour);
  st.sizes.push_back(size);
  // Adds text in the current style, extending the last run when the styles match: "a<b></b>b"
  // yields the single run "ab".
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    TextRun style{{}, st.colours.back(), st.sizes.back(), st.bold > 0, st.italic > 0};
    if (!runs.empty()) {
      TextRun& last = runs.back();
      if (last.colour == style.colour && last.size == style.size && last.bold == style.bold &&
          last.italic == style.italic) {
        last.text += piece;
        return;
      }
    }
    style.text = std::string(piece);
    runs.push_back(std::move(style));
  };
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      append(text.substr(i));
      break;
    }
    append(text.substr(i, open - i));
    const size_t close = text.find('>', open + 1);
    if (close == std::string_view::npos) {
      append(text.substr(open));
      break;
    }
    // A '<' inside the brackets means this one was plain text: resume at the inner '<'.
    const size_t inner = text.find('<', open + 1);
    // When there is no inner bracket, npos is larger than close and the test fails. In "a < b
    // <i>c", "< b " is appended as text and scanning resumes at "<i>".
    if (inner < close) {
      append(text.substr(open, inner - open));
      i = inner;
      continue;
    }
    if (!apply_tag(text.substr(open + 1, close - open - 1), st))
      append(text.substr(open, close - open + 1));
    i = close + 1;
  }
  return runs;
}

// Joins the parsed runs, so a refused tag stays in the result just as it is displayed.
std::string RichLabel::plain_text() const {
  std::string out;
  for (const TextRun& r : runs()) out += r.text;
  return out;
}

void RichLabel::reflect(Fields& f) {
  f("text", text);
  f("colour", colour);
  f("font_size", font_size);
  f("alignment", alignment);
  f.op("set_text", &RichLabel::set_text);
}

}  // namespace sky
