/*
 * Draws screen states to PNG files, runs the layout check on each and lists the results on an HTML
 * page. Walks are kept in the list behind `screens` and work on a `Shots`, where each `take` saves
 * a picture and appends an entry. `writeIndex` reads only the entries gathered so far, so it
 * belongs after the last walk.
 */
#include "gallery/gallery.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/sdl_renderer.hpp"

namespace gallery {

namespace {

// A file name part: letters and digits, the rest as '-'.
std::string filepart(const std::string& s) {
    std::string out;
    // The loop variable is unsigned because std::isalnum is undefined for negative values other
    // than EOF, which bytes above 127 can be as plain char. Dots stay: "home.mailView" with state
    // "empty list" gives home.mailView-empty-list.png.
    for (unsigned char c : s) out += std::isalnum(c) || c == '.' ? static_cast<char>(c) : '-';
    return out;
}

std::string html(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// The clock runs this long at each state, to tell what moves by itself.
constexpr int64_t kMotionMs = 100;

}  // namespace

std::vector<Screen>& screens() {
    // Built on the first call, so an `Add` object in another file can register during static
    // initialisation, whatever order the files start in.
    static std::vector<Screen> all;
    return all;
}

Shots::Shots(std::string dir) : dir_(std::move(dir)) { std::filesystem::create_directories(dir_); }

void Shots::take(engine::Engine& e, const std::string& screen, const std::string& state) {
    Entry entry;
    entry.screen = screen;
    entry.state = state;
    entry.file = filepart(screen) + "-" + filepart(state) + ".png";
    testing_harness::layout::Options o;
    // Comes before the drawing because it moves the clock: picture, contrast and check then all
    // see the same moment.
    o.moving = testing_harness::layout::movingOver(e, kMotionMs);
    // One drawing for the picture and the contrast.
    std::vector<engine::TextContrast> contrast;
    SDL_Surface* picture = engine::snapshotSurface(e, &contrast);
    o.contrast = &contrast;
    entry.faults = testing_harness::layout::check(e, o);
    // The && keeps a null picture away from IMG_SavePNG, which returns 0 on success. EXPECT lets
    // the function go on after a failure, so the state still gets its entry.
    EXPECT_TRUE(picture && IMG_SavePNG(picture, (dir_ + "/" + entry.file).c_str()) == 0) << entry.file;
    if (picture) SDL_FreeSurface(picture);
    entries_.push_back(std::move(entry));
}

void Shots::writeIndex() const {
    std::ofstream faults(dir_ + "/faults.txt");
    std::ofstream page(dir_ + "/index.html");
    page << "<!doctype html>\n<meta charset=\"utf-8\">\n<title>Screen gallery</title>\n"
            "<style>body{font-family:sans-serif;background:#222;color:#eee}"
            "figure{display:inline-block;vertical-align:top;margin:8px;width:260px}"
            "img{width:250px;border:1px solid #555}figcaption{font-size:13px}"
            ".fault{color:#f88;font-size:12px}</style>\n<h1>Screen gallery</h1>\n";
    size_t count = 0;
    for (const Entry& e : entries_) count += e.faults.size();
    page << "<p>" << entries_.size() << " states, " << count << " layout faults.</p>\n";
    std::string screen;
    for (const Entry& e : entries_) {
        // A heading is written when the screen differs from the entry before, so the states of one
        // screen must be taken in a row to share one.
        if (e.screen != screen) {
            screen = e.screen;
            page << "<h2>" << html(screen) << "</h2>\n";
        }
        page << "<figure><a href=\"" << html(e.file) << "\"><img src=\"" << html(e.file) << "\" loading=\"lazy\"></a>"
             << "<figcaption>" << html(e.state);
        for (const auto& f : e.faults) {
            page << "<div class=\"fault\">" << html(testing_harness::layout::describe(f)) << "</div>";
            faults << e.screen << " " << e.state << ": " << testing_harness::layout::describe(f) << "\n";
        }
        page << "</figcaption></figure>\n";
    }
}

}  // namespace gallery
