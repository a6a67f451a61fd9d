#pragma once
// The display tree: groups, images, rectangles, texts and clipping containers.
// Objects are shared; a parent owns its children. A removed object is marked dead
// and stays harmless for whoever still holds it.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class DisplayObject;
class Group;
using ObjectPtr = std::shared_ptr<DisplayObject>;
using GroupPtr = std::shared_ptr<Group>;

struct Color {
    double r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

struct Point {
    double x = 0, y = 0;
};

struct Bounds {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool empty = true;
    void add(double x, double y);
    void add(const Bounds& b);
    double width() const { return empty ? 0 : xMax - xMin; }
    double height() const { return empty ? 0 : yMax - yMin; }
    bool contains(double x, double y) const {
        return !empty && x >= xMin && x <= xMax && y >= yMin && y <= yMax;
    }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Point apply(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Affine operator*(const Affine& o) const;  // this after o
    std::optional<Affine> inverse() const;
};

enum class BaseDir { Resource, Documents, Temporary };

// How an object's fill is put over what lies below it.
enum class BlendMode { Normal, Add, Multiply, Screen };

// What a picture is for: absent art stands in as a shape of that kind. The pieces of a
// nine-slice picture (of a button's, too) are cut from one stand-in of the whole picture.
enum class ArtUse { Picture, NineSlice, Button, NineSliceButton };

// A bitmap mask: a grey-scale picture in which white shows, black hides and nothing
// outside the picture shows. It is centred on the object (a group's origin, the middle of
// any other object's box), moved, scaled and turned about its own centre in the object's
// coordinates.
struct BitmapMask {
    std::string path;
    BaseDir baseDir = BaseDir::Resource;
    double x = 0, y = 0;
    double xScale = 1, yScale = 1;
    double rotation = 0;  // degrees
    bool active() const { return !path.empty(); }
};

// Gaussian blur filter on a fill; the same size and sigma in its horizontal and vertical
// pass.
struct GaussianBlur {
    double size = 0;
    double sigma = 0;
};

enum class Kind { Group, Image, Rect, RoundedRect, Text, Container, Sprite, Emitter, Custom };
const char* kindName(Kind k);

// Touch phases as the widgets see them.
enum class Phase { Began, Moved, Ended, Cancelled };
const char* phaseName(Phase p);

struct TouchEvent {
    Phase phase = Phase::Began;
    double x = 0, y = 0;            // current point, content coordinates
    double xStart = 0, yStart = 0;  // where the touch went down
    int id = 0;                     // touch id
    int64_t time = 0;               // uptime ms
    DisplayObject* target = nullptr;
};

struct TapEvent {
    double x = 0, y = 0;
    int numTaps = 1;
    DisplayObject* target = nullptr;
};

using TouchListener = std::function<bool(TouchEvent&)>;
using TapListener = std::function<bool(TapEvent&)>;

// A field that bounds and transforms depend on. It reads as its value; a write that
// changes the value marks the owner's cached geometry (and its ancestors' bounds) stale.
template <class T>
class GeomField {
public:
    GeomField(DisplayObject* owner, T v) : owner_(owner), v_(v) {}
    GeomField(const GeomField&) = delete;
    GeomField& operator=(const GeomField& o) { return *this = o.v_; }
    GeomField& operator=(T v) {
        // NaN compares unequal to itself and so always counts as a change.
        if (!(v == v_)) {
            v_ = v;
            changed();
        }
        return *this;
    }
    operator T() const { return v_; }
    T get() const { return v_; }
    GeomField& operator+=(T d) { return *this = v_ + d; }
    GeomField& operator-=(T d) { return *this = v_ - d; }
    GeomField& operator*=(T d) { return *this = v_ * d; }
    GeomField& operator/=(T d) { return *this = v_ / d; }

private:
    void changed();
    DisplayObject* owner_;
    T v_;
};

// Display objects alive in this process, of every kind: a screen that is closed must bring
// it back to where it was, or something still holds what it drew.
int64_t liveDisplayObjects();

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    explicit DisplayObject(Kind k);
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // Geometry first: hit tests and drawing read these for every object.
    const Kind kind;

protected:
    bool dead_ = false;
    int listenersBelow_ = 0;
    double width_ = 0, height_ = 0;
    Group* parent_ = nullptr;

public:
    GeomField<double> x{this, 0}, y{this, 0};
    GeomField<double> xScale{this, 1}, yScale{this, 1};
    GeomField<double> rotation{this, 0};  // degrees, clockwise on screen
    double alpha = 1;
    GeomField<bool> isVisible{this, true};
    GeomField<double> anchorX{this, 0.5}, anchorY{this, 0.5};

    std::string name;
    // Class name of a widget built on this object ("Button" ...); empty for plain objects.
    std::string className;

