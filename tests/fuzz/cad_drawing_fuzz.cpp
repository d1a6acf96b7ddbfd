// libFuzzer target for the drawing the CAD drawing window opens: any bytes, split into
// lines as a file is, must either read as a drawing or stop with the platform's error;
// never crash, hang, eat memory or trip a sanitizer. What is read must be drawable at any
// zoom within bounded work, and its import must succeed or leave the model as it was
// (see cad_drawing_checks.h).
#include <cstddef>
#include <cstdint>

#include "cad_drawing_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!zor::fuzz::checkCadDrawing(data, size)) __builtin_trap();
    return 0;
}
