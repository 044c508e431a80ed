// The filer format: "P", "pline begin", Tag, Name, Dimension, Count, the raw
// vertex block, "pline end", through the buffered writer and reader.
#include <cstdint>

#include "base/Checked.h"
#include "pline/Filer.h"
#include "pline/Plines.h"
#include "pline/Streams.h"

namespace veska {

void TPline::LoadFromStream(TStream& stream) {
    TReader reader(stream, 1024);
    GetFromReader(reader);
}

void TPline::SaveToStream(TStream& stream) {
    TWriter writer(stream, 1024);
    PutToWriter(writer);
    writer.FlushBuffer();
}

void TPline::PutToWriter(TWriter& writer) {
    writer.WriteChar('P');
    writer.WriteString("pline begin");
    writer.WriteInteger(Tag);
    writer.WriteString(Name);
    writer.WriteInteger(dimension_);
    writer.WriteInteger(count_);
    writer.Write(GetVertexPtr(0), CheckedMul(CheckedMul(count_, dimension_), 8));
    writer.WriteString("pline end");
}

void TPline::GetFromReader(TReader& reader) {
    if (reader.ReadChar() != 'P')
        Error(
            "TPline.GetFromReader: bad or obsolete pline format /use TPline.ReadObsoletePline()/");
    if (reader.ReadString() != "pline begin") Error("TPline.GetFromReader: bad pline format");
    Clear();
    Tag = reader.ReadInteger();
    Name = reader.ReadString();
    SetDimension(reader.ReadInteger());
    const std::int32_t count = reader.ReadInteger();
    if (count >= 0 && count <= kMaxCapacity) {
        // A count the input cannot fill must not reserve memory for it.
        const std::int64_t bytes = std::int64_t{count} * dimension_ * 8;
        const std::int64_t left = reader.BytesLeft();
        if (left >= 0 && bytes > left) reader.FailPastEnd();
    }
    SetCount(count);
    reader.Read(GetVertexPtr(0), CheckedMul(CheckedMul(count_, dimension_), 8));
    if (reader.ReadString() != "pline end") Error("TPline.GetFromReader: bad pline format");
}

} // namespace veska
