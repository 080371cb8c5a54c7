// stb_truetype's implementation, compiled once for the whole renderer. The macro is dropped
// again at once so that no later include in the same unity unit compiles it a second time.

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#undef STB_TRUETYPE_IMPLEMENTATION
