#pragma once
// Small building parts the court's dialogs share: a row's coloured runs as a paragraph,
// and a table list of rows built on demand.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/context.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/scene/map/court/yamenRows.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/multiText.hpp"

namespace client::yamenParts {

inline std::vector<ui::MultiTextRun> runs(const yamenRows::Line& line) {
    std::vector<ui::MultiTextRun> out;
    for (const auto& s : line) {
        const engine::Color* c = s.colour.empty() ? nullptr : GColor::getColor(s.colour);
        if (c)
            out.emplace_back(s.text, *c);
        else
            out.emplace_back(s.text);
    }
    return out;
}

// A paragraph of the runs wrapped at width, its top-left corner at (x, y) of the parent.
inline ui::MultiTextPtr paragraph(Context& c, engine::Group* parent, std::vector<ui::MultiTextRun> texts, double size,
                                  double width, const char* name, double x, double y) {
    ui::MultiTextOptions mo;
    mo.texts = std::move(texts);
    mo.size = size;
    mo.width = width;
    auto t = ui::newMultiText(mo, c.ui->multiTextDefaults);
    if (!t) return nullptr;
    t->name = name;
    if (parent) parent->insert(t);
    t->x = x;
    t->y = y;
    return t;
}

// A table list of n rows of rowH centred at (x, y) of the parent; draw builds a row. Every
// row spans the list's width, so that rows of fewer parts stand where the others do.
inline RowViewPtr tableRows(Context& c, engine::Group* parent, double w, double h, double rowH, size_t n, double x,
                            double y, const char* name, std::function<void(RowGroup&)> draw) {
    RowViewOptions ro;
    ro.width = w;
    ro.height = h;
    ro.rowHeight = rowH;
    ro.rowNum = static_cast<int>(n);
    ro.isTableView = true;
    ro.x = x;
    ro.y = y;
    ro.createItemFunc = [w, rowH, draw = std::move(draw)](RowGroup& row) {
        auto base = engine::newRect(&row, 0, rowH / 2, w, rowH);
        base->name = "rowBase";
        base->alpha = 0;
        if (draw) draw(row);
    };
    auto rv = c.gUI->boxes.createRowView(ro);
    if (!rv) return nullptr;
    rv->name = name;
    if (parent) parent->insert(rv);
    return rv;
}

// The rows' button (btn36, 151 by 64) named name at (x, y) of the row.
inline CommonButtonPtr rowButton(Context& c, engine::Group* row, const std::string& text, const char* name, double x,
                                 double y, ui::TouchHandler onRelease) {
    CommonButtonOptions bo;
    bo.text = text;
    bo.path = "assets/image/button/btn36.png";
    bo.pathOver = "assets/image/button/btn36_over.png";
    bo.width = 151;
    bo.height = 64;
    bo.parent = row;
    bo.onRelease = std::move(onRelease);
    auto btn = c.gUI->createCommonButton(bo);
    if (!btn) return nullptr;
    btn->name = name;
    btn->x = x;
    btn->y = y;
    return btn;
}

}  // namespace client::yamenParts
