#pragma once

#include <string>
#include <string_view>

namespace QV
{

/// A folder held open for appending text to its files. The folder's own name may not be a link, nor may a file's, and
/// only a regular file that has no other name is written to, so the text stays in the folder whatever stands in it.
/// No call waits on a pipe or a device.
class AppendFolder
{
public:
    enum class Outcome
    {
        /// Written as far as the disk allowed.
        Written,
        /// Something stands at the name that may not be written to. Another name may do.
        NameTaken,
        /// Nothing was written, and another name would fare no better: the folder or the file cannot be opened.
        Failed,
    };

    /// Opens the folder, which may not itself be a link. One that cannot be opened is tried again by the next Append.
    explicit AppendFolder(std::string path);
    ~AppendFolder();
    AppendFolder(const AppendFolder&) = delete;
    AppendFolder& operator=(const AppendFolder&) = delete;

    /// Appends to the file `name`, made when it is missing, and closes the file again.
    Outcome Append(const std::string& name, std::string_view text);

private:
    void Open();

    const std::string path;
    int folder = -1;
};

} // namespace QV
