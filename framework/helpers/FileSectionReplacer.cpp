/*
 * Replaces the text between two markers, first on streams and then on a whole file. The stream
 * class works as a small state machine: it copies up to the start marker, writes the replacement,
 * reads on without copying to the end marker, then copies the rest. The file class runs it into
 * memory and touches the disk only once both markers were found.
 */
#include "framework/helpers/FileSectionReplacer.h"

#include "framework/helpers/FileHelpers.h"
#include "platform/system/FileReplacement.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <fstream>
#include <sstream>

StreamSectionReplacer::StreamSectionReplacer(std::istream& input, std::ostream& output, std::string_view startMarker,
                                             std::string_view endMarker, std::string_view replacement)
    : input_(input)
    , output_(output)
{
    // Inside a constructor a virtual call reaches this class's own skipTo, so an override in a
    // derived class plays no part here.
    if (!skipTo(startMarker)) {
        result_ = StartMarkerMissing;
        return;
    }
    output_.write(replacement.data(), std::streamsize(replacement.size()));
    // From here skipTo still reads but drops what it reads, which removes the old section.
    copying_ = false;
    if (!skipTo(endMarker)) {
        result_ = EndMarkerMissing;
        return;
    }
    // The end marker was consumed while copying was off, so it has to be written back from the
    // argument.
    output_.write(endMarker.data(), std::streamsize(endMarker.size()));
    copying_ = true;
    copyRest();
}

StreamSectionReplacer::~StreamSectionReplacer() = default;

bool StreamSectionReplacer::skipTo(std::string_view marker)
{
    // Reading through the buffer leaves the state flags of input_ unchanged, even at the end of
    // the input.
    std::streambuf* in = input_.rdbuf();
    std::size_t count = 0;
    // An empty marker matches at once, without reading anything.
    while (count < marker.size()) {
        const int c = in ? in->sbumpc() : std::char_traits<char>::eof();
        if (c == std::char_traits<char>::eof())
            return false;
        if (copying_)
            output_.put(char(c));
        count = char(c) == marker[count] ? count + 1 : 0;
    }
    return true;
}

// Everything after the end marker, whatever it holds (no sentinel text ends the copy).
void StreamSectionReplacer::copyRest()
{
    std::streambuf* in = input_.rdbuf();
    // Inserting a buffer that has nothing left sets failbit on the output. Without this look
    // ahead, a file ending right at its end marker would fail the !buffer test in replace.
    if (in && in->sgetc() != std::char_traits<char>::eof())
        output_ << in;
}

FileSectionReplacer::FileSectionReplacer(std::string path)
    : path_(std::move(path))
{
}

FileSectionReplacer::~FileSectionReplacer() = default;

int FileSectionReplacer::replace(std::string_view startMarker, std::string_view endMarker, std::string_view replacement)
{
    switch (CheckFileWritable(path_)) {
    case -1: return FileUnreadable;
    case -2: return FileNotWritable;
    default: break;
    }
    const std::string native = nativePath(path_);
    std::ifstream input(native, std::ios::binary);
    if (!input.is_open())
        return FileNotOpened;
    std::ostringstream buffer(std::ios::binary);
    StreamSectionReplacer replacer(input, buffer, startMarker, endMarker, replacement);
    if (replacer.result() != StreamSectionReplacer::Done)
        return MarkerMissing;
    input.close();
    // A failed memory stream counts as a refused write, so incomplete text never replaces the
    // file.
    if (!buffer || !replaceFileContent(native, buffer.str())) {
        MessageBox(nullptr, gbText(u8"文件不能被修改"), gb2312FromUtf8(path_), MB_OK);
        return WriteRefused;
    }
    return Done;
}