    Color fill{1, 1, 1, 1};
    bool hasFill = true;
    Color strokeColor{1, 1, 1, 1};
    double strokeWidth = 0;
    bool grayscale = false;  // filled with the grayscale filter
    BlendMode blendMode = BlendMode::Normal;

    BitmapMask mask;  // no path: none
    std::optional<GaussianBlur> blur;  // absent: no blur

    // A bag of extra named fields that screens hang on objects.
    std::unordered_map<std::string, std::any> fields;
    template <class T>
    T* field(const std::string& key) {
        auto it = fields.find(key);
        return it == fields.end() ? nullptr : std::any_cast<T>(&it->second);
    }

    Group* parent() const { return parent_; }
    bool isDead() const { return dead_; }
    bool isGroup() const { return kind == Kind::Group || kind == Kind::Container; }

    // Size of the object's own geometry (before scale). Groups report their children's bounds.
    virtual double width() const { return width_; }
    // The stored size, for hot paths over plain boxes (rects, images, texts), whose
    // width() and height() are exactly these.
    double storedWidth() const { return width_; }
    double storedHeight() const { return height_; }
    virtual double height() const { return height_; }
    virtual void setWidth(double w) { setStoredSize(w, height_); }
    virtual void setHeight(double h) { setStoredSize(width_, h); }

    // Marks this object's cached transform, and the bounds of the groups above it, stale.
    // Fields of this class do it themselves; a subclass whose size or shape changes in
    // another way (a sprite's frame, a text's layout) calls it.
    void geometryChanged();

    // Named numeric properties: what transitions animate. Widgets override these so
    // that their own setters run on every assignment ("value", "width", "text" ...).
    virtual bool setProperty(std::string_view key, double v);
    virtual std::optional<double> getProperty(std::string_view key) const;

    // Transform of this object's local geometry into its parent's coordinates.
    virtual Affine localTransform() const;
    Affine contentTransform() const;  // local geometry -> content coordinates
    Point localToContent(double lx, double ly) const;
    std::optional<Point> contentToLocal(double cx, double cy) const;
    // Bounds of the object in content coordinates (axis-aligned box of its corners).
    Bounds contentBounds() const;
    // Bounds of the object's own geometry in its local coordinates.
    virtual Bounds localBounds() const;

    void setFillColor(double r, double g, double b, double a = 1);
    void setFillColor(const Color& c) { fill = c; hasFill = true; }
    void setStrokeColor(double r, double g, double b, double a = 1);
    void toFront();
    void toBack();

    // Detaches from the parent and marks this object and its subtree dead.
    void removeSelf();

    // Listeners run in the order they were added; the first that answers "handled" ends it.
    void addEventListener(const std::string& type, TouchListener fn);
    void addEventListener(const std::string& type, TapListener fn);
    void clearTouchListeners();
    void clearTapListeners();
    // Listeners on this object and everything below it: dispatch skips quiet subtrees.
    int listenersBelow() const { return listenersBelow_; }
    bool hasTouchListeners() const { return !touchListeners_.empty(); }
    bool hasTapListeners() const { return !tapListeners_.empty(); }
    // Runs this object's touch listeners; true when one answered "handled".
    bool dispatchTouch(TouchEvent& e);
    bool dispatchTap(TapEvent& e);

    // Count of transitions running on this object (kept by the transition manager).
    int runningTransitions = 0;
    // Set once a timer or frame listener is tied to this object: removal cancels them.
    bool ownsSchedules = false;

protected:
    friend class Group;
    void setStoredSize(double w, double h);
    virtual void markDead();
    // Cached localTransform, valid until geometryChanged.
    mutable Affine transform_;
    mutable bool transformValid_ = false;
    std::vector<TouchListener> touchListeners_;
    std::vector<TapListener> tapListeners_;
    void countListeners(int delta);  // this object and its ancestors
};

class Group : public DisplayObject {
public:
    explicit Group(Kind k = Kind::Group) : DisplayObject(k) {}
    GeomField<bool> anchorChildren{this, false};

    // Children from bottom to top; child(1) is the bottom one (positions are 1-based).
    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject* child(int index1) const;
    const std::vector<ObjectPtr>& children() const { return children_; }

    // Inserts on top (or at a 1-based index), re-parenting from the old parent. Widgets
    // that keep their children in an inner group override the indexed form and the top.
    void insert(const ObjectPtr& obj) { insert(topIndex(), obj); }
    virtual void insert(int index1, const ObjectPtr& obj);
    // The index at which a plain insert lands: above every child there is.
    virtual int topIndex() const { return numChildren() + 1; }
    // Removes a child without marking it dead (it may be inserted again).
    ObjectPtr detach(DisplayObject* obj);

