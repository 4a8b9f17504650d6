/*
 * Opens an output for writing without disturbing other files: OutputTarget turns a name into
 * standard output, a device or FIFO written in place, or a regular file that may not exist yet,
 * and it rejects folders, block devices, read-only files and folders where it cannot create files.
 * OutputFile then opens that target. For a regular file it writes a randomly named sibling created
 * with O_EXCL, and commit() gives that sibling the old file's mode and owner before renaming it
 * over the target. Writes go through DescriptorStream, which stores the first error text in
 * OutputFile's failure string, so every write must come before commit() and no stream may outlive
 * its OutputFile.
 */
#include "OutputFile.h"

#include "Arguments.h"
#include "Interruption.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// The number of hops followLinks allows: a chain of 40 links still resolves, and a 41st link
// throws.
constexpr int maxLinks = 40;

// Reads errno, so it must be called before any other call can change it.
juce::String reason()
{
    return std::strerror(errno);
}

// Writes to a descriptor it does not own, recording the first failure for the owner.
class DescriptorStream : public juce::OutputStream
{
public:
    // Keeps a reference to the owner's failure text, so the owner must outlive the stream.
    DescriptorStream(int fd, juce::String& failureText) : descriptor(fd), failure(failureText) {}

    // Nothing is buffered here because each write goes straight to the descriptor.
    void flush() override {}
    // Counts the bytes written since creation or the last seek; it does not ask the descriptor.
    juce::int64 getPosition() override { return position; }
    bool setPosition(juce::int64 newPosition) override
    {
        if (newPosition == position)
            return true;
        // On a pipe or terminal lseek fails, and the stream returns false with its position
        // unchanged and no failure recorded.
        if (lseek(descriptor, static_cast<off_t>(newPosition), SEEK_SET) < 0)
            return false;
        position = newPosition;
        return true;
    }
    bool write(const void* data, size_t bytes) override
    {
        const char* next = static_cast<const char*>(data);
        // write may accept only part of the bytes, for example part of a large block sent to a
        // pipe, so it is called until all of them are out.
        while (bytes > 0)
        {
            const ssize_t done = ::write(descriptor, next, bytes);
            // A signal that arrives before any byte is written just repeats the call.
            if (done < 0 && errno == EINTR)
                continue;
            // A zero-byte result also counts as a failure, which keeps the loop from spinning
            // forever.
            if (done <= 0)
            {
                // Only the first error is kept, so a later one cannot hide the cause that commit()
                // reports.
                if (failure.isEmpty())
                    failure = reason();
                return false;
            }
            next += done;
            bytes -= static_cast<size_t>(done);
            position += done;
        }
        return true;
    }

private:
    const int descriptor;
    juce::String& failure;
    juce::int64 position = 0;
};

// The path a chain of symbolic links ends at (the path itself when it is no link).
juce::String followLinks(juce::String path)
{
    for (int hops = 0;; ++hops)
    {
        struct stat link = {};
        // lstat looks at the link itself. A path that is missing or is not a link ends the chain,
        // so a dangling link resolves to its missing target, which is then created.
        if (lstat(path.toRawUTF8(), &link) != 0 || !S_ISLNK(link.st_mode))
            return path;
        if (hops == maxLinks)
            throw CommandError("cannot write " + path + ": too many levels of symbolic links");
        char target[PATH_MAX];
        // readlink adds no terminator, so the returned length bounds the string.
        const ssize_t length = readlink(path.toRawUTF8(), target, sizeof(target) - 1);
        if (length < 0)
            throw CommandError("cannot write " + path + ": " + reason());
        const juce::String next = juce::String::fromUTF8(target, static_cast<int>(length));
        // A relative target is read from the link's own folder: for /work/out.wav -> mixes/out.wav
        // this gives /work/mixes/out.wav. An absolute target replaces the path entirely.
        path = juce::File(path).getParentDirectory().getChildFile(next).getFullPathName();
    }
}

