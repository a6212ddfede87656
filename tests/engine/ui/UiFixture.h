#pragma once
// A test world with the interface classes known by name and helpers to build widget trees.
#include <string>
#include <vector>

#include "UiProbe.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "support/WorldFixture.h"

namespace fps::test {

class UiFixture : public WorldFixture {
protected:
    UiFixture() {
        // The game's one register list may not name them yet; bindings and scenes need them by name.
        for (const ClassInfo* c : {&Canvas::staticClass(), &UiRect::staticClass(), &Label::staticClass(),
                                   &Image::staticClass(), &RawImage::staticClass(), &Button::staticClass(),
                                   &Slider::staticClass(), &InputField::staticClass(), &Dropdown::staticClass(),
                                   &ScrollView::staticClass(), &UiProbe::staticClass()})
            (void)c;
        UiProbe::journal().clear();
    }

    std::vector<std::string>& calls() { return UiProbe::journal(); }

    /// A child object with a UiRect.
    SceneObject* rectObject(const std::string& name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                            Vec2 size, Vec2 position = {0, 0}) {
        SceneObject* o = world.createObject(name, parent);
        auto* r = o->addComponent<UiRect>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->pivot = pivot;
        r->size = size;
        r->setAnchoredPosition(position);
        return o;
    }

    UiProbe* probe(const std::string& objectName, const std::string& label, SceneObject* parent = nullptr) {
        auto* p = world.createObject(objectName, parent)->addComponent<UiProbe>();
        p->label = label;
        return p;
    }

    /// Sets a reflected field as a scene file or a script would.
    bool setField(Component& c, const std::string& field, const Value& v) {
        const FieldInfo* f = c.classInfo().field(field);
        return f && f->set(c, v);
    }
    Value getField(const Component& c, const std::string& field) {
        const FieldInfo* f = c.classInfo().field(field);
        return f ? f->get(c) : Value();
    }
    static Value strings(std::vector<std::string> items) {
        ValueList l;
        for (auto& s : items) l.emplace_back(std::move(s));
        return Value(std::move(l));
    }
};

}  // namespace fps::test
