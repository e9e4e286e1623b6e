/*
 * Writes a node and its descendants as JSON by appending to one string. The tree is walked depth
 * first: a node's own fields come first, then its children, nested inside its object by recursion.
 * Numbers and text go through two helpers that keep the output valid JSON.
 */
#include "engine/driver/NodeDump.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "engine/scene/Sprite.h"

namespace engine {
namespace {

void appendNumber(std::string& out, double value) {
    // Readers parse plain JSON, which has no NaN or infinity.
    if (!std::isfinite(value)) value = 0;
    char buffer[32];
    // Six significant digits: 1234567 becomes 1.23457e+06, which JSON accepts. The longest result
    // fits the buffer easily.
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    out += buffer;
}

void appendString(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += char(c);
        }
    }
    out += '"';
}

void appendArray(std::string& out, std::initializer_list<double> values) {
    out += '[';
    // Empty before the first value and a comma afterwards, so no comma leads or trails.
    const char* separator = "";
    for (double value : values) {
        out += separator;
        appendNumber(out, value);
        separator = ",";
    }
    out += ']';
}

void appendNode(std::string& out, const Node& node) {
    out += "{\"class\":";
    appendString(out, node.className());
    out += ",\"tag\":";
    appendNumber(out, node.getTag());
    out += ",\"z\":";
    appendNumber(out, node.getLocalZOrder());
    out += ",\"x\":";
    appendNumber(out, node.getPositionX());
    out += ",\"y\":";
    appendNumber(out, node.getPositionY());
    out += ",\"anchor\":";
    appendArray(out, {node.getAnchorPoint().x, node.getAnchorPoint().y});
    out += ",\"scale\":";
    appendArray(out, {node.getScaleX(), node.getScaleY()});
    out += ",\"rotation\":";
    appendNumber(out, node.getRotation());
    out += ",\"opacity\":";
    appendNumber(out, node.getOpacity());
    out += ",\"visible\":";
    out += node.isVisible() ? "true" : "false";
    out += ",\"image\":";
    // Nodes that are not sprites, and sprites without a file name, get null, so the key is present
    // in each node.
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    if (sprite && !sprite->getFileName().empty())
        appendString(out, sprite->getFileName());
    else
        out += "null";
    Rect box = node.getWorldBoundingBox();
    out += ",\"box\":";
    appendArray(out, {box.origin.x, box.origin.y, box.size.width, box.size.height});
    // Extra values a node reports become keys beside the fixed ones, so their names must not
    // repeat a fixed key.
    for (const auto& [key, value] : node.dumpValues()) {
        out += ',';
        appendString(out, key);
        out += ':';
        appendNumber(out, value);
    }
    out += ",\"children\":[";
    bool first = true;
    for (const Node* child : node.getChildren()) {
        if (!first) out += ',';
        first = false;
        appendNode(out, *child);
    }
    out += "]}";
}

}  // namespace

std::string dumpNodeTree(const Node* root) {
    if (!root) return "null";
    std::string out;
    appendNode(out, *root);
    return out;
}

}  // namespace engine
