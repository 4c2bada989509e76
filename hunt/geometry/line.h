#pragma once
// A straight line, ray or segment of the ground plane, read from an equation text.
//
// The ground plane is the world seen from above: world (x, y, z) is plane (x, z), and the
// plane's second axis is called y here. Accepted texts (every space is ignored):
//   y=c[interval]      horizontal line y = c, interval on x
//   x=c[interval]      vertical line x = c, interval on y
//   y=kx+c[interval]   sloped line; a negative intercept is written +-2
// Numbers are plain decimals with an optional minus sign and point (no exponent, no plus).
// An interval is an opening bracket, the lower end, a comma, the upper end and a closing
// bracket; "(" and ")" mark open ends, "[" and "]" closed ones. An open lower end "-*" is
// minus infinity, an open upper end "*" plus infinity; a closed end is always a number.
// Without an interval the line is unbounded both ways. Examples:
//   y=0.5x+-2(1,*)   the ray of y = 0.5x - 2 for x > 1
//   x=3[0,4]         the closed segment of x = 3 for 0 <= y <= 4
//   y=2              the whole horizontal line
// A text with neither x nor y sets nothing: every property keeps 0 / false.

#include <string>
#include <string_view>

namespace hunt {

class Line {
 public:
  // Throws std::invalid_argument ("Line: what (text)") for a malformed text. The texts are
  // built by game code, never read from outside, so a throw here is a programming error.
  explicit Line(std::string_view equationstr);

  // Unbounded at both ends.
  bool stright_line() const { return stright_line_; }
  // Unbounded at exactly one end. A line that is neither is a segment.
  bool ray() const { return ray_; }
  // The line x = b(); its interval is on y.
  bool isVertical() const { return isVertical_; }

  // The x interval of a line that is not vertical (0 for vertical lines); infinite ends are open.
  float x1() const { return x1_; }
  float x2() const { return x2_; }
  bool x1equal() const { return x1equal_; }  // lower end closed
  bool x2equal() const { return x2equal_; }  // upper end closed

  // The y interval of a vertical line (0 for other lines).
  float y1() const { return y1_; }
  float y2() const { return y2_; }
  bool y1equal() const { return y1equal_; }
  bool y2equal() const { return y2equal_; }

  // Slope: 0 for a horizontal line, +infinity for a vertical one.
  float k() const { return k_; }
  // Intercept of y = kx + b; the constant x of a vertical line, the constant y of a horizontal one.
  float b() const { return b_; }

  // The same notation for diagnostic logs, e.g. "y=0.5x+-2   (1 , *)"; unbounded ends read
  // "-*" and "*". Reading the result back gives the same line.
  std::string ToString() const;

 private:
  void ReadHorizontal(std::string_view equation, std::string_view interval, std::string_view text);
  void ReadVertical(std::string_view equation, std::string_view interval, std::string_view text);
  void ReadSloped(std::string_view equation, std::string_view interval, std::string_view text);
  void SetFlags(float lower, float upper);

  bool stright_line_ = false;
  bool ray_ = false;
  bool isVertical_ = false;
  float x1_ = 0, x2_ = 0;
  bool x1equal_ = false, x2equal_ = false;
  float y1_ = 0, y2_ = 0;
  bool y1equal_ = false, y2equal_ = false;
  float k_ = 0;
  float b_ = 0;
};

}  // namespace hunt
