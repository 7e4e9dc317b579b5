#pragma once
// One-line edits of a referenced object that do nothing when the object, or the part the edit
// needs, is absent: the game's views are often optional in a scene.
#include <string>

#include "runtime/refs.h"

namespace bv {

inline void setShown(const ObjectRef& ref, bool shown) {
    if (auto* o = ref.get()) o->setActive(shown);
}

inline void setText(const ObjectRef& ref, const std::string& text) {
    if (auto* o = ref.get())
        if (auto* t = o->text()) t->text = text;
}

inline void setInteractable(const ObjectRef& ref, bool on) {
    if (auto* o = ref.get())
        if (auto* b = o->button()) b->interactable = on;
}

/// The image's alpha, keeping its colour.
inline void setAlpha(const ObjectRef& ref, float alpha) {
    if (auto* o = ref.get())
        if (auto* i = o->image()) i->color.a = alpha;
}

}  // namespace bv
