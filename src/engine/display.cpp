/*
 * Keeps the tree of display objects: their transforms and bounds, their listeners, and their
 * creation and removal. Groups hold their children by shared pointer, while a child points back
 * with a plain parent_ that insert() and detach() maintain. Transforms and group bounds are
 * cached; a geometry change clears the object's transform and passes up through the parents, and
 * the next query computes them afresh. Listener counts go up the same chain, so each object knows
 * how many listeners its subtree holds. Removal detaches an object first, then marks its whole
 * subtree dead.
 */
#include "engine/display.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/engine.hpp"

namespace engine {

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// The offset (ox, oy) is applied first, so it is in unscaled local units: with x = 100, sx = 2, ox
// = -25 and no rotation, tx is 50. Rotation is in degrees.
Affine makeTRS(double x, double y, double rotation, double sx, double sy, double ox, double oy) {
    // translate(x,y) * rotate * scale * translate(ox, oy)
    double cs = 1, sn = 0;
    // Without rotation, cs and sn stay exactly 1 and 0.
    if (rotation != 0) {
        cs = std::cos(rotation * kDegToRad);
        sn = std::sin(rotation * kDegToRad);
    }
    Affine m;
    m.a = cs * sx;
    m.b = sn * sx;
    m.c = -sn * sy;
    m.d = cs * sy;
    m.tx = x + m.a * ox + m.c * oy;
    m.ty = y + m.b * ox + m.d * oy;
    return m;
}

// All four corners are needed, because under a rotation any of them can become the extreme one. An
// empty box adds nothing.
void addTransformedBox(Bounds& out, const Affine& m, const Bounds& b) {
    if (b.empty) return;
    out.add(m.apply(b.xMin, b.yMin).x, m.apply(b.xMin, b.yMin).y);
    Point p2 = m.apply(b.xMax, b.yMin), p3 = m.apply(b.xMin, b.yMax), p4 = m.apply(b.xMax, b.yMax);
    out.add(p2.x, p2.y);
    out.add(p3.x, p3.y);
    out.add(p4.x, p4.y);
}
}  // namespace

const char* kindName(Kind k) {
    switch (k) {
        case Kind::Group: return "group";
        case Kind::Image: return "image";
        case Kind::Rect: return "rect";
        case Kind::RoundedRect: return "roundedRect";
        case Kind::Text: return "text";
        case Kind::Container: return "container";
        case Kind::Sprite: return "sprite";
        case Kind::Emitter: return "emitter";
        case Kind::Custom: return "custom";
    }
    // Reached only by a value that is none of the enumerators above.
    return "custom";
}

const char* phaseName(Phase p) {
    switch (p) {
        case Phase::Began: return "began";
        case Phase::Moved: return "moved";
        case Phase::Ended: return "ended";
        case Phase::Cancelled: return "cancelled";
    }
    return "began";
}

// The first point replaces the stored limits instead of widening them, so the origin is not drawn
// into the box.
void Bounds::add(double px, double py) {
    if (empty) {
        xMin = xMax = px;
        yMin = yMax = py;
        empty = false;
        return;
    }
    xMin = std::min(xMin, px);
    xMax = std::max(xMax, px);
    yMin = std::min(yMin, py);
    yMax = std::max(yMax, py);
}

void Bounds::add(const Bounds& o) {
    if (o.empty) return;
    add(o.xMin, o.yMin);
    add(o.xMax, o.yMax);
}

// The right-hand transform acts first, then this one, so a parent's matrix belongs on the left of
// its child's.
Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

