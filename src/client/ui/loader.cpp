/*
 * Builds a tree of display objects from a JSON layout and plays the keyframes stored in it. load()
 * makes one Builder, whose file() takes the parsed description from the loader's cache or reads
 * it; children() then builds each entry by its Class, recursing for groups, containers and nested
 * files. Everything grows inside an off-stage group, and a problem at any depth is thrown up to
 * load(), which discards the partial tree, keeps the error record and returns null. A finished
 * root keeps its description, which showEffect() later needs for the animations.
 */
#include "client/ui/loader.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <utility>

#include "client/ui/init.hpp"
#include "client/ui/module/textAtlas.hpp"
#include "engine/bounded_json.hpp"
#include "engine/engine.hpp"
#include "engine/files.hpp"

namespace ui {

namespace {

// A stopped build: carries the finished error record up to load().
struct Failure {
    LoadError error;
};

struct XY {
    double x = 0, y = 0;
};

// Decides who takes a BlendMod. It is narrower than hasFillOperation in ui/functions: it lists the
// accepted kinds, so groups and widgets built as groups are passed over.
bool hasFill(const engine::DisplayObject& o) {
    switch (o.kind) {
        case engine::Kind::Image:
        case engine::Kind::Rect:
        case engine::Kind::RoundedRect:
        case engine::Kind::Text:
            return true;
        default:
            return false;
    }
}

}  // namespace

// One load: the files being built (innermost last) and where in them the builder is.
struct Builder {
    Builder(Loader& l, engine::Engine& en) : loader(l), e(en) {}
    Loader& loader;
    engine::Engine& e;
    // Everything is made in here, off the stage, so that a stopped build leaves nothing
    // behind; a finished root is moved to its parent.
    engine::GroupPtr limbo = std::make_shared<engine::Group>();
    // Doubles as the inclusion stack that projectGroup searches for cycles; load() reads its last
    // entry to name the file after an unexpected exception.
    std::vector<std::string> files;
    // Position inside the innermost file only; file() swaps in a fresh one for each nested file.
    // It is not unwound on failure, as the Builder is then dropped.
    std::vector<std::string> where;

    // Joins the file and the position into one message. With files ending in a.json and where
    // holding Root, Children[0] 'btn' and Default, a missing Path reads: layout a.json: Root >
    // Children[0] 'btn' > Default: missing key 'Path'.
    [[noreturn]] void fail(const std::string& key, const std::string& problem) {
        LoadError err;
        err.file = files.empty() ? std::string() : files.back();
        err.key = key;
        for (const std::string& w : where) {
            if (!err.where.empty()) err.where += " > ";
            err.where += w;
        }
        err.message = "layout " + err.file + ": ";
        if (!err.where.empty()) err.message += err.where + ": ";
        err.message += problem;
        throw Failure{std::move(err)};
    }
    [[noreturn]] void missing(const std::string& key) { fail(key, "missing key '" + key + "'"); }
    [[noreturn]] void bad(const std::string& key, const std::string& what) {
        fail(key, "key '" + key + "' " + what);
    }

    // ------------------------------------------------------------ value forms

