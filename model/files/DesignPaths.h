#pragma once
// Paths of design and presentation files: splitting a path into its folder, name and
// extension, and the media subfolders that a design names. Paths are native (UTF-8, as
// the file dialog gives them); names stored in a design are GB2312 texts, joined to a
// native path at the place they meet. "/" and "\\" both separate.

#include <optional>
#include <string>

namespace DesignPaths {

// The extensions of design and presentation files, without the dot. The product
// identity sets them when the program starts; without one they are "tvd" and "tvp".
const std::string& designExtension();
const std::string& presentationExtension();
void setFileExtensions(const std::string& design, const std::string& presentation);
// A presentation saved for a free web server.
constexpr const char* freeServerPresentationExtension = "cab";

struct Parts {
    std::string folder;    // with its trailing separator; empty for a bare name
    std::string name;      // without the extension
    std::string extension; // without the dot; empty when there is none
    std::string base() const { return folder + name; }
};

Parts split(const std::string& path);

// Extensions compared without regard to case (ASCII).
bool sameExtension(const std::string& a, const std::string& b);

// A media subfolder named by a design file: the name with one trailing separator
// removed, when it is a relative path without a ".." component; empty when the design
// names none (the design's own folder); otherwise fallback.
std::string mediaSubfolder(const std::string& gbName, const std::string& fallback);

// The native path of the media folder that a design in the native folder (with its
// separator, or empty) names by storedName (GB2312; see mediaSubfolder), without a
// trailing separator.
std::string mediaFolder(const std::string& designFolder, const std::string& storedName,
                        const std::string& storedFallback);

// A native name (a media file or folder) as a design stores it. A name with a character
// that GB2312 lacks cannot be stored unchanged: the user is told, and the answer is none,
// so the action that would store it is refused.
std::optional<std::string> storedName(const std::string& nativeName);

} // namespace DesignPaths
