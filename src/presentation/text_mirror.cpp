/*
 * Copies the text of an object found by name into this object's own text, on enable and on every
 * update.
 */
#include "presentation/text_mirror.h"

#include "runtime/game_object.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

void TextMirror::configure(const SceneFields& fields) { sourceName = fields.text("source"); }

void TextMirror::refresh() {
    // A failed lookup is tried again on the next refresh.
    if (!source && !sourceName.empty()) source = world().find(sourceName);
    const GameObject* from = source.get();
    Text* to = gameObject().text();
    if (!from || !from->text() || !to) return;
    if (to->text != from->text()->text) to->text = from->text()->text;
}

}  // namespace bv
