// The pictures the texture baker paints: one function per picture, each onto a fresh canvas
// of the size it returns.
#pragma once

#include "tools/BakerCanvas.h"

namespace baker {

constexpr int kIconSize = 128;
constexpr int kLevelWidth = 256;
constexpr int kLevelHeight = 180;
constexpr int kLevelCount = 10;
constexpr int kLogoSize = 256;

void PaintCoin(Canvas& canvas);
void PaintGem(Canvas& canvas);
void PaintLock(Canvas& canvas);
void PaintTick(Canvas& canvas);
void PaintWatchAd(Canvas& canvas);
void PaintTimeUp(Canvas& canvas);
void PaintWater(Canvas& canvas);
void PaintPolice(Canvas& canvas);
void PaintCrash(Canvas& canvas);

// The inventory items, and the daily reward's gift.
void PaintNitro(Canvas& canvas);
void PaintArmor(Canvas& canvas);
void PaintBullet(Canvas& canvas);
void PaintRifle(Canvas& canvas);
void PaintGift(Canvas& canvas);

// The cars' logo decals, on a clear ground: each car's own badge, and the designs every car can
// wear.
void PaintBadgeZippy(Canvas& canvas);
void PaintBadgeArrow(Canvas& canvas);
void PaintBadgeMule(Canvas& canvas);
void PaintBadgeRidge(Canvas& canvas);
void PaintBadgeBlaze(Canvas& canvas);
void PaintFlames(Canvas& canvas);
void PaintBolt(Canvas& canvas);
void PaintStar(Canvas& canvas);
void PaintChecker(Canvas& canvas);
void PaintNumber(Canvas& canvas);

// A little road scene of its own for each level (1 to 10), with the level's number on a badge;
// locked: greyed, with a padlock over it.
void PaintLevel(Canvas& canvas, int number, bool locked);

}  // namespace baker
