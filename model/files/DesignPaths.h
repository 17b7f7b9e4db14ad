#pragma once
// Paths of design and presentation files: splitting a path into its folder, name and
// extension, and the media subfolders that a design names. Paths are GB2312 texts, as
// every text of the studio; "/" and "\\" both separate.

#include <string>

namespace DesignPaths {

constexpr const char* designExtension = "tvd";
constexpr const char* presentationExtension = "tvp";
constexpr const char* freeServerPresentationExtension = "cab";

struct Parts {
    std::string folder;    // with its trailing separator; empty for a bare name
    std::string name;      // without the extension
    std::string extension; // without the dot; empty when there is none
    std::string base() const { return folder + name; }
};

Parts split(const std::string& path);

// Extensions compared without regard to case (ASCII).
bool sameExtension(const std::string& a, const char* b);

// A media subfolder named by a design file: the name with one trailing separator
// removed, when it is a single relative component; empty when the design names none
// (the design's own folder); otherwise fallback.
std::string mediaSubfolder(const std::string& gbName, const std::string& fallback);

} // namespace DesignPaths
