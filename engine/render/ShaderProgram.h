#pragma once
// Per-pixel programs that sprites draw through, in place of GPU shaders.
// A program is a C++ stage over premultiplied texels with named uniforms;
// programs are shared through a cache by name, and each sprite holds its
// own ProgramState with its own uniform values. The stage runs only when a
// value or the texture changes: its result is kept as a texture of its own.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/render/Texture.h"

namespace engine {

enum class UniformType { Float, Mat3 };

class ShaderProgram : public Object {
public:
    struct Uniform {
        std::string name;
        UniformType type;
        int offset;  // into the flat value array
    };
    const Uniform* findUniform(const std::string& name, UniformType type) const;
    int valueCount() const { return valueCount_; }
    // False when the program takes care of alpha itself: the sprite's
    // opacity (its vertex colour) then does not scale the result.
    virtual bool usesVertexColor() const { return true; }
    // Shades count premultiplied texels; values are the state's uniforms at
    // their offsets. Output is premultiplied, each channel clamped to 0..1.
    virtual void shade(const std::uint32_t* in, std::uint32_t* out, std::size_t count, const float* values) const = 0;

protected:
    void declareUniform(const std::string& name, UniformType type);

private:
    std::vector<Uniform> uniforms_;
    int valueCount_ = 0;
};

class ProgramState : public Object {
public:
    static ProgramState* create(ShaderProgram* program);
    bool init(ShaderProgram* program);
    ShaderProgram* program() const { return program_.get(); }

    // Each returns false and changes nothing when the program has no uniform
    // of that name and type. A mat3 takes nine floats in the order a GL
    // upload without transpose does: column by column.
    bool setUniformFloat(const std::string& name, float value);
    bool setUniformMat3(const std::string& name, const std::array<float, 9>& columnMajor);
    // The value held (0 when the program lacks the uniform).
    float uniformFloat(const std::string& name) const;
    std::array<float, 9> uniformMat3(const std::string& name) const;

    // The source run through the program with the current values. The result
    // is kept and made again only when a value or the source's pixels change.
    Texture* shadedTexture(Texture& source);

private:
    bool set(const std::string& name, UniformType type, const float* values, int count);
    Ref<ShaderProgram> program_;
    std::vector<float> values_;
    Ref<Texture> shaded_;
    Ref<Texture> shadedFrom_;
    std::uint64_t shadedVersion_ = 0;
    std::vector<float> shadedValues_;
};

class ProgramCache {
public:
    // Starts with the engine's own programs (the hue program, kHueProgram).
    static ProgramCache& instance();
    ShaderProgram* get(const std::string& name) const;
    void add(const std::string& name, ShaderProgram* program);

private:
    ProgramCache();
    std::map<std::string, Ref<ShaderProgram>> programs_;
};

}  // namespace engine
