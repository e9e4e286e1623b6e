/*
 * Keeps each sprite's uniform values in one flat float array and reruns a pixel program only when
 * its inputs have changed. A program hands out array offsets as uniforms are declared; a state
 * sizes its array from that total once, so declarations must come before any state is created.
 * Setters and getters find their place through the program, and shadedTexture compares the last
 * inputs with the present ones before it shades.
 */
#include "engine/render/ShaderProgram.h"

#include <algorithm>

#include "engine/render/HueProgram.h"

namespace engine {

// Name and type must both match: asking for a Mat3 under a Float's name gives null.
const ShaderProgram::Uniform* ShaderProgram::findUniform(const std::string& name, UniformType type) const {
    for (const Uniform& u : uniforms_)
        if (u.name == name && u.type == type) return &u;
    return nullptr;
}

void ShaderProgram::declareUniform(const std::string& name, UniformType type) {
    // The offset is the total before this uniform is added: Float, Mat3, Float get 0, 1 and 10,
    // for 11 values in all.
    uniforms_.push_back({name, type, valueCount_});
    valueCount_ += type == UniformType::Mat3 ? 9 : 1;
}

ProgramState* ProgramState::create(ShaderProgram* program) { return createInitialised<ProgramState>(program); }

bool ProgramState::init(ShaderProgram* program) {
    if (!program) return false;
    program_ = program;
    values_.assign(std::size_t(program->valueCount()), 0.0f);
    return true;
}

bool ProgramState::set(const std::string& name, UniformType type, const float* values, int count) {
    const ShaderProgram::Uniform* u = program_->findUniform(name, type);
    if (!u) return false;
    // Nothing checks count here; the type match is what makes the callers' 1 or 9 floats fit the
    // slot.
    std::copy(values, values + count, values_.begin() + u->offset);
    return true;
}

bool ProgramState::setUniformFloat(const std::string& name, float value) {
    return set(name, UniformType::Float, &value, 1);
}

bool ProgramState::setUniformMat3(const std::string& name, const std::array<float, 9>& columnMajor) {
    return set(name, UniformType::Mat3, columnMajor.data(), 9);
}

float ProgramState::uniformFloat(const std::string& name) const {
    const ShaderProgram::Uniform* u = program_->findUniform(name, UniformType::Float);
    return u ? values_[std::size_t(u->offset)] : 0.0f;
}

std::array<float, 9> ProgramState::uniformMat3(const std::string& name) const {
    std::array<float, 9> m{};
    if (const ShaderProgram::Uniform* u = program_->findUniform(name, UniformType::Mat3))
        std::copy_n(values_.begin() + u->offset, 9, m.begin());
    return m;
}

Texture* ProgramState::shadedTexture(Texture& source) {
    if (shaded_ && shadedFrom_.get() == &source && shadedVersion_ == source.version() && shadedValues_ == values_)
        return shaded_.get();
    if (!shaded_ || shaded_->width() != source.width() || shaded_->height() != source.height())
        shaded_ = Texture::createOwned(source.width(), source.height(), {}, source.name());
    std::vector<std::uint32_t>& shaded = shaded_->mutablePixels();
    program_->shade(source.data(), shaded.data(), shaded.size(), values_.data());
    // Holding a reference keeps the source's address from being reused, so the pointer test above
    // cannot take a new texture for the old one.
    shadedFrom_ = &source;
    shadedVersion_ = source.version();
    shadedValues_ = values_;
    return shaded_.get();
}

ProgramCache& ProgramCache::instance() {
    static ProgramCache cache;
    return cache;
}

ProgramCache::ProgramCache() { add(kHueProgram, HueProgram::create()); }

ShaderProgram* ProgramCache::get(const std::string& name) const {
    auto it = programs_.find(name);
    return it == programs_.end() ? nullptr : it->second.get();
}

// States hold their own reference, so replacing or erasing a name leaves sprites that already use
// the old program as they were.
void ProgramCache::add(const std::string& name, ShaderProgram* program) {
    if (program)
        programs_[name] = program;
    else
        programs_.erase(name);
}

}  // namespace engine
