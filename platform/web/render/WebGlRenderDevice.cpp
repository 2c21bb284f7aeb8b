/*
 * Draws triangle batches on a canvas with one shader program and one vertex buffer. The
 * constructor binds both and sets the vertex layout once; later calls rely on them staying bound
 * and change only the viewport, texture, blending, scissor and vertex data. program_ is set at the
 * very end of the constructor, so a failure at any earlier step leaves ok() false, and creating
 * textures, drawing and clearing then do nothing. Fill goes through DrawTriangles, and the clip is
 * remembered so that Clear can lift it and put it back.
 */
#include "platform/web/render/WebGlRenderDevice.h"

#include <cstddef>
#include <new>

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

namespace Web {
namespace {

using Render::BlendMode;
using Render::RenderColor;
using Render::RenderRect;
using Render::RenderTexture;
using Render::RenderVertex;

// The device casts the textures it is given back to this type, so they must come from its own
// CreateTexture.
struct GlTexture : RenderTexture {
    GLuint id = 0;
};

// Window pixels (origin top-left) to clip space; colours are straight alpha, as SDL's.
const char* const kVertexShader = R"(
attribute vec2 position;
attribute vec4 color;
attribute vec2 texCoord;
uniform vec2 outputSize;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() {
    gl_Position = vec4(position.x / outputSize.x * 2.0 - 1.0, 1.0 - position.y / outputSize.y * 2.0, 0.0, 1.0);
    vColor = color;
    vTexCoord = texCoord;
}
)";
// Fragment shaders in GLSL ES have no default float precision, so it must be declared. The vertex
// colour tints the texel: alpha 0.5 on an opaque texel gives 0.5.
const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() {
    gl_FragColor = vColor * texture2D(picture, vTexCoord);
}
)";

// Returns 0 on failure, which GL never uses as a shader's name.
GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// SDL_Renderer's blend modes, alpha included, so both devices draw the same pictures.
void ApplyBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::None:
            glDisable(GL_BLEND);
            return;
        case BlendMode::Add:
            glEnable(GL_BLEND);
            // Adds the colour scaled by its alpha and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            return;
        case BlendMode::Blend:
            glEnable(GL_BLEND);
            // Alpha has its own factors: 0.5 drawn over an opaque 1 gives 0.5 + 1 * 0.5 = 1, where
            // the colour factors would give 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            return;
    }
}

}  // namespace

WebGlRenderDevice::WebGlRenderDevice(const std::string& canvas) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // An opaque canvas: the alpha left in the buffer does not let the page show through.
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    // The browser may drop the buffer's contents once shown, so each frame has to be drawn whole.
    attributes.preserveDrawingBuffer = false;
    attributes.majorVersion = 1;
    context_ = emscripten_webgl_create_context(canvas.c_str(), &attributes);
    if (context_ <= 0 || emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) return;
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader), fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations take effect at linking, so they are bound before it; the attribute calls below
    // count on 0, 1 and 2.
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "color");
    glBindAttribLocation(program, 2, "texCoord");
    glLinkProgram(program);
    // Attached shaders are only marked here and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(program);
        return;
    }
    glUseProgram(program);
    outputSize_ = glGetUniformLocation(program, "outputSize");
    // Texture unit 0 is active by default, and the code never switches, so each glBindTexture
    // feeds this sampler.
    glUniform1i(glGetUniformLocation(program, "picture"), 0);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const auto stride = static_cast<GLsizei>(sizeof(RenderVertex));
    // The pointers refer to the buffer bound now. Refilling that buffer keeps them valid, so
    // drawing need not set them again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(RenderVertex, position)));
    // Normalised: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(RenderVertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(RenderVertex, texCoord)));
    // Untextured triangles sample one white texel: one program serves both.
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter wants mipmaps; without this the texture would be incomplete and
    // sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    maxTexture_ = maxSize;
    program_ = program;
}