// There is no inverse when an axis is scaled to 0 or the determinant is not finite. For a scale of
// 2 and tx = 10 the result has a = 0.5 and tx = -5, which takes 10 back to 0.
std::optional<Affine> Affine::inverse() const {
    double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return std::nullopt;
    Affine r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

// ---------------------------------------------------------------- DisplayObject

namespace {
// Objects are made on the loop's thread, but test servers run threads of their own.
std::atomic<int64_t> liveObjects{0};
}  // namespace

// Relaxed order is enough for a bare count, as no other data is published through it.
int64_t liveDisplayObjects() { return liveObjects.load(std::memory_order_relaxed); }

DisplayObject::DisplayObject(Kind k) : kind(k) { liveObjects.fetch_add(1, std::memory_order_relaxed); }

DisplayObject::~DisplayObject() { liveObjects.fetch_sub(1, std::memory_order_relaxed); }

// Returns false for an unknown name, and for the blur names while the object has no blur. Width
// and height go through their setters, the rest is assigned directly.
bool DisplayObject::setProperty(std::string_view key, double v) {
    if (key == "x") x = v;
    else if (key == "y") y = v;
    else if (key == "xScale") xScale = v;
    else if (key == "yScale") yScale = v;
    else if (key == "rotation") rotation = v;
    else if (key == "alpha") alpha = v;
    else if (key == "anchorX") anchorX = v;
    else if (key == "anchorY") anchorY = v;
    else if (key == "width") setWidth(v);
    else if (key == "height") setHeight(v);
    else if (key == "strokeWidth") strokeWidth = v;
    else if (key == "maskX") mask.x = v;
    else if (key == "maskY") mask.y = v;
    else if (key == "maskScaleX") mask.xScale = v;
    else if (key == "maskScaleY") mask.yScale = v;
    else if (key == "maskRotation") mask.rotation = v;
    else if (key == "blurSize" && blur) blur->size = v;
    else if (key == "blurSigma" && blur) blur->sigma = v;
    else return false;
    return true;
}

// Accepts the same names as setProperty(); nullopt corresponds to its false.
std::optional<double> DisplayObject::getProperty(std::string_view key) const {
    if (key == "x") return x;
    if (key == "y") return y;
    if (key == "xScale") return xScale;
    if (key == "yScale") return yScale;
    if (key == "rotation") return rotation;
    if (key == "alpha") return alpha;
    if (key == "anchorX") return anchorX;
    if (key == "anchorY") return anchorY;
    if (key == "width") return width();
    if (key == "height") return height();
    if (key == "strokeWidth") return strokeWidth;
    if (key == "maskX") return mask.x;
    if (key == "maskY") return mask.y;
    if (key == "maskScaleX") return mask.xScale;
    if (key == "maskScaleY") return mask.yScale;
    if (key == "maskRotation") return mask.rotation;
    if (key == "blurSize" && blur) return blur->size;
    if (key == "blurSigma" && blur) return blur->sigma;
    return std::nullopt;
}

// The anchor is a fraction of the size: at width 200 and anchorX 0.5 the content moves left by 100
// before scale and rotation. The result is reused until transformValid_ is cleared.
Affine DisplayObject::localTransform() const {
    if (!transformValid_) {
        transform_ = makeTRS(x, y, rotation, xScale, yScale, -anchorX * width(), -anchorY * height());
        transformValid_ = true;
    }
    return transform_;
}

// Storing the same size again leaves the caches of this object and its ancestors intact.
void DisplayObject::setStoredSize(double w, double h) {
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    geometryChanged();
}

// The parent's bounds include this object's transformed box, so they go stale along with its
// transform.
void DisplayObject::geometryChanged() {
    transformValid_ = false;
    if (parent_) parent_->boundsChanged();
}

void Group::boundsChanged() {
    // A group whose bounds are already stale has stale ancestors too: each recomputation
    // of a group's bounds recomputes every visible group below it first.
    for (Group* g = this; g && g->boundsValid_; g = g->parent_) {
        g->boundsValid_ = false;
        // An anchored group places itself by its bounds, so its transform cannot outlive them.
        g->transformValid_ = false;
    }
}

// Ancestors contribute childTransform(), not localTransform(), because in a Container the two
// differ by half its size.
Affine DisplayObject::contentTransform() const {
    Affine m = localTransform();
    for (const Group* p = parent_; p; p = p->parent_) m = p->childTransform() * m;
    return m;
}

Point DisplayObject::localToContent(double lx, double ly) const { return contentTransform().apply(lx, ly); }

// Gives nullopt when the object or an ancestor is scaled to 0, as no single local point then
// matches.
std::optional<Point> DisplayObject::contentToLocal(double cx, double cy) const {
    auto inv = contentTransform().inverse();
    if (!inv) return std::nullopt;
    return inv->apply(cx, cy);
}

Bounds DisplayObject::localBounds() const {
    Bounds b;
    b.add(0, 0);
    b.add(width(), height());
    return b;
}

// The result is upright, so a rotated object gets a box larger than itself. A group without
// visible content gives empty bounds.
Bounds DisplayObject::contentBounds() const {
    Affine pm;
    for (const Group* p = parent_; p; p = p->parent_) pm = p->childTransform() * pm;
    Bounds out;
    if (isGroup()) {
        // A group's geometry lives in its children's coordinates.
        const auto* g = static_cast<const Group*>(this);
        addTransformedBox(out, pm * g->childTransform(), g->localBounds());
    } else {
        addTransformedBox(out, pm * localTransform(), localBounds());
    }
    return out;
}

void DisplayObject::setFillColor(double r, double g, double b, double a) { setFillColor(Color{r, g, b, a}); }

void DisplayObject::setStrokeColor(double r, double g, double b, double a) { strokeColor = Color{r, g, b, a}; }

void DisplayObject::toFront() {
    if (!parent_) return;
    // detach() clears parent_, so the group is remembered first; self keeps the object alive until
    // it is inserted again.
    Group* p = parent_;
    auto self = p->detach(this);
    if (self) p->insert(self);
}

// Index 1 is the first child's place, so the siblings that stood before it move up by one.
void DisplayObject::toBack() {
    if (!parent_) return;
    Group* p = parent_;
    auto self = p->detach(this);
    if (self) p->insert(1, self);
}

void DisplayObject::removeSelf() {
    if (dead_) return;
    // Keep ourselves alive while the parent lets go.
    auto keep = weak_from_this().lock();
    // Detaching first takes the subtree's listeners off the ancestors' counts in one step; the
    // clearing in markDead() then stays within the subtree.
    if (parent_) parent_->detach(this);
    markDead();
}

// The flag is set first, and from then on addEventListener() refuses this object. Without a
// current engine there are no transitions or schedules to look up, so the work ends there.
void DisplayObject::markDead() {
    dead_ = true;
    clearTouchListeners();
    clearTapListeners();
    if (!Engine::hasCurrent()) return;
    Engine& e = Engine::current();
    // Only objects that have running transitions or own schedules are looked up, which spares the
    // others a search.
    if (runningTransitions > 0) e.transitions.forget(this);
    if (ownsSchedules) {
        e.timers.forget(this);
        e.loop.forget(this);
    }
}

// Does nothing for a dead object, an empty function or a type other than "touch". The listener's
// own type selects between this overload and the one for taps.
void DisplayObject::addEventListener(const std::string& type, TouchListener fn) {
    if (dead_ || !fn) return;
    if (type != "touch") return;
    touchListeners_.push_back(std::move(fn));
    countListeners(1);
}

void DisplayObject::clearTouchListeners() {
    // The count must be taken before the list is cleared.
    countListeners(-static_cast<int>(touchListeners_.size()));
    touchListeners_.clear();
}

void DisplayObject::clearTapListeners() {
    countListeners(-static_cast<int>(tapListeners_.size()));
    tapListeners_.clear();
}

// listenersBelow_ covers the object's own listeners and those of all its descendants. One listener
// on an object inside a group on the stage adds 1 to all three.
void DisplayObject::countListeners(int delta) {
    if (delta == 0) return;
    for (DisplayObject* o = this; o; o = o->parent_) o->listenersBelow_ += delta;
}

void DisplayObject::addEventListener(const std::string& type, TapListener fn) {
    if (dead_ || !fn) return;
    if (type != "tap") return;
    tapListeners_.push_back(std::move(fn));
    countListeners(1);
}

// Listeners run in the order they were added until one returns true. If one removes the object
// without returning true, the rest are skipped and the result is false.
bool DisplayObject::dispatchTouch(TouchEvent& e) {
    if (dead_) return false;
    // A listener may drop the last other reference, and dead_ is still read after it returns.
    auto keep = weak_from_this().lock();
    // Copy: a listener may add or remove listeners, or remove the object.
    auto listeners = touchListeners_;
    for (auto& fn : listeners) {
        e.target = this;
        if (fn(e)) return true;
        if (dead_) return false;
    }
    return false;
}

// Follows the same rules as dispatchTouch(), including the copied list and the reference held
// meanwhile.
bool DisplayObject::dispatchTap(TapEvent& e) {
    if (dead_) return false;
    auto keep = weak_from_this().lock();
    auto listeners = tapListeners_;
    for (auto& fn : listeners) {
        e.target = this;
        if (fn(e)) return true;
        if (dead_) return false;
    }
    return false;
}

// ---------------------------------------------------------------- Group

DisplayObject* Group::child(int index1) const {
    // Indices count from 1; anything outside the range gives null.
    if (index1 < 1 || index1 > numChildren()) return nullptr;
    return children_[index1 - 1].get();
}

void Group::insert(int index1, const ObjectPtr& obj) {
    if (!obj || obj.get() == this || dead_) return;
    // A group cannot go inside its own subtree.
    for (const Group* p = this; p; p = p->parent_)
        if (p == obj.get()) return;
    // This comes before the clamp because the old parent may be this group. Moving one of three
    // children to index 4 leaves two after the detach, so the index becomes 3, the new end.
    if (obj->parent_) obj->parent_->detach(obj.get());
    index1 = std::clamp(index1, 1, numChildren() + 1);
    children_.insert(children_.begin() + (index1 - 1), obj);
    obj->parent_ = this;
    // The whole subtree's listeners join the counts of this group and its ancestors; detach()
    // takes off the same number.
    countListeners(obj->listenersBelow_);
    boundsChanged();
}

// Hands the reference to the caller, whose copy decides whether the object lives on. Null means
// obj is not a direct child.
ObjectPtr Group::detach(DisplayObject* obj) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == obj) {
            // Copied before the erase, which could otherwise destroy the object.
            ObjectPtr keep = *it;
            children_.erase(it);
            keep->parent_ = nullptr;
            countListeners(-keep->listenersBelow_);
            boundsChanged();
            return keep;
        }
    }
    return nullptr;
}