    static std::string join(const std::string& prefix, const char* key) {
        return prefix.empty() ? std::string(key) : prefix + "." + key;
    }
    // JSON null counts as missing. The returned reference points into the description, which
    // file() keeps alive while building.
    const json& req(const json& o, const char* key, const std::string& prefix = "") {
        auto it = o.find(key);
        if (it == o.end() || it->is_null()) missing(join(prefix, key));
        return *it;
    }
    static const json* opt(const json& o, const char* key) {
        auto it = o.find(key);
        return it == o.end() || it->is_null() ? nullptr : &*it;
    }
    double number(const json& v, const std::string& key) {
        if (!v.is_number()) bad(key, "is not a number");
        const double d = v.get<double>();
        if (!std::isfinite(d)) bad(key, "is not a finite number");
        return d;
    }
    double numberAt(const json& o, const char* key) { return number(req(o, key), key); }
    double numberOr(const json& o, const char* key, double dflt) {
        const json* v = opt(o, key);
        return v ? number(*v, key) : dflt;
    }
    bool boolean(const json& v, const std::string& key) {
        if (!v.is_boolean()) bad(key, "is not true or false");
        return v.get<bool>();
    }
    bool booleanOr(const json& o, const char* key, bool dflt) {
        const json* v = opt(o, key);
        return v ? boolean(*v, key) : dflt;
    }
    // Lets authors write a number where a text is expected: 12 becomes "12".
    std::string text(const json& v, const std::string& key) {
        if (v.is_string()) return v.get<std::string>();
        if (v.is_number_integer() || v.is_number_unsigned()) return v.dump();
        if (v.is_number_float()) {
            const double d = v.get<double>();
            // Whole floats lose their fraction, so 3.0 gives "3" and not "3.0". The 1e15 bound
            // keeps the cast to long long in range.
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
                return std::to_string(static_cast<long long>(d));
            return v.dump();
        }
        bad(key, "is not a text");
    }
    std::string textAt(const json& o, const char* key) { return text(req(o, key), key); }
    std::string textOr(const json& o, const char* key, const std::string& dflt) {
        const json* v = opt(o, key);
        return v ? text(*v, key) : dflt;
    }
    XY point(const json& o, const char* key) {
        const json& v = req(o, key);
        if (!v.is_object()) bad(key, "is not a point {x, y}");
        return {number(req(v, "x", key), join(key, "x")), number(req(v, "y", key), join(key, "y"))};
    }
    engine::Color colour(const json& v, const std::string& key) {
        if (!v.is_array() || v.size() < 3 || v.size() > 4) bad(key, "is not a colour [r, g, b] or [r, g, b, a]");
        engine::Color c;
        c.r = number(v[0], key + "[0]");
        c.g = number(v[1], key + "[1]");
        c.b = number(v[2], key + "[2]");
        c.a = v.size() == 4 ? number(v[3], key + "[3]") : 1.0;
        return c;
    }
    engine::Color colourAt(const json& o, const char* key) { return colour(req(o, key), key); }
    engine::Color colourOr(const json& o, const char* key, engine::Color dflt) {
        const json* v = opt(o, key);
        return v ? colour(*v, key) : dflt;
    }
    template <size_t N>
    std::array<double, N> numbers(const json& v, const std::string& key) {
        if (!v.is_array() || v.size() != N) bad(key, "is not a list of " + std::to_string(N) + " numbers");
        std::array<double, N> out{};
        // The index goes into the key, so a bad third Edge value is reported as Edge[2].
        for (size_t i = 0; i < N; ++i) out[i] = number(v[i], key + "[" + std::to_string(i) + "]");
        return out;
    }
    engine::BlendMode blendMode(const json& v) {
        const std::string m = text(v, "BlendMod");
        if (m == "normal") return engine::BlendMode::Normal;
        if (m == "add") return engine::BlendMode::Add;
        if (m == "multiply") return engine::BlendMode::Multiply;
        if (m == "screen") return engine::BlendMode::Screen;
        bad("BlendMod", "names no blend mode (normal, add, multiply, screen): '" + m + "'");
    }

    // ------------------------------------------------------------ attribute sets

    void commonAttrs(engine::DisplayObject& o, const json& d) {
        // Every key read here is required: this code fills in no usual values, so a compact file
        // must go through expandLayout first.
        const XY pos = point(d, "Position");
        o.x = pos.x;
        o.y = pos.y;
        const XY sc = point(d, "Scale");
        o.xScale = sc.x;
        o.yScale = sc.y;
        o.alpha = numberAt(d, "Alpha");
        o.rotation = numberAt(d, "Rotation");
        o.isVisible = boolean(req(d, "IsVisible"), "IsVisible");
    }

    void baseAttrs(engine::DisplayObject& o, const json& d) {
        commonAttrs(o, d);
        const XY an = point(d, "Anchor");
        // Goes through ui::setAnchor so that widgets with their own anchoring handle it
        // themselves.
        setAnchor(&o, an.x, an.y);
        if (const json* b = opt(d, "BlendMod")) {
            // Parsed before the kind is checked, so a wrong name stops the build even on an object
            // that takes no blend mode.
            const engine::BlendMode m = blendMode(*b);
            if (hasFill(o)) o.blendMode = m;
        }
    }

    void groupAttrs(engine::DisplayObject& o, const json& d) {
        // Unlike baseAttrs, this path reads neither Anchor nor BlendMod.
        commonAttrs(o, d);
        // Last, with the children in place: it recolours every leaf beneath.
        if (const json* c = opt(d, "Color")) setColorT(&o, colour(*c, "Color"));
    }

    // ------------------------------------------------------------ builders

