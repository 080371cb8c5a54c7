#include "engine/store/local_storage_slot.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <vector>

// The JavaScript below goes through the C preprocessor as tokens, which would split "===" into
// "== =": it compares with "==" alone (and clang-format keeps away from it). Texts cross as UTF-8.
// The store's own texts are ASCII (JSON with every other character escaped), so they come back
// byte for byte. A JavaScript error is written into `error` (at most `error_size` bytes with its
// NUL) as "<name>: <message>".

// clang-format off

// -1: no text under the key; -2: an error; otherwise the length of the text in UTF-8 bytes.
EM_JS(int, skylance_storage_size, (const char* key, char* error, int error_size), {
  try {
    var text = globalThis.localStorage.getItem(UTF8ToString(key));
    return text == null ? -1 : lengthBytesUTF8(text);
  } catch (e) {
    stringToUTF8(e && e.name ? e.name + ": " + e.message : String(e), error, error_size);
    return -2;
  }
});

// Copies the text under the key into `out` (`size` bytes, its NUL included); 0, or -2 on error.
EM_JS(int, skylance_storage_copy, (const char* key, char* out, int size, char* error,
                                   int error_size), {
  try {
    var text = globalThis.localStorage.getItem(UTF8ToString(key));
    stringToUTF8(text == null ? "" : text, out, size);
    return 0;
  } catch (e) {
    stringToUTF8(e && e.name ? e.name + ": " + e.message : String(e), error, error_size);
    return -2;
  }
});

// 0, or -2 on error. `text` is `length` bytes of UTF-8.
EM_JS(int, skylance_storage_set, (const char* key, const char* text, int length, char* error,
                                  int error_size), {
  try {
    globalThis.localStorage.setItem(UTF8ToString(key), UTF8ToString(text, length));
    return 0;
  } catch (e) {
    stringToUTF8(e && e.name ? e.name + ": " + e.message : String(e), error, error_size);
    return -2;
  }
});

EM_JS(int, skylance_storage_remove, (const char* key, char* error, int error_size), {
  try {
    globalThis.localStorage.removeItem(UTF8ToString(key));
    return 0;
  } catch (e) {
    stringToUTF8(e && e.name ? e.name + ": " + e.message : String(e), error, error_size);
    return -2;
  }
});

// clang-format on

namespace sky {

namespace {

constexpr int error_size = 512;

struct ErrorText {
  char text[error_size] = "the browser's storage failed";
};

}  // namespace

bool LocalStorageSlot::read(std::string_view key, std::optional<std::string>& text,
                            std::string& error) {
  const std::string k(key);
  ErrorText e;
  const int size = skylance_storage_size(k.c_str(), e.text, error_size);
  if (size == -2) {
    error = e.text;
    return false;
  }
  if (size == -1) {
    text.reset();
    return true;
  }
  std::vector<char> bytes(static_cast<size_t>(size) + 1);
  if (skylance_storage_copy(k.c_str(), bytes.data(), size + 1, e.text, error_size) != 0) {
    error = e.text;
    return false;
  }
  text = std::string(bytes.data(), static_cast<size_t>(size));
  return true;
}

bool LocalStorageSlot::write(std::string_view key, std::string_view text, std::string& error) {
  const std::string k(key);
  ErrorText e;
  if (skylance_storage_set(k.c_str(), text.data(), static_cast<int>(text.size()), e.text,
                           error_size) == 0)
    return true;
  error = e.text;
  return false;
}

bool LocalStorageSlot::remove(std::string_view key, std::string& error) {
  const std::string k(key);
  ErrorText e;
  if (skylance_storage_remove(k.c_str(), e.text, error_size) == 0) return true;
  error = e.text;
  return false;
}

}  // namespace sky

#else

namespace sky {

namespace {
constexpr const char* no_storage = "the browser's storage exists only in the web build";
}

bool LocalStorageSlot::read(std::string_view, std::optional<std::string>&, std::string& error) {
  error = no_storage;
  return false;
}

bool LocalStorageSlot::write(std::string_view, std::string_view, std::string& error) {
  error = no_storage;
  return false;
}

bool LocalStorageSlot::remove(std::string_view, std::string& error) {
  error = no_storage;
  return false;
}

}  // namespace sky

#endif
