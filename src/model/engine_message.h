// Message boxes raised by engine routines. The engine has no windows: it hands the text
// to a sink that the program points at its message box, and tests at a list.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zor {

using MessageSink = std::function<void(const std::string& text)>;

// The sink in force for the whole program; empty: the message is dropped.
MessageSink& engineMessageSink();

// Shows a message box with an OK button through the sink in force. While a
// CapturedMessages is alive on this thread, the text goes into it instead.
void engineMessage(const std::string& text);

// Collects the messages of engine work running on this thread, so that work run
// ahead on a helper thread can show its boxes later, in the order of a sequential run.
class CapturedMessages {
public:
    CapturedMessages();
    ~CapturedMessages();
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;

    std::vector<std::string> texts;

private:
    CapturedMessages* outer_;
};

}  // namespace zor