    double width() const override;
    double height() const override;
    void setWidth(double) override {}
    void setHeight(double) override {}
    Bounds localBounds() const override;  // union of the children's boxes
    Affine localTransform() const override;
    // Transform of the children's coordinates into the parent's.
    virtual Affine childTransform() const { return localTransform(); }

protected:
    friend class DisplayObject;
    void markDead() override;
    // Bounds and transforms of this group and the groups above it are stale.
    void boundsChanged();
    std::vector<ObjectPtr> children_;
    // Cached localBounds, valid until something below changes.
    mutable Bounds bounds_;
    mutable bool boundsValid_ = false;
};

// The root of the display tree.
class Stage : public Group {
public:
    Stage() { anchorX = anchorY = 0; }
    Affine localTransform() const override { return {}; }
    // Touch focus: all later phases of a touch go to this object alone.
    void setFocus(DisplayObject* obj, int touchId = 0);
    DisplayObject* focus(int touchId = 0) const;
    std::weak_ptr<DisplayObject> focusRef(int touchId = 0) const;

private:
    std::unordered_map<int, std::weak_ptr<DisplayObject>> focus_;
};

class Image : public DisplayObject {
public:
    Image() : DisplayObject(Kind::Image) {}
    std::string path;
    BaseDir baseDir = BaseDir::Resource;
    bool missing = false;  // drawn as a placeholder
    ArtUse use = ArtUse::Picture;
    double naturalWidth = 0, naturalHeight = 0;
    // A frame of an image sheet: the sheet path, the frame's rectangle and trimmed offset.
    struct Frame {
        double x = 0, y = 0, w = 0, h = 0;
        double canvasW = 0, canvasH = 0, offX = 0, offY = 0;
        double sheetW = 0, sheetH = 0;  // the sheet's content size
    };
    std::optional<Frame> frame;
};

class Rect : public DisplayObject {
public:
    explicit Rect(Kind k = Kind::Rect) : DisplayObject(k) {}
    double cornerRadius = 0;
};

enum class TextAlign { Left, Center, Right };

struct TextLine {
    std::string text;
    double width = 0;
};

class Text : public DisplayObject {
public:
    Text() : DisplayObject(Kind::Text) { fill = {1, 1, 1, 1}; }
    const std::string& text() const { return text_; }
    void setText(std::string t);
    std::string font;  // font file path as asked; the font store resolves fallbacks
    double fontSize = 24;
    double boxWidth = 0, boxHeight = 0;  // 0: no box
    TextAlign align = TextAlign::Left;
    // Gradient fill: colours top to bottom, when set.
    std::optional<std::pair<Color, Color>> gradient;
    void relayout();  // measures now; called on every change of text, font or box
    const std::vector<TextLine>& lines() const { return lines_; }
    double lineHeight() const { return lineHeight_; }
    bool setProperty(std::string_view key, double v) override;

private:
    std::string text_;
    std::vector<TextLine> lines_;
    double lineHeight_ = 0;
};

// A clipping container: children are drawn only inside its rectangle. Its children's
// origin is the centre of that rectangle.
class Container : public Group {
public:
    Container() : Group(Kind::Container) {}
    double width() const override { return width_; }
    double height() const override { return height_; }
    void setWidth(double w) override { setStoredSize(w, height_); }
    void setHeight(double h) override { setStoredSize(width_, h); }
    Bounds localBounds() const override;
    Affine localTransform() const override;
    Affine childTransform() const override;
};

template <class T>
void GeomField<T>::changed() {
    owner_->geometryChanged();
}

// Constructors. An absent parent means the stage.
GroupPtr newGroup(Group* parent = nullptr);
std::shared_ptr<Image> newImage(Group* parent, const std::string& path, BaseDir dir = BaseDir::Resource,
                                std::optional<double> w = std::nullopt, std::optional<double> h = std::nullopt);
std::shared_ptr<Rect> newRect(Group* parent, double x, double y, double w, double h);
std::shared_ptr<Rect> newRoundedRect(Group* parent, double x, double y, double w, double h, double radius);

struct TextOptions {
    Group* parent = nullptr;
    std::string text;
    double x = 0, y = 0;
    double width = 0, height = 0;
    std::string font;
    double fontSize = 24;
    TextAlign align = TextAlign::Left;
};
std::shared_ptr<Text> newText(const TextOptions& o);
std::shared_ptr<Container> newContainer(Group* parent, double w, double h);

// Inserts into parent, or into the stage when parent is null.
void insertInto(Group* parent, const ObjectPtr& obj);

// Walk the subtree depth first, parents before children, bottom to top.
void walk(DisplayObject& root, const std::function<void(DisplayObject&, int depth)>& fn, int depth = 0);

}  // namespace engine
