#pragma once

#include "engine/core/text/utf8string.h"

#include <memory>

namespace QV
{
class Image;
}

/// The id of an image resource in its two halves. An empty section stands for the first that holds the name.
struct ImageId
{
    /// From "name:section", or from a bare name in the default section.
    static ImageId Parse(const QV::utf8string& id, const QV::utf8string& defaultSection = {});

    QV::utf8string ToString() const { return section.empty() ? name : name + ":" + section; }
    bool Exists() const;
    /// Whether it is listed as a layer, which is drawn over another image.
    bool IsLayer() const;
    /// Empty when there is no such image.
    std::shared_ptr<QV::Image> Load() const;

    QV::utf8string name;
    QV::utf8string section = {};
};