bool readOnly(const juce::String& path, const struct stat& status)
{
    // Nobody may write a file without write permission, not even the superuser through this tool.
    return access(path.toRawUTF8(), W_OK) != 0 || (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}
} // namespace

OutputTarget::OutputTarget(const juce::String& name)
{
    // For "-" the status comes from the open descriptor, so refuseSameFileAs can still catch
    // standard output that is redirected onto the input.
    if (name == "-")
    {
        shown = "standard output";
        stream = standardOutput = true;
        if (fstat(STDOUT_FILENO, &status) != 0)
            throw CommandError("cannot write to standard output: " + reason());
        return;
    }
    // Relative names resolve against the working folder. shown keeps the name as given for
    // messages, while file is where the chain of links ends.
    const juce::File given = juce::File::getCurrentWorkingDirectory().getChildFile(name);
    shown = given.getFullPathName();
    file = juce::File(followLinks(shown));
    const juce::String path = file.getFullPathName();
    const juce::File folder = file.getParentDirectory();
    // A missing file is accepted when its folder exists and allows new entries; status then stays
    // zeroed and existing stays false.
    if (stat(path.toRawUTF8(), &status) != 0)
    {
        if (errno != ENOENT)
            throw CommandError("cannot write " + shown + ": " + reason());
        if (!folder.isDirectory())
            throw CommandError("cannot write " + shown + ": no such folder " + folder.getFullPathName());
        // Creating an entry needs both write and search permission on the folder.
        if (access(folder.getFullPathName().toRawUTF8(), W_OK | X_OK) != 0)
            throw CommandError("cannot write " + shown + ": no permission to create files in " +
                               folder.getFullPathName());
        return;
    }
    if (S_ISDIR(status.st_mode))
        throw CommandError("cannot write " + shown + ": it is a folder");
    if (S_ISBLK(status.st_mode))
        throw CommandError("cannot write " + shown +
                           ": it is a block device (a disk), which is never written");
    // A device or FIFO is written in place, so only the permission to write it is checked.
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode))
    {
        if (access(path.toRawUTF8(), W_OK) != 0)
            throw CommandError("cannot write " + shown + ": " + reason());
        stream = true;
        return;
    }
    if (!S_ISREG(status.st_mode))
        throw CommandError("cannot write " + shown + ": it is not a regular file, a device or a FIFO");
    if (readOnly(path, status))
        throw CommandError("cannot write " + shown + ": the file is read-only");
    // The replacement is created as a new file in the same folder, so that folder must allow new
    // files even when the file itself is writable.
    if (access(folder.getFullPathName().toRawUTF8(), W_OK | X_OK) != 0)
        throw CommandError("cannot replace " + shown + ": no permission to create files in " +
                           folder.getFullPathName());
    existing = true;
}

// Compares device and inode instead of paths, so a symbolic link, a hard link or a differently
// spelled path to the input is caught. A file that does not exist yet is never compared, and an
// input that stat cannot reach passes.
void OutputTarget::refuseSameFileAs(const juce::File& input, const juce::String& what) const
{
    struct stat in = {};
    const bool outputExists = existing || stream;
    if (outputExists && stat(input.getFullPathName().toRawUTF8(), &in) == 0 && in.st_dev == status.st_dev &&
        in.st_ino == status.st_ino)
        throw CommandError("the output " + shown + " is the " + what + " " + input.getFullPathName() +
                           " itself: choose another output");
}

