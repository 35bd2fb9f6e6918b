// An object's stock and its display.

#include "engine/core/Numeric.h"
#include "engine/core/text/Format.h"
#include "source/cm/level/Level.h"
#include "source/cm/world/NodeSound.h"
#include "source/cm/world/Object.h"

#include <algorithm>

namespace
{

/// The refill sounds rise in pitch, and the last one tells that the stock is full.
constexpr int StockSoundCount = 9;

/// a - b, kept within an int.
int Difference(int a, int b)
{
    return QV::Truncate(static_cast<double>(a) - b);
}

QV::utf8string GetStockSound(int shown, int maximum)
{
    const int missing = std::clamp(Difference(maximum, shown), 0, StockSoundCount - 1);
    return QV::Format("stock_sounds%d:sound", StockSoundCount - missing);
}

} // namespace

int Object::GetMaxStock() const
{
    return QV::Truncate(CalcValue("initialMaxStock", 0));
}

void Object::IncStock(int count)
{
    stockCounter.SetMaximum(GetMaxStock());
    ChangeStock(count);
}

void Object::DecStock(int count)
{
    ChangeStock(Difference(0, count));
}

void Object::ChangeStock(int change)
{
    const QV::SmartPtr<Object> self(this);
    const int oldStock = GetStock();
    stockCounter.Add(change);
    CallOnStockChange();
    if (Level* level = GetCurrentLevel())
        level->OnStockChanged(*this, GetStock(), Difference(GetStock(), oldStock));
}

void Object::IncDisplayStock(int count)
{
    stockCounter.SetMaximum(GetMaxStock());
    stockCounter.Settle(count);
    PlaySampleAtNode(this, GetStockSound(GetDisplayStock(), stockCounter.GetMaximum()));
    AnnounceDisplayStock();
}

void Object::DecDisplayStock(int count)
{
    stockCounter.Settle(Difference(0, count));
    AnnounceDisplayStock();
}

void Object::AnnounceDisplayStock()
{
    const QV::SmartPtr<Object> self(this);
    ShowDisplayStock();
    CallOnDisplayStockChange();
    UpdateAppearance();
}

void Object::SetStock(int count)
{
    stockCounter.Reset(count);
    ShowDisplayStock();
    UpdateAppearance();
}

void Object::SetStockAndDisplay(int count)
{
    const QV::SmartPtr<Object> self(this);
    const int change = Difference(count, GetStock());
    IncStock(change);
    IncDisplayStock(change);
}

void Object::ResetStock()
{
    const QV::SmartPtr<Object> self(this);
    stockCounter.Reset(stockCounter.GetMaximum());
    ShowDisplayStock();
    if (stockDisplay && stockCounter.GetMaximum() == 0)
        std::exchange(stockDisplay, nullptr)->SetObsolete(true);
    CallOnStockChange();
    AnnounceDisplayStock();
}

void Object::SetStockPos(const QV::PointF& point)
{
    if (!stockDisplay)
    {
        stockDisplay = QV::MakeSmart<SpriteExt>();
        stockDisplay->SetDefaultSection("gamescene");
        stockDisplay->SetBaseAnimation("item_count");
        stockDisplay->SetAnchorType(QV::Anchor::Center);
        stockDisplay->retainFrame = true;
        AddChildShared(stockDisplay);
    }
    stockDisplay->SetLocation(point.x, point.y);
    ShowDisplayStock();
}

// The display has a frame for each count; its last stands for all higher ones.
void Object::ShowDisplayStock()
{
    if (stockDisplay)
        stockDisplay->SetFrame(std::min(GetDisplayStock(), stockDisplay->GetFrameCount() - 1));
}
