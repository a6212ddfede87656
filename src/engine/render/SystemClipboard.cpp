/*
 * Hands text to SDL's clipboard and logs it either way, so after a failed copy it can still be
 * read there.
 */
#include <SDL.h>

#include "engine/render/Clipboard.h"
#include "platform/Log.h"

namespace fps {

bool SystemClipboard::setText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) {
        log_.info("copied to the clipboard: " + text);
        return true;
    }
    log_.warning(std::string("no clipboard (") + SDL_GetError() + "); the address is " + text);
    return false;
}

}  // namespace fps
