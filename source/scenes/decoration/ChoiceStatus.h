#pragma once

#include "engine/core/text/utf8string.h"

// What the current profile records of the decoration room. A choice is a product or one of its colours, by id.
// Without a profile nothing is bought, and writes are dropped.

/// The values are saved.
enum class ChoiceStatus
{
    NotBought = 0,
    Bought = 2,
    InUse = 3,
};

ChoiceStatus GetChoiceStatus(const QV::utf8string& id);
void SetChoiceStatus(const QV::utf8string& id, ChoiceStatus status);
bool IsChoiceBought(const QV::utf8string& id);
bool IsChoiceInUse(const QV::utf8string& id);

/// Whether the object's slot was ever opened.
bool IsDecorationSeen(const QV::utf8string& objectName);
void MarkDecorationSeen(const QV::utf8string& objectName);