// The box is in the children's coordinates, before this group's own position and scale. Hidden
// children don't count, and a group with nothing visible keeps an empty box.
Bounds Group::localBounds() const {
    if (boundsValid_) return bounds_;
    Bounds b;
    for (const auto& c : children_) {
        if (!c->isVisible) continue;
        Bounds cb;
        if (c->isGroup()) {
            const auto* g = static_cast<const Group*>(c.get());
            addTransformedBox(cb, g->childTransform(), g->localBounds());
        } else {
            addTransformedBox(cb, c->localTransform(), c->localBounds());
        }
        b.add(cb);
    }
    bounds_ = b;
    boundsValid_ = true;
    return b;
}

// Measured in the group's own coordinates, so its xScale and yScale have no part in it.
double Group::width() const { return localBounds().width(); }
double Group::height() const { return localBounds().height(); }

Affine Group::localTransform() const {
    // Anchored: the transform depends on the bounds, which are then computed (and cached)
    // first, so that a later change below clears both.
    const Bounds b = anchorChildren ? localBounds() : Bounds{};
    if (transformValid_) return transform_;
    // Without anchorChildren, b is empty and the group's origin sits at (x, y). With children
    // spanning 20 to 120 and anchorX 0.5 the offset is -(20 + 50) = -70, which puts their middle
    // at x.
    transform_ = b.empty ? makeTRS(x, y, rotation, xScale, yScale, 0, 0)
                         : makeTRS(x, y, rotation, xScale, yScale, -(b.xMin + anchorX * b.width()),
                                   -(b.yMin + anchorY * b.height()));
    transformValid_ = true;
    return transform_;
}

