#pragma once

#include "engine/core/text/utf8string.h"

#include <map>

namespace QV
{

/// A web address in parts, to which query parameters can be added. A query in the given text stays part of the path.
class Url
{
public:
    explicit Url(const utf8string& text);

    /// Percent-encoding. Code points 128 to 255 become one byte, as the receiving sites expect; higher ones UTF-8.
    static utf8string Encode(const utf8string& text);

    void SetParameter(const utf8string& name, const utf8string& value) { parameters[name] = value; }

    /// With its "://"; "http://" when the text had none.
    utf8string GetScheme() const;
    const utf8string& GetHost() const { return host; }
    /// 0 when the text had none.
    int GetPort() const { return port; }
    utf8string GetPortString() const;
    /// Without the leading "/".
    const utf8string& GetPath() const { return path; }
    utf8string GetQueryString() const;
    utf8string ToString() const;

private:
    utf8string scheme;
    utf8string host;
    int port = 0;
    utf8string path;
    std::map<utf8string, utf8string> parameters;
};

} // namespace QV
