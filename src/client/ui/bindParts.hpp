#pragma once
// Binds the parts a screen uses of its layout in one statement:
//
//     struct Parts { engine::Text* txtCount = nullptr; ui::Button* btnClose = nullptr; } p;
//     bool ok = ui::bindParts(*layout, {{"gTop.txtCount", &p.txtCount}, {"gTop.btnClose", &p.btnClose}}, log);
//
// A path names a part link by link through the name tables (f of each Group). Every part
// that is missing, or not of the slot's kind, is named in one line through `log`, and its
// slot stays null; the result says whether all were found.
#include <functional>
#include <initializer_list>
#include <string>

#include "client/ui/module/nameTable.hpp"
#include "engine/display.hpp"

namespace ui {

struct Part {
    template <class T>
    Part(std::string p, T** slot)
        : path(std::move(p)), assign([slot](engine::DisplayObject* o) {
              *slot = dynamic_cast<T*>(o);
              return *slot != nullptr;
          }) {}
    std::string path;
    std::function<bool(engine::DisplayObject*)> assign;
};

// The part at the dotted path below root; null when a link is missing.
engine::DisplayObject* findPart(const NameTable& root, const std::string& path);

bool bindParts(const NameTable& root, std::initializer_list<Part> parts,
               const std::function<void(const std::string&)>& log, const std::string& what = "layout");

}  // namespace ui
