/*
 * Fills the defaults of a compact layout into a copy of it, walking the tree below Root depth
 * first. Keys the author wrote keep their values, apart from two-element arrays that become x/y
 * objects.
 */
#include "client/ui/layoutExpand.hpp"

#include <string>
#include <utility>

namespace ui {

using json = nlohmann::json;

namespace {

bool isGroupClass(const std::string& cls) { return cls == "Group" || cls == "CusSlider" || cls == "ProjectGroup"; }

void point(json& o, const char* key, double x, double y) {
    if (!o.contains(key)) o[key] = {{"x", x}, {"y", y}};
    json& v = o[key];
    // Runs after the default is in place, so it affects only author values: [10, 20] becomes x 10,
    // y 20, and other shapes pass through unchanged.
    if (v.is_array() && v.size() == 2) v = {{"x", v[0]}, {"y", v[1]}};
}

void value(json& o, const char* key, json v) {
    if (!o.contains(key)) o[key] = std::move(v);
}

void attributes(json& o, const std::string& cls) {
    point(o, "Position", 0, 0);
    point(o, "Scale", 1, 1);
    value(o, "Alpha", 1);
    value(o, "Rotation", 0);
    value(o, "IsVisible", true);
    if (!isGroupClass(cls)) point(o, "Anchor", 0.5, 0.5);
    // Outside Text a Size has no default, so it is only converted when present.
    if (o.contains("Size")) point(o, "Size", 0, 0);
    if (cls == "Image" || cls == "Rect" || cls == "Progress") value(o, "Color", {1, 1, 1});
    if (cls == "Text") {
        value(o, "LabelText", "");
        value(o, "FontSize", 24);
        point(o, "Size", 0, 0);
        value(o, "TextColor", {1, 1, 1});
    }
}

struct Expander {
    int nextTag = 1;

    void object(json& o) {
        if (!o.is_object()) return;
        value(o, "ActionTag", nextTag);
        // Advances even when the author gave a tag, so numbers follow document order: an object
        // tagged by hand in second place leaves 3 for the next.
        ++nextTag;
        // Settled before attributes is called, because a Group must not be given an Anchor.
        if (!o.contains("Class") && o.contains("Children")) o["Class"] = "Group";
        const std::string cls = o.value("Class", "");
        attributes(o, cls);
        if (cls == "Button") {
            // The two pictures are image descriptions without a name or tag of their own.
            for (const char* key : {"Default", "Over"}) {
                if (o.contains(key) && o[key].is_object()) attributes(o[key], "Image");
            }
        }
        if (o.contains("Children") && o["Children"].is_array()) {
            for (json& child : o["Children"]) object(child);
        }
    }
};

}  // namespace

json expandLayout(const json& compact) {
    json out = compact;
    if (!out.is_object()) return out;
    Expander x;
    // Root itself gets no attributes; only its children are expanded.
    if (out.contains("Root") && out["Root"].is_object() && out["Root"].contains("Children") &&
        out["Root"]["Children"].is_array()) {
        for (json& child : out["Root"]["Children"]) x.object(child);
    }
    return out;
}

}  // namespace ui