void Group::markDead() {
    // Depth first, last child to first; the group itself last.
    auto kids = children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) (*it)->markDead();
    DisplayObject::markDead();
}

// ---------------------------------------------------------------- Stage

void Stage::setFocus(DisplayObject* obj, int touchId) {
    // A null object releases the touch. A dead one is ignored and leaves the touch's present focus
    // as it was.
    if (!obj) {
        focus_.erase(touchId);
        return;
    }
    if (obj->isDead()) return;
    focus_[touchId] = obj->weak_from_this();
}

// The focus is held weakly, so an object that is gone or dead reads as null. The returned pointer
// owns nothing and is valid only while something else holds the object.
DisplayObject* Stage::focus(int touchId) const {
    auto it = focus_.find(touchId);
    if (it == focus_.end()) return nullptr;
    auto p = it->second.lock();
    if (!p || p->isDead()) return nullptr;
    return p.get();
}

// Unlike focus(), this doesn't filter out dead objects; the caller has to lock the reference and
// check.
std::weak_ptr<DisplayObject> Stage::focusRef(int touchId) const {
    auto it = focus_.find(touchId);
    return it == focus_.end() ? std::weak_ptr<DisplayObject>() : it->second;
}

// ---------------------------------------------------------------- Text

void Text::setText(std::string t) {
    text_ = std::move(t);
    relayout();
}

