#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/render/RenderDevice.h"

namespace Render {

// Pictures by name as textures: a file when the engine's resources give the picture a path,
// otherwise drawn by PictureSynth in the look its registration gives. Each is made once, at first use.
class PictureLibrary {
public:
    explicit PictureLibrary(RenderDevice& device) : device_(device) {}
    ~PictureLibrary();
    PictureLibrary(const PictureLibrary&) = delete;
    PictureLibrary& operator=(const PictureLibrary&) = delete;

    // Null for an empty name.
    RenderTexture* Get(std::string_view name);
    // Colours to draw a picture with (e.g. a skin's key colours for its icon and background);
    // replaces a texture already made.
    void SetPalette(std::string_view name, std::vector<Engine::Color> colours);

    struct Size {
        int width = 0, height = 0;
    };
    Size SizeOf(RenderTexture* texture) const;
    // Texels at each edge that keep their size when the picture is stretched (0: none).
    int SliceBorder(RenderTexture* texture) const;
    // Whether every texel is fully opaque (such pictures need no blending).
    bool IsOpaque(RenderTexture* texture) const;
    // The part of the picture that is not fully transparent, in uv (0..1, v down).
    struct Bounds {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    Bounds ContentBounds(RenderTexture* texture) const;

private:
    RenderTexture* Make(const std::string& name);

    RenderDevice& device_;
    std::unordered_map<std::string, RenderTexture*> textures_;
    std::unordered_map<std::string, std::vector<Engine::Color>> palettes_;
    std::unordered_map<RenderTexture*, int> borders_;
    std::unordered_map<RenderTexture*, Bounds> bounds_;  // pictures with clear margins
    std::unordered_map<RenderTexture*, bool> opaque_;
};

}  // namespace Render
