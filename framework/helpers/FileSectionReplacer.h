#pragma once
// Rewrites a text file, typically a web page, so that the text between a start marker
// and an end marker is replaced, keeping both markers and everything outside them.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// Copies an input stream to an output stream with the section replaced; all the work
// happens in the constructor.
class StreamSectionReplacer {
public:
    enum : std::int32_t {
        Done = 0,
        StartMarkerMissing = 1, // the whole input has been copied
        EndMarkerMissing = 2,
    };

    StreamSectionReplacer(std::istream& input, std::ostream& output, std::string_view startMarker,
                          std::string_view endMarker, std::string_view replacement);
    StreamSectionReplacer(const StreamSectionReplacer&) = delete;
    StreamSectionReplacer& operator=(const StreamSectionReplacer&) = delete;
    virtual ~StreamSectionReplacer();

    // Reads up to and including the marker, or to the end of the input (answering
    // false); while copying, what is read goes to the output as well. A character that
    // breaks a partial match is not tried again as the start of a new one.
    virtual bool skipTo(std::string_view marker);
    virtual std::int32_t result() const { return result_; }

private:
    void copyRest();

    std::istream& input_;
    std::ostream& output_;
    bool copying_ = true;
    std::int32_t result_ = Done;
};

class FileSectionReplacer {
public:
    enum : int {
        Done = 0,
        FileUnreadable = 1,   // missing or not readable
        FileNotWritable = 2,  // cannot be opened for reading and writing
        FileNotOpened = 3,    // cannot be opened as a stream
        MarkerMissing = 4,    // start or end marker missing; the file is unchanged
        WriteRefused = 5,     // the new text could not be stored; the file is unchanged
    };

    // path: native, as the file system takes it.
    explicit FileSectionReplacer(std::string path);
    FileSectionReplacer(const FileSectionReplacer&) = delete;
    FileSectionReplacer& operator=(const FileSectionReplacer&) = delete;
    virtual ~FileSectionReplacer();

    // The file is replaced whole through a new file in the same folder, so a failure
    // at any point leaves the old content in place. A refused write is told to the
    // user ("文件不能被修改", with the path as caption) and answers WriteRefused.
    virtual int replace(std::string_view startMarker, std::string_view endMarker, std::string_view replacement);

private:
    std::string path_; // native
};
