#pragma once

#include "engine/core/text/utf8string.h"

/// Names one trophy. Its state is that of the current profile's upgrade of the same id; without a profile it is not
/// earned and cannot be.
class Trophy
{
public:
    explicit Trophy(QV::utf8string id) : id(std::move(id)) {}

    /// Indices count from 0, and ids from "trophy1".
    static QV::utf8string IdOf(int index);

    void SetAwarded(bool awarded);
    bool IsEarned() const;
    /// Earned, and already presented in the trophy room.
    bool IsMarked() const;
    void Mark();

private:
    int GetStatus() const;

    QV::utf8string id;
};
