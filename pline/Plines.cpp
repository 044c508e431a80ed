#include "pline/Plines.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "base/Checked.h"
#include "base/Errors.h"

namespace veska {
namespace {

constexpr double kBoundsStart = 1.7e308;
constexpr std::int32_t kGrowStep = 128;

// Bytes of n blocks of dimension doubles, in checked 32-bit arithmetic.
std::int32_t ByteSize(std::int32_t n, std::int32_t dimension) {
    return CheckedMul(CheckedMul(n, dimension), std::int32_t{sizeof(double)});
}

double* AllocDoubles(std::int32_t dimension) {
    void* block = std::malloc(static_cast<std::size_t>(ByteSize(1, dimension)));
    if (!block) throw EOutOfMemory("Out of memory");
    return static_cast<double*>(block);
}

} // namespace

void TPersistent::AssignTo(TPersistent* dest) const {
    if (dest) dest->AssignError(this);
    throw EConvertError("Cannot assign a " + ClassName() + " to a nil");
}

void TPersistent::Assign(const TPersistent* source) {
    if (source) {
        source->AssignTo(this);
        return;
    }
    AssignError(nullptr);
}

void TPersistent::AssignError(const TPersistent* source) const {
    throw EConvertError("Cannot assign a " + (source ? source->ClassName() : std::string("nil")) +
                        " to a " + ClassName());
}

TPline::TPline(std::int32_t dimension) {
    if (dimension < 1)
        Error("TPline.SetDimension: Invalid NewDimension=" + std::to_string(dimension));
    // A dimension whose statistics would not fit the 32-bit sizes fails now.
    ByteSize(1, dimension);
    dimension_ = dimension;
}

TPline::~TPline() {
    std::free(vertices_);
    FreeStatistics();
}

void TPline::Error(const std::string& message) const {
    throw Exception(message);
}

double* TPline::ReallocVertices(std::int32_t capacity, std::int32_t dimension) {
    std::int32_t bytes = ByteSize(capacity, dimension);
    if (bytes == 0) {
        std::free(vertices_);
        return nullptr;
    }
    void* block = std::realloc(vertices_, static_cast<std::size_t>(bytes));
    if (!block) throw EOutOfMemory("Out of memory");
    return static_cast<double*>(block);
}

void TPline::SetCount(std::int32_t newCount) {
    if (newCount < 0 || newCount > kMaxCapacity) Error("TPline.SetCount: Index out of bounds");
    if (newCount > capacity_) Grow(CheckedMul(newCount / kGrowStep + 1, kGrowStep));
    if (newCount > count_) {
        std::memset(GetVertexPtr(count_), 0,
                    static_cast<std::size_t>(ByteSize(newCount - count_, dimension_)));
    }
    count_ = newCount;
    boundsValid_ = false;
}

void TPline::SetCapacity(std::int32_t newCapacity) {
    if (newCapacity < count_ || newCapacity > kMaxCapacity)
        Error("TPline.SetCapacity: Index out of bounds");
    if (newCapacity == capacity_) return;
    vertices_ = ReallocVertices(newCapacity, dimension_);
    capacity_ = newCapacity;
}

void TPline::Grow(std::int32_t delta) {
    SetCapacity(CheckedAdd(capacity_, delta));
}

void TPline::SetDimension(std::int32_t newDimension) {
    if (newDimension == dimension_) return;
    if (newDimension < 1)
        Error("TPline.SetDimension: Invalid NewDimension=" + std::to_string(newDimension));
    // Everything that can fail happens before the vertices are re-laid.
    ByteSize(1, newDimension);
    ByteSize(capacity_, newDimension);
    if (capacity_ > 0 && newDimension > dimension_)
        vertices_ = ReallocVertices(capacity_, newDimension);
    if (capacity_ > 0) {
        const auto oldDim = static_cast<std::size_t>(dimension_);
        const auto newDim = static_cast<std::size_t>(newDimension);
        if (newDim > oldDim) {
            for (std::int32_t i = count_ - 1; i >= 0; --i) {
                double* from = vertices_ + static_cast<std::size_t>(i) * oldDim;
                double* to = vertices_ + static_cast<std::size_t>(i) * newDim;
                std::memmove(to, from, oldDim * sizeof(double));
                for (std::size_t k = oldDim; k < newDim; ++k)
                    to[k] = 0.0;
            }
        } else {
            for (std::int32_t i = 1; i < count_; ++i) {
                std::memmove(vertices_ + static_cast<std::size_t>(i) * newDim,
                             vertices_ + static_cast<std::size_t>(i) * oldDim,
                             newDim * sizeof(double));
            }
            // A failed shrink keeps the larger block, which still holds everything.
            void* block = std::realloc(vertices_,
                                       static_cast<std::size_t>(ByteSize(capacity_, newDimension)));
            if (block) vertices_ = static_cast<double*>(block);
        }
    }
    FreeStatistics();
    dimension_ = newDimension;
    boundsValid_ = false;
}

double* TPline::GetVertexPtr(std::int32_t index) {
    return vertices_ + ByteSize(index, dimension_) / std::int32_t{sizeof(double)};
}

const double* TPline::GetVertexPtr(std::int32_t index) const {
    return vertices_ + ByteSize(index, dimension_) / std::int32_t{sizeof(double)};
}

double* TPline::GetVertex(std::int32_t index) {
    if (index < 0 || index >= count_) Error("TPline.GetVertex: Index out of bounds");
    return GetVertexPtr(index);
}

const double* TPline::GetVertex(std::int32_t index) const {
    if (index < 0 || index >= count_) Error("TPline.GetVertex: Index out of bounds");
    return GetVertexPtr(index);
}

void TPline::SetVertex(std::int32_t index, const double* values) {
    if (index < 0 || index >= count_) Error("TPline.SetVertex: Index out of bounds");
    std::memmove(GetVertexPtr(index), values,
                 static_cast<std::size_t>(dimension_) * sizeof(double));
    boundsValid_ = false;
}

std::int32_t TPline::AddVertex(const double* values) {
    const std::int32_t index = count_;
    std::vector<double> copy;
    if (count_ == capacity_) {
        // Growth may move the storage; a vertex of our own must be saved first.
        std::less_equal<const double*> le;
        if (vertices_ && le(vertices_, values) &&
            le(values, vertices_ + static_cast<std::size_t>(capacity_) *
                                       static_cast<std::size_t>(dimension_))) {
            copy.assign(values, values + dimension_);
            values = copy.data();
        }
        Grow(kGrowStep);
    }
    std::memmove(GetVertexPtr(index), values,
                 static_cast<std::size_t>(dimension_) * sizeof(double));
    count_ = index + 1;
    boundsValid_ = false;
    return index;
}

std::int32_t TPline::AddValues(std::span<const double> values) {
    if (values.size() < static_cast<std::size_t>(dimension_))
        Error("TPline.AddValues: Too few values for Dimension=" + std::to_string(dimension_));
    return AddVertex(values.data());
}

std::int32_t TPline::AddValues(std::initializer_list<double> values) {
    return AddValues(std::span<const double>(values.begin(), values.size()));
}

void TPline::Delete(std::int32_t index) {
    if (index < 0 || index >= count_) Error("TPline.Delete: Index out of bounds");
    count_ = count_ - 1;
    if (index < count_) {
        std::memmove(GetVertexPtr(index), GetVertexPtr(index + 1),
                     static_cast<std::size_t>(ByteSize(count_ - index, dimension_)));
    }
    boundsValid_ = false;
}

void TPline::Clear() {
    SetCount(0);
    SetCapacity(0);
    boundsValid_ = false;
}

void TPline::AppendOne(const TPline& source) {
    if (source.count_ == 0) return;
    const std::int32_t oldCount = count_;
    if (source.dimension_ == dimension_) {
        const std::int32_t n = source.count_;
        SetCount(CheckedAdd(count_, n));
        // Read the source only now: it may be this polyline, moved by the growth.
        std::memmove(GetVertexPtr(oldCount), source.GetVertexPtr(0),
                     static_cast<std::size_t>(ByteSize(n, dimension_)));
    } else {
        TPline converted(1);
        converted.Assign(&source);
        converted.SetDimension(dimension_);
        SetCount(CheckedAdd(count_, converted.count_));
        std::memcpy(GetVertexPtr(oldCount), converted.GetVertexPtr(0),
                    static_cast<std::size_t>(ByteSize(converted.count_, dimension_)));
    }
    boundsValid_ = false;
}

void TPline::Append(std::span<const TPline* const> list) {
    for (const TPline* p : list)
        if (p) AppendOne(*p);
}

void TPline::Append(std::initializer_list<const TPline*> list) {
    Append(std::span<const TPline* const>(list.begin(), list.size()));
}

void TPline::Assign(const TPersistent* source) {
    const auto* src = dynamic_cast<const TPline*>(source);
    if (!src) Error("TPline.Assign: Source not a TPline");
    if (src == this) {
        // Clearing first would lose the very vertices to be copied.
        boundsValid_ = false;
        return;
    }
    Clear();
    SetDimension(src->dimension_);
    AppendOne(*src);
    boundsValid_ = false;
}

void TPline::AssignTo(TPersistent* dest) const {
    auto* d = dynamic_cast<TPline*>(dest);
    if (!d) Error("TPline.AssignTo: Dest not a TPline");
    if (d == this) return;
    d->SetDimension(dimension_);
    d->Clear();
    d->AppendOne(*this);
}

void TPline::FreeStatistics() {
    std::free(minCoords_);
    std::free(maxCoords_);
    std::free(meanCoords_);
    minCoords_ = maxCoords_ = meanCoords_ = nullptr;
}

void TPline::CalcBounds() {
    // The blocks come with the first statistics for a dimension, not with
    // the dimension: a file may state a dimension in the hundreds of millions
    // for a polyline with no vertex at all.
    if (!minCoords_) {
        try {
            minCoords_ = AllocDoubles(dimension_);
            maxCoords_ = AllocDoubles(dimension_);
            meanCoords_ = AllocDoubles(dimension_);
        } catch (...) {
            FreeStatistics();
            throw;
        }
    }
    const auto dim = static_cast<std::size_t>(dimension_);
    for (std::size_t k = 0; k < dim; ++k) {
        double mean = 0.0;
        double lo = kBoundsStart;
        double hi = -kBoundsStart;
        for (std::int32_t i = 0; i < count_; ++i) {
            const double v = vertices_[static_cast<std::size_t>(i) * dim + k];
            if (lo > v) lo = v;
            if (!(hi >= v)) hi = v;
            mean = mean + v;
        }
        if (count_ != 0) mean = mean / count_;
        minCoords_[k] = lo;
        maxCoords_[k] = hi;
        meanCoords_[k] = mean;
    }
    boundsValid_ = true;
}

const double* TPline::GetMaxCoords() {
    if (!boundsValid_) CalcBounds();
    return maxCoords_;
}

} // namespace veska