    template <class T>
    std::shared_ptr<T> made(std::shared_ptr<T> obj, const char* key, const std::string& problem) {
        // Widget constructors report failure as null; here that becomes a stopped build with a key
        // to blame.
        if (!obj) fail(key, problem);
        return obj;
    }
    // For widgets whose options here are given no parent: shadow texts and input fields.
    void intoLimbo(const engine::ObjectPtr& obj) { limbo->insert(obj); }

    engine::ObjectPtr image(const json& d) {
        const std::string path = textAt(d, "Path");
        const XY size = point(d, "Size");
        const engine::Color color = colourAt(d, "Color");
        engine::ObjectPtr obj;
        if (booleanOr(d, "Scale9Enable", false)) {
            Sprite9ImageOptions o;
            o.path = path;
            o.width = size.x;
            o.height = size.y;
            if (const json* edge = opt(d, "Edge")) o.edge = numbers<4>(*edge, "Edge");
            const XY an = point(d, "Anchor");
            o.anchorX = an.x;
            o.anchorY = an.y;
            o.parent = limbo.get();
            // The cache belongs to the loader, so it outlives this Builder and serves later loads.
            o.infoCache = &loader.sprite9Info;
            auto img = made(newSprite9Image(o), "Path", "Failed to find image '" + path + "'");
            img->fillColor(color);
            obj = img;
        } else {
            try {
                // parseImage throws ui::Error for an empty path or a folder. It is turned into a
                // Failure here, because only that carries the key and position up to load().
                obj = parseImage(path, limbo.get());
            } catch (const Error& ex) {
                fail("Path", ex.what());
            }
            // The layout's size replaces the one the picture was created with.
            obj->setWidth(size.x);
            obj->setHeight(size.y);
            obj->setFillColor(color);
        }
        baseAttrs(*obj, d);
        return obj;
    }

    engine::ObjectPtr textObject(const json& d) {
        const std::string label = textAt(d, "LabelText");
        const double fontSize = numberAt(d, "FontSize");
        const XY size = point(d, "Size");
        const engine::Color textColor = colourAt(d, "TextColor");
        engine::ObjectPtr obj;
        OwnFillColor* own = nullptr;
        // The outline is tested first: when both flags are true the shadow keys are never read.
        if (booleanOr(d, "OutlineEnabled", false)) {
            StrokeTextOptions o;
            o.text = label;
            o.size = fontSize;
            o.strokeColor = colourAt(d, "OutLineColor");
            o.offset = 1;
            o.width = size.x;
            o.height = size.y;
            o.parent = limbo.get();
            auto t = made(newStrokeText(o), "LabelText", "the outlined text could not be made");
            own = t.get();
            obj = t;
        } else if (booleanOr(d, "ShadowEnabled", false)) {
            ShadowTextOptions o;
            o.text = label;
            o.size = fontSize;
            o.shadowColor = colourAt(d, "ShadowColor");
            o.width = size.x;
            o.height = size.y;
            o.offset = numbers<2>(req(d, "ShadowOffset"), "ShadowOffset");
            auto t = made(newShadowText(o), "LabelText", "the shadow text could not be made");
            intoLimbo(t);
            own = t.get();
            obj = t;
        } else {
            engine::TextOptions o;
            o.parent = limbo.get();
            o.text = label;
            o.width = size.x;
            o.height = size.y;
            o.font = _DefaultFont;
            o.fontSize = fontSize;
            obj = engine::newText(o);
        }
        baseAttrs(*obj, d);
        // Outlined and shadowed texts colour only their main text through fillColor, leaving the
        // stroke or shadow colour as set above.
        if (own) own->fillColor(textColor);
        else obj->setFillColor(textColor);
        return obj;
    }

    engine::ObjectPtr button(const json& d) {
        where.push_back("Default");
        // The pictures are whole image descriptions, built like any image but without Name or
        // ActionTag, since children() is not involved. The where entry tells which of the two
        // failed.
        engine::ObjectPtr def = image(req(d, "Default"));
        where.back() = "Over";
        engine::ObjectPtr over = image(req(d, "Over"));
        where.pop_back();
        ButtonOptions o;
        o.defaultImage = def;
        o.overImage = over;
        o.parent = limbo.get();
        if (const json* label = opt(d, "LabelText")) o.text = text(*label, "LabelText");
        // The label keys are optional: without them the label colour is white and the size 30.
        o.defaultColor = colourOr(d, "LabelColor", {1, 1, 1, 1});
        o.size = numberOr(d, "LabelSize", 30);
        auto b = made(newButton(o), "Default", "the button could not be made");
        // Both pictures sit centred on the button whatever their own anchors said.
        setAnchor(b->defaultImage.get(), 0.5, 0.5);
        setAnchor(b->overImage.get(), 0.5, 0.5);
        baseAttrs(*b, d);
        return b;
    }