OutputFile::OutputFile(const OutputTarget& output) : target(output)
{
    // Standard output is used as it is and is never closed here.
    if (target.isStandardOutput())
    {
        descriptor = STDOUT_FILENO;
        return;
    }
    const juce::File& file = target.getFile();
    if (target.isStream())
    {
        // No O_CREAT or O_TRUNC: the device or FIFO must already exist. Opening a FIFO for writing
        // waits until a reader opens it.
        descriptor = open(file.getFullPathName().toRawUTF8(), O_WRONLY | O_CLOEXEC);
        if (descriptor < 0)
            throw CommandError("cannot write " + target.describe() + ": " + reason());
        return;
    }
    // A new name beside the target; O_EXCL never takes over a file that appeared meanwhile.
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt)
    {
        // The name keeps the extension, so mix.wav gives something like mix_temp1a2b3c4d.wav in
        // the same folder, and the rename in commit() stays within one file system.
        const juce::File candidate = file.getSiblingFile(
            file.getFileNameWithoutExtension() + "_temp" +
            juce::String::toHexString(juce::Random::getSystemRandom().nextInt()) + file.getFileExtension());
        temporaryPath = candidate.getFullPathName();
        // 0666 is narrowed by the umask; an existing file's mode is copied later in commit().
        descriptor = open(temporaryPath.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name clash leads to another try. Any other error, or 100 clashes, ends the loop
        // with that error.
        if (descriptor < 0 && errno != EEXIST)
            break;
    }
    if (descriptor < 0)
    {
        // errno is read first. Clearing temporaryPath stops the destructor from unlinking a name
        // that the last clash showed belongs to another file.
        const juce::String why = reason();
        temporaryPath = {};
        throw CommandError("cannot write " + target.describe() + ": " + why);
    }
    // Matched by Interruption::release in commit() or in the destructor.
    Interruption::guard(temporaryPath.toRawUTF8());
}

OutputFile::~OutputFile()
{
    // commit() sets descriptor to -1 before closing, so a descriptor is never closed twice.
    if (descriptor >= 0 && descriptor != STDOUT_FILENO)
        close(descriptor);
    // Reached after a failed or missing commit. A successful commit has already renamed the file
    // away.
    if (!committed && temporaryPath.isNotEmpty())
    {
        unlink(temporaryPath.toRawUTF8());
        Interruption::release();
    }
}

std::unique_ptr<juce::OutputStream> OutputFile::createStream()
{
    // Each call makes a new stream that starts at position 0 over the same descriptor and failure
    // text.
    return std::make_unique<DescriptorStream>(descriptor, failure);
}

void OutputFile::commit()
{
    // Only a replaced regular file passes on its mode and owner; a new file keeps the mode from
    // 0666 and the umask.
    if (failure.isEmpty() && temporaryPath.isNotEmpty() && target.replacesFile())
    {
        // The replaced file's permissions and, where the user may give it, its owner and group.
        struct stat old = {};
        if (stat(target.getFile().getFullPathName().toRawUTF8(), &old) == 0)
        {
            // 07777 keeps the permission, set-id and sticky bits. A chmod failure is recorded and
            // stops the rename.
            if (fchmod(descriptor, old.st_mode & 07777) != 0)
                failure = reason();
            else if ((old.st_uid != geteuid() || old.st_gid != getegid()) &&
                     fchown(descriptor, old.st_uid, old.st_gid) != 0)
                fchmod(descriptor, old.st_mode & 0777); // no set-id bits on a file of another owner
        }
    }
    if (descriptor != STDOUT_FILENO)
    {
        // descriptor is cleared before the close, so the destructor never closes it again, even
        // when close fails.
        const int closing = descriptor;
        descriptor = -1;
        // close can report a write error that was held back, so its failure counts like a failed
        // write.
        if (close(closing) != 0 && failure.isEmpty())
            failure = reason();
    }
    // rename swaps the target in one step, and the old file stays untouched until then.
    if (failure.isEmpty() && temporaryPath.isNotEmpty() &&
        rename(temporaryPath.toRawUTF8(), target.getFile().getFullPathName().toRawUTF8()) != 0)
        failure = reason();
    // committed stays false here, so the destructor removes the temporary file.
    if (failure.isNotEmpty())
        throw CommandError("cannot write " + target.describe() + ": " + failure);
    committed = true;
    Interruption::release();
}
