#pragma once
// The compact form of a layout file, for authors: the same JSON as the file the loader
// reads, where the keys that have a usual value may be left out and points may be written
// as [x, y]. expandLayout writes out the full file (tools/expand_layout does it on disk);
// the loader itself reads only the full form.
//
// Filled in when absent:
// - every object: `ActionTag` (the object's number in document order, from 1); `Class`
//   "Group" for an object with `Children`;
// - base attributes (every class but Group, CusSlider and ProjectGroup): `Position` [0, 0],
//   `Scale` [1, 1], `Alpha` 1, `Rotation` 0, `IsVisible` true, `Anchor` [0.5, 0.5]; group
//   attributes the same without `Anchor`;
// - Image, Rect and Progress: `Color` [1, 1, 1]; Text: `LabelText` "", `FontSize` 24,
//   `Size` [0, 0] (one line), `TextColor` [1, 1, 1];
// - a Button's `Default` and `Over` pictures: the attributes of an image.
// Keys without a usual value (a picture's `Path` and `Size`, a bar's `Value`, a container's
// `Size`) stay the author's to write.
#include <nlohmann/json.hpp>

namespace ui {

nlohmann::json expandLayout(const nlohmann::json& compact);

}  // namespace ui
