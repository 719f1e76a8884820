#pragma once

#include <cstdint>

namespace nvx {

class Person;

// The shop's rules of sale of its tools, which Person::buyItem keeps and the
// map screen's shop asks about to say why a tool is not sold. Statics of
// MainCanvas.
struct ShopRules {
  // Why a tool is not sold: the first rule it breaks, in the order they are
  // tested.
  enum class Refusal : uint8_t {
    none,
    // The money does not reach its price.
    price,
    // The level in play does not sell it.
    notSold,
    // Its weight is more than the person can still carry.
    weight,
  };

  // The rule that refuses item whoever would buy it, the money or the
  // level's offer; none when it is sold to a person who can carry it. The
  // shop's grid greys what it refuses.
  static Refusal refusalToAnyone(int32_t item);
  // The rule that refuses item to person, none when it may be sold.
  static Refusal refusal(const Person& person, int32_t item);
};

}  // namespace nvx