// Destroying the context ends its GL objects, but not the GlTexture objects on the heap: those
// have to go through DestroyTexture while the context is still there.
WebGlRenderDevice::~WebGlRenderDevice() {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

RenderTexture* WebGlRenderDevice::CreateTexture(int width, int height, const std::uint8_t* rgba,
                                                Render::TextureFilter filter) {
    // maxTexture_ is the context's own limit for either side; a larger picture gives null, not a
    // GL error.
    if (!ok() || width <= 0 || height <= 0 || width > maxTexture_ || height > maxTexture_) return nullptr;
    auto* texture = new (std::nothrow) GlTexture;
    if (!texture) return nullptr;
    glGenTextures(1, &texture->id);
    glBindTexture(GL_TEXTURE_2D, texture->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint f = filter == Render::TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    // WebGL 1 samples textures of any size only without repeat or mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Memory can run out within the size limit too. The GL texture and its object are both freed
    // before null is returned.
    if (glGetError() == GL_OUT_OF_MEMORY) {
        glDeleteTextures(1, &texture->id);
        delete texture;
        return nullptr;
    }
    texture->width = width;
    texture->height = height;
    return texture;
}

void WebGlRenderDevice::DestroyTexture(RenderTexture* texture) {
    if (!texture) return;
    auto* own = static_cast<GlTexture*>(texture);
    glDeleteTextures(1, &own->id);
    delete own;
}

void WebGlRenderDevice::DrawTriangles(const RenderVertex* vertices, int count, RenderTexture* texture,
                                      BlendMode blend) {
    if (!ok() || count < 3) return;
    const RenderRect size = OutputSize();
    // Set on each draw because the canvas can be resized between frames. With an output of 540 by
    // 960, the point (270, 0) lands at clip position (0, 1), the middle of the top edge.
    glViewport(0, 0, size.w, size.h);
    glUniform2f(outputSize_, static_cast<float>(size.w), static_cast<float>(size.h));
    glBindTexture(GL_TEXTURE_2D, texture ? static_cast<GlTexture*>(texture)->id : white_);
    ApplyBlend(blend);
    // Replaces the buffer's whole contents, so a batch may be of any size and nothing carries over
    // from the last one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(RenderVertex)) * count, vertices, GL_STREAM_DRAW);
    // Leftover vertices are not drawn: 8 vertices give 8 - 2 = 6, two triangles.
    glDrawArrays(GL_TRIANGLES, 0, count - count % 3);
}

void WebGlRenderDevice::SetClip(const Clip& clip) {
    clip_ = clip;
    ApplyScissor();
}

void WebGlRenderDevice::ApplyScissor() {
    if (!clip_.enabled) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // GL's scissor counts rows from the bottom.
    const RenderRect size = OutputSize();
    glEnable(GL_SCISSOR_TEST);
    // In an output 960 high, a clip at y 100 with height 200 starts at row 960 - 100 - 200 = 660
    // from the bottom.
    glScissor(clip_.rect.x, size.h - clip_.rect.y - clip_.rect.h, clip_.rect.w, clip_.rect.h);
}

// Asks the context each time, so a resize needs no notice; without a context the size is 0 by 0.
RenderRect WebGlRenderDevice::OutputSize() const {
    int w = 0, h = 0;
    if (context_ > 0) emscripten_webgl_get_drawing_buffer_size(context_, &w, &h);
    return {0, 0, w, h};
}

void WebGlRenderDevice::Clear(RenderColor color) {
    if (!ok()) return;
    // glClear obeys the scissor, so it is switched off to reach the whole canvas, and the current
    // clip is applied again afterwards.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ApplyScissor();
}

void WebGlRenderDevice::Fill(const RenderRect& rect, RenderColor color) {
    const auto x0 = static_cast<float>(rect.x), y0 = static_cast<float>(rect.y);
    // The far edges are exclusive: x 10 with width 5 covers pixels 10 to 14.
    const auto x1 = static_cast<float>(rect.x + rect.w), y1 = static_cast<float>(rect.y + rect.h);
    const RenderVertex v[6] = {{{x0, y0}, color, {}}, {{x1, y0}, color, {}}, {{x1, y1}, color, {}},
                               {{x0, y0}, color, {}}, {{x1, y1}, color, {}}, {{x0, y1}, color, {}}};
    // Without blending the colour replaces what is there, alpha included. The clip still applies.
    DrawTriangles(v, 6, nullptr, BlendMode::None);
}

}  // namespace Web
