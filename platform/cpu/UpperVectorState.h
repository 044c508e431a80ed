// Some vector code of the libraries under the front ends returns with the
// upper halves of the processor's vector registers in use (here: Qt's
// QImage::fill on a processor with AVX-512). Until something clears them,
// every SSE instruction of code built for plain x86-64 - ours, and most of
// Qt's - waits on those upper halves: laying out a page took ten times as
// long, and painting three times. The front ends clear them whenever they
// come back from such a library (the painter, the event loop).
#pragma once

namespace veska {

// Clears the upper halves where the processor has them (AVX); does nothing
// on any other processor or compiler. Cheap: one instruction.
void ClearUpperVectorState();

} // namespace veska
