#include "engine/core/text/Url.h"

#include "engine/core/text/CodePoints.h"
#include "engine/core/text/Format.h"

#include <algorithm>

namespace QV
{

namespace
{

constexpr std::u32string_view KeptCharacters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                               U"/_.,-~$!|(){}[]<>*^;:'\"";

/// Takes the text before the position, or all of it for npos.
std::string_view TakeUpTo(std::string_view& text, std::size_t position)
{
    const std::string_view taken = text.substr(0, position);
    text.remove_prefix(taken.size());
    return taken;
}

utf8string EncodeByte(unsigned char byte)
{
    return "%" + FormatHex(byte, 2);
}

} // namespace

Url::Url(const utf8string& text)
{
    std::string_view rest = text;
    if (const std::size_t schemeEnd = rest.find("://"); schemeEnd != std::string_view::npos)
        scheme = TakeUpTo(rest, rest.find_first_not_of('/', schemeEnd + 1));

    host = TakeUpTo(rest, rest.find_first_of("/:"));
    if (rest.starts_with(':'))
        port = StringToInt(TakeUpTo(rest, rest.find('/')).substr(1));
    if (!rest.empty())
        path = rest.substr(1);
}

utf8string Url::Encode(const utf8string& text)
{
    utf8string encoded;
    for (std::string_view rest = text; !rest.empty();)
    {
        const char32_t codePoint = TakeCodePoint(rest);
        if (KeptCharacters.find(codePoint) != std::u32string_view::npos)
        {
            encoded.AppendCodePoint(codePoint);
        }
        else if (codePoint <= 0xFF)
        {
            encoded += EncodeByte(static_cast<unsigned char>(codePoint));
        }
        else
        {
            const utf8string bytes = CodePointToString(codePoint);
            for (const char byte : bytes.str())
                encoded += EncodeByte(byte);
        }
    }
    return encoded;
}

utf8string Url::GetScheme() const
{
    return scheme.empty() ? utf8string("http://") : scheme;
}

utf8string Url::GetPortString() const
{
    return IntToString(port);
}

utf8string Url::GetQueryString() const
{
    utf8string query;
    for (const auto& [name, value] : parameters)
        query += (query.empty() ? "" : "&") + Encode(name) + "=" + Encode(value);
    return query;
}

utf8string Url::ToString() const
{
    utf8string address = GetScheme() + host;
    if (port > 0)
        address += ":" + GetPortString();
    address += "/" + path;
    if (!parameters.empty())
        address += "?" + GetQueryString();
    return address;
}

} // namespace QV
