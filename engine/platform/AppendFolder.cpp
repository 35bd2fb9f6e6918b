#include "engine/platform/AppendFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QV
{

namespace
{

void WriteAll(int file, std::string_view text)
{
    while (!text.empty())
    {
        const ssize_t count = write(file, text.data(), text.size());
        if (count > 0)
            text.remove_prefix(static_cast<std::size_t>(count));
        else if (count == 0 || errno != EINTR)
            return;
    }
}

} // namespace

AppendFolder::AppendFolder(std::string path) : path(std::move(path))
{
    Open();
}

AppendFolder::~AppendFolder()
{
    if (folder >= 0)
        close(folder);
}

void AppendFolder::Open()
{
    folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

AppendFolder::Outcome AppendFolder::Append(const std::string& name, std::string_view text)
{
    if (folder < 0)
        Open();
    if (folder < 0)
        return Outcome::Failed;

    // Without waiting, a pipe that nobody reads refuses the open instead of holding it up for good.
    const int file = openat(folder, name.c_str(),
                            O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (file < 0)
    {
        struct stat standing;
        return fstatat(folder, name.c_str(), &standing, AT_SYMLINK_NOFOLLOW) == 0 ? Outcome::NameTaken
                                                                                  : Outcome::Failed;
    }

    // A pipe that someone reads opens all the same, and a file with another name may be one outside the folder.
    struct stat opened;
    const bool own = fstat(file, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_nlink == 1;
    if (own)
        WriteAll(file, text);
    close(file);
    return own ? Outcome::Written : Outcome::NameTaken;
}

} // namespace QV
