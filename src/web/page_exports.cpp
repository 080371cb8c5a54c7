// What the page's script calls (shell.html wraps these as `window.skylance`): the page test
// contract, each with the page's host that main() handed the script. A text is UTF-8 and valid
// until the next call that gives one; the script copies it at once.

#include <emscripten/emscripten.h>

#include "web/page_host.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE double skylance_frames(skylance_web::PageHost* host) {
  return static_cast<double>(host->frames());
}

EMSCRIPTEN_KEEPALIVE const char* skylance_state_hash(skylance_web::PageHost* host) {
  return host->reply(host->state_hash());
}

EMSCRIPTEN_KEEPALIVE const char* skylance_scene(skylance_web::PageHost* host) {
  return host->reply(host->scene());
}

EMSCRIPTEN_KEEPALIVE const char* skylance_recording(skylance_web::PageHost* host) {
  return host->reply(host->recording());
}

EMSCRIPTEN_KEEPALIVE int skylance_save_warnings(skylance_web::PageHost* host) {
  return host->save_warnings();
}

EMSCRIPTEN_KEEPALIVE int skylance_drawn(skylance_web::PageHost* host) {
  return host->drawn() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* skylance_widget_rect(skylance_web::PageHost* host,
                                                      const char* path) {
  return host->reply(host->widget_rect(path));
}

}  // extern "C"
