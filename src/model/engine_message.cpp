/*
 * Sends each engine message to the innermost CapturedMessages alive on the calling thread, or else
 * to the program-wide sink; captures nest, each restoring on destruction the one it replaced.
 */
#include "model/engine_message.h"

namespace zor {

namespace {
thread_local CapturedMessages* capture = nullptr;
}

MessageSink& engineMessageSink() {
    static MessageSink sink;
    return sink;
}

void engineMessage(const std::string& text) {
    if (capture) {
        capture->texts.push_back(text);
        return;
    }
    if (engineMessageSink()) engineMessageSink()(text);
}

CapturedMessages::CapturedMessages() : outer_(capture) { capture = this; }
CapturedMessages::~CapturedMessages() { capture = outer_; }

}  // namespace zor