    engine::ObjectPtr checkBox(const json& d) {
        CheckBoxOptions o;
        o.defaultImage = textAt(d, "Default");
        o.overImage = textAt(d, "Over");
        o.checkImage = textAt(d, "Check");
        o.parent = limbo.get();
        auto c = made(newCheckBox(o), "Default", "the check box could not be made");
        baseAttrs(*c, d);
        return c;
    }

    engine::ObjectPtr progress(const json& d) {
        ProgressOptions o;
        const std::string path = textAt(d, "Path");
        o.path = path;
        // The cast drops a fraction, so 1.9 counts as 1.
        o.direction = static_cast<int>(numberOr(d, "Direction", 0));
        // Size is optional and only its x is used; a y is neither checked nor passed on.
        if (const json* size = opt(d, "Size")) {
            if (!size->is_object()) bad("Size", "is not a point {x, y}");
            if (const json* x = opt(*size, "x")) o.width = number(*x, "Size.x");
        }
        const double value = numberAt(d, "Value");
        const engine::Color color = colourAt(d, "Color");
        o.parent = limbo.get();
        auto p = made(newProgress(o), "Path", "Failed to find image '" + path + "'");
        baseAttrs(*p, d);
        p->setValue(value);
        p->fillColor(color);
        return p;
    }

    engine::ObjectPtr slider(const json& d) {
        SliderBarOptions o;
        o.backBox = textAt(d, "BackBox");
        o.backProgress = textAt(d, "BackProgress");
        o.cursorDefault = textAt(d, "CursorDefault");
        o.cursorOver = textAt(d, "CursorOver");
        o.value = numberOr(d, "Value", 100);
        o.parent = limbo.get();
        auto s = made(newSliderBar(o), "BackBox", "the slider could not be made");
        // Handled as a group: no Anchor is read, and an optional Color tints every fillable leaf
        // of the slider.
        groupAttrs(*s, d);
        return s;
    }

    engine::ObjectPtr projectGroup(const json& d) {
        const std::string path = textAt(d, "FileData");
        // Only files still being built are in the list. If a.json includes b.json and b.json
        // includes a.json, the second a.json is found and refused; two includes of one file side
        // by side are allowed, because the first has been popped by then.
        if (std::find(files.begin(), files.end(), path) != files.end())
            bad("FileData", "'" + path + "' includes itself");
        LayoutPtr nested = file(path);
        // Position, Scale and the rest come from the including entry; in the nested file only
        // Root's Children are used for building.
        groupAttrs(*nested, d);
        return nested;
    }

    engine::ObjectPtr textAtlas(const json& d) {
        TextAtlasOptions o;
        o.text = textAt(d, "Text");
        o.path = textAt(d, "Path");
        o.charWidth = numberAt(d, "CharWidth");
        o.charHeight = numberAt(d, "CharHeight");
        o.parent = limbo.get();
        auto a = made(newTextAtlas(o), "CharWidth", "the text atlas could not be made (picture or cell size)");
        baseAttrs(*a, d);
        return a;
    }

    engine::ObjectPtr textField(const json& d) {
        InputFieldOptions o;
        o.text = textOr(d, "LabelText", "");
        o.holder = textOr(d, "PlaceHolderText", "");
        o.size = numberOr(d, "FontSize", 22);
        const XY size = point(d, "Size");
        o.width = size.x;
        o.height = size.y;
        o.isSecure = booleanOr(d, "IsSecure", false);
        o.textColor = colourOr(d, "Color", {0, 0, 0, 1});
        auto f = made(newInputField(o), "Size", "the input field could not be made");
        intoLimbo(f);
        baseAttrs(*f, d);
        return f;
    }

    engine::ObjectPtr rect(const json& d) {
        auto r = engine::newRect(limbo.get(), 0, 0, 0, 0);
        baseAttrs(*r, d);
        const XY size = point(d, "Size");
        r->setWidth(size.x);
        r->setHeight(size.y);
        r->setFillColor(colourAt(d, "Color"));
        return r;
    }

    engine::ObjectPtr group(const json& d) {
        auto g = ui::newGroup(limbo.get());
        // Children first, so that a Color in groupAttrs reaches them.
        children(*g, d);
        groupAttrs(*g, d);
        return g;
    }

