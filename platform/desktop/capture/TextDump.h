#pragma once
#include <string>

namespace Render {
class DrawnTexts;
}

namespace Desktop {

// Writes the labels a frame showed as one JSON object a line, in drawing order:
//
//   {"text":"OK","rect":[12,80,516,60],"shown":[250,96,40,28],"color":"#ffffffff","background":"#336699ff"}
//
// "text" is the label's text as set (tags and all; bytes that are not UTF-8 become U+FFFD),
// "rect" its element and "shown" the part of its picture left by the clips, both [x, y, width,
// height] in game pixels from the top-left, "color" the colour it is drawn in and "background"
// that of the image behind it (see Render::DrawnTexts), or null.
class TextDump {
public:
    static bool Write(const Render::DrawnTexts& texts, const std::string& path, std::string* error = nullptr);
};

}  // namespace Desktop
