// Writing repeated sections with alternate endings out pass by pass.
#include "files/gp_bar_order.h"

namespace files::gp {
namespace {

class Orderer {
 public:
  Orderer(const std::vector<BarHeader>& bars, size_t max_bars, BarOrder& order)
      : bars_(bars), max_bars_(max_bars), order_(order) {}

  void Run() {
    const size_t n = bars_.size();
    size_t i = 0;
    while (i < n && !Full()) {
      const size_t end = SectionEnd(i);
      if (end == n) {
        for (; i < n && !Full(); ++i) Emit(i, bars_[i].repeat_start, 0);
        return;
      }
      size_t tail = end;
      while (tail + 1 < n && bars_[tail + 1].alternates != 0 && !bars_[tail + 1].repeat_start) {
        ++tail;
      }
      if (!HasAlternates(i, tail)) {
        for (size_t b = i; b <= end && !Full(); ++b) {
          Emit(b, bars_[b].repeat_start, b == end ? bars_[b].repeat_times : 0);
        }
        i = end + 1;
        continue;
      }
      WriteOut(i, tail);
      ++order_.sections_written_out;
      i = tail + 1;
    }
  }

 private:
  bool Full() const { return order_.bars.size() >= max_bars_; }

  void Emit(size_t bar, bool repeat_start, int repeat_times) {
    order_.bars.push_back({static_cast<int>(bar), repeat_start, repeat_times});
  }

  // The first bar from start on that ends a repeat, before another repeat
  // start; bars.size() when there is none.
  size_t SectionEnd(size_t start) const {
    for (size_t b = start; b < bars_.size(); ++b) {
      if (b > start && bars_[b].repeat_start) return bars_.size();
      if (bars_[b].repeat_times > 0) return b;
    }
    return bars_.size();
  }

  bool HasAlternates(size_t from, size_t to) const {
    for (size_t b = from; b <= to; ++b) {
      if (bars_[b].alternates != 0) return true;
    }
    return false;
  }

  // Plays bars first..last as written: a bar of endings that exclude the
  // pass is skipped, a repeat end not yet played out goes back to first.
  // An ending of several bars is marked on its first: the bars after it up
  // to the repeat end belong to it.
  void WriteOut(size_t first, size_t last) {
    std::vector<uint32_t> endings(last - first + 1);
    for (size_t b = first; b <= last; ++b) {
      const uint32_t own = bars_[b].alternates;
      endings[b - first] = own != 0 || b == first ? own : endings[b - first - 1];
    }
    int pass = 1;
    size_t b = first;
    while (b <= last && !Full()) {
      const BarHeader& bar = bars_[b];
      const uint32_t ending = endings[b - first];
      const bool skipped = ending != 0 && (pass > 32 || !(ending & (1u << (pass - 1))));
      if (!skipped) {
        Emit(b, false, 0);
        if (bar.repeat_times > 0 && pass <= bar.repeat_times) {
          ++pass;
          b = first;
          continue;
        }
      }
      ++b;
    }
  }

  const std::vector<BarHeader>& bars_;
  size_t max_bars_;
  BarOrder& order_;
};

}  // namespace

BarOrder OrderBars(const std::vector<BarHeader>& bars, size_t max_bars) {
  BarOrder order;
  Orderer(bars, max_bars, order).Run();
  return order;
}

}  // namespace files::gp