    engine::ObjectPtr container(const json& d) {
        const XY size = point(d, "Size");
        auto c = ui::newContainer(size.x, size.y, limbo.get());
        children(*c, d);
        // A container is anchored like a leaf, so Anchor is required, and a Color key is not read.
        baseAttrs(*c, d);
        return c;
    }

    engine::ObjectPtr object(const json& d) {
        const std::string cls = textAt(d, "Class");
        if (cls == "Image") return image(d);
        if (cls == "Text") return textObject(d);
        if (cls == "Button") return button(d);
        if (cls == "CheckBox") return checkBox(d);
        if (cls == "Progress") return progress(d);
        if (cls == "CusSlider") return slider(d);
        if (cls == "ProjectGroup") return projectGroup(d);
        if (cls == "TextAtlas") return textAtlas(d);
        if (cls == "CusTextField") return textField(d);
        if (cls == "Rect") return rect(d);
        if (cls == "Group") return group(d);
        if (cls == "Container") return container(d);
        // Matching is exact and case-sensitive; an unknown class stops the whole load.
        bad("Class", "names no builder: '" + cls + "'");
    }

    std::string tagOf(const json& v) {
        if (!v.is_string() && !v.is_number()) bad("ActionTag", "is not a number or a text");
        // Tags are kept as text because the keys of Animation are text: an ActionTag of 12 is
        // found under "12".
        return text(v, "ActionTag");
    }

    // Builds a Children list into the parent (a Group or a Container, both with name tables).
    template <class P>
    void children(P& parent, const json& d) {
        const json& list = req(d, "Children");
        if (!list.is_array()) bad("Children", "is not a list");
        for (size_t i = 0; i < list.size(); ++i) {
            const json& c = list[i];
            where.push_back("Children[" + std::to_string(i) + "]");
            if (!c.is_object()) fail("", "an object description is not a JSON object");
            const json& nameV = req(c, "Name");
            if (!nameV.is_string()) bad("Name", "is not a text");
            const std::string name = nameV.get<std::string>();
            where.back() += " '" + name + "'";
            const std::string tag = tagOf(req(c, "ActionTag"));
            // Built in full, with any children of its own, before it is registered; until the
            // insert below it sits in limbo.
            engine::ObjectPtr obj = object(c);
            // With a repeated Name the table keeps the later object, while both stay children of
            // the parent.
            parent.childObjs[name] = obj;
            obj->name = name;
            parent.childObjsTag[tag] = obj;
            parent.insert(obj);
            where.pop_back();
        }
    }

    LayoutPtr file(const std::string& path) {
        // Fetched before the path goes onto files, so that list holds only files whose description
        // was obtained.
        std::shared_ptr<const json> desc = description(path);
        files.push_back(path);
        std::vector<std::string> outer;
        // Sets the includer's position aside, so errors in this file start at its own Root; the
        // swap at the end restores it.
        outer.swap(where);
        auto root = std::make_shared<LayoutGroup>();
        limbo->insert(root);
        if (!desc->is_object()) fail("Root", "the file is not a JSON object");
        const json& rootDesc = req(*desc, "Root");
        if (!rootDesc.is_object()) bad("Root", "is not an object");
        where.push_back("Root");
        children(*root, rootDesc);
        root->jsonPath = path;
        root->engine_ = &e;
        // Shared with the cache, not copied. showEffect() reads the frames from it, so they stay
        // valid as long as the root lives.
        root->description_ = std::move(desc);
        where.swap(outer);
        files.pop_back();
        return root;
    }

