#include "model/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "model/platform_error.h"
#include "model/work_progress.h"

namespace zor {

namespace {

std::string reason() { return errno != 0 ? std::strerror(errno) : "I/O error"; }

std::string trimmed(const std::string& s, std::size_t from, std::size_t to) {
    return std::string(trimmedText(std::string_view(s).substr(from, to - from)));
}

// A named pipe would keep the reader waiting for a writer, and a device such as /dev/zero
// never ends: only an ordinary file is read.
void checkOrdinaryFile(const std::string& path, unsigned mode) {
    if (S_ISREG(mode)) return;
    const char* what = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a named pipe"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                 ? "a socket"
                                                        : "something else";
    throw PlatformError("Cannot open file \"" + path + "\". It is " + what + ", not a file");
}

}  // namespace

std::string_view trimmedText(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

std::vector<std::string> readTextLines(const std::string& path) {
    auto cannot = [&path](const std::string& why) { throw PlatformError("Cannot open file \"" + path + "\". " + why); };
    errno = 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) cannot(reason());
    checkOrdinaryFile(path, st.st_mode);
    // Opened without waiting, in case a pipe took the file's place since the look above,
    // and looked at again on what was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) cannot(reason());
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0) cannot(reason());
    checkOrdinaryFile(path, st.st_mode);
    std::string text;
    if (st.st_size > 0) text.reserve(static_cast<std::size_t>(st.st_size));
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) cannot(reason());
        if (n == 0) break;
        text.append(buffer.data(), static_cast<std::size_t>(n));
        pollCancel();  // a large file takes a while
    }
    return splitTextLines(text);
}

std::vector<std::string> splitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t i = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    std::string line;
    bool open = false;  // a line has begun and not yet ended
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if ((lines.size() & 0xFFFF) == 0) pollCancel();  // a large file takes a while
            lines.push_back(std::move(line));
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line.push_back(c);
            open = true;
        }
    }
    if (open) lines.push_back(std::move(line));
    return lines;
}

void writeTextLines(const std::string& path, const std::vector<std::string>& lines) {
    FileReplacement file(path);
    std::string chunk;
    constexpr std::size_t CHUNK = 1 << 16;
    for (const std::string& line : lines) {
        chunk += line;
        chunk += "\r\n";
        if (chunk.size() >= CHUNK) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    file.commit();
}

void writeFileBytes(const std::string& path, std::string_view bytes) {
    FileReplacement file(path);
    file.write(bytes);
    file.commit();
}

// ---- FileReplacement ---------------------------------------------------------------------

std::size_t longestFileName(const std::string& folder) {
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

FileReplacement::FileReplacement(const std::string& target) : target_(target), real_(target) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Saving over a link replaces the file it points to and keeps the link. A link that
    // leads nowhere is refused: replacing it by a file would lose the link.
    if (fs::is_symlink(fs::path(target), ec)) {
        const fs::path resolved = fs::canonical(fs::path(target), ec);
        if (ec == std::errc::too_many_symbolic_link_levels) fail(std::strerror(ELOOP));
        if (ec) {
            const fs::path to = fs::read_symlink(fs::path(target), ec);
            fail("the link points to \"" + to.string() + "\", which does not exist");
        }
        real_ = resolved.string();
    }
    const fs::path real(real_);
    if (real.filename().empty()) fail(std::strerror(EISDIR));
    refuseReadOnly();
    // The temporary name is the target's with a dot before and a dot and six letters after,
    // its middle cut where the whole would be longer than the folder allows a name to be
    // (at a character's first byte, so the name stays readable while it exists).
    const std::string folder = real.parent_path().empty() ? std::string(".") : real.parent_path().string();
    const std::size_t limit = longestFileName(folder);
    const std::size_t room = (limit > 8 ? limit : 255) - 8;
    std::string name = real.filename().string();
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    const std::string stem = (real.parent_path() / ("." + name + ".")).string();
    // Created as any new file is, so the user's umask applies; named afresh until the name is free.
    static std::atomic<unsigned> counter{0};
    std::mt19937 random(std::random_device{}() ^ static_cast<unsigned>(::getpid()) ^ (counter++ * 2654435761u));
    for (int attempt = 0; attempt < 100; ++attempt) {
        static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::string temporary = stem;
        for (int i = 0; i < 6; ++i) temporary += LETTERS[random() % (sizeof LETTERS - 1)];
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            path_ = std::move(temporary);
            return;
        }
        if (errno != EEXIST) fail(std::strerror(errno));
    }
    fail(std::strerror(EEXIST));
}

// The rename would replace a file that the user may not write, or that nobody may: an
// editor refuses to save over either. The write bits decide for root too, whom the
// system lets write any file.
void FileReplacement::refuseReadOnly() const {
    struct stat earlier {};
    if (::stat(real_.c_str(), &earlier) != 0) return;  // a new file
    const bool noWriteBit = (earlier.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    const bool refused = ::faccessat(AT_FDCWD, real_.c_str(), W_OK, AT_EACCESS) != 0 &&
                         (errno == EACCES || errno == EPERM || errno == EROFS);
    if (noWriteBit || refused) fail("the file is read-only");
}

FileReplacement::~FileReplacement() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !path_.empty()) ::unlink(path_.c_str());
}

void FileReplacement::fail(const std::string& reason) const {
    throw PlatformError("Cannot save \"" + target_ + "\": " + reason);
}

void FileReplacement::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail(n < 0 ? std::strerror(errno) : "nothing more could be written");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void FileReplacement::commit() {
    refuseReadOnly();  // it may have been made read-only while it was being written
    struct stat earlier {};
    if (::stat(real_.c_str(), &earlier) == 0 && ::fchmod(fd_, earlier.st_mode & 07777) != 0) fail(std::strerror(errno));
    if (::fsync(fd_) != 0) fail(std::strerror(errno));
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) fail(std::strerror(errno));
    if (::rename(path_.c_str(), real_.c_str()) != 0) fail(std::strerror(errno));
    committed_ = true;
    // The new name is made durable too; a folder that cannot be flushed changes nothing.
    const std::string folder = std::filesystem::path(real_).parent_path().string();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

int splitFields(LineFields& fields, const std::string& line) {
    int k = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != ',') continue;
        ++k;
        if (k <= MAX_LINE_FIELDS) fields[static_cast<std::size_t>(k)] = trimmed(line, start, i);
        start = i + 1;
    }
    return k;
}

}  // namespace zor
