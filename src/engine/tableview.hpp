#pragma once
// The platform table view: a vertical list of rows of given heights over a scroll view.
// A row's display object exists only while the row is near the visible area: the
// render callback fills it when it comes into view, and it is dropped again when it
// lies more than one view height outside, to be rendered afresh if it comes back.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scrollview.hpp"

namespace engine {

class TableView;

// The display object of one row; its origin is the row's top-left corner.
class TableRow : public Group {
public:
    int index = 0;  // from 1
    double contentWidth = 0, contentHeight = 0;
    TableView* table = nullptr;
};

struct RowRenderEvent {
    TableRow* row = nullptr;
    TableView* target = nullptr;
};

struct TableViewOptions {
    Group* parent = nullptr;
    double x = 0, y = 0;
    std::optional<double> left, top;
    double width = 0, height = 0;
    double topPadding = 0, bottomPadding = 0;
    bool isBounceEnabled = true;
    bool hideScrollBar = true;
    bool hideBackground = false;
    Color backgroundColor{1, 1, 1, 1};
    bool noLines = false;
    std::function<void(RowRenderEvent&)> onRowRender;
    ScrollListener listener;
};

struct RowOptions {
    double rowHeight = 40;
    Color rowColor{1, 1, 1, 1};
    Color lineColor{0.88, 0.88, 0.88, 1};
};

struct ScrollToYOptions {
    std::optional<double> y;  // absent: the current offset
    int64_t time = 400;
    std::function<void()> onComplete;
};

class TableView : public Group {
public:
    explicit TableView(const TableViewOptions& o);

    std::function<void(RowRenderEvent&)> onRowRender;

    // Appends a row; it is rendered at once when it lies in view.
    void insertRow(const RowOptions& o = {});
    int getNumRows() const { return static_cast<int>(rows_.size()); }
    // Offset of the content: 0 (or the top padding) at the top, negative further down.
    double getContentPosition() const;
    void scrollToY(const ScrollToYOptions& o);
    // Hands a touch in progress to the inner view as a newly begun touch.
    void takeFocus(const TouchEvent& e);

    ScrollView& view() { return *view_; }
    // The row's display object while it is rendered, else null.
    TableRow* renderedRow(int index) const;

protected:
    void markDead() override;

private:
    friend std::shared_ptr<TableView> newTableView(const TableViewOptions& o);
    struct Row {
        double top = 0, height = 0;
        Color color, lineColor;
        std::shared_ptr<TableRow> obj;
    };
    void refresh();
    void render(size_t i);
    void cull(size_t i);
    // First row whose bottom lies below y.
    size_t firstBelow(double y) const;

    double w_, h_;
    bool noLines_;
    std::shared_ptr<ScrollView> view_;
    std::vector<Row> rows_;
    std::vector<size_t> rendered_;
    double total_ = 0;
    bool refreshing_ = false;
};

std::shared_ptr<TableView> newTableView(const TableViewOptions& o);

}  // namespace engine
