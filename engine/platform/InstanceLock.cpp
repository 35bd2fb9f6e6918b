#include "engine/platform/InstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace QV
{

InstanceLock::InstanceLock(const std::string& path)
    : file(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR)),
      taken(file >= 0 && flock(file, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
{
}

InstanceLock::~InstanceLock()
{
    if (file >= 0)
        close(file);
}

} // namespace QV
