#include "presentation/text_mirror.h"

#include "runtime/game_object.h"
#include "runtime/scene_fields.h"

namespace bv {

void textMirror::configure(const SceneFields& fields) { source = fields.object("source"); }

void textMirror::refresh() {
    const GameObject* from = source.get();
    Text* to = gameObject().text();
    if (!from || !from->text() || !to) return;
    if (to->text != from->text()->text) to->text = from->text()->text;
}

}  // namespace bv
