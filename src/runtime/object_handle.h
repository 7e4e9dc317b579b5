#pragma once
#include <cstdint>
#include <functional>

namespace bv {

/// A generational reference to a scene object: an index into the world's slot table and
/// the generation that slot had when the object was made. A handle that outlives its
/// object resolves to nothing, because the slot's generation has moved on.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0 never names a live object.

    [[nodiscard]] bool isNull() const { return generation == 0; }
    [[nodiscard]] std::uint64_t key() const { return (std::uint64_t{generation} << 32) | index; }
    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

}  // namespace bv

template <>
struct std::hash<bv::ObjectHandle> {
    std::size_t operator()(const bv::ObjectHandle& h) const noexcept { return std::hash<std::uint64_t>{}(h.key()); }
};
