/*
 * Turns the words after the program name into a LaunchParse, going left to right and stopping at
 * the first word it refuses. Each option's branch fetches its value or sets its flag through two
 * small helpers, which share the loop index and the result, and leaves its verdict in one boolean
 * checked at the end of the pass. Options filled in before a refusal stay set, so a caller has to
 * look at the error before using them.
 */
#include "engine/driver/LaunchOptions.h"

#include "engine/driver/WholeWord.h"

namespace engine {
namespace {

bool windowSize(std::string_view text, int& w, int& h) {
    // Splits at the first x, so "1x2x3" leaves "2x3" for the height and is refused as no whole
    // number. A number too big for an int fails in the parse, before the range test.
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return parseWholeWord(text.substr(0, x), w) && parseWholeWord(text.substr(x + 1), h) && w >= 1 && h >= 1 &&
           w <= LaunchOptions::kMaxWindowSide && h <= LaunchOptions::kMaxWindowSide;
}

}  // namespace

const char* launchUsage() {
    return "usage: game [options]\n"
           "  --headless        run without a window on a virtual 60 Hz clock\n"
           "  --script FILE|-   headless: run the commands in FILE (- reads standard input)\n"
           "  --trace           print one 'trace: ' line per observable effect on standard error\n"
           "  --window WxH      window size in pixels, 1 to 16384 a side (default 540x960; headless 576x1024)\n"
           "  --assets DIR      where images, particles and sounds are read (default ./assets)\n"
           "  --data DIR        where progress and pictures are written (default the user's data directory)\n"
           "  --seed N          seed of the random numbers (default: headless 1, window the clock)\n"
           "  --help            show this text\n";
}

LaunchParse parseLaunchOptions(const std::vector<std::string>& args) {
    LaunchParse result;
    LaunchOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first "=" splits, so "--data=a=b" gives the value "a=b".
        if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            // Taking the next word moves the loop's own index, so that word is not read again as
            // an option.
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        auto flag = [&](bool& out) {
            out = true;
            if (inlineValue) result.error = "'" + name + "' takes no value";
            return !inlineValue;
        };

        std::string v;
        bool ok = true;
        if (name == "--headless") {
            ok = flag(o.headless);
        } else if (name == "--trace") {
            ok = flag(o.trace);
        } else if (name == "--help") {
            ok = flag(o.help);
        } else if (name == "--script") {
            ok = value(o.script) && !o.script.empty();
        } else if (name == "--assets") {
            ok = value(o.assets) && !o.assets.empty();
        } else if (name == "--data") {
            ok = value(o.data) && !o.data.empty();
        } else if (name == "--window") {
            int w = 0, h = 0;
            ok = value(v) && windowSize(v, w, h);
            if (!ok)
                result.error = "bad or missing value for '--window' (WxH, 1 to " +
                               std::to_string(LaunchOptions::kMaxWindowSide) + " pixels a side, e.g. 540x960)";
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (name == "--seed") {
            std::uint32_t seed = 0;
            ok = value(v) && parseWholeWord(v, seed);
            o.seed = seed;
        } else {
            // Quotes the word as typed, including any "=value" already cut from the name.
            result.error = "unknown option '" + args[i] + "'";
            return result;
        }
        if (!ok) {
            // Keeps the more exact reason a flag or --window has already given.
            if (result.error.empty()) result.error = "bad or missing value for '" + name + "'";
            return result;
        }
    }
    // Checked after the loop so that --script may come before --headless.
    if (!o.script.empty() && !o.headless) result.error = "--script needs --headless";
    return result;
}

}  // namespace engine
