/*
 * Reads a stored balance and writes it to a label, through one helper that both keepers call with
 * their own label and key.
 */
#include "game/economy/BalanceKeepers.h"

#include "engine/ui/number_text.h"
#include "game/core/PrefKeys.h"

namespace skylance {

namespace {
// Without a label the store is not read either.
void show_balance(const sky::Ref<sky::Label>& label, const sky::PrefStore& store,
                  const Key<float>& balance) {
  if (label) label->set_text(sky::shortest_text(read(store, balance)));
}
}  // namespace

void CoinKeeper::RefreshCoin() {
  show_balance(SparkzText, world().store(), Keys::Sparkz());
}

void GemKeeper::RefreshCoin() {
  show_balance(Gemtext, world().store(), Keys::Gems());
}

}  // namespace skylance