// Has to run after any change to the text, font, size or box, since lines_, lineHeight_ and the
// stored size all come from here. Without an engine, an estimate stands in for the real measurer.
void Text::relayout() {
    if (!Engine::hasCurrent()) {
        EstimateMeasurer est;
        lines_ = layoutText(est, font, fontSize, text_, boxWidth);
        lineHeight_ = est.lineHeight(font, fontSize);
    } else {
        TextMeasurer& m = *Engine::current().measurer;
        lines_ = layoutText(m, font, fontSize, text_, boxWidth);
        lineHeight_ = m.lineHeight(font, fontSize);
    }
    double w = 0;
    for (const auto& l : lines_) w = std::max(w, l.width);
    // A box dimension above 0 wins over the measured one. Empty text still takes one line's
    // height; three lines of 20 give 60.
    setStoredSize(boxWidth > 0 ? boxWidth : w,
                  boxHeight > 0 ? boxHeight : lineHeight_ * static_cast<double>(std::max<size_t>(1, lines_.size())));
}

bool Text::setProperty(std::string_view key, double v) {
    if (key == "size" || key == "fontSize") {
        fontSize = v;
        relayout();
        return true;
    }
    // Setting a text's width or height scales it, as on the platform.
    if (key == "width") {
        // For a stored width of 100, setting 150 makes xScale 1.5 and leaves the layout alone.
        // With no width to scale from, the value is dropped, yet the property still counts as
        // known.
        if (width_ > 0) xScale = v / width_;
        return true;
    }
    if (key == "height") {
        if (height_ > 0) yScale = v / height_;
        return true;
    }
    return DisplayObject::setProperty(key, v);
}

// ---------------------------------------------------------------- Container

Bounds Container::localBounds() const {
    // The origin is the container's centre, so a width of 300 spans -150 to 150. The size is the
    // one set, whatever the children cover.
    Bounds b;
    b.add(-width_ / 2, -height_ / 2);
    b.add(width_ / 2, height_ / 2);
    return b;
}