    std::shared_ptr<const json> description(const std::string& path) {
        // Keyed by path and kept across loads: a file included three times is decoded once. A
        // failed read adds no entry, so a later load tries again.
        auto it = loader.cache_.find(path);
        if (it != loader.cache_.end()) return it->second;
        std::string why;
        std::optional<json> content = loader.resolveLayout(path, &why);
        if (!content) {
            LoadError err;
            // The path is not on files yet, so fail() would name the including file; the record is
            // filled by hand instead.
            err.file = path;
            err.message = "layout " + path + ": " + (why.empty() ? std::string("cannot be read") : why);
            throw Failure{std::move(err)};
        }
        ++loader.decodes_;
        auto shared = std::make_shared<const json>(std::move(*content));
        loader.cache_.emplace(path, shared);
        return shared;
    }
};

Loader::Loader(engine::Engine& e) : e_(e) {}

std::optional<json> Loader::decodeLayout(const std::string& bytes, const std::string& what, std::string* why) {
    // Checked before parsing, so oversized or deeply nested text never reaches the parser.
    if (!engine::boundedJson::withinLimits(bytes)) {
        if (why) *why = what + " is larger or nested deeper than a layout file may be";
        return std::nullopt;
    }
    try {
        return json::parse(bytes);
    } catch (const json::parse_error& ex) {
        if (why) *why = what + " is not valid JSON: " + ex.what();
        return std::nullopt;
    }
}

std::optional<json> Loader::readResourceLayout(const std::string& path, std::string* why) const {
    std::optional<std::string> bytes = engine::files::read(e_.paths, path, engine::BaseDir::Resource);
    if (!bytes) {
        if (why) *why = "the file is missing or cannot be read";
        return std::nullopt;
    }
    return decodeLayout(*bytes, "the file", why);
}

std::optional<json> Loader::resolveLayout(const std::string& path, std::string* why) {
    // A resolver replaces the resource folder completely; there is no fallback when it gives
    // nothing.
    if (resolver_) return resolver_(path, why);
    return readResourceLayout(path, why);
}

LayoutPtr Loader::load(engine::Group* parent, const std::string& path) {
    Builder b(*this, e_);
    LayoutPtr root;
    try {
        root = b.file(path);
    } catch (const Failure& f) {
        lastError_ = f.error;
    } catch (const std::exception& ex) {
        // Anything else thrown while building, such as a library exception. files is not popped
        // during unwinding, so its last entry is still the file being built.
        LoadError err;
        err.file = b.files.empty() ? path : b.files.back();
        err.message = "layout " + err.file + ": " + ex.what();
        lastError_ = std::move(err);
    }
    if (!root) {
        // A null root means one of the handlers ran, so lastError_ is set. The partial tree goes
        // away with limbo.
        b.limbo->removeSelf();
        e_.log.line(lastError_->message);
        return nullptr;
    }
    lastError_.reset();
    // Moves the root out of limbo, which ends with the Builder.
    engine::insertInto(parent, root);
    return root;
}

// ---------------------------------------------------------------- keyframes

namespace {

// Plays one frame as a transition and starts the next from its completion, so frames run one after
// another: three frames take 3 * 100. keep owns the JSON that frames points into, and the weak
// target lets the object go while an animation is pending.
void playKeyframe(engine::Engine& e, const std::weak_ptr<engine::DisplayObject>& target,
                  std::shared_ptr<const json> keep, const json* frames, size_t index) {
    auto obj = target.lock();
    // Ends the chain: after the last frame, or once the object is gone.
    if (!obj || obj->isDead() || index >= frames->size()) return;
    const json& k = (*frames)[index];
    engine::TransitionParams p;
    p.time = 100;
    if (k.is_object()) {
        auto xy = [&](const char* key, const char* px, const char* py) {
            auto it = k.find(key);
            if (it == k.end() || !it->is_object()) return;
            auto x = it->find("x"), y = it->find("y");
            if (x != it->end() && x->is_number()) p.set(px, x->get<double>());
            if (y != it->end() && y->is_number()) p.set(py, y->get<double>());
        };
        xy("Position", "x", "y");
        xy("Scale", "xScale", "yScale");
        auto a = k.find("Alpha");
        if (a != k.end() && a->is_number()) p.set("alpha", a->get<double>());
    }
    engine::Engine* ep = &e;
    p.onComplete = [ep, target, keep, frames, index](engine::DisplayObject&) {
        playKeyframe(*ep, target, keep, frames, index + 1);
    };
    e.transitions.to(obj, std::move(p));
}

}  // namespace

// Starts all animated children at once, each on its own chain. Animation maps an ActionTag to a
// list of frames, and childObjsTag holds only this root's direct children, so nested groups are
// not searched.
void LayoutGroup::showEffect() {
    if (!engine_ || !description_ || !description_->is_object()) return;
    auto anim = description_->find("Animation");
    if (anim == description_->end() || !anim->is_object()) return;
    for (auto it = anim->begin(); it != anim->end(); ++it) {
        if (!it->is_array() || it->empty()) continue;
        auto child = childObjsTag.find(it.key());
        // A child removed or moved to another parent since the load is skipped.
        if (child == childObjsTag.end() || !child->second || child->second->parent() != this) continue;
        playKeyframe(*engine_, child->second, description_, &*it, 0);
    }
}

}  // namespace ui
