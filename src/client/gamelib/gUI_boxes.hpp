#pragma once
// gUI's framed panels (the standard box from its layout file, the flower and big boxes,
// the red boxes, the pointer bubble and the decoration cutter they share), the
// spend-an-item confirmation frame, the grey fill of a tree and the row list builder.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/ui/loader.hpp"
#include "client/ui/module/group.hpp"
#include "engine/display.hpp"

namespace engine {
class ScrollView;
class TableView;
}  // namespace engine

namespace client {

class Context;
class PropModel;

struct TailorFlowerOptions {
    std::string path;
    double width = 0, height = 0;
};

// The standard box: its layout group with the three setters.
class CommonBox : public ui::Group {
public:
    CommonBox() { className = "CommonBox"; }
    ui::LayoutPtr layout;
    void setWidth(double w) override;
    void setHeight(double h) override;
    void setTitleWidth(double w);
    // The close button of the layout; null when it has none.
    engine::DisplayObject* btnClose() const;
};
using CommonBoxPtr = std::shared_ptr<CommonBox>;

// The big box: outer and inner panels that follow the setters.
class BigBox : public ui::Group {
public:
    BigBox() { className = "BigBox"; }
    engine::ObjectPtr outer, inner, flower, plate;
    void setWidth(double w) override;
    void setHeight(double h) override;
};
using BigBoxPtr = std::shared_ptr<BigBox>;

struct RedCommonBoxOptions {
    double width = 655, height = 500;
    std::function<void()> btnClose{};
    std::string titlePath{};
    std::string bgPath = "assets/image/image9/image77.png";
};

struct RedCommonBoxNewOptions {
    double width = 655, height = 500;
    std::function<void()> btnClose{};
    std::string titlePath{};
    std::string bgPath = "assets/image/image9/image159.png";
    std::string defaultPath = "assets/image/button/btn118.png";
    std::string overPath = "assets/image/button/btn118_over.png";
    bool isCloseVisible = true;  // the close button shows either way
};

class AngleBox : public ui::Group {
public:
    AngleBox() { className = "AngleBox"; }
    engine::ObjectPtr box, angle;
};

struct ItemFrameOptions {
    const PropModel* prop = nullptr;  // shown when given; else `format`
    nlohmann::json format = nullptr;
    std::string text1, text2;
    double num = 1;
    std::optional<std::string> imgBG{};  // absent: the builder's own
    std::function<void()> okListener{}, cancelListener{};
    std::optional<int> btnType{};
    std::optional<std::string> txtClor{};
    std::optional<double> txtSize{};
    bool isNew = false;
};

// What createItemFunc receives: the row number from 1 and the list's view.
class RowGroup : public ui::Group {
public:
    RowGroup() { className = "RowGroup"; }
    int index = 0;
};

class RowView : public ui::Group {
public:
    RowView() { className = "RowView"; }
    std::shared_ptr<engine::ScrollView> scroll;  // scroll mode
    std::shared_ptr<engine::TableView> table;    // table mode
    engine::ObjectPtr view() const;
};
using RowViewPtr = std::shared_ptr<RowView>;

struct RowViewOptions {
    double width = 0, height = 0;
    double rowHeight = 0;
    int rowNum = 0;
    std::function<void(RowGroup& row)> createItemFunc{};
    double topPadding = 0, bottomPadding = 0;
    bool hideBackground = true;
    std::optional<double> left{}, top{};
    double x = 0, y = 0;
    double rowAnchorX = 0.5, rowAnchorY = 0;
    int delayRow = 0;  // rows per batch; 0: all at once
    bool isTableView = false;
};

class GUIBoxes {
public:
    static constexpr const char* kCommonBoxLayout = "assets/json/common/commonBox.json";
    static constexpr int64_t kRowBatchMs = 10;

    explicit GUIBoxes(Context& c);

    ui::GroupPtr createTailorFlower(const TailorFlowerOptions& o);
    // Null, with a log line, when the layout cannot be built.
    CommonBoxPtr createCommonBox(std::optional<double> width = std::nullopt, std::optional<double> height = std::nullopt);
    ui::GroupPtr createCommonFlowerBox(double width = 626, double height = 413);
    BigBoxPtr createCommonBigBox(double width, double height);
    ui::GroupPtr createRedCommonBox(const RedCommonBoxOptions& o);
    ui::GroupPtr createRedCommonBoxNew(const RedCommonBoxNewOptions& o);
    std::shared_ptr<AngleBox> createBoxWithAngle(double width, double height);
    ui::GroupPtr createItemFrame(const ItemFrameOptions& o);
    ui::GroupPtr createItemFrameNew(const ItemFrameOptions& o);
    // Greys every filled object of the tree; nothing for a missing or removed object.
    static void fillGrey(engine::DisplayObject* obj);
    RowViewPtr createRowView(const RowViewOptions& o);

private:
    ui::GroupPtr itemFrame(const ItemFrameOptions& o, bool isNew);
    // The red boxes' close button: plays "button", then calls close.
    void closeButton(engine::Group* parent, const std::string& normal, const std::string& over, double x, double y,
                     std::function<void()> close);
    void playButton();
    Context& c_;
};

}  // namespace client