// Places a box that starts at (0, 0), whereas localBounds() is centred and goes with
// childTransform().
Affine Container::localTransform() const {
    if (!transformValid_) {
        transform_ = makeTRS(x, y, rotation, xScale, yScale, -anchorX * width_, -anchorY * height_);
        transformValid_ = true;
    }
    return transform_;
}

// Moves the origin from the corner to the centre: at width 300 and anchorX 0 the offset is 150,
// against 0 in localTransform(). It is computed on each call, not cached.
Affine Container::childTransform() const {
    return makeTRS(x, y, rotation, xScale, yScale, (0.5 - anchorX) * width_, (0.5 - anchorY) * height_);
}

// ---------------------------------------------------------------- constructors

void insertInto(Group* parent, const ObjectPtr& obj) {
    // Without a parent the object goes on the current engine's stage; without an engine it stays
    // unattached.
    if (parent) {
        parent->insert(obj);
    } else if (Engine::hasCurrent()) {
        Engine::current().stage->insert(obj);
    }
}

GroupPtr newGroup(Group* parent) {
    auto g = std::make_shared<Group>();
    insertInto(parent, g);
    return g;
}

std::shared_ptr<Image> newImage(Group* parent, const std::string& path, BaseDir dir, std::optional<double> w,
                                std::optional<double> h) {
    auto img = std::make_shared<Image>();
    img->path = path;
    img->baseDir = dir;
    ImageInfo info;
    if (Engine::hasCurrent()) info = Engine::current().images.info(path, dir);
    img->missing = !info.found;
    img->naturalWidth = info.width;
    img->naturalHeight = info.height;
    // Each dimension falls back on its own, so giving only a width keeps the natural height and
    // may change the proportions.
    img->setWidth(w.value_or(info.width));
    img->setHeight(h.value_or(info.height));
    insertInto(parent, img);
    return img;
}

std::shared_ptr<Rect> newRect(Group* parent, double x, double y, double w, double h) {
    auto r = std::make_shared<Rect>();
    r->x = x;
    r->y = y;
    r->setWidth(w);
    r->setHeight(h);
    insertInto(parent, r);
    return r;
}

// Shares the Rect class with newRect(); the kind and cornerRadius set it apart.
std::shared_ptr<Rect> newRoundedRect(Group* parent, double x, double y, double w, double h, double radius) {
    auto r = std::make_shared<Rect>(Kind::RoundedRect);
    r->x = x;
    r->y = y;
    r->setWidth(w);
    r->setHeight(h);
    r->cornerRadius = radius;
    insertInto(parent, r);
    return r;
}

std::shared_ptr<Text> newText(const TextOptions& o) {
    auto t = std::make_shared<Text>();
    t->x = o.x;
    t->y = o.y;
    t->font = o.font;
    t->fontSize = o.fontSize;
    t->boxWidth = o.width;
    t->boxHeight = o.height;
    t->align = o.align;
    // Lays the text out at once, so font, size and box must be set before it.
    t->setText(o.text);
    // The hook sees a text that is laid out but has no parent yet.
    if (Engine::hasCurrent() && Engine::current().onTextCreated) Engine::current().onTextCreated(*t);
    insertInto(o.parent, t);
    return t;
}

std::shared_ptr<Container> newContainer(Group* parent, double w, double h) {
    auto c = std::make_shared<Container>();
    c->setWidth(w);
    c->setHeight(h);
    insertInto(parent, c);
    return c;
}

// Visits a parent before its children, in their order. The children are read after fn has run on
// the parent, so those it adds are visited too; the loop walks a copy, so fn may insert or remove
// objects meanwhile.
void walk(DisplayObject& root, const std::function<void(DisplayObject&, int)>& fn, int depth) {
    fn(root, depth);
    if (root.isGroup()) {
        auto kids = static_cast<Group&>(root).children();
        for (auto& c : kids) walk(*c, fn, depth + 1);
    }
}

}  // namespace engine
