#pragma once
// What the stand-ins of absent art say and how they look: the words of a picture, the face
// it is drawn in, and the list of pictures drawn as stand-ins.
//
// The words come from the caption file beside the manifest ("assets/captions.json"):
//   {"faces":    {"<path prefix>": "button" | "tab" | "plate" | "building" | "icon" |
//                                  "number" | "figure" | "body" | "head" | "backdrop", ...},
//    "captions": {"<picture path>": "<words>", ...},
//    "glyphs":   {"<file stem>": "<character>", ...}}
// A picture's words are its caption there, else what the program's resolver answers (names
// of things the tables know by id), else nothing: a file name is never shown. The face is
// that of the longest matching prefix, else follows what the picture is used for. A pressed
// picture ("a_over.png") says what its button ("a.png") says. A number image shows the
// character its stem names ("glyphs", else the stem itself).
#include <functional>
#include <set>
#include <string>

#include "engine/display.hpp"

namespace engine {

class Engine;
class ImageStore;

// Figure: a whole person; Body: a robe without a head and Head: a head without a body
// (the parts a figure sheet puts together). Frame: a ring laid over what it marks (a
// selection), clear inside so that what it marks shows.
enum class Face { Plain, Button, Tab, Plate, Building, Icon, Number, Figure, Body, Head, Backdrop, Frame };
const char* faceName(Face f);

// The program's words for a picture path (empty: it has none). Called when a stand-in is
// first made, never per frame.
using CaptionResolver = std::function<std::string(const std::string& path)>;
void setCaptionResolver(Engine& e, CaptionResolver resolve);

// Reads the caption file of the engine's resource folder again (it is read on first use).
void loadCaptions(Engine& e);
// A caption and a face set by hand (tests, tools); they win over the file.
void setCaption(Engine& e, const std::string& path, const std::string& words);
void setFace(Engine& e, const std::string& prefix, Face face);

// The words drawn on the stand-in of a picture; "" when nothing is known of it.
std::string captionOf(Engine& e, const std::string& path);
// The face of a picture of that path, use and size (in points). For a sheet frame the
// program named, the path is "<sheet path>#<frame name>".
Face faceOf(Engine& e, const std::string& path, ArtUse use, double w, double h);
// The character a number image stands for, from its stem ("w" -> "万", "7" -> "7").
std::string glyphOf(Engine& e, const std::string& path);
// The frame of a sheet a picture shows, when the program named it (the "frameName" field
// of the image): part of what tells figures apart.
constexpr const char* kFrameNameField = "frameName";

// Pictures drawn as stand-ins so far, by path; noted as each is first measured.
void notePlaceholder(ImageStore& store, const std::string& fullPath);
const std::set<std::string>& placeholderPictures(Engine& e);
// The one console line that counts them ("" when there are none).
std::string placeholderSummary(Engine& e);
// The store is going: what was kept for it goes too.
void forgetPlaceholderArt(const ImageStore& store);

}  // namespace engine
