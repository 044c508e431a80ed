// The polyline: an ordered list of vertices of Dimension doubles in one flat
// block, with a Tag, a Name and lazily computed per-coordinate statistics, and
// its three file formats (filer records, the obsolete binary format, text
// vertex pairs) chosen by extension.
//
// Errors the polyline finds in its own data go through the virtual Error as
// Exception; stream, file and arithmetic errors (EReadError, EWriteError,
// EFOpenError, EInOutError, EIntOverflow, EOutOfMemory) pass through as they
// are raised. Messages are UTF-8 text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace veska {

class TStream;
class TReader;
class TWriter;
class TObsoleteFile;
class TTextFile;

// The assignment protocol of persistent objects: Assign falls back to the
// source's AssignTo when the target does not know the source's kind; when
// nobody knows it, EConvertError "Cannot assign a X to a Y".
class TPersistent {
public:
    virtual ~TPersistent() = default;
    virtual void AssignTo(TPersistent* dest) const;
    virtual void Assign(const TPersistent* source);
    virtual std::string ClassName() const { return "TPersistent"; }

protected:
    [[noreturn]] void AssignError(const TPersistent* source) const;
};

class TPline : public TPersistent {
public:
    static constexpr std::int32_t kMaxCapacity = 268435454; // 2^28 - 2

    // A dimension below 1 fails with the SetDimension message.
    explicit TPline(std::int32_t dimension);
    ~TPline() override;
    TPline(const TPline&) = delete;
    TPline& operator=(const TPline&) = delete;

    std::string ClassName() const override { return "TPline"; }

    std::int32_t Count() const { return count_; }
    std::int32_t Capacity() const { return capacity_; }
    std::int32_t Dimension() const { return dimension_; }
    bool BoundsValid() const { return boundsValid_; }

    std::string Name;
    std::int32_t Tag = 0;

    void SetCount(std::int32_t newCount);
    void SetCapacity(std::int32_t newCapacity);
    virtual void Grow(std::int32_t delta);
    void SetDimension(std::int32_t newDimension);

    // Pointers into the polyline stay valid until its storage is reallocated.
    double* GetVertex(std::int32_t index);
    const double* GetVertex(std::int32_t index) const;
    void SetVertex(std::int32_t index, const double* values);
    // No bounds test: vertex 0 of an empty polyline is a valid (possibly
    // null) address for a zero-length block.
    double* GetVertexPtr(std::int32_t index);
    const double* GetVertexPtr(std::int32_t index) const;
    // Values may point into this polyline: they are copied before any growth.
    std::int32_t AddVertex(const double* values);
    // At least Dimension numbers; further numbers are ignored.
    std::int32_t AddValues(std::span<const double> values);
    std::int32_t AddValues(std::initializer_list<double> values);
    void Delete(std::int32_t index);
    void Clear();
    void Append(std::initializer_list<const TPline*> list);
    void Append(std::span<const TPline* const> list);

    void AssignTo(TPersistent* dest) const override;
    void Assign(const TPersistent* source) override;

    // The statistics blocks (Dimension doubles each) are allocated by the
    // first CalcBounds after construction or a dimension change; until then
    // the three accessors below return null.
    void CalcBounds();
    const double* GetMaxCoords();
    const double* MinCoords() const { return minCoords_; }
    const double* MaxCoords() const { return maxCoords_; }
    const double* MeanCoords() const { return meanCoords_; }

    [[noreturn]] virtual void Error(const std::string& message) const;

    // Filer format: reading and writing start at the stream's position.
    virtual void LoadFromStream(TStream& stream);
    virtual void SaveToStream(TStream& stream);
    virtual void PutToWriter(TWriter& writer);
    virtual void GetFromReader(TReader& reader);

    // Obsolete binary format and loading by extension.
    void ReadObsoletePline(TObsoleteFile& file);
    void LoadFromObsoleteFile(const std::string& fileName);
    void LoadFromTextFile(const std::string& fileName);
    // Clear, dimension 2, then the vertex pairs of an open text file.
    void ReadTextVertices(TTextFile& file);
    void LoadFromFile(const std::string& fileName);

private:
    double* ReallocVertices(std::int32_t capacity, std::int32_t dimension);
    void AppendOne(const TPline& source);
    void FreeStatistics();

    bool boundsValid_ = false;
    std::int32_t count_ = 0;
    std::int32_t capacity_ = 0;
    double* vertices_ = nullptr;
    std::int32_t dimension_ = 0;
    double* minCoords_ = nullptr;
    double* maxCoords_ = nullptr;
    double* meanCoords_ = nullptr;
};

} // namespace veska
