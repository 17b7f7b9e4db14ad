#pragma once
// Replacing a file without ever destroying its last good content: the new content goes
// into a temporary file beside the target (beside the real file when the target is a
// symbolic link), a hidden name of fixed length, which takes the target's place only
// once every byte reached the disk.

#include <string>

class FileReplacement {
public:
    // nativeTarget: a path as the file system takes it.
    explicit FileReplacement(const std::string& nativeTarget);
    // Removes the temporary file unless it was committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Whether the temporary file could be made (the folder takes new files).
    bool isOpen() const { return !temporary_.empty(); }
    // The empty temporary file to write, with the permissions the target has (or would get).
    const std::string& temporaryPath() const { return temporary_; }
    // Syncs the temporary file, renames it over the target and syncs the folder. False
    // when the rename failed (the target is as it was) or the folder could not be synced
    // (the new content is in place but may not survive a power loss).
    bool commit();

private:
    bool syncFolder() const;

    std::string target_;
    std::string temporary_;
    bool committed_ = false;
};

// Puts the content in place of the file; the old content stays until the new one is
// complete. False when any step failed.
bool replaceFileContent(const std::string& nativeTarget, const std::string& content);
