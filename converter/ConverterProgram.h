#pragma once
// The converter's command line: "drelix -e <design> <out.swf>" writes the movie,
// "drelix -e <design> __preview__" shows it. Exit codes, as bits:
//   0x02 the design cannot be read (the model's messages were shown);
//   0x04 the movie cannot be made (too many frames, no scene, a stage of zero size;
//        told in a box, before any drawing);
//   0x01 anything else (arguments, an unwritable output, zlib or memory): one line on
//        standard error, no box.
// The movie goes to a temporary file beside the output, which takes the output's name
// only when complete.

enum : int {
    ExitFailed = 0x01,
    ExitUnreadable = 0x02,
    ExitNoMovie = 0x04,
};

// Runs inside the application object (runOwlMain).
int runConverter(int argc, char** argv);

// Tests: writes every frame as a full frame.
constexpr const char* fullFramesVariable = "DRELIX_FULL_FRAMES";
