/*
 * Checks the set operations of font styles and the text measuring of a bitmap's canvas. Changes
 * made through the canvas font must affect the next measurement and show in the font of the device
 * context behind it.
 */
#include "platform/vcl/Graphics.h"

#include <gtest/gtest.h>

namespace {

TEST(Graphics, FontStyleSetsHoldTheirMembers) {
  TFontStyles styles{TFontStyle::fsBold, TFontStyle::fsUnderline};
  EXPECT_TRUE(styles.Contains(TFontStyle::fsBold));
  EXPECT_FALSE(styles.Contains(TFontStyle::fsItalic));
  styles.Exclude(TFontStyle::fsBold).Include(TFontStyle::fsStrikeOut);
  EXPECT_EQ(styles, (TFontStyles{TFontStyle::fsUnderline, TFontStyle::fsStrikeOut}));
  EXPECT_TRUE(TFontStyles().Empty());
}

TEST(Graphics, BitmapCanvasMeasuresInItsCurrentFont) {
  TBitmap bitmap;
  bitmap.SetSize(1, 1);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Font().SetName(u"Arial");
  canvas.Font().SetSize(10);
  // Ten digits of 7 pixels each.
  EXPECT_EQ(canvas.TextWidth(u"0123456789"), 70);
  EXPECT_EQ(canvas.TextHeight(u"Hg"), 16);

  // Taken before the style changes, as the canvas has only one current font.
  const int regular = canvas.TextWidth(u"bold");
  canvas.Font().SetStyle({TFontStyle::fsBold});
  EXPECT_GT(canvas.TextWidth(u"bold"), regular);
  canvas.Font().SetSize(20);
  EXPECT_EQ(canvas.TextHeight(u"Hg"), 32);
  EXPECT_TRUE(canvas.Handle()->Font.Bold);
  EXPECT_EQ(canvas.Handle()->Font.PointSize, 20);
}

}  // namespace
