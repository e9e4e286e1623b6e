#pragma once
// Where assets are read from and where the game may write. Names are looked
// up exactly as written (case-sensitive, spaces allowed) and never leave
// their directory: "../" parts and absolute names are refused with a log line.
#include <string>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    void setAssetDirectory(const std::string& dir) { assetDir_ = dir; }
    const std::string& assetDirectory() const { return assetDir_; }
    // Default: $XDG_DATA_HOME/care-game (or ~/.local/share/care-game).
    void setWritableDirectory(const std::string& dir) { writableDir_ = dir; }
    std::string getWritablePath() const;

    // Full path of an existing asset, or "" (missing or refused).
    std::string assetPath(const std::string& name) const;
    // Full path an asset would have, or "" when refused; not looked for.
    std::string assetLocation(const std::string& name) const;
    // Full path of a file in the writable directory, or "" when refused.
    std::string writableFile(const std::string& name) const;

    static bool isSafeName(const std::string& name);
    // Joins with exactly one slash between the parts.
    static std::string join(const std::string& dir, const std::string& name);
    static bool exists(const std::string& path);
    static bool ensureDirectory(const std::string& path);

private:
    std::string assetDir_ = "assets";
    std::string writableDir_;
};

}  // namespace engine
