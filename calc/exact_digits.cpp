// Exact arithmetic on the binary value: a double is m * 2^e, so its 18 leading decimal digits
// are the integer quotient of m * 2^e and a power of ten, with the remainder deciding the last
// rounding. The numbers involved stay below 2^1230.
#include "calc/exact_digits.h"

#include <array>
#include <cstring>

namespace calc::detail {

namespace {

constexpr uint64_t Ten17 = 100000000000000000u;
constexpr uint64_t Ten18 = 1000000000000000000u;

// An unsigned integer of fixed capacity, little-endian 32-bit limbs.
class BigUint {
 public:
  explicit BigUint(uint64_t v = 0) {
    limbs_[0] = static_cast<uint32_t>(v);
    limbs_[1] = static_cast<uint32_t>(v >> 32);
    size_ = limbs_[1] ? 2 : limbs_[0] ? 1 : 0;
  }

  void MulSmall(uint32_t f) {
    uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const uint64_t t = uint64_t{limbs_[i]} * f + carry;
      limbs_[i] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    if (carry) limbs_[size_++] = static_cast<uint32_t>(carry);
  }

  void MulPow10(int k) {
    for (; k >= 9; k -= 9) MulSmall(1000000000u);
    static constexpr uint32_t Small[9] = {1,      10,      100,      1000,     10000,
                                          100000, 1000000, 10000000, 100000000};
    if (k > 0) MulSmall(Small[k]);
  }

  void ShiftLeft(int bits) {
    if (size_ == 0 || bits == 0) return;
    const int words = bits / 32, rest = bits % 32;
    limbs_[size_ + words] = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      const uint64_t t = uint64_t{limbs_[i]} << rest;
      limbs_[i + words + 1] |= static_cast<uint32_t>(t >> 32);
      limbs_[i + words] = static_cast<uint32_t>(t);
    }
    for (int i = 0; i < words; ++i) limbs_[i] = 0;
    size_ += words + 1;
    Trim();
  }

  // Shifts right by bits; returns how the dropped bits compare with half of 2^bits (-1, 0, 1).
  int ShiftRightCompareHalf(int bits) {
    if (bits == 0) return -1;
    const int half = bits - 1;
    int cmp = -1;
    if (Bit(half)) {
      cmp = 0;
      for (int i = 0; i <= half / 32 && i < size_ && cmp == 0; ++i) {
        const uint32_t mask = i < half / 32 ? ~0u : (1u << half % 32) - 1;
        if (limbs_[i] & mask) cmp = 1;
      }
    }
    const int words = bits / 32, rest = bits % 32;
    const int new_size = size_ > words ? size_ - words : 0;
    for (int i = 0; i < new_size; ++i) {
      uint64_t t = limbs_[i + words];
      if (i + words + 1 < size_) t |= uint64_t{limbs_[i + words + 1]} << 32;
      limbs_[i] = static_cast<uint32_t>(t >> rest);
    }
    for (int i = new_size; i < size_; ++i) limbs_[i] = 0;
    size_ = new_size;
    Trim();
    return cmp;
  }

  int Compare(const BigUint& o) const {
    if (size_ != o.size_) return size_ < o.size_ ? -1 : 1;
    for (int i = size_ - 1; i >= 0; --i)
      if (limbs_[i] != o.limbs_[i]) return limbs_[i] < o.limbs_[i] ? -1 : 1;
    return 0;
  }

  void Subtract(const BigUint& o) {  // requires *this >= o
    int64_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
      int64_t t = int64_t{limbs_[i]} - (i < o.size_ ? o.limbs_[i] : 0) - borrow;
      borrow = t < 0;
      limbs_[i] = static_cast<uint32_t>(t + (borrow << 32));
    }
    Trim();
  }

  // The value, when it is below 2^64; else false.
  bool ToUint64(uint64_t& v) const {
    if (size_ > 2) return false;
    v = (size_ > 1 ? uint64_t{limbs_[1]} << 32 : 0) | (size_ > 0 ? limbs_[0] : 0);
    return true;
  }

 private:
  bool Bit(int b) const { return b / 32 < size_ && (limbs_[b / 32] >> (b % 32) & 1); }
  void Trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  std::array<uint32_t, 42> limbs_{};
  int size_ = 0;
};

// Quotient (below 2^64) of n / d, with the remainder compared with d / 2.
uint64_t DivideCompareHalf(BigUint n, const BigUint& d, int& cmp) {
  uint64_t q = 0;
  for (int bit = 63; bit >= 0; --bit) {
    BigUint shifted = d;
    shifted.ShiftLeft(bit);
    if (n.Compare(shifted) >= 0) {
      n.Subtract(shifted);
      q |= uint64_t{1} << bit;
    }
  }
  n.ShiftLeft(1);
  cmp = n.Compare(d);
  return q;
}

}  // namespace

TDecimal18 ExactDigits18(double Value) {
  uint64_t bits;
  std::memcpy(&bits, &Value, sizeof bits);
  const int biased = static_cast<int>(bits >> 52 & 0x7ff);
  uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  int e;
  if (biased == 0) {
    e = -1074;
  } else {
    m |= uint64_t{1} << 52;
    e = biased - 1075;
  }
  int log2 = 63 - __builtin_clzll(m) + e;  // floor(log2(Value))
  // floor(log2 * log10(2)), never above floor(log10(Value)); corrected below.
  int e10 = log2 >= 0 ? log2 * 78913 >> 18 : -((-log2 * 78913 + (1 << 18) - 1) >> 18);

  for (;;) {
    const int p = e10 - 17;  // Value / 10^p has 18 digits before the point
    uint64_t q = 0;
    int cmp = -1;  // remainder against half a unit of the last digit
    bool fits;
    if (p <= 0) {
      BigUint n(m);
      n.MulPow10(-p);
      if (e >= 0)
        n.ShiftLeft(e);
      else
        cmp = n.ShiftRightCompareHalf(-e);
      fits = n.ToUint64(q);
    } else {
      BigUint n(m), d(1);
      n.ShiftLeft(e);
      d.MulPow10(p);
      BigUint limit = d;
      limit.ShiftLeft(64);  // from here on the quotient no longer fits 64 bits
      fits = false;
      if (n.Compare(limit) < 0) {
        q = DivideCompareHalf(n, d, cmp);
        fits = true;
      }
    }
    if (!fits || q >= Ten18) {
      ++e10;
      continue;
    }
    if (q < Ten17) {
      --e10;
      continue;
    }
    if (cmp > 0 || (cmp == 0 && (q & 1))) ++q;
    if (q == Ten18) return {Ten17, p + 1};
    return {q, p};
  }
}

}  // namespace calc::detail
