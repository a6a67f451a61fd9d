#pragma once
// Sprite9Image: a picture cut into a 3 x 3 grid and stretched to any size
// while its corners keep their size. A wrapper: assigning "width" or "height"
// (setWidth/setHeight, or a transition through setProperty) resizes the slices; reading
// them gives the group's current size.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/ui/functions.hpp"
#include "client/ui/module/group.hpp"

namespace ui {

// [top, right, bottom, left] in pixels of the picture.
using Edges = std::array<double, 4>;

class Sprite9InfoCache;

struct Sprite9ImageOptions {
    std::string path{};               // required: picture path in the resource folder
    std::optional<double> width{};    // absent: the picture's width
    std::optional<double> height{};   // absent: the picture's height
    std::optional<Edges> edge{};      // absent: the default edges
    double anchorX = 0.5, anchorY = 0.5;
    double x = 0, y = 0;
    engine::Group* parent = nullptr;
    Sprite9InfoCache* infoCache = nullptr;  // the widget kit's; none: measured afresh
};

// The picture's source size and default edges.
struct Sprite9Info {
    double width = 0, height = 0;
    Edges edges{0, 0, 0, 0};
};

// Sprite9Info measured once per path: the widget kit of the context holds the one of the
// run (ui::Loader::sprite9Info), so that no state outlives its client.
class Sprite9InfoCache {
public:
    const Sprite9Info& info(const std::string& path);
    size_t size() const { return map_.size(); }
    void clear() { map_.clear(); }

private:
    std::unordered_map<std::string, Sprite9Info> map_;
};
// Default edges of a W x H picture: top floor(H/3), right floor(W/3),
// bottom H - 2 floor(H/3), left W - 2 floor(W/3).
Edges defaultEdges(double w, double h);
// Picture rectangles {x, y, width, height} of the nine frames (row order from the
// top-left) for a W x H picture with the edges.
std::array<std::array<double, 4>, 9> sliceFrames(double w, double h, const Edges& e);

class Sprite9Image : public Group, public OwnAnchor, public OwnFillColor {
public:
    Sprite9Image() { className = "Sprite9Image"; }

    std::map<int, std::shared_ptr<engine::Image>> subImg;      // frame number 1..9 to its image
    std::vector<std::shared_ptr<engine::Image>> corner_t;      // 1, 3, 9, 7
    std::vector<std::shared_ptr<engine::Image>> border_t;      // 2, 6, 8, 4
    std::shared_ptr<engine::Image> center;                     // 5
    std::string path;
    Edges edges{0, 0, 0, 0};

    // Lays the slices out for the size; a missing width or height keeps the current one.
    void setSize(std::optional<double> w, std::optional<double> h);
    void setWidth(double w) override { setSize(w, std::nullopt); }
    void setHeight(double h) override { setSize(std::nullopt, h); }
    // The group anchors by its children, with these anchors.
    void setAnchor(double x, double y) override;
    // Tints all nine slices; each missing component is 1.
    void setFillColor(double r = 1, double g = 1, double b = 1, double a = 1);
    void fillColor(const engine::Color& c) override { setFillColor(c.r, c.g, c.b, c.a); }

    bool setProperty(std::string_view key, double v) override;
    std::optional<double> getProperty(std::string_view key) const override;

    // The picture's size as the bound engine reports it (absent art: its manifest size).
    static Sprite9Info measure(const std::string& path);
};
using Sprite9ImagePtr = std::shared_ptr<Sprite9Image>;

// Null (and the error logged) for a path that names no image.
Sprite9ImagePtr newSprite9Image(const Sprite9ImageOptions& o);

}  // namespace ui
