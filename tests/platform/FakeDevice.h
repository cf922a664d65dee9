/*
 * Stands in for a real device and its text layout in tests. Textures are kept in a map by handle,
 * draws are copied into a list, and text is measured and filled by simple arithmetic, so a test
 * can work out the expected numbers by hand. The list starts anew with each BeginFrame and stays
 * readable after EndFrame. The counters, in contrast, run on for the life of the object, so a test
 * compares them before and after a step.
 */
#pragma once

// A device that draws nothing and records every call, so render tests can
// check vertices, uv, clip rects and the order of draws.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/NullAudioDevice.h"
#include "platform/ui/TextLayout.h"

namespace platform::testing {

// Fixed metrics, counted: each code point is half the font size wide, a line
// 1.2 font sizes high; the bitmap is the box's width and the lines' height,
// filled with the style's colour.
class CountingTextLayout : public TextLayout {
public:
    int measureCount = 0;
    int rasteriseCount = 0;
    std::string lastText;
    int lastVisibleCharacters = -1;
    float lastScale = 0;

    TextMeasure Measure(std::string_view text, const TextStyle& style) override {
        ++measureCount;
        // At font size 20, "abcd" measures 4 * 20 * 0.5 = 40 wide and 20 * 1.2 = 24 high.
        return {float(text.size()) * style.fontSize * 0.5f, style.fontSize * 1.2f, 1};
    }
    TextBitmap Rasterise(std::string_view text, const TextStyle& style, float boxWidth, int visibleCharacters,
                         float scale) override {
        ++rasteriseCount;
        // Copied, because the view may not outlive the call. The number of visible characters is
        // only recorded and doesn't change the pixels.
        lastText = std::string(text);
        lastVisibleCharacters = visibleCharacters;
        lastScale = scale;
        TextBitmap b;
        // Rounded to the nearest pixel and at least 1, so an empty box still gives a valid bitmap.
        // A box 100 wide at scale 1.5 becomes 150 pixels.
        b.width = std::max(1, int(boxWidth * scale + 0.5f));
        b.height = std::max(1, int(style.fontSize * 1.2f * scale + 0.5f));
        b.rgba.resize(std::size_t(b.width) * b.height * 4);
        for (std::size_t i = 0; i < b.rgba.size(); i += 4) {
            // Truncates, so 0.5 becomes 127. Channels are expected within 0..1, and the style's
            // alpha is ignored in favour of full opacity.
            b.rgba[i] = std::uint8_t(style.color.r * 255);
            b.rgba[i + 1] = std::uint8_t(style.color.g * 255);
            b.rgba[i + 2] = std::uint8_t(style.color.b * 255);
            b.rgba[i + 3] = 255;
        }
        return b;
    }
};

class FakeDevice : public Device {
public:
    struct Draw {
        TextureHandle texture = 0;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::optional<RectInt> clip;

        // Bounding box of the vertices, device pixels.
        Vec2 Min() const {
            // Starts beyond any real coordinate, so the first vertex replaces it. A draw without
            // vertices returns this start value.
            Vec2 m(1e30f);
            for (auto& v : vertices) m = glm::min(m, v.position);
            return m;
        }
        Vec2 Max() const {
            Vec2 m(-1e30f);
            for (auto& v : vertices) m = glm::max(m, v.position);
            return m;
        }
        // Sum of the triangles' areas, square pixels.
        float Area() const {
            // Overlapping triangles count twice and winding doesn't matter. A 10 by 4 quad made of
            // two triangles gives 20 + 20 = 40.
            float sum = 0;
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                Vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                     c = vertices[indices[i + 2]].position;
                sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
            }
            return sum;
        }
        // The vertex nearest to a pixel.
        const Vertex& Nearest(Vec2 p) const {
            // Needs at least one vertex, as the result is dereferenced unchecked. On a tie the
            // earlier vertex wins.
            auto it =
                std::min_element(vertices.begin(), vertices.end(), [p](const Vertex& a, const Vertex& b) {
                    return glm::length(a.position - p) < glm::length(b.position - p);
                });
            return *it;
        }
    };
    struct TextureInfo {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
        int updates = 0;
    };

    FakeDevice(int width = 640, int height = 960) : width_(width), height_(height) {}

    int OutputWidth() const override { return width_; }
    int OutputHeight() const override { return height_; }
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba) override {
        // Handles count up from 1 and aren't reused, so 0 stays free and an old handle can't come
        // to mean a newer texture.
        TextureHandle h = nextHandle_++;
        textures[h] = {width, height, std::vector<std::uint8_t>(rgba, rgba + std::size_t(width) * height * 4),
                       0};
        ++createdTextures;
        return h;
    }
    void UpdateTexture(TextureHandle texture, int width, int height, const std::uint8_t* rgba) override {
        // Throws std::out_of_range for a handle that wasn't created or has been destroyed, which
        // exposes a stale handle in the test.
        auto& t = textures.at(texture);
        t.width = width;
        t.height = height;
        t.rgba.assign(rgba, rgba + std::size_t(width) * height * 4);
        ++t.updates;
    }
    void DestroyTexture(TextureHandle texture) override {
        destroyThreads.push_back(std::this_thread::get_id());
        // Erasing an unknown handle does nothing, but the counter below still goes up, so a double
        // destroy shows there.
        textures.erase(texture);
        ++destroyedTextures;
    }

    void BeginFrame(Color clear) override {
        ++frames;
        clearColor = clear;
        draws.clear();
        isInFrame = true;
    }
    void DrawTriangles(TextureHandle texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       const RectInt* clip) override {
        // Takes copies, since the spans and the clip belong to the caller.
        Draw d;
        d.texture = texture;
        d.vertices.assign(vertices.begin(), vertices.end());
        d.indices.assign(indices.begin(), indices.end());
        // A null clip leaves the optional empty, which keeps "no clipping" apart from an empty
        // rect.
        if (clip) d.clip = *clip;
        draws.push_back(std::move(d));
    }
    void EndFrame() override { isInFrame = false; }

    TextLayout* Text() override { return &textLayout; }
    AudioDevice* Audio() override { return &audio; }

    // Draws of the last frame that use this texture.
    std::vector<const Draw*> DrawsWith(TextureHandle texture) const {
        // The pointers lead into draws and become invalid with the next BeginFrame or
        // DrawTriangles.
        std::vector<const Draw*> out;
        for (auto& d : draws)
            if (d.texture == texture) out.push_back(&d);
        return out;
    }

    std::map<TextureHandle, TextureInfo> textures;
    std::vector<Draw> draws;  // of the last frame
    Color clearColor = Color::Clear();
    int frames = 0;
    int createdTextures = 0;
    int destroyedTextures = 0;
    // The thread of each DestroyTexture, in order: a device is only ever called on its own.
    std::vector<std::thread::id> destroyThreads;
    bool isInFrame = false;
    CountingTextLayout textLayout;
    NullAudioDevice audio;

private:
    int width_;
    int height_;
    TextureHandle nextHandle_ = 1;
};

}  // namespace platform::testing
