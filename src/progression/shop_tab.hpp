// Which page of the shop a panel shows: hands, legs or heads. The numbers are kept in the profile (the piece the
// lucky wheel offers names its page by them), so they never change.
#pragma once

namespace hoopduel {

enum class ShopTab { Shop_Hand = 0, Shop_Leg = 1, Shop_Head = 2 };

}  // namespace hoopduel
